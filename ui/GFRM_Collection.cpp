/*
 * Shows a collection object's items in a list with a column of buttons, and supplies two dialogs:
 * one picks the class or instance of a new item, the other edits a copy of the whole collection in
 * the same frame. SetPropertyClassObject reads the options and lays out the buttons, then
 * SetupEdits fills the list. Button handlers change the collection through FPropQuarlo, and
 * SetStatus works out afresh which buttons are enabled. FInSetup silences the selection and search
 * handlers while the list is rebuilt. DoRefresh is off inside the collection dialog, so edits of
 * the copy don't touch the tree.
 */
#include "ui/GFRM_Collection.h"

#include <QHBoxLayout>
#include <QDropEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloImageNames.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"
#include "ui/QuarloGuardedCalls.h"

namespace {

// Message numbers.
constexpr quint16 QX_AddNewElement = 4197;
constexpr quint16 QX_InsertNewElement = 4198;
constexpr quint16 QX_DuplicateElement = 4199;
constexpr quint16 QX_DeleteElement = 4200;
constexpr quint16 QX_MoveUp = 3227;
constexpr quint16 QX_MoveDown = 3228;
constexpr quint16 QX_EditWithoutRefresh = 3230;
constexpr quint16 QX_Import = 2303;
constexpr quint16 QX_Export = 2438;
constexpr quint16 QX_DoubleClickToEdit = 3256;
constexpr quint16 QX_MaximumReached = 4244;
constexpr quint16 QX_Delete = 1717;
constexpr quint16 QX_Confirmation = 1732;

constexpr int kButtonSize = 22;
constexpr int kSearchImage = PR_MagGlass;

struct TButtonFacts {
  int Image;
  quint16 Hint;
};
// Indexed by button number, so the rows must keep the order of the cb_ values and of the clicks
// and names arrays in the constructor. Both import buttons share an image and a hint.
constexpr TButtonFacts kButtonFacts[CollectionButtonCount] = {
    {PR_Plus, QX_AddNewElement},    {PR_InsertRow, QX_InsertNewElement}, {PR_DuplicateRecord, QX_DuplicateElement},
    {PR_Delete, QX_DeleteElement},  {PR_NavigateUp, QX_MoveUp},          {PR_NavigateDown, QX_MoveDown},
    {PR_Hammer, QX_EditWithoutRefresh}, {PR_NavigateLeft, QX_Import},     {PR_NavigateLeft, QX_Import},
    {PR_NavigateRight, QX_Export},
};

QPoint ScreenPoint(const QWidget* w, QPoint local) { return w->mapToGlobal(local); }

}  // namespace

// --- TGFRM_Collection ------------------------------------------------------------------------------

