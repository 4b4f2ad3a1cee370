/*
 * Writes analysis results into the project database as new objects inside one transaction. The
 * store creates and owns the result objects; each wraps a loaded database object and passes on its
 * class data, data sequences and dynamic measurement tables until Save writes it. StartTransaction
 * comes first, because it drops the objects of an earlier run, and Commit or Rollback ends the
 * work; a store destroyed in between rolls back. The install object builds the store and the
 * object data over one shared access and registers both for as long as it lives.
 */
#include "ground/analysis/TG_KelvorDatabaseResultStore.h"

#include "base/EXT_EXC.h"
#include "database/QXO_CORE.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "ground/analysis/TG_KelvorDatabaseObjectData.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "objecttypes/TG_Tables.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {
// The table types of the data-sequence values and of the dynamic measurement data.
constexpr qint32 kDataSequenceValues = 11;
constexpr qint32 kDynamicMeasurementData = 37;
}  // namespace

// ---------------------------------------------------------------------------------------
// TKelvorDynamicMeasurementTables

void TKelvorDynamicMeasurementTables::RemoveAllTables() { FData.DynTables()->FreeAll(); }

// Sets descriptor, type and display name on the new table's own structure and answers its index,
// the last in the list. AddField, AppendRecord and SetFieldValue expect this index, which loses
// its meaning after RemoveAllTables.
int TKelvorDynamicMeasurementTables::AddTable(const QString& TabDesc, const QString& DisplayName, int TabType) {
  TGClass_Table* table = FData.DynTables()->AddTable(TabDesc);
  TGClass_TableDescription* description = table->TableStructureInstance()->Description();
  description->SetTab_Desc(TabDesc);
  description->SetTab_Type(quint16(TabType));
  description->DisplayName_LocalizeStrings()->SetupNew(DisplayName);
  return FData.DynTables()->Count() - 1;
}

void TKelvorDynamicMeasurementTables::AddField(int Table, const TKelvorDynamicField& Field) {
  TGClass_Table* table = FData.DynTables()->Table(Table);
  if (!table) return;
  TGClass_FieldDef* field =
      table->TableStructureInstance()->FieldDefs()->AddField(Field.Name, Field.Type, Field.Length, Field.Decimals);
  field->SetField_Long(Field.LongName);
  field->SetField_Unit(Field.Unit);
  // An empty format leaves the field with the one AddField gave it.
  if (!Field.Format.isEmpty()) field->SetField_Fmt(Field.Format);
}

// Answers the index of the new record, or -1 without a table. SetFieldValue refuses -1, so a
// failed append cannot write into another record.
int TKelvorDynamicMeasurementTables::AppendRecord(int Table) {
  TGClass_Table* table = FData.DynTables()->Table(Table);
  if (!table) return -1;
  table->AppendRecord();
  return table->RecordCount() - 1;
}

// Reports an unknown table, record or field name by false and changes nothing in that case.
bool TKelvorDynamicMeasurementTables::SetFieldValue(int Table, int Record, const QString& FieldName,
                                                    const QString& Value) {
  TGClass_Table* table = FData.DynTables()->Table(Table);
  if (!table || Record < 0 || Record >= table->RecordCount()) return false;
  const int field = table->TableStructureInstance()->FieldDefs()->FindFieldIndex(FieldName);
  if (field < 0) return false;
  table->GetRecord(Record)->SetValue(field, Value);
  return true;
}

// ---------------------------------------------------------------------------------------
// TKelvorDatabaseResultObject

TKelvorDatabaseResultObject::TKelvorDatabaseResultObject(TKelvorDatabaseResultStore& AStore,
                                                         TQuarloPtr<TGClass_QuarloObject> AObject)
    : FStore(AStore), FObject(std::move(AObject)) {}

TKelvorDatabaseResultObject::~TKelvorDatabaseResultObject() = default;

QString TKelvorDatabaseResultObject::ProjectID() const { return FObject->ProjectID(); }

qint64 TKelvorDatabaseResultObject::LocID() const { return qint64(FObject->ObjectID()); }

// The pointer belongs to the loaded object and is valid only as long as this result object. It is
// null when the object has no class table or the table no class data.
TG_Quarlo* TKelvorDatabaseResultObject::ClassData() {
  TGClass_Table* table = FObject->GENDATA_GetQuarloClassTable();
  return table ? table->TableClassData() : nullptr;
}

IKelvorLocationObject* TKelvorDatabaseResultObject::Location() { return FObject.get(); }

void TKelvorDatabaseResultObject::RemoveAllDataSequences() {
  // The stored sequences are loaded first, so that the removal covers those already in the
  // database and not just those in memory.
  FStore.Access().OBJECT_CheckLoadDataSeqData(FStore.Database(), *FObject);
  FObject->DATASEQ_RemoveAll();
}

