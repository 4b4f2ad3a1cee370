// The object-query node (its result objects as children, its query's methods) and the node
// of one result object.
#include <QApplication>

#include "base/Codes.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "database/QXO_BASE.h"
#include "database/TG_GQWhere.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "measurements/TG_MESEditInvType.h"
#include "objectdata/TG_DBData_Object.h"
#include "exchange/publication/TG_DataSeqImportFilterDefs.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "navigation/QOMSY_Nodes.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_ObjectRegistry.h"
#include "project/TG_PrjDefItems.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "queries/TG_GQSingleQuery.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.WindowMessages.h"

namespace {
// The archive and external-data methods of single customers' networks, in the object
// node's order (the object-query node lists them the same way).
void AddCustomerMethods(TQOM_Elementar& ANode) {
  const bool a = QOMCustomerSwitch(TQOMCustomerSwitch::A);
  if (a && ANode.IsUserMethod(CWT_ArchiveImportExtData)) ANode.AddIconMethod(CWT_ArchiveImportExtData, 95, 9114);
  if (a && ANode.IsUserMethod(CWT_ArchiveMoveTo)) ANode.AddIconMethod(CWT_ArchiveMoveTo, 83, 9119);
  if (QOMCustomerSwitch(TQOMCustomerSwitch::B) && ANode.IsUserMethod(CWT_ArchiveImportExtData))
    ANode.AddIconMethod(CWT_ArchiveImportExtData, 95, 9114);
  if (QOMCustomerSwitch(TQOMCustomerSwitch::C)) ANode.AddIconMethod(CWT_ImportExtDataB, 95, 9114);
  if (QOMCustomerSwitch(TQOMCustomerSwitch::D)) ANode.AddIconMethod(CWT_ImportToArchive, 95, 9114);
}
}  // namespace

// ---------------------------------------------------------------------------------------
// What the query nodes share

namespace QueryNodeParts {

void FreeDefinition(TGClass_PrjDefItem*& AItem) {
  if (AItem && AItem->Obj_Free) std::exchange(AItem, nullptr)->Free();
}

QString Name(TQOM_Elementar& ANode, const TGClass_PrjDefItem* AItem) {
  TGClass_Database* db = ANode.GetDatabase();
  return db && AItem ? QUERY_GetQOMName(*db, AItem) : QString();
}

QString Hint(TQOM_Elementar& ANode, qint32 AMessage) {
  TGClass_GQQuery* q = ANode.GetObjectQuery();
  if (!q || !q->IsExecuted()) return {};
  return QString::number(q->ObjectCount()) + u' ' + ResStr(AMessage);
}

QString ProjectID(TQOM_Elementar& ANode) {
  TGClass_DatabaseProject* p = ANode.GetProjekt();
  return p ? p->DatabaseProject_ProjectID() : QString();
}

void ForgetExecution(TQOM_Elementar& ANode) {
  if (TGClass_GQQuery* q = ANode.GetObjectQuery()) q->Executed = false;
}

TGClass_FavouredLayouts* NonEmpty(TGClass_FavouredLayouts* AList) { return AList && AList->Count() > 0 ? AList : nullptr; }

TGClass_FavouredLayouts* QueryFavourites(TQOM_Elementar& ANode) {
  TGClass_GQQuery* q = ANode.GetObjectQuery();
  return q ? NonEmpty(q->FavouredQueryLayouts()->QueryLayouts()) : nullptr;
}

TGClass_FavouredLayouts* ResultFavourites(TGClass_GQQuery* AQuery) {
  return AQuery ? NonEmpty(AQuery->FavouredQueryLayouts()->ResultLayouts()) : nullptr;
}

bool HidesQueryMethod(TQOM_Elementar& ANode, qint32 AMethodVUID) {
  TGClass_GQQuery* q = ANode.GetObjectQuery();
  return q && q->QueryConfig()->ConfigQOM()->IsHiddenQueryMethod(AMethodVUID);
}

bool CanSHPExport(TQOM_Elementar& ANode) {
  if (ANode.IsHiddenMethod(CWT_SHP_Export)) return false;
  TGClass_GQQuery* q = ANode.ObjectQueryNeeded();
  return q && q->QueryExecuteType() == gqqet_sqlselect;
}

}  // namespace QueryNodeParts

// ---------------------------------------------------------------------------------------
// TQOMDB_ObjectQuery

void TQOMDB_ObjectQuery::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  QPrjDefItem = nullptr;
}

