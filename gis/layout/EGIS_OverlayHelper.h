#pragma once
// The overlay helper of a map (run time only, one per map): it works out which objects of
// each active query layer need an overlay, lets every mini layout of that layer build or
// drop their pictures, and draws the pictures on the interactive map. In a page layout it
// reports each picture made or dropped to the overlay manager connected to it.

#include <QStringList>
#include <memory>

#include "gis/layout/TG_EGIS_MiniLayout.h"

class QPainter;
class TGClass_EGIS_Map;
class TGClass_EGIS_LayerQuery;

class TQuarloEGISOverlayHelper {
 public:
  // A helper tied to the map; nullptr for anything that is no map.
  static std::unique_ptr<TQuarloEGISOverlayHelper> CreateFromMap(TG_Quarlo* AParentMap);
  explicit TQuarloEGISOverlayHelper(TGClass_EGIS_Map* AMap) : FMap(AMap) {}
  // The notice an active helper left in its viewer does nothing once the helper is gone.
  ~TQuarloEGISOverlayHelper();
  TQuarloEGISOverlayHelper(const TQuarloEGISOverlayHelper&) = delete;
  TQuarloEGISOverlayHelper& operator=(const TQuarloEGISOverlayHelper&) = delete;

  bool Active() const { return FActive; }
  // True subscribes to the end of the viewer's drawings and rebuilds at once; false leaves.
  void SetActive(bool Value);
  // The viewer's resolution; 96 without a viewer.
  qint32 DPI() const;
  TGIS_Extent DisplayExtent;
  TEGISMapMode MapMode = emm_Interactive;
  TOnOverlayImageEvent OnOverlayImageCreate;
  TOnOverlayImageEvent OnOverlayImageRemove;

  // Event 1 (the viewer finished drawing) rebuilds in interactive mode; nothing else.
  void SubscribedEvent(qint32 AEvent);
  // The requested objects of every active query layer with mini layouts (AIDList: those
  // identifiers; nullptr: the objects in the search extent), handed to each mini layout
  // together with the helper's DPI and map mode and the map's print-preview flag.
  void RebuildOverlays(const QStringList* AIDList = nullptr);
  void RedrawOverlays(QPainter& ARenderer);
  // An active query layer has an active mini layout.
  bool HasOverlays() const;
  TEGISOverlayObject* FindActiveOverlayObject(const QString& ALayoutName, const QString& AObjectID) const;
  // The page size of the named mini layout's graphic; the outputs unchanged when not found.
  void OverlayDimensionByName(const QString& ALayoutName, qint32& AXSize, qint32& AYSize) const;
  TPlacementCorner OverlayPlacementByName(const QString& ALayoutName) const;
  // The mini layout of that name across all query layers (the first configuration that has
  // one, compared with case); nullptr.
  TGClass_EGIS_MiniLayout* FindMiniLayout(const QString& ALayoutName) const;
  // The objects of the layer a rebuild requests.
  TEGISOverlayRequests RequestedObjects(TGClass_EGIS_LayerQuery& ALayer, const QStringList* AIDList) const;
  TGIS_Extent SearchExtent() const;
  qint32 RebuildCount() const { return FRebuildCount; }
  // Expires with the helper: who keeps the helper without owning it checks it first.
  std::weak_ptr<int> AliveToken() const { return FAlive; }

 private:
  TGClass_EGIS_Map* FMap;
  bool FActive = false;
  TGISViewer* FSubscribedViewer = nullptr;  // the viewer FSubscription belongs to
  bool FRebuilding = false;
  qint32 FSubscription = 0;
  qint32 FRebuildCount = 0;
  std::shared_ptr<int> FAlive = std::make_shared<int>(0);
};

// The mini layouts of a query layer's configuration; empty for none.
QList<TGClass_EGIS_MiniLayout*> EGISLayerMiniLayouts(const TGClass_EGIS_LayerQuery& ALayer);
