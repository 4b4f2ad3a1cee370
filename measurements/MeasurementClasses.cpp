#include "measurements/MeasurementClasses.h"

#include "measurements/TG_DiagParams.h"
#include "measurements/grainsize/TG_GrainConfig.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"

const QList<TQuarloClassRow>& MeasurementClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_DiagParam::StaticClass(), QuarloJSONForm},
      {TGClass_DiagParams::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfFilter::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfFilters::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfFilterSet::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfFilterSets::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfAreometer::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfAreometers::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfDispersion::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfDispersions::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfIdentRange::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfIdentRanges::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfIdent::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfIdents::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfArea::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfAreas::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfCurveAreas::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfCurvesAreas::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfAreometerDefaultTime::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfAreometerDefaultTimes::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfAreometerDefaultTimesSet::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfAreometerDefaultTimesSets::StaticClass(), QuarloJSONForm},
      {TGClass_GrainConfiguration::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterMeasurementClasses() {
  RegisterObjectTypeClasses();
  RegisterQuarloClassTable(MeasurementClassTable());
}
