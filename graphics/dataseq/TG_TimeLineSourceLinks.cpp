/*
 * Connects a regression or generator to the series that feed it. A link finds its serie by
 * caption; the links collection gives each link a field in the input table, after which
 * Merge2Series fills that field row by row from the measured points near the row's time. A curve
 * is then fitted per link, and DoPrepareInputValues bends the raw values along that curve so that
 * a purely linear multiple regression can follow. The coefficients it yields feed the formula text
 * and the generator value. Log options decide whether and where the run is recorded.
 */
#include "graphics/dataseq/TG_TimeLineSourceLinks.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_QuarloObject.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr quint16 kMsgFolderMissing = 8212;

// The static inside the function is built on first use, so the root can be set from any start-up
// code regardless of initialisation order. It is shared by the whole process; while it is empty,
// relative log folders start at the current folder.
QString& LogRoot() {
  static QString root;
  return root;
}

// Rounds to four decimals for display only; calculations use the full coefficients. NaN, which
// marks a cleared coefficient, and infinity go round RoundTo and are printed as they are.
QString Coeff4(double c) { return FloatToStrGeneral(std::isfinite(c) ? RoundTo(c, -4) : c); }

}  // namespace

void SetRegressionLogRoot(const QString& AFolder) { LogRoot() = AFolder; }
QString RegressionLogRoot() { return LogRoot(); }

// Merge2Series registers one outcome per row it handles and does not reset the counters, so a
// second merge adds to the first.
void TInputValueInfo::RegisterInputValue(TValueType AValueType) {
  switch (AValueType) {
    case vt_Ignore: ++FIgnoredValueCount; break;
    case vt_Match: ++FMatchingValueCount; break;
    case vt_Merge: ++FMergedValueCount; break;
  }
}

// --- the link --------------------------------------------------------------------------------

quint8 TGClass_TimeLineSourceLink::PolynomGrad() const { return std::min<quint8>(GetPVByte(6), kMaxPolynomGrade); }
// The grade is cut both on writing and on reading, so even a raw value that came in with a
// document cannot lead past the coefficient array.
void TGClass_TimeLineSourceLink::SetPolynomGrad(quint8 Value) { SetPVByte(6, std::min<quint8>(Value, kMaxPolynomGrade)); }
quint8 TGClass_TimeLineSourceLink::MaxPolynomGrad() const { return std::min<quint8>(GetPVByte(7), kMaxPolynomGrade); }
void TGClass_TimeLineSourceLink::SetMaxPolynomGrad(quint8 Value) {
  SetPVByte(7, std::min<quint8>(Value, kMaxPolynomGrade));
}

// Tests the raw bytes because the getters already cut the grade and would hide an oversized value.
// Only such values are written back. Fitting results start empty, since they belong to a
// calculation and not to the document.
void TGClass_TimeLineSourceLink::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Older documents may hold grades the coefficient array cannot take.
  if (GetPVByte(6) > kMaxPolynomGrade) SetPolynomGrad(kMaxPolynomGrade);
  if (GetPVByte(7) > kMaxPolynomGrade) SetMaxPolynomGrad(kMaxPolynomGrade);
  FFittingResults = TFittingResults();
}

// This text is also a key: GetSourceSerie matches it against captions, and the input table's field
// carries it as its name. Changing what it returns changes both lookups.
QString TGClass_TimeLineSourceLink::GetUserClassName() {
  if (!SourceSeriesName().isEmpty()) return SourceSeriesName();
  return ResStr(IsMasterSource() ? 8535 : 3730);
}

TGClass_QXTimeLineSerie* TGClass_TimeLineSourceLink::GetSourceSerie() const {
  IQuarloQXTimeLineSeries* series = nullptr;
  if (!ParentSupports(series)) return nullptr;
  const QString name = const_cast<TGClass_TimeLineSourceLink*>(this)->GetUserClassName();
  if (auto* collection = dynamic_cast<TGClass_QXTimeLineSeries*>(series))
    for (TGClass_QXTimeLineSerie* s : collection->Series())
      if (s->UserCaption() == name) return s;
  return nullptr;
}

