// The formula language: a formula of 20 nodes built and calculated on one tree, calculated
// alone, and through the front-end routine that makes a tree for every call; expressions per
// second and heap allocations (malloc calls) per calculation. The tree's nodes are items of
// the object model, which come from its item pool, not from malloc.
//
// Then a few thousand generated expressions of numbers, + - * / and brackets are calculated
// and cross-checked against /usr/bin/python3 in the same run (bench/bench_formula_peer.py,
// which rounds every operator's result to 15 significant digits as the tree does): the
// values must agree within a relative 1e-12, and a division by zero must fail on both sides.
//
//   bench_formula [--paired_rounds=N] [--peer=path/to/bench_formula_peer.py] [benchmark flags]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench/BenchChecks.h"
#include "bench/PairedRounds.h"
#include "objectmodel/Quarlo.ItemPool.h"
#include "base/NumberText.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/Quarlo_FormelTree.h"

// ---------------------------------------------------------------------------------------
// Counting malloc: the C library's allocator under the usual names, counted per call. Not
// under AddressSanitizer, which brings its own allocator (the test build): there the counts
// stay 0.
namespace {
// Constant-initialised, so it is ready for malloc calls that come before main, while other globals
// are still being set up. It counts for the whole process, all threads included, so a figure is
// always the difference of two readings.
std::atomic<long long> gMallocCalls{0};
}

#if !QUARLO_ITEM_POOL_BYPASS
extern "C" {
// The GNU C library's own entry points to its allocator. The replacements below forward to these,
// because calling malloc from inside malloc would recurse without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
}

