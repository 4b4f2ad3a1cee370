/*
 * Turns sieve weights and hydrometer readings into pass percentages by grain diameter and hands
 * them out as table rows and curve points. GetMessVals drives this: it has the partial analyses
 * recalculate unless stored values are wanted, then walks their items from fine to coarse. The
 * partial analyses find their TGClass_GrainMain through the parent chain and read each other's
 * results there: the pre-sieve scales the main sieve, and both can scale the sedimentation. Sieve
 * lists run from coarse to fine and end with an entry of diameter 0 for what passes all meshes,
 * and much of the index arithmetic depends on that. The validity checks report the first violated
 * rule through TTG_ValidInfo.
 */
#include "measurements/grainsize/TG_GrainMain.h"

#include <algorithm>
#include <cmath>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "dictionaries/Quarlo.RecordInterface.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

// Stores the message and returns false, so a check can report and leave in one statement.
bool Fail(TTG_ValidInfo& ValidInfo, quint16 Msg) {
  ValidInfo.ErrorMessage = ResStr(Msg);
  return false;
}

constexpr double MsPerDay = 86400000.0;

}  // namespace

// Rounds to whole milliseconds before cutting. A day fraction is inexact in binary, and a time
// meant as 60000 ms may come out as 59999.9999; cutting that directly would lose a whole minute.
TDateTime TruncateToMinutes(TDateTime AValue) {
  if (!std::isfinite(AValue)) return AValue;
  const double ms = std::round(AValue * MsPerDay);
  return std::floor(ms / 60000.0) / 1440.0;
}

// --- filters ------------------------------------------------------------------------------

TVariant TGClass_GrainFilter::GetSortValue() { return TVariant(Diameter()); }

QString TGClass_GrainFilters::GetUserClassName() { return ResStr(5794); }

void TGClass_GrainFilters::GetCollectionClassInfo(TCollectionOptions& O) {
  TG_Quarlo::GetCollectionClassInfo(O);
  O.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  O.CollectionClass = TGClass_GrainFilter::StaticClass();
  O.PropsMsg = 0;
  O.HintRes = 5778;
  O.MinItemCount = 0;
}

// Gives null for an index out of range. The cast relies on the collection holding
// TGClass_GrainFilter items, as GetCollectionClassInfo declares.
TGClass_GrainFilter* TGClass_GrainFilters::Filter(int AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? static_cast<TGClass_GrainFilter*>(CollectionItemClass(AIndex)) : nullptr;
}

// Replaces the sieves by those of a configured set, sorted from coarse to fine. A set with 0.063,
// 2 and 0.5 becomes 2, 0.5, 0.063, 0.
void TGClass_GrainFilterSet::TakeOver(TGClass_GrainConfFilterSet& ASet) {
  SetFilterSetName(ASet.FilterSetName());
  QList<double> diameters;
  if (ASet.Filters())
    for (TGClass_GrainConfFilter* f : ItemsOf<TGClass_GrainConfFilter>(ASet.Filters())) diameters << f->FilterDiameter();
  std::stable_sort(diameters.begin(), diameters.end(), std::greater<double>());
  TGClass_GrainFilters* filters = Filters();
  // The weights entered for the old sieves go with them.
  filters->FreeAll();
  for (double d : diameters)
    static_cast<TGClass_GrainFilter*>(filters->AddClassToCollection(TGClass_GrainFilter::StaticClass()))->SetDiameter(d);
  // The closing entry of diameter 0 takes what falls through the finest mesh. RecalcFilterData
  // reads the portion weight from it, and GetMessVals leaves it out by starting at Count() - 2.
  static_cast<TGClass_GrainFilter*>(filters->AddClassToCollection(TGClass_GrainFilter::StaticClass()))->SetDiameter(0);
}

// --- sieve analysis -------------------------------------------------------------------------

TGClass_GrainMain* TGClass_GrainFilterAnalysis::OwnerMain() const {
  return static_cast<TGClass_GrainMain*>(GetParentClass(TGClass_GrainMain::StaticClass()));
}

// The same class serves as main sieve and as pre-sieve. The role follows from which property of
// the analysis holds this object, not from the PreSieve() option.
bool TGClass_GrainFilterAnalysis::IsPreSieve() const {
  const TGClass_GrainMain* main = OwnerMain();
  return main && main->PreFilterAnalysis() == this;
}

QString TGClass_GrainFilterAnalysis::GetUserClassName() {
  // "Sieve analysis" as the analysis' property 9, "Presieve" otherwise.
  const auto* owner = dynamic_cast<const TGClass_GrainMain*>(ParentQuarlo);
  return ResStr(owner && owner->FilterAnalysis() == this ? 5794 : 5695);
}

