#pragma once
// The frame of the numeric definition of an input property: unit, decimals, valid and
// warning range, default value, spin increment, enumeration, and the input variants a user
// of the analysis may choose with the default among them. Inside a configuration of the
// analysis module the unit comes from the module's unit table and the unit systems can be
// chosen; outside one the unit is free text. Checking the frame runs the object's own
// validity check.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QDoubleSpinBox;
class QSpinBox;
class TGClass_InputPropertyNumeric;
class TGClass_Kelvor_Config;
class TQuarloButtonEdit;
class TQuarloCBDropDownList;
class TQuarloEdit;
class TQuarloMemo;

class TGFRM_InputPropertyNumeric : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_InputPropertyNumeric(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void SetState();

  void EDUnitChange();
  void CboUnitGUIDChange();
  void EdDecChange();
  void RealChange(QDoubleSpinBox* AEdit);
  void CheckChange(TQuarloCheckBox* ABox);
  void TextChange(QWidget* AEdit);
  void ChooseDefInput();
  void CbxProfileParamChange();
  void EdUnitsSystemsButtonClick();

  TGClass_Kelvor_Config* Kelvor_Config = nullptr;  // not owned

  TQuarloPanel* FramePanel;
  QFrame* BevelLeft;
  TQuarloPanel* PNLeft;
  TQuarloPanel* PNUnits;
  TQuarloLabel* LBUnit;
  TQuarloEdit* EDUnit;
  TQuarloCBDropDownList* CboUnitGUID;
  TQuarloLabel* LBUSystem;
  TQuarloButtonEdit* EdUnitsSystems;
  TQuarloPanel* PNDecEnum;
  TQuarloLabel* LBDec;
  QSpinBox* EdDec;
  TQuarloLabel* LBDef;
  QDoubleSpinBox* EdDef;
  TQuarloCheckBox* CBWithoutDefault;
  TQuarloLabel* LBSpin;
  QDoubleSpinBox* EDSpin;
  TQuarloLabel* LBEnum;
  TQuarloMemo* MeEnum;
  TQuarloLabel* LBDefList;
  TQuarloEdit* EDDefList;
  TQuarloPanel* PNRight;
  TQuarloPanel* PNMinMax;
  TQuarloLabel* LBMin;
  QDoubleSpinBox* EDMin;
  TQuarloCheckBox* CBMinE;
  TQuarloLabel* LBMax;
  QDoubleSpinBox* EDMax;
  TQuarloCheckBox* CBMaxE;
  TQuarloLabel* LBWarning;
  TQuarloLabel* LBMinW;
  QDoubleSpinBox* EdMinW;
  TQuarloCheckBox* CBWMinE;
  TQuarloLabel* LBMaxW;
  QDoubleSpinBox* EdMaxW;
  TQuarloCheckBox* CBWMaxE;
  TQuarloPanel* PNVariant;
  TQuarloLabel* LBInput;
  TQuarloCheckBox* CBConstant;
  TQuarloRadioButton* RBDConstant;
  TQuarloCheckBox* CBList;
  TQuarloRadioButton* RBDList;
  TQuarloCheckBox* CBIncrement;
  TQuarloRadioButton* RBDIncrement;
  TQuarloCheckBox* CBStatistic;
  TQuarloRadioButton* RBDStatistic;
  TQuarloEdit* EDStats;
  TQuarloCheckBox* CBNoValue;
  TQuarloRadioButton* RBDNoValue;
  TQuarloCheckBox* CBAuto;
  TQuarloRadioButton* RBDAuto;
  TQuarloCheckBox* CBNoVarCount;
  TQuarloPanel* PNProfile;
  TQuarloLabel* LBM;
  TQuarloCBDropDownList* CbxProfileParam;
  TQuarloCheckBox* CBEditProfile;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TGClass_InputPropertyNumeric* Numeric() const;
  QList<QDoubleSpinBox*> RealSpins() const;
  void Written();
};
