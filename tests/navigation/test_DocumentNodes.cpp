// Documents on the nodes of the live tree: which owners get a documents child, the
// document elements of a project's folder tree, the search for a document node and the
// methods a document offers by its type and rights.
#include <gtest/gtest.h>

#include "NavigationTestSupport.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DocumentStructure.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "support/TestPictures.h"

namespace {
class DocumentNodes : public NavigationTest {
 protected:
  // GetMethodList has to run before the names are read; its own result is not used. The type and
  // rights test also reads DefaultMethod only after this call.
  static QStringList Methods(TQOM_Elementar* ANode) {
    ANode->GetMethodList();
    QStringList out;
    ANode->GetMethodNames(out);
    return out;
  }
  // A run-time document element of that type under the database node.
  TQOMDB_ObjectsSelectionDocElement* DocumentOfType(const QString& AType, bool AReadOnly) {
    TQOMDB_Database* db = LiveNode();
    // The group is made at the first call and reused, so the elements of one test lie under one
    // parent. GoogleTest builds a new fixture for each test, so the pointer starts as null again.
    if (!FGroup) {
      FGroup = static_cast<TQOMDB_ObjectsSelectionDoc*>(db->AddClassToCollection(TQOMDB_ObjectsSelectionDoc::StaticClass()));
    }
    auto* e = static_cast<TQOMDB_ObjectsSelectionDocElement*>(
        FGroup->AddClassToCollection(TQOMDB_ObjectsSelectionDocElement::StaticClass()));
    auto item = TGClass_DocumentItem::CreateRoot();
    // The element is already in the group when its id is taken from the count, so ids start at 1
    // and follow the order of creation: the third element gets id 3, which HasADCID(3) later
    // relies on.
    item->SetADC_ID(FGroup->ItemCount());
    item->SetADC_TYPE(AType);
    item->SetADC_NAME(QStringLiteral("Doc ") + AType);
    item->SetIsReadOnly(AReadOnly);
    e->SetADCObject(std::move(item));
    return e;
  }
  TQOMDB_ObjectsSelectionDoc* FGroup = nullptr;
};

TEST_P(DocumentNodes, AnObjectWithoutDocumentsGetsNoChildADatabaseAnEmptyOne) {
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_NE(alpha, nullptr);
  // Null is the regular answer for an object without documents, and no child may be left behind.
  // The database differs: it gets a documents child that shows 0 documents, so the child alone
  // does not prove that documents exist.
  EXPECT_EQ(alpha->AddDocumentsNode(), nullptr);
  EXPECT_EQ(alpha->FirstChildOf<TQOMDB_Documents>(), nullptr);
  TQOMDB_Documents* docs = LiveNode()->AddDocumentsNode();
  ASSERT_NE(docs, nullptr);
  EXPECT_EQ(docs->ADCObjects()->INVID, QStringLiteral("DATABASE"));
  EXPECT_TRUE(docs->ChildNodes().isEmpty());
  EXPECT_EQ(docs->GetDetails(), QStringLiteral("0 Document(s)"));
  EXPECT_FALSE(LiveNode()->HasDocuments());
  // A refresh replaces the documents child, never adds a second.
  LiveNode()->RefreshDocumentsNode();
  EXPECT_EQ(LiveNode()->ChildrenOf<TQOMDB_Documents>().size(), 1);
}

TEST_P(DocumentNodes, AProjectShowsItsDocumentsAndFindsThem) {
  ShowTree();
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  TGClass_Database* db = LiveNode()->Database();
  // The document tables are created or checked first, because the documents added below are stored
  // in them.
  db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  for (const char* name : {"Report", "Plan"}) {
    auto item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QStringLiteral("PDF"));
    item->SetADC_NAME(QLatin1String(name));
    // Three links place a document: database name, project and INVID. The text PROJECT ties it to
    // the project itself; for one object the object's id stands there instead.
    item->SetADCLink_DatabaseName(db->DatabaseName());
    item->SetADCLink_PRJID(QStringLiteral("P00001"));
    item->SetADCLink_INVID(QStringLiteral("PROJECT"));
    item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("%PDF-1.4"));
    // 8 is the length in bytes of %PDF-1.4; size and data are set separately, so a change to one
    // needs the other.
    item->SetADC_SIZE(8);
    db->DOCUMENTS_AddDocument(*item, true);
  }
  TQOMDB_Documents* docs = project->AddDocumentsNode();
  ASSERT_NE(docs, nullptr);
  EXPECT_TRUE(project->HasDocuments());
  EXPECT_EQ(docs->GetDetails(), QStringLiteral("2 Document(s)"));
  QStringList ids;
  // The answer tells whether an id was found, and the list is optional: the second call passes
  // null and asks only for graphic documents, of which two PDFs give none.
  EXPECT_TRUE(docs->GetADCIds(&ids, false));
  ASSERT_EQ(ids.size(), 2);
  EXPECT_FALSE(docs->GetADCIds(nullptr, true));  // no graphic document
  TQOMDB_DocumentElement* found = project->FindDocument(ids[1].toInt());
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->IsDocument());
  EXPECT_EQ(found->GetDocumentsOwnerNode(), project);
  EXPECT_EQ(project->FindDocument(99999), nullptr);
  docs->TreeViewUI_ExpandNode(false);
  // The picture has a fixed name, so it is saved in the SQLite run only and the other servers do
  // not write it again.
  if (GetParam() == TTestServer::SQLite) {
    EXPECT_FALSE(SaveTestPicture(*FView, QStringLiteral("navigation_project_documents")).isEmpty());
  }
}

