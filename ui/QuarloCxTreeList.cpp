/*
 * Fills a Qt tree widget with program objects, tree nodes or plain texts, and lets callers read
 * and change its columns, check boxes, enabled state, expansion and visibility. Columns are set up
 * first, by AddColumn or one of the Prepare methods; then a list or build method empties the view
 * and adds nodes. State of its own sits beside each node's texts in item data under private roles,
 * while the check-box rule for top-level nodes is a field of the list. Later queries walk the
 * nodes and treat a node that reports children as a group, not as an entry.
 */
#include "ui/QuarloCxTreeList.h"

#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>

#include "base/Quarlo.Text.h"
#include "objectmodel/TG_OBJ.h"
#include "base/StringList.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Variant.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloImages.h"

namespace {

constexpr int kEnabledRole = Qt::UserRole + 111;     // false: disabled by the program
constexpr int kCheckGroupRole = Qt::UserRole + 112;  // the node's children show check boxes
constexpr int kImageValueRole = Qt::UserRole + 113;  // the value of an image cell

// The text of T before its first or last occurrence of c; all of T without one.
QString BeforeChar(const QString& t, QChar c, bool first) {
  const qsizetype i = first ? t.indexOf(c) : t.lastIndexOf(c);
  return i < 0 ? t : t.left(i);
}

bool HasChar(const QString& t, QChar c) { return t.contains(c); }

// The name part of a node text: before the first or last "[", else before the first or
// last TAB, else all of it; trailing blanks removed.
QString NamePart(const QString& t, bool first) {
  // A bracket takes precedence over a TAB, even when the TAB stands before it. For "Steel [S235]
  // [EN]" the first delimiter gives "Steel" and the last gives "Steel [S235]"; the blank before
  // the bracket goes with TrimRight.
  QString name = t;
  if (HasChar(t, u'[')) {
    name = BeforeChar(t, u'[', first);
  } else if (HasChar(t, u'\t')) {
    name = BeforeChar(t, u'\t', first);
  }
  return TrimRight(name);
}

}  // namespace

TQuarloCxTreeList::TQuarloCxTreeList(QWidget* Parent)
    : TQuarloItemView(Parent), FListViewHandler(std::make_unique<TGE_DevExListViewHandler>(this)) {
  // QTreeWidget starts with one column. Setting the count to 0 makes the first AddColumn return
  // index 0 instead of leaving an unnamed column in front.
  setColumnCount(0);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setMouseTracking(true);  // cell hints
}

TQuarloCxTreeList::~TQuarloCxTreeList() = default;

// AParent must not be null. A QVBoxLayout is reused and a missing layout is created, as a widget
// can hold only one. With a layout of another kind the margins are ignored and the list is only
// reparented and shown.
void TQuarloCxTreeList::AlignMargins(QWidget* AParent, int Left, int Top, int Right, int Bottom) {
  setParent(AParent);
  auto* layout = qobject_cast<QVBoxLayout*>(AParent->layout());
  if (!layout && !AParent->layout()) layout = new QVBoxLayout(AParent);
  if (layout) {
    layout->setContentsMargins(Left, Top, Right, Bottom);
    layout->addWidget(this);
  }
  // Qt hides a widget when its parent changes, so it has to be shown again.
  show();
}

void TQuarloCxTreeList::DrawPropertyImage(QPainter& ACanvas, const QRect& VisibleRect, qint32 ImageIndex) {
  // Without an image list, or with an index outside it such as -1 for no image, nothing is drawn.
  if (!PropertyImages || ImageIndex < 0 || ImageIndex >= PropertyImages->Count()) return;
  ACanvas.drawPixmap(VisibleRect.left() + 4, VisibleRect.top() + 2, PropertyImages->Pixmap(ImageIndex));
}

