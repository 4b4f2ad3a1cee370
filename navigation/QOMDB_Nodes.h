#pragma once
// The database side of the navigation tree, from the list of databases down to single
// objects: the databases node with its groups, one node per configured database (opened on
// its first expansion), its projects with the recent-project history, the object and
// measuring-point folders, the object-query nodes and one node per result object.

#include <QString>
#include <QStringList>

#include "navigation/DB_TREE.h"
#include "base/SignRecords.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQQuery.h"

class TQuarloProjectItem;
class TQOMDB_ObjectsSelectionDoc;
class TQOMDB_DatabaseGroup;
class TQOMDB_Objects;
class TQOMDB_MesPoints;
class TQOMDB_Object;
class TStringList;

// The options of AddExtendedObjectNodes, a set of bits.
enum TExtendedObjectNodesOption : quint8 {
  teon_UseExistingGroup = 1u << 0,
  teon_NoSingleObjects = 1u << 1,
  teon_noTreeSelection = 1u << 2,
};
using TExtendedObjectNodesOptions = quint8;

// The "ObjectType" numbers of both outside entry points, the URL text and the automation's
// selection, are one numbering: that of IntToExtNode (0 locations, 1 measuring points, 3
// documents, anything else nothing).

// A method the URL entry point asked the main form to start (code 58), with its parameters;
// kept in memory only.
struct TPendingExecuteMethod {
  qint32 MethodID = 0;
  QString Params;
};
TPendingExecuteMethod& PendingExecuteMethod();
inline constexpr quint32 HCM_ExecuteMethod = 58;
// Whether the host may run such a request on the node: the node offers the method now, the
// method restrictions allow it and it is not hidden there; a plug-in request (method 14)
// must name an active plug-in of the method definitions.
bool ExecuteMethodRequestAllowed(TQOM_Elementar* ANode, const TPendingExecuteMethod& ARequest);

// What ListViewUI_AddDatabases lists: only open databases; tdbt_AllowPrjCreate has no effect
// there.
enum TQOMDB_DatabasesAddOption : quint8 { tdbt_OpenDB = 0, tdbt_AllowPrjCreate = 1 };
using TQOMDB_DatabasesAddOptions = quint8;  // bit n: option n
inline constexpr TQOMDB_DatabasesAddOptions DatabasesAddOpt(TQOMDB_DatabasesAddOption AOption) {
  return quint8(1u << AOption);
}

class TQOMDB_Databases : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_Databases, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1106;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 146; }
  bool GetTreeViewUI_NodeHasChildren() override { return true; }
  QString GetDetails() override;
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;

  QList<TQOMDB_Database*> DatabaseNodes() const;
  TQOMDB_Database* FindDatabaseByName(const QString& DBName) const;
  void DatabaseOpenEvent(const QString& DBName);
  TQOMDB_Database* OpenDatabase(const QString& DBName);
  void CheckAutoOpenDatabases();
  TQOMDB_Project* SearchProjektKnoten(const QString& APrjID) const;
  void ProjectOpenEvent(const QString& PrjID);
  TQOMDB_Database* AddNewDB(int Idx);
  bool HasOpenDatabase() const;
  // Each open database takes the system parameters of the measurement description again.
  void SystemMeasurementDescriptionChanged();
  // One list item per database node whose database has a connection, whose name is not
  // ExcludeDBName (ignoring case) and, with tdbt_OpenDB, whose connection is open; in node
  // order between BeginUpdate and EndUpdate.
  void ListViewUI_AddDatabases(TGE_CustomListViewHandler* ListViewHandler, TQOMDB_DatabasesAddOptions AddOptions,
                               const QString& ExcludeDBName);
  // The document item goes to the database node its ADCLink_DatabaseName names.
  void ADCCheckQOMChange(TGClass_DocumentItem* ADCObject);
  // The general-data editor asks for a new object: with unique object ids across projects
  // the selected database node starts the new-object method; otherwise the object-type
  // query node (else the all-objects node) of the selected node's project creates it.
  void NewObjectFromBaseEditor();
  // The system queries of the changed files are copied anew into every object and
  // measurement query node that shows them (name refreshed, an executed one run again).
  void RefreshSysQueries(const QStringList& AFileList);
  void RefreshSysQuery(TGClass_GQQuery* AnSysQuery, const QString& SysQueryFileName);

  // --- the automation entry points (COMErrorCode is set just before the raises named)
  // Sets the connection's user name and password (a blank for an empty one) and expands
  // the node reading every project; 2465 (code 6) when no node has the name.
  TQOMDB_Database* COM_OpenDatabase(const QString& DatabaseName, const QString& UserName, const QString& Password);
  // Selects the node an ini text (section "Params") names and answers it. "ObjectType"
  // takes the numbering of IntToExtNode: 0 locations, 1 measuring points; 2 (the default)
  // no object: the database or project node; any other number raises 3030.
  TQOM_Elementar* COM_SelectObject(const QString& AParams);
  // Opens the database's link with that user and password without expanding the node:
  // 2354 when no node has the name, 2729 when it does not open.
  TGClass_Database* OpenDataBaseCOMEditMesData(const QString& DatabaseName, const QString& UserName,
                                               const QString& Password);
  // The cached project of the database named, its node made sure of: 2465, 2466.
  TGClass_DatabaseProject* OpenPrjStringParams(const QString& CDBName, const QString& CPrjID);

 protected:
  TQOMDB_Databases() = default;

 private:
  void AddDatabaseNodes();
};

