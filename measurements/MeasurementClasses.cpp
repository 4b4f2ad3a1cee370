/*
 * Supplies the table of measurement and grain size classes and registers them at start-up,
 * together with the object type classes they follow. RegisterMeasurementClasses first installs the
 * factory for the measurement description folder, then asks a once-guard whether the classes are
 * still due. Only a due call goes on to the object types and then to the table. The factory and
 * the classes thus have separate lifetimes: a repeated call renews the first and leaves the second
 * alone.
 */
#include "measurements/MeasurementClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "measurements/TG_CompListCollection.h"
#include "measurements/TG_DiagParams.h"
#include "measurements/TG_MESEditInvType.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MeasurementDescriptionFolder.h"
#include "measurements/grainsize/TG_GrainConfig.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"

const QList<TQuarloClassRow>& MeasurementClassTable() {
  // Built on the first call and kept for the life of the process, so the returned reference stays
  // valid and every caller sees the same rows. Registration takes its classes from this list: a
  // class added to the folder needs a row here, or this routine will not register it. Every row
  // uses the JSON form.
  static const QList<TQuarloClassRow> rows{
      // Measurement data types and their children.
      {TGClass_MeasurementParameterGroup::StaticClass(), QuarloJSONForm},
      {TGClass_MeasurementParameterGroups::StaticClass(), QuarloJSONForm},
      {TGClass_MeasurementDataType::StaticClass(), QuarloJSONForm},
      {TGClass_MeasurementDataTypes::StaticClass(), QuarloJSONForm},
      // The measurement description, its investigation types, the editor's choices.
      {TGClass_MeasurementInvType::StaticClass(), QuarloJSONForm},
      {TGClass_MeasurementInvTypes::StaticClass(), QuarloJSONForm},
      {TGClass_MeasurementDescription::StaticClass(), QuarloJSONForm},
      {TGClass_MESEditInvType::StaticClass(), QuarloJSONForm},
      {TGClass_MESEditInvTypes::StaticClass(), QuarloJSONForm},
      {TGClass_CompListGroups::StaticClass(), QuarloJSONForm},
      {TGClass_CompListDatTyp::StaticClass(), QuarloJSONForm},
      {TGClass_CompListCollection::StaticClass(), QuarloJSONForm},
      {TGClass_MesProgram::StaticClass(), QuarloJSONForm},
      {TGClass_MesPrograms::StaticClass(), QuarloJSONForm},
      {TGClass_ShortCut::StaticClass(), QuarloJSONForm},
      {TGClass_DynamicMeasurementData::StaticClass(), QuarloJSONForm},
      {TGClass_MeasurementDataTypeDiff::StaticClass(), QuarloJSONForm},
      {TGClass_MeasurementDataTypeDiffs::StaticClass(), QuarloJSONForm},
      {TGClass_MeasurementDataTypeGroup::StaticClass(), QuarloJSONForm},
      {TGClass_MeasurementDataTypeGroups::StaticClass(), QuarloJSONForm},
      {TGClass_MeasurementDataTypeLoadOptions::StaticClass(), QuarloJSONForm},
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
      {TGClass_GrainFilter::StaticClass(), QuarloJSONForm},
      {TGClass_GrainFilters::StaticClass(), QuarloJSONForm},
      {TGClass_GrainFilterSet::StaticClass(), QuarloJSONForm},
      {TGClass_GrainFilterAnalysis::StaticClass(), QuarloJSONForm},
      {TGClass_GrainKoehnAnalysis::StaticClass(), QuarloJSONForm},
      {TGClass_GrainAreometer::StaticClass(), QuarloJSONForm},
      {TGClass_GrainAreometers::StaticClass(), QuarloJSONForm},
      {TGClass_GrainAreometerSet::StaticClass(), QuarloJSONForm},
      {TGClass_GrainAlluviumConf::StaticClass(), QuarloJSONForm},
      {TGClass_GrainAlluviumAnalysis::StaticClass(), QuarloJSONForm},
      {TGClass_GrainPortion::StaticClass(), QuarloJSONForm},
      {TGClass_GrainChartSetup::StaticClass(), QuarloJSONForm},
      {TGClass_GrainCalcs::StaticClass(), QuarloJSONForm},
      {TGClass_GrainAddon::StaticClass(), QuarloJSONForm},
      {TGClass_GrainMain::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterMeasurementClasses() {
  // The hooks are set by every call (tests reset them apart from the classes); the
  // classes once until the registry is emptied.
  // The definitions holders get the real measurement description.
  InstallMeasurementDescriptionFolderFactory();
  // The guard is keyed by the address of this very function, which tells this registration apart
  // from others. A copy of this pattern in another routine has to pass that routine's own address;
  // with this one, the two would share a key. The named object lives until the function returns,
  // past both registrations.
  const TQuarloRegistrationOnce once(&RegisterMeasurementClasses);
  // When the classes are already in place the call ends here, and neither the object types nor the
  // table is touched.
  if (!once.Due()) return;
  // Runs before the table, so the object type classes are registered by the time the rows of this
  // folder follow. Keep this order when adding further registrations.
  RegisterObjectTypeClasses();
  RegisterQuarloClassTable(MeasurementClassTable());
}
