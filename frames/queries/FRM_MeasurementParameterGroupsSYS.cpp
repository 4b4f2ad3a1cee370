/*
 * Shows the parameter groups of a measurement data type as a three-level tree (data type, groups,
 * parameters) and lets the user search, add, copy, edit, delete and reorder them. Tree rows hold
 * plain pointers to the model objects, and the kind of a row follows from the class of the object
 * behind it. Setting the property object finds the data type, and the setup then builds the rows
 * from it. User actions change the model first, then patch the affected rows or rebuild the tree,
 * and report the change through Written. SetState derives the buttons from the selection; it is
 * muted while the tree is being rebuilt and therefore called explicitly afterwards.
 */
#include "frames/queries/FRM_MeasurementParameterGroupsSYS.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QResizeEvent>

#include "base/Quarlo.Dialogs.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "frames/queries/DLG_AddParameterGroup.h"
#include "frames/queries/DataTypeFrameCodes.h"
#include "frames/queries/DataTypeFrameKit.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesParamGroups.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "ui/Dlg_Properties.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloListDrag.h"

namespace {
// String resource ids. Most pass through ResStr, but the column and speed button helpers take the
// bare number.
constexpr quint16 QX_NoSystemRights = 5250;
constexpr quint16 QX_ContactAdministrator = 2909;
constexpr quint16 QX_EditInSystem = 5249;
constexpr quint16 QX_Search = 5002;
constexpr quint16 QX_CopyParameter = 8726;
constexpr quint16 QX_AddParameter = 6940;
constexpr quint16 QX_EditParameter = 8610;
constexpr quint16 QX_DeleteParameters = 6942;
constexpr quint16 QX_AddGroup = 8607;
constexpr quint16 QX_EditGroup = 8609;
constexpr quint16 QX_DeleteGroup = 2351;
constexpr quint16 QX_DeleteParameterGroup = 8611;
constexpr quint16 QX_GroupNotEmpty = 8608;
constexpr quint16 QX_Parameter = 6462;
constexpr quint16 QX_FieldName = 3470;
constexpr quint16 QX_Unit = 6317;
constexpr quint16 QX_Type = 2854;
constexpr quint16 QX_Dictionary = 5832;
constexpr quint16 QX_ParameterCaption = 3050;
constexpr quint16 QX_DemoDataType = 6420;
constexpr quint16 QX_DemoGroup = 6690;
constexpr quint16 QX_DemoDescriptor = 3669;
constexpr quint16 QX_DemoShortName = 7097;
constexpr quint16 QX_DemoUnit = 7090;
constexpr quint16 QX_DemoDictionary = 7787;
// Item data role in column 0 under which AddNode stores the model object and NodeObject reads it
// back.
constexpr int kObjectRole = Qt::UserRole + 91;

// The pointer is stored as void* made from a TG_Quarlo*, so it must be cast back to exactly that
// type before any dynamic cast. A null node, or a row without stored data such as the help mode
// rows, gives nullptr.
TG_Quarlo* NodeObject(const QTreeWidgetItem* ANode) {
  return ANode ? static_cast<TG_Quarlo*>(ANode->data(0, kObjectRole).value<void*>()) : nullptr;
}

// The identifier of a new parameter: one above the description's highest, at least 50001
// (a sum of exactly 50000 stays).
qint32 NewParamID(TGClass_MeasurementDescription& ADescription) {
  // A highest identifier of 120 gives 121, which is raised to 50001; 49999 gives 50000, which
  // passes the test unchanged; 50007 gives 50008.
  const qint32 next = ADescription.COMPLEX_PARAMID_GetLast() + 1;
  return next < 50000 ? 50001 : next;
}
}  // namespace

