// What a map window calls while the user works with a loaded map: clicks and rectangles
// under the mouse method, the selection and its object identifiers, the scale, zooming to a
// layer, and the layer groups of the legend.
#include <QSet>
#include <algorithm>

#include "base/Quarlo.Dialogs.h"
#include "base/SysFormat.h"
#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/furniture/EGISHelper.h"
#include "gis/layout/EGIS_OverlayHelper.h"
#include "gis/map/TG_EGIS_Behavior.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQQuery.h"

namespace {
// The share of the layer's larger side left free on each side when the view fits a layer.
TGClass_EGIS_LayerElementarVector* AsVector(TGClass_EGIS_LayerElementar* L) {
  // Null in gives null out, so callers pass lookup results on without a test of their own. A layer
  // has to report itself as a vector layer and also be of the vector class.
  return L && L->IsVectorLayer() ? dynamic_cast<TGClass_EGIS_LayerElementarVector*>(L) : nullptr;
}
}  // namespace

TTargetModeEnum TGClass_EGIS_Map::SelectionTarget() const {
  // Without user settings or a selection behaviour, all layers are the target.
  if (!FUserSettings || !FUserSettings->EGIS_BehaviorSelection()) return tm_AllLayers;
  return FUserSettings->EGIS_BehaviorSelection()->TargetMode();
}

// Tells the layers whether a hit shape becomes selected. Add and remove modes ignore the keyboard;
// in new mode Shift toggles the shape, so a selected one becomes unselected, and without Shift the
// result is true.
bool TGClass_EGIS_Map::GetSelectionFlag(const TGISShape& AShape) const {
  switch (FSelectionMode) {
    case selModeAdd: return true;
    case selModeRem: return false;
    case selModeNew: break;
  }
  return (FShift & Qt::ShiftModifier) ? !AShape.IsSelected : true;
}

void TGClass_EGIS_Map::DoMouseDown(Qt::KeyboardModifiers AShift, const QPointF& AViewPoint) {
  // Stored before any layer is asked, because the flag callback reads FShift through
  // GetSelectionFlag.
  FShift = AShift;
  FMouseDownMap = FGISView ? FGISView->ViewToMap(AViewPoint) : QPointF();
  const auto flag = [this](const TGISShape& s) { return GetSelectionFlag(s); };
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  switch (FCurrentMethod) {
    case methSelect:
      switch (SelectionTarget()) {
        case tm_AllLayers:
          for (TGClass_EGIS_LayerElementar* l : layers->VectorLayers())
            if (auto* v = AsVector(l)) v->OnDoSelect(FMouseDownMap, flag);
          break;
        case tm_ActiveOnly:
          // The active layer is taken as stored, without the fallback to the first layer that
          // ActiveLayer makes. The old selection is handled as soon as a map layer is found, even
          // if that layer is not a vector layer.
          if (TGClass_EGIS_LayerElementar* active = GetQuarloLayerByTatukLayer(FActiveKitLayer.get())) {
            ClearSelectionIfNessesary();
            if (auto* v = AsVector(active)) v->OnDoSelect(FMouseDownMap, flag);
          }
          break;
        case tm_TopMost:
          // Runs before the pick, so that it acts on the old selection and not on the shape just
          // hit. It also fires the selection event itself, so listeners hear of one such click
          // twice.
          ClearSelectionIfNessesary();
          if (auto* v = AsVector(layers->TopVectorLayer())) v->OnDoSelect(FMouseDownMap, flag);
          break;
      }
      break;
    // Uses the same picking as a selection, but on the active layer alone, whatever the target
    // mode says.
    case methHotlink:
      if (auto* v = AsVector(GetQuarloLayerByTatukLayer(FActiveKitLayer.get()))) v->OnDoSelect(FMouseDownMap, flag);
      break;
    case methShowCrossSection:
      for (TGClass_EGIS_LayerElementar* l : layers->CrossSectionLayers())
        if (auto* v = AsVector(l)) v->OnDoSelect(FMouseDownMap, flag);
      break;
    default: break;
  }
  // Reached with every mouse method, also those that select nothing, so listeners must not take
  // the event as proof of a change.
  FireMapSelectionChanged();
}

