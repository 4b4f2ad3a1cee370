/*
 * Fills and edits the property controls of three objects: a common start elevation, an element's
 * link to a query and object number, and a list of objects. SetupEdits copies the object's values
 * into the controls under a TFrameSetup guard. A user's edit goes the other way: the handler
 * writes to the object, brings dependent controls up to date and posts a change code through
 * PropertyChange. The click and change handlers return while InSetup() is true or the property
 * object is missing, so filling a control does not count as an edit. In the list frame, buttons
 * and drops change the object collection, and the view follows it.
 */
#include "frames/queries/FRM_MObjectFrame.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.ScaledRound.h"
#include "frames/elements/FRM_LogFrames.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/documents/TG_FrameDataNode.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/elements/TG_GraphicAttributes.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_ProjectParams.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
constexpr quint16 QX_AlignElevation = 4178, QX_AutoStartElevation = 4179, QX_UserStartElevation = 4180,
                  QX_StartElevation = 4181, QX_QueryHint = 5885, QX_MultiObjectFrame = 2998, QX_ObjectNumber = 3374,
                  QX_DataSource = 3141, QX_Queries = 2991, QX_DeleteFromList = 3306, QX_MoveUp = 3227,
                  QX_MoveDown = 3228, QX_EditWithoutRefresh = 3230, QX_RefreshData = 3310,
                  QX_LayoutListHint = 3309, QX_DropHint = 3305, QX_CtrlHint = 3647, QX_Delete = 1717,
                  QX_Confirmation = 1732, QX_AddObjects = 2393;
// Shared by the spin edit and the value dialog, so both have the same range, step and number of
// decimals.
constexpr double kElevationMin = -100000.0, kElevationMax = 100000.0, kElevationStep = 10.0;
constexpr quint8 kElevationDecimals = 2;
constexpr qint32 kQueryImage = 90, kDemoObjectImage = 97;
constexpr int W = 360, Margin = 8;

// Creates one button of the column at the right of the object list. The buttons share the left
// offset 4 and differ in top, hint, image and action; the action is moved into the button.
TQuarloSpeedButton* ListButton(QWidget* AParent, const char* AName, int ATop, quint16 AHint, qint32 AImage,
                               std::function<void()> AClick) {
  auto* b = new TQuarloSpeedButton(AParent);
  b->setObjectName(QLatin1String(AName));
  b->QuarloSetup(4, ATop, 0, 0, AHint, AImage, std::move(AClick));
  return b;
}
}  // namespace

// --- the common elevation ---------------------------------------------------------------------

TGFRM_MObjectFrameElevation::TGFRM_MObjectFrameElevation(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 132);
  CBAlignElevation = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBAlignElevation"), Margin, 10, 20, 20);
  // The Tag numbers the property a control shows. The two radio buttons below share number 2
  // because together they show the single flag UserStartElevation.
  CBAlignElevation->setProperty("Tag", 1);
  LBAlign = FrameLabel(FramePanel, QStringLiteral("LBAlign"), ResStr(QX_AlignElevation), 32, 8);
  LBAlign->setWordWrap(true);
  LBAlign->setGeometry(32, 8, W - 32 - Margin, 36);
  // The check box gets no text of its own; this label is its caption. Without the filter a click
  // on the text would not toggle the box.
  LBAlign->installEventFilter(this);
  RBAuto = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBAuto"), 2 * Margin, 50, W - 3 * Margin, 20);
  RBAuto->setText(ResStr(QX_AutoStartElevation));
  RBAuto->setProperty("Tag", 2);
  RBUser = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBUser"), 2 * Margin, 74, W - 3 * Margin, 20);
  RBUser->setText(ResStr(QX_UserStartElevation));
  RBUser->setProperty("Tag", 2);
  EDStart = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDStart"), 40, 100, 110, 22);
  EDStart->SetSpinValueType(vtFloat);
  EDStart->SetMinValue(kElevationMin);
  EDStart->SetMaxValue(kElevationMax);
  EDStart->SetIncrement(kElevationStep);
  EDStart->SetFloatDecimals(kElevationDecimals);
  EDStart->setProperty("Tag", 3);
  // Lets eventFilter see the focus arriving in the edit, which opens the value dialog.
  EDStart->installEventFilter(this);
  LNM = FrameLabel(FramePanel, QStringLiteral("LNM"), QStringLiteral("m"), 156, 103);
  AdjustToFramePanel();
  // Qt sends clicked for the user's action but not for setChecked, so code that sets a button must
  // call the handler itself, as LBAlignClick does.
  QuarloConnect(CBAlignElevation, &QCheckBox::clicked, this, [this] { CBAlignElevationClick(); });
  QuarloConnect(RBAuto, &QRadioButton::clicked, this, [this] { OnRBClick(); });
  QuarloConnect(RBUser, &QRadioButton::clicked, this, [this] { OnRBClick(); });
}

