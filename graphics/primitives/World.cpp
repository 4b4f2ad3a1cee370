/*
 * Converts between world coordinates and device units, draws shapes through that conversion, and
 * holds the options of the graphic editor. TWO_System::Setup stores the world and viewport limits
 * with the scales between them; the Con... methods read these, and the drawing methods hand the
 * resulting device units to a TDeviceContext. Results are clamped to 32 bits on the way, so
 * far-off world values end at the limits instead of wrapping. Setup also writes the process-wide
 * WorldPixelTolerance and TwoPixelWorldWide, which thus belong to the system set up last.
 * LoadGraphicOptions and SaveGraphicOptions move the shared GraphicOptions() object from and to
 * the registry.
 */
#include "graphics/primitives/World.h"

#include "graphics/primitives/GraphicOptionsSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "base/ProcessState.h"
#include "base/SysFormat.h"

// World length of two device units. The start values are repeated in the reset callback below and
// have to match it.
qint32 WorldPixelTolerance = 2;
qint32 TwoPixelWorldWide = 2;

namespace {
constexpr double Int32Max = 2147483647.0;
constexpr double Int32Min = -2147483648.0;

qint32 ClampInt64(qint64 v) {
  return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(),
                                   std::numeric_limits<qint32>::max()));
}

// Rounds with ties to even; the value must be within the 64-bit range.
qint64 RoundWide(double v) {
  // NaN has no integer value, so it becomes 0. The clamp, which also catches infinities, stays
  // well inside 64 bits so that callers can still add a 32-bit coordinate without overflow.
  if (std::isnan(v)) return 0;
  v = std::clamp(v, -4.0e18, 4.0e18);
  return Round(v);
}

// Zero counts as positive, so the sign can be used as a factor without wiping out a length.
int SignOf(double v) { return v < 0 ? -1 : 1; }

// Constructing the one static object registers the callbacks that put this code's process-wide
// state back to its start values.
struct ProcessStateRows {
  ProcessStateRows() {
    RegisterProcessStateReset("WorldPixelTolerance", [] {
      WorldPixelTolerance = 2;
      TwoPixelWorldWide = 2;
    });
    // Assigns into the existing object, so references obtained from GraphicOptions() stay valid
    // after a reset.
    RegisterProcessStateReset("GraphicOptions", [] { GraphicOptions() = TGraphicOptions(); });
  }
} const processStateRows;
}  // namespace

qint32 RoundToInt32(double Value) {
  // The tests come before the cast because converting NaN or an out-of-range double to an integer
  // is undefined behaviour.
  if (std::isnan(Value)) return 0;
  if (Value >= Int32Max) return std::numeric_limits<qint32>::max();
  if (Value <= Int32Min) return std::numeric_limits<qint32>::min();
  return qint32(Round(Value));
}

// ---------------------------------------------------------------------------------------

TWO_System::TWO_System(double X1W, double Y1W, double X2W, double Y2W, qint32 X1V, qint32 Y1V,
                       qint32 X2V, qint32 Y2V, bool Fitting, FitType WhatFit) {
  Setup(X1W, Y1W, X2W, Y2W, X1V, Y1V, X2V, Y2V, Fitting, WhatFit);
}

// World and viewport get the same limits, so both scales are 1 and a world coordinate equals its
// device coordinate apart from rounding. This also holds for a page of size 0, where Setup widens
// both sides by the same 1.
TWO_System TWO_System::CreatePage(qint32 PageFX, qint32 PageFY) {
  return TWO_System(0, PageFY, PageFX, 0, 0, PageFY, PageFX, 0, false, UnFit);
}

