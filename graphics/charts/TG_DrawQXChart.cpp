/*
 * Measures, places and draws a chart element whose form depends on its chart type. CalcDraw lets
 * CalculateStatistics set the axes, then measures labels and titles and keeps the margins in
 * FChartXOffset, FChartYOffset and the text distances. CreateChartWorld turns these margins and
 * the element's frame into the world that maps chart coordinates to the page. The refresh
 * rectangle, the axis lengths and the drawing rely on the same margins, so CalcDraw has to run
 * before them. IntDrawToDevice paints in layers, for most types background, design polygons and
 * symbols, template, series and design texts.
 */
#include "graphics/charts/TG_DrawQXChart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/NumberText.h"
#include "base/StringList.h"
#include "graphics/charts/TG_ChartUserElements.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// The width and height of AText in AFont on the page world.
QSize Extent(TGClass_Font* AFont, const TWO_System& APage, const QString& AText) {
  // Both stay 0 without a font, so a missing font shrinks a margin to its fixed gaps instead of
  // stopping the layout.
  qint32 w = 0, h = 0;
  if (AFont) AFont->GetTextExtend(APage, AText, w, h);
  return QSize(w, h);
}

// These four helpers accept nullptr and answer with "not drawn", no font, an empty title or no
// parameters, which lets the layout code chain them without testing each axis or option first.
bool Draws(const TGClass_TextDrawOption* o) { return o && o->DoDraw(); }
TGClass_Font* FontOf(const TGClass_TextDrawOption* o) { return o ? o->Font() : nullptr; }
QString TitleOf(const TGClass_QXChartAxis* a) { return a && a->ChartParameter() ? a->ChartParameter()->Title() : QString(); }
TGClass_ValueAxisParams* ParamsOf(const TGClass_QXChartAxis* a) { return a ? a->AxisParams() : nullptr; }

}  // namespace

// --- the element ---------------------------------------------------------------------------------

void TGClass_DrawQXChart::InitRuntime() {
  // The base class sets up its runtime state first; the legend items are a root object owned by
  // this element until FreeRuntime releases them.
  TGClass_GraphicElementar::InitRuntime();
  FLegendItems = TGClass_LegendItems::CreateRoot();
}

// Releases the legend items made in InitRuntime together with the element's own measurement data
// and data frame. A reset on an empty pointer does nothing, so data that was never created needs
// no test.
void TGClass_DrawQXChart::FreeRuntime() {
  TGClass_GraphicElementar::FreeRuntime();
  FLegendItems.reset();
  FOwnMesData.reset();
  FOwnDataFrame.reset();
}

void TGClass_DrawQXChart::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  if (Basic()) Basic()->SetIdentKind(QLOT_DrawQXChart);
}

// Assigns a help topic to each part of the chart. The parts are optional, so the set helper
// ignores nullptr; an explicit test is needed just where the code has to go through a part to
// reach its children.
void TGClass_DrawQXChart::InitHelp() {
  TGClass_GraphicElementar::InitHelp();
  SetHelpClassID(618);
  if (Basic()) Basic()->SetHelpClassID(619);
  TGClass_QXChartParams* p = QXChartParams();
  if (!p) return;
  p->SetHelpClassID(621);
  const auto set = [](TG_Quarlo* q, qint32 id) {
    if (q) q->SetHelpClassID(id);
  };
  if (TGClass_QXChart* c = p->QXChart()) {
    set(c, 622);
    if (TGClass_QXTimeLineChart* t = c->TimeLineChart()) {
      set(t, 683);
      if (TGClass_QXTimeLineAxis* a = t->TimeAxis()) {
        set(a, 702);
        set(a->AxisScale(), 706);
        set(a->AxisRange(), 704);
        set(a->AxisText(), 1669);
        // The outer test is needed because Font is fetched through AxisText before set can check
        // anything.
        if (a->AxisText()) set(a->AxisText()->Font(), 1671);
      }
      if (t->LeftYAxis()) {
        set(t->LeftYAxis(), 694);
        set(t->LeftYAxis()->AxisParams(), 700);
      }
      if (t->RightYAxis()) {
        set(t->RightYAxis(), 695);
        set(t->RightYAxis()->AxisParams(), 698);
      }
    }
    if (TGClass_QXChartXY* xy = c->XYChart()) {
      set(xy, 682);
      set(xy->XAxis(), 685);
      set(ParamsOf(xy->XAxis()), 687);
      set(xy->YAxis(), 686);
      set(ParamsOf(xy->YAxis()), 688);
    }
    if (TGClass_QXChartTriangle* tri = c->Triangle()) {
      set(tri, 643);
      set(tri->LeftEdge(), 676);
      set(tri->UpperEdge(), 677);
      set(tri->RightEdge(), 678);
    }
    if (c->PiperChart()) {
      set(c->PiperChart(), 638);
      set(c->PiperChart()->Params(), 639);
    }
    if (c->DurovChart()) {
      set(c->DurovChart(), 623);
      set(c->DurovChart()->Params(), 631);
    }
    if (c->GeneseChart()) {
      set(c->GeneseChart(), 626);
      set(c->GeneseChart()->Params(), 617);
    }
    if (TGClass_QXChartCircle* circle = c->CircleChart()) {
      set(circle, 8637);
      set(circle->QXChartAxisCircle(), 8703);
      set(circle->AngleParam(), 8702);
    }
    if (TGClass_QXChartStiff* st = c->StiffChart()) {
      set(st, 10784);
      set(st->QXChartAxisX(), 10790);
      set(st->QXTimeAxisRange(), 10794);
      set(st->ChartParamsLists(), 10801);
      set(st->SignOutLine(), 10807);
    }
    if (TGClass_QXSingleCharts* s = c->SingleCharts()) {
      set(s, 5465);
      set(s->SingleChartParams(), 5484);
      if (TGClass_QXChartDataSource* d = s->QXChartDataSource()) {
        set(d, 5466);
        set(d->PreSelection(), 5472);
        set(d->TableSelection(), 5473);
      }
      if (s->ChartTemplateSingleCharts()) {
        set(s->ChartTemplateSingleCharts(), 5506);
        set(s->ChartTemplateSingleCharts()->Contour(), 5508);
      }
    }
    set(c->GrainChart(), 6297);
    if (TGClass_QXChartHistogram* h = c->Histogram()) {
      set(h, 11163);
      if (TGClass_QXChartDataSource* d = h->QXChartDataSource()) {
        set(d, 11170);
        set(d->PreSelection(), 11172);
        set(d->TableSelection(), 11174);
      }
      set(h->XAxisHistogram(), 11176);
      set(h->YAxisHistogram(), 11183);
      set(h->QXTimeAxisRange(), 11182);
      set(h->SignOutLine(), 11168);
    }
    if (TGClass_QXChartBoxplot* b = c->Boxplot()) {
      set(b, 11185);
      if (TGClass_QXChartDataSource* d = b->QXChartDataSource()) {
        set(d, 11190);
        set(d->PreSelection(), 11192);
        set(d->TableSelection(), 11194);
      }
      set(b->XAXisBoxplot(), 11196);
      set(b->YAXisBoxplot(), 11202);
      set(b->QXTimeAxisRange(), 11204);
    }
  }
  set(p->Series(), 633);
  if (p->TimeLineDrawSeries()) set(p->TimeLineDrawSeries()->Series(), 484);
  if (TGClass_QXChartTemplate* t = p->ChartTemplate()) {
    set(t, 630);
    set(t->Labels(), 669);
    set(t->Parameters(), 670);
    set(t->Contour(), 673);
    set(t->MainDivisions(), 674);
    set(t->HelpDivisions(), 675);
  }
}

