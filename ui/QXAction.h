#pragma once
// The one shared progress window.
//
// Every long operation reports through GAction: Start, one step call per item (polling
// ActionCancelRequested), Stop in a finally block. Operations nest: a Start inside a
// running operation opens a second level that shares the window; the first level owns the
// bar unless a level captured it with StartCaptureMain. The window shows 500 ms after the
// first Start (at once with qxaOpt_ForceShow) and after 5 s adds a remaining-time line.
//
// No thread and no blocking: every display call processes the pending events, and the two
// timers are checked there against the injectable clock (base/Clock), so a run that never
// processes events never shows the window, and tests drive the timers by setting the clock.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "base/Quarlo.Progress.h"

class QLabel;
class QProgressBar;
class QToolButton;
class QFrame;

// The progress window: sets GAction (base/Quarlo.Progress) when it is the first one made.
class TGAction : public QWidget, public IQuarloProgress {
  Q_OBJECT
 public:
  explicit TGAction(QWidget* parent = nullptr);
  ~TGAction() override;

  // --- run control ---
  void Start(const QString& FormCaption, qint32 MaxValue, TQXActionOptions Options = 0) override;
  void Start(quint16 FormCaption, qint32 MaxValue, TQXActionOptions Options = 0) override;
  void StartCaptureMain(const QString& FormCaption, qint32 MaxValue, TQXActionOptions Options = 0);
  void StartCaptureMain(quint16 FormCaption, qint32 MaxValue, TQXActionOptions Options = 0);
  void Stop() override;
  void StopCaptureMain();
  // Stop UsageCnt + 1 times (at least once).
  void StopAll();
  void IncProgressPosition() override;
  void CheckShowHandCancel(bool WithCancel) override;
  QString RemainingTimeText(qint32 Seconds) const;
  void LocalizeCaptions();

  // --- properties ---
  qint32 Max() const;
  void SetMax(qint32 Value) override;
  qint32 Position() const;
  void SetPosition(qint32 Value) override;
  void SetActionTxt(const QString& Value) override;
  void SetActionRes(quint16 Value) override;
  void SetActionTxtInc(const QString& Value) override;
  void SetActionResInc(quint16 Value);
  qint32 WebBarMax() const;
  void SetWebBarMax(qint32 Value) override;
  void SetWebBarPosition(qint32 Value) override;
  void SetWebBarLabelCaption(const QString& Value) override;
  void SetLBCCaption(const QString& Value) override;

  // --- web face ---
  void SetWebStandAlone() override;
  void ResetWebStandAlone() override;

  // --- state ---
  qint32 UsageCnt() const { return FUsageCnt; }
  qint32 MainCaptured() const { return FMainCaptured; }
  bool Started() const { return FStarted; }
  bool IsSuppressed() const { return ActionTokenClaimed; }
  bool WindowVisible() const override { return isVisible(); }
  TQXActionOptions StartOptions() const { return FStartOptions; }
  qint32 InitialHeight() const { return FInitialHeight; }
  QWidget* StartForm() const { return FStartForm; }
  // The remaining seconds as the 5-second timer estimates them now (0: no estimate).
  qint32 EstimateRemainingSeconds() const;

  // The pixels per inch the sizes are scaled to (the screen's unless set).
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value);

  // Processes pending events, then fires what the timers owe by the clock.
  void ProcessMessages();

  // The controls, for the operations that drive the faces.
  QFrame* StdPanel;
  QWidget* Bullet1;
  QLabel* AL1;
  QWidget* Bullet2;
  QLabel* AL2;
  QProgressBar* PF1;
  QToolButton* BTCancel;
  QLabel* LBStop;
  QFrame* WebPanel;
  QLabel* WebLB1;
  QProgressBar* PBar;
  QLabel* LBC;
  QToolButton* BtWebCancel;
  QFrame* PNProcessTime;
  QLabel* ImageTime;
  QLabel* LBProcessTime;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct TTimer {
    qint64 IntervalMs;
    qint64 DueMs;
  };
  void StartRun(const QString& FormCaption, qint32 MaxValue, TQXActionOptions Options);
  bool OwnsProgressBar() const { return FUsageCnt == 1 || FUsageCnt == FMainCaptured; }
  void UpdateSecondLine();
  void PlaceWindow();
  void ShowWindow();
  void ShowTimerTimer();
  void ProcessTimerTimer();
  void CheckTimers();
  void Relayout();
  int Scaled(int Pixels) const;
  QString FirstTickText() const;

  qint32 FInitialHeight = 0;
  qint32 FUsageCnt = 0;
  QPointer<QWidget> FStartForm;
  std::optional<TTimer> FProcessTimer;
  bool FProcessTimerTicked = false;
  qint64 FProcessTimerStartMs = 0;
  std::optional<TTimer> FShowTimer;
  qint32 FMainCaptured = 0;
  TQXActionOptions FStartOptions = 0;
  bool FStarted = false;
  bool FWaitCursorBegun = false;
  bool FInTimers = false;
  bool FWebStandAlone = false;
  int FPixelsPerInch = 96;
  qint32 FMax = 0, FPosition = 0;
};
