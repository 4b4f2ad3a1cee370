// The frame handler: the tree of the root object beside the frames of the selected node.
#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>
#include <exception>

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/Quarlo.ClassNavigation.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/GFRM_Collection.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

namespace {

constexpr quint16 kMsgInputControl = 1635;
constexpr quint16 kMsgError = 2787;
constexpr quint16 kMsgDelete = 1086;
constexpr quint16 kMsgDeleteQuestion = 1717;
constexpr quint16 kMsgConfirmation = 1732;
constexpr quint16 kMsgReplaceQuestion = 5892;
constexpr quint16 kMsgDialogButtonHint = 3059;
constexpr quint16 kMsgChooseProperty = 3044;  // "Choose a property or a group of properties to edit."
constexpr qint32 kImageDialogButton = 33;

const QString kPropFrame = QStringLiteral("PropFrame");
const QString kDialogButton = QStringLiteral("PropExecAsDialogBt");
const QString kNoFrameHint = QStringLiteral("LBNoFrameHint");

struct TMenuItemDef {
  const char* Name;
  quint16 Caption;  // 0: a separator
};
const TMenuItemDef kMenuItems[] = {
    {"PopCmdExpand", 2878},   {"PopCmdCollapse", 2946}, {"PopCmdBreak1", 0},     {"PopCmdCopy", 5871},
    {"PopCmdPaste", 5872},    {"PopCmdReplace", 5869},  {"PopCmdAdd", 5870},     {"PopCmdBreak2", 0},
    {"PopCmdInsertNew", 5902}, {"PopCmdAddNew", 5891},  {"PopCmdDelete", 5903},
};

TQ3PropertyFrame* FrameOf(TQuarloCaptionPanel* panel) {
  return panel ? panel->findChild<TQ3PropertyFrame*>(kPropFrame, Qt::FindDirectChildrenOnly) : nullptr;
}

// A node with no frame at all shows this hint in the frame area (named kNoFrameHint).
void ShowNoFrameHint(QWidget* AContent) {
  auto* hint = new TQuarloLabel(AContent);
  hint->setObjectName(kNoFrameHint);
  hint->setText(ResStr(kMsgChooseProperty));
  hint->setWordWrap(true);
  hint->setContentsMargins(11, 8, 11, 8);
  hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (auto* layout = qobject_cast<QVBoxLayout*>(AContent->layout())) layout->insertWidget(layout->count() - 1, hint);
  hint->show();
}

void ReportFailure(const std::exception& e) {
  if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
}

}  // namespace

TQuarloFrameHandler::TQuarloFrameHandler() = default;

TQuarloFrameHandler::~TQuarloFrameHandler() {
  for (const QPointer<TQuarloCaptionPanel>& panel : FActivePropertyFrames) delete panel.data();
}

void TQuarloFrameHandler::Post(quint32 WParam, qint32 LParam) { PostQuarloMessage(MsgHandler, MsgIdent, WParam, LParam); }

// ---------------------------------------------------------------------------------------
// Links

void TQuarloFrameHandler::InitTreeViewLink(TQuarloTreeView* TV, TQuarloPanel* CB, TQuarloScrollBox* SB) {
  FPropertyTreeView = TV;
  FTreeViewHandler = TV ? TV->TreeViewHandler() : nullptr;
  FPropertyPanel = CB;
  FPropertyBox = SB;
  if (!TV) return;
  TV->OnChanging = [this](QTreeWidgetItem* from, QTreeWidgetItem* to) {
    try {
      return TreeViewChanging(from, to);
    } catch (const std::exception& e) {
      ReportFailure(e);
      return false;
    }
  };
  TV->OnChange = [this](QTreeWidgetItem* node) {
    try {
      TreeViewChange(node);
    } catch (const std::exception& e) {
      ReportFailure(e);
    }
  };
  TV->OnDblClick = [this](QTreeWidgetItem*) { DoTVDblClick(); };
  TV->OnRightMouseDown = [this](QTreeWidgetItem* node, const QPoint& pos) { TreeViewMouseDown(node, pos); };
  CreateTreePopupMenu();
}

