// The measurement statistics of report tables: the year statistic by the first month of the
// statistic year, the report statistic per investigation point or merged, and the list
// comparison with its sensitivity, its view options and a list value of 0.
#include <gtest/gtest.h>

#include <cmath>

#include "../../objects/ObjectFixture.h"
#include "MesdataTestSupport.h"
#include "base/StoredDates.h"
#include "graphics/charts/GraphicChartClasses.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/primitives/TG_RtfText.h"
#include "graphics/reportmodel/TG_GReport.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objectdata/ObjectDataClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_QuarloObject.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objecttypes/TG_Selectors.h"
#include "tables/TG_CompList.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

using mesdatatest::AddNumericDataType;

// Shared setting of the statistic tests. Engine holds the measurement records that Add puts in,
// and the tests let it write its answer into Result. Description is a plain pointer obtained from
// Engine, so it must not be used after Engine is replaced.
class MesdataStatistics : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    // The problem text checked further down is English, so the language is fixed after the
    // resources are loaded.
    UserLanguage = gstr_english;
    RegisterGraphicChartClasses();
    Engine = TGClass_MesdataInvidList::CreateRoot();
    Description = Engine->MesDescription();
    // A fatal failure in SetUp keeps the test body from running, and the next line dereferences
    // the pointer.
    ASSERT_NE(Description, nullptr);
    // The two parameters become the last fields of the data type's table. Add relies on that and
    // writes CA to field 8 and MG to field 9.
    AddNumericDataType(*Description, QStringLiteral("ION"), {QStringLiteral("CA"), QStringLiteral("MG")});
    Result = TGClass_Table::CreateRoot();
  }
  // A loaded record of "ION" for the INVID: sample name, date and the values of CA and MG.
  void Add(const QString& AInvid, const QString& ADate, const QString& ACa, const QString& AMg = QString()) {
    TGClass_MeasurementDataType* d = Description->DATATYPE_ROOT_FindDataType(QStringLiteral("ION"));
    TGClass_DBData_DataType* holder =
        Engine->NeedInvidMesdataData(AInvid)->DBData_DataTypes()->NeedMesdataDataType(*d, true);
    // Rows are appended by hand here, so the holder has to be marked as loaded for them to count
    // as data already present.
    holder->StateLoaded = true;
    TGClass_Record* r = holder->LoadedDataTypeTable()->AppendRecord();
    r->SetValue(0, AInvid);
    // The counter is raised once per record and used for both ID and name, so the first record of
    // a test is sample 1 with the name S1.
    r->SetValue(2, QString::number(++SMPID));
    r->SetValue(3, QStringLiteral("S") + QString::number(SMPID));
    r->SetValue(4, ADate);
    // An empty argument leaves the field untouched, so a record can carry MG without CA. The text
    // is stored as given, which lets a test pass a value such as "<0.1".
    if (!ACa.isEmpty()) r->SetValue(8, ACa);
    if (!AMg.isEmpty()) r->SetValue(9, AMg);
  }
  // Looks the name up in whatever table Result points to at the moment of the call, so it has to
  // be called after the calculation that creates the fields.
  int Col(const QString& AName) const { return Result->GetTableStructure()->FieldDefs()->FindFieldIndex(AName); }

  TQuarloPtr<TGClass_MesdataInvidList> Engine;
  TGClass_MeasurementDescription* Description = nullptr;
  TQuarloPtr<TGClass_Table> Result;
  // GoogleTest builds a new fixture object for each test, so the numbering starts again at 1 every
  // time.
  int SMPID = 0;
  const QString P1 = QStringLiteral("PRJ001000001");
  const QString P2 = QStringLiteral("PRJ001000002");
};

// --- the year statistic ----------------------------------------------------------------------

