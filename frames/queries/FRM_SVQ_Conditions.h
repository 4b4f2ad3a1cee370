#pragma once
// The frames of a layer query's conditions: the layer search (main layers, sub-layers and what
// sub-layers a main layer may or must have), the groundwater rule (worded for layers or for
// packet sequences), the storey numbers (structural levels of a packet or serial numbers of a
// sequence), the layer packet with its combination limits and thickness, and the packet
// sequence with its depth interval. Every edit goes into the object and posts nothing; a name
// edit renames the tree node.
#include "frames/queries/LayerQueryFrameKit.h"

class QButtonGroup;
class TGClass_SVQ_Folge;
class TQuarloSpinEdit;

class TGFRM_SVQ_LayerSearch : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_LayerSearch(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void UpdateEnabling();

  TGClass_SVQ_LayerQuery* ParentQuery = nullptr;
  TQuarloLabel* PN1;
  TLayerQueryOption* RBS1;
  TLayerQueryOption* RBS2;
  TLayerQueryOption* RBS3;
  TQuarloLabel* PN3;
  TLayerQueryOption* RBSu1;
  TLayerQueryOption* RBSu2;
  TLayerQueryOption* RBSu3;
  TLayerQueryOption* RBSu4;
  TQuarloLabel* PN5;
  TQuarloEdit* EDSu;
  TQuarloLabel* LBSubType;
  TLayerQueryOption* RBST1;
  TLayerQueryOption* RBST2;
  TQuarloEdit* EDST;
  TQuarloListView* ClLV;
};

class TGFRM_SVQ_GroundWater : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_GroundWater(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The captions for layers (three options) or for packet sequences (four).
  void ApplyWording(bool ASequence);

  TQuarloLabel* LBGW;
  TLayerQueryOption* RBS1;
  TLayerQueryOption* RBS2;
  TLayerQueryOption* RBS3;
  TLayerQueryOption* RBS4;
  TQuarloLabel* PN2;
};

class TGFRM_SVQ_Stockwerk : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_Stockwerk(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;

  TQuarloLabel* PN1;
  TQuarloEdit* EDSList;
};

class TGFRM_SVQ_Paket : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_Paket(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TGClass_SVQ_LayerQuery* ParentQuery = nullptr;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloLabel* PN2;
  TQuarloEdit* EDLList;
  TQuarloListView* ClLV;
};

class TGFRM_SVQ_PaketGeneral : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_PaketGeneral(QWidget* AOwner);
  void SetupEdits() override;
  void UpdateEnabling();

  TQuarloLabel* PN1;
  TQuarloLabel* P_P3_Img1;
  TQuarloLabel* PN3;
  TQuarloCheckBox* P_P3_CB1;
  TQuarloSpinEdit* P_P3_RE1;
  TQuarloCheckBox* P_P3_CB2;
  TQuarloSpinEdit* P_P3_RE2;
  TQuarloCheckBox* P_P3_CB3;
  TQuarloSpinEdit* P_P3_RE3;
};

class TGFRM_SVQ_PaketThickness : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_PaketThickness(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void UpdateEnabling();

  TQuarloLabel* PN1;
  TLayerQueryOption* RB1;
  TLayerQueryOption* RB2;
  TQuarloLabel* LB1;
  TQuarloLabel* LB3;
  TQuarloSpinEdit* EDMin;
  TQuarloLabel* LB2;
  TQuarloLabel* LB4;
  TQuarloSpinEdit* EDMax;
  TLayerQueryOption* RB3;
  TLayerQueryOption* RB4;
};

class TGFRM_SVQ_Folge : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_Folge(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  // The sequence rows from the stored list.
  void BuildSequenceRows();
  // Stores the rows as the list, in row order.
  void StoreSequence();
  // True when the identifier may follow the last row (an empty list takes any); else the
  // warning 4506 with caption 1635.
  bool AppendAllowed(const QString& AIDText);
  void UpdateButtons();
  void AddClick();
  void NullClick();
  void DeleteClick();

  TGClass_SVQ_LayerQuery* ParentQuery = nullptr;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloLabel* PN2;
  TQuarloListView* LVFL;
  TQuarloSpeedButton* F_P2_BTAdd;
  TQuarloSpeedButton* F_P2_BTNull;
  TQuarloSpeedButton* F_P2_BTDelete;
  TQuarloLabel* LB2;
  TQuarloListView* ClLV;

 private:
  TGClass_SVQ_Folge* Folge() const;
  void AppendRow(const QString& ACaption, const QString& AIDText);
};

class TGFRM_SVQ_FolgeDepth : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_FolgeDepth(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void UpdateEnabling();

  TQuarloLabel* PN1;
  TLayerQueryOption* RB1;
  TLayerQueryOption* RB2;
  TQuarloLabel* LB1;
  TQuarloLabel* LB3;
  TQuarloSpinEdit* EDMin;
  TQuarloLabel* LB5;
  TQuarloLabel* LB2;
  TQuarloLabel* LB4;
  TQuarloSpinEdit* EDMax;
  TQuarloLabel* LB6;
  TLayerQueryOption* RB3;
  TLayerQueryOption* RB4;
  TLayerQueryOption* RB5;
};
