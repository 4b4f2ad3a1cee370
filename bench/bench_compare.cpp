// Comparing the objects of two databases: two SQLite project files of 10,000 objects of one
// type (general data and 10 layer rows each, a class-data blob beside them), the source's
// layer 3 changed in every tenth object. The system's pass fills both object lists from a
// query node of each database (AddObjectsFromQOM), pairs them (AutoConnectObjects) and builds
// the compare tree (AddCompareObjects); it must leave exactly one compare object per changed
// object. Beside it, as the lower bound, a plain loop reads the same tables of both files
// (registry, general data, layers) ordered by object and record, compares the rows as text
// and counts the objects that differ. Paired rounds (bench/PairedRounds.h) on this thread's
// processor time: printed are one pass of each side, the median ratio system / loop over the
// rounds and the peak memory of the process. With --paired_rounds=0 only the one pass of
// each side is timed.
//
// The check, on the first pass of each side, before the rounds: the compare tree holds one
// compare object for each changed object and no other (objects 10, 20, ... paired with their
// own numbers), and the loop finds those objects and no other; a difference ends the program
// with status 1.
//
//   build/test/bench/bench_compare [--objects=N] [--paired_rounds=N]
#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <stdexcept>

#include "BenchChecks.h"
#include "BenchObjects.h"
#include "BenchSQLite.h"
#include "PairedRounds.h"
#include "base/EXT_INIT.h"
#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_QuarloCompareProcessing.h"
#include "objectdata/ObjectDataClasses.h"
#include "platform/Registry.h"

namespace {
using namespace BenchObjects;
const QString kProjectID = QStringLiteral("AB0001"), kProjectGUID = QStringLiteral("{BENCH-CMP}");

// An executed query node of a database that lists objects 1 .. Count of the project.
class TBenchQueryNode : public IQuarloCompareNode {
 public:
  TBenchQueryNode(TGClass_Database& ADatabase, int ACount) : FDatabase(ADatabase) {
    for (int i = 1; i <= ACount; ++i) FObjects.append({ShortName(i), kProjectID, i});
  }
  TGClass_Database* GetDatabase() const override { return &FDatabase; }
  TCompareNodeKind CompareNodeKind() const override { return cnk_ObjectQuery; }
  QString NodeName() const override { return {}; }
  QString PRJ_ID() const override { return kProjectID; }
  qint32 LOC_ID() const override { return 0; }
  bool QueryExecuted() const override { return true; }
  QList<TCompareQueryObject> QueryObjects() const override { return FObjects; }

