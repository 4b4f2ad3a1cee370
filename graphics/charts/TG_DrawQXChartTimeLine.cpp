// The series of a time-line chart in their passes: curves, bars and stacks under the chart
// contour; calculated lines, regression and generator results, symbols and labels above it.
// Fixed lines lie in the calculated-line pass, checked fixed lines in every pass (so above the
// symbols and labels of the series before them). Summed stacks are drawn per time step, one
// segment on the other; trend stacks as areas between neighbouring time steps.
#include <algorithm>
#include <cmath>
#include <map>

#include <QPaintEngine>
#include <QPainter>

#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "platform/DeviceContext.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

// Draws time-line series from their picture tables, whose rows hold positions as fractions of the
// chart, 0 to 1 between its edges. IntDrawTimeLineSeries drives the work: it goes through the
// whole series list once per pass and hands each serie to the method for bars, stacks, curves,
// symbols or labels that the pass calls for. Rows outside the unit range or without a number are
// mostly left out one by one, so a gap in the data does not stop a serie. Stack tables hold one
// row per source for each time step, with values already summed up over the sources.
bool InUnit(double v) { return v >= 0 && v <= 1; }

}  // namespace

// X is expected within 0 to 1 and Y to be finite; the caller filters both. AWide / 2 is an integer
// division, so a width of 5 gives a bar from -2 to +2 around its middle.
TBarRect TimeLineBar(double X, double Y, const TWO_System& W, const TBarBaseInfo& ABase, qint32 AWide, qint32 AXOffset,
                     bool AComplete) {
  TBarRect r;
  const qint32 xL = W.ConWX(0), xR = W.ConWX(1);
  r.Left = W.ConWX(X) + AXOffset - AWide / 2;
  r.Right = W.ConWX(X) + AWide / 2 + AXOffset;
  if (!AComplete) {
    // The edges are ordered by min and max first because ConWX(0) may be greater than ConWX(1),
    // and std::clamp needs its lower bound not to exceed the upper one.
    r.Left = std::clamp(r.Left, std::min(xL, xR), std::max(xL, xR));
    r.Right = std::clamp(r.Right, std::min(xL, xR), std::max(xL, xR));
  }
  // A value beyond the chart is cut at the edge, and ClosedTop is set only for a value inside, so
  // a cut bar gets no line across its end.
  if (Y < 0)
    r.Top = W.ConWY(0);
  else if (Y > 1)
    r.Top = W.ConWY(1);
  else
    r.Top = W.ConWY(Y), r.ClosedTop = true;
  r.Base = ABase.Y;
  r.ClosedBase = ABase.Closed;
  return r;
}

// Where bars start: at the zero line when the left axis holds 0, else at the edge nearer to
// it (the top for an axis wholly below 0).
TBarBaseInfo TimeLineBarBase(TGClass_ValueAxisParams* ALeft, const TWO_System& W) {
  // The fallback without a left axis: the lower chart edge, marked open.
  TBarBaseInfo b{W.ConWY(0), false};
  if (!ALeft) return b;
  // Comes first, as the ends of the axis are read right after it.
  ALeft->CalculateDrawing();
  const double range = ALeft->EndValue() - ALeft->StartValue;
  // The position of zero as a fraction of the axis: from -10 to 30 it is 10 / 40 = 0.25. An axis
  // without extent gives NAN, which fails both comparisons of InUnit and so falls through to the
  // edges.
  const double z = range != 0 ? -ALeft->StartValue / range : NAN;
  if (InUnit(z)) return {W.ConWY(z), true};
  // From 5 to 25 z is -0.25 and the bars start at the lower edge; from -30 to -10 z is 1.5 and
  // they start at the upper one. Either base is open, since zero itself is not shown.
  return {ALeft->EndValue() < 0 ? W.ConWY(1) : W.ConWY(0), false};
}

