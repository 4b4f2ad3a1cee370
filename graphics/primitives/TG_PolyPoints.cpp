/*
 * Keeps lists of points with page-unit coordinates (X, Y) and real ones (RX, RY) and turns them
 * into device polygons, extents, fill regions, smoothed curves, values along a curve and clipped
 * parts. Stored lists and plain polygons share the drawing templates, which get their points
 * through an accessor. For a smoothed curve, Spline_NeedPoly copies the points into a temporary
 * list, Spline_CalculateParts cuts that at points marked Unstetig, and Spline_Calculate appends
 * the samples to a result list that is then drawn with straight lines. Spline points need the
 * coefficients in FSplineMatrix, so Spline_PrepareMatrix must run before them and
 * Spline_ReleaseMatrix after.
 */
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "base/StringList.h"
#include "base/SysFormat.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 kMsgPoint = 3460;
constexpr quint16 kMsgPolygonPoints = 3459;
constexpr quint16 kMsgDoubleClickHint = 3256;
constexpr quint16 kChangeMsg = 201;

struct TIntXY {
  qint64 X = 0, Y = 0;
};

// A temporary point list, freed at the end of its scope.
TQuarloPtr<TGClass_PolyPoints> TempList() { return TGClass_PolyPoints::CreateRoot(); }

// Copies the four coordinates and takes the break mark separately, because Spline_CalculateParts
// clears it on the points of a part. Flags such as UseX are not carried over.
void CopyPoint(TGClass_PolyPoints* dest, const TGClass_PolyPoint* p, bool unstetig) {
  dest->AddPoint(p->X(), p->Y(), p->RX(), p->RY(), unstetig);
}

// Raises the quality to at least 1, since it is used as a divisor and as the number of steps per
// segment.
qint32 Quality(qint32 q) { return q < 1 ? 1 : q; }
}  // namespace

// ---------------------------------------------------------------------------------------

void TGClass_PolyPoint::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(4052);
}

QString TGClass_PolyPoint::GetUserClassName() {
  return ResStr(kMsgPoint) + QStringLiteral(" (") +
         FloatToStrF(RX(), TFloatFormat::ffFixed, 15, 6) + QStringLiteral("  ") +
         FloatToStrF(RY(), TFloatFormat::ffFixed, 15, 6) + QStringLiteral(")");
}

qint32 TGClass_PolyPoint::GetImageIndex() { return 152; }
quint16 TGClass_PolyPoint::GetClassChangeMsg() { return kChangeMsg; }

TG_QuarloClass TGClass_PolyPoint::GetFrameClass(TG_Quarlo* ReferenzType) {
  // The frame depends on the owner: a point of a user polyline with AbsoluteCoords set gets the
  // frame for absolute points, and in other cases the inherited choice stands.
  if (const TGClass_UserPolyLine* owner = ParentAs<TGClass_UserPolyLine>(this))
    if (owner->AbsoluteCoords())
      return TGFrame_PolyPointAbs::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

// ---------------------------------------------------------------------------------------

QString TGClass_PolyPoints::GetUserClassName() { return ResStr(kMsgPolygonPoints); }
qint32 TGClass_PolyPoints::GetImageIndex() { return 151; }
quint16 TGClass_PolyPoints::GetClassChangeMsg() { return kChangeMsg; }

void TGClass_PolyPoints::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = kChangeMsg;
  CollectionOptions.HintRes = kMsgDoubleClickHint;
  // A list may be emptied completely, so code that reads it has to cope with a Count() of 0.
  CollectionOptions.MinItemCount = 0;
}

TGClass_PolyPoint* TGClass_PolyPoints::AddPoint(qint32 X, qint32 Y, double RX, double RY,
                                                bool Unstetig) {
  auto* p = AddItemOf<TGClass_PolyPoint>(this);
  p->SetX(X);
  p->SetY(Y);
  p->SetRX(RX);
  p->SetRY(RY);
  p->SetUnstetig(Unstetig);
  return p;
}

TGClass_PolyPoint* TGClass_PolyPoints::AddSimplePoint(qint32 X, qint32 Y, bool Unstetig) {
  // RX and RY become 0, so such a point carries page units alone. CreatePolyRegion1000 and an
  // export in world coordinates read RX and RY and would place it at the origin.
  return AddPoint(X, Y, 0, 0, Unstetig);
}

TGClass_PolyPoint* TGClass_PolyPoints::AddSimplePoint(const QPoint& P, bool Unstetig) {
  return AddPoint(P.x(), P.y(), 0, 0, Unstetig);
}

TGClass_PolyPoint* TGClass_PolyPoints::AddSimplePointFirst(qint32 X, qint32 Y, bool Unstetig) {
  return AddPointAt(0, X, Y, 0, 0, Unstetig);
}

TGClass_PolyPoint* TGClass_PolyPoints::AddPointCheckPrevDuplicate(qint32 X, qint32 Y, double RX,
                                                                  double RY, bool Unstetig) {
  // Compares page units with the last point alone and returns null when nothing was added, so
  // callers must test the result before using it. Adding (5,5), (6,5), (5,5) keeps three points,
  // while (5,5), (5,5) keeps one, even if RX, RY or the break mark differ.
  if (Count() > 0) {
    const TGClass_PolyPoint* last = PointAt(Count() - 1);
    if (last->X() == X && last->Y() == Y) return nullptr;
  }
  return AddPoint(X, Y, RX, RY, Unstetig);
}

TGClass_PolyPoint* TGClass_PolyPoints::AddSimplePointCheckPrevDuplicate(qint32 X, qint32 Y) {
  return AddPointCheckPrevDuplicate(X, Y, 0, 0, false);
}

TGClass_PolyPoint* TGClass_PolyPoints::AddPointAt(int Idx, qint32 X, qint32 Y, double RX,
                                                  double RY, bool Unstetig) {
  // Idx equal to Count() is allowed and appends; anything beyond that throws before the collection
  // is touched.
  if (Idx < 0 || Idx > Count()) throw std::out_of_range("TGClass_PolyPoints::AddPointAt");
  auto* p = QuarloCast<TGClass_PolyPoint>(InsertClassToCollection(Idx, TGClass_PolyPoint::StaticClass()));
  p->SetX(X);
  p->SetY(Y);
  p->SetRX(RX);
  p->SetRY(RY);
  p->SetUnstetig(Unstetig);
  return p;
}

TGClass_PolyPoint* TGClass_PolyPoints::PointAt(int Idx) const {
  TGClass_PolyPoint* point = ItemAs<TGClass_PolyPoint>(this, Idx);
  // Turns a null item into an exception, so callers can use the result without a test. The
  // smoothing and lookup methods catch it and fall back.
  if (!point) throw std::out_of_range("TGClass_PolyPoints::PointAt");
  return point;
}

