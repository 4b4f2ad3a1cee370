/*
 * Runs one progress window for nested operations, driven by the calls those operations make.
 * StartRun and Stop count levels in FUsageCnt: the first Start arms the timers, sets the captions
 * and picks the place, and the Stop that brings the count back to 0 hides the window and enables
 * the disabled form again. Most setters end in ProcessMessages, which delivers pending events and
 * lets CheckTimers fire what is due. Cancel travels the other way, through ActionCancelRequested,
 * which the operation has to poll. While ActionTokenClaimed is set, StartRun still counts levels
 * but shows nothing.
 */
#include "ui/QXAction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <limits>

#include "base/Clock.h"
#include "base/Codes.h"
#include "base/Ext_math.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Zip.h"
#include "base/SignRecords.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloImages.h"

namespace {

// Message numbers.
constexpr quint16 QX_JustAMoment = 1657;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QX_RemainingTime = 4710;
constexpr quint16 QX_Calculation = 4537;
constexpr quint16 QX_Seconds = 7813;
constexpr quint16 QX_Minute = 7809;
constexpr quint16 QX_Minutes = 3401;
constexpr quint16 QX_Hour = 7810;
constexpr quint16 QX_Hours = 6498;
constexpr quint16 QX_Day = 4711;
constexpr quint16 QX_Days = 6425;

// Picture indexes.
constexpr int kCancelMethodImage = 81;

constexpr qint64 kShowDelayMs = 500;
constexpr qint64 kProcessIntervalMs = 5000;

// Now() counts in days, so the factor is 24 * 60 * 60 * 1000. Rounding keeps a fraction just under
// a whole millisecond from being cut down to the one before.
qint64 NowMs() { return qint64(std::llround(Now() * 86400000.0)); }

// A filled circle (the bullets before the two lines).
class TBullet : public QWidget {
 public:
  TBullet(QColor color, QWidget* parent) : QWidget(parent), FColor(color) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(FColor.darker(130));
    p.setBrush(FColor);
    // One pixel smaller, because the outline is drawn along the right and bottom edges and would
    // otherwise fall outside the widget.
    p.drawEllipse(rect().adjusted(0, 0, -1, -1));
  }

 private:
  QColor FColor;
};

// The progress window as the zip routines see it.
class TZipProgress : public IZipProgress {
 public:
  // GAction is looked up at the time of the call, so a zip run without a window simply reports
  // nothing.
  void Start(quint16 captionIdent, int maximum, int options) override {
    if (GAction) GAction->Start(captionIdent, maximum, TQXActionOptions(options & 0xFF));
  }
  void Step(const QString& actionText) override {
    if (GAction) GAction->SetActionTxtInc(actionText);
  }
  bool CancelRequested() override { return ActionCancelRequested; }
  void Stop() override {
    if (GAction) GAction->Stop();
  }
};
TZipProgress g_zipProgress;

}  // namespace

// --- TGAction ------------------------------------------------------------------------------

