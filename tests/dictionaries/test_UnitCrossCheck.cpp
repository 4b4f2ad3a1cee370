// Conversion factors of a realistic unit system against an independent table: GNU units
// (Debian package "units", installed for the tests by scripts/setup). Skipped when the
// program is not there.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <iostream>

#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "support/TestSupport.h"
#include "UnitTestSystem.h"

namespace {

// Builds the system under test. A row holds a symbol and its expression, and an empty expression
// marks a base unit. Expressions may use symbols of other groups or of later rows, as "kWh" does
// with "kW", so the dictionary is built after the last group has been added.
TQuarloPtr<TGClass_GUnitSystem> MakeReferenceUnitSystem() {
  auto system = TGClass_GUnitSystem::CreateRoot();
  // Factors chain through earlier symbols: a foot is 12*0.0254 = 0.3048 m, and a mile is
  // 5280*0.3048 = 1609.344 m.
  AddTestGroup(*system, QStringLiteral("Länge"),
               {{"m", ""}, {"km", "1000*m"}, {"cm", "m/100"}, {"mm", "m/1000"}, {"µm", "mm/1000"},
                {"in", "0.0254*m"}, {"ft", "12*in"}, {"yd", "3*ft"}, {"mi", "5280*ft"}, {"sm", "1852*m"}});
  AddTestGroup(*system, QStringLiteral("Fläche"),
               {{"m²", "m^2"}, {"km²", "km^2"}, {"ha", "10000*m²"}, {"acre", "4046.8564224*m^2"}});
  AddTestGroup(*system, QStringLiteral("Volumen"),
               {{"m³", "m^3"}, {"l", "0.001*m³"}, {"ml", "l/1000"}, {"gal", "3.785411784*l"}, {"ft³", "ft^3"}});
  AddTestGroup(*system, QStringLiteral("Masse"),
               {{"kg", ""}, {"g", "kg/1000"}, {"mg", "g/1000"}, {"t", "1000*kg"}, {"lb", "0.45359237*kg"},
                {"oz", "lb/16"}});
  // The year has 365.25 days, or 31557600 s, which is why its counterpart in the table is the
  // Julian year.
  AddTestGroup(*system, QStringLiteral("Zeit"),
               {{"s", ""}, {"min", "60*s"}, {"h", "60*min"}, {"d", "24*h"}, {"a", "365.25*d"}});
  // For "psi" the pound is a mass, so it is multiplied by 9.80665 m/s² to become a force before
  // dividing by the square inch: about 6894.757 Pa.
  AddTestGroup(*system, QStringLiteral("Druck"),
               {{"Pa", "kg/(m*s^2)"}, {"kPa", "1000*Pa"}, {"MPa", "1000*kPa"}, {"bar", "100000*Pa"},
                {"mbar", "bar/1000"}, {"atm", "101325*Pa"}, {"psi", "lb*9.80665*(m/s^2)/in^2"}});
  // These expressions equal their own symbols, so they have to be split at the slash and resolved
  // from their parts: 1 km/h is 1000/3600 m/s.
  AddTestGroup(*system, QStringLiteral("Geschwindigkeit"),
               {{"m/s", "m/s"}, {"km/h", "km/h"}, {"mph", "mi/h"}});
  AddTestGroup(*system, QStringLiteral("Energie"),
               {{"J", "kg*m^2/s^2"}, {"kJ", "1000*J"}, {"kWh", "kW*h"}, {"cal", "4.1868*J"}, {"W", "J/s"},
                {"kW", "1000*W"}});
  AddTestGroup(*system, QStringLiteral("Konzentration"),
               {{"mg/l", "mg/l"}, {"g/l", "g/l"}, {"kg/m³", "kg/m³"}});
  AddTestGroup(*system, QStringLiteral("Durchfluss"), {{"l/s", "l/s"}, {"m³/h", "m³/h"}, {"l/min", "l/min"}});
  // The arguments are offset and factor, with the offset added first. Thus 10 °C is (10+273.15)*1
  // = 283.15 K, and 451 °F is (451+459.67)*5/9, about 505.93 K.
  AddTestGroup(*system, QStringLiteral("Temperatur"),
               {{"K", ""}, {"°C", "MakeAffine(273.15,1)*K"}, {"°F", "MakeAffine(459.67,5/9)*K"}});
  system->BuildUnitDictionary();
  return system;
}

// The value of `units -t from to`, NaN when the program fails.
double GnuUnits(const QString& program, const QString& from, const QString& to) {
  QProcess process;
  // Fifteen digits are requested because the default output is too coarse for the 1e-9 comparison
  // below. The terse option leaves just the number, and passing a list keeps "1 km^2" one argument
  // despite its blank.
  process.start(program, {QStringLiteral("-d"), QStringLiteral("15"), QStringLiteral("-t"), from, to});
  // A program that hangs for 30 seconds is treated like one that fails.
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return std::nan("");
  bool ok = false;
  const double value = QString::fromLatin1(process.readAllStandardOutput()).trimmed().toDouble(&ok);
  return ok ? value : std::nan("");
}

}  // namespace

