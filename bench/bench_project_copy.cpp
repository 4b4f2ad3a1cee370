// Copying a project into another database through the object data access: PROJECT_Copy of a
// project of 1,000 objects of one type (general data, 10 layer rows and one class-data blob
// each) keeping the objects' numbers, on SQLite (one file into another) and PostgreSQL (one
// database into another on the same server). Beside it, as the lower bound, INSERT ... SELECT
// of the same rows (registry, general data, layers, class data) into the destination's own
// tables (their keys and indexes; the registry rows with the INVID and creation date the copy
// gives them, see CopiedValues) inside one transaction through the command-line tool:
// sqlite3 on the source file with the destination attached, psql on the destination database
// reading the source's tables through postgres_fdw (two databases of a server cannot be joined
// without an extension; its foreign tables are made untimed).
// The source is built once per server with a few bulk statements; before each side the
// destination's rows of the project are deleted (untimed) and after it every copied row is
// compared with its source row through a connection of its own (every common column, blobs
// included, each row as often as in the source): a difference ends the program with an error.
// Paired rounds of wall time: each round times both sides in
// turn (the first alternating); printed are p50 and p95 per object of the copy (from the
// progress steps, one per object), the means per object of both sides, what the tool's start
// alone takes (a run of one trivial statement in each round, taken off the tool's time of that
// round), and the median of the rounds' ratios copy / tool without its start.
//
//   source scripts/db-servers.sh; quarlo_db_start; build/bench/bench/bench_project_copy; quarlo_db_stop
// Without QUARLO_TEST_PG the PostgreSQL pair is skipped. --paired_rounds=N sets the rounds (5).
// --dump=FILE writes the rows the first copy leaves in the destination (every column of the
// copied tables, lines sorted, blobs in hex) to FILE, to compare the copy's results of two builds.
// An untimed pass with the SQL log on prints what the copy sends per object; --log=FILE writes
// that log to FILE.
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

#include "BenchCopyCheck.h"
#include "BenchObjects.h"
#include "BenchServers.h"
#include "PairedRounds.h"
#include "base/EXT_INIT.h"
#include "database/QXO_Logger.h"
#include "../tests/support/NullProgress.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "platform/Registry.h"