TGClass_MObjectFrameElevation* TGFRM_MObjectFrameElevation::Elevation() const {
  return QuarloDynCast<TGClass_MObjectFrameElevation>(FPropQuarlo);
}

// Without an elevation object the controls keep their state. The guard lasts to the end of the
// method, so it also covers the final enabling step.
void TGFRM_MObjectFrameElevation::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_MObjectFrameElevation* e = Elevation();
  if (!e) return;
  const TFrameSetup setup(FInSetup);
  CBAlignElevation->setChecked(e->AlignElevation());
  (e->UserStartElevation() ? RBUser : RBAuto)->setChecked(true);
  EDStart->SetValue(e->StartElevation());
  // Has to come after the check box and radio buttons are set, because it reads their state and
  // not the object's.
  UpdateElevationControls();
}

// Help mode has no object to read from, so fixed sample values are shown. Leaving the mode changes
// nothing here beyond the base class's work.
void TGFRM_MObjectFrameElevation::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  RBAuto->setChecked(true);
  EDStart->SetValue(0);
}

// Two-level dependency: the radio buttons need the check box, and the value needs the radio button
// for a user-defined start.
void TGFRM_MObjectFrameElevation::UpdateElevationControls() {
  const bool align = CBAlignElevation->isChecked();
  RBUser->setEnabled(align);
  RBAuto->setEnabled(align);
  // Reads the enabling set just above, so the order matters. With the alignment off and RBUser
  // still checked, isEnabled() is false and the value is disabled, while the choice stays checked
  // for the next time.
  const bool user = RBUser->isEnabled() && RBUser->isChecked();
  EDStart->setEnabled(user);
  LNM->setEnabled(user);
}

void TGFRM_MObjectFrameElevation::CBAlignElevationClick() {
  TGClass_MObjectFrameElevation* e = Elevation();
  if (InSetup() || !e) return;
  e->SetAlignElevation(CBAlignElevation->isChecked());
  UpdateElevationControls();
  PropertyChange(PCC_MObjectFrameSettings);
}

// Does for the caption what the check box does for itself: a disabled box ignores the click,
// otherwise the state flips and the handler is called directly, since setChecked sends no clicked
// signal.
void TGFRM_MObjectFrameElevation::LBAlignClick() {
  if (!CBAlignElevation->isEnabled()) return;
  CBAlignElevation->setChecked(!CBAlignElevation->isChecked());
  CBAlignElevationClick();
}

// Serves both buttons by reading RBUser alone. The two exclude each other as siblings, so a click
// on RBAuto has already unchecked RBUser and false is stored.
void TGFRM_MObjectFrameElevation::OnRBClick() {
  TGClass_MObjectFrameElevation* e = Elevation();
  if (InSetup() || !e) return;
  e->SetUserStartElevation(RBUser->isChecked());
  UpdateElevationControls();
  PropertyChange(PCC_MObjectFrameSettings);
}