void TGClass_GrainFilterAnalysis::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(11420); }
void TGClass_GrainFilterAnalysis::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& I) { NoClipboardFormat(I); }

// The weight checks run just for a pure sieve analysis with the pre-sieve option on; other
// combinations count as valid here. Sums of 0, 12, 40 with a net weight of 50 pass, while 0, 12,
// 10 fail at the third sieve. The sums are those left by RecalcFilterData.
bool TGClass_GrainFilterAnalysis::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  const TGClass_GrainMain* main = OwnerMain();
  if (!main || main->AnalysisType() != an_Filter || !main->PreSieve()) return true;
  TGClass_GrainFilters* filters = Filters();
  if (!filters || filters->Count() == 0) return Fail(ValidInfo, 5367);
  double previous = 0;
  for (TGClass_GrainFilter* f : ItemsOf<TGClass_GrainFilter>(filters)) {
    if (f->RemainderSum() < previous) return Fail(ValidInfo, 5354);
    previous = f->RemainderSum();
  }
  // The sums have been found not to fall, so the last one is the largest and one comparison covers
  // the list. The list is not empty at this point.
  if (filters->Filter(filters->Count() - 1)->RemainderSum() > NetWeight()) return Fail(ValidInfo, 5353);
  return true;
}

// Accumulates the weights from coarse to fine and derives the percentages. With a sample of 200
// and remainders of 0, 50 and 150, the sums are 0, 50, 200, the passes 100, 75, 0 and the single
// shares 0, 25, 75. With fewer than two sieves the stored values stay untouched.
void TGClass_GrainFilterAnalysis::RecalcFilterData() {
  TGClass_GrainFilters* filters = Filters();
  TGClass_GrainMain* main = OwnerMain();
  const int n = filters ? filters->Count() : 0;
  if (n < 2 || !main || !main->FilterAnalysis()) return;
  // The pre-sieve scale; a pre-sieve without sample mass gives no scale (0), not a division
  // by zero.
  double scale = 1;
  // The main sieve sees only the part that came through the pre-sieve. If 300 of 400 went on, the
  // scale is 0.75, and a pass of 80 percent becomes 60 percent of the whole sample.
  if (main->PreSieve() && !IsPreSieve()) {
    const TGClass_GrainFilterAnalysis* pre = main->PreFilterAnalysis();
    scale = pre && pre->ProbeWeight() != 0 ? pre->PortionWeight() / pre->ProbeWeight() : 0;
  }
  // Remainder() of the analysis serves as the running sum: each turn reads it before adding its
  // own sieve and stores the new sum at the end. After the loop it holds the total.
  SetRemainder(0);
  for (int i = 0; i < n; ++i) {
    TGClass_GrainFilter* f = filters->Filter(i);
    f->SetRemainderSum(Remainder() + f->Remainder());
    if (ProbeWeight() > 0) {
      f->SetRemainderPercent(f->RemainderSum() / ProbeWeight() * 100);
      f->SetPassPercent(100 - f->RemainderPercent());
      f->SetPassPercentAll(f->PassPercent() * scale);
      f->SetSingleRemainderPercent(i == 0 ? 100 - filters->Filter(0)->PassPercent()
                                          : filters->Filter(i - 1)->PassPercent() - f->PassPercent());
    } else {
      f->SetRemainderPercent(0);
      f->SetPassPercent(0);
    }
    // Going from coarse to fine, the last assignment wins: with meshes 16, 8, 4 and remainders 0,
    // 0, 5 the result is 8, the finest mesh that held nothing back.
    if (f->RemainderSum() == 0) SetLargestGrain(f->Diameter());
    SetRemainder(f->RemainderSum());
  }
  // When the whole net weight was sieved, the portion weight is what reached the last entry.
  // Otherwise the stored portion weight is kept.
  if (NetWeight() == ProbeWeight()) SetPortionWeight(filters->Filter(n - 1)->Remainder());
  // The main sieve's scale depends on the pre-sieve weights just updated, so it is recalculated
  // too. The comparison with this keeps the method from calling itself on the same object.
  if (IsPreSieve() && main->FilterAnalysis() != this) main->FilterAnalysis()->RecalcFilterData();
}

namespace {
// The pair test of the doubled mesh widths (coarse sieve F[i-1], finer F[i]).
bool PairPasses(double coarse, double fine) {
  return fine == 2 * coarse || fine == 16 || coarse == 31.5 || fine == 0.063 || coarse == 0.125;
}
}  // namespace