void TQuarloFrameHandler::DoneTreeViewLink() {
  if (FPropertyTreeView) {
    FPropertyTreeView->OnChanging = nullptr;
    FPropertyTreeView->OnChange = nullptr;
    FPropertyTreeView->OnDblClick = nullptr;
    FPropertyTreeView->OnRightMouseDown = nullptr;
  }
  FPropertyTreeView = nullptr;
  FTreeViewHandler = nullptr;
  FPropertyPanel = nullptr;
  FPropertyBox = nullptr;
}

void TQuarloFrameHandler::SetPropertyObject(TG_Quarlo* Value) {
  if (Value == FPropertyObject) return;
  ClearFrames();
  if (FPropertyTreeView) {
    TViewInternalChange internal(FPropertyTreeView);
    FPropertyTreeView->clear();
  }
  if (FPropertyObject) FPropertyObject->TreeViewUI_ClearConnection();
  FPropertyObject = Value;
  if (!Value) return;
  InBuildingTree = true;
  try {
    TG_Quarlo* defaultClass = Value->TreeViewUI_AddRootClassTree(FTreeViewHandler);
    if (FPropertyTreeView) {
      if (FAutoExpand) FPropertyTreeView->FullExpand();
      TG_Quarlo* select = SelectDefaultClass && defaultClass && defaultClass->TreeViewUI_HasConnection() ? defaultClass
                                                                                                        : nullptr;
      if (select) {
        select->TreeViewUI_SelectNode();
      } else if (FPropertyTreeView->topLevelItemCount() > 0) {
        FPropertyTreeView->setCurrentItem(FPropertyTreeView->topLevelItem(0));
      }
    }
  } catch (...) {
    InBuildingTree = false;
    throw;
  }
  InBuildingTree = false;
  Post(PCM_NodeChanged, 0);
}

void TQuarloFrameHandler::SetAutoExpand(bool Value) {
  if (Value == FAutoExpand) return;
  FAutoExpand = Value;
  if (!FPropertyTreeView) return;
  QTreeWidgetItem* selected = FPropertyTreeView->SelectedNode();
  {
    TViewBatch batch(FPropertyTreeView);
    if (Value) {
      FPropertyTreeView->FullExpand();
    } else {
      for (QTreeWidgetItem* item : AllViewItems(FPropertyTreeView)) FPropertyTreeView->CollapseItem(item, false);
    }
  }
  if (selected) {
    FPropertyTreeView->setCurrentItem(selected);
    FPropertyTreeView->scrollToItem(selected, QAbstractItemView::PositionAtTop);
  }
}

// ---------------------------------------------------------------------------------------
// Frames

QList<TQ3PropertyFrame*> TQuarloFrameHandler::Frames() const {
  QList<TQ3PropertyFrame*> frames;
  for (const QPointer<TQuarloCaptionPanel>& panel : FActivePropertyFrames)
    if (TQ3PropertyFrame* frame = FrameOf(panel)) frames.append(frame);
  return frames;
}

TGFRM_Collection* TQuarloFrameHandler::FindCollectionFrame() const {
  for (TQ3PropertyFrame* frame : Frames())
    if (auto* collection = qobject_cast<TGFRM_Collection*>(frame)) return collection;
  return nullptr;
}

void TQuarloFrameHandler::ClearFrames() {
  if (FPropertyBox) {
    QWidget* content = FPropertyBox->Content();
    if (QWidget* hint = content->findChild<QWidget*>(kNoFrameHint, Qt::FindDirectChildrenOnly)) {
      hint->setObjectName(QString());
      hint->hide();
      if (content->layout()) content->layout()->removeWidget(hint);
      hint->deleteLater();
    }
    content->setMinimumWidth(0);
  }
  // A frame may be running one of its own handlers right now (it asked for a new node, or
  // its button rebuilt the frames): the panels go from the screen at once and are freed
  // from the event loop.
  const QList<QPointer<TQuarloCaptionPanel>> panels = FActivePropertyFrames;
  FActivePropertyFrames.clear();
  for (const QPointer<TQuarloCaptionPanel>& panel : panels) {
    if (!panel) continue;
    if (TQ3PropertyFrame* frame = FrameOf(panel)) frame->SetPropertyClassObject(nullptr, nullptr);
    panel->hide();
    if (QWidget* parent = panel->parentWidget())
      if (parent->layout()) parent->layout()->removeWidget(panel);
    panel->deleteLater();
  }
}

