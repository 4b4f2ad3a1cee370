// The design overlays of the chart element: the user polylines (with the bands of a
// grain-size chart), symbols and texts of the chart design, placed in the chart world.
#include <cmath>
#include <cstdlib>

#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "base/Ext_math.h"

namespace {

// Both borders count as inside. NaN and infinities are sorted out first, so the comparisons see
// finite numbers only.
bool InUnit(double V) { return std::isfinite(V) && CompareFloatNaN(V, 0) >= 0 && CompareFloatNaN(V, 1) <= 0; }

}  // namespace

// Gives the position of a design element in the chart's 0 to 1 coordinates and says whether it is
// to be drawn. NX and NY are written even when the answer is false, so callers must test the
// result before using them. With AClip a position of (0.5, 1.2) is refused; without it the element
// may lie outside the chart area.
bool TGClass_DrawQXChart::CheckUserElement(double AX, double AY, bool AAbsCoords, bool AClip, double& NX,
                                           double& NY) const {
  const TGClass_QXChartParams* p = QXChartParams();
  // The element's own flag is not enough: the chart must allow absolute designs too. Otherwise the
  // values pass through as already normalized.
  if (AAbsCoords && p && p->AllowAbsoluteDesigns()) {
    NX = p->GetDesignPolyPointNormX(AX);
    NY = p->GetDesignPolyPointNormY(AY);
  } else {
    NX = AX;
    NY = AY;
  }
  if (!std::isfinite(NX) || !std::isfinite(NY)) return false;  // never a device coordinate from no number
  return !AClip || (InUnit(NX) && InUnit(NY));
}

// Builds the outline of a band: forward along the ToA values, then back along the FromA values, so
// three areas give six points in the order to0, to1, to2, from2, from1, from0. Points are
// appended, so APolyLine must come in empty, and the chart parameters must exist;
// DrawChartDesignPolys sees to both.
void TGClass_DrawQXChart::MakePolyLine(TGClass_GrainConfCurveAreas* ACurveAreas, TGClass_UserPolyLine* APolyLine) const {
  if (!ACurveAreas || !APolyLine || !ACurveAreas->GrainConfAreas()) return;
  const TGClass_QXChartParams* p = QXChartParams();
  QList<TGClass_GrainConfArea*> items = ItemsOf<TGClass_GrainConfArea>(ACurveAreas->GrainConfAreas()).ToList();
  const int n = int(items.size());
  TGClass_PolyPoints* pts = APolyLine->PolyPoints();
  for (int k = 0; k < n; ++k) {
    const TGClass_GrainConfArea* a = items[k];
    // The two ends of the band and points lying on zero are flagged as breaks; the way back
    // applies the same rule to FromA.
    const bool brk = k == 0 || k == n - 1 || a->ToA() == 0;
    pts->AddPoint(0, 0, p->GetDesignPolyPointNormX(a->Diameter()), p->GetDesignPolyPointNormY(a->ToA()), brk);
  }
  for (int k = n - 1; k >= 0; --k) {
    const TGClass_GrainConfArea* a = items[k];
    const bool brk = k == 0 || k == n - 1 || a->FromA() == 0;
    pts->AddPoint(0, 0, p->GetDesignPolyPointNormX(a->Diameter()), p->GetDesignPolyPointNormY(a->FromA()), brk);
  }
  if (ACurveAreas->PolyCurve() && APolyLine->PolyCurve()) APolyLine->PolyCurve()->AssignClass(ACurveAreas->PolyCurve());
}

