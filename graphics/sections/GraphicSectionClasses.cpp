/*
 * Registers the classes of the cross-sections and site plans in one guarded step. A table pairs
 * each bound class with its form, and the registration hands that table over as a whole after the
 * column and report classes have been registered. The key classes of the property frames stay
 * outside the table and are attached one by one at the end.
 */
#include "graphics/sections/GraphicSectionClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/reports/GraphicReportClasses.h"
#include "graphics/sections/TG_DrawSectionElements.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionObjects.h"
#include "graphics/sections/TG_SectionParams.h"
#include "graphics/sections/TG_SectionSceneParams.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "graphics/sections/TG_Sections.h"
#include "graphics/sections/TG_SitePlan.h"

const QList<TQuarloClassRow>& GraphicSectionClassTable() {
  // The list is built on the first call, not during static initialisation, and lives until the
  // program ends, so the returned reference stays valid. A class added here is picked up by the
  // registration without further changes there.
  static const QList<TQuarloClassRow> rows{
      {TGClass_SectionPoint::StaticClass(), QuarloJSONForm},
      {TGClass_SectionPoints::StaticClass(), QuarloJSONForm},
      {TGClass_SectionElevationOptions::StaticClass(), QuarloJSONForm},
      {TGClass_SectionParams::StaticClass(), QuarloJSONForm},
      {TGClass_SectionObjectScenePosition::StaticClass(), QuarloJSONForm},
      {TGClass_SectionObjectScenePositions::StaticClass(), QuarloJSONForm},
      {TGClass_SectionObject::StaticClass(), QuarloJSONForm},
      {TGClass_SectionObjects::StaticClass(), QuarloJSONForm},
      {TGClass_SectionSymbol::StaticClass(), QuarloJSONForm},
      {TGClass_SectionGroundLevel::StaticClass(), QuarloJSONForm},
      {TGClass_SectionObjectText::StaticClass(), QuarloJSONForm},
      {TGClass_SectionObjectTexts::StaticClass(), QuarloJSONForm},
      {TGClass_SectionObjectInfoOptions::StaticClass(), QuarloJSONForm},
      {TGClass_SectionObjectInfo::StaticClass(), QuarloJSONForm},
      {TGClass_SectionHorScalePosition::StaticClass(), QuarloJSONForm},
      {TGClass_SectionHorScaleGraphic::StaticClass(), QuarloJSONForm},
      {TGClass_SectionHorScale::StaticClass(), QuarloJSONForm},
      {TGClass_SectionSceneObjects::StaticClass(), QuarloJSONForm},
      {TGClass_SectionScene::StaticClass(), QuarloJSONForm},
      {TGClass_SectionScenes::StaticClass(), QuarloJSONForm},
      {TGClass_Section::StaticClass(), QuarloJSONForm},
      {TGClass_DrawSectionObjectInfo::StaticClass(), QuarloJSONForm},
      {TGClass_DrawSectionHorScale::StaticClass(), QuarloJSONForm},
      {TGClass_Sections::StaticClass(), QuarloJSONForm},
      {TGClass_SectionLayerInfo::StaticClass(), QuarloJSONForm},
      {TGClass_SectionLayerInfos::StaticClass(), QuarloJSONForm},
      {TGClass_World3DObject::StaticClass(), QuarloJSONForm},
      {TGClass_World3DObjects::StaticClass(), QuarloJSONForm},
      {TGClass_SiteplanCalculationOptions::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanParams::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanSymbolType::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanColorType::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanSizeType::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanSymbolParams::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanSymbol::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanScene::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanScenes::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanObject::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanObjects::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlan::StaticClass(), QuarloJSONForm},
      {TGClass_Siteplans::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterGraphicSectionClasses() {
  // The guard is keyed by this function's own address, so a copy of this pattern must pass its own
  // function. When the registration is not due, the function returns before it touches the column,
  // report or section classes.
  const TQuarloRegistrationOnce once(&RegisterGraphicSectionClasses);
  if (!once.Due()) return;
  // The two prerequisite registrations are called from here, so a caller needs only this one
  // function; keep them ahead of the section table.
  RegisterGraphicColumnClasses();
  RegisterGraphicReportClasses();
  RegisterQuarloClassTable(GraphicSectionClassTable());
  // The keys of the scenes' property frames, found by name like the bound classes.
  for (TG_QuarloClass key : GraphicSectionFrameKeyClasses()) AttachQuarloClass(key);
}

// The list is built anew and returned by value on each call, unlike the class table. A further
// frame key has to be added here to be attached, since the registration loop takes its keys from
// this list alone.
QList<TG_QuarloClass> GraphicSectionFrameKeyClasses() {
  return {TGFrame_SectionSceneObjectInfo::StaticClass(), TGFrame_SectionSceneHorScale::StaticClass(),
          TGFrame_SectionSceneLegend::StaticClass()};
}
