#pragma once
// A navigation tree over the database "LIVE" on each throwaway server: two projects with
// locations, the object type "BOHRUNG" registered, the database closed again so that the
// tree opens it; a tree view shows the databases node. Skipped where the server is not
// running.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <memory>

#include "base/EXT_INIT.h"
#include "base/Quarlo.Progress.h"
#include "database/DatabaseTestSupport.h"
#include "database/QXO_BASE.h"
#include "navigation/DB_TREE.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_Selectors.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_Databases.h"
#include "project/TG_PrjDefItems.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "queries/TG_GQSystemQueries.h"
#include "support/NullProgress.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloImages.h"

// Counts the progress window's starts and steps; cancels at the step given.
class TCountingProgress : public TNullProgress {
 public:
  TCountingProgress() { GAction = this; }
  ~TCountingProgress() override {
    GAction = nullptr;
    ActionCancelRequested = false;
  }
  void Start(quint16, qint32 AMaximum, TQXActionOptions) override {
    ++Starts;
    Maximum = AMaximum;
  }
  void Start(const QString&, qint32 AMaximum, TQXActionOptions) override {
    ++Starts;
    Maximum = AMaximum;
  }
  void SetActionTxtInc(const QString& AText) override {
    Texts << AText;
    if (++Steps == CancelAtStep) ActionCancelRequested = true;
  }
  int Starts = 0;
  int Maximum = -1;
  int Steps = 0;
  QStringList Texts;
  int CancelAtStep = -1;
};

