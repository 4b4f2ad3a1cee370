/*
 * Fills a region with a repeating pattern of signs, on a device or into an export group. A
 * registry operation finds the library by its descriptor, and the library's FillWithHatch lays a
 * grid of cells over the region's bounding box and sorts them into outside, inside and partial.
 * Two passes over the grid follow, first the outline lists and then the filled lists, with
 * TFillPass placing and clipping the signs of each cell. Region coordinates times SHFactor give
 * world coordinates, and a TWO_System turns these into device coordinates. Figures about the work
 * are kept per thread, and drawing errors are logged rather than passed on.
 */
#include "graphics/primitives/TG_SignFill.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <exception>

#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_SignArrange.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/World.h"
#include "objectmodel/Quarlo.TypedAccess.h"

Q_LOGGING_CATEGORY(lcQuarloDraw, "quarlo.draw")

// ---------------------------------------------------------------------------------------
// Fill regions

TFillRegion TFillRegion::FromRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  TFillRegion r;
  r.FIsRect = true;
  // The corners may come in either order; sorting them keeps Left <= Right and Top <= Bottom for
  // the tests below.
  r.FRect = {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right),
             std::max(Top, Bottom)};
  return r;
}

TFillRegion TFillRegion::FromPolygon(const QPolygon& Points) {
  // Fewer than three points enclose no area, so a default region is returned.
  if (Points.size() < 3) return TFillRegion();
  QPainterPath path;
  path.addPolygon(QPolygonF(Points));
  path.closeSubpath();
  return FromPath(path);
}

TFillRegion TFillRegion::FromPath(const QPainterPath& Path) {
  TFillRegion r;
  r.FIsRect = false;
  r.FPath = Path;
  // With the odd-even rule, a subpath inside another one cuts a hole.
  r.FPath.setFillRule(Qt::OddEvenFill);
  const QRectF b = r.FPath.boundingRect();
  // Rounding outward keeps the whole path inside the box: 0.2 to 9.6 becomes 0 to 10. The other
  // tests rely on this when they reject by the box before asking the path.
  r.FRect = {qint32(std::floor(b.left())), qint32(std::floor(b.top())),
             qint32(std::ceil(b.right())), qint32(std::ceil(b.bottom()))};
  return r;
}

bool TFillRegion::IsEmpty() const {
  if (FIsRect) return FRect.Left >= FRect.Right || FRect.Top >= FRect.Bottom;
  return FPath.isEmpty() || FRect.Left >= FRect.Right || FRect.Top >= FRect.Bottom;
}

TIntRect TFillRegion::BoundingBox() const { return IsEmpty() ? TIntRect{} : FRect; }

// Right and bottom edges do not belong to the region, so a rectangle from 0 to 10 holds pixels 0
// to 9. For a path the centre of the pixel decides.
bool TFillRegion::ContainsPixel(qint32 X, qint32 Y) const {
  if (FIsRect) return X >= FRect.Left && X < FRect.Right && Y >= FRect.Top && Y < FRect.Bottom;
  if (X < FRect.Left || X >= FRect.Right || Y < FRect.Top || Y >= FRect.Bottom) return false;
  return FPath.contains(QPointF(X + 0.5, Y + 0.5));
}

namespace {
// A hair inside the rectangle, so that shared edges do not count as shared area.
constexpr double EdgeSlack = 1e-3;
// A cell from 10 to 20 is tested as 10.001 to 19.999. It therefore does not meet a region that
// ends at 10, and it can still count as inside one whose edge runs along it.
QRectF Shrunk(const TIntRect& R) {
  return QRectF(QPointF(R.Left + EdgeSlack, R.Top + EdgeSlack),
                QPointF(R.Right - EdgeSlack, R.Bottom - EdgeSlack));
}
bool RectEmpty(const TIntRect& R) { return R.Left >= R.Right || R.Top >= R.Bottom; }
}  // namespace

bool TFillRegion::IntersectsRect(const TIntRect& R) const {
  if (RectEmpty(R) || IsEmpty()) return false;
  // Rectangles that merely touch share no area. After this test an overlap is certain for a
  // rectangular region, and a path still needs the exact test.
  if (R.Right <= FRect.Left || R.Left >= FRect.Right || R.Bottom <= FRect.Top || R.Top >= FRect.Bottom)
    return false;
  if (FIsRect) return true;
  return FPath.intersects(Shrunk(R));
}

