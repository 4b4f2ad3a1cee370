#pragma once
// Start-up registration of the report-table element (element kind 45).

#include "objectmodel/Quarlo.ClassRegistration.h"

// The class table of the report-table element.
const QList<TQuarloClassRow>& GraphicReportClassTable();

// Runs RegisterGraphicDataSeqElementClasses (and with it everything below), then the class table of
// this folder. Safe to run again.
void RegisterGraphicReportClasses();
