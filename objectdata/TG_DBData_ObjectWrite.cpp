// The save side of the object data access: new objects, the registry row, and the table
// writer (command sets of changed records, tables replaced as a whole, registry rows of
// filters and samples, history rows, data-sequence blobs and class-data blobs).
//
// Every create and every save is one transaction of the connection: a failure rolls it
// back and leaves the stored object as it was. The table check (DDL) runs before the
// transaction, since MariaDB commits DDL implicitly. Object numbers and history numbers are
// taken inside the transaction; a unique-key error (another writer took the number in the
// meantime) takes the next one and tries again, and so does a busy answer of SQLite.
#include "objectdata/Quarlo.JoinedTransaction.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_ObjectSetCopy.h"

#include <QDate>
#include <optional>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "database/QXO_BASE.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {
// Table types as TableType() of a structure reports them. They steer the writers: 9 and 31 also
// feed registry tables, 10 and 11 belong to data sequences, 12 takes the link of a new object, 34
// gets a bare row at creation, and 37 chooses how class data is packed into its blob.
constexpr int kSamples = 9;
constexpr int kDataSequenceHeaders = 10;
constexpr int kDataSequenceValues = 11;
constexpr int kLinkTable = 12;
constexpr int kWellFilters = 31;
constexpr int kGeometry = 34;
constexpr int kBinaryClassData = 37;
// Records handed over in one execution when a table is replaced as a whole;
// OBJECT_ReplaceTableContent reuses one insert command and refills its records for each slice.
constexpr int kReplaceBatch = 500;
constexpr int kAccessUpdateFields = 127;
// The highest number an object may take within a project id: 9998 is still accepted, 9999 ends the
// creation with QX_ObjectNotCreated.
constexpr int kLastObjectNumber = 9998;
// The number of tries shared by object creation and the history writer; the error of the twentieth
// try goes to the caller.
constexpr int kNumberAttempts = 20;
constexpr quint16 kObjectGroundDescription = 1270;

// Message numbers for ResStr and the error classes; the first group also names the steps shown in
// the progress window.
constexpr quint16 QX_NewObject = 2318;
constexpr quint16 QX_RegisterObjectType = 1914;
constexpr quint16 QX_CreateObject = 2022;
constexpr quint16 QX_UpdateObjectRegistration = 2021;
constexpr quint16 QX_SaveObject = 2016;
constexpr quint16 QX_ProjectWriteProtected = 2011;
constexpr quint16 QX_ObjectNotCreated = 2013;
constexpr quint16 QX_StoreObjectData = 2020;
constexpr quint16 QX_WriteTableError = 10132;

const QString kPoolLOC = QStringLiteral("LOC_");
const QString kCRLF = QStringLiteral("\r\n");

// A unique-key violation reported by one of the servers: SQLite (any message text is
// English there, extended codes 2067 and 1555), PostgreSQL (SQLSTATE 23505), MariaDB (1062,
// 1586). The connection writes numeric codes in hexadecimal in front of the text.
bool IsUniqueKeyError(const std::exception& e) {
  // The codes are matched at the start of a line and with their colon, so digits inside a message
  // text do not count. Read as hexadecimal, 813 is 2067, 613 is 1555, 5bd1 is 23505, 426 is 1062
  // and 632 is 1586. The SQLite text is searched anywhere in the line, because it may stand behind
  // other words. Each line of the error is tried, since callers further in may have added detail
  // lines around the server's own.
  QStringList lines;
  ErrorLinesToStrings(e, lines);
  for (const QString& line : lines) {
    if (line.contains(QLatin1String("UNIQUE constraint failed"))) return true;
    for (const char* code : {"813: ", "613: ", "5bd1: ", "426: ", "632: "})
      if (line.startsWith(QLatin1String(code))) return true;
  }
  return false;
}

// A busy or locked answer of SQLite (5, 6 and the extended busy codes 261 and 517): another
// writer held the database longer than the connection waits; the creation tries again as
// after a unique-key error.
bool IsBusyError(const std::exception& e) {
  // Hexadecimal again: 105 is 261 and 205 is 517. Matching at the line start keeps "5: " from
  // being found inside "105: ", and the colon keeps it from matching the "5bd1: " of a unique-key
  // error.
  QStringList lines;
  ErrorLinesToStrings(e, lines);
  for (const QString& line : lines)
    for (const char* code : {"5: ", "6: ", "105: ", "205: "})
      if (line.startsWith(QLatin1String(code))) return true;
  return false;
}

// The progress window for the length of a scope; steps by message number.
void StepRes(quint16 AMessage) {
  // Without a progress window the step is dropped, so the data access also runs where nothing is
  // displayed.
  if (GAction) GAction->SetActionTxtInc(ResStr(AMessage));
}

bool IsBlobField(const TGClass_FieldDef* AField) { return AField && AField->FieldType() == quardft_Blob; }

// Turns the callers' last-field argument into an index that exists. A negative value means all
// fields; otherwise the smaller limit wins. With 12 fields, -1 gives 11 and 5 gives 5; with 4
// fields, 5 gives 3. Without fields the result is -1, and loops from 0 do not run.
int LastFieldIndex(const TGClass_FieldDefs& AFieldDefs, int ALastField) {
  const int last = AFieldDefs.Count() - 1;
  return ALastField < 0 ? last : qMin(ALastField, last);
}

// The core structures of the object's type, from the database's definitions (they carry
// the physical column types of the table check).
QList<TGClass_TableStructure*> TypeStructures(TGClass_Database& ADatabase, const TGClass_QuarloObject& AObject) {
  return ADatabase.ObjectTypeDefinitions()->ObjectTypeCoreStructures(AObject.ObjectDescriptor(), -1);
}

// Finds a structure by descriptor, ignoring case, among the type's own core structures. Null means
// that the object's type has no such table; the writers then leave that table out instead of
// failing.
TGClass_TableStructure* TypeStructure(TGClass_Database& ADatabase, const TGClass_QuarloObject& AObject,
                                      const QString& ADescriptor) {
  for (TGClass_TableStructure* s : TypeStructures(ADatabase, AObject))
    if (s->StructureDescriptor().compare(ADescriptor, Qt::CaseInsensitive) == 0) return s;
  return nullptr;
}

// The name goes into statement text as it stands and cannot be bound as a parameter, so it has to
// pass the name check before a statement is built from it.
QString TableNameOf(TGClass_Database& ADatabase, const QString& APool, const QString& ADescriptor) {
  const QString name = ADatabase.SQL_GetTableName(APool + ADescriptor);
  CheckQualifiedSQLName(name);
  return name;
}

bool AccessSplit(TGClass_Database& ADatabase) {
  return ADatabase.QXODatabase()->ProviderType() == ProviderType_MSAccess;
}

// A data record of the record: its values, RECID (field 1) the record id.
void AddDataRecord(TQXO_DF_ExecuteCommand& ACommand, const TGClass_Record& ARecord) {
  TQXO_DF_DataRecord* data = ACommand.AppendRecord();
  ARecord.AssignToDFRecord(*data);
  data->RecID = ARecord.RecordID;
  data->SetIntValue(1, ARecord.RecordID);
}

