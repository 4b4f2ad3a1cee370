#pragma once
// The look of lines, tick marks and axes: one pen (style, colour, width in pixels or
// millimetres), a tick mark (length fixed or automatic, alignment on a chart's axis line, its
// pen) and an axis (its line, main and minor ticks). Each edit goes into the object at once
// and posts its change code; filling posts nothing.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QFrame;
class TGClass_Axis;
class TGClass_Line;
class TGClass_TickLine;
class TQuarloGDIComboBox;
class TQuarloGroupBox;
class TQuarloSpinEdit;

class TGFRM_BasicLineHorz : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_BasicLineHorz(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_Line* Line() const;
  void TypeBoxChange();
  void ColorBoxChange();
  void RBMMClick();
  void EdWidthHMMChange();
  void EdWidthPixelChange();

  TQuarloPanel* FramePanel;
  TQuarloGDIComboBox* TypeBox;
  TQuarloGDIComboBox* ColorBox;
  TQuarloRadioButton* RBMM;
  TQuarloRadioButton* RBPixel;
  TQuarloSpinEdit* EdWidthHMM;
  TQuarloSpinEdit* EdWidthPixel;

 private:
  void EnableWidths(bool ExtendedPen);
};

class TGFRM_BasicTickLineHorz : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_BasicTickLineHorz(QWidget* AOwner);
  // Lays the frame out for a chart's tick line (with the alignment group) or another one;
  // the line sub-frame is made once and placed again on a later attachment.
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_TickLine* TickLine() const;
  void EDTickLenChange();
  void AnchorClick(quint8 Anchor);
  void CBAutoClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBL;
  TQuarloSpinEdit* EDTickLen;
  TQuarloCheckBox* CBAuto;
  TQuarloGroupBox* grp_Align;
  TQuarloRadioButton *rbt_Top, *rbt_Center, *rbt_Bottom;
  TGFRM_BasicLineHorz* LineFrame = nullptr;
};

class TGFRM_Axis : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_Axis(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBA, *LBM, *LBH;
  QFrame *BV1, *BV2;
  TGFRM_BasicLineHorz* AxisFrame;
  TGFRM_BasicTickLineHorz* MainTickFrame;
  TGFRM_BasicTickLineHorz* HelpTickFrame;
};
