// The section map (a small plan view of the section tools), the TIN import and paper x of
// a world point, the projection parameters of a section graphic, and the way from the
// section drawing back into the world: world vertices, 3D objects and the line as a TIN.
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_WorldPoints3D.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_Sections.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

constexpr qint32 kMapOverflow = 2147483647;

// Round half to even into 32 bits; false when the value does not fit (or is no number).
bool RoundToInt32(double AValue, qint32& AResult) {
  // Infinity and NaN are turned away here. NaN would pass the range test below, since both
  // comparisons with it are false, and would then reach the cast.
  if (!std::isfinite(AValue)) return false;
  const double r = std::nearbyint(AValue);
  // The range is tested on the rounded double before the cast, because casting a double that does
  // not fit into 32 bits is undefined. On failure AResult keeps its old value, so callers must
  // look at the return value.
  if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max())) return false;
  AResult = qint32(r);
  return true;
}

// Round half to even into 32 bits, the overflow value when it does not fit.
qint32 RoundOrOverflow(double AValue) {
  qint32 r = 0;
  return RoundToInt32(AValue, r) ? r : kMapOverflow;
}

// Map x and y of a world point, both 2147483647 when one of them does not fit.
void MapPosition(double X, double Y, double MiR, double MiH, double MaH, double Scale, bool Southern, qint32& PX,
                 qint32& PY) {
  // Paper y grows downwards, so normally y is measured from the greatest Y and larger values lie
  // higher. For the southern hemisphere it is measured from the smallest Y and the map is flipped.
  // With MiH 100, MaH 300 and Scale 2, a Y of 250 gives 25, or 75 in the southern case.
  const double y = Southern ? (Y - MiH) / Scale : (MaH - Y) / Scale;
  // Both outputs are overwritten when either fails, so testing one coordinate for kMapOverflow is
  // enough, as DrawMapObjectsLine does with PapX.
  if (!RoundToInt32((X - MiR) / Scale, PX) || !RoundToInt32(y, PY)) PX = PY = kMapOverflow;
}

// An element without an attribute object counts as empty.
bool ElementAttributesEmpty(TGClass_GraphicElementar* AElement) {
  auto* a = QuarloDynCast<TGClass_GraphicElementAttributes>(AElement->GetAttributes());
  return !a || a->IsEmpty();
}

// Copies only when both sides have a record; otherwise the record of AObject stays as it is.
void CopyAttributeRecord(TGClass_GraphicElementar* AElement, TGClass_World3DObject* AObject) {
  auto* a = QuarloDynCast<TGClass_GraphicElementAttributes>(AElement->GetAttributes());
  if (a && a->GetAttributeRecord() && AObject->AttributeRecord())
    AObject->AttributeRecord()->AssignValues(*a->GetAttributeRecord());
}

}  // namespace

// --- the map

void TGClass_Section::CalcMap() {
  double minR, minH, maxR, maxH;
  // Without usable object coordinates the extents of the last calculation stay in place.
  if (!SectionObjects() || !SectionObjects()->CalcMinMax(minR, minH, maxR, maxH)) return;
  // Taken before the loop below widens the limits, so FMaxExtend measures the objects alone,
  // without the line points.
  FMaxExtend = std::max(maxR - minR, maxH - minH);
  for (const TGClass_SectionPoint* p : ItemsOf<TGClass_SectionPoint>(SectionPoints())) {
    minR = std::min(minR, p->XCoord());
    maxR = std::max(maxR, p->XCoord());
    minH = std::min(minH, p->YCoord());
    maxH = std::max(maxH, p->YCoord());
  }
  // One margin, a tenth of the width in whole world units, serves all four sides: a width of 1000
  // adds 100 left, right, above and below.
  const double margin = std::nearbyint((maxR - minR) / 10);
  MinSectionXCoord = minR - margin;
  MinSectionYCoord = minH - margin;
  MaxSectionXCoord = maxR + margin;
  MaxSectionYCoord = maxH + margin;
}

