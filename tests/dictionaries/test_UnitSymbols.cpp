// A unit named by its Russian symbol is the same unit as under its German symbol in every
// conversion: base units, derived units, expressions written with either symbol, and units
// whose expression names the unit itself.
#include <gtest/gtest.h>

#include <cmath>

#include "base/StringList.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "support/TestSupport.h"
#include "UnitTestSystem.h"

namespace {

// Base units with an empty expression (m, kg), one whose expression is its own German
// symbol (s), one whose expression is its own Russian symbol (A), and derived units written
// over German or Russian symbols.
TQuarloPtr<TGClass_GUnitSystem> MakeRussianUnitSystem() {
  auto system = TGClass_GUnitSystem::CreateRoot();
  // Each row holds the German symbol, the expression and the Russian symbol. "cm" is written over
  // the Russian "м", so its expression has to resolve through the second key, while "mm" has no
  // Russian symbol at all.
  AddTestGroup(*system, QStringLiteral("Länge"),
               {{"m", "", "м"}, {"km", "1000*m", "км"}, {"cm", "м/100", "см"}, {"mm", "m/1000"}});
  AddTestGroup(*system, QStringLiteral("Masse"), {{"kg", "", "кг"}, {"g", "kg/1000", "г"}, {"t", "1000*кг", "т"}});
  // "s" names itself and has to end there as a base unit instead of being expanded again. "h"
  // resolves in two steps, 60*min and then 60*с, which gives the factor 3600 expected below.
  AddTestGroup(*system, QStringLiteral("Zeit"), {{"s", "s", "с"}, {"min", "60*с", "мин"}, {"h", "60*min", "ч"}});
  // The Latin "A" and the Cyrillic "А" look the same but are different characters, so the
  // expression reaches this unit through its Russian key.
  AddTestGroup(*system, QStringLiteral("Strom"), {{"A", "А", "А"}, {"mA", "A/1000", "мА"}});
  AddTestGroup(*system, QStringLiteral("Geschwindigkeit"), {{"m/s", "m/s", "м/с"}, {"km/h", "km/h", "км/ч"}});
  AddTestGroup(*system, QStringLiteral("Temperatur"),
               {{"K", "", "К"}, {"°C", "MakeAffine(273.15,1)*K", "°Ц"}});
  // EXPECT and not ASSERT, since a failing ASSERT returns without a value and this function has to
  // return the system.
  EXPECT_TRUE(system->BuildUnitDictionary());
  return system;
}

class UnitSymbols : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    System = MakeRussianUnitSystem();
  }
  TQuarloPtr<TGClass_GUnitSystem> System;
};

}  // namespace

TEST_F(UnitSymbols, RussianAndGermanSymbolsConvertAlike) {
  const struct {
    const char* from;
    const char* to;
    double offset, factor;
  } cases[] = {
      {"км", "м", 0, 1000},    {"км", "m", 0, 1000},    {"km", "м", 0, 1000},   {"м", "km", 0, 0.001},
      {"м", "m", 0, 1},        {"m", "м", 0, 1},        {"см", "mm", 0, 10},    {"cm", "м", 0, 0.01},
      {"кг", "g", 0, 1000},    {"г", "кг", 0, 0.001},   {"t", "kg", 0, 1000},   {"т", "г", 0, 1e6},
      {"с", "s", 0, 1},        {"ч", "s", 0, 3600},     {"мин", "с", 0, 60},    {"А", "A", 0, 1},
      {"мА", "A", 0, 0.001},   {"км/ч", "m/s", 0, 1 / 3.6}, {"м/с", "km/h", 0, 3.6},
      {"м^2", "m*m", 0, 1},    {"кг*м/с^2", "kg*m/s^2", 0, 1},
      {"°Ц", "K", 273.15, 1},  {"К", "°C", -273.15, 1},  {"°Ц", "°C", 0, 1},
  };
  for (const auto& c : cases) {
    const QString from = QString::fromUtf8(c.from), to = QString::fromUtf8(c.to);
    bool found = false;
    TUnitConversionProtocol protocol;
    std::unique_ptr<TAffineConstant> k = System->GetConversionFactor(from, to, found, protocol);
    // Ends the test at the first pair without a constant, because the next lines dereference k.
    ASSERT_TRUE(found && k) << c.from << " -> " << c.to << ": " << protocol.Reason.toStdString();
    EXPECT_NEAR(k->Offset(), c.offset, 1e-9) << c.from << " -> " << c.to;
    // The tolerance is relative for factors above 1 and a fixed 1e-12 below: a factor of 1e6 may
    // be off by 1e-6, one of 0.001 by 1e-12.
    EXPECT_NEAR(k->Factor(), c.factor, 1e-12 * std::max(1.0, c.factor)) << c.from << " -> " << c.to;
    EXPECT_TRUE(System->IsConvertable(from, to)) << c.from << " -> " << c.to;
  }
}

TEST_F(UnitSymbols, SameUnitUnderBothSymbolsNeedsNoTransformation) {
  const struct {
    const char* russian;
    const char* german;
  } pairs[] = {{"м", "m"}, {"кг", "kg"}, {"с", "s"}, {"А", "A"}};
  for (const auto& pair : pairs) {
    const QString russian = QString::fromUtf8(pair.russian), german = QString::fromUtf8(pair.german);
    EXPECT_TRUE(System->SameUnit(russian, german));
    std::unique_ptr<TAffineConstant> k;
    // Both symbols name one unit, so no constant is handed out and k stays null. A caller has to
    // test the result before using k.
    EXPECT_FALSE(System->NeedTransformation(russian, german, k)) << pair.russian;
    EXPECT_FALSE(k);
    EXPECT_EQ(System->GetDestinationDecimals(russian, german, 3), 3);
    double value = 0;
    // Convert succeeds although no transformation is needed, and the value arrives without
    // rounding, hence the exact comparison.
    EXPECT_TRUE(System->Convert(russian, german, 2.5, value)) << pair.russian;
    EXPECT_EQ(value, 2.5);
  }
}

TEST_F(UnitSymbols, RussianSymbolsStillRefuseOtherKinds) {
  // Starts as true, so the check below proves that a failed search sets it to false.
  bool found = true;
  TUnitConversionProtocol protocol;
  EXPECT_FALSE(System->GetConversionFactor(QStringLiteral("м"), QStringLiteral("с"), found, protocol));
  EXPECT_FALSE(found);
  EXPECT_EQ(protocol.Code, FailedConverting);
  // The message quotes the symbol as the caller wrote it, not the German symbol of the same unit.
  EXPECT_TRUE(protocol.Reason.contains(QStringLiteral("'м'"))) << protocol.Reason.toStdString();
  EXPECT_FALSE(System->IsConvertable(QStringLiteral("кг"), QStringLiteral("m")));
  EXPECT_FALSE(System->IsConvertable(QStringLiteral("км"), QStringLiteral("K")));
}

TEST_F(UnitSymbols, ConvertibleUnitsOfARussianReference) {
  TStringList list;
  System->GetConvertibleUnits(list, QStringLiteral("м"), BuildLocalizeLanguageString, gstr_german);
  // The count includes the reference unit itself and "mm", which has no Russian symbol. The
  // entries are German symbols because German is asked for, although the reference is Russian.
  ASSERT_EQ(list.Count(), 4);
  for (const char* symbol : {"m", "km", "cm", "mm"})
    EXPECT_GE(list.IndexOf(QString::fromUtf8(symbol)), 0) << symbol;
}