void TWO_System::Setup(double X1W, double Y1W, double X2W, double Y2W, qint32 X1V, qint32 Y1V,
                       qint32 X2V, qint32 Y2V, bool Fitting, FitType WhatFit) {
  // Degenerate input is widened so that nothing divides by zero.
  if (X1V == X2V) X2V = ClampInt64(qint64(X1V) + 1);
  if (X1V == X2V) X2V = X1V - 1;  // X1V was the largest integer
  // The y end is moved down, not up: the first y limit is normally the larger one, as in
  // CreatePage and FitRectViaWorldSystem. The world limits below are widened in the same
  // directions, which keeps the scale positive when both are empty.
  if (Y1V == Y2V) Y2V = ClampInt64(qint64(Y1V) - 1);
  if (Y1V == Y2V) Y2V = Y1V + 1;
  if (X1W == X2W) X2W = X1W + 1.0;
  if (Y1W == Y2W) Y2W = Y1W - 1.0;

  WorldX1 = X1W;
  WorldY1 = Y1W;
  WorldX2 = X2W;
  WorldY2 = Y2W;
  WorldVX1 = X1V;
  WorldVY1 = Y1V;
  WorldVX2 = X2V;
  WorldVY2 = Y2V;
  // World units per device unit, negative when an axis is mirrored. The viewport limits are
  // subtracted as doubles because their 32-bit difference could overflow.
  WorldXS = (X2W - X1W) / (double(X2V) - double(X1V));
  WorldYS = (Y2W - Y1W) / (double(Y2V) - double(Y1V));

  // Fitting gives both axes the coarser of the two scales, so the whole world range stays visible,
  // and shortens the viewport on the other axis. Equal scales need no change.
  if (Fitting && std::fabs(WorldXS) != std::fabs(WorldYS)) {
    if (std::fabs(WorldXS) > std::fabs(WorldYS)) {
      // x limits: the y viewport shrinks to the height the world needs at the x scale.
      const qint64 n = RoundWide(std::fabs((Y2W - Y1W) * (double(X2V) - double(X1V)) / (X2W - X1W)));
      const qint64 s = SignOf(WorldYS);
      switch (WhatFit) {
        case LeftLower:
          WorldVY1 = ClampInt64(qint64(WorldVY2) + s * n);
          break;
        case Center: {
          // Half of the unused height goes to each side. With Y1V = 100, Y2V = 0 and n = 50, d is
          // 25 and the viewport runs from 75 to 25.
          const qint64 d = (qint64(Y1V) - qint64(Y2V) - s * n) / 2;
          WorldVY1 = ClampInt64(qint64(Y1V) - d);
          WorldVY2 = ClampInt64(qint64(WorldVY1) - s * n);
          break;
        }
        case RightUpper:
          WorldVY2 = ClampInt64(qint64(WorldVY1) - s * n);
          break;
        // The viewport limits stay as given, but the scale below is still replaced.
        case UnFit:
          break;
      }
      // Takes over the size of the x scale and keeps the axis' own direction.
      WorldYS = s == -1 ? -std::fabs(WorldXS) : std::fabs(WorldXS);
    } else {
      // The mirror case: y sets the scale, and n is the width that the world needs at that scale.
      const qint64 n = RoundWide(std::fabs((X2W - X1W) * (double(Y2V) - double(Y1V)) / (Y2W - Y1W)));
      const qint64 s = SignOf(WorldXS);
      switch (WhatFit) {
        case LeftLower:
          WorldVX2 = ClampInt64(qint64(WorldVX1) + s * n);
          break;
        case Center: {
          const qint64 d = (qint64(X2V) - qint64(X1V) - s * n) / 2;
          WorldVX1 = ClampInt64(qint64(X1V) + d);
          WorldVX2 = ClampInt64(qint64(WorldVX1) + s * n);
          break;
        }
        case RightUpper:
          WorldVX1 = ClampInt64(qint64(WorldVX2) - s * n);
          break;
        case UnFit:
          break;
      }
      WorldXS = s == -1 ? -std::fabs(WorldYS) : std::fabs(WorldYS);
    }
  }
  // Taken from the final x scale, so it has to follow the fitting. A scale of 25 gives 50; a scale
  // of 0.1 gives 0.2, which rounds to 0 and is replaced by 2.
  WorldPixelTolerance = RoundToInt32(ConToW(2));
  if (WorldPixelTolerance == 0) WorldPixelTolerance = 2;
  // A mirrored world (negative x scale) would turn the extents of lines inside out.
  TwoPixelWorldWide = WorldPixelTolerance == std::numeric_limits<qint32>::min()
                          ? std::numeric_limits<qint32>::max()
                          : std::abs(WorldPixelTolerance);
}

// Inverse of ConWX up to rounding: the first viewport limit lands exactly on the first world
// limit.
double TWO_System::ConXW(qint32 X) const { return (double(X) - WorldVX1) * WorldXS + WorldX1; }

