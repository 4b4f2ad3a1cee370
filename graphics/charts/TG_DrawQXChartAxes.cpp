// The value axes of the charts that work in the unit square (ticks, grid lines, tick labels,
// titles), their frames, and the bars of the histogram and the box of the boxplot.
//
// The ticks of one axis are computed first (ValueAxisTicks) and only then drawn: every
// position is mirrored, rounded to 1/10000 and shifted once, and only the positions inside
// the axis window are kept, so nothing is clipped later. The counters are bounded: the
// main ticks by the scale's own cap (see TGClass_ValueAxisParams), the steps of a
// logarithmic axis without main divisions here, each with a line in the axis protocol.
#include <algorithm>
#include <cmath>

#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "graphics/charts/TG_ChartUserElements.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

// Resource id of the protocol line for a capped axis; ValueAxisTicks fills it with two numbers,
// the ticks asked for and the cap.
constexpr quint16 kMsgTicksCapped = 19900;

// Bit is a position, not a mask: the option word is shifted right by it. The callers below pass
// sums of masks, so a literal 17 sets bits 4 and 0.
bool Has(Tvap_DrawOptions Op, Tvap_DrawOption Bit) { return (Op >> Bit) & 1; }

// Keeps zero and negative input from turning into minus infinity or NaN in the tick positions. The
// price is that 0 and 1 both give 0.
double Log10Or0(double v) { return v > 0 ? std::log10(v) : 0; }

// An axis without a chart parameter yields an empty title, and DrawValueAxis then leaves the title
// out.
QString TitleOf(const TGClass_QXChartAxis* a) { return a && a->ChartParameter() ? a->ChartParameter()->Title() : QString(); }

}  // namespace

// Formats with the fixed number of decimals first and trims afterwards. The trim is tied to
// Decimals() > 0 because a label such as 100 has no decimal part, and its zeros belong to the
// number.
QString AxisLabelText(const TGClass_ValueAxisParams& A, double Value) {
  QString s = A.UseThousandSeparator() ? FloatToStrGrouped(Value, A.Decimals()) : FloatToStrFixed(Value, A.Decimals());
  if (A.CutDec() && A.Decimals() > 0) s = TrimDecimalZeros(s);
  return s;
}

