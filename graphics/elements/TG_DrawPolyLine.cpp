/*
 * Keeps a run of knots in page units and turns it into an extent, a region, device drawing and
 * export data, as straight segments or as a curve. The stored knots are the source, but the
 * extent, region, contour and export code reads the run-time draw points instead while these are
 * set. Knot editing works on the stored knots through the 1-based ActSelPunkt: FoundSelKnoten sets
 * it, and moving, inserting and deleting use or update it. After a knot edit SetExtention has to
 * run before CalcWorldExt, because the second projects the position and size that the first writes
 * into Basic.
 */
#include "graphics/elements/TG_DrawPolyLine.h"

#include <algorithm>
#include <cmath>

#include "graphics/elements/Quarlo.LoadedPageUnits.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {
void SetChildHelp(TG_Quarlo* Child, qint32 Id) {
  if (Child) Child->SetHelpClassID(Id);
}
constexpr TColorRef White = 16777215;

// Pen, brush and raster operation of a device context, put back when the guard ends.
class TMarkerStateGuard {
 public:
  explicit TMarkerStateGuard(TDeviceContext& DC) : FDC(DC), FPen(DC.Pen()), FBrush(DC.Brush()), FRop(DC.ROP2()) {}
  ~TMarkerStateGuard() {
    FDC.SetROP2(FRop);
    FDC.SelectBrush(FBrush);
    FDC.SelectPen(FPen);
  }
  // A copy would put the old state back twice, the second time possibly over a pen or brush
  // selected in between.
  TMarkerStateGuard(const TMarkerStateGuard&) = delete;
  TMarkerStateGuard& operator=(const TMarkerStateGuard&) = delete;

 private:
  // Held by reference, so the device context must outlive the guard.
  TDeviceContext& FDC;
  TGdiPen FPen;
  TGdiBrush FBrush;
  int FRop;
};
}  // namespace

void TGClass_DrawPolyLine::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  ActSelPunkt = 0;
}

void TGClass_DrawPolyLine::AfterInitClass() {
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetIdentKind(QLOT_DrawPolyLine);
  // A stored point beyond the page range refuses the document before the extent is computed.
  if (const TGClass_PolyPoints* points = PolyPoints())
    for (int i = 0; i < points->PointCount(); ++i) CheckLoadedPageUnits({points->PointAt(i)->X(), points->PointAt(i)->Y()});
  TGClass_GraphicElementar::AfterInitClass();
  // The type is 1 for a closed polyline and 2 for an open one. As IsClosed looks at the knots and
  // the sign, a mere change of fill colour can change the type, and BeforeTGStore therefore checks
  // it again.
  if (Attributes()) Attributes()->AttributeType = ATTRIBUTES_GetType();
}

void TGClass_DrawPolyLine::InitHelp() {
  SetHelpClassID(1955);
  SetChildHelp(Basic(), 1957);
  TGClass_SignOutLine* so = SignOutLine();
  SetChildHelp(so, 1959);
  SetChildHelp(PolyCurve(), 6162);
  // The curve has its help number by now, so leaving here skips just the parts that hang below the
  // sign outline.
  if (!so) return;
  SetChildHelp(so->Sign(), 1961);
  if (so->Sign()) {
    SetChildHelp(so->Sign()->SignDefs(), 1963);
    SetChildHelp(so->Sign()->Colors(), 1965);
  }
  SetChildHelp(so->OutLine(), 1967);
}

// Attributes of another kind than the polyline's present one are cleared and retyped
// first; empty attributes are not written.
void TGClass_DrawPolyLine::BeforeTGStore() {
  TGClass_GraphicElementar::BeforeTGStore();
  ATTRIBUTES_CheckType();
  FDetached.Detach(*this, Attributes());
}

// Undoes BeforeTGStore in reverse order: the attributes are hung back first, then the base class
// takes its step.
void TGClass_DrawPolyLine::AfterTGStore() {
  FDetached.Reattach(*this);
  TGClass_GraphicElementar::AfterTGStore();
}

// The number in brackets counts the stored knots, even while draw points are set, and is 0 without
// a point list.
QString TGClass_DrawPolyLine::GetObjName() {
  return ResStr(1005) + QStringLiteral(" (") + QString::number(PolyPoints() ? PolyPoints()->PointCount() : 0) +
         QStringLiteral(")");
}

QString TGClass_DrawPolyLine::GetUserClassName() {
  const TGClass_GraphicBasic* basic = GetBasic();
  return basic && !basic->ElementName().isEmpty() ? basic->ElementName() : ResStr(1005);
}

