// The project node with the recent-project history, and the object and measuring-point
// folders of a project or of a whole database.
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "database/QXO_BASE.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/QuarloProjectManagerTools.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_Databases.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQSystemQueries.h"
#include "ui/QuarloActiveMethods.h"

namespace {
// Null when there is no application instance, so users of the list test it before searching,
// opening or removing a project.
TGClass_Databases* ApplicationDatabases() {
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  return app ? app->GetDatabases() : nullptr;
}

// The project id field of a history entry ("type,database,project id,name[,alias]").
QString HistoryProjectID(const QString& AEntry) {
  // Fields count from zero: in "T,DB1,P7,Name" index 2 is "P7". Asking with value() gives an empty
  // id for an entry with too few fields instead of reading past the end.
  return TGClass_DatabaseProject::PROJECT_SplitString(AEntry).value(2);
}
}  // namespace

// The choice is made on each call: the configuration's list when there is one, else a list that
// lives as long as the process. Entries collected in the fallback list are not carried over if a
// configuration appears later.
TStringList& ProjectHistory() {
  if (TGClass_QuarloConfig* c = QuarloConfig(); c && c->ProjectHistoryList()) return *c->ProjectHistoryList();
  static TStringList own;
  return own;
}

// ---------------------------------------------------------------------------------------
// TQOMDB_Project

void TQOMDB_Project::InitRuntime() {
  // The parameters object exists from here until FreeRuntime. The other methods dereference
  // FProjectParams without a test, so they rely on this having run.
  TQOM_Elementar::InitRuntime();
  FItem = nullptr;
  FProjectParams = TGClass_ProjectParams::CreateRoot();
}

void TQOMDB_Project::FreeRuntime() {
  FProjectParams.reset();
  TQOM_Elementar::FreeRuntime();
}

// The database decides how its projects are labelled; without a database the plain project name
// has to do.
QString TQOMDB_Project::DisplayName() {
  if (TGClass_Database* db = GetDatabase()) return db->PRJMAN_GetQOMNodeText(*FProjectParams);
  return FProjectParams->PrjName();
}

QString TQOMDB_Project::ProjectGUID() const { return FItem ? FItem->GUID() : QString(); }

// Open means listed among the application's databases under this database name and project id. It
// is looked up at each call and says nothing about whether the tree node is expanded.
bool TQOMDB_Project::IsOpen() {
  TGClass_Databases* list = ApplicationDatabases();
  return list && list->FindProject(FProjectParams->PrjDatabaseName(), FProjectParams->PrjID());
}

QString TQOMDB_Project::PRJ_ID() { return FProjectParams->PrjID(); }

bool TQOMDB_Project::Publication_CanSendData() { return IsOpen() && !IsHiddenMethod(CWT_SendData); }

// The folder is made by the node's expansion and removed again by Close, so the result can be null
// and callers test it.
TQOMDB_Objects* TQOMDB_Project::GetLocationsNode() const { return FirstChildOf<TQOMDB_Objects>(); }

TQOMDB_MesPoints* TQOMDB_Project::GetMesPointsNode() const { return FirstChildOf<TQOMDB_MesPoints>(); }

void TQOMDB_Project::TreeViewUI_AddChildsOnExpand() {
  TGClass_Databases* list = ApplicationDatabases();
  if (GetDataBaseKnoten() && list) {
    // The project must be available before anything is added below it: the history entry and the
    // child nodes are made only after this succeeds. On failure the node stays without children,
    // and only its image is refreshed.
    if (list->DatabaseProjectNeeded(FProjectParams.get(), 0)) {
      AddToHistory();
      ShowChild(NewChild<TQOMDB_Objects>());
      ShowChild(NewChild<TQOMDB_MesPoints>());
      AddSystemQueriesNodes(gqqn_Project, QueryResultLoc | QueryResultMes, QString());
      if (TGClass_Database* db = GetDatabase(); db && db->DOCUMENTS_ShowDocumentsOnNode(adcn_Project)) AddDocumentsNode();
    }
  }
  TreeViewUI_RefreshImage();
}

