// The run-time calculations of the statistic and plausibility reports: collecting values by
// period, the result rows, the parameter trees, and the plausibility test over a table.
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "support/ProgressDouble.h"
#include "base/Clock.h"
#include "base/NumberText.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "graphics/reportmodel/TG_GReport.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "tables/TG_MesValueExtension.h"
#include "graphics/reportmodel/TG_Report.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MesParamGroups.h"
#include "measurements/TG_MeasurementDescription.h"
#include "tables/TG_CompList.h"
#include "objects/TG_QuarloObject.h"
#include "objectmodel/TG_QuarloTree.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// The result starts at 0, the same value AddValue takes as "no date", so a date that is to be
// stored must be a real calendar day.
TDateTime Day(int Year, int Month, int DayOfMonth) {
  TDateTime value = 0;
  TryEncodeDate(Year, Month, DayOfMonth, value);
  return value;
}

// A measurement table of the data type WAS: the value field PH with 2 decimals and, unless
// left out, the sample date.
TQuarloPtr<TGClass_Table> WaterTable(bool WithDate = true) {
  // The order of the fields is fixed: LOCID is 0, WAS:PH is 1 and WAS:SMPDATE is 2. AddValue
  // writes by these positions, so a field put in between would send its values to the wrong
  // column.
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* defs = table->TableStructure()->FieldDefs();
  defs->AddField(QStringLiteral("LOCID"), QStringLiteral("C"), 20, 0);
  defs->AddField(QStringLiteral("WAS:PH"), QStringLiteral("N"), 10, 2, QStringLiteral("pH value"));
  // The date comes last so that leaving it out does not shift the positions of the other two.
  if (WithDate) defs->AddField(QStringLiteral("WAS:SMPDATE"), QStringLiteral("D"), 10, 0);
  return table;
}

// Appends one record by field position. With Date at 0 the date column is not touched, which makes
// the call usable on a table built without a sample date, where position 2 does not exist.
void AddValue(TGClass_Table* Table, const QString& Value, TDateTime Date = 0) {
  TGClass_Record* r = Table->AppendRecord();
  r->SetValue(0, QStringLiteral("B1"));
  r->SetValue(1, Value);
  if (Date != 0) r->SetValueDate(2, Date);
}

// Fixture with one manual parameter, WAS:PH, over a small measurement table. A test fills data,
// calls Run and reads the result row by offsets from start. Run may be called again after a change
// of options or records, since it builds a new result table and clears the collected values first.
class ReportStatTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    stat = TGClass_ReportStat::CreateRoot();
    // The parameter below goes into the manual list, so the source must be manual for the
    // calculation to use it.
    stat->SetParameterSourceType(pms_Manuell);
    // param points into the list held by stat; the fixture does not own it, and it must not be
    // used once stat is replaced.
    param = stat->ManuellParams()->AddParam();
    param->SetParameterName(QStringLiteral("WAS:PH"));
    data = WaterTable();
  }
  // The engine's order of work for one investigation point.
  void Run() {
    // A new table for each run keeps the rows of an earlier run out of the record counts that the
    // tests check.
    result = TGClass_Table::CreateRoot();
    // Adds the result fields and returns the position of the first one. WriteResults needs that
    // position later, and Cell counts its offsets from it.
    start = stat->PrepareStatisticFields(result.get());
    // Values stay in the parameters from one run to the next, so without this step a second Run
    // would count the earlier records again.
    stat->ClearParameterRunTimeValues();
    // Binds the parameters to fields of the data table by name. It has to come before the values
    // are read, because a parameter without a bound field collects nothing.
    stat->PrepareStatParams(data->TableStructure()->FieldDefs());
    stat->AppendValuesFromTable(data.get());
    // The first data record supplies the master data, such as the sample date, for the result
    // rows. An empty table has no such record, so null is passed; AParameterWithoutValues runs
    // this way.
    stat->WriteResults(result.get(), data.get(), data->RecordCount() ? data->GetRecord(0) : nullptr, start);
  }
  // K is an offset into the 24 result fields, not a field position. As the tests below use them: 0
  // caption, 1 short name, 3 count of numeric values, 4 average, 7 year, 8 month, 9 to 11 counts
  // of special values, 12 median, 13 standard deviation, 14 variance, 15 sum, 16 and 17 first
  // value and its date, 18 and 19 last value and its date, 20 and 21 dates of minimum and maximum,
  // 22 count of all values, 23 weighted average.
  QString Cell(int Row, int K) const { return result->GetRecord(Row)->GetValue(start + K); }
  // The first and last value show the locale's decimal separator; the statistics a dot.
  static QString Num(const char* Dotted) { return DotToDecimalSeparator(QString::fromLatin1(Dotted)); }

  TQuarloPtr<TGClass_ReportStat> stat;
  TGClass_ReportStatParam* param = nullptr;
  TQuarloPtr<TGClass_Table> data, result;
  // Holds -1 until Run or a test has prepared the result fields, so Cell is meaningful only after
  // that.
  int start = -1;
};

// Checks the layout that Cell relies on: the date and time fields of the parameter's data type
// come first, then the block of result fields.
TEST_F(ReportStatTest, ResultFieldsFollowTheDateFieldsOfEachDataType) {
  Run();
  TGClass_FieldDefs* defs = result->TableStructure()->FieldDefs();
  // The one data type, WAS, brings two fields, SMPDATE and SMPTIME, so the result block begins at
  // 2.
  ASSERT_EQ(start, 2);
  EXPECT_EQ(defs->GetFieldName(0), QStringLiteral("WAS:SMPDATE"));
  EXPECT_EQ(defs->GetFieldName(1), QStringLiteral("WAS:SMPTIME"));
  // Two date fields plus 24 result fields, which makes 23 the highest valid offset for Cell.
  ASSERT_EQ(defs->Count(), 2 + 24);
  EXPECT_EQ(defs->GetFieldName(start + 12), QStringLiteral("%MESPARAMMEDIAN"));
  EXPECT_EQ(defs->GetFieldName(start + 23), QStringLiteral("%MESPARAMWEIGHTEDAVERAGE"));
  // Offset 17, the date of the first value, is typed as a date field and not as text.
  EXPECT_EQ(defs->Field(start + 17)->Field_Type(), QStringLiteral("D"));
  // no parameter bound to a field: no row
  param->SetParameterName(QStringLiteral("WAS:NOPE"));
  // With a record present, the missing row can only come from the parameter name, which matches no
  // field of the table.
  AddValue(data.get(), QStringLiteral("7"), Day(2023, 1, 1));
  Run();
  EXPECT_EQ(result->RecordCount(), 0);
}

