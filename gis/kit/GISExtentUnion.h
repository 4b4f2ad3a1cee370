#pragma once
// The extent of a layer's shapes as they are read one by one.
#include <algorithm>

#include "graphics/primitives/World.h"

// Widens AExtent by AAdded; the first shape (AFirst true) gives the extent its start.
inline void GISAddToExtent(TGIS_Extent& AExtent, const TGIS_Extent& AAdded, bool& AFirst) {
  if (AFirst) {
    AExtent = AAdded;
    AFirst = false;
    return;
  }
  AExtent.XMin = std::min(AExtent.XMin, AAdded.XMin);
  AExtent.YMin = std::min(AExtent.YMin, AAdded.YMin);
  AExtent.XMax = std::max(AExtent.XMax, AAdded.XMax);
  AExtent.YMax = std::max(AExtent.YMax, AAdded.YMax);
}
