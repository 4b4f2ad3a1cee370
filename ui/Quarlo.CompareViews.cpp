/*
 * Shows the result of a comparison side by side: an object in column 0, a details symbol in column
 * 1 and its counterpart in column 2. InitClassConnection lets the compared class fill the tree
 * through FTreeListHandler; NodeStates then reads the states of a row, and CellLook turns them
 * into the colours, text and picture that TCompareDelegate paints. CheckDisplayOption hides rows
 * by state, while GetSyncClasses collects rows by state and so also decides which tools are
 * enabled. Button clicks, UseTool and drops meet in ToolClicked, which reports to the owner
 * through callbacks; carrying out an update is left to OnExecuteUpdate.
 */
#include "ui/Quarlo.CompareViews.h"

#include <algorithm>

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloImages.h"

namespace {

constexpr quint16 kMsgProperties = 1342;
constexpr quint16 kMsgDetails = 1201;

// The details column's symbol and the texts' look by state.
struct TStateLook {
  bool Bold;
  bool Italic;
  QRgb Color;  // 0xRRGGBB
  // -1 means no picture.
  qint32 Image;
};
// Indexed by the numeric value of TClassCompareState, so the rows must keep the order of the
// enumeration. The colours have no alpha byte; QColor(QRgb) makes them opaque.
constexpr TStateLook kStateLooks[9] = {
    {false, false, 0x000000, -1},   // Unknown
    {false, false, 0x008000, 423},  // SameClass: green
    {false, false, 0xFF0000, 452},  // SameClassChildsDifferent: red
    {true, false, 0xFF0000, 452},   // SameClassPropsDifferent: red, bold
    {true, false, 0x000080, 256},   // NewClass: dark blue, bold
    {false, false, 0x5151FF, 454},  // NewChildClass: light blue
    {true, true, 0xC0C0C0, 453},    // MissingClass: grey, bold italic
    {false, true, 0xC0C0C0, 454},   // MissingChildClass: grey, italic
    {false, false, 0xFF0000, 460},  // DifferentItemsOrder: red
};

// A value beyond the table gets the look of Unknown.
const TStateLook& LookOf(TClassCompareState s) { return kStateLooks[s <= 8 ? s : 0]; }

struct TToolDef {
  int Tag;
  bool Header;
  bool Right;
  qint32 Image;
  quint16 Hint;
  int Group;  // buttons of one group other than 0: exactly one of them is down
};
// The strip constructors pick their buttons by position in this table, for example kTools[3] for
// the button with tag 6, while later code goes by the tag. A row put in the middle shifts the
// positions, and the constructors have to follow.
constexpr TToolDef kTools[] = {
    {3, true, true, 457, 1348, 1},    {2, true, true, 456, 1347, 1},    {1, true, true, 671, 7959, 0},
    {6, false, false, 256, 1354, 0},  {7, false, false, 256, 1361, 0},  {9, false, false, 601, 6177, 0},
    {8, false, true, 672, 1318, 0},   {5, false, true, 648, 1353, 0},   {4, false, true, 647, 1352, 0},
    {10, false, true, 673, 6176, 0},
};

TQuarloSpeedButton* MakeTool(QWidget* strip, QHBoxLayout* left, QHBoxLayout* right, const TToolDef& def,
                             std::function<void(QObject*)> click) {
  auto* b = new TQuarloSpeedButton(strip);
  b->QuarloSetup(0, 0, def.Group, def.Tag, def.Hint, def.Image, nullptr);
  b->setAutoRaise(true);
  b->setObjectName(QStringLiteral("Tool") + QString::number(def.Tag));
  QuarloConnect(b, &QToolButton::clicked, strip, [b, click] { click(b); });
  // Right-hand buttons go in at the front and so stand in reverse order of creation: the tools
  // strip creates 8, 5, 4 and 10 and shows 10, 4, 5, 8.
  if (def.Right) right->insertWidget(0, b);
  else left->addWidget(b);
  return b;
}

class TCompareDelegate : public QStyledItemDelegate {
 public:
  explicit TCompareDelegate(TQuarloClassCompareView* View) : QStyledItemDelegate(View), FView(View) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QTreeWidgetItem* item = FView->TreeList()->itemFromIndex(index);
    // A row without an object has no compare state and is drawn the standard way.
    if (!item || !ViewItemQuarlo(item)) {
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    const TQuarloClassCompareView::TCellLook look = FView->CellLook(item, index.column());
    // The view uses one painter for many cells, so the pen and font set here must not reach the
    // next one.
    p->save();
    p->fillRect(option.rect, look.Background);
    if (index.column() > 0) {
      p->setPen(QColor(0xC0, 0xC0, 0xC0));
      p->drawLine(option.rect.topLeft(), option.rect.bottomLeft());
    }
    if (index.column() == 1) {
      // The details image, drawn into the cell from its middle less 12 on.
      if (look.Image >= 0)
        TQuarloCxTreeList::DrawPropertyImage(*p, option.rect.adjusted(option.rect.width() / 2 - 12, 0, 0, 0), look.Image);
    } else {
      // The indent comes from CellLook. The text starts 20 pixels after the picture's left edge
      // whether there is a picture or not, so the texts of one level line up.
      QRect area = option.rect.adjusted(look.Indent + 4, 2, 0, 0);
      if (look.Image >= 0 && PropertyImages) PropertyImages->Icon(look.Image).paint(p, QRect(area.topLeft(), QSize(16, 16)));
      area.adjust(20, 0, 0, 0);
      QFont f = option.font;
      f.setBold(look.Bold);
      f.setItalic(look.Italic);
      p->setFont(f);
      p->setPen(look.TextColor);
      p->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, look.Text);
    }
    p->restore();
  }
  // A row holds the 16-pixel image below its 2-pixel top margin and the text's full height,
  // accents of capitals included.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // At least 20 pixels; a font 18 pixels high makes it 22, unless the standard hint is larger
    // still.
    size.setHeight(std::max({size.height(), 2 + 16 + 2, 2 + option.fontMetrics.height() + 2}));
    return size;
  }

 private:
  TQuarloClassCompareView* FView;
};

}  // namespace