// A node of the list: in a simple view its texts sort without regard to case ("kg" before
// "MPa"), as the user reads them; elsewhere as Qt's items do.
class TQuarloCxTreeListNode : public QTreeWidgetItem {
 public:
  // The flag is read through the owning tree at each comparison, so a node that is in no tree
  // falls back to Qt's order.
  bool operator<(const QTreeWidgetItem& Other) const override {
    const auto* list = qobject_cast<const TQuarloCxTreeList*>(treeWidget());
    if (!list || !list->FCaseInsensitive) return QTreeWidgetItem::operator<(Other);
    const int column = list->sortColumn();
    const int byCase = AnsiCompareText(text(column), Other.text(column));
    // Texts that differ only in case, such as "KG" and "kg", compare as equal above. The exact
    // comparison then decides, so their order doesn't depend on the order of insertion.
    return byCase != 0 ? byCase < 0 : text(column) < Other.text(column);
  }
};

// Nodes of this list are made here, because a plain QTreeWidgetItem would not sort without regard
// to case. The node has no parent yet; the caller must insert it, and until then owns it.
QTreeWidgetItem* TQuarloCxTreeList::CreateItem() const { return new TQuarloCxTreeListNode(); }

void TQuarloCxTreeList::SimpleView() {
  // Setting the flag doesn't sort again what is already in the list; it takes effect with the next
  // sort or insertion.
  FCaseInsensitive = true;
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setSectionsMovable(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
}

int TQuarloCxTreeList::AddColumn(const QString& ColumnCaption, int ColumnWidth) {
  // The old column count is the index of the new column: with two columns present the new one is
  // 2. A width of -1 leaves the width to the header.
  const int index = columnCount();
  setColumnCount(index + 1);
  headerItem()->setText(index, ColumnCaption);
  if (ColumnWidth != -1) setColumnWidth(index, ColumnWidth);
  return index;
}

int TQuarloCxTreeList::AddColumn(quint16 ColumnCaption, int ColumnWidth) {
  return AddColumn(ResStr(ColumnCaption), ColumnWidth);
}

int TQuarloCxTreeList::AddColumn(quint16 ColumnCaption, int ColumnWidth, TQuarloColumnSortOrder ColumnSortType) {
  const int index = AddColumn(ColumnCaption, ColumnWidth);
  ApplySort(index, ColumnSortType);
  return index;
}

void TQuarloCxTreeList::ApplySort(int Column, TQuarloColumnSortOrder Order) {
  // csoNone leaves sorting as it is; it doesn't switch off a sort that an earlier column turned
  // on. When several columns are given an order, the last call wins.
  if (Order == csoNone) return;
  setSortingEnabled(true);
  sortByColumn(Column, Order == csoAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int TQuarloCxTreeList::AddImageColumn(const QString& ColumnCaption, int ColumnWidth, const QList<qint32>& Images) {
  const int index = AddColumn(ColumnCaption, ColumnWidth);
  // The list is the lookup table for SetImageCellValue: a cell's value is a position in it, not an
  // image number.
  FImageColumns.insert(index, Images);
  return index;
}

int TQuarloCxTreeList::AddImageColumn(quint16 ColumnCaption, int ColumnWidth, const QList<qint32>& Images) {
  return AddImageColumn(ResStr(ColumnCaption), ColumnWidth, Images);
}

void TQuarloCxTreeList::SetImageCellValue(QTreeWidgetItem* Node, int Column, int Value) {
  // The raw value is stored even when it has no image, so ImageCellValue returns what was set.
  // With images {12, 15}, value 1 shows image 15, while 2 or -1 clears the icon. A column that was
  // not added as an image column yields an empty list and so no icon.
  Node->setData(Column, kImageValueRole, Value);
  const QList<qint32> images = FImageColumns.value(Column);
  Node->setIcon(Column, Value >= 0 && Value < images.size() ? QuarloPropertyImage(images[Value]) : QIcon());
}

int TQuarloCxTreeList::ImageCellValue(const QTreeWidgetItem* Node, int Column) const {
  const QVariant v = Node->data(Column, kImageValueRole);
  // A cell that was never set reads as -1, which tells it from value 0, the first image.
  return v.isValid() ? v.toInt() : -1;
}

void TQuarloCxTreeList::ChangeColumnName(int ColumnIndex, const QString& ColumnCaption) {
  // An index outside the columns is ignored, so the -1 of IndexOfColumnName can be passed on
  // directly.
  if (ColumnIndex < 0 || ColumnIndex >= columnCount()) return;
  headerItem()->setText(ColumnIndex, ColumnCaption);
}

void TQuarloCxTreeList::ChangeColumnName(int ColumnIndex, quint16 ColumnCaption) {
  ChangeColumnName(ColumnIndex, ResStr(ColumnCaption));
}

int TQuarloCxTreeList::IndexOfColumnName(const QString& AColumnCaption) const {
  for (int i = 0; i < columnCount(); ++i)
    if (headerItem()->text(i) == AColumnCaption) return i;
  return -1;
}

int TQuarloCxTreeList::PrepareAsListBox(quint16 ColumnCaption, TQuarloColumnSortOrder ColumnSortType) {
  // The column is made and its sort switched on while the list is still empty; nodes added
  // afterwards are placed by the comparison that SimpleView selects.
  const int column = AddColumn(ColumnCaption, -1, ColumnSortType);
  header()->setStretchLastSection(true);
  setRootIsDecorated(false);
  setIconSize(QSize(0, 0));
  SimpleView();
  return column;
}

int TQuarloCxTreeList::PrepareAsCheckListBox(quint16 ColumnCaption, TQuarloColumnSortOrder ColumnSortType) {
  const int column = PrepareAsListBox(ColumnCaption, ColumnSortType);
  // Null stands for the root. The setting reaches only top-level nodes added through
  // PrepareNewChild from now on, so it has to come before filling; clear() doesn't reset it.
  SetCheckGroup(nullptr, true);
  return column;
}

int TQuarloCxTreeList::PrepareAsDescriptorList(quint16 NameColumnCaption, quint16 DescColumnCaption) {
  const int column = AddColumn(NameColumnCaption, -1, csoAscending);
  // The 30 is only a starting width, since the last section is stretched over the remaining space.
  AddColumn(DescColumnCaption, 30);
  header()->setStretchLastSection(true);
  setRootIsDecorated(false);
  setIconSize(QSize(0, 0));
  SimpleView();
  return column;
}

void TQuarloCxTreeList::AddListBoxItems(TG_Quarlo* CollectionClass) {
  // The batch object lives until the method returns and so spans both the clearing and the
  // refilling. A null collection leaves the list empty.
  TViewBatch batch(this);
  clear();
  if (!CollectionClass) return;
  for (TG_Object* item : CollectionClass->Items())
    if (TG_Quarlo* q = item->AsQuarlo()) AddListBoxItem(q);
}

QTreeWidgetItem* TQuarloCxTreeList::AddListBoxItem(TG_Quarlo* CollectionItem) {
  QTreeWidgetItem* node = AddItem();
  node->setText(0, CollectionItem->CollectionItemListBoxText());
  // The link to the object is what ViewItemQuarlo looks up later, for instance in NodeObjectClass
  // and SetVisibleNodes.
  SetViewItemObject(node, CollectionItem);
  return node;
}

QTreeWidgetItem* TQuarloCxTreeList::AddListBoxText(const QString& Value) {
  QTreeWidgetItem* node = AddItem();
  node->setText(0, Value);
  return node;
}

// Gives a new node its check box when its future parent is a check group. The parent is passed in
// because the child isn't inserted yet; null means top level. Changing the group setting later
// doesn't touch children that already exist.
void TQuarloCxTreeList::PrepareNewChild(QTreeWidgetItem* Parent, QTreeWidgetItem* Child) {
  if (IsCheckGroup(Parent)) {
    Child->setFlags(Child->flags() | Qt::ItemIsUserCheckable);
    Child->setCheckState(0, Qt::Unchecked);
  }
}

QTreeWidgetItem* TQuarloCxTreeList::AddItem() {
  QTreeWidgetItem* node = CreateItem();
  PrepareNewChild(nullptr, node);
  addTopLevelItem(node);
  return node;
}

QTreeWidgetItem* TQuarloCxTreeList::AddChildQuarloClass(QTreeWidgetItem* Parent, TG_Quarlo* QuarloClass,
                                                       const QList<int>& Properties) {
  QTreeWidgetItem* node = CreateItem();
  PrepareNewChild(Parent, node);
  SetViewItemObject(node, QuarloClass);
  SetItemImage(node, QuarloClass->GetImageIndex());
  // The position in Properties is the column: with {5, 2}, property 5 goes to column 0 and
  // property 2 to column 1. QuarloClass must not be null.
  for (int i = 0; i < Properties.size(); ++i)
    node->setText(i, QuarloClass->GetPVVariant(Properties[i]).AsString());
  if (Parent) {
    Parent->addChild(node);
  } else {
    addTopLevelItem(node);
  }
  return node;
}

QTreeWidgetItem* TQuarloCxTreeList::AddCheckItem(QTreeWidgetItem* AParent, quint16 ACaption, qint32 AImageIndex,
                                                bool AChecked) {
  QTreeWidgetItem* node = CreateItem();
  node->setText(0, ResStr(ACaption));
  SetItemImage(node, AImageIndex);
  // This node gets a check box whatever its parent's group setting is, which is why
  // PrepareNewChild isn't called.
  node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
  node->setCheckState(0, AChecked ? Qt::Checked : Qt::Unchecked);
  if (AParent) {
    AParent->addChild(node);
  } else {
    addTopLevelItem(node);
  }
  return node;
}

void TQuarloCxTreeList::BuildFromQuarloClass(TG_Quarlo* AQuarloClass) {
  TViewBatch batch(this);
  clear();
  // The object fills the list itself, through the handler that the constructor bound to this list.
  // A null object leaves the list empty.
  if (AQuarloClass) AQuarloClass->ListViewUI_Build(FListViewHandler.get());
}

QTreeWidgetItem* TQuarloCxTreeList::AddQuarloTreeNode(TGClass_QuarloTreeNode* QuarloTreeNode,
                                                     QTreeWidgetItem* ParentNode, TQuarloTreeBuildOptions Options) {
  QTreeWidgetItem* node = CreateItem();
  PrepareNewChild(ParentNode, node);
  TG_Quarlo* ext = QuarloTreeNode->ExtData();
  // For this data class the columns come from its properties, and the options that split a node
  // text are not consulted.
  if (ext && ext->ClassName() == QLatin1String("TGClass_TreeNodeData")) {
    // Name (1), Descriptor (2), MesUnit (3), SymbolCAS (4).
    node->setText(0, ext->GetPVString(1));
    node->setText(1, ext->GetPVString(2));
    node->setText(2, ext->GetPVString(3));
    if (columnCount() > 3) node->setText(3, ext->GetPVString(4));
  } else {
    const QString t = QuarloTreeNode->Text();
    if (!Options.Contains(qtbo_NameDescriptor)) {
      node->setText(0, t);
    } else if (Options.Contains(qtbo_DescTab)) {
      // Only the first TAB divides: "A", TAB, "B", TAB, "C" puts "A" in column 0 and the rest,
      // with its TAB, in column 1. Without a TAB column 1 is cleared.
      const qsizetype tab = t.indexOf(u'\t');
      node->setText(0, tab < 0 ? t : t.left(tab));
      node->setText(1, tab < 0 ? QString() : t.mid(tab + 1));
    } else {
      node->setText(0, NamePart(t, Options.Contains(qtbo_DescFirstDelimiter)));
      const QString d = ExtractLastBracketed(t, u'[', u']');
      if (Options.Contains(qtbo_CASNumber)) {
        // The bracketed part may hold two values: "abc|123" gives "abc" in column 1 and "123" in
        // column 2. Without a bar all of it goes to column 1.
        const qsizetype bar = d.indexOf(u'|');
        node->setText(1, bar < 0 ? d : d.left(bar));
        node->setText(2, bar < 0 ? QString() : d.mid(bar + 1));
      } else {
        node->setText(1, d);
      }
    }
  }
  // The mark concerns the children of this node, not the node itself, whose check box was settled
  // by PrepareNewChild above. It must be set before AddQuarloTreeNodeClass adds the children, or
  // they get no check boxes.
  if (Options.Contains(qtbo_CheckGroup)) node->setData(0, kCheckGroupRole, true);
  // A node marked "Group=1" stands for a group even while it holds no child.
  if (QuarloTreeNode->Attributes && QuarloTreeNode->Attributes->Values(QStringLiteral("Group")) == QLatin1String("1"))
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  // State 3 or 4 gives a disabled node. In a build with check groups, BuildFromQuarloTree may
  // replace this for nodes that report children.
  SetNodeEnabled(node, QuarloTreeNode->StateIndex != 3 && QuarloTreeNode->StateIndex != 4);
  SetItemImage(node, QuarloTreeNode->GetImageIndex());
  SetViewItemUntyped(node, QuarloTreeNode->Data());
  if (ParentNode) {
    ParentNode->addChild(node);
  } else {
    addTopLevelItem(node);
  }
  return node;
}

QTreeWidgetItem* TQuarloCxTreeList::AddQuarloTreeNodeClass(TGClass_QuarloTreeNode* QuarloTreeNode,
                                                          QTreeWidgetItem* ParentNode,
                                                          TQuarloTreeBuildOptions Options) {
  // The parent is added first, so that each child finds it in place and marked as a check group
  // where the options ask for it.
  QTreeWidgetItem* node = AddQuarloTreeNode(QuarloTreeNode, ParentNode, Options);
  TGClass_QuarloTreeNodes* children = QuarloTreeNode->Items();
  for (int i = 0; children && i < children->Count(); ++i) AddQuarloTreeNodeClass(children->Node(i), node, Options);
  return node;
}

void TQuarloCxTreeList::BuildFromQuarloTree(TGClass_QuarloTree* QuarloTree, TQuarloTreeBuildOptions Options) {
  TViewBatch batch(this);
  clear();
  if (!QuarloTree) return;
  TGClass_QuarloTreeNodes* nodes = QuarloTree->Items();
  for (int i = 0; nodes && i < nodes->Count(); ++i) AddQuarloTreeNodeClass(nodes->Node(i), nullptr, Options);
  // Without check groups each node keeps the state taken from its StateIndex.
  if (!Options.Contains(qtbo_CheckGroup) || topLevelItemCount() == 0) return;
  // A node that reports children is enabled when at least one child is, bottom-up.
  std::function<bool(QTreeWidgetItem*)> recompute = [&](QTreeWidgetItem* node) {
    // A node without children to report keeps its own state and passes it up.
    if (!ReportsChildren(node)) return NodeEnabled(node);
    bool any = false;
    // The recursive call stands before the "||" on purpose: the other way round, the first enabled
    // child would stop the evaluation and leave the groups below its later siblings unvisited.
    for (int i = 0; i < node->childCount(); ++i) any = recompute(node->child(i)) || any;
    // This overrides the group's own StateIndex: a group in state 3 with one enabled child becomes
    // enabled, and a "Group=1" node with no child becomes disabled.
    SetNodeEnabled(node, any);
    return any;
  };
  for (int i = 0; i < topLevelItemCount(); ++i) recompute(topLevelItem(i));
}

QTreeWidgetItem* TQuarloCxTreeList::Selected() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  // The list allows selecting several nodes; then, as with none, the result is null rather than an
  // arbitrary pick.
  return selected.size() == 1 ? selected.first() : nullptr;
}

QString TQuarloCxTreeList::SelectedDescriptor() const {
  QTreeWidgetItem* node = Selected();
  return node ? node->text(1) : QString();
}

bool TQuarloCxTreeList::NodeIsObjectClass(QTreeWidgetItem* Node, TG_QuarloClass AObjectClass) const {
  return NodeObjectClass(Node, AObjectClass) != nullptr;
}

TG_Quarlo* TQuarloCxTreeList::NodeObjectClass(QTreeWidgetItem* Node, TG_QuarloClass AObjectClass) const {
  TG_Quarlo* object = ViewItemQuarlo(Node);
  // Objects of a derived class match too. A node without an object and a null class both give
  // null.
  return object && AObjectClass && object->InheritsFrom(AObjectClass) ? object : nullptr;
}

TG_Quarlo* TQuarloCxTreeList::SelectedObjectClass(TG_QuarloClass AObjectClass) const {
  return NodeObjectClass(Selected(), AObjectClass);
}

QTreeWidgetItem* TQuarloCxTreeList::FindNode(const QString& SearchText, int Column,
                                            TStringSearchType SearchType) const {
  for (QTreeWidgetItem* node : AllViewItems(this)) {
    const QString text = node->text(Column);
    // The whole cell text has to match, not a part of it. Any search type other than
    // stst_CaseSensitive ignores case.
    if (SearchType == stst_CaseSensitive ? text == SearchText : AnsiSameText(text, SearchText)) return node;
  }
  return nullptr;
}

bool TQuarloCxTreeList::IsChecked(const QTreeWidgetItem* Node) const {
  return Node->data(0, Qt::CheckStateRole).isValid() && Node->checkState(0) == Qt::Checked;
}

void TQuarloCxTreeList::SetChecked(QTreeWidgetItem* Node, bool Value) {
  // Makes the node checkable as well, so a node without a check box gets one, even when Value is
  // false.
  Node->setFlags(Node->flags() | Qt::ItemIsUserCheckable);
  Node->setCheckState(0, Value ? Qt::Checked : Qt::Unchecked);
}

bool TQuarloCxTreeList::NodeEnabled(const QTreeWidgetItem* Node) const {
  const QVariant v = Node->data(0, kEnabledRole);
  // A node whose state was never set counts as enabled.
  return !v.isValid() || v.toBool();
}

void TQuarloCxTreeList::SetNodeEnabled(QTreeWidgetItem* Node, bool Value) {
  // The state is kept twice because Qt also disables the children of a disabled item. The role
  // holds what was set for this node itself, and NodeEnabled reads that.
  Node->setData(0, kEnabledRole, Value);
  Node->setDisabled(!Value);
}

void TQuarloCxTreeList::SetCheckGroup(QTreeWidgetItem* Node, bool Value) {
  if (!Node) {
    FRootCheckGroup = Value;
    return;
  }
  Node->setData(0, kCheckGroupRole, Value);
}

bool TQuarloCxTreeList::IsCheckGroup(const QTreeWidgetItem* Node) const {
  return Node ? Node->data(0, kCheckGroupRole).toBool() : FRootCheckGroup;
}

bool TQuarloCxTreeList::ReportsChildren(const QTreeWidgetItem* Node) const {
  // True for a node marked as a group even while it is empty. Otherwise only children that aren't
  // hidden count, so the answer changes with the filter of SetVisibleNodes.
  if (Node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator) return true;
  for (int i = 0; i < Node->childCount(); ++i)
    if (!Node->child(i)->isHidden()) return true;
  return false;
}

// A checked group doesn't count here or in CheckedCount; only nodes that report no children do. A
// checked node whose children are all hidden counts as a leaf, unless it is marked as a group.
bool TQuarloCxTreeList::HasCheckedLeaf() const {
  for (QTreeWidgetItem* node : AllViewItems(this))
    if (IsChecked(node) && !ReportsChildren(node)) return true;
  return false;
}

int TQuarloCxTreeList::CheckedCount() const {
  int n = 0;
  for (QTreeWidgetItem* node : AllViewItems(this))
    if (IsChecked(node) && !ReportsChildren(node)) ++n;
  return n;
}

QPoint TQuarloCxTreeList::PopupPos(int Column) const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  // With nothing selected the menu position is the top left corner of the list.
  if (selected.isEmpty()) return mapToGlobal(QPoint(0, 0));
  const QRect rect = visualItemRect(selected.first());
  int x = rect.left();
  // Adds the widths of the columns before Column: with widths 100 and 50, column 2 starts 150 to
  // the right of the node's left edge. The position lies at the bottom of the first selected node.
  for (int c = 0; c < Column && c < columnCount(); ++c) x += columnWidth(c);
  return viewport()->mapToGlobal(QPoint(x, rect.bottom()));
}

void TQuarloCxTreeList::GetExpandedNodes(QStringList& AList) const {
  AList.clear();
  // Nodes are remembered by the text of column 0 alone, so an empty text is left out, as it could
  // not be found again.
  for (QTreeWidgetItem* node : AllViewItems(this))
    if (ReportsChildren(node) && node->isExpanded() && !node->text(0).isEmpty()) AList.append(node->text(0));
}

void TQuarloCxTreeList::SetExpandedNodes(const QStringList& ANodeList) {
  TViewBatch batch(this);
  for (const QString& text : ANodeList) {
    // The text search walks only what is reachable through expanded nodes.
    QTreeWidgetItem* found = nullptr;
    QList<QTreeWidgetItem*> stack;
    // Pushed in reverse, so that takeLast visits the nodes from top to bottom; of several equal
    // texts the topmost one reachable is taken.
    for (int i = topLevelItemCount() - 1; i >= 0; --i) stack.append(topLevelItem(i));
    while (!stack.isEmpty() && !found) {
      QTreeWidgetItem* node = stack.takeLast();
      if (node->text(0) == text) {
        found = node;
        break;
      }
      // Children of a collapsed node are not searched, so a parent has to stand before its child
      // in the list. With "Plant", "Pumps" both open; in the reverse order "Pumps" isn't found
      // while "Plant" is still closed.
      if (node->isExpanded())
        for (int i = node->childCount() - 1; i >= 0; --i) stack.append(node->child(i));
    }
    if (found && ReportsChildren(found)) ExpandItem(found, false);
  }
}

void TQuarloCxTreeList::SetVisibleNodes(const QString& ASearchString, int AClassType, const QList<int>& AColumnIndex) {
  TViewBatch batch(this);
  if (ASearchString.isEmpty()) {
    // An empty search shows every node again, including those hidden by RemoveUselessParents.
    for (QTreeWidgetItem* node : AllViewItems(this)) node->setHidden(false);
    return;
  }
  std::function<void(QTreeWidgetItem*)> visit = [&](QTreeWidgetItem* node) {
    TG_Quarlo* object = ViewItemQuarlo(node);
    // Only objects of the wanted class are matched against the search. One hit in any of the given
    // columns shows the node; an empty column list hides all of them.
    if (object && object->IsClassType(AClassType)) {
      bool hit = false;
      for (int column : AColumnIndex) {
        if (ContainsTextIgnoreCase(ASearchString, node->text(column))) {
          hit = true;
          break;
        }
      }
      node->setHidden(!hit);
      // What lies below a matched object is not visited and keeps its own hidden state.
      return;
    }
    // The children come first, because ReportsChildren below looks at the hidden state they have
    // just been given. A parent thus stays visible as long as something under it does, or when it
    // is marked as a group.
    for (int i = 0; i < node->childCount(); ++i) visit(node->child(i));
    node->setHidden(!ReportsChildren(node));
  };
  for (int i = 0; i < topLevelItemCount(); ++i) visit(topLevelItem(i));
}

void TQuarloCxTreeList::RemoveUselessParents() {
  TViewBatch batch(this);
  bool changed = true;
  // Hiding a node can leave its own parent without a visible child, so the passes repeat until one
  // hides nothing. This ends, as each further pass needs a newly hidden node.
  while (changed) {
    changed = false;
    for (QTreeWidgetItem* node : AllViewItems(this)) {
      // Nodes without any child are entries rather than parents and stay as they are; hidden ones
      // need no further check.
      if (node->isHidden() || node->childCount() == 0) continue;
      bool visibleChild = false;
      for (int i = 0; i < node->childCount() && !visibleChild; ++i) visibleChild = !node->child(i)->isHidden();
      if (!visibleChild) {
        node->setHidden(true);
        changed = true;
      }
    }
  }
}
