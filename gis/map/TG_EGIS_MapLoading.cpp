// Map loading and layer management: binding a map to a viewer, counting the layers' reports
// until the whole map is loaded, adding, removing, refreshing and reordering layers.
//
// Every build of a layer ends in exactly one report, and OnMapLoaded comes once per
// RenderMap: a layer that reports twice in one run is counted once, a layer whose build
// raises is reported by the map with the error on its stack, and a layer that a layout map
// does not build (inactive) is not waited for.
#include <QFileInfo>
#include <QSet>
#include <QTime>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "database/QXO_CORE.h"
#include "gis/furniture/EGISHelper.h"
#include "gis/kit/GISLabels.h"
#include "gis/kit/GISViewerLock.h"
#include "gis/layers/TG_EGIS_LayerADC.h"
#include "gis/layers/TG_EGIS_LayerCrossSection.h"
#include "gis/layers/TG_EGIS_LayerQuarloDatapool.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/EGIS_MapCacheDatabase.h"
#include "gis/layout/EGIS_OverlayHelper.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/TG_EGIS_MapSearchQuery.h"
#include "gis/layout/TG_EGIS_MapFurniture.h"
#include "graphics/pages/TG_EGIS_Geometry.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQQuery.h"

namespace {

// These are ids of string resources, looked up with ResStr or ResStrFmt for the name of a
// cross-section layer, the load error window and the question before a layer is removed.
constexpr quint16 kCrossSections = 4310;
constexpr quint16 kMsgError = 7471;
constexpr quint16 kMapsModule = 4846;
constexpr quint16 kConfirmRemoveLayer = 5079;
constexpr quint16 kConfirmation = 1732;

// A number as a general number of up to 12 significant digits with "." (fixed-point with
// the trailing zeros removed where the general form would use an exponent).
QString ExtentNumber(double v) {
  // The general form is tried first. 4500000.25 comes out as it stands, while 0.00001 gives
  // "1e-05" and is written again as 0.000010000000000000, which the trimming below shortens to
  // 0.00001.
  QString text = QString::number(v, 'g', 12);
  if (text.contains(u'e') || text.contains(u'E')) {
    text = QString::number(v, 'f', 18);
    while (text.endsWith(u'0')) text.chop(1);
    // The zeros are only cut back to the decimal point, so a whole number keeps its own zeros:
    // 1e12 becomes "1000000000000." and then loses just the point.
    if (text.endsWith(u'.')) text.chop(1);
  }
  return text;
}

// "NAME=VALUE" lines, each ended by CR LF; names with an empty value are left out.
QString ParamLines(std::initializer_list<std::pair<const char*, QString>> AParams) {
  QString text;
  for (const auto& [name, value] : AParams)
    if (!value.isEmpty()) text += QLatin1String(name) + u'=' + value + QStringLiteral("\r\n");
  // The order of the lines is the order of the arguments. With a LAYER value and an empty FORMAT
  // value the result is the LAYER line alone, and with no value at all it is an empty text.
  return text;
}

}  // namespace

TGClass_EGIS_Map::TGClass_EGIS_Map() = default;
TGClass_EGIS_Map::~TGClass_EGIS_Map() = default;

// The helper is made on first use and then kept for the life of the map, so the overlay mode and
// extent set by one caller are still there for the next.
TQuarloEGISOverlayHelper* TGClass_EGIS_Map::OverlayHelper() {
  if (!FOverlayHelper) FOverlayHelper = std::make_unique<TQuarloEGISOverlayHelper>(this);
  return FOverlayHelper.get();
}

// A cache handed in here is kept by RenderMap, which makes its own from the database connection
// only while there is none. Handing in null drops the present cache and lets the next RenderMap
// make one again.
void TGClass_EGIS_Map::SetCacheDatabase(std::unique_ptr<TMapCacheDatabase> ACache) {
  FCacheDatabase = std::move(ACache);
  FCacheGiven = FCacheDatabase != nullptr;
}

// Loading