// Resets the info to its default values whatever clipboard class is asked for.
void TGClass_DrawPolyLine::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

TG_Quarlo* TGClass_DrawPolyLine::TreeViewUI_DefaultClass() {
  TGClass_SignOutLine* so = SignOutLine();
  return so && so->Sign() ? so->Sign()->SignDefs() : nullptr;
}

void TGClass_DrawPolyLine::TreeViewUI_CreateChildNodes() {
  TGClass_GraphicElementar::TreeViewUI_CreateChildNodes();
  if (!SignOutLine()) return;
  if (PolyCurve()) TreeViewUI_AddChildNode(PolyCurve(), SignOutLine());
  if (ATTRIBUTES_Defined() && Attributes()) TreeViewUI_AddChildNode(Attributes(), SignOutLine());
}

// Draw points win as soon as they are set, even when their polygon is empty; the count is then 0
// and IsClosed gives false.
int TGClass_DrawPolyLine::DrawnPointCount() const {
  if (FDrawPoints) return int(FDrawPoints->size());
  return PolyPoints() ? PolyPoints()->PointCount() : 0;
}

// Returns an empty list, not null, when no draw points are set. Callers therefore test FDrawPoints
// first and use the stored knots themselves in that case.
TQuarloPtr<TGClass_PolyPoints> TGClass_DrawPolyLine::DrawPointsList() const {
  auto list = TGClass_PolyPoints::CreateRoot();
  if (FDrawPoints)
    for (const QPoint& p : *FDrawPoints) list->AddSimplePoint(p);
  return list;
}

// Closed is not stored but derived from the point count and the fill. Two points are open whatever
// the fill. Three points are closed with a MainSign1 index other than 0 or a back colour other
// than White; with index 0 and White they stay an open line.
bool TGClass_DrawPolyLine::IsClosed() const {
  if (DrawnPointCount() <= 2) return false;
  const TGClass_SignOutLine* so = SignOutLine();
  const TGClass_GraphicSign* sign = so ? so->Sign() : nullptr;
  if (!sign) return false;
  return sign->SignDefs()->MainSign1()->Index() != 0 || sign->Colors()->BackColor() != White;
}

TQuarloPolyCurveType TGClass_DrawPolyLine::CurrentCurveType() const {
  return PolyCurve() ? PolyCurve()->PolyCurveType() : tgpdt_linear;
}

// Gives 0 for straight segments, so a spline quality left in PolyCurve has no effect while the
// type is linear.
qint32 TGClass_DrawPolyLine::CurrentCurveQuality() const {
  return CurrentCurveType() == tgpdt_linear || !PolyCurve() ? 0 : PolyCurve()->SplineQuality();
}

// The options override the element's own state, and closing wins if both flags are set. A forced
// close does not look at the point count or the fill.
bool TGClass_DrawPolyLine::ClosedFor(quint8 Options) const {
  if (Options & QLDT_ForceClosePoly) return true;
  if (Options & QLDT_ForceOpenPoly) return false;
  return IsClosed();
}

// --- extent and world values ---------------------------------------------------------------

void TGClass_DrawPolyLine::SetExtention() {
  TGClass_GraphicBasic* b = GetBasic();
  if (!b || !PolyPoints()) return;
  // Linear draw points are measured straight from the polygon, which saves building a point object
  // for each of possibly many points. A curve needs the list, because its extent comes from the
  // curve and not just from the knots.
  if (!FDrawPoints)
    PolyPoints()->CalculateExtentionExt(IsClosed(), CurrentCurveType(), CurrentCurveQuality(), ExtR);
  else if (CurrentCurveType() == tgpdt_linear)
    ExtR = PagePointsExtention(*FDrawPoints);
  else
    DrawPointsList()->CalculateExtentionExt(IsClosed(), CurrentCurveType(), CurrentCurveQuality(), ExtR);
  b->SetXPos(ExtR.Left);
  b->SetYPos(ExtR.Top);
  b->SetXWide(ExtR.Right - ExtR.Left);
  b->SetYWide(ExtR.Bottom - ExtR.Top);
  // Gives a horizontal or vertical line a minimum size, so that neither width in Basic stays 0.
  // For a vertical line at x 100 with w = 4, XWide becomes 4 and ExtR runs from 96 to 104, while
  // XPos stays 100 and the knots do not move.
  const qint32 w = TwoPixelWorldWide;
  if (b->XWide() < w) {
    b->SetXWide(w);
    ExtR.Left = b->XPos() - w;
    ExtR.Right = b->XPos() + w;
  }
  if (b->YWide() < w) {
    b->SetYWide(w);
    ExtR.Top = b->YPos() - w;
    ExtR.Bottom = b->YPos() + w;
  }
  // Must come after the widening above, so that the refresh area is worked out from the final
  // extent.
  CalculateScreenRefreshRectangle();
}

