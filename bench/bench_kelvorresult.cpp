// The import of numbered result files of the calculation program into an in-memory object
// store: 1,000 files of three objects each (analysis, ground-model and foundation result,
// with a data set and a data-point container), in paired rounds beside /usr/bin/python3
// parsing the same files with xml.etree (bench/bench_kelvorresult_peer.py). Both sides are
// timed by the wall clock, since the peer runs in a process of its own; the printed ratio is
// the median of peer time / import time.
//
// The database side follows: the same files imported through the object data access into a
// project database (TKelvorDatabaseResultStore: three new objects, their data sequences and
// saves, one transaction per file), on a SQLite file and, when QUARLO_TEST_PG is set, on
// PostgreSQL, paired the same way with the peer parsing the same files. Between rounds the
// objects a round made are removed (untimed), so that every round starts from the generator
// alone. --db_files=N imports only the first N files there (1,000 unless given).
//
// The check, whatever the filter, before everything else: one import of all files into the
// in-memory store against the peer's parse of the same files (bench_kelvorresult_peer.py
// --values): file by file the three results' names, every data sequence's rows (depths and
// values as numbers) and every data point's values; the database side's first pass must
// store three objects and one data sequence a file. A difference ends the program with
// status 1.
//
//   source scripts/db-servers.sh; quarlo_db_start; build/bench/bench/bench_kelvorresult; quarlo_db_stop
//   bench_kelvorresult [--paired_rounds=N] [--db_files=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "../tests/ground/analysis/KelvorOpenLocation.h"
#include "../tests/support/TestTableStructures.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "bench/BenchChecks.h"
#include "bench/BenchServers.h"
#include "bench/PairedRounds.h"
#include "database/TG_DatabaseSettings.h"
#include "ground/analysis/AnalysisClasses.h"
#include "ground/analysis/TG_KelvorAnalyseExecute.h"
#include "ground/analysis/TG_KelvorDatabaseResultStore.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "ground/analysis/TG_KelvorObjectData.h"
#include "ground/analysis/TG_KelvorRunData.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorLocation.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Table.h"

