// Loading a dictionary of 50,000 codes from its class stream, and looking up 1,000,000 codes
// by code and by long text.
#include <benchmark/benchmark.h>

#include <QString>

#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_DictionaryParams.h"
#include "dictionaries/TG_DictionaryTree.h"

namespace {
constexpr int kCodes = 50000;
constexpr int kLookups = 1000000;

QString CodeOf(int i) { return QStringLiteral("C%1").arg(i * 7919 % 1000003, 7, 10, QLatin1Char('0')); }

const QByteArray& DictionaryBytes() {
  static const QByteArray bytes = [] {
    RegisterDictionaryClasses();
    auto d = TGClass_Dictionary::CreateRoot();
    d->Description()->SetDefaultStandard(1);
    for (int i = 0; i < kCodes; ++i)
      d->Codes()->CODE_Add(CodeOf(i), QStringLiteral("long text %1").arg(i), QStringLiteral("N%1").arg(i));
    d->REFRESH_CodesRuntimes();
    return d->SaveQuarloClassToBytes();
  }();
  return bytes;
}

void BM_LoadDictionary50000(benchmark::State& state) {
  const QByteArray& bytes = DictionaryBytes();
  for (auto _ : state) {
    auto d = TGClass_Dictionary::CreateRoot();
    d->LoadQuarloClassFromBytes(bytes);
    benchmark::DoNotOptimize(d->Codes()->CodeCount());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_LoadDictionary50000)->Unit(benchmark::kMillisecond);

void BM_LookupMillionCodes(benchmark::State& state) {
  auto d = TGClass_Dictionary::CreateRoot();
  d->LoadQuarloClassFromBytes(DictionaryBytes());
  std::vector<QString> keys;
  for (int i = 0; i < 1000; ++i) keys.push_back(CodeOf(i * 37 % kCodes));
  TGClass_DictionaryCodes* codes = d->Codes();
  for (auto _ : state) {
    int found = 0;
    for (int i = 0; i < kLookups; ++i) found += codes->SEARCH_SearchCode(keys[size_t(i % 1000)], false) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLookups);
}
BENCHMARK(BM_LookupMillionCodes)->Unit(benchmark::kMillisecond);

void BM_LookupMillionLongTexts(benchmark::State& state) {
  auto d = TGClass_Dictionary::CreateRoot();
  d->LoadQuarloClassFromBytes(DictionaryBytes());
  std::vector<QString> keys;
  for (int i = 0; i < 1000; ++i) keys.push_back(QStringLiteral("long text %1").arg(i * 37 % kCodes));
  TGClass_DictionaryCodes* codes = d->Codes();
  for (auto _ : state) {
    int found = 0;
    for (int i = 0; i < kLookups; ++i) found += codes->SEARCH_CodeByDefaultLong(keys[size_t(i % 1000)]) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLookups);
}
BENCHMARK(BM_LookupMillionLongTexts)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
