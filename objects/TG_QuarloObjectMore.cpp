// Further table, well-version, general-data and INVID operations of the location object.
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_QuarloObject.h"
#include "tables/TG_Selection.h"

QString TGClass_QuarloObject::TABLES_GetLongTabNameIPLocalized(const QString& TableDescriptor) const {
  TGClass_TableStructure* structure = TABLES_FindDataStructure(TableDescriptor);
  if (!structure) return QString();
  const QString name = structure->Description()->DisplayNameIPLocalized();
  return name.isEmpty() ? structure->Description()->DisplayNameCLDefault() : name;
}

void TGClass_QuarloObject::TABLES_BeforeDuplicateObject() {
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(DataTables())) table->BeforeDuplicateObject();
}

TG_Quarlo* TGClass_QuarloObject::TABLES_FindTableClassData(qint32 TableType, quint16 QuarloClassGUID,
                                                           QString& ATabDesc) const {
  TGClass_Table* table = TABLES_FindTableByType(TableType);
  TG_Quarlo* data = table ? table->TableClassData() : nullptr;
  if (!data || !data->IsClassType(QuarloClassGUID)) return nullptr;
  if (TGClass_TableStructure* structure = TableStructureOf(table)) ATabDesc = structure->StructureDescriptor();
  return data;
}

TGClass_Record* TGClass_QuarloObject::TABLES_GetRecord(const QString& TableDescriptor, int RecordNr,
                                                       qint32 LayerID) const {
  TGClass_Table* table = TABLES_FindTable(TableDescriptor);
  if (!table) return nullptr;
  TGClass_TableStructure* structure = TableStructureOf(table);
  if (structure && structure->Description()->LayerHasComponents())
    return table->FindRecord(RecordNr, LayerID, structure->GetDepthLayerIDFld(), structure->GetDepthLayerCntFld());
  return table->FindRecord(RecordNr);
}

int TGClass_QuarloObject::TABLES_GetTypeDependedRecordCount(const QString& TableDescriptor, qint32 LayerID) const {
  TGClass_Table* table = TABLES_FindTable(TableDescriptor);
  return table ? table->GetTypeDependedRecordCount(LayerID) : 0;
}

QString TGClass_QuarloObject::TABLES_GetDisplayName(const TGClass_Table* ATable, bool AProvideSEP3ERST,
                                                    QString& ADataSourceDescriptor) const {
  TGClass_TableStructure* structure = TableStructureOf(ATable);
  ADataSourceDescriptor = SafeTableDescriptor(*ATable);
  QString name = structure ? structure->Description()->DisplayNameCLDefault() : QString();
  if (name.isEmpty()) name = ADataSourceDescriptor;
  if (!structure || !SameText(structure->StructureDescriptor(), u"S3SCHDAT")) return name;
  TGClass_Record* master = CATTABS_GetMasterRecordByVersion(CatT_LayerDescription,
                                                            CATTABS_GetTableVersion(ADataSourceDescriptor));
  TGClass_Table* masterTable = CATTABS_FindMasterTable(CatT_LayerDescription);
  if (!master || !masterTable) return name;
  const QString group = master->GetValue(masterTable->FindFieldIndex(QStringLiteral("INTGRUPPE")));
  if (group.isEmpty() || (group == u"ERST" && !AProvideSEP3ERST)) return name;
  TGClass_Dictionary* dictionary = LoadedDictionaryByDescriptor(QStringLiteral("S3INTGRP"));
  const QString text = dictionary ? dictionary->SEARCH_DefaultLong(group, false) : QString();
  if (text.isEmpty()) return name;
  ADataSourceDescriptor = QStringLiteral("SV_V") + group;
  return text;
}

