/*
 * Loads one object of a project from the database into a TGClass_QuarloObject and readies it for
 * use. OBJECT_LoadData runs the sequence: the object type is registered and defaults are fetched,
 * the object is initialised, its tables are read, then units, locks and temporary tables follow.
 * OBJECT_ReadTables picks a reader per table structure and puts off BISBAY layers, data sequence
 * blobs and class data until the plain rows are in. Data sequence values may be left out of a
 * load; DataSeqDataLoaded records this, and OBJECT_CheckLoadDataSeqData fetches them later. The
 * two runtime caches stay empty until InitQuarloObjectsCache creates them.
 */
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
#include "tables/TG_TableStructure.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "base/NumberText.h"
#include "base/Quarlo.Progress.h"
#include "base/SignRecords.h"
#include "objectmodel/TG_StringResources.h"

#include <optional>

namespace {
// Table types with a path of their own in the readers. The header table also stores the values of
// a sequence as a blob in its SNDDATA column.
constexpr int kDataSequenceHeaders = 10;
constexpr int kDataSequenceValues = 11;
// Class data of this table type is unpacked with the binary flag set, that of other types without
// it.
constexpr int kBinaryClassData = 37;

// False as well when no database link exists, so callers need no check of their own before asking.
bool IsBISBAY(TGClass_Database& ADatabase) {
  return ADatabase.QXODatabase() &&
         ADatabase.QXODatabase()->LocLoadProc().compare(QStringLiteral("BISBAY"), Qt::CaseInsensitive) == 0;
}

// The PRJ_ID field stands in front of the structure's fields while one table is read.
class TPrjIDField {
 public:
  // The field has to be in place before a table copies the structure and before its columns are
  // counted, because SELECT * also delivers PRJ_ID and the parameter numbers start after the last
  // column.
  explicit TPrjIDField(TGClass_TableStructure& AStructure) : FStructure(AStructure) {
    FStructure.FieldDefs()->AddFieldPrjID();
    FStructure.RestoreFieldPrjIDIndex();
  }
  // Runs on early returns and exceptions too. The structure belongs to the type definitions and
  // outlives the read, so a field left behind would shift the indexes of later users.
  ~TPrjIDField() {
    FStructure.FieldDefs()->RemoveFieldPrjID();
    FStructure.RestoreFieldPrjIDIndex();
  }
  // A copy would take the field out a second time.
  TPrjIDField(const TPrjIDField&) = delete;
  TPrjIDField& operator=(const TPrjIDField&) = delete;

 private:
  TGClass_TableStructure& FStructure;
};

// Whether the object holds any table of its own or of a category: without one no table of it is
// found by any descriptor.
bool HoldsAnyTable(const TGClass_QuarloObject& AObject) {
  // The object's own tables are asked first; the loop over the categories runs when there are
  // none.
  if (AObject.DataTables()->Count() > 0) return true;
  for (int kind = 0; kind < CategorieTableTypeCount; ++kind)
    if (!AObject.CATTABS_CategorieTables(TCategorieTableType(kind)).isEmpty()) return true;
  return false;
}

// The physical name of a table of the pool, checked as an SQL name.
QString PoolTable(const QString& APool, const QString& ADescriptor) {
  // The check sees the final name, prefix included, because a table name goes into the SQL text
  // and cannot be bound as a value.
  const QString name = TQXODatabase::QXO_GetPrefixTabName(APool + ADescriptor);
  CheckSQLIdentifier(name);
  return name;
}

// The rows of one object in a read into a table of AColumns columns. Where the connection
// keeps its read statements, the project and the object are bound (the parameters after the
// columns), so that one statement serves every object; elsewhere they stand in the text.
struct TObjectRows {
  QString Condition;
  // Left empty when the values stand in the text; ReadObjectRows chooses the kind of read by this.
  TQXO_DF_TabDef Params;
  QStringList Values;
};

// AColumns must be the field count of the table that takes the rows, counted when its fields are
// final, since the parameters are numbered on from the columns. With 12 columns the condition
// reads (PRJ_ID = :P12) AND (LOCID = :P13).
TObjectRows ObjectRows(const TQXOBASDatabase& ALink, const QString& AProjectID, qint32 AObjectID, int AColumns) {
  TObjectRows rows;
  if (!ALink.QXO_KeepsReadStatements()) {
    rows.Condition = ALink.SQL_GetObjectIDCondition(AProjectID, AObjectID);
    return rows;
  }
  rows.Condition = QStringLiteral("(PRJ_ID = :P") + QString::number(AColumns) + QStringLiteral(") AND (LOCID = :P") +
                   QString::number(AColumns + 1) + u')';
  // Params and Values run in parallel: the project first, the object second, as in the condition.
  rows.Params.Add({QStringLiteral("PRJ_ID"), quardft_Memo, 0, 0, ftMemo, 0});
  rows.Params.Add({QStringLiteral("LOCID"), quardft_Int, 0, 0, ftInteger, 0});
  rows.Values = {AProjectID, QString::number(AObjectID)};
  return rows;
}

// A table without field definitions counts as zero columns.
int ColumnCount(IQuarloTable& ATable) { return ATable.GetFieldDefs_Intf() ? ATable.GetFieldDefs_Intf()->Count() : 0; }

// A table as one read sees it: its field definitions looked up once for the read (a table of
// shared definitions asks its object for its structure on every use; a read asks two to four
// times), everything else passed on. A read changes the field definitions' content at most,
// never which ones the table has.
class TReadTarget final : public IQuarloTable {
 public:
  // The pointer is fetched here once, so a table must already have its final field definitions
  // object when the target is built.
  explicit TReadTarget(IQuarloTable& ATable) : FTable(ATable), FFields(ATable.GetFieldDefs_Intf()) {}
  IQuarloRecord* AppendRecord_Intf(qint32 ARecordID) override { return FTable.AppendRecord_Intf(ARecordID); }
  IQuarloRecord* GetRecord_Intf(int AIndex) override { return FTable.GetRecord_Intf(AIndex); }
  int GetRecordCount() const override { return FTable.GetRecordCount(); }
  void DeleteRecord(int AIndex) override { FTable.DeleteRecord(AIndex); }
  IQuarloRecord* FindRecordByFieldValue(int AFieldIndex, const QString& AValue) override {
    return FTable.FindRecordByFieldValue(AFieldIndex, AValue);
  }
  void ClearRecords() override { FTable.ClearRecords(); }
  IQuarloFieldDefs* GetFieldDefs_Intf() override { return FFields; }

