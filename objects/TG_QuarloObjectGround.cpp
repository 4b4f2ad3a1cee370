// The location object as the location of the geotechnical objects (ground masses, foundations)
// that its tables carry as class data.
#include "objects/TG_QuarloObject.h"

#include "objecttypes/TG_Mask.h"

QString TGClass_QuarloObject::KelvorGeneralData(const QString& AFieldName) {
  return GENDATA_HasField(AFieldName) ? GENDATA_GetFieldContent(AFieldName) : QString();
}

void TGClass_QuarloObject::SetKelvorGeneralData(const QString& AFieldName, const QString& AValue) {
  if (GENDATA_HasField(AFieldName)) GENDATA_SetFieldContent(AFieldName, AValue, true, false);
}

bool TGClass_QuarloObject::KelvorHasGeneralDataField(const QString& AFieldName) { return GENDATA_HasField(AFieldName); }

TGClass_Table* TGClass_QuarloObject::KelvorGeneralTable(const QString& ATableDescriptor) {
  if (!TABLES_FindTable(ATableDescriptor) && !TABLES_HasDataStructure(ATableDescriptor)) return nullptr;
  TGClass_Table* table = TABLES_TableNeeded(ATableDescriptor);
  if (table && table->RecordCount() == 0) table->AppendObjectRecord();
  return table;
}

void TGClass_QuarloObject::KelvorSetCoords(TGClass_Table* ATable) { KELVOR_SetCoords(ATable); }

// --- the owner of its ground descriptions -----------------------------------------------------

QList<IUGLObjectHost::TSampleRecord> TGClass_QuarloObject::SampleRecords(const QStringList& ASampleTypes) {
  QList<TSampleRecord> result;
  TGClass_Table* table = TABLES_FindTableByType(9);
  if (!table) return result;
  TGClass_TableStructure* structure = TableStructureOf(table);
  if (!structure) return result;
  // The sample table's layout: LOCID, RECID, INVID, top, bottom, name, ..., type (field 7);
  // "TESTTYPE" by name selects the described samples.
  const int fieldCount = structure->FieldDefs()->Count();
  const int typeField = structure->FieldDefs()->FindFieldIndex(QStringLiteral("TESTTYPE"));
  if (fieldCount <= 5) return result;
  for (int i = 0; i < table->RecordCount(); ++i) {
    const TGClass_Record* record = table->GetRecord(i);
    TSampleRecord sample;
    sample.INVID = record->GetValue(2).trimmed();
    if (sample.INVID.isEmpty()) continue;
    if (!ASampleTypes.isEmpty()) {
      const QString type = typeField >= 0 ? record->GetValue(typeField).trimmed() : QString();
      if (!ASampleTypes.contains(type)) continue;
    }
    sample.Top = record->GetValueReal(3);
    sample.Bottom = record->GetValueReal(4);
    sample.SampleName = record->GetValue(5);
    if (fieldCount > 7) sample.SampleType = record->GetValue(7);
    result << sample;
  }
  return result;
}

void TGClass_QuarloObject::MarkTableChanged(const QString& ATableDescriptor) {
  if (TGClass_Table* table = TABLES_FindTable(ATableDescriptor)) {
    table->TableData()->WasUpdateC = true;
    AnyDataChangeDetected = true;
  }
}

TGClass_FieldDef* TGClass_QuarloObject::UGL_DepthFieldDef(const TGClass_Table* ATable, const QString& AFieldName) {
  if (!ATable) return nullptr;
  // The object type's core structure of the table's descriptor, else the table's own.
  TGClass_TableStructure* structure = FindCachedDataStructure(ATable->TableDescriptor());
  if (!structure) structure = TableStructureOf(ATable);
  return structure ? structure->FieldDefs()->FindFieldDef(AFieldName) : nullptr;
}

QString TGClass_QuarloObject::UGL_TranslateRecordData(const QString& AMacro, qint32 ALanguage, TGClass_Record& ARecord,
                                                      TGClass_TableStructure& AStructure) {
  // In the unit system the user works in (the shown units of the data).
  return TRANSLATE_RecordData(AMacro, ALanguage, CurrentUnitSystemName(), &ARecord, &AStructure, TSVO_TransOpts());
}

void TGClass_QuarloObject::UGL_ConnectGroundDescription(TGClass_Table* ATable) {
  if (!ATable) return;
  TG_Quarlo* data = ATable->TableClassData();
  if (!data) return;
  if (!dynamic_cast<IQuarloObjectGroundDescription*>(data) && !dynamic_cast<IQuarloGroundDescriptionBorehole*>(data))
    return;
  SetUGLObjectHost(data, this);
  if (!FHostedGroundDescriptions.contains(data)) FHostedGroundDescriptions << data;
}

void TGClass_QuarloObject::UGL_ReleaseGroundDescriptions() {
  for (TG_Quarlo* data : std::as_const(FHostedGroundDescriptions)) SetUGLObjectHost(data, nullptr);
  FHostedGroundDescriptions.clear();
}