void TGClass_EGIS_Map::RenderMap(TGISViewer* AGISView, IEGISMapLegend* ALegend, TEGIS_LoadMode ALoadMode) {
  // The flag is true for the whole run of RenderMap and falls back even when an exception leaves
  // it. While it is true GetCurrentMapSettingsFromGIS returns at once, so the state of a
  // half-filled viewer is never written over the stored settings.
  struct TInLoad {
    bool& Flag;
    explicit TInLoad(bool& f) : Flag(f) { Flag = true; }
    ~TInLoad() { Flag = false; }
  } inLoad(FMapInLoadSettings);
  if (!FCacheDatabase) {
    // Without a database there is no connection to name the cache by: no cache.
    if (TGClass_Database* database = Database(); database && database->QXODatabase())
      FCacheDatabase =
          std::make_unique<TMapCacheDatabase>(MapCacheFileName(database->QXODatabase()->DatabaseConnectionString()));
  }
  // The statistics are read again before any layer is built, since the layers may ask for cached
  // content during their build.
  if (FCacheDatabase && FCacheDatabase->Ready()) FCacheDatabase->ReloadLayerStatistics();
  FGISView = AGISView;
  if (!FMarkerManager) FMarkerManager = TEGISMarkerManager::CreateFromMap(this);
  FLegend = ALegend;
  // The viewer starts each run empty and without a projection. FinishMapLoad sets the projection
  // of the map settings again at the end.
  if (FGISView) {
    FGISView->Clear();
    FGISView->SetEPSG(0);
  }
  FActiveKitLayer.reset();
  // Each run has its own number, which the report handler below remembers. A layer still loading
  // from an earlier run then reports with an old number and cannot disturb the counters of the new
  // run.
  const quint64 run = ++FRenderRun;
  FActiveLoaders = 0;
  FLoadedLayers = 0;
  FExpectedReports = 0;
  FStartBuildTimeStamp = FFinalizeBuildTimeStamp = QDateTime::currentDateTimeUtc();
  // These two are shared by the copies of the handler in the layers. With threaded loading a
  // report can arrive after RenderMap has returned, so they must not be plain locals.
  auto reported = std::make_shared<QSet<const TGClass_EGIS_LayerElementar*>>();
  auto finished = std::make_shared<bool>(false);
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  const bool useCache = MapSettings() && MapSettings()->UseLayerCache();
  const qint32 count = layers ? layers->LayerCount() : 0;
  // The expected reports are counted before the first build starts. Otherwise a layer that reports
  // during its own BuildLayer call would look like the last one and end the load too early.
  for (qint32 i = 0; i < count; ++i) {
    TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i);
    if (!layer) continue;
    if (FMapMode == emm_Layout && !layer->Active()) continue;  // not built, never reports
    ++FExpectedReports;
  }
  auto onReport = [this, run, reported, finished](TGClass_EGIS_LayerElementar* Sender) {
    // The run number is compared first, so a late sender from an earlier run is not touched. The
    // set only compares addresses, which keeps a second report of the same layer from lowering the
    // loader count again.
    if (run != FRenderRun || !Sender || reported->contains(Sender)) return;  // counted once
    reported->insert(Sender);
    if (FActiveLoaders > 0) DoLayerLoadProgress();
    // Both tests are needed. When two layers load one after the other, the first report brings the
    // active loaders from 1 to 0 with 1 of 2 loaded, which is not the end; the second gives 0
    // active and 2 of 2.
    if (FActiveLoaders == 0 && FLoadedLayers == FExpectedReports && !*finished) {
      *finished = true;
      // The order of these steps matters: FinishMapLoad makes the first layer of the viewer the
      // active one, so the viewer must already be sorted, and the end time is taken before
      // OnMapLoaded so that its receiver can ask for the duration.
      SyncViewerLayerOrder();
      BuildLayerHierarchy();
      FFinalizeBuildTimeStamp = QDateTime::currentDateTimeUtc();
      FinishMapLoad();
    }
  };
  for (qint32 i = 0; i < count; ++i) {
    TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i);
    if (!layer) continue;
    // A layer that is not waited for still passes through BuildLayer below, but it must not raise
    // the loader count, because no report would bring that down again.
    const bool reports = !(FMapMode == emm_Layout && !layer->Active());
    if (reports) ++FActiveLoaders;
    // The handler has to be in place before BuildLayer, which may report before it returns. It
    // also replaces any handler left by an earlier add or refresh.
    layer->OnLayerLoaded = onReport;
    if (useCache)
      layer->OnRequestCacheLayer = [this](qint32 AHash) { return GetCachedLayer(AHash); };
    else
      layer->OnRequestCacheLayer = nullptr;
    try {
      layer->BuildLayer(ALoadMode);
    } catch (const std::exception& e) {
      // The build ended without its report: the map reports it with the error.
      layer->ErrorStack().append(layer->MsgLoadError());
      // The program's own exceptions carry their message as a QString; the text of other
      // exceptions is taken as local 8-bit characters.
      const auto* q = dynamic_cast<const EQuarloError*>(&e);
      layer->ErrorStack().append(q ? q->Message() : QString::fromLocal8Bit(e.what()));
      // If the build had already reported before it raised, the set of reported layers keeps this
      // call from counting it twice. The error texts are added first, so they are on the stack
      // when this report ends the load.
      if (reports) onReport(layer);
    }
  }
  FWasInitialized = true;
  // With no report to wait for, the handler above would never end the run, so it is ended here,
  // without sorting the viewer or building the groups. OnMapLoaded still comes, also for an empty
  // map.
  if (count == 0 || FExpectedReports == 0) {
    *finished = true;
    FFinalizeBuildTimeStamp = QDateTime::currentDateTimeUtc();
    FinishMapLoad();
  }
}

// A layer moves from the active to the loaded count in one step, which keeps their sum equal to
// the number of builds started and waited for. The total passed on is the count of all layers in
// the map, including those that a layout map does not wait for.
void TGClass_EGIS_Map::DoLayerLoadProgress() {
  ++FLoadedLayers;
  --FActiveLoaders;
  if (OnMapLoadProgress) OnMapLoadProgress(FLoadedLayers, EGIS_Layers() ? EGIS_Layers()->LayerCount() : 0);
}

// Layers may reach the viewer in the order in which they finish loading, so their places are
// compared with the collection, whose order is the one that counts. The viewer is filled again
// only when a place differs.
void TGClass_EGIS_Map::SyncViewerLayerOrder() {
  if (!FGISView) return;
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  if (!layers) return;
  bool differs = false;
  for (qint32 i = 0; i < layers->LayerCount() && !differs; ++i) {
    TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i);
    if (!layer || !layer->TatukLayer()) continue;
    // A kit layer that is not in the viewer has index -1 and so counts as different, which gets it
    // added below. A layer without a kit layer is skipped but still takes up an index, so those
    // after it count as different too.
    differs = FGISView->Items().indexOf(layer->TatukLayer()) != i;
  }
  if (!differs) return;
  TViewerLock lock(FGISView);
  // The layers still hold their kit layers after the viewer is cleared, so they can be added back
  // in collection order. A name already present is not added a second time.
  FGISView->Clear();
  for (qint32 i = 0; i < layers->LayerCount(); ++i)
    if (TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i); layer && layer->TatukLayer())
      if (!FGISView->Get(layer->TatukLayer()->Name)) FGISView->Add(layer->TatukLayer());
}

// Each group gives a line with its name in square brackets, followed by the names of its layers,
// as in "[Base]", "Roads", "Rivers". ParseHierarchy reads the same form back, and a layer in no
// group does not appear in the text.
QString TGClass_EGIS_Map::HierarchyText(const TGISViewer& AViewer) {
  QString text;
  for (const QString& group : AViewer.Groups()) {
    text += u'[' + group + QStringLiteral("]\r\n");
    for (const auto& layer : AViewer.GroupLayers(group)) text += layer->Name + QStringLiteral("\r\n");
  }
  return text;
}