double TWO_System::ConYW(qint32 Y) const { return (double(Y) - WorldVY1) * WorldYS + WorldY1; }

qint32 TWO_System::ConWX(double X) const {
  // Only the distance from the first limit is rounded, with ties to even. With a scale of 2,
  // WorldX1 = 0 and WorldVX1 = 10, X = 5 gives 2.5, hence 12, and X = 7 gives 3.5, hence 14.
  return ClampInt64(qint64(WorldVX1) + RoundWide((X - WorldX1) / WorldXS));
}

qint32 TWO_System::ConWY(double Y) const {
  return ClampInt64(qint64(WorldVY1) + RoundWide((Y - WorldY1) / WorldYS));
}

qint32 TWO_System::ConWS(double S) const {
  // A length has no axis of its own, so the smaller result wins: S = 20 with scales 2 and 4 gives
  // 10 and 5, hence 5.
  const qint64 m = std::min(RoundWide(S / WorldXS), RoundWide(S / WorldYS));
  return ClampInt64(m);
}

// Converts a length, so no origin is added. The x scale alone is used and its sign is kept.
double TWO_System::ConToW(qint32 S) const { return S * WorldXS; }

TIntRect TWO_System::ConWRect(const TIntRect& R) const {
  // Each edge is converted by itself and the result is not sorted: on a mirrored axis Left can end
  // up greater than Right.
  return {ConWX(R.Left), ConWY(R.Top), ConWX(R.Right), ConWY(R.Bottom)};
}

TIntRect TWO_System::ConRectWI(const TIntRect& R) const {
  return {RoundToInt32(ConXW(R.Left)), RoundToInt32(ConYW(R.Top)), RoundToInt32(ConXW(R.Right)),
          RoundToInt32(ConYW(R.Bottom))};
}

TGIS_Extent TWO_System::ConWGisExt(double XMin, double YMin, double XMax, double YMax) const {
  return {double(ConWX(XMin)), double(ConWY(YMin)), double(ConWX(XMax)), double(ConWY(YMax))};
}

// The second y limit is the top and the first one the bottom, matching the order in which
// FitRectViaWorldSystem passes them in.
TIntRect TWO_System::ViewPortRectangle() const { return {WorldVX1, WorldVY2, WorldVX2, WorldVY1}; }

// Returns the nearest world value whose device position has moved by at least PixelDifference,
// found by stepping one world unit at a time. Solving through the scale could miss by one because
// ConWX and ConWY round. With a scale of 10 and both origins at 0, value 100 lies at device 10; a
// difference of 1 returns 106, since 105 gives 10.5, which still rounds to 10.
qint32 TWO_System::CalulateWorldPix(qint32 WorldValue, qint32 PixelDifference,
                                    qint32 Direction) const {
  if (PixelDifference == 0) return WorldValue;
  const double scale = Direction == 0 ? WorldXS : WorldYS;
  // The search assumes device coordinates grow with world coordinates.
  if (!(scale > 0) || !std::isfinite(scale)) return WorldValue;
  auto device = [&](qint32 v) { return Direction == 0 ? ConWX(v) : ConWY(v); };
  // Kept in 64 bits: near the integer limits the target may lie outside the 32-bit range, and the
  // loops then stop at the range test.
  const qint64 target = qint64(device(WorldValue)) + PixelDifference;
  // Each device unit spans at most ceil(scale) + 1 world units: the search ends within that.
  const double bound = (std::fabs(double(PixelDifference)) + 1) * (std::ceil(scale) + 1) + 2;
  // The cap of ten million steps keeps extreme scales or differences from stalling the drawing;
  // the value reached by then is returned.
  qint64 steps = bound > 1e7 ? qint64(1e7) : qint64(bound);
  if (PixelDifference < 0) {
    while (device(WorldValue) > target && WorldValue > std::numeric_limits<qint32>::min() && steps-- > 0)
      --WorldValue;
  } else {
    while (device(WorldValue) < target && WorldValue < std::numeric_limits<qint32>::max() && steps-- > 0)
      ++WorldValue;
  }
  return WorldValue;
}

