/*
 * Arranges the codes of a dictionary in a tree of class and code nodes and answers queries on it.
 * A code node stores only the name of its code, so each use looks the code up again in the
 * dictionary, and a renamed code must be passed on to the nodes. Most queries run through one
 * depth-first walk. Class data texts are resolved to class nodes and then to sets of codes, which
 * also restrict the code searches. For display, the tree is copied node by node under a
 * restriction, and class nodes left empty are then removed.
 */
#include "dictionaries/TG_DictionaryTree.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <QSet>
#include <functional>

#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "dictionaries/Quarlo.DictionaryQuery.h"
#include "dictionaries/Quarlo.TranslationTypeLink.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {
constexpr quint16 QX_CodeCaption = 1778;
constexpr quint16 QX_ClassNode = 5843;
constexpr quint16 QX_DoubleClickToEdit = 3256;
constexpr quint16 QX_CodeNotInDictionary = 1857;
constexpr quint16 QX_KeyNotInDictionary = 8539;

// Visits node and every node below it, depth first; stops when visit answers false.
bool Walk(const TGClass_DictionaryTreeNode* node, const std::function<bool(TGClass_DictionaryTreeNode*)>& visit) {
  // A null node counts as visited, so callers may pass a missing root and a gap among the children
  // does not end the walk.
  if (!node) return true;
  // The node comes before its children, and a false answer is passed up through all levels, ending
  // the whole walk. The cast lets visitors change nodes although the walk takes a const pointer.
  if (!visit(const_cast<TGClass_DictionaryTreeNode*>(node))) return false;
  if (TGClass_DictionaryTreeNodes* children = node->ChildNodes())
    for (int i = 0; i < children->NodeCount(); ++i)
      if (!Walk(children->Node(i), visit)) return false;
  return true;
}

// The items of a class data text: tab-separated, trimmed, empty ones dropped.
QStringList ClassDataItems(const QString& text) {
  // Dropping empty items keeps the first real item at index 0, where the mode is expected: "U",
  // tab, tab, "A" gives "U" and "A".
  QStringList items;
  for (const QString& part : text.split(u'\t')) {
    const QString item = Trim(part);
    if (!item.isEmpty()) items.append(item);
  }
  return items;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Nodes

TGClass_DictionaryTreeNode* TGClass_DictionaryTreeNode::AddNode(TDictTreeNodeType AType, const QString& AName,
                                                                const QString& AData) {
  auto* node = AddItemOf<TGClass_DictionaryTreeNode>(ChildNodes());
  node->SetNodeType(AType);
  node->SetNodeName(AName);
  node->SetNodeData(AData);
  return node;
}

bool TGClass_DictionaryTreeNode::NodeHasInputCategory(const QString& AInputCategory) const {
  return CategoryListHas(NodeCategories(), AInputCategory);
}

void TGClass_DictionaryTreeNode::GetParentNodeNameList(TStringList& AList) const {
  // Names run from the nearest parent outwards to the root; the node's own name is not included.
  AList.Clear();
  for (auto* owner = ParentAs<TGClass_DictionaryTreeNode>(this); owner;
       owner = ParentAs<TGClass_DictionaryTreeNode>(owner))
    AList.Add(owner->NodeName());
}

void TGClass_DictionaryTreeNode::TreeViewUI_CreateChildNodes() {
  if (TGClass_DictionaryTreeNodes* nodes = ChildNodes())
    for (int i = 0; i < nodes->Count(); ++i) TreeViewUI_AddChildClass(nodes->Node(i));
}

QString TGClass_DictionaryTreeNode::GetUserClassName() {
  if (!NodeName().isEmpty()) return NodeName();
  return ResStr(NodeType() == dicttn_code ? QX_CodeCaption : QX_ClassNode);
}

// Nodes inside a child list get an image by type; a node held elsewhere, such as the root that
// hangs directly on the tree, gets 169.
qint32 TGClass_DictionaryTreeNode::GetImageIndex() {
  if (ParentQuarlo && ParentQuarlo->InheritsFrom(TGClass_DictionaryTreeNodes::StaticClass()))
    return NodeType() == dicttn_code ? 110 : 171;
  return 169;
}

// The check is left to the owning dictionary; a node without one accepts everything.
bool TGClass_DictionaryTreeNode::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (TGClass_Dictionary* dictionary = OwnerDictionary(this)) return dictionary->ClassIsValid(AClass, ValidInfo);
  return true;
}

void TGClass_DictionaryTreeNode::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("NodeType") << QStringLiteral("NodeName") << QStringLiteral("NodeData")
        << QStringLiteral("ChildNodes") << QStringLiteral("NodeCategories");
}

