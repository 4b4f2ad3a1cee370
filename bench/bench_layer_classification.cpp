// The classification run of a layer query on 500 boreholes of 50 layers each, against a
// query of 10 clauses (one petrography code each) and 10 layer classifications, one per
// clause, all of them reported: every layer read into a result layer, its code text parsed
// once into the code tree, each clause tested and each condition evaluated. Beside it, as a
// floor, a plain loop that tests the same codes in the same layer texts by comparing the
// text's words (split at the code delimiters) with each code, building nothing. The end of the run prints the paired ratio
// of the run to the loop (bench/PairedRounds.h). Target: under 5 times the loop.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/BenchChecks.h"
#include "bench/PairedRounds.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/SEP3TestSupport.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/QueryClasses.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "queries/TG_SVQ_ResultLayers.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr int kBoreholes = 500;
constexpr int kLayers = 50;
const char* const kCodes[10] = {"G", "s", "u", "fs", "x", "nf", "kgr", "str", "lag", "mg"};

struct TFixture {
  TLayerDictionaries Dictionaries;
  TQuarloPtr<TGClass_SVQ_LayerQuery> Query;
  std::vector<TQuarloPtr<TGClass_Table>> Tables;
  qint32 OperationID = 0;

  TFixture() {
    Query = TGClass_SVQ_LayerQuery::CreateRoot();
    Query->SetObjectTypeDesc(QStringLiteral("BOREHOLE"));
    for (int c = 0; c < 10; ++c) {
      auto* clause = AddItemOf<TGClass_SVQ_Clausel>(Query->Definitions()->Clausels());
      clause->SetClauselName(QStringLiteral("Clause %1").arg(c));
      clause->SetClauselField(QStringLiteral("PETRO"));
      clause->ClauselDef()->SetSingleDef(QString::fromLatin1(kCodes[c]));
      auto* layer = AddItemOf<TGClass_SVQ_Layer>(Query->Definitions()->Layers());
      layer->SetLayerName(QStringLiteral("Layer %1").arg(c));
      layer->SetLayerDef(QStringLiteral("$%1:").arg(clause->ClauselID()));
    }
    auto* op = AddItemOf<TGClass_SVQ_Operation>(Query->Execute()->Classifications());
    op->SetOperationName(QStringLiteral("all"));
    op->IDs()->AddID(0);
    OperationID = op->OperationID();
    TQuarloObjectLayerQueryInfo info;
    info.ObjectDescriptor = QStringLiteral("BOREHOLE");
    Query->SVQMain_InitLayerQueryExecute(info);

    quint32 seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    // Plain layer tables (type 2 without components): each layer record holds its bottom in
    // DEPTH, the field the layer reading takes it from; a layer's top is the bottom above.
    for (int b = 0; b < kBoreholes; ++b) {
      TQuarloPtr<TGClass_Table> t = TGClass_Table::CreateRoot();
      TGClass_FieldDefs* f = t->TableStructure()->FieldDefs();
      f->AddTextFieldDef(QStringLiteral("PRJ_ID"), 20);
      f->AddTextFieldDef(QStringLiteral("LOCID"), 20);
      f->AddDoubleFieldDef(QStringLiteral("DEPTH"));
      f->AddTextFieldDef(QStringLiteral("PETRO"), 200)->SetField_Dic(QStringLiteral("S3PETRO"));
      t->TableStructure()->Description()->SetTab_Type(2);
      for (int l = 0; l < kLayers; ++l) {
        TGClass_Record* r = t->AppendRecord();
        r->RecordID = l + 1;
        r->SetValueReal(2, 0.5 * (l + 1), 2);
        r->SetValue(3, QStringLiteral("%1,%2").arg(QLatin1String(kCodes[next() % 10]), QLatin1String(kCodes[next() % 10])));
      }
      Tables.push_back(std::move(t));
    }
  }
};

TFixture& Fixture() {
  static TFixture* fixture = [] {
    LoadAllStringResources();
    RegisterQueryClasses();
    RegisterGroundDescriptionClasses();
    return new TFixture;
  }();
  return *fixture;
}

// The classification of every borehole; the number of true layer classifications.
qint64 Classification() {
  TFixture& f = Fixture();
  qint64 hits = 0;
  for (const TQuarloPtr<TGClass_Table>& t : f.Tables) {
    SVQ_ResultLayers::TSVO_QSchichten layers;
    if (f.Query->ExecuteClassification(f.OperationID, *t, nullptr, false, 0, 0, false, layers) != qlqce_OK)
      std::abort();
    for (const SVQ_ResultLayers::TSVO_QMSchicht* m : layers.Schichten.List()) hits += m->MSchicht.CalcLay.TrueCount();
  }
  return hits;
}