int TQuarloFrameHandler::AddFramePanel(QWidget* AParent, TG_Quarlo* AObject, TQ3PropertyFrameClass FrameClass,
                                       int& DesignWidth) {
  auto* panel = new TQuarloCaptionPanel(AParent);
  panel->SetPanelStyle(qps_PropertyBox);
  panel->SetHAlignment(taLeftJustify);
  panel->SetVAlignment(taLeftJustify);
  panel->SetHTextOffset(11);
  panel->SetVTextOffset(7);
  panel->SetTracing(1);
  panel->SetCaption(AObject->FrameMainCaption());
  if (!AObject->FrameMainHint().isEmpty()) panel->CaptionLabel()->setToolTip(AObject->FrameMainHint());
  const int panelWidth = AParent ? std::max(AParent->width(), 100) : 300;
  panel->resize(panelWidth, 100);

  TQ3PropertyFrame* frame = FrameClass->Create(panel);
  frame->setObjectName(kPropFrame);
  frame->move(6, 26);
  frame->resize(panelWidth - 12, frame->height());
  if (frame->ExecAsDialogMsg > 0) {
    auto* button = new TQuarloSpeedButton(panel);
    button->setObjectName(kDialogButton);
    button->setGeometry(panelWidth - 22 - 12, 2, 22, 22);
    button->SetImageIndex(kImageDialogButton);
    button->setToolTip(ResStr(kMsgDialogButtonHint));
    QPointer<TQ3PropertyFrame> guarded = frame;
    QuarloConnect(button, &QToolButton::clicked, frame, [guarded] {
      if (guarded) guarded->ExecAsDialogButtonClick();
    });
    button->setEnabled(!ShowDisabled);
  }
  frame->SetPropertyClassObject(AObject, this);
  FActivePropertyFrames.append(panel);
  if (ShowDisabled) frame->SetFrameEditMode(false);
  frame->SetupEdits();
  frame->AdjustToFramePanel();
  const int height = frame->y() + frame->height() + 9;
  panel->setFixedHeight(height);
  DesignWidth = frame->DesignWidth();
  if (frame->AlignClient) {
    panel->setMinimumHeight(height);
    panel->setMaximumHeight(QWIDGETSIZE_MAX);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  panel->installEventFilter(this);
  if (AParent && AParent->layout()) {
    auto* layout = qobject_cast<QVBoxLayout*>(AParent->layout());
    if (layout) layout->insertWidget(layout->count() - 1, panel);  // before the closing stretch
  }
  panel->show();
  return height;
}

void TQuarloFrameHandler::MakePropertyFrame(QWidget* AParent, TG_Quarlo* ForQuarloClass, TG_Quarlo* ReferenzType,
                                            int& SumHeight) {
  SumHeight = 0;
  MaxDesignWidth = 0;
  if (!ForQuarloClass) return;
  int designWidth = 0;
  TQ3PropertyFrameClass frameClass = QuarloFrameClasses().FindClass(ForQuarloClass, ReferenzType);
  // A collection of objects that no frame of its own edits is edited with the collection
  // frame (its list, its new-item dialog and its Work dialog), wherever its tree is shown.
  if (!frameClass && ForQuarloClass->CollectionClassType()) frameClass = FrameClassOf<TGFRM_Collection>();
  if (frameClass) {
    SumHeight = AddFramePanel(AParent, ForQuarloClass, frameClass, designWidth);
    MaxDesignWidth = designWidth;
    return;
  }
  // No frame of its own: one panel per child that has one, first child on top. A child
  // collection the tree shows no node of (its items stand as the node's own children) is
  // edited here with the collection frame.
  for (TG_Object* item : ForQuarloClass->Items()) {
    TG_Quarlo* child = item->AsQuarlo();
    if (!child) continue;
    TQ3PropertyFrameClass frameClass = QuarloFrameClasses().FindClass(child, ReferenzType);
    if (!frameClass && child->CollectionClassType() && ForQuarloClass->TreeViewUI_HasConnection() &&
        !child->TreeViewUI_HasConnection())
      frameClass = FrameClassOf<TGFRM_Collection>();
    if (!frameClass) continue;
    SumHeight += AddFramePanel(AParent, child, frameClass, designWidth);
    MaxDesignWidth = std::max(MaxDesignWidth, designWidth);
  }
}

void TQuarloFrameHandler::ReCreatePropertyFrame() {
  if (FPropertyTreeView && FPropertyTreeView->SelectedNode()) TreeViewChange(FPropertyTreeView->SelectedNode());
}

bool TQuarloFrameHandler::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::Resize) {
    auto* panel = qobject_cast<TQuarloCaptionPanel*>(Watched);
    if (TQ3PropertyFrame* frame = FrameOf(panel)) {
      if (frame->AlignClient) {
        frame->ClientAlignFramePanel();
      } else {
        frame->SetNewWidth(panel->width() - 12);
      }
      if (auto* button = panel->findChild<QWidget*>(kDialogButton, Qt::FindDirectChildrenOnly))
        button->move(panel->width() - 22 - 12, 2);
    }
  }
  return QObject::eventFilter(Watched, Event);
}