void TGClass_Section::CalcMapObjectsCoords(double MiR, double MiH, double MaR, double MaH, double Scale) {
  (void)MaR;
  // Zero and NaN both fail these two comparisons and become 1, which keeps the divisions in
  // MapPosition defined. A negative scale passes.
  if (!(Scale > 0) && !(Scale < 0)) Scale = 1;
  const bool southern = SectionParams() && SectionParams()->SouthernHemisphere();
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) {
    MapPosition(o->XCalcCoord(), o->YCalcCoord(), MiR, MiH, MaH, Scale, southern, o->MapPapX, o->MapPapY);
    // Only a projected object has a foot point on the line. For other objects MapVIX and MapVIY
    // are not refreshed, so read them only after checking the position type.
    if (o->PositionType() == spt_projection)
      MapPosition(o->XIntersectCoord(), o->YIntersectCoord(), MiR, MiH, MaH, Scale, southern, o->MapVIX, o->MapVIY);
  }
  for (TGClass_SectionPoint* p : ItemsOf<TGClass_SectionPoint>(SectionPoints()))
    MapPosition(p->XCoord(), p->YCoord(), MiR, MiH, MaH, Scale, southern, p->PapX, p->PapY);
}

void TGClass_Section::ClearMap(QPainter& TheMap, QSize BoxSize) {
  TheMap.fillRect(QRect(QPoint(0, 0), BoxSize), Qt::white);
}

// Sets MapScreenScale, the world units per pixel that DrawMapObjects and DrawMapObjectsLine use.
// It must therefore run after CalcMap and before those two whenever the extents, the box size or
// the zoom factor change.
void TGClass_Section::DrawMapFrame(qint32 VX, qint32 VY, QPainter& TheMap, QSize BoxSize) {
  const double xr = MaxSectionXCoord - MinSectionXCoord, yr = MaxSectionYCoord - MinSectionYCoord;
  // Leaves 20 pixels free on each side. The lower limit of 1 avoids dividing by zero in a tiny
  // box.
  const double w = std::max(1, BoxSize.width() - 40), h = std::max(1, BoxSize.height() - 40);
  // The tighter direction decides, so the whole extent fits at factor 1. An extent of 2000 x 500
  // in a box of 440 x 240 gives max(2000 / 400, 500 / 200) = 5 units per pixel; at factor 2 this
  // becomes 2.5.
  MapScreenScale = std::max(xr / w, yr / h) / std::max<qint32>(1, MapScaleFactor);
  // An extent of zero in both directions, such as a single object and no line, would give scale 0.
  if (!(MapScreenScale > 0)) MapScreenScale = 1;
  TheMap.setPen(Qt::black);
  TheMap.setBrush(Qt::NoBrush);
  TheMap.drawRect(QRect(QPoint(VX, VY), QPoint(VX + RoundOrOverflow(xr / MapScreenScale) - 1,
                                               VY + RoundOrOverflow(yr / MapScreenScale) - 1)));
}

namespace {
// The box edges themselves count as outside.
bool InsideBox(qint32 x, qint32 y, QSize Box) { return x > 0 && x < Box.width() && y > 0 && y < Box.height(); }

void DrawObjectMark(QPainter& P, TGClass_SectionObject* o, qint32 x, qint32 y, const QColor& AColor) {
  P.setPen(AColor);
  P.setBrush(Qt::NoBrush);
  P.drawEllipse(QRect(QPoint(x - 3, y - 3), QPoint(x + 3, y + 3)));
  if (!o->LongName().isEmpty()) {
    P.setPen(Qt::black);
    // drawText expects the baseline, so the ascent is added to put the top of the text 16 pixels
    // above the object's centre.
    P.drawText(QPoint(x - 7, y - 16 + P.fontMetrics().ascent()), o->LongName());
  }
}
}  // namespace

void TGClass_Section::DrawMapObjects(qint32 VX, qint32 VY, QPainter& TheMap, QSize BoxSize) {
  CalcMapObjectsCoords(MinSectionXCoord, MinSectionYCoord, MaxSectionXCoord, MaxSectionYCoord, MapScreenScale);
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) {
    // Added in 64 bits, because a position may be kMapOverflow and the offset could push it past
    // the 32-bit range.
    const qint64 x = qint64(VX) + o->MapPapX, y = qint64(VY) + o->MapPapY;
    // The clamp brings the sums back into 32 bits for the test without letting a far position wrap
    // into the box: -1 and 1 << 30 both still count as outside. After the test, x and y can be
    // cast directly.
    if (!InsideBox(qint32(std::clamp<qint64>(x, -1, 1 << 30)), qint32(std::clamp<qint64>(y, -1, 1 << 30)), BoxSize))
      continue;
    DrawObjectMark(TheMap, o, qint32(x), qint32(y), o->ListViewUI_ItemIsSelected() ? QColor(255, 0, 0) : Qt::black);
  }
  TheMap.setPen(Qt::black);
}

