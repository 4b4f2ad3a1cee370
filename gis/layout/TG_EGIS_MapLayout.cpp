/*
 * Chooses the map extent that a graphic page shows and turns the stored frames, scale bar and
 * legend into page elements, with overlays handed on to their manager. Extent and layout hold no
 * pointer to the element showing the map; they look it up through their owners on each call, so
 * results depend on where the object currently hangs. The extent code reads the displayed extent
 * from that element's map information and writes only the stored user-centre values. The drawing
 * methods take a map rectangle in page coordinates and shift the stored offsets by its corner.
 */
#include "gis/layout/TG_EGIS_MapLayout.h"

#include "base/SysFormat.h"

#include <algorithm>
#include <optional>

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

// --- extent -----------------------------------------------------------------------------

QString TGClass_EGIS_MapLayoutExtent::GetUserClassName() { return ResStr(1120) + u'/' + ResStr(1450); }

void TGClass_EGIS_MapLayoutExtent::SetUserExtent(const TGIS_Extent& E) {
  SetUserXMin(E.XMin);
  SetUserYMin(E.YMin);
  SetUserXMax(E.XMax);
  SetUserYMax(E.YMax);
}

void TGClass_EGIS_MapLayoutExtent::SetUserCenterExtent(const TGIS_Extent& E) {
  SetCenterXMin(E.XMin);
  SetCenterYMin(E.YMin);
  SetCenterXMax(E.XMax);
  SetCenterYMax(E.YMax);
}

namespace {
// The element that shows the map, seen as a layout host: its map information, the size of
// its shape and the portal switch of its graphic.
class TElementLayoutHost : public IEGISMapLayoutHost {
 public:
  explicit TElementLayoutHost(TGClass_GraphicElementar* AElement) : FElement(AElement) {}
  TADC_EGISMapInfo* LayoutHostMapInfo() override { return FElement->EGIS_GetMapInfo(); }
  QSize LayoutHostElementSize() override {
    const TGClass_GraphicBasic* basic = FElement->GetBasic();
    // Without a basic shape the size is Qt's invalid QSize of -1 x -1, which AdjustUserCenter
    // rejects with its test for sizes not above 0.
    return basic ? QSize(basic->XWide(), basic->YWide()) : QSize();
  }
  bool LayoutHostPortalEnabled() override {
    IQuarloGraphic* graphic = nullptr;
    return FElement->ParentSupports(graphic) && graphic->GetPortalEnabled();
  }

 private:
  // Not owned; the adapter lives only for the length of one lookup in the caller's optional.
  TGClass_GraphicElementar* FElement;
};

// The host of a part of the map layout: the first owner that is a host of its own, else the
// nearest owner that is a graphic element (kept in AElementHost); nullptr without either.
IEGISMapLayoutHost* FindLayoutHost(const TG_Quarlo* APart, std::optional<TElementLayoutHost>& AElementHost) {
  IEGISMapLayoutHost* host = nullptr;
  if (APart->ParentSupports(host)) return host;
  auto* element = QuarloDynCast<TGClass_GraphicElementar>(APart->GetParentClass(TGClass_GraphicElementar::StaticClass()));
  if (!element) return nullptr;
  AElementHost.emplace(element);
  return &*AElementHost;
}
}  // namespace

TADC_EGISMapInfo* TGClass_EGIS_MapLayoutExtent::GetEGISMapInfo() const {
  std::optional<TElementLayoutHost> element;
  IEGISMapLayoutHost* host = FindLayoutHost(this, element);
  return host ? host->LayoutHostMapInfo() : nullptr;
}

double TGClass_EGIS_MapLayoutExtent::CenterX() const {
  TADC_EGISMapInfo* info = GetEGISMapInfo();
  if (!info) return 0;
  const TGIS_Extent e = info->DisplayExtent();
  return e.XMin + (e.XMax - e.XMin) / 2;
}

double TGClass_EGIS_MapLayoutExtent::CenterY() const {
  TADC_EGISMapInfo* info = GetEGISMapInfo();
  if (!info) return 0;
  const TGIS_Extent e = info->DisplayExtent();
  return e.YMin + (e.YMax - e.YMin) / 2;
}

// Shifts both stored limits by the same amount, so the width stays. The shift is measured from the
// displayed centre, not the stored one: with 100 to 300 displayed, a Value of 250 gives d = 50,
// and a stored 0 to 200 becomes 50 to 250. Without a bridge CenterX is 0 and the whole Value is
// the shift.
void TGClass_EGIS_MapLayoutExtent::SetCenterX(double Value) {
  const double d = Value - CenterX();
  SetCenterXMin(CenterXMin() + d);
  SetCenterXMax(CenterXMax() + d);
}