void TGClass_EGIS_Map::DoMouseRect(Qt::KeyboardModifiers AShift, const QRect& AViewRect) {
  FShift = AShift;
  if (FGISView) {
    const QPointF a = FGISView->ViewToMap(AViewRect.topLeft()), b = FGISView->ViewToMap(AViewRect.bottomRight());
    // The corners are sorted again after the conversion, since view y normally grows downwards and
    // map y upwards: map corners (10, 80) and (40, 20) give 10, 20, 40, 80.
    FMouseSelMapRect = {qMin(a.x(), b.x()), qMin(a.y(), b.y()), qMax(a.x(), b.x()), qMax(a.y(), b.y())};
  }
  // Both sides have to be small for the rectangle to be ignored: 1 x 1 is dropped, 1 x 50 still
  // selects. FMouseSelMapRect has already been updated by then.
  if (AViewRect.width() <= 1 && AViewRect.height() <= 1) return;  // a rectangle without size
  const auto flag = [this](const TGISShape& s) { return GetSelectionFlag(s); };
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  switch (FCurrentMethod) {
    case methSelect:
      switch (SelectionTarget()) {
        case tm_AllLayers:
          for (qint32 i = layers->LayerCount() - 1; i >= 0; --i)
            if (auto* v = AsVector(layers->LayerAt(i))) v->OnDoSelectRect(FMouseSelMapRect, flag);
          break;
        case tm_ActiveOnly:
          if (auto* v = AsVector(GetQuarloLayerByTatukLayer(FActiveKitLayer.get())))
            v->OnDoSelectRect(FMouseSelMapRect, flag);
          break;
        case tm_TopMost:
          if (auto* v = AsVector(layers->TopVectorLayer())) v->OnDoSelectRect(FMouseSelMapRect, flag);
          break;
      }
      FireMapSelectionChanged();
      break;
    // These two methods select nothing; they only report that the rectangle is finished and can be
    // read from the map.
    case methElevationData:
    case methOSMImageData: FireFinishedMouseRectangle(); break;
    default: break;
  }
}

void TGClass_EGIS_Map::ClearSelection() {
  for (TGClass_EGIS_LayerElementar* l : EGIS_Layers()->VectorLayers())
    if (auto* v = AsVector(l)) v->DeselectAll();
  FireMapSelectionChanged();
}

void TGClass_EGIS_Map::ClearSelectionIfNessesary() {
  // Leaves the decision to each layer's DeselectIfNessesary, whereas ClearSelection deselects
  // everything.
  for (TGClass_EGIS_LayerElementar* l : EGIS_Layers()->VectorLayers())
    if (auto* v = AsVector(l)) v->DeselectIfNessesary();
  FireMapSelectionChanged();
}

void TGClass_EGIS_Map::InvertSelection() {
  if (auto* v = AsVector(GetQuarloLayerByTatukLayer(FActiveKitLayer.get()))) v->InvertSelection();
  FireMapSelectionChanged();
}

void TGClass_EGIS_Map::FireMapSelectionChanged() {
  // The redraw is requested before the callback and does not depend on one being set.
  LayerHostInvalidate();
  if (OnMapSelectionChanged) OnMapSelectionChanged();
}

void TGClass_EGIS_Map::FireFinishedMouseRectangle() {
  if (OnMapFinishedMouseRectangle) OnMapFinishedMouseRectangle();
}

