// The import of numbered result files of the calculation program into an in-memory object
// store: 1,000 files of three objects each (analysis, ground-model and foundation result,
// with a data set and a data-point container), in paired rounds beside /usr/bin/python3
// parsing the same files with xml.etree (bench/bench_kelvorresult_peer.py). Both sides are
// timed by the wall clock, since the peer runs in a process of its own; the printed ratio is
// the median of peer time / import time. The database side follows with the object data
// access.
//
//   bench_kelvorresult [--paired_rounds=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>
#include <vector>

#include "../tests/ground/analysis/KelvorOpenLocation.h"
#include "base/FormatSettings.h"
#include "bench/PairedRounds.h"
#include "ground/analysis/AnalysisClasses.h"
#include "ground/analysis/TG_KelvorAnalyseExecute.h"
#include "ground/analysis/TG_KelvorObjectData.h"
#include "ground/analysis/TG_KelvorRunData.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorLocation.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Table.h"

namespace {

constexpr int FileCount = 1000;
const char* const TypeGUID = "{AAAAAAAA-0000-0000-0000-000000000001}";

class TBenchTables : public IKelvorDynamicTables {
 public:
  int Values = 0;
  void RemoveAllTables() override {}
  int AddTable(const QString&, const QString&, int) override { return 0; }
  void AddField(int, const TKelvorDynamicField&) override {}
  int AppendRecord(int) override { return 0; }
  bool SetFieldValue(int, int, const QString&, const QString&) override {
    ++Values;
    return true;
  }
};

class TBenchObject : public IKelvorResultObject {
 public:
  TQuarloPtr<TKelvorOpenLocation> Loc = TKelvorOpenLocation::CreateRoot();
  TBenchTables Dynamic;
  QStringList Rows;
  qint64 LocID() const override { return 0; }
  TG_Quarlo* ClassData() override { return Loc->GetChildObject(1); }
  IKelvorLocationObject* Location() override { return Loc.get(); }
  void RemoveAllDataSequences() override { Rows.clear(); }
  void AddDataSequence(const QString&, const QStringList& ARows, const QString&) override { Rows << ARows; }
  bool HasProfileTable() override { return false; }
  void UpdateSummaryTable() override {}
  IKelvorDynamicTables* DynamicMeasurementData() override { return &Dynamic; }
  void Save() override {}
};

class TBenchStore : public IKelvorResultStore, public IKelvorObjectData {
 public:
  std::vector<std::unique_ptr<TBenchObject>> Objects;
  IKelvorResultObject* NewObject(const QString& Descriptor) override {
    auto o = std::make_unique<TBenchObject>();
    o->Loc->InitQuarloClass(Descriptor == QStringLiteral("Q1GRGRM")    ? TGClass_KelvorO_GroundMass::StaticClass()
                            : Descriptor == QStringLiteral("Q1GRACTN") ? TGClass_KelvorO_Foundation::StaticClass()
                                                                        : TGClass_KelvorO_AnalyseExecute::StaticClass(),
                            1);
    Objects.push_back(std::move(o));
    return Objects.back().get();
  }
  void DeleteObject(IKelvorResultObject*) override {}
  bool StartTransaction() override { return false; }
  void Commit() override {}
  void Rollback() override {}
  std::vector<TQuarloPtr<TG_Quarlo>> KELVOR_ReadObjects(const QString&, bool, int, const QString&) override { return {}; }
  bool KELVOR_HasResultObject(const QString&) override { return false; }
  QList<TKelvorObjectRow> KELVOR_ReadChildRows(const QString&) override { return {}; }
  void OBJECT_Delete(qint64) override {}
};

QByteArray ResultFile(int N) {
  QString depths, values, points;
  for (int i = 0; i < 50; ++i) {
    depths += (i ? QStringLiteral(",") : QString()) + QString::number(i * 0.5);
    values += (i ? QStringLiteral(",") : QString()) + QString::number(N + i);
    points += QStringLiteral("<DataPoint><v name=\"Z\">%1</v><v name=\"Q\">%2</v></DataPoint>").arg(i).arg(N * i);
  }
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><AnalysisResult kernel-name=\"bench\" kernel-version=\"1\" "
             "run-date=\"2024-03-05\" run-time=\"14:30:00\"><Messages><Message>m</Message></Messages>"
             "<Analysis name=\"Run\" variation=\"V%1\" full-name=\"Run V%1\" tree-name=\"Pile / V%1\">"
             "<parameter name=\"analysisType\" type=\"enum\" value=\"pile\" valueGUID=\"%2\"/></Analysis>"
             "<GroundmassModel name=\"G\" variation=\"V%1\"><GroundUnit><parameter name=\"groundType\" value=\"Sand\"/>"
             "<parameter name=\"zBot\" value=\"%1\"/></GroundUnit></GroundmassModel>"
             "<Action name=\"F\" variation=\"V%1\"><parameter guid=\"{X}\" value=\"1\"/></Action>"
             "<DataSet><parameterSeries name=\"depth1\" unit=\"m\">%3</parameterSeries>"
             "<parameterSeries name=\"q\" unit=\"kPa\" independent-parameter-series=\"depth1\">%4</parameterSeries>"
             "</DataSet><DataPointContainers><DataPointContainer name=\"CURVE\" full-name=\"Curve\"><DataPointHeaders>"
             "<DataPointHeader name=\"Z\" type=\"float\"/><DataPointHeader name=\"Q\" type=\"float\"/></DataPointHeaders>"
             "<DataPoints>%5</DataPoints></DataPointContainer></DataPointContainers></AnalysisResult>")
      .arg(N)
      .arg(QString::fromLatin1(TypeGUID), depths, values, points)
      .toUtf8();
}

