/*
 * Shows the children of the edited object in a list and hands reordering and deletion to that
 * object's ListViewUI methods; the frame keeps no order of its own. Buttons and drops take the
 * same path: the collection does the work, and if it reports success, HandleUpDown or HandleDelete
 * refreshes the object tree and posts the change. SetStatus then adjusts the buttons to the
 * selection. Drags arrive through an event filter on the list's viewport.
 */
#include "frames/pages/FRM_GroupElements.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QTreeWidgetItem>
#include <utility>

#include "base/Quarlo.Dialogs.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloListDrag.h"

namespace {
constexpr quint16 QX_ToFront = 1535, QX_ToBack = 1536, QX_DeleteElements = 1519, QX_DrawOrderHint = 3287,
                  QX_Confirmation = 1732, QX_SampleLog = 1064, QX_DepthScale = 1214, QX_Rectangle = 1004;
constexpr quint16 PCC_Redraw = 201, PCC_Order = 291, PCC_Deleted = 294;
constexpr int W = 330, ListHeight = 170, HintHeight = 54;
}  // namespace

TGFRM_GroupElements::TGFRM_GroupElements(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, ListHeight + HintHeight);
  LVPanel = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("LVPanel"), 0, 0, W, ListHeight);
  // The list is 330 - 46 = 284 wide and ends at 290; the buttons start at 296 in the strip to its
  // right.
  GroupView = FrameControl<TQuarloListView>(LVPanel, QStringLiteral("GroupView"), 6, 10, W - 6 - 40, ListHeight - 18);
  GroupView->setHeaderHidden(true);
  GroupView->setColumnCount(1);
  GroupView->header()->setStretchLastSection(true);
  GroupView->setRootIsDecorated(false);
  // Several rows can be selected, and the move and delete calls then concern the selection as a
  // whole.
  GroupView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GroupView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GroupView->setDragEnabled(true);
  GroupView->setAcceptDrops(true);
  GroupView->setDragDropMode(QAbstractItemView::DragDrop);
  GroupView->setStyleSheet(QStringLiteral("QTreeView::item { border-bottom: 1px solid palette(midlight); }"
                                         "QTreeView::item:selected { background: palette(highlight);"
                                         " color: palette(highlighted-text); }"));
  // An item view receives its drag, drop and mouse events on the viewport, so a filter on
  // GroupView itself would miss the drops.
  GroupView->viewport()->installEventFilter(this);
  const int bx = W - 34;
  auto button = [&](const char* Name, int Y, quint16 Hint, qint32 Image) {
    auto* b = FrameControl<TQuarloButton>(LVPanel, QString::fromLatin1(Name), bx, Y, 26, 26);
    b->SetQuarloImage(Image);
    b->setToolTip(ResStr(Hint));
    return b;
  };
  SB_Up = button("SB_Up", 10, QX_ToFront, 597);
  SB_Down = button("SB_Down", 40, QX_ToBack, 162);
  SB_Delete = button("SB_Delete", 70, QX_DeleteElements, 93);
  HintPanel = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("HintPanel"), 0, ListHeight, W, HintHeight);
  LB1 = FrameControl<TQuarloLabel>(HintPanel, QStringLiteral("LB1"), 6, 2, W - 12, HintHeight - 6);
  LB1->setWordWrap(true);
  LB1->setText(ResStr(QX_DrawOrderHint));
  AdjustToFramePanel();
  QuarloConnect(SB_Up, &QPushButton::clicked, this, [this] { SB_UpClick(); });
  QuarloConnect(SB_Down, &QPushButton::clicked, this, [this] { SB_DownClick(); });
  QuarloConnect(SB_Delete, &QPushButton::clicked, this, [this] { SB_DeleteClick(); });
  // Building the list changes the selection too; those signals are ignored, and SetupEdits calls
  // SetStatus once at the end.
  QuarloConnect(GroupView, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!InSetup()) SetStatus();
  });
  QuarloConnect(GroupView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i, int) { GroupViewDblClick(i); });
}

void TGFRM_GroupElements::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Without an object the list keeps its content, which may be the samples of the help mode.
  if (!FPropQuarlo) return;
  const TFrameSetup setup(FInSetup);
  FPropQuarlo->ListViewUI_Build(GroupView->ListViewHandler());
  SetStatus();
}

// Fills the list with three sample rows that have no elements behind them. The guard keeps clear()
// from calling SetStatus for a half-built list.
void TGFRM_GroupElements::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  GroupView->clear();
  const std::pair<quint16, qint32> samples[] = {{QX_SampleLog, 23}, {QX_DepthScale, 51}, {QX_Rectangle, 15}};
  for (const auto& [text, image] : samples) GroupView->SetItemImage(GroupView->AddSimpleItem(ResStr(text)), image);
  SetStatus();
}

