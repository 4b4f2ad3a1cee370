#pragma once
// Curve areas and colour bands: a curve given as a table of calculated curve points (page or
// device units of a chart) becomes filled areas and outlines inside a rectangular chart
// range. The value axis (base line) is the range's left edge; points are clipped to the left
// and right edges. Charts fill the area between a curve and the value axis; data sequences
// also draw bands between two columns of the table and coloured bands that give every point
// its own colour.
//
// Record fields read by number: 0 X, 1 Y, 2 the second X of a band, 4 the point kind (1 or 2
// mark a break: the curve is interrupted there), 7 the colour of a point. The same curve can be
// given as a point table of plain numbers (TCurveAreaPoints) with these fields; both forms
// give the same shapes.
//
// Every finished area or outline is drawn through one temporary polyline element with a copy
// of the given sign outline (colour bands: a solid single colour) on the given layer, to the
// device context or into an export group; the temporary element is freed on every path and
// drawing failures propagate. The shape operations answer what would be drawn, in drawing
// order, without drawing.

#include <QPolygon>
#include <memory>
#include <vector>

#include "graphics/elements/TG_GraphicElementar.h"

class TGClass_Table;
class TGClass_SignOutLine;

// Options of DrawTableCurveArea (bit values).
enum TCurveAreaOption : quint8 {
  cao_MirrorFirst = 1,      // mirror X (Y when cao_SwapXY is set)
  cao_MirrorSecond = 2,     // mirror Y (X when cao_SwapXY is set)
  cao_OutlineBase = 4,      // the outline also runs along the base line where the area does
  cao_SwapXY = 8,           // computed lying, drawn standing: (X, Y) -> (Y, 2 * left - X)
  cao_DrawToBreak = 16,     // at a break the segment to the break record is still drawn
  cao_NoArea = 32,          // no area
  cao_NoArea2 = 64,         // no area (a second, independent reason of the caller)
  cao_Logarithmic = 128,    // logarithmic value axis; the last record holds its maximum V in field 1
};

// Record fields of a curve table.
enum : int { cafld_X = 0, cafld_Y = 1, cafld_X2 = 2, cafld_Kind = 4, cafld_Color = 7 };

// One point of a curve as plain numbers: the record fields above.
struct TCurveAreaPoint {
  qint32 X = 0;
  qint32 Y = 0;
  qint32 X2 = 0;
  qint32 Kind = 0;
  TColorRef Color = 0;
};
using TCurveAreaPoints = std::vector<TCurveAreaPoint>;

// One finished shape: a filled closed polygon (Area) or an open outline, in drawn
// coordinates (mirrored and swapped); Color is the fill of a colour band.
struct TCurveAreaShape {
  bool Area = true;
  QPolygon Points;
  TColorRef Color = 0;
};
using TCurveAreaShapes = std::vector<TCurveAreaShape>;

// Bit value 2^n for each true Bn.
quint8 MakeCurveAreaOptions(bool B0, bool B1, bool B2, bool B3, bool B4, bool B5, bool B6);

// The area between the curve and the base line and the outline through the curve. WithArea
// and WithOutline say whether the caller's sign outline has a fill and an outline line. With
// cao_Logarithmic the table loses its last record (the axis maximum V) and area and outline
// are mapped logarithmically; with V of 1 or less (or a range without height) linearly.
TCurveAreaShapes TableCurveAreaShapes(const TIntRect& Range, TGClass_Table* Table, bool WithArea, bool WithOutline,
                                      quint8 Options);
// The same for a point table; with cao_Logarithmic, LogarithmicMax is the axis maximum V.
TCurveAreaShapes TableCurveAreaShapes(const TIntRect& Range, const TCurveAreaPoints& Points, bool WithArea,
                                      bool WithOutline, quint8 Options, double LogarithmicMax = 0);
// The band between field 0 and field 2 of the records.
TCurveAreaShapes TableBandAreaShapes(const TIntRect& Range, const TGClass_Table* Table, bool MirrorX, bool SwitchXY);
TCurveAreaShapes TableBandAreaShapes(const TIntRect& Range, const TCurveAreaPoints& Points, bool MirrorX,
                                     bool SwitchXY);
