// The conversion of SEP1 boreholes into SEP3 objects on a SQLite file: 1,000 objects (general
// data and 5 layers each) converted and stored object by object through the conversion run,
// beside a plain loop that loads the same objects and stores them unchanged (one transaction
// each, as the conversion run stores). Paired rounds of wall time, the first side
// alternating; the destination project is emptied between the passes (untimed). Printed are
// the milliseconds per object of both sides and the median of the rounds' ratios
// conversion / plain.
//
// The check, on the warm-up round's passes: after the plain loop the destination's layer rows
// are the source's (every column but the project), after the conversion each object has its
// five main layers in the SEP3 layer table with the source's bottom depths, origin and colour,
// both read by a connection of their own (Qt's SQL driver); a difference ends the program with
// status 1.
//
//   build/test/bench/bench_object_conversion [--paired_rounds=N]
#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchChecks.h"
#include "BenchObjects.h"
#include "BenchServers.h"
#include "ConversionDictionaries.h"
#include "PairedRounds.h"
#include "SystemLibraryStructures.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Progress.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/QuarloConversionRun.h"
#include "exchange/import/QuarloObjectConversion.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "platform/Registry.h"

namespace {
using namespace BenchObjects;
constexpr int kObjects = 1000;
constexpr int kBenchLayers = 5;

TSystemLibrary ReadLibrary() {
  QFile f(QStringLiteral(QUARLO_SOURCE_DIR "/tests/fixtures/exchange/conversion/system_library_structures.txt"));
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("the structures fixture is missing");
  return ParseSystemLibrary(QString::fromUtf8(f.readAll()));
}

void Fill(TGClass_Database& ADatabase) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
                                         "k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < %2) ")
                              .arg(kObjects)
                              .arg(kBenchLayers);
  link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, PHYSFILE, ProjectGUID, "
                                 "LONGNAME, SHORTNAME) %2 SELECT 'AB0001', i, 'SSGKRZV1', 'AB0001' || "
                                 "substr('0000' || i, -4, 4) || '000000', 0, '20240102', '{BENCH-A1}', "
                                 "'Bohrung ' || i, 'B' || i FROM n")
                      .arg(Physical(link, QStringLiteral("LOCREG")), numbers));
  link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, RECID, SHORTNAME, LONGNAME, KOORDSYS) %2 "
                                 "SELECT 'AB0001', i, 1, 'B' || i, 'Bohrung ' || i, 'GK3' FROM n")
                      .arg(Physical(link, QStringLiteral("SSGSTAMM")), numbers));
  link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, RECID, DEPTH, PETRO, GENESE, FARBE) %2 "
                                 "SELECT 'AB0001', i, j, j * 1.5, CASE j % 3 WHEN 0 THEN 'G,lag,S' WHEN 1 THEN "
                                 "'S,ms' ELSE 'U,fs' END, 'f', 'gr' FROM n, k")
                      .arg(Physical(link, QStringLiteral("SSGSVGEO")), numbers));
}

