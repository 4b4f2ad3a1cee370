#include "ground/description/GroundDescriptionClasses.h"

#include "ground/description/TG_InputProperties.h"
#include "ground/description/TG_InputPropertyValue.h"
#include "ground/description/TG_KelvorUnits.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"

const QList<TQuarloClassRow>& GroundDescriptionClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_Kelvor_Unit::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Units::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_UnitSystem::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_UnitSystems::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_UnitConfig::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyNumeric::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyNumerics::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyString::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyFileName::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyDependence::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyDependencies::StaticClass(), QuarloJSONForm},
      {TGClass_InputProperty::StaticClass(), QuarloJSONForm},
      {TGClass_InputProperties::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyRef::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyRefs::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyValue::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterGroundDescriptionClasses() {
  RegisterObjectTypeClasses();
  RegisterQuarloClassTable(GroundDescriptionClassTable());
}