TEST_P(DocumentNodes, FindDocumentAnswersTheLaterOfTwoElementsOfOneDocument) {
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  // Builds the nodes by hand instead of expanding the database node, because the case needs one
  // document in two folders: document item 7 is listed once and referred to from folder A and
  // folder B.
  auto* docs = static_cast<TQOMDB_Documents*>(dbNode->AddClassToCollection(TQOMDB_Documents::StaticClass()));
  TGClass_DocumentsOfObject* o = docs->ADCObjects();
  AddItemOf<TGClass_DocumentItem>(o->GetDocumentItems())->SetADC_ID(7);
  TGClass_DocumentStructure* s = o->GetDocumentStructure();
  QList<TQOMDB_DocumentElement*> docElements;
  for (const char* folder : {"A", "B"}) {
    TGClass_DocumentStructureNode* f = s->AddFolder(s->GetRootNode(), QLatin1String(folder));
    auto* fe = static_cast<TQOMDB_DocumentElement*>(docs->AddClassToCollection(TQOMDB_DocumentElement::StaticClass()));
    fe->DocumentStructureNode = f;
    auto* de = static_cast<TQOMDB_DocumentElement*>(fe->AddClassToCollection(TQOMDB_DocumentElement::StaticClass()));
    de->DocumentStructureNode = s->AddDocument(f, 7);
    docElements << de;
    EXPECT_EQ(de->GetDocumentFolder(), fe);
    EXPECT_TRUE(fe->IsDocumentFolder());
  }
  ASSERT_TRUE(docElements[0]->IsDocument());
  // Asked at the database node, the search answers the element under folder B although folder A
  // comes first. Asked at an element, it finds that element itself, so the answer depends on where
  // the search starts.
  EXPECT_EQ(dbNode->FindDocument(7), docElements[1]);
  EXPECT_EQ(docElements[0]->FindDocument(7), docElements[0]);
}

TEST_P(DocumentNodes, TheMethodsOfADocumentFollowItsTypeAndRights) {
  ShowTree();
  LiveNode()->TreeViewUI_ExpandNode(false);
  struct TCase {
    const char* Type;
    bool ReadOnly;
    QStringList Methods;
    TMethodIdent Default;
  };
  // The rows for RTF show both inputs at work: read-only offers Preview alone and makes it the
  // default, while with write access Edit document is added and CWT_ADCStartMethod becomes the
  // default. An empty method list may still have a default, as the NULL row has.
  const TCase cases[] = {
      {"PDF", true, {"Show document"}, CWT_ADCStartMethod},
      {"PDF", false, {"Show document"}, CWT_ADCStartMethod},
      {"RTF", true, {"Preview"}, CWT_ADCPreview},
      {"RTF", false, {"Preview", "Edit document"}, CWT_ADCStartMethod},
      {"NULL", false, {}, CWT_StartADCManager},
      {"ADCL", true, {"Show document"}, CWT_ADCStartMethod},
      {"QGM", false, {"Maps module"}, CWT_ADCStartMethod},
      {"QGM", true, {}, CWT_Unknown},
      {"QGF", false, {"Preview", "Print and export graphics", "Edit graphic"}, CWT_ADCStartMethod},
      {"JPG", false, {"Preview"}, CWT_ADCPreview},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Type) + (c.ReadOnly ? " read-only" : ""));
    TQOMDB_ObjectsSelectionDocElement* e = DocumentOfType(QLatin1String(c.Type), c.ReadOnly);
    EXPECT_EQ(Methods(e), c.Methods);
    EXPECT_EQ(e->DefaultMethod, c.Default);
    TGClass_DocumentItem* item = nullptr;
    TGClass_Database* db = nullptr;
    EXPECT_EQ(e->ADCCanOpenInDocumentMethod(CWT_FuncADCShowPDF, item, db), QLatin1String(c.Type) == "PDF");
  }
  // Ids follow the table rows, so 3 belongs to the third row, the read-only RTF, at index 2.
  // Adding a row at the top keeps this true, because the test compares positions and not types.
  EXPECT_EQ(FGroup->HasADCID(3), FGroup->ChildrenOf<TQOMDB_ObjectsSelectionDocElement>().at(2));
  EXPECT_EQ(FGroup->HasADCID(99), nullptr);
}

