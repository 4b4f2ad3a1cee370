// Dictionaries beside their floors, each pair in one process: loading a dictionary of 50,000
// codes (--codes=N: N codes, up to 1,000,000) from its class stream beside a walk of the same
// bytes that keeps only what the look-ups below need, the codes with their texts and the
// texts with their codes, in two QHash (and beside the generic load of
// the same bytes, which the dictionary's own load leaves for its codes); looking up codes and long texts
// over all the keys beside a QHash of the same keys; walking code strings of 2,000, 20,000 and 200,000 characters (the
// cut alone and the syntax check), which should grow linearly with the length. The end of
// the run prints the ratios of the pairs in paired rounds (bench/PairedRounds.h).
#include <benchmark/benchmark.h>

#include <QHash>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/PairedRounds.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_DictionaryBulkLoad.h"
#include "dictionaries/TG_DictionaryParams.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "dictionaries/TG_DictionaryTree.h"
#include "dictionaries/TG_DictionaryValidate.h"
#include "objectmodel/Quarlo.StreamLoad.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {
// The number of codes (--codes=N); every code is different up to 1,000,003 codes.
int kCodes = 50000;
constexpr int kMaxCodes = 1000000;
constexpr int kLookups = 1000000;

QString CodeOf(int i) { return QStringLiteral("C%1").arg(qint64(i) * 7919 % 1000003, 7, 10, QLatin1Char('0')); }
QString LongOf(int i) { return QStringLiteral("long text %1").arg(i); }

const QByteArray& DictionaryBytes() {
  static const QByteArray bytes = [] {
    RegisterDictionaryClasses();
    auto d = TGClass_Dictionary::CreateRoot();
    d->Description()->SetDefaultStandard(1);
    for (int i = 0; i < kCodes; ++i) d->Codes()->CODE_Add(CodeOf(i), LongOf(i), QStringLiteral("N%1").arg(i));
    d->REFRESH_CodesRuntimes();
    return d->SaveQuarloClassToBytes();
  }();
  return bytes;
}

TGClass_Dictionary* LoadedDictionary() {
  static TQuarloPtr<TGClass_Dictionary> d = [] {
    auto loaded = TGClass_Dictionary::CreateRoot();
    loaded->LoadQuarloClassFromBytes(DictionaryBytes());
    return loaded;
  }();
  return d.get();
}

// ---------------------------------------------------------------------------------------
// Loading

// The load every pass of the load times.
TQuarloPtr<TGClass_Dictionary> LoadDictionary(const QByteArray& bytes) {
  auto d = TGClass_Dictionary::CreateRoot();
  d->LoadQuarloClassFromBytes(bytes);
  return d;
}

// The check of a load, of every timed pass as of the one before any benchmark: the dictionary
// holds every code with its long text and norm text, found by its code and by its long text,
// and no code more; a difference is a failed check naming AWhat.
int gLoadsChecked = 0;
void CheckLoaded(const TGClass_Dictionary& d, const std::string& AWhat) {
  ++gLoadsChecked;
  const TGClass_DictionaryCodes* codes = const_cast<TGClass_Dictionary&>(d).Codes();
  if (codes->CodeCount() != kCodes) {
    BenchCheckFailed(AWhat + ": the load holds " + std::to_string(codes->CodeCount()) + " codes, not " +
                     std::to_string(kCodes));
    return;
  }
  for (int i = 0; i < kCodes; ++i) {
    const TGClass_DictionaryCode* c = codes->SEARCH_SearchCode(CodeOf(i), false);
    if (!c || c->Code() != CodeOf(i) || c->DefaultLong() != LongOf(i) || c->DefaultNormText() != QStringLiteral("N%1").arg(i) ||
        codes->SEARCH_CodeByDefaultLong(LongOf(i)) != c) {
      BenchCheckFailed(AWhat + ": code " + CodeOf(i).toStdString() + " is not loaded as it was stored");
      return;
    }
  }
}

