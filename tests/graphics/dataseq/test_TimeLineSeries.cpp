// The time-line series on a fixed clock: the summary range, aggregation (with 100,000 rows),
// break marks, fixed-line legends, the generator and the checked fixed line, exclusion
// slotList, measurement frequency and value events, merging of a factor into the master's
// dates, and the regression with its warnings, texts and log files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "base/Clock.h"
#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "graphics/dataseq/GraphicDataSeqClasses.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// A time stamp is a day count with the time as its fraction, so the tests add plain numbers to it:
// Day0() + 1.5 is noon on 2 March 2024.
TDateTime At(int y, int mo, int d, int h = 0) {
  TDateTime date = 0, time = 0;
  TryEncodeDate(y, mo, d, date);
  TryEncodeTime(h, 0, 0, 0, time);
  return CombineDateTime(date, time);
}

TDateTime Day0() { return At(2024, 3, 1); }

// The chart's frame: it offers a database, so the regression computes.
class TTestFrame : public TG_Quarlo, public IQuarloObjectFrame {
  QUARLO_CLASS(TTestFrame, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Series, TGClass_QXTimeLineSeries))
 public:
  // The frame hands out itself as the database. These tests read nothing from it; what counts is
  // that the answer is not null.
  TG_Quarlo* GetDATA_Database() override { return this; }

 protected:
  TTestFrame() = default;
};

struct TRow {
  double Day;  // days after Day0()
  double Value;
  // 0 stands for a row without a sample. The checked fixed line skips such rows, while the
  // generator's tolerance check still reports them with the number 0.
  qint32 SmpID = 0;
};

// Appends in the order given and does not sort, so a test decides the row order itself. The tests
// rely on the positions used here: field 0 is the time, field 1 the value and field 5 the sample
// number.
void Fill(TGClass_QXTimeLineSerie* s, std::initializer_list<TRow> rows) {
  for (const TRow& r : rows) {
    TGClass_Record* rec = s->Pictures()->AppendRecord();
    rec->SetValueReal(0, Day0() + r.Day, 8);
    rec->SetValueReal(1, r.Value, 6);
    rec->SetValueInt(5, r.SmpID);
  }
}

QList<double> Values(const TGClass_QXTimeLineSerie* s, int field = 1) {
  QList<double> v;
  for (int i = 0; i < s->Pictures()->RecordCount(); ++i) v.append(s->Pictures()->GetRecord(i)->GetValueReal(field));
  return v;
}

// Runs with the clock held at 17 May 2024, 10:00, which the expected default ranges and the log
// file names are derived from. The string resources and the English language must be set before
// names or warning texts are compared.
class TimeLineSeries : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterGraphicDataSeqClasses();
    SetNowClock([] { return At(2024, 5, 17, 10); });
    frame = TTestFrame::CreateRoot();
    series = frame->Series();
  }
  // The clock and the log root are set through free functions and outlive the fixture, so both are
  // reset here. Otherwise a later test would see the held clock or write its logs below a folder
  // that has been removed.
  void TearDown() override {
    SetNowClock({});
    SetRegressionLogRoot({});
  }
  TGClass_QXTimeLineSerie* Add(TQXTimeLineSerieType t, const QString& caption) { return series->AddSerie(t, caption); }
  TQuarloPtr<TTestFrame> frame;
  // Points into the frame, which owns the series; it is valid as long as frame is.
  TGClass_QXTimeLineSeries* series = nullptr;
};

TEST_F(TimeLineSeries, ANewSerieCreatesEveryChild) {
  TGClass_QXTimeLineSerie* s = Add(qxtlsData, {});
  EXPECT_NE(s->DataSource(), nullptr);
  EXPECT_NE(s->DataSource()->MesFrequency(), nullptr);
  EXPECT_NE(s->Calculation(), nullptr);
  EXPECT_NE(s->Graphic(), nullptr);
  EXPECT_NE(s->CalculatedLines(), nullptr);
  EXPECT_NE(s->FixedLine(), nullptr);
  EXPECT_NE(s->Aggregation(), nullptr);
  EXPECT_NE(s->LegendMacros(), nullptr);
  EXPECT_NE(s->StackGraphic(), nullptr);
  EXPECT_NE(s->TimeRange(), nullptr);
  ASSERT_NE(s->Regression(), nullptr);
  EXPECT_NE(s->Regression()->RegressionMasterSource(), nullptr);
  EXPECT_NE(s->Regression()->RegressionLogOptions(), nullptr);
  ASSERT_NE(s->Generator(), nullptr);
  EXPECT_TRUE(std::isnan(s->Generator()->ConstCoefficient()));
  EXPECT_NE(s->CheckedFixedLine(), nullptr);
  EXPECT_EQ(s->DataSource()->QueryName(), u"->UTQREP");
  // The default range runs from the start of last year to the start of next year by the held
  // clock: 2024 gives 1 January 2023 and 1 January 2025.
  EXPECT_EQ(s->TimeRange()->StartAbsolute(), At(2023, 1, 1));
  EXPECT_EQ(s->TimeRange()->EndAbsolute(), At(2025, 1, 1));
  EXPECT_EQ(s->GetUserClassName(), u"Time line serie");
  // Numbers start at 1 and follow the order of creation. The aggregation tests name their sources
  // by these numbers, as in "1,2,3".
  EXPECT_EQ(s->SerieNumber(), 1);
}

