/*
 * Fills a grid of cells from scattered points by kriging, thin-plate splines or a Gaussian heat
 * map. Each gridding function empties Cells, lets CheckInput refuse bad input, builds a TKdTree
 * over the points and hands EachCell a lambda that computes one value. Kriging and splines solve a
 * linear system for the nearest points and keep the solution from cell to cell for as long as the
 * set of neighbours stays the same. The heat map needs no system and sums over the points within a
 * radius.
 */
#include "gis/generators/EGIS_Interpolators.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <queue>

namespace {

// A static two-dimensional k-d tree over the indices of the points.
class TKdTree {
 public:
  // Only the indices are reordered. The points are held by reference, so the vector must outlive
  // the tree and stay unchanged.
  explicit TKdTree(const QVector<TGISGridPoint>& points) : FPoints(points), FIndex(points.size()) {
    std::iota(FIndex.begin(), FIndex.end(), 0);
    Build(0, qint32(FIndex.size()), 0);
  }

  // The K nearest points to (x, y), nearest first.
  void Nearest(double x, double y, qint32 k, QVector<qint32>& out) const {
    // Pairs of squared distance and point index; on equal distance the larger index is on top.
    std::priority_queue<std::pair<double, qint32>> heap;  // largest distance on top
    Search(0, qint32(FIndex.size()), 0, x, y, k, heap);
    out.resize(qsizetype(heap.size()));
    // The heap yields the farthest first, so the result is filled from its end. OnDataPoint relies
    // on out[0] being the nearest.
    for (qsizetype i = out.size() - 1; i >= 0; --i, heap.pop()) out[i] = heap.top().second;
  }

  // Every point within the radius of (x, y).
  void Within(double x, double y, double radius, QVector<qint32>& out) const {
    out.clear();
    Collect(0, qint32(FIndex.size()), 0, x, y, radius * radius, out);
  }

 private:
  double Coord(qint32 i, int axis) const { return axis == 0 ? FPoints[i].X : FPoints[i].Y; }

  // The tree has no nodes of its own: in the range [lo, hi) the middle element is the node, and
  // the parts before and after it are its subtrees, split on the other axis. Seven points give
  // node 3 with subtrees [0, 3) and [4, 7). Search and Collect must compute mid in the same way.
  void Build(qint32 lo, qint32 hi, int axis) {
    if (hi - lo <= 1) return;
    const qint32 mid = (lo + hi) / 2;
    std::nth_element(FIndex.begin() + lo, FIndex.begin() + mid, FIndex.begin() + hi,
                     [&](qint32 a, qint32 b) { return Coord(a, axis) < Coord(b, axis); });
    Build(lo, mid, 1 - axis);
    Build(mid + 1, hi, 1 - axis);
  }

  // Expects k of at least 1, since the heap's top is read as soon as it holds k entries;
  // CheckInput ensures this by refusing an empty list of points.
  void Search(qint32 lo, qint32 hi, int axis, double x, double y, qint32 k,
              std::priority_queue<std::pair<double, qint32>>& heap) const {
    if (hi <= lo) return;
    const qint32 mid = (lo + hi) / 2;
    const qint32 p = FIndex[mid];
    const double dx = FPoints[p].X - x, dy = FPoints[p].Y - y;
    const double d2 = dx * dx + dy * dy;
    // Among points at equal distance the lower index wins, so the chosen set does not depend on
    // the order in which the tree is walked.
    if (qint32(heap.size()) < k) {
      heap.emplace(d2, p);
    } else if (d2 < heap.top().first || (d2 == heap.top().first && p < heap.top().second)) {
      heap.pop();
      heap.emplace(d2, p);
    }
    const double diff = (axis == 0 ? x : y) - Coord(p, axis);
    // The half that contains (x, y) goes first: it tends to fill the heap with near points, which
    // lets more of the other half be skipped.
    const bool leftFirst = diff < 0;
    Search(leftFirst ? lo : mid + 1, leftFirst ? mid : hi, 1 - axis, x, y, k, heap);
    if (qint32(heap.size()) < k || diff * diff <= heap.top().first)
      Search(leftFirst ? mid + 1 : lo, leftFirst ? hi : mid, 1 - axis, x, y, k, heap);
  }

