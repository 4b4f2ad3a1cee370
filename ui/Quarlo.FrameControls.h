#pragma once
// The controls a property frame places by hand: a label sized to its text and a control of a
// given class and geometry, each with its object name.
#include <QString>
#include <QWidget>

#include "ui/Quarlo.Controls.h"

inline TQuarloLabel* FrameLabel(QWidget* AParent, const QString& AName, const QString& AText, int X, int Y) {
  auto* l = new TQuarloLabel(AParent);
  l->setObjectName(AName);
  l->setText(AText);
  l->move(X, Y);
  l->adjustSize();
  return l;
}

template <class T>
T* FrameControl(QWidget* AParent, const QString& AName, int X, int Y, int W, int H) {
  auto* c = new T(AParent);
  c->setObjectName(AName);
  c->setGeometry(X, Y, W, H);
  return c;
}