TEST_F(MesdataStatistics, AYearFromNovemberHoldsNovemberToOctober) {
  // The first four samples lie between November 2019 and October 2020 and form one statistic year
  // with the values 1, 2, 3 and 12. The fifth opens the following year.
  Add(P1, QStringLiteral("15.11.2019"), QStringLiteral("1"));
  Add(P1, QStringLiteral("15.12.2019"), QStringLiteral("2"));
  Add(P1, QStringLiteral("15.01.2020"), QStringLiteral("3"));
  Add(P1, QStringLiteral("15.10.2020"), QStringLiteral("12"));
  Add(P1, QStringLiteral("15.11.2020"), QStringLiteral("20"));
  auto year = TGClass_ReportYearStat::CreateRoot();
  year->SetFormula(QStringLiteral("$ION:CA$"));
  // With 11 as first month, a calendar month m gets the number (m - 11 + 12) % 12 + 1: November 1,
  // December 2, January (1 + 1) % 12 + 1 = 3, and October 11 + 1 = 12. The expected columns follow
  // this numbering.
  year->SetStartMonth(11);
  // The caption option changes only the label of a row, not which samples it holds. The year from
  // November 2019 to October 2020 is called 2019 after its first month, or 2020 after its January.
  struct {
    bool CaptionJan;
    const char* FirstRow;
    const char* AllYears;
  } cases[] = {{false, "2019", "2019 - 2020"}, {true, "2020", "2020 - 2020"}};
  for (const auto& c : cases) {
    // The same table serves both passes, so it is emptied first and the count of 3 refers to this
    // pass alone.
    Result->ClearRecords();
    year->SetYearCaptionJan(c.CaptionJan);
    Engine->CalcYearStatistic(1, {P1}, {QStringLiteral("ION")}, nullptr, *year, *Result);
    ASSERT_EQ(Result->RecordCount(), 3) << "2019, 2020 and all years";
    const TGClass_Record* first = Result->GetRecord(0);
    // Column 0 holds the caption, 1 to 12 the months, 13 and 14 the half-years, 15 the mean of the
    // year, 16 the minimum and 18 the maximum.
    EXPECT_EQ(first->GetValue(0), QLatin1String(c.FirstRow));
    EXPECT_DOUBLE_EQ(first->GetValueReal(1), 1) << "November 2019 is month 1";
    EXPECT_DOUBLE_EQ(first->GetValueReal(2), 2);
    EXPECT_DOUBLE_EQ(first->GetValueReal(3), 3) << "January 2020 is month 3 of the year 2019";
    EXPECT_DOUBLE_EQ(first->GetValueReal(12), 12) << "October 2020 is month 12 of the year 2019";
    // (1 + 2 + 3) / 3 = 2. The months February to April have no sample and do not pull the mean
    // down.
    EXPECT_DOUBLE_EQ(first->GetValueReal(13), 2) << "the first half-year: November to April";
    // The second half-year runs from May to October and holds the October value alone.
    EXPECT_DOUBLE_EQ(first->GetValueReal(14), 12);
    // The mean is taken over the samples, (1 + 2 + 3 + 12) / 4 = 4.5, and not over the two
    // half-year means, which would give 7.
    EXPECT_DOUBLE_EQ(first->GetValueReal(15), 4.5) << "the year's mean";
    EXPECT_DOUBLE_EQ(first->GetValueReal(16), 1) << "minimum";
    EXPECT_DOUBLE_EQ(first->GetValueReal(18), 12) << "maximum";
    EXPECT_DOUBLE_EQ(Result->GetRecord(1)->GetValueReal(1), 20) << "November 2020 begins the next year";
    // The row over all years comes last, after the single years.
    const TGClass_Record* all = Result->GetRecord(2);
    EXPECT_EQ(all->GetValue(0), QLatin1String(c.AllYears));
    // The Novembers of both years are joined: (1 + 20) / 2 = 10.5.
    EXPECT_DOUBLE_EQ(all->GetValueReal(1), 10.5) << "every November";
    EXPECT_DOUBLE_EQ(all->GetValueReal(12), 12) << "every October";
    // The maximum over all five samples comes from the second year.
    EXPECT_DOUBLE_EQ(all->GetValueReal(18), 20);
  }
}

// The validity check and the calculation have to agree: a month that ClassIsValid refuses must not
// lead to a table either. The cases take both ends of the range 1 to 12, their neighbours 0 and
// 13, and the largest value a quint8 can hold.
TEST_F(MesdataStatistics, AFirstMonthOutsideTheYearIsRefused) {
  // One sample is enough, because whatever the first month is, November 2019 falls into some
  // statistic year. A valid month therefore has to give rows.
  Add(P1, QStringLiteral("15.11.2019"), QStringLiteral("1"));
  auto year = TGClass_ReportYearStat::CreateRoot();
  year->SetFormula(QStringLiteral("$ION:CA$"));
  struct {
    int Month;
    bool Valid;
  } cases[] = {{0, false}, {1, true}, {12, true}, {13, false}, {255, false}};
  for (const auto& c : cases) {
    year->SetStartMonth(quint8(c.Month));
    // A new info object for each month, so an error number from the month before cannot be read
    // again.
    TTG_ValidInfo info;
    EXPECT_EQ(year->ClassIsValid(year.get(), info), c.Valid) << c.Month;
    EXPECT_EQ(info.ErrorNumber, c.Valid ? 0 : 20322) << c.Month;
    Result->ClearRecords();
    Engine->CalcYearStatistic(1, {P1}, {QStringLiteral("ION")}, nullptr, *year, *Result);
    EXPECT_EQ(Result->RecordCount() > 0, c.Valid) << c.Month << ": a refused month builds nothing";
  }
}

TEST_F(MesdataStatistics, AYearStatisticWithoutTimeLineRowsBuildsNothing) {
  // Add is not called, so P1 has no records at all. The formula is complete, and still not even
  // the row over all years may appear.
  auto year = TGClass_ReportYearStat::CreateRoot();
  year->SetFormula(QStringLiteral("$ION:CA$"));
  Engine->CalcYearStatistic(1, {P1}, {QStringLiteral("ION")}, nullptr, *year, *Result);
  EXPECT_EQ(Result->RecordCount(), 0);
}

// --- the report statistic --------------------------------------------------------------------