 private:
  TGClass_Database& FDatabase;
  QList<TCompareQueryObject> FObjects;
};

// The plain loop over one file's rows of a table: prepared, stepped, each column as text.
struct TRowReader {
  TBenchSQLite& Lib;
  void* Stmt = nullptr;
  int Columns = 0;
  const unsigned char* (*Text)(void*, int) = nullptr;
  TRowReader(TBenchSQLite& ALib, const QByteArray& ASQL) : Lib(ALib) {
    Text = reinterpret_cast<const unsigned char* (*)(void*, int)>(dlsym(Lib.Handle, "sqlite3_column_text"));
    auto count = reinterpret_cast<int (*)(void*)>(dlsym(Lib.Handle, "sqlite3_column_count"));
    if (!Text || !count || Lib.prepare(Lib.Db, ASQL.constData(), -1, &Stmt, nullptr) != 0)
      throw std::runtime_error("the loop's statement did not prepare");
    Columns = count(Stmt);
  }
  ~TRowReader() { Lib.finalize(Stmt); }
  bool Next() { return Lib.step(Stmt) == 100; }  // SQLITE_ROW
  QByteArray Cell(int AColumn) const {
    const unsigned char* t = Text(Stmt, AColumn);
    return t ? QByteArray(reinterpret_cast<const char*>(t)) : QByteArray();
  }
};

// The loop: the objects whose rows differ in any of the tables (their numbers into ADiffering
// when given).
int LoopDifferingObjects(TBenchSQLite& ADest, TBenchSQLite& ASource, const QStringList& ATables,
                         QSet<QByteArray>* ADiffering = nullptr) {
  QSet<QByteArray> differing;
  for (const QString& table : ATables) {
    const QByteArray sql = "SELECT LOCID, * FROM " + table.toUtf8() + " WHERE PRJ_ID = '" + kProjectID.toUtf8() +
                           "' ORDER BY LOCID" + (table.endsWith(u"LOCREG") ? "" : ", RECID");
    TRowReader d(ADest, sql), s(ASource, sql);
    if (d.Columns != s.Columns) throw std::runtime_error("the two files' tables differ in their columns");
    for (;;) {
      const bool dn = d.Next(), sn = s.Next();
      if (!dn || !sn) {
        if (dn != sn) throw std::runtime_error("the two files hold different row counts");
        break;
      }
      for (int c = 0; c < d.Columns; ++c)
        if (d.Cell(c) != s.Cell(c)) {
          differing.insert(d.Cell(0));
          break;
        }
    }
  }
  if (ADiffering) *ADiffering = differing;
  return int(differing.size());
}

QByteArray PeakMemory() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly))
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmHWM:")) return line.mid(6).trimmed();
  return "unknown";
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  const int objects = TakeSizeArgument(argc, argv, "objects", 10000);
  LoadAllStringResources();
  RegisterObjectDataClasses();
  RegisterConversionClasses();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  MakeLibrary();
  QTemporaryDir dir;
  const QString destFile = dir.filePath(QStringLiteral("main.db")), sourceFile = dir.filePath(QStringLiteral("archive.db"));
  QFile(destFile).open(QIODevice::WriteOnly);
  QFile(sourceFile).open(QIODevice::WriteOnly);
  RegWriteString(QStringLiteral("Database"), QStringLiteral("MAIN"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;Database=") + destFile);
  RegWriteString(QStringLiteral("Database"), QStringLiteral("ARCHIVE"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;Database=") + sourceFile);
  try {
    const QByteArray blob = ClassDataBlob();
    const double built = WallSeconds();
    auto dest = NewDatabase(QStringLiteral("MAIN"));
    auto source = NewDatabase(QStringLiteral("ARCHIVE"));
    for (TGClass_Database* db : {dest.get(), source.get()}) {
      OpenWithBenchType(*db);
      InsertBenchProject(*db, kProjectID, kProjectGUID, objects, blob);
    }
    TQXOBASDatabase& sourceLink = *source->QXODatabase();
    // Every tenth object of the source has another third layer.
    sourceLink.ExecuteSQL(QStringLiteral("UPDATE %1 SET PETRO = 'Kies, sandig' WHERE PRJ_ID = '%2' AND RECID = 3 "
                                         "AND LOCID % 10 = 0")
                              .arg(Physical(sourceLink, kLayerTable), kProjectID));
    const int expected = objects / 10;
    const QStringList tables{Physical(sourceLink, QStringLiteral("LOCREG")), Physical(sourceLink, kGeneral),
                             Physical(sourceLink, kLayerTable)};
    printf("two projects of %d objects built in %.0f ms; %d differ\n", objects, (WallSeconds() - built) * 1000,
           expected);
    fflush(stdout);

    TBenchSQLite destLib, sourceLib;
    if (!destLib.LoadOnFile(destFile.toUtf8().constData()) || !sourceLib.LoadOnFile(sourceFile.toUtf8().constData()))
      throw std::runtime_error("libsqlite3.so.0 not found or a file not opened");
    const TBenchQueryNode destNode(*dest, objects), sourceNode(*source, objects);
    int systemFound = -1, loopFound = -1;
    // The first pass of each side is checked (see the head of the file).
    bool check = true;
    std::vector<QString> known;
    for (int i = 10; i <= objects; i += 10) known.push_back(QStringLiteral("%1 with %1").arg(i));
    const auto byNumber = [](const QString& a, const QString& b) {
      return a.section(u' ', 0, 0).toInt() < b.section(u' ', 0, 0).toInt();
    };
    const auto system = [&] {
      TQuarloPtr<TGClass_QuarloCompareProcessing> processing = TGClass_QuarloCompareProcessing::CreateRoot();
      processing->AddObjectsFromQOM(destNode, aot_Destination);
      processing->AddObjectsFromQOM(sourceNode, aot_Source);
      processing->AutoConnectObjects();
      processing->AddCompareObjects();
      if (processing->SyncObjects().Count() != objects) throw std::runtime_error("not every object was paired");
      systemFound = int(processing->CompareObjects()->Objects().size());
      if (systemFound != expected) throw std::runtime_error("the compare tree holds other objects than differ");
      if (check) {
        std::vector<QString> paired;
        for (const TGClass_QuarloCompareObject* o : processing->CompareObjects()->Objects())
          paired.push_back(QStringLiteral("%1 with %2").arg(o->DestObjectID()).arg(o->SourceObjectID()));
        std::sort(paired.begin(), paired.end(), byNumber);
        BenchCheckSameList("the compare tree's objects (destination with source)", paired, known);
      }
    };
    const auto loop = [&] {
      QSet<QByteArray> differing;
      loopFound = LoopDifferingObjects(destLib, sourceLib, tables, check ? &differing : nullptr);
      if (loopFound != expected) throw std::runtime_error("the loop found other objects than differ");
      if (check) {
        std::vector<QString> found;
        for (const QByteArray& id : differing) found.push_back(QStringLiteral("%1 with %1").arg(QString::fromUtf8(id)));
        std::sort(found.begin(), found.end(), byNumber);
        BenchCheckSameList("the objects the loop finds differing", found, known);
      }
    };
    // One timed pass of each side; with rounds, the paired ratio over them as well.
    const double wallStart = WallSeconds();
    double start = BenchThreadSeconds();
    system();
    const double systemSeconds = BenchThreadSeconds() - start, systemWall = WallSeconds() - wallStart;
    start = BenchThreadSeconds();
    loop();
    const double loopSeconds = BenchThreadSeconds() - start;
    check = false;
    if (BenchCheckFailedFlag()) return BenchExitStatus();
    printf("compare of %d objects, one pass: system %.3f s (wall %.3f s, %d compare objects), loop %.3f s (%d "
           "objects differ), ratio %.1f; peak memory %s\n",
           objects, systemSeconds, systemWall, systemFound, loopSeconds, loopFound,
           loopSeconds > 0 ? systemSeconds / loopSeconds : 0.0, PeakMemory().constData());
    fflush(stdout);
    if (rounds > 0)
      printf("median ratio system/loop over %d paired rounds: %.1f; peak memory %s\n", rounds,
             PairedRatio(rounds, loop, system), PeakMemory().constData());
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return BenchExitStatus();
}
