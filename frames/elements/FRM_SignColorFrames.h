#pragma once
// The colours of a fill sign (the sign's standard colours or the user's own, transparent
// areas, the line thickness of a vector fill for print) and the choice of one symbol of a
// symbol library with its rotation. Each edit goes into the object at once and posts its
// change code; filling posts nothing. A symbol library that cannot be loaded leaves the
// stored library and symbol as they were and says why.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QComboBox;
class QSlider;
class TGClass_GraphicSign;
class TGClass_SignColors;
class TGClass_SingleSymbol;
class TQuarloGDIComboBox;
class TQuarloSpinEdit;
class TSignBox;

class TGFRM_SignColors : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SignColors(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SignColors* SignColors() const;
  // The fill sign whose colours these are; nullptr when they stand alone.
  TGClass_GraphicSign* OwnerSign() const;

  void RBDefaultClick();
  void RBUserClick();
  void BackColBoxChange();
  void SignColBoxChange();
  void CBTransClick();
  void EdWidthChange();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBDefault, *RBUser;
  TQuarloLabel *LBBack, *LBFront;
  TQuarloGDIComboBox *BackColBox, *SignColBox;
  TQuarloCheckBox* CBTrans;
  TQuarloLabel *WithLabel, *LBDruck;
  TQuarloSpinEdit* EdWidth;

 private:
  void UpdateEnabling();
};

class TGFRM_SingleSymbol : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SingleSymbol(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SingleSymbol* SingleSymbol() const;

  void CBSymbTabsChange();
  void SymbBoxChange();
  void TBAngleChange();
  void EdAngleChange();
  void CBScaleClick();

  TQuarloPanel* FramePanel;
  TQuarloPanel* PNTop;
  TQuarloLabel* LB1;
  QComboBox* CBSymbTabs;
  TSignBox* TheSymbBox;
  TQuarloLabel* LBAngle;
  QSlider* TBAngle;
  TQuarloSpinEdit* EdAngle;
  TQuarloCheckBox* CBScale;

 private:
  void UpdateEnabling();
};
