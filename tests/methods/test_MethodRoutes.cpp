// The routes of the methods that have no form of their own, through the window's buttons and
// menu: the CGM export of a symbol table (files read back by an independent reader of clear-
// text CGM), the plain message of a method that is not part of this system, and the
// functions a node does itself (closing and opening a database, closing a project).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QToolBar>
#include <QToolButton>

#include "MethodsTestSupport.h"
#include "SystemFolderTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_PluginConfiguration.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MeasurementDescription.h"
#include "navigation/QOMSY_Nodes.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "queries/TG_GQSystemQueries.h"
#include "support/TestSupport.h"
#include "support/UserClick.h"
#include "ui/Quarlo.TreeViews.h"

namespace {

// The picture of a CGM file as the independent reader sees it; an empty object when it
// refuses the file (the reason in AError).
QJsonObject ReadCGM(const QString& AFile, QString& AError) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {FixturePath(QStringLiteral("methods/read_cgm.py")), AFile});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    AError = QString::fromUtf8(p.readAllStandardError());
    return {};
  }
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

class SymbolCGMExport : public SystemFolderTest {
 protected:
  void SetUp() override {
    SystemFolderTest::SetUp();
    QuarloConfig()->ConfigSystem()->SystemEdit = true;
    const QString file = QuarloConfig()->ConfigSystem()->GetSourceFolder() + QStringLiteral("WELLS.SYA");
    ForceFileDirectory(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; two symbols\r\n[Cross#7]\r\nLine=100,100,0,0\r\nCircle=50,50,10\r\n[Block#12]\r\nFullRectangle=10,10,90,90\r\n");
  }
  // The window with the symbol table's node selected.
  TQOMSY_Symbol* SelectSymbolTable() {
    FWindow = std::make_unique<TQuarloObjectManager>();
    FWindow->resize(900, 480);
    FWindow->show();
    auto* sys = FWindow->Root()->FirstChildOf<TQOMSY_System>();
    if (!sys) return nullptr;
    sys->TreeViewUI_ExpandNode(false);
    auto* symbols = sys->FirstChildOf<TQOMSY_Symbols>();
    if (!symbols) return nullptr;
    symbols->TreeViewUI_ExpandNode(false);
    auto* table = symbols->FirstChildOf<TQOMSY_Symbol>();
    if (table) table->TreeViewUI_SelectNode();
    return table;
  }
  TRecordingDialogs FDialogs;
};

TEST_F(SymbolCGMExport, TheButtonWritesOneCGMPictureASymbolIntoTheChosenFolder) {
  ASSERT_NE(SelectSymbolTable(), nullptr);
  const QString out = FFolder.filePath(QStringLiteral("cgm/out"));
  FDialogs.Folder = out;
  ASSERT_TRUE(ClickMethodButton(*FWindow, CWT_ExportCGMSymbols));
  EXPECT_EQ(FDialogs.FolderAsked, 1);
  EXPECT_TRUE(FDialogs.Asked.isEmpty());
  EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), QStringList({"WELLS_00007.cgm", "WELLS_00012.cgm"}));
  // Symbol coordinates 0..100 (y downwards) on the extent -10000..10000 (y upwards).
  struct TCase {
    const char* File;
    const char* Name;
    QJsonValue IntStyle;
    QList<QList<int>> Elements;  // numbers of each element after its name
    QStringList Names;
  };
  const TCase cases[] = {
      {"WELLS_00007.cgm", "Cross", QJsonValue(), {{-10000, 10000, 10000, -10000}, {0, 0, 2000}}, {"LINE", "CIRCLE"}},
      {"WELLS_00012.cgm", "Block", QJsonValue(QStringLiteral("SOLID")), {{-8000, 8000, 8000, -8000}}, {"RECT"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    QString error;
    const QJsonObject pic = ReadCGM(QDir(out).filePath(QLatin1String(c.File)), error);
    ASSERT_FALSE(pic.isEmpty()) << error.toStdString();
    EXPECT_EQ(pic.value("name").toString(), QLatin1String(c.Name));
    EXPECT_EQ(pic.value("vdcext").toArray(), QJsonArray({-10000, -10000, 10000, 10000}));
    EXPECT_EQ(pic.value("linewidth").toDouble(), 2.0);
    EXPECT_EQ(pic.value("intstyle"), c.IntStyle.isUndefined() ? QJsonValue(QJsonValue::Null) : c.IntStyle);
    const QJsonArray elements = pic.value("elements").toArray();
    ASSERT_EQ(elements.size(), c.Elements.size());
    for (qsizetype i = 0; i < elements.size(); ++i) {
      const QJsonArray e = elements.at(i).toArray();
      EXPECT_EQ(e.at(0).toString(), c.Names.at(i));
      QList<int> numbers;
      for (qsizetype k = 1; k < e.size(); ++k) numbers << e.at(k).toInt();
      EXPECT_EQ(numbers, c.Elements.at(i));
    }
  }
}

TEST_F(SymbolCGMExport, ACancelledFolderChoiceWritesNothingAndTheButtonIsOnlyInSystemEditMode) {
  ASSERT_NE(SelectSymbolTable(), nullptr);
  ASSERT_TRUE(ClickMethodButton(*FWindow, CWT_ExportCGMSymbols));  // no folder given: cancelled
  EXPECT_EQ(FDialogs.FolderAsked, 1);
  EXPECT_TRUE(FDialogs.Asked.isEmpty());
  EXPECT_TRUE(QDir(FFolder.path()).entryList({QStringLiteral("*.cgm")}, QDir::Files).isEmpty());
  QuarloConfig()->ConfigSystem()->SystemEdit = false;
  ASSERT_NE(SelectSymbolTable(), nullptr);
  EXPECT_FALSE(ClickMethodButton(*FWindow, CWT_ExportCGMSymbols));
}

// The methods of the tree of a project database without a form: the plain message of one
// that is not part of this system, and the database's and project's own functions.
class MethodRoutes : public MethodsTest {
 protected:
  TQOMDB_Database* Open() {
    TQOMDB_Database* db = OpenObjectManager();
    FManager->resize(1600, 560);
    FManager->show();
    return db;
  }
};

TEST_P(MethodRoutes, AMethodThatIsNotPartOfTheSystemSaysSoOnce) {
  TQOMDB_Database* db = Open();
  ASSERT_NE(db, nullptr);
  db->TreeViewUI_SelectNode();
  // "Maintain and optimize database" on the open database.
  ASSERT_TRUE(ClickMethodButton(*FManager, CWT_DatabaseActions));
  ASSERT_EQ(FDialogs->Asked.size(), 1);
  EXPECT_TRUE(FDialogs->AskedText(QStringLiteral("The method \"Maintain and optimize database\" is not part of this system.")))
      << FDialogs->Asked.first().Text.toStdString();
  EXPECT_TRUE(MethodNotInSystem(CWT_DatabaseActions));
  EXPECT_FALSE(MethodNotInSystem(CWT_ProjectCreate));
}

// With system edit mode and the customers' switches on, the open database offers the
// import of external data, the Surfer control and one customer's measurement import: none
// is part of this system, and each click says so with the method's caption, never that the
// method is not available.
TEST_P(MethodRoutes, TheCustomersDatabaseMethodsSayTheyAreNotPartOfTheSystem) {
  const QString folder = IncludeTrailingPathDelimiter(FFolder.path()) + QStringLiteral("cfg/");
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("CONFIG")));
  InitQuarloConfig(folder);
  struct TConfigDone {
    ~TConfigDone() { DoneQuarloConfig(); }
  } done;
  QuarloConfig()->ConfigSystem()->SystemEdit = true;
  TGClass_QuarloConfigSpecialFunctions* special = QuarloConfig()->ConfigSpecialFunctions();
  for (int s = 0; s < cs_CustomerSwitchCount; ++s) special->SetCustomerSwitch(TCustomerSwitch(s), true);
  special->MeasurementStationDatabases = {QStringLiteral("LIVE")};
  TQOMDB_Database* db = Open();
  ASSERT_NE(db, nullptr);
  TGClass_ObjectTypeDefinitions* defs = db->Database()->ObjectTypeDefinitions();
  ASSERT_NE(defs, nullptr);
  if (!defs->FindObjectType(QStringLiteral("BOHRUNG"), false)) defs->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
  db->TreeViewUI_SelectNode();
  db->GetMethodList();
  FManager->UpdateMethodBar();
  for (const TMethodIdent ident : {CWT_IMPEXT, CWT_SurferISOLine, CWT_ImportWst}) {
    SCOPED_TRACE(int(ident));
    const TQ3_Method* method = db->MethodList()->FindMethod(ident);
    ASSERT_NE(method, nullptr) << "the node offers it";
    const QString caption = method->MethodName;  // the click builds the list again
    FDialogs->Asked.clear();
    ASSERT_TRUE(ClickMethodButton(*FManager, ident));
    ASSERT_EQ(FDialogs->Asked.size(), 1);
    EXPECT_TRUE(FDialogs->AskedText(ResStrFmt(31270, {caption}))) << FDialogs->Asked.first().Text.toStdString();
    EXPECT_TRUE(MethodNotInSystem(ident));
  }
}

