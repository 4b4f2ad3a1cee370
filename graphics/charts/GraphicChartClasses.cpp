/*
 * Builds the list of chart classes for the object model and hands it to the registry, after the
 * data-sequence classes. The table function owns one list for the life of the program, and the
 * registration function passes that list on by reference. A guard at the top of the registration
 * lets a repeated call leave before anything is registered again. Each row pairs a class with the
 * same JSON form, so the rows differ in their class alone.
 */
#include "graphics/charts/GraphicChartClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartRose.h"
#include "graphics/dataseq/GraphicDataSeqClasses.h"

const QList<TQuarloClassRow>& GraphicChartClassTable() {
  // Being a static local, the list is filled on the first call and not while the program's globals
  // are set up, so the StaticClass calls don't depend on the initialization order of other source
  // files. Later calls skip the filling.
  static const QList<TQuarloClassRow> rows{
      {TGClass_QXChartDataSource::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartXYSeriesParameters::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartSerie::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartSeries::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartTriangle::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartXY::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartPiper::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartDurov::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartGenese::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartTriangleDurov::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartDurovXYRight::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartDurovXYBottom::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartDurovExt::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartDurovN::StaticClass(), QuarloJSONForm},
      {TGClass_TextDrawOption::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartTemplate::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartTemplateSingleCharts::StaticClass(), QuarloJSONForm},
      {TGClass_QXSingleCharts::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartGrain::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartStiff::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartAxisCircle::StaticClass(), QuarloJSONForm},
      {TGClass_XAxisHistogram::StaticClass(), QuarloJSONForm},
      {TGClass_YAxisHistogram::StaticClass(), QuarloJSONForm},
      {TGClass_XAxisBoxplot::StaticClass(), QuarloJSONForm},
      {TGClass_YAxisBoxplot::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartParameters::StaticClass(), QuarloJSONForm},
      {TGClass_ValueParam::StaticClass(), QuarloJSONForm},
      {TGClass_Chart_ValueLegend::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartRose::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartCircle::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartBoxplot::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartHistogram::StaticClass(), QuarloJSONForm},
      {TGClass_UserText::StaticClass(), QuarloJSONForm},
      {TGClass_UserSymbol::StaticClass(), QuarloJSONForm},
      {TGClass_UserPolyLines::StaticClass(), QuarloJSONForm},
      {TGClass_UserTexts::StaticClass(), QuarloJSONForm},
      {TGClass_UserSymbols::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartDesign::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartDrawSeries::StaticClass(), QuarloJSONForm},
      {TGClass_QXChart::StaticClass(), QuarloJSONForm},
      {TGClass_QXChartParams::StaticClass(), QuarloJSONForm},
      {TGClass_DrawQXChart::StaticClass(), QuarloJSONForm},
      {TGClass_MesdataInvidList::StaticClass(), QuarloJSONForm},
  };
  // The reference stays valid after the return because the list is static. Callers share this one
  // list and don't get a copy.
  return rows;
}

void RegisterGraphicChartClasses() {
  // The guard is given this function's own address, which tells this registration apart from those
  // of other folders.
  const TQuarloRegistrationOnce once(&RegisterGraphicChartClasses);
  if (!once.Due()) return;
  // Runs before the chart table, so the data-sequence classes are already registered when the
  // chart rows follow.
  RegisterGraphicDataSeqClasses();
  RegisterQuarloClassTable(GraphicChartClassTable());
}