// One polygon per point (or per pair of records) in the colour of its record.
TCurveAreaShapes TableColorBandShapes(const TIntRect& Range, const TGClass_Table* Table, bool MirrorX, bool SwitchXY,
                                      bool PairMode);
TCurveAreaShapes TableColorBandShapes(const TIntRect& Range, const TCurveAreaPoints& Points, bool MirrorX,
                                      bool SwitchXY, bool PairMode);

// Draws the curve area filled with the sign of SignOutLine and outlined with its outline
// line. Nothing without a table or with fewer than 2 records.
void DrawTableCurveArea(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                        const TQL_DrawOptions& DrawOpt, quint8 Layer, const TIntRect& Range, TGClass_Table* Table,
                        TGClass_SignOutLine* SignOutLine, quint8 Options);
void DrawTableCurveArea(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                        const TQL_DrawOptions& DrawOpt, quint8 Layer, const TIntRect& Range,
                        const TCurveAreaPoints& Points, TGClass_SignOutLine* SignOutLine, quint8 Options,
                        double LogarithmicMax = 0);
// The curve area of DrawTableCurveArea (linear axis) for points handed on in blocks as they
// are made, without a point table of the whole curve: the same shapes, drawn by Draw (nothing
// for fewer than 2 points).
// Room for a curve's area and outline points, kept from one drawing to the next by one who
// draws long curves again and again (the memory of its longest curve stays with it).
struct TCurveAreaBuffers {
  QPolygon Area, Outline;
};
class TCurveAreaFeed {
 public:
  TCurveAreaFeed(const TIntRect& Range, TGClass_SignOutLine* SignOutLine, quint8 Options,
                 TCurveAreaBuffers* Buffers = nullptr);
  ~TCurveAreaFeed();
  TCurveAreaFeed(const TCurveAreaFeed&) = delete;
  TCurveAreaFeed& operator=(const TCurveAreaFeed&) = delete;
  // Room for about Count points in all.
  void Reserve(size_t Count);
  void Add(const TCurveAreaPoint* Points, size_t Count);
  // Before the first Add: the outline's points are made as device points of World while the
  // points come, and Draw draws each run of the outline as one polyline call of DrawDC, with
  // the pen and state the outline's polyline element would select. Refused (false, nothing
  // changed) for an export group, swapped axes (cao_SwapXY) or an outline that the
  // element would not draw as a plain polyline. World and DrawDC must be those of Draw.
  bool OutlineOnDevice(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup);
  // Once, after the last point.
  void Draw(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup, const TQL_DrawOptions& DrawOpt,
            quint8 Layer);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  TGClass_SignOutLine* FSignOutLine;
  TCurveAreaBuffers* FBuffers;
};
// Draws the band filled with the sign of SignOutLine. Nothing with fewer than 2 records, with
// NoArea or with an empty sign.
void DrawTableBandArea(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                       const TQL_DrawOptions& DrawOpt, bool MirrorX, bool SwitchXY, bool NoArea, quint8 Layer,
                       const TIntRect& Range, const TGClass_Table* Table, TGClass_SignOutLine* SignOutLine);
void DrawTableBandArea(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                       const TQL_DrawOptions& DrawOpt, bool MirrorX, bool SwitchXY, bool NoArea, quint8 Layer,
                       const TIntRect& Range, const TCurveAreaPoints& Points, TGClass_SignOutLine* SignOutLine);
// Draws the colour bands. Nothing with fewer than 2 records.
void DrawTableColorBands(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                         const TQL_DrawOptions& DrawOpt, bool MirrorX, bool SwitchXY, bool PairMode, quint8 Layer,
                         const TIntRect& Range, const TGClass_Table* Table);
void DrawTableColorBands(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                         const TQL_DrawOptions& DrawOpt, bool MirrorX, bool SwitchXY, bool PairMode, quint8 Layer,
                         const TIntRect& Range, const TCurveAreaPoints& Points);