void TGClass_Section::DrawMapObjectsLine(qint32 VX, qint32 VY, QPainter& TheMap, QSize BoxSize) {
  CalcMapObjectsCoords(MinSectionXCoord, MinSectionYCoord, MaxSectionXCoord, MaxSectionYCoord, MapScreenScale);
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) {
    const qint64 x = qint64(VX) + o->MapPapX, y = qint64(VY) + o->MapPapY;
    if (!InsideBox(qint32(std::clamp<qint64>(x, -1, 1 << 30)), qint32(std::clamp<qint64>(y, -1, 1 << 30)), BoxSize))
      continue;
    const QColor c = o->PositionType() == spt_direct       ? QColor(255, 0, 0)
                     : o->PositionType() == spt_projection ? QColor(0x80, 0, 0x80)
                                                           : QColor(Qt::black);
    // The projection line is drawn before the mark, so the object's circle and name lie on top of
    // it.
    if (o->PositionType() == spt_projection) {
      TheMap.setPen(c);
      TheMap.drawLine(QPoint(qint32(x), qint32(y)), QPoint(VX + o->MapVIX, VY + o->MapVIY));
    }
    DrawObjectMark(TheMap, o, qint32(x), qint32(y), c);
  }
  TheMap.setPen(QColor(0, 0x80, 0));
  TheMap.setBrush(Qt::NoBrush);
  QPolygon line;
  for (const TGClass_SectionPoint* p : ItemsOf<TGClass_SectionPoint>(SectionPoints())) {
    // An overflowed point is left out, and its neighbours are then joined directly.
    if (p->PapX == kMapOverflow) continue;
    const QPoint at(VX + p->PapX, VY + p->PapY);
    // The rectangle is 6 pixels wide and the outline adds one more, so the square reaches 3 pixels
    // to each side of the point.
    if (p->LocationID() == -1) TheMap.drawRect(QRect(at - QPoint(3, 3), at + QPoint(2, 2)));
    line << at;
  }
  // The squares were drawn in green during the loop; the collected line follows in blue, on top of
  // them and of the objects.
  TheMap.setPen(QColor(0, 0, 255));
  if (line.size() > 1) TheMap.drawPolyline(line);
  TheMap.setPen(Qt::black);
}

// Changes only the factor and the scroll positions. MapScreenScale follows at the next
// DrawMapFrame.
void TGClass_Section::MapZoom(TSectionMapToolType ActPntType, QPoint MPoint, TSectionMapScrollBar& HorSB,
                              TSectionMapScrollBar& VerSB) {
  const qint32 old = std::max<qint32>(1, MapScaleFactor);
  MapScaleFactor = ActPntType == ZoomIn ? std::min<qint32>(128, old * 2) : std::max<qint32>(1, old / 2);
  auto scroll = [&](TSectionMapScrollBar& SB, qint32 p) {
    // A map point at p moves to p * new / old, and the scroll position moves by the same
    // difference. With p = 150, position 40 and the factor going from 2 to 4, the point moves to
    // 300 and the position becomes 190. At a zoom limit the factor is unchanged and so is the
    // difference of 0.
    const qint64 pos = qint64(SB.Position) + RoundOrOverflow(double(p) / old * MapScaleFactor) - p;
    // At either end of the bar the limit wins, and the point under the mouse may then shift.
    SB.Position = qint32(std::clamp<qint64>(pos, 0, std::max<qint32>(0, SB.Max)));
  };
  scroll(HorSB, MPoint.x());
  scroll(VerSB, MPoint.y());
}

// The 20 is the free border that DrawMapFrame allows for on each side, so the result counts from
// the map's corner: mouse 100 with scroll position 50 gives 130. In the border it can be negative.
QPoint TGClass_Section::ClientMousePosToMap(QPoint ClientMousePos, const TSectionMapScrollBar& HorSB,
                                            const TSectionMapScrollBar& VerSB) const {
  return {ClientMousePos.x() + HorSB.Position - 20, ClientMousePos.y() + VerSB.Position - 20};
}

bool TGClass_Section::CheckMouseWheel(const QRect& MapRect, TSectionMapToolType ActPntType, QPoint MousePos,
                                      TSectionMapScrollBar& HorSB, TSectionMapScrollBar& VerSB) {
  if (!MapRect.contains(MousePos)) return false;
  // MousePos is in screen coordinates and is made relative to the box first. The map point is
  // worked out with the old scroll positions, before MapZoom changes them. ActPntType alone
  // decides the direction, so the caller must translate the wheel's turn into a tool.
  MapZoom(ActPntType, ClientMousePosToMap(MousePos - MapRect.topLeft(), HorSB, VerSB), HorSB, VerSB);
  return true;
}

