// Complex (master and detail) data types of a measuring point: loading and unloading all
// members of a complex, the master record of a detail record, the collection of the detail
// records below master records, and writing a master record with its details under new
// sample numbers.
#include <memory>
#include <optional>

#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 MsgAddingMeasurementData = 6573;
constexpr quint16 MsgDataRecordOf = 3293;
constexpr quint16 MsgRecords = 5210;

// A copy of a record whose parent is the source's table (it is not added to it), so that
// lookups by field name on the copy work.
TQuarloPtr<TGClass_Record> CopyInTable(const TGClass_Record& ASource) {
  auto copy = TGClass_Record::CreateRuntime(ASource.ParentQuarlo);
  copy->AssignClass(const_cast<TGClass_Record*>(&ASource));
  return copy;
}

// Text that is no 32-bit number gives 0: " 42 " gives 42, while "abc" and "3000000000" give 0.
qint32 IntOf(const QString& AText) {
  bool ok = false;
  const qint32 v = AText.trimmed().toInt(&ok);
  return ok ? v : 0;
}
}  // namespace

// The state of one complex insert: the next number to give out, counting down.
struct TGClass_DBData_Measurements::TComplexInsert {
  TGClass_Database& Database;
  const TComplexDataTypeRecordReferences& References;
  QString DestinationINVID;
  TMESInsertDetailRecordOptions Options = 0;
  qint32 Next = 0;
  qint32 Written = 0;
  // The copies added to loaded tables, taken out again when the writes are rolled back.
  QList<TGClass_Record*> Added;
  // Keeps the record that AddRecord returns, not the passed copy, which the callers release soon
  // after this call.
  void AddCopy(TGClass_DBData_DataType& AHolder, const TGClass_Record& ACopy) {
    Added << AHolder.LoadedDataTypeTable()->AddRecord(&ACopy);
  }
};

bool TGClass_DBData_Measurements::COMPLEX_DataTypeLoaded(const TGClass_MeasurementDataType& ARootDataType) const {
  const TGClass_DBData_DataTypes* types = DBData_DataTypes();
  if (!types->HasLoadedMesdataDataType(ARootDataType.Descriptor())) return false;
  if (!ARootDataType.INFO_HasSubDataTypes()) return true;
  for (const TGClass_MeasurementDataType* d : ARootDataType.COMPLEX_GetPointer())
    if (!types->HasLoadedMesdataDataType(d->Descriptor())) return false;
  return true;
}

// True means that a member could not be loaded and the run stopped there; false means success or
// nothing to load. The object copy skips a data type on true. Members loaded before the stop stay
// loaded.
bool TGClass_DBData_Measurements::COMPLEX_LoadSubDataTypes(TGClass_Database& ADatabase,
                                                           const TGClass_MeasurementDataType& ARootDataType,
                                                           const QStringList& AINVIDs, TMESLoadOptions AMESLoadOptions) {
  if (!ARootDataType.INFO_HasSubDataTypes()) return false;
  for (const TGClass_MeasurementDataType* d : ARootDataType.COMPLEX_GetPointer()) {
    TGClass_DBData_DataType* holder = DBData_DataTypes()->NeedMesdataDataType(*d, true);
    // A member already loaded is taken as it is, whatever INVIDs it was loaded for.
    if (holder->StateLoaded) continue;
    TProgressScope::Step(d->GetDisplayNameCLDefault());
    holder->LoadDataType(ADatabase, *d, AINVIDs, AMESLoadOptions);
    if (!holder->StateLoaded) return true;
  }
  return false;
}

bool TGClass_DBData_Measurements::COMPLEX_LoadSubDataTypes(TGClass_Database& ADatabase,
                                                           const TGClass_MeasurementDataType& ARootDataType,
                                                           const QString& AINVID, TMESLoadOptions AMESLoadOptions) {
  return COMPLEX_LoadSubDataTypes(ADatabase, ARootDataType, QStringList{AINVID}, AMESLoadOptions);
}

