// Point-in-polygon tests of many points against one area of real coordinates: the point
// list's path (odd-even fill), a region built from the same polygon, and a rasterised mask.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "BenchChecks.h"
#include "graphics/primitives/TG_PolyPoints.h"

namespace {
// A star of 40 corners around (50, 50) with radius 20 to 45, in real coordinates.
TQuarloPtr<TGClass_PolyPoints> Star() {
  auto star = TGClass_PolyPoints::CreateRoot();
  for (int i = 0; i < 40; ++i) {
    const double a = i * 2 * std::numbers::pi / 40, r = i % 2 ? 20 : 45;
    star->AddPoint(0, 0, 50 + r * std::cos(a), 50 + r * std::sin(a), false);
  }
  return star;
}

std::vector<QPointF> Probes(int n) {
  std::mt19937 gen(42);
  std::uniform_real_distribution<double> d(0, 100);
  std::vector<QPointF> points(static_cast<size_t>(n));
  for (QPointF& p : points) p = QPointF(d(gen), d(gen));
  return points;
}

// The mask of BM_MaskContains: one pixel per 0.1 units.
QImage StarMask(TGClass_PolyPoints* star) {
  QImage mask(1000, 1000, QImage::Format_Grayscale8);
  mask.fill(0);
  QPainter p(&mask);
  p.scale(0.01, 0.01);
  p.fillPath(*star->PolyRegion1000(), Qt::white);
  return mask;
}

void BM_PathContains(benchmark::State& state) {
  auto star = Star();
  star->CreatePolyRegion1000();
  const auto probes = Probes(int(state.range(0)));
  for (auto _ : state) {
    int inside = 0;
    for (const QPointF& p : probes) inside += star->PolyRegion1000Contains(p.x(), p.y());
    benchmark::DoNotOptimize(inside);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The polygon at range(0) device units per coordinate unit.
QPolygon ScaledStar(double scale) {
  auto star = Star();
  QPolygon polygon;
  for (int i = 0; i < star->Count(); ++i)
    polygon << QPoint(int(std::lround(star->PointAt(i)->RX() * scale)),
                      int(std::lround(star->PointAt(i)->RY() * scale)));
  return polygon;
}

void BM_RegionContains(benchmark::State& state) {
  const double scale = double(state.range(0));
  const QRegion region(ScaledStar(scale), Qt::OddEvenFill);
  const auto probes = Probes(10000);
  for (auto _ : state) {
    int inside = 0;
    for (const QPointF& p : probes)
      inside += region.contains(QPoint(int(std::lround(p.x() * scale)), int(std::lround(p.y() * scale))));
    benchmark::DoNotOptimize(inside);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_RegionBuild(benchmark::State& state) {
  const QPolygon polygon = ScaledStar(double(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(QRegion(polygon, Qt::OddEvenFill).rectCount());
}

void BM_MaskContains(benchmark::State& state) {
  auto star = Star();
  star->CreatePolyRegion1000();
  // One mask pixel per 0.1 units.
  const QImage mask = StarMask(star.get());
  const auto probes = Probes(int(state.range(0)));
  for (auto _ : state) {
    int inside = 0;
    for (const QPointF& p : probes) {
      const int x = int(p.x() * 10), y = int(p.y() * 10);
      inside += x >= 0 && y >= 0 && x < 1000 && y < 1000 && mask.constScanLine(y)[x] != 0;
    }
    benchmark::DoNotOptimize(inside);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The check of the timed tests, run before any benchmark whatever the filter: for every probe,
// the point list's path answers as a plain crossing count over the star's edges (beyond
// 0.001 units from the border, where its thousandths may round either way), and the
// regions (scales 10 and 100) and the mask answer the same wherever the probe lies further than
// a mask pixel's diagonal (0.15 units) from the border.
void CheckContains() {
  auto star = Star();
  star->CreatePolyRegion1000();
  const QImage mask = StarMask(star.get());
  std::vector<QPointF> corners;
  for (int i = 0; i < star->Count(); ++i) corners.emplace_back(star->PointAt(i)->RX(), star->PointAt(i)->RY());
  const QRegion region10(ScaledStar(10), Qt::OddEvenFill), region100(ScaledStar(100), Qt::OddEvenFill);
  const auto probes = Probes(10000);
  for (size_t n = 0; n < probes.size(); ++n) {
    const QPointF& p = probes[n];
    bool inside = false;
    double border = 1e300;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const QPointF a = corners[i], b = corners[j];
      if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
        inside = !inside;
      const QPointF ab = b - a, ap = p - a;
      const double t = std::clamp(QPointF::dotProduct(ap, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
      border = std::min(border, std::hypot(ap.x() - t * ab.x(), ap.y() - t * ab.y()));
    }
    const std::string at = " at probe " + std::to_string(n) + " (" + BenchShown(p.x()) + ", " + BenchShown(p.y()) + ")";
    if (border > 0.001 && !BenchCheckEqual("the path's test" + at, star->PolyRegion1000Contains(p.x(), p.y()), inside))
      return;
    if (border <= 0.15) continue;
    const int x = int(p.x() * 10), y = int(p.y() * 10);
    if (!BenchCheckEqual("the region's test at scale 10" + at,
                         region10.contains(QPoint(int(std::lround(p.x() * 10)), int(std::lround(p.y() * 10)))), inside) ||
        !BenchCheckEqual("the region's test at scale 100" + at,
                         region100.contains(QPoint(int(std::lround(p.x() * 100)), int(std::lround(p.y() * 100)))),
                         inside) ||
        !BenchCheckEqual("the mask's test" + at, mask.constScanLine(y)[x] != 0, inside))
      return;
  }
}
}  // namespace

// 10,000 probes. Regions are built scan line by scan line: their cost grows with the scale
// (the point list's own area uses 1000 per unit, where a region takes minutes to build).
BENCHMARK(BM_PathContains)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionContains)->Arg(10)->Arg(100)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionBuild)->Arg(10)->Arg(100)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskContains)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckContains();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return BenchExitStatus();
}
