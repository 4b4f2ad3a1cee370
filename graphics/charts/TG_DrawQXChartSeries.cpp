// The series of the point charts: symbols, connection lines, point labels with tick lines,
// Schoeller lines, and the calculated lines of XY series (statistic lines, trend curves,
// bands and regression texts). Positions come from the series tables in chart-world units.
//
// Which chart types skip positions outside the unit square differs per operation (the range
// rule below). A cell without a number (not finite) is skipped by every operation before it
// becomes a device coordinate; a connection line then joins the neighbouring drawn points.
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/elements/TG_CurveArea.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_SymbolDraw.h"
#include "tables/TG_CurvePoints.h"
#include "base/NumberText.h"
#include "base/PlainNumbers.h"

namespace {

// Both ends count as inside. A value that is no number fails both comparisons, so the answer is
// false for it too.
bool InUnit(double v) { return v >= 0 && v <= 1; }
bool Finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// The drawing step that asks InRange; the same chart type can be clipped for one step and not for
// another.
enum class TRangeOp { Points, Connect, Labels };

// The range rule: true when the position is drawn.
bool InRange(TCTO_DiagrammTyp T, TRangeOp Op, double x, double y, int AXIndex, int AYIndex) {
  // This stands before the switch, so chart types that are not clipped also lose positions that
  // are not finite; the callers convert to qint32 coordinates only after this test.
  if (!Finite(x, y)) return false;
  bool clip = false;
  switch (Op) {
    case TRangeOp::Points:
      // Types missing from this list draw their symbols at every finite position, also outside the
      // unit square, apart from the two qxtDurovN limits below.
      clip = T == qxtXY || T == qxtTimeLine || T == qxtGrain || T == qxtSchoeller || T == qxtBoxplot;
      if (T == qxtDurovN) {
        // These limits recognise a column pair by one of its indexes: index 9 stands for the pair
        // 9/10, index 8 for the pair 7/8. Only one coordinate is limited in each. With the pair
        // 9/10 an x of 1.4 is drawn and an x of 0.9 is skipped, whatever y is. The other pairs of
        // this type pass unclipped.
        if (AXIndex == 9 && (x < 1 || x > 2)) return false;
        if (AYIndex == 8 && (y < -1 || y > 0)) return false;
      }
      break;
    // The box plot is clipped for its symbols but not here, and the label rule below drops the
    // Schoeller chart as well. A new chart type has to be entered in each of the three lists where
    // its positions must stay inside the square.
    case TRangeOp::Connect: clip = T == qxtXY || T == qxtTimeLine || T == qxtGrain || T == qxtSchoeller; break;
    case TRangeOp::Labels: clip = T == qxtXY || T == qxtTimeLine || T == qxtGrain; break;
  }
  return !clip || (InUnit(x) && InUnit(y));
}

// A copy of the symbol with its rotation scaling switched off: the drawing writes nothing
// into the stored symbol.
TQuarloPtr<TGClass_GraphicSymbol> UnscaledCopy(const TGClass_DataSeqSymbol* ASymbol) {
  // A missing symbol still gives a fresh symbol object, so callers may use the result without a
  // null test. The returned pointer owns the copy, which must outlive everything drawn with it.
  auto copy = TGClass_GraphicSymbol::CreateRoot();
  if (ASymbol && ASymbol->Symbol()) copy->AssignClass(ASymbol->Symbol());
  if (copy->SymbolDefs()) copy->SymbolDefs()->SetScaleRotatedSymbol(false);
  return copy;
}

// The box of a symbol w x h centred on (px, py).
TSymbolBox SymbolBoxAt(qint32 px, qint32 py, qint32 w, qint32 h) { return {px - w / 2, py - h / 2, w, h}; }

// Draws one symbol at a time, for the circle chart, where tick and label of a point follow its
// symbol directly. Whole point lists go through TPreparedSymbol instead.
void DrawSymbolAt(TDeviceContext* DC, TG_Quarlo* Block, TGClass_GraphicSymbol* Symbol, const TWO_System& World, quint8 Layer,
                  qint32 px, qint32 py, qint32 w, qint32 h) {
  // The halves are cut to whole units: a width of 7 puts the left edge 3 units left of px and
  // leaves 4 units to its right.
  const TSymbolBox b = SymbolBoxAt(px, py, w, h);
  DrawSymbolToWorld(DC, Block, Symbol, World, Layer, b.X, b.Y, b.XWide, b.YWide);
}

}  // namespace

void TGClass_DrawQXChart::IntDrawChartSeries(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                             const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TG_Quarlo* block = CheckExportBlock(AParentClass, QStringLiteral("ChartSeries"));
  // Points and labels are two full passes over the series. Drawing all labels last keeps the
  // symbols of a later series from covering the labels of an earlier one. Both passes write into
  // the same export block.
  IntDrawSeriesPoints(ADrawDC, block, AWorld, AChartWorld, ADrawOpt);
  IntDrawSeriesLables(ADrawDC, block, AWorld, AChartWorld, ADrawOpt);
}

