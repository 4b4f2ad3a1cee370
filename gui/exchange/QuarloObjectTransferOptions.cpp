/*
 * Shows the option nodes of an object transfer as a tree with check boxes and writes the user's
 * checks back to the transfer. The transfer holds the state; the tree is a copy that Refresh
 * rebuilds whole, while FNodes leads from an item to its node. Rebuilds are queued through a zero
 * timer, because clearing the tree inside its own itemChanged signal would delete the item being
 * handled.
 */
#include "gui/exchange/QuarloObjectTransferOptions.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeWidgetItem>

#include "exchange/import/TG_QuarloObjectTransfer.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
constexpr quint16 QX_Preferences = 1545;
constexpr quint16 QX_Version = 2806;
}  // namespace

TQuarloObjectTransferOptionsView::TQuarloObjectTransferOptionsView(TQuarloCxTreeList& ATree,
                                                                   TGClass_QuarloObjectTransfer& ATransfer)
    : QObject(&ATree), FTree(ATree), FTransfer(ATransfer) {
  FTree.clear();
  FTree.setColumnCount(0);
  FTree.AddColumn(QX_Preferences);
  FTree.AddColumn(QX_Version);
  FTree.setColumnHidden(1, true);
  FTree.setHeaderHidden(true);
  FTree.SimpleView();
  FTree.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  QuarloConnect(&FTree, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* AItem, int AColumn) { ItemChanged(AItem, AColumn); });
  // A change of the options may come from inside a check of this tree: the tree is rebuilt
  // once the check's handling is over.
  FTransfer.OnOptionsChanged = [this] { QuarloSingleShot(0, this, [this] { Refresh(); }); };
  Refresh();
}

// The callback captures this view, so it must be removed here; the transfer therefore has to
// outlive the view.
TQuarloObjectTransferOptionsView::~TQuarloObjectTransferOptionsView() { FTransfer.OnOptionsChanged = nullptr; }

// Searches the map by value, in linear time; a node without an item, such as an invisible one,
// gives nullptr.
QTreeWidgetItem* TQuarloObjectTransferOptionsView::ItemOf(const TTransferOptionNode* ANode) const {
  for (auto it = FNodes.cbegin(); it != FNodes.cend(); ++it)
    if (it.value() == ANode) return it.key();
  return nullptr;
}

void TQuarloObjectTransferOptionsView::Refresh() {
  // Filling sets texts and check states, which emit itemChanged; the flag keeps ItemChanged from
  // taking them for user input.
  FFilling = true;
  FTree.clear();
  FNodes.clear();
  if (TTransferOptionNode* root = FTransfer.OptionsRoot())
    for (const auto& child : root->Children) AddNode(child.get(), nullptr);
  FFilling = false;
}

void TQuarloObjectTransferOptionsView::AddNode(TTransferOptionNode* ANode, QTreeWidgetItem* AParent) {
  // An invisible node drops its whole subtree, even children that are visible themselves.
  if (!ANode->Visible) return;
  auto* item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(&FTree);
  item->setText(0, ANode->Caption());
  item->setText(1, ANode->Code);
  if (ANode->ImageIndex >= 0) item->setIcon(0, QuarloPropertyImage(ANode->ImageIndex));
  Qt::ItemFlags flags = Qt::ItemIsSelectable;
  if (ANode->Enabled) flags |= Qt::ItemIsEnabled;
  // The parent's ChildGroup decides whether a node gets a check box, so a node without a parent
  // has none.
  if (ANode->Parent && ANode->Parent->ChildGroup != togNone) {
    flags |= Qt::ItemIsUserCheckable;
    item->setCheckState(0, ANode->Checked ? Qt::Checked : Qt::Unchecked);
  }
  item->setFlags(flags);
  FNodes.insert(item, ANode);
  for (const auto& child : ANode->Children) AddNode(child.get(), item);
  item->setExpanded(ANode->Expanded);
}

void TQuarloObjectTransferOptionsView::ItemChanged(QTreeWidgetItem* AItem, int AColumn) {
  if (FFilling || AColumn != 0) return;
  TTransferOptionNode* node = FNodes.value(AItem);
  if (!node || !(AItem->flags() & Qt::ItemIsUserCheckable)) return;
  const bool checked = AItem->checkState(0) == Qt::Checked;
  // Other changes in column 0, such as a new text, also arrive here; an equal check state ends
  // them.
  if (checked == node->Checked) return;
  FTransfer.SetOptionChecked(node, checked);
  if (OnUserChange) OnUserChange();
  // A refused change (a radio item unchecked) shows the model's state again.
  QuarloSingleShot(0, this, [this] { Refresh(); });
}
