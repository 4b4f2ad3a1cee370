// A layer text of ten field macros expanded by the location object over 10,000 layer
// records, in paired rounds beside the plain replacement of listed dollar macros
// (ReplaceDollarMacros) on the same values as a floor. Before timing, both give every
// record's values as stored; a difference ends the program with status 1.
// QUARLO_BENCH_MACROTEXT_RECORDS=<n> takes n records instead.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <vector>

#include "../tests/objects/ObjectFixture.h"
#include "BenchChecks.h"
#include "PairedRounds.h"
#include "base/Quarlo.TextMacros.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectClasses.h"

namespace {

constexpr int kFields = 10;

int RecordCount() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("QUARLO_BENCH_MACROTEXT_RECORDS", &ok);
  return ok && n > 0 ? n : 10000;
}

struct TBench {
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_Table* Layers = nullptr;
  TGClass_TableStructure* Structure = nullptr;
  QString Text;
  std::vector<QStringList> Values;  // per record: NAME=value lines
  int Records = RecordCount();

  TBench() {
    QStringList fields{QStringLiteral("LOCID"), QStringLiteral("RECID")};
    for (int f = 0; f < kFields; ++f) {
      fields << QStringLiteral("F%1").arg(f);
      Text += QStringLiteral("$F%1$%2").arg(f).arg(f + 1 < kFields ? QStringLiteral(", ") : QString());
    }
    Object = objectfixture::MakeObject(QStringLiteral("B"), {{"LAYERS", 2, fields}});
    Layers = Object->TABLES_TableNeeded(QStringLiteral("LAYERS"));
    Structure = Object->TABLES_FindDataStructure(QStringLiteral("LAYERS"));
    Values.resize(size_t(Records));
    for (int i = 0; i < Records; ++i) {
      TGClass_Record* r = Layers->AppendRecord();
      for (int f = 0; f < kFields; ++f) {
        const QString v = QStringLiteral("value %1 of layer %2").arg(f).arg(i);
        r->SetValue(2 + f, v);
        Values[size_t(i)] << QStringLiteral("F%1=").arg(f) + v;
      }
    }
  }
  qsizetype RunObject(std::vector<QString>* AOut = nullptr) {
    qsizetype total = 0;
    for (int i = 0; i < Records; ++i) {
      const QString s = Object->TRANSLATE_RecordData(Text, 2, QString(), Layers->GetRecord(i), Structure, 0);
      total += s.size();
      if (AOut) AOut->push_back(s);
    }
    return total;
  }
  qsizetype RunFloor(std::vector<QString>* AOut = nullptr) {
    qsizetype total = 0;
    for (int i = 0; i < Records; ++i) {
      const QString s = ReplaceDollarMacros(Text, Values[size_t(i)]);
      total += s.size();
      if (AOut) AOut->push_back(s);
    }
    return total;
  }
  // The check of the timed work: every record's text, the object's and the floor's, is the
  // record's ten values joined by ", " as they were stored.
  void Compare() {
    std::vector<QString> ours, floor, known;
    RunObject(&ours);
    RunFloor(&floor);
    for (int i = 0; i < Records; ++i) {
      QStringList values;
      for (int f = 0; f < kFields; ++f) values << QStringLiteral("value %1 of layer %2").arg(f).arg(i);
      known.push_back(values.join(QStringLiteral(", ")));
    }
    if (BenchCheckSameList("the floor's texts against the stored values", floor, known) &&
        BenchCheckSameList("the object's layer texts against the floor's", ours, floor))
      std::printf("%d records, %d macros each: the object's expansion and the floor agree\n", Records, kFields);
  }
};

TBench* Bench = nullptr;

void BM_ObjectLayerText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Bench->RunObject());
  state.SetItemsProcessed(state.iterations() * Bench->Records);
}

void BM_ReplaceDollarMacrosFloor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Bench->RunFloor());
  state.SetItemsProcessed(state.iterations() * Bench->Records);
}

}  // namespace

BENCHMARK(BM_ObjectLayerText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceDollarMacrosFloor)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  RegisterObjectClasses();
  LoadAllStringResources();
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  TBench bench;
  Bench = &bench;
  bench.Compare();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  if (rounds > 0) {
    const double ratio = PairedRatio(rounds, [&] { return bench.RunFloor(); }, [&] { return bench.RunObject(); });
    std::printf("paired rounds: %d, object / floor time ratio (median): %.1f\n", rounds, ratio);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return BenchExitStatus();
}