// F1 in the class edit panel opens the page of these numbers: the serie sets them on its
// children and their sign, symbol and label parts too.
TEST_F(TimeLineSeries, HelpIdsOfTheSerieAndItsChildren) {
  TGClass_QXTimeLineSerie* s = Add(qxtlsData, {});
  TGClass_QXTimeLineGraphic* g = s->Graphic();
  ASSERT_NE(g, nullptr);
  // Returns the five parts in a set order, which the table below addresses by index: 0 the object
  // itself, 1 its sign, 2 the sign definitions, 3 the sign colours, 4 the outline.
  const auto sign = [](TGClass_SignOutLine* o) -> QList<TG_Quarlo*> {
    return {o, o->Sign(), o->Sign()->SignDefs(), o->Sign()->Colors(), o->OutLine()};
  };
  const QList<TG_Quarlo*> curve = sign(g->CurveSignOutLine()), bar = sign(g->BarSignOutLine()),
                          stack = sign(g->StackSignOutLine());
  const struct {
    const char* What;
    TG_Quarlo* Object;
    qint32 Help;
  } cases[] = {
      {"serie", s, 475},
      {"data source", s->DataSource(), 523},
      {"pre-selection", s->DataSource()->PreSelection(), 525},
      {"selectors", s->DataSource()->PreSelection()->Selectors(), 527},
      {"measurement frequency", s->DataSource()->MesFrequency(), 5797},
      {"calculation", s->Calculation(), 707},
      {"graphic", g, 533},
      {"curve", curve[0], 539},
      {"curve sign", curve[1], 713},
      {"curve sign definitions", curve[2], 715},
      {"curve sign colours", curve[3], 717},
      {"curve outline", curve[4], 719},
      {"bar", bar[0], 2631},
      {"bar sign", bar[1], 2632},
      {"bar sign definitions", bar[2], 2633},
      {"bar sign colours", bar[3], 2634},
      {"bar outline", bar[4], 2635},
      {"stack", stack[0], 5485},
      {"stack sign", stack[1], 5487},
      {"stack sign definitions", stack[2], 5489},
      {"stack sign colours", stack[3], 5491},
      {"stack outline", stack[4], 5493},
      {"symbol", g->Symbol(), 2636},
      {"symbol definitions", g->Symbol()->Symbol()->SymbolDefs(), 2637},
      {"symbol sign outline", g->Symbol()->Symbol()->SignOutLine(), 2638},
      {"point label", g->PointLabel(), 535},
      {"point label font", g->PointLabel()->Font(), 540},
      {"point label tick line", g->PointLabel()->TickLine(), 542},
      {"calculated lines", s->CalculatedLines(), 709},
      {"aggregation", s->Aggregation(), 2639},
      {"stack graphic", s->StackGraphic(), 5498},
      {"fixed line", s->FixedLine(), 2640},
      {"legend macros", s->LegendMacros(), 2779},
  };
  for (const auto& c : cases) {
    // Asserts instead of expecting, because the next line dereferences the object; What names the
    // case in the failure text.
    ASSERT_NE(c.Object, nullptr) << c.What;
    EXPECT_EQ(c.Object->HelpClassID(), c.Help) << c.What;
  }
}

// Neither serie brings a time stamp: the fixed line has no rows and the data serie is empty. The
// range then falls back to whole years around the clock, 2024 - 5 = 2019 and 2024 + 5 = 2029.
TEST_F(TimeLineSeries, SummaryRangeWithoutDataSpansTenYears) {
  Add(qxtlsFixedLine, QStringLiteral("limit"));
  Add(qxtlsData, QStringLiteral("empty"));
  series->CalculateSummaryStatistic();
  EXPECT_EQ(series->MinTimeStamp, At(2019, 1, 1));
  EXPECT_EQ(series->MaxTimeStamp, At(2029, 12, 31));
}

TEST_F(TimeLineSeries, NamesAndLookupByCaption) {
  Add(qxtlsData, {});
  TGClass_QXTimeLineSerie* named = Add(qxtlsData, QStringLiteral("Level"));
  QStringList names;
  series->SERIES_GetNamesByType(qxtlsData, names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("Time line serie"), QStringLiteral("Level")}));
  // A serie without a caption is listed under its class name, but that name is no key: the lookup
  // compares the stored caption, so the serie is found by the empty string and not by the text
  // shown in the list.
  EXPECT_EQ(series->SERIES_GetSerieByTypeAndCaption(qxtlsData, QStringLiteral("Time line serie")), nullptr);
  EXPECT_EQ(series->SERIES_GetSerieByTypeAndCaption(qxtlsData, QString()), series->Series().first());
  EXPECT_EQ(series->SERIES_GetSerieByTypeAndCaption(qxtlsData, QStringLiteral("Level")), named);
}

