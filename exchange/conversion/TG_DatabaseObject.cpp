/*
 * Compares the tables of a changed version of an object with this object's own, takes the changes
 * over and writes the result back to a project object; it also attaches loaded measurements to
 * records. Compare_Reduce prepares the record states, then Compare_HandleAllChanges matches tables
 * by descriptor and records by RecordID and leaves its outcome in the records and the WasUpdateC
 * flags, which SyncBack hands on. On the measurement side CheckLoadMeasurements fills
 * FLoadedMeasurements, from which CheckAddMeasurements later takes the tables for one record at a
 * time.
 */
#include "exchange/conversion/TG_DatabaseObject.h"

#include <QSet>

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 QX_Untitled = 1042;

QList<TGClass_Table*> TablesOf(const TGClass_Tables* ATables) {
  QList<TGClass_Table*> list;
  if (!ATables) return list;
  for (TGClass_Table* t : ItemsOf<TGClass_Table>(ATables)) list << t;
  return list;
}

// The tables a record carries as its class data (a table or a collection of tables).
QList<TGClass_Table*> SubTables(const TGClass_Record* ARecord) {
  TG_Quarlo* data = ARecord ? ARecord->RecordClassData() : nullptr;
  if (auto* t = QuarloDynCast<TGClass_Table>(data)) return {t};
  if (auto* ts = QuarloDynCast<TGClass_Tables>(data)) return TablesOf(ts);
  return {};
}

// Equality means identical saved streams, so a difference in anything that is saved counts, not
// just one in the cell values.
bool SameBytes(TG_Quarlo* A, TG_Quarlo* B) { return A->SaveQuarloClassToBytes() == B->SaveQuarloClassToBytes(); }

}  // namespace

QString TGClass_DatabaseObject::GetUserClassName() {
  return FDisplayName.isEmpty() ? ResStr(QX_Untitled) : FDisplayName;
}

// FLoadedMeasurements exists from here until FreeRuntime; the two measurement methods do nothing
// while it is null.
void TGClass_DatabaseObject::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FLoadedMeasurements = TGClass_MesdataInvidList::CreateRoot();
}

void TGClass_DatabaseObject::FreeRuntime() {
  FLoadedMeasurements.reset();
  TG_Quarlo::FreeRuntime();
}

namespace {

// The inventory identifiers of the object's records of a table type: the location's own for
// type 1, the "INVID" values of the records for types 8 and 9, none otherwise.
QStringList RecordInvids(const TGClass_QuarloObject& AObject, int ATableType) {
  if (ATableType == 1) return {AObject.INVID_GetLocationINVID()};
  QStringList list;
  if (ATableType != 8 && ATableType != 9) return list;
  const TGClass_Table* table = AObject.TABLES_FindTableByType(ATableType);
  // A missing table and a missing field both end as -1, so one test covers the two cases.
  const int field = table ? table->FindFieldIndex(QStringLiteral("INVID")) : -1;
  if (field < 0) return list;
  for (int i = 0; i < table->RecordCount(); ++i) {
    const QString invid = table->GetRecord(i)->GetValue(field);
    // Each identifier is kept once, at its first place, so records that share one do not request
    // the same data twice.
    if (!invid.isEmpty() && !list.contains(invid)) list << invid;
  }
  return list;
}

QStringList InvTypeDataTypes(TGClass_Database& ADatabase, const QString& AInvType) {
  QStringList list;
  if (TGClass_MeasurementDescription* description = ADatabase.MeasurementDescription())
    description->INVTYPES_AddPossibleDataTypes(AInvType, list);
  return list;
}

}  // namespace

// Loads, for the location and the records of table types 9 and 8, every data type their inventory
// type allows. A type without an inventory type, identifiers or data types is passed over, and the
// others still load.
void TGClass_DatabaseObject::CheckLoadMeasurements(TGClass_Database& CurrentDatabase,
                                                   TGClass_QuarloObject& QuarloObject) {
  if (!FLoadedMeasurements) return;
  // The data are read from the database given, found under its name.
  const auto findDatabase = FLoadedMeasurements->OnFindDatabase;
  // The function holds a reference to CurrentDatabase, which may not outlive this call, so it must
  // not stay installed after the return.
  FLoadedMeasurements->OnFindDatabase = [&CurrentDatabase](const QString& AName) {
    return SameText(AName, CurrentDatabase.DatabaseName()) ? &CurrentDatabase : nullptr;
  };
  // The destructor puts the earlier lookup back on every way out, an exception during loading
  // included.
  struct TRestore {
    TGClass_MesdataInvidList* List;
    std::function<TGClass_Database*(const QString&)> Find;
    ~TRestore() { List->OnFindDatabase = Find; }
  } restore{FLoadedMeasurements.get(), findDatabase};
  for (int type : {1, 9, 8}) {
    const QString invType = QuarloObject.INVID_GetTableInvType(type);
    if (invType.isEmpty()) continue;
    const QStringList invids = RecordInvids(QuarloObject, type);
    if (invids.isEmpty()) continue;
    const QStringList dataTypes = InvTypeDataTypes(CurrentDatabase, invType);
    if (dataTypes.isEmpty()) continue;
    FLoadedMeasurements->LoadDataGraphic(CurrentDatabase.DatabaseName(), invids, dataTypes, 0, QString());
  }
}