TGClass_PolyPoint* TGClass_PolyPoints::HasPoint(qint32 AX, qint32 AY) const {
  for (int i = 0; i < Count(); ++i) {
    TGClass_PolyPoint* p = PointAt(i);
    if (p->X() == AX && p->Y() == AY) return p;
  }
  return nullptr;
}

// Swaps the axes and mirrors the new Y about YBasePoint. With a base of 100 the point (30, 70)
// becomes (70, 170). The old X is saved first because SetX overwrites it, and the doubling is done
// in 64 bits. RX and RY keep their values.
void TGClass_PolyPoints::SwitchXY(qint32 YBasePoint) {
  for (int i = 0; i < Count(); ++i) {
    TGClass_PolyPoint* p = PointAt(i);
    const qint32 x = p->X();
    p->SetX(p->Y());
    p->SetY(qint32(qint64(2) * YBasePoint - x));  // wraps as the 32-bit original does
  }
}

void TGClass_PolyPoints::SetAbsoluteCoords(bool AAbsoluteCoords) {
  for (int i = 0; i < Count(); ++i) {
    TGClass_PolyPoint* p = PointAt(i);
    p->SetUseX(!AAbsoluteCoords);
    p->SetUseY(!AAbsoluteCoords);
    // Switching to absolute coordinates seeds the axis values from RX and RY. Switching back just
    // sets the use flags again and leaves the axis values as they are.
    if (AAbsoluteCoords) {
      p->SetXAxis(p->RX());
      p->SetYAxis(p->RY());
    }
  }
}

bool TGClass_PolyPoints::HasAbsoluteCoords() const {
  // One point with either flag off is enough to report absolute coordinates; an empty list reports
  // false.
  for (int i = 0; i < Count(); ++i)
    if (!PointAt(i)->UseX() || !PointAt(i)->UseY()) return true;
  return false;
}

// ---------------------------------------------------------------------------------------
// Drawing, extents, regions

namespace {

// The linear drawing rules over N points, each given by At(i) in page units: shared by the
// stored lists and the plain point lists that are made only to be drawn.
// A coordinate equal to the one before maps to the same device value, which is taken again
// (long curves repeat their page-unit X or Y from point to point).
template <class PointAt>
QPolygon DevicePointsOver(int N, const TWO_System& World, PointAt At) {
  QPolygon points;
  points.reserve(N);
  qint32 lastX = 0, lastY = 0, deviceX = 0, deviceY = 0;
  for (int i = 0; i < N; ++i) {
    const QPoint p = At(i);
    // The test for i == 0 is needed because lastX starts at 0: a first point at X 0 would
    // otherwise count as a repeat and keep device value 0 without being converted. The same holds
    // for Y below.
    if (i == 0 || p.x() != lastX) {
      lastX = p.x();
      deviceX = World.ConWX(lastX);
    }
    if (i == 0 || p.y() != lastY) {
      lastY = p.y();
      deviceY = World.ConWY(lastY);
    }
    points.append(QPoint(deviceX, deviceY));
  }
  return points;
}

template <class PointAt>
void DrawOver(int N, TDeviceContext& DrawDC, const TWO_System& World, bool Closed, PointAt At) {
  if (N < 2) return;
  const QPolygon points = DevicePointsOver(N, World, At);
  if (Closed)
    DrawDC.Polygon(points);
  else
    DrawDC.Polyline(points);
}

template <class PointAt>
TIntRect ExtentionOver(int N, PointAt At) {
  // Without points the inverted start values below would come out as the extent, so an empty list
  // gives a default rectangle.
  if (N == 0) return TIntRect();
  // Starts inverted so that the first point replaces the bounds. They are the outermost
  // coordinates themselves, not one past them: (3, 9) and (7, 2) give Left 3, Top 2, Right 7,
  // Bottom 9.
  TIntRect r{2147483647, 2147483647, -2147483647, -2147483647};
  for (int i = 0; i < N; ++i) {
    const QPoint p = At(i);
    r.Left = std::min(r.Left, p.x());
    r.Top = std::min(r.Top, p.y());
    r.Right = std::max(r.Right, p.x());
    r.Bottom = std::max(r.Bottom, p.y());
  }
  return r;
}

template <class PointAt>
std::optional<QPolygon> DrawRegionOver(int N, TQL_DestType OutDest, const TWO_System& World,
                                       qint32& ShadeFactor, PointAt At) {
  // The result has three forms: nullopt for no region, an empty polygon for exactly two points,
  // which enclose no area, and otherwise the outline. ShadeFactor is set before the early returns,
  // so the caller gets a usable value in each case.
  ShadeFactor = 1;
  if (N == 0) return std::nullopt;
  if (N == 2) return QPolygon();
  // For printer and HTML output the points stay in page units and World is not applied. They are
  // divided by one common factor that brings the coordinates below 32000 in size, and the caller
  // needs ShadeFactor to scale the region back.
  if (OutDest == QLDT_Printer || OutDest == QLDT_HTML) {
    for (int i = 0; i < N; ++i) {
      const QPoint p = At(i);
      for (qint32 v : {p.x(), p.y()}) {
        // The largest factor over both axes wins, which keeps the proportions. A coordinate of
        // 70000 gives trunc(2.1875) + 1 = 3 and is stored as 23333; one of exactly 32000 already
        // gives 2.
        const qint32 k = qint32(std::trunc(std::fabs(double(v)) / 32000.0)) + 1;
        ShadeFactor = std::max(ShadeFactor, k);
      }
    }
    QPolygon points;
    points.reserve(N);
    for (int i = 0; i < N; ++i) {
      const QPoint p = At(i);
      points.append(QPoint(p.x() / ShadeFactor, p.y() / ShadeFactor));
    }
    // A list whose points coincide, perhaps only after the whole-number division, has no area and
    // yields no region.
    if (std::all_of(points.begin(), points.end(), [&](const QPoint& q) { return q == points.first(); }))
      return std::nullopt;
    return points;
  }
  return DevicePointsOver(N, World, At);
}

}  // namespace

QPolygon TGClass_PolyPoints::DevicePoints(const TWO_System& World) const {
  return DevicePointsOver(Count(), World, [this](int i) { return PointAt(i)->Point(); });
}

void TGClass_PolyPoints::Draw(TDeviceContext& DrawDC, const TWO_System& World, bool Closed) const {
  DrawOver(Count(), DrawDC, World, Closed, [this](int i) { return PointAt(i)->Point(); });
}

