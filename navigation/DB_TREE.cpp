/*
 * Implements what the nodes of the navigation tree have in common: making children on expansion,
 * refreshing, offering methods and plug-ins, and handling the queries behind the nodes. A node
 * holds little context itself; database and project are found by walking up the ParentQuarlo
 * chain, so these lookups give null outside of one. A query goes through three steps:
 * ObjectQueryNeeded loads its definition, ExecutedObjectQueryNeeded runs it, and
 * ShowResultRowNodes turns the result rows into child nodes. Refresh removes the children so that
 * the next expansion makes them anew. TQOMPublicationNode at the end passes calls from the
 * publications on to a node.
 */
#include "navigation/DB_TREE.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QMap>
#include <functional>
#include <nlohmann/json.hpp>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "base/Quarlo.Progress.h"
#include "config/TG_MethodRestrictions.h"
#include "config/TG_PluginConfiguration.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"
#include "exchange/publication/TG_DataSeqImportFilterDefs.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objects/TG_QuarloObject.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.TreeViews.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_Selectors.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_Databases.h"
#include "project/TG_ObjectRegistry.h"
#include "project/TG_PrjDefItems.h"
#include "project/TG_ProjectParams.h"
#include "project/QuarloProjectManagerTools.h"
#include "tables/TG_QueryParts.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "queries/TG_GQResult.h"
#include "queries/TG_GQSystemQueries.h"
#include "tables/TG_UserRights.h"
#include "ui/Q3BForm.h"
#include "ui/QuarloImageNames.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloActiveMethods.h"

// Shared by the whole program, not kept per node; COM_CheckCalledMethodReferenz sets it to 14 just
// before it throws.
qint32 COMErrorCode = 0;

namespace {
void PostHostCommand(quint32 ACode, qint32 AParam) {
  PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), ACode, AParam);
}