 private:
  IQuarloTable& FTable;
  IQuarloFieldDefs* const FFields;
};

// Reads ASQL, whose condition is ARows', into ATable.
void ReadObjectRows(TQXOBASDatabase& ALink, const QString& ASQL, IQuarloTable& ATable, const TObjectRows& ARows,
                    qint32 ARecIDField, TReadTableContentOptions AOptions) {
  TReadTarget target(ATable);
  // Bound rows bring their parameters along. Otherwise the column count is handed over and the
  // condition already holds the values.
  if (ARows.Params.Count() > 0)
    TableDB_ReadBoundTableContent(ALink, ASQL, target, ARows.Params, ARows.Values, ARecIDField, AOptions);
  else
    TableDB_ReadTableContent(ALink, ASQL, target, ARecIDField, ColumnCount(target), AOptions);
}

// The rows of a read statement with bound values (kept as the reads of tables are).
QList<QVariantList> BoundRows(TQXOBASDatabase& ALink, const QString& ASQL, const QVariantList& AValues) {
  // The call delivers column names as well; they are dropped, so callers address values by their
  // position in the SELECT.
  QStringList columns;
  QList<QVariantList> rows;
  ALink.QXO_ReadBoundRows(ASQL, AValues, columns, rows);
  return rows;
}

// The busy cursor for the length of a scope, also when an error leaves it.
struct TBusyCursor {
  TBusyCursor() { BeginWaitCursor(); }
  ~TBusyCursor() { EndWaitCursor(); }
  // Not copyable, so that each begin is matched by exactly one end.
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};
}  // namespace

// Starts with no caches. Until InitQuarloObjectsCache runs, lookups of type definitions give
// nullptr.
void TGClass_DBData_Object::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FObjectTypeDefinitionsCache.reset();
  FQuarloObjectsCache.reset();
}

// Takes things down in reverse: the objects cache goes before the type definitions cache, and both
// go before the base class is released.
void TGClass_DBData_Object::FreeRuntime() {
  FQuarloObjectsCache.reset();
  FObjectTypeDefinitionsCache.reset();
  TG_Quarlo::FreeRuntime();
}

// Empties the cache but keeps it, so definitions can be added again without another
// InitQuarloObjectsCache.
void TGClass_DBData_Object::ClearObjectTypeDefinitionsCache() {
  if (FObjectTypeDefinitionsCache) FObjectTypeDefinitionsCache->FreeAll();
}

// Without a cache the result is nullptr and AResultGUID keeps the value the caller gave it.
TGClass_ObjectTypeDefinitions* TGClass_DBData_Object::AddDifferentObjectTypeDefinitions(
    TGClass_ObjectTypeDefinitions* ASourceDefinition, quint8 ACacheOptions, QString& AResultGUID) {
  if (!FObjectTypeDefinitionsCache) return nullptr;
  return FObjectTypeDefinitionsCache->AddDifferentObjectTypeDefinitions(ASourceDefinition, ACacheOptions, AResultGUID);
}

TGClass_ObjectTypeDefinitions* TGClass_DBData_Object::FindObjectTypeDefinitions(const QString& AGUID) {
  return FObjectTypeDefinitionsCache ? FObjectTypeDefinitionsCache->FindObjectTypeDefinitions(AGUID) : nullptr;
}

// Creates just what is missing, so a repeated call leaves existing caches and their contents
// alone.
void TGClass_DBData_Object::InitQuarloObjectsCache() {
  if (!FObjectTypeDefinitionsCache) FObjectTypeDefinitionsCache = TGClass_ObjectTypeDefinitionsCache::CreateRuntime(this);
  if (!FQuarloObjectsCache) FQuarloObjectsCache = TGClass_QuarloObjectsCache::CreateRuntime(this);
}

// --- loading -----------------------------------------------------------------------------

void TGClass_DBData_Object::OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                            const QString& AProjectID, qint32 AObjectID) {
  // Two empty sets mean no filter: nothing is skipped, and an empty load set admits all table
  // types.
  OBJECT_LoadData(ADatabase, AQuarloObject, AProjectID, AObjectID, TLTO_TabSet(), TLTO_TabSet());
}

void TGClass_DBData_Object::OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                            const QString& AProjectID, qint32 AObjectID, const TLTO_TabSet& ALoadTabs,
                                            const TLTO_TabSet& ASkipTabs) {
  // Option bits 0 and an empty unit system: defaults are fetched, values stay in their stored
  // units and no points are locked.
  OBJECT_LoadData(ADatabase, AQuarloObject, AProjectID, AObjectID, ALoadTabs, ASkipTabs, 0, QString());
}

