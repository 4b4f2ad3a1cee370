// The Stiff, histogram and boxplot configurations: row positions, result tables and the
// presets of a new Stiff chart (a stored one keeps its axis); histogram classes per interval
// mode, the class bounds and the protocol for too few values; boxplot quartiles, whiskers
// and the new boxplot's category axis; the rose's angle segments, value classes, scale and
// petals.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/charts/GraphicChartClasses.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartRose.h"
#include "graphics/primitives/PrimitivesTestSupport.h"
#include "graphics/primitives/TG_Colors.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "base/SysFormat.h"
#include "tables/TG_Record.h"

namespace {

// Fixture that gives each test its own root parameter object. The chart pointers the tests take
// from Chart() are plain pointers into that object, so they must not be used after params is
// replaced or released.
class ChartStatistics : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    // The protocol tests compare whole English sentences, so the language is fixed here and does
    // not depend on the machine the tests run on.
    UserLanguage = gstr_english;
    InitStdColorPalette();
    RegisterGraphicChartClasses();
    params = TGClass_QXChartParams::CreateRoot();
  }
  TGClass_QXChart* Chart() const { return params->QXChart(); }
  // Builds one record per value, with the value in field 0. The tests pass the result as a
  // temporary through get(), so this pointer holds the table only until the end of that statement;
  // the chart has to take what it needs during the call.
  static TQuarloPtr<TGClass_Table> Values(const QList<double>& AValues) {
    auto t = TGClass_Table::CreateRoot();
    for (double v : AValues) t->AppendRecord()->SetValueReal(0, v, 4);
    return t;
  }
  // Both ends are included: Range(0, 10) gives 11 values, and an end below the start gives an
  // empty list.
  static QList<double> Range(int AFrom, int ATo) {
    QList<double> out;
    for (int i = AFrom; i <= ATo; ++i) out << i;
    return out;
  }
  TQuarloPtr<TGClass_QXChartParams> params;
};