// Builds the controls once, without any data. The coordinates here are for a frame 760 wide, and
// Relayout later adapts them to the real size. The signals are connected last, so filling in the
// controls above does not run the handlers.
TGFRM_MeasurementParameterGroupsSYS::TGFRM_MeasurementParameterGroupsSYS(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(760, 460);
  pan_NoSystemRights = MakeNoSystemRightsPanel(FramePanel, QStringLiteral("pan_NoSystemRights"), 760);
  // The note's parts are looked up by object name, so these names must match those the helper
  // gives its children.
  img_NoSystemRights = pan_NoSystemRights->findChild<TQuarloImage*>(QStringLiteral("img_NoSystemRights"));
  lbl_NoSystemRights = pan_NoSystemRights->findChild<TQuarloLabel*>(QStringLiteral("lbl_NoSystemRights"));
  pan_Top = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_Top"), 0, 0, 760, 32);
  LBSearch = FrameLabel(pan_Top, QStringLiteral("LBSearch"), ResStr(QX_Search) + u':', 8, 9);
  EDSearch = FrameControl<TQuarloEdit>(pan_Top, QStringLiteral("EDSearch"), LBSearch->x() + LBSearch->width() + 20, 5,
                                       300, 22);
  pan_Bottom = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_Bottom"), 0, 32, 760, 428);
  TreeParameters = FrameControl<TQuarloCxTreeList>(pan_Bottom, QStringLiteral("TreeParameters"), 6, 8, 717, 382);
  TreeParameters->SimpleView();
  TreeParameters->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The column order is a contract: FillNode writes by index, the search reads columns 0, 1 and 4,
  // and deletion uses column 1 as its key.
  TreeParameters->AddColumn(QX_Parameter, 300);
  TreeParameters->AddColumn(QX_FieldName, 100);
  TreeParameters->AddColumn(QX_Unit, 80);
  TreeParameters->AddColumn(QX_Type, 150);
  TreeParameters->AddColumn(QX_Dictionary, 80);
  // A column is as wide as its caption at least.
  for (int c = 0; c < TreeParameters->columnCount(); ++c)
    TreeParameters->setColumnWidth(c, qMax(TreeParameters->columnWidth(c), TreeParameters->header()->sectionSizeHint(c)));
  TreeParameters->setContextMenuPolicy(Qt::CustomContextMenu);
  // Dragging within the tree: the frame decides and moves the model; the tree moves nothing.
  TreeParameters->setDragEnabled(true);
  TreeParameters->setAcceptDrops(true);
  TreeParameters->viewport()->setAcceptDrops(true);
  TreeParameters->setDragDropMode(QAbstractItemView::InternalMove);
  // Item views receive drag events on their viewport, not on the tree itself, so the filter has to
  // sit there.
  TreeParameters->viewport()->installEventFilter(this);
  // Creates a button in the right-hand strip at a fixed height, disabled until SetState has looked
  // at a selection. A hint of 0 marks buttons whose tooltip is not fixed here; SetState sets it
  // for add, edit and delete.
  auto button = [&](const char* AName, int ATop, quint16 AHint, qint32 AImage, std::function<void()> AClick) {
    auto* b = new TQuarloSpeedButton(pan_Bottom);
    b->setObjectName(QLatin1String(AName));
    b->QuarloSetup(729, ATop, 0, 0, AHint, AImage, std::move(AClick));
    b->resize(25, 25);
    b->setEnabled(false);
    return b;
  };
  btn_Add = button("btn_Add", 8, 0, 154, [this] { btn_AddClick(); });
  btn_Edit = button("btn_Edit", 36, 0, 14, [this] { btn_EditClick(); });
  btn_Copy = button("btn_Copy", 64, QX_CopyParameter, 600, [this] { btn_CopyClick(); });
  btn_Del = button("btn_Del", 92, 0, 93, [this] { btn_DelClick(); });
  btn_Up = button("btn_Up", 128, 0, 597, [this] { btn_UpClick(); });
  btn_Down = button("btn_Down", 156, 0, 162, [this] { btn_DownClick(); });
  PopUpTree = new TQuarloPopupMenu(this);
  // Parameter and group entries share the same three handlers, which find out from the selected
  // row what to act on. PopUpTreePopup only chooses which captions are visible.
  ParamAdd = PopUpTree->AddPopupItem(ResStr(QX_AddParameter), false, true, [this] { btn_AddClick(); }, 1, 154);
  ParamEdit = PopUpTree->AddPopupItem(ResStr(QX_EditParameter), false, true, [this] { btn_EditClick(); }, 2, 14);
  ParamDel = PopUpTree->AddPopupItem(ResStr(QX_DeleteParameters), false, true, [this] { btn_DelClick(); }, 3, 93);
  GroupAdd = PopUpTree->AddPopupItem(ResStr(QX_AddGroup), false, true, [this] { btn_AddClick(); }, 4, 154);
  GroupEdit = PopUpTree->AddPopupItem(ResStr(QX_EditGroup), false, true, [this] { btn_EditClick(); }, 5, 14);
  GroupDel = PopUpTree->AddPopupItem(ResStr(QX_DeleteGroup), false, true, [this] { btn_DelClick(); }, 6, 93);

  QuarloConnect(EDSearch, &QLineEdit::textChanged, this, [this] { EDSearchChange(); });
  // Restoring the selection during a rebuild also fires this signal. The rebuilding methods call
  // SetState themselves once the tree is complete, so the calls in between are dropped.
  QuarloConnect(TreeParameters, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!InSetup()) SetState();
  });
  QuarloConnect(TreeParameters, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) { OnDblClick(node); });
  QuarloConnect(TreeParameters, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
    PopUpTreePopup(TreeParameters->itemAt(APos));
    // QMenu counts only visible actions here, so the menu stays closed when PopUpTreePopup has
    // hidden all six entries, as it does over empty space or without the edit right.
    if (!PopUpTree->isEmpty()) PopUpTree->popup(TreeParameters->viewport()->mapToGlobal(APos));
  });
}

