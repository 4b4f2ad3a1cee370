#pragma once
// Clicking a button as a user does: a left press and release at its centre, posted and
// delivered by the event loop, so the click handler runs inside Qt's event delivery as it
// does in the program (an exception leaving it would end the program there).
#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>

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

// A left click on a tree node, just right of its indentation, posted and delivered by the
// event loop (the node scrolled into view first).
inline void ClickNodeAsUser(QTreeWidget* ATree, QTreeWidgetItem* AItem) {
  QCoreApplication::processEvents();
  ATree->scrollToItem(AItem);
  QCoreApplication::processEvents();
  const QRect r = ATree->visualItemRect(AItem);
  const QPoint at(r.left() + 8, r.center().y());
  QWidget* viewport = ATree->viewport();
  const QPointF global = QPointF(viewport->mapToGlobal(at));
  QCoreApplication::postEvent(viewport, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(viewport, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  QCoreApplication::processEvents();
}