TEST_F(MesdataStatistics, TheStatisticPerInvestigationPointOrMerged) {
  // P1 has the values 1 and 3, count 2 and mean 2. P2 has 8, count 1 and mean 8. Merged, the mean
  // is taken over the samples, (1 + 3 + 8) / 3 = 4, and not over the two means, which would give
  // 5.
  Add(P1, QStringLiteral("01.01.2019"), QStringLiteral("1"));
  Add(P1, QStringLiteral("01.02.2019"), QStringLiteral("3"));
  Add(P2, QStringLiteral("01.03.2019"), QStringLiteral("8"));
  auto stat = TGClass_ReportStat::CreateRoot();
  // A parameter is named by its data type and its own name, joined by a colon.
  stat->Params()->AddParam()->SetParameterName(QStringLiteral("ION:CA"));
  struct {
    TMESMergeMethod Merge;
    QStringList Counts, Means;
  } cases[] = {{repStat_NoMerge,
                {QStringLiteral("2"), QStringLiteral("1")},
                {QStringLiteral("2"), QStringLiteral("8")}},
               {repStat_MergeINVsOfLocation, {QStringLiteral("3")}, {QStringLiteral("4")}}};
  for (const auto& c : cases) {
    // CalcStatistic creates the fields of its result itself, so each pass gets a table without
    // structure. ClearRecords would remove the rows but leave the fields of the pass before.
    Result = TGClass_Table::CreateRoot();
    stat->SetMergeMethod(c.Merge);
    Engine->CalcStatistic(nullptr, 1, {P1, P2}, {QStringLiteral("ION")}, nullptr, QString(), *stat, *Result);
    QStringList counts, means;
    // The rows are read in table order, so the comparison also fixes that the points come in the
    // order in which they were passed.
    for (int i = 0; i < Result->RecordCount(); ++i) {
      counts << QString::number(Result->GetRecord(i)->GetValueReal(Col(QStringLiteral("%MESPARAMCOUNT"))));
      means << QString::number(Result->GetRecord(i)->GetValueReal(Col(QStringLiteral("%MESPARAMMID"))));
    }
    EXPECT_EQ(counts, c.Counts) << int(c.Merge);
    EXPECT_EQ(means, c.Means) << int(c.Merge);
  }
  // Nothing to compute: no result fields either.
  Result = TGClass_Table::CreateRoot();
  // The empty list of points is the only difference from the calls above. The field count is
  // checked because a result without rows could still have got its fields.
  Engine->CalcStatistic(nullptr, 1, {}, {QStringLiteral("ION")}, nullptr, QString(), *stat, *Result);
  EXPECT_EQ(Result->GetTableStructure()->FieldDefs()->Count(), 0);
}

// A point without measurements still has its parameter rows: with "Display values = 0" the
// counts read 0, with "Display as empty cells" the row holds the names only, and with "Do not
// display in report" there is none.
TEST_F(MesdataStatistics, APointWithoutMeasurementsShowsItsParametersAsChosen) {
  // P1 has a value in every case, so its count of 1 shows that the option touches only the point
  // without data.
  Add(P1, QStringLiteral("01.01.2019"), QStringLiteral("1"));
  // P2 holds the data type but no sample
  TGClass_MeasurementDataType* d = Description->DATATYPE_ROOT_FindDataType(QStringLiteral("ION"));
  // The flag true makes the call create the missing holder. Marked as loaded and left without a
  // record, it stands for a point that was looked up and had nothing.
  Engine->NeedInvidMesdataData(P2)->DBData_DataTypes()->NeedMesdataDataType(*d, true)->StateLoaded = true;
  auto stat = TGClass_ReportStat::CreateRoot();
  stat->Params()->AddParam()->SetParameterName(QStringLiteral("ION:CA"));
  struct {
    TNoDataDisplayType Show;
    QStringList Counts;
  } cases[] = {{repStat_ShowZero, {QStringLiteral("1"), QStringLiteral("0")}},
               {repStat_ShowEmpty, {QStringLiteral("1"), QString()}},
               {repStat_DontShow, {QStringLiteral("1")}}};
  for (const auto& c : cases) {
    Result = TGClass_Table::CreateRoot();
    stat->BlankDataOption()->SetShowZeroCounter(c.Show);
    Engine->CalcStatistic(nullptr, 1, {P1, P2}, {QStringLiteral("ION")}, nullptr, QString(), *stat, *Result);
    QStringList counts;
    // The cell is read as text and not as a number, because a shown 0 and an empty cell have to be
    // told apart.
    for (int i = 0; i < Result->RecordCount(); ++i)
      counts << Result->GetRecord(i)->GetValue(Col(QStringLiteral("%MESPARAMCOUNT"))).trimmed();
    EXPECT_EQ(counts, c.Counts) << int(c.Show);
    // With repStat_DontShow the second row does not exist, so its name is looked at only where
    // there are two rows.
    if (Result->RecordCount() == 2) {
      EXPECT_EQ(Result->GetRecord(1)->GetValue(Col(QStringLiteral("%MESPARAMSHORT"))), QStringLiteral("CA"));
    }
  }
}

// The statistic over master data: a filter table (type 8) of two filters, or a query's result.
class TValueQuery : public IMesdataQueryResult {
 public:
  // Notes what the engine passed in and answers with the rows 5 and 7. The selection is recorded
  // but not applied, so the test can check separately that it arrived and what was calculated from
  // the rows.
  bool FrameResult(const TGClass_PreSelection*, const QString& ASelection, TSVO_InterpretationTypes AOptions,
                   TGClass_Table& ADest) override {
    Selection = ASelection;
    Options = AOptions;
    // The field has to exist before the rows are appended, since SetValue addresses it by index 0.
    ADest.GetTableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("Q.VAL"));
    for (const char* v : {"5", "7"}) ADest.AppendRecord()->SetValue(0, QLatin1String(v));
    return true;
  }
  QString Selection;
  TSVO_InterpretationTypes Options = 0;
};

