#pragma once
// The drag from the navigation tree that the section and site-plan tools take: the selected
// node of a navigation tree that is a location, a measuring point, an object query or a
// measuring-point query.
#include <QEvent>

class TQOM_Elementar;

bool SectionToolAcceptsNode(TQOM_Elementar* ANode);
// For a drag-enter, drag-move or drop event of a tree-node drag whose node is taken: the
// node (the event accepted); nullptr otherwise (the event left alone).
TQOM_Elementar* SectionToolDragNode(QEvent* AEvent);