void TQOMDB_ObjectQuery::FreeRuntime() {
  QueryNodeParts::FreeDefinition(QPrjDefItem);
  TQOM_Elementar::FreeRuntime();
}

QString TQOMDB_ObjectQuery::GetUserClassName() { return QueryNodeParts::Name(*this, QPrjDefItem); }

QString TQOMDB_ObjectQuery::GetHint() { return QueryNodeParts::Hint(*this, 3686); }

QString TQOMDB_ObjectQuery::GetDetails() {
  const QString hint = GetHint();
  return hint.isEmpty() ? TQOM_Elementar::GetDetails() : hint;
}

QString TQOMDB_ObjectQuery::PRJ_ID() { return QueryNodeParts::ProjectID(*this); }

void TQOMDB_ObjectQuery::BeforeRefresh() { QueryNodeParts::ForgetExecution(*this); }

void TQOMDB_ObjectQuery::AfterRefresh() { ActiveMethods().MethodsChangeNode(this); }

bool TQOMDB_ObjectQuery::IsHiddenQueryMethod(qint32 MethodVUID) {
  return QueryNodeParts::HidesQueryMethod(*this, MethodVUID);
}

bool TQOMDB_ObjectQuery::Publication_CanSEPExport() {
  if (IsHiddenMethod(CWT_ExportSEP)) return false;
  TGClass_Database* db = GetDatabase();
  const TGClass_ObjectTypeDefinitions* definitions = db ? db->ObjectTypeDefinitions() : nullptr;
  if (!definitions || definitions->CountObjectTypes(1) == 0) return false;
  const TGClass_GQQuery* query = ObjectQueryNeeded();
  return query && query->CanSEPExport();
}

bool TQOMDB_ObjectQuery::Publication_CanSHPExport() { return QueryNodeParts::CanSHPExport(*this); }

TQOMDB_Object* TQOMDB_ObjectQuery::AddQOMDB_Object(TGClass_GQQuery* Query, TGClass_GQResultObject* GQResultObject,
                                                   bool AllowOpenChildNodes, bool HasNodeQueries) {
  TQOMDB_Object* node = NewObjectNode(Query, GQResultObject, AllowOpenChildNodes, HasNodeQueries);
  ShowChild(node);
  return node;
}

namespace {
// The project id of a result object. The objects of a query come project by project: one
// after another of the same project share one text instead of a copy each.
QString ResultProjectID(const QString& AIdent) {
  thread_local QString last;
  const QStringView id = QStringView(AIdent).left(InvidProjectLength(AIdent));
  if (id != last) last = id.toString();
  return last;
}

// While a query node shows its object nodes: that node and its database, found once for the
// run instead of once per object node and question (an object node's database is its
// parent's).
struct TShownObjectsRun {
  const TG_Quarlo* Parent = nullptr;
  TGClass_Database* Database = nullptr;
};
thread_local TShownObjectsRun ShownObjectsRun;

class TShownObjectsScope {
 public:
  TShownObjectsScope(const TG_Quarlo* AParent, TGClass_Database* ADatabase) : FOuter(ShownObjectsRun) {
    ShownObjectsRun = {AParent, ADatabase};
  }
  ~TShownObjectsScope() { ShownObjectsRun = FOuter; }
  TShownObjectsScope(const TShownObjectsScope&) = delete;
  TShownObjectsScope& operator=(const TShownObjectsScope&) = delete;

 private:
  TShownObjectsRun FOuter;
};

TGClass_Database* ObjectNodeDatabase(TQOMDB_Object& ANode) {
  if (ShownObjectsRun.Parent && ANode.ParentQuarlo == ShownObjectsRun.Parent) return ShownObjectsRun.Database;
  return ANode.GetDatabase();
}
}  // namespace

TQOMDB_Object* TQOMDB_ObjectQuery::NewNode(TGClass_GQQuery* Query, const QString& AIdent, const QString& ALabel,
                                           bool AllowOpenChildNodes, bool HasNodeQueries) {
  auto* node = NewChild<TQOMDB_Object>();
  node->PGQ_TGQuery = Query;
  node->PrivIdent = AIdent;
  node->PrivPRJID = ResultProjectID(AIdent);
  node->PrivLOCID = TGClass_GQResultObject::LocationIDOf(AIdent);
  node->PrivLabel = ALabel;
  node->AllowChilds = AllowOpenChildNodes;
  node->HasNodeQueries = HasNodeQueries;
  return node;
}

