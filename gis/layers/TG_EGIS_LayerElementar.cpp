/*
 * Implements the settings of a map layer and the build steps that layer classes share. BuildLayer
 * finds the host map and its viewer and hands over to the virtual DoBuildLayer, which creates the
 * kit layer and ends in LayerLoaded. There the stored settings are pushed to the kit layer and the
 * listener is told. GetLayerParamsFromGIS carries changes the other way, from the kit layer back
 * into the settings. A table indexed by layer kind answers what a kind is and how it is labelled.
 */
#include "gis/layers/TG_EGIS_LayerElementar.h"

#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Rows are found by position, so their order must follow the values of TEGISLayerType and a new
// kind needs its row at the matching place.
struct TLayerTypeRow {
  const char* Short;
  bool Vector, File, Document;
};

// By value of TEGISLayerType.
constexpr TLayerTypeRow kLayerTypes[EGISLayerTypeCount] = {
    {"SHP", true, true, true},        {"DXF", true, true, true},     {"JPG", false, true, true},
    {"", false, true, true},          {"Query", true, false, false}, {"ECW", false, true, true},
    {"TIFF", false, true, true},      {"Cross Section", true, false, false},
    {"GRD", false, true, true},       {"IMG", false, true, true},    {"", true, true, true},
    {"WMS", false, false, true},      {"", false, true, false},      {"", false, true, false},
    {"TMS", false, false, true},      {"MDB", true, false, true},    {"PNG", false, true, true},
    {"", true, true, true},           {"", false, false, true},      {"", true, true, true},
    {"", false, false, false},        {"Database", true, false, false},
};

// The kind is a plain byte and can hold values past the table, 22 and up. For those the result is
// nullptr, which makes the three tests below answer false and the short text empty.
const TLayerTypeRow* RowOf(TEGISLayerType T) { return int(T) < EGISLayerTypeCount ? &kLayerTypes[T] : nullptr; }

constexpr quint16 kLayerNotCreated = QX_GISLayerNotCreated;

}  // namespace

bool IsEGISVectorLayerType(TEGISLayerType T) { return RowOf(T) && RowOf(T)->Vector; }
bool IsEGISFileLayerType(TEGISLayerType T) { return RowOf(T) && RowOf(T)->File; }
bool IsEGISDocumentLayerType(TEGISLayerType T) { return RowOf(T) && RowOf(T)->Document; }
QString EGISLayerTypeShortText(TEGISLayerType T) {
  return RowOf(T) ? QString::fromLatin1(RowOf(T)->Short) : QString();
}

// Searched from the top by file type, so order decides between equal texts: "URL" stands in two
// rows and the search ends at lt_WMS.
const TLayerTypeInfo LayerTypeInfos[16] = {
    {0, lt_SHP, "SHP"},        {1, lt_JPG, "JPG"},  {2, lt_ECW, "ECW"},   {3, lt_IMG, "IMG"},
    {4, lt_TIFF, "TIF"},       {5, lt_GRD, "GRD"},  {6, lt_CSV, "CSV"},   {7, lt_QuarloQGF, "QGF"},
    {8, lt_WMS, "URL"},        {9, lt_MIF, "MIF"},  {10, lt_KML, "KML"},  {11, lt_TMS, "URL"},
    {12, lt_MDB, "MDB"},       {13, lt_PNG, "PNG"}, {14, lt_GML, "GML"},  {15, lt_GEOJSON, "GEOJSON"},
};

// Quick-search settings

QString TGClass_EGIS_QuickSearchParams::GetUserClassName() { return ResStr(8164); }

// Layer settings

QString TGClass_EGIS_LayerBasic::GetUserClassName() { return ResStr(4874); }

void TGClass_EGIS_LayerBasic::TreeViewUI_RefreshChildNodes(bool WithExpand) {
  TG_Quarlo::TreeViewUI_RefreshChildNodes(WithExpand);
  // The layer's tree node shows the quick-search child only for vector kinds, so a changed kind in
  // these settings can change the layer's own child nodes. It is refreshed with expansion whatever
  // WithExpand says.
  if (auto* layer = QuarloDynCast<TGClass_EGIS_LayerElementar>(ParentQuarlo)) layer->TreeViewUI_RefreshChildNodes(true);
}

// The configured folder takes precedence; the fallback applies only when the configuration or its
// system part is absent.
QString TGClass_EGIS_LayerBasic::SymbolLibraryFolder() {
  if (TGClass_QuarloConfig* config = QuarloConfig())
    if (TGClass_QuarloConfigSystem* system = config->ConfigSystem()) return system->GetCGMLibFolder();
  return ProgramDataFolder() + QStringLiteral("CGMLIB/");
}

namespace {
// The literal stands for four backslashes, so C:\Sym becomes C:\\\\Sym.
QString Quadrupled(const QString& folder) { return QString(folder).replace(u'\\', QStringLiteral("\\\\\\\\")); }
}  // namespace