// Runs the same records through the period settings and checks how many rows come out and what
// year and month they carry.
TEST_F(ReportStatTest, PeriodsGroupTheValues) {
  // The February value stands between the two January values on purpose: grouping must go by date,
  // not by runs of neighbouring records.
  AddValue(data.get(), QStringLiteral("1"), Day(2023, 1, 15));
  AddValue(data.get(), QStringLiteral("3"), Day(2023, 2, 3));
  AddValue(data.get(), QStringLiteral("2"), Day(2023, 1, 20));
  stat->SetTimePeriod(repStat_MonthYear);
  Run();
  // January holds 1 and 2, February holds 3, so three records give two rows, in the order of their
  // periods.
  ASSERT_EQ(result->RecordCount(), 2);
  EXPECT_EQ(Cell(0, 7), QStringLiteral("2023"));
  EXPECT_EQ(Cell(0, 8), QStringLiteral("01"));
  EXPECT_EQ(Cell(0, 3), QStringLiteral("2"));
  // (1 + 2) / 2 = 1.5, written with the two decimals of the field PH.
  EXPECT_EQ(Cell(0, 4), QStringLiteral("1.50"));
  EXPECT_EQ(Cell(0, 0), QStringLiteral("pH value"));
  EXPECT_EQ(Cell(0, 1), QStringLiteral("PH"));
  EXPECT_EQ(Cell(1, 8), QStringLiteral("02"));
  EXPECT_EQ(Cell(1, 3), QStringLiteral("1"));
  // the master data of the first record come along
  EXPECT_EQ(result->GetRecord(0)->GetValue(0), DateToStoredText(Day(2023, 1, 15)));

  // no period: one row, no year or month
  stat->SetTimePeriod(repStat_none);
  Run();
  ASSERT_EQ(result->RecordCount(), 1);
  EXPECT_EQ(Cell(0, 3), QStringLiteral("3"));
  EXPECT_EQ(Cell(0, 7), QString());
  EXPECT_EQ(Cell(0, 8), QString());
  // first and last by their own dates
  EXPECT_EQ(Cell(0, 16), Num("1.00"));
  // The value 3 was appended second but has the latest date, 3 February, so it is the last value;
  // the order of the records does not matter.
  EXPECT_EQ(Cell(0, 18), Num("3.00"));
  EXPECT_EQ(Cell(0, 19), DateToStoredText(Day(2023, 2, 3)));

  // monthly: only the year of the earliest date
  AddValue(data.get(), QStringLiteral("9"), Day(2022, 12, 1));
  stat->SetTimePeriod(repStat_monthly);
  Run();
  // The table now holds one value of December 2022 and three of 2023, yet a single row comes out,
  // for 2022 and month 12.
  ASSERT_EQ(result->RecordCount(), 1);
  EXPECT_EQ(Cell(0, 7), QStringLiteral("2022"));
  EXPECT_EQ(Cell(0, 8), QStringLiteral("12"));
  stat->SetTimePeriod(repStat_annually);
  Run();
  // By year the same four values fall into two rows, 2022 with one value and 2023 with three. The
  // month cell stays empty because a row covers a whole year.
  ASSERT_EQ(result->RecordCount(), 2);
  EXPECT_EQ(Cell(0, 7), QStringLiteral("2022"));
  EXPECT_EQ(Cell(1, 7), QStringLiteral("2023"));
  EXPECT_EQ(Cell(1, 8), QString());
}

// Checks the figures by hand-worked numbers, first for a single value and then for three values
// with a tie.
TEST_F(ReportStatTest, StatisticsOfTheValues) {
  AddValue(data.get(), QStringLiteral("5"), Day(2023, 3, 1));
  Run();
  ASSERT_EQ(result->RecordCount(), 1);
  // Every figure takes the decimals of the parameter's field (two), the worked-out ones too.
  for (int k : {4, 5, 6, 12, 15, 23}) EXPECT_EQ(Cell(0, k), QStringLiteral("5.00")) << k;
  // The standard deviation and the variance divide by n - 1, which is 0 for one value, so both
  // show NAN instead of a number.
  EXPECT_EQ(Cell(0, 13), QStringLiteral("NAN"));
  EXPECT_EQ(Cell(0, 14), QStringLiteral("NAN"));
  EXPECT_EQ(Cell(0, 22), QStringLiteral("1"));

  // Removes the records but keeps the fields, so AddValue can go on writing by the same positions.
  data->ClearRecords();
  AddValue(data.get(), QStringLiteral("2"), Day(2023, 3, 1));
  AddValue(data.get(), QStringLiteral("4"), Day(2023, 3, 2));
  AddValue(data.get(), QStringLiteral("4"), Day(2023, 3, 3));
  Run();
  // The maximum 4 occurs on 2 and 3 March; the date of the first occurrence is kept.
  EXPECT_EQ(Cell(0, 21), DateToStoredText(Day(2023, 3, 2)));
  EXPECT_EQ(Cell(0, 20), DateToStoredText(Day(2023, 3, 1)));
  // 10 / 3 = 3.333, cut to two decimals by rounding.
  EXPECT_EQ(Cell(0, 4), QStringLiteral("3.33"));
  EXPECT_EQ(Cell(0, 12), QStringLiteral("4.00"));
  // The squared distances from 3.333 are 1.778, 0.444 and 0.444, together 2.667. Divided by n - 1
  // = 2 this gives 1.33; dividing by n would give 0.89.
  EXPECT_EQ(Cell(0, 14), QStringLiteral("1.33"));
  // The square root of the unrounded variance: sqrt(1.3333) = 1.1547, shown as 1.15.
  EXPECT_EQ(Cell(0, 13), QStringLiteral("1.15"));
  EXPECT_EQ(Cell(0, 15), QStringLiteral("10.00"));
  // trapezoids over the scaled dates 0, 0.5, 1: (3 + 4) / 2
  EXPECT_EQ(Cell(0, 23), QStringLiteral("3.50"));
}

// Negative numbers in the value field carry a meaning: -0.4 stands for a result below a detection
// limit of 0.4, while -99 and -88 are codes. The test follows how each of them is counted and
// shown.
TEST_F(ReportStatTest, SpecialValuesAndTheDetectionLimit) {
  AddValue(data.get(), QStringLiteral("-0.4"), Day(2023, 3, 1));
  // With the factor in use, a value below the limit becomes an ordinary number: 0.4 times one half
  // gives 0.20. It then counts at offset 3 and no longer at offset 11.
  param->SetUseDetectionLimitFactor(true);
  Run();
  EXPECT_EQ(Cell(0, 3), QStringLiteral("1"));
  EXPECT_EQ(Cell(0, 4), QStringLiteral("0.20"));
  EXPECT_EQ(Cell(0, 11), QStringLiteral("0"));
  param->SetUseDetectionLimitFactor(false);
  Run();
  // Without the factor there is no numeric value left, and the count shows as empty, not as 0.
  EXPECT_EQ(Cell(0, 3), QString());
  EXPECT_EQ(Cell(0, 11), QStringLiteral("1"));
  // The first value is shown even though it enters no statistic: the minus sign turns into "<"
  // before the limit.
  EXPECT_EQ(Cell(0, 16), QStringLiteral("<") + Num("0.40"));
  EXPECT_EQ(Cell(0, 17), DateToStoredText(Day(2023, 3, 1)));

  // the codes count apart and show as their texts
  AddValue(data.get(), QStringLiteral("-99"), Day(2023, 3, 2));
  AddValue(data.get(), QStringLiteral("-88"), Day(2023, 3, 3));
  AddValue(data.get(), QStringLiteral("7"), Day(2023, 3, 4));
  Run();
  EXPECT_EQ(Cell(0, 9), QStringLiteral("1"));
  EXPECT_EQ(Cell(0, 10), QStringLiteral("1"));
  EXPECT_EQ(Cell(0, 11), QStringLiteral("1"));
  // Four records in all: one below the limit, one for each of the two codes, and the 7. The three
  // special counts and the numeric count add up to this total.
  EXPECT_EQ(Cell(0, 22), QStringLiteral("4"));
  EXPECT_EQ(Cell(0, 3), QStringLiteral("1"));
  // The 7 has the latest date, so it is the last value, while the value below the limit remains
  // the first.
  EXPECT_EQ(Cell(0, 18), Num("7.00"));

  // a blank cell: dropped without blank data, counted with it
  data->ClearRecords();
  AddValue(data.get(), QString(), Day(2023, 3, 1));
  AddValue(data.get(), QStringLiteral("1"), Day(2023, 3, 2));
  Run();
  // The blank record is not in the total; the 1 alone is counted.
  EXPECT_EQ(Cell(0, 22), QStringLiteral("1"));
  stat->BlankDataOption()->SetBlankStatistikData(repStat_InsertBlankData);
  Run();
  // Once blank data are inserted, the empty cell is counted at offset 11, the same place as the
  // values below the detection limit.
  EXPECT_EQ(Cell(0, 11), QStringLiteral("1"));
  EXPECT_EQ(Cell(0, 22), QStringLiteral("2"));
  // The blank has the earlier date, 1 March, so it becomes the first value, and having no number
  // it shows as NAN.
  EXPECT_EQ(Cell(0, 16), QStringLiteral("NAN"));
}