void TGClass_EGIS_MapLayoutExtent::SetCenterY(double Value) {
  const double d = Value - CenterY();
  SetCenterYMin(CenterYMin() + d);
  SetCenterYMax(CenterYMax() + d);
}

void TGClass_EGIS_MapLayoutExtent::AdjustUserCenter(double VXMin, double VXMax, double VYMin, double VYMax) {
  std::optional<TElementLayoutHost> element;
  IEGISMapLayoutHost* host = FindLayoutHost(this, element);
  if (!host) return;
  const QSize size = host->LayoutHostElementSize();
  const double w = size.width(), h = size.height();
  const double dx = VXMax - VXMin, dy = VYMax - VYMin;
  // An element without size has no shape to fit to, an empty range nothing to fit.
  if (w <= 0 || h <= 0 || SameValue(dx, 0) || SameValue(dy, 0)) return;
  // Page units per map unit on each axis; the smaller ratio belongs to the axis that already fills
  // the element, and the other range grows about its own centre. For a 100 x 50 element and a 10 x
  // 10 range, ry is 5 and rx is 10, so the X range becomes 10 * 100 / 50 = 20 wide and nothing is
  // cut off.
  const double ry = h / dy, rx = w / dx;
  if (ry > rx && !SameValue(ry, rx)) {
    const double len = dx * h / w, c = (VYMin + VYMax) / 2;
    VYMin = c - len / 2;
    VYMax = c + len / 2;
  } else if (ry < rx && !SameValue(ry, rx)) {
    const double len = dy * w / h, c = (VXMin + VXMax) / 2;
    VXMin = c - len / 2;
    VXMax = c + len / 2;
  }
  SetUserCenterExtent({VXMin, VYMin, VXMax, VYMax});
}

void TGClass_EGIS_MapLayoutExtent::AdjustUserCenter(const TGIS_Extent& AExtent) {
  AdjustUserCenter(AExtent.XMin, AExtent.XMax, AExtent.YMin, AExtent.YMax);
}

void TGClass_EGIS_MapLayoutExtent::AdjustUserCenter() {
  if (TADC_EGISMapInfo* info = GetEGISMapInfo()) AdjustUserCenter(info->DisplayExtent());
}

void TGClass_EGIS_MapLayoutExtent::SetCenterScale(double Value) {
  TADC_EGISMapInfo* info = GetEGISMapInfo();
  if (Value == 0 || !info) return;
  const double cx = CenterX(), cy = CenterY();
  const QRect& r = info->MapLayoutRect;
  // Half the rectangle's size in map units: 20000 is 10000 page units of 0.1 mm per metre, doubled
  // for the half. A rectangle 2000 wide at scale 1000 gives a = 100, thus 200 metres across.
  const double a = double(r.width()) * Value / 20000.0, b = double(r.height()) * Value / 20000.0;
  SetUserCenterExtent({cx - a, cy - b, cx + a, cy + b});
}

// --- layout -----------------------------------------------------------------------------

void TGClass_EGIS_MapLayout::InitHelp() {
  SetHelpClassID(10558);
  Extent()->SetHelpClassID(10563);
  Frames()->SetHelpClassID(10565);
  Legend()->SetHelpClassID(10567);
}

QString TGClass_EGIS_MapLayout::GetUserClassName() { return ResStr(4958); }

namespace {
// AHasHost separates "no host" from "host with portal output off", both of which return false; the
// callers treat them differently.
bool HostPortalEnabled(const TG_Quarlo* ALayout, bool& AHasHost) {
  std::optional<TElementLayoutHost> element;
  IEGISMapLayoutHost* host = FindLayoutHost(ALayout, element);
  AHasHost = host != nullptr;
  return AHasHost && host->LayoutHostPortalEnabled();
}
}  // namespace

QList<TG_Quarlo*> TGClass_EGIS_MapLayout::TreeChildren() const {
  QList<TG_Quarlo*> list{Extent(), Frames(), Legend(), ScaleBar(), NorthArrow(), OverlayManager()};
  bool hasHost = false;
  if (HostPortalEnabled(this, hasHost)) list << MapObjectLinks();
  return list;
}

void TGClass_EGIS_MapLayout::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* child : TreeChildren()) TreeViewUI_AddChildClass(child);
}

bool TGClass_EGIS_MapLayout::NeedBuildPortalInformation() const {
  if (MapObjectLinks()->Links().isEmpty()) return false;
  bool hasHost = false;
  const bool enabled = HostPortalEnabled(this, hasHost);
  // A layout without a host counts as enabled here, so its links are still built, whereas
  // TreeChildren hides the links in that case.
  return !hasHost || enabled;
}

