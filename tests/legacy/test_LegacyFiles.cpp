// The load of one legacy object from a file: each way it fails names its steps in order,
// newest first; a failed read leaves the load versions as they were before it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LegacyFixtures.h"
#include "base/EXT_EXC.h"
#include "legacy/Quarlo.LegacyGraphics.h"

using namespace legacytest;

namespace {

QString Messages(int ident) {
  switch (ident) {
    case 1626: return QStringLiteral("M1626");
    case 1627: return QStringLiteral("M1627 %d.%d");
    case 1629: return QStringLiteral("M1629 %s");
    case 1630: return QStringLiteral("M1630");
    case 1631: return QStringLiteral("M1631");
    case 1633: return QStringLiteral("M1633 %s");
    case 1686: return QStringLiteral("M1686 %s");
    case 3208: return QStringLiteral("M3208 %s");
    case 4711: return QStringLiteral("M4711");
    default: return {};
  }
}

// The message numbers of a failure's lines, newest (outermost) first.
QStringList FailureLines(const std::function<void()>& ARead) {
  try {
    ARead();
  } catch (const std::exception& e) {
    QStringList lines;
    ErrorLinesToStringsNewestFirst(e, lines);
    QStringList numbers;
    for (const QString& line : lines)
      for (const QString& word : line.split(u' '))
        if (word.startsWith(u'M')) numbers << word.mid(1);
    return numbers;
  }
  return {QStringLiteral("no failure")};
}

class LegacyFiles : public LegacyFixtureTest {
 protected:
  void SetUp() override {
    LegacyFixtureTest::SetUp();
    SetResStrLookup(Messages);
  }
  QString Put(const QByteArray& ABytes) {
    const QString file = FDir.filePath(QStringLiteral("file.qgf"));
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
    return file;
  }
  QByteArray Fixture(const char* AFile) {
    QFile f(LegacyFixture(AFile));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << AFile;
    return f.readAll();
  }
  QTemporaryDir FDir;
};

TEST_F(LegacyFiles, EachFailureNamesItsSteps) {
  const TSTMIdf& cadgrf = LegacyStmIdf(u"Quarlo20-CADGRF");
  const auto load = [&](const QString& AFile, quint16 AMessage) {
    return FailureLines([&] {
      TStreamStringModeScope mode(0);
      LoadStreamObjectFromFile(cadgrf, AFile, AMessage);
    });
  };
  const QString missing = FDir.filePath(QStringLiteral("none.qgf"));
  EXPECT_EQ(load(missing, 4711), (QStringList{"1686", "1626"}));
  QByteArray foreign = Fixture("cadgrf_lo9.qgf");
  foreign[6] = 'X';  // "Quarlo20-XADGRF"
  EXPECT_EQ(load(Put(foreign), 4711), (QStringList{"1686", "1629", "1633"}));
  QByteArray newer = Fixture("cadgrf_lo9.qgf");
  newer[4 + 15 + 1] = 19;  // low version 19 above the supported 0.18
  EXPECT_EQ(load(Put(newer), 4711), (QStringList{"1686", "1629", "1627"}));
  QByteArray cut = Fixture("cadgrf_lo9.qgf");
  cut.chop(3);
  // Below the caller's message each object that was being read adds its 1631.
  const QStringList damaged = load(Put(cut), 4711);
  ASSERT_GE(damaged.size(), 3);
  EXPECT_EQ(damaged.mid(0, 3), (QStringList{"1686", "4711", "1631"}));
  EXPECT_EQ(damaged.mid(2), QStringList(damaged.size() - 2, QStringLiteral("1631")));
  EXPECT_EQ(StreamStringMode(), 3);
}

TEST_F(LegacyFiles, AFailedReadLeavesTheVersionsOfTheReadBefore) {
  // A good document of low version 10 sets the version; a damaged one of low version 9
  // sets it to 9 on its way, then fails: the version of the good one must stand.
  ASSERT_NE(LoadFixture<TQL_Coll>("cadgrf_lo10.qgf", "Quarlo20-CADGRF"), nullptr);
  TSTMIdf& cadgrf = LegacyStmIdf(u"Quarlo20-CADGRF");
  TSTMIdf& selection = LegacyStmIdf(u"Quarlo30-Selection");
  selection.STM_LVLo = 7;
  EXPECT_EQ(cadgrf.STM_LVLo, 10);
  QByteArray cut = Fixture("cadgrf_lo14.qgf");
  cut.chop(1);
  EXPECT_NE(ErrorOf([&] { LoadLegacyFile(Put(cut), "Quarlo20-CADGRF"); }), 0);
  EXPECT_EQ(cadgrf.STM_LVHi, 0);
  EXPECT_EQ(cadgrf.STM_LVLo, 10);
  EXPECT_EQ(selection.STM_LVLo, 7) << "a selection read inside the failed document";
  EXPECT_EQ(StreamStringMode(), 3);
}

}  // namespace