// The start elevation is entered in a dialog that opens when the user moves the focus into the
// edit.
void TGFRM_MObjectFrameElevation::EDStartEnter() {
  TGClass_MObjectFrameElevation* e = Elevation();
  // The focus coming back from the dialog must not open it again.
  if (InSetup() || !e || FInDialog) return;
  FInDialog = true;
  double value = e->StartElevation();
  // The dialog starts with the object's value and opens at the edit's top left corner. A result of
  // false skips the block, so nothing is stored or posted.
  if (ExecuteRealDialog(value, ResStrColon(QX_StartElevation), QStringLiteral("[m] :"), kElevationMin, kElevationMax,
                        kElevationDecimals, kElevationStep, EDStart->mapToGlobal(QPoint(0, 0)))) {
    e->SetStartElevation(value);
    {
      // The inner scope ends the guard before the change is posted, so whatever reacts to the
      // change does not find the frame in setup.
      const TFrameSetup setup(FInSetup);
      EDStart->SetValue(value);
    }
    PropertyChange(PCC_MObjectFrameSettings);
  }
  // Runs after a confirmed and a cancelled dialog alike, so the focus does not stay in the edit.
  SetFocusToTreeView();
  FInDialog = false;
}

// Only watches: neither branch consumes the event, and the base class decides the result. The
// dialog call is handed to AfterEvent instead of being run inside the focus event.
bool TGFRM_MObjectFrameElevation::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == EDStart && UserFocusIn(Event)) AfterEvent(this, [this] { EDStartEnter(); });
  if (Watched == LBAlign && Event->type() == QEvent::MouseButtonRelease) LBAlignClick();
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

// --- the object link --------------------------------------------------------------------------

TGFRM_MObjectFrameLink::TGFRM_MObjectFrameLink(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 178);
  // Inner width of the group boxes: 360 - 2 * 8 = 344. The query edit starts at 32 and is 344 - 42
  // = 302 wide, which leaves 10 at the right edge.
  const int iw = W - 2 * Margin;
  GBQuery = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBQuery"), Margin, 4, iw, 90);
  QHint = FrameLabel(GBQuery, QStringLiteral("QHint"), ResStr(QX_QueryHint), 10, 10);
  QHint->setWordWrap(true);
  QHint->setGeometry(10, 10, iw - 20, 44);
  Leg1 = FrameControl<TQuarloImage>(GBQuery, QStringLiteral("Leg1"), 10, 61, 16, 16);
  EDQuery = FrameControl<TQuarloButtonEdit>(GBQuery, QStringLiteral("EDQuery"), 32, 58, iw - 42, 22);
  // The name can be changed through the button's dialog only, not by typing.
  EDQuery->setReadOnly(true);
  EDQuery->setProperty("Tag", 2);
  GBMultiFrame = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBMultiFrame"), Margin, 102, iw, 64);
  GBMultiFrame->setTitle(ResStr(QX_MultiObjectFrame));
  LBIndex = FrameLabel(GBMultiFrame, QStringLiteral("LBIndex"), ResStrColon(QX_ObjectNumber), 10, 30);
  // Leaves room for a long translated label. A label at 10 with width 100 gives max(150, 118) =
  // 150; with width 170 it gives 188.
  const int ix = qMax(150, LBIndex->x() + LBIndex->width() + Margin);
  EDIndex = FrameControl<TQuarloSpinEdit>(GBMultiFrame, QStringLiteral("EDIndex"), ix, 26, 90, 22);
  EDIndex->SetMinValue(1);
  // Stays below 65535, the largest value of the quint16 in which the number is stored.
  EDIndex->SetMaxValue(65000);
  EDIndex->SetIncrement(1);
  EDIndex->setProperty("Tag", 1);
  AdjustToFramePanel();
  EDQuery->OnButtonClick = [this](QWidget*) { EDQueryButtonClick(); };
  // Unlike a button's clicked, textChanged is also sent when code sets a new text.
  // EDQueryButtonClick relies on that, and SetupEdits needs its guard because of it.
  QuarloConnect(EDQuery, &QLineEdit::textChanged, this, [this] { EDQueryChange(); });
  QuarloConnect(EDIndex, &TQuarloSpinEdit::UserChanged, this, [this] { EDIndexChange(); });
}

