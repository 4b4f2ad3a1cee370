/*
 * Resolves the start and end of a time-line axis, derives a tick spacing from them and draws the
 * ticks, labels and grid lines or builds link areas for the labels. FinalStartEnd turns the range
 * settings and the data's first and last time into two dates, and CalculateDrawing stores these
 * with the rounding, step and tick count in the axis. GetBetterTickDate and DrawnSubTicks read
 * those stored results, so they describe the last successful CalculateDrawing. HandleCalcAndDraw
 * runs this sequence itself and maps dates to positions from 0 to 1 in the chart world. The value
 * axes and the chart only add defaults for new children and pass on the percent-stack setting.
 */
#include "graphics/dataseq/TG_TimeAxes.h"

#include <cmath>

#include "base/Clock.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/reportmodel/Quarlo.LocalizedTexts.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr int kStiffID = 1289;
constexpr int kHistogramID = 1419;
constexpr int kBoxplotID = 1416;
constexpr quint16 kMsgSubTicksCapped = 19901;
constexpr double kMinuteDays = 1.0 / 1440;
constexpr double kHourDays = 1.0 / 24;

// Rows run from the longest unit to the shortest because CalculateDrawing takes the first one
// shorter than its target. Each row's index equals its rounder's enum value, which
// TimeAxisRounding relies on, and CalculateDrawing also names rows 6, 7, 9, 11 and 13 directly.
// Moving or inserting a row means changing all three places.
constexpr TTimeAxisRounding kRoundings[14] = {
    {tar_Years100, 36500, false}, {tar_Years50, 18250, false}, {tar_Years20, 7300, false},
    {tar_Years10, 3650, false},   {tar_Years5, 1780, false},   {tar_Years2, 730, false},
    {tar_Year, 365, true},        {tar_Month, 30, true},       {tar_HalfMonth, 15, false},
    {tar_Day, 1, true},           {tar_HalfDay, 0.5, false},   {tar_Hour, 1.0 / 24, true},
    {tar_HalfHour, 1.0 / 48, false}, {tar_Minute, 1.0 / 1440, true},
};

struct TParts {
  int Y = 1900, M = 1, D = 1, H = 0, N = 0, S = 0, Z = 0;
};

bool Decode(TDateTime t, TParts& p) { return DecodeDateTime(t, p.Y, p.M, p.D, p.H, p.N, p.S, p.Z); }

// Clamps the year to 1..9999 and cuts the day to the month's length, so (2023, 2, 31) gives 28
// February 2023. A date that still cannot be encoded gives 0. Milliseconds are set to 0.
TDateTime Encode(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
  TDateTime date = 0, time = 0;
  if (!TryEncodeDate(std::clamp(y, 1, 9999), m, std::min(d, DaysInMonth(std::clamp(y, 1, 9999), m)), date)) return 0;
  TryEncodeTime(h, n, s, 0, time);
  return CombineDateTime(date, time);
}

// T plus N calendar months, the day cut to the month's length, the time kept.
TDateTime IncMonth(TDateTime T, qint64 N) {
  TParts p;
  if (!Decode(T, p)) return T;
  // Counting months from year 0 lets year changes fall out of one division. 31 January 2024 plus 1
  // gives 24289, hence year 2024 and remainder 1, which is February; Encode then cuts day 31 to
  // 29.
  const qint64 months = qint64(p.Y) * 12 + (p.M - 1) + N;
  const int y = int(std::clamp<qint64>(months / 12, 1, 9999));
  const int m = int(months % 12) + 1;
  return Encode(y, m, p.D, p.H, p.N, p.S);
}

// T moved by N units of Unit; false for a unit that cannot be counted.
bool AddUnits(TDateTime& T, TTimeRange Unit, qint64 N) {
  // Minutes, hours and days have a fixed length and are added as fractions of a day. Months and
  // years vary in length and go through the calendar. An unknown unit leaves T as it was.
  switch (Unit) {
    case tiaxrt_minutes: T += double(N) * kMinuteDays; return true;
    case tiaxrt_hours: T += double(N) * kHourDays; return true;
    case tiaxrt_days: T += double(N); return true;
    case tiaxrt_months: T = IncMonth(T, N); return true;
    case tiaxrt_years: T = IncMonth(T, 12 * N); return true;
    default: return false;
  }
}