void TKelvorDatabaseResultObject::AddDataSequence(const QString& AName, const QStringList& ARows,
                                                  const QString& AParamDescription) {
  // An object type without a structure for sequence values takes no sequences; the call then ends
  // without an error. HasProfileTable answers the same question beforehand.
  if (!FObject->TABLES_HasDataStructure(kDataSequenceValues, false)) return;
  // A second series of the same name raises "exists": the file fails as a whole.
  TGClass_Table* table = FObject->DATASEQ_CreateNew(AName);
  QString descriptor;
  // The registration yields the descriptor the sequence was given, which both the version lookup
  // and the parameter description below need.
  if (!table || !FObject->DATASEQ_IsRegistered(AName, &descriptor)) return;
  // All rows go in as one text with a line break between them and none at the end: the rows "a"
  // and "b" become two lines.
  table->AddDataSequenceBlobString(TGClass_QuarloObject::CATTABS_GetTableVersion(descriptor),
                                   ARows.join(QLatin1Char('\n')));
  if (!AParamDescription.isEmpty()) FObject->DATASEQ_SetZodezedParamDescription(descriptor, AParamDescription);
}

bool TKelvorDatabaseResultObject::HasProfileTable() {
  return FObject->TABLES_HasDataStructure(kDataSequenceValues, false);
}

void TKelvorDatabaseResultObject::UpdateSummaryTable() { FObject->TTABS_UpdateSummaryTable(CatT_DataSequence); }

// Keeps one wrapper and hands out the same pointer on repeated calls. The result is null when the
// object has no such table or its class data is of another type.
IKelvorDynamicTables* TKelvorDatabaseResultObject::DynamicMeasurementData() {
  TGClass_Table* table = FObject->TABLES_FindTableByType(kDynamicMeasurementData);
  auto* data = table ? dynamic_cast<TGClass_DynamicMeasurementData*>(table->TableClassData()) : nullptr;
  if (!data) return nullptr;
  // The wrapper refers to the class data it was made for. If the table has since received other
  // class data, a new wrapper replaces it, and pointers to the former one end there.
  if (!FDynamic || &FDynamic->Data() != data) FDynamic = std::make_unique<TKelvorDynamicMeasurementTables>(*data);
  return FDynamic.get();
}

// Callers change the class data directly through ClassData, without passing through the table. The
// table is therefore marked as updated before the object is saved.
void TKelvorDatabaseResultObject::Save() {
  FObject->GENDATA_SetQuarloClassTableUpdated();
  FStore.Access().OBJECT_SaveData(FStore.Database(), *FObject,
                                  SaveLOCBit(slo_CalcUpdateFlags) | SaveLOCBit(slo_History));
}

// ---------------------------------------------------------------------------------------
// TKelvorDatabaseResultStore

TKelvorDatabaseResultStore::TKelvorDatabaseResultStore(TGClass_Database& ADatabase, const QString& AProjectID,
                                                       TGClass_DBData_Object* AAccess)
    : FDatabase(ADatabase), FProjectID(AProjectID), FAccess(AAccess) {
  // A passed access is used but not owned; otherwise the store makes its own and keeps it for its
  // lifetime.
  if (!FAccess) {
    FOwnAccess = TGClass_DBData_Object::CreateRoot();
    FAccess = FOwnAccess.get();
  }
}

// Withdraws the registration first, then rolls back a transaction still open, and releases the
// objects while the store they refer to still exists.
TKelvorDatabaseResultStore::~TKelvorDatabaseResultStore() {
  if (KelvorResultStore() == this) SetKelvorResultStore(nullptr);
  if (FOwnTransaction) Rollback();
  FObjects.clear();
}

// The types whose tables StartTransaction checks. A type stored as a result but not listed here
// would have its tables left unchecked before the transaction.
const QStringList& TKelvorDatabaseResultStore::ResultObjectTypes() {
  static const QStringList types{QStringLiteral("Q1GRANLY"), QStringLiteral("Q1GRPANL"), QStringLiteral("Q1GRGRM"),
                                 QStringLiteral("Q1GRACTN")};
  return types;
}

// The store owns the new object. The pointer is valid until DeleteObject is called for it, the
// next StartTransaction, or the end of the store.
IKelvorResultObject* TKelvorDatabaseResultStore::NewObject(const QString& Descriptor) {
  // The creation may move to another id of the project: the object is loaded from there.
  QString projectID = FProjectID;
  // projectID goes in as the project's own id and may come back as another; the load below must
  // use the returned one.
  const qint32 id = FAccess->OBJECT_New(FDatabase, Descriptor, projectID);
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&FDatabase);
  FAccess->OBJECT_LoadData(FDatabase, *object, projectID, id);
  FObjects.push_back(std::make_unique<TKelvorDatabaseResultObject>(*this, std::move(object)));
  return FObjects.back().get();
}

