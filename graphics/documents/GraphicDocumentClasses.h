#pragma once
// Start-up registration of the classes of the graphic documents: the quick-view selectors
// and the quick-view configuration.

#include "objectmodel/Quarlo.ClassRegistration.h"

// The class table of the graphic documents.
const QList<TQuarloClassRow>& GraphicDocumentClassTable();

// Runs RegisterGraphicPageClasses (which runs the primitives' registration), then the class
// table of the graphic documents. Safe to run again.
void RegisterGraphicDocumentClasses();
