/*
 * Edits the start and end of a time range, either of which may be automatic, absolute or relative
 * to the other, while the end may also be the current time. TTimeRangeFrame holds the controls and
 * the whole logic; its three subclasses supply the first and last time of the data through
 * DataTimes, and the Stiff page adds a choice of record above. SetupEdits loads the range, and a
 * handler stores one value, calls RefreshDisplay to work out the resulting dates and the enabling,
 * then reports the change. Start and end must not both be relative, so RefreshDisplay disables
 * that choice on one side while the other side uses it.
 */
#include "frames/elements/FRM_TimeRangeFrames.h"

#include <QEvent>

#include "base/Clock.h"
#include "base/Quarlo.ScaledRound.h"
#include "base/StoredDates.h"
#include "frames/elements/FRM_TimeAxisDialogs.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "frames/elements/TimeLineFrameControls.h"

namespace {
constexpr quint16 QX_StartTime = 3393, QX_Automatic = 1038, QX_PointInTime = 3387, QX_RelativeToEnd = 3388,
                  QX_RoundUp = 3394, QX_EndTime = 3396, QX_CurrentTime = 3433, QX_RelativeToStart = 3398,
                  QX_RecordType = 8745, QX_FirstRecord = 5155, QX_LastRecord = 5156;
// The order is that of the entries in the unit lists, whose positions TimeUnitIndex and
// TimeUnitOfIndex convert. The numbers are not ascending on purpose of that order; sorting them
// would put captions on the wrong units.
constexpr quint16 kTimeUnitMessages[] = {3401, 3389, 3390, 3391, 3392};
constexpr quint16 PCC_Chart = 203;
// ValueX is the column for dates, right of the captions. A date field there is 400 - 150 - 8 = 242
// wide.
constexpr int W = 400, Margin = 8, ValueX = 150;

// The brackets mark what an automatic or current time would give, as distinct from the resulting
// date at the top of a panel.
QString Bracketed(TDateTime Value) { return u'(' + DateTimeToLocaleText(Value) + u')'; }

// The range of 1 to 255 fits the quint8 that the setters for the relative counts take, and three
// characters are enough for it.
TQuarloSpinEdit* CountEdit(QWidget* Parent, const QString& Name, int X, int Y) {
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, Name, X, Y, 56, 22);
  e->SetMinValue(1);
  e->SetMaxValue(255);
  e->SetIncrement(1);
  e->setMaxLength(3);
  return e;
}
TQuarloComboBox* UnitList(QWidget* Parent, const QString& Name, int X, int Y) {
  auto* l = FrameControl<TQuarloComboBox>(Parent, Name, X, Y, 110, 22);
  FillTimeUnitList(l);
  return l;
}
TQuarloRadioButton* Radio(QWidget* Parent, const QString& Name, const QString& Text, int Y, int Width) {
  auto* b = FrameControl<TQuarloRadioButton>(Parent, Name, Margin, Y, Width, 20);
  b->setText(Text);
  return b;
}
// Starts at 210, just right of the unit list, which ends at 90 + 110 = 200.
TQuarloCheckBox* RoundBox(QWidget* Parent, const QString& Name, int Y) {
  auto* b = FrameControl<TQuarloCheckBox>(Parent, Name, 210, Y, W - 210 - Margin, 20);
  b->setText(ResStr(QX_RoundUp));
  return b;
}
// Read-only, so a date comes from the dialog and needs no parsing or checking of typed text.
TQuarloButtonEdit* DateBox(QWidget* Parent, const QString& Name, int Y) {
  auto* e = FrameControl<TQuarloButtonEdit>(Parent, Name, ValueX, Y, W - ValueX - Margin, 22);
  e->SetButtonGlyph(btglyph_3Dots);
  e->setReadOnly(true);
  return e;
}
TQuarloLabel* ValueLabel(QWidget* Parent, const QString& Name, int Y) {
  return FrameLabel(Parent, Name, QString(), ValueX, Y);
}
}  // namespace

// Clears first, so filling a list again does not double its entries. The page for the graphic of a
// series uses it too.
void FillTimeUnitList(TQuarloComboBox* List) {
  List->clear();
  for (quint16 msg : kTimeUnitMessages) List->addItem(ResStr(msg));
}


// --- the base: start and end panels -----------------------------------------------------------

