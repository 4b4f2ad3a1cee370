/*
 * Implements chart axes, the parameter lists of Schoeller, pie and bar charts, and the point
 * labels and line connections of charts. Parameters live in collections; adding or deleting a
 * Schoeller parameter makes the chart set its X axis categories again. Single-chart parameters
 * take their values from a record or from table statistics, turn them into percentages and angles,
 * and store these in a result record, from which the pie and bar methods later compute drawing
 * coordinates. Start values for child objects are applied only when the child is new, so loaded
 * settings survive; this relies on testing for the child before the declared properties are
 * initialised.
 */
#include "graphics/dataseq/TG_ChartAxisParams.h"

#include <cmath>

#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/Quarlo.SQLText.h"
#include "base/Quarlo.TextMacros.h"
#include "base/SysFormat.h"
#include "dictionaries/Quarlo.RecordInterface.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/reportmodel/Quarlo.DataTypeCodes.h"
#include "graphics/reportmodel/Quarlo.LocalizedTexts.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Table.h"

namespace {

// Identifiers that HasAsParent looks for among the parents. Axes and parameter lists below such a
// parent get other captions, frames, limits and tree nodes than elsewhere.
constexpr int kStiffID = 1289;
constexpr int kDurovXYBottomID = 1423;
constexpr int kDurovXYRightID = 1424;

// True when the child neither exists in the owner nor is announced by the loader, so it will start
// with default values. Ask before InitDeclaredProperties; the callers keep the answer in a
// variable or field and apply their start values afterwards. Ident is cut to eight bits for the
// loader, so it must lie in 0 to 255: 258 would be asked as 2.
bool IsNewChild(const TG_Quarlo& Owner, int Ident) {
  return !Owner.GetChildObject(Ident) && !Owner.LoaderHasClass(quint8(Ident));
}


// Title, else formula, else "Parameter".
QString ParamName(const QString& Title, const QString& Formula) {
  if (!Title.isEmpty()) return Title;
  if (!Formula.isEmpty()) return Formula;
  return ResStr(3050);
}

}  // namespace

// --- chart axis ------------------------------------------------------------------------

void TGClass_QXChartAxis::InitProperties() {
  TG_Quarlo::InitProperties();
  // Must be read before InitDeclaredProperties. PrepareForCharts then runs only for a new scale;
  // running it for a loaded one would replace stored settings.
  const bool newScale = IsNewChild(*this, 2);
  InitDeclaredProperties();
  if (newScale && AxisParams()) AxisParams()->PrepareForCharts();
}

// The Durov bottom parent is tested first and wins over the identifier: an axis with Ident 1
// counts as a Y axis there, but as an X axis elsewhere. Any other identifier means Y, except below
// the Stiff parent, where the axis is an X axis.
bool TGClass_QXChartAxis::IsYAxis() const {
  if (HasAsParent(kDurovXYBottomID)) return true;
  return Ident() != 1 && !HasAsParent(kStiffID);
}

// The first match decides. Both Durov parents keep the inherited frame, even for an axis whose
// parameter reports an XY chart X axis; that test in turn comes before the Stiff one.
TG_QuarloClass TGClass_QXChartAxis::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (HasAsParent(kDurovXYBottomID) || HasAsParent(kDurovXYRightID)) return TG_Quarlo::GetFrameClass(ReferenzType);
  if (ChartParameter() && ChartParameter()->IsXYChartXAxis()) return TGFrame_XYChartXAxis::StaticClass();
  if (HasAsParent(kStiffID)) return TGFrame_StiffChartXAxis::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

QString TGClass_QXChartAxis::GetUserClassName() { return ResStr(IsYAxis() ? 1275 : 1279); }

void TGClass_QXChartAxis::TreeViewUI_CreateChildNodes() {
  TGClass_QXChartParameter* p = ChartParameter();
  if (!p) return;
  if (HasAsParent(kStiffID) && p->TitleStiffLeft_LocalizeStrings()) TreeViewUI_AddChildClass(p->TitleStiffLeft_LocalizeStrings());
  if (p->Title_LocalizeStrings()) TreeViewUI_AddChildClass(p->Title_LocalizeStrings());
  // The scale gets no node when the records themselves build the X categories of an XY chart.
  if (AxisParams() && !(p->IsXYChartXAxis() && p->RecordsBuildXCategories())) TreeViewUI_AddChildClass(AxisParams());
}