// Computes tick positions in chart units without drawing. One of four branches runs: category
// labels, logarithmic decades, logarithmic steps or a linear scale. All of them feed mainTick,
// which applies the mirroring, the shift and the window, so a new branch should go through it as
// well. A null axis gives empty lists.
TValueAxisTicks ValueAxisTicks(TGClass_ValueAxisParams* A, Tvap_DrawOptions Op, const TCategorieLabels* Labels, bool AMirror) {
  TValueAxisTicks out;
  if (!A) return out;
  // Has to come before the scale, the counters and the step are read; DrawHistogram and
  // DrawBoxplot likewise call it before they use EndValue().
  A->CalculateDrawing();
  const double scale = A->GetOutHorScale(A->StartValue, A->EndValue(), 1);
  // Either source is enough to mirror the axis, and both together still mirror it once: the flags
  // are joined by OR and do not cancel out.
  const bool mirror = A->Spiegel() || AMirror;
  double lo = 0, hi = 1, shift = 0;
  // Moves the axis into the neighbouring unit square: below the chart the window is -1 .. 0, to
  // the right of it 1 .. 2. If both options are set, the second line wins.
  if (Has(Op, vapdo_DurovXYBottom)) lo = -1, hi = 0, shift = -1;
  if (Has(Op, vapdo_DurovXYRight)) lo = 1, hi = 2, shift = 1;
  // Mirroring happens inside the unit interval, before the shift. Position 0.25 on a mirrored axis
  // of the lower square becomes 0.75 and then -0.25; shifting first would give another result.
  const auto place = [&](double position) {
    double p = mirror ? 1 - position : position;
    // Rounding absorbs computing noise at the ends of the window, since visible() compares
    // exactly. A position of 1.00003 becomes 1 and is kept, while 1.00006 becomes 1.0001 and is
    // dropped.
    p = std::round(p * 10000) / 10000;
    return p + shift;
  };
  // A NaN position fails these comparisons and an infinite one lies outside the window, so neither
  // reaches the lists.
  const auto visible = [&](double p) { return p >= lo && p <= hi; };
  // An empty label list counts as no list: the axis then falls back to its numeric scale.
  const bool categories = Labels && Labels->Count() > 0;
  const int subs = categories ? 0 : A->DrawnSubTicks();
  // A user range moves the lower bound that logPosition measures from; the linear branch and the
  // tick at index 0 keep using StartValue.
  const double start = A->UserRange() ? A->UserVon() : A->StartValue;
  // Captured by reference in mainTick and set later by the decade and linear branches. Left at 0,
  // as for categories and logarithmic steps, it switches the sub ticks off.
  double subStep = 0;
  // Position of a value on the logarithmic scale, as the distance of the logarithms from start.
  // With start 1, LogMulti 1 and scale 3, the value 100 gives (2 - 0) / 3, which place() rounds to
  // 0.6667.
  const auto logPosition = [&](double v) {
    // -1 marks a value below the start. It falls outside the window in every combination: plain it
    // stays -1, mirrored it becomes 2, and the shift of the lower or right square moves it to -2
    // or 0, or mirrored to 1 or 3.
    if (v < start) return -1.0;
    return (Log10Or0(v * A->LogMulti) - Log10Or0(start * A->LogMulti)) / scale;
  };
  // Adds one main tick and the sub ticks that follow it. The sub ticks are tested one by one even
  // when the main tick itself is outside the window, because a main tick just before the axis
  // start can still own sub ticks inside it.
  const auto mainTick = [&](double position, const QString& label) {
    const double p = place(position);
    if (visible(p)) out.Main.append({p, label});
    if (subStep <= 0) return;
    for (int k = 1; k <= subs; ++k) {
      // On a logarithmic axis a sub tick is a multiple of its decade, so the logarithm is added.
      // With subStep 2 the ticks for k = 1 .. 4 stand at 2, 4, 6 and 8 times the main value; on a
      // linear axis the same step gives equal distances.
      const double sp = place(A->LogScale() ? position + Log10Or0(k * subStep) / scale : position + k * subStep / scale);
      // The test is on the final position, after mirroring and shift, so a sub tick that lands
      // exactly on 0 is left out while one on 1 stays.
      if (sp != 0 && visible(sp)) out.Sub.append(sp);
    }
  };
  // Replaces the text in the axis protocol, it does not append. The branches call it before their
  // loop, with the number of ticks the scale would have needed.
  const auto capped = [&](qint64 asked, qint64 cap) {
    A->Protokoll = ResStrFmt(kMsgTicksCapped, {QString::number(asked), QString::number(cap)});
  };
  if (categories) {
    // LabelPosition is already a fraction of the axis, so it is not divided by scale; mirroring,
    // shift and window still apply.
    for (qsizetype i = 0; i < Labels->Count(); ++i) mainTick(Labels->Item(i).LabelPosition, Labels->Item(i).LabelCaption);
  } else if (A->LogScale() && A->UseAnzahlHaupt()) {
    // Splits the decade into AnzahlTeil() + 1 parts, for example 10 / (4 + 1) = 2.
    subStep = 10.0 / (A->AnzahlTeil() + 1);
    // Runs one decade beyond EndCounter, and the window removes what lies past the end. The
    // counters are widened to 64 bits before adding, so the sums cannot overflow the counter type.
    const qint64 last = std::min<qint64>(qint64(A->EndCounter) + 1, qint64(A->StartCounter) + kMaxAxisTicks);
    // The number asked for counts both ends. Counters -2 and 3 give the indices -2 .. 4, which is
    // 3 + 2 + 2 = 7 ticks.
    if (last < qint64(A->EndCounter) + 1) capped(qint64(A->EndCounter) + 2 - A->StartCounter, kMaxAxisTicks);
    for (qint64 i = A->StartCounter; i <= last; ++i) {
      // Index 0 is pinned to the start of the axis and labelled with StartValue, not with 10 to
      // the power of 0.
      if (i == 0) {
        mainTick(0, AxisLabelText(*A, A->StartValue));
        continue;
      }
      // LogMulti is divided out here and multiplied back in by logPosition, so the label shows the
      // axis value while the position is taken from the power of ten.
      const double value = std::pow(10.0, double(i)) / A->LogMulti;
      // Without a positive StartValue there is no logarithm to measure from, so the decade index
      // itself, divided by scale, gives the position.
      mainTick(A->StartValue > 0 ? logPosition(value) : double(i) / scale, AxisLabelText(*A, value));
    }
  } else if (A->LogScale()) {
    const double step = A->Step();
    const double span = (A->EndValue() - A->StartValue) / step;
    // The clamp comes before the cast because converting a double outside the integer range is
    // undefined. A step that is not positive, or a span that is not finite, gives n = 0 and leaves
    // the single tick at the start.
    qint64 n = step > 0 && std::isfinite(span) ? qint64(std::clamp(std::trunc(span), 0.0, 1e15)) : 0;
    if (n > kMaxAxisTicks) {
      capped(n + 1, kMaxAxisTicks);
      // Only the inner ticks are cut short: index n still stands for the end of the axis, so a
      // capped axis keeps its tick at position 1.
      n = kMaxAxisTicks;
    }
    // The first and last ticks are pinned to 0 and 1 with the labels of the range ends. For a
    // range of 1 to 10 and step 2 the span is 4.5 and n is 4: the labels are 1, 3, 5, 7 and 10.
    for (qint64 i = 0; i <= n; ++i) {
      if (i == 0)
        mainTick(0, AxisLabelText(*A, A->StartValue));
      else if (i == n)
        mainTick(1, AxisLabelText(*A, A->EndValue()));
      else
        mainTick(logPosition(A->StartValue + step * double(i)), AxisLabelText(*A, A->StartValue + step * double(i)));
    }
  } else {
    // A main step of 10 with 4 sub ticks gives 2, so the sub ticks stand 2, 4, 6 and 8 after their
    // main tick.
    subStep = A->StepValue / (subs + 1);
    // One index more on either side. The one before the start supplies the sub ticks between the
    // axis start and its first main tick; surplus main ticks are removed by the window.
    qint64 first = qint64(A->StartCounter) - 1, last = qint64(A->EndCounter) + 1;
    // The 2 makes room for the two extra indices, so they alone do not cause a cap message.
    if (last - first > kMaxAxisTicks + 2) {
      capped(last - first + 1, kMaxAxisTicks);
      last = first + kMaxAxisTicks + 2;
    }
    for (qint64 i = first; i <= last; ++i) {
      // With UseAnzahlHaupt() the ticks are counted from StartValue, otherwise they are multiples
      // of the step. For StartValue 3 and step 5, index 1 gives 8 in the first case and 5 in the
      // second. The rounded value serves both position and label, so the two agree.
      const double value =
          A->UseAnzahlHaupt() ? RoundTo(A->StartValue + double(i) * A->StepValue, A->RoundToRange) : double(i) * A->StepValue;
      mainTick((value - A->StartValue) / scale, AxisLabelText(*A, value));
    }
  }
  return out;
}

