// A stored layer-query execution on a SQLite project file: the classification of every layer
// of 1,000 boreholes of 20 layers each (one layer class that every layer falls into), run by
// the query method over a group query of the boreholes: the boreholes' layer tables read from
// the database (by one statement for many boreholes where the result is the loaded object's),
// classified and their 20 result rows each written into "QLQ_LAYER" in batches of whole
// boreholes, the execution row, its descriptions and its project definition item in one
// transaction before. Beside it, as the floor, the same 20,000 result rows (read back from the first
// run) inserted in one transaction through one prepared QSqlQuery into a table of the result
// table's own definition (its keys and indexes, so that the insert keeps as many b-trees), and
// as the earlier rows measured, into a table of the same columns alone. The execution commits
// its batches as it goes: its commits are counted in one untimed execution (SQLite's commit
// hook on the connection), and the insert it is paired with commits as often, its rows split
// evenly over as many transactions on the same connection. The end of the run prints the
// paired ratios of wall time (the commits' waits on both sides; bench/PairedRounds.h) of the
// execution to the insert committing as often, and to the insert in one transaction. Target:
// within 3 times the insert into the table with the keys committing as often.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "bench/BenchChecks.h"
#include "bench/BenchObjects.h"
#include "bench/PairedRounds.h"
#include "base/EXT_INIT.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "methods/TG_QueryMethod_LayerQuery.h"
#include "objectdata/ObjectDataClasses.h"
#include "platform/Registry.h"
#include "project/TG_PrjDefItems.h"
#include "queries/QueryClasses.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "../tests/support/EveryLayerQuery.h"

namespace {
using namespace BenchObjects;
constexpr int kObjects = 1000;
constexpr int kLayersEach = 20;
const QString kSep = QStringLiteral("ABDBSEP3"), kSepGeneral = QStringLiteral("SEPGEN"),
              kSepLayers = QStringLiteral("SEPLAY"), kPrj = QStringLiteral("QL0001");

struct TFixture {
  QTemporaryDir Folder;
  TQuarloPtr<TGClass_Database> Db;
  TQuarloPtr<TGClass_GQQuery> Group;
  TQuarloPtr<TGClass_SVQ_LayerQuery> Query;
  TQuarloPtr<TGClass_PrjDefItems> Items;
  qint32 OperationID = 0;
  // The result rows of one execution, as the insert writes them again.
  QStringList Columns;
  std::vector<QVariantList> Rows;
  int Copies = 0;

  TFixture() {
    TGClass_ObjectTypeDefinitions* library = CreateSystemObjectTypeDefinitions();
    AddTestCoreStructure(*library, kSepGeneral, 1, 0, {QStringLiteral("SHORTNAME"), QStringLiteral("LONGNAME")});
    AddTestCoreStructure(*library, kSepLayers, 2, 0, {QStringLiteral("DEPTH:N"), QStringLiteral("PETRO")});
    TGClass_ObjectType* type = library->GetObjectTypes()->AddObjectType(kSep);
    type->SetCoreTableDescriptors({kSepGeneral, kSepLayers});
    const QString file = Folder.filePath(QStringLiteral("layers.db"));
    QFile(file).open(QIODevice::WriteOnly);
    RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"),
                   QStringLiteral("DriverID=SQLite;Database=") + file);
    Db = NewDatabase();
    if (!Db->QuarloOpen(true, QString(), false)) throw std::runtime_error("the empty database did not open");
    Db->OBJECT_PrepareLinkedObjectTypes(kSep, nullptr, QString(), otrop_WithoutLoadingDictionaries, {}, {});
    InsertObjects();
    Db->LAYERQUERIES_PrepareTables(tddl_CheckOrCreate);
    Group = TGClass_GQQuery::CreateRoot();
    Group->SetQueryResultType(gqqrt_loc);
    Group->SetQueryExecuteType(gqqet_group);
    for (int i = 1; i <= kObjects; ++i) QUERY_CheckAddGroupLocationObject(*Db, Group.get(), kPrj, i, ShortName(i));
    Query = NewEveryLayerQuery(kSep, &OperationID);
    Items = TGClass_PrjDefItems::CreateRoot();
  }

