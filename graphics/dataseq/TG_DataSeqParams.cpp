/*
 * Decides where a data-sequence serie takes its values from, which style parts its draw type uses,
 * and how charts name and place their parameters. The prefix of a parameter name gives the data
 * source. The draw type is shared state: curve, table and link read it through their direct parent
 * to choose their name, image or nodes. Initialisation gives start values to children that were
 * neither present nor stored, so loaded settings are kept. Gradient colours are run-time data that
 * CalculateGradient rebuilds, so it has to run again after the source colours or the segment count
 * change.
 */
#include "graphics/dataseq/TG_DataSeqParams.h"

#include <cmath>

#include "base/Quarlo.TextMacros.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/primitives/TG_FontClipboard.h"
#include "graphics/reportmodel/Quarlo.DataTypeCodes.h"
#include "graphics/reportmodel/Quarlo.LocalizedTexts.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Class idents handed to IsClassType, HasAsParent and GetParentClass, which tell an object in
// which chart, axis or serie it stands.
constexpr int kDataSeqParamsID = 771;
constexpr int kDataSeqSerieID = 131;
constexpr int kCircleID = 1152;
constexpr int kTriangleID = 311;
constexpr int kTriangleDurovID = 1421;
constexpr int kXYChartID = 348;
constexpr int kGrainChartID = 722;
constexpr int kStiffID = 1289;
constexpr int kChartAxisID = 349;
constexpr int kHistogramID = 1419;
constexpr int kBoxplotID = 1416;

struct TSourcePrefix {
  const char* Prefix;
  TSV_DataSequenceSource Source;
};
// DataSequenceSource and RemoveKennung both read this table, so a new prefix is recognised and
// stripped together. The trailing spaces belong to the prefix: one after "->", two after the
// others. No prefix is the start of another, so the order of the entries does not matter.
constexpr TSourcePrefix kSourcePrefixes[] = {
    {"-> ", dsqsource_Samples},      {"-|  ", dsqsource_Layers},     {"-+  ", dsqsource_GeneralData},
    {"-}  ", dsqsource_MESSamples},  {"-;  ", dsqsource_MESFilters}, {"-:  ", dsqsource_MESObject},
};

// The graphic that owns a table or link (nullptr outside one).
const TGClass_DataSeqGraphic* OwningGraphic(const TG_Quarlo* AObject) {
  // Looks at the direct parent and no further up: an object nested deeper inside a graphic gets
  // nullptr, and callers then treat it as not drawn with bars or symbols.
  return QuarloDynCast<TGClass_DataSeqGraphic>(AObject ? AObject->ParentQuarlo : nullptr);
}

}  // namespace

// --- data parameter --------------------------------------------------------------------

QString TGClass_DataSeqParam::GetUserClassName() {
  // The parameter's own name is shown only directly below the parameter list; elsewhere, or while
  // the name is empty, the general text stands.
  if (ParentQuarlo && ParentQuarlo->IsClassType(kDataSeqParamsID) && !ParamName().isEmpty()) return ParamName();
  return ResStr(3050);
}

TSV_DataSequenceSource TGClass_DataSeqParam::DataSequenceSource(const QString& FinalParamName) const {
  // The query name is tested first and wins over a prefix. Without one, "-|  x" gives
  // dsqsource_Layers, while "-| x" with a single space matches nothing and falls through to
  // dsqsource_DataSequence.
  if (!QueryName().isEmpty()) return dsqsource_Query;
  for (const TSourcePrefix& p : kSourcePrefixes)
    if (FinalParamName.startsWith(QLatin1String(p.Prefix))) return p.Source;
  return dsqsource_DataSequence;
}

bool TGClass_DataSeqParam::ParamFromMeasurement() const {
  // A query does not count as measurement here, even if the parameter name carries a measurement
  // prefix, because DataSequenceSource then answers dsqsource_Query.
  const TSV_DataSequenceSource s = DataSequenceSource();
  return s == dsqsource_MESSamples || s == dsqsource_MESObject || s == dsqsource_MESFilters;
}