// One aggregation over three sources at one or two time stamps, by statistic and option.
TEST_F(TimeLineSeries, AggregationByStatisticAndTimeStamps) {
  // In the cases, 10 - 3 - 2 gives 5, and the mean over "1,4,2" drops the aggregation's own number
  // 4 and gives (10 + 3) / 2 = 6.5. A stack gives one row per source, running as 10, 13, 15, or
  // the plain values when drawn as bars. A stack that lists itself gives nothing, where the mean
  // merely skips the number.
  struct TCase {
    const char* Name;
    TStatisticMethod Method;
    Ttlaopt Option;
    QString Sources;
    bool Bars;
    QList<double> Expected;
  } cases[] = {
      {"difference of 10, 3 and 2", tsm_Diff, tlago_EqualTimeStamp, QStringLiteral("1,2,3"), false, {5}},
      {"sum", tsm_Sum, tlago_EqualTimeStamp, QStringLiteral("1,2,3"), false, {15}},
      {"mean ignores its own number", tsm_Mean, tlago_EqualTimeStamp, QStringLiteral("1,4,2"), false, {6.5}},
      {"stack sums up", tsm_Stack, tlago_EqualTimeStamp, QStringLiteral("1,2,3"), false, {10, 13, 15}},
      {"stack of bars side by side", tsm_Stack, tlago_EqualTimeStamp, QStringLiteral("1,2,3"), true, {10, 3, 2}},
      {"stack listing its own number", tsm_Stack, tlago_EqualTimeStamp, QStringLiteral("1,2,4"), false, {}},
      {"no common stamp with a later source", tsm_Mean, tlago_EqualTimeStamp, QStringLiteral("1,5"), false, {}},
      {"all values: the union of the stamps", tsm_Max, tlago_AllValues, QStringLiteral("1,5"), false, {10, 7}},
  };
  // The order of these five calls fixes the numbers used in Sources: a is 1, b is 2, c is 3, agg
  // is 4 and late is 5. Adding a serie in between shifts them and changes what the cases mean.
  TGClass_QXTimeLineSerie* a = Add(qxtlsData, QStringLiteral("a"));
  TGClass_QXTimeLineSerie* b = Add(qxtlsData, QStringLiteral("b"));
  TGClass_QXTimeLineSerie* c = Add(qxtlsData, QStringLiteral("c"));
  TGClass_QXTimeLineSerie* agg = Add(qxtlsAggregation, QStringLiteral("agg"));
  TGClass_QXTimeLineSerie* late = Add(qxtlsData, QStringLiteral("late"));
  Fill(a, {{0, 10}});
  Fill(b, {{0, 3}});
  Fill(c, {{0, 2}});
  // The value lies one day after the others. With equal time stamps it therefore has no partner
  // and the result is empty; with all values, day 0 gives 10 and day 1 gives 7.
  Fill(late, {{1, 7}});
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    // Each case starts from an empty result, so an expected empty list cannot be confused with
    // rows of the case before.
    agg->ClearPictures();
    agg->Aggregation()->SetStatisticType(k.Method);
    agg->Aggregation()->SetAggregationType(k.Option);
    agg->Aggregation()->SourceSeries()->SetSeparatedIDs(k.Sources, u',', false, false);
    agg->StackGraphic()->SetStackGraphicType(k.Bars ? qxtsBar : qxtsStack);
    series->CalcAggregation(agg);
    EXPECT_EQ(Values(agg), k.Expected);
  }
  // A stack source without a value at a stamp counts as 0.
  Fill(b, {{2, 4}});
  // At day 2 a has 1, b has 4 and c has no row, so the running sums are 1, 5 and 5 + 0 = 5. The
  // missing value still gives a row of its own, which keeps three rows per time stamp.
  Fill(a, {{2, 1}});
  agg->ClearPictures();
  agg->Aggregation()->SetStatisticType(tsm_Stack);
  agg->Aggregation()->SetAggregationType(tlago_AllValues);
  agg->Aggregation()->SourceSeries()->SetSeparatedIDs(QStringLiteral("1,2,3"), u',', false, false);
  agg->StackGraphic()->SetStackGraphicType(qxtsStack);
  series->CalcAggregation(agg);
  EXPECT_EQ(Values(agg), (QList<double>{10, 13, 15, 1, 5, 5}));
}

// Rows of equal time stamp are found by a hash of the stamp text, so that large sources stay
// one pass (the benchmark times 100,000 rows); here the combination at scale.
TEST_F(TimeLineSeries, AggregationOfManyRows) {
  TGClass_QXTimeLineSerie* a = Add(qxtlsData, QStringLiteral("a"));
  TGClass_QXTimeLineSerie* b = Add(qxtlsData, QStringLiteral("b"));
  TGClass_QXTimeLineSerie* agg = Add(qxtlsAggregation, QStringLiteral("sum"));
  for (int i = 0; i < 20000; ++i) {
    for (TGClass_QXTimeLineSerie* s : {a, b}) {
      TGClass_Record* rec = s->Pictures()->AppendRecord();
      // Hourly stamps such as 1/24 have no exact binary form. Both series compute the same
      // expression, so equal rows have equal stamps.
      rec->SetValueReal(0, Day0() + i / 24.0, 8);
      rec->SetValueReal(1, s == a ? i : 1, 6);
    }
  }
  agg->Aggregation()->SetStatisticType(tsm_Sum);
  agg->Aggregation()->SourceSeries()->SetSeparatedIDs(QStringLiteral("1,2"), u',', false, false);
  series->CalcAggregation(agg);
  ASSERT_EQ(agg->Pictures()->RecordCount(), 20000);
  // The last row adds a's 19999 and b's 1. The rows pair up right to the end, since a shift by one
  // row would give another sum.
  EXPECT_EQ(agg->Pictures()->GetRecord(19999)->GetValueReal(1), 20000);
}

TEST_F(TimeLineSeries, BreakMarksByTheBreakDistance) {
  struct TCase {
    QList<double> Days;
    // Read from the cases, 1 marks the last point of a run and 2 a point standing alone between
    // breaks. With a break distance of 2 days, 0, 1, 5, 6 has a gap of 4 days after day 1, so days
    // 1 and 6 get 1. In 0, 5, 6 day 0 is a run of its own and gets 2. A serie of one row gets no
    // mark.
    QList<int> Marks;  // 0: no mark
  } cases[] = {{{0, 1, 5, 6}, {0, 1, 0, 1}}, {{0, 5, 6}, {2, 0, 1}}, {{3}, {0}}};
  auto axis = TGClass_QXTimeAxisRange::CreateRoot();
  for (const TCase& k : cases) {
    // A new serie per case, because normalising rewrites the time field of its rows and they could
    // not be used again as dates.
    TGClass_QXTimeLineSerie* s = Add(qxtlsData, QStringLiteral("s"));
    s->Graphic()->SetBreakCurve(true);
    s->Graphic()->SetBreakCurveValue(2);
    s->Graphic()->SetBreakCurveTime(tiaxrt_days);
    for (double d : k.Days) Fill(s, {{d, 1}});
    s->NormiereTimeRange(axis.get(), Day0(), Day0() + 10);
    QList<int> marks;
    for (int i = 0; i < s->Pictures()->RecordCount(); ++i)
      marks.append(s->Pictures()->GetRecord(i)->GetValue(4).toInt());
    EXPECT_EQ(marks, k.Marks);
    // After normalising, field 0 is no longer a date but the position on the axis: day 3 on an
    // axis of 10 days is 0.3.
    EXPECT_NEAR(s->Pictures()->GetRecord(0)->GetValueReal(0), k.Days[0] / 10, 1e-9);
  }
}