// --- map plane to paper

qint32 TGClass_Section::CalculatePaperX(double WorldX, double WorldY, bool& CalculateOK) {
  // Stays false on every early return, so a returned 0 counts as a position only when CalculateOK
  // is true.
  CalculateOK = false;
  IQuarloGraphic* g = Graphic();
  TGClass_GraphicPage* page = g ? g->GetPreparedGraphicPage() : nullptr;
  if (!page || !page->GetProjectionParams()) return 0;
  CalcSectionPointsDistance();
  // A temporary object that never joins SectionObjects. It lets a bare world point use the same
  // projection and distance methods as real objects.
  TQuarloPtr<TGClass_SectionObject> probe = TGClass_SectionObject::CreateRoot();
  probe->SetXCalcCoord(WorldX);
  probe->SetYCalcCoord(WorldY);
  if (!CheckVerticalIntersection(probe.get())) return 0;
  // World units per paper unit: a horizontal scale of 20000 gives 2, so a distance of 500 along
  // the line becomes 250 paper units.
  const double step = SectionParams()->HorizontalScale() / 10000;
  qint32 x = 0;
  if (!(step > 0) || !RoundToInt32(GetSectionDistance(probe.get()) / step, x)) return 0;
  CalculateOK = true;
  return x + page->GetProjectionParams()->PaperPosX();
}

bool TGClass_Section::LoadTin(TGClass_ProjectionParams* PrjSystem, TGClass_WorldPoints3D* WorldPoints3D,
                              TGClass_PolyPoints* PolyPoints) {
  if (!PrjSystem || !WorldPoints3D || !PolyPoints) return false;
  CalcSectionPointsDistance();
  const double step = SectionParams()->HorizontalScale() / 10000;
  const double scaleY = PrjSystem->ScaleY() / 100;
  // The vertical scale may have either sign, but zero or NaN would spoil the division below.
  if (!(step > 0) || !(scaleY > 0 || scaleY < 0)) return false;
  TQuarloPtr<TGClass_SectionObject> probe = TGClass_SectionObject::CreateRoot();
  for (const TGClass_WorldPoint3D* p : WorldPoints3D->Points()) {
    // The probe is reused for all points, so its position type is reset before each test.
    probe->SetPositionType(spt_none);
    probe->SetXCalcCoord(p->X());
    probe->SetYCalcCoord(p->Y());
    if (!CheckVerticalIntersection(probe.get())) continue;
    qint32 px = 0, py = 0;
    // WorldPosY is in hundredths while Z is not. With a positive scale, higher points get a
    // smaller paper y: WorldPosY 10000, Z 90 and scaleY 2 give (100 - 90) / 2 = 5 units below
    // PaperPosY. A point that does not fit into 32 bits is skipped.
    if (!RoundToInt32(GetSectionDistance(probe.get()) / step, px) ||
        !RoundToInt32((PrjSystem->WorldPosY() / 100 - p->Z()) / scaleY, py))
      continue;
    PolyPoints->AddPoint(px + PrjSystem->PaperPosX(), py + PrjSystem->PaperPosY(), 0, 0, false);
  }
  // The list is not cleared at the start, so points it already held count here too.
  return PolyPoints->PointCount() > 0;
}