TQOMDB_Object* TQOMDB_ObjectQuery::NewObjectNode(TGClass_GQQuery* Query, TGClass_GQResultObject* GQResultObject,
                                                 bool AllowOpenChildNodes, bool HasNodeQueries) {
  TQOMDB_Object* node =
      NewNode(Query, GQResultObject->ObjectIdent(), GQResultObject->VisName(), AllowOpenChildNodes, HasNodeQueries);
  node->SetResultObject(GQResultObject);
  return node;
}

TQOMDB_Object* TQOMDB_ObjectQuery::NewRowNode(TGClass_GQQuery* Query, int ARow, bool AllowOpenChildNodes,
                                              bool HasNodeQueries) {
  const TGClass_GQResultObjects* rows = Query->QueryResult()->ObjectRows();
  TQOMDB_Object* node = NewNode(Query, rows->IdentAt(ARow), rows->LabelAt(ARow), AllowOpenChildNodes, HasNodeQueries);
  node->PGQ_Row = ARow;
  return node;
}

void TQOMDB_ObjectQuery::TreeViewUI_AddChildsOnExpand() {
  TGClass_Database* db = GetDatabase();
  if (!db) return;
  // The nodes are made of the result's rows: its objects are made where someone asks.
  if (TGClass_GQQuery* known = ObjectQueryNeeded()) known->QueryResult()->ObjectRows()->SetObjectsOnAsk(true);
  TGClass_GQQuery* q = ExecutedObjectQueryNeeded();
  if (!q) return;
  TGClass_GQConfigQOM* config = q->QueryConfig()->ConfigQOM();
  const bool allowChilds = config->AllowOpenChildNodes();
  const bool nodeQueries = QUERY_HasNodeQueries(*db, gqqn_Location);
  bool details = false;
  if (config->DetailsForChildsNodes())
    details = db->DOCUMENTS_ShowDocumentsOnNode(adcn_Location) || db->INFO_DetailsInObjectManager();
  const bool withProgress = q->RecCnt >= QueryNodeParts::ProgressResultMin || details;
  std::unique_ptr<TProgressScope> progress;
  if (withProgress) {
    progress = std::make_unique<TProgressScope>(2372, q->RecCnt + 1, qxaOpt_AllowCancel);
    TProgressScope::Step(ResStr(2372) + QStringLiteral(" ( ") + ResStr(4133) + QStringLiteral(": ") +
                         QString::number(q->ObjectCount()) + QStringLiteral(" )"));
  }
  TQOMTreeUpdate update(this);
  const TShownObjectsScope shown(this, GetDatabase());
  ShowResultRowNodes(q, withProgress,
                     [&](int ARow) -> TG_Quarlo* { return NewRowNode(q, ARow, allowChilds, nodeQueries); });
}

QList<TQOMDB_Object*> TQOMDB_ObjectQuery::ObjectNodes() const { return ChildrenOf<TQOMDB_Object>(); }

TQOMDB_Objects* TQOMDB_ObjectQuery::GetLocationsNode() {
  for (TG_Quarlo* p = ParentQuarlo; p; p = p->ParentQuarlo)
    if (auto* o = QuarloDynCast<TQOMDB_Objects>(p)) return o;
  return nullptr;
}

TQOMDB_Object* TQOMDB_ObjectQuery::GetLocationNode(const QString& APrjID, qint32 ALocID) const {
  if (!const_cast<TQOMDB_ObjectQuery*>(this)->GetObjectQuery()) return nullptr;
  for (TQOMDB_Object* o : ObjectNodes())
    if (o->PrivPRJID == APrjID && o->PrivLOCID == ALocID) return o;
  return nullptr;
}

void TQOMDB_ObjectQuery::DeleteLocation(TQOMDB_Object* TheLoc) {
  TGClass_Database* db = GetDatabase();
  if (!db || !TheLoc) return;
  const QString prj = TheLoc->PrivPRJID;
  const qint32 loc = TheLoc->PrivLOCID;
  auto access = TGClass_DBData_Object::CreateRoot();
  access->OBJECT_Delete(*db, prj, loc, TGClass_DBData_Object::doopt_CheckRemoveObjectFromGroups);
  // Every node of the object below the database goes with its result object, and so does
  // every node of its measuring points.
  std::function<void(TQOM_Elementar*)> remove = [&](TQOM_Elementar* n) {
    for (TQOM_Elementar* c : n->ChildNodes()) {
      if (auto* query = QuarloDynCast<TQOMDB_ObjectQuery>(c)) {
        for (TQOMDB_Object* o : query->ObjectNodes())
          if (o->PrivPRJID == prj && o->PrivLOCID == loc) query->RemoveChild(o);
        if (TGClass_GQQuery* gq = query->GetObjectQuery()) gq->DeleteResultObj(prj, loc);
      }
      remove(c);
    }
  };
  if (TQOMDB_Database* d = GetDataBaseKnoten()) {
    remove(d);
    // Its measuring points leave the measurement queries too, expanded or not.
    d->ObjectWasDeleted(prj, loc);
  }
}

