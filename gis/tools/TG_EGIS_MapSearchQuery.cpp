/*
 * Tests the shapes of the map's vector layers against one attribute condition and marks them as
 * selected or hidden. DoSearch clears the last result, checks the required layers if asked, runs
 * the branch of the current mode and then tells the map. Selecting all and hiding start afresh on
 * each call, while the successive mode keeps a match list and a cursor between calls. Layers of
 * the elementary vector class are changed through their own methods; other vector layers have the
 * flags of their shapes written directly.
 */
#include "gis/tools/TG_EGIS_MapSearchQuery.h"

#include "base/EXT_EXC.h"
#include "gis/kit/GISExtentUnion.h"
#include "gis/kit/GISGeo.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/map/TG_EGIS_Layers.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/EGISAttributeQuery.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

bool Overlaps(const TGIS_Extent& a, const TGIS_Extent& b) {
  return a.XMin <= b.XMax && a.XMax >= b.XMin && a.YMin <= b.YMax && a.YMax >= b.YMin;
}

void Widen(TGIS_Extent& e, const TGIS_Extent& add) {
  // An extent of -1 on every side is the empty one: the first added gives its start.
  bool first = e.XMin == -1 && e.YMin == -1 && e.XMax == -1 && e.YMax == -1;
  GISAddToExtent(e, add, first);
}

auto* AsVector(TGClass_EGIS_LayerElementar* layer) { return dynamic_cast<TGClass_EGIS_LayerElementarVector*>(layer); }

// A layer outside the vector class has no search switch and is always searched.
bool Searchable(TGClass_EGIS_LayerElementar* layer) {
  auto* v = AsVector(layer);
  return !v || v->UseForSearch();
}

void Select(TGClass_EGIS_LayerElementar* layer, TGISShape& shape) {
  if (auto* v = AsVector(layer)) v->SelectShape(shape, true);
  else shape.IsSelected = true;
}

}  // namespace

void TGClass_EGIS_MapSearchRequiredLayers::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  // An empty list is allowed: CheckRequiredLayers then has nothing to check.
  CollectionOptions.MinItemCount = 0;
}

void TGClass_EGIS_MapSearchQuery::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FFirstSearch = true;
  PercentageDone = -1;
}

QString TGClass_EGIS_MapSearchQuery::GetUserClassName() { return ResStr(5002); }

TGISViewer* TGClass_EGIS_MapSearchQuery::GIS() const { return ParentMap ? ParentMap->GISView() : nullptr; }

bool TGClass_EGIS_MapSearchQuery::HasActiveFilters() const { return ParentMap && ParentMap->HasActiveFilters(); }

// The layers come in the map's order, which is therefore also the order in which successive
// matches are visited.
QList<TGClass_EGIS_LayerElementar*> TGClass_EGIS_MapSearchQuery::VectorLayers() const {
  QList<TGClass_EGIS_LayerElementar*> layers;
  if (!ParentMap) return layers;
  for (qint32 i = 0; i < ParentMap->EGIS_Layers()->LayerCount(); ++i)
    if (TGClass_EGIS_LayerElementar* l = ParentMap->EGIS_Layers()->LayerAt(i); l && l->IsVectorLayer())
      layers.append(l);
  return layers;
}

// Without a viewer the -1 extent comes back. The searches compare it like any other box, so it
// does not mean "no limit".
TGIS_Extent TGClass_EGIS_MapSearchQuery::SearchExtent() const {
  const TGISViewer* viewer = GIS();
  if (!viewer) return {-1, -1, -1, -1};
  return const_cast<TGClass_EGIS_MapSearchQuery*>(this)->SearchExtentType() == mse_MapExtent
             ? viewer->FullExtent()
             : viewer->VisibleExtent();
}

// Hiding gives nothing to move to: that mode leaves ResultExtent empty and sets ResultCount to -1.
bool TGClass_EGIS_MapSearchQuery::MoveToResultPossible() const {
  return const_cast<TGClass_EGIS_MapSearchQuery*>(this)->SearchMode() != msm_HideNotMatching;
}

// Name and fields are stored unchecked; they are compared with the map when DoSearch is called
// with DoQueryChecks.
void TGClass_EGIS_MapSearchQuery::AddRequiredLayer(const QString& ALayerName, const QStringList& AFieldList) {
  auto* item = AddItemOf<TGClass_EGIS_MapSearchRequiredLayer>(RequiredLayers());
  item->SetName(ALayerName);
  for (const QString& f : AFieldList) item->FieldList()->AddString(f);
}

void TGClass_EGIS_MapSearchQuery::AddRequiredLayer(const QString& ALayerName, const QString& AFieldName) {
  AddRequiredLayer(ALayerName, QStringList{AFieldName});
}

// Called before AddSearchLayerByName, this narrows the search to the layers added afterwards.
// Vector layers without the switch stay searched.
void TGClass_EGIS_MapSearchQuery::ClearSearchLayerList() {
  for (TGClass_EGIS_LayerElementar* l : VectorLayers())
    if (auto* v = AsVector(l)) v->SetUseForSearch(false);
}

