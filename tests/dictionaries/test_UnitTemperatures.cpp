// Temperature conversions between offset scales and plain multiples of the kelvin: every
// pair of a temperature group against GNU units (Debian package "units", installed for the
// tests by scripts/setup; skipped when the program is not there), and the fixed points
// without it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <cmath>

#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "support/TestSupport.h"
#include "UnitTestSystem.h"

namespace {

// Our symbol, its expression, and how GNU units names a value in it.
struct TTemperatureUnit {
  const char* Symbol;
  const char* Expression;
  const char* GnuFunction;
};
constexpr TTemperatureUnit kTemperatures[] = {
    {"K", "", "tempK"},
    {"°C", "MakeAffine(273.15,1)*K", "tempC"},
    {"°F", "MakeAffine(459.67,5/9)*K", "tempF"},
    {"°R", "5/9*K", "tempR"},
    {"°Ré", "MakeAffine(218.52,1.25)*K", "tempreaumur"},
};

TQuarloPtr<TGClass_GUnitSystem> MakeTemperatureSystem() {
  auto system = TGClass_GUnitSystem::CreateRoot();
  TGClass_GUnitSystem_UnitsGroup* group = AddTestGroup(*system, QStringLiteral("Temperatur"), {});
  for (const TTemperatureUnit& t : kTemperatures) {
    TGClass_GUnitSystem_Unit* unit = group->Units()->AddUnit();
    unit->SymbolLocalizeStrings()->SetString(gstr_german, QString::fromUtf8(t.Symbol));
    unit->SetExpression(QString::fromUtf8(t.Expression));
  }
  EXPECT_TRUE(system->BuildUnitDictionary());
  return system;
}

double GnuUnits(const QString& program, const QString& from, const QString& to) {
  QProcess process;
  process.start(program, {QStringLiteral("-d"), QStringLiteral("15"), QStringLiteral("-t"), from, to});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return std::nan("");
  bool ok = false;
  const double value = QString::fromLatin1(process.readAllStandardOutput()).trimmed().toDouble(&ok);
  return ok ? value : std::nan("");
}

class UnitTemperatures : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    System = MakeTemperatureSystem();
  }
  double Convert(const char* from, const char* to, double value) {
    double result = std::nan("");
    EXPECT_TRUE(System->Convert(QString::fromUtf8(from), QString::fromUtf8(to), value, result))
        << from << " -> " << to;
    return result;
  }
  TQuarloPtr<TGClass_GUnitSystem> System;
};

}  // namespace

// A number of the source unit scales the value before the offset of the destination applies.
TEST_F(UnitTemperatures, FixedPointsOfAMultipleOfTheKelvin) {
  const struct {
    const char* from;
    const char* to;
    double value, expected;
  } cases[] = {
      {"°R", "°C", 491.67, 0},     {"°R", "°C", 0, -273.15},    {"°R", "°F", 491.67, 32},
      {"°R", "°F", 0, -459.67},    {"°R", "K", 491.67, 273.15}, {"°C", "°R", 0, 491.67},
      {"°F", "°R", 32, 491.67},    {"K", "°R", 1, 1.8},         {"°R", "°Ré", 671.67, 80},
      {"°Ré", "°R", 80, 671.67},   {"°Ré", "°F", 80, 212},      {"°R", "°R", 12.5, 12.5},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Convert(c.from, c.to, c.value), c.expected, 1e-9) << c.from << " -> " << c.to << " of " << c.value;
}

TEST_F(UnitTemperatures, EveryPairAgreesWithGnuUnits) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("units"));
  if (program.isEmpty()) GTEST_SKIP() << "GNU units is not installed (scripts/setup installs it)";
  // Values valid on every scale (GNU units refuses temperatures below absolute zero).
  const double values[] = {0, 1, 37.5, 491.67, 1000};
  int compared = 0;
  for (const TTemperatureUnit& from : kTemperatures)
    for (const TTemperatureUnit& to : kTemperatures)
      for (double value : values) {
        const double ours = Convert(from.Symbol, to.Symbol, value);
        const double theirs =
            GnuUnits(program, QStringLiteral("%1(%2)").arg(QLatin1String(from.GnuFunction)).arg(value, 0, 'g', 17),
                     QLatin1String(to.GnuFunction));
        ASSERT_FALSE(std::isnan(theirs)) << from.GnuFunction << "(" << value << ") -> " << to.GnuFunction;
        EXPECT_NEAR(ours, theirs, 1e-9 * std::max(1.0, std::fabs(theirs)))
            << from.Symbol << " -> " << to.Symbol << " of " << value;
        ++compared;
      }
  EXPECT_EQ(compared, 125);
}
