// Time axes on a fixed clock: the final start and end of the range, the choice of the
// rounding and the tick counts, tick dates, the link areas of the tick labels, and the Y
// axes and defaults of a time-line chart.
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "graphics/dataseq/GraphicDataSeqClasses.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/primitives/TG_Line.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

TDateTime At(int y, int mo, int d, int h = 0, int n = 0, int s = 0) {
  TDateTime date = 0, time = 0;
  TryEncodeDate(y, mo, d, date);
  TryEncodeTime(h, n, s, 0, time);
  return CombineDateTime(date, time);
}

// The chart that owns the axis: its data times and the template's lines.
class TTestTimeChart : public TG_Quarlo, public IQuarloTimeAxisChart {
  QUARLO_CLASS(TTestTimeChart, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Chart, TGClass_QXTimeLineChart), (Child, 2, Lines, TGClass_Line))
 public:
  bool TimeAxisChart_DataTimes(TDateTime& MinTimeStamp, TDateTime& MaxTimeStamp) override {
    MinTimeStamp = Min;
    MaxTimeStamp = Max;
    return true;
  }
  quint8 TimeAxisChart_Layer() override { return 1; }
  TGClass_Line* TimeAxisChart_ContourLine() override { return Lines(); }
  TGClass_Line* TimeAxisChart_MainDivisionsLine() override { return Lines(); }
  TGClass_Line* TimeAxisChart_HelpDivisionsLine() override { return Lines(); }
  bool TimeAxisChart_PortalEnabled() override { return true; }
  TDateTime Min = 0, Max = 0;

 protected:
  TTestTimeChart() = default;
};

// The portal page link of a tick label: the layout and the objects handed over.
class TTestPageAction : public TG_Quarlo, public IQLLinkAction {
  QUARLO_CLASS(TTestPageAction, TG_Quarlo)
 public:
  void GetLinkActionValues(TQLLinkActionValues& Values) const override {
    Values.LayoutName = QStringLiteral("DAY");
    Values.Queries = {{QStringLiteral("Q"), {QStringLiteral("$%PORTAL_TIMEAXIS_TICKDATETIME$")}, QString()}};
  }

 protected:
  TTestPageAction() = default;
};

class TimeAxes : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterGraphicDataSeqClasses();
    SetNowClock([] { return At(2024, 5, 17, 10, 30); });
    range = TGClass_QXTimeAxisRange::CreateRoot();
  }
  void TearDown() override { SetNowClock({}); }
  bool Final(TDateTime lo, TDateTime hi) { return range->FinalStartEnd(lo, hi, start, end); }
  TQuarloPtr<TGClass_QXTimeAxisRange> range;
  TDateTime start = 0, end = 0;
};

TEST_F(TimeAxes, FinalStartAndEnd) {
  EXPECT_EQ(range->StartAbsolute(), At(2024, 1, 1));
  EXPECT_EQ(range->EndAbsolute(), At(2025, 1, 1));
  ASSERT_TRUE(Final(At(2020, 3, 1), At(2020, 3, 1)));
  EXPECT_EQ(start, At(2020, 3, 1) - 15);
  EXPECT_EQ(end, At(2020, 3, 1) + 15);

  range->SetStartType(tiaxt_relativ);
  range->SetStartRelativeRound(true);
  range->SetEndType(tiaxt_now);
  ASSERT_TRUE(Final(0, 0));
  EXPECT_EQ(start, At(2024, 2, 1));
  EXPECT_EQ(end, At(2024, 5, 17, 10, 30));

  const struct {
    TDateTime Start;
    TTimeRange Unit;
    quint8 Count;
    TDateTime End;
  } ends[] = {{At(2024, 1, 10, 8), tiaxrt_days, 2, At(2024, 1, 13)},
              {At(2024, 1, 10, 8, 10, 20), tiaxrt_minutes, 30, At(2024, 1, 10, 8, 41)},
              {At(2024, 1, 31), tiaxrt_months, 1, At(2024, 3, 1)}};
  for (const auto& c : ends) {
    range = TGClass_QXTimeAxisRange::CreateRoot();
    range->SetStartType(tiaxt_absolut);
    range->SetStartAbsolute(c.Start);
    range->SetEndType(tiaxt_relativ);
    range->SetEndRelativeType(c.Unit);
    range->SetEndRelative(c.Count);
    range->SetEndRelativeRound(true);
    ASSERT_TRUE(Final(0, 0));
    EXPECT_NEAR(end, c.End, 1e-9) << FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), end).toStdString();
  }
}

