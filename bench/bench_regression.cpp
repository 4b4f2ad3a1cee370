// The time-line regression's engine on 10,000 rows of six factors and a constant: the fit,
// the residual statistics, the parameter table and the prediction band at every row; paired
// in one run against the plain pivoted QR of the linear-algebra library (solve, residuals,
// prediction variances), after a check that both give the same coefficients, residuals and
// prediction variances. Also the aggregation of two series of 100,000 rows at equal time
// stamps.
//   bench_regression [--rows=N] [--paired_rounds=N] [benchmark options]
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <Eigen/QR>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "graphics/dataseq/Ext_Regression.h"
#include "graphics/dataseq/GraphicDataSeqClasses.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"

namespace {

int gRows = 10000;
constexpr int kFactors = 6;

struct TData {
  TRegMatrix X;
  TRegVector y;
};

// Six smooth, correlated factors (as measured series are) and a noisy response.
const TData& Data() {
  static TData d = [] {
    TData r;
    r.X.Resize(gRows, kFactors + 1);
    unsigned s = 12345;
    const auto noise = [&s] {
      s = s * 1103515245u + 12345u;
      return double((s >> 8) & 0xFFFF) / 65536.0 - 0.5;
    };
    for (int i = 0; i < gRows; ++i) {
      const double t = i / 100.0;
      double yv = 3;
      for (int j = 0; j < kFactors; ++j) {
        const double x = std::sin(t * (j + 1) * 0.37) + 0.2 * j * t / 100 + 0.05 * noise();
        r.X.At(i, j) = x;
        yv += (j + 1) * 0.5 * x;
      }
      r.X.At(i, kFactors) = 1;
      r.y.push_back(yv + 0.1 * noise());
    }
    return r;
  }();
  return d;
}

struct TResult {
  TRegVector b, e, v;
};

// The engine: fit, residual statistics, parameter table, band at every row.
TResult Engine() {
  auto r = TRegression::CreateCustomRegression(Data().X, Data().y, true);
  TResult out;
  out.b = r->Coefficients();
  TRegression_ResidualStats* rs = r->ResidualStatistic();
  benchmark::DoNotOptimize(r->ParameterTable());
  TRegVector band;
  r->PredictionStatistic()->CalcSinglePredictionConfidenceBand(0.95, band);
  benchmark::DoNotOptimize(band.data());
  out.e = rs->Residuals();
  out.v = r->PredictionStatistic()->MeanPredictionVariances;
  return out;
}

// The peer: the library's pivoted QR, its residuals and prediction variances.
TResult Peer() {
  const TData& d = Data();
  const Eigen::Map<const Eigen::MatrixXd> X(d.X.Data(), d.X.Rows(), d.X.Cols());
  const Eigen::Map<const Eigen::VectorXd> y(d.y.data(), Eigen::Index(d.y.size()));
  Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(X);
  const Eigen::VectorXd b = qr.solve(y);
  const Eigen::VectorXd e = y - X * b;
  const double s2 = e.squaredNorm() / double(X.rows() - X.cols());
  const Eigen::Index p = X.cols();
  const Eigen::MatrixXd R = qr.matrixR().topLeftCorner(p, p).triangularView<Eigen::Upper>();
  const Eigen::MatrixXd Pt = Eigen::MatrixXd(qr.colsPermutation().transpose());
  // Rows of X·P solved against Rᵀ, all at once.
  const Eigen::MatrixXd G = R.transpose().triangularView<Eigen::Lower>().solve((X * Pt.transpose()).transpose());
  const Eigen::VectorXd v = s2 * G.colwise().squaredNorm().transpose();
  return {TRegVector(b.data(), b.data() + b.size()), TRegVector(e.data(), e.data() + e.size()),
          TRegVector(v.data(), v.data() + v.size())};
}

// A failed check naming AWhat and the first value that differs unless a and b agree within
// tol times b's largest magnitude.
bool Agree(const std::string& AWhat, const TRegVector& a, const TRegVector& b, double tol) {
  double scale = 0;
  for (double x : b) scale = std::max(scale, std::fabs(x));
  return BenchCheckNearList(AWhat + " of the engine against the peer's", a, b, tol * std::max(scale, 1e-300));
}

void BM_EngineFitStatisticsBand(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Engine());
  state.counters["rows"] = gRows;
}
BENCHMARK(BM_EngineFitStatisticsBand)->Unit(benchmark::kMillisecond);