TGClass_DictionaryTreeNode* TGClass_DictionaryTreeNodes::Node(int Index) const {
  TG_Quarlo* item = CollectionItemClass(Index);
  return QuarloDynCast<TGClass_DictionaryTreeNode>(item);
}

void TGClass_DictionaryTreeNodes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.HintRes = QX_DoubleClickToEdit;
  CollectionOptions.MinItemCount = 0;
}

void TGClass_DictionaryTree::InitProperties() {
  TG_Quarlo::InitProperties();
  // The index 1 must match the one RootNode reads. The root starts as a class node, since the
  // class search and the display depend on the node type.
  if (InitQuarloClass(TGClass_DictionaryTreeNode::StaticClass(), 1))
    if (TGClass_DictionaryTreeNode* root = RootNode()) root->SetNodeType(dicttn_class);
}

TGClass_DictionaryTreeNode* TGClass_DictionaryTree::RootNode() const {
  TG_Quarlo* child = GetChildObject(1);
  return QuarloDynCast<TGClass_DictionaryTreeNode>(child);
}

void TGClass_DictionaryTree::GetJSONExportPropertyNames(QStringList& AList) { AList << QStringLiteral("RootNode"); }

// Only class nodes are compared, and the search goes on after a hit, so of two siblings with equal
// data the second is returned. TREE_GetTreeNodeByNodeData, by contrast, returns the first match of
// either type.
TGClass_DictionaryTreeNode* TGClass_DictionaryTree::GetTreeClassEntryByClassData(const QString& AClassData) const {
  TGClass_DictionaryTreeNode* found = nullptr;
  std::function<void(TGClass_DictionaryTreeNode*)> search = [&](TGClass_DictionaryTreeNode* node) {
    if (!node) return;
    if (node->NodeType() == dicttn_class && node->NodeData() == AClassData) {
      found = node;  // the last match wins; its children are not searched
      return;
    }
    if (TGClass_DictionaryTreeNodes* children = node->ChildNodes())
      for (int i = 0; i < children->NodeCount(); ++i) search(children->Node(i));
  };
  search(RootNode());
  return found;
}

// Nodes refer to codes by name; without this step they would no longer resolve after a renaming.
// The walk never stops early, because the same code may stand at several nodes.
void TGClass_DictionaryTree::CodeChanged(const QString& AOldCode, const QString& ANewCode) {
  Walk(RootNode(), [&](TGClass_DictionaryTreeNode* node) {
    if (node->NodeType() == dicttn_code && node->NodeName() == AOldCode) node->SetNodeName(ANewCode);
    return true;
  });
}

// ---------------------------------------------------------------------------------------
// Tree operations of the dictionary

bool TGClass_Dictionary::TREE_HasTree() const {
  // A root without children does not count as a tree.
  TGClass_DictionaryTreeNode* root = DictionaryTree() ? DictionaryTree()->RootNode() : nullptr;
  return root && root->ChildNodes() && root->ChildNodes()->NodeCount() > 0;
}

// Null for a class node as well as for a code node whose name is not in the dictionary.
TGClass_DictionaryCode* TGClass_Dictionary::TREE_GetTreeNodeCode(const TGClass_DictionaryTreeNode* Node) const {
  if (!Node || Node->NodeType() != dicttn_code || !Codes()) return nullptr;
  return Codes()->SEARCH_SearchCode(Node->NodeName(), false);
}

// Appends to NodeCodes without clearing it, StartNode included. A code placed at several nodes
// appears several times; TREE_GetCodesForClassData filters that out.
void TGClass_Dictionary::TREE_GetTreeNodeCodes(const TGClass_DictionaryTreeNode* StartNode,
                                               TDictionaryCodeList& NodeCodes) const {
  Walk(StartNode, [&](TGClass_DictionaryTreeNode* node) {
    if (TGClass_DictionaryCode* code = TREE_GetTreeNodeCode(node)) NodeCodes.append(code);
    return true;
  });
}