TGAction::TGAction(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("GAction"));
  FPixelsPerInch = AppliedDpi();
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  setFont(f);

  StdPanel = new QFrame(this);
  Bullet1 = new TBullet(QColor(102, 153, 204), StdPanel);
  AL1 = new QLabel(StdPanel);
  AL1->setWordWrap(true);
  AL1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Bullet2 = new TBullet(QColor(212, 0, 254), StdPanel);
  AL2 = new QLabel(StdPanel);
  AL2->setWordWrap(true);
  AL2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PF1 = new QProgressBar(StdPanel);
  PF1->setOrientation(Qt::Vertical);
  PF1->setTextVisible(false);
  PF1->setRange(0, 1);
  PF1->setValue(0);
  BTCancel = new QToolButton(StdPanel);
  BTCancel->setAutoRaise(true);
  LBStop = new QLabel(StdPanel);
  LBStop->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  WebPanel = new QFrame(this);
  WebPanel->setFrameShape(QFrame::NoFrame);
  auto* webBevel = new QFrame(WebPanel);
  webBevel->setObjectName(QStringLiteral("QuarloBevel1"));
  webBevel->setFrameShape(QFrame::HLine);
  webBevel->setGeometry(0, 0, 2000, 2);
  WebLB1 = new QLabel(WebPanel);
  PBar = new QProgressBar(WebPanel);
  PBar->setTextVisible(false);
  LBC = new QLabel(WebPanel);
  BtWebCancel = new QToolButton(WebPanel);
  BtWebCancel->setAutoRaise(true);
  BtWebCancel->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

  PNProcessTime = new QFrame(this);
  auto* timeBevel = new QFrame(PNProcessTime);
  timeBevel->setObjectName(QStringLiteral("QuarloBevel2"));
  timeBevel->setFrameShape(QFrame::HLine);
  timeBevel->setGeometry(0, 0, 2000, 2);
  ImageTime = new QLabel(PNProcessTime);
  LBProcessTime = new QLabel(PNProcessTime);

  // Creation: pictures, captions, state.
  if (GLOBAL_Images) {
    const QIcon cancel = MethodImages48->Icon(kCancelMethodImage);
    BTCancel->setIcon(cancel);
    BtWebCancel->setIcon(cancel);
    ImageTime->setPixmap(PropertyImages->Pixmap(PR_Time));
  }
  AL1->clear();
  AL2->clear();
  WebLB1->clear();
  WebPanel->hide();
  PNProcessTime->hide();
  LocalizeCaptions();
  QuarloConnect(BTCancel, &QToolButton::clicked, this, [] { ActionCancelRequested = true; });
  QuarloConnect(BtWebCancel, &QToolButton::clicked, this, [] {
    if (ActionWebAbort()) ActionWebAbort()();
  });

  // 87 for the standard panel and 32 below it: 119 at 96 pixels per inch. SetPixelsPerInch
  // compares the height with this value to learn whether the time line is open, and Stop goes back
  // to it.
  FInitialHeight = Scaled(87) + Scaled(32);
  resize(Scaled(399), FInitialHeight);
  // Qt puts off the resize event of a hidden widget until it is shown, so the layout is done
  // directly here.
  Relayout();
  UpdateSecondLine();

  // The first window becomes the shared one; a later one leaves GAction and the zip routines
  // alone, and its destructor does too.
  if (!GAction) {
    GAction = this;
    SetZipProgress(&g_zipProgress);
  }
}

TGAction::~TGAction() {
  // A window destroyed in the middle of a run still gives back the wait cursor it began.
  if (FWaitCursorBegun) EndWaitCursor();
  if (GAction == this) {
    GAction = nullptr;
    SetZipProgress(nullptr);
  }
}

int TGAction::Scaled(int Pixels) const { return MulDiv(Pixels, FPixelsPerInch, 96); }

void TGAction::SetPixelsPerInch(int Value) {
  if (Value <= 0 || Value == FPixelsPerInch) return;
  // Has to be read before FInitialHeight is replaced, as the old height compares only with the old
  // value. At 96 pixels per inch a height of 151 means that the time line is open; changing to 192
  // then gives 238 + 64 = 302.
  const bool timeShown = height() != FInitialHeight;
  FPixelsPerInch = Value;
  FInitialHeight = Scaled(87) + Scaled(32);
  CheckShowHandCancel(FStartOptions & qxaOpt_AllowCancel);
  resize(width(), timeShown ? FInitialHeight + 2 * Scaled(16) : FInitialHeight);
  Relayout();
}

QString TGAction::FirstTickText() const {
  return ResStrColon(QX_RemainingTime) + QStringLiteral("  ") + ResStrEllipsis(QX_Calculation);
}

void TGAction::LocalizeCaptions() {
  setWindowTitle(ResStr(QX_JustAMoment));
  LBStop->setText(ResStr(QX_Cancel));
  BtWebCancel->setText(ResStr(QX_Cancel));
  LBProcessTime->setText(FirstTickText());
}