bool TFillRegion::ContainsRect(const TIntRect& R) const {
  // An empty rectangle lies inside every region, even an empty one. BoxInside widens its rectangle
  // for this reason before it asks.
  if (RectEmpty(R)) return true;
  if (IsEmpty()) return false;
  if (R.Left < FRect.Left || R.Right > FRect.Right || R.Top < FRect.Top || R.Bottom > FRect.Bottom)
    return false;
  if (FIsRect) return true;
  return FPath.contains(Shrunk(R));
}

// ---------------------------------------------------------------------------------------
// Auto-scale, figures, logging

void AutoScaleFactors(qint32 W, qint32 H, bool HasSgn4, bool NoScale, qint32& Fx, qint32& Fy) {
  Fx = 1;
  Fy = 1;
  if (NoScale) return;
  // The factors are divisors, chosen for each axis alone. With a Sgn4 sign a size of 10 to 24
  // gives 3 and 25 to 49 gives 2; otherwise 10 to 29 gives 2. Sizes outside these ranges stay at
  // 1.
  if (HasSgn4) {
    if (W >= 10 && W <= 49) Fx = W > 24 ? 2 : 3;
    if (H >= 10 && H <= 49) Fy = H > 24 ? 2 : 3;
  } else {
    if (W >= 10 && W <= 29) Fx = 2;
    if (H >= 10 && H <= 29) Fy = 2;
  }
}

namespace {
// gStats describes the latest fill of this thread and gTotals sums the fills since the last reset.
// A thread sees just its own figures and its own timing switch.
thread_local TSignFillStats gStats;
thread_local TSignFillStats gTotals;
thread_local bool gTiming = false;

void AddToTotals(const TSignFillStats& S) {
  gTotals.Columns += S.Columns;
  gTotals.Rows += S.Rows;
  gTotals.FullCells += S.FullCells;
  gTotals.PartialCells += S.PartialCells;
  gTotals.SkippedCells += S.SkippedCells;
  gTotals.SkippedSigns += S.SkippedSigns;
  gTotals.SkippedCommands += S.SkippedCommands;
  gTotals.CutLines += S.CutLines;
  // Scale factors and raster sizes make no sense as sums, so the totals keep those of the latest
  // fill.
  gTotals.Fx = S.Fx;
  gTotals.Fy = S.Fy;
  gTotals.RasterH = S.RasterH;
  gTotals.RasterV = S.RasterV;
  gTotals.PartialNanos += S.PartialNanos;
}

// Adds the figures of the fill to the totals when it ends, however it ends.
struct TTotalsOnExit {
  ~TTotalsOnExit() { AddToTotals(gStats); }
};
}  // namespace

const TSignFillStats& LastSignFillStats() { return gStats; }
const TSignFillStats& SignFillTotals() { return gTotals; }
void ResetSignFillTotals() { gTotals = TSignFillStats(); }
void SetSignFillTiming(bool On) { gTiming = On; }

// Call this from within a catch block: the bare throw raises the current exception again to read
// its text, and without one the program would terminate.
void LogDrawingFailure(const char* Where) {
  QString what = QStringLiteral("unknown failure");
  try {
    throw;
  } catch (const std::exception& e) {
    what = QString::fromUtf8(e.what());
  } catch (...) {
  }
  qCWarning(lcQuarloDraw, "%s: drawing stopped: %s", Where, qUtf8Printable(what));
}

// ---------------------------------------------------------------------------------------
// The fill

namespace {

// Numbers from 1 to 65535 are valid, but the lookup takes a signed 16-bit value. The casts keep
// the bits, so 40000 is passed as -25536.
const TGClass_BasicSign* FindSign(const TGClass_SignLib& Lib, qint32 Number) {
  if (Number < 1 || Number > 0xFFFF) return nullptr;
  return Lib.GetSignByNumber(qint16(quint16(Number)));
}

// The most cells one fill visits: an area of more cells would take hours to draw (a page
// at 1200 dpi with cells of one millimetre has fewer than 100,000).
constexpr qint64 MaxFillCells = qint64(16) * 1024 * 1024;

// Cell edges are computed in 64 bits and may lie beyond the 32-bit range at the far side of the
// grid; they are pinned to its limits instead of wrapping round.
qint32 ClampCoord(qint64 V) { return qint32(std::clamp<qint64>(V, -2147483647 - 1LL, 2147483647)); }

// Puts the pen and brush of the context back, whatever happens.
class TSelectedGuard {
 public:
  explicit TSelectedGuard(TDeviceContext* DC) : FDC(DC) {
    if (FDC) {
      FPen = FDC->Pen();
      FBrush = FDC->Brush();
    }
  }
  ~TSelectedGuard() {
    if (FDC) {
      FDC->SelectBrush(FBrush);
      FDC->SelectPen(FPen);
    }
  }
  // A copy would put pen and brush back a second time, at the wrong moment.
  TSelectedGuard(const TSelectedGuard&) = delete;
  TSelectedGuard& operator=(const TSelectedGuard&) = delete;