void TGClass_QuarloObject::TABLES_SetGridFldIndexes(const TGClass_TableStructure* TableStructure,
                                                    TGClass_IDList* FldIndexes) const {
  FldIndexes->FreeAll();
  if (!TableStructure) return;
  if (SameText(TableStructure->StructureDescriptor(), u"$DPSTRUC")) {
    TGClass_Table* table = EditDesignProfileTable();
    const int count = table ? table->TableStructureInstance()->FieldDefs()->Count() : 0;
    if (count > 3)
      for (int i = 3; i < count; ++i) FldIndexes->AddID(quint32(i));
    return;
  }
  // The object type's grid columns of the table (its grid variable, else the default columns
  // of the table type, without "QUARLOGUID").
  const QString type = ObjectDescriptor();
  if (!type.isEmpty()) ReadObjectDefinitions()->PrepareGridFldIndexes(type, *TableStructure, *FldIndexes);
}

void TGClass_QuarloObject::TABLES_SetGridFldIndexes(const QString& TableDesc, TGClass_IDList* FldIndexes) const {
  FldIndexes->FreeAll();
  if (const TGClass_TableStructure* structure = TABLES_FindDataStructure(TableDesc))
    TABLES_SetGridFldIndexes(structure, FldIndexes);
}

bool TGClass_QuarloObject::CATTABS_GetCategorieTableType(const QString& AMasterTableDescriptor,
                                                         TCategorieTableType& AResult) const {
  TGClass_TableStructure* structure = TABLES_FindDataStructure(AMasterTableDescriptor);
  if (!structure) return false;
  if (WELL_HasVersions() && structure->TableType() == 3) {
    AResult = CatT_SaveWellDesign;
    return true;
  }
  return CATTABS_GetCategorieTableType(structure->TableType(), AResult);
}

// ---------------------------------------------------------------------------------------
// Well-design versions

void TGClass_QuarloObject::WELL_UpdateDataFromVersion(qint32 AVersionID, qint32 ASBActTabType) {
  if (!WELL_HasVersions()) return;
  static constexpr std::pair<qint32, qint32> pairs[] = {{3, 26}, {4, 27}, {5, 28}, {6, 29},
                                                        {7, 30}, {8, 31}, {15, 32}};
  for (const auto& [work, version] : pairs) {
    if (work != ASBActTabType) continue;
    TGClass_Table* working = TABLES_FindTableByType(work);
    if (!working || !working->STATE_CalculateUpdated()) break;
    TGClass_Table* target = TABLES_FindTableByType(version);
    if (target) {
      const int intv = target->FindFieldIndex(QStringLiteral("INTV"));
      for (int i = target->RecordCount() - 1; i >= 0; --i)
        if (version == 26 || target->GetRecord(i)->GetValueInt(intv) == AVersionID) target->DeleteRecord(i);
    } else {
      target = TABLES_CreateObjectTable(TABLES_FindDataStructure(version, false));
      if (!target) break;
    }
    const int intv = target->FindFieldIndex(QStringLiteral("INTV"));
    const int workIntv = working->FindFieldIndex(QStringLiteral("INTV"));
    for (int i = 0; i < working->RecordCount(); ++i) {
      TGClass_Record* copy = target->AddRecord(working->GetRecord(i));
      copy->SetRecordState(trst_update);
      if (version != 26 && intv >= 0) copy->SetValue(intv, QString::number(AVersionID));
      else if (version == 26 && intv >= 0 && workIntv >= 0) copy->SetValue(intv, working->GetRecord(i)->GetValue(workIntv));
    }
    target->TableData()->WasUpdateC = true;
    target->TableData()->RecordIDs_Create();
    target->TableData()->RecordIDs_SetAllRecordsAsNewInserted();
    break;
  }
  if (ASBActTabType != 3 && ASBActTabType != 6) return;
  // The head data or the installations changed: the filter register of the versions follows
  // the installations, and the working filters are taken from it again.
  if (WELL_CheckINVIDs(TABLES_FindDataStructureDesc(29, false))) {
    if (TGClass_Table* filters = TABLES_FindTableByType(31)) {
      filters->TableData()->WasUpdateC = true;
      filters->TableData()->RecordIDs_Create();
      filters->TableData()->RecordIDs_SetAllRecordsAsNewInserted();
      WELL_SelectVersionTable(AVersionID, 31, 8);
    }
  }
  // The working installations take the INVIDs of their version records (same record id).
  TGClass_Table* working = TABLES_FindTableByType(6);
  TGClass_Table* versions = TABLES_FindTableByType(29);
  if (!working || !versions) return;
  const int intv = versions->FindFieldIndex(QStringLiteral("INTV"));
  const int invid = versions->FindFieldIndex(QStringLiteral("INVID"));
  const int workInvid = working->FindFieldIndex(QStringLiteral("INVID"));
  if (intv < 0 || invid < 0 || workInvid < 0) return;
  for (int i = 0; i < versions->RecordCount(); ++i) {
    TGClass_Record* record = versions->GetRecord(i);
    if (record->GetValueInt(intv) != AVersionID) continue;
    if (TGClass_Record* target = working->FindRecordByRecordID(record->RecordID))
      target->SetValue(workInvid, record->GetValue(invid));
  }
}

