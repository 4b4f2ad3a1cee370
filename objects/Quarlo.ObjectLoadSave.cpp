#include "objects/Quarlo.ObjectLoadSave.h"

#include "base/EXT_EXC.h"

namespace {

// The error of message AIdent, with the lines of the caught error before its own line.
[[noreturn]] void RaiseAs(quint16 AIdent, const std::exception& e) {
  EQuarloError error = EQuarloError::CreateRes(AIdent);
  QStringList lines;
  ErrorLinesToStrings(e, lines);
  lines << error.Message();
  error.SetErrors(lines);
  throw error;
}

}  // namespace

void OBJECT_LoadData(IQuarloObjectStore& AStore, TGClass_QuarloObject& AObject, const QString& AProjectID,
                     quint32 AObjectID, const QStringList& ALoadTabs, const QStringList& ASkipTabs,
                     TObjectLoadOptions AOptions, const QString& AUnitSystem) {
  try {
    const TObjectRegistryItem item = AStore.FetchRegistryItem(AProjectID, AObjectID);
    AStore.PrepareLinkedObjectTypes(item.ObjectType, ASkipTabs, AOptions);
    if (!(AOptions & ObjectLoadBit(oblopt_WithoutGeneralDataDefaults))) AStore.ReadGeneralDataDefaults(item.ObjectType);
    const QString guid = AStore.ProjectGUID(AProjectID);
    AObject.RUNTIME_InitialisationLoadFromProject(guid, AProjectID, AObjectID, AStore.ObjectTypeDefinitions(),
                                                  item.ObjectType, item.CreateDate, item.Options);
    AStore.LoadTables(AObject, ALoadTabs, ASkipTabs);
    // The data-sequence values (table type 11) are loaded unless their table is skipped.
    const QString valuesTable = AObject.TABLES_FindDataStructureDesc(11, false);
    AObject.DataSeqDataLoaded = valuesTable.isEmpty() || !ASkipTabs.contains(valuesTable, Qt::CaseInsensitive);
    AObject.TABLES_RemoveEmptyTables();
    AObject.TABLES_ResetUpdateFlags();
    if (!AUnitSystem.isEmpty()) {
      if (!AStore.UnitSystemExists(AUnitSystem)) throw EQuarloError::CreateResFmt(QX_UnknownUnitSystem, {AUnitSystem});
      AStore.ConvertUnits(AObject, AUnitSystem, AOptions & ObjectLoadBit(oblopt_RemoveParameterViews));
    }
    if (AOptions & ObjectLoadBit(oblopt_LockMeasurementPoints)) AStore.LockMeasurementPoints(AObject);
    AObject.RUNTIME_PrepareTempTables();
    AObject.RUNTIME_SpecialInitsAfterLoad();
  } catch (const std::exception& e) {
    RaiseAs(QX_ObjectNotOpened, e);
  }
}

bool OBJECT_SaveData(IQuarloObjectStore& AStore, TGClass_QuarloObject& AObject, TPJO_SaveLOCOptions AOptions) {
  try {
    if ((AOptions & SaveLOCBit(slo_CalcUpdateFlags)) && !AObject.TABLES_CalculateUpdated()) return false;
    AStore.SetSaveFailedFlag(true);
    if (AObject.LocRegUpdate) AStore.WriteRegistryRow(AObject);
    AStore.UpdateTableDefinitions(AObject);
    AObject.TABLES_RecodeInputCodes();
    AStore.WriteTables(AObject, AOptions);
    AObject.TABLES_RemoveEmptyTables();
    AObject.TABLES_ResetUpdateFlags();
    AObject.RUNTIME_PrepareTempTables();
    AStore.SetSaveFailedFlag(false);
    return true;
  } catch (const std::exception& e) {
    RaiseAs(QX_ObjectNotSaved, e);
  }
}
