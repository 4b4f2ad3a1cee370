/*
 * Keeps the small layouts drawn over the map in step with the objects of its query layers. Once
 * active, the helper listens for the end of the viewer's drawing and, in interactive mode,
 * rebuilds: it collects the objects in view for each active layer and hands them to that layer's
 * layouts. Redrawing then paints what the layouts hold without searching again. In layout mode the
 * extent to search is DisplayExtent, which has to be set before a rebuild.
 */
#include "gis/layout/EGIS_OverlayHelper.h"

#include <algorithm>

#include "base/Quarlo.Progress.h"
#include "gis/layers/TG_EGIS_LayerConfig.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/EGISAttributeQuery.h"
#include "graphics/pages/TG_CoordinateSystems.h"
#include "project/TG_Database.h"

// Each missing link (no settings, no layouts) gives an empty list, so callers can loop over the
// result directly.
QList<TGClass_EGIS_MiniLayout*> EGISLayerMiniLayouts(const TGClass_EGIS_LayerQuery& ALayer) {
  TGClass_EGIS_LayerConfig* config = ALayer.QueryLayerConfig();
  auto* layouts = config ? QuarloDynCast<TGClass_EGIS_MiniLayouts>(config->GetMiniLayouts()) : nullptr;
  return layouts ? layouts->Layouts() : QList<TGClass_EGIS_MiniLayout*>();
}

namespace {
// Keeps the map's layer order, which thereby also decides the order of drawing and which layout is
// found first by name.
QList<TGClass_EGIS_LayerQuery*> QueryLayers(const TGClass_EGIS_Map& AMap, bool AActiveOnly) {
  QList<TGClass_EGIS_LayerQuery*> out;
  for (qint32 i = 0; i < AMap.EGIS_Layers()->LayerCount(); ++i)
    if (auto* q = QuarloDynCast<TGClass_EGIS_LayerQuery>(AMap.EGIS_Layers()->LayerAt(i)))
      if (!AActiveOnly || q->Active()) out << q;
  return out;
}

// The extent in another system: both corners converted, then ordered.
TGIS_Extent ConvertExtent(const TGIS_Extent& E, qint32 AFrom, qint32 ATo) {
  // 0 stands for an unknown system: without both systems the extent is used as it is, and so it is
  // after a failed conversion.
  if (AFrom == 0 || ATo == 0 || AFrom == ATo) return E;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!ConvertCoordinates2D(AFrom, ATo, E.XMin, E.YMin, x1, y1) || !ConvertCoordinates2D(AFrom, ATo, E.XMax, E.YMax, x2, y2))
    return E;
  // A conversion can swap the order of the corners, and Intersects relies on minimum not exceeding
  // maximum.
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Touching edges count: X ranges 0 to 10 and 10 to 20 intersect.
bool Intersects(const TGIS_Extent& A, const TGIS_Extent& B) {
  return A.XMin <= B.XMax && B.XMin <= A.XMax && A.YMin <= B.YMax && B.YMin <= A.YMax;
}

// The layer's scale range allows the scale: a non-zero MinScale above it or a non-zero
// MaxScale below it excludes.
bool ScaleAllowed(const TGISLayer& ALayer, double AScale) {
  // A limit that is 0 or not a number does not restrict. With MinScale 0.001 a scale of 0.0005 is
  // excluded and 0.001 itself is allowed.
  const double minScale = ALayer.Params.Value(QStringLiteral("MinScale")).toDouble();
  const double maxScale = ALayer.Params.Value(QStringLiteral("MaxScale")).toDouble();
  if (minScale != 0 && minScale > AScale) return false;
  if (maxScale != 0 && maxScale < AScale) return false;
  return true;
}
}  // namespace

std::unique_ptr<TQuarloEGISOverlayHelper> TQuarloEGISOverlayHelper::CreateFromMap(TG_Quarlo* AParentMap) {
  auto* map = QuarloDynCast<TGClass_EGIS_Map>(AParentMap);
  return map ? std::make_unique<TQuarloEGISOverlayHelper>(map) : nullptr;
}

