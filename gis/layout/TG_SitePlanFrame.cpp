/*
 * Turns a map's coordinate range, scale and page rectangle into border lines, grid lines, ticks
 * and coordinate labels, added to an element list through the graphic interface. The
 * GetElementList overloads and SitePlanFrameElements all end in the longest overload, which takes
 * the border offsets as arguments. It adds the borders first, then uses one step from
 * EffectiveGridStep for both directions. The label switches it reads are filled from older
 * properties when a stored object lacks them.
 */
#include "gis/layout/TG_SitePlanFrame.h"

#include <cmath>

#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "graphics/elements/TG_GraphicElementAttributes.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// Passed to HasAsParent to recognise a frame inside a map layout; both the help topic and the
// frame class depend on it.
constexpr quint16 kClassMapLayout = 884;
// More lines per direction than this draw none: a tiny step would flood the page.
constexpr double kMaxGridLines = 500;
// Tick length in page units of 0.1 mm, so 2 mm; labels start at the tick's outer end.
constexpr qint32 kTick = 20;
}  // namespace

QString TGClass_SitePlanBorders::GetUserClassName() { return ResStr(1030); }
QString TGClass_SitePlanGrid::GetUserClassName() { return ResStr(1479); }
QString TGClass_SitePlanGridText::GetUserClassName() { return ResStr(1118); }
QString TGClass_SitePlanFrame::GetUserClassName() { return ResStr(1476); }
QString TGClass_SitePlanFrames::GetUserClassName() { return ResStr(1476); }

// Fills each label switch that the stored object lacks from the older property it replaces.
// Horizontal lines end at the left and right edges, so the horizontal switches feed those two
// sides and the vertical ones feed top and bottom. An old object with only property 1 on and 2 off
// gets labels left and right but none above or below. A new object has no stored form, so the
// older defaults switch on all four sides.
void TGClass_SitePlanGridText::InitProperties() {
  TG_Quarlo::InitProperties();
  // Which of the newer label switches the stored form lacks (all of them for a new object).
  bool missing[15] = {};
  // Indexed by property number, so entries 0 to 6 stay unused.
  for (int n = 7; n <= 14; ++n) missing[n] = !(LoadedQuarlo() && LoadedQuarlo()->FindProperty(n));
  InitDeclaredProperties();
  // Read only after InitDeclaredProperties, which sets up the declared properties.
  const bool horText = DrawHorizontalGridText_Deprecated(), verText = DrawVerticalGridText_Deprecated();
  const bool horRot = RotateHorizontalGridText_Deprecated(), verRot = RotateVerticalGridText_Deprecated();
  if (missing[7]) SetTopGridText(verText);
  if (missing[8]) SetTopGridTextRotate(verRot);
  if (missing[9]) SetBottomGridText(verText);
  if (missing[10]) SetBottomGridTextRotate(verRot);
  if (missing[11]) SetLeftGridText(horText);
  if (missing[12]) SetLeftGridTextRotate(horRot);
  if (missing[13]) SetRightGridText(horText);
  if (missing[14]) SetRightGridTextRotate(horRot);
}

// Gives the frame and its nested objects the same topic, so help doesn't change between them; the
// children must already exist.
void TGClass_SitePlanFrame::InitHelp() {
  const qint32 topic = HasAsParent(kClassMapLayout) ? 10565 : 7460;
  SetHelpClassID(topic);
  for (TG_Quarlo* q : {static_cast<TG_Quarlo*>(Borders()), static_cast<TG_Quarlo*>(Borders()->BorderLine()),
                       static_cast<TG_Quarlo*>(Grid()), static_cast<TG_Quarlo*>(Grid()->GridLine()),
                       static_cast<TG_Quarlo*>(GridText()), static_cast<TG_Quarlo*>(GridText()->Font())})
    q->SetHelpClassID(topic);
}

