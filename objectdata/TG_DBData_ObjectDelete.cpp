// Deleting a stored object: its measurements, documents, table rows, registry rows and group
// memberships, in one transaction of the database with every value bound.
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "objectdata/Quarlo.JoinedTransaction.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_DBData_StoredDefinitions.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_ObjectRegistry.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 QX_DeleteObject = 2331;        // Delete object
constexpr quint16 QX_RemoveObject = 2028;        // Remove object
constexpr quint16 QX_ObjectDeleteFailed = 2029;  // ... the remaining data with the LOCID %d ...

TGClass_DBData_Object::IObjectDocuments* InstalledDocuments = nullptr;
TGClass_DBData_Object::IObjectGroups* InstalledGroups = nullptr;

// The types whose class data remove what belongs to them when their object goes.
bool IsAnalysisType(const QString& AType) {
  return AType.compare(QStringLiteral("Q1GRANLY"), Qt::CaseInsensitive) == 0 ||
         AType.compare(QStringLiteral("Q1GRPANL"), Qt::CaseInsensitive) == 0;
}

// The object types of the geotechnical module, whose objects an analysis removes with it.
const QStringList& KelvorTypes() {
  static const QStringList types{QStringLiteral("Q1GRACTN"), QStringLiteral("Q1GRANLY"), QStringLiteral("Q1GRPANL"),
                                 QStringLiteral("Q1GRGRM")};
  return types;
}

// "DELETE FROM ATable WHERE PRJ_ID = :P0 AND LOCID = :P1" with the key bound.
void AddObjectDelete(TQXO_DF_ExecuteCommandSet& ASet, const QString& ATable, const QString& AProjectID,
                     qint32 AObjectID) {
  CheckSQLIdentifier(ATable.mid(ATable.lastIndexOf(u'.') + 1));
  TQXO_DF_ExecuteCommand* cmd = ASet.Add();
  cmd->SQLCmd = QStringLiteral("DELETE FROM ") + ATable + QStringLiteral(" WHERE PRJ_ID = :P0 AND LOCID = :P1");
  cmd->TabDef.Add({QStringLiteral("PRJ_ID"), quardft_Text, 254, 0, ftString, 0});
  cmd->TabDef.Add({QStringLiteral("LOCID"), quardft_Int, 10, 0, ftInteger, 0});
  TQXO_DF_DataRecord* rec = cmd->AppendRecord();
  rec->SetStringValue(0, AProjectID);
  rec->SetIntValue(1, AObjectID);
}

TQXOBASDatabase& LinkOf(TGClass_Database& ADatabase) {
  if (!ADatabase.QXODatabase() || !ADatabase.IsOpen())
    throw EQuarloError::CreateStr(
        QStringLiteral("The database ") + ADatabase.DatabaseName() + QStringLiteral(" is not open."), EC_QXO_Error);
  return *ADatabase.QXODatabase();
}
}  // namespace

void TGClass_DBData_Object::SetObjectDocuments(IObjectDocuments* ADocuments) { InstalledDocuments = ADocuments; }
void TGClass_DBData_Object::SetObjectGroups(IObjectGroups* AGroups) { InstalledGroups = AGroups; }
namespace {
// The documents of the database itself, unless a test installs its own.
class TDatabaseObjectDocuments : public TGClass_DBData_Object::IObjectDocuments {
 public:
  bool DOCUMENTS_CanUse(TGClass_Database& ADatabase) override { return ADatabase.DOCUMENTS_CanUse(); }
  void DOCUMENTS_DeleteDocumentsOfObject(TGClass_Database& ADatabase, const QString& AProjectID,
                                         qint32 AObjectID) override {
    ADatabase.DOCUMENTS_DeleteDocumentsOfObject(AProjectID, AObjectID);
  }
};
}  // namespace

TGClass_DBData_Object::IObjectDocuments* TGClass_DBData_Object::ObjectDocuments() {
  static TDatabaseObjectDocuments database;
  return InstalledDocuments ? InstalledDocuments : &database;
}
TGClass_DBData_Object::IObjectGroups* TGClass_DBData_Object::ObjectGroups() {
  return InstalledGroups ? InstalledGroups : &StoredDefinitions();
}