void TGClass_PolyPoints::DrawExt(TDeviceContext& DrawDC, const TWO_System& World,
                                 TQuarloPolyCurveType CurveType, bool Closed, qint32 Quality) const {
  // Linear curves go straight to Draw, and a curve type other than linear, spline or bezier draws
  // nothing. A curve that cannot be smoothed, for example one with two points, is drawn with
  // straight lines instead of being lost.
  if (CurveType == tgpdt_linear) {
    Draw(DrawDC, World, Closed);
    return;
  }
  if (CurveType != tgpdt_spline && CurveType != tgpdt_bezier) return;
  auto smoothed = TempList();
  bool ok = false;
  try {
    // Spline_NeedPoly is not const but only reads this list, since it smooths temporary copies;
    // the cast therefore changes nothing here.
    ok = const_cast<TGClass_PolyPoints*>(this)->Spline_NeedPoly(Closed, Quality, smoothed.get(), CurveType);
  } catch (...) {
    ok = false;
  }
  if (ok)
    smoothed->Draw(DrawDC, World, Closed);
  else
    Draw(DrawDC, World, Closed);
}

void TGClass_PolyPoints::CalculateExtention(TIntRect& ExtR) const {
  ExtR = ExtentionOver(Count(), [this](int i) { return PointAt(i)->Point(); });
}

void TGClass_PolyPoints::CalculateExtentionExt(bool Closed, TQuarloPolyCurveType CurveType,
                                               qint32 Quality, TIntRect& ExtR) const {
  // A smoothed curve can swing out beyond its input points, so the extent is taken from the
  // smoothed list. Closed, CurveType and Quality must match those given to DrawExt for the two to
  // agree. Other curve types and failed smoothing use the stored points.
  if (CurveType == tgpdt_spline || CurveType == tgpdt_bezier) {
    auto smoothed = TempList();
    try {
      if (const_cast<TGClass_PolyPoints*>(this)->Spline_NeedPoly(Closed, Quality, smoothed.get(),
                                                                 CurveType)) {
        smoothed->CalculateExtention(ExtR);
        return;
      }
    } catch (...) {
    }
  }
  CalculateExtention(ExtR);
}

std::optional<QPolygon> TGClass_PolyPoints::GetDrawRegion(TQL_DestType OutDest,
                                                          const TWO_System& World,
                                                          qint32& ShadeFactor) const {
  return DrawRegionOver(Count(), OutDest, World, ShadeFactor, [this](int i) { return PointAt(i)->Point(); });
}

// --- plain point lists, made only to be drawn

namespace {
// The device coordinate of every page coordinate From..From+Count-1 of one axis.
template <class Map>
std::vector<qint32> AxisTable(qint32 From, qint64 Count, Map ToDevice) {
  // PagePointsToDevice limits Count to the number of points, so a table cannot outgrow the list it
  // serves.
  std::vector<qint32> table(static_cast<size_t>(Count));
  for (qint64 k = 0; k < Count; ++k) table[size_t(k)] = ToDevice(qint32(From + k));
  return table;
}
}  // namespace

QPolygon PagePointsToDevice(const QPolygon& Points, const TWO_System& World) {
  const qsizetype n = Points.size();
  // A long list mostly lies in a band narrower than its length (a curve over a page): each
  // coordinate of the band is mapped once into a table and every point is looked up there.
  if (n < 64) return DevicePointsOver(int(n), World, [&](int i) { return Points[i]; });
  qint32 minX = Points[0].x(), maxX = minX, minY = Points[0].y(), maxY = minY;
  for (const QPoint& p : Points) {
    minX = std::min(minX, p.x());
    maxX = std::max(maxX, p.x());
    minY = std::min(minY, p.y());
    maxY = std::max(maxY, p.y());
  }
  // The spans are counted in 64 bits, because the distance between two 32-bit coordinates may not
  // fit in 32 bits.
  const qint64 spanX = qint64(maxX) - minX + 1, spanY = qint64(maxY) - minY + 1;
  // The tables pay only while both spans stay within the number of points. For 1000 points with X
  // from 200 to 900 and Y from 50 to 349 the spans are 701 and 300, so 1001 conversions replace up
  // to 2000. A wider list goes through the point-by-point route.
  if (spanX > n || spanY > n) return DevicePointsOver(int(n), World, [&](int i) { return Points[i]; });
  const std::vector<qint32> xs = AxisTable(minX, spanX, [&](qint32 X) { return World.ConWX(X); });
  const std::vector<qint32> ys = AxisTable(minY, spanY, [&](qint32 Y) { return World.ConWY(Y); });
  QPolygon points(n);
  QPoint* out = points.data();
  for (qsizetype i = 0; i < n; ++i) {
    const QPoint& p = Points[i];
    out[i] = QPoint(xs[size_t(p.x() - minX)], ys[size_t(p.y() - minY)]);
  }
  return points;
}

void DrawPagePoints(TDeviceContext& DrawDC, const TWO_System& World, const QPolygon& Points, bool Closed) {
  if (Points.size() < 2) return;
  const QPolygon points = PagePointsToDevice(Points, World);
  if (Closed)
    DrawDC.Polygon(points);
  else
    DrawDC.Polyline(points);
}

TIntRect PagePointsExtention(const QPolygon& Points) {
  return ExtentionOver(int(Points.size()), [&](int i) { return Points[i]; });
}

std::optional<QPolygon> PagePointsDrawRegion(const QPolygon& Points, TQL_DestType OutDest,
                                             const TWO_System& World, qint32& ShadeFactor) {
  return DrawRegionOver(int(Points.size()), OutDest, World, ShadeFactor, [&](int i) { return Points[i]; });
}

std::optional<QPolygon> TGClass_PolyPoints::GetDrawRegionExt(TQL_DestType OutDest,
                                                             const TWO_System& World,
                                                             TQuarloPolyCurveType CurveType,
                                                             qint32 Quality,
                                                             qint32& ShadeFactor) const {
  // Set here as well, because the return for an unknown curve type does not reach DrawRegionOver,
  // which sets it otherwise.
  ShadeFactor = 1;
  if (CurveType == tgpdt_linear) return GetDrawRegion(OutDest, World, ShadeFactor);
  if (CurveType != tgpdt_spline && CurveType != tgpdt_bezier) return std::nullopt;
  auto smoothed = TempList();
  try {
    // A region is an area, so the curve is smoothed as closed whatever the owner draws. If that
    // fails, the straight outline is used.
    if (const_cast<TGClass_PolyPoints*>(this)->Spline_NeedPoly(true, Quality, smoothed.get(), CurveType))
      return smoothed->GetDrawRegion(OutDest, World, ShadeFactor);
  } catch (...) {
  }
  return GetDrawRegion(OutDest, World, ShadeFactor);
}

void TGClass_PolyPoints::CreatePolyRegion1000() {
  // The region is a snapshot of RX and RY and does not follow later changes to the points, so it
  // must be created again after them. It is dropped first, so a list of two points or fewer leaves
  // no old region behind.
  FPolyRegion1000.reset();
  if (Count() <= 2) return;
  QPainterPath path;
  // With odd-even filling, an area that the outline encloses twice counts as outside.
  path.setFillRule(Qt::OddEvenFill);
  QPolygonF polygon;
  for (int i = 0; i < Count(); ++i) {
    const TGClass_PolyPoint* p = PointAt(i);
    // Works on a grid of thousandths: 12.3456 becomes 12346.
    polygon.append(QPointF(RoundToInt32(p->RX() * 1000), RoundToInt32(p->RY() * 1000)));
  }
  path.addPolygon(polygon);
  path.closeSubpath();
  FPolyRegion1000 = path;
}

