#pragma once
// The property frame of one condition of a where tree: field name, condition text, the
// parameter settings and the interval test. Every edit goes into the condition at once and
// posts the change code 306; filling the frame posts nothing.
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TGClass_GQAnd;
class TQuarloCheckBox;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloLabel;
class TQuarloPanel;
class TQuarloSpinEdit;

class TGFRM_GQAnd : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQAnd(QWidget* AOwner);
  void SetupEdits() override;
  // Sample values for the help picture.
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void UpdateParamControls();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBFieldName;
  TQuarloEdit* EDFieldName;
  TQuarloLabel* LBCondition;
  TQuarloEdit* EDCondition;
  TQuarloGroupBox* GBParam;
  TQuarloCheckBox* CBParamRequired;
  TQuarloLabel* LBDefault;
  TQuarloEdit* EDDefaultValue;
  TQuarloLabel* LBFormat;
  TQuarloCheckBox* CBDistance;
  TQuarloSpinEdit* EDDistance;

 private:
  TGClass_GQAnd* Condition() const;
  void EDFieldNameChange();
  void EDConditionChange();
  void CBParamRequiredClick();
  void EDDefaultValueChange();
  void CBDistanceClick();
  void EDDistanceChange();
};

#include "gui/queries/QueryFrames.h"
