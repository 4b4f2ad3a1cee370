// The selection of rows: MakeSelection with a numeric comparison and a pattern match over
// 100,000 records (--rows=N: N records), beside SQLite running the same condition (GLOB for the case-sensitive
// match) over the same rows in an in-memory table in the same run, in two ways: counting the
// rows that pass, and deleting those that fail from a copy of the table (the peer that does
// what MakeSelection does). All sides are checked to keep the same rows, and each
// round of passes gives the ratios of their processor times (bench/PairedRounds.h); the
// copies of the rows that MakeSelection and the deleting peer work on are made outside the
// timed part.
//
// SQLite is the system library, opened at run time (libsqlite3.so.0), so the program needs
// neither its headers nor a link to it; without it nothing can be compared and the program
// ends with an error. The rows of every pass of MakeSelection, the timed ones included, are
// checked against those SQLite keeps, outside the timed part.
//
//   bench_selection [--paired_rounds=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchSQLite.h"
#include "bench/BenchChecks.h"
#include "bench/PairedRounds.h"
#include "objectmodel/Quarlo.ItemPool.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"

namespace {

int kRows = 100000;  // --rows=N
const char* const kSelection = "($DEPTH$ > 50) and ($NAME$ LIKE 'Sand%')";
const char* const kSqlCondition = "depth > 50 AND name GLOB 'Sand*'";

const char* const kNames[] = {"Sand", "Sandstone", "sand", "Clay", "Silt", "Gravel", "SAND", "Sandy clay"};

QString NameOf(int i) { return QString::fromLatin1(kNames[i % 8]) + u' ' + QString::number(i); }
double DepthOf(int i) { return double((i * 37) % 1000) / 10.0; }

TQuarloPtr<TGClass_Table> MakeTable() {
  auto table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
  fields->AddTextFieldDef(QStringLiteral("NAME"), 40);
  fields->AddDoubleFieldDef(QStringLiteral("DEPTH"));
  for (int i = 0; i < kRows; ++i) {
    TGClass_Record* r = table->AppendRecord();
    r->SetValue(0, NameOf(i));
    r->SetValue(1, QString::number(DepthOf(i), 'f', 1));
  }
  return table;
}

// The few library calls the comparison needs.
struct TSQLite : TBenchSQLite {
  // The rows of the table in an in-memory table t(name, depth).
  bool Fill() {
    if (exec(Db, "CREATE TABLE t(name TEXT, depth REAL); BEGIN", nullptr, nullptr, nullptr) != 0) return false;
    void* st = nullptr;
    if (prepare(Db, "INSERT INTO t VALUES(?1, ?2)", -1, &st, nullptr) != 0) return false;
    for (int i = 0; i < kRows; ++i) {
      const std::string name = NameOf(i).toStdString();
      bind_text(st, 1, name.c_str(), int(name.size()), reinterpret_cast<void (*)(void*)>(-1));  // transient
      bind_double(st, 2, DepthOf(i));
      if (step(st) != 101) return false;  // SQLITE_DONE
      reset(st);
    }
    finalize(st);
    return exec(Db, "COMMIT", nullptr, nullptr, nullptr) == 0;
  }
  // The number of rows that satisfy the condition.
  long long Count() {
    void* st = nullptr;
    const std::string sql = std::string("SELECT count(*) FROM t WHERE ") + kSqlCondition;
    if (prepare(Db, sql.c_str(), -1, &st, nullptr) != 0) return -1;
    long long n = -1;
    if (step(st) == 100) n = column_int64(st, 0);  // SQLITE_ROW
    finalize(st);
    return n;
  }
  // A copy w of the rows (not timed), then the rows of w that fail the condition deleted
  // (timed: Seconds, processor time); the number of rows w keeps, -1 on a failure.
  long long DeleteFailing(double& Seconds) {
    if (exec(Db, "DROP TABLE IF EXISTS w; CREATE TABLE w AS SELECT * FROM t", nullptr, nullptr, nullptr) != 0) return -1;
    const std::string sql = std::string("DELETE FROM w WHERE NOT (") + kSqlCondition + ")";
    const double start = BenchThreadSeconds();
    const int rc = exec(Db, sql.c_str(), nullptr, nullptr, nullptr);
    Seconds = BenchThreadSeconds() - start;
    if (rc != 0) return -1;
    void* st = nullptr;
    if (prepare(Db, "SELECT count(*) FROM w", -1, &st, nullptr) != 0) return -1;
    long long n = -1;
    if (step(st) == 100) n = column_int64(st, 0);  // SQLITE_ROW
    finalize(st);
    return n;
  }
  // The row numbers (from 1) of the rows w keeps, in order.
  std::vector<long long> KeptRows() {
    std::vector<long long> rows;
    void* st = nullptr;
    if (prepare(Db, "SELECT rowid FROM w ORDER BY rowid", -1, &st, nullptr) != 0) return rows;
    while (step(st) == 100) rows.push_back(column_int64(st, 0));  // SQLITE_ROW
    finalize(st);
    return rows;
  }
};

// The bytes the heap hands out at the moment (glibc's count, blocks of their own included).
long long HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return (long long)(m.uordblks + m.hblkhd);
}

