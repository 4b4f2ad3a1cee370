/*
 * Builds and runs two modal dialogs: one shows a compared pair of objects as a filtered tree and
 * brings the left object, the destination, into line with the right one; the other shows a single
 * pair side by side. Nodes picked by the buttons or accepted in the pair dialog go through one
 * routine, which synchronises the data and rebuilds their part of the tree. That routine raises a
 * flag, and the launching function reads it after a cancel to decide whether the destination must
 * be restored from a backup. Both launchers fill the public fields first, call FormShow by hand
 * and only then start the modal run.
 */
#include "ui/Dlg_CompareClasses.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloHelp.h"
#include "ui/QuarloModalRun.h"

namespace {

constexpr quint16 kMsgOK = 1651;
constexpr quint16 kMsgCancel = 1652;
constexpr quint16 kMsgHelp = 2684;
constexpr quint16 kMsgClose = 3195;
constexpr quint16 kMsgDisplayOptions = 5814;
constexpr quint16 kMsgAll = 1347;
constexpr quint16 kMsgAllDiffs = 1348;
constexpr quint16 kMsgDiffs = 1349;
constexpr quint16 kMsgNew = 1350;
constexpr quint16 kMsgClickDetails = 1369;
constexpr quint16 kMsgDetails = 1201;
constexpr quint16 kMsgExecute = 3526;
constexpr quint16 kMsgSyncSelected = 1352;
constexpr quint16 kMsgSyncAll = 1353;
constexpr quint16 kMsgDeleteSelected = 1354;
constexpr quint16 kMsgDeleteAll = 1361;
constexpr quint16 kMsgExpand = 5193;
constexpr quint16 kMsgCollapse = 5194;
constexpr quint16 kMsgConfirmation = 1732;
constexpr quint16 kMsgWillBeRemoved = 1338;
constexpr quint16 kMsgReallyContinue = 5172;
constexpr quint16 kMsgFormulaComparison = 5525;
constexpr quint16 kMsgFormula = 6948;
constexpr quint16 kMsgComparisonOf = 1337;
constexpr quint16 kMsgDestination = 4139;
constexpr quint16 kMsgSource = 3564;
constexpr quint16 kMsgNotInTarget = 1339;
constexpr quint16 kMsgNotInSource = 1320;
// These two are ids for the class registry, not string numbers like the constants above.
constexpr int kFormulasID = 823;
constexpr int kFormulaID = 822;

// Folds the listed states into one bit mask, so that GetSyncClasses can take a whole set of states
// in one argument. An empty list gives 0.
TClassCompareStates States(std::initializer_list<TClassCompareState> list) {
  TClassCompareStates s = 0;
  for (TClassCompareState x : list) s |= CompareStateBit(x);
  return s;
}

// Puts a flat button with icon and text into one grid cell. The parent widget owns the button, and
// the caller still has to connect its click.
TQuarloSpeedButton* ActionButton(QWidget* parent, QGridLayout* grid, int row, int column, quint16 caption,
                                 qint32 image, const char* name) {
  auto* b = new TQuarloSpeedButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->SetImageIndex(image);
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setText(ResStr(caption));
  b->setAutoRaise(true);
  grid->addWidget(b, row, column);
  return b;
}

// Only the answer Yes counts as consent; any other way of leaving the message box gives false.
// Count and Where are filled into the first line of the text, and the question stands on the
// second.
bool AskRemoval(int Count, const QString& Where) {
  const QString text = ResStrFmt(kMsgWillBeRemoved, {Count, Where}) + QLatin1Char('\n') + ResStr(kMsgReallyContinue);
  return AskMessage(text, ResStr(kMsgConfirmation), MsgDlgButtons({mbYes, mbNo}), mbYes, mtConfirmation) == mrYes;
}

}  // namespace

// ---------------------------------------------------------------------------------------