// Prefers the name given to this element and falls back to the general name in resource 1513,
// which GetObjName returns in either case.
QString TGClass_DrawQXChart::GetUserClassName() {
  const QString name = Basic() ? Basic()->ElementName() : QString();
  return name.isEmpty() ? ResStr(1513) : name;
}

QString TGClass_DrawQXChart::GetObjName() { return ResStr(1513); }

// Picks the node that stands for the content of the current chart type: usually the common series,
// but the type's own object where the data is kept there. Without parameters or a chart the
// element itself is returned. For a time line the result can be nullptr, when there is no series
// object.
TG_Quarlo* TGClass_DrawQXChart::TreeViewUI_DefaultClass() {
  TGClass_QXChartParams* p = QXChartParams();
  TGClass_QXChart* c = QXChart();
  if (!p || !c) return this;
  switch (ChartType()) {
    case qxtTimeLine: return p->TimeLineDrawSeries() ? p->TimeLineDrawSeries()->Series() : nullptr;
    case qxtSingleCharts: return c->SingleCharts();
    case qxtStiff: return c->StiffChart();
    case qxtBoxplot: return c->Boxplot();
    case qxtHistogram: return c->Histogram();
    case qxtDurovN: return c->DurovN();
    default: return p->Series();
  }
}

// Passes on the text collected in PictureProblems; solution number 0 goes with an empty solution
// text.
void TGClass_DrawQXChart::GetProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  ProblemInfo.ProblemMsg = 1180;
  ProblemInfo.SolutionMsg = 0;
  ProblemInfo.ProblemText = PictureProblems;
  ProblemInfo.SolutionText.clear();
}

// Adds at most two entries: the protocol of the current chart type, then PictureProblems. Empty
// texts are left out, and types without a protocol of their own contribute just the second entry.
void TGClass_DrawQXChart::GetProtokoll(TStringList& AProtocol) {
  TGClass_QXChart* c = QXChart();
  if (!c) return;
  QString text;
  switch (ChartType()) {
    case qxtGeneseBbg: text = c->GeneseChart() && c->GeneseChart()->Params() ? c->GeneseChart()->Params()->Protokoll() : QString(); break;
    case qxtPiper: text = c->PiperChart() && c->PiperChart()->Params() ? c->PiperChart()->Params()->Protokoll() : QString(); break;
    case qxtDurov: text = c->DurovChart() && c->DurovChart()->Params() ? c->DurovChart()->Params()->Protokoll() : QString(); break;
    case qxtSchoeller: text = c->SchoellerChart() ? c->SchoellerChart()->Protokoll : QString(); break;
    case qxtStiff: text = c->StiffChart() ? c->StiffChart()->Protokoll : QString(); break;
    case qxtBoxplot: text = c->Boxplot() ? c->Boxplot()->Protokoll : QString(); break;
    case qxtHistogram: text = c->Histogram() ? c->Histogram()->Protokoll : QString(); break;
    case qxtDurovN: text = c->DurovN() ? c->DurovN()->Protokoll : QString(); break;
    default: break;
  }
  if (!text.isEmpty()) AProtocol.Add(text);
  if (!PictureProblems.isEmpty()) AProtocol.Add(PictureProblems);
}

// The minimum is the same for all chart types and does not depend on the first argument: 400 wide,
// with an empty vertical range from 0 to 0.
bool TGClass_DrawQXChart::GetMinElWide(qint32, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  ObjXWide = 400;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return true;
}