TEST_F(TimeLineSeries, FixedLineLegendWritesTheValueInTheLocale) {
  TGClass_QXTimeLineSerie* s = Add(qxtlsFixedLine, QStringLiteral("limit"));
  s->FixedLine()->SetFixedValue(2.5);
  s->LegendMacros()->AddLabel(QStringLiteral("Limit $%FIXEDLINEVALUE$ m"));
  // The separator is taken from the current format settings, so the expectation holds for "2.5"
  // and for "2,5".
  const QString expected = QStringLiteral("Limit 2") + FormatSettings().DecimalSeparator + QStringLiteral("5 m");
  EXPECT_EQ(s->GetMasterLegendText(), expected);
  // The window of a fixed line: a start before the axis is 0, an end after it beyond 1.
  auto axis = TGClass_QXTimeAxisRange::CreateRoot();
  s->TimeRange()->SetUseTimeRange(true);
  s->TimeRange()->SetStartAbsolute(Day0() - 5);
  s->TimeRange()->SetEndAbsolute(Day0() + 20);
  s->NormiereTimeRange(axis.get(), Day0(), Day0() + 10);
  EXPECT_EQ(s->FullStatisticResults.NSerieMinX, 0);
  // The axis covers 10 days and the window ends on day 20, so the end is 20 / 10 = 2. It is not
  // cut to 1, unlike the start, where day -5 would be -0.5 and is raised to 0.
  EXPECT_NEAR(s->FullStatisticResults.NSerieMaxX, 2, 1e-12);
}

// The same level rows drive two kinds of check. Generator and checked fixed line find them by the
// caption "level", so the name set on the source must equal the caption given to Add.
TEST_F(TimeLineSeries, GeneratorWithoutSourcesAndCheckedFixedLine) {
  TGClass_QXTimeLineSerie* master = Add(qxtlsData, QStringLiteral("level"));
  Fill(master, {{0, 5, 11}, {1, 7, 0}, {2, 9, 12}, {3, 8, 13}});
  TGClass_QXTimeLineSerie* gen = Add(qxtlsGenerator, QStringLiteral("model"));
  gen->Generator()->GeneratorMasterSource()->SetSourceSeriesName(QStringLiteral("level"));
  // A tolerance band around the model with an event; the third master row lies in an
  // excluded slot and gives no point, band point or check.
  TGClass_CurveVisualResult* band = gen->Generator()->CurveVisualResults()->AddResult();
  EXPECT_EQ(band->CalculationMode(), clm_ToleranceBand);
  EXPECT_EQ(band->LevelValue(), 1);
  TGClass_RegressionMesValueEvent* ev = band->MesValueEvents()->AddEvent();
  EXPECT_EQ(ev->EventTrigger(), mvet_OnExceedOrBelow);
  ev->EventFieldActions()->AddAction(QStringLiteral("STATE"), QStringLiteral("1"));
  // The slot includes its end: the row at exactly day 2 is left out, although it lies on the
  // boundary.
  gen->Generator()->GeneratorMasterSource()->ExcludeSettings()->Regression_ExcludeTimeSlots()->AddSlot(Day0() + 1.5,
                                                                                                      Day0() + 2);
  QList<qint32> checked;
  // The handler keeps a reference to checked, and later calculations of this generator call it
  // again. The list is therefore compared before the second CalcGeneratorLines below.
  gen->Generator()->OnToleranceCheckEvent = [&](TValueCheckType, qint32 smp, const QString&, const QStringList&) {
    checked.append(smp);
  };
  gen->Generator()->CalcGeneratorLines();
  // With no source links the model is 0 at every kept row. The levels 5, 7 and 8 all lie outside
  // the band around it, so the event fires for samples 11, 0 and 13, and sample 12 falls to the
  // excluded slot.
  EXPECT_EQ(Values(gen), (QList<double>{0, 0, 0}));
  // The third point belongs to day 3 and not to day 2, which shows that the excluded row leaves no
  // gap in the record numbers.
  EXPECT_NEAR(gen->Pictures()->GetRecord(2)->GetValueReal(0), Day0() + 3, 1e-6);
  EXPECT_EQ(band->TABLE_HighBand()->RecordCount(), 3);
  EXPECT_EQ(checked, (QList<qint32>{11, 0, 13}));

  // One master row: the point keeps that row's time.
  TGClass_QXTimeLineSerie* single = Add(qxtlsData, QStringLiteral("single"));
  Fill(single, {{4, 2}});
  gen->Generator()->GeneratorMasterSource()->SetSourceSeriesName(QStringLiteral("single"));
  gen->Generator()->CalcGeneratorLines();
  // The one point replaces the three of the first calculation; CalcGeneratorLines does not add to
  // earlier points.
  ASSERT_EQ(gen->Pictures()->RecordCount(), 1);
  EXPECT_NEAR(gen->Pictures()->GetRecord(0)->GetValueReal(0), Day0() + 4, 1e-6);

  // The checked fixed line: rows without a sample are skipped; above the line fires.
  TGClass_QXTimeLineSerie* limit = Add(qxtlsCheckedFixedLine, QStringLiteral("limit"));
  // Of the levels 5, 7, 9 and 8 the last three lie above 6, but the 7 has no sample number. That
  // leaves samples 12 and 13; the generator's excluded slot has no effect on this serie.
  limit->FixedLine()->SetFixedValue(6);
  limit->CheckedFixedLine()->TimeLineSourceLink()->SetSourceSeriesName(QStringLiteral("level"));
  TGClass_RegressionMesValueEvent* over = limit->CheckedFixedLine()->MesValueEvents()->AddEvent();
  // A new event's trigger depends on its owner: below a checked fixed line it starts with
  // exceeding alone, below the generator's tolerance band with either side.
  EXPECT_EQ(over->EventTrigger(), mvet_OnExceed);
  TGClass_RegressionMesValueEvent* silent = limit->CheckedFixedLine()->MesValueEvents()->AddEvent();
  // An action with an empty value gives nothing to set, so this event stays quiet. If it fired,
  // the handler would see another list than STATE=2, and the samples would appear twice in fired.
  silent->EventFieldActions()->AddAction(QStringLiteral("STATE"), QString());
  over->EventFieldActions()->AddAction(QStringLiteral("STATE"), QStringLiteral("2"));
  QList<qint32> fired;
  limit->CheckedFixedLine()->OnValueCheckEvent = [&](TValueCheckType t, qint32 smp, const QString&,
                                                      const QStringList& values) {
    EXPECT_EQ(t, cvt_ToHigh);
    EXPECT_EQ(values, QStringList{QStringLiteral("STATE=2")});
    fired.append(smp);
  };
  limit->CheckedFixedLine()->CalcCheckedFixedLine();
  EXPECT_EQ(fired, (QList<qint32>{12, 13}));
}

