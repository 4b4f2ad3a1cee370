/*
 * Holds the runtime side of a curve's results: tables for the high and low band, text lines with
 * regression or trend figures, and numeric copies of table fields. What an element offers, and
 * which defaults it takes, depends on the ancestors it finds in the object tree. The band tables
 * are created on first request, rescaled in place for the axes, and emptied or released
 * separately. Result texts are mostly fetched from the regression or trend ancestor when asked
 * for, while three test figures come from a value buffered in the element itself.
 */
#include "graphics/dataseq/TG_CurveVisualResults.h"

#include <cmath>

#include "base/NumberText.h"
#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "graphics/dataseq/TG_TimeLineCalculatedLines.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "tables/TG_Record.h"

namespace {

// Class numbers by which HasAsParent and GetParentClass look for an ancestor. They select
// defaults, names and tree nodes below, so each must stay equal to the number of the class it
// stands for.
constexpr int kTimeLineRegressionID = 1127;
constexpr int kTimeLineGeneratorID = 1357;
constexpr int kTimeLineSerieID = 379;
constexpr int kTimeLineSpecialID = 392;

// Converts field 0 of each record from an absolute to an axis-relative value, overwriting it: with
// start 100 and scale 50, 125 becomes 0.5. A second call would transform the already converted
// values again, so refill the table first. A null table or a scale of 0, which would divide by
// zero, leaves everything unchanged.
void ShiftX(TGClass_Table* t, double start, double scale) {
  if (!t || scale == 0) return;
  for (int r = 0; r < t->RecordCount(); ++r) {
    TGClass_Record* rec = t->GetRecord(r);
    rec->SetValueReal(0, (rec->GetValueReal(0) - start) / scale, 8);
  }
}

}  // namespace

// --- visual results --------------------------------------------------------------------------

void TGClass_CurveVisualResult::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Defaults are filled in only while the level still has its unset marker; otherwise both the
  // level and the calculation mode stay as they are. The regression ancestor is tested before the
  // generator, so it wins if both are present.
  if (LevelValue() != kUnsetLevel) return;
  if (HasAsParent(kTimeLineRegressionID)) {
    SetLevelValue(0.95);
    SetCalculationMode(clm_ConfidenceVelmor);
  } else if (HasAsParent(kTimeLineGeneratorID)) {
    SetLevelValue(1);
    SetCalculationMode(clm_ToleranceBand);
  } else {
    SetLevelValue(0.95);
    SetCalculationMode(clm_ConfidenceBand);
  }
}

void TGClass_CurveVisualResult::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8669);
}

// Drops the tables themselves, so pointers obtained earlier from TABLE_HighBand or TABLE_LowBand
// become invalid; ClearDisplay keeps them usable.
void TGClass_CurveVisualResult::FreeRuntime() {
  FHighBandPics.reset();
  FLowBandPics.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_CurveVisualResult::GetUserClassName() {
  return DisplayName().isEmpty() ? ResStr(1042) : DisplayName();
}

void TGClass_CurveVisualResult::TreeViewUI_CreateChildNodes() {
  if (ShowLine() && CurveLine()) TreeViewUI_AddChildClass(CurveLine());
  if (ShowSymbol() && CurveSymbol()) TreeViewUI_AddChildClass(CurveSymbol());
  // Unlike the line and symbol nodes, this one hangs on the ancestor and not on a show option.
  if (MesValueEvents() && (HasAsParent(kTimeLineRegressionID) || HasAsParent(kTimeLineGeneratorID)))
    TreeViewUI_AddChildClass(MesValueEvents());
}

// Creates the table on first use and only while the high band is shown. The result is null if the
// band was never shown, but a table that already exists is still returned after the band is
// switched off.
TGClass_Table* TGClass_CurveVisualResult::TABLE_HighBand() {
  if (!FHighBandPics && ShowHighBand()) FHighBandPics = TGClass_Table::CreateRoot();
  return FHighBandPics.get();
}

TGClass_Table* TGClass_CurveVisualResult::TABLE_LowBand() {
  if (!FLowBandPics && ShowLowBand()) FLowBandPics = TGClass_Table::CreateRoot();
  return FLowBandPics.get();
}

// Empties the records but keeps the table objects for the next calculation.
void TGClass_CurveVisualResult::ClearDisplay() {
  if (FHighBandPics) FHighBandPics->ClearRecords();
  if (FLowBandPics) FLowBandPics->ClearRecords();
}

QList<TGClass_CurveVisualResult*> TGClass_CurveVisualResults::Results() const {
  return ItemsOf<TGClass_CurveVisualResult>(this).ToList();
}

TGClass_CurveVisualResult* TGClass_CurveVisualResults::AddResult() { return AddItemOf<TGClass_CurveVisualResult>(this); }

QString TGClass_CurveVisualResults::GetUserClassName() { return ResStr(8581); }

void TGClass_CurveVisualResults::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  o.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  o.PropsMsg = 203;
  o.MinItemCount = 0;
}

