// Table look-up and creation, and the content operations on the tables as a whole.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_QuarloObjectTypeOf.h"
#include "tables/Quarlo.FieldRecordForm.h"
#include "objecttypes/TG_ObjectTypeDefinitionsCache.h"
#include "tables/TG_TableShared.h"

namespace {

// Characters 5 to 8 of a descriptor as an integer; false when they are not one.
bool DescriptorVersion(const QString& ADescriptor, qint32& AVersion) {
  // With at least five characters there is something to read at position 4. mid takes up to four
  // characters and may return fewer, so "SOND0012" gives 12 and "SOND7" gives 7. "SV_VABCD" fails
  // because "ABCD" is not a number.
  if (ADescriptor.size() < 5) return false;
  bool ok = false;
  AVersion = ADescriptor.mid(4, 4).toInt(&ok);
  return ok;
}

// The integer rule of stored texts: trimmed, 0 when not a number.
qint32 TextToIntZero(const QString& AText) {
  bool ok = false;
  const qint32 value = AText.trimmed().toInt(&ok);
  return ok ? value : 0;
}

// Pairs a table descriptor with the number of the class that CreateTableClassData builds for it.
// The whole descriptor has to match, not just its beginning, and several descriptors may share one
// class.
struct TTableClassDataDef {
  const char* Descriptor;
  quint16 ClassID;
};
constexpr TTableClassDataDef TableClassDataDefs[] = {
    {"Q1GRGRM", 804}, {"Q1GRACTN", 810}, {"Q1GRANLY", 811}, {"Q1GRPANL", 811}, {"Q1GRDYDA", 897},
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Structures

namespace {

// The type's structure of that descriptor, else of its part before a colon.
TGClass_TableStructure* FindDataStructureIn(const TGClass_ObjectTypeDefinitions& ADefinitions,
                                            const QString& AStructureDescriptor) {
  // Without a type descriptor there is nothing to search under, so the answer is null just as for
  // an unknown structure.
  const QString type = TypeDescriptorOf(ADefinitions);
  if (type.isEmpty()) return nullptr;
  if (TGClass_TableStructure* found = ADefinitions.FindObjectTypeDataStructure(type, AStructureDescriptor))
    return found;
  // The full name is tried first, so a structure registered with its colon wins over the shorter
  // one. "ABC:1" is looked up as "ABC:1" and then as "ABC"; the cut is at the first colon. A colon
  // in first or last place does not count as a separator, so ":1" and "ABC:" get no second try.
  const qsizetype colon = AStructureDescriptor.indexOf(u':');
  if (colon > 0 && colon < AStructureDescriptor.size() - 1)
    return ADefinitions.FindObjectTypeDataStructure(type, AStructureDescriptor.left(colon));
  return nullptr;
}

}  // namespace

// The definitions are looked up once per call: each look-up asks the owners for the cache.
// The structures found are read where the object reads the common copy of its type (they are
// not copied for the look-up): what changes a structure takes the object's own copy first
// (QuarloObjectDefinitions).
TGClass_TableStructure* TGClass_QuarloObject::TABLES_FindDataStructure(const QString& AStructureDescriptor) const {
  return FindDataStructureIn(*ReadObjectDefinitions(), AStructureDescriptor);
}

// Answers null when the object has no cache identifier or no cache can be reached.
// TABLES_CreateObjectTable uses this to decide whether a new table can share its structure or
// needs one of its own.
TGClass_TableStructure* TGClass_QuarloObject::FindCachedDataStructure(const QString& AStructureDescriptor) const {
  const QString guid = Params()->ObjectTypeDefinitionsCacheGUID();
  if (guid.isEmpty()) return nullptr;
  IQuarloObjectTypeDefinitionsCache* cache = GetDefinitionsCache();
  if (!cache) return nullptr;
  // As QuarloObjectDefinitions(), over the cache found here.
  const TGClass_ObjectTypeDefinitions* definitions = QuarloObjectDefinitionsInstance();
  // The order matters: the object's own definitions come first, then the shared ones it reads, and
  // the cache is asked last. An own copy may differ from the common one, so it must not be passed
  // over.
  if (!definitions && SharesObjectDefinitions()) definitions = ReadObjectDefinitions();
  if (!definitions) {
    // A cache that is present but does not hold the object's identifier is a broken internal
    // state. It raises an error instead of returning null, which the caller would take for "not
    // cached".
    definitions = cache->FindObjectTypeDefinitions(guid);
    if (!definitions) throw std::logic_error(IERR_DefinitionsNotCached);
  }
  return FindDataStructureIn(*definitions, AStructureDescriptor);
}

TGClass_TableStructure* TGClass_QuarloObject::TABLES_FindDataStructure(qint32 ATableType,
                                                                       bool AIgnoreUnvisible) const {
  const TGClass_ObjectTypeDefinitions* definitions = ReadObjectDefinitions();
  const QString type = TypeDescriptorOf(*definitions);
  if (type.isEmpty()) return nullptr;
  return definitions->FindObjectTypeDataStructure(type, ATableType, AIgnoreUnvisible, -1);
}

// The answers below only read the definitions: they never take a copy of the type's common
// one (ReadObjectDefinitions).
QString TGClass_QuarloObject::TABLES_FindDataStructureDesc(qint32 ATableType, bool AIgnoreUnvisible) const {
  const TGClass_ObjectTypeDefinitions* definitions = ReadObjectDefinitions();
  const QString type = TypeDescriptorOf(*definitions);
  const TGClass_TableStructure* structure =
      type.isEmpty() ? nullptr : definitions->FindObjectTypeDataStructure(type, ATableType, AIgnoreUnvisible, -1);
  return structure ? structure->StructureDescriptor() : QString();
}

// 0 stands for "no such structure"; TABLES_CalculateUpdated uses the same value for a table
// without a structure.
qint32 TGClass_QuarloObject::TABLES_FindDataStructureType(const QString& AStructureDescriptor) const {
  const TGClass_TableStructure* structure = FindDataStructureIn(*ReadObjectDefinitions(), AStructureDescriptor);
  return structure ? structure->TableType() : 0;
}

bool TGClass_QuarloObject::TABLES_TableIsClassData(const QString& TabDesc) const {
  const TGClass_TableStructure* structure = FindDataStructureIn(*ReadObjectDefinitions(), TabDesc);
  return structure && structure->Description()->IsClassData();
}

bool TGClass_QuarloObject::TABLES_HasStructuresWithTableClassData() const {
  for (TGClass_TableStructure* structure : ObjectTypeCoreStructures(-1))
    if (structure->Description()->IsClassData()) return true;
  return false;
}

// A missing structure, a missing field and a field without a dictionary cannot be told apart here:
// the answer is empty for the first two and whatever the field holds for the last.
QString TGClass_QuarloObject::TABLES_GetFieldDictDesc(const QString& TableDescriptor, int FldNr) const {
  TGClass_TableStructure* structure = TABLES_FindDataStructure(TableDescriptor);
  TGClass_FieldDef* field = structure ? structure->FieldDefs()->Field(FldNr) : nullptr;
  return field ? field->Field_Dic() : QString();
}

// ---------------------------------------------------------------------------------------
// Tables

TGClass_Table* TGClass_QuarloObject::FindLoadedTable(const QString& ADescriptor) const {
  // Looks just at the tables already in the object's list. It neither creates a table nor
  // translates the descriptor nor asks for temporary tables; TABLES_FindTable does the last two
  // before it comes here.
  return DataTables()->FindTableByDescriptor(ADescriptor);
}

// Turns a display name such as "SV_VABCD", whose characters 5 to 8 name a group, into the
// descriptor of the layer description that belongs to the group. Each step that fails hands back
// the name unchanged, and TABLES_FindTable recognises by this equality that nothing was
// translated.
QString TGClass_QuarloObject::TABLES_GetDataTableDescriptorFromDisplayDataSource(
    const QString& ADataSourceDescriptor) const {
  qint32 version = 0;
  // Names with a data structure are already table names, and a numeric part such as in "SV_V0003"
  // is a version and not a group. Both are returned before the master table is searched.
  if (TABLES_HasDataStructure(ADataSourceDescriptor) || !ADataSourceDescriptor.startsWith(u"SV_V") || !IsSEP3() ||
      DescriptorVersion(ADataSourceDescriptor, version))
    return ADataSourceDescriptor;
  const QString group = ADataSourceDescriptor.mid(4, 4);
  TGClass_Table* master = CATTABS_FindMasterTable(CatT_LayerDescription);
  if (!master) return ADataSourceDescriptor;
  const int groupField = master->FindFieldIndex(QStringLiteral("INTGRUPPE"));
  const int versionField = master->FindFieldIndex(QStringLiteral("INTV"));
  if (groupField < 0 || versionField < 0) return ADataSourceDescriptor;
  // The master table links group and version: if the record with "ABCD" in INTGRUPPE holds 3 in
  // INTV, the result is the layer description descriptor for version 3.
  TGClass_Record* record = master->TableData()->FindRecordByFieldValue(groupField, group);
  if (!record) return ADataSourceDescriptor;
  return CATTABS_GetTableDescriptor(CatT_LayerDescription, record->GetValueInt(versionField));
}

// Works in three steps: settle the descriptor, ask for a temporary table when the descriptor
// carries a version, then search the loaded tables. A null answer can mean an unknown descriptor
// or a known one whose table is not loaded.
TGClass_Table* TGClass_QuarloObject::TABLES_FindTable(const QString& TableDescriptor) const {
  // A descriptor with a data structure stands as it is (asked once for both uses).
  const bool direct = TABLES_HasDataStructure(TableDescriptor);
  const QString descriptor =
      direct ? TableDescriptor : TABLES_GetDataTableDescriptorFromDisplayDataSource(TableDescriptor);
  qint32 version = 0;
  // "SV_V0003" leads to the layer description of version 3. The descriptor tested is the
  // translated one, so a group name that was resolved above can reach its temporary table too.
  if (DescriptorVersion(descriptor, version)) {
    static const struct {
      const char* Prefix;
      TCategorieTableType Kind;
    } prefixes[] = {{"SOND", CatT_DataSequence},
                    {"SV_V", CatT_LayerDescription},
                    {"ABRT", CatT_Piezometer},
                    {"HNMT", CatT_Pumpingtest}};
    for (const auto& p : prefixes)
      if (SameText(descriptor.left(4), QString::fromLatin1(p.Prefix))) {
        if (TGClass_Table* found = TTABS_FindTempTable(p.Kind, version)) return found;
        // The prefix has been recognised, so the others need no test. A missing temporary table is
        // no final answer; the search goes on among the loaded tables.
        break;
      }
  }
  // A name without a structure is accepted when it was translated into one that has a structure.
  // Otherwise the answer is null, even if the list happens to hold a table with that name.
  if (!direct && (descriptor == TableDescriptor || !TABLES_HasDataStructure(descriptor))) return nullptr;
  return FindLoadedTable(descriptor);
}

TGClass_Table* TGClass_QuarloObject::TABLES_FindTableByType(qint32 ATableType) const {
  TGClass_TableStructure* structure = TABLES_FindDataStructure(ATableType, false);
  return structure ? TABLES_FindTable(structure->StructureDescriptor()) : nullptr;
}

TGClass_Table* TGClass_QuarloObject::TABLES_FindWellTableByType(qint32 ATableType) const {
  if (TGClass_Table* table = TABLES_FindTableByType(ATableType)) return table;
  // Types 27 to 31 fall back to types 4 to 8, for example 27 - 23 = 4 and 31 - 23 = 8. This
  // happens when no table of the requested type was found; an empty table of that type still
  // counts as found.
  if (ATableType >= 27 && ATableType <= 31) return TABLES_FindTableByType(ATableType - 23);
  return nullptr;
}

int TGClass_QuarloObject::TABLES_GetRecordCount(const QString& ATableDescriptor) const {
  TGClass_Table* table = TABLES_FindTable(ATableDescriptor);
  // -1 means that there is no table, 0 that the table is there without records. Callers that just
  // test for data should compare with > 0.
  return table ? table->RecordCount() : -1;
}

int TGClass_QuarloObject::TABLES_GetRecordCount(qint32 ATableType) const {
  TGClass_Table* table = TABLES_FindTableByType(ATableType);
  return table ? table->RecordCount() : -1;
}

bool TGClass_QuarloObject::TABLES_HasDataInSepzTable(quint8 WhatTab) const {
  TGClass_Table* table = TABLES_FindTableByType(WhatTab);
  return table && table->RecordCount() > 0;
}

// Finds or creates, so repeated calls do not add a second table while the first can still be
// found. Null remains possible when the descriptor has no data structure.
TGClass_Table* TGClass_QuarloObject::TABLES_TableNeeded(const QString& TableDescriptor) {
  if (TGClass_Table* table = TABLES_FindTable(TableDescriptor)) return table;
  return TABLES_CreateObjectTable(TableDescriptor);
}

TGClass_Table* TGClass_QuarloObject::TABLES_TableNeeded(qint32 TabType) {
  TGClass_TableStructure* structure = TABLES_FindDataStructure(TabType, false);
  return structure ? TABLES_TableNeeded(structure->StructureDescriptor()) : nullptr;
}

// Gives a new table the object that holds its class data. The ground description flag decides
// first; after it come the descriptor prefix and the list of exact descriptors. A class data table
// that matches none of them stays without such an object.
void TGClass_QuarloObject::CreateTableClassData(TGClass_Table* ATable, const TGClass_TableStructure* AStructure) {
  TGClass_TableDescription* description = AStructure->Description();
  if (!description->IsClassData()) return;
  quint16 classID = 0;
  const QString descriptor = AStructure->StructureDescriptor();
  if (description->IsObjectGroundDescription()) {
    classID = 1270;
  } else {
    // This is a prefix test, so longer descriptors that begin this way get class 539 as well. No
    // entry of the list begins with "%", so the loop below cannot replace the number set here.
    if (descriptor.startsWith(u"%Q1SMPGD")) classID = 539;
    for (const auto& def : TableClassDataDefs)
      if (SameText(descriptor, QString::fromLatin1(def.Descriptor))) {
        classID = def.ClassID;
        break;
      }
  }
  if (classID == 0) return;
  // Raises 3208 for a class that is not registered or not built.
  ATable->SetTableClassData(CreateQuarloClassByGUID(classID).release());
  // Runs for each class built here, not just for ground descriptions, and after the table has
  // received the object, so that the connection can find it there.
  UGL_ConnectGroundDescription(ATable);
}

// Adds a new table on each call and does not look for one with the same descriptor;
// TABLES_TableNeeded is the way to avoid duplicates. The table list owns the result, so the caller
// must not free it.
TGClass_Table* TGClass_QuarloObject::TABLES_CreateObjectTable(const TGClass_TableStructure* TableStructure) {
  if (!TableStructure) return nullptr;
  const QString descriptor = TableStructure->StructureDescriptor();
  // The pointer keeps ownership until the table goes into the list. If building the class data
  // raises an error, the unfinished table has not entered the list.
  TQuarloPtr<TGClass_Table> table;
  // With cached definitions the table refers to the shared structure by its descriptor. Otherwise
  // the structure passed in is copied into the structure instance of the new table, which then
  // does not depend on the cache.
  if (FindCachedDataStructure(descriptor)) {
    table = CreateSharedStructureTable(DataTables(), descriptor);
  } else {
    table = TGClass_Table::CreateRuntime(DataTables());
    table->TableStructureInstance()->AssignClass(const_cast<TGClass_TableStructure*>(TableStructure));
  }
  CreateTableClassData(table.get(), TableStructure);
  // The plain pointer has to be taken before release(), which leaves the owning pointer empty.
  TGClass_Table* result = table.get();
  DataTables()->Insert(table.release());
  return result;
}

TGClass_Table* TGClass_QuarloObject::TABLES_CreateObjectTable(const QString& TableDescriptor) {
  return TABLES_CreateObjectTable(TABLES_FindDataStructure(TableDescriptor));
}

// Takes the normal route through the list, so that the table gets its structure and class data as
// any other would, and then takes it out again. The caller becomes the owner.
TQuarloPtr<TGClass_Table> TGClass_QuarloObject::TABLES_CreateEmptyObjectTable(const QString& TableDescriptor) {
  TGClass_Table* table = TABLES_CreateObjectTable(TableDescriptor);
  if (!table) return {};
  // Delete must take the table out of the list without freeing it, because the pointer returned
  // below refers to the same table. The methods that also free are AtFree and FreeAll.
  DataTables()->Delete(table);
  return TQuarloPtr<TGClass_Table>(table);
}

// Creates one table per structure of the type without a look at what is already loaded. Calling it
// twice gives two tables for each descriptor.
void TGClass_QuarloObject::TABLES_CreateSpezialTables(qint32 ATableType) {
  for (TGClass_TableStructure* structure : ObjectTypeDataStructures(ATableType)) TABLES_CreateObjectTable(structure);
}

void TGClass_QuarloObject::TABLES_DeleteTable(const QString& TableDescriptor) {
  DataTables()->DeleteTableByDescriptor(TableDescriptor);
}

void TGClass_QuarloObject::TABLES_DeleteSpezialTabs(qint32 ATableType) {
  // Counting down keeps the indexes still to be visited valid, since freeing an entry moves the
  // later ones forward.
  for (int i = DataTables()->Count() - 1; i >= 0; --i) {
    TGClass_TableStructure* structure = TableStructureOf(DataTables()->Table(i));
    if (structure && structure->TableType() == ATableType) DataTables()->AtFree(i);
  }
}

void TGClass_QuarloObject::TABLES_RemoveEmptyTables() {
  for (int i = DataTables()->Count() - 1; i >= 0; --i) {
    TGClass_Table* table = DataTables()->Table(i);
    if (table->RecordCount() > 0) continue;
    // Class data of the plain root class counts as none. TABLES_AssignClassData puts such a root
    // object into a table whose source had no class data, and this alone does not keep an empty
    // table.
    TG_Quarlo* classData = table->TableClassData();
    // A table with real class data (a ground description ...) stays, even without records.
    if (classData && classData->ClassType() != TG_Quarlo::StaticClass()) continue;
    DataTables()->AtFree(i);
  }
}

// Answers 0 for a table without structure, without records or without a "depth to" field. Callers
// therefore cannot tell a depth of 0 from a missing one.
double TGClass_QuarloObject::TABLES_GetMaxTableDepth(const TGClass_Table* Table) const {
  TGClass_TableStructure* structure = TableStructureOf(Table);
  if (!structure || Table->RecordCount() == 0) return 0;
  const int depthTo = structure->GetDepthToFldNr();
  if (depthTo < 0) return 0;
  const qint32 type = structure->TableType();
  // For these types the last record decides, not the deepest. With the depths 2.5, 7 and 4 in
  // counted records the result is 4, while the loop below would give 7.
  if (type == 2 || type == 19 || type == 40) {
    const int count = Table->GetTypeDependedRecordCount(-1);
    TGClass_Record* last = count > 0 ? Table->FindTypeDependedRecord(count - 1) : nullptr;
    return last ? last->GetValueRealZero(depthTo) : 0;
  }
  // Starting at 0 means that a table with nothing but negative depths answers 0.
  double result = 0;
  for (int i = 0; i < Table->RecordCount(); ++i) result = std::max(result, Table->GetRecord(i)->GetValueRealZero(depthTo));
  return result;
}

double TGClass_QuarloObject::TABLES_GetMaxTableDepth(const QString& TableDescriptor) const {
  TGClass_Table* table = TABLES_FindTable(TableDescriptor);
  return table ? TABLES_GetMaxTableDepth(table) : 0;
}

double TGClass_QuarloObject::TABLES_GetMaxTableDepth(qint32 TableType) const {
  TGClass_Table* table = TABLES_FindTableByType(TableType);
  return table ? TABLES_GetMaxTableDepth(table) : 0;
}

// The class is checked as well as the table, so a table with class data of another class gives
// null. The table keeps ownership of the object returned.
TG_Quarlo* TGClass_QuarloObject::TABLES_FindTableClassData(const QString& TabDesc, quint16 QuarloClassGUID) const {
  TGClass_Table* table = TABLES_FindTable(TabDesc);
  TG_Quarlo* data = table ? table->TableClassData() : nullptr;
  return data && data->IsClassType(QuarloClassGUID) ? data : nullptr;
}

// Takes the first match in list order and reports its table in TabDesc. TabDesc is cleared first,
// so it is empty when nothing is found.
TG_Quarlo* TGClass_QuarloObject::TABLES_FindTableClassData(quint16 QuarloClassGUID, QString& TabDesc) const {
  TabDesc.clear();
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(DataTables())) {
    TG_Quarlo* data = table->TableClassData();
    if (data && data->IsClassType(QuarloClassGUID)) {
      TabDesc = SafeTableDescriptor(*table);
      return data;
    }
  }
  return nullptr;
}

// Splits a macro such as "TAB(3)" into table name and record selection. RecordNo is a zero-based
// index, -1 when the selection points to no record, -2 when there is no selection or it could not
// be evaluated, and -3 for a list of records. The structure is returned even if its table is not
// loaded; ATabName then still holds the name.
TGClass_TableStructure* TGClass_QuarloObject::TABLES_FindMacroTable(const QString& Macro,
                                                                    const QString& PredefinedINVID, QString& ATabName,
                                                                    int& RecordNo, QString& ListDelimiter) const {
  RecordNo = -2;
  ListDelimiter = QStringLiteral("\r\n");
  QString selection;
  const qsizetype open = Macro.indexOf(u'(');
  if (open >= 0) {
    ATabName = Macro.left(open);
    // The text inside the last bracket pair, nesting respected.
    const qsizetype close = Macro.lastIndexOf(u')');
    if (close > open) {
      int depth = 0;
      qsizetype start = -1;
      // Walks back from the last closing bracket to its partner. "TAB(%Find:NAME=A(B))" gives
      // "%Find:NAME=A(B)", and "TAB(1)(2)" gives "2". With unbalanced brackets as in "TAB(A))" no
      // partner is found, the selection stays empty and RecordNo remains -2.
      for (qsizetype i = close; i > open - 1; --i) {
        if (Macro[i] == u')') ++depth;
        else if (Macro[i] == u'(' && --depth == 0) {
          start = i;
          break;
        }
      }
      if (start >= 0) selection = Macro.mid(start + 1, close - start - 1);
    } else {
      // Without a closing bracket behind the first opening one the rest of the text is the
      // selection, so "TAB(3" reads like "TAB(3)".
      selection = Macro.mid(open + 1);
    }
  } else {
    ATabName = Macro;
  }
  // PRBREG and FILREG are aliases for a table type and are replaced by the descriptor the object
  // uses for it. This must come before the look-ups below. If the type has no structure, the alias
  // itself remains as the name.
  if (SameText(ATabName, u"PRBREG")) {
    if (TGClass_TableStructure* s = TABLES_FindDataStructure(9, false)) ATabName = s->StructureDescriptor();
  } else if (SameText(ATabName, u"FILREG")) {
    if (TGClass_TableStructure* s = TABLES_FindDataStructure(WELL_GetFILTabType(), false))
      ATabName = s->StructureDescriptor();
  }
  TGClass_TableStructure* structure = TABLES_FindDataStructure(ATabName);
  TGClass_Table* table = TABLES_FindTable(ATabName);
  if (selection == u"~") {
    // "~" selects the last counted record: with five of them the index is 4, with none it is -1.
    if (table) RecordNo = table->GetTypeDependedRecordCount(-1) - 1;
  } else if (SameText(selection, u"%INVID")) {
    if (!PredefinedINVID.isEmpty() && table) {
      // The index starts at -1, which is the value passed on if the search does not set it.
      int index = -1;
      table->FindRecordByINVID(PredefinedINVID, index);
      RecordNo = index;
    }
  } else if (selection.startsWith(QLatin1String("%Find:"), Qt::CaseInsensitive)) {
    // Skips the six characters of "%Find:". The condition is cut at its first equals sign, so in
    // "%Find:NAME=a=b" the field NAME is searched for "a=b". An unknown field or a missing table
    // leaves RecordNo at -2.
    const QString condition = selection.mid(6);
    const qsizetype eq = condition.indexOf(u'=');
    if (structure && table && eq >= 0) {
      const int field = table->FindFieldIndex(condition.left(eq));
      if (field >= 0) RecordNo = table->TableData()->FindRecordIndexByFieldValue(field, condition.mid(eq + 1));
    }
  } else if (selection.startsWith(u'*')) {
    // What follows the star replaces the line break as delimiter: "*; " joins with "; ", a star
    // alone keeps the default.
    RecordNo = -3;
    const QString delimiter = selection.mid(1);
    if (!delimiter.isEmpty()) ListDelimiter = delimiter;
  } else if (!selection.isEmpty()) {
    // Macros count records from 1, so "5" becomes index 4. Text that is not a number is read as 0
    // and ends as -1.
    RecordNo = TextToIntZero(selection) - 1;
  }
  return structure;
}

// ---------------------------------------------------------------------------------------
// Content

void TGClass_QuarloObject::TABLES_ClearData() {
  DataTables()->FreeAll();
  RUNTIME_PrepareTempTables();
}

void TGClass_QuarloObject::TABLES_ResetUpdateFlags() {
  LocRegUpdate = false;
  // Both answers hold for the object as a whole, so they are asked once and handed to each table.
  const bool versions = WELL_HasVersions();
  // Data-sequence values kept as blobs carry no record ids of their own: their duplicate ids
  // are forgotten, else every later check would find the object changed.
  const bool blobs = DATASEQ_HasBlobs();
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(DataTables())) table->STATE_ResetUpdateFlags(versions, blobs);
}

