/*
 * Lays out and draws a vertical depth scale beside a master element: ticks, labels and, if chosen,
 * alternating bars. CalcDraw comes first; it walks the master's pages, sizes the element for its
 * longest label and sets CalcOK, without which DrawToDevice draws no scale. Both take a page
 * through PageDepthRange and then CalcScaleRange, which leaves step, factor, start elevation and
 * tick numbers in members. TickValue and TickLabel read those members, so they hold for the page
 * handled last. Ticks are whole numbers, turned into a depth and a label only when needed.
 */
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/primitives/TG_FontClipboard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "graphics/columns/ColumnSupport.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"

namespace {

constexpr TColorRef kNoObjectFrame = 0xFF0000;      // blue
constexpr TColorRef kWithObjectFrame = 0xFF00FF;    // magenta
// Width limit for measuring a label, large enough that the word break does not split a number.
constexpr qint32 kUnlimitedWidth = 100000;
// Counted once in the width by CalcDraw and once in the label position by DrawToDevice; both must
// use the same gap, or the longest label no longer ends at the element's edge.
constexpr qint32 kLabelGap = 20;
constexpr quint16 kMoveVertical = 4 | 16;

bool Positive(double x) { return std::isfinite(x) && x > 0; }

// Trunc of a quotient that may be far beyond the integers: kept within +-2^53.
double TruncQuotient(double A, double B) {
  const double q = std::trunc(A / B);
  constexpr double kLimit = 9007199254740992.0;
  // The limit keeps the conversion to qint64 defined and leaves room for the two ticks added on
  // either side. A NaN fails q > 0 and becomes the lower limit.
  return std::isfinite(q) ? std::clamp(q, -kLimit, kLimit) : (q > 0 ? kLimit : -kLimit);
}

// Halves go to even in the default rounding mode, so 2.5 gives 2. With the limit of 1e9 even the
// sum of two results still fits into 32 bits.
qint32 RoundUnits(double x) {
  if (!std::isfinite(x)) return 0;
  return qint32(std::clamp(std::nearbyint(x), -1.0e9, 1.0e9));
}

void DrawLine(TGClass_Line* L, TDeviceContext* DC, TG_Quarlo* Group, const TWO_System& World, quint8 Layer,
              qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  if (L && L->Style() != 0) L->MakeLine(DC, Group, World, Layer, X1, Y1, X2, Y2);
}

}  // namespace

// ---- parameters --------------------------------------------------------------------------

QString TGClass_DepthScaleAxis::GetUserClassName() { return ResStr(1281); }

// The upper elevation becomes the start because CalcScaleRange subtracts both values from the
// elevation for dsc_absolute: at elevation 100 a section from 80 to 105 gives the depths -5 to 20.
void TGClass_DepthScaleAxis::CheckCrossSectionHeight(double SectionMinNN, double SectionMaxNN) {
  SetUserRange(true);
  SetRangeFrom(SectionMaxNN);
  SetRangeTo(SectionMinNN);
}

QString TGClass_DepthScaleText::GetUserClassName() { return ResStr(1118); }

void TGClass_DepthScaleText::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  AddFontPasteClipboardInfo(ClipboardClass, ClipboardInfo);
}

void TGClass_DepthScaleText::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  PasteFontOrClass(*this, Schriftart(), ClipClass, InsertOption, true);
}

void TGClass_DepthScaleGraphic::InitProperties() {
  TG_Quarlo::InitProperties();
  // Asked before InitDeclaredProperties, so that a help tick already present or brought by the
  // loader keeps its length and just a new one gets 15.
  const bool newHelpTick = !GetChildObject(5) && !LoaderHasClass(5);
  InitDeclaredProperties();
  if (newHelpTick && HelpTick()) HelpTick()->SetTickLength(15);
}

QString TGClass_DepthScaleGraphic::GetUserClassName() { return ResStr(1117); }

void TGClass_DepthScale::InitHelp() {
  SetHelpClassID(2037);
  Axis()->SetHelpClassID(1925);
  Text()->SetHelpClassID(1928);
  Graphic()->SetHelpClassID(1931);
  Graphic()->GetMainTick()->SetHelpClassID(1934);
  Graphic()->GetHelpTick()->SetHelpClassID(1936);
}