extern "C" {
// Relaxed order is enough: only the total matters, and no other data is handed between threads
// through the counter.
void* malloc(size_t size) {
  gMallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
  gMallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
// Counts one call whatever the size, also when the block is merely resized in place or is null,
// where realloc acts as malloc.
void* realloc(void* block, size_t size) {
  gMallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(block, size);
}
// Forwards to the same allocator that gave the block. It leaves the counter alone, as the figures
// are allocations and not releases.
void free(void* block) { __libc_free(block); }
}
#endif

namespace {

// 20 nodes: 8 operators, 2 functions, 10 literals.
const QString kFormula = QStringLiteral("(1.5+2)*(3-4.25)/5+max(6|7)-sqrt(8)*9^2");

// Counts the node itself plus its whole subtree, so a literal gives 1 and 2+3 gives 3.
int NodeCount(TGClass_QuarloTreeNode* node) {
  int n = 1;
  for (int i = 0; i < node->Items()->Count(); ++i) n += NodeCount(node->Items()->Node(i));
  return n;
}

double BuildAndCalculate(TQuarlo_FormelTree& tree) {
  tree.SetExpression(kFormula);
  tree.Calculate();
  return tree.ResultVal();
}

// The success flag is dropped here; main compares the returned value with the known result, about
// -222.98, before anything is timed.
double FrontEnd() {
  double v = 0;
  CalculateFormelValue(kFormula, v);
  return v;
}

void BM_BuildAndCalculate(benchmark::State& state) {
  auto tree = TQuarlo_FormelTree::CreateRoot();
  // DoNotOptimize keeps the compiler from dropping a calculation whose result nobody reads. The
  // tree is reused, so its creation stays outside the timed loop.
  for (auto _ : state) benchmark::DoNotOptimize(BuildAndCalculate(*tree));
  state.SetItemsProcessed(state.iterations());
}

void BM_CalculateOnly(benchmark::State& state) {
  auto tree = TQuarlo_FormelTree::CreateRoot();
  // The expression is set once, before the loop, so the iterations time Calculate and the reading
  // of the result only.
  tree->SetExpression(kFormula);
  for (auto _ : state) {
    tree->Calculate();
    benchmark::DoNotOptimize(tree->ResultVal());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CalculateFormelValue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FrontEnd());
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_BuildAndCalculate);
BENCHMARK(BM_CalculateOnly);
BENCHMARK(BM_CalculateFormelValue);

// malloc calls of one call of f, the median of n calls.
template <class F>
long long MallocCalls(int n, F f) {
  std::vector<long long> counts;
  for (int i = 0; i < n; ++i) {
    const long long before = gMallocCalls.load();
    f();
    // The difference is taken before push_back runs, so an allocation made by the growing vector
    // falls between two measurements and is not counted.
    counts.push_back(gMallocCalls.load() - before);
  }
  std::nth_element(counts.begin(), counts.begin() + std::ptrdiff_t(counts.size() / 2), counts.end());
  return counts[counts.size() / 2];
}

// ---------------------------------------------------------------------------------------
// Generated expressions and the python peer

QString Literal(std::mt19937& rng) {
  std::uniform_int_distribution<int> kind(0, 3), small(1, 99), digits(1, 999999);
  switch (kind(rng)) {
    case 0: return QString::number(small(rng));
    case 1: return QString::number(small(rng)) + u'.' + QString::number(small(rng));
    case 2: return QStringLiteral("0.") + QString::number(digits(rng));
    default: return QString::number(digits(rng)) + u'.' + QString::number(small(rng));
  }
}

// Joins two smaller expressions with an operator; depth falls by one each time, which ends the
// recursion. Two draws in ten stop early with a literal, so shapes are uneven. Depth 2 gives at
// most 4 literals and 3 operators.
QString Generate(std::mt19937& rng, int depth) {
  std::uniform_int_distribution<int> leaf(0, 9), op(0, 3), bracket(0, 2);
  if (depth <= 0 || leaf(rng) < 2) return Literal(rng);
  static const char kOps[] = {'+', '-', '*', '/'};
  QString s = Generate(rng, depth - 1) + QChar(kOps[op(rng)]) + Generate(rng, depth - 1);
  // Only one in three gets brackets. Without them the text regroups by precedence inside its
  // parent: 1+2 placed before *3 reads as 1+(2*3), which tests the ranking of operators as well as
  // the arithmetic.
  return bracket(rng) == 0 ? u'(' + s + u')' : s;
}

// A path given by the caller is returned unchecked. Otherwise the script is looked for beside this
// source file, at its compiled-in path and then relative to the program and to the working
// directory. An empty result means not found.
QString FindPeer(const QString& given) {
  if (!given.isEmpty()) return given;
  const QString dir = QCoreApplication::applicationDirPath();
  for (const QString& candidate :
       {QStringLiteral(__FILE__), dir + QStringLiteral("/../../../bench/bench_formula.cpp"),
        dir + QStringLiteral("/../../bench/bench_formula.cpp"), QStringLiteral("bench/bench_formula.cpp")}) {
    const QFileInfo source(candidate);
    const QFileInfo peer(source.absolutePath() + QStringLiteral("/bench_formula_peer.py"));
    if (source.exists() && peer.exists()) return peer.absoluteFilePath();
  }
  return {};
}

// Answers false when the peer could not be run or a value disagrees.
bool CrossCheck(const QString& peerScript, int count) {
  // The fixed seed repeats the same expressions on every run of a build, so a reported
  // disagreement can be reproduced.
  std::mt19937 rng(20261219);
  QStringList expressions;
  // The depth cycles through 2 to 7, so short and long expressions are mixed evenly; depth 7
  // allows up to 128 literals.
  for (int i = 0; i < count; ++i) expressions.append(Generate(rng, 2 + i % 6));

  QProcess peer;
  peer.start(QStringLiteral("/usr/bin/python3"), {peerScript});
  if (!peer.waitForStarted(10000)) {
    std::printf("cross-check: /usr/bin/python3 %s did not start\n", qPrintable(peerScript));
    return false;
  }
  peer.write((expressions.join(u'\n') + u'\n').toUtf8());
  // Closing the channel gives the script its end of input; a reader that waits for the end would
  // otherwise hang until the timeout below.
  peer.closeWriteChannel();
  if (!peer.waitForFinished(120000) || peer.exitCode() != 0) {
    std::printf("cross-check: the peer failed: %s\n", peer.readAllStandardError().constData());
    return false;
  }
  const QStringList answers = QString::fromUtf8(peer.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  // Answers are matched to expressions by position only, so one missing or extra line would
  // compare the wrong pairs from there on.
  if (answers.size() != expressions.size()) {
    std::printf("cross-check: %lld answers for %lld expressions\n", (long long)answers.size(),
                (long long)expressions.size());
    return false;
  }
  int agreed = 0, zero = 0, nodes = 0;
  double worst = 0;
  const double start = BenchThreadSeconds();
  for (qsizetype i = 0; i < expressions.size(); ++i) {
    double ours = 0;
    const bool ok = CalculateFormelValue(expressions[i], ours);
    if (answers[i] == QStringLiteral("ZERO")) {
      if (ok) {
        std::printf("cross-check: %s calculates here, divides by zero in python\n", qPrintable(expressions[i]));
        return false;
      }
      ++zero;
      ++agreed;
      continue;
    }
    const double theirs = answers[i].toDouble();
    // A zero from python has no relative difference, so the absolute value of ours is used.
    // Otherwise 200.0000000001 against 200 gives 5e-13 and passes.
    const double relative = theirs == 0 ? std::fabs(ours) : std::fabs(ours - theirs) / std::fabs(theirs);
    // Written as a negated <= so that a NaN, for which every comparison is false, counts as a
    // disagreement.
    if (!ok || !(relative <= 1e-12)) {
      std::printf("cross-check: %s gives %s here (%s), %s in python\n", qPrintable(expressions[i]),
                  qPrintable(FloatToStrDot(ours)), ok ? "ok" : "failed", qPrintable(answers[i]));
      return false;
    }
    worst = std::max(worst, relative);
    ++agreed;
  }
  const double seconds = BenchThreadSeconds() - start;
  // Literals carry no sign or exponent, so each of these characters is an operator: (1+2)*3.5 adds
  // 2.
  for (const QString& e : expressions) nodes += int(e.count(u'+') + e.count(u'-') + e.count(u'*') + e.count(u'/'));
  std::printf("cross-check: %d of %lld expressions agree with python (%d divide by zero on both sides), "
              "worst relative difference %.3g; %d operators, %.0f expressions per second here\n",
              agreed, (long long)expressions.size(), zero, worst, nodes, double(expressions.size()) / seconds);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 11);
  QString peerArgument;
  {
    // Removes --peer= by moving the other arguments down over it; kept starts at 1 to leave the
    // program name in place. An empty value leaves the search to FindPeer, and the last of several
    // wins.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg.rfind("--peer=", 0) == 0) peerArgument = QString::fromStdString(arg.substr(7));
      else argv[kept++] = argv[i];
    }
    argc = kept;
  }
  RegisterTableClasses();
  {
    auto tree = TQuarlo_FormelTree::CreateRoot();
    BuildAndCalculate(*tree);
    // A formula built into a different tree would make every figure below describe other work, so
    // the run ends here.
    if (tree->BuildError() != 0 || NodeCount(tree->RootNode()) != 20) {
      BenchCheckFailed("the formula does not build into 20 nodes");
      return BenchExitStatus();
    }
    // The timed formula's value on each of its three ways: (1.5+2)*(3-4.25)/5 + 7 - sqrt(8)*81.
    const double known = 3.5 * -1.25 / 5 + 7 - std::sqrt(8.0) * 81;
    const double tolerance = 1e-12 * std::fabs(known);
    // Calculated once here and again inside the check, without a new SetExpression, which is the
    // repeated state that BM_CalculateOnly times.
    auto other = TQuarlo_FormelTree::CreateRoot();
    other->SetExpression(kFormula);
    other->Calculate();
    if (!BenchCheckNear("the formula built and calculated", tree->ResultVal(), known, tolerance) ||
        !BenchCheckNear("the formula calculated alone", (other->Calculate(), other->ResultVal()), known, tolerance) ||
        !BenchCheckNear("the formula through CalculateFormelValue", FrontEnd(), known, tolerance))
      return BenchExitStatus();
    std::printf("formula %s = %s (%d nodes)\n", qPrintable(kFormula), qPrintable(FloatToStrDot(tree->ResultVal())),
                NodeCount(tree->RootNode()));
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  {
    // Built and calculated once before counting, so the count for Calculate alone finds a ready
    // tree in whatever order the arguments of printf are evaluated.
    auto tree = TQuarlo_FormelTree::CreateRoot();
    BuildAndCalculate(*tree);
    std::printf("\nmalloc calls: build and calculate %lld, calculate only %lld, CalculateFormelValue %lld\n",
                MallocCalls(101, [&] { BuildAndCalculate(*tree); }), MallocCalls(101, [&] { tree->Calculate(); }),
                MallocCalls(101, [] { FrontEnd(); }));
  }
  if (pairedRounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds, one pass of each side a round)\n", pairedRounds);
    auto tree = TQuarlo_FormelTree::CreateRoot();
    const auto buildPass = [&] {
      double s = 0;
      for (int i = 0; i < 2000; ++i) s += BuildAndCalculate(*tree);
      return s;
    };
    const auto calculatePass = [&] {
      // The passes share one tree, which may hold no formula yet when this one runs first. One
      // build is spread over 2000 calculations.
      tree->SetExpression(kFormula);
      double s = 0;
      for (int i = 0; i < 2000; ++i) {
        tree->Calculate();
        s += tree->ResultVal();
      }
      return s;
    };
    const auto frontEndPass = [] {
      double s = 0;
      for (int i = 0; i < 2000; ++i) s += FrontEnd();
      return s;
    };
    // The side below the fraction line is passed first: calculatePass here, buildPass in the next
    // ratio.
    std::printf("%-58s = %.2f\n", "build and calculate / calculate only",
                PairedRatio(pairedRounds, calculatePass, buildPass));
    std::printf("%-58s = %.2f\n", "CalculateFormelValue (a tree each call) / one tree",
                PairedRatio(pairedRounds, buildPass, frontEndPass));
  }

  const QString peer = FindPeer(peerArgument);
  // A missing script counts as a failure and not as a skipped check, so the exit status shows that
  // no comparison took place.
  if (peer.isEmpty())
    BenchCheckFailed("cross-check: bench_formula_peer.py not found (--peer=...)");
  else if (!CrossCheck(peer, 4000))
    BenchCheckFailed("the generated expressions were not calculated as python calculates them");
  benchmark::Shutdown();
  return BenchExitStatus();
}