// Row i of n is expected at 1 - (i + 1) / (n + 1), counted from the top: with 3 rows the first
// lies at 1 - 1/4 = 0.75, and a single row lies at 0.5. No row touches the edge of the 0 to 1
// axis.
TEST_F(ChartStatistics, StiffRowsLieEvenlyAndTheWidestValueSetsTheRange) {
  const struct {
    int Rows;
    QList<double> Positions;
  } cases[] = {{3, {0.75, 0.5, 0.25}}, {1, {0.5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rows);
    // Fresh parameters for each case, since AddRow adds to the rows already there and the record
    // count must match this case alone.
    TQuarloPtr<TGClass_QXChartParams> fresh = TGClass_QXChartParams::CreateRoot();
    TGClass_QXChartStiff* st = fresh->QXChart()->StiffChart();
    for (int i = 0; i < c.Rows; ++i) st->ChartParamsLists()->AddRow();
    st->PrepareResultTable();
    ASSERT_EQ(st->ResultTableRight()->RecordCount(), c.Rows);
    for (int i = 0; i < c.Rows; ++i) {
      EXPECT_DOUBLE_EQ(st->ResultTableRight()->GetRecord(i)->GetValueReal(1), c.Positions[i]);
      EXPECT_DOUBLE_EQ(st->ResultTableLeft()->GetRecord(i)->GetValueReal(1), c.Positions[i]);
    }
    st->PrepareCategoriesLabelsLeft();
    ASSERT_EQ(st->YAxisParams()->CategorieLabels.Count(), c.Rows);
    EXPECT_DOUBLE_EQ(st->YAxisParams()->CategorieLabels.Item(0).LabelPosition, c.Positions[0]);
    EXPECT_EQ(st->YAxisParams()->CategorieLabels.Item(0).LabelCaption, QStringLiteral("left"));
  }
  // Right 3 and 7, left 9 and 2.
  TGClass_QXChartStiff* st = Chart()->StiffChart();
  const double values[2][2] = {{9, 3}, {2, 7}};
  for (const auto& v : values) {
    // The first parameter of a row is its left value and the second its right one, so each inner
    // pair of the table reads left, right.
    QList<TGClass_SingleChartParam*> p = st->ChartParamsLists()->AddRow()->SingleChartParams()->Params();
    p[0]->m_Value = v[0];
    p[1]->m_Value = v[1];
  }
  st->PrepareResultTable();
  EXPECT_DOUBLE_EQ(st->GetMaxXValue(), 9);
  // The rows keep their values here and only the result tables are emptied. The maximum dropping
  // to 0 shows that it is read from the tables, so PrepareResultTable has to run before it is
  // asked for.
  st->ClearResultTable();
  EXPECT_DOUBLE_EQ(st->GetMaxXValue(), 0);
}

TEST_F(ChartStatistics, ANewStiffChartIsPresetAndAStoredOneKeepsItsAxis) {
  TGClass_QXChartStiff* st = Chart()->StiffChart();
  const TGClass_ValueAxisParams* x = st->XAxisParams();
  EXPECT_TRUE(x->UserRange());
  EXPECT_DOUBLE_EQ(x->UserVon(), 0);
  EXPECT_DOUBLE_EQ(x->UserBis(), 5);
  EXPECT_EQ(x->AnzahlHaupt(), 5);
  EXPECT_EQ(x->AnzahlTeil(), 0);
  EXPECT_TRUE(x->CutDec());
  EXPECT_TRUE(x->DrawAxis());
  EXPECT_FALSE(st->YAxisParams()->DrawAxis());
  EXPECT_DOUBLE_EQ(st->YAxisParams()->UserBis(), 1);
  EXPECT_EQ(st->SignOutLine()->Sign()->Colors()->SignColor(), TColorRef(32896));
  EXPECT_EQ(st->SignOutLine()->Sign()->SignDefs()->SignType(), FTQL_Brush);

  // 10 differs from the preset of 5, so a preset applied again while loading would show up in the
  // copy.
  st->XAxisParams()->SetUserBis(10);
  st->XAxisParams()->SetSpiegel(true);
  TQuarloPtr<TGClass_QXChartParams> back = StreamedCopy(params.get());
  EXPECT_DOUBLE_EQ(back->QXChart()->StiffChart()->XAxisParams()->UserBis(), 10);
  // The left half is normalised mirrored without touching the stored flag.
  TGClass_QXChartStiff* b = back->QXChart()->StiffChart();
  QList<TGClass_SingleChartParam*> p = b->ChartParamsLists()->AddRow()->SingleChartParams()->Params();
  p[0]->m_Value = 2.5;
  p[1]->m_Value = 2.5;
  // The tables must be filled before they are normalised, because NormiereResultTables replaces
  // the values in field 0 by positions on the axis.
  b->PrepareResultTable();
  b->NormiereResultTables();
  EXPECT_TRUE(b->XAxisParams()->Spiegel());
  // 2.5 on the stored range 0 to 10 is 0.25, mirrored 0.75. The right half is mirrored because the
  // stored flag is set. The left half is mirrored whatever the flag says; merely inverting the
  // flag for it would give 0.25 here.
  EXPECT_DOUBLE_EQ(b->ResultTableRight()->GetRecord(0)->GetValueReal(0), 0.75);
  EXPECT_DOUBLE_EQ(b->ResultTableLeft()->GetRecord(0)->GetValueReal(0), 0.75);
}

TEST_F(ChartStatistics, HistogramClassesFollowTheIntervalMode) {
  TGClass_QXChartHistogram* h = Chart()->Histogram();
  ASSERT_NE(h, nullptr);
  TGClass_XAxisHistogram* xa = h->XAxisHistogram();
  TGClass_ValueAxisParams* x = xa->AxisParams();
  // Values 0 .. 10 counted into 5 classes with one decimal.
  h->AddToResultTable(Values(Range(0, 10)).get(), 1);
  xa->SetIntervalType(QXHis_Count);
  xa->SetIntervalCount(5);
  xa->SetSigDecimals(1);
  h->Calculate();
  EXPECT_TRUE(h->Protokoll.isEmpty()) << h->Protokoll.toStdString();
  // The classes cover more than the data: 5 classes of 2.2 span 11, laid evenly around the data's
  // middle of 5, which gives -0.5 to 10.5. The smallest and largest values therefore lie inside a
  // class and not on its outer bound.
  EXPECT_NEAR(x->StepValue, 2.2, 1e-12);
  EXPECT_NEAR(x->UserVon(), -0.5, 1e-12);
  EXPECT_NEAR(x->UserBis(), 10.5, 1e-12);
  EXPECT_EQ(x->AnzahlHaupt(), 5);
  ASSERT_EQ(h->IntervalTables().size(), 5u);
  // Bounds -0.5, 1.7, 3.9, 6.1, 8.3, 10.5: 0 1 | 2 3 | 4 5 6 | 7 8 | 9 10.
  const int counts[] = {2, 2, 3, 2, 2};
  int total = 0;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(h->IntervalTables()[i]->RecordCount(), counts[i]) << i;
    total += h->IntervalTables()[i]->RecordCount();
  }
  // All 11 values are counted exactly once, so none is lost or doubled at a class bound.
  EXPECT_EQ(total, 11);
  EXPECT_EQ(h->MaxClassCount(), 3);
  EXPECT_FALSE(h->ElementPicturesCleared());

  // A given width of 2 with no decimals: 6 classes from -1 to 11.
  h->ClearElementPictures();
  h->AddToResultTable(Values(Range(0, 10)).get(), 0);
  xa->SetIntervalType(QXHis_Width);
  xa->SetIntervalWidth(2);
  xa->SetSigDecimals(0);
  h->Calculate();
  // Five classes of width 2 would just span the data from 0 to 10. The sixth leaves one unit free
  // on either side. The count of 5 set earlier has no effect in this mode.
  EXPECT_EQ(h->IntervalTables().size(), 6u);
  EXPECT_NEAR(x->UserVon(), -1, 1e-12);
  EXPECT_NEAR(x->UserBis(), 11, 1e-12);

  // The automatic count: the larger of the square root and 3, rounded.
  const struct {
    int Values;
    size_t Classes;
  } autos[] = {{16, 4}, {4, 3}, {30, 5}};
  for (const auto& a : autos) {
    SCOPED_TRACE(a.Values);
    h->ClearElementPictures();
    h->AddToResultTable(Values(Range(1, a.Values)).get(), 0);
    xa->SetIntervalType(QXHis_Auto);
    h->Calculate();
    // 16 values give 4 classes; 4 values would give 2 and are raised to 3; 30 values give 5.48,
    // rounded to 5.
    EXPECT_EQ(h->IntervalTables().size(), a.Classes);
  }
}

