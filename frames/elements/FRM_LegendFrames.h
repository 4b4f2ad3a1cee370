#pragma once
// Legend frames: the source element, spacings, alignment and width of a legend element, the
// maximum size of the legend symbols with the side where the text stands, and a value range
// of a range legend with the fill sign that stands for it. Each edit goes
// into the object at once; filling posts nothing.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_LegendItemStructure;
class TGClass_LegendOptions;
class TQuarloButton;
class TGClass_LegendMacro;
class TQuarloButtonEdit;
class TQuarloCBDropDownList;
class TGClass_RangeLegendItem;
class TGFRM_SimpleVectorSign;
class TQuarloGroupBox;
class TQuarloSpinEdit;

// The source element is chosen only in the element-link dialog (its button, or typing into
// the edit); a stored "%ObjectFrameLegend" shows as "Object frame". Breaking the legend up is
// asked first and left to the receiver of code 266.
class TGFRM_LegendOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LegendOptions(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_LegendOptions* Options() const;

  void EDLinkToChoose();
  void StoreLegendAlign();
  void CBFixedWidthClick();
  void BtBreakOffClick();

  TQuarloPanel* FramePanel;
  TQuarloPanel* PNLink;
  TQuarloLabel* LB1;
  TQuarloButtonEdit* EDLinkTo;
  TQuarloGroupBox *GBSize, *GBBorder, *GBWidth, *GBAlign;
  TQuarloLabel *LBWideX, *LBWideY, *LB_RandX, *LB_RandY, *LBWidth;
  TQuarloSpinEdit *EDWideX, *EDWideY, *EDRandX, *EDRandY, *EDFWidth;
  TQuarloCheckBox* CBFixedWidth;
  TQuarloRadioButton *RB1, *RB2, *RB3;
  TQuarloButton* BtBreakOff;

 private:
  void StoreSpacing(TQuarloSpinEdit* Edit, int PropID);
};

class TGFRM_LegendItemStructure : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LegendItemStructure(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_LegendItemStructure* Structure() const;

  void EDWideXChange();
  void EDWideYChange();
  void StoreTextAlign();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox *GBSize, *GBAlign;
  TQuarloLabel *LBWideX, *LBWideY;
  TQuarloSpinEdit *EDWideX, *EDWideY;
  TQuarloRadioButton *RB_Left, *RB_Right, *RB_Top, *RB_Bottom;
  TQuarloLabel *LB_Left, *LB_Right, *LB_Top, *LB_Bottom;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

class TGFRM_RangeLegendItem : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_RangeLegendItem(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_RangeLegendItem* Item() const;

  void StartCondClick();
  void StopCondClick();
  void EDMinValueChange();
  void EDMaxValueChange();

  TQuarloPanel* FramePanel;
  TQuarloPanel *PNMin, *PNMax;
  TQuarloLabel *LB1, *LBAnd;
  TQuarloRadioButton *RBMinNo, *RBMinNe, *RBMinE, *RBMaxNo, *RBMaxNe, *RBMaxE;
  TQuarloSpinEdit *EDMinValue, *EDMaxValue;
  TGFRM_SimpleVectorSign* SignFrame;

 private:
  void UpdateValueEnabling();
};

class TGFRM_LegendMacro : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LegendMacro(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_LegendMacro* LegendMacro() const;

  // The macro editor on the label (entering the box or its button); OK stores and posts 203.
  void EDLegendEnter();
  void CBL_TRCChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBLegend;
  TQuarloButtonEdit* EDLegend;
  TQuarloPanel* pan_TRC;
  TQuarloLabel* lbl_TRC;
  TQuarloCBDropDownList* CBL_TRC;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};
