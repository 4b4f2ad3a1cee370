// The copy of all measurements of one object into the corresponding object of another
// database, through the build and the execution of the measurement import: the measuring
// points of the object, its filters and its samples each linked to the destination's, then
// every data type the two databases share imported from the loaded source records.
#include "base/EXT_EXC.h"
#include "dictionaries/Quarlo.UnitExpressions.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/import/TG_GMesImport.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/TG_DBData_DataType.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"

void TGClass_GMesImport::AddDataToArchive(TGClass_Database& ASourceDatabase, TGClass_Database& ADestinationDatabase,
                                          TGClass_QuarloObject& ASourceObject, TGClass_QuarloObject& ADestinationObject) {
  const TGClass_MeasurementDescription* source = ASourceDatabase.MeasurementDescription();
  const TGClass_MeasurementDescription* destination = ADestinationDatabase.MeasurementDescription();
  if (!source || !destination) return;
  const auto unload = [] {
    if (TGClass_DictionaryRegistration* reg = DictionaryRegistrationRoot()) reg->UnLoadDictionary(MesPointDictionaryDesc);
  };
  try {
    for (const qint32 tableType : {1, ASourceObject.WELL_GetFILTabType(), 9}) {
      // 1.-3. The measuring points of the table type, each linked to the destination's.
      const TGClass_MeasurementInvType* invType =
          destination->InvTypes()->FindInvType(ADestinationObject.INVID_GetTableInvType(tableType));
      if (!invType) continue;
      QStringList invids;
      ASourceObject.INVID_PrepareINVIDs(tableType, QString(), QString(), QString(), false, invids);
      if (invids.isEmpty()) continue;
      for (const QString& invid : invids) MesPointLink()->AddLink(ADestinationObject.INVID_ChangeObject(invid), invid);
      MesPointLink()->PrepareAddedLinks(QStringLiteral("INVID"));
      // 4. Every data type of the measuring-point type that both databases know.
      for (const QString& desc : invType->DataTypeList()) {
        const TGClass_MeasurementDataType* from = source->DATATYPE_ROOT_FindDataType(desc);
        const TGClass_MeasurementDataType* to = destination->DATATYPE_ROOT_FindDataType(desc);
        if (!from || !to) continue;
        TQuarloPtr<TGClass_DBData_Measurements> loader = TGClass_DBData_Measurements::CreateRoot();
        TGClass_DBData_DataType* holder = loader->DBData_DataTypes()->NeedMesdataDataType(*from, true);
        holder->LoadDataType(ASourceDatabase, *from, invids, 0);
        TGClass_Table* loaded = holder->LoadedDataTypeTable();
        if (!loaded || loaded->RecordCount() == 0) continue;
        ParameterLink()->LinkItems()->ClearRecords();
        ParameterLink()->PrepareDataTypeLinks(*to);
        BuildDataTypeImportData(ADestinationDatabase, loaded);
        if (!ExecuteDataTypeImportData(loaded)) {  // cancelled: what was written stays
          unload();
          return;
        }
      }
    }
  } catch (...) {
    unload();
    throw;
  }
  unload();
}
