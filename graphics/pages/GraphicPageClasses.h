#pragma once
// Start-up registration of the classes of the graphic pages: the layouts' web and portal
// configuration, the embedded layouts, the link maps, the paper sizes and page parameters,
// and the graphic page with its projection, units and views.

#include "objectmodel/Quarlo.ClassRegistration.h"

// The class table of the graphic pages.
const QList<TQuarloClassRow>& GraphicPageClassTable();

// Runs RegisterGraphicPrimitiveClasses, then the class table of the graphic pages. Safe to
// run again.
void RegisterGraphicPageClasses();