// Finds the sieve with the largest single share and returns the mean of its mesh and the next
// coarser one: 2 below 4 gives 3. The shares come from RecalcFilterData, which therefore runs
// first. A result of 0 means that no value was found or the user declined.
double TGClass_GrainFilterAnalysis::CalcDg() {
  RecalcFilterData();
  TGClass_GrainFilters* filters = Filters();
  const int n = filters ? filters->Count() : 0;
  if (n < 2) return 0;
  for (int i = 1; i < n; ++i) {
    if (PairPasses(filters->Filter(i - 1)->Diameter(), filters->Filter(i)->Diameter())) continue;
    const int answer = AskMessageRes(5682, 2787, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation);
    if (answer != mrYes) return 0;
    // The question comes up once, at the first pair that fails; after a yes the remaining pairs
    // are not tested.
    break;
  }
  int best = -1;
  double bestShare = 0;
  // Starts at 1 because the result needs a coarser neighbour at best - 1.
  for (int i = 1; i < n; ++i) {
    const double share = filters->Filter(i)->SingleRemainderPercent();
    // Negative shares are passed over. On a tie the later, finer sieve wins because of the >=.
    if (share >= 0 && (best < 0 || share >= bestShare)) {
      best = i;
      bestShare = share;
    }
  }
  if (best < 0) return 0;
  return (filters->Filter(best)->Diameter() + filters->Filter(best - 1)->Diameter()) / 2;
}

// --- Koehn analysis -------------------------------------------------------------------------

QString TGClass_GrainKoehnAnalysis::GetUserClassName() { return ResStr(5369); }

void TGClass_GrainKoehnAnalysis::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Zero is taken as not set and replaced by 1.
  if (KoehnPercent() == 0) SetKoehnPercent(1);
}

void TGClass_GrainKoehnAnalysis::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& I) { NoClipboardFormat(I); }

// Same scheme as the sieve analysis, but related to NetWeight() and without a pre-sieve scale, so
// the pass of the whole sample equals the pass itself. With 50 net and remainders of 10 and 15,
// the passes are 80 and 50 and the shares 20 and 30.
void TGClass_GrainKoehnAnalysis::Recalc() {
  TGClass_GrainFilters* filters = Filters();
  const int n = filters ? filters->Count() : 0;
  if (n < 2) return;
  const double K = NetWeight();
  double s = 0;
  for (int i = 0; i < n; ++i) {
    TGClass_GrainFilter* f = filters->Filter(i);
    f->SetRemainderSum(s + f->Remainder());
    if (K > 0) {
      f->SetRemainderPercent(f->RemainderSum() / K * 100);
      f->SetPassPercent(100 - f->RemainderPercent());
      f->SetPassPercentAll(f->PassPercent());
      f->SetSingleRemainderPercent(i == 0 ? 100 - filters->Filter(0)->PassPercent()
                                          : filters->Filter(i - 1)->PassPercent() - f->PassPercent());
    } else {
      f->SetRemainderPercent(0);
      f->SetPassPercent(0);
    }
    s = f->RemainderSum();
  }
}

// --- sedimentation ---------------------------------------------------------------------------

void TGClass_GrainAreometer::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // R counts thousandths above a density of 1, and the density is rounded to three decimals: 25.4
  // gives 1025.4, rounded 1025, so 1.025.
  FRho = std::round((R() + 1000) / 1000 * 1000) / 1000;
}

// Fills one display row; the column numbers are fixed, so a new value needs a place that matches
// the table's columns. Without a record interface or an owning analysis nothing is written.
void TGClass_GrainAreometer::CollectionItemToRecord(TG_Quarlo* DestinationRecord) {
  auto* record = dynamic_cast<IQuarloRecord*>(DestinationRecord);
  const auto* owner =
      static_cast<TGClass_GrainAlluviumAnalysis*>(GetParentClass(TGClass_GrainAlluviumAnalysis::StaticClass()));
  if (!record || !owner) return;
  const TGClass_GrainConfAreometer* H = owner->Hydrometer();
  const double corrected = R() + (H ? H->FullKorr() : 0);
  const double ct = TGClass_GrainAlluviumAnalysis::Ct(T());
  // Whole seconds from the start, counted on the millisecond grid.
  const double ms = std::round((Time() - owner->StartTime()) * MsPerDay);
  // Cutting is harmless after the rounding to milliseconds: 119.9999999 seconds already count as
  // 120. A time difference that is not finite gives 0, since converting it to an integer would be
  // undefined.
  const qint64 seconds = std::isfinite(ms) ? qint64(std::trunc(std::fabs(ms) / 1000.0)) : 0;
  record->SetValueTimeStamp(0, Time());
  record->SetValue(1, QString::number(seconds));
  record->SetValueReal(2, FRho);
  record->SetValueReal(3, R());
  record->SetValueReal(4, corrected);
  record->SetValueReal(5, Diameter());
  record->SetValueReal(6, T());
  record->SetValueReal(7, ct);
  record->SetValueReal(8, corrected + ct);
  record->SetValueReal(9, PassPercent());
  record->SetValueReal(10, PassPercentAll());
}

