// The general data of an object (its tables of table type 1) and its inventory identifiers.
#include <cmath>
#include <stdexcept>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_GenDataContent.h"
#include "objects/TG_QuarloObject.h"

namespace {

qint32 TextToIntZero(const QString& AText) {
  bool ok = false;
  const qint32 value = AText.trimmed().toInt(&ok);
  return ok ? value : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// General data

TGClass_Record* TGClass_QuarloObject::GENDATA_FindRecord(const QString& ATableDescriptor, TGClass_Table** ATable) {
  if (ATable) *ATable = nullptr;
  TGClass_Table* table = TABLES_FindTable(ATableDescriptor);
  if (!table) {
    table = TABLES_CreateObjectTable(ATableDescriptor);
    if (!table) return nullptr;
  }
  if (ATable) *ATable = table;
  if (table->RecordCount() > 0) return table->GetRecord(0);
  // The record that a read makes is not a change: it carries only the defaults and is not
  // marked to be written, so that reading or drawing an object never asks for a save. A
  // later edit marks it (state update and the table's WasUpdateC).
  TGClass_TableData* data = table->TableData();
  const bool nothingLoaded = data->RecordIDs().Count() == 0;
  TGClass_Record* record = table->AppendObjectRecord();
  record->SetRecordState(trst_read);
  if (nothingLoaded) data->RecordIDs_Create();
  return record;
}

QString TGClass_QuarloObject::GENDATA_GetFieldContent(const QString& FieldName) {
  return GENDATA_GetFieldContent(FieldName, GenDataStructures());
}

QString TGClass_QuarloObject::GENDATA_GetFieldContent(const QString& FieldName,
                                                      const QList<TGClass_TableStructure*>& AStructures) {
  return TGenDataContent(*this, AStructures).Value(FieldName);
}

TGenDataContent::TGenDataContent(TGClass_QuarloObject& AObject, const QList<TGClass_TableStructure*>& AStructures)
    : FObject(AObject), FStructures(AStructures), FRecords(size_t(AStructures.size()), nullptr),
      FLookedUp(size_t(AStructures.size()), false) {}

QString TGenDataContent::Value(const QString& AFieldName) {
  const bool guid = SameText(AFieldName, u"QUARLOGUID");
  for (qsizetype i = 0; i < FStructures.size(); ++i) {
    TGClass_TableStructure* structure = FStructures[i];
    if (guid && !structure->IsMainGeneralDataTable()) continue;
    const int field = structure->FieldDefs()->FindFieldIndex(AFieldName);
    if (field < 0) continue;
    if (!FLookedUp[size_t(i)]) {
      FRecords[size_t(i)] = FObject.GENDATA_FindRecord(structure->StructureDescriptor());
      FLookedUp[size_t(i)] = true;
    }
    TGClass_Record* record = FRecords[size_t(i)];
    if (!record) continue;
    const QString value = record->GetValue(field);
    if (!value.isEmpty()) return value;
  }
  return QString();
}

qint32 TGClass_QuarloObject::GENDATA_GetFieldContentInteger(const QString& FieldName) {
  return TextToIntZero(GENDATA_GetFieldContent(FieldName));
}

double TGClass_QuarloObject::GENDATA_GetFieldContentReal(const QString& FieldName) {
  return TextToFloatOrNaN(GENDATA_GetFieldContent(FieldName));
}

double TGClass_QuarloObject::GENDATA_GetFieldContentDateTime(const QString& FieldName) {
  const QString text = GENDATA_GetFieldContent(FieldName).trimmed();
  if (text.isEmpty()) return 0;
  try {
    const TDateTime value = StoredTextToDateTime(text);
    return std::isfinite(value) ? value : 0;
  } catch (const std::exception&) {
    return 0;  // text that is no stored date-time: no date
  }
}

bool TGClass_QuarloObject::GENDATA_HasFieldContent(const QString& FieldName, const QString& Content) {
  return GENDATA_GetFieldContent(FieldName) == Content;
}

bool TGClass_QuarloObject::GENDATA_HasSameFieldContent(const QString& FieldName, const QString& Content) {
  return GENDATA_GetFieldContent(FieldName).compare(Content, Qt::CaseInsensitive) == 0;
}

void TGClass_QuarloObject::GENDATA_SetFieldContent(const QString& FieldName, const QString& NewContent,
                                                   bool DoOverride, bool OnlyInChangedRecords) {
  bool stored = false;
  for (TGClass_TableStructure* structure : GenDataStructures()) {
    const int field = structure->FieldDefs()->FindFieldIndex(FieldName);
    if (field < 0) continue;
    TGClass_Table* table = nullptr;
    TGClass_Record* record = GENDATA_FindRecord(structure->StructureDescriptor(), &table);
    if (!record) continue;
    if (OnlyInChangedRecords && record->RecordState() != trst_update) continue;
    const QString old = record->GetValue(field);
    if (old == NewContent || (!DoOverride && !old.isEmpty())) continue;
    record->SetValue(field, NewContent);
    record->SetRecordState(trst_update);
    table->TableData()->WasUpdateC = true;
    stored = true;
  }
  if (stored) TABLES_CheckSetLocRegUpdate(FieldName);
}

void TGClass_QuarloObject::GENDATA_SetFieldContentReal(const QString& FieldName, double Value, bool DoOverride) {
  GENDATA_SetFieldContent(FieldName, FloatToStrGeneralDot(Value), DoOverride, false);
}

void TGClass_QuarloObject::GENDATA_SetFieldContentInteger(const QString& FieldName, qint32 Value, bool DoOverride) {
  GENDATA_SetFieldContent(FieldName, QString::number(Value), DoOverride, false);
}

TGClass_FieldDef* TGClass_QuarloObject::GENDATA_FindField(const QString& FieldName,
                                                          TGClass_TableStructure** AStructure) const {
  for (TGClass_TableStructure* structure : GenDataStructures())
    if (TGClass_FieldDef* field = structure->FieldDefs()->FindFieldDef(FieldName)) {
      if (AStructure) *AStructure = structure;
      return field;
    }
  if (AStructure) *AStructure = nullptr;
  return nullptr;
}

void TGClass_QuarloObject::GENDATA_SetLongName(const QString& NewName) {
  GENDATA_SetFieldContent(QStringLiteral("LONGNAME"), NewName, true, false);
  if (TGClass_Table* classTable = GENDATA_GetQuarloClassTable())
    if (TG_Quarlo* classData = classTable->TableClassData()) classData->GObjectClassData_SetName(NewName);
  if (IsSEP3()) GENDATA_SetFieldContent(QStringLiteral("ANAME"), NewName, true, false);
}

bool TGClass_QuarloObject::GENDATA_HasCoordinates() {
  // An empty or invalid coordinate (NaN) compares unequal to 0.
  return !(GENDATA_GetX() == 0 && GENDATA_GetY() == 0);
}

void TGClass_QuarloObject::GENDATA_BuildRecord(const TGClass_Table* ATable, TGClass_Record* GenDataRecord) {
  GenDataRecord->Clear();
  TGClass_FieldDefs* fields = TableStructureOf(ATable)->FieldDefs();
  for (int i = 0; i < fields->Count(); ++i)
    GenDataRecord->SetValue(i, GENDATA_GetFieldContent(fields->Field(i)->Field_Name()));
}

void TGClass_QuarloObject::GENDATA_UpdateRecord(const TGClass_Table* ATable, const TGClass_Record* ARecord,
                                                bool DoOverride) {
  TGClass_FieldDefs* fields = TableStructureOf(ATable)->FieldDefs();
  for (int i = 0; i < fields->Count(); ++i) {
    const QString value = ARecord->GetValue(i);
    if (!value.isEmpty()) GENDATA_SetFieldContent(fields->Field(i)->Field_Name(), value, DoOverride, false);
  }
}

void TGClass_QuarloObject::GENDATA_UpdateRecord(const TGClass_Record* ARecord, const TGClass_Table* ATable,
                                                const TGClass_IDList* AFields) {
  TGClass_FieldDefs* fields = TableStructureOf(ATable)->FieldDefs();
  auto write = [&](int i) {
    if (TGClass_FieldDef* field = fields->Field(i))
      GENDATA_SetFieldContent(field->Field_Name(), ARecord->GetValue(i), true, false);
  };
  if (AFields) {
    for (int k = 0; k < AFields->Count(); ++k) write(AFields->GetID(k));
  } else {
    for (int i = 0; i < fields->Count(); ++i) write(i);
  }
}

void TGClass_QuarloObject::GENDATA_UpdateRecordFromGrid(TG_Quarlo* AGridRecord, TG_Quarlo* AGridTable,
                                                        TG_Quarlo* AFieldsIDList) {
  auto* record = dynamic_cast<TGClass_Record*>(AGridRecord);
  auto* table = dynamic_cast<TGClass_Table*>(AGridTable);
  auto* fields = dynamic_cast<TGClass_IDList*>(AFieldsIDList);
  if (!record || !table || !fields) throw std::logic_error(IERR_UpdateRecordFromGrid);
  GENDATA_UpdateRecord(record, table, fields);
}

bool TGClass_QuarloObject::GENDATA_IsQuarloClass(QString* ATableDescriptor) const {
  const QList<TGClass_TableStructure*> structures = GenDataStructures();
  if (structures.isEmpty() || !structures.first()->Description()->IsClassData()) return false;
  if (ATableDescriptor) *ATableDescriptor = structures.first()->StructureDescriptor();
  return true;
}

TGClass_Table* TGClass_QuarloObject::GENDATA_GetQuarloClassTable() const {
  QString descriptor;
  if (!GENDATA_IsQuarloClass(&descriptor)) return nullptr;
  TGClass_Table* table = TABLES_FindTable(descriptor);
  return table && table->TableClassData() ? table : nullptr;
}

bool TGClass_QuarloObject::GENDATA_WasChanged() const {
  for (TGClass_TableStructure* structure : GenDataStructures()) {
    TGClass_Table* table = TABLES_FindTable(structure->StructureDescriptor());
    if (table && table->RecordCount() > 0 && table->GetRecord(0)->RecordState() == trst_update) return true;
  }
  return false;
}

bool TGClass_QuarloObject::GENDATA_HasUnvisibleTable() const {
  for (TGClass_TableStructure* structure : GenDataStructures())
    if (structure->Description()->UnVisible()) return true;
  return false;
}

bool TGClass_QuarloObject::GENDATA_MainTableAllowInsertRecord() const {
  TGClass_TableStructure* structure = TABLES_FindGenDataStructure();
  return !structure || structure->Description()->AllowInsertRecord();
}

bool TGClass_QuarloObject::GENDATA_ObjectReadOnly() const {
  if (ObjectReadOnly()) return true;
  IQuarloObjectDatabase* database = GetDatabase();
  return database && database->ProjectIsReadOnly(ProjectID());
}

bool TGClass_QuarloObject::GENDATA_ReadOnly() const {
  if (GENDATA_ObjectReadOnly()) return true;
  TGClass_TableStructure* structure = TABLES_FindGenDataStructure();
  return structure && !structure->Description()->AllowEdit();
}

qint32 TGClass_QuarloObject::GENDATA_GetSitePlanSymbol(const QString& FieldName, QString& SymbolDescription,
                                                      qint32& SymbolOrder) {
  SymbolDescription.clear();
  SymbolOrder = 0;
  TGClass_TableStructure* structure = nullptr;
  TGClass_FieldDef* field = GENDATA_FindField(FieldName, &structure);
  if (!field) return 0;
  const QString content = GENDATA_GetFieldContent(FieldName);
  if (content.isEmpty()) return 0;
  if (!field->IsDicField()) return TextToIntZero(content);
  TGClass_Dictionary* dictionary = LoadedDictionaryByDescriptor(field->Field_Dic());
  if (!dictionary) dictionary = structure->GetFieldDictionary(FieldName);
  if (!dictionary || !dictionary->SEARCH_CODEExists(content)) return 0;
  SymbolDescription = dictionary->SEARCH_DefaultLong(content, false);
  TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(content, false);
  TGClass_DictionaryCodeDef* definition = code ? code->CodeDefs()->DefaultCodeDef() : nullptr;
  if (!definition || !definition->Graphic()) return 0;
  SymbolOrder = definition->Graphic()->DrawOrder();
  return definition->Graphic()->SymbolNumber();
}

qint32 TGClass_QuarloObject::GENDATA_CHECK_GETTK25PRJID(const QString& aprjid) {
  for (int position = 0; position < 3; ++position) {
    bool ok = false;
    const qint32 number = aprjid.mid(position, 4).toInt(&ok);
    if (ok && number != 0) return number;
  }
  return 0;
}

bool TGClass_QuarloObject::GENDATA_CHECK_TK25PRJID(const QString& aprjid) {
  const qint32 sheet = GENDATA_CHECK_GETTK25PRJID(aprjid);
  return sheet == 0 || QString::number(sheet) == GENDATA_GetFieldContent(QStringLiteral("TK25"));
}

bool TGClass_QuarloObject::GENDATA_CHECK_HLUGARNUM(const QString& STMTabName, bool ExcludeLOCID) {
  IQuarloObjectDatabase* database = GetDatabase();
  if (!database) return true;
  const QString archiveNumber = GENDATA_GetFieldContent(QStringLiteral("ARNUM"));
  if (archiveNumber.isEmpty()) return true;
  // The project and the archive number are bound values, never part of the SQL text.
  QVariantList bindings;
  QString where = database->ProjectCondition(ProjectID(), bindings);
  where = (where.isEmpty() ? QString() : u'(' + where + QStringLiteral(") AND ")) + QStringLiteral("ARNUM = ?");
  bindings << archiveNumber;
  if (ExcludeLOCID) {
    where += QStringLiteral(" AND LOCID <> ?");
    bindings << qint64(ObjectID());
  }
  return database->CountTableRows(QStringLiteral("LOC_") + STMTabName, where, bindings) == 0;
}

// ---------------------------------------------------------------------------------------
// Inventory identifiers

QString TGClass_QuarloObject::INVID_GetLocationInvType() const {
  TGClass_TableStructure* structure = TABLES_FindGenDataStructure();
  return structure ? structure->Description()->Tab_InvestigationType() : QStringLiteral("???");
}

QString TGClass_QuarloObject::INVID_GetTableInvType(qint32 ATableType) const {
  TGClass_TableStructure* structure = TABLES_FindDataStructure(ATableType, false);
  return structure ? structure->Description()->Tab_InvestigationType() : QString();
}

QString TGClass_QuarloObject::INVID_GetLocationINVID() const {
  // Reading the identifier of a stored object refuses nothing (its number is what the
  // registry holds); the operations that make or change identifiers refuse numbers that
  // do not fit.
  return ProjectID() + PadLeft(QString::number(ObjectID()), u'0', 4) + INVID_GetLocationInvType() +
         QStringLiteral("000");
}

QString TGClass_QuarloObject::INVID_GetINVIDByDataSourcePosition(qint32 ADataSourceType, int APosition) const {
  if (ADataSourceType == 1) return INVID_GetLocationINVID();
  if (ADataSourceType != 8 && ADataSourceType != 9 && ADataSourceType != 31) return QString();
  TGClass_Table* table = TABLES_FindTableByType(ADataSourceType);
  TGClass_Record* record = table ? table->FindRecord(APosition - 1) : nullptr;
  return record ? record->GetValue(table->FindFieldIndex(QStringLiteral("INVID"))) : QString();
}

QString TGClass_QuarloObject::INVID_GetLongName(const QString& ainvid) {
  QString result = GENDATA_GetLongName();
  if (ainvid == INVID_GetLocationINVID()) return result;
  auto nameOf = [&](qint32 ATableType, QString& AName) {
    TGClass_Table* table = TABLES_FindTableByType(ATableType);
    TGClass_Record* record = table ? table->FindRecordByINVID(ainvid) : nullptr;
    if (!record) return;
    auto value = [&](const char* AField) { return record->GetValue(table->FindFieldIndex(QLatin1String(AField))); };
    AName = value("INVNAME") + QStringLiteral(" (") + value("INVZBEG") + QStringLiteral(" - ") + value("INVZEND") +
            u')';
  };
  nameOf(WELL_GetFILTabType(), result);  // a filter
  nameOf(9, result);                     // a sample replaces a filter of the same INVID
  return result;
}

QString TGClass_QuarloObject::INVID_GetLongNameByDataSourcePosition(qint32 ADataSourceType, int APosition) {
  const QString invid = INVID_GetINVIDByDataSourcePosition(ADataSourceType, APosition);
  return invid.isEmpty() ? QString() : INVID_GetLongName(invid);
}

void TGClass_QuarloObject::INVID_GetInvIDList(int AWhatInvs, QStringList& AInvIDList) {
  if (AWhatInvs == 1) {
    AInvIDList << GENDATA_GetLongName() + u'\t' + u'[' + INVID_GetLocationINVID() + u']';
    return;
  }
  if (AWhatInvs != 2 && AWhatInvs != 3) return;
  TGClass_Table* table = TABLES_FindTableByType(AWhatInvs == 2 ? WELL_GetFILTabType() : 9);
  if (!table) return;
  const int field = table->FindFieldIndex(QStringLiteral("INVID"));
  for (int i = 0; i < table->RecordCount(); ++i) {
    const QString invid = table->GetRecord(i)->GetValue(field);
    AInvIDList << INVID_GetLongName(invid) + u'\t' + u'[' + invid + u']';
  }
}

QString TGClass_QuarloObject::INVID_ChangeObject(const QString& ainvid, const QString& ANewPRJID, qint64 ANewLOCID) {
  return ANewPRJID + FormatObjectNumber(ANewLOCID) + InvidRecordPart(ainvid);
}

QString TGClass_QuarloObject::INVID_ChangeObject(const QString& ainvid) const {
  return INVID_ChangeObject(ainvid, ProjectID(), ObjectID());
}

void TGClass_QuarloObject::INVID_ListChangeObject(QStringList& AINVIDs, const QString& ANewPRJID,
                                                  qint64 ANewLOCID) const {
  for (QString& line : AINVIDs) line = INVID_ChangeObject(line, ANewPRJID, ANewLOCID);
}

void TGClass_QuarloObject::INVID_ChangeTableINVID(qint32 ASpezTab, const QString& ANewPRJID, const QString& ANewINVT,
                                                  qint64 ANewLOCID) {
  const QString number = FormatObjectNumber(ANewLOCID == -1 ? qint64(ObjectID()) : ANewLOCID);
  for (TGClass_TableStructure* structure : ObjectTypeDataStructures(ASpezTab)) {
    TGClass_Table* table = TABLES_FindTable(structure->StructureDescriptor());
    if (!table) continue;
    const QString prefix = ANewPRJID + number +
                           (ANewINVT.isEmpty() ? structure->Description()->Tab_InvestigationType() : ANewINVT);
    const int field = table->FindFieldIndex(QStringLiteral("INVID"));
    if (field < 0) continue;
    for (int i = 0; i < table->RecordCount(); ++i) {
      TGClass_Record* record = table->GetRecord(i);
      const QString old = record->GetValue(field);
      if (old.isEmpty()) continue;
      record->SetValue(field, prefix + InvidSubNumberText(old));
      record->SetRecordState(trst_update);
    }
  }
}

void TGClass_QuarloObject::INVID_ChangeASBINVID(const QString& ANewPRJID, qint64 ANewLOCID) {
  for (qint32 type : {6, 8, 29, 31}) INVID_ChangeTableINVID(type, ANewPRJID, QString(), ANewLOCID);
}

void TGClass_QuarloObject::INVID_ChangePRBINVID(const QString& ANewPRJID, qint64 ANewLOCID) {
  INVID_ChangeTableINVID(9, ANewPRJID, QString(), ANewLOCID);
  if (IQuarloObjectGroundDescription* ground = UGL_GroundDescription())
    ground->UGL_ChangeSampleINVIDs(ANewPRJID, ANewLOCID == -1 ? qint64(ObjectID()) : ANewLOCID);
}

void TGClass_QuarloObject::INVID_ChangeINVID(const QString& ANewPRJID, qint64 ANewLOCID) {
  // Checked before anything changes: a number that does not fit leaves the object as it is.
  FormatObjectNumber(ANewLOCID == -1 ? qint64(ObjectID()) : ANewLOCID);
  Params()->SetProjectID(ANewPRJID);
  if (ANewLOCID != -1) Params()->SetLocationID(quint32(ANewLOCID));
  Params()->SetINVID(INVID_GetLocationINVID());
  INVID_ChangeASBINVID(ANewPRJID, ANewLOCID);
  INVID_ChangePRBINVID(ANewPRJID, ANewLOCID);
}

void TGClass_QuarloObject::INVID_ChangeLinks(const QString& ANewPrjID, qint64 ANewLocID) {
  const QString number = FormatObjectNumber(ANewLocID);
  for (TGClass_TableStructure* structure : ObjectTypeDataStructures(12)) {
    TGClass_Table* table = TABLES_FindTable(structure->StructureDescriptor());
    if (!table) continue;
    for (int i = 0; i < table->RecordCount(); ++i) {
      TGClass_Record* record = table->GetRecord(i);
      const QString own = record->GetValue(2);
      if (!own.isEmpty()) record->SetValue(2, ANewPrjID + number + InvidRecordPart(own));
      const QString linked = record->GetValue(3);
      if (!linked.isEmpty()) record->SetValue(3, ANewPrjID + InvidAfterProject(linked));
    }
  }
}

qint32 TGClass_QuarloObject::TRC_GetPRBDrvNumb() {
  TGClass_TableStructure* structure = TABLES_FindDataStructure(9, false);
  return structure ? qint32(structure->Description()->Tab_Language()) : GetLanguageID();
}

qint32 TGClass_QuarloObject::TRC_GetDrvNumb(const QString& TabDesc) {
  TGClass_TableStructure* structure = TABLES_FindDataStructure(TabDesc);
  return structure ? qint32(structure->Description()->Tab_Language()) : GetLanguageID();
}