// Renews the world values of the stored knots from their page units. Without a page they become 0;
// draw points carry no world values and are left out.
void TGClass_DrawPolyLine::CalcWorldCoord() {
  TGClass_GraphicElementar::CalcWorldCoord();
  TGClass_GraphicPage* page = GetGraphicPage();
  if (!PolyPoints()) return;
  for (int i = 0; i < PolyPoints()->PointCount(); ++i) {
    TGClass_PolyPoint* p = PolyPoints()->PointAt(i);
    p->SetRX(page ? page->GetWX(p->X()) : 0);
    p->SetRY(page ? page->GetWY(p->Y()) : 0);
  }
}

// Positions go through the page's projection, while widths are lengths and are just multiplied by
// the scale. It reads what SetExtention left in Basic, so calling it first would project the old
// extent.
void TGClass_DrawPolyLine::CalcWorldExt() {
  TGClass_GraphicPage* page = GetGraphicPage();
  TGClass_GraphicBasic* b = GetBasic();
  if (!page || !b) return;
  b->SetRXPos(page->GetWX(b->XPos()));
  b->SetRYPos(page->GetWY(b->YPos()));
  b->SetRXWide(b->XWide() * page->GetProjectionParams()->ScaleX());
  b->SetRYWide(b->YWide() * page->GetProjectionParams()->ScaleY());
}

// --- drawing -----------------------------------------------------------------------------

TElementRegion TGClass_DrawPolyLine::GetObjectContureRegion(TQL_DestType OutDest, const TWO_System& World,
                                                            qint32& ShadeFactor) {
  // Set before the first return, so the caller has a usable factor even when the region comes back
  // empty.
  ShadeFactor = 1;
  if (!PolyPoints()) return {};
  std::optional<QPolygon> poly;
  if (!FDrawPoints)
    poly = PolyPoints()->GetDrawRegionExt(OutDest, World, CurrentCurveType(), CurrentCurveQuality(), ShadeFactor);
  else if (CurrentCurveType() == tgpdt_linear)
    poly = PagePointsDrawRegion(*FDrawPoints, OutDest, World, ShadeFactor);
  else
    poly = DrawPointsList()->GetDrawRegionExt(OutDest, World, CurrentCurveType(), CurrentCurveQuality(), ShadeFactor);
  TElementRegion r;
  if (!poly || poly->isEmpty()) return r;
  // With the odd-even rule, an area that a self-crossing polygon covers twice stays outside the
  // region, as in the middle of a five-pointed star drawn in one stroke.
  r.Path.setFillRule(Qt::OddEvenFill);
  r.Path.addPolygon(QPolygonF(*poly));
  // The path is closed here without asking IsClosed, since a region needs an inside even for an
  // open line.
  r.Path.closeSubpath();
  return r;
}

void TGClass_DrawPolyLine::DrawObjectContureToDevice(TDeviceContext& DrawDC, const TWO_System& World,
                                                     quint8 Options) {
  // The point list has to exist even when draw points are set; without it nothing is drawn.
  if (!PolyPoints()) return;
  if (!FDrawPoints)
    PolyPoints()->DrawExt(DrawDC, World, CurrentCurveType(), ClosedFor(Options), CurrentCurveQuality());
  else if (CurrentCurveType() == tgpdt_linear)
    DrawPagePoints(DrawDC, World, *FDrawPoints, ClosedFor(Options));
  else
    DrawPointsList()->DrawExt(DrawDC, World, CurrentCurveType(), ClosedFor(Options), CurrentCurveQuality());
}

void TGClass_DrawPolyLine::DrawObjectContureToIO(TG_Quarlo* ParentClass, quint8 Options) {
  TGClass_SignOutLine* so = SignOutLine();
  if (!so || !so->OutLine() || !PolyPoints()) return;
  const bool closed = ClosedFor(Options);
  const quint8 layer = GetBasic()->Layer();
  // Owns the temporary list for the whole call. The plain pointer below borrows from it or from
  // the element, so this variable has to live until the export call is done.
  TQuarloPtr<TGClass_PolyPoints> drawn = FDrawPoints ? DrawPointsList() : nullptr;
  TGClass_PolyPoints* knots = drawn ? drawn.get() : PolyPoints();
  if (CurrentCurveType() != tgpdt_linear) {
    auto curve = TGClass_PolyPoints::CreateRoot();
    // The export receives a curve as a polyline of computed points. If no such points can be made,
    // control falls through and the knots are exported with straight segments.
    if (knots->Spline_NeedPoly(closed, CurrentCurveQuality(), curve.get(), CurrentCurveType())) {
      so->OutLine()->GRFIO_AddPolyline(ParentClass, layer, curve.get(), closed);
      return;
    }
  }
  so->OutLine()->GRFIO_AddPolyline(ParentClass, layer, knots, closed);
}