TEST_P(MethodRoutes, TheDatabaseAndTheProjectCloseAndOpenThemselves) {
  TQOMDB_Database* db = Open();
  ASSERT_NE(db, nullptr);
  TQOMDB_Project* alpha = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  alpha->TreeViewUI_ExpandNode(false);
  ASSERT_TRUE(alpha->IsOpen());
  alpha->TreeViewUI_SelectNode();
  ASSERT_TRUE(ClickMethodButton(*FManager, CWT_ProjectClose));
  EXPECT_FALSE(alpha->IsOpen());
  EXPECT_TRUE(alpha->ChildNodes().isEmpty());
  ASSERT_TRUE(ClickMethodButton(*FManager, CWT_ProjectOpen));
  EXPECT_TRUE(alpha->IsOpen());
  db->TreeViewUI_SelectNode();
  ASSERT_TRUE(ClickMethodButton(*FManager, CWT_CloseDatabase));
  EXPECT_FALSE(db->Database()->IsOpen());
  EXPECT_TRUE(db->ProjectNodes().isEmpty());
  db->TreeViewUI_SelectNode();
  ASSERT_TRUE(ClickMethodButton(*FManager, CWT_OpenDatabase));
  EXPECT_TRUE(db->Database()->IsOpen());
  EXPECT_EQ(db->ProjectNodes().size(), 2);
  EXPECT_TRUE(FDialogs->Asked.isEmpty());
}