// The data table stays empty for all cases here, so the options alone decide whether a row appears
// and what its counts show.
TEST_F(ReportStatTest, AParameterWithoutValues) {
  // One combination of the two options and the number of rows expected for it.
  struct Case {
    TNoDataDisplayType Show;
    TBlankDataType Blank;
    int Rows;
  };
  const Case cases[] = {
      {repStat_ShowZero, repStat_NoBlankData, 1},
      {repStat_ShowEmpty, repStat_NoBlankData, 1},
      {repStat_DontShow, repStat_NoBlankData, 0},
      {repStat_ShowZero, repStat_InsertBlankData, 0},
  };
  for (const Case& c : cases) {
    stat->BlankDataOption()->SetShowZeroCounter(c.Show);
    stat->BlankDataOption()->SetBlankStatistikData(c.Blank);
    Run();
    // The last case shows that the options interact: ShowZero gives a row without blank data, but
    // none when blank data are inserted.
    ASSERT_EQ(result->RecordCount(), c.Rows) << int(c.Show) << int(c.Blank);
    if (!c.Rows) continue;
    EXPECT_EQ(Cell(0, 0), QStringLiteral("pH value"));
    // The counts read "0" or nothing, depending on the option; the row itself and its caption are
    // there in both cases.
    const QString zero = c.Show == repStat_ShowZero ? QStringLiteral("0") : QString();
    for (int k : {3, 9, 10, 11}) EXPECT_EQ(Cell(0, k), zero) << k;
    // Without values there is no average, so this cell stays empty even where the counts show
    // zeros.
    EXPECT_EQ(Cell(0, 4), QString());
  }
}

TEST_F(ReportStatTest, WithoutASampleDateEveryValueIsOfToday) {
  // Replaces the table from SetUp by one without WAS:SMPDATE. The calls below pass no date, since
  // there is no column to hold it.
  data = WaterTable(false);
  AddValue(data.get(), QStringLiteral("1"));
  AddValue(data.get(), QStringLiteral("2"));
  Run();
  ASSERT_EQ(result->RecordCount(), 1);
  // Both values get the current day as their date, so the first and the last date are equal.
  EXPECT_EQ(Cell(0, 17), DateToStoredText(Date()));
  EXPECT_EQ(Cell(0, 19), DateToStoredText(Date()));
  // Both values are kept although they share one date.
  EXPECT_EQ(Cell(0, 3), QStringLiteral("2"));
}

// Follows the same steps as Run, but over two tables, so Run itself cannot be used: it would clear
// the first table's values before reading the second.
TEST_F(ReportStatTest, MergedInvestigationPointsGiveOneRow) {
  auto second = WaterTable();
  AddValue(data.get(), QStringLiteral("1"), Day(2023, 1, 1));
  AddValue(second.get(), QStringLiteral("3"), Day(2023, 1, 2));
  result = TGClass_Table::CreateRoot();
  start = stat->PrepareStatisticFields(result.get());
  // Belongs before the loop. Inside it, the value 1 of the first table would be lost when the
  // second is read.
  stat->ClearParameterRunTimeValues();
  for (TGClass_Table* t : {data.get(), second.get()}) {
    // The binding is made again for each table, because it refers to the fields of that table; the
    // values collected so far stay in the parameter.
    stat->PrepareStatParams(t->TableStructure()->FieldDefs());
    stat->AppendValuesFromTable(t);
  }
  EXPECT_EQ(stat->FMinDateTime, Day(2023, 1, 2)) << "the last table's range only";
  // The master data come from the second table, while the statistics cover both.
  stat->WriteResults(result.get(), second.get(), second->GetRecord(0), start);
  ASSERT_EQ(result->RecordCount(), 1);
  EXPECT_EQ(Cell(0, 3), QStringLiteral("2"));
  // (1 + 3) / 2 = 2.00, which needs a value from each of the two tables.
  EXPECT_EQ(Cell(0, 4), QStringLiteral("2.00"));
}

// The tree has one root with a child for each result field. The text of a node is a caption, three
// spaces and the field name in brackets.
TEST_F(ReportStatTest, ParameterTreeSortsTheResultsByCaption) {
  auto tree = TGClass_QuarloTree::CreateRoot();
  TGClass_ReportStat::BuildReportStatParameters(tree.get());
  TGClass_QuarloTreeNode* root = tree->Items()->Node(0);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Text(), ResStr(3722) + QStringLiteral("   [CALCPARS]"));
  // The same 24 as in the result table: a result field that is added or removed has to change both
  // places.
  ASSERT_EQ(root->Items()->Count(), 24);
  QStringList texts;
  for (int i = 0; i < 24; ++i) texts << root->Items()->Node(i)->Text();
  QStringList sorted = texts;
  // Sorts a copy by the expected rule, without regard to case, and compares it with the tree. A
  // stable sort leaves entries that compare as equal in the tree's own order, so ties cannot fail
  // the test.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(texts, sorted);
  EXPECT_TRUE(texts.contains(ResStr(6150) + QStringLiteral("   [%MESPARAMMEDIAN]")));
}

// Checks that the source type decides which of the two parameter lists is in use.
TEST_F(ReportStatTest, TheTreeShowsTheManualListOnlyWhenUsed) {
  EXPECT_TRUE(stat->UseManualParams());
  stat->SetParameterSourceType(pms_Auto);
  EXPECT_FALSE(stat->UseManualParams());
  // no element to ask: the automatic list stays empty
  stat->AutoParams()->Params()->AddParam();
  // Builds the automatic list anew. The parameter added just above disappears, because a stat
  // without a parent has nobody to give it names.
  stat->CheckAutoParams();
  // The manual list still holds WAS:PH from SetUp, so a count of 0 also shows that Params follows
  // the source type.
  EXPECT_EQ(stat->Params()->Count(), 0);
}

// --- plausibility ------------------------------------------------------------------------------