void TGClass_DrawQXChart::IntDrawSeriesPoints(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                              const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXChartSeries* series = QXChartParams()->Series();
  if (!series) return;
  const TCTO_DiagrammTyp t = ChartType();
  // The flag is read once for all series; a chart without DurovN settings counts as not extended.
  const bool ext = t == qxtDurovN && QXChart()->DurovN() && QXChart()->DurovN()->UseExt();
  for (TGClass_QXChartSerie* s : series->Series()) {
    const TGClass_Table* pics = s->Pictures();
    if (!pics) continue;
    TGClass_QXChartLineConnection* con = s->QXChartLineConnection();
    // An XY chart is connected only when the series asks for it, a grain chart without asking
    // DrawConnection. For the grain chart con may still be null here; IntDrawConnectPoints returns
    // on that. The line comes before the symbols so that the symbols lie on top of it.
    if ((t == qxtXY && con && con->DrawConnection()) || t == qxtGrain)
      IntDrawConnectPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt, pics, 0, 1, con);
    IntDrawPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, pics, 0, 1, s->Symbol());
    if (t == qxtPiper || t == qxtDurov) {
      // One record holds several positions: columns 0/1, 3/4 and 5/6. Column 2 between them is the
      // label text, which is why the pairs do not follow each other without a gap.
      IntDrawPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, pics, 3, 4, s->Symbol());
      IntDrawPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, pics, 5, 6, s->Symbol());
    } else if (t == qxtDurovN) {
      // The pairs are drawn in another order than above: 5/6 comes before 3/4, so where symbols
      // overlap the one of 3/4 lies on top.
      IntDrawPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, pics, 5, 6, s->Symbol());
      IntDrawPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, pics, 3, 4, s->Symbol());
      if (ext) {
        // The indexes passed here are more than column numbers: InRange uses 9 and 8 to choose the
        // limits of the extended fields. Moving these columns means changing InRange as well.
        IntDrawPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, pics, 9, 10, s->Symbol());
        IntDrawPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, pics, 7, 8, s->Symbol());
      }
    }
    // The calculated lines follow the symbols of their own series and so lie over them, while the
    // next series is drawn over both.
    if (t == qxtXY && pics->RecordCount() > 0 && s->CalculatedLines())
      IntDrawLineSpecials(s->CalculatedLines(), ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt, s->FullStatisticResults,
                          s->RangeStatisticResults);
  }
}

void TGClass_DrawQXChart::IntDrawSeriesLables(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                              const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXChartSeries* series = QXChartParams()->Series();
  if (!series) return;
  const TCTO_DiagrammTyp t = ChartType();
  for (TGClass_QXChartSerie* s : series->Series()) {
    if (!s->PointLabel() || !s->PointLabel()->DrawLabel() || !s->Pictures()) continue;
    // Column 2 is the text for every position of the record, so in the three types below the same
    // label appears up to three times, once at each drawn pair. The pairs 7/8 and 9/10 get no
    // label here.
    IntDrawPointLabels(ADrawDC, AExpBlock, AWorld, AChartWorld, s->Pictures(), 0, 1, 2, s->Symbol(), s->PointLabel(), ADrawOpt,
                       true);
    if (t == qxtPiper || t == qxtDurov || t == qxtDurovN) {
      IntDrawPointLabels(ADrawDC, AExpBlock, AWorld, AChartWorld, s->Pictures(), 3, 4, 2, s->Symbol(), s->PointLabel(),
                         ADrawOpt, true);
      IntDrawPointLabels(ADrawDC, AExpBlock, AWorld, AChartWorld, s->Pictures(), 5, 6, 2, s->Symbol(), s->PointLabel(),
                         ADrawOpt, true);
    }
  }
}

void TGClass_DrawQXChart::IntDrawPoints(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                        const TWO_System& AChartWorld, const TGClass_Table* APictures, int AXIndex, int AYIndex,
                                        TGClass_DataSeqSymbol* ASymbol) {
  if (!APictures || !ASymbol || APictures->RecordCount() == 0) return;
  QList<QPointF> points;
  points.reserve(APictures->RecordCount());
  // Every record gives one point, also when a cell holds no number; IntDrawPointList does the
  // filtering, so callers with their own lists get the same range rule.
  for (int i = 0; i < APictures->RecordCount(); ++i) {
    const TGClass_Record* r = APictures->GetRecord(i);
    // A plain decimal cell is read without new texts, to the bit the record's own reading.
    points.append(QPointF(ChartCurveCellReal(r->GetValue(AXIndex)), ChartCurveCellReal(r->GetValue(AYIndex))));
  }
  IntDrawPointList(ADrawDC, AExpBlock, AWorld, AChartWorld, points, AXIndex, AYIndex, ASymbol);
}

// The two indexes do not address anything in the list. They only tell InRange which column pair
// the points came from.
void TGClass_DrawQXChart::IntDrawPointList(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                           const TWO_System& AChartWorld, const QList<QPointF>& APoints, int AXIndex,
                                           int AYIndex, TGClass_DataSeqSymbol* ASymbol) {
  if (!ASymbol || APoints.isEmpty()) return;
  // One copy serves the whole list, and it has to live until DrawAll has returned.
  TQuarloPtr<TGClass_GraphicSymbol> symbol = UnscaledCopy(ASymbol);
  const TCTO_DiagrammTyp t = ChartType();
  const qint32 w = ASymbol->XWide(), h = ASymbol->YWide();
  std::vector<TSymbolBox> boxes;
  boxes.reserve(size_t(APoints.size()));
  for (const QPointF& p : APoints) {
    if (!InRange(t, TRangeOp::Points, p.x(), p.y(), AXIndex, AYIndex)) continue;
    boxes.push_back(SymbolBoxAt(AChartWorld.ConWX(p.x()), AChartWorld.ConWY(p.y()), w, h));
  }
  // The symbol is prepared once and then drawn into all boxes, which is why the boxes are
  // collected first instead of drawing inside the loop.
  TPreparedSymbol(symbol.get()).DrawAll(ADrawDC, AExpBlock, AWorld, Layer(), boxes);
}

