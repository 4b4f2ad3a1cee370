#pragma once
// Conversion of points between EPSG coordinate systems for the graphic pages and everything
// above them (sections, site plans, calculated fields). The GIS layer installs the one
// implementation when its classes are registered (RegisterGISClasses); it converts easting
// first and keeps its transformations per pair of codes and thread. Until then nothing is
// converted.
#include <QString>
#include <functional>

struct TCoordinateSystemHooks {
  // Converts (X, Y) from Source to Target; false, outputs untouched, when it cannot.
  std::function<bool(qint32 Source, qint32 Target, double X, double Y, double& OutX, double& OutY)> Convert;
  // The unit name of the code's system (linear for projected, angular for geographic ones).
  std::function<QString(qint32 EPSG)> UnitName;
};
void SetCoordinateSystemHooks(TCoordinateSystemHooks Hooks);

// True when both codes are non-zero and differ.
bool NeedsEPSGConversion(qint32 A, qint32 B);
// Equal codes copy the point; a conversion that is impossible leaves OutX and OutY as they
// were and gives false.
bool ConvertCoordinates2D(qint32 SourceEPSG, qint32 TargetEPSG, double X, double Y, double& OutX, double& OutY);
// Empty when unknown or without the GIS layer.
QString GetCoordinateUnitNameByEPSG(qint32 EPSG);
