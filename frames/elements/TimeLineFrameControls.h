#pragma once
// Small makers of placed controls shared by the time-line frames (inside this library only):
// a named control at a place, a captioned radio button, check box and group box of the frame
// width and a word-wrapped label.
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.FrameControls.h"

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

}  // namespace timeline_frame_controls