TEST_F(ChartStatistics, TooFewOrUnusableSettingsLeaveAProtocolAndNoClasses) {
  TGClass_QXChartHistogram* h = Chart()->Histogram();
  h->AddToResultTable(Values({1, 2}).get(), 0);
  h->Calculate();
  EXPECT_EQ(h->Protokoll, QStringLiteral("Insufficient measurment values (2)."));
  h->Calculate();
  // A second run appends its message to the protocol and does not replace the first one.
  EXPECT_EQ(h->Protokoll, QStringLiteral("Insufficient measurment values (2).Insufficient measurment values (2)."));
  EXPECT_TRUE(h->IntervalTables().empty());
  // A width of 0, a count of 0 and a width asking for thousands of classes form none.
  const struct {
    QXHis_IntervalType Type;
    double Width;
    int Count;
  } bad[] = {{QXHis_Width, 0, 0}, {QXHis_Count, 0, 0}, {QXHis_Width, 1e-6, 0}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.Width);
    h->ClearElementPictures();
    h->AddToResultTable(Values(Range(0, 10)).get(), 0);
    h->XAxisHistogram()->SetIntervalType(b.Type);
    // Over values from 0 to 10, a width of 1e-6 would mean about ten million classes. The
    // calculation has to refuse this with a message instead of creating that many tables.
    h->XAxisHistogram()->SetIntervalWidth(b.Width);
    h->XAxisHistogram()->SetIntervalCount(b.Count);
    h->Calculate();
    EXPECT_FALSE(h->Protokoll.isEmpty());
    EXPECT_TRUE(h->IntervalTables().empty());
  }
}

