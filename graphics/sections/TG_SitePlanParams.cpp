/*
 * Derives the map scale and the final coordinate range of a site plan. CalculateMinScale finds a
 * scale from an extent, while SetQVCMapScale and SetQVCMapStart change the range directly and
 * record in flags which of the two was set. Both work on the final range already present, so that
 * has to be filled first.
 */
#include "graphics/sections/TG_SitePlanParams.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "base/SysFormat.h"
#include "graphics/primitives/World.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

QString TGClass_SiteplanCalculationOptions::GetUserClassName() { return ResStr(1469); }

void TGClass_SiteplanCalculationOptions::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

void TGClass_SitePlanParams::InitRuntime() {
  TG_Quarlo::InitRuntime();
  SiteplanCalculationOptions = TGClass_SiteplanCalculationOptions::CreateRuntime(this);
  FinalMinR = FinalMaxR = FinalMinH = FinalMaxH = 0;
  FitFinalMinR = FitFinalMaxR = FitFinalMinH = FitFinalMaxH = 0;
  FitStepWide = 0;
  FinalValuesFited = QVScaleSetting = QVStartSetting = false;
}

void TGClass_SitePlanParams::FreeRuntime() {
  SiteplanCalculationOptions.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_SitePlanParams::GetUserClassName() { return ResStr(1120) + QStringLiteral(" / ") + ResStr(1256); }

void TGClass_SitePlanParams::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

void TGClass_SitePlanParams::TreeViewUI_CreateChildNodes() {
  if (SiteplanCalculationOptions) TreeViewUI_AddChildClass(SiteplanCalculationOptions.get());
}

namespace {
// Round of a scale that may be beyond any integer: such a value stays as it is.
double RoundScale(double v) { return std::isfinite(v) && std::fabs(v) < 9e18 ? double(Round(v)) : v; }
}  // namespace

double TGClass_SitePlanParams::CalculateMinScale(double MinX, double MaxX, double MinY, double MaxY) const {
  const double sx = RoundScaleToPixelStep((MaxX - MinX) * CoordFactor(), MapSizeX());
  const double sy = RoundScaleToPixelStep((MaxY - MinY) * CoordFactor(), MapSizeY());
  // The larger scale wins, so that both axes fit.
  const double s = std::max(RoundScale(sx), RoundScale(sy));
  const QString list = MapScaleConstrains();
  // The negated comparison lets NaN leave here as well as huge values.
  if (list.isEmpty() || !(s < 1e20)) return s;
  QList<qint64> entries;
  for (const QString& part : list.split(u',')) {
    bool ok = false;
    const qint64 v = part.trimmed().toLongLong(&ok);
    if (ok) entries << v;
  }
  if (entries.isEmpty()) return s;
  std::sort(entries.begin(), entries.end());
  // Entries are tried in ascending order for each power of ten. With the list "1,2,5", a scale of
  // 3200 fails up to 2000 and becomes 5000.
  for (double f = 1; f <= 1e20; f *= 10)
    for (qint64 c : entries)
      if (double(c) * f >= s) return double(c) * f;
  // Reached when no entry is positive; the unconstrained scale is returned.
  return s;
}

bool TGClass_SitePlanParams::SetQVCMapScale(double Value) {
  // Written this way, the test refuses NaN along with zero and negative values.
  if (!(Value > 0)) return false;
  SetMapScale(Value);
  QVScaleSetting = true;
  QVStartSetting = false;
  if (DefineMapSize()) {
    // The centre is taken before the range is overwritten, so the map zooms around its middle.
    const double cx = FinalValuesFited ? (FitFinalMinR + FitFinalMaxR) / 2 : (FinalMinR + FinalMaxR) / 2;
    const double cy = FinalValuesFited ? (FitFinalMinH + FitFinalMaxH) / 2 : (FinalMinH + FinalMaxH) / 2;
    // Half the map size in coordinate units: 2000 paper units at scale 1000 give 100 to each side.
    const double hx = MapSizeX() * MapScale() / 20000, hy = MapSizeY() * MapScale() / 20000;
    FinalMinR = cx - hx, FinalMaxR = cx + hx;
    FinalMinH = cy - hy, FinalMaxH = cy + hy;
  }
  return true;
}

void TGClass_SitePlanParams::SetQVCMapStart(double MinX, double MinY) {
  QVStartSetting = true;
  // Width and height are saved first, so the range moves without changing size: 0 to 200 started
  // at 50 becomes 50 to 250. The fitted values are not moved.
  const double w = FinalMaxR - FinalMinR, h = FinalMaxH - FinalMinH;
  FinalMinR = MinX, FinalMaxR = MinX + w;
  FinalMinH = MinY, FinalMaxH = MinY + h;
}
