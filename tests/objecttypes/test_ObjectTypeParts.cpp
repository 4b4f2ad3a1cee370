// The small parts of an object type: input categories, version option sets, object
// parameters and the string collection.
#include <gtest/gtest.h>

#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_ObjectTypeParts.h"

namespace {

// Prepares just the class registration and the string resources. Each test creates its own roots,
// so no object is shared between tests.
class ObjectTypeParts : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
  }
};

TEST_F(ObjectTypeParts, InputCategoriesGiveTheirCodesAndNames) {
  auto categories = TGClass_ObjectTypeInputCategories::CreateRoot();
  // Without categories the codes are an empty string, with no separator left over.
  EXPECT_EQ(categories->GetInputCategoriesCodes(), QString());
  categories->AddCategory(QStringLiteral("A"), QStringLiteral("Field"));
  categories->AddCategory(QStringLiteral("B"), QStringLiteral("Lab"));
  EXPECT_EQ(categories->GetInputCategoriesCodes(), QStringLiteral("A,B"));
  EXPECT_EQ(categories->Category(0)->GetUserClassName(), QStringLiteral("A: Field"));

  TStringList names;
  // The entry present beforehand moves the categories up by one: category 0 is found at index 1
  // and category 1 at index 2.
  names.Add(QStringLiteral("kept"));
  categories->GetCategoriesNames(names);
  ASSERT_EQ(names.Count(), 3) << "the list is not cleared first";
  EXPECT_EQ(names[1], QStringLiteral("Field [A]"));
  EXPECT_EQ(names[2], QStringLiteral("Lab [B]"));
  // Each line carries its category object, so a selected line leads back to the category without
  // its text being parsed.
  EXPECT_EQ(names.Objects(2), categories->Category(1));

  TStringList withDefault;
  categories->GetCategoriesNamesDefault(withDefault);
  // Two categories and the default entry, which takes index 0 and is the resource text in
  // parentheses.
  ASSERT_EQ(withDefault.Count(), 3);
  EXPECT_EQ(withDefault[0], QStringLiteral("(") + ResStr(2454) + QStringLiteral(")"));
  // Guards the comparison above, which would also hold for "()" if the resource text were empty.
  EXPECT_FALSE(ResStr(2454).isEmpty());
  EXPECT_EQ(withDefault[1], QStringLiteral("Field [A]"));

  EXPECT_TRUE(categories->HasCategoryCode(QStringLiteral("A")));
  // Category codes are compared with regard to case.
  EXPECT_FALSE(categories->HasCategoryCode(QStringLiteral("a")));
}

TEST_F(ObjectTypeParts, VersionSetsSortNewestFirstAtLoadAndStore) {
  auto sets = TGClass_ObjectTypeVersionOptionSets::CreateRoot();
  sets->AddSet(QStringLiteral("1.0.0"));
  sets->AddSet(QStringLiteral("2.1.0"));
  sets->AddSet(QStringLiteral("2.0.0"));
  // AddSet appends without sorting, so index 0 is the first set added and not the newest version.
  EXPECT_EQ(sets->Set(0)->VersionStr(), QStringLiteral("1.0.0")) << "added sets keep their place until a sort";
  auto loaded = TGClass_ObjectTypeVersionOptionSets::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(sets->SaveQuarloClassToBytes()));
  // Saving changes the order in the saved object itself. An index into the sets taken before the
  // save may name another set afterwards: index 0 goes from 1.0.0 to 2.1.0.
  EXPECT_EQ(sets->Set(0)->VersionStr(), QStringLiteral("2.1.0")) << "sorted before storing";
  ASSERT_EQ(loaded->Count(), 3);
  EXPECT_EQ(loaded->Set(0)->VersionStr(), QStringLiteral("2.1.0"));
  EXPECT_EQ(loaded->Set(1)->VersionStr(), QStringLiteral("2.0.0"));
  EXPECT_EQ(loaded->Set(2)->VersionStr(), QStringLiteral("1.0.0"));
  EXPECT_EQ(loaded->GetLastVersionStr(), QStringLiteral("2.1.0"));
}