// T cut down to the start of its unit.
TDateTime UnitStart(TDateTime T, TTimeRange Unit) {
  // A T that cannot be decoded, or a unit without a case, comes back unchanged. 17 May 2024 14:35
  // gives 14:00 for hours, 1 May for months and 1 January for years.
  TParts p;
  if (!Decode(T, p)) return T;
  switch (Unit) {
    case tiaxrt_minutes: return Encode(p.Y, p.M, p.D, p.H, p.N);
    case tiaxrt_hours: return Encode(p.Y, p.M, p.D, p.H);
    case tiaxrt_days: return Encode(p.Y, p.M, p.D);
    case tiaxrt_months: return Encode(p.Y, p.M, 1);
    case tiaxrt_years: return Encode(p.Y, 1, 1);
    default: return T;
  }
}

QString RelativeLabel(double Value, int Decimals) { return FloatToStrFixed(Value, Decimals); }

}  // namespace

// A value beyond the enum is held to the last row, minutes, so the index cannot run past the
// table.
const TTimeAxisRounding& TimeAxisRounding(TTimeAxisRounder ARounder) { return kRoundings[std::min<int>(ARounder, 13)]; }

// --- range -----------------------------------------------------------------------------

TDateTime TGClass_QXTimeAxisRange::DefaultStartAbsolute() {
  TParts p;
  Decode(Now(), p);
  return Encode(p.Y, 1, 1);
}

TDateTime TGClass_QXTimeAxisRange::DefaultEndAbsolute() {
  TParts p;
  Decode(Now(), p);
  return Encode(p.Y + 1, 1, 1);
}

// Placeholder bounds that stand until the first FinalStartEnd resolves real ones.
void TGClass_QXTimeAxisRange::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FinalStart = 0;
  FinalEnd = Now();
  ValidAuto = true;
}

QString TGClass_QXTimeAxisRange::GetUserClassName() { return ResStr(3397); }