TTimeRangeFrame::TTimeRangeFrame(QWidget* AOwner, int Top, int Height) : TQ3PropertyFrame(AOwner) {
  // Top leaves room above the start panel for a subclass. The start panel takes 136 and the end
  // panel 160, so Height has to be Top + 296: 296 for a Top of 0, 346 for a Top of 50.
  FramePanel = MakeFramePanel(W, Height);
  PNStart = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNStart"), 0, Top, W, 136);
  LBStart = FrameLabel(PNStart, QStringLiteral("LBStart"), ResStrColon(QX_StartTime), Margin, 8);
  LBStartDate = ValueLabel(PNStart, QStringLiteral("LBStartDate"), 8);
  RBStartAuto = Radio(PNStart, QStringLiteral("RBStartAuto"), ResStr(QX_Automatic), 28, ValueX - Margin - 4);
  LBStartAuto = ValueLabel(PNStart, QStringLiteral("LBStartAuto"), 30);
  RBStartAbs = Radio(PNStart, QStringLiteral("RBStartAbs"), ResStr(QX_PointInTime), 52, ValueX - Margin - 4);
  EdVon = DateBox(PNStart, QStringLiteral("EdVon"), 51);
  RBStartRel = Radio(PNStart, QStringLiteral("RBStartRel"), ResStr(QX_RelativeToEnd), 78, W - 2 * Margin);
  EDStartRel = CountEdit(PNStart, QStringLiteral("EDStartRel"), 28, 101);
  DRStartRel = UnitList(PNStart, QStringLiteral("DRStartRel"), 90, 101);
  CBStartR = RoundBox(PNStart, QStringLiteral("CBStartR"), 102);
  FrameControl<TQuarloBevel>(PNStart, QStringLiteral("BVStart"), 4, 132, W - 8, 2);
  PNEnd = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNEnd"), 0, Top + 136, W, 160);
  LBEnd = FrameLabel(PNEnd, QStringLiteral("LBEnd"), ResStrColon(QX_EndTime), Margin, 8);
  LBEndDate = ValueLabel(PNEnd, QStringLiteral("LBEndDate"), 8);
  RBEndAuto = Radio(PNEnd, QStringLiteral("RBEndAuto"), ResStr(QX_Automatic), 28, ValueX - Margin - 4);
  LBEndAuto = ValueLabel(PNEnd, QStringLiteral("LBEndAuto"), 30);
  RBEndNow = Radio(PNEnd, QStringLiteral("RBEndNow"), ResStr(QX_CurrentTime), 52, ValueX - Margin - 4);
  LBEndNow = ValueLabel(PNEnd, QStringLiteral("LBEndNow"), 54);
  RBEndAbs = Radio(PNEnd, QStringLiteral("RBEndAbs"), ResStr(QX_PointInTime), 76, ValueX - Margin - 4);
  EdBis = DateBox(PNEnd, QStringLiteral("EdBis"), 75);
  RBEndRel = Radio(PNEnd, QStringLiteral("RBEndRel"), ResStr(QX_RelativeToStart), 102, W - 2 * Margin);
  EDEndRel = CountEdit(PNEnd, QStringLiteral("EDEndRel"), 28, 125);
  DREndRel = UnitList(PNEnd, QStringLiteral("DREndRel"), 90, 125);
  CBEndR = RoundBox(PNEnd, QStringLiteral("CBEndR"), 126);
  FrameControl<TQuarloBevel>(PNEnd, QStringLiteral("BVEnd"), 4, 156, W - 8, 2);
  // Everything that belongs to a particular type starts disabled, until RefreshDisplay knows the
  // types of the range.
  for (QWidget* w : std::initializer_list<QWidget*>{EdVon, EDStartRel, DRStartRel, CBStartR, EdBis, EDEndRel,
                                                    DREndRel, CBEndR})
    w->setEnabled(false);
  AdjustToFramePanel();
  // A date field opens its dialog in two ways, by its button and by focus entry through
  // eventFilter; both end in PickDate.
  EdVon->installEventFilter(this);
  EdBis->installEventFilter(this);
  EdVon->OnButtonClick = [this](QWidget*) { EdVonButtonClick(); };
  EdBis->OnButtonClick = [this](QWidget*) { EdBisButtonClick(); };
  for (QRadioButton* b : {RBStartAuto, RBStartAbs, RBStartRel})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { RBStartTypeClick(); });
  for (QRadioButton* b : {RBEndAuto, RBEndNow, RBEndAbs, RBEndRel})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { RBEndTypeClick(); });
  // Connects a count field to the setter for start or end. The new value is stored before
  // RefreshDisplay, because the resulting dates are worked out from the range and not from the
  // controls. The two lambdas below follow the same order for the unit and for rounding.
  const auto count = [this](TQuarloSpinEdit* E, void (TGClass_QXTimeAxisRange::*Set)(quint8)) {
    QuarloConnect(E, &TQuarloSpinEdit::UserChanged, this, [this, E, Set] {
      TGClass_QXTimeAxisRange* r = Range();
      if (InSetup() || !r) return;
      (r->*Set)(RoundScaled<quint8>(E->CheckedValue(), 1));
      RefreshDisplay();
      PropertyChange(PCC_Chart);
    });
  };
  count(EDStartRel, &TGClass_QXTimeAxisRange::SetStartRelative);
  count(EDEndRel, &TGClass_QXTimeAxisRange::SetEndRelative);
  const auto unit = [this](TQuarloComboBox* L, void (TGClass_QXTimeAxisRange::*Set)(TTimeRange)) {
    QuarloConnect(L, &QComboBox::activated, this, [this, L, Set] {
      TGClass_QXTimeAxisRange* r = Range();
      if (InSetup() || !r) return;
      (r->*Set)(TTimeRange(TimeUnitOfIndex(L->currentIndex())));
      RefreshDisplay();
      PropertyChange(PCC_Chart);
    });
  };
  unit(DRStartRel, &TGClass_QXTimeAxisRange::SetStartRelativeType);
  unit(DREndRel, &TGClass_QXTimeAxisRange::SetEndRelativeType);
  const auto round = [this](TQuarloCheckBox* B, void (TGClass_QXTimeAxisRange::*Set)(bool)) {
    QuarloConnect(B, &QCheckBox::clicked, this, [this, B, Set] {
      TGClass_QXTimeAxisRange* r = Range();
      if (InSetup() || !r) return;
      (r->*Set)(B->isChecked());
      RefreshDisplay();
      PropertyChange(PCC_Chart);
    });
  };
  round(CBStartR, &TGClass_QXTimeAxisRange::SetStartRelativeRound);
  round(CBEndR, &TGClass_QXTimeAxisRange::SetEndRelativeRound);
}

