// The database-target dialog: the checks before OK (no database 7659, no new name 7660, no
// table 2495, a blank 7658, a name that is no SQL name 30041; each keeps the dialog open),
// the answer "file|table" only on OK, a new file copied from the template and the missing
// template raising 7681 with the label back at "<not selected>".
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include "FramesTestSupport.h"
#include "base/EXT_EXC.h"
#include "frames/queries/DLG_SelectAccessDB.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"

using namespace framestest;

namespace {

class SelectAccessDB : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    ASSERT_TRUE(Folder.isValid());
    QuarloConfig()->ConfigSystem()->SyslibFolder = Folder.path() + u'/';
  }
  // Runs the dialog; the runner sets it up as a user would and presses OK, or cancels.
  bool Run(QString& AValue, std::function<void(TFrmSelectAccessDB&)> AUser, bool APressOK = true) {
    SetQuarloModalRunner([&](QDialog& ADialog) {
      auto& dialog = dynamic_cast<TFrmSelectAccessDB&>(ADialog);
      if (AUser) AUser(dialog);
      if (!APressOK) return int(QDialog::Rejected);
      dialog.BtnOK->click();
      return dialog.result();
    });
    return ExecuteSelectAccessDBDialog(7206, true, AValue);
  }
  QTemporaryDir Folder;
};

}  // namespace

TEST_F(SelectAccessDB, TableNamesThatCannotStandInSQLAreRefused) {
  struct TCase {
    const char* Table;
    const char* Message;  // empty: accepted
  };
  const TCase cases[] = {
      {"", "Enter a table name."},
      {"MES VALUES", "The table name may not contain any empty spaces!"},
      {"T;DROP", "The name T;DROP is not a valid SQL name."},
      {"1ST", "The name 1ST is not a valid SQL name."},
      {"MES_VALUES", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Table);
    Dialogs.Texts.clear();
    QString value = QStringLiteral("/data/target.accdb|OLD");
    const bool ok = Run(value, [&](TFrmSelectAccessDB& d) { d.Edt_Table->setText(QString::fromUtf8(c.Table)); });
    if (*c.Message) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(Dialogs.Texts, QStringList({QString::fromUtf8(c.Message)}));
      EXPECT_EQ(value, QStringLiteral("/data/target.accdb|OLD"));
    } else {
      EXPECT_TRUE(ok);
      EXPECT_TRUE(Dialogs.Texts.isEmpty());
      EXPECT_EQ(value, QStringLiteral("/data/target.accdb|MES_VALUES"));
    }
  }
}

TEST_F(SelectAccessDB, ADatabaseMustBeChosenInEitherMode) {
  QString value;
  EXPECT_FALSE(Run(value, [](TFrmSelectAccessDB& d) { d.Edt_Table->setText(QStringLiteral("T")); }));
  EXPECT_EQ(Dialogs.Texts, QStringList({"No database was chosen!"}));
  Dialogs.Texts.clear();
  EXPECT_FALSE(Run(value, [](TFrmSelectAccessDB& d) {
    d.RdB_DBCreate->click();
    EXPECT_FALSE(d.Btn_DBSelect->isEnabled());
    EXPECT_TRUE(d.Btn_DBCreate->isEnabled());
    d.Edt_Table->setText(QStringLiteral("T"));
  }));
  EXPECT_EQ(Dialogs.Texts, QStringList({"No name was entered for the database to be created!"}));
  EXPECT_TRUE(value.isEmpty());
  // Cancel answers false and leaves the text.
  value = QStringLiteral("a.accdb|T");
  EXPECT_FALSE(Run(value, nullptr, false));
  EXPECT_EQ(value, QStringLiteral("a.accdb|T"));
}

TEST_F(SelectAccessDB, ANewDatabaseIsACopyOfTheTemplate) {
  const QString target = Folder.filePath(QStringLiteral("new.accdb"));
  Dialogs.FileAnswer = target;
  // Without the template: 7681 naming it, the label back at "<not selected>", nothing made.
  TFrmSelectAccessDB dialog;
  dialog.ResCaption = 7206;
  dialog.RdB_DBCreate->click();
  try {
    dialog.Btn_DBCreateClick();
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("The database could not be created. The database template  %1 could not be found.")
                               .arg(AccessDatabaseTemplateFileName()));
  }
  EXPECT_EQ(dialog.Lab_DBCreate->text(), QStringLiteral("<not selected>"));
  EXPECT_FALSE(QFile::exists(target));
  // The button's own click shows the error box instead.
  dialog.Btn_DBCreate->click();
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_TRUE(Dialogs.Texts[0].contains(QStringLiteral("dbtemplate05.sys")));

  QFile templ(AccessDatabaseTemplateFileName());
  ASSERT_TRUE(templ.open(QIODevice::WriteOnly));
  templ.write("TEMPLATE");
  templ.close();
  QString value;
  EXPECT_TRUE(Run(value, [](TFrmSelectAccessDB& d) {
    d.RdB_DBCreate->click();
    d.Btn_DBCreate->click();
    d.Edt_Table->setText(QStringLiteral("MES"));
    SaveTestPicture(d, QStringLiteral("TFrmSelectAccessDB"));
  }));
  EXPECT_EQ(value, target + QStringLiteral("|MES"));
  QFile made(target);
  ASSERT_TRUE(made.open(QIODevice::ReadOnly));
  EXPECT_EQ(made.readAll(), QByteArray("TEMPLATE"));
}
