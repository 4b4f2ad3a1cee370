/*
 * Wraps a layer-code tree of the ground description in the interface the check dialog works with,
 * and installs that wrapper and the dictionaries' code tree. Checking or translating a text builds
 * the tree and then numbers its nodes; the dialog names nodes by these numbers from then on. The
 * numbering also records which nodes are markers, and that has to happen before the marker texts
 * are replaced for display.
 */
#include "controller/LayerCodeTrees.h"

#include <vector>

#include "dictionaries/TG_DictionaryParse.h"
#include "ground/description/Quarlo_SEP3CodeTree.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {

// Control characters stay inside the tree: what the dialog shows gets the display texts.
QString Shown(QString text) {
  if (text == QString(SEP3Chars::Att)) return ResStr(4044);
  text.replace(SEP3Chars::Att, ResStr(4044));
  text.replace(SEP3Chars::Blank, u' ');
  return text;
}

class TLayerCodeSyntaxTree : public ILayerCodeSyntaxTree {
 public:
  TLayerCodeSyntaxTree() : FTree(TQuarloTreeSEP3::CreateRoot()) {}

  int CheckSyntax(const QString& ADescriptor, bool AIsKA, const QString& AText, TTG_ValidInfo& AInfo) override {
    // The returned id is -1 when the tree reports no node. Marker texts are still the raw ones
    // here; the caller replaces them through ReplaceNodeChars.
    TGClass_QuarloTreeNode* bad = FTree->CheckSyntax(ADescriptor, AIsKA, AText, AInfo);
    Index();
    return IdOf(bad);
  }
  void ReplaceNodeChars() override { FTree->ReplaceNodeChars(false); }
  QString GetErrorMsg(const TTG_ValidInfo& AInfo) override { return FTree->GetErrorMsg(AInfo); }
  QString GetErrorMsgKAB(const TTG_ValidInfo& AInfo) override { return FTree->GetErrorMsgKAB(AInfo); }
  bool FillErrorShowList(const TTG_ValidInfo& AInfo, QStringList& ACodes) override {
    return FTree->FillErrorShowList(AInfo, ACodes);
  }
  QString Translate(const QString& ADescriptor, bool AIsKA, const QString& AText, quint16 AStandard) override {
    // The tree is indexed before its marker texts are replaced for the display.
    const QString text = FTree->Translate(ADescriptor, AIsKA, AText, AStandard, TWB_WhatText::Klartext, false, false);
    Index();
    FTree->ReplaceNodeChars(false);
    return text;
  }
  std::vector<TLayerCodeTreeNode> TreeNodes() const override {
    std::vector<TLayerCodeTreeNode> out;
    if (TGClass_QuarloTreeNode* root = FTree->DescriptionNode()) out.push_back(Node(root));
    return out;
  }
  QString NodeRetranslation(int AId) override {
    // Ids come from outside and may be stale or -1, so they are checked against the current index.
    // Markers have no retranslation and give an empty text.
    if (AId < 0 || AId >= int(FNodes.size()) || FMarker[size_t(AId)]) return {};
    TSEP3_NodeCodeInfo r;
    if (!FTree->GetNodeCodeInfo(FNodes[size_t(AId)], 0, TWB_WhatText::Klartext, r)) return {};
    return Shown(r.Klar);
  }

 private:
  // The nodes in pre-order and which of them are markers (before their texts are replaced).
  void Index() {
    // FNodes holds plain pointers into the tree owned by FTree, so the index must be rebuilt
    // whenever a check or translation has built the tree anew. For a root with children A and B,
    // where A has a child C, the ids are root 0, A 1, C 2 and B 3.
    FNodes.clear();
    FMarker.clear();
    for (TGClass_QuarloTreeNode* n = FTree->DescriptionNode(); n; n = n->GetNext()) {
      FNodes.push_back(n);
      TSEP3_NodeCodeInfo r;
      // A node is a marker if the tree has no code information for it or its text is the blank
      // character. The second test works only on the raw text, which ReplaceNodeChars may change.
      FMarker.push_back(!FTree->GetNodeCodeInfo(n, r) || n->Text() == QString(SEP3Chars::Blank));
    }
  }
  int IdOf(const TGClass_QuarloTreeNode* n) const {
    for (size_t i = 0; n && i < FNodes.size(); ++i)
      if (FNodes[i] == n) return int(i);
    return -1;
  }
  // Copies a node and its subtree by value, so the dialog holds no pointers into the tree. The ids
  // match NodeRetranslation only until the next Index.
  TLayerCodeTreeNode Node(TGClass_QuarloTreeNode* n) const {
    TLayerCodeTreeNode out;
    out.Id = IdOf(n);
    out.Text = Shown(n->Text());
    for (TGClass_QuarloTreeNode* c = n->GetFirstChild(); c; c = c->GetNextSibling()) out.Children.push_back(Node(c));
    return out;
  }
  TQuarloPtr<TQuarloTreeSEP3> FTree;
  std::vector<TGClass_QuarloTreeNode*> FNodes;
  std::vector<bool> FMarker;
};

}  // namespace

std::unique_ptr<ILayerCodeSyntaxTree> CreateLayerCodeSyntaxTree() { return std::make_unique<TLayerCodeSyntaxTree>(); }

TGClass_Dictionary* TLayerCodeCheckContext::DictionaryByDescriptor(const QString& ADescriptor) {
  return LoadedDictionaryByDescriptor(ADescriptor);
}

void InstallLayerCodeTrees() {
  // Static because only its address is handed over: the object has to outlive this call, and a
  // repeated call installs the same one.
  static TLayerCodeCheckContext context;
  SetSEP3CodeTree(&SEP3CodeTreeService());
  SetLayerCodeCheckContext(&context);
}
