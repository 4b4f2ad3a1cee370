#pragma once
// The maps module: the method form that opens the map of a map document node ("QGM") and
// shows it in the map window, its layers loaded in the background and drawn; and the
// rebuild method that hands another map document node to the open form, which then shows
// that map instead. While the form is open the document nodes offer the rebuild instead of
// the opening.

#include <QPointer>
#include <functional>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"
#include "ui/Q3BForm.h"

class QToolBar;
class QAction;
class TGClass_Database;
class TGClass_DocumentItem;
class TGClass_EGIS_LayerQuery;
class TGClass_EGIS_Behavior;
class TGClass_EGIS_Map;
class TGISViewer;
class TQOM_Elementar;
class TQuarloObjectManager;
class TQuarlo_GisLegend;
class TQuarlo_GisMapWindow;
class TQuarlo_DigitisingAssistant;

class TMethEGIS : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethEGIS(QWidget* AOwner = nullptr);
  ~TMethEGIS() override;

  void InitLanguageCaptions() override;
  void DoneMethodForm() override;
  // A map document node: its map is read and shown; any other node is refused. A map that
  // cannot be read is shown as an error and refused.
  bool LoadQOMClass(void* Node) override;
  // Every node the user selects in the navigation tree: while a map is shown, the object of
  // the node flashes where the map's active query layers show it, when the user's behaviour
  // settings ask for it (FlashOnQOMHit, on without settings).
  bool TreeViewChange(void* Node) override;
  // The map document shown is in use.
  bool ADCUsedInMethod(const QString& DatabaseName, qint32 DocumentID) override;
  // The form's close (Escape, its close box, the object manager's end of the form) asks
  // whether a changed map is to be saved: Yes saves it (a failed save keeps the form open),
  // No drops the changes, Cancel keeps the form open.
  bool CanDestroyMethod() override;

  // Reads the map of the node's document and shows it instead of the one shown; the shown
  // map stays when the new one cannot be read (the error is raised). False for a node
  // without a map document.
  bool LoadMapNode(TQOM_Elementar* ANode);

  TGClass_EGIS_Map* Map() const { return FMap.get(); }
  TGISViewer* Viewer() const { return FViewer.get(); }
  TQuarlo_GisMapWindow* MapWindow() const { return FMapWindow; }
  TQuarlo_GisLegend* LegendControl() const { return FLegend; }
  QString MapDatabaseName() const { return FDatabaseName; }
  qint32 MapADCID() const { return FADCID; }
  // The shown map finished loading (every layer reported).
  bool MapLoaded() const { return FMapLoaded; }
  // Raised once each time a map finished loading.
  std::function<void()> OnMapShown;

  // A node of the navigation tree that yields an object query adds a query layer of it to
  // the shown map (dropped on the map window); false when it added none (the errors are
  // shown).
  bool AddQueryNodeLayer(TQOM_Elementar* ANode);
  // The object manager this form stands in (nullptr outside one).
  TQuarloObjectManager* ObjectManager() const;

  // Whether the shown map differs from its document as last read or saved (its stored data or
  // a new preview, NeedSave); false without a map or for a read-only document.
  bool MapNeedsSave();
  // "Save" of the toolbar: the shown map with a preview of its view (the maps manager's
  // picture) written into its document. False when it was not stored (the database's
  // failure is shown; the map stays as it is).
  bool SaveMap();
  // Asks whether the changed map is to be saved (Yes saves); false for Cancel and for a
  // failed save. True at once for a map without changes.
  bool AskSaveChanges();
  QAction* ActionSave = nullptr;
  // The extents of the toolbar: the whole map (FullExtent), the active layer (ZoomToLayer)
  // and the active layer's selection (ZoomToSelection). The legend's menu of a layer zooms to
  // that layer, which becomes the active one.
  QAction* ActionFullExtent = nullptr;
  QAction* ActionZoomToLayer = nullptr;
  QAction* ActionZoomToSelection = nullptr;
  void ZoomToLegendLayer(const QString& ALayerName);

  // The map cache: the active layer, when it is a query layer, is written into the cache of
  // the map's database (never expiring) or removed from it. False when there is no such
  // layer or cache; the cache's failures are shown.
  bool CacheActiveLayer();
  bool RemoveActiveLayerFromCache();
  QAction* ActionToCache = nullptr;
  QAction* ActionFromCache = nullptr;

  // "Digitise object" of the toolbar: the digitising assistant on the shown map, the geometry
  // drawn in the map window. One window at a time (asked again, it comes to the front); it
  // goes when another map is shown or the form closes, before the map it works on. Nullptr
  // without a map (or when the assistant cannot start; its error is shown).
  TQuarlo_DigitisingAssistant* OpenDigitisingAssistant();
  TQuarlo_DigitisingAssistant* DigitisingAssistant() const;
  QAction* ActionDigitise = nullptr;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TGClass_EGIS_LayerQuery* ActiveQueryLayer() const;
  void MapFinishedLoading();
  void ViewChangedByCommand();
  void UpdateCacheActions();
  void CloseDigitisingAssistant();
  QToolBar* FBar;
  TQuarlo_GisMapWindow* FMapWindow;
  TQuarlo_GisLegend* FLegend;
  std::unique_ptr<TGISViewer> FViewer;
  // The map and the document it was read from (the map does not own it); the map goes first.
  TQuarloPtr<TGClass_DocumentItem> FDocument;
  // The user's map behaviour settings, handed to every map this form shows (declared before
  // FMap: the map points to them, so they outlive it).
  TQuarloPtr<TGClass_EGIS_Behavior> FUserSettings;
  TQuarloPtr<TGClass_EGIS_Map> FMap;
  QString FDatabaseName;
  qint32 FADCID = -1;
  bool FMapLoaded = false;
  bool FTreeHidden = false;  // this form hid the object manager's navigation tree
  QPointer<TQuarlo_DigitisingAssistant> FDigitising;
};

// The rebuild of the maps module: accepted on a map document node while the maps module's
// form is open, it runs without a form of its own: the open form shows that node's map.
class TMethRebuildEGIS : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethRebuildEGIS(QWidget* AOwner = nullptr);
  bool LoadQOMClass(void* Node) override;
  bool ExecuteWithoutShow() override;

 private:
  TQOM_Elementar* FNode = nullptr;
};

// Registers both forms with the object manager.
void RegisterEGISMethodForms();
