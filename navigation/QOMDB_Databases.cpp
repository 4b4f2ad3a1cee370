// The databases node, its groups and the database nodes: opening and closing a database,
// its projects (create, modify, delete, find) and the order of new connections.
#include <QApplication>
#include <functional>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/QuarloProjectManagerTools.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_Databases.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_PrjDefItems.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQSystemQueries.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloActiveMethods.h"

namespace {
constexpr quint16 QX_ImportExternalData = 32081;  // "Import external data"

TGClass_Databases* ApplicationDatabases() {
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  return app ? app->GetDatabases() : nullptr;
}

// Null without a configuration. The callers read that differently: the method lists then treat
// user databases as allowed, while the databases node selects no default database.
TGClass_QuarloConfigDatabase* ConfigDatabaseSection() {
  TGClass_QuarloConfig* c = QuarloConfig();
  return c ? c->ConfigDatabase() : nullptr;
}

void PostHostCommand(quint32 ACode, qint32 AParam) {
  PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), ACode, AParam);
}

// Null for a missing database as well as for one without a connection, so one test at the caller
// covers both.
TGClass_DatabaseSettings* SettingsOf(TGClass_Database* ADatabase) {
  return ADatabase && ADatabase->QXODatabase() ? ADatabase->QXODatabase()->DatabaseSettings() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// TQOMDB_Databases

QString TQOMDB_Databases::GetUserClassName() { return ResStr(2424); }

// Counts the application's list, not the child nodes: with five databases of which two are not
// visible in the tree, the text still says 5.
QString TQOMDB_Databases::GetDetails() {
  TGClass_Databases* list = ApplicationDatabases();
  return QString::number(list ? list->Databases().size() : 0) + u' ' + ResStr(2115);
}

QList<TQOMDB_Database*> TQOMDB_Databases::DatabaseNodes() const { return ChildrenOf<TQOMDB_Database>(); }

// The list is initialised first because the nodes are made from it. The default database comes
// last, since FindDatabaseByName searches the child nodes just added; it is selected here, not
// expanded.
void TQOMDB_Databases::TreeViewUI_AddChildsOnExpand() {
  TGClass_Databases* list = ApplicationDatabases();
  if (!list) return;
  list->InitConfigDataBases();
  AddDatabaseNodes();
  TGClass_QuarloConfigDatabase* section = ConfigDatabaseSection();
  if (section && !section->IgnoreDefaultDatabase && !section->DefaultDatabase.isEmpty())
    if (TQOMDB_Database* d = FindDatabaseByName(section->DefaultDatabase)) d->TreeViewUI_SelectNode();
}

void TQOMDB_Databases::AddDatabaseNodes() {
  if (!TreeViewUI_HasConnection()) return;
  TGClass_Databases* list = ApplicationDatabases();
  if (!list) return;
  // The groups in the configured order, each named once (the first of equal names wins).
  QList<TQOMDB_DatabaseGroup*> groups;
  if (TGClass_QuarloConfig* c = QuarloConfig(); c && c->SystemDatabasesGroups()) {
    const TStringList& names = *c->SystemDatabasesGroups();
    for (int i = 0; i < names.Count(); ++i) {
      // A configured name gets its node even when no database refers to it.
      auto* g = NewChild<TQOMDB_DatabaseGroup>();
      g->GroupName = names[i];
      groups.append(g);
    }
  }
  for (TQOMDB_DatabaseGroup* g : groups) ShowChild(g);
  // Null for a name that is not configured; the database node then keeps a null group, just like
  // one whose settings name none. With the group "Archive" configured, "ARCHIVE" finds it and
  // "Old" does not.
  auto groupOf = [&](const QString& AName) -> TQOMDB_DatabaseGroup* {
    for (TQOMDB_DatabaseGroup* g : groups)
      if (g->GroupName.compare(AName, Qt::CaseInsensitive) == 0) return g;
    return nullptr;
  };
  QList<TQOMDB_Database*> added;
  for (TGClass_Database* db : list->Databases()) {
    if (!db->GetQOMVisible()) continue;
    // In the object model a database node is a child of this node even if it belongs to a group;
    // the group matters only when the node is shown below. That is why DatabaseNodes() also yields
    // the grouped ones.
    auto* node = NewChild<TQOMDB_Database>();
    node->FDatabase = db;
    if (TGClass_DatabaseSettings* s = SettingsOf(db); s && !s->QOMGroup().isEmpty())
      node->FDatabaseGroup = groupOf(s->QOMGroup());
    added.append(node);
  }
  TQOMTreeUpdate update(this);
  for (TQOMDB_Database* node : added) TreeViewUI_AddChildNode(node, node->FDatabaseGroup);
}

// A missing configuration section counts as permission: the method for creating a connection is
// left out only where the section exists and switches user databases off.
void TQOMDB_Databases::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  TGClass_QuarloConfigDatabase* section = ConfigDatabaseSection();
  if (!section || section->UserDatabases) AddIconMethod(CWT_DBConnectionCreate, 97, 7672, -1, 1084);
  AddIconMethod(CWT_CompareQuarloObjects, 72, 6233);
}