// Describes where the source's values come from. The info is cleared first, so a failed call
// leaves nothing from an earlier one. ProblemText is filled only when no serie matches; the other
// failures return false without a text.
bool TGClass_TimeLineSourceLink::CollectSourceObjectInfo() {
  SourceObjectInfo = TSourceObjectInfo{};
  const TGClass_QXTimeLineSerie* serie = GetSourceSerie();
  if (!serie) {
    SourceObjectInfo.ProblemText = ResStrFmt(8582, {SourceSeriesName()});
    return false;
  }
  const TGClass_QXTimeLineDataSource* source = serie->DataSource();
  if (!source) return false;
  auto* element = QuarloDynCast<TGClass_GraphicElementar>(GetParentGraphicElementar());
  if (!element) return false;
  qint32 index = 0;
  // Outside a frame the element's first object, index 0, is taken. Inside one the serie's own
  // number decides: 3 becomes index 2, while 0 or a number above the object count ends the search.
  if (element->INFO_IsPartOfMFrame()) {
    const qint32 k = source->MFrameObjIndex();
    if (k == 0 || k > element->GetDATA_ObjectCount()) return false;
    index = k - 1;
  }
  TG_Quarlo* object = element->DATA_GetObject(index);
  if (!object) return false;
  const TGClass_QuarloObject* located = QuarloDynCast<TGClass_QuarloObject>(object);
  // A loaded object stands in for another, and the project has to come from the inner one. If
  // there is no inner object, the project of the graphic element is used below.
  if (const auto* loaded = QuarloDynCast<TGClass_LoadedQuarloObject>(object)) located = loaded->LoadedObject;
  SourceObjectInfo.INVID = element->DATA_GetMesPointINVID(index);
  SourceObjectInfo.PRJID = located ? located->ProjectID() : element->DATA_ProjectID();
  SourceObjectInfo.ObjName = element->DATA_GetObjectName(index);
  SourceObjectInfo.UsedParam = source->Formula();
  return true;
}

void TGClass_TimeLineSourceLink::GetAllPossibleSourceSeriesNames(QStringList& AList) const {
  AList.clear();
  IQuarloQXTimeLineSeries* series = nullptr;
  if (ParentSupports(series)) series->SERIES_GetNamesByTypes(0x3F, AList);
}

bool TGClass_TimeLineSourceLink::IsMasterSource() const {
  return !HasAsParent(TGClass_TimeLineSourceLinks::StaticClass());
}

TDateTime TGClass_TimeLineSourceLink::ShiftDateTime(TDateTime AInputDataTime) const {
  return MoveTimeByUnits(AInputDataTime, TimeShiftType(), TimeShift());
}

// Gives the window around a row's shifted time in which source points count. With a row at 10:00,
// no shift and a slot of 2 hours, backward gives 08:00 to 10:00 and any other direction 08:00 to
// 12:00.
void TGClass_TimeLineSourceLink::GetTimeFrame(TDateTime m, TDateTime& AStart, TDateTime& AStop) const {
  const TDateTime a = ShiftDateTime(m);
  // The cast comes before the minus so that negating the slot width cannot wrap round if the
  // property is unsigned.
  AStart = MoveTimeByUnits(a, TimeSlotType(), -qint64(TimeSlot()));
  AStop = TimeSlotDirection() == tisldir_backward ? a : MoveTimeByUnits(a, TimeSlotType(), TimeSlot());
}

bool TGClass_TimeLineSourceLink::DateTimeInExcludeSlots(TDateTime ADateTime) const {
  const TGClass_Regression_ExcludeSettings* ex = ExcludeSettings();
  return ex && ex->Regression_ExcludeTimeSlots() && ex->Regression_ExcludeTimeSlots()->DateTimeInSlots(ADateTime);
}

