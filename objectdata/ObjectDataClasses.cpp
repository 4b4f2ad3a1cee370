#include "objectdata/ObjectDataClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "objectdata/TG_DBData_DataTypes.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloEditObject.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objects/ObjectClasses.h"
#include "project/TG_Database.h"

const QList<TQuarloClassRow>& ObjectDataClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_DBData_Object::StaticClass(), QuarloJSONForm},
      {TGClass_LoadedQuarloObject::StaticClass(), QuarloJSONForm},
      {TGClass_LoadedQuarloObjects::StaticClass(), QuarloJSONForm},
      {TGClass_QuarloObjectGraphics::StaticClass(), QuarloJSONForm},
      {TGClass_QuarloObjectsCache::StaticClass(), QuarloJSONForm},
      // The location object as the input-mask editor edits it; its forms are the base's
      // (the JSON attribute table is the location object's, set below).
      {TGClass_QuarloEditObject::StaticClass()},
      // The loaded measurement data of a data type and of a location.
      {TGClass_DBData_DataType::StaticClass(), QuarloJSONForm},
      {TGClass_DBData_DataTypes::StaticClass(), QuarloJSONForm},
      // The measurement data of a measuring point and its record writer.
      {TGClass_DBData_Measurements::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterObjectDataClasses() {
  // The hooks are set by every call (tests reset them apart from the classes); the
  // classes once until the registry is emptied.
  // The object-type structure update of a database recalculates formulas and moves data-
  // sequence values into blobs through the object data access.
  TGClass_Database::TStructureObjectMaintenance maintenance;
  maintenance.CalculateFormulas = [](TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID) {
    TGClass_DBData_Object::CreateRoot()->OBJECT_CalculateFormulas(ADatabase, AProjectID, AObjectID);
  };
  maintenance.ConvertSndToBlob = [](TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID) {
    TGClass_DBData_Object::CreateRoot()->OBJECT_ConvertSndToBlob(ADatabase, AProjectID, AObjectID);
  };
  TGClass_Database::SetStructureObjectMaintenance(std::move(maintenance));
  const TQuarloRegistrationOnce once(&RegisterObjectDataClasses);
  if (!once.Due()) return;
  RegisterObjectClasses();
  RegisterQuarloClassTable(ObjectDataClassTable());
  // A copy: the table the reference points into may grow while the entry is inserted.
  const QList<TQuarloAttribute> located = QuarloAttributes(TGClass_QuarloObject::StaticClass());
  RegisterQuarloAttributes(TGClass_QuarloEditObject::StaticClass(), located);
}