void TGClass_DrawQXChart::IntDrawConnectPoints(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                               const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                                               const TGClass_Table* APictures, int AXIndex, int AYIndex,
                                               TGClass_QXChartLineConnection* ALineConnection) {
  if (!APictures || !ALineConnection || APictures->RecordCount() == 0) return;
  auto poly = TGClass_DrawPolyLine::CreateRoot();
  poly->GetBasic()->SetLayer(Layer());
  if (ALineConnection->PolyCurve()) poly->PolyCurve()->AssignClass(ALineConnection->PolyCurve());
  const TCTO_DiagrammTyp t = ChartType();
  for (int i = 0; i < APictures->RecordCount(); ++i) {
    const TGClass_Record* r = APictures->GetRecord(i);
    const double x = r->GetValueReal(AXIndex), y = r->GetValueReal(AYIndex);
    // A position outside the range does not break the line either: in an XY chart the x values
    // 0.2, 1.3 and 0.6 give one straight piece from 0.2 to 0.6.
    if (!InRange(t, TRangeOp::Connect, x, y, AXIndex, AYIndex)) continue;
    poly->PolyPoints()->AddSimplePoint(AChartWorld.ConWX(x), AChartWorld.ConWY(y));
  }
  // A single remaining position makes no line. The count is taken after the range rule, so a table
  // with many records can still end here.
  if (poly->PolyPoints()->PointCount() < 2) return;
  // Without a line of its own the connection is drawn with the outline the new polyline object
  // starts with.
  if (ALineConnection->Line()) poly->SignOutLine()->OutLine()->AssignClass(ALineConnection->Line());
  poly->SimpleSignOutLineOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, QLDT_OutLine);
}

void TGClass_DrawQXChart::IntDrawPointLabels(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                             const TWO_System& AChartWorld, const TGClass_Table* APictures, int AXIndex,
                                             int AYIndex, int ATextIndex, TGClass_DataSeqSymbol* ASymbol,
                                             TGClass_QXChartPointLabel* APointLabel, const TQL_DrawOptions& ADrawOpt,
                                             bool ADrawSymbol) {
  if (!APictures || !APointLabel) return;
  TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
  // One text object with one font serves all labels of the call; only text and place change per
  // row.
  text->PrepareSimpleText(this, Layer(), APointLabel->Font());
  const TCTO_DiagrammTyp t = ChartType();
  const TGClass_TickLine* tick = APointLabel->TickLine();
  bool laidOut = false;
  qint32 dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0, tx = 0, ty = 0;
  quint16 align = 8;
  for (int i = 0; i < APictures->RecordCount(); ++i) {
    const TGClass_Record* r = APictures->GetRecord(i);
    const double x = r->GetValueReal(AXIndex), y = r->GetValueReal(AYIndex);
    if (!InRange(t, TRangeOp::Labels, x, y, AXIndex, AYIndex)) continue;
    const QString label = r->GetValue(ATextIndex);
    // Rows without text are left out before the layout, so the label measured below is the first
    // one that is really drawn.
    if (label.isEmpty()) continue;
    const qint32 px = AChartWorld.ConWX(x), py = AChartWorld.ConWY(y);
    // The offsets from point to tick and text depend on symbol size and tick length, which are the
    // same for all rows, so they are worked out once. Anchor 4 also needs a text height and takes
    // that of the first label for all others.
    if (!laidOut) {
      laidOut = true;
      const qint32 L = tick ? tick->TickLength() : 0;
      const qint32 w = ASymbol ? ASymbol->XWide() : 0, h = ASymbol ? ASymbol->YWide() : 0;
      // The tick starts 5 units outside the symbol box. Without a symbol to keep clear of, it
      // starts at the point itself.
      const qint32 sx = ADrawSymbol ? w / 2 + 5 : 0, sy = ADrawSymbol ? h / 2 + 5 : 0;
      // Without a tick line the default case applies with a length of 0, so the text stands at the
      // upper right corner of the symbol, 5 units off.
      switch (tick ? tick->TickAnchor() : 0) {
        case 4: {
          // This call passes true as its last argument and only its returned box is used; the call
          // that draws the label passes false.
          const TIntRect m = text->AlignedTextOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, 8, false, px, py, label, true);
          const qint32 H = std::abs(m.Bottom - m.Top);
          // The tick runs level to the right. With a symbol 20 wide, L = 30 and a text 16 high, it
          // goes from 15 to 45 right of the point, and the text starts at 50, lowered by 8, half
          // its height, so that it sits level with the tick.
          dx1 = sx, dy1 = 0, dx2 = sx + L, dy2 = 0, tx = sx + L + 5, ty = H / 2, align = 8;
          break;
        }
        // The tick runs down to the right here and up to the right in the default case, as page y
        // grows downwards. With a 20 x 20 symbol and L = 30 the default gives a tick from (15,
        // -15) to (45, -45), with the text at its end.
        case 8: dx1 = sx, dy1 = sy, dx2 = sx + L, dy2 = sy + L, tx = sx + L, ty = sy + L, align = 0; break;
        default: dx1 = sx, dy1 = -sy, dx2 = sx + L, dy2 = -sy - L, tx = sx + L, ty = -sy - L, align = 8; break;
      }
    }
    // A tick without a line draws nothing, but its length still moves the text.
    if (tick && tick->Line()) tick->Line()->DrawWorld(ADrawDC, AExpBlock, AWorld, Layer(), px + dx1, py + dy1, px + dx2, py + dy2);
    text->AlignedTextOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, align, false, px + tx, py + ty, label, false);
  }
}

void TGClass_DrawQXChart::IntDrawSchoellerSeries(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                                 const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TG_Quarlo* block = CheckExportBlock(AParentClass, QStringLiteral("ChartSeries"));
  TGClass_QXChartSeries* series = QXChartParams()->Series();
  const TGClass_QXChartSchoeller* config = QXChart()->SchoellerChart();
  if (!series || !config || !config->SchoellerChartParams()) return;
  // A record holds this many positions side by side, x in column 2a and y in column 2a + 1. With 3
  // items, columns 0 to 5 become the rows (0, 1), (2, 3) and (4, 5).
  const int n = int(config->SchoellerChartParams()->ItemCount());
  for (TGClass_QXChartSerie* s : series->Series()) {
    const TGClass_Table* pics = s->Pictures();
    for (int i = 0; pics && i < pics->RecordCount(); ++i) {
      const TGClass_Record* r = pics->GetRecord(i);
      // Each record is turned into a small table of its own, so its positions are joined with each
      // other and not with those of the next record. The drawing calls use the table only within
      // this pass; it is released at the end of it.
      auto one = TGClass_Table::CreateRoot();
      for (int a = 0; a < n; ++a) {
        TGClass_Record* row = one->AppendRecord();
        row->SetValue(0, r->GetValue(2 * a));
        row->SetValue(1, r->GetValue(2 * a + 1));
      }
      // The line goes first so that the symbols cover it. An item whose cells hold no number is
      // passed over, and the line runs straight from the item before it to the one after it.
      IntDrawConnectPoints(ADrawDC, block, AWorld, AChartWorld, ADrawOpt, one.get(), 0, 1, s->QXChartLineConnection());
      IntDrawPoints(ADrawDC, block, AWorld, AChartWorld, one.get(), 0, 1, s->Symbol());
    }
  }
}

