#include "objects/ObjectClasses.h"

#include "ground/description/GroundDescriptionClasses.h"
#include "measurements/MeasurementClasses.h"
#include "objects/TG_QuarloObject.h"

const QList<TQuarloClassRow>& ObjectClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_QuarloObject::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterObjectClasses() {
  RegisterMeasurementClasses();
  RegisterGroundDescriptionClasses();
  RegisterQuarloClassTable(ObjectClassTable());
}
