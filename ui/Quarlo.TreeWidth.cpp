#include "ui/Quarlo.TreeWidth.h"

#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

int TreeLabelsWidth(const QTreeWidget* Tree, bool ShownOnly) {
  QStyle* style = Tree->style();
  const int icon = Tree->iconSize().isValid() ? Tree->iconSize().width() : style->pixelMetric(QStyle::PM_SmallIconSize);
  const int decoration = Tree->rootIsDecorated() ? 1 : 0;
  // A check box beside the label: its indicator and the gap after it.
  const int check = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, Tree) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, Tree);
  int widest = 0;
  std::function<void(QTreeWidgetItem*, int)> measure = [&](QTreeWidgetItem* item, int depth) {
    if (ShownOnly && item->isHidden()) return;
    // The item's own font (a bold label is wider).
    const QFontMetrics metrics = item->data(0, Qt::FontRole).isValid() ? QFontMetrics(item->font(0)) : Tree->fontMetrics();
    const int box = item->data(0, Qt::CheckStateRole).isValid() ? check : 0;
    widest = std::max(widest,
                      (depth + decoration) * Tree->indentation() + icon + box + metrics.horizontalAdvance(item->text(0)));
    if (!ShownOnly || item->isExpanded())
      for (int i = 0; i < item->childCount(); ++i) measure(item->child(i), depth + 1);
  };
  for (int i = 0; i < Tree->topLevelItemCount(); ++i) measure(Tree->topLevelItem(i), 0);
  return widest + 3 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Tree) + 12 + 2 * Tree->frameWidth() +
         style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Tree);
}
