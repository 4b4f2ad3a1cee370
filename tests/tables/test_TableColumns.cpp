// Reshaping tables: appending, mapping onto other field definitions, removing and clearing
// columns, the time stamp from date and time, field-value lists and identifiers.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "tables/TG_Table.h"

namespace {
// Runs the operations that reshape a table's columns or read a column as a list, and compares the
// outcome with literal values. The inherited helpers supply the table under test: TextFields and
// Fields() set up its columns, Record() adds a row. Structure and records both address a column by
// position, so after a column goes, names and values must have moved alike. TableWith builds an
// independent second table where an operation needs a source or a table lacking some field.
class TableColumns : public RecordTest {
 protected:
  QStringList FieldNames(const TGClass_Table& T) const {
    QStringList names;
    const TGClass_FieldDefs* f = T.GetTableStructure()->FieldDefs();
    for (int i = 0; i < f->Count(); ++i) names << f->GetFieldName(i);
    return names;
  }
  TQuarloPtr<TGClass_Table> TableWith(std::initializer_list<const char*> Names) {
    auto t = TGClass_Table::CreateRoot();
    for (const char* n : Names) t->TableStructure()->FieldDefs()->AddTextFieldDef(QString::fromLatin1(n), 20);
    return t;
  }
};
}  // namespace

TEST_F(TableColumns, AppendTable) {
  TextFields({"A", "B"});
  Record()->SetValue(0, QStringLiteral("own"));
  auto other = TableWith({"A", "B"});
  TGClass_Record* r = other->AppendRecord();
  r->SetValue(1, QStringLiteral("x"));
  r->RecordID = 5;
  // With true the two structures have to agree before anything is copied; the appended record
  // keeps its RecordID 5.
  EXPECT_TRUE(Table->AppendTable(other.get(), true));
  ASSERT_EQ(Table->RecordCount(), 2);
  EXPECT_EQ(Table->GetRecord(1)->GetValue(1), QStringLiteral("x"));
  EXPECT_EQ(Table->GetRecord(1)->RecordID, 5);
  EXPECT_NE(Table->GetRecord(1), r);  // a copy
  // Length 21 against 20 is difference enough for the strict call, which leaves the count at 2;
  // the call with false takes the same table.
  other->TableStructure()->FieldDefs()->Field(1)->SetField_Len(21);
  EXPECT_FALSE(Table->AppendTable(other.get(), true));
  EXPECT_EQ(Table->RecordCount(), 2);
  EXPECT_TRUE(Table->AppendTable(other.get(), false));
  EXPECT_EQ(Table->RecordCount(), 3);
}

TEST_F(TableColumns, AppendTableByStructureMapsByName) {
  // With C before A, source position 2 goes to 0 and 0 goes to 1, and B has no namesake and is
  // dropped; copying by position would give a and b instead.
  TextFields({"C", "A"});
  auto source = TableWith({"A", "B", "C"});
  TGClass_Record* r = source->AppendRecord();
  r->SetValue(0, QStringLiteral("a"));
  r->SetValue(1, QStringLiteral("b"));
  r->SetValue(2, QStringLiteral("c"));
  r->RecordID = 9;
  source->AppendRecord();  // no values: adds nothing
  Table->AppendTableByStructure(source.get());
  ASSERT_EQ(Table->RecordCount(), 1);
  const TGClass_Record* got = Table->GetRecord(0);
  EXPECT_EQ(got->GetValue(0), QStringLiteral("c"));
  EXPECT_EQ(got->GetValue(1), QStringLiteral("a"));
  EXPECT_EQ(got->ValueCount(), 2);
  // Unlike AppendTable, the mapping does not take over the record ID: 9 in the source, 0 here.
  EXPECT_EQ(got->RecordID, 0);
}

TEST_F(TableColumns, RemoveFieldsAndColumns) {
  TextFields({"A", "B", "C"});
  TGClass_Record* r = Record();
  r->SetValue(0, QStringLiteral("a"));
  r->SetValue(1, QStringLiteral("b"));
  r->SetValue(2, QStringLiteral("c"));
  // Dropping position 1 moves C from 2 to 1 in the definitions and in the record, which r still
  // points to; the value count falls from 3 to 2.
  Table->RemoveFields({1});
  EXPECT_EQ(FieldNames(*Table), (QStringList{"A", "C"}));
  EXPECT_EQ(r->GetValue(1), QStringLiteral("c"));
  EXPECT_EQ(r->ValueCount(), 2);

  Table->RemoveColumn(0);
  EXPECT_EQ(FieldNames(*Table), (QStringList{"C"}));
  EXPECT_EQ(r->GetValue(0), QStringLiteral("c"));
  EXPECT_FALSE(Table->IsEmptyColumn(0));
  Table->ClearColumn(0);
  EXPECT_TRUE(Table->IsEmptyColumn(0));
  Table->ClearRecords();
  EXPECT_TRUE(Table->IsEmptyColumn(0));
}

