/*
 * Builds the class table of the printing library and hands it to the class registration, behind a
 * guard that is asked first and ends the call when nothing is due.
 */
#include "graphics/printing/GraphicPrintingClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "gis/GISClasses.h"
#include "graphics/printing/TG_EGIS_ExportCrossSection3d.h"
#include "graphics/printing/TG_QVLayouts.h"

const QList<TQuarloClassRow>& GraphicPrintingClassTable() {
  // Filled at the first call rather than at program load; each later call returns the same list.
  static const QList<TQuarloClassRow> rows{
      {TGClass_EGIS_ExportOption2D3D::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_ExportCrossSection3d::StaticClass(), QuarloJSONForm},
      // the query-view layout tree
      {TGClass_QVLayout::StaticClass()},
      {TGClass_QVLayoutFolder::StaticClass()},
      {TGClass_QVLayouts::StaticClass()},
      {TGClass_QVLayoutFolderObjects::StaticClass()},
      {TGClass_QVLayoutFolders::StaticClass()},
      {TGClass_QVLayoutsConfig::StaticClass()},
  };
  return rows;
}

void RegisterGraphicPrintingClasses() {
  const TQuarloRegistrationOnce once(&RegisterGraphicPrintingClasses);
  if (!once.Due()) return;
  RegisterGISClasses();
  RegisterQuarloClassTable(GraphicPrintingClassTable());
}