TEST_F(TimeLineSeries, ExclusionSlotsMeasurementFrequencyAndEvents) {
  auto settings = TGClass_Regression_ExcludeSettings::CreateRoot();
  TGClass_Regression_ExcludeTimeSlots* slotList = settings->Regression_ExcludeTimeSlots();
  TGClass_Table* form = slotList->TimeSlotTable();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->FindFieldIndex(QStringLiteral("from")), 0);
  // Two entries as a user may type them: one with from and to exchanged, one of zero length.
  // Saving turns the first into day 2 to day 5 and drops the second, so one slot remains.
  for (auto [from, to] : {std::pair{Day0() + 5, Day0() + 2}, std::pair{Day0() + 7, Day0() + 7}}) {
    TGClass_Record* r = form->AppendRecord();
    r->SetValueReal(0, from, 8);
    r->SetValueReal(1, to, 8);
  }
  // The edited rows reach the slots with this call; the checks on Slots() must come after it.
  settings->SaveSettings();
  ASSERT_EQ(slotList->Slots().size(), 1);
  EXPECT_EQ(slotList->Slots()[0]->StartDateTime(), Day0() + 2);
  EXPECT_TRUE(slotList->DateTimeInSlots(Day0() + 5));
  // Both ends of a slot belong to it. 0.0001 of a day is 8.64 seconds, enough to lie outside.
  EXPECT_FALSE(slotList->DateTimeInSlots(Day0() + 5.0001));

  auto freq = TGClass_QXMesFrequency::CreateRoot();
  freq->SetStartValue(2);
  freq->SetStartTimeType(tiaxrt_hours);
  freq->SetStopValue(3);
  freq->SetStopTimeType(tiaxrt_months);
  // Frequencies are turned into days: 2 hours are 2 / 24 = 1 / 12, and 3 months are 3 * 30.4375 =
  // 91.3125, counted with the mean month length.
  EXPECT_DOUBLE_EQ(freq->GetStartBreakValue(), 1.0 / 12);
  EXPECT_DOUBLE_EQ(freq->GetStopBreakValue(), 91.3125);

  auto events = TGClass_RegressionMesValueEvents::CreateRoot();
  TGClass_RegressionMesValueEvent* e = events->AddEvent();
  e->SetEventTrigger(mvet_OnGoodValue);
  int count = 0;
  const TValueCheckEvent handler = [&](TValueCheckType, qint32, const QString&, const QStringList&) { ++count; };
  // The value 5 lies between the limits 10 and 0, so the trigger condition holds; what keeps the
  // event quiet is the missing action alone.
  events->CheckAndFireEvents(5, 10, 0, 1, true, true, handler);
  EXPECT_EQ(count, 0);  // no field actions: never fires
  e->EventFieldActions()->AddAction(QStringLiteral("F"), QStringLiteral("x"));
  events->CheckAndFireEvents(5, 10, 0, 1, true, true, handler);
  events->CheckAndFireEvents(10, 10, 0, 1, true, true, handler);  // on the band: not good
  // One count from two calls: 5 fires, while 10 equals the upper limit and does not pass as a good
  // value.
  EXPECT_EQ(count, 1);
}

// A factor merged into the master's dates: the open window, the exact instant, the mean of
// two, the extension for the last master date, and a parabola link's generator value.
TEST_F(TimeLineSeries, MergeOfAFactorIntoTheMasterDates) {
  TGClass_QXTimeLineSerie* factor = Add(qxtlsData, QStringLiteral("rain"));
  // The rows are deliberately not in time order, as 20.25 stands before 19.75; the merge may not
  // depend on sorted factor rows.
  Fill(factor, {{-1, 100}, {10, 4}, {20.25, 1}, {19.75, 3}, {26, 8}});
  auto links = TGClass_TimeLineSourceLinks::CreateRuntime(series);
  TGClass_TimeLineSourceLink* link = links->AddLink(QStringLiteral("rain"));
  // Reaches back 5 days for the last master date alone. Day 0 does not profit from it and is
  // removed, although a value lies just one day before it.
  link->SetTimeSlotLastMesExtend(5);
  auto work = TGClass_Table::CreateRoot();
  // DATUM has to be added first: the master dates are written to field 0, and attaching the links
  // then appends the factor's column as field 1, which the checks read.
  work->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("DATUM"), QStringLiteral("N"), 20, 0);
  links->AttachSourceStructuresToTable(work.get());
  for (double d : {0.0, 10.0, 20.0, 30.0}) work->AppendRecord()->SetValueReal(0, Day0() + d);
  QStringList missing, merged;
  link->OnMissingParam = [&](TGClass_Record*, const QString& n) { missing.append(n); };
  // Called when a mean had to be formed. Day 10 has a single value, and a call for it would fail
  // the count of 2 expected here. At day 20 the values 1 and 3 give the mean 2.
  link->OnMergedParam = [&](TGClass_Record*, const QString&, int count, const QString& comment, double mean) {
    EXPECT_EQ(count, 2);
    EXPECT_EQ(mean, 2);
    merged = comment.split(u',');
  };
  link->Merge2Series(work.get());
  // Day 0: the value one day before lies on the open window's edge: removed.
  ASSERT_EQ(work->RecordCount(), 3);
  EXPECT_EQ(missing, QStringList{QStringLiteral("rain")});
  EXPECT_EQ(work->GetRecord(0)->GetValueReal(1), 4);
  EXPECT_EQ(work->GetRecord(1)->GetValueReal(1), 2);
  ASSERT_EQ(merged.size(), 2);
  EXPECT_TRUE(merged[0].endsWith(u"/1"));
  // Day 30: its window (29, 31) is empty; the value at day 26 lies 3 days before it.
  EXPECT_EQ(work->GetRecord(2)->GetValueReal(1), 8);
  // Of the five rain values, the 100 at day -1 is the one that went into no row.
  EXPECT_EQ(link->InputValueInfo.FIgnoredValueCount, 1);

  link->SetCurveFitType(cft_ParabolFit);
  // The link has been given no parabola coefficients here, and the answer is NaN, which a caller
  // must test for, and not 0, which would look like a result.
  EXPECT_TRUE(std::isnan(links->GetGeneratorValue(work->GetRecord(0), 0, 1)));
  // Grades beyond the coefficient array are cut, on edit and on load.
  link->SetPolynomGrad(12);
  EXPECT_EQ(link->PolynomGrad(), 9);
  // Writes the stored property directly and so goes around the cut in SetPolynomGrad, the way a
  // loaded value would. AfterInitClass has to bring the 40 down to 9.
  link->SetPVByte(7, 40);
  link->AfterInitClass();
  EXPECT_EQ(link->GetPVByte(7), 9);
}