TEST_F(ChartStatistics, BoxplotQuartilesWhiskersAndSingleValues) {
  TGClass_QXChartBoxplot* b = Chart()->Boxplot();
  ASSERT_NE(b, nullptr);
  // A new boxplot: one parameter, a category axis 0 .. 1.
  EXPECT_EQ(b->QXChartParameters()->ItemCount(), 1);
  EXPECT_TRUE(b->XAxisParams()->UserRange());
  EXPECT_DOUBLE_EQ(b->XAxisParams()->UserBis(), 1);
  EXPECT_EQ(b->XAxisParams()->Decimals(), 0);

  b->AddToResultTable(Values({1, 2, 3, 4}).get());
  b->Calculate();
  EXPECT_EQ(b->Protokoll, QStringLiteral("Insufficient measurment values (4)."));
  // CalcDone tells whether the quartiles and whiskers may be read. Four values leave it false,
  // while the six equal values below are enough.
  EXPECT_FALSE(b->CalcDone());

  const struct {
    QList<double> Values;
    double Q25, Q50, Q75, Bottom, Top;
    QList<double> Singles;
  } cases[] = {
      {Range(1, 9), 3.5, 5.5, 7.5, 1, 9, {}},
      {{7, 7, 7, 7, 7, 7}, 7, 7, 7, 7, 7, {}},
      {{-40, 1, 2, 3, 4, 5, 6, 7, 50}, 2.5, 4.5, 6.5, 1, 7, {-40, 50}},
  };
  for (const auto& c : cases) {
    b->ClearElementPictures();
    b->AddToResultTable(Values(c.Values).get());
    b->Calculate();
    ASSERT_TRUE(b->CalcDone());
    EXPECT_DOUBLE_EQ(b->Quantile25(), c.Q25);
    EXPECT_DOUBLE_EQ(b->Quantile50(), c.Q50);
    EXPECT_DOUBLE_EQ(b->Quantile75(), c.Q75);
    EXPECT_DOUBLE_EQ(b->WhiskerBottom(), c.Bottom);
    EXPECT_DOUBLE_EQ(b->WhiskerTop(), c.Top);
    // Single values are those beyond the whiskers. In the last case -40 and 50 lie far from the
    // box of 2.5 to 6.5, so the whiskers end at 1 and 7, the outermost values left, and the two
    // are listed in ascending order. Six equal values collapse box and whiskers to 7 without any
    // single value.
    EXPECT_EQ(b->SymbolValues(), c.Singles);
  }
  b->PrepareCategoriesLabels();
  ASSERT_EQ(b->XAxisParams()->CategorieLabels.Count(), 1);
  EXPECT_DOUBLE_EQ(b->XAxisParams()->CategorieLabels.Item(0).LabelPosition, 0.5);

  // A stored boxplot keeps its X axis.
  b->XAxisParams()->SetUserBis(3);
  TQuarloPtr<TGClass_QXChartParams> back = StreamedCopy(params.get());
  EXPECT_DOUBLE_EQ(back->QXChart()->Boxplot()->XAxisParams()->UserBis(), 3);
  // A new boxplot already brings one parameter, so loading must not add the stored one to it as a
  // second.
  EXPECT_EQ(back->QXChart()->Boxplot()->QXChartParameters()->ItemCount(), 1);
}