bool TGClass_PolyPoints::PolyRegion1000Contains(double RX, double RY) const {
  if (!FPolyRegion1000) return false;
  // The query is scaled and rounded exactly as the corners were, so both lie on the same grid.
  // Before CreatePolyRegion1000 has built a region the answer is false.
  return FPolyRegion1000->contains(QPointF(RoundToInt32(RX * 1000), RoundToInt32(RY * 1000)));
}

// ---------------------------------------------------------------------------------------
// Insertion of a new point

int TGClass_PolyPoints::FindBestVerticalIntersection(qint32 X, qint32 Y) const {
  // Searches the segments for the nearest perpendicular foot and returns the index for inserting a
  // new point there, which is that of the segment's end: for the segment between points 1 and 2 it
  // is 2. On equal distance the earlier segment wins. The result is -1 when no segment has a foot,
  // and the join from the last point to the first is not examined.
  if (Count() < 2) return -1;
  int best = -1;
  double bestDistance = 1e27;
  for (int i = 0; i + 1 < Count(); ++i) {
    const TGClass_PolyPoint* a = PointAt(i);
    const TGClass_PolyPoint* b = PointAt(i + 1);
    double fx = 0, fy = 0;
    if (!PerpendicularFoot(a->X(), a->Y(), b->X(), b->Y(), X, Y, fx, fy)) continue;
    const double d = std::hypot(fx - X, fy - Y);
    if (d < bestDistance) {
      bestDistance = d;
      best = i + 1;
    }
  }
  return best;
}

int TGClass_PolyPoints::FindBadAddPolyPoint(qint32 X, qint32 Y) const {
  // Fallback by the nearest point, for places where no segment offers a foot.
  int k = 0;
  double nearest = std::numeric_limits<double>::max();
  for (int i = 0; i < Count(); ++i) {
    const double d = PointDistance(PointAt(i)->Point(), QPoint(X, Y));
    if (d < nearest) {
      nearest = d;
      k = i;
    }
  }
  // Near the first point the new one goes behind it, and near the last point before it, so in a
  // list of two or more the ends of the line stay the ends.
  if (k == 0) return 1;
  if (k == Count() - 1) return k;
  const TGClass_PolyPoint* a = PointAt(k);
  const TGClass_PolyPoint* b = PointAt(k - 1);
  double fx = 0, fy = 0;
  // Inside the list, the foot on the segment leading to the nearest point decides: if there is
  // one, the new point goes before k, otherwise after it.
  return PerpendicularFoot(a->X(), a->Y(), b->X(), b->Y(), X, Y, fx, fy) ? k : k + 1;
}

int TGClass_PolyPoints::FindBestAddPolyPoint(qint32 X, qint32 Y) const {
  const int best = FindBestVerticalIntersection(X, Y);
  return best != -1 ? best : FindBadAddPolyPoint(X, Y);
}

// ---------------------------------------------------------------------------------------
// Splines

bool TGClass_PolyPoints::Spline_PrepareMatrix() {
  // Dropping the old matrix first means that a list of fewer than three points leaves none. The
  // new one is stored after both passes, so a half-computed matrix cannot be read.
  FSplineMatrix.reset();
  const int n = Count();
  if (n < 3) return false;
  auto m = std::make_unique<std::vector<TSpline_MatrixPoint>>(n);
  auto& rows = *m;
  for (int i = 1; i <= n - 2; ++i) {
    const TGClass_PolyPoint* prev = PointAt(i - 1);
    const TGClass_PolyPoint* cur = PointAt(i);
    const TGClass_PolyPoint* next = PointAt(i + 1);
    // Six times the second difference of the neighbours. For X values 0, 10, 0 the middle row gets
    // 6 * (0 + 0 - 20) = -120, and the backward pass turns it into px = -30.
    rows[i].wx = 6.0 * (double(next->X()) + prev->X() - 2.0 * cur->X());
    rows[i].wy = 6.0 * (double(next->Y()) + prev->Y() - 2.0 * cur->Y());
  }
  for (int i = 1; i <= n - 3; ++i) {
    rows[i + 1].wx -= rows[i].wx / 4;
    rows[i + 1].wy -= rows[i].wy / 4;
  }
  // Runs downwards because each row needs px and py of the row after it. The first and last rows
  // keep 0, so the curve has no curvature at its ends.
  for (int i = n - 2; i >= 1; --i) {
    rows[i].px = (rows[i].wx - rows[i + 1].px) / 4;
    rows[i].py = (rows[i].wy - rows[i + 1].py) / 4;
  }
  FSplineMatrix = std::move(m);
  return true;
}

namespace {
bool SplinePoint(const TGClass_PolyPoints& points, const std::vector<TSpline_MatrixPoint>* matrix,
                 double V, bool useX, double& Ergebnis) {
  const int n = points.Count();
  // The matrix must have one row per point, so adding or removing points after
  // Spline_PrepareMatrix makes the lookup fail. Moving a point is not noticed here, and the matrix
  // must then be prepared again.
  if (!matrix || int(matrix->size()) != n || !std::isfinite(V)) return false;
  // The smallest s >= 1 with s + 1 >= V.
  const double sReal = std::max(1.0, std::ceil(V - 1));
  // V runs from 1 at the first point to Count() at the last. The range is tested before the
  // conversion to int, as a large double would not fit.
  if (sReal > n - 1) return false;
  const int s = int(sReal);
  const TGClass_PolyPoint* a = points.PointAt(s - 1);
  const TGClass_PolyPoint* b = points.PointAt(s);
  const double t = V - s, u = 1 - t;
  const double va = useX ? a->X() : a->Y(), vb = useX ? b->X() : b->Y();
  const double ps = useX ? (*matrix)[s].px : (*matrix)[s].py;
  const double ps1 = useX ? (*matrix)[s - 1].px : (*matrix)[s - 1].py;
  // A straight line between a and b plus a cubic term that vanishes at t = 0 and t = 1, so the
  // curve passes through the points. For X values 0, 10, 0 and V = 1.5, t is 0.5 and the result is
  // 5 + (-0.375 * -30) / 6 = 6.875.
  Ergebnis = t * vb + u * va + ((t * t * t - t) * ps + (u * u * u - u) * ps1) / 6;
  return true;
}
}  // namespace

bool TGClass_PolyPoints::Spline_Point_X(double V, double& Ergebnis) const {
  return SplinePoint(*this, FSplineMatrix.get(), V, true, Ergebnis);
}

