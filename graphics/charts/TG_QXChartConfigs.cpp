/*
 * Decides for the chart configurations whether enough formulas are given, which data types they
 * use, what the tree shows and which defaults apply. The formula helpers accept null children, so
 * a missing axis or parameter reads as an empty formula in the checks. For the extended Durov
 * chart a sample passes from three formulas through their shares to a position in a triangle and
 * into a result record. Templates and text options ask the owning chart parameters for the current
 * type, so their answers depend on their place in the object tree. The single charts hold a result
 * table between InitRuntime and FreeRuntime, from which the legend reads.
 */
#include "graphics/charts/TG_QXChartConfigs.h"

#include <cmath>

#include "base/Ext_math.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/reportmodel/Quarlo.DataTypeCodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Record.h"

namespace {

QString FormulaOf(const TGClass_QXChartParameter* p) { return p ? p->Formula() : QString(); }
QString FormulaOf(const TGClass_QXChartAxis* a) { return a ? FormulaOf(a->ChartParameter()) : QString(); }
// A formula of blanks only counts as missing here.
bool Given(const QString& f) { return !f.trimmed().isEmpty(); }
void AddUsed(const TGClass_QXChartParameter* p, QStringList& List) {
  if (p) p->GetUsedDatTypes(List);
}
void AddUsed(const TGClass_QXChartAxis* a, QStringList& List) {
  if (a) AddUsed(a->ChartParameter(), List);
}
// Without chart parameters among the parents the type is qxtUnknown, which makes the type tests of
// the callers fail instead of dereferencing null.
TCTO_DiagrammTyp OwnerChartType(const TG_Quarlo* q) {
  const TGClass_QXChartParams* p = ParentAs<TGClass_QXChartParams>(q);
  return p ? p->ChartType() : qxtUnknown;
}

}  // namespace

// --- triangle and XY -------------------------------------------------------------------------

QString TGClass_QXChartTriangle::GetUserClassName() { return ResStr(6643); }

bool TGClass_QXChartTriangle::EdgesDefined() const {
  return Given(FormulaOf(LeftEdge())) && Given(FormulaOf(UpperEdge())) && Given(FormulaOf(RightEdge()));
}

// The list is emptied first, so whatever the caller had collected in it is lost.
void TGClass_QXChartTriangle::GetUsedDatTypes(QStringList& List) const {
  List.clear();
  AddUsed(LeftEdge(), List);
  AddUsed(RightEdge(), List);
  AddUsed(UpperEdge(), List);
}

QString TGClass_QXChartXY::GetUserClassName() { return ResStr(7548); }

bool TGClass_QXChartXY::AxisDefined() const {
  const TGClass_QXChartParameter* x = XAxis() ? XAxis()->ChartParameter() : nullptr;
  // When the records themselves build the X categories, the X axis needs no formula and Y alone
  // decides.
  if (x && x->RecordsBuildXCategories()) return Given(FormulaOf(YAxis()));
  return Given(FormulaOf(XAxis())) && Given(FormulaOf(YAxis()));
}

void TGClass_QXChartXY::GetUsedDatTypes(QStringList& List) const {
  List.clear();
  AddUsed(XAxis(), List);
  AddUsed(YAxis(), List);
}

// Both axes must contain the marker; with it in X alone the chart does not count as a data
// sequence chart. The search is case-sensitive and finds the marker anywhere in the formula.
bool TGClass_QXChartXY::UseDataSequenceData() const {
  return FormulaOf(XAxis()).contains(QStringLiteral("$>DS:")) && FormulaOf(YAxis()).contains(QStringLiteral("$>DS:"));
}

// Unlike GetUsedDatTypes this does not empty the list itself; X is asked before Y.
void TGClass_QXChartXY::GetDataSequenceNames(QStringList& List) const {
  for (const TGClass_QXChartAxis* a : {XAxis(), YAxis()})
    if (a && a->ChartParameter()) a->ChartParameter()->GetDataSequenceNames(List);
}

bool TGClass_QXChartXY::UseDynamicMeasurementData() const {
  return FormulaOf(XAxis()).contains(QStringLiteral("$>DYM:")) && FormulaOf(YAxis()).contains(QStringLiteral("$>DYM:"));
}

QString TGClass_QXChartPiper::GetUserClassName() { return ResStr(6776); }
QString TGClass_QXChartDurov::GetUserClassName() { return ResStr(3737); }
QString TGClass_QXChartGenese::GetUserClassName() { return ResStr(3738); }

// --- extended Durov ----------------------------------------------------------------------------