// Null as long as there is no application object, so callers have to test the result.
TGClass_Databases* ApplicationDatabases() {
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  return app ? app->GetDatabases() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Life cycle, expansion, double click

void TQOM_Elementar::InitRuntime() {
  TG_Quarlo::InitRuntime();
  DefaultMethod = CWT_Unknown;
  // The method list is made when the node's methods are first listed: most nodes (a query's
  // result objects) are never asked for theirs.
  FMethodList.reset();
}

void TQOM_Elementar::FreeRuntime() {
  FMethodList.reset();
  // The active methods are told while the node is still intact, before the base class releases its
  // part, so that they can let go of it.
  ActiveMethods().MethodsNodeReleased(this);
  TG_Quarlo::FreeRuntime();
}

QString TQOM_Elementar::QueryObjectDescriptor() {
  TGClass_GQQuery* q = GetObjectQuery();
  return q ? q->ObjectDescriptor : QString();
}

// The answer goes back through AllowExpansion. A node that already has children, in the view or in
// the model, is allowed at once and nothing is made twice. Otherwise the children are made inside
// one tree update, and the node may expand if at least one came out of it.
void TQOM_Elementar::ExpandingEvent(bool& AllowExpansion) {
  AllowExpansion = false;
  if (TreeViewUI_ChildCount() > 0 || ItemCount() > 0) {
    AllowExpansion = true;
    return;
  }
  TQOMTreeUpdate update(this);
  try {
    if (!TreeViewUI_CanAddChildsOnExpand()) return;
    TreeViewUI_AddChildsOnExpand();
    AllowExpansion = ItemCount() > 0;
    // Nothing was found below the node, so its expand mark goes away. Refresh puts the mark back,
    // which gives the node another chance to look for children.
    if (!AllowExpansion) TreeViewUI_SetHasChildren(false);
  } catch (...) {
    // After a failure it is unknown whether the node has children. The expand mark is kept so that
    // the user can try again, and the exception goes on to the caller.
    TreeViewUI_SetHasChildren(true);
    throw;
  }
}

void TQOM_Elementar::TreeViewUI_HandleExpandingEvent(bool& AllowExpansion) {
  ExpandingEvent(AllowExpansion);
  // The active methods hear of an expansion after the children exist, and not at all when it was
  // refused.
  if (AllowExpansion) ActiveMethods().MethodsNodeExpanded(this);
}

// On a node with children a double click starts nothing here. On a leaf it starts the default
// method, provided that method is in the node's list, not already active and allowed at the
// moment.
void TQOM_Elementar::TreeViewUI_HandleOnDblClick() {
  if (ItemCount() > 0) return;
  if (DefaultMethod != CWT_Unknown) StartPossibleAndNotActiveMethod(DefaultMethod);
}

// ---------------------------------------------------------------------------------------
// Navigation

QList<TQOM_Elementar*> TQOM_Elementar::ChildNodes() const { return ChildrenOf<TQOM_Elementar>(); }

// The search begins at the parent, so a node does not find itself. NodeAtOrAbove, in contrast,
// begins at the node: a database node is its own database node.
TQOM_Elementar* TQOM_Elementar::ParentKnoten() const {
  // Objects in between that are not tree nodes are passed over.
  for (TG_Quarlo* p = ParentQuarlo; p; p = p->ParentQuarlo)
    if (auto* n = QuarloDynCast<TQOM_Elementar>(p)) return n;
  return nullptr;
}

template <class T>
T* TQOM_Elementar::NodeAtOrAbove() {
  for (TG_Quarlo* p = this; p; p = p->ParentQuarlo)
    if (auto* n = QuarloDynCast<T>(p)) return n;
  return nullptr;
}

TQOMDB_Database* TQOM_Elementar::GetDataBaseKnoten() { return NodeAtOrAbove<TQOMDB_Database>(); }

TGClass_Database* TQOM_Elementar::GetDatabase() {
  TQOMDB_Database* d = GetDataBaseKnoten();
  return d ? d->Database() : nullptr;
}

QString TQOM_Elementar::GetDatabaseName() {
  TGClass_Database* db = GetDatabase();
  return db ? db->DatabaseName() : QString();
}

void TQOM_Elementar::CloseCurrentDatabase() {
  if (TQOMDB_Database* d = GetDataBaseKnoten()) d->Close();
}

TQOMDB_Project* TQOM_Elementar::GetProjektKnoten() { return NodeAtOrAbove<TQOMDB_Project>(); }

// The project is looked up in the application's list by database name and project ID. The result
// can therefore be null although the node lies below a project node, namely when the list does not
// hold that project; callers have to test for it.
TGClass_DatabaseProject* TQOM_Elementar::GetProjekt() {
  TQOMDB_Project* p = GetProjektKnoten();
  TGClass_Databases* list = ApplicationDatabases();
  if (!p || !list) return nullptr;
  return list->FindProject(p->ProjectParams()->PrjDatabaseName(), p->ProjectParams()->PrjID());
}

// Also true for the database node itself. ReadObjectQueryDef uses it to choose between the
// database's query pool and the project's.
bool TQOM_Elementar::IsChildOfDatabase() { return GetDataBaseKnoten() && !GetProjektKnoten(); }

TQOMDB_ObjectQuery* TQOM_Elementar::GetLocQueryKnoten() { return NodeAtOrAbove<TQOMDB_ObjectQuery>(); }
TQOMDB_MesQuery* TQOM_Elementar::GetMesQueryKnoten() { return NodeAtOrAbove<TQOMDB_MesQuery>(); }

void TQOM_Elementar::MESEdit_GetInvIDList(TGClass_MESEditInvType* /*MESEditInvType*/, QStringList& /*INVIDs*/,
                                          QStringList& /*INVIDNames*/, TGClass_Selectors*& Selectors) {
  // The base node has no measuring points to offer: both lists stay as the caller passed them, and
  // the selectors are set to null. The shorter overloads end in this four-argument form and drop
  // what their callers do not want.
  Selectors = nullptr;
}

void TQOM_Elementar::MESEdit_GetInvIDList(TGClass_MESEditInvType* MESEditInvType, QStringList& INVIDs,
                                          QStringList& INVIDNames) {
  TGClass_Selectors* dropped = nullptr;
  MESEdit_GetInvIDList(MESEditInvType, INVIDs, INVIDNames, dropped);
}

void TQOM_Elementar::MESEdit_GetInvIDList(TGClass_MESEditInvType* MESEditInvType, QStringList& INVIDNames) {
  QStringList ids;
  TGClass_Selectors* dropped = nullptr;
  MESEdit_GetInvIDList(MESEditInvType, ids, INVIDNames, dropped);
}

TGClass_ProjectParams* TQOM_Elementar::GetProjectParams() {
  TGClass_DatabaseProject* p = GetProjekt();
  return p ? p->GetProjectParams() : nullptr;
}

// ---------------------------------------------------------------------------------------
// The object behind a node

TObjectLOCRegistryItem* TQOM_Elementar::GetLOCRegistryItem() {
  // Two steps: first the registry is searched for an entry under project GUID, project ID and
  // location, then the database is asked to supply it. Null covers several cases, namely no
  // database, no result object, no entry or a failed lookup, since exceptions end here.
  TGClass_Database* db = GetDatabase();
  TGClass_GQResultObject* r = GetQueryResultObject();
  if (!db || !r) return nullptr;
  try {
    const QString guid = db->ProjectList()->FindProjectGUID(r->PRJID());
    if (TObjectLOCRegistryItem* i = db->ObjectRegistry()->FindObjectLOCRegistryItem(guid, r->PRJID(), r->LocationID()))
      return i;
    return db->OBJECT_LOCRegistryItemNeeded(r->PRJID(), r->LocationID());
  } catch (const std::exception&) {
    return nullptr;
  }
}

QString TQOM_Elementar::ObjectTypeDecriptor() {
  TObjectLOCRegistryItem* i = GetLOCRegistryItem();
  return i ? i->ObjectType() : QString();
}

QString TQOM_Elementar::ObjectINVID() {
  TObjectLOCRegistryItem* i = GetLOCRegistryItem();
  return i ? i->INVID() : QString();
}

// The record is emptied at the start and again after a failure, so a caller gets either the data
// read or a default record, not one filled halfway.
void TQOM_Elementar::ReadLOCREG(TObjectLOCRegistry& LOCRegistry) {
  LOCRegistry = TObjectLOCRegistry();
  TGClass_Database* db = GetDatabase();
  TGClass_GQResultObject* r = GetQueryResultObject();
  if (!db || !r) return;
  try {
    db->OBJECT_ReadLOCREG(r->PRJID(), r->LocationID(), LOCRegistry, QString());
  } catch (const std::exception&) {
    LOCRegistry = TObjectLOCRegistry();
  }
}

// ---------------------------------------------------------------------------------------
// Notifications that walk the subtree

void TQOM_Elementar::ObjectNameChanged(TGClass_QuarloObject* QuarloObject) {
  // The walk starts at the database node and not at this one, because the same object can stand
  // below several queries of the database and its name has to change in all those places.
  TQOMDB_Database* db = GetDataBaseKnoten();
  if (!db) return;
  TQOMTreeUpdate update(this);
  db->ObjectNameHasChanged(QuarloObject);
}

// Goes down the subtree and renames the nodes that show the given object, matched by project ID
// and location ID. Nodes of other kinds and nodes of other objects are just walked through. Below
// a matching node the walk does not continue.
void TQOM_Elementar::ObjectNameHasChanged(TGClass_QuarloObject* QuarloObject) {
  if (!QuarloObject) return;
  const QString prj = QuarloObject->ProjectID();
  const qint32 loc = qint32(QuarloObject->ObjectID());
  for (TQOM_Elementar* c : ChildNodes()) {
    TGClass_GQQuery* query = nullptr;
    if (auto* o = QuarloDynCast<TQOMDB_Object>(c))
      query = o->PGQ_TGQuery;
    else if (auto* m = QuarloDynCast<TQOMDB_MesPoint>(c))
      query = m->PGQ_TGQuery;
    else {
      c->ObjectNameHasChanged(QuarloObject);
      continue;
    }
    // Another object's node: the nodes below it (its location-level queries) are walked.
    if (c->PRJ_ID() != prj || c->LOC_ID() != loc) {
      c->ObjectNameHasChanged(QuarloObject);
      continue;
    }
    TGClass_GQResultObject* r = c->GetQueryResultObject();
    // Results of a group query keep the name they have, as do nodes without a query or a result
    // object.
    if (!query || !r || query->QueryExecuteType() == gqqet_group) continue;
    bool changed = false;
    // How the name is put together is a matter of the query, so the query builds the new one and
    // reports through the flag whether it differs. Without a change neither the result nor the
    // tree is touched.
    const QString name = query->GetChangedObjectName(r, QuarloObject, changed);
    if (!changed) continue;
    r->SetVisName(name);
    // An object node holds its label a second time in PrivLabel; both copies must agree before the
    // node name is refreshed.
    if (auto* o = QuarloDynCast<TQOMDB_Object>(c)) o->PrivLabel = name;
    c->TreeViewUI_RefreshNodeName();
  }
}

void TQOM_Elementar::DBMesEditChange(const QStringList* CheckObjectDetailsINVIDs) {
  TGClass_Database* db = GetDatabase();
  // Without measurement details in the object manager the nodes show nothing that could have
  // changed, so the walk is spared.
  if (!db || !db->INFO_DetailsInObjectManager()) return;
  TWaitCursorScope wait(true);
  // A std::function, because the lambda calls itself. The walk looks at the nodes below the start
  // node, not at the start node itself, and does not go below an object or measuring point.
  std::function<void(TQOM_Elementar*)> walk = [&](TQOM_Elementar* ANode) {
    for (TQOM_Elementar* c : ANode->ChildNodes()) {
      auto* o = QuarloDynCast<TQOMDB_Object>(c);
      auto* m = QuarloDynCast<TQOMDB_MesPoint>(c);
      if (!o && !m) {
        walk(c);
        continue;
      }
      // A null list means that the details of each node found are checked again. With a list, the
      // nodes whose INVID it contains are checked; an empty list checks none. The image is
      // refreshed in all these cases.
      if (!CheckObjectDetailsINVIDs || CheckObjectDetailsINVIDs->contains(c->INV_ID())) {
        if (o)
          o->CheckDetailsMeasurements();
        else
          m->CheckDetailsMeasurements();
      }
      c->TreeViewUI_RefreshImage();
    }
  };
  walk(this);
}

// ---------------------------------------------------------------------------------------
// The measurement editor's node information

void TQOM_Elementar::DataEdit_CheckAddMESEditInvType(TGClass_Database* TheDataBase, const QString& InvType,
                                                     TGClass_DataEditNodeInfo* DataEditNodeInfo) {
  // A type that is already listed is not entered a second time, so this may be called once per
  // result object. Without a measurement description the type is entered with an empty name and a
  // default registration type.
  if (!TheDataBase || !DataEditNodeInfo || DataEditNodeInfo->NodeInvTypes()->FindINVType(InvType)) return;
  TGClass_MeasurementDescription* d = TheDataBase->MeasurementDescription();
  TGClass_MeasurementInvTypes* types = d ? d->GetInvTypes() : nullptr;
  DataEditNodeInfo->NodeInvTypes()->AddEntry(InvType, types ? types->GetInvTypeName(InvType) : QString(),
                                             types ? types->GetRegType(InvType) : TMesPointRegType());
}

void TQOM_Elementar::DataEdit_GetResultObjectNodeInfo(TGClass_GQQuery* /*GQQuery*/, TGClass_GQResultObject* GQResultObject,
                                                      TGClass_DataEditNodeInfo* DataEditNodeInfo) {
  // Called for several result objects, this gathers their inventory types, while the object type
  // and the read-only flag are those of the last call. An object without a registry entry leaves
  // the node information as it was.
  TGClass_Database* db = GetDatabase();
  if (!db || !GQResultObject || !DataEditNodeInfo) return;
  TObjectLOCRegistryItem* entry = db->OBJECT_LOCRegistryItemNeeded(GQResultObject->PRJID(), GQResultObject->LocationID());
  if (!entry) return;
  DataEdit_CheckAddMESEditInvType(db, GQResultObject->INVTYPE(), DataEditNodeInfo);
  DataEditNodeInfo->SetObjectTypeDesc(entry->ObjectType());
  DataEditNodeInfo->SetNodeReadOnly(!db->PROJECT_CanEditMesData(GQResultObject->PRJID()));
}

// ---------------------------------------------------------------------------------------
// A selector's data sources and parameters

void TQOM_Elementar::TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32 /*PropID*/, TStrings& List) {
  TGClass_Database* db = GetDatabase();
  // Lists are filled for selectors alone; for another property object the list stays as it came.
  if (!db || !QuarloDynCast<TGClass_Selector>(PropQuarlo)) return;
  TabList_AddListItem(List, u'(' + ResStr(3325) + u')', PR_DatTypes);
  if (TGClass_MeasurementDescription* d = db->MeasurementDescription()) {
    // The entries carry their own image.
    QStringList types;
    d->GUI_BuildDataTypesList(QString(), types,
                              DataTypeListOpt(datatlopt_ComplexDataTypes) | DataTypeListOpt(datatlopt_AddImage));
    for (const QString& t : types) List.Add(t);
  }
}

bool TQOM_Elementar::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 /*PropID*/, TGClass_QuarloTree* Tree,
                                        QString& /*InfoHint*/) {
  TGClass_Database* db = GetDatabase();
  auto* selector = QuarloDynCast<TGClass_Selector>(PropQuarlo);
  if (db && selector && db->MeasurementDescription())
    db->MeasurementDescription()->GUI_BuildSelectorParameters(Tree, nullptr, selector->SelectionObject());
  // True is returned even when nothing was built, for instance without a database or for a
  // property that is not a selector.
  return true;
}

// ---------------------------------------------------------------------------------------
// The node as an object frame sees it

TFrameDataNodeKind TQOM_Elementar::FrameNodeKind() {
  if (QuarloDynCast<TQOMDB_Database>(this)) return fdn_Database;
  if (QuarloDynCast<TQOMDB_Project>(this)) return fdn_Project;
  if (QuarloDynCast<TQOMDB_Object>(this)) return fdn_Object;
  if (QuarloDynCast<TQOMDB_MesPoint>(this)) return fdn_MesPoint;
  return fdn_Other;
}

TGClass_ProjectParams* TQOM_Elementar::FrameNodeProjectParams() {
  // A project node gives its own parameters and so works even when the project is not in the
  // application's list. Object and measuring-point nodes go through GetProjekt, which needs the
  // project there.
  if (auto* p = QuarloDynCast<TQOMDB_Project>(this)) return p->ProjectParams();
  if (QuarloDynCast<TQOMDB_Object>(this) || QuarloDynCast<TQOMDB_MesPoint>(this)) return GetProjectParams();
  return nullptr;
}

TG_Quarlo* TQOM_Elementar::FrameNodeParentSingleQuery() { return GetParentSingleQuery(); }