// Tells two refusals apart: false with a text in AProblem means the cell holds no date-time, false
// with an empty text means the time is outside the window or in an excluded slot. T is not set in
// the first case.
bool TGClass_TimeLineSourceLink::UsableRowTime(const TGClass_Record* ARow, const TGClass_QXTimeLineSerieTimeRange* w,
                                               TDateTime& T, QString& AProblem) const {
  AProblem.clear();
  try {
    T = RowDateTime(ARow->GetValue(0));
  } catch (const EQuarloError& e) {
    AProblem = e.Message();
    return false;
  }
  if (w && w->UseTimeRange() && (T < w->StartAbsolute() || T > w->EndAbsolute())) return false;
  return !DateTimeInExcludeSlots(T);
}

// Gives every result row one value from the source serie and deletes rows that get none. Both the
// source points and the rows must ascend in time, because points before the current window are
// dropped for good. It needs RegrTableFieldIndex from AttachSourceStructuresToTable. Run for
// several links in turn, it leaves only rows for which each link had a value.
void TGClass_TimeLineSourceLink::Merge2Series(TGClass_Table* AResultTable) {
  const TGClass_QXTimeLineSerie* serie = GetSourceSerie();
  if (!AResultTable || AResultTable->RecordCount() == 0 || !serie || !serie->Pictures()) return;
  const int dateField = AResultTable->FindFieldIndex(QStringLiteral("DATUM"));
  if (dateField < 0) return;
  using TPoint = std::pair<TDateTime, double>;
  std::vector<TPoint> S, C;
  const TGClass_Table* pics = serie->Pictures();
  for (int r = 0; r < pics->RecordCount(); ++r) {
    const TGClass_Record* rec = pics->GetRecord(r);
    S.emplace_back(RowDateTime(rec->GetValue(0)), rec->GetValueReal(1));
  }
  // The extension applies to the last row alone, so its window is worked out up front. With a
  // start of 08:00 and an extension of 3 hours, points after 05:00 and before 08:00 are set aside
  // in C.
  const TDateTime D = AResultTable->GetRecord(AResultTable->RecordCount() - 1)->GetValueReal(dateField);
  TDateTime startD = 0, stopD = 0;
  GetTimeFrame(D, startD, stopD);
  const TDateTime extendFrom = MoveTimeByUnits(startD, TimeSlotLastMesExtendType(), -qint64(TimeSlotLastMesExtend()));
  const auto extends = [&](TDateTime s) { return TimeSlotLastMesExtend() != 0 && startD > s && s > extendFrom; };
  int i = 0;
  while (i < AResultTable->RecordCount()) {
    TGClass_Record* row = AResultTable->GetRecord(i);
    const TDateTime m = row->GetValueReal(dateField);
    TDateTime start = 0, stop = 0;
    GetTimeFrame(m, start, stop);
    const TDateTime shifted = ShiftDateTime(m);
    std::vector<TPoint> U;
    size_t j = 0;
    while (j < S.size()) {
      const TDateTime s = S[j].first;
      // Both ends of the window are open, but a point exactly at the shifted time counts. A
      // backward window thus includes its end, and a slot of 0 still accepts an exact match. Used
      // points stay in S because the next row's window may overlap this one.
      const bool usable = ((start < s && s < stop) || s == shifted) && !DateTimeInExcludeSlots(s);
      if (usable) {
        U.push_back(S[j]);
        ++j;
        continue;
      }
      if (s < start) {
        if (extends(s)) C.push_back(S[j]);
        S.erase(S.begin() + std::ptrdiff_t(j));
      } else {
        ++j;
      }
      // The points ascend, so none after this one can fall into the window.
      if (s > stop) break;
    }
    // Only now is C complete, as the last row's own pass may still have added to it. Deleting rows
    // keeps this test right, because the count shrinks with them.
    if (i == AResultTable->RecordCount() - 1 && U.empty()) U = C;
    // After a deletion the next row moves up to index i, so i may advance only when the row was
    // kept.
    if (AppendUsableRecord(U, row))
      ++i;
    else
      AResultTable->DeleteRecord(i);
  }
}