// Catches the drag events of the viewport before the tree sees them. A handled event returns true,
// which keeps the tree's own internal move from shifting rows that the model knows nothing about.
bool TGFRM_MeasurementParameterGroupsSYS::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == TreeParameters->viewport() &&
      HandleListDragEvent(
          Event,
          [this](QDropEvent* e) {
            // Entering is accepted without looking at the row under the mouse, because Qt sends no
            // move events to a widget that refused the enter event. The target row is checked from
            // the first move on. Drags from other widgets are refused throughout.
            return e->source() == TreeParameters && CanBeginDrag() &&
                   (e->type() == QEvent::DragEnter || AcceptsDrop(TreeParameters->itemAt(e->position().toPoint())));
          },
          [this](QDropEvent* e) {
            if (e->source() == TreeParameters) OnMoveTo(TreeParameters->itemAt(e->position().toPoint()));
          }))
    return true;
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_MeasurementParameterGroupsSYS::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  Relayout();
}

// Places everything from the current frame size and the visibility of the missing-right note. It
// must run again whenever that note appears, which SetState does.
void TGFRM_MeasurementParameterGroupsSYS::Relayout() {
  FramePanel->setGeometry(rect());
  const int w = width(), h = height();
  pan_NoSystemRights->resize(w, 30);
  // The search row moves up while the missing-right note is hidden.
  pan_Top->setGeometry(0, pan_NoSystemRights->isVisibleTo(FramePanel) ? 30 : 0, w, 32);
  // At a height of 460 the bottom panel starts at 32 and is 428 high; with the note shown it
  // starts at 62 and is 398 high. The lower bounds keep very small frames from producing negative
  // sizes.
  pan_Bottom->setGeometry(0, pan_Top->y() + 32, w, qMax(80, h - pan_Top->y() - 32));
  TreeParameters->setGeometry(6, 8, qMax(80, w - 6 - 37), qMax(60, pan_Bottom->height() - 16));
  // Only the horizontal position follows the width (729 at 760); the height set in the constructor
  // is kept.
  for (TQuarloSpeedButton* b : {btn_Add, btn_Edit, btn_Copy, btn_Del, btn_Up, btn_Down}) b->move(w - 31, b->y());
}

// Gives nullptr when the frame holds no object or one of another class, so callers have to test
// the result.
TGClass_MeasurementParameterGroups* TGFRM_MeasurementParameterGroupsSYS::Groups() const {
  return QuarloDynCast<TGClass_MeasurementParameterGroups>(FPropQuarlo);
}

// The silent check that decides what the frame offers. SystemEditAllowed is a separate one that
// looks at the configuration and talks to the user.
bool TGFRM_MeasurementParameterGroupsSYS::FrameCanEdit() const {
  TGClass_MeasurementParameterGroups* g = Groups();
  return g && g->FRAME_CanEdit();
}

// Asked at the start of adding, editing and deleting, before a dialog opens or the model changes.
// A missing configuration counts as no right, and a refusal is explained in a message, so this
// should not be called just to test a state.
bool TGFRM_MeasurementParameterGroupsSYS::SystemEditAllowed() {
  if (QuarloConfig() && QuarloConfig()->ConfigSystem()->SystemEdit) return true;
  ShowMessageText(ResStr(QX_NoSystemRights) + u'\n' + ResStr(QX_ContactAdministrator), ResStr(QX_EditInSystem),
                  mtInformation);
  return false;
}

// The one place where adding, copying, editing, deleting and moving report a finished change. Call
// it after the model has been altered, not when a dialog was cancelled.
void TGFRM_MeasurementParameterGroupsSYS::Written() { PropertyChange(PCC_SystemDataEdit); }

// Finds the data type above the edited groups. This has to happen before SetupEdits, because
// BuildParameterTree leaves the tree empty without a data type and FillNode needs FIsCAS to know
// what column 4 shows.
void TGFRM_MeasurementParameterGroupsSYS::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  FDataType = ParentAs<TGClass_MeasurementDataType>(AProperty);
  FIsCAS = FDataType && FDataType->MESPARAM_DATTYPE_HasProperty(QStringLiteral("CAS"));
  if (FIsCAS) TreeParameters->ChangeColumnName(4, QStringLiteral("CAS"));
}

void TGFRM_MeasurementParameterGroupsSYS::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Marks the frame as being in setup until the method returns, which silences the selection and
  // search handlers during the build.
  const TFrameSetup setup(FInSetup);
  BuildParameterTree();
}

// Reads the kind from the class of the stored object, not from the depth in the tree. Rows without
// an object, and a null node, are pnk_None, which the callers treat as nothing to act on.
TParameterNodeKind TGFRM_MeasurementParameterGroupsSYS::GetNodeKind(QTreeWidgetItem* ANode) const {
  TG_Quarlo* o = NodeObject(ANode);
  if (QuarloDynCast<TGClass_MeasurementDataType>(o)) return pnk_DataType;
  if (QuarloDynCast<TGClass_MeasurementParameterGroup>(o)) return pnk_Group;
  if (QuarloDynCast<TGClass_FieldDef>(o)) return pnk_Parameter;
  return pnk_None;
}