 private:
  TDeviceContext* FDC;
  TGdiPen FPen;
  TGdiBrush FBrush;
};

// The state of one pass of a fill.
struct TFillPass {
  // The references and pointers are borrowed from FillWithHatch and must outlive the pass. Fill is
  // set once per pass over the grid; W, Origin and Partial must be set for each cell before
  // DrawCell.
  const TGClass_SignLib& Lib;
  TDeviceContext* DC;      // nullptr on export
  TG_Quarlo* Group;        // nullptr on a device
  quint8 Layer = 0;
  TGClass_SignOutLine* Writer;
  TGClass_PolyPoints* Poly;  // reused for exported polygons
  const TFillRegion& Rgn;
  qint32 SH = 1;
  qint32 Fx = 1, Fy = 1;
  bool Fill = false;
  // the cell
  const TWO_System* W = nullptr;
  QPoint Origin;
  bool Partial = false;

  // World coordinate x of the cell world, shrunk toward the cell origin as the signs are.
  double MapX(double X) const { return Fx > 1 ? Origin.x() + (X - Origin.x()) / Fx : X; }
  // Repeats in world coordinates what the cell's own TWO_System does on the device. With factor 2
  // and the origin at 100, a point at 160 is drawn at 130, and that is the place to test against
  // the region.
  double MapY(double Y) const { return Fy > 1 ? Origin.y() + (Y - Origin.y()) / Fy : Y; }

  // True when the world box lies inside the region.
  bool BoxInside(double X1, double Y1, double X2, double Y2) const {
    // The corners may be reversed, for example in a rectangle drawn from right to left.
    if (X1 > X2) std::swap(X1, X2);
    if (Y1 > Y2) std::swap(Y1, Y2);
    X1 = MapX(X1);
    X2 = MapX(X2);
    Y1 = MapY(Y1);
    Y2 = MapY(Y2);
    // A shrunk cell gets one world unit of margin on each side, which makes the test stricter.
    if (Fx > 1) {
      X1 -= 1;
      X2 += 1;
    }
    if (Fy > 1) {
      Y1 -= 1;
      Y2 += 1;
    }
    TIntRect r{RoundToInt32(X1 / SH), RoundToInt32(Y1 / SH), RoundToInt32(X2 / SH),
               RoundToInt32(Y2 / SH)};
    // A box thinner than one region unit can round to nothing: with SH 10, 101 to 103 becomes 10
    // to 10. It is widened to 10 to 11, because ContainsRect accepts an empty rectangle anywhere.
    if (r.Right == r.Left) ++r.Right;
    if (r.Bottom == r.Top) ++r.Bottom;
    return Rgn.ContainsRect(r);
  }

  bool PointInside(const QPoint& P) const {
    return Rgn.ContainsPixel(RoundToInt32(MapX(P.x()) / SH), RoundToInt32(MapY(P.y()) / SH));
  }

  void Line(const QPoint& A, const QPoint& B) const {
    Writer->OutLine()->MakeLine(DC, Group, *W, Layer, A, B);
  }