// Both series objects write into one QStringList, which is then copied to the caller's
// TStringList. Entries already in List are kept, and a name reported by both series is added
// twice.
void TGClass_DrawQXChart::DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName, TStringList& List) {
  TGClass_QXChartParams* p = QXChartParams();
  if (!p) return;
  QStringList names;
  // The time-line series first, then the chart series.
  if (p->TimeLineDrawSeries() && p->TimeLineDrawSeries()->Series())
    p->TimeLineDrawSeries()->Series()->DATA_HandleFrameQueryNames(OldName, NewName, &names);
  if (p->Series()) p->Series()->DATA_HandleFrameQueryNames(OldName, NewName, &names);
  for (const QString& n : names) List.Add(n);
}

// --- the layout pass -------------------------------------------------------------------------------

void TGClass_DrawQXChart::CalcAxisMargins(const TWO_System& APage, double AXVon, double AXBis, int AXDec, double AYVon,
                                          double AYBis, int AYDec, const QString& AXTitle, const QString& AYTitle,
                                          bool AZeroMargin) {
  // Adds up one margin from the outside gaps, the largest label and the higher title. With labels
  // up to 80 wide and 30 high and titles 40 high, M becomes 80 + 10 + 20 + 40 + 20 = 170; with
  // labels and titles switched off it is 40. The template is used without a test, so a caller must
  // have checked it, as CalcDraw does.
  const TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  const bool labels = Draws(t->Labels()), parameters = Draws(t->Parameters());
  qint32 M = 0, HX = 0, WY = 0;
  if (labels) {
    TGClass_Font* f = FontOf(t->Labels());
    const QSize xs = Extent(f, APage, FloatToStrFixed(AXVon, AXDec)), xe = Extent(f, APage, FloatToStrFixed(AXBis, AXDec));
    const QSize ys = Extent(f, APage, FloatToStrFixed(AYVon, AYDec)), ye = Extent(f, APage, FloatToStrFixed(AYBis, AYDec));
    // Widths and heights go into the same maximum because the one value M serves as horizontal and
    // as vertical margin.
    M = std::max({xs.height(), xe.width(), xe.height(), ys.height(), ye.width(), ye.height()});
    HX = xe.height();
    WY = ye.width();
    M += 10;
  }
  M += 20;
  if (parameters) {
    TGClass_Font* f = FontOf(t->Parameters());
    qint32 wx = 0, hx = 0, wy = 0, hy = 0;
    if (f) {
      // GetMaxTextExtend is used for the titles, unlike the plain extent used for the numbers;
      // just the heights are needed afterwards.
      f->GetMaxTextExtend(APage, AXTitle, wx, hx);
      f->GetMaxTextExtend(APage, AYTitle, wy, hy);
    }
    M += std::max(hx, hy);
  }
  // Distances of the axis titles from their axes. X labels count with their height, Y labels with
  // their width: an X label 30 high gives 20 + 40 + 20 = 80, a Y label 80 wide gives 20 + 90 + 20
  // = 130. Without labels each distance is 40.
  FXAxParamTextAbst = 20 + (labels ? HX + 10 : 0) + 20;
  FLYAxParamTextAbst = 20 + (labels ? WY + 10 : 0) + 20;
  FRYAxParamTextAbst = FLYAxParamTextAbst;
  M += 20;
  // A zero margin lets the chart fill the whole frame, while the title distances set above remain
  // valid.
  FChartXOffset = FChartYOffset = AZeroMargin ? 0 : M;
}

// Time line counterpart of CalcAxisMargins: up to two Y axes, a time axis with texts of its own,
// and a separate, smaller margin at the top. Missing axes are skipped, but without the chart
// object all offsets stay as CalcDraw left them.
void TGClass_DrawQXChart::CalcTimeLineMargins(const TWO_System& APage) {
  const TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  TGClass_QXTimeLineChart* chart = QXChart()->TimeLineChart();
  if (!chart) return;
  const bool labels = Draws(t->Labels()), parameters = Draws(t->Parameters());
  TGClass_QXTimeLineAxis* timeAxis = chart->TimeAxis();
  TGClass_QXTimeLineYAxis* left = chart->LeftYAxis();
  TGClass_QXTimeLineYAxis* right = chart->RightYAxis();
  const bool timeTexts = timeAxis && timeAxis->AxisText() && timeAxis->AxisText()->DoDraw();
  qint32 M = 0, HT = 0, WL = 0, WR = 0;
  // The top needs no room for time texts or titles, so it keeps this small offset unless a right
  // axis with labels raises it below.
  FTimeLineYTopYOffset = 20;
  if (timeTexts) {
    const TGClass_QXTimeLineSeries* series =
        QXChartParams()->TimeLineDrawSeries() ? QXChartParams()->TimeLineDrawSeries()->Series() : nullptr;
    qint32 w = 0;
    // Measures the time texts over the time range of the series, or over 0 to 0 without a series.
    // Just the height HT is used later; the width is dropped.
    timeAxis->GetTextExtend(APage, series ? series->MinTimeStamp : 0, series ? series->MaxTimeStamp : 0, w, HT);
    M = HT;
  }
  TGClass_Font* lf = FontOf(t->Labels());
  if (labels) {
    for (TGClass_QXTimeLineYAxis* y : {left, right}) {
      TGClass_ValueAxisParams* a = y ? y->AxisParams() : nullptr;
      if (!a) continue;
      const QSize s = Extent(lf, APage, FloatToStrFixed(a->UserVon(), a->Decimals()));
      const QSize e = Extent(lf, APage, FloatToStrFixed(a->UserBis(), a->Decimals()));
      M = std::max({M, s.height(), e.width(), e.height()});
      // Leaves room above the chart for the upper label of the right axis: a label 30 high gives a
      // top offset of 50.
      if (y == right) FTimeLineYTopYOffset = 20 + e.height();
    }
  }
  if (timeTexts || labels) M += 10;
  M += 20;
  if (parameters) {
    TGClass_Font* pf = FontOf(t->Parameters());
    qint32 h = 0;
    const auto title = [&](const QString& s) {
      qint32 w = 0, th = 0;
      if (pf) pf->GetMaxTextExtend(APage, s, w, th);
      h = std::max(h, th);
    };
    if (timeAxis) title(timeAxis->Title());
    // Titles of Y axes that are not drawn take no room; the time axis title counts whether or not
    // its texts are shown.
    for (TGClass_QXTimeLineYAxis* y : {left, right})
      if (y && y->DrawAxis()) title(y->Title());
    M += h;
  }
  M += 20;
  // The same M is used left, right and at the bottom; the top goes by FTimeLineYTopYOffset
  // instead.
  FChartXOffset = FChartYOffset = M;
  FXAxParamTextAbst = 20 + (timeTexts ? HT + 10 : 0) + 20;
  // The title distances take the wider of the labels at StartValue and EndValue, separately for
  // each side, whereas the margin above was measured at UserVon and UserBis. A missing axis counts
  // as width 0.
  const auto widest = [&](TGClass_QXTimeLineYAxis* y) {
    TGClass_ValueAxisParams* a = y ? y->AxisParams() : nullptr;
    if (!a) return 0;
    return std::max(Extent(lf, APage, FloatToStrFixed(a->StartValue, a->Decimals())).width(),
                    Extent(lf, APage, FloatToStrFixed(a->EndValue(), a->Decimals())).width());
  };
  if (labels) {
    WL = widest(left);
    WR = widest(right);
  }
  FLYAxParamTextAbst = 20 + (labels ? WL + 10 : 0) + 20;
  FRYAxParamTextAbst = 20 + (labels ? WR + 10 : 0) + 20;
}