namespace {

constexpr int FileCount = 1000;
const char* const TypeGUID = "{AAAAAAAA-0000-0000-0000-000000000001}";

// The dynamic measurement tables as the import fills them: each record "TABLE: name=value, ..."
// (what the check compares with the peer's data points).
class TBenchTables : public IKelvorDynamicTables {
 public:
  QStringList Tables;
  QStringList Records;
  void RemoveAllTables() override {
    Tables.clear();
    Records.clear();
  }
  int AddTable(const QString& ADescriptor, const QString&, int) override {
    Tables << ADescriptor;
    return int(Tables.size()) - 1;
  }
  void AddField(int, const TKelvorDynamicField&) override {}
  int AppendRecord(int ATable) override {
    Records << Tables.value(ATable) + QStringLiteral(":");
    return int(Records.size()) - 1;
  }
  bool SetFieldValue(int, int ARecord, const QString& AName, const QString& AValue) override {
    if (ARecord < 0 || ARecord >= Records.size()) return false;
    QString& record = Records[ARecord];
    record += (record.endsWith(u':') ? QStringLiteral(" ") : QStringLiteral(", ")) + AName + u'=' + AValue;
    return true;
  }
};

class TBenchObject : public IKelvorResultObject {
 public:
  TQuarloPtr<TKelvorOpenLocation> Loc = TKelvorOpenLocation::CreateRoot();
  TBenchTables Dynamic;
  // Each data sequence "NAME: row; row": its rows as the import made them.
  QStringList Sequences;
  qint64 LocID() const override { return 0; }
  TG_Quarlo* ClassData() override { return Loc->GetChildObject(1); }
  IKelvorLocationObject* Location() override { return Loc.get(); }
  void RemoveAllDataSequences() override { Sequences.clear(); }
  void AddDataSequence(const QString& AName, const QStringList& ARows, const QString&) override {
    Sequences << AName + QStringLiteral(": ") + ARows.join(QStringLiteral("; "));
  }
  bool HasProfileTable() override { return false; }
  void UpdateSummaryTable() override {}
  IKelvorDynamicTables* DynamicMeasurementData() override { return &Dynamic; }
  void Save() override {}
};

class TBenchStore : public IKelvorResultStore, public IKelvorObjectData {
 public:
  std::vector<std::unique_ptr<TBenchObject>> Objects;
  IKelvorResultObject* NewObject(const QString& Descriptor) override {
    auto o = std::make_unique<TBenchObject>();
    o->Loc->InitQuarloClass(Descriptor == QStringLiteral("Q1GRGRM")    ? TGClass_KelvorO_GroundMass::StaticClass()
                            : Descriptor == QStringLiteral("Q1GRACTN") ? TGClass_KelvorO_Foundation::StaticClass()
                                                                        : TGClass_KelvorO_AnalyseExecute::StaticClass(),
                            1);
    Objects.push_back(std::move(o));
    return Objects.back().get();
  }
  void DeleteObject(IKelvorResultObject*) override {}
  bool StartTransaction() override { return false; }
  void Commit() override {}
  void Rollback() override {}
  std::vector<TQuarloPtr<TG_Quarlo>> KELVOR_ReadObjects(const QString&, bool, int, const QString&) override { return {}; }
  bool KELVOR_HasResultObject(const QString&) override { return false; }
  QList<TKelvorObjectRow> KELVOR_ReadChildRows(const QString&) override { return {}; }
  void OBJECT_Delete(const TKelvorObjectRow&) override {}
};

QByteArray ResultFile(int N) {
  QString depths, values, points;
  for (int i = 0; i < 50; ++i) {
    depths += (i ? QStringLiteral(",") : QString()) + QString::number(i * 0.5);
    values += (i ? QStringLiteral(",") : QString()) + QString::number(N + i);
    points += QStringLiteral("<DataPoint><v name=\"Z\">%1</v><v name=\"Q\">%2</v></DataPoint>").arg(i).arg(N * i);
  }
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><AnalysisResult kernel-name=\"bench\" kernel-version=\"1\" "
             "run-date=\"2024-03-05\" run-time=\"14:30:00\"><Messages><Message>m</Message></Messages>"
             "<Analysis name=\"Run\" variation=\"V%1\" full-name=\"Run V%1\" tree-name=\"Pile / V%1\">"
             "<parameter name=\"analysisType\" type=\"enum\" value=\"pile\" valueGUID=\"%2\"/></Analysis>"
             "<GroundmassModel name=\"G\" variation=\"V%1\"><GroundUnit><parameter name=\"groundType\" value=\"Sand\"/>"
             "<parameter name=\"zBot\" value=\"%1\"/></GroundUnit></GroundmassModel>"
             "<Action name=\"F\" variation=\"V%1\"><parameter guid=\"{X}\" value=\"1\"/></Action>"
             "<DataSet><parameterSeries name=\"depth1\" unit=\"m\">%3</parameterSeries>"
             "<parameterSeries name=\"q\" unit=\"kPa\" independent-parameter-series=\"depth1\">%4</parameterSeries>"
             "</DataSet><DataPointContainers><DataPointContainer name=\"CURVE\" full-name=\"Curve\"><DataPointHeaders>"
             "<DataPointHeader name=\"Z\" type=\"float\"/><DataPointHeader name=\"Q\" type=\"float\"/></DataPointHeaders>"
             "<DataPoints>%5</DataPoints></DataPointContainer></DataPointContainers></AnalysisResult>")
      .arg(N)
      .arg(QString::fromLatin1(TypeGUID), depths, values, points)
      .toUtf8();
}

