#include "measurements/MeasurementClasses.h"

#include "measurements/TG_DiagParams.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"

const QList<TQuarloClassRow>& MeasurementClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_DiagParam::StaticClass(), QuarloJSONForm},
      {TGClass_DiagParams::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterMeasurementClasses() {
  RegisterObjectTypeClasses();
  RegisterQuarloClassTable(MeasurementClassTable());
}
