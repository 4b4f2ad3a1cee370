// The measurement query node (its measuring points and pre-selections as children, its
// query's methods), the measuring-point node and the selection node.
#include <memory>

#include "base/Quarlo.Progress.h"
#include "config/TG_QuarloConfig.h"
#include "measurements/TG_MeasurementDescription.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_Selectors.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_ObjectDetails.h"
#include "project/TG_ObjectRegistry.h"
#include "project/TG_PrjDefItems.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "queries/TG_GQSingleQuery.h"
#include "ui/QuarloActiveMethods.h"

// ---------------------------------------------------------------------------------------
// TQOMDB_MesQuery

void TQOMDB_MesQuery::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  // Until a definition is assigned, GetMethodList offers little more than Refresh, and
  // GetObjectPrjDef of the child nodes answers null.
  QPrjDefItem = nullptr;
}

void TQOMDB_MesQuery::FreeRuntime() {
  // The definition is given up before the base class clears its runtime state, the reverse of the
  // order in InitRuntime.
  QueryNodeParts::FreeDefinition(QPrjDefItem);
  TQOM_Elementar::FreeRuntime();
}

QString TQOMDB_MesQuery::GetUserClassName() { return QueryNodeParts::Name(*this, QPrjDefItem); }

QString TQOMDB_MesQuery::GetHint() { return QueryNodeParts::Hint(*this, 2379); }

QString TQOMDB_MesQuery::GetDetails() {
  const QString hint = GetHint();
  // The hint takes precedence; the base class's details appear only when the hint is empty.
  return hint.isEmpty() ? TQOM_Elementar::GetDetails() : hint;
}

QString TQOMDB_MesQuery::PRJ_ID() { return QueryNodeParts::ProjectID(*this); }

void TQOMDB_MesQuery::BeforeRefresh() { QueryNodeParts::ForgetExecution(*this); }

void TQOMDB_MesQuery::AfterRefresh() { ActiveMethods().MethodsChangeNode(this); }

bool TQOMDB_MesQuery::IsHiddenQueryMethod(qint32 MethodVUID) {
  return QueryNodeParts::HidesQueryMethod(*this, MethodVUID);
}

bool TQOMDB_MesQuery::Publication_CanSHPExport() { return QueryNodeParts::CanSHPExport(*this); }

TQOMDB_MesPoints* TQOMDB_MesQuery::GetMesPointsNode() { return ParentAs<TQOMDB_MesPoints>(this); }

QList<TQOMDB_MesPoint*> TQOMDB_MesQuery::MesPointNodes() const { return ChildrenOf<TQOMDB_MesPoint>(); }

TQOMDB_MesPoint* TQOMDB_MesQuery::GetMesPointNode(const QString& AInvID) const {
  // Searches only the measuring-point nodes that exist as children at this moment, so nullptr does
  // not prove that the query lacks the point. The comparison is case-sensitive and the first match
  // wins.
  for (TQOMDB_MesPoint* p : MesPointNodes())
    if (p->INV_ID() == AInvID) return p;
  return nullptr;
}

TQOMDB_MesSelection* TQOMDB_MesQuery::AddValQueryNode(TGClass_PreSelection* ASelection) {
  auto* n = NewChild<TQOMDB_MesSelection>();
  // The selection is set before the node is shown because the caption is read from it; without it
  // GetUserClassName gives an empty text.
  n->PSelection = ASelection;
  ShowChild(n);
  return n;
}