// Turns the stored text into the live form. The root macro is expanded first, so that a library
// folder lying below the root appears in full and can be found by the replacement. A folder
// without backslashes needs no replacement, since both forms are then the same.
QString TGClass_EGIS_LayerBasic::GetLayerConfigString() const {
  QString text = ReplaceRootMacro(GetPVString(1));
  const QString folder = SymbolLibraryFolder();
  if (!folder.isEmpty() && folder.contains(u'\\')) {
    // Quadruple only the plain occurrences: mark the ones already quadrupled first.
    text = ReplaceAllIgnoreCase(text, folder, Quadrupled(folder));
  }
  return text;
}

// Undoes GetLayerConfigString in reverse order: the folder goes back to single backslashes while
// its path is still written out, and only then is the root macro inserted.
void TGClass_EGIS_LayerBasic::SetLayerConfigString(const QString& Value) {
  QString text = Value;
  const QString folder = SymbolLibraryFolder();
  if (!folder.isEmpty() && folder.contains(u'\\')) text = ReplaceAllIgnoreCase(text, Quadrupled(folder), folder);
  SetPVString(1, InsertRootMacro(text));
}

// The kind is set to lt_SHP first, so a text found in no row ends there. For example "jpg" matches
// the second row and gives lt_JPG, while "TIFF" matches none, as the table holds "TIF".
void TGClass_EGIS_LayerBasic::SetLayerTypeByADCType(const QString& AType) {
  SetLayerType(lt_SHP);
  for (const TLayerTypeInfo& info : LayerTypeInfos)
    if (AType.compare(QLatin1String(info.LayerTypeFileExt), Qt::CaseInsensitive) == 0) {
      SetLayerType(info.LayerType);
      return;
    }
}

QString TGClass_EGIS_LayerBasic::LayerTypeShortDescription() const {
  const QString text = EGISLayerTypeShortText(LayerType());
  return text.isEmpty() ? QString() : u'(' + text + u')';
}

// Layer base

void TGClass_EGIS_LayerElementar::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FKitLayer.reset();
  FErrorStack.clear();
  FCurrentHotlinkMethodID = -1;
  FCurrentHotlinkCursorID = -1;
  // Both times start equal, so MillisecondsBuildTime gives 0 before the first build.
  FStartBuild = FFinalizeBuild = QDateTime::currentDateTimeUtc();
}

void TGClass_EGIS_LayerElementar::FreeRuntime() {
  FKitLayer.reset();
  FErrorStack.clear();
  TG_Quarlo::FreeRuntime();
}

void TGClass_EGIS_LayerElementar::AfterTGLoad() {
  TG_Quarlo::AfterTGLoad();
  // LayerLoaded relies on this flag: only a layer that came from stored data gets a placeholder
  // when its build fails.
  FLoadedFromStream = true;
}

void TGClass_EGIS_LayerElementar::SetUniqueCollectionItemName(const QString& AName) {
  LayerBasic()->SetDisplayName(AName);
}

void TGClass_EGIS_LayerElementar::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("Active") << QStringLiteral("ObjectsSelectable") << QStringLiteral("StyleLayerConfigString")
        << QStringLiteral("DisplayName") << QStringLiteral("GUID") << QStringLiteral("Transparency");
}

void TGClass_EGIS_LayerElementar::TreeViewUI_CreateChildNodes() {
  if (IsVectorLayer())
    if (TG_Quarlo* search = LayerBasic()->GetQuickSearchParams()) TreeViewUI_AddChildClass(search);
}

TG_QuarloClass TGClass_EGIS_LayerElementar::GetFrameClass(TG_Quarlo*) {
  return TGClass_EGIS_LayerBasic::StaticClass();
}

// The pointer starts as nullptr and stays so if ParentSupports finds no host, which is why callers
// test the result.
IEGISLayerHost* TGClass_EGIS_LayerElementar::Host() const {
  IEGISLayerHost* host = nullptr;
  ParentSupports(host);
  return host;
}

// The viewer and the unique names have to be ready before DoBuildLayer, since builders read
// GISView and copy DisplayName into the caption. The Active test applies to layout mode alone; in
// interactive mode an inactive layer is built as well.
void TGClass_EGIS_LayerElementar::BuildLayer(TEGIS_LoadMode ALoadMode) {
  FStartBuild = QDateTime::currentDateTimeUtc();
  IEGISLayerHost* host = Host();
  FGISView = host ? host->LayerHostViewer() : nullptr;
  if (host) {
    host->LayerHostUniqueNames();
    if (host->LayerHostMapMode() == emm_Layout && !Active()) return;
  }
  DoBuildLayer(ALoadMode);
}

void TGClass_EGIS_LayerElementar::DoBuildLayer(TEGIS_LoadMode) {
  FErrorStack.clear();
  LayerLoaded(this);
}