void TGFRM_GroupElements::SetStatus() {
  const bool selected = !GroupView->selectedItems().isEmpty();
  // The object's own count decides when there is one; the row count stands in for it with the help
  // samples. With a single element selected out of one, only the delete button is enabled, as
  // there is nothing to move past.
  const bool several = FPropQuarlo ? FPropQuarlo->Count() > 1 : GroupView->Count() > 1;
  SB_Up->setEnabled(selected && several);
  SB_Down->setEnabled(selected && several);
  SB_Delete->setEnabled(selected);
}

// The refresh starts at the object TreeViewUI_FindVisibleClass returns, which need not be
// FPropQuarlo itself; if it returns null, the tree is left alone.
void TGFRM_GroupElements::RefreshTree() {
  if (!FPropQuarlo) return;
  if (TG_Quarlo* visible = FPropQuarlo->TreeViewUI_FindVisibleClass()) visible->TreeViewUI_RefreshChildNodes(true);
}

// The order changed: a group's member redraws the group, the graphic's own list reorders it.
void TGFRM_GroupElements::HandleUpDown() {
  // The tree is brought up to date before the change is posted, so whoever reacts to the change
  // finds the new order there.
  RefreshTree();
  PropertyChange(FPropQuarlo && FPropQuarlo->GetParentClass(TGClass_GraphicGroup::StaticClass()) ? PCC_Redraw
                                                                                                 : PCC_Order);
}

void TGFRM_GroupElements::HandleDelete() {
  RefreshTree();
  PropertyChange(PCC_Deleted);
}

void TGFRM_GroupElements::SB_UpClick() {
  if (InSetup() || !FPropQuarlo) return;
  // A false result means that nothing moved; then neither the tree is refreshed nor a change
  // posted.
  if (FPropQuarlo->ListViewUI_UpItems(GroupView->GetFirstSelectedIndex())) HandleUpDown();
  SetStatus();
}

void TGFRM_GroupElements::SB_DownClick() {
  if (InSetup() || !FPropQuarlo) return;
  // Moving down needs another target than moving up, so the index comes from GetItemsDownIndex and
  // not from the first selected row.
  if (FPropQuarlo->ListViewUI_DownItems(GroupView->GetItemsDownIndex())) HandleUpDown();
  SetStatus();
}

void TGFRM_GroupElements::SB_DeleteClick() {
  if (InSetup() || !FPropQuarlo || GroupView->selectedItems().isEmpty()) return;
  // No is the default button, so a quick Enter deletes nothing; an answer other than Yes ends
  // here.
  if (AskMessage(ResStr(QX_DeleteElements) + u'?', ResStr(QX_Confirmation), MsgDlgButtons({mbYes, mbNo}), mbNo,
                 mtConfirmation) != mrYes)
    return;
  // The selected elements are not passed on: the collection takes them from the list view it was
  // connected to in ListViewUI_Build.
  if (FPropQuarlo->ListViewUI_DeleteItems()) HandleDelete();
  SetStatus();
}

void TGFRM_GroupElements::DropAt(QPoint Pos) {
  if (InSetup() || !FPropQuarlo) return;
  const int destination = GroupView->GetDragDropDestinationIndex(Pos.x(), Pos.y());
  // 0 is a valid destination, the first place; a negative one means that the point gives no place
  // to drop at.
  if (destination >= 0 && FPropQuarlo->ListViewUI_DragItems(destination)) HandleUpDown();
  SetStatus();
}

void TGFRM_GroupElements::GroupViewDblClick(QTreeWidgetItem* Item) {
  // Rows without an element, such as the help samples, give null and select nothing.
  if (TG_Quarlo* element = ViewItemQuarlo(Item)) SelectTVNode(element, false);
}

// Dragging moves elements within this list only; the list view's own item move is replaced
// by the collection's.
bool TGFRM_GroupElements::eventFilter(QObject* Watched, QEvent* Event) {
  // HandleListDragEvent gets a test for the drags it may accept and the action for the drop. A
  // true result ends the event here, so the view does not also move its rows itself.
  if (Watched == GroupView->viewport() &&
      HandleListDragEvent(
          Event, [this](QDropEvent* e) { return e->source() == GroupView; },
          [this](QDropEvent* e) {
            // The filter sits on the viewport, so the position already has the coordinates DropAt
            // expects.
            if (e->source() == GroupView) DropAt(e->position().toPoint());
          }))
    return true;
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}