// The first item is the mode and the others name classes: "U" takes the union, anything else the
// intersection. With A holding 1 and 2 and B holding 2 and 3, "U" yields 1, 2, 3 and another mode
// yields 2. Fewer than two items add nothing. The parameter Codes hides the method of that name
// here.
void TGClass_Dictionary::TREE_GetCodesForClassData(const QString& ClassData, TDictionaryCodeList& Codes) const {
  const QStringList items = ClassDataItems(ClassData);
  if (items.size() < 2 || !DictionaryTree()) return;
  const bool unionMode = items[0] == QLatin1String("U");
  QList<TDictionaryCodeList> sets;
  for (qsizetype i = 1; i < items.size(); ++i)
    if (TGClass_DictionaryTreeNode* node = DictionaryTree()->GetTreeClassEntryByClassData(items[i])) {
      // An item without a matching class node adds no set, so it does not empty an intersection.
      TDictionaryCodeList set;
      TREE_GetTreeNodeCodes(node, set);
      sets.append(set);
    }
  // Membership asked through hashes: a class may hold thousands of codes.
  QList<QSet<TGClass_DictionaryCode*>> members;
  // For a union this list stays empty, so the membership test below lets every code through.
  if (!unionMode)
    for (const TDictionaryCodeList& set : sets) members.append(QSet<TGClass_DictionaryCode*>(set.begin(), set.end()));
  // Starts with the codes the caller already had, so nothing is added twice and the order of first
  // appearance is kept.
  QSet<TGClass_DictionaryCode*> taken(Codes.begin(), Codes.end());
  for (const TDictionaryCodeList& set : sets)
    for (TGClass_DictionaryCode* code : set) {
      if (taken.contains(code)) continue;
      bool take = true;
      for (const QSet<TGClass_DictionaryCode*>& other : members) take = take && other.contains(code);
      if (!take) continue;
      Codes.append(code);
      taken.insert(code);
    }
}

// Compares the resolved code, so a node whose code is missing from the dictionary is not found.
// The first match ends the walk.
TGClass_DictionaryTreeNode* TGClass_Dictionary::TREE_GetTreeNodeByCode(const QString& ACode) const {
  TGClass_DictionaryTreeNode* found = nullptr;
  Walk(DictionaryTree() ? DictionaryTree()->RootNode() : nullptr, [&](TGClass_DictionaryTreeNode* node) {
    TGClass_DictionaryCode* code = TREE_GetTreeNodeCode(node);
    if (code && code->Code() == ACode) found = node;
    return !found;
  });
  return found;
}

TGClass_DictionaryTreeNode* TGClass_Dictionary::TREE_GetTreeNodeByNodeData(const QString& NodeData) const {
  TGClass_DictionaryTreeNode* found = nullptr;
  Walk(DictionaryTree() ? DictionaryTree()->RootNode() : nullptr, [&](TGClass_DictionaryTreeNode* node) {
    if (node->NodeData() == NodeData) found = node;
    return !found;
  });
  return found;
}

// Afterwards no class can be found by its former class data until the nodes are given data again.
void TGClass_Dictionary::TREE_ClearNodeData() {
  Walk(DictionaryTree() ? DictionaryTree()->RootNode() : nullptr, [](TGClass_DictionaryTreeNode* node) {
    node->SetNodeData(QString());
    return true;
  });
}

// The root object itself stays and is set up afresh; all nodes below it are destroyed, so pointers
// to them become invalid.
void TGClass_Dictionary::TREE_Reset() {
  TGClass_DictionaryTreeNode* root = DictionaryTree() ? DictionaryTree()->RootNode() : nullptr;
  if (!root) return;
  root->ChildNodes()->FreeAll();
  root->SetNodeType(dicttn_class);
  root->SetNodeName(Description() ? Description()->DisplayName() : QString());
  root->SetNodeData(QString());
}

// Needs a tree with a root node. Keys that are codes become direct children of the root; others
// are left out. The result is empty if all were found, otherwise it names the last unknown key.
QString TGClass_Dictionary::TREE_BuildValidKeysTree(const TStringList& AList) {
  TREE_Reset();
  TGClass_DictionaryTreeNode* root = DictionaryTree()->RootNode();
  root->SetNodeData(QStringLiteral("%ValidKeys"));
  QString result;
  for (int i = 0; i < AList.Count(); ++i) {
    if (Codes() && Codes()->SEARCH_SearchCode(AList[i], false))
      root->AddNode(dicttn_code, AList[i]);
    else
      result = ResStrFmt(QX_KeyNotInDictionary, {AList[i]});
  }
  return result;
}