// Sorts the selected identifiers of the vector layers by what they identify: the layer type
// chooses the list, for a query its result type, for a shape file its identifier field. The lists
// are emptied first, so nothing the caller had in them survives.
void TGClass_EGIS_Map::GetSelectedObjectIDs(QStringList& ALocList, QStringList& AMesList, QStringList& AADCIDList) {
  ALocList.clear();
  AMesList.clear();
  AADCIDList.clear();
  qint32 counted = 0;
  for (TGClass_EGIS_LayerElementar* l : EGIS_Layers()->VectorLayers()) {
    auto* v = AsVector(l);
    if (!v) continue;
    const QStringList& ids = v->SelectedObjectIDs();
    switch (l->LayerBasic()->GetLayerType()) {
      case lt_QuarloQuery: {
        auto* q = dynamic_cast<TGClass_EGIS_LayerQuery*>(l);
        TGClass_GQQuery* query = q ? q->GQQuery() : nullptr;
        // Each break in here leaves just the switch; the check on counted below still runs for the
        // layer.
        if (!query) break;
        if (query->QueryResultType() == gqqrt_loc) ALocList << ids;
        else if (query->QueryResultType() == gqqrt_mes) AMesList << ids;
        else break;
        // A query layer counts only when it has selected objects and at least one favoured layout.
        // Two such layers make the choice of layout ambiguous, which is what the message is about.
        if (!ids.isEmpty() && query->FavouredQueryLayouts()->QueryLayouts()->ItemCount() > 0) ++counted;
        break;
      }
      case lt_QuarloQGF: AADCIDList << ids; break;
      case lt_SHP: {
        // ADC_ID names documents and GIS_UID names no object of the database, so the latter's
        // identifiers go into no list. Any other field is taken to hold object identifiers.
        const QString field = v->GetObjIDFieldname();
        if (field.compare(u"ADC_ID", Qt::CaseInsensitive) == 0) AADCIDList << ids;
        else if (field.compare(u"GIS_UID", Qt::CaseInsensitive) != 0) ALocList << ids;
        break;
      }
      default: break;
    }
    // Told after every layer once more than one layer has counted.
    if (counted > 1 && OnMapMessage) OnMapMessage(ResStr(QX_SeveralLayoutsForSelection));
  }
}

// Parses the viewer's scale text: "1:5000" gives 5000. Without a view, without a colon, or with
// anything but a plain 32-bit integer behind it the result is -1; "1:2500.5" and "1:5,000" both
// fail, as toInt accepts neither fractions nor group separators.
qint32 TGClass_EGIS_Map::CurrentScale() const {
  if (!FGISView) return -1;
  const QString text = FGISView->ScaleAsText();
  const qsizetype colon = text.indexOf(u':');
  if (colon < 0) return -1;
  bool ok = false;
  const qint32 value = text.mid(colon + 1).trimmed().toInt(&ok);
  return ok ? value : -1;
}



void TGClass_EGIS_Map::ZoomToLayer() {
  TGClass_EGIS_LayerElementar* active = GetQuarloLayerByTatukLayer(FActiveKitLayer.get());
  if (!FGISView || !active || active->HasLoadErrors() || !active->TatukLayer()) return;
  const TGIS_Extent e = active->TatukLayer()->Extent;
  // Only an extent that is flat in both directions counts as a point. A horizontal line, with
  // equal y but different x values, takes the other branch.
  if (e.XMin == e.XMax && e.YMin == e.YMax) {
    // One point: centred on it at 1:1 (a tiny extent around it, then the scale).
    FGISView->SetVisibleExtent({e.XMin - 0.5, e.YMin - 0.5, e.XMax + 0.5, e.YMax + 0.5});
    FGISView->SetScale(1);
  } else {
    FGISView->SetVisibleExtent(e);
  }
}

// Layers are matched by caption without regard to case, not by identity, so of two layers with the
// same caption the first group holding either is returned. An empty result means no group.
QString TGClass_EGIS_Map::Hierarchy_GetGroupName(const std::shared_ptr<TGISLayer>& ALayer) const {
  if (!FGISView || !ALayer) return {};
  for (const QString& group : FGISView->Groups())
    for (const auto& member : FGISView->GroupLayers(group))
      if (member->Caption.compare(ALayer->Caption, Qt::CaseInsensitive) == 0) return group;
  return {};
}

bool TGClass_EGIS_Map::Hierarchy_MoveLayerToGroup(const std::shared_ptr<TGISLayer>& ALayer, const QString& AGroupName,
                                                  bool CreateGroupIfNotExists) {
  if (!FGISView || !ALayer) return false;
  // Ampersands are dropped before any comparison, so "&Roads" finds the group "Roads" and a new
  // group is created without the sign.
  const QString name = QString(AGroupName).remove(u'&');
  // False also means that nothing had to change, because the layer is already in that group.
  if (Hierarchy_GetGroupName(ALayer).compare(name, Qt::CaseInsensitive) == 0) return false;
  QString found;
  for (const QString& g : FGISView->Groups())
    if (g.compare(name, Qt::CaseInsensitive) == 0) found = g;
  if (found.isEmpty()) {
    if (!CreateGroupIfNotExists) return false;
    FGISView->AddGroup(name);
    found = name;
  }
  // Takes the spelling of the existing group: moving to "roads" when "Roads" exists stores
  // "Roads".
  ALayer->Group = found;
  if (FLegend) FLegend->Legend_UpdateControl();
  return true;
}

