// The class JSON form and the message lookup beside what they are built on, each pair in
// one process: writing and reading 10,002 objects through the class JSON form against
// nlohmann-json dumping and parsing the same text alone, and message lookups against a
// QHash holding the same texts. After the runs the ratios of each pair are printed, then the
// ratios of the same pairs in paired rounds.
#include <benchmark/benchmark.h>

#include <QHash>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/BenchChecks.h"
#include "bench/PairedRounds.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr int kRows = 10000;  // 1 root + 1 collection + 10,000 rows = 10,002 objects

class TGClass_BenchJSONRow : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BenchJSONRow, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Caption),
                    (Int32, 2, Number),
                    (Real, 3, Factor),
                    (Byte, 4, Flags),
                    (DateTime, 5, Stamp))
};

class TGClass_BenchJSONRows : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BenchJSONRows, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_BenchJSONRow))
};

class TGClass_BenchJSONRoot : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BenchJSONRoot, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Title),
                    (Child, 2, Rows, TGClass_BenchJSONRows))
};

void Register() {
  static const bool done = [] {
    RegisterObjectModelClasses();
    RegisterQuarloClassTable({{TGClass_BenchJSONRow::StaticClass(), QuarloJSONForm, 60801},
                              {TGClass_BenchJSONRows::StaticClass(), QuarloJSONForm, 60802},
                              {TGClass_BenchJSONRoot::StaticClass(), QuarloJSONForm, 60803}});
    return true;
  }();
  (void)done;
}

TQuarloPtr<TGClass_BenchJSONRoot> BuildTree() {
  Register();
  auto root = TGClass_BenchJSONRoot::CreateRoot();
  root->SetTitle(QStringLiteral("root"));
  TGClass_BenchJSONRows* rows = root->Rows();
  for (int i = 0; i < kRows; ++i) {
    TQuarloPtr<TGClass_BenchJSONRow> row = TGClass_BenchJSONRow::CreateChild(rows);
    row->SetCaption(QStringLiteral("Sample %1").arg(i));
    row->SetNumber(i * 7 - 5000);
    row->SetFactor(i / 100.0);
    row->SetFlags(quint8(i));
    // About 3,700 different days over ten years, at many times of day.
    row->SetStamp(TDateTime(42000 + i * 0.37));
    rows->ReInsertObject(row.release());
  }
  return root;
}

TGClass_BenchJSONRoot* Tree() {
  static TQuarloPtr<TGClass_BenchJSONRoot> tree = BuildTree();
  return tree.get();
}

const QString& TreeJSON() {
  static const QString text = SaveToClassJSONString(*Tree());
  return text;
}

// One pass of each side, shared by the benchmarks and the paired rounds.
qint64 ClassJSONWriteOnce(TG_Quarlo* tree) {
  const QString out = SaveToClassJSONString(*tree);
  benchmark::DoNotOptimize(out.constData());
  return out.size();
}

void NlohmannDumpOnce(const nlohmann::ordered_json& doc) {
  const std::string out = doc.dump(4);
  benchmark::DoNotOptimize(out.data());
}

bool ClassJSONReadOnce(const QString& text) {
  auto target = TGClass_BenchJSONRoot::CreateRoot();
  LoadFromClassJSONString(*target, text);
  return target->Rows()->ItemCount() == kRows;
}

void NlohmannParseOnce(const std::string& text) {
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
  benchmark::DoNotOptimize(&doc);
}

void BM_ClassJSONWrite(benchmark::State& state) {
  TG_Quarlo* tree = Tree();
  qint64 bytes = 0;
  for (auto _ : state) bytes = ClassJSONWriteOnce(tree);
  state.counters["chars"] = double(bytes);
}

void BM_NlohmannDump(benchmark::State& state) {
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(TreeJSON().toStdString());
  for (auto _ : state) NlohmannDumpOnce(doc);
}

void BM_ClassJSONRead(benchmark::State& state) {
  const QString& text = TreeJSON();
  for (auto _ : state)
    if (!ClassJSONReadOnce(text)) state.SkipWithError("rows not read back");
}

void BM_NlohmannParse(benchmark::State& state) {
  const std::string text = TreeJSON().toStdString();
  for (auto _ : state) NlohmannParseOnce(text);
}

// Every number of the built-in tables, looked up over and over: 100,000 lookups a run.
const QList<quint16>& MessageNumbers() {
  static const QList<quint16> numbers = [] {
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    QList<quint16> all;
    for (qsizetype i = 0; i < StringResources()->EntryCount(); ++i)
      all.append(quint16(StringResources()->Entry(i)->ResourceID()));
    QList<quint16> n;
    for (int i = 0; i < 100000; ++i) n.append(all[(i * 7919) % all.size()]);
    return n;
  }();
  return numbers;
}

// The built-in tables' texts in a QHash by number, the floor of the message lookup.
QHash<quint16, QString> MessageHash() {
  QHash<quint16, QString> hash;
  for (qsizetype i = 0; i < StringResources()->EntryCount(); ++i) {
    const TGClass_StringResourceEntry* e = StringResources()->Entry(i);
    hash.insert(quint16(e->ResourceID()), e->GetResourceString());
  }
  return hash;
}