TEST_F(TableColumns, BuildSMPDATTIM) {
  TextFields({"PRJ_ID", "LOCID", "INVID"});
  Fields()->AddDateFieldDef(QStringLiteral("SMPDATE"));
  Fields()->AddTextFieldDef(QStringLiteral("SMPTIME"), 8);
  Fields()->AddDoubleFieldDef(QStringLiteral("VALUE"));
  ASSERT_EQ(Fields()->Count(), 6);
  TGClass_Record* r = Record();
  r->SetValue(3, QStringLiteral("01.03.2021"));
  r->SetValue(4, QStringLiteral("10:30"));
  r->SetValue(5, QStringLiteral("4.5"));
  for (const TTableLocale& l : kTableLocales) SetFormatSettings(l.Settings);  // stored forms never depend on it
  // The six fields become five: the stamp takes the date's position 3, SMPTIME goes, and VALUE
  // with its 4.5 moves from 5 to 4.
  Table->BuildSMPDATTIM();
  EXPECT_EQ(FieldNames(*Table), (QStringList{"PRJ_ID", "LOCID", "INVID", "SMPDATTIM", "VALUE"}));
  const TGClass_FieldDef* stamp = Fields()->Field(3);
  EXPECT_EQ(stamp->Field_Type(), QStringLiteral("S"));
  EXPECT_EQ(stamp->Field_Len(), 20);
  EXPECT_EQ(stamp->Field_Dec(), 10);
  EXPECT_EQ(r->GetValueTimeStamp(3), MakeDateTime(2021, 3, 1, 10, 30));
  EXPECT_EQ(r->GetValue(4), QStringLiteral("4.5"));

  // Without both fields nothing happens.
  auto other = TableWith({"SMPDATE", "X"});
  other->BuildSMPDATTIM();
  EXPECT_EQ(FieldNames(*other), (QStringList{"SMPDATE", "X"}));
}

TEST_F(TableColumns, BuildSMPDATTIMWithATablePrefix) {
  // The prefix shared by both fields carries over to the merged name.
  TextFields({"PRJ_ID", "MES:SMPDATE", "MES:SMPTIME"});
  Table->BuildSMPDATTIM();
  EXPECT_EQ(FieldNames(*Table), (QStringList{"PRJ_ID", "MES:SMPDATTIM"}));
}

TEST_F(TableColumns, ConvertXLSDates) {
  Fields()->AddTimeStampFieldDef(QStringLiteral("S"));
  Fields()->AddDateFieldDef(QStringLiteral("D"));
  Record()->SetValueTimeStamp(0, MakeDateTime(2021, 3, 1));
  // A stamp with a time of day keeps its stored text, while midnight in the row above is cut to
  // the bare date. Both fields become type C, even D, which holds no values.
  Record()->SetValueTimeStamp(0, MakeDateTime(2021, 3, 1, 10, 30));
  const QString kept = Table->GetRecord(1)->GetValue(0);
  Table->ConvertXLSDates();
  EXPECT_EQ(Table->GetRecord(0)->GetValue(0), QStringLiteral("01.03.2021"));
  EXPECT_EQ(Table->GetRecord(1)->GetValue(0), kept);
  EXPECT_EQ(Fields()->Field(0)->Field_Type(), QStringLiteral("C"));
  EXPECT_EQ(Fields()->Field(1)->Field_Type(), QStringLiteral("C"));
}

