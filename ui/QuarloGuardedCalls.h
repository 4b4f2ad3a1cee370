#pragma once
// Calls the event loop runs later (a timer's single shot, a queued call of a functor) go
// through the one guard of the window handlers (ui/QuarloConnect.h): what they raise is shown
// in the error box and the program goes on, as for a handler connected by QuarloConnect.
//
//   QuarloSingleShot(0, this, [this] { Refresh(); });
//   QuarloInvokeMethod(this, [this] { EditFormula(); }, Qt::QueuedConnection);
//
// The check tests/handlers/check_guarded_handlers.py fails for a QTimer::singleShot or
// QMetaObject::invokeMethod of the widget libraries that does not go through these.

#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <type_traits>
#include <utility>

#include "ui/QuarloConnect.h"

namespace QuarloConnectDetail {

template <typename F>
auto GuardedAction(F&& AAction) {
  return [action = std::forward<F>(AAction)]() mutable { QuarloGuarded(action); };
}

}  // namespace QuarloConnectDetail

// QTimer::singleShot(AMsec, AContext, AAction) with the action guarded.
template <typename F>
void QuarloSingleShot(int AMsec, const QObject* AContext, F&& AAction) {
  QTimer::singleShot(AMsec, AContext, QuarloConnectDetail::GuardedAction(std::forward<F>(AAction)));
}

// QMetaObject::invokeMethod(AContext, AAction, AType) with the action guarded.
template <typename F>
bool QuarloInvokeMethod(QObject* AContext, F&& AAction, Qt::ConnectionType AType = Qt::AutoConnection) {
  return QMetaObject::invokeMethod(AContext, QuarloConnectDetail::GuardedAction(std::forward<F>(AAction)), AType);
}
