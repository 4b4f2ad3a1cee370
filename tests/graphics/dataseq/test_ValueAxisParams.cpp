// Value-axis parameters: the repair of collected ranges, the drawn range with its step and
// counters, normalising and back, category axes and presets, and the limits that keep a
// hostile step from looping or asking for billions of ticks.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/dataseq/GraphicDataSeqClasses.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Table.h"

namespace {

// Each test starts with a fresh axis in English; several replace it midway, so that settings made
// earlier can't leak into the next case.
class ValueAxis : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterGraphicDataSeqClasses();
    axis = TGClass_ValueAxisParams::CreateRoot();
  }
  // Runs the collecting cycle in its required order: reset to the sentinels, take in the range,
  // then repair it. Without the reset, an earlier range would widen the new one. Passing the same
  // value twice produces the zero-width range that the repair has to open up.
  void Collect(double lo, double hi) {
    axis->ResetGesamtMinMax();
    axis->SetGesamtMinMax(lo, hi, false);
    axis->CheckGesamtMinMax();
  }
  TQuarloPtr<TGClass_ValueAxisParams> axis;
};

TEST_F(ValueAxis, CollectedRangesAreRepaired) {
  // Nothing is collected between reset and check, so the repair meets the bare sentinels and must
  // put a default range in their place: up to 100 normally, up to 1 with UseAnzahlHaupt.
  axis->ResetGesamtMinMax();
  axis->CheckGesamtMinMax();
  EXPECT_EQ(axis->GesamtMin, 0);
  EXPECT_EQ(axis->GesamtMax(), 100);
  axis->SetUseAnzahlHaupt(true);
  axis->ResetGesamtMinMax();
  axis->CheckGesamtMinMax();
  EXPECT_EQ(axis->GesamtMax(), 1);
  axis->SetUseAnzahlHaupt(false);

  // The expected margins are a tenth of the value below, then a tenth of the new minimum above: 50
  // gives 50 - 5 = 45 and 50 + 4.5 = 54.5; -50 gives -55 and -50 + 5.5 = -44.5. For 0 both margins
  // are 0, so the range keeps no width.
  const struct {
    double Value, Min, Max;
  } singles[] = {{50, 45, 54.5}, {-50, -55, -44.5}, {0, 0, 0}};
  for (const auto& c : singles) {
    Collect(c.Value, c.Value);
    EXPECT_DOUBLE_EQ(axis->GesamtMin, c.Min) << c.Value;
    EXPECT_DOUBLE_EQ(axis->GesamtMax(), c.Max) << c.Value;
  }
  // The loop's last case left the range 0 .. 0, and even this zero-width axis must answer with a
  // usable scale of 1.
  EXPECT_EQ(axis->GetOutHorScale(0, 0, 1), 1);

  // Aligning replaces the sentinels, then widens.
  axis->ResetGesamtMinMax();
  axis->AlignGesamtMinMax(3, 4);
  // The second range lowers the minimum from 3 to 1, but its maximum 2 lies below 4 and must not
  // shrink the range.
  axis->AlignGesamtMinMax(1, 2);
  EXPECT_EQ(axis->GesamtMin, 1);
  EXPECT_EQ(axis->GesamtMax(), 4);
}

TEST_F(ValueAxis, DrawnRangeStepAndCounters) {
  Collect(0, 1000);
  // A step of 5 over 0 .. 1000 means 200 steps, so the axis replaces it with 10.
  axis->SetStep(5);
  axis->CalculateDrawing();
  EXPECT_EQ(axis->Step(), 10) << "more than 99 steps";

  axis = TGClass_ValueAxisParams::CreateRoot();
  Collect(3.7, 97.2);
  axis->CalculateDrawing();
  EXPECT_EQ(axis->StartValue, 0);
  // The end lies a full step beyond 100, the next multiple of 10 after 97.2. The counters are in
  // units of the step: 11 * 10 = 110.
  EXPECT_EQ(axis->EndValue(), 110);
  EXPECT_EQ(axis->StartCounter, 0);
  EXPECT_EQ(axis->EndCounter, 11);

  axis->PrepareForCharts();
  axis->CalculateDrawing();
  EXPECT_EQ(axis->StepValue, 50);
  EXPECT_EQ(axis->RoundToRange, 1);
  EXPECT_EQ(axis->StartValue, 0);
  EXPECT_EQ(axis->EndValue(), 150);
  // In the chart setting the end counter runs one past the end value: 150 / 50 is 3, yet 4 is
  // expected.
  EXPECT_EQ(axis->EndCounter, 4);

  // The start passes subtract 0, 10 and then 20.
  axis = TGClass_ValueAxisParams::CreateRoot();
  axis->SetRoundPercent(14);
  Collect(-23, 47);
  axis->CalculateDrawing();
  // The three passes take off 30 in all, which leads from -20 to -50. Repeating 10 in the last
  // pass would stop at -40.
  EXPECT_EQ(axis->StartValue, -50);
}