QString TGClass_GrainAreometers::GetUserClassName() { return ResStr(5795); }

void TGClass_GrainAreometers::GetCollectionClassInfo(TCollectionOptions& O) {
  TG_Quarlo::GetCollectionClassInfo(O);
  O.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  O.CollectionClass = TGClass_GrainAreometer::StaticClass();
  O.PropsMsg = 0;
  O.HintRes = 5778;
  O.MinItemCount = 1;
}

void TGClass_GrainAreometers::RemoveNullAremoeters() {
  // Runs backwards so that removing an item does not shift the indexes still to be visited.
  for (int i = Count() - 1; i >= 0; --i)
    if (static_cast<TGClass_GrainAreometer*>(CollectionItemClass(i))->Time() == 0) AtFree(i);
}

QString TGClass_GrainAlluviumAnalysis::GetUserClassName() { return ResStr(5795); }
void TGClass_GrainAlluviumAnalysis::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(11423); }
void TGClass_GrainAlluviumAnalysis::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& I) { NoClipboardFormat(I); }

// Now, cut to the full minute: 10:42:37 gives 10:42. The rounding to milliseconds has the same
// purpose as in TruncateToMinutes.
TDateTime TGClass_GrainAlluviumAnalysis::StartTimeDefault() {
  const double ms = std::round(Now() * MsPerDay);
  return std::floor(ms / 60000.0) * 60000.0 / MsPerDay;
}

TGClass_GrainMain* TGClass_GrainAlluviumAnalysis::OwnerMain() const {
  return static_cast<TGClass_GrainMain*>(GetParentClass(TGClass_GrainMain::StaticClass()));
}

// Temperature correction for a reading, rounded to two decimals: 25 degrees give 1.03. At 20
// degrees the polynomial yields about -0.003, which rounds to negative zero; adding 0.0 turns it
// into plain zero, so no "-0" can show up.
double TGClass_GrainAlluviumAnalysis::Ct(double t) {
  const double v = 0.00528 * t * t - 0.03133 * t - 1.48845;
  return std::round(v * 100) / 100 + 0.0;
}

// Pass percentage from the corrected reading and the temperature correction: with Mu() at 25, a
// reading of 20 and a correction of 0, it is 80.
double TGClass_GrainAlluviumAnalysis::CalcSquare(double AR, double ACt) const {
  return Mu() == 0 ? 0 : 100 / Mu() * (AR + ACt);
}

namespace {
// An upper limit from 8 to below 9 is replaced by the density range 0.995 to 1.03. This changes
// the hydrometer itself, not a copy, so it has to come before any use of the limits.
void ResetEightInterval(TGClass_GrainConfAreometer& H) {
  if (std::trunc(H.Height8()) == 8) {
    H.SetHeight1(0.995);
    H.SetHeight8(1.03);
  }
}
// Throws for an empty or reversed range, which keeps a zero span out of the division in
// EffectiveFallHeight.
double IntervalSpan(const TGClass_GrainConfAreometer& H) {
  const double span = H.Height8() - H.Height1();
  if (span <= 0) throw EQuarloError::CreateRes(5692);
  return span;
}
}  // namespace

// Returns 0 when no height can be given, which CalcDiameter takes as no result. Rc has to include
// the hydrometer's correction already.
double TGClass_GrainAlluviumAnalysis::EffectiveFallHeight(TGClass_GrainConfAreometer& H, double Rc) {
  if (H.Volume() <= 0) return 0;
  ResetEightInterval(H);
  double span = IntervalSpan(H);
  double rmin = H.Height1();
  // A span below 1 marks a scale in densities, while Rc is in thousandths above 1. The range 0.995
  // to 1.03 therefore becomes a lower limit of -5 with a span of 35.
  if (span < 1) {
    span *= 1000;
    rmin = (H.Height1() - 1) * 1000;
  }
  // A cylinder without cross-section gives no height (not an infinite one).
  if (H.CrossSectionSurface() <= 0) return 0;
  // At the lowest reading the full scale height counts, at the highest none of it. With the limits
  // -5 and 30, a reading of 12.5 lies in the middle and takes half.
  const double hR = (1 - (Rc - rmin) / span) * H.HeightScale() + H.Scale() +
                    0.5 * (H.HeightBody() - H.Volume() / H.CrossSectionSurface());
  return std::isfinite(hR) && hR > 0 ? hR : 0;
}