void TQOMDB_MesQuery::TreeViewUI_AddChildsOnExpand() {
  TGClass_Database* db = GetDatabase();
  if (!db) return;
  // Unlike the list methods further down, which use GetObjectQuery and give up on an unexecuted
  // query, expanding asks for an executed one. Without a query the node gets no children.
  TGClass_GQQuery* q = ExecutedObjectQueryNeeded();
  if (!q) return;
  TGClass_GQConfigQOM* config = q->QueryConfig()->ConfigQOM();
  // Both flags hold for the whole query, so they are worked out once here and copied into each
  // point node instead of being asked again per object.
  const bool allowChilds = config->AllowOpenChildNodes();
  const bool nodeQueries = QUERY_HasNodeQueries(*db, gqqn_Mespoint);
  // This flag only helps to decide whether progress is shown: a small result also gets it when the
  // child nodes bring documents or details with them.
  bool details = false;
  if (config->DetailsForChildsNodes())
    details = db->DOCUMENTS_ShowDocumentsOnNode(adcn_Measurementpoint) || db->INFO_DetailsInObjectManager();
  const bool withProgress = q->RecCnt >= QueryNodeParts::ProgressResultMin || details;
  std::unique_ptr<TProgressScope> progress;
  // The count is one more than the number of records, for example 201 for 200 records, which
  // leaves room for the step made right after this line.
  if (withProgress) progress = std::make_unique<TProgressScope>(2409, q->RecCnt + 1, qxaOpt_AllowCancel);
  TProgressScope::Step(2409);
  {
    // The inner braces end the tree update as soon as the point nodes are done; the selection
    // nodes below are added after it has closed.
    TQOMTreeUpdate update(this);
    // The callback only creates and fills a node and hands it back, whereas AddValQueryNode shows
    // its node itself. It captures local variables by reference, so it must not be kept beyond
    // this call.
    ShowResultObjectNodes(q, withProgress, [&](TGClass_GQResultObject* o) -> TG_Quarlo* {
      auto* p = NewChild<TQOMDB_MesPoint>();
      p->PGQ_TGQuery = q;
      p->PGQ_TGObject = o;
      p->AllowChilds = allowChilds;
      p->HasNodeQueries = nodeQueries;
      return p;
    });
  }
  // Selections follow the measuring points, in the order the query holds them, and are added even
  // when the result has no objects.
  for (TGClass_PreSelection* s : ItemsOf<TGClass_PreSelection>(q->QuerySelections())) AddValQueryNode(s);
}

// Appends to both lists in step, so that entries added together belong together: id "P1" with the
// name "North" gives "P1" in one and "P1", a tab and "North" in the other. A query not yet
// executed is not run for this; the lists then stay as they came, and Selectors is null in either
// case.
void TQOMDB_MesQuery::MESEdit_GetInvIDList(TGClass_MESEditInvType* /*MESEditInvType*/, QStringList& INVIDs,
                                           QStringList& INVIDNames, TGClass_Selectors*& Selectors) {
  Selectors = nullptr;
  TGClass_GQQuery* q = GetObjectQuery();
  if (!q || !q->IsExecuted()) return;
  for (int i = 0; i < q->ObjectCount(); ++i) {
    TGClass_GQResultObject* o = q->ObjectAt(i);
    INVIDs << o->INVID();
    INVIDNames << o->INVID() + u'\t' + o->VisName();
  }
}

// Gives the same id, tab and name lines as MESEdit_GetInvIDList, but without the separate id list;
// the caller has to take the id from the part before the tab.
void TQOMDB_MesQuery::MESImport_GetInvIDList(QStringList& INVIDNames) {
  TGClass_GQQuery* q = GetObjectQuery();
  if (!q || !q->IsExecuted()) return;
  for (int i = 0; i < q->ObjectCount(); ++i) {
    TGClass_GQResultObject* o = q->ObjectAt(i);
    INVIDNames << o->INVID() + u'\t' + o->VisName();
  }
}

namespace {
// The data types of the investigation types in the database's measurement description.
void DataTypesOfInvTypes(TGClass_Database* ADatabase, const QStringList& AInvTypes, QStringList& AList) {
  TGClass_MeasurementDescription* description = ADatabase ? ADatabase->MeasurementDescription() : nullptr;
  // With no description or no types the caller's list is left untouched.
  if (description && !AInvTypes.isEmpty()) description->GUI_BuildDataTypesList(AInvTypes, AList, 0);
}
}  // namespace

void TQOMDB_MesQuery::MESExport_GetDataTypesList(QStringList& DataTypesList) {
  TGClass_GQQuery* q = GetObjectQuery();
  if (!q || !q->IsExecuted()) return;
  QStringList invTypes;
  // Keeps each investigation type once, in order of first appearance: objects of types B, A, B
  // give the list B, A. The comparison is case-sensitive.
  for (int i = 0; i < q->ObjectCount(); ++i)
    if (const QString t = q->ObjectAt(i)->INVTYPE(); !invTypes.contains(t)) invTypes << t;
  DataTypesOfInvTypes(GetDatabase(), invTypes, DataTypesList);
}