// Searches the existing child nodes only, so it finds nothing before this node has been filled.
// Case is ignored, the first match wins, and nodes without a connection are passed over.
TQOMDB_Database* TQOMDB_Databases::FindDatabaseByName(const QString& DBName) const {
  for (TQOMDB_Database* d : DatabaseNodes())
    if (d->Database() && d->Database()->QXODatabase() &&
        d->Database()->DatabaseName().compare(DBName, Qt::CaseInsensitive) == 0)
      return d;
  return nullptr;
}

// Only the icon has to follow: GetImageIndex picks it anew from the open state of the connection.
void TQOMDB_Databases::DatabaseOpenEvent(const QString& DBName) {
  if (TQOMDB_Database* d = FindDatabaseByName(DBName)) d->TreeViewUI_RefreshImage();
}

// Opening is done by expanding the node, which leads to
// TQOMDB_Database::TreeViewUI_CanAddChildsOnExpand. A returned node only means that the name was
// found; whether the database did open has to be asked of its IsOpen().
TQOMDB_Database* TQOMDB_Databases::OpenDatabase(const QString& DBName) {
  TQOMDB_Database* d = FindDatabaseByName(DBName);
  if (!d) return nullptr;
  d->TreeViewUI_ExpandNode(false);
  QApplication::processEvents();
  return d;
}

void TQOMDB_Databases::CheckAutoOpenDatabases() {
  for (TQOMDB_Database* d : DatabaseNodes()) {
    TGClass_Database* db = d->Database();
    if (!db || !db->QXODatabase()) return;  // the pass ends at the first node without a connection
    if (db->IsOpen()) continue;
    try {
      // The ini parameters are read before the settings are asked, as the answer of AutoOpen()
      // comes from those settings.
      db->QXODatabase()->QXO_GetIniParams(db->DatabaseName(), false);
      if (db->QXODatabase()->DatabaseSettings()->AutoOpen()) {
        d->TreeViewUI_ExpandNode(false);
        // With several databases that open automatically, each takes the selection from the one
        // before, so the last of them ends up selected.
        d->TreeViewUI_SelectNode();
      }
    } catch (...) {
      // One database's failure leaves the others to open.
    }
  }
}

// Asks the databases in node order and returns the first hit. Only project nodes that exist are
// searched and nothing is loaded; ProjektNeeded of the database node is the method that can add a
// missing one.
TQOMDB_Project* TQOMDB_Databases::SearchProjektKnoten(const QString& APrjID) const {
  for (TQOMDB_Database* d : DatabaseNodes())
    if (TQOMDB_Project* p = d->SearchProjektKnoten(APrjID)) return p;
  return nullptr;
}

void TQOMDB_Databases::ProjectOpenEvent(const QString& PrjID) {
  TQOMDB_Project* p = SearchProjektKnoten(PrjID);
  if (!p) return;
  p->TreeViewUI_RefreshImage();
  // The command names no node and acts on the selection, so it is posted only while this project
  // is the selected node.
  if (p->TreeViewUI_NodeIsSelected()) PostHostCommand(HCM_RefreshSelectedNode, 0);
}

void TQOMDB_Databases::ListViewUI_AddDatabases(TGE_CustomListViewHandler* ListViewHandler,
                                               TQOMDB_DatabasesAddOptions AddOptions, const QString& ExcludeDBName) {
  if (!ListViewHandler) return;
  const bool openOnly = (AddOptions & DatabasesAddOpt(tdbt_OpenDB)) != 0;
  ListViewHandler->BeginUpdate();
  // The destructor ends the update on each way out, an exception from adding an item included, so
  // that BeginUpdate does not stay without its counterpart.
  struct TEnd {
    TGE_CustomListViewHandler* Handler;
    ~TEnd() { Handler->EndUpdate(); }
  } end{ListViewHandler};
  for (TQOMDB_Database* d : DatabaseNodes()) {
    TGClass_Database* db = d->Database();
    if (!db || !db->QXODatabase()) continue;
    if (db->DatabaseName().compare(ExcludeDBName, Qt::CaseInsensitive) == 0) continue;
    if (openOnly && !db->IsOpen()) continue;
    d->ListViewUI_AddListItem(ListViewHandler, -1);
  }
}

// The document carries the name of its database, and that name alone leads to the node. A document
// whose database has no node here is ignored.
void TQOMDB_Databases::ADCCheckQOMChange(TGClass_DocumentItem* ADCObject) {
  if (!ADCObject) return;
  if (TQOMDB_Database* d = FindDatabaseByName(ADCObject->ADCLink_DatabaseName())) d->ADCObjectOLEChange(ADCObject);
}