TGClass_GraphicObjectLink* TGFRM_MObjectFrameLink::Link() const {
  return QuarloDynCast<TGClass_GraphicObjectLink>(FPropQuarlo);
}

// Looks up the graphic element that owns the link. It stays null without a property object, and
// the frame then treats the link as not being part of a multi-object frame.
void TGFRM_MObjectFrameLink::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  GraphicElementar = AProperty ? QuarloDynCast<TGClass_GraphicElementar>(AProperty->GetParentGraphicElementar()) : nullptr;
}

void TGFRM_MObjectFrameLink::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_GraphicObjectLink* l = Link();
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  // Sets the text of EDQuery and thereby can run EDQueryChange; the guard above keeps that from
  // storing the name again.
  SetupTableListEntry(l->QueryName(), kQueryImage, EDQuery, Leg1, 1, {});
  const bool multi = GraphicElementar && GraphicElementar->INFO_IsPartOfMFrame();
  for (QWidget* w : {static_cast<QWidget*>(GBMultiFrame), static_cast<QWidget*>(LBIndex), static_cast<QWidget*>(EDIndex)})
    w->setEnabled(multi);
  // The object number is loaded only where it has a meaning; elsewhere the whole group is
  // disabled.
  if (multi) EDIndex->SetValue(l->MFrameObjIndex());
  SetObjektHint();
}

void TGFRM_MObjectFrameLink::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  EDIndex->SetValue(1);
}

// Reads the number from the link and not from the edit, so a new number must be stored before this
// is called. Without a link it passes no element and number 1.
void TGFRM_MObjectFrameLink::SetObjektHint() {
  const TGClass_GraphicObjectLink* l = Link();
  SetMultiFrameHint(l ? GraphicElementar : nullptr, l ? l->MFrameObjIndex() : 1, GBMultiFrame, EDIndex);
}

void TGFRM_MObjectFrameLink::EDIndexChange() {
  TGClass_GraphicObjectLink* l = Link();
  if (InSetup() || !l) return;
  // The edit's value is rounded to a whole number with scale 1, so the number is stored as shown.
  l->SetMFrameObjIndex(RoundScaled<quint16>(EDIndex->CheckedValue(), 1));
  SetObjektHint();
  PropertyChange(PCC_MObjectFrameLink);
}

void TGFRM_MObjectFrameLink::EDQueryButtonClick() {
  TGClass_GraphicObjectLink* l = Link();
  if (InSetup() || !l) return;
  // Goes into the dialog as the current choice and comes back as the new one. Cancelling leaves
  // the link and the edit untouched.
  QString entry = l->QueryName();
  if (!ExecuteSelectTableDialog(l, 1, kQueryImage, {}, ResStr(QX_DataSource), ResStr(QX_Queries), entry,
                                GetCenterPos()))
    return;
  // The new text runs EDQueryChange, which stores the name.
  SetTableListEntry(entry, EDQuery, Leg1);
}

// Stores the key that LogTableEntryKey takes from the shown text. Choosing the entry already shown
// changes no text, so no signal arrives and no change is posted.
void TGFRM_MObjectFrameLink::EDQueryChange() {
  TGClass_GraphicObjectLink* l = Link();
  if (InSetup() || !l) return;
  l->SetQueryName(LogTableEntryKey(EDQuery->text()));
  PropertyChange(PCC_MObjectFrameLink);
}

// --- the list of objects ----------------------------------------------------------------------