class TQOMDB_DatabaseGroup : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_DatabaseGroup, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1107;
  QString GroupName;

  QString GetUserClassName() override { return GroupName; }
  qint32 GetImageIndex() override { return 129; }
  // Its database nodes belong to the databases node; expanding creates nothing.
  void ExpandingEvent(bool& AllowExpansion) override { AllowExpansion = true; }

 protected:
  TQOMDB_DatabaseGroup() = default;
};

class TQOMDB_Database : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_Database, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1108;

  TQOMDB_DatabaseGroup* FDatabaseGroup = nullptr;
  TGClass_Database* FDatabase = nullptr;  // not owned: the application's database list holds it
  bool IgnoreWhere = false;
  TGClass_Database* Database() const { return FDatabase; }
  // An object frame binds to the database by its name: project parameters that carry only it.
  TGClass_ProjectParams* FrameNodeProjectParams() override;

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  bool GetTreeViewUI_NodeHasChildren() override { return true; }
  QString GetHint() override;
  QString GetDetails() override;
  bool TreeViewUI_CanAddChildsOnExpand() override;
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  // The node's caption is one of the databases customer switch E imports measurement stations
  // into (the configuration's list, any case).
  bool IsMeasurementStationDatabase();
  bool PrepareObjectQuery(TGClass_GQQuery* GQQuery) override;
  bool Publication_CanSendData() override;
  bool Publication_CanCreateDatabaseReport() override;
  bool GetADCLinkInfo(QString& PRJID, QString& INVID, bool& READONLY, TADC_TreeEntryType& LinkObjType) override;
  TADCObjectNode GetADCLinkObjType() override { return adcn_DataBase; }
  bool ShowDocumentsNodeOnlyIfDocsExists() override { return false; }

  TQOMDB_Project* AddProjektNode(TGClass_ProjectParams* AProjectParams);
  // Refused (20450 as the error text) when the database or the rights of the moment do not
  // allow creating projects.
  bool CreateProject(const QString& AProjectID, const QString& AProjectName, const QString& AProjectAuthor,
                     const QString& AProjectAlias, const QString& AProjectReport, const QString& AProjectTitle,
                     const QString& AProjectClient, const QString& AProjectGeoPos, const QString& AProjectRQZZClient,
                     const QString& AProjectRQZZContractor, const QString& AProjectRQZZLTP, QString& AErrorMsg);
  bool CreateProject(const QString& AProjectName, const QString& AProjectAuthor);
  bool ModifyProject(TGClass_DatabaseProject* ADatabaseProject, const QString& AProjectName,
                     const QString& AProjectAuthor, const QString& AProjectAlias, const QString& AProjectReport,
                     const QString& AProjectTitle, const QString& AProjectClient, const QString& AProjectGeoPos,
                     const QString& AProjectRQZZClient, const QString& AProjectRQZZContractor,
                     const QString& AProjectRQZZLTP, QString& AErrorMsg);
  // Raises 20451, deleting nothing, when the rights of the moment do not allow it.
  void DeleteProject(TQOMDB_Project* QOMProject);
  void Close();
  bool CloseAllADCMethods();
  TQOMDB_Objects* GetLocationsNode() const;
  TQOMDB_MesPoints* GetMesPointsNode() const;
  QList<TQOMDB_Project*> ProjectNodes() const;
  TQOMDB_Project* SearchProjektKnoten(const QString& APrjID) const;
  TQOMDB_Project* ProjektNeeded(const QString& APrjID);
  TQOMDB_Objects* CheckPrepareQOMDB_Objects();

  // --- extended object nodes and outside entry points
  // The selection folder with its single and group folders (once).
  void PrepareExtendedObjectNodes();
  TGClass_PrjDefItem* AddDBExtObjGroup(TGClass_Database* InDB, TGQ_QueryResultType GroupResultType,
                                       const QString& AGroupName);
  TQOMDB_ObjectQuery* AddRuntimeLocGroup(TQOM_Elementar* AParent, const QString& AName, qint32 ImageIdx);
  TQOMDB_MesQuery* AddRuntimeMesGroup(TQOM_Elementar* AParent, const QString& AName, qint32 ImageIdx);
  TQOMDB_ObjectsSelectionDoc* AddRuntimeAdcGroup(TQOM_Elementar* AParent, const QString& AName);
  // Adds an element for each listed document id (one a line) that the group lacks, in the
  // order read; the element of the first id when it qualifies, else nullptr.
  TQOM_Elementar* FillDocumentGroup(TQOMDB_ObjectsSelectionDoc* AGroup, const QStringList& AIDs);
  // AINVIDs: one id a line (an "=" and text after the id are ignored).
  void AddExtendedObjectNodes(const QString& AINVIDs, TQuarloExtNode AExtNodeType, const QString& AGroupName,
                              TExtendedObjectNodesOptions AOptions);
  // Shows the objects of a URL-style parameter text and may ask the main form to start a
  // method (code 58): its parameters stay in memory (PendingExecuteMethod).
  void CallQuarloMethodFromURLParams(const QString& URLParams);
  // The collecting query node of the objects created today.
  TQOMDB_ObjectQuery* PrepareUniqueAddLocation();
  // ObjectID -1: every object of the project.
  void ObjectWasDeleted(const QString& ProjectID, qint32 ObjectID);

 protected:
  TQOMDB_Database() = default;

 private:
  TQuarloPtr<TGClass_ProjectParams> FFrameParams;

 private:
  bool ReadProjectNodes();
  // The project manager renews its items when a project is made or deleted: the project
  // nodes are pointed at the new ones.
  void RelinkProjectItems();
};