QString TGClass_QXChartTriangleDurov::GetUserClassName() { return ResStr(Ident() == 1 ? 10464 : 10465); }

// Turns the values into shares and takes them as a position in a triangle with side 1 and height
// 0.866. For the top triangle without RevertAxis, pure T lies at (0, 0), pure R at (1, 0) and pure
// B at (0.5, 0.866). Example: R = 1, B = 1, T = 2 gives the shares 0.25, 0.25 and 0.5, so X =
// (0.25 + 0.5) * 0.5 = 0.375 and Y = 0.866 * 0.25 = 0.217. X and Y stay unchanged when the sum is
// refused.
bool TGClass_QXChartTriangleDurov::Place(double R, double B, double T, bool AIsTop, double& X, double& Y) const {
  const double S = R + B + T;
  // A NaN or infinite value carries over into the sum, so one test covers all three values. A
  // sample of zeros is refused here, before the division.
  if (!std::isfinite(S) || S <= 0) return false;
  const double r = R / S, b = B / S, t = T / S;
  // The shares add up to 1 except for rounding; dividing by s takes out that remainder.
  const double s = r + b + t;
  const double h = std::sqrt(3.0) / 2;
  if (AIsTop) {
    X = (RevertAxis() ? (t + 2 * b) : (b + 2 * r)) / s * 0.5;
    Y = h * (RevertAxis() ? t : b) / s;
  } else {
    // The left triangle stands on its side: Y runs along the edge and X is the height. Without
    // RevertAxis pure B lies at (0, 0), pure R at (0, 1) and pure T at (0.866, 0.5).
    Y = (RevertAxis() ? (b + 2 * t) : (t + 2 * r)) / s * 0.5;
    X = h * (RevertAxis() ? b : t) / s;
  }
  return std::isfinite(X) && std::isfinite(Y);
}

// All three formulas and the placement come before the first write, so a failure cannot leave a
// half-filled record.
QString TGClass_QXChartTriangleDurov::AddToResultRecord(const TGClass_Record* AInputRecord, TGClass_Record* AResultRecord,
                                                        const TGClass_FieldDefs* AFieldDefs, bool AIsTop) const {
  const auto failed = [](const QString& Formula) { return ResStrFmt(6016, {Formula}); };
  double v[3] = {0, 0, 0};
  // The order must match the arguments R, B, T of Place, since v is filled by the same index.
  const TGClass_QXChartParameter* params[3] = {QXChartParameterRight(), QXChartParameterBottom(), QXChartParameterTop()};
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    v[i] = CalculateRecordFormulaValue(FormulaOf(params[i]), const_cast<TGClass_Record*>(AInputRecord), AFieldDefs, ok,
                                       TFormulaCalculationOptions());
    if (!ok) return failed(FormulaOf(params[i]));
  }
  double X = 0, Y = 0;
  if (!Place(v[0], v[1], v[2], AIsTop, X, Y)) return failed(FormulaOf(params[0]));
  if (AIsTop) {
    for (int f : {0, 3, 7}) AResultRecord->SetValueReal(f, X);
    // The shift by 1 lifts the top triangle: for shares between 0 and 1 the field holds 1 to
    // 1.866.
    AResultRecord->SetValueReal(4, Y + 1);
  } else {
    for (int f : {1, 6, 10}) AResultRecord->SetValueReal(f, Y);
    // The negative sign turns the left triangle away from the origin, so for shares between 0 and
    // 1 the field holds -0.866 to 0.
    AResultRecord->SetValueReal(5, -X);
  }
  return QString();
}

QString TGClass_QXChartDurovXYRight::GetUserClassName() { return ResStr(10466) + u' ' + ResStr(7548); }
QString TGClass_QXChartDurovXYBottom::GetUserClassName() { return ResStr(10467) + u' ' + ResStr(7548); }
QString TGClass_QXChartDurovExt::GetUserClassName() { return ResStr(10468); }

void TGClass_QXChartDurovExt::TreeViewUI_CreateChildNodes() {
  if (!UseExt()) return;
  if (QXChartDurovXYRight()) TreeViewUI_AddChildClass(QXChartDurovXYRight());
  if (QXChartDurovXYBottom()) TreeViewUI_AddChildClass(QXChartDurovXYBottom());
}

void TGClass_QXChartDurovN::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // The text is not a declared property but runtime state, so it starts empty with each runtime
  // initialisation.
  Protokoll.clear();
}

QString TGClass_QXChartDurovN::GetUserClassName() { return ResStr(10480); }

