// Damaged legacy files: every cut of every fixture and a few thousand seeded bit flips of
// each load or raise an EQuarloError, never anything else; afterwards the string mode is 3,
// a failed read has left the load versions as they were, and the file on disk is the same.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <optional>
#include <random>

#include "LegacyFixtures.h"
#include "base/EXT_EXC.h"

using namespace legacytest;

namespace {

QList<quint16> Versions() {
  QList<quint16> v;
  for (int i = 0; i < LegacyStmIdfCount(); ++i)
    v.append(quint16(LegacyStmIdfAt(i).STM_LVHi << 8 | LegacyStmIdfAt(i).STM_LVLo));
  return v;
}

QByteArray FileHash(const QString& AFile) {
  QFile f(AFile);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

enum class TOutcome { Loaded, QuarloError, OtherError };

// The root of the bytes as a file reader takes it: header check, string mode 0, the root
// object; AConsumed gets the position after the root.
TOutcome ReadRoot(const QByteArray& ABytes, const char* AIdent, qint64* AConsumed = nullptr) {
  try {
    std::optional<TLegacySceneLoadingScope> scenes;
    if (IsScenarioFile(AIdent)) scenes.emplace();
    TStreamStringModeScope mode(0);
    TQuarloStream s(ABytes);
    s.CheckStream(LegacyStmIdf(QString::fromLatin1(AIdent)));
    s.SetPosition(0);
    std::unique_ptr<TSObject> root = GetSObject(s);
    if (AConsumed) *AConsumed = s.Position();
    return TOutcome::Loaded;
  } catch (const EQuarloError&) {
    return TOutcome::QuarloError;
  } catch (...) {
    return TOutcome::OtherError;
  }
}

class LegacyHostileFiles : public LegacyFixtureTest {
 protected:
  QByteArray Bytes(const TFixture& AFixture) {
    QFile f(LegacyFixture(AFixture.File));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << AFixture.File;
    return f.readAll();
  }
};

TEST_F(LegacyHostileFiles, EveryFixtureIsReadToItsLastByte) {
  for (const TFixture& fixture : kFixtures) {
    const QByteArray bytes = Bytes(fixture);
    qint64 consumed = -1;
    EXPECT_EQ(ReadRoot(bytes, fixture.Ident, &consumed), TOutcome::Loaded) << fixture.File;
    EXPECT_EQ(consumed, bytes.size()) << fixture.File;
  }
}

TEST_F(LegacyHostileFiles, EveryCutRaisesAndLeavesModeAndVersions) {
  for (const TFixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.File);
    const QString file = LegacyFixture(fixture.File);
    const QByteArray hash = FileHash(file);
    const QByteArray bytes = Bytes(fixture);
    const QList<quint16> before = Versions();
    for (qsizetype n = 0; n < bytes.size(); ++n) {
      ASSERT_EQ(ReadRoot(bytes.left(n), fixture.Ident), TOutcome::QuarloError) << "cut at " << n;
      ASSERT_EQ(StreamStringMode(), 3) << "cut at " << n;
      ASSERT_EQ(Versions(), before) << "cut at " << n;
    }
    // The file itself, cut on disk by nothing: the load through the file leaves it as it was.
    EXPECT_NO_THROW(LoadLegacyFile(file, fixture.Ident));
    EXPECT_EQ(FileHash(file), hash);
  }
}

TEST_F(LegacyHostileFiles, SeededBitFlipsLoadOrRaise) {
  std::mt19937 random(20261228);
  for (const TFixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.File);
    const QString file = LegacyFixture(fixture.File);
    const QByteArray hash = FileHash(file);
    const QByteArray bytes = Bytes(fixture);
    std::uniform_int_distribution<qsizetype> at(0, bytes.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7), flips(1, 3);
    int loaded = 0;
    for (int round = 0; round < 2000; ++round) {
      QByteArray damaged = bytes;
      for (int f = flips(random); f > 0; --f) damaged[at(random)] ^= char(1 << bit(random));
      const QList<quint16> before = Versions();
      const TOutcome outcome = ReadRoot(damaged, fixture.Ident);
      ASSERT_NE(outcome, TOutcome::OtherError) << "round " << round;
      ASSERT_EQ(StreamStringMode(), 3) << "round " << round;
      if (outcome == TOutcome::Loaded)
        ++loaded;
      else
        ASSERT_EQ(Versions(), before) << "round " << round;
    }
    EXPECT_GT(loaded, 0) << "some flips only change values";
    EXPECT_EQ(FileHash(file), hash);
  }
}

}  // namespace