// AllDiffs shuts out SameClass alone, so Unknown passes it. Diffs and New share out the known
// differences: changed or reordered classes go to the one, new and missing ones to the other. A
// value outside the enumeration filters nothing.
bool CompareStatePasses(TClassCompareDisplay Display, TClassCompareState State) {
  switch (Display) {
    case ccmpstd_All: return true;
    case ccmpstd_AllDiffs: return State != ccmpst_SameClass;
    case ccmpstd_Diffs:
      return State == ccmpst_SameClassChildsDifferent || State == ccmpst_SameClassPropsDifferent ||
             State == ccmpst_DifferentItemsOrder;
    case ccmpstd_New:
      return State == ccmpst_NewClass || State == ccmpst_NewChildClass || State == ccmpst_MissingClass ||
             State == ccmpst_MissingChildClass;
  }
  return true;
}

// ---------------------------------------------------------------------------------------

TCompareHeader::TCompareHeader(QWidget* Parent) : TQuarloPanel(Parent) {
  SetPanelStyle(qps_SingleWithoutBottom);
  setFixedHeight(30);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(5, 3, 5, 3);
  FHeaderCaption = new TQuarloLabel(this);
  QFont f = FHeaderCaption->font();
  f.setBold(true);
  FHeaderCaption->setFont(f);
  auto* left = new QHBoxLayout();
  auto* right = new QHBoxLayout();
  layout->addLayout(left);
  layout->addWidget(FHeaderCaption, 1);
  layout->addLayout(right);
  auto click = [this](QObject* b) {
    // FOnToolClick is read at the time of the click, so it can be set after the buttons are made,
    // as the view's constructor does.
    if (FOnToolClick) FOnToolClick(b, 0);
  };
  FDiffsButton = MakeTool(this, left, right, kTools[0], click);
  FAllButton = MakeTool(this, left, right, kTools[1], click);
  FBackButton = MakeTool(this, left, right, kTools[2], click);
  FAllButton->setChecked(true);
}

TCompareTools::TCompareTools(QWidget* Parent) : TQuarloPanel(Parent) {
  SetPanelStyle(qps_SingleWithoutBottom);
  setFixedHeight(30);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(5, 3, 5, 3);
  FToolsCaption = new TQuarloLabel(this);
  FToolsCaption->setAlignment(Qt::AlignCenter);
  auto* left = new QHBoxLayout();
  auto* right = new QHBoxLayout();
  layout->addLayout(left);
  layout->addWidget(FToolsCaption, 1);
  layout->addLayout(right);
  auto click = [this](QObject* b) {
    if (FOnToolClick) FOnToolClick(b, 0);
  };
  FDeleteSelectedButton = MakeTool(this, left, right, kTools[3], click);
  FDeleteAllButton = MakeTool(this, left, right, kTools[4], click);
  FDeleteDestButton = MakeTool(this, left, right, kTools[5], click);
  FUpdateAssignButton = MakeTool(this, left, right, kTools[6], click);
  FUpdateAllButton = MakeTool(this, left, right, kTools[7], click);
  FUpdateSelectedButton = MakeTool(this, left, right, kTools[8], click);
  FAddDestButton = MakeTool(this, left, right, kTools[9], click);
  // Stays off until the view's first SetToolStates, which turns it on without looking at the rows.
  FAddDestButton->setEnabled(false);
}