// The order of this list matters: the sources of a stack are given as positions in it, counted
// from 1. An empty list is returned when a link of the chain is missing.
QList<TGClass_QXTimeLineSerie*> TGClass_DrawQXChart::TimeLineSeriesList() const {
  const TGClass_QXTimeLineDrawSeries* d = QXChartParams() ? QXChartParams()->TimeLineDrawSeries() : nullptr;
  return d && d->Series() ? d->Series()->Series() : QList<TGClass_QXTimeLineSerie*>();
}

bool TGClass_DrawQXChart::TimeAxisChart_DataTimes(TDateTime& MinTimeStamp, TDateTime& MaxTimeStamp) {
  const TGClass_QXTimeLineDrawSeries* d = QXChartParams() ? QXChartParams()->TimeLineDrawSeries() : nullptr;
  // On false both times keep the values the caller had in them.
  if (!d || !d->Series()) return false;
  MinTimeStamp = d->Series()->MinTimeStamp;
  MaxTimeStamp = d->Series()->MaxTimeStamp;
  return true;
}

// Null without parameters or a template, as for the two getters that follow; callers have to
// expect that.
TGClass_Line* TGClass_DrawQXChart::TimeAxisChart_ContourLine() {
  return QXChartParams() && QXChartParams()->ChartTemplate() ? QXChartParams()->ChartTemplate()->Contour() : nullptr;
}
TGClass_Line* TGClass_DrawQXChart::TimeAxisChart_MainDivisionsLine() {
  return QXChartParams() && QXChartParams()->ChartTemplate() ? QXChartParams()->ChartTemplate()->MainDivisions() : nullptr;
}
TGClass_Line* TGClass_DrawQXChart::TimeAxisChart_HelpDivisionsLine() {
  return QXChartParams() && QXChartParams()->ChartTemplate() ? QXChartParams()->ChartTemplate()->HelpDivisions() : nullptr;
}

// Fills each bar as a closed polygon and strokes its edges one by one, because a bar cut at a
// chart edge must stay open there. The left axis decides where bars start, so a value below zero
// hangs down: on an axis from -10 to 30 the value -5 lies at 0.125, under the base at 0.25.
void TGClass_DrawQXChart::IntDrawBalken(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                        const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                                        TGClass_QXTimeLineSerie* ASerie, TGClass_ValueAxisParams* ALeftYAxis) {
  TGClass_QXTimeLineGraphic* g = ASerie ? ASerie->Graphic() : nullptr;
  const TGClass_Table* pics = ASerie ? ASerie->Pictures() : nullptr;
  if (!g || !pics) return;
  // The restriction to breaks holds only while the curve itself is broken.
  const bool breakOnly = g->BarBreakOnly() && g->BreakCurve();
  auto poly = TGClass_DrawPolyLine::CreateRoot();
  poly->GetBasic()->SetLayer(Layer());
  if (g->BarSignOutLine()) poly->SignOutLine()->AssignClass(g->BarSignOutLine());
  // Points into the polygon object and not into the settings of the serie. Style 0 is treated as
  // no outline.
  TGClass_Line* line = poly->SignOutLine()->OutLine();
  const bool outline = line && line->Style() != 0;
  const TBarBaseInfo base = TimeLineBarBase(ALeftYAxis, AChartWorld);
  for (int i = 0; i < pics->RecordCount(); ++i) {
    const TGClass_Record* rec = pics->GetRecord(i);
    const double x = rec->GetValueReal(0), y = rec->GetValueReal(1);
    // y needs only to be finite, since TimeLineBar cuts it to the chart; a row whose x is outside
    // is dropped.
    if (!InUnit(x) || !std::isfinite(y)) continue;
    // Column 4 has to be 1 for a bar; the symbols test the same column for 2.
    if (breakOnly && rec->GetValueReal(4) != 1) continue;
    const TBarRect b = TimeLineBar(x, y, AChartWorld, base, g->BarWide(), g->BarXOffset(), g->BarComplete());
    TGClass_PolyPoints* pts = poly->PolyPoints();
    // One polygon object serves all bars, so the points of the bar before must go first.
    pts->Clear();
    pts->AddSimplePoint(b.Left, b.Top);
    pts->AddSimplePoint(b.Left, b.Base);
    pts->AddSimplePoint(b.Right, b.Base);
    pts->AddSimplePoint(b.Right, b.Top);
    poly->SimpleSignOutLineOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, QLDT_BackFill | QLDT_ForceClosePoly);
    if (!outline) continue;
    line->DrawWorld(ADrawDC, AExpBlock, AWorld, Layer(), b.Left, b.Top, b.Left, b.Base);
    line->DrawWorld(ADrawDC, AExpBlock, AWorld, Layer(), b.Right, b.Top, b.Right, b.Base);
    if (b.ClosedTop) line->DrawWorld(ADrawDC, AExpBlock, AWorld, Layer(), b.Left, b.Top, b.Right, b.Top);
    if (b.ClosedBase) line->DrawWorld(ADrawDC, AExpBlock, AWorld, Layer(), b.Right, b.Base, b.Left, b.Base);
  }
}