void TQOMDB_Databases::NewObjectFromBaseEditor() {
  // Pending events are handled first, so that a selection change still waiting among them counts
  // for the query that follows.
  QApplication::processEvents();
  auto* selected = QuarloDynCast<TQOM_Elementar>(TreeViewUI_SelectedObjectClass(TQOM_Elementar::StaticClass()));
  TQOMDB_Database* dbNode = selected ? selected->GetDataBaseKnoten() : nullptr;
  TGClass_Database* db = dbNode ? dbNode->Database() : nullptr;
  if (!db || !db->QXODatabase()) return;
  // With location ids unique across the database the object is created at the database node,
  // without a project. The posted command carries no node, so the database node has to be selected
  // by the time it is handled; hence the selection, the event pass and the check before posting.
  if (db->QXODatabase()->UniqueLocationID()) {
    dbNode->TreeViewUI_SelectNode();
    QApplication::processEvents();
    if (dbNode->TreeViewUI_NodeIsSelected()) PostHostCommand(2, qint32(CWT_CreateLoc));
    return;
  }
  TQOMDB_Project* project = selected->GetProjektKnoten();
  TQOMDB_Objects* objects = project ? project->GetLocationsNode() : nullptr;
  if (!objects) return;
  // The query for the selected node's object type is preferred, and the one without a descriptor
  // is the fallback. CreateNewLocation receives the original descriptor in both cases, so the type
  // is not lost through the fallback.
  const QString descriptor = selected->ObjectTypeDecriptor();
  TQOMDB_ObjectQuery* query = descriptor.isEmpty() ? nullptr : objects->GetDescLocQuery(descriptor);
  if (!query) query = objects->GetDescLocQuery(QString());
  if (!query) return;
  query->TreeViewUI_SelectNode();
  query->CreateNewLocation(descriptor);
}

// Files that belong to no system query, or whose entry has no query object, are skipped. Each
// remaining file costs one walk through the whole tree below this node.
void TQOMDB_Databases::RefreshSysQueries(const QStringList& AFileList) {
  TGClass_GQSystemQueries* queries = GlobalSystemQueries();
  if (!queries) return;
  for (const QString& file : AFileList)
    if (TGClass_GQSystemQuery* q = queries->FindSystemQueryByFileName(file); q && q->GQQuery())
      RefreshSysQuery(q->GQQuery(), file);
}

// Visits the nodes at all depths, so queries below projects are reached as well as those directly
// below a database. A node belongs to the file if its definition item has data and its Obj_EnhDesc
// equals the file name, case ignored.
void TQOMDB_Databases::RefreshSysQuery(TGClass_GQQuery* AnSysQuery, const QString& SysQueryFileName) {
  if (!AnSysQuery) return;
  // A std::function rather than a plain lambda, because the body calls itself by name for the
  // children.
  const std::function<void(TQOM_Elementar*)> walk = [&](TQOM_Elementar* ANode) {
    for (TQOM_Elementar* c : ANode->ChildNodes()) {
      TGClass_PrjDefItem* item = nullptr;
      if (auto* o = QuarloDynCast<TQOMDB_ObjectQuery>(c)) item = o->QPrjDefItem;
      else if (auto* m = QuarloDynCast<TQOMDB_MesQuery>(c)) item = m->QPrjDefItem;
      if (item && item->Obj_Data() && item->Obj_EnhDesc.compare(SysQueryFileName, Qt::CaseInsensitive) == 0) {
        auto* old = QuarloDynCast<TGClass_GQQuery>(item->Obj_Data());
        // Taken before InitializeQuery gives the item its new content. The flag decides below
        // whether the node runs again: a query that had been executed is refreshed, one that had
        // not stays unexecuted.
        const bool wasExecuted = old && old->IsExecuted();
        item->InitializeQuery(AnSysQuery);
        // The data object is fetched again after the initialisation instead of going on with the
        // earlier pointer.
        if (auto* fresh = QuarloDynCast<TGClass_GQQuery>(item->Obj_Data())) fresh->Executed = false;
        item->SetObj_Name(AnSysQuery->QueryName());
        c->TreeViewUI_RefreshNodeName();
        if (wasExecuted) c->Refresh(false, true);
      }
      // Comes after the refresh, so the walk goes down into the children the node has now, not
      // those it had before.
      walk(c);
    }
  };
  walk(this);
}

// Idx is a position in the application's database list, not among the nodes; outside that list the
// result is null. The new node goes before the first ungrouped node whose name is not smaller:
// between Alpha and Delta, Beta stops at Delta and is inserted there, while Zeta finds no such
// node and is appended. Grouped nodes are passed over, as they are shown under their group.
TQOMDB_Database* TQOMDB_Databases::AddNewDB(int Idx) {
  TGClass_Databases* list = ApplicationDatabases();
  if (!list || Idx < 0 || Idx >= list->Databases().size()) return nullptr;
  TGClass_Database* db = list->Databases().at(Idx);
  const QString name = db->DatabaseName();
  TQOMDB_Database* before = nullptr;
  for (TQOMDB_Database* d : DatabaseNodes()) {
    if (d->FDatabaseGroup || !d->Database()) continue;
    if (d->Database()->DatabaseName().compare(name, Qt::CaseInsensitive) >= 0) {
      before = d;
      break;
    }
  }
  // The place is taken twice, here in the list of children and below in the tree view. Both use
  // the same neighbour, which keeps the two orders in step.
  TQOMDB_Database* node = before ? InsertChild<TQOMDB_Database>(IndexOf(before)) : NewChild<TQOMDB_Database>();
  // Set before the node is shown, because its caption, icon and hint are all derived from the
  // database.
  node->FDatabase = db;
  if (before)
    TreeViewUI_InsertChildNode(before, node);
  else
    ShowChild(node);
  return node;
}

