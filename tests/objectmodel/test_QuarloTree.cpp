#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "objectmodel/LoadedRecords.h"
#include "objectmodel/TG_QuarloTree.h"
#include "support/TestSupport.h"

namespace {

// Root-level A (children A1, A2) and B.
class QuarloTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree = TGClass_QuarloTree::CreateRoot();
    A = tree->AddNameNode(nullptr, "A", 1, nullptr);
    A1 = tree->AddNameNode(A, "A1", 2, nullptr);
    A2 = tree->AddNameNode(A, "A2", 3, nullptr);
    B = tree->AddNameNode(nullptr, "B", 4, nullptr);
  }

  // Texts in depth-first order, with the SortID of each node checked on the way.
  QStringList Walk() const {
    QStringList out;
    for (TGClass_QuarloTreeNode* n = tree->RootNode(); n; n = n->GetNext()) {
      EXPECT_EQ(n->SortID, n->OwnerNodes()->IndexOfNode(n) + 1) << n->Text().toStdString();
      out << QString(n->Level(), u'.') + n->Text();
    }
    return out;
  }

  TQuarloPtr<TGClass_QuarloTree> tree;
  TGClass_QuarloTreeNode *A = nullptr, *A1 = nullptr, *A2 = nullptr, *B = nullptr;
};

}  // namespace

TEST_F(QuarloTreeTest, DepthFirstOrderAndIndex) {
  EXPECT_EQ(Walk(), (QStringList{"A", ".A1", ".A2", "B"}));
  EXPECT_EQ(B->GetPrev(), A2);
  EXPECT_EQ(A1->GetPrev(), A);
  EXPECT_EQ(A->GetPrev(), nullptr);
  EXPECT_EQ(B->GetIndex(), 3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tree->Items()->GetIndexNode(i)->GetIndex(), i);
  EXPECT_EQ(tree->Items()->GetIndexNode(3), B);
  EXPECT_EQ(tree->Items()->GetIndexNode(4), nullptr);
  EXPECT_EQ(tree->Items()->GetIndexNode(-1), nullptr);

  QStringList leaves;
  for (TGClass_QuarloTreeNode* n : tree->LeafNodes()) leaves << n->Text();
  EXPECT_EQ(leaves, (QStringList{"A1", "A2", "B"}));
  QStringList below;
  for (TGClass_QuarloTreeNode* n : A->SubTreeNodes()) below << n->Text();
  EXPECT_EQ(below, (QStringList{"A1", "A2"}));
  EXPECT_EQ(A->TotalChildCount(), 2);
  EXPECT_EQ(B->TotalChildCount(), 0);

  EXPECT_EQ(A2->ParentNode(), A);
  EXPECT_EQ(A->ParentNode(), nullptr);
  EXPECT_TRUE(A2->HasAsParent(A));
  EXPECT_EQ(A->GetNextChild(A1), A2);
  EXPECT_EQ(A->GetPrevChild(nullptr), nullptr);
  EXPECT_EQ(A->GetLastChild(), A2);
  EXPECT_EQ(B->GetLastChild(), nullptr);
  EXPECT_EQ(A2->GetImageIndex(), 3);
  EXPECT_EQ(A2->GetUserClassName(), QStringLiteral("A2"));
}

TEST_F(QuarloTreeTest, MovesKeepOrderAndRefuseCycles) {
  A->MoveTo(A1, qnaAddChild);  // A1 lies below A
  A->MoveTo(A, qnaAdd);
  EXPECT_EQ(Walk(), (QStringList{"A", ".A1", ".A2", "B"}));

  B->MoveTo(nullptr, qnaInsert);
  EXPECT_EQ(Walk(), (QStringList{"B", "A", ".A1", ".A2"}));
  B->MoveTo(A2, qnaAddChild);
  EXPECT_EQ(Walk(), (QStringList{"A", ".A1", ".A2", "..B"}));
  EXPECT_EQ(A->ChildLevels(), 2);
  A2->MoveTo(A1, qnaInsert);
  EXPECT_EQ(Walk(), (QStringList{"A", ".A2", "..B", ".A1"}));
  A1->MoveTo(A2, qnaAddChildFirst);
  EXPECT_EQ(Walk(), (QStringList{"A", ".A2", "..A1", "..B"}));
  B->MoveTo(nullptr, qnaAddChild);
  EXPECT_EQ(Walk(), (QStringList{"A", ".A2", "..A1", "B"}));
  A2->MoveTo(B, qnaAddFirst);
  EXPECT_EQ(Walk(), (QStringList{"A2", ".A1", "A", "B"}));
  EXPECT_EQ(A->Level(), 0);
  EXPECT_FALSE(A->HasChildren());

  TGClass_QuarloTreeNode* C = tree->Items()->AddNodeMode(A1, "C", qnaInsert);
  EXPECT_EQ(Walk(), (QStringList{"A2", ".C", ".A1", "A", "B"}));
  A2->Delete();
  EXPECT_EQ(Walk(), (QStringList{"A", "B"}));
  (void)C;
}

