#pragma once
// Start-up registration of the classes of the graphic elements: the basic position
// parameters and the element base.

#include "objectmodel/Quarlo.ClassRegistration.h"

// The class table of the graphic elements.
const QList<TQuarloClassRow>& GraphicElementClassTable();

// Runs RegisterGraphicPageClasses, then the class table of the graphic elements. Safe to run
// again.
void RegisterGraphicElementClasses();
