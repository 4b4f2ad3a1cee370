#include "graphics/reports/GraphicReportClasses.h"

#include "graphics/charts/GraphicChartClasses.h"
#include "graphics/reports/TG_DrawReport.h"

const QList<TQuarloClassRow>& GraphicReportClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_DrawReport::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterGraphicReportClasses() {
  RegisterGraphicChartClasses();
  RegisterQuarloClassTable(GraphicReportClassTable());
}
