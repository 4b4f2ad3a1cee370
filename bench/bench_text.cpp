// Message wrapping and wildcard matching over growing texts: the time per character must
// stay flat (linear growth), also for the inputs that make naive versions quadratic.
//
//   build/release/bench/bench_text --benchmark_counters_tabular=true
//
// The "per_char" counter is nanoseconds per character of text; "steps_per_char" the
// characters looked at per character of text.
#include <benchmark/benchmark.h>

#include <QString>

#include "BenchChecks.h"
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

bool IsBreak(QChar c) { return c == u' ' || c == u'-' || c == u'\t'; }

// The check of the timed work, run before any benchmark whatever the filter, on the largest
// texts: the wrapped message keeps every character but the blanks at its cuts, in order; no
// line ends with a blank, and a line longer than the column has no place to cut within it
// (a word longer than the column stays whole). The wildcard patterns fail on the texts
// without "b" and match them with a "b" at the end.
void CheckWork() {
  const QString text = MessageText(1 << 20);
  const QStringList lines = WrapTextLines(text, 60).split(QStringLiteral("\r\n"));
  QString kept, expected;
  for (QChar c : text)
    if (c != u' ') expected += c;
  for (qsizetype l = 0; l < lines.size(); ++l) {
    const QString& line = lines[l];
    for (QChar c : line)
      if (c != u' ') kept += c;
    const auto at = " (line " + std::to_string(l) + " " + BenchShown(line) + ")";
    if (line.endsWith(u' ')) return BenchCheckFailed("a wrapped line ends with a blank" + at);
    if (line.size() > 60)
      for (qsizetype i = 0; i < 60; ++i)
        if (IsBreak(line[i])) return BenchCheckFailed("a wrapped line longer than the column could be cut" + at);
  }
  if (!BenchCheckEqual("the wrapped message without blanks", kept, expected)) return;
  for (const qsizetype n : {qsizetype(1) << 18}) {
    const QString plain(n, u'a');
    const QString longPiece = u'*' + QString(n / 2, u'a') + u'b' + u'*';
    QString manyRuns;
    for (qsizetype i = 0; i < n / 4; ++i) manyRuns += QStringLiteral("*a");
    manyRuns += QStringLiteral("*b*");
    for (const auto& [name, pattern] : {std::pair{"long piece", longPiece}, std::pair{"many runs", manyRuns}}) {
      if (!BenchCheckEqual(std::string("the ") + name + " pattern on the text without \"b\"",
                           WildcardMatch(plain, pattern, u'*', u'?', true), false) ||
          !BenchCheckEqual(std::string("the ") + name + " pattern on the text ending in \"b\"",
                           WildcardMatch(plain + u'b', pattern, u'*', u'?', true), true))
        return;
    }
  }
}

}  // namespace

BENCHMARK(Wrap)->RangeMultiplier(4)->Range(1 << 14, 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(WildcardLongPiece)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMillisecond);
BENCHMARK(WildcardManyRuns)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckWork();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return BenchExitStatus();
}