// Reduces the points found for one row to a single value: none rejects the row, one is taken as it
// is, several are averaged, so 4 and 6 give 5. The average and its parts are reported through
// OnMergedParam if a handler is set.
bool TGClass_TimeLineSourceLink::AppendUsableRecord(const std::vector<std::pair<TDateTime, double>>& U,
                                                    TGClass_Record* R) {
  const QString name = const_cast<TGClass_TimeLineSourceLink*>(this)->GetUserClassName();
  if (U.empty()) {
    InputValueInfo.RegisterInputValue(vt_Ignore);
    if (OnMissingParam) OnMissingParam(R, name);
    return false;
  }
  if (U.size() == 1) {
    R->SetValueReal(RegrTableFieldIndex, U.front().second);
    InputValueInfo.RegisterInputValue(vt_Match);
    return true;
  }
  double sum = 0;
  QStringList comment;
  for (const auto& [date, value] : U) {
    sum += value;
    comment.append(FormatDateTime(QStringLiteral("c"), date) + u'/' + FloatToStrGeneralDot(value));
  }
  const double mean = sum / double(U.size());
  R->SetValueReal(RegrTableFieldIndex, mean);
  InputValueInfo.RegisterInputValue(vt_Merge);
  if (OnMergedParam) OnMergedParam(R, name, int(U.size()), comment.join(u','), mean);
  return true;
}

// Tries one curve type, or all of them with AutoCurveFit, and keeps the best. AFitValue is the
// mark to beat on entry, so the caller has to start it low enough. The winning type is only
// returned in AFitResultType, while FitCurve_GetY and FitCurve_Formula go by CurveFitType; the
// caller must carry it over or the coefficients are read with the wrong formula.
void TGClass_TimeLineSourceLink::FitCurve_DoCalculate(const TCurveFit& fit, double& AFitValue,
                                                      TCurveFitType& AFitResultType) {
  auto& coeffs = FFittingResults.CoeffArray;
  const auto store = [&](TCurveFitType type, double quality, const std::vector<double>& c) {
    // The negated test also refuses a NaN quality, which "quality <= AFitValue" would let through.
    // A tie keeps the earlier, simpler curve: a parabola at 0.90 does not replace a line at 0.90.
    if (!(quality > AFitValue)) return false;
    AFitValue = quality;
    AFitResultType = type;
    std::fill(coeffs.begin(), coeffs.end(), 0.0);
    for (size_t k = 0; k < c.size() && k < coeffs.size(); ++k) coeffs[k] = c[k];
    return true;
  };
  const auto linear = [&] {
    double k = 0, d = 0, q = 0;
    fit.CalcLinFit(k, d, q);
    // Coefficients are stored by rising power, so the constant d goes before the slope k.
    store(cft_LinearFit, q, {d, k});
  };
  const auto parabola = [&] {
    double k0 = 0, k1 = 0, k2 = 0, q = 0;
    fit.CalcParabolFit(k0, k1, k2, q);
    store(cft_ParabolFit, q, {k0, k1, k2});
  };
  const auto hyperbola = [&] {
    // Data that this curve cannot take removes just this candidate; the best fit so far stays and
    // the search goes on.
    try {
      double k0 = 0, k1 = 0, q = 0;
      fit.CalcHyperbolFit(k0, k1, q);
      store(cft_HyperbolFit, q, {k0, k1});
    } catch (const EQuarloError&) {
    }
  };
  const auto logarithm = [&] {
    try {
      double k0 = 0, k1 = 0, q = 0;
      fit.CalcLogFit(k0, k1, q);
      store(cft_LogFit, q, {k0, k1});
    } catch (const EQuarloError&) {
    }
  };
  const auto polynomial = [&](int g) {
    std::vector<double> c;
    double q = 0;
    bool singular = false;
    fit.CalcPolyFit(g, c, q, singular);
    return !singular && store(cft_PolyFit, q, c);
  };
  if (AutoCurveFit()) {
    linear();
    parabola();
    hyperbola();
    logarithm();
    FFittingResults.BestPolynomGrad = MaxPolynomGrad();
    // Grades 1 and 2 are covered by the line and the parabola. Grade g has g + 1 coefficients and
    // needs more than g points, so grade 3 starts at 4 points. A higher grade replaces a lower one
    // only with a better quality.
    for (int g = 3; g <= MaxPolynomGrad(); ++g)
      if (fit.NumData() > g && polynomial(g)) FFittingResults.BestPolynomGrad = g;
    return;
  }
  FFittingResults.BestPolynomGrad = PolynomGrad();
  switch (CurveFitType()) {
    case cft_LinearFit: linear(); break;
    case cft_ParabolFit: parabola(); break;
    case cft_HyperbolFit: hyperbola(); break;
    case cft_LogFit: logarithm(); break;
    case cft_PolyFit: polynomial(PolynomGrad()); break;
    default: break;
  }
}

