// The object-type part of the core start on a generated system library of 150 object types
// with 10 tables of 40 fields each: "LTPDEF.SYS" read and loaded (the load runs the
// structure update, the groundwater detection and the location-variable formulas), then
// the structure checks against the system structures, the input categories, the
// data-sequence types and the dynamic units; beside it, as a floor, SQLite (through the Qt
// driver, in this thread) loading one table of as many rows as the library has field
// definitions, 60,000 rows of the field definitions' columns, in one transaction. The
// sqlite3 program importing the same rows from CSV is timed too (wall time: it runs in a
// process of its own). The end of the run prints the paired ratio of the core start to the
// SQLite load (bench/PairedRounds.h). Target: the core start part under one second.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "bench/BenchChecks.h"
#include "bench/PairedRounds.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDescription.h"

namespace {

constexpr int kObjectTypes = 150;
constexpr int kTablesPerType = 10;
constexpr int kFieldsPerTable = 40;
constexpr int kFieldRows = kObjectTypes * kTablesPerType * kFieldsPerTable;

// The table types of the ten tables of each object type: a main general data table, layers,
// well construction, filters, samples, groundwater, data sequences; each starts with the
// fields of its reference structure, so that every table is compared.
constexpr quint16 kTableTypes[kTablesPerType] = {1, 2, 3, 4, 5, 6, 8, 9, 16, 11};

QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

QString Folder() { return Dir().path() + QLatin1Char('/'); }

QString TableDescriptor(int type, int table) { return QStringLiteral("OT%1_T%2").arg(type, 3, 10, QLatin1Char('0')).arg(table); }

// Each generated table as "descriptor: field, field, ...", in order (filled by the first
// GeneratedLibrary).
std::vector<QString>& GeneratedTables() {
  static std::vector<QString> tables;
  return tables;
}

QString TableLine(const TGClass_TableStructure& AStructure) {
  QStringList names;
  for (int i = 0; i < AStructure.FieldDefs()->Count(); ++i) names << AStructure.FieldDefs()->Field(i)->Field_Name();
  return AStructure.Description()->Tab_Desc() + QStringLiteral(": ") + names.join(QStringLiteral(", "));
}

// Writes the generated "LTPDEF.SYS" once; its size in bytes.
qint64 GeneratedLibrary() {
  static const qint64 size = [] {
    RegisterObjectTypeClasses();
    auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
    const TGClass_SystemStructures& system = SharedSystemStructures();
    auto description = TGClass_TableDescription::CreateRoot();
    for (int t = 0; t < kObjectTypes; ++t) {
      const QString typeDesc = QStringLiteral("OT%1").arg(t, 3, 10, QLatin1Char('0'));
      TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(typeDesc);
      type->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Object type %1").arg(t));
      type->SetCanCreate(true);
      QStringList tables;
      for (int k = 0; k < kTablesPerType; ++k) {
        const QString desc = TableDescriptor(t, k);
        TGClass_TableStructure* s = defs->AddCoreTableStructure(desc);
        TGClass_TableDescription* d = s->Description();
        d->SetTab_Type(kTableTypes[k]);
        d->SetTab_Opt(k == 0 ? 1u : 0u);
        d->SetTab_InvestigationType(QStringLiteral("B%1").arg(k));
        d->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Table %1 of type %2").arg(k).arg(t));
        TGClass_FieldDefs* fields = s->FieldDefs();
        description->SetTab_Type(kTableTypes[k]);
        description->SetTab_Opt(d->Tab_Opt());
        if (const TGClass_TableStructure* r = system.GetSystemStructure(ReferenceStructureOf(*description).Descriptor))
          for (int i = 0; i < r->FieldDefs()->Count() && fields->Count() < kFieldsPerTable; ++i)
            fields->AddClassCopyToCollection(r->FieldDefs()->Field(i));
        if (kTableTypes[k] == 16) fields->AddDoubleFieldDef(QStringLiteral("GW"));
        for (int i = fields->Count(); i < kFieldsPerTable; ++i) {
          TGClass_FieldDef* f = (i % 3 == 0) ? fields->AddDoubleFieldDef(QStringLiteral("F%1").arg(i))
                                             : fields->AddTextFieldDef(QStringLiteral("F%1").arg(i), 40);
          f->SetField_Long(QStringLiteral("Field %1 of table %2").arg(i).arg(desc));
          if (i % 3 == 0) f->SetField_Unit(QStringLiteral("m"));
        }
        fields->RenumberFieldCnt();
        tables << desc;
        GeneratedTables().push_back(TableLine(*s));
      }
      type->SetCoreTableDescriptors(tables);
      // Two location variables per type: one into the general data, one into a layer field.
      type->ObjectTypeVars()->AddVar(QStringLiteral("V1"), 24, QStringLiteral("$F4$ and $F5$"), QStringLiteral("F4"));
      type->ObjectTypeVars()->AddVar(QStringLiteral("V2"), 28, QStringLiteral("$%NOW$"),
                                     TableDescriptor(t, 1) + QStringLiteral(".F7"));
    }
    defs->SaveUpdates(Folder());
    return QFileInfo(Folder() + QLatin1String(ObjectTypeDefinitionsFileName)).size();
  }();
  return size;
}

int CoreStartOnce() {
  LoadSystemObjectTypeDefinitions(Folder());
  const int structures = SystemObjectTypeDefinitions()->JSONExportCoreStructures()->Count();
  FreeSystemObjectTypeDefinitions();
  return structures;
}

// The check of the timed core start, run before any benchmark whatever the filter: the
// definitions it leaves hold every generated table in order with its fields in order.
void CheckCoreStart() {
  GeneratedLibrary();
  LoadSystemObjectTypeDefinitions(Folder());
  std::vector<QString> loaded;
  for (const TGClass_TableStructure* st : SystemObjectTypeDefinitions()->DefinitionsCoreStructures()) loaded.push_back(TableLine(*st));
  FreeSystemObjectTypeDefinitions();
  BenchCheckSameList("the tables the core start leaves against the generated ones", loaded, GeneratedTables());
}

// --- SQLite: the field definitions as one table --------------------------------------------

struct TFieldRow {
  QString Table, Name, Type, Long, Unit;
  int Len, Dec, Cnt;
};

const std::vector<TFieldRow>& FieldRows() {
  static const std::vector<TFieldRow> rows = [] {
    std::vector<TFieldRow> list;
    list.reserve(kFieldRows);
    for (int t = 0; t < kObjectTypes; ++t)
      for (int k = 0; k < kTablesPerType; ++k)
        for (int i = 0; i < kFieldsPerTable; ++i)
          list.push_back({TableDescriptor(t, k), QStringLiteral("F%1").arg(i), i % 3 ? QStringLiteral("C") : QStringLiteral("N"),
                          QStringLiteral("Field %1 of table %2").arg(i).arg(TableDescriptor(t, k)),
                          i % 3 ? QString() : QStringLiteral("m"), i % 3 ? 40 : 20, i % 3 ? 0 : 4, i + 1});
    return list;
  }();
  return rows;
}

const char* kCreate =
    "CREATE TABLE FIELDS (TAB VARCHAR(20), NAME VARCHAR(20), TYPE CHAR(1), LEN INTEGER, DEC INTEGER, CNT INTEGER, "
    "LONGNAME VARCHAR(80), UNIT VARCHAR(10))";

int SQLiteLoadOnce() {
  static int n = 0;
  const QString connection = QStringLiteral("bench_core_start_%1").arg(++n);
  int count = 0;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open()) return -1;
    QSqlQuery(db).exec(QString::fromLatin1(kCreate));
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO FIELDS VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const TFieldRow& r : FieldRows()) {
      insert.addBindValue(r.Table);
      insert.addBindValue(r.Name);
      insert.addBindValue(r.Type);
      insert.addBindValue(r.Len);
      insert.addBindValue(r.Dec);
      insert.addBindValue(r.Cnt);
      insert.addBindValue(r.Long);
      insert.addBindValue(r.Unit);
      insert.exec();
    }
    db.commit();
    QSqlQuery c(db);
    if (c.exec(QStringLiteral("SELECT COUNT(*) FROM FIELDS")) && c.next()) count = c.value(0).toInt();
  }
  QSqlDatabase::removeDatabase(connection);
  return count;
}