TEST_F(ValueAxis, NormalisingAndBack) {
  // A user range fixes the limits directly, so these checks need no collected values: 50 on 0 ..
  // 200 is 50 / 200 = 0.25.
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(200);
  EXPECT_DOUBLE_EQ(axis->NormiereEinzelWert(50), 0.25);
  // The result is rounded to six decimals; an unrounded 1 / 3 would fail this comparison.
  EXPECT_DOUBLE_EQ(axis->NormiereEinzelWert(200.0 / 3), 0.333333);
  EXPECT_DOUBLE_EQ(axis->ReNormiereEinzelWert(0.25), 50);
  // Mirroring turns 0.25 into 1 - 0.25 = 0.75, and the way back has to undo it as well.
  axis->SetSpiegel(true);
  EXPECT_DOUBLE_EQ(axis->NormiereEinzelWert(50), 0.75);
  EXPECT_DOUBLE_EQ(axis->ReNormiereEinzelWert(0.75), 50);
  axis->SetSpiegel(false);

  auto points = TGClass_PolyPoints::CreateRoot();
  points->AddPointAt(0, 0, 0, 0.123456789, 0, false);
  axis->ReNormierePolyPointsX(points.get());
  // 0.123456789 * 200 is 24.6913578, which rounds to 24.6914.
  EXPECT_DOUBLE_EQ(points->PointAt(0)->RX(), 24.6914) << "four decimals";

  axis->SetLogScale(true);
  // The lower limit has to leave 0 before logarithms can be taken of it.
  axis->SetUserVon(1);
  axis->SetUserBis(1000);
  // A value below the logarithmic range gives the marker -1, not a position: the formula itself
  // would give about -0.1. For 10 it is log 10 / log 1000 = 1 / 3.
  EXPECT_EQ(axis->NormiereEinzelWert(0.5), -1);
  EXPECT_DOUBLE_EQ(axis->NormiereEinzelWert(10), 0.333333);

  // A table column: every value normalised once with six decimals; an empty cell stays empty.
  axis->SetLogScale(false);
  axis->SetUserVon(0);
  axis->SetUserBis(200);
  auto table = TGClass_Table::CreateRoot();
  table->TableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("V"));
  table->AppendRecord()->SetValue(0, QStringLiteral("100"));
  table->AppendRecord()->SetValue(0, QString());
  axis->NormiereWerte(table.get(), 0, 0);
  // 100 / 200 is 0.5; normalising the cell a second time would leave 0.0025.
  EXPECT_EQ(table->GetRecord(0)->GetValue(0), QStringLiteral("0.500000"));
  EXPECT_EQ(table->GetRecord(1)->GetValue(0), QString());
}

// Every statistic a calculated line can stand at is brought onto the axis, the weighted
// average too (a line left at its raw value would be drawn far off the chart).
TEST_F(ValueAxis, StatisticResultsAreNormalised) {
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(200);
  // The inputs all differ, and so do the expected results, so a statistic written to the wrong
  // field shows up.
  TSummaryStatisticResults r;
  r.Res_Min = 20;
  r.Res_Max = 180;
  r.Res_Sum = 200;
  r.Res_Mean = 100;
  r.Res_Median = 50;
  r.Res_StdDev = 40;
  r.Res_Variance = 160;
  r.Res_VarianceCoefficient = 2;
  r.Res_WeightedAvarage = 150;
  axis->NormiereStatisticResults(r);
  // The table copies the normalised fields when it is built, so it has to come after the
  // NormiereStatisticResults call.
  const struct {
    const char* What;
    double Normalised, Expected;
  } cases[] = {
      {"minimum", r.NRes_Min, 0.1},         {"maximum", r.NRes_Max, 0.9},
      {"sum", r.NRes_Sum, 1},               {"mean", r.NRes_Mean, 0.5},
      {"median", r.NRes_Median, 0.25},      {"standard deviation", r.NRes_StdDev, 0.2},
      {"variance", r.NRes_Variance, 0.8},   {"variance coefficient", r.NRes_VarianceCoefficient, 0.01},
      {"weighted average", r.NRes_WeightedAvarage, 0.75},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.Normalised, c.Expected) << c.What;
}