TEST_F(ObjectTypeParts, NewSetDefaultsAndLastVersion) {
  auto sets = TGClass_ObjectTypeVersionOptionSets::CreateRoot();
  // An empty collection answers with the default version rather than an empty string.
  EXPECT_EQ(sets->GetLastVersionStr(), QStringLiteral("1.0.0"));
  TGClass_ObjectTypeVersionOptionSet* s = sets->AddSet(QStringLiteral("abc"));
  EXPECT_EQ(s->ActionType(), at_None);
  EXPECT_EQ(s->ErrorType(), et_Error);
  // "abc" is no readable version, so the last version falls back to the same default as for an
  // empty collection.
  EXPECT_EQ(sets->GetLastVersionStr(), QStringLiteral("1.0.0"));
  s->SetVersionStr(QString());
  EXPECT_EQ(s->GetUserClassName(), ResStr(8763));
  auto fresh = TGClass_ObjectTypeVersionOptionSets::CreateRoot();
  // AddItemOf creates the set without going through AddSet, so the default version must come from
  // the new set itself.
  EXPECT_EQ(AddItemOf<TGClass_ObjectTypeVersionOptionSet>(fresh.get())->VersionStr(), QStringLiteral("1.0.0"));
}

TEST_F(ObjectTypeParts, HasErrorLooksOnlyAtNewerSets) {
  // The sets are added newest first by hand, with the one error in the middle, so the start
  // version decides whether that error is seen.
  auto sets = TGClass_ObjectTypeVersionOptionSets::CreateRoot();
  sets->AddSet(QStringLiteral("2.1.0"))->SetErrorType(et_Warning);
  sets->AddSet(QStringLiteral("2.0.0"))->SetErrorType(et_Error);
  sets->AddSet(QStringLiteral("1.0.0"))->SetErrorType(et_Warning);
  EXPECT_TRUE(sets->HasError());
  // The comparison is strict: the set 2.0.0 carries the error but does not count as newer than
  // 2.0.0. From 1.5.0 both 2.1.0 and 2.0.0 are newer, and the error is found.
  EXPECT_FALSE(sets->HasError(QStringLiteral("2.0.0"))) << "only the warning 2.1.0 is newer";
  EXPECT_TRUE(sets->HasError(QStringLiteral("1.5.0")));
  // An unreadable start version reports no error, unlike a call without an argument, which looks
  // at all sets.
  EXPECT_FALSE(sets->HasError(QStringLiteral("abc")));
  sets->Set(1)->SetErrorType(et_Warning);
  EXPECT_FALSE(sets->HasError());
}