// Two program plug-ins share one method identifier: each menu entry runs its own program.
TEST_P(MethodRoutes, EachProgramPluginEntryRunsItsOwnProgram) {
  TQOMDB_Database* db = Open();
  ASSERT_NE(db, nullptr);
  QTemporaryDir work;
  auto list = TGClass_PluginConfigurations::CreateRoot();
  for (const char* name : {"first", "second"}) {
    const QString script = work.filePath(QLatin1String(name) + QStringLiteral(".sh"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\ntouch '" + work.filePath(QLatin1String(name) + QStringLiteral(".ran")).toUtf8() + "'\n");
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto* p = AddItemOf<TGClass_PluginConfiguration>(list.get());
    p->SetPluginType(pt_ExePlugin);
    p->DisplayNameLocalizeStrings()->SetString(gstr_automatic, QLatin1String(name));
    p->PluginNode()->SetAvailableOnDatabase(true);
    p->PluginNode()->SetWaitForFinish(true);
    p->SetDLLFile(script);
    MethodDefinitions().append({p, CWT_ExecuteExePlugin, -1, 0, 0});
  }
  db->TreeViewUI_SelectNode();
  QMenu menu;
  FManager->FillMethodMenu(&menu);
  QAction* second = nullptr;
  for (QAction* a : menu.actions())
    if (a->text() == QStringLiteral("second")) second = a;
  ASSERT_NE(second, nullptr);
  second->trigger();
  EXPECT_TRUE(QFile::exists(work.filePath(QStringLiteral("second.ran"))));
  EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("first.ran"))));
  EXPECT_TRUE(FDialogs->Asked.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Servers, MethodRoutes, ::testing::Values(TTestServer::SQLite), NavigationServerName);
}  // namespace