void TGClass_QuarloObject::TABLES_SetAllUpdStatus() {
  LocRegUpdate = true;
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(DataTables())) table->STATE_SetFullUpdateFlags();
}

// Raises the flag and does not lower it, so calls for several fields add up. Without a database
// the flag stays as it is.
void TGClass_QuarloObject::TABLES_CheckSetLocRegUpdate(const QString& FieldName) {
  if (IQuarloObjectDatabase* database = GetDatabase())
    if (database->LocRegHasField(FieldName)) LocRegUpdate = true;
}

// Does not stop at the first change found: the loop also sets WasUpdateC on tables further down
// the list, and STATE_CalculateUpdated has to be asked there too.
bool TGClass_QuarloObject::TABLES_CalculateUpdated() {
  bool result = false;
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(DataTables())) {
    TGClass_TableStructure* structure = TableStructureOf(table);
    const qint32 type = structure ? structure->TableType() : 0;
    TGClass_TableData* data = table->TableData();
    if (type == 34 && data->WasUpdateC) result = true;
    TG_Quarlo* classData = table->TableClassData();
    // For a table with real class data its own update flag is the whole answer. The record check
    // and the check for duplicate ids below are skipped.
    if (classData && classData->ClassType() != TG_Quarlo::StaticClass()) {
      if (data->WasUpdateC) result = true;
      continue;
    }
    // Well version tables are also judged by their flag instead of by their records, but they
    // still go through the check for duplicate ids.
    if (IsWellVersionTableType(type)) {
      if (data->WasUpdateC) result = true;
    } else if (table->STATE_CalculateUpdated()) {
      result = true;
    }
    // Duplicate record ids found on loading make the table count as changed even if nobody edited
    // it. TABLES_ResetUpdateFlags therefore passes on whether such ids are to be forgotten.
    if (data->DuplRecIDsLoaded) {
      data->WasUpdateC = true;
      result = true;
    }
  }
  return result;
}