// Places the polyline in the chart world on the shared ATemp and draws it. Returns the number of
// outlines drawn, 0 when no point is usable or clipping leaves nothing. The points of ATemp are
// scratch space, emptied before and after the drawing, so nothing of one polyline reaches the
// next.
int TGClass_DrawQXChart::DrawUserPolyLine(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                                          const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt,
                                          TGClass_DrawPolyLine* ATemp, TGClass_UserPolyLine* APolyLine) {
  if (!ATemp || !APolyLine || !APolyLine->PolyPoints()) return 0;
  const TGClass_QXChartParams* p = QXChartParams();
  if (APolyLine->SignOutLine()) ATemp->SignOutLine()->AssignClass(APolyLine->SignOutLine());
  TGClass_PolyPoints* source = APolyLine->PolyPoints();
  const bool allow = p && p->AllowAbsoluteDesigns();
  if (APolyLine->AbsoluteCoords() && allow && !source->HasAbsoluteCoords()) source->SetAbsoluteCoords(true);
  TQuarloPtr<TGClass_PolyPoints> copy;
  // Normalizing works on a copy, because the design's own points must keep their absolute values
  // for the next drawing.
  if (allow && source->HasAbsoluteCoords()) {
    copy = TGClass_PolyPoints::CreateRoot();
    copy->AssignClass(source);
    p->CheckNormierePolyPoints(copy.get());
    source = copy.get();
  }
  TGClass_PolyPoints* pts = ATemp->PolyPoints();
  const auto clear = [pts] {
    while (pts->Count() > 0) pts->AtFree(pts->Count() - 1);
  };
  clear();
  for (int i = 0; i < source->PointCount(); ++i) {
    const TGClass_PolyPoint* q = source->PointAt(i);
    // A point without a finite position is dropped and the rest is still drawn, since the
    // conversion to world coordinates needs a number.
    if (!std::isfinite(q->RX()) || !std::isfinite(q->RY())) continue;
    pts->AddSimplePoint(AChartWorld.ConWX(q->RX()), AChartWorld.ConWY(q->RY()), q->Unstetig());
  }
  if (pts->PointCount() == 0) return 0;
  // Works on the complete set of placed points, so it has to come before the clipping cuts them
  // up.
  ATemp->CheckSplinePoints(APolyLine->PolyCurve());
  int drawn = 0;
  if (APolyLine->ClipPoly()) {
    const TGIS_Extent clip{double(AChartWorld.ConWX(0)), double(AChartWorld.ConWY(1)), double(AChartWorld.ConWX(1)),
                           double(AChartWorld.ConWY(0))};
    auto pieces = TGClass_QuarloCollection::CreateRoot();
    // The pieces go to a collection of their own, because the loop empties pts and refills it with
    // one piece at a time. A line that leaves the chart and comes back can give several.
    pts->GIS_Intersection(clip, ATemp->IsClosed(), pieces.get());
    for (int i = 0; i < pieces->Count(); ++i) {
      const auto* piece = static_cast<const TGClass_PolyPoints*>(pieces->CollectionItemClass(i));
      clear();
      for (int k = 0; k < piece->PointCount(); ++k) pts->AddSimplePoint(piece->PointAt(k)->Point());
      ATemp->SimpleSignOutLineOut(ADrawDC, ATemplateBlock, AWorld, ADrawOpt, QLDT_FillAndOutLine);
      ++drawn;
    }
  } else {
    ATemp->SimpleSignOutLineOut(ADrawDC, ATemplateBlock, AWorld, ADrawOpt, QLDT_FillAndOutLine);
    drawn = 1;
  }
  clear();
  return drawn;
}