// Settling after Stokes: the diameter is the root of viscosity over density difference, times fall
// height over time. Missing equipment, or a temperature at which either property cannot be
// evaluated, gives 0.
double TGClass_GrainAlluviumAnalysis::CalcDiameter(const TGClass_GrainAreometer& A) const {
  TGClass_GrainConfAreometer* H = Hydrometer();
  TGClass_GrainConfDispersion* D = Agent();
  if (!H || !D) return 0;
  const double Rc = A.R() + H->FullKorr();
  double eta = 0, rhoW = 0;
  if (!TGClass_GrainConfDispersion::EvaluateAt(D->Toughness(), A.T(), eta) ||
      !TGClass_GrainConfDispersion::EvaluateAt(D->Density(), A.T(), rhoW))
    return 0;
  const double hR = EffectiveFallHeight(*H, Rc);
  // TimeD() is in days, the formula works in seconds.
  const double t = A.TimeD() * 86400;
  // Grains no denser than the water would not settle, and the root would have a negative or
  // infinite argument.
  if (GrainDensity() - rhoW <= 0 || hR == 0 || t <= 0) return 0;
  const double d = std::sqrt(18.35 * eta / (GrainDensity() - rhoW) * hR / t);
  return std::isfinite(d) ? d : 0;
}

bool TGClass_GrainAlluviumAnalysis::IsCombined() const {
  const TGClass_GrainMain* m = OwnerMain();
  return m && m->AnalysisType() == an_Combined;
}

// The precondition of ReCalc. It also guarantees that Hydrometer() and Agent() are set, which is
// why ReCalc uses the hydrometer without a null test of its own.
bool TGClass_GrainAlluviumAnalysis::CanCalculate() const {
  return Mu() > 0 && Md() > 0 && GrainDensity() > 0 && Agent() && !Agent()->Name().isEmpty() && Hydrometer() &&
         !Hydrometer()->Name().isEmpty();
}

void TGClass_GrainAlluviumAnalysis::ReCalc() {
  if (!CanCalculate()) return;
  TGClass_GrainAreometers* readings = Readings();
  if (!readings) return;
  const TGClass_GrainMain* m = OwnerMain();
  const TGClass_GrainFilterAnalysis* S = m ? m->FilterAnalysis() : nullptr;
  const TGClass_GrainFilterAnalysis* P = m ? m->PreFilterAnalysis() : nullptr;
  const double korr = Hydrometer()->FullKorr();
  TGClass_GrainAreometer* first = nullptr;
  for (int i = 0; i < readings->Count(); ++i) {
    auto* a = static_cast<TGClass_GrainAreometer*>(readings->CollectionItemClass(i));
    // Readings without a positive time, value and temperature are skipped and keep their stored
    // results. Written as !(x > 0), the test also catches values that are no number.
    if (!(a->TimeD() > 0) || !(a->R() > 0) || !(a->T() > 0)) continue;
    a->SetDiameter(CalcDiameter(*a));
    a->SetPassPercent(CalcSquare(a->R() + korr, Ct(a->T())));
    if (IsCombined() && S) {
      // One sample for both methods: the calculated pass already refers to the whole, so it moves
      // to PassPercentAll first and is then related to the portion. With 40 percent, a sample of
      // 200 and a portion of 100, the pass becomes 80.
      if (SingleProbe() == 1) {
        a->SetPassPercentAll(a->PassPercent());
        // A sieve analysis without portion weight gives no scale (0), not an infinite one.
        if (S->ProbeWeight() != 0)
          a->SetPassPercent(S->PortionWeight() != 0 ? a->PassPercentAll() * S->ProbeWeight() / S->PortionWeight() : 0);
      } else {
        const TGClass_GrainFilters* f = S->Filters();
        // The last entry has diameter 0, so the finest real sieve is the one before it.
        const TGClass_GrainFilter* finest = f && f->Count() >= 2 ? f->Filter(f->Count() - 2) : nullptr;
        const double finestPass = finest ? finest->PassPercent() : 0;
        // The sedimentation sample is what passed the finest sieve: a pass of 50 with 30 percent
        // through that sieve gives 15 percent of the whole.
        if (EqualDin()) {
          a->SetPassPercentAll(a->PassPercent() * finestPass / 100);
        } else {
          // Skipped readings do not get here, so the reference need not be item 0. Its overall
          // pass has to be set before the ratio is formed from it.
          if (!first) {
            first = a;
            a->SetPassPercentAll(finestPass);
          }
          a->SetPassPercentAll(first->PassPercent() != 0 ? a->PassPercent() * (first->PassPercentAll() / first->PassPercent()) : 0);
        }
      }
      if (m->PreSieve() && P && P->ProbeWeight() != 0)
        a->SetPassPercentAll(a->PassPercentAll() * P->PortionWeight() / P->ProbeWeight());
    } else {
      a->SetPassPercentAll(a->PassPercent());
    }
    const auto* previous = i > 0 ? static_cast<TGClass_GrainAreometer*>(readings->CollectionItemClass(i - 1)) : nullptr;
    // The share is the drop from the preceding reading, so the readings have to be handled in list
    // order; the first one is measured against 100.
    a->SetSingleRemainderPercent(previous ? previous->PassPercent() - a->PassPercent() : 100 - a->PassPercent());
  }
}

