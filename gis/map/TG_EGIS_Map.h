#pragma once
// The GIS map document: its ordered layers and its settings, stored as a document of type
// "QGM" whose data are the map's class stream ("Quarlo20-QuarloEmbeddedGISMap", 6.0). At run
// time a map is bound to a viewer of the GIS layer (gis/kit).
#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "gis/map/TG_EGIS_Behavior.h"
#include "gis/map/TG_EGIS_MapActions.h"
#include "gis/map/TG_EGIS_Layers.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "project/TG_DocumentItem.h"

class TGClass_EGIS_Behavior;
class TGClass_EGIS_LayerADC;
class TGClass_EGIS_LayerElementarVector;
class TGClass_EGIS_LayerQuery;
class TGClass_GQQuery;
class TGClass_EGIS_LayerQuarloDatapool;
class TGClass_Table;
class TGClass_EGIS_LayerCrossSection;
class TGClass_EGIS_TMSConfig;
class TGClass_Database;
class TGClass_DocumentItem;
class TEGISMarkerManager;
class TMapCacheDatabase;
class TGClass_EGIS_MapLayout;
class TGClass_EGIS_MapSearchQuery;
class TQuarloEGISLegend;
class TQuarloEGISOverlayHelper;
class QPainter;

// "All layers": the one group of a map without stored groups.
inline constexpr quint16 QX_AllLayersGroup = 4998;
// "This Tile Map Service is already part of the map (%s)."
inline constexpr quint16 QX_TMSAlreadyInMap = 10359;

// What the map asks of the legend control it is bound to.
// "The query %s contains several sub-queries. It cannot be displayed in the GIS window."
inline constexpr quint16 QX_QueryWithSeveralSubQueries = 4858;

// What the map asks of a node of the navigation tree it makes a query layer of; the tree
// lies above the map model.
class IEGISQueryLayerNode {
 public:
  virtual ~IEGISQueryLayerNode() = default;
  // The node's object query, made when needed; nullptr for a node without one.
  virtual TGClass_GQQuery* QueryNode_ObjectQuery() = 0;
  virtual QString QueryNode_UserClassName() = 0;
};

class IEGISMapLegend {
 public:
  virtual ~IEGISMapLegend() = default;
  virtual void Legend_UpdateControl() = 0;
  virtual bool LegendVisible() const = 0;
  virtual void SetLegendVisible(bool Value) = 0;
};

// What GetCurrentMapSettingsFromGIS writes back.
enum TEGIS_ControlStatusMode : quint8 { scs_AllLayers = 1, scs_ActiveLayer = 2, scs_LayerGroup = 4, scs_NoLayer = 0 };
using TEGIS_ControlStatusModes = quint8;

// How a click or rectangle changes the shapes it hits.
enum TSelectionMode : quint8 { selModeNew = 0, selModeAdd = 1, selModeRem = 2 };
// The mouse method of the map window; the viewer handles the ones the map does not. A run-time
// state of the window: never stored.
enum TEGIS_CurrentMethod : quint8 {
  methSelect = 0,
  methVectorInfo = 1,
  methZoom = 2,
  methPan = 3,
  methHotlink = 4,
  methDistance = 5,
  methShowCrossSection = 6,
  methElevationData = 7,
  methPixelInfo = 8,
  methOSMImageData = 9,
  methGeometryEditor = 10
};

// The selected shapes of one kit layer recorded for a drawing in a page: the kit layer's
// name (unique in its viewer, made from the map layer's identity) and the shapes' ids.
struct TPrint_LayerSelection {
  QString Layername;
  QList<qint64> UIDList;
};

// "There are several possible layouts to display the current objects selected.The first
// available one will be used."
inline constexpr quint16 QX_SeveralLayoutsForSelection = 3745;
// "The map contains layers that could not be created."
inline constexpr quint16 QX_MapHasErrorLayers = 4957;

