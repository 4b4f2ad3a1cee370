// The measurement-description step of the core start on a generated system library of 400
// data types with 60 parameters each (three groups of 20, every third parameter with a
// combined metric/US unit to convert) and five investigation types listing them:
// "INVDEF.SYS" read and loaded (the built-in grain-size type added), the parameter groups
// repaired, all parameter identifiers renumbered and the dynamic units converted. Beside it,
// as a floor, the same bytes loaded into the generic node of the object model, which only
// reads the records. The end of the run prints the paired ratio of the step to the floor,
// each with the freeing of what it made (bench/PairedRounds.h). Target: the step under
// 200 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/BenchChecks.h"
#include "bench/PairedRounds.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

constexpr int kDataTypes = 400;
constexpr int kGroups = 3;
constexpr int kParamsPerGroup = 20;

QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}
QString Folder() { return Dir().path() + QLatin1Char('/'); }

// Writes the generated "INVDEF.SYS" once; its bytes.
const QByteArray& GeneratedFile() {
  static const QByteArray bytes = [] {
    RegisterMeasurementClasses();
    auto description = TGClass_MeasurementDescription::CreateRoot();
    for (int i = 0; i < 5; ++i)
      description->InvTypes()->AddInvType(QStringLiteral("IT%1").arg(i), TMesPointRegType(1 + i % 3))
          ->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Point type %1").arg(i));
    for (int t = 0; t < kDataTypes; ++t) {
      // Descriptors "A00" .. "P24": three characters.
      const QString desc = QString(QChar(u'A' + t / 25)) + QStringLiteral("%1").arg(t % 25, 2, 10, QLatin1Char('0'));
      TGClass_MeasurementDataType* d = description->DataTypes()->AddDataType(desc);
      d->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Data type %1").arg(t));
      for (int g = 0; g < kGroups; ++g) {
        const QString groupDesc = QStringLiteral("G%1").arg(g);
        TGClass_MeasurementParameterGroup* group = d->MeasurementParameterGroups()->AddGroup(groupDesc);
        group->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Group %1").arg(g));
        for (int p = 0; p < kParamsPerGroup; ++p) {
          TGClass_FieldDef* f =
              group->ParamDefs()->AddField(QStringLiteral("P%1_%2").arg(g).arg(p), QStringLiteral("N"), 20, 4);
          f->SetField_Long(QStringLiteral("Parameter %1 of group %2").arg(p).arg(g));
          f->SetField_Grp(p == 0 ? QStringLiteral("other") : groupDesc);  // one to repair per group
          if (p % 3 == 0) f->SetField_Unit(QStringLiteral("m_ft"));
        }
      }
      description->InvTypes()->InvType(t % 5)->AddDataType(desc);
    }
    description->DESCRIPTION_SaveToFolder(Folder());
    QFile f(Folder() + QLatin1String(MeasurementDescriptionFileName));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  return bytes;
}

int StepOnce() {
  LoadSystemMeasurementDescription(Folder());
  const int n = SystemMeasurementDescriptionObject()->COMPLEX_PARAMID_GetLast();
  FreeSystemMeasurementDescription();
  return n;
}

int GenericNodeOnce() {
  TQuarloStream s(GeneratedFile());
  TSReader reader(s);
  reader.SkipStreamHeader(SharedStmIdf(u"Quarlo20-INVDEF"));
  reader.ReadObjectTag();
  TQuarloPtr<TG_QuarloLoaded> node = QuarloPtrCast<TG_QuarloLoaded>(TG_QuarloLoaded::StaticClass()->Create());
  node->TGLoad(reader);
  return node->ItemCount();
}

// The check of the timed step, run before any benchmark whatever the filter: the description
// the step leaves holds every data type in order with its three groups and their parameters
// (name, long text, and each parameter's group the one it stands in: the parameter stored
// under "other" repaired) beside the built-in grain-size type, and its highest complex
// parameter number is printed.
void CheckStep() {
  GeneratedFile();
  LoadSystemMeasurementDescription(Folder());
  std::vector<QString> loaded, known;
  QSet<QString> generated;
  for (int t = 0; t < kDataTypes; ++t)
    generated.insert(QString(QChar(u'A' + t / 25)) + QStringLiteral("%1").arg(t % 25, 2, 10, QLatin1Char('0')));
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(SystemMeasurementDescriptionObject()->DataTypes()))
    if (generated.contains(d->Descriptor()))  // not the built-in grain-size type
    for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(d->MeasurementParameterGroups()))
      for (int i = 0; i < g->ParamDefs()->Count(); ++i) {
        const TGClass_FieldDef* f = g->ParamDefs()->Field(i);
        loaded.push_back(d->Descriptor() + u'/' + g->Descriptor() + u'/' + f->Field_Name() + u'|' + f->Field_Grp() + u'|' +
                         f->Field_Long());
      }
  for (int t = 0; t < kDataTypes; ++t)
    for (int g = 0; g < kGroups; ++g)
      for (int p = 0; p < kParamsPerGroup; ++p)
        known.push_back(QString(QChar(u'A' + t / 25)) + QStringLiteral("%1/G%2/P%2_%3|G%2|Parameter %3 of group %2")
                                                            .arg(t % 25, 2, 10, QLatin1Char('0'))
                                                            .arg(g)
                                                            .arg(p));
  const int last = SystemMeasurementDescriptionObject()->COMPLEX_PARAMID_GetLast();
  FreeSystemMeasurementDescription();
  BenchCheckSameList("the parameters of the description the step leaves", loaded, known);
  std::printf("highest complex parameter number: %d\n", last);
}

// The step alone: the description made by the step is freed outside the timing (the core
// stop frees it).
void BM_MeasurementDescriptionStep400x60(benchmark::State& state) {
  state.counters["bytes"] = double(GeneratedFile().size());
  for (auto _ : state) {
    LoadSystemMeasurementDescription(Folder());
    benchmark::DoNotOptimize(SystemMeasurementDescriptionObject());
    state.PauseTiming();
    FreeSystemMeasurementDescription();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MeasurementDescriptionStep400x60)->Unit(benchmark::kMillisecond);

void BM_GenericNodeLoad400x60(benchmark::State& state) {
  GeneratedFile();
  for (auto _ : state) benchmark::DoNotOptimize(GenericNodeOnce());
}
BENCHMARK(BM_GenericNodeLoad400x60)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 7);
  CheckStep();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  return RunBenchmarksThenPairedRatio(
      argc, argv, pairedRounds, "measurement description step 400x60 / generic node load", [] { GeneratedFile(); },
      [] { return GenericNodeOnce(); }, [] { return StepOnce(); });
}
