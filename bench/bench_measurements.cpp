// The measurement data on SQLite and PostgreSQL, in paired rounds of wall time:
//   load    LoadDataType of one large-model data type (30 numeric parameters) for 1,000
//           INVIDs of a generated database (10,000 measuring points, 20 samples each, 30
//           values per sample), beside the same batch SELECTs through the command-line tool
//           (sqlite3, psql), taken from the SQL log of one untimed load;
//   insert  InsertMesTableData of 100,000 records (30 values each) of another large-model
//           data type with new SMPIDs, beside sqlite3 .import and psql \copy of the same rows (the rows the
//           layer wrote, read back once); before each side the rows of that data type are
//           deleted (untimed).
// The generated database is built with a few bulk statements (untimed). Printed per pair:
// the mean of each side, what the tool's start alone takes, and the median of the rounds'
// ratios layer / tool.
//
// The checks: each load gives every record of the loaded INVIDs, those of the last one with
// its samples' values; the first insert leaves the registry and value rows its records give
// (their counts, names, parameters and the sum of the values), and each side of every insert
// round the same rows as that one (their sums). A failed check ends the program with status 1.
//
//   source scripts/db-servers.sh; quarlo_db_start; build/bench/bench/bench_measurements; quarlo_db_stop
// Without QUARLO_TEST_PG the PostgreSQL pairs are skipped. --paired_rounds=N sets the rounds (3);
// --points=N, --ids=N and --records=N set the measuring points, the INVIDs of a load and the
// records of an insert (10000, 1000, 100000); --only_pg=1 runs only the PostgreSQL pairs.
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchChecks.h"
#include "BenchServers.h"
#include "PairedRounds.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "database/QXO_Logger.h"
#include "database/TG_DatabaseSettings.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_DataType.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr int kSamplesPerPoint = 20;
constexpr int kParameters = 30;
int gPoints = 10000, gIDs = 1000, gRecords = 100000;
const QString kLoadType = QStringLiteral("LDM"), kInsertType = QStringLiteral("LDI");

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The INVID of measuring point AIndex (0 ..): project, object number, suffix.
QString Invid(int AIndex) {
  return QStringLiteral("P0000") + QStringLiteral("%1").arg(AIndex, 5, 10, QLatin1Char('0')) + QStringLiteral("000000");
}

TQuarloPtr<TGClass_Database> NewDatabase() {
  auto db = TGClass_Database::CreateRoot();
  db->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("BENCH"));
  db->QXODatabase()->DatabaseSettings()->SetUserRegistry(true);
  return db;
}

// A large-model data type of kParameters numeric parameters (Param_ID 1 ..), its tables made.
TGClass_MeasurementDataType* MakeDataType(TGClass_Database& ADatabase, const QString& ADesc) {
  TGClass_MeasurementDataType* d = ADatabase.MeasurementDescription()->DataTypes()->AddDataType(ADesc);
  d->SetOptions(4);
  d->DisplayName_LocalizeStrings()->SetupNew(ADesc + QStringLiteral(" data"));
  TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
  for (int p = 1; p <= kParameters; ++p) {
    auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
    f->SetField_Name(QStringLiteral("W%1").arg(p, 2, 10, QLatin1Char('0')));
    f->SetField_Type(QStringLiteral("N"));
    f->SetField_Len(10);
    f->SetField_Dec(3);
    f->SetField_Grp(QStringLiteral("G01"));
    f->Field_LongLocalizeStrings()->SetupNew(f->Field_Name());
    f->SetParam_ID(p);
  }
  ADatabase.MEASUREMENTS_CheckDataTypeStructures(*d);
  return d;
}