TEST_F(MesdataStatistics, TheMasterDataStatisticTakesTheRowsOfTheListedPoints) {
  auto data = TGClass_Table::CreateRoot();
  data->GetTableStructure()->Description()->SetTab_Type(8);
  // INVID becomes field 0 and VAL field 1. The check below that VAL is still at 1 in the result
  // depends on this order.
  data->GetTableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("INVID"), 20);
  data->GetTableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("VAL"));
  const QString f1 = QStringLiteral("PRJ001000001F1"), f2 = QStringLiteral("PRJ001000001F2");
  // The first point has 2 and 4, the second only 99. A row of the wrong point would move the mean
  // far from the expected one.
  for (const auto& [invid, value] : {std::pair{f1, "2"}, std::pair{f1, "4"}, std::pair{f2, "99"}}) {
    TGClass_Record* r = data->AppendRecord();
    r->SetValue(0, invid);
    r->SetValue(1, QLatin1String(value));
  }
  auto stat = TGClass_ReportStat::CreateRoot();
  stat->Params()->AddParam()->SetParameterName(QStringLiteral("VAL"));
  // The two preselections differ only in their condition: one can be evaluated and keeps values
  // below 3, the other has broken syntax.
  auto pre = TGClass_PreSelection::CreateRoot();
  pre->Selectors()->AddSelector(QStringLiteral("s"), QStringLiteral("$VAL$ < 3"), QString());
  auto bad = TGClass_PreSelection::CreateRoot();
  bad->Selectors()->AddSelector(QStringLiteral("s"), QStringLiteral("$VAL$ <<< ("), QString());
  struct TCase {
    QStringList Invids;
    QString Selection;
    const TGClass_PreSelection* Pre;
    double Count, Mean;
  };
  // The list gives (2 + 4) / 2 = 3 for the first point and (2 + 4 + 99) / 3 = 35 for both. The
  // selection text "> 2" leaves the 4, the preselection "< 3" leaves the 2.
  const TCase cases[] = {
      {{f1}, QString(), nullptr, 2, 3},
      {{f1, f2}, QString(), nullptr, 3, 35},
      {{f1}, QStringLiteral("$VAL$ > 2"), nullptr, 1, 4},
      {{f1}, QString(), pre.get(), 1, 2},
  };
  for (const TCase& c : cases) {
    Result = TGClass_Table::CreateRoot();
    Engine->CalcStammdatenStatistic(nullptr, data.get(), nullptr, c.Invids, c.Pre, c.Selection, *stat, *Result);
    ASSERT_EQ(Result->RecordCount(), 1) << c.Selection.toStdString();
    EXPECT_EQ(Result->GetRecord(0)->GetValueReal(Col(QStringLiteral("%MESPARAMCOUNT"))), c.Count);
    EXPECT_NEAR(Result->GetRecord(0)->GetValueReal(Col(QStringLiteral("%MESPARAMMID"))), c.Mean, 1e-9);
    // The rows' fields come first, then the statistic's.
    EXPECT_EQ(Col(QStringLiteral("VAL")), 1);
    // The source fields keep their places from 0 on, so the statistic's fields have to start
    // behind index 1.
    EXPECT_GT(Col(QStringLiteral("%MESPARAMCOUNT")), 1);
  }
  // Checked before the broken selector is used, so the problem text found later can only come from
  // that one call.
  EXPECT_EQ(Engine->ProblemText(), QString());
  // A selector that cannot be evaluated counts nothing and says so.
  Result = TGClass_Table::CreateRoot();
  Engine->CalcStammdatenStatistic(nullptr, data.get(), nullptr, {f1}, bad.get(), QString(), *stat, *Result);
  // Whether a row is written is left open; the loop also passes with none. What must not happen is
  // a count of 2, the result for this point as if no selector had been given.
  for (int i = 0; i < Result->RecordCount(); ++i)
    EXPECT_NE(Result->GetRecord(i)->GetValueReal(Col(QStringLiteral("%MESPARAMCOUNT"))), 2.0);
  EXPECT_TRUE(Engine->ProblemText().contains(QStringLiteral("could not be evaluated"))) << Engine->ProblemText().toStdString();

  // With a query: its frame result, interpreted and with the points without measurements.
  TValueQuery query;
  // The same statistic object is used again, so its parameter is renamed to the field the query
  // delivers.
  stat->Params()->Params().first()->SetParameterName(QStringLiteral("Q.VAL"));
  Result = TGClass_Table::CreateRoot();
  // The table is null and the list of points empty, so the rows can come only from the query. The
  // selection goes to the query as text.
  Engine->CalcStammdatenStatistic(nullptr, nullptr, &query, {}, nullptr, QStringLiteral("$Q.VAL$ > 0"), *stat, *Result);
  EXPECT_EQ(query.Selection, QStringLiteral("$Q.VAL$ > 0"));
  // Compared as a whole and not bit by bit, so an additional option would fail as well.
  EXPECT_EQ(query.Options, InterpretationBit(tsvo_DoInterpret) | InterpretationBit(tsvo_AddEmptyMesDS));
  ASSERT_EQ(Result->RecordCount(), 1);
  // (5 + 7) / 2 = 6.
  EXPECT_EQ(Result->GetRecord(0)->GetValueReal(Col(QStringLiteral("%MESPARAMMID"))), 6.0);
  EXPECT_EQ(Col(QStringLiteral("Q.VAL")), 0);
  // Neither a table nor a query: nothing.
  Result = TGClass_Table::CreateRoot();
  Engine->CalcStammdatenStatistic(nullptr, nullptr, nullptr, {f1}, nullptr, QString(), *stat, *Result);
  EXPECT_EQ(Result->GetTableStructure()->FieldDefs()->Count(), 0);
}

// --- the list comparison ---------------------------------------------------------------------