void TGClass_Dictionary::TREE_GenTree(TGClass_QuarloTree* ATree, TDictionaryQueryHelper* AQueryHelper,
                                      TResourceLanguage AListLanguage) {
  // Reset before the early returns, so a call that shows nothing leaves no old width behind.
  FMaxCodeLen = 0;
  if (!ATree || !AQueryHelper || !DictionaryTree()) return;
  const TResourceLanguage language = AListLanguage == gstr_automatic ? UserLanguage : AListLanguage;
  const QList<qint32> standards = TranslationTypeSearchIDs(language);
  // The helper must carry a restriction, which is read throughout the walk. If it names classes,
  // ShortCodes must already hold the permitted codes.
  const TDictionaryQueryRestriction& r = *AQueryHelper->Restriction;

  // A code node of the subtree (the node itself included) that has the input category.
  std::function<bool(TGClass_DictionaryTreeNode*)> subtreeHasCategory = [&](TGClass_DictionaryTreeNode* node) {
    bool found = false;
    Walk(node, [&](TGClass_DictionaryTreeNode* n) {
      found = n->NodeType() == dicttn_code && n->NodeHasInputCategory(r.InputCategory);
      return !found;
    });
    return found;
  };

  std::function<void(TGClass_DictionaryTreeNode*, TGClass_QuarloTreeNode*)> visit =
      [&](TGClass_DictionaryTreeNode* node, TGClass_QuarloTreeNode* parent) {
        TGClass_DictionaryCode* code = TREE_GetTreeNodeCode(node);
        QString text;
        if (node->NodeType() == dicttn_class) {
          text = node->NodeName();
        } else if (code) {
          text = code->Code() + u'\t' + code->FindLong(false, standards);
          // Measured before the filters, so codes that are then left out count towards the width
          // too.
          FMaxCodeLen = std::max(FMaxCodeLen, qint32(code->Code().size()));
        }
        bool container = false;
        // Returning here drops the node together with everything below it.
        if (code && !r.CodeStartsWith.isEmpty() && !code->Code().startsWith(r.CodeStartsWith)) return;
        if (!r.ClassNodes.isEmpty() && code) {
          // With class nodes set, this test replaces the category test for code nodes; class nodes
          // still go on to the category test.
          if (AQueryHelper->ShortCodes.IndexOf(code->Code()) < 0) return;
        } else if (!r.InputCategory.isEmpty() && !node->NodeHasInputCategory(r.InputCategory)) {
          // A node without the category is kept only as a container, when some code node below it
          // has the category; otherwise its whole branch is skipped.
          if (!subtreeHasCategory(node)) return;
          container = true;
          if (code) text = code->DefaultLong();
        }
        // A container gets no data, which also keeps TREE_RemoveEmptyClassNodes from removing it.
        TGClass_QuarloTreeNode* shown =
            ATree->AddNameNode(parent, text, -1, container ? nullptr : static_cast<TG_Quarlo*>(node));
        if (TGClass_DictionaryTreeNodes* children = node->ChildNodes())
          for (int i = 0; i < children->NodeCount(); ++i) visit(children->Node(i), shown);
      };
  visit(DictionaryTree()->RootNode(), nullptr);
  // With class nodes as the only restriction, classes without shown codes stay visible.
  if (!r.CodeStartsWith.isEmpty() || !r.InputCategory.isEmpty()) TREE_RemoveEmptyClassNodes(ATree);
}

void TGClass_Dictionary::TREE_RemoveEmptyClassNodes(TGClass_QuarloTree* Tree) {
  if (!Tree) return;
  // Deletes one node per round and starts again, since a deletion may leave the parent empty: if A
  // holds only the empty class B, B goes first and A in the next round.
  for (;;) {
    TGClass_QuarloTreeNode* first = Tree->RootNode();
    // Ends the loop once the root has no children, so the root itself is never deleted.
    if (!first || !first->HasChildren()) return;
    TGClass_QuarloTreeNode* victim = nullptr;
    for (TGClass_QuarloTreeNode* n = first; n && !victim; n = n->GetNext()) {
      auto* data = static_cast<TG_Quarlo*>(n->Data());
      // Display nodes hold dictionary nodes as data; containers hold none.
      auto* dictNode = QuarloDynCast<TGClass_DictionaryTreeNode>(data);
      if (dictNode && dictNode->NodeType() == dicttn_class && !n->HasChildren()) victim = n;
    }
    if (!victim) return;
    victim->Delete();
  }
}

// Only a named code node can fail; objects of other types, class nodes and code nodes still
// without a name pass.
bool TGClass_Dictionary::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  auto* node = QuarloDynCast<TGClass_DictionaryTreeNode>(AClass);
  if (!node) return true;
  if (node->NodeType() != dicttn_code || node->NodeName().isEmpty()) return true;
  if (Codes() && Codes()->SEARCH_SearchCode(node->NodeName(), false)) return true;
  QString message = ResStr(QX_CodeNotInDictionary);
  // The text may or may not end in a colon, so one is added only if needed before the code name.
  if (!message.endsWith(u':')) message += u':';
  ValidInfo.ErrorMessage = message + u' ' + node->NodeName();
  return false;
}