TG_QuarloClass TGClass_QXTimeAxisRange::GetFrameClass(TG_Quarlo* ReferenzType) {
  // The order decides: a range with both a Stiff and a histogram or boxplot parent gets the Stiff
  // frame.
  if (HasAsParent(kStiffID)) return TGFrame_StiffTimeRange::StaticClass();
  if (HasAsParent(kHistogramID) || HasAsParent(kBoxplotID)) return TGFrame_TimeRangeAxisSum::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

// MinRange, MaxRange and FStoppedEarly are written on every call. The output parameters,
// FinalStart, FinalEnd and ValidAuto are written only once both bounds are resolved. False
// therefore has two meanings: no bounds could be computed, or they were computed but the end does
// not lie after the start. FStoppedEarly tells the two apart.
bool TGClass_QXTimeAxisRange::FinalStartEnd(TDateTime AMinTimeStamp, TDateTime AMaxTimeStamp, TDateTime& AFinalStart,
                                            TDateTime& AFinalEnd) {
  MinRange = AMinTimeStamp;
  MaxRange = AMaxTimeStamp;
  // Set before the checks so that each early return leaves it true; it is cleared once they have
  // passed.
  FStoppedEarly = true;
  const TTisType st = StartType(), et = EndType();
  // Each relative bound is measured from the other, so two of them have no fixed date to start
  // from.
  if (st == tiaxt_relativ && et == tiaxt_relativ) return false;
  // A bound of a kind or unit that is not offered has no value: nothing is laid out.
  if (st > tiaxt_relativ || et > tiaxt_now) return false;
  if ((st == tiaxt_relativ && StartRelativeType() > tiaxrt_years) ||
      (et == tiaxt_relativ && EndRelativeType() > tiaxrt_years))
    return false;
  FStoppedEarly = false;
  // The caller's values are only seeds: every kind that passed the checks above assigns its bound
  // below.
  TDateTime start = AFinalStart, end = AFinalEnd;
  if (st == tiaxt_auto) start = AMinTimeStamp;
  if (st == tiaxt_absolut) start = StartAbsolute();
  if (et == tiaxt_auto) end = AMaxTimeStamp;
  if (et == tiaxt_absolut) end = EndAbsolute();
  if (et == tiaxt_now) end = Now();
  // Must follow the lines that settle the end, since the start is counted back from it. With an
  // end of 17 May 2024 and 3 months, the start is 17 February, or 1 February when rounded.
  if (st == tiaxt_relativ) {
    start = end;
    AddUnits(start, StartRelativeType(), -qint64(StartRelative()));
    if (StartRelativeRound()) start = UnitStart(start, StartRelativeType());
  }
  if (et == tiaxt_relativ) {
    end = start;
    AddUnits(end, EndRelativeType(), qint64(EndRelative()));
    // The start rounds down but the end rounds up, so that its last unit is wholly inside the
    // range. From 10 January plus 3 months, 10 April becomes 1 April and then 1 May. An end
    // already on 1 April also moves on to 1 May.
    if (EndRelativeRound()) {
      end = UnitStart(end, EndRelativeType());
      AddUnits(end, EndRelativeType(), 1);
    }
  }
  // Data with a single time stamp would give an empty range, so it is widened to 30 days around
  // that stamp. Bounds set in another way are not widened.
  if (end == start && st == tiaxt_auto && et == tiaxt_auto) {
    start -= 15;
    end += 15;
  }
  AFinalStart = start;
  AFinalEnd = end;
  FinalStart = start;
  FinalEnd = end;
  ValidAuto = end > start;
  return ValidAuto;
}

// Looks at FStoppedEarly, not at the returned result, so bounds in reverse order give a negative
// length. Callers need to test for a value above 0, as HandleCalcAndDraw does.
double TGClass_QXTimeAxisRange::GetOutHorScale(TDateTime MinTimeStamp, TDateTime MaxTimeStamp) {
  TDateTime s = 0, e = 0;
  FinalStartEnd(MinTimeStamp, MaxTimeStamp, s, e);
  return FStoppedEarly ? 0 : FinalEnd - FinalStart;
}

// Not a pure query: FinalStartEnd overwrites the range's run-time fields with the times passed
// here.
bool TGClass_QXTimeAxisRange::CanCalulate(TDateTime MinTimeStamp, TDateTime MaxTimeStamp) {
  TDateTime s = 0, e = 0;
  return FinalStartEnd(MinTimeStamp, MaxTimeStamp, s, e);
}

// --- scale and text ----------------------------------------------------------------------

QString TGClass_QXTimeAxisScale::GetUserClassName() { return ResStr(1281); }

void TGClass_QXTimeAxisText::InitProperties() {
  TG_Quarlo::InitProperties();
  // Asked before InitDeclaredProperties runs, so that a font already present or coming from the
  // loader keeps its own angle.
  const bool newFont = !GetChildObject(7) && !LoaderHasClass(7);
  InitDeclaredProperties();
  // Tenths of a degree: labels slanted at 315 degrees.
  if (newFont && Font()) Font()->SetFontAngle(3150);
}

QString TGClass_QXTimeAxisText::GetUserClassName() { return ResStr(1118); }

// The setting belongs to the axis's scale, a sibling reached through the parent. False when the
// parent is no time-line axis or has no scale.
bool TGClass_QXTimeAxisText::IsLogScale() const {
  const auto* axis = dynamic_cast<const TGClass_QXTimeLineAxis*>(ParentQuarlo);
  return axis && axis->AxisScale() && axis->AxisScale()->LogScale();
}

// --- time axis ---------------------------------------------------------------------------

void TGClass_QXTimeLineAxis::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  UpgradeLocalizedProperty(*this, 1, Title_LocalizeStrings());
}

QString TGClass_QXTimeLineAxis::GetUserClassName() { return ResStr(3371); }
// The 1 is Title's property number in the class declaration and must agree in the getter, the
// setter and AfterInitClass. The Y axis declares its Title as 3.
QString TGClass_QXTimeLineAxis::Title() const { return GetLocalizedProperty(*this, 1, Title_LocalizeStrings()); }
void TGClass_QXTimeLineAxis::SetTitle(const QString& Value) { SetLocalizedProperty(*this, 1, Title_LocalizeStrings(), Value); }

