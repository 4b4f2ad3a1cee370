// Updating a list of field definitions from a system list: a numeric field of the same unit
// gains the views it lacks, a field without unit takes the unit and the views of the source.
#include <gtest/gtest.h>

#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/UnitTestSystem.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_FieldDefs.h"

namespace {

QStringList ViewSymbols(const TGClass_FieldDef* f) {
  QStringList symbols;
  const TGClass_ParameterViews* views = f->ParameterViews();
  for (int i = 0; views && i < views->Count(); ++i) symbols << views->View(i)->UnitSymbol();
  return symbols;
}

// A numeric field N 20,4 in unit with views of the symbols.
TGClass_FieldDef* AddNumeric(TGClass_FieldDefs& list, const QString& name, const QString& unit,
                             const QStringList& views) {
  TGClass_FieldDef* f = list.AddDoubleFieldDef(name);
  f->SetField_Len(20);
  f->SetField_Dec(4);
  f->SetField_Unit(unit);
  for (const QString& v : views) f->ParameterViews()->AddView(v);
  return f;
}

}  // namespace

TEST(FieldSystemUpdate, SameUnitGainsMissingViewsAndNoUnitTakesTheSourceUnit) {
  RegisterTableClasses();
  LoadAllStringResources();
  auto units = TGClass_GUnitSystem::CreateRoot();
  AddTestGroup(*units, QStringLiteral("Länge"), {{"m", ""}, {"in", "0.0254*m"}, {"ft", "12*in"}});
  units->BuildUnitDictionary();
  SetGlobalUnitSystem(std::move(units));

  auto own = TGClass_FieldDefs::CreateRoot();
  TGClass_FieldDef* d = AddNumeric(*own, QStringLiteral("D"), QStringLiteral("m"), {QStringLiteral("ft")});
  TGClass_FieldDef* plain = AddNumeric(*own, QStringLiteral("E"), QString(), {});
  auto source = TGClass_FieldDefs::CreateRoot();
  AddNumeric(*source, QStringLiteral("d"), QStringLiteral("m"), {QStringLiteral("ft"), QStringLiteral("in")});
  AddNumeric(*source, QStringLiteral("E"), QStringLiteral("ft"), {QStringLiteral("in")});

  own->SYSTEM_Update(*source);
  EXPECT_EQ(ViewSymbols(d), (QStringList{QStringLiteral("ft"), QStringLiteral("in")}));
  EXPECT_EQ(plain->Field_Unit(), QStringLiteral("ft"));
  EXPECT_EQ(ViewSymbols(plain), QStringList{QStringLiteral("in")});
  SetGlobalUnitSystem({});
}