TGClass_QXTimeAxisRange* TTimeRangeFrame::Range() const { return QuarloDynCast<TGClass_QXTimeAxisRange>(FPropQuarlo); }

// Packs the text colour with red in the lowest byte, the layout ShowFinal unpacks. Red 255, green
// 128 and blue 0 give 255 + 128 * 256 = 33023.
quint32 TTimeRangeFrame::LabelColor(const TQuarloLabel* Label) {
  const QColor c = Label->palette().color(QPalette::WindowText);
  return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

// Shows a resulting date and signals by its colour whether the range as a whole is valid. The
// label is resized last, since a longer date would otherwise be cut off at the old width.
void TTimeRangeFrame::ShowFinal(TQuarloLabel* Label, TDateTime Value, bool Valid) {
  const quint32 c = Valid ? kTimeRangeValidColor : kTimeRangeInvalidColor;
  QPalette pal = Label->palette();
  pal.setColor(QPalette::WindowText, QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)));
  Label->setPalette(pal);
  Label->setText(DateTimeToLocaleText(Value));
  Label->adjustSize();
}

// Focus entry by the user opens the dialog by way of AfterEvent, so it does not run inside the
// focus event. The event is passed on to the base class in either case.
bool TTimeRangeFrame::eventFilter(QObject* Watched, QEvent* Event) {
  if (UserFocusIn(Event) && (Watched == EdVon || Watched == EdBis)) {
    const bool start = Watched == EdVon;
    AfterEvent(this, [this, start] { PickDate(start); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

// Loads absolute dates, counts and units whatever the current type is, so switching the type
// brings up the stored values. A type that is not matched by name shows as relative.
// RefreshDisplay then completes the page.
void TTimeRangeFrame::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXTimeAxisRange* r = Range();
  if (!r) return;
  {
    const TFrameSetup setup(FInSetup);
    const int st = int(r->StartType());
    (st == tiaxt_auto ? RBStartAuto : st == tiaxt_absolut ? RBStartAbs : RBStartRel)->setChecked(true);
    EdVon->setText(DateTimeToLocaleText(r->StartAbsolute()));
    EDStartRel->SetValue(r->StartRelative());
    DRStartRel->setCurrentIndex(TimeUnitIndex(int(r->StartRelativeType())));
    CBStartR->setChecked(r->StartRelativeRound());
    const int et = int(r->EndType());
    (et == tiaxt_auto ? RBEndAuto : et == tiaxt_now ? RBEndNow : et == tiaxt_absolut ? RBEndAbs : RBEndRel)
        ->setChecked(true);
    EdBis->setText(DateTimeToLocaleText(r->EndAbsolute()));
    EDEndRel->SetValue(r->EndRelative());
    DREndRel->setCurrentIndex(TimeUnitIndex(int(r->EndRelativeType())));
    CBEndR->setChecked(r->EndRelativeRound());
  }
  RefreshDisplay();
}

// Brings dates and enabling into line with the range and stores nothing in it. It is called after
// each change made here, and the guard keeps its own updates from reaching the handlers.
void TTimeRangeFrame::RefreshDisplay() {
  const TFrameSetup setup(FInSetup);
  LBEndNow->setText(Bracketed(Now()));
  LBEndNow->adjustSize();
  TGClass_QXTimeAxisRange* r = Range();
  TDateTime first = 0, last = 0;
  if (r && DataTimes(first, last)) {
    // Before the chart has read its data there are no time stamps: an automatic end has no date yet.
    const bool noData = !(first > 0) && !(last > 0);
    // The brackets stay empty when neither time stamp is above 0; one usable stamp is enough for
    // both to be shown.
    LBStartAuto->setText(noData ? QString() : Bracketed(first));
    LBEndAuto->setText(noData ? QString() : Bracketed(last));
    // Both start out with the data times and are passed to FinalStartEnd, which gives the
    // resulting range in them and reports by its return value whether it is valid.
    TDateTime start = first, end = last;
    const bool valid = r->FinalStartEnd(first, last, start, end);
    // Without data a result can still be known: an absolute start with the current time as end is
    // shown. As soon as one side is automatic both labels are cleared, since that side has no date
    // yet.
    if (noData && (r->StartType() == tiaxt_auto || r->EndType() == tiaxt_auto)) {
      LBStartDate->clear();
      LBEndDate->clear();
    } else {
      ShowFinal(LBStartDate, start, valid);
      ShowFinal(LBEndDate, end, valid);
    }
  } else {
    for (TQuarloLabel* l : {LBStartAuto, LBStartDate, LBEndAuto, LBEndDate}) l->clear();
  }
  for (TQuarloLabel* l : {LBStartAuto, LBEndAuto}) l->adjustSize();
  if (!r) return;
  // A relative start is counted from the end, so the end cannot in turn be counted from the start.
  // While the start is relative its count, unit and rounding are open and RBEndRel is disabled;
  // otherwise RBEndRel is available again.
  switch (r->StartType()) {
    case tiaxt_auto:
    case tiaxt_absolut:
      EdVon->setEnabled(r->StartType() == tiaxt_absolut);
      for (QWidget* w : std::initializer_list<QWidget*>{EDStartRel, DRStartRel, CBStartR}) w->setEnabled(false);
      RBEndRel->setEnabled(true);
      break;
    case tiaxt_relativ:
      EdVon->setEnabled(false);
      for (QWidget* w : std::initializer_list<QWidget*>{EDStartRel, DRStartRel, CBStartR}) w->setEnabled(true);
      RBEndRel->setEnabled(false);
      break;
    default:
      break;
  }
  // The mirror image for the end, with the current time as a further type that needs no input. A
  // relative end disables RBStartRel, which keeps the two from referring to each other.
  switch (r->EndType()) {
    case tiaxt_absolut:
    case tiaxt_auto:
    case tiaxt_now:
      EdBis->setEnabled(r->EndType() == tiaxt_absolut);
      for (QWidget* w : std::initializer_list<QWidget*>{EDEndRel, DREndRel, CBEndR}) w->setEnabled(false);
      RBStartRel->setEnabled(true);
      break;
    case tiaxt_relativ:
      EdBis->setEnabled(false);
      for (QWidget* w : std::initializer_list<QWidget*>{EDEndRel, DREndRel, CBEndR}) w->setEnabled(true);
      RBStartRel->setEnabled(false);
      break;
    default:
      break;
  }
}

// Shows sample data built from the default dates and leaves the range as it is. The guard stops
// the sample values from being stored by the handlers.
void TTimeRangeFrame::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  const TDateTime start = TGClass_QXTimeAxisRange::DefaultStartAbsolute();
  const TDateTime end = TGClass_QXTimeAxisRange::DefaultEndAbsolute();
  LBStartDate->setText(DateTimeToLocaleText(start));
  LBStartAuto->setText(Bracketed(start));
  RBStartAuto->setChecked(true);
  // The Monday of the second week of February and of August of this year.
  const auto secondMonday = [](TDateTime YearStart, int Month) {
    // The first Monday on or after the 8th is the second one of the month, reached in at most six
    // steps. If the 8th is a Thursday, four steps lead to the 12th.
    QDate d(DateTimeToQDateTime(YearStart).date().year(), Month, 8);
    while (d.dayOfWeek() != 1) d = d.addDays(1);
    return QDateTimeToDateTime(QDateTime(d, QTime(0, 0)));
  };
  EdVon->setText(DateTimeToLocaleText(secondMonday(start, 2)));
  EDStartRel->SetValue(3);
  DRStartRel->setCurrentIndex(3);
  LBEndDate->setText(DateTimeToLocaleText(end));
  LBEndAuto->setText(Bracketed(end));
  RBEndAuto->setChecked(true);
  // Takes the year from the default start here too, so the sample end lies in the same year as the
  // sample start.
  EdBis->setText(DateTimeToLocaleText(secondMonday(start, 8)));
  LBEndNow->setText(Bracketed(Now()));
  EDEndRel->SetValue(3);
  DREndRel->setCurrentIndex(3);
  for (TQuarloLabel* l : {LBStartDate, LBStartAuto, LBEndDate, LBEndAuto, LBEndNow}) l->adjustSize();
}

// Edits the absolute start or end in the dialog. A cancelled dialog stores nothing, but the steps
// after the block run in that case as well, unlike in the date dialog of a series.
void TTimeRangeFrame::PickDate(bool Start) {
  TGClass_QXTimeAxisRange* r = Range();
  if (InSetup() || !r) return;
  TQuarloButtonEdit* edit = Start ? EdVon : EdBis;
  TDateTime value = Start ? r->StartAbsolute() : r->EndAbsolute();
  {
    // The dialog's outcome does not re-enter the handlers (nor this one, by the focus).
    const TFrameSetup setup(FInSetup);
    if (ExecuteTimeAxisTimeDialog(value, edit->parentWidget()->mapToGlobal(edit->pos()))) {
      Start ? r->SetStartAbsolute(value) : r->SetEndAbsolute(value);
      edit->setText(DateTimeToLocaleText(value));
    }
  }
  RefreshDisplay();
  // Takes the focus away from the date field, so that entering it again produces a new focus event
  // and with it the dialog.
  SetFocusToTreeView();
  PropertyChange(PCC_Chart);
}

// The buttons exclude one another, so relative is what remains when neither automatic nor absolute
// is checked. RefreshDisplay follows to open the matching fields and to lock or release the
// relative choice on the other side.
void TTimeRangeFrame::RBStartTypeClick() {
  TGClass_QXTimeAxisRange* r = Range();
  if (InSetup() || !r) return;
  r->SetStartType(RBStartAuto->isChecked() ? tiaxt_auto : RBStartAbs->isChecked() ? tiaxt_absolut : tiaxt_relativ);
  RefreshDisplay();
  PropertyChange(PCC_Chart);
}

void TTimeRangeFrame::RBEndTypeClick() {
  TGClass_QXTimeAxisRange* r = Range();
  if (InSetup() || !r) return;
  // The same chain with the current time added; again the relative type is the remainder and needs
  // no test.
  r->SetEndType(RBEndAuto->isChecked()  ? tiaxt_auto
                : RBEndNow->isChecked() ? tiaxt_now
                : RBEndAbs->isChecked() ? tiaxt_absolut
                                        : tiaxt_relativ);
  RefreshDisplay();
  PropertyChange(PCC_Chart);
}

// --- the time axis of a time-line chart -------------------------------------------------------

TGFRM_QXTimeAxisRange::TGFRM_QXTimeAxisRange(QWidget* AOwner) : TTimeRangeFrame(AOwner, 0, 296) {}

// Finds the data times through the chart parameters that enclose the axis. Without such a parent
// the result is false and the page clears its dates. A chart whose series do not exist yet gives
// true with both times at 0, which RefreshDisplay treats as having no data.
bool TGFRM_QXTimeAxisRange::DataTimes(TDateTime& First, TDateTime& Last) const {
  auto* params = FPropQuarlo ? QuarloDynCast<TGClass_QXChartParams>(
                                   FPropQuarlo->GetParentClass(TGClass_QXChartParams::StaticClass()))
                             : nullptr;
  if (!params) return false;
  TGClass_QXTimeLineDrawSeries* draw = params->TimeLineDrawSeries();
  TGClass_QXTimeLineSeries* series = draw ? draw->Series() : nullptr;
  First = series ? series->MinTimeStamp : 0;
  Last = series ? series->MaxTimeStamp : 0;
  return true;
}

// --- the summary span of a box plot or histogram ------------------------------------------------

TGFRM_QXTimeRangeAxisSum::TGFRM_QXTimeRangeAxisSum(QWidget* AOwner) : TTimeRangeFrame(AOwner, 0, 296) {}

// The times lie in the range object itself here, so no search through the parents is needed.
bool TGFRM_QXTimeRangeAxisSum::DataTimes(TDateTime& First, TDateTime& Last) const {
  TGClass_QXTimeAxisRange* r = Range();
  if (!r) return false;
  First = r->MinRange;
  Last = r->MaxRange;
  return true;
}

// --- the time range of a Stiff chart ----------------------------------------------------------

TGFRM_QXStiffTimeRange::TGFRM_QXStiffTimeRange(QWidget* AOwner) : TTimeRangeFrame(AOwner, 50, 346) {
  // This strip of 50 fills the space that the Top of 50 passed to the base class keeps free above
  // the start panel.
  PNRecordType = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNRecordType"), 0, 0, W, 50);
  lbl_RecordType = FrameLabel(PNRecordType, QStringLiteral("lbl_RecordType"), ResStrColon(QX_RecordType), Margin, 6);
  rbt_First = FrameControl<TQuarloRadioButton>(PNRecordType, QStringLiteral("rbt_First"), Margin, 26, 180, 20);
  rbt_First->setText(ResStr(QX_FirstRecord));
  rbt_Last = FrameControl<TQuarloRadioButton>(PNRecordType, QStringLiteral("rbt_Last"), 200, 26, 190, 20);
  rbt_Last->setText(ResStr(QX_LastRecord));
  QuarloConnect(rbt_First, &QRadioButton::clicked, this, [this] { SetRecordType(); });
  QuarloConnect(rbt_Last, &QRadioButton::clicked, this, [this] { SetRecordType(); });
}

// The base class fills the common part and releases its guard, so a guard of its own is needed
// here. A record type other than the two leaves both buttons as they were.
void TGFRM_QXStiffTimeRange::SetupEdits() {
  TTimeRangeFrame::SetupEdits();
  TGClass_QXTimeAxisRange* r = Range();
  if (!r) return;
  const TFrameSetup setup(FInSetup);
  if (r->StiffRecordType() == srt_First) rbt_First->setChecked(true);
  if (r->StiffRecordType() == srt_Last) rbt_Last->setChecked(true);
}

// Serves both buttons and reads rbt_First after Qt has updated the pair, so not first means last.
void TGFRM_QXStiffTimeRange::SetRecordType() {
  TGClass_QXTimeAxisRange* r = Range();
  if (InSetup() || !r) return;
  r->SetStiffRecordType(rbt_First->isChecked() ? srt_First : srt_Last);
  PropertyChange(PCC_Chart);
}

// Asks the enclosing Stiff chart for its time range, in place of the series that the time axis
// page uses; without such a parent there are no dates to show.
bool TGFRM_QXStiffTimeRange::DataTimes(TDateTime& First, TDateTime& Last) const {
  auto* stiff = FPropQuarlo ? QuarloDynCast<TGClass_QXChartStiff>(
                                  FPropQuarlo->GetParentClass(TGClass_QXChartStiff::StaticClass()))
                            : nullptr;
  if (!stiff) return false;
  First = stiff->TimeRangeStart();
  Last = stiff->TimeRangeEnd();
  return true;
}