void TGClass_QXTimeLineAxis::TreeViewUI_CreateChildNodes() {
  TG_Quarlo::TreeViewUI_CreateChildNodes();
  IQuarloTimeAxisChart* chart = nullptr;
  // The order matters: ParentSupports has to set chart before it is used.
  if (ConditionLinks() && ParentSupports(chart) && chart->TimeAxisChart_PortalEnabled())
    TreeViewUI_AddChildClass(ConditionLinks());
}

// Example: 365 days with 10 main and 1 sub tick give a target of 365 / 9 = 40.6 days. The first
// shorter row is the month with 30 days, 40.6 / 30 rounds to a Stepper of 1, HelpStep is 30 / 2 =
// 15 days, and 365 / 30 rounds to 12, so EndCounter is 13.
bool TGClass_QXTimeLineAxis::CalculateDrawing(TDateTime MinAutoValue, TDateTime MaxAutoValue) {
  TDateTime s = StartValue, e = EndValue;
  if (!AxisRange() || !AxisRange()->FinalStartEnd(MinAutoValue, MaxAutoValue, s, e)) return false;
  StartValue = s;
  EndValue = e;
  const double span = EndValue - StartValue;
  const quint8 mainCount = AxisScale() ? AxisScale()->AnzahlHaupt() : 10;
  // Main ticks enclose one interval fewer than their number. A count of 1 makes the target
  // infinite, which is why Stepper tests for a finite value; a count of 0 takes the whole span.
  const double target = mainCount != 0 ? span / (mainCount - 1.0) : span;
  // Row 13, minutes, stays when the target is too short for every row in the search.
  int row = 13;
  // Relative labels count in the unit the user chose, so that unit fixes the row whatever the
  // span. These five rows all allow a Stepper above 1, which keeps long spans from getting one
  // tick per unit.
  if (AxisText() && AxisText()->TextMode() == tatm_relative) {
    switch (AxisText()->RelativeMode()) {
      case tiaxrt_minutes: row = 13; break;
      case tiaxrt_hours: row = 11; break;
      case tiaxrt_months: row = 7; break;
      case tiaxrt_years: row = 6; break;
      default: row = 9;
    }
  } else {
    for (int r = 0; r < 14; ++r)
      if (kRoundings[r].UnitDays < target) {
        row = r;
        break;
      }
  }
  const TTimeAxisRounding& rounding = kRoundings[row];
  AxisRounder = rounding.Rounder;
  const double units = target / rounding.UnitDays;
  // The inner clamp keeps Round within integer range, the outer one within qint32. Less than half
  // a unit would round to 0, and the lower limit of 1 prevents a zero step and the division by it
  // below.
  Stepper = rounding.Stepper && std::isfinite(units) ? qint32(std::clamp<double>(double(Round(std::clamp(units, -1e15, 1e15))), 1, 1e9)) : 1;
  const quint8 subCount = AxisScale() ? AxisScale()->AnzahlTeil() : 1;
  // In days, by the table's nominal unit length: subCount sub ticks divide an interval into
  // subCount + 1 parts.
  HelpStep = Stepper * rounding.UnitDays / (subCount + 1);
  const double ticks = span / (Stepper * rounding.UnitDays);
  // Index of the last main tick to try, one past the rounded number of intervals, so that rounding
  // down does not lose the tick near the end. The upper limit bounds the drawing loops.
  EndCounter = qint32(std::clamp<double>(double(Round(std::clamp(ticks, -1e15, 1e15))), -2, kMaxAxisTicks)) + 1;
  Protokoll.clear();
  // Must come after EndCounter is set, because DrawnSubTicks computes from it.
  if (DrawnSubTicks() < subCount)
    Protokoll = ResStrFmt(kMsgSubTicksCapped, {QString::number(subCount), QString::number(DrawnSubTicks())});
  return true;
}