void TGClass_DrawQXChart::CalcDraw() {
  // Each run starts again at 20 because several cases below merely raise the offsets with
  // std::max. Without the reset a margin once made wide would never shrink, for instance after a
  // smaller font is chosen. Types without a case of their own keep this value.
  FChartXOffset = 20;
  FChartYOffset = 20;
  // The classes and quartiles first: they set the axes the margins are measured on.
  CalculateStatistics();
  TGClass_QXChartParams* params = QXChartParams();
  TGClass_QXChart* c = QXChart();
  TGClass_QXChartTemplate* t = params ? params->ChartTemplate() : nullptr;
  if (c && t) {
    // CalcDraw gets no drawing world, so texts are measured on a page world built from the page
    // factors.
    const TWO_System page = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    const bool labels = Draws(t->Labels()), parameters = Draws(t->Parameters());
    TGClass_Font* lf = FontOf(t->Labels());
    TGClass_Font* pf = FontOf(t->Parameters());
    // Raises both offsets to the text size plus 20 and never lowers them, so several sample texts
    // can be applied in turn and the largest one wins.
    const auto both = [this](const QSize& s) {
      FChartXOffset = std::max(FChartXOffset, s.width() + 20);
      FChartYOffset = std::max(FChartYOffset, s.height() + 20);
    };
    // Reads range, decimals and titles of an axis pair for CalcAxisMargins. If either axis lacks
    // its parameters nothing is calculated and the offsets stay at 20.
    const auto axes = [&](const TGClass_QXChartAxis* x, const TGClass_QXChartAxis* y, bool zero) {
      const TGClass_ValueAxisParams* px = ParamsOf(x);
      const TGClass_ValueAxisParams* py = ParamsOf(y);
      if (!px || !py) return;
      CalcAxisMargins(page, px->UserVon(), px->UserBis(), px->Decimals(), py->UserVon(), py->UserBis(), py->Decimals(),
                      TitleOf(x), TitleOf(y), zero);
    };
    switch (c->ChartType()) {
      case qxtTri:
        // The left and right edge titles need room at the sides, the upper one above the triangle.
        // Since one X offset serves both sides, the longer of the two side titles decides.
        if (parameters && c->Triangle()) {
          const QString l = c->Triangle()->LeftEdge() ? c->Triangle()->LeftEdge()->Title() : QString();
          const QString u = c->Triangle()->UpperEdge() ? c->Triangle()->UpperEdge()->Title() : QString();
          const QString r = c->Triangle()->RightEdge() ? c->Triangle()->RightEdge()->Title() : QString();
          if (!l.isEmpty()) FChartXOffset = std::max(FChartXOffset, Extent(pf, page, l).width() + 20);
          if (!u.isEmpty()) FChartYOffset = std::max(FChartYOffset, Extent(pf, page, u).height() + 20);
          if (!r.isEmpty()) FChartXOffset = std::max(FChartXOffset, Extent(pf, page, r).width() + 20);
        }
        // A fixed sample stands in for the percentage labels. Just its height counts here, so the
        // labels never widen the side margins.
        if (labels) FChartYOffset = std::max(FChartYOffset, Extent(lf, page, QStringLiteral("50%")).height() + 20);
        break;
      case qxtGeneseBbg:
        // The type's captions are not taken from axis titles; a sample text gives the room needed
        // for them.
        if (parameters) both(Extent(pf, page, QStringLiteral("NaHCO3")));
        if (labels) both(Extent(lf, page, QStringLiteral("50%")));
        break;
      case qxtPiper:
        if (parameters) both(Extent(pf, page, QStringLiteral("Ca+Fe")));
        if (labels) FChartYOffset = std::max(FChartYOffset, Extent(lf, page, QStringLiteral("50%")).height() + 20);
        break;
      case qxtDurov:
        if (parameters) both(Extent(pf, page, QStringLiteral("Mg")));
        break;
      case qxtXY:
        // With a fixed grid the margin becomes zero and the chart covers the element's frame
        // completely.
        if (c->XYChart()) axes(c->XYChart()->XAxis(), c->XYChart()->YAxis(), c->XYChart()->FixedGrid());
        break;
      case qxtGrain:
        if (c->GrainChart()) axes(c->GrainChart()->XAxis(), c->GrainChart()->YAxis(), false);
        break;
      case qxtSchoeller:
        if (TGClass_QXChartSchoeller* s = c->SchoellerChart())
          if (s->ValueAxisParamsX() && s->ValueAxisParamsY())
            CalcAxisMargins(page, s->ValueAxisParamsX()->UserVon(), s->ValueAxisParamsX()->UserBis(),
                            s->ValueAxisParamsX()->Decimals(), s->ValueAxisParamsY()->UserVon(),
                            s->ValueAxisParamsY()->UserBis(), s->ValueAxisParamsY()->Decimals(), s->XAxisLabel(),
                            s->YAxisLabel(), false);
        break;
      case qxtTimeLine: CalcTimeLineMargins(page); break;
      case qxtHistogram:
        if (TGClass_QXChartHistogram* h = c->Histogram())
          if (h->XAxisHistogram() && h->YAxisHistogram()) axes(h->XAxisHistogram()->QXChartAxis(), h->YAxisHistogram()->QXChartAxis(), false);
        break;
      case qxtBoxplot:
        // The boxes stand at the one category 1: the X labels are measured as "1" whatever
        // the X axis' range; the X title still counts.
        if (TGClass_QXChartBoxplot* b = c->Boxplot())
          if (b->YAXisBoxplot())
            if (const TGClass_ValueAxisParams* py = ParamsOf(b->YAXisBoxplot()->QXChartAxis()))
              CalcAxisMargins(page, 1.0, 1.0, 0, py->UserVon(), py->UserBis(), py->Decimals(),
                              TitleOf(b->XAXisBoxplot() ? b->XAXisBoxplot()->QXChartAxis() : nullptr),
                              TitleOf(b->YAXisBoxplot()->QXChartAxis()), false);
        break;
      case qxtStiff:
        if (TGClass_QXChartStiff* st = c->StiffChart()) axes(st->QXChartAxisX(), st->QXChartAxisY(), false);
        break;
      case qxtDurovN:
        if (TGClass_QXChartDurovN* d = c->DurovN()) {
          if (d->UseExt()) {
            const TGClass_QXChartDurovExt* e = d->QXChartDurovExt();
            // Called with a zero margin for the sake of the title distances; the offsets it sets
            // are replaced a few statements later.
            axes(e->QXChartDurovXYRight() ? e->QXChartDurovXYRight()->QXChartAxis() : nullptr,
                 e->QXChartDurovXYBottom() ? e->QXChartDurovXYBottom()->QXChartAxis() : nullptr, true);
          } else if (parameters) {
            FLYAxParamTextAbst = FXAxParamTextAbst = Extent(pf, page, QStringLiteral("20")).height() + 30;
          }
          // These offsets replace the starting value of 20 without std::max, so they can also be
          // smaller. A title on the right parameter of the left or top triangle doubles the offset
          // on that axis: a sample 24 wide gives 24 without and 48 with the title.
          const QSize twenty = Extent(pf, page, QStringLiteral("20"));
          FChartXOffset = twenty.width();
          FChartYOffset = twenty.height();
          if (parameters) {
            const TGClass_QXChartTriangleDurov* left = d->QXChartTriangleDurovLeft();
            const TGClass_QXChartTriangleDurov* top = d->QXChartTriangleDurovTop();
            if (left && left->QXChartParameterRight() && !left->QXChartParameterRight()->Title().isEmpty())
              FChartXOffset = 2 * twenty.width();
            if (top && top->QXChartParameterRight() && !top->QXChartParameterRight()->Title().isEmpty())
              FChartYOffset = 2 * twenty.height();
          }
        }
        break;
      default: break;  // single charts, rose, circle, and the statistical charts keep 20
    }
  }
  // The base class comes last, when the offsets for the current type are final.
  TGClass_GraphicElementar::CalcDraw();
}