QString TGClass_DepthScale::GetUserClassName() { return ResStr(2494); }

// ---- element -----------------------------------------------------------------------------

void TGClass_DrawDepthScale::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  GetBasic()->SetIdentKind(QLOT_DrawDepthScale);
}

void TGClass_DrawDepthScale::InitHelp() {
  SetHelpClassID(39);
  GetBasic()->SetHelpClassID(61);
}

QString TGClass_DrawDepthScale::GetUserClassName() {
  const QString name = GetBasic()->ElementName();
  return name.isEmpty() ? ResStr(1214) : name;
}

QString TGClass_DrawDepthScale::GetObjName() { return ResStr(1214); }

void TGClass_DrawDepthScale::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_DrawDepthScale::GetProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  // Two of the errors CalcDraw can set have a message here; for the others ProblemInfo stays as
  // the frame objects left it.
  if (CalcOK) return;
  if (CalcError == QLCE_TooManyTicks) {
    ProblemInfo.ProblemMsg = 20340;
    ProblemInfo.SolutionMsg = 20341;
  } else if (CalcError == QLCE_NoFitAtScale) {
    ProblemInfo.ProblemMsg = 20342;
    ProblemInfo.SolutionMsg = 20343;
  }
}

bool TGClass_DrawDepthScale::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  // -1 stands for no user width and gives 200; a user width of 30 is raised to 50.
  ObjXWide = std::max(AUserWide == -1 ? 200 : AUserWide, 50);
  ObjYBeg = 0;
  ObjYEnd = 0;
  return true;
}

void TGClass_DrawDepthScale::CheckStyle() { RemoveStyle(kMoveVertical); }

// Axis units per page unit: at 0.01 a depth difference of 5 covers 500 units. The result is 0 when
// there is no usable scale, and callers must test for that before they divide by it.
double TGClass_DrawDepthScale::AxisOutScale() {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return 0;
  const double s = scale->GetGraphicOutScaleUCS(ScaleUnitName(DrawParam()->GetAxis()->GetScaleAxisUnit()));
  return Positive(s) ? s : 0;
}

// Returns true when the page has nothing to show, false when the range can be used. PageBeg,
// PageEnd and YOffset go in as the master's page range and come out as the scale's own, widened or
// cut.
bool TGClass_DrawDepthScale::CalcScaleRange(double& PageBeg, double& PageEnd, qint32& YOffset) {
  TGClass_ScaleParams* scale = INFO_GetScaleParams();
  if (!scale) return false;
  const TGClass_DepthScaleAxis* axis = DrawParam()->GetAxis();
  const double s = AxisOutScale();
  if (s <= 0) return true;  // no output scale: nothing can be shown
  // A factor that is not set by angles keeps falling back to 1, never to an old value.
  UsedFactor = 1;
  if (!UseAngleInGraphic() && axis->UseObjectAngle()) UsedFactor = GetAngleFactorFromFrame();
  if (!Positive(UsedFactor)) UsedFactor = 1;
  double L = CALC_GetMaster() ? CALC_GetMaster()->GetPageMeter() : GetBasic()->YWide() * s;
  if (!std::isfinite(L)) L = 0;
  UsedStep = 1;
  RoundToRange = 0;
  if (axis->UseAnzahlHaupt()) {
    double step = 1;
    int decimals = 0;
    NiceAxisStep(0, L * UsedFactor, std::max<int>(1, axis->AnzahlHaupt()), step, decimals);
    UsedStep = step;
    RoundToRange = std::clamp(decimals, -37, 37);  // the power of ten of the step's digit
  } else {
    UsedStep = axis->Step();
  }
  if (!Positive(UsedStep)) UsedStep = 1;
  const double E = ScaleElevation();
  // Truncated to a multiple of the step so that labels show round elevations: elevation 123.4 with
  // step 5 starts at 120.
  StartNN = axis->GetDirection() == dsc_absolute && std::isfinite(E) ? std::trunc(E / UsedStep) * UsedStep : 0;
  if (axis->UserRange()) {
    double from = axis->RangeFrom(), to = axis->RangeTo();
    if (axis->GetDirection() == dsc_up) {
      from = -from;
      to = -to;
    } else if (axis->GetDirection() == dsc_absolute) {
      // Elevations become depths here: at elevation 100 a range from 98 to 90 means the depths 2
      // to 10.
      from = E - axis->RangeFrom();
      to = E - axis->RangeTo();
    }
    // The free height above (e) and below (l) the master's range, in axis units, into which a user
    // range may extend. With scale 0.01, height 1000, offset 100 and a page from 0 to 6, e is 1
    // and l is 3, so the scale may run from -1 to 9.
    const double e = YOffset * s;
    const double l = (GetBasic()->YWide() - RoundUnits((PageEnd - PageBeg) / s) - YOffset) * s;
    if (to <= PageBeg - e || from >= PageEnd + l) return true;
    const double oldBeg = PageBeg;
    PageBeg = std::max(PageBeg - e, from);
    PageEnd = std::min(PageEnd + l, to);
    // Moves the start along with PageBeg: in that example a range from -0.5 changes the offset
    // from 100 to 50.
    YOffset += RoundUnits((PageBeg - oldBeg) / s);
  } else if (PageBeg < 0 && axis->StartByNull()) {
    YOffset += RoundUnits(std::abs(PageBeg) / s);
    PageBeg = 0;
  }
  // Two ticks are added at each end because truncation goes toward zero and, for dsc_absolute, the
  // ticks are shifted by up to a step against multiples of it. A page from 2.5 to 9.7 with step 1
  // gives the ticks 0 to 11; DrawToDevice leaves out those beyond the page.
  BegM = qint64(TruncQuotient(PageBeg * UsedFactor, UsedStep)) - 2;
  EndM = qint64(TruncQuotient(PageEnd * UsedFactor, UsedStep)) + 2;
  return false;
}