// One timed load into AKept, whose dictionary of the pass before is freed first (so that a
// pass frees one dictionary and loads one, as a load of its own does); AKept is checked after
// the pass (CheckLoaded), outside its time.
int LoadInto(TQuarloPtr<TGClass_Dictionary>& AKept, const QByteArray& bytes) {
  AKept.reset();
  AKept = LoadDictionary(bytes);
  return 0;
}

// The same load through the generic declarations of every item (the dictionary's own load
// places the codes in bulk): the share the bulk load takes away.
int GenericLoadInto(TQuarloPtr<TGClass_Dictionary>& AKept, const QByteArray& bytes) {
  AKept.reset();
  AKept = TGClass_Dictionary::CreateRoot();
  TQuarloStream s(bytes);
  LoadDictionaryGeneric(*AKept, s);
  return 0;
}

// The floor of the load: the stream's own reader walks the same bytes record by record and
// keeps what a code look-up and a long-text look-up need, as the load's indexes do: the code
// (property 1 of a code record) with its stored long text (property 2 of a code definition
// record), and the long text with the first code that has it, in two QHash; other items are
// read into one reused property of their kind. No objects are made.
class TCodeTextWalk {
 public:
  TCodeTextWalk(QHash<QString, QString>& hash, QHash<QString, QString>& longs) : FHash(hash), FLongs(longs) {}
  void Walk(const QByteArray& bytes) {
    TQuarloStream stream(bytes);
    TSReader reader(stream);
    reader.ReadStreamHeader();
    reader.ReadObjectTag();
    Record(reader);
  }

 private:
  static constexpr quint16 kCodeClass = 736;
  static constexpr quint16 kCodeDefClass = 738;
  void Record(TSReader& reader) {
    quint8 ident = 0;
    quint16 classID = 0;
    const TObjectRecordLevel level(reader, ident, classID);
    for (qint32 i = 0; i < level.Count(); ++i) {
      const quint8 tag = reader.ReadItemTag();
      if (tag == STag_Object) {
        Record(reader);
      } else if (tag == STag_String) {
        const quint8 number = reader.ReadByte();
        QString value;
        QByteArray ansi;
        reader.ReadStringPropertyValue(value, ansi);
        if (classID == kCodeClass && number == 1) FCode = value;
        if (classID == kCodeDefClass && number == 2) {
          FHash.insert(FCode, value);
          QString& first = FLongs[value];
          if (first.isNull()) first = FCode;
        }
      } else {
        std::unique_ptr<TG_Property>& kind = FKinds[tag];
        if (!kind) {
          TG_PropertyClass cls = StreamKindOfTag(tag);
          if (!cls) RaiseStreamReadError();
          kind.reset(cls->Construct());
        }
        kind->TGLoad(reader);
      }
    }
  }
  QHash<QString, QString>& FHash;
  QHash<QString, QString>& FLongs;
  std::map<quint8, std::unique_ptr<TG_Property>> FKinds;
  QString FCode;
};

int HashFromBytesOnce(const QByteArray& bytes) {
  QHash<QString, QString> hash, longs;
  TCodeTextWalk(hash, longs).Walk(bytes);
  return int(std::min(hash.size(), longs.size()));
}