void TGClass_DrawPolyLine::DrawObjectHatchToIO(TG_Quarlo* ParentClass) {
  TGClass_SignOutLine* so = SignOutLine();
  if (!so || !so->Sign() || !PolyPoints()) return;
  const quint8 layer = GetBasic()->Layer();
  TQuarloPtr<TGClass_PolyPoints> drawn = FDrawPoints ? DrawPointsList() : nullptr;
  TGClass_PolyPoints* knots = drawn ? drawn.get() : PolyPoints();
  if (CurrentCurveType() != tgpdt_linear) {
    auto curve = TGClass_PolyPoints::CreateRoot();
    // Closed is passed as true regardless of IsClosed, because a hatch needs a bounded area; the
    // contour export asks ClosedFor instead.
    if (knots->Spline_NeedPoly(true, CurrentCurveQuality(), curve.get(), CurrentCurveType())) {
      so->Sign()->GRFIO_AddPolylineHatch(ParentClass, layer, curve.get());
      return;
    }
  }
  so->Sign()->GRFIO_AddPolylineHatch(ParentClass, layer, knots);
}

void TGClass_DrawPolyLine::DRAW_GetElementList(TG_Quarlo* AList, const TWO_System&, quint8 ALayer) {
  if (!AList) return;
  // The layer is set before the copy is made, so that the copy in the list carries it. This
  // element keeps the new layer as well.
  GetBasic()->SetLayer(ALayer);
  AList->AddClassCopyToCollection(this);
}

void TGClass_DrawPolyLine::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                        const TQL_DrawOptions& DrawOpt) {
  TGClass_GraphicElementar::DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
  // Markers belong to the device only: they are left out when a ParentClass is given, so they do
  // not get into exported data.
  if (DrawOpt.PolyKnoten && DrawDC && !ParentClass) DrawSelKnoten(*DrawDC, World, DrawOpt, sdm_NotXor);
}

void TGClass_DrawPolyLine::SelectionOutline(TDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide,
                                            const QPoint& PositionPoint, const QPoint AnchorPoints[4]) {
  TGClass_GraphicElementar::SelectionOutline(DrawDC, World, SelRWide, PositionPoint, AnchorPoints);
  TQL_DrawOptions options;
  options.PolyKnoten = true;
  // The mode is read from the raster operation the context has now, because DrawSelKnoten sets its
  // own and its guard puts this one back afterwards.
  DrawSelKnoten(DrawDC, World, options, DrawDC.ROP2() == R2_NOTXORPEN ? sdm_NotXor : sdm_Overlay);
}

// Marks the stored knots, not the draw points, with squares of MarkerWide pixels to each side. For
// a curve it then adds small squares on the computed points in between. Pen, brush and raster
// operation are back to their former values on every way out.
void TGClass_DrawPolyLine::DrawSelKnoten(TDeviceContext& DrawDC, const TWO_System& World,
                                         const TQL_DrawOptions& DrawOpt, TSelectionDrawMode AMode) {
  if (!PolyPoints()) return;
  TMarkerStateGuard guard(DrawDC);
  DrawDC.SetROP2(AMode == sdm_NotXor ? R2_NOTXORPEN : R2_COPYPEN);
  const qint32 m = GraphicOptions().MarkerWide;
  const TColorRef outline = DrawOpt.PolyKnoten ? 16711680 : 12632256;
  for (int i = 0; i < PolyPoints()->PointCount(); ++i) {
    const TGClass_PolyPoint* p = PolyPoints()->PointAt(i);
    // ActSelPunkt counts from 1 and the loop from 0. The selected knot is filled, or left hollow
    // when it is marked Unstetig.
    if (i + 1 == ActSelPunkt) {
      DrawDC.SelectPen(CreatePenIndirect(PS_SOLID, 0, 0));
      TGdiBrush hollow;
      hollow.Style = BS_NULL;
      DrawDC.SelectBrush(p->Unstetig() ? hollow : CreateSolidBrushValue(0));
    } else {
      DrawDC.SelectPen(CreatePenIndirect(PS_SOLID, 0, outline));
      DrawDC.SelectBrush(CreateSolidBrushValue(0x404040));
    }
    const qint32 x = World.ConWX(p->X()), y = World.ConWY(p->Y());
    DrawDC.Rectangle(x - m, y - m, x + m, y + m);
  }
  if (CurrentCurveType() == tgpdt_linear) return;
  auto curve = TGClass_PolyPoints::CreateRoot();
  if (!PolyPoints()->Spline_NeedPoly(IsClosed(), CurrentCurveQuality(), curve.get(), CurrentCurveType())) return;
  DrawDC.SelectPen(CreatePenIndirect(PS_SOLID, 0, 255));
  DrawDC.SelectBrush(CreateSolidBrushValue(255));
  for (int i = 0; i < curve->PointCount(); ++i) {
    const TGClass_PolyPoint* p = curve->PointAt(i);
    // A curve point that lies on a knot already has its marker. A second square there would cover
    // it, or in not-xor mode invert part of it back.
    if (PolyPoints()->HasPoint(p->X(), p->Y())) continue;
    const qint32 x = World.ConWX(p->X()), y = World.ConWY(p->Y());
    // GDI leaves out the right and bottom edge, so -2 to +3 gives a square of 5 pixels centred on
    // the point.
    DrawDC.Rectangle(x - 2, y - 2, x + 3, y + 3);
  }
}