int TQOMDB_ObjectQuery::DeleteAllObjects() {
  TGClass_Database* db = GetDatabase();
  if (!db) return 0;
  int skipped = 0;
  TQOMTreeUpdate update(this);
  int index = 0;
  while (!ActionCancelRequested) {
    const QList<TQOMDB_Object*> objects = ObjectNodes();
    if (index >= objects.size()) break;
    TQOMDB_Object* o = objects[index];
    TProgressScope::Step(o->GetUserClassName());
    if (ActionCancelRequested) break;
    TObjectLOCRegistryItem* entry = db->OBJECT_LOCRegistryItemNeeded(o->PrivPRJID, o->PrivLOCID);
    if (!entry || !entry->CanDeleteObject() ||
        (db->ObjectTypeDefinitions() && db->ObjectTypeDefinitions()->ObjectTypeHasNoDeleteRecordFlags(entry->ObjectType()))) {
      ++index;
      ++skipped;
      continue;
    }
    DeleteLocation(o);
  }
  return skipped;
}

int TQOMDB_ObjectQuery::FillListBox(QStringList& Items, QList<TGClass_GQResultObject*>& Objects,
                                    const QString& SelPrjID, qint32 SelLocationID) {
  TGClass_GQQuery* q = ExecutedObjectQueryNeeded();
  if (!q || !q->IsExecuted()) return -1;
  int selected = -1;
  for (int i = 0; i < q->ObjectCount(); ++i) {
    TGClass_GQResultObject* o = q->ObjectAt(i);
    Items.append(o->VisName());
    Objects.append(o);
    if (o->PRJID() == SelPrjID && o->LocationID() == SelLocationID) selected = int(Items.size()) - 1;
  }
  return selected;
}

