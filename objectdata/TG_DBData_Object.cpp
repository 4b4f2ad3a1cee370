#include "objectdata/TG_DBData_Object.h"

#include "base/EXT_EXC.h"
#include "database/QXO_BASE.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_UnitSystems.h"
#include "project/TG_Database.h"
#include "project/TG_ObjectRegistry.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"

namespace {
constexpr int kDataSequenceHeaders = 10;
constexpr int kDataSequenceValues = 11;
constexpr int kBinaryClassData = 37;

bool IsBISBAY(TGClass_Database& ADatabase) {
  return ADatabase.QXODatabase() &&
         ADatabase.QXODatabase()->LocLoadProc().compare(QStringLiteral("BISBAY"), Qt::CaseInsensitive) == 0;
}

// The PRJ_ID field stands in front of the structure's fields while one table is read.
class TPrjIDField {
 public:
  explicit TPrjIDField(TGClass_TableStructure& AStructure) : FStructure(AStructure) {
    FStructure.FieldDefs()->AddFieldPrjID();
    FStructure.RestoreFieldPrjIDIndex();
  }
  ~TPrjIDField() {
    FStructure.FieldDefs()->RemoveFieldPrjID();
    FStructure.RestoreFieldPrjIDIndex();
  }
  TPrjIDField(const TPrjIDField&) = delete;
  TPrjIDField& operator=(const TPrjIDField&) = delete;

 private:
  TGClass_TableStructure& FStructure;
};

// The physical name of a table of the pool, checked as an SQL name.
QString PoolTable(const QString& APool, const QString& ADescriptor) {
  const QString name = TQXODatabase::QXO_GetPrefixTabName(APool + ADescriptor);
  CheckSQLIdentifier(name);
  return name;
}
}  // namespace

void TGClass_DBData_Object::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FObjectTypeDefinitionsCache.reset();
  FQuarloObjectsCache.reset();
}

void TGClass_DBData_Object::FreeRuntime() {
  FQuarloObjectsCache.reset();
  FObjectTypeDefinitionsCache.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_DBData_Object::ClearObjectTypeDefinitionsCache() {
  if (FObjectTypeDefinitionsCache) FObjectTypeDefinitionsCache->FreeAll();
}

TGClass_ObjectTypeDefinitions* TGClass_DBData_Object::AddDifferentObjectTypeDefinitions(
    TGClass_ObjectTypeDefinitions* ASourceDefinition, quint8 ACacheOptions, QString& AResultGUID) {
  if (!FObjectTypeDefinitionsCache) return nullptr;
  return FObjectTypeDefinitionsCache->AddDifferentObjectTypeDefinitions(ASourceDefinition, ACacheOptions, AResultGUID);
}

TGClass_ObjectTypeDefinitions* TGClass_DBData_Object::FindObjectTypeDefinitions(const QString& AGUID) {
  return FObjectTypeDefinitionsCache ? FObjectTypeDefinitionsCache->FindObjectTypeDefinitions(AGUID) : nullptr;
}

void TGClass_DBData_Object::InitQuarloObjectsCache() {
  if (!FObjectTypeDefinitionsCache) FObjectTypeDefinitionsCache = TGClass_ObjectTypeDefinitionsCache::CreateRuntime(this);
  if (!FQuarloObjectsCache) FQuarloObjectsCache = TGClass_QuarloObjectsCache::CreateRuntime(this);
}

// --- loading -----------------------------------------------------------------------------

void TGClass_DBData_Object::OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                            const QString& AProjectID, qint32 AObjectID) {
  OBJECT_LoadData(ADatabase, AQuarloObject, AProjectID, AObjectID, TLTO_TabSet(), TLTO_TabSet());
}

void TGClass_DBData_Object::OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                            const QString& AProjectID, qint32 AObjectID, const TLTO_TabSet& ALoadTabs,
                                            const TLTO_TabSet& ASkipTabs) {
  OBJECT_LoadData(ADatabase, AQuarloObject, AProjectID, AObjectID, ALoadTabs, ASkipTabs, 0, QString());
}