// ---------------------------------------------------------------------------------------

TQuarloClassCompareView::TQuarloClassCompareView(QWidget* AOwner) : TQuarloPanel(AOwner) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  FTreeListPanel = new TQuarloPanel(this);
  outer->addWidget(FTreeListPanel);
  auto* inner = new QVBoxLayout(FTreeListPanel);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  FCompareHeader = new TCompareHeader(FTreeListPanel);
  FCompareTools = new TCompareTools(FTreeListPanel);
  // Both strips start hidden until SetShowHeaderPanel and SetShowToolsPanel bring them up.
  FCompareHeader->hide();
  FCompareTools->hide();
  FTreeList = new TCompareTreeList(FTreeListPanel);
  FTreeList->setObjectName(QStringLiteral("CompareTreeList"));
  inner->addWidget(FCompareHeader);
  inner->addWidget(FCompareTools);
  inner->addWidget(FTreeList, 1);
  // The column numbers 0, 1 and 2 are fixed in CellLook, DragAccepted, the delegate and the click
  // handler below, so the order must stay. SetLeftCaption and SetRightCaption rename the outer
  // two.
  FTreeList->AddColumn(kMsgProperties, 100);
  FTreeList->AddColumn(kMsgDetails, 30);
  FTreeList->AddColumn(kMsgProperties, 100);
  FTreeList->SimpleView();
  FTreeList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // CellLook uses the same 19 to indent the right-hand column; the two have to change together.
  FTreeList->setIndentation(19);
  FTreeList->setUniformRowHeights(true);
  FTreeList->header()->setStretchLastSection(false);
  FTreeList->setItemDelegate(new TCompareDelegate(this));
  FTreeListHandler = std::make_unique<TGE_DevExTreeViewHandler>(FTreeList);
  // Mouse and drag events go to the viewport, while the tree's own resize goes to the tree, so the
  // filter sits on both.
  FTreeList->installEventFilter(this);
  FTreeList->viewport()->installEventFilter(this);
  auto toolClick = [this](QObject* sender, int) { ToolClicked(sender); };
  FCompareHeader->FOnToolClick = toolClick;
  FCompareTools->FOnToolClick = toolClick;

  QuarloConnect(FTreeList, &QTreeWidget::itemSelectionChanged, this, [this] {
    // While InternalChange holds, neither the tools nor the owner hear of the selection.
    if (FTreeList->InternalChange()) return;
    SetToolStates();
    if (OnSelectionChanged) OnSelectionChanged();
  });
  // With VisibleItemsOnly the rows inside a collapsed branch do not count, so opening or closing
  // one can change which tools are enabled.
  QuarloConnect(FTreeList, &QTreeWidget::itemExpanded, this, [this] { SetToolStates(); });
  QuarloConnect(FTreeList, &QTreeWidget::itemCollapsed, this, [this] { SetToolStates(); });
  QuarloConnect(FTreeList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem*, int column) {
    if (column != 1 || !OnShowDetails) return;
    if (TG_Quarlo* q = DetailsObject()) OnShowDetails(this, q);
  });
  QuarloConnect(FTreeList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    // Limited to rows without children, as a double click on a branch normally opens or closes it
    // in a Qt tree.
    if (!OnShowDetails || !item || item->childCount() > 0) return;
    if (TG_Quarlo* q = DetailsObject()) OnShowDetails(this, q);
  });
}

TQuarloClassCompareView::~TQuarloClassCompareView() {
  // The compared class was given the handler, so the connection is cut before the handler is
  // destroyed. The class itself is not deleted here.
  if (FCompareClass) FCompareClass->TreeViewUI_ClearConnection();
  FTreeListHandler.reset();
}

void TQuarloClassCompareView::InitClassConnection(TG_Quarlo* AQuarloClass) {
  // The old class is cut off before its rows are cleared and the new one fills the tree. Null is
  // allowed and leaves an empty view with the tools worked out for no rows.
  if (FCompareClass) FCompareClass->TreeViewUI_ClearConnection();
  FTreeList->clear();
  FCompareClass = AQuarloClass;
  if (AQuarloClass) AQuarloClass->TreeViewUI_AddRootClassTree(FTreeListHandler.get());
  SetToolStates();
}