class PlausiTest : public ReportTest {
 protected:
  // Builds a table of three records with different answers to the rules: S1 has 5, S2 is blank and
  // S3 has 8. The blank one is there for formulas that cannot be decided.
  void SetUp() override {
    ReportTest::SetUp();
    calc = TGClass_PlausiCalculator::CreateRoot();
    object = TGClass_QuarloObject::CreateRoot();
    table = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* defs = table->TableStructure()->FieldDefs();
    defs->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 20, 0);
    defs->AddField(QStringLiteral("PH"), QStringLiteral("N"), 10, 2);
    for (const char* ph : {"5", "", "8"}) {
      TGClass_Record* r = table->AppendRecord();
      // The count already includes the record just appended, so the names run from S1 to S3.
      r->SetValue(0, QStringLiteral("S%1").arg(table->RecordCount()));
      r->SetValue(1, QString::fromLatin1(ph));
    }
  }
  // Adds a rule to the calculator, which keeps it; the pointer returned is for looking at it
  // later. The order of the calls matters, because the position of a rule becomes part of its
  // message field: the first rule "High" writes to %P0_High. The mode tells which outcome of the
  // formula is bad: true for pm_UnPlausible, false for pm_Plausible.
  TGClass_Plausibility* AddRule(const QString& Name, const QString& Formula, TPlausiMode Mode,
                                const QString& Message = QStringLiteral("bad $NAME$")) {
    TGClass_Plausibility* rule = calc->Plausibilities()->AddPlausibility();
    rule->SetName(Name);
    rule->SetFormula(Formula);
    rule->SetPlausiMode(Mode);
    rule->SetMessageMacro(Message);
    return rule;
  }
  // Returns the values of one field from top to bottom, one per record, so a whole column can be
  // compared at once. The field must exist in the table.
  QStringList Column(const TGClass_Table& T, const QString& Field) const {
    QStringList values;
    const int index = T.FindFieldIndex(Field);
    for (int r = 0; r < T.RecordCount(); ++r) values << T.GetRecord(r)->GetValue(index);
    return values;
  }

  TQuarloPtr<TGClass_PlausiCalculator> calc;
  TQuarloPtr<TGClass_QuarloObject> object;
  TQuarloPtr<TGClass_Table> table;
};

// Runs one rule under the three presentations. Without any rule no record is implausible, so the
// default setting gives an empty table and pp_ShowAll gives all three records.
TEST_F(PlausiTest, PresentationDecidesWhichRecordsStay) {
  EXPECT_EQ(calc->PlausiPresentation(), pp_ShowImplausible);
  EXPECT_EQ(calc->CalculatePlausis(object.get(), table.get())->RecordCount(), 0) << "no rules: nothing implausible";
  calc->SetPlausiPresentation(pp_ShowAll);
  EXPECT_EQ(calc->CalculatePlausis(object.get(), table.get())->RecordCount(), 3);

  AddRule(QStringLiteral("High"), QStringLiteral("$PH$ > 6"), pm_UnPlausible);
  auto all = calc->CalculatePlausis(object.get(), table.get());
  // Only S3 with 8 > 6 gets a message, and $NAME$ in it is replaced from that same record. The
  // blank S2 gets none.
  EXPECT_EQ(Column(*all, QStringLiteral("%P0_High")), (QStringList{QString(), QString(), QStringLiteral("bad S3")}));
  calc->SetPlausiPresentation(pp_ShowImplausible);
  EXPECT_EQ(Column(*calc->CalculatePlausis(object.get(), table.get()), QStringLiteral("NAME")),
            QStringList{QStringLiteral("S3")});
  calc->SetPlausiPresentation(pp_ShowPlausible);
  // S2 appears among the plausible records although its value is blank: what counts is that no
  // rule raised a message.
  EXPECT_EQ(Column(*calc->CalculatePlausis(object.get(), table.get()), QStringLiteral("NAME")),
            (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));
}

// Here the formula states what must hold, so a message appears when it is false. S1 fails with 5
// >= 6, S3 passes with 8, and S2 is blank: that is not taken as false.
TEST_F(PlausiTest, AnUndecidableRuleRaisesNoMessage) {
  AddRule(QStringLiteral("Min"), QStringLiteral("$PH$ >= 6"), pm_Plausible);
  calc->SetPlausiPresentation(pp_ShowAll);
  auto all = calc->CalculatePlausis(object.get(), table.get());
  EXPECT_EQ(Column(*all, QStringLiteral("%P0_Min")), (QStringList{QStringLiteral("bad S1"), QString(), QString()}));
}

// A variable may name a record other than the current one: (-1) is the record before it, (~) the
// last record of the table. Each such variable becomes a field of its own in the result.
TEST_F(PlausiTest, ShiftedVariablesReadOtherRecords) {
  AddRule(QStringLiteral("Jump"), QStringLiteral("$PH(-1)$ < $PH$"), pm_UnPlausible);
  AddRule(QStringLiteral("Last"), QStringLiteral("$PH(~)$ = $PH$"), pm_UnPlausible, QStringLiteral("last"));
  calc->SetPlausiPresentation(pp_ShowAll);
  auto all = calc->CalculatePlausis(object.get(), table.get());
  // S1 has no record before it, S2 reads the 5 of S1, and S3 reads the blank of S2. The first and
  // the third cell are therefore empty for different reasons.
  EXPECT_EQ(Column(*all, QStringLiteral("PH(-1)")), (QStringList{QString(), QStringLiteral("5"), QString()}));
  // The last record is the same for every row, so its 8 fills the whole column.
  EXPECT_EQ(Column(*all, QStringLiteral("PH(~)")), (QStringList{QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("8")}));
  // The added field takes over the numeric type of PH.
  EXPECT_EQ(all->TableStructure()->FieldDefs()->FindFieldDef(QStringLiteral("PH(-1)"))->Field_Type(), QStringLiteral("N"));
  // The comparison 8 = PH holds in the last record alone. The field name starts with %P1 because
  // the rule was added second.
  EXPECT_EQ(Column(*all, QStringLiteral("%P1_Last")), (QStringList{QString(), QString(), QStringLiteral("last")}));
}

// Guards two rules of the result table: copied fields come before the message fields, and the
// table passed in keeps its own fields and records.
TEST_F(PlausiTest, MessageFieldsFollowTheCopiedFieldsAndTheCallersTableStaysAsItWas) {
  AddRule(QStringLiteral("A"), QStringLiteral("$PH(-1)$ > 100"), pm_UnPlausible);
  AddRule(QStringLiteral("B"), QStringLiteral("$PH$ > 100"), pm_UnPlausible);
  calc->SetPlausiPresentation(pp_ShowAll);
  // The second pass shows that nothing piles up: field count, names and target positions are the
  // same as in the first.
  for (int pass = 0; pass < 2; ++pass) {
    auto all = calc->CalculatePlausis(object.get(), table.get());
    TGClass_FieldDefs* defs = all->TableStructure()->FieldDefs();
    // NAME and PH from the source, PH(-1) for the shifted variable, and one message field for each
    // of the two rules.
    ASSERT_EQ(defs->Count(), 5) << pass;
    EXPECT_EQ(defs->GetFieldName(2), QStringLiteral("PH(-1)"));
    EXPECT_EQ(defs->GetFieldName(3), QStringLiteral("%P0_A"));
    EXPECT_EQ(defs->GetFieldName(4), QStringLiteral("%P1_B"));
    // The calculation notes in each rule where its message goes. PH(-1) comes before the messages,
    // so rule B has position 4 and not 3.
    EXPECT_EQ(calc->Plausibilities()->Rule(1)->DestFieldIndex, 4);
  }
  EXPECT_EQ(table->TableStructure()->FieldDefs()->Count(), 2) << "a loop selection must not grow the caller's table";
  EXPECT_EQ(table->RecordCount(), 3);

  auto tree = TGClass_QuarloTree::CreateRoot();
  calc->BuildPlausiCalculatorParameters(tree.get());
  TGClass_QuarloTreeNode* root = tree->Items()->Node(0);
  ASSERT_TRUE(root);
  ASSERT_EQ(root->Items()->Count(), 2);
  // A rule's node joins the plain rule name and the message field name, the same %P1_B as in the
  // result table.
  EXPECT_EQ(root->Items()->Node(1)->Text(), QStringLiteral("B   [%P1_B]"));
}

