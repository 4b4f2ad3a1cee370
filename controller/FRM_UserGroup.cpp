/*
 * Edits a user group's name and its members, which are references to users and not the users
 * themselves. Adding and deleting follow one order: change the group, rebuild the list view from
 * it, refresh the buttons, report the change with PropertyChange. The view is thus always a
 * picture of the group. The name edit has no binding, so its own handler does the checking and
 * reporting.
 */
#include "controller/FRM_UserGroup.h"

#include "base/StringList.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloImages.h"

namespace {
// The walk starts at Object itself and ends at the topmost parent; nullptr gives nullptr, so
// AddMember may call this before it tests its group.
TGClass_UsersAndGroups* EnclosingUsersAndGroups(TG_Quarlo* Object) {
  for (TG_Quarlo* o = Object; o; o = o->ParentQuarlo)
    if (auto* all = dynamic_cast<TGClass_UsersAndGroups*>(o)) return all;
  return nullptr;
}
}  // namespace

TGFRM_UserGroup::TChooseItem TGFRM_UserGroup::SetMemberChooser(TChooseItem Chooser) {
  return SetCollectionItemChooser(std::move(Chooser));
}

TGFRM_UserGroup::TGFRM_UserGroup(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  AutoClassValid = true;
  TQuarloPanel* panel = MakeFramePanel(420, 230);
  LB_GroupName = FrameLabel(panel, FrameCaption(2051), 8, 10, 120);
  Edit_UserGroupName = new TQuarloEdit(panel);
  Edit_UserGroupName->setGeometry(130, 8, 270, 22);
  LB_Users = FrameLabel(panel, FrameCaption(1163), 8, 38, 120);
  UserView = new TQuarloListView(panel);
  UserView->setGeometry(130, 36, 240, 184);
  UserView->setHeaderHidden(true);
  UserView->setRootIsDecorated(false);
  Btn_Add = new TQuarloSpeedButton(panel);
  Btn_Add->setGeometry(376, 36, 24, 24);
  SetButtonImage(Btn_Add, 154, 1084);
  Btn_Delete = new TQuarloSpeedButton(panel);
  Btn_Delete->setGeometry(376, 64, 24, 24);
  SetButtonImage(Btn_Delete, 93, 1086);

  QuarloConnect(Edit_UserGroupName, &QLineEdit::textEdited, this, [this] {
    if (InSetup() || !FPropQuarlo) return;
    // A false result ends the handler here, so a refused name neither refreshes the class name nor
    // reports a change.
    if (!CheckDuplicateName(Edit_UserGroupName, 2, false)) return;
    RefreshClassName();
    // A rename is a change of the configuration like any other, so that it gets saved.
    PropertyChange(PCC_ServiceChange);
  });
  // Rebuilding the list can change the selection too; those signals are ignored, which is why each
  // rebuild is followed by its own RefreshButtons.
  QuarloConnect(UserView, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!InSetup()) RefreshButtons();
  });
  QuarloConnect(Btn_Add, &QAbstractButton::clicked, this, [this] { AddMember(); });
  QuarloConnect(Btn_Delete, &QAbstractButton::clicked, this, [this] { DeleteMember(); });
}

TGClass_UserGroup* TGFRM_UserGroup::Group() const { return dynamic_cast<TGClass_UserGroup*>(FPropQuarlo); }

void TGFRM_UserGroup::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TFrameSetup setup(FInSetup);
  Edit_UserGroupName->setText(FPropQuarlo ? FPropQuarlo->GetPVString(2) : QString());
  RefreshUserView();
  RefreshButtons();
}

void TGFRM_UserGroup::RefreshUserView() {
  // AddMember and DeleteMember call this outside SetupEdits, so it needs a guard of its own.
  TFrameSetup setup(FInSetup);
  // Cleared before the group is tested, so that a frame without a group shows no members of an
  // earlier one.
  UserView->clear();
  TGClass_UserGroup* group = Group();
  if (!group) return;
  TStringList names;
  group->GetUserNames(names);
  // The loop below pairs item i with entry i of names, so the items must stand in the order of
  // names; a sorted view would attach references to the wrong users.
  UserView->AddDescItems(names);
  // The items carry the member references as model objects, so a delete finds its own.
  for (int i = 0; i < names.Count() && i < UserView->Count(); ++i)
    SetViewItemObject(UserView->Item(i), static_cast<TGClass_UserRef*>(names.Objects(i)));
}

void TGFRM_UserGroup::RefreshButtons() { Btn_Delete->setEnabled(UserView->GetFirstSelected() != nullptr); }

void TGFRM_UserGroup::AddMember() {
  TGClass_UserGroup* group = Group();
  TGClass_UsersAndGroups* all = EnclosingUsersAndGroups(group);
  if (!group || !all) return;
  // The cast turns both a cancelled choice and an item that is no user into nullptr.
  auto* user = dynamic_cast<TGClass_User*>(ChooseCollectionItem(1163, all->Users()));
  if (!user || !group->AddUserRef(user->GUID())) return;  // a member already is not added twice
  RefreshUserView();
  RefreshButtons();
  PropertyChange(PCC_ServiceChange);
}

void TGFRM_UserGroup::DeleteMember() {
  TGClass_UserGroup* group = Group();
  QTreeWidgetItem* item = UserView->GetFirstSelected();
  if (!group || !item) return;
  auto* ref = dynamic_cast<TGClass_UserRef*>(ViewItemQuarlo(item));
  if (!ref || !group->UserList()) return;
  // This frees the reference only; the user stays in the users collection. The view item still
  // points to the freed reference, so the rebuild has to follow at once.
  group->UserList()->FreeCollectionItem(ref);
  RefreshUserView();
  RefreshButtons();
  PropertyChange(PCC_ServiceChange);
}