// The elapsed time leads, and the clock time is derived from it; call this after StartTime()
// changes.
void TGClass_GrainAlluviumAnalysis::ReCalcTime() {
  if (TGClass_GrainAreometers* readings = Readings())
    for (TGClass_GrainAreometer* a : ItemsOf<TGClass_GrainAreometer>(readings)) a->SetTime(StartTime() + a->TimeD());
}

// Returns true if the reading was kept and false if it was moved to a limit. An upper limit below
// 2 means the scale shows densities, otherwise it shows scale units. Without a hydrometer there is
// nothing to compare with.
bool TGClass_GrainAlluviumAnalysis::CheckinputAreometerReading(TGClass_GrainAreometer& A) {
  TGClass_GrainConfAreometer* H = Hydrometer();
  if (!H) return true;
  ResetEightInterval(*H);
  return H->Height8() < 2 ? ClampDensityReading(*H, A) : ClampScaleReading(*H, A);
}

// Compares the density and adjusts R along with it, as both describe the same reading. With an
// upper limit of 1.03, an entered 1.045 becomes 1.03 and R becomes 30.
bool TGClass_GrainAlluviumAnalysis::ClampDensityReading(const TGClass_GrainConfAreometer& H, TGClass_GrainAreometer& A) {
  bool kept = true;
  if (A.FRho > H.Height8()) { A.FRho = H.Height8(); A.SetR((H.Height8() - 1) * 1000); kept = false; }
  if (A.FRho < H.Height1()) { A.FRho = H.Height1(); A.SetR((H.Height1() - 1) * 1000); kept = false; }
  return kept;
}

bool TGClass_GrainAlluviumAnalysis::ClampScaleReading(const TGClass_GrainConfAreometer& H, TGClass_GrainAreometer& A) {
  const double span = IntervalSpan(H);
  const double lo = span < 1 ? (H.Height1() - 1) * 1000 : H.Height1();
  const double hi = span < 1 ? (H.Height8() - 1) * 1000 : H.Height8();
  bool kept = true;
  if (A.R() > hi) { A.SetR(hi); kept = false; }
  if (A.R() < lo) { A.SetR(lo); kept = false; }
  // The density is derived again after a change so that it matches R: 60 gives 1.06.
  if (!kept) A.FRho = (A.R() + 1000) / 1000;
  return kept;
}

void TGClass_GrainAlluviumAnalysis::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_GrainAreometers* readings = Readings();
  // Existing readings are left alone; just an empty list is filled with the default times. Without
  // a configuration loaded from a file, or without a default set, one blank reading is added so
  // that there is something to enter.
  if (readings && readings->Count() == 0) {
    const TGClass_GrainConfiguration* config = GlobalGrainConfiguration();
    const TGClass_GrainConfAreometerDefaultTimesSet* set =
        config && config->LoadedFromFile && config->AreometerDefaultTimesSets()
            ? config->AreometerDefaultTimesSets()->GetDefaultSet() : nullptr;
    if (set && set->GrainConfAreometerDefaultTimes()) {
      for (TGClass_GrainConfAreometerDefaultTime* t :
           ItemsOf<TGClass_GrainConfAreometerDefaultTime>(set->GrainConfAreometerDefaultTimes())) {
        auto* a = static_cast<TGClass_GrainAreometer*>(readings->AddClassToCollection(TGClass_GrainAreometer::StaticClass()));
        a->SetTimeD(t->ToDateTime());
        a->SetTime(StartTime() + double(t->MakeSeconds()) / 86400.0);
      }
    } else {
      readings->AddClassToCollection(TGClass_GrainAreometer::StaticClass());
    }
  }
  // Equal limits would make IntervalSpan throw in a later calculation, so they are replaced by the
  // usual density range.
  if (TGClass_GrainConfAreometer* H = Hydrometer(); H && H->Height8() - H->Height1() == 0) {
    H->SetHeight1(0.995);
    H->SetHeight8(1.03);
  }
}