// --- the regression --------------------------------------------------------------------------------

class TimeLineRegression : public TimeLineSeries {
 protected:
  void SetUp() override {
    // The base fixture must run first, since Add needs its series. The numbers are then 1 for
    // level, 2 for rain, 3 for temp and 4 for the model.
    TimeLineSeries::SetUp();
    master = Add(qxtlsData, QStringLiteral("level"));
    x1 = Add(qxtlsData, QStringLiteral("rain"));
    x2 = Add(qxtlsData, QStringLiteral("temp"));
    reg = Add(qxtlsRegression, QStringLiteral("model"));
    regression = reg->Regression();
    regression->RegressionMasterSource()->SetSourceSeriesName(QStringLiteral("level"));
  }
  // Builds a master that follows 2 * rain - temp + 3 with a small disturbance of 0, 0.2 or 0.1, so
  // the expected coefficients are known. For i = 1, r is 2 and t is 3.5, which gives 4 - 3.5 + 3 +
  // 0.2 = 3.7. With collinear set, temp becomes exactly twice rain, while the master still uses t.
  // Calls append, so clear the series before filling them again.
  void Rows(int n, bool collinear = false) {
    for (int i = 0; i < n; ++i) {
      const double r = (i * 7) % 5, t = (i * 3) % 4 + 0.5 * i;
      Fill(master, {{double(i), 2 * r - t + 3 + 0.1 * ((i * 5) % 3), 100 + i}});
      Fill(x1, {{double(i), r}});
      Fill(x2, {{double(i), collinear ? 2 * r : t}});
    }
  }
  QStringList Warnings() const {
    QStringList w;
    for (TGClass_RegressionWarning* x : regression->RegressionLOG()->Warnings()) w.append(x->Description());
    return w;
  }
  TGClass_QXTimeLineSerie *master = nullptr, *x1 = nullptr, *x2 = nullptr, *reg = nullptr;
  TGClass_QXTimeLineRegression* regression = nullptr;
};

TEST_F(TimeLineRegression, WarningsForMissingLinksAndTooFewRows) {
  Rows(2);
  // A marker in the result serie: without source links the calculation ends before it touches the
  // curve, so the 42 must still be there.
  Fill(reg, {{0, 42}});
  regression->CalcRegression();
  EXPECT_EQ(Warnings(), QStringList{ResStr(8558)});
  EXPECT_EQ(Values(reg), QList<double>{42});
  regression->RegressionSources()->AddLink(QStringLiteral("rain"));
  regression->CalcRegression();
  // The list holds this one warning and no longer 8558, so the warnings are renewed with each
  // calculation. The 2 in the text is the number of rows, too few for one factor and a constant.
  EXPECT_EQ(Warnings(), QStringList{ResStrFmt(10109, {QStringLiteral("2")})});
  EXPECT_TRUE(Warnings().first().contains(u" 2 "));
  Fill(master, {{2, 9}});
  Fill(x1, {{2, 4}});
  regression->CalcRegression();
  EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join(u'\n').toStdString();
  // Three rows are enough for two coefficients and leave one degree of freedom. The curve now has
  // one point per row, and the marker 42 has been replaced.
  EXPECT_EQ(reg->Pictures()->RecordCount(), 3);
  EXPECT_EQ(regression->DestDataSourceType(), 8);
  regression->RegressionMasterSource()->SetSourceSeriesName(QStringLiteral("nothing"));
  // A master name that matches no serie gives -1 instead of an error, so callers have to check for
  // it.
  EXPECT_EQ(regression->DestDataSourceType(), -1);
}

TEST_F(TimeLineRegression, TwoSourcesGiveCoefficientsTValuesAndTexts) {
  Rows(12);
  regression->RegressionSources()->AddLink(QStringLiteral("rain"));
  regression->RegressionSources()->AddLink(QStringLiteral("temp"));
  TGClass_CurveVisualResult* band = regression->CurveVisualResults()->AddResult();
  // The default mode depends on the owner here as well: a result below a regression starts as a
  // confidence band, one below a generator as a tolerance band.
  EXPECT_EQ(band->CalculationMode(), clm_ConfidenceVelmor);
  TGClass_RegressionTextResults* texts = regression->RegressionTextResults();
  TGClass_RegressionTextResult* tv = texts->AddResult(rrtt_TValues);
  TGClass_RegressionTextResult* chi = texts->AddResult(rrtt_ChiSquare);
  // Before the first calculation the buffered value is NaN and the text shows it as such. This is
  // the state of a result nobody has computed yet, as opposed to a calculation that failed for a
  // reason.
  EXPECT_EQ(chi->DisplayText(), ResStr(8536) + QStringLiteral(" = ") + FloatToStrGeneralDot(std::nan("")));
  TGClass_RegressionTextResult* fit = texts->AddResult(rrtt_FitRSquare);
  regression->CalcRegression();
  EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join(u'\n').toStdString();
  const QList<TGClass_TimeLineSourceLink*> links = regression->RegressionSources()->Links();
  // The disturbance in Rows keeps the fit from being exact, so 2 and -1 are met within 0.1.
  EXPECT_NEAR(links[0]->MultiLineRegrCoeff(), 2, 0.1);
  EXPECT_NEAR(links[1]->MultiLineRegrCoeff(), -1, 0.1);
  EXPECT_FALSE(std::isnan(regression->RegrResult_KonstCoeff()));
  const QString t = tv->DisplayText();
  // Two factors and the constant make three coefficients, hence T values for x1 to x3 and none for
  // x4.
  EXPECT_TRUE(t.contains(u"T(x1)=") && t.contains(u"T(x2)=") && t.contains(u"T(x3)=")) << t.toStdString();
  EXPECT_FALSE(t.contains(u"T(x4)"));
  EXPECT_FALSE(std::isnan(chi->BufferedValue()));
  // No curve fit is part of this linear regression, so the text for its R² stays empty and does
  // not show a NaN.
  EXPECT_TRUE(fit->DisplayText().isEmpty());
  EXPECT_EQ(band->TABLE_HighBand()->RecordCount(), 12);
  EXPECT_EQ(regression->PairResults()->RecordCount(), 2);
  EXPECT_TRUE(regression->RegressionFormula().startsWith(u"y = "));
}