// The generated data of the load type: per point kSamplesPerPoint registry rows (SMPID
// point * 20 + sample + 1) and per sample one value of every parameter.
void FillLoadData(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const bool sqlite = link.ProviderType() == ProviderType_SQLite;
  const QString numbers =
      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
                     "s(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM s WHERE j < %2), "
                     "p(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM p WHERE k < %3) ")
          .arg(gPoints - 1)
          .arg(kSamplesPerPoint)
          .arg(kParameters);
  const QString invid = sqlite ? QStringLiteral("'P0000' || substr('00000' || i, -5, 5) || '000000'")
                               : QStringLiteral("'P0000' || lpad(CAST(i AS VARCHAR), 5, '0') || '000000'");
  const QString text = sqlite ? QStringLiteral("j") : QStringLiteral("CAST(j AS VARCHAR)");
  const QString param = sqlite ? QStringLiteral("'%1' || substr('00000' || k, -5, 5)").arg(ADataType.Descriptor())
                               : QStringLiteral("'%1' || lpad(CAST(k AS VARCHAR), 5, '0')").arg(ADataType.Descriptor());
  link.ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, SMPNAME, INV_TYPE, DAT_TYPE) "
                                 "%1 SELECT i * %2 + j, %3, 'S' || %4, 'PRB', '%5' FROM n, s")
                      .arg(numbers)
                      .arg(kSamplesPerPoint)
                      .arg(invid, text, ADataType.Descriptor()));
  link.ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_MES_%1 (INVID, SMPID, PARAM_DESC, MESVALUE) "
                                 "%2 SELECT %3, i * %4 + j, %5, j * 0.5 + k FROM n, s, p")
                      .arg(ADataType.INFO_TableTabVal(), numbers, invid, QString::number(kSamplesPerPoint), param));
  if (!sqlite) link.ExecuteSQL(QStringLiteral("ANALYZE"));
}

// Every statement of the SQL log that reads, each on one line with ";".
QByteArray LoggedStatements(const QStringList& ALines, int& AStatements) {
  static const QRegularExpression head(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\S+    ([A-Z]+)(:(\\S*))?:$"));
  QByteArray script;
  AStatements = 0;
  for (qsizetype i = 0; i < ALines.size(); ++i) {
    const QRegularExpressionMatch m = head.match(ALines[i]);
    if (!m.hasMatch() || i + 2 >= ALines.size()) continue;
    const QString command = m.captured(1);
    if (command != QStringLiteral("QUERY") && command != QStringLiteral("PARAMQUERY")) continue;
    const QString sql = QString(ALines[i + 2]).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (sql.isEmpty() || sql.startsWith(QStringLiteral("OK:"))) continue;
    if (sql.contains(u'?') || sql.contains(QStringLiteral(":P")))
      throw std::runtime_error("the load sent a statement with bound values: " + sql.toStdString());
    script += sql.toUtf8() + ";\n";
    ++AStatements;
  }
  return script;
}

// The INVIDs of a load: evenly spaced points (every tenth at the full sizes), spread over the
// database.
QStringList LoadIDs() {
  QStringList ids;
  const int step = std::max(1, gPoints / gIDs);
  for (int k = 0; k < gIDs; ++k) ids << Invid((k * step) % gPoints);
  return ids;
}

bool LoadOnce(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType, const QStringList& AIDs) {
  TQuarloPtr<TGClass_DBData_DataType> holder = TGClass_DBData_DataType::CreateRuntime();
  holder->LoadDataType(ADatabase, ADataType, AIDs, 0);
  const TGClass_Table* t = holder->LoadedDataTypeTable();
  if (!holder->StateLoaded || !t || t->RecordCount() != AIDs.size() * kSamplesPerPoint) {
    fprintf(stderr, "%d records loaded of %d\n", t ? t->RecordCount() : -1, int(AIDs.size()) * kSamplesPerPoint);
    return false;
  }
  // Every record of the last ID holds its sample's values: sample j (SMPNAME "S" j), parameter k j * 0.5 + k.
  for (int i = t->RecordCount() - kSamplesPerPoint; i < t->RecordCount(); ++i) {
    const TGClass_Record* r = t->GetRecord(i);
    const int j = r->GetValue(3).mid(1).toInt();
    if (r->GetValue(0) != AIDs.last() || r->GetValue(8 + kParameters - 1).toDouble() != j * 0.5 + kParameters ||
        r->GetValue(8).toDouble() != j * 0.5 + 1) {
      fprintf(stderr, "record %d: %s %s %s %s\n", i, qPrintable(r->GetValue(0)), qPrintable(r->GetValue(3)),
              qPrintable(r->GetValue(8)), qPrintable(r->GetValue(8 + kParameters - 1)));
      return false;
    }
  }
  return true;
}

// The records of an insert: the complete-table layout, every parameter with a value.
TQuarloPtr<TGClass_Table> InsertTable(const TGClass_MeasurementDataType& ADataType) {
  auto t = TGClass_Table::CreateRoot();
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*t->TableStructureInstance()->FieldDefs(), dtfltp_CompleteTable);
  for (int i = 0; i < gRecords; ++i) {
    TGClass_Record* r = t->AppendRecord();
    r->SetValue(0, Invid(i % gPoints));
    r->SetValue(1, QStringLiteral("PRB"));
    r->SetValue(3, QStringLiteral("N %1").arg(i));
    for (int p = 0; p < kParameters; ++p) r->SetValue(8 + p, QString::number(i % 1000 + p * 0.25, 'f', 2));
  }
  return t;
}