void EmptyDestination(TGClass_Database& ADatabase, const QStringList& ATables) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  for (const QString& t : ATables + QStringList{QStringLiteral("LOCREG")})
    link.ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE PRJ_ID = 'CD0002'").arg(Physical(link, t)));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  TConversionDictionaries dictionaries;
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterImportClasses();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  MakeLibrary();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("conversion.db"));
  QFile(file).open(QIODevice::WriteOnly);
  try {
    RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"),
                   QStringLiteral("DriverID=SQLite;Database=") + file);
    auto db = NewDatabase();
    if (!db->QuarloOpen(true, QString(), false)) throw std::runtime_error("the empty database did not open");
    const TSystemLibrary library = ReadLibrary();
    QStringList tables;
    for (const char* type : {"SSGKRZV1", "ABDBSEP3"}) {
      tables << AddStoredLibraryType(*db->ObjectTypeDefinitions(), library, QLatin1String(type));
      db->OBJECTTYPE_CheckObjectTypeLOCTables(QLatin1String(type));
    }
    RegisterBenchProject(*db, QStringLiteral("AB0001"), QStringLiteral("{BENCH-A1}"));
    RegisterBenchProject(*db, QStringLiteral("CD0002"), QStringLiteral("{BENCH-C2}"));
    Fill(*db);
    QList<std::pair<QString, qint32>> objects;
    for (int i = 1; i <= kObjects; ++i) objects << std::pair{QStringLiteral("AB0001"), qint32(i)};

    auto config = TGClass_ObjectConvertConfig::CreateRoot();
    AddItemOf<TGClass_ObjectConversion>(config->GetObjectConversions())->SetObjectTypes(QStringLiteral("SSGKRZV1"));
    TQuarloObjectConversion conversion;
    conversion.SetConfig(std::move(config));
    TQuarloConversionRun run;
    run.Source = run.Destination = db.get();
    run.DestinationProjectID = QStringLiteral("CD0002");
    run.Conversion = &conversion;

    auto convert = [&] {
      run.Run(objects);
      if (run.Stored.size() != kObjects) throw std::runtime_error(run.Report.join(u'\n').toStdString());
    };
    TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
    auto plain = [&] {
      for (const auto& [project, id] : objects) {
        TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(db.get());
        access->OBJECT_LoadData(*db, *o, project, id);
        access->OBJECT_Add(db.get(), *db, *o, QStringLiteral("CD0002"), ObjectOption_RemoveLink,
                           FormulaOption(trecfcopt_ObjectTable), {o->ObjectDescriptor()});
      }
    };
    // The checking connection and the rows it reads (see the head of the file).
    QSqlDatabase reader = OpenBenchReader(QStringLiteral("DriverID=SQLite;Database=") + file, QStringLiteral("bench_check"));
    const auto rows = [&](const QString& ASql) { return BenchReaderRows(reader, ASql, std::string()); };
    TQXOBASDatabase& link = *db->QXODatabase();
    const auto layers = [&](const char* AProject) {
      return rows(QStringLiteral("SELECT LOCID, RECID, DEPTH, PETRO, GENESE, FARBE FROM %1 WHERE PRJ_ID = '%2' "
                                 "ORDER BY LOCID, RECID")
                      .arg(Physical(link, QStringLiteral("SSGSVGEO")), QLatin1String(AProject)));
    };
    std::vector<QStringList> converted;
    for (int i = 1; i <= kObjects; ++i)
      for (int j = 1; j <= kBenchLayers; ++j)
        converted.push_back({QString::number(i), QString::number(j * 1.5), QStringLiteral("f"), QStringLiteral("gr")});
    const auto check = [&](bool AConverted) {
      if (AConverted)
        BenchCheckSameCells("the converted objects' main layers (object, bottom, origin, colour)",
                            rows(QStringLiteral("SELECT LOCID, DEPTHTO, GENESE, FARBE FROM %1 WHERE PRJ_ID = 'CD0002' "
                                                "AND LAYERCNTR = 0 ORDER BY LOCID, DEPTHTO")
                                     .arg(Physical(link, QStringLiteral("S3SCHDAT")))),
                            converted);
      else
        BenchCheckSameCells("the plain loop's layer rows against the source's", layers("CD0002"), layers("AB0001"));
    };
    std::vector<double> ratios, plainTimes, convertTimes;
    for (int r = 0; r <= rounds; ++r) {  // round 0 warms up
      double t[2] = {0, 0};
      for (int side = 0; side < 2; ++side) {
        const bool convertFirst = (side == 0) == (r % 2 == 0);
        const double start = WallSeconds();
        convertFirst ? convert() : plain();
        t[convertFirst ? 1 : 0] = WallSeconds() - start;
        if (r == 0) check(convertFirst);
        EmptyDestination(*db, tables);
      }
      if (r == 0 && BenchCheckFailedFlag()) break;
      if (r == 0) continue;
      plainTimes.push_back(t[0]);
      convertTimes.push_back(t[1]);
      ratios.push_back(t[1] / t[0]);
    }
    // Without rounds (--paired_rounds=0) there is no median: 0.
    auto median = [](std::vector<double> v) {
      if (v.empty()) return 0.0;
      std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
      return v[v.size() / 2];
    };
    reader = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_check"));
    if (BenchCheckFailedFlag()) return BenchExitStatus();
    printf("checked: the plain loop's %d layer rows against the source's, the %d converted objects' main layers\n",
           kObjects * kBenchLayers, kObjects);
    printf("objects %d, layers %d each, rounds %d\n", kObjects, kBenchLayers, rounds);
    printf("plain load and store: %.3f ms per object (median)\n", median(plainTimes) * 1000.0 / kObjects);
    printf("convert and store:    %.3f ms per object (median)\n", median(convertTimes) * 1000.0 / kObjects);
    printf("ratio convert / plain: %.2f (median of the rounds)\n", median(ratios));
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