void TGClass_DrawQXChart::DrawChartDesignPolys(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                                               const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXChartParams* p = QXChartParams();
  if (!p) return;
  auto temp = TGClass_DrawPolyLine::CreateRoot();
  temp->GetBasic()->SetLayer(Layer());
  TGClass_QXChartDesign* d = p->ChartDesign();
  if (d && d->DrawPolys() && d->UserPolyLines())
    for (TGClass_UserPolyLine* u : d->UserPolyLines()->PolyLines())
      DrawUserPolyLine(ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt, temp.get(), u);
  // From here on only the bands of a grain-size chart follow; being drawn last, they lie over the
  // user polylines.
  if (ChartType() != qxtGrain || !QXChart()->GrainChart()) return;
  TGClass_QXChartGrain* g = QXChart()->GrainChart();
  const auto band = [&](TGClass_GrainConfCurveAreas* AAreas) {
    auto poly = TGClass_UserPolyLine::CreateRoot();
    MakePolyLine(AAreas, poly.get());
    if (g->SignOutLine()) poly->SignOutLine()->AssignClass(g->SignOutLine());
    DrawUserPolyLine(ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt, temp.get(), poly.get());
  };
  TGClass_QXChartSeries* series = p->Series();
  const QList<TGClass_QXChartSerie*> list = series ? series->Series() : QList<TGClass_QXChartSerie*>();
  if (!list.isEmpty()) {
    TGClass_GrainConfCurveAreas* areas = list.first()->GrainCurveAreas();
    // A single area has no extent along the diameter, so the band of the first series needs at
    // least two.
    if (areas && areas->GrainConfAreas() && areas->GrainConfAreas()->ItemCount() > 1) band(areas);
    if (g->DrawsCurveArea()) band(g->CurveArea());
  }
}

void TGClass_DrawQXChart::DrawChartDesignTexts(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock, const TWO_System& AWorld,
                                               const TWO_System& AChartWorld, const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXChartDesign* d = QXChartParams() ? QXChartParams()->ChartDesign() : nullptr;
  if (!d || !d->DrawTexts() || !d->UserTexts()) return;
  TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
  for (TGClass_UserText* u : d->UserTexts()->Texts()) {
    text->PrepareSimpleText(this, Layer(), u->Font());
    double nx = 0, ny = 0;
    // A text that has no valid position or is clipped away is skipped alone; the others are still
    // drawn.
    if (!CheckUserElement(u->RXPos(), u->RYPos(), u->AbsoluteCoords(), u->ClipText(), nx, ny)) continue;
    text->PointTextOut(ADrawDC, ATemplateBlock, AWorld, ADrawOpt, AChartWorld.ConWX(nx), AChartWorld.ConWY(ny), u->GetText());
  }
}

void TGClass_DrawQXChart::DrawChartDesignSymbols(TDeviceContext* ADrawDC, TG_Quarlo* ATemplateBlock,
                                                 const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                 const TQL_DrawOptions& ADrawOpt) {
  TGClass_QXChartDesign* d = QXChartParams() ? QXChartParams()->ChartDesign() : nullptr;
  if (!d || !d->DrawSymbols() || !d->UserSymbols()) return;
  auto sym = TGClass_DrawSymbol::CreateRoot();
  for (TGClass_UserSymbol* u : d->UserSymbols()->Symbols()) {
    TIntRect r;
    if (!u->Symbol() || !UserSymbolRect(u, AChartWorld, r)) continue;
    sym->Symbol()->AssignClass(u->Symbol());
    sym->SetBasicProperties(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, Layer());
    sym->DrawToDevice(ADrawDC, ATemplateBlock, AWorld, ADrawOpt);
  }
}

// Left and top are the symbol's position, right and bottom only carry its size. A position of
// (100, 50) and a size of 20 by 10 give 100, 50, 120, 60, from which DrawChartDesignSymbols takes
// back 20 and 10. R stays untouched when the result is false.
bool TGClass_DrawQXChart::UserSymbolRect(TGClass_UserSymbol* ASymbol, const TWO_System& AChartWorld, TIntRect& R) const {
  double nx = 0, ny = 0;
  if (!ASymbol || !CheckUserElement(ASymbol->RXPos(), ASymbol->RYPos(), ASymbol->AbsoluteCoords(), ASymbol->ClipSymbol(), nx, ny))
    return false;
  // The symbol element centres itself on its position.
  const qint32 w = std::abs(AChartWorld.ConWS(ASymbol->RXWide())), h = std::abs(AChartWorld.ConWS(ASymbol->RYWide()));
  R = TIntRect{AChartWorld.ConWX(nx), AChartWorld.ConWY(ny), AChartWorld.ConWX(nx) + w, AChartWorld.ConWY(ny) + h};
  return true;
}