// --- the chart world ------------------------------------------------------------------------------

bool TGClass_DrawQXChart::CreateChartWorld(TWO_System& AChartWorld) const {
  // Chooses the coordinate range of the chart type and lays it into the frame less the margins.
  // False means there is no element frame or no range for the type; AChartWorld is then unchanged,
  // so callers have to test the result.
  const TGClass_GraphicBasic* b = Basic();
  if (!b) return false;
  double l = 0, t = 1, r = 1, bo = 0;
  bool keep = true;
  switch (ChartType()) {
    case qxtTri: l = 0, t = 0.866, r = 1.0, bo = 0; break;
    case qxtGeneseBbg: l = -0.866, t = 1.0, r = 1.0, bo = -0.866; break;
    case qxtPiper: l = -1.02, t = 1.752, r = 1.02, bo = 0; break;
    case qxtDurov: l = -0.866, t = 1.866, r = 1.0, bo = 0; break;
    case qxtDurovN:
      if (QXChart()->DurovN() && QXChart()->DurovN()->UseExt())
        l = -0.866, t = 1.866, r = 2.0, bo = -1.0;
      else
        l = -0.866, t = 1.866, r = 1.0, bo = 0;
      break;
    case qxtRose:
    // Here the top is -1 and the bottom 1, so Y grows downwards; in the other ranges the top is
    // the larger value and Y grows upwards.
    case qxtCircle: l = -1, t = -1, r = 1, bo = 1; break;
    case qxtStiff: l = -1, t = 1.0, r = 1.0, bo = 0; break;
    case qxtTimeLine:
    case qxtXY:
    case qxtSingleCharts:
    case qxtGrain:
    case qxtSchoeller:
    case qxtBoxplot:
    // These types use the unit square set at the start, X from 0 to 1 and Y from 0 at the bottom
    // to 1 at the top. With keep off, the flag differs from that of the geometric diagrams.
    case qxtHistogram: keep = false; break;
    default: return false;
  }
  // Just the time line has a top margin that differs from the bottom one. With YPos 100, YWide
  // 1000, FChartYOffset 170 and a top offset of 50 its chart runs from 150 to 930; another type
  // with the same offset would start at 270.
  const qint32 top = b->YPos() + (ChartType() == qxtTimeLine ? FTimeLineYTopYOffset : FChartYOffset);
  AChartWorld = TWO_System(l, t, r, bo, b->XPos() + FChartXOffset, top, b->XPos() + b->XWide() - FChartXOffset,
                           b->YPos() + b->YWide() - FChartYOffset, keep, Center);
  return true;
}