qint32 TGClass_DataSeqParam::DataSequenceSourceImage() const {
  switch (DataSequenceSource()) {
    case dsqsource_Samples: return 77;
    case dsqsource_Layers: return 28;
    case dsqsource_GeneralData: return 34;
    case dsqsource_MESSamples:
    case dsqsource_MESObject:
    case dsqsource_MESFilters: return 98;
    case dsqsource_Query: return 90;
    default: return 9;
  }
}

QString TGClass_DataSeqParam::RemoveKennung(const QString& AField) {
  // Cuts one prefix at its own length: "-> abc" loses three characters and gives "abc", "-+  abc"
  // loses four. A name without a known prefix comes back unchanged.
  for (const TSourcePrefix& p : kSourcePrefixes)
    if (AField.startsWith(QLatin1String(p.Prefix))) return AField.mid(qsizetype(qstrlen(p.Prefix)));
  return AField;
}

// --- curve -----------------------------------------------------------------------------

void TGClass_DataSeqCurve::InitProperties() {
  TG_Quarlo::InitProperties();
  // Has to be asked before InitDeclaredProperties, after which child 2 exists in either case. A
  // fill that is already there or that the loader holds is not new, and its sign and colours must
  // not be overwritten by the defaults below.
  const bool newFill = !GetChildObject(2) && !LoaderHasClass(2);
  InitDeclaredProperties();
  if (!newFill || !SignOutLine() || !SignOutLine()->Sign()) return;
  TGClass_GraphicSign* sign = SignOutLine()->Sign();
  if (TGClass_MergedSign* defs = sign->SignDefs()) {
    defs->SetSignType(FTQL_Brush);
    if (TGClass_SingleSign* main = defs->MainSign1()) main->SetIndex(17);
  }
  if (TGClass_SignColors* colors = sign->Colors()) {
    colors->SetUserDefined(true);
    colors->SetSignColor(0x00FFFF);
  }
}

void TGClass_DataSeqCurve::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1476);
  if (TGClass_SignOutLine* s = SignOutLine()) {
    if (TGClass_GraphicSign* sign = s->Sign()) {
      sign->SetHelpClassID(1460);
      if (sign->SignDefs()) sign->SignDefs()->SetHelpClassID(1462);
      if (sign->Colors()) sign->Colors()->SetHelpClassID(1464);
    }
    if (s->OutLine()) s->OutLine()->SetHelpClassID(1466);
  }
}

void TGClass_DataSeqCurve::TreeViewUI_CreateChildNodes() {
  TGClass_SignOutLine* fill = SignOutLine();
  // Without the SignOutLine child there is neither a sign nor an outline to show, so the curve
  // stays without nodes.
  if (!fill) return;
  if (!(CurveLegend() && CurveLegend()->UseLegend()) && fill->Sign()) TreeViewUI_AddChildClass(fill->Sign());
  if (fill->OutLine()) TreeViewUI_AddChildClass(fill->OutLine());
}

QString TGClass_DataSeqCurve::GetUserClassName() {
  const TGClass_DataSeqGraphic* g = OwningGraphic(this);
  // A curve object also stands for the bars, so the name follows the draw type of the owner;
  // outside a graphic it is named as a curve.
  return ResStr(g && g->DrawType() == dsqdt_bar ? 1290 : 1289);
}

qint32 TGClass_DataSeqCurve::GetImageIndex() {
  const TGClass_DataSeqGraphic* g = OwningGraphic(this);
  return g && g->DrawType() == dsqdt_bar ? 315 : 65;
}

// --- table, peak values, link -------------------------------------------------

bool TGClass_DataSeqTable::DrawsSymbols() const {
  const TGClass_DataSeqGraphic* g = OwningGraphic(this);
  return g && g->DrawsSymbols();
}

