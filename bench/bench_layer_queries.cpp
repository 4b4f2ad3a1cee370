// The layer-query step of the core start on a generated system library of 1,000 object
// types, each with its syntax query file of 50 clauses and 20 layer classifications: the
// registry made and every file loaded (LoadSyntaxClasses). Beside it, as a floor, a plain
// loop that opens the same files and reads every value of their tagged records through
// QDataStream, building nothing. The end of the run prints the paired ratio of the step to
// the loop (bench/PairedRounds.h). Targets: under 3 times the loop, and under one second.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "bench/BenchChecks.h"
#include "bench/PairedRounds.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "queries/QueryClasses.h"
#include "queries/TG_SVQ_LayerQueries.h"

namespace {

constexpr int kFiles = 1000;
constexpr int kClauses = 50;
constexpr int kLayers = 20;

QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}
QString Folder() { return Dir().path() + QLatin1Char('/'); }
QString Descriptor(int i) { return QStringLiteral("OT%1").arg(i, 4, 10, QLatin1Char('0')); }

TGClass_ObjectTypeDefinitions& Definitions() {
  static TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = [] {
    auto d = TGClass_ObjectTypeDefinitions::CreateRoot();
    for (int i = 0; i < kFiles; ++i) d->GetObjectTypes()->AddObjectType(Descriptor(i));
    return d;
  }();
  return *defs;
}

// Writes the generated files once; their summed size in bytes.
qint64 GeneratedLibrary() {
  static const qint64 size = [] {
    RegisterQueryClasses();
    qint64 total = 0;
    for (int i = 0; i < kFiles; ++i) {
      auto q = TGClass_SVQ_LayerQuery::CreateRoot();
      q->SetObjectTypeDesc(Descriptor(i));
      q->SetSignDesc(QStringLiteral("SEP3SIGNS"));
      for (int c = 0; c < kClauses; ++c) {
        auto* clause = AddItemOf<TGClass_SVQ_Clausel>(q->Definitions()->Clausels());
        clause->SetClauselName(QStringLiteral("Clause %1").arg(c));
        clause->SetClauselField(QStringLiteral("PETRO"));
        clause->ClauselDef()->SetSingleDef(QStringLiteral("G%1,s%2,INTREE(U)").arg(c).arg(c));
        clause->ClauselTransition()->SetClauselTransition(qcpm_can);
        clause->ClauselTransition()->SetAllowTransition(true);
      }
      for (int l = 0; l < kLayers; ++l) {
        auto* layer = AddItemOf<TGClass_SVQ_Layer>(q->Definitions()->Layers());
        layer->SetLayerName(QStringLiteral("Layer %1").arg(l));
        layer->SetLayerDef(QStringLiteral("$%1: OR $%2:").arg(l + 1).arg(l + 21));
        layer->LayerSign()->SetVectorSign(QStringLiteral("SEP3SIGNS"), l, 0xFF0000, 0xFFFFFF, -1);
        layer->LayerResult()->SetResultExpression(QStringLiteral("$THICK$*%1").arg(l));
      }
      auto* op = AddItemOf<TGClass_SVQ_Operation>(q->Execute()->Classifications());
      op->SetOperationName(QStringLiteral("OT_LAYERS"));
      op->IDs()->AddID(0);
      const QByteArray bytes = q->SaveQuarloClassToBytes();
      QFile f(Folder() + Descriptor(i) + QStringLiteral(".QLS"));
      if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
      total += bytes.size();
    }
    return total;
  }();
  return size;
}

// The registry step as the core start runs it.
qint64 LoadStep() {
  TSVQ_LayerQueries registry;
  registry.LoadSyntaxClasses(Definitions(), Folder());
  if (registry.Queries.Count() != kFiles) std::abort();
  return registry.Queries.Count();
}

// Reads one tagged record and everything below it; the number of values read.
qint64 ReadRecord(QDataStream& in) {
  quint8 tag = 0, ident = 0;
  in >> tag >> ident;
  qint64 values = 1;
  switch (tag) {
    case 1: {
      quint16 classID = 0;
      qint32 count = 0;
      in >> classID >> count;
      for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) values += ReadRecord(in);
      break;
    }
    case 2:
    case 11: {
      qint32 bytes = 0;
      in >> bytes;
      QString s(bytes / 2, Qt::Uninitialized);
      in.readRawData(reinterpret_cast<char*>(s.data()), bytes);
      break;
    }
    case 3: { quint8 v; in >> v; break; }
    case 4: { qint16 v; in >> v; break; }
    case 5: { qint32 v; in >> v; break; }
    case 6: { quint16 v; in >> v; break; }
    case 7: { quint32 v; in >> v; break; }
    case 8:
    case 9:
    case 12: { double v; in >> v; break; }
    case 14: { quint64 v; in >> v; break; }
    default: in.setStatus(QDataStream::ReadCorruptData); break;
  }
  return values;
}

qint64 PlainLoop() {
  qint64 values = 0;
  for (int i = 0; i < kFiles; ++i) {
    QFile f(Folder() + Descriptor(i) + QStringLiteral(".QLS"));
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    QDataStream in(&f);
    in.setByteOrder(QDataStream::LittleEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    qint16 oldID = 0;
    quint16 identLength = 0;
    in >> oldID >> identLength;
    in.skipRawData(identLength + 2);
    values += ReadRecord(in);
    if (in.status() != QDataStream::Ok) std::abort();
  }
  return values;
}

// The check of the timed step, run before any benchmark whatever the filter: the registry
// holds a query for every object type, each with its object type, its 50 clauses and 20 layer
// classifications, and each written again gives the bytes of its file.
void CheckStep() {
  GeneratedLibrary();
  TSVQ_LayerQueries registry;
  registry.LoadSyntaxClasses(Definitions(), Folder());
  std::vector<QString> loaded, files;
  for (TGClass_SVQ_LayerQuery* q : registry.Queries.List()) {
    QFile f(Folder() + q->ObjectTypeDesc() + QStringLiteral(".QLS"));
    const bool same = f.open(QIODevice::ReadOnly) && f.readAll() == q->SaveQuarloClassToBytes();
    loaded.push_back(QStringLiteral("%1 %2 clauses %3 layers%4")
                         .arg(q->ObjectTypeDesc())
                         .arg(q->Definitions()->Clausels()->ItemCount())
                         .arg(q->Definitions()->Layers()->ItemCount())
                         .arg(same ? QString() : QStringLiteral(", written otherwise than its file")));
  }
  for (int i = 0; i < kFiles; ++i) files.push_back(QStringLiteral("%1 %2 clauses %3 layers").arg(Descriptor(i)).arg(kClauses).arg(kLayers));
  std::sort(loaded.begin(), loaded.end());
  BenchCheckSameList("the queries the step loads", loaded, files);
}

void BM_LayerQueryStep(benchmark::State& state) {
  state.counters["bytes"] = double(GeneratedLibrary());
  for (auto _ : state) benchmark::DoNotOptimize(LoadStep());
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_LayerQueryStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainDataStreamLoop(benchmark::State& state) {
  GeneratedLibrary();
  for (auto _ : state) benchmark::DoNotOptimize(PlainLoop());
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_PlainDataStreamLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 10);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckStep();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  if (rounds > 0) {
    GeneratedLibrary();
    const double ratio = PairedRatio(rounds, PlainLoop, LoadStep);
    std::printf("paired ratio layer-query step / plain QDataStream loop: %.2f (median of %d rounds)\n", ratio, rounds);
  }
  benchmark::Shutdown();
  return BenchExitStatus();
}