void TGClass_DBData_Object::OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                            const QString& AProjectID, qint32 AObjectID, const TLTO_TabSet& ALoadTabs,
                                            const TLTO_TabSet& ASkipTabs, TObjectLoadOptionSet AObjectLoadOptions,
                                            const QString& AUnitSystem) {
  try {
    TObjectLOCRegistryItem* item = ADatabase.OBJECT_LOCRegistryItemNeeded(AProjectID, AObjectID);
    // The object types are registered by the database's open; a type it does not know
    // cannot be loaded.
    TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions();
    if (!definitions || !definitions->HasObjectType(item->ObjectType(), false))
      throw EQuarloError::CreateResFmt(QX_ObjectTypeNotDefined, {item->ObjectType()});
    AQuarloObject.RUNTIME_InitialisationLoadFromProject(ADatabase.PROJECT_ProjectGUID(AProjectID), AProjectID,
                                                        quint32(AObjectID), definitions, item->ObjectType(),
                                                        item->CreaDate(), item->ObjectOpt());
    OBJECT_ReadTables(ADatabase, AQuarloObject, ALoadTabs, ASkipTabs, QStringLiteral("LOC_"));
    AQuarloObject.DataSeqDataLoaded = !ASkipTabs.test(kDataSequenceValues);
    AQuarloObject.TABLES_RemoveEmptyTables();
    AQuarloObject.TABLES_ResetUpdateFlags();
    if (!AUnitSystem.isEmpty()) {
      if (!UnitSystemKnown(AUnitSystem)) throw EQuarloError::CreateResFmt(QX_UnitSystemUnknown, {AUnitSystem});
      AQuarloObject.UNITSYSTEM_ConvertValues(AUnitSystem);
    }
    if (AObjectLoadOptions & (1u << oblopt_bit_RemoveParameterViews))
      AQuarloObject.UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
    AQuarloObject.RUNTIME_PrepareTempTables();
    AQuarloObject.RUNTIME_SpecialInitsAfterLoad();
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, QX_ObjectCouldNotOpen);
  }
}

void TGClass_DBData_Object::OBJECT_CheckLoadDataSeqData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject) {
  if (AQuarloObject.DataSeqDataLoaded) return;
  OBJECT_ReadTables(ADatabase, AQuarloObject, TabSetOf({kDataSequenceValues}), TLTO_TabSet(), QStringLiteral("LOC_"));
  if (TGClass_Table* values = AQuarloObject.TABLES_FindTableByType(kDataSequenceValues))
    values->STATE_ResetUpdateFlags(false, AQuarloObject.DATASEQ_HasBlobs());
  AQuarloObject.TTABS_CreateTempTableSet(CatT_DataSequence);
  AQuarloObject.DataSeqDataLoaded = true;
}

void TGClass_DBData_Object::OBJECT_RefreshGeneralDataFromDatabase(TGClass_Database& ADatabase,
                                                                  TGClass_QuarloObject& AQuarloObject) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const QString condition =
      link.SQL_GetObjectIDCondition(AQuarloObject.Params()->ProjectID(), qint32(AQuarloObject.ObjectID()));
  for (TGClass_TableStructure* structure :
       ADatabase.ObjectTypeDefinitions()->ObjectTypeCoreStructures(AQuarloObject.ObjectDescriptor(), 1)) {
    TGClass_Table* loaded = AQuarloObject.TABLES_FindTable(structure->StructureDescriptor());
    if (!loaded || loaded->RecordCount() == 0) continue;
    TQuarloPtr<TGClass_Table> temp = TGClass_Table::CreateRoot();
    {
      TPrjIDField prjID(*structure);
      temp->TableStructureInstance()->AssignClass(structure);
      QString param;
      const QString sql = link.QXO_CreateSimpleSelect(PoolTable(QStringLiteral("LOC_"), structure->StructureDescriptor()),
                                                      false, QStringLiteral("*"), condition, QString(), param);
      TableDB_ReadTableContent(link, sql, *temp, structure->FieldRECIDPhysicalIndex(),
                               temp->GetFieldDefs_Intf() ? temp->GetFieldDefs_Intf()->Count() : 0,
                               rtcoo(rtcoo_AllowAlternateOrder));
    }
    if (temp->RecordCount() == 0) continue;
    temp->RemoveColumn(0);
    temp->ClearColumn(0);
    temp->ClearColumn(1);
    loaded->GetRecord(0)->AssignValues(*temp->GetRecord(0));
  }
}