// The first layer with exactly this name counts, case included. If it has no search switch the
// call returns without effect; the error is kept for a name that is not found.
void TGClass_EGIS_MapSearchQuery::AddSearchLayerByName(const QString& ALayerName) {
  if (!ParentMap) return;
  for (qint32 i = 0; i < ParentMap->EGIS_Layers()->LayerCount(); ++i) {
    TGClass_EGIS_LayerElementar* l = ParentMap->EGIS_Layers()->LayerAt(i);
    if (l && l->DisplayName() == ALayerName) {
      if (auto* v = AsVector(l)) v->SetUseForSearch(true);
      return;
    }
  }
  throw EQuarloError::CreateResFmt(8131, {ALayerName});
}

// When several layers have the field, the first in map order is returned, whether or not it is
// switched on for searching.
TGClass_EGIS_LayerElementar* TGClass_EGIS_MapSearchQuery::GetLayerByFieldName(const QString& AFieldName) const {
  for (TGClass_EGIS_LayerElementar* l : VectorLayers())
    if (TGISLayerVector* kit = l->AsVectorLayer(); kit && kit->FieldIndex(AFieldName) >= 0) return l;
  return nullptr;
}

// The index passed to SetPVByte and, below, SetPVString is the number the property has in
// QUARLO_PROPERTIES; the two must stay in step.
void TGClass_EGIS_MapSearchQuery::SetSearchExtentType(TMapSearchExtent Value) {
  SetPVByte(1, quint8(Value));
  FFirstSearch = true;
}

void TGClass_EGIS_MapSearchQuery::SetSearchMode(TMapSearchMode Value) {
  SetPVByte(2, quint8(Value));
  FFirstSearch = true;
}

void TGClass_EGIS_MapSearchQuery::SetSearchCondition(const QString& Value) {
  SetPVString(3, Value);
  FFirstSearch = true;
}

// Stops at the first layer or field not found and passes that error on together with the search
// condition. ParentMap is used without a test, which relies on DoSearch having returned already
// when there is none.
void TGClass_EGIS_MapSearchQuery::CheckRequiredLayers() {
  try {
    for (TGClass_EGIS_MapSearchRequiredLayer* item : ItemsOf<TGClass_EGIS_MapSearchRequiredLayer>(RequiredLayers())) {
      TGClass_EGIS_LayerElementar* found = nullptr;
      for (qint32 i = 0; i < ParentMap->EGIS_Layers()->LayerCount() && !found; ++i)
        if (TGClass_EGIS_LayerElementar* l = ParentMap->EGIS_Layers()->LayerAt(i); l && l->DisplayName() == item->Name())
          found = l;
      if (!found) throw EQuarloError::CreateResFmt(8131, {item->Name()});
      // For a layer that is no vector layer its presence is enough; its field list is not looked
      // at.
      if (!found->IsVectorLayer()) continue;
      TGISLayerVector* kit = found->AsVectorLayer();
      for (qsizetype f = 0; f < item->FieldList()->Count(); ++f) {
        const QString field = item->FieldList()->GetString(f);
        if (!kit || kit->FieldIndex(field) < 0) throw EQuarloError::CreateResFmt(8133, {field, item->Name()});
      }
    }
  } catch (const EQuarloError& e) {
    ReRaiseWithDetailRes(e, 2, 8132, {SearchCondition()});
  }
}

// Covers the layers switched off for searching too, so no selection from an earlier search with
// other layers is left behind.
void TGClass_EGIS_MapSearchQuery::ClearSelection() {
  for (TGClass_EGIS_LayerElementar* l : VectorLayers()) {
    if (auto* v = AsVector(l)) v->DeselectAll();
    else if (TGISLayerVector* kit = l->AsVectorLayer())
      for (TGISShape& s : kit->Shapes) s.IsSelected = false;
  }
}

void TGClass_EGIS_MapSearchQuery::Report(qint64 AUid, qint64 AHighest) {
  // A layer whose highest identifier is 0 (or none) reports no percentage.
  if (AHighest <= 0) return;
  // The identifier stands in for the position: with a highest Uid of 200, Uid 50 gives 50 * 100 /
  // 200 = 25. The clamp keeps negative identifiers at 0.
  const qint32 percent = qint32(std::clamp<qint64>(AUid * 100 / AHighest, 0, 100));
  // The callback runs when the whole percentage changes, not for every match.
  if (percent == PercentageDone) return;
  PercentageDone = percent;
  if (OnStatusChanged) OnStatusChanged();
}