void TGClass_QuarloObject::TABLES_RecodeInputCodes() {
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(DataTables()))
    if (table->TableData()->WasUpdateC) table->RecodeInputCodes();
}

// Returns whether something was replaced. NewFieldData receives the rebuilt text also when the
// answer is false, except for empty content or an empty search text, where it stays empty.
bool TGClass_QuarloObject::TABLES_ReplaceCodes(const TGClass_TableStructure* TabDef, int FieldNr,
                                               const QString& OldInh, const QString& ToSearch,
                                               const QString& ToReplace, QString& NewFieldData) const {
  NewFieldData.clear();
  if (OldInh.isEmpty() || ToSearch.isEmpty()) return false;
  TGClass_FieldDef* field = TabDef ? TabDef->FieldDefs()->Field(FieldNr) : nullptr;
  TGClass_Dictionary* dictionary = nullptr;
  // A field whose dictionary is registered is cut into its codes, loaded or not: without the
  // loaded dictionary the cut finds no code and nothing is replaced, where a plain text
  // search would rewrite a part of another code ("s" inside "Gs").
  bool registered = false;
  if (field && field->IsDicField()) {
    dictionary = LoadedDictionaryByDescriptor(field->Field_Dic());
    if (!dictionary) dictionary = TabDef->GetFieldDictionary(FieldNr);
    const TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
    registered = dictionary || (registration && registration->HasRegistrationItem(field->Field_Dic()));
  }
  // Plain text: the first place found is replaced and later ones stay, so "AB AB" with AB to X
  // becomes "X AB".
  if (!registered) {
    const qsizetype at = OldInh.indexOf(ToSearch);
    NewFieldData = OldInh;
    if (at < 0) return false;
    NewFieldData.replace(at, ToSearch.size(), ToReplace);
    return true;
  }
  // A leading quote in the search text means that quoted texts are searched, not codes. The
  // closing quote is optional: 'abc' and 'abc both give abc. The size test keeps a single quote
  // mark from being taken as opening and closing at once.
  const bool searchText = ToSearch.startsWith(u'\'');
  const QString searched = searchText ? ToSearch.mid(1).chopped(ToSearch.endsWith(u'\'') && ToSearch.size() > 1 ? 1 : 0)
                                      : ToSearch;
  bool result = false;
  // field and TabDef are set at this point, because registered can become true only inside the
  // branch that tested field. The dictionary may still be null.
  TDictionaryParseHelper parser(OldInh, field->Field_Dic(), dictionary, TabDef->IsSEPCompatible(FieldNr),
                                TabDef->GetSEPDefWB(FieldNr));
  // Ordered by SatzCode: 4 is "S:" and 8 is "Z:". The index below subtracts 4, so the order and
  // the range test there must change together.
  static const char* const prefixes[] = {"S:", "P:", "G:", "F:", "Z:"};
  for (;;) {
    parser.NextCut();
    const quint8 cut = parser.CutCode;
    if (cut == 0) break;
    const QString separator = parser.CutChar.isNull() ? QString() : QString(parser.CutChar);
    // This piece is written back with its opening quote and without a closing one. It is not
    // compared with the search text, and it ends the loop.
    if (cut == 1) {
      NewFieldData += u'\'' + parser.CutTeil;
      break;
    }
    if (cut >= 3) {
      // The code is put together again from prefix, code, number and suffix before it is compared,
      // so the whole has to match. Code "Gs" with number 2 becomes "Gs2", which a search for "Gs"
      // leaves alone.
      QString text;
      if (parser.SatzCode >= 4 && parser.SatzCode <= 8) text = QLatin1String(prefixes[parser.SatzCode - 4]);
      text += parser.CutTeil;
      if (parser.Zahl > 0) text += QString::number(parser.Zahl);
      if (parser.FZ != u' ') text += parser.FZ;
      if (!searchText && text == searched) {
        // An empty replacement removes the code together with the separator written after it, so
        // that no double separator is left in the middle of the text.
        if (!ToReplace.isEmpty()) NewFieldData += ToReplace + separator;
        result = true;
      } else {
        NewFieldData += text + separator;
      }
    } else {  // 2: a quoted text
      if (searchText && parser.CutTeil == searched) {
        if (!ToReplace.isEmpty()) NewFieldData += ToReplace + separator;
        result = true;
      } else {
        NewFieldData += u'\'' + parser.CutTeil + u'\'' + separator;
      }
    }
    // The end is also recognised by position, which saves a further cut behind the last character.
    if (parser.ActCutPos > parser.ContentLen) break;
  }
  return result;
}