void DeleteInserted(TQXOBASDatabase& ALink, const TGClass_MeasurementDataType& ADataType) {
  ALink.ExecuteSQL(QStringLiteral("DELETE FROM QUARLO_MES_%1").arg(ADataType.INFO_TableTabVal()));
  ALink.ExecuteSQL(QStringLiteral("DELETE FROM QUARLO_MES_MESREG WHERE DAT_TYPE = '%1'").arg(ADataType.Descriptor()));
}

int CountInserted(TQXOBASDatabase& ALink, const TGClass_MeasurementDataType& ADataType, int& AValues) {
  TStringList reg, val;
  ALink.ReadFieldValues(
      QStringLiteral("SELECT COUNT(*) FROM QUARLO_MES_MESREG WHERE DAT_TYPE = '%1'").arg(ADataType.Descriptor()), reg);
  ALink.ReadFieldValues(QStringLiteral("SELECT COUNT(*) FROM QUARLO_MES_%1").arg(ADataType.INFO_TableTabVal()), val);
  AValues = val.Count() ? val[0].toInt() : -1;
  return reg.Count() ? reg[0].toInt() : -1;
}

// The rows of the insert type in a few sums: registry rows, their SMPIDs, names and dates
// set, value rows and the sum of their values.
QString InsertedDigest(TQXOBASDatabase& ALink, const TGClass_MeasurementDataType& ADataType) {
  TStringList reg, val;
  ALink.ReadFieldValues(QStringLiteral("SELECT COUNT(*) || ' ' || SUM(SMPID) || ' ' || COUNT(SMPNAME) || ' ' || "
                                       "COUNT(SMPDATE) FROM QUARLO_MES_MESREG WHERE DAT_TYPE = '%1'")
                            .arg(ADataType.Descriptor()),
                        reg);
  ALink.ReadFieldValues(QStringLiteral("SELECT COUNT(*) || ' ' || SUM(SMPID) || ' ' || CAST(ROUND(SUM(MESVALUE)) AS "
                                       "INTEGER) || ' ' || COUNT(DISTINCT PARAM_DESC) FROM QUARLO_MES_%1")
                            .arg(ADataType.INFO_TableTabVal()),
                        val);
  return (reg.Count() ? reg[0] : QString()) + QStringLiteral(" / ") + (val.Count() ? val[0] : QString());
}

struct TPair {
  const char* Name;
  std::function<void()> Before;  // untimed, before either side
  std::function<bool()> Layer;
  std::function<bool()> Tool;
  std::function<bool()> After;  // untimed, after each side: the side's result is right
};