TEST_P(DocumentNodes, EmptyPhysicalFoldersAreHiddenWithTheirSubfoldersOnlyWhenSet) {
  ShowTree();
  for (const bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "hidden" : "shown");
    auto* docs = static_cast<TQOMDB_Documents*>(LiveNode()->AddClassToCollection(TQOMDB_Documents::StaticClass()));
    TGClass_DocumentsOfObject* o = docs->ADCObjects();
    AddItemOf<TGClass_DocumentItem>(o->GetDocumentItems())->SetADC_ID(5);
    TGClass_DocumentStructure* s = o->GetDocumentStructure();
    // Scans has the source type AdcNode_AutoLink and holds nothing but the empty folder Old. A
    // subfolder does not count as content, so with hiding on both disappear; the user folder Mine
    // is just as empty and stays.
    TGClass_DocumentStructureNode* empty = s->AddFolder(s->GetRootNode(), QStringLiteral("Scans"));
    empty->NodeSourceType = AdcNode_AutoLink;
    s->AddFolder(empty, QStringLiteral("Old"));
    TGClass_DocumentStructureNode* filled = s->AddFolder(s->GetRootNode(), QStringLiteral("Photos"));
    filled->NodeSourceType = AdcNode_UserWithAutoLink;
    s->AddDocument(filled, 5);
    s->AddFolder(s->GetRootNode(), QStringLiteral("Mine"));  // a user folder stays, empty or not
    docs->AddStructureElements(hide);
    EXPECT_EQ(Captions(docs->ChildNodes()),
              hide ? QStringList({"Photos", "Mine"}) : QStringList({"Scans", "Photos", "Mine"}));
    if (!hide) { EXPECT_EQ(docs->ChildNodes().first()->ChildNodes().size(), 1); }
    // Removes this round's documents node, so the second round starts without it; docs is not
    // valid after this.
    LiveNode()->FreeCollectionItem(docs);
  }
}

TEST_P(DocumentNodes, AProjectsDocumentChangeRefreshesOnlyThatProjectNode) {
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->TreeViewUI_ExpandNode(false);
  TGClass_Database* db = dbNode->Database();
  // A document object type: the tree shows and refreshes documents.
  db->ObjectTypeDefinitions()->GetObjectTypes()->AddObjectType(QStringLiteral("AD_FOTO"))->SetOption(7, true);
  ASSERT_TRUE(db->DOCUMENTS_CheckDocumentRefresh());
  db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  // Opened after the document object type was added and before a document exists: beta must
  // already have a documents child, or the later comparison of the pointer would have nothing to
  // hold on to.
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  TQOMDB_Project* beta = OpenProject(QStringLiteral("P00002"));
  ASSERT_TRUE(alpha && beta);
  ASSERT_NE(beta->FirstChildOf<TQOMDB_Documents>(), nullptr);
  TQOMDB_Documents* betaDocs = beta->FirstChildOf<TQOMDB_Documents>();
  // Both projects get a stored document, but the change notice names P00001 alone. That beta still
  // says it has none afterwards proves that its node was not read again, not that there is nothing
  // to show.
  for (const char* prj : {"P00001", "P00002"}) {
    auto item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QStringLiteral("PDF"));
    item->SetADC_NAME(QStringLiteral("Report ") + QLatin1String(prj));
    item->SetADCLink_DatabaseName(db->DatabaseName());
    item->SetADCLink_PRJID(QLatin1String(prj));
    item->SetADCLink_INVID(QStringLiteral("PROJECT"));
    item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("%PDF-1.4"));
    item->SetADC_SIZE(8);
    db->DOCUMENTS_AddDocument(*item, true);
  }
  auto changed = TGClass_DocumentsOfObject::CreateRoot();
  changed->PRJID = QStringLiteral("P00001");
  changed->INVID = QStringLiteral("PROJECT");
  dbNode->ADCGeneralChange(changed.get());
  EXPECT_TRUE(alpha->HasDocuments());
  EXPECT_EQ(Captions(alpha->FirstChildOf<TQOMDB_Documents>()->ChildNodes()).join(u','), QStringLiteral("Report P00001"));
  // The other project keeps its documents node as it was.
  EXPECT_EQ(beta->FirstChildOf<TQOMDB_Documents>(), betaDocs);
  EXPECT_FALSE(beta->HasDocuments());
}