TEST_F(ObjectTypeParts, CollectedSetsAndTheirErrorTexts) {
  // Four sets, of which two qualify for at_OnOpenDB: 1.5.0 has another action, and 1.2.0 has the
  // action but no valid version.
  auto sets = TGClass_ObjectTypeVersionOptionSets::CreateRoot();
  TGClass_ObjectTypeVersionOptionSet* open = sets->AddSet(QStringLiteral("3.0.0"));
  open->SetActionType(at_OnOpenDB);
  open->SetValidVersion(QStringLiteral("2.5.0"));
  open->ValidVersionMessage()->SetString(gstr_automatic, QStringLiteral("Update needed"));
  TGClass_ObjectTypeVersionOptionSet* warn = sets->AddSet(QStringLiteral("2.0.0"));
  warn->SetActionType(at_OnOpenDB);
  warn->SetValidVersion(QStringLiteral("1.5.0"));
  warn->SetErrorType(et_Warning);
  TGClass_ObjectTypeVersionOptionSet* none = sets->AddSet(QStringLiteral("1.5.0"));
  none->SetValidVersion(QStringLiteral("1.0.0"));  // action at_None
  sets->AddSet(QStringLiteral("1.2.0"))->SetActionType(at_OnOpenDB);  // no valid version

  auto all = TGClass_ObjectTypeVersionOptionSets::CreateRoot();
  sets->GetObjectTypeValidVersionMessage(QString(), QStringLiteral("3.0.0"), QStringLiteral("Boreholes"), at_OnOpenDB,
                                         all.get());
  ASSERT_EQ(all->Count(), 2) << "an empty database version collects every set of the action with a valid version";
  // The collected sets carry the long name and the versions given in the call, which the error
  // text needs later.
  EXPECT_EQ(all->Set(0)->OTLongName(), QStringLiteral("Boreholes"));
  EXPECT_EQ(all->Set(0)->SysVersionStr(), QStringLiteral("3.0.0"));

  auto newer = TGClass_ObjectTypeVersionOptionSets::CreateRoot();
  // The database version 2.0.0 is below 2.5.0, the valid version of set 3.0.0, so that set is
  // collected. It is above 1.5.0, the valid version of set 2.0.0, so that one is left out.
  sets->GetObjectTypeValidVersionMessage(QStringLiteral("2.0.0"), QStringLiteral("3.0.0"), QStringLiteral("Boreholes"),
                                         at_OnOpenDB, newer.get());
  ASSERT_EQ(newer->Count(), 1) << "a database above the valid version is not affected";
  EXPECT_EQ(newer->Set(0)->DBVersionStr(), QStringLiteral("2.0.0"));
  // A heading naming the database is followed by a line of long name and message for the collected
  // set. With no sets the heading alone remains.
  EXPECT_EQ(newer->GetErrorTexts(QStringLiteral("DB")),
            ResStrFmt(8797, {QStringLiteral("DB")}) + QStringLiteral("\r\nBoreholes: Update needed; "));

  auto empty = TGClass_ObjectTypeVersionOptionSets::CreateRoot();
  EXPECT_EQ(empty->GetErrorTexts(QStringLiteral("DB")), ResStrFmt(8797, {QStringLiteral("DB")}));
}

TEST_F(ObjectTypeParts, PreparedAddedVersionsAndChangeLog) {
  auto sets = TGClass_ObjectTypeVersionOptionSets::CreateRoot();
  sets->AddDBVersion(7);
  ASSERT_EQ(sets->Count(), 1);
  // The whole number 7 becomes the full version "7.0.0".
  EXPECT_EQ(sets->Set(0)->VersionStr(), QStringLiteral("7.0.0"));
  EXPECT_EQ(sets->Set(0)->ErrorType(), et_Error);
  EXPECT_EQ(sets->Set(0)->VersionMessage()->GetString(gstr_german),
            ResStrFmt(6085, {QStringLiteral("10.0")}) + QStringLiteral("\r\n") + ResStr(1067));
  // An empty database version resets the set to "1.0.0"; a version that is given replaces the text
  // as it is.
  sets->PrepareVersionStrFromDB(QString());
  EXPECT_EQ(sets->Set(0)->VersionStr(), QStringLiteral("1.0.0"));
  sets->PrepareVersionStrFromDB(QStringLiteral("8.1.0"));
  EXPECT_EQ(sets->Set(0)->VersionStr(), QStringLiteral("8.1.0"));

  auto log = TGClass_ObjectTypeVersionOptionSets::CreateRoot();
  for (const char* v : {"3.0.0", "2.0.0", "1.0.0"})
    log->AddSet(QLatin1String(v))->VersionMessage()->SetString(gstr_automatic, QStringLiteral("m") + QLatin1String(v));
  TStringList lines;
  // The old entry shows that GetChangeLog clears the list first, unlike GetCategoriesNames, which
  // appends.
  lines.Add(QStringLiteral("old"));
  log->GetChangeLog(QStringLiteral("0.5.0"), lines);
  // Each set gives its text and an empty line, so three sets make six lines.
  EXPECT_EQ(lines.Count(), 6) << "start below every set: all sets";
  EXPECT_EQ(lines[0], QStringLiteral("3.0.0: m3.0.0"));
  EXPECT_EQ(lines[1], QString());
  // The start version itself is excluded: from 2.0.0 just 3.0.0 remains, two lines. From 1.5.0 two
  // sets remain, four lines, and the second text stands at index 2.
  log->GetChangeLog(QStringLiteral("2.0.0"), lines);
  ASSERT_EQ(lines.Count(), 2) << "only the sets newer than the start version";
  EXPECT_EQ(lines[0], QStringLiteral("3.0.0: m3.0.0"));
  log->GetChangeLog(QStringLiteral("1.5.0"), lines);
  ASSERT_EQ(lines.Count(), 4);
  EXPECT_EQ(lines[2], QStringLiteral("2.0.0: m2.0.0"));
  // Starting from the newest version leaves nothing to report, and the lines of the previous call
  // are cleared.
  log->GetChangeLog(QStringLiteral("3.0.0"), lines);
  EXPECT_EQ(lines.Count(), 0);
}