// Draws just the segment between the last two stored knots with the pen already selected, so
// adding a knot needs no redraw of the whole line.
void TGClass_DrawPolyLine::DrawNewTeil(TDeviceContext& DrawDC, const TWO_System& World) {
  const int n = PolyPoints() ? PolyPoints()->PointCount() : 0;
  if (n < 2) return;
  const QPoint a = PolyPoints()->PointAt(n - 2)->Point(), b = PolyPoints()->PointAt(n - 1)->Point();
  World.Line(DrawDC, a.x(), a.y(), b.x(), b.y());
}

// --- moving and resizing -----------------------------------------------------------------

QPoint TGClass_DrawPolyLine::ScaledKnot(const QPoint& K, qint32 ActCorner, qint32 ByX, qint32 ByY) const {
  const TGClass_GraphicBasic* b = GetBasic();
  // Corners 1 and 3 drag the left side, 1 and 2 the top. The opposite side stays fixed: with an
  // extent from 0 to 100, corner 1 and ByX = 20, fx is 0.8 and a knot at x 50 moves to 100 - 50 *
  // 0.8 = 60. A right-hand corner with the same ByX gives 1.2 and also 60, measured from the left.
  const bool left = ActCorner == 1 || ActCorner == 3, top = ActCorner == 1 || ActCorner == 2;
  // A zero width is replaced by 1 as divisor only, which avoids a division by zero.
  const double xw = b->XWide() ? b->XWide() : 1, yw = b->YWide() ? b->YWide() : 1;
  const double fx = left ? (b->XWide() - ByX) / xw : (b->XWide() + ByX) / xw;
  const double fy = top ? (b->YWide() - ByY) / yw : (b->YWide() + ByY) / yw;
  const double l = ExtR.Left, t = ExtR.Top, r = ExtR.Right, bt = ExtR.Bottom;
  const qint32 x = RoundToInt32(left ? r - (r - K.x()) * fx : (K.x() - l) * fx + l);
  const qint32 y = RoundToInt32(top ? bt - (bt - K.y()) * fy : (K.y() - t) * fy + t);
  return QPoint(x, y);
}

void TGClass_DrawPolyLine::MoveBy(qint32 ByX, qint32 ByY) {
  if (PolyPoints())
    for (int i = 0; i < PolyPoints()->PointCount(); ++i) {
      TGClass_PolyPoint* p = PolyPoints()->PointAt(i);
      p->SetX(p->X() + ByX);
      p->SetY(p->Y() + ByY);
    }
  TGClass_GraphicElementar::MoveBy(ByX, ByY);
}

void TGClass_DrawPolyLine::CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX,
                                      qint32 ByY, qint32 World2) {
  if (!PolyPoints() || PolyPoints()->PointCount() == 0) return;
  // ScaledKnot measures each knot against the extent before the drag. The extent must not change
  // until the last knot is done, so CornerMoveRectangle follows the loop.
  for (int i = 0; i < PolyPoints()->PointCount(); ++i) {
    TGClass_PolyPoint* p = PolyPoints()->PointAt(i);
    const QPoint k = ScaledKnot(p->Point(), ActCorner, ByX, ByY);
    p->SetX(k.x());
    p->SetY(k.y());
  }
  CornerMoveRectangle(CalcDC, ActCorner, CtrlPressed, ByX, ByY, World2);
}