void RunPair(const char* AServer, const TPair& APair, const std::function<bool()>& AToolStart, int ARounds) {
  std::vector<double> ratios;
  double layerSum = 0, toolSum = 0, startSum = 0;
  for (int r = 0; r < ARounds; ++r) {
    double tl = 0, tt = 0;
    for (int side = 0; side < 2; ++side) {
      const bool layer = (side == 0) == (r % 2 == 0);
      if (APair.Before) APair.Before();
      const double start = WallSeconds();
      const bool ok = layer ? APair.Layer() : APair.Tool();
      (layer ? tl : tt) = WallSeconds() - start;
      if (!ok || (APair.After && !APair.After())) {
        BenchCheckFailed(std::string(AServer) + " " + APair.Name + ": the " + (layer ? "layer" : "tool") +
                         " side failed or left other rows");
        return;
      }
    }
    const double start = WallSeconds();
    AToolStart();
    startSum += WallSeconds() - start;
    layerSum += tl;
    toolSum += tt;
    if (tt > 0) ratios.push_back(tl / tt);
    printf("%s %s round %d: layer %.0f ms, tool %.0f ms\n", AServer, APair.Name, r + 1, tl * 1000, tt * 1000);
    fflush(stdout);
  }
  if (ratios.empty()) return;
  std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
  printf("%s %s: layer %.0f ms, tool %.0f ms (means; the tool's start %.0f ms); median ratio layer/tool %.2f "
         "over %d rounds\n",
         AServer, APair.Name, layerSum * 1000 / ARounds, toolSum * 1000 / ARounds, startSum * 1000 / ARounds,
         ratios[ratios.size() / 2], ARounds);
  fflush(stdout);
}

// The tool of one server: a script on standard input, a table's rows out to a file, a
// file's rows into a table.
struct TTool {
  std::function<bool(const QByteArray&)> Run;
  std::function<bool(const QString& ASelect, const QString& AFile)> Export;
  std::function<bool(const QString& ATable, const QString& AColumns, const QString& AFile)> Import;
};