bool TQOMDB_Project::GetADCLinkInfo(QString& PRJID, QString& INVID, bool& READONLY, TADC_TreeEntryType& LinkObjType) {
  TGClass_Database* db = GetDatabase();
  if (!db) return TQOM_Elementar::GetADCLinkInfo(PRJID, INVID, READONLY, LinkObjType);
  PRJID = FProjectParams->PrjID();
  INVID = QStringLiteral("PROJECT");
  // The link is read-only exactly when the database refuses document editing for this project.
  READONLY = !db->PROJECT_CanEditDocuments(PRJID);
  LinkObjType = AdcTet_Project;
  return true;
}

void TQOMDB_Project::AddToHistory() {
  TGClass_DatabaseProject* p = GetProjekt();
  if (!p) return;
  bool hasName = false;
  const QString entry = p->PROJECT_CreateString(hasName);
  if (!hasName) return;
  TStringList& history = ProjectHistory();
  // Whole entries are compared, so reopening a known project only moves it: [A, B, C] becomes [C,
  // A, B] when C is opened. An entry whose name or another field has changed counts as new.
  for (int i = 0; i < history.Count(); ++i)
    if (history[i] == entry) {
      history.Delete(i);
      history.Insert(0, entry);
      return;
    }
  while (history.Count() >= ProjectHistoryMax) history.Delete(history.Count() - 1);
  // The loop above leaves room for one more, so the list never ends up longer than the limit. With
  // a limit of 3, [A, B, C] is cut to [A, B] and becomes [D, A, B].
  history.Insert(0, entry);
}

// Matching by id alone also finds an entry stored under an earlier project name. The first match
// is removed and the search ends there, so the shifted indexes do not matter.
void TQOMDB_Project::DeleteFromHistory() {
  TStringList& history = ProjectHistory();
  for (int i = 0; i < history.Count(); ++i)
    if (HistoryProjectID(history[i]) == FProjectParams->PrjID()) {
      history.Delete(i);
      return;
    }
}

void TQOMDB_Project::Close() {
  // The query nodes refer to the project's definitions: they go before the project does.
  TreeViewUI_RemoveChildNodes();
  // Only the project leaves the application's list. The node keeps its parameters, so it still
  // knows which project it stands for and can be expanded again.
  if (TGClass_Databases* list = ApplicationDatabases()) list->RemoveProject(FProjectParams.get());
  TreeViewUI_RefreshImage();
}

void TQOMDB_Project::CheckForNewLTP(const QString& TheLTPDesc) {
  if (TQOMDB_Objects* f = GetLocationsNode()) f->CheckForNewLTP(TheLTPDesc);
  if (TQOMDB_MesPoints* f = GetMesPointsNode()) f->CheckForNewLTP(TheLTPDesc);
}

// The query nodes are collected first and refreshed afterwards, so that a refresh cannot change a
// child list while it is being walked. The walk covers all depths, with a parent placed before its
// descendants.
void TQOMDB_Project::RefreshOpenQuerys() {
  QList<TQOM_Elementar*> queries;
  std::function<void(TQOM_Elementar*)> walk = [&](TQOM_Elementar* n) {
    for (TQOM_Elementar* c : n->ChildNodes()) {
      if (QuarloDynCast<TQOMDB_ObjectQuery>(c) || QuarloDynCast<TQOMDB_MesQuery>(c)) queries.append(c);
      walk(c);
    }
  };
  walk(this);
  for (TQOM_Elementar* q : queries) ProcessClass_RefreshExecutedQuery(q);
}

void TQOMDB_Project::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  TGClass_Database* db = GetDatabase();
  if (!db) return;
  const bool open = IsOpen();
  const QString id = FProjectParams->PrjID();
  // Tells whether the add-objects form is open on this very node. While it is, neither closing nor
  // deleting the project is offered.
  const bool addFormHere = ActiveMethods().IsMethodActiveOn(CWT_ProjectAddObj, this);
  if (!open) {
    AddIconMethod(CWT_ProjectOpen, 2, 2319);
    AddIconMethod(CWT_ProjectCreate, 104, 3295);
  } else {
    if (!addFormHere) AddIconMethod(CWT_ProjectClose, 3, 2320);
    AddIconMethod(CWT_ProjectCreate, 104, 3295);
    if (db->PROJECT_CanImportObjects(id) && !MethodIsActive(CWT_ProjectAddObj)) AddIconMethod(CWT_ProjectAddObj, 20, 2393);
    if (db->DOCUMENTS_AllowOnNode(adcn_Project)) AddIconMethod(CWT_ADCManager, 88, 2843);
  }
  if (db->INFO_StateAllowCopyProject()) AddIconMethod(CWT_ProjectCopy, 16, 2358);
  if (open) AddIconMethod(CWT_Publication, 150, 2277);
  if (!addFormHere && !MethodIsActive(CWT_BuildLocGroup) && db->INFO_AllowProjectDelete() && FProjectParams->CanDelete())
    AddIconMethod(CWT_ProjectDelete, 4, 2321);
  GetPluginMethodList();
}