// The save order of the object model with this database behind it.
class TObjectSaveStore : public IQuarloObjectStore {
 public:
  // The store keeps references only, so it must not outlive the data access or the database;
  // OBJECT_SaveInTransaction creates it on the stack for one save. The reading half of the
  // interface does nothing here, except that asking for a registry item throws, because an empty
  // item could be mistaken for a real one.
  TObjectSaveStore(TGClass_DBData_Object& AAccess, TGClass_Database& ADatabase) : FAccess(AAccess), FDatabase(ADatabase) {}
  TObjectRegistryItem FetchRegistryItem(const QString&, quint32) override { throw std::logic_error("save only"); }
  void PrepareLinkedObjectTypes(const QString&, const QStringList&, TObjectLoadOptions) override {}
  void ReadGeneralDataDefaults(const QString&) override {}
  QString ProjectGUID(const QString&) override { return QString(); }
  const TGClass_ObjectTypeDefinitions* ObjectTypeDefinitions() override { return FDatabase.ObjectTypeDefinitions(); }
  void LoadTables(TGClass_QuarloObject&, const QStringList&, const QStringList&) override {}
  void ConvertUnits(TGClass_QuarloObject&, const QString&, bool) override {}
  void LockMeasurementPoints(TGClass_QuarloObject&) override {}
  // The failure mark is kept at the database, where OBJECT_SaveData also sets it for errors that
  // arise outside the save order, such as a failing table check or commit.
  void SetSaveFailedFlag(bool AFailed) override { FDatabase.SetLastSaveObjectFailed(AFailed); }
  // The registry row is updated, not inserted: for a new object OBJECT_CreateInTransaction has
  // already inserted it before the save order runs.
  void WriteRegistryRow(TGClass_QuarloObject& AObject) override {
    FAccess.OBJECT_LOCREGCmd(FDatabase, AObject, tecmd_update);
  }
  // Checked before the transaction began; a second check finds every table checked.
  void UpdateTableDefinitions(TGClass_QuarloObject& AObject) override {
    FDatabase.OBJECTTYPE_CheckObjectTypeLOCTables(AObject.ObjectDescriptor());
  }
  // The empty table set means no filter, so every core table of the type is considered; which of
  // them are written depends on their update flags.
  void WriteTables(TGClass_QuarloObject& AObject, TPJO_SaveLOCOptions AOptions) override {
    FAccess.OBJECT_WriteTables(FDatabase, AObject, TLTO_TabSet(), AOptions, kPoolLOC);
  }

 private:
  TGClass_DBData_Object& FAccess;
  TGClass_Database& FDatabase;
};
}  // namespace

// --- new objects ---------------------------------------------------------------------------

qint32 TGClass_DBData_Object::OBJECT_New(TGClass_Database& ADatabase, const QString& AObjectTypeDesc,
                                         QString& AProjectID) {
  // The short form creates without a link and with the initial save. AProjectID is passed on by
  // reference, so the caller sees the project id under which the object was really created.
  return OBJECT_New(ADatabase, AObjectTypeDesc, AProjectID, false, QString(), QString(), true);
}

qint32 TGClass_DBData_Object::OBJECT_NewToProject(TGClass_Database& ADatabase, const QString& AObjectTypeDesc,
                                                  const QString& AProjectID) {
  // Works on a copy because the creation may change the project id. Callers of this form get only
  // the object number back; one that must know the final project id has to use the overload with
  // the reference.
  QString projectID = AProjectID;
  return OBJECT_New(ADatabase, AObjectTypeDesc, projectID);
}

qint32 TGClass_DBData_Object::OBJECT_New(TGClass_Database& ADatabase, const QString& AObjectTypeDesc,
                                         QString& AProjectID, bool AWithLink, const QString& AInv,
                                         const QString& AInvT, bool ADoInitialInsert) {
  // The four steps are registering the type, creating the object, updating the registry and
  // saving. A repeated attempt reports its registry step again.
  TProgressScope progress(QX_NewObject, 4);
  try {
    if (!ADatabase.PROJECT_CanAddObjects(AProjectID)) throw EQuarloError::CreateRes(QX_ProjectWriteProtected);
    ADatabase.PROJECT_Needed(AProjectID);
    StepRes(QX_RegisterObjectType);
    ADatabase.OBJECT_PrepareLinkedObjectTypes(AObjectTypeDesc, nullptr, AProjectID,
                                              otrop_WithoutLoadingDictionaries,
                                              TLTO_TabSet(), TLTO_TabSet());
    // Everything that may change a table's structure runs before the transaction.
    ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(AObjectTypeDesc);
    // The system information is read ahead of the transaction, as the creation may write a
    // database version while it is open.
    if (!ADatabase.IsInitializedSysInfo()) ADatabase.SYSINFO_Read();
    // From here OBJECT_WriteTables only collects the names of affected dictionaries and neither
    // clears the list nor reloads anything. The list is emptied here because the writer leaves
    // that to whoever raised the flag.
    FDeferDictionaryRefresh = true;
    FCollectedDictionaries.clear();
    qint32 id = 0;
    {
      // Lowers the flag on leaving the block, by an exception too. If it stayed up, a later call
      // of OBJECT_WriteTables on its own would collect dictionaries and never refresh them. The
      // transaction is declared after this guard and is therefore closed before the flag falls.
      struct TDefer {
        bool& Flag;
        ~TDefer() { Flag = false; }
      } defer{FDeferDictionaryRefresh};
      TJoinedTransaction transaction(*ADatabase.QXODatabase());
      id = OBJECT_CreateInTransaction(ADatabase, AObjectTypeDesc, AProjectID, AWithLink, AInv, AInvT,
                                      ADoInitialInsert);
      transaction.Commit();
    }
    // Dictionaries are reloaded only once the commit has succeeded, so they cannot take up rows of
    // an object that was rolled back.
    ADatabase.DICTIONARY_CheckReLoadDBObjectTypeDictionaries(AObjectTypeDesc);
    if (!FCollectedDictionaries.isEmpty()) ADatabase.DICTIONARY_RefreshDBDictionaries(FCollectedDictionaries);
    return id;
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, QX_ObjectNotCreated);
  }
}

