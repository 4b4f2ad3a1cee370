#include "graphics/documents/GraphicDocumentClasses.h"

#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/Quarlo.ClassRegistration.h"

const QList<TQuarloClassRow>& GraphicDocumentClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_QVC_Elementar::StaticClass()},
      {TGClass_QVC_ScaleParamsVerScale::StaticClass()},
      {TGClass_QVC_ScaleParamsHorScale::StaticClass()},
      {TGClass_QVC_DataSeqRangeSelElement::StaticClass()},
      {TGClass_QVC_TimeLineStartRelative::StaticClass()},
      {TGClass_QVC_TimeLineAxisRange::StaticClass()},
      {TGClass_QVC_SelectionSelElement::StaticClass()},
  };
  return rows;
}

void RegisterGraphicDocumentClasses() {
  RegisterGraphicPageClasses();
  RegisterQuarloClassTable(GraphicDocumentClassTable());
}
