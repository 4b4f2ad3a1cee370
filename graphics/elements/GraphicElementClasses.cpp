#include "graphics/elements/GraphicElementClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawGraphicLegend.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_GraphicElementAttributes.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicAttributes.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/GraphicPageClasses.h"
#include "tables/Quarlo.TableClasses.h"

// The element base is registered although it is never made itself: owners find the element
// above them by its identifier. The position-editor markers and the hint frame have none.
// The element tree holds elements of every kind, which the JSON form cannot name: it has no
// JSON form.
const QList<TQuarloClassRow>& GraphicElementClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_GraphicBasic::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicElementar::StaticClass()},
      {TGClass_DrawRectangle::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicObjects::StaticClass()},
      {TGClass_DrawCircle::StaticClass(), QuarloJSONForm},
      {TGClass_QLTextRenderOptions::StaticClass(), QuarloJSONForm},
      {TGClass_DrawText::StaticClass(), QuarloJSONForm},
      {TGClass_DrawSymbol::StaticClass(), QuarloJSONForm},
      {TGClass_OutLine::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicElementAttributes::StaticClass(), QuarloJSONForm},
      {TGClass_DrawLine::StaticClass(), QuarloJSONForm},
      {TGClass_DrawPolyLine::StaticClass(), QuarloJSONForm},
      {TGClass_ObjectTypeDescription::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicAttributes::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicObjectLink::StaticClass(), QuarloJSONForm},
      // --- legends: the model, its settings and the legend element
      {TGClass_DataSeqSymbol::StaticClass(), QuarloJSONForm},
      {TGClass_SymbolText::StaticClass(), QuarloJSONForm},
      {TGClass_LegendSymbols::StaticClass()},
      {TGClass_LegendItem::StaticClass()},
      {TGClass_LegendItems::StaticClass()},
      {TGClass_LegendItemStructure::StaticClass(), QuarloJSONForm},
      {TGClass_LegendOptions::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicLegend::StaticClass(), QuarloJSONForm},
      {TGClass_DrawGraphicLegend::StaticClass(), QuarloJSONForm},
      // --- end of legends
  };
  return rows;
}

void RegisterGraphicElementClasses() {
  const TQuarloRegistrationOnce once(&RegisterGraphicElementClasses);
  if (!once.Due()) return;
  RegisterGraphicPageClasses();
  RegisterTableClasses();
  RegisterQuarloClassTable(GraphicElementClassTable());
}