double TGClass_TimeLineSourceLink::GetFitCurve_Coeff(int AIndex) const {
  const auto& c = FFittingResults.CoeffArray;
  return AIndex >= 0 && AIndex < int(c.size()) ? c[size_t(AIndex)] : kNaN;
}

// Evaluates the fitted curve from coefficients indexed by power: 1, 2 and 3 as a parabola at x = 2
// give 1 + 4 + 12 = 17. For the logarithm a negative x gives NaN, and cleared coefficients make
// every type return NaN.
double TGClass_TimeLineSourceLink::FitCurve_GetY(double x) const {
  const auto c = [this](int i) { return GetFitCurve_Coeff(i); };
  switch (CurveFitType()) {
    case cft_LinearFit: return c(0) + c(1) * x;
    case cft_ParabolFit: return c(0) + c(1) * x + c(2) * x * x;
    case cft_PolyFit: {
      double s = c(0);
      for (int i = 1; i <= BestPolynomGrad(); ++i) s += c(i) * std::pow(x, i);
      return s;
    }
    case cft_HyperbolFit: return c(0) + c(1) / x;
    case cft_LogFit: return c(0) + c(1) * std::log(x);
    default: return kNaN;
  }
}

QString TGClass_TimeLineSourceLink::FitCurve_Formula() const {
  const auto c = [this](int i) { return Coeff4(GetFitCurve_Coeff(i)); };
  switch (CurveFitType()) {
    case cft_LinearFit: return c(1) + QStringLiteral("x + ") + c(0);
    case cft_ParabolFit: return c(2) + QStringLiteral("x² + ") + c(1) + QStringLiteral("x + ") + c(0);
    case cft_HyperbolFit: return c(1) + QStringLiteral("* 1/x + ") + c(0);
    case cft_LogFit: return c(1) + QStringLiteral("* ln(x) + ") + c(0);
    case cft_PolyFit: {
      QString s;
      for (int k = BestPolynomGrad(); k >= 1; --k) s += c(k) + QStringLiteral(" x^") + QString::number(k) + QStringLiteral(" + ");
      return s + c(0);
    }
    default: return ResStr(2893);
  }
}

// Uses NaN and not 0, since zeros would pass for a real fit with a flat curve at 0.
void TGClass_TimeLineSourceLink::ClearFitCurveCoeff() {
  std::fill(FFittingResults.CoeffArray.begin(), FFittingResults.CoeffArray.end(), kNaN);
  SetMultiLineRegrCoeff(kNaN);
}

// --- the links -------------------------------------------------------------------------------

QList<TGClass_TimeLineSourceLink*> TGClass_TimeLineSourceLinks::Links() const {
  return ItemsOf<TGClass_TimeLineSourceLink>(this).ToList();
}

