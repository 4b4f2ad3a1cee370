// The samples of an object: the records of its sample registry (table type 9), field 2 the
// sample's INVID, field 4 the depth used for intervals and the default label macro.
#include "base/Quarlo.Text.h"
#include "objects/TG_QuarloObject.h"

namespace {

// Selects samples from the registry by depth interval, by layer or by INVID. A layer is first
// reduced to the interval between the previous layer's depth and its own, and the interval method
// then collects the matching records in a new table. The interval leaves out its start and
// includes its end, so a sample on a layer boundary falls to the layer that ends there. Lookups by
// INVID hand back the registry's record instead of a new table.
constexpr int kSampleInvidField = 2;
constexpr int kSampleDepthField = 4;

bool StoredNumber(const QString& AText, double& AValue) {
  bool ok = false;
  AValue = AText.trimmed().toDouble(&ok);
  return ok;
}

}  // namespace

// SampleTypes is a comma-separated list; an empty one admits every type. The result takes over the
// registry's structure and descriptor, so field numbers stay the same in both. It is null when
// nothing matches.
TQuarloPtr<TGClass_Table> TGClass_QuarloObject::SAMPLES_CreateSampleList(double Von, double Bis,
                                                                         const QString& SampleTypes) const {
  TGClass_Table* registry = TABLES_FindTableByType(9);
  if (!registry || registry->RecordCount() == 0) return {};
  TGClass_TableStructure* structure = TableStructureOf(registry);
  if (!structure) return {};
  QStringList types;
  for (const QString& item : SampleTypes.split(u','))
    if (!item.trimmed().isEmpty()) types << item.trimmed();
  const int typeField = structure->FieldDefs()->GetFirstPrimarySignField();
  TQuarloPtr<TGClass_Table> result = TGClass_Table::CreateRuntime();
  result->TableStructureInstance()->AssignClass(structure);
  result->SetDataDescriptor(registry->TableDescriptor());
  for (int i = 0; i < registry->RecordCount(); ++i) {
    const TGClass_Record* record = registry->GetRecord(i);
    double depth = 0;
    // A sample without a readable depth lies in no interval.
    if (!StoredNumber(record->GetValue(kSampleDepthField), depth) || !(Von < depth && depth <= Bis)) continue;
    if (!types.isEmpty()) {
      const QString type = typeField >= 0 ? record->GetValue(typeField) : QString();
      // With a type list, a sample without a type does not match, nor does any sample when the
      // table has no type field.
      if (type.isEmpty() || !types.contains(type)) continue;  // exact, with case
    }
    result->AddRecord(record);
  }
  if (result->RecordCount() == 0) return {};
  return result;
}

TQuarloPtr<TGClass_Table> TGClass_QuarloObject::SAMPLES_CreateSampleList(const QString& Desc, int RecordIndex,
                                                                         qint32 LayerID) const {
  TGClass_TableStructure* structure = TABLES_FindDataStructure(Desc);
  TGClass_Record* layer = structure ? TABLES_GetRecord(Desc, RecordIndex, LayerID) : nullptr;
  if (!layer) return {};
  const int toField = structure->GetDepthToFldNr();
  if (toField < 0) return {};
  // The first layer starts at 0, as does one whose previous record has no readable depth. With
  // layer depths 1.50 and 3.00, the second is searched from 1.50 to 3.00.
  double von = 0;
  if (RecordIndex >= 1)
    if (TGClass_Record* previous = TABLES_GetRecord(Desc, RecordIndex - 1, LayerID))
      if (!StoredNumber(previous->GetValue(toField), von)) von = 0;
  double bis = 0;
  if (!StoredNumber(layer->GetValue(toField), bis)) return {};
  return SAMPLES_CreateSampleList(von, bis, QString());
}

bool TGClass_QuarloObject::SAMPLES_FindSampleByInvID(const QString& SearchInvID, TGClass_Record*& AnPRBDS,
                                                     TGClass_TableStructure*& SampleTabDef) const {
  AnPRBDS = nullptr;
  SampleTabDef = nullptr;
  TGClass_Table* registry = TABLES_FindTableByType(9);
  if (!registry) return false;
  // Set before the search, so the structure is available even when the sample is not found and the
  // result is false.
  SampleTabDef = TableStructureOf(registry);
  if (!SampleTabDef) return false;
  for (int i = 0; i < registry->RecordCount(); ++i)
    if (registry->GetRecord(i)->GetValue(kSampleInvidField) == SearchInvID) {
      // The first match ends the search, so with duplicate INVIDs the earlier record is returned.
      AnPRBDS = registry->GetRecord(i);
      return true;
    }
  return false;
}

QString TGClass_QuarloObject::SAMPLES_CreateDefaultTranslation() const {
  TGClass_TableStructure* structure = TABLES_FindDataStructure(9, false);
  TGClass_FieldDef* field = structure ? structure->FieldDefs()->Field(kSampleDepthField) : nullptr;
  return field ? u'$' + field->Field_Name() + u'$' : QString();
}

bool TGClass_QuarloObject::SAMPLES_GetSampleCondition(const QString& invid, TGClass_Record*& SampleRecord,
                                                      int& SMPCONDField, qint32& SMPCONDValue) const {
  SampleRecord = nullptr;
  SMPCONDField = -1;
  SMPCONDValue = 0;
  TGClass_Table* registry = TABLES_FindTableByType(9);
  if (!registry) return false;
  SMPCONDField = registry->FindFieldIndex(QStringLiteral("SMP_COND"));
  if (SMPCONDField < 0) return false;
  SampleRecord = registry->FindRecordByINVID(invid);
  if (!SampleRecord) return false;
  // An empty condition counts as 0, so true with 0 does not tell an empty field from a stored
  // zero. SMPCONDField can be set although the result is false, namely when the table has the
  // field but not the sample.
  SMPCONDValue = SampleRecord->GetValueEmpty(SMPCONDField) ? 0 : SampleRecord->GetValueInt(SMPCONDField);
  return true;
}