void TQOMDB_MesQuery::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  TGClass_Database* db = GetDatabase();
  // This exit also guards the rest of the method, which uses QPrjDefItem without testing it again,
  // both in the error branch and in the last line.
  if (!db || !QPrjDefItem) {
    AddPopupMethod(CWT_Refresh, 2378);
    return;
  }
  if (ActiveMethods().MethodsCanAddToGroup(this)) AddIconMethod(CWT_AddToLocGroup, 11, 2340);
  TGClass_GQQuery* q = nullptr;
  try {
    // Getting the query may throw, for instance for a definition that cannot be turned into a
    // query. The exception is caught here so that the node still gets a method list.
    q = ObjectQueryNeeded();
  } catch (const std::exception& e) {
    // A broken query can still be deleted.
    if (CanModifyQuery()) {
      // The query is still null here, so the choice between deleting a group and deleting a single
      // query rests on the definition alone.
      if (QPrjDefItem->IsMesGroup())
        AddIconMethod(CWT_DelLocGroup, 15, 2351);
      else
        AddIconMethod(CWT_DelLocQuery, 13, 2342);
    }
    if (QuarloUIBridge().UIOnShowException()) {
      QuarloUIBridge().UIOnShowException()(e);
      return;
    }
    AddPopupMethod(CWT_Refresh, 2378);
    return;
  }
  // A null query without an exception skips this whole block; the refresh entries after it are
  // still added.
  if (q) {
    const QString prj = PRJ_ID();
    // An Obj_Ident other than -1 marks a user-defined query; with -1, Obj_Config decides whether
    // it counts as a configured one. The two flags exclude each other, and a definition with
    // neither gets none of the edit, parameter, duplicate and delete entries below.
    const bool userDef = QPrjDefItem->Obj_Ident() != -1;
    const bool configDef = !userDef && QPrjDefItem->Obj_Config;
    const bool group = userDef && QPrjDefItem->IsMesGroup();
    // While the group form is active on this very node, duplicating and deleting the group are
    // withheld, so the group cannot be removed from under its own form.
    const bool groupFormHere = ActiveMethods().IsMethodActiveOn(CWT_BuildLocGroup, this);
    // A query that executes as a sequence counts as having parameters even if it has none itself.
    const bool hasParams = q->HasParams() || q->Queries()->ExecuteSequence();
    TGClass_QuarloConfig* c = QuarloConfig();
    // Without a configuration, system editing is allowed.
    const bool systemEdit = !c || c->ConfigSystem()->SystemEdit;
    if (group) {
      if (!MethodIsActive(CWT_BuildLocGroup) && CanModifyQuery()) AddIconMethod(CWT_BuildLocGroup, 10, 2337);
      if (!groupFormHere && CanDuplicateQuery()) AddIconMethod(CWT_DuplQG, 45, 2538);
      if (!groupFormHere && CanModifyQuery()) AddIconMethod(CWT_DelLocGroup, 15, 2351);
    }
    // The parameter entry has two places: ahead of the build entry for a configured query, and
    // after it for a user query.
    if (configDef && hasParams) AddIconMethod(CWT_NewQParams, 43, 2514);
    // The two kinds follow different rights: a user query needs CanModifyQuery, a configured one
    // only the SystemEdit setting. Groups have their own build entry above.
    if ((userDef && !group && CanModifyQuery()) || (configDef && systemEdit)) AddIconMethod(CWT_BuildLocQuery, 8, 2317);
    if (userDef && !group && hasParams) AddIconMethod(CWT_NewQParams, 43, 2514);
    // This condition and the next one never hold together. A configured query, or a single user
    // query with a project id, gets CWT_DuplQGProjekt; a single user query with an empty project
    // id gets CWT_DuplQG. Both entries carry the same two numbers, so only the method behind them
    // differs.
    if (CanDuplicateQuery() && (configDef || (userDef && !group && !prj.isEmpty())))
      AddIconMethod(CWT_DuplQGProjekt, 44, 2537);
    if (userDef && !group && prj.isEmpty() && CanDuplicateQuery()) AddIconMethod(CWT_DuplQG, 44, 2537);
    if (userDef && !group && CanModifyQuery()) AddIconMethod(CWT_DelLocQuery, 13, 2342);
    // Here the type of the query itself decides, not the flags derived from its definition.
    if (q->QueryType() == gqgqt_User && CanModifyQuery()) AddIconMethod(CWT_AddSelection, 64, 7229);
    // Read-only object data does not remove the editor entry, it only changes its second number.
    AddIconMethod(CWT_MESEditor, 33, db->INFO_ObjectDataReadOnly() ? 2441 : 6210);
    AddGraphicMethod();
    AddIconMethod(CWT_Publication, 150, 2277);
    if (!db->PROJECT_IsReadOnly(prj)) AddIconMethod(CWT_ImportMeasurementData, 50, 7125);
    // The entry hangs on the node's image number, so giving such queries another image also takes
    // this method away.
    if (QueryImageIndex == 236) AddIconMethod(CWT_SurferExport, 118, 3757);
    AddIconMethod(CWT_DocumentImport, 157, 8324);
  }
  AddPopupMethod(CWT_Refresh, 2378);
  if (QPrjDefItem->IsMesGroup()) AddPopupMethod(CWT_RefreshGONames, 4626);
}

