/*
 * Lets the owner of a list decide on and carry out drops through two callbacks.
 */
#include "ui/QuarloListDrag.h"

#include <QDropEvent>

bool HandleListDragEvent(QEvent* AEvent, const std::function<bool(QDropEvent*)>& AAccepts,
                         const std::function<void(QDropEvent*)>& ADrop) {
  switch (AEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDropEvent*>(AEvent);
      if (AAccepts(e))
        e->acceptProposedAction();
      else
        e->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(AEvent);
      // Set before ADrop runs: if a move action stood, the view that started the drag would remove
      // its rows.
      e->setDropAction(Qt::IgnoreAction);
      e->accept();
      ADrop(e);
      return true;
    }
    default:
      return false;
  }
}