// Tests the rules on a single record. The messages go into a list given by the caller, not into a
// table.
TEST_F(PlausiTest, OneRecordListsTheMessagesOfTheFailingRules) {
  TGClass_Plausibility* high = AddRule(QStringLiteral("High"), QStringLiteral("$PH$ > 6"), pm_UnPlausible);
  TGClass_Plausibility* low = AddRule(QStringLiteral("Low"), QStringLiteral("$PH$ < 9"), pm_UnPlausible, QStringLiteral("low"));
  TStringList list;
  // An entry from before the call; the count of 2 below shows that the list is emptied first.
  list.Add(QStringLiteral("old"));
  // Record 2 is S3 with 8, which makes both formulas true, 8 > 6 and 8 < 9, and both rules are of
  // the kind where true is bad.
  calc->CalculatePlausisOnSingleDS(object.get(), table.get(), table->GetRecord(2), list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], QStringLiteral("bad S3"));
  // Each message carries its rule as the attached object, so a caller can get from the text back
  // to the rule.
  EXPECT_EQ(list.Objects(0), high);
  EXPECT_EQ(list[1], QStringLiteral("low"));
  EXPECT_FALSE(low->IsPlausible);
  // Record 0 has 5: 5 > 6 is false and 5 < 9 is true, so the message of Low is the single entry
  // left.
  calc->CalculatePlausisOnSingleDS(object.get(), table.get(), table->GetRecord(0), list);
  ASSERT_EQ(list.Count(), 1);
  // IsPlausible holds the outcome of the latest call. It was set for the record before and has to
  // be reset here.
  EXPECT_TRUE(high->IsPlausible);
  EXPECT_EQ(table->TableStructure()->FieldDefs()->Count(), 2);
}

}  // namespace

// --- list comparison ---------------------------------------------------------------------------

namespace {

// An element that offers two parameters of its measurement program.
class TestProgramElement : public TG_Quarlo, public IQuarloMesProgramParameters {
  QUARLO_CLASS(TestProgramElement, TG_Quarlo)
 public:
  // Answers with the same two names whatever is asked, replacing the content of the list, and
  // notes the question in Asked. The suffix "/keys" records whether the caller wanted keys.
  void GetMesProgramParameterNames(const QString& ADatType, const QString& AMesProgName, QStringList& AList,
                                   bool AWithKeys) override {
    Asked = ADatType + u'/' + AMesProgName + (AWithKeys ? QStringLiteral("/keys") : QString());
    AList = {QStringLiteral("CL"), QStringLiteral("NO3")};
  }
  QString Asked;

 protected:
  // Protected, so tests get their instances through CreateRoot.
  TestProgramElement() = default;
};

// Covers three things in turn: generating parameters from the parent element, building the
// parameter tree, and finding an entry in the lists of the system description.
TEST_F(ReportTest, ListComparisonGeneratesItsParametersAndLooksUpListEntries) {
  RegisterQuarloClassTable({{TestProgramElement::StaticClass(), QuarloNoForms, 60580}});
  auto element = TestProgramElement::CreateRoot();
  auto lc = TGClass_ListComparison::CreateRoot();
  // The parent is the object asked for parameter names. It is declared before lc and so is
  // destroyed after it.
  lc->ParentQuarlo = element.get();
  lc->Base()->SetDataType(QStringLiteral("WAS"));
  lc->Base()->SetParameterSource(QStringLiteral("Main"));
  // Both settings belong to the automatic list as a whole and are copied to each generated
  // parameter, as checked below.
  lc->AutoParams()->SetSensitivity(80);
  lc->AutoParams()->SetViewOptListParam(lcmpExceeding_only);
  lc->CheckAutoParams();
  EXPECT_EQ(element->Asked, QStringLiteral("WAS/Main/keys"));
  ASSERT_EQ(lc->Params()->Params().size(), 2);
  // The element gives the bare name NO3; the data type is put in front to form the full name.
  EXPECT_EQ(lc->Params()->Params()[1]->ParameterName(), QStringLiteral("WAS:NO3"));
  EXPECT_EQ(lc->Params()->Params()[1]->Sensitivity(), 80);
  EXPECT_EQ(lc->Params()->Params()[1]->ViewOptListParam(), lcmpExceeding_only);
  // Without a data type the list is emptied and the parameters from the earlier call do not stay
  // behind.
  lc->Base()->SetDataType(QString());
  lc->CheckAutoParams();
  EXPECT_EQ(lc->AutoParams()->Params()->Count(), 0);

  auto tree = TGClass_QuarloTree::CreateRoot();
  // Set again because the tree puts the data type into its field names, as in WAS:SMPDATE.
  lc->Base()->SetDataType(QStringLiteral("WAS"));
  lc->BuildListComparisonParameters(tree.get());
  TGClass_QuarloTreeNode* root = tree->Items()->Node(0);
  ASSERT_TRUE(root);
  ASSERT_EQ(root->Items()->Count(), 3 + 11);
  EXPECT_EQ(root->Items()->Node(1)->Text(), ResStr(6161) + QStringLiteral("   [WAS:SMPDATE]"));

  // no system description, list or entry: nothing
  FreeSystemMeasurementDescription();
  EXPECT_EQ(TGClass_ListComparisonParam::GetCompListEntry(QStringLiteral("WAS"), QStringLiteral("Water"),
                                                          QStringLiteral("Drinking"), QStringLiteral("CL")),
            nullptr);
  // The description is one shared object for the whole process, which is why the test frees it
  // both before this part and at the end.
  TGClass_MeasurementDescription* description = CreateSystemMeasurementDescription();
  // The lookup goes down four levels: data type WAS, group Water, list Drinking, field CL. A name
  // that is unknown on one of the levels gives null, as the calls below show for the field and for
  // the list.
  TGClass_MeasurementDataType* type = description->DataTypes()->AddDataType(QStringLiteral("WAS"));
  auto* group = AddItemOf<TGClass_CompListGroup>(type->GetCompareLists());
  group->SetGroupName(QStringLiteral("Water"));
  TGClass_CompList* list = group->CompLists()->AddList(QStringLiteral("Drinking"), QStringLiteral("D"));
  TGClass_CompListField* chloride = list->CompListFields()->AddField(QStringLiteral("CL"), 250, QStringLiteral("mg/l"));
  // Returns the entry itself, not a copy, so the result must not be used after the description is
  // freed.
  EXPECT_EQ(TGClass_ListComparisonParam::GetCompListEntry(QStringLiteral("WAS"), QStringLiteral("Water"),
                                                          QStringLiteral("Drinking"), QStringLiteral("CL")),
            chloride);
  EXPECT_EQ(TGClass_ListComparisonParam::GetCompListEntry(QStringLiteral("WAS"), QStringLiteral("Water"),
                                                          QStringLiteral("Drinking"), QStringLiteral("NO3")),
            nullptr);
  EXPECT_EQ(TGClass_ListComparisonParam::GetCompListEntry(QStringLiteral("WAS"), QStringLiteral("Water"),
                                                          QStringLiteral("Other"), QStringLiteral("CL")),
            nullptr);
  // Leaves no description behind for the tests that follow.
  FreeSystemMeasurementDescription();
}

}  // namespace

// --- lab report --------------------------------------------------------------------------------

