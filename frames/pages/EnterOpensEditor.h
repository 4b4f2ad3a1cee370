// An edit whose content is made in an editor window: entering the edit opens that window.
#pragma once

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>
#include <functional>

#include "ui/QuarloGuardedCalls.h"

namespace page_frame_controls {

// Runs AOnEnter after the user moved the focus into the edit (a click or Tab), not when the
// focus comes back from a closed window; the window opens after the focus event, not inside it.
class TEnterOpensEditor : public QObject {
 public:
  TEnterOpensEditor(QWidget* AEdit, std::function<void()> AOnEnter) : QObject(AEdit), FOnEnter(std::move(AOnEnter)) {
    AEdit->installEventFilter(this);
  }
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(Event)->reason();
      if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        QuarloInvokeMethod(this, [this] { FOnEnter(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  std::function<void()> FOnEnter;
};

}  // namespace page_frame_controls