// Name, image and property frame all depend on DrawsSymbols, so they change together when the draw
// type of the graphic changes.
QString TGClass_DataSeqTable::GetUserClassName() { return ResStr(DrawsSymbols() ? 1292 : 1173); }
qint32 TGClass_DataSeqTable::GetImageIndex() { return DrawsSymbols() ? 21 : 64; }
void TGClass_DataSeqTable::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1601);
}

TG_QuarloClass TGClass_DataSeqTable::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (DrawsSymbols()) return TGFrame_DataSeqSingleValues::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

QString TGClass_DataSeqPeakValues::GetUserClassName() { return ResStr(3062); }
void TGClass_DataSeqPeakValues::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  AddFontPasteClipboardInfo(ClipboardClass, ClipboardInfo);
}
void TGClass_DataSeqPeakValues::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  // The counterpart of GetClipboardInfo, which offers the font paste: both must accept the same
  // classes, or the menu would offer a paste that is not carried out as announced.
  PasteFontOrClass(*this, Schriftart(), ClipClass, InsertOption, true);
}
void TGClass_DataSeqPeakValues::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1603);
}

bool TGClass_DataSeqLink::DrawsSymbols() const {
  const TGClass_DataSeqGraphic* g = OwningGraphic(this);
  return g && g->DrawsSymbols();
}

QString TGClass_DataSeqLink::GetUserClassName() { return ResStr(DrawsSymbols() ? 2604 : 4576); }
qint32 TGClass_DataSeqLink::GetImageIndex() { return DrawsSymbols() ? 67 : 384; }

void TGClass_DataSeqLink::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1605);
  if (ParamDef()) ParamDef()->SetHelpClassID(4130);
  if (Line()) Line()->SetHelpClassID(4132);
  if (Schriftart()) Schriftart()->SetHelpClassID(4134);
}

void TGClass_DataSeqLink::TreeViewUI_CreateChildNodes() {
  if (!UseLink()) return;
  if (ParamDef()) TreeViewUI_AddChildClass(ParamDef());
  const TGClass_DataSeqGraphic* g = OwningGraphic(this);
  // A band between two curves or bars needs neither a connecting line nor value texts, so the
  // second parameter stays the single node. The same holds when there is no owning graphic.
  if (!g || g->LinkAsBand()) return;
  if (Line()) TreeViewUI_AddChildClass(Line());
  if (DrawValues() && Schriftart()) TreeViewUI_AddChildClass(Schriftart());
}

bool TGClass_DataSeqLink::HasUseFullLink() const {
  // The name is trimmed for the test, so one made of blanks counts as no second parameter.
  return UseLink() && ParamDef() && !ParamDef()->ParamName().trimmed().isEmpty();
}

// --- segments and angle ----------------------------------------------------------------

QString TGClass_SimpleSegmentDef::GetUserClassName() { return ResStr(8206); }

