#pragma once
// Small helpers shared by the tests.
#include <QByteArray>
#include <QString>
#include <ctime>
#include <ostream>

#include "base/EXT_EXC.h"
#include "support/TestPaths.h"

// Lets GoogleTest print QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Folder of the committed test fixtures.
inline QString FixturePath(const QString& name) {
  return QuarloFixturesFolder() + QStringLiteral("/") + name;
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

// Sets the time zone (TZ) for the length of a scope and puts the former one back, so a
// test of local times does not depend on the machine's zone.
class TZoneScope {
 public:
  explicit TZoneScope(const char* zone) : FOld(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~TZoneScope() {
    if (FOld.isNull())
      qunsetenv("TZ");
    else
      qputenv("TZ", FOld);
    tzset();
  }
  TZoneScope(const TZoneScope&) = delete;
  TZoneScope& operator=(const TZoneScope&) = delete;

 private:
  QByteArray FOld;
};