// Returns null once kMaxLinks is reached, so callers must check before using the link.
TGClass_TimeLineSourceLink* TGClass_TimeLineSourceLinks::AddLink(const QString& ASourceSeriesName) {
  if (Count() >= kMaxLinks) return nullptr;
  auto* link = AddItemOf<TGClass_TimeLineSourceLink>(this);
  link->SetSourceSeriesName(ASourceSeriesName);
  return link;
}

QString TGClass_TimeLineSourceLinks::GetUserClassName() { return ResStr(8540); }

void TGClass_TimeLineSourceLinks::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  o.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  o.PropsMsg = 203;
  o.MinItemCount = 0;
  o.MaxItemCount = kMaxLinks;
}

// Stops at the first link without a serie and names it in AName, which is otherwise left alone. An
// empty collection passes.
bool TGClass_TimeLineSourceLinks::SourcesOK(QString& AName) const {
  for (TGClass_TimeLineSourceLink* link : Links())
    if (!link->GetSourceSerie()) {
      AName = link->GetUserClassName();
      return false;
    }
  return true;
}

// Must run before the merge, which writes through these indexes. The index is looked up after
// adding because the table may already have fields, such as the date.
void TGClass_TimeLineSourceLinks::AttachSourceStructuresToTable(TGClass_Table* ATable) {
  TGClass_FieldDefs* fields = ATable->TableStructureInstance()->FieldDefs();
  for (TGClass_TimeLineSourceLink* link : Links()) {
    fields->AddField(link->GetUserClassName(), QStringLiteral("N"), 20, 0);
    link->RegrTableFieldIndex = ATable->FindFieldIndex(link->GetUserClassName());
  }
}

// Replaces each raw value by its curve's term so that the regression can treat every source as
// linear. The change is made in place, so a second run would spoil the data: a parabola turns 3
// into 9 and then into 81. Fits must be finished first, as polynomials read their coefficients
// here.
void TGClass_TimeLineSourceLinks::DoPrepareInputValues(TGClass_Table* AInputTable) {
  for (TGClass_TimeLineSourceLink* link : Links()) {
    const TCurveFitType type = link->CurveFitType();
    if (type == cft_LinearFit || link->RegrTableFieldIndex < 0) continue;
    for (int r = 0; r < AInputTable->RecordCount(); ++r) {
      TGClass_Record* rec = AInputTable->GetRecord(r);
      const double a = rec->GetValueReal(link->RegrTableFieldIndex);
      double v = a;
      switch (type) {
        case cft_ParabolFit: v = a * a; break;
        case cft_HyperbolFit: v = 1 / a; break;
        case cft_LogFit: v = std::log(a); break;
        case cft_PolyFit:
          v = 0;
          // The constant c(0) is left out because the regression finds its own constant b0. With
          // coefficients 2 for x and 0.5 for x², a value of 4 becomes 8 + 8 = 16.
          for (int k = link->BestPolynomGrad(); k >= 1; --k) v += link->GetFitCurve_Coeff(k) * std::pow(a, k);
          break;
        default: break;
      }
      rec->SetValueRealOrNAN(link->RegrTableFieldIndex, v, 12);
    }
  }
}

