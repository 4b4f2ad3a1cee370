/*
 * Fills and changes tree and list widgets for objects that know them only through handlers working
 * with void pointers to items. A handler call goes to TQuarloItemView, which keeps data reference,
 * kind, image and state number on the item under private roles. Nested updates are counted, and
 * changes made by code run under TViewInternalChange, so the expand handler does not take them for
 * user actions. When a node's children are removed inside an update, the view may keep them as
 * spares; AddChildRun then gives them new values, and whatever is left unused is deleted before
 * the outermost EndUpdate turns painting on again.
 */
#include "ui/Quarlo.TreeViews.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <exception>
#include <typeinfo>

#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_QuarloTree.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloCxTreeList.h"

namespace {

// These roles lie above Qt::UserRole, so they do not collide with Qt's own roles. The last two
// hold plain numbers beside the picture, because an icon cannot be turned back into its number.
constexpr int kDataRole = Qt::UserRole + 101;
constexpr int kDataKindRole = Qt::UserRole + 102;
constexpr int kImageRole = Qt::UserRole + 103;
constexpr int kStateRole = Qt::UserRole + 104;

// No type check takes place: the pointer must be one that was handed out as a QTreeWidgetItem*,
// and null stays null.
QTreeWidgetItem* AsItem(void* Node) { return static_cast<QTreeWidgetItem*>(Node); }

// An item of the tree view (the object manager's tree): the first column's text, data
// reference, data kind, image and state image numbers and picture are fields of the item
// instead of item values. A query node shows thousands of such items at once; each is made,
// drawn and freed without a list of values, and a refresh can give an item a new node's
// values in place (Reset). They answer and change as item values would, and a copy takes
// them along. The tree list and the list views, whose rows Qt may drag as item values, keep
// plain items.
// The fields are held as their own types (a text, a pointer, numbers, a picture) with a mark
// each whether it is set, in few bytes next to the item's own: a refresh walks thousands of
// items twice (kept as spares, then reset), and each walk then reads one or two cache lines
// an item instead of five. A value of another type than its field's is kept as an item value
// instead and answered from there, as a plain item would.
class TViewTreeItem final : public QTreeWidgetItem {
 public:
  // The call names the base class because the override below would store the empty value in the
  // field and leave the item without a column.
  TViewTreeItem() {
    // The item has its one column as a plain item with a text has (its text is a field).
    QTreeWidgetItem::setData(0, Qt::DisplayRole, QVariant());
  }
  // Qt's copy constructor takes item values and flags but no children; clone() adds those.
  TViewTreeItem(const TViewTreeItem& AOther) = default;

  // A new item, or a spare one (see TQuarloItemView::RemoveItem), takes the node's values;
  // nothing is reported (a new item is not in a control yet, and the view tells of a run of
  // spares at once).
  void Reset(const TQuarloItemView::TRunNode& ANode, const QIcon& AIcon, bool AWithState) {
    // Only for an item with FieldsOnly(): FAsValue is not cleared here, so a field kept as an item
    // value would go on answering with its old value.
    FText = ANode.Name;
    FData = quintptr(ANode.Data);
    FKind = int(TViewDataKind::Object);
    FImage = ANode.Image;
    FState = ANode.State;
    // Text, image and icon give 1 + 8 + 32 = 41; with data and kind it is 47, with the state 63. A
    // bit left out makes the field answer as unset, even if a spare still has an old number in it.
    quint8 set = kText | kImage | kIcon;
    if (ANode.Data) set |= kData | kKind;
    if (AWithState) set |= kState;
    FSet = set;
    // A spare keeps its picture when it is the same.
    if (FIcon.cacheKey() != AIcon.cacheKey()) FIcon = AIcon;
    FSpare = false;
    setChildIndicatorPolicy(ANode.HasChildren ? QTreeWidgetItem::ShowIndicator
                                              : QTreeWidgetItem::DontShowIndicatorWhenChildless);
  }
  // Kept as a spare: the item no longer refers to its node's data, nor shows its name to a
  // search.
  void MakeSpare() {
    // Image, state and icon stay, so that Reset can reuse the picture: a mark of 47 becomes 40.
    // The item remains a row of the model until it is reset or dropped.
    FText = QString();
    FSet &= quint8(~(kText | kData | kKind));
    FSpare = true;
  }
  bool Spare() const { return FSpare; }
  // Only the item's fields were ever set (no other column or role: a reset item is then the
  // same as a new one).
  bool FieldsOnly() const { return FFieldsOnly; }

  // Column 0 with one of the known roles is answered from the fields; other columns and roles, and
  // fields that moved to item values, go to the base class.
  QVariant data(int Column, int Role) const override {
    const quint8 field = Column == 0 ? Field(Role) : 0;
    if (!field || (FAsValue & field)) return QTreeWidgetItem::data(Column, Role);
    return Value(field);
  }

  // Qt's setText and setIcon end up here too, so the fields follow the ordinary item calls. For
  // example, an image number given as a text fails Holds: bit 8 goes into FAsValue, the text
  // becomes an item value, and from then on integers for that role are stored there as well.
  void setData(int Column, int Role, const QVariant& Value) override {
    const quint8 field = Column == 0 ? Field(Role) : 0;
    if (!field || (FAsValue & field) || !Holds(field, Value)) {
      // This also rules the item out as a spare, since Reset could not take such a value away
      // again.
      FFieldsOnly = false;
      // A field given a value of another type keeps it as an item value from now on.
      if (field && !(FAsValue & field)) {
        FAsValue |= field;
        FSet &= quint8(~field);
      }
      QTreeWidgetItem::setData(Column, Role, Value);
      return;
    }
    // The parameter hides the method of the same name, hence this->. Without the early return,
    // setting an equal text would report a change to the view each time.
    if ((FSet & field) && this->Value(field) == Value) return;  // unchanged, as an item value
    Store(field, Value);
    emitDataChanged();
  }

  // Each child is cloned through its own virtual clone(), so the whole subtree keeps its item
  // types. The caller owns the copy.
  QTreeWidgetItem* clone() const override {
    auto* copy = new TViewTreeItem(*this);
    for (int i = 0; i < childCount(); ++i) copy->addChild(child(i)->clone());
    return copy;
  }

 private:
  enum : quint8 { kText = 1, kData = 2, kKind = 4, kImage = 8, kState = 16, kIcon = 32 };