// Tries the quick reading of plain decimals first and gives everything else to the general
// reading. Callers must expect a result that is no number and test it before converting to
// coordinates.
double ChartCurveCellReal(const QString& AText) {
  double v = 0;
  return PlainDecimalOf(AText, v) ? v : TextToFloatOrNaN(AText);
}

// A cell that cannot be read as an integer gives 0. For the mark column that means no mark, so an
// empty or damaged cell does not end a curve.
qint32 ChartCurveCellInt(const QString& AText) {
  qint32 v = 0;
  if (PlainIntegerOf(AText, v)) return v;
  bool ok = false;
  v = AText.trimmed().toInt(&ok, 10);
  return ok ? v : 0;
}

// Gives exactly one entry per record in record order, also for cells without numbers. IntDrawCurve
// compares this count with the table, so rows must not be filtered here.
std::vector<TChartCurveRow> ReadChartCurveRows(const TGClass_Table* ATable) {
  std::vector<TChartCurveRow> v;
  if (!ATable) return v;
  v.reserve(size_t(ATable->RecordCount()));
  for (int i = 0; i < ATable->RecordCount(); ++i) {
    const TGClass_Record* r = ATable->GetRecord(i);
    v.push_back({ChartCurveCellReal(r->GetValue(0)), ChartCurveCellReal(r->GetValue(1)), ChartCurveCellInt(r->GetValue(4))});
  }
  return v;
}

namespace {

// The curve rows as the curve points are made of them: a row without a number in X or Y is
// left out and ends the curve at the row before it (the mark 1); values far beyond the chart
// are held at 100000 chart heights (written with six decimals, as the curve rows have always
// been copied), which keeps every device coordinate within range and moves an edge crossing
// by less than a page unit. Nothing is copied when no row needs it: the answer is ARows or
// ACopyRows.
const std::vector<TChartCurveRow>& CurveRows(const std::vector<TChartCurveRow>& ARows,
                                             std::vector<TChartCurveRow>& ACopyRows) {
  constexpr double kFar = 1e5;
  const bool clean = std::all_of(ARows.begin(), ARows.end(), [](const TChartCurveRow& r) {
    return Finite(r.X, r.Y) && std::abs(r.X) <= kFar && std::abs(r.Y) <= kFar;
  });
  // The result is a reference to one of the two arguments, so the caller has to keep both vectors
  // alive and unchanged while it uses the rows.
  if (clean) return ARows;
  // Once a copy is made, this is applied to all its rows and not only to the far ones: 0.12345678
  // becomes 0.123457 and 250000 becomes 100000.
  const auto held = [&](double v) { return TextToFloatOrNaN(FloatToStrFixedDot(std::clamp(v, -kFar, kFar), 6)); };
  ACopyRows.clear();
  ACopyRows.reserve(ARows.size());
  for (const TChartCurveRow& r : ARows) {
    if (!Finite(r.X, r.Y)) {
      // Only a mark of 0 is replaced, so a mark the row already had stays. With several bad rows
      // in a run, the first one sets the mark and the others change nothing; bad rows at the very
      // start have no row before them to mark.
      if (!ACopyRows.empty() && ACopyRows.back().Mark == 0) ACopyRows.back().Mark = 1;
      continue;
    }
    ACopyRows.push_back({held(r.X), held(r.Y), r.Mark});
  }
  return ACopyRows;
}

// The rows that add to the drawn curve. A row is left out when it lands where the row kept
// before it lands, both lie inside the time range with no mark, and so does the row after
// it: the curve points are then the same but for repeated ones, which the
// curve area drops. Without ADeviceWorld the place is the row's page point. With it, it is
// the device pixel of the drawn page point (time mirrored with ASpiegelX), and the three
// rows must also lie inside the value range above the zero line (where the area is cut off
// or split by page points); the drawn device polygons are then the same but for repeated
// points, which draw nothing.
std::vector<bool> CurveRowsToKeep(const std::vector<TChartCurveRow>& ARows, const TWO_System& AChartWorld,
                                  const TWO_System* ADeviceWorld, bool ASpiegelX) {
  const size_t n = ARows.size();
  std::vector<bool> keep(n, true);
  // The loop below runs from the second to the last but one row, so the first and last rows are
  // kept in any case. With fewer than three rows there is nothing between them to leave out.
  if (n < 3) return keep;
  const qint32 x0 = AChartWorld.ConWX(0), x1 = AChartWorld.ConWX(1), y0 = AChartWorld.ConWY(0);
  // Values are mirrored at the zero line so that they grow upwards from y0. With y0 = 1000 and the
  // value 1 at page y 200, top is 1800, and the value 0.5 at page y 600 is held as 1400.
  const qint32 top = 2 * y0 - AChartWorld.ConWY(1);
  const auto fits = [&](const TChartCurveRow& r) {
    // The limits are exclusive: a row exactly on the left or right chart edge is kept. So is every
    // row with a mark, since leaving it out would lose the mark.
    if (!(r.X > 0 && r.X < 1) || r.Mark != 0) return false;
    if (!ADeviceWorld) return true;
    const qint32 v = 2 * y0 - AChartWorld.ConWY(r.Y);  // the value as the curve points hold it
    return v > y0 && v <= top;
  };
  const auto place = [&](const TChartCurveRow& r) {
    const qint32 px = AChartWorld.ConWX(r.X), py = AChartWorld.ConWY(r.Y);
    if (!ADeviceWorld) return QPoint(px, py);
    // The mirroring swaps the two chart edges: with edges at 100 and 900, page x 300 becomes 700.
    // It is done before the device conversion, as rounding could otherwise join other rows than
    // those drawn together.
    return QPoint(ADeviceWorld->ConWX(ASpiegelX ? x0 + x1 - px : px), ADeviceWorld->ConWY(py));
  };
  size_t kept = 0;
  // The conversion needs finite values within the qint32 range; CurveRows has seen to that before
  // the rows get here.
  QPoint keptPlace = place(ARows[0]);
  for (size_t i = 1; i + 1 < n; ++i) {
    const QPoint p = place(ARows[i]);
    // The comparison is with the last kept row, not with the direct neighbour. Of the rows A, B, C
    // and D with A, B and C on one pixel, A stays and B and C go, provided D lies inside the range
    // too.
    if (p == keptPlace && fits(ARows[kept]) && fits(ARows[i]) && (ARows[i + 1].X > 0 && ARows[i + 1].X < 1) &&
        (!ADeviceWorld || fits(ARows[i + 1]))) {
      keep[i] = false;
      continue;
    }
    kept = i;
    keptPlace = p;
  }
  return keep;
}

// The calculated curve points of the kept rows, by the rule TGClass_Table::CalculateCurvePoints
// follows for a table holding those rows (MakeCurvePoints).
TCurveAreaPoints CurvePointsOf(const std::vector<TChartCurveRow>& ARows, const std::vector<bool>& AKeep,
                               const TWO_System& AWorld, bool ADrawStair, bool ADrawToChartEnd) {
  TCurveAreaPoints pts;
  // Stairs can need two points per row, and two more may come at the chart ends. This is only
  // reserved space, not a limit.
  pts.reserve(ADrawStair ? 2 * ARows.size() + 2 : ARows.size() + 2);
  size_t i = 0;
  MakeCurvePoints(
      AWorld, ADrawStair, ADrawToChartEnd,
      [&](double& x, double& y, qint32& flag) {
        while (i < ARows.size() && !AKeep[i]) ++i;
        // AKeep must have one entry per row. Returning false tells MakeCurvePoints that the rows
        // are used up; this also holds when the last rows were all skipped.
        if (i >= ARows.size()) return false;
        const TChartCurveRow& row = ARows[i++];
        x = row.X;
        y = row.Y;
        flag = row.Mark;
        return true;
      },
      [&](qint32 pageY, qint32 pageX, qint32 flag, bool) { pts.push_back({pageY, pageX, 0, flag, 0}); });
  return pts;
}

}  // namespace

