// The versions of a borehole's layer description: counting and naming them, copying a
// version, taking versions over from another object, removing them and the version
// chosen for the regional export.
#include "base/Quarlo.Text.h"
#include "objects/TG_QuarloObject.h"

namespace {

// Column of the version number, the same index in register records and in layer records. That
// number ties one register record to the layer table stored under it for CatT_LayerDescription, so
// code here that copies a record from elsewhere stamps this column afterwards.
constexpr int VersionField = 2;

// True for the two register structures whose field 3 is read as a version name. With other
// registers a version goes by its number, and a table without a known structure counts as unnamed.
bool IsNamedRegister(const TGClass_QuarloObject* AObject, const TGClass_Table* ARegister) {
  const TGClass_TableStructure* s = AObject->TableStructureOf(ARegister);
  if (!s) return false;
  const QString d = s->StructureDescriptor();
  return SameText(d, u"BOBISTYP") || SameText(d, u"BKBISTYP");
}

// A column the table lacks is skipped silently, so callers can name columns that exist only in
// some register structures.
void SetIfField(TGClass_Table* ATable, TGClass_Record* ARecord, const char* AField, const QString& AValue) {
  const int index = ATable->FindFieldIndex(QLatin1String(AField));
  if (index >= 0) ARecord->SetValue(index, AValue);
}

// The structure is looked up through the object that owns the table, so pass the source object for
// source tables. Callers treat null as a reason to stop or to copy no layers.
TGClass_FieldDefs* FieldsOf(const TGClass_QuarloObject* AObject, const TGClass_Table* ATable) {
  const TGClass_TableStructure* s = AObject->TableStructureOf(ATable);
  return s ? s->FieldDefs() : nullptr;
}

}  // namespace

// Without a register the object counts as having one version, while a register that exists but
// holds no records gives 0.
int TGClass_QuarloObject::LAYERS_GetSVVersionCount() const {
  const TGClass_Table* reg = TABLES_FindTableByType(18);
  return reg ? reg->RecordCount() : 1;
}

// Turns a version name into the descriptor of its layer table. The first record with that name
// wins; an unnamed register or an unknown name gives an empty string.
QString TGClass_QuarloObject::LAYERS_GetSVDescByVersionName(const QString& SVVersionName) const {
  const TGClass_Table* reg = TABLES_FindTableByType(18);
  if (!reg || !IsNamedRegister(this, reg)) return {};
  // Trailing spaces are cut from the argument only, so "A1  " finds a stored "A1", but a stored
  // name that ends in a space is not found.
  QString name = SVVersionName;
  while (name.endsWith(u' ')) name.chop(1);
  for (int i = 0; i < reg->RecordCount(); ++i) {
    const TGClass_Record* r = reg->GetRecord(i);
    if (r->GetValue(3) == name)
      return CATTABS_GetTableDescriptor(CatT_LayerDescription, r->GetValueInt(VersionField));
  }
  return {};
}

// Goes from descriptor to version number to register record. A named register yields field 3 and
// any other the number as text; no register or no record for the version yields an empty string.
QString TGClass_QuarloObject::LAYERS_GetVersionNameBySVDesc(const QString& Descriptor) const {
  const TGClass_Table* reg = TABLES_FindTableByType(18);
  if (!reg) return {};
  const qint32 version = CATTABS_GetTableVersion(Descriptor);
  const TGClass_Record* r = CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, version);
  if (!r) return {};
  return IsNamedRegister(this, reg) ? r->GetValue(3) : QString::number(version);
}

// Reads the group from the register record, not from the layers. An unknown version or a register
// without the column counts as not ERST.
bool TGClass_QuarloObject::LAYERS_SEP3SchichtVersionIsERST(qint32 AVersion) const {
  const TGClass_Table* reg = CATTABS_FindMasterTable(CatT_LayerDescription);
  const TGClass_Record* r = CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, AVersion);
  if (!reg || !r) return false;
  const int group = reg->FindFieldIndex(QStringLiteral("INTGRUPPE"));
  return group >= 0 && SameText(r->GetValue(group), u"ERST");
}

// One layer with a non-empty class is enough; the column existing is not.
bool TGClass_QuarloObject::LAYERS_TableHasIntKlassen(qint32 AnSvzID) const {
  const TGClass_Table* t = TTABS_FindTempTable(CatT_LayerDescription, AnSvzID);
  if (!t) return false;
  const int field = t->FindFieldIndex(QStringLiteral("INTKLASSE"));
  if (field < 0) return false;
  for (int i = 0; i < t->RecordCount(); ++i)
    if (!t->GetRecord(i)->GetValueEmpty(field)) return true;
  return false;
}