TEST_F(ChartStatistics, RoseSegmentsClassesAndScale) {
  // Four segments of 90 degrees, 0 in the middle of segment 0.
  const struct {
    double Angle;
    int Segment;
  } angles[] = {{350, 0}, {10, 0}, {45, 1}, {360, 0}, {-5, -1}, {400, -1}, {134.9, 1}, {135, 2}, {315, 0}};
  // A segment includes its lower bound and excludes its upper one: 45 and 135 already belong to
  // the next segment. Segment 0 runs from 315 through 0 up to 45. 360 is accepted as 0, while
  // angles below 0 or above 360 give -1 and are not wrapped around.
  for (const auto& a : angles) EXPECT_EQ(TGClass_QXChartRose::AngleSegment(a.Angle, 4), a.Segment) << a.Angle;
  // Eight segments: bounds 338 .. 22, 22 .. 68 (halves to even).
  EXPECT_EQ(TGClass_QXChartRose::AngleSegment(337.9, 8), 7);
  // Half a segment is 22.5 degrees, so the exact bound 337.5 becomes 338 and 22.5 becomes 22. That
  // is why 337.9 still falls into segment 7 and 22 already into segment 1.
  EXPECT_EQ(TGClass_QXChartRose::AngleSegment(338, 8), 0);
  EXPECT_EQ(TGClass_QXChartRose::AngleSegment(22, 8), 1);

  auto rose = TGClass_QXChartRose::CreateRoot();
  const struct {
    double Percent, Max;
    int Circles;
  } scales[] = {{37.5, 40, 7}, {50, 50, 4}, {20, 20, 3}};
  for (const auto& c : scales) {
    SCOPED_TRACE(c.Percent);
    rose->SetScale(c.Percent);
    EXPECT_DOUBLE_EQ(rose->MaxPercent(), c.Max);
    // The outermost circle is not counted: a scale to 40 in steps of 5 has 8 steps and 7 circles,
    // one to 50 in steps of 10 has 5 steps and 4 circles. Circle 5 of the latter is the edge
    // itself, at radius 1.
    EXPECT_EQ(rose->CircleCount(), c.Circles);
  }
  rose->SetScale(37.5);
  EXPECT_EQ(rose->GetCircleRadiusName(1), QStringLiteral("5%"));
  EXPECT_EQ(rose->GetCircleRadiusName(2), QStringLiteral("10%"));
  rose->SetScale(50);
  EXPECT_EQ(rose->GetCircleRadiusName(1), QStringLiteral("10%"));
  EXPECT_EQ(rose->GetCircleRadiusName(2), QStringLiteral("20%"));
  EXPECT_DOUBLE_EQ(rose->GetCircleRadius(5), 1);

  // Records (angle, value) in fields 0 and 1; values 0 .. 10 in five classes.
  rose->AngleParam()->SegmentDef()->SimpleSegmentDef()->SetSegmentCount(4);
  rose->ValueParam()->Colored()->SetSegmentCount(5);
  rose->AngleParam()->SetFormula(QStringLiteral("A"));
  rose->ValueParam()->SetFormula(QStringLiteral("V"));
  auto input = TGClass_Table::CreateRoot();
  const double records[][2] = {{350, 0}, {10, 2}, {45, 2.01}, {360, 10}, {-5, 4}, {400, 4}, {200, 6}};
  for (const auto& r : records) {
    TGClass_Record* rec = input->AppendRecord();
    rec->SetValueReal(0, r[0], 2);
    rec->SetValueReal(1, r[1], 2);
  }
  rose->ConnectInputData(input.get());
  // The caller gives the translated texts in the program's number format.
  rose->Calculate([](const TGClass_Record* r, const QString& f) { return FloatToStr(r->GetValueReal(f == u"A" ? 0 : 1)); });
  // Seven records go in, but those at -5 and 400 degrees have no segment and are left out of the
  // total, so the shares are taken of 5.
  EXPECT_EQ(rose->MESCount(), 5);
  EXPECT_EQ(rose->SegmentTable(0)->RecordCount(), 3);
  EXPECT_EQ(rose->SegmentTable(1)->RecordCount(), 1);
  EXPECT_EQ(rose->SegmentTable(2)->RecordCount(), 1);
  // Value classes are closed at the top, unlike the angle segments: with borders at 2, 4, 6 and 8,
  // the value 2 stays in class 0 and 2.01 opens class 1.
  EXPECT_EQ(rose->ValueClass(2), 0);
  EXPECT_EQ(rose->ValueClass(2.01), 1);
  EXPECT_DOUBLE_EQ(rose->GetBorderValue(1), 2);
  // 3 of 5 in segment 0: 60 %, the scale up to 60 %; segment 0 has three classes (0, 0, 4).
  EXPECT_DOUBLE_EQ(rose->MaxPercent(), 60);
  // One record per segment and class that holds values: segment 0 has classes 0 and 4, and
  // segments 1 and 2 have one class each. Empty classes get no record.
  EXPECT_EQ(rose->ResultTable()->RecordCount(), 2 + 1 + 1);
  // The outer end of segment 0's petal lies at radius 1 (all of the largest share).
  double outer = 0;
  // The first two records are the ones of segment 0, as the result is ordered by segment. Fields 2
  // and 3 hold a point's coordinates, so their hypotenuse is its distance from the centre.
  for (int i = 0; i < 2; ++i) {
    const TGClass_Record* r = rose->ResultTable()->GetRecord(i);
    outer = std::max(outer, std::hypot(r->GetValueReal(2), r->GetValueReal(3)));
  }
  // The point measured is a corner of the petal, 0.01 to the side of its axis, so its distance is
  // about 1.00005. The tolerance of 1e-9 is tight enough to tell this from exactly 1.
  EXPECT_NEAR(outer, std::hypot(1.0, 0.01), 1e-9);
}

}  // namespace