// Inside a data sequence the tree names the scales by what they do: a serie's own scale of
// series drawn over one another on the common axis is its interval; the common scale of
// series drawn over one another, each on its own scale, draws the grid only.
TEST_F(ValueAxis, DataSequenceScaleNames) {
  auto seq = TGClass_DataSeq::CreateRoot();
  TGClass_DataSeqSeriesOptions* options = seq->DrawSeries()->SeriesOptions();
  TGClass_ValueAxis* common = seq->ParameterAchse();
  TGClass_ValueAxisParams* own = seq->Serien()->Serie(0)->ParamAxisSerie();
  // The common scale is "only grid" when the series overlap and the master scale is off. A serie's
  // own scale is "Interval" when the series overlap without an axis each; the master flag doesn't
  // affect it.
  const struct {
    bool SideBySide, EachSerie, Master;
    const char *Common, *Own;
  } cases[] = {
      {false, false, true, "Axis range", "Interval"},
      {false, false, false, "Axis range (only grid)", "Interval"},
      {false, true, false, "Axis range (only grid)", "Axis range"},
      {false, true, true, "Axis range", "Axis range"},
      {true, false, false, "Axis range", "Axis range"},
      {true, true, true, "Axis range", "Axis range"},
  };
  for (const auto& c : cases) {
    // All three switches are set in every round, so no row depends on the one before.
    options->SetArangeHorizontal(c.SideBySide);
    options->SetParameterAxisEachSerie(c.EachSerie);
    common->SetUseMasterSkala(c.Master);
    const QString what =
        QStringLiteral("side by side %1, each serie %2, master %3").arg(c.SideBySide).arg(c.EachSerie).arg(c.Master);
    // The scale objects stay the same through the loop, so their names must follow the current
    // options.
    EXPECT_EQ(common->Skala()->GetUserClassName().toStdString(), c.Common) << qPrintable(what);
    EXPECT_EQ(own->GetUserClassName().toStdString(), c.Own) << qPrintable(what);
  }
  // An axis outside any data sequence has no options to consult and keeps the general name.
  EXPECT_EQ(TGClass_ValueAxisParams::CreateRoot()->GetUserClassName(), QStringLiteral("Axis range"));
}

TEST_F(ValueAxis, CategoriesAndPresets) {
  // Five categories become a user range of 0 .. 5 with five main divisions, one unit for each
  // category.
  axis->SetAxisCategories(5, true, false);
  EXPECT_EQ(axis->UserVon(), 0);
  EXPECT_EQ(axis->UserBis(), 5);
  EXPECT_EQ(axis->AnzahlHaupt(), 5);
  EXPECT_TRUE(axis->UserRange());
  axis->SetAxisCategories(0, false, false);
  // With no categories the upper limit is still 1, which keeps the range from having zero width.
  EXPECT_EQ(axis->UserBis(), 1);
  axis->ClearCategoriesLabels();
  // Clearing leaves three entries, so the count can't be used to tell whether labels were set.
  EXPECT_EQ(axis->CategorieLabels.Count(), 3);

  axis = TGClass_ValueAxisParams::CreateRoot();
  // These values differ from what the percent preset sets, so both its effect and the later
  // restoring are visible.
  axis->SetStep(7);
  axis->SetDecimals(4);
  axis->SetLogScale(true);
  axis->SetUseExponent(true);
  // Comparing the stored bytes covers every saved setting at once, including those not checked one
  // by one.
  const QByteArray before = axis->SaveQuarloClassToBytes();
  // The argument reads backwards: false applies the percent preset, true puts the saved settings
  // back.
  axis->SetForStackPercent(false);
  EXPECT_EQ(axis->UserBis(), 100);
  EXPECT_EQ(axis->Decimals(), 1);
  EXPECT_FALSE(axis->LogScale());
  axis->SetForStackPercent(true);
  EXPECT_EQ(axis->SaveQuarloClassToBytes(), before);
  axis->SetDrawAxis(false);
  axis->SetForStackPercent(false);
  EXPECT_EQ(axis->Decimals(), 4) << "without DrawAxis nothing changes";
}

