// Record captions, compare identifiers, tree and image behaviour by class data, the matching
// of an import record, and the field definition built from a system-table row.
#include "RecordTestSupport.h"
#include "objectmodel/Quarlo.ClassRegistration.h"

namespace {
// Checks what a record derives from its values, its table's fields and its class data: caption,
// compare identifier, image index, match with an imported record, and a field definition filled
// from a row. The tests that depend on a table set its type and text fields and then take a record
// from the fixture, so the results follow from the type number and the field list together.
// Matching and definition building work on values by index alone. Several tests change the table
// or the class data under a living record and ask it again, which shows that the answers follow
// the current state.
class RecordCaptions : public RecordTest {};
}  // namespace

TEST_F(RecordCaptions, CaptionsByTableType) {
  TableType(1);
  TextFields({"SHORTNAME", "LONGNAME", "XCOORD", "YCOORD"});
  TGClass_Record* r = Record();
  r->SetValue(QStringLiteral("SHORTNAME"), QStringLiteral("B1"));
  r->SetValue(QStringLiteral("LONGNAME"), QStringLiteral("Well 1"));
  r->SetValue(QStringLiteral("XCOORD"), QStringLiteral("100"));
  r->SetValue(QStringLiteral("YCOORD"), QStringLiteral("200"));
  EXPECT_EQ(r->GetUserClassName(), QStringLiteral("B1 - Well 1 (x:100 | y:200)"));
  QString id;
  EXPECT_TRUE(r->CollectionCompareItemID(id));
  // The identifier joins short and long name with no separator, unlike the caption, and leaves the
  // coordinates out.
  EXPECT_EQ(id, QStringLiteral("B1Well 1"));

  // Without the coordinate fields only the short name is left.
  Fields()->FreeAll();
  TextFields({"SHORTNAME", "LONGNAME"});
  EXPECT_EQ(r->GetUserClassName(), QStringLiteral("B1"));

  // The type number picks the pattern. Type 18 counts from zero, so "0" gives "1. borehole log",
  // and a text that is no number gives the plain caption. Type 4 shows the first two of its three
  // values, type 1 only the first, and type 15 none.
  struct Case {
    int Type;
    QStringList Values;
    const char* Caption;
  } cases[] = {
      {18, {"0"}, "1. borehole log"},
      {18, {"x"}, "Borehole log"},
      {2, {"1.5"}, "Depth to: 1.5"},
      {19, {"3"}, "Depth to: 3"},
      {4, {"1", "2", "0.5"}, "1 - 2"},
      {15, {"1"}, ""},
      {11, {"2.5", "17"}, "2.5 : 17"},
      {3, {"12"}, "12"},
      {1, {"B1", "Well"}, "B1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TGClass_Record::GenerateDisplayName(c.Type, c.Values), QString::fromLatin1(c.Caption)) << c.Type;
  // Type 11 needs two values. A shorter list ends in an exception and not in half a caption, so
  // callers must pass the full list.
  EXPECT_THROW(TGClass_Record::GenerateDisplayName(11, {QStringLiteral("2.5")}), std::out_of_range);
}

TEST_F(RecordCaptions, CompareIdentifiersAreTextsOfTheIdentifyingFields) {
  TableType(2);
  TextFields({"DEPTH", "REMARK"});
  TGClass_Record* a = Record();
  TGClass_Record* b = Record();
  a->SetValue(0, QStringLiteral("1.5"));
  // Equal as a number but not as a text, so the two records must count as different.
  b->SetValue(0, QStringLiteral("1.50"));
  QString ida, idb;
  a->CollectionCompareItemID(ida);
  b->CollectionCompareItemID(idb);
  EXPECT_EQ(ida, QStringLiteral("1.5"));
  EXPECT_NE(ida, idb);

  QStringList values;
  a->GetValuesByCompareDefaults(*Table->TableStructure(), trec_comb_Display, values);
  EXPECT_EQ(values, QStringList{QStringLiteral("1.5")});
  TableType(300);  // a type above 255 matches no row
  // The list still holds 1.5 from the call before. Emptying it makes the check show what this call
  // adds.
  values.clear();
  a->GetValuesByCompareDefaults(*Table->TableStructure(), trec_comb_ID, values);
  EXPECT_TRUE(values.isEmpty());
}

TEST_F(RecordCaptions, TypesWithoutFieldsTakeTheCaptionFromTheClassData) {
  TableType(12);
  TextFields({"A"});
  TGClass_Record* r = Record();
  // Starts with a text so that the check proves the call overwrites it with an empty one.
  QString id = QStringLiteral("x");
  r->CollectionCompareItemID(id);
  EXPECT_EQ(id, QString());
  EXPECT_EQ(r->GetUserClassName(), QString());
  EXPECT_EQ(r->GetImageIndex(), 506);

  auto table = TGClass_Table::CreateRoot();
  table->TableStructure()->Description()->SetTab_Desc(QStringLiteral("LAYERS"));
  // The caption comes from this localised name and not from the description "LAYERS" set above.
  table->TableStructure()->Description()->DisplayName_LocalizeStrings()->SetString(gstr_automatic,
                                                                                    QStringLiteral("Layers"));
  // release() gives up ownership, so from here on the table belongs to the record and the local
  // pointer is empty.
  r->SetRecordClassData(table.release());
  EXPECT_EQ(r->GetUserClassName(), QStringLiteral("Layers"));
  EXPECT_EQ(r->GetImageIndex(), 129);
  r->SetRecordClassData(nullptr);
  EXPECT_EQ(r->RecordClassData(), nullptr);
}

TEST_F(RecordCaptions, RecordMatchByDestinationFieldType) {
  auto own = TGClass_Record::CreateRoot();
  auto imported = TGClass_Record::CreateRoot();
  TRecordMatchItems items;
  EXPECT_TRUE(own->RecordMatch(*imported, items));  // no items

  // Integers compare as texts here, so "5" and "05" differ, while doubles compare as numbers. An
  // impossible date such as 31.02.2024 does not even match itself, though two empty dates match. A
  // time stamp without seconds equals the one with zero seconds, and differing blob contents do
  // not prevent a match.
  struct Case {
    TQuarloFieldType Type;
    bool CaseSensitive;
    const char* Own;
    const char* Imported;
    bool Match;
  } cases[] = {
      {quardft_Text, false, "Sand", "SAND", true},
      {quardft_Text, true, "Sand", "SAND", false},
      {quardft_Memo, false, "a", "b", false},
      {quardft_Int, false, "5", "05", false},
      {quardft_Double, false, "5", "5.0", true},
      {quardft_Double, false, "", "abc", true},  // two NaNs
      {quardft_Double, false, "5", "", false},
      {quardft_Date, false, "", "", true},
      {quardft_Date, false, "31.02.2024", "31.02.2024", false},
      {quardft_Date, false, "05.03.2024", "05.03.2024", true},
      {quardft_Date, false, "05.03.2024", "06.03.2024", false},
      {quardft_TimeStamp, false, "05.03.2024 10:00", "05.03.2024 10:00:00:000", true},
      {quardft_TimeStamp, false, "05.03.2024 25:00", "05.03.2024 25:00", false},
      {quardft_Blob, false, "a", "b", true},
  };
  for (const Case& c : cases) {
    own->SetValue(1, QString::fromLatin1(c.Own));
    imported->SetValue(4, QString::fromLatin1(c.Imported));
    TRecordMatchItems one;
    // The first index belongs to the imported record and the second to the own one: value 4 there
    // is compared with value 1 here.
    one.Add(new TRecordMatchItem{4, 1, c.Type, c.CaseSensitive});
    EXPECT_EQ(own->RecordMatch(*imported, one), c.Match) << c.Own << " / " << c.Imported;
  }
}

TEST_F(RecordCaptions, BuildFieldDefFromASystemTableRow) {
  TGClass_Record* r = Record();
  const char* row[] = {"KEY", "VERYLONGNAME_X", "", "12", "2", "1", "0", "Caption", "DIC", "G", "m", "10.2"};
  for (int k = 0; k < 12; ++k) r->SetValue(k, QString::fromLatin1(row[k]));
  auto fields = TGClass_FieldDefs::CreateRoot();
  TGClass_FieldDef* f = fields->AddTextFieldDef(QStringLiteral("X"), 1);
  // A row without a type letter gets a blank letter, which the basic check refuses.
  EXPECT_THROW(r->BuildFieldDef(*f), EQuarloError);
  // The refusal comes after the definition has been changed: type and name already hold the new
  // contents, so a caller that catches the error has a half-filled definition. The name is cut to
  // ten characters.
  EXPECT_EQ(f->Field_Type(), QStringLiteral(" "));
  EXPECT_EQ(f->Field_Name(), QStringLiteral("VERYLONGNA"));
  // Only the first letter of the type text is taken, so "Cx" gives "C".
  r->SetValue(2, QStringLiteral("Cx"));
  r->BuildFieldDef(*f);
  EXPECT_EQ(f->Field_Type(), QStringLiteral("C"));
  EXPECT_EQ(f->Field_Len(), 12);
  EXPECT_EQ(f->Field_LongLocalizeStrings()->GetString(gstr_automatic), QStringLiteral("Caption"));
}
