#pragma once
// The width a tree widget needs to show its labels whole: indentation by depth, the icon, the
// text, the item's own margins and the icon's gap, the frame and a vertical scroll bar.
class QTreeWidget;

// ShownOnly: only items that are not hidden and whose parents are open; else every item.
int TreeLabelsWidth(const QTreeWidget* Tree, bool ShownOnly);