// A step that is negative or not a number is taken as 0 (set to 1): the range rounding ends.
TEST_F(ValueAxis, AHostileStepNeitherLoopsNorAsksForBillionsOfTicks) {
  // NaN compares false with everything and positive infinity is greater than 0, so a plain test
  // for a step of 0 or less would catch neither.
  for (double step : {-5.0, std::nan(""), -double(INFINITY), double(INFINITY)}) {
    axis = TGClass_ValueAxisParams::CreateRoot();
    axis->SetStep(step);
    Collect(3.7, 97.2);
    axis->CalculateDrawing();
    EXPECT_EQ(axis->Step(), 1) << step;
    EXPECT_EQ(axis->StepValue, 1) << step;
    // Both end counters are drawn, hence the + 1 in the number of ticks.
    EXPECT_LE(axis->EndCounter - axis->StartCounter + 1, kMaxAxisTicks);
  }
  // A user range has no 99-step check: 0 .. 1e6 with the step 0.001 would be a billion ticks.
  axis = TGClass_ValueAxisParams::CreateRoot();
  axis->SetUserRange(true);
  axis->SetUserBis(1e6);
  axis->SetStep(0.001);
  axis->SetAnzahlTeil(255);
  axis->CalculateDrawing();
  EXPECT_LE(axis->EndCounter - axis->StartCounter + 1, kMaxAxisTicks);
  // The step is raised from 0.001 to 200: 1e6 / 200 = 5000, which makes 5001 ticks counting the
  // one at 0.
  EXPECT_EQ(axis->StepValue, 200);
  EXPECT_EQ(axis->EndCounter, 5000);
  // The limit covers main and sub ticks together. At 255 for each main tick there would be over
  // 1.2 million, so DrawnSubTicks has to stay far below the configured number. The product is
  // formed in 64 bits so that an overflow can't pass as a small number.
  EXPECT_LE(qint64(axis->EndCounter - axis->StartCounter + 1) * (1 + axis->DrawnSubTicks()), kMaxAxisTicks);
  // The change of step is not silent: the axis records it in its protocol.
  EXPECT_FALSE(axis->Protokoll.isEmpty());
  EXPECT_TRUE(axis->Protokoll.contains(QStringLiteral("10000"))) << axis->Protokoll.toStdString();
}

TEST_F(ValueAxis, DataSequenceAxesNamesAndDefaults) {
  auto valueAxis = TGClass_ValueAxis::CreateRoot();
  EXPECT_TRUE(valueAxis->UseMasterSkala());
  EXPECT_TRUE(valueAxis->AllowQuickConfig());
  TGClass_AxisGraphic* lines = valueAxis->Darstellung();
  EXPECT_EQ(lines->BottomRight()->MainTick()->TickLength(), 0);
  EXPECT_EQ(lines->BottomRight()->HelpTick()->TickLength(), 0);
  EXPECT_EQ(lines->TopLeft()->MainTick()->TickLength(), 10);
  EXPECT_EQ(lines->TopLeft()->HelpTick()->TickLength(), 0);
  // DefaultLength has to match the initial tick length on each side, 10 at the top and 0 at the
  // bottom.
  EXPECT_EQ(lines->TopLeft()->MainTick()->DefaultLength, 10);
  EXPECT_EQ(lines->BottomRight()->MainTick()->DefaultLength, 0);
  EXPECT_EQ(lines->BottomRight()->GetUserClassName(), QStringLiteral("Bottom axis"));
  EXPECT_EQ(lines->TopLeft()->GetUserClassName(), QStringLiteral("Top axis"));
  auto depthAxis = TGClass_DepthAxis::CreateRoot();
  // The same BottomRight line takes its name from the axis that owns it: "Bottom axis" in a value
  // axis, "Right axis" in a depth axis, and plain "Axis" without an owner.
  EXPECT_EQ(depthAxis->Darstellung()->BottomRight()->GetUserClassName(), QStringLiteral("Right axis"));
  auto lone = TGClass_AxisGraphic::CreateRoot();
  EXPECT_EQ(lone->BottomRight()->GetUserClassName(), QStringLiteral("Axis"));

  auto grid = TGClass_DataSeqGrid::CreateRoot();
  EXPECT_FALSE(grid->BisEndtiefe() || grid->Vordergrund() || grid->DrawWithOutData());
  EXPECT_EQ(grid->GridHor()->GetUserClassName(), QStringLiteral("Horizontal grid lines"));
  auto caption = TGClass_DataSeqCaption::CreateRoot();
  EXPECT_TRUE(caption->DrawCaption());
  EXPECT_EQ(caption->Schriftart()->TextAlign(), 6);

  // A loaded heading keeps its stored alignment.
  caption->Schriftart()->SetTextAlign(0);
  auto loaded = TGClass_DataSeqCaption::CreateRoot();
  loaded->LoadQuarloClassFromBytes(caption->SaveQuarloClassToBytes());
  EXPECT_EQ(loaded->Schriftart()->TextAlign(), 0);
}

}  // namespace