TG_QuarloClass TGClass_SitePlanFrame::GetFrameClass(TG_Quarlo* ReferenzType) {
  // Inside a map layout the separate key class selects the frame that has the offset fields.
  if (HasAsParent(kClassMapLayout)) return TGFrame_SitePlanFrameOffset::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

// With a step count, the smaller of the two rounded steps serves both directions. A range of 5000
// by 3000 with count 5 gives 1000 and 600, so 600 is used and the longer side gets more than five
// steps. Rounding to whole units can give 0: a range of 2 with count 5 is 0.4, which leaves the
// borders only.
double TGClass_SitePlanFrame::EffectiveGridStep(const TSitePlanFrameArea& A) const {
  TGClass_SitePlanGrid* g = Grid();
  if (!g->UseStepCount()) return g->GridStep();
  // Keeps a count of zero or less out of the division.
  if (g->StepCount() < 1) return 0;
  const double n = g->StepCount();
  return double(qMin(Round((A.MaxRE - A.MinRE) / n), Round((A.MaxHE - A.MinHE) / n)));
}

void TGClass_SitePlanFrame::GetElementList(TG_Quarlo* AElementList, qint32 ALayer, const TSitePlanFrameArea& A) {
  IQuarloGraphic* graphic = nullptr;
  if (!ParentSupports(graphic)) return;
  GetElementList(graphic, AElementList, ALayer, A);
}

namespace {
// A value inside the limits (Inclusive: on a limit counts) with the relative tolerance of
// the system's float comparison: a value within it of a limit counts as that limit.
bool InRange(double v, double lo, double hi, bool Inclusive) {
  // Multiples of the step carry rounding errors: 3 * 0.1 is slightly more than 0.3, yet must count
  // as the limit 0.3.
  const bool atLo = SameValue(v, lo), atHi = SameValue(v, hi);
  if (Inclusive) return (v > lo || atLo) && (v < hi || atHi);
  return v > lo && v < hi && !atLo && !atHi;
}
}  // namespace

qint32 TGClass_SitePlanFrame::SitePlanGridStepCount() { return Grid()->UseStepCount() ? Grid()->StepCount() : 0; }

// Copies the plan's geometry field by field; a field added to both structs must be copied here
// too, or the frame sees its default.
void TGClass_SitePlanFrame::SitePlanFrameElements(IQuarloGraphic* AGraphic, TG_Quarlo* AElements, qint32 ALayer,
                                                  const TSitePlanFrameGeometry& A) {
  TSitePlanFrameArea area;
  area.MinRE = A.MinR, area.MaxRE = A.MaxR, area.MinHE = A.MinH, area.MaxHE = A.MaxH;
  area.MapScale = A.MapScale, area.CoordFactor = A.CoordFactor, area.SouthernHemisphere = A.SouthernHemisphere;
  area.MapXPos = A.MapXPos, area.MapYPos = A.MapYPos, area.MapWidth = A.MapWidth, area.MapHeight = A.MapHeight;
  GetElementList(AGraphic, AElements, ALayer, area, A.FrameOffsetX, A.FrameOffsetY);
}

void TGClass_SitePlanFrame::GetElementList(IQuarloGraphic* G, TG_Quarlo* List, qint32 ALayer,
                                           const TSitePlanFrameArea& A) {
  GetElementList(G, List, ALayer, A, OffsetX(), OffsetY());
}

void TGClass_SitePlanFrame::GetElementList(IQuarloGraphic* G, TG_Quarlo* List, qint32 ALayer,
                                           const TSitePlanFrameArea& A, qint32 AFrameOffsetX, qint32 AFrameOffsetY) {
  // The scale is a divisor below, so zero has to leave before anything is added.
  if (!G || A.MapScale == 0) return;
  const double b = EffectiveGridStep(A);
  // Page units per coordinate unit: with CoordFactor 1, a scale of 1000 gives 10 (1 mm) and 10000
  // gives 1.
  const double perUnit = A.CoordFactor / (A.MapScale / 10000.0);
  // Only borders, ticks and labels use these offset edges; grid lines keep to the map rectangle. A
  // map at 100 with width 800 and offset 20 has its borders at 80 and 920.
  const qint32 left = A.MapXPos - AFrameOffsetX, right = A.MapXPos + A.MapWidth + AFrameOffsetX;
  const qint32 top = A.MapYPos - AFrameOffsetY, bottom = A.MapYPos + A.MapHeight + AFrameOffsetY;

  auto border = TGClass_OutLine::CreateRoot();
  border->Line()->AssignClass(Borders()->BorderLine());
  TGClass_SitePlanBorders* bd = Borders();
  if (bd->DrawTopBorder()) G->OBJECTS_AddLine(List, left, top, right - left, 0, ALayer, border.get());
  if (bd->DrawBottomBorder()) G->OBJECTS_AddLine(List, left, bottom, right - left, 0, ALayer, border.get());
  if (bd->DrawLeftBorder()) G->OBJECTS_AddLine(List, left, top, 0, bottom - top, ALayer, border.get());
  if (bd->DrawRightBorder()) G->OBJECTS_AddLine(List, right, top, 0, bottom - top, ALayer, border.get());
  // Placed after the borders, so a step of zero or less still leaves them drawn.
  if (b <= 0 || SameValue(b, 0)) return;

  auto gridLine = TGClass_OutLine::CreateRoot();
  gridLine->Line()->AssignClass(Grid()->GridLine());
  TGClass_SitePlanGridText* gt = GridText();
  // The labels' font: a copy whose angle each label sets.
  auto font = TGClass_Font::CreateRoot();
  font->AssignClass(gt->Font());
  auto text = [&](qint32 x, qint32 y, double v, bool rotate, quint16 alignRotated, quint16 alignPlain) {
    // All labels share this font, so an unrotated one must set the angle back to 0.
    font->SetFontAngle(rotate ? 900 : 0);
    G->OBJECTS_AddText(List, x, y, ALayer, FloatToStrFixed(v, gt->TextDecimals()), rotate ? alignRotated : alignPlain,
                       font.get());
  };
  // The lines of one direction: none when they would be 500 or more (tested on the real
  // quotient, before it is taken to an integer).
  auto lineCount = [&](double lo, double hi, double& start) -> qint64 {
    // Cuts towards zero to a multiple of the step. For 1250 to 3100 with step 500 it starts at
    // 1000 and returns 4, so the values run from 1000 to 3000 and the range test drops the first.
    // A negative low limit of -1250 starts at -1000, already inside.
    start = std::trunc(lo / b) * b;
    const double q = std::floor((hi - start) / b);
    // With -1 the callers' loops, which run up to and including n, don't run at all, so ticks and
    // labels of this direction are left out too.
    if (!std::isfinite(q) || q >= kMaxGridLines) return -1;
    return Round(q);
  };

  TGClass_SitePlanGrid* grid = Grid();
  // Labels need the same positions as the lines, so the loop also runs when only labels are on.
  if (grid->DrawHorizontalGrid() || gt->LeftGridText() || gt->RightGridText()) {
    double start = 0;
    const qint64 n = lineCount(A.MinHE, A.MaxHE, start);
    for (qint64 i = 0; i <= n; ++i) {
      const double v = start + double(i) * b;
      // Page y grows downwards while the coordinate grows upwards. With the map at y 100, height
      // 2000, MinHE 1000 and one page unit per coordinate unit, 1500 lands at 1600.
      const qint32 y = A.MapYPos + A.MapHeight - qint32(Round((v - A.MinHE) * perUnit));
      // A line exactly on a limit would fall on the map's edge and is left out, but its tick and
      // label are kept by the inclusive test below.
      if (grid->DrawHorizontalGrid() && InRange(v, A.MinHE, A.MaxHE, false))
        G->OBJECTS_AddLine(List, A.MapXPos, y, A.MapWidth, 0, ALayer, gridLine.get());
      if (!InRange(v, A.MinHE, A.MaxHE, true)) continue;
      // Mirrors only the printed number, not the position: between 1000 and 3000, the line at 1500
      // is labelled 2500.
      const double shown = A.SouthernHemisphere ? A.MinHE + A.MaxHE - v : v;
      if (gt->LeftGridText()) {
        G->OBJECTS_AddLine(List, left - kTick, y, kTick, 0, ALayer, gridLine.get());
        // An unrotated label is aligned by its top, except for the first value, which is aligned
        // by its bottom. That case occurs only if start itself is in range, as when MinHE is a
        // multiple of the step.
        text(left - kTick, y, shown, gt->LeftGridTextRotate(), kAlignCenterBottom,
             i == 0 ? kAlignRightBottom : kAlignRightTop);
      }
      if (gt->RightGridText()) {
        G->OBJECTS_AddLine(List, right, y, kTick, 0, ALayer, gridLine.get());
        text(right + kTick, y, shown, gt->RightGridTextRotate(), kAlignCenterTop,
             i == 0 ? kAlignLeftBottom : kAlignLeftTop);
      }
    }
  }
  if (grid->DrawVerticalGrid() || gt->TopGridText() || gt->BottomGridText()) {
    double start = 0;
    const qint64 n = lineCount(A.MinRE, A.MaxRE, start);
    for (qint64 i = 0; i <= n; ++i) {
      const double v = start + double(i) * b;
      // Unlike y above, x grows with the coordinate, so nothing is subtracted from the width, and
      // these labels are never mirrored.
      const qint32 x = A.MapXPos + qint32(Round((v - A.MinRE) * perUnit));
      if (grid->DrawVerticalGrid() && InRange(v, A.MinRE, A.MaxRE, false))
        G->OBJECTS_AddLine(List, x, A.MapYPos, 0, A.MapHeight, ALayer, gridLine.get());
      if (!InRange(v, A.MinRE, A.MaxRE, true)) continue;
      if (gt->TopGridText()) {
        // The tick runs from its outer end down to the top border, and the label sits at that
        // outer end.
        G->OBJECTS_AddLine(List, x, top - kTick, 0, kTick, ALayer, gridLine.get());
        text(x, top - kTick, v, gt->TopGridTextRotate(), kAlignLeftBottom, kAlignCenterBottom);
      }
      if (gt->BottomGridText()) {
        G->OBJECTS_AddLine(List, x, bottom, 0, kTick, ALayer, gridLine.get());
        text(x, bottom + kTick, v, gt->BottomGridTextRotate(), kAlignRightBottom, kAlignCenterTop);
      }
    }
  }
}

// The base class runs first, so that these settings replace its own.
void TGClass_SitePlanFrames::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_SitePlanFrame::StaticClass();
  CollectionOptions.PropsMsg = 201;
  CollectionOptions.MinItemCount = 0;
}

QList<TGClass_SitePlanFrame*> TGClass_SitePlanFrames::Frames() const {
  return ItemsOf<TGClass_SitePlanFrame>(this).ToList();
}

TGClass_SitePlanFrame* TGClass_SitePlanFrames::AddFrame() { return AddItemOf<TGClass_SitePlanFrame>(this); }
