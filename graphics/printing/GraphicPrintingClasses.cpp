#include "graphics/printing/GraphicPrintingClasses.h"

#include "gis/GISClasses.h"
#include "graphics/printing/TG_EGIS_ExportCrossSection3d.h"

const QList<TQuarloClassRow>& GraphicPrintingClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_EGIS_ExportOption2D3D::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_ExportCrossSection3d::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterGraphicPrintingClasses() {
  RegisterGISClasses();
  RegisterQuarloClassTable(GraphicPrintingClassTable());
}
