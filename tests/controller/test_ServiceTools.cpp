// The controller's event log: the line form and the rotation by size.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/Clock.h"
#include "base/SysFormat.h"
#include "controller/ServiceTools.h"
#include "support/TestSupport.h"

namespace {
// Each test works in its own temporary folder with the clock fixed, so file names and stamps are
// predictable. Constructing a TLogFile does the rotation: a file above RotateSize is renamed after
// the current day, with a number added if that name is taken. Lines are appended later by separate
// calls.
class EventLog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + QLatin1Char('/');
    SetNowClock([] { return 45000.75; });  // 15.03.2023 18:00
  }
  // The clock is set outside the fixture and would otherwise stay fixed for later tests.
  void TearDown() override { SetNowClock(nullptr); }
  void Sized(const QString& name, qint64 size) {
    QFile f(folder + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(size));
  }
  QStringList Files() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

  QTemporaryDir dir;
  QString folder;
};

TEST_F(EventLog, RotatesOnlyAboveTheLimitAndTwiceOnOneDay) {
  // Exactly RotateSize bytes is still within the limit; one byte more rotates.
  Sized(QStringLiteral("events.log"), TLogFile::RotateSize);
  TLogFile atLimit(folder + QStringLiteral("events.log"));
  EXPECT_EQ(Files(), QStringList{"events.log"});

  Sized(QStringLiteral("events.log"), TLogFile::RotateSize + 1);
  TLogFile first(folder + QStringLiteral("events.log"));
  EXPECT_EQ(Files(), QStringList{"events_2023-03-15.log"});
  Sized(QStringLiteral("events.log"), TLogFile::RotateSize + 1);
  TLogFile second(folder + QStringLiteral("events.log"));
  EXPECT_EQ(Files(), (QStringList{"events_2023-03-15.log", "events_2023-03-15_2.log"}));

  // Constructing the log for a missing file neither fails nor creates it.
  TLogFile missing(folder + QStringLiteral("none.log"));
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("none.log")));
}

TEST_F(EventLog, AppendsStampedLinesAndRemoves) {
  TLogFile log(folder + QStringLiteral("events.log"));
  log.AddLogMessage(QStringLiteral("one"));
  log.AddLogMessage(QStringLiteral("zwei \u00fc"));
  QFile f(log.FileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString stamp = FormatDateTime(QStringLiteral("c"), 45000.75);
  EXPECT_EQ(QString::fromUtf8(f.readAll()), stamp + ": one\r\n" + stamp + ": zwei \u00fc\r\n");
  f.close();
  log.RemoveLogFile();
  EXPECT_FALSE(QFile::exists(log.FileName()));
}
}  // namespace
