// Laboratory file transforms: the long-to-wide transform by import options and the
// line-tagged laboratory files.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "base/StringList.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_GUIDCopy.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Table.h"

namespace {
// Checks two transforms that rebuild the fixture's table from laboratory data. For the
// long-to-wide one, each test fills Source with one row per measured value and lets Options name
// the group, parameter and value fields; the result has one record per group and one column per
// parameter. The line-tagged one takes a string list instead and uses neither Source nor Options.
// SetUp must run before Row, which writes its values by position into the fields created there.
class TableLab : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    Source = TGClass_Table::CreateRoot();
    for (const char* n : {"SAMPLE", "DATE", "PARAM", "VALUE", "LAB"})
      Source->TableStructure()->FieldDefs()->AddTextFieldDef(QString::fromLatin1(n), 20);
    Options = TGClass_GMesImportDataSourceLDM::CreateRoot();
    Options->GroupFields()->AddString(QStringLiteral("SAMPLE"));
    Options->GroupFields()->AddString(QStringLiteral("DATE"));
    Options->SetParameterField(QStringLiteral("PARAM"));
    Options->SetValueField(QStringLiteral("VALUE"));
  }
  void Row(const char* Sample, const char* Date, const char* Param, const char* Value, const char* Lab = "L1") {
    TGClass_Record* r = Source->AppendRecord();
    int i = 0;
    for (const char* v : {Sample, Date, Param, Value, Lab}) r->SetValue(i++, QString::fromLatin1(v));
  }
  QStringList FieldNames() const {
    QStringList names;
    for (int i = 0; i < Fields()->Count(); ++i) names << Fields()->GetFieldName(i);
    return names;
  }
  TQuarloPtr<TGClass_Table> Source;
  TQuarloPtr<TGClass_GMesImportDataSourceLDM> Options;
};
}  // namespace

TEST_F(TableLab, LongToWide) {
  // The target starts with a field and a record of its own; neither may survive the transform.
  TextFields({"OLD"});
  Record()->SetValue(0, QStringLiteral("gone"));
  // The blanks around the name are trimmed, so this row and the plain "pH" of S2 share one column.
  Row("S1", "01.01.2024", " pH ", "7.1");
  Row("S1", "01.01.2024", "Cl", "12");
  Row("S2", "02.01.2024", "pH", "6.9", "L2");
  Row("S2", "02.01.2024", "Na", "");  // an empty value leaves its cell empty
  Row("S2", "02.01.2024", "Cl", "30");
  Row("S2", "02.01.2024", "Cl", "31");  // the later value wins
  Row("S3", "03.01.2024", "", "5");     // no parameter: no row
  ASSERT_TRUE(Table->TransformLDMTable(Source.get(), Options.get()));
  // Group fields come first in option order, then the parameters sorted by name rather than by
  // first appearance, which would put pH before Cl.
  EXPECT_EQ(FieldNames(), (QStringList{"SAMPLE", "DATE", "Cl", "Na", "pH"}));
  ASSERT_EQ(Table->RecordCount(), 2);
  EXPECT_EQ(ColumnOf(*Table, 0), (QStringList{"S1", "S2"}));
  EXPECT_EQ(ColumnOf(*Table, 2), (QStringList{"12", "31"}));
  EXPECT_EQ(ColumnOf(*Table, 3), (QStringList{"", ""}));
  EXPECT_EQ(ColumnOf(*Table, 4), (QStringList{"7.1", "6.9"}));
  EXPECT_EQ(Fields()->Field(4)->Field_Len(), 255);
  // The other source fields go with the class data and into each value's comment.
  auto* others = QuarloDynCast<TGClass_FieldDefs>(Table->TableClassData());
  ASSERT_NE(others, nullptr);
  ASSERT_EQ(others->Count(), 1);
  EXPECT_EQ(others->GetFieldName(0), QStringLiteral("LAB"));
  // Record 1 is S2 and field 4 is pH, whose source row was the one with laboratory L2.
  ASSERT_NE(Table->GetRecord(1)->GetValueExtRead(4), nullptr);
  EXPECT_EQ(Table->GetRecord(1)->GetValueExtRead(4)->MesComment(), QStringLiteral("LAB:L2"));
}

