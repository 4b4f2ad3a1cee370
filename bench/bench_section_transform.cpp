// The coordinate handling of a cross-section: 500 section objects (Gauss-Krueger strip 3
// points) transformed to another meridian and to an EPSG system, and the plan recomputed;
// each paired in the same run with the coordinate library's command-line tool cs2cs on the
// same points (wall time: the tool is another program). And the filtering of the EPSG list of
// the coordinate-system dialog per keystroke while "gauss" is typed.
//
//   bench_section_transform [--objects=N] [--paired_rounds=N]
#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QLineEdit>
#include <random>

#include "PairedRounds.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionParams.h"
#include "methods/DLG_SelectEPSGCode.h"
#include "objectmodel/TG_StringResources.h"

namespace {

int gObjects = 500;
TQuarloPtr<TGClass_Graphic> gGraphic;
TGClass_Section* gSection = nullptr;
QByteArray gPoints;  // the same points as cs2cs reads them: "x y" per line
bool gToggle = false;

void Prepare() {
  gGraphic = TGClass_Graphic::CreateRoot();
  gSection = gGraphic->MasterCrossNeed();
  gSection->SectionPoints()->AddPoint(3500000, 5600000, 0, 0, QString(), -1);
  gSection->SectionPoints()->AddPoint(3520000, 5610000, 0, 0, QString(), -1);
  std::mt19937 random(42);
  std::uniform_real_distribution<double> dx(0, 20000), dy(-2000, 12000);
  for (int i = 0; i < gObjects; ++i) {
    TGClass_SectionObject* o = gSection->SectionObjects()->AddObject();
    o->SetProjectID(QStringLiteral("P00001"));
    o->SetLocationID(qint16(i + 1));
    const double x = 3500000 + dx(random), y = 5600000 + dy(random);
    gSection->SetObjectCoordinates(o, x, y, 31467, 100, 80);
    gPoints += QByteArray::number(x, 'f', 3) + ' ' + QByteArray::number(y, 'f', 3) + '\n';
  }
  gSection->CalcMap();
}

// One pass: the objects into the other target (the two targets alternate, so that every pass
// changes every object) and the plan.
void TransformTo(TCoordinateHandlingMode AMode, qint32 AEPSG) {
  TGClass_SectionParams* p = gSection->SectionParams();
  gToggle = !gToggle;
  if (AMode == chm_UseEPSG) {
    p->SetCoordinateHandlingMode(chm_UseEPSG);
    p->SetEPSG(gToggle ? AEPSG : 31468);
  } else {
    p->SetCoordinateHandlingMode(gToggle ? AMode : chm_Meridian9);
  }
  gSection->TransformCoordinates();
  gSection->CalcMap();
}

// cs2cs on the same points, easting first as the section converts them.
int Cs2cs(const char* ATarget) {
  QProcess p;
  p.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.3f"), QStringLiteral("EPSG:31467"),
                                    QStringLiteral("+to"), QLatin1String(ATarget)});
  if (!p.waitForStarted()) return -1;
  p.write(gPoints);
  p.closeWriteChannel();
  p.waitForFinished();
  return int(p.readAllStandardOutput().count('\n'));
}

void BM_TransformToMeridian12(benchmark::State& state) {
  for (auto _ : state) TransformTo(chm_Meridian12, 0);
  state.SetItemsProcessed(state.iterations() * gObjects);
}
BENCHMARK(BM_TransformToMeridian12)->Unit(benchmark::kMillisecond);

void BM_TransformToEPSG25832(benchmark::State& state) {
  for (auto _ : state) TransformTo(chm_UseEPSG, 25832);
  state.SetItemsProcessed(state.iterations() * gObjects);
}
BENCHMARK(BM_TransformToEPSG25832)->Unit(benchmark::kMillisecond);

void BM_Cs2csToEPSG25832(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Cs2cs("EPSG:25832"));
  state.SetItemsProcessed(state.iterations() * gObjects);
}
BENCHMARK(BM_Cs2csToEPSG25832)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each keystroke of "gauss" (then the text cleared again) with the list filtered by it.
void BM_EPSGListFilterPerKeystroke(benchmark::State& state) {
  TDlgSelectEPSGCode dlg;
  dlg.SetEPSGCode(31467);
  dlg.FormShow();
  const QString word = QStringLiteral("gauss");
  double worst = 0;
  for (auto _ : state) {
    for (qsizetype i = 1; i <= word.size(); ++i) {
      const double start = BenchWallSeconds();
      dlg.Edit_Search->setText(word.left(i));
      dlg.Edit_SearchChange();
      worst = std::max(worst, BenchWallSeconds() - start);
    }
    dlg.Edit_Search->clear();
    dlg.Edit_SearchChange();
  }
  state.counters["worst_keystroke_ms"] = worst * 1000;
  state.SetItemsProcessed(state.iterations() * word.size());
}
BENCHMARK(BM_EPSGListFilterPerKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  gObjects = TakeSizeArgument(argc, argv, "objects", gObjects);
  const int rounds = TakePairedRoundsArgument(argc, argv, 9);
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterGraphicDocumentClasses();
  Prepare();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  if (rounds > 0) {
    // Wall time of the section's pass / wall time of cs2cs on the same points: the goal is
    // at most 2.
    std::printf("paired ratio (%d rounds): section / cs2cs, meridian 12 (EPSG:31468): %.3f\n", rounds,
                PairedWallRatio(rounds, [] { TransformTo(chm_Meridian12, 0); }, [] { Cs2cs("EPSG:31468"); }));
    std::printf("paired ratio (%d rounds): section / cs2cs, EPSG:25832: %.3f\n", rounds,
                PairedWallRatio(rounds, [] { TransformTo(chm_UseEPSG, 25832); }, [] { Cs2cs("EPSG:25832"); }));
  }
  gGraphic.reset();
  benchmark::Shutdown();
  return 0;
}