qint32 TGClass_DBData_Object::OBJECT_CreateInTransaction(TGClass_Database& ADatabase, const QString& AObjectTypeDesc,
                                                         QString& AProjectID, bool AWithLink, const QString& AInv,
                                                         const QString& AInvT, bool ADoInitialInsert) {
  StepRes(QX_CreateObject);
  TGClass_DatabaseProject* project = ADatabase.PROJECT_Needed(AProjectID);
  // The number search works on AProjectID itself and may leave another project id in it. The id at
  // entry is kept so that such a change can be recognised below.
  const QString entryProjectID = AProjectID;
  QString lastProjectID;
  qint32 lastTried = 0;
  for (int attempt = 1;; ++attempt) {
    // The next free number, taken inside the transaction; after a unique-key error the
    // number that failed is skipped (a server may still show the snapshot without it), by
    // a step that grows with each attempt: a writer whose snapshot stays behind would
    // otherwise try, in step with another writer, the very number that one takes next.
    qint32 id = project->OBJECT_GetFreeID(AProjectID);
    if (id <= 0) throw EQuarloError::CreateRes(QX_ObjectNotCreated);
    // Applies only while the project id is the same as in the try before. Suppose the free number
    // stays 7: the first try takes 7, the second finds 7 <= 7 + 0 and takes 8, the third finds 7
    // <= 8 + 1 and takes 10, the fourth takes 13. A free number beyond that limit is used as it
    // is: if the second search answers 8, then 8 is taken.
    if (AProjectID.compare(lastProjectID, Qt::CaseInsensitive) == 0 && id <= lastTried + attempt - 2)
      id = lastTried + attempt - 1;
    // Tested after the step above, since skipping can lead past the limit even when the free
    // number itself was still within it.
    if (id > kLastObjectNumber) throw EQuarloError::CreateRes(QX_ObjectNotCreated);
    lastProjectID = AProjectID;
    lastTried = id;
    if (AProjectID.compare(entryProjectID, Qt::CaseInsensitive) != 0) ADatabase.SYSINFO_WriteDBVersion(10);
    // The first object of a project id: the project's first-object defaults; then the
    // defaults of the object type for the project.
    if (id == 1) LOCDEF_PrepareFirstObjectDefaults(ADatabase, AObjectTypeDesc, AProjectID);
    LOCDEF_GetDefaults(ADatabase, AObjectTypeDesc, AProjectID);

    // The object is built anew in each attempt, because its number is given at initialisation and
    // a failed attempt's object carries a number that is already taken.
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADatabase);
    QString guid;
    if (TGClass_ProjectParams* params = project->GetProjectParams()) guid = params->PrjGUID();
    object->RUNTIME_InitialisationNewInProject(guid, AProjectID, quint32(id), ADatabase.ObjectTypeDefinitions(),
                                               AObjectTypeDesc);
    // LONGNAME first gets the general text for a new object; a default in the field definition of
    // the type's general table then replaces it. The order matters, and an empty default leaves
    // the general text in place.
    object->GENDATA_SetFieldContent(QStringLiteral("LONGNAME"), ResStr(QX_NewObject), true, false);
    if (TGClass_TableStructure* general =
            ADatabase.ObjectTypeDefinitions()->FindObjectTypeDataStructure(AObjectTypeDesc, 1, false, 0))
      if (TGClass_FieldDef* longName = general->FieldDefs()->FindFieldDef(QStringLiteral("LONGNAME")))
        if (!longName->Field_Def().isEmpty())
          object->GENDATA_SetFieldContent(QStringLiteral("LONGNAME"), longName->Field_Def(), true, false);
    object->RUNTIME_PrepareAfterCreate();
    if (AWithLink) object->TABLES_InsertLink(kLinkTable, AInv, AInvT);
    // OBJECT_WriteTables passes over tables whose WasUpdateC is not set. The save below runs with
    // options 0, thus without slo_CalcUpdateFlags, so the update state of the new tables has to be
    // worked out here.
    object->TABLES_SetAllUpdStatus();
    object->TABLES_CalculateUpdated();

    if (OnObjectIDTaken) OnObjectIDTaken(*object);
    StepRes(QX_UpdateObjectRegistration);
    // The registry insert is what claims the number, and only its failure leads to another
    // attempt. Errors of the later steps leave the loop at once, and so does the twentieth failure
    // or an error of another kind.
    try {
      OBJECT_LOCREGCmd(ADatabase, *object, tecmd_insert);
    } catch (const std::exception& e) {
      if (attempt < kNumberAttempts && (IsUniqueKeyError(e) || IsBusyError(e))) continue;
      throw;
    }
    StepRes(QX_SaveObject);
    // With options 0 the save writes no history rows and does not extract data-sequence blobs into
    // rows. A caller that declines the initial insert still gets the registry row and the geometry
    // rows.
    if (ADoInitialInsert) OBJECT_SaveInTransaction(ADatabase, *object, 0);
    OBJECT_InsertGeometryRows(ADatabase, *object, kPoolLOC);
    if (TGClass_InputMaskRegistration* masks = SystemInputMaskRegistration())
      masks->LastUsedLayerTable = object->TABLES_FindDataStructureDesc(2, false);
    if (TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions())
      system->LastCreatedObjectType = AObjectTypeDesc;
    return id;
  }
}

void TGClass_DBData_Object::OBJECT_InsertGeometryRows(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                      const QString& APool) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  // Each geometry table of the type gets one row with record id 1 that holds only the key. It is
  // inserted apart from the table writer and for the given pool, so it depends neither on update
  // flags nor on a table being present in the object.
  for (TGClass_TableStructure* s : TypeStructures(ADatabase, AQuarloObject)) {
    if (s->TableType() != kGeometry) continue;
    const QString table = link.QXO_GetSchemaPrefixTabName(APool + s->StructureDescriptor());
    CheckQualifiedSQLName(table);
    link.ExecuteSQL(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (PRJ_ID,LOCID,RECID) VALUES (") +
                    link.QXO_QuotedText(AQuarloObject.ProjectID()) + u',' + QString::number(AQuarloObject.ObjectID()) +
                    QStringLiteral(",1)"));
  }
}

TQuarloPtr<TGClass_Table> LocationRegistryTable(TGClass_Database& ADatabase) {
  TGClass_TableStructure* registry =
      ADatabase.DatabaseStructures() ? ADatabase.DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCREG"))
                                     : nullptr;
  // Without the registry's structure no row could be described, so this is an error, whereas the
  // writers of filter and sample registries quietly do nothing in the same case.
  if (!registry) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {QStringLiteral("LOCREG")}, EC_QXO_Error);
  // The row holds the registry's fields that the system structure of the registry (with
  // its extension) names; the statement needs only the field definitions.
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* fields = table->TableStructureInstance()->FieldDefs();
  fields->AssignClass(registry->FieldDefs());
  const TGClass_SystemStructures& systemStructures = SharedSystemStructures();
  const TGClass_TableStructure* system = systemStructures.GetSystemStructure(QStringLiteral("LOCREG"));
  const TGClass_TableStructure* extension = systemStructures.GetSystemStructure(QStringLiteral("LOCREGSYSEXTSTR"));
  // A field stays if either the system structure or its extension names it. A structure that is
  // not found counts as naming nothing.
  const auto named = [&](const QString& AName) {
    return (system && system->FieldDefs()->FindFieldIndex(AName) >= 0) ||
           (extension && extension->FieldDefs()->FindFieldIndex(AName) >= 0);
  };
  // Runs from the last field to the first, because freeing a field moves the later ones down;
  // going upwards would skip the neighbour of each freed field.
  for (int i = fields->Count() - 1; i >= 0; --i)
    if (!named(fields->GetFieldName(i))) fields->FreeI(fields->Field(i));
  return table;
}

void SetLocationRegistryValues(TGClass_Record& ARecord, const TGClass_FieldDefs& AFields,
                               const TLocationRegistryValues& AValues) {
  // A field the registry does not have is passed over, so the same list of values serves
  // registries with fewer columns. Values are placed by name and stay right when the column order
  // differs.
  auto set = [&](const char* AField, const QString& AValue) {
    const int index = AFields.FindFieldIndex(QLatin1String(AField));
    if (index >= 0) ARecord.SetValue(index, AValue);
  };
  set("PRJ_ID", AValues.ProjectID);
  set("LOCID", QString::number(AValues.ObjectID));
  set("LOCTYPE", AValues.ObjectType);
  set("INVID", AValues.INVID);
  set("OPT_PARAM", QString::number(AValues.Options));
  // These six come from the object's general data through the callback, which receives the field
  // name and returns its content. The registry row thus repeats values that are also kept in the
  // general table.
  for (const char* f : {"XCOORD", "YCOORD", "ZCOORDB", "ZCOORDE", "SHORTNAME", "LONGNAME"})
    set(f, AValues.General(QLatin1String(f)));
  set("PHYSFILE", AValues.CreateDate);
  set("EPSG", AValues.General(QStringLiteral("EPSG")));
  set("ProjectGUID", AValues.ProjectGUID);
}

// --- saving --------------------------------------------------------------------------------

