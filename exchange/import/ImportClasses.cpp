/*
 * Gives the object model the import classes, paired row by row with QuarloJSONForm.
 * RegisterImportClasses asks a guard whether the work is still due, runs the registrations of four
 * other groups (GIS, object data, queries, conversion) and then hands over the table from
 * ImportClassTable. A class takes part through its row in that table, so a new import class needs
 * a row there and the include of its header.
 */
#include "exchange/import/ImportClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "exchange/conversion/ConversionClasses.h"
#include "exchange/import/TG_GMesImport.h"
#include "exchange/import/TG_ImportObjectGroup.h"
#include "exchange/import/TG_Invid.h"
#include "exchange/import/TG_KelvorWorkflow.h"
#include "exchange/import/TG_MesImportLegacy.h"
#include "exchange/import/TG_MesEditOptions.h"
#include "exchange/import/TG_QuarloObjectTransfer.h"
#include "gis/GISClasses.h"
#include "objectdata/ObjectDataClasses.h"
#include "queries/QueryClasses.h"

const QList<TQuarloClassRow>& ImportClassTable() {
  // Filled on the first call and kept until the program ends, so the returned reference stays
  // valid for callers. StaticClass() of the listed classes therefore runs on first use of the
  // table, not while the program is loading.
  static const QList<TQuarloClassRow> rows{
      {TGClass_Invid::StaticClass(), QuarloJSONForm},
      {TGClass_MesTransformation::StaticClass(), QuarloJSONForm},
      {TGClass_MesTransformations::StaticClass(), QuarloJSONForm},
      {TGClass_MesImportParam::StaticClass(), QuarloJSONForm},
      {TGClass_MesImportParams::StaticClass(), QuarloJSONForm},
      {TGClass_MesImportInvid::StaticClass(), QuarloJSONForm},
      {TGClass_MesImportInvids::StaticClass(), QuarloJSONForm},
      {TGClass_MesImportOptions::StaticClass(), QuarloJSONForm},
      {TGClass_MesImport::StaticClass(), QuarloJSONForm},
      {TGClass_MesImportInvidlist::StaticClass(), QuarloJSONForm},
      {TGClass_GMesImport::StaticClass(), QuarloJSONForm},
      {TGClass_GMesImportDataSource::StaticClass(), QuarloJSONForm},
      {TGClass_GMesImportMesPointLink::StaticClass(), QuarloJSONForm},
      {TGClass_GMesImportParameterLink::StaticClass(), QuarloJSONForm},
      {TGClass_GMesImportOptions::StaticClass(), QuarloJSONForm},
      {TGClass_GMesImportOptionsValidation::StaticClass(), QuarloJSONForm},
      {TGClass_GMesImportOptionsRecords::StaticClass(), QuarloJSONForm},
      {TGClass_StringSearchID::StaticClass(), QuarloJSONForm},
      {TGClass_StringSearchIDs::StaticClass(), QuarloJSONForm},
      {TGClass_QuarloObjectTransfer::StaticClass(), QuarloJSONForm},
      {TGClass_ImportObjectGroup::StaticClass(), QuarloJSONForm},
      {TGClass_ImportObjectGroupDataSource::StaticClass(), QuarloJSONForm},
      {TGClass_ImportObjectGroupObjectLink::StaticClass(), QuarloJSONForm},
      {TGClass_ImportObjectGroupOptions::StaticClass(), QuarloJSONForm},
      {TGClass_GrainCalculation::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_AnalyseRefs::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Workflow::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_InputObject::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_InputObjects::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_DrivingSystem::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_DrivingSystems::StaticClass(), QuarloJSONForm},
      {TGClass_MesEdit_Options::StaticClass(), QuarloJSONForm},
      {TGClass_MesEdit_DatTypOptions::StaticClass(), QuarloJSONForm},
      {TGClass_ListCompareOptions::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterImportClasses() {
  // The guard gets this function's own address; a registration function modelled on this one has
  // to pass its own name instead.
  const TQuarloRegistrationOnce once(&RegisterImportClasses);
  // Leaving here skips the four calls below as well as the table.
  if (!once.Due()) return;
  RegisterGISClasses();
  RegisterObjectDataClasses();
  RegisterQueryClasses();
  RegisterConversionClasses();
  // Comes last, so the classes of the four groups above are registered before the import rows are
  // handed over.
  RegisterQuarloClassTable(ImportClassTable());
}
