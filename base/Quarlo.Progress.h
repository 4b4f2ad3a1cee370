#pragma once
// The progress sink: what model code drives of the one shared progress window.
//
// Every long operation reports through GAction when one is set: Start, one step call per item
// (polling ActionCancelRequested), Stop in a finally block. The window itself (TGAction in
// ui/QXAction) implements IQuarloProgress and sets GAction when it is made, so model code
// shows progress without reaching a widget; without a window GAction is null and the calls
// are left out.

#include <QString>
#include <QtGlobal>
#include <functional>

enum TQXActionOption : quint8 {
  qxaOpt_AllowCancel = 1,  // Cancel buttons; 410 instead of 350 pixels wide
  qxaOpt_StayOnTop = 2,
  qxaOpt_ForceShow = 4,  // shown by the first-level Start, not 500 ms later
};
using TQXActionOptions = quint8;

// The cancel flag: set by Cancel, by closing the window and by aborting a transfer; cleared
// only by a first-level Start.
extern bool ActionCancelRequested;
// Set by every Start, cleared when Stop reaches level 0.
extern bool ActionRunning;
// The window is claimed by ActionWindowToken: progress calls change nothing on the screen.
extern bool ActionTokenClaimed;
extern QString ActionToken;

// Claims (AClaim) or releases the window. A claim with none in force stores a new GUID text
// in AToken and ActionToken. Anything else releases the claim when AToken equals ActionToken.
void ActionWindowToken(bool AClaim, QString& AToken);

// Installs what aborts the running transfer (the HTTP client); empty removes it.
void SetActionWebAbort(std::function<void()> Abort);
// What aborts the running transfer: empty when none is installed.
const std::function<void()>& ActionWebAbort();

// The calls model code makes on the progress window.
class IQuarloProgress {
 public:
  virtual ~IQuarloProgress() = default;
  virtual void Start(const QString& FormCaption, qint32 MaxValue, TQXActionOptions Options = 0) = 0;
  virtual void Start(quint16 FormCaption, qint32 MaxValue, TQXActionOptions Options = 0) = 0;
  virtual void Stop() = 0;
  virtual void SetActionTxtInc(const QString& Value) = 0;
  // One step of the bar, the text unchanged; lets the user interface process its events.
  virtual void IncProgressPosition() = 0;
  virtual void SetActionRes(quint16 Value) = 0;
  // The range of the bar, its position and the action text, none of them a step (a sink
  // that shows no bar ignores them).
  virtual void SetMax(qint32 Value) { Q_UNUSED(Value); }
  virtual void SetPosition(qint32 Value) { Q_UNUSED(Value); }
  virtual void SetActionTxt(const QString& Value) { Q_UNUSED(Value); }
  virtual void CheckShowHandCancel(bool WithCancel) = 0;
  // The transfer face: the byte bar, its label and the line below it.
  virtual void SetWebBarMax(qint32 Value) = 0;
  virtual void SetWebBarPosition(qint32 Value) = 0;
  virtual void SetWebBarLabelCaption(const QString& Value) = 0;
  virtual void SetLBCCaption(const QString& Value) = 0;
  virtual void SetWebStandAlone() = 0;
  virtual void ResetWebStandAlone() = 0;
  // The window is on the screen.
  virtual bool WindowVisible() const = 0;
};

// The one instance: the first progress window made while there is none (not owned).
extern IQuarloProgress* GAction;

// The progress window for the length of a scope: started when made (when a window is set),
// stopped when left, by an exception too; the steps name what is being done.
class TProgressScope {
 public:
  TProgressScope(quint16 ACaption, qint32 AMaximum, TQXActionOptions AOptions = 0) {
    if (GAction) GAction->Start(ACaption, AMaximum, AOptions);
  }
  TProgressScope(const QString& ACaption, qint32 AMaximum, TQXActionOptions AOptions = 0) {
    if (GAction) GAction->Start(ACaption, AMaximum, AOptions);
  }
  ~TProgressScope() {
    if (GAction) GAction->Stop();
  }
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;
  static void Step(const QString& AText) {
    if (GAction) GAction->SetActionTxtInc(AText);
  }
  static void Step(quint16 AText) {
    if (GAction) GAction->SetActionRes(AText);
  }
};
