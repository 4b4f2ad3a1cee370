// The preview of the object-group import: BuildImportData matching 5,000 rows of an outside
// table (one text field linked to the registry's LONGNAME) against the 20,000 locations of an
// SQLite project database (in projects of 9,999), beside the SQLite library on the same file joining the same values
// through a temporary table (the values inserted by one prepared statement in a transaction,
// then a LEFT JOIN of the registry, every row and column read). Of the rows 4,500 name one
// location each and 500 none. Both sides run on this thread, so each round gives the ratio of
// their processor times (bench/PairedRounds.h); printed are one pass of each side and the
// median of the rounds' ratios system / SQLite. Each side's result is checked after every pass
// (a wrong count ends the program).
//
//   QT_QPA_PLATFORM=offscreen build/rel/bench/bench_group_import [--paired_rounds=N] [--rows=N] [--objects=N]
// Defaults: 9 rounds, 5,000 rows, 20,000 objects.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "BenchObjects.h"
#include "BenchSQLite.h"
#include "BenchChecks.h"
#include "PairedRounds.h"
#include "base/EXT_INIT.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_ImportObjectGroup.h"
#include "objectdata/ObjectDataClasses.h"
#include "platform/Registry.h"

namespace {
using namespace BenchObjects;

// The value of import row ARow: rows of nine in ten name location ARow * 4 + 1 (wrapping),
// the others a name no location has.
QString RowValue(int ARow, int AObjects, int ARows) {
  if (ARow >= ARows - ARows / 10) return QStringLiteral("Missing %1").arg(ARow);
  return LongName((ARow * 4) % AObjects + 1);
}

// The registry and general data of locations 1 .. AObjects in two bulk statements per
// project: projects of at most 9,999 locations each (the location's number in its project
// has four digits in the measuring-point identifier), location k named "Bohrung k".
void InsertLocations(TGClass_Database& ADatabase, int AObjects) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  constexpr int kPerProject = 9999;
  for (int first = 0, p = 1; first < AObjects; first += kPerProject, ++p) {
    const QString project = QStringLiteral("AB%1").arg(p, 4, 10, QLatin1Char('0'));
    const QString guid = QStringLiteral("{BENCH-G%1}").arg(p);
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                                .arg(std::min(kPerProject, AObjects - first));
    link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, PHYSFILE, ProjectGUID, "
                                   "LONGNAME, SHORTNAME) %2 SELECT '%3', i, '%4', '%3' || substr('0000' || i, -4, 4) "
                                   "|| '000000', 0, '20240102', '%5', 'Bohrung ' || (i + %6), 'B' || (i + %6) FROM n")
                        .arg(Physical(link, QStringLiteral("LOCREG")), numbers, project, kType, guid)
                        .arg(first));
    link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, RECID, SHORTNAME, LONGNAME) "
                                   "%2 SELECT '%3', i, 1, 'B' || (i + %4), 'Bohrung ' || (i + %4) FROM n")
                        .arg(Physical(link, kGeneral), numbers, project)
                        .arg(first));
    RegisterBenchProject(ADatabase, project, guid);
  }
}

