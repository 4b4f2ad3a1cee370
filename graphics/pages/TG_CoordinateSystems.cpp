#include "graphics/pages/TG_CoordinateSystems.h"

#include <QMutex>

namespace {

QMutex& HookLock() {
  static QMutex lock;
  return lock;
}

TCoordinateSystemHooks& Hooks() {
  static TCoordinateSystemHooks hooks;
  return hooks;
}

TCoordinateSystemHooks CurrentHooks() {
  QMutexLocker lock(&HookLock());
  return Hooks();
}

}  // namespace

void SetCoordinateSystemHooks(TCoordinateSystemHooks AHooks) {
  QMutexLocker lock(&HookLock());
  Hooks() = std::move(AHooks);
}

bool NeedsEPSGConversion(qint32 A, qint32 B) { return A != 0 && B != 0 && A != B; }

bool ConvertCoordinates2D(qint32 SourceEPSG, qint32 TargetEPSG, double X, double Y, double& OutX, double& OutY) {
  if (SourceEPSG == TargetEPSG) {
    OutX = X;
    OutY = Y;
    return true;
  }
  const TCoordinateSystemHooks hooks = CurrentHooks();
  return hooks.Convert && hooks.Convert(SourceEPSG, TargetEPSG, X, Y, OutX, OutY);
}

QString GetCoordinateUnitNameByEPSG(qint32 EPSG) {
  const TCoordinateSystemHooks hooks = CurrentHooks();
  return hooks.UnitName ? hooks.UnitName(EPSG) : QString();
}
