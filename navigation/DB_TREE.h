#pragma once
// The node base of the database navigation tree (the object manager). Every node is a
// run-time object of a class derived from TQOM_Elementar; it shows itself through the tree
// connection of TG_Quarlo, builds its children on its first expansion and frees them when it
// is refreshed or removed. Nodes are never stored.
//
// The base holds what every node kind shares:
// - its method list and default method, the hidden, user and plug-in methods and the start of
//   a method (the methods go to the main form as the host command message);
// - navigation to the database, project and query nodes above it and the look-ups of its
//   database, project, query and object-registry entry;
// - first expansion, double click and refresh, each asking the open method forms first;
// - the object queries of a node: the definition, lazy loading, execution, the query nodes
//   of stored and system queries and the hand-over of a node's objects to another result.
//
// A node that stands for no database, project, query or object answers nullptr, an empty
// text, 0 or False, and never raises for that reason.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "base/Codes.h"
#include "config/QuarloMethods.h"
#include "config/TG_DatabaseSettingsDocuments.h"
#include "legacy/Quarlo.LegacyDocumentTreeTypes.h"
#include "exchange/publication/TG_PublicationNode.h"
#include "gis/map/TG_EGIS_MapActions.h"
#include "graphics/documents/TG_FrameDataNode.h"
#include "graphics/printing/TG_QVInterfaces.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "queries/TG_GQSingleQuery.h"

class TGClass_Database;
class TGClass_DataEditNodeInfo;
class TGClass_MESEditInvType;
class TGClass_Selectors;
class TGClass_QuarloObject;
class TGClass_QuarloTree;
struct TObjectLOCRegistry;
class TGClass_DatabaseProject;
class TGClass_GQQuery;
class TGClass_GQResult;
class TGClass_GQResultObject;
class TGClass_GQSystemQuery;
class TGClass_PluginNode;
class TGClass_DocumentItem;
class TGClass_DocumentsOfObject;
class TGClass_FavouredLayouts;
class TGClass_PrjDefItem;
class TGClass_PrjDefItems;
class TGClass_ProjectParams;
class TQOMDB_Database;
class TQOMDB_DocumentElement;
class TQOMDB_MesQuery;
class TQOMDB_Documents;
class TQOMDB_ObjectQuery;
class TQOMDB_Project;
class TObjectLOCRegistryItem;

using TGQ_QueryResultTypes = quint8;  // bit 1 << TGQ_QueryResultType
using TGQResultObjectTypes = quint8;  // bit 1 << TGQResultObjectType

inline constexpr TGQ_QueryResultTypes QueryResultLoc = 1u << gqqrt_loc;
inline constexpr TGQ_QueryResultTypes QueryResultMes = 1u << gqqrt_mes;
inline constexpr TGQResultObjectTypes ResultObjectLocation = 1u << tmofot_location;
inline constexpr TGQResultObjectTypes ResultObjectMesPoint = 1u << tmofot_mespoint;

// The program-wide automation error code, set just before an automation check raises.
extern qint32 COMErrorCode;

// Which investigation types a query node reports to the measurement editor: those of its
// first result object, or of every result object.
enum TNodeInvTypeCollection : quint8 { ColNodeInvTypeFirst = 0, ColNodeInvTypeAll = 1 };

// The pool of the database's own query definitions.
inline const QString DatabaseQueryPool = QStringLiteral("DBDEF");

class TQOM_Elementar;

// What the publications ask of a node, answered by the node.
class TQOMPublicationNode final : public IQuarloPublicationNode {
 public:
  explicit TQOMPublicationNode(TQOM_Elementar* ANode) : FNode(ANode) {}
  quint16 NodeClassID() const override;
  TPublicationNodeKind NodeKind() const override;
  bool IsObjectManagerNode() const override { return true; }
  QString PRJ_ID() const override;
  qint32 LOC_ID() const override;
  QString INV_ID() const override;
  int ChildCount() const override;
  IQuarloPublicationNode* Child(int AIndex) const override;
  bool Publication_Can(TPublicationCapability ACapability) const override;
  void Expand(bool ARecursive) override;
  bool PrepareObjectQuery(TGClass_GQQuery& AQuery) override;
  TGClass_GQQuery* ExecutedObjectQuery() override;
  TGClass_Database* Database() const override;
  QString UserClassName() const override;
  QStringList DocumentIDs() const override;
  const TGClass_Selectors* GetSelectors() const override;
  void MESExport_GetDataTypesList(QStringList& ADataTypesList) override;