// ---------------------------------------------------------------------------------------
// TQOMDB_Objects and TQOMDB_MesPoints

QString TQOMDB_Objects::GetUserClassName() { return ResStr(2330); }

QString TQOMDB_Objects::PRJ_ID() {
  TGClass_DatabaseProject* p = GetProjekt();
  return p ? p->DatabaseProject_ProjectID() : QString();
}

// Below a whole database there is no single project to tie a query template to, hence the empty
// id.
QString TQOMDB_Objects::GetQueryTemplateObjectID() { return IsChildOfDatabase() ? QString() : PRJ_ID(); }

// An empty descriptor asks for the all-objects query, in its plain or its replaced form; otherwise
// the descriptor is compared without regard to case, so "abc" finds "ABC". Nodes without a query
// are skipped.
TQOMDB_ObjectQuery* TQOMDB_Objects::GetDescLocQuery(const QString& LocDesc) {
  for (TQOMDB_ObjectQuery* q : ChildrenOf<TQOMDB_ObjectQuery>()) {
    TGClass_GQQuery* gq = q->GetObjectQuery();
    if (!gq) continue;
    if (LocDesc.isEmpty() ? (gq->QueryType() == gqgqt_AllObjects || gq->QueryType() == gqgqt_AllObjectsReplace)
                          : gq->ObjectDescriptor.compare(LocDesc, Qt::CaseInsensitive) == 0)
      return q;
  }
  return nullptr;
}

// Exchanges the project's all-objects query for the system query meant to replace it, if there is
// one. Needs the node of that query to be present, and does nothing once the query has the
// replaced type.
void TQOMDB_Objects::CheckAllObjectsReplace() {
  TGClass_DatabaseProject* p = GetProjekt();
  TGClass_Database* db = GetDatabase();
  TQOMDB_ObjectQuery* all = GetDescLocQuery(QString());
  if (!p || !db || !all) return;
  TGClass_PrjDefItem* item = p->ProjectQueries()->QUERREL_HasObjectTypeQuery(QString());
  auto* query = item ? QuarloDynCast<TGClass_GQQuery>(item->Obj_Data()) : nullptr;
  if (!query || query->QueryType() == gqgqt_AllObjectsReplace) return;
  TGClass_GQSystemQuery* replacing = QUERY_FindReplaceDefaultQuery(*db, QueryResultLoc, ResStr(2316));
  if (!replacing) return;
  query->AssignClass(replacing->GQQuery());
  // Set after the assignment so that the type taken over from the system query does not remain.
  // The replaced type keeps the node findable with an empty descriptor and stops a second
  // exchange.
  query->SetQueryType(gqgqt_AllObjectsReplace);
  // Earlier results belong to the old definition, so the query must count as not run before the
  // node is refreshed.
  query->Executed = false;
  item->SetObj_Name(query->QueryName());
  all->TreeViewUI_RefreshNodeName();
  all->Refresh(false, false);
}

void TQOMDB_Objects::CheckForNewLTP(const QString& TheLTPDesc) {
  TGClass_DatabaseProject* p = GetProjekt();
  // A folder without children is left alone, and a query that already has its node is not added
  // twice, so repeated calls are harmless.
  if (ChildNodes().isEmpty() || !p || GetDescLocQuery(TheLTPDesc)) return;
  TGClass_PrjDefItem* item = p->ProjectQueries()->QUERREL_HasObjectTypeQuery(TheLTPDesc);
  if (!item) return;
  TQOMDB_ObjectQuery* node = AddLocQueryKnoten(item, -1);
  if (!node) return;
  if (TQOMDB_ObjectQuery* all = GetDescLocQuery(QString())) {
    // The new node belongs right behind the all-objects query. With [All, A, B] and N added last,
    // next is 1 and A stands there, so N moves before A: [All, N, A, B]. If N is already at that
    // place, nothing moves.
    const int next = IndexOf(all) + 1;
    if (next < ItemCount() && Items()[next]->AsQuarlo() != node) {
      node->TreeViewUI_MoveTo(Items()[next]->AsQuarlo(), qnaInsert);
      MoveItem(IndexOf(node), next);  // the children in the order shown
    }
  }
  CheckAllObjectsReplace();
}