void TQuarloClassCompareView::ClearClassConnection() {
  if (FCompareClass) FCompareClass->TreeViewUI_ClearConnection();
  FTreeList->clear();
  FCompareClass = nullptr;
  SetToolStates();
}

void TQuarloClassCompareView::BeginUpdate() { FTreeList->BeginUpdate(); }
void TQuarloClassCompareView::EndUpdate() { FTreeList->EndUpdate(); }

void TQuarloClassCompareView::Expand() {
  for (int i = 0; i < FTreeList->topLevelItemCount(); ++i) FTreeList->ExpandItem(FTreeList->topLevelItem(i), true);
}

void TQuarloClassCompareView::Collapse() {
  for (int i = 0; i < FTreeList->topLevelItemCount(); ++i) FTreeList->CollapseItem(FTreeList->topLevelItem(i), true);
}

// Removes the rows only; FCompareClass and its connection stay, unlike in ClearClassConnection.
void TQuarloClassCompareView::Clear() { FTreeList->clear(); }

TG_Quarlo* TQuarloClassCompareView::GetSelectedObjectClass(TG_QuarloClass AObjectClass) const {
  return FTreeList->SelectedObjectClass(AObjectClass);
}

QList<QTreeWidgetItem*> TQuarloClassCompareView::NodesLookedAt() const {
  if (!VisibleItemsOnly) return AllViewItems(FTreeList);
  // Only what the tree shows: not hidden by the filter, not inside a collapsed branch.
  QList<QTreeWidgetItem*> nodes;
  // A hidden row takes its whole branch with it, and a collapsed one counts without its children.
  // Parents come before their children, which lets GetSyncClasses leave out what lies below an
  // object it has already collected.
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    if (n->isHidden()) return;
    nodes.append(n);
    if (!n->isExpanded()) return;
    for (int i = 0; i < n->childCount(); ++i) walk(n->child(i));
  };
  for (int i = 0; i < FTreeList->topLevelItemCount(); ++i) walk(FTreeList->topLevelItem(i));
  return nodes;
}

// Collects the objects whose state is in AStates, or with a null list only tells whether there is
// one. The list is added to, not cleared. Colit_Selected limits the search to selected rows;
// Colit_ToolState ends it at the first hit, which is enough to enable a button.
bool TQuarloClassCompareView::GetSyncClasses(QList<TG_Quarlo*>* ASyncClasses, TCollectItemTypes ACollectItemTypes,
                                             TClassCompareStates AStates) const {
  bool found = false;
  for (QTreeWidgetItem* node : NodesLookedAt()) {
    TG_Quarlo* q = ViewItemQuarlo(node);
    if (!q) continue;
    if ((ACollectItemTypes & Colit_Selected) && !node->isSelected()) continue;
    const TNodeStates states = NodeStates(q);
    // Elements go by their own state and are collected one by one; the test for a collected parent
    // below is for the other objects only.
    if (states.Element) {
      if (!(AStates & CompareStateBit(states.Own))) continue;
      if (ASyncClasses) ASyncClasses->append(q);
      found = true;
      if (ACollectItemTypes & Colit_ToolState) break;
      continue;
    }
    if (!Compare_HasCompareInfo(q)) continue;
    if (!(AStates & CompareStateBit(Compare_GetCompareState(q)))) continue;
    if (ASyncClasses) {
      // Keeps the list to the topmost matches: if a missing group and a missing class inside it
      // both fit, and the group came first, only the group goes in. Objects that were in the list
      // before the call count here too.
      bool below = false;
      for (TG_Quarlo* c : *ASyncClasses) below = below || q->HasClassAsParent(c);
      if (below) continue;
      ASyncClasses->append(q);
    }
    found = true;
    if (ACollectItemTypes & Colit_ToolState) break;
  }
  return found;
}

