#pragma once
// Filling an area with a composed vector sign. The area (a fill region) is covered by a grid
// of cells; every cell receives the placements of the draw sign's main signs, help sign and
// additional signs (see TG_SignArrange.h) in two passes: the outline command lists over the
// background brush, then the fill command lists in the sign colour. Cells outside the area
// are skipped with one test, cells inside it are drawn without further tests, and only cells
// on the area's border test each sign (whole signs by their drawing extent, lines cut at the
// border, other shapes by their box).
//
// The registry operations that fill with a library named by descriptor
// (TSGN_SgnReg::FillWithHatch, CreateSignBitmap, DrawVectorSignPreview, ShowCodeEditSign) are
// declared in TG_SignLib.h and built here.
//
// Units: region units are the area's own; world units (those of the world system and of the
// sign coordinates) are region units multiplied by SHFactor.

#include <QPainterPath>
#include <QPoint>

#include "base/Ext_math.h"

// The area of a fill, in region units. Like a device region it is a set of unit squares: the
// square (x, y) covers x..x+1, y..y+1. A rectangle region (L, T, R, B) covers L..R, T..B
// (R and B themselves left out). A polygon region holds what its polygons enclose by the
// odd-even rule; its tests run on the path, never on a list of rectangles.
class TFillRegion {
 public:
  // The empty region.
  TFillRegion() = default;
  static TFillRegion FromRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom);
  static TFillRegion FromRect(const TIntRect& R) { return FromRect(R.Left, R.Top, R.Right, R.Bottom); }
  // The region of a closed polygon (odd-even rule); fewer than three points give the empty
  // region.
  static TFillRegion FromPolygon(const QPolygon& Points);
  static TFillRegion FromPath(const QPainterPath& Path);

  bool IsEmpty() const;
  bool IsRect() const { return FIsRect; }
  // The smallest rectangle holding the region; all 0 when it is empty.
  TIntRect BoundingBox() const;
  // True when the unit square (X, Y) belongs to the region (its centre lies inside).
  bool ContainsPixel(qint32 X, qint32 Y) const;
  // True when the rectangle R (L..R, T..B) and the region share an area of their own (not
  // only an edge). An empty rectangle shares nothing.
  bool IntersectsRect(const TIntRect& R) const;
  // True when the rectangle R lies entirely inside the region, i.e. R minus the region is
  // empty. An empty rectangle is inside.
  bool ContainsRect(const TIntRect& R) const;

 private:
  bool FIsRect = true;
  TIntRect FRect;
  QPainterPath FPath;
};

// The auto-scale factors of a fill: fx for a column w world units wide, fy for a height of
// h world units. HasSgn4: a main sign of type Sgn4 is present; NoScale: a main sign of type
// Sgn1A, Sgn1B, SgnWA or SgnWB is present (then both are 1).
void AutoScaleFactors(qint32 W, qint32 H, bool HasSgn4, bool NoScale, qint32& Fx, qint32& Fy);

// What one fill did, for tests and the benchmark: cells drawn (entirely inside), partial
// cells, skipped cells, and the signs and commands left out in partial cells.
struct TSignFillStats {
  qint32 Columns = 0;
  qint32 Rows = 0;
  qint32 FullCells = 0;
  qint32 PartialCells = 0;
  qint32 SkippedCells = 0;
  qint32 SkippedSigns = 0;
  qint32 SkippedCommands = 0;
  qint32 CutLines = 0;
  qint32 Fx = 1;
  qint32 Fy = 1;
  qint32 RasterH = 100;
  qint32 RasterV = 100;
  // Time spent in partial cells, in nanoseconds, when timing is switched on.
  qint64 PartialNanos = 0;
};

// The figures of the last fill of this thread (reset at the start of each fill).
const TSignFillStats& LastSignFillStats();
// The figures of all fills of this thread since the last reset, added up (Fx, Fy and the
// raster are those of the last fill).
const TSignFillStats& SignFillTotals();
void ResetSignFillTotals();
// Switches the measuring of the time spent in partial cells on or off (off by default).
void SetSignFillTiming(bool On);

// Logs the exception being handled (call inside a catch block) as a drawing failure of
// Where; drawing routines that keep going after a failure report it so.
void LogDrawingFailure(const char* Where);