  // Display and edit role share one field, as they share one value in a plain Qt item. 0 means
  // that no field serves the role.
  static quint8 Field(int Role) {
    switch (Role) {
      case Qt::DisplayRole:
      case Qt::EditRole: return kText;
      case kDataRole: return kData;
      case kDataKindRole: return kKind;
      case kImageRole: return kImage;
      case kStateRole: return kState;
      case Qt::DecorationRole: return kIcon;
      default: return 0;
    }
  }
  // Whether AValue is nothing or of the field's own type.
  static bool Holds(quint8 AField, const QVariant& AValue) {
    // An empty value fits each field: Store takes it as the order to unset the field.
    if (!AValue.isValid()) return true;
    switch (AField) {
      case kText: return AValue.metaType() == QMetaType::fromType<QString>();
      case kData: return AValue.metaType() == QMetaType::fromType<quintptr>();
      case kIcon: return AValue.metaType() == QMetaType::fromType<QIcon>();
      // Kind, image and state must be exactly int; a value of another number type is not converted
      // but kept as an item value.
      default: return AValue.metaType() == QMetaType::fromType<int>();
    }
  }
  QVariant Value(quint8 AField) const {
    // An unset field gives an invalid QVariant and not 0, so ItemImage and ItemState can tell
    // "none" (-1) from number 0.
    if (!(FSet & AField)) return QVariant();
    switch (AField) {
      case kText: return QVariant(FText);
      case kData: return QVariant::fromValue(FData);
      case kKind: return QVariant(FKind);
      case kImage: return QVariant(FImage);
      case kState: return QVariant(FState);
      default: return QVariant::fromValue(FIcon);
    }
  }
  // Reads the variant's memory without conversion, so the caller must have checked the value with
  // Holds first.
  void Store(quint8 AField, const QVariant& AValue) {
    if (!AValue.isValid()) {
      FSet &= quint8(~AField);
      // Text and icon are emptied to release what they share; the numbers may stay, since no one
      // reads them without their mark.
      if (AField == kText) FText = QString();
      if (AField == kIcon) FIcon = QIcon();
      return;
    }
    FSet |= AField;
    switch (AField) {
      case kText: FText = *static_cast<const QString*>(AValue.constData()); break;
      case kData: FData = *static_cast<const quintptr*>(AValue.constData()); break;
      case kKind: FKind = *static_cast<const int*>(AValue.constData()); break;
      case kImage: FImage = *static_cast<const int*>(AValue.constData()); break;
      case kState: FState = *static_cast<const int*>(AValue.constData()); break;
      default: FIcon = *static_cast<const QIcon*>(AValue.constData()); break;
    }
  }

  // The marks stand first, next to the item's own members.
  quint8 FSet = 0;      // the fields that hold a value
  // A bit set here is not taken back during the item's life, and setData clears the same bit in
  // FSet.
  quint8 FAsValue = 0;  // the fields whose value is an item value (of another type)
  bool FSpare = false;
  // Goes to false with the first value stored outside the fields and stays there. Flags are not
  // covered, as setFlags does not pass through setData; AddChildRun compares them itself.
  bool FFieldsOnly = true;
  QString FText;
  quintptr FData = 0;
  QIcon FIcon;
  qint32 FKind = 0;
  qint32 FImage = 0;
  qint32 FState = 0;
};

// The item as a tree view item, nullptr for any other (the class is final: its type alone
// tells, without a search of the class tree).
TViewTreeItem* AsTreeItem(QTreeWidgetItem* AItem) {
  // The null test must come first, because typeid on a dereferenced null pointer throws.
  return AItem && typeid(*AItem) == typeid(TViewTreeItem) ? static_cast<TViewTreeItem*>(AItem) : nullptr;
}
const TViewTreeItem* AsTreeItem(const QTreeWidgetItem* AItem) {
  return AItem && typeid(*AItem) == typeid(TViewTreeItem) ? static_cast<const TViewTreeItem*>(AItem) : nullptr;
}

// Null and items of other types count as not spare, so callers need no test of their own.
bool IsSpare(const QTreeWidgetItem* AItem) {
  const TViewTreeItem* item = AsTreeItem(AItem);
  return item && item->Spare();
}

// The flags a new item has.
Qt::ItemFlags NewItemFlags() {
  // Read once from a temporary item; AddChildRun uses them to find spares whose flags were
  // changed.
  static const Qt::ItemFlags flags = QTreeWidgetItem().flags();
  return flags;
}

// The picture of an image number; a run asks again only when the number changes.
class TRunPictures {
 public:
  // For the image numbers 4, 4, 4, 7 the picture is looked up twice. The reference refers to the
  // one cached icon, which the next other number replaces, so the caller must copy it before
  // asking again, as Reset does.
  const QIcon& Picture(qint32 AImage) {
    if (!FValid || AImage != FImage) {
      FIcon = QuarloPropertyImage(AImage);
      FImage = AImage;
      FValid = true;
    }
    return FIcon;
  }

 private:
  bool FValid = false;
  qint32 FImage = 0;
  QIcon FIcon;
};

// Draws the state image before the item's own picture and text.
class TStateImageDelegate : public QStyledItemDelegate {
 public:
  // The view is the parent and frees the delegate, so the plain pointer FView stays valid as long
  // as the delegate is used.
  explicit TStateImageDelegate(TQuarloItemView* View) : QStyledItemDelegate(View), FView(View) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!FView->ShowStateImages() || index.column() != 0) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    // An item without a state gets -1. The rest is moved to the right even when no picture
    // results, so that the texts of all rows stay in line.
    const QVariant state = index.data(kStateRole);
    const int stateIndex = state.isValid() ? state.toInt() : -1;
    QStyleOptionViewItem rest = option;
    rest.rect.setLeft(option.rect.left() + kQuarloStateImageWidth);
    const QIcon icon = QuarloStateImage(stateIndex);
    if (!icon.isNull()) {
      // The 16-pixel box is centred in the row: in a row 20 high it starts 2 pixels below the top,
      // in one 17 high at the top.
      const QRect box(option.rect.left() + 1, option.rect.top() + (option.rect.height() - 16) / 2, 16, 16);
      icon.paint(painter, box);
    }
    QStyledItemDelegate::paint(painter, rest, index);
  }

  // Widens column 0 by the same amount that paint() moves the text, otherwise the end of the text
  // would be cut off. The least height of 17 leaves room for the 16-pixel picture.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (FView->ShowStateImages() && index.column() == 0) size.rwidth() += kQuarloStateImageWidth;
    size.setHeight(qMax(size.height(), 17));
    return size;
  }

 private:
  TQuarloItemView* FView;
};