void TQuarloClassCompareView::CheckDisplayOption() {
  {
    // The inner block ends the batch before OnSelectionChanged is called, so the owner is told
    // after the changes.
    TViewBatch batch(FTreeList);
    const QList<QTreeWidgetItem*> all = AllViewItems(FTreeList);
    for (QTreeWidgetItem* node : all) {
      // Rows without children are judged by their own state. Branches are all shown for now, even
      // those hidden by an earlier filter, and are judged below once their children are settled.
      if (node->childCount() > 0) {
        node->setHidden(false);
      } else {
        node->setHidden(!CompareStatePasses(FClassCompareDisplay, NodeStates(ViewItemQuarlo(node)).Own));
      }
    }
    // Groups left without a shown child and not shown for their own state go as well,
    // from the leaves upward until nothing changes.
    if (FClassCompareDisplay != ccmpstd_All) {
      bool changed = true;
      while (changed) {
        changed = false;
        // Say a root holds one group whose only leaf is hidden. If the root is visited first, it
        // still has a shown child; the group goes in this pass, the root in the next, and one more
        // pass without a change ends the loop.
        for (QTreeWidgetItem* node : all) {
          if (node->isHidden() || node->childCount() == 0) continue;
          bool shownChild = false;
          for (int i = 0; i < node->childCount() && !shownChild; ++i) shownChild = !node->child(i)->isHidden();
          if (shownChild) continue;
          if (CompareStatePasses(FClassCompareDisplay, NodeStates(ViewItemQuarlo(node)).Own)) continue;
          node->setHidden(true);
          changed = true;
        }
      }
    }
    // Selected rows may just have been hidden, and tools that work on the selection would still
    // find them.
    FTreeList->clearSelection();
  }
  if (OnSelectionChanged) OnSelectionChanged();
}

void TQuarloClassCompareView::SetClassCompareDisplay(TClassCompareDisplay Value) {
  // The same value does not filter again; after rows have changed under an unchanged option,
  // CheckDisplayOption has to be called directly.
  if (Value == FClassCompareDisplay) return;
  FClassCompareDisplay = Value;
  if (Value == ccmpstd_All) {
    // setChecked does not emit clicked, so this does not come back through ToolClicked. The
    // options without a button of their own leave both as they are.
    FCompareHeader->FAllButton->setChecked(true);
    FCompareHeader->FDiffsButton->setChecked(false);
  } else if (Value == ccmpstd_AllDiffs) {
    FCompareHeader->FDiffsButton->setChecked(true);
    FCompareHeader->FAllButton->setChecked(false);
  }
  CheckDisplayOption();
}

// Looks in the header strip first, then in the tools strip. An unknown tag gives null, which the
// callers here test for, so they do nothing or return an empty answer.
TQuarloSpeedButton* TQuarloClassCompareView::ToolButton(int AToolTag) const {
  for (TQuarloSpeedButton* b : FCompareHeader->findChildren<TQuarloSpeedButton*>()) {
    if (b->Tag() == AToolTag) return b;
  }
  for (TQuarloSpeedButton* b : FCompareTools->findChildren<TQuarloSpeedButton*>()) {
    if (b->Tag() == AToolTag) return b;
  }
  return nullptr;
}

void TQuarloClassCompareView::SetToolsVisibility(const QList<int>& ATools) {
  for (QObject* strip : {static_cast<QObject*>(FCompareHeader), static_cast<QObject*>(FCompareTools)}) {
    // The list is taken as complete: a button whose tag is not in it is hidden. Whether the strips
    // themselves show is a separate matter.
    for (TQuarloSpeedButton* b : strip->findChildren<TQuarloSpeedButton*>()) b->setVisible(ATools.contains(b->Tag()));
  }
}

bool TQuarloClassCompareView::ToolEnabled(int AToolTag) const {
  const TQuarloSpeedButton* b = ToolButton(AToolTag);
  return b && b->isEnabled();
}

void TQuarloClassCompareView::SetToolHint(int AToolTag, const QString& AToolHint) {
  if (TQuarloSpeedButton* b = ToolButton(AToolTag)) b->setToolTip(AToolHint);
}

QString TQuarloClassCompareView::GetToolHint(int AToolTag) const {
  const TQuarloSpeedButton* b = ToolButton(AToolTag);
  return b ? b->toolTip() : QString();
}

void TQuarloClassCompareView::SetToolImage(int AToolTag, qint32 APR_Image) {
  if (TQuarloSpeedButton* b = ToolButton(AToolTag)) b->SetImageIndex(APR_Image);
}

void TQuarloClassCompareView::SetToolCaption(TClassCompareState ACompareState, const QString& AToolCaption) {
  FCompareTools->FToolsCaption->setText(AToolCaption);
  QPalette pal = FCompareTools->FToolsCaption->palette();
  // Only SameClass is green; the other states, Unknown included, turn the caption red.
  pal.setColor(QPalette::WindowText, ACompareState == ccmpst_SameClass ? QColor(0, 0x80, 0) : QColor(0xFF, 0, 0));
  FCompareTools->FToolsCaption->setPalette(pal);
}