TDlg_CompareClasses::TDlg_CompareClasses(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  // The constructor only builds and wires the controls. The objects are assigned afterwards, and
  // nothing is compared before FormShow.
  setObjectName(QStringLiteral("Dlg_CompareClasses"));
  auto* outer = new QVBoxLayout(this);
  LBMainTitle = new TQuarloLabel(this);
  QFont f = LBMainTitle->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  LBMainTitle->setFont(f);
  LBHintTitle = new TQuarloLabel(this);
  LBHintTitle->setWordWrap(true);
  outer->addWidget(LBMainTitle);
  outer->addWidget(LBHintTitle);

  auto* options = new QHBoxLayout();
  LBOptions = new TQuarloLabel(this);
  LBOptions->setText(ResStr(kMsgDisplayOptions));
  options->addWidget(LBOptions);
  auto viewButton = [this, options](quint16 caption, qint32 image, const char* name) {
    auto* b = new TQuarloSpeedButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->SetImageIndex(image);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setText(ResStr(caption));
    b->setCheckable(true);
    // Auto-exclusive buttons under the same parent behave as one radio group, so pressing one
    // filter releases the previous one and BTDiffOptionsClick can simply ask them in turn.
    b->setAutoExclusive(true);
    b->setAutoRaise(true);
    options->addWidget(b);
    // Qt emits clicked for a user's click but not for setChecked, so code that preselects a filter
    // has to call BTDiffOptionsClick itself, as ExecuteCompareClasses does.
    QuarloConnect(b, &QToolButton::clicked, this, [this] { BTDiffOptionsClick(); });
    return b;
  };
  BTView_All = viewButton(kMsgAll, 456, "BTView_All");
  BTView_AllDiffs = viewButton(kMsgAllDiffs, 457, "BTView_AllDiffs");
  BTView_Diffs = viewButton(kMsgDiffs, 458, "BTView_Diffs");
  BTView_New = viewButton(kMsgNew, 459, "BTView_New");
  BTView_All->setChecked(true);
  options->addStretch(1);
  outer->addLayout(options);

  auto* actions = new QGridLayout();
  LBActions = new TQuarloLabel(this);
  LBActions->setText(ResStr(kMsgExecute));
  actions->addWidget(LBActions, 0, 0);
  BT_SyncSelected = ActionButton(this, actions, 0, 1, kMsgSyncSelected, 647, "BT_SyncSelected");
  BT_SyncAll = ActionButton(this, actions, 0, 2, kMsgSyncAll, 648, "BT_SyncAll");
  BT_Expand = ActionButton(this, actions, 0, 3, kMsgExpand, 127, "BT_Expand");
  BT_DeleteSelected = ActionButton(this, actions, 1, 1, kMsgDeleteSelected, 256, "BT_DeleteSelected");
  BT_DeleteAll = ActionButton(this, actions, 1, 2, kMsgDeleteAll, 684, "BT_DeleteAll");
  BT_Collapse = ActionButton(this, actions, 1, 3, kMsgCollapse, 628, "BT_Collapse");
  // The empty column 4 takes the spare width and keeps the buttons together on the left.
  actions->setColumnStretch(4, 1);
  outer->addLayout(actions);
  QuarloConnect(BT_SyncSelected, &QToolButton::clicked, this, [this] { SyncSelected(); });
  QuarloConnect(BT_SyncAll, &QToolButton::clicked, this, [this] { SyncAll(); });
  QuarloConnect(BT_DeleteSelected, &QToolButton::clicked, this, [this] { DeleteSelected(); });
  QuarloConnect(BT_DeleteAll, &QToolButton::clicked, this, [this] { DeleteAll(); });
  // The lambda reads CompareView only when the button is clicked, so it can be connected here
  // although the view is created further down.
  QuarloConnect(BT_Expand, &QToolButton::clicked, this, [this] { CompareView->Expand(); });
  QuarloConnect(BT_Collapse, &QToolButton::clicked, this, [this] { CompareView->Collapse(); });

  LBDetails = new TQuarloLabel(this);
  LBDetails->setText(ResStrFmt(kMsgClickDetails, {ResStr(kMsgDetails)}));
  outer->addWidget(LBDetails);

  PNView = new TQuarloPanel(this);
  auto* viewLayout = new QVBoxLayout(PNView);
  viewLayout->setContentsMargins(0, 0, 0, 0);
  CompareView = new TQuarloClassCompareView(PNView);
  CompareView->VisibleItemsOnly = true;
  CompareView->SetSupportsDragDrop(false);
  // The view calls back whenever its tool states change, so the sync and delete buttons follow it
  // without asking the view again and again.
  CompareView->OnToolStateChanged = [this] { UpdateActionButtons(); };
  CompareView->OnShowDetails = [this](QObject*, TG_Quarlo* q) { ShowDetails(q); };
  viewLayout->addWidget(CompareView);
  // The tree panel is the only entry in this layout with a stretch factor, so it gets the extra
  // height when the dialog grows.
  outer->addWidget(PNView, 1);

  auto* bottom = new QHBoxLayout();
  ButtonHelp = new TQuarloButton(this);
  ButtonHelp->setText(ResStr(kMsgHelp));
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setText(ResStr(kMsgOK));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setText(ResStr(kMsgCancel));
  bottom->addWidget(ButtonHelp);
  bottom->addStretch(1);
  bottom->addWidget(ButtonOK);
  bottom->addWidget(ButtonCancel);
  outer->addLayout(bottom);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { accept(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });

  resize(840, 700);
  setMinimumSize(840, 700);
}