// Bounds that cannot be computed give no value: the answer is false and nothing changes.
TEST_F(TimeAxes, BoundsWithoutAValueLayOutNothing) {
  Final(At(2020, 1, 1), At(2021, 1, 1));
  const TDateTime kept = range->FinalEnd;
  const struct {
    TTisType Start, End;
    TTimeRange Unit;
  } cases[] = {{tiaxt_relativ, tiaxt_relativ, tiaxrt_days},
               {tiaxt_now, tiaxt_auto, tiaxrt_days},
               {tiaxt_relativ, tiaxt_auto, tiaxrt_halfyears},
               {tiaxt_auto, tiaxt_relativ, tiaxrt_weeks}};
  for (const auto& c : cases) {
    range->SetStartType(c.Start);
    range->SetEndType(c.End);
    range->SetStartRelativeType(c.Unit);
    range->SetEndRelativeType(c.Unit);
    start = end = -7;
    EXPECT_FALSE(Final(At(2022, 1, 1), At(2023, 1, 1)));
    EXPECT_EQ(start, -7);
    EXPECT_EQ(range->FinalEnd, kept);
    EXPECT_EQ(range->GetOutHorScale(At(2022, 1, 1), At(2023, 1, 1)), 0);
  }
}

TEST_F(TimeAxes, RoundingAndTickCounts) {
  auto axis = TGClass_QXTimeLineAxis::CreateRoot();
  const struct {
    TDateTime Min, Max;
    TTimeAxisRounder Rounder;
    qint32 Stepper, EndCounter;
  } cases[] = {{At(2023, 1, 1), At(2023, 1, 1) + 365, tar_Month, 1, 13},
               {At(2000, 1, 1), At(2011, 1, 1), tar_Year, 1, -1},
               {At(1960, 1, 1), At(1960, 1, 1) + 21915, tar_Years5, 1, -1},
               {At(2024, 1, 1, 8), At(2024, 1, 1, 8, 5), tar_Minute, 1, -1}};
  for (const auto& c : cases) {
    ASSERT_TRUE(axis->CalculateDrawing(c.Min, c.Max));
    EXPECT_EQ(axis->AxisRounder, c.Rounder);
    EXPECT_EQ(axis->Stepper, c.Stepper);
    if (c.EndCounter >= 0) {
      EXPECT_EQ(axis->EndCounter, c.EndCounter);
    }
  }
  axis->AxisText()->SetTextMode(tatm_relative);
  ASSERT_TRUE(axis->CalculateDrawing(At(2000, 1, 1), At(2011, 1, 1)));
  EXPECT_EQ(axis->AxisRounder, tar_Day);
  EXPECT_EQ(axis->Stepper, qint32(Round((At(2011, 1, 1) - At(2000, 1, 1)) / 9)));

  // Tick dates: the months after the start, each on the 1st.
  axis->AxisText()->SetTextMode(tatm_absolute);
  ASSERT_TRUE(axis->CalculateDrawing(At(2023, 1, 15), At(2023, 1, 15) + 365));
  QString label;
  EXPECT_EQ(axis->GetBetterTickDate(2, label), At(2023, 3, 1));
  EXPECT_EQ(label, QStringLiteral("01.03.2023"));
  axis->AxisText()->SetTextMode(tatm_relative);
  axis->AxisText()->SetRelativeMode(tiaxrt_months);
  ASSERT_TRUE(axis->CalculateDrawing(At(2023, 1, 15), At(2023, 1, 15) + 365));
  axis->GetBetterTickDate(2, label);
  EXPECT_EQ(label, QStringLiteral("1")) << "45 days from 15 January to 1 March";
  axis->AxisText()->SetDecimals(2);
  axis->GetBetterTickDate(2, label);
  EXPECT_EQ(label, FloatToStrFixed(45 / 30.4375, 2));
}

// Sub ticks stay within the tick cap of one axis, and the protocol says how many are drawn.
TEST_F(TimeAxes, SubTicksAreCapped) {
  auto axis = TGClass_QXTimeLineAxis::CreateRoot();
  axis->AxisScale()->SetAnzahlHaupt(255);
  axis->AxisScale()->SetAnzahlTeil(255);
  ASSERT_TRUE(axis->CalculateDrawing(At(1800, 1, 1), At(2024, 1, 1)));
  EXPECT_LT(axis->DrawnSubTicks(), 255);
  EXPECT_LE(qint64(axis->EndCounter + 2) * (1 + axis->DrawnSubTicks()), kMaxAxisTicks);
  EXPECT_TRUE(axis->Protokoll.contains(QString::number(axis->DrawnSubTicks()))) << axis->Protokoll.toStdString();
  axis->AxisScale()->SetAnzahlTeil(1);
  ASSERT_TRUE(axis->CalculateDrawing(At(1800, 1, 1), At(2024, 1, 1)));
  EXPECT_EQ(axis->DrawnSubTicks(), 1);
  EXPECT_TRUE(axis->Protokoll.isEmpty());

  // The widest label: a relative count of days with its decimals, or a date.
  const TWO_System world = TWO_System::CreatePage(2000, 1000);
  qint32 w = 0, h = 0;
  axis->GetTextExtend(world, At(2023, 1, 1), At(2024, 1, 1), w, h);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
}