void TGClass_EGIS_Map::ParseHierarchy(TGISViewer& AViewer, const QString& AText) {
  QString group;
  for (const QString& raw : AText.split(u'\n')) {
    // The text is split at LF only; trimming takes off the CR that HierarchyText writes, so texts
    // with either line ending can be read.
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      group = line.mid(1, line.size() - 2);
      AViewer.AddGroup(group);
      continue;
    }
    // Names before the first group line belong to no group and are passed over.
    if (group.isEmpty()) continue;
    // A name that the viewer does not know is skipped, so a stored text may still list layers that
    // have since been removed.
    if (const std::shared_ptr<TGISLayer> layer = AViewer.Get(line)) layer->Group = group;
  }
}

// The group is created when the viewer does not have it yet. A missing viewer or kit layer is
// accepted and changes nothing, which lets OnDragDropLayerLoaded call this without its own check.
void TGClass_EGIS_Map::Hierarchy_MoveLayerToGroup(const std::shared_ptr<TGISLayer>& ALayer, const QString& AGroup) {
  if (!FGISView || !ALayer) return;
  if (!FGISView->Groups().contains(AGroup)) FGISView->AddGroup(AGroup);
  ALayer->Group = AGroup;
}

void TGClass_EGIS_Map::BuildLayerHierarchy() {
  if (FGISView) {
    // The loop runs over its own copy of the names, because deleting a group changes the viewer's
    // list.
    for (const QString& group : QStringList(FGISView->Groups())) FGISView->DeleteGroup(group);
    // A stored hierarchy wins. Only when it is missing or blank are all layers put into one common
    // group; a layer that a stored text does not name is given no group here.
    const QString hierarchy = MapSettings() ? MapSettings()->Hierarchy() : QString();
    if (!hierarchy.trimmed().isEmpty()) {
      ParseHierarchy(*FGISView, hierarchy);
    } else {
      const QString all = ResStr(QX_AllLayersGroup);
      FGISView->AddGroup(all);
      if (TGClass_EGIS_Layers* layers = EGIS_Layers())
        for (qint32 i = 0; i < layers->LayerCount(); ++i)
          if (TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i); layer && layer->TatukLayer())
            layer->TatukLayer()->Group = all;
    }
  }
  // The legend is updated even without a viewer, and only after the groups are complete, so that
  // it can show them.
  if (FLegend) FLegend->Legend_UpdateControl();
}

void TGClass_EGIS_Map::FinishMapLoad() {
  if (FGISView) {
    // A code of 0 in the settings means no projection is chosen there, and the viewer keeps what
    // it has after the build.
    if (MapSettings() && MapSettings()->EPSGCode() != 0) FGISView->SetEPSG(qint32(MapSettings()->EPSGCode()));
    SetActiveLayerNotified(FGISView->Items().isEmpty() ? nullptr : FGISView->Items().first());
  }
  if (OnMapLoaded) OnMapLoaded();
  // A map in its viewer keeps its mini-layout overlays in step with every redraw from now on.
  if (FMapMode == emm_Interactive && FGISView) OverlayHelper()->SetActive(true);
}

// The result belongs to the caller. Null means that there is no usable cache or that it gave
// nothing for this hash.
std::unique_ptr<TGISLayerVector> TGClass_EGIS_Map::GetCachedLayer(qint32 ALayerHash) {
  if (FCacheDatabase && FCacheDatabase->Ready()) return FCacheDatabase->Layer_Get(ALayerHash);
  return nullptr;
}

// The mode is a set of flags, so one call can read back all layers, the active one and the groups.
// Before the first RenderMap, and while one is running, the call does nothing.
void TGClass_EGIS_Map::GetCurrentMapSettingsFromGIS(TEGIS_ControlStatusModes ARefreshMode) {
  if (!FWasInitialized || FMapInLoadSettings) return;
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  if ((ARefreshMode & scs_AllLayers) && layers)
    for (qint32 i = 0; i < layers->LayerCount(); ++i)
      if (TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i); layer && layer->TatukLayer())
        layer->GetLayerParamsFromGIS();
  if (ARefreshMode & scs_ActiveLayer)
    if (TGClass_EGIS_LayerElementar* active = GetQuarloLayerByTatukLayer(FActiveKitLayer.get()))
      active->GetLayerParamsFromGIS();
  // The stored hierarchy is replaced only from a viewer that holds layers and yields some text. An
  // empty viewer, for example after a failed load, would otherwise wipe out the saved groups.
  if ((ARefreshMode & scs_LayerGroup) && FGISView && !FGISView->Items().isEmpty() && MapSettings()) {
    const QString text = HierarchyText(*FGISView);
    if (!text.isEmpty()) MapSettings()->SetHierarchy(text);
  }
}

// Texts are added to the list as given, with a line of 80 underscores between them. A list that
// already has entries also gets this line before the first new text, and layers with an empty
// error text add nothing.
void TGClass_EGIS_Map::GetMapLoadErrors(QStringList& Errors) const {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  if (!layers) return;
  for (qint32 i = 0; i < layers->LayerCount(); ++i) {
    TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i);
    if (!layer || !layer->HasLoadErrors()) continue;
    const QString text = layer->ErrorText().trimmed();
    if (text.isEmpty()) continue;
    if (!Errors.isEmpty()) Errors.append(QString(80, u'_') + QStringLiteral("\r\n"));
    Errors.append(text);
  }
}

