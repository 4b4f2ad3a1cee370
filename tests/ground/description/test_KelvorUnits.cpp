// The geotechnical module's units and unit systems: display names, the unit symbol
// look-up, the unit systems valid for a purpose and the three GUID-list operations.
#include <gtest/gtest.h>

#include "base/Codes.h"
#include "base/StringList.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_KelvorUnits.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// Builds small unit configurations in memory and checks the texts, look-ups and lists that come
// out of them. SetUp registers the classes and loads the string resources first, since the tests
// create their objects through that registry and compare texts in two languages. MakeConfig
// supplies three systems whose purpose flags and GUIDs differ, so a result list shows by its names
// which systems were taken and in what order. Tests that need no such set start from an empty root
// object and append their own items.
class KelvorUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
  }

  // Three unit systems with known GUIDs: A (ground mass), B (all three), C (none).
  TQuarloPtr<TGClass_Kelvor_UnitConfig> MakeConfig() {
    auto config = TGClass_Kelvor_UnitConfig::CreateRoot();
    auto add = [&](const char* guid, const char* name, bool gm, bool fd, bool an) {
      TGClass_Kelvor_UnitSystem* s = AddItemOf<TGClass_Kelvor_UnitSystem>(config->KelvorUnitSystems());
      // An appended system already carries a generated GUID, so it is overwritten here with a
      // fixed text that the tests can search for.
      s->SetGUID(QString::fromLatin1(guid));
      s->SetName(QString::fromLatin1(name));
      s->SetValidForGroundmass(gm);
      s->SetValidForFoundation(fd);
      s->SetValidForAnalysis(an);
    };
    add("{A}", "SI", true, false, false);
    add("{B}", "All", true, true, true);
    add("{C}", "None", false, false, false);
    return config;
  }
};

TEST_F(KelvorUnits, AUnitShowsItsLongNameOrNotDefinedAndItsSymbolOrQuestionMarks) {
  TUserLanguageScope english(gstr_english);
  auto unit = TGClass_Kelvor_Unit::CreateRoot();
  EXPECT_EQ(unit->GetUserClassName(), u"not defined [???]");
  unit->SetLongName(QStringLiteral("kilonewton"));
  // Name and symbol fall back independently: a unit with a long name but no short name still shows
  // the question marks.
  EXPECT_EQ(unit->GetUserClassName(), u"kilonewton [???]");
  unit->SetShortName(QStringLiteral("kN"));
  EXPECT_EQ(unit->GetUserClassName(), u"kilonewton [kN]");
  auto system = TGClass_Kelvor_UnitSystem::CreateRoot();
  EXPECT_EQ(system->GetUserClassName(), u"not defined");
  // This scope opens while the English one is still alive, and a unit created after it shows the
  // German text.
  TUserLanguageScope german(gstr_german);
  EXPECT_EQ(TGClass_Kelvor_Unit::CreateRoot()->GetUserClassName(), u"nicht definiert [???]");
}

TEST_F(KelvorUnits, TheUnitSymbolIsFoundByTheExactUnitGUIDOnly) {
  auto config = TGClass_Kelvor_UnitConfig::CreateRoot();
  TGClass_Kelvor_Unit* unit = AddItemOf<TGClass_Kelvor_Unit>(config->GetKelvorUnits());
  unit->SetGUID(QStringLiteral("{AB-1}"));
  unit->SetShortName(QStringLiteral("kPa"));
  EXPECT_EQ(config->GetKelvorUnits()->GetUnitSymbol(QStringLiteral("{AB-1}")), u"kPa");
  EXPECT_EQ(config->GetKelvorUnits()->GetUnitSymbol(QString()), QString());
  EXPECT_EQ(config->GetKelvorUnits()->GetUnitSymbol(QStringLiteral("{ab-1}")), QString());
  EXPECT_EQ(config->GetKelvorUnits()->GetUnitSymbol(QStringLiteral("{XY}")), QString());
}

TEST_F(KelvorUnits, ValidUnitSystemsAreAppendedPerPurposeAndOnlyForOneToThree) {
  auto config = MakeConfig();
  struct Case {
    quint8 ValidFor;
    QStringList Names;
  };
  // Purpose 1 takes A and B because both are valid for ground mass, while 2 and 3 take B alone.
  // The values 0, 4 and 255 lie outside the range and add nothing.
  const QList<Case> cases{{0, {}}, {1, {"SI", "All"}}, {2, {"All"}}, {3, {"All"}}, {4, {}}, {255, {}}};
  for (const Case& c : cases) {
    TStringList list;
    // The entry put in beforehand shows that the call appends to the caller's list and does not
    // clear it.
    list.Add(QStringLiteral("kept"));
    config->GetKelvorUnitSystems()->GetValidUnitSystems(list, c.ValidFor);
    QStringList names;
    for (int i = 1; i < list.Count(); ++i) {
      names << list[i];
      // An added entry carries its object along; the unchecked cast relies on that object being a
      // TG_Quarlo.
      EXPECT_EQ(static_cast<TG_Quarlo*>(list.Objects(i))->GetPVString(2), list[i]);
    }
    EXPECT_EQ(list[0], u"kept") << int(c.ValidFor);
    EXPECT_EQ(names, c.Names) << int(c.ValidFor);
  }
}