void TQOMDB_ObjectQuery::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  TGClass_Database* db = GetDatabase();
  if (!db || !QPrjDefItem) return;
  TGClass_GQQuery* q = nullptr;
  try {
    q = ObjectQueryNeeded();
  } catch (const std::exception& e) {
    if (CanModifyQuery()) {
      if (QPrjDefItem->IsLocGroup())
        AddIconMethod(CWT_DelLocGroup, 15, 2351);
      else
        AddIconMethod(CWT_DelLocQuery, 13, 2342);
    }
    if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
    return;
  }
  if (!q) return;
  const QString prj = PRJ_ID();
  if (ActiveMethods().MethodsCanAddToGroup(this)) AddIconMethod(CWT_AddToLocGroup, 11, 2340);
  if (ActiveMethods().MethodsCanAddToProject(this)) AddIconMethod(CWT_ProjectAddObjF, 20, 2393);
  const bool groupFormHere = ActiveMethods().IsMethodActiveOn(CWT_BuildLocGroup, this);
  if (QPrjDefItem->Obj_Ident() != -1 && QPrjDefItem->IsLocGroup()) {
    if (!MethodIsActive(CWT_BuildLocGroup) && CanModifyQuery()) AddIconMethod(CWT_BuildLocGroup, 10, 2337);
    if (!groupFormHere && CanDuplicateQuery()) AddIconMethod(CWT_DuplQG, 45, 2538);
    if (!groupFormHere && CanModifyQuery()) AddIconMethod(CWT_DelLocGroup, 15, 2351);
  } else if (QPrjDefItem->Obj_Ident() != -1) {
    if (CanModifyQuery()) AddIconMethod(CWT_BuildLocQuery, 8, 2317);
    if (q->HasParams() || q->Queries()->ExecuteSequence()) AddIconMethod(CWT_NewQParams, 43, 2514);
    if (CanDuplicateQuery()) AddIconMethod(prj.isEmpty() ? CWT_DuplQG : CWT_DuplQGProjekt, 44, 2537);
    if (CanModifyQuery()) AddIconMethod(CWT_DelLocQuery, 13, 2342);
  } else if (QPrjDefItem->Obj_Config) {
    if (q->HasParams() || q->Queries()->ExecuteSequence()) AddIconMethod(CWT_NewQParams, 43, 2514);
    if (TGClass_QuarloConfig* c = QuarloConfig(); !c || c->ConfigSystem()->SystemEdit) AddIconMethod(CWT_BuildLocQuery, 8, 2317);
    if (CanDuplicateQuery()) AddIconMethod(CWT_DuplQGProjekt, 44, 2537);
  }
  if (!prj.isEmpty() && db->PROJECT_CanAddObjects(prj) && q->CanCreateLoc())
    AddIconMethod(q->ObjectDescriptor.isEmpty() ? CWT_CreateLoc : CWT_CreateLocFunc, 7, 2318);
  const bool readOnly = db->PROJECT_IsReadOnly(prj);
  AddIconMethod(CWT_GeneralDataGrid, 25, 2314);
  AddGraphicMethod();
  AddIconMethod(CWT_WebMap, 156, 10124);
  if (ActiveMethods().MethodsCanShowCrossSection()) AddIconMethod(CWT_StartSchnitt, 18, 2382);
  if (!MethodIsActive(CWT_StartLageplan)) AddIconMethod(CWT_StartLageplan, 21, 2397);
  if (!readOnly) AddIconMethod(CWT_CalcSyn, 46, 2542);
  AddIconMethod(CWT_ObjectCalculateFormulas, 160, 10409);
  AddIconMethod(CWT_Publication, 150, 2277);
  if (!readOnly) {
    AddIconMethod(CWT_ImportGeneralData, 121, 4034);
    AddIconMethod(CWT_ImportSondis, 67, 4035);
  }
  AddIconMethod(CWT_ImportMeasurementData, 128, 6125);
  AddIconMethod(CWT_DocumentImport, 132, 8324);
  AddIconMethod(CWT_CompareQuarloObjects, 72, 6233);
  AddCustomerMethods(*this);
  if (!MethodIsActive(CWT_BuildLocGroup) && db->PROJECT_CanDeleteObjects(prj)) AddIconMethod(CWT_DeleteAllLocs, 9, 2448);
  AddPopupMethod(CWT_Refresh, 2378);
  if (QPrjDefItem->IsLocGroup()) AddPopupMethod(CWT_RefreshGONames, 4626);
  GetPluginMethodList();
}

// ---------------------------------------------------------------------------------------
// TQOMDB_Object

void TQOMDB_Object::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  PGQ_TGQuery = nullptr;
  PGQ_TGObject = nullptr;
  PGQ_Row = -1;
  PrivIdent.clear();
  PrivPRJID.clear();
  PrivLOCID = 0;
  PrivLabel.clear();
  JustCreatedLoc = false;
  DefaultMethod = CWT_BASEditor;
}

QString TQOMDB_Object::GetUserClassName() { return HasResultObject() ? PrivLabel : QString(); }

void TQOMDB_Object::SetResultObject(TGClass_GQResultObject* AObject) {
  PGQ_TGObject = AObject;
  PGQ_Row = -1;
}

TGClass_GQResultObject* TQOMDB_Object::GetQueryResultObject() {
  if (PGQ_TGObject || PGQ_Row < 0 || !PGQ_TGQuery) return PGQ_TGObject;
  const TGClass_GQResultObjects* rows = PGQ_TGQuery->QueryResult()->ObjectRows();
  // The row's object while the result holds the node's object there; else (objects removed
  // or the query run again since) the first object of the node's identifier, if any.
  if (PGQ_Row < rows->Count() && rows->IdentAt(PGQ_Row) == PrivIdent)
    PGQ_TGObject = rows->Object(PGQ_Row);
  else
    PGQ_TGObject = rows->FindObject(tmofot_location, PrivIdent);
  if (PGQ_TGObject) PGQ_Row = -1;
  return PGQ_TGObject;
}

namespace {
// Whether the database's measurement (or document) details hold the object; an index
// without projects holds none, so it is not searched.
bool MeasurementDetailsOf(TGClass_Database* ADatabase, const QString& APrjID, qint32 ALocID) {
  TGClass_ObjectDetails* details = ADatabase ? ADatabase->ObjectDetailsMeasurements() : nullptr;
  return details && details->ProjectCount() > 0 && details->HasObject(APrjID, ALocID);
}
bool DocumentDetailsOf(TGClass_Database* ADatabase, const QString& APrjID, qint32 ALocID) {
  TGClass_ObjectDetails* details = ADatabase ? ADatabase->ObjectDetailsDocuments() : nullptr;
  return details && details->ProjectCount() > 0 && details->HasObjectINVID(APrjID, ALocID);
}
}  // namespace