  void Collect(qint32 lo, qint32 hi, int axis, double x, double y, double r2, QVector<qint32>& out) const {
    if (hi <= lo) return;
    const qint32 mid = (lo + hi) / 2;
    const qint32 p = FIndex[mid];
    const double dx = FPoints[p].X - x, dy = FPoints[p].Y - y;
    if (dx * dx + dy * dy <= r2) out.append(p);
    const double diff = (axis == 0 ? x : y) - Coord(p, axis);
    // With diff 0 both halves are searched, as points with a coordinate equal to the node's may
    // lie on either side.
    if (diff <= 0 || diff * diff <= r2) Collect(lo, mid, 1 - axis, x, y, r2, out);
    if (diff >= 0 || diff * diff <= r2) Collect(mid + 1, hi, 1 - axis, x, y, r2, out);
  }

  const QVector<TGISGridPoint>& FPoints;
  QVector<qint32> FIndex;
};

// Gives at most one reason, the first that applies; the callers go on only when there is none. The
// cell count is taken in 64 bits, since 100000 x 100000 would overflow 32. The negated comparisons
// also refuse an extent with NaN in it.
TGISGridOutcome CheckInput(const QVector<TGISGridPoint>& points, const TGIS_Extent& extent, qint32 width,
                           qint32 height) {
  TGISGridOutcome outcome;
  if (width <= 0 || height <= 0 || qint64(width) * height > TGISLayerPixel::MaxCells)
    outcome.Reasons << QStringLiteral("a grid of %1 x %2 cells cannot be made").arg(width).arg(height);
  else if (points.isEmpty())
    outcome.Reasons << QStringLiteral("no points to grid");
  else if (!(extent.XMax > extent.XMin) || !(extent.YMax > extent.YMin))
    outcome.Reasons << QStringLiteral("the grid's extent has no area");
  for (const TGISGridPoint& p : points)
    if (outcome.Reasons.isEmpty() && !(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z)))
      outcome.Reasons << QStringLiteral("a point has no finite coordinate or value");
  return outcome;
}

// Runs Cell(column, row, x, y) for every cell, row by row, with the progress after each row.
template <class F>
TGISGridOutcome EachCell(const TGIS_Extent& e, qint32 w, qint32 h, QVector<double>& cells,
                         const TGISGridProgress& progress, F&& cell) {
  TGISGridOutcome outcome;
  cells.resize(qsizetype(w) * h);
  const double dx = (e.XMax - e.XMin) / w, dy = (e.YMax - e.YMin) / h;
  for (qint32 r = 0; r < h; ++r) {
    // Half a cell inwards from the top edge, as values belong to cell centres. For X from 0 to 10
    // and 5 columns, the centres are 1, 3, 5, 7 and 9.
    const double y = e.YMax - (r + 0.5) * dy;
    for (qint32 c = 0; c < w; ++c) cells[qsizetype(r) * w + c] = cell(e.XMin + (c + 0.5) * dx, y);
    // A progress function that returns false cancels the run. The cells are then emptied, so the
    // caller does not get a half-filled grid.
    if (progress && !progress(double(r + 1) / h)) {
      cells.clear();
      outcome.Cancelled = true;
      return outcome;
    }
  }
  outcome.Done = true;
  return outcome;
}