// Compares without regard to case. The node itself comes first, then a direct child, which ends
// the search. A match deeper down is just remembered while the loop goes on. Example: children A
// and B both hold a folder X below them and a third child C is itself X. The result is C; without
// C it would be the one below B, because the later match replaces the earlier.
TQOM_Elementar* TQOM_Elementar::FindFolder(const QString& FolderName) {
  const QString own = GetFolderName();
  if (!own.isEmpty() && own.compare(FolderName, Qt::CaseInsensitive) == 0) return this;
  TQOM_Elementar* found = nullptr;
  for (TQOM_Elementar* child : ChildNodes()) {
    const QString f = child->GetFolderName();
    if (!f.isEmpty() && f.compare(FolderName, Qt::CaseInsensitive) == 0) {
      found = child;
      break;
    }
    if (TQOM_Elementar* deeper = child->FindFolder(FolderName)) found = deeper;
  }
  return found;
}

void TQOM_Elementar::ShowChildren(const QList<TG_Quarlo*>& AChildren) {
  // Without a connection to a view there is nothing to show; the child objects themselves exist
  // all the same.
  if (AChildren.isEmpty() || !TreeViewUI_HasConnection()) return;
  // An item view takes the whole list in one call inside one tree update. With another kind of
  // handler the children are shown one at a time.
  if (auto* handler = dynamic_cast<TGE_ItemViewTreeHandler*>(TreeViewUI_Handler())) {
    TQOMTreeUpdate update(this);
    handler->AddChildNodes(TreeViewUI_TreeNode(), AChildren);
    return;
  }
  for (TG_Quarlo* child : AChildren) ShowChild(child);
}

void TQOM_Elementar::ShowResultObjectNodes(TGClass_GQQuery* AQuery, bool AWithProgress,
                                           const std::function<TG_Quarlo*(TGClass_GQResultObject*)>& AMake) {
  // AQuery must not be null and must have its result, since neither is tested here. This form
  // merely turns the row index into the result object for callers that need the object itself.
  const TGClass_GQResultObjects* objects = AQuery->QueryResult()->ObjectRows();
  ShowResultRowNodes(AQuery, AWithProgress, [&](int AIndex) { return AMake(objects->Object(AIndex)); });
}

void TQOM_Elementar::ShowResultRowNodes(TGClass_GQQuery* AQuery, bool AWithProgress,
                                        const std::function<TG_Quarlo*(int)>& AMake) {
  // The result's list is looked up once; making a node does not change its order.
  const TGClass_GQResultObjects* objects = AQuery->QueryResult()->ObjectRows();
  // The new nodes are collected first and shown together at the end, which gives an item view one
  // insertion in place of one per row. AMake therefore makes the node but leaves showing it to
  // this method.
  QList<TG_Quarlo*> made;
  made.reserve(objects->Count());
  // Room for the nodes at once, not grown node by node.
  ReserveItems(ItemCount() + objects->Count());
  try {
    for (int i = 0; i < objects->Count(); ++i) {
      if (AWithProgress) {
        // The object's name is read only for a progress that shows it.
        if (GAction) TProgressScope::Step(objects->LabelAt(i));
        // Cancelling ends the loop, not the method: the nodes made up to then are still shown.
        // Without progress the request is not looked at.
        if (ActionCancelRequested) break;
      }
      made.append(AMake(i));
    }
  } catch (...) {
    // The nodes made before the failure are already children of this node, so they are shown
    // before the exception goes on. Otherwise model and view would hold different children.
    ShowChildren(made);
    throw;
  }
  ShowChildren(made);
}

// ---------------------------------------------------------------------------------------
// Refresh

namespace {
// Parents come before their children, and the whole subtree is told before Refresh removes a node
// of it.
void BeforeRefreshChilds(TQOM_Elementar* ANode) {
  ANode->BeforeRefresh();
  if (ANode->ItemCount() == 0) return;  // no children: no list of them is made
  for (TQOM_Elementar* c : ANode->ChildNodes()) BeforeRefreshChilds(c);
}
}  // namespace

// Rebuilds the node by throwing its children away and expanding it again. NoExpand outranks
// ForceExpand. With neither set, a node that was open is opened again and a closed one stays
// closed, to be filled when it is next expanded.
void TQOM_Elementar::Refresh(bool ForceExpand, bool NoExpand) {
  TMethodIdent refusing = CWT_Unknown;
  // An active method can refuse that nodes change; the refresh is then dropped as a whole, before
  // BeforeRefresh has run for a node.
  if (!ActiveMethods().MethodsAllowNodeChange(true, refusing)) return;
  BeforeRefreshChilds(this);
  {
    TQOMTreeUpdate update(this);
    TreeViewUI_RefreshNodeName();
    if (ItemCount() > 0) {
      // Has to be read before the children are removed, because a node without children no longer
      // shows whether it was open.
      const bool expanded = TreeViewUI_NodeIsExpanded();
      TreeViewUI_RemoveChildNodes();
      if (!NoExpand && (ForceExpand || expanded))
        TreeViewUI_ExpandNode(false);
      else
        TreeViewUI_CollapseNode(false);
    } else {
      // An earlier expansion may have found nothing and cleared the expand mark. It is set again
      // because the data may have changed since.
      TreeViewUI_SetHasChildren(true);
      if (ForceExpand && !NoExpand) TreeViewUI_ExpandNode(false);
    }
  }
  // Runs after the block above has closed the tree update, so that AfterRefresh meets a finished
  // tree.
  AfterRefresh();
}

void TQOM_Elementar::ProcessClass_RefreshExecutedQuery(TG_Quarlo* AQuarloClass) {
  // Object queries and measurement queries alike.
  TQOM_Elementar* node = QuarloDynCast<TQOMDB_ObjectQuery>(AQuarloClass);
  if (!node) node = QuarloDynCast<TQOMDB_MesQuery>(AQuarloClass);
  if (!node) return;
  TGClass_GQQuery* q = node->GetObjectQuery();
  // Groups hold stored results and cannot be run again, and a query that has not run yet has no
  // outdated result; neither needs a refresh.
  if (!q || q->QueryExecuteType() != gqqet_sqlselect || !q->Executed) return;
  // The flag must be cleared before Refresh, since that may rebuild the children at once and would
  // otherwise still meet the query marked as executed.
  q->Executed = false;
  node->Refresh(true, false);
}

// ---------------------------------------------------------------------------------------
// Methods

const TQ3_MethodList* TQOM_Elementar::MethodList() const {
  // Reading must not create a list, so nodes without one share this empty list. The const methods
  // can therefore be called for each node without using memory for it.
  static const TQ3_MethodList empty;
  return FMethodList ? FMethodList.get() : &empty;
}

// Creates the list on first use. The reference holds until InitRuntime or FreeRuntime drops the
// list, so it should not be kept.
TQ3_MethodList& TQOM_Elementar::Methods() {
  if (!FMethodList) FMethodList = std::make_unique<TQ3_MethodList>();
  return *FMethodList;
}

void TQOM_Elementar::GetMethodList() { Methods().Clear(); }

// Returns null when the method restrictions or the rights rule the method out, so a caller that
// wants to change the new entry has to test for it. A negative short-name ID gives an empty short
// name; other IDs are read as string resources.
TQ3_Method* TQOM_Elementar::AddIconMethod(TMethodIdent AMethodIdent, qint32 AMethodImage, qint32 AMethodNameId,
                                          qint32 APopupImage, qint32 AMethodShortNameID) {
  if (TGClass_MethodRestrictionConfig* r = MethodRestrictionConfigInstance())
    if (!r->MethodAvailable(AMethodIdent)) return nullptr;
  // A method the rights hide for this node is never offered.
  if (IsHiddenMethod(AMethodIdent)) return nullptr;
  const QString name = ResStr(quint16(AMethodNameId));
  const QString shortName = AMethodShortNameID < 0 ? QString() : ResStr(quint16(AMethodShortNameID));
  return Methods().Append(std::make_unique<TQ3_Method>(AMethodIdent, MCT_Icon, AMethodImage, APopupImage, -1, true,
                                                       name, shortName));
}

// Asks the rights that hide a method, but not the method restrictions; those are asked by
// MethodAllowedNow when the method is to start.
TQ3_Method* TQOM_Elementar::AddPopupMethod(TMethodIdent AMethodIdent, const QString& AMethodName) {
  if (IsHiddenMethod(AMethodIdent)) return nullptr;
  return Methods().Append(
      std::make_unique<TQ3_Method>(AMethodIdent, MCT_Popup, 0, -1, -1, true, AMethodName, QString()));
}

TQ3_Method* TQOM_Elementar::AddPopupMethod(TMethodIdent AMethodIdent, qint32 AMethodNameId) {
  return AddPopupMethod(AMethodIdent, ResStr(quint16(AMethodNameId)));
}

void TQOM_Elementar::AddGraphicMethod() {
  // One menu place for two methods: while the graphic method is active, the entry leads back from
  // it. Image and name are the same in both states.
  AddIconMethod(MethodIsActive(CWT_GrfMain) ? CWT_SwitchToQll : CWT_GrfMain, 26, 3606);
}