void TGClass_QXChartDurovN::GetUsedDatTypes(QStringList& List) const {
  List.clear();
  for (const TGClass_QXChartTriangleDurov* t : {QXChartTriangleDurovLeft(), QXChartTriangleDurovTop()}) {
    if (!t) continue;
    AddUsed(t->QXChartParameterTop(), List);
    AddUsed(t->QXChartParameterBottom(), List);
    AddUsed(t->QXChartParameterRight(), List);
  }
  if (UseExt()) {
    // UseExt is true only when the extension child exists, so e needs no null test; its two fields
    // are still tested one by one.
    const TGClass_QXChartDurovExt* e = QXChartDurovExt();
    if (e->QXChartDurovXYBottom()) AddUsed(e->QXChartDurovXYBottom()->QXChartAxis(), List);
    if (e->QXChartDurovXYRight()) AddUsed(e->QXChartDurovXYRight()->QXChartAxis(), List);
  }
}

// A missing triangle fails the check. The formulas are tested untrimmed, so a single space passes
// here although Given would reject it.
bool TGClass_QXChartDurovN::CheckParameters() const {
  for (const TGClass_QXChartTriangleDurov* t : {QXChartTriangleDurovLeft(), QXChartTriangleDurovTop()}) {
    if (!t) return false;
    for (const TGClass_QXChartParameter* p : {t->QXChartParameterTop(), t->QXChartParameterBottom(), t->QXChartParameterRight()})
      if (FormulaOf(p).isEmpty()) return false;
  }
  if (!UseExt()) return true;
  const TGClass_QXChartDurovExt* e = QXChartDurovExt();
  return e->QXChartDurovXYBottom() && e->QXChartDurovXYRight() &&
         !FormulaOf(e->QXChartDurovXYBottom()->QXChartAxis()).isEmpty() &&
         !FormulaOf(e->QXChartDurovXYRight()->QXChartAxis()).isEmpty();
}

// --- templates -----------------------------------------------------------------------------------

QString TGClass_TextDrawOption::GetUserClassName() { return ResStr(Ident() == 1 ? 3313 : 3314); }

// Only the option that is child 1 of its owner can offer this frame, and only for the four chart
// types listed.
bool TGClass_TextDrawOption::ShowVertAlignFrame() const {
  if (Ident() != 1) return false;
  const TCTO_DiagrammTyp t = OwnerChartType(this);
  return t == qxtXY || t == qxtTimeLine || t == qxtGrain || t == qxtSchoeller;
}

bool TGClass_TextDrawOption::ShowHorAlignOpaqueFrame() const { return Ident() == 1 && OwnerChartType(this) == qxtCircle; }

void TGClass_QXChartTemplate::InitProperties() {
  TG_Quarlo::InitProperties();
  // A child is new when it neither exists yet nor comes from the loader. The defaults below go to
  // new children only, so that stored settings are not overwritten.
  const auto isNew = [this](int Ident) { return !GetChildObject(Ident) && !LoaderHasClass(quint8(Ident)); };
  // These flags must be taken before InitDeclaredProperties, because afterwards the children may
  // exist and would no longer count as new.
  const bool newParameters = isNew(2), newMain = isNew(4), newHelp = isNew(5), newMainOuter = isNew(7),
             newHelpOuter = isNew(8);
  InitDeclaredProperties();
  if (newParameters && Parameters() && Parameters()->Font()) {
    Parameters()->Font()->SetFontBold(true);
    Parameters()->Font()->SetFontSize(9);
  }
  if (newMain && MainDivisions()) MainDivisions()->SetColor(0xC0C0C0);
  if (newHelp && HelpDivisions()) {
    HelpDivisions()->SetStyle(3);
    HelpDivisions()->SetColor(0xC0C0C0);
  }
  // New outer lines start from the contour instead of the grey of the divisions; without a contour
  // they keep their own defaults.
  if (Contour()) {
    if (newMainOuter && MainOuterLine()) MainOuterLine()->AssignClass(Contour());
    if (newHelpOuter && HelpOuterLine()) HelpOuterLine()->AssignClass(Contour());
  }
}

QString TGClass_QXChartTemplate::GetUserClassName() { return ResStr(3312); }