// The viewer may go before the map (and its helper) or after it: the helper never reaches into
// a viewer on its way out, and the notice it left there does nothing once the helper is gone.
TQuarloEGISOverlayHelper::~TQuarloEGISOverlayHelper() = default;

// Safe to call again with true: it keeps a subscription to the present viewer, moves to a new one
// if the map's viewer has changed, and rebuilds each time.
void TQuarloEGISOverlayHelper::SetActive(bool Value) {
  TGISViewer* viewer = FMap->GISView();
  if (FSubscription && (!Value || FSubscribedViewer != viewer)) {
    // Only the map's present viewer is known to be alive.
    if (FSubscribedViewer && FSubscribedViewer == viewer) FSubscribedViewer->UnsubscribeDrawingFinished(FSubscription);
    FSubscription = 0;
    FSubscribedViewer = nullptr;
  }
  if (Value && !FSubscription && viewer) {
    // The notice holds only a weak reference to FAlive and tests it before it touches the helper,
    // since the viewer may still call it after the helper has gone.
    FSubscription = viewer->SubscribeDrawingFinished([this, alive = std::weak_ptr<int>(FAlive)] {
      if (!alive.expired()) SubscribedEvent(1);
    });
    FSubscribedViewer = viewer;
  }
  FActive = Value;
  if (Value) RebuildOverlays(nullptr);
}

qint32 TQuarloEGISOverlayHelper::DPI() const {
  return FMap->GISView() ? qint32(FMap->GISView()->Dpi()) : 96;
}

// Outside interactive mode a finished drawing does not start a rebuild; the caller has to ask for
// one.
void TQuarloEGISOverlayHelper::SubscribedEvent(qint32 AEvent) {
  if (AEvent == 1 && MapMode == emm_Interactive) RebuildOverlays(nullptr);
}

TGIS_Extent TQuarloEGISOverlayHelper::SearchExtent() const {
  if (MapMode == emm_Layout) return DisplayExtent;
  return FMap->GISView() ? FMap->GISView()->VisibleExtent() : TGIS_Extent{};
}

// With a list, each identifier gives its first matching shape, whatever the extent or scale;
// unknown ones are left out and repeated ones appear again. Without a list, every shape in view
// with an identifier is taken, so an object with several shapes can appear several times.
TEGISOverlayRequests TQuarloEGISOverlayHelper::RequestedObjects(TGClass_EGIS_LayerQuery& ALayer,
                                                                const QStringList* AIDList) const {
  TEGISOverlayRequests out;
  const TGISLayerVector* kit = ALayer.AsVectorLayer();
  const QString field = ALayer.GetObjIDFieldname();
  if (!kit || field.isEmpty()) return out;
  if (AIDList) {
    for (const QString& id : *AIDList) {
      // The identifier is a quoted literal of the filter, its quotes doubled.
      const TGISAttributeQuery condition(field + u'=' + TGISAttributeQuery::QuotedLiteral(id), *kit);
      for (const TGISShape& s : kit->Shapes)
        if (condition.Matches(s)) {
          out.append({id, s});
          break;
        }
    }
    return out;
  }
  const qint32 viewEPSG = FMap->GISView() ? FMap->GISView()->EPSG() : 0;
  // The search extent is converted once into the layer's system, so the shapes can be compared as
  // they are.
  const TGIS_Extent extent = ConvertExtent(SearchExtent(), viewEPSG, kit->EPSG);
  const double scale = FMap->GISView() ? FMap->GISView()->Scale() : 0;
  if (!ScaleAllowed(*kit, scale)) return out;
  const qint32 pos = kit->FieldIndex(field);
  if (pos < 0) return out;
  for (const TGISShape& s : kit->Shapes) {
    if (!Intersects(s.Extent, extent) || pos >= s.Values.size()) continue;
    const QString id = s.Values.at(pos).toString();
    if (!id.isEmpty()) out.append({id, s});
  }
  return out;
}

