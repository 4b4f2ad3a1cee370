// The definitions cache: the object type definitions of 1,000 loaded objects (copies of ten
// distinct sets, each of 4 object types with 3 core tables of 20 fields) added to a fresh
// cache, which compares every one by deep identity both ways against the items it holds
// (taking the run-time variables out and putting them back on both sides); beside it, as a
// floor, SHA-256 over the same definitions' stored bytes with QCryptographicHash. The end of
// the run prints the paired ratio of the cache to the hashing (bench/PairedRounds.h).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <cstdio>
#include <vector>

#include "bench/BenchChecks.h"
#include "bench/PairedRounds.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_ObjectTypeDefinitionsCache.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kDistinctSets = 10;
constexpr int kTypesPerSet = 4;
constexpr int kTablesPerType = 3;
constexpr int kFieldsPerTable = 20;

TQuarloPtr<TGClass_ObjectTypeDefinitions> DistinctSet(int ASet) {
  auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  for (int t = 0; t < kTypesPerSet; ++t) {
    TGClass_ObjectType* type = defs->GetObjectTypes()->AddObjectType(QStringLiteral("OT%1").arg(t));
    QStringList tables;
    for (int k = 0; k < kTablesPerType; ++k) {
      const QString desc = QStringLiteral("OT%1_T%2").arg(t).arg(k);
      tables << desc;
      TGClass_TableStructure* s = defs->AddCoreTableStructure(desc);
      s->Description()->SetTab_Desc(desc);
      s->Description()->SetTab_Type(quint16(k + 1));
      for (int f = 0; f < kFieldsPerTable; ++f)
        s->FieldDefs()->AddField(QStringLiteral("F%1").arg(f), QStringLiteral("N"), 8, 2, quint16(f + 1), 0, QString(),
                                 QStringLiteral("m"), QString(), QString(), QString(), QString(), 0);
    }
    type->SetCoreTableDescriptors(tables);
    // The sets differ in one variable of their last type only: the comparison runs deep.
    type->ObjectTypeVars()->AddVar(QStringLiteral("SET"), 1, t == kTypesPerSet - 1 ? QString::number(ASet) : QString());
    type->ObjectTypeVars()->AddRuntimeObjectTypeVars();
  }
  return defs;
}

struct TFixture {
  std::vector<TQuarloPtr<TGClass_ObjectTypeDefinitions>> Loaded;  // one per loaded object
  std::vector<QByteArray> Stored;                                  // their stored bytes
};

const TFixture& Fixture() {
  static const TFixture fixture = [] {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    TFixture f;
    std::vector<TQuarloPtr<TGClass_ObjectTypeDefinitions>> sets;
    for (int s = 0; s < kDistinctSets; ++s) sets.push_back(DistinctSet(s));
    for (int i = 0; i < kObjects; ++i) {
      auto copy = TGClass_ObjectTypeDefinitions::CreateRoot();
      copy->AssignClass(sets[size_t(i % kDistinctSets)].get());
      f.Loaded.push_back(std::move(copy));
    }
    for (auto& d : f.Loaded) f.Stored.push_back(d->SaveQuarloClassToBytes());
    return f;
  }();
  return fixture;
}

int CacheOnce() {
  auto cache = TGClass_ObjectTypeDefinitionsCache::CreateRoot();
  QString guid;
  for (const auto& d : Fixture().Loaded) cache->AddDifferentObjectTypeDefinitions(d.get(), 0, guid);
  if (cache->Count() != kDistinctSets) std::abort();
  return cache->Count();
}

int HashOnce() {
  int distinct = 0;
  QSet<QByteArray> seen;
  for (const QByteArray& bytes : Fixture().Stored) {
    const QByteArray h = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    if (!seen.contains(h)) {
      seen.insert(h);
      ++distinct;
    }
  }
  return distinct;
}

// The check of the timed work, run before any benchmark whatever the filter: the cache names
// the objects' definitions by as many GUIDs as there are distinct sets, two objects by the
// same GUID exactly where their stored bytes hash alike, and those are the objects of one set
// (the i-th object holds set i mod 10); each item's definitions hold their set's variable.
void CheckCache() {
  auto cache = TGClass_ObjectTypeDefinitionsCache::CreateRoot();
  std::vector<int> byGuid, byHash, known;
  QHash<QString, int> guids;
  QHash<QByteArray, int> hashes;
  for (int i = 0; i < kObjects; ++i) {
    QString guid;
    const TGClass_ObjectTypeDefinitions* item =
        cache->AddDifferentObjectTypeDefinitions(Fixture().Loaded[size_t(i)].get(), 0, guid);
    byGuid.push_back(guids.contains(guid) ? guids[guid] : (guids[guid] = i));
    const QByteArray h = QCryptographicHash::hash(Fixture().Stored[size_t(i)], QCryptographicHash::Sha256);
    byHash.push_back(hashes.contains(h) ? hashes[h] : (hashes[h] = i));
    known.push_back(i % kDistinctSets);
    const TGClass_ObjectType* last =
        item ? item->FindObjectType(QStringLiteral("OT%1").arg(kTypesPerSet - 1), false) : nullptr;
    const TGClass_ObjectTypeVar* var = last ? last->ObjectTypeVars()->FindVar(QStringLiteral("SET")) : nullptr;
    const QString set = var ? var->ObjectTypeVarValue() : QStringLiteral("none");
    if (!BenchCheckEqual("the set of the cached definitions of object " + std::to_string(i), set,
                         QString::number(i % kDistinctSets)))
      return;
  }
  if (BenchCheckEqual("the cache's items", cache->Count(), kDistinctSets) &&
      BenchCheckSameList("the first object hashing alike, object by object", byHash, known))
    BenchCheckSameList("the first object of the same GUID against the first hashing alike", byGuid, byHash);
}

void BM_DefinitionsCache1000Objects10Sets(benchmark::State& state) {
  Fixture();
  for (auto _ : state) benchmark::DoNotOptimize(CacheOnce());
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_DefinitionsCache1000Objects10Sets)->Unit(benchmark::kMillisecond);

void BM_HashStoredDefinitions1000(benchmark::State& state) {
  Fixture();
  for (auto _ : state) benchmark::DoNotOptimize(HashOnce());
  state.SetItemsProcessed(state.iterations() * kObjects);
  state.counters["bytes_per_set"] = double(Fixture().Stored.front().size());
}
BENCHMARK(BM_HashStoredDefinitions1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 7);
  Fixture();
  CheckCache();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  return RunBenchmarksThenPairedRatio(
      argc, argv, pairedRounds, "definitions cache of 1,000 objects / SHA-256 of their stored bytes", [] { Fixture(); },
      [] { return HashOnce(); }, [] { return CacheOnce(); });
}