TEST_F(TableColumns, FieldValueLists) {
  TextFields({"A", "B"});
  for (const char* v : {" x ", "", "1.25", "x"}) Record()->SetValue(0, QString::fromLatin1(v));
  Table->GetRecord(2)->SetValue(1, QStringLiteral("k"));
  struct TCase {
    quint8 Options;
    QStringList Expected;
  };
  // Option 2 trims, so " x " turns into "x"; 4 leaves out empty values; 6 does both. Equal values
  // are not merged: with 2, x appears twice.
  for (const TCase& c : {TCase{0, {" x ", "", "1.25", "x"}}, TCase{2, {"x", "", "1.25", "x"}},
                         TCase{4, {" x ", "1.25", "x"}}, TCase{6, {"x", "1.25", "x"}}}) {
    QStringList list;
    Table->FieldValuesToStrings(0, list, c.Options);
    EXPECT_EQ(list, c.Expected) << int(c.Options);
  }
  EXPECT_EQ(Table->FieldValuesToString(0, u';'), QStringLiteral(" x ;;1.25;x"));
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    // One decimal turns 1.25 into 1.3, with a point under the German settings too; the text " x "
    // passes through with its blanks.
    EXPECT_EQ(Table->FieldValuesToString(0, 1, u'|'), QStringLiteral(" x ||1.3|x")) << l.Name;
  }
  EXPECT_EQ(Table->GetFieldValueCount(0), 3);
  EXPECT_TRUE(Table->HasFieldValue(0, QStringLiteral("x")));
  EXPECT_FALSE(Table->HasFieldValue(0, QStringLiteral("X")));
  QStringList fields;
  Table->GetFieldsWithContent(fields, 1);
  EXPECT_EQ(fields, QStringList{"B"});
  Table->GetUsedFieldsValue(fields, QStringLiteral("1.25"), 0);
  EXPECT_EQ(fields, QStringList{"A"});
  // The number 1.25 finds the row whose A holds that text, row 2, and returns its B; an unknown
  // field name gives an empty text.
  EXPECT_EQ(Table->GetFieldContentByFieldContent(QStringLiteral("B"), QStringLiteral("A"), 1.25), QStringLiteral("k"));
  EXPECT_EQ(Table->GetFieldContentByFieldContent(QStringLiteral("NO"), QStringLiteral("A"), 1.25), QString());
  EXPECT_EQ(Table->GetMaxFieldContentLen(QStringLiteral("A")), 4);
  EXPECT_EQ(Table->GetMaxFieldContentLen(QStringLiteral("NO")), 0);
  TStringList content;
  EXPECT_EQ(Table->GetFieldContentList(QStringLiteral("NO"), content, 0), 0);
  EXPECT_EQ(Table->GetFieldContentList(QStringLiteral("A"), content, ContentListBit(tfclo_ignoreempty)), 3);
}

TEST_F(TableColumns, ChangeINVID) {
  TextFields({"PRJ_ID", "INVID"});
  Record()->SetValue(1, QStringLiteral("XYZ9870012POINT1"));
  Record()->SetValue(1, QStringLiteral("XYZ9870012"));
  // The first ten characters are rewritten: XYZ987 becomes ABC123, and 0012 becomes 7 padded to
  // 0007. What follows, such as POINT1, stays.
  Table->ChangeINVID(QStringLiteral("ABC123"), 7);
  EXPECT_EQ(ColumnOf(*Table, 1), (QStringList{"ABC1230007POINT1", "ABC1230007"}));
  auto without = TableWith({"A"});
  without->AppendRecord()->SetValue(0, QStringLiteral("same"));
  without->ChangeINVID(QStringLiteral("ABC123"), 7);
  EXPECT_EQ(ColumnOf(*without, 0), QStringList{"same"});
}

TEST_F(TableColumns, GetFreeID) {
  TextFields({"GRP", "ID"});
  const auto row = [&](const char* g, const char* id) {
    TGClass_Record* r = Record();
    r->SetValue(0, QString::fromLatin1(g));
    r->SetValue(1, QString::fromLatin1(id));
    return r;
  };
  row("G", "P-1");
  row("G", "P-2");
  TGClass_Record* four = row("G", "P-4");
  // Belongs to another group, so 3 stays free in G; the P-x row below has no number to count.
  row("H", "P-3");
  row("G", "P-x");
  struct TCase {
    const char* Group;
    const char* Value;
    const char* IDField;
    bool Exclude4, UseGap;
    qint32 Expected;
  };
  // G holds 1, 2 and 4: the gap search gives 3, without it the highest plus one gives 5, and with
  // row four excluded 2 + 1 gives 3. An unknown group or field gives 1.
  const TCase cases[] = {
      {"GRP", "G", "ID", false, true, 3},  {"GRP", "G", "ID", false, false, 5},
      {"GRP", "G", "ID", true, false, 3},  {"GRP", "none", "ID", false, false, 1},
      {"GRP", "none", "ID", false, true, 1}, {"NOFIELD", "G", "ID", false, false, 1},
      {"GRP", "G", "NOFIELD", false, false, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Group << "=" << c.Value << " gap " << c.UseGap << " excl " << c.Exclude4);
    EXPECT_EQ(Table->GetFreeID(QString::fromLatin1(c.Group), QString::fromLatin1(c.Value),
                               QString::fromLatin1(c.IDField), c.Exclude4 ? four : nullptr, c.UseGap),
              c.Expected);
  }
}