// Overwrites the group in every layer of the version. The register record keeps its own group,
// which is the one LAYERS_SEP3SchichtVersionIsERST reads.
void TGClass_QuarloObject::LAYERS_SetIntGruppe(qint32 AnSvzID, const QString& AnIntGrp) {
  TGClass_Table* t = TTABS_FindTempTable(CatT_LayerDescription, AnSvzID);
  if (!t || t->RecordCount() == 0) return;
  const int field = t->FindFieldIndex(QStringLiteral("INTGRUPPE"));
  if (field < 0) return;
  for (int i = 0; i < t->RecordCount(); ++i) {
    TGClass_Record* r = t->GetRecord(i);
    r->SetValue(field, AnIntGrp);
    r->SetRecordState(trst_update);
  }
  // Refreshed once after the loop rather than per layer; the early returns skip it because no
  // layer has changed.
  TTABS_UpdateSummaryTable(CatT_LayerDescription);
}

// ALayerVersionDesc receives the data table descriptor behind the display source. It is cleared
// when no register record is found, so a null result always comes with an empty descriptor.
TGClass_Record* TGClass_QuarloObject::LAYERS_FindLayerVersionMasterRecord(const QString& ADisplayDataSourceDesc,
                                                                          QString& ALayerVersionDesc) const {
  ALayerVersionDesc = TABLES_GetDataTableDescriptorFromDisplayDataSource(ADisplayDataSourceDesc);
  TGClass_Record* r =
      CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, CATTABS_GetTableVersion(ALayerVersionDesc));
  if (!r) ALayerVersionDesc.clear();
  return r;
}

TGClass_Record* TGClass_QuarloObject::LAYERS_FindLayerVersionMasterRecord(const QString& ADisplayDataSourceDesc) const {
  QString desc;
  return LAYERS_FindLayerVersionMasterRecord(ADisplayDataSourceDesc, desc);
}

// Copies the register record first and then the layers. Returns the new version number or -1, and
// VersionRecordIndex gives the position of the new register record.
qint32 TGClass_QuarloObject::LAYERS_CopyVersion(qint32 ActVersion, int& VersionRecordIndex) {
  VersionRecordIndex = -1;
  TGClass_Table* reg = CATTABS_MasterTableNeeded(CatT_LayerDescription);
  if (!reg) return -1;
  TGClass_Table* source = TTABS_FindTempTable(CatT_LayerDescription, ActVersion);
  TGClass_Record* sourceRecord = CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, ActVersion);
  if (!sourceRecord) return -1;
  // Fetched before the register grows, so running out of numbers (-1) adds no record.
  const qint32 version = CATTABS_GetNewVersionNumber(CatT_LayerDescription);
  if (version == -1) return -1;
  TGClass_Record* record = reg->AppendObjectRecord();
  record->AssignValues(*sourceRecord);
  reg->Edit_AfterRecordDuplicate(record);
  VersionRecordIndex = reg->RecordCount() - 1;
  // AssignValues has copied the group too; emptying it keeps the copy from counting as another
  // ERST version.
  SetIfField(reg, record, "INTGRUPPE", QString());
  if (const TGClass_TableStructure* s = TableStructureOf(reg); s && SameText(s->StructureDescriptor(), u"S3SCHTIT")) {
    SetIfField(reg, record, "INTNEU", QStringLiteral("2"));
    SetIfField(reg, record, "INTBASIS", QStringLiteral("0"));
  }
  // The record still bears the number of its source. Without this line two register records would
  // share one version and lookups by number would be ambiguous.
  record->SetValue(VersionField, QString::number(version));
  // A version without layers is still a valid copy: the register record alone is enough, and no
  // layer table is made for it.
  if (!source || source->RecordCount() == 0) return version;
  TGClass_Table* target = TTABS_FindTempTable(CatT_LayerDescription, version);
  if (!target) target = TTABS_AddTempTable(CatT_LayerDescription, version, QString());
  if (!target) return -1;
  // A table may already exist under the new number, so it is emptied to hold nothing but the
  // copied layers.
  target->ClearRecords();
  for (int i = 0; i < source->RecordCount(); ++i) {
    TGClass_Record* copy = target->AddRecord(source->GetRecord(i));
    target->Edit_AfterRecordDuplicate(copy);
    // Copied layers carry the old number as well: when version 1 is copied to 3, each one changes
    // from 1 to 3 here.
    copy->SetValue(VersionField, QString::number(version));
  }
  TTABS_UpdateSummaryTable(CatT_LayerDescription);
  return version;
}

// Takes over only the register entry and provides a layer table for it; the layers themselves are
// not copied. Everything needed from the source is checked before this object is changed, and each
// failure returns an empty descriptor.
QString TGClass_QuarloObject::LAYERS_AddSourceVersion(TGClass_QuarloObject* ASourceQuarloObject,
                                                      const QString& AVersionDesc) {
  if (!ASourceQuarloObject) return {};
  TGClass_Table* sourceReg = ASourceQuarloObject->CATTABS_FindMasterTable(CatT_LayerDescription);
  if (!sourceReg) return {};
  TGClass_Record* sourceRecord = ASourceQuarloObject->LAYERS_FindLayerVersionMasterRecord(AVersionDesc);
  TGClass_FieldDefs* sourceFields = FieldsOf(ASourceQuarloObject, sourceReg);
  if (!sourceRecord || !sourceFields) return {};
  TGClass_Table* reg = CATTABS_MasterTableNeeded(CatT_LayerDescription);
  if (!reg) return {};
  const qint32 version = CATTABS_GetNewVersionNumber(CatT_LayerDescription);
  if (version == -1) return {};
  if (!TTABS_FindTempTable(CatT_LayerDescription, version)) TTABS_AddTempTable(CatT_LayerDescription, version, QString());
  TGClass_Record* record = reg->AppendObjectRecord();
  // Values go by field name because the registers of two objects can have different structures.
  // This can bring along the source's version number, which the next line replaces.
  record->AddValuesByName(*sourceRecord, *sourceFields);
  record->SetValue(VersionField, QString::number(version));
  return CATTABS_GetTableDescriptor(CatT_LayerDescription, version);
}