TDlg_CompareClasses::~TDlg_CompareClasses() {
  // The view lets go of the result tree before it is freed.
  CompareView->ClearClassConnection();
  LeftResult.reset();
  RightResult.reset();
  // The example objects of help mode are owned by the dialog and are freed after the result trees
  // that were built from them. Objects passed in from outside are not freed here.
  if (FIsHelp) {
    FHelpLeft.reset();
    FHelpRight.reset();
  }
}

void TDlg_CompareClasses::CallHelp() { RequestHelpTopic(HelpClassID); }

// Prepares the dialog as a help example. If neither object is set, it builds two small formula
// collections with known differences and uses them as left and right. It has to run before
// FormShow, which compares whatever the two pointers hold at that moment. The argument is ignored.
void TDlg_CompareClasses::SetHelpCtrlClassMode(bool) {
  FIsHelp = true;
  LBMainTitle->setText(ResStr(kMsgFormulaComparison));
  LBHintTitle->clear();
  if (!LeftClass && !RightClass) {
    TG_QuarloClass formulas = QuarloClassRegistry().GetQuarloClass(kFormulasID);
    TG_QuarloClass formula = QuarloClassRegistry().GetQuarloClass(kFormulaID);
    // If either class is not registered, both pointers stay null and FormShow leaves the view
    // unconnected.
    if (formulas && formula) {
      FHelpLeft = formulas->CreateRoot();
      FHelpRight = formulas->CreateRoot();
      // Adds one formula and writes its name to property 1. The result is null when the collection
      // returns no new item, so a caller that goes on to use it must test it first.
      auto add = [formula](TG_Quarlo* coll, const QString& name) {
        TG_Quarlo* f = coll->AddClassToCollection(formula);
        if (f) f->SetPVString(1, name);
        return f;
      };
      // With F for the resource text, the left side gets F, F 2 and F 3, the right side F, F 2 and
      // F 4. So F is equal on both sides, F 2 differs in property 2, and F 3 and F 4 each exist on
      // one side only.
      add(FHelpLeft.get(), ResStr(kMsgFormula));
      add(FHelpRight.get(), ResStr(kMsgFormula));
      add(FHelpLeft.get(), ResStr(kMsgFormula) + QStringLiteral(" 2"));
      if (TG_Quarlo* f = add(FHelpRight.get(), ResStr(kMsgFormula) + QStringLiteral(" 2"))) {
        // As the German text itself says, the value only has to differ from the initial one and is
        // not displayed.
        f->SetPVString(2, QStringLiteral("hauptsache anders als init, wird nicht angezeigt"));
      }
      add(FHelpLeft.get(), ResStr(kMsgFormula) + QStringLiteral(" 3"));
      add(FHelpRight.get(), ResStr(kMsgFormula) + QStringLiteral(" 4"));
      LeftClass = FHelpLeft.get();
      RightClass = FHelpRight.get();
    }
  }
  // The constructor set a minimum height of 700, and Qt would hold the resize at that value. The
  // minimum therefore has to come down first.
  setMinimumHeight(450);
  resize(width(), 450);
}

// Compares the two objects into fresh result trees and connects the left tree to the view. FShown
// turns a second call into a no-op, so the trees the view points into are not replaced under it.
// If one of the objects is missing, the trees stay bare roots and only the button states are set.
void TDlg_CompareClasses::FormShow() {
  if (FShown) return;
  FShown = true;
  LeftResult = TGClass_QuarloCompareResult::CreateRoot();
  RightResult = TGClass_QuarloCompareResult::CreateRoot();
  if (LeftClass && RightClass) {
    Compare_CompareClasses(LeftClass, RightClass, LeftResult.get(), RightResult.get());
    // The first item below the left root becomes the top of the displayed tree. Without any item
    // the view stays unconnected.
    if (LeftResult->ItemCount() > 0) {
      TG_Quarlo* root = LeftResult->Items().first()->AsQuarlo();
      CompareView->InitClassConnection(root);
      CompareView->Expand();
      // The launcher chooses the filter before there is a tree, so it is applied here, once the
      // nodes are connected and expanded.
      CompareView->CheckDisplayOption();
    }
  }
  UpdateActionButtons();
}

