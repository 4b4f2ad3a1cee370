#pragma once
// Paired rounds for the benchmark programs: the two sides of a pair run one pass each in
// turn, the one that goes first alternating, and each round gives the ratio of its two
// processor times. On a machine whose speed drifts (shared processors, frequency steps) both
// passes of a round see nearly the same machine, which the medians of separate runs do not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

// A benchmark's check of the work it timed: a failure is printed at once, and the program
// ends with BenchExitStatus() (1 after a failed check), which scripts/bench reports.
inline bool& BenchCheckFailedFlag() {
  static bool failed = false;
  return failed;
}
inline void BenchCheckFailed(const std::string& AWhat) {
  std::fprintf(stderr, "check failed: %s\n", AWhat.c_str());
  BenchCheckFailedFlag() = true;
}
inline int BenchExitStatus() { return BenchCheckFailedFlag() ? 1 : 0; }

// The processor time of this thread in seconds.
inline double BenchThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The wall-clock time of this process in seconds (for sides that run another program).
inline double BenchWallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The median over the rounds of seconds(b) / seconds(a), each side's time taken by the clock
// `seconds`; both sides run once before the first round, and the side that goes first
// alternates. afterA() and afterB() run after every pass of their side, the untimed ones
// included, outside its time: the check of the work each pass did.
template <class Seconds, class A, class B, class AfterA, class AfterB>
double PairedRatioCheckedOf(Seconds seconds, int rounds, A a, B b, AfterA afterA, AfterB afterB) {
  std::vector<double> ratios;
  ratios.reserve(size_t(std::max(rounds, 0)));
  a();
  afterA();
  b();
  afterB();
  for (int r = 0; r < rounds; ++r) {
    double ta = 0, tb = 0;
    for (int side = 0; side < 2; ++side) {
      const bool first = (side == 0) == (r % 2 == 0);
      const double start = seconds();
      first ? (void)a() : (void)b();
      (first ? ta : tb) = seconds() - start;
      first ? (void)afterA() : (void)afterB();
    }
    if (ta > 0) ratios.push_back(tb / ta);
  }
  if (ratios.empty()) return 0;
  std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
  return ratios[ratios.size() / 2];
}

template <class Seconds, class A, class B>
double PairedRatioOf(Seconds seconds, int rounds, A a, B b) {
  return PairedRatioCheckedOf(seconds, rounds, a, b, [] {}, [] {});
}

// The median over the rounds of processor time(b) / time(a) of this thread.
template <class A, class B>
double PairedRatio(int rounds, A a, B b) {
  return PairedRatioOf(BenchThreadSeconds, rounds, a, b);
}

// As PairedRatio, with the checks afterA() and afterB() after every pass of their side.
template <class A, class B, class AfterA, class AfterB>
double PairedRatioChecked(int rounds, A a, B b, AfterA afterA, AfterB afterB) {
  return PairedRatioCheckedOf(BenchThreadSeconds, rounds, a, b, afterA, afterB);
}

// One timed pass of b, then of a, on this thread's processor clock, and the paired ratio
// b / a over the rounds.
struct TPairedFigures {
  double SecondsA = 0, SecondsB = 0, Ratio = 0;
};
template <class A, class B>
TPairedFigures PairedFigures(int rounds, A a, B b) {
  TPairedFigures f;
  double start = BenchThreadSeconds();
  b();
  f.SecondsB = BenchThreadSeconds() - start;
  start = BenchThreadSeconds();
  a();
  f.SecondsA = BenchThreadSeconds() - start;
  f.Ratio = PairedRatio(rounds, a, b);
  return f;
}

// The median over the rounds of wall time(a) / wall time(b).
template <class A, class B>
double PairedWallRatio(int rounds, A a, B b) {
  return PairedRatioOf(BenchWallSeconds, rounds, b, a);
}

// As PairedWallRatio, with the checks afterA() and afterB() after every pass of their side.
template <class A, class B, class AfterA, class AfterB>
double PairedWallRatioChecked(int rounds, A a, B b, AfterA afterA, AfterB afterB) {
  return PairedRatioCheckedOf(BenchWallSeconds, rounds, b, a, afterB, afterA);
}

// Takes --paired_rounds=N (N >= 0) out of the arguments, before the benchmark library sees
// them; fallback when it is not given.
inline int TakePairedRoundsArgument(int& argc, char** argv, int fallback) {
  int rounds = fallback;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--paired_rounds=", 0) == 0)
      rounds = std::max(0, std::atoi(arg.c_str() + 16));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  return rounds;
}

// Takes --Name=N (N >= 1) out of the arguments, before the benchmark library sees them
// (the size of a benchmark's data: rows, codes, elements); fallback when it is not given.
inline int TakeSizeArgument(int& argc, char** argv, const char* Name, int fallback) {
  const std::string prefix = std::string("--") + Name + "=";
  int size = fallback;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind(prefix, 0) == 0)
      size = std::max(1, std::atoi(arg.c_str() + prefix.size()));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  return size;
}

// The main's run of the registered benchmarks (refusing arguments it does not know: then 1),
// and, with rounds > 0, APrepare() and the line "paired ratio (N rounds): ALabel: R" where R
// is PairedRatio(rounds, a, b); BenchExitStatus() at the end.
template <class TPrepare, class A, class B>
int RunBenchmarksThenPairedRatio(int& argc, char** argv, int rounds, const char* ALabel, TPrepare APrepare, A a, B b) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  if (rounds > 0) {
    APrepare();
    std::printf("paired ratio (%d rounds): %s: %.2f\n", rounds, ALabel, PairedRatio(rounds, a, b));
  }
  benchmark::Shutdown();
  return BenchExitStatus();
}