void TQOMDB_Objects::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  TGClass_Database* db = GetDatabase();
  if (!db) return;
  const QString id = PRJ_ID();
  // Creating and importing need a project, so an empty id rules them out before the database is
  // asked. The right to edit queries is asked even with an empty id.
  const bool canAdd = !id.isEmpty() && db->PROJECT_CanAddObjects(id);
  const bool canImport = !id.isEmpty() && db->PROJECT_CanImportObjects(id);
  const bool editQueries = db->PROJECT_CanEditQueries(id);
  if (canAdd) AddIconMethod(CWT_CreateLoc, 7, 2318);
  if (editQueries) {
    AddIconMethod(CWT_AddLocQuery, 12, 2341);
    if (!MethodIsActive(CWT_BuildLocGroup)) {
      AddIconMethod(CWT_FuncAddObjectGroup, 14, 2350);
      AddIconMethod(CWT_ImportObjectGroup, 158, 4484);
    }
  }
  if (canImport) {
    AddIconMethod(CWT_ImportGeneralData, 121, 4143);
    AddIconMethod(CWT_ImportSondis, 67, 2586);
    if (SystemObjectTypeDefinitions() && SystemObjectTypeDefinitions()->CountObjectTypes(1, 2) > 0)
      AddIconMethod(CWT_ImportSEP, 32, 2450);
  }
  // The stored layer-query runs of the project, where the database keeps them.
  if (db->HasLayerQueryTables() && editQueries) AddIconMethod(CWT_QLQManager, 84, 1145);
  AddPopupMethod(CWT_Refresh, 2378);
}

QString TQOMDB_MesPoints::GetUserClassName() { return ResStr(2379); }

QString TQOMDB_MesPoints::PRJ_ID() {
  TGClass_DatabaseProject* p = GetProjekt();
  return p ? p->DatabaseProject_ProjectID() : QString();
}

QString TQOMDB_MesPoints::GetQueryTemplateObjectID() { return IsChildOfDatabase() ? QString() : PRJ_ID(); }

void TQOMDB_MesPoints::CheckForNewLTP(const QString& TheLTPDesc) {
  TGClass_Database* db = GetDatabase();
  TGClass_DatabaseProject* p = GetProjekt();
  if (ChildNodes().isEmpty() || !db || !p || !db->ObjectTypeDefinitions()) return;
  TStringList types;
  // Duplicates are only ignored in a sorted list, so both settings must be made before the list is
  // filled.
  types.SetSorted(true);
  types.SetDuplicates(dupIgnore);
  db->ObjectTypeDefinitions()->GetObjectTypeInvTypes(TheLTPDesc, types);
  // An object type can bring several measuring-point types. Each gets a node only if the project
  // has a query for it and no node shows it yet.
  for (int i = 0; i < types.Count(); ++i)
    if (TGClass_PrjDefItem* item = p->ProjectQueries()->QUERREL_HasInvTypeQuery(types[i]); item && !GetDescMesQuery(types[i]))
      AddMesQueryKnoten(item, -1);
}

// Unlike the object folder's search, an empty descriptor has no special meaning here: it matches
// only a query whose own descriptor is empty.
TQOMDB_MesQuery* TQOMDB_MesPoints::GetDescMesQuery(const QString& InvDesc) {
  for (TQOMDB_MesQuery* q : ChildrenOf<TQOMDB_MesQuery>())
    if (TGClass_GQQuery* gq = q->GetObjectQuery(); gq && gq->ObjectDescriptor.compare(InvDesc, Qt::CaseInsensitive) == 0)
      return q;
  return nullptr;
}

void TQOMDB_MesPoints::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  TGClass_Database* db = GetDatabase();
  if (!db) return;
  if (db->PROJECT_CanEditQueries(PRJ_ID())) {
    AddIconMethod(CWT_AddLocQuery, 12, 2341);
    if (!MethodIsActive(CWT_BuildLocGroup)) AddIconMethod(CWT_FuncAddObjectGroup, 14, 2350);
  }
  AddPopupMethod(CWT_Refresh, 2378);
}
