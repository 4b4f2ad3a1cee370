// The tables written without a grid report: the sieve and hydrometer tables of grain-size
// analyses (captions, the pan line, page breaks, elapsed seconds), the summary line, and the
// year statistic (months from the start month, numbers with "." in every locale, extremes).
#include "ReportTestSupport.h"

#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "graphics/reportmodel/TG_GraphicDrawReport.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "graphics/reportmodel/TG_ReportTableGenerators.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "objects/TG_QuarloObject.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// The generators read the analysis in grain and write their lines into table. Tests that run a
// generator twice put a new table in place first, so the line counts belong to one run.
class ReportTableGenerators : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    RegisterMeasurementClasses();
    table = TGClass_GraphicDrawReport::CreateRoot();
    grain = TGClass_GrainMain::CreateRoot();
  }
  // The percentages are the same for each sieve, so lines differ by diameter and remainder alone.
  // 12.345 has more decimals than the report shows, which makes the formatting visible.
  void AddSieve(double ADiameter, double ARemainder) {
    TGClass_GrainFilter* f = AddItemOf<TGClass_GrainFilter>(grain->FilterAnalysis()->FilterSet()->Filters());
    f->SetDiameter(ADiameter);
    f->SetRemainder(ARemainder);
    f->SetRemainderPercent(12.345);
    f->SetPassPercent(50);
    f->SetPassPercentAll(7.5);
  }
  // A null line gives an empty list, so a comparison with expected texts fails normally instead of
  // reading through a null pointer.
  QStringList Texts(int ALine) const {
    QStringList out;
    const TGClass_GReportLine* line = table->Line(ALine);
    for (int i = 0; line && i < line->CellCount(); ++i) out << line->Cell(i)->CellText();
    return out;
  }
  // A page break is a line of its own: the flag is set on the line, and its one cell has the type
  // rpct_NewPage.
  bool IsPageBreak(int ALine) const {
    const TGClass_GReportLine* line = table->Line(ALine);
    return line && line->IsNewPageLine && line->CellCount() == 1 && line->Cell(0)->CellType() == rpct_NewPage;
  }
  TQuarloPtr<TGClass_GraphicDrawReport> table;
  TQuarloPtr<TGClass_GrainMain> grain;
};

TEST_F(ReportTableGenerators, SieveLinesEndWithThePanBelowTheSmallestSieve) {
  auto config = TGClass_ReportGrainConfigF::CreateRoot();
  config->SetBasicCellWide(210);
  grain->SetAnalysisType(an_Filter);
  AddSieve(2, 10);
  AddSieve(0.5, 20);
  AddSieve(0.063, 30);
  AddToGrainFReport(*table, *grain, *config);
  EXPECT_FALSE(table->Header()->DrawHeader()) << "no title band";
  ASSERT_EQ(table->LineCount(), 5) << "caption, three sieves, page break";
  EXPECT_EQ(Texts(0), (QStringList{config->Row1(), config->Row2(), config->Row3(), config->Row4(), config->Row5()}));
  EXPECT_EQ(Texts(1)[0], FloatToStrLocal(2));
  // The last of three sieves is the pan line. It carries the diameter of the sieve before it, "<
  // 0.5", and its own 0.063 doesn't appear, while the other cells are still its own values.
  EXPECT_EQ(Texts(3)[0], QStringLiteral("< ") + FloatToStrLocal(0.5));
  // The remainder is written without fixed decimals, the three percentages with two.
  EXPECT_EQ(Texts(3).mid(1), (QStringList{FloatToStrLocal(30), FloatToStrFixed(12.345, 2), FloatToStrFixed(50, 2),
                                          FloatToStrFixed(7.5, 2)}));
  EXPECT_TRUE(IsPageBreak(4));
  for (int i = 0; i < table->Line(1)->CellCount(); ++i) {
    const TGClass_GReportCell* cell = table->Line(1)->Cell(i);
    EXPECT_EQ(table->GetCellWide(i, cell), 210);
    EXPECT_EQ(cell->CellDesign()->Font()->SpecialHorAlign(), 1) << "centred";
  }

  // Two sieves: the last shows its own diameter; a header byte of 2 draws no caption.
  table = TGClass_GraphicDrawReport::CreateRoot();
  // The analysis is the same object as before, so the old sieves have to go first; otherwise there
  // would be five.
  grain->FilterAnalysis()->FilterSet()->Filters()->FreeAll();
  AddSieve(2, 10);
  AddSieve(0.5, 20);
  config->SetDrawHeader(2);
  AddToGrainFReport(*table, *grain, *config);
  ASSERT_EQ(table->LineCount(), 3);
  EXPECT_EQ(Texts(1)[0], FloatToStrLocal(0.5));

  // A hydrometer analysis gives no sieve lines, but the page break.
  table = TGClass_GraphicDrawReport::CreateRoot();
  // The two sieves are still in the filter set, so it is the analysis type that keeps their lines
  // out.
  grain->SetAnalysisType(an_Areometer);
  AddToGrainFReport(*table, *grain, *config);
  ASSERT_EQ(table->LineCount(), 1);
  EXPECT_TRUE(IsPageBreak(0));
}