// Each action needs two consents: the dialog must not be read-only, and the view must enable the
// matching tool. Tools 4 to 7 stand for sync selected, sync all, delete selected and delete all,
// in that order. Expand and Collapse change no data and are left out.
void TDlg_CompareClasses::UpdateActionButtons() {
  BT_SyncSelected->setEnabled(!FIsReadOnly && CompareView->ToolEnabled(4));
  BT_SyncAll->setEnabled(!FIsReadOnly && CompareView->ToolEnabled(5));
  BT_DeleteSelected->setEnabled(!FIsReadOnly && CompareView->ToolEnabled(6));
  BT_DeleteAll->setEnabled(!FIsReadOnly && CompareView->ToolEnabled(7));
}

// Maps the pressed filter button to a display mode. New is the fallback when none of the other
// three is down.
void TDlg_CompareClasses::BTDiffOptionsClick() {
  CompareView->SetClassCompareDisplay(BTView_All->isChecked()        ? ccmpstd_All
                                      : BTView_AllDiffs->isChecked() ? ccmpstd_AllDiffs
                                      : BTView_Diffs->isChecked()    ? ccmpstd_Diffs
                                                                     : ccmpstd_New);
}

// Collects the selected nodes that are changed, missing in the destination or in another order.
// Nodes that exist only in the destination are left out on purpose: running them removes them, and
// that goes through DeleteNodes with its question.
void TDlg_CompareClasses::SyncSelected() {
  QList<TG_Quarlo*> nodes;
  CompareView->GetSyncClasses(&nodes, Colit_Selected,
                              States({ccmpst_SameClassPropsDifferent, ccmpst_MissingClass, ccmpst_DifferentItemsOrder}));
  Run(nodes);
}

// Works in two passes over the whole tree. Passing 0 instead of Colit_Selected takes nodes whether
// they are selected or not.
void TDlg_CompareClasses::SyncAll() {
  QList<TG_Quarlo*> nodes;
  CompareView->GetSyncClasses(&nodes, 0,
                              States({ccmpst_SameClassPropsDifferent, ccmpst_MissingClass, ccmpst_DifferentItemsOrder}));
  Run(nodes);
  // The first run can leave owners with their items in another order.
  nodes.clear();
  // The nodes are collected again instead of reused, because the first run has changed data and
  // rebuilt parts of the tree. If no order difference is left, the list is empty and Run returns
  // at once.
  CompareView->GetSyncClasses(&nodes, 0, States({ccmpst_DifferentItemsOrder}));
  Run(nodes);
}

// Removes nodes that exist only in the destination, after one question for the whole batch. An
// empty list returns before the question, so nobody is asked about 0 objects. A refusal leaves
// tree and data as they are.
void TDlg_CompareClasses::DeleteNodes(TCollectItemTypes Types) {
  QList<TG_Quarlo*> nodes;
  CompareView->GetSyncClasses(&nodes, Types, States({ccmpst_NewClass}));
  if (nodes.isEmpty()) return;
  if (AskRemoval(int(nodes.size()), CompareView->LeftCaption())) Run(nodes);
}

void TDlg_CompareClasses::DeleteSelected() { DeleteNodes(Colit_Selected); }
void TDlg_CompareClasses::DeleteAll() { DeleteNodes(0); }