TGFRM_Collection::TGFRM_Collection(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(320, 310);
  FramePanel->SetPanelStyle(qps_GroupBox);
  auto* outer = new QVBoxLayout(FramePanel);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(2);

  PNSearch = new TQuarloPanel(FramePanel);
  PNSearch->setObjectName(QStringLiteral("PNSearch"));
  auto* searchRow = new QHBoxLayout(PNSearch);
  searchRow->setContentsMargins(0, 0, 0, 0);
  ImSearch = new QLabel(PNSearch);
  ImSearch->setFixedSize(16, 16);
  if (PropertyImages) ImSearch->setPixmap(PropertyImages->Pixmap(kSearchImage));
  EdSearch = new TQuarloEdit(PNSearch);
  EdSearch->setObjectName(QStringLiteral("EdSearch"));
  searchRow->addWidget(ImSearch);
  searchRow->addWidget(EdSearch, 1);
  PNSearch->hide();
  outer->addWidget(PNSearch);

  auto* body = new QHBoxLayout;
  body->setSpacing(2);
  PNList = new TQuarloPanel(FramePanel);
  PNList->setObjectName(QStringLiteral("PNList"));
  auto* listColumn = new QVBoxLayout(PNList);
  listColumn->setContentsMargins(0, 0, 0, 0);
  SeriesView = new TQuarloListView(PNList);
  SeriesView->setObjectName(QStringLiteral("SeriesView"));
  SeriesView->setHeaderHidden(true);
  SeriesView->setColumnCount(1);
  SeriesView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SeriesView->setAlternatingRowColors(false);
  // Two filters are needed: key presses arrive at the view itself, drag and drop events at its
  // viewport.
  SeriesView->installEventFilter(this);
  SeriesView->setDragEnabled(true);
  SeriesView->setDragDropMode(QAbstractItemView::DragDrop);
  SeriesView->setDefaultDropAction(Qt::CopyAction);  // the list never drops the dragged rows itself
  SeriesView->viewport()->setAcceptDrops(true);
  SeriesView->viewport()->installEventFilter(this);
  listColumn->addWidget(SeriesView, 1);
  LBHint = new TQuarloLabel(PNList);
  LBHint->setObjectName(QStringLiteral("LBHint"));
  LBHint->setWordWrap(true);
  LBHint->setFixedHeight(38);
  LBHint->clear();
  listColumn->addWidget(LBHint);
  body->addWidget(PNList, 1);

  PNBt = new TQuarloPanel(FramePanel);
  PNBt->setObjectName(QStringLiteral("PNBt"));
  PNBt->setFixedWidth(35);
  body->addWidget(PNBt);
  outer->addLayout(body, 1);

  // The order must match the cb_ values. An entry left out would still compile, as a null member
  // pointer that fails when its button is clicked.
  const std::array<void (TGFRM_Collection::*)(), CollectionButtonCount> clicks = {
      &TGFRM_Collection::SB_AddClick,   &TGFRM_Collection::SB_InsertClick, &TGFRM_Collection::SB_DuplicateClick,
      &TGFRM_Collection::SB_DeleteClick, &TGFRM_Collection::SB_UpClick,   &TGFRM_Collection::SB_DownClick,
      &TGFRM_Collection::SB_WorkClick,  &TGFRM_Collection::SB_ImportClick, &TGFRM_Collection::SB_ImportColClick,
      &TGFRM_Collection::SB_ExportClick};
  static const char* const names[] = {"SB_Add", "SB_Insert", "SB_Duplicate", "SB_Delete",   "SB_Up",
                                      "SB_Down", "SB_Work",  "SB_Import",    "SB_ImportCol", "SB_Export"};
  for (int b = 0; b < CollectionButtonCount; ++b) {
    auto* button = new TQuarloSpeedButton(PNBt);
    button->setObjectName(QString::fromLatin1(names[b]));
    const auto click = clicks[b];
    // The requested tops are 30 pixels apart: 10 for the first button, 40 for the second, 100 for
    // the fourth. The lambda holds its own copy of click, since the loop variable is gone by the
    // time a button is pressed.
    button->QuarloSetup(6, 10 + 30 * b, 0, b, kButtonFacts[b].Hint, kButtonFacts[b].Image, [this, click] { (this->*click)(); });
    button->resize(kButtonSize, kButtonSize);
    FButtons[b] = button;
    FButtonTopPositions[b] = button->y();  // the design's slots, captured at creation
  }
  SB_Add = FButtons[cb_Add];
  SB_Insert = FButtons[cb_Insert];
  SB_Duplicate = FButtons[cb_Duplicate];
  SB_Delete = FButtons[cb_Delete];
  SB_Up = FButtons[cb_Up];
  SB_Down = FButtons[cb_Down];
  SB_Work = FButtons[cb_Work];
  SB_Import = FButtons[cb_Import];
  SB_ImportCol = FButtons[cb_ImportCol];
  SB_Export = FButtons[cb_Export];
  // Import and export: the word with an ellipsis.
  SB_Import->setToolTip(ResStrEllipsis(QX_Import));
  SB_ImportCol->setToolTip(ResStrEllipsis(QX_Import));
  SB_Export->setToolTip(ResStrEllipsis(QX_Export));
  SB_Import->hide();
  SB_ImportCol->hide();
  SB_Export->hide();

  // Rebuilding the list raises selection signals while it is half filled. They are skipped here,
  // and the code that rebuilds calls SetStatus itself afterwards.
  QuarloConnect(SeriesView, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!FInSetup) SetStatus();
  });
  QuarloConnect(SeriesView, &QTreeWidget::itemClicked, this, [this] {
    if (!FInSetup) SetStatus();
  });
  QuarloConnect(SeriesView, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { SeriesViewDblClick(item); });
  QuarloConnect(EdSearch, &QLineEdit::textChanged, this, [this] { EdSearchChange(); });

  AlignClient = true;
  AutoClassValid = true;
}

TGFRM_Collection::~TGFRM_Collection() {
  // The edited object and its items must not point into a list that is going away (the
  // frame never outlives the object it edits).
  if (!FPropQuarlo) return;
  // Connections are cleared where they still lead to this frame's own list; an object that has
  // since been connected to another list keeps that connection.
  TGE_CustomListViewHandler* mine = SeriesView->ListViewHandler();
  if (FPropQuarlo->ListViewUI_Handler() == mine) FPropQuarlo->ListViewUI_ClearConnection();
  for (TG_Object* item : FPropQuarlo->Items())
    if (TG_Quarlo* q = item->AsQuarlo(); q && q->ListViewUI_Handler() == mine) q->ListViewUI_ClearConnection();
}