bool TQOMDB_Object::ObjectDetailsMeasurements() { return MeasurementDetailsOf(GetDatabase(), PrivPRJID, PrivLOCID); }

bool TQOMDB_Object::ObjectDetailsDocuments() {
  return DocumentDetailsOf(ObjectNodeDatabase(*this), PrivPRJID, PrivLOCID);
}

qint32 TQOMDB_Object::GetImageIndex() {
  TGClass_Database* db = ObjectNodeDatabase(*this);
  const bool mes = MeasurementDetailsOf(db, PrivPRJID, PrivLOCID);
  const bool docs = DocumentDetailsOf(db, PrivPRJID, PrivLOCID);
  return mes ? (docs ? 230 : 229) : (docs ? 231 : 232);
}

QString TQOMDB_Object::GetDetails() {
  TGClass_Database* db = GetDatabase();
  TObjectLOCRegistryItem* entry = GetLOCRegistryItem();
  if (db && entry && db->ObjectTypeDefinitions()) {
    const QString name = db->ObjectTypeDefinitions()->ObjectTypeDisplayNameUILocalized(entry->ObjectType());
    if (!name.isEmpty()) return name;
  }
  return TQOM_Elementar::GetDetails();
}

bool TQOMDB_Object::GetTreeViewUI_NodeHasChildren() { return AllowChilds && (HasNodeQueries || ObjectDetailsDocuments()); }

void TQOMDB_Object::TreeViewUI_AddChildsOnExpand() {
  TGClass_Database* db = GetDatabase();
  if (db && QUERY_HasNodeQueries(*db, gqqn_Location))
    AddSystemQueriesNodes(gqqn_Location, QueryResultLoc | QueryResultMes, ObjectTypeDecriptor());
  // An object whose only children are its documents opens directly onto them.
  if (TQOMDB_Documents* docs = AddDocumentsNode(); docs && ItemCount() == 1) {
    TreeViewUI_ExpandNode(false);
    docs->TreeViewUI_ExpandNode(false);
  }
}

bool TQOMDB_Object::GetADCLinkInfo(QString& PRJID, QString& INVID, bool& READONLY, TADC_TreeEntryType& LinkObjType) {
  TGClass_Database* db = GetDatabase();
  TObjectLOCRegistryItem* entry = db ? GetLOCRegistryItem() : nullptr;
  if (!entry) return TQOM_Elementar::GetADCLinkInfo(PRJID, INVID, READONLY, LinkObjType);
  PRJID = PrivPRJID;
  INVID = entry->INVID();
  LinkObjType = AdcTet_Location;
  READONLY = !db->PROJECT_CanEditDocuments(PrivPRJID) || entry->ObjectReadOnly();
  return true;
}

void TQOMDB_Object::RefreshDocuments() {
  TGClass_Database* db = GetDatabase();
  if (!db || !db->DOCUMENTS_ShowDocumentsOnNode(adcn_Location)) return;
  RefreshDocumentsNode();
  CheckDetailsDocuments();
  TreeViewUI_RefreshImage();
  TreeViewUI_SetHasChildren(GetTreeViewUI_NodeHasChildren());
}

QString TQOMDB_Object::GetQueryTemplateObjectID() {
  TGClass_GQResultObject* o = GetQueryResultObject();
  return o ? o->ObjectIdent() : QString();
}

TGClass_PrjDefItem* TQOMDB_Object::GetObjectPrjDef() {
  TQOMDB_ObjectQuery* q = GetLocQueryKnoten();
  return q ? q->QPrjDefItem : nullptr;
}

TGClass_ProjectParams* TQOMDB_Object::GetProjectParams() {
  TGClass_GQResultObject* o = PGQ_TGQuery ? GetQueryResultObject() : nullptr;
  if (!o) return nullptr;
  return PGQ_TGQuery->QueryResult()->Projects()->FindProjectParams(o->PRJID());
}

bool TQOMDB_Object::IsHiddenQueryMethod(qint32 MethodVUID) {
  return PGQ_TGQuery && PGQ_TGQuery->QueryConfig()->ConfigQOM()->IsHiddenResultObjectsMethod(MethodVUID);
}

bool TQOMDB_Object::CanDuplicateLoc() const { return PGQ_TGQuery && PGQ_TGQuery->CanDuplicateLoc(); }