QString TGClass_EGIS_Map::GetMapLoadInfos(QList<QStringList>* ALayerRows) const {
  // Both times come from the system clock, which can be set back during a load, so a negative span
  // counts as 0. While a load is running both stamps are equal and the duration is zero.
  const qint64 ms = std::max<qint64>(0, FStartBuildTimeStamp.msecsTo(FFinalizeBuildTimeStamp));
  // The parts are hours, minutes, seconds and milliseconds: 3723045 ms gives 01:02:03:045. The
  // hours are not limited to a day.
  const QString duration = QStringLiteral("%1:%2:%3:%4")
                               .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
                               .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                               .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                               .arg(ms % 1000, 3, 10, QLatin1Char('0'));
  // The rows are optional. A given list is emptied first and then gets one row per layer with its
  // name, type and build time in milliseconds.
  if (ALayerRows) {
    ALayerRows->clear();
    if (TGClass_EGIS_Layers* layers = EGIS_Layers())
      for (qint32 i = 0; i < layers->LayerCount(); ++i)
        if (TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i))
          ALayerRows->append({layer->DisplayName(), layer->LayerBasic()->LayerTypeShortDescription(),
                              QString::number(layer->MillisecondsBuildTime())});
  }
  return duration;
}

// Adding layers

TGClass_EGIS_LayerADC* TGClass_EGIS_Map::AppendDocumentLayer() {
  // The cast holds because the collection is asked for exactly this class. The new layer is in the
  // map from here on, before it is set up or built, so checks that may refuse it have to come
  // before this call.
  return static_cast<TGClass_EGIS_LayerADC*>(EGIS_Layers()->AddClassToCollection(TGClass_EGIS_LayerADC::StaticClass()));
}

// This is the last step of the methods that add and build a layer. With the handler, a layer that
// fails is shown and freed by OnDragDropLayerLoaded, which may happen inside BuildLayer. True
// means only that the layer is still in the map; with threaded loading it can fail and be removed
// later.
bool TGClass_EGIS_Map::BuildAdded(TGClass_EGIS_LayerElementar* ALayer, TEGIS_LoadMode ALoadMode, bool WithHandler) {
  if (WithHandler) ALayer->OnLayerLoaded = [this](TGClass_EGIS_LayerElementar* s) { OnDragDropLayerLoaded(s); };
  ALayer->BuildLayer(ALoadMode);
  // A layer that failed at once has been shown and discarded.
  return EGIS_Layers()->Items().contains(ALayer);
}

void TGClass_EGIS_Map::SetLayerADCInfo(TGClass_EGIS_LayerADC* ALayer, const TGClass_DocumentItem& ADoc,
                                       const QString& ADisplaySetting) {
  ALayer->SetADC_ID(quint32(ADoc.ADC_ID()));
  ALayer->LayerBasic()->SetLayerTypeByADCType(ADoc.ADC_TYPE());
  ALayer->LayerBasic()->SetDisplayName(ADoc.ADC_NAME());
  // An empty display setting leaves the layer's own configuration as it is.
  if (!ADisplaySetting.isEmpty()) ALayer->LayerBasic()->SetLayerConfigString(ADisplaySetting);
}

TGClass_EGIS_LayerADC* TGClass_EGIS_Map::PrepareLayerFromDoc(const TGClass_DocumentItem* ADoc,
                                                             const QString& ADisplaySetting) {
  // The document is checked before a layer is appended, so a refused one leaves the map unchanged.
  if (!ADoc || !IsEGISMapDocumentType(ADoc->ADC_TYPE())) return nullptr;
  TGClass_EGIS_LayerADC* layer = AppendDocumentLayer();
  SetLayerADCInfo(layer, *ADoc, ADisplaySetting);
  return BuildAdded(layer, UseThreadLoading) ? layer : nullptr;
}

TGClass_EGIS_LayerADC* TGClass_EGIS_Map::AddLayerFromDoc(const TGClass_DocumentItem* ADoc, qint32 AEPSGCode,
                                                         const TGIS_Extent& AExtent, const QString& ADisplaySetting) {
  if (!ADoc || !IsEGISMapDocumentType(ADoc->ADC_TYPE())) return nullptr;
  TGClass_EGIS_LayerADC* layer = AppendDocumentLayer();
  SetLayerADCInfo(layer, *ADoc, ADisplaySetting);
  // A negative code would turn into a huge unsigned number, so it is stored as 0.
  layer->SetEPSGCode(quint32(std::max(0, AEPSGCode)));
  layer->SpecialParams()->SetParamString(ParamLines({{"XMIN", ExtentNumber(AExtent.XMin)},
                                                     {"YMIN", ExtentNumber(AExtent.YMin)},
                                                     {"XMAX", ExtentNumber(AExtent.XMax)},
                                                     {"YMAX", ExtentNumber(AExtent.YMax)}}));
  // Without the handler the view, the groups and the active layer stay as they are, and a layer
  // with load errors stays in the map instead of being shown and removed.
  return BuildAdded(layer, UseCompleteLoading, false) ? layer : nullptr;
}

TGClass_EGIS_LayerADC* TGClass_EGIS_Map::PrepareWMSLayerFromDoc(const TGClass_DocumentItem* ADoc,
                                                                const QString& ADisplayName, const QString& ATechName) {
  // Only documents of type URL are taken, in any letter case. The technical name becomes the whole
  // parameter text as it is, not a set of NAME=VALUE lines.
  if (!ADoc || ADoc->ADC_TYPE().compare(QStringLiteral("URL"), Qt::CaseInsensitive) != 0) return nullptr;
  TGClass_EGIS_LayerADC* layer = AppendDocumentLayer();
  layer->SetADC_ID(quint32(ADoc->ADC_ID()));
  layer->LayerBasic()->SetLayerType(lt_WMS);
  layer->LayerBasic()->SetDisplayName(ADisplayName);
  layer->SpecialParams()->SetParamString(ATechName);
  return BuildAdded(layer, UseThreadLoading) ? layer : nullptr;
}

