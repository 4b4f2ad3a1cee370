// Importing a column file of 100,000 lines (depth and two values) into the data sequences of
// a location object, in lines per second, in paired rounds beside /usr/bin/python3 reading
// the same file with numpy.loadtxt and sqlite3 reading it with ".import" into a table in
// memory. The peers run as processes, so the rounds compare wall-clock times.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "../tests/objects/ObjectFixture.h"
#include "BenchChecks.h"
#include "PairedRounds.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectClasses.h"
#include "objecttypes/TG_DataSeqImportFilter.h"

using namespace objectfixture;

namespace {
// QUARLO_BENCH_LINES gives another count (to see how the import scales).
const int kLines = qEnvironmentVariableIsSet("QUARLO_BENCH_LINES") ? qEnvironmentVariableIntValue("QUARLO_BENCH_LINES")
                                                                  : 100000;

class TBench {
 public:
  TBench() {
    File = Folder.filePath(QStringLiteral("sounding.txt"));
    Csv = Folder.filePath(QStringLiteral("sounding.csv"));
    QFile f(File), c(Csv);
    if (!f.open(QIODevice::WriteOnly) || !c.open(QIODevice::WriteOnly)) return;
    f.write("Depth A B\n");
    for (int i = 1; i <= kLines; ++i) {
      const QByteArray depth = QByteArray::number(i * 0.01, 'f', 2);
      const QByteArray a = QByteArray::number((i % 977) * 0.37, 'f', 2);
      const QByteArray b = QByteArray::number((i % 331) * 1.13, 'f', 2);
      f.write(depth + ' ' + a + ' ' + b + '\n');
      c.write(depth + ',' + a + ',' + b + '\n');
    }
  }
  // A fresh object each pass, so that every pass imports the whole file.
  void Import() { ImportedObject(); }
  TQuarloPtr<TGClass_QuarloObject> ImportedObject() {
    TQuarloPtr<TGClass_QuarloObject> object =
        MakeObject(QStringLiteral("CPTLOC"), {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
                                              {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
    TQuarloPtr<TGClass_DataSeqImportFilter> filter = TGClass_DataSeqImportFilter::CreateRoot();
    filter->SetDescriptor(QStringLiteral("COLUMNS"));
    filter->SetSeriesCount(2);
    filter->SetSeriesName(0, QStringLiteral("A"));
    filter->SetSeriesName(1, QStringLiteral("B"));
    filter->ImportFileName = File;
    object->DATASEQ_Import(filter.get());
    return object;
  }
  // The file's lines as sqlite3 reads the comma-separated copy (depth, a, b); empty when it
  // could not run.
  std::vector<std::vector<double>> SqliteRows() const {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral(":memory:"), QStringLiteral("-cmd"),
                                         QStringLiteral("CREATE TABLE t(depth REAL, a REAL, b REAL)"), QStringLiteral(".mode csv"),
                                         QStringLiteral(".import ") + Csv + QStringLiteral(" t"),
                                         QStringLiteral("SELECT depth, a, b FROM t ORDER BY rowid")});
    std::vector<std::vector<double>> rows;
    if (!p.waitForStarted(10000) || !p.waitForFinished(600000) || p.exitCode() != 0) return rows;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
      if (!line.trimmed().isEmpty()) {
        std::vector<double> row;
        for (const QByteArray& v : line.trimmed().split(',')) row.push_back(v.toDouble());
        rows.push_back(row);
      }
    return rows;
  }
  // False when the peer could not run.
  bool Numpy() const {
    return Run(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"), QStringLiteral("import numpy,sys; numpy.loadtxt(sys.argv[1], skiprows=1)"), File});
  }
  bool Sqlite() const {
    return Run(QStringLiteral("sqlite3"), {QStringLiteral(":memory:"), QStringLiteral("-cmd"),
                                           QStringLiteral("CREATE TABLE t(depth REAL, a REAL, b REAL)"),
                                           QStringLiteral(".mode csv"), QStringLiteral(".import ") + Csv + QStringLiteral(" t")});
  }

 private:
  static bool Run(const QString& AProgram, const QStringList& AArguments) {
    QProcess p;
    p.start(AProgram, AArguments);
    return p.waitForStarted(10000) && p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit &&
           p.exitCode() == 0;
  }
  QTemporaryDir Folder;
  QString File, Csv;
};

TBench& Bench() {
  static TBench bench;
  return bench;
}

double WallSeconds(const std::function<void()>& F) {
  QElapsedTimer t;
  t.start();
  F();
  return double(t.nsecsElapsed()) * 1e-9;
}

void BM_ImportColumnFile(benchmark::State& state) {
  for (auto _ : state) Bench().Import();
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ImportColumnFile)->Unit(benchmark::kMillisecond);

// The check of the timed import, run before any benchmark and the rounds: the series A and B
// of the imported object hold, row by row, the value of each line as sqlite3 reads it from the
// same lines (within 1e-9) and its depth within half the last decimal the data table's depth
// field keeps (this table's field has none: the depths are stored in whole metres).
void CheckImport() {
  const std::vector<std::vector<double>> lines = Bench().SqliteRows();
  if (int(lines.size()) != kLines)
    return BenchCheckFailed("sqlite3 read " + std::to_string(lines.size()) + " lines of the file, not " +
                            std::to_string(kLines));
  const TQuarloPtr<TGClass_QuarloObject> object = Bench().ImportedObject();
  const TGClass_TableStructure* data = object->TABLES_FindDataStructure(11, false);
  const TGClass_FieldDef* depth = data ? data->FieldDefs()->FindFieldDef(QStringLiteral("DEPTH")) : nullptr;
  if (!depth) return BenchCheckFailed("the imported object has no depth field");
  const double depthTolerance = 0.5 * std::pow(10.0, -depth->GetDatabaseUnitDisplayDecimals()) + 1e-9;
  for (const auto& [name, column] : {std::pair{"A", 1}, std::pair{"B", 2}}) {
    TGClass_Table* t = object->DATASEQ_FindTableByName(QLatin1String(name));
    if (!t) return BenchCheckFailed(std::string("the import made no series ") + name);
    std::vector<double> depths, values, fileDepths, fileValues;
    for (int i = 0; i < t->RecordCount(); ++i) {
      depths.push_back(t->GetRecord(i)->GetValue(3).toDouble());
      values.push_back(t->GetRecord(i)->GetValue(4).toDouble());
    }
    for (const std::vector<double>& line : lines) {
      fileDepths.push_back(line.at(0));
      fileValues.push_back(line.at(size_t(column)));
    }
    if (!BenchCheckNearList(std::string("the depths of series ") + name + " against sqlite3's", depths, fileDepths, depthTolerance) ||
        !BenchCheckNearList(std::string("the values of series ") + name + " against sqlite3's", values, fileValues, 1e-9))
      return;
  }
}

// Rounds of the import beside one peer; the median of peer / import.
void Rounds(int ARounds, const char* APeerName, const std::function<bool()>& APeer) {
  if (!APeer()) {
    std::printf("paired rounds: %s did not run\n", APeerName);
    return;
  }
  std::vector<double> ratios;
  for (int r = 0; r < ARounds; ++r) {
    double import = 0, peer = 0;
    for (int side = 0; side < 2; ++side) {
      if ((side == 0) == (r % 2 == 0))
        import = WallSeconds([] { Bench().Import(); });
      else
        peer = WallSeconds([&] { APeer(); });
    }
    if (import > 0) ratios.push_back(peer / import);
    std::printf("round %d: import %.3f s (%.0f lines/s), %s %.3f s\n", r + 1, import, kLines / import, APeerName, peer);
  }
  std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
  std::printf("%d lines: %s / import = %.2f (median of %d rounds)\n", kLines, APeerName, ratios[ratios.size() / 2],
              ARounds);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  RegisterObjectClasses();
  LoadAllStringResources();
  const int rounds = TakePairedRoundsArgument(argc, argv, 5);
  CheckImport();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  if (rounds > 0) {
    Rounds(rounds, "numpy.loadtxt", [] { return Bench().Numpy(); });
    Rounds(rounds, "sqlite3 .import", [] { return Bench().Sqlite(); });
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return BenchExitStatus();
}