  // A line in a partial cell: the runs of it that lie inside the region.
  void CutLine(const QPoint& A, const QPoint& B) {
    // The line is broken into points one world unit apart, and each point is tested against the
    // region.
    QVector<QPoint> pts;
    if (A.y() == B.y()) {
      const int step = B.x() >= A.x() ? 1 : -1;
      // The 64-bit counter and the test before the step let the line include its end point, even
      // at the limit of the 32-bit range. A line of length zero gives one point.
      for (qint64 x = A.x();; x += step) {
        pts.append(QPoint(qint32(x), A.y()));
        if (x == B.x()) break;
      }
    } else if (A.x() == B.x()) {
      const int step = B.y() >= A.y() ? 1 : -1;
      for (qint64 y = A.y();; y += step) {
        pts.append(QPoint(A.x(), qint32(y)));
        if (y == B.y()) break;
      }
    } else {
      pts = LinePixels(A, B);
      // The end point is added so that it is tested as well.
      pts.append(B);
    }
    int start = -1;
    bool cut = false;
    for (int i = 0; i < pts.size(); ++i) {
      const bool in = PointInside(pts[i]);
      if (in && start < 0) {
        start = i;
      } else if (!in) {
        cut = true;
        if (start >= 0) {
          // A run is drawn up to the first point outside: if points 3 to 6 are inside, the line
          // goes from point 3 to point 7.
          Line(pts[start], pts[i]);
          start = -1;
        }
      }
    }
    // The last run ends at B itself. A line that was never cut is drawn in one piece from A to B,
    // just as in a full cell.
    if (start >= 0) Line(cut ? pts[start] : A, B);
    if (cut) ++gStats.CutLines;
  }

  // Draws one command list at (Ox, Oy) scaled by S; PerCommand: test each command.
  void DrawList(const TGClass_BasicDrawCommands* List, double Ox, double Oy, double S,
                bool PerCommand) {
    // Turns list coordinates into world coordinates: with Ox 100 and S 0.5, X = 10 lands at 105.
    const auto pt = [&](qint32 X, qint32 Y) {
      return QPoint(RoundToInt32(Ox + X * S), RoundToInt32(Oy + Y * S));
    };
    for (int i = 0; i < List->CommandCount(); ++i) {
      const TGClass_BasicDrawCommand* c = List->Command(i);
      const TSymDrawType type = c->CommandType();
      const QPoint p1 = pt(c->X1(), c->Y1());
      const QPoint p2 = pt(c->X2(), c->Y2());
      // Closed shapes and curves are not cut but left out unless they fit with two world units to
      // spare. Without PerCommand the shape is drawn untested, because the cell or the whole sign
      // was already found to be inside.
      const auto skipUnlessInside = [&](double X1, double Y1, double X2, double Y2) {
        if (!PerCommand) return false;
        if (BoxInside(X1 - 2, Y1 - 2, X2 + 2, Y2 + 2)) return false;
        ++gStats.SkippedCommands;
        return true;
      };
      switch (type) {
        case SymEllipse:
          if (skipUnlessInside(p1.x(), p1.y(), p2.x(), p2.y())) break;
          Writer->MakeEllipse(DC, Group, *W, Layer, p1, p2, Fill);
          break;
        case SymRectangle:
          if (skipUnlessInside(p1.x(), p1.y(), p2.x(), p2.y())) break;
          Writer->MakeRectangle(DC, Group, *W, Layer, p1, p2, Fill);
          break;
        case SymLine:
          if (PerCommand)
            CutLine(p1, p2);
          else
            Line(p1, p2);
          break;
        case SymPoly: {
          const int n = c->PointCount();
          if (n < 2) break;
          QPolygon poly;
          poly.reserve(n);
          for (int k = 0; k < n; ++k)
            poly.append(pt(c->Points()->GetX(k), c->Points()->GetY(k)));
          const QRect b = poly.boundingRect();
          if (skipUnlessInside(b.left(), b.top(), b.right(), b.bottom())) break;
          // Export hands the points over in world coordinates through the shared Poly, which must
          // be cleared first. On a device the points are converted here and drawn directly.
          if (Group) {
            Poly->Clear();
            for (const QPoint& p : poly) Poly->AddSimplePoint(p);
            Writer->MakePoly(nullptr, Group, *W, Layer, Poly, Fill);
          } else if (DC) {
            QPolygon dev;
            dev.reserve(n);
            for (const QPoint& p : poly) dev.append(QPoint(W->ConWX(p.x()), W->ConWY(p.y())));
            if (Fill)
              DC->Polygon(dev);
            else
              DC->Polyline(dev);
          }
          break;
        }
        case SymArc:
        case SymChord:
        case SymPie:
          // The box of the first two points decides; the third and fourth point are not tested.
          if (skipUnlessInside(p1.x(), p1.y(), p2.x(), p2.y())) break;
          Writer->OutLine()->MakeArcChordPie(DC, Group, *W, Layer, quint8(type), p1,
                                             p2, pt(c->X3(), c->Y3()), pt(c->X4(), c->Y4()));
          break;
        case SymCircle: {
          // For a circle X2 holds the radius, not a coordinate. It is scaled like the rest, but
          // without the offset.
          const qint32 r = RoundToInt32(std::abs(double(c->X2())) * S);
          if (skipUnlessInside(double(p1.x()) - r, double(p1.y()) - r, double(p1.x()) + r,
                               double(p1.y()) + r))
            break;
          Writer->OutLine()->MakeCircle(DC, Group, *W, Layer, p1, r, Fill);
          break;
        }
        default:
          break;
      }
    }
  }

