// The property frame of a user group: renaming through the duplicate check, the member list
// and its add and delete buttons.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ServiceFrameTestSupport.h"
#include "base/FakeDialogs.h"
#include "controller/FRM_UserGroup.h"
#include "service/QuarloServiceClasses.h"
#include "controller/ServiceFrames.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"

namespace {

class UserGroupFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    if (!StringResources()) LoadAllStringResources();
    ASSERT_TRUE(dir.isValid());
    SetUsersAndGroupsFile(dir.filePath(QStringLiteral("UsersAndGroups.set")));
    all = CreateUsersAndGroupsInstance();
    anna = all->Users()->AddUser();
    anna->SetDisplayName(QStringLiteral("Anna"));
    anna->SetDesktopLogin(QStringLiteral("anna"));
    bert = all->Users()->AddUser();
    bert->SetDisplayName(QStringLiteral("Bert"));
    bert->SetDesktopLogin(QStringLiteral("bert"));
    group = all->UserGroups()->AddGroup();
    group->SetGroupName(QStringLiteral("Field"));
    other = all->UserGroups()->AddGroup();
    other->SetGroupName(QStringLiteral("Office"));
    ASSERT_TRUE(group->AddUserRef(anna->GUID()));
    previous = TGFRM_UserGroup::SetMemberChooser([this](const QString& caption, TG_Quarlo* collection) {
      captions << caption;
      EXPECT_EQ(collection, all->Users());
      return chosen;
    });
  }
  void TearDown() override {
    TGFRM_UserGroup::SetMemberChooser(previous);
    FreeUsersAndGroupsInstance();
  }
  QStringList Members(const TGFRM_UserGroup& frame) const {
    QStringList out;
    for (int i = 0; i < frame.UserView->Count(); ++i)
      out << frame.UserView->Item(i)->text(0) + QLatin1Char('|') + frame.UserView->Item(i)->text(1);
    return out;
  }
  QTemporaryDir dir;
  TGClass_UsersAndGroups* all = nullptr;
  TGClass_User* anna = nullptr;
  TGClass_User* bert = nullptr;
  TGClass_UserGroup* group = nullptr;
  TGClass_UserGroup* other = nullptr;
  TG_Quarlo* chosen = nullptr;
  QStringList captions;
  TGFRM_UserGroup::TChooseItem previous;
  TFrameHost host;
  TFakeDialogs dialogs;
};

}  // namespace

TEST_F(UserGroupFrame, ShowsNameAndMembersAndPostsNothing) {
  TQuarloFrameClasses registry;
  RegisterServiceFrames(registry);
  EXPECT_EQ(registry.FindClassType(TGClass_UserGroup::StaticClass()), FrameClassOf<TGFRM_UserGroup>());
  TGFRM_UserGroup frame(nullptr);
  host.Show(&frame, group);
  EXPECT_EQ(frame.Edit_UserGroupName->text(), QStringLiteral("Field"));
  EXPECT_EQ(Members(frame), QStringList{QStringLiteral("Anna|anna")});
  EXPECT_FALSE(frame.Btn_Delete->isEnabled());
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_UserGroup"));
}

TEST_F(UserGroupFrame, RenamingMarksTheConfigurationChangedAndRefusesAnotherGroupsName) {
  TGFRM_UserGroup frame(nullptr);
  host.Show(&frame, group);
  TypeText(frame.Edit_UserGroupName, "2");
  EXPECT_EQ(group->GroupName(), QStringLiteral("Field2"));
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{331});
  EXPECT_TRUE(dialogs.Messages.empty());

  frame.Edit_UserGroupName->setText(QStringLiteral("Offic"));  // the program's text: nothing
  EXPECT_EQ(group->GroupName(), QStringLiteral("Field2"));
  TypeText(frame.Edit_UserGroupName, "e");  // "Office" is the other group's name
  EXPECT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(group->GroupName(), QStringLiteral("Field2"));
  EXPECT_EQ(frame.Edit_UserGroupName->text(), QStringLiteral("Field2"));
  EXPECT_TRUE(host.TakeCodes().isEmpty());
}

TEST_F(UserGroupFrame, AddAndDeleteMembers) {
  TGFRM_UserGroup frame(nullptr);
  host.Show(&frame, group);
  struct Case {
    const char* action;
    TG_Quarlo* choice;
    QStringList members;
    QList<qint32> codes;
  };
  const Case cases[] = {
      {"nothing chosen", nullptr, {"Anna|anna"}, {}},
      {"a member already", anna, {"Anna|anna"}, {}},
      {"a new member", bert, {"Anna|anna", "Bert|bert"}, {331}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    chosen = c.choice;
    frame.Btn_Add->click();
    EXPECT_EQ(Members(frame), c.members);
    EXPECT_EQ(host.TakeCodes(), c.codes);
  }
  EXPECT_EQ(captions.value(0), ResStr(1163));

  frame.Btn_Delete->click();  // nothing selected: nothing happens
  EXPECT_EQ(Members(frame).size(), 2);
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  frame.UserView->setCurrentItem(frame.UserView->Item(0));
  EXPECT_TRUE(frame.Btn_Delete->isEnabled());
  frame.Btn_Delete->click();
  EXPECT_EQ(Members(frame), QStringList{QStringLiteral("Bert|bert")});
  EXPECT_EQ(group->UserList()->Refs().size(), 1);
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{331});
  EXPECT_FALSE(frame.Btn_Delete->isEnabled());
}