struct TBench {
  QTemporaryDir Folder;
  QStringList Files;
  TBenchStore Store;
  TQuarloPtr<TGClass_KelvorO_AnalyseExecute> Generator;
  TBench() {
    RegisterAnalysisClasses();
    LoadAllStringResources();
    SetFormatSettings(TFormatSettings::English());
    TGClass_Kelvor_Config* config = CreateKelvorConfiguration();
    AddItemOf<TGClass_Kelvor_Analyse>(config->GetKelvor_Analyses())->SetGUID(QString::fromLatin1(TypeGUID));
    auto* depth = AddItemOf<TGClass_InputProperty>(config->GetInputProperties());
    depth->SetPropertyGUID(QStringLiteral("{C5B57EBD-231F-436F-B986-F24601D41B18}"));
    depth->SetMacroName(QStringLiteral("GMM_ZBOT"));
    SetKelvorObjectData(&Store);
    SetKelvorResultStore(&Store);
    Generator = TGClass_KelvorO_AnalyseExecute::CreateRoot();
    AddItemOf<TGClass_KelvorO_Analyse>(Generator->GetKelvorO_Analyses())->SetGUID(QString::fromLatin1(TypeGUID));
    for (int n = 1; n <= FileCount; ++n) {
      const QString name = Folder.filePath(QStringLiteral("output_%1.xml").arg(n));
      QFile f(name);
      if (f.open(QIODevice::WriteOnly)) f.write(ResultFile(n));
      Files << name;
    }
  }
  void ImportAll() {
    Store.Objects.clear();
    for (const QString& f : Files) Generator->ReadResult(f);
  }
  // False when the peer could not run.
  bool PeerAll() {
    QProcess peer;
    peer.start(QStringLiteral("/usr/bin/python3"), {PeerScript()});
    if (!peer.waitForStarted(10000)) return false;
    peer.write((Files.join(u'\n') + u'\n').toUtf8());
    peer.closeWriteChannel();
    return peer.waitForFinished(600000) && peer.exitStatus() == QProcess::NormalExit && peer.exitCode() == 0;
  }
  static QString PeerScript() {
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/bench_kelvorresult_peer.py");
  }
};

TBench& Bench() {
  static TBench bench;
  return bench;
}

void BM_ImportResultFiles(benchmark::State& state) {
  for (auto _ : state) Bench().ImportAll();
  state.SetItemsProcessed(state.iterations() * FileCount);
}
BENCHMARK(BM_ImportResultFiles)->Unit(benchmark::kMillisecond);

double WallSeconds(const std::function<void()>& F) {
  QElapsedTimer t;
  t.start();
  F();
  return double(t.nsecsElapsed()) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  TBench& bench = Bench();
  if (rounds > 0) {
    if (!QFileInfo::exists(TBench::PeerScript()) || !bench.PeerAll()) {
      std::printf("paired rounds: /usr/bin/python3 %s did not run\n", qPrintable(TBench::PeerScript()));
    } else {
      std::vector<double> ratios;
      for (int r = 0; r < rounds; ++r) {
        double import = 0, peer = 0;
        for (int side = 0; side < 2; ++side) {
          if ((side == 0) == (r % 2 == 0))
            import = WallSeconds([&] { bench.ImportAll(); });
          else
            peer = WallSeconds([&] { bench.PeerAll(); });
        }
        if (import > 0) ratios.push_back(peer / import);
        std::printf("round %d: import %.3f s, python3 xml.etree %.3f s\n", r + 1, import, peer);
      }
      std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
      std::printf("%d result files, 3 objects each: python3 / import = %.2f (median of %d rounds)\n", FileCount,
                  ratios[ratios.size() / 2], rounds);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