void TGClass_DrawPolyLine::DrawFaks(TDeviceContext* FaksDC, qint32, const TWO_System& World, qint32 ActCorner,
                                    qint32 ByX, qint32 ByY) {
  if (!FaksDC || !PolyPoints() || PolyPoints()->PointCount() == 0) return;
  auto copy = TGClass_PolyPoints::CreateRoot();
  for (int i = 0; i < PolyPoints()->PointCount(); ++i) {
    const TGClass_PolyPoint* p = PolyPoints()->PointAt(i);
    // Corner 0 shifts the whole shape, the others scale it with the same formula as CornerMove, so
    // the preview matches the result. The stored knots are not touched.
    const QPoint k = ActCorner == 0 ? p->Point() + QPoint(ByX, ByY) : ScaledKnot(p->Point(), ActCorner, ByX, ByY);
    copy->AddSimplePoint(k, p->Unstetig());
  }
  copy->DrawExt(*FaksDC, World, CurrentCurveType(), IsClosed(), CurrentCurveQuality());
}

void TGClass_DrawPolyLine::ShiftKorr(qint32 ActCorner, bool DrawNewPoly, qint32& ByX, qint32& ByY) {
  if (ActCorner == 0) return;
  if (!DrawNewPoly) {
    TGClass_GraphicElementar::ShiftKorr(ActCorner, DrawNewPoly, ByX, ByY);
    return;
  }
  // Snaps the drag of a new segment to horizontal, vertical or diagonal. With ByX = 100 and ByY =
  // 30, 30 is below 100 / 3 = 33 and ByY becomes 0; with ByY = -50 the result is 100 and -100, the
  // larger amount with each sign kept.
  const qint32 ax = std::abs(ByX), ay = std::abs(ByY), m = std::max(ax, ay);
  if (ay < ax / 3)
    ByY = 0;
  else if (ax < ay / 3)
    ByX = 0;
  else {
    ByX = ByX > 0 ? m : -m;
    ByY = ByY > 0 ? m : -m;
  }
}

void TGClass_DrawPolyLine::ScaleToNewGroupSize(const TIntRect& ANewRect) {
  TIntRect g;
  if (!PolyPoints() || !GroupINFO_ExtRectangle(g)) return;
  try {
    const double fx = double(ANewRect.Right - ANewRect.Left) / double(g.Right - g.Left);
    const double fy = double(ANewRect.Bottom - ANewRect.Top) / double(g.Bottom - g.Top);
    // The new positions are collected first and written afterwards, so an exception during the
    // calculation leaves every knot where it was. Example: a group from 0 to 200 resized to 100 to
    // 200 gives factor 0.5, and a knot at x 50 goes to 25 + 100 = 125.
    QList<QPoint> scaled;
    for (int i = 0; i < PolyPoints()->PointCount(); ++i) {
      const TGClass_PolyPoint* p = PolyPoints()->PointAt(i);
      scaled << QPoint(RoundPageUnit((p->X() - g.Left) * fx) + ANewRect.Left,
                       RoundPageUnit((p->Y() - g.Top) * fy) + ANewRect.Top);
    }
    for (int i = 0; i < scaled.size(); ++i) {
      PolyPoints()->PointAt(i)->SetX(scaled[i].x());
      PolyPoints()->PointAt(i)->SetY(scaled[i].y());
    }
    ScaleToNewGroupSizeRectangle(ANewRect);
  } catch (...) {
  }
}

void TGClass_DrawPolyLine::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_GraphicBasic* b = GetBasic();
  if (!FaksDC || !page || !b || !PolyPoints() || PolyPoints()->PointCount() == 0) return;
  const TQL_ObjPKoord& p = page->ObjPosPoint;
  // Draws a scaled and shifted copy; the first pair is the new position, the second the new size.
  // With XPos 100, XWide 50, x1 = 120 and x2 = 100, the factor is 2 and the shift 20, so a knot at
  // 110 is drawn at 140 if the extent starts at 100.
  auto draw = [&](qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    const qint32 dx = x1 - b->XPos(), dy = y1 - b->YPos();
    const double fx = b->XWide() ? double(x2) / b->XWide() : 1, fy = b->YWide() ? double(y2) / b->YWide() : 1;
    auto list = TGClass_PolyPoints::CreateRoot();
    for (int i = 0; i < PolyPoints()->PointCount(); ++i) {
      const TGClass_PolyPoint* k = PolyPoints()->PointAt(i);
      list->AddSimplePoint(RoundToInt32((k->X() - ExtR.Left) * fx + ExtR.Left + dx),
                           RoundToInt32((k->Y() - ExtR.Top) * fy + ExtR.Top + dy), k->Unstetig());
    }
    list->DrawExt(*FaksDC, World, CurrentCurveType(), IsClosed(), CurrentCurveQuality());
  };
  // Status 1 draws the old and the new position, 2 just the old one and 0 just the new one.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2) draw(p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) draw(p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
}