bool TQOMDB_Databases::HasOpenDatabase() const {
  for (TQOMDB_Database* d : DatabaseNodes())
    if (d->Database() && d->Database()->IsOpen()) return true;
  return false;
}

void TQOMDB_Databases::SystemMeasurementDescriptionChanged() {
  for (TQOMDB_Database* d : DatabaseNodes())
    if (d->Database() && d->Database()->IsOpen()) d->Database()->MEASUREMENTS_SystemMeasurementDescriptionChanged();
}

// ---------------------------------------------------------------------------------------
// TQOMDB_Database

void TQOMDB_Database::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  FDatabaseGroup = nullptr;
  FDatabase = nullptr;
  IgnoreWhere = false;
}

// The database name doubles as the caption, and IsMeasurementStationDatabase relies on that when
// it compares the caption with the configured names.
QString TQOMDB_Database::GetUserClassName() { return FDatabase ? FDatabase->DatabaseName() : ResStr(2324); }

qint32 TQOMDB_Database::GetImageIndex() {
  TQXOBASDatabase* link = FDatabase ? FDatabase->QXODatabase() : nullptr;
  if (!link) return 25;
  return link->IsOpen() ? link->OpenImageIndex() : link->ClosedImageIndex();
}

QString TQOMDB_Database::GetHint() {
  TQXOBASDatabase* link = FDatabase ? FDatabase->QXODatabase() : nullptr;
  return link ? link->QOMHint() : QString();
}

QString TQOMDB_Database::GetDetails() {
  const QString hint = GetHint();
  return hint.isEmpty() ? TQOM_Elementar::GetDetails() : hint;
}

// This is where a database is really opened: link, object details, then the project nodes. False
// means that the node cannot be expanded.
bool TQOMDB_Database::TreeViewUI_CanAddChildsOnExpand() {
  if (!FDatabase) return false;
  // Databases are looked up by name throughout, so two of the same name could not be told apart.
  // This raises an error instead of quietly refusing to expand.
  if (FDatabase->DuplicateName) throw EQuarloError::CreateRes(3012);
  TProgressScope progress(2325, 2);
  TProgressScope::Step(1997);
  // A database that is already open goes straight on to its content. A link that fails to open
  // ends the call here, before the block that closes the database again.
  if (!FDatabase->IsOpen() && !FDatabase->INIT_OpenPhysicalLink()) return false;
  try {
    if (FDatabase->INFO_DetailsInObjectManager()) {
      TProgressScope::Step(3054);
      FDatabase->INFO_PrepareObjectDetails();
    }
    // The result is not used: a database without projects expands too, which leaves room for the
    // first one to be created.
    ReadProjectNodes();
  } catch (...) {
    // A failure while reading must not leave an open database with half its nodes, so it is closed
    // before the error goes on to the caller.
    FDatabase->QuarloClose();
    throw;
  }
  return true;
}

bool TQOMDB_Database::ReadProjectNodes() {
  // The list lives only for this call. AddProjektNode assigns each entry to the parameter object
  // of its new node, so the nodes do not depend on the list afterwards.
  auto list = TGClass_ProjectList::CreateRoot();
  FDatabase->PRJMAN_ReadProjectList(*list, false, IgnoreWhere);
  const QList<TGClass_ProjectParams*> projects = list->Projects();
  for (TGClass_ProjectParams* p : projects) AddProjektNode(p);
  return !projects.isEmpty();
}

// Relies on TreeViewUI_CanAddChildsOnExpand having returned true, which means that the database is
// set and open and the project nodes are there. The folders added here therefore follow the
// projects.
void TQOMDB_Database::TreeViewUI_AddChildsOnExpand() {
  TreeViewUI_RefreshImage();
  TGClass_DatabaseSettings* settings = SettingsOf(FDatabase);
  // Missing settings count as not hiding the queries. Where the folders are left out,
  // CheckPrepareQOMDB_Objects can still add the objects folder on demand.
  if (QUERY_AddQOMDatabaseQueries(*FDatabase) && !(settings && settings->HideDBSysQueries())) {
    ShowChild(NewChild<TQOMDB_Objects>());
    ShowChild(NewChild<TQOMDB_MesPoints>());
  }
  if (FDatabase->ObjectTypeDefinitions() && FDatabase->ObjectTypeDefinitions()->GetObjectTypes()->Count() > 0 &&
      QUERY_HasNodeQueries(*FDatabase, gqqn_Database))
    AddSystemQueriesNodes(gqqn_Database, QueryResultLoc | QueryResultMes, QString());
  if (FDatabase->DOCUMENTS_ShowDocumentsOnNode(adcn_DataBase)) AddDocumentsNode();
  // Comes last, so the active methods hear of the opened database only when its nodes are
  // complete.
  ActiveMethods().MethodsDatabaseOpened(FDatabase->DatabaseName());
}