// Every answer of the classification of every borehole (each layer's true clauses, each
// layer classification's truth and error, the layer's result with its top and bottom), as text lines: what a change
// to the run must leave as it is ("--answers" prints them).
QString ClassificationAnswers() {
  TFixture& f = Fixture();
  QString out;
  for (const TQuarloPtr<TGClass_Table>& t : f.Tables) {
    SVQ_ResultLayers::TSVO_QSchichten layers;
    if (f.Query->ExecuteClassification(f.OperationID, *t, nullptr, false, 0, 0, false, layers) != qlqce_OK)
      std::abort();
    for (const SVQ_ResultLayers::TSVO_QMSchicht* m : layers.Schichten.List()) {
      const SVQ_ResultLayers::TSVQ_CalculatedLayers& c = m->MSchicht.CalcLay;
      out += c.TrueClausels.GetAsString(u',');
      for (const SVQ_ResultLayers::TSVQ_CalculatedSingleLayer* l : c.CalculatedLayers.List())
        out += QStringLiteral(" %1:%2%3").arg(l->LayerID).arg(int(l->LayerTrue)).arg(int(l->LayerErr));
      SVQ_ResultLayers::TSVO_QLQExecuteResult r;
      m->MSchicht.GetExecuteResult(r);
      out += QStringLiteral(" | %1 %2 %3 %4..%5\n")
                 .arg(r.MainID)
                 .arg(int(r.Unique))
                 .arg(int(r.ExprError))
                 .arg(QString::number(r.SHG, 'f', 2), QString::number(r.SLG, 'f', 2));
    }
  }
  return out;
}

// The same codes found by comparing each part of each layer text with each code.
qint64 PlainLoop() {
  TFixture& f = Fixture();
  const QString delimiters = QStringLiteral(",-()+/");
  qint64 hits = 0;
  for (const TQuarloPtr<TGClass_Table>& t : f.Tables) {
    for (int l = 0; l < t->RecordCount(); ++l) {
      const QString text = t->GetRecord(l)->GetValue(3);
      QList<QStringView> words;
      qsizetype start = 0;
      for (qsizetype i = 0; i <= text.size(); ++i)
        if (i == text.size() || delimiters.contains(text[i])) {
          if (i > start) words << QStringView(text).mid(start, i - start);
          start = i + 1;
        }
      for (const char* code : kCodes) {
        const QLatin1String c(code);
        for (QStringView p : words)
          if (p == c) {
            ++hits;
            break;
          }
      }
    }
  }
  return hits;
}

// The check of the timed run, before any benchmark whatever the filter: for every layer of
// every borehole the clauses the run finds true are those whose code the plain loop finds
// among the layer text's words (the clause numbers in ascending order), layer by layer.
void CheckClassification() {
  TFixture& f = Fixture();
  std::vector<qint32> clauseIDs;
  for (const TGClass_SVQ_Clausel* c : ItemsOf<TGClass_SVQ_Clausel>(f.Query->Definitions()->Clausels()))
    clauseIDs.push_back(c->ClauselID());
  std::vector<QString> run, plain;
  for (const TQuarloPtr<TGClass_Table>& t : f.Tables) {
    SVQ_ResultLayers::TSVO_QSchichten layers;
    if (f.Query->ExecuteClassification(f.OperationID, *t, nullptr, false, 0, 0, false, layers) != qlqce_OK)
      return BenchCheckFailed("the classification of a borehole failed");
    for (const SVQ_ResultLayers::TSVO_QMSchicht* m : layers.Schichten.List()) {
      QList<int> ids;
      for (const QString& id : m->MSchicht.CalcLay.TrueClausels.GetAsString(u',').split(u',', Qt::SkipEmptyParts))
        ids << id.toInt();
      std::sort(ids.begin(), ids.end());
      QStringList texts;
      for (int id : ids) texts << QString::number(id);
      run.push_back(texts.join(u','));
    }
    for (int l = 0; l < t->RecordCount(); ++l) {
      const QStringList words = t->GetRecord(l)->GetValue(3).split(QRegularExpression(QStringLiteral("[,\\-()+/]")), Qt::SkipEmptyParts);
      QList<int> ids;
      for (int c = 0; c < 10; ++c)
        if (words.contains(QLatin1String(kCodes[c]))) ids << clauseIDs.at(size_t(c));
      std::sort(ids.begin(), ids.end());
      QStringList texts;
      for (int id : ids) texts << QString::number(id);
      plain.push_back(texts.join(u','));
    }
  }
  BenchCheckSameList("the true clauses of each layer against the codes the plain loop finds", run, plain);
}

void BM_LayerClassification(benchmark::State& state) {
  Fixture();
  for (auto _ : state) benchmark::DoNotOptimize(Classification());
  state.SetItemsProcessed(state.iterations() * kBoreholes * kLayers);
}
BENCHMARK(BM_LayerClassification)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainCodeLoop(benchmark::State& state) {
  Fixture();
  for (auto _ : state) benchmark::DoNotOptimize(PlainLoop());
  state.SetItemsProcessed(state.iterations() * kBoreholes * kLayers);
}
BENCHMARK(BM_PlainCodeLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 10);
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--answers") == 0) {
      std::fputs(ClassificationAnswers().toUtf8().constData(), stdout);
      return 0;
    }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckClassification();
  if (!BenchCheckFailedFlag())
    BenchCheckEqual("the run's true layer classifications against the plain loop's codes", Classification(), PlainLoop());
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  if (rounds > 0) {
    const double ratio = PairedRatio(rounds, PlainLoop, Classification);
    std::printf("paired ratio classification / plain code loop: %.2f (median of %d rounds)\n", ratio, rounds);
  }
  benchmark::Shutdown();
  return BenchExitStatus();
}