bool TGClass_EGIS_Map::Hierarchy_RemoveGroup(const QString& AGroup) {
  // The name has to match exactly here, while adding a group compares without regard to case.
  if (!FGISView || !FGISView->Groups().contains(AGroup)) return false;
  // The list holds shared pointers of its own, so it stays valid while the layers are removed
  // below.
  const QList<std::shared_ptr<TGISLayer>> members = FGISView->GroupLayers(AGroup);
  if (!members.isEmpty()) {
    // An empty group goes without a question. Otherwise the layers are removed along with it, so
    // No is the default button and any answer but Yes leaves everything as it was.
    const int answer = AskMessage(ResStrFmt(8171, {AGroup}), ResStr(1732), MsgDlgButtons({mbYes, mbNo}), mbNo,
                                  mtConfirmation);
    if (answer != mrYes) return false;
    for (const auto& kit : members) {
      // Looked up anew for each layer, because an earlier removal can shift the indexes.
      const qint32 index = GetQuarloLayerIndexByTatukLayer(kit.get());
      if (index >= 0) RemoveEGISLayer(index);
    }
  }
  FGISView->DeleteGroup(AGroup);
  if (FLegend) FLegend->Legend_UpdateControl();
  return true;
}

void TGClass_EGIS_Map::Hierarchy_GetGroupNames(QStringList& AList) const {
  AList.clear();
  if (FGISView) AList = FGISView->Groups();
}

bool TGClass_EGIS_Map::Hierarchy_AddGroup(const QString& AName) {
  // Names that differ only in case count as the same group, so "ROADS" is refused when "Roads"
  // exists.
  if (!FGISView || AName.isEmpty() || FGISView->Groups().contains(AName, Qt::CaseInsensitive)) return false;
  FGISView->AddGroup(AName);
  if (FLegend) FLegend->Legend_UpdateControl();
  return true;
}

bool TGClass_EGIS_Map::Hierarchy_RenameGroup(const QString& AOldName, const QString& ANewName) {
  if (!FGISView || ANewName.isEmpty() || !FGISView->Groups().contains(AOldName)) return false;
  // The group's own name is left out of the comparison, so a pure change of case such as "roads"
  // to "Roads" is not refused as a duplicate.
  for (const QString& g : FGISView->Groups())
    if (g != AOldName && g.compare(ANewName, Qt::CaseInsensitive) == 0) return false;
  if (AOldName == ANewName) return true;
  FGISView->AddGroup(ANewName);
  // The new group exists before the first layer moves, and the old one is deleted only once it is
  // empty. The member list is fetched again after each move, so the loop ends when the old group
  // reports no layers.
  for (QList<std::shared_ptr<TGISLayer>> left = FGISView->GroupLayers(AOldName); !left.isEmpty();
       left = FGISView->GroupLayers(AOldName))
    left.first()->Group = ANewName;
  FGISView->DeleteGroup(AOldName);
  if (FLegend) FLegend->Legend_UpdateControl();
  return true;
}

// Asks the active query layers from index 0 upwards and stops at the first that finds the object;
// later layers are then not asked.
bool TGClass_EGIS_Map::DoFullSearch(const QString& AINVID) {
  for (qint32 i = 0; i < EGIS_Layers()->LayerCount(); ++i)
    if (auto* q = QuarloDynCast<TGClass_EGIS_LayerQuery>(EGIS_Layers()->LayerAt(i)); q && q->Active())
      if (q->FlashObject(AINVID)) return true;
  return false;
}

void TGClass_EGIS_Map::DoPaintExtraEvent(QPainter& ARenderer) {
  // Overlays are painted first, so markers lie on top of them.
  OVERLAY_DrawAll(ARenderer);
  MARKERS_DrawAll(ARenderer);
}

