// The database connection forms started from the object manager over the databases node
// with the SQLite fixture "LIVE" and a server connection "SERVER" that is never opened:
// the checks of the create form, a new desktop database from the template, a rename that
// moves every value of the key in one step, the delete form with and without a file, and
// the view properties; pictures of each form.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "MethodsTestSupport.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "database/TG_DatabaseSettings.h"
#include "methods/Meth_DatabaseCreateConnection.h"
#include "methods/Meth_DatabaseDeleteConnection.h"
#include "methods/Meth_DatabaseProperties.h"
#include "methods/QuarloObjectManager.h"
#include "platform/Registry.h"
#include "support/DialogButtons.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.ViewImages.h"

namespace {

// Answers the file dialogs with the prepared names (and records the messages as its base).
class TConnectionDialogs : public TRecordingDialogs {
 public:
  bool SaveFileName(TFileDialogRequest& request) override {
    SaveFilters = request.Filters;
    if (SaveAs.isEmpty()) return false;
    request.FileName = SaveAs;
    return true;
  }
  QString SaveAs;
  QStringList SaveFilters;
};

class DatabaseConnectionForms : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    FDialogs.reset();
    FFiles = std::make_unique<TConnectionDialogs>();
    InitQuarloConfig(IncludeTrailingPathDelimiter(FFolder.path()));
    FSyslib = IncludeTrailingPathDelimiter(FFolder.path()) + QStringLiteral("SYSLIB/");
    QDir().mkpath(FSyslib);
    QuarloConfig()->ConfigSystem()->SyslibFolder = FSyslib;
    RegWriteString(QStringLiteral("Database"), QStringLiteral("SERVER"), QStringLiteral("FireDACConnection"),
                   QStringLiteral("DriverID=PG;Server=db.example.com;Database=site"));
    Databases()->AddDatabase(FDC_DataBase, QStringLiteral("SERVER"), QString(), true);
    FWindow = std::make_unique<TQuarloObjectManager>(nullptr, TQOMDB_Databases::CreateRoot());
    FWindow->resize(900, 560);
  }
  void TearDown() override {
    FWindow.reset();
    FFiles.reset();
    DoneQuarloConfig();
    MethodsTest::TearDown();
  }
  TQOMDB_Databases* Root() const { return QuarloDynCast<TQOMDB_Databases>(FWindow->Root()); }
  TQOMDB_Database* Node(const QString& AName) const { return Root()->FindDatabaseByName(AName); }
  template <class F>
  F* Start(TQOM_Elementar* ANode, TMethodIdent AIdent) {
    if (!ANode) return nullptr;
    ANode->TreeViewUI_SelectNode();
    return qobject_cast<F*>(FWindow->StartMethod(AIdent));
  }
  // The user leaves the form by Escape (as by its Cancel button).
  static void Close(QDialog* AForm) {
    if (AForm && !AForm->isHidden()) {
      PressEscape(*AForm);
      EXPECT_TRUE(AForm->isHidden()) << "Escape leaves the form";
    }
    QCoreApplication::sendPostedEvents();
  }
  QStringList Texts() const {
    QStringList out;
    for (const TMessageDlgRequest& r : FFiles->Asked) out << r.Text.simplified();
    return out;
  }
  static QString Key(const QString& AName) { return RegistryRootPath + QStringLiteral("Database\\") + AName; }
  QString FSyslib;
  std::unique_ptr<TConnectionDialogs> FFiles;
  std::unique_ptr<TQuarloObjectManager> FWindow;
};