void TQOM_Elementar::GetPluginMethodList() {
  // Plug-ins of one type share the same method identifier. What tells them apart is their position
  // i in this list, which is stored in the method and is the index ExecuteExePlugin expects. For
  // the other methods added in this code the place holds -1.
  const QList<TMethodDefinition>& defs = MethodDefinitions();
  for (int i = 0; i < defs.size(); ++i) {
    TGClass_PluginConfiguration* config = defs[i].PluginConfiguration;
    if (!config || !IsPossiblePluginNode(config->PluginNode())) continue;
    TMethodIdent ident;
    switch (config->PluginType()) {
      case pt_QuarloMonitored: ident = CWT_ExecuteNETPlugin; break;
      case pt_WPF: ident = CWT_ExecuteWPFPlugin; break;
      case pt_ExePlugin: ident = CWT_ExecuteExePlugin; break;
      default: continue;  // a server plug-in offers no method
    }
    // The plug-in's own users and the hidden methods of the node decide as for any method.
    if (config->UserRestrictions() && !config->UserRestrictions()->GetCurrentUserAllowed()) continue;
    // A definition with a negative MethodVUID has no number that rights could refer to, so the
    // rights are skipped and the plug-in's own user restrictions alone decide.
    if (defs[i].MethodVUID >= 0) {
      TGClass_Database* db = GetDatabase();
      if (db && db->UserRights() && db->UserRights()->IsHiddenMethod(defs[i].MethodVUID)) continue;
      if (IsHiddenQueryMethod(defs[i].MethodVUID)) continue;
    }
    Methods().Append(
        std::make_unique<TQ3_Method>(ident, MCT_Icon, config->ImageIndex, 259, i, true, config->DisplayName(), QString()));
  }
}

// Appends to what AList already holds. A node whose methods have not been listed yet adds no
// names, as the list is not made here.
void TQOM_Elementar::GetMethodNames(QStringList& AList) const {
  if (!FMethodList) return;
  for (const TQ3_Method* m : FMethodList->Methods()) AList.append(m->MethodName);
}

// Needs the method list to exist: on a node whose methods were not listed before, each ID counts
// as unknown. The error code is set before the exception is thrown, so it is in place when the
// caller handles the failure.
void TQOM_Elementar::COM_CheckCalledMethodReferenz(qint32 AMethodID) const {
  if (FMethodList && FMethodList->HasMethod(TMethodIdent(quint8(AMethodID)))) return;
  COMErrorCode = 14;
  throw std::runtime_error(Format(ResStr(2469), {AMethodID}).toStdString());
}

// Two sources can hide a method, the user rights of the database and the query's own settings; one
// of them is enough. A method without a definition has no MethodVUID to look up and counts as
// visible.
bool TQOM_Elementar::IsHiddenMethod(TMethodIdent AMethodIdent) {
  const TMethodDefinition* d = FindMethodDefinition(AMethodIdent);
  if (!d) return false;
  TGClass_Database* db = GetDatabase();
  if (db && db->UserRights() && db->UserRights()->IsHiddenMethod(d->MethodVUID)) return true;
  return IsHiddenQueryMethod(d->MethodVUID);
}

bool TQOM_Elementar::IsUserMethod(TMethodIdent AMethodIdent) {
  TGClass_Database* db = GetDatabase();
  const TMethodDefinition* d = FindMethodDefinition(AMethodIdent);
  return db && d && db->UserRights() && db->UserRights()->IsUserMethod(d->MethodVUID);
}

bool TQOM_Elementar::MethodIsActive(TMethodIdent AType) { return ActiveMethods().IsMethodActive(AType); }

// Asked again at the start of a method, because the popup entries are listed without asking the
// restrictions, and a default method can be started without a menu.
bool TQOM_Elementar::MethodAllowedNow(TMethodIdent AType) {
  if (TGClass_MethodRestrictionConfig* r = MethodRestrictionConfigInstance())
    if (!r->MethodAvailable(AType)) return false;
  return !IsHiddenMethod(AType);
}

// True means that the start command was posted to the main form, not that the method has run. The
// method must already be in the node's list, so a node whose methods were not listed starts
// nothing.
bool TQOM_Elementar::StartPossibleAndNotActiveMethod(TMethodIdent AType) {
  if (!HasMethodInList(AType) || MethodIsActive(AType) || !MethodAllowedNow(AType)) return false;
  PostHostCommand(HCM_StartMethod, AType);
  return true;
}

// Each kind of node has its own switch in the plug-in's settings. For databases and projects the
// open or closed state has to fit as well; a database node without a database object counts as
// closed. Node kinds not named here take no plug-ins.
bool TQOM_Elementar::IsPossiblePluginNode(const TGClass_PluginNode* APluginNode) {
  if (!APluginNode) return false;
  if (auto* d = QuarloDynCast<TQOMDB_Database>(this)) {
    const bool open = d->Database() && d->Database()->IsOpen();
    return APluginNode->AvailableOnDatabase() && TGClass_PluginNode::StateAllows(APluginNode->DBNodeState(), open);
  }
  if (auto* p = QuarloDynCast<TQOMDB_Project>(this))
    return APluginNode->AvailableOnProject() &&
           TGClass_PluginNode::StateAllows(APluginNode->ProjectNodeState(), p->IsOpen());
  if (QuarloDynCast<TQOMDB_ObjectQuery>(this)) return APluginNode->AvailableOnObjectQuery();
  if (QuarloDynCast<TQOMDB_MesQuery>(this)) return APluginNode->AvailableOnMESQuery();
  if (QuarloDynCast<TQOMDB_Object>(this)) return APluginNode->AvailableOnObject();
  if (QuarloDynCast<TQOMDB_MesPoint>(this)) return APluginNode->AvailableOnMESPoint();
  return false;
}

// Describes the node as JSON text for a plug-in. The keys are written even when there is no
// database, project or query, with empty strings as values, so a reader can rely on them being
// there.
QString TQOM_Elementar::CollectPluginNodeInfo() {
  const QPoint at = TreeViewUI_HasConnection() ? TreeViewUI_ScreenPosition() : QPoint();
  nlohmann::ordered_json info;
  // Coordinates are written as unsigned 32-bit numbers. A point left of or above the primary
  // screen is negative and appears wrapped: -10 becomes 4294967286.
  info["ScreenX"] = quint32(at.x());
  info["ScreenY"] = quint32(at.y());
  info["NodeType"] = ClassName().toStdString();
  info["INVID"] = INV_ID().toStdString();
  nlohmann::ordered_json db{{"Name", ""}, {"Connection", ""}, {"Schema", ""}};
  if (TGClass_Database* d = GetDatabase()) {
    db["Name"] = d->DatabaseName().toStdString();
    // The connection's name: a plug-in opens it through the settings store, the connection
    // string with its password never leaves the program.
    db["Connection"] = d->DatabaseName().toStdString();
    if (d->QXODatabase()) db["Schema"] = d->QXODatabase()->DatabaseSettings()->Schema().toStdString();
  }
  info["PluginNodeInfo_DB"] = db;
  nlohmann::ordered_json project{{"Name", ""}, {"ProjectID", ""}};
  if (TQOMDB_Project* p = GetProjektKnoten()) {
    project["Name"] = p->ProjectParams()->PrjName().toStdString();
    project["ProjectID"] = p->ProjectParams()->PrjID().toStdString();
  }
  info["PluginNodeInfo_Project"] = project;
  nlohmann::ordered_json query{{"Name", ""}};
  if (TGClass_GQQuery* q = GetObjectQuery()) query["Name"] = q->QueryName().toStdString();
  info["PluginNodeInfo_Query"] = query;
  nlohmann::ordered_json root;
  root["TGClass_PluginNodeInfo"] = info;
  return QString::fromStdString(root.dump(4));
}

// Runs an external program with the path of a JSON file as its one argument. False means that the
// plug-in is not allowed here or could not be started; failing to write the file throws instead.
bool TQOM_Elementar::ExecuteExePlugin(qint32 AGlobalMethodIndex) {
  const QList<TMethodDefinition>& defs = MethodDefinitions();
  if (AGlobalMethodIndex < 0 || AGlobalMethodIndex >= defs.size()) return false;
  const TMethodDefinition& d = defs[AGlobalMethodIndex];
  TGClass_PluginConfiguration* config = d.PluginConfiguration;
  // The conditions from the listing are tested again, since this method takes a bare index and the
  // node's state or the rights may have changed after the list was made.
  if (!config || config->PluginType() != pt_ExePlugin || !IsPossiblePluginNode(config->PluginNode())) return false;
  if (config->UserRestrictions() && !config->UserRestrictions()->GetCurrentUserAllowed()) return false;
  if (d.MethodVUID >= 0) {
    TGClass_Database* db = GetDatabase();
    if ((db && db->UserRights() && db->UserRights()->IsHiddenMethod(d.MethodVUID)) || IsHiddenQueryMethod(d.MethodVUID))
      return false;
  }
  const QString program = config->DLLFile();
  if (program.isEmpty()) return false;
  const QString infoFile = NewTempFileName(GetTempDir(), QStringLiteral(".json"));
  {
    // The inner block closes the file at its end. The program is started after that, so it finds
    // the complete content and no handle of ours that could keep it from opening the file.
    QFile f(infoFile);
    // Created for the user alone before anything is written to it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) throw EQuarloError::CreateRes(QX_NoTempFile);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray json = CollectPluginNodeInfo().toUtf8();
    // A short write or a failed flush, as on a full disk, would leave broken JSON. The file is
    // removed and the start given up.
    if (f.write(json) != json.size() || !f.flush()) {
      f.remove();
      throw EQuarloError::CreateRes(QX_NoTempFile);
    }
  }
  if (config->PluginNode()->WaitForFinish()) {
    QProcess process;
    process.start(program, {infoFile});
    const bool started = process.waitForStarted();
    // Waits without a time limit, and this call does not return before the program has ended. The
    // result tells whether the program started; its exit code is not looked at.
    if (started) process.waitForFinished(-1);
    QFile::remove(infoFile);
    return started;
  }
  // The detached program reads the file at a time unknown here, so the file must stay after a
  // successful start and is entered in the list of ExitTempFiles. After a failed start nobody will
  // read it, and it goes at once.
  if (!QProcess::startDetached(program, {infoFile})) {
    QFile::remove(infoFile);
    return false;
  }
  if (TStringList* exit = ExitTempFiles()) exit->Add(infoFile);
  return true;
}

