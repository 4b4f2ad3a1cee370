#include "graphics/reportmodel/GraphicReportModelClasses.h"

#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "graphics/reportmodel/TG_TableSelection.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"

const QList<TQuarloClassRow>& GraphicReportModelClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_LegendMacro::StaticClass(), QuarloJSONForm},
      {TGClass_LegendMacros::StaticClass(), QuarloJSONForm},
      {TGClass_TableSelection::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterGraphicReportModelClasses() {
  RegisterGraphicElementClasses();
  RegisterObjectTypeClasses();
  RegisterQuarloClassTable(GraphicReportModelClassTable());
}
