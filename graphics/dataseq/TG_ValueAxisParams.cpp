/*
 * Turns a range of values into the start, end, main step and tick counters of a chart axis, and
 * maps values to positions along that axis and back. The data limits are collected first, from a
 * reset through merging to a final check, and CalculateDrawing then turns them, or the user's own
 * range, into the drawn scale. The conversions read that scale and the log multiplier, so it must
 * be current: the table, point-list and single-value conversions recalculate it themselves, while
 * the two basic ones rely on the caller. The remaining code picks names and edit frames by the
 * owning chart and applies presets for categories and percent stacks.
 */
#include "graphics/dataseq/TG_ValueAxisParams.h"

#include <cmath>

#include "base/Ext_math.h"
#include "base/SysFormat.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Table.h"

namespace {

// Class ids tested against the parent chain. They decide which names, icons, frames and step rules
// an axis gets, so they must match the ids of the owning classes.
constexpr int kDataSeqSerieID = 131;
constexpr int kTimeLineChartID = 383;
constexpr int kTimeLineYAxisID = 385;
constexpr int kSchoellerID = 901;
constexpr int kChartAxisID = 349;
constexpr int kCircleChartID = 1152;
constexpr int kXAxisHistogramID = 1417;
constexpr int kYAxisHistogramID = 1418;
constexpr int kYAxisBoxplotID = 1427;
// Marks an empty data range: the minimum starts at +kSentinel and the maximum at -kSentinel, so
// the first ordinary value replaces both.
constexpr double kSentinel = 1.7e38;
constexpr quint16 kMsgTicksCapped = 19900;


// The smallest of 1, 2, 5 times a power of ten that is at least Factor.
double NiceFactorAtLeast(double Factor) {
  // The power of ten at or below Factor: 3.2 gives p = 1 and the result 5, while 12 gives p = 10
  // and the result 20. Factor must be positive for the logarithm.
  const double p = std::pow(10.0, std::floor(std::log10(Factor)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * p >= Factor) return m * p;
  return 10 * p;
}

}  // namespace

// --- range options ---------------------------------------------------------------------

void TGClass_ExtValueAxisRange::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ResetRangeValues();
}

QString TGClass_ExtValueAxisRange::GetUserClassName() { return ResStr(1555); }

// While the OK flags are false, CalculateDrawing ignores both limits, so the zeros set here do not
// act as axis bounds.
void TGClass_ExtValueAxisRange::ResetRangeValues() {
  UpperRange = 0;
  LowerRange = 0;
  UpperRangeOK = false;
  LowerRangeOK = false;
}

// --- value axis ------------------------------------------------------------------------

void TGClass_ValueAxisParams::InitRuntime() {
  TG_Quarlo::InitRuntime();
  CategorieLabels.Clear();
  // -1 means that no fixed graphic width has been worked out; CalcGraphicParams sets one only when
  // UserAbstCMM is not 0.
  ActGraphicWide = -1;
  LogMulti = 1;
}

void TGClass_ValueAxisParams::FreeRuntime() {
  CategorieLabels.Clear();
  FOldAxisParams.reset();
  TG_Quarlo::FreeRuntime();
}

// On a Schoeller chart only the child with Ident 3 counts as a Y axis; for the other owners the
// class of the direct parent decides.
bool TGClass_ValueAxisParams::IsYAxisParams() const {
  if (ParentQuarlo && ParentQuarlo->IsClassType(kSchoellerID) && Ident() == 3) return true;
  return ParentQuarlo && (ParentQuarlo->IsClassType(kTimeLineYAxisID) || ParentQuarlo->IsClassType(kYAxisBoxplotID) ||
                          ParentQuarlo->IsClassType(kYAxisHistogramID));
}