class TQOMDB_Project : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_Project, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1109;

  TQuarloProjectItem* Item() const { return FItem; }
  void SetItem(TQuarloProjectItem* AItem) { FItem = AItem; }
  TGClass_ProjectParams* ProjectParams() const { return FProjectParams.get(); }
  QString DisplayName();
  QString ProjectGUID() const;
  bool IsOpen();

  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override { return DisplayName(); }
  qint32 GetImageIndex() override { return 99; }
  bool GetTreeViewUI_NodeHasChildren() override { return true; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  QString PRJ_ID() override;
  QString GetQueryTemplateObjectID() override { return ProjectGUID(); }
  bool Publication_CanSendData() override;
  bool GetADCLinkInfo(QString& PRJID, QString& INVID, bool& READONLY, TADC_TreeEntryType& LinkObjType) override;
  TADCObjectNode GetADCLinkObjType() override { return adcn_Project; }
  bool ShowDocumentsNodeOnlyIfDocsExists() override { return false; }

  TQOMDB_Objects* GetLocationsNode() const;
  TQOMDB_MesPoints* GetMesPointsNode() const;
  void RefreshOpenQuerys();
  // Objects of that type may be new to the project: its expanded folders show its queries.
  void CheckForNewLTP(const QString& TheLTPDesc);
  void AddToHistory();
  void DeleteFromHistory();
  void Close();

 protected:
  TQOMDB_Project() = default;

 private:
  TQuarloProjectItem* FItem = nullptr;
  TQuarloPtr<TGClass_ProjectParams> FProjectParams;
};

// The recent-project history: the core configuration's list, newest first, at most five.
// Without a core configuration the history is a list of the process (a test seam).
TStringList& ProjectHistory();
inline constexpr int ProjectHistoryMax = 5;

