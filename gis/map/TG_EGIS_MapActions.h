#pragma once
// The small commands of the maps manager: list the maps of a database with their preview
// pictures and open one, create a new map, open the map cache of a database. Each action
// works on a node of the navigation tree, which lies above this library: the action sees it
// only through IEGISMapActionNode.

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "config/QuarloMethods.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_Database;
class TGClass_DocumentsOfObject;
class TGClass_Table;
class TMapCacheDatabase;

// "Available maps" and "Analyze / Optimize": the action names that choose what opening a
// listed map means.
inline constexpr quint16 QX_AvailableMaps = 4933;
inline constexpr quint16 QX_AnalyzeOptimize = 10341;

// What a map action asks of the navigation node it works on. The node answers from its own
// place in the tree; project and object nodes are those of the node's database node.
class IEGISMapActionNode {
 public:
  virtual ~IEGISMapActionNode() = default;
  // The project database of the node; nullptr when it has none.
  virtual TGClass_Database* MapNode_Database() = 0;
  // A document node, and the ADC_ID of the document item of its structure node (-1 for none).
  virtual bool MapNode_IsDocument() = 0;
  virtual qint32 MapNode_DocumentADCID() = 0;
  // The child nodes in their order (as far as the tree has made them).
  virtual QList<IEGISMapActionNode*> MapNode_Children() = 0;
  // Selects the node in the navigation tree.
  virtual void MapNode_Select() = 0;
  // The project node of APrjID under the database node, made when needed; nullptr for none.
  virtual IEGISMapActionNode* MapNode_ProjectNode(const QString& APrjID) = 0;
  // The database node prepares and adds the extended object node of AINVID (a general
  // object, folder "Maps"); its child object node whose user class name is ALongName,
  // expanded; nullptr for none.
  virtual IEGISMapActionNode* MapNode_ObjectNode(const QString& AINVID, const QString& ALongName) = 0;
  // Refreshes the documents node of the database node.
  virtual void MapNode_RefreshDocuments() = 0;
  // A method form with that ident is open.
  virtual bool MapNode_MethodFormOpen(TMethodIdent AIdent) = 0;
  // For a document node: the folder node it lies in, and the documents of the object that
  // holds the document (its structure's owner); nullptr for other nodes.
  virtual IEGISMapActionNode* MapNode_DocumentFolder() { return nullptr; }
  virtual TGClass_DocumentsOfObject* MapNode_DocumentsOfObject() { return nullptr; }
};

// The depth-first search from ANode itself for the document node of that ADC_ID; nullptr.
IEGISMapActionNode* FindMapDocumentNode(IEGISMapActionNode* ANode, qint32 AADCID);
// Selects the node and starts the GIS window (rebuilds it when one is open): a startup
// request of method ident 2 with the method as parameter.
void OpenMapNode(IEGISMapActionNode& ANode);
void OptimizeMapNode(IEGISMapActionNode& ANode);

class TGClass_EGIS_MapAction : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapAction, TG_Quarlo)
 public:
  using TNotifyEvent = std::function<void(TGClass_EGIS_MapAction* Sender)>;
  IEGISMapActionNode* QOMClass() const { return FQOMClass; }
  // Stores the node (not owned).
  virtual void SetQOMClass(IEGISMapActionNode* Value) { FQOMClass = Value; }
  TNotifyEvent OnActionFinished;
  QString ActionName;

 protected:
  TGClass_EGIS_MapAction() = default;
  void FireActionFinished() {
    if (OnActionFinished) OnActionFinished(this);
  }
  TGClass_Database* NodeDatabase() const;
  IEGISMapActionNode* FQOMClass = nullptr;
};

// A collection of plain actions: a loaded collection keeps only the items of exactly that
// class; items of the subclasses are dropped.
class TGClass_EGIS_MapActions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapActions, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_EGIS_MapAction, 1))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void AfterInitClass() override;

 protected:
  TGClass_EGIS_MapActions() = default;
};

// The maps of the node's database ("QGM" documents with their link, ordered by name) and
// their preview pictures of 128 x 128 pixels.
class TGClass_EGIS_MapAction_ListMaps : public TGClass_EGIS_MapAction {
  QUARLO_CLASS(TGClass_EGIS_MapAction_ListMaps, TGClass_EGIS_MapAction)
 public:
  static constexpr int ThumbSize = 128;
  void InitRuntime() override;
  void FreeRuntime() override;
  // Read on first access (columns ADC_ID, ADC_NAME, PRJ_ID, INVID); a new list needs a new
  // action. Empty without a database.
  TGClass_Table* InfoTable();
  // One picture per row of InfoTable, in order: the stored preview in the top left corner of a
  // transparent tile of ThumbSize (cut to it). A document that
  // fails to load stops the filling with its error. A map without a stored preview (or with
  // an unreadable one) has an empty picture and the stock icon EGISNoThumbIcon in
  // ThumbIconIndexes, which the host draws in its place; -1 for a map with its picture.
  void FillPreviewThumbs();
  const QList<QImage>& ImageList() const { return FImageList; }
  const QList<qint32>& ThumbIconIndexes() const { return FThumbIcons; }
  // Shows and opens the listed map of that ADC_ID; nothing for an identifier not listed.
  void NavigateToADC(qint32 adc_id);

 protected:
  TGClass_EGIS_MapAction_ListMaps();
  ~TGClass_EGIS_MapAction_ListMaps() override;

 private:
  QList<QImage> FImageList;
  QList<qint32> FThumbIcons;
  TQuarloPtr<TGClass_Table> FInfoTable;
};

class TGClass_EGIS_MapAction_NewMap : public TGClass_EGIS_MapAction {
  QUARLO_CLASS(TGClass_EGIS_MapAction_NewMap, TGClass_EGIS_MapAction)
 public:
  // A "QGM" document of that name exists (both values bound).
  bool CheckNameExisting(const QString& AName);
  // A new map document of the database (folder "Maps" of the database's documents), opened.
  void NewMap(const QString& AName, bool UseOSM, qint32 AEPSGCode);
  qint32 LastNewADCID() const { return FLastNewADCID; }

 protected:
  TGClass_EGIS_MapAction_NewMap() = default;

 private:
  qint32 FLastNewADCID = -1;
};

class TGClass_EGIS_MapAction_HandleCache : public TGClass_EGIS_MapAction {
  QUARLO_CLASS(TGClass_EGIS_MapAction_HandleCache, TGClass_EGIS_MapAction)
 public:
  // Stores the node and makes the cache database of its connection.
  void SetQOMClass(IEGISMapActionNode* Value) override;
  TMapCacheDatabase* CacheDatabase() const { return FCacheDatabase.get(); }
  // The folder of the cache file (tests); empty: the configuration folder.
  static QString& CacheFolder();

 protected:
  TGClass_EGIS_MapAction_HandleCache();
  ~TGClass_EGIS_MapAction_HandleCache() override;

 private:
  std::unique_ptr<TMapCacheDatabase> FCacheDatabase;
};