QString TGClass_ValueAxisParams::GetUserClassName() {
  if (ParentQuarlo && ParentQuarlo->IsClassType(kSchoellerID) && Ident() == 3) return ResStr(1275);
  QString name = ResStr(1281);
  const auto* seq = dynamic_cast<const TGClass_DataSeq*>(GetParentClass(TGClass_DataSeq::StaticClass()));
  // Outside a data sequence there are no series options to look at, so the general name stands.
  if (!seq) return name;
  const TGClass_DataSeqSeriesOptions* options = seq->DrawSeries() ? seq->DrawSeries()->SeriesOptions() : nullptr;
  const bool sideBySide = options && options->ArangeHorizontal();
  if (IsOnDataSequenceSerie()) {
    // A serie's own scale of series drawn over one another on the common axis: its interval.
    if (!sideBySide && !(options && options->ParameterAxisEachSerie())) return ResStr(1148);
    return name;
  }
  // The common scale of series drawn over one another, each on its own scale, draws the grid only.
  if (!sideBySide && !(seq->ParameterAchse() && seq->ParameterAchse()->UseMasterSkala()))
    name += QStringLiteral(" (") + ResStr(3178) + u')';
  return name;
}

qint32 TGClass_ValueAxisParams::GetImageIndex() { return IsYAxisParams() ? 52 : 55; }

void TGClass_ValueAxisParams::TreeViewUI_CreateChildNodes() {
  TG_Quarlo::TreeViewUI_CreateChildNodes();
  // The extended range is offered only without a user range, because the range calculation ignores
  // it as soon as UserRange is set.
  if (IsOnTimeLineChart() && !UserRange() && ExtValueAxisRange()) TreeViewUI_AddChildClass(ExtValueAxisRange());
}