// Hangs the measurements loaded for one record on DestinationRecord as a collection with one table
// per data type. It needs a preceding CheckLoadMeasurements; when nothing was loaded for the
// identifier, the record stays as it was.
void TGClass_DatabaseObject::CheckAddMeasurements(TGClass_Database& CurrentDatabase, TGClass_QuarloObject& QuarloObject,
                                                  int TableType, TGClass_Record& DestinationRecord) {
  if (!FLoadedMeasurements) return;
  const QString invType = QuarloObject.INVID_GetTableInvType(TableType);
  if (invType.isEmpty()) return;
  QString invid;
  if (TableType == 1)
    invid = QuarloObject.INVID_GetLocationINVID();
  else if (TableType == 8 || TableType == 9)
    invid = DestinationRecord.GetValue(QStringLiteral("INVID"));
  if (invid.isEmpty()) return;
  TGClass_DBData_Measurements* loaded = FLoadedMeasurements->GetInvidMesdataData(invid);
  if (!loaded || !loaded->DBData_DataTypes()) return;
  TGClass_MeasurementDescription* description = CurrentDatabase.MeasurementDescription();
  QList<TGClass_DBData_DataType*> holders;
  for (const QString& desc : InvTypeDataTypes(CurrentDatabase, invType)) {
    TGClass_DBData_DataType* holder = loaded->DBData_DataTypes()->FindMesdataDataType(desc);
    // Data types without loaded records are left out, and if none remains the record gets no
    // collection at all, not an empty one.
    if (holder && holder->LoadedDataTypeTable() && holder->LoadedDataTypeTable()->RecordCount() > 0) holders << holder;
  }
  if (holders.isEmpty()) return;
  TQuarloPtr<TGClass_Tables> tables = TGClass_Tables::CreateRoot();
  for (TGClass_DBData_DataType* holder : holders) {
    TGClass_Table* table = AddItemOf<TGClass_Table>(tables.get());
    // The table is filled before the holder unloads its data further down; in the other order
    // there would be nothing left to take over.
    table->AssignClass(holder->LoadedDataTypeTable());
    TGClass_MeasurementDataType* dataType =
        description ? description->DATATYPE_COMPLEX_FindDataType(holder->DataTypeDesc()) : nullptr;
    if (TGClass_TableStructure* structure = table->TableStructureInstance()) {
      // A data type the description does not know is labelled with its descriptor, so the table
      // still has a name.
      structure->Description()->SetTab_Name(dataType ? dataType->DataTypeName() : holder->DataTypeDesc());
      structure->Description()->SetTab_Type(36);
    }
    // The record's collection holds the records from now on.
    holder->UnLoadMesdataDataType(false);
  }
  // Releasing the pointer hands the collection to the record, which owns it from here; until then
  // an exception would free it.
  DestinationRecord.SetRecordClassData(tables.release());
}

void TGClass_DatabaseObject::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // Just the display name is taken from the source here; loaded measurements are not carried over.
  if (auto* s = QuarloDynCast<TGClass_DatabaseObject>(Source)) FDisplayName = s->FDisplayName;
}

void TGClass_DatabaseObject::TreeViewUI_CreateChildNodes() {
  for (TGClass_Table* t : TablesOf(DataTables())) TreeViewUI_AddChildClass(t);
}

// The first object type stands for the whole object; without definitions or types the result is
// empty.
QString TGClass_DatabaseObject::ObjectDescriptor() const {
  TGClass_ObjectTypes* types = ObjectTypeDefinitions() ? ObjectTypeDefinitions()->GetObjectTypes() : nullptr;
  TGClass_ObjectType* first = types ? types->ObjectType(0) : nullptr;
  return first ? first->Descriptor() : QString();
}

// Types 10 and 18 are in the set as well, so their tables go through the plain table handling in
// addition to that of their detail tables.
bool TGClass_DatabaseObject::IsSynchronisedTableType(int ATableType) {
  return (ATableType >= 1 && ATableType <= 16) || ATableType == 18 || ATableType == 19 || ATableType == 22 ||
         (ATableType >= 25 && ATableType <= 34) || ATableType == 37;
}