// Draws each time step on its own. In the stacked types a segment reaches from the top of the one
// before to its own value, so the values must be running sums: parts of 0.2, 0.3 and 0.1 are
// stored as 0.2, 0.5 and 0.6. The type qxtsBar puts the sources side by side instead, each from
// the base.
void TGClass_DrawQXChart::IntDrawStack(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                       const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                                       TGClass_QXTimeLineSerie* ASerie) {
  TGClass_QXTimeLineAggregation* ag = ASerie ? ASerie->Aggregation() : nullptr;
  TGClass_QXTimeLineStackGraphic* sg = ASerie ? ASerie->StackGraphic() : nullptr;
  const TGClass_Table* pics = ASerie ? ASerie->Pictures() : nullptr;
  const TGClass_IDList* sources = ag ? ag->SourceSeries() : nullptr;
  if (!sg || !pics || !sources || sources->Count() == 0) return;
  const QList<TGClass_QXTimeLineSerie*> all = TimeLineSeriesList();
  const int c = int(sources->Count());
  // Step i and source j are in row i * c + j. The division drops an incomplete last step.
  const int m = pics->RecordCount() / c;
  const TGClass_QXTimeLineChart* tl = QXChart()->TimeLineChart();
  const TGClass_ValueAxisParams* left = tl && tl->LeftYAxis() ? tl->LeftYAxis()->AxisParams() : nullptr;
  // The base is at the other end of the chart when the left axis is mirrored.
  const double b0 = left && left->Spiegel() ? 1 : 0;
  const TQXTimeLineStackGraphicType type = sg->StackGraphicType();
  const qint32 xL = std::min(AChartWorld.ConWX(0), AChartWorld.ConWX(1)), xR = std::max(AChartWorld.ConWX(0), AChartWorld.ConWX(1));
  auto poly = TGClass_DrawPolyLine::CreateRoot();
  poly->GetBasic()->SetLayer(Layer());
  for (int i = 0; i < m; ++i) {
    double T = 0;
    for (int j = 0; j < c; ++j) {
      const double v = pics->GetRecord(i * c + j)->GetValueReal(1);
      // With running sums the largest value of a step is its total.
      if (std::isfinite(v)) T = std::max(T, v);
    }
    // Skips a step without a positive value, which also keeps the percent division below away from
    // zero.
    if (T == 0) continue;
    qint32 yb = AChartWorld.ConWY(b0);
    const double x0 = pics->GetRecord(i * c)->GetValueReal(0);
    // The left edge of the bar group, centred on the step: three bars of 10 with a spacing of 2
    // take 34, so the group starts 17 left of the middle and its bars at 0, 12 and 24 from there.
    const qint32 group = AChartWorld.ConWX(std::isfinite(x0) ? x0 : 0) - (sg->BarWidth() * c + sg->BarSpacing() * (c - 1)) / 2;
    for (int j = 0; j < c; ++j) {
      const TGClass_Record* rec = pics->GetRecord(i * c + j);
      const double x = rec->GetValueReal(0);
      double v = rec->GetValueReal(1);
      // A skipped row does not move yb, so the next segment starts from the last one drawn.
      if (!InUnit(x) || !std::isfinite(v)) continue;
      // Scales the step to its total: 0.2, 0.5 and 0.6 become about 0.33, 0.83 and 1.
      if (type == qxtsPercent) v /= T;
      if (v < 0) continue;
      qint32 l = 0, r = 0;
      if (type == qxtsBar) {
        l = group + j * (sg->BarWidth() + sg->BarSpacing());
        r = l + sg->BarWidth();
      } else {
        l = AChartWorld.ConWX(x) - sg->StackWide() / 2;
        r = AChartWorld.ConWX(x) + sg->StackWide() / 2;
      }
      // Unless bars may stand out over the chart, both edges are held within it; a bar wholly
      // outside shrinks to no width.
      if (!sg->StackComplete()) {
        l = std::clamp(l, xL, xR);
        r = std::clamp(r, xL, xR);
      }
      const int number = int(sources->GetID(j));
      // The stored number counts from 1. A number outside the list gives no source, and the
      // polygon then keeps the style assigned last.
      const TGClass_QXTimeLineSerie* src = number >= 1 && number <= all.size() ? all[number - 1] : nullptr;
      if (src && src->Graphic() && src->Graphic()->StackSignOutLine())
        poly->SignOutLine()->AssignClass(src->Graphic()->StackSignOutLine());
      const qint32 yv = AChartWorld.ConWY(v);
      TGClass_PolyPoints* pts = poly->PolyPoints();
      pts->Clear();
      pts->AddSimplePoint(l, yb);
      pts->AddSimplePoint(l, yv);
      pts->AddSimplePoint(r, yv);
      pts->AddSimplePoint(r, yb);
      poly->SimpleSignOutLineOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, QLDT_BackFill | QLDT_ForceClosePoly);
      // The points run up, across and down, so the open line leaves out the lower edge; in a stack
      // the top of the segment below already marks it.
      if (poly->SignOutLine()->OutLine() && poly->SignOutLine()->OutLine()->Style() != 0)
        poly->SimpleSignOutLineOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, QLDT_OutLine | QLDT_ForceOpenPoly);
      // Bars standing side by side keep the common base.
      if (type != qxtsBar) yb = yv;
    }
  }
}