bool TGClass_PolyPoints::Spline_Point_Y(double V, double& Ergebnis) const {
  return SplinePoint(*this, FSplineMatrix.get(), V, false, Ergebnis);
}

void TGClass_PolyPoints::Spline_Calculate(bool CloseRound, qint32 SplineQuality,
                                          TGClass_PolyPoints* ResultPoints,
                                          TQuarloPolyCurveType SplineType) {
  const qint32 q = Quality(SplineQuality);
  if (SplineType == tgpdt_spline) {
    // Releases the matrix on leaving the block, also when adding a point throws.
    struct Release {
      TGClass_PolyPoints* self;
      ~Release() { self->Spline_ReleaseMatrix(); }
    } release{this};
    if (Spline_PrepareMatrix()) {
      const int n = Count();
      // There are q steps per segment plus the end point: 4 points at quality 10 give 31 samples,
      // for v from 1.0 to 4.0 in steps of 0.1.
      const qint64 samples = qint64(n - 1) * q + 1;
      for (qint64 i = 0; i < samples; ++i) {
        const double v = i == samples - 1 ? double(n) : 1.0 + double(i) / q;
        double x = 0, y = 0;
        if (!Spline_Point_X(v, x) || !Spline_Point_Y(v, y)) continue;
        ResultPoints->AddSimplePoint(RoundToInt32(x), RoundToInt32(y));
      }
    }
  } else if (SplineType == tgpdt_bezier) {
    BezierSmooth(this, 50, ResultPoints, q);
  }
  // Removes the overlap that Spline_NeedPoly puts around a smooth closed curve. With 4 points and
  // q = 10 the padded list has 10 points and 91 samples; taking 30 from the front and 20 from the
  // back leaves samples 30 to 70, from the first point once round to the first point again. The
  // count starts at the ends of the whole result list, so it must hold nothing but this curve.
  if (CloseRound) {
    for (qint64 i = 0; i < qint64(3) * q && ResultPoints->Count() > 0; ++i)
      ResultPoints->FreeI(ResultPoints->Items().first());
    for (qint64 i = 0; i < qint64(2) * q && ResultPoints->Count() > 0; ++i)
      ResultPoints->FreeI(ResultPoints->Items().last());
    ResultPoints->SetSortIDsByOrder();
  }
}

void TGClass_PolyPoints::Spline_CalculateParts(bool CloseRound, qint32 SplineQuality,
                                               TGClass_PolyPoints* ResultPoints,
                                               TQuarloPolyCurveType SplineType) {
  auto part = TempList();
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    const TGClass_PolyPoint* p = PointAt(i);
    CopyPoint(part.get(), p, false);
    const bool last = i == n - 1;
    // A part runs on until a point marked as a break or the last point of the list.
    if (!p->Unstetig() && !last) continue;
    if (part->Count() < 3) {
      // Parts of one or two points stay straight. At i == 1 nothing of the line's start may be out
      // yet, so both points are added; later the start of a short part is already there as the end
      // of the part before.
      if (i == 1) {
        ResultPoints->AddSimplePoint(PointAt(0)->Point());
        ResultPoints->AddSimplePoint(PointAt(1)->Point());
      } else {
        ResultPoints->AddSimplePoint(p->Point());
      }
    } else {
      // Only the last part may trim the overlap, because by then the points of the earlier parts
      // are in the result too.
      part->Spline_Calculate(last ? CloseRound : false, SplineQuality, ResultPoints, SplineType);
    }
    part->FreeAll();
    // The break point ends one part and starts the next, so the two pieces meet there in a corner.
    if (!last) CopyPoint(part.get(), p, false);
  }
}

bool TGClass_PolyPoints::Spline_NeedPoly(bool Closed, qint32 SplineQuality,
                                         TGClass_PolyPoints* ResultPoints,
                                         TQuarloPolyCurveType SplineType) {
  const int n = Count();
  // False tells the callers to use the straight points. It is also returned after an exception,
  // when ResultPoints may be partly filled and should be discarded.
  if (n <= 2) return false;
  try {
    auto temp = TempList();
    bool closeRound = false;
    if (!Closed) {
      for (int i = 0; i < n; ++i) CopyPoint(temp.get(), PointAt(i), PointAt(i)->Unstetig());
    } else if (PointAt(0)->Unstetig()) {
      // A break at the first point makes a corner where the curve closes, so no overlap is needed:
      // repeating the first point at the end closes the line.
      for (int i = 0; i < n; ++i) CopyPoint(temp.get(), PointAt(i), PointAt(i)->Unstetig());
      CopyPoint(temp.get(), PointAt(0), PointAt(0)->Unstetig());
    } else {
      // For a smooth join, the last three points go in front and the first three behind, so the
      // curve sees its true neighbours across the seam. Points 0 to 3 become 1 2 3 0 1 2 3 0 1 2.
      // The check for more than two points keeps n - 3 from going negative.
      for (int i = n - 3; i < n; ++i) CopyPoint(temp.get(), PointAt(i), PointAt(i)->Unstetig());
      for (int i = 0; i < n; ++i) CopyPoint(temp.get(), PointAt(i), PointAt(i)->Unstetig());
      for (int i = 0; i < 3; ++i) CopyPoint(temp.get(), PointAt(i), PointAt(i)->Unstetig());
      closeRound = true;
    }
    temp->Spline_CalculateParts(closeRound, SplineQuality, ResultPoints, SplineType);
    return true;
  } catch (...) {
    return false;
  }
}