bool TQOM_Elementar::Publication_CanXMLExport() {
  return QuarloDynCast<TQOMDB_ObjectQuery>(this) || QuarloDynCast<TQOMDB_Object>(this);
}

namespace {
// The database's object types hold a ground-description structure.
bool HasGroundDescriptionStructure(const TGClass_Database* ADatabase) {
  // False as well when the database or its object types are not there, so the export checks below
  // need no null tests of their own.
  const TGClass_ObjectTypeDefinitions* definitions = ADatabase ? ADatabase->ObjectTypeDefinitions() : nullptr;
  return definitions && definitions->GroundDescription_HasObjectStructure();
}
}  // namespace

bool TQOM_Elementar::Publication_CanAGSExport() {
  if (!QuarloDynCast<TQOMDB_ObjectQuery>(this) && !QuarloDynCast<TQOMDB_Object>(this)) return false;
  return HasGroundDescriptionStructure(GetDatabase());
}

bool TQOM_Elementar::Publication_CanGMSExport() {
  if (!QuarloDynCast<TQOMDB_ObjectQuery>(this)) return false;
  // Looks at the system's own object types and not, as the AGS check does, at those of the
  // database.
  const TGClass_ObjectTypeDefinitions* library = SystemObjectTypeDefinitions();
  return library && library->HasQLQTypes();
}

bool TQOM_Elementar::Publication_CanUnzipDataSequences() {
  if (!QuarloDynCast<TQOMDB_ObjectQuery>(this)) return false;
  TGClass_Database* db = GetDatabase();
  const TGClass_ObjectTypeDefinitions* definitions = db ? db->ObjectTypeDefinitions() : nullptr;
  // ObjectQueryNeeded may have to load the definition from the database, so it is asked after the
  // cheaper tests have passed. The query is needed for its ObjectDescriptor, which names the
  // object type whose structure is looked up.
  TGClass_GQQuery* query = definitions ? ObjectQueryNeeded() : nullptr;
  if (!query) return false;
  const TGClass_TableStructure* sequences =
      definitions->FindObjectTypeCoreStructure(query->ObjectDescriptor, 10, false, -1);
  return sequences && sequences->Description() && sequences->Description()->IsMainTab();
}

bool TQOM_Elementar::Publication_CanMesExport() {
  if (!QuarloDynCast<TQOMDB_MesQuery>(this) && !QuarloDynCast<TQOMDB_MesPoint>(this) &&
      !QuarloDynCast<TQOMDB_MesSelection>(this))
    return false;
  const TGClass_Database* db = GetDatabase();
  const TGClass_MeasurementDescription* description = db ? db->MeasurementDescription() : nullptr;
  // Measuring nodes can be exported once the database describes at least one data type.
  return description && description->GetDataTypes() && description->GetDataTypes()->ItemCount() > 0;
}

bool TQOM_Elementar::Publication_CanGroundDescriptionsExport() {
  if (!QuarloDynCast<TQOMDB_ObjectQuery>(this)) return false;
  const TGClass_Database* db = GetDatabase();
  // Besides the structure this asks for object data that may be written, unlike the AGS check.
  return db && !db->INFO_ObjectDataReadOnly() && HasGroundDescriptionStructure(db);
}

// ---------------------------------------------------------------------------------------
// Object queries

TGClass_PrjDefItems* TQOM_Elementar::GetObjectPrjDefs(QString& CurrentPool) {
  // CurrentPool names the place the definitions belong to: the project's ID or the database pool.
  // If the node lies in a project that cannot be found, the result is null with an empty pool; it
  // does not fall back to the database's definitions, which would mix the two pools.
  if (GetProjektKnoten()) {
    if (TGClass_DatabaseProject* p = GetProjekt()) {
      CurrentPool = p->DatabaseProject_ProjectID();
      return p->ProjectQueries();
    }
  } else if (TGClass_Database* db = GetDatabase()) {
    CurrentPool = DatabaseQueryPool;
    return db->DatabaseQueries();
  }
  CurrentPool.clear();
  return nullptr;
}

// Gives the query if its data are loaded, otherwise null; it does not load them. Each call also
// writes the template object ID into the query, because the query belongs to the definition and
// not to the node, and has to fit the place in the tree from which it is used next.
TGClass_GQQuery* TQOM_Elementar::GetObjectQuery() {
  TGClass_PrjDefItem* def = GetObjectPrjDef();
  auto* q = def ? QuarloDynCast<TGClass_GQQuery>(def->Obj_Data()) : nullptr;
  if (!q) return nullptr;
  QString templ;
  bool found = false;
  // The kinds are tried in a fixed order, each over the whole parent chain: measuring point,
  // object, project. Example: for a query below a measuring point that lies below an object, the
  // measuring point's ID is taken. If none is found, the empty string replaces an ID left from an
  // earlier use.
  for (TG_Quarlo* p = ParentQuarlo; p && !found; p = p->ParentQuarlo)
    if (auto* m = QuarloDynCast<TQOMDB_MesPoint>(p)) templ = m->GetQueryTemplateObjectID(), found = true;
  for (TG_Quarlo* p = ParentQuarlo; p && !found; p = p->ParentQuarlo)
    if (auto* o = QuarloDynCast<TQOMDB_Object>(p)) templ = o->GetQueryTemplateObjectID(), found = true;
  for (TG_Quarlo* p = ParentQuarlo; p && !found; p = p->ParentQuarlo)
    if (auto* pr = QuarloDynCast<TQOMDB_Project>(p)) templ = pr->GetQueryTemplateObjectID(), found = true;
  q->TemplateObjID = templ;
  return q;
}

namespace {
// A stored database object or measurement group as the tree shows it: its projects named by
// the database it was read from, and without the objects of the projects the user rights
// hide. Its data come with the listing of the definitions or later, when its node first needs
// them: both ways pass here (doing it twice changes nothing).
void TakeStoredGroup(TGClass_Database* ADatabase, TGClass_PrjDefItem* APrjDefItem) {
  if (!ADatabase || !APrjDefItem || !(APrjDefItem->IsDBLocGroup() || APrjDefItem->IsDBMesGroup())) return;
  auto* q = QuarloDynCast<TGClass_GQQuery>(APrjDefItem->Obj_Data());
  if (!q) return;
  q->HandleGroupDBName(ADatabase->DatabaseName());
  // The user's hidden projects among the group's objects, named as the objects store them.
  // The rights name a project by its listed id ("??AB12" for "AB12"); ProjectHiddenForUser
  // is the query library's one reading of both forms.
  TStringList hidden;
  // The projects are gathered first and removed in one call after the loop, because removing
  // inside it would shift the indexes. Example: objects from A, A and B with A hidden put A into
  // the list once, and for the second object the rights are not asked again.
  TGClass_GQResultObjects* objects = q->QueryResult()->Objects();
  for (int i = 0; i < objects->Count(); ++i) {
    const QString prj = objects->Object(i)->PRJID();
    if (hidden.IndexOf(prj) < 0 && ProjectHiddenForUser(ADatabase, prj)) hidden.Add(prj);
  }
  if (!hidden.IsEmpty()) q->RemoveObjectsFromHiddenProjects(hidden);
}
}  // namespace

TGClass_GQQuery* TQOM_Elementar::ReadObjectQueryDef(TGClass_PrjDefItem* APrjDefItem) {
  TGClass_Database* db = GetDatabase();
  if (!db || !APrjDefItem) return nullptr;
  qint16 oldID = 0;
  // This empty query serves just to supply the statement identifier the loader wants. The loaded
  // data go into APrjDefItem.
  auto probe = TGClass_GQQuery::CreateRoot();
  db->QUERY_LoadData(IsChildOfDatabase() ? DatabaseQueryPool : PRJ_ID(), APrjDefItem, probe->GetStmIdf(oldID));
  TakeStoredGroup(db, APrjDefItem);
  // Called for its side effect: it writes the template object ID into the query that has just been
  // loaded. The result is not needed here.
  GetObjectQuery();
  return QuarloDynCast<TGClass_GQQuery>(APrjDefItem->Obj_Data());
}

// The way to a query for code that must have one: the loaded query if there is one, otherwise it
// is read from the database. Null remains possible, without a definition or when loading yields no
// query.
TGClass_GQQuery* TQOM_Elementar::ObjectQueryNeeded() {
  if (TGClass_GQQuery* q = GetObjectQuery()) return q;
  TGClass_PrjDefItem* def = GetObjectPrjDef();
  return def ? ReadObjectQueryDef(def) : nullptr;
}