namespace {

// Fixture for the lab report. A test defines columns with texts, adds line definitions and
// samples, and lets Grid turn them into a report grid whose cells it reads. The column list cols
// comes from the base class.
class LaborTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    RegisterQuarloClassTable({{TestProgramElement::StaticClass(), QuarloNoForms, 60580}});
    element = TestProgramElement::CreateRoot();
    labor = TGClass_ReportLabor::CreateRoot();
    // Lines that take their parameters from a measurement program ask this parent for the names.
    labor->ParentQuarlo = element.get();
    object = TGClass_QuarloObject::CreateRoot();
    samples = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* defs = samples->TableStructure()->FieldDefs();
    // AddSample writes by position, so SMPNAME, WAS:CL and WAS:NO3 must stay at 0, 1 and 2.
    defs->AddField(QStringLiteral("SMPNAME"), QStringLiteral("C"), 20, 0);
    defs->AddField(QStringLiteral("WAS:CL"), QStringLiteral("N"), 10, 3, QStringLiteral("Chloride"))->SetField_Unit(QStringLiteral("mg/l"));
    defs->AddField(QStringLiteral("WAS:NO3"), QStringLiteral("N"), 10, 3, QStringLiteral("Nitrate"));
  }
  // Leaving out No3 gives a sample with an empty nitrate value, which tests use for lines without
  // a value.
  void AddSample(const QString& Name, const QString& Cl, const QString& No3 = QString()) {
    TGClass_Record* r = samples->AppendRecord();
    r->SetValue(0, Name);
    r->SetValue(1, Cl);
    r->SetValue(2, No3);
  }
  // The type is set first, because it tells which part of the line, such as LineText or LineParam,
  // the caller then fills in.
  TGClass_ReportLaborLine* AddLine(TGReportLaborLine Type) {
    TGClass_ReportLaborLine* line = labor->LaborLines()->AddLine();
    line->SetLineType(Type);
    return line;
  }
  void AddParamLine(const QString& Name) { AddLine(rplb_MesParam)->LineParam()->SetParameterName(Name); }
  // The call shared by most tests, with all switches off and no project description. Tests that
  // need a switch make the full call themselves.
  TQuarloPtr<TGClass_GReport> Grid() {
    return labor->CreateGReportFromData(object.get(), samples.get(), 0, QString(), cols.get(), false, false, false, 0,
                                        nullptr, false);
  }
  // Reads one column from the top line to the bottom line.
  QStringList ColumnTexts(const TGClass_GReport& AGrid, int ACol) const {
    QStringList texts;
    for (int i = 0; i < AGrid.LineCount(); ++i) texts << AGrid.GetCellText(ACol, i);
    return texts;
  }

  // Declared before labor, so it is destroyed after the report that points to it as its parent.
  TQuarloPtr<TestProgramElement> element;
  TQuarloPtr<TGClass_ReportLabor> labor;
  TQuarloPtr<TGClass_QuarloObject> object;
  TQuarloPtr<TGClass_Table> samples;
};

// Fixes the positions of the lab fields, which here start at 0 because defs is empty. In a report
// they follow the fields of the sample table.
TEST_F(LaborTest, LabColumnsFollowTheSampleFields) {
  auto defs = TGClass_FieldDefs::CreateRoot();
  labor->SetMultiAnalysesCount(3);
  labor->AddLaborParams(defs.get(), false);
  // 61 lab fields at positions 0 to 60, then one value field for the second and one for the third
  // analysis; the first uses %MESPARAMVALUE.
  ASSERT_EQ(defs->Count(), 61 + 2);
  EXPECT_EQ(defs->GetFieldName(2), QStringLiteral("%MESPARAMVALUE"));
  EXPECT_EQ(defs->GetFieldName(60), QStringLiteral("%MESPARAMSYSPROPCAS"));
  EXPECT_EQ(defs->GetFieldLongName(10), ResStr(6575) + u' ' + ResStr(7452));
  EXPECT_EQ(defs->Field(21)->Field_Type(), QStringLiteral("D"));
  EXPECT_EQ(defs->GetFieldName(62), QStringLiteral("%MESPARAMVALUE3"));
  EXPECT_EQ(labor->MultiAnalysesStartFld, 61);
  // -1 means that there are no fields for comparison list values, since no column text asks for
  // one.
  EXPECT_EQ(labor->LCValuesStartFld, -1);
}

// Three line definitions for three samples give nine lines, in the order sample by sample with all
// definitions for each.
TEST_F(LaborTest, OneLinePerRowDefinitionAndSample) {
  AddCol(400)->SetText(QStringLiteral("$%MESPARAMSHORT$"));
  AddCol(400)->SetText(QStringLiteral("$%MESPARAMVALUE$ $%MESPARAMUNIT$"));
  AddLine(rplb_Text)->LineText()->TextParams()->SetText(QStringLiteral("Sample $SMPNAME$"));
  AddParamLine(QStringLiteral("WAS:CL"));
  AddParamLine(QStringLiteral("WAS:NO3"));
  AddSample(QStringLiteral("S1"), QStringLiteral("12"), QStringLiteral("3"));
  AddSample(QStringLiteral("S2"), QStringLiteral("7"));
  AddSample(QStringLiteral("S3"), QStringLiteral("8"));
  // The second pass repeats the work on the same table, to show that the lab fields needed for it
  // are not left in there.
  for (int pass = 0; pass < 2; ++pass) {
    auto grid = Grid();
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->LineCount(), 9);
    EXPECT_EQ(ColumnTexts(*grid, 0).mid(0, 3), (QStringList{QStringLiteral("Sample S1"), QStringLiteral("CL"), QStringLiteral("NO3")}));
    EXPECT_EQ(grid->GetCellText(1, 1), QStringLiteral("12 mg/l"));
    // A text line takes the whole width: its first cell holds the text and the cells to the right
    // of it are null cells.
    EXPECT_EQ(grid->GetCell(1, 0)->CellType(), rpct_Null);
    EXPECT_EQ(grid->GetCell(0, 0)->CellType(), rpct_SimpleBottomWide);
    // The flag marks the lines that stem from a parameter, as opposed to texts and captions.
    EXPECT_EQ(grid->GetCell(0, 1)->LaborCellFlag, grcf_ReportLaborParameterLine);
  }
  EXPECT_EQ(samples->TableStructure()->FieldDefs()->Count(), 3) << "the caller's table must not grow";
  // without columns or table: nothing
  EXPECT_FALSE(labor->CreateGReportFromData(object.get(), nullptr, 0, QString(), cols.get(), false, false, false, 0,
                                            nullptr, false));
}

// Seven samples with three to a line need three lines: 1 2 3, then 4 5 6, then 7.
TEST_F(LaborTest, SeveralAnalysesShareALine) {
  AddCol(400)->SetText(QStringLiteral("$%MESPARAMVALUE$"));
  AddCol(400)->SetText(QStringLiteral("$%MESPARAMVALUE2$"));
  AddCol(400)->SetText(QStringLiteral("$%MESPARAMVALUE3$"));
  labor->SetShowMultiAnalyses(true);
  labor->SetMultiAnalysesCount(3);
  AddParamLine(QStringLiteral("WAS:CL"));
  for (int i = 1; i <= 7; ++i) AddSample(QStringLiteral("S%1").arg(i), QString::number(i));
  auto grid = Grid();
  ASSERT_EQ(grid->LineCount(), 3);
  EXPECT_EQ(ColumnTexts(*grid, 0), (QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("7")}));
  // In the last line the places for the second and third analysis are empty; they do not repeat
  // values from the line above.
  EXPECT_EQ(ColumnTexts(*grid, 1), (QStringList{QStringLiteral("2"), QStringLiteral("5"), QString()}));
  EXPECT_EQ(ColumnTexts(*grid, 2), (QStringList{QStringLiteral("3"), QStringLiteral("6"), QString()}));
}

