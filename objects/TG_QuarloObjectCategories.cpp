// Category tables (the versions of layer descriptions, data sequences, pumping tests and
// pipe strings, split out of their detail tables) and the well-design versions.
#include <algorithm>

#include "base/Clock.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_QuarloObjectTypeOf.h"

namespace {

qint32 TextToIntZero(const QString& AText) {
  bool ok = false;
  const qint32 value = AText.trimmed().toInt(&ok);
  return ok ? value : 0;
}

const TCategorieTableDef& Def(TCategorieTableType AKind) { return CategorieTableDefs[AKind]; }

}  // namespace

qint32 TGClass_QuarloObject::CATTABS_GetTableVersion(const QString& Descriptor) {
  bool ok = false;
  const qint32 version = Descriptor.mid(4, 4).toInt(&ok);
  return Descriptor.size() >= 5 && ok ? version : -1;
}

QString TGClass_QuarloObject::CATTABS_GetTableDescriptor(TCategorieTableType ACategorie, qint32 ID) {
  return QLatin1String(Def(ACategorie).DetailTablePrefix) + PadLeft(QString::number(ID), u'0', 4);
}

QString TGClass_QuarloObject::CATTABS_GetMasterTableDescriptor(TCategorieTableType ACategorie) const {
  return TABLES_FindDataStructureDesc(Def(ACategorie).MasterTableType, false);
}

TGClass_Table* TGClass_QuarloObject::CATTABS_FindMasterTable(TCategorieTableType ACategorie) const {
  return TABLES_FindTableByType(Def(ACategorie).MasterTableType);
}

TGClass_Table* TGClass_QuarloObject::CATTABS_MasterTableNeeded(TCategorieTableType ACategorie) {
  return TABLES_TableNeeded(Def(ACategorie).MasterTableType);
}

TGClass_Record* TGClass_QuarloObject::CATTABS_GetMasterRecordByVersion(TCategorieTableType ACategorie,
                                                                       qint32 AVersion,
                                                                       int& AVersionRecordIndex) const {
  AVersionRecordIndex = -1;
  TGClass_Table* master = CATTABS_FindMasterTable(ACategorie);
  if (!master) return nullptr;
  const int field = master->FindFieldIndex(QLatin1String(Def(ACategorie).MasterTableIDField));
  if (field < 0) return nullptr;
  for (int i = 0; i < master->RecordCount(); ++i)
    if (master->GetRecord(i)->GetValueInt(field) == AVersion && !master->GetRecord(i)->GetValueEmpty(field)) {
      AVersionRecordIndex = i;
      return master->GetRecord(i);
    }
  return nullptr;
}

TGClass_Record* TGClass_QuarloObject::CATTABS_GetMasterRecordByVersion(TCategorieTableType ACategorie,
                                                                       qint32 AVersion) const {
  int index = -1;
  return CATTABS_GetMasterRecordByVersion(ACategorie, AVersion, index);
}

qint32 TGClass_QuarloObject::CATTABS_GetNewVersionNumber(TCategorieTableType ACategorie) {
  TGClass_Table* master = CATTABS_MasterTableNeeded(ACategorie);
  if (!master) return -1;
  const int field = master->FindFieldIndex(QLatin1String(Def(ACategorie).MasterTableIDField));
  qint32 highest = 0;
  for (int i = 0; i < master->RecordCount(); ++i) highest = std::max(highest, master->GetRecord(i)->GetValueInt(field));
  return highest + 1;
}

QString TGClass_QuarloObject::CATTABS_GetNewVersionDescriptor(TCategorieTableType ACategorie) {
  return CATTABS_GetTableDescriptor(ACategorie, CATTABS_GetNewVersionNumber(ACategorie));
}