// Prepares a version for comparison by removing identity fields, whose values would make otherwise
// equal records differ. Matching does not suffer, since it uses RecordID, which is held outside
// the fields.
void TGClass_DatabaseObject::Compare_Reduce() {
  for (TGClass_Table* t : TablesOf(DataTables())) {
    QList<int> identity;
    for (const char* name : {"INVID", "QUARLOGUID", "PRJ_ID", "LOCID", "RECID"}) {
      const int i = t->FindFieldIndex(QLatin1String(name));
      if (i >= 0) identity << i;
    }
    // The indexes are collected first and removed in one call, because removing fields one by one
    // would shift the indexes still to come.
    if (!identity.isEmpty()) t->RemoveFields(identity);
    const int type = t->TableStructure() ? t->TableStructure()->TableType() : 0;
    for (int r = 0; r < t->RecordCount(); ++r) {
      TGClass_Record* rec = t->GetRecord(r);
      // Compare_HandleSimpleTable reads these states: a leftover trst_update would shield a record
      // from deletion, and a leftover trst_delete would remove it.
      rec->SetRecordState(trst_read);
      if (type != 10 && type != 18) continue;
      for (TGClass_Table* sub : SubTables(rec))
        for (int k = 0; k < sub->RecordCount(); ++k) sub->GetRecord(k)->SetRecordState(trst_read);
    }
  }
}

// Brings ABase to the content of AModified: the first pass appends and updates records, the second
// marks those missing from AModified, the third deletes the marked ones. Both tables need a table
// structure with field definitions on the base side.
void TGClass_DatabaseObject::Compare_HandleSimpleTable(TGClass_Table& ABase, TGClass_Table& AModified) {
  const TGClass_FieldDefs* baseFields = ABase.TableStructure()->FieldDefs();
  QList<int> map;  // base field index -> modified field index or -1
  // Fields are paired by name, so their order may differ. With base fields A, B and modified
  // fields B, C the map is -1, 0: B is compared and copied, A keeps its value and C is ignored.
  for (int i = 0; i < baseFields->Count(); ++i) map << AModified.FindFieldIndex(baseFields->Field(i)->Field_Name());
  bool updated = false;
  QSet<qint32> seen;
  for (int m = 0; m < AModified.RecordCount(); ++m) {
    TGClass_Record* mod = AModified.GetRecord(m);
    seen.insert(mod->RecordID);
    // RecordID 0 means a record without an identifier yet, so it is not looked up and counts as
    // new, as does one whose identifier the base does not have.
    TGClass_Record* base = mod->RecordID ? ABase.FindRecordByRecordID(mod->RecordID) : nullptr;
    if (!base) {
      TGClass_Record* added = ABase.AppendObjectRecord();
      for (int i = 0; i < map.size(); ++i)
        if (map[i] >= 0) added->SetValue(i, mod->GetValue(map[i]));
      // Besides reporting the change, this state keeps the new record out of the deletion pass,
      // where its own identifier may not be among those seen.
      added->SetRecordState(trst_update);
      updated = true;
      continue;
    }
    const QList<TGClass_Table*> modSubs = SubTables(mod), baseSubs = SubTables(base);
    if (!modSubs.isEmpty()) {
      if (baseSubs.isEmpty() || !SameBytes(mod->RecordClassData(), base->RecordClassData())) {
        // An existing data object is overwritten in place; otherwise the base record gets its own
        // copy, because the modified record keeps owning its data.
        if (base->RecordClassData())
          base->RecordClassData()->AssignClass(mod->RecordClassData());
        else
          base->SetRecordClassData(mod->RecordClassData()->CreateRootClassCopy().release());
        // SyncBackDetailTables copies this flag to the object's detail tables, so it has to be set
        // on the sub tables and not just on the table that holds them.
        for (TGClass_Table* sub : SubTables(base)) sub->TableData()->WasUpdateC = true;
        base->SetRecordState(trst_update);
        updated = true;
      }
      continue;
    }
    bool differs = false;
    // The search stops at the first difference, and the loop after it then copies all mapped
    // fields, so equal records keep their state.
    for (int i = 0; i < map.size() && !differs; ++i)
      if (map[i] >= 0) differs = base->GetValue(i) != mod->GetValue(map[i]);
    if (!differs) continue;
    for (int i = 0; i < map.size(); ++i)
      if (map[i] >= 0) base->SetValue(i, mod->GetValue(map[i]));
    base->SetRecordState(trst_update);
    updated = true;
  }
  for (int b = 0; b < ABase.RecordCount(); ++b) {
    TGClass_Record* base = ABase.GetRecord(b);
    // Base records without an identifier cannot be matched and are therefore kept.
    if (base->RecordID && !seen.contains(base->RecordID) && base->RecordState() != trst_update) {
      base->SetRecordState(trst_delete);
      updated = true;
    }
  }
  // Going backwards keeps the indexes still to be visited valid. Going forwards, deleting record 1
  // would move record 2 to its place and the loop would step over it.
  for (int b = ABase.RecordCount() - 1; b >= 0; --b)
    if (ABase.GetRecord(b)->RecordState() == trst_delete) ABase.DeleteRecord(b);
  if (updated) ABase.TableData()->WasUpdateC = true;
}