// The order of the passes matters: note the states, take down the tree nodes, synchronise the
// data, rebuild the nodes that stay, and last delete the result nodes of removed objects. An empty
// list returns before UserAction is raised, so a click that finds nothing does not cause a restore
// on Cancel.
void TDlg_CompareClasses::Run(const QList<TG_Quarlo*>& Nodes) {
  if (Nodes.isEmpty()) return;
  {
    // The batch covers just this inner block, so it has ended before the filter and the tool
    // states are refreshed below.
    TViewBatch batch(CompareView->TreeList());
    // Raised before any data changes; ExecuteCompareClasses uses it to decide whether Cancel has
    // something to undo.
    UserAction = true;
    // Which nodes exist only in the destination is known before they are synchronised.
    QList<bool> fresh;
    // The list fresh runs parallel to Nodes by index. For nodes in the states new, missing, new it
    // holds true, false, true: nodes 0 and 2 lose their tree entry and are deleted in the last
    // loop, while node 1 gets its children rebuilt.
    for (TG_Quarlo* n : Nodes) fresh.append(Compare_GetCompareState(n) == ccmpst_NewClass);
    for (qsizetype i = 0; i < Nodes.size(); ++i) {
      // A node about to vanish loses its whole tree entry; one that stays loses only its children,
      // which are created again from the synchronised data.
      if (fresh.at(i)) Nodes.at(i)->TreeViewUI_RemoveClass();
      else Nodes.at(i)->TreeViewUI_DeleteChildNodes();
    }
    for (TG_Quarlo* n : Nodes) {
      // The partner on the right comes from the node's compare info and may be null; the call
      // below is made either way.
      TG_Quarlo* counterpart = n->Compare_CompareInfo() ? n->Compare_CompareInfo()->CompareResultClass() : nullptr;
      Compare_SynchronizeRightClass(n, counterpart);
    }
    for (qsizetype i = 0; i < Nodes.size(); ++i) {
      if (fresh.at(i)) continue;
      Nodes.at(i)->TreeViewUI_CreateChildNodes();
      Nodes.at(i)->TreeViewUI_ExpandNode(true);
    }
    for (qsizetype i = 0; i < Nodes.size(); ++i) {
      if (!fresh.at(i)) continue;
      TG_Quarlo* n = Nodes.at(i);
      // Delete takes the node out of its owner and hands it back, and it is freed here. From then
      // on the pointers to such nodes in Nodes are dangling, so neither the code below nor a
      // caller may use them. A node without an owner is left alone.
      if (TG_Quarlo* owner = n->ParentQuarlo) {
        if (TG_Object* removed = owner->Delete(n)) removed->Free();
      }
    }
  }
  // States may have changed, so the filter is applied again before the tool states are worked out.
  CompareView->CheckDisplayOption();
  CompareView->SetToolStates();
}

// Opens the pair dialog for one node. When it is accepted, the node takes the same path as the
// buttons, so the tree is rebuilt and UserAction is raised here too. A node without compare info
// is shown with no partner.
void TDlg_CompareClasses::ShowDetails(TG_Quarlo* Node) {
  TG_Quarlo* counterpart = Node->Compare_CompareInfo() ? Node->Compare_CompareInfo()->CompareResultClass() : nullptr;
  if (ExecuteCompareProperties(Node, counterpart, CompareView->LeftCaption(), CmpPropDlg_AllowSynchronize)) {
    Run({Node});
  }
}

// Runs the compare dialog and returns true when it is closed with OK. Synchronising works on
// LeftClass itself while the dialog is open, so OK has nothing left to apply, and Cancel has to
// undo.
bool ExecuteCompareClasses(TG_Quarlo* LeftClass, TG_Quarlo* RightClass, const QString& Caption,
                           const QString& MainTitle, const QString& HintTitle, const QString& LeftCaption,
                           const QString& RightCaption, int HelpClassID, TClassCompareDisplay DisplayMode,
                           bool ReadOnly) {
  // The destination's state before the dialog, for Cancel after a synchronisation.
  TQuarloPtr<TG_Quarlo> backup;
  // CreateRoot makes a new object of the same class, and AssignClass fills it. With a null
  // LeftClass there is no backup, and the restore at the end is skipped.
  if (LeftClass) {
    backup = LeftClass->ClassType()->CreateRoot();
    backup->AssignClass(LeftClass);
  }
  auto dialog = std::make_unique<TDlg_CompareClasses>(QApplication::activeWindow());
  dialog->MoveToParentCenter();
  dialog->setWindowTitle(Caption);
  dialog->LBMainTitle->setText(MainTitle);
  dialog->LBHintTitle->setText(HintTitle);
  dialog->CompareView->SetLeftCaption(LeftCaption);
  dialog->CompareView->SetRightCaption(RightCaption);
  switch (DisplayMode) {
    case ccmpstd_All: dialog->BTView_All->setChecked(true); break;
    case ccmpstd_AllDiffs: dialog->BTView_AllDiffs->setChecked(true); break;
    case ccmpstd_Diffs: dialog->BTView_Diffs->setChecked(true); break;
    default: dialog->BTView_New->setChecked(true); break;
  }
  // This only stores the flag. The buttons take it up when FormShow ends with UpdateActionButtons.
  dialog->SetReadOnly(ReadOnly);
  dialog->BTDiffOptionsClick();
  dialog->LeftClass = LeftClass;
  dialog->RightClass = RightClass;
  dialog->HelpClassID = HelpClassID;
  // Both objects must be assigned by now, because this call does the comparison and a later call
  // would do nothing.
  dialog->FormShow();
  const bool ok = RunQuarloModal(*dialog) == QDialog::Accepted;
  // The flag is copied because the dialog no longer exists when it is needed below.
  const bool acted = dialog->UserAction;
  // The result trees go with the dialog, before the destination is given back its state.
  dialog.reset();
  // Three conditions guard the restore: OK keeps the changes, a cancel without any run needs no
  // copying, and without a backup there is nothing to copy.
  if (!ok && acted && backup) LeftClass->AssignClass(backup.get());
  return ok;
}