// Brings the object from the database to a usable state. The steps build on each other, so their
// order matters. An exception from any of them is rethrown with the message that the object could
// not be opened; the object may then be partly filled and should not be used further.
void TGClass_DBData_Object::OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                            const QString& AProjectID, qint32 AObjectID, const TLTO_TabSet& ALoadTabs,
                                            const TLTO_TabSet& ASkipTabs, TObjectLoadOptionSet AObjectLoadOptions,
                                            const QString& AUnitSystem) {
  const TBusyCursor busy;
  try {
    // The object's reads, its defaults' among them, in one read transaction.
    std::optional<TQXOReadScope> scope;
    // Held in an optional because there may be no link to open it on. Declared inside the try, it
    // has ended by the time the handler runs.
    if (ADatabase.QXODatabase()) scope.emplace(*ADatabase.QXODatabase());
    TObjectLOCRegistryItem* item = ADatabase.OBJECT_LOCRegistryItemNeeded(AProjectID, AObjectID);
    const QString objectType = item->ObjectType();
    // The type must be registered in the database already; its linked types are
    // registered with it.
    TObjectTypeRegisterOptions registerOptions = otrop_MustExist;
    // The load options are bit positions and need the shift, whereas the register options are
    // ready-made flags that are combined directly.
    if (AObjectLoadOptions & (1u << oblopt_bit_LoadTabsDictionaries)) registerOptions |= otrop_LoadTabsDictionaries;
    if (AObjectLoadOptions & (1u << oblopt_bit_NoRegisterDictionaries))
      registerOptions |= otrop_WithoutLoadingDictionaries;
    ADatabase.OBJECT_PrepareLinkedObjectTypes(objectType, nullptr, AProjectID, registerOptions, ALoadTabs, ASkipTabs);
    TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions();
    // Tested before the object is touched, so an unknown type fails with its own message instead
    // of giving an object without tables.
    if (!definitions || !definitions->HasObjectType(objectType, false))
      throw EQuarloError::CreateResFmt(QX_ObjectTypeNotDefined, {objectType});
    if (!(AObjectLoadOptions & (1u << oblopt_bit_WithoutGeneralDataDefaults)))
      LOCDEF_GetDefaults(ADatabase, objectType, AProjectID);
    // Must come before the tables are read: the readers take the project, the object number and
    // the type descriptor from the object itself.
    AQuarloObject.RUNTIME_InitialisationLoadFromProject(ADatabase.PROJECT_ProjectGUID(AProjectID), AProjectID,
                                                        quint32(AObjectID), definitions, objectType,
                                                        item->CreaDate(), item->ObjectOpt());
    OBJECT_ReadTables(ADatabase, AQuarloObject, ALoadTabs, ASkipTabs, QStringLiteral("LOC_"));
    // With type 11 in the skip set this becomes false, and OBJECT_CheckLoadDataSeqData will read
    // the values when they are first needed.
    AQuarloObject.DataSeqDataLoaded = !ASkipTabs.test(kDataSequenceValues);
    AQuarloObject.TABLES_RemoveEmptyTables();
    // Values just read equal those in the database and must not count as changes to be saved.
    AQuarloObject.TABLES_ResetUpdateFlags();
    if (!AUnitSystem.isEmpty()) {
      // Tested before conversion starts, so an unknown unit system does not leave values half
      // converted.
      if (!UnitSystemKnown(AUnitSystem)) throw EQuarloError::CreateResFmt(QX_UnitSystemUnknown, {AUnitSystem});
      AQuarloObject.UNITSYSTEM_ConvertValues(AUnitSystem);
    }
    if (AObjectLoadOptions & (1u << oblopt_bit_RemoveParameterViews))
      AQuarloObject.UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
    // In this mode the piezometer tables of the categories are left out, since the temporary
    // tables are prepared further down.
    if (AObjectLoadOptions & (1u << oblopt_bit_LockMeasurementPoints))
      OBJECT_MarkLockedINV(ADatabase, AQuarloObject, lim_OnLoad);
    AQuarloObject.RUNTIME_PrepareTempTables();
    AQuarloObject.RUNTIME_SpecialInitsAfterLoad();
  } catch (const std::exception& e) {
    // The rethrow keeps the cause and adds which action failed.
    ReRaiseWithDetailRes(e, 1, QX_ObjectCouldNotOpen);
  }
}

// Loads the data sequence values left out by an earlier load. It costs nothing once they are
// there, so it can be called before each use of them.
void TGClass_DBData_Object::OBJECT_CheckLoadDataSeqData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject) {
  if (AQuarloObject.DataSeqDataLoaded) return;
  TProgressScope progress(QX_LoadObject, 2);
  TProgressScope::Step(ResStr(QX_DataSequences) + QStringLiteral("..."));
  // The load set holds type 11 alone and the skip set is empty, so tables already in the object
  // are not read again, and an object with blobs takes the blob path.
  OBJECT_ReadTables(ADatabase, AQuarloObject, TabSetOf({kDataSequenceValues}), TLTO_TabSet(), QStringLiteral("LOC_"));
  // Resets the flags of this table alone; unsaved changes in the object's other tables keep
  // theirs. The object may have no such table.
  if (TGClass_Table* values = AQuarloObject.TABLES_FindTableByType(kDataSequenceValues))
    values->STATE_ResetUpdateFlags(false, AQuarloObject.DATASEQ_HasBlobs());
  AQuarloObject.TTABS_CreateTempTableSet(CatT_DataSequence);
  // Set last: if a step above throws, the flag stays false and the next call tries again.
  AQuarloObject.DataSeqDataLoaded = true;
}

