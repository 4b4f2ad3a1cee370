#pragma once
// The layer column of a borehole log drawn graphically: the column (symbol standard of its
// fill patterns, column width), the main layers, the components with the object type that
// decides their standard, the component areas and symbols, and the restrictions of the two
// component standards that limit which sub-layers are drawn.
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_LogLayers;
class TGClass_MainLayers;
class TGClass_SubLayers;
class TGClass_SubLayersAreaBase;
class TGClass_SubLayersSymbolsBase;
class TGClass_SubLayersBISBAYParams;
class TGClass_SubLayersQ1InterbeddingParams;
class TQuarloBevel;
class TQuarloComboBox;
class TQuarloSpinEdit;

// The symbol standards of a list entry "name [ID]": the number in the last bracket pair; 0 for
// the automatic entry, a text without brackets or one that is no number.
qint32 StandardIdOfEntry(const QString& EntryText);
// Fills List with the automatic entry and the installed symbol standards, sorted (the
// automatic entry first); selects the entry of Standard, else the first. Runs under the
// caller's setup flag: it is no choice of the user.
void FillSymbolStandardList(TQuarloComboBox* List, qint32 Standard);
class TGClass_GraphicElementar;
// The graphic element that Property belongs to; nullptr without one.
TGClass_GraphicElementar* ParentElementOf(const TG_Quarlo* Property);
// The displayed object of the element that Property belongs to; nullptr without either.
TG_Quarlo* DisplayedObjectOf(TG_Quarlo* Property);
// "current:  <entry>" for the entry of Standard in List; empty when List has none.
QString CurrentStandardLabel(const TQuarloComboBox* List, qint32 Standard);

class TGFRM_LogLayers : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogLayers(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_LogLayers* Layers() const;

  void UpdateStandardLabel();
  // Enables the width for a user width; for the automatic width shows and stores the standard's.
  void UpdateAutoWidth();
  void ApplyAutoWidth();
  void CBDrawLayersClick();
  // The user's choice of a standard: its libraries are loaded first; when that fails the
  // list returns to the automatic entry, nothing is stored and the error is raised.
  void CBL_TRCChange();
  void RBAutoWidthClick();
  void EdWidthChange();

  // The displayed object of the log (nullptr without element or object).
  TG_Quarlo* ASV = nullptr;

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDrawLayers;
  TQuarloLabel* LBNorm;
  TQuarloComboBox* CBL_TRC;
  TQuarloLabel* LBSelNorm;
  TQuarloLabel* LBWidth;
  TQuarloRadioButton *RBAutoWidth, *RBUserWidth;
  TQuarloSpinEdit* EdWidth;
  TQuarloLabel* Lbmm;
  TQuarloBevel *Bevel1, *Bevel2;
};

class TGFRM_LogMainLayers : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogMainLayers(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_MainLayers* MainLayers() const;
  void CheckClick(int PropID);
  void EdWidthChange();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBDrawMainLayers, *CBDrawColors, *CBTransparent;
  TQuarloLabel* WithLabel;
  TQuarloSpinEdit* EdWidth;
  TQuarloLabel* LBDruck;
};

class TGFRM_LogSubLayers : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogSubLayers(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SubLayers* SubLayers() const;
  void CBDrawSubLayersClick();
  void CBLocTypesChange();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDrawSubLayers;
  TQuarloLabel* LBConfig;
  TQuarloComboBox* CBLocTypes;
};

class TGFRM_LogSubLayersArea : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogSubLayersArea(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The edited area column; nullptr for an object of another class.
  TGClass_SubLayersAreaBase* Area() const;
  void CBDrawSubLayersAreasClick();
  void EDOffsetChange();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDrawSubLayersAreas;
  TQuarloLabel* LBOffset;
  TQuarloSpinEdit* EDOffset;
  TQuarloBevel* Bevel1;
};

class TGFRM_LogSubLayersSymbol : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogSubLayersSymbol(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The edited symbols; nullptr for an object of another class.
  TGClass_SubLayersSymbolsBase* Symbols() const;
  void CBDrawSymbolsClick();
  void EditChange(int PropID, const TQuarloSpinEdit* Box);

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDrawSymbols;
  TQuarloLabel *LBS, *LBX, *LBY, *LBOffset;
  TQuarloSpinEdit *EDX, *EDY, *EDOffset;
  TQuarloBevel *Bevel1, *Bevel2;
};

// The restriction of allowed sub-layers: maximum number, (with the share) minimum share, and
// minimum interlayered section height. The interbedding form has no share.
class TGFRM_SubLayersRestriction : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  TGFRM_SubLayersRestriction(QWidget* AOwner, bool WithShare, TG_QuarloClass EditedClass);
  // The edited object when it is of the frame's class, else nullptr.
  TG_Quarlo* Edited() const;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void EDAnzahlChange();
  void EDMengeChange();
  void EDHeightChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LB0, *LB1, *LB2 = nullptr, *LB3, *LB4 = nullptr, *LBmm;
  TQuarloSpinEdit* EDAnzahl;
  TQuarloSpinEdit* EDMenge = nullptr;
  TQuarloSpinEdit* EDHeight;
  TQuarloBevel* Bevel1;

 private:
  // The property of the minimum height: 3 with the share, 2 without.
  int HeightPropID() const { return EDMenge ? 3 : 2; }
  TG_QuarloClass FEditedClass;
};

class TGFRM_LogSubLayersBISBAYParams : public TGFRM_SubLayersRestriction {
  Q_OBJECT
 public:
  explicit TGFRM_LogSubLayersBISBAYParams(QWidget* AOwner);
  TGClass_SubLayersBISBAYParams* Params() const;
};

class TGFRM_SubLayersQ1InterbeddingParams : public TGFRM_SubLayersRestriction {
  Q_OBJECT
 public:
  explicit TGFRM_SubLayersQ1InterbeddingParams(QWidget* AOwner);
  TGClass_SubLayersQ1InterbeddingParams* Params() const;
};
