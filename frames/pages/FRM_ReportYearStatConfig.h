#pragma once
// The layout settings of an annual statistics report: decimals, the captions of the minimum,
// maximum and half-year rows, the order of minimum and maximum, and the basic cell width.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ReportYearStatConfig;
class TQuarloBevel;
class TQuarloEdit;
class TQuarloSpinEdit;

class TGFRM_ReportYearStatConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportYearStatConfig(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportYearStatConfig* Config() const;
  void EDDecimalsChange();
  // The caption of that edit (3 minimum, 4 maximum, 5 and 6 the half-years) without trailing blanks.
  void CaptionChange(int PropID, TQuarloEdit* Edit);
  void EDBasicWideChange();
  void RBMinMaxClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBDecimals, *LBMin, *LBMax, *LBA, *LBH1, *LBH2, *LBBasicWide, *LBmm;
  TQuarloSpinEdit *EDDecimals, *EDBasicWide;
  TQuarloEdit *EDMinCaption, *EDMaxCaption, *EDH1, *EDH2;
  TQuarloRadioButton *RBMinMax, *RBMaxMin;
  TQuarloBevel *BV1, *BV2;
};