TGFRM_MObjectFrameParams::TGFRM_MObjectFrameParams(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // This frame is meant to fill the space it is given; resizeEvent makes the panel follow.
  AlignClient = true;
  FramePanel = MakeFramePanel(W, 300);
  PNHint = new TQuarloPanel(FramePanel);
  PNHint->setObjectName(QStringLiteral("PNHint"));
  PNHint->AlignMarginsHeight(alBottom, 0, 0, 0, 0, 76);
  LBHint = FrameLabel(PNHint, QStringLiteral("LBHint"), QString(), Margin, 4);
  LBHint->setWordWrap(true);
  LBHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QuarloAlignWithMargins(LBHint, alClient, Margin, 4, Margin, 4);
  PNButtons = new TQuarloPanel(FramePanel);
  PNButtons->setObjectName(QStringLiteral("PNButtons"));
  PNButtons->setFixedWidth(34);
  QuarloAlignWithMargins(PNButtons, alRight, 0, 0, 0, 0);
  SB_Delete = ListButton(PNButtons, "SB_Delete", 6, QX_DeleteFromList, 93, [this] { SB_DeleteClick(); });
  SB_Up = ListButton(PNButtons, "SB_Up", 40, QX_MoveUp, 597, [this] { SB_UpClick(); });
  SB_Down = ListButton(PNButtons, "SB_Down", 68, QX_MoveDown, 162, [this] { SB_DownClick(); });
  SB_Work = ListButton(PNButtons, "SB_Work", 102, QX_EditWithoutRefresh, 33, [this] { SB_WorkClick(); });
  SB_Refresh = ListButton(PNButtons, "SB_Refresh", 136, QX_RefreshData, 191, [this] { SB_RefreshClick(); });
  ObjectsView = new TQuarloListView(FramePanel);
  ObjectsView->setObjectName(QStringLiteral("ObjectsView"));
  ObjectsView->setColumnCount(1);
  ObjectsView->setHeaderHidden(true);
  ObjectsView->setRootIsDecorated(false);
  // Several objects can be selected at once, for deleting and moving them together.
  ObjectsView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ObjectsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ObjectsView->header()->setStretchLastSection(true);
  // Grid lines between the objects; a selected object keeps the selection's colours.
  ObjectsView->setStyleSheet(QStringLiteral("QTreeView::item { border-bottom: 1px solid #d8d8d8; }"
                                            "QTreeView::item:selected { background: palette(highlight);"
                                            " color: palette(highlighted-text); }"));
  // The image list may be missing; the view then keeps its default icon size.
  if (PropertyImages) ObjectsView->setIconSize(QSize(PropertyImages->Width(), PropertyImages->Height()));
  ObjectsView->setDragEnabled(true);
  ObjectsView->setDragDropMode(QAbstractItemView::DragDrop);
  ObjectsView->setDefaultDropAction(Qt::CopyAction);  // the list never moves the dragged rows itself
  ObjectsView->viewport()->setAcceptDrops(true);
  // Item views receive drag and drop events on their viewport, so a filter on the view itself
  // would not see them.
  ObjectsView->viewport()->installEventFilter(this);
  QuarloAlignWithMargins(ObjectsView, alClient, Margin, Margin, 2, 4);
  AdjustToFramePanel();
  QuarloConnect(ObjectsView, &QTreeWidget::itemSelectionChanged, this, [this] { ObjectsViewChange(); });
  // Comes in addition to the selection signal, which is silent when an already selected object is
  // clicked. Being called twice does no harm, because ObjectsViewChange posts only when the
  // selected object differs.
  QuarloConnect(ObjectsView, &QTreeWidget::itemClicked, this, [this] { ObjectsViewChange(); });
}

void TGFRM_MObjectFrameParams::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  FramePanel->setGeometry(rect());
}

TGClass_MObjectFrameParams* TGFRM_MObjectFrameParams::Params() const {
  return QuarloDynCast<TGClass_MObjectFrameParams>(FPropQuarlo);
}