void RunServer(const char* AServer, const QString& AConnection, const TTool& ATool, const QString& ADir,
               int ARounds) {
  RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"), AConnection);
  auto db = NewDatabase();
  db->QXODatabase()->QXO_OpenConfigDataBase(true);
  db->STRUCTURE_PrepareDatabase();
  db->MEASUREMENTS_LoadSystemData();
  TQXOBASDatabase& link = *db->QXODatabase();
  const double built = WallSeconds();
  TGClass_MeasurementDataType* load = MakeDataType(*db, kLoadType);
  TGClass_MeasurementDataType* insert = MakeDataType(*db, kInsertType);
  FillLoadData(*db, *load);
  printf("%s: %d points, %d samples, %d values built in %.0f ms\n", AServer, gPoints, gPoints * kSamplesPerPoint,
         gPoints * kSamplesPerPoint * kParameters, (WallSeconds() - built) * 1000);
  fflush(stdout);

  // The load: its statements from the log of one untimed load.
  const QStringList ids = LoadIDs();
  TQXOLogTarget target;
  SetQXOLogTarget(&target);
  const bool loaded = LoadOnce(*db, *load, ids);
  SetQXOLogTarget(nullptr);
  if (!loaded) {
    for (const QString& line : target.Lines.mid(0, 40)) fprintf(stderr, "%s\n", qPrintable(line));
    throw std::runtime_error("the load did not give the generated records");
  }
  int statements = 0;
  const QByteArray loadScript = LoggedStatements(target.Lines, statements);
  printf("%s load of %d INVIDs: %d statements in the tool's script\n", AServer, int(ids.size()), statements);
  RunPair(AServer,
          {"load", nullptr, [&] { return LoadOnce(*db, *load, ids); }, [&] { return ATool.Run(loadScript); }, nullptr},
          [&] { return ATool.Run("SELECT 1;\n"); }, ARounds);

  // The insert: the rows of one untimed layer insert, written out by the tool.
  const double made = WallSeconds();
  TQuarloPtr<TGClass_Table> records = InsertTable(*insert);
  printf("%s insert: %d records made in %.0f ms (untimed)\n", AServer, gRecords, (WallSeconds() - made) * 1000);
  TQuarloPtr<TGClass_DBData_Measurements> writer = TGClass_DBData_Measurements::CreateRoot();
  constexpr TGClass_DBData_Measurements::TMESSaveOptions newSMPIDs = 1u << TGClass_DBData_Measurements::msop_NewSMPID;
  DeleteInserted(link, *insert);
  writer->InsertMesTableData(*db, *insert, *records, 2393, newSMPIDs);
  int values = 0;
  const int samples = CountInserted(link, *insert, values);
  if (samples != gRecords || values != gRecords * kParameters)
    throw std::runtime_error("the insert did not write every record and value");
  // What either side must leave: the counts, the SMPIDs, names and values the layer wrote.
  const QString digest = InsertedDigest(link, *insert);
  printf("%s insert: the rows in sums %s\n", AServer, qPrintable(digest));
  {
    // The rows the records give: a sample each, named, and a value of each parameter; the
    // values' sum (sum of i % 1000 + p * 0.25 over the records i and parameters p).
    double sum = 0;
    for (int i = 0; i < gRecords; ++i)
      for (int p = 0; p < kParameters; ++p) sum += i % 1000 + p * 0.25;
    const QStringList reg = digest.section(QStringLiteral(" / "), 0, 0).split(u' '),
                      val = digest.section(QStringLiteral(" / "), 1, 1).split(u' ');
    const std::vector<QString> found{reg.value(0), reg.value(2), val.value(0), val.value(2), val.value(3)};
    const std::vector<QString> known{QString::number(gRecords), QString::number(gRecords),
                                     QString::number(gRecords * kParameters), QString::number(qint64(std::llround(sum))),
                                     QString::number(kParameters)};
    if (!BenchCheckSameList(std::string(AServer) +
                                " insert: the registry rows, their names, the value rows, their sum and parameters",
                            found, known))
      return;
  }
  // Every column of the registry the system knows.
  QStringList registry;
  const TGClass_FieldDefs* regFields =
      db->DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("MESREG"))->FieldDefs();
  for (int f = 0; f < regFields->Count(); ++f) registry << regFields->Field(f)->Field_Name();
  const QString regColumns = registry.join(QStringLiteral(", "));
  const QString valColumns = QStringLiteral("INVID, SMPID, PARAM_DESC, MESVALUE");
  const QString valTable = QStringLiteral("QUARLO_MES_") + insert->INFO_TableTabVal();
  const QString regFile = ADir + QStringLiteral("/mesreg.tsv"), valFile = ADir + QStringLiteral("/values.tsv");
  if (!ATool.Export(QStringLiteral("SELECT %1 FROM QUARLO_MES_MESREG WHERE DAT_TYPE = '%2'").arg(regColumns, kInsertType),
                    regFile) ||
      !ATool.Export(QStringLiteral("SELECT %1 FROM %2").arg(valColumns, valTable), valFile))
    throw std::runtime_error("the tool could not write the inserted rows");
  RunPair(AServer,
          {"insert", [&] { DeleteInserted(link, *insert); },
           [&] {
             writer->InsertMesTableData(*db, *insert, *records, 2393, newSMPIDs);
             return true;
           },
           [&] {
             return ATool.Import(QStringLiteral("QUARLO_MES_MESREG"), regColumns, regFile) &&
                    ATool.Import(valTable, valColumns, valFile);
           },
           [&] {
             const QString found = InsertedDigest(link, *insert);
             if (found != digest) fprintf(stderr, "%s insert: left the rows %s\n", AServer, qPrintable(found));
             return found == digest;
           }},
          [&] { return ATool.Run("SELECT 1;\n"); }, ARounds);
}