// Builds project id, object number, three letters for the investigation type and a three-digit
// counter. The counter is one above the highest in use, so gaps are not filled: after 001 and 005
// comes 006.
QString TGClass_QuarloObject::TABLES_GetNewInvID(const TGClass_Table* Table, int InvFieldNr) const {
  TGClass_TableStructure* structure = TableStructureOf(Table);
  QString invType = structure ? structure->Description()->Tab_InvestigationType() : QString();
  invType = invType.size() < 3 ? QStringLiteral("???") : invType.left(3);
  int counter = 0;
  for (int i = 0; i < Table->RecordCount(); ++i)
    counter = std::max(counter, TextToIntZero(InvidSubNumberText(Table->GetRecord(i)->GetValue(InvFieldNr))));
  // Three places for the counter: the identifier would grow to 17 characters.
  if (counter + 1 > 999)
    // "The table %s has no free inventory identifier (counter 999 used)."
    throw EQuarloError::CreateResFmt(31061, {SafeTableDescriptor(*Table)});
  return ProjectID() + FormatObjectNumber(ObjectID()) + invType + PadLeft(QString::number(counter + 1), u'0', 3);
}

QString TGClass_QuarloObject::TABLES_GetNewInvID(const TGClass_Table* Table) const {
  return TABLES_GetNewInvID(Table, Table->FindFieldIndex(QStringLiteral("INVID")));
}

