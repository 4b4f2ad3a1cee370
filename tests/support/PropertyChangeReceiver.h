// A receiver of the property-change messages a frame posts, for frame tests: it keeps the
// codes in the order they came. RunPosted delivers what was posted so far.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>

#include "ui/Quarlo.WindowMessages.h"

namespace quarlo_test {

class TChangeReceiver : public QObject {
 public:
  QList<qint64> Codes;
  bool event(QEvent* e) override {
    if (e->type() != QuarloPropertyChangeMessage()) return QObject::event(e);
    Codes << static_cast<TQuarloWindowMessage*>(e)->LParam();
    return true;
  }
};

inline void RunPosted() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

}  // namespace quarlo_test