  // The registry rows, general data and layers of the boreholes in a few bulk statements.
  void InsertObjects() {
    TQXOBASDatabase& link = *Db->QXODatabase();
    const QString guid = QStringLiteral("{BENCH-QL}");
    const QString numbers =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
                       "k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < %2) ")
            .arg(kObjects)
            .arg(kLayersEach);
    link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, ProjectGUID, LONGNAME, "
                                   "SHORTNAME) %2 SELECT '%3', i, '%4', '%3' || substr('0000' || i, -4, 4) || "
                                   "'000000', 0, '%5', 'B' || i, 'B' || i FROM n")
                        .arg(Physical(link, QStringLiteral("LOCREG")), numbers, kPrj, kSep, guid));
    link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, RECID, SHORTNAME, LONGNAME) %2 SELECT '%3', i, 1, "
                                   "'B' || i, 'B' || i FROM n")
                        .arg(Physical(link, kSepGeneral), numbers, kPrj));
    link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, RECID, DEPTH, PETRO) %2 SELECT '%3', i, j, "
                                   "j * 0.5, 'G' FROM n, k")
                        .arg(Physical(link, kSepLayers), numbers, kPrj));
    RegisterBenchProject(*Db, kPrj, guid);
  }

  // One execution over every borehole; the number of result rows it wrote.
  qint64 Execute() {
    TQuarloPtr<TGClass_GQQuery> failed = TGClass_GQQuery::CreateRoot();
    quint32 id = 0;
    if (TGClass_QueryMethod_LayerQuery().Execute(*Db, *Group, kPrj, *Items, *Query, qlqo_class, OperationID, *failed,
                                                 QStringLiteral("bench"), 0, id) != 0)
      throw std::runtime_error("a borehole failed");
    QSqlQuery q(Db->QXODatabase()->NativeFDConnection());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE QLQ_ID = %2").arg(Prefixed("QLQ_LAYER")).arg(id)) ||
        !q.next())
      throw std::runtime_error("the result rows cannot be counted");
    const qint64 rows = q.value(0).toLongLong();
    LastID = id;
    if (Rows.empty()) ReadRows(id);
    return rows;
  }
  // The result rows of the execution AID, each as the text of its values but the execution's
  // id, sorted.
  QStringList RowsOfExecution(quint32 AID) {
    QSqlQuery q(Db->QXODatabase()->NativeFDConnection());
    if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE QLQ_ID = %2").arg(Prefixed("QLQ_LAYER")).arg(AID)))
      throw std::runtime_error(q.lastError().text().toStdString());
    const QSqlRecord record = q.record();
    QStringList rows;
    while (q.next()) {
      QStringList values;
      for (int c = 0; c < record.count(); ++c)
        if (record.fieldName(c).compare(QStringLiteral("QLQ_ID"), Qt::CaseInsensitive) != 0)
          values << (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString());
      rows << values.join(u'|');
    }
    rows.sort();
    return rows;
  }
  // The result rows the execution must write, computed from the boreholes the fixture stored
  // (borehole i's layer j reaches from the layer above's depth, 0 for the first, to j * 0.5 m,
  // and falls into the query's one layer class "1=1", which has no value, as the one class
  // of its layer), in the form of RowsOfExecution: for each of the columns AColumns (but
  // QLQ_ID) the value, joined by '|', the rows sorted. A column this does not know gets a
  // mark no row holds.
  QStringList ExpectedRows(const QStringList& AColumns) const {
    QStringList classIDs;
    for (TGClass_SVQ_Layer* layer : ItemsOf<TGClass_SVQ_Layer>(Query->Definitions()->Layers()))
      classIDs << QString::number(layer->LayerID());
    const QString classID = classIDs.size() == 1 ? classIDs.front() : QStringLiteral("?");
    QStringList rows;
    for (int i = 1; i <= kObjects; ++i)
      for (int j = 1; j <= kLayersEach; ++j) {
        QStringList values;
        for (const QString& column : AColumns) {
          const QString c = column.toUpper();
          if (c == QLatin1String("QLQ_ID")) continue;
          if (c == QLatin1String("PRJ_ID"))
            values << kPrj;
          else if (c == QLatin1String("LOCID"))
            values << QString::number(i);
          else if (c == QLatin1String("RECID"))
            values << QString::number(j);
          else if (c == QLatin1String("DEPTHFROM"))
            values << QString::number((j - 1) * 0.5);
          else if (c == QLatin1String("DEPTHTO"))
            values << QString::number(j * 0.5);
          else if (c == QLatin1String("THICKNESS"))
            values << QString::number(0.5);
          else if (c == QLatin1String("RES_ID"))
            values << classID;
          else if (c == QLatin1String("RES_VALUE"))
            values << QStringLiteral("<null>");
          else if (c == QLatin1String("RES_ERR"))  // 0: the layer falls into no other class
            values << QStringLiteral("0");
          else
            values << QStringLiteral("<no expected value of %1>").arg(column);
        }
        rows << values.join(u'|');
      }
    rows.sort();
    return rows;
  }
  // The columns of the result table, in their order.
  QStringList ResultColumns() {
    QSqlQuery q(Db->QXODatabase()->NativeFDConnection());
    if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE 0 = 1").arg(Prefixed("QLQ_LAYER"))))
      throw std::runtime_error(q.lastError().text().toStdString());
    QStringList columns;
    for (int c = 0; c < q.record().count(); ++c) columns << q.record().fieldName(c);
    return columns;
  }
  // The check of the last execution: the first one's rows against the answer computed above,
  // every later one's against the first one's.
  void CheckLastExecution() {
    ++Checked;
    const QStringList rows = RowsOfExecution(LastID);
    const std::string what = "the result rows of execution " + std::to_string(Checked);
    if (FirstRows.isEmpty()) {
      FirstRows = rows;
      BenchCheckSameList(what + " against the rows computed from the boreholes", rows, ExpectedRows(ResultColumns()));
      return;
    }
    BenchCheckSameList(what + " against the first execution's", rows, FirstRows);
  }
  quint32 LastID = 0;
  QStringList FirstRows;
  int Checked = 0;
  qint64 LastWritten = 0;
  QString Prefixed(const QString& ATable) const { return Db->SQL_GetTableName(ATable); }

  void ReadRows(quint32 AID) {
    QSqlQuery q(Db->QXODatabase()->NativeFDConnection());
    if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE QLQ_ID = %2").arg(Prefixed("QLQ_LAYER")).arg(AID)))
      throw std::runtime_error(q.lastError().text().toStdString());
    const QSqlRecord record = q.record();
    for (int c = 0; c < record.count(); ++c) Columns << record.fieldName(c);
    while (q.next()) {
      QVariantList row;
      for (int c = 0; c < record.count(); ++c) row << q.value(c);
      Rows.push_back(row);
    }
    // The copy gets the result table's own definition, its keys and its indexes, so that the
    // insert keeps as many b-trees as the execution's inserts do.
    QSqlQuery schema(Db->QXODatabase()->NativeFDConnection());
    const QString table = Prefixed("QLQ_LAYER");
    if (!schema.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE tbl_name = '%1' AND sql IS NOT NULL "
                                    "ORDER BY type = 'index', name")
                         .arg(table)))
      throw std::runtime_error(schema.lastError().text().toStdString());
    QStringList statements;
    while (schema.next()) {
      QString sql = schema.value(1).toString();
      const QString name = schema.value(0).toString();
      if (name.compare(table, Qt::CaseInsensitive) != 0) sql.replace(name, name + QStringLiteral("_BENCH_COPY"));
      sql.replace(table, QStringLiteral("BENCH_LAYER_COPY"));
      statements << sql;
    }
    if (statements.isEmpty()) throw std::runtime_error("the result table has no definition");
    // Beside it, as the earlier rows measured, a table of the columns alone.
    statements << QStringLiteral("CREATE TABLE BENCH_LAYER_PLAIN AS SELECT * FROM %1 WHERE 0 = 1").arg(table);
    for (const QString& sql : std::as_const(statements)) {
      if (qEnvironmentVariableIsSet("BENCH_LAYER_SCHEMA")) std::fprintf(stderr, "%s\n", qPrintable(sql));
      QSqlQuery create(Db->QXODatabase()->NativeFDConnection());
      if (!create.exec(sql)) throw std::runtime_error(create.lastError().text().toStdString());
    }
  }

  // The commits of one execution, counted by SQLite's commit hook on the connection; -1 where
  // the library or the hook is not found.
  int CountedCommits() {
    using THook = void* (*)(void*, int (*)(void*), void*);
    void* library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
    const auto hook = library ? reinterpret_cast<THook>(dlsym(library, "sqlite3_commit_hook")) : nullptr;
    const QVariant handle = Db->QXODatabase()->NativeFDConnection().driver()->handle();
    if (!hook || !handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return -1;
    void* db = *static_cast<void* const*>(handle.constData());
    int commits = 0;
    hook(
        db,
        [](void* ACount) {
          ++*static_cast<int*>(ACount);
          return 0;
        },
        &commits);
    Execute();
    hook(db, nullptr, nullptr);
    return commits;
  }

  // The same rows through one prepared statement into the copy with the result table's keys
  // (APlain: into the table of the columns alone), in ATransactions transactions of as many
  // rows each (the last one the rest); the rows written.
  qint64 Insert(bool APlain = false, int ATransactions = 1) {
    QSqlDatabase connection = Db->QXODatabase()->NativeFDConnection();
    QStringList marks;
    for (qsizetype c = 0; c < Columns.size(); ++c) marks << QStringLiteral("?");
    if (!connection.transaction()) throw std::runtime_error("no transaction");
    QSqlQuery q(connection);
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(APlain ? QStringLiteral("BENCH_LAYER_PLAIN") : QStringLiteral("BENCH_LAYER_COPY"),
                            Columns.join(u','), marks.join(u','))))
      throw std::runtime_error(q.lastError().text().toStdString());
    // Each insert stores its rows under an execution id of its own, as each execution does
    // (the keys would refuse the rows again).
    qsizetype idColumn = -1;
    for (qsizetype c = 0; c < Columns.size(); ++c)
      if (Columns[c].compare(QStringLiteral("QLQ_ID"), Qt::CaseInsensitive) == 0) idColumn = c;
    const QVariant id = qint64(1000000) + Copies;
    const qint64 each = (qint64(Rows.size()) + std::max(ATransactions, 1) - 1) / std::max(ATransactions, 1);
    qint64 written = 0;
    for (const QVariantList& row : Rows) {
      if (written > 0 && written % each == 0 && (!connection.commit() || !connection.transaction()))
        throw std::runtime_error("a commit failed");
      for (qsizetype c = 0; c < row.size(); ++c) q.bindValue(int(c), c == idColumn ? id : row[c]);
      if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
      ++written;
    }
    if (!connection.commit()) throw std::runtime_error("the commit failed");
    ++Copies;
    LastWritten = written;
    return written;
  }
};