void BM_PeerColPivQR(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Peer());
  state.counters["rows"] = gRows;
}
BENCHMARK(BM_PeerColPivQR)->Unit(benchmark::kMillisecond);

// Two series of 100,000 rows (the value i at the time 45000 + i / 24 in both) and their
// aggregation, the sum at equal time stamps.
struct TAggregation {
  TQuarloPtr<TGClass_QXTimeLineSeries> Series;
  TGClass_QXTimeLineSerie* Sum = nullptr;
};
TAggregation MakeAggregation() {
  RegisterGraphicDataSeqClasses();
  auto series = TGClass_QXTimeLineSeries::CreateRoot();
  TGClass_QXTimeLineSerie* a = series->AddSerie(qxtlsData, QStringLiteral("a"));
  TGClass_QXTimeLineSerie* b = series->AddSerie(qxtlsData, QStringLiteral("b"));
  TGClass_QXTimeLineSerie* agg = series->AddSerie(qxtlsAggregation, QStringLiteral("sum"));
  for (int i = 0; i < 100000; ++i)
    for (TGClass_QXTimeLineSerie* s : {a, b}) {
      TGClass_Record* rec = s->Pictures()->AppendRecord();
      rec->SetValueReal(0, 45000 + i / 24.0, 8);
      rec->SetValueReal(1, i, 6);
    }
  agg->Aggregation()->SetStatisticType(tsm_Sum);
  agg->Aggregation()->SourceSeries()->SetSeparatedIDs(QStringLiteral("1,2"), u',', false, false);
  return {std::move(series), agg};
}

// The check of the timed aggregation, run before any benchmark whatever the filter: every one
// of the 100,000 time stamps has one result row, in order, its value twice the row's number.
void CheckAggregation() {
  TAggregation a = MakeAggregation();
  a.Series->CalcAggregation(a.Sum);
  std::vector<double> sums, known;
  for (int i = 0; i < a.Sum->Pictures()->RecordCount(); ++i) sums.push_back(a.Sum->Pictures()->GetRecord(i)->GetValueReal(1));
  for (int i = 0; i < 100000; ++i) known.push_back(2.0 * i);
  BenchCheckNearList("the aggregation's sums", sums, known, 1e-6);
}

void BM_Aggregation100000(benchmark::State& state) {
  TAggregation a = MakeAggregation();
  TGClass_QXTimeLineSeries* series = a.Series.get();
  TGClass_QXTimeLineSerie* agg = a.Sum;
  for (auto _ : state) {
    state.PauseTiming();
    agg->ClearPictures();
    state.ResumeTiming();
    series->CalcAggregation(agg);
  }
  if (agg->Pictures()->RecordCount() != 100000) state.SkipWithError("wrong row count");
}
BENCHMARK(BM_Aggregation100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The table's own part of it: appending the 100,000 result rows (time text and value).
void BM_AppendResultRows100000(benchmark::State& state) {
  RegisterGraphicDataSeqClasses();
  auto table = TGClass_Table::CreateRoot();
  for (auto _ : state) {
    state.PauseTiming();
    table->ClearRecords();
    state.ResumeTiming();
    for (int i = 0; i < 100000; ++i) {
      TGClass_Record* rec = table->AppendRecord();
      rec->SetValue(0, QStringLiteral("45000.12345678"));
      rec->SetValueReal(1, i, 6);
    }
  }
}
BENCHMARK(BM_AppendResultRows100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  const int rounds = TakePairedRoundsArgument(argc, argv, 15);
  gRows = TakeSizeArgument(argc, argv, "rows", 10000);
  LoadAllStringResources();
  const TResult e = Engine(), p = Peer();
  if (!Agree("the coefficients", e.b, p.b, 1e-10) || !Agree("the residuals", e.e, p.e, 1e-8) ||
      !Agree("the prediction variances", e.v, p.v, 1e-8))
    return BenchExitStatus();
  CheckAggregation();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  std::printf("engine and peer agree: coefficients, residuals and prediction variances of %d rows\n", gRows);
  return RunBenchmarksThenPairedRatio(argc, argv, rounds, "engine / library QR", [] {}, Peer, Engine);
}