// Reads the general data afresh and copies it into the records the object already holds. The rows
// first go into a temporary table, so a row missing in the database leaves the loaded values as
// they are.
void TGClass_DBData_Object::OBJECT_RefreshGeneralDataFromDatabase(TGClass_Database& ADatabase,
                                                                  TGClass_QuarloObject& AQuarloObject) {
  const TBusyCursor busy;
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  TQXOReadScope scope(link);
  for (TGClass_TableStructure* structure :
       ADatabase.ObjectTypeDefinitions()->ObjectTypeCoreStructures(AQuarloObject.ObjectDescriptor(), 1)) {
    TGClass_Table* loaded = AQuarloObject.TABLES_FindTable(structure->StructureDescriptor());
    // Tables that were not loaded, or hold no record, are not filled here; there is no record to
    // copy into.
    if (!loaded || loaded->RecordCount() == 0) continue;
    TQuarloPtr<TGClass_Table> temp = TGClass_Table::CreateRoot();
    {
      // Added before the structure is copied, so the copy carries PRJ_ID too. The end of the block
      // takes it out of the shared structure, while the copy keeps it until its column is removed
      // below.
      TPrjIDField prjID(*structure);
      temp->TableStructureInstance()->AssignClass(structure);
      const TObjectRows rows = ObjectRows(link, AQuarloObject.Params()->ProjectID(), qint32(AQuarloObject.ObjectID()),
                                          ColumnCount(*temp));
      QString param;
      const QString sql = link.QXO_CreateSimpleSelect(PoolTable(QStringLiteral("LOC_"), structure->StructureDescriptor()),
                                                      false, QStringLiteral("*"), rows.Condition, QString(), param);
      ReadObjectRows(link, sql, *temp, rows, structure->FieldRECIDPhysicalIndex(), rtcoo(rtcoo_AllowAlternateOrder));
    }
    if (temp->RecordCount() == 0) continue;
    // The order matters: removing PRJ_ID moves the other columns down by one, and the two clears
    // then hit the first two fields of the structure. Cleared beforehand, PRJ_ID and just one of
    // them would be emptied.
    temp->RemoveColumn(0);
    temp->ClearColumn(0);
    temp->ClearColumn(1);
    // General data is one record per object, so the first row is the one that counts.
    loaded->GetRecord(0)->AssignValues(*temp->GetRecord(0));
  }
}

// Sends each table structure of the object's type to the reader that fits it. APool is the prefix
// of the table names, LOC_ for objects and DEF_ for defaults. The result is true when
// OBJECT_ReadTable found rows; geometry, blobs, class data and BISBAY layers do not affect it.
bool TGClass_DBData_Object::OBJECT_ReadTables(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                              const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs,
                                              const QString& APool) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  // One read transaction for the object's reads.
  TQXOReadScope scope(link);
  bool result = false;
  // Type 10 in both sets is a signal, not a contradiction: it switches the skip set off and leaves
  // the choice to the load set. With load {10, 11} and skip {10}, headers and values are both read
  // as plain rows.
  const bool readValueRows = ALoadTabs.test(kDataSequenceHeaders) && ASkipTabs.test(kDataSequenceHeaders);
  const bool bisbay = IsBISBAY(ADatabase);
  // The BISBAY tables are read when the sets ask for a layer table.
  bool bisbayLayers = false;
  bool readBlobs = false;
  bool classData = false;
  const bool defaultsPool = APool.compare(QStringLiteral("DEF_"), Qt::CaseInsensitive) == 0;
  const QList<TGClass_TableStructure*> structures =
      ADatabase.ObjectTypeDefinitions()->ObjectTypeCoreStructures(AQuarloObject.ObjectDescriptor(), -1);
  for (TGClass_TableStructure* structure : structures) {
    const int type = structure->TableType();
    // The sets cover types 0 to 255. A type such as 300 cannot be skipped by the skip set, but any
    // non-empty load set leaves it out; the range test also keeps it from being looked up in the
    // sets.
    if (type < 256 && ASkipTabs.test(type) && !readValueRows) continue;
    if (ALoadTabs.any() && (type > 255 || !ALoadTabs.test(type))) continue;
    // What the object's condition is followed by.
    QString condition;
    // A descriptor set on the object narrows the load to that one table, whatever else the sets
    // admit.
    if (!AQuarloObject.LoadSingleTableDescriptor.isEmpty()) {
      if (structure->StructureDescriptor().compare(AQuarloObject.LoadSingleTableDescriptor, Qt::CaseInsensitive) != 0)
        continue;
      // Record 0 stands for the whole table. Record 7 gives " AND (RECID = 7)", which starts with
      // AND because it is appended to the object's condition.
      if (AQuarloObject.LoadSingleTableRecordID != 0)
        condition = QStringLiteral(" AND (RECID = ") + QString::number(AQuarloObject.LoadSingleTableRecordID) + u')';
    }
    // Marked before reading, so a type that was asked for counts as loaded even if the database
    // has no rows for it.
    if (type < 256) AQuarloObject.LoadedTableTypes.set(type);
    // One later call fills the layer tables together, so here it is enough to note that one of
    // them was asked for.
    if (bisbay && (type == 2 || type == 18 || type == 19)) {
      bisbayLayers = true;
      continue;
    }
    // Values kept as blobs are read through the header rows. The exception is type 11 in the load
    // set with type 10 in the skip set, which asks for the value table's own rows.
    if (type == kDataSequenceValues && AQuarloObject.DATASEQ_HasBlobs() &&
        !(ALoadTabs.test(kDataSequenceValues) && ASkipTabs.test(kDataSequenceHeaders))) {
      readBlobs = true;
      continue;
    }
    if (structure->Description()->IsEGISGeometryData()) {
      OBJECT_ReadGeometryTable(ADatabase, AQuarloObject, *structure, condition, APool);
    } else if (structure->Description()->IsClassData()) {
      // Class data has no defaults table.
      if (!defaultsPool) classData = true;
    } else {
      OBJECT_ReadTable(ADatabase, AQuarloObject, *structure, condition, APool, result);
    }
  }
  // These readers wait for the loop to end because they use what it read: the layers need the
  // object's PKEY, and the blobs need the sequence headers.
  if (bisbayLayers) OBJECT_ReadBISBAYLayers(ADatabase, AQuarloObject);
  if (readBlobs) OBJECT_ReadDataSequenceBlobs(ADatabase, AQuarloObject);
  if (classData) OBJECT_ReadClassData(ADatabase, AQuarloObject, APool);
  return result;
}