// The commits of one execution (counted in main before the benchmarks).
int gCommits = 1;

TFixture& Fixture() {
  static TFixture* fixture = new TFixture;
  return *fixture;
}

void BM_LayerQueryExecution(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Fixture().Execute());
    state.PauseTiming();
    Fixture().CheckLastExecution();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects * kLayersEach);
}
BENCHMARK(BM_LayerQueryExecution)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_InsertSameRowsCommittingAsOften(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Fixture().Insert(false, gCommits));
  state.SetItemsProcessed(state.iterations() * kObjects * kLayersEach);
}
BENCHMARK(BM_InsertSameRowsCommittingAsOften)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_InsertSameRows(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Fixture().Insert());
  state.SetItemsProcessed(state.iterations() * kObjects * kLayersEach);
}
BENCHMARK(BM_InsertSameRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_InsertSameRowsWithoutKeys(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Fixture().Insert(true));
  state.SetItemsProcessed(state.iterations() * kObjects * kLayersEach);
}
BENCHMARK(BM_InsertSameRowsWithoutKeys)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  LoadAllStringResources();
  RegisterObjectDataClasses();
  RegisterQueryClasses();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  benchmark::Initialize(&argc, argv);
  try {
    TFixture& f = Fixture();
    const qint64 rows = f.Execute();
    f.CheckLastExecution();
    if (rows != qint64(kObjects) * kLayersEach || f.Insert() != rows || f.Insert(true) != rows) {
      std::fprintf(stderr, "the execution wrote %lld result rows, not %d\n", (long long)rows, kObjects * kLayersEach);
      return 1;
    }
    if (BenchCheckFailedFlag()) return BenchExitStatus();
    // Every execution of the paired rounds is checked after its time, and so is every insert.
    const auto checkExecution = [&] { f.CheckLastExecution(); };
    const auto checkInsert = [&] { BenchCheckEqual("the rows an insert wrote", f.LastWritten, rows); };
    const int commits = f.CountedCommits();
    if (commits < 1) {
      std::fprintf(stderr, "the execution's commits could not be counted (%d)\n", commits);
      return 1;
    }
    gCommits = commits;
    std::printf("the execution commits %d times; the insert paired with it commits as often\n", commits);
    benchmark::RunSpecifiedBenchmarks();
    if (rounds > 0) {
      const double ratio = PairedWallRatioChecked(rounds, [&] { return f.Execute(); },
                                                  [&] { return f.Insert(false, commits); }, checkExecution, checkInsert);
      std::printf("paired ratio of wall time, layer-query execution / insert of the same %d rows committing as often "
                  "(%d commits): %.2f (median of %d rounds)\n",
                  kObjects * kLayersEach, commits, ratio, rounds);
      const double one =
          PairedWallRatioChecked(rounds, [&] { return f.Execute(); }, [&] { return f.Insert(); }, checkExecution, checkInsert);
      std::printf("paired ratio of wall time, layer-query execution / the same insert in one transaction: %.2f "
                  "(median of %d rounds)\n",
                  one, rounds);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("executions checked: %d\n", Fixture().Checked);
  benchmark::Shutdown();
  return BenchExitStatus();
}