void TGClass_QXChartTemplate::TreeViewUI_CreateChildNodes() {
  // A template that does not belong to chart parameters shows no child nodes.
  if (!ParentAs<TGClass_QXChartParams>(this)) return;
  const TCTO_DiagrammTyp t = OwnerChartType(this);
  const auto add = [this](TG_Quarlo* q) {
    if (q) TreeViewUI_AddChildClass(q);
  };
  if (t != qxtRose) add(Labels());
  if (t != qxtCircle) add(Parameters());
  add(Contour());
  add(MainDivisions());
  add(HelpDivisions());
  // Rose and circle charts leave out the outer lines; other types show them after the common
  // lines.
  if (t != qxtRose && t != qxtCircle) {
    add(MainOuterLine());
    add(HelpOuterLine());
  }
}

QString TGClass_QXChartTemplateSingleCharts::GetUserClassName() { return ResStr(3312); }

// --- single charts and grain size ----------------------------------------------------------------

void TGClass_QXSingleCharts::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FResultTable = TGClass_Table::CreateRoot();
  SetHelpClassID(5465);
}

void TGClass_QXSingleCharts::FreeRuntime() {
  // The table is released before the base class ends its runtime, the reverse of the order in
  // InitRuntime.
  FResultTable.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_QXSingleCharts::GetUserClassName() { return ResStr(5753); }

void TGClass_QXSingleCharts::TreeViewUI_CreateChildNodes() {
  if (QXChartDataSource()) TreeViewUI_AddChildClass(QXChartDataSource());
  if (SingleChartParams()) TreeViewUI_AddChildClass(SingleChartParams());
  // The template appears for pies only; switching to bars hides its node but keeps the object.
  if (ChartType() == qxpie && ChartTemplateSingleCharts()) TreeViewUI_AddChildClass(ChartTemplateSingleCharts());
}

// With n parameters, a record holds the value of parameter i in field i + n and its percentage in
// field i + 2n. Example: for n = 3 and AParamIdent = 1 these are fields 4 and 7. An index outside
// the parameters gives an empty text.
QString TGClass_QXSingleCharts::GetLegendText(int APage, int AParamIdent) const {
  if (!SingleChartParams()) return QString();
  const QList<TGClass_SingleChartParam*> params = SingleChartParams()->Params();
  if (AParamIdent < 0 || AParamIdent >= params.size()) return QString();
  const TGClass_SingleChartParam* p = params.at(AParamIdent);
  QString text = p->Title();
  const int n = int(params.size());
  if (APage < 1 || !FResultTable || FResultTable->RecordCount() < APage) return text;
  // Pages count from 1 and records from 0, so page 1 reads record 0.
  const TGClass_Record* r = FResultTable->GetRecord(APage - 1);
  if (p->LegendShowValue())
    text += QStringLiteral("\r\n") + RoundedFloatToStrDot(r->GetValueReal(AParamIdent + n), p->LegendValueDigits());
  if (p->LegendShowPercentValue())
    text += QStringLiteral("\r\n") + RoundedFloatToStrDot(r->GetValueReal(AParamIdent + 2 * n), 2) + u'%';
  return text;
}

void TGClass_QXChartGrain::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (XAxis() && XAxis()->AxisParams()) {
    TGClass_ValueAxisParams* x = XAxis()->AxisParams();
    x->SetCutDec(true);
    x->SetUserRange(true);
    x->SetLogScale(true);
    // The lower end must stay above 0, because a logarithmic axis has no place for 0.
    x->SetUserVon(0.001);
    x->SetUserBis(100);
    // From 0.001 to 100 there are five powers of ten, so each main division covers one decade.
    x->SetAnzahlHaupt(5);
    x->SetAnzahlTeil(9);
    x->SetDecimals(4);
  }
  if (YAxis() && YAxis()->AxisParams()) {
    TGClass_ValueAxisParams* y = YAxis()->AxisParams();
    y->SetUserRange(true);
    y->SetUserVon(0);
    y->SetUserBis(100);
    y->SetCutDec(true);
    // Ten main divisions over 0 to 100 make steps of 10, with no subdivisions between them.
    y->SetAnzahlHaupt(10);
    y->SetAnzahlTeil(0);
  }
  if (SignOutLine()) {
    SignOutLine()->SetSolidSingleColor(0xFFFFCF);
    SignOutLine()->PrepareSymbolSignOutLine();
  }
}

QString TGClass_QXChartGrain::GetUserClassName() { return ResStr(5394); }

// Both formulas are required here; there is no exception for X categories as in the XY chart.
bool TGClass_QXChartGrain::AxisDefined() const { return Given(FormulaOf(XAxis())) && Given(FormulaOf(YAxis())); }

void TGClass_QXChartGrain::GetUsedDatTypes(QStringList& List) const {
  List.clear();
  AddUsed(XAxis(), List);
  AddUsed(YAxis(), List);
}

