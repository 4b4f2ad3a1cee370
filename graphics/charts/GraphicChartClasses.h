#pragma once
// Start-up registration of the chart model: the chart parameters, the chart with its type
// configurations, the point series with their data sources, the templates, and the chart
// element (element kind 43).

#include "objectmodel/Quarlo.ClassRegistration.h"

// The class table of the charts.
const QList<TQuarloClassRow>& GraphicChartClassTable();

// Runs RegisterGraphicDataSeqClasses (and with it everything below), then the class table of
// this folder. Safe to run again.
void RegisterGraphicChartClasses();