// Passes just the bands that are shown and already have a table to the Y axis for scaling; without
// axis parameters nothing is changed.
void TGClass_CurveVisualResults::NormiereDisplayYResults(TGClass_ValueAxisParams* AYAxisParams) {
  if (!AYAxisParams) return;
  for (TGClass_CurveVisualResult* r : Results()) {
    if (r->ShowHighBand() && r->HighBandPics()) AYAxisParams->NormiereWerte(r->HighBandPics(), 1, 0);
    if (r->ShowLowBand() && r->LowBandPics()) AYAxisParams->NormiereWerte(r->LowBandPics(), 1, 0);
  }
}

// Both bands of all results get the same start and scale, so they stay aligned along X. Hidden
// bands keep their unshifted values.
void TGClass_CurveVisualResults::NormiereDisplayXResults(double AStartDTValue, double AAxisScale) {
  for (TGClass_CurveVisualResult* r : Results()) {
    if (r->ShowHighBand()) ShiftX(r->HighBandPics(), AStartDTValue, AAxisScale);
    if (r->ShowLowBand()) ShiftX(r->LowBandPics(), AStartDTValue, AAxisScale);
  }
}

void TGClass_CurveVisualResults::ClearDisplays() {
  for (TGClass_CurveVisualResult* r : Results()) r->ClearDisplay();
}

// --- text results ----------------------------------------------------------------------------

void TGClass_RegressionTextResult::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // NaN marks the figure as not yet calculated, since 0 could be a real result.
  FBufferedValue = std::numeric_limits<double>::quiet_NaN();
}

void TGClass_RegressionTextResult::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8677);
}

// The parent decides which group of types has a name: below a time line series the regression
// types, elsewhere the fit types. A type from the other group gives an empty name.
QString TGClass_RegressionTextResult::GetUserClassName() {
  if (HasAsParent(kTimeLineSerieID)) {
    switch (TextType()) {
      case rrtt_RegressionFormula: return ResStr(8572);
      case rrtt_RSquare: return ResStr(8573);
      case rrtt_FValue: return ResStr(8545);
      case rrtt_AdjRSquare: return ResStr(8578);
      case rrtt_PValue: return ResStr(3382);
      case rrtt_ChiSquare: return ResStr(8536);
      case rrtt_CriticalT: return ResStr(10015);
      case rrtt_CriticalF: return ResStr(10077);
      case rrtt_TValues: return ResStr(10081);
      case rrtt_ValStatistics: return ResStr(10165);
      default: return {};
    }
  }
  switch (TextType()) {
    case rrtt_FitFormula: return ResStr(6948);
    case rrtt_FitCorrCoeff: return ResStr(8543);
    case rrtt_FitQuality: return ResStr(1230);
    case rrtt_FitFValue: return ResStr(8545);
    default: return {};
  }
}

// Each test type brings only its own settings node, so changing the text type changes the
// children; the font follows for all types.
void TGClass_RegressionTextResult::TreeViewUI_CreateChildNodes() {
  if (TextType() == rrtt_ChiSquare && ChiTestSettings()) TreeViewUI_AddChildClass(ChiTestSettings());
  if (TextType() == rrtt_CriticalT && TTestSettings()) TreeViewUI_AddChildClass(TTestSettings());
  if (TextType() == rrtt_CriticalF && FTestSettings()) TreeViewUI_AddChildClass(FTestSettings());
  if (Font()) TreeViewUI_AddChildClass(Font());
}