// --- Schoeller -------------------------------------------------------------------------

void TGClass_SchoellerChartParam::InitRuntime() {
  TG_Quarlo::InitRuntime();
  RuntimeValue = 0;
}

void TGClass_SchoellerChartParam::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(7158);
}

void TGClass_SchoellerChartParam::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  UpgradeLocalizedProperty(*this, 2, Title_LocalizeStrings());
}

void TGClass_SchoellerChartParam::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  IQuarloQXChartSchoeller* chart = nullptr;
  // Recounts the X categories after the new item has joined. Outside a Schoeller chart
  // ParentSupports fails and nothing happens.
  if (ParentSupports(chart)) chart->SetXAxis();
}

QString TGClass_SchoellerChartParam::GetUserClassName() { return ParamName(Title(), Formula()); }
QString TGClass_SchoellerChartParam::Title() const { return GetLocalizedProperty(*this, 2, Title_LocalizeStrings()); }
void TGClass_SchoellerChartParam::SetTitle(const QString& Value) {
  SetLocalizedProperty(*this, 2, Title_LocalizeStrings(), Value);
}

QList<TGClass_SchoellerChartParam*> TGClass_SchoellerChartParams::Params() const {
  return ItemsOf<TGClass_SchoellerChartParam>(this).ToList();
}

TGClass_SchoellerChartParam* TGClass_SchoellerChartParams::AddParam(const QString& ATitle) {
  TGClass_SchoellerChartParam* p = AddItemOf<TGClass_SchoellerChartParam>(this);
  p->SetTitle(ATitle);
  // The hook is called here explicitly, after the title is set; through it the chart updates its X
  // axis.
  p->AfterAddCollectionItem();
  return p;
}

void TGClass_SchoellerChartParams::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(7157);
}

QString TGClass_SchoellerChartParams::GetUserClassName() { return ResStr(3700); }

void TGClass_SchoellerChartParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

void TGClass_SchoellerChartParams::AfterDeleteCollectionItem(qint32 ItemClassGUID) {
  TG_Quarlo::AfterDeleteCollectionItem(ItemClassGUID);
  IQuarloQXChartSchoeller* chart = nullptr;
  // Counterpart of AfterAddCollectionItem: the category count has to shrink with the list.
  if (ParentSupports(chart)) chart->SetXAxis();
}

void TGClass_SchoellerChartParams::GetUsedDatTypes(QStringList& AList) const {
  // Appends to AList without clearing it, so one list can gather the codes of several objects.
  for (const TGClass_SchoellerChartParam* p : Params()) AddDataTypeCodes(p->Formula(), AList);
}

void TGClass_QXChartSchoeller::InitProperties() {
  TG_Quarlo::InitProperties();
  // Despite its name, the flag is true when child 2 is new, that is, when the chart still needs
  // its start values. It carries this answer over to AfterInitClass, where both axes depend on it.
  FWasInitialized = IsNewChild(*this, 2);
  InitDeclaredProperties();
}

void TGClass_QXChartSchoeller::InitRuntime() {
  TG_Quarlo::InitRuntime();
  Protokoll.clear();
}

void TGClass_QXChartSchoeller::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(7156);
}

