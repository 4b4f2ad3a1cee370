// Sorting a table by one numeric field: SortBySingleField over 1,000,000 records whose
// values are numeric texts, beside GNU sort -g (a child process, on a file of the same texts)
// and SQLite ORDER BY (the system library opened at run time, over the same values in an
// in-memory table) in the same run. All three orders are checked to agree; each round runs
// the three sides once, the first alternating, and gives the ratio of their processor times
// (our thread's time; the child's user and system time for sort). Restoring the shuffled
// order between passes is not timed.
//
//   bench_table_sort [--paired_rounds=N] [--rows=N] [benchmark flags]
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchSQLite.h"
#include "bench/BenchChecks.h"
#include "bench/PairedRounds.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"

namespace {

int gRows = 1000000;

// Reproducible numeric texts: integers and decimals, negative ones, exponent forms.
std::vector<std::string> MakeValues(int Count) {
  std::vector<std::string> values;
  values.reserve(size_t(Count));
  quint64 seed = 0x9E3779B97F4A7C15ull;
  char buffer[64];
  for (int i = 0; i < Count; ++i) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    const double v = double(qint64(seed >> 20) % 2000000000) / 1000.0 - 1000000.0;
    switch (i % 4) {
      case 0: std::snprintf(buffer, sizeof buffer, "%.3f", v); break;
      case 1: std::snprintf(buffer, sizeof buffer, "%.0f", v); break;
      case 2: std::snprintf(buffer, sizeof buffer, "%.6g", v / 1000.0); break;
      default: std::snprintf(buffer, sizeof buffer, "%.4e", v); break;
    }
    values.emplace_back(buffer);
  }
  return values;
}

struct TOurs {
  TQuarloPtr<TGClass_Table> Table;
  QList<TGClass_Record*> Original;
  void Fill(const std::vector<std::string>& Values) {
    Table = TGClass_Table::CreateRoot();
    Table->TableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("VALUE"));
    for (const std::string& v : Values) Table->AppendRecord()->SetValue(0, QString::fromLatin1(v.c_str()));
    for (int i = 0; i < Table->RecordCount(); ++i) Original.append(Table->GetRecord(i));
  }
  // The shuffled order and the sort numbers as loaded (not timed).
  void Restore() {
    TGClass_TableData* data = Table->TableData();
    data->DeleteAll();
    for (TGClass_Record* r : Original) data->Insert(r);
    data->SetSortIDsByOrder();
  }
  double Pass() {
    Restore();
    const double start = BenchThreadSeconds();
    Table->SortBySingleField(0, u'N');
    return BenchThreadSeconds() - start;
  }
};

double ChildSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// GNU sort -g on the file; the processor time of the child, or -1 when it failed.
double SortPass(const QString& Input, const QString& Output) {
  QProcess sort;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  sort.setProcessEnvironment(env);
  const double before = ChildSeconds();
  sort.start(QStringLiteral("/usr/bin/sort"), {QStringLiteral("-g"), QStringLiteral("-S"), QStringLiteral("50%"),
                                               QStringLiteral("--parallel=1"), QStringLiteral("-o"), Output, Input});
  if (!sort.waitForFinished(600000) || sort.exitStatus() != QProcess::NormalExit || sort.exitCode() != 0) return -1;
  return ChildSeconds() - before;
}

// The few library calls the comparison needs.
struct TSQLite : TBenchSQLite {
  bool Fill(const std::vector<std::string>& Values) {
    if (exec(Db, "CREATE TABLE t(v REAL); BEGIN", nullptr, nullptr, nullptr) != 0) return false;
    void* st = nullptr;
    if (prepare(Db, "INSERT INTO t VALUES(?1)", -1, &st, nullptr) != 0) return false;
    for (const std::string& v : Values) {
      bind_double(st, 1, std::strtod(v.c_str(), nullptr));
      if (step(st) != 101) return false;  // SQLITE_DONE
      reset(st);
    }
    finalize(st);
    return exec(Db, "COMMIT", nullptr, nullptr, nullptr) == 0;
  }
  // Every row in order; the values into Out when given.
  double Pass(std::vector<double>* Out) {
    const double start = BenchThreadSeconds();
    void* st = nullptr;
    if (prepare(Db, "SELECT v FROM t ORDER BY v", -1, &st, nullptr) != 0) return -1;
    double sum = 0;
    while (step(st) == 100) {  // SQLITE_ROW
      const double v = column_double(st, 0);
      sum += v;
      if (Out) Out->push_back(v);
    }
    finalize(st);
    benchmark::DoNotOptimize(sum);
    return BenchThreadSeconds() - start;
  }
};