 private:
  TQOM_Elementar* FNode;
};

// What the map actions ask of a node, answered by the node and its database node
// (navigation/QOMNodeAdapters.cpp).
class TQOMMapActionNode final : public IEGISMapActionNode {
 public:
  explicit TQOMMapActionNode(TQOM_Elementar* ANode) : FNode(ANode) {}
  TGClass_Database* MapNode_Database() override;
  bool MapNode_IsDocument() override;
  qint32 MapNode_DocumentADCID() override;
  QList<IEGISMapActionNode*> MapNode_Children() override;
  void MapNode_Select() override;
  IEGISMapActionNode* MapNode_ProjectNode(const QString& APrjID) override;
  IEGISMapActionNode* MapNode_ObjectNode(const QString& AINVID, const QString& ALongName) override;
  void MapNode_RefreshDocuments() override;
  bool MapNode_MethodFormOpen(TMethodIdent AIdent) override;
  IEGISMapActionNode* MapNode_DocumentFolder() override;
  TGClass_DocumentsOfObject* MapNode_DocumentsOfObject() override;

 private:
  TQOM_Elementar* FNode;
};

// A node of the object manager; the query view's layouts take their objects from it.
class TQOM_Elementar : public TG_Quarlo, public IQVObjectManagerNode, public IQuarloFrameDataNode {
  QUARLO_CLASS(TQOM_Elementar, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1168;

  // The method a double click on a leaf starts; CWT_Unknown: none.
  TMethodIdent DefaultMethod = CWT_Unknown;
  // The node's methods as last listed (an empty list before).
  const TQ3_MethodList* MethodList() const;
  QString QueryObjectDescriptor();

  // --- overrides of TG_Quarlo
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetDetails() override { return QStringLiteral("..."); }
  void TreeViewUI_HandleOnDblClick() override;
  void TreeViewUI_HandleExpandingEvent(bool& AllowExpansion) override;

  // --- the node kinds' operations (base behaviour here)
  virtual QString GetHint() { return {}; }
  virtual void ExpandingEvent(bool& AllowExpansion);
  virtual void BeforeRefresh() {}
  virtual void AfterRefresh() {}
  // Empties the method list; the kinds then add their methods.
  virtual void GetMethodList();
  virtual bool IsHiddenQueryMethod(qint32 /*MethodVUID*/) { return false; }
  // The favourite layouts the query view offers for the node: none here; the query and
  // result-object nodes give their query's.
  TGClass_FavouredLayouts* GetFavouredLayouts() override { return nullptr; }
  virtual bool Publication_CanSendData() { return false; }
  // A measurement query, point or selection under a database whose measurement description
  // holds a data type.
  virtual bool Publication_CanMesExport();
  virtual bool Publication_CanSEPExport() { return false; }
  virtual bool Publication_CanSHPExport() { return false; }
  virtual bool Publication_CanXMLExport();
  // An object query or an object of a database whose object types hold a ground-description
  // structure.
  virtual bool Publication_CanAGSExport();
  // An object query whose object type keeps its packed data sequences in a main table of
  // type 10 (the query is read when the node has not read it yet).
  virtual bool Publication_CanUnzipDataSequences();
  virtual bool Publication_CanGMSExport();
  // An object query of a database whose object data may be written and whose object types
  // hold a ground-description structure.
  virtual bool Publication_CanGroundDescriptionsExport();
  virtual bool Publication_CanCreateDatabaseReport() { return false; }
  virtual TGClass_ProjectParams* GetProjectParams();
  virtual TGClass_PrjDefItem* GetObjectPrjDef() { return nullptr; }
  virtual QString GetQueryTemplateObjectID() { return {}; }
  virtual TGClass_GQResultObject* GetQueryResultObject() { return nullptr; }
  virtual bool PrepareObjectQuery(TGClass_GQQuery* /*GQQuery*/) { return false; }
  virtual QString PRJ_ID() { return {}; }
  virtual qint32 LOC_ID() { return 0; }
  virtual QString INV_ID() { return {}; }
  virtual QString GetFolderName() { return {}; }
  // The measurement editor's preparation and the node's description for it.
  virtual void DataEdit_Prepare() {}
  virtual void DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo* /*DataEditNodeInfo*/,
                                    TNodeInvTypeCollection /*NodeInvTypeCollection*/) {}
  // The measuring points a measurement import of the node fills, one "INVID<tab>name" line
  // each; none here.
  virtual void MESImport_GetInvIDList(QStringList& INVIDNames) { (void)INVIDNames; }
  // The measuring points of the node for the measurement editor, of the investigation type
  // MESEditInvType: their INVIDs, their "INVID<tab>name" texts and the selectors the node
  // adds (none here, and nothing listed). The two shorter forms drop the selectors (and the
  // INVIDs).
  virtual void MESEdit_GetInvIDList(TGClass_MESEditInvType* MESEditInvType, QStringList& INVIDs,
                                    QStringList& INVIDNames, TGClass_Selectors*& Selectors);
  virtual void MESEdit_GetInvIDList(TGClass_MESEditInvType* MESEditInvType, QStringList& INVIDs,
                                    QStringList& INVIDNames);
  virtual void MESEdit_GetInvIDList(TGClass_MESEditInvType* MESEditInvType, QStringList& INVIDNames);
  // The objects a sample import of the node fills: those whose object type has a data table
  // of the descriptor SampleTableDesc, one "INVID<tab>name" line each; none here.
  virtual void MESImportSamples_GetInvIDList(const QString& SampleTableDesc, QStringList& INVIDNames) {
    (void)SampleTableDesc, (void)INVIDNames;
  }
  // The measurement data types a measurement export of the node offers; none here.
  virtual void MESExport_GetDataTypesList(QStringList& DataTypesList) { (void)DataTypesList; }