int TakeIntArgument(int& argc, char** argv, const char* AName, int AFallback) {
  const std::string prefix = std::string("--") + AName + "=";
  int value = AFallback, kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind(prefix, 0) == 0)
      value = std::max(1, std::atoi(arg.c_str() + prefix.size()));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  return value;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  gPoints = TakeIntArgument(argc, argv, "points", gPoints);
  gIDs = std::min(gPoints, TakeIntArgument(argc, argv, "ids", gIDs));
  gRecords = TakeIntArgument(argc, argv, "records", gRecords);
  const bool withSQLite = TakeIntArgument(argc, argv, "only_pg", 0) == 0;
  LoadAllStringResources();
  RegisterObjectDataClasses();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("measurements.db"));
  QFile(file).open(QIODevice::WriteOnly);
  try {
    // sqlite3: tab-separated rows without a header; an empty field imports as an empty
    // text, so the NULLs of the exported rows are written as \N and set to NULL again.
    const TTool sqlite{
        [&](const QByteArray& s) { return RunTool(QStringLiteral("sqlite3"), {file}, ".output /dev/null\n" + s); },
        [&](const QString& ASelect, const QString& AFile) {
          return RunTool(QStringLiteral("sqlite3"), {file},
                         (".mode tabs\n.nullvalue '\\N'\n.output " + AFile + "\n" + ASelect + ";\n").toUtf8());
        },
        [&](const QString& ATable, const QString& AColumns, const QString& AFile) {
          // .import fills every column of an existing table: a temporary table of just these
          // columns takes the rows.
          QString script = QStringLiteral(".mode tabs\nBEGIN;\nCREATE TEMP TABLE bench_import AS SELECT %1 FROM %2 WHERE 0;\n"
                                          ".import %3 bench_import\n")
                               .arg(AColumns, ATable, AFile);
          QStringList nulls;
          for (const QString& c : AColumns.split(QStringLiteral(", ")))
            nulls << QStringLiteral("NULLIF(%1, '\\N')").arg(c);
          script += QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM bench_import;\nDROP TABLE bench_import;\nCOMMIT;\n")
                        .arg(ATable, AColumns, nulls.join(QStringLiteral(", ")));
          return RunTool(QStringLiteral("sqlite3"), {file}, script.toUtf8());
        }};
    if (withSQLite)
      RunServer("SQLite file", QStringLiteral("DriverID=SQLite;Database=") + file, sqlite, dir.path(), rounds);
    if (BenchCheckFailedFlag()) return BenchExitStatus();
    TBenchPostgres pg;
    if (!CreateBenchPostgres(QStringLiteral("qxo_bench_measurements_"), pg)) {
      printf("PostgreSQL: QUARLO_TEST_PG is not set, skipped\n");
      return 0;
    }
    const QStringList psql = pg.Psql() + QStringList{QStringLiteral("-o"), QStringLiteral("/dev/null")};
    const TTool postgres{
        [&](const QByteArray& s) { return RunTool(QStringLiteral("psql"), psql, s); },
        [&](const QString& ASelect, const QString& AFile) {
          return RunTool(QStringLiteral("psql"), pg.Psql(),
                         QStringLiteral("\\copy (%1) TO '%2'\n").arg(ASelect, AFile).toUtf8());
        },
        [&](const QString& ATable, const QString& AColumns, const QString& AFile) {
          return RunTool(QStringLiteral("psql"), psql,
                         QStringLiteral("\\copy %1 (%2) FROM '%3'\n").arg(ATable, AColumns, AFile).toUtf8());
        }};
    RunServer("PostgreSQL", pg.ConnectionString(), postgres, dir.path(), rounds);
  } catch (const EQuarloError& e) {
    fprintf(stderr, "error %d: %s\n%s\n", int(e.QXError()), qPrintable(e.Message()),
            qPrintable(e.Errors().join(u'\n')));
    return 1;
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return BenchExitStatus();
}
