// The property frame of user restrictions: the two modes, the group and user lists and
// their buttons, with members chosen in the select-collection-item dialog.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ServiceFrameTestSupport.h"
#include "controller/FRM_UserRestrictions.h"
#include "service/QuarloServiceClasses.h"
#include "controller/ServiceFrames.h"
#include "service/TG_HTTP_Datapool.h"
#include "service/TG_HTTP_Server.h"
#include "service/TG_QuarloService.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestPictures.h"
#include "ui/DLG_SelectCollectionItem.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace {

class RestrictionsFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    if (!StringResources()) LoadAllStringResources();
    CreateGlobalImages();
    UserLanguage = gstr_english;
    ASSERT_TRUE(dir.isValid());
    SetUsersAndGroupsFile(dir.filePath(QStringLiteral("UsersAndGroups.set")));
    all = CreateUsersAndGroupsInstance();
    anna = all->Users()->AddUser();
    anna->SetDisplayName(QStringLiteral("Anna"));
    bert = all->Users()->AddUser();
    bert->SetDisplayName(QStringLiteral("Bert"));
    field = all->UserGroups()->AddGroup();
    field->SetGroupName(QStringLiteral("Field"));
    office = all->UserGroups()->AddGroup();
    office->SetGroupName(QStringLiteral("Office"));
    service = TGClass_QuarloService::CreateRoot();
    pool = static_cast<TGClass_HTTP_Datapool*>(service->GetHTTP_Server()->ServerConfig()->Datapools()->AddClassToCollection(
        TGClass_HTTP_Datapool::StaticClass()));
    pool->SetName(QStringLiteral("Boreholes"));
    restrictions = pool->UserRestrictions();
  }
  void TearDown() override {
    SetQuarloModalRunner(nullptr);
    FreeUsersAndGroupsInstance();
  }
  // The dialog picks the row with the text (none: cancels) and records what it offered.
  void PickInDialog(const QString& Text) {
    SetQuarloModalRunner([this, Text](QDialog& d) {
      auto& dialog = dynamic_cast<TDlg_SelectCollectionItem&>(d);
      offered.clear();
      captions << dialog.windowTitle();
      for (int i = 0; i < dialog.ListView->Count(); ++i) {
        offered << dialog.ListView->Item(i)->text(0);
        if (dialog.ListView->Item(i)->text(0) == Text) dialog.ListView->setCurrentItem(dialog.ListView->Item(i));
      }
      if (Text.isEmpty()) dialog.ButtonCancel->click();
      else dialog.ButtonOk->click();
      return dialog.result();
    });
  }
  static QStringList Rows(const TQuarloListView* View) {
    QStringList out;
    for (int i = 0; i < View->Count(); ++i) out << View->Item(i)->text(0);
    return out;
  }
  QTemporaryDir dir;
  TGClass_UsersAndGroups* all = nullptr;
  TGClass_User *anna = nullptr, *bert = nullptr;
  TGClass_UserGroup *field = nullptr, *office = nullptr;
  TQuarloPtr<TGClass_QuarloService> service;
  TGClass_HTTP_Datapool* pool = nullptr;
  TGClass_UserRestrictions* restrictions = nullptr;
  QStringList offered, captions;
  TFrameHost host;
};

}  // namespace

TEST_F(RestrictionsFrame, ShowsModeListsAndOwner) {
  TQuarloFrameClasses registry;
  RegisterServiceFrames(registry);
  EXPECT_EQ(registry.FindClassType(TGClass_UserRestrictions::StaticClass()), FrameClassOf<TGFRM_UserRestrictions>());
  restrictions->SetRestrictionsEnabled(true);
  restrictions->UserGroupRefs()->AddString(office->GUID());
  restrictions->UserGroupRefs()->AddString(QStringLiteral("{no such group}"));
  restrictions->SingleUserRefs()->AddString(bert->GUID());
  TGFRM_UserRestrictions frame(nullptr);
  host.Show(&frame, restrictions);
  EXPECT_EQ(frame.LB_HelpText->text(), ResStrFmtColon(11054, {QStringLiteral("Boreholes")}));
  EXPECT_TRUE(frame.RB_UserGroups->isChecked());
  EXPECT_EQ(Rows(frame.GroupView), QStringList{QStringLiteral("Office")});  // unknown GUIDs skipped
  EXPECT_EQ(Rows(frame.UserView), QStringList{QStringLiteral("Bert")});
  EXPECT_TRUE(frame.GroupView->isEnabled());
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_UserRestrictions"));

  // "All": both lists and all four buttons disabled.
  frame.RB_All->click();
  EXPECT_FALSE(restrictions->RestrictionsEnabled());
  for (QWidget* w : std::initializer_list<QWidget*>{frame.GroupView, frame.UserView, frame.Btn_AddGroup,
                                                    frame.Btn_DeleteGroup, frame.Btn_AddUser, frame.Btn_DeleteUser})
    EXPECT_FALSE(w->isEnabled());
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{331});
  frame.RB_UserGroups->click();
  EXPECT_TRUE(restrictions->RestrictionsEnabled());
  EXPECT_TRUE(frame.Btn_AddUser->isEnabled());
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{331});
}

TEST_F(RestrictionsFrame, AddAndDeleteThroughTheDialog) {
  restrictions->SetRestrictionsEnabled(true);
  TGFRM_UserRestrictions frame(nullptr);
  host.Show(&frame, restrictions);

  struct Step {
    const char* what;
    QString pick;  // empty: cancel
    QAbstractButton* button;
    QStringList groups, users;
    QList<qint32> codes;
  } steps[] = {
      {"add a group", QStringLiteral("Field"), frame.Btn_AddGroup, {QStringLiteral("Field")}, {}, {331}},
      {"the same group again is listed twice", QStringLiteral("Field"), frame.Btn_AddGroup,
       {QStringLiteral("Field"), QStringLiteral("Field")}, {}, {331}},
      {"cancelled", QString(), frame.Btn_AddGroup, {QStringLiteral("Field"), QStringLiteral("Field")}, {}, {}},
      {"add a user", QStringLiteral("Anna"), frame.Btn_AddUser, {QStringLiteral("Field"), QStringLiteral("Field")},
       {QStringLiteral("Anna")}, {331}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    PickInDialog(s.pick);
    s.button->click();
    EXPECT_EQ(Rows(frame.GroupView), s.groups);
    EXPECT_EQ(Rows(frame.UserView).join(QLatin1Char('|')), s.users.join(QLatin1Char('|')));
    const QList<qint32> codes = host.TakeCodes();
    EXPECT_EQ(codes.size(), s.codes.size());
    if (!s.codes.isEmpty()) { EXPECT_EQ(codes, s.codes); }
  }
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Anna"), QStringLiteral("Bert")}));
  EXPECT_EQ(captions.value(0), ResStr(1163));
  EXPECT_EQ(restrictions->UserGroupRefs()->Count(), 2);

  // Without a selection a delete does nothing; one delete removes one of the two.
  frame.Btn_DeleteGroup->click();
  EXPECT_EQ(restrictions->UserGroupRefs()->Count(), 2);
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  frame.GroupView->setCurrentItem(frame.GroupView->Item(1));
  frame.Btn_DeleteGroup->click();
  EXPECT_EQ(Rows(frame.GroupView), QStringList{QStringLiteral("Field")});
  EXPECT_EQ(restrictions->UserGroupRefs()->Count(), 1);
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{331});
  frame.UserView->setCurrentItem(frame.UserView->Item(0));
  frame.Btn_DeleteUser->click();
  EXPECT_EQ(restrictions->SingleUserRefs()->Count(), 0);
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{331});
}
