#pragma once
// The legacy object files of tests/fixtures/legacy (written by make_fixtures.py there) and
// their reading as the file readers do it: the header checked against the file kind's
// identification, string mode 0 for the read and 3 afterwards.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <optional>

#include "legacy/Quarlo.LegacyGraphics.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestSupport.h"

namespace legacytest {

struct TFixture {
  const char* File;
  const char* Ident;  // the file kind's identification
};

// Every fixture with its file kind.
inline constexpr TFixture kFixtures[] = {
    {"cadgrf_lo1.qgf", "Quarlo20-CADGRF"},         {"cadgrf_lo3.qgf", "Quarlo20-CADGRF"},
    {"cadgrf_lo9.qgf", "Quarlo20-CADGRF"},         {"cadgrf_lo10.qgf", "Quarlo20-CADGRF"},
    {"cadgrf_lo14.qgf", "Quarlo20-CADGRF"},        {"cadgrf_lo15.qgf", "Quarlo20-CADGRF"},
    {"laylst_lo12.qll", "Quarlo20-LAYLST"},        {"laylst_lo13.qll", "Quarlo20-LAYLST"},
    {"sscene_lo4.qss", "Quarlo20-SSCENE"},         {"sscene_lo5.qss", "Quarlo20-SSCENE"},
    {"pscene_lo18.qps", "Quarlo20-PSCENE"},        {"symlib_hi2.sym", "Quarlo20-SYMLIB"},
    {"sgnlib_lo0.sgn", "Quarlo20-SGNLIB"},         {"sgnlib_lo2.sgn", "Quarlo20-SGNLIB"},
    {"usrpal_hi3.pal", "Quarlo-USRPAL"},           {"sonifltr_hi1.sys", "Quarlo-SONFLT"},
    {"adcstruc_hi2.adc", "Quarlo-ADCSTRUC"},       {"methoden_hi1.sys", "Quarlo20-Methoden"},
    {"qlqobject_hi1.qlq", "Quarlo-QLQOBJECT"},     {"qlqobject_hi3.qlq", "Quarlo-QLQOBJECT"},
    {"qlqobject_hi4.qlq", "Quarlo-QLQOBJECT"},     {"qlqobject_hi9.qlq", "Quarlo-QLQOBJECT"},
    {"locmesquery_hi1.qry", "Quarlo30-LOCMESQUERY"}, {"locmesquery_hi5_group.qry", "Quarlo30-LOCMESQUERY"},
};

inline QString LegacyFixture(const char* AFile) { return FixturePath(QStringLiteral("legacy/") + QLatin1String(AFile)); }

// Scenario files are read on their own as their readers do: with the scene loading flag.
inline bool IsScenarioFile(const char* AIdent) {
  return QByteArray(AIdent) == "Quarlo20-SSCENE" || QByteArray(AIdent) == "Quarlo20-PSCENE";
}

// The root object of a fixture, read with its header check.
inline std::unique_ptr<TSObject> LoadLegacyFile(const QString& AFile, const char* AIdent) {
  std::optional<TLegacySceneLoadingScope> scenes;
  if (IsScenarioFile(AIdent)) scenes.emplace();
  TStreamStringModeScope mode(0);
  return LoadStreamObjectFromFile(LegacyStmIdf(QString::fromLatin1(AIdent)), AFile, QX_LegacyFileBadBlock);
}

// The root of a fixture as its class; a failure when it is of another class.
template <class T>
std::unique_ptr<T> LoadFixture(const char* AFile, const char* AIdent) {
  std::unique_ptr<TSObject> root = LoadLegacyFile(LegacyFixture(AFile), AIdent);
  T* typed = dynamic_cast<T*>(root.get());
  EXPECT_NE(typed, nullptr) << AFile;
  if (!typed) return nullptr;
  root.release();
  return std::unique_ptr<T>(typed);
}

// Registers every legacy class; the registry is emptied before each test.
class LegacyFixtureTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLegacyStreamGroups(); }
  void TearDown() override { SetStreamStringMode(3); }
};

}  // namespace legacytest