// The SQLite side: the values into a temporary table, joined with the registry; the rows read.
long long SQLiteJoin(TBenchSQLite& ALib, const QString& ARegistry, const QList<QByteArray>& AValues) {
  ALib.exec(ALib.Db, "CREATE TEMP TABLE imp (n INTEGER PRIMARY KEY, v TEXT)", nullptr, nullptr, nullptr);
  ALib.exec(ALib.Db, "BEGIN", nullptr, nullptr, nullptr);
  void* insert = nullptr;
  ALib.prepare(ALib.Db, "INSERT INTO imp (n, v) VALUES (?, ?)", -1, &insert, nullptr);
  auto bind_int = reinterpret_cast<int (*)(void*, int, int)>(dlsym(ALib.Handle, "sqlite3_bind_int"));
  for (qsizetype i = 0; i < AValues.size(); ++i) {
    bind_int(insert, 1, int(i));
    ALib.bind_text(insert, 2, AValues[i].constData(), int(AValues[i].size()), nullptr);
    ALib.step(insert);
    ALib.reset(insert);
  }
  ALib.finalize(insert);
  ALib.exec(ALib.Db, "COMMIT", nullptr, nullptr, nullptr);
  const QByteArray sql = QStringLiteral("SELECT r.PRJ_ID, r.LOCID, r.LONGNAME, imp.v FROM imp LEFT JOIN %1 r ON "
                                        "r.LONGNAME = imp.v ORDER BY imp.n, r.rowid")
                             .arg(ARegistry)
                             .toUtf8();
  const long long rows = ALib.ReadAllRows(sql.constData());
  ALib.exec(ALib.Db, "DROP TABLE imp", nullptr, nullptr, nullptr);
  return rows;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 9);
  const int rowCount = TakeSizeArgument(argc, argv, "rows", 5000);
  const int objects = TakeSizeArgument(argc, argv, "objects", 20000);
  LoadAllStringResources();
  RegisterObjectDataClasses();
  RegisterImportClasses();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  MakeLibrary();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("group.db"));
  QFile(file).open(QIODevice::WriteOnly);
  RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;Database=") + file);
  try {
    auto db = NewDatabase(QStringLiteral("BENCH"));
    OpenWithBenchType(*db);
    InsertLocations(*db, objects);
    const QString registry = Physical(*db->QXODatabase(), QStringLiteral("LOCREG"));

    // The outside table: one text field NAME.
    TQuarloPtr<TGClass_Table> source = TGClass_Table::CreateRoot();
    source->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("NAME"), 40, QStringLiteral("Name"));
    QList<QByteArray> values;
    for (int r = 0; r < rowCount; ++r) {
      const QString v = RowValue(r, objects, rowCount);
      source->AppendRecord()->SetValue(0, v);
      values << v.toUtf8();
    }
    const int found = rowCount - rowCount / 10;

    TQuarloPtr<TGClass_ImportObjectGroup> import = TGClass_ImportObjectGroup::CreateRoot();
    TGClass_ImportObjectGroupObjectLink* link = import->ObjectLink();
    link->SetTableDesc(QStringLiteral("LOCREG"));
    link->SetupTableFields(db->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(kGeneral)->FieldDefs());
    link->DataSourceItems = {QStringLiteral("NAME")};
    link->AddLink(QStringLiteral("LONGNAME"), QStringLiteral("NAME"));

    TBenchSQLite lib;
    if (!lib.LoadOnFile(file.toUtf8().constData())) throw std::runtime_error("libsqlite3.so.0 not loaded");

    const auto system = [&] {
      import->BuildImportData(*db, source.get(), QString());
      const TGClass_Table* d = import->ImportData();
      int one = 0;
      for (int i = 0; i < d->RecordCount(); ++i)
        if (d->GetRecord(i)->GetValue(import->StateFieldIndex).toInt() == ImportObjectGroupState_One) ++one;
      if (d->RecordCount() != rowCount || one != found) {
        fprintf(stderr, "the preview has %d rows, %d found; %d, %d expected\n", d->RecordCount(), one, rowCount, found);
        throw std::runtime_error("wrong preview");
      }
    };
    const auto sqlite = [&] {
      const long long rows = SQLiteJoin(lib, registry, values);
      if (rows != rowCount) {
        fprintf(stderr, "the join gave %lld rows, %d expected\n", rows, rowCount);
        throw std::runtime_error("wrong join");
      }
    };
    // The check of the timed preview, before the rounds: each import row names the project
    // and location whose long name it holds (row r: location r * 4 + 1, wrapping, in projects
    // of 9,999), or none for the last tenth.
    {
      import->BuildImportData(*db, source.get(), QString());
      const TGClass_Table* d = import->ImportData();
      const TGClass_FieldDefs* fields = d->TableStructure()->FieldDefs();
      const int prj = fields->FindFieldIndex(QStringLiteral("PRJ_ID")), loc = fields->FindFieldIndex(QStringLiteral("LOCID"));
      std::vector<QString> previewed, known;
      for (int i = 0; i < d->RecordCount(); ++i) {
        const TGClass_Record* r = d->GetRecord(i);
        previewed.push_back(r->GetValue(import->StateFieldIndex).toInt() == ImportObjectGroupState_One
                                ? r->GetValue(prj) + u'/' + r->GetValue(loc)
                                : QStringLiteral("none"));
      }
      for (int r = 0; r < rowCount; ++r) {
        const int k = (r * 4) % objects + 1;
        known.push_back(r < found ? QStringLiteral("AB%1/%2").arg((k - 1) / 9999 + 1, 4, 10, QLatin1Char('0')).arg((k - 1) % 9999 + 1)
                                  : QStringLiteral("none"));
      }
      if (prj < 0 || loc < 0) BenchCheckFailed("the preview has no PRJ_ID or LOCID field");
      else BenchCheckSameList("the locations the preview finds for the import rows", previewed, known);
      if (BenchCheckFailedFlag()) return BenchExitStatus();
    }
    const TPairedFigures f = PairedFigures(rounds, sqlite, system);
    printf("group preview of %d rows against %d objects: system %.1f ms, SQLite temporary table and join %.1f ms "
           "(one pass each, processor time); median ratio system/SQLite %.2f over %d rounds\n",
           rowCount, objects, f.SecondsB * 1000, f.SecondsA * 1000, f.Ratio, rounds);
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return BenchExitStatus();
}
