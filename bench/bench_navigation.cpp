// Expanding a query node of 10,000 objects (all locations of the database, two projects of
// 5,000) on SQLite, shown in a tree view: the query runs and one object node per result
// object is made and shown.
// Paired in one run with the SQLite library running the same statement (the single query's
// LastExecuteSQL) on the same database file and reading every row. Each round gives the
// ratio expansion / library of processor time; the median is printed. Every pass is checked
// after its time: the expansion shows one row per object under the query's row, captioned
// with the object's name (all names, each once), and the library reads every row.
//
//   build/release/bench/bench_navigation [--paired_rounds=N]   (default 7)
#include <QApplication>
#include <QTreeWidgetItem>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchChecks.h"
#include "BenchSQLite.h"
#include "navigation/GeneratedLocations.h"
#include "PairedRounds.h"
#include "database/QXO_BASE.h"
#include "navigation/DB_TREE.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "base/EXT_INIT.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "project/TG_PrjDefItems.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "ui/Quarlo.Controls.h"

namespace {
constexpr int kObjects = 10000;

bool MakeDatabase() {
  TGClass_Database* db =
      QuarloApplicationInstance()->GetDatabases()->OpenDB(QStringLiteral("BENCH"), QString(), QString(), true);
  for (const char* id : {"P00001", "P00002"}) {
    auto p = TGClass_ProjectParams::CreateRoot();
    QString error;
    if (!db->PRJMAN_PrepareProjectParams(*p, QLatin1String(id), QStringLiteral("Bench"), QStringLiteral("Me"), QString(),
                                         QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                                         error))
      return false;
    db->PROJECT_Create(*p);
  }
  InsertGeneratedLocations(db, kObjects, [](int i) {
    return TGeneratedLocation{i < kObjects / 2 ? QStringLiteral("P00001") : QStringLiteral("P00002"),
                              i % (kObjects / 2) + 1, QStringLiteral("BOHRUNG"), QStringLiteral("Bohrung %1").arg(i + 1)};
  });
  db->QuarloClose();
  QuarloApplicationInstance()->GetDatabases()->RemoveAllProjects();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 7);
  LoadAllStringResources();
  RegisterNavigationClasses();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.db"));
  TBenchSQLite lib;
  if (!LoadSQLiteOnNewFile(lib, file)) return 1;
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;Database=") + file);
  CreateSystemObjectTypeDefinitions();
  CreateQuarloApplicationInstance();
  if (!MakeDatabase()) return 1;

  TQuarloTreeView view;
  auto root = TQOMDB_Databases::CreateRoot();
  root->TreeViewUI_AddRootClassNode(view.TreeViewHandler());
  root->TreeViewUI_ExpandNode(false);
  TQOMDB_Database* db = root->FindDatabaseByName(QStringLiteral("BENCH"));
  db->TreeViewUI_ExpandNode(false);
  // The database-wide location query, owned by its node.
  TQOMDB_ObjectQuery* all = AddAllLocationsNode(db);
  all->TreeViewUI_ExpandNode(false);
  int shown = 0;
  auto system = [&] {
    all->Refresh(true, false);  // the query runs again, its nodes are made anew
    shown = int(all->ObjectNodes().size());
  };
  system();
  const QByteArray sql = all->GetObjectQuery()->SingleQueries()->Query(0)->LastExecuteSQL.toUtf8();
  long long peerRows = 0;
  auto peer = [&] { peerRows = lib.ReadAllRows(sql.constData()); };
  peer();
  // The captions every expansion shows: the objects' names, sorted.
  QStringList expected;
  for (int i = 0; i < kObjects; ++i) expected << QStringLiteral("Bohrung %1").arg(i + 1);
  expected.sort();
  int systemPasses = 0, peerPasses = 0;
  const auto checkSystem = [&] {
    ++systemPasses;
    const std::string pass = "expansion " + std::to_string(systemPasses);
    BenchCheckEqual(pass + ": object nodes", shown, kObjects);
    auto* item = static_cast<QTreeWidgetItem*>(all->TreeViewUI_TreeNode());
    QStringList captions;
    for (int i = 0; item && i < item->childCount(); ++i) captions << item->child(i)->text(0);
    captions.sort();
    BenchCheckSameList(pass + ": the captions of the rows under the query", captions, expected);
  };
  const auto checkPeer = [&] {
    ++peerPasses;
    BenchCheckEqual("library pass " + std::to_string(peerPasses) + ": rows read", peerRows, (long long)kObjects);
  };
  checkSystem();
  checkPeer();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  double start = BenchThreadSeconds();
  system();
  const double systemSeconds = BenchThreadSeconds() - start;
  checkSystem();
  start = BenchThreadSeconds();
  peer();
  const double peerSeconds = BenchThreadSeconds() - start;
  checkPeer();
  const double ratio = PairedRatioChecked(rounds, peer, system, checkPeer, checkSystem);
  printf("expanding a query of %d objects: %.0f ms, SQLite library %.0f ms; median ratio %.2f over %d rounds\n",
         kObjects, systemSeconds * 1000, peerSeconds * 1000, ratio, rounds);
  printf("passes checked: %d expansions, %d library reads\n", systemPasses, peerPasses);
  lib.close(lib.Db);
  root.reset();
  FreeQuarloApplicationInstance();
  FreeSystemObjectTypeDefinitions();
  return BenchExitStatus();
}