void TGFRM_Collection::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Starting from defaults keeps options of the previous object from lingering. With a null object
  // the defaults stay, and SetupOptions lays out the buttons from them. The list is not filled
  // until SetupEdits.
  CollectionOptions = TCollectionOptions();
  if (AProperty) AProperty->GetCollectionClassInfo(CollectionOptions);
  SetupOptions();
}

void TGFRM_Collection::SetupOptions() {
  const QString hint = CollectionOptions.HintRes ? ResStr(CollectionOptions.HintRes) : QString();
  LBHint->setText(hint);
  LBHint->setVisible(!hint.isEmpty());
  const TCollectionButtonLayout layout = CollectionButtonLayout(CollectionOptions);
  for (int b = 0; b < CollectionButtonCount; ++b) {
    // The layout gives a slot number, which the tops captured at creation turn into a position.
    // With captured tops of 10, 40 and 70, a button in slot 1 moves to 40. Reading the captured
    // tops instead of the buttons' present places lets this run any number of times without drift.
    FButtons[b]->move(FButtons[b]->x(), FButtonTopPositions[layout.Slot[b]]);
    FButtons[b]->setVisible(layout.Visible[b]);
  }
  PNBt->setVisible(layout.ButtonPanelVisible);
  PNSearch->setVisible(layout.SearchPanelVisible);
}

void TGFRM_Collection::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Holds FInSetup for the rest of the method, so the signals raised by the rebuild are ignored;
  // that is why SetStatus is called directly below.
  TFrameSetup setup(FInSetup);
  SeriesView->setSelectionMode(CollectionOptions.CollectionFrameOption.testFlag(tcfb_DisableMultiSelect)
                                   ? QAbstractItemView::SingleSelection
                                   : QAbstractItemView::ExtendedSelection);
  if (FPropQuarlo) FPropQuarlo->ListViewUI_Build(SeriesView->ListViewHandler());
  SetStatus();
  // Zero skips the test. Otherwise a non-empty answer is shown as a warning, and the frame stays
  // set up with the items as they are.
  if (FPropQuarlo && CollectionOptions.CheckUniqueProperty != 0) {
    const QString duplicates = FPropQuarlo->CheckUniqueStringProperty(CollectionOptions.CheckUniqueProperty);
    if (!duplicates.isEmpty()) ShowMessageText(duplicates, FPropQuarlo->GetUserClassName(), mtWarning);
  }
}

void TGFRM_Collection::SetFrameEditMode(bool EditMode) {
  TQ3PropertyFrame::SetFrameEditMode(EditMode);
  SetStatus();
}

void TGFRM_Collection::SetHelpCtrlClassMode(bool Mode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(Mode);
  // Takes the place of the hint chosen by SetupOptions, until the next SetPropertyClassObject puts
  // the options' hint back.
  LBHint->setText(ResStr(QX_DoubleClickToEdit));
  LBHint->setVisible(true);
}

// Gathers the facts about the object, the list and the selection, and leaves the decision to
// CollectionButtonStates. Call it after anything that changes the items, the selection or the edit
// mode, or the buttons show an outdated state.
void TGFRM_Collection::SetStatus() {
  TCollectionListState s;
  s.HasCollectionClass = CollectionOptions.CollectionClass != nullptr && FPropQuarlo;
  s.ShowDisabled = ShowDisabled();
  const QList<QTreeWidgetItem*> selected = SeriesView->selectedItems();
  s.SelectedCount = int(selected.size());
  s.ItemCount = FPropQuarlo ? FPropQuarlo->Count() : 0;
  s.ListCount = SeriesView->Count();
  s.SingleSelect = SeriesView->selectionMode() == QAbstractItemView::SingleSelection;
  // The first and last flags are filled in for single selection and otherwise keep their defaults.
  // With three rows, index 2 sets the last flag; a lone row at index 0 sets both.
  if (s.SingleSelect && !selected.isEmpty()) {
    const int index = SeriesView->indexOfTopLevelItem(selected.first());
    s.FirstItemSelected = index == 0;
    s.LastItemSelected = index == SeriesView->Count() - 1;
  }
  s.DeleteAllowed = s.SelectedCount > 0 && FPropQuarlo && FPropQuarlo->ListViewUI_EnableDeleteItems();
  // The Work button's present state is an input here, since the loop below writes the enabled
  // state of all buttons, this one included.
  s.WorkEnabled = SB_Work->isEnabled();
  const auto enabled = CollectionButtonStates(CollectionOptions, s);
  for (int b = 0; b < CollectionButtonCount; ++b) FButtons[b]->setEnabled(enabled[b]);
}