TEST_P(DatabaseConnectionForms, TheChecksOfTheCreateFormShowTheirMessageAndKeepTheForm) {
  struct TCase {
    const char* Name;
    bool ConnectionString;
    bool Create;
    quint16 Message;
    QString Arg;
  };
  const TCase cases[] = {
      {"   ", false, false, 7668, {}},        {"a:b", false, false, 3071, QStringLiteral("\\:")},
      {"x\\y", false, false, 3071, QStringLiteral("\\:")}, {"live", false, false, 7682, {}},
      {"New", false, false, 7659, {}},        {"New", false, true, 7660, {}},
      {"New", true, false, 3068, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* form = Start<TMethDatabaseCreateConnection>(Root(), CWT_DBConnectionCreate);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->FModus, Modus_Create);
    FFiles->Asked.clear();
    form->Edit_DBName->setText(QLatin1String(c.Name));
    if (c.ConnectionString) form->RB_UseConnectionString->setChecked(true);
    if (c.Create) form->RdB_DBCreate->setChecked(true);
    EXPECT_EQ(form->Panel_ConfigureClientServerDB->isVisibleTo(form), c.ConnectionString) << "one panel at a time";
    EXPECT_EQ(form->Panel_ConfigureDesktopDB->isVisibleTo(form), !c.ConnectionString);
    EXPECT_EQ(form->Btn_DBCreate->isEnabled(), c.Create);
    form->BtnOK->click();
    ASSERT_EQ(FFiles->Asked.size(), 1);
    QString expected = ResStr(c.Message);
    if (!c.Arg.isNull()) expected.replace(QStringLiteral("%s"), c.Arg);
    EXPECT_EQ(FFiles->Asked[0].Text.simplified(), expected.simplified());
    EXPECT_EQ(FFiles->Asked[0].Caption, ResStr(7672));
    EXPECT_FALSE(form->isHidden()) << "the form stays open";
    EXPECT_EQ(Databases()->Databases().size(), 2);
    Close(form);
  }
}

TEST_P(DatabaseConnectionForms, ANewDesktopDatabaseIsACopyOfTheTemplate) {
  auto* form = Start<TMethDatabaseCreateConnection>(Root(), CWT_DBConnectionCreate);
  ASSERT_NE(form, nullptr);
  SaveTestPicture(*form, QStringLiteral("methods_database_connection_create"));
  // The file buttons show the open and the new-file pictures.
  for (auto [button, image] : {std::pair{form->Btn_DBSelect, 643}, std::pair{form->Btn_DBCreate, 609}}) {
    ASSERT_FALSE(button->icon().isNull()) << image;
    EXPECT_EQ(button->icon().pixmap(16).toImage(), QuarloPropertyImage(image).pixmap(16).toImage()) << image;
  }
  const QString file = FFolder.filePath(QStringLiteral("fresh.db"));
  form->RdB_DBCreate->setChecked(true);
  FFiles->SaveAs = file;
  // Without the template: 7681 with its path, the prompt is back, nothing is written.
  try {
    form->Btn_DBCreateClick();
    ADD_FAILURE() << "no error without the template";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()).simplified(),
              ResStrFmt(7681, {FSyslib + QStringLiteral("dbtemplate05.sys")}).simplified());
  }
  EXPECT_EQ(FFiles->SaveFilters, QStringList{ResStr(20657)});
  EXPECT_EQ(form->Lab_DBCreate->text(), form->FCreateDBFile);
  EXPECT_FALSE(QFile::exists(file));
  // The live fixture is the template: an SQLite database with the system's tables.
  ASSERT_TRUE(QFile::copy(FFolder.filePath(QStringLiteral("live.db")), FSyslib + QStringLiteral("dbtemplate05.sys")));
  form->Btn_DBCreate->click();
  EXPECT_EQ(form->Lab_DBCreate->text(), file);
  form->CBReadOnly->setChecked(true);
  form->Edit_DBName->setText(QStringLiteral("  Fresh  "));
  form->BtnOK->click();
  EXPECT_EQ(Texts().value(0), ResStrFmt(3070, {QStringLiteral("Fresh")}).simplified());
  EXPECT_EQ(RegReadString(QStringLiteral("Database"), QStringLiteral("Fresh"), QStringLiteral("FireDACConnection"), QString()),
            QStringLiteral("DriverID=SQLite;Database=") + file + QStringLiteral(";ReadOnly=True"));
  QCoreApplication::sendPostedEvents();
  TQOMDB_Database* fresh = Node(QStringLiteral("Fresh"));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(FWindow->SelectedNode(), fresh) << "the new node is selected";
  TGClass_Database* db = Databases()->FindDataBase(QStringLiteral("Fresh"));
  ASSERT_TRUE(db && db->QXODatabase());
  EXPECT_EQ(db->QXODatabase()->ValidDatabaseConfig(), qxoValidDB_IsValid);
  EXPECT_TRUE(db->QXODatabase()->ConnectReadOnly());
}

