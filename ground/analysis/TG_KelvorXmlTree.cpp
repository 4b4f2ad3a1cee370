/*
 * Looks up nodes, attributes and children in a parsed XML tree, ignoring case, and gives a null
 * pointer, an empty text or an empty list when nothing is found. The finders by name share one
 * iterative walk, which gets its children from the same single pass over a node's collection that
 * callers can use directly. Nothing here changes the tree, though the finders hand out non-const
 * nodes from const input.
 */
#include "ground/analysis/TG_KelvorXmlTree.h"

#include "base/NumberText.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"

QString KelvorXmlAttr(const TGClass_QuarloTreeNode* Node, const QString& Name) {
  if (!Node || !Node->Attributes) return {};
  const TStringList& list = *Node->Attributes;
  for (int i = 0; i < list.Count(); ++i) {
    const QString& line = list.Strings(i);
    // Only the first "=" separates, so a value may hold more of them: "Text=a=b" gives "a=b". A
    // pair without "=" is skipped, and the first pair of that name wins.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    if (QStringView(line).left(eq).compare(Name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return {};
}

bool KelvorXmlHasAttrs(const TGClass_QuarloTreeNode* Node) {
  return Node && Node->Attributes && Node->Attributes->Count() > 0;
}

namespace {

TGClass_QuarloTreeNode* FindNode(const TGClass_QuarloTreeNode* Start, const QString& Name, bool WithChildren) {
  if (!Start) return nullptr;
  // Depth first, without recursion: a deep document costs no stack.
  QList<const TGClass_QuarloTreeNode*> pending{Start};
  while (!pending.isEmpty()) {
    const TGClass_QuarloTreeNode* node = pending.takeLast();
    const QList<TGClass_QuarloTreeNode*> children = KelvorXmlChildren(node);
    if (node->Text().compare(Name, Qt::CaseInsensitive) == 0 && (!WithChildren || !children.isEmpty()))
      return const_cast<TGClass_QuarloTreeNode*>(node);
    // Pushed last to first because takeLast takes from the end: children A, B go in as B, A, so A
    // comes out next and its whole subtree is searched before B.
    for (qsizetype i = children.size() - 1; i >= 0; --i) pending << children[i];
  }
  return nullptr;
}

}  // namespace

TGClass_QuarloTreeNode* KelvorXmlFind(const TGClass_QuarloTreeNode* Start, const QString& Name) {
  return FindNode(Start, Name, false);
}

TGClass_QuarloTreeNode* KelvorXmlFindGroupInTree(const TGClass_QuarloTree* Tree, const QString& Name) {
  return Tree ? FindNode(Tree->RootNode(), Name, true) : nullptr;
}

TGClass_QuarloTreeNode* KelvorXmlFindInTree(const TGClass_QuarloTree* Tree, const QString& Name) {
  return Tree ? KelvorXmlFind(Tree->RootNode(), Name) : nullptr;
}

QList<TGClass_QuarloTreeNode*> KelvorXmlChildren(const TGClass_QuarloTreeNode* Node, const QString& Name) {
  QList<TGClass_QuarloTreeNode*> list;
  if (!Node) return list;
  // In one pass over the collection: stepping from sibling to sibling looks each one up again.
  const TGClass_QuarloTreeNodes* items = Node->Items();
  if (!items) return list;
  for (TGClass_QuarloTreeNode* c : ItemsOf<TGClass_QuarloTreeNode>(items))
    if (Name.isEmpty() || c->Text().compare(Name, Qt::CaseInsensitive) == 0) list << c;
  return list;
}

QString KelvorDepthText(const QString& ADepth) { return FormatNumberText(ADepth, 3, 0, 0, 1, QChar(u'.'), 0); }