// Extends the rectangle of the base class by the design overlays and regression texts, using the
// same chart world as the drawing. An overlay left out here could stay on the screen in part when
// it is moved or deleted.
TIntRect TGClass_DrawQXChart::CalculateScreenRefreshRectangle() {
  TIntRect R = TGClass_GraphicElementar::CalculateScreenRefreshRectangle();
  // Stored at once so that the early return below leaves a valid rectangle in the member; the
  // extended one replaces it at the end.
  ScreenRefreshRectangle = R;
  // Just a starting value, because the world needs constructor arguments; CreateChartWorld
  // overwrites it when it succeeds.
  TWO_System chart(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  if (!QXChartParams() || !CreateChartWorld(chart)) return R;
  // Design overlays may lie outside the frame: their places as the drawing puts them.
  if (const TGClass_QXChartDesign* d = QXChartParams()->ChartDesign()) {
    double nx = 0, ny = 0;
    if (d->DrawTexts() && d->UserTexts())
      for (TGClass_UserText* u : d->UserTexts()->Texts()) {
        // Yields the chart position in nx and ny; an element for which the check fails is left out
        // of the rectangle.
        if (!CheckUserElement(u->RXPos(), u->RYPos(), u->AbsoluteCoords(), false, nx, ny)) continue;
        const qint32 x = chart.ConWX(nx), y = chart.ConWY(ny);
        // The text is not measured: a fixed 500 in each direction around its position has to cover
        // it.
        UnionRectRect(x - 500, y - 500, x + 500, y + 500, R);
      }
    if (d->DrawPolys() && d->UserPolyLines())
      for (TGClass_UserPolyLine* u : d->UserPolyLines()->PolyLines())
        if (TGClass_PolyPoints* source = u->PolyPoints()) {
          // Absolute points are converted in a copy, so that calculating a rectangle does not
          // change the stored design. The copy is declared outside the condition because source
          // points into it until the end of the loop below.
          TQuarloPtr<TGClass_PolyPoints> copy;
          if (QXChartParams()->AllowAbsoluteDesigns() && (u->AbsoluteCoords() || source->HasAbsoluteCoords())) {
            copy = TGClass_PolyPoints::CreateRoot();
            copy->AssignClass(source);
            copy->SetAbsoluteCoords(true);
            QXChartParams()->CheckNormierePolyPoints(copy.get());
            source = copy.get();
          }
          // Starts inside out, so the first finite point sets all four edges at once.
          TIntRect box{2147483647, 2147483647, -2147483647, -2147483647};
          bool any = false;
          for (int i = 0; i < source->PointCount(); ++i) {
            const TGClass_PolyPoint* q = source->PointAt(i);
            // Infinite and NaN coordinates are skipped before the conversion to whole page units,
            // where they have no usable value.
            if (!std::isfinite(q->RX()) || !std::isfinite(q->RY())) continue;
            const qint32 x = chart.ConWX(q->RX()), y = chart.ConWY(q->RY());
            box.Left = std::min(box.Left, x);
            box.Top = std::min(box.Top, y);
            box.Right = std::max(box.Right, x);
            box.Bottom = std::max(box.Bottom, y);
            any = true;
          }
          // Without a finite point the box is still inside out and must not go into the union;
          // this covers polylines without points too.
          if (any) UnionRectRect(box.Left, box.Top, box.Right, box.Bottom, R);
        }
    if (d->DrawSymbols() && d->UserSymbols())
      for (TGClass_UserSymbol* u : d->UserSymbols()->Symbols()) {
        if (!CheckUserElement(u->RXPos(), u->RYPos(), u->AbsoluteCoords(), false, nx, ny)) continue;
        const qint32 x = chart.ConWX(nx), y = chart.ConWY(ny);
        // The scaled size can be negative, hence the absolute value. The full width is added on
        // both sides: a width of 400 around x = 1000 covers 600 to 1400.
        const qint32 w = std::abs(chart.ConWS(u->RXWide())), h = std::abs(chart.ConWS(u->RYWide()));
        UnionRectRect(x - w, y - h, x + w, y + h, R);
      }
  }
  // Regression texts can also be placed outside the frame. They get a fixed box again, reaching
  // further to the right (1000) than to the other sides (500).
  if (ChartType() == qxtTimeLine && QXChartParams()->TimeLineDrawSeries()) {
    const TGClass_QXTimeLineSeries* series = QXChartParams()->TimeLineDrawSeries()->Series();
    for (TGClass_QXTimeLineSerie* s : series ? series->Series() : QList<TGClass_QXTimeLineSerie*>()) {
      if (s->SerieType() != qxtlsRegression || !s->Regression() || !s->Regression()->RegressionTextResults()) continue;
      for (TGClass_RegressionTextResult* t : s->Regression()->RegressionTextResults()->Results()) {
        if (!std::isfinite(t->RxPos()) || !std::isfinite(t->RyPos())) continue;
        const qint32 x = chart.ConWX(t->RxPos()), y = chart.ConWY(t->RyPos());
        UnionRectRect(x - 500, y - 500, x + 1000, y + 500, R);
      }
    }
  }
  ScreenRefreshRectangle = R;
  return R;
}

// --- page count and axis lengths ---------------------------------------------------------------------

qint32 TGClass_DrawQXChart::CALC_GetPageCount() {
  // Single charts take one page per record of the result table. Other types, and single charts
  // that have no result table, take one page.
  if (ChartType() == qxtSingleCharts && QXChart()->SingleCharts() && QXChart()->SingleCharts()->ResultTable())
    return QXChart()->SingleCharts()->ResultTable()->RecordCount();
  return 1;
}

bool TGClass_DrawQXChart::POSITION_CanChangeAxisLength() { return ChartType() == qxtXY || ChartType() == qxtTimeLine; }

// Gives the size of the rectangle that CreateChartWorld lays out, so both must subtract the same
// margins. A time line with YWide 1000, FChartYOffset 170 and top offset 50 has a Y axis of 780;
// other types lose 340 and get 660.
void TGClass_DrawQXChart::POSITION_GetAxisLenghts(qint32& XAxisLength, qint32& YAxisLength) {
  const TGClass_GraphicBasic* b = Basic();
  XAxisLength = b->XWide() - 2 * FChartXOffset;
  YAxisLength = ChartType() == qxtTimeLine ? b->YWide() - FChartYOffset - FTimeLineYTopYOffset
                                           : b->YWide() - 2 * FChartYOffset;
}

// Reverses POSITION_GetAxisLenghts by adding the margins to the wanted lengths. The new size
// stands in Basic just while SetPosPoint runs; afterwards the old size is put back, so the call
// has to stay between the two assignments.
void TGClass_DrawQXChart::POSITION_SetAxisLenghts(qint32 XAxisLength, qint32 YAxisLength) {
  TGClass_GraphicBasic* b = Basic();
  const qint32 oldX = b->XWide(), oldY = b->YWide();
  b->SetXWide(XAxisLength + 2 * FChartXOffset);
  b->SetYWide(ChartType() == qxtTimeLine ? YAxisLength + FChartYOffset + FTimeLineYTopYOffset
                                         : YAxisLength + 2 * FChartYOffset);
  SetPosPoint(1, 0, 0, 0);
  b->SetXWide(oldX);
  b->SetYWide(oldY);
}

// --- the drawing pass ----------------------------------------------------------------------------------

void TGClass_DrawQXChart::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                       const TQL_DrawOptions& DrawOpt) {
  // The copy keeps the options constant for the whole pass, even if the caller's object changes
  // while it runs.
  const TQL_DrawOptions opt = DrawOpt;
  EMFDrawToDevice(DrawDC, ParentClass, World, opt);
}

