#pragma once
// Small helpers of the map frames (inside this library only): the screen point of a
// control's top-left corner.
#include <QPoint>
#include <QWidget>

namespace map_frame_controls {

// The screen point of Control's top-left corner, taken through Frame's client area.
inline QPoint ScreenPosOf(const QWidget* Frame, const QWidget* Control) {
  return Frame->mapToGlobal(Control->mapTo(Frame, QPoint(0, 0)));
}

}  // namespace map_frame_controls
