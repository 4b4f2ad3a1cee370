#pragma once
// Start-up registration of the classes of the graphic pages: the layouts' web and portal
// configuration, the embedded layouts, the link maps, the paper sizes and page parameters,
// the graphic page with its projection, units and views, the scale parameters, the drawing
// layers and the document's unit systems, the 3D world points, the map geometry and the
// tile-service configuration.

#include "objectmodel/Quarlo.ClassRegistration.h"

// The class table of the graphic pages.
const QList<TQuarloClassRow>& GraphicPageClassTable();

// Runs RegisterGraphicPrimitiveClasses and RegisterDictionaryClasses (the unit system), then
// the class table of the graphic pages. Safe to run again.
void RegisterGraphicPageClasses();