TEST_P(DatabaseConnectionForms, ARenameMovesEveryValueOfTheKeyAndADuplicateMustBeRenamed) {
  RegWriteInteger(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("ProjectListOrder"), 6);
  RegWriteString(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("VisualDefinition"), QStringLiteral("ID --- Name"));
  const QList<TRegValue> before = UserRegistry().Load().Values(Key(QStringLiteral("LIVE")));
  ASSERT_EQ(before.size(), 3);
  // Unchanged and flagged as a duplicate: 3012.
  Databases()->FindDataBase(QStringLiteral("LIVE"))->DuplicateName = true;
  auto* form = Start<TMethDatabaseCreateConnection>(Node(QStringLiteral("LIVE")), CWT_DBConnectionCreate);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->FModus, Modus_Change);
  EXPECT_TRUE(form->RB_UseDesktopDB->isChecked());
  EXPECT_EQ(form->Lab_DBSelect->text(), FFolder.filePath(QStringLiteral("live.db")));
  SaveTestPicture(*form, QStringLiteral("methods_database_connection_edit"));
  form->BtnOK->click();
  EXPECT_EQ(Texts(), QStringList{ResStr(3012).simplified()});
  EXPECT_EQ(UserRegistry().Load().Values(Key(QStringLiteral("LIVE"))), before);
  Close(form);
  Databases()->FindDataBase(QStringLiteral("LIVE"))->DuplicateName = false;
  FFiles->Asked.clear();
  form = Start<TMethDatabaseCreateConnection>(Node(QStringLiteral("LIVE")), CWT_DBConnectionCreate);
  ASSERT_NE(form, nullptr);
  form->Edit_DBName->setText(QStringLiteral("Site data"));
  form->BtnOK->click();
  EXPECT_EQ(Texts(), QStringList{ResStrFmt(3075, {QStringLiteral("Site data")}).simplified()});
  const TRegistryTree tree = UserRegistry().Load();
  EXPECT_FALSE(tree.KeyExists(Key(QStringLiteral("LIVE"))));
  const QList<TRegValue> moved = tree.Values(Key(QStringLiteral("Site data")));
  ASSERT_EQ(moved.size(), 3);
  for (const TRegValue& v : before)
    if (v.Name != QStringLiteral("FireDACConnection")) { EXPECT_TRUE(moved.contains(v)) << v.Name.toStdString(); }
  EXPECT_EQ(tree.ReadValue(Key(QStringLiteral("Site data")), QStringLiteral("ProjectListOrder"))->Type, TRegDataType::rdInteger);
  EXPECT_EQ(Databases()->FindDataBase(QStringLiteral("LIVE")), nullptr);
  TGClass_Database* renamed = Databases()->FindDataBase(QStringLiteral("Site data"));
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(renamed->QXODatabase()->QXODatabaseName(), QStringLiteral("Site data"));
  TGClass_Database* db = Databases()->OpenDB(QStringLiteral("Site data"), QString(), QString(), true);
  ASSERT_TRUE(db && db->IsOpen()) << "the renamed connection opens";
  db->QuarloClose();
}

TEST_P(DatabaseConnectionForms, TheDeleteFormAsksForTheFileOnlyWhenThereIsOne) {
  // Without a file: the question is gone and the form is shorter.
  auto* server = Start<TMethDatabaseDeleteConnection>(Node(QStringLiteral("SERVER")), CWT_DBConnectionDelete);
  ASSERT_NE(server, nullptr);
  EXPECT_TRUE(server->DBFile.isEmpty());
  EXPECT_FALSE(server->CBxDeleteFile->isVisibleTo(server));
  EXPECT_FALSE(server->LabDeleteFile->isVisibleTo(server));
  const int shortHeight = server->height();
  Close(server);
  auto* live = Start<TMethDatabaseDeleteConnection>(Node(QStringLiteral("LIVE")), CWT_DBConnectionDelete);
  ASSERT_NE(live, nullptr);
  const QString file = FFolder.filePath(QStringLiteral("live.db"));
  EXPECT_EQ(live->LabFilename->text(), file.toUpper());
  EXPECT_TRUE(live->CBxDeleteFile->isVisibleTo(live));
  EXPECT_GT(live->height(), shortHeight);
  EXPECT_TRUE(live->BtnCancel->isDefault());
  SaveTestPicture(*live, QStringLiteral("methods_database_connection_delete"));
  // No to the warning: nothing changes.
  live->CBxDeleteFile->setChecked(true);
  FFiles->Answers = {mrNo};
  live->BtnOK->click();
  ASSERT_EQ(FFiles->Asked.size(), 1);
  EXPECT_EQ(FFiles->Asked[0].DlgType, mtWarning);
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_NE(Node(QStringLiteral("LIVE")), nullptr);
  // Yes: the node, the list entry, the key and the file go.
  FFiles->Answers = {mrYes};
  live->BtnOK->click();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Node(QStringLiteral("LIVE")), nullptr);
  EXPECT_EQ(Databases()->FindDataBase(QStringLiteral("LIVE")), nullptr);
  EXPECT_FALSE(UserRegistry().Load().KeyExists(Key(QStringLiteral("LIVE"))));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(Texts().last(), ResStr(7687).simplified());
  EXPECT_EQ(FWindow->SelectedNode(), Root());
}