void TGAction::Relayout() {
  const int w = width(), h = height();
  const int stdHeight = Scaled(87);
  StdPanel->setGeometry(0, 0, w, stdHeight);
  Bullet1->setGeometry(Scaled(10), Scaled(12), Scaled(12), Scaled(12));
  AL1->setGeometry(Scaled(28), Scaled(10), Scaled(260), Scaled(26));
  Bullet2->setGeometry(Scaled(10), Scaled(48), Scaled(12), Scaled(12));
  AL2->setGeometry(Scaled(37), Scaled(46), Scaled(251), Scaled(26));
  PF1->setGeometry(Scaled(296), Scaled(8), Scaled(16), Scaled(70));
  BTCancel->setGeometry(Scaled(332), Scaled(4), Scaled(54), Scaled(54));
  BTCancel->setIconSize(QSize(Scaled(48), Scaled(48)));
  LBStop->setGeometry(Scaled(326), Scaled(60), Scaled(66), Scaled(16));
  const int timeHeight = Scaled(36);
  // Tied to the bottom edge, so the line fills the space that ProcessTimerTimer gains by making
  // the window taller: at 96 pixels per inch it starts at 151 - 36 = 115.
  PNProcessTime->setGeometry(0, h - timeHeight, w, timeHeight);
  ImageTime->setGeometry((Scaled(35) - Scaled(16)) / 2, (timeHeight - Scaled(16)) / 2, Scaled(16), Scaled(16));
  LBProcessTime->setGeometry(Scaled(35), 0, w - Scaled(40), timeHeight);
  // Top of the window when it stands alone, otherwise the whole client area.
  WebPanel->setGeometry(0, 0, w, FWebStandAlone ? stdHeight : h);
  WebLB1->setGeometry(Scaled(10), Scaled(10), w - Scaled(80), Scaled(16));
  PBar->setGeometry(Scaled(10), Scaled(32), qMax(Scaled(40), w - Scaled(86)), Scaled(17));
  LBC->setGeometry(Scaled(10), Scaled(54), w - Scaled(80), Scaled(16));
  BtWebCancel->setGeometry(w - Scaled(64), Scaled(4), Scaled(54), Scaled(54));
  BtWebCancel->setIconSize(QSize(Scaled(32), Scaled(32)));
}

void TGAction::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

// Showing or hiding the buttons also changes the width, and only the width. At 120 pixels per inch
// 410 gives 512.5, rounded to 513.
void TGAction::CheckShowHandCancel(bool WithCancel) {
  BTCancel->setVisible(WithCancel);
  LBStop->setVisible(WithCancel);
  BtWebCancel->setVisible(WithCancel);
  resize(qRound((WithCancel ? 410 : 350) * FPixelsPerInch / 96.0), height());
}

// Event handlers run inside this call, so a caller must expect that Cancel was pressed, or even
// Start or Stop called, by the time it returns.
void TGAction::ProcessMessages() {
  try {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
  } catch (...) {
    // An event handler's failure belongs to that handler, not to the running operation.
  }
  CheckTimers();
}

void TGAction::CheckTimers() {
  // ShowWindow and ProcessTimerTimer deliver events themselves and can get back here; the flag
  // makes such an inner call leave the timers alone.
  if (FInTimers) return;
  FInTimers = true;
  const qint64 now = NowMs();
  if (FShowTimer && now >= FShowTimer->DueMs) ShowTimerTimer();
  // The events handled by ShowTimerTimer may have ended the run and reset this timer, so it is
  // tested only now.
  if (FProcessTimer && now >= FProcessTimer->DueMs) {
    // The next tick counts from now, not from the old due time: after 17 s without event
    // processing there is one tick, not three, and the next is due 5 s later.
    FProcessTimer->DueMs = now + FProcessTimer->IntervalMs;
    ProcessTimerTimer();
  }
  FInTimers = false;
}

void TGAction::ShowTimerTimer() {
  FShowTimer.reset();  // fires once
  // A run that is over, or was shown at once, needs no delayed show. If showing fails, the
  // operation goes on without its window.
  if (FUsageCnt > 0 && !FStarted) {
    try {
      ShowWindow();
    } catch (...) {
    }
  }
}