TEST_F(QuarloTreeTest, FindNodeAndDescriptors) {
  EXPECT_EQ(tree->FindNode(A, {qnc_NodeName}, "a2"), A2);
  EXPECT_EQ(tree->FindNode(A, {qnc_NodeName, qns_SearchInChilds}, "a2"), A2);
  EXPECT_EQ(tree->FindNode(A, {qnc_NodeName, qns_SearchInChilds}, "A"), nullptr);
  EXPECT_EQ(tree->FindNode(A, {qnc_Attribute}, "a2"), nullptr);
  EXPECT_EQ(tree->FindNode(A, {qnc_NodeName}, "B"), nullptr);  // not below A
  EXPECT_EQ(tree->FindNode(nullptr, {qnc_NodeName}, "A"), nullptr);
  EXPECT_THROW(tree->CheckFindNode(A, {qnc_NodeName}, "zz"), std::runtime_error);

  EXPECT_EQ(tree->AddNameDescriptorNode(B, "Depth", "", 0, nullptr)->Text(), QStringLiteral("Depth"));
  EXPECT_EQ(tree->AddNameDescriptorNode(B, "Depth", "m", 0, nullptr)->Text(),
            QStringLiteral("Depth   [m]"));

  // The extra object is an owned copy.
  auto extra = TGClass_QuarloTree::CreateRoot();
  extra->AddNameNode(nullptr, "X", 0, nullptr);
  TGClass_QuarloTreeNode* n = tree->AddNameDescriptorNodeExt(nullptr, "E", "", 0, nullptr, extra.get());
  extra.reset();
  ASSERT_NE(n->ExtData(), nullptr);
  EXPECT_EQ(static_cast<TGClass_QuarloTree*>(n->ExtData())->RootNode()->Text(), QStringLiteral("X"));
}

TEST_F(QuarloTreeTest, CollectionWithoutTreeAddsNothing) {
  auto loose = TGClass_QuarloTreeNodes::CreateRoot();
  EXPECT_EQ(loose->AddChild(nullptr, "x"), nullptr);
  EXPECT_EQ(loose->Count(), 0);
}

namespace {
using loadedtest::AddLoaded;

// A loaded node as the stream reader makes it: text property 2, child collection 1.
TG_QuarloLoaded* AddLoadedTreeNode(TG_QuarloLoaded* collection, const QString& text, qint32 sortID) {
  TG_QuarloLoaded* node = AddLoaded(collection, 0);
  node->SortID = sortID;
  auto* p = static_cast<TG_PropertyString*>(TG_PropertyString::StaticClass()->Construct());
  p->SetIdent(2);
  p->SetValue(text);
  node->ReInsertObject(p);
  return AddLoaded(node, 1);
}
}  // namespace

TEST(QuarloTreeLoad, LoadedNodesKeepStructureAndGetPositions) {
  auto loaded = TG_QuarloLoaded::CreateRoot();
  TG_QuarloLoaded* roots = AddLoaded(loaded.get(), 1);
  TG_QuarloLoaded* a = AddLoadedTreeNode(roots, "A", 7);
  AddLoadedTreeNode(a, "A1", 0);
  AddLoadedTreeNode(roots, "B", 7);
  auto tree = TGClass_QuarloTree::CreateLoaded(loaded.get(), nullptr);
  QStringList texts;
  for (TGClass_QuarloTreeNode* n = tree->RootNode(); n; n = n->GetNext()) {
    texts << QString(n->Level(), u'.') + n->Text();
    EXPECT_EQ(n->SortID, n->OwnerNodes()->IndexOfNode(n) + 1);
  }
  EXPECT_EQ(texts, (QStringList{"A", ".A1", "B"}));

  // A copy is a tree of its own.
  auto copy = TGClass_QuarloTree::CreateRoot();
  copy->AssignClass(tree.get());
  tree.reset();
  texts.clear();
  for (TGClass_QuarloTreeNode* n = copy->RootNode(); n; n = n->GetNext())
    texts << QString(n->Level(), u'.') + n->Text();
  EXPECT_EQ(texts, (QStringList{"A", ".A1", "B"}));
}

TEST(QuarloTreeXML, ElementsAttributesAndText) {
  auto tree = TGClass_QuarloTree::CreateRoot();
  tree->AddNameNode(nullptr, "old", 0, nullptr);
  tree->LoadXMLText(R"(<?xml version="1.0"?><root x="1">t</root>)");
  ASSERT_EQ(tree->Items()->Count(), 1);
  TGClass_QuarloTreeNode* root = tree->RootNode();
  EXPECT_EQ(root->Text(), QStringLiteral("root"));
  ASSERT_TRUE(root->Attributes);
  EXPECT_EQ(root->Attributes->Values("x"), QStringLiteral("1"));
  EXPECT_EQ(root->Attributes->Values("Text"), QStringLiteral("t"));

  tree->LoadXMLText("<a><b c='2'/><d>e</d><!-- note --></a>");
  QStringList texts;
  for (TGClass_QuarloTreeNode* n = tree->RootNode(); n; n = n->GetNext())
    texts << QString(n->Level(), u'.') + n->Text();
  EXPECT_EQ(texts, (QStringList{"a", ".b", ".d"}));
}

TEST(QuarloTreeXML, BadInputRaises) {
  auto tree = TGClass_QuarloTree::CreateRoot();
  EXPECT_THROW(tree->LoadXMLText("<a><b></a>"), EQuarloError);
  // Well-formed and only too deep: one element more than the limit. The deepest document
  // allowed reads.
  auto nested = [](int depth) {
    QByteArray xml;
    for (int i = 0; i < depth; ++i) xml += "<n>";
    for (int i = 0; i < depth; ++i) xml += "</n>";
    return xml;
  };
  EXPECT_THROW(tree->LoadXMLText(nested(TGClass_QuarloTree::MaxXMLDepth + 1)), EQuarloError);
  tree->LoadXMLText(nested(TGClass_QuarloTree::MaxXMLDepth));
  int levels = 0;
  for (TGClass_QuarloTreeNode* n = tree->RootNode(); n; n = n->GetNext()) ++levels;
  EXPECT_EQ(levels, TGClass_QuarloTree::MaxXMLDepth);

  QTemporaryDir dir;
  const QString missing = dir.filePath("missing.xml");
  try {
    tree->LoadXMLFile(missing);
    ADD_FAILURE();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
    EXPECT_GE(e.Errors().size(), 2);
  }
}