void BezierSmooth(const TGClass_PolyPoints* Points, double TensionPercent,
                  TGClass_PolyPoints* ResultPoints, qint32 Steps) {
  const int n = Points->Count();
  std::vector<TIntXY> p(size_t(std::max(n, 0)));
  for (int i = 0; i < n; ++i) p[size_t(i)] = {Points->PointAt(i)->X(), Points->PointAt(i)->Y()};
  struct V2 {
    double x = 0, y = 0;
  };
  // Delivers points beyond the ends by mirroring the list about its first or last point, so
  // tangents there have neighbours to work with. With X values starting 10, 14, index -1 gives 2 *
  // 10 - 14 = 6.
  auto at = [&](qint64 j) -> V2 {
    if (j >= 0 && j < n) return {double(p[size_t(j)].X), double(p[size_t(j)].Y)};
    if (j >= n) {
      const qint64 m = 2 * qint64(n) - j - 2;
      if (m >= 0 && m < n)
        return {2.0 * p[size_t(n - 1)].X - p[size_t(m)].X, 2.0 * p[size_t(n - 1)].Y - p[size_t(m)].Y};
      return {};
    }
    if (-j >= 0 && -j < n) return {2.0 * p[0].X - p[size_t(-j)].X, 2.0 * p[0].Y - p[size_t(-j)].Y};
    return {};
  };
  auto unit = [](V2 d) {
    const double len = std::hypot(d.x, d.y);
    // A zero vector, as from coinciding neighbours, is returned unchanged to avoid dividing by 0.
    return len > 0 ? V2{d.x / len, d.y / len} : d;
  };
  // The direction at a point is weighted 0.7 from its direct neighbours and 0.3 from those two
  // places away, which evens out single jagged points.
  auto tangent = [&](qint64 j) {
    const V2 a = at(j + 1), b = at(j - 1), c = at(j + 2), d = at(j - 2);
    const V2 d1 = unit({a.x - b.x, a.y - b.y}), d2 = unit({c.x - d.x, c.y - d.y});
    return V2{0.7 * d1.x + 0.3 * d2.x, 0.7 * d1.y + 0.3 * d2.y};
  };
  // p[0] is read from here on, so a list without a segment must leave first; it adds nothing to
  // the result.
  if (n < 2) return;
  const qint32 s = Steps <= 0 ? 1 : Steps;
  ResultPoints->AddSimplePoint(qint32(p[0].X), qint32(p[0].Y));
  for (int j = 0; j + 1 < n; ++j) {
    const V2 p0 = at(j), p3 = at(j + 1);
    // Distance of the control points from the segment ends: half the segment length times the
    // tension. A segment of length 80 at 50 percent gives 20.
    const double l = std::hypot(p3.x - p0.x, p3.y - p0.y) * 0.5 * TensionPercent / 100.0;
    const V2 t0 = tangent(j), t1 = tangent(j + 1);
    const V2 c1{p0.x + l * t0.x, p0.y + l * t0.y}, c2{p3.x - l * t1.x, p3.y - l * t1.y};
    for (qint32 k = 1; k < s; ++k) {
      const double u = double(k) / s, v = 1 - u;
      const double x = v * v * v * p0.x + 3 * u * v * v * c1.x + 3 * u * u * v * c2.x + u * u * u * p3.x;
      const double y = v * v * v * p0.y + 3 * u * v * v * c1.y + 3 * u * u * v * c2.y + u * u * u * p3.y;
      ResultPoints->AddSimplePointCheckPrevDuplicate(RoundToInt32(x), RoundToInt32(y));
    }
    // The end point is added from the input itself, not computed, so the curve goes exactly
    // through it. Samples that round to the same point as the one before are dropped, so (n - 1) *
    // s + 1 is the largest possible number of points.
    ResultPoints->AddSimplePointCheckPrevDuplicate(qint32(p3.x), qint32(p3.y));
  }
}

// ---------------------------------------------------------------------------------------
// Values along a curve

namespace {
// Trunc(10^AQuality) in single precision, at least 1.
double QualityFactor(qint32 AQuality) {
  // The clamp keeps the power within the range of a float. A quality of 2 gives 100; a negative
  // one truncates to 0 and is raised to 1.
  const float f = std::pow(10.0f, float(std::clamp(AQuality, -30, 30)));
  const double t = std::trunc(double(f));
  return t >= 1 ? t : 1;
}

double ValueLookup(double A, TGClass_PolyPoints* Values, quint8 InterpolType, qint32 AQuality,
                   qint32 SplineQuality, bool lookupY) {
  try {
    // 0 stands for "no value" throughout and cannot be told from a true 0 by the caller.
    if (!Values || Values->Count() < 2 || !std::isfinite(A)) return 0;
    const double f = QualityFactor(AQuality);
    // The list holds values scaled by the factor, so the argument is scaled up here and the result
    // divided again at the end.
    const double target = A * f;
    const int n = Values->Count();
    // The lookup coordinate is made strictly increasing where two neighbours are equal.
    for (int i = 1; i < n; ++i) {
      TGClass_PolyPoint* p = Values->PointAt(i);
      const qint32 prev = lookupY ? Values->PointAt(i - 1)->X() : Values->PointAt(i - 1)->Y();
      // A neighbour at the top of the range stays equal: the segment then has no width and
      // the lookup below treats it as no value instead of overflowing.
      if ((lookupY ? p->X() : p->Y()) == prev && prev < std::numeric_limits<qint32>::max()) {
        // The shift is written into the caller's list and stays there after the lookup: X values
        // 5, 5 become 5, 6.
        if (lookupY)
          p->SetX(prev + 1);
        else
          p->SetY(prev + 1);
      }
    }
    auto key = [&](int i) { return double(lookupY ? Values->PointAt(i)->X() : Values->PointAt(i)->Y()); };
    if (target > key(n - 1)) return 0;
    double tn = 0;
    // The last segment that starts at or below the target wins, and tn is its 1-based number plus
    // the fraction within it. Keys 100, 200, 400 and target 250 give 2.5 from the first segment,
    // then 50 / 200 + 2 = 2.25, which stands. A target below the first key leaves tn at 0; a
    // segment without width gives a value that is not finite. Both end as no value.
    for (int i = 0; i + 1 < n; ++i)
      if (key(i) <= target) tn = (target - key(i)) / (key(i + 1) - key(i)) + i + 1;
    if (tn == 0 || !std::isfinite(tn)) return 0;
    double ergebnis = 0;
    bool ok = false;
    switch (InterpolType) {
      case 0:
        ok = lookupY ? Values->LinePointY(tn, ergebnis) : Values->LinePointX(tn, ergebnis);
        break;
      case 1:
        // The matrix is made for this one lookup and released at once, so no coefficients outlive
        // a later change of the points.
        if (Values->Spline_PrepareMatrix())
          ok = lookupY ? Values->Spline_Point_Y(tn, ergebnis) : Values->Spline_Point_X(tn, ergebnis);
        Values->Spline_ReleaseMatrix();
        break;
      case 2:
        ok = lookupY ? Values->BezierPointY(tn, ergebnis, false, SplineQuality)
                     : Values->BezierPointX(tn, ergebnis, false, SplineQuality);
        break;
      default:
        break;
    }
    if (!ok || !std::isfinite(ergebnis)) return 0;
    // The clamp keeps the rounding within 64 bits. With a factor of 100, an interpolated 1234.6 is
    // rounded to 1235 and returned as 12.35.
    return double(Round(std::clamp(ergebnis, -4e18, 4e18))) / f;
  } catch (...) {
    // Values is not null here, since a null list has returned before anything could throw.
    Values->Spline_ReleaseMatrix();
    return 0;
  }
}
}  // namespace

double TGClass_PolyPoints::GetValueY(double AX, TGClass_PolyPoints* Values, quint8 InterpolType,
                                     qint32 AQuality, qint32 SplineQuality) {
  return ValueLookup(AX, Values, InterpolType, AQuality, SplineQuality, true);
}

double TGClass_PolyPoints::GetValueX(double AY, TGClass_PolyPoints* Values, quint8 InterpolType,
                                     qint32 AQuality, qint32 SplineQuality) {
  return ValueLookup(AY, Values, InterpolType, AQuality, SplineQuality, false);
}