  // --- the data sources and parameters a selector's property frame offers under a database
  void TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32 PropID, TStrings& List) override;
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;

  // --- the node as an object frame sees it when it is dropped onto one
  TFrameDataNodeKind FrameNodeKind() override;
  // No node may be dropped anywhere unless its kind says otherwise.
  bool CanDragDrop(TQOMDragDropDest /*DragDropDest*/) override { return false; }
  TGClass_ProjectParams* FrameNodeProjectParams() override;
  qint32 FrameNodeLocationID() override { return LOC_ID(); }
  QString FrameNodeINVID() override { return INV_ID(); }
  TG_Quarlo* FrameNodeParentSingleQuery() override;
  bool FrameNodeAddObjectsToQueryResult(TGClass_GQResult* AResult, bool AAppend) override {
    return AddObjectsToQueryResult(AResult, AAppend);
  }

  // --- navigation
  TQOM_Elementar* ParentKnoten() const;
  TQOMDB_Database* GetDataBaseKnoten();
  TGClass_Database* GetDatabase();
  QString GetDatabaseName();
  void CloseCurrentDatabase();
  TQOMDB_Project* GetProjektKnoten();
  TGClass_DatabaseProject* GetProjekt();
  bool IsChildOfDatabase();
  TQOMDB_ObjectQuery* GetLocQueryKnoten();
  TQOMDB_MesQuery* GetMesQueryKnoten();
  // The direct children that are navigation nodes, in order.
  QList<TQOM_Elementar*> ChildNodes() const;
  // The direct children of that node class in order, and the first of them (nullptr: none).
  template <class T>
  QList<T*> ChildrenOf() const {
    QList<T*> out;
    for (TG_Object* item : Items())
      if (T* n = QuarloDynCast<T>(item->AsQuarlo())) out.append(n);
    return out;
  }
  template <class T>
  T* FirstChildOf() const {
    for (TG_Object* item : Items())
      if (T* n = QuarloDynCast<T>(item->AsQuarlo())) return n;
    return nullptr;
  }

  // --- the object behind a node with a result object
  TObjectLOCRegistryItem* GetLOCRegistryItem();
  QString ObjectTypeDecriptor();
  QString ObjectINVID();
  QString INV_TYPE() { return RecordIdCodePart(INV_ID()); }
  // The object's registry row (emptied first; left empty without a result object or
  // database, and when the read fails).
  void ReadLOCREG(TObjectLOCRegistry& LOCRegistry);

  // --- notifications that walk the subtree
  // Tells the database node above (inside a tree update of this node) that an object's name
  // may have changed.
  void ObjectNameChanged(TGClass_QuarloObject* QuarloObject);
  // The object and measuring-point nodes of that object below take the name their query
  // gives it now; the children of such nodes are not visited.
  void ObjectNameHasChanged(TGClass_QuarloObject* QuarloObject);
  // After measurements changed: the object and measuring-point nodes below (only those whose
  // INVID is listed, all without a list) bring their measurement details up to date; each
  // refreshes its image. Only when the database shows details in the object manager.
  void DBMesEditChange(const QStringList* CheckObjectDetailsINVIDs);

  // --- the measurement editor's node information
  void DataEdit_CheckAddMESEditInvType(TGClass_Database* TheDataBase, const QString& InvType,
                                       TGClass_DataEditNodeInfo* DataEditNodeInfo);
  void DataEdit_GetResultObjectNodeInfo(TGClass_GQQuery* GQQuery, TGClass_GQResultObject* GQResultObject,
                                        TGClass_DataEditNodeInfo* DataEditNodeInfo);

  // --- folders
  TQOM_Elementar* FindFolder(const QString& FolderName);

  // --- refresh
  void Refresh(bool ForceExpand, bool NoExpand);
  static void ProcessClass_RefreshExecutedQuery(TG_Quarlo* AQuarloClass);

  // --- methods
  TQ3_Method* AddIconMethod(TMethodIdent AMethodIdent, qint32 AMethodImage, qint32 AMethodNameId,
                            qint32 APopupImage = -1, qint32 AMethodShortNameID = -1);
  TQ3_Method* AddPopupMethod(TMethodIdent AMethodIdent, const QString& AMethodName);
  TQ3_Method* AddPopupMethod(TMethodIdent AMethodIdent, qint32 AMethodNameId);
  void AddGraphicMethod();
  void GetPluginMethodList();
  bool HasMethodInList(TMethodIdent AType) const { return FMethodList && FMethodList->HasMethod(AType); }
  void GetMethodNames(QStringList& AList) const;
  void COM_CheckCalledMethodReferenz(qint32 AMethodID) const;
  bool IsHiddenMethod(TMethodIdent AMethodIdent);
  bool IsUserMethod(TMethodIdent AMethodIdent);
  static bool MethodIsActive(TMethodIdent AType);
  // Posts code 2 with the method when the list holds it, the rights still allow it and no
  // form of it is open; true when posted.
  bool StartPossibleAndNotActiveMethod(TMethodIdent AType);
  // The rights check of a method about to start (also for queued and outside requests): the
  // method restrictions and the hidden methods of the node.
  bool MethodAllowedNow(TMethodIdent AType);
  bool IsPossiblePluginNode(const TGClass_PluginNode* APluginNode);
  // The node description handed to a plug-in as JSON text (indent 4). It names the
  // database's connection, never its connection string.
  QString CollectPluginNodeInfo();
  // Runs the program plug-in of method definition AGlobalMethodIndex on the node: its file
  // with one argument, the path of a file only the user can read that holds the node
  // description (removed once the plug-in ended when it is waited for, else at the
  // program's end). False, nothing run, when the definition is no program plug-in, the user
  // may not use it or the method is hidden here; false also when the program did not start.
  bool ExecuteExePlugin(qint32 AGlobalMethodIndex);

  // --- object queries
  TGClass_PrjDefItems* GetObjectPrjDefs(QString& CurrentPool);
  TGClass_GQQuery* GetObjectQuery();
  TGClass_GQQuery* ReadObjectQueryDef(TGClass_PrjDefItem* APrjDefItem);
  TGClass_GQQuery* ObjectQueryNeeded();
  void ExecutedObjectQuery(TGClass_GQQuery* TheQuery);
  TGClass_GQQuery* ExecutedObjectQueryNeeded();
  qint32 QueryObjectCount();
  QString GetQueryName();
  bool ParentIsGroup();
  bool CanModifyQuery();
  bool CanDuplicateQuery();
  TQOMDB_ObjectQuery* AddLocQueryKnoten(TGClass_PrjDefItem* APrjDefItem, qint32 DefImage);
  void AddObjectsQueries();
  TQOMDB_MesQuery* AddMesQueryKnoten(TGClass_PrjDefItem* APrjDefItem, qint32 DefImage);
  // Stores a new query (in the project's queries under a project, else the database's) and
  // shows it in the objects folder of the node (the node itself, a database node's folder
  // made when missing, or the first such child); the new node or nullptr.
  TQOMDB_ObjectQuery* AddObjectsQuery(TGClass_GQQuery* AGQQuery);
  // Shows and selects the node of a definition just created.
  void AddNewQueryNode(TGClass_PrjDefItem* APrjDefItem, TGQ_QueryResultType ResultType);
  // Selects the first query child of that definition.
  void SelectQueryNode(TGClass_PrjDefItem* APrjDefItem);
  // Fills a measuring-point folder: the per-type, system and user measurement queries.
  void AddMesPointsQueries();
  TQOM_Elementar* AddSystemQueryKnoten(TGClass_GQSystemQuery* ASystemQuery);
  bool CheckAddQueryToQOM(TGClass_GQQuery* GQQuery);
  void AddSystemQueriesNodes(TGQ_QueryParentNodeType ParentNodeType, TGQ_QueryResultTypes ResultTypes,
                             const QString& ACondition);
  // The single query that produced the node's object (the result object's own, else the
  // query's first); it takes the query's template object id. nullptr without a query.
  TGClass_GQSingleQuery* GetParentSingleQuery();
  // Adds a run-time query per object type of the project's objects (image 222, the node owns
  // each definition); nothing without a database.
  void AddLocationDBQueries(const QString& AProjectGUID);
  bool AddObjectsToQueryResult(TGClass_GQResult* QueryResult, TGQResultObjectTypes ResultTypes,
                               const QString& OnlyFromPRJ);
  bool AddObjectsToQueryResult(TGClass_GQResult* QueryResult, bool AppendData) override;

  // --- documents: which documents belong to the node (the owner kinds override), and the
  // answers of the document nodes
  virtual bool GetADCLinkInfo(QString& PRJID, QString& INVID, bool& READONLY, TADC_TreeEntryType& LinkObjType);
  virtual TADCObjectNode GetADCLinkObjType() { return adcn_Unknown; }
  virtual bool ShowDocumentsNodeOnlyIfDocsExists() { return true; }
  virtual bool IsDocument() { return false; }
  virtual bool IsDocumentFolder() { return false; }
  virtual qint32 ADC_ID() { return 0; }
  virtual TGClass_DocumentItem* GetADCObject() { return nullptr; }
  virtual TGClass_DocumentsOfObject* GetADCObjects() { return nullptr; }
  virtual void CloseADCData() {}
  // Appends the ids of the documents below the node as decimal text (only graphic documents
  // with QGFOnly); true when any matched. AList may be nullptr.
  virtual bool GetADCIds(QStringList* /*AList*/, bool /*QGFOnly*/) { return false; }
  virtual void RefreshDocuments();
  // Reads the node's documents and shows them under a new documents child; nullptr when the
  // node has none to show. A read error frees the half-built child and passes on.
  TQOMDB_Documents* AddDocumentsNode();
  void RefreshDocumentsNode();
  TQOM_Elementar* GetDocumentsOwnerNode();
  bool HasDocuments();
  // The database's document details hold the node's object exactly while the node has
  // documents: the picture, the expand button and the delete forms read those details.
  void CheckDetailsDocuments();
  // The last document element of that id in the subtree, depth-first (the node included).
  TQOMDB_DocumentElement* FindDocument(qint32 AADC_ID);
  void TrySelectDocEntry();
  void ADCObjectOLEChange(TGClass_DocumentItem* ADCObject);
  void ADCGeneralChange(TGClass_DocumentsOfObject* ADCObjects);
  // The preview and start methods of a document and the default method they give.
  void CheckADCPreviewOrSpecialMethod(TGClass_DocumentItem* ADCObject);
  bool ADCCanOpenInDocumentMethod(TMethodIdent ADCDocumentMethod, TGClass_DocumentItem*& ADCObject,
                                  TGClass_Database*& TheDataBase);
  bool ADCOpenInDocumentMethod();

  // The node as the publications see it.
  IQuarloPublicationNode* PublicationNode() { return &FPublication; }
  // The node as the map actions see it.
  IEGISMapActionNode* MapActionNode() { return &FMapAction; }

 protected:
  TQOM_Elementar() = default;
  // A new child node of that class (not yet shown); the caller fills and shows it.
  template <class T>
  T* NewChild() {
    return static_cast<T*>(AddClassToCollection(T::StaticClass()));
  }
  template <class T>
  T* InsertChild(int AIndex) {
    return static_cast<T*>(InsertClassToCollection(AIndex, T::StaticClass()));
  }
  // Shows an added child under this node (nothing without a tree connection).
  void ShowChild(TG_Quarlo* AChild) { TreeViewUI_AddChildNode(AChild, nullptr); }
  // Shows added children under this node in list order, as ShowChild each would; on the
  // system's item controls the whole run goes into the control at once (a query's result
  // objects are thousands of nodes).
  void ShowChildren(const QList<TG_Quarlo*>& AChildren);
  // Makes a node for each result object of AQuery with AMake (with AWithProgress a progress
  // step each, the run ending at a cancel) and shows them together as ShowChildren does;
  // those made so far are shown also when the run is cancelled or a failure passes.
  void ShowResultObjectNodes(TGClass_GQQuery* AQuery, bool AWithProgress,
                             const std::function<TG_Quarlo*(TGClass_GQResultObject*)>& AMake);
  // The same with a node made of each result position (the result's rows read, no result
  // object made for them).
  void ShowResultRowNodes(TGClass_GQQuery* AQuery, bool AWithProgress, const std::function<TG_Quarlo*(int)>& AMake);
  // Removes and frees a child, its tree node with it.
  void RemoveChild(TG_Quarlo* AChild) { TreeViewUI_RemoveChildNode(AChild); }

 private:
  template <class T>
  T* NodeAtOrAbove();
  // The method list, made on first use.
  TQ3_MethodList& Methods();
  std::unique_ptr<TQ3_MethodList> FMethodList;
  TQOMPublicationNode FPublication{this};
  TQOMMapActionNode FMapAction{this};
};