bool TGClass_QuarloObject::WELL_UpdateRecordFromVersionRegister(const QString& AVersion, TGClass_Record* ARecord,
                                                                const TGClass_FieldDefs* AFieldDefs) const {
  TGClass_Table* reg = TABLES_FindTableByType(26);
  if (!reg) return false;
  const int intv = reg->FindFieldIndex(QStringLiteral("INTV"));
  TGClass_Record* source = intv >= 0 ? reg->TableData()->FindRecordByFieldValue(intv, AVersion) : nullptr;
  if (!source) return false;
  TGClass_FieldDefs* regFields = TableStructureOf(reg)->FieldDefs();
  bool changed = false;
  for (int i = 0; i < regFields->Count(); ++i) {
    const QString name = regFields->Field(i)->Field_Name();
    if (SameText(name, u"LOCID") || SameText(name, u"RECID")) continue;
    const int d = AFieldDefs->FindFieldIndex(name);
    if (d < 0) continue;
    const QString value = source->GetValue(i);
    if (ARecord->GetValue(d) == value) continue;
    ARecord->SetValue(d, value);
    ARecord->SetRecordState(trst_update);
    changed = true;
  }
  return changed;
}

TQuarloPtr<TGClass_Table> TGClass_QuarloObject::WELL_CreateFILREGTable(const TGClass_Table* SourceTable) const {
  TQuarloPtr<TGClass_Table> copy = TGClass_Table::CreateRoot();
  if (TGClass_TableStructure* structure = TableStructureOf(SourceTable))
    copy->TableStructureInstance()->AssignClass(structure);
  const int intv = SourceTable->FindFieldIndex(QStringLiteral("INTV"));
  if (intv >= 0) copy->TableStructureInstance()->FieldDefs()->AtFree(intv);
  for (int r = 0; r < SourceTable->RecordCount(); ++r) {
    TGClass_Record* from = SourceTable->GetRecord(r);
    TGClass_Record* to = copy->AppendRecord();
    to->RecordID = from->RecordID;
    to->SetRecordState(from->RecordState());
    for (int v = 0; v < from->ValueCount(); ++v) {
      const TMEMClass_RecordValue* value = from->GetRecordValueAt(v);
      if (intv >= 0 && value->FieldIndex == intv) continue;
      // The fields after INTV move down by one: the written table has no INTV field.
      to->AddValue(intv >= 0 && value->FieldIndex > intv ? value->FieldIndex - 1 : value->FieldIndex, value->Value);
    }
  }
  return copy;
}

// ---------------------------------------------------------------------------------------
// General data

void TGClass_QuarloObject::GENDATA_BuildTableStructure(TGClass_TableStructure& AStructure) const {
  QuarloObjectDefinitions()->GeneralDataBuildTableStructure(ObjectDescriptor(), AStructure);
}