// Works in stages: read the rows, clean them, drop those that change nothing, make curve points,
// draw the area. Each stage relies on the one before it: thinning and point making convert to
// whole page units, which only cleaned rows allow.
void TGClass_DrawQXChart::IntDrawCurve(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                       const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                                       const TGClass_Table* APictures, TGClass_SignOutLine* ASignOutLine, bool ADrawStair,
                                       bool ADrawToChartEnd, bool ASpiegelX, bool ASpiegelY,
                                       TGClass_QXTimeLineAxis* ATimeAxis, const std::vector<TChartCurveRow>* ARows) {
  if (!APictures || !ASignOutLine) return;
  // Both vectors have to stay in this scope to the end, as ARows and values may refer to them.
  std::vector<TChartCurveRow> read, copyRows;
  // A caller that has already read the table can hand its rows over. Only the number of rows is
  // compared, so they must come from this very table in its present state; with another count the
  // table is read again.
  if (!ARows || ARows->size() != size_t(APictures->RecordCount())) {
    read = ReadChartCurveRows(APictures);
    ARows = &read;
  }
  const std::vector<TChartCurveRow>& values = CurveRows(*ARows, copyRows);
  const bool logarithmic = ATimeAxis && ATimeAxis->AxisScale() && ATimeAxis->AxisScale()->LogScale();
  // Rows that land where the row kept before them lands add nothing to what is drawn and are
  // left out before the curve points are made. On a device the place is the device pixel,
  // unless the time scale is logarithmic (its mapping follows the page points), the Y axis
  // is mirrored or the area is hatched by a sign that is laid out in page units; into an
  // export group every page point is written.
  const TGClass_GraphicSign* sign = ASignOutLine->Sign();
  // The order of the tests matters: SignDefs is looked into only after it was found to exist. A
  // missing or empty sign counts as plain, because then no hatching depends on page points.
  const bool plainArea = !sign || sign->IsEmptySign() || !sign->SignDefs() || sign->SignDefs()->SignType() == FTQL_Brush;
  const bool byDevice = ADrawDC && !AExpBlock && !logarithmic && !ASpiegelY && plainArea;
  // A null device world selects the comparison by page points, which drops fewer rows.
  const std::vector<bool> keep = CurveRowsToKeep(values, AChartWorld, byDevice ? &AWorld : nullptr, ASpiegelX);
  const TCurveAreaPoints points = CurvePointsOf(values, keep, AChartWorld, ADrawStair, ADrawToChartEnd);
  // The chart frame as the curve points lie: first the mirrored page y, then the page x.
  const qint32 y0 = AChartWorld.ConWY(0);
  // This must use the same mirroring as the curve points. With y0 = 1000, the value 1 at page y
  // 200 and x edges at 100 and 900, the frame is 1000, 100, 1800, 900.
  const TIntRect frame{y0, AChartWorld.ConWX(0), y0 + (y0 - AChartWorld.ConWY(1)), AChartWorld.ConWX(1)};
  quint8 options = MakeCurveAreaOptions(ASpiegelX, ASpiegelY, false, true, true, false, false);
  double logarithmicMax = 0;
  if (logarithmic) {
    // ATimeAxis cannot be null in this branch, since logarithmic is true only with an axis and its
    // scale.
    options |= cao_Logarithmic;
    // The axis maximum as the curve area has always read it: with six decimals.
    logarithmicMax = TextToFloatOrNaN(FloatToStrFixedDot(double(ATimeAxis->EndCounter - 1) * ATimeAxis->Stepper, 6));
  }
  DrawTableCurveArea(AWorld, ADrawDC, AExpBlock, ADrawOpt, Layer(), frame, points, ASignOutLine, options,
                     logarithmicMax);
}