TGClass_Table* TGClass_QuarloObject::CATTABS_VersionNeeded(TCategorieTableType ACategorie, qint32 AVersion,
                                                           int& AVersionRecordIndex) {
  AVersionRecordIndex = -1;
  TGClass_Table* master = CATTABS_MasterTableNeeded(ACategorie);
  if (!master) return nullptr;
  if (!CATTABS_GetMasterRecordByVersion(ACategorie, AVersion, AVersionRecordIndex)) {
    TGClass_Record* record = master->AppendObjectRecord();
    record->SetValue(master->FindFieldIndex(QLatin1String(Def(ACategorie).MasterTableIDField)),
                     QString::number(AVersion));
    AVersionRecordIndex = master->RecordCount() - 1;
    const QString descriptor = TableStructureOf(master) ? TableStructureOf(master)->StructureDescriptor() : QString();
    auto set = [&](const char* AField, const QString& AValue) {
      const int index = master->FindFieldIndex(QLatin1String(AField));
      if (index >= 0) record->SetValue(index, AValue);
    };
    if (SameText(descriptor, u"S3SCHTIT")) {
      if (AVersion != 0) {
        set("INTNEU", QStringLiteral("2"));
      } else {
        set("INTGRUPPE", QStringLiteral("ERST"));
        set("INTNEU", QStringLiteral("1"));
      }
      set("INTBASIS", QStringLiteral("0"));
    } else if (SameText(descriptor, u"LGR2SVST")) {
      record->SetValue(8, FormatDateTime(QStringLiteral("dd.mm.yyyy"), Date()));
      record->SetValue(7, GetObjectOwnerName());
    }
    if (ACategorie == CatT_SaveWellDesign) set("INTCNT", QString::number(AVersionRecordIndex));
  }
  if (ACategorie == CatT_SaveWellDesign) {
    WELL_SelectVersion(AVersion);
    return TABLES_FindTable(QStringLiteral("$%ABST"));
  }
  if (TGClass_Table* table = TTABS_FindTempTable(ACategorie, AVersion)) return table;
  return TTABS_AddTempTable(ACategorie, AVersion, QString());
}

qint32 TGClass_QuarloObject::CATTABS_DeleteVersion(TCategorieTableType ACategorie, qint32 AVersion) {
  TGClass_Table* master = CATTABS_FindMasterTable(ACategorie);
  if (!master) return -1;
  int index = -1;
  if (CATTABS_GetMasterRecordByVersion(ACategorie, AVersion, index)) master->DeleteRecord(index);
  if (TGClass_Table* table = TTABS_FindTempTable(ACategorie, AVersion)) table->ClearRecords();
  TTABS_UpdateSummaryTable(ACategorie);
  return CATTABS_GetFirstVersion(ACategorie);
}

qint32 TGClass_QuarloObject::CATTABS_GetFirstVersion(TCategorieTableType ACategorie) const {
  TGClass_Table* master = CATTABS_FindMasterTable(ACategorie);
  if (!master || master->RecordCount() == 0) return -1;
  return master->GetRecord(0)->GetValueInt(master->FindFieldIndex(QLatin1String(Def(ACategorie).MasterTableIDField)));
}

TGClass_Table* TGClass_QuarloObject::CATTABS_CheckPrepareDetailTable(TCategorieTableType ACategorie,
                                                                     qint32 AVersionID) {
  TGClass_Table* table = TTABS_FindTempTable(ACategorie, AVersionID);
  if (!table) table = TTABS_AddTempTable(ACategorie, AVersionID, QString());
  if (!table) return nullptr;
  table->ClearRecords();
  if (TGClass_Table* detail = TABLES_FindTableByType(Def(ACategorie).DetailTableType)) {
    const int field = detail->FindFieldIndex(QLatin1String(Def(ACategorie).DetailTableIDField));
    for (int i = 0; i < detail->RecordCount(); ++i) {
      TGClass_Record* record = detail->GetRecord(i);
      const QString value = record->GetValue(field);
      const qint32 version = value.isEmpty() ? 1 : TextToIntZero(value);
      if (version == AVersionID) table->AddRecord(record);
    }
  }
  table->TableData()->RecordIDs_Create();
  return table;
}

bool TGClass_QuarloObject::CATTABS_GetCategorieTableType(qint32 AMasterTableType, TCategorieTableType& AResult) {
  for (int k = 0; k < CategorieTableTypeCount; ++k)
    if (CategorieTableDefs[k].MasterTableType == AMasterTableType) {
      AResult = TCategorieTableType(k);
      return true;
    }
  return false;
}

TGClass_Table* TGClass_QuarloObject::CATTABS_GetDetailTabByRegisterRecord(qint32 AMasterTableType,
                                                                          const TGClass_Record* AMasterRecord) const {
  TCategorieTableType kind;
  if (!AMasterRecord || !CATTABS_GetCategorieTableType(AMasterTableType, kind)) return nullptr;
  TGClass_Table* master = AMasterRecord->OwnerTable();
  if (!master) return nullptr;
  const int field = master->FindFieldIndex(QLatin1String(Def(kind).MasterTableIDField));
  return TTABS_FindTempTable(kind, AMasterRecord->GetValueInt(field));
}

