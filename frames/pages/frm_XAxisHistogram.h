#pragma once
// The X axis of a histogram: automatic classes, or classes of a given width or count with
// the significant decimals of the width; the axis text and the decimals of its labels.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QGroupBox;
class TGClass_XAxisHistogram;
class TQuarloEdit;
class TQuarloSpinEdit;

class TGfrm_XAxisHistogram : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGfrm_XAxisHistogram(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_XAxisHistogram* Axis() const;
  void SetStatus();
  void cbx_IntervalAutoClick();
  void rbtClick();
  // The class width is entered in the number dialog.
  void tbx_IntervalWidthEnter();
  void tbx_IntervalCountChange();
  // The decimals are kept in a byte (held at 255); the width is rounded to them at once.
  void tbx_SigDecimalsChange();
  void tbx_LabelChange();
  void tbx_DecimalsChange();

  TQuarloPanel* FramePanel;
  QGroupBox *grp_Intervall, *grp_IntervalManual, *grp_DisplaySettings;
  TQuarloCheckBox* cbx_IntervalAuto;
  TQuarloRadioButton *rbt_IntervalWidth, *rbt_IntervalCount;
  TQuarloEdit *tbx_IntervalWidth, *tbx_Label;
  TQuarloSpinEdit *tbx_IntervalCount, *tbx_SigDecimals, *tbx_Decimals;
  TQuarloLabel *lbl_SigDecimals, *lbl_Label, *lbl_Decimals;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};