TEST_F(TableLab, LongToWideRefusals) {
  Row("S1", "01.01.2024", "pH", "7");
  const struct Case {
    const char* What;
    std::function<void(TGClass_GMesImportDataSourceLDM&)> Change;
    // Fields the target holds after the refusal. OLD is gone in every case; the last case leaves 2
    // because SAMPLE and DATE were added before NOPE was not found.
    int FieldsLeft;
  } cases[] = {
      {"a missing parameter field", [](auto& o) { o.SetParameterField(QStringLiteral("NOPE")); }, 0},
      {"a missing value field", [](auto& o) { o.SetValueField(QStringLiteral("NOPE")); }, 0},
      {"no group fields", [](auto& o) { o.GroupFields()->SetText(QString()); }, 0},
      {"a missing group field after a found one", [](auto& o) { o.GroupFields()->AddString(QStringLiteral("NOPE")); }, 2},
  };
  for (const Case& c : cases) {
    // Builds new Source and Options for each case, so one case's change cannot cause the next
    // one's refusal.
    SetUp();
    Row("S1", "01.01.2024", "pH", "7");
    TextFields({"OLD"});
    Record();
    c.Change(*Options);
    EXPECT_FALSE(Table->TransformLDMTable(Source.get(), Options.get())) << c.What;
    EXPECT_EQ(Table->RecordCount(), 0) << c.What;
    EXPECT_EQ(Fields()->Count(), c.FieldsLeft) << c.What;
  }
}

TEST_F(TableLab, LineTaggedLaboratoryFile) {
  TStringList lines;
  for (const char* l : {"PPA>Zn\\x\\<\\0.5\\mg/l",  // before any sample: only its column
                        "OCT>4711\\12.03.2024 09:15\\a\\b\\c\\d\\Well 1",
                        "EST>MP 7",
                        "PPA> pH \\x\\ 7.2 \\ \\",
                        "PPA>Cl\\x\\<\\ 5 \\",
                        "OCT>4712\\13.03.2024\\a\\b\\c\\d\\Well 2",
                        "PPA>pH\\x\\6.8\\\\"})
    lines.Add(QString::fromLatin1(l));
  ASSERT_TRUE(Table->TransformOctowareLines(lines));
  // The sort is case-sensitive: Zn comes before pH, although a sort ignoring case would reverse
  // them.
  EXPECT_EQ(FieldNames(), (QStringList{"ID", "Measuerement point", "SMPNAME", "SMPDATE", "SMPTIME", "Cl", "Zn", "pH"}));
  ASSERT_EQ(Table->RecordCount(), 2);
  EXPECT_EQ(ColumnOf(*Table, 0), (QStringList{"4711", "4712"}));
  // The measuring point belongs to the sample open at its EST line; 4712 has none and does not
  // inherit MP 7.
  EXPECT_EQ(ColumnOf(*Table, 1), (QStringList{"MP 7", ""}));
  EXPECT_EQ(ColumnOf(*Table, 2), (QStringList{"Well 1", "Well 2"}));
  EXPECT_EQ(ColumnOf(*Table, 3), (QStringList{"12.03.2024", "13.03.2024"}));
  EXPECT_EQ(ColumnOf(*Table, 4), (QStringList{"09:15", ""}));
  // The third and fourth parts are trimmed and joined: "<" and " 5 " give "<5", while " 7.2 " and
  // a blank give "7.2".
  EXPECT_EQ(ColumnOf(*Table, 5), (QStringList{"<5", ""}));
  EXPECT_EQ(ColumnOf(*Table, 6), (QStringList{"", ""}));
  EXPECT_EQ(ColumnOf(*Table, 7), (QStringList{"7.2", "6.8"}));
  TStringList none;
  // With no OCT line there is no sample to fill, and the transform reports failure.
  none.Add(QStringLiteral("EST>nothing"));
  EXPECT_FALSE(Table->TransformOctowareLines(none));
}
