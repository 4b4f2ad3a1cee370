// 100,000 ion balances of random complete water analyses: the preparation alone and the
// preparation with its mode-1 protocol, in paired rounds. bench/bench_ionbalance_peer.py
// computes the same balances with numpy; with QUARLO_BENCH_IONBALANCE_OUT=<file> this
// program writes its analyses and errors there for the peer to compare.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchChecks.h"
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
// The peer's balance (bench_ionbalance_peer.py) of one analysis: the ions in meq/l, the
// absent minor ions (Fe, Mn, NH4, NO3, NO2, PO4) at 1e-5 mg/l, and (cations - anions) over
// half the total.
double PeerBalance(const Datensatz& d) {
  const double factors[] = {0.0499, 0.0822, 0.0435, 0.0256, 0.0164, 0.0282, 0.0208};
  const double minor[] = {0.0358, 0.0364, 0.0554, 0.0161, 0.0217, 0.0316};
  const int params[] = {1, 2, 3, 4, 5, 7, 8};
  double meq[7], minorMeq[6], total = 0;
  for (int i = 0; i < 7; ++i) total += meq[i] = d.Param[size_t(params[i])] * factors[i];
  for (int i = 0; i < 6; ++i) total += minorMeq[i] = 0.00001 * minor[i];
  const double ph = d.Param[16], h = ph > 0 && ph <= 14 ? std::pow(10.0, -ph) : 0.0;
  const double cations = meq[0] + meq[1] + meq[2] + meq[3] + minorMeq[0] + minorMeq[1] + minorMeq[2] + h;
  const double anions = meq[4] + meq[5] + meq[6] + minorMeq[3] + minorMeq[4] + minorMeq[5];
  return (cations - anions) / (0.5 * total);
}

// The check of the timed preparation, run before any benchmark and the paired rounds: every
// analysis's error as the preparation leaves it (with the protocol written, too) equals the
// peer's balance within 1e-12, and the protocol of each has lines.
void CheckBalances() {
  for (const bool protocol : {false, true}) {
    int index = 0;
    for (const Datensatz& analysis : Analyses()) {
      Datensatz d = analysis;
      const TDiagramInfoLog log = PrepareDiagramAnalysis(d, true);
      const std::string which = "the ion balance of analysis " + std::to_string(index) + (protocol ? " (with its protocol)" : "");
      if (!BenchCheckNear(which + " against the peer's", d.Fehler, PeerBalance(analysis), 1e-12)) return;
      if (protocol) {
        QStringList lines;
        WriteAnalysisProtocol(log, 1, lines);
        if (lines.isEmpty()) return BenchCheckFailed("the protocol of analysis " + std::to_string(index) + " is empty");
      }
      ++index;
    }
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
  CheckBalances();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  if (qEnvironmentVariableIsSet("QUARLO_BENCH_IONBALANCE_OUT"))
    WriteForPeer(qEnvironmentVariable("QUARLO_BENCH_IONBALANCE_OUT"));
  if (rounds > 0) {
    const double ratio = PairedRatio(rounds, [] { return PrepareAll(false); }, [] { return PrepareAll(true); });
    std::printf("paired rounds: %d, protocol / preparation time ratio (median): %.3f\n", rounds, ratio);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return BenchExitStatus();
}