// A limit of 0 means no limit. With a limit of 5, four items answer false, while five show the
// message and answer true. Because of that message, call it when the user is really about to add
// something, not as a silent test.
bool TGFRM_Collection::CapacityReached() {
  const quint16 max = CollectionOptions.MaxItemCount;
  if (max == 0 || !FPropQuarlo || FPropQuarlo->Count() < max) return false;
  ShowMessageResFmt(QX_MaximumReached, {int(max)}, QX_AddNewElement, mtInformation);
  return true;
}

// The common end of adding, inserting, duplicating and importing an item; null means that nothing
// was added. RefreshTree comes first because it may rebuild the whole list, and a selection made
// before that would be lost.
void TGFRM_Collection::ShowNewItem(TG_Quarlo* Item) {
  if (!Item) return;
  RefreshTree();
  Item->ListViewUI_SelectItem();
  if (QTreeWidgetItem* listItem = SeriesView->FindItemByData(Item, true, true))
    listItem->setText(0, Item->GetUserClassName());
  SeriesView->setFocus();
  SetStatus();
}

TG_Quarlo* TGFRM_Collection::AddNewElement(QPoint PopupPos) {
  if (!FPropQuarlo || !CollectionOptions.CollectionClass) return nullptr;
  // The order matters: a full collection is refused before BeforeUserAddCollectionItem is asked.
  if (CapacityReached() || !FPropQuarlo->BeforeUserAddCollectionItem()) return nullptr;
  const TCollectionFrameOptions o = CollectionOptions.CollectionFrameOption;
  TG_Quarlo* item = nullptr;
  // The options are tested in this order, so when several are set, choosing a class wins over
  // choosing an instance, and that over the user dialog. With none of them the item gets the
  // collection's own class.
  if (o.testFlag(tcfb_selectnewclass)) {
    TG_QuarloClass chosen = nullptr;
    if (!ExecuteNewCollectionItemDialog(FPropQuarlo, PopupPos, chosen)) return nullptr;
    item = FPropQuarlo->ListViewUI_AddItem(chosen, -1, nullptr);
  } else if (o.testFlag(tcfb_addnewclassinstance)) {
    // The sample stays owned by this block and is destroyed at its end, before ShowNewItem runs.
    // The item that ListViewUI_AddItem returns must therefore be an object other than the sample.
    TQuarloPtr<TG_Quarlo> sample = ExecuteNewCollectionInstanceDialog(FPropQuarlo, PopupPos);
    if (!sample) return nullptr;
    item = FPropQuarlo->ListViewUI_AddItem(sample->ClassType(), -1, sample.get());
  } else if (o.testFlag(tcfb_AddNewClassesUserDialog)) {
    // The user dialog adds to the collection itself and may add several items, so there is no
    // single one to return. A null result in this case does not mean that nothing was added.
    if (FPropQuarlo->DoUserDlgNewCollectionItems(PopupPos)) RefreshTree();
    return nullptr;
  } else {
    item = FPropQuarlo->ListViewUI_AddItem(CollectionOptions.CollectionClass, -1, nullptr);
  }
  ShowNewItem(item);
  return item;
}

// The dialog opens at the button's lower left corner, just below it.
void TGFRM_Collection::SB_AddClick() { AddNewElement(ScreenPoint(SB_Add, QPoint(0, SB_Add->height()))); }

void TGFRM_Collection::SB_InsertClick() {
  if (!FPropQuarlo || !CollectionOptions.CollectionClass) return;
  if (CapacityReached() || !FPropQuarlo->BeforeUserAddCollectionItem()) return;
  // The position is taken before the dialog opens, so the new item goes where the selection was
  // when the button was pressed. Cancelling the class dialog returns before anything is added.
  const int position = SeriesView->GetLastSelectedIndex();
  TG_QuarloClass cls = CollectionOptions.CollectionClass;
  if (CollectionOptions.CollectionFrameOption.testFlag(tcfb_selectnewclass) &&
      !ExecuteNewCollectionItemDialog(FPropQuarlo, ScreenPoint(SB_Insert, QPoint(0, 0)), cls))
    return;
  ShowNewItem(FPropQuarlo->ListViewUI_AddItem(cls, position, nullptr));
}