bool TGClass_DBData_Object::OBJECT_ReadTables(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                              const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs,
                                              const QString& APool) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const QString baseCondition =
      link.SQL_GetObjectIDCondition(AQuarloObject.Params()->ProjectID(), qint32(AQuarloObject.ObjectID()));
  bool result = false;
  const bool readValueRows = ALoadTabs.test(kDataSequenceHeaders) && ASkipTabs.test(kDataSequenceHeaders);
  const bool bisbay = IsBISBAY(ADatabase);
  bool readBlobs = false;
  bool classData = false;
  const QList<TGClass_TableStructure*> structures =
      ADatabase.ObjectTypeDefinitions()->ObjectTypeCoreStructures(AQuarloObject.ObjectDescriptor(), -1);
  for (TGClass_TableStructure* structure : structures) {
    const int type = structure->TableType();
    if (type < 256 && ASkipTabs.test(type) && !readValueRows) continue;
    if (ALoadTabs.any() && (type > 255 || !ALoadTabs.test(type))) continue;
    QString condition = baseCondition;
    if (!AQuarloObject.LoadSingleTableDescriptor.isEmpty()) {
      if (structure->StructureDescriptor().compare(AQuarloObject.LoadSingleTableDescriptor, Qt::CaseInsensitive) != 0)
        continue;
      if (AQuarloObject.LoadSingleTableRecordID != 0)
        condition += QStringLiteral(" AND (RECID = ") + QString::number(AQuarloObject.LoadSingleTableRecordID) + u')';
    }
    if (type < 256) AQuarloObject.LoadedTableTypes.set(type);
    if (bisbay && (type == 2 || type == 18 || type == 19)) continue;
    if (type == kDataSequenceValues && AQuarloObject.DATASEQ_HasBlobs() &&
        !(ALoadTabs.test(kDataSequenceValues) && ASkipTabs.test(kDataSequenceHeaders))) {
      readBlobs = true;
      continue;
    }
    if (structure->Description()->IsEGISGeometryData()) {
      OBJECT_ReadGeometryTable(ADatabase, AQuarloObject, *structure, condition, APool);
    } else if (structure->Description()->IsClassData()) {
      classData = true;
    } else {
      OBJECT_ReadTable(ADatabase, AQuarloObject, *structure, condition, APool, result);
    }
  }
  if (readBlobs) OBJECT_ReadDataSequenceBlobs(ADatabase, AQuarloObject);
  if (classData) OBJECT_ReadClassData(ADatabase, AQuarloObject, APool);
  return result;
}

void TGClass_DBData_Object::OBJECT_ReadTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                             TGClass_TableStructure& AStructure, const QString& ACondition,
                                             const QString& APool, bool& AResult) {
  const QString descriptor = AStructure.StructureDescriptor();
  const QString tableName = PoolTable(APool, descriptor);
  QString order = ADatabase.ObjectTypeDefinitions()->GetObjectTypeVarsSQLOrder(AQuarloObject.ObjectDescriptor(), descriptor);
  if (order.isEmpty()) order = AStructure.GetDatabaseReadSortFieldName();
  if (AQuarloObject.TABLES_FindTable(descriptor)) AQuarloObject.TABLES_DeleteTable(descriptor);
  TGClass_Table* table = nullptr;
  {
    TPrjIDField prjID(AStructure);
    table = AQuarloObject.TABLES_CreateObjectTable(&AStructure);
    if (!table) return;
    TQXOBASDatabase& link = *ADatabase.QXODatabase();
    QString param;
    const QString sql = link.QXO_CreateSimpleSelect(tableName, false, QStringLiteral("*"), ACondition, order, param);
    TableDB_ReadTableContent(link, sql, *table, AStructure.FieldRECIDPhysicalIndex(),
                             table->GetFieldDefs_Intf() ? table->GetFieldDefs_Intf()->Count() : 0,
                             rtcoo(rtcoo_AllowAlternateOrder));
  }
  if (table->RecordCount() == 0) {
    AQuarloObject.TABLES_DeleteTable(descriptor);
    return;
  }
  AResult = true;
  if (table->FindFieldIndex(QStringLiteral("PRJ_ID")) == 0) table->RemoveColumn(0);
  table->ClearColumn(0);
  table->ClearColumn(1);
  if (AStructure.TableType() == kDataSequenceValues) {
    const int depth = table->FindFieldIndex(QStringLiteral("DEPTH"));
    const int sequence = table->FindFieldIndex(QStringLiteral("SNDID"));
    if (depth >= 0 && sequence >= 0) table->SortByField(sequence, depth, false, false);
  }
}

