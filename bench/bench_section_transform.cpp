// The coordinate handling of a cross-section: 500 section objects (Gauss-Krueger strip 3
// points) transformed to another meridian and to an EPSG system, and the plan recomputed;
// each paired in the same run with the coordinate library's command-line tool cs2cs on the
// same points (wall time: the tool is another program). And the filtering of the EPSG list of
// the coordinate-system dialog per keystroke while "gauss" is typed.
//
// The check, whatever the filter, before the timed passes: every object's coordinates after a
// pass to meridian 12 and to EPSG:25832 agree with cs2cs's within 5 mm each way; a
// difference ends the program with status 1.
//
//   bench_section_transform [--objects=N] [--paired_rounds=N]
#include <QApplication>
#include <QByteArrayList>
#include <QKeyEvent>
#include <QProcess>
#include <QLineEdit>
#include <random>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionParams.h"
#include "methods/DLG_SelectEPSGCode.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

int gObjects = 500;
TQuarloPtr<TGClass_Graphic> gGraphic;
TGClass_Section* gSection = nullptr;
// The same points as cs2cs reads them: northing first, the axis order of EPSG:31467 (the
// section takes them easting first, as the coordinate library hands them to it).
QByteArray gPoints;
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
    gPoints += QByteArray::number(y, 'f', 3) + ' ' + QByteArray::number(x, 'f', 3) + '\n';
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

// cs2cs on the same points: its output, a line of the target's two axes (and the height)
// per point; empty when it did not run.
QByteArray Cs2csOutput(const char* ATarget) {
  QProcess p;
  p.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.3f"), QStringLiteral("EPSG:31467"),
                                    QStringLiteral("+to"), QLatin1String(ATarget)});
  if (!p.waitForStarted()) return {};
  p.write(gPoints);
  p.closeWriteChannel();
  p.waitForFinished();
  return p.readAllStandardOutput();
}
int Cs2cs(const char* ATarget) { return int(Cs2csOutput(ATarget).count('\n')); }

// The objects after a pass to the target against cs2cs's points (ANorthingFirst: the
// target's axis order): easting and northing each within 5 mm.
void CheckAgainstCs2cs(const char* ALabel, TCoordinateHandlingMode AMode, qint32 AEPSG, const char* ATarget,
                       bool ANorthingFirst) {
  // A timed pass to the target (the other one of its pair comes next).
  gToggle = false;
  TransformTo(AMode, AEPSG);
  std::vector<double> system, peer;
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(gSection->SectionObjects()))
    system.insert(system.end(), {o->XCalcCoord(), o->YCalcCoord()});
  for (const QByteArray& line : Cs2csOutput(ATarget).split('\n')) {
    const QByteArrayList f = line.simplified().split(' ');
    if (f.size() < 2) continue;
    const double a = f[0].toDouble(), b = f[1].toDouble();
    peer.insert(peer.end(), {ANorthingFirst ? b : a, ANorthingFirst ? a : b});
  }
  double largest = 0;
  for (std::size_t i = 0; i < system.size() && i < peer.size(); ++i)
    largest = std::max(largest, std::fabs(system[i] - peer[i]));
  std::printf("checked: %zu objects to %s against cs2cs, largest difference %.4f m (5 mm allowed)\n", system.size() / 2,
              ALabel, largest);
  BenchCheckNearList(std::string(ALabel) + ", easting and northing of each object against cs2cs", system, peer, 0.005);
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
  CheckAgainstCs2cs("meridian 12", chm_Meridian12, 0, "EPSG:31468", true);
  CheckAgainstCs2cs("EPSG:25832", chm_UseEPSG, 25832, "EPSG:25832", false);
  if (BenchCheckFailedFlag()) {
    gGraphic.reset();
    return BenchExitStatus();
  }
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
  return BenchExitStatus();
}