void TGFRM_Collection::SB_DuplicateClick() {
  if (!FPropQuarlo || CapacityReached()) return;
  // With several rows selected, the first one is duplicated. Without a selection there is no
  // source and the click does nothing.
  TG_Quarlo* source = ViewItemQuarlo(SeriesView->GetFirstSelected());
  if (!source) return;
  // Either hook can refuse. The second one is asked about the source after the first has agreed to
  // an addition.
  if (!FPropQuarlo->BeforeUserAddCollectionItem() || !FPropQuarlo->BeforeUserDuplicateCollectionItem(source)) return;
  ShowNewItem(FPropQuarlo->ListViewUI_DuplicateItem(source, true));
}

void TGFRM_Collection::SB_DeleteClick() {
  if (!FPropQuarlo) return;
  // Any answer but Yes, closing the message included, leaves the items alone.
  if (AskMessage(ResStr(QX_Delete) + QLatin1Char('?'), ResStr(QX_Confirmation), MsgDlgButtons({mbYes, mbNo}), mbNo,
                 mtConfirmation) != mrYes)
    return;
  if (FPropQuarlo->ListViewUI_DeleteItems()) RefreshTree();
  SetStatus();
}

// RefreshTree runs if the items report a move. SetStatus follows in either case, because a row
// that has reached the top or bottom changes what Up and Down may do.
void TGFRM_Collection::SB_UpClick() {
  if (FPropQuarlo && FPropQuarlo->ListViewUI_UpItems(SeriesView->GetFirstSelectedIndex())) RefreshTree();
  SetStatus();
}

void TGFRM_Collection::SB_DownClick() {
  if (FPropQuarlo && FPropQuarlo->ListViewUI_DownItems(SeriesView->GetItemsDownIndex())) RefreshTree();
  SetStatus();
}

void TGFRM_Collection::SB_WorkClick() {
  if (!FPropQuarlo) return;
  // The dialog covers the frame with a margin of 5 pixels: a frame of 320 x 310 gives a dialog of
  // 310 x 300, offset by 5 and 5.
  if (ExecuteCollectionDialog(FPropQuarlo, mapToGlobal(QPoint(5, 5)), width() - 10, height() - 10)) {
    // An accepted dialog has assigned the copy's values to the collection, so the rows are rebuilt
    // from its present items before the tree is told.
    SetupEdits();
    RefreshTree();
  }
  SetFocusToTreeView();
}

void TGFRM_Collection::SB_ImportClick() {
  if (!FPropQuarlo) return;
  // The loaded object is owned here and serves as the sample for the new item; it is released when
  // the click handler returns. Null means that there is nothing to add.
  TQuarloPtr<TG_Quarlo> loaded(FPropQuarlo->AddImportClassToCollection());
  if (!loaded) return;
  ShowNewItem(FPropQuarlo->ListViewUI_AddItem(loaded->ClassType(), -1, loaded.get()));
}

void TGFRM_Collection::SB_ImportColClick() {
  if (FPropQuarlo && FPropQuarlo->ImportCollectionClass()) {
    // The block ends the setup state before SetStatus runs. The whole list is rebuilt, as the
    // import concerns the collection and not a single item.
    TFrameSetup setup(FInSetup);
    FPropQuarlo->ListViewUI_Build(SeriesView->ListViewHandler());
  }
  SetStatus();
}

void TGFRM_Collection::SB_ExportClick() {
  if (FPropQuarlo) FPropQuarlo->ListViewUI_ExportItems();
}

// Passes a change of the items on: first to the child nodes of the visible tree node, then as a
// property change message, and last, if the options ask for it, to this frame's own list.
// SetupEdits doesn't call back here, so the full refresh can't recurse.
void TGFRM_Collection::RefreshTree() {
  if (!DoRefresh || !FPropQuarlo) return;
  if (TG_Quarlo* visible = FPropQuarlo->TreeViewUI_FindVisibleClass()) visible->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(CollectionOptions.PropsMsg);
  if (CollectionOptions.NeedFullRefresh) SetupEdits();
}

// Lets the keyboard shortcuts obey the same rules as the buttons. isVisibleTo asks whether a
// widget is hidden relative to its parent, so the answer doesn't depend on the window being on
// screen.
bool TGFRM_Collection::ButtonUsable(TCollectionButton B) const {
  return PNBt->isVisibleTo(FramePanel) && FButtons[B]->isVisibleTo(PNBt) && FButtons[B]->isEnabled();
}

// Rows can be dragged within this list alone, and where the layout offers both Up and Down, since
// a drag is another way of reordering. Their momentary enabled state plays no part.
bool TGFRM_Collection::SeriesViewDragOver(const QObject* Source) const {
  return Source == SeriesView && !ShowDisabled() && PNBt->isVisibleTo(FramePanel) && SB_Up->isVisibleTo(PNBt) &&
         SB_Down->isVisibleTo(PNBt);
}

