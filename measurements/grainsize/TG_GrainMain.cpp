#include "measurements/grainsize/TG_GrainMain.h"

#include <algorithm>
#include <cmath>

#include "base/Clock.h"
#include "base/Quarlo.Dialogs.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

void NoClipboardFormat(TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = TClipInsertOptions();
  ClipboardInfo.ClassChangeMsg = 0;
  ClipboardInfo.ItemsChangeMsg = 0;
}

bool Fail(TTG_ValidInfo& ValidInfo, quint16 Msg) {
  ValidInfo.ErrorMessage = ResStr(Msg);
  return false;
}

constexpr double MsPerDay = 86400000.0;

}  // namespace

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

TGClass_GrainFilter* TGClass_GrainFilters::Filter(int AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? static_cast<TGClass_GrainFilter*>(CollectionItemClass(AIndex)) : nullptr;
}

void TGClass_GrainFilterSet::TakeOver(TGClass_GrainConfFilterSet& ASet) {
  SetFilterSetName(ASet.FilterSetName());
  QList<double> diameters;
  if (ASet.Filters())
    for (TGClass_GrainConfFilter* f : ItemsOf<TGClass_GrainConfFilter>(ASet.Filters())) diameters << f->FilterDiameter();
  std::stable_sort(diameters.begin(), diameters.end(), std::greater<double>());
  TGClass_GrainFilters* filters = Filters();
  filters->FreeAll();
  for (double d : diameters)
    static_cast<TGClass_GrainFilter*>(filters->AddClassToCollection(TGClass_GrainFilter::StaticClass()))->SetDiameter(d);
  static_cast<TGClass_GrainFilter*>(filters->AddClassToCollection(TGClass_GrainFilter::StaticClass()))->SetDiameter(0);
}

// --- sieve analysis -------------------------------------------------------------------------

TGClass_GrainMain* TGClass_GrainFilterAnalysis::OwnerMain() const {
  return static_cast<TGClass_GrainMain*>(GetParentClass(TGClass_GrainMain::StaticClass()));
}

bool TGClass_GrainFilterAnalysis::IsPreSieve() const {
  const TGClass_GrainMain* main = OwnerMain();
  return main && main->PreFilterAnalysis() == this;
}

QString TGClass_GrainFilterAnalysis::GetUserClassName() {
  const TGClass_GrainMain* main = OwnerMain();
  return ResStr(main && main->PreFilterAnalysis() == this ? 5695 : 5794);
}

void TGClass_GrainFilterAnalysis::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(11420); }
void TGClass_GrainFilterAnalysis::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& I) { NoClipboardFormat(I); }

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
  if (filters->Filter(filters->Count() - 1)->RemainderSum() > NetWeight()) return Fail(ValidInfo, 5353);
  return true;
}

void TGClass_GrainFilterAnalysis::RecalcFilterData() {
  TGClass_GrainFilters* filters = Filters();
  TGClass_GrainMain* main = OwnerMain();
  const int n = filters ? filters->Count() : 0;
  if (n < 2 || !main || !main->FilterAnalysis()) return;
  // The pre-sieve scale; a pre-sieve without sample mass gives no scale (0), not a division
  // by zero.
  double scale = 1;
  if (main->PreSieve() && !IsPreSieve()) {
    const TGClass_GrainFilterAnalysis* pre = main->PreFilterAnalysis();
    scale = pre && pre->ProbeWeight() != 0 ? pre->PortionWeight() / pre->ProbeWeight() : 0;
  }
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
    if (f->RemainderSum() == 0) SetLargestGrain(f->Diameter());
    SetRemainder(f->RemainderSum());
  }
  if (NetWeight() == ProbeWeight()) SetPortionWeight(filters->Filter(n - 1)->Remainder());
  if (IsPreSieve() && main->FilterAnalysis() != this) main->FilterAnalysis()->RecalcFilterData();
}

namespace {
// The pair test of the doubled mesh widths (coarse sieve F[i-1], finer F[i]).
bool PairPasses(double coarse, double fine) {
  return fine == 2 * coarse || fine == 16 || coarse == 31.5 || fine == 0.063 || coarse == 0.125;
}
}  // namespace