// Times are counted in days, so a difference of whole seconds can come out of the floating-point
// arithmetic slightly too small. Rounding to milliseconds first repairs that: 89.9996 s becomes
// 90000 ms and gives 90, whereas 90.4 s is 90400 ms and also gives 90, because the rest below a
// second is cut off.
TEST(ReportElapsedSeconds, MillisecondsAreRoundedBeforeTheWholeSeconds) {
  const TDateTime start = 45000.25;
  struct {
    double Seconds;
    qint64 Whole;
  } cases[] = {{90.4, 90}, {90.0, 90}, {89.9996, 90}, {0.4, 0}, {3600, 3600}, {59.0, 59}, {86399.0, 86399}};
  for (const auto& c : cases)
    EXPECT_EQ(ElapsedWholeSeconds(start, start + c.Seconds / 86400.0), c.Whole) << c.Seconds;
}

// The summary line: the analysis's values, then the general macros of the text expanded
// against an empty object; one cell of the configured width and font, left aligned.
TEST_F(ReportTableGenerators, TheSummaryLineExpandsGeneralMacrosAgainstAnEmptyObject) {
  auto config = TGClass_ReportGrainConfigMain::CreateRoot();
  config->SetWide(900);
  // The line break is removed without a space in its place, so "mm" and "end" run together in the
  // expected text.
  config->SetParams(QStringLiteral("d = %CALC[2*3] mm\nend"));
  grain->SetAnalysisType(an_Filter);
  TQuarloPtr<TGClass_QuarloObject> dummy = TGClass_QuarloObject::Empty_Create();
  AddToGrainMainReport(*table, *grain, *config, *dummy);
  ASSERT_EQ(table->LineCount(), 1) << "no page break after the line";
  EXPECT_EQ(Texts(0), QStringList{QStringLiteral("d = 6 mmend")}) << "the line break of the text taken out, the sum computed";
}

TEST_F(ReportTableGenerators, HydrometerLinesShowTheElapsedWholeSeconds) {
  auto config = TGClass_ReportGrainConfigA::CreateRoot();
  config->SetDecimals(3);
  // A combined analysis gets hydrometer lines as well.
  grain->SetAnalysisType(an_Combined);
  TGClass_GrainAlluviumAnalysis* a = grain->AlluviumAnalysis();
  const TDateTime start = 45000.5;
  a->SetStartTime(start);
  // The correction is added to the reading for the third column: 20 + 0.5 = 20.5.
  a->Hydrometer()->SetFullKorr(0.5);
  // The set is emptied first so that it holds just the two readings added below.
  a->AreometerSet()->Areometers()->FreeAll();
  // Both readings must show 90: the first loses its 0.4 s, the second must not fall to 89.
  for (double seconds : {90.4, 90.0}) {
    TGClass_GrainAreometer* r = AddItemOf<TGClass_GrainAreometer>(a->AreometerSet()->Areometers());
    r->SetTime(start + seconds / 86400.0);
    r->SetR(20);
    r->SetT(20);
    r->SetDiameter(0.01234);
    r->SetPassPercentAll(42);
  }
  AddToGrainAReport(*table, *grain, *config);
  ASSERT_EQ(table->LineCount(), 4) << "caption, two readings, page break";
  EXPECT_EQ(Texts(0).size(), 8);
  // Ct is taken from the class itself at 20 degrees, so the test checks where the value goes and
  // not its size. The seventh column adds it to the plain reading 20, not to the corrected 20.5.
  const double ct = TGClass_GrainAlluviumAnalysis::Ct(20);
  // The first entry is empty because the elapsed seconds are checked separately and then cleared
  // in the texts read. The diameter follows the configured three decimals; the last four columns
  // have two.
  const QStringList expected{QString(), FloatToStrLocal(20), FloatToStrLocal(20.5), FloatToStrFixed(0.01234, 3),
                             FloatToStrFixed(20, 2), FloatToStrFixed(ct, 2), FloatToStrFixed(20 + ct, 2),
                             FloatToStrFixed(42, 2)};
  for (int line : {1, 2}) {
    QStringList texts = Texts(line);
    EXPECT_EQ(texts.value(0), QStringLiteral("90")) << "line " << line;
    texts[0].clear();
    EXPECT_EQ(texts, expected) << "line " << line;
  }
  EXPECT_TRUE(IsPageBreak(3));
}

// --- the year statistic ---------------------------------------------------------------------------