// Enables a tool when at least one row is in a state it works on. It walks the rows up to five
// times, each walk ending at the first hit, and tells the owner at the end.
void TQuarloClassCompareView::SetToolStates() {
  auto states = [](std::initializer_list<TClassCompareState> list) {
    TClassCompareStates s = 0;
    for (TClassCompareState x : list) s |= CompareStateBit(x);
    return s;
  };
  // update serves tools 4 and 5, fresh the delete tools 6 and 7, and assign tool 8. A tree whose
  // only difference is one new class therefore enables 7 and 8, and 6 as well once that row is
  // selected.
  const TClassCompareStates update = states({ccmpst_SameClassPropsDifferent, ccmpst_MissingClass, ccmpst_DifferentItemsOrder});
  const TClassCompareStates fresh = states({ccmpst_NewClass});
  const TClassCompareStates assign = states({ccmpst_SameClassPropsDifferent, ccmpst_NewClass, ccmpst_MissingClass});
  TCompareTools* t = FCompareTools;
  t->FUpdateSelectedButton->setEnabled(GetSyncClasses(nullptr, Colit_Selected | Colit_ToolState, update));
  t->FUpdateAllButton->setEnabled(GetSyncClasses(nullptr, Colit_ToolState, update));
  t->FDeleteSelectedButton->setEnabled(GetSyncClasses(nullptr, Colit_Selected | Colit_ToolState, fresh));
  t->FDeleteAllButton->setEnabled(GetSyncClasses(nullptr, Colit_ToolState, fresh));
  t->FUpdateAssignButton->setEnabled(GetSyncClasses(nullptr, Colit_ToolState, assign));
  t->FAddDestButton->setEnabled(true);
  t->FDeleteDestButton->setEnabled(true);
  if (OnToolStateChanged) OnToolStateChanged();
}

// Acts like a click but does not ask whether the button is enabled or shown; a caller that needs
// to know uses ToolEnabled first.
void TQuarloClassCompareView::UseTool(int AToolTag) {
  if (TQuarloSpeedButton* b = ToolButton(AToolTag)) ToolClicked(b);
}

void TQuarloClassCompareView::ToolClicked(QObject* Sender) {
  auto* b = qobject_cast<TQuarloSpeedButton*>(Sender);
  if (!b) return;
  const int tag = b->Tag();
  if (tag == 2) SetClassCompareDisplay(ccmpstd_All);
  if (tag == 3) SetClassCompareDisplay(ccmpstd_AllDiffs);
  // Tags 4 to 8 ask for an update: the elements are marked, the owner carries it out, and only
  // then are the tools worked out from the resulting states. Tags 1, 9 and 10 go straight to
  // OnToolClick, which is told of the other tags as well, after their work is done.
  if (tag >= 4 && tag <= 8) {
    MarkCompareElements(tag);
    if (OnExecuteUpdate) OnExecuteUpdate(this, tag);
    SetToolStates();
  }
  if (OnToolClick) OnToolClick(this, tag);
}

QString TQuarloClassCompareView::LeftCaption() const { return FTreeList->headerItem()->text(0); }
void TQuarloClassCompareView::SetLeftCaption(const QString& Value) { FTreeList->ChangeColumnName(0, Value); }
QString TQuarloClassCompareView::RightCaption() const { return FTreeList->headerItem()->text(2); }
void TQuarloClassCompareView::SetRightCaption(const QString& Value) { FTreeList->ChangeColumnName(2, Value); }
// isHidden tells what was set for the strip itself; isVisible would also be false as long as the
// view around it is not on screen.
bool TQuarloClassCompareView::ShowHeaderPanel() const { return !FCompareHeader->isHidden(); }
void TQuarloClassCompareView::SetShowHeaderPanel(bool Value) { FCompareHeader->setVisible(Value); }
bool TQuarloClassCompareView::ShowToolsPanel() const { return !FCompareTools->isHidden(); }
void TQuarloClassCompareView::SetShowToolsPanel(bool Value) { FCompareTools->setVisible(Value); }
QString TQuarloClassCompareView::HeaderCaption() const { return FCompareHeader->FHeaderCaption->text(); }
void TQuarloClassCompareView::SetHeaderCaption(const QString& Value) { FCompareHeader->FHeaderCaption->setText(Value); }
bool TQuarloClassCompareView::SupportsDragDrop() const { return FTreeList->dragEnabled(); }
void TQuarloClassCompareView::SetSupportsDragDrop(bool Value) {
  FTreeList->setDragEnabled(Value);
  FTreeList->setAcceptDrops(Value);
  // Drops arrive at the viewport, so it has to accept them as well as the tree.
  FTreeList->viewport()->setAcceptDrops(Value);
}