qint32 TGClass_QXTimeLineAxis::DrawnSubTicks() const {
  // The linear loop runs from -1 to EndCounter, which makes EndCounter + 2 main ticks; the
  // logarithmic one has as many groups of sub ticks. Each gets an equal share of kMaxAxisTicks,
  // less one for the main tick itself. Were the limit 1000, an EndCounter of 98 would give 100
  // main ticks and room for 9 sub ticks each.
  const qint64 main = std::max<qint64>(1, qint64(EndCounter) + 2);
  const qint64 room = kMaxAxisTicks / main - 1;
  return qint32(std::clamp<qint64>(room, 0, AxisScale() ? AxisScale()->AnzahlTeil() : 1));
}

TDateTime TGClass_QXTimeLineAxis::GetBetterTickDate(qint32 I, QString& TickText) const {
  TParts s;
  Decode(StartValue, s);
  // For the half-unit rounders two indexes share one whole unit: 4 and 5 both give k = 2, and odd
  // picks the half.
  const qint32 k = I / 2;
  const bool odd = (I % 2) != 0;
  const int decimals = AxisText() ? AxisText()->Decimals() : 0;
  TDateTime t = StartValue;
  double relative = 0;
  bool integerLabel = false;
  const auto yearsN = [&](int N) {
    // The clamp comes before the narrowing to quint16, which could not hold a negative year. From
    // 1987 with N = 10, tick 2 passes 2007 to RoundToScaleStep.
    const int year = RoundToScaleStep(quint16(std::clamp(s.Y + N * Stepper * I, 1, 9999)), N);
    t = Encode(year, 1, 1);
    relative = std::fabs(t - StartValue) / 365.25;
  };
  switch (AxisRounder) {
    case tar_Years100: yearsN(100); break;
    case tar_Years50: yearsN(50); break;
    case tar_Years20: yearsN(20); break;
    case tar_Years10: yearsN(10); break;
    case tar_Years5: yearsN(5); break;
    case tar_Years2: yearsN(2); break;
    case tar_Year:
      // From 17 May 2021 with a Stepper of 2, tick 3 is 1 January 2027.
      t = Encode(s.Y + Stepper * I, 1, 1);
      relative = std::fabs(t - StartValue) / 365.25;
      break;
    case tar_Month: {
      TParts m;
      Decode(IncMonth(StartValue, qint64(Stepper) * I), m);
      t = Encode(m.Y, m.M, 1);
      // 30.4375 is 365.25 / 12, the mean month in days, so relative month labels may have a
      // fraction.
      relative = std::fabs(t - StartValue) / 30.4375;
      break;
    }
    case tar_HalfMonth: {
      TParts m;
      Decode(IncMonth(StartValue, k), m);
      t = Encode(m.Y, m.M, odd ? 15 : 1);
      integerLabel = true;
      break;
    }
    case tar_Day: {
      TParts d;
      Decode(StartValue + double(Stepper) * I, d);
      t = Encode(d.Y, d.M, d.D);
      relative = std::fabs(t - StartValue);
      break;
    }
    case tar_HalfDay: {
      TParts d;
      Decode(StartValue + k, d);
      t = Encode(d.Y, d.M, d.D, odd ? 0 : 12);
      integerLabel = true;
      break;
    }
    case tar_Hour: {
      TParts h;
      Decode(StartValue + 60.0 * Stepper * I * kMinuteDays, h);
      t = Encode(h.Y, h.M, h.D, h.H);
      relative = std::fabs(t - StartValue) * 24;
      break;
    }
    case tar_HalfHour: {
      TParts h;
      Decode(StartValue + 60.0 * k * kMinuteDays, h);
      t = Encode(h.Y, h.M, h.D, h.H, odd ? 0 : 30);
      integerLabel = true;
      break;
    }
    case tar_Minute: {
      TParts n;
      Decode(StartValue + 60.0 * Stepper * I * kMinuteDays / 60.0, n);
      t = Encode(n.Y, n.M, n.D, n.H, n.N);
      relative = std::fabs(t - StartValue) * 1440;
      break;
    }
  }
  // This number remains only in relative mode; in absolute mode, or without AxisText, the
  // formatted date replaces it.
  TickText = integerLabel ? QString::number(k) : RelativeLabel(relative, decimals);
  if (!AxisText() || AxisText()->TextMode() == tatm_absolute)
    TickText = FormatDateTime(AxisText() ? AxisText()->DateTimeFormat() : QStringLiteral("DD.MM.YYYY"), t);
  return t;
}

