#include "methods/MethodsHostCommands.h"

#include <QCoreApplication>

#include "ui/Q3BForm.h"
#include "ui/Quarlo.WindowMessages.h"

THostCommandObserver& HostCommandObserver() {
  static THostCommandObserver observer;
  return observer;
}

void PostHostCommand(quint32 ACode, qint32 AParam) {
  if (HostCommandObserver()) HostCommandObserver()(ACode, AParam, false);
  PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), ACode, AParam);
}

void SendHostCommand(quint32 ACode, qint32 AParam) {
  if (HostCommandObserver()) HostCommandObserver()(ACode, AParam, true);
  if (QObject* receiver = QuarloMainFormReceiver()) {
    TQuarloWindowMessage message(AppMessage(), ACode, AParam);
    QCoreApplication::sendEvent(receiver, &message);
  }
}
