// The layer-code tree: building and checking 100,000 generated layer-code texts, beside the
// validation of a plain code-list dictionary over texts of the same lengths, in the same run.
// The paired rounds give the ratio tree / plain and the microseconds per text of each side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "dictionaries/TG_DictionaryValidate.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {

constexpr int kTexts = 100000;
const char* const kCodes[] = {"G", "s", "u", "fs", "mg", "kgr"};
const char* const kAtts[] = {"fs", "nf", "0.5", "12", "mg"};

std::map<QString, TQuarloPtr<TGClass_Dictionary>>& Dictionaries() {
  static std::map<QString, TQuarloPtr<TGClass_Dictionary>> items;
  return items;
}

void Types(TGClass_Dictionary* d, const char* code, std::initializer_list<quint32> types,
           std::initializer_list<quint32> transitions, std::initializer_list<quint32> attributes) {
  TGClass_DictionaryCode* c = d->Codes()->SEARCH_SearchCode(QString::fromLatin1(code), false);
  for (quint32 t : types) c->CodeTypes()->Types()->AddID(t);
  for (quint32 t : transitions) c->CodeTypes()->Transitions()->AddID(t);
  for (quint32 t : attributes) c->CodeTypes()->Attributes()->AddID(t);
}

TGClass_Dictionary* Add(const QString& desc, const QString& delims, bool sep3) {
  auto d = TGClass_Dictionary::CreateRoot();
  d->Description()->SetDescriptor(desc);
  d->Description()->SetDefaultStandard(1);
  d->Description()->SetDelimiters(delims);
  d->Description()->SetIsSEP3(sep3);
  for (const char* c : {"G", "s", "u", "fs", "mg", "kgr", "nf"})
    d->Codes()->CODE_Add(QString::fromLatin1(c), QStringLiteral("long ") + c, c);
  d->Codes()->PrepareRuntimes();
  d->TypeParams()->AddTypeParam(1, QStringLiteral("Main"), 2);
  d->TypeParams()->AddTypeParam(50, QStringLiteral("Attri_A"), 0);
  d->TypeParams()->AddTypeParam(72, QStringLiteral("Number"), 4);
  for (const char* c : {"G", "s", "u", "mg", "kgr"}) Types(d.get(), c, {1, 50}, {10}, {50, 72});
  Types(d.get(), "fs", {1, 50}, {10, 72}, {50});
  Types(d.get(), "nf", {50}, {10}, {});
  d->TREE_Reset();
  TGClass_Dictionary* raw = d.get();
  Dictionaries()[UpperCase(desc)] = std::move(d);
  return raw;
}

void Setup() {
  static const bool done = [] {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    Add(QStringLiteral("S3PETRO"), QStringLiteral(",-()+/"), false);
    Add(QStringLiteral("PLAIN"), QStringLiteral(",;"), false);
    SetLoadedDictionaryLookup([](const QString& desc) -> TGClass_Dictionary* {
      auto it = Dictionaries().find(UpperCase(desc));
      return it == Dictionaries().end() ? nullptr : it->second.get();
    });
    return true;
  }();
  (void)done;
}

// A plain code list of exactly ALength characters made of whole codes joined by ",": the
// last code takes the length that is left (until 3 Jan 2027 the list was cut at the length,
// cutting a code in 62,488 of the 100,000 lists, which the validation rejected early).
QString PlainCodes(qsizetype ALength, std::mt19937& ARng) {
  static const char* const exact[] = {"", "G", "fs", "kgr", "s,fs"};
  QString p;
  for (;;) {
    const qsizetype rest = ALength - p.size();
    if (rest <= 4) return p + QString::fromLatin1(exact[rest]);
    p += QString::fromLatin1(kCodes[ARng() % 6]) + u',';
  }
}

// Layer-code texts: two to five members joined by "," or "-", each with an attribute now and
// then; and plain code lists of the same lengths.
struct TTexts {
  std::vector<QString> Layer, Plain;
};
const TTexts& Texts() {
  static const TTexts t = [] {
    TTexts out;
    std::mt19937 rng(86), plainRng(87);
    for (int i = 0; i < kTexts; ++i) {
      QString s;
      const int members = 2 + int(rng() % 4);
      for (int m = 0; m < members; ++m) {
        if (m) s += (rng() % 3 == 0) ? u'-' : u',';
        s += QString::fromLatin1(kCodes[rng() % 6]);
        if (rng() % 3 == 0) s += u'(' + QString::fromLatin1(kAtts[rng() % 5]) + u')';
      }
      // The former plain text's draws, so that the layer texts stay those of before.
      QString p;
      while (p.size() < s.size()) p += (p.isEmpty() ? QString() : QStringLiteral(",")) + QString::fromLatin1(kCodes[rng() % 6]);
      out.Layer.push_back(s);
      out.Plain.push_back(PlainCodes(s.size(), plainRng));
    }
    return out;
  }();
  return t;
}