class TQOMDB_Objects : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_Objects, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1110;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 126; }
  bool GetTreeViewUI_NodeHasChildren() override { return true; }
  void TreeViewUI_AddChildsOnExpand() override { AddObjectsQueries(); }
  void GetMethodList() override;
  QString PRJ_ID() override;
  QString GetQueryTemplateObjectID() override;
  TQOMDB_ObjectQuery* GetDescLocQuery(const QString& LocDesc);
  // The all-objects query of the project takes the database's replacement system query
  // when there is one (once).
  void CheckAllObjectsReplace();
  // An expanded folder of an open project shows the project's query of that object type
  // right after the all-objects node when it has no node for it yet.
  void CheckForNewLTP(const QString& TheLTPDesc);

 protected:
  TQOMDB_Objects() = default;
};

class TQOMDB_MesPoints : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_MesPoints, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1111;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 158; }
  bool GetTreeViewUI_NodeHasChildren() override { return true; }
  void TreeViewUI_AddChildsOnExpand() override { AddMesPointsQueries(); }
  void GetMethodList() override;
  QString PRJ_ID() override;
  QString GetQueryTemplateObjectID() override;
  // The first direct measurement query child with a query whose object descriptor is
  // InvDesc (ignoring case); nullptr when there is none.
  TQOMDB_MesQuery* GetDescMesQuery(const QString& InvDesc);
  // An expanded folder of an open project shows the project's queries of the investigation
  // types of that object type that it has no node for yet.
  void CheckForNewLTP(const QString& TheLTPDesc);

 protected:
  TQOMDB_MesPoints() = default;
};

class TQOMDB_ObjectQuery : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_ObjectQuery, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1112;

  qint32 QueryImageIndex = -1;
  // The query definition; owned when its Obj_Free is set, else by its definition list.
  TGClass_PrjDefItem* QPrjDefItem = nullptr;

  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return QueryImageIndex; }
  bool GetTreeViewUI_NodeHasChildren() override { return true; }
  QString GetHint() override;
  QString GetDetails() override;
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  TGClass_PrjDefItem* GetObjectPrjDef() override { return QPrjDefItem; }
  QString PRJ_ID() override;
  void BeforeRefresh() override;
  void AfterRefresh() override;
  TGClass_FavouredLayouts* GetFavouredLayouts() override { return QueryNodeParts::QueryFavourites(*this); }
  bool IsHiddenQueryMethod(qint32 MethodVUID) override;
  bool Publication_CanSendData() override { return !IsHiddenMethod(CWT_SendData); }
  // The SEP export is not hidden, the database knows an object type of special kind 1 and the
  // node's query allows the export.
  bool Publication_CanSEPExport() override;
  bool Publication_CanSHPExport() override;
  // A query goes onto a multi-object frame or a query-view layout, not onto a single-object frame.
  bool CanDragDrop(TQOMDragDropDest DragDropDest) override { return DragDropDest != tqomdd_SingleFrame; }

  TQOMDB_Object* AddQOMDB_Object(TGClass_GQQuery* Query, TGClass_GQResultObject* GQResultObject,
                                 bool AllowOpenChildNodes, bool HasNodeQueries);
  QList<TQOMDB_Object*> ObjectNodes() const;
  TQOMDB_Objects* GetLocationsNode();
  TQOMDB_Object* GetLocationNode(const QString& APrjID, qint32 ALocID) const;
  void DeleteLocation(TQOMDB_Object* TheLoc);
  int DeleteAllObjects();
  int FillListBox(QStringList& Items, QList<TGClass_GQResultObject*>& Objects, const QString& SelPrjID,
                  qint32 SelLocationID);
  // Creates an object of type LTPDesc in the node's project (a link target or a foundation
  // template chosen through the user interface bridge first, where the type needs one),
  // rebuilds the object nodes and selects the new one; false when nothing was created or its
  // node is not shown.
  bool CreateNewLocation(const QString& LTPDesc);
  void DataEdit_Prepare() override { ExecutedObjectQueryNeeded(); }
  void DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo* DataEditNodeInfo,
                            TNodeInvTypeCollection NodeInvTypeCollection) override;
  // With a database the node is expanded (its object nodes are built); each object node
  // whose object type has a data table SampleTableDesc gives its INVID, a tab and its caption.
  void MESImportSamples_GetInvIDList(const QString& SampleTableDesc, QStringList& INVIDNames) override;

 protected:
  TQOMDB_ObjectQuery() = default;

 private:
  // A child node of the result object, not yet shown.
  TQOMDB_Object* NewObjectNode(TGClass_GQQuery* Query, TGClass_GQResultObject* GQResultObject,
                               bool AllowOpenChildNodes, bool HasNodeQueries);
  // The same of the result's row at ARow: its identifier and label read from the row.
  TQOMDB_Object* NewRowNode(TGClass_GQQuery* Query, int ARow, bool AllowOpenChildNodes, bool HasNodeQueries);
  TQOMDB_Object* NewNode(TGClass_GQQuery* Query, const QString& AIdent, const QString& ALabel,
                         bool AllowOpenChildNodes, bool HasNodeQueries);
};