struct TBench {
  QTemporaryDir Folder;
  QStringList Files;
  TBenchStore Store;
  TQuarloPtr<TGClass_KelvorO_AnalyseExecute> Generator;
  TBench() {
    RegisterAnalysisClasses();
    LoadAllStringResources();
    SetFormatSettings(TFormatSettings::English());
    TGClass_Kelvor_Config* config = CreateKelvorConfiguration();
    AddItemOf<TGClass_Kelvor_Analyse>(config->GetKelvor_Analyses())->SetGUID(QString::fromLatin1(TypeGUID));
    auto* depth = AddItemOf<TGClass_InputProperty>(config->GetInputProperties());
    depth->SetPropertyGUID(QStringLiteral("{C5B57EBD-231F-436F-B986-F24601D41B18}"));
    depth->SetMacroName(QStringLiteral("GMM_ZBOT"));
    SetKelvorObjectData(&Store);
    SetKelvorResultStore(&Store);
    Generator = TGClass_KelvorO_AnalyseExecute::CreateRoot();
    AddItemOf<TGClass_KelvorO_Analyse>(Generator->GetKelvorO_Analyses())->SetGUID(QString::fromLatin1(TypeGUID));
    for (int n = 1; n <= FileCount; ++n) {
      const QString name = Folder.filePath(QStringLiteral("output_%1.xml").arg(n));
      QFile f(name);
      if (f.open(QIODevice::WriteOnly)) f.write(ResultFile(n));
      Files << name;
    }
  }
  void ImportAll() {
    Store.Objects.clear();
    for (const QString& f : Files) Generator->ReadResult(f);
  }
  // False when the peer could not run. ACount: the first files only (-1: all). AOutput, when
  // given, takes what the peer printed (with "--values": what each file holds).
  bool PeerAll(int ACount = -1, const QStringList& AArguments = {}, QByteArray* AOutput = nullptr) {
    QProcess peer;
    peer.start(QStringLiteral("/usr/bin/python3"), QStringList{PeerScript()} + AArguments);
    if (!peer.waitForStarted(10000)) return false;
    peer.write(((ACount < 0 ? Files : Files.mid(0, ACount)).join(u'\n') + u'\n').toUtf8());
    peer.closeWriteChannel();
    const bool ran =
        peer.waitForFinished(600000) && peer.exitStatus() == QProcess::NormalExit && peer.exitCode() == 0;
    if (AOutput) *AOutput = peer.readAllStandardOutput();
    return ran;
  }
  // In the tree the program was built in: bench/ three or two folders above the program
  // (build/bench/bench/), else beside the source where the compiler saw it (a cached build
  // may name another tree's place), else the working folder's bench/.
  static QString PeerScript() {
    const QString dir = QCoreApplication::applicationDirPath();
    const QString name = QStringLiteral("/bench_kelvorresult_peer.py");
    for (const QString& folder : {dir + QStringLiteral("/../../../bench"), dir + QStringLiteral("/../../bench"),
                                  QFileInfo(QStringLiteral(__FILE__)).absolutePath(), QStringLiteral("bench")}) {
      const QFileInfo peer(folder + name);
      if (peer.exists()) return peer.absoluteFilePath();
    }
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + name;
  }
};

TBench& Bench() {
  static TBench bench;
  return bench;
}

QString Number(const QString& AText) { return QString::number(AText.trimmed().toDouble(), 'f', 6); }

// What the import of the files made, file by file as the peer prints it with --values (see
// bench_kelvorresult_peer.py): the three results' names, each data sequence's rows (depth and
// value as numbers), each dynamic record.
QStringList ImportedValues(const TBenchStore& AStore) {
  QStringList lines, sequences, points;
  const auto flush = [&] {
    lines << sequences << points;
    sequences.clear();
    points.clear();
  };
  for (const auto& object : AStore.Objects) {
    TG_Quarlo* data = object->ClassData();
    if (auto* r = dynamic_cast<TGClass_KelvorO_AnalyseExecute*>(data)) {
      flush();
      lines << QStringLiteral("analysis %1|%2|%3|%4 kernel %5 %6 message %7")
                   .arg(r->Name(), r->VariationName(), r->FullName(), r->TreeName(), r->KernelName(),
                        r->KernelVersion(), r->ExecuteMessage());
      for (const QString& sequence : object->Sequences) {
        const qsizetype colon = sequence.indexOf(QStringLiteral(": "));
        QStringList rows;
        for (const QString& row : sequence.mid(colon + 2).split(QStringLiteral("; "))) {
          const QStringList cells = row.split(u'\t');
          rows << Number(cells.value(0)) + u' ' + Number(cells.value(1));
        }
        sequences << QStringLiteral("sequence ") + sequence.left(colon) + QStringLiteral(": ") +
                         rows.join(QStringLiteral("; "));
      }
      for (const QString& record : object->Dynamic.Records) points << QStringLiteral("point ") + record;
    } else if (auto* g = dynamic_cast<TGClass_KelvorO_GroundMass*>(data)) {
      QStringList units;
      for (TGClass_KelvorO_GroundUnit* unit : ItemsOf<TGClass_KelvorO_GroundUnit>(g->GetKelvorO_GroundUnits()))
        units << unit->GroundType() + QStringLiteral(" at ") + QString::number(unit->Bottom(), 'f', 6);
      lines << QStringLiteral("ground %1|%2 units %3").arg(g->Name(), g->VariationName(), units.join(QStringLiteral(", ")));
    } else if (auto* f = dynamic_cast<TGClass_KelvorO_Foundation*>(data)) {
      lines << QStringLiteral("foundation %1|%2").arg(f->Name(), f->VariationName());
    } else {
      lines << QStringLiteral("an object without result class data");
    }
  }
  flush();
  return lines;
}