// ---------------------------------------------------------------------------------------

TDlg_CompareProperties::TDlg_CompareProperties(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("Dlg_CompareProperties"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  TopPanel = new TQuarloPanel(this);
  TopPanel->setFixedHeight(50);
  auto* top = new QGridLayout(TopPanel);
  LBComment = new TQuarloLabel(TopPanel);
  LBComment->setAlignment(Qt::AlignCenter);
  LBDest = new TQuarloLabel(TopPanel);
  LBDest->setText(ResStr(kMsgDestination) + QLatin1Char(':'));
  LBSource = new TQuarloLabel(TopPanel);
  LBSource->setText(ResStr(kMsgSource) + QLatin1Char(':'));
  top->addWidget(LBComment, 0, 0, 1, 2);
  top->addWidget(LBDest, 1, 0);
  top->addWidget(LBSource, 1, 1);
  outer->addWidget(TopPanel);

  PNProperties = new TQuarloPanel(this);
  auto* grid = new QHBoxLayout(PNProperties);
  grid->setContentsMargins(0, 0, 0, 0);
  // Builds one side with three widgets sharing the same column: the host of the property frame, a
  // caption for a missing object and a list for the item order. The last two start hidden, and
  // FormShow swaps one in when the state asks for it. The pointers are passed by reference so that
  // one lambda can fill the members of either side.
  auto side = [this, grid](TQuarloPanel*& pn, TQuarloPanel*& props, TQuarloCaptionPanel*& empty, TQuarloListView*& list,
                           quint16 emptyCaption) {
    pn = new TQuarloPanel(PNProperties);
    auto* l = new QVBoxLayout(pn);
    l->setContentsMargins(0, 0, 0, 0);
    props = new TQuarloPanel(pn);
    new QVBoxLayout(props);
    empty = new TQuarloCaptionPanel(pn);
    empty->SetCaption(ResStr(emptyCaption));
    empty->hide();
    list = new TQuarloListView(pn);
    list->setHeaderHidden(true);
    list->hide();
    l->addWidget(props, 1);
    l->addWidget(empty, 1);
    l->addWidget(list, 1);
    grid->addWidget(pn, 1);
  };
  side(PNLeft, PNLeftProps, PNLeftEmpty, LeftCollView, kMsgNotInTarget);
  side(PNRight, PNRightProps, PNRightEmpty, RightCollView, kMsgNotInSource);
  // This panel is in no layout. The resize handler gives it its size and keeps it on top of both
  // sides, and FormShow hides it when the lists are shown.
  TransparentPanel = new TQuarloTransparentPanel(PNProperties);
  outer->addWidget(PNProperties, 1);

  auto* bottom = new QHBoxLayout();
  bottom->setContentsMargins(8, 4, 8, 8);
  ButtonHelp = new TQuarloButton(this);
  ButtonHelp->setText(ResStr(kMsgHelp));
  ButtonHelp->hide();
  BT_Action = new TQuarloSpeedButton(this);
  BT_Action->setObjectName(QStringLiteral("BT_Action"));
  BT_Action->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setText(ResStr(kMsgClose));
  // Close is the default button, so Enter leaves the dialog without acting; the change has to be
  // asked for with a click on the action button.
  ButtonCancel->setDefault(true);
  bottom->addWidget(ButtonHelp);
  bottom->addStretch(1);
  bottom->addWidget(BT_Action);
  bottom->addWidget(ButtonCancel);
  outer->addLayout(bottom);
  QuarloConnect(BT_Action, &QToolButton::clicked, this, [this] { BT_ActionClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  LeftFrameHandler = std::make_unique<TQuarloFrameHandler>();
  RightFrameHandler = std::make_unique<TQuarloFrameHandler>();
  setMinimumSize(500, 250);
}

// The handlers are members and are destroyed right after this body, whereas Qt would delete the
// child widgets only later, in the base class. The frames are therefore deleted by hand here;
// direct children suffice, since each takes its own children along.
TDlg_CompareProperties::~TDlg_CompareProperties() {
  // Frames go before their handlers.
  qDeleteAll(PNLeftProps->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  qDeleteAll(PNRightProps->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void TDlg_CompareProperties::resizeEvent(QResizeEvent* Event) {
  TQuarloDlgForm::resizeEvent(Event);
  TransparentPanel->setGeometry(PNProperties->rect());
  TransparentPanel->raise();
}

// Fills both sides according to the left node's state, then sizes and places the dialog, and last
// sets the comment and the action button. LeftCompareWork must not be null, because its state
// drives everything; ExecuteCompareProperties makes sure of that.
void TDlg_CompareProperties::FormShow() {
  FPanelViewTypeLeft = FPanelViewTypeRight = pwt_Prop;
  const TClassCompareState state = Compare_GetCompareState(LeftCompareWork);
  int frameHeight = 0;
  int sideWidth = 0;
  if (state == ccmpst_DifferentItemsOrder) {
    // The two orders side by side: destination items left, source items right.
    frameHeight = sideWidth = 400;
    PNLeftProps->hide();
    PNRightProps->hide();
    LeftCollView->show();
    RightCollView->show();
    if (RightCompareWork && RightCompareWork->Compare_CompareInfo() && RightCompareWork->Compare_CompareInfo()->CompareClass())
      RightCompareWork->Compare_CompareInfo()->CompareClass()->ListViewUI_Build(LeftCollView->ListViewHandler());
    // The sources cross over: the left list is built from the right node's CompareClass and the
    // right list from the left node's. Given the sides named above, CompareClass is the object
    // opposite the node, so uncrossing the two would swap the lists.
    if (LeftCompareWork->Compare_CompareInfo() && LeftCompareWork->Compare_CompareInfo()->CompareClass())
      LeftCompareWork->Compare_CompareInfo()->CompareClass()->ListViewUI_Build(RightCollView->ListViewHandler());
    TransparentPanel->hide();
    FPanelViewTypeLeft = FPanelViewTypeRight = pwt_Coll;
  } else {
    int leftHeight = 0;
    LeftFrameHandler->MakePropertyFrame(PNLeftProps, LeftCompareWork, nullptr, leftHeight);
    RightFrameHandler->MakePropertyFrame(PNRightProps, RightCompareWork, nullptr, frameHeight);
    // Both sides mark the same property names. The list is filled before FormShow and is empty
    // when there is no right object.
    for (TQuarloPanel* props : {PNLeftProps, PNRightProps}) {
      for (TQ3PropertyFrame* f : props->findChildren<TQ3PropertyFrame*>()) f->HighlightProperties(DifferentProperties);
    }
    sideWidth = LeftFrameHandler->MaxDesignWidth + 10;
    // A side whose object is missing shows that instead of its empty frame.
    auto missing = [](TG_Quarlo* q) {
      const TClassCompareState s = Compare_GetCompareState(q);
      return s == ccmpst_MissingClass || s == ccmpst_MissingChildClass;
    };
    if (missing(LeftCompareWork)) {
      FPanelViewTypeLeft = pwt_Empty;
      PNLeftProps->hide();
      PNLeftEmpty->show();
    }
    if (RightCompareWork && missing(RightCompareWork)) {
      FPanelViewTypeRight = pwt_Empty;
      PNRightProps->hide();
      PNRightEmpty->show();
    }
  }
  // With a design width of 300 and a frame height of 200, a side is 310 wide and the dialog
  // becomes 620 by 50 + 200 + 50 = 300. A narrow frame of 100 gives 110, which is raised to 250,
  // so the dialog is 500 wide, its minimum.
  sideWidth = qMax(sideWidth, 250);
  frameHeight = qMax(frameHeight, 150);
  resize(2 * sideWidth, TopPanel->height() + frameHeight + 50);
  // Centring needs the final size, so it follows the resize. QPoint treats 0,0 as null, and then
  // the position is left alone.
  if (!UICenter.isNull()) MoveToPosition(UICenter, ewpt_Center);
  // In the order state no property frames were made, so there is nothing to adjust. Otherwise this
  // waits until the dialog has its size.
  if (state != ccmpst_DifferentItemsOrder) {
    LeftFrameHandler->AdjustPropsBox();
    RightFrameHandler->AdjustPropsBox();
  }

  // One row per state: the comment string, its colour, the string on the action button and its
  // icon. The row set before the switch serves a state without a case: no text, black, no action.
  struct TRow {
    quint16 Comment;
    QRgb Color;
    quint16 Action;  // 0: no action
    qint32 Glyph;
  };
  const bool allow = DlgOptions & CmpPropDlg_AllowSynchronize;
  TRow row{0, 0x000000, 0, -1};
  // Each comment string receives this name as its argument; it stays a question mark unless one of
  // the child states finds the parent concerned.
  QString parentName = QStringLiteral("?");
  switch (state) {
    case ccmpst_SameClass: row = {1336, 0x008000, 0, -1}; break;
    case ccmpst_SameClassChildsDifferent:
    case ccmpst_SameClassPropsDifferent: row = {1340, 0xFF0000, 1318, 362}; break;
    case ccmpst_NewClass: row = {1362, 0x0000FF, 1346, 256}; break;
    // A child of a new object offers no action. The comment names the parent in state
    // ccmpst_NewClass, which is the state DeleteNodes collects, so removal starts from there.
    case ccmpst_NewChildClass:
      row = {1365, 0x0000FF, 0, -1};
      if (TG_Quarlo* p = Compare_FindParentClass(LeftCompareWork, ccmpst_NewClass)) parentName = p->UserClassName();
      break;
    // If synchronising is not allowed, the comment falls back to 1339, the same text that the
    // empty left side shows.
    case ccmpst_MissingClass: row = {quint16(allow ? 1341 : 1339), 0x0000FF, 1366, 453}; break;
    case ccmpst_MissingChildClass:
      row = {quint16(allow ? 1343 : 1339), 0x0000FF, 0, -1};
      if (TG_Quarlo* p = Compare_FindParentClass(LeftCompareWork, ccmpst_MissingClass)) parentName = p->UserClassName();
      break;
    case ccmpst_DifferentItemsOrder: row = {1396, 0xFF0000, 1397, 362}; break;
    default: break;
  }
  LBComment->setText(row.Comment ? ResStrFmt(row.Comment, {parentName}) : QString());
  QPalette pal = LBComment->palette();
  pal.setColor(QPalette::WindowText, QColor(row.Color));
  LBComment->setPalette(pal);
  // The button needs both the option and an action in the row. Equal objects have action 0, so it
  // stays hidden for them even when synchronising is allowed.
  BT_Action->setVisible(allow && row.Action != 0);
  if (row.Action) {
    BT_Action->setText(ResStr(row.Action));
    BT_Action->SetImageIndex(row.Glyph);
  }
}

// Accepting is all this does; the caller carries out the change. Removal asks first, for a count
// of 1, and a refusal keeps the dialog open.
void TDlg_CompareProperties::BT_ActionClick() {
  if (Compare_GetCompareState(LeftCompareWork) == ccmpst_NewClass && !AskRemoval(1, ClassDescription)) return;
  accept();
}

void TDlg_CompareProperties::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab) {
    Event->accept();
    return;
  }
  if (Event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  TQuarloDlgForm::keyPressEvent(Event);
}

// Shows one pair and returns true when its action was accepted. A null left node gives false
// without opening anything.
bool ExecuteCompareProperties(TG_Quarlo* LeftCompareWork, TG_Quarlo* RightCompareWork,
                              const QString& ClassDescription, TComparePropertiesDlgOptions DlgOptions) {
  if (!LeftCompareWork) return false;
  TDlg_CompareProperties dialog(QApplication::activeWindow());
  dialog.UICenter = QuarloUIBridge().UICurrentActiveCenter();
  dialog.setWindowTitle(ResStr(kMsgComparisonOf) + QStringLiteral(": ") + LeftCompareWork->UserClassName());
  dialog.LeftCompareWork = LeftCompareWork;
  dialog.RightCompareWork = RightCompareWork;
  dialog.ClassDescription = ClassDescription;
  dialog.DlgOptions = DlgOptions;
  if (RightCompareWork) LeftCompareWork->Compare_ClassPropertiesDifferent(RightCompareWork, dialog.DifferentProperties);
  // State, options, highlighted names and centre point are all read in this call, so the fields
  // have to be filled above it.
  dialog.FormShow();
  return RunQuarloModal(dialog) == QDialog::Accepted;
}