void TQOM_Elementar::ExecutedObjectQuery(TGClass_GQQuery* TheQuery) {
  // A group carries stored results and has no SQL to run, so it passes through unchanged.
  if (!TheQuery || TheQuery->QueryExecuteType() != gqqet_sqlselect) return;
  TGClass_Database* db = GetDatabase();
  if (!db) return;
  TGClass_ProjectParams* params = nullptr;
  // The project's parameters are handed over when the node lies in a project and the query does
  // not allow objects of others. Otherwise null is passed.
  if (GetProjektKnoten() && !TheQuery->AllowForeignObjects()) params = GetProjectParams();
  db->QUERY_Execute(TheQuery, params, 0, QString(), 1);
}

// Returns the query even if it could not be run, for example without a database. Callers that read
// results therefore test IsExecuted or the object count afterwards.
TGClass_GQQuery* TQOM_Elementar::ExecutedObjectQueryNeeded() {
  TGClass_GQQuery* q = ObjectQueryNeeded();
  if (!q) return nullptr;
  ExecutedObjectQuery(q);
  TreeViewUI_RefreshDetailText();
  return q;
}

// Asking for the count can run the query, which may take time. Nodes that are not query nodes
// answer 0 without doing so.
qint32 TQOM_Elementar::QueryObjectCount() {
  if (!QuarloDynCast<TQOMDB_ObjectQuery>(this) && !QuarloDynCast<TQOMDB_MesQuery>(this)) return 0;
  TGClass_GQQuery* q = ExecutedObjectQueryNeeded();
  return q && q->IsExecuted() ? q->ObjectCount() : 0;
}

QString TQOM_Elementar::GetQueryName() {
  TGClass_GQQuery* q = GetObjectQuery();
  return q ? q->QueryName() : QString();
}

bool TQOM_Elementar::ParentIsGroup() {
  TGClass_GQQuery* q = GetObjectQuery();
  return q && q->QueryExecuteType() == gqqet_group;
}

// Needs a database that is not read-only, the right to edit queries in the project if there is
// one, and a query made by a user. System queries cannot be duplicated.
bool TQOM_Elementar::CanDuplicateQuery() {
  TGClass_Database* db = GetDatabase();
  if (db && db->INFO_StateIsReadOnly()) return false;
  if (TGClass_DatabaseProject* p = GetProjekt())
    if (db && !db->PROJECT_CanEditQueries(p->DatabaseProject_ProjectID())) return false;
  TGClass_GQQuery* q = GetObjectQuery();
  return q && q->QueryType() == gqgqt_User;
}

// A node without a query definition has nothing to protect and counts as changeable.
bool TQOM_Elementar::CanModifyQuery() { return !GetObjectPrjDef() || CanDuplicateQuery(); }

// Returns null when the current user may not see the query, so callers have to test the node. The
// restriction is part of the query's data: a definition whose query is not loaded yet gets its
// node without this test.
TQOMDB_ObjectQuery* TQOM_Elementar::AddLocQueryKnoten(TGClass_PrjDefItem* APrjDefItem, qint32 DefImage) {
  if (!APrjDefItem) return nullptr;
  TakeStoredGroup(GetDatabase(), APrjDefItem);
  if (auto* q = QuarloDynCast<TGClass_GQQuery>(APrjDefItem->Obj_Data()))
    if (q->UserRestrictions() && !q->UserRestrictions()->GetCurrentUserAllowed()) return nullptr;
  // -1 asks for the picture that fits the definition. Example: an Obj_Ident of -1 without
  // Obj_Config gives 222; a location query with another ident gives 90, or 224 if it is a system
  // query; a group gives 193 or 225.
  if (DefImage == -1) {
    if (APrjDefItem->Obj_Ident() == -1)
      DefImage = APrjDefItem->Obj_Config ? 235 : 222;
    else if (APrjDefItem->IsLocQuery())
      DefImage = APrjDefItem->Obj_System ? 224 : 90;
    else
      DefImage = APrjDefItem->Obj_System ? 225 : 193;
  }
  auto* node = NewChild<TQOMDB_ObjectQuery>();
  node->QPrjDefItem = APrjDefItem;
  node->QueryImageIndex = DefImage;
  // Definition and picture are set before the node is shown, so that the view does not meet it
  // half filled.
  ShowChild(node);
  return node;
}

TQOMDB_ObjectQuery* TQOM_Elementar::AddObjectsQuery(TGClass_GQQuery* AGQQuery) {
  TGClass_Database* db = GetDatabase();
  if (!AGQQuery || !db) return nullptr;
  // The new node goes below an objects node: this one, the one the database node prepares, or the
  // first such child of another node.
  TQOM_Elementar* target = QuarloDynCast<TQOMDB_Objects>(this);
  if (!target) {
    if (auto* d = QuarloDynCast<TQOMDB_Database>(this))
      target = d->CheckPrepareQOMDB_Objects();
    else
      target = FirstChildOf<TQOMDB_Objects>();
  }
  TGClass_PrjDefItem* item = nullptr;
  if (GetProjektKnoten()) {
    TGClass_DatabaseProject* p = GetProjekt();
    if (!p) return nullptr;
    item = db->QUERY_AddQuery(AGQQuery, p->DatabaseProject_ProjectID(), p->ProjectQueries());
  } else {
    item = db->QUERY_AddQuery(AGQQuery, DatabaseQueryPool, db->DatabaseQueries());
  }
  // Null does not mean that the query was not stored. If there is no objects node to show it
  // below, it has been added all the same and appears when the node is built.
  return target && item ? target->AddLocQueryKnoten(item, -1) : nullptr;
}

void TQOM_Elementar::AddNewQueryNode(TGClass_PrjDefItem* APrjDefItem, TGQ_QueryResultType ResultType) {
  if (!APrjDefItem) return;
  // With children in place the new node is added to them. Without children, Refresh makes them all
  // from the definitions, the new one included; adding it by hand as well would show it twice.
  if (ItemCount() > 0) {
    TreeViewUI_ExpandNode(false);
    TQOM_Elementar* node = nullptr;
    if (ResultType == gqqrt_mes)
      node = AddMesQueryKnoten(APrjDefItem, -1);
    else if (ResultType == gqqrt_loc)
      node = AddLocQueryKnoten(APrjDefItem, -1);
    if (node) node->TreeViewUI_SelectNode();
    return;
  }
  Refresh(true, false);
  SelectQueryNode(APrjDefItem);
}

// Compares the definition objects themselves and not their names, so two queries of the same name
// are kept apart. Without a match the selection stays as it is.
void TQOM_Elementar::SelectQueryNode(TGClass_PrjDefItem* APrjDefItem) {
  for (TQOM_Elementar* c : ChildNodes()) {
    auto* o = QuarloDynCast<TQOMDB_ObjectQuery>(c);
    auto* m = QuarloDynCast<TQOMDB_MesQuery>(c);
    if ((o && o->QPrjDefItem == APrjDefItem) || (m && m->QPrjDefItem == APrjDefItem)) {
      c->TreeViewUI_SelectNode();
      return;
    }
  }
}

void TQOM_Elementar::AddObjectsQueries() {
  if (GetProjektKnoten()) {
    TGClass_DatabaseProject* p = GetProjekt();
    if (!p) return;
    // A copy of the list that serves both passes. The order in a project is: definitions with
    // ident -1, system queries, then the stored definitions.
    const QList<TGClass_PrjDefItem*> items = p->ProjectQueries()->DefItems();
    for (TGClass_PrjDefItem* i : items) {
      if (!i->IsDBLocQueryOrGroup() || i->Obj_Ident() != -1) continue;
      TQOMDB_ObjectQuery* node = AddLocQueryKnoten(i, -1);
      if (!node) continue;
      // The check may have to run the query, and it does so through the node, so the node is made
      // first and taken away again if the query has no place in the tree.
      if (TGClass_GQQuery* q = node->GetObjectQuery(); q && !node->CheckAddQueryToQOM(q)) RemoveChild(node);
    }
    AddSystemQueriesNodes(gqqn_ProjectQueries, QueryResultLoc, QString());
    for (TGClass_PrjDefItem* i : items) {
      if (!i->IsDBLocQueryOrGroup() || i->Obj_Ident() == -1) continue;
      auto* q = QuarloDynCast<TGClass_GQQuery>(i->Obj_Data());
      if (!q) continue;  // definitions whose query is not loaded get no node here
      // The result's projects are read from the database that shows the query.
      if (TGClass_Database* db = GetDatabase()) q->QueryResult()->Projects()->ChangeDatabaseName(db->DatabaseName());
      AddLocQueryKnoten(i, -1);
    }
    return;
  }
  TGClass_Database* db = GetDatabase();
  if (!db) return;
  // At database level the system queries come first and the stored definitions follow in one pass,
  // without the split by ident made for projects.
  AddSystemQueriesNodes(gqqn_DatabaseQueries, QueryResultLoc, QString());
  for (TGClass_PrjDefItem* i : db->DatabaseQueries()->DefItems())
    if (i->IsDBLocQueryOrGroup()) AddLocQueryKnoten(i, -1);
}