// Draws one axis from the list of ValueAxisTicks: ticks, labels, grid lines and then the title.
// AChartWorld turns unit positions into page coordinates, and AWorld is handed on to the drawing
// calls. The option word decides the side, the neighbouring square and which parts appear. An
// exception ends this axis only, and what was drawn before it remains.
void TGClass_DrawQXChart::DrawValueAxis(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                        const TWO_System& AChartWorld, TGClass_ValueAxisParams* AAxisParams,
                                        Tvap_DrawOptions AVapOp, const QString& AAxisTitle, const TQL_DrawOptions& ADrawOpt,
                                        const TCategorieLabels* AOptionalLables, quint16 AOptionalFontAngle, bool AMirror) {
  TGClass_QXChartTemplate* t = QXChartParams() ? QXChartParams()->ChartTemplate() : nullptr;
  if (!t || !AAxisParams) return;
  try {
    const TWO_System& W = AChartWorld;
    const TWO_System page = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    const bool left = Has(AVapOp, vapdo_AsLeftYAxis), right = Has(AVapOp, vapdo_AsRightYAxis);
    const bool top = Has(AVapOp, vapdo_AsTopXAxis), bottomDurov = Has(AVapOp, vapdo_DurovXYBottom);
    const bool rightDurov = Has(AVapOp, vapdo_DurovXYRight);
    const bool vertical = left || right;
    const bool labelsAllowed = !Has(AVapOp, vapdo_WithoutLabels);
    // Suppressing the labels also suppresses the outer ticks; grid lines depend on their own
    // option and are still drawn.
    const bool noTick = Has(AVapOp, vapdo_WithoutLabels) || Has(AVapOp, vapdo_NoAxisTick);
    const bool grid = Has(AVapOp, vapdo_Innerticks);
    auto labelFont = TGClass_Font::CreateRoot();
    if (t->Labels() && t->Labels()->Font()) labelFont->AssignClass(t->Labels()->Font());
    // Set after the template font has been copied, so the angle given by the caller replaces the
    // one in the template.
    labelFont->SetFontAngle(AOptionalFontAngle);
    TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
    text->PrepareSimpleText(this, Layer(), labelFont.get());
    qint32 lw = 0, lh = 0;
    // Measured once on a single digit, so all labels of a vertical axis get the same vertical
    // offset s whatever their text is.
    labelFont->GetTextExtend(page, QStringLiteral("0"), lw, lh);
    const qint32 s = labelFont->SpecialVerAlign() == 1 ? lh / 2 : labelFont->SpecialVerAlign() == 2 ? lh : 0;
    const bool labels = labelsAllowed && t->Labels() && t->Labels()->DoDraw();
    const qint32 axisX = right ? W.ConWX(1) : W.ConWX(0);
    const qint32 axisY = top ? W.ConWY(1) : W.ConWY(0);
    // Page y grows downwards: ticks of a top axis therefore go in the negative direction and those
    // of a bottom axis in the positive one. A main tick of a left axis runs from axisX to axisX -
    // 20.
    const qint32 outward = vertical ? (right ? 1 : -1) : (top ? -1 : 1);
    // Length 0 means no tick; this is how noTick takes effect for main and sub ticks.
    const auto tick = [&](TGClass_Line* L, double p, qint32 length) {
      if (!L || length == 0) return;
      if (vertical)
        L->DrawWorld(ADrawDC, AParentClass, AWorld, Layer(), axisX, W.ConWY(p), axisX + outward * length, W.ConWY(p));
      else
        L->DrawWorld(ADrawDC, AParentClass, AWorld, Layer(), W.ConWX(p), axisY, W.ConWX(p), axisY + outward * length);
    };
    // Runs across the chart's own unit square from 0 to 1, also for positions that lie in a
    // neighbouring square.
    const auto gridLine = [&](TGClass_Line* L, double p) {
      if (!L) return;
      if (vertical)
        L->DrawWorld(ADrawDC, AParentClass, AWorld, Layer(), W.ConWX(0), W.ConWY(p), W.ConWX(1), W.ConWY(p));
      else
        L->DrawWorld(ADrawDC, AParentClass, AWorld, Layer(), W.ConWX(p), W.ConWY(0), W.ConWX(p), W.ConWY(1));
    };
    const TValueAxisTicks ticks = ValueAxisTicks(AAxisParams, AVapOp, AOptionalLables, AMirror);
    for (const TAxisMainTick& m : ticks.Main) {
      tick(t->MainOuterLine(), m.Position, noTick ? 0 : 20);
      if (labels && !m.Label.isEmpty()) {
        // Tested before the left and right cases, since an axis of the lower square may carry a
        // side option as well. The label at 0, the corner shared with the chart above, is left
        // out.
        if (bottomDurov) {
          if (m.Position < 0)
            text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, kAlignRightBottom, false, W.ConWX(0) - 30,
                                 W.ConWY(m.Position) + s, m.Label, false);
        } else if (left) {
          text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, kAlignRightBottom, false, W.ConWX(0) - 30,
                               W.ConWY(m.Position) + s, m.Label, false);
        } else if (right) {
          text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, kAlignLeftBottom, false, W.ConWX(1) + 30,
                               W.ConWY(m.Position) + s, m.Label, false);
        } else if (top) {
          // Labels of horizontal axes are placed without the offset s, because their alignment
          // already puts them wholly above or below the line.
          text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, kAlignCentreBottom, false, W.ConWX(m.Position),
                               W.ConWY(1) - 30, m.Label, false);
        } else if (!rightDurov || m.Position > 1) {
          // For the right square the label at 1, the corner shared with the chart, is left out; an
          // ordinary bottom axis labels every position in the list.
          text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, kAlignCentreTop, false, W.ConWX(m.Position),
                               W.ConWY(0) + 30, m.Label, false);
        }
      }
      // A grid line at 0 would coincide with the edge of the chart, so it needs its own option.
      if (grid && (m.Position != 0 || Has(AVapOp, vapdo_DrawNullMainInnerTick))) gridLine(t->MainDivisions(), m.Position);
    }
    for (double p : ticks.Sub) {
      // Sub ticks need the outer tick option, unlike the main ticks above, and are half as long.
      if (Has(AVapOp, vapdo_Outerticks)) tick(t->HelpOuterLine(), p, noTick ? 0 : 10);
      if (grid) gridLine(t->HelpDivisions(), p);
    }
    if (!labelsAllowed || !t->Parameters() || !t->Parameters()->DoDraw() || AAxisTitle.isEmpty()) return;
    auto titleFont = TGClass_Font::CreateRoot();
    if (t->Parameters()->Font()) titleFont->AssignClass(t->Parameters()->Font());
    qint32 w = 0, h = 0;
    // Measured before the angle is set, so w is taken as the length that runs along a vertical
    // axis. Half of it is added to y to centre the title: with w = 400 the anchor lies 200 below
    // the middle of the axis.
    titleFont->GetTextExtend(page, AAxisTitle, w, h);
    qint32 x = 0, y = 0;
    quint16 align = kAlignCentreTop;
    if (vertical) {
      titleFont->SetFontAngle(900);
      if (bottomDurov)
        x = W.ConWX(0) - FLYAxParamTextAbst, y = W.ConWY(-0.5) + w / 2, align = kAlignRightBottom;
      else if (left)
        x = W.ConWX(0) - FLYAxParamTextAbst, y = W.ConWY(0.5) + w / 2, align = kAlignRightBottom;
      else
        x = W.ConWX(1) + FRYAxParamTextAbst, y = W.ConWY(0.5) + w / 2, align = kAlignLeftBottom;
    } else if (top) {
      x = W.ConWX(0.5), y = W.ConWY(1) - FXAxParamTextAbst, align = kAlignCentreBottom;
    } else {
      x = W.ConWX(rightDurov ? 1.5 : 0.5), y = W.ConWY(0) + FXAxParamTextAbst;
    }
    TQuarloPtr<TGClass_DrawText> title = TGClass_DrawText::CreateRoot();
    title->PrepareSimpleText(this, Layer(), titleFont.get());
    title->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, align, false, x, y, AAxisTitle, false);
  } catch (...) {
    // One axis that cannot be drawn leaves the rest of the chart.
  }
}