void BM_LoadDictionary(benchmark::State& state) {
  const QByteArray& bytes = DictionaryBytes();
  TQuarloPtr<TGClass_Dictionary> kept;
  for (auto _ : state) {
    LoadInto(kept, bytes);
    state.PauseTiming();
    CheckLoaded(*kept, "a timed load of the benchmark library");
    state.ResumeTiming();
  }
  if (BenchCheckFailedFlag()) state.SkipWithError("a load did not hold every code as stored");
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

// The dictionary's own share of a load: sorting the codes and rebuilding the indexes and the
// list of standards of the loaded codes (the rest of a load is the object model's).
void BM_PrepareRuntimes(benchmark::State& state) {
  TGClass_DictionaryCodes* codes = LoadedDictionary()->Codes();
  for (auto _ : state) {
    codes->PrepareRuntimes();
    benchmark::DoNotOptimize(codes->LongReferences().Count());
  }
}
BENCHMARK(BM_PrepareRuntimes)->Unit(benchmark::kMillisecond);

void BM_QHashFromDictionaryBytes(benchmark::State& state) {
  const QByteArray& bytes = DictionaryBytes();
  if (HashFromBytesOnce(bytes) != kCodes) {
    BenchCheckFailed("the walk did not find every code");
    state.SkipWithError("the walk did not find every code");
  }
  for (auto _ : state) benchmark::DoNotOptimize(HashFromBytesOnce(bytes));
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_QHashFromDictionaryBytes)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------
// Look-ups over all keys, in a scrambled order

// A prime that does not divide the number of codes: its multiples modulo it visit every code.
qint64 Stride() { return kCodes % 20011 == 0 ? 20021 : 20011; }

std::vector<QString> AllKeys(bool longTexts) {
  std::vector<QString> keys;
  keys.reserve(kCodes);
  for (int i = 0; i < kCodes; ++i) {
    const int k = int((qint64(i) * Stride()) % kCodes);  // a permutation
    keys.push_back(longTexts ? LongOf(k) : CodeOf(k));
  }
  return keys;
}

int CodeLookupsOnce(const TGClass_DictionaryCodes* codes, const std::vector<QString>& keys) {
  int found = 0;
  for (int i = 0; i < kLookups; ++i) found += codes->SEARCH_SearchCode(keys[size_t(i % kCodes)], false) != nullptr;
  return found;
}

int LongLookupsOnce(const TGClass_DictionaryCodes* codes, const std::vector<QString>& keys) {
  int found = 0;
  for (int i = 0; i < kLookups; ++i) found += codes->SEARCH_CodeByDefaultLong(keys[size_t(i % kCodes)]) != nullptr;
  return found;
}

using TCodeHash = QHash<QString, TGClass_DictionaryCode*>;
TCodeHash HashOfCodes(const TGClass_DictionaryCodes* codes, bool longTexts) {
  TCodeHash hash;
  for (int k = 0; k < codes->CodeCount(); ++k) {
    TGClass_DictionaryCode* c = codes->CodeAt(k);
    hash.insert(longTexts ? c->DefaultLong() : c->Code(), c);
  }
  return hash;
}

int HashLookupsOnce(const TCodeHash& hash, const std::vector<QString>& keys) {
  int found = 0;
  for (int i = 0; i < kLookups; ++i) found += hash.value(keys[size_t(i % kCodes)], nullptr) != nullptr;
  return found;
}

void BM_LookupAllCodes(benchmark::State& state) {
  const TGClass_DictionaryCodes* codes = LoadedDictionary()->Codes();
  const std::vector<QString> keys = AllKeys(false);
  for (auto _ : state)
    if (CodeLookupsOnce(codes, keys) != kLookups) {
      BenchCheckFailed("a code was not found");
      state.SkipWithError("a code was not found");
    }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLookups);
}
BENCHMARK(BM_LookupAllCodes)->Unit(benchmark::kMillisecond);

void BM_QHashLookupAllCodes(benchmark::State& state) {
  const TCodeHash hash = HashOfCodes(LoadedDictionary()->Codes(), false);
  const std::vector<QString> keys = AllKeys(false);
  for (auto _ : state) benchmark::DoNotOptimize(HashLookupsOnce(hash, keys));
  state.SetItemsProcessed(int64_t(state.iterations()) * kLookups);
}
BENCHMARK(BM_QHashLookupAllCodes)->Unit(benchmark::kMillisecond);

void BM_LookupAllLongTexts(benchmark::State& state) {
  const TGClass_DictionaryCodes* codes = LoadedDictionary()->Codes();
  const std::vector<QString> keys = AllKeys(true);
  for (auto _ : state)
    if (LongLookupsOnce(codes, keys) != kLookups) {
      BenchCheckFailed("a long text was not found");
      state.SkipWithError("a long text was not found");
    }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLookups);
}
BENCHMARK(BM_LookupAllLongTexts)->Unit(benchmark::kMillisecond);

