#pragma once
// What the query frames share: a control tagged with the number of the property it shows
// (the frame base highlights properties by it) and the red font of a compared difference.
#include <QString>
#include <QVariant>

#include "ui/Quarlo.FrameControls.h"

template <class T>
T* Tagged(T* Control, int Tag) {
  Control->setProperty("Tag", Tag);
  return Control;
}

// The style of a control whose value differs from the compared object's (colour 255).
inline QString QueryFrameDifferenceStyle() { return QStringLiteral("color: #ff0000;"); }

// A word-wrapped label (beside a check box without caption), its text at the top left.
inline TQuarloLabel* WrappedLabel(QWidget* AParent, const QString& AName, const QString& AText, int X, int Y, int W,
                                  int H) {
  auto* l = FrameControl<TQuarloLabel>(AParent, AName, X, Y, W, H);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setText(AText);
  return l;
}