void TGAction::ProcessTimerTimer() {
  // Only the first tick of a run opens the time line, from 119 to 151 at 96 pixels per inch;
  // StartRun clears the flag.
  if (!FProcessTimerTicked) {
    FProcessTimerTicked = true;
    PNProcessTime->show();
    resize(width(), FInitialHeight + 2 * Scaled(16));
  }
  const qint32 estimate = EstimateRemainingSeconds();
  // Without an estimate the line keeps its text: the one from FirstTickText at first, later the
  // last estimate.
  if (estimate == 0) return;
  LBProcessTime->setText(ResStrColon(QX_RemainingTime) + QStringLiteral("  ") + RemainingTimeText(estimate));
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// Takes the average time of the steps done for the steps to come. With 20 s gone at step 40 of
// 100: 20 * 1000 / 40 = 500 ms a step, 100 * 500 / 1000 = 50 s in all, 30 s left. Before the first
// step there is no rate, and FPosition would be a zero divisor.
qint32 TGAction::EstimateRemainingSeconds() const {
  if (FPosition < 1) return 0;
  const qint64 elapsedMs = NowMs() - FProcessTimerStartMs;
  // A clock that was set back gives 0 instead of a negative time; the upper bound keeps the cast
  // within 32 bits.
  const qint32 elapsed = qint32(qBound(qint64(0), elapsedMs / 1000, qint64(std::numeric_limits<qint32>::max())));
  const qint32 perMille = MulDiv(elapsed, 1000, FPosition);
  const qint32 total = MulDiv(FMax, perMille, 1000);
  // An overflow gives no estimate rather than a few seconds.
  if (perMille < 0 || total < 0) return 0;
  const qint32 estimate = total - elapsed;
  // Rounding can put the total below the time gone: 1000 s at step 3000 of 3000 gives 333 ms a
  // step, 999 s in all and so -1. The answer is then 1, as 0 would mean no estimate.
  return estimate < 0 ? 1 : estimate;
}

QString TGAction::RemainingTimeText(qint32 Seconds) const {
  // Integer division cuts toward zero: 1 to 5 give 5, 6 gives 10, and 0 gives 5 as well because -1
  // / 5 is 0.
  const auto roundUpToFive = [](qint32 n) { return ((n - 1) / 5 + 1) * 5; };
  const auto join = [](qint32 n, quint16 word) { return QString::number(n) + QLatin1Char(' ') + ResStr(word); };
  if (Seconds <= 0) return ResStrEllipsis(QX_Calculation);
  if (Seconds <= 60) return join(roundUpToFive(Seconds), QX_Seconds);
  if (Seconds < 300) {
    // 179 s is 2 minutes and 59 s; the seconds would round to 60 and are held at 55. An even 120 s
    // reads as 2 minutes 5 seconds.
    const qint32 m = Seconds / 60;
    QString text = join(m, m == 1 ? QX_Minute : QX_Minutes);
    // The seconds are rounded up to at least 5, so that the estimate never reads too short.
    return text + QLatin1Char(' ') + join(qMin(roundUpToFive(Seconds % 60), 55), QX_Seconds);
  }
  // Rounded up to whole minutes: 300 gives 5, 301 gives 6 and 3599 gives 60.
  if (Seconds < 3600) return join((Seconds - 1) / 60 + 1, QX_Minutes);
  if (Seconds < 86400) {
    // From here on the rest is cut off, not rounded, and a zero part is left out: 3725 s reads as
    // 1 hour 2 minutes, 90000 s below as 1 day 1 hour.
    const qint32 h = Seconds / 3600;
    QString text = join(h, h == 1 ? QX_Hour : QX_Hours);
    const qint32 m = qMin(Seconds / 60 - 60 * h, 59);
    if (m > 0) text += QLatin1Char(' ') + join(m, m == 1 ? QX_Minute : QX_Minutes);
    return text;
  }
  const qint32 d = Seconds / 86400;
  QString text = join(d, d == 1 ? QX_Day : QX_Days);
  const qint32 h = qMin((Seconds - 86400 * d) / 3600, 23);
  if (h > 0) text += QLatin1Char(' ') + join(h, h == 1 ? QX_Hour : QX_Hours);
  return text;
}

void TGAction::UpdateSecondLine() {
  Bullet2->setVisible(FUsageCnt > 1);
  AL2->setVisible(FUsageCnt > 1);
  ProcessMessages();
}

void TGAction::Start(const QString& FormCaption, qint32 MaxValue, TQXActionOptions Options) {
  StartRun(FormCaption, MaxValue, Options);
}

void TGAction::Start(quint16 FormCaption, qint32 MaxValue, TQXActionOptions Options) {
  StartRun(ResStr(FormCaption), MaxValue, Options);
}

void TGAction::StartRun(const QString& FormCaption, qint32 MaxValue, TQXActionOptions Options) {
  // Counted even while suppressed, so that the matching Stop comes out even if ActionTokenClaimed
  // changes in between.
  ++FUsageCnt;
  ActionRunning = true;
  if (IsSuppressed()) return;
  if (FUsageCnt == 1) {
    FStarted = false;
    // Both timers count from this one moment and are armed before the first event processing
    // below.
    FProcessTimerStartMs = NowMs();
    FProcessTimer = TTimer{kProcessIntervalMs, FProcessTimerStartMs + kProcessIntervalMs};
    FProcessTimerTicked = false;
    LBProcessTime->setText(FirstTickText());
    FShowTimer = TTimer{kShowDelayMs, FProcessTimerStartMs + kShowDelayMs};
  }
  UpdateSecondLine();
  // Reaches the bar only if this level owns it: a second Start without a capture leaves the outer
  // range and position as they are.
  SetMax(MaxValue);
  SetPosition(0);
  if (FUsageCnt == 2) AL2->setText(FormCaption);
  if (FUsageCnt == 1) {
    FStartOptions = Options;
    setWindowTitle(FormCaption);
    AL1->setText(FormCaption);
    AL2->clear();
    // Cleared at the first level only; a nested Start must not wipe out a cancel meant for the
    // outer operation.
    ActionCancelRequested = false;
    // Done even if the window may not come up, because it also notes FStartForm, which ShowWindow
    // disables.
    PlaceWindow();
    if (!FWaitCursorBegun) {
      BeginWaitCursor();
      FWaitCursorBegun = true;
    }
    if (Options & qxaOpt_ForceShow) ShowWindow();
  }
}

void TGAction::StartCaptureMain(const QString& FormCaption, qint32 MaxValue, TQXActionOptions Options) {
  Start(FormCaption, MaxValue, Options);
  // Start has raised the count, so the level can be captured now, and the range and position are
  // set again because it owns the bar from here on. FMax and FPosition are one pair for all
  // levels, so the outer level's values are overwritten.
  FMainCaptured = FUsageCnt;
  SetMax(MaxValue);
  SetPosition(0);
  SetActionTxt(FormCaption);
}

void TGAction::StartCaptureMain(quint16 FormCaption, qint32 MaxValue, TQXActionOptions Options) {
  StartCaptureMain(ResStr(FormCaption), MaxValue, Options);
}

namespace {
// The top-level widget of a window.
QWidget* WidgetOfWindow(QWindow* window) {
  if (!window) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return w;
  return nullptr;
}
}  // namespace

void TGAction::PlaceWindow() {
  FStartForm = WidgetOfWindow(ActiveDialogOrMainForm());
  // The progress window must not be its own start form, or ShowWindow would disable it.
  if (FStartForm == this) FStartForm = nullptr;
  CheckShowHandCancel(FStartOptions & qxaOpt_AllowCancel);
  QPoint center;
  if (FStartForm) {
    center = FStartForm->frameGeometry().center();
  } else if (QGuiApplication::primaryScreen()) {
    center = QGuiApplication::primaryScreen()->availableGeometry().center();
  }
  QPoint pos;
  if (PlaceOnMonitor(center, pmCenter, width(), height(), pos)) move(pos);
}

void TGAction::ShowWindow() {
  // Has to come before show, since changing the window flags hides a visible widget in Qt.
  if (FStartOptions & qxaOpt_StayOnTop) setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (FStartForm && FStartForm->isVisible()) FStartForm->setEnabled(false);
  if (!isVisible()) show();
  ProcessMessages();
  FStarted = true;
  QWidget* modal = WidgetOfWindow(FindModalForm());
  if (modal && modal != FStartForm && modal != this) modal->raise();
}

void TGAction::Stop() {
  // A surplus Stop leaves 0; a count of -1 would make the next Start miss its first level.
  FUsageCnt = qMax(0, FUsageCnt - 1);
  if (FUsageCnt == 0) {
    // Reset before UpdateSecondLine processes events: a process timer still armed could open the
    // time line again for a run that is over.
    FProcessTimer.reset();
    FShowTimer.reset();
    PNProcessTime->hide();
  }
  if (!IsSuppressed()) UpdateSecondLine();
  if (FUsageCnt > 0) return;
  if (height() != FInitialHeight) resize(width(), FInitialHeight);
  ActionRunning = false;
  // Only a level-0 Stop that ends a run which began the wait cursor ends it.
  if (FWaitCursorBegun) {
    EndWaitCursor();
    FWaitCursorBegun = false;
  }
  // A run that ended before its window came up has disabled no form, so there is nothing to undo.
  if (!FStarted) return;
  if (FStartForm && FStartForm->isVisible()) {
    FStartForm->setEnabled(true);
    FStartForm->activateWindow();
    FStartForm->setFocus();
  }
  setWindowFlag(Qt::WindowStaysOnTopHint, false);
  if (isVisible()) hide();
  FStarted = false;
}

void TGAction::StopCaptureMain() {
  Stop();
  FMainCaptured = 0;
}

void TGAction::StopAll() {
  // Taken before the loop, because Stop lowers FUsageCnt. The extra pass does the level-0 work
  // even if the count was 0 already.
  const qint32 count = FUsageCnt + 1;
  for (qint32 i = 0; i < count; ++i) Stop();
}

// More steps than announced leave the bar full. A level that does not own the bar still processes
// events, so Cancel gets through.
void TGAction::IncProgressPosition() {
  if (OwnsProgressBar() && !IsSuppressed()) {
    FPosition = qMin(FPosition + 1, FMax);
    PF1->setValue(FPosition);
  }
  ProcessMessages();
}

qint32 TGAction::Max() const { return OwnsProgressBar() ? FMax : 0; }

void TGAction::SetMax(qint32 Value) {
  if (OwnsProgressBar() && !IsSuppressed()) {
    // The bar keeps its position within 0 and its maximum.
    FMax = qMax(0, Value);
    FPosition = qMin(FPosition, FMax);
    // A maximum of 0 is shown as 0..1, since 0..0 turns a QProgressBar into a busy indicator. FMax
    // itself stays 0.
    PF1->setRange(0, qMax(1, FMax));
    PF1->setValue(FPosition);
  }
  ProcessMessages();
}

qint32 TGAction::Position() const { return OwnsProgressBar() ? FPosition : 0; }

void TGAction::SetPosition(qint32 Value) {
  if (OwnsProgressBar() && !IsSuppressed()) {
    FPosition = qBound(0, Value, FMax);
    PF1->setValue(FPosition);
  }
  ProcessMessages();
}

// Level 1 writes the first line, level 2 or a captured level the second; the text of a deeper
// level is dropped.
void TGAction::SetActionTxt(const QString& Value) {
  if (!IsSuppressed()) {
    if (FUsageCnt == 1)
      AL1->setText(Value);
    else if (FUsageCnt == 2 || FUsageCnt == FMainCaptured)
      AL2->setText(Value);
  }
  ProcessMessages();
}

void TGAction::SetActionRes(quint16 Value) { SetActionTxt(ResStr(Value)); }

void TGAction::SetActionTxtInc(const QString& Value) {
  IncProgressPosition();
  SetActionTxt(Value);
}

void TGAction::SetActionResInc(quint16 Value) {
  IncProgressPosition();
  SetActionRes(Value);
}

qint32 TGAction::WebBarMax() const { return IsSuppressed() ? 0 : PBar->maximum(); }

void TGAction::SetWebBarMax(qint32 Value) {
  if (IsSuppressed()) return;
  // No minimum of 1 here: a maximum of 0 gives 0..0 and with it the busy indicator.
  PBar->setRange(0, qMax(0, Value));
  ProcessMessages();
}

void TGAction::SetWebBarPosition(qint32 Value) {
  if (IsSuppressed()) return;
  PBar->setValue(qBound(PBar->minimum(), Value, PBar->maximum()));
  ProcessMessages();
}

void TGAction::SetWebBarLabelCaption(const QString& Value) {
  if (IsSuppressed()) return;
  WebLB1->setText(Value);
  ProcessMessages();
}

// Unlike the other web setters it processes no events, so the new text is painted when a later
// call does.
void TGAction::SetLBCCaption(const QString& Value) {
  if (IsSuppressed()) return;
  LBC->setText(Value);
}

void TGAction::SetWebStandAlone() {
  FWebStandAlone = true;
  WebPanel->show();
  StdPanel->hide();
  // The window keeps its size, so no resize event does this. FWebStandAlone must be set by now, as
  // Relayout reads it.
  Relayout();
}

void TGAction::ResetWebStandAlone() {
  FWebStandAlone = false;
  StdPanel->show();
  WebPanel->hide();
  Relayout();
}

void TGAction::closeEvent(QCloseEvent* event) {
  // Closing only asks for cancellation; the count, the timers and the disabled start form stay as
  // they are until the operation calls Stop.
  ActionCancelRequested = true;
  if (WebPanel->isVisible() && ActionWebAbort()) ActionWebAbort()();
  QWidget::closeEvent(event);
}
