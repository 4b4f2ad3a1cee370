#pragma once
// Clicking a button as a user does: a left press and release at its centre, posted and
// delivered by the event loop, so the click handler runs inside Qt's event delivery as it
// does in the program (an exception leaving it would end the program there).
#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

inline void ClickAsUser(QAbstractButton* AButton) {
  QPointer<QAbstractButton> button = AButton;
  const QPointF at = QPointF(AButton->rect().center());
  const QPointF global = QPointF(AButton->mapToGlobal(at.toPoint()));
  QCoreApplication::postEvent(AButton, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(AButton, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
  QCoreApplication::processEvents();
  if (button) QCoreApplication::sendPostedEvents(button);
}