// The tree update of a node for a scope, ended also when an exception passes.
class TQOMTreeUpdate {
 public:
  explicit TQOMTreeUpdate(TG_Quarlo* ANode) : FNode(ANode) { FNode->TreeViewUI_BeginUpdate(); }
  ~TQOMTreeUpdate() { FNode->TreeViewUI_EndUpdate(); }
  TQOMTreeUpdate(const TQOMTreeUpdate&) = delete;
  TQOMTreeUpdate& operator=(const TQOMTreeUpdate&) = delete;

 private:
  TG_Quarlo* FNode;
};

// What the object-query and measurement-query nodes share: a node over one stored query
// definition (owned when its Obj_Free is set) and the query it loads.
namespace QueryNodeParts {
// Result sets of at least this size show the progress window while their nodes are made.
inline constexpr qint32 ProgressResultMin = 1000;
// Frees the definition when the node owns it (AItem is then nullptr).
void FreeDefinition(TGClass_PrjDefItem*& AItem);
// The definition's name in the object manager; empty without database or definition.
QString Name(TQOM_Elementar& ANode, const TGClass_PrjDefItem* AItem);
// The executed query's object count with the text of message AMessage; empty before a run.
QString Hint(TQOM_Elementar& ANode, qint32 AMessage);
QString ProjectID(TQOM_Elementar& ANode);
// The query runs again at the next expansion.
void ForgetExecution(TQOM_Elementar& ANode);
bool HidesQueryMethod(TQOM_Elementar& ANode, qint32 AMethodVUID);
// A shape-file export only of a plain SQL query and while the method is not hidden.
bool CanSHPExport(TQOM_Elementar& ANode);
// The list when it holds a favourite, else nullptr.
TGClass_FavouredLayouts* NonEmpty(TGClass_FavouredLayouts* AList);
// The query layouts of the node's query (nullptr: none, or an empty list).
TGClass_FavouredLayouts* QueryFavourites(TQOM_Elementar& ANode);
// The result-object layouts of that query (nullptr: none, or an empty list).
TGClass_FavouredLayouts* ResultFavourites(TGClass_GQQuery* AQuery);
}  // namespace QueryNodeParts

// The navigation library's classes in the class registry (the libraries below first).
void RegisterNavigationClasses();