namespace {
bool LinePoint(const TGClass_PolyPoints& points, double Tn, bool yValue, double& Ergebnis) {
  const int n = points.Count();
  if (!std::isfinite(Tn)) return false;
  double k = std::trunc(Tn);
  double t = Tn - k;
  // A lookup exactly at the last point lands one past the last segment: it is that point.
  if (k == n && t == 0 && n >= 2) {
    k = n - 1;
    t = 1;
  }
  // Tn counts from 1, and its whole part names the segment. It is tested as a double, before the
  // conversion to int. For Tn = 2.25 and values 10, 30, 50 the result is 30 + 0.25 * 20 = 35.
  if (k < 1 || k > n - 1) return false;
  const int i = int(k);
  const double a = yValue ? points.PointAt(i - 1)->Y() : points.PointAt(i - 1)->X();
  const double b = yValue ? points.PointAt(i)->Y() : points.PointAt(i)->X();
  Ergebnis = t * (b - a) + a;
  return true;
}
// Segment k (the whole part of Tn - 1) of the smoothed curve: q smoothed points per input
// point, a and e its first and last point; false when Tn lies outside the curve.
struct TBezierSegment {
  // Owns the smoothed list that a and e point into, so both are valid only as long as this object
  // lives.
  TQuarloPtr<TGClass_PolyPoints> b;
  qint32 q = 1;
  double t = 0;
  qint64 k = 0;
  qint64 count = 0;
  const TGClass_PolyPoint* a = nullptr;
  const TGClass_PolyPoint* e = nullptr;
};

bool BezierSegmentAt(const TGClass_PolyPoints* points, double Tn, qint32 SplineQuality, TBezierSegment& s) {
  s.q = Quality(SplineQuality);
  s.b = TempList();
  BezierSmooth(points, 50, s.b.get(), s.q);
  s.t = Tn - 1;
  if (!std::isfinite(s.t) || s.t < 0) return false;
  s.k = qint64(std::trunc(s.t));
  s.count = s.b->Count();
  // The end point of the segment must exist in the smoothed list. For Tn = 2.25 and q = 10, k is 1
  // and the segment runs from index 10 to 20, so at least 21 points are needed.
  if (s.count < qint64(std::trunc(Tn)) * s.q || (s.k + 1) * s.q >= s.count) return false;
  s.a = s.b->PointAt(int(s.k * s.q));
  s.e = s.b->PointAt(int((s.k + 1) * s.q));
  return true;
}

}  // namespace

bool TGClass_PolyPoints::LinePointX(double Tn, double& Ergebnis) const {
  return LinePoint(*this, Tn, false, Ergebnis);
}

bool TGClass_PolyPoints::LinePointY(double Tn, double& Ergebnis) const {
  return LinePoint(*this, Tn, true, Ergebnis);
}

bool TGClass_PolyPoints::BezierPointY(double Tn, double& Ergebnis, bool, qint32 SplineQuality) const {
  TBezierSegment s;
  if (!BezierSegmentAt(this, Tn, SplineQuality, s)) return false;
  const TGClass_PolyPoint* a = s.a;
  const TGClass_PolyPoint* e = s.e;
  const double f = s.t - double(s.k);  // position within the segment
  // The fraction is first turned into an X position, rounded to a whole page unit, and the curve
  // is then searched for that X, because smoothed points are not evenly spaced in X.
  const double target = a->X() + double(Round((double(e->X()) - a->X()) * f));
  qint64 found = -1;
  for (qint64 i = s.k * s.q; i <= s.k * s.q + s.q && i < s.count; ++i)
    if (s.b->PointAt(int(i))->X() > target) {
      found = i;
      break;
    }
  if (found <= 0) return false;
  const TGClass_PolyPoint* p1 = s.b->PointAt(int(found - 1));
  const TGClass_PolyPoint* p2 = s.b->PointAt(int(found));
  if (p2->X() == p1->X()) return false;
  const double r = (target - p1->X()) / (double(p2->X()) - p1->X());
  // Interpolates between the two neighbours: a target of 25 between (20, 100) and (30, 140) gives
  // r = 0.5 and the value 120.
  Ergebnis = p1->Y() - r * (double(p1->Y()) - p2->Y());
  return true;
}

bool TGClass_PolyPoints::BezierPointX(double Tn, double& Ergebnis, bool, qint32 SplineQuality) const {
  TBezierSegment s;
  if (!BezierSegmentAt(this, Tn, SplineQuality, s)) return false;
  const TGClass_PolyPoint* a = s.a;
  const TGClass_PolyPoint* e = s.e;
  const double f = s.t - double(s.k);  // position within the segment
  // Y may rise or fall along a segment, so the direction is fixed first, and target, search and
  // ratio follow it. From Y 100 down to 40 at a fraction of 0.25 the target is 100 - 15 = 85, and
  // the search stops at the first Y of 85 or less.
  const bool rising = a->Y() < e->Y();
  const double target = rising ? a->Y() + double(Round((double(e->Y()) - a->Y()) * f))
                               : a->Y() - double(Round((double(a->Y()) - e->Y()) * f));
  qint64 found = -1;
  for (qint64 i = s.k * s.q; i <= s.k * s.q + s.q && i < s.count; ++i) {
    const qint32 y = s.b->PointAt(int(i))->Y();
    if (rising ? y >= target : y <= target) {
      found = i;
      break;
    }
  }
  if (found <= 0) return false;
  const TGClass_PolyPoint* p1 = s.b->PointAt(int(found - 1));
  const TGClass_PolyPoint* p2 = s.b->PointAt(int(found));
  if (p2->Y() == p1->Y()) return false;
  const double r = rising ? (target - p1->Y()) / (double(p2->Y()) - p1->Y())
                          : (p1->Y() - target) / (double(p1->Y()) - p2->Y());
  Ergebnis = p1->X() + r * (double(p2->X()) - p1->X());
  return true;
}