// Needs at least one point, because the first one starts the extent.
TGIS_Extent PointsExtent(const QVector<TGISGridPoint>& points) {
  TGIS_Extent e{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (const TGISGridPoint& p : points) {
    e.XMin = std::min(e.XMin, p.X), e.XMax = std::max(e.XMax, p.X);
    e.YMin = std::min(e.YMin, p.Y), e.YMax = std::max(e.YMax, p.Y);
  }
  return e;
}

// The model of how much values differ with distance. It is not fitted to the points: the sill is
// the variance of their values and the range is half the diagonal of their extent.
class TSemivariogram {
 public:
  TSemivariogram(TEGISSemivarianceModel model, const QVector<TGISGridPoint>& points) : FModel(model) {
    double mean = 0;
    for (const TGISGridPoint& p : points) mean += p.Z;
    mean /= points.size();
    double var = 0;
    for (const TGISGridPoint& p : points) var += (p.Z - mean) * (p.Z - mean);
    var /= points.size();
    // Values 2, 4 and 6 give 8/3. Equal values have no variance, and a sill of 0 would make the
    // curve zero everywhere and the system unsolvable, hence the 1.
    FSill = var > 0 ? var : 1;
    const TGIS_Extent e = PointsExtent(points);
    const double diagonal = std::hypot(e.XMax - e.XMin, e.YMax - e.YMin);
    // A single location has no diagonal; 1 avoids dividing by zero in the call operator.
    FRange = diagonal > 0 ? diagonal / 2 : 1;
  }
  double operator()(double h) const {
    const double t = h / FRange;
    switch (FModel) {
      // This model only approaches the sill; the factor 3 brings it to 1 - exp(-3), about 95
      // percent, at the range.
      case TEGISSemivarianceModel::Exponential:
        return FSill * (1 - std::exp(-3 * t));
      case TEGISSemivarianceModel::Gaussian:
        return FSill * (1 - std::exp(-3 * t * t));
      // Reaches the sill exactly at the range; at half of it the value is 0.75 - 0.0625 = 0.6875
      // of the sill.
      case TEGISSemivarianceModel::Spherical:
        return t < 1 ? FSill * (1.5 * t - 0.5 * t * t * t) : FSill;
      // M_2_PI is 2 / pi, which makes the value 0 at distance 0. The test t < 1 also keeps acos
      // and sqrt within their domains.
      case TEGISSemivarianceModel::Circular:
        return t < 1 ? FSill * (1 - M_2_PI * std::acos(t) + M_2_PI * t * std::sqrt(1 - t * t)) : FSill;
      // This model and the power law have no upper bound: they go on growing beyond the range.
      case TEGISSemivarianceModel::Linear:
        return FSill * t;
      case TEGISSemivarianceModel::PowerLaw:
        return FSill * std::pow(t, 1.5);
    }
    return FSill * t;
  }
  double Sill() const { return FSill; }

 private:
  TEGISSemivarianceModel FModel;
  double FSill = 1, FRange = 1;
};

// A point exactly on a data point takes its value (the systems give it up to rounding).
bool OnDataPoint(const QVector<TGISGridPoint>& points, const QVector<qint32>& near, double x, double y,
                 double& value) {
  // Looking at the nearest point is enough, since a point at (x, y) has distance 0 and comes
  // first. Of several points at one place, the one with the lowest index gives the value.
  if (near.isEmpty()) return false;
  const TGISGridPoint& p = points[near[0]];
  if (p.X != x || p.Y != y) return false;
  value = p.Z;
  return true;
}

}  // namespace