// Applies where the sedimentation takes part in the result, so pure sieving, no analysis type and
// Koehn() equal to 1 are passed at once.
bool TGClass_GrainAlluviumAnalysis::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  const TGClass_GrainMain* m = OwnerMain();
  if (!m || m->AnalysisType() == an_Filter || m->AnalysisType() == an_None || m->Koehn() == 1) return true;
  if (!Agent() || Agent()->Name().isEmpty()) return Fail(ValidInfo, 5465);
  if (!Hydrometer() || Hydrometer()->Name().isEmpty()) return Fail(ValidInfo, 5366);
  if (GrainDensity() == 0) return Fail(ValidInfo, 5333);
  // A dry mass of 0 is accepted here, but CanCalculate requires more than 0, so ReCalc then leaves
  // the stored results as they are.
  if (Md() < 0) return Fail(ValidInfo, 5430);
  TGClass_GrainAreometers* readings = Readings();
  if (!readings || readings->Count() == 0) return true;
  double prevTime = 0;
  double prevR = static_cast<TGClass_GrainAreometer*>(readings->CollectionItemClass(0))->R();
  for (TGClass_GrainAreometer* a : ItemsOf<TGClass_GrainAreometer>(readings)) {
    // prevTime starts at 0, so the first reading needs a positive time and each further one a
    // later time than its predecessor. R may stay equal but must not rise, as the suspension thins
    // out while grains settle.
    if (!(a->TimeD() > prevTime)) return Fail(ValidInfo, 5331);
    if (a->R() > prevR) return Fail(ValidInfo, 5332);
    prevTime = a->TimeD();
    prevR = a->R();
  }
  return true;
}

// --- the rest of the tree ---------------------------------------------------------------------

QString TGClass_GrainPortion::GetUserClassName() { return ResStr(5799); }
void TGClass_GrainPortion::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& I) { NoClipboardFormat(I); }

QString TGClass_GrainChartSetup::GetUserClassName() { return ResStr(1545); }
void TGClass_GrainChartSetup::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(11428); }
void TGClass_GrainChartSetup::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& I) { NoClipboardFormat(I); }

void TGClass_GrainCalcs::InitRuntime() {
  TG_Quarlo::InitRuntime();
  m_Values = TGClass_PolyPoints::CreateRoot();
}

void TGClass_GrainCalcs::FreeRuntime() {
  // Released before the base class, in reverse order of InitRuntime.
  m_Values.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_GrainAddon::GetUserClassName() { return ResStr(5674); }
void TGClass_GrainAddon::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(11433); }
void TGClass_GrainAddon::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& I) { NoClipboardFormat(I); }

void TGClass_GrainAddon::CalcDg() {
  auto* main = static_cast<TGClass_GrainMain*>(GetParentClass(TGClass_GrainMain::StaticClass()));
  if (!main || !main->FilterAnalysis()) return;
  const double dg = main->FilterAnalysis()->CalcDg();
  // A result of 0 stands for no value or a declined question, so the stored Dg is kept.
  if (dg > 0) SetDg(dg);
}

// --- the analysis -------------------------------------------------------------------------------

QString TGClass_GrainMain::GetUserClassName() { return ResStr(5325); }
void TGClass_GrainMain::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(11409); }
void TGClass_GrainMain::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& I) { NoClipboardFormat(I); }

void TGClass_GrainMain::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Brings the derived percentages in line with the stored weights right after loading.
  if (AnalysisType() == an_Filter || AnalysisType() == an_Combined)
    if (FilterAnalysis()) FilterAnalysis()->RecalcFilterData();
}

// The visible children depend on the analysis type and on Koehn(). Entries may be null;
// TreeViewUI_CreateChildNodes filters them out.
QList<TG_Quarlo*> TGClass_GrainMain::TreeChildren() const {
  QList<TG_Quarlo*> shown;
  if (PreSieve()) shown << PreFilterAnalysis();
  switch (AnalysisType()) {
    case an_Filter: shown << FilterAnalysis(); break;
    case an_Areometer: shown << AlluviumAnalysis(); break;
    case an_Combined:
      shown << FilterAnalysis();
      if (Koehn() == 0) shown << AlluviumAnalysis();
      else if (Koehn() == 1) shown << KoehnAnalysis();
      break;
    default: break;
  }
  shown << GrainChartSetup() << GrainAddon();
  return shown;
}

void TGClass_GrainMain::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* child : TreeChildren())
    if (child) TreeViewUI_AddChildClass(child);
}

