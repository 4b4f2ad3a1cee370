// The connection-string editor: entries in and out, refused values, enabling by driver, the
// connection test, and that the password shows nowhere but in its masked edit.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "database/DatabaseTestSupport.h"
#include "base/FakeDialogs.h"
#include "gui/database/DLG_EditConnectionString.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"
#include "ui/UiTestSupport.h"
#include "support/DialogButtons.h"

namespace {
// Distinctive enough that finding it in a shown text or message can only mean the password leaked
// there.
const QString kSecret = QStringLiteral("s3cretPW");

// Drives the editor without an event loop. Run installs a modal runner, EditConnectionStringDialog
// hands that runner its dialog, and the test's AWork fills in edits and clicks buttons
// synchronously. The int that AWork returns stands for the modal result, and Run passes back the
// string the function makes of it.
class EditConnectionString : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    UserLanguage = gstr_english;
  }
  // The runner installed by Run outlives that call and holds references to its locals, so it must
  // be gone before anything else opens a modal dialog.
  void TearDown() override { SetQuarloModalRunner(nullptr); }
  // Runs the editor on AIn; AWork acts on the shown dialog and returns its result.
  QString Run(const QString& AIn, const std::function<int(TDlgEditConnectionString&)>& AWork) {
    SetQuarloModalRunner([&](QDialog& d) {
      // A cast to a reference throws std::bad_cast if some other dialog is run, so a wrong dialog
      // cannot be driven by mistake.
      auto& dialog = dynamic_cast<TDlgEditConnectionString&>(d);
      dialog.show();
      return AWork(dialog);
    });
    return EditConnectionStringDialog(AIn);
  }
  // Every text the dialog shows outside the password edit.
  static QString ShownTexts(const TDlgEditConnectionString& d) {
    QStringList texts;
    for (const QLabel* l : d.findChildren<QLabel*>()) texts << l->text();
    // findChildren searches the whole tree below the dialog, so edits nested in panels or group
    // boxes count too.
    for (const QLineEdit* e : d.findChildren<QLineEdit*>())
      if (e != d.Edit_Password) texts << e->text();
    // The memo and the window title are neither labels nor line edits and have to be added by
    // hand.
    texts << d.Memo_Further->toPlainText() << d.windowTitle();
    return texts.join(u'\n');
  }
  // The click is handled before it returns. The result is then nonzero if the dialog accepted and
  // still 0 if it refused the entries. The signature fits AWork, so Ok can be passed to Run
  // directly.
  static int Ok(TDlgEditConnectionString& d) {
    d.ButtonOK->click();
    return d.result();
  }
  TFakeDialogs dialogs;
};
}  // namespace

TEST_F(EditConnectionString, EntriesComeBackAsTheyWentInAndCancelKeepsTheGivenString) {
  // connect_timeout has no edit of its own and must turn up in the further entries, then return at
  // its old place in the string.
  const QString in = QStringLiteral("DriverID=PG;Server=h;Port=5432;Database=d;User_Name=u;Password=") + kSecret +
                     QStringLiteral(";connect_timeout=5");
  // Collected inside the callback, while the dialog is on show, and checked after Run has
  // returned.
  QString shown;
  EXPECT_EQ(Run(in, [&](TDlgEditConnectionString& d) {
              EXPECT_EQ(d.Cbx_DriverID->currentData().toString(), QStringLiteral("PG"));
              EXPECT_EQ(d.Edit_Server->text(), QStringLiteral("h"));
              EXPECT_EQ(d.Memo_Further->toPlainText(), QStringLiteral("connect_timeout=5"));
              EXPECT_EQ(d.Edit_Password->echoMode(), QLineEdit::Password);
              shown = ShownTexts(d);
              return Ok(d);
            }),
            in);
  EXPECT_FALSE(shown.contains(kSecret)) << shown.toStdString();
  // Shows that the string really is displayed with its password masked, so the check above does
  // not pass merely because nothing is shown. Five stars stand for an eight-character password, so
  // its length is not given away either.
  EXPECT_TRUE(shown.contains(QStringLiteral("Password=*****")));

  EXPECT_EQ(Run(in, [](TDlgEditConnectionString& d) {
              // The change makes the cancel meaningful: "other" must not reach the returned
              // string.
              d.Edit_Server->setText(QStringLiteral("other"));
              ClickCancel(d);
              return d.result();
            }),
            in);
  // An unknown DriverID is kept as it stands.
  EXPECT_EQ(Run(QStringLiteral("DriverID=ADS;Database=x"), Ok), QStringLiteral("DriverID=ADS;Database=x"));
}