TGISGridOutcome EGISGridKriging(const QVector<TGISGridPoint>& Points, const TGIS_Extent& Extent, qint32 Width,
                                qint32 Height, TEGISSemivarianceModel Model, QVector<double>& Cells,
                                const TGISGridProgress& Progress) {
  Cells.clear();
  TGISGridOutcome check = CheckInput(Points, Extent, Width, Height);
  if (!check.Reasons.isEmpty()) return check;
  const TKdTree tree(Points);
  const TSemivariogram gamma(Model, Points);
  const qint32 k = std::min<qint32>(EGISInterpolationNeighbours, qint32(Points.size()));
  // The neighbours arrive by distance, an order that changes from cell to cell. Sorted by index,
  // the same set compares equal to solvedFor and its factorisation can be used again.
  QVector<qint32> near, sorted, solvedFor;
  Eigen::PartialPivLU<Eigen::MatrixXd> lu;
  // A tiny nugget on the diagonal keeps the smooth models solvable for close points.
  const double nugget = gamma.Sill() * 1e-12;
  return EachCell(Extent, Width, Height, Cells, Progress, [&](double x, double y) {
    tree.Nearest(x, y, k, near);
    double exact;
    if (OnDataPoint(Points, near, x, y, exact)) return exact;
    sorted = near;
    std::sort(sorted.begin(), sorted.end());
    const qint32 n = qint32(sorted.size());
    if (sorted != solvedFor) {
      // The semivariances between the neighbours, bordered by a row and a column of ones with 0 in
      // the corner. The border forces the weights to add up to 1.
      Eigen::MatrixXd a(n + 1, n + 1);
      for (qint32 i = 0; i < n; ++i) {
        for (qint32 j = 0; j < n; ++j) {
          const TGISGridPoint &p = Points[sorted[i]], &q = Points[sorted[j]];
          a(i, j) = i == j ? -nugget : gamma(std::hypot(p.X - q.X, p.Y - q.Y));
        }
        a(i, n) = a(n, i) = 1;
      }
      a(n, n) = 0;
      lu.compute(a);
      solvedFor = sorted;
    }
    // Only this side depends on the cell, so a cell with unchanged neighbours costs a solve and no
    // new factorisation.
    Eigen::VectorXd b(n + 1);
    for (qint32 i = 0; i < n; ++i) b(i) = gamma(std::hypot(Points[sorted[i]].X - x, Points[sorted[i]].Y - y));
    b(n) = 1;
    const Eigen::VectorXd w = lu.solve(b);
    double v = 0;
    // The last element of w belongs to the border and is not a point's weight, so it is left out.
    for (qint32 i = 0; i < n; ++i) v += w(i) * Points[sorted[i]].Z;
    return v;
  });
}

TGISGridOutcome EGISGridSplines(const QVector<TGISGridPoint>& Points, const TGIS_Extent& Extent, qint32 Width,
                                qint32 Height, double Tension, QVector<double>& Cells,
                                const TGISGridProgress& Progress) {
  Cells.clear();
  TGISGridOutcome check = CheckInput(Points, Extent, Width, Height);
  if (!check.Reasons.isEmpty()) return check;
  const TKdTree tree(Points);
  const qint32 k = std::min<qint32>(EGISInterpolationNeighbours, qint32(Points.size()));
  QVector<qint32> near, sorted, solvedFor;
  // The data values are part of this system, so the coefficients hold for every cell with the same
  // neighbours. They belong together with cx, cy and scale, and all are renewed in one go.
  Eigen::VectorXd coef;
  double cx = 0, cy = 0, scale = 1;  // the neighbourhood's centre and size, for a well-scaled system
  // The limit at 0 is 0; computing it directly would multiply 0 by minus infinity and give NaN.
  auto phi = [](double r) { return r > 0 ? r * r * std::log(r) : 0.0; };
  return EachCell(Extent, Width, Height, Cells, Progress, [&](double x, double y) {
    tree.Nearest(x, y, k, near);
    double exact;
    if (OnDataPoint(Points, near, x, y, exact)) return exact;
    sorted = near;
    std::sort(sorted.begin(), sorted.end());
    const qint32 n = qint32(sorted.size());
    if (sorted != solvedFor) {
      cx = cy = 0;
      for (qint32 i : sorted) cx += Points[i].X, cy += Points[i].Y;
      cx /= n, cy /= n;
      scale = 0;
      for (qint32 i : sorted) scale = std::max(scale, std::hypot(Points[i].X - cx, Points[i].Y - cy));
      // Neighbours that all lie at one place would lead to a division by zero. Otherwise the
      // farthest one ends up at distance 1: X of 500000 and 500200 with equal Y become -1 and 1.
      if (!(scale > 0)) scale = 1;
      // Fewer than three points, or points on a line, carry no plane: the constant term alone.
      const qint32 terms = n >= 3 ? 3 : 1;
      // The neighbours' equations come first, followed by those of the constant and, from three
      // points on, of the x and y slopes.
      Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n + terms, n + terms);
      Eigen::VectorXd b = Eigen::VectorXd::Zero(n + terms);
      for (qint32 i = 0; i < n; ++i) {
        const double xi = (Points[sorted[i]].X - cx) / scale, yi = (Points[sorted[i]].Y - cy) / scale;
        for (qint32 j = 0; j < n; ++j) {
          const double xj = (Points[sorted[j]].X - cx) / scale, yj = (Points[sorted[j]].Y - cy) / scale;
          a(i, j) = phi(std::hypot(xi - xj, yi - yj));
        }
        // With a Tension above 0 the fitted surface misses each point's value by Tension times
        // that point's coefficient.
        a(i, i) += Tension;
        a(i, n) = a(n, i) = 1;
        if (terms == 3) {
          a(i, n + 1) = a(n + 1, i) = xi;
          a(i, n + 2) = a(n + 2, i) = yi;
        }
        b(i) = Points[sorted[i]].Z;
      }
      // A QR with column pivoting still gives a solution when the matrix is rank-deficient, as
      // with three or more points on one line, where the slopes are not determined.
      coef = a.colPivHouseholderQr().solve(b);
      solvedFor = sorted;
    }
    // The cell must be moved and scaled exactly as the points were, or the coefficients do not
    // fit.
    const double px = (x - cx) / scale, py = (y - cy) / scale;
    double v = coef(n);
    if (coef.size() == n + 3) v += coef(n + 1) * px + coef(n + 2) * py;
    for (qint32 i = 0; i < n; ++i)
      v += coef(i) * phi(std::hypot(px - (Points[sorted[i]].X - cx) / scale, py - (Points[sorted[i]].Y - cy) / scale));
    return v;
  });
}