// ---------------------------------------------------------------------------------------
// TQOMDB_MesPoint

void TQOMDB_MesPoint::InitRuntime() {
  // The parent query node fills these fields right after creating the node. Until then the
  // accessors below answer with empty texts, 0 or null.
  TQOM_Elementar::InitRuntime();
  PGQ_TGQuery = nullptr;
  PGQ_TGObject = nullptr;
  AllowChilds = false;
  HasNodeQueries = false;
  DefaultMethod = CWT_MESEditor;
}

// The caption and the ids are read from the result object on each call and not kept in the node.
QString TQOMDB_MesPoint::GetUserClassName() { return PGQ_TGObject ? PGQ_TGObject->VisName() : QString(); }
QString TQOMDB_MesPoint::PRJ_ID() { return PGQ_TGObject ? PGQ_TGObject->PRJID() : QString(); }
qint32 TQOMDB_MesPoint::LOC_ID() { return PGQ_TGObject ? PGQ_TGObject->LocationID() : 0; }
QString TQOMDB_MesPoint::INV_ID() { return PGQ_TGObject ? PGQ_TGObject->INVID() : QString(); }
QString TQOMDB_MesPoint::GetQueryTemplateObjectID() { return PGQ_TGObject ? PGQ_TGObject->ObjectIdent() : QString(); }

TGClass_ProjectParams* TQOMDB_MesPoint::GetProjectParams() {
  if (!PGQ_TGQuery || !PGQ_TGObject) return nullptr;
  // Looked up among the projects of the query's result by the point's own project id, so points of
  // different projects under one query each find their own parameters.
  return PGQ_TGQuery->QueryResult()->Projects()->FindProjectParams(PGQ_TGObject->PRJID());
}

TGClass_PrjDefItem* TQOMDB_MesPoint::GetObjectPrjDef() {
  // A point has no definition of its own; it answers with that of its parent query node, or null
  // under any other parent.
  auto* q = ParentAs<TQOMDB_MesQuery>(this);
  return q ? q->QPrjDefItem : nullptr;
}

bool TQOMDB_MesPoint::IsHiddenQueryMethod(qint32 MethodVUID) {
  // The query's configuration holds the hidden methods for its result objects; a node without a
  // query hides nothing here.
  return PGQ_TGQuery && PGQ_TGQuery->QueryConfig()->ConfigQOM()->IsHiddenResultObjectsMethod(MethodVUID);
}

bool TQOMDB_MesPoint::ObjectDetailsMeasurements() {
  TGClass_Database* db = GetDatabase();
  return db && db->ObjectDetailsMeasurements() && db->ObjectDetailsMeasurements()->HasINVID(INV_ID());
}

bool TQOMDB_MesPoint::ObjectDetailsDocuments() {
  TGClass_Database* db = GetDatabase();
  return db && db->ObjectDetailsDocuments() && db->ObjectDetailsDocuments()->HasINVID(INV_ID());
}

void TQOMDB_MesPoint::CheckDetailsMeasurements() {
  TGClass_Database* db = GetDatabase();
  if (!db || !db->ObjectDetailsMeasurements()) return;
  // Asks the database whether the point has measurements and adds or removes its id in the details
  // accordingly. GetImageIndex reads those details, but the image is not redrawn here.
  if (db->INFO_MesPointHasINV(INV_ID()))
    db->ObjectDetailsMeasurements()->CheckAddINVID(INV_ID());
  else
    db->ObjectDetailsMeasurements()->DeleteINVID(INV_ID());
}

