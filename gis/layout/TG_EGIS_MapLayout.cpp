#include "gis/layout/TG_EGIS_MapLayout.h"

#include "base/SysFormat.h"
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

TADC_EGISMapInfo* TGClass_EGIS_MapLayoutExtent::GetEGISMapInfo() const {
  IEGISMapLayoutHost* host = nullptr;
  return ParentSupports(host) ? host->LayoutHostMapInfo() : nullptr;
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
  IEGISMapLayoutHost* host = nullptr;
  if (!ParentSupports(host)) return;
  const QSize size = host->LayoutHostElementSize();
  const double w = size.width(), h = size.height();
  const double dx = VXMax - VXMin, dy = VYMax - VYMin;
  // An element without size has no shape to fit to, an empty range nothing to fit.
  if (w <= 0 || h <= 0 || SameValue(dx, 0) || SameValue(dy, 0)) return;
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
bool HostPortalEnabled(const TG_Quarlo* ALayout, bool& AHasHost) {
  IEGISMapLayoutHost* host = nullptr;
  AHasHost = ALayout->ParentSupports(host);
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
  return !hasHost || enabled;
}