// The check, whatever the filter: one import of all files against the peer's parse of them.
void CheckImport(TBench& ABench) {
  ABench.ImportAll();
  QByteArray printed;
  if (!ABench.PeerAll(-1, {QStringLiteral("--values")}, &printed)) {
    BenchCheckFailed("the peer's parse of the result files (/usr/bin/python3 " + TBench::PeerScript().toStdString() +
                     " --values) did not run");
    return;
  }
  QStringList expected = QString::fromUtf8(printed).split(u'\n');
  if (!expected.isEmpty() && expected.back().isEmpty()) expected.removeLast();
  const QStringList imported = ImportedValues(ABench.Store);
  if (!BenchCheckSameList("the imported results against the peer's parse of the files", imported, expected)) return;
  std::printf("check: %lld lines of %d files' imported results equal to the peer's parse\n",
              static_cast<long long>(imported.size()), FileCount);
}

void BM_ImportResultFiles(benchmark::State& state) {
  for (auto _ : state) Bench().ImportAll();
  state.SetItemsProcessed(state.iterations() * FileCount);
}
BENCHMARK(BM_ImportResultFiles)->Unit(benchmark::kMillisecond);

double WallSeconds(const std::function<void()>& F) {
  QElapsedTimer t;
  t.start();
  F();
  return double(t.nsecsElapsed()) * 1e-9;
}

// --- the database side

const QString DbProject = QStringLiteral("AB0001");
const QStringList DbTables{QStringLiteral("LOCREG"),   QStringLiteral("Q1GROOPT"), QStringLiteral("Q1GRANLY"),
                           QStringLiteral("Q1GRGRM"),  QStringLiteral("Q1GRACTN"), QStringLiteral("Q1GRSNDH"),
                           QStringLiteral("Q1GRSNDV"), QStringLiteral("Q1GRDYDA")};

// One structure of the system definitions (a known one is shared): the fields the system
// requires of its table type, then AFields ("NAME:N" numeric, "NAME:B" blob).
void AddDbStructure(TGClass_ObjectTypeDefinitions& ADefs, const QString& ADesc, quint16 AType, quint32 AOptions,
                    const QStringList& AFields) {
  if (!ADefs.FindDefinitionsCoreStructure(ADesc)) AddTestCoreStructure(ADefs, ADesc, AType, AOptions, AFields, 80);
}

// The module's three types: class data first, the shared general table "Q1GROOPT"; the
// analysis results keep their data sequences as blobs and their dynamic measurement data.
void MakeDbLibrary() {
  TGClass_ObjectTypeDefinitions* defs = CreateSystemObjectTypeDefinitions();
  const QStringList general{QStringLiteral("OBJECTGUID"), QStringLiteral("PARENTGUID"), QStringLiteral("OBJECTOPT:N"),
                            QStringLiteral("ANTYPEGUID"), QStringLiteral("RESOBJNAME"), QStringLiteral("LONGNAME"),
                            QStringLiteral("SHORTNAME")};
  for (const QString& type : {QStringLiteral("Q1GRANLY"), QStringLiteral("Q1GRGRM"), QStringLiteral("Q1GRACTN")}) {
    AddDbStructure(*defs, type, 1, 1u << 10, {QStringLiteral("GCLASSDATA:B")});
    AddDbStructure(*defs, QStringLiteral("Q1GROOPT"), 1, 0, general);
    QStringList names{type, QStringLiteral("Q1GROOPT")};
    if (type == QStringLiteral("Q1GRANLY")) {
      AddDbStructure(*defs, QStringLiteral("Q1GRSNDH"), 10, 1,
                     {QStringLiteral("SNDID:N"), QStringLiteral("SNDNAME"), QStringLiteral("PARDESC"),
                      QStringLiteral("SNDDATA:B")});
      AddDbStructure(*defs, QStringLiteral("Q1GRSNDV"), 11, 0,
                     {QStringLiteral("SNDID:N"), QStringLiteral("DEPTH:N"), QStringLiteral("SNDVALUE")});
      AddDbStructure(*defs, QStringLiteral("Q1GRDYDA"), 37, 1u << 10, {QStringLiteral("GCLASSDATA:B")});
      names << QStringLiteral("Q1GRSNDH") << QStringLiteral("Q1GRSNDV") << QStringLiteral("Q1GRDYDA");
    }
    TGClass_ObjectType* t = defs->GetObjectTypes()->AddObjectType(type);
    t->DisplayName_LocalizeStrings()->SetString(gstr_automatic, type);
    t->SetCoreTableDescriptors(names);
  }
}