// Does nothing for a data type without sub data types, so its root stays loaded;
// COMPLEX_UnloadComplexDataType has no such test.
void TGClass_DBData_Measurements::COMPLEX_UnloadSubDataTypes(const TGClass_MeasurementDataType& ARootDataType) {
  if (!ARootDataType.INFO_HasSubDataTypes()) return;
  for (const TGClass_MeasurementDataType* d : ARootDataType.COMPLEX_GetPointer())
    if (TGClass_DBData_DataType* holder = DBData_DataTypes()->FindMesdataDataType(d->Descriptor()))
      holder->UnLoadMesdataDataType(true);
}

void TGClass_DBData_Measurements::COMPLEX_UnloadComplexDataType(const TGClass_MeasurementDataType& ARootDataType,
                                                                bool ARemoveInfoLoader) {
  // The loop goes by index to tell the first member, for which ARemoveInfoLoader counts; the
  // others are unloaded with true.
  const TMeasurementDataTypeList members = ARootDataType.COMPLEX_GetPointer();
  for (qsizetype i = 0; i < members.size(); ++i)
    if (TGClass_DBData_DataType* holder = DBData_DataTypes()->FindMesdataDataType(members[i]->Descriptor()))
      holder->UnLoadMesdataDataType(i == 0 ? ARemoveInfoLoader : true);
}

// Searches the loaded table from the top for the key as text in field 2 and returns the first
// match, which stays the table's. Null covers both a data type that is not loaded and a key
// without a record.
TGClass_Record* TGClass_DBData_Measurements::COMPLEX_GetMasterRecord(const TGClass_MeasurementDataType& AParentDataType,
                                                                     const QString& AMasterRecordKey) const {
  const TGClass_DBData_DataType* holder = DBData_DataTypes()->FindMesdataDataType(AParentDataType.Descriptor());
  if (!holder) return nullptr;
  const TGClass_Table& table = *holder->LoadedDataTypeTable();
  for (int i = 0; i < table.RecordCount(); ++i)
    if (table.GetRecord(i)->GetValue(2) == AMasterRecordKey) return table.GetRecord(i);
  return nullptr;
}

// An empty result can mean a root data type, a parent data type that is not loaded, or no master
// with that key; the caller cannot tell these apart.
QString TGClass_DBData_Measurements::COMPLEX_GetMasterRecordINVID(const TGClass_MeasurementDataType& ADetailDataType,
                                                                  const TGClass_Record& ADetailRecord) const {
  const TGClass_MeasurementDataType* parent = ADetailDataType.INFO_GetParentDataType();
  if (!parent) return QString();
  const TGClass_Record* master = COMPLEX_GetMasterRecord(*parent, ADetailRecord.MES_GetMasterRecordKey());
  return master ? master->GetValue(0) : QString();
}

void TGClass_DBData_Measurements::COMPLEX_CollectSubDataTypeRecords(const TGClass_MeasurementDataType& ARootDataType,
                                                                    const QList<TGClass_Record*>& ARootDataTypeRecords,
                                                                    TComplexDataTypeRecordReferences& AReferences) {
  // Just the message is reset. Entries and TotalRecordCount are added to, so AReferences has to be
  // fresh for its counts to describe this call.
  AReferences.InfoMsg.clear();
  CollectSubDataTypeLevel(ARootDataType, ARootDataTypeRecords, AReferences);
}

void TGClass_DBData_Measurements::COMPLEX_CollectSubDataTypeRecords(const TGClass_MeasurementDataType& ARootDataType,
                                                                    TGClass_Record* ARootDataTypeRecord,
                                                                    TComplexDataTypeRecordReferences& AReferences) {
  COMPLEX_CollectSubDataTypeRecords(ARootDataType, QList<TGClass_Record*>{ARootDataTypeRecord}, AReferences);
}