namespace {
// A system query node of the query's result kind with a definition of its own and the
// picture of that kind (235 objects, 236 measuring points).
template <class TNode>
TQOM_Elementar* AddSystemQueryNodeOf(TNode* node, qint32 AImageIndex, TGClass_GQSystemQuery* ASystemQuery,
                                     TGClass_GQQuery* source, const std::function<void(TG_Quarlo*)>& AShow,
                                     const std::function<void(TG_Quarlo*)>& ARemove) {
  node->QueryImageIndex = AImageIndex;
  // A system query belongs to no project or database list, so a definition of its own is made
  // around it. release() ends the smart pointer's ownership; from then on the node holds the
  // definition.
  auto def = TGClass_PrjDefItem::CreateRoot();
  def->Obj_Free = true;
  def->SetObj_Name(source->QueryName());
  def->InitializeQuery(source);
  def->Obj_EnhDesc = ASystemQuery->FileName;
  node->QPrjDefItem = def.release();
  // The check can run the query against the database. If that fails, this one node is removed and
  // null returned, so that the other system queries are still listed.
  try {
    AShow(node);
    auto* q = QuarloDynCast<TGClass_GQQuery>(node->QPrjDefItem->Obj_Data());
    if (!q || !node->CheckAddQueryToQOM(q)) {
      ARemove(node);
      return nullptr;
    }
  } catch (const std::exception&) {
    ARemove(node);
    return nullptr;
  }
  return node;
}
}  // namespace

TQOM_Elementar* TQOM_Elementar::AddSystemQueryKnoten(TGClass_GQSystemQuery* ASystemQuery) {
  TGClass_GQQuery* source = ASystemQuery ? ASystemQuery->GQQuery() : nullptr;
  if (!source) return nullptr;
  // The helper is a free template for both node classes; it is given this node's ShowChild and
  // RemoveChild as functions.
  auto show = [this](TG_Quarlo* n) { ShowChild(n); };
  auto remove = [this](TG_Quarlo* n) { RemoveChild(n); };
  if (source->QueryResultType() == gqqrt_loc)
    return AddSystemQueryNodeOf(NewChild<TQOMDB_ObjectQuery>(), 235, ASystemQuery, source, show, remove);
  if (source->QueryResultType() == gqqrt_mes)
    return AddSystemQueryNodeOf(NewChild<TQOMDB_MesQuery>(), 236, ASystemQuery, source, show, remove);
  return nullptr;
}

// Works like AddLocQueryKnoten, with other pictures for definitions with ident -1: 236 with
// Obj_Config and 226 without. In addition, the result's projects are renamed to the database that
// shows the query.
TQOMDB_MesQuery* TQOM_Elementar::AddMesQueryKnoten(TGClass_PrjDefItem* APrjDefItem, qint32 DefImage) {
  if (!APrjDefItem) return nullptr;
  TakeStoredGroup(GetDatabase(), APrjDefItem);
  if (auto* q = QuarloDynCast<TGClass_GQQuery>(APrjDefItem->Obj_Data())) {
    if (TGClass_Database* db = GetDatabase()) q->QueryResult()->Projects()->ChangeDatabaseName(db->DatabaseName());
    if (q->UserRestrictions() && !q->UserRestrictions()->GetCurrentUserAllowed()) return nullptr;
  }
  if (DefImage == -1) {
    if (APrjDefItem->Obj_Ident() == -1)
      DefImage = APrjDefItem->Obj_Config ? 236 : 226;
    else if (APrjDefItem->IsMesQuery())
      DefImage = APrjDefItem->Obj_System ? 224 : 90;
    else
      DefImage = APrjDefItem->Obj_System ? 225 : 193;
  }
  auto* node = NewChild<TQOMDB_MesQuery>();
  node->QPrjDefItem = APrjDefItem;
  node->QueryImageIndex = DefImage;
  ShowChild(node);
  return node;
}

void TQOM_Elementar::AddMesPointsQueries() {
  if (GetProjektKnoten()) {
    TGClass_DatabaseProject* p = GetProjekt();
    if (!p) return;
    const QList<TGClass_PrjDefItem*> items = p->ProjectQueries()->DefItems();
    for (TGClass_PrjDefItem* i : items) {
      if (!i->IsDBMesQueryOrGroup() || i->Obj_Ident() != -1) continue;
      TQOMDB_MesQuery* node = AddMesQueryKnoten(i, -1);
      if (!node) continue;
      if (TGClass_GQQuery* q = node->GetObjectQuery(); q && !node->CheckAddQueryToQOM(q)) RemoveChild(node);
    }
    AddSystemQueriesNodes(gqqn_ProjectQueries, QueryResultMes, QString());
    // In a project, stored measurement definitions get a node even when their query is not loaded;
    // AddObjectsQueries leaves such definitions out.
    for (TGClass_PrjDefItem* i : items)
      if (i->IsDBMesQueryOrGroup() && i->Obj_Ident() != -1) AddMesQueryKnoten(i, -1);
    return;
  }
  TGClass_Database* db = GetDatabase();
  if (!db) return;
  AddSystemQueriesNodes(gqqn_DatabaseQueries, QueryResultMes, QString());
  for (TGClass_PrjDefItem* i : db->DatabaseQueries()->DefItems())
    if (i->IsDBMesQueryOrGroup()) AddMesQueryKnoten(i, -1);
}

// Decides whether a query appears in the tree. GQQuery has to be this node's own query, since the
// node's query is run and then the objects of GQQuery are counted.
bool TQOM_Elementar::CheckAddQueryToQOM(TGClass_GQQuery* GQQuery) {
  if (!GQQuery) return false;
  // A query with parameters is let through without a test, as its results depend on values not yet
  // entered.
  if (!GQQuery->QueryConfig()->ConfigSysExecute()->OnlyIfResultsExists() || GQQuery->HasParams()) return true;
  ExecutedObjectQueryNeeded();
  return GQQuery->ObjectCount() > 0;
}

void TQOM_Elementar::AddSystemQueriesNodes(TGQ_QueryParentNodeType ParentNodeType, TGQ_QueryResultTypes ResultTypes,
                                           const QString& ACondition) {
  TGClass_Database* db = GetDatabase();
  TGClass_GQSystemQueries* all = GlobalSystemQueries();
  if (!db || !all) return;
  TWaitCursorScope wait(true);
  // Ordered by the zero-padded order number, then by name, ignoring case; equal keys once.
  QMap<QString, TGClass_GQSystemQuery*> sorted;
  for (int i = 0; i < all->Count(); ++i) {
    TGClass_GQSystemQuery* s = all->SystemQuery(i);
    TGClass_GQQuery* q = s ? s->GQQuery() : nullptr;
    // Queries that stand in for a default query are left out here, as are unusable ones and those
    // the user may not see.
    if (!q || !s->Usable() || !q->CheckUserRestrictions() || q->ReplaceDefaultQuarloQuery()) continue;
    if (!QUERY_CanAddQueryToQOM(*db, q, ParentNodeType, ResultTypes, ACondition)) continue;
    // Ten digits with leading zeros make text order equal to number order. Example: order number 7
    // and the name "Wells" give "0000000007wells", which sorts before "0000000010..."; without the
    // zeros, 10 would come before 7.
    const QString key =
        (QStringLiteral("%1").arg(q->QueryConfig()->ConfigSysExecute()->OrderID(), 10, 10, QChar(u'0')) + q->QueryName())
            .toCaseFolded();
    if (!sorted.contains(key)) sorted.insert(key, s);
  }
  for (TGClass_GQSystemQuery* s : std::as_const(sorted)) AddSystemQueryKnoten(s);
}

namespace {
// Turns the project manager's per-type query parts into location queries.
class TObjectTypeQuerySink final : public IQuarloProjectQuerySink {
 public:
  void Clear() override { Queries.clear(); }
  void AddQuery(const TObjectTypeProjectQuery& AQuery) override {
    // Each description becomes one query with a single template query inside, which receives the
    // tables, the join and the fields.
    TQuarloPtr<TGClass_GQQuery> q = TGClass_GQQuery::CreateRoot();
    q->SetQueryResultType(gqqrt_loc);
    q->SetQueryExecuteType(gqqet_sqlselect);
    q->SetQueryName(AQuery.Name);
    TGClass_GQSingleQuery* single = q->Queries()->SingleQueries()->AddQuery();
    single->SetQueryType(gqsqt_UserTemplate);
    for (const QString& t : AQuery.Tables) single->Tables()->AddTable(t);
    single->TemplateDef()->TemplateJoin()->SetFrom(AQuery.JoinText);
    TGClass_GQTemplateDestFields* d = single->TemplateDef()->TemplateDestFields();
    // The destination fields have fixed places: 1 project, 2 location, 3 INVID, 4 and 5 the
    // coordinates, 6 OID, 7 EPSG. Place 0 is not read, and value() gives an empty name for an
    // entry that is not there.
    d->SetDestPRJIDField(AQuery.DestinationFields.value(1));
    d->SetDestLOCIDField(AQuery.DestinationFields.value(2));
    d->SetDestINVIDField(AQuery.DestinationFields.value(3));
    d->SetDestXCOORDField(AQuery.DestinationFields.value(4));
    d->SetDestYCOORDField(AQuery.DestinationFields.value(5));
    d->SetDestOIDField(AQuery.DestinationFields.value(6));
    d->SetDestEPSGField(AQuery.DestinationFields.value(7));
    for (const QString& v : AQuery.VisualFields) single->Visuals()->AddVisual(v);
    for (const QString& r : AQuery.ResultFields) single->ResultFields()->AddResultField(r);
    Queries.push_back(std::move(q));
  }
  std::vector<TQuarloPtr<TGClass_GQQuery>> Queries;
};
}  // namespace