void TGClass_DrawQXChart::IntDrawCurveLine(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                           const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                                           const TGClass_Table* APictures, TGClass_Line* ALine, bool ASpiegelX) {
  if (!APictures || !ALine) return;
  // The line is copied into the outline of a temporary sign, because IntDrawCurve takes its line
  // from there. The object is released on return.
  TQuarloPtr<TGClass_SignOutLine> sign = TGClass_SignOutLine::CreateRoot();
  sign->OutLine()->AssignClass(ALine);
  // Passing no time axis keeps the curve out of the logarithmic branch; only the mirroring in time
  // is handed through.
  IntDrawCurve(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt, APictures, sign.get(), false, false, ASpiegelX, false,
               nullptr);
}

void TGClass_DrawQXChart::IntDrawSymbols(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                         const TWO_System& AChartWorld, const TGClass_Table* APictures,
                                         TGClass_DataSeqSymbol* ASymbol) {
  // Unlike the series points, these symbols are drawn from the stored object without a copy, and
  // the unit square applies whatever the chart type is.
  if (!APictures || !ASymbol || !ASymbol->Symbol()) return;
  const qint32 w = ASymbol->XWide(), h = ASymbol->YWide();
  std::vector<TSymbolBox> boxes;
  boxes.reserve(size_t(APictures->RecordCount()));
  for (int i = 0; i < APictures->RecordCount(); ++i) {
    const TGClass_Record* r = APictures->GetRecord(i);
    const double x = r->GetValueReal(0), y = r->GetValueReal(1);
    if (!InUnit(x) || !InUnit(y)) continue;  // also every value that is no number
    boxes.push_back(SymbolBoxAt(AChartWorld.ConWX(x), AChartWorld.ConWY(y), w, h));
  }
  TPreparedSymbol(ASymbol->Symbol()).DrawAll(ADrawDC, AExpBlock, AWorld, Layer(), boxes);
}

void TGClass_DrawQXChart::IntDrawHorizontalLine(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                                const TWO_System& AChartWorld, double ASMinSTamp, double ASMaxSTamp,
                                                double AValue, TGClass_Line* ALine) {
  // IntDrawLineSpecials passes -1 for a value it does not have; the range test turns that into no
  // line.
  if (!ALine || !InUnit(AValue) || !Finite(ASMinSTamp, ASMaxSTamp)) return;
  // Each end is limited on one side only: a series from -0.3 to 0.7 gives a line from 0 to 0.7. A
  // span wholly outside the chart has to be turned away before: 1.2 to 1.5 would give a line from
  // 1.2 back to 1.
  ALine->DrawWorld(ADrawDC, AExpBlock, AWorld, Layer(), AChartWorld.ConWX(std::max(ASMinSTamp, 0.0)), AChartWorld.ConWY(AValue),
                   AChartWorld.ConWX(std::min(ASMaxSTamp, 1.0)), AChartWorld.ConWY(AValue));
}

