// The frame query of an object frame for 1,000 objects, each asked by five elements (the
// first runs the statement, the four others take the cached result), on SQLite; paired in
// one run with the SQLite library running the same 1,000 statements (prepared, the object
// identifier bound, every row stepped and read). Each round gives the ratio frame query /
// library of processor time; the median is printed.
//
//   build/release/bench/bench_frame_query [--paired_rounds=N]   (default 7)
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchChecks.h"
#include "BenchSQLite.h"
#include "PairedRounds.h"
#include "base/NumberText.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/elements/TG_GQFrameQuery.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "queries/QueryClasses.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {
// One pass therefore makes 5,000 requests, while the library runs 1,000 statements.
constexpr int kObjects = 1000, kElements = 5;

// Pads the number to four digits: index 0 gives P000010001 and index 999 gives P000011000.
QString ObjectID(int AIndex) { return QStringLiteral("P00001%1").arg(AIndex + 1, 4, 10, QChar(u'0')); }

TQuarloPtr<TGClass_Database> MakeDatabase(const QString& AFile) {
  auto db = TGClass_Database::CreateRoot();
  db->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("BENCH"));
  db->QXODatabase()->QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + AFile, QString(), true);
  TQXO_DF_TabDef defs;
  defs.Add({QStringLiteral("INVID"), quardft_Text, 16, 0, ftString, 0});
  defs.Add({QStringLiteral("NAME"), quardft_Text, 60, 0, ftString, 0});
  defs.Add({QStringLiteral("DEPTH"), quardft_Double, 20, 0, ftFloat, 0});
  db->QXODatabase()->CreateTableInDB(defs, QStringLiteral("QUARLO_LOC_FQ"));
  TQXOTable rows;
  rows.FieldDefs = defs;
  // Three rows for each object, numbered 1 to 3000 without gaps: object 2, row 1 gets 8, the name
  // "Layer 1 of 2" and the depth 1.5. The column positions 0 to 2 follow the order of defs.
  for (int i = 0; i < kObjects; ++i)
    for (int r = 0; r < 3; ++r) {
      TQXO_DF_DataRecord* rec = rows.AppendRecord(i * 3 + r + 1);
      rec->SetStringValue(0, ObjectID(i));
      rec->SetStringValue(1, QStringLiteral("Layer %1 of %2").arg(r).arg(i));
      rec->SetStringValue(2, QString::number(r * 1.5));
    }
  db->QXODatabase()->InsertTableData(QStringLiteral("QUARLO_LOC_FQ"), rows, true);
  // Both sides look rows up by INVID; without the index each statement would scan all 3,000 rows,
  // and the scan would outweigh the work being compared.
  db->QXODatabase()->ExecuteSQL(QStringLiteral("CREATE INDEX FQ_INVID ON QUARLO_LOC_FQ (INVID)"));
  return db;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 7);
  LoadAllStringResources();
  RegisterQueryClasses();
  RegisterGraphicElementClasses();
  // Declared before the connections and so destroyed after them: the folder is removed once db has
  // been released.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.db"));
  TBenchSQLite lib;
  if (!LoadSQLiteOnNewFile(lib, file)) return 1;
  auto db = MakeDatabase(file);
  void* peerDb = lib.Db;
  auto column_text = reinterpret_cast<const unsigned char* (*)(void*, int)>(dlsym(lib.Handle, "sqlite3_column_text"));

  auto query = TGClass_GQSingleQuery::CreateRoot();
  query->SetQueryType(gqsqt_UserSQL);
  // The placeholder stands inside quotes because the identifier is text in SQL; the library's
  // statement binds it instead and needs none.
  query->UserSQL()->SetSQL(QStringLiteral("SELECT NAME, DEPTH FROM QUARLO_LOC_FQ WHERE INVID = '$INVID$'"));
  QList<QByteArray> ids;
  for (int i = 0; i < kObjects; ++i) ids << ObjectID(i).toUtf8();

  long long systemRows = 0;
  auto system = [&] {
    // Cleared results and a new helper make every pass start cold. Otherwise rounds after the
    // first could be answered from results already loaded.
    query->ClearLoadedResults();
    auto helper = TGClass_GQFrameQuery::CreateRoot();
    systemRows = 0;
    for (int i = 0; i < kObjects; ++i) {
      const QString id = QString::fromLatin1(ids[i]);
      for (int e = 0; e < kElements; ++e) {
        TG_Quarlo* result =
            helper->CurrentFrameResultNeeded(db.get(), query.get(), tmofot_location, id, nullptr, false, QString(), false);
        // Rows are counted for the first element only, so the total is 3,000, comparable with the
        // library's, and not 15,000.
        if (e == 0 && result) systemRows += static_cast<TGClass_Table*>(result)->RecordCount();
      }
    }
  };
  long long peerRows = 0;
  auto peer = [&] {
    peerRows = 0;
    long long sum = 0;
    for (const QByteArray& id : ids) {
      void* stmt = nullptr;
      // Prepared anew for each object, as part of the timed work. A failure ends the pass with too
      // few rows, which the check after the first run reports.
      if (lib.prepare(peerDb, "SELECT NAME, DEPTH FROM QUARLO_LOC_FQ WHERE INVID = ?", -1, &stmt, nullptr) != 0) return;
      // The null destructor tells SQLite not to copy the bytes, so they must outlive the
      // statement; ids does.
      lib.bind_text(stmt, 1, id.constData(), int(id.size()), nullptr);
      while (lib.step(stmt) == 100) {  // SQLITE_ROW
        // Both columns are fetched as text, so the library also pays for turning DEPTH into
        // characters. A NULL value gives a null pointer and is passed over.
        for (int c = 0; c < 2; ++c)
          if (const unsigned char* t = column_text(stmt, c)) sum += t[0];
        ++peerRows;
      }
      lib.finalize(stmt);
    }
    peerRows += sum & 0;
  };
  // One untimed run of each side supplies the row counts for the check and warms both up before
  // the rounds.
  system();
  peer();
  // The check of the timed work, before the rounds: as many rows as the library reads, and
  // object by object every element's result (the first run, the others cached) holds the
  // library's rows, names and depths (the depths within 1e-9).
  if (!BenchCheckEqual("the frame query's rows", systemRows, 3LL * kObjects) ||
      !BenchCheckEqual("the library's rows", peerRows, 3LL * kObjects))
    return BenchExitStatus();
  {
    // Drops what the run above loaded, so element 0 is checked on a fresh result and elements 1 to
    // 4 on repeated requests.
    query->ClearLoadedResults();
    auto helper = TGClass_GQFrameQuery::CreateRoot();
    for (int i = 0; i < kObjects && !BenchCheckFailedFlag(); ++i) {
      const QString id = QString::fromLatin1(ids[i]);
      std::vector<QString> theirs;
      void* stmt = nullptr;
      lib.prepare(peerDb, "SELECT NAME, DEPTH FROM QUARLO_LOC_FQ WHERE INVID = ?", -1, &stmt, nullptr);
      lib.bind_text(stmt, 1, ids[i].constData(), int(ids[i].size()), nullptr);
      // Each row becomes one text such as "Layer 1 of 2|1.5". Both sides format the depth from a
      // number in the same way, so 3 and 3.0 compare equal.
      while (lib.step(stmt) == 100)
        theirs.push_back(QString::fromUtf8(reinterpret_cast<const char*>(column_text(stmt, 0))) + u'|' +
                         QString::number(lib.column_double(stmt, 1), 'g', 12));
      lib.finalize(stmt);
      for (int e = 0; e < kElements; ++e) {
        auto* table = static_cast<TGClass_Table*>(
            helper->CurrentFrameResultNeeded(db.get(), query.get(), tmofot_location, id, nullptr, false, QString(), false));
        std::vector<QString> mine;
        // Without a table the list stays empty and fails against the library's three rows. A depth
        // that is not a number becomes NaN and matches no real depth.
        for (int r = 0; table && r < table->RecordCount(); ++r)
          mine.push_back(table->GetRecord(r)->GetValue(0) + u'|' +
                         QString::number(TextToFloatOrNaN(table->GetRecord(r)->GetValue(1)), 'g', 12));
        if (!BenchCheckSameList("object " + std::to_string(i) + ", element " + std::to_string(e) +
                                    ": the frame query's rows against the library's",
                                mine, theirs))
          break;
      }
    }
    if (BenchCheckFailedFlag()) return BenchExitStatus();
  }
  // The library goes first as side A and the frame query second as side B, so a ratio above 1
  // means the frame query took longer.
  const TPairedFigures f = PairedFigures(rounds, peer, system);
  printf("frame query for %d objects, %d elements each: %.0f ms, SQLite library %.0f ms; median ratio %.2f over %d rounds\n",
         kObjects, kElements, f.SecondsB * 1000, f.SecondsA * 1000, f.Ratio, rounds);
  lib.close(peerDb);
  return BenchExitStatus();
}