// Amounts are signed shifts in device units, not growth: enlarging by 2 on all sides takes -2, -2,
// 2, 2. An edge whose axis has no positive, finite scale stays where it is.
void TWO_System::InflateRect(TIntRect& Rect, qint32 InflateLeft, qint32 InflateTop,
                             qint32 InflateRight, qint32 InflateBottom) const {
  Rect.Left = CalulateWorldPix(Rect.Left, InflateLeft, 0);
  Rect.Top = CalulateWorldPix(Rect.Top, InflateTop, 1);
  Rect.Right = CalulateWorldPix(Rect.Right, InflateRight, 0);
  Rect.Bottom = CalulateWorldPix(Rect.Bottom, InflateBottom, 1);
}

// ---------------------------------------------------------------------------------------
// Drawing

namespace {
// Adds in 64 bits and clamps, so an offset at the edge of the coordinate range cannot wrap round.
qint32 Plus(qint32 v, qint64 d) { return ClampInt64(qint64(v) + d); }
}  // namespace

void TWO_System::Ellipse(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const {
  // GDI leaves the right and bottom limits of a bounding box out of the shape; the added 1 brings
  // the converted corner back in. The other box shapes below do the same.
  ActDC.Ellipse(ConWX(X1), ConWY(Y1), Plus(ConWX(X2), 1), Plus(ConWY(Y2), 1));
}

void TWO_System::Rectangle(TDeviceContext& ActDC, double X1, double Y1, double X2,
                           double Y2) const {
  ActDC.Rectangle(ConWX(X1), ConWY(Y1), Plus(ConWX(X2), 1), Plus(ConWY(Y2), 1));
}

void TWO_System::Rectangle(TDeviceContext& ActDC, const TIntRect& R) const {
  Rectangle(ActDC, R.Left, R.Top, R.Right, R.Bottom);
}

void TWO_System::RoundRectangle(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2,
                                double X3, double Y3) const {
  ActDC.RoundRect(ConWX(X1), ConWY(Y1), Plus(ConWX(X2), 1), Plus(ConWY(Y2), 1), ConWS(X3),
                  ConWS(Y3));
}

void TWO_System::Line(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const {
  ActDC.MoveTo(ConWX(X1), ConWY(Y1));
  ActDC.LineTo(ConWX(X2), ConWY(Y2));
}

// Draws an open path through the first C points. The first segment is drawn whatever C is; points
// 3 and 4 join from C = 3 and C = 4.
void TWO_System::Anstrich(TDeviceContext& ActDC, qint32 C, double X1, double Y1, double X2,
                          double Y2, double X3, double Y3, double X4, double Y4) const {
  ActDC.MoveTo(ConWX(X1), ConWY(Y1));
  ActDC.LineTo(ConWX(X2), ConWY(Y2));
  if (C > 2) ActDC.LineTo(ConWX(X3), ConWY(Y3));
  if (C > 3) ActDC.LineTo(ConWX(X4), ConWY(Y4));
}

void TWO_System::Pie(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3,
                     double Y3, double X4, double Y4) const {
  // Points 3 and 4 only give the directions of the two radii, so they get no extra unit. The same
  // goes for Arc and Chord.
  ActDC.Pie(ConWX(X1), ConWY(Y1), Plus(ConWX(X2), 1), Plus(ConWY(Y2), 1), ConWX(X3), ConWY(Y3),
            ConWX(X4), ConWY(Y4));
}

void TWO_System::Arc(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3,
                     double Y3, double X4, double Y4) const {
  ActDC.Arc(ConWX(X1), ConWY(Y1), Plus(ConWX(X2), 1), Plus(ConWY(Y2), 1), ConWX(X3), ConWY(Y3),
            ConWX(X4), ConWY(Y4));
}

void TWO_System::Chord(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2,
                       double X3, double Y3, double X4, double Y4) const {
  ActDC.Chord(ConWX(X1), ConWY(Y1), Plus(ConWX(X2), 1), Plus(ConWY(Y2), 1), ConWX(X3), ConWY(Y3),
              ConWX(X4), ConWY(Y4));
}

void TWO_System::Circle(TDeviceContext& ActDC, double X, double Y, double Radius) const {
  const qint32 r = ConWS(Radius);
  const qint32 cx = ConWX(X), cy = ConWY(Y);
  // A radius that rounds to 0 would leave a box of one unit; a box of two units keeps the circle
  // visible.
  if (r == 0) {
    ActDC.Ellipse(Plus(cx, -1), Plus(cy, -1), Plus(cx, 1), Plus(cy, 1));
    return;
  }
  // The box spans 2r + 1 units and is centred on the middle unit: r = 3 runs from cx - 3 up to,
  // but not including, cx + 4.
  ActDC.Ellipse(Plus(cx, -qint64(r)), Plus(cy, -qint64(r)), Plus(cx, qint64(r) + 1),
                Plus(cy, qint64(r) + 1));
}

// Draws only the four corners, each as an angle with two arms of WWide device units, so the arms
// keep their length at any zoom. It expects the first point to convert to the left top corner.
void TWO_System::RectangleEdges(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2,
                                qint32 WWide) const {
  const qint32 x1 = ConWX(X1), y1 = ConWY(Y1), x2 = ConWX(X2), y2 = ConWY(Y2);
  const qint64 w = WWide;
  ActDC.MoveTo(x1, Plus(y1, w));
  ActDC.LineTo(x1, y1);
  // LineTo leaves out its end point in GDI, so the closing arm goes one unit further to match the
  // arm that MoveTo began.
  ActDC.LineTo(Plus(x1, w + 1), y1);
  ActDC.MoveTo(Plus(x2, -w), y1);
  ActDC.LineTo(x2, y1);
  ActDC.LineTo(x2, Plus(y1, w + 1));
  ActDC.MoveTo(x2, Plus(y2, -w));
  ActDC.LineTo(x2, y2);
  ActDC.LineTo(Plus(x2, -w - 1), y2);
  ActDC.MoveTo(Plus(x1, w), y2);
  ActDC.LineTo(x1, y2);
  ActDC.LineTo(x1, Plus(y2, -w - 1));
}

QPolygon TWO_System::Corners(std::initializer_list<std::pair<double, double>> Points) const {
  QPolygon polygon;
  for (const auto& [x, y] : Points) polygon.append(QPoint(ConWX(x), ConWY(y)));
  return polygon;
}

// Points must not be empty, since the outline is closed by repeating the first one. Polygon needs
// no such point: it closes the shape itself and fills it with the current brush.
void TWO_System::DrawCorners(TDeviceContext& ActDC, const QPolygon& Points, bool Voll) const {
  if (Voll) {
    ActDC.Polygon(Points);
  } else {
    QPolygon closed = Points;
    closed.append(Points.first());
    ActDC.Polyline(closed);
  }
}

// (X1, Y1) is the tip, X2 half the base and Y2 the height, whichever way the triangle points.
// Orient 1 puts the base at smaller y, 3 at larger y, 2 at smaller x and any other value at larger
// x. Orient 2 at (10, 10) with X2 = 3 and Y2 = 5 gives (10, 10), (5, 7) and (5, 13).
void TWO_System::Dreieck(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2,
                         qint32 Orient, bool Voll) const {
  QPolygon points;
  switch (Orient) {
    case 1: points = Corners({{X1, Y1}, {X1 + X2, Y1 - Y2}, {X1 - X2, Y1 - Y2}}); break;
    case 2: points = Corners({{X1, Y1}, {X1 - Y2, Y1 - X2}, {X1 - Y2, Y1 + X2}}); break;
    case 3: points = Corners({{X1, Y1}, {X1 + X2, Y1 + Y2}, {X1 - X2, Y1 + Y2}}); break;
    default: points = Corners({{X1, Y1}, {X1 + Y2, Y1 - X2}, {X1 + Y2, Y1 + X2}}); break;
  }
  DrawCorners(ActDC, points, Voll);
}

void TWO_System::HalfDreieck(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2,
                             bool Voll) const {
  // This is the larger-x half of the Orient 1 triangle, with the right angle at (X1, Y1 - Y2).
  DrawCorners(ActDC, Corners({{X1, Y1}, {X1 + X2, Y1 - Y2}, {X1, Y1 - Y2}}), Voll);
}

void TWO_System::Viereck(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2,
                         double X3, double Y3, double X4, double Y4, bool Voll) const {
  DrawCorners(ActDC, Corners({{X1, Y1}, {X2, Y2}, {X3, Y3}, {X4, Y4}}), Voll);
}

void TWO_System::DrawWorldPage(TDeviceContext& ActDC) const {
  // The limits are already device units and are used without conversion. After the frame, the
  // right and bottom edges get a second line one unit further out, starting slightly inset, which
  // looks like a shadow under the page.
  const qint32 vx1 = WorldVX1, vy1 = WorldVY1, vx2 = WorldVX2, vy2 = WorldVY2;
  ActDC.MoveTo(vx1, vy2);
  ActDC.LineTo(vx2, vy2);
  ActDC.LineTo(vx2, vy1);
  ActDC.LineTo(vx1, vy1);
  ActDC.LineTo(vx1, vy2);
  ActDC.MoveTo(vx2, Plus(vy2, 1));
  ActDC.LineTo(vx2, vy1);
  ActDC.MoveTo(Plus(vx2, 1), Plus(vy2, 1));
  ActDC.LineTo(Plus(vx2, 1), vy1);
  ActDC.MoveTo(Plus(vx1, 1), vy1);
  ActDC.LineTo(Plus(vx2, 2), vy1);
  ActDC.MoveTo(Plus(vx1, 2), Plus(vy1, 1));
  ActDC.LineTo(Plus(vx2, 2), Plus(vy1, 1));
}

void TWO_System::DrawSelectionPoints(TDeviceContext& DrawDC, const TIntRect& SelRect,
                                     qint32 SelRWide, TSelectionRectangleCorners Corners) const {
  // The order defines the bits of Corners: bit 0 is left top, bit 1 right top, bit 2 left bottom,
  // bit 3 right bottom.
  const std::pair<qint32, qint32> corners[4] = {{SelRect.Left, SelRect.Top},
                                                {SelRect.Right, SelRect.Top},
                                                {SelRect.Left, SelRect.Bottom},
                                                {SelRect.Right, SelRect.Bottom}};
  const qint64 w = SelRWide;
  for (int i = 0; i < 4; ++i) {
    if (!(Corners & (1u << i))) continue;
    const qint32 cx = ConWX(corners[i].first), cy = ConWY(corners[i].second);
    // The mark is sized in device units and does not scale with the world: SelRWide = 3 gives 7
    // units across, centred on the corner.
    DrawDC.Rectangle(Plus(cx, -w), Plus(cy, -w), Plus(cx, w + 1), Plus(cy, w + 1));
  }
}

// ---------------------------------------------------------------------------------------
// Free routines

void CheckRectGDIRange(const TIntRect& R, qint32& Divisor) {
  // Divisor is only ever raised, so one variable can collect the need of several rectangles.
  // Dividing by it brings each coordinate below 32000, inside the signed 16-bit range: 70000 gives
  // k = 3 and 70000 / 3 is about 23333.
  for (qint32 v : {R.Left, R.Top, R.Right, R.Bottom}) {
    const qint32 k = qint32(std::trunc(std::fabs(double(v)) / 32000.0)) + 1;
    if (k > Divisor) Divisor = k;
  }
}

void FitRectViaWorldSystem(qint32 Height, qint32 Width, FitType WhatFit, TIntRect& Rect) {
  try {
    // The picture size acts as the world and Rect as the viewport to be shrunk. Height 100 and
    // Width 200 centred in 0, 0, 100, 100 give scales 2 and 1, so Rect becomes 0, 25, 100, 75.
    // This temporary system also overwrites WorldPixelTolerance and TwoPixelWorldWide.
    const TWO_System world(0, Height, Width, 0, Rect.Left, Rect.Bottom, Rect.Right, Rect.Top,
                           true, WhatFit);
    Rect = world.ViewPortRectangle();
  } catch (...) {
    // Rect keeps what it had: a picture that cannot be fitted is drawn unfitted.
  }
}

void FitRectCentered(qint32 Height, qint32 Width, TIntRect& Rect) {
  FitRectViaWorldSystem(Height, Width, Center, Rect);
}

bool FitWorldRangeToAspect(double X1, double X2, double Y1, double Y2, double DevW, double DevH,
                           double& NX1, double& NX2, double& NY1, double& NY2) {
  // The outputs are set before any test, so they hold the input ranges even when the function
  // returns false for an empty range.
  NX1 = X1;
  NX2 = X2;
  NY1 = Y1;
  NY2 = Y2;
  const double dx = X2 - X1, dy = Y2 - Y1;
  if (dx == 0 || dy == 0) return false;
  if (DevW == 0 || DevH == 0) return true;  // no aspect to fit
  const double rx = DevW / dx, ry = DevH / dy;
  // The axis with the larger scale has room to spare, so its world range is widened about its
  // middle. X and Y from 0 to 100 on a 200 by 100 device give w = 200 and m = 50, hence x from -50
  // to 150 and y unchanged.
  if (ry > rx) {
    const double h = dx * DevH / DevW, m = Y1 + dy / 2;
    NY1 = m - h / 2;
    NY2 = m + h / 2;
  } else if (rx > ry) {
    const double w = dy * DevW / DevH, m = X1 + dx / 2;
    NX1 = m - w / 2;
    NX2 = m + w / 2;
  }
  return true;
}

double RoundScaleToPixelStep(double X, qint32 Pixels) {
  auto roundTo = [](double v, int k) {
    return std::isfinite(v) && std::fabs(v) < 1e17 ? RoundTo(v, k) : v;
  };
  // Compares the value for Pixels with those for one pixel less and one more; the larger gap shows
  // how many digits a single pixel can change.
  const double base = Pixels > 0 ? roundTo(X * 10000.0 / Pixels, 0) : 1.0;
  const double prev = Pixels > 1 ? roundTo(X * 10000.0 / (double(Pixels) - 1), 0) : base;
  // Pixels = -1 would divide by zero: the next step is then the base itself.
  const double next = Pixels != -1 ? roundTo(X * 10000.0 / (double(Pixels) + 1), 0) : base;
  const qint64 step = std::max(RoundWide(std::fabs(prev - base)), RoundWide(std::fabs(next - base)));
  // Counts the decimal digits of the gap: 27 gives 2. A gap of 0 still has one digit, so k is at
  // least 1.
  const int k = int(QString::number(step).size());
  return roundTo(base, k);
}

// ---------------------------------------------------------------------------------------
// Draw options and graphic editor options

void InitDrawOptions(quint8 ActLayer, TQL_DrawOptions& Options) {
  // The reset drops whatever the caller had set before, so ActLayer and any other setting have to
  // follow it.
  Options = TQL_DrawOptions();
  Options.ActLayer = ActLayer;
}

bool ShowNoDataFrame(const TQL_DrawOptions& Options) {
  return Options.OutDest == QLDT_Screen ? Options.NoDataScreen : Options.NoDataOther;
}

TGraphicOptions& GraphicOptions() {
  // Created on first use and shared by all callers, so a change through the returned reference
  // takes effect everywhere.
  static TGraphicOptions options;
  return options;
}

void SaveGraphicOptions() {
  const QString key = QStringLiteral("ChildWindows\\GRFMAIN");
  const QString graphic = QStringLiteral("Graphic"), wmf = QStringLiteral("WMFEMF");
  const TGraphicOptions& o = GraphicOptions();
  // The stored forms differ from those in memory: the step count is one lower and the memory is in
  // units of 1024 bytes. LoadGraphicOptions reverses both, so the two functions have to change
  // together, names included.
  RegWriteInteger(key, graphic, QStringLiteral("UndoStepCount"), o.UndoStepCount - 1);
  RegWriteInteger(key, graphic, QStringLiteral("UndoStepMemory"), o.UndoStepMemory / 1024);
  RegWriteInteger(key, graphic, QStringLiteral("MarkerWide"), o.MarkerWide);
  RegWriteString(key, wmf, QStringLiteral("Scale"), FloatToStrDot(o.Scale));
  RegWriteBool(key, graphic, QStringLiteral("AutoSignScale"), o.AutoSignScale);
  RegWriteBool(key, wmf, QStringLiteral("UseScale"), o.UseScale);
  RegWriteBool(key, wmf, QStringLiteral("WMFToClipBoard"), o.WMFToClipBoard);
  RegWriteBool(key, graphic, QStringLiteral("ShowPositionPoint"), o.ShowPositionPoint);
  RegWriteBool(key, graphic, QStringLiteral("ShowAnchorPoint"), o.ShowAnchorPoint);
  RegWriteBool(key, graphic, QStringLiteral("ShowFrameIcons"), o.ShowFrameIcons);
  RegWriteInteger(key, graphic, QStringLiteral("PropertyAlign"), o.PropertyAlign);
  RegWriteBool(key, graphic, QStringLiteral("ShowAlignLines"), o.ShowAlignLines);
  RegWriteInteger(key, graphic, QStringLiteral("DefaultSelectionColor"), qint32(o.DefaultSelectionColor));
  RegWriteInteger(key, graphic, QStringLiteral("FixedSelectionColor"), qint32(o.FixedSelectionColor));
  RegWriteInteger(key, graphic, QStringLiteral("PositionPointColor"), qint32(o.PositionPointColor));
  RegWriteInteger(key, graphic, QStringLiteral("SectionToolColor"), qint32(o.SectionToolColor));
  RegWriteInteger(key, graphic, QStringLiteral("AnchorPointColor"), qint32(o.AnchorPointColor));
}

void LoadGraphicOptions() {
  const QString key = QStringLiteral("ChildWindows\\GRFMAIN");
  const QString graphic = QStringLiteral("Graphic"), wmf = QStringLiteral("WMFEMF");
  TGraphicOptions& o = GraphicOptions();
  // The current values serve as defaults for the reads. The 1 is added in 64 bits because a stored
  // value could be the largest integer; a stored 10 gives 11, and a stored 25 gives 26, which is
  // out of range and falls back to 11.
  const qint64 steps = qint64(RegReadInteger(key, graphic, QStringLiteral("UndoStepCount"), o.UndoStepCount - 1)) + 1;
  o.UndoStepCount = steps >= 0 && steps <= 20 ? qint32(steps) : 11;
  const qint32 kb = RegReadInteger(key, graphic, QStringLiteral("UndoStepMemory"), o.UndoStepMemory / 1024);
  // The range test comes before the multiplication and keeps it within 32 bits: 500000 * 1024 is
  // 512000000.
  o.UndoStepMemory = (kb >= 100 && kb <= 500000 ? kb : 5000) * 1024;
  o.MarkerWide = RegReadInteger(key, graphic, QStringLiteral("MarkerWide"), o.MarkerWide);
  // MarkerWide1 is not stored, so it has to be derived again after each load.
  o.MarkerWide1 = o.MarkerWide + 1;
  bool ok = false;
  const double scale = RegReadString(key, wmf, QStringLiteral("Scale"), QString()).trimmed().toDouble(&ok);
  if (ok && scale > 0 && std::isfinite(scale)) o.Scale = scale;
  o.AutoSignScale = RegReadBool(key, graphic, QStringLiteral("AutoSignScale"), o.AutoSignScale);
  o.UseScale = RegReadBool(key, wmf, QStringLiteral("UseScale"), o.UseScale);
  o.WMFToClipBoard = RegReadBool(key, wmf, QStringLiteral("WMFToClipBoard"), o.WMFToClipBoard);
  o.ShowPositionPoint = RegReadBool(key, graphic, QStringLiteral("ShowPositionPoint"), o.ShowPositionPoint);
  o.ShowAnchorPoint = RegReadBool(key, graphic, QStringLiteral("ShowAnchorPoint"), o.ShowAnchorPoint);
  o.ShowFrameIcons = RegReadBool(key, graphic, QStringLiteral("ShowFrameIcons"), o.ShowFrameIcons);
  o.PropertyAlign = RegReadInteger(key, graphic, QStringLiteral("PropertyAlign"), o.PropertyAlign);
  o.ShowAlignLines = RegReadBool(key, graphic, QStringLiteral("ShowAlignLines"), o.ShowAlignLines);
  // Colours pass through the registry as signed integers, the same cast that SaveGraphicOptions
  // uses.
  const auto colour = [&](const char* AName, TColorRef& AValue) {
    AValue = TColorRef(RegReadInteger(key, graphic, QLatin1String(AName), qint32(AValue)));
  };
  colour("DefaultSelectionColor", o.DefaultSelectionColor);
  colour("FixedSelectionColor", o.FixedSelectionColor);
  colour("PositionPointColor", o.PositionPointColor);
  colour("SectionToolColor", o.SectionToolColor);
  colour("AnchorPointColor", o.AnchorPointColor);
}
