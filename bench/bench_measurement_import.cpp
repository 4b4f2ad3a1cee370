// The measurement import of a delimited text file of 100,000 rows (1,000 measuring points of
// 100 rows each, a sampling date and three numeric parameters a row) into a project database
// on SQLite and on PostgreSQL: the import helper reads the file, the import object builds the
// import data and executes it (new SMPIDs, registry rows and value rows of the large data
// model, in one transaction), in paired rounds of wall time beside the database's own tool:
// sqlite3 on the same database file (".import" of the same file into a staging table) and
// psql on the same database ("\copy" of the same file into a staging table), each followed by
// one INSERT ... SELECT of its values into the value table. Before each side the rows of the
// data type are deleted (untimed). Printed: each side's time per round and the median of the
// ratios import / tool (goal: within 3).
//
// The check, on the first import and the first run of the tool, before the rounds: the value
// rows each wrote, read by a connection of their own (Qt's SQL driver), are the same (point,
// parameter, value; the sample numbers differ), every value row of the import has its sample
// in the registry, and the registry holds a sample a row of the file; a difference ends the
// program with status 1.
//
//   source scripts/db-servers.sh; quarlo_db_start; build/rel/bench/bench_measurement_import; quarlo_db_stop
//   [--paired_rounds=N] [--rows=N]
// Without QUARLO_TEST_PG, or when no server answers there, the PostgreSQL side is skipped.
// QUARLO_BENCH_DUMP=<file>: the SQLite database after the first import is copied there;
// QUARLO_BENCH_DUMP_PG=<file>: the registry and value rows of the first PostgreSQL import go
// to <file>.mesreg and <file>.values (every column, in key order).
#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

#include "BenchChecks.h"
#include "BenchServers.h"
#include "PairedRounds.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "database/TG_DatabaseSettings.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/QuarloImportHelper.h"
#include "exchange/import/TG_GMesImport.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"