TGClass_MObjectFrame* TGFRM_MObjectFrameParams::OwningFrame() const {
  return FPropQuarlo ? ParentAs<TGClass_MObjectFrame>(FPropQuarlo) : nullptr;
}

// Fills the view anew from the collection, which can change the selection. Callers hold a
// TFrameSetup guard, so that ObjectsViewChange does not take this for the user's choice.
void TGFRM_MObjectFrameParams::RebuildList() {
  if (TGClass_MObjectFrameParams* p = Params()) p->GetFrameElements()->Objects()->ListViewUI_Build(ObjectsView->ListViewHandler());
}

void TGFRM_MObjectFrameParams::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_MObjectFrameParams* p = Params();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  // Both flags are settled before the hint is chosen and SetStatus runs, since each depends on
  // them. They also steer the drag and drop checks later.
  InLayoutList = p->GetParentClass(TGClass_LayoutList::StaticClass()) != nullptr;
  auto* element = QuarloDynCast<TGClass_GraphicElementar>(p->GetParentGraphicElementar());
  DisabledListWork = element && element->DisableMFrameObjektListWork();
  RebuildList();
  // The hint about the Ctrl key is added only where adding with Ctrl is possible; the layout list
  // has a text of its own.
  if (InLayoutList) LBHint->setText(ResStr(QX_LayoutListHint));
  else if (DisabledListWork) LBHint->setText(ResStr(QX_DropHint));
  else LBHint->setText(ResStr(QX_DropHint) + u' ' + ResStr(QX_CtrlHint));
  SetStatus();
}

// Shows four sample rows, "B 01" to "B 04", in place of real objects.
void TGFRM_MObjectFrameParams::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  LBHint->setText(ResStr(QX_DropHint) + u' ' + ResStr(QX_CtrlHint));
  ObjectsView->clear();
  for (int i = 1; i <= 4; ++i) {
    QTreeWidgetItem* item = ObjectsView->AddSimpleItem(QStringLiteral("B 0%1").arg(i));
    if (PropertyImages) item->setIcon(0, PropertyImages->Icon(kDemoObjectImage));
  }
}

// Derives the buttons from the view's current content. With one selected object in an editable
// list, deleting and refreshing are possible, while moving and the list dialog need at least two.
// Refreshing does not depend on the list being editable.
void TGFRM_MObjectFrameParams::SetStatus() {
  const int n = ObjectsView->Count();
  const bool editable = !InLayoutList && !DisabledListWork;
  const bool selected = !ObjectsView->selectedItems().isEmpty();
  SB_Delete->setEnabled(editable && selected);
  SB_Up->setEnabled(editable && selected && n > 1);
  SB_Down->setEnabled(editable && selected && n > 1);
  SB_Work->setEnabled(editable && n > 1);
  SB_Refresh->setEnabled(n > 0);
}

void TGFRM_MObjectFrameParams::SB_DeleteClick() {
  TGClass_MObjectFrameParams* p = Params();
  if (InSetup() || !p) return;
  // "No" is the preset answer, and any result other than "Yes" leaves the list as it is.
  if (AskMessage(ResStr(QX_Delete) + u'?', ResStr(QX_Confirmation), MsgDlgButtons({mbYes, mbNo}), mbNo,
                 mtConfirmation) != mrYes)
    return;
  bool deleted = false;
  {
    const TFrameSetup setup(FInSetup);  // the rebuilt list is no selection by the user
    deleted = p->GetFrameElements()->Objects()->ListViewUI_DeleteItems();
  }
  if (deleted) PropertyChange(PCC_MObjectFrameSettings);
  // Must run after the guard's scope has ended, as it returns at once during setup. It updates the
  // buttons and the remembered object, whose row may be gone.
  ObjectsViewChange();
}