void TGClass_QXChartSchoeller::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  UpgradeLocalizedProperty(*this, 6, XAxisLabel_LocalizeStrings());
  UpgradeLocalizedProperty(*this, 7, YAxisLabel_LocalizeStrings());
  if (!FWasInitialized) return;
  // Cleared on first use, so a further AfterInitClass cannot reset axes that have been changed
  // since.
  FWasInitialized = false;
  // The X axis only carries categories: a fixed linear range from 0 to 1.
  if (TGClass_ValueAxisParams* x = ValueAxisParamsX()) {
    x->PrepareForCharts();
    x->SetCutDec(true);
    x->SetUserRange(true);
    x->SetLogScale(false);
    x->SetUserVon(0);
    x->SetUserBis(1);
    x->SetAnzahlHaupt(0);
    x->SetAnzahlTeil(0);
    x->SetDecimals(1);
  }
  // The Y axis is logarithmic over three decades, 0.1 to 100. With a log scale the lower bound
  // must stay above 0.
  if (TGClass_ValueAxisParams* y = ValueAxisParamsY()) {
    y->PrepareForCharts();
    y->SetCutDec(true);
    y->SetUserRange(true);
    y->SetLogScale(true);
    y->SetUserVon(0.1);
    y->SetUserBis(100);
    y->SetAnzahlHaupt(2);
    y->SetAnzahlTeil(8);
    y->SetDecimals(1);
  }
}

QString TGClass_QXChartSchoeller::GetUserClassName() { return ResStr(5610); }
QString TGClass_QXChartSchoeller::XAxisLabel() const { return GetLocalizedProperty(*this, 6, XAxisLabel_LocalizeStrings()); }
void TGClass_QXChartSchoeller::SetXAxisLabel(const QString& Value) {
  SetLocalizedProperty(*this, 6, XAxisLabel_LocalizeStrings(), Value);
}
QString TGClass_QXChartSchoeller::YAxisLabel() const { return GetLocalizedProperty(*this, 7, YAxisLabel_LocalizeStrings()); }
void TGClass_QXChartSchoeller::SetYAxisLabel(const QString& Value) {
  SetLocalizedProperty(*this, 7, YAxisLabel_LocalizeStrings(), Value);
}

// Hands the number of parameters and the two edge flags to the X axis. Does nothing while either
// the axis or the parameter list is absent.
void TGClass_QXChartSchoeller::SetXAxis() {
  if (!ValueAxisParamsX() || !SchoellerChartParams()) return;
  ValueAxisParamsX()->SetAxisCategories(SchoellerChartParams()->ItemCount(), StartOnAxis(), EndOnAxis());
}

// Rebuilds the labels from nothing, with v counting category positions and NormiereEinzelWert
// turning them into axis positions. An edge that is not on the axis gets an empty label. With
// three parameters and both flags off, the positions are 0 (empty), 1, 2, 3 and 4 (empty); with
// both flags on they are 0, 1 and 2.
void TGClass_QXChartSchoeller::PrepareCategoriesLabels() {
  TGClass_ValueAxisParams* x = ValueAxisParamsX();
  if (!x) return;
  x->CategorieLabels.Clear();
  double v = 0;
  if (!StartOnAxis()) {
    x->CategorieLabels.AddLabel(0, QString());
    v = 1;
  }
  if (SchoellerChartParams())
    for (const TGClass_SchoellerChartParam* p : SchoellerChartParams()->Params()) {
      x->CategorieLabels.AddLabel(x->NormiereEinzelWert(v), p->Title());
      v += 1;
    }
  if (!EndOnAxis()) {
    x->CategorieLabels.AddLabel(x->NormiereEinzelWert(v), QString());
    v += 1;
  }
  // A lone label gets an empty partner at the next position, so the list never ends with exactly
  // one entry. This happens with one parameter and both flags on, or with no parameter and just
  // one flag on. It needs v to have moved past the last label, hence the increments above.
  if (x->CategorieLabels.Count() == 1) x->CategorieLabels.AddLabel(x->NormiereEinzelWert(v), QString());
}

// --- single charts ---------------------------------------------------------------------

void TGClass_SingleChartParam::InitProperties() {
  TG_Quarlo::InitProperties();
  // Taken before the properties are initialised, so only a new outline gets the symbol defaults.
  const bool newOutline = IsNewChild(*this, 3);
  InitDeclaredProperties();
  if (newOutline && SignOutLine()) SignOutLine()->PrepareSymbolSignOutLine();
}