void TGClass_DBData_Object::OBJECT_SaveData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                            TPJO_SaveLOCOptions ASaveOptions) {
  // Two ways lead through the save. Inside a caller's transaction only the batch is opened here,
  // and commit, table check and failure handling remain with the caller. Otherwise this method
  // checks the tables, opens the transaction, commits and afterwards refreshes the dictionaries.
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  // The writes of one save go to the server together (one round trip on PostgreSQL); in a
  // caller's transaction they wait for the next objects' (see QXO_EndStatementBatch).
  if (link.InTransaction()) {
    TQXOStatementBatch batch(link);
    OBJECT_SaveInTransaction(ADatabase, AQuarloObject, ASaveOptions);
    batch.Finish(true);
    return;
  }
  // These steps stand ahead of the transaction and have their own handler, so that a failing table
  // check also sets the failure mark and carries the message that the object was not saved.
  try {
    // Nothing to save: no check, no transaction, nothing written.
    if ((ASaveOptions & SaveLOCBit(slo_CalcUpdateFlags)) && !AQuarloObject.TABLES_CalculateUpdated()) return;
    ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(AQuarloObject.ObjectDescriptor());
    if (!ADatabase.IsInitializedSysInfo()) ADatabase.SYSINFO_Read();
  } catch (const std::exception& e) {
    ADatabase.SetLastSaveObjectFailed(true);
    ReRaiseWithDetailRes(e, 1, QX_ObjectNotSaved);
  }
  FDeferDictionaryRefresh = true;
  FCollectedDictionaries.clear();
  {
    struct TDefer {
      bool& Flag;
      ~TDefer() { Flag = false; }
    } defer{FDeferDictionaryRefresh};
    try {
      // The batch is created before the transaction, so on an error the transaction is undone
      // while the batch still exists. On success the commit is issued first and Finish follows,
      // still inside the try block: an error that shows only when the batch ends is reported as a
      // failed save.
      TQXOStatementBatch batch(link);
      TJoinedTransaction transaction(link);
      OBJECT_SaveInTransaction(ADatabase, AQuarloObject, ASaveOptions);
      transaction.Commit();
      batch.Finish();
    } catch (const std::exception& e) {
      ADatabase.SetLastSaveObjectFailed(true);
      // An error that already carries the line is passed on unchanged, or the user would read the
      // same sentence twice. Other exception types are always given the line.
      const EQuarloError* q = dynamic_cast<const EQuarloError*>(&e);
      QStringList lines;
      ErrorLinesToStrings(e, lines);
      // The save order adds its own line; a failing commit or begin gets it here.
      if (q && lines.contains(ResStr(QX_ObjectNotSaved))) throw;
      ReRaiseWithDetailRes(e, 1, QX_ObjectNotSaved);
    }
  }
  // Reached only after a successful commit; the guard has lowered the flag by then and the
  // collected names are complete.
  ADatabase.DICTIONARY_CheckReLoadDBObjectTypeDictionaries(AQuarloObject.ObjectDescriptor());
  if (!FCollectedDictionaries.isEmpty()) ADatabase.DICTIONARY_RefreshDBDictionaries(FCollectedDictionaries);
}

void TGClass_DBData_Object::OBJECT_SaveInTransaction(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                     TPJO_SaveLOCOptions ASaveOptions) {
  // The order of a save is kept in the free function of the object model. It calls back through
  // the store for the registry row, the table definitions, the tables and the failure mark, so
  // this method has no transaction handling of its own and relies on its callers for it.
  TObjectSaveStore store(*this, ADatabase);
  ::OBJECT_SaveData(store, AQuarloObject, ASaveOptions);
}

void TGClass_DBData_Object::OBJECT_LOCREGCmd(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                             TExeCmdAction ACmdAction) {
  const QString tableName = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_LOCREG"));
  try {
    // Builds a table of one record just to carry the registry row. Its field definitions determine
    // the columns of the statement, which is why they are cut down to the registry's known fields
    // beforehand.
    TQuarloPtr<TGClass_Table> table = LocationRegistryTable(ADatabase);
    TGClass_FieldDefs* fields = table->TableStructureInstance()->FieldDefs();
    TGClass_Record* r = table->AppendRecord();
    TLocationRegistryValues values;
    values.ProjectID = AQuarloObject.ProjectID();
    values.ObjectID = qint32(AQuarloObject.ObjectID());
    values.ObjectType = AQuarloObject.ObjectDescriptor();
    values.INVID = AQuarloObject.INVID_GetLocationINVID();
    values.Options = AQuarloObject.LocRegOptions;
    values.CreateDate = AQuarloObject.CreateDate;
    values.ProjectGUID = AQuarloObject.Params()->ProjectGUID();
    // The callback holds a reference to the object and is used up by the next call, well within
    // the object's lifetime.
    values.General = [&](const QString& AField) { return AQuarloObject.GENDATA_GetFieldContent(AField); };
    SetLocationRegistryValues(*r, *fields, values);
    TableDB_RecordActionExecute(*ADatabase.QXODatabase(), ACmdAction, r, tableName, QStringLiteral("INVID"), *fields, -1,
                                false);
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_WriteTableError, {tableName}, EC_QXO_Error);
  }
}

void TGClass_DBData_Object::OBJECT_RecordAction(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                TGClass_Table& ATable, TGClass_Record& ARecord, TExeCmdAction ACmdAction,
                                                const QString& APool) {
  // Writes a single record at once, without the object's save. Tables that are replaced as a whole
  // are left out, since their stored rows are rewritten together and not tracked record by record.
  if (ATable.Edit_ReplaceTableContentInDB()) return;
  const QString descriptor = ATable.StructureDescriptor();
  TGClass_TableStructure* structure = TypeStructure(ADatabase, AQuarloObject, descriptor);
  if (!structure) return;
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const bool split = AccessSplit(ADatabase);
  TQXO_DF_ExecuteCommandSet set;
  // The kinds used by the command builders: 0 inserts, 1 updates, 2 deletes. Any action other than
  // insert or update becomes a delete.
  const int kind = ACmdAction == tecmd_insert ? 0 : ACmdAction == tecmd_update ? 1 : 2;
  OBJECT_AddRecordCommand(link, kind, set, TableNameOf(ADatabase, APool, descriptor), AQuarloObject.ProjectID(),
                          qint32(AQuarloObject.ObjectID()), ARecord, *structure->FieldDefs(), split, -1);
  const int type = structure->TableType();
  // Filter and sample rows have a counterpart in a registry table. Its command joins the same set,
  // so both rows are sent in one execution; it is limited to fields 0 to 5.
  const QString registry = type == AQuarloObject.WELL_GetFILTabType() ? QStringLiteral("FILREG")
                           : type == kSamples                       ? QStringLiteral("PRBREG")
                                                                    : QString();
  if (!registry.isEmpty())
    if (TGClass_TableStructure* reg = ADatabase.DatabaseStructures()->TableStructureByDescriptor(registry))
      OBJECT_AddRecordCommand(link, kind, set, TableNameOf(ADatabase, kPoolLOC, registry), AQuarloObject.ProjectID(),
                              qint32(AQuarloObject.ObjectID()), ARecord, *reg->FieldDefs(), false, 5);
  link.QXO_ExecuteCommandSet(set);
  ARecord.SetRecordState(trst_read);
  // The list of stored record ids follows (it belongs to the table data, which offers no
  // writer of its own for single ids; the list object itself is not constant).
  TStringList& ids = const_cast<TStringList&>(ATable.GetTableData()->RecordIDs());
  const QString id = QString::number(ARecord.RecordID);
  int at = -1;
  // The list must match what is stored: the next save derives deletions from ids in the list that
  // have no record any more. An inserted id is therefore added and a deleted one removed, while an
  // update leaves the list as it is. Find guards against adding an id twice.
  if (kind == 0 && !ids.Find(id, at)) ids.Add(id);
  if (kind == 2 && ids.Find(id, at)) ids.Delete(at);
}

// --- commands ------------------------------------------------------------------------------

namespace {
// The condition on an object's key in the bound form of a command (BoundSQLCmd).
const QString kBoundObjectCondition = QStringLiteral("(PRJ_ID = :QXO_ID0) AND (LOCID = :QXO_ID1)");

// ACmd's bound form ABoundSQL with the object's project and number as ":QXO_ID0", ":QXO_ID1".
void BindObjectKey(TQXO_DF_ExecuteCommand& ACmd, const QString& ABoundSQL, const QString& AProjectID, qint32 AObjectID) {
  // A command holds both forms: SQLCmd with the key as literals and BoundSQLCmd with two
  // placeholders. The two texts must say the same, so each builder makes them from shared pieces.
  // BoundValues follows the placeholder numbers, project first and object number second.
  ACmd.BoundSQLCmd = ABoundSQL;
  ACmd.BoundValues = {AProjectID, QString::number(AObjectID)};
}
}  // namespace