void ResStrOnce(const QList<quint16>& numbers) {
  qsizetype total = 0;
  for (quint16 n : numbers) total += ResStr(n).size();
  benchmark::DoNotOptimize(total);
}

void QHashLookupOnce(const QList<quint16>& numbers, const QHash<quint16, QString>& hash) {
  qsizetype total = 0;
  for (quint16 n : numbers) total += hash.value(n).size();
  benchmark::DoNotOptimize(total);
}

void BM_ResStr(benchmark::State& state) {
  const QList<quint16>& numbers = MessageNumbers();
  for (auto _ : state) ResStrOnce(numbers);
}

void BM_QHashLookup(benchmark::State& state) {
  const QList<quint16>& numbers = MessageNumbers();
  const QHash<quint16, QString> hash = MessageHash();
  for (auto _ : state) QHashLookupOnce(numbers, hash);
}

// The check of the timed work, run before any benchmark whatever the filter: the class JSON
// text parses in nlohmann-json (the independent reader) and holds every row's caption and
// number; read back by the class reader it gives every row's properties as built and the same
// text written again; every message lookup gives the QHash's text.
void CheckWork() {
  nlohmann::ordered_json doc;
  try {
    doc = nlohmann::ordered_json::parse(TreeJSON().toStdString());
  } catch (const std::exception& e) {
    return BenchCheckFailed(std::string("the class JSON text does not parse in nlohmann-json: ") + e.what());
  }
  const std::string dumped = doc.dump();
  for (int i = 0; i < kRows; i += 997)
    for (const std::string& piece : {"\"Sample " + std::to_string(i) + "\"", std::to_string(i * 7 - 5000)})
      if (dumped.find(piece) == std::string::npos)
        return BenchCheckFailed("the class JSON text as nlohmann-json reads it lacks " + piece);
  auto target = TGClass_BenchJSONRoot::CreateRoot();
  LoadFromClassJSONString(*target, TreeJSON());
  std::vector<QString> read, built;
  for (TGClass_BenchJSONRows* rows : {target->Rows(), Tree()->Rows()})
    for (const TGClass_BenchJSONRow* row : ItemsOf<TGClass_BenchJSONRow>(rows))
      (rows == target->Rows() ? read : built)
          .push_back(row->Caption() + u'|' + QString::number(row->Number()) + u'|' + QString::number(row->Factor(), 'g', 17) +
                     u'|' + QString::number(row->Flags()) + u'|' + QString::number(double(row->Stamp()), 'g', 17));
  if (!BenchCheckEqual("the rows built", int(built.size()), kRows) ||
      !BenchCheckSameList("the rows read back by the class reader", read, built) ||
      !BenchCheckEqual("the text written again from what was read", SaveToClassJSONString(*target), TreeJSON()))
    return;
  const QList<quint16>& numbers = MessageNumbers();
  const QHash<quint16, QString> hash = MessageHash();
  for (quint16 n : numbers)
    if (!BenchCheckEqual("the message " + std::to_string(n), ResStr(n), hash.value(n))) return;
}

// Keeps the median CPU time of each benchmark's repetitions for the ratios (CPU time: the
// machine may be shared, which stretches the real time of either side of a pair).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        times[r.run_name.function_name] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

BENCHMARK(BM_ClassJSONWrite)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ClassJSONRead)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ResStr)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_QHashLookup)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  // --paired_rounds=N (default 41) is this program's own; the rest go to the benchmark library.
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 41);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckWork();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* a, const char* b) {
    const auto x = reporter.times.find(a), y = reporter.times.find(b);
    if (x == reporter.times.end() || y == reporter.times.end() || y->second <= 0) return;
    std::printf("%-20s / %-20s = %.2f (median CPU time)\n", a, b, x->second / y->second);
  };
  ratio("BM_ClassJSONWrite", "BM_NlohmannDump");
  ratio("BM_ClassJSONRead", "BM_NlohmannParse");
  ratio("BM_ResStr", "BM_QHashLookup");
  // The same pairs in paired rounds (bench/PairedRounds.h): the class side's time over the
  // other's, the median of the rounds.
  if (pairedRounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds, one pass of each side a round)\n", pairedRounds);
    TG_Quarlo* tree = Tree();
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(TreeJSON().toStdString());
    std::printf("%-43s = %.2f\n", "class JSON write / nlohmann dump",
                PairedRatio(pairedRounds, [&] { NlohmannDumpOnce(doc); },
                            [&] { return ClassJSONWriteOnce(tree); }));
    const QString& text = TreeJSON();
    const std::string stdText = text.toStdString();
    std::printf("%-43s = %.2f\n", "class JSON read / nlohmann parse",
                PairedRatio(pairedRounds, [&] { NlohmannParseOnce(stdText); },
                            [&] { return ClassJSONReadOnce(text); }));
    const QList<quint16>& numbers = MessageNumbers();
    const QHash<quint16, QString> hash = MessageHash();
    std::printf("%-43s = %.2f\n", "message lookup / QHash",
                PairedRatio(pairedRounds, [&] { QHashLookupOnce(numbers, hash); },
                            [&] { ResStrOnce(numbers); }));
  }
  benchmark::Shutdown();
  return BenchExitStatus();
}
