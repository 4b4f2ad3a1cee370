#pragma once
// Small helpers shared by the tests.
#include <QString>
#include <ostream>

// Lets GoogleTest print QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Folder of the committed test fixtures.
inline QString FixturePath(const QString& name) {
  return QStringLiteral(QUARLO_FIXTURES "/") + name;
}