TGClass_EGIS_LayerADC* TGClass_EGIS_Map::PrepareWMSLayer(const QString& AURL, const QString& ADisplayName,
                                                         const QString& ATechName, const QString& AFormat,
                                                         qint32 AEPSGCode, TEGISLayerType ALayerType) {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  // An address that is already used by a WMS layer of this map is refused with null before
  // anything is added. The letter case is ignored, and layers of other types are not compared.
  for (qint32 i = 0; i < layers->LayerCount(); ++i) {
    auto* other = QuarloDynCast<TGClass_EGIS_LayerADC>(layers->LayerAt(i));
    if (!other || other->LayerBasic()->GetLayerType() != lt_WMS) continue;
    // The address a WMS layer uses: its kit layer's service, else its source parameter.
    const QString used = other->SpecialParams()->Value(QStringLiteral("PATH"));
    if (used.compare(AURL, Qt::CaseInsensitive) == 0) return nullptr;
  }
  TGClass_EGIS_LayerADC* layer = AppendDocumentLayer();
  layer->SetADC_ID(0);
  layer->LayerBasic()->SetLayerType(ALayerType);
  layer->LayerBasic()->SetDisplayName(ADisplayName);
  // An empty format leaves out its line, but an EPSG code of 0 is still written as "EPSG=0",
  // because its text is not empty.
  layer->SpecialParams()->SetParamString(ParamLines({{"LAYER", ATechName},
                                                     {"PATH", AURL},
                                                     {"FORMAT", AFormat},
                                                     {"EPSG", QString::number(AEPSGCode)}}));
  // A failed layer is already freed when BuildAdded returns, so only the answer is used from here
  // on, not the pointer.
  const bool kept = BuildAdded(layer, UseCompleteLoading);
  LayerHostInvalidate();
  return kept ? layer : nullptr;
}

// The layer is added and set up but not built, so no viewer is needed. It appears when RenderMap
// builds the map, or when the caller builds it as PrepareTMSLayer does.
TGClass_EGIS_LayerADC* TGClass_EGIS_Map::PrepareTMSLayer_NonVisual(const TGClass_EGIS_TMSConfig& AServiceConfig) {
  TGClass_EGIS_LayerADC* layer = AppendDocumentLayer();
  layer->SetADC_ID(0);
  layer->LayerBasic()->SetLayerType(lt_TMS);
  layer->LayerBasic()->SetDisplayName(AServiceConfig.ServiceName());
  layer->SpecialParams()->SetParamString(AServiceConfig.ServiceConfigString());
  return layer;
}

TGClass_EGIS_LayerADC* TGClass_EGIS_Map::PrepareTMSLayer(const QString& AUrl, const QString& ADisplayName) {
  const QString params = TGisHelper::GetTMSParamsString(ADisplayName, AUrl);
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  // The whole parameter text is compared, so the same address under another display name can count
  // as a different layer. A match gives null, whereas the overload with a service configuration
  // raises an error.
  for (qint32 i = 0; i < layers->LayerCount(); ++i)
    if (auto* other = QuarloDynCast<TGClass_EGIS_LayerADC>(layers->LayerAt(i));
        other && other->LayerBasic()->GetLayerType() == lt_TMS && other->SpecialParams()->ParamString() == params)
      return nullptr;
  TGClass_EGIS_LayerADC* layer = AppendDocumentLayer();
  layer->SetADC_ID(0);
  layer->LayerBasic()->SetLayerType(lt_TMS);
  layer->LayerBasic()->SetDisplayName(ADisplayName);
  layer->SpecialParams()->SetParamString(params);
  return BuildAdded(layer, UseCompleteLoading) ? layer : nullptr;
}

TGClass_EGIS_LayerADC* TGClass_EGIS_Map::PrepareTMSLayer(const TGClass_EGIS_TMSConfig& AServiceConfig, TEGIS_LoadMode) {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  // The check comes before the layer is created, so the error leaves the map as it was. The
  // message names the layer that already uses this configuration.
  for (qint32 i = 0; i < layers->LayerCount(); ++i)
    if (auto* other = QuarloDynCast<TGClass_EGIS_LayerADC>(layers->LayerAt(i));
        other && other->LayerBasic()->GetLayerType() == lt_TMS &&
        other->SpecialParams()->ParamString().compare(AServiceConfig.ServiceConfigString(), Qt::CaseInsensitive) == 0)
      throw EQuarloError::CreateResFmt(QX_TMSAlreadyInMap, {other->DisplayName()});
  TGClass_EGIS_LayerADC* layer = PrepareTMSLayer_NonVisual(AServiceConfig);
  const bool kept = BuildAdded(layer, UseCompleteLoading);
  LayerHostInvalidate();
  return kept ? layer : nullptr;
}

TGClass_EGIS_LayerADC* TGClass_EGIS_Map::PrepareADOLayer(const QString& AMDBFileName, const QString& ALayerName) {
  TGClass_EGIS_LayerADC* layer = AppendDocumentLayer();
  layer->SetADC_ID(0);
  layer->LayerBasic()->SetLayerType(lt_MDB);
  layer->LayerBasic()->SetDisplayName(ALayerName);
  // The kit reads the table through an ADO connection: the Jet provider opens the given file, and
  // the dialect line matches its SQL.
  layer->SpecialParams()->SetParamString(
      ParamLines({{"LAYER", ALayerName},
                  {"DIALECT", QStringLiteral("MSJET")},
                  {"ADO", QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + AMDBFileName}}));
  return BuildAdded(layer, UseThreadLoading) ? layer : nullptr;
}