// Rewrites a row from its object and serves both new rows and rows whose object was just edited.
// Column 1 must stay current, since btn_DelClick finds groups and parameters by that text.
void TGFRM_MeasurementParameterGroupsSYS::FillNode(QTreeWidgetItem* ANode) {
  TG_Quarlo* o = NodeObject(ANode);
  for (int c = 0; c < 5; ++c) ANode->setText(c, QString());
  if (auto* t = QuarloDynCast<TGClass_MeasurementDataType>(o)) {
    ANode->setText(0, t->GetDisplayNameCLDefault());
    TreeParameters->SetItemImage(ANode, 111);
  } else if (auto* g = QuarloDynCast<TGClass_MeasurementParameterGroup>(o)) {
    ANode->setText(0, g->DisplayNameCLDefault());
    ANode->setText(1, g->Descriptor());
    TreeParameters->SetItemImage(ANode, 381);
  } else if (auto* f = QuarloDynCast<TGClass_FieldDef>(o)) {
    ANode->setText(0, f->Field_Long());
    ANode->setText(1, f->Field_Name());
    ANode->setText(2, f->Field_Unit());
    ANode->setText(3, f->FieldTypeName());
    // For a data type with the CAS property, the last column shows the parameter's CAS value in
    // place of its dictionary, matching the renamed header.
    ANode->setText(4, FIsCAS ? f->GetProperty(QStringLiteral("CAS")) : f->Field_Dic());
    TreeParameters->SetItemImage(ANode, 110);
  }
}

// A null parent makes a top-level row. The row does not own the object: deleting a row leaves the
// model alone, and a row must not outlive the object it points to.
QTreeWidgetItem* TGFRM_MeasurementParameterGroupsSYS::AddNode(QTreeWidgetItem* AParent, TG_Quarlo* AObject) {
  auto* node = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(TreeParameters);
  node->setData(0, kObjectRole, QVariant::fromValue<void*>(AObject));
  FillNode(node);
  return node;
}

// Rebuilds all rows from the model and applies the search by hiding rows rather than leaving them
// out. All earlier QTreeWidgetItem pointers are invalid afterwards.
void TGFRM_MeasurementParameterGroupsSYS::BuildParameterTree() {
  TreeParameters->clear();
  if (!FDataType) return;
  QTreeWidgetItem* root = AddNode(nullptr, FDataType);
  for (TGClass_MeasurementParameterGroup* g :
       ItemsOf<TGClass_MeasurementParameterGroup>(FDataType->MeasurementParameterGroups())) {
    QTreeWidgetItem* groupNode = AddNode(root, g);
    bool anyVisible = false;
    for (int i = 0; i < g->ParamCount(); ++i) {
      QTreeWidgetItem* p = AddNode(groupNode, g->Param(i));
      // An empty search matches everything. Otherwise a parameter is kept if its long name, short
      // name or, for CAS types only, its CAS text contains the search text in any case: "sod"
      // keeps "Sodium".
      bool match = SearchCondition.isEmpty();
      for (int c : {0, 1, 4})
        if (!match && (c != 4 || FIsCAS) && p->text(c).contains(SearchCondition, Qt::CaseInsensitive)) match = true;
      p->setHidden(!match);
      anyVisible = anyVisible || match;
    }
    // While searching, a group stays visible only through a matching parameter, so an empty group,
    // or one whose own name alone matches, disappears. Without a search, empty groups remain
    // visible and can receive parameters.
    if (!SearchCondition.isEmpty()) groupNode->setHidden(!anyVisible);
  }
  if (SearchCondition.isEmpty()) {
    // Opening just the root shows the groups collapsed; a search opens everything so that the hits
    // can be seen.
    root->setExpanded(true);
  } else {
    TreeParameters->expandAll();
  }
  SetState();
}

// Rebuilds the tree and, if asked, brings back the expanded rows and the focused row. With an
// active search the state is not kept, since the build expands everything anyway.
void TGFRM_MeasurementParameterGroupsSYS::RefreshParameterTree(bool AKeepState) {
  const TFrameSetup setup(FInSetup);
  if (!AKeepState || !SearchCondition.isEmpty()) {
    BuildParameterTree();
    return;
  }
  QStringList expanded;
  TreeParameters->GetExpandedNodes(expanded);
  // The focus is remembered as text, because the rebuild deletes the row it belongs to and a saved
  // pointer would dangle.
  const QString focused = TreeParameters->currentItem() ? TreeParameters->currentItem()->text(0) : QString();
  BuildParameterTree();
  TreeParameters->SetExpandedNodes(expanded);
  if (!focused.isEmpty())
    if (QTreeWidgetItem* n = TreeParameters->FindNode(focused, 0, stst_CaseSensitive)) {
      TreeParameters->setCurrentItem(n);
      n->setSelected(true);
    }
  // BuildParameterTree judged the buttons before the row was selected again, and the selection
  // signal is muted here, so they must be judged once more. This is what allows repeated clicks on
  // up or down.
  SetState();
}