void TGClass_DrawQXChart::IntDrawLineSpecials(TGClass_QXTimeLineSpecials* ALineSpecials, TDeviceContext* ADrawDC,
                                              TG_Quarlo* AExpBlock, const TWO_System& AWorld, const TWO_System& AChartWorld,
                                              const TQL_DrawOptions& ADrawOpt,
                                              const TSummaryStatisticResults& AFullStatisticResults,
                                              const TSummaryStatisticResults& ARangeStatisticResults) {
  if (!ALineSpecials) return;
  // The comparisons are negated so that limits that are no numbers also end here. A series that
  // only touches the chart edge, with its minimum at 1 or its maximum at 0, gets no lines either.
  if (!(AFullStatisticResults.NSerieMinX < 1) || !(AFullStatisticResults.NSerieMaxX > 0)) return;
  const TGClass_QXTimeLineChart* tl = QXChart()->TimeLineChart();
  const bool spiegel = tl && tl->TimeAxis() && tl->TimeAxis()->AxisScale() && tl->TimeAxis()->AxisScale()->Spiegel();
  for (TGClass_QXTimeLineSpecial* l : ALineSpecials->Lines()) {
    if (!l->ShowLine()) continue;
    // The time range setting chooses which statistic the value comes from. The length of the line
    // is taken from the full results in both cases.
    const TSummaryStatisticResults& st = l->CalcTimeRange() == tlslo_full ? AFullStatisticResults : ARangeStatisticResults;
    // A trend line has a calculated table instead of a single value. Its curve is drawn first,
    // then its bands and last its texts, so that the texts stay readable on top.
    if (l->IsTrendLine()) {
      IntDrawCurveLine(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt, l->CalcResultPictures(), l->Line(), spiegel);
      IntDrawVisResultsTables(l->CurveVisualResults(), ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
      IntDrawRegressionTexts(l->RegressionTextResults(), ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
      continue;
    }
    // The start value lies below the unit square, so a line type without a case below draws
    // nothing.
    double v = -1;
    switch (l->SLineType()) {
      case tlsl_min: v = st.NRes_Min; break;
      case tlsl_mean: v = st.NRes_Mean; break;
      case tlsl_max: v = st.NRes_Max; break;
      case tlsl_median: v = st.NRes_Median; break;
      case tlsl_weightedAvarage: v = st.NRes_WeightedAvarage; break;
      // The macro value counts only when its calculation succeeded; otherwise -1 suppresses the
      // line.
      case tlsl_macro: v = l->MacroValueOK ? l->NMacroValue : -1; break;
      default: break;
    }
    IntDrawHorizontalLine(ADrawDC, AExpBlock, AWorld, AChartWorld, AFullStatisticResults.NSerieMinX,
                          AFullStatisticResults.NSerieMaxX, v, l->Line());
  }
}

void TGClass_DrawQXChart::IntDrawVisResultsTables(TGClass_CurveVisualResults* AVisResults, TDeviceContext* ADrawDC,
                                                  TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                                  const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  if (!AVisResults) return;
  for (TGClass_CurveVisualResult* v : AVisResults->Results()) {
    // Line and symbols are switched on separately, and the two band switches apply to both. High
    // and low band share one line and one symbol.
    if (v->ShowLine()) {
      if (v->ShowHighBand())
        IntDrawCurveLine(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt, v->TABLE_HighBand(), v->CurveLine(), false);
      if (v->ShowLowBand())
        IntDrawCurveLine(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt, v->TABLE_LowBand(), v->CurveLine(), false);
    }
    if (v->ShowSymbol()) {
      if (v->ShowHighBand()) IntDrawSymbols(ADrawDC, AExpBlock, AWorld, AChartWorld, v->TABLE_HighBand(), v->CurveSymbol());
      if (v->ShowLowBand()) IntDrawSymbols(ADrawDC, AExpBlock, AWorld, AChartWorld, v->TABLE_LowBand(), v->CurveSymbol());
    }
  }
}

void TGClass_DrawQXChart::IntDrawRegressionTexts(TGClass_RegressionTextResults* ARegressionTextResults, TDeviceContext* ADrawDC,
                                                 TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                                 const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  if (!ARegressionTextResults) return;
  const auto within = [](double v) { return CompareFloatNaN(v, 0) >= 0 && CompareFloatNaN(v, 1) <= 0 && std::isfinite(v); };
  for (TGClass_RegressionTextResult* r : ARegressionTextResults->Results()) {
    const double x = r->RxPos(), y = r->RyPos();
    if (!Finite(x, y)) continue;  // never a device coordinate from a value that is no number
    // Without clipping, a text at x = 1.1 is drawn beside the chart; with it, both coordinates
    // must lie in 0 to 1.
    if (r->ClipText() && !(within(x) && within(y))) continue;
    // Each result brings its own font, so the text object is made anew for each one.
    TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
    text->PrepareSimpleText(this, Layer(), r->Font());
    text->PointTextOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, AChartWorld.ConWX(x), AChartWorld.ConWY(y), r->DisplayText());
  }
}

// --- circle chart ------------------------------------------------------------------------------

bool CirclePointToDevice(double X, double Y, qint32 ACx, qint32 ACy, qint32 AR, QPoint& APoint) {
  // Finiteness is tested first because a value that is no number would pass both comparisons with
  // X. Y is not limited. On false, APoint stays as the caller had it.
  if (!std::isfinite(X) || !std::isfinite(Y) || X < -1 || X > 1) return false;
  // Both axes run against the page: positive X lies left of the centre and positive Y above it.
  // With the centre at (500, 500) and a radius of 400, the point (0.5, 0.25) lands at (300, 400).
  APoint = QPoint(qint32(std::lround(ACx - X * AR)), qint32(std::lround(ACy - Y * AR)));
  return true;
}

void TGClass_DrawQXChart::DrawCircleTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                                             const TWO_System& AChartWorld, TGClass_QXChartCircle* ACircle) {
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  if (!t || !ACircle) return;
  const qint32 cx = AChartWorld.ConWX(0), cy = AChartWorld.ConWY(0), R = AChartWorld.ConWS(1);
  // The start and end points of the arc are the same, at the right of the box, which makes it a
  // full circle.
  if (t->Contour())
    t->Contour()->DrawArcChordPie(ADrawDC, ATemplateBlock, AWorld, Layer(), SymArc, cx - R, cy - R, cx + R, cy + R, cx + R, cy,
                                  cx + R, cy);
  // IntDrawCircleChart draws the lines to the segment points but does not call this calculation
  // itself, so the template has to be drawn before it.
  ACircle->CalcSegmentPoints(1, 0);
}