void TQuarloFrameHandler::AdjustScrollBoxHeight(TQuarloCaptionPanel* CaptionPanel, int NewHeight) {
  if (CaptionPanel) CaptionPanel->setFixedHeight(NewHeight + 9);
}

void TQuarloFrameHandler::PropertyBoxResize() {
  for (const QPointer<TQuarloCaptionPanel>& panel : FActivePropertyFrames) {
    TQ3PropertyFrame* frame = FrameOf(panel);
    if (!frame || frame->AlignClient) continue;
    frame->SetNewWidth(panel->width() - 12);
  }
}

void TQuarloFrameHandler::RefreshCaptions() {
  for (const QPointer<TQuarloCaptionPanel>& panel : FActivePropertyFrames)
    if (TQ3PropertyFrame* frame = FrameOf(panel))
      if (TG_Quarlo* object = frame->GetPropertyClassObject()) panel->SetCaption(object->GetUserClassName());
}

void TQuarloFrameHandler::RefreshPropertyFrameData(int Param) {
  for (TQ3PropertyFrame* frame : Frames()) frame->RefreshPropertyFrameData(Param);
}

void TQuarloFrameHandler::RefreshPropertyClassObject(TG_Quarlo* AQuarloClass) {
  for (TQ3PropertyFrame* frame : Frames()) frame->SetPropertyClassObject(AQuarloClass, this);
}

void TQuarloFrameHandler::RefreshFrameData(TG_Quarlo* AQuarloClass) {
  for (TQ3PropertyFrame* frame : Frames())
    if (frame->GetPropertyClassObject() == AQuarloClass) frame->SetupEdits();
}

void TQuarloFrameHandler::SetFrameEditMode(bool EditMode) {
  ShowDisabled = !EditMode;
  for (const QPointer<TQuarloCaptionPanel>& panel : FActivePropertyFrames) {
    if (!panel) continue;
    if (auto* button = panel->findChild<QWidget*>(kDialogButton, Qt::FindDirectChildrenOnly)) button->setEnabled(EditMode);
    if (TQ3PropertyFrame* frame = FrameOf(panel)) frame->SetFrameEditMode(EditMode);
  }
}

void TQuarloFrameHandler::CancelFrameEditMode() {
  for (TQ3PropertyFrame* frame : Frames()) frame->CancelFrameEditMode();
}

void TQuarloFrameHandler::SetExecuteAsDialogButton(bool SetVisible) {
  for (const QPointer<TQuarloCaptionPanel>& panel : FActivePropertyFrames)
    if (panel)
      if (auto* button = panel->findChild<QWidget*>(kDialogButton, Qt::FindDirectChildrenOnly))
        button->setVisible(SetVisible);
}

bool TQuarloFrameHandler::EditFieldActive() const {
  for (TQ3PropertyFrame* frame : Frames())
    if (frame->EditFieldActive()) return true;
  return false;
}