void TGClass_EGIS_Map::OVERLAY_RefreshAll() { OverlayHelper()->RebuildOverlays(nullptr); }

void TGClass_EGIS_Map::OVERLAY_DrawAll(QPainter& ARenderer) {
  if (OverlayHelper()->HasOverlays()) OverlayHelper()->RedrawOverlays(ARenderer);
}

void TGClass_EGIS_Map::MARKERS_DrawAll(QPainter& ARenderer) {
  if (FMarkerManager) FMarkerManager->RedrawMarkers(ARenderer);
}

namespace {
// The full width from minus to plus this value is 1.7e308, still a finite double, so subtracting
// the two edges does not overflow.
constexpr double kWholeWorld = 8.5e307;
void Widen(TGIS_Extent& U, const TGIS_Extent& E, bool& AFirst) {
  // An extent with minimum above maximum is empty and is skipped, leaving AFirst set.
  if (E.XMin > E.XMax || E.YMin > E.YMax) return;
  // The first valid extent replaces U instead of being joined with it; a union with the
  // whole-world start value would stay the whole world. After that 0..10 and 5..20 become 0..20.
  if (AFirst) {
    U = E;
    AFirst = false;
    return;
  }
  U = {qMin(U.XMin, E.XMin), qMin(U.YMin, E.YMin), qMax(U.XMax, E.XMax), qMax(U.YMax, E.YMax)};
}
}  // namespace

// The whole map: the extent of every kit layer, shown or hidden (the map's projected extent
// over the layers the viewer holds).
void TGClass_EGIS_Map::FullExtent() {
  // An empty viewer keeps its current extent. With layers that all have empty extents, the
  // whole-world start value is shown.
  if (!FGISView || FGISView->Items().isEmpty()) return;
  TGIS_Extent u{-kWholeWorld, -kWholeWorld, kWholeWorld, kWholeWorld};
  bool first = true;
  for (const auto& layer : FGISView->Items()) Widen(u, layer->Extent, first);
  FGISView->SetVisibleExtent(u);
}

// Goes through the map's own layers, not the viewer's items, so it works without a view. With no
// usable layer the result is the whole world, not an empty extent.
TGIS_Extent TGClass_EGIS_Map::ProjectedExtent() const {
  TGIS_Extent u{-kWholeWorld, -kWholeWorld, kWholeWorld, kWholeWorld};
  bool first = true;
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  for (qint32 i = 0; i < layers->LayerCount(); ++i)
    if (TGClass_EGIS_LayerElementar* l = layers->LayerAt(i); l && l->TatukLayer()) Widen(u, l->TatukLayer()->Extent, first);
  return u;
}

void TGClass_EGIS_Map::ShowStartExtent() {
  if (!FGISView) return;
  TGClass_EGIS_MapStartView* start = MapSettings()->MapStartView();
  if (start->GetStartViewType() == svt_Userdefined) {
    // The current extent only lends its size: it is moved to the stored centre, and the scale is
    // set afterwards, since setting an extent can change the scale.
    const TGIS_Extent e = FGISView->VisibleExtent();
    const double hw = (e.XMax - e.XMin) / 2, hh = (e.YMax - e.YMin) / 2;
    FGISView->SetVisibleExtent({start->CenterX() - hw, start->CenterY() - hh, start->CenterX() + hw, start->CenterY() + hh});
    FGISView->SetScale(start->ScaleValue());
  } else {
    FullExtent();
  }
  LayerHostInvalidate();
}

void TGClass_EGIS_Map::ZoomToShape(const TGISShape& AShape, double AZoomScale) {
  if (!FGISView) return;
  // The shape's extent is applied first and then read back, so the zoom factor works on what the
  // view really shows.
  FGISView->SetVisibleExtent(AShape.Extent);
  if (AZoomScale > 0 && AZoomScale != 1) {
    const TGIS_Extent e = FGISView->VisibleExtent();
    const double cx = (e.XMin + e.XMax) / 2, cy = (e.YMin + e.YMax) / 2;
    // A factor above 1 zooms in, one below 1 leaves a margin: with 0.95 a visible width of 95
    // becomes 100, around the same centre.
    const double hw = (e.XMax - e.XMin) / 2 / AZoomScale, hh = (e.YMax - e.YMin) / 2 / AZoomScale;
    FGISView->SetVisibleExtent({cx - hw, cy - hh, cx + hw, cy + hh});
  }
}