// Adds the command of one kind to the set and returns it, without any data records. ARecordID is
// used by deletes alone; inserts and updates take the record id from the records added later. The
// result can be null for an update that has no field to assign.
TQXO_DF_ExecuteCommand* TGClass_DBData_Object::OBJECT_BuildTableCommand(
    const TQXODatabase& ALink, int AKind, TQXO_DF_ExecuteCommandSet& ASet, const QString& ATableName,
    const QString& AProjectID, qint32 AObjectID, qint32 ARecordID, const TGClass_FieldDefs& AFieldDefs,
    bool AAccessSplit, int ALastField) {
  const int last = LastFieldIndex(AFieldDefs, ALastField);
  const QString condition = QStringLiteral("(PRJ_ID = ") + ALink.QXO_QuotedText(AProjectID) +
                            QStringLiteral(") AND (LOCID = ") + QString::number(AObjectID) + u')';
  if (AKind == 2) {
    TQXO_DF_ExecuteCommand* cmd = ASet.Add();
    const QString head = QStringLiteral("DELETE FROM ") + ATableName + QStringLiteral(" WHERE ") + u' ';
    const QString tail = QStringLiteral(" AND RECID = ") + QString::number(ARecordID);
    cmd->SQLCmd = head + condition + tail;
    BindObjectKey(*cmd, head + kBoundObjectCondition + tail, AProjectID, AObjectID);
    return cmd;
  }
  if (AKind == 0) {
    TQXO_DF_ExecuteCommand* cmd = ASet.Add();
    // PRJ_ID is not among the definitions, so it is put in front. Field 0 is the object number: it
    // is named but has no placeholder, as its value is written directly. With fields LOCID, RECID,
    // DEPTH the result is (PRJ_ID,LOCID,RECID,DEPTH) with the project, the number, :P1 and :P2.
    // Names and placeholders must skip the same blob fields, or the values would shift.
    QString names = QStringLiteral("PRJ_ID");
    QString values;
    for (int i = 0; i <= last; ++i) {
      const TGClass_FieldDef* f = AFieldDefs.Field(i);
      if (IsBlobField(f)) continue;
      names += u',' + f->Field_Name();
      if (i >= 1) values += QStringLiteral(",:P") + QString::number(i);
    }
    const QString head = QStringLiteral("INSERT INTO ") + ATableName + QStringLiteral(" (") + names + u')' + kCRLF +
                         QStringLiteral(" VALUES (");
    const QString tail = values + u')' + kCRLF;
    cmd->SQLCmd = head + ALink.QXO_QuotedText(AProjectID) + u',' + QString::number(AObjectID) + tail;
    BindObjectKey(*cmd, head + QStringLiteral(":QXO_ID0,:QXO_ID1") + tail, AProjectID, AObjectID);
    AFieldDefs.AssignToDFTabDef(cmd->TabDef);
    return cmd;
  }
  // An update: one command, or on Microsoft Access one per 127 fields (2 to 127, 128 to 254 ...).
  const QString where = QStringLiteral(" WHERE ") + condition + QStringLiteral(" AND (RECID = :P1)");
  // Updates begin at field 2, because fields 0 and 1 belong to the key. With last = 300 on Access
  // the ranges are 2 to 127, 128 to 254 and 255 to 300. All of them keep the original field
  // numbers in their placeholders, so the same data record fits each command.
  QList<QPair<int, int>> ranges;
  if (AAccessSplit && last - 2 > kAccessUpdateFields) {
    ranges.append({2, kAccessUpdateFields});
    while (ranges.last().second < last) {
      const int from = ranges.last().second + 1;
      ranges.append({from, qMin(from + kAccessUpdateFields - 1, last)});
    }
  } else {
    ranges.append({2, last});
  }
  TQXO_DF_ExecuteCommand* first = nullptr;
  for (const auto& [from, to] : ranges) {
    QStringList assignments;
    for (int i = from; i <= to; ++i) {
      const TGClass_FieldDef* f = AFieldDefs.Field(i);
      if (IsBlobField(f)) continue;
      assignments << f->Field_Name() + QStringLiteral(" = :P") + QString::number(i);
    }
    // A range made up of blob fields only would give an empty SET list, so it yields no command.
    // The same happens when a table has nothing behind its two key fields.
    if (assignments.isEmpty()) continue;
    TQXO_DF_ExecuteCommand* cmd = ASet.Add();
    const QString head = QStringLiteral("UPDATE ") + ATableName + QStringLiteral(" SET ") + assignments.join(u',') + kCRLF;
    cmd->SQLCmd = head + where + kCRLF;
    BindObjectKey(*cmd,
                  head + QStringLiteral(" WHERE ") + kBoundObjectCondition + QStringLiteral(" AND (RECID = :P1)") + kCRLF,
                  AProjectID, AObjectID);
    AFieldDefs.AssignToDFTabDef(cmd->TabDef);
    if (!first) first = cmd;
  }
  return first;
}

void TGClass_DBData_Object::OBJECT_AddRecordCommand(const TQXODatabase& ALink, int AKind,
                                                    TQXO_DF_ExecuteCommandSet& ASet, const QString& ATableName,
                                                    const QString& AProjectID, qint32 AObjectID,
                                                    const TGClass_Record& ARecord, const TGClass_FieldDefs& AFieldDefs,
                                                    bool AAccessSplit, int ALastField) {
  // One call may add several commands, namely the split update on Access. Remembering the size
  // finds exactly the new ones, and each of them needs the record. A delete has its record id in
  // the text and takes no data.
  const size_t before = ASet.CommandSet.size();
  OBJECT_BuildTableCommand(ALink, AKind, ASet, ATableName, AProjectID, AObjectID, ARecord.RecordID, AFieldDefs,
                           AAccessSplit, ALastField);
  if (AKind == 2) return;
  for (size_t i = before; i < ASet.CommandSet.size(); ++i) AddDataRecord(*ASet.CommandSet[i], ARecord);
}

void TGClass_DBData_Object::OBJECT_AddTableChangeCommands(TGClass_Database& ADatabase, const QString& AProjectID,
                                                          qint32 AObjectID, const QString& ATableName,
                                                          const TGClass_Table& ATable,
                                                          const TGClass_FieldDefs& AFieldDefs,
                                                          TQXO_DF_ExecuteCommandSet& ASet, int ALastField) {
  const TQXODatabase& link = *ADatabase.QXODatabase();
  const TGClass_TableData& data = *ATable.GetTableData();
  const bool split = AccessSplit(ADatabase);
  // Deletions are found by comparison: an id that was stored but has no record in the table now
  // has been removed. With stored ids 1, 2, 3 and records 1, 3, 4, id 2 is deleted, and 4 is left
  // to the insert part. Ids that are not integers are passed over.
  QSet<qint32> present;
  for (int i = 0; i < data.RecordCount(); ++i) present.insert(data.Record(i)->RecordID);
  const TStringList& ids = data.RecordIDs();
  for (int i = 0; i < ids.Count(); ++i) {
    bool ok = false;
    const qint32 id = ids[i].toInt(&ok);
    if (ok && !present.contains(id))
      OBJECT_BuildTableCommand(link, 2, ASet, ATableName, AProjectID, AObjectID, id, AFieldDefs, split, ALastField);
  }
  if (data.RecordIDs_HasUpdatedRecords()) {
    // One update command, or one group of them on Access, serves all changed records; each record
    // is added to every command of the group, since each covers only part of the fields.
    const size_t before = ASet.CommandSet.size();
    OBJECT_BuildTableCommand(link, 1, ASet, ATableName, AProjectID, AObjectID, 0, AFieldDefs, split, ALastField);
    for (int r = 0; r < data.RecordCount(); ++r) {
      const TGClass_Record* record = data.Record(r);
      if (!data.RecordIDs_RecordWasUpdated(record)) continue;
      for (size_t c = before; c < ASet.CommandSet.size(); ++c) AddDataRecord(*ASet.CommandSet[c], *record);
    }
  }
  // The command is built only when there are inserted records, so the set does not get an insert
  // without data.
  if (data.RecordIDs_HasInsertedRecords()) {
    TQXO_DF_ExecuteCommand* insert =
        OBJECT_BuildTableCommand(link, 0, ASet, ATableName, AProjectID, AObjectID, 0, AFieldDefs, split, ALastField);
    for (int r = 0; r < data.RecordCount(); ++r)
      if (data.RecordIDs_RecordWasInserted(data.Record(r))) AddDataRecord(*insert, *data.Record(r));
  }
}