// --- frames ----------------------------------------------------------------------------------------

void TGClass_DrawQXChart::DrawXYAchsen(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                       const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                                       TGClass_QXChartAxis* AXAxis, TGClass_QXChartAxis* AYAxis) {
  // Nothing is drawn unless both axes have a chart parameter, as each axis reads settings of the
  // other one.
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  if (!t || !AXAxis || !AYAxis || !AXAxis->ChartParameter() || !AYAxis->ChartParameter()) return;
  TG_Quarlo* B = CheckExportBlock(AParentClass, QStringLiteral("ChartTemplate"));
  const TGClass_QXChartParameter* xp = AXAxis->ChartParameter();
  const TGClass_QXChartParameter* yp = AYAxis->ChartParameter();
  // Category labels and the label angle apply to the X axis of XY charts only.
  // DrawHistogramTemplate also ends up here, and its chart type makes this false, so its X axis
  // stays numeric.
  const bool categories = ChartType() == qxtXY && QXChart()->IsXYCategoriesChart();
  const TCategorieLabels* labels = categories && AXAxis->AxisParams() ? &AXAxis->AxisParams()->CategorieLabels : nullptr;
  const quint16 angle = categories ? xp->FontAngle() : 0;
  Tvap_DrawOptions x = 16;
  // Each axis gets the 64 bit when the other one omits its left or bottom line, that is, when the
  // contour line at its own position 0 is missing.
  if (!yp->DrawLeftBottom()) x |= 64;
  x |= xp->DrawLeftBottom() ? 8 : 32;
  DrawValueAxis(ADrawDC, B, AWorld, AChartWorld, AXAxis->AxisParams(), x, xp->Title(), ADrawOpt, labels, angle);
  if (xp->DrawRightTop())
    DrawValueAxis(ADrawDC, B, AWorld, AChartWorld, AXAxis->AxisParams(), 12, xp->Title(), ADrawOpt, labels, angle);
  Tvap_DrawOptions y = 17;
  if (!xp->DrawLeftBottom()) y |= 64;
  y |= yp->DrawLeftBottom() ? 8 : 32;
  DrawValueAxis(ADrawDC, B, AWorld, AChartWorld, AYAxis->AxisParams(), y, yp->Title(), ADrawOpt, nullptr, 0);
  if (yp->DrawRightTop()) DrawValueAxis(ADrawDC, B, AWorld, AChartWorld, AYAxis->AxisParams(), 10, yp->Title(), ADrawOpt, nullptr, 0);
  if (xp->DrawLeftBottom()) WorldLine(ADrawDC, B, AWorld, AChartWorld, t->Contour(), 0, 0, 1, 0);
  if (xp->DrawRightTop()) WorldLine(ADrawDC, B, AWorld, AChartWorld, t->Contour(), 0, 1, 1, 1);
  if (yp->DrawLeftBottom()) WorldLine(ADrawDC, B, AWorld, AChartWorld, t->Contour(), 0, 0, 0, 1);
  if (yp->DrawRightTop()) WorldLine(ADrawDC, B, AWorld, AChartWorld, t->Contour(), 1, 0, 1, 1);
}

void TGClass_DrawQXChart::DrawHistogramTemplate(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                                const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXChartHistogram* h = QXChart()->Histogram();
  if (!h || !h->XAxisHistogram() || !h->YAxisHistogram()) return;
  DrawXYAchsen(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt, h->XAxisHistogram()->QXChartAxis(),
               h->YAxisHistogram()->QXChartAxis());
}

// Draws the category axis, the value axis and a contour line on the left only; there is none at
// the bottom.
void TGClass_DrawQXChart::DrawBoxplotTemplate(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                              const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXChartBoxplot* b = QXChart()->Boxplot();
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  if (!b || !t || !b->XAxisParams() || !b->YAxisParams()) return;
  TG_Quarlo* B = CheckExportBlock(AParentClass, QStringLiteral("ChartTemplate"));
  // Fills the list that the next call receives by pointer, so it has to run first. An empty list
  // would make ValueAxisTicks use the numeric scale.
  b->PrepareCategoriesLabels();
  DrawValueAxis(ADrawDC, B, AWorld, AChartWorld, b->XAxisParams(), 128, TitleOf(b->XAXisBoxplot()->QXChartAxis()), ADrawOpt,
                &b->XAxisParams()->CategorieLabels, 0);
  DrawValueAxis(ADrawDC, B, AWorld, AChartWorld, b->YAxisParams(), 25, TitleOf(b->YAXisBoxplot()->QXChartAxis()), ADrawOpt,
                nullptr, 0);
  WorldLine(ADrawDC, B, AWorld, AChartWorld, t->Contour(), 0, 0, 0, 1);
}