bool TGClass_DrawPolyLine::SnapPoint(TGClass_GraphicPage*, const QPoint& MousePnt, QPoint& SPoint) {
  if (!PolyPoints()) return false;
  bool found = false;
  double best = 0;
  for (int i = 0; i < PolyPoints()->PointCount(); ++i) {
    const QPoint k = PolyPoints()->PointAt(i)->Point();
    if (!PointNearPoint(MousePnt, k, ElementEditorOptions().SnapDistance)) continue;
    const double d = PointDistance(MousePnt, k);
    // The nearest knot within the snap distance wins, and at equal distance the later one. SPoint
    // is left unchanged when none is near enough.
    if (!found || d <= best) {
      found = true;
      best = d;
      SPoint = k;
    }
  }
  return found;
}

// --- knot editing ------------------------------------------------------------------------

void TGClass_DrawPolyLine::FoundSelKnoten(QPoint& MousePnt, const TWO_System& World) {
  ActSelPunkt = 0;
  if (!PolyPoints()) return;
  // The marker size is in pixels, so it is converted to page units; the catch area then matches
  // the drawn marker at any zoom.
  const qint32 tol = RoundToInt32(std::fabs(World.ConToW(GraphicOptions().MarkerWide)));
  for (int i = 0; i < PolyPoints()->PointCount(); ++i) {
    const QPoint k = PolyPoints()->PointAt(i)->Point();
    // The first knot in reach wins, not the nearest. MousePnt is moved onto it, so that a
    // following drag starts exactly at the knot.
    if (PointNearPoint(MousePnt, k, tol)) {
      ActSelPunkt = i + 1;
      MousePnt = k;
      return;
    }
  }
}

void TGClass_DrawPolyLine::KorrPolyEdit(qint32& ByX, qint32& ByY) {
  BasicByXByY(0, ByX, ByY);
  TIntRect g;
  if (ActSelPunkt < 1 || !PolyPoints() || ActSelPunkt > PolyPoints()->PointCount() || !GroupINFO_ExtRectangle(g))
    return;
  const QPoint k = PolyPoints()->PointAt(ActSelPunkt - 1)->Point();
  // Limits the shift so that the knot stays inside the group: with a right edge of 100 and a knot
  // at x 90, ByX = 30 becomes 10. The inner max keeps the upper bound from falling below the lower
  // one, which std::clamp requires.
  ByX = std::clamp(ByX, g.Left - k.x(), std::max(g.Left - k.x(), g.Right - k.x()));
  ByY = std::clamp(ByY, g.Top - k.y(), std::max(g.Top - k.y(), g.Bottom - k.y()));
}

void TGClass_DrawPolyLine::MoveKnoten(qint32 ByX, qint32 ByY) {
  if (!PolyPoints() || ActSelPunkt < 1 || ActSelPunkt > PolyPoints()->PointCount()) return;
  TGClass_PolyPoint* p = PolyPoints()->PointAt(ActSelPunkt - 1);
  p->SetX(p->X() + ByX);
  p->SetY(p->Y() + ByY);
  TGClass_GraphicPage* page = GetGraphicPage();
  p->SetRX(page ? page->GetWX(p->X()) : 0);
  p->SetRY(page ? page->GetWY(p->Y()) : 0);
  // The extent is renewed from the moved knot before the refresh rectangle is reported and the
  // world extent projected; both depend on it.
  SetExtention();
  AddRectToUpdNew(ScreenRefreshRectangle);
  CalcWorldExt();
}

void TGClass_DrawPolyLine::InsertKnoten(const QPoint& MousePnt, TIntRect& UpdateRect) {
  if (!PolyPoints() || PolyPoints()->PointCount() < 2) return;
  TIntRect g;
  if (GroupINFO_ExtRectangle(g) && (MousePnt.x() < g.Left || MousePnt.x() > g.Right || MousePnt.y() < g.Top ||
                                    MousePnt.y() > g.Bottom))
    return;
  // Starts with the old extent and is joined with the new one below, so the caller repaints both.
  // When the method returns earlier, UpdateRect keeps the caller's value.
  UpdateRect = ExtR;
  const int index = PolyPoints()->FindBestAddPolyPoint(MousePnt.x(), MousePnt.y());
  TGClass_GraphicPage* page = GetGraphicPage();
  PolyPoints()->AddPointAt(index, MousePnt.x(), MousePnt.y(), page ? page->GetWX(MousePnt.x()) : 0,
                           page ? page->GetWY(MousePnt.y()) : 0, false);
  // Selects the new knot; the list index counts from 0, the selection from 1.
  ActSelPunkt = index + 1;
  SetExtention();
  UnionRectRect(ExtR.Left, ExtR.Top, ExtR.Right, ExtR.Bottom, UpdateRect);
  CalcWorldExt();
}