// Fills, for each source, the area between its line and that of the source before it, from one
// time step to the next. The values are running sums in the same row layout as in IntDrawStack. No
// outline is drawn here.
void TGClass_DrawQXChart::IntDrawStackFull(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                           const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                                           TGClass_QXTimeLineSerie* ASerie) {
  TGClass_QXTimeLineAggregation* ag = ASerie ? ASerie->Aggregation() : nullptr;
  TGClass_QXTimeLineStackGraphic* sg = ASerie ? ASerie->StackGraphic() : nullptr;
  const TGClass_Table* pics = ASerie ? ASerie->Pictures() : nullptr;
  const TGClass_IDList* sources = ag ? ag->SourceSeries() : nullptr;
  if (!sg || !pics || !sources || sources->Count() == 0) return;
  const QList<TGClass_QXTimeLineSerie*> all = TimeLineSeriesList();
  const int c = int(sources->Count());
  const int m = pics->RecordCount() / c;
  const bool percent = sg->StackGraphicType() == qxtsPercentTrend;
  // The value of source j at step i (a row without a number counts as 0) and its time.
  const auto value = [&](int i, int j) {
    const double v = pics->GetRecord(i * c + j)->GetValueReal(1);
    return std::isfinite(v) ? v : 0.0;
  };
  const auto time = [&](int i, int j) { return pics->GetRecord(i * c + j)->GetValueReal(0); };
  const auto largest = [&](int i) {
    double T = 0;
    for (int j = 0; j < c; ++j)
      if (InUnit(time(i, j))) T = std::max(T, value(i, j));
    return T;
  };
  auto poly = TGClass_DrawPolyLine::CreateRoot();
  poly->GetBasic()->SetLayer(Layer());
  // An area needs two neighbouring steps, so a single step draws nothing.
  for (int i = 0; i + 1 < m; ++i) {
    const double T1 = largest(i), T2 = largest(i + 1);
    // A step without a total leaves a gap on both of its sides and is never used as a divisor.
    if (T1 == 0 || T2 == 0) continue;
    // Each end is scaled by its own total: tops of 0.4 of 0.8 and 0.2 of 0.4 both become 0.5, a
    // level line.
    const double d1 = percent ? T1 : 1, d2 = percent ? T2 : 1;
    for (int j = 0; j < c; ++j) {
      const double xl = time(i, j), xr = time(i + 1, j);
      if (!InUnit(xl) || !InUnit(xr)) continue;
      // The first source starts from 0, later ones from the value of the source before, which
      // reads as 0 when its row has no number.
      const double lowL = j > 0 ? value(i, j - 1) / d1 : 0, lowR = j > 0 ? value(i + 1, j - 1) / d2 : 0;
      const double upL = value(i, j) / d1, upR = value(i + 1, j) / d2;
      const int number = int(sources->GetID(j));
      const TGClass_QXTimeLineSerie* src = number >= 1 && number <= all.size() ? all[number - 1] : nullptr;
      if (src && src->Graphic() && src->Graphic()->StackSignOutLine())
        poly->SignOutLine()->AssignClass(src->Graphic()->StackSignOutLine());
      const qint32 XL = AChartWorld.ConWX(xl), XR = AChartWorld.ConWX(xr);
      const qint32 yLowL = AChartWorld.ConWY(lowL), yUpL = AChartWorld.ConWY(upL);
      const qint32 yLowR = AChartWorld.ConWY(lowR), yUpR = AChartWorld.ConWY(upR);
      // Two polygons that together cover the quadrilateral between the lower and the upper
      // line, whichever way the lines cross.
      const QPoint first[] = {{XL, yLowL}, {XL, yUpL}, {XR, yLowR}, {XR, yUpR}};
      const QPoint second[] = {{XL, yLowL}, {XR, yLowR}, {XL, yUpL}, {XR, yUpR}};
      // The list holds pointers to the first points, without the array sizes, hence the fixed
      // count of four in the loop below.
      for (const auto* shape : {first, second}) {
        TGClass_PolyPoints* pts = poly->PolyPoints();
        pts->Clear();
        for (int k = 0; k < 4; ++k) pts->AddSimplePoint(shape[k].x(), shape[k].y());
        poly->SimpleSignOutLineOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, QLDT_BackFill | QLDT_ForceClosePoly);
      }
    }
  }
}

