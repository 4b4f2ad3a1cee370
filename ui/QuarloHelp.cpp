/*
 * Keeps one help handler for the whole program and passes requests to it through the application's
 * event queue.
 */
#include "ui/QuarloHelp.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "base/ProcessState.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
std::function<void(int)>& Handler() {
  static std::function<void(int)> handler;
  return handler;
}
const bool kReset = RegisterProcessStateReset("help topic handler", [] { Handler() = nullptr; });
}  // namespace

void SetHelpTopicHandler(std::function<void(int HelpID)> H) { Handler() = std::move(H); }

void RequestHelpTopic(int HelpID) {
  if (!QCoreApplication::instance()) return;
  QuarloInvokeMethod(
      QCoreApplication::instance(),
      [HelpID] {
        // Looked up when the queued call runs, so a handler replaced after the request is not
        // called.
        if (Handler()) Handler()(HelpID);
      },
      Qt::QueuedConnection);
}