namespace {
void AppendRow(TGClass_Table* T, double x, double y) {
  if (!T) return;
  TGClass_Record* r = T->AppendRecord();
  r->SetValueReal(0, x, 6);
  r->SetValueReal(1, y, 6);
}
// Relies on rows in ascending order of diameter, so looking at the end is enough. With rows at
// 0.01, 0.05, 0.08 and d = 0.063, the last one goes; a row equal to d stays.
void DropRowsAbove(TGClass_Table* T, double d) {
  while (T && T->RecordCount() > 0 && T->GetRecord(T->RecordCount() - 1)->GetValueReal(0) > d)
    T->DeleteRecord(T->RecordCount() - 1);
}
// A point of the curve; a value that is no number is not drawn.
void AppendPoint(TGClass_PolyPoints* P, double x, double y) {
  if (P && std::isfinite(x) && std::isfinite(y)) P->AddPoint(0, 0, x, y, false);
}
}  // namespace

// Summarisch decides two things: true reads the stored results and writes cumulative passes to the
// table, false recalculates first and writes single shares. The curve gets cumulative passes in
// both cases. ResultTable may be null if just the curve is wanted.
void TGClass_GrainMain::GetMessVals(TGClass_Table* ResultTable, bool Summarisch) {
  TGClass_GrainCalcs* calcs = GrainCalcs();
  TGClass_PolyPoints* curve = calcs ? calcs->m_Values.get() : nullptr;
  // Emptied before any branch, so a repeated call does not add to old points and an analysis
  // without data leaves an empty curve.
  if (curve) curve->FreeAll();
  const TTrialType type = AnalysisType();
  if (type == an_Areometer || type == an_Combined) {
    if (Koehn() == 0) {
      TGClass_GrainAlluviumAnalysis* alluvium = AlluviumAnalysis();
      if (!Summarisch && alluvium) alluvium->ReCalc();
      TGClass_GrainAreometers* readings =
          alluvium && alluvium->AreometerSet() ? alluvium->AreometerSet()->Areometers() : nullptr;
      // Later readings belong to finer grains, so going from last to first yields ascending
      // diameters. A null list starts at -1 and skips the loop.
      for (int i = readings ? readings->Count() - 1 : -1; i >= 0; --i) {
        auto* a = static_cast<TGClass_GrainAreometer*>(readings->CollectionItemClass(i));
        AppendRow(ResultTable, a->Diameter(), Summarisch ? a->PassPercentAll() : a->SingleRemainderPercent());
        AppendPoint(curve, a->Diameter(), a->PassPercentAll());
      }
    } else if (Koehn() == 1 && KoehnAnalysis()) {
      TGClass_GrainKoehnAnalysis* k = KoehnAnalysis();
      if (!Summarisch) k->Recalc();
      TGClass_GrainFilters* f = k->Filters();
      for (int i = f ? f->Count() - 2 : -1; i >= 0; --i) {
        TGClass_GrainFilter* s = f->Filter(i);
        if (s->Remainder() > 0) {
          AppendRow(ResultTable, s->Diameter(), Summarisch ? s->PassPercent() : s->SingleRemainderPercent());
          // Sieves that held nothing back are left out, except the coarsest one in a pure
          // sedimentation analysis: it closes the curve at 100 percent.
          AppendPoint(curve, s->Diameter(), s->PassPercent());
        } else if (type == an_Areometer && i == 0) {
          AppendPoint(curve, s->Diameter(), 100);
          if (Summarisch) AppendRow(ResultTable, s->Diameter(), 100);
        }
      }
    }
  }
  if (type != an_Filter && type != an_Combined) return;
  auto sieve = [&](TGClass_GrainFilterAnalysis* A, bool dropAlways) {
    if (!A) return;
    if (!Summarisch) A->RecalcFilterData();
    TGClass_GrainFilters* f = A->Filters();
    for (int i = f ? f->Count() - 2 : -1; i >= 0; --i) {
      TGClass_GrainFilter* s = f->Filter(i);
      // Where ranges overlap, the sieve replaces coarser rows already in the table. In a combined
      // analysis these can come from the sedimentation, and for the pre-sieve also from the main
      // sieve. Curve points are not removed.
      if (dropAlways || type == an_Combined) DropRowsAbove(ResultTable, s->Diameter());
      AppendRow(ResultTable, s->Diameter(), Summarisch ? s->PassPercentAll() : s->SingleRemainderPercent());
      AppendPoint(curve, s->Diameter(), s->PassPercentAll());
    }
  };
  sieve(FilterAnalysis(), false);
  // The pre-sieve follows the main sieve because it covers the coarse end, and DropRowsAbove needs
  // the rows to stay ascending.
  if (PreSieve()) sieve(PreFilterAnalysis(), true);
}