TEST_F(LaborTest, CaptionsOfSeveralObjectsSpeakOfTheirOwnObject) {
  // Two objects whose variable %WHO gives their name; one sample each, side by side.
  const auto named = [](const QString& AName) {
    TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::CreateRoot();
    // The name is captured by copy because the hook is called long after this function has
    // returned. The variable arrives without its percent sign, and false is returned for names the
    // hook does not know.
    o->VariableStepHook = [AName](TGClass_QuarloObject::TTranslateVariableRequest& R, QString& Out) {
      if (!SameText(R.Name, u"WHO")) return false;
      Out = AName;
      return true;
    };
    return o;
  };
  TQuarloPtr<TGClass_QuarloObject> a = named(QStringLiteral("A"));
  TQuarloPtr<TGClass_QuarloObject> b = named(QStringLiteral("B"));
  AddCol(400)->SetText(QStringLiteral("$%MESPARAMVALUE$"));
  AddCol(400)->SetText(QStringLiteral("$%MESPARAMVALUE2$"));
  labor->SetShowMultiAnalyses(true);
  labor->SetMultiAnalysesCount(2);
  TGClass_ReportLaborLine* line = AddLine(rplb_DynamicCaptions);
  // One caption for each column, both with the same text, so a difference in the grid can only
  // come from the object asked.
  for (int i = 0; i < 2; ++i)
    AddItemOf<TGClass_ReportLaborLineText>(line->DynamicCaptions())->TextParams()->SetText(QStringLiteral("$%WHO$"));
  AddParamLine(QStringLiteral("WAS:CL"));
  AddSample(QStringLiteral("S1"), QStringLiteral("1"));
  // Collects the samples together with the object they belong to. The table can be cleared and
  // filled again afterwards, as happens next.
  labor->AppendToObjectData(samples.get(), a.get());
  samples->ClearRecords();
  AddSample(QStringLiteral("S2"), QStringLiteral("2"));
  labor->AppendToObjectData(samples.get(), b.get());
  ASSERT_TRUE(labor->ObjectData);
  // Only a is passed as the object of the report, so the caption B has to come from the object
  // noted for the second sample.
  auto grid = labor->CreateGReportFromData(a.get(), labor->ObjectData.get(), 0, QString(), cols.get(), false, false,
                                           false, 0, nullptr, false);
  // Releases the collected data. The grid is read after this, so it holds its texts itself.
  labor->DoneObjectData();
  ASSERT_TRUE(grid);
  // One line of captions and one line with both analyses side by side.
  ASSERT_EQ(grid->LineCount(), 2);
  EXPECT_EQ(grid->GetCellText(0, 0), QStringLiteral("A"));
  EXPECT_EQ(grid->GetCellText(1, 0), QStringLiteral("B")) << "the caption over the second analysis";
  EXPECT_EQ(grid->GetCellText(0, 1), QStringLiteral("1"));
  EXPECT_EQ(grid->GetCellText(1, 1), QStringLiteral("2"));
}

// An empty caption does not get a cell of its own; it lengthens the caption before it.
TEST_F(LaborTest, CaptionsSpanTheColumnsUpToTheNextCaption) {
  // The widths 100, 110, 120, 130 and 140 all differ, so a sum shows exactly which columns were
  // joined.
  for (int i = 0; i < 5; ++i) AddCol(100 + 10 * i);
  TGClass_ReportLaborLine* line = AddLine(rplb_DynamicCaptions);
  for (const char* text : {"First", "", "Third"})
    AddItemOf<TGClass_ReportLaborLineText>(line->DynamicCaptions())->TextParams()->SetText(QString::fromLatin1(text));
  AddParamLine(QStringLiteral("WAS:CL"));
  AddSample(QStringLiteral("S1"), QStringLiteral("1"));
  auto grid = Grid();
  ASSERT_EQ(grid->LineCount(), 2);
  QList<int> widths;
  QList<int> types;
  for (int c = 0; c < 5; ++c) {
    widths << grid->GetCell(c, 0)->CellDesign()->CellWide();
    types << int(grid->GetCell(c, 0)->CellType());
  }
  // "First" covers columns 0 and 1, 100 + 110 = 210. "Third" starts at column 2 and, being the
  // last caption, runs to the end with 390. The covered cells have width 0.
  EXPECT_EQ(widths, (QList<int>{210, 0, 120 + 130 + 140, 0, 0}));
  EXPECT_EQ(types[1], int(rpct_Null));
  EXPECT_NE(types[2], int(rpct_Null));
  EXPECT_EQ(grid->GetCellText(0, 0), QStringLiteral("First"));
  EXPECT_EQ(grid->GetCellText(2, 0), QStringLiteral("Third"));
  EXPECT_EQ(grid->GetCell(0, 0)->LaborCellFlag, grcf_ReportLaborDynCaptionFixed);
}

// A single line definition of this kind gives one line for each parameter the program names, here
// CL and NO3.
TEST_F(LaborTest, SignificantDigitsAndTheProgramsParameters) {
  AddCol(400)->SetText(QStringLiteral("$%MESPARAMSHORT$=$%MESPARAMVALUE$"));
  TGClass_ReportLaborLine* line = AddLine(rplb_MesProg);
  line->LineMesProg()->SetDatType(QStringLiteral("WAS"));
  line->LineMesProg()->SetMesProgName(QStringLiteral("Main"));
  line->LineMesProg()->SetUseSignifikant(true);
  line->LineMesProg()->SetSignifikantAnzahl(2);
  // (numeric lab fields show in the display format of their field, here whole numbers)
  AddSample(QStringLiteral("S1"), QStringLiteral("12.345"), QStringLiteral("<5"));
  auto grid = Grid();
  // "<5" is not a plain number and passes through unchanged.
  EXPECT_EQ(ColumnTexts(*grid, 0), (QStringList{QStringLiteral("CL=12"), QStringLiteral("NO3=<5")}));
  // No "/keys" at the end: the lab report asks without keys, unlike the list comparison.
  EXPECT_EQ(element->Asked, QStringLiteral("WAS/Main"));
}

TEST_F(LaborTest, ValueExtensionsAndEmptyLines) {
  AddCol(400)->SetText(QStringLiteral("$%MESPARAMQUALITYFLAG$|$%MESPARAMLABORATORY$"));
  AddParamLine(QStringLiteral("WAS:CL"));
  AddParamLine(QStringLiteral("WAS:NO3"));
  AddSample(QStringLiteral("S1"), QStringLiteral("1"));
  // Position 1 is WAS:CL, so the extension belongs to the chloride value alone and the nitrate
  // line has none.
  TMEMClass_MesValueExtension* ext = samples->GetRecord(0)->GetValueExtWrite(1);
  ASSERT_TRUE(ext);
  ext->SetQualiFlag(2);
  ext->SetMesLaboratory(QStringLiteral("Lab A"));
  auto grid = Grid();
  // Nitrate has no value but still gets its line, as long as the switch tested below is off.
  ASSERT_EQ(grid->LineCount(), 2);
  EXPECT_EQ(grid->GetCellText(0, 0), QStringLiteral("2|Lab A"));
  // without a value in any sample of the group: no line
  grid = labor->CreateGReportFromData(object.get(), samples.get(), 0, QString(), cols.get(), false, true, false, 0,
                                      nullptr, false);
  EXPECT_EQ(grid->LineCount(), 1);
}