bool TQOMDB_Object::IsADCINVID(const QString& AINVID) const {
  auto number = [](const QString& AText) {
    bool ok = false;
    const int n = AText.toInt(&ok);
    return ok ? n : 0;
  };
  return InvidProjectID(AINVID) == PrivPRJID && number(InvidNumberText(AINVID)) == PrivLOCID &&
         number(InvidSubNumberText(AINVID)) == 0;
}

bool TQOMDB_Object::PrepareObjectQuery(TGClass_GQQuery* GQQuery) {
  if (!GQQuery) return false;
  const QString table = TQXOBASDatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_LOCREG"));
  GQQuery->InitSimpleLocQuery(table, QString(), QString(), true);
  TGClass_GQSingleQuery* single = GQQuery->SingleQueries()->Query(0);
  // The project id is a bound value of the statement, never part of its text.
  TGClass_GQAnd* project = single->Where()->AddOr()->AddAnd(table + QStringLiteral(".PRJ_ID"), QStringLiteral("= :?"), true);
  project->RuntimeParam = PrivPRJID;
  project->SetFinalConditionParam(SQLStringLiteral(PrivPRJID), QVariant(PrivPRJID));
  GQQuery->AddCondition(table + QStringLiteral(".LOCID"), QStringLiteral("=") + QString::number(PrivLOCID));
  return true;
}

bool TQOMDB_Object::TrySelectQueryNode() {
  TQOMDB_ObjectQuery* q = GetLocQueryKnoten();
  if (!q) return false;
  q->TreeViewUI_SelectNode();
  QApplication::processEvents();
  return q->TreeViewUI_NodeIsSelected();
}

void TQOMDB_Object::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  TGClass_Database* db = GetDatabase();
  if (!db) return;
  const QString type = ObjectTypeDecriptor();
  if (type.compare(QLatin1String("SNUISAG"), Qt::CaseInsensitive) == 0 ||
      type.compare(QLatin1String("SNUISPV"), Qt::CaseInsensitive) == 0)
    DefaultMethod = CWT_GrfMain;
  if (ActiveMethods().MethodsCanAddToGroup(this)) AddIconMethod(CWT_AddToLocGroup, 11, 2340);
  if (ActiveMethods().MethodsCanAddToProject(this)) AddIconMethod(CWT_ProjectAddObjF, 20, 2393);
  if (db->INFO_ObjectDataReadOnly()) {
    AddIconMethod(CWT_BASEditor, 25, 2142);
    AddIconMethod(CWT_MESEditor, 33, 2441);
  } else {
    AddIconMethod(CWT_BASEditor, 25, 2314);
    AddIconMethod(CWT_MESEditor, 33, 6210);
  }
  AddGraphicMethod();
  AddIconMethod(CWT_WebMap, 156, 10124);
  if (db->DOCUMENTS_AllowOnNode(adcn_Location)) AddIconMethod(CWT_ADCManager, 88, 2843);
  AddCustomerMethods(*this);
  if (CanDuplicateLoc() && db->INFO_AllowDuplicateObject() && db->PROJECT_CanAddObjects(PrivPRJID))
    AddIconMethod(CWT_DuplicateLocDlg, 31, 2447);
  AddIconMethod(CWT_Publication, 150, 2277);
  AddIconMethod(CWT_CompareQuarloObjects, 72, 6233);
  if (!MethodIsActive(CWT_BuildLocGroup) && !MethodIsActive(CWT_ProjectAddObj) && db->PROJECT_CanDeleteObjects(PrivPRJID))
    AddIconMethod(CWT_DeleteLoc, 9, 2331);
  if (db->DOCUMENTS_AllowOnNode(adcn_Location)) AddIconMethod(CWT_CheckImportValues, 140, 8566);
  AddPopupMethod(CWT_Refresh, 2378);
  AddPopupMethod(CWT_Func_CloseQueryNode, 5867);
  GetPluginMethodList();
}

// ---------------------------------------------------------------------------------------
// A new object, details and the measurement editor's node information