  // Draws a sign's drawings at the cell.
  void DrawSign(const TGClass_BasicSign* Sign, const QVector<TSignDraw>& Draws) {
    for (const TSignDraw& d : Draws) {
      // The pass picks the list: filled shapes in the second pass, outlines in the first. A part
      // with no commands of that kind is passed over.
      const TGClass_BasicDrawCommands* list = Sign->GetCommands(d.Part, Fill);
      if (!list || list->CommandCount() == 0) continue;
      const QPoint at = Origin + d.Offset;
      // A drawing marked WholeSign appears complete or not at all in a partial cell, judged by the
      // extent stored with the sign. Once it fits, its commands need no test of their own, so
      // PerCommand is false for it.
      if (Partial && d.WholeSign) {
        const TIntRect e = Sign->DrawExt()->Rect();
        if (!BoxInside(double(at.x()) + e.Left, double(at.y()) + e.Top, double(at.x()) + e.Right,
                       double(at.y()) + e.Bottom)) {
          ++gStats.SkippedSigns;
          continue;
        }
      }
      DrawList(list, at.x(), at.y(), d.Scale, Partial && !d.WholeSign);
    }
  }

  // Main signs come first, then the sub sign, then the added signs, so later ones lie on top.
  // Numbers without a sign in the library are passed over, and SubShift moves the sub sign alone.
  void DrawCell(const TSignArrangement& A, qint32 SubShift) {
    for (const TSignPlacement& p : A.Main) {
      const TGClass_BasicSign* sign = FindSign(Lib, p.Number);
      if (sign) DrawSign(sign, SignPlacementDraws(sign->SignType(), p.Code, A.AddSignC));
    }
    if (A.Sub) {
      const TGClass_BasicSign* sign = FindSign(Lib, A.Sub->Number);
      if (sign)
        DrawSign(sign, SignPlacementDraws(sign->SignType(), A.Sub->Code, A.AddSignC, SubShift));
    }
    for (int a = 0; a < A.Add.size(); ++a) {
      const TGClass_BasicSign* sign = FindSign(Lib, A.Add[a]);
      // Places of added signs count from 1, while the list index starts at 0.
      if (sign) DrawSign(sign, AddSignDraws(sign->SignType(), a + 1, A.AddSignC));
    }
  }
};

}  // namespace