bool TGClass_QuarloObject::CATTABS_DetailTabEmpty(qint32 AMasterTableType, const TGClass_Record* AMasterRecord) const {
  if (AMasterTableType == 10 && !DataSeqDataLoaded) return false;
  TGClass_Table* table = CATTABS_GetDetailTabByRegisterRecord(AMasterTableType, AMasterRecord);
  if (!table || table->RecordCount() == 0) return true;
  return table->RecordCount() == 1 && table->RecordEmpty(0);
}

QList<TGClass_Table*> TGClass_QuarloObject::CATTABS_CategorieTables(TCategorieTableType ACategorie) const {
  QList<TGClass_Table*> result;
  if (TGClass_Tables* list = FCategorieTables[ACategorie].get())
    for (TGClass_Table* table : ItemsOf<TGClass_Table>(list)) result << table;
  return result;
}

// ---------------------------------------------------------------------------------------
// Temporary category tables

void TGClass_QuarloObject::TTABS_CreateTempTableSet(TCategorieTableType ACategorie) {
  if (!FCategorieTables[ACategorie]) FCategorieTables[ACategorie] = TGClass_Tables::CreateRuntime(this);
  QList<qint32> wanted;
  if (ACategorie == CatT_Piezometer) {
    // Only an object type with an installation table has pipe strings.
    if (!TABLES_FindDataStructureDesc(Def(ACategorie).DetailTableType, false).isEmpty())
      for (qint32 v = 1; v <= 9; ++v) wanted << v;
  } else if (TGClass_Table* master = CATTABS_FindMasterTable(ACategorie)) {
    const int field = master->FindFieldIndex(QLatin1String(Def(ACategorie).MasterTableIDField));
    for (int i = 0; i < master->RecordCount(); ++i) {
      const QString value = master->GetRecord(i)->GetValue(field);
      if (value.isEmpty()) continue;
      const qint32 v = TextToIntZero(value);
      if (!wanted.contains(v)) wanted << v;
    }
    std::sort(wanted.begin(), wanted.end());
  }
  for (TGClass_Table* table : CATTABS_CategorieTables(ACategorie))
    if (!wanted.contains(CATTABS_GetTableVersion(SafeTableDescriptor(*table)))) table->ClearRecords();
  for (qint32 v : wanted) CATTABS_CheckPrepareDetailTable(ACategorie, v);
}

void TGClass_QuarloObject::TTABS_RemoveTempTables(TCategorieTableType ACategorie) { FCategorieTables[ACategorie].reset(); }

TGClass_Table* TGClass_QuarloObject::TTABS_TempTablesAt(TCategorieTableType ACategorie, int AIndex) const {
  TGClass_Tables* list = FCategorieTables[ACategorie].get();
  return list ? list->Table(AIndex) : nullptr;
}

TGClass_Table* TGClass_QuarloObject::TTABS_FindTempTable(TCategorieTableType ACategorie, qint32 Id) const {
  for (TGClass_Table* table : CATTABS_CategorieTables(ACategorie))
    if (CATTABS_GetTableVersion(SafeTableDescriptor(*table)) == Id) return table;
  return nullptr;
}

TGClass_Table* TGClass_QuarloObject::TTABS_FindTempTable(TCategorieTableType ACategorie,
                                                         const QString& Descriptor) const {
  return TTABS_FindTempTable(ACategorie, CATTABS_GetTableVersion(Descriptor));
}