// Degenerate and near-singular input: every text says why instead of showing NaN, and no
// statistic of an earlier calculation stays.
TEST_F(TimeLineRegression, DegenerateOrSingularInputShowsNoNaNAndNoStaleStatistics) {
  Rows(12);
  regression->RegressionSources()->AddLink(QStringLiteral("rain"));
  regression->RegressionSources()->AddLink(QStringLiteral("temp"));
  TGClass_RegressionTextResult* r2 = regression->RegressionTextResults()->AddResult(rrtt_RSquare);
  regression->RegressionTextResults()->AddResult(rrtt_CriticalT);
  regression->CalcRegression();
  // The first calculation has to succeed: without a valid R² in the buffer, the later checks could
  // not show that old values are removed.
  ASSERT_FALSE(std::isnan(regression->TextResultValues().FRSquare));

  // Collinear factors: a warning, no coefficients, no R² from before.
  x2->ClearPictures();
  master->ClearPictures();
  x1->ClearPictures();
  Rows(12, true);
  regression->CalcRegression();
  EXPECT_TRUE(regression->LastRegression()->NearSingular());
  EXPECT_TRUE(Warnings().contains(ResStr(19918)));
  EXPECT_TRUE(std::isnan(regression->TextResultValues().FRSquare));
  EXPECT_FALSE(r2->DisplayText().contains(u"NAN", Qt::CaseInsensitive)) << r2->DisplayText().toStdString();

  // Three rows and three coefficients: no residual degree of freedom.
  for (auto* s : {master, x1, x2}) s->ClearPictures();
  // The factors are (0, 0), (2, 3.5) and (4, 3), which do not lie on one line, so the matrix is
  // regular and NearSingular stays false. What is missing is 3 rows - 3 coefficients = 0 degrees
  // of freedom, and statistics divided by that would be NaN or INF.
  Rows(3);
  regression->CalcRegression();
  EXPECT_FALSE(regression->LastRegression()->NearSingular());
  EXPECT_TRUE(Warnings().contains(ResStrFmt(10106, {ResStr(8573)})));
  for (const QString& text : {r2->DisplayText(), regression->TValues(), regression->FStatistic()})
    EXPECT_FALSE(text.contains(u"NAN", Qt::CaseInsensitive) || text.contains(u"INF", Qt::CaseInsensitive))
        << text.toStdString();
  EXPECT_EQ(r2->DisplayText(), ResStrFmt(10106, {ResStr(8573)}));
}

// Master rows whose time is no date are left out with a warning; the rest computes.
TEST_F(TimeLineRegression, ANonDateRowIsWarnedAndSkipped) {
  Rows(6);
  // The time field receives text that is no date. The warning repeats the text, so that a user can
  // find the row in the data.
  master->Pictures()->AppendRecord()->SetValue(0, QStringLiteral("soon"));
  regression->RegressionSources()->AddLink(QStringLiteral("rain"));
  regression->CalcRegression();
  EXPECT_EQ(Warnings(), QStringList{ResStrFmt(19917, {QStringLiteral("soon")})});
  EXPECT_EQ(reg->Pictures()->RecordCount(), 6);
}