QList<QTreeWidgetItem*> TGFRM_MeasurementParameterGroupsSYS::Selection() const { return TreeParameters->selectedItems(); }

// Derives the visible and enabled buttons and their tooltips from the edit right and the
// selection. It changes no data, so it may be called at any time.
void TGFRM_MeasurementParameterGroupsSYS::SetState() {
  if (!FrameCanEdit()) {
    for (QWidget* w : std::initializer_list<QWidget*>{btn_Add, btn_Del, btn_Edit, btn_Up, btn_Down}) w->hide();
    pan_NoSystemRights->show();
    // Showing the note pushes the search row down by 30, so the layout has to be redone.
    Relayout();
    // Searching stays possible without the edit right, and the whole tree is opened for reading.
    EDSearch->setEnabled(true);
    TreeParameters->expandAll();
    btn_Copy->setEnabled(false);
    return;
  }
  const QList<QTreeWidgetItem*> selected = Selection();
  btn_Del->setToolTip(QString());
  btn_Add->setToolTip(QString());
  btn_Edit->setToolTip(QString());
  btn_Edit->setEnabled(false);
  btn_Add->setEnabled(selected.size() == 1);
  btn_Up->setEnabled(CanMoveUp());
  btn_Down->setEnabled(CanMoveDown());
  btn_Copy->setEnabled(CanCopy());
  // An enabled add button implies exactly one selected row, so first() is valid here. On the data
  // type it adds a group; on a group or a parameter it adds a parameter.
  if (btn_Add->isEnabled())
    btn_Add->setToolTip(ResStr(GetNodeKind(selected.first()) == pnk_DataType ? QX_AddGroup : QX_AddParameter));
  const TParameterNodeKind kind = selected.isEmpty() ? pnk_None : GetNodeKind(selected.first());
  bool same = !selected.isEmpty();
  // Deleting and editing need rows of one kind. A group selected together with a parameter
  // disables both, as does the data type, which can be neither deleted nor edited here.
  for (QTreeWidgetItem* n : selected) same = same && GetNodeKind(n) == kind;
  if (!same || kind == pnk_DataType || kind == pnk_None) {
    btn_Del->setEnabled(false);
    btn_Edit->setEnabled(false);
    return;
  }
  btn_Del->setEnabled(true);
  btn_Edit->setEnabled(true);
  btn_Del->setToolTip(ResStr(kind == pnk_Group ? QX_DeleteParameterGroup : QX_DeleteParameters));
  btn_Edit->setToolTip(ResStr(kind == pnk_Group ? QX_EditGroup : QX_EditParameter));
}

// The position counts within the object's own collection, so a parameter cannot leave its group
// this way. The handler relies on a true result to mean that the parent exists and index - 1 is
// valid.
bool TGFRM_MeasurementParameterGroupsSYS::CanMoveUp() const {
  const QList<QTreeWidgetItem*> selected = Selection();
  if (selected.size() != 1) return false;
  TG_Quarlo* o = NodeObject(selected.first());
  if (GetNodeKind(selected.first()) == pnk_DataType || !o || !o->ParentQuarlo) return false;
  return o->ParentQuarlo->IndexOf(o) > 0;
}

bool TGFRM_MeasurementParameterGroupsSYS::CanMoveDown() const {
  const QList<QTreeWidgetItem*> selected = Selection();
  if (selected.size() != 1) return false;
  TG_Quarlo* o = NodeObject(selected.first());
  if (GetNodeKind(selected.first()) == pnk_DataType || !o || !o->ParentQuarlo) return false;
  // With three entries, index 1 may move down (1 < 2) but index 2 may not.
  return o->ParentQuarlo->IndexOf(o) < o->ParentQuarlo->Count() - 1;
}

bool TGFRM_MeasurementParameterGroupsSYS::CanCopy() const {
  const QList<QTreeWidgetItem*> selected = Selection();
  return selected.size() == 1 && GetNodeKind(selected.first()) == pnk_Parameter;
}

// Fills the tree with one sample row per level for the help mode. The rows carry no object, so
// GetNodeKind returns pnk_None for them and the edit handlers find nothing to work on.
void TGFRM_MeasurementParameterGroupsSYS::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  TreeParameters->clear();
  auto* root = new QTreeWidgetItem(TreeParameters);
  root->setText(0, ResStr(QX_DemoDataType));
  TreeParameters->SetItemImage(root, 111);
  auto* group = new QTreeWidgetItem(root);
  group->setText(0, ResStr(QX_DemoGroup));
  group->setText(1, ResStr(QX_DemoDescriptor));
  TreeParameters->SetItemImage(group, 381);
  auto* param = new QTreeWidgetItem(group);
  for (auto [c, m] : {std::pair{0, QX_ParameterCaption}, std::pair{1, QX_DemoShortName}, std::pair{2, QX_DemoUnit},
                      std::pair{3, QX_Type}, std::pair{4, QX_DemoDictionary}})
    param->setText(c, ResStr(m));
  TreeParameters->SetItemImage(param, 110);
  TreeParameters->expandAll();
}

