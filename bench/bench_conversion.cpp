// The alternatives of a layer code table: every item's list of the other outputs of its
// input, computed when a table is loaded. A table of --items=N items (50,000 unless given;
// inputs repeat two or three times, outputs from seven). Measured: the load of the table
// from its class stream (which computes the alternatives), the computation alone, and a
// plain loop that groups the same pairs in a hash map and joins each item's alternatives;
// the paired ratio is the computation over the plain loop.
#include <benchmark/benchmark.h>

#include <QHash>
#include <QStringList>
#include <utility>
#include <vector>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_SvzCodeTransformer.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

int g_items = 50000;

std::vector<std::pair<QString, QString>> Pairs() {
  std::vector<std::pair<QString, QString>> pairs;
  pairs.reserve(size_t(g_items));
  for (int i = 0; i < g_items; ++i)
    pairs.emplace_back(QStringLiteral("c%1").arg(i % (g_items * 2 / 5 + 1)), QStringLiteral("o%1").arg(i % 7));
  return pairs;
}

QByteArray TableBytes() {
  RegisterConversionClasses();
  auto d = TGClass_SvzCodeTransformDictionary::CreateRoot();
  for (const auto& [in, out] : Pairs()) d->Items()->AddItem(in, out);
  return d->SaveQuarloClassToBytes();
}

TQuarloPtr<TGClass_SvzCodeTransformDictionary> LoadedTable() {
  static const QByteArray bytes = TableBytes();
  auto d = TGClass_SvzCodeTransformDictionary::CreateRoot();
  d->LoadQuarloClassFromBytes(bytes);
  return d;
}

// The plain loop: the same pairs grouped by input, each item's alternatives joined.
std::vector<QString> PlainGrouping(const std::vector<std::pair<QString, QString>>& pairs) {
  QHash<QString, QList<int>> groups;
  for (int i = 0; i < int(pairs.size()); ++i) groups[pairs[size_t(i)].first] << i;
  std::vector<QString> alternatives(pairs.size());
  for (const QList<int>& group : std::as_const(groups))
    for (int i : group) {
      QStringList others;
      for (int j : group)
        if (pairs[size_t(j)].second != pairs[size_t(i)].second) others << pairs[size_t(j)].second;
      alternatives[size_t(i)] = others.join(u',');
    }
  return alternatives;
}

// The check of the timed work, run before any benchmark whatever the filter: the loaded table
// holds every pair in order, and its alternatives (those of the load and those computed again)
// are the plain loop's, item by item.
void CheckAlternatives() {
  const auto pairs = Pairs();
  const std::vector<QString> plain = PlainGrouping(pairs);
  auto d = LoadedTable();
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<QString> inputs, outputs, alternatives;
    for (const TGClass_SvzCodeTransformItem* item : ItemsOf<TGClass_SvzCodeTransformItem>(d->Items())) {
      inputs.push_back(item->InputCode());
      outputs.push_back(item->OutputCode());
      alternatives.push_back(item->AlternativTranslation());
    }
    std::vector<QString> pairInputs, pairOutputs;
    for (const auto& [in, out] : pairs) {
      pairInputs.push_back(in);
      pairOutputs.push_back(out);
    }
    const std::string when = pass == 0 ? "after the load" : "after the computation";
    if (!BenchCheckSameList("the table's inputs " + when, inputs, pairInputs) ||
        !BenchCheckSameList("the table's outputs " + when, outputs, pairOutputs) ||
        !BenchCheckSameList("the alternatives " + when + " against the plain loop's", alternatives, plain))
      return;
    d->Items()->ComputeAlternatives();
  }
}

void BM_LoadTable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadedTable());
}
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMillisecond);

void BM_ComputeAlternatives(benchmark::State& state) {
  auto d = LoadedTable();
  for (auto _ : state) d->Items()->ComputeAlternatives();
}
BENCHMARK(BM_ComputeAlternatives)->Unit(benchmark::kMillisecond);

void BM_PlainGrouping(benchmark::State& state) {
  const auto pairs = Pairs();
  for (auto _ : state) benchmark::DoNotOptimize(PlainGrouping(pairs));
}
BENCHMARK(BM_PlainGrouping)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int rounds = TakePairedRoundsArgument(argc, argv, 15);
  g_items = TakeSizeArgument(argc, argv, "items", 50000);
  CheckAlternatives();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  TQuarloPtr<TGClass_SvzCodeTransformDictionary> table;
  std::vector<std::pair<QString, QString>> pairs;
  return RunBenchmarksThenPairedRatio(
      argc, argv, rounds, "alternatives / plain hash grouping",
      [&] {
        table = LoadedTable();
        pairs = Pairs();
      },
      [&] { benchmark::DoNotOptimize(PlainGrouping(pairs)); }, [&] { table->Items()->ComputeAlternatives(); });
}
