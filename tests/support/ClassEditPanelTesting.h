#pragma once
// A class edit panel as a window shows it: sized, shown, its property changes posted to a
// receiver, its tree built over the object.
#include <QObject>
#include <QSize>

#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloClassEditPanel.h"

inline void ShowClassEditPanel(TQuarloClassEditPanel& APanel, QObject* AReceiver, TG_Quarlo* AObject,
                               QSize ASize = QSize(720, 420)) {
  APanel.resize(ASize);
  APanel.show();
  APanel.InitLink(AReceiver, QuarloPropertyChangeMessage(), true);
  APanel.InitClassConnection(AObject);
}
