// Comparison lists: classification of a record by the lists of a group, exceedances, unit
// conversion into a list's unit, validity of names, the older stream's field definition, the
// identifier check of two tables and the stored forms' exchange with a grid row.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/UnitTestSystem.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/TG_CompList.h"
#include "tables/TG_GUIDCopy.h"
#include "tables/TG_Table.h"

namespace {
// Fixture with two limits for the field CL: list A allows 10 m and list B 20 m, added in that
// order. The table's own CL field is measured in m too, so a test can change a record's value or
// unit and work out the expected class by hand.
class CompLists : public RecordTest {
 protected:
  // The unit groups are added and the unit dictionary built before the system is handed over with
  // std::move, so the local pointer must not be used after that. "m/1000" makes a millimetre the
  // thousandth part of a metre: 15000 mm count as 15 m.
  void SetUp() override {
    RecordTest::SetUp();
    auto system = TGClass_GUnitSystem::CreateRoot();
    AddTestGroup(*system, QStringLiteral("Länge"), {{"m", ""}, {"mm", "m/1000"}});
    AddTestGroup(*system, QStringLiteral("Zeit"), {{"s", ""}});
    system->BuildUnitDictionary();
    SetGlobalUnitSystem(std::move(system));
    Group = TGClass_CompListGroup::CreateRoot();
    Group->SetGroupName(QStringLiteral("Water"));
    TGClass_CompList* a = Group->CompLists()->AddList(QStringLiteral("Class A"), QStringLiteral("A"));
    a->CompListFields()->AddField(QStringLiteral("CL"), 10, QStringLiteral("m"));
    TGClass_CompList* b = Group->CompLists()->AddList(QStringLiteral("Class B"), QStringLiteral("B"));
    b->CompListFields()->AddField(QStringLiteral("CL"), 20, QStringLiteral("m"));
    Cl = Fields()->AddDoubleFieldDef(QStringLiteral("CL"), QStringLiteral("Chloride"));
    Cl->SetField_Unit(QStringLiteral("m"));
  }
  // An empty pointer takes the place of the global unit system, so the two groups of this fixture
  // do not reach the tests that run afterwards.
  void TearDown() override { SetGlobalUnitSystem({}); }
  TQuarloPtr<TGClass_CompListGroup> Group;
  // Plain pointer to the definition in the table's field list. Changing the unit through it
  // changes the unit in which the table's CL values are read.
  TGClass_FieldDef* Cl = nullptr;
};
}  // namespace

TEST_F(CompLists, ClassificationOfARecord) {
  // A value belongs to the first list whose limit it does not exceed, and the limit itself still
  // counts as kept: 10 gives A, 15 gives B. Above the last limit the answer is ">" with that
  // list's short name, so 25 gives ">B". 15000 mm are 15 m and give B. Zero, negative, empty and
  // non-numeric values give no class. A unit of another group (s) or an unknown one (furlong)
  // gives "Unit Error".
  const struct Case {
    const char* Unit;
    const char* Value;
    const char* Class;
  } cases[] = {
      {"m", "5", "A"},          {"m", "10", "A"},  {"m", "15", "B"},     {"m", "25", ">B"},
      {"m", "0", ""},           {"m", "abc", ""},  {"m", "", ""},        {"mm", "15000", "B"},
      {"s", "5", "Unit Error"}, {"m", "-5", ""},   {"m", "12,5", "B"},   {"furlong", "5", "Unit Error"},
  };
  // The whole table of cases runs once for each locale, because values are stored as text: "12,5"
  // has to be read as 12.5, and so give B, whatever decimal separator is set.
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    for (const Case& c : cases) {
      Cl->SetField_Unit(QString::fromUtf8(c.Unit));
      // The table is emptied for each case, so the record under test cannot be mixed up with the
      // one of the case before.
      Table->ClearRecords();
      TGClass_Record* r = Record();
      r->SetValue(0, QString::fromLatin1(c.Value));
      EXPECT_EQ(Table->LISTCOMPARE_ClassificateRecord(Group.get(), r), QString::fromLatin1(c.Class))
          << c.Value << " " << c.Unit << " " << l.Name;
    }
  }
  // The list name stands in for an empty short name.
  Group->CompLists()->List(1)->SetShort(QString());
  Table->ClearRecords();
  Cl->SetField_Unit(QStringLiteral("m"));
  TGClass_Record* r = Record();
  r->SetValue(0, QStringLiteral("25"));
  // 25 lies above both limits, so the last list is named, now by "Class B" because its short name
  // was emptied.
  EXPECT_EQ(Table->LISTCOMPARE_ClassificateRecord(Group.get(), r), QStringLiteral(">Class B"));
  // A field without an entry in any list gives nothing.
  Fields()->AddDoubleFieldDef(QStringLiteral("NA"));
  // CL has to be emptied first. With the 25 still in it the record would be classified by CL
  // again, and the test would say nothing about NA.
  r->SetValue(0, QString());
  r->SetValue(1, QStringLiteral("99"));
  EXPECT_EQ(Table->LISTCOMPARE_ClassificateRecord(Group.get(), r), QString());
}