void TGClass_ColoredSegmentDef::InitProperties() {
  TG_Quarlo::InitProperties();
  // Asked before the declared children are created, as in TGClass_DataSeqCurve, so that a stored
  // palette keeps its colours.
  const bool newColors = !GetChildObject(2) && !LoaderHasClass(2);
  InitDeclaredProperties();
  if (!newColors || !SourceColors()) return;
  // Empties the new palette first so that it holds exactly the four colours below.
  SourceColors()->FreeAll();
  // Each colour is named by its hex value. For 0x008000, arg pads to six digits; toUpper raises
  // the digits and also the x, which replace then turns back, giving "0x008000".
  for (TColorRef c : {TColorRef(0xFF0000), TColorRef(0x008000), TColorRef(0x00FFFF), TColorRef(0x0000FF)})
    SourceColors()->AddColor(QStringLiteral("0x%1").arg(c, 6, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x'), c);
}

void TGClass_ColoredSegmentDef::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // The gradient palette is not a declared property: it is owned by this object, created here and
  // released in FreeRuntime.
  GradienColors = TGClass_ColorPalette::CreateRoot();
}

void TGClass_ColoredSegmentDef::FreeRuntime() {
  GradienColors.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_ColoredSegmentDef::GetUserClassName() { return ResStr(8205); }

void TGClass_ColoredSegmentDef::CalculateGradient() {
  if (!GradienColors) GradienColors = TGClass_ColorPalette::CreateRoot();
  // Rebuilds from nothing, so repeated calls do not pile up colours. With no source colours the
  // gradient is left empty, and readers have to cope with zero entries.
  GradienColors->FreeAll();
  QList<TColorRef> colors;
  if (const TGClass_ColorPalette* source = SourceColors())
    for (int i = 0; i < source->ItemCount(); ++i) colors << source->GetColor(i);
  if (colors.isEmpty()) return;
  GradienColors->AddGradientColors(colors, SegmentCount());
}

QString TGClass_AngleParam::GetUserClassName() { return ResStr(1202); }
void TGClass_AngleParam::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8647);
}

TG_QuarloClass TGClass_AngleParam::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (HasAsParent(kDataSeqSerieID)) return TGFrame_DataSeqAngleParam::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

bool TGClass_AngleParam::IsCircleChart() const { return HasAsParent(kCircleID); }

double TGClass_AngleParam::GetZeroAngle() const {
  // The sign of the zero position follows the direction, and circle charts use the opposite sign
  // to all other places. With ZeroPosition 270 and rot_negativ a circle chart gets 270, a symbol
  // outside one gets -270.
  const double z = ZeroPosition();
  if (IsCircleChart()) return Direction() == rot_positiv ? -z : z;
  return Direction() == rot_negativ ? -z : z;
}

double TGClass_AngleParam::Angle(double v) const {
  const double zero = GetZeroAngle();
  // The value takes the same sign as the zero angle, so the result is plus or minus the sum of
  // both. With 270, rot_negativ and v = 30 a circle chart gives 300, elsewhere it is -300.
  // Changing the sign rule here without GetZeroAngle would break this.
  if (IsCircleChart()) return Direction() == rot_negativ ? zero + v : zero - v;
  return Direction() == rot_negativ ? zero - v : zero + v;
}

qint32 TGClass_AngleParam::SymbolAngleTenths(double AAngleValue) const {
  if ((Title().isEmpty() && Formula().isEmpty()) || !std::isfinite(AAngleValue)) return 0;
  const double tenths = std::nearbyint(Angle(AAngleValue) * 10);
  // Multiplying a huge finite value can overflow to infinity, and the bound of 1e9 keeps the
  // conversion to qint32 in range.
  if (!std::isfinite(tenths) || std::abs(tenths) > 1e9) return 0;
  // The remainder of a negative number is negative in C++, hence the added turn and second
  // remainder. With zero position 0 and rot_positiv, -10 degrees gives -100, then 3500; 370
  // degrees gives 3700, then 100.
  return ((qint32(tenths) % 3600) + 3600) % 3600;
}

// --- graphic ---------------------------------------------------------------------------

void TGClass_DataSeqGraphic::InitProperties() {
  TG_Quarlo::InitProperties();
  const bool newAngle = !GetChildObject(7) && !LoaderHasClass(7);
  InitDeclaredProperties();
  // A new angle parameter in a graphic replaces the class defaults of 270 and rot_negativ, so
  // outside a circle chart Angle(v) is simply v. A stored one keeps its values.
  if (newAngle && AngleParam()) {
    AngleParam()->SetZeroPosition(0);
    AngleParam()->SetDirection(rot_positiv);
  }
}

QString TGClass_DataSeqGraphic::GetUserClassName() { return ResStr(1152); }
void TGClass_DataSeqGraphic::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1428);
}