// Type 1 stands for the location itself: RecID is ignored and the length is not tested. For other
// types ResInvID may be filled although the result is false, namely when the stored identifier has
// the wrong length.
bool TGClass_QuarloObject::TABLES_GetInvIdByRecId(quint8 SpezTab, qint32 RecID, QString& ResInvID) const {
  ResInvID.clear();
  if (SpezTab == 1) {
    ResInvID = INVID_GetLocationINVID();
    return true;
  }
  TGClass_Table* table = TABLES_FindTableByType(SpezTab);
  TGClass_Record* record = table ? table->FindRecordByRecordID(RecID) : nullptr;
  if (!record) return false;
  ResInvID = record->GetValue(table->FindFieldIndex(QStringLiteral("INVID")));
  // 16 characters, fewer by as many as the object's project id has fewer than six.
  return ResInvID.size() == ProjectID().size() + 10;
}

// Removes at most one record per call. LayerID matters just for tables whose layers have
// components; there the last record of that layer is tested, which need not be the last of the
// table.
void TGClass_QuarloObject::TABLES_DeleteLastEmptyRecord(const QString& TableDesc, qint32 LayerID) {
  TGClass_Table* table = TABLES_FindTable(TableDesc);
  if (!table || table->RecordCount() == 0) return;
  TGClass_TableStructure* structure = TableStructureOf(table);
  if (structure && structure->Description()->LayerHasComponents()) {
    const int count = table->GetTypeDependedRecordCount(LayerID);
    if (count < 1) return;
    TGClass_Record* last = table->FindRecord(count - 1, LayerID, structure->GetDepthLayerIDFld(),
                                             structure->GetDepthLayerCntFld());
    // The record was found by its place within the layer, but deleting needs its place in the
    // table, hence IndexOf.
    if (last && table->RecordEmpty(last)) table->DeleteRecord(table->TableData()->IndexOf(last));
    return;
  }
  if (table->RecordEmpty(table->RecordCount() - 1)) table->DeleteRecord(table->RecordCount() - 1);
}

