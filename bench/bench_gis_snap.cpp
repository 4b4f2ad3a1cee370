// The geometry editor's snapping against the geometry library's own nearest search, in
// paired rounds of one run (each round runs both sides, the first alternating; the figure is
// the median of the rounds' ratios, our processor time / the reference's):
//   - 1,000 mouse positions snapped to a line layer of 100,000 vertices (1,000 lines of 100
//     vertices in a square of 100 km, one metre a pixel, 15 pixels of tolerance) through
//     TSnapping, its cell index made before the rounds;
//   - the same positions against GEOS's STRtree of the same segments, built before the
//     rounds (the tree packs itself on its first query), asked with GEOSSTRtree_nearest_generic_r and the nearest point of the segment
//     found, taken when it lies within the tolerance.
// The snapped points of both sides are compared first.
//
//   bench_gis_snap [--paired_rounds=N] [benchmark flags]
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/PairedRounds.h"
#include "gis/editor/EGIS_DrawingManager.h"
#include "gis/editor/EGIS_GeometryEditorModel.h"

namespace {

constexpr int kLines = 1000;
constexpr int kVerticesPerLine = 100;
constexpr int kPositions = 1000;
constexpr double kSide = 100000;

struct TSegment {
  QPointF A, B;
};

struct TData {
  std::shared_ptr<TGISLayerVector> Layer = std::make_shared<TGISLayerVector>();
  TGISViewer Viewer;
  std::vector<QPoint> Positions;
  std::vector<TSegment> Segments;
  GEOSContextHandle_t Geos = nullptr;
  GEOSSTRtree* Tree = nullptr;
  std::vector<GEOSGeometry*> Envelopes;
  TSnapping Snap;
};

TData& Data() {
  static TData* d = [] {
    auto* data = new TData;
    QRandomGenerator random(152);
    for (int i = 0; i < kLines; ++i) {
      QVector<QPointF> line;
      QPointF at(random.bounded(kSide), random.bounded(kSide));
      for (int k = 0; k < kVerticesPerLine; ++k) {
        line.append(at);
        at += QPointF(random.bounded(60.0) - 30, random.bounded(60.0) - 30);
      }
      for (int k = 0; k + 1 < line.size(); ++k) data->Segments.push_back({line[k], line[k + 1]});
      data->Layer->Shapes.append(GKNewShape(TGISShapeType::Arc, {line}));
    }
    data->Layer->Name = QStringLiteral("lines");
    // One metre a pixel over the whole square: the tolerance is 15 metres.
    data->Viewer.SetViewSize(qint32(kSide), qint32(kSide), 96);
    data->Viewer.SetVisibleExtent({0, 0, kSide, kSide});
    // Positions near the lines (within 40 m of a vertex), as a user aims.
    for (int i = 0; i < kPositions; ++i) {
      const TSegment& s = data->Segments[size_t(random.bounded(int(data->Segments.size())))];
      const QPointF map = s.A + QPointF(random.bounded(80.0) - 40, random.bounded(80.0) - 40);
      data->Positions.push_back(data->Viewer.MapToView(map).toPoint());
    }
    data->Snap.SnappingOnOff(true, data->Layer);
    (void)data->Snap.GetPoint(&data->Viewer, 0, 0);  // the index is made here
    data->Geos = GEOS_init_r();
    data->Tree = GEOSSTRtree_create_r(data->Geos, 10);
    for (TSegment& s : data->Segments) {
      GEOSCoordSequence* seq = GEOSCoordSeq_create_r(data->Geos, 2, 2);
      GEOSCoordSeq_setXY_r(data->Geos, seq, 0, s.A.x(), s.A.y());
      GEOSCoordSeq_setXY_r(data->Geos, seq, 1, s.B.x(), s.B.y());
      GEOSGeometry* g = GEOSGeom_createLineString_r(data->Geos, seq);
      data->Envelopes.push_back(g);
      GEOSSTRtree_insert_r(data->Geos, data->Tree, g, &s);
    }
    return data;
  }();
  return *d;
}

QPointF SnapOurs(const QPoint& p) { return Data().Snap.GetPoint(&Data().Viewer, p.x(), p.y()); }

// The distance of a tree item to the query item (userdata), in whichever order they come.
int SegmentDistance(const void* item1, const void* item2, double* distance, void* query) {
  const void* item = item1 == query ? item2 : item1;
  const auto* s = static_cast<const TSegment*>(item);
  *distance = GKDistanceToSegment(*static_cast<const QPointF*>(query), s->A, s->B);
  return 1;
}

QPointF SnapGeos(const QPoint& p) {
  TData& d = Data();
  const QPointF map = d.Viewer.ViewToMap(QPointF(p));
  GEOSGeometry* at = GEOSGeom_createPointFromXY_r(d.Geos, map.x(), map.y());
  const auto* s = static_cast<const TSegment*>(
      GEOSSTRtree_nearest_generic_r(d.Geos, d.Tree, &map, at, SegmentDistance, const_cast<QPointF*>(&map)));
  GEOSGeom_destroy_r(d.Geos, at);
  if (!s) return map;
  QPointF q;
  const double distance = GKDistanceToSegment(map, s->A, s->B, &q);
  return distance < TSnapping::Tolerance(&d.Viewer) ? q : map;
}

void SnapAllOurs() {
  for (const QPoint& p : Data().Positions) benchmark::DoNotOptimize(SnapOurs(p));
}

void SnapAllGeos() {
  for (const QPoint& p : Data().Positions) benchmark::DoNotOptimize(SnapGeos(p));
}

void BM_SnapOurs(benchmark::State& state) {
  Data();
  for (auto _ : state) SnapAllOurs();
}
BENCHMARK(BM_SnapOurs)->Unit(benchmark::kMillisecond);

void BM_SnapGeosSTRtree(benchmark::State& state) {
  Data();
  for (auto _ : state) SnapAllGeos();
}
BENCHMARK(BM_SnapGeosSTRtree)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 9);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The check, whatever the filter: every snapped position against the STRtree's nearest
  // vertex; a difference (or no position snapped) ends the program with status 1.
  {
    int differ = 0, snapped = 0;
    for (const QPoint& p : Data().Positions) {
      const QPointF a = SnapOurs(p), b = SnapGeos(p);
      differ += std::hypot(a.x() - b.x(), a.y() - b.y()) > 1e-9;
      snapped += a != Data().Viewer.ViewToMap(QPointF(p));
    }
    std::printf("snap: %d of %d positions snapped, %d differ from the STRtree's\n", snapped, kPositions, differ);
    if (differ > 0 || snapped == 0)
      BenchCheckFailed(std::to_string(differ) + " snapped positions differ from the STRtree's nearest vertex");
  }
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  if (rounds > 0) {
    const double ratio = PairedRatio(rounds, [] { SnapAllGeos(); }, [] { SnapAllOurs(); });
    std::printf("paired ratio (%d rounds): 1,000 positions on 100,000 vertices, TSnapping / STRtree nearest: %.2f\n",
                rounds, ratio);
  }
  benchmark::Shutdown();
  return BenchExitStatus();
}