TGClass_Table* TGClass_QuarloObject::TTABS_AddTempTable(TCategorieTableType ACategorie, qint32 aid,
                                                        const QString& AName) {
  const qint32 detailType = Def(ACategorie).DetailTableType;
  // Read only (the table takes a copy of it).
  const TGClass_ObjectTypeDefinitions* definitions = ReadObjectDefinitions();
  const QString type = TypeDescriptorOf(*definitions);
  TGClass_TableStructure* source = detailType < 0 || type.isEmpty()
                                       ? nullptr
                                       : definitions->FindObjectTypeDataStructure(type, detailType, false, -1);
  if (!source) return nullptr;
  if (!FCategorieTables[ACategorie]) FCategorieTables[ACategorie] = TGClass_Tables::CreateRuntime(this);
  TGClass_Tables* list = FCategorieTables[ACategorie].get();
  // The list's owner link leads to the object: its tables ask the object for shared structures.
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRuntime(this);
  const QString descriptor = CATTABS_GetTableDescriptor(ACategorie, aid);
  table->SetDataDescriptor(descriptor);
  if (FindCachedDataStructure(descriptor)) {
    table->ClearTableStructureInstance();
  } else {
    table->TableStructureInstance()->AssignClass(source);
    if (!AName.isEmpty()) table->TableStructureInstance()->Description()->DisplayName_LocalizeStrings()->SetupNew(AName);
  }
  TGClass_Table* result = table.get();
  list->Insert(table.release());
  return result;
}

TQuarloPtr<TGClass_Table> TGClass_QuarloObject::TTABS_DeleteTempTableReference(TCategorieTableType ACategorie,
                                                                              TGClass_Table* ATable) {
  TGClass_Tables* list = FCategorieTables[ACategorie].get();
  if (!list || !ATable || list->IndexOf(ATable) < 0) return {};
  list->Delete(ATable);
  return TQuarloPtr<TGClass_Table>(ATable);
}

void TGClass_QuarloObject::TTABS_UpdateSummaryTable(TCategorieTableType ACategorie) {
  const qint32 detailType = Def(ACategorie).DetailTableType;
  if (detailType < 0 || TABLES_FindDataStructureDesc(detailType, false).isEmpty()) return;
  TGClass_Table* detail = TABLES_TableNeeded(detailType);
  if (!detail) return;
  detail->ClearRecords();
  const QList<TGClass_Table*> tables = CATTABS_CategorieTables(ACategorie);
  for (TGClass_Table* table : tables) {
    const qint32 version = CATTABS_GetTableVersion(SafeTableDescriptor(*table));
    const int idField = table->FindFieldIndex(QLatin1String(Def(ACategorie).DetailTableIDField));
    for (int i = 0; i < table->RecordCount(); ++i) {
      TGClass_Record* record = table->GetRecord(i);
      if (idField >= 0) record->SetValue(idField, QString::number(version));
      if (table->TableData()->RecordIDs_RecordIdInList(record->RecordID)) detail->AddRecord(record);
    }
  }
  // A record added since the load gets the smallest id the detail table leaves free (a
  // data-sequence record keeps its own).
  for (TGClass_Table* table : tables)
    for (int i = 0; i < table->RecordCount(); ++i) {
      TGClass_Record* record = table->GetRecord(i);
      if (table->TableData()->RecordIDs_RecordIdInList(record->RecordID)) continue;
      TGClass_Record* copy = detail->AddRecord(record);
      if (ACategorie == CatT_DataSequence) continue;
      copy->RecordID = 0;  // its source's id does not count as taken
      copy->RecordID = detail->TableData()->RecordIDs_GetFreeRecordID();
    }
  // The installations of a well without versions bring their filter register in step.
  if (ACategorie == CatT_Piezometer && !WELL_HasVersions()) WELL_CheckINVIDs(SafeTableDescriptor(*detail));
  TGClass_TableStructure* structure = TableStructureOf(detail);
  switch (ACategorie) {
    case CatT_DataSequence:
      detail->SortByField(2, 3, false, false);
      break;
    case CatT_LayerDescription:
      if (structure && structure->GetDepthToFldNr() >= 0)
        detail->SortByField(structure->GetDepthToFldNr(), structure->GetDepthLayerCntFld(), false, false);
      break;
    case CatT_Pumpingtest:
      detail->SortByField(3, -1, false, false);
      break;
    default:
      break;
  }
}

bool TGClass_QuarloObject::TTABS_HasLayerTab(QString& OutTabDesc) const {
  OutTabDesc = TABLES_FindDataStructureDesc(2, false);
  if (OutTabDesc.isEmpty()) OutTabDesc = TABLES_FindDataStructureDesc(19, false);
  return !OutTabDesc.isEmpty() && TABLES_FindTable(OutTabDesc) != nullptr;
}

// ---------------------------------------------------------------------------------------
// Well-design versions

