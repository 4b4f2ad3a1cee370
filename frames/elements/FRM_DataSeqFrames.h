#pragma once
// The data parameter of a data-sequence serie (parameter and its source, formula, query, depth
// fields, sample choice, point of a sample interval, object of a multi-object frame) and the
// symbol angle of a serie (parameter, formula, zero position, direction).
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_AngleParam;
class TGClass_DataSeqParam;
class TGClass_GraphicElementar;
class TQuarloButtonEdit;
class TQuarloComboBox;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloImage;
class TQuarloSpinEdit;

class TGFRM_DataSeqParam : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DataSeqParam(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_DataSeqParam* Param() const;

  // The sample-type fields of the data object the stored object number names (none: empty).
  void FillFieldCB();
  void SetParamName();
  void SetStatus();
  void ChooseParam();
  void SetObjektHint();

  void EDParamChange();
  void EDFormelEnter();
  void EDQueryButtonClick();
  void EDQueryChange();
  void DepthButtonClick(int PropID, TQuarloButtonEdit* Box);
  void EDDepthFieldChange();
  void tbx_INVZBEGChange();
  void EDArtenChange();
  void RBIncClick();
  void IntvTypeChange();
  void CBFieldsChange();
  void EDIndexChange();

  // The text the parameter box shows for an empty (automatic) parameter.
  static QString AutomaticText();

  TGClass_GraphicElementar* GraphicElementar = nullptr;
  QString DefPrbSignField;

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GBParam;
  TQuarloImage* Leg1;
  TQuarloButtonEdit* EDParam;
  TQuarloLabel *LBF1, *LBF2;
  TQuarloButtonEdit* EDFormel;
  TQuarloLabel* LBA;
  TQuarloButtonEdit* EDQuery;
  TQuarloLabel* LBT;
  TQuarloButtonEdit* EDDepthField;
  TQuarloLabel* lbl_INVZBEG;
  TQuarloButtonEdit* tbx_INVZBEG;
  TQuarloGroupBox* grp_Points;
  TQuarloComboBox* IntvType;
  TQuarloGroupBox* GBSed;
  TQuarloLabel* LBArt;
  TQuarloEdit* EDArten;
  TQuarloRadioButton *RBInc, *RBEx;
  TQuarloLabel* LBField;
  TQuarloComboBox* CBFields;
  TQuarloGroupBox* GBMultiFrame;
  TQuarloLabel* LBIndex;
  TQuarloSpinEdit* EDIndex;
};

class TGfrm_DataSeqAngleParam : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGfrm_DataSeqAngleParam(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_AngleParam* AngleParam() const;
  void ED_ZeroPosChange();
  // Any change of the formula box opens the formula dialog: typed text is not stored by itself.
  void tbx_FormulaChange();
  void tbx_ParamChange();
  void tbx_ParamButtonClick();
  void RB_NegativClick();
  void RB_PositivClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBHint;
  TQuarloLabel* Lab_Formula;
  TQuarloButtonEdit* tbx_Param;
  TQuarloLabel *lbl_Formula2, *lbl_Formula1;
  TQuarloEdit* tbx_Formula;
  TQuarloLabel* LB_DefineZero;
  TQuarloSpinEdit* ED_ZeroPos;
  TQuarloGroupBox* Group_Direction;
  TQuarloRadioButton *RB_Positiv, *RB_Negativ;
};

// The label of the optional formula dialog: "Optional formular; Sample: $PARAM$ * 1.5".
QString DataSeqFormulaDialogLabel();