// Reads one ordinary table by creating it, filling it from the pool's table and deleting it again
// if no rows came. AResult is set to true on success and otherwise left alone, so it adds up over
// several calls.
void TGClass_DBData_Object::OBJECT_ReadTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                             TGClass_TableStructure& AStructure, const QString& ACondition,
                                             const QString& APool, bool& AResult) {
  const QString descriptor = AStructure.StructureDescriptor();
  const QString tableName = PoolTable(APool, descriptor);
  // An order defined for the object type takes precedence; the structure's own sort field is the
  // fallback.
  QString order = ADatabase.ObjectTypeDefinitions()->GetObjectTypeVarsSQLOrder(AQuarloObject.ObjectDescriptor(), descriptor);
  if (order.isEmpty()) order = AStructure.GetDatabaseReadSortFieldName();
  // A table from an earlier read is dropped first, so that reading twice replaces the rows instead
  // of appending them.
  if (HoldsAnyTable(AQuarloObject) && AQuarloObject.TABLES_FindTable(descriptor))
    AQuarloObject.TABLES_DeleteTable(descriptor);
  TGClass_Table* table = nullptr;
  // A table of the shared definitions reads through their structure of its descriptor, never
  // through AStructure: the PRJ_ID field goes into AStructure only where the table takes a
  // copy of it, or where putting the field in and taking it out again changes AStructure (a
  // PRJ_ID field there already, field numbers out of order, which the removal renumbers).
  TGClass_TableStructure* const shared = AQuarloObject.FindCachedDataStructure(descriptor);
  // The table's fields as the table finds them: those of its own copy, else of the shared
  // structure of its descriptor (looked up once here).
  const auto tableFields = [&]() -> TGClass_FieldDefs* {
    // A table with a copy of its own is asked first, since its fields can differ from the shared
    // ones, for example after the defaults fields were assigned.
    if (TGClass_TableStructure* own = table->TableStructureInstance()) return own->FieldDefs();
    return (shared ? shared : table->GetTableStructure())->FieldDefs();
  };
  {
    // The block bounds the life of the PRJ_ID field: in before the table is created, so that a
    // copy includes it, and out before the columns are tidied below.
    std::optional<TPrjIDField> prjID;
    if (!shared || shared == &AStructure || AStructure.FieldDefs()->HasField(QStringLiteral("PRJ_ID")) ||
        !AStructure.FieldDefs()->FldCntOK())
      prjID.emplace(AStructure);
    table = AQuarloObject.TABLES_CreateObjectTable(&AStructure);
    if (!table) return;
    if (APool.compare(QStringLiteral("DEF_"), Qt::CaseInsensitive) == 0) {
      // Only structures with defaults fields have a defaults table; the empty table stays.
      if (!AStructure.DefaultTableFieldDefs) return;
      // The defaults table may have other columns than the object's table, so the table's own copy
      // takes over that field list. This must precede the column count.
      if (TGClass_TableStructure* own = table->TableStructureInstance(); own && own->FieldDefs())
        own->FieldDefs()->AssignClass(AStructure.DefaultTableFieldDefs.get());
    }
    TQXOBASDatabase& link = *ADatabase.QXODatabase();
    TGClass_FieldDefs* fields = tableFields();
    // Counted after the field list is final; a count taken earlier would give the bound parameters
    // the wrong numbers.
    const TObjectRows rows = ObjectRows(link, AQuarloObject.Params()->ProjectID(), qint32(AQuarloObject.ObjectID()),
                                        fields ? fields->Count() : 0);
    QString param;
    const QString sql =
        link.QXO_CreateSimpleSelect(tableName, false, QStringLiteral("*"), rows.Condition + ACondition, order, param);
    ReadObjectRows(link, sql, *table, rows, AStructure.FieldRECIDPhysicalIndex(), rtcoo(rtcoo_AllowAlternateOrder));
  }
  if (table->RecordCount() == 0) {
    AQuarloObject.TABLES_DeleteTable(descriptor);
    return;
  }
  AResult = true;
  // A table on shared definitions may not show PRJ_ID at position 0, and removing column 0 there
  // would lose a real field.
  if (TGClass_FieldDefs* fields = tableFields(); fields && fields->FindFieldIndex(QStringLiteral("PRJ_ID")) == 0)
    table->RemoveColumn(0);
  table->ClearColumn(0);
  table->ClearColumn(1);
  // Orders the values by sequence and, within a sequence, by depth. Skipped when the table lacks
  // one of the two fields, as the index is then negative.
  if (AStructure.TableType() == kDataSequenceValues) {
    const int depth = table->FindFieldIndex(QStringLiteral("DEPTH"));
    const int sequence = table->FindFieldIndex(QStringLiteral("SNDID"));
    if (depth >= 0 && sequence >= 0) table->SortByField(sequence, depth, false, false);
  }
}