// The order counts: a placeholder must exist before AssignLayerParams, which does nothing without
// a kit layer, and the listener comes last so that it sees the layer with its settings and in the
// viewer's system.
void TGClass_EGIS_LayerElementar::LayerLoaded(TGClass_EGIS_LayerElementar*) {
  FFinalizeBuild = QDateTime::currentDateTimeUtc();
  // HasLoadErrors is also true for an active layer that has no kit layer, even with an empty error
  // stack. A kit layer that was built in spite of errors is kept and not replaced.
  if (HasLoadErrors() && FLoadedFromStream && !FKitLayer) {
    auto placeholder = std::make_shared<TGISLayerVector>();
    placeholder->Caption = DisplayName();
    placeholder->Active = false;
    placeholder->Name = GUID();
    FKitLayer = placeholder;
    // The viewer is searched by name, and the name is the layer's GUID, so a repeated failure does
    // not add a second entry.
    if (FGISView && !FGISView->Get(placeholder->Name)) FGISView->Add(placeholder);
    if (IEGISLayerHost* host = Host()) host->LayerHostInvalidate();
  }
  AssignLayerParams();
  // A kit layer the viewer took before it was filled or given its system stands in the
  // viewer's system too.
  if (FKitLayer && FGISView && FGISView->Items().contains(FKitLayer)) GISBringIntoSystem(*FKitLayer, FGISView->EPSG());
  if (OnLayerLoaded) OnLayerLoaded(this);
}

// Transparency is written after ApplyTo has filled Look, so the separate setting has the last word
// over the parameter text. Collapsed is the opposite of LegendExpanded. The name is the GUID, by
// which the viewer finds the layer.
void TGClass_EGIS_LayerElementar::AssignLayerParams() {
  if (!FKitLayer) return;
  TGClass_EGIS_LayerBasic* basic = LayerBasic();
  FKitLayer->Params.LoadFromStrings(basic->GetLayerConfigString());
  FKitLayer->Params.ApplyTo(FKitLayer->Look);
  FKitLayer->Active = basic->Active();
  FKitLayer->Collapsed = !basic->LegendExpanded();
  FKitLayer->Look.Transparency = basic->Transparency();
  FKitLayer->CodePage = basic->CodePage();
  FKitLayer->Caption = basic->DisplayName();
  FKitLayer->Name = basic->GUID();
}

// The counterpart of AssignLayerParams, except that the name is not taken back: the GUID belongs
// to the settings and stays fixed.
void TGClass_EGIS_LayerElementar::GetLayerParamsFromGIS() {
  if (!FKitLayer) return;
  TGClass_EGIS_LayerBasic* basic = LayerBasic();
  basic->SetLayerConfigString(FKitLayer->Params.SaveToStrings());
  basic->SetLegendExpanded(!FKitLayer->Collapsed);
  basic->SetActive(FKitLayer->Active);
  basic->SetTransparency(FKitLayer->Look.Transparency);
  basic->SetCodePage(FKitLayer->CodePage);
  basic->SetDisplayName(FKitLayer->Caption);
}

void TGClass_EGIS_LayerElementar::ReloadLayerParams() {
  if (!FKitLayer) return;
  // Both sides are in the live form here; the stored text would differ wherever a folder or the
  // root is folded.
  if (FKitLayer->Params.SaveToStrings().compare(LayerBasic()->GetLayerConfigString(), Qt::CaseInsensitive) != 0)
    AssignLayerParams();
}

// The IsVector test is what permits the static_cast. The result is a borrowed pointer owned by
// FKitLayer, so it should not be held across a new build or SetKitLayer.
TGISLayerVector* TGClass_EGIS_LayerElementar::AsVectorLayer() const {
  return FKitLayer && FKitLayer->IsVector() ? static_cast<TGISLayerVector*>(FKitLayer.get()) : nullptr;
}

TGISLayerPixel* TGClass_EGIS_LayerElementar::AsPixelLayer() const {
  return FKitLayer && !FKitLayer->IsVector() ? static_cast<TGISLayerPixel*>(FKitLayer.get()) : nullptr;
}

QString TGClass_EGIS_LayerElementar::MsgLoadError() { return ResStrFmt(kLayerNotCreated, {DisplayName()}); }

void TGClass_EGIS_LayerElementar::SetDisplayName(const QString& Value) {
  LayerBasic()->SetDisplayName(Value);
  if (FKitLayer) FKitLayer->Caption = Value;
}

// Visibility is read from the kit layer, not from the setting, so a layer switched off in the
// viewer stops being selectable before the settings are brought up to date.
bool TGClass_EGIS_LayerElementar::CanSelect() const {
  return FKitLayer && FKitLayer->Active && LayerBasic()->ObjectsSelectable();
}

bool TGClass_EGIS_LayerElementar::IsQOMGroupLayer() const {
  if (!IsQuarloQueryLayer()) return false;
  // The kind is just a stored setting and does not prove the class, so the cast is checked too.
  // The const_cast is there to call GQQuery, and the query is only read.
  const auto* layer = dynamic_cast<const TGClass_EGIS_LayerQuery*>(this);
  TGClass_GQQuery* query = layer ? const_cast<TGClass_EGIS_LayerQuery*>(layer)->GQQuery() : nullptr;
  return query && query->QueryExecuteType() == gqqet_group;
}

TGClass_Database* TGClass_EGIS_LayerElementar::MapDatabase() const {
  const TGClass_EGIS_Map* map = EGISOwningMap(this);
  return map ? map->Database() : nullptr;
}
