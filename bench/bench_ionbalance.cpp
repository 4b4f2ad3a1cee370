// 100,000 ion balances of random complete water analyses: the preparation alone and the
// preparation with its mode-1 protocol, in paired rounds. bench/bench_ionbalance_peer.py
// computes the same balances with numpy; with QUARLO_BENCH_IONBALANCE_OUT=<file> this
// program writes its analyses and errors there for the peer to compare.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <random>
#include <vector>

#include "PairedRounds.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_DiagParams.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr int kAnalyses = 100000;

// Ca, Mg, Na, K, HCO3, Cl, SO4 in mg/l, and a pH, drawn with a fixed seed.
const std::vector<Datensatz>& Analyses() {
  static const std::vector<Datensatz> all = [] {
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> u(1, 400), ph(6, 8.5);
    std::vector<Datensatz> v(kAnalyses);
    for (Datensatz& d : v) {
      for (int i : {1, 2, 3, 4, 5, 7, 8}) d.Param[size_t(i)] = u(gen);
      d.Param[16] = ph(gen);
    }
    return v;
  }();
  return all;
}

double PrepareAll(bool protocol) {
  double sum = 0;
  QStringList lines;
  for (Datensatz d : Analyses()) {
    const TDiagramInfoLog log = PrepareDiagramAnalysis(d, true);
    if (protocol) {
      lines.clear();
      WriteAnalysisProtocol(log, 1, lines);
    }
    sum += d.Fehler;
  }
  return sum;
}

void BM_IonBalance(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PrepareAll(false));
  state.SetItemsProcessed(state.iterations() * kAnalyses);
}

void BM_IonBalanceWithProtocol(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PrepareAll(true));
  state.SetItemsProcessed(state.iterations() * kAnalyses);
}

void WriteForPeer(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return;
  for (Datensatz d : Analyses()) {
    QByteArray line;
    for (int i : {1, 2, 3, 4, 5, 7, 8, 16}) line += QByteArray::number(d.Param[size_t(i)], 'g', 17) + ' ';
    PrepareDiagramAnalysis(d, true);
    line += QByteArray::number(d.Fehler, 'g', 17) + '\n';
    f.write(line);
  }
}
}  // namespace

BENCHMARK(BM_IonBalance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IonBalanceWithProtocol)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  RegisterMeasurementClasses();
  LoadAllStringResources();
  const int rounds = TakePairedRoundsArgument(argc, argv, 15);
  if (qEnvironmentVariableIsSet("QUARLO_BENCH_IONBALANCE_OUT"))
    WriteForPeer(qEnvironmentVariable("QUARLO_BENCH_IONBALANCE_OUT"));
  if (rounds > 0) {
    const double ratio = PairedRatio(rounds, [] { return PrepareAll(false); }, [] { return PrepareAll(true); });
    std::printf("paired rounds: %d, protocol / preparation time ratio (median): %.3f\n", rounds, ratio);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
