#include "ui/Quarlo.WindowMessages.h"

#include <QCoreApplication>
#include <QHash>

QEvent::Type RegisterQuarloWindowMessage(const QString& Name) {
  static QHash<QString, int> registered;
  const auto it = registered.constFind(Name);
  if (it != registered.constEnd()) return QEvent::Type(*it);
  const int type = QEvent::registerEventType();
  registered.insert(Name, type);
  return QEvent::Type(type);
}

void PostQuarloMessage(QObject* Receiver, QEvent::Type Msg, quint32 WParam, qint32 LParam) {
  if (!Receiver) return;
  QCoreApplication::postEvent(Receiver, new TQuarloWindowMessage(Msg, WParam, LParam));
}

QEvent::Type QuarloPropertyChangeMessage() {
  static const QEvent::Type type = RegisterQuarloWindowMessage(QStringLiteral("Quarlo-GClassPropertyChange"));
  return type;
}

QEvent::Type AppMessage() {
  static const QEvent::Type type = RegisterQuarloWindowMessage(QStringLiteral("Quarlo-AppMessage"));
  return type;
}
