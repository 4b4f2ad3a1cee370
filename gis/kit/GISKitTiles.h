#pragma once
// The value range of a grid file's first band inside a rectangle, through GDAL.
#include <QString>

#include "gis/kit/GISKit.h"

// The smallest and largest value of the cells whose centres lie inside the rectangle (in the
// file's system), leaving out AMissing and the band's no-data value. False when no cell has a
// value; EQuarloError AUnreadable (the file name and the reason) for a file that is no
// readable north-up grid.
bool GISGridValueRange(const QString& AFileName, const TGIS_Extent& AExtent, double AMissing, quint16 AUnreadable,
                       double& AMin, double& AMax);