void TGClass_DrawPolyLine::DeleteActKnoten(TIntRect& UpdateRect) {
  // At least two knots remain, as fewer would not make a line.
  if (!PolyPoints() || ActSelPunkt < 1 || ActSelPunkt > PolyPoints()->PointCount() ||
      PolyPoints()->PointCount() <= 2)
    return;
  UpdateRect = ExtR;
  PolyPoints()->AtFree(ActSelPunkt - 1);
  // The selection keeps its number and so passes to the following knot. After deleting the last of
  // five, 5 is beyond the end and becomes 4.
  if (ActSelPunkt > PolyPoints()->PointCount()) ActSelPunkt = PolyPoints()->PointCount();
  SetExtention();
  UnionRectRect(ExtR.Left, ExtR.Top, ExtR.Right, ExtR.Bottom, UpdateRect);
  CalcWorldExt();
}

void TGClass_DrawPolyLine::KnotenFaks(TDeviceContext* FaksDC, const TWO_System& World, qint32 ByX, qint32 ByY) {
  const int n = PolyPoints() ? PolyPoints()->PointCount() : 0;
  // One past the last knot is allowed: for straight segments it stands for a knot still to be
  // added, drawn as a line from the last knot.
  if (!FaksDC || ActSelPunkt < 1 || ActSelPunkt > n + 1 || n == 0) return;
  const QPoint by(ByX, ByY);
  auto knot = [&](int i) { return PolyPoints()->PointAt(i)->Point(); };
  auto line = [&](const QPoint& a, const QPoint& b) { World.Line(*FaksDC, a.x(), a.y(), b.x(), b.y()); };
  if (CurrentCurveType() == tgpdt_linear) {
    const int s = ActSelPunkt - 1;
    if (s == n) {
      line(knot(n - 1), knot(n - 1) + by);
    } else if (s == n - 1 && n > 1) {
      line(knot(s - 1), knot(s) + by);
    } else if (s == 0 && n > 1) {
      line(knot(1), knot(0) + by);
    } else if (n > 2) {
      line(knot(s - 1), knot(s) + by);
      line(knot(s + 1), knot(s) + by);
    }
    return;
  }
  if (ActSelPunkt > n) return;
  // Moving one knot can bend more of the curve than its two neighbouring pieces, so the whole
  // curve is drawn from a copy with that knot shifted.
  auto copy = TGClass_PolyPoints::CreateRoot();
  for (int i = 0; i < n; ++i) {
    const TGClass_PolyPoint* p = PolyPoints()->PointAt(i);
    copy->AddSimplePoint(i + 1 == ActSelPunkt ? p->Point() + by : p->Point(), p->Unstetig());
  }
  copy->DrawExt(*FaksDC, World, CurrentCurveType(), IsClosed(), CurrentCurveQuality());
}

void TGClass_DrawPolyLine::GetPoint(int Ind, QPoint& P) const {
  if (PolyPoints() && Ind >= 0 && Ind < PolyPoints()->PointCount()) P = PolyPoints()->PointAt(Ind)->Point();
}

// Replaces the stored knots by the points of the curve that APolyCurve describes, not the
// element's own setting. The curve is computed before the old knots are freed, since it is made
// from them; if that fails or the type is linear, the knots stay.
void TGClass_DrawPolyLine::CheckSplinePoints(TGClass_PolyCurve* APolyCurve) {
  if (!APolyCurve || !PolyPoints() || APolyCurve->PolyCurveType() == tgpdt_linear) return;
  auto curve = TGClass_PolyPoints::CreateRoot();
  if (!PolyPoints()->Spline_NeedPoly(IsClosed(), APolyCurve->SplineQuality(), curve.get(),
                                     APolyCurve->PolyCurveType()))
    return;
  while (PolyPoints()->Count() > 0) PolyPoints()->AtFree(PolyPoints()->Count() - 1);
  for (int i = 0; i < curve->PointCount(); ++i) {
    const TGClass_PolyPoint* p = curve->PointAt(i);
    PolyPoints()->AddPoint(p->X(), p->Y(), p->RX(), p->RY(), p->Unstetig());
  }
}