TEST_F(EditConnectionString, AValueTheStringCannotCarryIsRefusedAndNotShown) {
  struct Case {
    const char* what;
    std::function<void(TDlgEditConnectionString&)> edit;
    // The name the refusal must quote. A line without a name is quoted as it stands, "=x".
    const char* entry;
  } cases[] = {
      {"password with ;", [](TDlgEditConnectionString& d) { d.Edit_Password->setText(QStringLiteral("a;Database=x")); },
       "Password"},
      {"database with braces", [](TDlgEditConnectionString& d) { d.Edit_Database->setText(QStringLiteral("{x}")); },
       "Database"},
      {"further line without a name", [](TDlgEditConnectionString& d) { d.Memo_Further->setPlainText(QStringLiteral("=x")); },
       "=x"},
      {"further line repeating a shown entry",
       [](TDlgEditConnectionString& d) { d.Memo_Further->setPlainText(QStringLiteral("Password=x")); }, "Password"},
  };
  // Valid as given, so a refusal can only come from the edit the case makes.
  const QString in = QStringLiteral("DriverID=SQLite;Database=/tmp/a.db");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorder lives as long as the test, and without this the second case would count two
    // messages.
    dialogs.Messages.clear();
    bool stayedOpen = false;
    EXPECT_EQ(Run(in, [&](TDlgEditConnectionString& d) {
                c.edit(d);
                d.ButtonOK->click();
                // Has to be read before the cancel below, which leaves a result of 0 as well.
                stayedOpen = d.result() == 0;
                ClickCancel(d);
                return d.result();
              }),
              in);
    EXPECT_TRUE(stayedOpen);
    // Stops here if there is no message, because the next lines index the first one.
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0].Text, Format(ResStr(30055), {QString::fromLatin1(c.entry)}));
    // Matters for the first case: the refused value "a;Database=x" must not be repeated in the
    // message, only the entry name "Password".
    EXPECT_FALSE(dialogs.Messages[0].Text.contains(QStringLiteral("Database=x")));
  }
}

TEST_F(EditConnectionString, TheDriverDecidesWhichEntriesCanBeEdited) {
  struct Case {
    const char* cs;
    // In these cases server and browse are opposites: a file database is browsed for, a server
    // database is addressed by name. For ODBC the RDBMS entry decides, so ODBC with SQLite can
    // browse and ODBC with PG takes a server.
    bool rdbms, odbcEntries, server, browse;
  } cases[] = {
      {"DriverID=SQLite;Database=a.db", false, false, false, true},
      {"DriverID=PG;Server=h", false, false, true, false},
      {"DriverID=MSSQL;Server=h", false, true, true, false},
      {"DriverID=ODBC;RDBMS=SQLite", true, true, false, true},
      {"DriverID=ODBC;RDBMS=PG", true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cs);
    Run(QString::fromLatin1(c.cs), [&](TDlgEditConnectionString& d) {
      EXPECT_EQ(d.Cbx_RDBMS->isEnabled(), c.rdbms);
      EXPECT_EQ(d.Edit_ODBCDriver->isEnabled(), c.odbcEntries);
      EXPECT_EQ(d.Edit_Server->isEnabled(), c.server);
      EXPECT_EQ(d.Btn_Browse->isEnabled(), c.browse);
      return Ok(d);
    });
  }
  // Entries of a disabled edit are left out; the file chooser fills the database.
  dialogs.FileAnswers.push_back(QStringLiteral("/data/b.db"));
  // Server=h is dropped because switching to SQLite disables its edit, and the chosen file
  // replaces Database=d.
  EXPECT_EQ(Run(QStringLiteral("DriverID=PG;Server=h;Database=d"),
                [](TDlgEditConnectionString& d) {
                  // The driver must change before the click: Browse is disabled for PG, and
                  // click() does nothing on a disabled button.
                  d.Cbx_DriverID->setCurrentIndex(d.Cbx_DriverID->findData(QStringLiteral("SQLite")));
                  d.Btn_Browse->click();
                  return Ok(d);
                }),
            QStringLiteral("DriverID=SQLite;Database=/data/b.db"));
}

TEST_F(EditConnectionString, TheConnectionTestReportsTheOutcomeWithoutThePassword) {
  // An in-memory database needs neither a file nor a server, so this test can succeed on any
  // machine with the SQLite driver.
  Run(QStringLiteral("DriverID=SQLite;Database=:memory:"), [](TDlgEditConnectionString& d) {
    d.Btn_Test->click();
    return Ok(d);
  });
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].DlgType, mtInformation);
  EXPECT_EQ(dialogs.Messages[0].Text, ResStr(30053));

  // Nothing listens on port 1 of this machine: the test fails at once.
  dialogs.Messages.clear();
  Run(QStringLiteral("DriverID=PG;Server=127.0.0.1;Port=1;Database=d;User_Name=u;Password=") + kSecret,
      [](TDlgEditConnectionString& d) {
        d.Btn_Test->click();
        return Ok(d);
      });
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].DlgType, mtError);
  // Only the fixed part of the message is compared, since the rest can vary with the driver. The
  // whole text is printed on failure.
  EXPECT_TRUE(dialogs.Messages[0].Text.contains(QStringLiteral("could not be opened"))) << dialogs.Messages[0].Text.toStdString();
  EXPECT_FALSE(dialogs.Messages[0].Text.contains(kSecret));
}

TEST_F(EditConnectionString, Picture) {
  Run(QStringLiteral("DriverID=ODBC;RDBMS=PG;ODBCDriver=PostgreSQL Unicode;Server=db.example;Port=5432;"
                     "Database=boreholes;User_Name=geo;Password=") +
          kSecret,
      [](TDlgEditConnectionString& d) {
        EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("DLG_EditConnectionString")).isEmpty());
        return Ok(d);
      });
}
