/*
 * Lists the four classes of the data-sequence element, each with QuarloJSONForm, and registers
 * them after the chart classes.
 */
#include "graphics/dataseqelement/GraphicDataSeqElementClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "graphics/charts/GraphicChartClasses.h"
#include "graphics/dataseqelement/TG_DataSeqStatistic.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"

const QList<TQuarloClassRow>& GraphicDataSeqElementClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_DrawDataSequence::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqStatistic::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqStatistics::StaticClass(), QuarloJSONForm},
      {TGClass_DataSeqStatisticOptions::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterGraphicDataSeqElementClasses() {
  const TQuarloRegistrationOnce once(&RegisterGraphicDataSeqElementClasses);
  // The guard is keyed by this function's address, so a repeated call stops here before the chart
  // classes or the table are registered again.
  if (!once.Due()) return;
  RegisterGraphicChartClasses();
  RegisterQuarloClassTable(GraphicDataSeqElementClassTable());
}