class TGClass_EGIS_Map : public TG_Quarlo, public IQuarloStream, public IEGISLayerHost, public IQuarloEGISMapPrint {
  QUARLO_CLASS(TGClass_EGIS_Map, TG_Quarlo)
  // The layers and the settings both show as nodes below the map, each layer with its own nodes.
  QUARLO_PROPERTIES((Child, 1, EGIS_Layers, TGClass_EGIS_Layers, 1), (Child, 2, MapSettings, TGClass_EGIS_MapSettings, 2))
 public:
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  // The map's property dialog offers the help of the map properties.
  void InitHelp() override { SetHelpClassID(10550); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 165; }
  QString GetDocumentType() override { return QStringLiteral("QGM"); }
  // Hands the change information to every layer, in collection order.
  void ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) override;
  void GetJSONExportPropertyNames(QStringList& AList) override;
  // Clears the thumbnail's Modified flag, then writes the header (6.0) and the tree.
  void SaveQuarloClassToStream(TQuarloStream& S) override;
  // Checks the header (1633 another identifier or too short, 1627 newer than 6.0: nothing
  // changed); a major version below 3 reads its texts as 8-bit text, the text mode put back
  // on every path.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  // The major version of the stream read last; the current one (6) before any read.
  qint32 InternalVersion();
  TGClass_EGIS_LayerElementar* GetLayer(qint32 AIndex) const;
  // True when the stored data differ from ACompareMap's, or the thumbnail is modified.
  bool NeedSave(TGClass_EGIS_Map* ACompareMap);
  // The map document the map was read from (not owned; nullptr for none) and the database
  // used while none is attached.
  TGClass_DocumentItem* CurrentMapADC() const { return FCurrentMapADC; }
  void SetCurrentMapADC(TGClass_DocumentItem* ADCObject) { FCurrentMapADC = ADCObject; }
  TGClass_Database* CurrentDB() const { return FCurrentDB; }
  void SetCurrentDB(TGClass_Database* ADatabase) { FCurrentDB = ADatabase; }
  // The navigation tree's node of the map document's database and the node the map was
  // opened from (not owned; the host keeps them while the map is shown).
  IEGISMapActionNode* CurrentQOMDB() const { return FCurrentQOMDB; }
  void SetCurrentQOMDB(IEGISMapActionNode* ANode) { FCurrentQOMDB = ANode; }
  IEGISMapActionNode* CurrentQOMNode() const { return FCurrentQOMNode; }
  void SetCurrentQOMNode(IEGISMapActionNode* ANode) { FCurrentQOMNode = ANode; }
  // The document node of the attached map document under CurrentQOMDB (by its ADC_ID), its
  // folder node, and the documents of the object that holds it; nullptr without a document,
  // a database node or a document node.
  IEGISMapActionNode* MapDocEntry() const;
  IEGISMapActionNode* MapDocFolder() const;
  TGClass_DocumentsOfObject* MapRootFolder() const;
  // With a map document: the configured database named by its ADCLink_DatabaseName
  // (nullptr when none is); without: CurrentDB.
  TGClass_Database* Database() const;
  // True without a map document, else the document's read-only flag.
  bool IsReadOnly() const;
  // The project identifier of the attached map document; empty without one.
  QString GetParentProjectID() const;
  // Reads a document of type "QGM" whose data are fetched (ADC_DATA) into this map and
  // attaches it; the stream's failures propagate and leave the document unattached.
  void LoadFromMapDocument(TGClass_DocumentItem& ADocument);
  void InitUserSettings(TGClass_EGIS_Behavior* ASetting) { FUserSettings = ASetting; }
  TGClass_EGIS_Behavior* UserSettings() const { return FUserSettings; }

  // Set by the hosting window while the map is shown in a print preview; the overlay helper
  // hands it to the mini layouts, which then draw placeholders.
  bool InPrintPreview = false;
  TEGISMapMode MapMode() const { return FMapMode; }
  void SetMapMode(TEGISMapMode Value) { FMapMode = Value; }
  TGISViewer* GISView() const { return FGISView; }
  void SetGISView(TGISViewer* Viewer) { FGISView = Viewer; }
  qint32 InvalidateCount() const { return FInvalidateCount; }

  // Loading (see TG_EGIS_MapLoading.cpp): binds the map to the viewer and builds every
  // layer; OnMapLoadProgress(loaded, count) after each report, OnMapLoaded once per call,
  // after the last report (at once for a map without layers).
  void RenderMap(TGISViewer* AGISView, IEGISMapLegend* ALegend, TEGIS_LoadMode ALoadMode);
  bool MapInLoadSettings() const { return FMapInLoadSettings; }
  bool WasInitialized() const { return FWasInitialized; }
  std::function<void()> OnMapLoaded;
  std::function<void(qint32 ALoaded, qint32 ACount)> OnMapLoadProgress;
  std::function<void()> OnMapActiveLayerContentChanged;
  // Raised whenever the map asks for a redraw of the whole map.
  std::function<void()> OnMapInvalidate;
  void GetCurrentMapSettingsFromGIS(TEGIS_ControlStatusModes ARefreshMode);
  // The error texts of the failed layers, separated by a line of 80 "_" (each line ended
  // by CR LF).
  void GetMapLoadErrors(QStringList& Errors) const;
  // The build time "hh:mm:ss:zzz"; ALayerRows receives one row per layer: display name,
  // kind's short description, build time in milliseconds.
  QString GetMapLoadInfos(QList<QStringList>* ALayerRows = nullptr) const;
  TMapCacheDatabase* CacheDatabase() const { return FCacheDatabase.get(); }
  // The cache the map uses instead of the one named by its database (tests, other folders).
  void SetCacheDatabase(std::unique_ptr<TMapCacheDatabase> ACache);
  TEGISMarkerManager* MarkerManager() const { return FMarkerManager.get(); }
  // The map's search, made with the map and owned by it (its parent map is this map).
  TGClass_EGIS_MapSearchQuery* MapSearchQuery() const { return FMapSearchQuery.get(); }
  // The map's overlay helper, made on first use.
  TQuarloEGISOverlayHelper* OverlayHelper();

  // The active kit layer of the viewer (nullptr for none).
  const std::shared_ptr<TGISLayer>& ActiveKitLayer() const { return FActiveKitLayer; }
  void SetActiveLayer(const std::shared_ptr<TGISLayer>& ALayer) { FActiveKitLayer = ALayer; }
  // The viewer's groups as text: a line "[group]" followed by the names of its layers; and
  // the groups made from such a text (unknown layer names skipped).
  static QString HierarchyText(const TGISViewer& AViewer);
  static void ParseHierarchy(TGISViewer& AViewer, const QString& AText);
  // Moves the kit layer into the group, made when missing.
  void Hierarchy_MoveLayerToGroup(const std::shared_ptr<TGISLayer>& ALayer, const QString& AGroup);

  // Adding layers: each appends the new layer on top (see the class comment of each).
  void SetLayerADCInfo(TGClass_EGIS_LayerADC* ALayer, const TGClass_DocumentItem& ADoc, const QString& ADisplaySetting);
  TGClass_EGIS_LayerADC* PrepareLayerFromDoc(const TGClass_DocumentItem* ADoc, const QString& ADisplaySetting);
  TGClass_EGIS_LayerADC* AddLayerFromDoc(const TGClass_DocumentItem* ADoc, qint32 AEPSGCode, const TGIS_Extent& AExtent,
                                         const QString& ADisplaySetting);
  TGClass_EGIS_LayerADC* PrepareWMSLayerFromDoc(const TGClass_DocumentItem* ADoc, const QString& ADisplayName,
                                                const QString& ATechName);
  TGClass_EGIS_LayerADC* PrepareWMSLayer(const QString& AURL, const QString& ADisplayName, const QString& ATechName,
                                         const QString& AFormat, qint32 AEPSGCode, TEGISLayerType ALayerType = lt_WMS);
  TGClass_EGIS_LayerADC* PrepareTMSLayer_NonVisual(const TGClass_EGIS_TMSConfig& AServiceConfig);
  TGClass_EGIS_LayerADC* PrepareTMSLayer(const QString& AUrl, const QString& ADisplayName);
  // Raises 10359 when a tile layer already uses the configuration.
  TGClass_EGIS_LayerADC* PrepareTMSLayer(const TGClass_EGIS_TMSConfig& AServiceConfig, TEGIS_LoadMode ALoadMode);
  TGClass_EGIS_LayerADC* PrepareADOLayer(const QString& AMDBFileName, const QString& ALayerName);
  TGClass_EGIS_LayerCrossSection* PrepareCrossSectionFromDoc(const TGClass_DocumentItem* ADoc);
  TGClass_EGIS_LayerCrossSection* PrepareCrossSectionFromMultiDoc(const QList<const TGClass_DocumentItem*>& ADocList);
  // A query layer of a table's rows ("TableLayer_" and its position), its systems from the
  // rows' EPSG column, LayerEPSGCode 3785.
  // A query layer of a copy of the node's object query (its project restriction and the
  // node's caption taken over), built at once; nullptr for a node without a query or when the
  // build failed. A query of several single queries that do not run as a sequence raises
  // 4858 and adds nothing.
  TGClass_EGIS_LayerQuery* PrepareQuarloQueryLayerFromQOMNode(IEGISQueryLayerNode* AKnoten);
  TGClass_EGIS_LayerQuery* PrepareQuarloQueryLayerFromTable(TGClass_Table* ATable);
  // A data-pool layer named after the database, built at once; nullptr when it failed.
  TGClass_EGIS_LayerQuarloDatapool* PrepareDatapoolLayer(TGClass_Database* ADatabase);
  void OnDragDropLayerLoaded(TGClass_EGIS_LayerElementar* Sender);
  void MapsManager_PrepareDefaultsNonVisual(bool UseOSM, qint32 AEPSGCode);

  // Removing and changing layers.
  void RemoveEGISLayer(qint32 AIndex);
  bool RemoveActiveLayer();
  bool RemoveLayerByName(const QString& AName);
  bool RefreshActiveLayer(bool DoParamRefresh);
  bool RefreshLayer(TGClass_EGIS_LayerElementar* ALayer, bool DoParamRefresh);
  void RefreshActiveLayerParams();
  void ExchangeLayers(qint32 ASourceLayerIndex, qint32 ADestLayerIndex);

  // Questions about the layers.
  qint32 GetQuarloLayerIndexByTatukLayer(const TGISLayer* ASearchLayer) const;
  TGClass_EGIS_LayerElementar* GetQuarloLayerByTatukLayer(const TGISLayer* ASearchLayer) const;
  bool IsDummyLayer(const TGISLayer* ALayer) const;
  TGClass_EGIS_LayerElementar* GetQuarloLayer(const QString& AName) const;
  TGClass_EGIS_LayerElementarVector* GetQuarloLayerVector(const QString& AName) const;
  bool IsTopLayer(const TGClass_EGIS_LayerElementar* ALayer) const;
  bool IsBottomLayer(const TGClass_EGIS_LayerElementar* ALayer) const;
  bool ContainsLayerType(TEGISLayerType AType) const;
  bool ContainsLayerClass(const QList<TEGISLayerType>& ALayerClass) const;
  bool ContainsErrorLayer() const;
  bool HasWebLayer() const;
  bool HasActiveFilters() const;

  // --- interaction (TG_EGIS_MapInteraction.cpp)
  TSelectionMode SelectionMode() const { return FSelectionMode; }
  void SetSelectionMode(TSelectionMode Value) { FSelectionMode = Value; }
  TEGIS_CurrentMethod CurrentMethod() const { return FCurrentMethod; }
  void SetCurrentMethod(TEGIS_CurrentMethod Value) { FCurrentMethod = Value; }
  Qt::KeyboardModifiers Shift() const { return FShift; }
  // The target from the user's selection behaviour; all layers without one.
  TTargetModeEnum SelectionTarget() const;
  // Whether a hit shape is to end selected (see TSelectionMode; Shift reverses in selModeNew).
  bool GetSelectionFlag(const TGISShape& AShape) const;
  // A click at the view point and a rectangle in view pixels under the current method.
  void DoMouseDown(Qt::KeyboardModifiers AShift, const QPointF& AViewPoint);
  void DoMouseRect(Qt::KeyboardModifiers AShift, const QRect& AViewRect);
  QPointF MouseDownMapPos() const { return FMouseDownMap; }
  // The last rectangle drawn with the mouse, in the map's units (its viewer's system).
  const TGIS_Extent& MouseSelMapRect() const { return FMouseSelMapRect; }
  void ClearSelection();
  void ClearSelectionIfNessesary();
  void InvertSelection();
  void FireMapSelectionChanged();
  void FireFinishedMouseRectangle();
  std::function<void()> OnMapSelectionChanged;
  std::function<void()> OnMapFinishedMouseRectangle;
  std::function<void()> OnMapActiveLayerChanged;
  std::function<void(const QString& AMessage)> OnMapMessage;
  void GetSelectedObjectIDs(QStringList& ALocList, QStringList& AMesList, QStringList& AADCIDList);
  // The denominator of the viewer's scale text ("1:5000" gives 5000); -1 without a viewer or
  // a text without ":".
  qint32 CurrentScale() const;
  // The active layer's extent; one point is centred at 1:1.
  void ZoomToLayer();
  void FullExtent();
  // The union of the layers' extents (an extent whose minimum exceeds its maximum left
  // out); the whole world without a layer.
  TGIS_Extent ProjectedExtent() const;
  // The start view of the map settings: the full extent, or the user's centre and scale.
  void ShowStartExtent();
  // The union of the active layer's selected shapes, zoomed out to 0.95; nothing without one.
  void ZoomToSelection();
  void ZoomToShape(const TGISShape& AShape, double AZoomScale);
  // A view point (or the centre of the visible extent) as map coordinates "x;y", written with
  // the map's coordinate decimals and a point as separator.
  QString GetMouse(double AX, double AY) const;
  QString GetCenter() const;
  // The active kit layer; setting another one points the legend at it and raises
  // OnMapActiveLayerChanged.
  std::shared_ptr<TGISLayer> ActiveLayer();
  void SetActiveLayerNotified(const std::shared_ptr<TGISLayer>& ALayer);
  // The map layer of the active kit layer, or none; the same seen as a vector layer.
  TGClass_EGIS_LayerElementar* ActiveQuarloLayer();
  TGClass_EGIS_LayerElementarVector* ActiveQuarloLayerVector();
  // The unit symbol of the viewer's coordinate system, projected or geographic; empty for
  // any other system and without a viewer.
  QString CSUnits() const;
  // A viewer with a coordinate system whose EPSG code is not 0.
  bool ProjectionUsed() const;
  // The display names of the vector layers with polygons; a query layer only when its
  // geometry comes from WKT texts.
  void LAYERS_GetPolygonLayerNames(QStringList& AList) const;
  // Moves the layer's kit layer into the group named without "&" (made when asked); false
  // when it is in that group already or the group is missing.
  bool Hierarchy_MoveLayerToGroup(const std::shared_ptr<TGISLayer>& ALayer, const QString& AGroupName,
                                  bool CreateGroupIfNotExists);
  QString Hierarchy_GetGroupName(const std::shared_ptr<TGISLayer>& ALayer) const;
  // Removes a group: an empty one at once, one with layers after the question (8171), its
  // layers leaving the map. False when nothing was removed.
  bool Hierarchy_RemoveGroup(const QString& AGroup);
  // The names of the top-level groups in the viewer's order (the list cleared first).
  void Hierarchy_GetGroupNames(QStringList& AList) const;
  // A new group of that name (name and caption the same text); false without a viewer or
  // for a name already used.
  bool Hierarchy_AddGroup(const QString& AName);
  // A new group of the new name takes the old group's layers one by one (always the first
  // remaining), then the old group goes; false when there is no such group or the new name
  // is empty or used by another group.
  bool Hierarchy_RenameGroup(const QString& AOldName, const QString& ANewName);
  // The active query layers, in collection order, flash the object with that identifier;
  // true at the first that finds it.
  bool DoFullSearch(const QString& AINVID);
  // A shape of one of the map's layers flashes in the window that shows the map (it sets
  // OnFlashShape); nothing without one.
  std::function<void(const TGISShape&)> OnFlashShape;
  void FlashShape(const TGISShape& AShape) {
    if (OnFlashShape) OnFlashShape(AShape);
  }
  // What the viewer paints after the layers: all overlays, then all markers.
  void DoPaintExtraEvent(QPainter& ARenderer);
  // The overlays rebuilt (the objects shown); drawn only when the helper has overlays.
  void OVERLAY_RefreshAll();
  void OVERLAY_DrawAll(QPainter& ARenderer);
  void MARKERS_DrawAll(QPainter& ARenderer);

  // --- drawing into a page (TG_EGIS_MapLayoutDraw.cpp)
  // With the map information of the options: binds the map to its own off-screen viewer and
  // builds it on the first call (4957 when a layer could not be built), then applies the
  // layout's rotation and the print selection.
  void PrepareDrawQuarloClass(TGDrawOptions* ExtendedPrepareOptions) override;
  // The shown part of the displayed extent into the destination (narrowed to the map's
  // aspect and handed back), from the kept picture while size and extent stay; then the
  // legend and the overlays. False when a layer has load errors.
  bool DrawQuarloClass(QPainter* DrawDC, qint32 PixelsPerInch, QRect& ADestinationRectangle,
                       const QRect& ClipRectangle, TGDrawOptions* ExtendedDrawOptions) override;
  // The layout the map is drawn for (not owned): the north arrow, the legend and the
  // overlay manager come from it. Without one, the layout connected to the map information
  // of the drawing is used.
  void SetDrawLayout(TGClass_EGIS_MapLayout* ALayout) { FDrawLayout = ALayout; }
  TGClass_EGIS_MapLayout* DrawLayoutOf(const TADC_EGISMapInfo& AInfo) const;
  // The selected shapes of the viewer's vector layers, added to those recorded before.
  void PRINT_AssignMapSelection(const TGISViewer& AGIS);
  // The overlays of the layout drawn: the helper in layout mode on the displayed extent,
  // connected to the layout's overlay manager, rebuilt for the stored objects of a loaded
  // layout or for every object shown of a new one.
  void PrepareLayoutOverlays(const TGIS_Extent& ADisplayExtent, TGClass_EGIS_MapLayout* ALayout = nullptr);
  const QList<TPrint_LayerSelection>& PrintMapSelection() const { return FPrint_MapSelection; }
  TGIS_Extent PrintExtent() const { return FPrintExtent; }
  void SetPrintExtent(const TGIS_Extent& Value) { FPrintExtent = Value; }
  qint32 LayoutRenderCount() const { return FLayoutRenders; }
  float RotationAngle() const { return FRotationAngle; }
  qint32 RotationSets() const { return FRotationSets; }
  TQuarloEGISLegend* LegendHelper() const { return FLegendHelper.get(); }
  TGISViewer* SnapshotViewer() const { return FSnapshotGIS.get(); }
  // IQuarloEGISMapPrint
  TGIS_Extent GetPrintMapExtent() override;
  QString GetMapUnits() override;
  qint32 GetMapEPSG() override;

  // IEGISLayerHost
  TGISViewer* LayerHostViewer() override { return FGISView; }
  TEGISMapMode LayerHostMapMode() override { return FMapMode; }
  void LayerHostInvalidate() override {
    ++FInvalidateCount;
    if (OnMapInvalidate) OnMapInvalidate();
  }
  void LayerHostUniqueNames() override;

 protected:
  TGClass_EGIS_Map();
  ~TGClass_EGIS_Map() override;

 private:
  qint32 FInternalVersion = -1;
  TGClass_DocumentItem* FCurrentMapADC = nullptr;
  TGClass_Database* FCurrentDB = nullptr;
  IEGISMapActionNode* FCurrentQOMDB = nullptr;
  IEGISMapActionNode* FCurrentQOMNode = nullptr;
  TEGISMapMode FMapMode = emm_Interactive;
  TGISViewer* FGISView = nullptr;
  TGClass_EGIS_Behavior* FUserSettings = nullptr;
  qint32 FInvalidateCount = 0;

  // Loading state.
  void DoLayerLoadProgress();
  void FinishMapLoad();
  void SyncViewerLayerOrder();
  void BuildLayerHierarchy();
  std::unique_ptr<TGISLayerVector> GetCachedLayer(qint32 ALayerHash);
  TGClass_EGIS_LayerADC* AppendDocumentLayer();
  bool BuildAdded(TGClass_EGIS_LayerElementar* ALayer, TEGIS_LoadMode ALoadMode, bool WithHandler = true);
  IEGISMapLegend* FLegend = nullptr;
  std::unique_ptr<TMapCacheDatabase> FCacheDatabase;
  bool FCacheGiven = false;
  std::unique_ptr<TEGISMarkerManager> FMarkerManager;
  TQuarloPtr<TGClass_EGIS_MapSearchQuery> FMapSearchQuery;
  std::unique_ptr<TQuarloEGISOverlayHelper> FOverlayHelper;
  std::shared_ptr<TGISLayer> FActiveKitLayer;
  qint32 FActiveLoaders = 0;
  qint32 FLoadedLayers = 0;
  qint32 FExpectedReports = 0;
  quint64 FRenderRun = 0;
  bool FMapInLoadSettings = false;
  bool FWasInitialized = false;
  QDateTime FStartBuildTimeStamp;
  QDateTime FFinalizeBuildTimeStamp;
  TSelectionMode FSelectionMode = selModeNew;
  TEGIS_CurrentMethod FCurrentMethod = methSelect;
  Qt::KeyboardModifiers FShift;
  QPointF FMouseDownMap;
  TGIS_Extent FMouseSelMapRect;
  std::unique_ptr<TGISViewer> FSnapshotGIS;
  std::unique_ptr<TQuarloEGISLegend> FLegendHelper;
  TGClass_EGIS_MapLayout* FDrawLayout = nullptr;
  QImage FScreenBuffer;
  QRect FPrevGraphClipRect;
  TGIS_Extent FPrevClipExtent;
  TGIS_Extent FPrintExtent;
  QList<TPrint_LayerSelection> FPrint_MapSelection;
  qint32 FLayoutRenders = 0;
  float FRotationAngle = 0;
  qint32 FRotationSets = 0;
  bool FPainting = false;
  void ApplyLayoutSettings(TADC_EGISMapInfo& AInfo);
};

// The map that owns the object, up its owner chain; nullptr for none.
TGClass_EGIS_Map* EGISOwningMap(const TG_Quarlo* AObject);