qint32 TQOMDB_MesPoint::GetImageIndex() {
  const bool mes = ObjectDetailsMeasurements();
  const bool docs = ObjectDetailsDocuments();
  // Measurements and documents give 243, measurements alone 242, documents alone 244 and neither
  // 245.
  return mes ? (docs ? 243 : 242) : (docs ? 244 : 245);
}

bool TQOMDB_MesPoint::GetTreeViewUI_NodeHasChildren() {
  // AllowChilds overrules the rest. HasNodeQueries was fixed when the node was created, while the
  // documents are looked up anew on each call.
  return AllowChilds && (HasNodeQueries || ObjectDetailsDocuments());
}

void TQOMDB_MesPoint::TreeViewUI_AddChildsOnExpand() {
  TGClass_Database* db = GetDatabase();
  if (db && QUERY_HasNodeQueries(*db, gqqn_Mespoint))
    AddSystemQueriesNodes(gqqn_Mespoint, QueryResultLoc | QueryResultMes, ObjectTypeDecriptor());
  // Only a documents node that is the sole child is opened at once, together with this node. With
  // two query nodes beside it the count is 3 and nothing is expanded.
  if (TQOMDB_Documents* docs = AddDocumentsNode(); docs && ItemCount() == 1) {
    TreeViewUI_ExpandNode(false);
    docs->TreeViewUI_ExpandNode(false);
  }
}

bool TQOMDB_MesPoint::GetADCLinkInfo(QString& PRJID, QString& INVID, bool& READONLY, TADC_TreeEntryType& LinkObjType) {
  TGClass_Database* db = GetDatabase();
  TObjectLOCRegistryItem* entry = db ? GetLOCRegistryItem() : nullptr;
  // Without a database or a registry entry for the object, the base class answers instead.
  if (!entry) return TQOM_Elementar::GetADCLinkInfo(PRJID, INVID, READONLY, LinkObjType);
  PRJID = PRJ_ID();
  INVID = INV_ID();
  LinkObjType = AdcTet_InvId;
  // Either side is enough to make the link read-only: the project's document rights or the object
  // itself. PRJID must already be filled, since the project is asked by it.
  READONLY = !db->PROJECT_CanEditDocuments(PRJID) || entry->ObjectReadOnly();
  return true;
}

void TQOMDB_MesPoint::RefreshDocuments() {
  TGClass_Database* db = GetDatabase();
  if (!db || !db->DOCUMENTS_ShowDocumentsOnNode(adcn_Measurementpoint)) return;
  // The order matters: the documents node and the details are renewed first, because the image and
  // the expand mark are both derived from the details and would otherwise show the earlier state.
  RefreshDocumentsNode();
  CheckDetailsDocuments();
  TreeViewUI_RefreshImage();
  TreeViewUI_SetHasChildren(GetTreeViewUI_NodeHasChildren());
}

// Adds one pair in the same form as the query node's lines: the id, then id, tab and caption.
void TQOMDB_MesPoint::MESEdit_GetInvIDList(TGClass_MESEditInvType* /*MESEditInvType*/, QStringList& INVIDs,
                                           QStringList& INVIDNames, TGClass_Selectors*& Selectors) {
  Selectors = nullptr;
  INVIDs << INV_ID();
  INVIDNames << INV_ID() + u'\t' + GetUserClassName();
}

void TQOMDB_MesPoint::MESExport_GetDataTypesList(QStringList& DataTypesList) {
  // Wraps the point's single type in a list to share the helper with the query node; without a
  // result object nothing is added.
  if (PGQ_TGObject) DataTypesOfInvTypes(GetDatabase(), {PGQ_TGObject->INVTYPE()}, DataTypesList);
}

void TQOMDB_MesPoint::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  if (TGClass_Database* db = GetDatabase()) {
    // One permission governs two entries further down, the document manager and the import check.
    const bool docsAllowed = db->DOCUMENTS_AllowOnNode(adcn_Measurementpoint);
    if (ActiveMethods().MethodsCanAddToGroup(this)) AddIconMethod(CWT_AddToLocGroup, 11, 2340);
    AddIconMethod(CWT_MESEditor, 33, db->INFO_ObjectDataReadOnly() ? 2441 : 6210);
    AddIconMethod(CWT_BASEditor, 25, 2142);
    AddGraphicMethod();
    if (docsAllowed) AddIconMethod(CWT_ADCManager, 88, 2843);
    AddIconMethod(CWT_Publication, 150, 2277);
    if (QOMCustomerSwitch(TQOMCustomerSwitch::E)) AddIconMethod(CWT_MoveMP, 96, 7633);
    if (!db->PROJECT_IsReadOnly(PRJ_ID())) AddIconMethod(CWT_ImportMeasurementData, 50, 7125);
    if (docsAllowed) AddIconMethod(CWT_CheckImportValues, 140, 8566);
  }
  // These two entries do not depend on a database and are offered even without one.
  AddPopupMethod(CWT_Refresh, 2378);
  AddPopupMethod(CWT_Func_CloseQueryNode, 5867);
}

