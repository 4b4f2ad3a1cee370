#pragma once
// The time span of a chart's time axis: where it starts and ends (automatically from the data,
// at a fixed point in time picked in the time dialog, relative to the other end, or at the
// current time), shown at once with the final start and end, navy when the span is valid and
// red when not. One base holds the two panels; the time-line chart's frame reads the data
// times from its series, the Stiff chart's frame from the chart and also chooses the record
// shown for the period, the summary frame of box plots and histograms from the range itself. Every "now" is the system clock of base/Clock.h.
#include "frames/elements/FRM_QXChartParameterFrames.h"
#include "platform/DateTime.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QXTimeAxisRange;
class TQuarloButtonEdit;
class TQuarloComboBox;
class TQuarloSpinEdit;

// The navy and red of the final dates (as the chart stores colours: $00BBGGRR).
inline constexpr quint32 kTimeRangeValidColor = 0x800000, kTimeRangeInvalidColor = 0x0000FF;

class TTimeRangeFrame : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  // The panels start at Top of the frame panel, the frame panel is Height high.
  TTimeRangeFrame(QWidget* AOwner, int Top, int Height);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXTimeAxisRange* Range() const;
  // Shows "now", the automatic and final dates, and enables by the start and end types.
  void RefreshDisplay();
  // The time dialog for the start (or end) date at the edit's corner; posts 203 in any case.
  void EdVonButtonClick() { PickDate(true); }
  void EdBisButtonClick() { PickDate(false); }
  void RBStartTypeClick();
  void RBEndTypeClick();
  // The colour of a final-date label as stored colours are ($00BBGGRR).
  static quint32 LabelColor(const TQuarloLabel* Label);

  TQuarloPanel *FramePanel, *PNStart, *PNEnd;
  TQuarloLabel *LBStart, *LBStartDate, *LBStartAuto, *LBEnd, *LBEndDate, *LBEndAuto, *LBEndNow;
  TQuarloRadioButton *RBStartAuto, *RBStartAbs, *RBStartRel, *RBEndAuto, *RBEndNow, *RBEndAbs, *RBEndRel;
  TQuarloButtonEdit *EdVon, *EdBis;
  TQuarloSpinEdit *EDStartRel, *EDEndRel;
  TQuarloComboBox *DRStartRel, *DREndRel;
  TQuarloCheckBox *CBStartR, *CBEndR;

 protected:
  // The first and last time stamp of the chart's data; false without a chart.
  virtual bool DataTimes(TDateTime& First, TDateTime& Last) const = 0;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void PickDate(bool Start);
  void ShowFinal(TQuarloLabel* Label, TDateTime Value, bool Valid);
};

class TGFRM_QXTimeAxisRange : public TTimeRangeFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeAxisRange(QWidget* AOwner);

 protected:
  bool DataTimes(TDateTime& First, TDateTime& Last) const override;
};

class TGFRM_QXStiffTimeRange : public TTimeRangeFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXStiffTimeRange(QWidget* AOwner);
  void SetupEdits() override;
  void SetRecordType();

  TQuarloPanel* PNRecordType;
  TQuarloLabel* lbl_RecordType;
  TQuarloRadioButton *rbt_First, *rbt_Last;

 protected:
  bool DataTimes(TDateTime& First, TDateTime& Last) const override;
};

// The summary span of a box plot or histogram: the data times are the span the range itself
// was last computed with.
class TGFRM_QXTimeRangeAxisSum : public TTimeRangeFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeRangeAxisSum(QWidget* AOwner);

 protected:
  bool DataTimes(TDateTime& First, TDateTime& Last) const override;
};

// The time units of the relative ends: minutes, hours, days, months, years (the list index
// of a stored unit and back: TimeUnitIndex and TimeUnitOfIndex of the chart parameter frames).
void FillTimeUnitList(TQuarloComboBox* List);
