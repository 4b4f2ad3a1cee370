#pragma once
// Small makers of placed controls shared by the time-line frames (inside this library only):
// a named control at a place, a captioned radio button, check box and group box of the frame
// width, a word-wrapped label, and the test whether an edit was entered by the user.
#include <QFocusEvent>
#include <QMetaObject>

#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloGuardedCalls.h"

namespace timeline_frame_controls {

inline constexpr int kFrameWidth = 400, kMargin = 8;

template <class T>
T* At(QWidget* Parent, const QString& Name, int X, int Y, int Width, int Height = 20) {
  return FrameControl<T>(Parent, Name, X, Y, Width, Height);
}
inline TQuarloRadioButton* Radio(QWidget* Parent, const QString& Name, const QString& Text, int X, int Y, int Width) {
  auto* b = At<TQuarloRadioButton>(Parent, Name, X, Y, Width);
  b->setText(Text);
  return b;
}
inline TQuarloCheckBox* Check(QWidget* Parent, const QString& Name, const QString& Text, int X, int Y, int Width) {
  auto* b = At<TQuarloCheckBox>(Parent, Name, X, Y, Width);
  b->setText(Text);
  return b;
}
inline TQuarloGroupBox* Group(QWidget* Parent, const QString& Name, const QString& Title, int Y, int Height) {
  auto* g = At<TQuarloGroupBox>(Parent, Name, 4, Y, kFrameWidth - 8, Height);
  g->setTitle(Title);
  return g;
}
inline TQuarloLabel* Wrapped(QWidget* Parent, const QString& Name, const QString& Text, int X, int Y, int Width,
                             int Height) {
  TQuarloLabel* l = FrameLabel(Parent, Name, Text, X, Y);
  l->setWordWrap(true);
  l->setGeometry(X, Y, Width, Height);
  return l;
}

// The user entered the control (mouse or Tab): a dialog opened on entering is not reopened
// when the focus merely comes back after it closes.
inline bool UserFocusIn(const QEvent* Event) {
  if (Event->type() != QEvent::FocusIn) return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(Event)->reason();
  return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}
// Runs Action after the current event (a dialog is not opened inside a focus event).
template <class F>
void AfterEvent(QObject* Context, F Action) {
  QuarloInvokeMethod(Context, std::move(Action), Qt::QueuedConnection);
}

}  // namespace timeline_frame_controls