TOurs& Ours() {
  static TOurs ours;
  return ours;
}

void BM_SortBySingleField(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(Ours().Pass());
  state.counters["rows"] = Ours().Table->RecordCount();
}
BENCHMARK(BM_SortBySingleField)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 5);
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--rows=", 0) == 0) gRows = std::max(1, std::atoi(arg.c_str() + 7));
    else argv[kept++] = argv[i];
  }
  argc = kept;
  RegisterTableClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;

  const std::vector<std::string> values = MakeValues(gRows);
  Ours().Fill(values);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  // The same texts for sort -g.
  QTemporaryDir dir;
  const QString input = dir.filePath(QStringLiteral("values.txt"));
  const QString output = dir.filePath(QStringLiteral("sorted.txt"));
  {
    QFile file(input);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) return 1;
    std::string text;
    for (const std::string& v : values) text += v + '\n';
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) return 1;
  }
  TSQLite lite;
  const bool haveLite = lite.Load() && lite.Fill(values);
  const bool haveSort = SortPass(input, output) >= 0;

  // Cross-check: the three orders give the same sequence of numbers.
  Ours().Pass();
  std::vector<double> ours;
  for (int i = 0; i < Ours().Table->RecordCount(); ++i) ours.push_back(Ours().Table->GetRecord(i)->GetValueReal(0));
  // The check of the timed sort: the numbers in order, and the same sequence as sort -g's
  // output file and SQLite's ORDER BY (the same values, none lost or doubled).
  bool agree = true;
  if (const auto at = std::is_sorted_until(ours.begin(), ours.end()); at != ours.end())
    agree = false, BenchCheckFailed("the sorted table is out of order at record " + std::to_string(at - ours.begin()));
  if (agree && haveSort) {
    QFile file(output);
    std::vector<double> sorted;
    if (!file.open(QIODevice::ReadOnly)) return 1;
    while (!file.atEnd()) sorted.push_back(std::strtod(file.readLine().constData(), nullptr));
    agree = BenchCheckSameList("the sorted table against sort -g's output", ours, sorted);
  }
  if (agree && haveLite) {
    std::vector<double> sorted;
    lite.Pass(&sorted);
    agree = BenchCheckSameList("the sorted table against SQLite's ORDER BY", ours, sorted);
  }
  std::printf("rows %d; sort -g %s; SQLite %s; the orders %s\n", gRows, haveSort ? "ran" : "not usable",
              haveLite ? "ran" : "not usable", agree ? "agree" : "DISAGREE");
  if (!agree) return BenchExitStatus();

  std::vector<double> vsSort, vsLite, oursSeconds, sortSeconds, liteSeconds;
  for (int r = 0; r < pairedRounds; ++r) {
    double o = 0, s = 0, l = 0;
    for (int side = 0; side < 3; ++side) {
      switch ((side + r) % 3) {
        case 0: o = Ours().Pass(); break;
        case 1: s = haveSort ? SortPass(input, output) : 0; break;
        case 2: l = haveLite ? lite.Pass(nullptr) : 0; break;
      }
    }
    oursSeconds.push_back(o);
    if (s > 0) vsSort.push_back(o / s), sortSeconds.push_back(s);
    if (l > 0) vsLite.push_back(o / l), liteSeconds.push_back(l);
  }
  std::printf("median processor seconds over %d rounds: SortBySingleField %.3f, sort -g %.3f, SQLite ORDER BY %.3f\n",
              pairedRounds, Median(oursSeconds), Median(sortSeconds), Median(liteSeconds));
  if (!vsSort.empty()) std::printf("%-50s = %.2f\n", "SortBySingleField / sort -g (paired)", Median(vsSort));
  if (!vsLite.empty()) std::printf("%-50s = %.2f\n", "SortBySingleField / SQLite ORDER BY (paired)", Median(vsLite));
  if (haveLite) lite.close(lite.Db);
  benchmark::Shutdown();
  return BenchExitStatus();
}