double TGClass_GrainFilterAnalysis::CalcDg() {
  RecalcFilterData();
  TGClass_GrainFilters* filters = Filters();
  const int n = filters ? filters->Count() : 0;
  if (n < 2) return 0;
  for (int i = 1; i < n; ++i) {
    if (PairPasses(filters->Filter(i - 1)->Diameter(), filters->Filter(i)->Diameter())) continue;
    const int answer = AskMessageRes(5682, 2787, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation);
    if (answer != mrYes) return 0;
    break;
  }
  int best = -1;
  double bestShare = 0;
  for (int i = 1; i < n; ++i) {
    const double share = filters->Filter(i)->SingleRemainderPercent();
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
  if (KoehnPercent() == 0) SetKoehnPercent(1);
}

void TGClass_GrainKoehnAnalysis::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& I) { NoClipboardFormat(I); }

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
  FRho = std::round((R() + 1000) / 1000 * 1000) / 1000;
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
  for (int i = Count() - 1; i >= 0; --i)
    if (static_cast<TGClass_GrainAreometer*>(CollectionItemClass(i))->Time() == 0) AtFree(i);
}

QString TGClass_GrainAlluviumAnalysis::GetUserClassName() { return ResStr(5795); }
void TGClass_GrainAlluviumAnalysis::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(11423); }
void TGClass_GrainAlluviumAnalysis::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& I) { NoClipboardFormat(I); }

TDateTime TGClass_GrainAlluviumAnalysis::StartTimeDefault() {
  const double ms = std::round(Now() * MsPerDay);
  return std::floor(ms / 60000.0) * 60000.0 / MsPerDay;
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
  if (dg > 0) SetDg(dg);
}

// --- the analysis -------------------------------------------------------------------------------

QString TGClass_GrainMain::GetUserClassName() { return ResStr(5325); }
void TGClass_GrainMain::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(11409); }
void TGClass_GrainMain::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& I) { NoClipboardFormat(I); }

void TGClass_GrainMain::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (AnalysisType() == an_Filter || AnalysisType() == an_Combined)
    if (FilterAnalysis()) FilterAnalysis()->RecalcFilterData();
}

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
void DropRowsAbove(TGClass_Table* T, double d) {
  while (T && T->RecordCount() > 0 && T->GetRecord(T->RecordCount() - 1)->GetValueReal(0) > d)
    T->DeleteRecord(T->RecordCount() - 1);
}
// A point of the curve; a value that is no number is not drawn.
void AppendPoint(TGClass_PolyPoints* P, double x, double y) {
  if (P && std::isfinite(x) && std::isfinite(y)) P->AddPoint(0, 0, x, y, false);
}
}  // namespace

void TGClass_GrainMain::GetMessVals(TGClass_Table* ResultTable, bool Summarisch) {
  TGClass_GrainCalcs* calcs = GrainCalcs();
  TGClass_PolyPoints* curve = calcs ? calcs->m_Values.get() : nullptr;
  if (curve) curve->FreeAll();
  const TTrialType type = AnalysisType();
  if (type == an_Areometer || type == an_Combined) {
    if (Koehn() == 0) {
      // The sedimentation evaluation is not built yet: the stored values are used.
      TGClass_GrainAlluviumAnalysis* alluvium = AlluviumAnalysis();
      TGClass_GrainAreometers* readings =
          alluvium && alluvium->AreometerSet() ? alluvium->AreometerSet()->Areometers() : nullptr;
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
      if (dropAlways || type == an_Combined) DropRowsAbove(ResultTable, s->Diameter());
      AppendRow(ResultTable, s->Diameter(), Summarisch ? s->PassPercentAll() : s->SingleRemainderPercent());
      AppendPoint(curve, s->Diameter(), s->PassPercentAll());
    }
  };
  sieve(FilterAnalysis(), false);
  if (PreSieve()) sieve(PreFilterAnalysis(), true);
}