const QString& CsvFile() {
  static const QString file = [] {
    const QString name = Dir().filePath(QStringLiteral("fields.csv"));
    QFile f(name);
    f.open(QIODevice::WriteOnly);
    QTextStream out(&f);
    for (const TFieldRow& r : FieldRows())
      out << r.Table << ',' << r.Name << ',' << r.Type << ',' << r.Len << ',' << r.Dec << ',' << r.Cnt << ",\"" << r.Long
          << "\"," << r.Unit << '\n';
    return name;
  }();
  return file;
}

// --- benchmarks ----------------------------------------------------------------------------

void BM_ObjectTypeCoreStart150x10x40(benchmark::State& state) {
  const qint64 bytes = GeneratedLibrary();
  if (CoreStartOnce() != kObjectTypes * kTablesPerType) state.SkipWithError("not every structure was loaded");
  for (auto _ : state) benchmark::DoNotOptimize(CoreStartOnce());
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ObjectTypeCoreStart150x10x40)->Unit(benchmark::kMillisecond);

// The load alone (from the bytes; the structure update, groundwater detection and formulas
// run with it), and the structure checks alone.
void BM_ObjectTypeDefinitionsLoad(benchmark::State& state) {
  GeneratedLibrary();
  QFile f(Folder() + QLatin1String(ObjectTypeDefinitionsFileName));
  f.open(QIODevice::ReadOnly);
  const QByteArray bytes = f.readAll();
  for (auto _ : state) {
    auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
    benchmark::DoNotOptimize(defs->LoadQuarloClassFromBytes(bytes));
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ObjectTypeDefinitionsLoad)->Unit(benchmark::kMillisecond);

void BM_CheckObjectTypeStructures(benchmark::State& state) {
  GeneratedLibrary();
  LoadSystemObjectTypeDefinitions(Folder());
  for (auto _ : state) SystemObjectTypeDefinitions()->CheckObjectTypeStructures();
  FreeSystemObjectTypeDefinitions();
}
BENCHMARK(BM_CheckObjectTypeStructures)->Unit(benchmark::kMillisecond);

void BM_SQLiteLoadFieldTable60000(benchmark::State& state) {
  FieldRows();
  if (SQLiteLoadOnce() != kFieldRows) state.SkipWithError("SQLite did not load every row");
  for (auto _ : state) benchmark::DoNotOptimize(SQLiteLoadOnce());
  state.SetItemsProcessed(state.iterations() * kFieldRows);
}
BENCHMARK(BM_SQLiteLoadFieldTable60000)->Unit(benchmark::kMillisecond);

void BM_sqlite3ImportFieldTable60000(benchmark::State& state) {
  const QByteArray script = QByteArray(kCreate) + ";\n.mode csv\n.import " + CsvFile().toUtf8() +
                            " FIELDS\nSELECT COUNT(*) FROM FIELDS;\n";
  for (auto _ : state) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral(":memory:")});
    if (!p.waitForStarted()) {
      state.SkipWithError("sqlite3 is not installed");
      break;
    }
    p.write(script);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    if (p.readAllStandardOutput().trimmed() != QByteArray::number(kFieldRows)) state.SkipWithError("sqlite3 failed");
  }
  state.SetItemsProcessed(state.iterations() * kFieldRows);
}
BENCHMARK(BM_sqlite3ImportFieldTable60000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 7);
  CheckCoreStart();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  return RunBenchmarksThenPairedRatio(
      argc, argv, pairedRounds, "object-type core start 150x10x40 / SQLite load of 60,000 field rows",
      [] { GeneratedLibrary(); }, [] { return SQLiteLoadOnce(); }, [] { return CoreStartOnce(); });
}