int TreeOnce() {
  auto tree = TQuarloTreeSEP3::CreateRoot();
  int failures = 0;
  for (const QString& s : Texts().Layer) {
    TTG_ValidInfo info;
    if (tree->CheckSyntax(QStringLiteral("S3PETRO"), false, s, info)) ++failures;
  }
  return failures;
}

int PlainOnce() {
  int failures = 0;
  for (const QString& s : Texts().Plain) {
    TTG_ValidInfo info;
    info.InFieldDictionary = QStringLiteral("PLAIN");
    if (!ValidateDictionary(TVQC_Multi, s, info)) ++failures;
  }
  return failures;
}

// The check of the timed work, run before any benchmark whatever the filter: every layer-code
// text is valid in the tree and every plain list in the code-list dictionary, each as long as
// its layer text; and each of them with an unknown code appended is not (the checks judge).
void CheckTexts() {
  Setup();
  for (size_t i = 0; i < Texts().Layer.size(); ++i) {
    const QString& layer = Texts().Layer[i];
    const QString& plain = Texts().Plain[i];
    const auto treeValid = [](const QString& AText) {
      auto tree = TQuarloTreeSEP3::CreateRoot();
      TTG_ValidInfo info;
      return tree->CheckSyntax(QStringLiteral("S3PETRO"), false, AText, info) == nullptr;
    };
    const auto plainValid = [](const QString& AText) {
      TTG_ValidInfo info;
      info.InFieldDictionary = QStringLiteral("PLAIN");
      return ValidateDictionary(TVQC_Multi, AText, info);
    };
    const std::string at = " (text " + std::to_string(i) + ")";
    if (!BenchCheckEqual("the tree's verdict on " + BenchShown(layer) + at, treeValid(layer), true) ||
        !BenchCheckEqual("the plain validation's verdict on " + BenchShown(plain) + at, plainValid(plain), true) ||
        !BenchCheckEqual("the plain list's length" + at, plain.size(), layer.size()))
      return;
    if (i < 1000 && (!BenchCheckEqual("the tree's verdict with an unknown code" + at, treeValid(layer + QStringLiteral(",qq")), false) ||
                     !BenchCheckEqual("the plain validation's verdict with an unknown code" + at,
                                      plainValid(plain + QStringLiteral(",qq")), false)))
      return;
  }
}

void BM_TreeBuildAndCheck(benchmark::State& state) {
  Setup();
  Texts();
  for (auto _ : state) benchmark::DoNotOptimize(TreeOnce());
  state.counters["us_per_text"] = benchmark::Counter(double(kTexts) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_TreeBuildAndCheck)->Unit(benchmark::kMillisecond);

void BM_PlainValidate(benchmark::State& state) {
  Setup();
  Texts();
  for (auto _ : state) benchmark::DoNotOptimize(PlainOnce());
  state.counters["us_per_text"] = benchmark::Counter(double(kTexts) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainValidate)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // --paired_rounds=N (default 5) is this program's own; the rest go to the benchmark library.
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 5);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckTexts();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  if (pairedRounds > 0) {
    Setup();
    Texts();
    double tree = 0, plain = 0;
    int failures = 0;
    const double ratio = PairedRatio(
        pairedRounds,
        [&] {
          const double t = BenchThreadSeconds();
          failures = PlainOnce();
          plain = BenchThreadSeconds() - t;
          return failures;
        },
        [&] {
          const double t = BenchThreadSeconds();
          failures = TreeOnce();
          tree = BenchThreadSeconds() - t;
          return failures;
        });
    std::printf("\nPaired rounds (median of %d rounds, %d texts a side)\n", pairedRounds, kTexts);
    std::printf("layer-code tree build and check / plain validation = %.2f\n", ratio);
    std::printf("last round: tree %.2f us per text, plain %.2f us per text\n", tree * 1e6 / kTexts,
                plain * 1e6 / kTexts);
  }
  benchmark::Shutdown();
  return BenchExitStatus();
}