// An object's picture and expand button follow its documents: when its last document is
// deleted and the documents of the object change, the node leaves the "has documents" mark
// (230 becomes 229) and its expand button; the database's detail marks, which the
// delete-all-objects form reads as well, no longer hold the object. A new document brings
// both back.
TEST_P(DocumentNodes, AnObjectLosesItsDocumentMarkWithItsLastDocument) {
  ShowTree();
  TQOMDB_Database* dbNode = LiveNode();
  dbNode->TreeViewUI_ExpandNode(false);
  TGClass_Database* db = dbNode->Database();
  db->ObjectTypeDefinitions()->GetObjectTypes()->AddObjectType(QStringLiteral("AD_FOTO"))->SetOption(7, true);
  ASSERT_TRUE(db->DOCUMENTS_CheckDocumentRefresh());
  ASSERT_TRUE(db->DOCUMENTS_ShowDocumentsOnNode(adcn_Location));
  db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_NE(alpha, nullptr);
  const QString invid = alpha->INV_ID();
  ASSERT_EQ(invid, QStringLiteral("P000010001000000"));
  // Gives the object a measurement mark too. Nothing in the test takes it away, so the document
  // mark has to disappear while another detail of the same object stays.
  db->ObjectDetailsMeasurements()->CheckAddINVID(invid);
  const auto addDocument = [&] {
    auto d = TGClass_DocumentItem::CreateRoot();
    d->SetADC_TYPE(QStringLiteral("PDF"));
    d->SetADC_NAME(QStringLiteral("Log"));
    d->SetADCLink_DatabaseName(db->DatabaseName());
    d->SetADCLink_PRJID(QStringLiteral("P00001"));
    d->SetADCLink_INVID(invid);
    d->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("%PDF-1.4"));
    d->SetADC_SIZE(8);
    db->DOCUMENTS_AddDocument(*d, true);
    return d;
  };
  TQuarloPtr<TGClass_DocumentItem> document = addDocument();
  auto changed = TGClass_DocumentsOfObject::CreateRoot();
  changed->PRJID = QStringLiteral("P00001");
  changed->INVID = invid;
  const auto item = [&] { return static_cast<QTreeWidgetItem*>(alpha->TreeViewUI_TreeNode()); };
  struct TCase {
    const char* Step;
    qint32 Image;
    bool Marked;
  };
  // The steps depend on their order. The first document was stored before the loop, so the step
  // "added" only sends the notice; "deleted" removes that document, and "added again" stores a new
  // one for the same object.
  const TCase cases[] = {{"added", 230, true}, {"deleted", 229, false}, {"added again", 230, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Step);
    if (QLatin1String(c.Step) == "deleted") db->DOCUMENTS_DeleteDocument(*document);
    if (QLatin1String(c.Step) == "added again") document = addDocument();
    dbNode->ADCGeneralChange(changed.get());
    ASSERT_NE(item(), nullptr);
    EXPECT_EQ(FView->ItemImage(item()), c.Image);
    EXPECT_EQ(alpha->GetImageIndex(), c.Image);
    // ShowIndicator makes Qt draw the expand button even when the item has no children yet, so the
    // mark can be shown before the documents are loaded.
    EXPECT_EQ(item()->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator, c.Marked);
    EXPECT_EQ(alpha->ObjectDetailsDocuments(), c.Marked);
    EXPECT_EQ(db->ObjectDetailsDocuments()->HasINVID(invid), c.Marked);
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, DocumentNodes, QUARLO_NAVIGATION_SERVERS);
}  // namespace
