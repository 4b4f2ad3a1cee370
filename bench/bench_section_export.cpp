// The cross-section export in 2D with overlaps removed: 2,000 overlapping polygons of one
// section graphic converted into world coordinates, collected in the polygon layer and cut
// in one pass; paired with one unary union of the same world polygons by the geometry
// library alone (what a single pass over all of them costs at least). Before the benchmarks,
// whatever the filter, the polygons of an export are saved and read back by ogrinfo: their
// area must be the area of the peer's union (overlaps removed, nothing lost or doubled), else
// the program ends with status 1.
//
//   bench_section_export [--polygons=N] [--paired_rounds=N]
#include <geos_c.h>

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <random>
#include <vector>

#include "PairedRounds.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/printing/GraphicPrintingClasses.h"
#include "graphics/printing/TG_EGIS_ExportCrossSection3d.h"
#include "graphics/sections/TG_Section.h"
#include "objectmodel/TG_StringResources.h"

namespace {

int gPolygons = 2000;
TQuarloPtr<TGClass_Graphic> gGraphic;
TQuarloPtr<TGClass_EGIS_ExportCrossSection3d> gExport;
std::vector<std::vector<std::pair<double, double>>> gWorld;  // the same polygons in world x, -z

class TBenchLines : public IQuarloSectionLineLayer {
 public:
  qint32 ShapeCount() const override { return 1; }
  bool ShapeIsSelected(qint32) const override { return true; }
  qint32 ShapeDocumentID(qint32) const override { return 1; }
  qint32 EPSG() const override { return 0; }
  QString Caption() const override { return QStringLiteral("lines.shp"); }
  QString DisplayName() const override { return QStringLiteral("lines"); }
} gLines;

class TBenchDocuments : public IQuarloSectionDocuments {
 public:
  bool PrepareSectionFile(qint32, QString& AFileName) override {
    AFileName.clear();
    return true;
  }
  TGClass_Graphic* PrepareSectionGraphic(qint32) override { return gGraphic.get(); }
  void UnPrepareSectionGraphic(qint32) override {}
} gDocuments;

// Layer-like bands along a 1 km line: quadrilaterals of 50 to 250 m that overlap their
// neighbours, with elevations between 0 and 60 m.
void Prepare() {
  gGraphic = TGClass_Graphic::CreateRoot();
  TGClass_Section* s = gGraphic->MasterCrossNeed();
  s->SectionPoints()->AddPoint(0, 0, 0, 0, QString(), -1);
  s->SectionPoints()->AddPoint(1000, 0, 0, 0, QString(), -1);
  std::mt19937 random(42);
  std::uniform_real_distribution<double> x(0, 950), w(50, 250), z(0, 55), h(2, 8);
  for (int i = 0; i < gPolygons; ++i) {
    const double x0 = x(random), x1 = std::min(1000.0, x0 + w(random)), z0 = z(random), z1 = z0 + h(random);
    const double dz = h(random) / 4;
    const std::vector<std::pair<double, double>> corners{{x0, z0}, {x1, z0 + dz}, {x1, z1 + dz}, {x0, z1}};
    auto* p = AddItemOf<TGClass_DrawPolyLine>(gGraphic->GetGraphicObjects());
    for (auto [cx, cz] : corners) p->PolyPoints()->AddPoint(qint32(cx * 100), qint32(cz * 100), 0, 0, false);
    p->SignOutLine()->Sign()->Colors()->SetBackColor(0x80FF80);
    std::vector<std::pair<double, double>> world;
    for (auto [cx, cz] : corners) world.push_back({double(qint32(cx * 100)) / 100, -double(qint32(cz * 100)) / 100});
    gWorld.push_back(world);
  }
  gExport = TGClass_EGIS_ExportCrossSection3d::CreateRoot();
  gExport->SetSectionSources(&gLines, &gDocuments);
}

int ExportOnce() {
  gExport->Execute();
  return gExport->FCounter_Poly;
}

// The union's area of the last UnionOnce.
double gUnionArea = 0;

int UnionOnce() {
  GEOSContextHandle_t h = GEOS_init_r();
  std::vector<GEOSGeometry*> polygons;
  for (const auto& pts : gWorld) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, unsigned(pts.size() + 1), 2);
    for (size_t k = 0; k <= pts.size(); ++k) {
      const auto& p = pts[k % pts.size()];
      GEOSCoordSeq_setXY_r(h, seq, unsigned(k), p.first, p.second);
    }
    polygons.push_back(GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0));
  }
  GEOSGeometry* all = GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, polygons.data(), unsigned(polygons.size()));
  GEOSGeometry* u = GEOSUnaryUnion_r(h, all);
  const int parts = u ? GEOSGetNumGeometries_r(h, u) : 0;
  if (u) GEOSArea_r(h, u, &gUnionArea);
  if (u) GEOSGeom_destroy_r(h, u);
  GEOSGeom_destroy_r(h, all);
  GEOS_finish_r(h);
  return parts;
}

// The area of the exported polygons as ogrinfo reads the saved file; -1 when it gave none.
double ExportedArea(qint64& ACount) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("polygons.shp"));
  gExport->SectionPolygons()->SaveTo(file);
  QProcess p;
  p.start(QStringLiteral("ogrinfo"), {QStringLiteral("-ro"), QStringLiteral("-q"), file, QStringLiteral("-dialect"),
                                      QStringLiteral("SQLite"), QStringLiteral("-sql"),
                                      QStringLiteral("SELECT SUM(ST_Area(geometry)) AS area, COUNT(*) AS n FROM polygons")});
  if (!p.waitForFinished(120000) || p.exitCode() != 0) return -1;
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const QRegularExpressionMatch area = QRegularExpression(QStringLiteral("area \\(Real\\) = ([-0-9.eE+]+)")).match(out);
  const QRegularExpressionMatch n = QRegularExpression(QStringLiteral("n \\(Integer\\) = ([0-9]+)")).match(out);
  if (!area.hasMatch() || !n.hasMatch()) return -1;
  ACount = n.captured(1).toLongLong();
  return area.captured(1).toDouble();
}

void CheckAgainstUnion() {
  ExportOnce();
  UnionOnce();
  qint64 count = 0;
  const double area = ExportedArea(count);
  std::printf("exported: %d polygons, %lld in the file, area %.3f; the union's area %.3f\n", gExport->FCounter_Poly,
              (long long)count, area, gUnionArea);
  if (!(area > 0) || !(std::abs(area - gUnionArea) <= 1e-6 * gUnionArea) || count != gExport->FCounter_Poly)
    BenchCheckFailed("the exported polygons' area differs from the union's");
}

void BM_SectionExport2DDifference(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ExportOnce());
}
void BM_GeosUnaryUnion(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(UnionOnce());
}
BENCHMARK(BM_SectionExport2DDifference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeosUnaryUnion)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 7);
  gPolygons = TakeSizeArgument(argc, argv, "polygons", 2000);
  RegisterGraphicDocumentClasses();
  RegisterGraphicPrintingClasses();
  LoadAllStringResources();
  Prepare();
  CheckAgainstUnion();
  const int result = BenchCheckFailedFlag()
                         ? 0
                         : RunBenchmarksThenPairedRatio(argc, argv, rounds,
                                                        "2D export with overlaps removed / one GEOS unary union", [] {},
                                                        [] { return UnionOnce(); }, [] { return ExportOnce(); });
  gExport.reset();
  gGraphic.reset();
  return result ? result : BenchExitStatus();
}