// Refuses nothing; the validity check serves as the moment to run SetFieldCnt on the definitions
// of each group. Groups without a definition list are skipped.
bool TGFRM_MeasurementParameterGroupsSYS::FrameIsValid(bool) {
  if (TGClass_MeasurementParameterGroups* g = Groups())
    for (TGClass_MeasurementParameterGroup* group : ItemsOf<TGClass_MeasurementParameterGroup>(g))
      if (group->ParamDefs()) group->ParamDefs()->SetFieldCnt();
  return true;
}

void TGFRM_MeasurementParameterGroupsSYS::EDSearchChange() {
  if (InSetup()) return;
  // Text made only of blanks becomes an empty condition and shows the full tree again.
  SearchCondition = EDSearch->text().trimmed();
  RefreshParameterTree(false);
}

void TGFRM_MeasurementParameterGroupsSYS::OnDblClick(QTreeWidgetItem* ANode) {
  // On other rows a double click keeps just its normal tree behaviour. Editing goes through the
  // button handler, so the system right is checked here too.
  if (GetNodeKind(ANode) == pnk_Parameter) btn_EditClick();
}

// Adds a group when the data type is selected, otherwise a parameter to the selected group or to
// the group of the selected parameter. In both cases a temporary object is edited first, so
// cancelling the dialog leaves the model untouched.
void TGFRM_MeasurementParameterGroupsSYS::btn_AddClick() {
  if (!SystemEditAllowed()) return;
  TGClass_MeasurementParameterGroups* groups = Groups();
  const QList<QTreeWidgetItem*> selected = Selection();
  if (!groups || selected.isEmpty()) return;
  QTreeWidgetItem* node = selected.first();
  const TParameterNodeKind kind = GetNodeKind(node);
  if (kind == pnk_DataType) {
    auto group = TGClass_MeasurementParameterGroup::CreateRuntime(groups);
    if (!ExecuteAddParameterGroupDialog(group.get(), TreeParameters->PopupPos(0))) return;
    // The collection takes a copy, and the row must point to that copy: the temporary object is
    // gone when the method returns.
    TG_Quarlo* copy = groups->AddClassCopyToCollection(group.get());
    AddNode(node, copy);
    Written();
    return;
  }
  if (kind != pnk_Group && kind != pnk_Parameter) return;
  auto* target = kind == pnk_Group ? QuarloDynCast<TGClass_MeasurementParameterGroup>(NodeObject(node))
                                   : ParentAs<TGClass_MeasurementParameterGroup>(NodeObject(node));
  TGClass_MeasurementDescription* description = ParentAs<TGClass_MeasurementDescription>(NodeObject(node));
  if (!target || !description || !target->ParamDefs()) return;
  auto param = TGClass_FieldDef::CreateRuntime(target->ParamDefs());
  // The new parameter is numbered behind the existing ones: a group with four parameters gives it
  // 5.
  param->SetField_Cnt(target->ParamCount() + 1);
  param->SetField_Opt(768);
  param->SetParam_ID(NewParamID(*description));
  // A parameter names its group by descriptor as well as sitting in its collection. Both must
  // agree; OnMoveTo renews this value when a parameter changes groups.
  param->SetField_Grp(target->Descriptor());
  param->InitializeFieldType(quardft_Text);
  if (!EditInPropertyDialog(param.get(), ResStr(QX_ParameterCaption), nullptr, GetCenterPos(), 2, 32, 820, 680, -1))
    return;
  TG_Quarlo* copy = target->ParamDefs()->AddClassCopyToCollection(param.get());
  // With a parameter selected, the group's row is its parent, so the new row appears beside it at
  // the end of the group.
  AddNode(kind == pnk_Group ? node : node->parent(), copy);
  Written();
}

// Opens the parameter dialog on a duplicate of the selected parameter and adds it to the same
// group if the dialog is confirmed.
void TGFRM_MeasurementParameterGroupsSYS::btn_CopyClick() {
  const QList<QTreeWidgetItem*> selected = Selection();
  if (selected.isEmpty() || GetNodeKind(selected.first()) != pnk_Parameter) return;
  QTreeWidgetItem* node = selected.first();
  auto* source = QuarloDynCast<TGClass_FieldDef>(NodeObject(node));
  TGClass_MeasurementDescription* description = ParentAs<TGClass_MeasurementDescription>(source);
  auto* target = ParentAs<TGClass_MeasurementParameterGroup>(source);
  if (!source || !description || !target || !target->ParamDefs()) return;
  auto param = TGClass_FieldDef::CreateRuntime(target->ParamDefs());
  param->AssignClass(source);
  // The position and the identifier are set after AssignClass, so that they replace the source's
  // values; otherwise two parameters would share one identifier.
  param->SetField_Cnt(target->ParamCount() + 1);
  param->SetParam_ID(NewParamID(*description));
  if (!EditInPropertyDialog(param.get(), ResStr(QX_ParameterCaption), nullptr, GetCenterPos(), 2, 32, 820, 680, -1))
    return;
  AddNode(node->parent(), target->ParamDefs()->AddClassCopyToCollection(param.get()));
  Written();
}