void TQuarloEGISOverlayHelper::RebuildOverlays(const QStringList* AIDList) {
  // A rebuild may set off events that ask for another one; such nested calls return at once. The
  // guard clears the flag on every way out, also when an exception passes.
  if (FRebuilding || !FMap) return;
  struct TGuard {
    bool& Flag;
    explicit TGuard(bool& F) : Flag(F) { Flag = true; }
    ~TGuard() { Flag = false; }
  } guard(FRebuilding);
  // The shared progress window for the rebuild, released also when an error passes.
  const TProgressScope progress(quint16(10212), 0);
  ++FRebuildCount;
  bool processed = false;
  TGClass_Database* db = FMap->Database();
  const QString dbName = db ? db->DatabaseName() : QString();
  for (TGClass_EGIS_LayerQuery* layer : QueryLayers(*FMap, true)) {
    const QList<TGClass_EGIS_MiniLayout*> layouts = EGISLayerMiniLayouts(*layer);
    if (layouts.isEmpty()) continue;
    // Searched once per layer and shared by all its layouts. An empty list is passed on as well,
    // so the layouts learn that nothing is requested now.
    const TEGISOverlayRequests list = RequestedObjects(*layer, AIDList);
    for (TGClass_EGIS_MiniLayout* m : layouts) {
      // Resolution, mode and view are set before ProcessOverlays, so that it works with the
      // current values.
      m->SetDPI(DPI());
      m->SetMapMode(MapMode);
      m->InPrintPreview = FMap->InPrintPreview;
      m->MapView = FMap->GISView();
      m->ProcessOverlays(dbName, list, OnOverlayImageCreate, OnOverlayImageRemove);
      processed = true;
    }
  }
  // One redraw request after all layers, and none if no layout was processed.
  if (processed) FMap->LayerHostInvalidate();
}

void TQuarloEGISOverlayHelper::RedrawOverlays(QPainter& ARenderer) {
  for (TGClass_EGIS_LayerQuery* layer : QueryLayers(*FMap, true))
    for (TGClass_EGIS_MiniLayout* m : EGISLayerMiniLayouts(*layer)) m->DrawToPosition(ARenderer);
}

// Answers whether an active layer has an active layout, not whether any object is in view at the
// moment.
bool TQuarloEGISOverlayHelper::HasOverlays() const {
  for (TGClass_EGIS_LayerQuery* layer : QueryLayers(*FMap, true))
    for (TGClass_EGIS_MiniLayout* m : EGISLayerMiniLayouts(*layer))
      if (m->Active()) return true;
  return false;
}

// Looks through inactive layers too, unlike drawing and rebuilding. If a name occurs twice, the
// first in layer order wins.
TGClass_EGIS_MiniLayout* TQuarloEGISOverlayHelper::FindMiniLayout(const QString& ALayoutName) const {
  for (TGClass_EGIS_LayerQuery* layer : QueryLayers(*FMap, false))
    for (TGClass_EGIS_MiniLayout* m : EGISLayerMiniLayouts(*layer))
      if (m->GetUserClassName() == ALayoutName) return m;
  return nullptr;
}

TEGISOverlayObject* TQuarloEGISOverlayHelper::FindActiveOverlayObject(const QString& ALayoutName,
                                                                      const QString& AObjectID) const {
  TGClass_EGIS_MiniLayout* m = FindMiniLayout(ALayoutName);
  return m ? m->GetOverlayObjectByID(AObjectID) : nullptr;
}

// For an unknown name both arguments keep their values, so the caller should set them beforehand.
void TQuarloEGISOverlayHelper::OverlayDimensionByName(const QString& ALayoutName, qint32& AXSize,
                                                      qint32& AYSize) const {
  if (TGClass_EGIS_MiniLayout* m = FindMiniLayout(ALayoutName)) {
    AXSize = m->GetLayoutSizeX_CMM();
    AYSize = m->GetLayoutSizeY_CMM();
  }
}

// Top left is also the answer for an unknown name, so it does not show that the layout exists.
TPlacementCorner TQuarloEGISOverlayHelper::OverlayPlacementByName(const QString& ALayoutName) const {
  TGClass_EGIS_MiniLayout* m = FindMiniLayout(ALayoutName);
  return m ? m->GetPlacementCorner() : pc_TopLeft;
}