// Regression types need a regression ancestor and fit types a trend ancestor. The two early
// returns ensure this, which is why the cases below can use the pointers without checking. A type
// without a case gives an empty text.
QString TGClass_RegressionTextResult::DisplayText() {
  const auto* regression =
      static_cast<const TGClass_QXTimeLineRegression*>(GetParentClass(TGClass_QXTimeLineRegression::StaticClass()));
  const auto* trend = static_cast<const TGClass_QXTimeLineSpecial*>(GetParentClass(kTimeLineSpecialID));
  const TRegrResTextType t = TextType();
  // This range test relies on the order of the enum: a value inserted between these two limits
  // counts as a fit type and is looked up on the trend.
  const bool fitType = t >= rrtt_FitFormula && t <= rrtt_FitRSquare;
  if (!fitType && !regression) return {};
  if (fitType && !trend) return {};
  // Builds "label = value" from FBufferedValue, so the number must have been stored before the
  // text is requested.
  const auto buffered = [this](quint16 msg) { return ResStr(msg) + QStringLiteral(" = ") + FloatToStrGeneralDot(FBufferedValue); };
  switch (t) {
    case rrtt_RegressionFormula: return regression->RegressionFormula();
    case rrtt_RSquare: return regression->RSquare();
    case rrtt_FValue: return regression->FStatistic();
    case rrtt_AdjRSquare: return regression->RSquareAdj();
    case rrtt_PValue: return regression->PValue();
    case rrtt_ChiSquare: return buffered(8536);
    case rrtt_CriticalT: return buffered(10015);
    case rrtt_CriticalF: return buffered(10077);
    case rrtt_FitFormula: return trend->TrendLineInfo.Formula;
    case rrtt_FitCorrCoeff: return trend->TrendLineInfo.CorrCoeff;
    case rrtt_FitQuality: return trend->TrendLineInfo.FitQuality;
    case rrtt_FitFValue: return trend->TrendLineInfo.FStatistic;
    case rrtt_TValues: return regression->TValues();
    case rrtt_ValStatistics: return regression->ValStatistics();
    default: return {};
  }
}

void TGClass_RegressionTextResult::ClearDisplay() { FBufferedValue = std::numeric_limits<double>::quiet_NaN(); }

QList<TGClass_RegressionTextResult*> TGClass_RegressionTextResults::Results() const {
  return ItemsOf<TGClass_RegressionTextResult>(this).ToList();
}

TGClass_RegressionTextResult* TGClass_RegressionTextResults::AddResult(TRegrResTextType AType) {
  auto* r = AddItemOf<TGClass_RegressionTextResult>(this);
  r->SetTextType(AType);
  return r;
}

QString TGClass_RegressionTextResults::GetUserClassName() { return ResStr(8571); }

void TGClass_RegressionTextResults::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  o.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  o.PropsMsg = 202;
  o.HintRes = 1749;
  o.MinItemCount = 0;
}

// --- matrix and vector wrappers ----------------------------------------------------------------

void TGClass_SDL_Matrix::FreeRuntime() {
  FMatrix.reset();
  TG_Quarlo::FreeRuntime();
}

// Builds a matrix with one row per record and one column per name, in the order of UsableFields.
// The optional constant column comes last: 10 records, 2 fields and the constant give 10 x 3, with
// ones in column 2. A null table still replaces the old matrix, by a new one that is not resized.
void TGClass_SDL_Matrix::InitFromTable(const TGClass_Table* ATable, const QStringList& UsableFields,
                                       bool PrepareConstantColumn) {
  FMatrix = std::make_unique<TRegMatrix>();
  if (!ATable) return;
  const int nc = int(UsableFields.size()) + (PrepareConstantColumn ? 1 : 0);
  const int nr = ATable->RecordCount();
  FMatrix->Resize(nr, nc);
  QList<int> idx;
  // Names are resolved once, before the record loop. A negative index keeps its place in the list,
  // so an unknown field yields a column of NaN and the later columns don't move.
  for (const QString& name : UsableFields) idx.append(ATable->FindFieldIndex(name));
  for (int r = 0; r < nr; ++r) {
    const TGClass_Record* rec = ATable->GetRecord(r);
    for (int j = 0; j < idx.size(); ++j)
      FMatrix->At(r, j) = idx[j] < 0 ? std::numeric_limits<double>::quiet_NaN() : rec->GetValueReal(idx[j]);
    if (PrepareConstantColumn) FMatrix->At(r, nc - 1) = 1;
  }
}

void TGClass_SDL_Vector::FreeRuntime() {
  FVector.reset();
  TG_Quarlo::FreeRuntime();
}

// Copies one field into a vector whose element r belongs to record r, matching row r of a matrix
// built from the same table. With a null table or an unknown field it returns before allocating,
// and FVector stays as it was.
void TGClass_SDL_Vector::InitFromTable(const TGClass_Table* ATable, const QString& AFieldName) {
  const int f = ATable ? ATable->FindFieldIndex(AFieldName) : -1;
  if (f < 0) return;
  FVector = std::make_unique<TRegVector>(size_t(ATable->RecordCount()));
  for (int r = 0; r < ATable->RecordCount(); ++r) (*FVector)[size_t(r)] = ATable->GetRecord(r)->GetValueReal(f);
}
