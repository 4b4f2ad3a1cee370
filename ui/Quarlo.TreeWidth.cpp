#include "ui/Quarlo.TreeWidth.h"

#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

int TreeLabelsWidth(const QTreeWidget* Tree, bool ShownOnly) {
  QStyle* style = Tree->style();
  const int icon = Tree->iconSize().isValid() ? Tree->iconSize().width() : style->pixelMetric(QStyle::PM_SmallIconSize);
  const QFontMetrics metrics = Tree->fontMetrics();
  const int decoration = Tree->rootIsDecorated() ? 1 : 0;
  int widest = 0;
  std::function<void(QTreeWidgetItem*, int)> measure = [&](QTreeWidgetItem* item, int depth) {
    if (ShownOnly && item->isHidden()) return;
    widest = std::max(widest, (depth + decoration) * Tree->indentation() + icon + metrics.horizontalAdvance(item->text(0)));
    if (!ShownOnly || item->isExpanded())
      for (int i = 0; i < item->childCount(); ++i) measure(item->child(i), depth + 1);
  };
  for (int i = 0; i < Tree->topLevelItemCount(); ++i) measure(Tree->topLevelItem(i), 0);
  return widest + 3 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Tree) + 12 + 2 * Tree->frameWidth() +
         style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Tree);
}