// Label and depth differ for dsc_absolute only: with elevation 123.4, step 5 and start 120, tick 1
// is labelled 115 and lies at depth 8.4.
void TGClass_DrawDepthScale::TickValue(qint64 M, double& ALabel, double& ADepth) {
  const TGClass_DepthScaleAxis* axis = DrawParam()->GetAxis();
  double v = double(M) * UsedStep;
  if (axis->UseAnzahlHaupt()) {
    try {
      // Removes the binary remainder of the product: 3 times 0.1 is slightly more than 0.3.
      v = RoundTo(v, RoundToRange);
    } catch (...) {
      // a value beyond rounding stays as it is
    }
  }
  ALabel = ADepth = v;
  if (axis->GetDirection() == dsc_absolute) {
    ALabel = StartNN - v;
    ADepth = ScaleElevation() - ALabel;
  }
}

QString TGClass_DrawDepthScale::TickLabel(qint64 M) {
  double label = 0, depth = 0;
  TickValue(M, label, depth);
  QString text = FloatToStrFixed(label, DrawParam()->GetText()->AnzKomma());
  if (DrawParam()->GetAxis()->GetDirection() == dsc_up) text.prepend(u'-');
  return text;
}

void TGClass_DrawDepthScale::SetScaleWidth(qint32 ANewWidth) {
  TGClass_GraphicBasic* b = GetBasic();
  if (ANewWidth == b->XWide()) return;
  // With the ticks to the left the right edge stays in place: position 100 and width 80 narrowed
  // to 50 gives position 130. The position is set first because it needs the old width.
  if (DrawParam()->GetText()->GetTickOrientation() == dsto_left) b->SetXPos(b->XPos() + b->XWide() - ANewWidth);
  b->SetXWide(ANewWidth);
}

