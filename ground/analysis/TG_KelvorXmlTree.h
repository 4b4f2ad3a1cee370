#pragma once
// Reading the exchange files of the calculation program from the system's XML tree: an
// element is a node named by its tag, its attributes are "name=value" pairs of the node and
// an element holding only text has the extra pair "Text". Element and attribute names are
// compared ignoring case; finding an element takes the first node of that name in document
// order, starting at the given node itself.

#include <QList>
#include <QString>

#include "objectmodel/TG_QuarloTree.h"

// The value of the attribute (or "Text") of that name; empty when the node has none.
QString KelvorXmlAttr(const TGClass_QuarloTreeNode* Node, const QString& Name);
// The node has attribute pairs (the text pair counts).
bool KelvorXmlHasAttrs(const TGClass_QuarloTreeNode* Node);
// The text of the element.
inline QString KelvorXmlText(const TGClass_QuarloTreeNode* Node) { return KelvorXmlAttr(Node, QStringLiteral("Text")); }
// The first node of that name in document order from Start (Start included, its subtree only).
TGClass_QuarloTreeNode* KelvorXmlFind(const TGClass_QuarloTreeNode* Start, const QString& Name);
// The first node of that name in the tree, from its root element.
TGClass_QuarloTreeNode* KelvorXmlFindInTree(const TGClass_QuarloTree* Tree, const QString& Name);
// The first node of that name that holds elements: a group of items, not an item's text
// field of the same name ("Message" groups items whose field is "message").
TGClass_QuarloTreeNode* KelvorXmlFindGroupInTree(const TGClass_QuarloTree* Tree, const QString& Name);
// The direct children, in order; only those of that name unless Name is empty.
QList<TGClass_QuarloTreeNode*> KelvorXmlChildren(const TGClass_QuarloTreeNode* Node, const QString& Name = QString());

// A depth of the exchange files and of the data sequences made from them: the number text
// with three decimals and "." as decimal separator, whatever the user's number format; a
// text that is no number stays as it is.
QString KelvorDepthText(const QString& ADepth);