// The codes follow the order of the checks: 1 for a missing page, element list, target or frame, 2
// for no elevation, 3 for no log in the frame, 4 for no matching section object or no usable
// distance.
qint32 TGClass_Section::SectionProjectionOK(TGClass_ProjectionParams* AdjustedProjectionParams) {
  IQuarloGraphic* g = Graphic();
  auto* elements = g ? QuarloDynCast<TGClass_GraphicObjects>(g->GetGraphicObjectsIntf()) : nullptr;
  TGClass_GraphicPage* page = g ? g->GetPreparedGraphicPage() : nullptr;
  if (!elements || !page || !AdjustedProjectionParams) return 1;
  TGClass_GraphicElementar* frame = elements->ELEMENTS_FindMostLeft({QLOT_SObjectFrame}, false);
  if (!frame) return 1;
  auto* info = dynamic_cast<IQuarloSectionFrameInfo*>(frame);
  double elevation = 0;
  qint32 beginPY = 0;
  if (!info || !info->DATA_GetElevationInfo(elevation, beginPY)) return 2;
  auto* group = dynamic_cast<IQuarloGraphicGroup*>(frame);
  TGClass_GraphicElementar* log = group ? group->FIND_ElementByIdent(QLOT_DrawLog, QString()) : nullptr;
  if (!log) return 3;
  QString prjID;
  qint32 locID = 0;
  TGClass_SectionObject* object = nullptr;
  // Project and location must both match; the first match is taken.
  if (info->DATA_GetSectionLocation(prjID, locID))
    for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects()))
      if (o->ProjectID() == prjID && o->LocationID() == locID) {
        object = o;
        break;
      }
  if (!object) return 4;

  log->SetPosPoint(1, 0, 0, 0);
  if (auto* drawLog = QuarloDynCast<TGClass_DrawLog>(log)) {
    const TGClass_GraphicBasic* b = drawLog->GetBasic();
    // For a TGClass_DrawLog the anchor x is the middle of its TRCBSWide, counted from base plus
    // position: base 100, position 20 and width 40 give 140.
    page->ObjPosPoint.ObjPointX1 = b->XPos() + b->BasePX() + drawLog->TRCBSWide / 2;
    page->ObjPosPoint.ObjPointY1 = b->YPos() + b->BasePY();
  }
  CalcSectionPointsDistance();
  // Must come before the setters below, which replace single values in the prepared parameters.
  SectionParams()->PrepareProjectionParams(AdjustedProjectionParams, 0);
  const double step = SectionParams()->HorizontalScale() / 10000;
  qint32 x = 0;
  if (!(step > 0) || !RoundToInt32(GetSectionDistance(object) / step, x)) return 4;
  AdjustedProjectionParams->SetPaperPosX(x + page->ObjPosPoint.ObjPointX1);
  AdjustedProjectionParams->SetPaperPosY(page->ObjPosPoint.ObjPointY1);
  // WorldPosY is kept in hundredths; LoadTin divides it by 100 again.
  AdjustedProjectionParams->SetWorldPosY(elevation * 100);
  return 0;
}

// --- section drawing to the world

bool TGClass_Section::CalcWorldVertex(double PX, double PY, double& NX, double& NY, double& NZ) {
  // Relies on the StartDistance of each point being current, that is, the length of the segment
  // ending at that point. It does not recalculate them, so callers run CalcSectionPointsDistance
  // first, once for many vertices.
  TGClass_SectionPoints* pts = SectionPoints();
  const qsizetype n = pts ? pts->Count() : 0;
  if (n < 2) return false;
  const double d = PX / 100;
  qsizetype segment = -1;
  double offset = 0, sum = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const double before = sum;
    if (i > 0) sum += pts->Point(i)->StartDistance;
    // Finds the first point beyond d. With segments of 100 and 50, PX 12000 gives d = 120, segment
    // 1 and offset 20. A negative d stops at the first point and keeps its negative offset, which
    // extends segment 0 backwards.
    if (sum > d) {
      segment = i == 0 ? 0 : i - 1;
      offset = i == 0 ? d : d - before;
      break;
    }
  }
  // d lies at or beyond the end, so the offset counts from the start of the last segment. With
  // lengths 100 and 50, d = 170 gives offset 70 and a factor of 1.4.
  if (segment < 0) {
    segment = n - 2;
    offset = d - (sum - pts->Point(n - 1)->StartDistance);
  }
  // A segment of no length cannot be extended: the nearest segment of length beyond it.
  if (!(pts->Point(segment + 1)->StartDistance > 0)) {
    // Moving forward needs no correction of the offset, since the segments passed have no length.
    if (segment == 0) {
      while (segment + 1 < n - 1 && !(pts->Point(segment + 1)->StartDistance > 0)) ++segment;
    } else {
      // Moving back shifts the origin to the start of an earlier segment, so its length is added.
      // With lengths 100 and 0, d = 130 first gives offset 30, then segment 0 with offset 130.
      double back = 0;
      while (segment > 0 && !(pts->Point(segment + 1)->StartDistance > 0)) {
        --segment;
        back += pts->Point(segment + 1)->StartDistance;
      }
      offset += back;
    }
    // All candidates have no length; leaving here also protects the division below.
    if (!(pts->Point(segment + 1)->StartDistance > 0)) return false;
  }
  const TGClass_SectionPoint* a = pts->Point(segment);
  const TGClass_SectionPoint* b = pts->Point(segment + 1);
  const double f = offset / b->StartDistance;
  NX = a->XCoord() + f * (b->XCoord() - a->XCoord());
  NY = a->YCoord() + f * (b->YCoord() - a->YCoord());
  NZ = PY / 100;
  return true;
}