class TQOMDB_Object : public TQOM_Elementar {
  QUARLO_CLASS(TQOMDB_Object, TQOM_Elementar)
 public:
  static constexpr quint16 ClassID = 1113;

  QString PrivPRJID;
  qint32 PrivLOCID = 0;
  bool AllowChilds = false;
  bool HasNodeQueries = false;
  TGClass_GQQuery* PGQ_TGQuery = nullptr;            // not owned
  // The node's place in its query's result and the object's identifier, taken from the
  // result's row with the node; the result object itself is made or found on the first
  // ask (GetQueryResultObject), not with the node.
  int PGQ_Row = -1;
  QString PrivIdent;
  // The result object's label, taken once with the node (the node's text); a change of the
  // object's name reaches it through ObjectNameChanged.
  QString PrivLabel;
  bool JustCreatedLoc = false;

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  QString GetDetails() override;
  bool GetTreeViewUI_NodeHasChildren() override;
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  QString PRJ_ID() override { return PrivPRJID; }
  qint32 LOC_ID() override { return PrivLOCID; }
  QString INV_ID() override { return ObjectINVID(); }
  // The result object of the node's row (the one of its identifier when the result changed
  // since); kept once found. Null for a node of no result.
  TGClass_GQResultObject* GetQueryResultObject() override;
  // A node of a result object (of a row, or given its object).
  bool HasResultObject() const { return PGQ_TGObject || PGQ_Row >= 0; }
  void SetResultObject(TGClass_GQResultObject* AObject);
  QString GetQueryTemplateObjectID() override;
  TGClass_PrjDefItem* GetObjectPrjDef() override;
  TGClass_ProjectParams* GetProjectParams() override;
  TGClass_FavouredLayouts* GetFavouredLayouts() override { return QueryNodeParts::ResultFavourites(PGQ_TGQuery); }
  bool IsHiddenQueryMethod(qint32 MethodVUID) override;
  bool Publication_CanSendData() override { return !IsHiddenMethod(CWT_SendData); }
  bool PrepareObjectQuery(TGClass_GQQuery* GQQuery) override;
  bool GetADCLinkInfo(QString& PRJID, QString& INVID, bool& READONLY, TADC_TreeEntryType& LinkObjType) override;
  TADCObjectNode GetADCLinkObjType() override { return adcn_Location; }
  void RefreshDocuments() override;

  bool ObjectDetailsMeasurements();
  bool ObjectDetailsDocuments();
  // Brings the object's measurement details up to date.
  void CheckDetailsMeasurements();
  void DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo* DataEditNodeInfo,
                            TNodeInvTypeCollection NodeInvTypeCollection) override;
  bool CanDragDrop(TQOMDragDropDest /*DragDropDest*/) override { return true; }
  using TQOM_Elementar::MESEdit_GetInvIDList;
  // With a database: the object's measuring points of the investigation type's registry kind
  // and sample type, read from the database (INVID, name and stored name by tabs).
  void MESEdit_GetInvIDList(TGClass_MESEditInvType* MESEditInvType, QStringList& INVIDs, QStringList& INVIDNames,
                            TGClass_Selectors*& Selectors) override;
  bool CanDuplicateLoc() const;
  bool IsADCINVID(const QString& AINVID) const;
  bool TrySelectQueryNode();

 protected:
  TQOMDB_Object() = default;

 private:
  TGClass_GQResultObject* PGQ_TGObject = nullptr;  // not owned: part of the query's result
};