// The outputs are written only after every test has passed. The group's depths are converted into
// the axis unit, as CalcScaleRange expects.
bool TGClass_DrawDepthScale::PageDepthRange(qint32 APage, double& PageBeg, double& PageEnd, qint32& YOffset) {
  TGClass_GraphicElementar* master = CALC_GetMaster();
  IQuarloGraphicGroup* group = nullptr;
  if (!master || !INFO_GetScaleParams() || !GetGraphicGroupInterface(group) || APage < 1 ||
      APage > master->CALC_GetPageCount())
    return false;
  double beg = 0, end = 0;
  qint32 offset = 0;
  group->CALC_GetPageDepthRange(APage, beg, end, offset);
  // No calculated depth member has the page: the group's empty answer (an inverted range).
  if (!(beg <= end) || offset == std::numeric_limits<qint32>::max()) return false;
  const QString unit = ScaleUnitName(DrawParam()->GetAxis()->GetScaleAxisUnit());
  PageBeg = CALC_GetMasterDepthValue(unit, beg);
  PageEnd = CALC_GetMasterDepthValue(unit, end);
  YOffset = offset;
  return true;
}

void TGClass_DrawDepthScale::CalcDraw(TDeviceContext*) {
  AddRectToUpdNew(CalculateScreenRefreshRectangle());
  CalcOK = false;
  CalcError = 0;
  TGClass_DepthScaleGraphic* graphic = DrawParam()->GetGraphic();
  const qint32 rw = graphic->GetDrawType() == dsdt_rectangles ? graphic->RectangleWidth() : 0;
  TGClass_GraphicElementar* master = CALC_GetMaster();
  // The first cause found is the one reported, and the order matters: the later tests use the
  // master that the first one checks.
  if (!master) {
    CalcError = QLCE_NoUsableMaster;
  } else if (!master->CalcOK) {
    CalcError = QLCE_MasterNotDrawn;
  } else if (DrawParam()->GetAxis()->GetDirection() == dsc_absolute && master->DATA_GetOverAllElevation() == 9999) {
    CalcError = QLCE_NoObjectHeight;
  } else if (AxisOutScale() <= 0) {
    CalcError = QLCE_NoFitAtScale;
  } else {
    qint32 longest = 0;
    bool tooMany = false;
    // All pages are visited because one width serves them all; a page without a range or with
    // nothing to show is skipped.
    for (qint32 page = 1; page <= master->CALC_GetPageCount() && !tooMany; ++page) {
      double beg = 0, end = 0;
      qint32 offset = 0;
      if (!PageDepthRange(page, beg, end, offset) || CalcScaleRange(beg, end, offset)) continue;
      if (TooManyTicks()) {
        tooMany = true;
        break;
      }
      // The label lengths grow with the magnitude: the first and the last tick of the page
      // (and a tick next to zero for the sign) bound them all.
      for (qint64 m : {BegM, EndM, qint64(0), qint64(-1), qint64(1)})
        if (m >= BegM && m <= EndM) longest = std::max<qint32>(longest, qint32(TickLabel(m).size()));
    }
    if (tooMany) {
      CalcError = QLCE_TooManyTicks;
    } else {
      // Without any label the width is still laid out for four digits, and a very long label
      // counts as 30 characters at most.
      if (longest == 0) longest = 4;
      longest = std::min(longest, 30);
      MeasuredLabelLength = longest;
      const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
      TScratchText text = MakeScratchText(this, GetBasic()->Layer(), DrawParam()->GetText()->GetSchriftart());
      TRecordingDC dc;
      qint32 w = 0, h = 0;
      // Measured as a row of eights, so the width depends on the number of characters and not on
      // the digits: 123.40 is measured as 888888.
      text->CalcTextExtentionWordBreak(dc, world, QString(longest, u'8'), kUnlimitedWidth, w, h);
      // Kept for DrawToDevice, which lowers labels near the top by this height.
      ATextHigh = h;
      SetScaleWidth(w + rw + kLabelGap);
      CalcOK = true;
    }
  }
  CalcWorldCoord();
  const qint32 xWide = GetBasic()->XWide();
  // Runs after a failed calculation too, so automatic tick lengths follow the width in either
  // case. At width 170 with bars of 30 the main tick defaults to 140.
  for (TGClass_TickLine* tick : {graphic->GetMainTick(), graphic->GetHelpTick()}) {
    const qint32 length = tick == graphic->GetMainTick() ? xWide - rw : 15;
    // A tick length is a byte: an automatic length beyond 255 is clamped, not wrapped.
    tick->DefaultLength = quint8(std::clamp(length, 0, 255));
    if (tick->AutoLength())
      tick->SetTickLength(tick->DefaultLength);
    else if (GetBasic()->XWide() < rw + tick->TickLength())  // the width the main tick may have widened
      SetScaleWidth(rw + tick->TickLength());
  }
  TGClass_GraphicElementar::CalcDraw();
}