TEST(UnitCrossCheck, FactorsAgreeWithGnuUnits) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("units"));
  if (program.isEmpty()) GTEST_SKIP() << "GNU units is not installed (scripts/setup installs it)";
  RegisterDictionaryClasses();
  LoadAllStringResources();
  auto system = MakeReferenceUnitSystem();

  // (our source, our destination, value, the same for GNU units)
  const struct {
    // Both spellings are listed because the two sides name units differently, such as "sm" and
    // "nauticalmile". For temperatures the value is an argument, as in tempC(10), since a plain
    // factor cannot express the offset.
    const char* from;
    const char* to;
    double value;
    const char* gnuFrom;
    const char* gnuTo;
  } cases[] = {
      {"km", "mi", 1, "1 km", "mile"},        {"ft", "m", 1, "1 ft", "m"},
      {"mi", "km", 1, "1 mile", "km"},        {"sm", "m", 1, "1 nauticalmile", "m"},
      {"yd", "ft", 1, "1 yard", "ft"},        {"µm", "mm", 1, "1 micron", "mm"},
      {"in", "cm", 1, "1 inch", "cm"},        {"ha", "acre", 1, "1 hectare", "acre"},
      {"km²", "ha", 1, "1 km^2", "hectare"},  {"l", "gal", 1, "1 liter", "gallon"},
      {"ft³", "l", 1, "1 ft^3", "liter"},     {"m³", "ml", 1, "1 m^3", "ml"},
      {"lb", "kg", 1, "1 lb", "kg"},          {"oz", "g", 1, "1 oz", "g"},
      {"t", "lb", 1, "1 tonne", "lb"},        {"a", "s", 1, "1 julianyear", "s"},
      {"d", "min", 1, "1 day", "min"},        {"bar", "psi", 1, "1 bar", "psi"},
      {"atm", "kPa", 1, "1 atm", "kPa"},      {"psi", "kPa", 1, "1 psi", "kPa"},
      {"MPa", "bar", 1, "1 MPa", "bar"},      {"mbar", "Pa", 1, "1 mbar", "Pa"},
      {"km/h", "m/s", 1, "1 km/hr", "m/s"},   {"mph", "km/h", 1, "1 mph", "km/hr"},
      {"kWh", "kJ", 1, "1 kWh", "kJ"},        {"cal", "J", 1, "1 cal_IT", "J"},
      {"kW", "W", 1, "1 kW", "W"},            {"mg/l", "kg/m³", 1, "1 mg/liter", "kg/m^3"},
      {"g/l", "mg/l", 1, "1 g/liter", "mg/liter"}, {"l/s", "m³/h", 1, "1 liter/s", "m^3/hr"},
      {"l/min", "l/s", 1, "1 liter/min", "liter/s"},
      {"°C", "°F", 10, "tempC(10)", "tempF"}, {"°F", "°C", 451, "tempF(451)", "tempC"},
      {"K", "°C", 0, "tempK(0)", "tempC"},    {"°C", "K", -40, "tempC(-40)", "K"},
  };
  int agree = 0;
  for (const auto& c : cases) {
    // Starting from NaN means that a result left unset cannot pass for an agreement.
    double ours = std::nan("");
    // A failed conversion ends the whole test, so later cases are not compared and the summary is
    // not printed.
    ASSERT_TRUE(system->Convert(QString::fromUtf8(c.from), QString::fromUtf8(c.to), c.value, ours))
        << c.from << " -> " << c.to;
    const double theirs = GnuUnits(program, QString::fromUtf8(c.gnuFrom), QString::fromUtf8(c.gnuTo));
    // The tolerance is relative above 1 and absolute below: 31557600 s may differ by about 0.03,
    // whereas 0.001 kg/m³ may differ by 1e-9. A NaN from GnuUnits makes the comparison false and
    // so counts as a disagreement.
    const bool same = std::fabs(ours - theirs) <= 1e-9 * std::max(1.0, std::fabs(theirs));
    EXPECT_TRUE(same) << c.from << " -> " << c.to << ": " << ours << " vs GNU units " << theirs;
    agree += same ? 1 : 0;
  }
  std::cout << "[ cross-check ] " << agree << " of " << std::size(cases) << " conversions agree with GNU units\n";
}