// Collects depth first: with sub data types A and B, and A1 below A, the entries come as A, A1, B.
// The records found on one level are the masters of the next.
void TGClass_DBData_Measurements::CollectSubDataTypeLevel(const TGClass_MeasurementDataType& ADataType,
                                                          const QList<TGClass_Record*>& AMasters,
                                                          TComplexDataTypeRecordReferences& AReferences) {
  if (!DBData_DataTypes()->FindMesdataDataType(ADataType.Descriptor())) return;
  for (const TGClass_MeasurementDataType* sub : DirectSubDataTypes(ADataType)) {
    TGClass_DBData_DataType* holder = DBData_DataTypes()->FindMesdataDataType(sub->Descriptor());
    if (!holder) return;
    const TGClass_Table& table = *holder->LoadedDataTypeTable();
    const TGClass_TableStructure* structure = table.GetTableStructure();
    const int parField = structure ? structure->FieldDefs()->FindFieldIndex(QStringLiteral("PARSMPID")) : -1;
    if (parField < 0) return;
    // The entry with no records first; the records follow master by master, each master's
    // in table order.
    TComplexDataTypeRecords* entry = AReferences.AddSubDataType(*sub, *holder, {});
    for (const TGClass_Record* m : AMasters) {
      // The keys are compared as text, and the table is read once per master; a master given twice
      // would bring its details in twice.
      const QString key = m->GetValue(2);
      for (int i = 0; i < table.RecordCount(); ++i)
        if (table.GetRecord(i)->GetValue(parField) == key) entry->RecordReferences << table.GetRecord(i);
    }
    const qint32 count = qint32(entry->RecordReferences.size());
    // An entry without records stays in the list but adds no line and no count. InsertDetails
    // needs it there, as it stops a level at a data type it does not find.
    if (count > 0) {
      AReferences.InfoMsg += sub->GetDisplayNameCLDefault() + QStringLiteral(": ") + QString::number(count) + u' ' +
                             ResStr(MsgRecords) + u'\n';
      AReferences.TotalRecordCount += count;
    }
    // A copy of the list, because the recursion adds entries to AReferences while it reads its
    // masters.
    const QList<TGClass_Record*> level = entry->RecordReferences;
    CollectSubDataTypeLevel(*sub, level, AReferences);
  }
}

// Writes the root copy and then its details, each under a new number and pointing to the new
// number of its master. With midro_WithoutRootRecord the root is taken as already written under
// APostedRootSMPId.
void TGClass_DBData_Measurements::COMPLEX_InsertComplexDataTypeRecords(
    TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ARootDataType,
    const TGClass_Record& ARootDataTypeRecord, const TComplexDataTypeRecordReferences& AReferences,
    const QString& ADestinationINVID, TMESInsertDetailRecordOptions AOptions, qint32 APostedRootSMPId) {
  // The count sizes the number range, so it has to cover the details written here. With a count
  // below that, the countdown would run under the first free number.
  const qint32 total = AReferences.TotalRecordCount;
  // The tables first: a check that creates or extends one must not run inside the write
  // (MariaDB commits at each DDL statement). Then one lock for every number of the complex:
  // no other writer takes F to F + N meanwhile.
  for (const TGClass_MeasurementDataType* d : ARootDataType.COMPLEX_GetPointer()) ADatabase.MEASUREMENTS_CheckDataTypeStructures(*d);
  TSMPIDLock lock(*ADatabase.QXODatabase());
  // Numbers are given out downwards. With 100 as the next free number and 3 details, the root gets
  // 103 and the details 102, 101 and 100.
  TComplexInsert insert{ADatabase, AReferences, ADestinationINVID, AOptions, lock.NextFreeSMPID() + total, 0, {}};
  std::optional<TProgressScope> progress;
  if (AOptions & midro_ShowProgress) progress.emplace(MsgAddingMeasurementData, total + 1);
  // Read from the source, since the details in AReferences still name the old number as their
  // parent.
  const qint32 sourceRoot = IntOf(ARootDataTypeRecord.GetValue(2));
  try {
    if (!(AOptions & midro_WithoutRootRecord)) {
      auto copy = CopyInTable(ARootDataTypeRecord);
      copy->SetValue(2, QString::number(insert.Next));
      copy->SetValue(0, ADestinationINVID);
      if (AOptions & midro_ClearGuid) copy->SetValue(7, QString());
      MesRecordAction(ADatabase, ARootDataType, *copy, tecmd_insert, MESSaveOption(msop_KeepSMPID));
      --insert.Next;
      if (AOptions & midro_AddToMesdataDataType)
        insert.AddCopy(*DBData_DataTypes()->NeedMesdataDataType(ARootDataType, true), *copy);
      const qint32 newRoot = IntOf(copy->GetValue(2));
      copy.reset();
      InsertDetails(insert, ARootDataType, sourceRoot, newRoot);
    } else {
      // The root's place in the range is skipped, so the details get the same numbers as with a
      // root: 102 to 100 for 3 details and 100 as the next free number.
      --insert.Next;
      InsertDetails(insert, ARootDataType, sourceRoot, APostedRootSMPId);
    }
  } catch (...) {
    // When the transaction is the lock's, the failed writes go with it, and the copies have to
    // leave the loaded tables too. Inside an outer transaction they stay, since its owner decides
    // about the writes. RecordIndex is asked at each deletion because indexes shift.
    if (lock.OwnsTransaction())
      for (TGClass_Record* r : insert.Added)
        if (TGClass_Table* table = r->OwnerTable()) table->DeleteRecord(r->RecordIndex());
    throw;
  }
  lock.Commit();
}