class ListComparison : public MesdataStatistics {
 protected:
  void SetUp() override {
    // The base class comes first: it loads the strings, registers the chart classes and creates
    // the Engine that the later steps and Run use.
    MesdataStatistics::SetUp();
    // The comparison lists belong to the system description, not to the Engine's own one that
    // holds the records. The data type ION therefore exists in both, with the same parameter
    // names.
    TGClass_MeasurementDescription* system = CreateSystemMeasurementDescription();
    TGClass_MeasurementDataType* ion =
        AddNumericDataType(*system, QStringLiteral("ION"), {QStringLiteral("CA"), QStringLiteral("MG")});
    auto* group = AddItemOf<TGClass_CompListGroup>(ion->GetCompareLists());
    group->SetGroupName(QStringLiteral("Water"));
    TGClass_CompList* list = group->CompLists()->AddList(QStringLiteral("Drinking"), QStringLiteral("D"));
    // CA is compared with 10 and MG with 0. The one decimal also shapes the measured values in the
    // result, so 9 is written as "9.0".
    list->CompListFields()->AddField(QStringLiteral("CA"), 10, QString())->SetDecimals(1);
    list->CompListFields()->AddField(QStringLiteral("MG"), 0, QString())->SetDecimals(1);
    LV = TGClass_ListComparison::CreateRoot();
    LV->Base()->SetDataType(QStringLiteral("ION"));
    LV->Base()->SetListGroup(QStringLiteral("Water"));
    LV->Base()->SetListname(QStringLiteral("Drinking"));
    // Param points into the parameter list of LV and is valid only as long as LV is kept.
    Param = LV->Params()->AddParam();
    Param->SetParameterName(QStringLiteral("ION:CA"));
  }
  // The system description is never passed to CalcLV, so it is shared outside the fixture. It is
  // freed after each test so that the next one does not find these lists.
  void TearDown() override { FreeSystemMeasurementDescription(); }
  // The row has to exist, so the tests assert the record count before reading single fields.
  QString Field(int ARow, const char* AName) const {
    return Result->GetRecord(ARow)->GetValue(Col(QString::fromLatin1(AName)));
  }
  // Every run starts with a new table, because CalcLV adds the fields too. Field and Col then read
  // the result of the latest run only.
  void Run() {
    Result = TGClass_Table::CreateRoot();
    Engine->CalcLV(nullptr, nullptr, 1, {P1}, {QStringLiteral("ION")}, nullptr, QString(), *LV, *Result);
  }
  TQuarloPtr<TGClass_ListComparison> LV;
  TGClass_ListComparisonParam* Param = nullptr;
};

TEST_F(ListComparison, ExceedingOnlyWritesTheValuesAboveTheSensitiveListValue) {
  // At 80 % the effective limit is 10 * 0.8 = 8, so 9 exceeds it although it is below the list
  // value, and 7 does not. The 0 and the "<0.1" are there for the display options.
  Add(P1, QStringLiteral("01.01.2019"), QStringLiteral("9"));
  Add(P1, QStringLiteral("01.02.2019"), QStringLiteral("7"));
  Add(P1, QStringLiteral("01.03.2019"), QStringLiteral("0"));
  Add(P1, QStringLiteral("01.04.2019"), QStringLiteral("<0.1"));
  // Switching off the NIL display removes only the "<0.1" row; the measured 0 stays. Both keep
  // their text, while 9 and 7 get the list's decimal.
  struct {
    TLCmP_ViewOptListParam View;
    TLCmp_ViewOptNILParam NIL;
    QStringList Values;  // %MESVALUE of the rows written
  } cases[] = {
      {lcmpExceeding_only, lcmpDisplayNILParam, {QStringLiteral("9.0")}},
      {lcmpAll,
       lcmpDisplayNILParam,
       {QStringLiteral("9.0"), QStringLiteral("7.0"), QStringLiteral("0"), QStringLiteral("<0.1")}},
      {lcmpAll, lcmpNoDisplayNILParam, {QStringLiteral("9.0"), QStringLiteral("7.0"), QStringLiteral("0")}},
  };
  Param->SetSensitivity(80);
  for (const auto& c : cases) {
    Param->SetViewOptListParam(c.View);
    Param->SetViewOptNILParam(c.NIL);
    Run();
    QStringList values;
    for (int i = 0; i < Result->RecordCount(); ++i) values << Field(i, "%MESVALUE");
    EXPECT_EQ(values, c.Values) << int(c.View) << " " << int(c.NIL);
  }
  // The row of 9 against 10 with 80 %.
  Param->SetViewOptListParam(lcmpExceeding_only);
  // The options stay in Param from one run to the next, and the loop ended with both set
  // differently, so both are set again.
  Param->SetViewOptNILParam(lcmpDisplayNILParam);
  Run();
  ASSERT_EQ(Result->RecordCount(), 1);
  EXPECT_EQ(Field(0, "%LISTVALUE"), QStringLiteral("10.0"));
  // Percentage and factor refer to the full list value, 9 / 10 = 0.90, not to the lowered limit of
  // 8, which would give 112.50.
  EXPECT_EQ(Field(0, "%MESPERCENT"), QStringLiteral("90.00"));
  EXPECT_EQ(Field(0, "%MESFACTOR"), QStringLiteral("0.90"));
  // The limit actually used, 10 * 80 / 100, written with two decimals whatever the list's decimals
  // are.
  EXPECT_EQ(Field(0, "%LISTVALUESENS"), QStringLiteral("8.00"));
  EXPECT_EQ(Field(0, "%SENSITIVITY"), QStringLiteral("80"));
  EXPECT_EQ(Field(0, "ION:SMPNAME"), QStringLiteral("S1")) << "the sample fields come from the source row";
  // CalcLV also writes to its input: the list value it found is left in the parameter for the
  // caller to read.
  EXPECT_DOUBLE_EQ(Param->ListValue, 10) << "the list value stays in the parameter";
}