// The object whose details can be shown, or null. It needs exactly one selected row that is not
// the plain root; an element must have a known state, while for other objects
// Compare_CanShowDifferenceDetails decides.
TG_Quarlo* TQuarloClassCompareView::DetailsObject() const {
  const QList<QTreeWidgetItem*> selected = FTreeList->selectedItems();
  if (selected.size() != 1) return nullptr;
  TG_Quarlo* q = ViewItemQuarlo(selected.first());
  if (!q) return nullptr;
  if (DrawSimpleRootNode && selected.first() == FTreeList->topLevelItem(0)) return nullptr;
  const TNodeStates states = NodeStates(q);
  if (states.Element) return states.Own != ccmpst_Unknown ? q : nullptr;
  return Compare_CanShowDifferenceDetails(q) ? q : nullptr;
}

// Fills Own from the object and Other from its counterpart; Element and Background keep their
// defaults here. A null object gives the default states, so callers may pass on what
// ViewItemQuarlo returns.
TQuarloClassCompareView::TNodeStates TQuarloClassCompareView::NodeStates(TG_Quarlo* AObject) const {
  TNodeStates states;
  if (!AObject) return states;
  states.Own = Compare_GetCompareState(AObject);
  states.Other = Compare_GetCompareClassCompareState(AObject);
  return states;
}

bool TQuarloClassCompareView::DragAccepted(QTreeWidgetItem* ATarget, int AColumn) const {
  // A drag has to run from the right column to the left one, within the single selected row.
  // FPressedColumn was noted at the mouse press.
  if (FPressedColumn != 2 || AColumn != 0) return false;
  const QList<QTreeWidgetItem*> selected = FTreeList->selectedItems();
  // Also refuses a null target, the empty space below the rows, since a selected item is not null.
  if (selected.size() != 1 || selected.first() != ATarget) return false;
  const TNodeStates states = NodeStates(ViewItemQuarlo(ATarget));
  return states.Element && (states.Own == ccmpst_SameClassPropsDifferent || states.Own == ccmpst_NewClass ||
                            states.Own == ccmpst_MissingClass);
}

void TQuarloClassCompareView::DropSelected() {
  const QList<QTreeWidgetItem*> selected = FTreeList->selectedItems();
  if (selected.size() != 1) return;
  TG_Quarlo* q = ViewItemQuarlo(selected.first());
  const TNodeStates states = NodeStates(q);
  if (!states.Element) return;
  // The compared class itself goes to tool 8 whatever its state. For a row below it, a changed or
  // missing class goes to tool 4 and a new one to tool 6, the states that DragAccepted lets
  // through.
  if (q == FCompareClass)
    UseTool(8);
  else if (states.Own == ccmpst_SameClassPropsDifferent || states.Own == ccmpst_MissingClass)
    UseTool(4);
  else if (states.Own == ccmpst_NewClass)
    UseTool(6);
}

QColor TQuarloClassCompareView::StateColor(TClassCompareState State) { return QColor(QRgb(LookOf(State).Color)); }
qint32 TQuarloClassCompareView::DetailsImage(TClassCompareState State) { return LookOf(State).Image; }