bool TQOMDB_ObjectQuery::CreateNewLocation(const QString& LTPDesc) {
  TGClass_DatabaseProject* project = GetProjekt();
  TGClass_Database* db = GetDatabase();
  TGClass_GQQuery* query = GetObjectQuery();
  if (!project || !db || !query) return false;
  QString prj = project->GetDatabaseProject_ProjectID();
  QString lnk, inv, invT;
  TGClass_ObjectTypeDefinitions* library = SystemObjectTypeDefinitions();
  const bool withLink = library && library->ObjectTypeNeedLink(LTPDesc, lnk, invT);
  if (withLink) {
    // The handler gets the link table's structure, which names the linked object's kind.
    const auto& select = QuarloUIBridge().UIOnSelectLinkObject();
    TGClass_TableStructure* linkStructure = library->FindDefinitionsCoreStructure(lnk);
    const QString wantedType = invT;
    if (!select || !select(db, linkStructure, 0, wantedType, inv, invT)) return false;
  }
  if (LTPDesc.compare(QLatin1String("Q1GRACTN"), Qt::CaseInsensitive) == 0) {
    const auto& kelvor = QuarloUIBridge().UIOnSelectKelvorTemplate();
    if (!kelvor || !kelvor(db, prj, QStringLiteral("Q1GRACTN"))) return false;
  }
  auto access = TGClass_DBData_Object::CreateRoot();
  const qint32 loc = access->OBJECT_New(*db, LTPDesc, prj, withLink, inv, invT, true);
  query->Executed = false;
  Refresh(true, false);
  TQOMDB_Object* node = GetLocationNode(prj, loc);
  if (!node) return false;
  node->JustCreatedLoc = true;
  node->TreeViewUI_SelectNode();
  PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), HCM_NewObjectSelected, 0);
  return true;
}

void TQOMDB_ObjectQuery::DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo* DataEditNodeInfo,
                                              TNodeInvTypeCollection NodeInvTypeCollection) {
  TGClass_GQQuery* q = ExecutedObjectQueryNeeded();
  if (!q || !q->IsExecuted() || !DataEditNodeInfo) return;
  if (q->ObjectCount() > 0) DataEdit_GetResultObjectNodeInfo(q, q->ObjectAt(0), DataEditNodeInfo);
  TGClass_Database* db = GetDatabase();
  if (NodeInvTypeCollection != ColNodeInvTypeAll || !db) return;
  for (int i = 0; i < q->ObjectCount(); ++i) DataEdit_CheckAddMESEditInvType(db, q->ObjectAt(i)->INVTYPE(), DataEditNodeInfo);
}

void TQOMDB_ObjectQuery::MESImportSamples_GetInvIDList(const QString& SampleTableDesc, QStringList& INVIDNames) {
  TGClass_Database* db = GetDatabase();
  if (!db) return;
  TreeViewUI_ExpandNode(false);
  const TGClass_ObjectTypeDefinitions* defs = db->ObjectTypeDefinitions();
  if (!defs) return;
  for (TQOMDB_Object* o : ObjectNodes())
    if (defs->FindObjectTypeDataStructure(o->ObjectTypeDecriptor(), SampleTableDesc))
      INVIDNames << o->INV_ID() + u'\t' + o->GetUserClassName();
}

void TQOMDB_Object::CheckDetailsMeasurements() {
  if (TGClass_Database* db = GetDatabase()) db->INFO_RefreshObjectMeasurementDetails(PrivPRJID, PrivLOCID);
}

void TQOMDB_Object::DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo* DataEditNodeInfo, TNodeInvTypeCollection) {
  TGClass_Database* db = GetDatabase();
  TObjectLOCRegistryItem* entry = GetLOCRegistryItem();
  if (!db || !entry || !DataEditNodeInfo) return;
  db->MEASUREMENTS_GetInvTypes(entry->ObjectType(), *DataEditNodeInfo->NodeInvTypes());
  DataEditNodeInfo->SetObjectTypeDesc(entry->ObjectType());
  DataEditNodeInfo->SetNodeReadOnly(!db->PROJECT_CanEditMesData(PrivPRJID));
}

void TQOMDB_Object::MESEdit_GetInvIDList(TGClass_MESEditInvType* MESEditInvType, QStringList& INVIDs,
                                         QStringList& INVIDNames, TGClass_Selectors*& Selectors) {
  Selectors = nullptr;
  TGClass_Database* db = GetDatabase();
  if (!db || !MESEditInvType) return;
  TStringList ids(INVIDs), names;
  auto data = TGClass_DBData_Object::CreateRoot();
  data->OBJECT_ReadMesPointNames(*db, PRJ_ID(), LOC_ID(),
                                 TGClass_DBData_Object::TMesPointRegType(MESEditInvType->InvTypeRegType()),
                                 MESEditInvType->SampleTypeNumber(), ids, names,
                                 TGClass_DBData_Object::mponlt_dictionary);
  INVIDs = ids.ToStringList();
  INVIDNames = names.ToStringList();
}
