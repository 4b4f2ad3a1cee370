/*
 * Turns a drag event into the model node being dragged. Event type and mime format show whether it
 * is a tree-node drag; the node itself is the current item of the source tree, not something read
 * from the mime data, so a drag whose source is no such tree yields nothing.
 */
#include "methods/Tool_CrossSection_Drag.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidgetItem>

#include "methods/Meth_ProjectAddObjects.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"

bool SectionToolAcceptsNode(TQOM_Elementar* ANode) {
  return ANode && (QuarloDynCast<TQOMDB_Object>(ANode) || QuarloDynCast<TQOMDB_MesPoint>(ANode) ||
                   QuarloDynCast<TQOMDB_ObjectQuery>(ANode) || QuarloDynCast<TQOMDB_MesQuery>(ANode));
}

TQOM_Elementar* SectionToolDragNode(QEvent* AEvent) {
  if (AEvent->type() != QEvent::DragEnter && AEvent->type() != QEvent::DragMove && AEvent->type() != QEvent::Drop)
    return nullptr;
  // QDragEnterEvent and QDragMoveEvent derive from QDropEvent, so this cast holds for the three
  // types admitted above.
  auto* e = static_cast<QDropEvent*>(AEvent);
  if (!e->mimeData() || !e->mimeData()->hasFormat(QLatin1String(QuarloTreeNodeMimeType))) return nullptr;
  auto* tree = qobject_cast<TQuarloTreeView*>(e->source());
  QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
  TQOM_Elementar* node = item ? QuarloDynCast<TQOM_Elementar>(ViewItemQuarlo(item)) : nullptr;
  if (!SectionToolAcceptsNode(node)) return nullptr;
  e->acceptProposedAction();
  return node;
}
