#include "graphics/sections/GraphicSectionClasses.h"

#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/sections/TG_SectionParams.h"

const QList<TQuarloClassRow>& GraphicSectionClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_SectionPoint::StaticClass(), QuarloJSONForm},
      {TGClass_SectionPoints::StaticClass(), QuarloJSONForm},
      {TGClass_SectionElevationOptions::StaticClass(), QuarloJSONForm},
      {TGClass_SectionParams::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterGraphicSectionClasses() {
  RegisterGraphicPageClasses();
  RegisterQuarloClassTable(GraphicSectionClassTable());
}