void TGClass_SingleChartParam::InitRuntime() {
  TG_Quarlo::InitRuntime();
  m_Value = m_PercentValue = m_Angle = 0;
  m_xp1 = m_yp1 = m_xp2 = m_yp2 = 0;
}

void TGClass_SingleChartParam::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(HasAsParent(kStiffID) ? 10803 : 5484);
  if (SignOutLine()) SignOutLine()->SetHelpClassID(5470);
}

void TGClass_SingleChartParam::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  UpgradeLocalizedProperty(*this, 2, Title_LocalizeStrings());
}

void TGClass_SingleChartParam::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  // Palette indexes in the order in which new parameters receive them. Index 0 is not used.
  static constexpr int kColorOrder[14] = {9, 10, 11, 12, 13, 14, 8, 7, 6, 5, 4, 3, 2, 1};
  const TGClass_ColorPalette* palette = StdColorPalette();
  const int p = ParentQuarlo ? ParentQuarlo->IndexOf(this) : 0;
  // The position in the parent picks the colour and wraps after 14: the first item gets palette
  // entry 9, the seventh 8, the fifteenth 9 again. An item not found in its parent counts as the
  // first.
  const int k = kColorOrder[std::max(p, 0) % 14];
  // A palette too short for the chosen index leaves the colour of the sign as it is.
  if (!palette || k >= palette->ItemCount() || !SignOutLine() || !SignOutLine()->Sign()) return;
  if (TGClass_SignColors* colors = SignOutLine()->Sign()->Colors()) colors->SetSignColor(palette->GetColor(k));
}

QString TGClass_SingleChartParam::GetUserClassName() { return ParamName(Title(), Formula()); }

void TGClass_SingleChartParam::TreeViewUI_CreateChildNodes() {
  if (Title_LocalizeStrings()) TreeViewUI_AddChildClass(Title_LocalizeStrings());
  if (!HasAsParent(kStiffID) && SignOutLine()) TreeViewUI_AddChildClass(SignOutLine());
}

QString TGClass_SingleChartParam::Title() const { return GetLocalizedProperty(*this, 2, Title_LocalizeStrings()); }
void TGClass_SingleChartParam::SetTitle(const QString& Value) {
  SetLocalizedProperty(*this, 2, Title_LocalizeStrings(), Value);
}

QList<TGClass_SingleChartParam*> TGClass_SingleChartParams::Params() const {
  return ItemsOf<TGClass_SingleChartParam>(this).ToList();
}

TGClass_SingleChartParam* TGClass_SingleChartParams::AddParam(const QString& AFormula) {
  TGClass_SingleChartParam* p = AddItemOf<TGClass_SingleChartParam>(this);
  p->SetFormula(AFormula);
  // Run last, because the hook derives the colour from the position the item now has in the
  // collection.
  p->AfterAddCollectionItem();
  return p;
}

QString TGClass_SingleChartParams::GetUserClassName() { return ResStr(3700); }

void TGClass_SingleChartParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  const bool stiff = HasAsParent(kStiffID);
  CollectionOptions.CollectionFrameOption = stiff ? tcfb_hidebuttons : tcfb_allbuttons;
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
  // Below the Stiff parent the list holds at most two parameters, the number GetStiffNames needs
  // for its caption.
  CollectionOptions.MaxItemCount = stiff ? 2 : 0;
}