bool TGClass_PolyPoints::GaussLGS(const QList<TSpline_MatrixPoint>& ALeft,
                                  const QList<TSpline_MatrixPoint>& ARight, int n,
                                  QList<TSpline_MatrixPoint>& Ergebnis) {
  // ALeft holds the n by n coefficients row by row and ARight the right side; of both only px is
  // read. The caller must have sized Ergebnis to at least n entries, as none are added here.
  if (n < 1 || n > 100 || ALeft.size() < qsizetype(n) * n || ARight.size() < n || Ergebnis.size() < n)
    return false;
  // 1-based working matrix with the right side in column n + 1.
  std::vector<std::vector<double>> a(size_t(n + 1), std::vector<double>(size_t(n + 2), 0.0));
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) a[r][c] = ALeft[qsizetype(r - 1) * n + (c - 1)].px;
    a[r][n + 1] = ARight[r - 1].px;
  }
  for (int c = 1; c <= n - 1; ++c)
    for (int r = n; r >= c + 1; --r) {
      if (a[r][c] == 0) continue;
      const double h = -a[r - 1][c] / a[r][c];
      for (int j = c; j <= n + 1; ++j) a[r][j] = h * a[r][j] + a[r - 1][j];
      a[r][c] = 0;
    }
  std::vector<double> x(size_t(n + 1), 0.0);
  // Solves from the last row upwards, since each unknown needs those after it. A diagonal of 0 has
  // no unique solution and returns false; Ergebnis is then untouched, as it is written after the
  // loop.
  for (int r = n; r >= 1; --r) {
    if (a[r][r] == 0 || !std::isfinite(a[r][r])) return false;
    double sum = a[r][n + 1];
    for (int j = r + 1; j <= n; ++j) sum -= a[r][j] * x[j];
    x[r] = sum / a[r][r];
  }
  for (int r = 1; r <= n; ++r) Ergebnis[r - 1].px = x[r];
  return true;
}

// ---------------------------------------------------------------------------------------
// Ungenerate text and GIS exchange

void TGClass_PolyPoints::AddToUngenerate(TStringList& List, qint32 Ident, bool UseWorldCoords,
                                         bool Closed) const {
  // A line is written as its identifier, one "x y" row per point and a closing END. Calling this
  // repeatedly with different identifiers collects several lines in one list.
  List.Add(QString::number(Ident));
  auto line = [&](const TGClass_PolyPoint* p) {
    const double x = UseWorldCoords ? p->RX() : p->X();
    const double y = UseWorldCoords ? p->RY() : p->Y();
    // QString::number ignores the locale, so the decimal separator is a point on every system.
    List.Add(QString::number(x, 'f', 5) + QLatin1Char(' ') + QString::number(y, 'f', 5));
  };
  for (int i = 0; i < Count(); ++i) line(PointAt(i));
  // A closed outline repeats its first point as the last row.
  if (Closed && Count() > 0) line(PointAt(0));
  List.Add(QStringLiteral("END"));
}

void TGClass_PolyPoints::SaveToUngenerate(const QString& FileName, bool UseWorldCoords,
                                          bool Closed) const {
  TStringList list;
  AddToUngenerate(list, 1, UseWorldCoords, Closed);
  // The second END closes the file, after the one that closes its single line.
  list.Add(QStringLiteral("END"));
  list.SaveToFile(FileName);
}

void TGClass_PolyPoints::GIS_AddToShape(TGIS_Shape& Shape) const {
  QList<QPointF> part;
  // The shape receives page units; RX and RY are not passed on.
  for (int i = 0; i < Count(); ++i) part.append(QPointF(PointAt(i)->X(), PointAt(i)->Y()));
  Shape.Parts.append(part);
}

int TGClass_PolyPoints::GIS_GetPartsFromShape(const TGIS_Shape* Shape, TG_Quarlo* DestinationPolyPoints) {
  // Each part becomes a new point list under the destination, with coordinates rounded to whole
  // page units and RX and RY at 0. Lists already there stay, and the return value counts only the
  // parts of this shape.
  if (!Shape || !DestinationPolyPoints) return 0;
  for (const QList<QPointF>& part : Shape->Parts) {
    auto* points = AddItemOf<TGClass_PolyPoints>(DestinationPolyPoints);
    for (const QPointF& p : part) points->AddSimplePoint(RoundToInt32(p.x()), RoundToInt32(p.y()));
  }
  return int(Shape->Parts.size());
}

namespace {
// Liang-Barsky: the part of the segment inside the rectangle, false when none.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& r) {
  // t0 and t1 bound the piece that is kept, as fractions of the segment. For (0, 5) to (10, 5) and
  // a rectangle with X from 2 to 6 they end at 0.2 and 0.6, which gives the points at X 2 and 6.
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge, so there is nothing to divide by: it is either
    // outside altogether or not limited by the edge.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // Both ends are computed before a is overwritten, because each starts from the original a.
  const QPointF start(a.x() + t0 * dx, a.y() + t0 * dy), end(a.x() + t1 * dx, a.y() + t1 * dy);
  a = start;
  b = end;
  return true;
}
}  // namespace

int TGClass_PolyPoints::GIS_Intersection(const TGIS_Extent& ClipRect, bool Closed,
                                         TG_Quarlo* DestinationPolyPoints) const {
  if (Count() < 2 || !DestinationPolyPoints) return 0;
  // Sorts the bounds, so an extent with exchanged minimum and maximum still gives a proper
  // rectangle.
  const QRectF rect(QPointF(std::min(ClipRect.XMin, ClipRect.XMax), std::min(ClipRect.YMin, ClipRect.YMax)),
                    QPointF(std::max(ClipRect.XMin, ClipRect.XMax), std::max(ClipRect.YMin, ClipRect.YMax)));
  TGIS_Shape result;
  if (Closed) {
    QPolygonF polygon;
    for (int i = 0; i < Count(); ++i) polygon.append(QPointF(PointAt(i)->X(), PointAt(i)->Y()));
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    QPainterPath box;
    box.addRect(rect);
    for (QPolygonF part : path.intersected(box).toSubpathPolygons()) {
      // The path repeats the first point to close a piece; it is removed because the point lists
      // do not store the closing point. What then has fewer than three points encloses no area and
      // is dropped.
      if (part.size() > 1 && part.first() == part.last()) part.removeLast();
      if (part.size() >= 3) result.Parts.append(QList<QPointF>(part.begin(), part.end()));
    }
  } else {
    QList<QPointF> part;
    for (int i = 0; i + 1 < Count(); ++i) {
      QPointF a(PointAt(i)->X(), PointAt(i)->Y()), b(PointAt(i + 1)->X(), PointAt(i + 1)->Y());
      const QPointF originalEnd = b;
      if (!ClipSegment(a, b, rect)) {
        // A segment wholly outside ends the piece collected so far.
        if (!part.isEmpty()) result.Parts.append(part);
        part.clear();
        continue;
      }
      // A start that differs from the last collected point means the line has just entered the
      // rectangle, so a new piece begins.
      if (part.isEmpty() || part.last() != a) {
        if (!part.isEmpty()) result.Parts.append(part);
        part = {a};
      }
      part.append(b);
      // A shortened end means the line leaves the rectangle here. With X from 0 to 10, the line
      // (2, 5), (8, 5), (14, 5) yields the piece (2, 5), (8, 5), (10, 5), which is then closed.
      if (b != originalEnd) {
        result.Parts.append(part);
        part.clear();
      }
    }
    if (!part.isEmpty()) result.Parts.append(part);
  }
  return GIS_GetPartsFromShape(&result, DestinationPolyPoints);
}