TEST_F(CompLists, Exceedances) {
  TGClass_Record* r = Record();
  r->SetValue(0, QStringLiteral("12"));
  const TGClass_CompList* a = Group->CompLists()->List(0);
  // A separate table receives the output record. Its columns are read by position below and not by
  // field name.
  auto result = TGClass_Table::CreateRoot();
  result->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("X"), 10);
  TGClass_Record* out = result->AppendRecord();
  // 12 m are checked against the 10 m of list A. The output columns are the field name, its long
  // text, the limit, the unit, the measured value, the ratio 12 / 10 = 1.2 and the excess in
  // percent, (12 - 10) / 10 = 20.
  ASSERT_TRUE(Table->LISTCOMPARE_CalculateField(Group.get(), r, Cl, 0, a->FIELD_Get(QStringLiteral("CL")), out));
  EXPECT_EQ(out->GetValue(0), QStringLiteral("CL"));
  EXPECT_EQ(out->GetValue(1), QStringLiteral("Chloride"));
  EXPECT_EQ(out->GetValue(2), QStringLiteral("10"));
  EXPECT_EQ(out->GetValue(3), QStringLiteral("m"));
  EXPECT_EQ(out->GetValue(4), QStringLiteral("12"));
  EXPECT_EQ(out->GetValue(5), QStringLiteral("1.2"));
  EXPECT_EQ(out->GetValue(6), QStringLiteral("20"));
  EXPECT_EQ(out->RecordID, 0);
  r->SetValue(0, QStringLiteral("8"));
  // The output record may be left out when just the answer is wanted. 8 lies below the limit of
  // 10, and an empty value is no exceedance either.
  EXPECT_FALSE(Table->LISTCOMPARE_CalculateField(Group.get(), r, Cl, 0, a->FIELD_Get(QStringLiteral("CL"))));
  r->SetValue(0, QString());
  EXPECT_FALSE(Table->LISTCOMPARE_CalculateField(Group.get(), r, Cl, 0, a->FIELD_Get(QStringLiteral("CL"))));
  // The exceedances of a record are appended as records.
  r->SetValue(0, QStringLiteral("30"));
  auto list = TGClass_Table::CreateRoot();
  // The record is now compared with list B, whose limit is 20. "NOPE" is neither a field of the
  // table nor an entry of the list, and is passed over without adding a record.
  list->LISTCOMPARE_CalculateRecord(Group.get(), Group->CompLists()->List(1), r, Fields(),
                                    {QStringLiteral("CL"), QStringLiteral("NOPE")});
  ASSERT_EQ(list->RecordCount(), 1);
  // 30 against 20 is an excess of (30 - 20) / 20 = 50 percent.
  EXPECT_EQ(list->GetRecord(0)->GetValue(6), QStringLiteral("50"));
  r->SetValue(0, QStringLiteral("15"));
  list->LISTCOMPARE_CalculateRecord(Group.get(), Group->CompLists()->List(1), r, Fields(), {QStringLiteral("CL")});
  // 15 stays below 20, so nothing is appended. The count remains 1 because the call also leaves
  // the record of the earlier comparison in place.
  EXPECT_EQ(list->RecordCount(), 1);
}