void TGFRM_MObjectFrameParams::SB_UpClick() {
  TGClass_MObjectFrameParams* p = Params();
  if (InSetup() || !p) return;
  bool moved = false;
  {
    const TFrameSetup setup(FInSetup);
    // The collection moves its own items and reports whether anything changed; at false no change
    // is posted.
    moved = p->GetFrameElements()->Objects()->ListViewUI_UpItems(ObjectsView->GetFirstSelectedIndex());
  }
  if (moved) PropertyChange(PCC_MObjectFrameSettings);
  ObjectsViewChange();
}

void TGFRM_MObjectFrameParams::SB_DownClick() {
  TGClass_MObjectFrameParams* p = Params();
  if (InSetup() || !p) return;
  bool moved = false;
  {
    const TFrameSetup setup(FInSetup);
    // Differs from moving up in the index passed: GetItemsDownIndex supplies it here, not the
    // first selected row.
    moved = p->GetFrameElements()->Objects()->ListViewUI_DownItems(ObjectsView->GetItemsDownIndex());
  }
  if (moved) PropertyChange(PCC_MObjectFrameSettings);
  ObjectsViewChange();
}

void TGFRM_MObjectFrameParams::SB_WorkClick() {
  TGClass_MObjectFrameParams* p = Params();
  if (InSetup() || !p) return;
  // Places the dialog over the frame with a margin of 5 on each side: for a width of 360 it starts
  // at 5 and is 350 wide.
  if (ExecuteCollectionDialog(p->GetFrameElements()->Objects(), mapToGlobal(QPoint(5, 5)), width() - 10,
                              height() - 10)) {
    // Rebuilds the view from the edited collection before the change is posted.
    SetupEdits();
    PropertyChange(PCC_MObjectFrameSettings);
  }
  SetFocusToTreeView();
}

void TGFRM_MObjectFrameParams::SB_RefreshClick() {
  if (InSetup() || !Params()) return;
  // Changes nothing in the object. The separate code tells the receivers that a refresh is wanted
  // and not that a setting was edited.
  PropertyChange(PCC_MObjectFrameRefresh);
}

// Keeps the identifier of the selected object in the property object and posts a change only when
// it differs. Going from one object to no selection stores an empty string and is posted too;
// clicking the same object again is not.
void TGFRM_MObjectFrameParams::ObjectsViewChange() {
  TGClass_MObjectFrameParams* p = Params();
  if (InSetup() || !p) return;
  SetStatus();
  const QString before = p->CurrentSelectedObjectINVID;
  auto* object = QuarloDynCast<TGClass_GQResultObject>(
      ObjectsView->SelectedObjectClass(TGClass_GQResultObject::StaticClass()));
  p->CurrentSelectedObjectINVID = object ? object->ObjectIdent() : QString();
  if (p->CurrentSelectedObjectINVID != before) PropertyChange(PCC_MObjectFrameSelection);
}

// The Ctrl key asks for adding the dragged objects. Where list work is disabled, the key has no
// effect and the drop is handled as one without it.
bool TGFRM_MObjectFrameParams::AddMode(Qt::KeyboardModifiers Modifiers) const {
  return Modifiers.testFlag(Qt::ControlModifier) && !DisabledListWork;
}

namespace {
// The navigation node a drag from a tree view carries: the tree's selected node, when it is
// one an object frame can take (whether it may be dropped here, the node says).
IQuarloFrameDataNode* DraggedFrameNode(const QObject* Source) {
  auto* tree = qobject_cast<const TQuarloTreeView*>(Source);
  if (!tree) return nullptr;
  // Gives nullptr when the selected node does not implement the interface, which makes the caller
  // refuse the drag.
  return dynamic_cast<IQuarloFrameDataNode*>(ViewItemQuarlo(tree->SelectedNode()));
}
}  // namespace