namespace {
int gRows = 100000;
constexpr int kPoints = 1000;

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

QString Invid(int AIndex) { return QStringLiteral("P00001%1PRB001").arg(AIndex + 1, 4, 10, QLatin1Char('0')); }

void WriteSource(const QString& AFile) {
  QFile f(AFile);
  if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("no source file");
  f.write("WELL;DATE;W01;W02;W03\n");
  for (int i = 0; i < gRows; ++i) {
    const int day = i / kPoints;
    const QByteArray date = QStringLiteral("%1.%2.%3")
                                .arg(day % 28 + 1, 2, 10, QLatin1Char('0'))
                                .arg(day / 28 % 12 + 1, 2, 10, QLatin1Char('0'))
                                .arg(2000 + day / 336)
                                .toLatin1();
    f.write("W" + QByteArray::number(i % kPoints) + ';' + date + ';' + QByteArray::number(i % 97 * 0.5) + ';' +
            QByteArray::number(i % 13) + ';' + QByteArray::number(i % 7 + 0.25) + '\n');
  }
}

// One side of the bench: the import into the project database of AConnection beside the
// peer tool's script that writes the same value rows (APeer gives the tool for the value
// table), in paired rounds. With the variable ADumpVariable set, ADump writes the rows
// of the first import there.
void RunSide(const char* AServer, const QString& AConnection, const QString& ACsv, int ARounds,
             const char* ADumpVariable, const std::function<TBenchTool(const QString&)>& APeer,
             const std::function<void(TQXOBASDatabase&, const QString&, const QString&)>& ADump) {
  RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"), AConnection);
  auto db = TGClass_Database::CreateRoot();
  db->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("BENCH"));
  db->QXODatabase()->DatabaseSettings()->SetUserRegistry(true);
  db->QXODatabase()->QXO_OpenConfigDataBase(true);
  db->STRUCTURE_PrepareDatabase();
  db->MEASUREMENTS_LoadSystemData();
  TGClass_MeasurementDataType* type = db->MeasurementDescription()->DataTypes()->AddDataType(QStringLiteral("LDI"));
  type->SetOptions(4);  // the large data model
  TGClass_MeasurementParameterGroup* g = type->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
  for (int p = 1; p <= 3; ++p) {
    auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
    f->SetField_Name(QStringLiteral("W%1").arg(p, 2, 10, QLatin1Char('0')));
    f->SetField_Type(QStringLiteral("N"));
    f->SetField_Len(10);
    f->SetField_Dec(3);
    f->SetField_Grp(QStringLiteral("G01"));
    f->Field_LongLocalizeStrings()->SetupNew(f->Field_Name());
    f->SetParam_ID(p);
  }
  db->MEASUREMENTS_CheckDataTypeStructures(*type);
  TQXOBASDatabase& link = *db->QXODatabase();
  const QString valTable = QStringLiteral("QUARLO_MES_") + type->INFO_TableTabVal();
  const auto clear = [&] {
    link.ExecuteSQL(QStringLiteral("DELETE FROM ") + valTable);
    link.ExecuteSQL(QStringLiteral("DELETE FROM QUARLO_MES_MESREG WHERE DAT_TYPE = 'LDI'"));
  };
  const auto count = [&] {
    TStringList v;
    link.ReadFieldValues(QStringLiteral("SELECT COUNT(*) FROM ") + valTable, v);
    return v.Count() ? v[0].toInt() : -1;
  };
  QStringList points;
  for (int i = 0; i < kPoints; ++i) points << Invid(i);
  double tRead = 0, tBuild = 0, tExecute = 0;
  const auto import = [&] {
    const double t0 = WallSeconds();
    TQuarloImportHelper helper;
    helper.SetSelectedFile(ACsv);
    helper.SetSelectedTable(QStringLiteral(";"));
    auto mes = TGClass_GMesImport::CreateRoot();
    mes->ImportMode = GMesImportMesData_MesData;
    mes->ParameterLink()->SetDataObjectTypeDesc(QStringLiteral("LDI"));
    mes->DataSource()->SetDateFormat(QStringLiteral("DD.MM.YYYY"));
    mes->MesPointLink()->SetupMesPoints(points);
    QStringList links;
    for (int i = 0; i < kPoints; ++i) links << Invid(i) + QStringLiteral("=W") + QString::number(i);
    mes->MesPointLink()->ImportLinks(links, true);
    mes->MesPointLink()->SetLinkField(QStringLiteral("WELL"));
    mes->ParameterLink()->SetupDataTypeFields(type, false);
    mes->ParameterLink()->ImportLinks({"SMPDATE=DATE", "W01=W01", "W02=W02", "W03=W03"});
    const double t1 = WallSeconds();
    mes->BuildDataTypeImportData(*db, helper.ImportData());
    if (mes->CountNewRecords != gRows) throw std::runtime_error("the build did not give every row");
    const double t2 = WallSeconds();
    mes->ExecuteDataTypeImportData(helper.ImportData());
    const double t3 = WallSeconds();
    tRead = t1 - t0, tBuild = t2 - t1, tExecute = t3 - t2;
  };
  const TBenchTool tool = APeer(valTable);
  const auto peer = [&] { return tool({}); };
  const char* peerName = AServer == QLatin1String("SQLite") ? "sqlite3" : "psql";
  // The checking connection and the rows it reads (see the head of the file).
  QSqlDatabase reader = OpenBenchReader(AConnection, QStringLiteral("bench_check_") + QLatin1String(AServer));
  const auto rows = [&](const QString& ASql) { return BenchReaderRows(reader, ASql, std::string(AServer) + ": "); };
  const QString valueRows =
      QStringLiteral("SELECT INVID, PARAM_DESC, MESVALUE FROM %1 ORDER BY INVID, PARAM_DESC, MESVALUE").arg(valTable);
  clear();
  import();
  printf("%s import: %d value rows written\n", AServer, count());
  const std::vector<QStringList> imported = rows(valueRows);
  const std::vector<QStringList> joined = rows(QStringLiteral("SELECT COUNT(*) FROM %1 v JOIN QUARLO_MES_MESREG r ON "
                                                              "r.SMPID = v.SMPID AND r.DAT_TYPE = 'LDI'")
                                                   .arg(valTable));
  const std::vector<QStringList> samples =
      rows(QStringLiteral("SELECT COUNT(*) FROM QUARLO_MES_MESREG WHERE DAT_TYPE = 'LDI'"));
  // A copy of the rows as the first import left them, for comparing the stored rows of
  // two builds.
  if (qEnvironmentVariableIsSet(ADumpVariable)) ADump(link, valTable, qEnvironmentVariable(ADumpVariable));
  clear();
  if (!peer()) throw std::runtime_error("the peer tool did not run");
  printf("%s %s: %d value rows written\n", AServer, peerName, count());
  const std::vector<QStringList> peerRows = rows(valueRows);
  reader = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("bench_check_") + QLatin1String(AServer));
  if (BenchCheckFailedFlag() ||
      !BenchCheckSameCells(std::string(AServer) + ": the import's value rows against the tool's", imported, peerRows) ||
      !BenchCheckSameCells(std::string(AServer) + ": the import's value rows with their sample in the registry", joined,
                           {{QString::number(3 * gRows)}}) ||
      !BenchCheckSameCells(std::string(AServer) + ": the import's samples in the registry", samples,
                           {{QString::number(gRows)}}))
    return;
  printf("%s: checked: %zu value rows against %s's, each with its sample, %d samples\n", AServer, imported.size(),
         peerName, gRows);
  std::vector<double> ratios;
  for (int r = 0; r < ARounds; ++r) {
    double ti = 0, tp = 0;
    for (int side = 0; side < 2; ++side) {
      clear();
      const double start = WallSeconds();
      if ((side == 0) == (r % 2 == 0))
        import(), ti = WallSeconds() - start;
      else
        peer(), tp = WallSeconds() - start;
    }
    ratios.push_back(ti / tp);
    printf("%s round %d: import %.2f s (read %.2f, build %.2f, execute %.2f), %s %.2f s\n", AServer, r + 1, ti, tRead,
           tBuild, tExecute, peerName, tp);
  }
  clear();
  std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
  if (!ratios.empty())
    printf("%s, %d rows of %d measuring points: import / %s = %.2f (median of %d rounds)\n", AServer, gRows, kPoints,
           peerName, ratios[ratios.size() / 2], ARounds);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  gRows = TakeSizeArgument(argc, argv, "rows", gRows);
  const bool readOnly = TakeSizeArgument(argc, argv, "read_only", 0) > 0 || qEnvironmentVariableIsSet("QUARLO_BENCH_READ_ONLY");
  RegisterImportClasses();
  LoadAllStringResources();
  if (readOnly) {
    // The reader alone on 10^5 and 10^6 rows: its time and the peak memory of the process.
    for (int rows : {100000, 1000000}) {
      gRows = rows;
      QTemporaryDir readDir;
      const QString source = readDir.filePath(QStringLiteral("rows.csv"));
      WriteSource(source);
      const double start = WallSeconds();
      {
        TQuarloImportHelper helper;
        helper.SetSelectedFile(source);
        helper.SetSelectedTable(QStringLiteral(";"));
        if (!helper.ImportData() || helper.ImportData()->RecordCount() != rows) throw std::runtime_error("rows lost");
      }
      QFile status(QStringLiteral("/proc/self/status"));
      QByteArray peak;
      if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
          if (line.startsWith("VmHWM:")) peak = line.mid(6).trimmed();
      printf("read %d rows: %.2f s, peak memory so far %s\n", rows, WallSeconds() - start, peak.constData());
    }
    return 0;
  }
  if (!DictionaryRegistrationRoot()) CreateDictionaryRegistrationRoot();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite")), csv = dir.filePath(QStringLiteral("source.csv"));
  WriteSource(csv);
  try {
    if (!RunTool(QStringLiteral("sqlite3"), {file}, "CREATE TABLE made (x); DROP TABLE made;\n"))
      throw std::runtime_error("sqlite3 did not make the database file");
    RunSide("SQLite", QStringLiteral("DriverID=SQLite;Database=") + file, csv, rounds, "QUARLO_BENCH_DUMP",
            [&](const QString& AValTable) {
              const QString script =
                  QStringLiteral(
                      "DROP TABLE IF EXISTS staging;\n"
                      "CREATE TABLE staging (WELL TEXT, DATE TEXT, W01 REAL, W02 REAL, W03 REAL);\n"
                      ".mode csv\n.separator ;\n.import --skip 1 %1 staging\n"
                      "INSERT INTO %2 (INVID, SMPID, PARAM_DESC, MESVALUE) "
                      "SELECT 'P00001' || substr('0000' || (CAST(substr(WELL, 2) AS INTEGER) + 1), -4) || 'PRB001', "
                      "rowid, p, v FROM (SELECT rowid, WELL, 'LDI00001' AS p, W01 AS v FROM staging "
                      "UNION ALL SELECT rowid, WELL, 'LDI00002', W02 FROM staging "
                      "UNION ALL SELECT rowid, WELL, 'LDI00003', W03 FROM staging);\n")
                      .arg(csv, AValTable);
              return TBenchTool([file, script](const QByteArray&) {
                return RunTool(QStringLiteral("sqlite3"), {file}, script.toUtf8());
              });
            },
            [&](TQXOBASDatabase&, const QString&, const QString& ATarget) {
              QFile::remove(ATarget);
              if (!QFile::copy(file, ATarget)) throw std::runtime_error("the database was not copied");
            });
    if (BenchCheckFailedFlag()) return BenchExitStatus();
    TBenchPostgres pg;
    if (!CreateBenchPostgres(QStringLiteral("qxo_bench_mesimport_"), pg)) {
      printf("PostgreSQL: QUARLO_TEST_PG is not set, skipped\n");
      return 0;
    }
    if (!RunTool(QStringLiteral("psql"), pg.Psql() + QStringList{QStringLiteral("-o"), QStringLiteral("/dev/null")},
                 "SELECT 1;\n")) {
      printf("PostgreSQL: no server answers at %s:%s, skipped\n", qPrintable(pg.Host), qPrintable(pg.Port));
      return 0;
    }
    RunSide("PostgreSQL", pg.ConnectionString(), csv, rounds, "QUARLO_BENCH_DUMP_PG", [&](const QString& AValTable) {
      const QByteArray script =
          QStringLiteral(
              "DROP TABLE IF EXISTS staging;\n"
              "CREATE TABLE staging (n serial, WELL TEXT, DATE TEXT, W01 double precision, W02 double precision, "
              "W03 double precision);\n"
              "\\copy staging (WELL, DATE, W01, W02, W03) FROM '%1' WITH (FORMAT csv, DELIMITER ';', HEADER true)\n"
              "INSERT INTO %2 (INVID, SMPID, PARAM_DESC, MESVALUE) "
              "SELECT 'P00001' || lpad((substr(WELL, 2)::int + 1)::text, 4, '0') || 'PRB001', n, p, v "
              "FROM (SELECT n, WELL, 'LDI00001' AS p, W01 AS v FROM staging "
              "UNION ALL SELECT n, WELL, 'LDI00002', W02 FROM staging "
              "UNION ALL SELECT n, WELL, 'LDI00003', W03 FROM staging) s;\n")
              .arg(csv, AValTable)
              .toUtf8();
      const TBenchTool psql = pg.QuietPsqlTool();
      return TBenchTool([psql, script](const QByteArray&) { return psql(script); });
    },
    [&](TQXOBASDatabase&, const QString& AValTable, const QString& ATarget) {
      // Every column of the rows in key order: ATarget.mesreg and ATarget.values.
      const QByteArray script =
          QStringLiteral(
              "\\copy (SELECT * FROM QUARLO_MES_MESREG WHERE DAT_TYPE = 'LDI' ORDER BY SMPID) TO '%1.mesreg'\n"
              "\\copy (SELECT * FROM %2 ORDER BY INVID, SMPID, PARAM_DESC) TO '%1.values'\n")
              .arg(ATarget, AValTable)
              .toUtf8();
      if (!pg.QuietPsqlTool()(script)) throw std::runtime_error("the rows were not copied");
    });
  } catch (const EQuarloError& e) {
    fprintf(stderr, "error %d: %s\n%s\n", int(e.QXError()), qPrintable(e.Message()), qPrintable(e.Errors().join(u'\n')));
    return 1;
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return BenchExitStatus();
}
