/*
 * Edits an absolute time window through two read-only fields whose values come from a
 * point-in-time dialog. SetupEdits fills the fields from the object behind Config, while
 * SetHelpCtrlClassMode fills them with sample dates. A click on a field's button or a user's focus
 * entry leads to PickDate, which runs the dialog on a copy of the stored value and writes it back
 * after OK. The setup state held in FInSetup is shared by these paths: PickDate returns at once
 * while it is active.
 */
#include "frames/pages/FRM_QVC_TimeLineAxisRange.h"

#include <QDate>

#include "base/Clock.h"
#include "base/StoredDates.h"
#include "frames/pages/QVC_FrameControls.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_StartTime = 3393, QX_EndTime = 3396;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 330, Margin = 8, EditX = 120;
}  // namespace

TGFRM_QVC_TimeLineAxisRange::TGFRM_QVC_TimeLineAxisRange(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 64);
  LBStartDate = FrameLabel(FramePanel, QStringLiteral("LBStartDate"), ResStrColon(QX_StartTime), Margin, 10);
  EdVon = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EdVon"), EditX, 6, 170, 22);
  LBEndDate = FrameLabel(FramePanel, QStringLiteral("LBEndDate"), ResStrColon(QX_EndTime), Margin, 38);
  EdBis = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EdBis"), EditX, 34, 170, 22);
  for (TQuarloButtonEdit* e : {EdVon, EdBis}) {
    e->SetButtonGlyph(btglyph_3Dots);
    e->setReadOnly(true);
    e->installEventFilter(this);
  }
  AdjustToFramePanel();
  EdVon->OnButtonClick = [this](QWidget*) { PickDate(true); };
  EdBis->OnButtonClick = [this](QWidget*) { PickDate(false); };
}

TGClass_QVC_TimeLineAxisRange* TGFRM_QVC_TimeLineAxisRange::Config() const {
  return QuarloDynCast<TGClass_QVC_TimeLineAxisRange>(FPropQuarlo);
}

TDateTime TGFRM_QVC_TimeLineAxisRange::SecondWeekMonday(int Year, int Month) {
  QDate thursday(Year, Month, 1);
  while (thursday.dayOfWeek() != 4) thursday = thursday.addDays(1);
  // The first Thursday plus four days is the Monday after it. For February 2025 the loop moves
  // from Saturday the 1st to Thursday the 6th, which gives Monday the 10th at midnight.
  return QDateTimeToDateTime(QDateTime(thursday.addDays(4), QTime(0, 0)));
}

void TGFRM_QVC_TimeLineAxisRange::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QVC_TimeLineAxisRange* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  EdVon->setText(DateTimeToLocaleText(c->StartAbsolute()));
  EdBis->setText(DateTimeToLocaleText(c->EndAbsolute()));
}

void TGFRM_QVC_TimeLineAxisRange::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  const int year = DateTimeToQDateTime(Now()).date().year();
  // The sample window runs from February of last year to 1 January of this year and needs no
  // configured object.
  EdVon->setText(DateTimeToLocaleText(SecondWeekMonday(year - 1, 2)));
  EdBis->setText(DateTimeToLocaleText(QDateTimeToDateTime(QDateTime(QDate(year, 1, 1), QTime(0, 0)))));
}

void TGFRM_QVC_TimeLineAxisRange::PickDate(bool Start) {
  TGClass_QVC_TimeLineAxisRange* c = Config();
  if (InSetup() || !c) return;
  TQuarloButtonEdit* edit = Start ? EdVon : EdBis;
  TDateTime value = Start ? c->StartAbsolute() : c->EndAbsolute();
  bool ok = false;
  {
    // The focus coming back from the dialog does not open it again.
    const TFrameSetup setup(FInSetup);
    ok = ExecuteTimeAxisTimeDialog(value, edit->parentWidget()->mapToGlobal(edit->pos()));
    if (ok) {
      Start ? c->SetStartAbsolute(value) : c->SetEndAbsolute(value);
      edit->setText(DateTimeToLocaleText(value));
    }
  }
  // Posted after the setup scope has closed; a cancelled dialog leaves the object, the text and
  // the listeners untouched.
  if (ok) PropertyChange(PCC_Pictures);
}

bool TGFRM_QVC_TimeLineAxisRange::eventFilter(QObject* Watched, QEvent* Event) {
  if ((Watched == EdVon || Watched == EdBis) && UserFocusIn(Event)) {
    const bool start = Watched == EdVon;
    // The dialog is handed to AfterEvent instead of being run here, so the focus event can first
    // reach the base class filter below.
    AfterEvent(this, [this, start] { PickDate(start); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}
