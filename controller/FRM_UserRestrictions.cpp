/*
 * Switches an object's user restrictions on or off and edits their two lists, one of group
 * references and one of single user references. The radio buttons go through ModeClick, the add
 * and delete buttons through AddRef and DeleteRef, whose Groups flag tells which view to rebuild.
 * Each change is written to the model first, the controls are then refreshed from it, and
 * PropertyChange reports it last.
 */
#include "controller/FRM_UserRestrictions.h"

#include "base/StringList.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "ui/Quarlo.TreeViews.h"

namespace {
TQuarloListView* MakeListView(QWidget* Parent) {
  auto* view = new TQuarloListView(Parent);
  view->setHeaderHidden(true);
  view->setRootIsDecorated(false);
  view->setColumnCount(1);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return view;
}

// Each item carries the object that came with its name. DeleteRef reads that object to learn which
// entry to remove and never goes by the text shown.
void FillView(TQuarloListView* View, const TStringList& Names) {
  View->clear();
  for (int i = 0; i < Names.Count(); ++i) {
    // An item built with the view as parent is appended to it and owned by it, so the clear above
    // also deletes the items of the previous filling.
    auto* item = new QTreeWidgetItem(View);
    item->setText(0, Names.Strings(i));
    SetViewItemObject(item, static_cast<TG_Quarlo*>(Names.Objects(i)));
  }
}

TQuarloSpeedButton* MakeButton(QWidget* Parent, int Left, int Top, int Image, quint16 Hint) {
  auto* button = new TQuarloSpeedButton(Parent);
  button->setGeometry(Left, Top, 24, 24);
  SetButtonImage(button, Image, Hint);
  return button;
}
}  // namespace

TGFRM_UserRestrictions::TGFRM_UserRestrictions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(480, 250);
  LB_HelpText = FrameLabel(panel, QString(), 8, 8, 460);
  RB_All = new TQuarloRadioButton(panel);
  RB_All->setText(ResStr(1733));
  RB_All->setGeometry(8, 30, 200, 20);
  RB_UserGroups = new TQuarloRadioButton(panel);
  RB_UserGroups->setText(ResStr(11055));
  RB_UserGroups->setGeometry(8, 52, 200, 20);
  LB_Goups = FrameLabel(panel, FrameCaption(11025), 8, 80, 200);
  GroupView = MakeListView(panel);
  GroupView->setGeometry(8, 100, 196, 140);
  Btn_AddGroup = MakeButton(panel, 208, 100, 154, 1084);
  Btn_DeleteGroup = MakeButton(panel, 208, 128, 93, 1086);
  LB_Users = FrameLabel(panel, FrameCaption(11128), 244, 80, 200);
  UserView = MakeListView(panel);
  UserView->setGeometry(244, 100, 196, 140);
  Btn_AddUser = MakeButton(panel, 444, 100, 154, 1084);
  Btn_DeleteUser = MakeButton(panel, 444, 128, 93, 1086);

  QuarloConnect(RB_All, &QAbstractButton::clicked, this, [this] { ModeClick(); });
  QuarloConnect(RB_UserGroups, &QAbstractButton::clicked, this, [this] { ModeClick(); });
  QuarloConnect(Btn_AddGroup, &QAbstractButton::clicked, this, [this] {
    // Restrictions and lists are fetched at each click, because the frame has no object yet when
    // this handler is connected and may be given another one later.
    TGClass_UserRestrictions* r = Restrictions();
    TGClass_UsersAndGroups* all = UsersAndGroupsInstance();
    if (r && all) AddRef(all->UserGroups(), r->UserGroupRefs(), true);
  });
  QuarloConnect(Btn_AddUser, &QAbstractButton::clicked, this, [this] {
    TGClass_UserRestrictions* r = Restrictions();
    TGClass_UsersAndGroups* all = UsersAndGroupsInstance();
    if (r && all) AddRef(all->Users(), r->SingleUserRefs(), false);
  });
  QuarloConnect(Btn_DeleteGroup, &QAbstractButton::clicked, this, [this] {
    if (TGClass_UserRestrictions* r = Restrictions()) DeleteRef(GroupView, r->UserGroupRefs(), true);
  });
  QuarloConnect(Btn_DeleteUser, &QAbstractButton::clicked, this, [this] {
    if (TGClass_UserRestrictions* r = Restrictions()) DeleteRef(UserView, r->SingleUserRefs(), false);
  });
}