class ReportYearTable : public ReportTableGenerators {
 protected:
  void SetUp() override {
    ReportTableGenerators::SetUp();
    data = TGClass_Table::CreateRoot();
    // The generator reads the record by field position: 0 is the caption, 1 to 12 the months, 13
    // to 15 the year and half-year values, 16 and 17 the minimum and its date, 18 and 19 the
    // maximum and its date.
    for (int i = 0; i < 20; ++i)
      data->GetTableStructure()->FieldDefs()->AddField(QStringLiteral("F%1").arg(i), QStringLiteral("C"), 20, 0,
                                                       QString());
    year = TGClass_ReportYearStat::CreateRoot();
  }
  TGClass_Record* AddYear(const QString& ACaption) {
    TGClass_Record* r = data->AppendRecord();
    r->SetValue(0, ACaption);
    for (int k = 1; k <= 15; ++k) r->SetValue(k, QStringLiteral("12.345"));
    // This runs after the loop, which has filled field 3 with a number, and leaves one month
    // without a mean.
    r->SetValue(3, QString());
    r->SetValue(16, QStringLiteral("1.5"));
    r->SetValue(17, QStringLiteral("45292"));  // 1 January 2024
    r->SetValue(18, QStringLiteral("30.25"));
    r->SetValue(19, QStringLiteral("xx.03.2024"));
    return r;
  }
  TQuarloPtr<TGClass_Table> data;
  TQuarloPtr<TGClass_ReportYearStat> year;
};

TEST_F(ReportYearTable, MonthsFromTheStartMonthAndNumbersWithAPoint) {
  // The start month turns the captions, which begin with October here. The values stay in field
  // order: the empty field 3 comes out in the third month cell, under December.
  year->SetStartMonth(10);
  year->Config()->SetDecimals(2);
  AddYear(QStringLiteral("2023/24"));
  GenerateFromReportYearStat(*table, *data, *year);
  EXPECT_FALSE(table->Header()->DrawHeader());
  // One record gives four lines: month captions, month values, captions of the halves and
  // extremes, and their values.
  ASSERT_EQ(table->LineCount(), 4);
  const auto& names = FormatSettings().ShortMonthNames;
  QStringList months{ResStr(3496)};
  // The name list starts at 0 for January, hence m - 1.
  for (int m : {10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9}) months << names[size_t(m - 1)];
  EXPECT_EQ(Texts(0), months);
  const QStringList values = Texts(1);
  ASSERT_EQ(values.size(), 13);
  EXPECT_EQ(values[0], QStringLiteral("2023/24"));
  EXPECT_EQ(table->Line(1)->Cell(0)->CellType(), rpct_SimpleLeft);
  EXPECT_EQ(values[1], QStringLiteral("12.35")) << "a point in every locale";
  EXPECT_EQ(values[3], QString()) << "an empty mean stays empty";
  const qint32 w = year->Config()->BasicCellWide();
  // The half-year cell takes two basic widths; this line has 8 cells where the month lines have
  // 13.
  EXPECT_EQ(table->GetCellWide(1, table->Line(2)->Cell(1)), 2 * w);
  EXPECT_EQ(Texts(2), (QStringList{QString(), year->Config()->Half1Caption(), year->Config()->Half2Caption(),
                                   ResStr(3496), year->Config()->MinCaption(), ResStr(1944),
                                   year->Config()->MaxCaption(), ResStr(1944)}));
  const QStringList results = Texts(3);
  ASSERT_EQ(results.size(), 8);
  // All three fields hold the same number, so this checks their formatting and not their order.
  EXPECT_EQ(results.mid(1, 3), (QStringList{"12.35", "12.35", "12.35"}));
  EXPECT_EQ(results[4], QStringLiteral("1.50"));
  // A date field that holds a day number is written in the short date format, unlike the text with
  // an x in results[7].
  EXPECT_EQ(results[5], FormatDateValue(45292, FormatSettings().ShortDateFormat));
  EXPECT_EQ(results[6], QStringLiteral("30.25"));
  EXPECT_EQ(results[7], QStringLiteral("xx.03.2024")) << "a text with an x stands as it is";
}

TEST_F(ReportYearTable, SwitchMinMaxPutsTheMaximumFirst) {
  year->Config()->SetSwitchMinMax(true);
  AddYear(QStringLiteral("2024"));
  AddYear(QStringLiteral("2025"));
  GenerateFromReportYearStat(*table, *data, *year);
  ASSERT_EQ(table->LineCount(), 8) << "four lines per record";
  // The switch moves captions and values together: cells 4 and 5 now belong to the maximum, 6 and
  // 7 to the minimum.
  EXPECT_EQ(Texts(2)[4], year->Config()->MaxCaption());
  EXPECT_EQ(Texts(2)[6], year->Config()->MinCaption());
  EXPECT_EQ(Texts(3)[4], QStringLiteral("30.25"));
  EXPECT_EQ(Texts(3)[6], QStringLiteral("1.50"));
  EXPECT_EQ(Texts(5)[0], QStringLiteral("2025"));

  // No records: no lines, the title band stays off.
  table = TGClass_GraphicDrawReport::CreateRoot();
  // Without records even the month captions are left out, as they are written per record.
  data->ClearRecords();
  GenerateFromReportYearStat(*table, *data, *year);
  EXPECT_EQ(table->LineCount(), 0);
  EXPECT_FALSE(table->Header()->DrawHeader());
}

}  // namespace