TEST_P(DatabaseConnectionForms, ThePropertiesFormWritesOnlyChangedSettingsOfAClosedDatabase) {
  RegWriteInteger(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("ProjectListOrder"), 3);
  RegWriteInteger(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("QShowDBConfig"), 7);
  const TRegistryTree before = UserRegistry().Load();
  auto* form = Start<TMethDatabaseProperties>(Node(QStringLiteral("LIVE")), CWT_DBPropertys);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->CBSort->currentText(), ResStr(2053)) << "code 3 shows Date";
  EXPECT_TRUE(form->CB_DBAdmin->isChecked()) << "a value other than 0 and 1 is the default";
  EXPECT_EQ(form->windowTitle(), ResStr(2418) + QStringLiteral(" LIVE"));
  EXPECT_TRUE(FFiles->Asked.isEmpty()) << "filling the boxes tells nothing";
  SaveTestPicture(*form, QStringLiteral("methods_database_properties"));
  form->ButtonOK->click();
  EXPECT_EQ(UserRegistry().Load(), before) << "nothing unchanged is written";
  QCoreApplication::sendPostedEvents();
  // Changes are written with their codes; the tree is not refreshed for a closed database.
  form = Start<TMethDatabaseProperties>(Node(QStringLiteral("LIVE")), CWT_DBPropertys);
  ASSERT_NE(form, nullptr);
  form->CBSort->setCurrentIndex(4);
  form->CBVis->setCurrentIndex(2);
  form->CB_LocTypes->setChecked(false);
  form->EDWhere->setText(QStringLiteral("PRJ_ID LIKE 'P%'"));
  form->CB_DBAdmin->click();
  EXPECT_EQ(Texts(), QStringList{ResStr(2515).simplified()});
  form->ButtonOK->click();
  EXPECT_FALSE(form->MustRefresh);
  const QString live = QStringLiteral("LIVE");
  EXPECT_EQ(RegReadInteger(QStringLiteral("Database"), live, QStringLiteral("ProjectListOrder"), -1), 5);
  EXPECT_EQ(RegReadInteger(QStringLiteral("Database"), live, QStringLiteral("ProjectListVisual"), -1), 2);
  EXPECT_EQ(RegReadInteger(QStringLiteral("Database"), live, QStringLiteral("QShowLocationTypes"), -1), 0);
  EXPECT_EQ(RegReadInteger(QStringLiteral("Database"), live, QStringLiteral("QShowDBConfig"), -1), 0);
  EXPECT_EQ(RegReadString(QStringLiteral("Database"), live, QStringLiteral("ProjectListWhere"), QString()),
            QStringLiteral("PRJ_ID LIKE 'P%'"));
  EXPECT_EQ(RegReadInteger(QStringLiteral("Database"), live, QStringLiteral("QShowMesPointTypes"), -1), -1);
  QCoreApplication::sendPostedEvents();
  // Hidden object types: the box is cleared and locked. An open database is refused.
  Databases()->FindDataBase(live)->QXODatabase()->DatabaseSettings()->SetHideLocationTypes(true);
  form = Start<TMethDatabaseProperties>(Node(live), CWT_DBPropertys);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->CB_LocTypes->isChecked());
  EXPECT_FALSE(form->CB_LocTypes->isEnabled());
  Close(form);
  TGClass_Database* db = Databases()->OpenDB(live, QString(), QString(), true);
  ASSERT_TRUE(db && db->IsOpen());
  auto direct = std::make_unique<TMethDatabaseProperties>();
  direct->Initialize();
  EXPECT_FALSE(direct->LoadQOMClass(Node(live)));
  direct->Finalize();
  db->QuarloClose();
}

INSTANTIATE_TEST_SUITE_P(SQLite, DatabaseConnectionForms, ::testing::Values(TTestServer::SQLite), NavigationServerName);
}  // namespace