// Returns 0 when nothing was assigned, 1 when an own version with the same code was replaced and 2
// when a new one was added. Code "3" is looked up as "SV_V3" in both objects.
qint32 TGClass_QuarloObject::LAYERS_LLUR_AssignVersion(TGClass_QuarloObject* SourceQuarloObject,
                                                       const QString& AVersionCode, bool ACopyLayers) {
  if (!SourceQuarloObject) return 0;
  TGClass_Table* sourceReg = SourceQuarloObject->CATTABS_FindMasterTable(CatT_LayerDescription);
  if (!sourceReg) return 0;
  const QString desc = QStringLiteral("SV_V") + AVersionCode;
  TGClass_Record* sourceRecord = SourceQuarloObject->LAYERS_FindLayerVersionMasterRecord(desc);
  TGClass_FieldDefs* sourceFields = FieldsOf(SourceQuarloObject, sourceReg);
  if (!sourceRecord || !sourceFields) return 0;
  TGClass_Table* reg = CATTABS_MasterTableNeeded(CatT_LayerDescription);
  if (!reg) return 0;
  qint32 version = -1, result = 2;
  if (TGClass_Record* own = LAYERS_FindLayerVersionMasterRecord(desc)) {
    version = own->GetValueInt(VersionField);
    // Deletion goes by number and the replacement reuses that number, so it has to come before the
    // new record is appended.
    CATTABS_DeleteVersion(CatT_LayerDescription, version);
    result = 1;
  } else {
    version = CATTABS_GetNewVersionNumber(CatT_LayerDescription);
    if (version == -1) return 0;
  }
  TGClass_Table* target = TTABS_FindTempTable(CatT_LayerDescription, version);
  if (!target) target = TTABS_AddTempTable(CatT_LayerDescription, version, QString());
  TGClass_Record* record = reg->AppendObjectRecord();
  record->AddValuesByName(*sourceRecord, *sourceFields);
  record->SetValue(VersionField, QString::number(version));
  // Without ACopyLayers the version consists of its register record and a table that receives no
  // layers.
  if (ACopyLayers && target) {
    TGClass_Table* sourceTable = SourceQuarloObject->TTABS_FindTempTable(CatT_LayerDescription, desc);
    TGClass_FieldDefs* layerFields = sourceTable ? FieldsOf(SourceQuarloObject, sourceTable) : nullptr;
    if (sourceTable && layerFields)
      for (int i = 0; i < sourceTable->RecordCount(); ++i) {
        TGClass_Record* copy = target->AppendRecord();
        copy->AddValuesByName(*sourceTable->GetRecord(i), *layerFields);
        copy->SetValue(VersionField, QString::number(version));
      }
  }
  return result;
}

void TGClass_QuarloObject::LAYERS_RemoveVersions(const TStrings& ARemoveLayerVersions) {
  // Each entry is a bare version code without the "SV_V" prefix, and codes with no register record
  // are skipped. The record is looked up anew for every code because a deletion changes the
  // register.
  for (int i = 0; i < ARemoveLayerVersions.Count(); ++i)
    if (TGClass_Record* r = LAYERS_FindLayerVersionMasterRecord(QStringLiteral("SV_V") + ARemoveLayerVersions[i]))
      CATTABS_DeleteVersion(CatT_LayerDescription, r->GetValueInt(VersionField));
}

// Picks the version with the highest value in field 6. Without a register, or with an empty one,
// the descriptor of the first SEP-compatible structure is returned instead.
QString TGClass_QuarloObject::LAYERS_GetBestLGRB2() const {
  const QString result = LAYERS_GetSEPTabDesc();
  const TGClass_Table* reg = CATTABS_FindMasterTable(CatT_LayerDescription);
  if (!reg || reg->RecordCount() == 0) return result;
  // The first record is the starting choice, so it wins when no value is above 0.
  qint32 candidate = reg->GetRecord(0)->GetValueInt(VersionField);
  qint32 best = 0;
  for (int i = 0; i < reg->RecordCount(); ++i) {
    const TGClass_Record* r = reg->GetRecord(i);
    const qint32 value = r->GetValueInt(6);
    // Strictly greater, so the earlier record wins a tie: values 0, 2, 2 choose the second record.
    if (value > best) {
      best = value;
      candidate = r->GetValueInt(VersionField);
    }
  }
  return CATTABS_GetTableDescriptor(CatT_LayerDescription, candidate);
}