// The nodes are shown without running their queries and without CheckAddQueryToQOM, so an object
// type without objects in the project gets a node as well.
void TQOM_Elementar::AddLocationDBQueries(const QString& AProjectGUID) {
  TGClass_Database* db = GetDatabase();
  if (!db || !db->ProjectManager() || !db->ObjectTypeDefinitions()) return;
  TObjectTypeQuerySink sink;
  db->ProjectManager()->BuildObjectTypeProjectQueries(AProjectGUID, sink, *db->ObjectTypeDefinitions());
  for (const auto& q : sink.Queries) {
    auto* node = NewChild<TQOMDB_ObjectQuery>();
    auto def = TGClass_PrjDefItem::CreateRoot();
    def->Obj_Free = true;
    def->SetObj_Name(q->QueryName());
    def->InitializeQuery(q.get());
    node->QPrjDefItem = def.release();
    node->QueryImageIndex = 222;
    ShowChild(node);
  }
}

// A node with a result object gets the single query its object came from, found by name; if the
// object names none, the result is null. A node without a result object gets the first single
// query.
TGClass_GQSingleQuery* TQOM_Elementar::GetParentSingleQuery() {
  TGClass_GQQuery* q = GetObjectQuery();
  if (!q) return nullptr;
  TGClass_GQSingleQuery* single = nullptr;
  if (TGClass_GQResultObject* r = GetQueryResultObject()) {
    if (!r->SourceQueryName.isEmpty()) single = q->SingleQueries()->FindQuery(r->SourceQueryName);
  } else if (q->SingleQueries()->Count() > 0) {
    single = q->SingleQueries()->Query(0);
  }
  // The template object ID travels on to the single query, which is why GetObjectQuery, which sets
  // it, has to run first.
  if (single) single->ParentTemplateObjID = q->TemplateObjID;
  return single;
}

// Adds this node's results to QueryResult and tells whether at least one was added. An empty
// OnlyFromPRJ lets objects of each project pass; otherwise the project ID must match exactly,
// including case.
bool TQOM_Elementar::AddObjectsToQueryResult(TGClass_GQResult* QueryResult, TGQResultObjectTypes ResultTypes,
                                             const QString& OnlyFromPRJ) {
  if (!QueryResult) return false;
  auto passes = [&](TGClass_GQResultObject* o) { return OnlyFromPRJ.isEmpty() || OnlyFromPRJ == o->PRJID(); };
  bool added = false;
  if (auto* o = QuarloDynCast<TQOMDB_Object>(this)) {
    // The node's result object is asked for (made from its row) only where locations are wanted.
    if (!(ResultTypes & ResultObjectLocation) || !o->PGQ_TGQuery) return false;
    TGClass_GQResultObject* r = o->GetQueryResultObject();
    if (r && passes(r)) added = o->PGQ_TGQuery->AddResultObject(r, QueryResult) != nullptr;
    return added;
  }
  if (auto* m = QuarloDynCast<TQOMDB_MesPoint>(this)) {
    if ((ResultTypes & ResultObjectMesPoint) && m->PGQ_TGObject && m->PGQ_TGQuery && passes(m->PGQ_TGObject))
      added = m->PGQ_TGQuery->AddResultObject(m->PGQ_TGObject, QueryResult) != nullptr;
    return added;
  }
  // A query node gives its results of the kind it holds.
  const bool locations = QuarloDynCast<TQOMDB_ObjectQuery>(this) && (ResultTypes & ResultObjectLocation);
  const bool points = QuarloDynCast<TQOMDB_MesQuery>(this) && (ResultTypes & ResultObjectMesPoint);
  if (!locations && !points) return false;
  // Adding from a query node may run the query first, so this can take time and can yield nothing.
  TGClass_GQQuery* q = ExecutedObjectQueryNeeded();
  if (!q || !q->IsExecuted()) return false;
  TProgressScope progress(2393, q->ObjectCount(), qxaOpt_AllowCancel);
  for (int i = 0; i < q->ObjectCount(); ++i) {
    // Objects added before the user cancels stay in the result; nothing is rolled back.
    if (ActionCancelRequested) break;
    TGClass_GQResultObject* o = q->ObjectAt(i);
    if (!passes(o)) continue;
    TProgressScope::Step(o->VisName());
    if (q->AddResultObject(o, QueryResult)) added = true;
  }
  return added;
}

// Appending returns whether something was added and then drops projects that no object uses.
// Replacing returns true even if the new result is empty, so there true says nothing about the
// number of objects.
bool TQOM_Elementar::AddObjectsToQueryResult(TGClass_GQResult* QueryResult, bool AppendData) {
  if (!QueryResult) return false;
  if (AppendData) {
    const bool added = AddObjectsToQueryResult(QueryResult, ResultObjectLocation | ResultObjectMesPoint, QString());
    QueryResult->DeleteUnUsedProjects();
    return added;
  }
  QueryResult->Clear();
  AddObjectsToQueryResult(QueryResult, ResultObjectLocation | ResultObjectMesPoint, QString());
  return true;
}

// ---------------------------------------------------------------------------------------
// The node as the publications see it

// The publications tell these node classes apart by their class identifiers.
static_assert(TQOMDB_Database::ClassID == QOM_DatabaseNodeID && TQOMDB_Project::ClassID == QOM_ProjectNodeID &&
              TQOMDB_ObjectQuery::ClassID == QOM_ObjectQueryNodeID && TQOMDB_Object::ClassID == QOM_ObjectNodeID);
quint16 TQOMPublicationNode::NodeClassID() const { return FNode->QuarloClassRegGUID(); }
// Database, project and object nodes fall under pnk_Other. The publications know them by
// NodeClassID instead, whose values the static_assert above ties to the node classes.
TPublicationNodeKind TQOMPublicationNode::NodeKind() const {
  if (QuarloDynCast<TQOMDB_ObjectQuery>(FNode)) return pnk_ObjectQuery;
  if (QuarloDynCast<TQOMDB_MesQuery>(FNode)) return pnk_MesQuery;
  if (QuarloDynCast<TQOMDB_MesSelection>(FNode)) return pnk_MesSelection;
  if (QuarloDynCast<TQOMDB_DocumentElement>(FNode)) return pnk_DocumentElement;
  if (QuarloDynCast<TQOMDB_Documents>(FNode)) return pnk_Documents;
  return pnk_Other;
}
// The graphic documents of a document node's folder, or of the documents node itself.
QStringList TQOMPublicationNode::DocumentIDs() const {
  QStringList ids;
  if (auto* element = QuarloDynCast<TQOMDB_DocumentElement>(FNode)) {
    // An element answers for its whole folder, so a single document gives the IDs of its
    // neighbours too. Nodes of other kinds give an empty list.
    if (TQOMDB_DocumentElement* folder = element->GetDocumentFolder()) folder->GetADCIds(&ids, true);
  } else if (auto* documents = QuarloDynCast<TQOMDB_Documents>(FNode)) {
    documents->GetADCIds(&ids, true);
  }
  return ids;
}
QString TQOMPublicationNode::PRJ_ID() const { return FNode->PRJ_ID(); }
qint32 TQOMPublicationNode::LOC_ID() const { return FNode->LOC_ID(); }
QString TQOMPublicationNode::INV_ID() const { return FNode->INV_ID(); }
int TQOMPublicationNode::ChildCount() const { return int(FNode->ChildNodes().size()); }
// The index counts in the same list as ChildCount, which holds tree nodes alone. An index outside
// the list gives null. Both calls make the list anew, so an index becomes outdated when children
// are added or removed.
IQuarloPublicationNode* TQOMPublicationNode::Child(int AIndex) const {
  TQOM_Elementar* c = FNode->ChildNodes().value(AIndex);
  return c ? c->PublicationNode() : nullptr;
}
bool TQOMPublicationNode::Publication_Can(TPublicationCapability ACapability) const {
  switch (ACapability) {
    case pubcap_SendData: return FNode->Publication_CanSendData();
    case pubcap_MesExport: return FNode->Publication_CanMesExport();
    case pubcap_SEPExport: return FNode->Publication_CanSEPExport();
    case pubcap_SHPExport: return FNode->Publication_CanSHPExport();
    case pubcap_CreateDatabaseReport: return FNode->Publication_CanCreateDatabaseReport();
    case pubcap_XMLExport: return FNode->Publication_CanXMLExport();
    case pubcap_AGSExport: return FNode->Publication_CanAGSExport();
    case pubcap_UnzipDataSequences: return FNode->Publication_CanUnzipDataSequences();
    case pubcap_GroundDescriptionsExport: return FNode->Publication_CanGroundDescriptionsExport();
  }
  // Reached for a value that none of the cases handles: an unknown capability counts as not
  // available.
  return false;
}
void TQOMPublicationNode::Expand(bool ARecursive) { FNode->TreeViewUI_ExpandNode(ARecursive); }
bool TQOMPublicationNode::PrepareObjectQuery(TGClass_GQQuery& AQuery) { return FNode->PrepareObjectQuery(&AQuery); }
TGClass_GQQuery* TQOMPublicationNode::ExecutedObjectQuery() { return FNode->ExecutedObjectQueryNeeded(); }
TGClass_Database* TQOMPublicationNode::Database() const { return FNode->GetDatabase(); }
void TQOMPublicationNode::MESExport_GetDataTypesList(QStringList& ADataTypesList) {
  FNode->MESExport_GetDataTypesList(ADataTypesList);
}
// Selectors exist for a measurement selection that has its selection object; otherwise null. The
// pointer leads into that selection and is valid as long as it exists.
const TGClass_Selectors* TQOMPublicationNode::GetSelectors() const {
  auto* selection = QuarloDynCast<TQOMDB_MesSelection>(FNode);
  return selection && selection->PSelection ? selection->PSelection->Selectors() : nullptr;
}
