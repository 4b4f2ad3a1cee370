#pragma once
// The quick setting of an absolute time window: its start and end, each picked in the
// point-in-time dialog.
#include "platform/DateTime.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QVC_TimeLineAxisRange;
class TQuarloButtonEdit;

class TGFRM_QVC_TimeLineAxisRange : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_TimeLineAxisRange(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QVC_TimeLineAxisRange* Config() const;
  // The point-in-time dialog for the start (Start) or the end; posts 203 after OK only.
  void PickDate(bool Start);
  // The Monday of the second week of a month (the first week holds the month's first Thursday).
  static TDateTime SecondWeekMonday(int Year, int Month);

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBStartDate, *LBEndDate;
  TQuarloButtonEdit *EdVon, *EdBis;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};