bool TGClass_ValueAxisParams::IsOnDataSequenceSerie() const { return HasAsParent(kDataSeqSerieID); }
TG_QuarloClass TGClass_ValueAxisParams::GetFrameClass(TG_Quarlo* ReferenzType) {
  // These owners take precedence over the serie rules below, which apply only to an axis inside a
  // serie of a data sequence.
  for (int owner : {kChartAxisID, kCircleChartID, kSchoellerID, kTimeLineYAxisID})
    if (HasAsParent(owner)) return TGFrame_QXChartAxisScale::StaticClass();
  const auto* serie = dynamic_cast<const TGClass_DataSeqSerie*>(GetParentClass(TGClass_DataSeqSerie::StaticClass()));
  const auto* seq = serie ? dynamic_cast<const TGClass_DataSeq*>(serie->GetParentClass(TGClass_DataSeq::StaticClass()))
                          : nullptr;
  const TGClass_DataSeqSeriesOptions* options =
      seq && seq->DrawSeries() ? seq->DrawSeries()->SeriesOptions() : nullptr;
  if (options && !options->ArangeHorizontal()) {
    // Series drawn over one another without own axes need only the interval frame. With own axes,
    // series after the first (SortID above 1) get a special frame and the first falls through to
    // the default.
    if (!options->ParameterAxisEachSerie()) return TGFrame_ValueAxisRange::StaticClass();
    if (serie->SortID > 1) return TGFrame_DataSeqValueAxisEachSerie::StaticClass();
  }
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

bool TGClass_ValueAxisParams::IsOnTimeLineChart() const { return HasAsParent(kTimeLineChartID); }

void TGClass_ValueAxisParams::ResetGesamtMinMax() {
  GesamtMin = kSentinel;
  FGesamtMax = -kSentinel;
}

// Widens the collected range by one serie's limits. A NaN limit fails both comparisons and changes
// nothing, but AForceAdjust stores the limits unconditionally.
void TGClass_ValueAxisParams::SetGesamtMinMax(double ASeriesMin, double ASeriesMax, bool AForceAdjust) {
  if (AForceAdjust) {
    GesamtMin = ASeriesMin;
    FGesamtMax = ASeriesMax;
    return;
  }
  if (ASeriesMin < GesamtMin) GesamtMin = ASeriesMin;
  if (ASeriesMax > FGesamtMax) FGesamtMax = ASeriesMax;
}

void TGClass_ValueAxisParams::AlignGesamtMinMax(double AMin, double AMax) {
  // A limit still at its sentinel takes the given value outright; the two comparisons after that
  // can only widen the range.
  if (CompareFloatNaN(GesamtMin, kSentinel) == 0) GesamtMin = AMin;
  if (CompareFloatNaN(FGesamtMax, -kSentinel) == 0) FGesamtMax = AMax;
  if (CompareFloatNaN(AMin, GesamtMin) < 0) GesamtMin = AMin;
  if (CompareFloatNaN(AMax, FGesamtMax) > 0) FGesamtMax = AMax;
}

void TGClass_ValueAxisParams::CheckGesamtMinMax() {
  const TGClass_ExtValueAxisRange* ext = ExtValueAxisRange();
  // Gives a range of one single value some width: 50 to 50 becomes 45 to 54.5, the second line
  // already using the lowered minimum. A single value of 0 stays as it is. With a minimum range in
  // use this is skipped, since CalculateDrawing does the widening.
  if (CompareFloatNaN(GesamtMin, FGesamtMax) == 0 && GesamtMin != kSentinel && !UserRange() &&
      !(ext && ext->UseMinRange())) {
    GesamtMin = GesamtMin - std::fabs(GesamtMin) / 10;
    FGesamtMax = FGesamtMax + std::fabs(GesamtMin) / 10;
  }
  // Also catches a range that received no data, where the maximum is still the negative sentinel.
  // It becomes 0 to 1, or ten steps when the step is fixed.
  if (FGesamtMax < GesamtMin) {
    GesamtMin = 0;
    FGesamtMax = UseAnzahlHaupt() ? 1 : Step() * 10;
  }
}

void TGClass_ValueAxisParams::CalcAnzahlHauptStep(double UsedMinValue, double UsedMaxValue, double& UsedStep) {
  // An X histogram keeps the step passed in, and RoundToRange stays unchanged as well.
  if (ParentQuarlo && ParentQuarlo->IsClassType(kXAxisHistogramID)) return;
  int decimals = 0;
  NiceAxisStep(UsedMinValue, UsedMaxValue, AnzahlHaupt(), UsedStep, decimals);
  // RoundToRange is the digit position that CalculateDrawing later hands to RoundTo, so choosing a
  // step also changes how the bounds are rounded. The clamp keeps the value within qint8.
  RoundToRange = qint8(std::clamp(decimals, -20, 20));
}

// Prepares step, log multiplier and fixed width before the scale is built. It writes corrected
// values back into the Step and AnzahlHaupt properties, so calculating a drawing can change the
// axis settings.
void TGClass_ValueAxisParams::CalcGraphicParams(double Min, double Max) {
  // A step that is not a positive finite number would turn the range rounding into an
  // endless loop: it is handled like 0.
  if (!(std::isfinite(Step()) && Step() > 0)) SetStep(1);
  if (AnzahlHaupt() == 0) SetAnzahlHaupt(1);
  const qint64 n = UseAnzahlHaupt() ? qint64(AnzahlHaupt()) - 1 : Round(Step());
  LogMulti = 1;
  ActGraphicWide = -1;
  const double lo = UserRange() ? UserVon() : Min;
  const double hi = UserRange() ? UserBis() : Max;
  if (LogScale()) {
    // Multiplies by ten n - 1 times: AnzahlHaupt 4 gives n = 3 and LogMulti 100, so 0.01 lands on
    // the logarithm 0. The limit of 300 keeps LogMulti a finite double.
    for (qint64 i = 1; i < n && i < 300; ++i) LogMulti *= 10;
    if (UserAbstCMM() != 0) {
      const double decades = UserRange() ? Log10OrZero(hi * LogMulti) - Log10OrZero(lo * LogMulti)
                                         : Log10OrZero(hi * LogMulti);
      ActGraphicWide = qint32(Round(decades * UserAbstCMM()));
    }
    return;
  }
  // Limits an automatic range to about a hundred steps: 0 to 1000 with step 1 gets step 10. A user
  // range keeps its step here and is thinned later by CapMainTicks.
  if (!UserRange() && (hi - lo) / Step() > 99) SetStep((hi - lo) / 100);
  if (UserAbstCMM() != 0) {
    if (UseAnzahlHaupt()) {
      double s = 0;
      CalcAnzahlHauptStep(lo, hi, s);
      if (s == 0) s = 1;
      // Number of steps times the length of one step: a range of 50 with step 10 and UserAbstCMM
      // 20 gives a width of 100.
      ActGraphicWide = qint32(Round((hi - lo) / s * UserAbstCMM()));
    } else {
      ActGraphicWide = qint32(Round((hi - lo) / Step() * UserAbstCMM()));
    }
  }
}

void TGClass_ValueAxisParams::CapMainTicks(double S, double E) {
  const double count = double(EndCounter) - double(StartCounter) + 1;
  if (count <= kMaxAxisTicks || !(StepValue > 0)) return;
  // Coarsens the step by a round factor instead of cutting ticks off at one end: 3.2 times too
  // many ticks makes the step five times larger. The tick indexes count in steps, so they must be
  // worked out again afterwards.
  const double factor = NiceFactorAtLeast(count / kMaxAxisTicks);
  const double asked = count;
  StepValue *= factor;
  qint64 first = 0, last = -1;
  StepIndexRange(S, E, StepValue, first, last);
  StartCounter = qint32(first);
  EndCounter = qint32(last);
  Protokoll = ResStrFmt(kMsgTicksCapped, {QString::number(asked, 'f', 0), QString::number(kMaxAxisTicks)});
}

// Rebuilds the whole scale from the current limits and settings. CalcGraphicParams has to run
// first because the code below divides by the step and uses LogMulti.
void TGClass_ValueAxisParams::CalculateDrawing() {
  Protokoll.clear();
  CalcGraphicParams(GesamtMin, FGesamtMax);
  double S = UserRange() ? UserVon() : GesamtMin;
  double E = UserRange() ? UserBis() : FGesamtMax;
  bool changed = false;
  const TGClass_ExtValueAxisRange* ext = ExtValueAxisRange();
  if (!UserRange() && ext && ext->RangeData()) {
    if (ext->UpperRangeOK) {
      if (ext->UpperRangeDataType() == trdt_MacroAbsolut) {
        E = ext->UpperRange;
        // An absolute limit replaces the data limit, while the trdt_MacroMax kind can only narrow
        // it. Either one sets changed, which switches off the percentage margin below.
        changed = true;
      } else if (ext->UpperRangeDataType() == trdt_MacroMax && ext->UpperRange < E) {
        E = ext->UpperRange;
        changed = true;
      }
    }
    if (ext->LowerRangeOK) {
      if (ext->LowerRangeDataType() == trdt_MacroAbsolut) {
        S = ext->LowerRange;
        changed = true;
      } else if (ext->LowerRangeDataType() == trdt_MacroMax && ext->LowerRange > S) {
        S = ext->LowerRange;
        changed = true;
      }
    }
  }
  // The signs are noted before the range is widened, so that widening does not push purely
  // positive or purely negative data across zero.
  const bool nonNeg = S >= 0 && E >= 0;
  const bool nonPos = S <= 0 && E <= 0;
  if (!UserRange() && ext && ext->UseMinRange()) {
    // Widens evenly on both sides, then shifts what crossed zero to the other end. Data from 5 to
    // 15 with MinRange 30 gives h = 10, so -5 to 25, which becomes 0 to 30.
    const double h = (ext->MinRange() - (E - S)) / 2;
    if (h > 0) {
      S -= h;
      E += h;
      if (nonNeg && S < 0) {
        E += std::fabs(S);
        S = 0;
      }
      if (nonPos && E > 0) {
        S -= E;
        E = 0;
      }
      changed = true;
    }
  }
  if (LogScale()) {
    StartCounter = 0;
    // Decades are counted from 0: an end of 1000 with LogMulti 100 gives 5. The clamp comes before
    // the cast because an out-of-range double must not be converted to an integer.
    EndCounter = qint32(std::clamp(std::trunc(Log10OrZero(E * LogMulti)), -1e9, 1e9));
    StartValue = S;
    FEndValue = E;
    return;
  }
  double D = 0;
  // The margin is a percentage of the range: 10 percent of 0 to 200 gives D = 20 at each end.
  if (!changed && !UserRange() && RoundAuto() && RoundPercent() > 0) D = (E - S) / (100.0 / RoundPercent());

  if (!UseAnzahlHaupt()) {
    StepValue = Step();
    if (!UserRange() && RoundAuto()) {
      const double S0 = S;
      S = std::trunc(S / StepValue) * StepValue;
      if (D != 0)
        for (qint32 k = 0; S > S0 - D && k < kMaxRoundingPasses; ++k) {
          S -= k * StepValue;
          if (nonNeg && S < 0) {
            S = 0;
            break;
          }
        }
      const double E0 = E;
      E = RoundTo(S, RoundToRange);
      // Moves the end up from the start in whole steps until it covers the data and margin: start
      // 20, step 5, data end 47 and no margin give 50. The pass limit ends the loop even when the
      // step is too small to change the sum.
      for (qint32 k = 0; E < E0 + D && k < kMaxRoundingPasses; ++k) {
        E = S + k * StepValue;
        if (nonPos && E > 0) {
          E = 0;
          break;
        }
      }
    }
    // Starting with 0 and -1 describes an empty index range, as the tick count is last minus first
    // plus one.
    qint64 first = 0, last = -1;
    StepIndexRange(S, E, StepValue, first, last);
    StartCounter = qint32(std::clamp<qint64>(first, INT32_MIN, INT32_MAX));
    EndCounter = qint32(std::clamp<qint64>(last, INT32_MIN, INT32_MAX));
    CapMainTicks(S, E);
  } else {
    if (D > 0) {
      S -= D;
      if (nonNeg && S < 0) S = 0;
      E += D;
      if (nonPos && E > 0) E = 0;
      D = 0;
    }
    // Must come after the margin is added, as it derives both the step and the rounding digits
    // from the final range.
    CalcAnzahlHauptStep(S, E, StepValue);
    if (!UserRange() && (RoundAuto() || changed) && StepValue > 0 && std::isfinite(StepValue)) {
      const double S0 = S;
      S = RoundTo(S, RoundToRange);
      for (qint32 k = 0; S > S0 && k < kMaxRoundingPasses; ++k) {
        S = RoundTo(S - k * StepValue, RoundToRange);
        if (nonNeg && S < 0) {
          S = 0;
          break;
        }
      }
      const double E0 = E;
      E = RoundTo(S, RoundToRange);
      for (qint32 k = 0; E < E0 && k < kMaxRoundingPasses; ++k) {
        E = RoundTo(S + k * StepValue, RoundToRange);
        if (nonPos && E > 0) {
          E = 0;
          break;
        }
      }
      // Rounding has changed the range, so the step is chosen again and one bound is then rebuilt
      // as exactly AnzahlHaupt steps from the other: start 0, five intervals and step 20 end at
      // 100. Purely negative data keeps its upper bound instead, so the axis does not grow past
      // zero.
      CalcAnzahlHauptStep(S, E, StepValue);
      if (nonPos && !nonNeg)
        S = E - AnzahlHaupt() * StepValue;
      else
        E = S + AnzahlHaupt() * StepValue;
    }
    StartCounter = 0;
    EndCounter = CompareFloatNaN(StepValue, 0) > 0 ? qint32(std::clamp(std::trunc((E - S) / StepValue), -1e9, 1e9)) + 1 : 1;
  }
  StartValue = S;
  FEndValue = E;
}

qint32 TGClass_ValueAxisParams::DrawnSubTicks() const {
  const qint64 main = std::max<qint64>(1, qint64(EndCounter) - StartCounter + 1);
  // Each main tick brings its sub ticks along, so main * (1 + sub) has to fit into kMaxAxisTicks.
  // As the main ticks increase, the sub ticks shrink from AnzahlTeil down to none.
  const qint64 room = kMaxAxisTicks / main - 1;
  return qint32(std::clamp<qint64>(room, 0, AnzahlTeil()));
}

double TGClass_ValueAxisParams::GetOutHorScale(double Min, double Max, qint32 W) const {
  if (W == 0) return 1;
  double scale = 0;
  if (LogScale()) {
    scale = UserRange() ? (Log10OrZero(UserBis() * LogMulti) - Log10OrZero(UserVon() * LogMulti)) / W
                        : (Log10OrZero(Max * LogMulti) - Log10OrZero(std::max(Min, 0.0) * LogMulti)) / W;
  } else {
    scale = UserRange() ? (UserBis() - UserVon()) / W : (Max - Min) / W;
  }
  // The callers divide by the scale, so a range without width returns 1 instead of 0.
  return scale == 0 ? 1 : scale;
}

// With a width of 1 the scale equals the full range, so normalised positions run from 0 at the
// axis start to 1 at its end.
double TGClass_ValueAxisParams::GetOutHorScale01() {
  CalculateDrawing();
  return GetOutHorScale(StartValue, FEndValue, 1);
}

double TGClass_ValueAxisParams::AxisStart() const { return UserRange() ? UserVon() : StartValue; }

double TGClass_ValueAxisParams::NormiereWert(double AxisScale, double Value) const {
  const double start = AxisStart();
  double c = 0;
  // A value below the start of a log axis gets the fixed position -1, which mirroring then turns
  // into 2.
  if (LogScale())
    c = Value < start ? -1 : (Log10OrZero(Value * LogMulti) - Log10OrZero(start * LogMulti)) / AxisScale;
  else
    c = (Value - start) / AxisScale;
  // On an axis from 10 to 30 the value 25 lies at 0.75, or at 0.25 when mirrored.
  if (Spiegel()) c = 1 - c;
  // Rounding to six decimals goes through an integer, and 9e12 times a million is close to the
  // 64-bit limit; larger or non-finite positions are returned unrounded.
  if (!std::isfinite(c) || std::fabs(c) > 9e12) return c;
  return double(Round(c * 1000000)) / 1000000;
}

double TGClass_ValueAxisParams::ReNormiereWert(double AxisScale, double Value) const {
  // Undoes NormiereWert in reverse order, mirroring first: 0.25 on a mirrored axis from 10 to 30
  // gives 0.75 * 20 + 10 = 25.
  const double r = (Spiegel() ? 1 - Value : Value) * AxisScale;
  const double start = AxisStart();
  if (!LogScale()) return r + start;
  const double e = r + Log10OrZero(start * LogMulti);
  const double p = std::pow(10.0, e);
  // If the power overflows, the exponent itself is returned instead of infinity.
  return std::isfinite(p) ? p / LogMulti : e;
}

// Recalculates the whole scale for a single value; for many values, get the scale once and call
// NormiereWert, as the table methods do.
double TGClass_ValueAxisParams::NormiereEinzelWert(double Value) { return NormiereWert(GetOutHorScale01(), Value); }
double TGClass_ValueAxisParams::ReNormiereEinzelWert(double Value) { return ReNormiereWert(GetOutHorScale01(), Value); }

void TGClass_ValueAxisParams::NormiereWerte(TGClass_Table* APictures, qint32 AColumn, double AAddNormValue) {
  if (!APictures || APictures->RecordCount() == 0) return;
  const double scale = GetOutHorScale01();
  const bool add = CompareFloatNaN(AAddNormValue, 0) != 0;
  for (int i = 0; i < APictures->RecordCount(); ++i) {
    TGClass_Record* r = APictures->GetRecord(i);
    double v = NormiereWert(scale, r->GetValueReal(AColumn));
    // The offset is added after mirroring, so it moves the final position and not the value.
    if (add) v += AAddNormValue;
    r->SetValueRealOrNAN(AColumn, v, 6);
  }
}

void TGClass_ValueAxisParams::NormiereKreisWerte(TGClass_Table* Pictures, qint32 ColumnRadius, qint32 ColumnAngle,
                                                 const TGClass_AngleParam* AAngleParam) {
  if (!Pictures || Pictures->RecordCount() == 0) return;
  const double scale = GetOutHorScale01();
  for (int i = 0; i < Pictures->RecordCount(); ++i) {
    TGClass_Record* r = Pictures->GetRecord(i);
    // Both columns are read before either is written, because they are overwritten with the
    // Cartesian position: angle 90 and normalised radius 0.5 give 0.5 and 0. A second call would
    // take these coordinates for radius and angle.
    const double w = NormiereWert(scale, r->GetValueReal(ColumnRadius));
    const double angle = r->GetValueReal(ColumnAngle);
    const double a = AAngleParam ? AAngleParam->Angle(angle) : angle;
    r->SetValueRealOrNAN(ColumnRadius, std::sin(a * M_PI / 180) * w, 6);
    r->SetValueRealOrNAN(ColumnAngle, std::cos(a * M_PI / 180) * w, 6);
  }
}

void TGClass_ValueAxisParams::PolyPoints(TGClass_PolyPoints* Points, int Coordinate, int UseFlag, int AxisValue,
                                         bool Back) {
  if (!Points) return;
  const double scale = GetOutHorScale01();
  for (int i = 0; i < Points->PointCount(); ++i) {
    TGClass_PolyPoint* p = Points->PointAt(i);
    if (Back) {
      p->SetPVReal(Coordinate, RoundTo(ReNormiereWert(scale, p->GetPVReal(Coordinate)), -4));
    } else if (UseFlag == 0) {
      // Without a flag column the coordinate is converted in place, so repeating the call would
      // normalise it twice. With one, the position is derived from the separate AxisValue column,
      // and points whose flag is set keep their coordinate.
      p->SetPVReal(Coordinate, NormiereWert(scale, p->GetPVReal(Coordinate)));
    } else if (!p->GetPVBoolean(UseFlag)) {
      p->SetPVReal(Coordinate, NormiereWert(scale, p->GetPVReal(AxisValue)));
    }
  }
}

void TGClass_ValueAxisParams::NormierePolyPointsX(TGClass_PolyPoints* P) { PolyPoints(P, 3, 0, 0, false); }
void TGClass_ValueAxisParams::NormierePolyPointsY(TGClass_PolyPoints* P) { PolyPoints(P, 4, 0, 0, false); }
// The checked variants read the values from columns 8 and 9 and skip points flagged in column 6
// for X or 7 for Y.
void TGClass_ValueAxisParams::CheckNormierePolyPointsX(TGClass_PolyPoints* P) { PolyPoints(P, 3, 6, 8, false); }
void TGClass_ValueAxisParams::CheckNormierePolyPointsY(TGClass_PolyPoints* P) { PolyPoints(P, 4, 7, 9, false); }
void TGClass_ValueAxisParams::ReNormierePolyPointsX(TGClass_PolyPoints* P) { PolyPoints(P, 3, 0, 0, true); }
void TGClass_ValueAxisParams::ReNormierePolyPointsY(TGClass_PolyPoints* P) { PolyPoints(P, 4, 0, 0, true); }

// Treats the statistics as values on the axis, not as lengths: on an axis from 10 to 30 a standard
// deviation of 5 is placed at -0.25.
void TGClass_ValueAxisParams::NormiereStatisticResults(TSummaryStatisticResults& R) {
  R.NRes_Min = NormiereEinzelWert(R.Res_Min);
  R.NRes_Max = NormiereEinzelWert(R.Res_Max);
  R.NRes_Sum = NormiereEinzelWert(R.Res_Sum);
  R.NRes_Mean = NormiereEinzelWert(R.Res_Mean);
  R.NRes_Median = NormiereEinzelWert(R.Res_Median);
  R.NRes_StdDev = NormiereEinzelWert(R.Res_StdDev);
  R.NRes_Variance = NormiereEinzelWert(R.Res_Variance);
  R.NRes_VarianceCoefficient = NormiereEinzelWert(R.Res_VarianceCoefficient);
  R.NRes_WeightedAvarage = NormiereEinzelWert(R.Res_WeightedAvarage);
}

void TGClass_ValueAxisParams::SetAxisCategories(qint32 CatCount, bool StartOnAxis, bool EndOnAxis) {
  SetAnzahlTeil(0);
  SetLogScale(false);
  SetCutDec(true);
  SetDecimals(0);
  SetUseAnzahlHaupt(true);
  SetSpiegel(false);
  SetUserRange(true);
  SetUserVon(0);
  // Leaves one free interval at both ends: 4 categories give 0 to 5, with the categories on 1 to
  // 4. Starting or ending on the axis removes one interval each, but at least one remains.
  double bis = double(CatCount) + 1;
  if (StartOnAxis) bis -= 1;
  if (EndOnAxis) bis -= 1;
  if (bis < 1) bis = 1;
  SetUserBis(bis);
  // AnzahlHaupt is a byte, so above 255 intervals the ticks no longer match the categories one to
  // one.
  SetAnzahlHaupt(quint8(std::clamp<qint64>(Round(bis), 0, 255)));
}

void TGClass_ValueAxisParams::PrepareAxisCategories(qint32 CatCount, bool UseRealDistances) {
  SetAxisCategories(CatCount, false, false);
  if (UseRealDistances) {
    // Needs the collected maximum to be set beforehand: 200 gives a range from -10 to 210, a
    // margin of 5 percent on both sides.
    SetUserVon(-0.05 * FGesamtMax);
    SetUserBis(1.05 * FGesamtMax);
  }
}

void TGClass_ValueAxisParams::ClearCategoriesLabels() {
  CategorieLabels.Clear();
  // The list is not left empty: it gets three blank labels with the indexes 0 to 2.
  for (int i = 0; i < 3; ++i) CategorieLabels.AddLabel(i, QString());
}

void TGClass_ValueAxisParams::PrepareForCharts() {
  SetUserAbstCMM(0);
  SetUserRange(false);
  SetUserVon(0);
  // The bounds 0 and 100 are only stored for now; they take effect once UserRange is switched on.
  SetUserBis(100);
  SetUseAnzahlHaupt(true);
  SetAnzahlHaupt(3);
  SetAnzahlTeil(4);
}

// Works as a pair: the call with false saves the settings and sets a scale from 0 to 100, the call
// with true brings them back. Saving twice without restoring in between would replace the saved
// settings with the percent scale.
void TGClass_ValueAxisParams::SetForStackPercent(bool AGetOldScale) {
  if (!DrawAxis()) return;
  if (AGetOldScale) {
    if (FOldAxisParams) AssignClass(FOldAxisParams.get());
    return;
  }
  FOldAxisParams = TGClass_ValueAxisParams::CreateRoot();
  FOldAxisParams->AssignClass(this);
  SetUserRange(true);
  SetUserVon(0);
  SetUserBis(100);
  SetLogScale(false);
  SetSpiegel(false);
  SetUseAnzahlHaupt(true);
  SetAnzahlHaupt(2);
  SetDecimals(1);
  SetUseExponent(false);
  SetUseThousandSeparator(false);
}
