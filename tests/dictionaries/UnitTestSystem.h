/*
 * Builds a unit system in memory for tests, group by group, each with its German name and its
 * units in the order given. Unit expressions refer to other units by their German symbols, also
 * across groups: km/h in the speed group rests on km from the lengths and h from the times. The
 * unit dictionary is therefore built once, after the last group has been added.
 */
#pragma once
// A small unit system for the tests: lengths, times, temperatures and a few derived units.
#include <QString>
#include <initializer_list>

#include "dictionaries/TG_GUnitSystem.h"

struct TTestUnit {
  const char* German;
  const char* Expression;
  // An empty Russian symbol or name means there is none, and AddTestGroup then stores no entry for
  // that text.
  const char* Russian = "";
  const char* Name = "";
};

// Adds a group of that name with the units, in order.
inline TGClass_GUnitSystem_UnitsGroup* AddTestGroup(TGClass_GUnitSystem& system, const QString& name,
                                                    std::initializer_list<TTestUnit> units) {
  TGClass_GUnitSystem_UnitsGroup* group = system.UnitGroups()->AddGroup();
  group->NameLocalizeStrings()->SetString(gstr_german, name);
  for (const TTestUnit& u : units) {
    TGClass_GUnitSystem_Unit* unit = group->Units()->AddUnit();
    unit->SymbolLocalizeStrings()->SetString(gstr_german, QString::fromUtf8(u.German));
    if (*u.Russian) unit->SymbolLocalizeStrings()->SetString(gstr_russian, QString::fromUtf8(u.Russian));
    if (*u.Name) unit->NameLocalizeStrings()->SetString(gstr_german, QString::fromUtf8(u.Name));
    unit->SetExpression(QString::fromUtf8(u.Expression));
  }
  return group;
}

// Lengths, times, temperatures, speeds, masses and pressures.
inline TQuarloPtr<TGClass_GUnitSystem> MakeTestUnitSystem() {
  auto system = TGClass_GUnitSystem::CreateRoot();
  AddTestGroup(*system, QStringLiteral("Länge"),
               {{"m", "", "м", "Meter"}, {"km", "1000*m", "км", "Kilometer"}, {"cm", "m/100", "", "Zentimeter"},
                {"mm", "0.001*m"}, {"in", "0.0254*m", "", "Zoll"}, {"ft", "12*in"}});
  AddTestGroup(*system, QStringLiteral("Zeit"), {{"s", "s"}, {"min", "60*s"}, {"h", "60*min"}, {"d", "24*h"}});
  // Offset first, factor second, with the offset in the unit's own degrees: 32 °F is (32 + 459.67)
  // * 5/9 = 273.15 K.
  AddTestGroup(*system, QStringLiteral("Temperatur"),
               {{"K", ""}, {"°C", "MakeAffine(273.15,1)*K"}, {"°F", "MakeAffine(459.67,5/9)*K"}});
  AddTestGroup(*system, QStringLiteral("Geschwindigkeit"), {{"m/s", "m/s"}, {"km/h", "km/h"}});
  AddTestGroup(*system, QStringLiteral("Masse"), {{"kg", ""}, {"g", "kg/1000"}, {"t", "1000*kg"}});
  // The chain goes through two steps for mbar: bar/1000 = 100000 Pa/1000 = 100 Pa.
  AddTestGroup(*system, QStringLiteral("Druck"),
               {{"Pa", "kg/(m*s^2)"}, {"kPa", "1000*Pa"}, {"bar", "100000*Pa"}, {"mbar", "bar/1000"}});
  system->BuildUnitDictionary();
  return system;
}