// Measures one sample text instead of all labels: the current time in the label format, or the
// length of the whole range in the relative unit. It also refreshes the range's bounds through
// FinalStartEnd. Without text settings or a font both sizes are 0.
void TGClass_QXTimeLineAxis::GetTextExtend(const TWO_System& World, TDateTime MinAutoValue, TDateTime MaxAutoValue,
                                           qint32& AW, qint32& AH) {
  AW = AH = 0;
  TGClass_QXTimeAxisText* text = AxisText();
  if (!text || !text->Font()) return;
  QString sample;
  if (text->TextMode() == tatm_relative) {
    TDateTime s = 0, e = 0;
    if (AxisRange()) AxisRange()->FinalStartEnd(MinAutoValue, MaxAutoValue, s, e);
    const double days = std::fabs(e - s);
    double count = days;
    switch (text->RelativeMode()) {
      case tiaxrt_minutes: count = days * 1440; break;
      case tiaxrt_hours: count = days * 24; break;
      case tiaxrt_months: count = days / 30.4375; break;
      case tiaxrt_years: count = days / 365.25; break;
      default: break;
    }
    // Zeros stand in for the decimals, since only the width counts: 90 days in months is 2.96, cut
    // to 2, and with 2 decimals the sample is "2.00".
    sample = QString::number(qint64(std::clamp(std::trunc(count), -1e15, 1e15))) + u'.' + QString(text->Decimals(), u'0');
  } else {
    sample = FormatDateTime(text->DateTimeFormat(), Now());
  }
  text->Font()->GetTextExtendAngle(World, sample, AW, AH);
}