// Unlike adding, this hands the live model object to the dialog. After confirmation the row is
// refilled, which also renews the short name or descriptor that deletion depends on. With several
// rows selected, the first one is edited.
void TGFRM_MeasurementParameterGroupsSYS::btn_EditClick() {
  if (!SystemEditAllowed()) return;
  const QList<QTreeWidgetItem*> selected = Selection();
  if (selected.isEmpty()) return;
  QTreeWidgetItem* node = selected.first();
  if (auto* g = QuarloDynCast<TGClass_MeasurementParameterGroup>(NodeObject(node))) {
    if (ExecuteEditParameterGroupDialog(g, TreeParameters->PopupPos(0))) {
      FillNode(node);
      Written();
    }
  } else if (auto* f = QuarloDynCast<TGClass_FieldDef>(NodeObject(node))) {
    if (EditInPropertyDialog(f, ResStr(QX_ParameterCaption), nullptr, GetCenterPos(), 2, 544, 820, 680, -1)) {
      FillNode(node);
      Written();
    }
  }
}

// Deletes the selected groups or parameters, with the first row deciding which of the two. The
// model entry goes first and the row after it, since the key is read from the row.
void TGFRM_MeasurementParameterGroupsSYS::btn_DelClick() {
  if (!SystemEditAllowed()) return;
  TGClass_MeasurementParameterGroups* groups = Groups();
  const QList<QTreeWidgetItem*> selected = Selection();
  if (!groups || selected.isEmpty()) return;
  const TParameterNodeKind kind = GetNodeKind(selected.first());
  bool changed = false;
  if (kind == pnk_Group) {
    for (QTreeWidgetItem* node : selected) {
      TGClass_MeasurementParameterGroup* group = nullptr;
      // The group is looked up by the descriptor in column 1; a row that matches no group is
      // skipped.
      for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(groups))
        if (g->Descriptor() == node->text(1)) group = g;
      if (!group) continue;
      // Only a group that still has parameters needs confirmation, with No as the default.
      // Declining spares this group alone, and the loop goes on with the next.
      if (group->ParamCount() > 0 &&
          AskMessage(ResStrFmt(QX_GroupNotEmpty, {group->Descriptor()}), ResStr(QX_DeleteGroup),
                     MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes)
        continue;
      group->RemoveFromCollection();
      delete node;
      changed = true;
    }
  } else if (kind == pnk_Parameter) {
    // All names have to be read before qDeleteAll frees the rows that hold them.
    for (QTreeWidgetItem* node : selected) groups->MESPARAM_DeleteParamByFieldName(node->text(1));
    qDeleteAll(selected);
    changed = true;
  }
  if (changed) Written();
  SetState();
}

// Moves the selected group or parameter one place forward in its collection: index 2 becomes 1.
// The rebuild then shows the new order and selects the entry again by its caption.
void TGFRM_MeasurementParameterGroupsSYS::btn_UpClick() {
  const QList<QTreeWidgetItem*> selected = Selection();
  if (selected.size() != 1 || !CanMoveUp()) return;
  TG_Quarlo* o = NodeObject(selected.first());
  const int index = o->ParentQuarlo->IndexOf(o);
  o->ParentQuarlo->MoveItem(index, index - 1);
  Written();
  RefreshParameterTree(true);
}

// The counterpart of btn_UpClick; CanMoveDown guarantees that index + 1 is still within the
// collection.
void TGFRM_MeasurementParameterGroupsSYS::btn_DownClick() {
  const QList<QTreeWidgetItem*> selected = Selection();
  if (selected.size() != 1 || !CanMoveDown()) return;
  TG_Quarlo* o = NodeObject(selected.first());
  const int index = o->ParentQuarlo->IndexOf(o);
  o->ParentQuarlo->MoveItem(index, index + 1);
  Written();
  RefreshParameterTree(true);
}