// Tables are paired by descriptor, and a changed table with no counterpart here is skipped.
// DataTables() must exist on this object once the changed version has tables.
void TGClass_DatabaseObject::Compare_HandleAllChanges(TGClass_DatabaseObject& MyChangedVersion) {
  for (TGClass_Table* changed : TablesOf(MyChangedVersion.DataTables())) {
    TGClass_Table* own = DataTables()->FindTableByDescriptor(SafeTableDescriptor(*changed));
    if (!own) continue;
    const int type = changed->TableStructure() ? changed->TableStructure()->TableType() : 0;
    if (IsSynchronisedTableType(type)) Compare_HandleSimpleTable(*own, *changed);
    if (type != 10 && type != 18) continue;
    for (int r = 0; r < changed->RecordCount(); ++r) {
      TGClass_Record* rec = changed->GetRecord(r);
      TGClass_Record* base = own->FindRecordByRecordID(rec->RecordID);
      const QList<TGClass_Table*> changedSubs = SubTables(rec), baseSubs = SubTables(base);
      // Detail tables are paired by position up to the shorter list. When no base record was
      // found, its list is empty and nothing happens.
      for (int k = 0; k < changedSubs.size() && k < baseSubs.size(); ++k)
        Compare_HandleSimpleTable(*baseSubs[k], *changedSubs[k]);
    }
  }
}

void TGClass_DatabaseObject::SyncBackDetailTables(TGClass_QuarloObject& QuarloObject, const TGClass_Table& AMaster,
                                                  TCategorieTableType ACategorie) {
  // A record's detail table is the object's temporary table of the category under the
  // record's identifier (its data sequence or layer-description version).
  const int idField = AMaster.FindFieldIndex(QLatin1String(CategorieTableDefs[ACategorie].MasterTableIDField));
  for (int r = 0; r < AMaster.RecordCount(); ++r) {
    const TGClass_Record* record = AMaster.GetRecord(r);
    auto* sub = QuarloDynCast<TGClass_Table>(record->RecordClassData());
    if (!sub) continue;
    // Without the category's identifier field in the master table, the record's own RecordID
    // serves as the key.
    const qint32 id = idField >= 0 ? record->GetValueInt(idField) : record->RecordID;
    TGClass_Table* detail = QuarloObject.TTABS_FindTempTable(ACategorie, id);
    if (!detail) detail = QuarloObject.TTABS_AddTempTable(ACategorie, id, QString());
    if (!detail) continue;
    // The detail table keeps the descriptor it has in the object; the assignment may bring in that
    // of the sub table, so it is set again afterwards.
    const QString descriptor = detail->DataDescriptor();
    detail->AssignClass(sub);
    detail->SetDataDescriptor(descriptor);
    detail->TableData()->WasUpdateC = sub->TableData()->WasUpdateC;
  }
  // The summary follows once after the loop, when all detail tables hold their new content.
  QuarloObject.TTABS_UpdateSummaryTable(ACategorie);
}

// Writes the tables into the project object, so the comparison has to be finished before. Tables
// of type 10 or 18 first pass their detail tables on and are then written like the others.
void TGClass_DatabaseObject::SyncBack(TGClass_QuarloObject& QuarloObject) {
  for (TGClass_Table* t : TablesOf(DataTables())) {
    const int type = t->TableStructure() ? t->TableStructure()->TableType() : 0;
    if (type == 10 || type == 18) SyncBackDetailTables(QuarloObject, *t, type == 10 ? CatT_DataSequence : CatT_LayerDescription);
    if (!IsSynchronisedTableType(type)) continue;
    const QString descriptor = SafeTableDescriptor(*t);
    TGClass_Table* target = QuarloObject.DataTables()->FindTableByDescriptor(descriptor);
    if (!target) {
      QuarloObject.DataTables()->AddClassCopyToCollection(t);
      continue;
    }
    // The target table object stays and just its records are replaced, so pointers to the table
    // itself remain valid.
    target->ClearRecords();
    for (int r = 0; r < t->RecordCount(); ++r) {
      const TGClass_Record* source = t->GetRecord(r);
      TGClass_Record* copy = target->AddRecord(source);
      // The identifier is carried over explicitly, since a later comparison finds records by it.
      copy->RecordID = source->RecordID;
    }
    // The flag is taken over in both directions: an unchanged source also clears a flag set on the
    // target.
    target->TableData()->WasUpdateC = t->TableData()->WasUpdateC;
  }
}