TEST_F(ListComparison, AListValueOfZeroGivesNoPercentageAndNoFactor) {
  // The CA argument is empty, so the record has a value for MG only, whose list value is 0.
  Add(P1, QStringLiteral("01.01.2019"), QString(), QStringLiteral("2"));
  Param->SetParameterName(QStringLiteral("ION:MG"));
  // At 100 % the limit is the list value itself, 0 * 100 / 100 = 0, and 2 lies above it.
  Param->SetSensitivity(100);
  Run();
  ASSERT_EQ(Result->RecordCount(), 1) << "2 exceeds the list value 0";
  EXPECT_EQ(Field(0, "%LISTVALUE"), QStringLiteral("0.0"));
  EXPECT_EQ(Field(0, "%MESVALUE"), QStringLiteral("2.0"));
  // The quotient 2 / 0 has no value. The cells have to stay empty and must not show a zero or an
  // infinite number.
  EXPECT_TRUE(Field(0, "%MESPERCENT").isEmpty()) << Field(0, "%MESPERCENT").toStdString();
  EXPECT_TRUE(Field(0, "%MESFACTOR").isEmpty()) << Field(0, "%MESFACTOR").toStdString();
  EXPECT_EQ(Field(0, "%LISTVALUESENS"), QStringLiteral("0.00"));
}

TEST_F(ListComparison, WithoutAListOrParametersNothingIsWritten) {
  Add(P1, QStringLiteral("01.01.2019"), QStringLiteral("20"));
  // An empty list name means that no list has been chosen. The calculation ends before it creates
  // fields, although a matching measurement exists.
  LV->Base()->SetListname(QString());
  Run();
  EXPECT_EQ(Result->RecordCount(), 0);
  EXPECT_EQ(Result->GetTableStructure()->FieldDefs()->Count(), 0);
  // A list name the data type lacks: the rows carry no list value and no percentage.
  LV->Base()->SetListname(QStringLiteral("Other"));
  Run();
  // Unlike the empty name, an unknown one still gives the row of the measurement, so a report
  // shows the value without a comparison.
  ASSERT_EQ(Result->RecordCount(), 1);
  EXPECT_TRUE(Field(0, "%LISTVALUE").isEmpty());
  EXPECT_TRUE(Field(0, "%MESPERCENT").isEmpty());
  EXPECT_EQ(Field(0, "%MESVALUE"), QStringLiteral("20")) << "the list's decimals: none without a list";
}

// --- the sonde of a query column -------------------------------------------------------------

// The query's result for the frame object: prepared rows of DEPTH, TOP and VALUE.
class TQueryRows : public IMesdataQueryResult {
 public:
  // Rows is created by its member initializer, which runs before the constructor body, so its
  // fields can be added here.
  TQueryRows() {
    TGClass_FieldDefs* f = Rows->GetTableStructure()->FieldDefs();
    f->AddDoubleFieldDef(QStringLiteral("DEPTH"));
    f->AddDoubleFieldDef(QStringLiteral("TOP"));
    f->AddTextFieldDef(QStringLiteral("VALUE"), 20);
  }
  // All three arguments are texts, so an empty string can stand for a missing depth or top.
  void Add(const QString& ADepth, const QString& ATop, const QString& AValue) {
    TGClass_Record* r = Rows->AppendRecord();
    r->SetValue(0, ADepth);
    r->SetValue(1, ATop);
    r->SetValue(2, AValue);
  }
  // Ignores the preselection, the selection and the options. The fields are copied before the
  // rows, because AddValuesByName needs the names in the destination.
  bool FrameResult(const TGClass_PreSelection*, const QString&, TSVO_InterpretationTypes,
                   TGClass_Table& ADest) override {
    const TGClass_FieldDefs* f = Rows->GetTableStructure()->FieldDefs();
    ADest.GetTableStructure()->FieldDefs()->AppendFields(*f);
    for (int i = 0; i < Rows->RecordCount(); ++i) ADest.AppendRecord()->AddValuesByName(*Rows->GetRecord(i), *f);
    return true;
  }
  TQuarloPtr<TGClass_Table> Rows = TGClass_Table::CreateRoot();
};

TEST_F(MesdataStatistics, TheSondeOfAQueryColumn) {
  // Each case gives query rows and the steps expected from them. Without a begin field the rows
  // are points: they are sorted by depth, and a maximum of 6 drops the one at 8. With a begin
  // field they are intervals.
  struct {
    const char* Name;
    QList<QStringList> Rows;  // depth, top, value
    const char* Begin;
    const char* Value;
    double MaxDepth;          // the object's depth selection; -1 none
    // For an interval, an empty step at its top ends what lies above and the value stands at its
    // lower end: 1 to 3 with x gives "1.0000=" and "3.0000=x". An interval starting at 3 needs no
    // empty step of its own. Equal top and depth would have no height, so the bar is 0.0001 high:
    // 11.9999 to 12, and at 0, where nothing lies above, it ends at 0.0001.
    QStringList Steps;        // depth=value
  } cases[] = {
      {"points sorted by depth",
       {{"5", "", "b"}, {"2", "", "a"}, {"8", "", "c"}}, "", "VALUE", -1, {"2=a", "5=b", "8=c"}},
      {"points outside the depth selection",
       {{"5", "", "b"}, {"2", "", "a"}, {"8", "", "c"}}, "", "VALUE", 6, {"2=a", "5=b"}},
      {"a point measurement at 12", {{"12", "12", "v"}}, "TOP", "VALUE", -1, {"11.9999=", "12.0000=v"}},
      {"a point measurement at 0", {{"0", "0", "v"}}, "TOP", "VALUE", -1, {"0.0001=v"}},
      {"a bar after an interval ending at its top",
       {{"3", "1", "x"}, {"5", "3", "y"}}, "TOP", "VALUE", -1, {"1.0000=", "3.0000=x", "5.0000=y"}},
      {"an interval without a begin value", {{"3", "", "x"}}, "TOP", "VALUE", -1, {}},
      {"no value field", {{"3", "1", "x"}}, "TOP", "MISSING", -1, {}},
  };
  for (const auto& c : cases) {
    TQueryRows query;
    for (const QStringList& r : c.Rows) query.Add(r[0], r[1], r[2]);
    mesdatatest::TFilterObject object;
    object.MaxDepth = c.MaxDepth;
    auto dest = TGClass_Table::CreateRoot();
    Engine->MakeQuerySondi(&object, &query, QLatin1String(c.Value), QStringLiteral("DEPTH"), QLatin1String(c.Begin),
                           QString(), nullptr, nullptr, *dest);
    QStringList steps;
    for (int i = 0; i < dest->RecordCount(); ++i)
      steps << dest->GetRecord(i)->GetValue(0) + u'=' + dest->GetRecord(i)->GetValue(1);
    EXPECT_EQ(steps, c.Steps) << c.Name;
  }
}