// Builds the value rows from the blobs stored with the sequence headers, one query per header. The
// headers must already be in the object; without their table nothing happens.
void TGClass_DBData_Object::OBJECT_ReadDataSequenceBlobs(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject) {
  TGClass_Table* headers = AQuarloObject.TABLES_FindTableByType(kDataSequenceHeaders);
  if (!headers) return;
  TGClass_Table* values = AQuarloObject.TABLES_TableNeeded(kDataSequenceValues);
  if (!values) return;
  // Rows from an earlier read would otherwise stay beside the new ones.
  values->ClearRecords();
  const QString descriptor = headers->StructureDescriptor();
  const QString tableName = PoolTable(QStringLiteral("LOC_"), descriptor);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  // The values are bound, so the same statement text serves all headers; just the table name is
  // put into it.
  const QString sql = QStringLiteral("SELECT SNDDATA FROM ") + link.QXO_GetSchemaTabName(tableName) +
                      QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ? AND SNDID = ?");
  const int depth = values->FindFieldIndex(QStringLiteral("DEPTH"));
  for (int i = 0; i < headers->RecordCount(); ++i) {
    // Field 2 of a header holds the number that is matched with SNDID.
    const qint32 sequence = headers->GetRecord(i)->GetValueInt(2);
    const QList<QVariantList> rows =
        BoundRows(link, sql, {AQuarloObject.Params()->ProjectID(), qint64(AQuarloObject.ObjectID()), qint64(sequence)});
    // Stays empty for a missing row, a NULL or a blob of no length; the sequence is still passed
    // on, with no text.
    QString text;
    if (!rows.isEmpty() && !rows.first().isEmpty() && !rows.first()[0].isNull()) {
      const QByteArray blob = rows.first()[0].toByteArray();
      if (!blob.isEmpty()) text = DataSequenceBlobText(blob);
    }
    values->AddDataSequenceBlobString(sequence, text);
    if (depth >= 0) values->SortBySingleField(depth, u'N');
  }
}

// Goes through the structures of the type again and hands over those that carry class data. Tables
// without class data are served by the other readers.
void TGClass_DBData_Object::OBJECT_ReadClassData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                 const QString& APool) {
  const QList<TGClass_TableStructure*> structures =
      ADatabase.ObjectTypeDefinitions()->ObjectTypeCoreStructures(AQuarloObject.ObjectDescriptor(), -1);
  for (TGClass_TableStructure* structure : structures)
    if (structure->Description()->IsClassData()) OBJECT_ReadClassDataTable(ADatabase, AQuarloObject, *structure, APool);
}

// Loads the class data object of a table from a single blob. The blob is fetched before the table
// is created, so an object with nothing stored gets no table from here.
void TGClass_DBData_Object::OBJECT_ReadClassDataTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                      TGClass_TableStructure& AStructure, const QString& APool) {
  const QString descriptor = AStructure.StructureDescriptor();
  const QString tableName = PoolTable(APool, descriptor);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const QList<QVariantList> rows =
      BoundRows(link,
                QStringLiteral("SELECT GCLASSDATA FROM ") + link.QXO_GetSchemaTabName(tableName) +
                    QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ?"),
                {AQuarloObject.Params()->ProjectID(), qint64(AQuarloObject.ObjectID())});
  if (rows.isEmpty() || rows.first().isEmpty() || rows.first()[0].isNull()) return;
  const QByteArray blob = rows.first()[0].toByteArray();
  if (blob.isEmpty()) return;
  TGClass_Table* table = AQuarloObject.TABLES_CreateObjectTable(descriptor);
  if (!table) return;
  TG_Quarlo* classData = table->TableClassData();
  if (!classData) return;
  LoadClassDataFromBlobKeepingPacked(*classData, blob, AStructure.TableType() == kBinaryClassData);
  // Called once the content is complete, so the class data can do its follow-up work on loaded
  // values.
  classData->GObjectClassData_AfterLoad();
}

// Reads geometry rows through a fixed column list. PRJ_ID is not selected, so the structure needs
// no extra field and no column has to be removed afterwards.
void TGClass_DBData_Object::OBJECT_ReadGeometryTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                     TGClass_TableStructure& AStructure, const QString& ACondition,
                                                     const QString& APool) {
  const QString descriptor = AStructure.StructureDescriptor();
  const QString tableName = PoolTable(APool, descriptor);
  TGClass_Table* table = AQuarloObject.TABLES_CreateObjectTable(descriptor);
  if (!table) return;
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const TObjectRows rows =
      ObjectRows(link, AQuarloObject.Params()->ProjectID(), qint32(AQuarloObject.ObjectID()), ColumnCount(*table));
  QString param;
  const QString sql = link.QXO_CreateSimpleSelect(tableName, false, QStringLiteral("LOCID, RECID, GEOWKT"),
                                                  rows.Condition + ACondition, QString(), param);
  ReadObjectRows(link, sql, *table, rows, -1, 0);
}

// --- layers of a BISBAY database -----------------------------------------------------------

namespace {
// The text of a value read from a BISBAY table (empty for NULL).
QString BISBAYText(const QVariantList& ARow, int AIndex) {
  // A row shorter than expected gives an empty text as well, so callers can ask for columns a
  // table may not have.
  if (AIndex < 0 || AIndex >= ARow.size() || ARow[AIndex].isNull()) return QString();
  return ARow[AIndex].toString().trimmed();
}

// A stored depth divided by ADivisor, with ADecimals places and "." whatever the locale;
// empty when the value is no number.
QString BISBAYDepth(const QVariantList& ARow, int AIndex, double ADivisor, int ADecimals) {
  // For example "1250" with divisor 100 and 3 places becomes 12.500, and "12,5" with divisor 1 and
  // 2 places becomes 12.50. NULL stays empty instead of turning into depth 0.
  QString text = BISBAYText(ARow, AIndex);
  text.replace(u',', u'.');
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok ? FloatToStrFixedDot(value / ADivisor, ADecimals) : QString();
}

// The auxiliary record field that carries the BISBAY row key while the layers are built.
constexpr int kBISBAYRowKeyField = 4711;
}  // namespace