bool TQuarloFrameHandler::MouseWheelFieldActive() const {
  for (TQ3PropertyFrame* frame : Frames())
    if (frame->MouseWheelFieldActive()) return true;
  return false;
}

void TQuarloFrameHandler::HighlightProperties(const QStringList& Properties) {
  const QList<TQ3PropertyFrame*> frames = Frames();
  if (!frames.isEmpty()) frames.first()->HighlightProperties(Properties);
}

bool TQuarloFrameHandler::ValidateContent(TTG_ValidInfo& ValidInfo) {
  for (TQ3PropertyFrame* frame : Frames())
    if (!frame->ValidateContent(ValidInfo)) return false;
  return true;
}

void TQuarloFrameHandler::ShowInValidateContent(TTG_ValidInfo& ValidInfo) {
  const QList<TQ3PropertyFrame*> frames = Frames();
  if (!frames.isEmpty()) frames.first()->ShowInValidateContent(ValidInfo);
}

bool TQuarloFrameHandler::CheckFramesValid(bool ShowMessages) {
  for (TQ3PropertyFrame* frame : Frames())
    if (!frame->CheckFrameValid(ShowMessages)) return false;
  return true;
}

bool TQuarloFrameHandler::CheckValid() {
  if (!CheckFramesValid(false)) return false;
  for (TG_Quarlo* object : {GetFrameSelectedClass(), FPropertyObject}) {
    if (!object) continue;
    TTG_ValidInfo info;
    if (!object->CheckClassValid(info, true)) return false;
  }
  return true;
}

void TQuarloFrameHandler::ShowValidMsg(bool JumpToNode) {
  if (!CheckFramesValid(true)) return;
  for (TG_Quarlo* object : {GetFrameSelectedClass(), FPropertyObject}) {
    if (!object) continue;
    TTG_ValidInfo info;
    if (object->CheckClassValid(info, true)) continue;
    if (JumpToNode)
      if (TG_Quarlo* visible = info.FindVisibleInvalidClass()) visible->TreeViewUI_SelectNode();
    ShowMessageTextAt(info.ErrorMessage, ResStr(kMsgInputControl), mtError, SelectedNodePos());
    return;
  }
}

int TQuarloFrameHandler::InputFramesHeight() const {
  int sum = 0;
  for (const QPointer<TQuarloCaptionPanel>& panel : FActivePropertyFrames)
    if (panel) sum += panel->height();
  return sum;
}

// ---------------------------------------------------------------------------------------
// Tree and navigation

TG_Quarlo* TQuarloFrameHandler::GetNodeQuarloClass(QTreeWidgetItem* ANode) const { return ViewItemQuarlo(ANode); }

TG_Quarlo* TQuarloFrameHandler::GetFirstNodeQuarloClass() const {
  return FPropertyTreeView && FPropertyTreeView->topLevelItemCount() > 0
             ? ViewItemQuarlo(FPropertyTreeView->topLevelItem(0))
             : nullptr;
}

TG_Quarlo* TQuarloFrameHandler::GetFrameSelectedClass() const {
  return FPropertyTreeView ? ViewItemQuarlo(FPropertyTreeView->SelectedNode()) : nullptr;
}

TG_Quarlo* TQuarloFrameHandler::GetSelectedObjectClassByType(TG_QuarloClass AObjectClass) const {
  TG_Quarlo* object = GetFrameSelectedClass();
  return object && AObjectClass && object->InheritsFrom(AObjectClass) ? object : nullptr;
}

TG_Quarlo* TQuarloFrameHandler::GetParentClassOfSelected(int QuarloClass) const {
  TG_Quarlo* object = GetFrameSelectedClass();
  return object ? object->GetParentClass(QuarloClass) : nullptr;
}

void TQuarloFrameHandler::DoTVSelectNode() {
  TG_Quarlo* target = GoToThisNode;
  GoToThisNode = nullptr;
  if (!target || !FPropertyTreeView) return;
  FPropertyTreeView->setFocus();
  target->TreeViewUI_SelectNode();
  target->TreeViewUI_AsTopItem();
}