class NavigationTest : public ::testing::TestWithParam<TTestServer> {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    // The shared pictures, made as the program's start makes them: a tree shown before any
    // window made them would otherwise take the style's stand-ins for its nodes.
    CreateGlobalImages();
    RegisterNavigationClasses();
    QuarloUIBridge().Reset();
    FServer = std::make_unique<TTestDatabase>(GetParam());
    if (!FServer->Available()) GTEST_SKIP() << FServer->SkipReason();
    if (GetParam() == TTestServer::SQLite) QFile(FFolder.filePath("live.db")).open(QIODevice::WriteOnly);
    const QString connection = GetParam() == TTestServer::SQLite
                                   ? QStringLiteral("DriverID=SQLite;Database=") + FFolder.filePath("live.db")
                                   : FServer->ConnectionString();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    RegWriteString(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("FireDACConnection"), connection);
    // The servers need no login: the login dialog of the tree's open answers at once.
    QuarloUIBridge().SetUIOnDatabaseLogin([](const QString&, QString&, QString&, bool) { return true; });
    FLibrary = CreateSystemObjectTypeDefinitions();
    CreateQuarloApplicationInstance();
    TGClass_Database* db = Databases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    ASSERT_TRUE(db && db->IsOpen());
    Project(db, "P00001", "Alpha project");
    Project(db, "P00002", "Beta project");
    Location(db, "P00001", 1, "Alpha", "BOHRUNG");
    Location(db, "P00001", 2, "Beta", "BOHRUNG");
    Location(db, "P00001", 3, "Gamma", "SNUISAG");
    Location(db, "P00002", 1, "Delta", "BOHRUNG");
    db->QuarloClose();
    Databases()->RemoveAllProjects();
  }
  void TearDown() override {
    FRoot.reset();
    FView.reset();
    FreeGlobalSystemQueries();
    FreeQuarloApplicationInstance();
    FreeSystemObjectTypeDefinitions();
    FServer.reset();
    QuarloUIBridge().Reset();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    ProjectHistory().Clear();
    MethodDefinitions().clear();
  }

  static TGClass_Databases* Databases() { return QuarloApplicationInstance()->GetDatabases(); }
  static void Project(TGClass_Database* ADB, const char* AID, const char* AName) {
    auto p = TGClass_ProjectParams::CreateRoot();
    QString error;
    ASSERT_TRUE(ADB->PRJMAN_PrepareProjectParams(*p, QLatin1String(AID), QLatin1String(AName), QStringLiteral("Me"),
                                                 QString(), QString(), QString(), QString(), QString(), QString(),
                                                 QString(), QString(), error))
        << error.toStdString();
    ADB->PROJECT_Create(*p);
  }
  // A registry row; AOptions bit 1 forbids deleting the object.
  static void Location(TGClass_Database* ADB, const char* APrj, int AID, const char* AName, const char* AType,
                       int AOptions = 0) {
    QString prj = QString::fromLatin1(APrj);
    const QString invid = prj + QStringLiteral("%1").arg(AID, 4, 10, QChar(u'0')) + QStringLiteral("000000");
    const QString guid = ADB->PROJECT_ProjectGUID(prj);
    ADB->QXODatabase()->ExecuteSQL(
        QStringLiteral("INSERT INTO QUARLO_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, LONGNAME, SHORTNAME, OPT_PARAM, "
                       "XCOORD, YCOORD, ProjectGUID) VALUES ('%1', %2, '%3', '%4', '%5', '%5', %6, %7, %8, '%9')")
            .arg(prj.replace(u'\'', QStringLiteral("''")))
            .arg(AID)
            .arg(QString::fromLatin1(AType), QString(invid).replace(u'\'', QStringLiteral("''")), QString::fromLatin1(AName))
            .arg(AOptions)
            .arg(1000 + AID)
            .arg(2000 + AID)
            .arg(guid));
  }

  // The databases node shown in a tree view and expanded.
  TQOMDB_Databases* ShowTree() {
    FView = std::make_unique<TQuarloTreeView>();
    FView->resize(420, 480);
    FRoot = TQOMDB_Databases::CreateRoot();
    FRoot->TreeViewUI_AddRootClassNode(FView->TreeViewHandler());
    FRoot->TreeViewUI_ExpandNode(false);
    return FRoot.get();
  }
  TQOMDB_Database* LiveNode() { return FRoot->FindDatabaseByName(QStringLiteral("live")); }
  // The database node opened, and the project node of that id expanded.
  TQOMDB_Project* OpenProject(const QString& AID) {
    TQOMDB_Database* db = LiveNode();
    db->TreeViewUI_ExpandNode(false);
    TQOMDB_Project* p = db->SearchProjektKnoten(AID);
    if (p) p->TreeViewUI_ExpandNode(false);
    return p;
  }
  // The all-objects query node of an opened project, expanded.
  TQOMDB_ObjectQuery* AllObjects(TQOMDB_Project* AProject) {
    TQOMDB_Objects* folder = AProject->GetLocationsNode();
    if (!folder) return nullptr;
    folder->TreeViewUI_ExpandNode(false);
    TQOMDB_ObjectQuery* q = folder->GetDescLocQuery(QString());
    if (q) q->TreeViewUI_ExpandNode(false);
    return q;
  }
  static QStringList Captions(const QList<TQOM_Elementar*>& ANodes) {
    QStringList out;
    for (TQOM_Elementar* n : ANodes) out << n->GetUserClassName();
    return out;
  }
  // A measurement query node under the project's measuring-point folder whose query ran
  // already with ACount points of the project (investigation type GWM), ASelections
  // pre-selections "Selection <n>" and ARecCnt records; its definition is named AName and
  // came from the system query file AFile (none when empty).
  static TQOMDB_MesQuery* AddRanMesQuery(TQOMDB_Project* AProject, const QString& AName, int ACount, int ASelections,
                                         qint32 ARecCnt, const QString& AFile = QString()) {
    if (!AProject) return nullptr;
    auto query = TGClass_GQQuery::CreateRoot();
    query->SetQueryResultType(gqqrt_mes);
    query->SetQueryType(gqgqt_User);
    query->SetQueryName(AName);
    auto def = TGClass_PrjDefItem::CreateRoot();
    def->SetObj_Ident(7);
    def->SetObj_Desc(QStringLiteral("MESQUERY"));
    def->SetObj_Name(AName);
    def->InitializeQuery(query.get());
    def->Obj_Free = true;
    def->Obj_EnhDesc = AFile;
    auto* q = QuarloDynCast<TGClass_GQQuery>(def->Obj_Data());
    q->QueryResult()->CheckAddProject(AProject->ProjectParams());
    for (int i = 0; i < ACount; ++i) {
      auto* o = AddItemOf<TGClass_GQResultObject>(q->QueryResult()->Objects());
      o->SetObjectType(tmofot_mespoint);
      o->SetObjectIdent(AProject->ProjectParams()->PrjID() + QStringLiteral("0001GWM%1").arg(i, 3, 10, QChar(u'0')));
      o->SetVisName(QStringLiteral("Well %1").arg(i));
    }
    for (int i = 0; i < ASelections; ++i) {
      auto* sel = AddItemOf<TGClass_PreSelection>(q->QuerySelections());
      sel->SetSelectionName(QStringLiteral("Selection %1").arg(i));
      AddItemOf<TGClass_Selector>(sel->Selectors());
    }
    q->QueryConfig()->ConfigQOM()->SetDetailsForChildsNodes(false);
    q->Executed = true;
    q->RecCnt = ARecCnt;
    return AProject->GetMesPointsNode()->AddMesQueryKnoten(def.release(), -1);
  }
  static bool ExpandButton(TG_Quarlo* ANode) {
    auto* item = static_cast<QTreeWidgetItem*>(ANode->TreeViewUI_TreeNode());
    return item && item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
  }

  QTemporaryDir FFolder;
  std::unique_ptr<TTestDatabase> FServer;
  TGClass_ObjectTypeDefinitions* FLibrary = nullptr;
  std::unique_ptr<TQuarloTreeView> FView;
  TQuarloPtr<TQOMDB_Databases> FRoot;
};

inline std::string NavigationServerName(const ::testing::TestParamInfo<TTestServer>& i) {
  return TestServerName(i.param);
}
#define QUARLO_NAVIGATION_SERVERS \
  ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), NavigationServerName