// Converts vertices only. A straight piece drawn across a bend of the section line stays one
// straight piece in the world, with no vertex added at the bend.
void TGClass_Section::Create3DObjects(TGClass_GraphicObjects* GraphicObjects, TGClass_World3DObjects* Objects3D) {
  if (!Objects3D) return;
  // Reset before the other checks, so an early return still leaves counts of zero.
  Objects3D->PolyLineObjectCount = Objects3D->LineObjectCount = 0;
  Objects3D->AttrPolyLineObjectCount = Objects3D->AttrLineObjectCount = 0;
  if (!GraphicObjects || !SectionPoints() || SectionPoints()->Count() < 2) return;
  CalcSectionPointsDistance();
  for (qint32 i = 0; i < GraphicObjects->ElementCount(); ++i) {
    TGClass_GraphicElementar* e = GraphicObjects->Element(i);
    if (auto* poly = QuarloDynCast<TGClass_DrawPolyLine>(e)) {
      const TGClass_PolyPoints* pts = poly->PolyPoints();
      // Skipped before AddObject, so a polyline without a real extent leaves no entry behind.
      if (!pts || pts->PointCount() <= 1) continue;
      poly->ATTRIBUTES_CheckType();
      TGClass_World3DObject* o = Objects3D->AddObject();
      o->GraphicDrawElement = poly;
      const bool empty = ElementAttributesEmpty(poly);
      // Closed polylines are counted as polylines, open ones as lines together with the plain line
      // elements.
      if (poly->IsClosed()) {
        o->SetObjectType(QLOT_DrawPolyLine);
        ++Objects3D->PolyLineObjectCount;
        if (!empty) ++Objects3D->AttrPolyLineObjectCount;
      } else {
        o->SetObjectType(QLOT_DrawLine);
        ++Objects3D->LineObjectCount;
        if (!empty) ++Objects3D->AttrLineObjectCount;
      }
      for (qint32 k = 0; k < pts->PointCount(); ++k) {
        double x, y, z;
        if (CalcWorldVertex(pts->PointAt(k)->RX(), pts->PointAt(k)->RY(), x, y, z))
          o->WorldPoints3D()->AddPoint(x, y, z);
      }
      CopyAttributeRecord(poly, o);
    } else if (auto* line = QuarloDynCast<TGClass_DrawLine>(e)) {
      const TGClass_GraphicBasic* b = line->GetBasic();
      double x1, y1, z1;
      // The first end is converted before AddObject, so a failure adds nothing.
      if (!b || !CalcWorldVertex(b->RXPos(), b->RYPos(), x1, y1, z1)) continue;
      TGClass_World3DObject* o = Objects3D->AddObject();
      o->GraphicDrawElement = line;
      o->SetObjectType(QLOT_DrawLine);
      o->WorldPoints3D()->AddPoint(x1, y1, z1);
      double x2, y2, z2;
      // RXWide and RYWide are offsets from the start, not a second position: start 1000 and width
      // 500 end at 1500, which is distance 15.
      if (CalcWorldVertex(b->RXPos() + b->RXWide(), b->RYPos() + b->RYWide(), x2, y2, z2))
        o->WorldPoints3D()->AddPoint(x2, y2, z2);
      ++Objects3D->LineObjectCount;
      if (!ElementAttributesEmpty(line)) ++Objects3D->AttrLineObjectCount;
      CopyAttributeRecord(line, o);
    }
  }
}

void TGClass_Section::SaveSectionLineAsUngenerateTin(const QString& FileName) {
  TGClass_SectionPoints* pts = SectionPoints();
  if (!pts || pts->Count() == 0) return;
  CalcSectionPointsDistance();
  TQuarloPtr<TGClass_WorldPoints3D> points = TGClass_WorldPoints3D::CreateRoot();
  double station = 0;
  for (qsizetype i = 0; i < pts->Count(); ++i) {
    const TGClass_SectionPoint* p = pts->Point(i);
    // The first point is station 0, whatever its own StartDistance. Segments of 100 and 50 give Z
    // values of 0, 10000 and 15000.
    if (i > 0) station += p->StartDistance;
    points->AddPoint(p->XCoord(), p->YCoord(), std::nearbyint(station * 100));
  }
  points->SaveToUngenerateTinFile(FileName, true);
}