void TGClass_DrawQXChart::DrawBackground(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                         const TQL_DrawOptions& ADrawOpt) {
  // Single charts have a template of their own, so the flag for the background comes from there
  // and not from the common template.
  bool opaque = false;
  if (ChartType() == qxtSingleCharts) {
    const TGClass_QXSingleCharts* s = QXChart()->SingleCharts();
    opaque = s && s->ChartTemplateSingleCharts() && s->ChartTemplateSingleCharts()->BackGroundOpaque();
  } else {
    opaque = QXChartParams()->ChartTemplate() && QXChartParams()->ChartTemplate()->BackGroundOpaque();
  }
  if (!opaque) return;
  // Fills the element's extent with white through a temporary rectangle and outline, which are
  // released on return. SetExtention runs before ExtR is handed over.
  auto rect = TGClass_DrawRectangle::CreateRoot();
  auto outline = TGClass_SignOutLine::CreateRoot();
  outline->SetBrushSign(1, 0xFFFFFF);
  outline->OutLine()->SetStyle(0);
  SetExtention();
  rect->SimpleRectangleOut(this, Layer(), ADrawDC, AExpBlock, AWorld, outline.get(), ADrawOpt, ExtR);
}

void TGClass_DrawQXChart::IntDrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                          const TQL_DrawOptions& DrawOpt) {
  const TQL_DrawOptions opt = DrawOpt;
  TGClass_QXChart* c = QXChart();
  if (!c || !QXChartParams()) return;
  // Template and design parts go under a "ChartTemplate" block, while the series are given
  // ParentClass itself.
  TG_Quarlo* templateBlock = CheckExportBlock(ParentClass, QStringLiteral("ChartTemplate"));
  DrawBackground(DrawDC, templateBlock, World, opt);
  TWO_System chart(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  // The background is already drawn at this point, so a type without a chart world still shows it
  // and nothing else.
  if (!CreateChartWorld(chart)) return;
  // The design polygons and symbols lie under the template, the design texts above the
  // series; single charts draw all three over their bars or pies, Stiff charts only the
  // polygons (in each half), the rose none.
  const TCTO_DiagrammTyp type = c->ChartType();
  const bool designAround = type != qxtRose && type != qxtStiff && type != qxtSingleCharts && type != qxtUnknown;
  if (designAround) {
    DrawChartDesignPolys(DrawDC, templateBlock, World, chart, opt);
    DrawChartDesignSymbols(DrawDC, templateBlock, World, chart, opt);
  }
  switch (type) {
    case qxtTri:
      DrawTriangleTemplate(DrawDC, templateBlock, World, chart, opt);
      IntDrawChartSeries(DrawDC, ParentClass, World, chart, opt);
      break;
    case qxtXY:
      if (c->XYChart()) {
        // Both axes are checked before anything is drawn with them, since the axes and the series
        // that follow have to use the same range.
        if (ParamsOf(c->XYChart()->XAxis())) ParamsOf(c->XYChart()->XAxis())->CheckGesamtMinMax();
        if (ParamsOf(c->XYChart()->YAxis())) ParamsOf(c->XYChart()->YAxis())->CheckGesamtMinMax();
      }
      if (c->XYChart()) DrawXYAchsen(DrawDC, ParentClass, World, chart, opt, c->XYChart()->XAxis(), c->XYChart()->YAxis());
      IntDrawChartSeries(DrawDC, ParentClass, World, chart, opt);
      break;
    case qxtGeneseBbg:
      DrawGeneseTemplate(DrawDC, templateBlock, World, chart, opt);
      IntDrawChartSeries(DrawDC, ParentClass, World, chart, opt);
      break;
    case qxtPiper:
      DrawPiperTemplate(DrawDC, templateBlock, World, chart, opt);
      IntDrawChartSeries(DrawDC, ParentClass, World, chart, opt);
      break;
    case qxtDurov:
      DrawDurovTemplate(DrawDC, templateBlock, World, chart, opt);
      IntDrawChartSeries(DrawDC, ParentClass, World, chart, opt);
      break;
    case qxtGrain:
      if (c->GrainChart()) DrawXYAchsen(DrawDC, ParentClass, World, chart, opt, c->GrainChart()->XAxis(), c->GrainChart()->YAxis());
      IntDrawChartSeries(DrawDC, ParentClass, World, chart, opt);
      break;
    case qxtHistogram:
      DrawHistogramTemplate(DrawDC, ParentClass, World, chart, opt);
      DrawHistogram(DrawDC, ParentClass, World, chart, opt, c->Histogram());
      break;
    case qxtBoxplot:
      DrawBoxplotTemplate(DrawDC, ParentClass, World, chart, opt);
      DrawBoxplot(DrawDC, ParentClass, World, chart, opt, c->Boxplot());
      break;
    case qxtTimeLine:
      DrawTimeLineTemplate(DrawDC, templateBlock, World, chart, opt);
      IntDrawTimeLineSeries(DrawDC, ParentClass, templateBlock, World, chart, opt);
      break;
    case qxtCircle:
      DrawCircleTemplate(DrawDC, templateBlock, World, chart, c->CircleChart());
      IntDrawCircleChart(DrawDC, ParentClass, World, chart, opt, c->CircleChart());
      break;
    case qxtSingleCharts:
      if (TGClass_QXSingleCharts* s = c->SingleCharts()) {
        if (s->ChartType() == qxbar) {
          // Bars and pies get the page world and not the chart world; a pie is followed by its
          // template, so the template lies on top.
          IntDrawBar(DrawDC, ParentClass, World, opt, s);
        } else {
          IntDrawPie(DrawDC, ParentClass, World, opt, s);
          DrawPieTemplate(DrawDC, ParentClass, World);
        }
      }
      break;
    case qxtStiff:
      // Half by half: its frame, then the design polygons with the half's outline over it.
      for (const bool left : {true, false}) {
        DrawStiffTemplate(DrawDC, ParentClass, World, opt, left);
        // Each half starts from a copy, so chart itself stays unchanged for the other half. If no
        // world can be made for a half, just its design polygons are left out; frame and outline
        // are still drawn.
        TWO_System half = chart;
        if (CreateStiffWorld(left, half)) DrawChartDesignPolys(DrawDC, templateBlock, World, half, opt);
        DrawStiffPolygon(DrawDC, templateBlock, World, opt, left);
      }
      break;
    case qxtSchoeller:
      if (TGClass_QXChartSchoeller* s = c->SchoellerChart()) {
        if (s->ValueAxisParamsX()) s->ValueAxisParamsX()->CheckGesamtMinMax();
        if (s->ValueAxisParamsY()) s->ValueAxisParamsY()->CheckGesamtMinMax();
      }
      DrawSchoellerTemplate(DrawDC, ParentClass, World, chart, opt);
      IntDrawSchoellerSeries(DrawDC, ParentClass, World, chart, opt);
      break;
    case qxtDurovN:
      if (c->DurovN()) {
        // The template comes first so that the data drawn by DrawDurovN lies over it.
        DrawDurovNTemplate(DrawDC, templateBlock, World, chart, opt, c->DurovN(), ParentClass);
        DrawDurovN(DrawDC, World, chart, ParentClass, opt);
      }
      break;
    default: break;  // the rose draws its background only
  }
  if (type == qxtSingleCharts) {
    DrawChartDesignPolys(DrawDC, templateBlock, World, chart, opt);
    DrawChartDesignSymbols(DrawDC, templateBlock, World, chart, opt);
  }
  // Texts come last and therefore stay readable over series, bars and pies.
  if (designAround || type == qxtSingleCharts) DrawChartDesignTexts(DrawDC, templateBlock, World, chart, opt);
}