void TGClass_DBData_Object::OBJECT_ReplaceTableContent(TGClass_Database& ADatabase, const QString& AProjectID,
                                                       qint32 AObjectID, const QString& ATableName,
                                                       const TGClass_Table& ATable, const TGClass_FieldDefs& AFieldDefs,
                                                       int ALastField) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  // The delete and the inserts stand or fall together (inside a save: with the save).
  TJoinedTransaction transaction(link);
  {
    // The stored rows are removed without regard to what the table holds now. An empty table
    // therefore ends here with its rows deleted, and the commit below is needed for that to last.
    TQXO_DF_ExecuteCommandSet deletion;
    TQXO_DF_ExecuteCommand* cmd = deletion.Add();
    const QString head = QStringLiteral("DELETE FROM ") + ATableName + QStringLiteral(" WHERE ") + u' ';
    cmd->SQLCmd = head + link.SQL_GetObjectIDCondition(AProjectID, AObjectID);
    BindObjectKey(*cmd, head + kBoundObjectCondition, AProjectID, AObjectID);
    link.QXO_ExecuteCommandSet(deletion);
  }
  const int count = ATable.RecordCount();
  if (count == 0) {
    transaction.Commit();
    return;
  }
  // The loop runs once more than the whole slices, to take the rest. For 1200 records there are
  // slices of 500, 500 and 200. For 1000 records the third pass is empty, and the test for records
  // keeps the command from being executed without data.
  const int batches = count / kReplaceBatch;
  const bool values = ATable.GetTableStructure()->TableType() == kDataSequenceValues;
  std::optional<TProgressScope> progress;
  if (values) progress.emplace(QX_StoreObjectData, batches + 1);
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* insert = OBJECT_BuildTableCommand(link, 0, set, ATableName, AProjectID, AObjectID, 0,
                                                            AFieldDefs, AccessSplit(ADatabase), ALastField);
  for (int k = 0; k <= batches; ++k) {
    // The same command is refilled for each slice; without clearing, the records of the slice
    // before would be inserted a second time.
    insert->DataRecords.clear();
    for (int r = k * kReplaceBatch; r < qMin(count, (k + 1) * kReplaceBatch); ++r)
      AddDataRecord(*insert, *ATable.GetRecord(r));
    if (!insert->DataRecords.empty()) link.QXO_ExecuteCommandSet(set);
    if (values) StepRes(QX_StoreObjectData);
  }
  transaction.Commit();
}

// --- the table writer ----------------------------------------------------------------------

void TGClass_DBData_Object::OBJECT_WriteRegistryRows(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                     const TGClass_Table& ATable, int ATableType,
                                                     const QString& ARegistryDescriptor, bool AReplace,
                                                     TQXO_DF_ExecuteCommandSet& ASet) {
  // Callers offer every table and leave the choice to this test, so a table of another type costs
  // nothing. With AReplace the registry rows are rewritten at once and ASet stays untouched;
  // without it the commands are added to ASet and run together with those of the table.
  const int type = ATable.GetTableStructure()->TableType();
  if (type != ATableType) return;
  TGClass_TableStructure* registry =
      ADatabase.DatabaseStructures() ? ADatabase.DatabaseStructures()->TableStructureByDescriptor(ARegistryDescriptor)
                                     : nullptr;
  if (!registry) return;
  const QString tableName = TableNameOf(ADatabase, kPoolLOC, ARegistryDescriptor);
  TQuarloPtr<TGClass_Table> wellRegistry;
  const TGClass_Table* source = &ATable;
  // Filters of type 31 are not copied field by field: the object derives a registry table from
  // them, which is owned here and must live until the commands have been built. Other types serve
  // as their own source.
  if (type == kWellFilters) {
    wellRegistry = AQuarloObject.WELL_CreateFILREGTable(&ATable);
    if (!wellRegistry) return;
    source = wellRegistry.get();
  }
  if (AReplace)
    OBJECT_ReplaceTableContent(ADatabase, AQuarloObject.ProjectID(), qint32(AQuarloObject.ObjectID()), tableName,
                               *source, *registry->FieldDefs(), 5);
  else
    OBJECT_AddTableChangeCommands(ADatabase, AQuarloObject.ProjectID(), qint32(AQuarloObject.ObjectID()), tableName,
                                  *source, *registry->FieldDefs(), ASet, 5);
}

void TGClass_DBData_Object::OBJECT_WriteTables(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                               const TLTO_TabSet& AFilter, TPJO_SaveLOCOptions ASaveOptions,
                                               const QString& APool) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const QString projectID = AQuarloObject.ProjectID();
  const qint32 objectID = qint32(AQuarloObject.ObjectID());
  const bool defaults = APool.compare(QStringLiteral("DEF_"), Qt::CaseInsensitive) == 0;
  const bool blobs = AQuarloObject.DATASEQ_HasBlobs();
  TGClass_DictionaryRegistration* dictionaries = DictionaryRegistrationRoot();
  // On its own the writer starts with an empty list. Inside a save or creation the flag is up and
  // the list belongs to the method that raised it.
  if (!FDeferDictionaryRefresh) FCollectedDictionaries.clear();
  QList<TGClass_Table*> replaced;
  QList<const TGClass_Table*> historyTables;
  QList<const TGClass_TableStructure*> historyStructures;
  TQXO_DF_ExecuteCommandSet set;
  bool writeBlobs = false;
  // Called on its own (the defaults write their tables so), the writer runs in a
  // transaction of its own; inside a save it joins the save's.
  std::optional<TJoinedTransaction> transaction;
  transaction.emplace(link);
  for (TGClass_TableStructure* structure : TypeStructures(ADatabase, AQuarloObject)) {
    const int type = structure->TableType();
    if (AFilter.any() && (type > 255 || !AFilter.test(type))) continue;
    if (structure->Description()->IsClassData()) continue;
    // The pool of defaults is written only for structures that have definitions for a default
    // table.
    if (defaults && !structure->DefaultTableFieldDefs) continue;
    const QString descriptor = structure->StructureDescriptor();
    TGClass_Table* table = AQuarloObject.TABLES_FindTable(descriptor);
    if (!table) continue;
    const QString tableName = TableNameOf(ADatabase, APool, descriptor);
    // Done ahead of the update test, so dictionaries based on a table of the object are collected
    // even when the table itself has not changed.
    if (dictionaries) {
      QStringList found;
      dictionaries->FindLoadedDBDictionaries(tableName, found);
      for (const QString& d : found)
        if (!FCollectedDictionaries.contains(d, Qt::CaseInsensitive)) FCollectedDictionaries << d;
    }
    TGClass_TableData* data = table->GetTableData();
    if (!data->WasUpdateC) continue;
    // When the object keeps its sequence values in blobs, the table of single values is not
    // written as rows; the values reach the database through OBJECT_WriteDataSequenceBlobs. With
    // slo_ExtractDSBlobs the rows are written after all.
    if (type == kDataSequenceValues) {
      if (ASaveOptions & SaveLOCBit(slo_ExtractDSBlobs))
        data->DuplRecIDsLoaded = true;
      else if (blobs)
        continue;
    }
    // Only a changed header table leads to writing blobs, as the blobs are stored in the header
    // rows.
    if (type == kDataSequenceHeaders && blobs) writeBlobs = true;
    // Tables replaced as a whole execute their own statements, so they wait until the common
    // command set has run.
    if (table->Edit_ReplaceTableContentInDB()) {
      replaced << table;
      continue;
    }
    OBJECT_AddTableChangeCommands(ADatabase, projectID, objectID, tableName, *table, *structure->FieldDefs(), set, -1);
    if (TGClass_TableStructure* core = ADatabase.ObjectTypeDefinitions()->FindDefinitionsCoreStructure(descriptor))
      if (core->HistoryTableFieldDefs) {
        historyTables << table;
        historyStructures << core;
      }
    OBJECT_WriteRegistryRows(ADatabase, AQuarloObject, *table, AQuarloObject.WELL_GetFILTabType(), QStringLiteral("FILREG"),
                             false, set);
    OBJECT_WriteRegistryRows(ADatabase, AQuarloObject, *table, kSamples, QStringLiteral("PRBREG"), false, set);
  }
  // The change commands run before history and blobs. The blobs are put into header rows addressed
  // by their key, so rows added by this set have to be there first.
  link.QXO_ExecuteCommandSet(set);
  for (TGClass_Table* table : replaced) {
    TGClass_TableStructure* structure = TypeStructure(ADatabase, AQuarloObject, table->StructureDescriptor());
    if (!structure) continue;
    OBJECT_ReplaceTableContent(ADatabase, projectID, objectID,
                               TableNameOf(ADatabase, APool, structure->StructureDescriptor()), *table,
                               *structure->FieldDefs(), -1);
    // The replacing form does not add to a set, but the parameter needs one.
    TQXO_DF_ExecuteCommandSet unused;
    OBJECT_WriteRegistryRows(ADatabase, AQuarloObject, *table, AQuarloObject.WELL_GetFILTabType(), QStringLiteral("FILREG"),
                             true, unused);
    OBJECT_WriteRegistryRows(ADatabase, AQuarloObject, *table, kSamples, QStringLiteral("PRBREG"), true, unused);
    if (AQuarloObject.WELL_GetFILTabType() != kWellFilters)
      OBJECT_WriteRegistryRows(ADatabase, AQuarloObject, *table, kWellFilters, QStringLiteral("FILREG"), true, unused);
  }
  if ((ASaveOptions & SaveLOCBit(slo_History)) && !historyTables.isEmpty())
    OBJECT_WriteHistory(ADatabase, AQuarloObject, APool, historyTables, historyStructures);
  if (writeBlobs) OBJECT_WriteDataSequenceBlobs(ADatabase, AQuarloObject, APool);
  OBJECT_WriteClassData(ADatabase, AQuarloObject, AFilter, APool);
  transaction->Commit();
  // Ends the transaction object before the dictionaries are read again below; merely leaving the
  // function would be too late for that.
  transaction.reset();
  if (FDeferDictionaryRefresh) return;
  ADatabase.DICTIONARY_CheckReLoadDBObjectTypeDictionaries(AQuarloObject.ObjectDescriptor());
  if (!FCollectedDictionaries.isEmpty()) ADatabase.DICTIONARY_RefreshDBDictionaries(FCollectedDictionaries);
}