// Pos is in viewport coordinates, as delivered by the drop event.
bool TGFRM_Collection::SeriesViewDragDrop(QPoint Pos) {
  const bool moved = FPropQuarlo && FPropQuarlo->ListViewUI_DragItems(SeriesView->GetDragDropDestinationIndex(Pos.x(), Pos.y()));
  if (moved) RefreshTree();
  SetStatus();
  return moved;
}

bool TGFRM_Collection::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == SeriesView->viewport()) {
    switch (Event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* d = static_cast<QDropEvent*>(Event);
        if (SeriesViewDragOver(d->source())) {
          d->setDropAction(Qt::CopyAction);
          d->accept();
        } else {
          d->ignore();
        }
        // Returning true keeps the event from the view, whose own handling would otherwise decide
        // about the drag.
        return true;
      }
      case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(Event);
        if (!SeriesViewDragOver(d->source())) {
          d->ignore();
          return true;
        }
        d->setDropAction(Qt::CopyAction);
        d->accept();
        // The list is rebuilt once the drag has ended, not inside it.
        const QPoint pos = d->position().toPoint();
        // The lambda takes the position by value, because the drop event no longer exists when the
        // queued call runs.
        QuarloInvokeMethod(this, [this, pos] { SeriesViewDragDrop(pos); }, Qt::QueuedConnection);
        return true;
      }
      default:
        break;
    }
  }
  if (Watched == SeriesView && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // Insert and Delete are consumed even when their button can't be used, so the view never
    // reacts to them in its own way.
    if (k->key() == Qt::Key_Insert) {
      if (ButtonUsable(cb_Insert)) SB_InsertClick();
      return true;
    }
    if (k->key() == Qt::Key_Delete) {
      if (ButtonUsable(cb_Delete)) SB_DeleteClick();
      return true;
    }
    // The plus key counts on the numeric keypad only; the one on the main keyboard goes on to the
    // base filter.
    if (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
      if (ButtonUsable(cb_Add)) SB_AddClick();
      return true;
    }
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_Collection::SeriesViewDblClick(QTreeWidgetItem* Item) {
  // In the collection dialog the rows belong to a copy, so there a double click must not select a
  // node in the tree.
  if (!DoRefresh) return;
  if (TG_Quarlo* object = ViewItemQuarlo(Item)) SelectTVNode(object, false);
}

void TGFRM_Collection::EdSearchChange() {
  if (FInSetup || !FPropQuarlo) return;
  TG_Quarlo* match = FPropQuarlo->CollectionClassItemBestMatch(EdSearch->text(), true);
  if (!match) return;
  // In extended selection mode the earlier rows could otherwise stay selected beside the match. A
  // text without a match returns above and leaves the selection as it was.
  SeriesView->clearSelection();
  match->ListViewUI_SelectItem();
  match->ListViewUI_AsTopItem();
}

// --- TFRMDLG_NewCollectionItem ---------------------------------------------------------------------

TFRMDLG_NewCollectionItem::TFRMDLG_NewCollectionItem(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  auto* layout = new QVBoxLayout(this);
  LBCaption = new TQuarloLabel(this);
  LBCaption->setObjectName(QStringLiteral("LBCaption"));
  LVClasses = new TQuarloListView(this);
  LVClasses->setObjectName(QStringLiteral("LVClasses"));
  LVClasses->setHeaderHidden(true);
  LVClasses->setColumnCount(1);
  LVClasses->setSelectionMode(QAbstractItemView::SingleSelection);
  OkCancelPanel = new TQuarloOkCancelPanel(this);
  layout->addWidget(LBCaption);
  layout->addWidget(LVClasses, 1);
  layout->addWidget(OkCancelPanel);
  OkCancelPanel->OnOkClicked = [this] { OKClick(); };
  OkCancelPanel->OnCancelClicked = [this] { reject(); };
  // A double click counts as OK, under the same condition as the button.
  QuarloConnect(LVClasses, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (OkCancelPanel->OkButtonEnabled()) OKClick();
  });
  resize(280, 320);
}

TFRMDLG_NewCollectionItem::~TFRMDLG_NewCollectionItem() {
  // The samples leave the list before it goes.
  for (auto& sample : FSamples)
    if (sample) sample->ListViewUI_ClearConnection();
  FSamples.clear();
  if (ResultInstance) ResultInstance->ListViewUI_ClearConnection();
}