// A pointer the store does not hold is ignored. Otherwise the object leaves the list first but
// stays alive in owned, because its ids are still needed for the deletion; afterwards the caller's
// pointer is no longer valid.
void TKelvorDatabaseResultStore::DeleteObject(IKelvorResultObject* AObject) {
  auto it = std::find_if(FObjects.begin(), FObjects.end(), [AObject](const auto& o) { return o.get() == AObject; });
  if (it == FObjects.end()) return;
  std::unique_ptr<TKelvorDatabaseResultObject> owned = std::move(*it);
  FObjects.erase(it);
  FAccess->OBJECT_Delete(FDatabase, owned->ProjectID(), qint32(owned->LocID()),
                         TGClass_DBData_Object::doopt_CheckRemoveObjectFromGroups);
}

// Answers false without a database link or when a transaction is already running, which then stays
// with whoever began it. The result objects of an earlier run are released in either case.
bool TKelvorDatabaseResultStore::StartTransaction() {
  FObjects.clear();
  TQXOBASDatabase* link = FDatabase.QXODatabase();
  if (!link || link->InTransaction()) return false;
  // Table changes end an open transaction on some servers: they run before it.
  for (const QString& type : ResultObjectTypes())
    if (FDatabase.ObjectTypeDefinitions()->HasObjectType(type, false)) FDatabase.OBJECTTYPE_CheckObjectTypeLOCTables(type);
  link->QXO_BeginTransaction();
  // Set only after the begin has succeeded, so if that throws there is nothing for Rollback to
  // undo.
  FOwnTransaction = true;
  return true;
}

void TKelvorDatabaseResultStore::Commit() {
  if (!FOwnTransaction) return;
  // Cleared before the call, so the store ends a transaction it started at most once. Rollback
  // does the same.
  FOwnTransaction = false;
  FDatabase.QXODatabase()->QXO_CommitTransaction();
}

void TKelvorDatabaseResultStore::Rollback() {
  if (!FOwnTransaction) return;
  FOwnTransaction = false;
  // The destructor calls this too, and an exception must not leave a destructor, so a failing
  // rollback is swallowed.
  try {
    FDatabase.QXODatabase()->QXO_RollbackTransaction();
  } catch (...) {
  }
}

// ---------------------------------------------------------------------------------------
// TKelvorDatabaseInstall

TKelvorDatabaseInstall::TKelvorDatabaseInstall(TGClass_Database& ADatabase, const QString& AProjectID,
                                               TGClass_DBData_Object* AAccess) {
  // One access serves both the object data and the result store; it is created here when the
  // caller brings none.
  if (!AAccess) {
    FOwnAccess = TGClass_DBData_Object::CreateRoot();
    AAccess = FOwnAccess.get();
  }
  // Both parts are complete before either is registered, so a failure while building them leaves
  // the global registrations untouched.
  FObjectData = std::make_unique<TKelvorDatabaseObjectData>(ADatabase, AProjectID, AAccess);
  FResultStore = std::make_unique<TKelvorDatabaseResultStore>(ADatabase, AProjectID, AAccess);
  SetKelvorObjectData(FObjectData.get());
  SetKelvorResultStore(FResultStore.get());
  // The choice of earlier results lists the results of this database and project.
  SetKelvorResultList(FObjectData.get());
}

// The parts are released here, before the members are destroyed, so the shared access still exists
// when the store rolls back an open transaction.
TKelvorDatabaseInstall::~TKelvorDatabaseInstall() {
  // Each removes itself where it is still the installed one.
  FResultStore.reset();
  FObjectData.reset();
}

// Installs the database that the class data's object belongs to, for callers that may run without
// an installation. The caller must keep the returned object while the database is needed, since
// its destruction removes the registration. Null means that nothing was installed, also when
// object data is already registered, which then stays in use.
std::unique_ptr<TKelvorDatabaseInstall> KelvorInstallOwnersDatabase(const TG_Quarlo* AClassData) {
  if (!AClassData || KelvorObjectData()) return nullptr;
  const TGClass_QuarloObject* object = ParentAs<TGClass_QuarloObject>(AClassData);
  if (!object) return nullptr;
  TGClass_Database* database = ParentAs<TGClass_Database>(object);
  const QString projectID = object->ProjectID();
  // A closed database or an object without a project id cannot serve reads or new results, so
  // neither is installed.
  if (!database || !database->IsOpen() || projectID.isEmpty()) return nullptr;
  return std::make_unique<TKelvorDatabaseInstall>(*database, projectID);
}