void TGClass_DBData_Object::OBJECT_WriteHistory(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                const QString& APool, const QList<const TGClass_Table*>& ATables,
                                                const QList<const TGClass_TableStructure*>& AStructures) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const TDateTime now = Now();
  const QString date = DateToStoredText(now);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  DecodeDateTime(now, year, month, day, hour, minute, second, msec);
  const QString time = QStringLiteral("%1:%2").arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
  for (int t = 0; t < ATables.size(); ++t) {
    const TGClass_Table& table = *ATables[t];
    const TGClass_FieldDefs& history = *AStructures[t]->HistoryTableFieldDefs;
    QString name = TQXODatabase::QXO_GetPrefixTabName(APool + table.StructureDescriptor());
    // Only the first LOC_ is exchanged, whatever prefix stands in front: a name ending in LOC_ABC
    // becomes one ending in HIS_ABC. A name without it, such as one from the pool of defaults,
    // stays as it is.
    const qsizetype at = name.indexOf(QStringLiteral("LOC_"), 0, Qt::CaseInsensitive);
    if (at >= 0) name.replace(at, 4, QStringLiteral("HIS_"));
    CheckSQLIdentifier(name);
    TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
    rows->TableStructureInstance()->FieldDefs()->AssignClass(const_cast<TGClass_FieldDefs*>(&history));
    const TGClass_FieldDefs& source = *table.GetTableStructure()->FieldDefs();
    for (int r = 0; r < table.RecordCount(); ++r) {
      const TGClass_Record* record = table.GetRecord(r);
      if (record->RecordState() != trst_update) continue;
      TGClass_Record* row = rows->AppendRecord();
      // The values are taken over by field name first and the leading history fields are set
      // afterwards, so these win where a name occurs in both. Field 0, the history number, is left
      // for the loop below.
      row->AddValuesByName(*record, source);
      row->SetValue(1, date);
      row->SetValue(2, time);
      row->SetValue(3, link.QXO_GetObjOwner());
      row->SetValue(4, AQuarloObject.ProjectID());
      row->SetValueInt(5, qint32(AQuarloObject.ObjectID()));
      row->SetValueInt(6, 0);
    }
    if (rows->RecordCount() == 0) continue;
    // History numbers are taken inside the transaction; a number another writer took in
    // the meantime is skipped (so the insert's error must come at once).
    TQXOStatementBatchPause atOnce(link);
    qint32 first = 0;
    for (int attempt = 1;; ++attempt) {
      // The rows take consecutive numbers from the first. If three rows fail with 40 to 42, first
      // moves to 43, and the next try uses 43 or the server's free number, whichever is higher.
      // The maximum matters because a server may go on naming 40. Unlike object creation, a busy
      // answer is not tried again here.
      first = qMax(first, link.GetFreeID(name, QStringLiteral("HISID")));
      for (int r = 0; r < rows->RecordCount(); ++r) rows->GetRecord(r)->SetValueInt(0, first + r);
      if (OnHistoryIDTaken) OnHistoryIDTaken(name, first);
      try {
        TableDB_InsertTableData(link, name, *rows, true);
        break;
      } catch (const std::exception& e) {
        if (attempt >= kNumberAttempts || !IsUniqueKeyError(e)) throw;
        first += rows->RecordCount();
      }
    }
  }
}

void TGClass_DBData_Object::OBJECT_WriteDataSequenceBlobs(TGClass_Database& ADatabase,
                                                          TGClass_QuarloObject& AQuarloObject, const QString& APool) {
  TGClass_TableStructure* header = AQuarloObject.TABLES_FindDataStructure(kDataSequenceHeaders, false);
  if (!header) return;
  const QString descriptor = header->StructureDescriptor();
  TGClass_TableStructure* structure = TypeStructure(ADatabase, AQuarloObject, descriptor);
  if (!structure) return;
  TGClass_FieldDef* blobField = structure->FieldDefs()->FindFieldDef(QStringLiteral("SNDDATA"));
  TGClass_Table* headers = AQuarloObject.TABLES_FindTable(descriptor);
  if (!blobField || !headers) return;
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const QString tableName = TableNameOf(ADatabase, APool, descriptor);
  const QString condition = link.SQL_GetObjectIDCondition(AQuarloObject.ProjectID(), qint32(AQuarloObject.ObjectID()));
  TProgressScope progress(QX_StoreObjectData, headers->RecordCount() + 1);
  for (int i = 0; i < headers->RecordCount(); ++i) {
    TGClass_Record* record = headers->GetRecord(i);
    // Only headers in the update state have their blob rewritten; the blobs of the others stay
    // untouched.
    if (record->RecordState() != trst_update) continue;
    TProgressScope::Step(record->GetValue(3));
    // The sequence number goes into the condition as a checked integer.
    bool ok = false;
    // Surrounding blanks are accepted, so " 12 " gives 12. A text that is no integer ends the
    // whole save with an error, because a blob without a definite row could not be placed.
    const qint32 sequence = record->GetValue(2).trimmed().toInt(&ok);
    if (!ok) throw EQuarloError::CreateResFmt(QX_WriteTableError, {tableName}, EC_QXO_Error);
    QString text;
    // Values are put in order of depth before they are turned into text, so the stored sequence
    // follows depth and not the order of entry. If there is no detail table the text stays empty,
    // and the blob is still written, which replaces an earlier content.
    if (TGClass_Table* values = AQuarloObject.CATTABS_CheckPrepareDetailTable(CatT_DataSequence, sequence)) {
      const int depth = values->FindFieldIndex(QStringLiteral("DEPTH"));
      if (depth >= 0) values->SortBySingleField(depth, u'N');
      text = TGClass_QuarloObject::DATASEQ_CreateSndBlobString(values);
    }
    TQuarloStream stream(DataSequenceBlobPack(text));
    link.QXO_PutBlobData(tableName, QStringLiteral("SNDDATA"),
                         condition + QStringLiteral(" AND (SNDID = ") + QString::number(sequence) + u')',
                         TFieldType(blobField->PhysicalDataType), stream);
  }
}