bool TGClass_QuarloObject::TABLES_RecordWasInserted(const QString& TableDesc, int RecordIndex) const {
  TGClass_Table* table = TABLES_FindTable(TableDesc);
  TGClass_Record* record = table ? table->FindRecord(RecordIndex) : nullptr;
  return record && table->TableData()->RecordIDs_RecordWasInserted(record);
}

// Copies the general data by field name. QUARLOGUID is then carried over separately for tables of
// type 1, from first record to first record. Tables or records missing in this object are not
// created in that second step.
void TGClass_QuarloObject::TABLES_AssignGENDATA(TGClass_QuarloObject* SourceObject) {
  for (TGClass_TableStructure* structure : SourceObject->GenDataStructures()) {
    TGClass_FieldDefs* fields = structure->FieldDefs();
    for (int i = 0; i < fields->Count(); ++i) {
      const QString name = fields->Field(i)->Field_Name();
      GENDATA_SetFieldContent(name, SourceObject->GENDATA_GetFieldContent(name), true, false);
    }
  }
  for (TGClass_Table* source : ItemsOf<TGClass_Table>(SourceObject->DataTables())) {
    TGClass_TableStructure* structure = SourceObject->TableStructureOf(source);
    if (!structure || structure->TableType() != 1) continue;
    const int sourceField = source->FindFieldIndex(QStringLiteral("QUARLOGUID"));
    if (sourceField < 0) continue;
    TGClass_Table* destination = FindLoadedTable(SafeTableDescriptor(*source));
    if (!destination) continue;
    const int destinationField = destination->FindFieldIndex(QStringLiteral("QUARLOGUID"));
    if (destinationField < 0 || source->RecordCount() == 0 || destination->RecordCount() == 0) continue;
    TGClass_Record* record = destination->GetRecord(0);
    record->SetValue(destinationField, source->GetRecord(0)->GetValue(sourceField));
    record->SetRecordState(trst_update);
    // The flag goes with the record state set above; TABLES_RecodeInputCodes, for one, passes over
    // tables without it.
    destination->TableData()->WasUpdateC = true;
  }
}