// Same order as for the boxplot: the category labels are prepared before the X axis reads them,
// and the contour lines at the bottom and on the left come last.
void TGClass_DrawQXChart::DrawSchoellerTemplate(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                                const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXChartSchoeller* s = QXChart()->SchoellerChart();
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  if (!s || !t || !s->ValueAxisParamsX() || !s->ValueAxisParamsY()) return;
  TG_Quarlo* B = CheckExportBlock(AParentClass, QStringLiteral("ChartTemplate"));
  s->PrepareCategoriesLabels();
  DrawValueAxis(ADrawDC, B, AWorld, AChartWorld, s->ValueAxisParamsX(), 24, s->XAxisLabel(), ADrawOpt,
                &s->ValueAxisParamsX()->CategorieLabels, 0);
  DrawValueAxis(ADrawDC, B, AWorld, AChartWorld, s->ValueAxisParamsY(), 25, s->YAxisLabel(), ADrawOpt, nullptr, 0);
  WorldLine(ADrawDC, B, AWorld, AChartWorld, t->Contour(), 0, 0, 1, 0);
  WorldLine(ADrawDC, B, AWorld, AChartWorld, t->Contour(), 0, 0, 0, 1);
}

// Builds the world of one half. Both halves use the same integer mid, so they meet without a gap.
// With l = 100, mid = 600 and r = 1100, a value of 0.25 falls on 725 at the right and, mirrored to
// 0.75, on 475 at the left, 125 from the centre either way. On false AWorld is left as it was.
bool TGClass_DrawQXChart::CreateStiffWorld(bool ALeft, TWO_System& AWorld) const {
  // The halves share the chart's world, which keeps the diagram's shape (two units wide, one
  // high) centred in the frame.
  TWO_System chart(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  if (ChartType() != qxtStiff || !CreateChartWorld(chart)) return false;
  const qint32 l = chart.ConWX(-1), mid = chart.ConWX(0), r = chart.ConWX(1);
  const qint32 t = chart.ConWY(1), bo = chart.ConWY(0);
  // The left half maps 0 .. 1 onto its own width (0 at the centre line once mirrored), the
  // right half likewise from the centre line outwards.
  AWorld = ALeft ? TWO_System(0, 1, 1, 0, l, t, mid, bo, false, UnFit) : TWO_System(0, 1, 1, 0, mid, t, r, bo, false, UnFit);
  return true;
}

// Called once for each half. Both use the same X axis parameters; passing ALeft as the mirror flag
// makes the left scale run from the centre line outwards.
void TGClass_DrawQXChart::DrawStiffTemplate(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                            const TQL_DrawOptions& ADrawOpt, bool ALeft) {
  TGClass_QXChartStiff* st = QXChart()->StiffChart();
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  if (!st || !t || !st->QXChartAxisX() || !st->QXChartAxisX()->ChartParameter() || !st->YAxisParams()) return;
  TWO_System W(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  if (!CreateStiffWorld(ALeft, W)) return;
  TG_Quarlo* B = CheckExportBlock(AParentClass, QStringLiteral("ChartTemplate"));
  const TGClass_QXChartParameter* xp = st->QXChartAxisX()->ChartParameter();
  const QString title = ALeft ? xp->TitleStiffLeft() : xp->Title();
  // Both halves take their Y labels from the same list in YAxisParams(), so it has to be filled
  // for this half right before its axis is drawn.
  if (ALeft)
    st->PrepareCategoriesLabelsLeft();
  else
    st->PrepareCategoriesLabelsRight();
  if (xp->DrawRightTop()) DrawValueAxis(ADrawDC, B, AWorld, W, st->XAxisParams(), 28, title, ADrawOpt, nullptr, 0, ALeft);
  if (xp->DrawLeftBottom()) DrawValueAxis(ADrawDC, B, AWorld, W, st->XAxisParams(), 24, title, ADrawOpt, nullptr, 0, ALeft);
  DrawValueAxis(ADrawDC, B, AWorld, W, st->YAxisParams(), ALeft ? 25 : 26, QString(), ADrawOpt,
                &st->YAxisParams()->CategorieLabels, 0);
  // The frame belongs to the call for the right half. Its world is extended to x = -1, which
  // reaches over the left half too, so the lines are drawn once and not twice.
  if (ALeft) return;
  if (xp->DrawRightTop()) WorldLine(ADrawDC, B, AWorld, W, t->Contour(), -1, 1, 1, 1);
  if (xp->DrawLeftBottom()) WorldLine(ADrawDC, B, AWorld, W, t->Contour(), -1, 0, 1, 0);
  WorldLine(ADrawDC, B, AWorld, W, t->Contour(), 0, 0, 0, 1);
}

void TGClass_DrawQXChart::DrawStiffPolygon(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                                           const TQL_DrawOptions& ADrawOpt, bool ALeft) {
  TGClass_QXChartStiff* st = QXChart()->StiffChart();
  // The right table decides for both halves, because MakeStiffOutline takes the number of points
  // from it.
  if (!st || !st->ResultTableRight() || st->ResultTableRight()->RecordCount() == 0) return;
  // The half is the outline of its table, closed on the centre line: the right half's at
  // x = 0 of its world, the mirrored left half's at x = 1.
  TWO_System half(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  if (!CreateStiffWorld(ALeft, half)) return;
  auto temp = TGClass_DrawPolyLine::CreateRoot();
  temp->GetBasic()->SetLayer(Layer());
  auto outline = TGClass_UserPolyLine::CreateRoot();
  MakeStiffOutline(ALeft, outline.get());
  if (st->SignOutLine()) outline->SignOutLine()->AssignClass(st->SignOutLine());
  // An outline that could not be built has no points and is skipped. A single record is enough to
  // draw: it gives three points, the record and its two ends on the centre line.
  if (outline->PolyPoints()->PointCount() >= 3)
    DrawUserPolyLine(ADrawDC, ATemplateBlock, AWorld, half, ADrawOpt, temp.get(), outline.get());
}

// Column 0 is the x position and column 1 the height. Right-hand records (0.3, 0.9) and (0.5, 0.6)
// give the points (0, 0.9), (0.3, 0.9), (0.5, 0.6) and (0, 0.6). The x values of the left table
// are used as they stand, so they must already be mirrored, with the centre line at 1.
void TGClass_DrawQXChart::MakeStiffOutline(bool AMirrored, TGClass_UserPolyLine* APolyLine) const {
  const TGClass_QXChartStiff* st = QXChart() ? QXChart()->StiffChart() : nullptr;
  if (!st || !APolyLine || !st->ResultTableRight()) return;
  const TGClass_Table* table = AMirrored ? st->ResultTableLeft() : st->ResultTableRight();
  const int r = st->ResultTableRight()->RecordCount();
  // A left table shorter than the right one gives no outline; of a longer one only the first r
  // records are used.
  if (!table || r == 0 || table->RecordCount() < r) return;
  const double axis = AMirrored ? 1 : 0;
  TGClass_PolyPoints* pts = APolyLine->PolyPoints();
  pts->AddPoint(0, 0, axis, table->GetRecord(0)->GetValueReal(1), false);
  for (int k = 0; k < r; ++k) pts->AddPoint(0, 0, table->GetRecord(k)->GetValueReal(0), table->GetRecord(k)->GetValueReal(1), false);
  pts->AddPoint(0, 0, axis, table->GetRecord(r - 1)->GetValueReal(1), false);
}

void TGClass_DrawQXChart::DrawTimeLineTemplate(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                                               const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXTimeLineChart* c = QXChart()->TimeLineChart();
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  if (!c || !t) return;
  TGClass_QXTimeLineYAxis* l = c->LeftYAxis();
  TGClass_QXTimeLineYAxis* r = c->RightYAxis();
  const bool leftTicks = l && l->DrawTicks();
  if (leftTicks) DrawValueAxis(ADrawDC, ATemplateBlock, AWorld, AChartWorld, l->AxisParams(), 25, l->Title(), ADrawOpt, nullptr, 0);
  // 26 is 10 plus the 16 that is also part of 25. The right axis carries this bit only if the left
  // axis is not drawn, so it is never passed twice.
  if (r && r->DrawTicks())
    DrawValueAxis(ADrawDC, ATemplateBlock, AWorld, AChartWorld, r->AxisParams(), leftTicks ? 10 : 26, r->Title(), ADrawOpt,
                  nullptr, 0);
  DrawTimeLineAxis(ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  if (c->TimeAxis() && c->TimeAxis()->DrawUpperAxis()) WorldLine(ADrawDC, ATemplateBlock, AWorld, AChartWorld, t->Contour(), 0, 1, 1, 1);
}

void TGClass_DrawQXChart::DrawTimeLineAxis(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                           const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXTimeLineChart* c = QXChart()->TimeLineChart();
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  TGClass_QXTimeLineAxis* axis = c ? c->TimeAxis() : nullptr;
  if (!axis || !t) return;
  // The time axis computes and draws itself; only its title is added here, at the place where
  // DrawValueAxis puts the title of a bottom axis.
  axis->HandleCalcAndDraw(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt, nullptr, QStringList());
  if (!t->Parameters() || !t->Parameters()->DoDraw() || !t->Parameters()->Font() || axis->Title().isEmpty()) return;
  TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
  text->PrepareSimpleText(this, Layer(), t->Parameters()->Font());
  text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, kAlignCentreTop, false, AChartWorld.ConWX(0.5),
                       AChartWorld.ConWY(0) + FXAxParamTextAbst, axis->Title(), false);
}

// The lines of the Y axes depend on DrawAxis(), their ticks in DrawTimeLineTemplate on
// DrawTicks(), so either can appear without the other. The bottom line is always drawn.
void TGClass_DrawQXChart::DrawTimeLineContour(TDeviceContext* ADrawDC, TG_Quarlo* AExpBlock, const TWO_System& AWorld,
                                              const TWO_System& AChartWorld) {
  TGClass_QXTimeLineChart* c = QXChart()->TimeLineChart();
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  if (!c || !t) return;
  WorldLine(ADrawDC, AExpBlock, AWorld, AChartWorld, t->Contour(), 0, 0, 1, 0);
  if (c->LeftYAxis() && c->LeftYAxis()->DrawAxis()) WorldLine(ADrawDC, AExpBlock, AWorld, AChartWorld, t->Contour(), 0, 0, 0, 1);
  if (c->RightYAxis() && c->RightYAxis()->DrawAxis()) WorldLine(ADrawDC, AExpBlock, AWorld, AChartWorld, t->Contour(), 1, 0, 1, 1);
}

// --- histogram and boxplot --------------------------------------------------------------------

void TGClass_DrawQXChart::DrawHistogram(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                        const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                                        TGClass_QXChartHistogram* AHistogram) {
  // Any text in the protocol of the histogram suppresses the bars.
  if (!AHistogram || !AHistogram->Protokoll.isEmpty()) return;
  TGClass_ValueAxisParams* y = AHistogram->YAxisHistogram() ? AHistogram->YAxisHistogram()->AxisParams() : nullptr;
  const int n = int(AHistogram->IntervalTables().size());
  if (!y || n == 0) return;
  y->CalculateDrawing();
  const double end = y->EndValue();
  // Written as a negation so that a NaN end is refused too; end is the divisor of every bar
  // height.
  if (!(end > 0) || !std::isfinite(end)) return;
  TG_Quarlo* B = CheckExportBlock(AParentClass, QStringLiteral("ChartHistogram"));
  auto poly = TGClass_DrawPolyLine::CreateRoot();
  poly->GetBasic()->SetLayer(Layer());
  if (AHistogram->SignOutLine()) poly->SignOutLine()->AssignClass(AHistogram->SignOutLine());
  const TWO_System& W = AChartWorld;
  const qint32 y0 = W.ConWY(0);
  for (int i = 0; i < n; ++i) {
    // Heights are counted from 0, not from the start of the axis: 12 records with an axis end of
    // 20 give 0.6.
    const double h = AHistogram->IntervalTables()[i]->RecordCount() / end;
    // All bars are equally wide whatever their interval, so bar 1 of 4 covers 0.25 to 0.5. The
    // right edge of a bar and the left edge of the next come from the same quotient, which leaves
    // no gap after rounding to page units.
    const qint32 x1 = W.ConWX(double(i) / n), x2 = W.ConWX(double(i + 1) / n), yh = W.ConWY(h);
    TGClass_PolyPoints* pts = poly->PolyPoints();
    // The polyline object is reused for all bars, so the points of the previous one have to go
    // first.
    pts->Clear();
    pts->AddSimplePoint(x1, y0);
    pts->AddSimplePoint(x1, yh);
    pts->AddSimplePoint(x2, yh);
    pts->AddSimplePoint(x2, y0);
    // Filled as a closed shape first, then outlined as an open one: the outline covers the edge of
    // the filling, and no line is drawn along the base.
    poly->SimpleSignOutLineOut(ADrawDC, B, AWorld, ADrawOpt, QLDT_BackFill | QLDT_ForceClosePoly);
    poly->SimpleSignOutLineOut(ADrawDC, B, AWorld, ADrawOpt, QLDT_OutLine | QLDT_ForceOpenPoly);
  }
}

// The width is a percentage of the box, which DrawBoxplot draws from 0.2 to 0.8. 100 gives caps as
// wide as the box, 50 gives half = 0.15 and thus 0.35 to 0.65.
void BoxplotWhiskerCaps(int AWhiskerWidth, double& X1, double& X2) {
  const double half = AWhiskerWidth / 100.0 * 0.6 / 2;
  X1 = 0.5 - half;
  X2 = 0.5 + half;
}

void TGClass_DrawQXChart::DrawBoxplot(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                      const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                                      TGClass_QXChartBoxplot* ABoxplot) {
  if (!ABoxplot || !ABoxplot->Protokoll.isEmpty() || !ABoxplot->CalcDone()) return;
  // Equal quartiles would give a box without height; in that case the median, whiskers and points
  // are left out as well.
  if (CompareFloatNaN(ABoxplot->Quantile25(), ABoxplot->Quantile75()) == 0) return;
  TGClass_ValueAxisParams* y = ABoxplot->YAxisParams();
  TGClass_QXChartParameter* p = ABoxplot->FirstParameter();
  TGClass_ChartParameterOptions_Boxplot* o = p ? p->ChartParameterOptions_Boxplot() : nullptr;
  TGClass_QXChartTemplate* t = QXChartParams()->ChartTemplate();
  if (!y || !o || !t) return;
  y->CalculateDrawing();
  const double s = y->StartValue, r = y->EndValue() - s;
  // A range of 0 would divide by zero in height(). NaN passes the first test, since it differs
  // from 0, and is caught by the second.
  if (!(r != 0) || !std::isfinite(r)) return;
  // Maps a value to its fraction of the axis: from 10 to 50 the value 20 gives 0.25. With an end
  // below the start the range is negative and the order of the heights turns round.
  const auto height = [&](double v) { return (v - s) / r; };
  const auto inside = [](double h) { return h >= 0 && h <= 1; };
  TG_Quarlo* B = CheckExportBlock(AParentClass, QStringLiteral("ChartBoxplot"));
  const TWO_System& W = AChartWorld;
  const double h25 = height(ABoxplot->Quantile25()), h50 = height(ABoxplot->Quantile50()), h75 = height(ABoxplot->Quantile75());
  // One edge inside the axis is enough, and the box is then drawn in full. The larger height is
  // taken as the top, which also holds on an axis that runs downwards.
  if (inside(h25) || inside(h75)) {
    auto rect = TGClass_DrawRectangle::CreateRoot();
    const TIntRect box{W.ConWX(0.2), W.ConWY(std::max(h25, h75)), W.ConWX(0.8), W.ConWY(std::min(h25, h75))};
    rect->SimpleRectangleOut(this, Layer(), ADrawDC, B, AWorld, o->SignOutLine(), ADrawOpt, box);
  }
  if (inside(h50)) WorldLine(ADrawDC, B, AWorld, W, t->Contour(), 0.2, h50, 0.8, h50);
  double c1 = 0, c2 = 0;
  BoxplotWhiskerCaps(o->WhiskerWidth(), c1, c2);
  const double ht = height(ABoxplot->WhiskerTop()), hb = height(ABoxplot->WhiskerBottom());
  // The whisker and its cap are drawn together when either end of the whisker is on the axis; the
  // same rule holds for the lower one.
  if (inside(ht) || inside(h75)) {
    WorldLine(ADrawDC, B, AWorld, W, t->Contour(), 0.5, h75, 0.5, ht);
    WorldLine(ADrawDC, B, AWorld, W, t->Contour(), c1, ht, c2, ht);
  }
  if (inside(hb) || inside(h25)) {
    WorldLine(ADrawDC, B, AWorld, W, t->Contour(), 0.5, h25, 0.5, hb);
    WorldLine(ADrawDC, B, AWorld, W, t->Contour(), c1, hb, c2, hb);
  }
  // Collects the single values in a temporary table, x in column 0 and height in column 1, the
  // layout named by the 0 and 1 passed to IntDrawPoints. Values off the axis are skipped.
  auto points = TGClass_Table::CreateRoot();
  for (double v : ABoxplot->SymbolValues()) {
    const double h = height(v);
    if (!inside(h)) continue;
    TGClass_Record* rec = points->AppendRecord();
    rec->SetValueReal(0, 0.5, 6);
    rec->SetValueReal(1, h, 6);
  }
  if (points->RecordCount() > 0 && o->DataSeqSymbol())
    IntDrawPoints(ADrawDC, B, AWorld, W, points.get(), 0, 1, o->DataSeqSymbol());
}

// Only the statistics that match the current chart type are computed; for other types the call
// does nothing.
void TGClass_DrawQXChart::CalculateStatistics() {
  TGClass_QXChart* c = QXChart();
  if (!c) return;
  if (c->ChartType() == qxtHistogram && c->Histogram()) c->Histogram()->Calculate();
  if (c->ChartType() == qxtBoxplot && c->Boxplot()) c->Boxplot()->Calculate();
}

// --- single charts -----------------------------------------------------------------------------

int SingleChartRecordIndex(int ARecordCount, int AActPage) {
  if (AActPage >= 1 && AActPage <= ARecordCount) return AActPage - 1;
  return ARecordCount == 1 ? 0 : -1;
}

namespace {

// The record still belongs to the result table; null means there is nothing to draw for this page.
const TGClass_Record* SingleChartRecord(const TGClass_QXSingleCharts* S, int AActPage) {
  const TGClass_Table* t = S ? S->ResultTable() : nullptr;
  const int i = t ? SingleChartRecordIndex(t->RecordCount(), AActPage) : -1;
  return i < 0 ? nullptr : t->GetRecord(i);
}

}  // namespace

void TGClass_DrawQXChart::IntDrawBar(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                     const TQL_DrawOptions& ADrawOpt, TGClass_QXSingleCharts* ASingleChart) {
  const TGClass_Record* rec = SingleChartRecord(ASingleChart, GetGraphActPage());
  TGClass_SingleChartParams* params = ASingleChart ? ASingleChart->SingleChartParams() : nullptr;
  const TGClass_GraphicBasic* b = Basic();
  if (!rec || !params || !b) return;
  // Writes the corners into the parameter objects that the loop then reads, so it has to succeed
  // first. The base passed in is YPos() + YWide(), the lower edge of the frame, as y grows
  // downwards.
  if (!params->RecalcCoordinatesBar(rec, b->XPos(), b->YPos() + b->YWide(), b->XWide(), b->YWide())) return;
  TG_Quarlo* B = CheckExportBlock(AParentClass, QStringLiteral("ChartSeries"));
  for (TGClass_SingleChartParam* p : params->Params()) {
    // m_Angle serves as the mark of an empty share for bars as well as for pies.
    if (p->m_Angle == 0) continue;
    auto rect = TGClass_DrawRectangle::CreateRoot();
    // The two stored corners may come in either order, so they are sorted into left, top, right
    // and bottom.
    const TIntRect r{std::min(p->m_xp1, p->m_xp2), std::min(p->m_yp1, p->m_yp2), std::max(p->m_xp1, p->m_xp2),
                     std::max(p->m_yp1, p->m_yp2)};
    rect->SimpleRectangleOut(this, Layer(), ADrawDC, B, AWorld, p->SignOutLine(), ADrawOpt, r);
  }
}

void TGClass_DrawQXChart::IntDrawPie(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld,
                                     const TQL_DrawOptions& ADrawOpt, TGClass_QXSingleCharts* ASingleChart) {
  (void)ADrawOpt;
  const TGClass_Record* rec = SingleChartRecord(ASingleChart, GetGraphActPage());
  TGClass_SingleChartParams* params = ASingleChart ? ASingleChart->SingleChartParams() : nullptr;
  const TGClass_GraphicBasic* b = Basic();
  if (!rec || !params || !b) return;
  // The circle is centred and limited by the shorter side: a frame of 400 by 300 gives a radius of
  // 150.
  const qint32 cx = b->XPos() + b->XWide() / 2, cy = b->YPos() + b->YWide() / 2, r = std::min(b->XWide(), b->YWide()) / 2;
  if (!params->RecalcCoordinatesPie(rec, cx, cy, r)) return;
  TG_Quarlo* B = CheckExportBlock(AParentClass, QStringLiteral("ChartSeries"));
  for (TGClass_SingleChartParam* p : params->Params()) {
    if (p->m_Angle == 0 || !p->SignOutLine()) continue;
    // Every sector gets the same bounding square; only the two stored points, computed above for
    // this record, tell them apart.
    p->SignOutLine()->DrawPie(ADrawDC, B, AWorld, Layer(), cx - r, cy - r, cx + r, cy + r, p->m_xp1, p->m_yp1, p->m_xp2,
                              p->m_yp2);
  }
}

void TGClass_DrawQXChart::DrawPieTemplate(TDeviceContext* ADrawDC, TG_Quarlo* AParentClass, const TWO_System& AWorld) {
  const TGClass_QXSingleCharts* s = QXChart() ? QXChart()->SingleCharts() : nullptr;
  const TGClass_GraphicBasic* b = Basic();
  TGClass_Line* contour = s && s->ChartTemplateSingleCharts() ? s->ChartTemplateSingleCharts()->Contour() : nullptr;
  if (!contour || !b) return;
  // Must stay the same calculation as in IntDrawPie, or the contour no longer fits the sectors.
  const qint32 cx = b->XPos() + b->XWide() / 2, cy = b->YPos() + b->YWide() / 2, r = std::min(b->XWide(), b->YWide()) / 2;
  TG_Quarlo* B = CheckExportBlock(AParentClass, QStringLiteral("ChartTemplate"));
  // Start and end are the same point, (cx + r, cy), so no sector is marked off on the circle.
  contour->DrawArcChordPie(ADrawDC, B, AWorld, Layer(), SymArc, cx - r, cy - r, cx + r, cy + r, cx + r, cy, cx + r, cy);
}