double EGISEstimateHeatmapRadius(const QVector<TGISGridPoint>& Points, const TGIS_Extent& Extent, qint32 Width,
                                 qint32 Height) {
  // The longer side of a cell; 0 for a grid without cells, which leaves the spacing alone to
  // decide.
  const double cell = Width > 0 && Height > 0
                          ? std::max((Extent.XMax - Extent.XMin) / Width, (Extent.YMax - Extent.YMin) / Height)
                          : 0;
  // Has to come before PointsExtent, which reads the first point.
  if (Points.isEmpty()) return 2 * cell;
  TGIS_Extent e = PointsExtent(Points);
  double area = (e.XMax - e.XMin) * (e.YMax - e.YMin);
  if (!(area > 0)) area = (Extent.XMax - Extent.XMin) * (Extent.YMax - Extent.YMin);
  const double spacing = area > 0 ? std::sqrt(area / Points.size()) : 0;
  // 100 points over 1000 x 1000 units have a mean spacing of 100 and give 200; cells 150 wide
  // raise that to 300.
  return std::max(2 * spacing, 2 * cell);
}

TGISGridOutcome EGISGridHeatmap(const QVector<TGISGridPoint>& Points, const TGIS_Extent& Extent, qint32 Width,
                                qint32 Height, double Radius, bool UseValues, QVector<double>& Cells,
                                const TGISGridProgress& Progress) {
  Cells.clear();
  TGISGridOutcome check = CheckInput(Points, Extent, Width, Height);
  if (!check.Reasons.isEmpty()) return check;
  // The negated comparison refuses NaN along with zero and negative numbers; infinity needs the
  // second test.
  if (!(Radius > 0) || !std::isfinite(Radius)) {
    check.Reasons << QStringLiteral("the heat map's radius is not a positive number");
    return check;
  }
  const TKdTree tree(Points);
  // Three sigmas reach the radius, where the weight has fallen to exp(-4.5), about 0.011, so
  // cutting off there leaves hardly a visible edge. A radius of 30 gives sigma 10 and f = -0.005.
  const double sigma = Radius / 3;
  const double f = -1 / (2 * sigma * sigma);
  QVector<qint32> near;
  return EachCell(Extent, Width, Height, Cells, Progress, [&](double x, double y) {
    tree.Within(x, y, Radius, near);
    // A cell with no point in reach keeps the value 0; it is not marked as missing.
    double v = 0;
    for (qint32 i : near) {
      const double dx = Points[i].X - x, dy = Points[i].Y - y;
      v += (UseValues ? Points[i].Z : 1.0) * std::exp(f * (dx * dx + dy * dy));
    }
    return v;
  });
}