// --- the cells of a report column ------------------------------------------------------------

TEST_F(MesdataStatistics, TheCellsOfAReportColumnFromTheSamplesOfTheList) {
  // The fixture registers only the chart classes, so the object classes are registered here before
  // an object is made.
  RegisterObjectClasses();
  RegisterObjectDataClasses();
  TQuarloPtr<TGClass_QuarloObject> object = objectfixture::MakeObject(
      QStringLiteral("B"), {{"SMP", 9, {"INVID", "SMPNAME", "INVZBEG:N", "INVZEND:N"}, "PRB"}});
  TGClass_Table* samples = object->TABLES_CreateObjectTable(QStringLiteral("SMP"));
  objectfixture::AddRow(samples, {{0, QStringLiteral("P00012000700P001")}, {1, QStringLiteral("first")}});
  objectfixture::AddRow(samples, {{0, QStringLiteral("P00012000700P002")}, {1, QStringLiteral("second")}});
  auto column = TGClass_ReportCol::CreateRoot();
  // The angle brackets around the macro show that the fixed text of the column is kept.
  column->SetText(QStringLiteral("<$SMPNAME$>"));
  column->ColParams()->SetColumnTitle(QStringLiteral("Samples"));
  // An empty list of points means no restriction and gives a cell for every sample. A list that is
  // not empty picks the samples named in it.
  struct {
    const char* Name;
    QStringList INVIDs;
    bool Picture;
    QStringList Texts, Documents;
  } cases[] = {
      {"every sample", {}, false, {QStringLiteral("<first>"), QStringLiteral("<second>")}, {QString(), QString()}},
      {"the samples of the list", {QStringLiteral("P00012000700P002")}, false, {QStringLiteral("<second>")},
       {QString()}},
      {"a picture column", {QStringLiteral("P00012000700P001")}, true, {QStringLiteral("<first>")},
       {QStringLiteral("first.png")}},
  };
  for (const auto& c : cases) {
    column->ColParams()->SetReportColumnType(c.Picture ? rpcolt_Picture : rpcolt_Text);
    // The document name is set for text columns too, yet their cells are expected to have none: it
    // takes effect only for pictures, where the macro turns into the sample name, "first.png".
    column->ColParams()->SetDocumentName(QStringLiteral("$SMPNAME$.png"));
    // The column is used for all cases, so the title is reset; otherwise the check of
    // TitleTranslated could be met by the pass before.
    column->ColParams()->ResetTitleTranslation();
    auto result = TGClass_GReportColumn::CreateRoot();
    Engine->CalcGReportColumn(object.get(), samples, c.INVIDs, *column, 0, QString(), 1.0, *result);
    QStringList texts, documents;
    for (int i = 0; i < result->Cells()->Count(); ++i) {
      texts << result->Cells()->Cell(i)->CellText();
      documents << result->Cells()->Cell(i)->CellDocumentName();
      EXPECT_EQ(result->Cells()->Cell(i)->CellType(), c.Picture ? rpct_Picture : rpct_Simple) << c.Name;
    }
    EXPECT_EQ(texts, c.Texts) << c.Name;
    EXPECT_EQ(documents, c.Documents) << c.Name;
    EXPECT_TRUE(column->ColParams()->TitleTranslated) << c.Name;
    EXPECT_EQ(column->ColParams()->FinalTitle(), QStringLiteral("Samples")) << c.Name;
  }
  // Without an object nothing is made.
  auto result = TGClass_GReportColumn::CreateRoot();
  Engine->CalcGReportColumn(nullptr, samples, {}, *column, 0, QString(), 1.0, *result);
  EXPECT_EQ(result->Cells()->Count(), 0);
}

// --- measurement macros in texts ------------------------------------------------------------

