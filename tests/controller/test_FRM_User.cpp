// The property frame of a user: bindings, enabling of the web credentials and the marks.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTemporaryDir>
#include <functional>

#include "ServiceFrameTestSupport.h"
#include "controller/FRM_User.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "service/QuarloServiceClasses.h"
#include "controller/ServiceFrames.h"
#include "config/Quarlo.WebPassword.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

namespace {

class UserFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    if (!StringResources()) LoadAllStringResources();  // captions and hints
    ASSERT_TRUE(dir.isValid());
    SetUsersAndGroupsFile(dir.filePath(QStringLiteral("UsersAndGroups.set")));
    all = CreateUsersAndGroupsInstance();
    first = all->Users()->AddUser();
    second = all->Users()->AddUser();
    first->SetDisplayName(QStringLiteral("Anna"));
    first->SetDesktopLogin(QStringLiteral("anna"));
    first->SetWebLogin(QStringLiteral("aweb"));
    first->SetWebPassword(QStringLiteral("pw"));
    second->SetDisplayName(QStringLiteral("Bert"));
    second->SetDesktopLogin(QStringLiteral("bert"));
  }
  void TearDown() override { FreeUsersAndGroupsInstance(); }
  QTemporaryDir dir;
  TGClass_UsersAndGroups* all = nullptr;
  TGClass_User* first = nullptr;
  TGClass_User* second = nullptr;
  TFrameHost host;
};

}  // namespace

TEST_F(UserFrame, RegisteredForTheUserClass) {
  TQuarloFrameClasses registry;
  RegisterServiceFrames(registry);
  EXPECT_EQ(registry.FindClassType(TGClass_User::StaticClass()), FrameClassOf<TGFRM_User>());
}