void TGClass_DBData_Object::OBJECT_Delete(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID,
                                          TPJ_DeleteObjectOptions Options) {
  try {
    TProgressScope progress(QX_DeleteObject, 2);
    TProgressScope::Step(QX_RemoveObject);
    TQXOBASDatabase& link = LinkOf(ADatabase);
    const QString type = ADatabase.OBJECT_GetObjectTypeDesc(AProjectID, AObjectID);
    // The table check may create or widen tables, which some servers commit at once: it
    // runs before the transaction, for the objects an analysis removes with it as well.
    if (ADatabase.ObjectTypeDefinitions()) {
      ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(type);
      if (IsAnalysisType(type))
        for (const QString& t : KelvorTypes())
          if (ADatabase.ObjectTypeDefinitions()->HasObjectType(t, false))
            ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(t);
    }
    // Inside a transaction of the caller (an analysis removing its results) the caller's
    // transaction holds the whole.
    {
      TJoinedTransaction transaction(link);
      OBJECT_DeleteInTransaction(ADatabase, AProjectID, AObjectID, type, Options);
      transaction.Commit();
    }
    if (TGClass_ObjectRegistry* registry = ADatabase.ObjectRegistry())
      registry->DeleteLOCRegistryItem(ADatabase.GetProjectList()->FindProjectGUID(AProjectID), AProjectID, AObjectID);
    // The stored groups only name the object: their removal follows the deletion, and a
    // group that fails keeps its entry without undoing the deletion.
    if (Options & doopt_CheckRemoveObjectFromGroups) OBJECT_RemoveFromGroups(ADatabase, AProjectID, AObjectID);
    ADatabase.SetLastSaveObjectFailed(false);
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_ObjectDeleteFailed, {AObjectID});
  }
}

void TGClass_DBData_Object::OBJECT_DeleteInTransaction(TGClass_Database& ADatabase, const QString& AProjectID,
                                                       qint32 AObjectID, const QString& AObjectType,
                                                       TPJ_DeleteObjectOptions Options) {
  if (!(Options & doopt_WithoutMeasurements)) ADatabase.MEASUREMENTS_DeleteObject(AProjectID, AObjectID);
  ObjectDocuments()->DOCUMENTS_DeleteDocumentsOfObject(ADatabase, AProjectID, AObjectID);
  if (IsAnalysisType(AObjectType)) {
    // The analysis removes its results (further objects) before its own rows go.
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADatabase);
    OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID);
    if (TGClass_Table* table = object->GENDATA_GetQuarloClassTable())
      if (TG_Quarlo* classData = table->TableClassData()) classData->GObjectClassData_ObjectDeleted();
  }
  OBJECT_DeleteTableRows(ADatabase, AProjectID, AObjectID, AObjectType);
  OBJECT_DeleteRegistryRows(ADatabase, AProjectID, AObjectID);
}

void TGClass_DBData_Object::OBJECT_DeleteTableRows(TGClass_Database& ADatabase, const QString& AProjectID,
                                                   qint32 AObjectID, const QString& AObjectType) {
  TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions();
  if (!definitions) return;
  TQXOBASDatabase& link = LinkOf(ADatabase);
  TQXO_DF_ExecuteCommandSet set;
  for (TGClass_TableStructure* structure : definitions->ObjectTypeCoreStructures(AObjectType, -1)) {
    const QString descriptor = structure->StructureDescriptor();
    AddObjectDelete(set, link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + descriptor), AProjectID, AObjectID);
    if (definitions->HasCheckedHistoryTable(descriptor))
      AddObjectDelete(set, link.QXO_GetSchemaPrefixTabName(QStringLiteral("HIS_") + descriptor), AProjectID, AObjectID);
  }
  if (!set.CommandSet.empty()) link.QXO_ExecuteCommandSet(set);
}

void TGClass_DBData_Object::OBJECT_DeleteRegistryRows(TGClass_Database& ADatabase, const QString& AProjectID,
                                                      qint32 AObjectID) {
  TQXOBASDatabase& link = LinkOf(ADatabase);
  TQXO_DF_ExecuteCommandSet set;
  for (const char* table : {"LOC_FILREG", "LOC_PRBREG", "LOC_LOCREG"})
    AddObjectDelete(set, link.QXO_GetSchemaPrefixTabName(QLatin1String(table)), AProjectID, AObjectID);
  link.QXO_ExecuteCommandSet(set);
}

void TGClass_DBData_Object::OBJECT_RemoveFromGroups(TGClass_Database& ADatabase, const QString& AProjectID,
                                                    qint32 AObjectID) {
  if (AObjectID != -1) OBJECT_RemoveFromGroupsOfScope(ADatabase, AProjectID, AProjectID, AObjectID);
  OBJECT_RemoveFromGroupsOfScope(ADatabase, QStringLiteral("DBDEF"), AProjectID, AObjectID);
}

void TGClass_DBData_Object::OBJECT_RemoveFromGroupsOfScope(TGClass_Database& ADatabase, const QString& AScope,
                                                           const QString& AProjectID, qint32 AObjectID) {
  const QString condition = QStringLiteral("(OBJ_DESC='LOCGROUP') OR (OBJ_DESC='MESGROUP')");
  IObjectGroups* groups = ObjectGroups();
  const QStringList items = groups->QUERY_LoadInfo(ADatabase, AScope, condition);
  for (const QString& item : items) {
    try {
      std::unique_ptr<IObjectGroup> group = groups->QUERY_LoadData(ADatabase, AScope, item);
      if (group && group->DeleteResultObj(AProjectID, AObjectID))
        groups->QUERY_HandleData(ADatabase, AScope, item, *group);
    } catch (const std::exception&) {
      // One group that cannot be changed keeps its entry; the others follow.
    }
  }
}
