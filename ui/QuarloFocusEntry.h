#pragma once
// An edit whose value is made in a dialog opens that dialog when it is entered: only for focus
// the user gives (a click, Tab or Backtab) and only after the focus event. Focus that comes
// back from the closed dialog or from a window that is activated again (ActiveWindow, Popup)
// and focus the program moves (Other, Shortcut, MenuBar) open nothing, else the closed dialog
// would open itself again.
//
//   if (UserFocusIn(Event) && Watched == EDMacro) AfterEvent(this, [this] { EDMacroEnter(); });
//   new TEnterOpensEditor(EDName, [this] { EDNameEnter(); });   // the same as a filter of EDName

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

#include "ui/QuarloGuardedCalls.h"

// The user moved the focus into the control: a mouse click, Tab or Backtab.
inline bool UserFocusReason(Qt::FocusReason AReason) {
  return AReason == Qt::MouseFocusReason || AReason == Qt::TabFocusReason || AReason == Qt::BacktabFocusReason;
}

// Event is a focus-in the user gave (see UserFocusReason).
inline bool UserFocusIn(const QEvent* Event) {
  return Event->type() == QEvent::FocusIn && UserFocusReason(static_cast<const QFocusEvent*>(Event)->reason());
}

// Runs Action after the current event, guarded, while Context lives: a dialog is never opened
// inside a focus event.
template <class F>
void AfterEvent(QObject* Context, F Action) {
  QuarloInvokeMethod(Context, std::move(Action), Qt::QueuedConnection);
}

// Watches AEdit (and goes with it): the user's focus-in runs AOnEnter after the focus event.
class TEnterOpensEditor : public QObject {
 public:
  TEnterOpensEditor(QWidget* AEdit, std::function<void()> AOnEnter) : QObject(AEdit), FOnEnter(std::move(AOnEnter)) {
    AEdit->installEventFilter(this);
  }
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (UserFocusIn(Event)) AfterEvent(this, [this] { FOnEnter(); });
    return QObject::eventFilter(Watched, Event);
  }

 private:
  std::function<void()> FOnEnter;
};