void TGClass_DataSeqGraphic::TreeViewUI_CreateChildNodes() {
  const auto add = [this](TG_Quarlo* Child) {
    if (Child) TreeViewUI_AddChildClass(Child);
  };
  switch (DrawType()) {
    case dsqdt_table:
      if (Tabelle()) Tabelle()->SetHelpClassID(1601);
      add(Tabelle());
      break;
    case dsqdt_symbols:
      // One table object serves several draw types; beside symbols it holds their values and needs
      // another help topic than as a table.
      if (Tabelle()) Tabelle()->SetHelpClassID(4127);
      // The casts give the braced list one element type, which the loop needs to deduce it. The
      // order of the list is the order of the nodes.
      for (TG_Quarlo* c : {static_cast<TG_Quarlo*>(Symbol()), static_cast<TG_Quarlo*>(Tabelle()),
                           static_cast<TG_Quarlo*>(Ausreisser()), static_cast<TG_Quarlo*>(Link()),
                           static_cast<TG_Quarlo*>(AngleParam())})
        add(c);
      break;
    case dsqdt_CurveSymbols:
      for (TG_Quarlo* c : {static_cast<TG_Quarlo*>(Curve()), static_cast<TG_Quarlo*>(Symbol()),
                           static_cast<TG_Quarlo*>(Tabelle()), static_cast<TG_Quarlo*>(Ausreisser()),
                           static_cast<TG_Quarlo*>(Link()), static_cast<TG_Quarlo*>(AngleParam())})
        add(c);
      break;
    default:
      // Curve and bar come here. They draw no symbols, so the symbol and its angle parameter are
      // left out.
      for (TG_Quarlo* c : {static_cast<TG_Quarlo*>(Curve()), static_cast<TG_Quarlo*>(Tabelle()),
                           static_cast<TG_Quarlo*>(Ausreisser()), static_cast<TG_Quarlo*>(Link())})
        add(c);
  }
}

bool TGClass_DataSeqGraphic::DrawMiniTable() const {
  return (DrawType() == dsqdt_Curve || DrawType() == dsqdt_bar) && Tabelle() && Tabelle()->DrawValues();
}

bool TGClass_DataSeqGraphic::LinkAsBand() const { return DrawType() == dsqdt_Curve || DrawType() == dsqdt_bar; }

QString TGClass_ValueAxisText::GetUserClassName() { return ResStr(1118); }

bool TGClass_ValueAxisText::SeparateAxisOnSeries() const {
  const auto* seq = dynamic_cast<const TGClass_DataSeq*>(GetParentClass(TGClass_DataSeq::StaticClass()));
  if (!seq) return false;
  const TGClass_DataSeqSeriesOptions* options = seq->DrawSeries() ? seq->DrawSeries()->SeriesOptions() : nullptr;
  const TGClass_ValueAxis* axis = seq->ParameterAchse();
  // With series side by side a missing value axis counts as having no master scale, so the answer
  // is true. The option ParameterAxisEachSerie is read only when they are not side by side.
  if (options && options->ArangeHorizontal()) return !(axis && axis->UseMasterSkala());
  return options && options->ParameterAxisEachSerie();
}

// --- chart parameter -------------------------------------------------------------------

void TGClass_QXChartParameter::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // The numbers 2 and 9 are the property numbers of Title and TitleStiffLeft. The getters and
  // setters below have to use the same pairs of number and strings child, or a title would be read
  // from another place than it was written to.
  UpgradeLocalizedProperty(*this, 2, Title_LocalizeStrings());
  UpgradeLocalizedProperty(*this, 9, TitleStiffLeft_LocalizeStrings());
}