// The link is fixed for the database node: documents at this level belong to the common pool id,
// not to a project. Without a database READONLY is false, and the result is still true.
bool TQOMDB_Database::GetADCLinkInfo(QString& PRJID, QString& INVID, bool& READONLY, TADC_TreeEntryType& LinkObjType) {
  PRJID = DatabaseQueryPool;
  INVID = QStringLiteral("DATABASE");
  READONLY = FDatabase && FDatabase->INFO_DocumentsReadOnly();
  LinkObjType = AdcTet_Database;
  return true;
}

QList<TQOMDB_Project*> TQOMDB_Database::ProjectNodes() const { return ChildrenOf<TQOMDB_Project>(); }

// No check for an existing node of the same project is made, so the callers add only what is
// missing. With the children P1, objects folder, documents node, the folder has index 1 and P2 is
// inserted there: P1, P2, objects folder, documents node. Projects thus keep the order in which
// they are added.
TQOMDB_Project* TQOMDB_Database::AddProjektNode(TGClass_ProjectParams* AProjectParams) {
  // Projects stay at the top: before the objects folder, without it before the documents
  // node, else appended.
  TQOM_Elementar* before = GetLocationsNode();
  if (!before) before = FirstChildOf<TQOMDB_Documents>();
  TQOMDB_Project* node =
      before ? InsertChild<TQOMDB_Project>(IndexOf(before)) : NewChild<TQOMDB_Project>();
  node->ProjectParams()->AssignClass(AProjectParams);
  // The manager's item is looked up by the GUID, whereas the search for nodes goes by the project
  // id.
  if (FDatabase && FDatabase->ProjectManager())
    node->SetItem(FDatabase->ProjectManager()->FindProjectItem(AProjectParams->PrjGUID()));
  if (before)
    TreeViewUI_InsertChildNode(before, node);
  else
    ShowChild(node);
  return node;
}

// False means that no project was made, with the reason in AErrorMsg; only a node without a
// database returns false with no text. On success the new project is selected and expanded.
bool TQOMDB_Database::CreateProject(const QString& AProjectID, const QString& AProjectName,
                                    const QString& AProjectAuthor, const QString& AProjectAlias,
                                    const QString& AProjectReport, const QString& AProjectTitle,
                                    const QString& AProjectClient, const QString& AProjectGeoPos,
                                    const QString& AProjectRQZZClient, const QString& AProjectRQZZContractor,
                                    const QString& AProjectRQZZLTP, QString& AErrorMsg) {
  if (!FDatabase) return false;
  // The rights are asked again when the project is made, whoever asks for it.
  if (!FDatabase->INFO_AllowProjectCreate() || !MethodAllowedNow(CWT_ProjectCreate)) {
    AErrorMsg = ResStr(20450);
    return false;
  }
  auto params = TGClass_ProjectParams::CreateRoot();
  if (!FDatabase->PRJMAN_PrepareProjectParams(*params, AProjectID, AProjectName, AProjectAuthor, AProjectAlias,
                                              AProjectReport, AProjectTitle, AProjectClient, AProjectGeoPos,
                                              AProjectRQZZClient, AProjectRQZZContractor, AProjectRQZZLTP, AErrorMsg))
    return false;
  if (FDatabase->QXODatabase() && FDatabase->QXODatabase()->ProjectCreateProcHOLT_WXP())
    FDatabase->PROJECT_GetHOLT_WXP_Info(*params);
  FDatabase->PROJECT_Create(*params);
  // The existing nodes look up their manager items again after the creation. The new node needs no
  // such pass, as AddProjektNode links it itself.
  RelinkProjectItems();
  TQOMDB_Project* node = AddProjektNode(params.get());
  node->TreeViewUI_SelectNode();
  node->TreeViewUI_ExpandNode(false);
  return true;
}

// The nodes only refer to items held by the project manager, so this has to run after the
// manager's items are renewed. A project the manager does not find gets null instead of keeping
// its former item.
void TQOMDB_Database::RelinkProjectItems() {
  TQuarloProjectManager* manager = FDatabase ? FDatabase->ProjectManager() : nullptr;
  for (TQOMDB_Project* p : ProjectNodes())
    p->SetItem(manager && p->ProjectParams() ? manager->FindProjectItem(p->ProjectParams()->PrjGUID()) : nullptr);
}

// The short form leaves the id and the remaining texts empty. The error text is dropped, so the
// caller learns only whether it worked.
bool TQOMDB_Database::CreateProject(const QString& AProjectName, const QString& AProjectAuthor) {
  QString error;
  return CreateProject(QString(), AProjectName, AProjectAuthor, QString(), QString(), QString(), QString(), QString(),
                       QString(), QString(), QString(), error);
}

