#pragma once
// How a statistics report shows missing statistical values (as zero, as empty cells, or not at
// all) and whether it adds the time intervals that hold no data.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ReportStatBlankDataOption;
class TQuarloGroupBox;

class TGFRM_ReportStatBlankDataOption : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportStatBlankDataOption(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportStatBlankDataOption* Option() const;
  // Whether "Add missing time intervals" is enabled: a periodic statistic over measurement data
  // that shows its missing values. Outside filling, a change of the box made here is stored.
  bool UpdateIntervalOption();
  void ShowZeroClick();
  void CB1Click();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* Group1;
  TQuarloRadioButton *RB1, *RB2, *RB3;
  TQuarloCheckBox* CB1;
};