void TFRMDLG_NewCollectionItem::Prepare() {
  // RunNewItemDialog calls this before the dialog is shown and showEvent calls it again; the flag
  // makes the second call do nothing. TheCollection must be set before the first call.
  if (FPrepared || !TheCollection) return;
  FPrepared = true;
  // A temporary root that the collection fills with one sample object for each choice; it is gone
  // when Prepare ends.
  TQuarloPtr<TG_Quarlo> holder = TG_Quarlo::CreateRoot();
  LBCaption->setText(TheCollection->ListViewUI_SelectNewClass(holder.get()));
  // The loop takes children out of the holder, so it walks its own copy of the list.
  const QList<TG_Object*> items = holder->Items();
  for (TG_Object* item : items) {
    auto* sample = dynamic_cast<TG_Quarlo*>(item);
    if (!sample) continue;
    // The sample is taken out of the holder and its parent pointer cleared, since the holder dies
    // at the end of this method. From here on FSamples owns it. Children that are not a TG_Quarlo
    // stay with the holder.
    holder->DeleteChildObject(sample);
    sample->ParentQuarlo = nullptr;
    FSamples.emplace_back(sample);
    sample->ListViewUI_AddListItem(LVClasses->ListViewHandler(), -1);
  }
  // Without samples OK is disabled. Otherwise the first row becomes current, so the user can
  // confirm with Enter straight away.
  OkCancelPanel->SetOkButtonEnabled(LVClasses->Count() > 0);
  if (LVClasses->Count() > 0) LVClasses->setCurrentItem(LVClasses->Item(0));
}

void TFRMDLG_NewCollectionItem::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  Prepare();
}

void TFRMDLG_NewCollectionItem::OKClick() {
  TG_Quarlo* chosen = ViewItemQuarlo(LVClasses->GetFirstSelected());
  if (!chosen) return;
  if (ReturnInstance) {
    // The chosen sample moves to ResultInstance, with its connection to this list cleared first
    // because it outlives the dialog. Its slot in FSamples stays behind empty, which is why the
    // destructor tests the pointers.
    for (auto& sample : FSamples) {
      if (sample.get() != chosen) continue;
      sample->ListViewUI_ClearConnection();
      ResultInstance = std::move(sample);
      break;
    }
  } else {
    ResultClass = chosen->ClassType();
  }
  accept();
}

void TFRMDLG_NewCollectionItem::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    if (OkCancelPanel->OkButtonEnabled()) OKClick();
    // Enter ends here even while OK is disabled, so the base dialog can't act on it.
    Event->accept();
    return;
  }
  TQuarloDlgForm::keyPressEvent(Event);  // Escape rejects
}

namespace {
int RunNewItemDialog(TFRMDLG_NewCollectionItem& dialog, QPoint leftTop) {
  dialog.Prepare();
  dialog.MoveToPosition(leftTop, ewpt_TopLeft);
  return RunQuarloModal(dialog);
}
}  // namespace

bool ExecuteNewCollectionItemDialog(TG_Quarlo* TheCollection, QPoint LeftTop, TG_QuarloClass& ResultClass) {
  TFRMDLG_NewCollectionItem dialog;
  dialog.TheCollection = TheCollection;
  // ResultClass is written on success alone; after a cancel the caller's variable keeps its value.
  if (RunNewItemDialog(dialog, LeftTop) != QDialog::Accepted || !dialog.ResultClass) return false;
  ResultClass = dialog.ResultClass;
  return true;
}

TQuarloPtr<TG_Quarlo> ExecuteNewCollectionInstanceDialog(TG_Quarlo* TheCollection, QPoint LeftTop) {
  TFRMDLG_NewCollectionItem dialog;
  dialog.TheCollection = TheCollection;
  dialog.ReturnInstance = true;
  if (RunNewItemDialog(dialog, LeftTop) != QDialog::Accepted) return nullptr;
  // The instance leaves the dialog before the dialog is destroyed. The explicit move is needed
  // because a member is not moved implicitly on return.
  return std::move(dialog.ResultInstance);
}

// --- TGRF_ManCollection ----------------------------------------------------------------------------