void TGClass_SignLib::FillWithHatch(TDeviceContext* DrawDC, const TWO_System& World,
                                    const TFillRegion& FiRgn, const TDrawSign& TheDrawSign,
                                    bool WhiteToHollow, bool AutoScaleSign, qint32 PenWidth,
                                    qint32 SHFactor, qint32 MaxXWide, TG_Quarlo* ParentIO) {
  // The figures are reset before the guard object exists. From then on every way out, early
  // returns included, adds the figures of this fill to the totals.
  gStats = TSignFillStats();
  const TTotalsOnExit totals;
  TDrawSign ds = TheDrawSign;
  qint32 rasterH = 100, rasterV = 100;
  GetSignRaster(*this, ds, rasterH, rasterV);
  const TSignArrangement arrangement = BuildSignArrangement(*this, ds);
  if (arrangement.Main.isEmpty() && !arrangement.Sub && ds.AddSignC == 0) return;
  if (FiRgn.IsEmpty()) return;

  // One region unit is sh world units, so a raster of 100 with sh 10 gives cells 10 units wide.
  // The lower limit of 1 prevents a division by zero here and in the cell count.
  const qint32 sh = std::max<qint32>(1, SHFactor);
  const qint32 cellW = std::max<qint32>(1, rasterH / sh);
  const qint32 cellH = std::max<qint32>(1, rasterV / sh);
  const TIntRect box = FiRgn.BoundingBox();

  qint32 fx = 1, fy = 1;
  if (AutoScaleSign) {
    bool hasSgn4 = false, noScale = false;
    // The clamp keeps the index within the first four main signs, whatever the count says. One box
    // type among them turns scaling off for the whole fill.
    for (int i = 0; i < std::clamp<int>(ds.MainSignC, 0, 4); ++i) {
      const TGClass_BasicSign* s = FindSign(*this, ds.MainSign[i].Index);
      if (!s) continue;
      const TSgnDrawType t = s->SignType();
      if (t == Sgn4) hasSgn4 = true;
      if (t == Sgn1A || t == Sgn1B || t == SgnWA || t == SgnWB) noScale = true;
    }
    AutoScaleFactors(RoundToInt32(double(box.Right - box.Left) * sh),
                     RoundToInt32(double(box.Bottom - box.Top) * sh), hasSgn4, noScale, fx, fy);
  }
  const qint32 subShift = SubSignShift(MaxXWide);

  gStats.Fx = fx;
  gStats.Fy = fy;
  gStats.RasterH = rasterH;
  gStats.RasterV = rasterV;
  // Rounds up, so a started cell counts: with cells of 10, a width of 95 and a width of 100 both
  // give 10 columns.
  const qint64 cols = std::llabs(qint64(box.Right) - box.Left - 1) / cellW + 1;
  const qint64 rows = std::llabs(qint64(box.Bottom) - box.Top - 1) / cellH + 1;
  gStats.Columns = qint32(std::min<qint64>(cols, 2147483647));
  gStats.Rows = qint32(std::min<qint64>(rows, 2147483647));
  // The limit also bounds the table of cell states below, which takes one byte per cell.
  if (cols * rows > MaxFillCells) {
    qCWarning(lcQuarloDraw, "sign fill: %lld x %lld cells refused", qlonglong(cols), qlonglong(rows));
    return;
  }

  // An export group takes the place of the device: dc is then null, even if the caller passed one,
  // and the shapes go into the group on its layer.
  TGClass_GrfExpGroup* group = QuarloDynCast<TGClass_GrfExpGroup>(ParentIO);
  TDeviceContext* dc = group ? nullptr : DrawDC;
  const quint8 layer = group ? group->GrfExpBaseInfo()->Layer() : 0;

  try {
    // The shape writer: brush sign in the sign colour, outline in the sign colour.
    TQuarloPtr<TGClass_SignOutLine> writer = TGClass_SignOutLine::CreateRoot();
    writer->SetBrushSign(1, ds.SignColor);
    writer->OutLine()->SetColor(ds.SignColor);
    TQuarloPtr<TGClass_PolyPoints> poly = TGClass_PolyPoints::CreateRoot();

    // Which cells to visit: 0 outside, 1 inside, 2 partial.
    QVector<quint8> cells(cols * rows, 0);
    // The state of each cell is worked out once and used by both passes, since tests against a
    // path are costly. The table runs column by column, hence the index b * rows + d.
    for (qint64 b = 0; b < cols; ++b)
      for (qint64 d = 0; d < rows; ++d) {
        const qint64 l = box.Left + b * cellW, t = box.Top + d * cellH;
        const TIntRect r{ClampCoord(l), ClampCoord(t), ClampCoord(l + cellW), ClampCoord(t + cellH)};
        quint8 state = 0;
        if (FiRgn.IntersectsRect(r)) state = FiRgn.ContainsRect(r) ? 1 : 2;
        cells[b * rows + d] = state;
        if (state == 0) ++gStats.SkippedCells;
        if (state == 1) ++gStats.FullCells;
        if (state == 2) ++gStats.PartialCells;
      }

    // Created inside the try block, so pen and brush are back in place before a failure is logged.
    TSelectedGuard guard(dc);
    if (dc) dc->SelectPen(CreateLinePenIndirect(PS_SOLID, PenWidth, ds.SignColor));
    TFillPass pass{*this, dc, group, layer, writer.get(), poly.get(), FiRgn, sh, fx, fy, false, nullptr, QPoint(), false};
    QElapsedTimer timer;
    // All outlines of the grid are drawn before the first filled shape, so a filled shape also
    // covers outlines that reach over from neighbouring cells.
    for (int p = 0; p < 2; ++p) {
      pass.Fill = p == 1;
      if (dc) {
        // Closed shapes of the first pass are painted in the background colour, or left open for a
        // transparent sign; the second pass paints in the sign colour.
        if (!pass.Fill)
          dc->SelectBrush(ds.Transparent ? CreateHollowBrush()
                                         : CreateColorBrush(ds.BackColor, WhiteToHollow));
        else
          dc->SelectBrush(CreateSolidBrush(ds.SignColor));
      }
      for (qint64 b = 0; b < cols; ++b)
        for (qint64 d = 0; d < rows; ++d) {
          const quint8 state = cells[b * rows + d];
          if (state == 0) continue;
          const bool timing = gTiming && state == 2;
          if (timing) timer.start();
          // The grid starts at the top left corner of the bounding box, so the pattern moves along
          // with the region.
          const double x0 = double(sh) * (box.Left + b * cellW);
          const double y0 = double(sh) * (box.Top + d * cellH);
          pass.Origin = QPoint(RoundToInt32(x0), RoundToInt32(y0));
          pass.Partial = state == 2;
          std::optional<TWO_System> cellWorld;
          // A shrunk cell gets its own world: with fx 2 and a raster of 100, its 100 units land
          // where 50 would otherwise go. The distance between cells does not change.
          if (fx > 1 || fy > 1) {
            cellWorld.emplace(x0, y0, x0 + rasterH, y0 + rasterV, World.ConWX(x0), World.ConWY(y0),
                              World.ConWX(x0 + double(rasterH) / fx),
                              World.ConWY(y0 + double(rasterV) / fy), false, UnFit);
            // pass.W points into cellWorld, which ends with this turn of the loop, so it must be
            // set anew for each cell.
            pass.W = &*cellWorld;
          } else {
            pass.W = &World;
          }
          pass.DrawCell(arrangement, subShift);
          if (timing) gStats.PartialNanos += timer.nsecsElapsed();
        }
    }
  } catch (...) {
    // The error ends here. Shapes already drawn stay, and the caller gets no sign of it apart from
    // the log.
    LogDrawingFailure("sign fill");
  }
}

