#pragma once
// The frames of a layer query's numbers: a calculation (a formula over one layer
// classification, one packet of a generalisation, one geothermal calculation or several
// classifications), a geothermal calculation (three formulas by the groundwater level) and
// the result formula of a classification, packet or sequence. Every edit goes into the
// object and posts nothing; a name edit renames the tree node.
#include "frames/queries/LayerQueryFrameKit.h"

class QButtonGroup;
class TGClass_SVQ_Calculation;
class TQuarloCBDropDownList;
class TQuarloMemo;

// The lines "name [identifier]" of the collection's items (identifier: property 1), sorted.
void AddLayerQuerySelectionLines(TQuarloCBDropDownList* ACombo, const TG_Quarlo* ACollection);
// Selects the line whose last bracketed number is AID; none when no line carries it.
void SelectLayerQueryLine(TQuarloCBDropDownList* ACombo, qint32 AID);

class TGFRM_SVQ_Calculation : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_Calculation(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The lists of the stored basis (CB2, or CB1 for packets), emptied first.
  void FillBasisLists();
  // The packets of the generalisation GeneralID into CB2.
  void FillGeneralisationPackets();
  void UpdateBasisControls();

  TGClass_SVQ_LayerQuery* ParentQuery = nullptr;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloLabel* PN2;
  TLayerQueryOption* RB1;
  TLayerQueryOption* RB2;
  TLayerQueryOption* RB3;
  TLayerQueryOption* RB4;
  TQuarloPanel* PNOps;
  TQuarloLabel* LB1;
  TQuarloCBDropDownList* CB1;
  TQuarloLabel* LB2;
  TQuarloCBDropDownList* CB2;
  TQuarloLabel* LB3;
  TQuarloEdit* EDExp;
  TQuarloLabel* PN4;
  TQuarloPanel* PNMultiClass;
  TQuarloLabel* LBMultiC;
  TQuarloEdit* EDLList;
  TQuarloListView* ClLV;

 private:
  TGClass_SVQ_Calculation* Calculation() const;
};

class TGFRM_SVQ_Geothermic : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_Geothermic(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void FillBasisList();
  // Refills the basis list (outside setup); the frame's own controls never call it.
  void ChooseTypeClick();

  TGClass_SVQ_LayerQuery* ParentQuery = nullptr;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloLabel* PN2;
  TQuarloCBDropDownList* CB1;
  TQuarloLabel* LB1;
  TQuarloMemo* MOvWater;
  TQuarloLabel* LB2;
  TQuarloMemo* MUnWater;
  TQuarloLabel* LB3;
  TQuarloMemo* MukWater;
  TQuarloLabel* PN4;
};

class TGFRM_SVQ_ResultParams : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_ResultParams(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloLabel* PN1;
  TQuarloEdit* EDFormel;
  TQuarloLabel* LBP;
  TQuarloMemo* EDParams;
};