// Numbers the sources x1, x2 and so on in collection order. The terms have to mirror the changes
// in DoPrepareInputValues, or the text describes another model than the one calculated.
QString TGClass_TimeLineSourceLinks::GetRegressionFormula(double b0) const {
  const QList<TGClass_TimeLineSourceLink*> links = Links();
  if (links.isEmpty()) return QStringLiteral("NaN");
  QString s = QStringLiteral("y = ");
  for (int i = 0; i < links.size(); ++i) {
    const TGClass_TimeLineSourceLink* link = links[i];
    const QString xi = u'x' + QString::number(i + 1);
    QString term;
    switch (link->CurveFitType()) {
      case cft_LinearFit: term = u' ' + xi; break;
      case cft_ParabolFit: term = u' ' + xi + QStringLiteral("²"); break;
      case cft_PolyFit:
        for (int k = link->BestPolynomGrad(); k >= 1; --k)
          term += (term.isEmpty() ? QString() : QStringLiteral(" + ")) + Coeff4(link->GetFitCurve_Coeff(k)) + u' ' + xi +
                  u'^' + QString::number(k);
        break;
      case cft_HyperbolFit: term = QStringLiteral(" 1/") + xi; break;
      case cft_LogFit: term = QStringLiteral(" ln(") + xi + u')'; break;
      default: break;
    }
    s += FloatToStrExponent(link->MultiLineRegrCoeff()) + u' ' + term + QStringLiteral(" + ");
  }
  return s + u' ' + FloatToStrGeneralDot(b0);
}

// Adds up coefficient times value: coefficients 2 and 0.5 with values 3 and 4 and a b0 of 1 give 6
// + 2 + 1 = 9. A NaN b0 is left out, since adding it would make the sum NaN. Any link that is not
// linear makes the result NaN.
double TGClass_TimeLineSourceLinks::GetGeneratorValue(const TGClass_Record* R, int, double b0) const {
  const QList<TGClass_TimeLineSourceLink*> links = Links();
  if (links.isEmpty()) return 0;
  double sum = 0;
  for (const TGClass_TimeLineSourceLink* link : links) {
    if (link->CurveFitType() != cft_LinearFit) return kNaN;
    sum += link->MultiLineRegrCoeff() * R->GetValueReal(link->RegrTableFieldIndex);
  }
  if (!std::isnan(b0)) sum += b0;
  return sum;
}

// --- log options -----------------------------------------------------------------------------

QString TGClass_RegressionLogOptions::GetUserClassName() { return ResStr(6634); }

QString TGClass_RegressionLogOptions::AllowedLogFolder() const {
  // The document's own log folder, wherever it lies, when it names an existing folder; a
  // relative name is taken below the log root (the user's home), else the current folder.
  const QString name = LogFolder().trimmed();
  if (name.isEmpty()) return {};
  const QString root = RegressionLogRoot();
  const QFileInfo folder(root.isEmpty() ? QDir::current().absoluteFilePath(name) : QDir(root).absoluteFilePath(name));
  if (!folder.isDir()) return {};
  return folder.canonicalFilePath();
}

// Logging needs all three: a regression above with the detail protocol on, at least one kind of
// entry selected, and an existing folder.
bool TGClass_RegressionLogOptions::CanLog() const {
  const auto* regression =
      static_cast<const TGClass_QXTimeLineRegression*>(GetParentClass(TGClass_QXTimeLineRegression::StaticClass()));
  if (!regression || !regression->UseDetailProtocol()) return false;
  if (!LogMissingInfluencingParam() && !LogMergedInfluencingParams() && !LogUsedInputValues() && !LogWarnings())
    return false;
  return !AllowedLogFolder().isEmpty();
}

void TGClass_RegressionLogOptions::CheckGenerateLogFileName(bool CheckNeeded) {
  const QString folder = AllowedLogFolder();
  // Has to come before CanLog, which is also false for a missing folder and would end the call
  // without telling the user.
  if (CheckNeeded && folder.isEmpty()) throw EQuarloError::CreateResFmt(kMsgFolderMissing, {LogFolder()});
  if (!CanLog()) return;
  // Calculations within the same second get a counter from the warning list, so no file of
  // an earlier calculation is written over.
  const TDateTime now = Now();
  // The time is written with dots, as in (14.07.09), because Windows allows no colon in a file
  // name. LogFileName keeps its former value when logging is off.
  LogFileName = folder + QStringLiteral("/LOG_") + FormatDateTime(QStringLiteral("dd.mm.yyyy"), now) +
                QStringLiteral(" (") + FormatDateTime(QStringLiteral("hh.nn.ss"), now) + u')';
}