void TGClass_QXTimeLineAxis::HandleCalcAndDraw(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                               const TWO_System& ChartWorld, const TQL_DrawOptions& DrawOpt,
                                               TGClass_LinkMapItems* LinkMapItems, const QStringList& ObjectIDList) {
  const bool linkMode = LinkMapItems != nullptr;
  TGClass_QLConditionLink* conditionLink = nullptr;
  if (linkMode) {
    const QList<TGClass_QLConditionLink*> links = ConditionLinks() ? ConditionLinks()->Links() : QList<TGClass_QLConditionLink*>();
    // Without a link there are no areas to build. When there are several, the first one serves all
    // tick labels.
    if (links.isEmpty()) return;
    conditionLink = links.first();
  }
  IQuarloTimeAxisChart* chart = nullptr;
  if (!ParentSupports(chart)) return;
  TDateTime minTime = 0, maxTime = 0;
  if (!chart->TimeAxisChart_DataTimes(minTime, maxTime) || !AxisRange() || !AxisText() || !AxisScale()) return;
  const double scale = AxisRange()->GetOutHorScale(minTime, maxTime);
  // Written as a negation so that a NaN scale is refused along with zero and negative ones;
  // positions are divided by it below.
  if (!(scale > 0)) return;
  if (!CalculateDrawing(minTime, maxTime)) return;

  const quint8 layer = chart->TimeAxisChart_Layer();
  TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
  text->PrepareSimpleText(dynamic_cast<TG_Quarlo*>(chart), layer, AxisText()->Font());
  TGClass_Line* contour = chart->TimeAxisChart_ContourLine();
  TGClass_Line* mainLine = chart->TimeAxisChart_MainDivisionsLine();
  TGClass_Line* helpLine = chart->TimeAxisChart_HelpDivisionsLine();
  const qint32 axisY = ChartWorld.ConWY(0);
  const qint32 topY = ChartWorld.ConWY(1);
  const bool startEnd = AxisText()->FinalDrawStartEnd();

  // A Length of 0 stands for a grid line up to topY, any other value for a short mark at the axis.
  // Link mode, a missing line and positions outside 0..1 draw nothing.
  const auto tickLine = [&](TGClass_Line* Line, double x, qint32 Length) {
    if (linkMode || !Line || x < 0 || x > 1) return;
    const qint32 px = ChartWorld.ConWX(x);
    Line->DrawWorld(DrawDC, ParentClass, World, layer, px, axisY, px, Length ? axisY + Length : topY);
  };
  const auto mainTick = [&](double x, const QString& label, TDateTime tickTime, bool check) {
    if (x < 0 || x > 1) return;
    tickLine(contour, x, 20);
    if (AxisText()->DoDraw()) {
      const qint32 px = ChartWorld.ConWX(x);
      // Keeps labels clear of the end label. With the right edge at 1000, a tick at 960 or beyond
      // loses its label but keeps its mark and grid line.
      const bool tooClose = check && startEnd && !(ChartWorld.ConWX(1) - px > 40);
      if (!tooClose) {
        if (!linkMode) {
          text->AlignedTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, false, px, axisY + 30, label, false);
        } else {
          const TIntRect r =
              text->AlignedTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, false, px, axisY + 30, label, true);
          TQLLinkActionValues values;
          conditionLink->QLLink()->GetActionValues(values);
          values.ObjectIDs = ObjectIDList;
          // The tick's date-time is the one macro a tick label's link can name.
          struct TTickSource : IQLLinkTextSource {
            QString Value;
            QString ExpandLinkText(const QString& Text, const QStringList&) override {
              QString out = Text;
              return out.replace(QStringLiteral("$%PORTAL_TIMEAXIS_TICKDATETIME$"), Value, Qt::CaseInsensitive);
            }
          } source;
          // The link gets the tick's own date-time in stored form, so it does not depend on how
          // the label is formatted.
          source.Value = DateTimeToStoredText(tickTime);
          TQuarloPtr<TGClass_QLLinkParams> params = TGClass_QLLinkParams::CreateRoot();
          // The map item is added only after the parameters were built, so a failure leaves no
          // empty area behind.
          if (conditionLink->QLLink()->BuildLinkParams(values, params.get(), &source)) {
            TGClass_LinkMapItem* item = LinkMapItems->AddItem();
            const TIntRect device = World.ConWRect(r);
            item->SetRectangle(device.Left, device.Top, device.Right, device.Bottom);
            item->SetQuarloServiceAction(params->QuarloServiceAction());
            item->SetURLParams(params->URLParams());
            item->SetHREFMacro(params->HREFMacro());
            item->SetHintText(QString());
          }
        }
      }
    }
    tickLine(mainLine, x, 0);
  };

  // The exact bounds are labelled first and without the distance test. The loops below then skip
  // positions 0 and 1 to avoid drawing them twice.
  if (startEnd) {
    const QString format = AxisText()->DateTimeFormat();
    mainTick(0, FormatDateTime(format, StartValue), StartValue, false);
    mainTick(1, FormatDateTime(format, EndValue), EndValue, false);
  }
  const qint32 subTicks = DrawnSubTicks();
  if (!AxisScale()->LogScale()) {
    if (EndCounter < -1) return;
    // Starts before the range because a main tick left of the axis can have sub ticks inside it.
    // With a start of 10 May and monthly ticks, 1 May is dropped, but its sub tick 15 days later,
    // 16 May, is drawn.
    for (qint32 i = -1; i <= EndCounter; ++i) {
      QString label;
      const TDateTime t = GetBetterTickDate(i, label);
      const double x = (t - StartValue) / scale;
      if (!startEnd || (x != 0 && x != 1)) mainTick(x, label, t, startEnd);
      for (qint32 b = 1; !linkMode && b <= subTicks; ++b) {
        const double xb = x + b * HelpStep / scale;
        tickLine(contour, xb, 10);
        tickLine(helpLine, xb, 0);
      }
    }
    return;
  }
  const quint8 mainCount = AxisScale()->AnzahlHaupt();
  // The logarithmic axis shows days since StartValue, and K shifts it so that values below one day
  // get positions too. With 100 days and 4 main ticks, K is 100 and the denominator log10(10000) =
  // 4; tick 1 is 0.1 days at x = 0.25, tick 2 is 1 day at 0.5, and tick 4 is 100 days at 1.
  const double K = mainCount < 3 ? 1 : std::pow(10.0, mainCount - 2);
  // Sub ticks divide the decade evenly by value, not by distance: 4 of them give F = 2 and lie at
  // the logarithms of 2, 4, 6 and 8.
  const double F = 10.0 / (AxisScale()->AnzahlTeil() + 1);
  const double denominator = Log10OrZero(scale * K);
  const auto mirror = [&](double x) { return AxisScale()->Spiegel() ? 1 - x : x; };
  // Takes the unmirrored position and mirrors each result, so that sub ticks run the right way
  // from their main tick under Spiegel. Passing an already mirrored x would flip it twice.
  const auto subTicksFrom = [&](double x) {
    if (denominator == 0) return;
    for (qint32 b = 1; !linkMode && b <= subTicks; ++b) {
      const double xb = mirror(x + Log10OrZero(b * F) / denominator);
      tickLine(contour, xb, 10);
      tickLine(helpLine, xb, 0);
    }
  };
  // Fills the first decade, which has no main tick of its own at x = 0. It runs before the zero
  // check below, hence the same check inside the lambda.
  subTicksFrom(0);
  if (denominator == 0) return;
  for (qint32 i = 1; i <= EndCounter + 1; ++i) {
    const double v = std::pow(10.0, i) / K;
    const double x = Log10OrZero(v * K) / denominator;
    const double drawn = mirror(x);
    if (!startEnd || (drawn != 0 && drawn != 1)) mainTick(drawn, FloatToStrGeneralDot(v), StartValue + v, startEnd);
    subTicksFrom(x);
  }
}

