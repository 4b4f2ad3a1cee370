/*
 * Registers the page, layer, scale, geometry and link classes with the object system, each in the
 * JSON form. The class table is built once and handed to the registration, which first has the
 * primitive, dictionary and table classes registered. TGClass_QLLink then gets a longer attribute
 * list than its declarations give, with one entry for each kind of parameter object listed here.
 */
#include "graphics/pages/GraphicPageClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"
#include "objectmodel/Quarlo.JSON.h"

#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "tables/Quarlo.TableClasses.h"
#include "graphics/primitives/GraphicPrimitiveClasses.h"
#include "graphics/pages/TG_EGIS_Geometry.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_GraphicUnitSystems.h"
#include "graphics/pages/TG_Layers.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/pages/TG_QLGraphicWebConfig.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/pages/TG_QLLinks.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/pages/TG_SystemPaperSizes.h"
#include "graphics/pages/TG_WorldPoints3D.h"
#include "objectmodel/Quarlo.ClassRegistration.h"

// The list is a function static: it is built on the first call, so the StaticClass() calls in it
// run then and not at program load. Later calls return the same list by reference. A class added
// to this group needs its header above and a row here.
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
      {TGClass_PaperSize::StaticClass(), QuarloJSONForm},
      {TGClass_PaperSizes::StaticClass(), QuarloJSONForm},
      {TGClass_PageParams::StaticClass(), QuarloJSONForm},
      {TGClass_SystemPaperSizes::StaticClass(), QuarloJSONForm},
      {TGClass_ProjectionParams::StaticClass(), QuarloJSONForm},
      {TGClass_ProjectionUnit::StaticClass(), QuarloJSONForm},
      {TGClass_ProjectionUnits::StaticClass(), QuarloJSONForm},
      {TGClass_PageView::StaticClass(), QuarloJSONForm},
      {TGClass_PageViews::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicPage::StaticClass(), QuarloJSONForm},
      {TGClass_ScaleParams::StaticClass(), QuarloJSONForm},
      {TGClass_ScaleParamsAngle::StaticClass(), QuarloJSONForm},
      {TGClass_Layer::StaticClass(), QuarloJSONForm},
      {TGClass_Layers::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicLayers::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicUnitSystems::StaticClass(), QuarloJSONForm},
      {TGClass_WorldPoint3D::StaticClass(), QuarloJSONForm},
      {TGClass_WorldPoints3D::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_Geometry::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_TMSConfig::StaticClass(), QuarloJSONForm},
      {TGClass_QLLinkParams::StaticClass(), QuarloJSONForm},
      {TGClass_QLLink::StaticClass(), QuarloJSONForm},
      {TGClass_QLConditionLink::StaticClass(), QuarloJSONForm},
      {TGClass_QLConditionLinks::StaticClass(), QuarloJSONForm},
      {TGClass_QLObjectID::StaticClass(), QuarloJSONForm},
      {TGClass_QLObjectIDs::StaticClass(), QuarloJSONForm},
      {TGClass_QLQueryParam::StaticClass(), QuarloJSONForm},
      {TGClass_QLQueryParams::StaticClass(), QuarloJSONForm},
      {TGClass_QLQuery::StaticClass(), QuarloJSONForm},
      {TGClass_QLQueries::StaticClass(), QuarloJSONForm},
      {TGClass_QLQLSettingParam::StaticClass(), QuarloJSONForm},
      {TGClass_QLQLSettingParams::StaticClass(), QuarloJSONForm},
      {TGClass_QLQLSetting::StaticClass(), QuarloJSONForm},
      {TGClass_QLQLSettings::StaticClass(), QuarloJSONForm},
      {TGClass_QLGetPortalPage::StaticClass(), QuarloJSONForm},
      {TGClass_QLGoToPage::StaticClass(), QuarloJSONForm},
      {TGClass_QLGoToURL::StaticClass(), QuarloJSONForm},
      {TGClass_QLGetPortalReport::StaticClass(), QuarloJSONForm},
      {TGClass_QLShowDocument::StaticClass(), QuarloJSONForm},
      {TGClass_QLGetPortalData::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

// May be called repeatedly: the guard takes this function's own address as its key, and when it
// reports that nothing is due, the function returns before it touches any table.
void RegisterGraphicPageClasses() {
  const TQuarloRegistrationOnce once(&RegisterGraphicPageClasses);
  if (!once.Due()) return;
  // These calls come first, so the other groups have had their turn before the rows of this table
  // and the link attributes are registered.
  RegisterGraphicPrimitiveClasses();
  RegisterDictionaryClasses();
  RegisterTableClasses();
  RegisterQuarloClassTable(GraphicPageClassTable());
  // A link's parameter objects are children of the type chosen, made as needed (not declared
  // rows): their members in the class JSON form.
  QList<TQuarloAttribute> link = QuarloAttributesFromDeclarations(TGClass_QLLink::StaticClass());
  // Each row ties an attribute number to the member name and to the class of the parameter object.
  // The numbers are written out rather than taken from the position, and 7 has no row, so a new
  // row must not renumber the others.
  const struct {
    int Ident;
    const char* Name;
    // The class is given as text, which the compiler does not check against the class table. All
    // six names have a row in GraphicPageClassTable; renaming one of these classes means changing
    // its string here as well.
    const char* ClassName;
  } actions[] = {{2, "LinkGetPortalPage", "TGClass_QLGetPortalPage"},     {3, "LinkGoToPage", "TGClass_QLGoToPage"},
                 {4, "LinkGoToURL", "TGClass_QLGoToURL"},                 {5, "LinkGetPortalReport", "TGClass_QLGetPortalReport"},
                 {6, "LinkShowDocument", "TGClass_QLShowDocument"},       {8, "LinkGetPortalData", "TGClass_QLGetPortalData"}};
  // The additions go behind the declared attributes, whose order stays as it was. The texts are
  // read as Latin-1, so names must keep to those characters.
  for (const auto& a : actions)
    link.append(TQuarloAttribute(a.Ident, QString::fromLatin1(a.Name), QString::fromLatin1(a.ClassName)));
  // Passes the whole list, the declared attributes together with the six additions, and does so
  // after the class table has been registered.
  RegisterQuarloAttributes(TGClass_QLLink::StaticClass(), link);
}