TGClass_EGIS_LayerCrossSection* TGClass_EGIS_Map::PrepareCrossSectionFromDoc(const TGClass_DocumentItem* ADoc) {
  if (!ADoc || ADoc->ADC_TYPE().compare(QStringLiteral("QGF"), Qt::CaseInsensitive) != 0) return nullptr;
  auto* layer = static_cast<TGClass_EGIS_LayerCrossSection*>(
      EGIS_Layers()->AddClassToCollection(TGClass_EGIS_LayerCrossSection::StaticClass()));
  layer->AddDocReference(*ADoc);
  layer->LayerBasic()->SetDisplayName(ADoc->ADC_NAME());
  return BuildAdded(layer, UseThreadLoading) ? layer : nullptr;
}

TGClass_EGIS_LayerCrossSection* TGClass_EGIS_Map::PrepareCrossSectionFromMultiDoc(
    const QList<const TGClass_DocumentItem*>& ADocList) {
  auto* layer = static_cast<TGClass_EGIS_LayerCrossSection*>(
      EGIS_Layers()->AddClassToCollection(TGClass_EGIS_LayerCrossSection::StaticClass()));
  // One layer takes all the documents together, and null entries are skipped. It is named with the
  // common text for cross sections, since no single document name would fit.
  for (const TGClass_DocumentItem* doc : ADocList)
    if (doc) layer->AddDocReference(*doc);
  layer->LayerBasic()->SetDisplayName(ResStr(kCrossSections));
  return BuildAdded(layer, UseThreadLoading) ? layer : nullptr;
}

TGClass_EGIS_LayerQuery* TGClass_EGIS_Map::PrepareQuarloQueryLayerFromQOMNode(IEGISQueryLayerNode* AKnoten) {
  TGClass_GQQuery* query = AKnoten ? AKnoten->QueryNode_ObjectQuery() : nullptr;
  if (!query) return nullptr;
  // A query with several single queries is accepted only if they run as a sequence. The error is
  // raised before the layer is added.
  if (!query->Queries()->ExecuteSequence() && query->SingleQueries()->Count() > 1)
    throw EQuarloError::CreateResFmt(QX_QueryWithSeveralSubQueries, {query->QueryName()});
  auto* layer = static_cast<TGClass_EGIS_LayerQuery*>(
      EGIS_Layers()->AddClassToCollection(TGClass_EGIS_LayerQuery::StaticClass()));
  layer->GQQuery()->AssignClass(query);
  layer->SetTemplateObjID(query->TemplateObjID);
  layer->LayerBasic()->SetDisplayName(AKnoten->QueryNode_UserClassName());
  layer->LayerBasic()->SetLayerType(lt_QuarloQuery);
  return BuildAdded(layer, UseCompleteLoading) ? layer : nullptr;
}

TGClass_EGIS_LayerQuery* TGClass_EGIS_Map::PrepareQuarloQueryLayerFromTable(TGClass_Table* ATable) {
  auto* layer = static_cast<TGClass_EGIS_LayerQuery*>(
      EGIS_Layers()->AddClassToCollection(TGClass_EGIS_LayerQuery::StaticClass()));
  // The new layer is already counted, so in a map that held two layers it is named TableLayer_3.
  layer->LayerBasic()->SetDisplayName(QStringLiteral("TableLayer_") + QString::number(EGIS_Layers()->LayerCount()));
  layer->LayerBasic()->SetLayerType(lt_QuarloQuery);
  layer->SetForeignTable(ATable);
  layer->SetUseEPSGRecordValues(true);
  layer->SetLayerEPSGCode(3785);
  return BuildAdded(layer, UseCompleteLoading) ? layer : nullptr;
}

TGClass_EGIS_LayerQuarloDatapool* TGClass_EGIS_Map::PrepareDatapoolLayer(TGClass_Database* ADatabase) {
  auto* layer = static_cast<TGClass_EGIS_LayerQuarloDatapool*>(
      EGIS_Layers()->AddClassToCollection(TGClass_EGIS_LayerQuarloDatapool::StaticClass()));
  if (ADatabase) layer->LayerBasic()->SetDisplayName(ADatabase->DatabaseName());
  return BuildAdded(layer, UseThreadLoading) ? layer : nullptr;
}

void TGClass_EGIS_Map::OnDragDropLayerLoaded(TGClass_EGIS_LayerElementar* Sender) {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  // The sender is only looked up by its address at first. A report from a layer that has left the
  // map gives -1 and ends here before anything of the layer is read.
  const qint32 index = layers && Sender ? qint32(layers->Items().indexOf(Sender)) : -1;
  if (!Sender || index < 0) return;
  if (Sender->HasLoadErrors()) {
    // The texts are shown only when the user interface has set a function for it; the failed layer
    // is removed in either case.
    if (const auto& show = QuarloUIBridge().UIOnShowProtokoll()) {
      TStringList lines;
      for (const QString& line : Sender->ErrorStack()) lines.Add(line);
      show(lines, ResStr(kMsgError), ResStr(kMapsModule));
    }
    // The viewer deletes by name, so this first makes sure that the name leads to this very kit
    // layer and not to another one that is called the same.
    if (FGISView && Sender->TatukLayer() && FGISView->Get(Sender->TatukLayer()->Name) == Sender->TatukLayer())
      FGISView->Delete(Sender->TatukLayer()->Name);
    // The active kit layer must be let go before the layer is freed, because the comparison still
    // reads from the sender.
    if (FActiveKitLayer && FActiveKitLayer == Sender->TatukLayer()) FActiveKitLayer.reset();
    // Freed last: nothing of the layer (nor of its handler) is used after this line.
    layers->AtFree(index);
  } else {
    const std::shared_ptr<TGISLayer> kit = Sender->TatukLayer();
    // The view takes the new layer's extent, with room for its point markers and labels at
    // the edges.
    if (FGISView && Sender->LayerBasic()->GetLayerType() != lt_TMS && kit)
      FGISView->SetVisibleExtent(GISExtentShowingMarks(*FGISView, kit->Extent, *kit));
    // A layer added later is put into the common group even when the map uses a stored hierarchy;
    // the group is created if it is missing.
    Hierarchy_MoveLayerToGroup(kit, ResStr(QX_AllLayersGroup));
    SetActiveLayerNotified(kit);
  }
  // The layer list beside the map shows the added layer (or no longer the failed one).
  if (FLegend) FLegend->Legend_UpdateControl();
  LayerHostInvalidate();
}

