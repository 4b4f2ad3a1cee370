// 100,000 rows written through the database layer into SQLite, PostgreSQL and MariaDB, beside
// the command-line tools (sqlite3 ".import", psql "\copy", mariadb LOAD DATA LOCAL INFILE)
// loading the same rows in the same run.
//
// The servers come from the variables of scripts/db-servers.sh, e.g.
//   source scripts/db-servers.sh; quarlo_db_start; build/release/bench/bench_database; quarlo_db_stop
// Without QUARLO_TEST_PG or QUARLO_TEST_MARIADB those benchmarks report an error and are skipped.
#include <benchmark/benchmark.h>

#include "BenchServers.h"

#include <string>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include "database/QXO_CORE.h"

namespace {
constexpr int kRows = 100000;

QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

// The rows as CSV for the tools: ID, NAME, VAL, D (ISO date).
const QString& CsvFile() {
  static const QString name = [] {
    const QString file = Dir().filePath(QStringLiteral("rows.csv"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    QTextStream out(&f);
    for (int i = 0; i < kRows; ++i)
      out << i << ",Name " << i << ',' << (i * 0.25) << ",2024-01-" << QString::number(1 + i % 28).rightJustified(2, u'0')
          << '\n';
    return file;
  }();
  return name;
}

void FillCommand(TQXO_DF_ExecuteCommandSet& set) {
  TQXO_DF_ExecuteCommand* cmd = set.Add();
  cmd->SQLCmd = QStringLiteral("INSERT INTO QUARLO_B (ID, NAME, VAL, D) VALUES (:P0, :P1, :P2, :P3)");
  cmd->TabDef.Add({QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0});
  cmd->TabDef.Add({QStringLiteral("NAME"), quardft_Text, 40, 0, ftString, 0});
  cmd->TabDef.Add({QStringLiteral("VAL"), quardft_Double, 20, 0, ftFloat, 0});
  cmd->TabDef.Add({QStringLiteral("D"), quardft_Date, 10, 0, ftDate, 0});
  cmd->DataRecords.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    TQXO_DF_DataRecord* r = cmd->AppendRecord();
    r->SetIntValue(0, i);
    r->SetStringValue(1, QStringLiteral("Name %1").arg(i));
    r->SetStringValue(2, QString::number(i * 0.25));
    r->SetStringValue(3, QStringLiteral("%1.01.2024").arg(1 + i % 28, 2, 10, QChar(u'0')));
  }
}

const char* kCreate = "CREATE TABLE QUARLO_B (ID INTEGER, NAME VARCHAR(40), VAL DOUBLE PRECISION, D DATE)";


// Times one command set of kRows inserts into QUARLO_B (timing paused on entry, and again on
// return) and checks the rows arrived.
void TimeCommandSet(benchmark::State& state, TQXODatabase& db) {
  TQXO_DF_ExecuteCommandSet set;
  FillCommand(set);
  state.ResumeTiming();
  db.QXO_ExecuteCommandSet(set);
  state.PauseTiming();
  if (db.QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_B")).toInt() != kRows)
    state.SkipWithError("row count");
  state.ResumeTiming();
}

// --- SQLite -----------------------------------------------------------------------------------

void BM_SQLite_Layer(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString file = Dir().filePath(QStringLiteral("layer%1.db").arg(++n));
    QFile(file).open(QIODevice::WriteOnly);
    TQXODatabase db(FDC_DataBase, QStringLiteral("BENCH"));
    db.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), true);
    db.QXO_FDC_ExecuteScalar(QString::fromLatin1(kCreate));
    TimeCommandSet(state, db);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SQLite_sqlite3Import(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString file = Dir().filePath(QStringLiteral("cli%1.db").arg(++n));
    const QByteArray script = QByteArray(kCreate) + ";\n.mode csv\n.import " + CsvFile().toUtf8() + " QUARLO_B\n";
    state.ResumeTiming();
    if (!RunTool(QStringLiteral("sqlite3"), {file}, script)) state.SkipWithError("sqlite3 failed");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// --- PostgreSQL -------------------------------------------------------------------------------

QString PgAddress() { return qEnvironmentVariable("QUARLO_TEST_PG"); }

const TBenchPostgres& Pg() {
  static const TBenchPostgres pg = [] {
    TBenchPostgres p;
    CreateBenchPostgres(QStringLiteral("qxo_bench_"), p);
    return p;
  }();
  return pg;
}

QString PgDatabase() { return Pg().Database; }

QString PgConnectionString() { return Pg().ConnectionString(); }

void RecreateTable(TQXODatabase& db) {
  if (db.QXO_TableExists(QStringLiteral("QUARLO_B"))) db.QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE QUARLO_B"));
  db.QXO_FDC_ExecuteScalar(QString::fromLatin1(kCreate));
}

// The layer's command set on a server: the table made anew before each timed run.
void RunServerLayer(benchmark::State& state, const QString& address, const char* variable,
                    const QString& connection) {
  if (address.isEmpty()) {
    state.SkipWithError((std::string(variable) + " is not set").c_str());
    return;
  }
  TQXODatabase db(FDC_DataBase, QStringLiteral("BENCH"));
  db.QXO_OpenConnection(connection, QString(), true);
  for (auto _ : state) {
    state.PauseTiming();
    RecreateTable(db);
    TimeCommandSet(state, db);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_PG_Layer(benchmark::State& state) {
  RunServerLayer(state, PgAddress(), "QUARLO_TEST_PG", PgAddress().isEmpty() ? QString() : PgConnectionString());
}

void BM_PG_psqlCopy(benchmark::State& state) {
  if (PgAddress().isEmpty()) {
    state.SkipWithError("QUARLO_TEST_PG is not set");
    return;
  }
  TQXODatabase db(FDC_DataBase, QStringLiteral("BENCH"));
  db.QXO_OpenConnection(PgConnectionString(), QString(), true);
  for (auto _ : state) {
    state.PauseTiming();
    RecreateTable(db);
    const QStringList args{QStringLiteral("-h"), PgAddress().section(u':', 0, 0), QStringLiteral("-p"),
                           PgAddress().section(u':', 1, 1), QStringLiteral("-U"), QStringLiteral("postgres"),
                           QStringLiteral("-d"), PgDatabase(), QStringLiteral("-q"), QStringLiteral("-c"),
                           QStringLiteral("\\copy QUARLO_B FROM '") + CsvFile() + QStringLiteral("' WITH (FORMAT csv)")};
    state.ResumeTiming();
    if (!RunTool(QStringLiteral("psql"), args)) state.SkipWithError("psql failed");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// --- MariaDB ----------------------------------------------------------------------------------

QString MariaAddress() { return qEnvironmentVariable("QUARLO_TEST_MARIADB"); }
QString MariaUser() { return qEnvironmentVariable("QUARLO_TEST_MARIADB_USER"); }
QString MariaPassword() { return qEnvironmentVariable("QUARLO_TEST_MARIADB_PASSWORD"); }

QString MariaDatabase() {
  static const QString name = [] {
    const QString db = QStringLiteral("qxo_bench_%1").arg(QCoreApplication::applicationPid());
    {
      QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench_maria_admin"));
      admin.setHostName(MariaAddress().section(u':', 0, 0));
      admin.setPort(MariaAddress().section(u':', 1, 1).toInt());
      admin.setUserName(MariaUser());
      admin.setPassword(MariaPassword());
      if (admin.open()) QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE ") + db);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_maria_admin"));
    return db;
  }();
  return name;
}

QString MariaConnectionString() {
  QString s = QStringLiteral("DriverID=MySQL;Server=%1;Port=%2;Database=%3;User_Name=%4")
                  .arg(MariaAddress().section(u':', 0, 0), MariaAddress().section(u':', 1, 1), MariaDatabase(),
                       MariaUser());
  if (!MariaPassword().isEmpty()) s += QStringLiteral(";Password=") + MariaPassword();
  return s;
}

// The client's options file (owner-only: it holds the password), so that no secret stands on
// a command line.
const QString& MariaOptionsFile() {
  static const QString name = [] {
    const QString file = Dir().filePath(QStringLiteral("client.cnf"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTextStream out(&f);
    out << "[client]\nhost=" << MariaAddress().section(u':', 0, 0) << "\nport=" << MariaAddress().section(u':', 1, 1)
        << "\nuser=" << MariaUser() << "\npassword=" << MariaPassword() << "\n";
    return file;
  }();
  return name;
}

void BM_MariaDB_Layer(benchmark::State& state) {
  RunServerLayer(state, MariaAddress(), "QUARLO_TEST_MARIADB",
                 MariaAddress().isEmpty() ? QString() : MariaConnectionString());
}

void BM_MariaDB_LoadData(benchmark::State& state) {
  if (MariaAddress().isEmpty()) {
    state.SkipWithError("QUARLO_TEST_MARIADB is not set");
    return;
  }
  TQXODatabase db(FDC_DataBase, QStringLiteral("BENCH"));
  db.QXO_OpenConnection(MariaConnectionString(), QString(), true);
  for (auto _ : state) {
    state.PauseTiming();
    RecreateTable(db);
    const QStringList args{QStringLiteral("--defaults-extra-file=") + MariaOptionsFile(), QStringLiteral("--local-infile=1"),
                           MariaDatabase(), QStringLiteral("-e"),
                           QStringLiteral("LOAD DATA LOCAL INFILE '") + CsvFile() +
                               QStringLiteral("' INTO TABLE QUARLO_B FIELDS TERMINATED BY ','")};
    state.ResumeTiming();
    if (!RunTool(QStringLiteral("mariadb"), args)) state.SkipWithError("mariadb failed");
    state.PauseTiming();
    if (db.QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_B")).toInt() != kRows)
      state.SkipWithError("row count");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
}  // namespace

BENCHMARK(BM_SQLite_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SQLite_sqlite3Import)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PG_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PG_psqlCopy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MariaDB_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MariaDB_LoadData)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