// --- Y axis and chart --------------------------------------------------------------------

void TGClass_QXTimeLineYAxis::InitProperties() {
  TG_Quarlo::InitProperties();
  // Asked before the children are initialised, so PrepareForCharts leaves alone a scale that
  // exists or is being loaded.
  const bool newScale = !GetChildObject(4) && !LoaderHasClass(4);
  InitDeclaredProperties();
  if (newScale && AxisParams()) AxisParams()->PrepareForCharts();
}

void TGClass_QXTimeLineYAxis::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  UpgradeLocalizedProperty(*this, 3, Title_LocalizeStrings());
}

// Ident 2 is the left axis, as numbered in the chart's child declarations; any other value takes
// the right axis's name.
QString TGClass_QXTimeLineYAxis::GetUserClassName() { return ResStr(Ident() == 2 ? 3372 : 3373); }
QString TGClass_QXTimeLineYAxis::Title() const { return GetLocalizedProperty(*this, 3, Title_LocalizeStrings()); }
void TGClass_QXTimeLineYAxis::SetTitle(const QString& Value) { SetLocalizedProperty(*this, 3, Title_LocalizeStrings(), Value); }

void TGClass_QXTimeLineYAxis::SetForStackPercent(bool AGetOldScale) {
  if (AxisParams()) AxisParams()->SetForStackPercent(AGetOldScale);
}

void TGClass_QXTimeLineChart::InitProperties() {
  TG_Quarlo::InitProperties();
  const bool newLeft = !GetChildObject(2) && !LoaderHasClass(2);
  InitDeclaredProperties();
  // Only a newly created left axis gets its ticks switched on; the right one keeps the declared
  // default.
  if (newLeft && LeftYAxis()) LeftYAxis()->SetDrawTicks(true);
}

QString TGClass_QXTimeLineChart::GetUserClassName() { return ResStr(6209); }

// Passes the same flag to both value axes, skipping one that does not exist.
void TGClass_QXTimeLineChart::SetYAxisScaleForStackPercent(bool AGetOldScale) {
  if (LeftYAxis()) LeftYAxis()->SetForStackPercent(AGetOldScale);
  if (RightYAxis()) RightYAxis()->SetForStackPercent(AGetOldScale);
}