namespace {
using namespace BenchObjects;
constexpr int kObjects = 1000;
const QString kProjectID = QStringLiteral("AB0001"), kProjectGUID = QStringLiteral("{BENCH-A1}");
// The tables a copy writes, after "LOC_".
const QStringList kTables{QStringLiteral("LOCREG"), kGeneral, kLayerTable, kClass};
// The rows of each of kTables a copy of the project leaves.
const int kRows[] = {kObjects, kObjects, kObjects * kLayers, kObjects};

// A progress sink that notes when each object of the copy begins (one step per object) and
// when the outermost progress scope ends.
class TStepClock : public TNullProgress {
 public:
  TStepClock() { GAction = this; }
  ~TStepClock() override { GAction = nullptr; }
  std::vector<double> Steps;
  double End = 0;
  int Depth = 0;
  void Reset() { Steps.clear(), End = 0, Depth = 0; }
  // The time of each object (from its step to the next, the last to the scope's end).
  void ObjectTimes(std::vector<double>& ATimes) const {
    for (size_t i = 0; i < Steps.size(); ++i) ATimes.push_back((i + 1 < Steps.size() ? Steps[i + 1] : End) - Steps[i]);
  }
  void Start(const QString&, qint32, TQXActionOptions) override { ++Depth; }
  void Start(quint16, qint32, TQXActionOptions) override { ++Depth; }
  void Stop() override {
    if (--Depth == 0 && End == 0) End = WallSeconds();
  }
  void SetActionTxtInc(const QString&) override {
    if (Depth == 1 && End == 0) Steps.push_back(WallSeconds());
  }
};

// The table's name without schema, as the tool's script names it.
QString Bare(const QString& ATable) { return TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_") + ATable); }

// The column names of a table that both connections know, joined by commas.
QString CommonColumns(TQXOBASDatabase& ASource, TQXOBASDatabase& ADestination, const QString& ATable);
void PrintIndexes(const char* AServer, QSqlDatabase& AReader);

// What the copy writes into the column AColumn of ATable, as an expression over the source's
// row (APostgres: in PostgreSQL's SQL): the column as it is, except that the copy registers its
// objects anew in the registry: the location's INVID made of the project id, the four-digit
// object number and "000", the creation date (PHYSFILE) the day of the copy.
QString CopiedValue(const QString& ATable, const QString& AColumn, bool APostgres) {
  if (ATable != QLatin1String("LOCREG")) return AColumn;
  if (AColumn.compare(QLatin1String("INVID"), Qt::CaseInsensitive) == 0)
    return APostgres ? QStringLiteral("PRJ_ID || lpad(CAST(LOCID AS VARCHAR), 4, '0') || '000'")
                     : QStringLiteral("PRJ_ID || substr('0000' || LOCID, -4, 4) || '000'");
  if (AColumn.compare(QLatin1String("PHYSFILE"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("'%1'").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
  return AColumn;
}
QString CopiedValues(const QString& ATable, const QString& AColumns, bool APostgres) {
  QStringList values;
  for (const QString& c : AColumns.split(QStringLiteral(", "))) values << CopiedValue(ATable, c, APostgres);
  return values.join(QStringLiteral(", "));
}

// The rows of the project in the destination's tables against its rows in the source's
// (bench/BenchCopyCheck.h; the class-data blob by what it holds). AReader is a connection of
// its own to the destination database that names the source's tables "bench_source.<table>"
// (SQLite: the source file attached; PostgreSQL: the source's tables through postgres_fdw).
void CheckCopied(const char* AServer, const char* ASide, QSqlDatabase& AReader, TQXOBASDatabase& ASource,
                 TQXOBASDatabase& ADestination) {
  const QString where = QStringLiteral("WHERE PRJ_ID = '") + kProjectID + u'\'';
  const bool postgres = AReader.driverName() == QLatin1String("QPSQL");
  const QByteArray label = QByteArray(AServer) + ' ' + ASide;
  for (qsizetype t = 0; t < kTables.size(); ++t) {
    TCopiedTable copied{Bare(kTables[t]), where, QStringLiteral("bench_source.") + Bare(kTables[t]), where, {}, {}, {},
                        {QStringLiteral("LOCID"), QStringLiteral("RECID")}, kRows[t]};
    for (const QString& c : CommonColumns(ASource, ADestination, kTables[t]).split(QStringLiteral(", ")))
      if (c.compare(QLatin1String("GCLASSDATA"), Qt::CaseInsensitive) == 0) {
        copied.BlobColumns << c;
      } else {
        copied.Columns << c;
        copied.SourceValues << CopiedValue(kTables[t], c, postgres);
      }
    CheckCopiedTable(AReader, label.constData(), copied);
  }
}

void Clear(TQXOBASDatabase& ALink, const std::function<QString(const QString&)>& ANameOf) {
  for (const QString& t : kTables)
    ALink.ExecuteSQL(QStringLiteral("DELETE FROM ") + ANameOf(t) + QStringLiteral(" WHERE PRJ_ID = '") + kProjectID +
                     u'\'');
}

QString CommonColumns(TQXOBASDatabase& ASource, TQXOBASDatabase& ADestination, const QString& ATable) {
  // PostgreSQL keeps the unquoted names in lower case.
  const auto recordOf = [&](TQXOBASDatabase& ALink) {
    const QSqlRecord r = ALink.NativeFDConnection().record(Bare(ATable));
    return r.isEmpty() ? ALink.NativeFDConnection().record(Bare(ATable).toLower()) : r;
  };
  const QSqlRecord source = recordOf(ASource), destination = recordOf(ADestination);
  QStringList names;
  for (int i = 0; i < destination.count(); ++i)
    if (source.indexOf(destination.fieldName(i)) >= 0) names << destination.fieldName(i);
  if (names.isEmpty()) throw std::runtime_error("a table of the copy has no columns");
  return names.join(QStringLiteral(", "));
}

// The file of --dump (empty: no dump).
QString DumpFile;
// The destination's rows of the project in the copied tables, appended to DumpFile.
void DumpCopied(const char* AServer, TQXOBASDatabase& ALink, const std::function<QString(const QString&)>& ANameOf) {
  QFile out(DumpFile);
  if (!out.open(QIODevice::Append | QIODevice::Text)) throw std::runtime_error("the dump file cannot be written");
  for (const QString& t : kTables) {
    QSqlQuery q(ALink.NativeFDConnection());
    if (!q.exec(QStringLiteral("SELECT * FROM ") + ANameOf(t) + QStringLiteral(" WHERE PRJ_ID = '") + kProjectID + u'\''))
      throw std::runtime_error("the dump's select failed");
    QStringList lines;
    while (q.next()) {
      const QSqlRecord r = q.record();
      QStringList values;
      for (int i = 0; i < r.count(); ++i) {
        const QVariant v = r.value(i);
        values << r.fieldName(i).toUpper() + u'=' +
                      (v.isNull() ? QStringLiteral("NULL")
                       : v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                             : v.toString());
      }
      lines << values.join(u'\t');
    }
    lines.sort();
    out.write(QStringLiteral("%1 %2: %3 rows\n").arg(QLatin1String(AServer), t).arg(lines.size()).toUtf8());
    for (const QString& l : lines) out.write(l.toUtf8() + '\n');
  }
}

// The file of --log (empty: none): the SQL log of the logged pass.
QString LogFile;
// What a copy sends per object: the commands of the SQL log of one untimed copy by their kind,
// divided by the objects (printed; with --log=FILE the log's lines are written to FILE).
void PrintCopyStatements(const char* AServer, const std::function<void()>& ACopy) {
  TQXOLogTarget target;
  SetQXOLogTarget(&target);
  try {
    ACopy();
  } catch (...) {
    SetQXOLogTarget(nullptr);
    throw;
  }
  SetQXOLogTarget(nullptr);
  int all = 0;
  const QMap<QString, int> kinds = LoggedCommandKinds(target.Lines, all);
  QStringList parts;
  for (auto i = kinds.cbegin(); i != kinds.cend(); ++i)
    parts << QStringLiteral("%1 %2").arg(double(i.value()) / kObjects, 0, 'f', 2).arg(i.key());
  printf("%s: the copy sends %.2f logged commands per object: %s\n", AServer, double(all) / kObjects,
         qPrintable(parts.join(QStringLiteral(", "))));
  if (!LogFile.isEmpty()) {
    QFile out(LogFile);
    if (!out.open(QIODevice::Append | QIODevice::Text)) throw std::runtime_error("the log file cannot be written");
    for (const QString& l : target.Lines) out.write(l.toUtf8() + '\n');
  }
}

double Percentile(std::vector<double> ATimes, double AP) {
  if (ATimes.empty()) return 0;
  const size_t at = std::min(ATimes.size() - 1, size_t(AP * double(ATimes.size())));
  std::nth_element(ATimes.begin(), ATimes.begin() + std::ptrdiff_t(at), ATimes.end());
  return ATimes[at];
}

struct TServer {
  const char* Name;
  QString Source, Destination;  // connection strings
  // The bound's untimed preparation (after the first copy has made the destination's
  // tables), its timed script, its run of a script; both sides write the destination's tables.
  std::function<void(TQXOBASDatabase&, TQXOBASDatabase&)> PrepareBound;
  std::function<QByteArray(TQXOBASDatabase&, TQXOBASDatabase&)> BoundScript;
  std::function<bool(const QByteArray&)> Tool;
  // The checking connection to the destination, the source's tables named
  // "bench_source.<table>" (made after PrepareBound).
  std::function<QSqlDatabase()> Reader;
};

void RunServer(const TServer& AServer, int ARounds) {
  RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"), AServer.Source);
  RegWriteString(QStringLiteral("Database"), QStringLiteral("OTHER"), QStringLiteral("FireDACConnection"),
                 AServer.Destination);
  const QByteArray blob = ClassDataBlob();
  const double built = WallSeconds();
  auto source = NewDatabase(QStringLiteral("BENCH"));
  OpenWithBenchType(*source);
  InsertBenchProject(*source, kProjectID, kProjectGUID, kObjects, blob);
  auto destination = NewDatabase(QStringLiteral("OTHER"));
  OpenWithBenchType(*destination);
  RegisterBenchProject(*destination, kProjectID, kProjectGUID);
  printf("%s: %d objects built in %.0f ms (class-data blob %d bytes)\n", AServer.Name, kObjects,
         (WallSeconds() - built) * 1000, int(blob.size()));
  fflush(stdout);
  TQXOBASDatabase& from = *source->QXODatabase();
  TQXOBASDatabase& to = *destination->QXODatabase();
  const auto destinationTable = [&](const QString& t) { return Physical(to, t); };
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  TStepClock clock;
  const auto copy = [&] {
    clock.Reset();
    access->PROJECT_Copy(*source, *destination, kProjectID, kProjectID, {kType}, {}, ObjectOption_UseObjectID);
  };
  // One untimed pass of each side: the destination's tables are made, the source's registry
  // and defaults read once, and both sides' results checked.
  copy();
  AServer.PrepareBound(from, to);
  QSqlDatabase reader = AServer.Reader();
  if (!DumpFile.isEmpty()) DumpCopied(AServer.Name, to, destinationTable);
  CheckCopied(AServer.Name, "copy", reader, from, to);
  PrintIndexes(AServer.Name, reader);
  if (clock.Steps.size() != size_t(kObjects))
    printf("%s: %d progress steps in the copy, per-object times left out\n", AServer.Name, int(clock.Steps.size()));
  Clear(to, destinationTable);
  PrintCopyStatements(AServer.Name, copy);
  CheckCopied(AServer.Name, "copy", reader, from, to);
  Clear(to, destinationTable);
  const QByteArray script = AServer.BoundScript(from, to);
  if (!AServer.Tool(script)) throw std::runtime_error("the tool's copy failed");
  CheckCopied(AServer.Name, "tool", reader, from, to);
  Clear(to, destinationTable);

  std::vector<double> times, ratios;
  double copySum = 0, toolSum = 0, startSum = 0;
  for (int r = 0; r < ARounds; ++r) {
    double tc = 0, tt = 0;
    for (int side = 0; side < 2; ++side) {
      const bool layer = (side == 0) == (r % 2 == 0);
      if (layer) {
        const double start = WallSeconds();
        copy();
        tc = WallSeconds() - start;
        if (clock.Steps.size() == size_t(kObjects)) clock.ObjectTimes(times);
        CheckCopied(AServer.Name, "copy", reader, from, to);
        Clear(to, destinationTable);
      } else {
        const double start = WallSeconds();
        const bool ok = AServer.Tool(script);
        tt = WallSeconds() - start;
        if (!ok) throw std::runtime_error("the tool's copy failed");
        CheckCopied(AServer.Name, "tool", reader, from, to);
        Clear(to, destinationTable);
      }
    }
    // The tool's start (a run of one trivial statement) in the same round: the tool's side is
    // timed without it, as the copy's side has its connections open already.
    const double start = WallSeconds();
    AServer.Tool("SELECT 1;\n");
    const double ts = WallSeconds() - start;
    startSum += ts;
    const double work = tt - ts;
    copySum += tc;
    toolSum += work;
    if (work > 0) ratios.push_back(tc / work);
    printf("%s round %d: copy %.0f ms, tool %.0f ms (its start %.0f ms of it)\n", AServer.Name, r + 1, tc * 1000,
           tt * 1000, ts * 1000);
    fflush(stdout);
  }
  if (ratios.empty()) return;
  std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
  printf("%s project copy of %d objects: copy p50 %.0f us, p95 %.0f us, mean %.0f us per object; tool %.0f us per "
         "object (mean, without its start of %.0f ms per run); median ratio copy/tool without its start %.1f over %d "
         "rounds\n",
         AServer.Name, kObjects, Percentile(times, 0.50) * 1e6, Percentile(times, 0.95) * 1e6,
         copySum * 1e6 / ARounds / kObjects, toolSum * 1e6 / ARounds / kObjects, startSum * 1000 / ARounds,
         ratios[ratios.size() / 2], ARounds);
  fflush(stdout);
}

// sqlite3 on the source file with the destination attached: the project's rows of every
// table into the destination's, in one transaction.
QByteArray SqliteScript(TQXOBASDatabase& ASource, TQXOBASDatabase& ADestination, const QString& ADestinationFile) {
  QByteArray script = "ATTACH '" + ADestinationFile.toUtf8() + "' AS other;\nBEGIN;\n";
  for (const QString& t : kTables) {
    const QString columns = CommonColumns(ASource, ADestination, t);
    script += QStringLiteral("INSERT INTO other.%1 (%2) SELECT %3 FROM main.%1 WHERE PRJ_ID = '%4';\n")
                  .arg(Bare(t), columns, CopiedValues(t, columns, false), kProjectID)
                  .toUtf8();
  }
  return script + "COMMIT;\n";
}

// psql on the destination database: the project's rows of every table of the source (its
// foreign tables in the schema "bench_source") into the destination's own tables, in one
// transaction.
QByteArray PsqlScript(TQXOBASDatabase& ASource, TQXOBASDatabase& ADestination) {
  QByteArray script = "BEGIN;\n";
  for (const QString& t : kTables) {
    const QString columns = CommonColumns(ASource, ADestination, t);
    script += QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM bench_source.%1 WHERE PRJ_ID = '%4';\n")
                  .arg(Bare(t), columns, CopiedValues(t, columns, true), kProjectID)
                  .toUtf8();
  }
  return script + "COMMIT;\n";
}

// The indexes of the copied tables in the destination (printed: the bound writes the same).
void PrintIndexes(const char* AServer, QSqlDatabase& AReader) {
  QStringList names;
  for (const QString& t : kTables) names << u'\'' + Bare(t).toLower() + u'\'';
  QSqlQuery q(AReader);
  const QString sql =
      AReader.driverName() == QLatin1String("QSQLITE")
          ? QStringLiteral("SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'index' AND lower(tbl_name) IN (%1)")
          : QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() AND tablename IN (%1)");
  if (q.exec(sql.arg(names.join(u','))) && q.next())
    printf("%s: the destination's copied tables carry %d indexes, written by both sides\n", AServer, q.value(0).toInt());
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  for (int i = 1; i < argc; ++i)
    if (QByteArray(argv[i]).startsWith("--dump="))
      DumpFile = QString::fromLocal8Bit(argv[i] + 7);
    else if (QByteArray(argv[i]).startsWith("--log="))
      LogFile = QString::fromLocal8Bit(argv[i] + 6);
  LoadAllStringResources();
  RegisterObjectDataClasses();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  MakeLibrary();
  QTemporaryDir dir;
  const QString sourceFile = dir.filePath(QStringLiteral("source.db")), destinationFile = dir.filePath(QStringLiteral("other.db"));
  QFile(sourceFile).open(QIODevice::WriteOnly);
  QFile(destinationFile).open(QIODevice::WriteOnly);
  try {
    const TServer sqlite{
        "SQLite file",
        QStringLiteral("DriverID=SQLite;Database=") + sourceFile,
        QStringLiteral("DriverID=SQLite;Database=") + destinationFile,
        [](TQXOBASDatabase&, TQXOBASDatabase&) {},
        [&](TQXOBASDatabase& s, TQXOBASDatabase& d) { return SqliteScript(s, d, destinationFile); },
        SqliteFileTool(sourceFile),
        [&] {
          QSqlDatabase reader =
              OpenBenchReader(QStringLiteral("DriverID=SQLite;Database=") + destinationFile, QStringLiteral("bench_check_sqlite"));
          QSqlQuery attach(reader);
          if (!attach.exec(QStringLiteral("ATTACH '%1' AS bench_source").arg(sourceFile)))
            throw std::runtime_error("the source was not attached to the checking connection");
          return reader;
        }};
    RunServer(sqlite, rounds);
    TBenchPostgres pg, other;
    if (!CreateBenchPostgres(QStringLiteral("qxo_bench_copy_"), pg) ||
        !CreateBenchPostgres(QStringLiteral("qxo_bench_copyto_"), other)) {
      printf("PostgreSQL: QUARLO_TEST_PG is not set, skipped\n");
      return 0;
    }
    const TBenchTool tool = other.QuietPsqlTool();
    const TServer postgres{
        "PostgreSQL",
        pg.ConnectionString(),
        other.ConnectionString(),
        [&](TQXOBASDatabase&, TQXOBASDatabase&) {
          // The source's tables as foreign tables of the destination database, fetched in
          // large batches.
          QStringList tables;
          for (const QString& t : kTables) tables << Bare(t);
          const QByteArray setup =
              QStringLiteral("CREATE EXTENSION IF NOT EXISTS postgres_fdw;\n"
                             "CREATE SERVER bench_source FOREIGN DATA WRAPPER postgres_fdw OPTIONS (host '%1', port "
                             "'%2', dbname '%3', fetch_size '10000');\n"
                             "CREATE USER MAPPING FOR CURRENT_USER SERVER bench_source OPTIONS (user 'postgres');\n"
                             "CREATE SCHEMA bench_source;\n"
                             "IMPORT FOREIGN SCHEMA public LIMIT TO (%4) FROM SERVER bench_source INTO bench_source;\n")
                  .arg(pg.Host, pg.Port, pg.Database, tables.join(QStringLiteral(", ")))
                  .toUtf8();
          if (!tool(setup)) throw std::runtime_error("the source's foreign tables were not made");
        },
        [](TQXOBASDatabase& s, TQXOBASDatabase& d) { return PsqlScript(s, d); },
        tool,
        [&] { return OpenBenchReader(other.ConnectionString(), QStringLiteral("bench_check_pg")); }};
    RunServer(postgres, rounds);
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