// The item's subtree with each node's expanded flag, so a move can restore it.
void CollectExpanded(QTreeWidgetItem* item, QList<QPair<QTreeWidgetItem*, bool>>& out) {
  // Must run while the item is still in its view, because the expanded flag belongs to the view
  // and is lost when the item is taken out. Parents come before their children in the list.
  out.append({item, item->isExpanded()});
  for (int i = 0; i < item->childCount(); ++i) CollectExpanded(item->child(i), out);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Item data

void SetViewItemObject(QTreeWidgetItem* Item, TG_Object* Data) {
  // Null removes the kind as well, so no item claims to hold an object without having one.
  if (!Data) {
    ClearViewItemData(Item);
    return;
  }
  // The value is stored as exactly quintptr and the kind as exactly int, the types TViewTreeItem
  // can hold in its fields; any other type would turn them into item values.
  Item->setData(0, kDataRole, QVariant::fromValue(quintptr(Data)));
  Item->setData(0, kDataKindRole, int(TViewDataKind::Object));
}

// The other kind mark keeps ViewItemObject from treating a foreign pointer as a TG_Object.
void SetViewItemUntyped(QTreeWidgetItem* Item, void* Data) {
  if (!Data) {
    ClearViewItemData(Item);
    return;
  }
  Item->setData(0, kDataRole, QVariant::fromValue(quintptr(Data)));
  Item->setData(0, kDataKindRole, int(TViewDataKind::Untyped));
}

void ClearViewItemData(QTreeWidgetItem* Item) {
  Item->setData(0, kDataRole, QVariant());
  Item->setData(0, kDataKindRole, QVariant());
}

// Returns the pointer whatever its kind; an item without data gives null, since an empty variant
// reads as 0. The item does not own what it refers to.
void* ViewItemData(const QTreeWidgetItem* Item) {
  if (!Item) return nullptr;
  return reinterpret_cast<void*>(Item->data(0, kDataRole).value<quintptr>());
}

// The cast back from void* is valid only because SetViewItemObject stored the address as a
// TG_Object*; the kind is therefore tested before the pointer is used.
TG_Object* ViewItemObject(const QTreeWidgetItem* Item) {
  if (!Item || Item->data(0, kDataKindRole).toInt() != int(TViewDataKind::Object)) return nullptr;
  return static_cast<TG_Object*>(ViewItemData(Item));
}

// Null for no item, untyped data, or an object whose AsQuarlo() gives null.
TG_Quarlo* ViewItemQuarlo(const QTreeWidgetItem* Item) {
  TG_Object* object = ViewItemObject(Item);
  return object ? object->AsQuarlo() : nullptr;
}

// Parents come before children and siblings in row order. Pushing backwards achieves this: with A
// (a1, a2) and B the stack starts as B, A; A is taken, a2 and a1 are pushed, and the result is A,
// a1, a2, B. Collapsed and spare items are included. The list holds plain pointers and does not
// follow later deletions.
QList<QTreeWidgetItem*> AllViewItems(const QTreeWidget* View) {
  QList<QTreeWidgetItem*> out;
  QList<QTreeWidgetItem*> stack;
  for (int i = View->topLevelItemCount() - 1; i >= 0; --i) stack.append(View->topLevelItem(i));
  while (!stack.isEmpty()) {
    QTreeWidgetItem* item = stack.takeLast();
    out.append(item);
    for (int i = item->childCount() - 1; i >= 0; --i) stack.append(item->child(i));
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// TQuarloItemView

TQuarloItemView::TQuarloItemView(QWidget* Parent) : QTreeWidget(Parent) {
  setItemDelegate(new TStateImageDelegate(this));
  // The view then measures one row and uses its height for the others, which spares it asking the
  // delegate for thousands of items.
  setUniformRowHeights(true);
  // A node expanded by the user asks its object first (lazy children); a refusal or a
  // failure collapses it again. Failures go to the bridge's error display.
  QuarloConnect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    // ExpandItem has already asked the object before it expands, and MoveTo only restores an
    // earlier state; neither may ask again here.
    if (InternalChange()) return;
    // Starts as false so that an exception, of whatever type, ends in the collapse below.
    bool allow = false;
    try {
      allow = AllowExpanding(item);
    } catch (const std::exception& e) {
      if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
    } catch (...) {
    }
    if (!allow) {
      // Marks the collapse as the view's own change, not one by the user.
      TViewInternalChange internal(this);
      item->setExpanded(false);
    }
  });
}

TQuarloItemView::~TQuarloItemView() = default;

// Calls may nest: of two BeginUpdate calls only the first stops painting, and only the second
// EndUpdate resumes it.
void TQuarloItemView::BeginUpdate() {
  if (FUpdateCount++ == 0) setUpdatesEnabled(false);
}

void TQuarloItemView::EndUpdate() {
  // A surplus call is ignored, so the counter cannot become negative.
  if (FUpdateCount == 0) return;
  // Runs while the count is still 1: the spares disappear with painting off, and a nested update
  // started by CurrentNodeRemoved cannot turn it on early.
  if (FUpdateCount == 1) DropSpareChildren();
  if (--FUpdateCount == 0) setUpdatesEnabled(true);
}

// Number and picture are set together, so ItemImage answers with the number that is shown.
void TQuarloItemView::SetItemImage(QTreeWidgetItem* Item, qint32 Index) {
  Item->setData(0, kImageRole, Index);
  Item->setIcon(0, QuarloPropertyImage(Index));
}

qint32 TQuarloItemView::ItemImage(const QTreeWidgetItem* Item) const {
  const QVariant v = Item->data(0, kImageRole);
  return v.isValid() ? v.toInt() : -1;
}

void TQuarloItemView::SetItemState(QTreeWidgetItem* Item, qint32 Index) { Item->setData(0, kStateRole, Index); }

qint32 TQuarloItemView::ItemState(const QTreeWidgetItem* Item) const {
  const QVariant v = Item->data(0, kStateRole);
  return v.isValid() ? v.toInt() : -1;
}

void TQuarloItemView::SetShowStateImages(bool Value) {
  if (FShowStateImages == Value) return;
  FShowStateImages = Value;
  // The state image changes the width the delegate asks for, so a repaint alone would not do.
  doItemsLayout();
  viewport()->update();
}

// The position is in viewport coordinates. The left edge of the item counts as a hit, the pixel at
// left + kQuarloStateImageWidth no longer does.
QTreeWidgetItem* TQuarloItemView::StateImageItemAt(const QPoint& ViewportPos) const {
  if (!FShowStateImages) return nullptr;
  QTreeWidgetItem* item = itemAt(ViewportPos);
  if (!item) return nullptr;
  const QRect rect = visualItemRect(item);
  return ViewportPos.x() >= rect.left() && ViewportPos.x() < rect.left() + kQuarloStateImageWidth ? item
                                                                                                  : nullptr;
}

// The object can refuse through the reference it is given, and it can create its children at this
// moment. Items without such an object may always be expanded.
bool TQuarloItemView::AllowExpanding(QTreeWidgetItem* Item) {
  TG_Quarlo* object = ViewItemQuarlo(Item);
  if (!object) return true;
  bool allow = true;
  object->TreeViewUI_HandleExpandingEvent(allow);
  return allow;
}

void TQuarloItemView::ExpandItem(QTreeWidgetItem* Item, bool Recurse) {
  if (IsSpare(Item)) return;  // counts as removed
  // Asked before expanding, so that children made on demand exist when the node opens. A refusal
  // also ends the recursion for this branch.
  if (!AllowExpanding(Item)) return;
  {
    TViewInternalChange internal(this);
    Item->setExpanded(true);
  }
  if (!Recurse) return;
  // childCount() is read anew in each pass, as asking a child's object may change the tree.
  for (int i = 0; i < Item->childCount(); ++i) ExpandItem(Item->child(i), true);
}

// With ChildrenOnly the item itself stays. If the current item disappears, CurrentNodeRemoved is
// called once the removal is complete and the internal change has ended.
void TQuarloItemView::RemoveItem(QTreeWidgetItem* Item, bool ChildrenOnly) {
  // The view remembers spares of one parent only, so those of an earlier call must go before new
  // ones can be kept.
  DropSpareChildren();
  bool currentGoes = false;
  // Walks from the current item up to the root. If it meets Item, the current one is lost, except
  // when only children go and the current item is Item itself.
  for (QTreeWidgetItem* p = currentItem(); p; p = p->parent()) {
    if (p == Item) {
      currentGoes = !ChildrenOnly || p != currentItem();
      break;
    }
  }
  // Spares remain rows of the model, so they are no choice when the current item lies below: it
  // must really be deleted.
  if (ChildrenOnly && !currentGoes && KeepChildrenAsSpares(Item)) return;
  {
    TViewInternalChange internal(this);
    if (ChildrenOnly) {
      // Taking the children out first makes it one removal for the view instead of one for each
      // child.
      const QList<QTreeWidgetItem*> children = Item->takeChildren();
      qDeleteAll(children);
    } else {
      // Qt's destructor takes the item out of its parent or view and deletes its subtree.
      delete Item;
    }
  }
  if (currentGoes) CurrentNodeRemoved();
}

// Looks for a selected item at any depth below Item; Item's own selection does not count.
bool TQuarloItemView::SelectionBelow(const QTreeWidgetItem* Item) const {
  // Avoids building the index list in the common case of no selection.
  if (!selectionModel()->hasSelection()) return false;
  for (const QModelIndex& index : selectionModel()->selectedIndexes())
    for (QTreeWidgetItem* p = itemFromIndex(index); p; p = p->parent())
      if (p->parent() == Item) return true;
  return false;
}

bool TQuarloItemView::KeepChildrenAsSpares(QTreeWidgetItem* Item) {
  const int count = Item->childCount();
  // Outside an update no EndUpdate would come to drop the spares. In a sorted view, reset texts
  // would stand in the wrong place, and a selected spare would pass its selection on to another
  // node.
  if (FUpdateCount == 0 || count == 0 || isSortingEnabled() || SelectionBelow(Item)) return false;
  for (int i = 0; i < count; ++i) {
    // One child that cannot be kept sends them all to be deleted, those made spare too.
    TViewTreeItem* child = AsTreeItem(Item->child(i));
    // Only childless tree view items whose values all lie in the fields can be made like new by
    // Reset.
    if (!child || child->childCount() > 0 || !child->FieldsOnly()) return false;
    child->MakeSpare();
  }
  // A persistent index follows the parent when rows move and becomes invalid when it is deleted,
  // where a plain pointer would dangle.
  FSpareParent = QPersistentModelIndex(indexFromItem(Item));
  FSpareCount = count;
  return true;
}

// Lets callers subtract the rows that count as removed. With 5 spares and one child added since,
// childCount() is 6 and the node has 1 child. For any other item the answer is 0.
int TQuarloItemView::SpareChildCount(const QTreeWidgetItem* Item) const {
  if (FSpareCount == 0 || !Item || !FSpareParent.isValid()) return 0;
  return itemFromIndex(FSpareParent) == Item ? FSpareCount : 0;
}

void TQuarloItemView::DropSpareChildren() {
  if (FSpareCount == 0) return;
  QTreeWidgetItem* parent = FSpareParent.isValid() ? itemFromIndex(FSpareParent) : nullptr;
  // The record is cleared before anything is deleted, so a nested call made during the removal
  // finds nothing left to do.
  FSpareParent = QPersistentModelIndex();
  FSpareCount = 0;
  if (!parent) return;  // gone with its subtree
  bool currentGoes = false;
  {
    TViewInternalChange internal(this);
    const QList<QTreeWidgetItem*> children = parent->takeChildren();
    // Children added singly since the spares were kept are not spares; they are put back in their
    // order.
    QList<QTreeWidgetItem*> others;
    for (QTreeWidgetItem* child : children) {
      if (!IsSpare(child)) {
        others.append(child);
        continue;
      }
      for (QTreeWidgetItem* p = currentItem(); p && !currentGoes; p = p->parent()) currentGoes = p == child;
      delete child;
    }
    if (!others.isEmpty()) parent->addChildren(others);
  }
  if (currentGoes) CurrentNodeRemoved();
}

namespace {
// The view's persistent indexes (current, selection, expanded and hidden rows, the row under
// the mouse, editors).
struct TPersistentIndexes : QAbstractItemModel {
  using QAbstractItemModel::persistentIndexList;
};
}  // namespace

// Tells whether the spares can be reused in place. Any row added or removed since, or any view
// state attached to one of them, would otherwise pass to a different node.
bool TQuarloItemView::SparesUnchanged(const QTreeWidgetItem* Parent) const {
  if (Parent->childCount() != FSpareCount || SelectionBelow(Parent)) return false;
  for (QTreeWidgetItem* p = currentItem(); p; p = p->parent())
    if (p->parent() == Parent) return false;
  // No row of a spare holds a state of the view: none is expanded, hidden or current.
  const QModelIndex parent = indexFromItem(Parent);
  // persistentIndexList is protected; the using declaration in TPersistentIndexes makes it
  // nameable. The resulting pointer still belongs to QAbstractItemModel, so it can be called on
  // the model without a cast.
  const QModelIndexList held = (model()->*(&TPersistentIndexes::persistentIndexList))();
  for (const QModelIndex& index : held)
    if (index.parent() == parent) return false;
  return true;
}

// The result is in no view yet; the caller inserts it and so hands over ownership.
QTreeWidgetItem* TQuarloItemView::MakeItem(const TRunNode& Node) {
  if (qobject_cast<TQuarloTreeView*>(this)) {
    auto* item = new TViewTreeItem();
    item->Reset(Node, QuarloPropertyImage(Node.Image), ShowStateImages());
    return item;
  }
  QTreeWidgetItem* item = CreateItem();
  item->setText(0, Node.Name);
  SetViewItemObject(item, Node.Data);
  SetItemImage(item, Node.Image);
  if (ShowStateImages()) SetItemState(item, Node.State);
  // Nothing to do for false, as a new item shows an indicator only once it has children.
  if (Node.HasChildren) item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return item;
}

// Returns one item for each node, in the order of Nodes, which AddChildNodes relies on. With 5
// spares and 7 nodes, rows 0 to 4 are reset and 2 items are added; with 5 spares and 3 nodes the
// spares are deleted and 3 items are made. A null Parent means the top level.
QList<QTreeWidgetItem*> TQuarloItemView::AddChildRun(QTreeWidgetItem* Parent, const std::vector<TRunNode>& Nodes) {
  const int count = int(Nodes.size());
  QList<QTreeWidgetItem*> items;
  items.reserve(count);
  int spares = SpareChildCount(Parent);
  // More spares than nodes: they all go, as without keeping them.
  if (spares == 0 || spares > count || !SparesUnchanged(Parent)) {
    // Also removes spares that belong to another parent, for which spares is 0 here.
    DropSpareChildren();
    spares = 0;
  }
  TViewInternalChange internal(this);
  TRunPictures pictures;
  const bool withState = ShowStateImages();
  const Qt::ItemFlags flags = NewItemFlags();
  for (int i = 0; i < spares; ++i) {
    // SparesUnchanged has found as many children as spares, so spare i is simply row i.
    TViewTreeItem* item = AsTreeItem(Parent->child(i));
    if (!item || !item->Spare() || item->childCount() > 0 || item->flags() != flags || !item->FieldsOnly()) {
      // Changed since it was kept: no spare is used (those reset so far go too).
      qDeleteAll(Parent->takeChildren());
      // The pointers collected so far refer to deleted items. With spares at 0 the loop below
      // starts from the first node again and makes all items new.
      items.clear();
      spares = 0;
      break;
    }
    item->Reset(Nodes[i], pictures.Picture(Nodes[i].Image), withState);
    items.append(item);
  }
  // The reset items are ordinary children from here on; SpareChildCount would otherwise still
  // subtract them.
  FSpareParent = QPersistentModelIndex();
  FSpareCount = 0;
  QList<QTreeWidgetItem*> added;
  added.reserve(count - spares);
  // Settled once for the run. Tree items are made here and not in MakeItem so that they share the
  // picture cache.
  const bool treeItems = qobject_cast<TQuarloTreeView*>(this) != nullptr;
  for (int i = spares; i < count; ++i) {
    if (!treeItems) {
      added.append(MakeItem(Nodes[i]));
      continue;
    }
    auto* item = new TViewTreeItem();
    item->Reset(Nodes[i], pictures.Picture(Nodes[i].Image), withState);
    added.append(item);
  }
  // Inserted in one step, so the view handles one insertion and not one for each item.
  if (!added.isEmpty()) {
    if (Parent)
      Parent->addChildren(added);
    else
      addTopLevelItems(added);
  }
  items.append(added);
  // Covers the reset rows only: of 5 spares and 7 nodes, rows 0 to 4 are reported, while rows 5
  // and 6 were announced by their own insertion.
  if (spares > 0) {
    // The reset items changed as a whole: one report, and the rows are laid out again as
    // after an insertion.
    emit model()->dataChanged(indexFromItem(items.first()), indexFromItem(items[spares - 1]));
    scheduleDelayedItemsLayout();
  }
  return items;
}

// Needs no consent from the objects, unlike ExpandItem.
void TQuarloItemView::CollapseItem(QTreeWidgetItem* Item, bool Recurse) {
  TViewInternalChange internal(this);
  Item->setExpanded(false);
  if (!Recurse) return;
  for (int i = 0; i < Item->childCount(); ++i) CollapseItem(Item->child(i), true);
}

// ---------------------------------------------------------------------------------------
// Tree handlers

TGE_ItemViewTreeHandler::TGE_ItemViewTreeHandler(TQuarloItemView* View) : FView(View) { UITreeView = View; }

void TGE_ItemViewTreeHandler::BeginUpdate() { FView->BeginUpdate(); }
void TGE_ItemViewTreeHandler::EndUpdate() { FView->EndUpdate(); }

// Deleting the items also invalidates the remembered parent of spares, so a later
// DropSpareChildren finds nothing to delete.
void TGE_ItemViewTreeHandler::Clear() {
  TViewInternalChange internal(FView);
  FView->clear();
}

void TGE_ItemViewTreeHandler::Delete(void* Node) { FView->RemoveItem(AsItem(Node), false); }

void TGE_ItemViewTreeHandler::DeleteChildren(void* Node) { FView->RemoveItem(AsItem(Node), true); }

// Spares count as removed: after DeleteChildren on a node with 5 children the answer is 0, even if
// the 5 rows are still there.
qint32 TGE_ItemViewTreeHandler::ChildCount(void* Node) {
  return AsItem(Node)->childCount() - FView->SpareChildCount(AsItem(Node));
}

void TGE_ItemViewTreeHandler::Expand(void* Node, bool Recurse) {
  TViewBatch batch(FView);
  FView->ExpandItem(AsItem(Node), Recurse);
}

void TGE_ItemViewTreeHandler::Collapse(void* Node, bool Recurse) {
  TViewBatch batch(FView);
  FView->CollapseItem(AsItem(Node), Recurse);
}

// True makes the node the current one, and Qt selects it as the selection mode demands; false only
// takes the selection away and leaves the current node as it is.
void TGE_ItemViewTreeHandler::Select(void* Node, bool Value) {
  QTreeWidgetItem* item = AsItem(Node);
  if (Value) {
    FView->setCurrentItem(item);
    return;
  }
  item->setSelected(false);
}

bool TGE_ItemViewTreeHandler::IsSelected(void* Node) { return AsItem(Node)->isSelected(); }
bool TGE_ItemViewTreeHandler::IsExpanded(void* Node) { return AsItem(Node)->isExpanded(); }

void TGE_ItemViewTreeHandler::SetCaption(void* Node, const QString& Caption) { AsItem(Node)->setText(0, Caption); }

void TGE_ItemViewTreeHandler::SetNodeData(void* Node, TG_Quarlo* Data) { SetViewItemObject(AsItem(Node), Data); }

void TGE_ItemViewTreeHandler::SetNodeUntypedData(void* Node, void* Data) { SetViewItemUntyped(AsItem(Node), Data); }

void TGE_ItemViewTreeHandler::SetImageIndex(void* Node, qint32 Idx) { FView->SetItemImage(AsItem(Node), Idx); }

// True shows the expand sign before any child exists, so that the user can open the node and its
// object can then supply the children.
void TGE_ItemViewTreeHandler::SetHasChildren(void* Node, bool Value) {
  AsItem(Node)->setChildIndicatorPolicy(Value ? QTreeWidgetItem::ShowIndicator
                                              : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Spares and items with untyped data are passed over, since ViewItemQuarlo gives null for them.
void TGE_ItemViewTreeHandler::RefreshNodeNames() {
  for (QTreeWidgetItem* item : AllViewItems(FView))
    if (TG_Quarlo* object = ViewItemQuarlo(item)) object->TreeViewUI_RefreshNodeName();
}

void TGE_ItemViewTreeHandler::RefreshDetailTexts() {
  for (QTreeWidgetItem* item : AllViewItems(FView))
    if (TG_Quarlo* object = ViewItemQuarlo(item)) object->TreeViewUI_RefreshDetailText();
}

QTreeWidgetItem* TGE_ItemViewTreeHandler::NewItem(TG_Quarlo* QuarloClass, const QString& Name, qint32 ImageIndex,
                                                  qint32 StateIndex, bool HasChildren) {
  return FView->MakeItem({QuarloClass, Name, ImageIndex, StateIndex, HasChildren});
}

// Works in two stages: first the values of all children are read, then the items are made in one
// run. If reading throws, the tree is still untouched.
void TGE_ItemViewTreeHandler::AddChildNodes(void* ParentNode, const QList<TG_Quarlo*>& Children) {
  if (Children.isEmpty()) return;
  std::vector<TQuarloItemView::TRunNode> nodes;
  nodes.reserve(Children.size());
  try {
    for (TG_Quarlo* child : Children) {
      child->SetTreeViewUI_Handler(this);
      nodes.push_back({child, child->UserClassName(), child->ClassImageIndex(), child->StateIndex,
                       child->TreeViewUI_NodeHasChildren()});
    }
  } catch (...) {
    // Takes the handler back from all children, including those the loop had not reached.
    for (TG_Quarlo* child : Children) child->SetTreeViewUI_Handler(nullptr);
    throw;
  }
  const QList<QTreeWidgetItem*> items = FView->AddChildRun(AsItem(ParentNode), nodes);
  // Only now is each object tied to its item; items[i] belongs to Children[i].
  for (qsizetype i = 0; i < Children.size(); ++i) Children[i]->SetTreeViewUI_TreeNode(items[i]);
}

TGE_ComCtrlTreeViewHandler::TGE_ComCtrlTreeViewHandler(TQuarloTreeView* Tree) : TGE_ItemViewTreeHandler(Tree) {}

TQuarloTreeView* TGE_ComCtrlTreeViewHandler::Tree() const { return static_cast<TQuarloTreeView*>(View()); }

void* TGE_ComCtrlTreeViewHandler::Add(TG_Quarlo* QuarloClass, void* ParentNode, void* SiblingNode,
                                      const QString& Name, const QString&, qint32 ImageIndex, qint32 StateIndex,
                                      bool HasChildren) {
  QTreeWidgetItem* item = NewItem(QuarloClass, Name, ImageIndex, StateIndex, HasChildren);
  // A sibling takes precedence over ParentNode, and the new item goes directly before it. Without
  // either, the item is appended at the top level.
  if (QTreeWidgetItem* sibling = AsItem(SiblingNode)) {
    if (QTreeWidgetItem* parent = sibling->parent()) {
      parent->insertChild(parent->indexOfChild(sibling), item);
    } else {
      View()->insertTopLevelItem(View()->indexOfTopLevelItem(sibling), item);
    }
  } else if (QTreeWidgetItem* parent = AsItem(ParentNode)) {
    parent->addChild(item);
  } else {
    View()->addTopLevelItem(item);
  }
  return item;
}

TG_Quarlo* TGE_ComCtrlTreeViewHandler::SelectedObjectClass(TG_QuarloClass ObjectClass) {
  TG_Quarlo* object = ViewItemQuarlo(Tree()->SelectedNode());
  // Null when nothing is selected, the node holds no such object, no class is given or the object
  // is of another class.
  return object && ObjectClass && object->InheritsFrom(ObjectClass) ? object : nullptr;
}

void TGE_ComCtrlTreeViewHandler::SetStateIndex(void* Node, qint32 Idx) {
  View()->SetItemState(AsItem(Node), Idx);
  View()->viewport()->update();
}

qint32 TGE_ComCtrlTreeViewHandler::GetStateIndex(void* Node) { return View()->ItemState(AsItem(Node)); }

void TGE_ComCtrlTreeViewHandler::AsTopItem(void* Node) {
  View()->scrollToItem(AsItem(Node), QAbstractItemView::PositionAtTop);
}

void TGE_ComCtrlTreeViewHandler::MoveTo(void* Source, void* Destination, TQuarloNodeAttachMode Mode) {
  QTreeWidgetItem* source = AsItem(Source);
  QTreeWidgetItem* dest = AsItem(Destination);
  // A null destination is allowed and stands for the top level.
  if (!source || source == dest) return;
  for (QTreeWidgetItem* p = dest ? dest->parent() : nullptr; p; p = p->parent())
    if (p == source) return;  // below itself

  TViewInternalChange internal(View());
  // Taking the node out can move the current item elsewhere; it is put back at the end.
  QTreeWidgetItem* current = View()->currentItem();
  QList<QPair<QTreeWidgetItem*, bool>> expanded;
  // Has to come before the node is taken out, when the expanded flags can still be read.
  CollectExpanded(source, expanded);

  // Take the node out, then place it relative to the destination.
  if (QTreeWidgetItem* parent = source->parent()) {
    parent->takeChild(parent->indexOfChild(source));
  } else {
    View()->takeTopLevelItem(View()->indexOfTopLevelItem(source));
  }
  QTreeWidgetItem* targetParent = nullptr;
  int index = -1;  // -1: append
  const bool toChildren = dest && (Mode == qnaAddChild || Mode == qnaAddChildFirst);
  if (toChildren) {
    targetParent = dest;
    if (Mode == qnaAddChildFirst) index = 0;
  } else if (dest) {
    targetParent = dest->parent();
    if (Mode == qnaAddFirst) {
      index = 0;
    } else if (Mode != qnaAdd) {  // qnaInsert and any other value: before the destination
      // The index is looked up after the source was taken out, so it needs no correction: to move
      // A before C in A, B, C, C is then at 1 and the result is B, A, C.
      index = targetParent ? targetParent->indexOfChild(dest) : View()->indexOfTopLevelItem(dest);
    }
  } else if (Mode != qnaAdd && Mode != qnaAddChild) {
    // Without a destination, the "first" and "insert" modes put the node at the top of the tree;
    // the two others append it.
    index = 0;
  }
  if (targetParent) {
    targetParent->insertChild(index < 0 ? targetParent->childCount() : index, source);
  } else {
    View()->insertTopLevelItem(index < 0 ? View()->topLevelItemCount() : index, source);
  }
  // Can only be done once the items are in the view again. The internal change keeps the objects
  // from being asked about expanding.
  for (const auto& [item, wasExpanded] : expanded) item->setExpanded(wasExpanded);
  if (current) View()->setCurrentItem(current);
}

QPoint TGE_ComCtrlTreeViewHandler::ScreenPosition(void* Node) {
  // The lower right corner of the node's row, in screen coordinates.
  return View()->viewport()->mapToGlobal(View()->visualItemRect(AsItem(Node)).bottomRight());
}

TGE_DevExTreeViewHandler::TGE_DevExTreeViewHandler(TQuarloCxTreeList* TreeList)
    : TGE_ItemViewTreeHandler(TreeList) {}

// The sibling is ignored here: new nodes are appended to the parent, or at the top level without
// one.
void* TGE_DevExTreeViewHandler::Add(TG_Quarlo* QuarloClass, void* ParentNode, void*, const QString& Name,
                                    const QString&, qint32 ImageIndex, qint32 StateIndex, bool HasChildren) {
  QTreeWidgetItem* item = NewItem(QuarloClass, Name, ImageIndex, StateIndex, HasChildren);
  if (QTreeWidgetItem* parent = AsItem(ParentNode)) {
    parent->addChild(item);
  } else {
    View()->addTopLevelItem(item);
  }
  return item;
}

// ---------------------------------------------------------------------------------------
// List handlers

TGE_ItemViewListHandler::TGE_ItemViewListHandler(TQuarloItemView* View) : FView(View) { UIListView = View; }

qint32 TGE_ItemViewListHandler::GetItemsCount() { return FView->topLevelItemCount(); }
void TGE_ItemViewListHandler::BeginUpdate() { FView->BeginUpdate(); }
void TGE_ItemViewListHandler::EndUpdate() { FView->EndUpdate(); }
void TGE_ItemViewListHandler::SetImageIndex(void* Item, qint32 Idx) { FView->SetItemImage(AsItem(Item), Idx); }
qint32 TGE_ItemViewListHandler::GetImageIndex(void* Item) { return FView->ItemImage(AsItem(Item)); }

void TGE_ItemViewListHandler::Clear() {
  TViewInternalChange internal(FView);
  FView->clear();
}

bool TGE_ItemViewListHandler::IsSelected(void* Item) { return AsItem(Item)->isSelected(); }
void TGE_ItemViewListHandler::Select(void* Item, bool Value) { AsItem(Item)->setSelected(Value); }

void TGE_ItemViewListHandler::DeleteItems(const QList<void*>& Items) {
  TViewBatch batch(FView);
  // All references are cleared before the first deletion, so a handler called by a selection
  // change in between cannot reach an object through a row about to go. Null entries are allowed,
  // but an item may be listed only once, as each entry is deleted.
  for (void* item : Items)
    if (item) ClearViewItemData(AsItem(item));
  for (void* item : Items) delete AsItem(item);
}

void TGE_ItemViewListHandler::AddDescItem(const QString& AName, const QString& ADescriptor, void* AData) {
  QTreeWidgetItem* item = FView->CreateItem();
  item->setText(0, AName);
  item->setText(1, ADescriptor);
  // Marked as untyped, so GetSelectedClasses does not return such a row.
  SetViewItemUntyped(item, AData);
  FView->addTopLevelItem(item);
}

QTreeWidgetItem* TGE_ItemViewListHandler::NewItem(TG_Object* QuarloClass, const QString& Name, qint32 ImageIndex) {
  QTreeWidgetItem* item = FView->CreateItem();
  item->setText(0, Name);
  SetViewItemObject(item, QuarloClass);
  FView->SetItemImage(item, ImageIndex);
  return item;
}

TGE_ComCtrlListViewHandler::TGE_ComCtrlListViewHandler(TQuarloListView* List) : TGE_ItemViewListHandler(List) {}

void* TGE_ComCtrlListViewHandler::Add(TG_Object* QuarloClass, qint32 InsertIndex, const QString& Name,
                                      const QString&, qint32 ImageIndex) {
  QTreeWidgetItem* item = NewItem(QuarloClass, Name, ImageIndex);
  const int count = View()->topLevelItemCount();
  // With 3 rows, an index of -1 or 7 appends just as 3 does.
  View()->insertTopLevelItem(InsertIndex < 0 || InsertIndex > count ? count : InsertIndex, item);
  return item;
}

void TGE_ComCtrlListViewHandler::AddSubItems(void* Item, const QString& S1, const QString& S2) {
  QTreeWidgetItem* item = AsItem(Item);
  // columnCount() grows with each text: an item with only its name has 1 column, so S1 goes to
  // column 1 and S2 to column 2. A second call adds further columns instead of replacing these.
  item->setText(item->columnCount(), S1);
  if (!S2.isEmpty()) item->setText(item->columnCount(), S2);
}

// Appends in row order and leaves what is already in the list.
void TGE_ComCtrlListViewHandler::GetSelectedClasses(QList<TG_Object*>& Classes) {
  for (int i = 0; i < View()->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = View()->topLevelItem(i);
    if (item->isSelected())
      if (TG_Object* object = ViewItemObject(item)) Classes.append(object);
  }
}

// Clears the current item along with the selection, whereas clearSelection() would keep it.
void TGE_ComCtrlListViewHandler::UnSelectAll() { View()->selectionModel()->clear(); }

// Fails when the destination row is itself selected. MovedItems can then already hold rows: with 1
// and 4 selected and destination 4 it contains 1, so the caller must heed the result.
bool TGE_ComCtrlListViewHandler::GetMovedItems(qint32 DestinationIndex, QList<qint32>& MovedItems) {
  for (int i = 0; i < View()->topLevelItemCount(); ++i) {
    if (!View()->topLevelItem(i)->isSelected()) continue;
    if (i == DestinationIndex) return false;
    MovedItems.append(i);
  }
  return !MovedItems.isEmpty();
}

void TGE_ComCtrlListViewHandler::SelectMovedItems(qint32 DestinationIndex, const QList<qint32>& MovedItems) {
  View()->clearSelection();
  // Only the number of moved rows matters: 3 rows moved to 2 select the rows 2, 3 and 4. Rows
  // beyond the end give null and are skipped.
  for (int i = 0; i < MovedItems.size(); ++i)
    if (QTreeWidgetItem* item = View()->topLevelItem(DestinationIndex + i)) item->setSelected(true);
  if (QTreeWidgetItem* first = View()->topLevelItem(DestinationIndex))
    View()->scrollToItem(first, QAbstractItemView::PositionAtTop);
}

void TGE_ComCtrlListViewHandler::AsTopItem(void* Item) {
  View()->scrollToItem(AsItem(Item), QAbstractItemView::PositionAtTop);
}

TGE_DevExListViewHandler::TGE_DevExListViewHandler(TQuarloCxTreeList* TreeList) : TGE_ItemViewListHandler(TreeList) {}

void* TGE_DevExListViewHandler::Add(TG_Object* QuarloClass, qint32, const QString& Name, const QString&,
                                    qint32 ImageIndex) {
  QTreeWidgetItem* item = NewItem(QuarloClass, Name, ImageIndex);
  View()->addTopLevelItem(item);
  return item;
}

void TGE_DevExListViewHandler::AddSubItems(void* Item, const QString& S1, const QString& S2) {
  // S1 replaces the name that Add wrote to column 0, and S2 goes to column 1; calling it again
  // overwrites both.
  AsItem(Item)->setText(0, S1);
  if (!S2.isEmpty()) AsItem(Item)->setText(1, S2);
}

void TGE_DevExListViewHandler::GetSelectedClasses(QList<TG_Object*>& Classes) {
  // Hidden rows can still be selected, so they are left out explicitly.
  for (QTreeWidgetItem* item : View()->selectedItems())
    if (!item->isHidden())
      if (TG_Object* object = ViewItemObject(item)) Classes.append(object);
}

bool TGE_DevExListViewHandler::IsVisible(void* Item) { return !AsItem(Item)->isHidden(); }

void TGE_DevExListViewHandler::UnSelectAll() { View()->clearSelection(); }

// ---------------------------------------------------------------------------------------
// The generic tree in a tree control

namespace {

void AddTreeNode(TGClass_QuarloTreeNode* node, void* parentItem, TGE_ItemViewTreeHandler* handler,
                 bool treeNodeClassData) {
  // The node is added through the handler, and its item is then read back from the node to serve
  // as the parent of its children.
  node->TreeViewUI_AddClass(handler, parentItem, nullptr);
  void* item = node->TreeViewUI_TreeNode();
  // Replaces the reference to the node with the node's own data. ViewItemObject gives null for
  // such an item, so expanding it asks no object.
  if (!treeNodeClassData) handler->SetNodeUntypedData(item, node->Data());
  // May be null for a node without a list of children; the loop condition covers that.
  TGClass_QuarloTreeNodes* children = node->Items();
  for (int i = 0; children && i < children->Count(); ++i)
    AddTreeNode(children->Node(i), item, handler, treeNodeClassData);
}

}  // namespace

void ItemsToTreeView(TGClass_QuarloTree* Tree, TGE_ItemViewTreeHandler* TreeViewHandler, bool TreeNodeClassData) {
  if (!Tree || !TreeViewHandler) return;
  Tree->SetTreeViewUI_Handler(TreeViewHandler);
  TViewBatch batch(TreeViewHandler->View());
  // Called while the old items still exist, since Clear deletes them right after.
  Tree->TreeViewUI_ClearChildsConnection();
  TreeViewHandler->Clear();
  TGClass_QuarloTreeNodes* nodes = Tree->Items();
  for (int i = 0; nodes && i < nodes->Count(); ++i)
    AddTreeNode(nodes->Node(i), nullptr, TreeViewHandler, TreeNodeClassData);
}