// Turns the m_Value fields into percentages and whole-degree angles. Only positive values count:
// zero, negative and NaN values fail the comparison, stay out of the sum and get 0 for both
// results.
void TGClass_SingleChartParams::CalcPercentAndAngles() {
  const QList<TGClass_SingleChartParam*> params = Params();
  if (params.isEmpty()) return;
  double sum = 0;
  for (const TGClass_SingleChartParam* p : params)
    if (p->m_Value > 0) sum += p->m_Value;
  double angleSum = 0;
  for (TGClass_SingleChartParam* p : params) {
    if (p->m_Value > 0 && sum != 0) {
      // The limit catches a quotient that floating-point rounding lifts just above 100.
      p->m_PercentValue = std::min(p->m_Value / sum * 100, 100.0);
      // Angles are rounded to whole degrees, so a tiny share can lose its slice but keep its
      // percentage: 0.1 percent is 0.36 degrees and becomes 0.
      p->m_Angle = double(Round(p->m_PercentValue / 100 * 360));
      if (p->m_Angle < 1) p->m_Angle = 0;
      angleSum += p->m_Angle;
    } else {
      p->m_PercentValue = 0;
      p->m_Angle = 0;
    }
  }
  // The largest angle absorbs a one-degree correction, where it changes the proportions least;
  // among equal angles the first one is taken. Values 251, 251 and 398 give 100.4, 100.4 and 159.2
  // degrees, rounded 100, 100 and 159; the sum is 359, so the last becomes 160.
  TGClass_SingleChartParam* largest = nullptr;
  for (TGClass_SingleChartParam* p : params)
    if (p->m_Angle > 0 && (!largest || p->m_Angle > largest->m_Angle)) largest = p;
  if (!largest) return;
  if (angleSum < 360)
    largest->m_Angle += 1;
  else if (angleSum > 360)
    largest->m_Angle -= 1;
}

void TGClass_SingleChartParams::SetValuesFromRecord(TGClass_Record* ads, const TGClass_FieldDefs* AFieldDefs) {
  for (TGClass_SingleChartParam* p : Params()) {
    bool ok = false;
    p->m_Value = CalculateRecordFormulaValue(p->Formula(), ads, AFieldDefs, ok, TFormulaCalculationOptions());
    // A formula that fails yields NaN rather than 0, so it remains distinguishable from a true
    // zero while CalcPercentAndAngles still gives it no share.
    if (!ok) p->m_Value = std::nan("");
  }
  CalcPercentAndAngles();
}

// Computes one statistic per parameter over InTable and appends the results to OutTable as one
// record. Returns false, with parameters and tables untouched, when there is no parameter, a table
// is null, or the first formula is not a macro with a function call.
bool TGClass_SingleChartParams::PrepareStatisticTable(TGClass_Table* InTable, TGClass_Table* OutTable) {
  const QList<TGClass_SingleChartParam*> params = Params();
  if (params.isEmpty() || !InTable || !OutTable) return false;
  struct TParsed {
    QString Field, Function, Arguments;
    bool HasFunction = false;
  };
  const auto parse = [](const QString& Formula, TParsed& P) {
    QString name, table, unit, format, condition;
    bool percent = false;
    if (!ParseDollarMacro(Formula.trimmed(), name, table, unit, format, condition, percent)) return false;
    P.Field = name;
    P.HasFunction = ParseFunctionCall(format, P.Function, P.Arguments);
    return true;
  };
  TParsed first;
  // The first formula must name a function, since it is the default for the others.
  if (!parse(params.first()->Formula(), first) || !first.HasFunction) return false;
  const TGClass_FieldDefs* defs = InTable->TableStructure() ? InTable->TableStructure()->FieldDefs() : nullptr;
  for (TGClass_SingleChartParam* p : params) {
    TParsed own;
    if (!parse(p->Formula(), own)) own.Field.clear();
    // A parameter that names only a field borrows function and arguments from the first one, so
    // the statistic needs to be written only once.
    if (!own.HasFunction) {
      own.Function = first.Function;
      own.Arguments = first.Arguments;
    }
    const int index = defs ? defs->FindFieldIndex(own.Field) : -1;
    // An unknown field, or an input table without field definitions, counts as 0 and does not stop
    // the remaining parameters.
    if (index < 0) {
      p->m_Value = 0;
      continue;
    }
    const QString value = InTable->CalculateStatisticMacro(defs->Field(index), index, own.Function, own.Arguments, nullptr);
    p->m_Value = TextToFloatOrNaN(value);
  }
  CalcPercentAndAngles();
  AttachResultsToRecord(OutTable->AppendRecord());
  return true;
}

