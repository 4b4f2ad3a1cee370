#pragma once
// Start-up registration of the classes of the graphic documents: the quick-view selectors,
// the quick-view configuration, the document, its groups and its multiple selection.

#include "objectmodel/Quarlo.ClassRegistration.h"

// The class table of the graphic documents.
const QList<TQuarloClassRow>& GraphicDocumentClassTable();

// Runs RegisterGraphicChartClasses (which runs the data sequences', the report model's, the elements', the
// pages' and the primitives'), then the class table of the graphic documents. Safe to run
// again.
void RegisterGraphicDocumentClasses();

// Sets the macro parser's default layouts ("%LAYOUT" area classification) to the graphic
// documents; RegisterGraphicDocumentClasses calls it.
void InstallGraphicParserLayouts();