void BM_QHashLookupAllLongTexts(benchmark::State& state) {
  const TCodeHash hash = HashOfCodes(LoadedDictionary()->Codes(), true);
  const std::vector<QString> keys = AllKeys(true);
  for (auto _ : state) benchmark::DoNotOptimize(HashLookupsOnce(hash, keys));
  state.SetItemsProcessed(int64_t(state.iterations()) * kLookups);
}
BENCHMARK(BM_QHashLookupAllLongTexts)->Unit(benchmark::kMillisecond);

// A few cached keys, as before (the hot path of repeated look-ups).
void BM_LookupMillionCodes(benchmark::State& state) {
  std::vector<QString> keys;
  for (int i = 0; i < 1000; ++i) keys.push_back(CodeOf(i * 37 % kCodes));
  TGClass_DictionaryCodes* codes = LoadedDictionary()->Codes();
  for (auto _ : state) {
    int found = 0;
    for (int i = 0; i < kLookups; ++i) found += codes->SEARCH_SearchCode(keys[size_t(i % 1000)], false) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLookups);
}
BENCHMARK(BM_LookupMillionCodes)->Unit(benchmark::kMillisecond);

void BM_LookupMillionLongTexts(benchmark::State& state) {
  std::vector<QString> keys;
  for (int i = 0; i < 1000; ++i) keys.push_back(LongOf(i * 37 % kCodes));
  TGClass_DictionaryCodes* codes = LoadedDictionary()->Codes();
  for (auto _ : state) {
    int found = 0;
    for (int i = 0; i < kLookups; ++i) found += codes->SEARCH_CodeByDefaultLong(keys[size_t(i % 1000)]) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLookups);
}
BENCHMARK(BM_LookupMillionLongTexts)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------
// Code strings

TGClass_Dictionary* CodeStringDictionary() {
  static TQuarloPtr<TGClass_Dictionary> d = [] {
    RegisterDictionaryClasses();
    auto dict = TGClass_Dictionary::CreateRoot();
    dict->Description()->SetDescriptor(QStringLiteral("BENCHCS"));
    dict->Description()->SetDefaultStandard(1);
    dict->Description()->SetDelimiters(QStringLiteral(",;()/-+"));
    for (const char* code : {"G", "S", "U", "X", "fs", "ms", "gs", "h", "t", "mx"})
      dict->Codes()->CODE_Add(QString::fromLatin1(code), QString::fromLatin1(code) + QStringLiteral(" text"), {});
    dict->REFRESH_CodesRuntimes();
    return dict;
  }();
  SetLoadedDictionaryLookup([](const QString&) { return d.get(); });
  return d.get();
}

// A content of n characters: codes, delimiters, brackets, marks, colons and quoted texts
// (for the walk), or valid codes and delimiters alone (for the syntax check, which stops at
// the first fault).
QString CodeStringOf(int n, bool valid = false) {
  static const QString mixed = QStringLiteral("G,fs;S(ms),U?'plain text',X/h-t+mx,x:1,");
  static const QString plain = QStringLiteral("G,fs;S,ms;U,h;X,t;mx,");
  const QString& piece = valid ? plain : mixed;
  QString s;
  s.reserve(n + piece.size());
  while (s.size() < n) s += piece;
  s.truncate(n);
  while (valid && !s.isEmpty() && (s.back() == u',' || s.back() == u';' || s.back() == u'm')) s.chop(1);
  return s;
}

int WalkOnce(const QString& content) {
  TDictionaryParseHelper p(content, QStringLiteral("BENCHCS"), false, 0);
  int cuts = 0;
  for (;;) {
    p.NextCut();
    if (p.CutCode == dpc_End || p.CutCode == dpc_OpenQuote) break;
    ++cuts;
  }
  return cuts;
}

bool SyntaxOnce(const QString& content, TGClass_Dictionary* d) {
  TTG_ValidInfo info;
  return CheckCodeStringSyntax(content, d, info);
}