bool TQOMDB_Database::ModifyProject(TGClass_DatabaseProject* ADatabaseProject, const QString& AProjectName,
                                    const QString& AProjectAuthor, const QString& AProjectAlias,
                                    const QString& AProjectReport, const QString& AProjectTitle,
                                    const QString& AProjectClient, const QString& AProjectGeoPos,
                                    const QString& AProjectRQZZClient, const QString& AProjectRQZZContractor,
                                    const QString& AProjectRQZZLTP, QString& AErrorMsg) {
  if (!FDatabase || !ADatabaseProject) return false;
  // The parameters belong to the given project and are changed in place. The text check comes
  // before the first setter, so a rejected name or author leaves them as they were.
  TGClass_ProjectParams* own = ADatabaseProject->GetProjectParams();
  // The id stays as stored (a shorter one included); only the texts are checked.
  if (!FDatabase->PRJMAN_CheckProjectTexts(AProjectName, AProjectAuthor, AErrorMsg)) return false;
  own->SetPrjName(AProjectName);
  own->SetPrjAuthor(AProjectAuthor);
  own->SetPrjAlias(AProjectAlias);
  const bool extended = FDatabase->HasBRASKEProjectManager();
  if (extended) {
    // The extended texts are told apart only by their position, from the report at index 0 to
    // AProjectRQZZLTP at index 6. Clearing first keeps a second change from appending seven more.
    own->EnhancedProjectParams()->Clear();
    for (const QString& v : {AProjectReport, AProjectTitle, AProjectClient, AProjectGeoPos, AProjectRQZZClient,
                             AProjectRQZZContractor, AProjectRQZZLTP})
      own->EnhancedProjectParams()->AddString(v);
  }
  FDatabase->PRJMAN_Prepare();
  FDatabase->PRJMAN_HandleProjectParams(tecmd_update, *own);
  // The same data is held three times: by the given project, by the entry in the database's
  // project list and by the tree node. The latter two are brought in line after the update
  // command; if either is missing, it is skipped.
  if (TGClass_ProjectParams* listed = FDatabase->ProjectList()->FindProjectParams(own->PrjID()))
    listed->AssignClass(own);
  if (TQOMDB_Project* node = SearchProjektKnoten(own->PrjID())) {
    node->ProjectParams()->AssignClass(own);
    node->TreeViewUI_RefreshNodeName();
  }
  if (extended) {
    try {
      auto access = TGClass_DBData_Object::CreateRoot();
      access->LOCDEF_PrepareFirstQ1BORLOGDefaults(*FDatabase, *own);
    } catch (...) {
      // The borehole-log defaults are a convenience; the project change stands.
    }
  }
  return true;
}

// Refusals are raised as errors, and all of them come before the first change to the tree or the
// database. After that the order counts: active methods and the project are closed, the data is
// deleted, the manager is renewed, and the node itself goes last.
void TQOMDB_Database::DeleteProject(TQOMDB_Project* QOMProject) {
  if (!FDatabase || !QOMProject) return;
  // As for creating: the rights of the moment decide, not those the method list was built with.
  if (!FDatabase->INFO_AllowProjectDelete() || !QOMProject->ProjectParams()->CanDelete() ||
      !QOMProject->MethodAllowedNow(CWT_ProjectDelete))
    throw EQuarloError::CreateRes(20451);
  // A deletion that would match no registration deletes nothing and says so: success is
  // never reported for a project the database does not hold under that id.
  if (!FDatabase->PRJMAN_ProjectRegistered(QOMProject->ProjectParams()->PrjID()))
    throw EQuarloError::CreateResFmt(32120, {QOMProject->ProjectParams()->PrjID(), QOMProject->ProjectParams()->PrjName()});
  TQOMTreeUpdate update(this);
  auto params = TGClass_ProjectParams::CreateRoot();
  // A copy of the parameters, so that the deletion further down does not depend on the project
  // node, which is closed before it.
  params->AssignClass(QOMProject->ProjectParams());
  ActiveMethods().MethodsProjectDeleted(FDatabase->DatabaseName(), params->PrjID());
  QOMProject->Close();
  // Its objects and measuring points leave every query below this node, expanded or not.
  ObjectWasDeleted(params->PrjID(), -1);
  auto access = TGClass_DBData_Object::CreateRoot();
  access->PROJECT_Delete(*FDatabase, *params);
  // Initialising the manager renews its items, so the nodes have to be linked again directly
  // afterwards. The deleted project's node is still among them and gets null if its GUID is no
  // longer found.
  if (FDatabase->ProjectManager()) FDatabase->ProjectManager()->Initialize(FDatabase->QXODatabase());
  RelinkProjectItems();
  // Has to precede RemoveChild, after which QOMProject must not be used any more.
  QOMProject->DeleteFromHistory();
  // The selection never rests on a node that is freed.
  TreeViewUI_SelectNode();
  RemoveChild(QOMProject);
}