bool TGClass_QuarloObject::WELL_HasVersions() const {
  const TGClass_ObjectTypeDefinitions* definitions = ReadObjectDefinitions();
  const QString type = TypeDescriptorOf(*definitions);
  return !type.isEmpty() && definitions->Well_HasVersions(type);
}

void TGClass_QuarloObject::WELL_AddVersionNames(QStringList& List) const {
  if (!WELL_HasVersions()) return;
  TGClass_Table* master = TABLES_FindTableByType(26);
  if (!master) return;
  const int name = master->FindFieldIndex(QStringLiteral("INTVNAME"));
  const int version = master->FindFieldIndex(QStringLiteral("INTV"));
  for (int i = 0; i < master->RecordCount(); ++i)
    List << master->GetRecord(i)->GetValue(name) + QStringLiteral(" [") + master->GetRecord(i)->GetValue(version) +
                QStringLiteral("]");
}

qint32 TGClass_QuarloObject::WELL_GetVersionByName(const QString& VersionName) const {
  if (!WELL_HasVersions()) return -1;
  TGClass_Table* master = TABLES_FindTableByType(26);
  if (!master || master->RecordCount() == 0) return -1;
  const int name = master->FindFieldIndex(QStringLiteral("INTVNAME"));
  const int version = master->FindFieldIndex(QStringLiteral("INTV"));
  if (!VersionName.isEmpty())
    for (int i = 0; i < master->RecordCount(); ++i)
      if (master->GetRecord(i)->GetValue(name) == VersionName) return master->GetRecord(i)->GetValueInt(version);
  return master->GetRecord(0)->GetValueInt(version);
}

qint32 TGClass_QuarloObject::WELL_GetVersionByRecordCnt(int ARecordNumber) const {
  if (!WELL_HasVersions()) return -1;
  TGClass_Table* master = TABLES_FindTableByType(26);
  TGClass_Record* record = master ? master->FindRecord(ARecordNumber) : nullptr;
  return record ? record->GetValueInt(master->FindFieldIndex(QStringLiteral("INTV"))) : -1;
}

QString TGClass_QuarloObject::WELL_GetVersionNameByDesc(const QString& Descriptor) const {
  if (!Descriptor.isEmpty()) return Descriptor;
  TGClass_Table* master = TABLES_FindTableByType(26);
  if (!master || master->RecordCount() == 0) return QString();
  return master->GetRecord(0)->GetValue(master->FindFieldIndex(QStringLiteral("INTVNAME")));
}

void TGClass_QuarloObject::WELL_SelectVersionTable(qint32 AVersion, qint32 AVersionTableType,
                                                   qint32 AWorkTableType) {
  TGClass_Table* source = TABLES_FindTableByType(AVersionTableType);
  if (!source || source->RecordCount() == 0) return;
  TGClass_Table* work = TABLES_FindTableByType(AWorkTableType);
  if (work) {
    work->ClearRecords();
  } else {
    TABLES_CreateSpezialTables(AWorkTableType);
    work = TABLES_FindTableByType(AWorkTableType);
    if (!work) return;
  }
  const int versionField = source->FindFieldIndex(QStringLiteral("INTV"));
  for (int i = 0; i < source->RecordCount(); ++i) {
    TGClass_Record* record = source->GetRecord(i);
    if (AVersionTableType != 26 && record->GetValueInt(versionField) != AVersion) continue;
    work->AddRecord(record)->RecordID = i + 1;
  }
  if (work->FindFieldIndex(QStringLiteral("INTCNT")) >= 0) work->SortBySingleField(1, u'N');
  work->TableData()->RecordIDs_Create();
}

void TGClass_QuarloObject::WELL_SelectVersion(qint32 AVersion) {
  if (!WELL_HasVersions()) return;
  static constexpr std::pair<qint32, qint32> pairs[] = {{26, 3}, {27, 4}, {28, 5}, {29, 6},
                                                        {30, 7}, {31, 8}, {32, 15}};
  for (const auto& [version, work] : pairs) WELL_SelectVersionTable(AVersion, version, work);
  TTABS_CreateTempTableSet(CatT_Piezometer);
}

QString TGClass_QuarloObject::WELL_GetStmTabDesc() const {
  return TABLES_FindDataStructureDesc(WELL_HasVersions() ? 26 : 3, false);
}

QString TGClass_QuarloObject::WELL_GetFILTabDesc() const { return TABLES_FindDataStructureDesc(WELL_GetFILTabType(), false); }