void BM_CodeStringWalk(benchmark::State& state) {
  CodeStringDictionary();
  const QString content = CodeStringOf(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(WalkOnce(content));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CodeStringWalk)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_CodeStringSyntax(benchmark::State& state) {
  TGClass_Dictionary* d = CodeStringDictionary();
  const QString content = CodeStringOf(int(state.range(0)), true);
  if (!SyntaxOnce(content, d)) {
    BenchCheckFailed("the content is not valid");
    state.SkipWithError("the content is not valid");
  }
  for (auto _ : state) benchmark::DoNotOptimize(SyntaxOnce(content, d));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CodeStringSyntax)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The processor time of one call of f in milliseconds, the median of n calls; after() runs
// after each call, outside its time.
template <class F, class After>
double MedianMs(int n, F f, After after) {
  std::vector<double> t;
  for (int i = 0; i < n; ++i) {
    const double start = BenchThreadSeconds();
    f();
    t.push_back((BenchThreadSeconds() - start) * 1000);
    after();
  }
  std::nth_element(t.begin(), t.begin() + std::ptrdiff_t(t.size() / 2), t.end());
  return t[t.size() / 2];
}
template <class F>
double MedianMs(int n, F f) {
  return MedianMs(n, f, [] {});
}

}  // namespace

int main(int argc, char** argv) {
  // --paired_rounds=N (default 11) and --codes=N (default 50,000) are this program's own; the
  // rest go to the benchmark library.
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 11);
  kCodes = std::min(TakeSizeArgument(argc, argv, "codes", 50000), kMaxCodes);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("codes", std::to_string(kCodes));
  CheckLoaded(*LoadDictionary(DictionaryBytes()), "the load before the benchmarks");
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  if (pairedRounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds, one pass of each side a round), %d codes\n", pairedRounds,
                kCodes);
    const QByteArray& bytes = DictionaryBytes();
    // Every timed load, of the system's load and of the generic one, is checked after its pass.
    TQuarloPtr<TGClass_Dictionary> kept, keptGeneric;
    const auto check = [&] { CheckLoaded(*kept, "a timed load of the paired rounds"); };
    const auto checkGeneric = [&] { CheckLoaded(*keptGeneric, "a timed generic load of the paired rounds"); };
    std::printf("%-48s = %.2f\n", "load of the codes / QHash from the same bytes",
                PairedRatioChecked(pairedRounds, [&] { return HashFromBytesOnce(bytes); }, [&] { return LoadInto(kept, bytes); },
                                   [] {}, check));
    std::printf("%-48s = %.2f ms\n", "load of the codes, median",
                MedianMs(pairedRounds, [&] { LoadInto(kept, bytes); }, check));
    std::printf("%-48s = %.2f\n", "load of the codes / the generic load",
                PairedRatioChecked(pairedRounds, [&] { return GenericLoadInto(keptGeneric, bytes); },
                                   [&] { return LoadInto(kept, bytes); }, checkGeneric, check));
    kept.reset();
    keptGeneric.reset();
    const TGClass_DictionaryCodes* codes = LoadedDictionary()->Codes();
    const std::vector<QString> codeKeys = AllKeys(false), longKeys = AllKeys(true);
    const TCodeHash codeHash = HashOfCodes(codes, false), longHash = HashOfCodes(codes, true);
    std::printf("%-48s = %.2f\n", "code look-ups, all keys / QHash",
                PairedRatio(pairedRounds, [&] { return HashLookupsOnce(codeHash, codeKeys); },
                            [&] { return CodeLookupsOnce(codes, codeKeys); }));
    std::printf("%-48s = %.2f\n", "long-text look-ups, all keys / QHash",
                PairedRatio(pairedRounds, [&] { return HashLookupsOnce(longHash, longKeys); },
                            [&] { return LongLookupsOnce(codes, longKeys); }));
    TGClass_Dictionary* d = CodeStringDictionary();
    for (int n : {2000, 20000, 200000}) {
      const QString content = CodeStringOf(n), valid = CodeStringOf(n, true);
      std::printf("code string of %6d characters: walk %8.2f ms, syntax check %8.2f ms\n", n,
                  MedianMs(5, [&] { WalkOnce(content); }), MedianMs(5, [&] { SyntaxOnce(valid, d); }));
    }
  }
  std::printf("timed loads checked: %d\n", gLoadsChecked);
  benchmark::Shutdown();
  return BenchExitStatus();
}