// A removable text stays when a parameter line follows it in its section, and goes when none does.
TEST_F(LaborTest, RemovableHeadersWithoutParameterLinesGo) {
  AddCol(400)->SetText(QStringLiteral("$%MESPARAMVALUE$"));
  TGClass_ReportLaborLine* head = AddLine(rplb_Text);
  head->LineText()->TextParams()->SetText(QStringLiteral("Head"));
  head->SetRemoveHeaders(true);
  AddParamLine(QStringLiteral("WAS:CL"));
  // Separates the tail from the parameter line above. It adds no line of its own to either grid.
  AddLine(rplb_NewPage)->SetRemoveHeaders(true);
  TGClass_ReportLaborLine* tail = AddLine(rplb_Text);
  tail->LineText()->TextParams()->SetText(QStringLiteral("Tail"));
  tail->SetRemoveHeaders(true);
  AddSample(QStringLiteral("S1"), QStringLiteral("1"));
  auto grid = Grid();
  EXPECT_EQ(ColumnTexts(*grid, 0), (QStringList{QStringLiteral("Head"), QStringLiteral("1")}));
  // The same text stays once it is no longer removable, so its position alone does not drop it.
  tail->SetRemoveHeaders(false);
  grid = Grid();
  EXPECT_EQ(ColumnTexts(*grid, 0), (QStringList{QStringLiteral("Head"), QStringLiteral("1"), QStringLiteral("Tail")}));
}

}  // namespace

namespace {

TEST_F(LaborTest, DefaultsComparisonValuesAndTheDataOfSeveralObjects) {
  // the system description: WAS with the parameter CL, its defaults and a comparison list
  FreeSystemMeasurementDescription();
  TGClass_MeasurementDescription* description = CreateSystemMeasurementDescription();
  TGClass_MeasurementDataType* type = description->DataTypes()->AddDataType(QStringLiteral("WAS"));
  TGClass_MeasurementParameterGroup* group = type->MeasurementParameterGroups()->AddGroup(QStringLiteral("Ions"));
  // The description names the field CL without the data type; the report finds it for WAS:CL.
  TGClass_FieldDef* cl = group->ParamDefs()->AddField(QStringLiteral("CL"), QStringLiteral("N"), 20, 4);
  cl->SetField_Grp(QStringLiteral("Ions"));
  cl->SetField_Unit(QStringLiteral("mg/l"));
  // Properties are lines of the form key=value. These two fill the laboratory and the CAS cells
  // where the sample itself says nothing.
  cl->SetField_Prp(QStringLiteral("DEFAULTLABORATY=Lab X\r\nCAS=16887-00-6"));
  auto* lists = AddItemOf<TGClass_CompListGroup>(type->GetCompareLists());
  lists->SetGroupName(QStringLiteral("Water"));
  lists->CompLists()->AddList(QStringLiteral("Drinking"), QStringLiteral("D"))->CompListFields()->AddField(
      QStringLiteral("CL"), 250, QStringLiteral("mg/l"));

  // The report owns its lab part, so lab stays valid only as long as report does.
  auto report = TGClass_Report::CreateRoot();
  TGClass_ReportLabor* lab = report->ReportLabor();
  ASSERT_TRUE(lab);
  // The third macro names a comparison list as group#list. Such a macro makes the report add a
  // field of that name.
  report->ReportCols()->Column(0)->SetText(QStringLiteral("$%MESPARAMLABORATORY$|$%MESPARAMSYSPROPCAS$|$%LCVALUE:Water#Drinking$"));
  // Gathers the list macros from the column texts. The data type is not in the macro and is found
  // through the description.
  lab->PrepareListCompareReferences();
  ASSERT_EQ(lab->ListCompareReferences.size(), 1);
  EXPECT_EQ(lab->ListCompareReferences[0].FieldName, QStringLiteral("%LCVALUE:Water#Drinking"));
  EXPECT_EQ(lab->ListCompareReferences[0].DatType, QStringLiteral("WAS"));
  TGClass_ReportLaborLine* line = lab->LaborLines()->AddLine();
  line->SetLineType(rplb_MesParam);
  line->LineParam()->SetParameterName(QStringLiteral("WAS:CL"));
  AddSample(QStringLiteral("S1"), QStringLiteral("120"));
  // the project's description is the system's here
  auto grid = lab->CreateGReportFromData(object.get(), samples.get(), 0, QString(), report->ReportCols(), false, false,
                                         false, 0, description, false);
  ASSERT_EQ(grid->LineCount(), 1);
  EXPECT_EQ(grid->GetCellText(0, 0), QStringLiteral("Lab X|16887-00-6|250"));
  // The sample table has three fields, so the lab fields begin at position 3; subtracting it gives
  // the positions known from LabColumnsFollowTheSampleFields.
  const int start = 3;
  ASSERT_EQ(lab->LaborParameters.size(), 1);
  QStringList prepared;
  for (const TLaborCellContent& c : lab->LaborParameters[0]) prepared << QString::number(c.FldIndex - start) + u'=' + c.CellContent;
  // These cells are filled once per parameter, since they do not depend on the sample. The limit
  // 250 sits at 61, right after the 61 fixed fields, and the CAS number at 60. The laboratory goes
  // into two fields, 15 and 32.
  EXPECT_EQ(prepared, (QStringList{QStringLiteral("15=Lab X"), QStringLiteral("32=Lab X"), QStringLiteral("61=250"),
                                   QStringLiteral("60=16887-00-6")}));
  FreeSystemMeasurementDescription();

  // the data of several objects: the first structure decides, another one is left out
  auto first = TestProgramElement::CreateRoot();
  lab->AppendToObjectData(samples.get(), first.get());
  lab->AppendToObjectData(samples.get(), first.get());
  auto other = TGClass_Table::CreateRoot();
  other->TableStructure()->FieldDefs()->AddField(QStringLiteral("X"), QStringLiteral("C"), 5, 0);
  other->AppendRecord();
  // This table has the single field X and does not match the first one, so its record is not added
  // and the count stays at 2.
  lab->AppendToObjectData(other.get(), first.get());
  ASSERT_TRUE(lab->ObjectData);
  EXPECT_EQ(lab->ObjectData->RecordCount(), 2);
  lab->DoneObjectData();
  EXPECT_FALSE(lab->ObjectData);
}

}  // namespace

namespace {

// The shared progress window measures the samples: position 0, one step a sample.
TEST_F(LaborTest, TheProgressBarCountsTheSamples) {
  AddCol(400)->SetText(QStringLiteral("$SMPNAME$"));
  AddParamLine(QStringLiteral("WAS:CL"));
  for (const char* name : {"S1", "S2", "S3"}) AddSample(QString::fromLatin1(name), QStringLiteral("1"));
  // Has to exist before the grid is built, since it records the progress calls made during that
  // time.
  TProgressDouble progress;
  auto grid = Grid();
  ASSERT_TRUE(grid);
  EXPECT_EQ(progress.SetMaxValue, 4) << "the samples and one more";
  EXPECT_EQ(progress.Positions, QList<qint32>{0});
  // The number shown is that of the samples already finished, so it starts at 0 and ends at 2 for
  // three samples.
  EXPECT_EQ(progress.Texts, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(LaborTest, TheCancelFlagEndsTheSampleLoop) {
  AddCol(400)->SetText(QStringLiteral("$SMPNAME$"));
  AddParamLine(QStringLiteral("WAS:CL"));
  AddSample(QStringLiteral("S1"), QStringLiteral("1"));
  // A global flag that the sample loop checks.
  ActionCancelRequested = true;
  auto grid = Grid();
  // Reset before the first assertion: ASSERT_TRUE leaves the test on failure, and a flag still set
  // would cut short the reports of later tests.
  ActionCancelRequested = false;
  ASSERT_TRUE(grid);
  // Cancelling still gives a grid, not null, but without lines.
  EXPECT_EQ(grid->LineCount(), 0);
  // With the flag reset the same report gives its line, so the empty grid came from the flag and
  // not from the setup.
  EXPECT_EQ(Grid()->LineCount(), 1);
}

}  // namespace