// ---------------------------------------------------------------------------------------
// Registry operations

void TSGN_SgnReg::FillWithHatch(TDeviceContext* DrawDC, const TWO_System& World,
                                const TFillRegion& FiRgn, const QString& Descriptor,
                                const TDrawSign& TheDrawSign, bool WhiteToHollow,
                                bool AutoScaleSign, qint32 PenWidth, qint32 SHFactor,
                                qint32 MaxXWide, TG_Quarlo* ParentIO) {
  TGClass_SignLib* lib = FindSignLib(Descriptor);
  // Without a library nothing is drawn, and LastSignFillStats still describes the fill before this
  // call.
  if (!lib) return;
  lib->FillWithHatch(DrawDC, World, FiRgn, TheDrawSign, WhiteToHollow, AutoScaleSign, PenWidth,
                     SHFactor, MaxXWide, ParentIO);
}

namespace {
// The largest cell picture made, in pixels: a cell larger than a printed page at 1200 DPI is
// not a cell any caller asks for.
constexpr qint64 MaxSignBitmapPixels = qint64(16) * 1024 * 1024;
}  // namespace

// Draws one cell of the pattern into a new picture. The raster sizes in pixels are set before the
// size check, so they are valid even if the picture is refused. Without a library the result is a
// plain area in the background colour, based on a raster of 100 by 100.
QImage TSGN_SgnReg::CreateSignBitmap(TDeviceContext* /*DrawDC*/, const TWO_System& World,
                                     const QString& Descriptor, const TDrawSign& TheS,
                                     bool WhiteToHollow, bool AutoScaleSign, qint32 MaxXWide,
                                     qint32& WMRastH, qint32& WMRastV) {
  try {
    TDrawSign s = TheS;
    TGClass_SignLib* lib = FindSignLib(Descriptor);
    qint32 rasterH = 100, rasterV = 100;
    if (lib) GetSignRaster(*lib, s, rasterH, rasterV);
    // The scaled size may be negative or round to 0; a picture needs at least one pixel each way.
    WMRastH = std::max<qint32>(1, std::abs(World.ConWS(rasterH)));
    WMRastV = std::max<qint32>(1, std::abs(World.ConWS(rasterV)));
    if (qint64(WMRastH) * WMRastV > MaxSignBitmapPixels) return QImage();
    QImage image(WMRastH, WMRastV, QImage::Format_RGB32);
    if (image.isNull()) return QImage();
    image.fill(ColorRefToQColor(s.BackColor));
    if (lib && WMRastH > 2) {
      // The painter must be finished before the picture is returned, which the end of this block
      // ensures.
      TPainterDC dc(image);
      // The raster is mapped to pixels 0 to WMRastH - 1, so its far edge still falls within the
      // picture. The region below is one raster in size and thus gives a single cell.
      const TWO_System cell(0, 0, rasterH, rasterV, 0, 0, WMRastH - 1, WMRastV - 1, false, UnFit);
      lib->FillWithHatch(&dc, cell, TFillRegion::FromRect(0, 0, rasterH, rasterV), s,
                         WhiteToHollow, AutoScaleSign, 0, 1, MaxXWide, nullptr);
    }
    return image;
  } catch (...) {
    LogDrawingFailure("sign picture");
    return QImage();
  }
}