TEST_F(TimeAxes, NewAxesAndCharts) {
  auto chart = TGClass_QXTimeLineChart::CreateRoot();
  TGClass_QXTimeLineAxis* axis = chart->TimeAxis();
  EXPECT_EQ(axis->AxisText()->DateTimeFormat(), QStringLiteral("DD.MM.YYYY"));
  EXPECT_EQ(axis->AxisText()->Font()->FontAngle(), 3150);
  EXPECT_TRUE(chart->LeftYAxis()->DrawTicks());
  EXPECT_FALSE(chart->RightYAxis()->DrawTicks());
  EXPECT_EQ(chart->LeftYAxis()->GetUserClassName(), QStringLiteral("Left Y-axis"));
  EXPECT_EQ(chart->RightYAxis()->GetUserClassName(), QStringLiteral("Right Y-axis"));
  EXPECT_EQ(chart->LeftYAxis()->AxisParams()->AnzahlHaupt(), 3);
  EXPECT_EQ(chart->LeftYAxis()->AxisParams()->GetImageIndex(), 52);
  EXPECT_TRUE(chart->LeftYAxis()->AxisParams()->IsOnTimeLineChart());
  TCollectionOptions options;
  axis->ConditionLinks()->GetCollectionClassInfo(options);
  EXPECT_EQ(options.MaxItemCount, 1) << "one portal link under a time axis";

  chart->LeftYAxis()->AxisParams()->SetDecimals(4);
  chart->SetYAxisScaleForStackPercent(false);
  EXPECT_EQ(chart->LeftYAxis()->AxisParams()->Decimals(), 1);
  chart->SetYAxisScaleForStackPercent(true);
  EXPECT_EQ(chart->LeftYAxis()->AxisParams()->Decimals(), 4);

  chart->LeftYAxis()->SetPVString(3, QStringLiteral("mg/l"));
  chart->LeftYAxis()->AfterInitClass();
  EXPECT_EQ(chart->LeftYAxis()->Title(), QStringLiteral("mg/l"));
}

// In link mode each label within the axis gets one area with the page request of its tick;
// the object identifiers of the frame go with it. A label too close to the end is left out.
TEST_F(TimeAxes, TickLabelLinkAreas) {
  auto owner = TTestTimeChart::CreateRoot();
  owner->Min = At(2023, 1, 1);
  owner->Max = At(2023, 1, 1) + 365;
  TGClass_QXTimeLineAxis* axis = owner->Chart()->TimeAxis();
  TGClass_QLConditionLink* link = axis->ConditionLinks()->AddLink();
  link->QLLink()->SetLinkType(glinkt_GetPortalPage);
  link->QLLink()->SetObject(TGClass_QLLink::ActionChildIdent(glinkt_GetPortalPage), TTestPageAction::CreateRoot().release());
  auto map = TGClass_LinkMapItems::CreateRoot();
  const TWO_System world = TWO_System::CreatePage(2000, 1000);
  const TWO_System chartWorld(0, 0, 1, 1, 100, 800, 1900, 100, false, FitType());
  axis->HandleCalcAndDraw(nullptr, nullptr, world, chartWorld, TQL_DrawOptions(), map.get(), {QStringLiteral("4711")});
  const QList<TGClass_LinkMapItem*> items = map->Items();
  // The start and end labels and the ticks from 1 February to 1 December 2023; the ticks on
  // the start and the end are the start and end labels.
  ASSERT_EQ(items.size(), 13);
  EXPECT_EQ(items[0]->QuarloServiceAction(), QStringLiteral("/getportalpage?"));
  EXPECT_EQ(items[0]->URLParams(),
            QStringLiteral("LAYOUT=DAY&ObjectID1=4711&Query1=Q~Param1=") + DateTimeToStoredText(At(2023, 1, 1)));
  TIntRect r;
  ASSERT_TRUE(items[2]->GetRectangle(r));
  EXPECT_LT(r.Left, r.Right);

  // Without condition links there is nothing to link.
  link->FreeMySelf();
  map->FreeAll();
  axis->HandleCalcAndDraw(nullptr, nullptr, world, chartWorld, TQL_DrawOptions(), map.get(), {});
  EXPECT_EQ(map->ItemCount(), 0);
}

}  // namespace