// True when there is no database, as nothing can object then; otherwise the active methods working
// on this database decide.
bool TQOMDB_Database::CloseAllADCMethods() {
  return !FDatabase || ActiveMethods().MethodsAllowDatabaseClose(FDatabase->DatabaseName());
}

// The active methods can refuse, and then nothing is changed and the database stays open. No
// result is returned, so a caller that needs to know asks IsOpen() afterwards.
void TQOMDB_Database::Close() {
  if (!CloseAllADCMethods()) return;
  for (TQOMDB_Project* p : ProjectNodes()) p->Close();
  // The database-wide query nodes refer to the database's definitions, which the close
  // renews: the nodes go first.
  TreeViewUI_RemoveChildNodes();
  if (FDatabase) {
    // The projects leave the application's list before the database they belong to is closed.
    if (TGClass_Databases* list = ApplicationDatabases()) list->RemoveDatabaseProjects(FDatabase->DatabaseName());
    FDatabase->QuarloClose();
  }
  TreeViewUI_RefreshImage();
  if (TreeViewUI_NodeIsSelected()) PostHostCommand(HCM_RefreshSelectedNode, 0);
}

TQOMDB_Objects* TQOMDB_Database::GetLocationsNode() const { return FirstChildOf<TQOMDB_Objects>(); }

TQOMDB_MesPoints* TQOMDB_Database::GetMesPointsNode() const { return FirstChildOf<TQOMDB_MesPoints>(); }

// A project is found by its main id or by one of the ids in its PrjIDs, so a node that stands for
// several ids answers to each of them. Only existing nodes are searched.
TQOMDB_Project* TQOMDB_Database::SearchProjektKnoten(const QString& APrjID) const {
  for (TQOMDB_Project* p : ProjectNodes()) {
    const TGClass_ProjectParams* params = p->ProjectParams();
    if (params->PrjID() == APrjID || params->PrjIDs()->HasString(APrjID, true)) return p;
  }
  return nullptr;
}

// Never returns null: a project that cannot be found raises an error that names the id. The node
// is expanded before it is returned, so the caller can go on to its children.
TQOMDB_Project* TQOMDB_Database::ProjektNeeded(const QString& APrjID) {
  TQOMDB_Project* node = SearchProjektKnoten(APrjID);
  // A database that does not show its project list may hold the project without having a node for
  // it. Only then is the list read, with both flags set, unlike the normal fill, and a node is
  // added for the one project asked for.
  if (!node && FDatabase && !FDatabase->PRJMAN_GetShowProjectList()) {
    auto list = TGClass_ProjectList::CreateRoot();
    FDatabase->PRJMAN_ReadProjectList(*list, true, true);
    for (TGClass_ProjectParams* p : list->Projects())
      if (p->PrjID() == APrjID) {
        AddProjektNode(p);
        node = SearchProjektKnoten(APrjID);
        break;
      }
  }
  if (!node) throw EQuarloError::CreateResFmt(2466, {APrjID});
  node->TreeViewUI_ExpandNode(false);
  return node;
}

TQOMDB_Objects* TQOMDB_Database::CheckPrepareQOMDB_Objects() {
  TQOMDB_Objects* folder = GetLocationsNode();
  if (!folder) {
    folder = NewChild<TQOMDB_Objects>();
    ShowChild(folder);
  }
  TreeViewUI_ExpandNode(false);
  folder->TreeViewUI_ExpandNode(false);
  return folder;
}

// Fills the caller's query object with a simple query on the location register table; false is
// returned only for a null query.
bool TQOMDB_Database::PrepareObjectQuery(TGClass_GQQuery* GQQuery) {
  if (!GQQuery) return false;
  GQQuery->InitSimpleLocQuery(TQXOBASDatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_LOCREG")), QString(),
                              QString(), true);
  return true;
}

// Sending requires a closed database, since an open one ends the test at once. The report below is
// the opposite case and needs an open one.
bool TQOMDB_Database::Publication_CanSendData() {
  if (IsHiddenMethod(CWT_SendData) || !FDatabase || FDatabase->IsOpen() || !FDatabase->QXODatabase()) return false;
  TGClass_QuarloConfig* c = QuarloConfig();
  return c && FDatabase->QXODatabase()->QXO_IsFileDataBase(c->GetQuarloIniFileName()) &&
         FDatabase->INFO_StateAllowCopyProject();
}

bool TQOMDB_Database::Publication_CanCreateDatabaseReport() {
  return !IsHiddenMethod(CWT_CreateDatabaseReport) && FDatabase && FDatabase->IsOpen();
}

// Compares the caption, which is the database name, with the configured names, both in upper case:
// "Station A" in the configuration matches a database called "STATION A".
bool TQOMDB_Database::IsMeasurementStationDatabase() {
  TGClass_QuarloConfig* c = QuarloConfig();
  if (!c || !c->ConfigSpecialFunctions()) return false;
  const QString caption = GetUserClassName().toUpper();
  for (const QString& name : c->ConfigSpecialFunctions()->MeasurementStationDatabases)
    if (name.toUpper() == caption) return true;
  return false;
}