TEST_F(MesdataStatistics, MacrosOfTextsAreReplacedFromTheLoadedRecords) {
  Add(P1, QStringLiteral("01.01.2019"), QStringLiteral("1"));
  Add(P1, QStringLiteral("01.02.2019"), QStringLiteral("3"));
  Engine->OnFindDatabase = [](const QString&) { return nullptr; };  // what is loaded stays
  // A macro is replaced only if data type, parameter and function are known; otherwise its text
  // stays as it is, as does one that is not closed. Case does not matter. MG is known but has no
  // values, so its count is 0, while a point without any records gives an empty text. Text in
  // "[...]" inside the macro is written around the value.
  struct {
    const char* Text;
    const char* INVID;
    const char* Expected;
  } cases[] = {
      {"n=$ION:CA@COUNT$.", "PRJ001000001", "n=2."},
      {"$[(]ION:CA@COUNT[)]$", "PRJ001000001", "(2)"},
      {"$ion:ca@count$ $ION:MG@COUNT$", "PRJ001000001", "2 0"},
      {"$XYZ:CA@COUNT$ stays", "PRJ001000001", "$XYZ:CA@COUNT$ stays"},
      {"$ION:XX@COUNT$ stays", "PRJ001000001", "$ION:XX@COUNT$ stays"},
      {"$ION:CA@NOSTAT$ stays", "PRJ001000001", "$ION:CA@NOSTAT$ stays"},
      {"$ION$ $ION:CA@COUNT$", "PRJ001000001", "$ION$ 2"},
      {"[$ION:CA@COUNT$]", "PRJ001000009", "[]"},
      {"$FIL.ION:CA@COUNT$ stays", "PRJ001000001", "$FIL.ION:CA@COUNT$ stays"},
      {"$ION:CA~UQ$", "PRJ001000001", ""},
      {"open $ION:CA@COUNT", "PRJ001000001", "open $ION:CA@COUNT"},
  };
  for (const auto& c : cases) {
    // MakeGrfText changes the text in place, so each case starts from its own copy.
    QString text = QLatin1String(c.Text);
    Engine->MakeGrfText(nullptr, nullptr, QString(), QLatin1String(c.INVID), false, 0, text);
    EXPECT_EQ(text, QLatin1String(c.Expected)) << c.Text;
  }
}

// A macro whose format is a "<#" template gives the template with its tags answered by the
// object: ParamExt names a property of the parameter's definition in the system measurement
// description. Without an object the tags give nothing.
TEST_F(MesdataStatistics, ATemplateFormatGivesTheParametersExtensionData) {
  RegisterObjectClasses();
  RegisterObjectDataClasses();
  // HYD is added to the system description only, not to the Engine's, so the extension data in the
  // results can only have been read there.
  TGClass_MeasurementDescription* system = CreateSystemMeasurementDescription();
  TGClass_MeasurementDataType* hyd = AddNumericDataType(*system, QStringLiteral("HYD"), {QStringLiteral("PH")});
  hyd->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("PH"))->SetField_Prp(QStringLiteral("UNITTEXT=pH units"));
  TQuarloPtr<TGClass_QuarloObject> object = objectfixture::MakeObject(
      QStringLiteral("B"), {{"SMP", 9, {"INVID", "SMPNAME", "INVZBEG:N", "INVZEND:N"}, "PRB"}});
  // Built on a reference to the object, so the object has to live as long as the macros are being
  // replaced.
  TMesdataQuarloObject mesObject(*object);
  // Tag, attribute value, data type and parameter are found in any case. An unknown property, an
  // unknown tag or a missing object gives an empty text. The brackets "<>" make that visible and
  // show that the macro itself is gone.
  struct {
    const char* Text;
    bool Object;
    const char* Expected;
  } cases[] = {
      {"pH in $HYD:PH<#ParamExt ExtType=UNITTEXT>$.", true, "pH in pH units."},
      {"$[(]hyd:ph <#PARAMEXT ExtType=unittext>[)]$", true, "(pH units)"},
      {"$LOC.HYD:PH<#ParamExt ExtType=UNITTEXT>$", true, "pH units"},
      {"<$HYD:PH<#ParamExt ExtType=NOSUCH>$>", true, "<>"},
      {"<$HYD:PH<#Other>$>", true, "<>"},
      {"<$HYD:PH<#ParamExt ExtType=UNITTEXT>$>", false, "<>"},
  };
  for (const auto& c : cases) {
    QString text = QLatin1String(c.Text);
    Engine->MakeGrfText(c.Object ? &mesObject : nullptr, nullptr, QString(), P1, false, 0, text);
    EXPECT_EQ(text, QLatin1String(c.Expected)) << c.Text;
  }
  // This test does not use the ListComparison fixture, so it has to free the shared system
  // description itself. The checks above are EXPECTs, which do not leave the test early, so this
  // line is reached even when one fails.
  FreeSystemMeasurementDescription();
}

TEST_F(MesdataStatistics, ValuesGoIntoRTFAsText) {
  auto table = TGClass_Table::CreateRoot();
  table->GetTableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("NOTE"), 40);
  // Braces and the backslash are control characters in RTF. Inserted as they are, "{b}" would
  // become a group and "\par" a paragraph break.
  table->AppendRecord()->SetValue(0, QStringLiteral("a{b}\\par c"));
  QString rtf = QStringLiteral("{\\rtf1\\ansi {\\b Note:} $NOTE@LAST$ end}");
  // The flag true marks the target as RTF. No point is given, so the value comes from the last row
  // of the table.
  Engine->MakeGrfText(nullptr, table.get(), QString(), QString(), true, 0, rtf);
  // The result is converted back to plain text: the value has to come out letter for letter, while
  // the formatting around it disappears.
  EXPECT_EQ(RTFToPlainText(rtf, true), QStringLiteral("Note: a{b}\\par c end")) << rtf.toStdString();
  QString plain = QStringLiteral("Note: $NOTE@LAST$");
  // With the flag false nothing is escaped; additional backslashes would be visible in plain text.
  Engine->MakeGrfText(nullptr, table.get(), QString(), QString(), false, 0, plain);
  EXPECT_EQ(plain, QStringLiteral("Note: a{b}\\par c"));
}

}  // namespace