TEST_F(TimeLineRegression, LogFilesGoToTheExistingLogFolderAndAreNeverOverwritten) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QDir(root.path()).mkdir(QStringLiteral("logs"));
  Rows(6);
  regression->RegressionSources()->AddLink(QStringLiteral("rain"));
  TGClass_RegressionLogOptions* log = regression->RegressionLogOptions();
  log->SetLogFolder(root.path() + QStringLiteral("/logs"));
  // Reads the folder anew on each call, so the same name gives the state before and after a
  // calculation.
  const auto files = [&] { return QDir(root.path() + QStringLiteral("/logs")).entryList(QDir::Files); };

  // Without the protocol nothing is written, whatever the folder.
  SetRegressionLogRoot(root.path());
  regression->CalcRegression();
  EXPECT_TRUE(files().isEmpty());

  regression->SetUseDetailProtocol(true);
  // A missing folder: 8212, with or without a root, absolute or relative.
  SetRegressionLogRoot({});
  // From here the folder fails in three ways: absolute without a root, absolute with a root, and
  // relative to the root. The calculation raises the error and does not create the folder.
  log->SetLogFolder(root.path() + QStringLiteral("/missing"));
  EXPECT_EQ(ErrorOf([&] { regression->CalcRegression(); }), 8212);
  SetRegressionLogRoot(root.path());
  EXPECT_EQ(ErrorOf([&] { regression->CalcRegression(); }), 8212);
  log->SetLogFolder(QStringLiteral("missing"));
  EXPECT_EQ(ErrorOf([&] { regression->CalcRegression(); }), 8212);
  // An existing folder outside the log root (the user's home) is the document's own choice.
  QTemporaryDir other;
  ASSERT_TRUE(other.isValid());
  SetRegressionLogRoot(root.path() + QStringLiteral("/logs"));
  log->SetLogFolder(other.path());
  // ErrorOf gives 0 when nothing was raised. The root is now the logs folder and the target lies
  // outside it, which shows that the root serves to resolve relative names and does not limit
  // absolute ones.
  EXPECT_EQ(ErrorOf([&] { regression->CalcRegression(); }), 0);
  EXPECT_EQ(QDir(other.path()).entryList(QDir::Files).filter(QStringLiteral("_Warnings.txt")).size(), 1);
  // A relative name below the root.
  SetRegressionLogRoot(root.path());
  log->SetLogFolder(QStringLiteral("logs"));
  // Compared in canonical form, because the system's temporary folder may itself be reached
  // through a symbolic link and the plain paths would then differ.
  EXPECT_EQ(log->AllowedLogFolder(), QFileInfo(root.path() + QStringLiteral("/logs")).canonicalFilePath());

  // Two calculations within one second: two sets of files, none written over. The files are
  // named by the date and the time to the second; the second set carries a counter.
  log->SetLogFolder(root.path() + QStringLiteral("/logs"));
  // The held clock gives both calculations the same second, so the name clash is certain and does
  // not depend on the speed of the machine. The earlier calls left nothing in this folder, which
  // is why exactly two sets are expected.
  regression->CalcRegression();
  regression->CalcRegression();
  const QStringList written = files();
  EXPECT_EQ(written.filter(QStringLiteral("_Warnings.txt")).size(), 2) << written.join(u' ').toStdString();
  EXPECT_EQ(written.filter(QStringLiteral("_InvolvedMeasures.txt")).size(), 2);
  for (const QString& stem : {QStringLiteral("LOG_17.05.2024 (10.00.00)"), QStringLiteral("LOG_17.05.2024 (10.00.00) #2")})
    for (const QString& suffix : {QStringLiteral("_Warnings.txt"), QStringLiteral("_MergeResults.txt"),
                                  QStringLiteral("_InvolvedMeasures.txt")})
      EXPECT_TRUE(written.contains(stem + suffix)) << (stem + suffix).toStdString() << ": " << written.join(u' ').toStdString();
}

// The involved-measures log names each row's time stamp as date and time, not as a day count.
TEST_F(TimeLineRegression, TheInvolvedMeasuresLogWritesTheTimeStampAsDateAndTime) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString folder = root.path() + QStringLiteral("/logs");
  QDir(root.path()).mkdir(QStringLiteral("logs"));
  Rows(6);
  regression->RegressionSources()->AddLink(QStringLiteral("rain"));
  regression->RegressionLogOptions()->SetLogFolder(folder);
  regression->SetUseDetailProtocol(true);
  SetRegressionLogRoot(folder);
  regression->CalcRegression();
  SetRegressionLogRoot({});
  const QStringList found = QDir(folder).entryList({QStringLiteral("*_InvolvedMeasures.txt")}, QDir::Files);
  ASSERT_EQ(found.size(), 1);
  QFile file(folder + u'/' + found.front());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Accepts both line ends and drops empty parts, so a final line break does not count as a line.
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\\r?\\n")),
                                                                      Qt::SkipEmptyParts);
  // One header line and six rows. The rows begin at index 1, which lets the loop below use the day
  // of March as the index.
  ASSERT_EQ(lines.size(), 7) << lines.join(u'|').toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("DATUM"))) << lines[0].toStdString();
  for (int day = 1; day <= 6; ++day) {
    const QString date = QStringLiteral("0%1.03.2024 00:00").arg(day);
    // Anchored at the start of the line, so the date must be the first column; the quote before it
    // is optional. The date is escaped because its dots would otherwise match any character.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\"?") + QRegularExpression::escape(date)).match(lines[day]).hasMatch())
        << lines[day].toStdString();
  }
}

// Uses no fixture, so it registers the classes itself before creating any.
TEST(RegressionWrappers, MatrixFromTableAndMacroRange) {
  RegisterGraphicDataSeqClasses();
  auto table = TGClass_Table::CreateRoot();
  table->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("A"), QStringLiteral("N"), 20, 0);
  table->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("B"), QStringLiteral("N"), 20, 0);
  for (int i = 0; i < 5; ++i) {
    TGClass_Record* r = table->AppendRecord();
    r->SetValueReal(0, i);
    r->SetValueReal(1, 2 * i);
  }
  auto m = TGClass_SDL_Matrix::CreateRoot();
  // The last argument adds a column of ones after the named fields, which carries the constant of
  // the regression: two fields give three columns. Row 4 has 2 * 4 = 8 in column 1.
  m->InitFromTable(table.get(), {QStringLiteral("A"), QStringLiteral("B")}, true);
  ASSERT_EQ(m->Matrix()->Rows(), 5);
  ASSERT_EQ(m->Matrix()->Cols(), 3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m->Matrix()->At(i, 2), 1);
  EXPECT_EQ(m->Matrix()->At(4, 1), 8);
  auto v = TGClass_SDL_Vector::CreateRoot();
  v->InitFromTable(table.get(), QStringLiteral("B"));
  // The table has no field C. The call leaves the vector read from B in place, so its five values
  // are still there afterwards.
  v->InitFromTable(table.get(), QStringLiteral("C"));
  ASSERT_NE(v->Vector(), nullptr);
  EXPECT_EQ(v->Vector()->size(), 5u);

  auto lines = TGClass_QXTimeLineSpecials::CreateRoot();
  lines->AddLine(tlsl_mean);
  double lo = 0, hi = 0;
  // The mean line has no computed value yet, so there is no range. The bounds come back inverted,
  // the low one far above the high one, so that any value compared with them later replaces both.
  // A caller must look at the answer before using them.
  EXPECT_FALSE(lines->GesamtMacroMinMax(lo, hi));
  EXPECT_EQ(lo, 1.7e38);
  EXPECT_EQ(hi, -1.7e38);
}

}  // namespace