// The parameter takes the object's PKEY.
QString TGClass_DBData_Object::BISBAY_TypeRowsSelect(const TQXODatabase& ALink) {
  QString param;
  return ALink.QXO_CreateSimpleSelect(PoolTable(QString(), QStringLiteral("BIS_TYP")), false, QStringLiteral("*"),
                                      QStringLiteral("MASTERKEY=?"), QString(), param);
}

// Sorted by lower depth, so main layers are created from top to bottom; for BOBISBAY, SBESTFOLGE
// decides between rows of equal depth. The parameter takes the key of a type row.
QString TGClass_DBData_Object::BISBAY_LayerRowsSelect(const TQXODatabase& ALink, bool ABOBISBAY) {
  QString param;
  return ALink.QXO_CreateSimpleSelect(
      PoolTable(QString(), ABOBISBAY ? QStringLiteral("BIS_BOSCH") : QStringLiteral("BIS_BKSCH")), false,
      QStringLiteral("*"), QStringLiteral("FKEY = ?"),
      ABOBISBAY ? QStringLiteral("TEUFE_BIS,SBESTFOLGE") : QStringLiteral("TEUFE_BIS"), param);
}

// Turns the BISBAY rows into the program's own layer tables. Each type row becomes a version; its
// layers are built in that version's temporary table, where parts can be attached to their main
// layers, and are then added to the one layer table together with the version number.
void TGClass_DBData_Object::OBJECT_ReadBISBAYLayers(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject) {
  const QString pkey = AQuarloObject.GENDATA_GetFieldContent(QStringLiteral("PKEY"));
  if (pkey.isEmpty()) return;
  const bool bobisbay = AQuarloObject.ObjectDescriptor().compare(QStringLiteral("BOBISBAY"), Qt::CaseInsensitive) == 0;
  // BOBISBAY depths are taken as stored, while the others are divided by 100 and keep 3 places.
  const double divisor = bobisbay ? 1.0 : 100.0;
  const int decimals = bobisbay ? 2 : 3;
  TGClass_Table* typeTable =
      AQuarloObject.TABLES_TableNeeded(bobisbay ? QStringLiteral("BOBISTYP") : QStringLiteral("BKBISTYP"));
  TGClass_Table* layerTable =
      AQuarloObject.TABLES_TableNeeded(bobisbay ? QStringLiteral("BOBISSCH") : QStringLiteral("BKBISSCH"));
  if (!typeTable || !layerTable) return;
  TGClass_TableStructure* layerStructure = AQuarloObject.TableStructureOf(layerTable);
  if (!layerStructure) return;
  const int layerFieldCount = layerTable->GetFieldDefs_Intf() ? layerTable->GetFieldDefs_Intf()->Count() : 0;
  const int typeFieldCount = typeTable->GetFieldDefs_Intf() ? typeTable->GetFieldDefs_Intf()->Count() : 0;
  const int layerIDField = layerStructure->GetDepthLayerIDFld();
  const int depthFromField = layerStructure->GetDepthFromFldNr();
  const int depthToField = layerStructure->GetDepthToFldNr();
  // Stays -1 for the other object type, which turns off the numbering further down.
  const int sequenceField = bobisbay ? layerTable->FindFieldIndex(QStringLiteral("SBESTFOLGE")) : -1;
  TQXOBASDatabase& link = *ADatabase.QXODatabase();

  // The type rows of the master key, numbered from 1.
  const TGClass_Database::TBoundRows typeRows = TGClass_Database::SelectBound(link, BISBAY_TypeRowsSelect(link), {pkey});
  int versions = 0;
  for (const QVariantList& row : typeRows.Rows) {
    ++versions;
    TGClass_Record* record = typeTable->AppendObjectRecord();
    record->SetValue(2, QString::number(versions));
    record->SetValue(3, BISBAYText(row, 0));
    // Field f takes column f - 2, so field 4 gets column 2; column 0 already went into field 3,
    // and column 1 is not copied. The loop ends at the shorter of field list and row.
    for (int f = 4; f < typeFieldCount && f - 2 < row.size(); ++f) record->SetValue(f, BISBAYText(row, f - 2));
  }

  const QString layerSelect = BISBAY_LayerRowsSelect(link, bobisbay);
  // Columns 4 and 5 are the upper and lower depth. Column 6 is not copied here; it holds the key
  // of the main layer and steers the two passes below.
  auto fill = [&](TGClass_Record* ARecord, const QVariantList& ARow) {
    if (depthFromField >= 0) ARecord->SetValue(depthFromField, BISBAYDepth(ARow, 4, divisor, decimals));
    if (depthToField >= 0) ARecord->SetValue(depthToField, BISBAYDepth(ARow, 5, divisor, decimals));
    // Column 7 goes into the field right after the lower depth, column 8 into the next and so on,
    // so the fields must stand in the order of the database columns.
    for (int k = 0; depthToField >= 0 && k < layerFieldCount - 7 && 7 + k < ARow.size(); ++k)
      ARecord->SetValue(depthToField + 1 + k, BISBAYText(ARow, 7 + k));
    // Remembered so that parts can find their main layer by its key in the second pass.
    ARecord->SetValue(kBISBAYRowKeyField, BISBAYText(ARow, 0));
  };
  for (int v = 1; v <= versions; ++v) {
    int masterIndex = -1;
    TGClass_Table* version = AQuarloObject.CATTABS_VersionNeeded(CatT_LayerDescription, v, masterIndex);
    TGClass_Table* master = AQuarloObject.CATTABS_FindMasterTable(CatT_LayerDescription);
    if (!version || !master || masterIndex < 0) continue;
    TGClass_Record* masterRecord = master->GetRecord(masterIndex);
    // The master table may be another table than the type table; the type row is then found by its
    // record ID.
    TGClass_Record* typeRecord =
        master == typeTable ? masterRecord : typeTable->FindRecordByRecordID(masterRecord->RecordID);
    if (!typeRecord) continue;
    // Field 3 of the type row holds the key that the layer rows refer to in FKEY.
    const TGClass_Database::TBoundRows layerRows =
        TGClass_Database::SelectBound(link, layerSelect, {typeRecord->GetValue(3)});
    // Main layers first, then the parts of a layer under their main layer's layer id.
    for (const QVariantList& row : layerRows.Rows)
      if (BISBAYText(row, 6) == QStringLiteral("0")) fill(version->CreateLayerRecord(-1, -1), row);
    // A second pass is needed because the rows come by depth, and a part can stand before its main
    // layer.
    for (const QVariantList& row : layerRows.Rows) {
      const QString mainKey = BISBAYText(row, 6);
      if (mainKey == QStringLiteral("0")) continue;
      TGClass_Record* main = nullptr;
      // Stops at the first match. Parts created earlier in this pass are searched as well; a part
      // whose key matches no record is left out.
      for (int i = 0; i < version->RecordCount() && !main; ++i)
        if (version->GetRecord(i)->GetValue(kBISBAYRowKeyField) == mainKey) main = version->GetRecord(i);
      if (main) fill(version->CreateLayerRecord(main->GetValueInt(layerIDField), -1), row);
    }
    for (int i = 0; i < version->RecordCount(); ++i) {
      TGClass_Record* moved = layerTable->AddRecord(version->GetRecord(i));
      // Field 2 ties the layer to its version, the same number the type row got above.
      moved->SetValue(2, QString::number(v));
      // Numbers the layers from 1 in the order of the version table, which replaces the value read
      // from the database.
      if (sequenceField >= 0) moved->SetValue(sequenceField, QString::number(i + 1));
    }
    version->ClearRecords();
  }
  // The records were built in several version tables, so their IDs are counted anew once all of
  // them are in.
  layerTable->TableData()->RecordIDs_RecountIDs();
  // The temporary tables served just to build the layers, whose rows now stand in the layer table.
  AQuarloObject.TTABS_RemoveTempTables(CatT_LayerDescription);
}