// Decides for both the drag cursor and the drop itself, so the two cannot disagree on the same
// state. Dragging within the list is a reordering and skips the checks for foreign nodes.
bool TGFRM_MObjectFrameParams::ObjectsViewDragOver(const QObject* Source, Qt::KeyboardModifiers Modifiers) const {
  if (Source == ObjectsView) return !DisabledListWork;
  if (!qobject_cast<const TQuarloTreeView*>(Source) || InLayoutList || ShowDisabled()) return false;
  TGClass_MObjectFrame* frame = OwningFrame();
  IQuarloFrameDataNode* node = DraggedFrameNode(Source);
  if (!frame || !node || !node->CanDragDrop(tqomdd_MultiFrame)) return false;
  // Only adding compares the databases, since the new objects join those already in the frame.
  // Letter case is ignored: "Wells" matches "WELLS". A node without project parameters counts as
  // having an empty database name.
  if (AddMode(Modifiers)) {
    TGClass_ProjectParams* params = node->FrameNodeProjectParams();
    const QString nodeDatabase = params ? params->PrjDatabaseName() : QString();
    if (nodeDatabase.compare(frame->GetDATA_DatabaseName(), Qt::CaseInsensitive) != 0) return false;
  }
  return true;
}

void TGFRM_MObjectFrameParams::ObjectsViewDragDrop(const QObject* Source, QPoint Pos, Qt::KeyboardModifiers Modifiers) {
  TGClass_MObjectFrameParams* p = Params();
  // Checked again because the drop is carried out later than the event, and the tree's selection
  // or the frame's state may have changed meanwhile.
  if (!p || !ObjectsViewDragOver(Source, Modifiers)) return;
  if (Source == ObjectsView) {
    bool moved = false;
    {
      const TFrameSetup setup(FInSetup);
      // Pos is in the viewport's coordinates, as the drop event delivered it, and is turned into
      // the target row here.
      moved = p->GetFrameElements()->Objects()->ListViewUI_DragItems(
          ObjectsView->GetDragDropDestinationIndex(Pos.x(), Pos.y()));
    }
    if (moved) PropertyChange(PCC_MObjectFrameSettings);
    ObjectsViewChange();
    return;
  }
  TGClass_MObjectFrame* frame = OwningFrame();
  auto* tree = qobject_cast<const TQuarloTreeView*>(Source);
  TG_Quarlo* node = tree ? ViewItemQuarlo(tree->SelectedNode()) : nullptr;
  if (!frame || !node) return;
  // Lives to the end of the method, so the progress display covers connecting the data as well as
  // rebuilding the list.
  const TProgressScope progress(QX_AddObjects, 0);
  // The flag fco_AddObjects is passed only in add mode, otherwise 0. The view is rebuilt and the
  // change posted only when the frame accepted the node.
  if (frame->DATA_ConnectDataClass(node, nullptr, AddMode(Modifiers) ? fco_AddObjects : 0)) {
    {
      const TFrameSetup setup(FInSetup);
      RebuildList();
    }
    SetStatus();
    PropertyChange(PCC_MObjectFrameSettings);
  }
}

bool TGFRM_MObjectFrameParams::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == ObjectsView->viewport()) {
    switch (Event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // The cast fits both cases, because QDragEnterEvent is derived from QDragMoveEvent.
        auto* d = static_cast<QDragMoveEvent*>(Event);
        if (ObjectsViewDragOver(d->source(), d->modifiers())) d->acceptProposedAction();
        else d->ignore();
        // Stops the event here, so the view's own drag handling cannot overrule the decision.
        return true;
      }
      case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(Event);
        const QPoint pos = d->position().toPoint();
        // The event no longer exists when the queued call runs, so source, position and keys are
        // copied first. QPointer becomes null if the source is destroyed in between, and the drop
        // is then dropped silently.
        const QPointer<QObject> source = d->source();
        const Qt::KeyboardModifiers modifiers = d->modifiers();
        d->acceptProposedAction();
        // After the drag has ended: the list may be rebuilt then.
        QuarloInvokeMethod(
            this, [this, source, pos, modifiers] { if (source) ObjectsViewDragDrop(source, pos, modifiers); },
            Qt::QueuedConnection);
        return true;
      }
      default:
        break;
    }
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}