// The database opened on AConnection with the three types, the project and its generator
// (object 1, one analysis of the configured type); the store installed over it.
struct TDbBench {
  TQuarloPtr<TGClass_Database> DB;
  TQuarloPtr<TGClass_DBData_Object> Access = TGClass_DBData_Object::CreateRoot();
  TQuarloPtr<TGClass_QuarloObject> GeneratorObject;
  TGClass_KelvorO_AnalyseExecute* Generator = nullptr;
  std::unique_ptr<TKelvorDatabaseInstall> Install;

  explicit TDbBench(const QString& AConnection) {
    RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"),
                   AConnection);
    DB = TGClass_Database::CreateRoot();
    DB->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("BENCH"));
    DB->QXODatabase()->DatabaseSettings()->SetUserRegistry(true);
    if (!DB->QuarloOpen(true, QString(), false)) throw std::runtime_error("the empty database did not open");
    for (const QString& type : {QStringLiteral("Q1GRANLY"), QStringLiteral("Q1GRGRM"), QStringLiteral("Q1GRACTN")})
      DB->OBJECT_PrepareLinkedObjectTypes(type, nullptr, QString(), otrop_WithoutLoadingDictionaries, {}, {});
    DB->QXODatabase()->ExecuteSQL(
        QStringLiteral("INSERT INTO LOCPRMGR (PRJ_ID, PRJ_NAME, QUARLOGUID) VALUES ('%1', 'Bench', '{BENCH-A1}')")
            .arg(DbProject));
    auto* listed = AddItemOf<TGClass_ProjectParams>(DB->ProjectList());
    listed->SetPrjID(DbProject);
    listed->SetPrjGUID(QStringLiteral("{BENCH-A1}"));
    QString project = DbProject;
    const qint32 id = Access->OBJECT_New(*DB, QStringLiteral("Q1GRANLY"), project);
    GeneratorObject = TGClass_QuarloObject::Database_Create(DB.get());
    Access->OBJECT_LoadData(*DB, *GeneratorObject, project, id);
    TGClass_Table* table = GeneratorObject->GENDATA_GetQuarloClassTable();
    Generator = dynamic_cast<TGClass_KelvorO_AnalyseExecute*>(table ? table->TableClassData() : nullptr);
    if (!Generator) throw std::runtime_error("the generator has no analysis class data");
    AddItemOf<TGClass_KelvorO_Analyse>(Generator->GetKelvorO_Analyses())->SetGUID(QString::fromLatin1(TypeGUID));
    GeneratorObject->GENDATA_SetQuarloClassTableUpdated();
    Access->OBJECT_SaveData(*DB, *GeneratorObject, 0);
    Install = std::make_unique<TKelvorDatabaseInstall>(*DB, DbProject, Access.get());
  }
  ~TDbBench() {
    Install.reset();
    GeneratorObject.reset();
    DB.reset();
  }
  void ImportAll(const QStringList& AFiles) {
    for (const QString& f : AFiles) Generator->ReadResult(f);
  }
  // The rows of every object but the generator (untimed, between rounds).
  void RemoveResults() {
    TQXOBASDatabase& link = *DB->QXODatabase();
    for (const QString& t : DbTables)
      link.ExecuteSQL(QStringLiteral("DELETE FROM ") + link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + t) +
                      QStringLiteral(" WHERE LOCID > 1"));
  }
  int Count(const QString& ATable) {
    return DB->QXODatabase()
        ->QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") +
                                DB->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + ATable))
        .toInt();
  }
};

