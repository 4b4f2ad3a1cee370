/*
 * Registers the report-table element with its JSON form, after the data-sequence elements below
 * it; the guard is keyed by the function's own address, so a repeated call returns before
 * registering anything.
 */
#include "graphics/reports/GraphicReportClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "graphics/dataseqelement/GraphicDataSeqElementClasses.h"
#include "graphics/reports/TG_DrawReport.h"

const QList<TQuarloClassRow>& GraphicReportClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_DrawReport::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterGraphicReportClasses() {
  const TQuarloRegistrationOnce once(&RegisterGraphicReportClasses);
  if (!once.Due()) return;
  RegisterGraphicDataSeqElementClasses();
  RegisterQuarloClassTable(GraphicReportClassTable());
}