// --- locked measuring points -----------------------------------------------------------------

void TGClass_DBData_Object::OBJECT_MarkLockedINV(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                 TPJO_LockInvMode ALockInvMode) {
  const QString projectID = AQuarloObject.Params()->ProjectID();
  const qint32 objectID = qint32(AQuarloObject.ObjectID());
  TStringList measurements, documents;
  // Each list is queried when the database has the matching tables; otherwise it stays empty and
  // locks nothing.
  if (ADatabase.MeasurementDescription() && ADatabase.MeasurementDescription()->DataTypes()->ItemCount() > 0)
    ADatabase.INFO_ObjectDetailsINVIDs(projectID, objectID, measurements);
  if (ADatabase.HasDocumentTables()) ADatabase.INFO_ObjectDetailsADCIDs(projectID, objectID, documents);
  auto mark = [&](TGClass_Record* ARecord, const QString& AINVID) {
    // Measurements are tested before documents, so a point that has both is marked as having
    // measurements.
    if (AINVID.isEmpty())
      ARecord->RecordLockType = rlockt_None;
    else if (measurements.IndexOf(AINVID) >= 0)
      ARecord->RecordLockType = rlockt_HasMeasurements;
    else if (documents.IndexOf(AINVID) >= 0)
      ARecord->RecordLockType = rlockt_HasDocuments;
    else
      ARecord->RecordLockType = rlockt_None;
  };
  auto markTable = [&](TGClass_Table* ATable, int AINVIDField) {
    // Field index -1 means the table has no INVID field; its records keep their lock state.
    if (!ATable || AINVIDField < 0) return;
    for (int i = 0; i < ATable->RecordCount(); ++i) mark(ATable->GetRecord(i), ATable->GetRecord(i)->GetValue(AINVIDField));
  };
  for (int i = 0; i < AQuarloObject.DataTables()->Count(); ++i) {
    TGClass_Table* table = AQuarloObject.DataTables()->Table(i);
    TGClass_TableStructure* structure = AQuarloObject.TableStructureOf(table);
    if (!structure) continue;
    const int type = structure->TableType();
    // Types 6 and 29 are searched by field name, whereas type 9 keeps the ID at the fixed position
    // 2.
    if (type == 6 || type == 29) markTable(table, table->FindFieldIndex(QStringLiteral("INVID")));
    else if (type == 9) markTable(table, 2);
  }
  // Done at runtime only, when the piezometer tables of the category can exist; during a load they
  // have not been prepared yet.
  if (ALockInvMode == lim_OnRuntime)
    for (TGClass_Table* table : AQuarloObject.CATTABS_CategorieTables(CatT_Piezometer))
      markTable(table, table->FindFieldIndex(QStringLiteral("INVID")));
}