// Collects the positions to be shown and hands them over in one call. ARows may carry the rows
// already read for the curve; null makes the method read the table itself.
void TGClass_DrawQXChart::IntDrawTimeLineSymbols(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                                 const TWO_System& AChartWorld, TGClass_QXTimeLineSerie* ASerie,
                                                 const std::vector<TChartCurveRow>* ARows) {
  TGClass_QXTimeLineGraphic* g = ASerie ? ASerie->Graphic() : nullptr;
  const TGClass_Table* pics = ASerie ? ASerie->Pictures() : nullptr;
  if (!g || !pics || !g->Symbol()) return;
  const bool breakOnly = g->SymbolsBreakOnly() && g->BreakCurve();
  // The shown positions with six decimals, as the chart's tables keep them.
  const auto six = [](double v) { return std::round(v * 1e6) / 1e6; };
  // On a raster device in the copy mode a symbol drawn again at the box it was just drawn at
  // sets the same pixels once more: such a repeat is left out (every place is kept into an
  // export group and on vector devices, where each place is a shape of its own).
  auto* painter = dynamic_cast<TPainterDC*>(ADrawDC);
  // In other drawing modes a second drawing can change the pixels again, so a repeat counts as
  // such only in copy mode. A device that is no TPainterDC gives a null painter and keeps every
  // place.
  const bool skipRepeats = painter && !AExpBlock && ADrawDC->ROP2() == R2_COPYPEN &&
                           painter->Painter().paintEngine() &&
                           painter->Painter().paintEngine()->type() == QPaintEngine::Raster;
  QList<QPointF> shown;
  shown.reserve(pics->RecordCount());
  QPoint last;
  // Rows are matched to the table by index, so a list of another length is not used.
  if (ARows && ARows->size() != size_t(pics->RecordCount())) ARows = nullptr;
  for (int i = 0; i < pics->RecordCount(); ++i) {
    const double x = ARows ? (*ARows)[size_t(i)].X : pics->GetRecord(i)->GetValueReal(0);
    const double y = ARows ? (*ARows)[size_t(i)].Y : pics->GetRecord(i)->GetValueReal(1);
    if (!InUnit(x) || !InUnit(y)) continue;
    // The break mark is read from the table even when the positions come from ARows.
    if (breakOnly && pics->GetRecord(i)->GetValueReal(4) != 2) continue;
    // Rounding comes before the comparison of places, so that the place tested is the one that is
    // drawn: 0.12345678 becomes 0.123457.
    const QPointF p(six(x), six(y));
    if (skipRepeats) {
      const QPoint place(AChartWorld.ConWX(p.x()), AChartWorld.ConWY(p.y()));
      // Compares with the place kept last and not with earlier ones. The test for an empty list is
      // needed because last starts as (0, 0), which could be the place of the first symbol.
      if (!shown.isEmpty() && place == last) continue;
      last = place;
    }
    shown.append(p);
  }
  IntDrawPointList(ADrawDC, AExpBlock, AWorld, AChartWorld, shown, 0, 1, g->Symbol());
}