QString TGClass_QXChartParameter::Title() const { return GetLocalizedProperty(*this, 2, Title_LocalizeStrings()); }
void TGClass_QXChartParameter::SetTitle(const QString& Value) {
  SetLocalizedProperty(*this, 2, Title_LocalizeStrings(), Value);
}
QString TGClass_QXChartParameter::TitleStiffLeft() const {
  return GetLocalizedProperty(*this, 9, TitleStiffLeft_LocalizeStrings());
}
void TGClass_QXChartParameter::SetTitleStiffLeft(const QString& Value) {
  SetLocalizedProperty(*this, 9, TitleStiffLeft_LocalizeStrings(), Value);
}

QString TGClass_QXChartParameter::GetUserClassName() {
  const qint32 id = Ident();
  if (HasAsParent(kTriangleDurovID)) {
    // In this chart the ident of the parent selects the set of names and the parameter's own ident
    // the name within it: ident 1 gives text 3038 below parent 1, otherwise 3040. These names
    // return at once, without the title.
    if (ParentQuarlo && ParentQuarlo->Ident() == 1) return ResStr(id == 1 ? 3038 : id == 2 ? 3039 : 3041);
    return ResStr(id == 1 ? 3040 : id == 2 ? 3041 : 3039);
  }
  QString name = ResStr(3050);
  if (HasAsParent(kTriangleID)) name = ResStr(id == 1 ? 7747 : id == 2 ? 7749 : 7748);
  const QString title = Title();
  if (!title.isEmpty()) name += QStringLiteral("  (") + title + u')';
  return name;
}

void TGClass_QXChartParameter::TreeViewUI_CreateChildNodes() {
  if (Title_LocalizeStrings()) TreeViewUI_AddChildClass(Title_LocalizeStrings());
  if (IsBoxplot() && ChartParameterOptions_Boxplot()) {
    TreeViewUI_AddChildClass(ChartParameterOptions_Boxplot()->SignOutLine());
    TreeViewUI_AddChildClass(ChartParameterOptions_Boxplot()->DataSeqSymbol());
  }
}

void TGClass_QXChartParameter::GetUsedDatTypes(QStringList& List) const {
  AddDataTypeCodes(Formula(), List);
  // The category label counts only while records build the categories; otherwise its macros would
  // report tables the chart does not need.
  if (RecordsBuildXCategories()) AddDataTypeCodes(CategoriesLabel(), List);
}

void TGClass_QXChartParameter::GetDataSequenceNames(QStringList& List) const {
  QStringList macros;
  ExtractDollarMacros(Formula(), macros, nullptr, false, false, true);
  for (const QString& m : macros)
    if (m.startsWith(QLatin1String(">DS:"), Qt::CaseInsensitive)) {
      // Drops the four characters of ">DS:", so ">ds:abc" gives "abc". The prefix ignores case,
      // but the duplicate test does not, and it also covers names the caller already had in List.
      const QString name = m.mid(4);
      if (!List.contains(name)) List << name;
    }
}

qint32 TGClass_QXChartParameter::AxisIdent() const {
  // Answers 0 for no axis, also when a chart axis is found inside a chart type not listed here.
  // Idents 1 and 2 are the X and Y axis for the tests below.
  if (!HasAsParent(kXYChartID) && !HasAsParent(kGrainChartID) && !HasAsParent(kStiffID)) return 0;
  const TG_Quarlo* axis = GetParentClass(kChartAxisID);
  return axis ? axis->Ident() : 0;
}

bool TGClass_QXChartParameter::IsXAxis() const { return AxisIdent() == 1; }
bool TGClass_QXChartParameter::IsYAxis() const { return AxisIdent() == 2; }
// Narrower than IsXAxis, which is also true in grain and stiffness charts.
bool TGClass_QXChartParameter::IsXYChartXAxis() const { return HasAsParent(kXYChartID) && IsXAxis(); }
bool TGClass_QXChartParameter::IsCircle() const { return HasAsParent(kCircleID); }
bool TGClass_QXChartParameter::IsHistogram() const { return HasAsParent(kHistogramID); }
bool TGClass_QXChartParameter::IsBoxplot() const { return HasAsParent(kBoxplotID); }
