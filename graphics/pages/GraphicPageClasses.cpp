#include "graphics/pages/GraphicPageClasses.h"

#include "graphics/primitives/GraphicPrimitiveClasses.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/pages/TG_QLGraphicWebConfig.h"
#include "objectmodel/Quarlo.ClassRegistration.h"

const QList<TQuarloClassRow>& GraphicPageClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_WebCacheConfig::StaticClass(), QuarloJSONForm},
      {TGClass_QLGraphicWebConfig::StaticClass(), QuarloJSONForm},
      {TGClass_QLGraphicPortalConfig::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicExtConfig::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicLayoutOverviewConfig::StaticClass(), QuarloJSONForm},
      {TGClass_EmbeddedLayoutLayer::StaticClass(), QuarloJSONForm},
      {TGClass_EmbeddedLayout::StaticClass(), QuarloJSONForm},
      {TGClass_EmbeddedLayouts::StaticClass(), QuarloJSONForm},
      {TGClass_EmbeddedLayoutsConfig::StaticClass(), QuarloJSONForm},
      {TGClass_LinkMapItem::StaticClass(), QuarloJSONForm},
      {TGClass_LinkMapItems::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterGraphicPageClasses() {
  RegisterGraphicPrimitiveClasses();
  RegisterQuarloClassTable(GraphicPageClassTable());
}