void TGClass_DrawDepthScale::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                          const TQL_DrawOptions& DrawOpt) {
  // -1 means that no error frame was drawn; it and the label list describe the latest drawing
  // only.
  LastErrorFrameColor = -1;
  LastDrawnLabels.clear();
  bool drawn = false;
  TGClass_GraphicElementar* master = CALC_GetMaster();
  IQuarloGraphicGroup* groupInterface = nullptr;
  if (CalcOK && master && GetGraphicGroupInterface(groupInterface)) {
    TG_Quarlo* group = CheckExportBlock(ParentClass, QString());
    const double s = AxisOutScale();
    const qint32 page = GetGraphActPage();
    double pageBeg = 0, pageEnd = 0;
    qint32 offset = 0;
    if (!INFO_GetScaleParams()) return;
    // The range is worked out again because the members still hold the page CalcDraw or an earlier
    // drawing handled last.
    if (s > 0 && PageDepthRange(page, pageBeg, pageEnd, offset) && !CalcScaleRange(pageBeg, pageEnd, offset) &&
        !TooManyTicks()) {
      drawn = true;
      const double maxDepth = CALC_GetMasterDepthValue(ScaleUnitName(DrawParam()->GetAxis()->GetScaleAxisUnit()),
                                                       master->GetMaxTiefe());
      TGClass_GraphicBasic* b = GetBasic();
      const quint8 layer = b->Layer();
      TGClass_DepthScaleText* labels = DrawParam()->GetText();
      TGClass_DepthScaleGraphic* graphic = DrawParam()->GetGraphic();
      TGClass_Line* axisLine = graphic->GetAxisLine();
      TScratchText text = MakeScratchText(this, layer, labels->GetSchriftart());
      TQuarloPtr<TGClass_SignOutLine> bar = TGClass_SignOutLine::CreateRoot();
      bar->SetSolidSingleColor(axisLine->Color());
      bar->OutLine()->AssignClass(axisLine);
      const bool left = labels->GetTickOrientation() == dsto_left;
      const bool rectangles = graphic->GetDrawType() == dsdt_rectangles;
      const qint32 rw = rectangles ? graphic->RectangleWidth() : 0;
      const qint32 top = b->YPos() + offset;
      const qint32 bottom = top + RoundUnits((pageEnd - pageBeg) / s);
      // The axis stands on the right edge when ticks point left, otherwise on the left edge; dir
      // turns lengths into that direction.
      const qint32 x = left ? b->XPos() + b->XWide() : b->XPos();
      const qint32 dir = left ? -1 : 1;
      const qint32 inner = left ? b->XPos() + b->XWide() - rw : b->XPos() + rw;
      const qint32 mainLength = graphic->GetMainTick()->TickLength();
      const qint32 helpLength = graphic->GetHelpTick()->TickLength();
      const quint8 parts = DrawParam()->GetAxis()->AnzahlTeil();
      // Distance of the help ticks in page units: step 1 at scale 0.01 and factor 1 with 4 help
      // ticks gives 100 / 5 = 20.
      const double h = UsedStep / (s * UsedFactor) / (parts + 1);
      DrawLine(axisLine, DrawDC, group, World, layer, x, top, x, bottom);
      TRecordingDC measuring;
      // Labels must be measured even without a device, so a recording one steps in.
      TDeviceContext& calcDC = DrawDC ? *DrawDC : measuring;
      auto yOf = [&](qint64 m) {
        double label = 0, depth = 0;
        TickValue(m, label, depth);
        // Tick depths include the factor, so the page start is multiplied by it and the scale as
        // well: depth 5 on a page from 2 at scale 0.01 and factor 2 lies (5 - 4) / 0.02 = 50 units
        // below the top.
        return top + RoundUnits((depth - pageBeg * UsedFactor) / (s * UsedFactor));
      };
      // Starts one tick early, so that the first interval has an upper end for its bar and help
      // ticks.
      qint32 previous = yOf(BegM - 1);
      for (qint64 m = BegM; m <= EndM; ++m) {
        const qint32 y = yOf(m);
        if (rectangles && !(std::max(previous, y) < top || std::min(previous, y) > bottom)) {
          // An interval that crosses the page's edge is cut there, so bars stay between top and
          // bottom.
          const qint32 y1 = std::clamp(std::min(previous, y), top, bottom);
          const qint32 y2 = std::clamp(std::max(previous, y), top, bottom);
          const qint32 barLeft = left ? b->XPos() + b->XWide() - rw : b->XPos();
          // Odd intervals get a filled bar, even ones just the inner line. The test is against 0
          // because m % 2 is -1 for odd negative ticks.
          if (m % 2 != 0)
            bar->DrawRectangle(DrawDC, group, World, layer, barLeft, y1, barLeft + rw, y2, true);
          else
            DrawLine(axisLine, DrawDC, group, World, layer, inner, y1, inner, y2);
        }
        if (parts > 0 && helpLength > 0) {
          for (qint32 c = 1; c <= parts; ++c) {
            // Each help tick is rounded from the tick above it, so rounding errors do not add up.
            const qint32 hy = previous + RoundUnits(c * h);
            if (hy >= top && hy <= bottom)
              DrawLine(graphic->GetHelpTick()->GetLine(), DrawDC, group, World, layer, inner, hy,
                       inner + dir * helpLength, hy);
          }
        }
        if (y >= top && y <= bottom) {
          if (mainLength > 0)
            DrawLine(graphic->GetMainTick()->GetLine(), DrawDC, group, World, layer, x, y, x + dir * mainLength, y);
          qint32 labelY = y;
          // A label stands above its tick and would rise over the top edge: with text height 30
          // and a tick 5 below the top, it moves down to end 35 below it.
          if (!labels->StartValueAtTop() && y - top < ATextHigh) labelY += ATextHigh;
          const QString label = TickLabel(m);
          LastDrawnLabels.append(label);
          qint32 w = 0, th = 0;
          text->CalcTextExtentionWordBreak(calcDC, World, label, kUnlimitedWidth, w, th);
          // For ticks to the left the text's own width is subtracted, so labels of different
          // length end at the same x.
          const qint32 lx = left ? b->XPos() + b->XWide() - rw - kLabelGap - w : b->XPos() + rw + kLabelGap;
          text->RectangleTextOutFontAlign(DrawDC, group, World, DrawOpt, false,
                                          TIntRect{lx, labelY - th, lx + w, labelY}, label);
        }
        previous = y;
      }
      // On the page where the master ends, a closing tick without a label marks its last depth,
      // even between two steps. The tolerance absorbs differences from the unit conversions.
      if (SameDepth(pageEnd, maxDepth)) {
        const qint32 y = top + RoundUnits((maxDepth - pageBeg) / s);
        DrawLine(graphic->GetMainTick()->GetLine(), DrawDC, group, World, layer, x, y, x + dir * mainLength, y);
      }
    }
  }
  // An error frame replaces the scale only if none was drawn and the options show such frames.
  if (drawn || !ShowNoDataFrame(DrawOpt)) return;
  TColorRef colour = kNoObjectFrame;
  if (DATA_GetObject(0)) {
    if (ElementInSectionObjectLayer()) return;
    colour = kWithObjectFrame;
  }
  LastErrorFrameColor = qint32(colour);
  DrawErrorFaks(DrawDC, World, colour);
}

void TGClass_DrawDepthScale::DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World,
                                      qint32 ActCorner, qint32 ByX, qint32 ByY) {
  if (ActCorner != 0) {
    TGClass_GraphicElementar::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (!FaksDC) return;
  const TGClass_GraphicBasic* b = GetBasic();
  const qint32 x = b->XPos() + ByX, y = b->YPos() + ByY, w = b->XWide(), h = b->YWide();
  World.Line(*FaksDC, x, y, x, y + h);
  // Top, bottom and middle lines join the vertical one as a plain sketch of the scale.
  for (qint32 yy : {y, y + h, y + h / 2}) World.Line(*FaksDC, x, yy, x + w, yy);
}