// Copies the details of one master and goes down through each. Old and new numbers travel
// together: with master 40 rewritten as 103, a detail 41 under 40 becomes 102 under 103, and the
// details under 41 are then put under 102.
void TGClass_DBData_Measurements::InsertDetails(TComplexInsert& AInsert, const TGClass_MeasurementDataType& ADataType,
                                                qint32 AOldMaster, qint32 ANewMaster) {
  constexpr int parField = 6;
  for (const TGClass_MeasurementDataType* sub : DirectSubDataTypes(ADataType)) {
    const TComplexDataTypeRecords* collected = AInsert.References.FindDataType(sub->Descriptor());
    if (!collected) return;
    TGClass_DBData_DataType* holder = nullptr;
    if (AInsert.Options & midro_AddToMesdataDataType) holder = DBData_DataTypes()->NeedMesdataDataType(*sub, true);
    for (const TGClass_Record* r : collected->RecordReferences) {
      if (IntOf(r->GetValue(parField)) != AOldMaster) continue;
      const qint32 ownOld = IntOf(r->GetValue(2));
      auto copy = CopyInTable(*r);
      copy->SetValue(2, QString::number(AInsert.Next));
      copy->SetValue(parField, QString::number(ANewMaster));
      copy->SetValue(0, AInsert.DestinationINVID);
      if (AInsert.Options & midro_ClearGuid) copy->SetValue(7, QString());
      MesRecordAction(AInsert.Database, *sub, *copy, tecmd_insert, MESSaveOption(msop_KeepSMPID));
      --AInsert.Next;
      if (holder) AInsert.AddCopy(*holder, *copy);
      if (AInsert.Options & midro_ShowProgress) {
        ++AInsert.Written;
        TProgressScope::Step(ResStr(MsgAddingMeasurementData) + u'\n' +
                             ResStrFmt(MsgDataRecordOf, {AInsert.Written, AInsert.References.TotalRecordCount}));
      }
      const qint32 ownNew = IntOf(copy->GetValue(2));
      // The copy is released before going down, so one copy at a time is held however deep the
      // complex is.
      copy.reset();
      InsertDetails(AInsert, *sub, ownOld, ownNew);
    }
  }
}

// Gives the next level down, group by group in their order, not the whole complex. The pointers
// stay the groups' property. A data type without groups gives an empty list, which ends the
// recursions built on this.
QList<TGClass_MeasurementDataType*> TGClass_DBData_Measurements::DirectSubDataTypes(
    const TGClass_MeasurementDataType& ADataType) {
  QList<TGClass_MeasurementDataType*> out;
  const TGClass_MeasurementDataTypeGroups* groups = ADataType.GetMeasurementDataTypeGroups();
  if (!groups) return out;
  for (TGClass_MeasurementDataTypeGroup* g : ItemsOf<TGClass_MeasurementDataTypeGroup>(groups))
    if (g->MeasurementDataTypes())
      for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(g->MeasurementDataTypes()))
        out << d;
  return out;
}
