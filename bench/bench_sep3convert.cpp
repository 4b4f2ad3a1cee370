// SEP1 layer texts into SEP3 through the SEP3 tree converter: --layers=N descriptions (10,000
// unless given) taken in turn from the corpus tests/fixtures/exchange/conversion/
// sep1_corpus.txt, each through the first and second pass, the sub layers and the single
// pass, with the conversion tests' dictionaries and corpus code tables. The plain loop parses
// the same texts, checks them with the SEP3 syntax check and writes them back as SEP3 text;
// the paired ratio is the conversion over the plain loop. Also printed: the repair steps per
// layer, the copies of the tree written back as text per layer and their share of the
// conversion's time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <QFile>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "SEP1Corpus.h"
#include "exchange/conversion/ConversionClasses.h"
#include "objectmodel/TG_StringResources.h"

namespace {

int g_layers = 10000;

struct TBench {
  TBench() {
    RegisterConversionClasses();
    LoadAllStringResources();
    const QList<TSEP1CorpusText> corpus =
        ReadSEP1Corpus(QStringLiteral(QUARLO_SOURCE_DIR "/tests/fixtures/exchange/conversion/sep1_corpus.txt"));
    if (corpus.isEmpty()) {
      std::fprintf(stderr, "the corpus sep1_corpus.txt cannot be read\n");
      std::exit(1);
    }
    for (int i = 0; i < g_layers; ++i) Texts.append(corpus[i % corpus.size()]);
    Tables = MakeSEP1CorpusTables();
  }
  TConversionDictionaries Dictionaries;
  TQuarloPtr<TGClass_SvzCodeTransformer> Tables;
  QList<TSEP1CorpusText> Texts;
};

TBench& Bench() {
  static TBench bench;
  return bench;
}

// All passes over every text; the repair steps in total, and each text's result line in
// ALines when given.
long long ConvertAll(QStringList* ALines = nullptr) {
  TBench& b = Bench();
  TLayerStatistic statistic;
  TSEP3TreeConverter C(&statistic, nullptr, b.Tables.get(), false);
  long long steps = 0;
  for (const TSEP1CorpusText& t : b.Texts) {
    const TSEP1CorpusResult r = ConvertSEP1CorpusText(C, statistic, t);
    steps += r.RepairSteps;
    if (ALines) *ALines << r.Line;
  }
  return steps;
}

// The check of the timed conversion, run before any benchmark whatever the filter: every
// text's results through the passes are those the corpus test holds as committed
// (sep1_corpus_results.txt, the corpus's lines in turn).
void CheckConversion() {
  QFile f(QStringLiteral(QUARLO_SOURCE_DIR "/tests/fixtures/exchange/conversion/sep1_corpus_results.txt"));
  if (!f.open(QIODevice::ReadOnly)) return BenchCheckFailed("the committed results sep1_corpus_results.txt cannot be read");
  const QStringList committed = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  if (committed.isEmpty()) return BenchCheckFailed("sep1_corpus_results.txt holds no results");
  QStringList lines, expected;
  ConvertAll(&lines);
  for (qsizetype i = 0; i < lines.size(); ++i) expected << committed.value(i % committed.size());
  BenchCheckSameList("the conversion's results against the committed ones", lines, expected);
}

// Parse, check and write back every text.
qint64 PlainLoop() {
  TBench& b = Bench();
  TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
  qint64 length = 0;
  for (const TSEP1CorpusText& t : b.Texts) {
    TQuarloTreeSEP3& tree = C.QuarloTree();
    tree.Items()->FreeAll();
    tree.CreateTreeSEP3(t.Field, t.Text, 0, 10, false);
    TTG_ValidInfo info;
    tree.CheckSyntaxSEP3(info, 1);
    length += C.TreeToText(tree, nullptr).size() + info.ErrorNumber;
  }
  return length;
}

void BM_ConvertLayers(benchmark::State& state) {
  Bench();
  long long steps = 0;
  quint64 copies = 0;
  for (auto _ : state) {
    const quint64 before = TSEP3TreeConverterBase::TreeTextCopies();
    steps = ConvertAll();
    copies = TSEP3TreeConverterBase::TreeTextCopies() - before;
  }
  state.counters["repair_steps_per_layer"] = double(steps) / g_layers;
  state.counters["copies_per_layer"] = double(copies) / g_layers;
  state.SetItemsProcessed(state.iterations() * g_layers);
}
BENCHMARK(BM_ConvertLayers)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainParseCheckWrite(benchmark::State& state) {
  Bench();
  for (auto _ : state) benchmark::DoNotOptimize(PlainLoop());
  state.SetItemsProcessed(state.iterations() * g_layers);
}
BENCHMARK(BM_PlainParseCheckWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// One copy of the tree written as text, on the tree of every text.
void BM_TreeTextCopy(benchmark::State& state) {
  TBench& b = Bench();
  TSEP3TreeConverter C(nullptr, nullptr, nullptr, false);
  std::vector<TQuarloPtr<TG_Quarlo>> trees;
  for (const TSEP1CorpusText& t : b.Texts) {
    C.QuarloTree().Items()->FreeAll();
    C.QuarloTree().CreateTreeSEP3(t.Field, t.Text, 0, 10, false);
    trees.push_back(C.QuarloTree().CreateRootClassCopy());
  }
  for (auto _ : state)
    for (const TQuarloPtr<TG_Quarlo>& tree : trees) {
      TQuarloPtr<TG_Quarlo> copy = tree->CreateRootClassCopy();
      benchmark::DoNotOptimize(C.TreeToText(*static_cast<TQuarloTreeSEP3*>(copy.get()), nullptr));
    }
  state.SetItemsProcessed(state.iterations() * g_layers);
}
BENCHMARK(BM_TreeTextCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  g_layers = TakeSizeArgument(argc, argv, "layers", g_layers);
  CheckConversion();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  return RunBenchmarksThenPairedRatio(
      argc, argv, rounds, "conversion through all passes / plain parse, check and write", [] { Bench(); },
      [] { benchmark::DoNotOptimize(PlainLoop()); }, [] { benchmark::DoNotOptimize(ConvertAll()); });
}