// ---------------------------------------------------------------------------------------
// TQOMDB_MesSelection

void TQOMDB_MesSelection::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  PSelection = nullptr;
  DefaultMethod = CWT_MESEditor;
}

QString TQOMDB_MesSelection::GetUserClassName() { return PSelection ? PSelection->SelectionName() : QString(); }

// The remaining methods of this class reach the query through this parent, so each of them allows
// for a null result.
TQOMDB_MesQuery* TQOMDB_MesSelection::MesQueryNode() const { return ParentAs<TQOMDB_MesQuery>(this); }

TGClass_PrjDefItem* TQOMDB_MesSelection::GetObjectPrjDef() {
  TQOMDB_MesQuery* q = MesQueryNode();
  return q ? q->QPrjDefItem : nullptr;
}

void TQOMDB_MesSelection::MESEdit_GetInvIDList(TGClass_MESEditInvType* MESEditInvType, QStringList& INVIDs,
                                               QStringList& INVIDNames, TGClass_Selectors*& Selectors) {
  // The ids are those of the parent's whole query; the selection does not shorten the list but is
  // passed separately through Selectors.
  if (TQOMDB_MesQuery* q = MesQueryNode()) q->MESEdit_GetInvIDList(MESEditInvType, INVIDs, INVIDNames);
  Selectors = PSelection ? PSelection->Selectors() : nullptr;
}

void TQOMDB_MesSelection::MESExport_GetDataTypesList(QStringList& DataTypesList) {
  // The types come from all objects of the parent query, not only from those the selection would
  // keep.
  if (TQOMDB_MesQuery* q = MesQueryNode()) q->MESExport_GetDataTypesList(DataTypesList);
}

void TQOMDB_MesSelection::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  TQOMDB_MesQuery* q = MesQueryNode();
  // A selection has no rights of its own: changing, duplicating or deleting it requires the right
  // to modify the parent query.
  if (q && q->CanModifyQuery()) {
    AddIconMethod(CWT_EditSelection, 63, 7228);
    AddIconMethod(CWT_DuplSelection, 66, 7231);
    AddIconMethod(CWT_DelSelection, 65, 7230);
  }
  AddIconMethod(CWT_MESEditor, 33, 6210);
  AddIconMethod(CWT_Publication, 150, 2277);
}

// ---------------------------------------------------------------------------------------
// The measurement editor's node information

void TQOMDB_MesQuery::DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo* DataEditNodeInfo,
                                           TNodeInvTypeCollection NodeInvTypeCollection) {
  TGClass_GQQuery* q = GetObjectQuery();
  if (!q || !q->IsExecuted() || !DataEditNodeInfo) return;
  // The first result object stands for the whole node when the general information is filled in;
  // an empty result leaves that part out.
  if (q->ObjectCount() > 0) DataEdit_GetResultObjectNodeInfo(q, q->ObjectAt(0), DataEditNodeInfo);
  TGClass_Database* db = GetDatabase();
  // Only the request for all investigation types goes through the result objects; any other ends
  // with the information of the first object.
  if (NodeInvTypeCollection != ColNodeInvTypeAll || !db) return;
  for (int i = 0; i < q->ObjectCount(); ++i) DataEdit_CheckAddMESEditInvType(db, q->ObjectAt(i)->INVTYPE(), DataEditNodeInfo);
}

void TQOMDB_MesSelection::DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo* DataEditNodeInfo,
                                               TNodeInvTypeCollection NodeInvTypeCollection) {
  // The selection answers with the parent query's information, unchanged by its own selectors.
  if (TQOMDB_MesQuery* q = MesQueryNode()) q->DataEdit_GetNodeInfo(DataEditNodeInfo, NodeInvTypeCollection);
}
