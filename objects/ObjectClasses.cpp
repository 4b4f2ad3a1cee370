#include "objects/ObjectClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "ground/description/GroundDescriptionClasses.h"
#include "measurements/MeasurementClasses.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_UnitSystems.h"

const QList<TQuarloClassRow>& ObjectClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_QuarloObject::StaticClass(), QuarloJSONForm},
      {TGClass_UnitSystem::StaticClass(), QuarloJSONForm},
      {TGClass_UnitSystems::StaticClass(), QuarloJSONForm},
      {TGClass_UnitSystemsHolder::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterObjectClasses() {
  const TQuarloRegistrationOnce once(&RegisterObjectClasses);
  if (!once.Due()) return;
  RegisterMeasurementClasses();
  RegisterGroundDescriptionClasses();
  RegisterQuarloClassTable(ObjectClassTable());
}