void TQuarloFrameHandler::DoTVSelectNodeByObject(TG_Quarlo* AnObject) {
  if (FPropertyTreeView && AnObject) FPropertyTreeView->SearchNodeByData(AnObject);
}

void TQuarloFrameHandler::DoTVDblClick() { Post(PCM_NodeDblClick, 0); }

int TQuarloFrameHandler::GetHelpID() const {
  TG_Quarlo* object = GetFrameSelectedClass();
  return object ? object->GetHelpClassID(FPropertyObject) : -1;
}

void TQuarloFrameHandler::LanguageChanged() {
  if (!FPropertyTreeView || !FPropertyObject) return;
  FPropertyObject->TreeViewUI_RefreshNodeNames();
  ReCreatePropertyFrame();
}

bool TQuarloFrameHandler::TreeViewChanging(QTreeWidgetItem* From, QTreeWidgetItem*) {
  if (InBuildingTree) return true;
  const bool allowed = !ChangingValidate || CheckFramesValid(true);
  if (allowed)
    if (TG_Quarlo* leaving = GetNodeQuarloClass(From)) leaving->BeforeLeaveNode();
  return allowed;
}

void TQuarloFrameHandler::TreeViewChange(QTreeWidgetItem* Node) {
  if (!FPropertyPanel || !FPropertyBox) return;
  FPropertyPanel->hide();
  ClearFrames();
  TG_Quarlo* object = GetNodeQuarloClass(Node);
  auto finish = [&] {
    if (FPropertyPanel) FPropertyPanel->show();
    if (!InBuildingTree) {
      FrameSenderClass = object;
      Post(PCM_NodeChanged, 0);
    }
  };
  try {
    if (object && FPropertyObject) {
      object->BeforeConnectFrame();
      int sumHeight = 0;
      MakePropertyFrame(FPropertyBox->Content(), object, FPropertyObject, sumHeight);
      // The frames keep at least the width they were laid out for: a narrower area scrolls.
      if (MaxDesignWidth > 0) FPropertyBox->Content()->setMinimumWidth(MaxDesignWidth + 12);
      if (FActivePropertyFrames.isEmpty()) ShowNoFrameHint(FPropertyBox->Content());
      PropertyBoxResize();
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TQuarloFrameHandler::TreeViewMouseDown(QTreeWidgetItem* Node, const QPoint& GlobalPos) {
  if (!Node || !FPropertyTreeView) return;
  if (FPropertyTreeView->SelectedNode() == Node && FPopupMenu) {
    TreePopupMenuPopup();
    FPopupMenu->popup(GlobalPos);
    return;
  }
  FPropertyTreeView->setCurrentItem(Node);
}

QPoint TQuarloFrameHandler::SelectedNodePos() const {
  return FPropertyTreeView ? FPropertyTreeView->SelectedNodeMethodPosition() : QPoint();
}

// ---------------------------------------------------------------------------------------
// Popup menu and commands

void TQuarloFrameHandler::CreateTreePopupMenu() {
  if (!FPropertyTreeView || FPopupMenu) return;
  FPopupMenu = new TQuarloPopupMenu(FPropertyTreeView);
  for (const TMenuItemDef& def : kMenuItems) {
    QAction* action = def.Caption == 0 ? FPopupMenu->addSeparator() : FPopupMenu->addAction(QString());
    action->setObjectName(QString::fromLatin1(def.Name));
  }
  auto on = [this](const char* name, std::function<void()> run) {
    QAction* action = FPopupMenu->findChild<QAction*>(QString::fromLatin1(name));
    if (!action) return;
    QuarloConnect(action, &QAction::triggered, this, [run] {
      try {
        run();
      } catch (const std::exception& e) {
        ReportFailure(e);
      }
    });
  };
  on("PopCmdExpand", [this] { ExecuteCollectionCommand(tclpo_ExpandElement); });
  on("PopCmdCollapse", [this] { ExecuteCollectionCommand(tclpo_CollapseElement); });
  on("PopCmdCopy", [this] { CopyToClipboard(); });
  on("PopCmdPaste", [this] { PasteFromClipboard(tclpo_PasteClass); });
  on("PopCmdReplace", [this] { PasteFromClipboard(tclpo_ReplaceItems); });
  on("PopCmdAdd", [this] { PasteFromClipboard(tclpo_AddItems); });
  on("PopCmdInsertNew", [this] { ExecuteCollectionCommand(tclpo_InsertNewElement); });
  on("PopCmdAddNew", [this] { ExecuteCollectionCommand(tclpo_AddNewElement); });
  on("PopCmdDelete", [this] { ExecuteCollectionCommand(tclpo_DeleteElement); });
}

void TQuarloFrameHandler::TreePopupMenuPopup() {
  if (!FPopupMenu) return;
  QTreeWidgetItem* node = FPropertyTreeView ? FPropertyTreeView->SelectedNode() : nullptr;
  TG_Quarlo* object = GetNodeQuarloClass(node);
  TTG_ClipboardInfo info;
  if (object) object->GetClipboardInfo(GetClipboardQuarloClass(), info);
  const bool hasChildren = node && node->childCount() > 0;
  if (!object || ShowDisabled) FBreak2Hidden = true;
  for (const TMenuItemDef& def : kMenuItems) {
    QAction* action = FPopupMenu->findChild<QAction*>(QString::fromLatin1(def.Name));
    if (!action) continue;
    const QString name = QString::fromLatin1(def.Name);
    bool visible = false;
    QString caption;
    if (!object) {
      visible = false;
    } else if (name == "PopCmdExpand" || name == "PopCmdBreak1") {
      visible = hasChildren;
      caption = ResStr(def.Caption);
    } else if (name == "PopCmdCollapse") {
      visible = hasChildren && node->isExpanded();
      caption = ResStr(def.Caption);
    } else if (ShowDisabled) {
      visible = false;
    } else if (name == "PopCmdCopy") {
      visible = info.ClipboardInfo.Contains(tclpo_CopyClass);
      caption = ResStrFmt(def.Caption, {object->GetUserClassName()});
    } else if (name == "PopCmdBreak2") {
      visible = !FBreak2Hidden;
    } else {
      static const QHash<QString, TClipInsertOption> kOption{
          {"PopCmdPaste", tclpo_PasteClass},         {"PopCmdReplace", tclpo_ReplaceItems},
          {"PopCmdAdd", tclpo_AddItems},             {"PopCmdInsertNew", tclpo_InsertNewElement},
          {"PopCmdAddNew", tclpo_AddNewElement},     {"PopCmdDelete", tclpo_DeleteElement}};
      visible = info.ClipboardInfo.Contains(kOption.value(name));
      caption = ResStrFmt(def.Caption, {info.ItemClassName});
    }
    action->setVisible(visible);
    if (!action->isSeparator()) action->setText(visible ? caption : QString());
  }
}

void TQuarloFrameHandler::CopyToClipboard() {
  if (TG_Quarlo* object = GetFrameSelectedClass()) object->CopyToClipboard();
}

void TQuarloFrameHandler::PasteFromClipboard(TClipInsertOption InsertOption) {
  TG_Quarlo* object = FPropertyTreeView ? GetFrameSelectedClass() : nullptr;
  if (!object) return;
  if (InsertOption == tclpo_ReplaceItems &&
      AskMessageAt(ResStr(kMsgReplaceQuestion), ResStr(kMsgConfirmation), MsgDlgButtons({mbYes, mbNo}), mbNo,
                   SelectedNodePos(), mtConfirmation, 1) != ButtonModalResult(mbYes))
    return;
  TQuarloPtr<TG_Quarlo> clip = PasteQuarloClassFromClipboard();
  if (!clip) return;
  FrameSenderClass = object;
  TTG_ClipboardInfo info;
  object->GetClipboardInfo(clip->ClassType(), info);
  object->ExecutePasteFromClipboard(clip.get(), InsertOption);
  RefreshCollectionNode(object);
  Post(PCM_ObjectChanged, InsertOption == tclpo_PasteClass ? info.ClassChangeMsg : info.ItemsChangeMsg);
}

void TQuarloFrameHandler::RefreshCollectionNode(TG_Quarlo* AObject) {
  if (!AObject) return;
  AObject->TreeViewUI_RefreshNodeName();
  AObject->TreeViewUI_RefreshChildNodes(true);
  RefreshPropertyClassObject(AObject);
  RefreshPropertyFrameData(0);
}

void TQuarloFrameHandler::ExecuteCollectionCommand(TClipInsertOption Option) {
  TG_Quarlo* selected = FPropertyTreeView ? GetFrameSelectedClass() : nullptr;
  if (!selected) return;
  if (Option == tclpo_ExpandElement || Option == tclpo_CollapseElement) {
    if (Option == tclpo_ExpandElement) {
      selected->TreeViewUI_ExpandNode(true);
    } else {
      selected->TreeViewUI_CollapseNode(true);
    }
    return;
  }
  TG_QuarloClass itemClass = selected->CollectionClassType();
  const qint32 classID = selected->QuarloClassRegGUID();
  TG_Quarlo* collection = nullptr;
  TG_Quarlo* item = nullptr;
  if (itemClass) {
    if (Option == tclpo_DeleteElement) return;
    collection = selected;
  } else {
    collection = selected->ParentQuarlo;
    itemClass = collection ? collection->CollectionClassType() : nullptr;
    if (!collection || !itemClass) return;
    item = selected;
    if (Option == tclpo_DeleteElement) {
      QString reason;
      if (!collection->CanDeleteCollectionItem(item, reason)) {
        if (!reason.isEmpty()) ShowMessageTextAt(reason, ResStr(kMsgDelete), mtWarning, SelectedNodePos());
        return;
      }
      if (AskMessageAt(ResStr(kMsgDeleteQuestion) + QLatin1Char('?'), ResStr(kMsgConfirmation),
                       MsgDlgButtons({mbYes, mbNo}), mbNo, SelectedNodePos(), mtConfirmation,
                       1) != ButtonModalResult(mbYes))
        return;
    } else {
      TTG_ValidInfo info;
      if (!item->CheckClassValid(info, true)) {
        ShowMessageTextAt(info.ErrorMessage, ResStr(kMsgError), mtError, SelectedNodePos());
        return;
      }
    }
  }
  if (item) {
    // A deleted item's frames no longer validate it.
    if (Option == tclpo_DeleteElement)
      for (TQ3PropertyFrame* frame : Frames()) frame->AutoClassValid = false;
    // Every command on an item works from the collection's node, whose frames are then on
    // show (its collection frame adds as its Add button does). Leaving the item may be
    // refused (its frames are invalid): then nothing happens.
    collection->TreeViewUI_SelectNode();
    if (GetFrameSelectedClass() != collection) return;
  }
  TTG_ClipboardInfo info;
  collection->GetClipboardInfo(nullptr, info);
  if (Option == tclpo_AddNewElement) {
    // A collection frame on show adds as its Add button does (and reports the change itself).
    if (TGFRM_Collection* frame = FindCollectionFrame()) {
      if (TG_Quarlo* fromFrame = frame->AddNewElement(SelectedNodePos())) {
        fromFrame->TreeViewUI_SelectNode();
        fromFrame->TreeViewUI_ExpandNode(false);
      }
      return;
    }
  }
  TG_Quarlo* added = nullptr;
  if (Option == tclpo_DeleteElement) {
    bool handled = false;
    collection->BeforeDeleteCollectionItem(item, handled);
    if (!handled) collection->FreeCollectionItem(item);
    collection->AfterDeleteCollectionItem(classID);
  } else {
    if (!collection->BeforeUserAddCollectionItem()) return;
    added = collection->AddClassToCollection(itemClass);
    if (!added) return;
    added->AfterNewUserCollectionItem();
    if (Option == tclpo_InsertNewElement && item) {
      const int from = int(collection->Items().indexOf(added));
      const int to = int(collection->Items().indexOf(item));
      if (from >= 0 && to >= 0) collection->MoveItem(from, to);
      collection->SetSortIDsByOrder();
    }
  }
  RefreshCollectionNode(collection);
  FrameSenderClass = collection;
  Post(PCM_ObjectChanged, info.ItemsChangeMsg);
  if (added) {
    added->TreeViewUI_SelectNode();
    added->TreeViewUI_ExpandNode(false);
  }
}
