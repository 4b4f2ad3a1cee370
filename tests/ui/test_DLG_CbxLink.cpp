#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QCoreApplication>

#include "base/FakeDialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/DLG_CbxLink.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloModalRun.h"
#include "ui/UiTestSupport.h"
#include "support/DialogButtons.h"

namespace {

class CbxLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    UserLanguage = gstr_english;
  }
  void TearDown() override { SetQuarloModalRunner(nullptr); }
  bool Show(bool checked, const QString& address = QStringLiteral("https://example.org/info")) {
    return ShowCheckBoxLinkDialog(QStringLiteral("Transfer"), QStringLiteral("Keep the source objects"),
                                  QStringLiteral("The objects are copied to the target project."),
                                  QStringLiteral("More information"), address, checked);
  }
  TFakeDialogs dialogs;
};

TEST_F(CbxLinkTest, AnswerDependsOnHowTheDialogCloses) {
  struct Case {
    const char* what;
    bool checked;
    bool setTo;
    bool ok;
    bool answer;
  } cases[] = {
      {"checked, cleared, closed without OK answers the start state", true, false, false, true},
      {"unchecked, set, closed without OK answers the start state", false, true, false, false},
      {"checked, cleared, OK answers false", true, false, true, false},
      {"unchecked, set, OK answers true", false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetQuarloModalRunner([&c](QDialog& d) {
      auto& dialog = dynamic_cast<TDlgCbxLink&>(d);
      EXPECT_EQ(dialog.cbx->isChecked(), c.checked);
      dialog.cbx->setChecked(c.setTo);
      if (c.ok) dialog.ButtonOK->click();
      else ClickCancel(dialog);
      return dialog.result();
    });
    EXPECT_EQ(Show(c.checked), c.answer);
  }
}

TEST_F(CbxLinkTest, LinkClickOpensTheAddressAndKeepsTheDialogOpen) {
  bool visibleAfterClick = false;
  SetQuarloModalRunner([&](QDialog& d) {
    auto& dialog = dynamic_cast<TDlgCbxLink&>(d);
    EXPECT_EQ(dialog.ButtonOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.lbl_Link->text(), QStringLiteral("More information"));
    dialog.show();
    SaveTestPicture(dialog, QStringLiteral("DLG_CbxLink"));
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, dialog.lbl_Link->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, dialog.lbl_Link->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.lbl_Link, &press);
    QCoreApplication::sendEvent(dialog.lbl_Link, &release);
    visibleAfterClick = dialog.isVisible() && dialog.result() == 0;
    dialog.ButtonOK->click();
    return dialog.result();
  });
  EXPECT_TRUE(Show(true));
  EXPECT_TRUE(visibleAfterClick);
  ASSERT_EQ(dialogs.Opened.size(), 1);
  EXPECT_EQ(dialogs.Opened[0], QUrl(QStringLiteral("https://example.org/info")));
}

TEST_F(CbxLinkTest, OnlyWebAddressesAndLocalDocumentsOpen) {
  struct Case {
    const char* address;
    const char* url;  // empty: refused
  } cases[] = {
      {"https://example.org/a?b=c", "https://example.org/a?b=c"},
      {"HTTP://example.org/", "http://example.org/"},
      {"/srv/docs/info.pdf", "file:///srv/docs/info.pdf"},
      {"javascript:alert(1)", ""},
      {"ms-settings:privacy", ""},
      {"file://server/share/x", ""},
      {"http:///nohost", ""},
      {"", ""},
      {"relative/doc.pdf", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const QUrl url = QuarloLinkUrl(QString::fromUtf8(c.address));
    EXPECT_EQ(url.toString(), QString::fromUtf8(c.url));
  }
  SetQuarloModalRunner([](QDialog& d) {
    auto& dialog = dynamic_cast<TDlgCbxLink&>(d);
    dialog.DoLinkClick();
    return int(QDialog::Rejected);
  });
  Show(false, QStringLiteral("javascript:alert(1)"));
  EXPECT_TRUE(dialogs.Opened.isEmpty());
}

}  // namespace
