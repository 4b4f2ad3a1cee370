// 100,000 rows written through the database layer into SQLite, PostgreSQL and MariaDB, beside
// the command-line tools (sqlite3 ".import", psql "\copy", mariadb LOAD DATA LOCAL INFILE)
// loading the same rows in the same run. Every pass starts from an empty table in a file or
// table of its own (so the program runs under --benchmark_repetitions too) and times the
// writing alone, by the wall clock (the tools and the servers are other processes); after
// the benchmarks, paired rounds (--paired_rounds=N, default 7) give the ratio layer / tool
// per database, the median of the rounds.
//
// The servers come from the variables of scripts/db-servers.sh, e.g.
//   source scripts/db-servers.sh; quarlo_db_start; build/release/bench/bench_database; quarlo_db_stop
// Without QUARLO_TEST_PG or QUARLO_TEST_MARIADB those benchmarks report an error and are skipped.
#include <benchmark/benchmark.h>

#include "BenchServers.h"
#include "BenchChecks.h"
#include "PairedRounds.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// A database file name not used before in this run; the file does not exist.
QString NewDatabaseFile(const char* APrefix) {
  static int n = 0;
  const QString file = Dir().filePath(QStringLiteral("%1%2.db").arg(QString::fromLatin1(APrefix)).arg(++n));
  QFile::remove(file);
  return file;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One pass of a side: the seconds of its timed part; a negative value when it failed (the
// message names why).
using TPass = std::function<double(std::string& AFailure)>;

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


// The check of a pass, read through the pass's connection after the timed writing: the table
// holds kRows rows, and every one of them the name and value of its number (ANameOf: the
// database's expression of "Name " and the number; the value within 0.051, as both sides
// write it with six significant digits); AFailure names what differs.
bool RowsAsWritten(TQXODatabase& db, const QString& ANameOf, std::string& AFailure) {
  const int rows = db.QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_B")).toInt();
  const int right = db.QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM QUARLO_B WHERE ID >= 0 AND ID < %1 "
                                                            "AND NAME = %2 AND ABS(VAL - ID * 0.25) < 0.051")
                                                 .arg(kRows)
                                                 .arg(ANameOf))
                        .toInt();
  if (rows == kRows && right == kRows) return true;
  AFailure = "the table holds " + std::to_string(rows) + " rows, " + std::to_string(right) + " of the " +
             std::to_string(kRows) + " numbers with their name and value";
  return false;
}
const QString kNameOf = QStringLiteral("'Name ' || ID");
const QString kMariaNameOf = QStringLiteral("CONCAT('Name ', ID)");  // "||" is OR there

// Writes one command set of kRows inserts into the empty table QUARLO_B and checks the rows
// arrived; the seconds of the writing.
double WriteCommandSet(TQXODatabase& db, std::string& AFailure, const QString& ANameOf = kNameOf) {
  TQXO_DF_ExecuteCommandSet set;
  FillCommand(set);
  const double start = WallSeconds();
  db.QXO_ExecuteCommandSet(set);
  const double seconds = WallSeconds() - start;
  if (!RowsAsWritten(db, ANameOf, AFailure)) return -1;
  return seconds;
}

// Runs a tool and times it; the rows are counted afterwards on CountOn when it is given.
double TimeTool(const QString& AProgram, const QStringList& AArgs, const QByteArray& AInput, TQXODatabase* ACountOn,
                std::string& AFailure, const QString& ANameOf = kNameOf) {
  const double start = WallSeconds();
  const bool ok = RunTool(AProgram, AArgs, AInput);
  const double seconds = WallSeconds() - start;
  if (!ok) {
    AFailure = AProgram.toStdString() + " failed";
    return -1;
  }
  if (ACountOn && !RowsAsWritten(*ACountOn, ANameOf, AFailure)) return -1;
  return seconds;
}

// --- SQLite -----------------------------------------------------------------------------------

double SQLiteLayerPass(std::string& AFailure) {
  const QString file = NewDatabaseFile("layer");
  double seconds = -1;
  {
    QFile(file).open(QIODevice::WriteOnly);
    TQXODatabase db(FDC_DataBase, QStringLiteral("BENCH"));
    db.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), true);
    db.QXO_FDC_ExecuteScalar(QString::fromLatin1(kCreate));
    seconds = WriteCommandSet(db, AFailure);
  }
  QFile::remove(file);
  return seconds;
}

double SQLiteToolPass(std::string& AFailure) {
  const QString file = NewDatabaseFile("cli");
  const QByteArray script = QByteArray(kCreate) + ";\n.mode csv\n.import " + CsvFile().toUtf8() + " QUARLO_B\n";
  const double seconds = TimeTool(QStringLiteral("sqlite3"), {file}, script, nullptr, AFailure);
  if (seconds >= 0) {
    TQXODatabase db(FDC_DataBase, QStringLiteral("BENCH"));
    db.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), true);
    if (!RowsAsWritten(db, kNameOf, AFailure)) {
      QFile::remove(file);
      return -1;
    }
  }
  QFile::remove(file);
  return seconds;
}

// --- PostgreSQL -------------------------------------------------------------------------------

const TBenchPostgres& Pg() {
  static const TBenchPostgres pg = [] {
    TBenchPostgres p;
    CreateBenchPostgres(QStringLiteral("qxo_bench_"), p);
    return p;
  }();
  return pg;
}