// Hides all entries first, because the menu is reused and would otherwise keep those of the
// previous row. Over a parameter the add entry stays available, since btn_AddClick then uses that
// parameter's group.
void TGFRM_MeasurementParameterGroupsSYS::PopUpTreePopup(QTreeWidgetItem* ANodeUnderMouse) {
  for (QAction* a : {ParamAdd, ParamEdit, ParamDel, GroupAdd, GroupEdit, GroupDel}) a->setVisible(false);
  if (!FrameCanEdit() || !ANodeUnderMouse) return;
  switch (GetNodeKind(ANodeUnderMouse)) {
    case pnk_DataType: GroupAdd->setVisible(true); break;
    case pnk_Group:
      for (QAction* a : {GroupDel, ParamAdd, GroupEdit}) a->setVisible(true);
      break;
    case pnk_Parameter:
      for (QAction* a : {ParamDel, ParamAdd, ParamEdit}) a->setVisible(true);
      break;
    default: break;
  }
}

// Dragging needs the edit right, an empty search box and a selection of only groups or only
// parameters. The data type itself cannot be dragged.
bool TGFRM_MeasurementParameterGroupsSYS::CanBeginDrag() const {
  const QList<QTreeWidgetItem*> selected = Selection();
  if (!EDSearch->text().isEmpty() || !FrameCanEdit() || selected.isEmpty()) return false;
  const TParameterNodeKind kind = GetNodeKind(selected.first());
  if (kind != pnk_Group && kind != pnk_Parameter) return false;
  for (QTreeWidgetItem* n : selected)
    if (GetNodeKind(n) != kind) return false;
  return true;
}

// Groups may be dropped on groups and parameters on parameters; a parameter dropped on a group row
// is refused. Only the first selected row is examined, so CanBeginDrag must have confirmed before
// that all are of one kind.
bool TGFRM_MeasurementParameterGroupsSYS::AcceptsDrop(QTreeWidgetItem* ATarget) const {
  const QList<QTreeWidgetItem*> selected = Selection();
  if (!ATarget || selected.isEmpty()) return false;
  const TParameterNodeKind target = GetNodeKind(ATarget), first = GetNodeKind(selected.first());
  return (target == pnk_Group && first == pnk_Group) || (target == pnk_Parameter && first == pnk_Parameter);
}

// Carries out a drop in the model and rebuilds the tree from it. The conditions are tested again
// here, so the method does not depend on the event filter having done so.
void TGFRM_MeasurementParameterGroupsSYS::OnMoveTo(QTreeWidgetItem* ATarget) {
  if (!CanBeginDrag() || !AcceptsDrop(ATarget) || !FDataType) return;
  TGClass_MeasurementParameterGroups* groups = FDataType->MeasurementParameterGroups();
  QList<TG_Quarlo*> dragged;
  for (QTreeWidgetItem* n : Selection()) dragged << NodeObject(n);
  TG_Quarlo* targetObject = NodeObject(ATarget);
  if (auto* targetGroup = QuarloDynCast<TGClass_MeasurementParameterGroup>(targetObject)) {
    // Groups land directly after the target, processed from the last to the first.
    for (qsizetype i = dragged.size() - 1; i >= 0; --i) {
      // Each move shifts the positions of other entries, so both indexes are read afresh in every
      // round.
      const int a = groups->IndexOf(targetGroup);
      const int c = groups->IndexOf(dragged[i]);
      if (a < 0) break;
      // An entry from below the target goes to a + 1, one from above to a, because the target
      // itself slips up by one. With A B C D, dropping D on A moves 3 to 1 (A D B C); dropping A
      // on C moves 0 to 2 (B C A D). The target dropped on itself stays put.
      if (c >= 0 && c != a) groups->MoveItem(c, a < c ? a + 1 : a);
    }
  } else if (auto* targetParam = QuarloDynCast<TGClass_FieldDef>(targetObject)) {
    auto* group = ParentAs<TGClass_MeasurementParameterGroup>(targetParam);
    if (!group || !group->ParamDefs()) return;
    TGClass_FieldDefs* defs = group->ParamDefs();
    for (TG_Quarlo* o : dragged) {
      auto* param = QuarloDynCast<TGClass_FieldDef>(o);
      const int a = defs->IndexOf(targetParam);
      if (!param || a < 0) break;
      // Either sign of a foreign group is enough: another descriptor or another collection.
      if (param->Field_Grp() != group->Descriptor() || param->ParentQuarlo != defs) {
        // Into this group, directly after the target, with the group's short name.
        TG_Quarlo* source = param->ParentQuarlo;
        defs->MoveCollectionItemFrom(source, param);
        param->SetField_Grp(group->Descriptor());
        // Both positions are looked up after the transfer, since the target's list has grown. If
        // the target is at 1 and the parameter arrives at 4, it moves to 2.
        defs->MoveItem(defs->IndexOf(param), defs->IndexOf(targetParam) + 1);
      } else {
        const int c = defs->IndexOf(param);
        // Within one group the same index rule applies as for groups above.
        if (c >= 0 && c != a) defs->MoveItem(c, a < c ? a + 1 : a);
      }
    }
  }
  Written();
  // The dragged rows still stand at their old places, as the tree's own move was suppressed; only
  // this rebuild shows the new order.
  RefreshParameterTree(true);
}