// Paints the background first and then fills a square of VectorWide units with the sign. Scaling
// is on, so a small VectorWide can shrink the pattern. Without a graphic sign nothing is drawn.
void TSGN_SgnReg::DrawVectorSignPreview(const TGClass_GraphicSign* AGraphicSign,
                                        TDeviceContext& DrawDC, const TIntRect& DestRect,
                                        qint32 VectorWide) {
  if (!AGraphicSign) return;
  const TDrawSign ds = AGraphicSign->GetDrawSign();
  {
    // The block ends the guard early, so the fill starts with the caller's own pen and brush
    // selected.
    TSelectedGuard guard(&DrawDC);
    DrawDC.SelectBrush(CreateSolidBrush(ds.BackColor));
    DrawDC.Rectangle(DestRect.Left, DestRect.Top, DestRect.Right, DestRect.Bottom);
  }
  const TWO_System world(0, 0, VectorWide + 1, VectorWide + 1, DestRect.Left, DestRect.Top,
                         DestRect.Right, DestRect.Bottom, false, UnFit);
  FillWithHatch(&DrawDC, world, TFillRegion::FromRect(0, 0, VectorWide, VectorWide),
                AGraphicSign->SignDefs()->SignTab(), ds, false, true, 0, 1, 100, nullptr);
}

// Shows the sign being edited inside a margin of 8 device units. The numbers in FillS are turned
// into a temporary TDrawSign, which then goes the same way as any other fill.
void TSGN_SgnReg::ShowCodeEditSign(TDeviceContext& DrawDC, const TIntRect& DestRect, qint32 Wide,
                                   const QString& Descriptor, const TCodeEditSign& FillS) {
  const TIntRect r{DestRect.Left + 8, DestRect.Top + 8, DestRect.Right - 8, DestRect.Bottom - 8};
  {
    TSelectedGuard guard(&DrawDC);
    DrawDC.SelectBrush(CreateSolidBrush(FillS.BackCol));
    DrawDC.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  }
  const TWO_System world(0, 0, Wide + 1, Wide + 1, r.Left, r.Top, r.Right, r.Bottom, false, UnFit);
  TDrawSign ds;
  ds.Reset();
  // A number outside 1 to 65535 is not looked up. It counts as SgnNull and so takes the path of
  // the main signs.
  const TSgnDrawType t1 =
      FillS.SignNr1 >= 1 && FillS.SignNr1 <= 0xFFFF
          ? GetSignTypeByNumber(Descriptor, qint16(quint16(FillS.SignNr1)))
          : SgnNull;
  // Signs made as additions go into the list of added signs, and SignNr2 is then ignored.
  if (t1 == SgnAddA || t1 == SgnAddB) {
    ds.AddSign[0] = FillS.SignNr1;
    ds.AddSignC = 1;
  } else {
    ds.MainSign[0] = {FillS.SignNr1, 1};
    ds.MainSignC = 1;
    // A second sign shares the cell with the first, so the quantity of both becomes 3 instead of
    // the single 1.
    if (FillS.SignNr2 != 0) {
      ds.MainSign[0].Quantity = 3;
      ds.MainSign[1] = {FillS.SignNr2, 3};
      ds.MainSignC = 2;
    }
  }
  ds.Transparent = false;
  ds.BackColor = FillS.BackCol;
  ds.SignColor = FillS.PenCol;
  FillWithHatch(&DrawDC, world, TFillRegion::FromRect(0, 0, Wide, Wide), Descriptor, ds, false,
                true, 0, 1, 100, nullptr);
}