TEST_F(UserFrame, FillsWritesAndPostsOnlyForUserEdits) {
  TGFRM_User frame(nullptr);
  host.Show(&frame, first);
  EXPECT_EQ(frame.Edit_DisplayName->text(), QStringLiteral("Anna"));
  EXPECT_EQ(frame.Edit_LoginName->text(), QStringLiteral("anna"));
  EXPECT_FALSE(frame.Check_AllowWebLogin->isChecked());
  EXPECT_EQ(frame.Edit_WebLogin->text(), QStringLiteral("aweb"));
  // The stored password is not shown, only that there is one.
  EXPECT_EQ(frame.Edit_WebPassword->text(), QString());
  EXPECT_FALSE(frame.Edit_WebPassword->placeholderText().isEmpty());
  EXPECT_EQ(frame.Edit_WebPassword->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(host.TakeCodes().isEmpty());

  struct Case {
    const char* action;
    std::function<void()> edit;
    std::function<QString()> stored;
    QString expected;
  };
  const Case cases[] = {
      {"display name", [&] { TypeText(frame.Edit_DisplayName, "x"); }, [&] { return first->DisplayName(); }, "Annax"},
      {"desktop login", [&] { TypeText(frame.Edit_LoginName, "1"); }, [&] { return first->DesktopLogin(); }, "anna1"},
      {"allow web login", [&] { frame.Check_AllowWebLogin->click(); },
       [&] { return QString::number(first->AllowWebLogin()); }, "1"},
      {"web login", [&] { TypeText(frame.Edit_WebLogin, "2"); }, [&] { return first->WebLogin(); }, "aweb2"},
      // The typed text is the new password, kept only as its hash.
      {"web password", [&] { TypeText(frame.Edit_WebPassword, "3"); },
       [&] {
         const QString stored = first->WebPassword();
         return QString::number(IsHashedWebPassword(stored) && WebPasswordMatches(stored, QStringLiteral("3")));
       },
       "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    c.edit();
    EXPECT_EQ(c.stored(), c.expected);
    EXPECT_EQ(host.TakeCodes(), QList<qint32>{331});
  }
  frame.Edit_DisplayName->setText(QStringLiteral("program"));
  frame.Check_AllowWebLogin->setChecked(false);
  EXPECT_EQ(first->DisplayName(), QStringLiteral("Annax"));
  EXPECT_TRUE(first->AllowWebLogin());
  EXPECT_TRUE(host.TakeCodes().isEmpty());
}

TEST_F(UserFrame, TheStoredPasswordIsNeverShownAndATypedOneIsStoredHashed) {
  first->SetAllowWebLogin(true);
  TGFRM_User frame(nullptr);
  host.Show(&frame, first);
  // Holding the show button shows what was typed, never the stored password.
  const QPointF inside(frame.Btn_ShowPassword->rect().center());
  QMouseEvent press(QEvent::MouseButtonPress, inside, inside, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(frame.Btn_ShowPassword, &press);
  EXPECT_EQ(frame.Edit_WebPassword->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(frame.Edit_WebPassword->text(), QString());
  QMouseEvent release(QEvent::MouseButtonRelease, inside, inside, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(frame.Btn_ShowPassword, &release);
  EXPECT_EQ(frame.Edit_WebPassword->echoMode(), QLineEdit::Password);

  TypeText(frame.Edit_WebPassword, "new");
  EXPECT_EQ(host.TakeCodes(), (QList<qint32>{331, 331, 331}));
  EXPECT_TRUE(IsHashedWebPassword(first->WebPassword()));
  EXPECT_FALSE(first->WebPassword().contains(QStringLiteral("new")));
  EXPECT_TRUE(all->CheckWebUserLogin(QStringLiteral("aweb"), QStringLiteral("new")));
  EXPECT_FALSE(all->CheckWebUserLogin(QStringLiteral("aweb"), QStringLiteral("pw")));
  // Showing the frame again shows no password, also not the new one.
  host.Show(&frame, first);
  EXPECT_EQ(frame.Edit_WebPassword->text(), QString());
  EXPECT_TRUE(all->CheckWebUserLogin(QStringLiteral("aweb"), QStringLiteral("new")));

  // Typing and erasing again leaves the password the frame was shown with.
  TypeText(frame.Edit_WebPassword, "x");
  EXPECT_FALSE(all->CheckWebUserLogin(QStringLiteral("aweb"), QStringLiteral("new")));
  PressBackspaces(frame.Edit_WebPassword, 1);
  EXPECT_TRUE(all->CheckWebUserLogin(QStringLiteral("aweb"), QStringLiteral("new")));
  host.TakeCodes();
}

TEST_F(UserFrame, WebCredentialsAreEnabledExactlyWhileWebLoginIsAllowed) {
  TGFRM_User frame(nullptr);
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    first->SetAllowWebLogin(allowed);
    host.Show(&frame, first);
    EXPECT_EQ(frame.Edit_WebLogin->isEnabled(), allowed);
    EXPECT_EQ(frame.Edit_WebPassword->isEnabled(), allowed);
    EXPECT_EQ(frame.Btn_ShowPassword->isEnabled(), allowed);
    frame.Check_AllowWebLogin->click();
    EXPECT_EQ(frame.Edit_WebLogin->isEnabled(), !allowed);
    EXPECT_EQ(frame.Btn_ShowPassword->isEnabled(), !allowed);
  }
}

TEST_F(UserFrame, MarksForColonsAndNamesOtherUsersHave) {
  second->SetWebLogin(QStringLiteral("bweb"));
  TGFRM_User frame(nullptr);
  first->SetAllowWebLogin(true);
  host.Show(&frame, first);
  struct Case {
    const char* what;
    TQuarloEdit* edit;
    const char* text;
    int image;
    int message;  // 0: no hint
  };
  const Case cases[] = {
      {"own desktop login", frame.Edit_LoginName, "anna", -1, 0},
      {"desktop login of the other user", frame.Edit_LoginName, "bert", VMI_Duplicate, 11185},
      {"empty desktop login", frame.Edit_LoginName, "", -1, 0},
      {"own web login", frame.Edit_WebLogin, "aweb", VMI_Valid, 0},
      {"web login of the other user", frame.Edit_WebLogin, "bweb", VMI_Duplicate, 11185},
      {"web login with a colon", frame.Edit_WebLogin, "a:b", VMI_Invalid, 11111},
      {"password without colon", frame.Edit_WebPassword, "secret", VMI_Valid, 0},
      {"password with a colon", frame.Edit_WebPassword, "se:cret", VMI_Invalid, 11111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.edit->selectAll();
    c.edit->del();
    TypeText(c.edit, QString::fromLatin1(c.text));
    EXPECT_EQ(c.edit->Notify()->ImageIndex(), c.image);
    EXPECT_EQ(c.edit->Notify()->Hint(), c.message ? ResStr(quint16(c.message)) : QString());
    host.Show(&frame, first);  // back to the stored values
  }
  // Both users with the same login show the mark.
  first->SetDesktopLogin(QStringLiteral("same"));
  second->SetDesktopLogin(QStringLiteral("same"));
  for (TGClass_User* u : {first, second}) {
    host.Show(&frame, u);
    EXPECT_EQ(frame.Edit_LoginName->Notify()->ImageIndex(), VMI_Duplicate);
  }
  host.Show(&frame, first);
  // A colon is stored all the same.
  TypeText(frame.Edit_WebLogin, ":");
  EXPECT_EQ(first->WebLogin(), QStringLiteral("a:b:"));
  host.Show(&frame, first);
  SaveTestPicture(frame, QStringLiteral("FRM_User"));
}
