#pragma once
// The maps manager (method on a database node): the maps of the database with their preview
// pictures, one opened in the maps module by a double click or "Open"; a new map of a name,
// an EPSG code and, when asked for, an OpenStreetMap tile layer, made in the database's
// folder "Maps" and opened; and the database's map cache, its entries listed and removed.
// Each page works through its map action; an action that has done its work (a map opened
// or made) closes the form, and the opening runs after it through the startup queue.

#include "objectmodel/Quarlo.Declare.h"
#include "ui/Q3BForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class TGClass_EGIS_MapAction_HandleCache;
class TGClass_EGIS_MapAction_ListMaps;
class TGClass_EGIS_MapAction_NewMap;
class TQOM_Elementar;

// Message numbers.
inline constexpr quint16 QX_MapsManager = 10233;        // "Maps Manager"
inline constexpr quint16 QX_MapsManagerNewMap = 31950;  // "New map"
inline constexpr quint16 QX_MapsManagerCache = 31951;   // "Map cache"
inline constexpr quint16 QX_MapsManagerOpen = 31952;    // "Open"
inline constexpr quint16 QX_MapsManagerCacheFile = 31953;  // "Cache file: %s"
inline constexpr quint16 QX_MapsManagerCreator = 31954;    // "Map"
inline constexpr quint16 QX_MapsManagerCreated = 31955;    // "Created"
inline constexpr quint16 QX_MapsManagerLastUse = 31956;    // "Last use"
inline constexpr quint16 QX_MapsManagerNoCache = 31957;    // "The database has no map cache yet."

class TMethMapsManager : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethMapsManager(QWidget* AOwner = nullptr);
  ~TMethMapsManager() override;

  void InitLanguageCaptions() override;
  void DoneMethodForm() override;
  // A database node with an open database: its maps, a new map and its cache.
  bool LoadQOMClass(void* Node) override;

  // The listed map of that row opened in the maps module (the form closes).
  void OpenListedMap(int ARow);
  // The new map of the page's name, code and tile choice; a name in use is refused with
  // message 1036 and nothing is made.
  void CreateMap();
  // The chosen cache entry removed.
  void RemoveCacheEntry();

  TGClass_EGIS_MapAction_ListMaps* ListAction() const { return FList.get(); }
  TGClass_EGIS_MapAction_NewMap* NewMapAction() const { return FNew.get(); }
  TGClass_EGIS_MapAction_HandleCache* CacheAction() const { return FCache.get(); }

  QTabWidget* Pages = nullptr;
  QListWidget* MapList = nullptr;
  QPushButton* ButtonOpen = nullptr;
  QLineEdit* EditName = nullptr;
  QSpinBox* EditEPSG = nullptr;
  QCheckBox* CheckOSM = nullptr;
  QPushButton* ButtonCreate = nullptr;
  QLabel* LabelCacheFile = nullptr;
  QTreeWidget* CacheList = nullptr;
  QPushButton* ButtonRemove = nullptr;

 private:
  void FillMaps();
  void FillCache();
  void UpdateButtons();
  void ActionFinished();
  QLabel* FLabelName = nullptr;
  QLabel* FLabelEPSG = nullptr;
  TQOM_Elementar* FNode = nullptr;
  TQuarloPtr<TGClass_EGIS_MapAction_ListMaps> FList;
  TQuarloPtr<TGClass_EGIS_MapAction_NewMap> FNew;
  TQuarloPtr<TGClass_EGIS_MapAction_HandleCache> FCache;
};
