#pragma once
// A main form for the tests: it records every application message posted to it, as
// (wParam, lParam) pairs in the order they arrived.
#include <QEvent>
#include <QList>
#include <QPair>
#include <QWidget>

#include "ui/Quarlo.WindowMessages.h"

class TAppMessageReceiver : public QWidget {
 public:
  QList<QPair<quint32, qint32>> Received;
  bool event(QEvent* e) override {
    if (e->type() != AppMessage()) return QWidget::event(e);
    auto* m = static_cast<TQuarloWindowMessage*>(e);
    Received.append({m->WParam(), m->LParam()});
    return true;
  }
};