void TGClass_DBData_Object::OBJECT_WriteClassData(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                  const TLTO_TabSet& AFilter, const QString& APool) {
  // Class data is written apart from the table writer, which leaves these structures out, but it
  // obeys the same filter: types above 255 are skipped as soon as a filter is set.
  for (TGClass_TableStructure* structure : TypeStructures(ADatabase, AQuarloObject)) {
    const int type = structure->TableType();
    if (AFilter.any() && (type > 255 || !AFilter.test(type))) continue;
    if (structure->Description()->IsClassData()) OBJECT_WriteClassDataTable(ADatabase, AQuarloObject, *structure, APool);
  }
}

void TGClass_DBData_Object::OBJECT_WriteClassDataTable(TGClass_Database& ADatabase, TGClass_QuarloObject& AQuarloObject,
                                                       const TGClass_TableStructure& AStructure, const QString& APool) {
  const QString descriptor = AStructure.StructureDescriptor();
  TGClass_Table* table = AQuarloObject.TABLES_FindTable(descriptor);
  // Written in two steps: first a row with key, record id 1 and class id is made sure of, then the
  // blob is put into it. A table that is missing, unchanged or without class data leaves the
  // stored row as it is.
  if (!table || !table->GetTableData()->WasUpdateC || table->EmptyTableClassData()) return;
  TG_Quarlo* classData = table->TableClassData();
  if (!classData) return;
  TGClass_TableStructure* core = ADatabase.ObjectTypeDefinitions()->FindDefinitionsCoreStructure(descriptor);
  if (!core || !core->ClassTableFieldDefs) return;
  const TGClass_FieldDefs& classFields = *core->ClassTableFieldDefs;
  TGClass_FieldDef* blobField = classFields.FindFieldDef(QStringLiteral("GCLASSDATA"));
  if (!blobField) return;
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const QString projectID = AQuarloObject.ProjectID();
  const qint32 objectID = qint32(AQuarloObject.ObjectID());
  const QString condition = link.SQL_GetObjectIDCondition(projectID, objectID);
  const quint16 classID = QuarloClassRegistry().GetQuarloClassGUID(classData->ClassName());
  const QString tableName = TableNameOf(ADatabase, APool, descriptor);
  // The statement names the first four class fields and gives them project, object number, 1 and
  // class id in that order; the count of five leaves exactly one field, the last, out of the
  // insert. Definitions of another size take the other branch.
  if (link.QXO_StatementBatchWaits() && classFields.Count() == 5) {
    // In a statement batch the row is added unless it exists, in the same round trip as
    // the rest of the save (a count would have to wait for its answer).
    QStringList names;
    for (int i = 0; i < 4; ++i) names << classFields.GetFieldName(i);
    TQXO_DF_ExecuteCommandSet insert;
    TQXO_DF_ExecuteCommand* cmd = insert.Add();
    const QString head = QStringLiteral("INSERT INTO ") + tableName + QStringLiteral(" (") + names.join(u',') +
                         QStringLiteral(") SELECT ");
    const QString middle = QStringLiteral(",1,") + QString::number(classID) +
                           QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") + tableName + QStringLiteral(" WHERE ");
    cmd->SQLCmd = head + link.QXO_QuotedText(projectID) + u',' + QString::number(objectID) + middle + condition + u')';
    // Bound (on PostgreSQL only: a batch waits), a parameter in the select list would be a
    // text, which an integer column does not take: the number is cast as its literal was read.
    BindObjectKey(*cmd,
                  head + QStringLiteral(":QXO_ID0,CAST(:QXO_ID1 AS INTEGER)") + middle + kBoundObjectCondition + u')',
                  projectID, objectID);
    link.QXO_ExecuteCommandSet(insert);
  } else {
    TQuarloPtr<TGClass_Table> row = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* fields = row->TableStructureInstance()->FieldDefs();
    fields->AssignClass(const_cast<TGClass_FieldDefs*>(&classFields));
    // The last field is removed from the row's definitions, so the four values below fill the
    // rest; the blob is stored by its own call at the end.
    if (fields->Count() > 0) fields->FreeI(fields->Field(fields->Count() - 1));
    TGClass_Record* r = row->AppendRecord();
    r->SetValue(0, projectID);
    r->SetValueInt(1, objectID);
    r->SetValueInt(2, 1);
    r->SetValueInt(3, classID);
    if (link.ProviderType() == ProviderType_SQLite && fields->Count() == 4 &&
        fields->GetFieldName(0).compare(QLatin1String("PRJ_ID"), Qt::CaseInsensitive) == 0 &&
        fields->GetFieldName(1).compare(QLatin1String("LOCID"), Qt::CaseInsensitive) == 0) {
      // On SQLite the row is added unless it exists by one statement, its values (and the
      // key of the condition) bound as the plain insert binds them: no count is read before,
      // and the statement is the same for every object.
      TQXO_DF_ExecuteCommandSet insert;
      TQXO_DF_ExecuteCommand* cmd = TableDB_RecordActionCommand(link, tecmd_insert, r, insert, tableName,
                                                                QString(), *fields, -1, false);
      QStringList names, params;
      for (int i = 0; i < cmd->TabDef.Count(); ++i) {
        CheckSQLIdentifier(cmd->TabDef.Items(i)->FldName);
        names << cmd->TabDef.Items(i)->FldName;
        params << QStringLiteral(":P") + QString::number(i);
      }
      // For four fields the text reads SELECT :P0,:P1,:P2,:P3 with :P0 and :P1 used again in the
      // condition. That reuse is why the branch first checks that fields 0 and 1 are PRJ_ID and
      // LOCID.
      cmd->SQLCmd = QStringLiteral("INSERT INTO ") + tableName + QStringLiteral(" (") + names.join(u',') +
                    QStringLiteral(") SELECT ") + params.join(u',') + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") +
                    tableName + QStringLiteral(" WHERE ") + names[0] + QStringLiteral(" = :P0 AND ") + names[1] +
                    QStringLiteral(" = :P1)");
      link.QXO_ExecuteCommandSet(insert);
    } else if (link.GetRecordCountPrefix(APool + descriptor, QStringLiteral("LOCID"), condition) == 0) {
      TableDB_InsertTableData(link, TQXODatabase::QXO_GetPrefixTabName(APool + descriptor), *row, true);
    }
  }
  // The row exists by now in every branch, either found or just added, so the condition on the
  // object's key has a row to meet. A row that was already there keeps its other columns and gets
  // a new blob.
  TQuarloStream stream(ClassDataBlobPackKept(*classData, AStructure.TableType() == kBinaryClassData));
  link.QXO_PutBlobData(tableName, QStringLiteral("GCLASSDATA"), condition, TFieldType(blobField->PhysicalDataType),
                       stream);
  if (classID == kObjectGroundDescription) {
    TQXOStatementBatchPause atOnce(link);  // its failure is dropped, not the save's
    try {
      ADatabase.SYSINFO_WriteDBVersion(3);
    } catch (const std::exception&) {
    }
  }
}
