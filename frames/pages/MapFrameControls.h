#pragma once
// Small helpers of the map frames (inside this library only): whether the user entered a
// control, and the screen point of a control's top-left corner.
#include <QEvent>
#include <QFocusEvent>
#include <QPoint>
#include <QWidget>

namespace map_frame_controls {

// The user entered the control (mouse or Tab), not the focus coming back after a dialog.
inline bool UserFocusIn(const QEvent* Event) {
  if (Event->type() != QEvent::FocusIn) return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(Event)->reason();
  return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

// The screen point of Control's top-left corner, taken through Frame's client area.
inline QPoint ScreenPosOf(const QWidget* Frame, const QWidget* Control) {
  return Frame->mapToGlobal(Control->mapTo(Frame, QPoint(0, 0)));
}

}  // namespace map_frame_controls