void RecreateTable(TQXODatabase& db) {
  if (db.QXO_TableExists(QStringLiteral("QUARLO_B"))) db.QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE QUARLO_B"));
  db.QXO_FDC_ExecuteScalar(QString::fromLatin1(kCreate));
}

// One connection of the benchmark per server, opened at its first use.
TQXODatabase& ServerConnection(const QString& AConnection) {
  static std::map<QString, std::unique_ptr<TQXODatabase>> connections;
  std::unique_ptr<TQXODatabase>& db = connections[AConnection];
  if (!db) {
    db = std::make_unique<TQXODatabase>(FDC_DataBase, QStringLiteral("BENCH"));
    db->QXO_OpenConnection(AConnection, QString(), true);
  }
  return *db;
}

double PgLayerPass(std::string& AFailure) {
  TQXODatabase& db = ServerConnection(Pg().ConnectionString());
  RecreateTable(db);
  return WriteCommandSet(db, AFailure);
}

double PgToolPass(std::string& AFailure) {
  TQXODatabase& db = ServerConnection(Pg().ConnectionString());
  RecreateTable(db);
  const QStringList args{QStringLiteral("-h"), Pg().Host, QStringLiteral("-p"), Pg().Port, QStringLiteral("-U"),
                         QStringLiteral("postgres"), QStringLiteral("-d"), Pg().Database, QStringLiteral("-q"),
                         QStringLiteral("-c"),
                         QStringLiteral("\\copy QUARLO_B FROM '") + CsvFile() + QStringLiteral("' WITH (FORMAT csv)")};
  return TimeTool(QStringLiteral("psql"), args, {}, &db, AFailure);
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

double MariaLayerPass(std::string& AFailure) {
  TQXODatabase& db = ServerConnection(MariaConnectionString());
  RecreateTable(db);
  return WriteCommandSet(db, AFailure, kMariaNameOf);
}

double MariaToolPass(std::string& AFailure) {
  TQXODatabase& db = ServerConnection(MariaConnectionString());
  RecreateTable(db);
  const QStringList args{QStringLiteral("--defaults-extra-file=") + MariaOptionsFile(),
                         QStringLiteral("--local-infile=1"), MariaDatabase(), QStringLiteral("-e"),
                         QStringLiteral("LOAD DATA LOCAL INFILE '") + CsvFile() +
                             QStringLiteral("' INTO TABLE QUARLO_B FIELDS TERMINATED BY ','")};
  return TimeTool(QStringLiteral("mariadb"), args, {}, &db, AFailure, kMariaNameOf);
}

// --- the benchmarks and the paired rounds ---------------------------------------------------

struct TSide {
  const char* Name;
  const char* Variable;  // the server's variable; nullptr: none needed
  TPass Pass;
};

bool ServerMissing(const TSide& ASide) { return ASide.Variable && qEnvironmentVariableIsEmpty(ASide.Variable); }

void RunSide(benchmark::State& state, const TSide& ASide) {
  if (ServerMissing(ASide)) {
    state.SkipWithError((std::string(ASide.Variable) + " is not set").c_str());
    return;
  }
  for (auto _ : state) {
    std::string failure;
    const double seconds = ASide.Pass(failure);
    if (seconds < 0) {
      BenchCheckFailed(std::string(ASide.Name) + ": " + failure);
      state.SkipWithError(failure.c_str());
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

const TSide kSides[] = {
    {"BM_SQLite_Layer", nullptr, SQLiteLayerPass},     {"BM_SQLite_sqlite3Import", nullptr, SQLiteToolPass},
    {"BM_PG_Layer", "QUARLO_TEST_PG", PgLayerPass},    {"BM_PG_psqlCopy", "QUARLO_TEST_PG", PgToolPass},
    {"BM_MariaDB_Layer", "QUARLO_TEST_MARIADB", MariaLayerPass},
    {"BM_MariaDB_LoadData", "QUARLO_TEST_MARIADB", MariaToolPass},
};

// The median over the rounds of layer time / tool time, the side that goes first
// alternating; 0 when a pass failed.
double PairedWallRatio(int ARounds, const TSide& ALayer, const TSide& ATool) {
  std::vector<double> ratios;
  std::string failure;
  for (int r = 0; r < ARounds; ++r) {
    double layer = 0, tool = 0;
    for (int side = 0; side < 2; ++side) {
      const bool layerNow = (side == 0) == (r % 2 == 0);
      (layerNow ? layer : tool) = (layerNow ? ALayer : ATool).Pass(failure);
    }
    if (layer < 0 || tool <= 0) {
      BenchCheckFailed(std::string(ALayer.Name) + " / " + ATool.Name + ": " + failure);
      return 0;
    }
    ratios.push_back(layer / tool);
  }
  if (ratios.empty()) return 0;
  std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
  return ratios[ratios.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 7);
  for (const TSide& side : kSides)
    benchmark::RegisterBenchmark(side.Name, [&side](benchmark::State& state) { RunSide(state, side); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  if (rounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds of wall time, one pass of each side a round)\n", rounds);
    for (size_t i = 0; i + 1 < std::size(kSides); i += 2) {
      if (ServerMissing(kSides[i])) {
        std::printf("%-44s   skipped: %s is not set\n", kSides[i].Name, kSides[i].Variable);
        continue;
      }
      std::printf("%-24s / %-24s = %.2f\n", kSides[i].Name, kSides[i + 1].Name,
                  PairedWallRatio(rounds, kSides[i], kSides[i + 1]));
    }
  }
  benchmark::Shutdown();
  return BenchExitStatus();
}
