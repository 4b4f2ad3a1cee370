// Message wrapping and wildcard matching over growing texts: the time per character must
// stay flat (linear growth), also for the inputs that make naive versions quadratic.
//
//   build/release/bench/bench_text --benchmark_counters_tabular=true
//
// The "per_char" counter is nanoseconds per character of text; "steps_per_char" the
// characters looked at per character of text.
#include <benchmark/benchmark.h>

#include <QString>

#include "base/Quarlo.Text.h"

namespace {

QString MessageText(qsizetype n) {
  // Words longer than the column, blanks, hyphens and runs of blanks mixed.
  QString text;
  for (int i = 0; text.size() < n; ++i) {
    text += QString(i % 97, u'x');
    text += (i % 3 == 0) ? QStringLiteral("-") : (i % 3 == 1 ? QStringLiteral("   ") : QStringLiteral(" "));
  }
  return text.left(n);
}

void Wrap(benchmark::State& state) {
  const QString text = MessageText(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(WrapTextLines(text, 60));
  state.counters["per_char"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["steps_per_char"] = double(LastTextRoutineSteps()) / double(state.range(0));
}

// A long piece that almost matches at every place.
void WildcardLongPiece(benchmark::State& state) {
  const qsizetype n = state.range(0);
  const QString text(n, u'a');
  const QString pattern = u'*' + QString(n / 2, u'a') + u'b' + u'*';
  for (auto _ : state) benchmark::DoNotOptimize(WildcardMatch(text, pattern, u'*', u'?', true));
  state.counters["per_char"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["steps_per_char"] = double(LastTextRoutineSteps()) / double(n);
}

// Many run characters.
void WildcardManyRuns(benchmark::State& state) {
  const qsizetype n = state.range(0);
  const QString text(n, u'a');
  QString pattern;
  for (qsizetype i = 0; i < n / 4; ++i) pattern += QStringLiteral("*a");
  pattern += QStringLiteral("*b*");  // no "b": every piece is looked for
  for (auto _ : state) benchmark::DoNotOptimize(WildcardMatch(text, pattern, u'*', u'?', true));
  state.counters["per_char"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["steps_per_char"] = double(LastTextRoutineSteps()) / double(n);
}

}  // namespace

BENCHMARK(Wrap)->RangeMultiplier(4)->Range(1 << 14, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(WildcardLongPiece)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMillisecond);
BENCHMARK(WildcardManyRuns)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