// Replaces the destination's records with those of the source, matching fields by name. A missing
// or empty source returns before anything is cleared, so the destination then keeps its content.
// Source and destination must be different tables, because the destination is emptied before the
// source is read.
void TGClass_QuarloObject::TABLES_AssignDataByFieldName(TGClass_QuarloObject* SourceObject, const QString& STabDesc,
                                                        const QString& DTabDesc, const QStringList* ChangeList) {
  TGClass_Table* source = SourceObject->TABLES_FindTable(STabDesc);
  if (!source || source->RecordCount() == 0) return;
  TGClass_Table* destination = TABLES_TableNeeded(DTabDesc);
  if (!destination) return;
  destination->ClearRecords();
  constexpr int LastMappedField = 1024;
  TGClass_FieldDefs* sourceFields = SourceObject->TableStructureOf(source)->FieldDefs();
  TGClass_FieldDefs* destinationFields = TableStructureOf(destination)->FieldDefs();
  // Indexed by source field, holding the destination field or -1 for "not copied". The extra entry
  // makes index 1024 itself valid; fields beyond it are left out.
  QList<int> map(LastMappedField + 1, -1);
  // The first two fields are not mapped. The record id is carried over separately below.
  for (int i = 2; i < sourceFields->Count() && i <= LastMappedField; ++i) {
    TGClass_FieldDef* field = sourceFields->Field(i);
    QString name = field->Field_Name();
    if (ChangeList)
      for (const QString& line : *ChangeList) {
        // A line has the form "OLD|NEW": with "DEPTH|LEVEL" the source field DEPTH goes to LEVEL.
        // The first line that matches wins, and lines without a bar are ignored.
        const qsizetype bar = line.indexOf(u'|');
        if (bar >= 0 && line.left(bar) == field->Field_Name()) {
          name = line.mid(bar + 1);
          break;
        }
      }
    const int d = destinationFields->FindFieldIndex(name);
    // A field of the same name is not enough; its definition must also be able to take the
    // source's data. Otherwise the entry stays -1 and the values are dropped.
    if (d >= 0 && CanAssignData(*destinationFields->Field(d), *field)) map[i] = d;
  }
  for (int r = 0; r < source->RecordCount(); ++r) {
    TGClass_Record* from = source->GetRecord(r);
    if (from->IsEmpty()) continue;
    TGClass_Record* to = destination->AppendRecord();
    // Keeping the id lets look-ups by record id, such as TABLES_GetInvIdByRecId, find the same
    // record in the destination.
    to->RecordID = from->RecordID;
    to->SetRecordState(trst_update);
    for (int v = 0; v < from->ValueCount(); ++v) {
      TMEMClass_RecordValue* value = from->GetRecordValueAt(v);
      const int index = value->FieldIndex;
      // The range is tested before map is read, since a value may carry a field index above the
      // mapped ones.
      if (index >= 2 && index <= LastMappedField && map[index] >= 0) to->AddValue(map[index], value->Value);
    }
  }
  destination->TableData()->WasUpdateC = true;
}