// This sets up a map without a viewer: a projection code, where a negative one becomes 0, and on
// request an OpenStreetMap background layer that is built later by RenderMap.
void TGClass_EGIS_Map::MapsManager_PrepareDefaultsNonVisual(bool UseOSM, qint32 AEPSGCode) {
  MapSettings()->SetEPSGCode(quint32(std::max(0, AEPSGCode)));
  if (!UseOSM) return;
  TQuarloPtr<TGClass_EGIS_TMSConfig> config = TGClass_EGIS_TMSConfig::CreateRoot();
  // The defaults have to be filled in before the layer is made, since it takes its name and
  // parameters from the configuration.
  config->InitOSMDefaults();
  PrepareTMSLayer_NonVisual(*config);
}

// Removing and changing layers

void TGClass_EGIS_Map::RemoveEGISLayer(qint32 AIndex) {
  TGClass_EGIS_LayerElementar* layer = GetLayer(AIndex);  // checks the index
  TViewerLock lock(FGISView);
  if (FGISView && layer && layer->TatukLayer()) {
    // This shared pointer keeps the kit layer alive while the viewer drops it. It is deleted only
    // if its name leads to this same object, so another layer of that name stays.
    const std::shared_ptr<TGISLayer> kit = layer->TatukLayer();
    kit->Group.clear();
    if (FGISView->Get(kit->Name) == kit) FGISView->Delete(kit->Name);
  }
  // This has to come before AtFree, as the layer can no longer be asked for its kit layer
  // afterwards.
  if (layer && FActiveKitLayer && FActiveKitLayer == layer->TatukLayer()) FActiveKitLayer.reset();
  EGIS_Layers()->AtFree(AIndex);
  if (FGISView) {
    // The first layer left in the viewer becomes active, whichever layer was active before; with
    // none left there is no active layer.
    SetActiveLayerNotified(FGISView->Items().isEmpty() ? nullptr : FGISView->Items().first());
    FGISView->SetVisibleExtent(FGISView->VisibleExtent());
  }
  LayerHostInvalidate();
}

bool TGClass_EGIS_Map::RemoveActiveLayer() {
  // Without an active layer, or with one that belongs to no layer of the map, the index is -1 and
  // the user is not asked.
  const qint32 index = GetQuarloLayerIndexByTatukLayer(FActiveKitLayer.get());
  if (index < 0) return false;
  const QString name = GetLayer(index)->DisplayName();
  // No is the default button, and any answer other than Yes keeps the layer.
  if (AskMessage(ResStrFmt(kConfirmRemoveLayer, {name}), ResStr(kConfirmation), MsgDlgButtons({mbYes, mbNo}), mbNo,
                 mtConfirmation) != mrYes)
    return false;
  RemoveEGISLayer(index);
  return true;
}

bool TGClass_EGIS_Map::RemoveLayerByName(const QString& AName) {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  for (qint32 i = 0; i < layers->LayerCount(); ++i)
    if (TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i);
        layer && layer->DisplayName().compare(AName, Qt::CaseInsensitive) == 0) {
      // Only the first layer of this name is removed. The loop must end here, because the removal
      // shifts the indexes and changes the count.
      RemoveEGISLayer(i);
      return true;
    }
  return false;
}

// The layer object stays in its place in the map while its kit layer is thrown away and built
// anew. False means that nothing was rebuilt: no layer was given, or BeforeRefresh declined.
bool TGClass_EGIS_Map::RefreshLayer(TGClass_EGIS_LayerElementar* ALayer, bool DoParamRefresh) {
  if (!ALayer) return false;
  // Changes made in the viewer are read back from the active kit layer while it still exists;
  // further down the old kit layer is dropped.
  GetCurrentMapSettingsFromGIS(scs_ActiveLayer);
  if (DoParamRefresh && !ALayer->BeforeRefresh()) return false;
  const bool legendShown = FLegend && FLegend->LegendVisible();
  if (legendShown) FLegend->SetLegendVisible(false);
  // The legend is hidden during the rebuild and shown again on every way out, including an
  // exception from the build. As the viewer lock is created after this object, it is released
  // before the legend comes back.
  struct TLegendBack {
    IEGISMapLegend* Legend;
    bool Shown;
    ~TLegendBack() {
      if (Shown) Legend->SetLegendVisible(true);
    }
  } legendBack{FLegend, legendShown};
  TViewerLock lock(FGISView);
  // The local pointer holds the old kit layer until it has been taken out of the viewer, the
  // active layer and the layer itself, so nothing is left pointing at it when the new one is
  // built.
  if (const std::shared_ptr<TGISLayer> old = ALayer->TatukLayer()) {
    if (FGISView && FGISView->Get(old->Name) == old) FGISView->Delete(old->Name);
    if (FActiveKitLayer == old) FActiveKitLayer.reset();
    ALayer->SetKitLayer(nullptr);
  }
  // This handler replaces the one from loading or adding. A layer that fails during a refresh
  // therefore stays in the map with its errors, and a rebuilt kit layer is moved back to the
  // layer's place by the sorting.
  ALayer->OnLayerLoaded = [this](TGClass_EGIS_LayerElementar* Sender) {
    if (!Sender) return;
    SyncViewerLayerOrder();
    if (OnMapActiveLayerContentChanged) OnMapActiveLayerContentChanged();
  };
  ALayer->BuildLayer(UseCompleteLoading);
  // The active layer was let go if it was the old kit layer, so the new one is set here, even when
  // another layer was active before.
  SetActiveLayerNotified(ALayer->TatukLayer());
  return true;
}