TGRF_ManCollection::TGRF_ManCollection(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setWindowFlag(Qt::FramelessWindowHint, true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PNFrame = new TQuarloPanel(this);
  PNFrame->setObjectName(QStringLiteral("PNFrame"));
  auto* frameLayout = new QVBoxLayout(PNFrame);
  frameLayout->setContentsMargins(5, 5, 5, 5);
  CollectionFrame = new TGFRM_Collection(PNFrame);
  CollectionFrame->setObjectName(QStringLiteral("CollFrame"));
  CollectionFrame->FramePanel->SetPanelStyle(qps_HighlightPanel);
  CollectionFrame->LBHint->hide();
  CollectionFrame->SB_Work->hide();
  // Turns off RefreshTree and the double click in the embedded frame: the items here belong to a
  // copy that has no place in the tree.
  CollectionFrame->DoRefresh = false;
  frameLayout->addWidget(CollectionFrame);
  CollectionFrame->installEventFilter(this);
  OkCancelPanel = new TQuarloOkCancelPanel(this);
  layout->addWidget(PNFrame, 1);
  layout->addWidget(OkCancelPanel);
  // OK and Cancel clear the selection before closing. Enter and Escape do the same through
  // PreviewKey, so all four ways end alike.
  OkCancelPanel->OnOkClicked = [this] {
    CollectionFrame->SeriesView->clearSelection();
    accept();
  };
  OkCancelPanel->OnCancelClicked = [this] {
    CollectionFrame->SeriesView->clearSelection();
    reject();
  };
}

TGRF_ManCollection::~TGRF_ManCollection() = default;

void TGRF_ManCollection::Prepare() {
  if (FPrepared || !TheCollection) return;
  FPrepared = true;
  CollectionFrame->SetPropertyClassObject(TheCollection, nullptr);
  // The embedded frame keeps its hint and Work button hidden whatever the options say.
  CollectionFrame->LBHint->hide();
  CollectionFrame->SB_Work->hide();
  CollectionFrame->SetupEdits();
  // Installed last, so that widgets created during the setup are covered too. Qt asks the most
  // recently installed filter first, so this dialog sees a key in the list before the collection
  // frame's own filter does. Installing it again on CollectionFrame just moves it to the front and
  // doesn't make it run twice.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void TGRF_ManCollection::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  Prepare();
}

namespace {

// A key that types a character: a printable one, or Enter, Escape and Backspace. Keys such as
// Delete and Tab carry a control text on some window systems and are no characters.
bool IsCharacterKey(const QKeyEvent* Event) {
  switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
      return true;
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return false;
    default: {
      // A letter gives printable text and counts as a character; a function key such as F2 has no
      // text and doesn't.
      const QString text = Event->text();
      return !text.isEmpty() && text.at(0).isPrint();
    }
  }
}

}  // namespace

// Enter and Escape close the dialog and report the key as handled. Other keys return false and
// travel on: a typed letter clears the selection and still reaches its widget, and Insert or
// Delete still gets to the collection frame's filter.
bool TGRF_ManCollection::PreviewKey(QKeyEvent* Event) {
  if (IsCharacterKey(Event)) CollectionFrame->SeriesView->clearSelection();
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    accept();
    return true;
  }
  if (Event->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  return false;
}

void TGRF_ManCollection::keyPressEvent(QKeyEvent* Event) {
  if (PreviewKey(Event)) return;
  TQuarloDlgForm::keyPressEvent(Event);
}

bool TGRF_ManCollection::eventFilter(QObject* Watched, QEvent* Event) {
  // The embedded frame's panel fills the frame at every size the dialog gives it.
  if (Watched == CollectionFrame && Event->type() == QEvent::Resize)
    CollectionFrame->FramePanel->setGeometry(CollectionFrame->rect());
  // Keys pressed in child widgets are handled here; those sent to the dialog itself come through
  // keyPressEvent, so no key is previewed twice on the dialog.
  if (Event->type() == QEvent::KeyPress && Watched != this && isAncestorOf(qobject_cast<QWidget*>(Watched)))
    return PreviewKey(static_cast<QKeyEvent*>(Event));
  return TQuarloDlgForm::eventFilter(Watched, Event);
}

bool ExecuteCollectionDialog(TG_Quarlo* TheCollection, QPoint LeftTop, int Width, int Height) {
  if (!TheCollection) return false;
  TQuarloPtr<TG_Quarlo> copy = TheCollection->CreateCopy();
  bool ok = false;
  {
    // The block destroys the dialog while the copy is still alive, because the embedded frame's
    // destructor goes through the copy's items to clear their list connections. By the time
    // AssignClass runs, the copy is no longer tied to a list.
    TGRF_ManCollection dialog;
    dialog.TheCollection = copy.get();
    // Small frames still get a usable dialog: a requested size of 80 x 250 becomes 100 x 250.
    dialog.resize(qMax(100, Width), qMax(100, Height));
    dialog.Prepare();
    dialog.MoveToPosition(LeftTop, ewpt_TopLeft);
    ok = RunQuarloModal(dialog) == QDialog::Accepted;
  }
  if (ok) TheCollection->AssignClass(copy.get());
  return ok;
}