void RunDatabaseSide(const char* AServer, const QString& AConnection, TBench& ABench, int AFiles, int ARounds) {
  const QStringList files = ABench.Files.mid(0, AFiles);
  TDbBench db(AConnection);
  // One untimed pass: the project's registry, defaults and table checks are read once, as in
  // a session that has opened its project; its objects are checked and removed.
  db.ImportAll(files);
  const int objects = db.Count(QStringLiteral("LOCREG")) - 1;
  const int sequences = db.Count(QStringLiteral("Q1GRSNDH"));
  if (objects != 3 * AFiles || sequences != AFiles)
    throw std::runtime_error("the import stored other objects than the files describe");
  db.RemoveResults();
  std::vector<double> ratios, imports;
  for (int r = 0; r < ARounds; ++r) {
    double import = 0, peer = 0;
    for (int side = 0; side < 2; ++side) {
      if ((side == 0) == (r % 2 == 0))
        import = WallSeconds([&] { db.ImportAll(files); });
      else
        peer = WallSeconds([&] { ABench.PeerAll(AFiles); });
    }
    db.RemoveResults();
    if (import > 0) ratios.push_back(peer / import);
    imports.push_back(import);
    std::printf("%s round %d: import %.3f s (%.2f ms a file), python3 xml.etree %.3f s\n", AServer, r + 1, import,
                import * 1000 / AFiles, peer);
    std::fflush(stdout);
  }
  std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
  std::nth_element(imports.begin(), imports.begin() + std::ptrdiff_t(imports.size() / 2), imports.end());
  std::printf("%s: %d result files, 3 objects each, into the database: %.2f ms a file; python3 / import = %.3f "
              "(median of %d rounds)\n",
              AServer, AFiles, imports[imports.size() / 2] * 1000 / AFiles, ratios[ratios.size() / 2], ARounds);
  std::fflush(stdout);
}

// Takes --db_files=N out of the arguments; ADefault without it.
int TakeDbFilesArgument(int& argc, char** argv, int ADefault) {
  int value = ADefault;
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a.startsWith(QStringLiteral("--db_files="))) {
      value = std::clamp(a.mid(11).toInt(), 1, FileCount);
      continue;
    }
    argv[out++] = argv[i];
  }
  argc = out;
  return value;
}

void DatabaseSide(TBench& ABench, int AFiles, int ARounds) {
  RegisterObjectDataClasses();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  MakeDbLibrary();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("results.db"));
  QFile(file).open(QIODevice::WriteOnly);
  try {
    RunDatabaseSide("SQLite file", QStringLiteral("DriverID=SQLite;Database=") + file, ABench, AFiles, ARounds);
    TBenchPostgres pg;
    if (CreateBenchPostgres(QStringLiteral("qxo_bench_kelvor_"), pg))
      RunDatabaseSide("PostgreSQL", pg.ConnectionString(), ABench, AFiles, ARounds);
    else
      std::printf("PostgreSQL: QUARLO_TEST_PG is not set, skipped\n");
  } catch (const std::exception& e) {
    BenchCheckFailed(std::string("database side: ") + e.what());
  }
  FreeSystemObjectTypeDefinitions();
  // The in-memory store again for the benchmarks that follow.
  SetKelvorObjectData(&ABench.Store);
  SetKelvorResultStore(&ABench.Store);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  const int dbFiles = TakeDbFilesArgument(argc, argv, FileCount);
  TBench& bench = Bench();
  CheckImport(bench);
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  if (rounds > 0) {
    if (!QFileInfo::exists(TBench::PeerScript()) || !bench.PeerAll()) {
      std::printf("paired rounds: /usr/bin/python3 %s did not run\n", qPrintable(TBench::PeerScript()));
    } else {
      std::vector<double> ratios;
      for (int r = 0; r < rounds; ++r) {
        double import = 0, peer = 0;
        for (int side = 0; side < 2; ++side) {
          if ((side == 0) == (r % 2 == 0))
            import = WallSeconds([&] { bench.ImportAll(); });
          else
            peer = WallSeconds([&] { bench.PeerAll(); });
        }
        if (import > 0) ratios.push_back(peer / import);
        std::printf("round %d: import %.3f s, python3 xml.etree %.3f s\n", r + 1, import, peer);
      }
      std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
      std::printf("%d result files, 3 objects each: python3 / import = %.2f (median of %d rounds)\n", FileCount,
                  ratios[ratios.size() / 2], rounds);
    }
  }
  if (rounds > 0) DatabaseSide(bench, dbFiles, rounds);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return BenchExitStatus();
}