long long gTableBytes = 0;      // what the table of the rows took on the heap
long long gTablePoolBytes = 0;  // of it, the blocks of the item pool (records, their items and value blocks)

TGClass_Table* SourceTable() {
  static TQuarloPtr<TGClass_Table> table = [] {
    const long long before = HeapBytes();
    const long long poolBefore = QuarloItemPoolBytesInUse();
    TQuarloPtr<TGClass_Table> t = MakeTable();
    gTableBytes = HeapBytes() - before;
    gTablePoolBytes = QuarloItemPoolBytesInUse() - poolBefore;
    return t;
  }();
  return table.get();
}

// The row numbers (from 1, as SQLite numbers them) of the rows a selection kept, in order,
// each with its depth and name as stored (a row whose values changed counts as row -1).
std::vector<long long> RowsOf(TGClass_Table& AWork) {
  std::vector<long long> rows;
  for (int r = 0; r < AWork.RecordCount(); ++r) {
    const QString name = AWork.GetRecord(r)->GetValue(0);
    const int i = name.mid(name.lastIndexOf(u' ') + 1).toInt();
    rows.push_back(name == NameOf(i) && AWork.GetRecord(r)->GetValue(1) == QString::number(DepthOf(i), 'f', 1) ? i + 1 : -1);
  }
  return rows;
}

// The rows the deleting peer keeps, which every pass of MakeSelection must keep, and the
// passes checked.
std::vector<long long> gExpectedRows;
int gPassesChecked = 0;

// One MakeSelection over a fresh copy of the rows; the copy and the check of the kept rows
// against gExpectedRows are not timed. Seconds of processor time.
double SelectionPass(int& Kept) {
  auto work = TGClass_Table::CreateRoot();
  work->TableStructure()->AssignClass(SourceTable()->TableStructure());
  work->TableData()->AppendRecords(*SourceTable()->TableData());
  const double start = BenchThreadSeconds();
  work->TableData()->MakeSelection(work->TableStructure()->FieldDefs(), QString::fromLatin1(kSelection), u'%', u'_');
  const double seconds = BenchThreadSeconds() - start;
  Kept = work->RecordCount();
  ++gPassesChecked;
  BenchCheckSameList("the rows pass " + std::to_string(gPassesChecked) + " of MakeSelection keeps against those SQLite keeps",
                     RowsOf(*work), gExpectedRows);
  return seconds;
}

