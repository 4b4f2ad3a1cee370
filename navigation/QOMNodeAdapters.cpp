// The navigation node's answers to the narrow interfaces of the libraries below the tree:
// the publications' user class name, the comparison of two databases and the map actions.
#include "navigation/QOMNodeAdapters.h"

#include "navigation/DB_TREE.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "project/TG_Databases.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "ui/QuarloActiveMethods.h"

namespace {
// The folder of the extended object node the map actions open an object's maps in.
const QString kMapsGroup = QStringLiteral("Maps");

// The first object node below ANode (depth first, in child order) with that user class name.
TQOMDB_Object* FindObjectNodeByName(TQOM_Elementar* ANode, const QString& AName) {
  // A child is tested before its descendants, and those before the next sibling: with children A
  // (containing X) and X, the one inside A is returned. Names must match in case, and only nodes
  // already in the tree are found.
  for (TQOM_Elementar* child : ANode->ChildNodes()) {
    if (auto* o = QuarloDynCast<TQOMDB_Object>(child); o && o->GetUserClassName() == AName) return o;
    if (TQOMDB_Object* found = FindObjectNodeByName(child, AName)) return found;
  }
  return nullptr;
}
}  // namespace

// --- publications

QString TQOMPublicationNode::UserClassName() const { return FNode->GetUserClassName(); }

// --- comparison

TGClass_Database* TQOMCompareNode::GetDatabase() const { return FNode ? FNode->GetDatabase() : nullptr; }

TCompareNodeKind TQOMCompareNode::CompareNodeKind() const {
  if (QuarloDynCast<TQOMDB_Object>(FNode)) return cnk_Object;
  if (QuarloDynCast<TQOMDB_ObjectQuery>(FNode)) return cnk_ObjectQuery;
  return cnk_Other;
}

QString TQOMCompareNode::NodeName() const { return FNode ? FNode->GetUserClassName() : QString(); }
QString TQOMCompareNode::PRJ_ID() const { return FNode ? FNode->PRJ_ID() : QString(); }
qint32 TQOMCompareNode::LOC_ID() const { return FNode ? FNode->LOC_ID() : 0; }

// This is more than a passive question: asking can run the query. False therefore means that the
// node is no object query, or that its query could not be had or did not run.
bool TQOMCompareNode::QueryExecuted() const {
  if (CompareNodeKind() != cnk_ObjectQuery) return false;
  TGClass_GQQuery* q = FNode->ExecutedObjectQueryNeeded();
  return q && q->IsExecuted();
}

QList<TCompareQueryObject> TQOMCompareNode::QueryObjects() const {
  QList<TCompareQueryObject> out;
  if (CompareNodeKind() != cnk_ObjectQuery) return out;
  TGClass_GQQuery* q = FNode->ExecutedObjectQueryNeeded();
  if (!q || !q->IsExecuted()) return out;
  // Positions without a result object are skipped, so the list can be shorter than the query's
  // object count.
  for (int i = 0; i < q->ObjectCount(); ++i)
    if (TGClass_GQResultObject* r = q->ObjectAt(i)) out.append({r->VisName(), r->PRJID(), r->LocationID()});
  return out;
}

// --- map actions

TGClass_Database* TQOMMapActionNode::MapNode_Database() { return FNode->GetDatabase(); }
bool TQOMMapActionNode::MapNode_IsDocument() { return FNode->IsDocument(); }
// -1 stands for a node that is not a document.
qint32 TQOMMapActionNode::MapNode_DocumentADCID() { return FNode->IsDocument() ? FNode->ADC_ID() : -1; }

QList<IEGISMapActionNode*> TQOMMapActionNode::MapNode_Children() {
  QList<IEGISMapActionNode*> out;
  for (TQOM_Elementar* child : FNode->ChildNodes()) out.append(child->MapActionNode());
  return out;
}

void TQOMMapActionNode::MapNode_Select() { FNode->TreeViewUI_SelectNode(); }

IEGISMapActionNode* TQOMMapActionNode::MapNode_ProjectNode(const QString& APrjID) {
  TQOMDB_Database* db = FNode->GetDataBaseKnoten();
  TQOMDB_Project* project = db ? db->ProjektNeeded(APrjID) : nullptr;
  return project ? project->MapActionNode() : nullptr;
}

// Builds the object's nodes below the database node before searching, since the object need not be
// in the tree yet. AINVID chooses what is added, while the search goes by ALongName, so both must
// name the same object.
IEGISMapActionNode* TQOMMapActionNode::MapNode_ObjectNode(const QString& AINVID, const QString& ALongName) {
  TQOMDB_Database* db = FNode->GetDataBaseKnoten();
  if (!db || !db->Database()) return nullptr;
  db->PrepareExtendedObjectNodes();
  db->AddExtendedObjectNodes(AINVID, gen_Object, kMapsGroup, 0);
  TQOMDB_Object* object = FindObjectNodeByName(db, ALongName);
  if (!object) return nullptr;
  // The object is expanded before its adapter is handed out, so the caller can go on to its
  // children.
  object->TreeViewUI_ExpandNode(false);
  return object->MapActionNode();
}

void TQOMMapActionNode::MapNode_RefreshDocuments() {
  if (TQOMDB_Database* db = FNode->GetDataBaseKnoten()) db->RefreshDocumentsNode();
}

bool TQOMMapActionNode::MapNode_MethodFormOpen(TMethodIdent AIdent) { return ActiveMethods().IsMethodActive(AIdent); }

// The cast comes first because only document elements have a document folder; any other node, or
// an element that is no document, gives null.
IEGISMapActionNode* TQOMMapActionNode::MapNode_DocumentFolder() {
  auto* element = QuarloDynCast<TQOMDB_DocumentElement>(FNode);
  TQOMDB_DocumentElement* folder = element && element->IsDocument() ? element->GetDocumentFolder() : nullptr;
  return folder ? folder->MapActionNode() : nullptr;
}

TGClass_DocumentsOfObject* TQOMMapActionNode::MapNode_DocumentsOfObject() {
  auto* element = QuarloDynCast<TQOMDB_DocumentElement>(FNode);
  return element && element->IsDocument() ? element->GetADCObjects() : nullptr;
}

// --- TQOMProjectLocations ------------------------------------------------------------------

TGClass_GQQuery* TQOMProjectLocations::ProjectLocationQuery(TGClass_ProjectParams* AParams) {
  if (!FDatabases || !AParams) return nullptr;
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  TGClass_Databases* list = app ? app->GetDatabases() : nullptr;
  // Expanding a project node asks for its project to be opened. Testing the application's list
  // first keeps this lookup from opening a project that is closed.
  if (!list || !list->FindProject(AParams->PrjDatabaseName(), AParams->PrjID())) return nullptr;
  TQOMDB_Database* database = FDatabases->FindDatabaseByName(AParams->PrjDatabaseName());
  TQOMDB_Project* project = database ? database->SearchProjektKnoten(AParams->PrjID()) : nullptr;
  if (!project) return nullptr;
  // The locations folder is created by this expansion, so it must come before GetLocationsNode.
  project->TreeViewUI_ExpandNode(false);
  TQOMDB_Objects* folder = project->GetLocationsNode();
  if (!folder) return nullptr;
  // Likewise the folder's query nodes must exist before they are searched.
  folder->TreeViewUI_ExpandNode(false);
  // The empty descriptor selects the all-objects query, also after it was replaced by a system
  // query.
  TQOMDB_ObjectQuery* query = folder->GetDescLocQuery(QString());
  return query ? query->ExecutedObjectQueryNeeded() : nullptr;
}