void TGClass_EGIS_MapSearchQuery::SelectAllMatches() {
  ClearSelection();
  qint32 total = 0;
  const TGIS_Extent extent = SearchExtent();
  TGISViewer* viewer = GIS();
  for (TGClass_EGIS_LayerElementar* l : VectorLayers()) {
    TGISLayerVector* kit = l->AsVectorLayer();
    if (!kit || !Searchable(l)) continue;
    const TGISAttributeQuery query(SearchCondition(), *kit);
    qint64 highest = 0;
    // The highest Uid is searched for, since the shapes need not be stored in Uid order.
    for (const TGISShape& s : std::as_const(kit->Shapes)) highest = std::max(highest, s.Uid);
    if (viewer) viewer->Lock();
    // The destructor pairs each Lock with an Unlock at the end of the layer's pass, also when the
    // condition or a status callback throws.
    struct TUnlock {
      TGISViewer* v;
      ~TUnlock() {
        if (v) v->Unlock();
      }
    } unlock{viewer};
    for (TGISShape& s : kit->Shapes) {
      if (!Overlaps(s.Extent, extent) || !query.Matches(s)) continue;
      if (MoveToResults()) Widen(ResultExtent, s.Extent);
      ++total;
      Report(s.Uid, highest);
      Select(l, s);
    }
  }
  // ResultExtent was widened just for matches with MoveToResults set; otherwise it is still at -1
  // and the view stays where it is.
  if (viewer && ResultExtent.XMin != -1 && ResultExtent.YMin != -1 && ResultExtent.XMax != -1 &&
      ResultExtent.YMax != -1)
    viewer->SetVisibleExtent(ResultExtent);
  ResultText = ResStr(5009) + u' ' + QString::number(total);
  ResultCount = total;
}

// Collects when needed and then shows one match, both in the same call: with 3 matches the first
// call reports "1 / 3" and the next "2 / 3".
void TGClass_EGIS_MapSearchQuery::SelectSuccessively() {
  const TCollectedFor current{quint8(SearchExtentType()), quint8(SearchMode()), SearchCondition()};
  if (FFirstSearch || !(current == FCollectedFor)) {
    FFirstSearch = false;
    FCollectedFor = current;
    FResultShapes.clear();
    FCursor = 0;
    // The extent is read once, while collecting. Centring on a match moves the visible extent, and
    // the later steps must still walk the same list.
    const TGIS_Extent extent = SearchExtent();
    for (TGClass_EGIS_LayerElementar* l : VectorLayers()) {
      TGISLayerVector* kit = l->AsVectorLayer();
      if (!kit || !Searchable(l)) continue;
      const TGISAttributeQuery query(SearchCondition(), *kit);
      // Matches are kept as layer and Uid, not as shape pointers, which would dangle once the
      // layer's shape list is reallocated. The shape is looked up again at its step, and one that
      // has gone is not selected.
      for (const TGISShape& s : std::as_const(kit->Shapes))
        if (Overlaps(s.Extent, extent) && query.Matches(s)) FResultShapes.append({l, s.Uid});
    }
  }
  if (!FResultShapes.isEmpty()) {
    if (FCursor < FResultShapes.size()) {
      const auto& [layer, uid] = FResultShapes[FCursor];
      if (TGISLayerVector* kit = layer->AsVectorLayer())
        if (TGISShape* s = kit->FindUid(uid)) {
          Select(layer, *s);
          if (MoveToResults()) {
            if (TGISViewer* viewer = GIS()) {
              const QPointF c = GISCentroid(*s);
              const TGIS_Extent v = viewer->VisibleExtent();
              // The view keeps its size and just changes its centre: 100 wide around a centroid at
              // x = 500, it runs from 450 to 550.
              const double hw = (v.XMax - v.XMin) / 2, hh = (v.YMax - v.YMin) / 2;
              viewer->SetVisibleExtent({c.x() - hw, c.y() - hh, c.x() + hw, c.y() + hh});
            }
            if (OnFlash)
              OnFlash(*s);
            else
              ParentMap->FlashShape(*s);
          }
        }
    }
    ResultText = ResStr(5009) + u' ' + QString::number(FCursor + 1) + QStringLiteral(" / ") +
                 QString::number(FResultShapes.size());
    ++FCursor;
  }
  ResultCount = qint32(FResultShapes.size());
}

// Search extent and search switch play no part here: the condition is applied to each vector layer
// as a whole.
void TGClass_EGIS_MapSearchQuery::HideNotMatching() {
  ClearSelection();
  for (TGClass_EGIS_LayerElementar* l : VectorLayers()) {
    if (auto* v = AsVector(l)) {
      v->SetScopeCondition(SearchCondition());
    } else if (TGISLayerVector* kit = l->AsVectorLayer()) {
      const TGISAttributeQuery query(SearchCondition(), *kit);
      for (TGISShape& s : kit->Shapes) s.IsHidden = !query.Matches(s);
    }
  }
  ResultCount = -1;
}

// Without a map the call returns before anything is reset, so the earlier result stays readable.
void TGClass_EGIS_MapSearchQuery::DoSearch(bool DoQueryChecks) {
  if (!ParentMap) return;
  ResultExtent = {-1, -1, -1, -1};
  ResultText.clear();
  // Checked before the mode runs, so a missing layer or field raises while selection and
  // visibility are still untouched.
  if (DoQueryChecks) CheckRequiredLayers();
  switch (SearchMode()) {
    case msm_SelectAllMatches:
      SelectAllMatches();
      break;
    case msm_SelectSuccessively:
      SelectSuccessively();
      break;
    case msm_HideNotMatching:
      HideNotMatching();
      break;
  }
  ParentMap->FireMapSelectionChanged();
}