void TGClass_EGIS_MapLayout::MapLayout_AddSingleFrame() {
  TGClass_SitePlanFrame* frame = Frames()->AddFrame();
  frame->Grid()->SetDrawHorizontalGrid(false);
  frame->Grid()->SetDrawVerticalGrid(false);
  TGClass_SitePlanGridText* text = frame->GridText();
  text->SetTopGridText(false);
  text->SetBottomGridText(false);
  text->SetLeftGridText(false);
  text->SetRightGridText(false);
}

void TGClass_EGIS_MapLayout::MapLayout_AddFrameElements(TG_Quarlo* AList, quint8 ALayer, const TGIS_Extent& AExtent,
                                                        double AMapScale, const QRect& AMapRect) {
  IQuarloGraphic* graphic = nullptr;
  if (!AList || !ParentSupports(graphic)) return;
  TSitePlanFrameArea area;
  // The RE limits take the X range and the HE limits the Y range of the extent.
  area.MinRE = AExtent.XMin, area.MaxRE = AExtent.XMax, area.MinHE = AExtent.YMin, area.MaxHE = AExtent.YMax;
  area.MapScale = AMapScale;
  area.MapXPos = AMapRect.left(), area.MapYPos = AMapRect.top();
  area.MapWidth = AMapRect.width(), area.MapHeight = AMapRect.height();
  for (TGClass_SitePlanFrame* frame : Frames()->Frames()) frame->GetElementList(graphic, AList, ALayer, area);
}

void TGClass_EGIS_MapLayout::MapLayout_AddFeatureElements(TG_Quarlo* AList, quint8 ALayer, const TGIS_Extent& AExtent,
                                                          double, const QRect& AMapRect, const QString& AMapUnits) {
  IQuarloGraphic* graphic = nullptr;
  if (!AList || !ParentSupports(graphic)) return;
  if (ScaleBar()->DrawScaleBar()) {
    // A copy placed on the page: the stored offsets stay as they are.
    TQuarloPtr<TGClass_EGIS_MapScaleBar> bar = TGClass_EGIS_MapScaleBar::CreateRoot();
    // The assignment has to come before the two setters, since it would otherwise overwrite the
    // shifted position with the stored one.
    bar->AssignClass(ScaleBar());
    // X1 and Y1 are 16-bit properties, so the sum is clamped before the cast instead of wrapping:
    // 30000 + 5000 is stored as 32767.
    bar->SetX1(qint16(std::clamp(AMapRect.left() + ScaleBar()->X1(), -32768, 32767)));
    bar->SetY1(qint16(std::clamp(AMapRect.top() + ScaleBar()->Y1(), -32768, 32767)));
    // The graphic is passed in because the copy is created as a root and has no owner chain to
    // find it through. The bar's target width is a share of the map's width: 20 percent of 1500
    // gives 300.
    bar->GetElementList(graphic, AList, ALayer, AExtent.XMin, AExtent.XMax, AMapRect.width(),
                        qint32(Round(AMapRect.width() * ScaleBar()->ScaleBarWidthPercent() / 100.0)), AMapUnits);
  }
  if (Legend()->DrawLegend() && Legend()->CurrentLegend()) {
    // Must be a copy: LegendRect returns a reference to the very member that the next call
    // overwrites.
    const QRect r = Legend()->LegendRect();
    Legend()->ConnectCurrentLegend(Legend()->CurrentLegend(), r.translated(AMapRect.topLeft()));
    Legend()->GetElementList(graphic, AList, ALayer);
    // Puts the unshifted rectangle back; otherwise each drawing would add the map's corner once
    // more and the legend would wander across the page.
    Legend()->ConnectCurrentLegend(Legend()->CurrentLegend(), r);
  }
}

void TGClass_EGIS_MapLayout::MapLayout_HandleOverlays(const QRect& AMapRect, TDeviceContext* DrawDC,
                                                      TG_Quarlo* ParentClass, const TWO_System& World,
                                                      const TQL_DrawOptions& DrawOpt) {
  TG_Quarlo* page = GetParentClass(135);
  // The far edges are computed as left + width and top + height because QRect::right() and
  // bottom() lie one less: left 100 with width 200 gives 300 here, but right() returns 299.
  OverlayManager()->HandleOverlays(page, TIntRect{AMapRect.left(), AMapRect.top(), AMapRect.left() + AMapRect.width(),
                                                  AMapRect.top() + AMapRect.height()},
                                   DrawDC, ParentClass, &World, DrawOpt);
}