// Lays the record out in three blocks of n fields: angles, values, percentages. With three
// parameters, fields 0 to 2 hold angles, 3 to 5 values and 6 to 8 percentages. The two
// RecalcCoordinates methods read the first block by position, so the order must not change.
void TGClass_SingleChartParams::AttachResultsToRecord(TGClass_Record* ARecord) const {
  if (!ARecord) return;
  const QList<TGClass_SingleChartParam*> params = Params();
  const int n = int(params.size());
  for (int i = 0; i < n; ++i) {
    ARecord->SetValueRealOrNAN(i, params[i]->m_Angle, 4);
    ARecord->SetValueRealOrNAN(n + i, params[i]->m_Value, 4);
    ARecord->SetValueRealOrNAN(2 * n + i, params[i]->m_PercentValue, 4);
  }
}

// Reads the angles back from the first n fields and computes start and end point of each slice on
// the circle. Returns false when no angle is positive; m_Angle is overwritten even then, but the
// points keep their old values.
bool TGClass_SingleChartParams::RecalcCoordinatesPie(const IQuarloRecord* ARecord, qint32 midx, qint32 midy, qint32 r) {
  const QList<TGClass_SingleChartParam*> params = Params();
  if (!ARecord || params.isEmpty()) return false;
  bool anyPositive = false;
  for (int i = 0; i < params.size(); ++i) {
    const double a = ARecord->GetValueReal(i);
    params[i]->m_Angle = std::isfinite(a) ? a : 0;
    anyPositive = anyPositive || params[i]->m_Angle > 0;
  }
  if (!anyPositive) return false;
  // The first slice starts straight above the centre. With centre (100, 100), radius 50 and an
  // angle of 90, it runs from (100, 50) to (50, 100).
  qint32 x = midx, y = midy - r;
  qint64 b = 0;
  for (TGClass_SingleChartParam* p : params) {
    p->m_xp1 = x;
    p->m_yp1 = y;
    // The running sum is kept as a whole number of degrees below 360. A single slice of 360
    // therefore ends at 0, and its two points coincide.
    b = Round(double(b) + p->m_Angle) % 360;
    const double c = double(b) * M_PI / 180;
    p->m_xp2 = midx - qint32(Round(r * std::sin(c)));
    p->m_yp2 = midy - qint32(Round(r * std::cos(c)));
    // The next slice starts at the very point where this one ended, so rounding opens no gap
    // between neighbours.
    x = p->m_xp2;
    y = p->m_yp2;
  }
  return true;
}

// Uses the same first n record fields as the pie, here as relative bar heights held in m_Angle.
// The largest gets the full height dy: for 90 and 45 with dy 200 the bars are 200 and 100 high.
bool TGClass_SingleChartParams::RecalcCoordinatesBar(const IQuarloRecord* ARecord, qint32 x, qint32 y, qint32 dx2,
                                                     qint32 dy) {
  const QList<TGClass_SingleChartParam*> params = Params();
  if (!ARecord || params.isEmpty()) return false;
  double max = 0;
  for (int i = 0; i < params.size(); ++i) {
    const double a = ARecord->GetValueReal(i);
    params[i]->m_Angle = std::isfinite(a) ? a : 0;
    max = std::max(max, params[i]->m_Angle);
  }
  // No positive value: there is no bar to draw, and no height to divide by.
  if (!(max > 0)) return false;
  const qint32 n = qint32(params.size());
  qint32 start = x;
  for (TGClass_SingleChartParam* p : params) {
    p->m_xp1 = start;
    p->m_yp1 = y;
    // Integer division keeps the bars equally wide: for dx2 100 and three bars each is 33 wide,
    // and together they cover 99.
    p->m_xp2 = p->m_xp1 + dx2 / n;
    p->m_yp2 = y - qint32(Round(dy * p->m_Angle / max));
    start = p->m_xp2;
  }
  return true;
}

void TGClass_SingleChartParams::GetUsedDatTypes(QStringList& AList) const {
  for (const TGClass_SingleChartParam* p : Params()) AddDataTypeCodes(p->Formula(), AList);
}