TEST_F(CompLists, NamesMustBeGivenAndUnique) {
  TTG_ValidInfo info;
  TGClass_CompList* first = Group->CompLists()->List(0);
  TGClass_CompList* second = Group->CompLists()->List(1);
  EXPECT_TRUE(first->ClassIsValid(first, info));
  // Both lists now carry the same name, but just the later one is reported. The first stays valid,
  // so the user is sent to a single list to correct.
  second->SetListName(first->ListName());
  EXPECT_TRUE(first->ClassIsValid(first, info));
  // The result is reset by hand, so that what is read next comes from the following call alone.
  info.IsValid = true;
  info.ErrorMessage.clear();
  EXPECT_FALSE(second->ClassIsValid(second, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("The list name already exists."));
  // There is no reset this time: the text about the duplicate name must be replaced by the one
  // about the empty name.
  second->SetListName(QString());
  EXPECT_FALSE(second->ClassIsValid(second, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("The list name cannot be empty!"));
  EXPECT_EQ(second->GetUserClassName(), QStringLiteral("List"));

  auto groups = TGClass_CompLists::CreateRoot();  // any owner of groups
  // Both groups are put under one owner because uniqueness is checked among the groups of the same
  // owner.
  auto* g1 = AddItemOf<TGClass_CompListGroup>(groups.get());
  auto* g2 = AddItemOf<TGClass_CompListGroup>(groups.get());
  EXPECT_FALSE(g1->ClassIsValid(g1, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("The list group name must not be empty."));
  EXPECT_EQ(g1->GetUserClassName(), QStringLiteral("List group"));
  // Setting the user class name sets the group name: g1 passes the check for an empty name
  // afterwards, and g2 with the group name "Soil" counts as its duplicate.
  g1->SetUserClassName(QStringLiteral("Soil"));
  g2->SetGroupName(QStringLiteral("Soil"));
  info.IsValid = true;
  info.ErrorMessage.clear();
  EXPECT_TRUE(g1->ClassIsValid(g1, info));
  EXPECT_FALSE(g2->ClassIsValid(g2, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("A group with this name already exists."));
  QStringList names;
  Group->COMPLIST_GetListNames(names);
  // Names come in list order and an empty one keeps its place: the second list was left without a
  // name above.
  EXPECT_EQ(names, (QStringList{"Class A", ""}));
  EXPECT_EQ(Group->COMPLIST_Get(QStringLiteral("Class A")), first);
  // The search by name respects upper and lower case, and a name that is not found gives a null
  // pointer.
  EXPECT_EQ(Group->COMPLIST_Get(QStringLiteral("class a")), nullptr);
}

TEST_F(CompLists, FieldFromAnOlderStreamAndTheGridRow) {
  auto field = TGClass_CompListField::CreateRoot();
  // The field still carries a full field definition, the form in which older streams kept name,
  // unit and decimals. It is filled here to produce such a stream.
  TGClass_FieldDef* old = field->Field_Unused();
  ASSERT_NE(old, nullptr);
  // -1 means that no number of decimals has been set. Zero could not serve for this, being a valid
  // number of decimals.
  EXPECT_EQ(field->Decimals(), -1);
  old->SetField_Name(QStringLiteral("NO3"));
  old->SetField_Type(QStringLiteral("N"));
  old->SetField_Unit(QStringLiteral("m"));
  old->SetField_Len(8);
  old->SetField_Dec(3);
  const QByteArray stored = field->SaveQuarloClassToBytes();
  auto loaded = TGClass_CompListField::CreateRoot();
  // On loading, name, unit and decimals are taken over from the old definition into the field's
  // own values, which had not been set before saving.
  loaded->LoadQuarloClassFromBytes(stored);
  EXPECT_EQ(loaded->FieldName(), QStringLiteral("NO3"));
  EXPECT_EQ(loaded->FieldUnitSymbol(), QStringLiteral("m"));
  EXPECT_EQ(loaded->Decimals(), 3);
  // Newer values are never overwritten by the old definition.
  loaded->SetFieldName(QStringLiteral("NO2"));
  auto again = TGClass_CompListField::CreateRoot();
  // A second round through the stored form must give the changed name NO2 and not go back to NO3.
  again->LoadQuarloClassFromBytes(loaded->SaveQuarloClassToBytes());
  EXPECT_EQ(again->FieldName(), QStringLiteral("NO2"));

  // The exchange with the grid row goes by column position: 1 is the name, 2 the value, 3 the unit
  // and 5 the decimals. The order of these fields must therefore stay as it is.
  TextFields({"LONG", "NAME", "VALUE", "UNIT", "X", "DEC"});
  TGClass_Record* row = Record();
  again->SetValue(2.5);
  again->CollectionItemToRecord(row);
  EXPECT_EQ(row->GetValue(1), QStringLiteral("NO2"));
  EXPECT_EQ(row->GetValue(2), QStringLiteral("2.5"));
  EXPECT_EQ(row->GetValue(3), QStringLiteral("m"));
  EXPECT_EQ(row->GetValue(5), QStringLiteral("3"));
  row->SetValue(2, QStringLiteral("7"));
  row->SetValue(5, QStringLiteral("1"));
  // The way back reads the edited texts of columns 2 and 5 and turns them into numbers.
  again->CollectionItemFromRecord(row);
  EXPECT_EQ(again->Value(), 7);
  EXPECT_EQ(again->Decimals(), 1);
  again->CollectionItemFromRecord(Group.get());  // no record: nothing
  EXPECT_EQ(again->Value(), 7);
}

TEST_F(CompLists, IdentifiersInBothTables) {
  auto dest = TGClass_Table::CreateRoot();
  auto source = TGClass_Table::CreateRoot();
  for (TGClass_Table* t : {dest.get(), source.get()})
    for (const char* n : {"QUARLOGUID", "LONGNAME"}) t->TableStructure()->FieldDefs()->AddTextFieldDef(QString::fromLatin1(n), 40);
  // Writes by position, so it relies on each table having the identifier as its first field and
  // the name as its second.
  const auto add = [](TGClass_Table& t, const char* guid, const char* name) {
    TGClass_Record* r = t.AppendRecord();
    r->SetValue(0, QString::fromLatin1(guid));
    r->SetValue(1, QString::fromLatin1(name));
  };
  add(*dest, "{G1}", "Well 1");
  add(*dest, "{G2}", "Well 2");
  add(*dest, "", "No id");
  add(*source, "{G2}", "Borehole 2");
  add(*source, "{g1}", "case differs");
  auto diffs = TGClass_CopyGUIDsDiffs::CreateRoot();
  // Rows are matched by identifier and not by position: {G2} is the second row in one table and
  // the first in the other. It is the one difference, as its names disagree. {g1} does not match
  // {G1} because case counts, and the row without an identifier is not reported.
  EXPECT_FALSE(dest->QuarloGUIDSOK(source.get(), diffs.get()));
  ASSERT_EQ(diffs->Count(), 1);
  EXPECT_EQ(diffs->Diff(0)->GUID(), QStringLiteral("{G2}"));
  EXPECT_EQ(diffs->Diff(0)->DestName(), QStringLiteral("Well 2"));
  EXPECT_EQ(diffs->Diff(0)->SourceName(), QStringLiteral("Borehole 2"));
  // Type 1 stands for rows named by LONGNAME, while the tables named by PRJ_NAME below give 0. The
  // image index follows the type, 97 here and 99 there.
  EXPECT_EQ(diffs->Diff(0)->TypeObject(), 1);
  EXPECT_TRUE(diffs->Diff(0)->IsEqualGUID);
  EXPECT_EQ(diffs->Diff(0)->GetImageIndex(), 97);
  // Projects are compared by their names; without a common name field all is well.
  auto p1 = TGClass_Table::CreateRoot();
  auto p2 = TGClass_Table::CreateRoot();
  for (TGClass_Table* t : {p1.get(), p2.get()})
    for (const char* n : {"QUARLOGUID", "PRJ_NAME"}) t->TableStructure()->FieldDefs()->AddTextFieldDef(QString::fromLatin1(n), 40);
  add(*p1, "{P}", "Project");
  add(*p2, "{P}", "Other");
  // Emptied before the next comparison, so that entry 0 is the project's difference and not the
  // one of {G2}.
  diffs->Clear();
  EXPECT_FALSE(p1->QuarloGUIDSOK(p2.get(), diffs.get()));
  EXPECT_EQ(diffs->Diff(0)->TypeObject(), 0);
  EXPECT_EQ(diffs->Diff(0)->GetImageIndex(), 99);
  diffs->Clear();
  // These two tables share the identifier field, but one names its rows in LONGNAME and the other
  // in PRJ_NAME, so there are no names to compare.
  EXPECT_TRUE(dest->QuarloGUIDSOK(p2.get(), diffs.get()));
  EXPECT_EQ(diffs->Count(), 0);
}