TEST_F(KelvorUnits, GUIDListsNameOnlyTheirNonEmptyKnownItemsInListOrder) {
  auto config = MakeConfig();
  TGClass_Kelvor_UnitSystems* systems = config->GetKelvorUnitSystems();
  // Five items go in and three come out: {C} is trimmed and found, the blank item and {UNKNOWN}
  // are dropped, and {A} counts twice because duplicates stay. C comes before A, as in the list
  // and not as in the collection.
  const QString list = QStringLiteral(" {C} , ,{UNKNOWN},{A} ,{A}");
  auto copies = TGClass_QuarloCollection::CreateRoot();
  systems->GetKelvorUnitSystems(list, copies.get());
  ASSERT_EQ(copies->Count(), 3);
  EXPECT_EQ(TGClass_Kelvor_UnitSystems::GetKelvorUnitSystemsGUIDs(copies.get()), u"{C},{A},{A}");
  EXPECT_EQ(systems->GetKelvorUnitSystemsNames(list), u"None,SI,SI");
  EXPECT_EQ(systems->GetKelvorUnitSystemsNames(QStringLiteral("{UNKNOWN}, ,")), QString());

  auto all = TGClass_QuarloCollection::CreateRoot();
  // Without a GUID list the whole collection is copied, in its own order.
  systems->GetKelvorUnitSystems(all.get());
  EXPECT_EQ(TGClass_Kelvor_UnitSystems::GetKelvorUnitSystemsGUIDs(all.get()), u"{A},{B},{C}");
}

TEST_F(KelvorUnits, NamesAreJoinedWithoutALeadingButWithATrailingSeparatorForEmptyNames) {
  auto config = MakeConfig();
  TGClass_Kelvor_UnitSystems* systems = config->GetKelvorUnitSystems();
  systems->FindUnitSystem(QStringLiteral("{C}"))->SetName(QString());
  // A separator is added once the text collected so far is not empty. C, now nameless, leaves it
  // empty, so SI follows without a comma; after SI the nameless C still adds one, which gives
  // "SI,".
  EXPECT_EQ(systems->GetKelvorUnitSystemsNames(QStringLiteral("{C},{A}")), u"SI");
  EXPECT_EQ(systems->GetKelvorUnitSystemsNames(QStringLiteral("{A},{C}")), u"SI,");
  EXPECT_EQ(systems->GetKelvorUnitSystemsNames(QStringLiteral("{A},{C},{B}")), u"SI,,All");
}

TEST_F(KelvorUnits, AnAppendedItemGetsAFreshGUIDAndACopyKeepsItsSources) {
  auto units = TGClass_Kelvor_Units::CreateRoot();
  TGClass_Kelvor_Unit* first = AddItemOf<TGClass_Kelvor_Unit>(units.get());
  TGClass_Kelvor_Unit* second = AddItemOf<TGClass_Kelvor_Unit>(units.get());
  EXPECT_TRUE(IsGuidText(first->GUID()));
  EXPECT_NE(first->GUID(), second->GUID());
  // Copying into the same collection does not renew the GUID, so first and copy now share one.
  auto copy = QuarloDynCast<TGClass_Kelvor_Unit>(units->AddClassCopyToCollection(first));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GUID(), first->GUID());

  auto config = MakeConfig();
  TGClass_Kelvor_UnitSystem* fresh = AddItemOf<TGClass_Kelvor_UnitSystem>(config->GetKelvorUnitSystems());
  EXPECT_TRUE(IsGuidText(fresh->GUID()));
  auto copies = TGClass_QuarloCollection::CreateRoot();
  config->GetKelvorUnitSystems()->GetKelvorUnitSystems(QStringLiteral("{B}"), copies.get());
  // The copy made through a GUID list must keep {B} as well, or the list could not be read back
  // from the copies.
  EXPECT_EQ(TGClass_Kelvor_UnitSystems::GetKelvorUnitSystemsGUIDs(copies.get()), u"{B}");
}

TEST_F(KelvorUnits, TheCollectionsKeepTheGUIDUniqueAndOfferNoClipboardFormat) {
  auto config = MakeConfig();
  TCollectionOptions options;
  config->GetKelvorUnits()->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, TGClass_Kelvor_Unit::StaticClass());
  EXPECT_EQ(options.CollectionFrameOption.toInt(), 9);
  EXPECT_EQ(options.CheckUniqueProperty, 1);
  // A second, fresh options object keeps values of the first query from satisfying the checks
  // below.
  TCollectionOptions systemOptions;
  config->GetKelvorUnitSystems()->GetCollectionClassInfo(systemOptions);
  EXPECT_EQ(systemOptions.CollectionClass, TGClass_Kelvor_UnitSystem::StaticClass());
  EXPECT_EQ(systemOptions.CollectionFrameOption.toInt(), 9);
  EXPECT_EQ(systemOptions.CheckUniqueProperty, 1);
  EXPECT_EQ(config->GetKelvorUnits()->SortID, 1);
  EXPECT_EQ(config->GetKelvorUnitSystems()->SortID, 2);
}

}  // namespace