QString TGClass_SingleChartParams::GetStiffNames() const {
  const QList<TGClass_SingleChartParam*> params = Params();
  if (params.size() != 2) return {};
  return params[0]->GetUserClassName() + QStringLiteral(" - ") + params[1]->GetUserClassName();
}

void TGClass_ChartParamsList::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_SingleChartParams* params = SingleChartParams();
  // Only an empty list gets the two titled default parameters; stored ones are left alone. Their
  // formulas are still empty.
  if (!params || params->ItemCount() > 0) return;
  params->AddParam(QString())->SetTitle(ResStr(1017));
  params->AddParam(QString())->SetTitle(ResStr(1019));
}

QString TGClass_ChartParamsList::GetUserClassName() {
  if (HasAsParent(kStiffID)) return SingleChartParams() ? SingleChartParams()->GetStiffNames() : QString();
  // Rows are numbered from 1 by their position in the parent, so captions change when rows are
  // moved; a row without a parent shows 1.
  return ResStr(7611) + u' ' + QString::number((ParentQuarlo ? ParentQuarlo->IndexOf(this) : 0) + 1);
}

void TGClass_ChartParamsList::TreeViewUI_CreateChildNodes() {
  if (SingleChartParams())
    for (TGClass_SingleChartParam* p : SingleChartParams()->Params()) TreeViewUI_AddChildClass(p);
}

QList<TGClass_ChartParamsList*> TGClass_ChartParamsLists::Rows() const { return ItemsOf<TGClass_ChartParamsList>(this).ToList(); }
TGClass_ChartParamsList* TGClass_ChartParamsLists::AddRow() { return AddItemOf<TGClass_ChartParamsList>(this); }
QString TGClass_ChartParamsLists::GetUserClassName() { return ResStr(4755); }

void TGClass_ChartParamsLists::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_SpecialButtonSet;
  CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Delete | tcfbtn_Up | tcfbtn_Down;
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.MinItemCount = 0;
}

void TGClass_ChartParamsLists::GetUsedDatTypes(QStringList& AList) const {
  for (const TGClass_ChartParamsList* row : Rows())
    if (row->SingleChartParams()) row->SingleChartParams()->GetUsedDatTypes(AList);
}

// --- point label and line connection ---------------------------------------------------

void TGClass_QXChartPointLabel::InitProperties() {
  TG_Quarlo::InitProperties();
  // Asked before the properties are initialised, so that size 6 applies to a new font only.
  const bool newFont = IsNewChild(*this, 3);
  InitDeclaredProperties();
  if (newFont && Font()) Font()->SetFontSize(6);
}

void TGClass_QXChartPointLabel::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  UpgradeLocalizedProperty(*this, 2, TextMacro_LocalizeStrings());
  if (Font()) Font()->CheckCyrillicProperty(this, 2);
  // Set on each initialisation, not just for a new label.
  if (TickLine()) TickLine()->DefaultLength = 10;
}

QString TGClass_QXChartPointLabel::GetUserClassName() { return ResStr(3315); }
QString TGClass_QXChartPointLabel::TextMacro() const { return GetLocalizedProperty(*this, 2, TextMacro_LocalizeStrings()); }
void TGClass_QXChartPointLabel::SetTextMacro(const QString& Value) {
  SetLocalizedProperty(*this, 2, TextMacro_LocalizeStrings(), Value);
}
void TGClass_QXChartPointLabel::GetUsedDatTypes(QStringList& List) const { AddDataTypeCodes(TextMacro(), List); }

void TGClass_QXChartLineConnection::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(4779);
  if (Line()) Line()->SetHelpClassID(4781);
  if (PolyCurve()) PolyCurve()->SetHelpClassID(6320);
}

QString TGClass_QXChartLineConnection::GetUserClassName() { return ResStr(5840); }

QString TGClass_QXChartLineConnection::GetUISortFieldName() const {
  IQuarloGraphicElementar* element = nullptr;
  // A parent that is a graphic element translates the stored field into its display name;
  // otherwise the raw name is shown.
  if (ParentSupports(element)) return element->GetGraphicParamUIName(SortField());
  return SortField();
}