TGClass_UserRestrictions* TGFRM_UserRestrictions::Restrictions() const {
  return dynamic_cast<TGClass_UserRestrictions*>(FPropQuarlo);
}

void TGFRM_UserRestrictions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TFrameSetup setup(FInSetup);
  TGClass_UserRestrictions* r = Restrictions();
  LB_HelpText->clear();
  // The help text names the object the restrictions belong to, so it stays empty when there is no
  // parent.
  if (r && r->ParentQuarlo) LB_HelpText->setText(ResStrFmtColon(11054, {r->ParentQuarlo->GetUserClassName()}));
  // Without a restrictions object this is false: the frame then shows the "all" choice with both
  // lists empty and disabled.
  const bool enabled = r && r->RestrictionsEnabled();
  // setChecked emits no clicked, so setting the radio buttons here does not run ModeClick and
  // reports no change.
  RB_All->setChecked(!enabled);
  RB_UserGroups->setChecked(enabled);
  RefreshGroupView();
  RefreshUserView();
  RefreshEnabling();
}

void TGFRM_UserRestrictions::RefreshGroupView() {
  TStringList names;
  if (TGClass_UserRestrictions* r = Restrictions()) r->GetUserGroupNames(names);
  FillView(GroupView, names);
}

void TGFRM_UserRestrictions::RefreshUserView() {
  TStringList names;
  if (TGClass_UserRestrictions* r = Restrictions()) r->GetSingleUserNames(names);
  FillView(UserView, names);
}

// The state is read from the model and not from the radio buttons, so ModeClick must write the new
// mode before it calls this.
void TGFRM_UserRestrictions::RefreshEnabling() {
  TGClass_UserRestrictions* r = Restrictions();
  const bool enabled = r && r->RestrictionsEnabled();
  for (QWidget* w : std::initializer_list<QWidget*>{GroupView, UserView, Btn_AddGroup, Btn_DeleteGroup, Btn_AddUser,
                                                    Btn_DeleteUser})
    w->setEnabled(enabled);
}

void TGFRM_UserRestrictions::ModeClick() {
  TGClass_UserRestrictions* r = Restrictions();
  if (InSetup() || !r) return;
  // Both radio buttons share this handler. Qt has already switched the pair when clicked arrives,
  // so looking at one of them is enough. The lists are not touched, so their entries remain while
  // restrictions are off.
  r->SetRestrictionsEnabled(RB_UserGroups->isChecked());
  RefreshEnabling();
  PropertyChange(PCC_ServiceChange);
}

void TGFRM_UserRestrictions::AddRef(TG_Quarlo* Collection, TGClass_StringList* Refs, bool Groups) {
  if (!Collection || !Refs) return;
  TG_Quarlo* chosen = ChooseCollectionItem(1163, Collection);
  if (!chosen) return;
  // The list holds property 1 of the chosen object as text. DeleteRef removes by the same
  // property, so the two must change together, or a delete would no longer find what was added.
  Refs->AddString(chosen->GetPVString(1));
  Groups ? RefreshGroupView() : RefreshUserView();
  RefreshEnabling();
  PropertyChange(PCC_ServiceChange);
}

void TGFRM_UserRestrictions::DeleteRef(TQuarloListView* View, TGClass_StringList* Refs, bool Groups) {
  // The delete buttons are enabled without regard to the selection, so a click with nothing
  // selected is a normal case and does nothing.
  QTreeWidgetItem* item = View->GetFirstSelected();
  TG_Quarlo* object = item ? ViewItemQuarlo(item) : nullptr;
  if (!object || !Refs) return;
  Refs->DeleteString(object->GetPVString(1), false);
  // The rebuild deletes the view's items, so item must not be used after this line.
  Groups ? RefreshGroupView() : RefreshUserView();
  RefreshEnabling();
  PropertyChange(PCC_ServiceChange);
}