void TGClass_DrawQXChart::IntDrawCircleChart(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                             const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                                             TGClass_QXChartCircle* ACircle) {
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  TGClass_ValueAxisParams* a =
      ACircle && ACircle->QXChartAxisCircle() ? ACircle->QXChartAxisCircle()->AxisParams() : nullptr;
  if (!t || !a) return;
  TG_Quarlo* B = CheckExportBlock(AParentClass, QStringLiteral("ChartTemplate"));
  const TWO_System& W = AChartWorld;
  const qint32 cx = W.ConWX(0), cy = W.ConWY(0), R = W.ConWS(1);
  const bool labels = t->Labels() && t->Labels()->DoDraw();
  TGClass_Font* font = t->Labels() ? t->Labels()->Font() : nullptr;
  double lx = 0;
  quint16 align = kAlignCentreBottom;
  // The label column moves to the left or right edge of the circle and the alignment turns the
  // text outwards. Without either flag it stays on the centre line; if both were set, the right
  // side would win.
  if (font && font->TextAlignLeft()) lx = -1, align = kAlignRightBottom;
  if (font && font->TextAlignRight()) lx = 1, align = kAlignLeftBottom;
  const auto label = [&](double value, double y) {
    if (labels) WorldText(ADrawDC, B, AWorld, W, ADrawOpt, font, lx, y, FloatToStrFixedDot(value, a->Decimals()), align);
  };
  // This comes before the first read of the start value, end value, step and divisions, so that
  // labels and circles work with the axis as calculated.
  a->CalculateDrawing();
  // The end value belongs to the rim and the start value to the centre. The help circles between
  // them put their labels at y = -r, where the circle crosses the vertical axis.
  label(a->EndValue(), -1);
  label(a->StartValue, 0);
  const double range = a->EndValue() - a->StartValue;
  const auto circle = [&](double r) {
    const qint32 d = W.ConWS(r);
    if (t->HelpDivisions())
      t->HelpDivisions()->DrawArcChordPie(ADrawDC, B, AWorld, Layer(), SymArc, cx - d, cy - d, cx + d, cy + d, cx + d, cy, cx + d, cy);
  };
  if (a->UseAnzahlHaupt()) {
    // The divisions split the radius into one more part than there are circles, as the rim is
    // drawn by the contour. With 3 divisions the radii are 0.75, 0.5 and 0.25.
    for (int k = a->AnzahlHaupt(); k >= 1; --k) {
      const double r = double(k) / (a->AnzahlHaupt() + 1);
      circle(r);
      label(a->ReNormiereEinzelWert(r), -r);
    }
  } else if (a->Step() > 0 && std::isfinite(range / a->Step())) {
    // As many help circles as the axis may have ticks, never more.
    const qint64 n = qint64(std::clamp(std::trunc(range / a->Step()) - 1, 0.0, double(kMaxAxisTicks)));
    // One is taken off the count because the last step is the rim. From 0 to 100 with step 20
    // there are 5 steps and 4 circles, at 80, 60, 40 and 20. A range shorter than two steps gives
    // none.
    for (qint64 k = n; k >= 1; --k) {
      const double value = a->StartValue + a->Step() * double(k);
      const double r = a->NormiereEinzelWert(value);
      circle(r);
      label(value, -r);
    }
  }
  for (int i = 0; i < ACircle->SegmentPointCount(); ++i) {
    double x = 0, y = 0;
    // A segment without a point is passed over; the others get a line from the centre.
    if (ACircle->GetAngleSemgentPoint(i, x, y)) WorldLine(ADrawDC, B, AWorld, W, t->MainDivisions(), 0, 0, x, y);
  }
  TGClass_QXChartSeries* series = QXChartParams()->Series();
  // Without series the function ends with the axis and the divisions already drawn.
  if (!series) return;
  TG_Quarlo* S = CheckExportBlock(AParentClass, QStringLiteral("ChartSeries"));
  for (TGClass_QXChartSerie* s : series->Series()) {
    const TGClass_Table* pics = s->Pictures();
    if (!pics) continue;
    // Made once per series and shared by all its points, so the loop below needs no copy per
    // record.
    TQuarloPtr<TGClass_GraphicSymbol> symbol = UnscaledCopy(s->Symbol());
    const qint32 w = s->Symbol() ? s->Symbol()->XWide() : 0, h = s->Symbol() ? s->Symbol()->YWide() : 0;
    TGClass_QXChartLineConnection* lc = s->QXChartLineConnection();
    auto poly = TGClass_DrawPolyLine::CreateRoot();
    poly->GetBasic()->SetLayer(Layer());
    if (lc && lc->PolyCurve()) poly->PolyCurve()->AssignClass(lc->PolyCurve());
    // A null pointer here means no labels, either because there are no settings or because they
    // are switched off. The code below tests only this pointer.
    TGClass_QXChartPointLabel* pl = s->PointLabel() && s->PointLabel()->DrawLabel() ? s->PointLabel() : nullptr;
    TQuarloPtr<TGClass_DrawText> labelText;
    if (pl) {
      labelText = TGClass_DrawText::CreateRoot();
      labelText->PrepareSimpleText(this, Layer(), pl->Font());
    }
    const TGClass_TickLine* tick = pl ? pl->TickLine() : nullptr;
    const qint32 L = tick ? tick->TickLength() : 0;
    for (int i = 0; i < pics->RecordCount(); ++i) {
      QPoint p;
      const TGClass_Record* r = pics->GetRecord(i);
      if (!CirclePointToDevice(r->GetValueReal(0), r->GetValueReal(1), cx, cy, R, p)) continue;
      if (s->Symbol()) DrawSymbolAt(ADrawDC, S, symbol.get(), AWorld, Layer(), p.x(), p.y(), w, h);
      // With labels off the text stays empty, so the branch below is not entered and labelText,
      // which is then null, is not used.
      const QString text = pl ? r->GetValue(2) : QString();
      if (!text.isEmpty()) {
        // The tick leaves the symbol's upper right corner and runs L right and L up; the text
        // stands on its end.
        const qint32 x1 = p.x() + w / 2 + 5, y1 = p.y() - h / 2 - 5;
        // For a point at (300, 400) with a 20 x 20 symbol and L = 30, the tick runs from (315,
        // 385) to (345, 355).
        if (tick && tick->Line()) tick->Line()->DrawWorld(ADrawDC, S, AWorld, Layer(), x1, y1, x1 + L, y1 - L);
        labelText->AlignedTextOut(ADrawDC, S, AWorld, ADrawOpt, kAlignLeftBottom, false, x1 + L, y1 - L, text, false);
      }
      // Points refused by CirclePointToDevice do not get here, so the connection joins their
      // neighbours. A point is added whether or not the series has a symbol.
      if (lc && lc->DrawConnection()) poly->PolyPoints()->AddSimplePoint(p.x(), p.y());
    }
    // The points are gathered during the loop and the line is drawn after it, so here the
    // connection lies over symbols and labels, while in the other point charts it lies below them.
    if (lc && lc->DrawConnection() && poly->PolyPoints()->PointCount() >= 2) {
      if (lc->Line()) poly->SignOutLine()->OutLine()->AssignClass(lc->Line());
      poly->SimpleSignOutLineOut(ADrawDC, S, AWorld, ADrawOpt, QLDT_OutLine | QLDT_ForceOpenPoly);
    }
  }
}
