#include "graphics/primitives/TG_SymbolDraw.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

#include "graphics/primitives/TG_Symbol.h"

namespace {
Q_LOGGING_CATEGORY(lcDraw, "quarlo.graphics.draw")
}  // namespace

void LogSwallowedDrawError(const char* Where, const char* What) {
  qCWarning(lcDraw, "%s: %s", Where, What);
}

double RotatedSymbolFitFactor(double Angle) {
  const double quarter = 1.5707963268;
  const double b = Angle - std::trunc(Angle / quarter) * quarter + 0.7853981634;
  return 1.0 / (std::sin(b) * 1.4142135624);
}

int RotatedEllipseSegments(qint32 XWide, qint32 YWide) {
  const double n = std::nearbyint(double(std::max(XWide, YWide)) / 5.0);
  return int(std::clamp(n, 20.0, 500.0));
}

void DrawSymbolToWorld(TDeviceContext*, TG_Quarlo*, TGClass_GraphicSymbol*, const TWO_System&,
                       quint8, qint32, qint32, qint32, qint32) {}