void TGClass_EGIS_Map::ZoomToSelection() {
  auto* kit = dynamic_cast<TGISLayerVector*>(FActiveKitLayer.get());
  if (!FGISView || !kit) return;
  TGIS_Extent u;
  bool first = true;
  for (const TGISShape& s : kit->Shapes)
    if (s.IsSelected) Widen(u, s.Extent, first);
  // Still set when no selected shape has a valid extent; the view then stays where it is.
  if (first) return;
  // ZoomToShape can set the extent twice, so the view is locked around it. Every Lock needs its
  // Unlock; keep early returns above this point.
  FGISView->Lock();
  // A stand-alone shape that only carries the joined extent to ZoomToShape; it is never added to
  // the layer.
  TGISShape all;
  all.Extent = u;
  ZoomToShape(all, 0.95);
  FGISView->Unlock();
}

namespace {
QString CoordText(const QPointF& P, qint32 ADecimals) {
  // QString::number writes a decimal point in every locale, and a semicolon parts the values: 12.5
  // and 7.25 with two decimals give "12.50;7.25".
  return QString::number(P.x(), 'f', ADecimals) + u';' + QString::number(P.y(), 'f', ADecimals);
}
}  // namespace

QString TGClass_EGIS_Map::GetMouse(double AX, double AY) const {
  const QPointF p = FGISView ? FGISView->ViewToMap(QPointF(AX, AY)) : QPointF();
  return CoordText(p, MapSettings()->CoordDisplayDecimals());
}

QString TGClass_EGIS_Map::GetCenter() const {
  const TGIS_Extent e = FGISView ? FGISView->VisibleExtent() : TGIS_Extent{};
  return CoordText(QPointF(e.XMin + (e.XMax - e.XMin) / 2, e.YMin + (e.YMax - e.YMin) / 2),
                   MapSettings()->CoordDisplayDecimals());
}

std::shared_ptr<TGISLayer> TGClass_EGIS_Map::ActiveLayer() {
  // Asking can change the state: without an active layer the viewer's first item becomes active
  // and is stored, with no event and no legend update.
  if (!FActiveKitLayer && FGISView && !FGISView->Items().isEmpty()) FActiveKitLayer = FGISView->Items().first();
  return FActiveKitLayer;
}

TGClass_EGIS_LayerElementar* TGClass_EGIS_Map::ActiveQuarloLayer() {
  const std::shared_ptr<TGISLayer> active = ActiveLayer();
  return active ? GetQuarloLayerByTatukLayer(active.get()) : nullptr;
}

TGClass_EGIS_LayerElementarVector* TGClass_EGIS_Map::ActiveQuarloLayerVector() {
  return QuarloDynCast<TGClass_EGIS_LayerElementarVector>(ActiveQuarloLayer());
}

void TGClass_EGIS_Map::SetActiveLayerNotified(const std::shared_ptr<TGISLayer>& ALayer) {
  // Setting the layer that is already active is no change, which also ends a loop when a listener
  // sets the same layer again.
  if (ALayer == FActiveKitLayer) return;
  FActiveKitLayer = ALayer;
  if (FLegend) FLegend->Legend_UpdateControl();
  if (OnMapActiveLayerChanged) OnMapActiveLayerChanged();
}

void TGClass_EGIS_Map::LAYERS_GetPolygonLayerNames(QStringList& AList) const {
  AList.clear();
  for (TGClass_EGIS_LayerElementar* l : EGIS_Layers()->VectorLayers())
    if (auto* v = AsVector(l); v && v->HasPolygons()) {
      // Query layers without WKT geometry are left out even when they report polygons; other
      // vector layers need only the polygons.
      if (auto* q = QuarloDynCast<TGClass_EGIS_LayerQuery>(l); q && !q->ContainsWKTGeometry()) continue;
      AList << l->DisplayName();
    }
}