bool TGClass_EGIS_Map::RefreshActiveLayer(bool DoParamRefresh) {
  TGClass_EGIS_LayerElementar* layer = GetQuarloLayerByTatukLayer(FActiveKitLayer.get());
  return layer ? RefreshLayer(layer, DoParamRefresh) : false;
}

void TGClass_EGIS_Map::RefreshActiveLayerParams() {
  if (TGClass_EGIS_LayerElementar* layer = GetQuarloLayerByTatukLayer(FActiveKitLayer.get())) layer->ReloadLayerParams();
}

void TGClass_EGIS_Map::ExchangeLayers(qint32 ASourceLayerIndex, qint32 ADestLayerIndex) {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  GetLayer(ASourceLayerIndex);  // checks both indexes
  GetLayer(ADestLayerIndex);
  if (ASourceLayerIndex == ADestLayerIndex) return;
  layers->Exchange(ASourceLayerIndex, ADestLayerIndex);
  if (FGISView) {
    const qsizetype n = FGISView->Items().size();
    // The viewer can hold fewer layers than the map, for example when some failed to load. If one
    // of the places does not exist there, the viewer is left alone.
    if (ASourceLayerIndex < n && ADestLayerIndex < n) {
      const qint32 lo = std::min(ASourceLayerIndex, ADestLayerIndex), hi = std::max(ASourceLayerIndex, ADestLayerIndex);
      // Two moves make one exchange. For A B C D with places 1 and 3, moving 3 to 1 gives A D B C,
      // and moving 2 to 3 gives A D C B. For neighbours the second move changes nothing.
      FGISView->Move(hi, lo);
      FGISView->Move(lo + 1, hi);
    }
  }
  LayerHostInvalidate();
}

// Questions about the layers

qint32 TGClass_EGIS_Map::GetQuarloLayerIndexByTatukLayer(const TGISLayer* ASearchLayer) const {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  // A null search must end here, because it would otherwise match the first layer that has no kit
  // layer.
  if (!ASearchLayer || !layers) return -1;
  for (qint32 i = 0; i < layers->LayerCount(); ++i)
    if (TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i); layer && layer->TatukLayer().get() == ASearchLayer)
      return i;
  return -1;
}

TGClass_EGIS_LayerElementar* TGClass_EGIS_Map::GetQuarloLayerByTatukLayer(const TGISLayer* ASearchLayer) const {
  const qint32 index = GetQuarloLayerIndexByTatukLayer(ASearchLayer);
  return index < 0 ? nullptr : EGIS_Layers()->LayerAt(index);
}

bool TGClass_EGIS_Map::IsDummyLayer(const TGISLayer* ALayer) const {
  // A dummy is a kit layer that no layer of this map owns, such as one put directly into the
  // viewer; null counts as one as well.
  return !ALayer || GetQuarloLayerIndexByTatukLayer(ALayer) < 0;
}

TGClass_EGIS_LayerElementar* TGClass_EGIS_Map::GetQuarloLayer(const QString& AName) const {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  // This search minds the letter case, while GetQuarloLayerVector and RemoveLayerByName ignore it.
  // With equal names the first layer wins.
  for (qint32 i = 0; layers && i < layers->LayerCount(); ++i)
    if (TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i); layer && layer->DisplayName() == AName) return layer;
  return nullptr;
}

TGClass_EGIS_LayerElementarVector* TGClass_EGIS_Map::GetQuarloLayerVector(const QString& AName) const {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  for (qint32 i = 0; layers && i < layers->LayerCount(); ++i)
    if (auto* layer = QuarloDynCast<TGClass_EGIS_LayerElementarVector>(layers->LayerAt(i));
        layer && layer->IsVectorLayer() && layer->DisplayName().compare(AName, Qt::CaseInsensitive) == 0)
      return layer;
  return nullptr;
}

bool TGClass_EGIS_Map::IsTopLayer(const TGClass_EGIS_LayerElementar* ALayer) const {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  // The last layer of the collection is the top one: of three layers it has index 2, and 2 + 1
  // equals the count. The bottom layer is the one at index 0.
  return ALayer && layers && layers->Items().indexOf(ALayer) + 1 == layers->LayerCount();
}

bool TGClass_EGIS_Map::IsBottomLayer(const TGClass_EGIS_LayerElementar* ALayer) const {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  return ALayer && layers && layers->Items().indexOf(ALayer) == 0;
}

bool TGClass_EGIS_Map::ContainsLayerType(TEGISLayerType AType) const { return ContainsLayerClass({AType}); }

bool TGClass_EGIS_Map::ContainsLayerClass(const QList<TEGISLayerType>& ALayerClass) const {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  for (qint32 i = 0; layers && i < layers->LayerCount(); ++i)
    if (TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i);
        layer && ALayerClass.contains(layer->LayerBasic()->GetLayerType()))
      return true;
  return false;
}

// One layer with load errors is enough. Drawing into a page depends on this:
// PrepareDrawQuarloClass raises an error after loading such a map, and DrawQuarloClass returns
// false for it.
bool TGClass_EGIS_Map::ContainsErrorLayer() const {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  for (qint32 i = 0; layers && i < layers->LayerCount(); ++i)
    if (TGClass_EGIS_LayerElementar* layer = layers->LayerAt(i); layer && layer->HasLoadErrors()) return true;
  return false;
}

bool TGClass_EGIS_Map::HasWebLayer() const { return ContainsLayerClass({lt_WMS, lt_TMS, lt_WMTS}); }

bool TGClass_EGIS_Map::HasActiveFilters() const {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  // Only vector layers can carry a scope condition here; for other layers the cast gives null and
  // they are passed over.
  for (qint32 i = 0; layers && i < layers->LayerCount(); ++i)
    if (auto* layer = QuarloDynCast<TGClass_EGIS_LayerElementarVector>(layers->LayerAt(i));
        layer && layer->HasScopeCondition())
      return true;
  return false;
}