TEST_F(ObjectTypeParts, ObjectParametersDefaultToMetricOnlyWhenNew) {
  auto params = TGClass_QuarloObjectParams::CreateRoot();
  EXPECT_EQ(params->GetObjectTypeUnits(), tqotu_metric);
  // A value other than the default is stored, so the load has to replace the metric units that a
  // new object starts with.
  params->SetObjectTypeUnits(tqotu_imperial);
  // This number lies above 2147483647, the largest signed 32-bit value, so a signed conversion on
  // the way to the stream and back would change it.
  params->SetLocationID(4000000000u);
  params->SetProjectID(QStringLiteral("P1"));
  auto loaded = TGClass_QuarloObjectParams::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(params->SaveQuarloClassToBytes()));
  EXPECT_EQ(loaded->GetObjectTypeUnits(), tqotu_imperial);
  EXPECT_EQ(loaded->LocationID(), 4000000000u);
  EXPECT_EQ(loaded->ProjectID(), QStringLiteral("P1"));
}

TEST_F(ObjectTypeParts, StringCollectionAppendsKeepsDuplicatesAndComparesCase) {
  auto strings = TGClass_Strings::CreateRoot();
  strings->AddString(QStringLiteral("Alpha"));
  TStringList list;
  list.Add(QStringLiteral("Beta"));
  list.Add(QStringLiteral("Alpha"));
  // With false the strings are appended, so "Alpha" is now held at index 0 and at index 2.
  strings->AddStrings(list, false);
  ASSERT_EQ(strings->Count(), 3);
  EXPECT_EQ(strings->GetString(0), QStringLiteral("Alpha"));
  EXPECT_EQ(strings->GetString(2), QStringLiteral("Alpha"));
  // The valid indexes are 0 to 2. The count itself is the first index that throws.
  EXPECT_THROW(strings->GetString(3), std::out_of_range);
  // The second argument true ignores letter case; false demands the exact spelling.
  EXPECT_TRUE(strings->HasString(QStringLiteral("alpha"), true));
  EXPECT_FALSE(strings->HasString(QStringLiteral("alpha"), false));
  EXPECT_TRUE(strings->HasString(QStringLiteral("Alpha"), false));

  auto persistent = TGClass_StringList::CreateRoot();
  persistent->AddString(QStringLiteral("X"));
  persistent->AddString(QStringLiteral("X"));
  // With true the collection is emptied first: the three strings give way to the two of the
  // persistent list, duplicates kept.
  strings->AddStrings(*persistent, true);
  ASSERT_EQ(strings->Count(), 2);
  TStringList out;
  out.Add(QStringLiteral("first"));
  strings->AsItems(out);
  // AsItems appends to the list it is given: one entry was there and two are added.
  EXPECT_EQ(out.Count(), 3);
  EXPECT_EQ(out[2], QStringLiteral("X"));
  EXPECT_EQ(strings->GetUserClassName(), QString()) << "no owner: no name";
  EXPECT_EQ(strings->GetImageIndex(), 0);
}

}  // namespace