// Builds one of two separate lists. A closed database gets the methods for its connection and
// returns early; an open one gets those that work on its content. Both end with the plugin
// methods, while a node without a connection keeps only the inherited ones.
void TQOMDB_Database::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  if (!FDatabase || !FDatabase->QXODatabase()) return;
  TQXOBASDatabase* link = FDatabase->QXODatabase();
  TGClass_QuarloConfigDatabase* section = ConfigDatabaseSection();
  const bool userDatabases = !section || section->UserDatabases;
  if (!FDatabase->IsOpen()) {
    AddPopupMethod(CWT_DBPropertys, ResStr(2416) + QStringLiteral("..."));
    // The properties are offered whatever this check says, but opening and publishing need a valid
    // configuration.
    const bool valid = link->ValidDatabaseConfig() == qxoValidDB_IsValid;
    if (valid) AddIconMethod(CWT_OpenDatabase, 5, 2325);
    // Further connections can be created or deleted from here only if user databases are allowed
    // and this database's settings mark it as a user registration.
    if (userDatabases && link->DatabaseSettings()->UserRegistry()) {
      AddIconMethod(CWT_DBConnectionCreate, 98, 7679);
      AddIconMethod(CWT_DBConnectionDelete, 99, 7677);
    }
    if (valid && Publication_CanSendData()) AddIconMethod(CWT_Publication, 150, 2277);
    GetPluginMethodList();
    return;
  }
  // Decides between the two ways of working. With unique ids, objects are created and imported
  // directly in the database; without them, projects are created and copied instead. If unique is
  // true, CWT_CreateLoc can appear, while CWT_ProjectCreate and CWT_ProjectCopyAll cannot.
  const bool unique = link->UniqueLocationID();
  const bool addObjects = unique && FDatabase->INFO_AllowAddObject();
  const bool customerE = QOMCustomerSwitch(TQOMCustomerSwitch::E);
  AddPopupMethod(CWT_DatabaseConfig, 3219);
  AddIconMethod(CWT_CloseDatabase, 6, 2326, -1, 3195);
  AddIconMethod(CWT_DatabaseActions, 164, 11029);
  if (addObjects) {
    AddIconMethod(CWT_CreateLoc, 7, 2318);
    // Not offered while this method is already active.
    if (!MethodIsActive(CWT_DatabaseAddObjects)) AddIconMethod(CWT_DatabaseAddObjects, 20, 2393);
    AddIconMethod(CWT_ImportGeneralData, 121, 4143);
    AddIconMethod(CWT_ImportSondis, 67, 2586);
  }
  if (!unique && FDatabase->INFO_AllowProjectCreate()) AddIconMethod(CWT_ProjectCreate, 1, 2313);
  AddIconMethod(CWT_ObjectTypeUpdatesDB, 159, 8794);
  if (!FDatabase->INFO_StateIsReadOnly() && FDatabase->INFO_StateAllowDataTypeManager() &&
      FDatabase->ObjectTypeDefinitions() && FDatabase->ObjectTypeDefinitions()->GetObjectTypes()->Count() > 0) {
    AddIconMethod(CWT_MesDB_DTM, 35, 6208);
    if (customerE && IsMeasurementStationDatabase()) AddIconMethod(CWT_ImportWst, 50, 7125);
  }
  if (FDatabase->INFO_StateAllowCopyProject() && !unique) AddIconMethod(CWT_ProjectCopyAll, 61, 2558);
  if (FDatabase->DOCUMENTS_AllowOnNode(adcn_DataBase)) AddIconMethod(CWT_ADCManager, 88, 2843);
  AddIconMethod(CWT_MapsManager, 94, 10233);
  // Both rights are needed here: adding objects, and a database that shows its project list.
  if (QOMCustomerSwitch(TQOMCustomerSwitch::F) && FDatabase->INFO_AllowAddObject() &&
      FDatabase->PRJMAN_GetShowProjectList())
    AddIconMethod(CWT_IMPEXT, 20, QX_ImportExternalData);
  if (TGClass_QuarloConfig* c = QuarloConfig(); c && c->ConfigSpecialFunctions()->DBSep3Convert)
    AddIconMethod(CWT_ImportQueries, 17, 2450);
  if (customerE) AddIconMethod(CWT_SurferISOLine, 118, 3757);
  AddIconMethod(CWT_Publication, 150, 2277);
  AddIconMethod(CWT_ObjectCalculateFormulas, 160, 10409);
  GetPluginMethodList();
}

TGClass_ProjectParams* TQOMDB_Database::FrameNodeProjectParams() {
  if (!FDatabase) return nullptr;
  // One object per node, created at the first call and owned by the node. Each later call clears
  // and refills it, so a caller must not hold on to values from an earlier call; only the database
  // name is set.
  if (!FFrameParams) FFrameParams = TGClass_ProjectParams::CreateRoot();
  FFrameParams->ClearProperties();
  FFrameParams->SetPrjDatabaseName(FDatabase->DatabaseName());
  return FFrameParams.get();
}