TQuarloClassCompareView::TCellLook TQuarloClassCompareView::CellLook(QTreeWidgetItem* Item, int Column) const {
  TCellLook look;
  TG_Quarlo* q = ViewItemQuarlo(Item);
  if (!q) return look;
  // Background: alternate rows by visible index; compare objects of the database
  // synchronisation have their own.
  const QModelIndex index = FTreeList->indexFromItem(Item);
  // The row number comes from the position on screen, which suits the uniform row heights: with
  // rows of 20 pixels, a top of 60 gives row 3 and the grey background. An empty rectangle has
  // height 0, and qMax keeps that from being the divisor.
  const int row = FTreeList->visualRect(index).top() / qMax(1, FTreeList->visualRect(index).height());
  look.Background = (row % 2) ? QColor(0xF4, 0xF4, 0xF4) : QColor(Qt::white);
  // A selected row has its own colour; a row marked with a background keeps that one.
  if (Item->isSelected()) look.Background = QColor(0xD8, 0xDC, 0xED);
  const bool plain = DrawSimpleRootNode && Item == FTreeList->topLevelItem(0);
  const TNodeStates states = NodeStates(q);
  // Comes last because it outranks both the alternating colour and the selection colour.
  if (states.Background) look.Background = states.BackgroundColor;
  const TClassCompareState own = states.Own;
  TClassCompareState state = own;
  if (Column == 0) {
    look.Text = q->UserClassName();
    look.Image = q->ClassImageIndex();
  } else if (Column == 1) {
    // Column 1 follows the row's own state and needs only background and picture, so it returns
    // before the text look is set.
    look.Image = (!plain && (states.Element || Compare_CanShowDifferenceDetails(q))) ? DetailsImage(own) : -1;
    return look;
  } else {
    state = states.Other;
    // Without a counterpart to name, the right side repeats the object's own name and picture, and
    // the look of the Other state tells the two sides apart.
    TG_Quarlo* other = Compare_HasCompareClassCompareInfo(q) ? q->Compare_CompareInfo()->CompareResultClass() : nullptr;
    look.Text = other ? other->UserClassName() : q->UserClassName();
    look.Image = other ? other->ClassImageIndex() : q->ClassImageIndex();
    int level = 0;
    // Qt indents only the tree column, so the right-hand one gets its indent by hand. At level 2
    // this is 38, and the delegate adds 4, so the picture starts 42 pixels into the cell.
    for (QTreeWidgetItem* p = Item->parent(); p; p = p->parent()) ++level;
    look.Indent = 19 * level;
  }
  // The plain root keeps its text and pictures but takes the look of Unknown, black and upright.
  const TStateLook& s = LookOf(plain ? ccmpst_Unknown : state);
  look.Bold = s.Bold;
  look.Italic = s.Italic;
  look.TextColor = QColor(QRgb(s.Color));
  return look;
}

void TQuarloClassCompareView::resizeEvent(QResizeEvent* Event) {
  TQuarloPanel::resizeEvent(Event);
  AlignColumns();
}

bool TQuarloClassCompareView::eventFilter(QObject* Watched, QEvent* Event) {
  // The tree can change its size while the view keeps its own, for example when a strip is shown,
  // so this is not left to resizeEvent alone.
  if (Watched == FTreeList && Event->type() == QEvent::Resize) AlignColumns();
  if (Watched == FTreeList->viewport()) {
    switch (Event->type()) {
      case QEvent::MouseButtonPress:
        // Noted here because the later drag events tell only where the pointer is, not where it
        // started. The press itself is passed on.
        FPressedColumn = FTreeList->columnAt(static_cast<QMouseEvent*>(Event)->position().toPoint().x());
        break;
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* e = static_cast<QDropEvent*>(Event);
        const QPoint p = e->position().toPoint();
        // A drag from another widget is refused, and so is one that DragAccepted turns down for
        // the cell under the pointer. Returning true keeps the tree's own drag handling out.
        if (e->source() == FTreeList && DragAccepted(FTreeList->itemAt(p), FTreeList->columnAt(p.x())))
          e->acceptProposedAction();
        else
          e->ignore();
        return true;
      }
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(Event);
        const QPoint p = e->position().toPoint();
        if (e->source() == FTreeList && DragAccepted(FTreeList->itemAt(p), FTreeList->columnAt(p.x()))) {
          e->acceptProposedAction();
          DropSelected();
        } else {
          e->ignore();
        }
        return true;  // the tree list never moves its nodes itself
      }
      default: break;
    }
  }
  return TQuarloPanel::eventFilter(Watched, Event);
}

void TQuarloClassCompareView::AlignColumns() {
  // The details column is as wide as its caption plus 10, and the outer columns share the rest.
  // With 430 pixels inside the frame and a details width of 30, the right column gets 200 and the
  // left 175, which leaves 25 free. In a very narrow view qMax holds both at 20.
  const int d = FTreeList->fontMetrics().horizontalAdvance(ResStr(kMsgDetails)) + 10;
  const int w = FTreeList->width() - 2 * FTreeList->frameWidth() -
                (FTreeList->verticalScrollBar()->isVisible() ? FTreeList->verticalScrollBar()->width() : 0);
  FTreeList->setColumnWidth(1, d);
  FTreeList->setColumnWidth(0, qMax(20, (w - d) / 2 - 25));
  FTreeList->setColumnWidth(2, qMax(20, (w - d) / 2));
}