// Goes by HasClassData of both structures and creates the destination table if needed. Existing
// class data of the destination is replaced even when the source has none.
void TGClass_QuarloObject::TABLES_AssignClassData(TGClass_QuarloObject* SourceObject) {
  for (TGClass_Table* source : ItemsOf<TGClass_Table>(SourceObject->DataTables())) {
    TGClass_TableStructure* structure = SourceObject->TableStructureOf(source);
    if (!structure || !structure->Description()->HasClassData()) continue;
    TGClass_Table* destination = TABLES_TableNeeded(SafeTableDescriptor(*source));
    if (!destination) return;
    TGClass_TableStructure* destinationStructure = TableStructureOf(destination);
    if (!destinationStructure || !destinationStructure->Description()->HasClassData()) continue;
    destination->TableData()->WasUpdateC = true;
    // The destination gets a copy, so the two objects do not share one. A source without class
    // data yields a plain root object instead of null.
    TG_Quarlo* classData = source->TableClassData();
    destination->SetTableClassData(classData ? classData->CreateRootClassCopy().release()
                                             : TG_Quarlo::CreateRoot().release());
  }
}

// Type 1 tables are left out of the loop because TABLES_AssignGENDATA has already dealt with them.
// The others keep their descriptor and are copied without renamed fields.
void TGClass_QuarloObject::TABLES_AssignMapObjectType(TGClass_QuarloObject* SourceObject, bool ClearSourceTableData) {
  TABLES_AssignGENDATA(SourceObject);
  TABLES_AssignClassData(SourceObject);
  for (TGClass_Table* source : ItemsOf<TGClass_Table>(SourceObject->DataTables())) {
    TGClass_TableStructure* structure = SourceObject->TableStructureOf(source);
    if (!structure || structure->TableType() == 1) continue;
    const QString descriptor = SafeTableDescriptor(*source);
    TABLES_AssignDataByFieldName(SourceObject, descriptor, descriptor, nullptr);
    // Clearing has to follow the copy of the same table, which reads the source records.
    if (ClearSourceTableData) source->ClearRecords();
  }
}

// Drops the object's present tables first, so it must not be called on an object whose data is
// still needed. Each structure then gets one table with one record.
void TGClass_QuarloObject::TABLES_CreateDummyRecordWithData() {
  DataTables()->FreeAll();
  for (TGClass_TableStructure* structure : ObjectTypeDataStructures(-1)) {
    TGClass_Table* table = TABLES_CreateObjectTable(structure);
    TGClass_Record* record = table->AppendObjectRecord();
    TGClass_FieldDefs* fields = structure->FieldDefs();
    for (int i = 0; i < fields->Count(); ++i) {
      // The sample value has to suit the field type: text for C and M, a date for D, a number for
      // N. Fields of other types stay without a value from here.
      const QString type = fields->Field(i)->Field_Type();
      if (type == u"C") record->SetValue(i, QStringLiteral("A"));
      else if (type == u"D") record->SetValue(i, QStringLiteral("03.01.1964"));
      else if (type == u"M") record->SetValue(i, QStringLiteral("B"));
      else if (type == u"N") record->SetValue(i, QStringLiteral("1"));
    }
  }
}