void TGClass_QuarloObject::GENDATA_SetQuarloClassTableUpdated() {
  TGClass_Table* table = GENDATA_GetQuarloClassTable();
  if (!table) return;
  table->TableData()->WasUpdateC = true;
  table->TableClassData()->GObjectClassData_SetVersion();
}

void TGClass_QuarloObject::GENDATA_SetDefaults(const TGClass_ObjectTypeDefinitions* Source) {
  if (!Source) return;
  for (TGClass_TableStructure* structure : ObjectTypeCoreStructures(-1)) {
    const QString descriptor = structure->StructureDescriptor();
    TGClass_Table* table = TABLES_FindTable(descriptor);
    if (!table || table->RecordCount() == 0) continue;
    TGClass_TableStructure* source = Source->FindDefinitionsCoreStructure(descriptor);
    if (!source) continue;
    TGClass_TableStructure* own = TableStructureOf(table);
    own->FieldDefs()->AssignDefaultValues(*source->FieldDefs());
    TGClass_Record* record = table->GetRecord(0);
    if (table->SetDefaultValues(record)) LocRegUpdate = true;
    record->SetRecordState(trst_update);
  }
}

// ---------------------------------------------------------------------------------------
// Inventory identifiers

void TGClass_QuarloObject::INVID_PrepareINVIDs(qint32 AINVIDType, const QString& AFrameINVID, const QString& AINVArten,
                                               const QString& AINVArtenField, bool AINVArtenExcl,
                                               QStringList& AINVIDList) {
  INVID_PrepareINVIDs(AINVIDType, AFrameINVID, AINVArten, AINVArtenField, AINVArtenExcl, QString(), AINVIDList);
}

void TGClass_QuarloObject::INVID_PrepareINVIDs(qint32 AINVIDType, const QString& AFrameINVID, const QString& AINVArten,
                                               const QString& AINVArtenField, bool AINVArtenExcl,
                                               const QString& AOptionalSelection, QStringList& AINVIDList) {
  const qint32 type = AINVIDType == 8 ? WELL_GetFILTabType() : AINVIDType;
  TGClass_TableStructure* structure = TABLES_FindDataStructure(type, false);
  TGClass_Table* table = structure ? TABLES_FindTable(structure->StructureDescriptor()) : nullptr;
  if (!table || table->RecordCount() == 0) return;
  QStringList kinds;
  for (const QString& item : AINVArten.split(u',', Qt::SkipEmptyParts))
    if (!item.trimmed().isEmpty()) kinds << item.trimmed();
  auto passes = [&](const QString& AKind) { return kinds.contains(AKind) != AINVArtenExcl; };
  if (type == 1) {
    const QString own = INVID_GetLocationINVID();
    if (!AFrameINVID.isEmpty() && AFrameINVID != own) return;
    if (!AINVArten.isEmpty() && !AINVArtenField.isEmpty() && !passes(GENDATA_GetFieldContent(AINVArtenField))) return;
    AINVIDList << own;
    return;
  }
  if (type != 8 && type != 9 && type != 31) return;
  const int invField = table->FindFieldIndex(QStringLiteral("INVID"));
  const int kindField = AINVArtenField.isEmpty() ? structure->FieldDefs()->GetFirstPrimarySignField()
                                                : table->FindFieldIndex(AINVArtenField);
  for (int i = 0; i < table->RecordCount(); ++i) {
    TGClass_Record* record = table->GetRecord(i);
    const QString invid = record->GetValue(invField);
    if (invid.isEmpty() || (!AFrameINVID.isEmpty() && invid != AFrameINVID)) continue;
    if (!AINVArten.isEmpty() && !passes(record->GetValue(kindField))) continue;
    if (!AOptionalSelection.isEmpty() &&
        !RecordMatchesSelection(AOptionalSelection, record, structure->FieldDefs()))
      continue;
    AINVIDList << invid;
  }
}