void TGClass_DBData_Object::OBJECT_ReadDataSequenceBlobs(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject) {
  TGClass_Table* headers = AQuarloObject.TABLES_FindTableByType(kDataSequenceHeaders);
  if (!headers) return;
  TGClass_Table* values = AQuarloObject.TABLES_TableNeeded(kDataSequenceValues);
  if (!values) return;
  values->ClearRecords();
  const QString descriptor = headers->StructureDescriptor();
  const QString tableName = PoolTable(QStringLiteral("LOC_"), descriptor);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const QString sql = QStringLiteral("SELECT SNDDATA FROM ") + link.QXO_GetSchemaTabName(tableName) +
                      QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ? AND SNDID = ?");
  const int depth = values->FindFieldIndex(QStringLiteral("DEPTH"));
  for (int i = 0; i < headers->RecordCount(); ++i) {
    const qint32 sequence = headers->GetRecord(i)->GetValueInt(2);
    const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(
        link, sql, {AQuarloObject.Params()->ProjectID(), qint64(AQuarloObject.ObjectID()), qint64(sequence)});
    QString text;
    if (!rows.Rows.isEmpty() && !rows.Rows.first().isEmpty() && !rows.Rows.first()[0].isNull()) {
      const QByteArray blob = rows.Rows.first()[0].toByteArray();
      if (!blob.isEmpty()) text = DataSequenceBlobText(blob);
    }
    values->AddDataSequenceBlobString(sequence, text);
    if (depth >= 0) values->SortBySingleField(depth, u'N');
  }
}

void TGClass_DBData_Object::OBJECT_ReadClassData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                 const QString& APool) {
  const QList<TGClass_TableStructure*> structures =
      ADatabase.ObjectTypeDefinitions()->ObjectTypeCoreStructures(AQuarloObject.ObjectDescriptor(), -1);
  for (TGClass_TableStructure* structure : structures)
    if (structure->Description()->IsClassData()) OBJECT_ReadClassDataTable(ADatabase, AQuarloObject, *structure, APool);
}

void TGClass_DBData_Object::OBJECT_ReadClassDataTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                      TGClass_TableStructure& AStructure, const QString& APool) {
  const QString descriptor = AStructure.StructureDescriptor();
  const QString tableName = PoolTable(APool, descriptor);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(
      link,
      QStringLiteral("SELECT GCLASSDATA FROM ") + link.QXO_GetSchemaTabName(tableName) +
          QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ?"),
      {AQuarloObject.Params()->ProjectID(), qint64(AQuarloObject.ObjectID())});
  if (rows.Rows.isEmpty() || rows.Rows.first().isEmpty() || rows.Rows.first()[0].isNull()) return;
  const QByteArray blob = rows.Rows.first()[0].toByteArray();
  if (blob.isEmpty()) return;
  TGClass_Table* table = AQuarloObject.TABLES_CreateObjectTable(descriptor);
  if (!table) return;
  TG_Quarlo* classData = table->TableClassData();
  if (!classData) return;
  LoadClassDataFromBlob(*classData, blob, AStructure.TableType() == kBinaryClassData);
  classData->GObjectClassData_AfterLoad();
}

void TGClass_DBData_Object::OBJECT_ReadGeometryTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                     TGClass_TableStructure& AStructure, const QString& ACondition,
                                                     const QString& APool) {
  const QString descriptor = AStructure.StructureDescriptor();
  const QString tableName = PoolTable(APool, descriptor);
  TGClass_Table* table = AQuarloObject.TABLES_CreateObjectTable(descriptor);
  if (!table) return;
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  QString param;
  const QString sql =
      link.QXO_CreateSimpleSelect(tableName, false, QStringLiteral("LOCID, RECID, GEOWKT"), ACondition, QString(), param);
  TableDB_ReadTableContent(link, sql, *table, 0);
}