void BM_MakeSelection(benchmark::State& state) {
  int kept = 0;
  for (auto _ : state) {
    state.SetIterationTime(SelectionPass(kept));
  }
  state.counters["kept"] = kept;
}
BENCHMARK(BM_MakeSelection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // --paired_rounds=N (default 7) and --rows=N (default 100,000) are this program's own.
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 7);
  kRows = TakeSizeArgument(argc, argv, "rows", 100000);
  RegisterTableClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;
  benchmark::Initialize(&argc, argv);

  TSQLite lite;
  const bool loaded = lite.Load();
  const long long liteBefore = loaded && lite.memory_used ? lite.memory_used() : 0;
  if (!loaded || !lite.Fill()) {
    BenchCheckFailed("SQLite: libsqlite3.so.0 not usable: no pass of MakeSelection can be checked");
    benchmark::Shutdown();
    return BenchExitStatus();
  }
  const long long expected = lite.Count();
  SourceTable();
  if (lite.memory_used) {
    const long long liteBytes = lite.memory_used() - liteBefore;
    std::printf("memory of the rows: table %.1f MB (%lld bytes a row), SQLite %.1f MB (%lld bytes a row), %.1fx\n",
                double(gTableBytes) / 1e6, gTableBytes / kRows, double(liteBytes) / 1e6, liteBytes / kRows,
                liteBytes > 0 ? double(gTableBytes) / double(liteBytes) : 0.0);
    // Not a figure of the comparison: where the table's bytes lie (the pool's blocks as handed
    // out; the rest is the heap's: texts, the row list, the pool's unused room).
    std::printf("of the table's bytes a row: item pool blocks %lld, other heap %lld\n", gTablePoolBytes / kRows,
                (gTableBytes - gTablePoolBytes) / kRows);
  }
  // The deleting peer's copy is made after the memory of the rows is taken.
  double deleteSeconds = 0;
  const long long keptByDelete = lite.DeleteFailing(deleteSeconds);
  gExpectedRows = lite.KeptRows();
  int kept = 0;
  SelectionPass(kept);
  std::printf("rows %d, kept by MakeSelection %d, by SQLite %lld (counting), %lld (deleting)\n", kRows, kept, expected,
              keptByDelete);
  // The check of the work: the rows every pass of MakeSelection keeps are those the deleting
  // peer keeps, row by row in order, and as many as SQLite counts.
  if (!BenchCheckEqual("the rows SQLite counts against those it keeps deleting", keptByDelete, expected) ||
      BenchCheckFailedFlag()) {
    benchmark::Shutdown();
    return BenchExitStatus();
  }
  benchmark::RunSpecifiedBenchmarks();
  // Paired rounds by hand: the untimed copies stay outside the measured part. Each round runs
  // the three sides, MakeSelection first in the even rounds and last in the odd ones.
  std::vector<double> ratios, deleteRatios, oursTimes, theirTimes, deleteTimes;
  for (int r = 0; r < pairedRounds; ++r) {
    double ours = 0, theirs = 0, deleting = 0;
    const auto runOurs = [&] { ours = SelectionPass(kept); };
    const auto runPeers = [&] {
      const double start = BenchThreadSeconds();
      const long long counted = lite.Count();
      theirs = BenchThreadSeconds() - start;
      BenchCheckEqual("the rows SQLite counts in round " + std::to_string(r + 1), counted, expected);
      BenchCheckEqual("the rows SQLite keeps deleting in round " + std::to_string(r + 1), lite.DeleteFailing(deleting),
                      expected);
    };
    if (r % 2 == 0) {
      runOurs();
      runPeers();
    } else {
      runPeers();
      runOurs();
    }
    if (theirs > 0) ratios.push_back(ours / theirs);
    if (deleting > 0) deleteRatios.push_back(ours / deleting);
    oursTimes.push_back(ours);
    theirTimes.push_back(theirs);
    deleteTimes.push_back(deleting);
  }
  const auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  if (!ratios.empty())
    std::printf("%-58s = %.2f (median of %d rounds)\n", "MakeSelection / SQLite, same condition and rows",
                median(ratios), int(ratios.size()));
  if (!deleteRatios.empty())
    std::printf("%-58s = %.2f (median of %d rounds)\n", "MakeSelection / SQLite deleting the failing rows",
                median(deleteRatios), int(deleteRatios.size()));
  if (!oursTimes.empty())
    std::printf("median times: MakeSelection = %.2f ms, SQLite counting = %.2f ms, deleting = %.2f ms\n",
              median(oursTimes) * 1e3, median(theirTimes) * 1e3, median(deleteTimes) * 1e3);
  std::printf("passes of MakeSelection checked: %d\n", gPassesChecked);
  lite.close(lite.Db);
  benchmark::Shutdown();
  return BenchExitStatus();
}