// Runs the passes in their drawing order, each over the whole series list, so that for example the
// symbols of the first serie still lie above the curve of the last.
void TGClass_DrawQXChart::IntDrawTimeLineSeries(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, TG_Quarlo* AExpBlockTemplate,
                                                const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXTimeLineChart* tl = QXChart()->TimeLineChart();
  TGClass_QXTimeLineSeries* series =
      QXChartParams()->TimeLineDrawSeries() ? QXChartParams()->TimeLineDrawSeries()->Series() : nullptr;
  if (!tl || !series) return;
  TGClass_QXTimeAxisRange* range = tl->TimeAxis() ? tl->TimeAxis()->AxisRange() : nullptr;
  // Without a usable time range there are no positions for the series, but the empty chart keeps
  // its contour.
  if (!range || !range->CanCalulate(series->MinTimeStamp, series->MaxTimeStamp)) {
    DrawTimeLineContour(ADrawDC, AExpBlockTemplate, AWorld, AChartWorld);
    return;
  }
  TG_Quarlo* B = CheckExportBlock(AParentClass, QStringLiteral("ChartSeries"));
  const bool mirrorX = tl->TimeAxis()->AxisScale() && tl->TimeAxis()->AxisScale()->Spiegel();
  TGClass_ValueAxisParams* left = tl->LeftYAxis() ? tl->LeftYAxis()->AxisParams() : nullptr;
  TGClass_ValueAxisParams* right = tl->RightYAxis() ? tl->RightYAxis()->AxisParams() : nullptr;
  const auto fixedLine = [&](TGClass_QXTimeLineSerie* s) {
    TGClass_QXTimeLineFixedLine* f = s->FixedLine();
    if (!f || !f->ShowLine()) return;
    // The value is turned into a chart fraction by the axis the line belongs to; without that axis
    // the line is left out. It spans the x range taken from the statistics of the serie.
    TGClass_ValueAxisParams* axis = f->AxisType() == tlca_aRight ? right : left;
    if (!axis) return;
    IntDrawHorizontalLine(ADrawDC, B, AWorld, AChartWorld, s->FullStatisticResults.NSerieMinX, s->FullStatisticResults.NSerieMaxX,
                          axis->NormiereEinzelWert(f->FixedValue()), f->Line());
  };
  // Each serie's pictures read once for its curve and its symbols.
  std::map<const TGClass_QXTimeLineSerie*, std::vector<TChartCurveRow>> read;
  const auto rowsOf = [&](const TGClass_QXTimeLineSerie* s) -> const std::vector<TChartCurveRow>* {
    auto it = read.find(s);
    // Filled on first use and kept for this call only. Inserting into a std::map leaves its other
    // elements in place, so pointers handed out earlier stay valid; the pictures must not change
    // between the passes.
    if (it == read.end()) it = read.emplace(s, ReadChartCurveRows(s->Pictures())).first;
    return &it->second;
  };
  const auto pass = [&](int n) {
    for (TGClass_QXTimeLineSerie* s : series->Series()) {
      const TQXTimeLineSerieType t = s->SerieType();
      // Both kinds of fixed lines are handled before the test for a graphic, so they are drawn
      // without one.
      if (t == qxtlsFixedLine) {
        if (n == 3) fixedLine(s);
        continue;
      }
      if (t == qxtlsCheckedFixedLine) {
        fixedLine(s);
        continue;
      }
      TGClass_QXTimeLineGraphic* g = s->Graphic();
      if (!g) continue;
      // A stack replaces the curve and the bars of its serie in pass 0; the later passes treat it
      // like the others.
      const bool stack = s->Aggregation() && s->Aggregation()->StatisticType() == tsm_Stack;
      switch (n) {
        case 0:
          if (!stack) {
            if (g->DrawCurve() && g->CurveSignOutLine())
              IntDrawCurve(ADrawDC, B, AWorld, AChartWorld, ADrawOpt, s->Pictures(), g->CurveSignOutLine(), g->DrawStair(),
                           g->DrawToEndOfChart(), mirrorX, false, tl->TimeAxis(), rowsOf(s));
            if (g->DrawBar()) IntDrawBalken(ADrawDC, B, AWorld, AChartWorld, ADrawOpt, s, left);
          } else if (s->StackGraphic() && s->StackGraphic()->DrawStack()) {
            const TQXTimeLineStackGraphicType st = s->StackGraphic()->StackGraphicType();
            // The two trend types are drawn as areas; the remaining types go step by step through
            // IntDrawStack.
            if (st == qxtsPercentTrend || st == qxtsStackTrend)
              IntDrawStackFull(ADrawDC, B, AWorld, AChartWorld, ADrawOpt, s);
            else
              IntDrawStack(ADrawDC, B, AWorld, AChartWorld, ADrawOpt, s);
          }
          break;
        case 1:
          // Uses the rows that the curve pass may have read before; a serie without a curve has
          // them read here.
          if (g->DrawSymbols()) IntDrawTimeLineSymbols(ADrawDC, B, AWorld, AChartWorld, s, rowsOf(s));
          break;
        case 2:
          if (s->DoDrawLabels())
            IntDrawPointLabels(ADrawDC, B, AWorld, AChartWorld, s->Pictures(), 0, 1, 2, g->Symbol(), g->PointLabel(), ADrawOpt,
                               g->DrawSymbols());
          break;
        case 3:
          if (s->CalculatedLines())
            IntDrawLineSpecials(s->CalculatedLines(), ADrawDC, B, AWorld, AChartWorld, ADrawOpt, s->FullStatisticResults,
                                s->RangeStatisticResults);
          break;
        case 4:
          if (t == qxtlsRegression && s->Regression()) {
            IntDrawVisResultsTables(s->Regression()->CurveVisualResults(), ADrawDC, B, AWorld, AChartWorld, ADrawOpt);
            IntDrawRegressionTexts(s->Regression()->RegressionTextResults(), ADrawDC, B, AWorld, AChartWorld, ADrawOpt);
          }
          break;
        case 5:
          if (t == qxtlsGenerator && s->Generator())
            IntDrawVisResultsTables(s->Generator()->CurveVisualResults(), ADrawDC, B, AWorld, AChartWorld, ADrawOpt);
          break;
        default: break;
      }
    }
  };
  // Has to precede the contour, which would otherwise be covered by filled bars and stacks.
  pass(0);
  DrawTimeLineContour(ADrawDC, AExpBlockTemplate, AWorld, AChartWorld);
  // This list and not the case numbers sets the order, with symbols and labels last. A new pass
  // needs both a case above and an entry here.
  for (int n : {3, 4, 5, 1, 2}) pass(n);
}
