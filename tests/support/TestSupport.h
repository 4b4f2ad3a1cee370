#pragma once
// Small helpers shared by the tests.
#include <QString>
#include <ostream>

#include "base/EXT_EXC.h"

// Lets GoogleTest print QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Folder of the committed test fixtures.
inline QString FixturePath(const QString& name) {
  return QStringLiteral(QUARLO_FIXTURES "/") + name;
}

// Runs f; the message number of the EQuarloError it raised, 0 when it raised none.
template <typename F>
quint16 ErrorOf(F&& f) {
  try {
    f();
  } catch (const EQuarloError& e) {
    return e.QXError();
  }
  return 0;
}
