// Which version of a category table the editor shows, the tables of data sequences it
// edits, the design profile's derived sequences and the text export of one data sequence.
#include <QStringList>
#include <cmath>

#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "objectdata/TG_QuarloEditObject.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// Positions in the field list shared by the data sequences and the design profile. Code below uses
// them both for field definitions and for record values, so a change in the field order must be
// made here too.
constexpr int kDepthField = 3;
constexpr int kFirstValueField = 4;

// One value of a line separated by ASeparator: as it is, or in double quotes (inner quotes
// doubled) when it holds the separator, a double quote or a line break, so that it stays
// one value for the reader.
QString CsvValue(const QString& AValue, QChar ASeparator) {
  // With ";" as separator, the value a;"b" becomes "a;""b""", while a plain a stays as it is.
  const bool quote = AValue.contains(ASeparator) || AValue.contains(u'"') || AValue.contains(u'\r') ||
                     AValue.contains(u'\n');
  if (!quote) return AValue;
  QString inner = AValue;
  // The inner quotes are doubled before the outer ones are added; the other way round would double
  // the outer ones too.
  inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + inner + u'"';
}

// Gives "DEPTH [m]" for a field whose unit symbol is m, and the bare name for a field without a
// unit. AField must not be null.
QString WithUnit(const QString& AName, const TGClass_FieldDef* AField, const QString& AUnitSystem) {
  if (AField->Field_Unit().isEmpty()) return AName;
  return AName + QStringLiteral(" [") +
         AField->GetFieldUnitSymbol(FieldUnitSystemUnit, AUnitSystem, BuildLocalizeUIString, gstr_automatic) +
         u']';
}

}  // namespace

// ---- category versions

TGClass_Table* TGClass_QuarloEditObject::EDIT_PrepareVersion(TCategorieTableType ACategorieTableType,
                                                             qint32& AVersion, int& AVersionRecordIndex) {
  // -1 asks for a default: first the first existing version, and if there is none, 1 for LGRBSTV2
  // objects and 0 for the others. AVersion is changed in place, so the caller learns which version
  // was chosen.
  if (AVersion == -1) AVersion = CATTABS_GetFirstVersion(ACategorieTableType);
  if (AVersion == -1) AVersion = SameText(ObjectDescriptor(), u"LGRBSTV2") ? 1 : 0;
  return CATTABS_VersionNeeded(ACategorieTableType, AVersion, AVersionRecordIndex);
}

// For callers that do not need the record index of the version.
TGClass_Table* TGClass_QuarloEditObject::EDIT_PrepareVersion(TCategorieTableType ACategorieTableType,
                                                             qint32& AVersion) {
  int index = -1;
  return EDIT_PrepareVersion(ACategorieTableType, AVersion, index);
}

// Returns the version reached, or -1 if there is no such step. VersionRecordIndex is a position in
// the master table, not a version number, and keeps its old value on failure, so the editor stays
// where it was.
qint32 TGClass_QuarloEditObject::EDIT_NavigateVersion(TCategorieTableType ACategorieTableType,
                                                      TEditorNavigation Navigation, int& VersionRecordIndex) {
  qint32 version = -1;
  if (Navigation == engd_Create) {
    version = CATTABS_GetNewVersionNumber(ACategorieTableType);
  } else {
    TGClass_Table* master = CATTABS_FindMasterTable(ACategorieTableType);
    if (!master) return -1;
    int target = 0;
    switch (Navigation) {
      case engd_GotoFirst: target = 0; break;
      case engd_GotoLast: target = master->RecordCount() - 1; break;
      case engd_GotoPrev: target = VersionRecordIndex - 1; break;
      case engd_GotoNext: target = VersionRecordIndex + 1; break;
      case engd_Create: break;
    }
    // Covers both ends and the empty table: going back from index 0 gives -1, going forward from
    // the last record gives RecordCount(), and the last record of an empty table is -1 too.
    if (target < 0 || target >= master->RecordCount()) return -1;
    const int idField =
        master->FindFieldIndex(QLatin1String(CategorieTableDefs[ACategorieTableType].MasterTableIDField));
    version = master->GetRecord(target)->GetValueInt(idField);
  }
  if (version == -1) return -1;
  // Works on a copy, because the call may change the index before it fails.
  int index = VersionRecordIndex;
  if (!CATTABS_VersionNeeded(ACategorieTableType, version, index)) return -1;
  VersionRecordIndex = index;
  return version;
}

// ---- data-sequence tables

TGClass_Table* TGClass_QuarloEditObject::Edit_FindDataSequenceTable(TSVO_SndListType ASndListType,
                                                                    const QString& ADataSeqDesc) const {
  if (ADataSeqDesc.isEmpty()) return nullptr;
  // There is one design profile table, so the descriptor only has to be filled here and does not
  // select anything.
  if (ASndListType == sndlt_dp) return EditDesignProfileTable();
  return DATASEQ_GetTable(ADataSeqDesc);
}

// Returns the structure with the header of its depth field set for the given sequence. The
// structure is shared by the sequences of a kind, so the header reflects the latest call.
TGClass_TableStructure* TGClass_QuarloEditObject::Edit_GetDataSequenceStructure(TSVO_SndListType ASndListType,
                                                                                const QString& ADataSeqDesc) {
  TGClass_TableStructure* structure = nullptr;
  if (ASndListType == sndlt_dp) {
    if (TGClass_Table* profile = EditDesignProfileTable()) structure = TableStructureOf(profile);
  } else {
    // Its depth field's header is set below: the object's own copy of the definitions.
    QuarloObjectDefinitions();
    structure = TABLES_FindDataStructure(11, false);
  }
  if (!structure) return nullptr;
  if (TGClass_FieldDef* depth = structure->FieldDefs()->FindFieldDef(QStringLiteral("DEPTH"))) {
    const QString header = DATASEQ_GetZodezedParamDescriptionHeader(ADataSeqDesc);
    // Without a header for this sequence the depth field keeps the text it had, which may come
    // from the sequence asked for before.
    if (!header.isEmpty()) depth->Field_LongLocalizeStrings()->SetupNew(header);
  }
  return structure;
}

// Returns a table the editor can show even when the sequence does not exist yet. Only a missing
// structure gives null.
TGClass_Table* TGClass_QuarloEditObject::Edit_PrepareDataSequenceTable(TSVO_SndListType ASndListType,
                                                                       const QString& ADataSeqDesc) {
  TGClass_TableStructure* structure = Edit_GetDataSequenceStructure(ASndListType, ADataSeqDesc);
  if (!structure) return nullptr;
  TGClass_Table* table = Edit_FindDataSequenceTable(ASndListType, ADataSeqDesc);
  if (!table) {
    // The object owns this empty table and replaces it on each call that needs one, so a pointer
    // from an earlier call is no longer valid afterwards. Nothing here enters it as a data
    // sequence; Edit_CreateDataSequenceTable creates the real one.
    FEditEmptyDataSequence.reset();
    FEditEmptyDataSequence = TGClass_Table::CreateRuntime(this);
    FEditEmptyDataSequence->TableStructureInstance()->AssignClass(structure);
    table = FEditEmptyDataSequence.get();
  }
  DATASEQ_PrepareEditStructure(table, ADataSeqDesc);
  return table;
}

void TGClass_QuarloEditObject::Edit_CreateDataSequenceTable(TSVO_SndListType ASndListType, const QString& ADataSeqDesc,
                                                            const QString& ADataSeqName) {
  if (ASndListType == sndlt_dp) {
    DATASEQ_PrepareDesignProfileTable(ADataSeqName);
    return;
  }
  // A sequence of the kind sndlt_qxs is registered with a prefix: the name "A" becomes "_QXS:A".
  // The descriptor stays unchanged.
  const QString name = ASndListType == sndlt_qxs ? QStringLiteral("_QXS:") + ADataSeqName : ADataSeqName;
  // An existing table is kept with its records, and only its registration is checked against the
  // name.
  if (DATASEQ_GetTable(ADataSeqDesc)) DATASEQ_CheckRegister(ADataSeqDesc, name);
  else DATASEQ_CreateDataTable(ADataSeqDesc, name);
}

// Called with the table that was edited, it passes the change on to whatever depends on it.
// Without deleted, updated or inserted records nothing is marked.
void TGClass_QuarloEditObject::Edit_CheckDataSequenceUpdate(TGClass_Table* AEditTable, const QString& ADataSeqDesc) {
  if (!AEditTable || !AEditTable->TableData()->RecordIDs_HasDelUpdIns()) return;
  // The design profile has no register record of its own to mark here; its three derived sequences
  // are rebuilt instead.
  if (AEditTable == EditDesignProfileTable()) {
    Edit_UpdateDesignProfileSequences();
    return;
  }
  if (!DATASEQ_HasBlobs()) return;
  // With blobs, a change in the values alone must also mark the register record as updated.
  if (TGClass_Record* record = DATASEQ_ReturnSndRegRecord(ADataSeqDesc)) record->SetRecordState(trst_update);
}

// Rebuilds the three sequences from the design profile. They are pure copies, so values entered in
// them directly are lost here.
void TGClass_QuarloEditObject::Edit_UpdateDesignProfileSequences() {
  TGClass_Table* profile = EditDesignProfileTable();
  if (!profile) return;
  TGClass_TableStructure* structure = TableStructureOf(profile);
  const QString profileName = structure ? structure->Description()->DisplayNameCLDefault() : QString();
  // Each prefix takes one value column of the profile: a row with depth 10 and the values 1, 2, 3
  // in fields 4 to 6 adds 10/1, 10/2 and 10/3 to the three sequences.
  const std::pair<const char*, int> parts[] = {{"_DPBE:", 4}, {"_DPLE:", 5}, {"_DPHE:", 6}};
  for (const auto& [prefix, sourceField] : parts) {
    TGClass_Table* sequence = DATASEQ_TableNeeded(QLatin1String(prefix) + profileName);
    if (!sequence) continue;
    // Without this, each update would append the rows again to those of the previous one.
    sequence->ClearRecords();
    for (int i = 0; i < profile->RecordCount(); ++i) {
      const TGClass_Record* row = profile->GetRecord(i);
      TGClass_Record* added = sequence->AppendObjectRecord();
      added->SetValue(kDepthField, row->GetValue(kDepthField));
      added->SetValue(kFirstValueField, row->GetValue(sourceField));
    }
    if (DATASEQ_HasBlobs())
      if (TGClass_Record* record = DATASEQ_ReturnSndRegRecord(sequence->TableDescriptor()))
        record->SetRecordState(trst_update);
  }
}

// True only if the register structure exists and an input mask is registered for it.
// RegisterStructure is also filled when just the mask is missing, so the return value decides, not
// the pointer.
bool TGClass_QuarloEditObject::Edit_CanEditDataSequenceRegisterRecord(
    TGClass_TableStructure*& RegisterStructure) const {
  // Must come before the lookup, which would otherwise not find the structure among the object's
  // own definitions.
  QuarloObjectDefinitions();  // an object being edited holds its own definitions
  RegisterStructure = TABLES_FindDataStructure(10, false);
  if (!RegisterStructure) return false;
  const TGClass_InputMaskRegistration* masks = SystemInputMaskRegistration();
  return masks && masks->GetRegistrationItemByDescriptor(RegisterStructure->StructureDescriptor()) != nullptr;
}

bool TGClass_QuarloEditObject::Edit_CanEditDataSequenceRegisterRecord() const {
  TGClass_TableStructure* structure = nullptr;
  return Edit_CanEditDataSequenceRegisterRecord(structure);
}

// ---- the text export of one data sequence

void TGClass_QuarloEditObject::DATASEQ_ExportCsv(TSVO_SndListType ASndListType, const QString& ADataSeqDesc,
                                                 const QString& ADataSeqName, const QString& AFolderName) {
  TGClass_Table* source = Edit_FindDataSequenceTable(ASndListType, ADataSeqDesc);
  if (!source) return;
  TGClass_TableStructure* sourceStructure = TableStructureOf(source);
  if (!sourceStructure) return;
  // A copy, so that the unit conversion leaves the edited table alone.
  TQuarloPtr<TGClass_Table> copy = TGClass_Table::CreateRuntime(this);
  copy->TableStructureInstance()->AssignClass(sourceStructure);
  copy->TableData()->AppendRecords(*source->TableData());
  // The columns are prepared for this sequence first, because the conversion and the header below
  // both work from the copy's field definitions.
  DATASEQ_PrepareEditStructure(copy.get(), ADataSeqDesc);
  const QString unitSystem = CurrentUnitSystemName();
  // The values and the symbols in the header use the same unitSystem, so the numbers match the
  // units shown.
  copy->UNITSYSTEM_ConvertValues(unitSystem, 0);

  // The list separator comes from the format settings, so the file can differ between systems.
  // Each value passes through CsvValue with the same sign.
  const QChar separator = FormatSettings().ListSeparator;
  const QString longName = GENDATA_GetLongName();
  const TGClass_FieldDefs* fields = copy->TableStructureInstance()->FieldDefs();
  TStringList lines;
  // Two lines with the names come before the column header, so a reader must skip them to reach
  // the table.
  lines.Add(QStringLiteral("LONGNAME") + separator + CsvValue(longName, separator));
  lines.Add(QStringLiteral("SNDNAME") + separator + CsvValue(ADataSeqName, separator));
  // The depth column has this fixed name, while the value columns use the long name of their
  // field. The fields before the depth are not exported.
  QString header = QStringLiteral("DEPTH");
  if (const TGClass_FieldDef* depth = fields->Field(kDepthField)) header = WithUnit(header, depth, unitSystem);
  header = CsvValue(header, separator);
  for (int i = kFirstValueField; i < fields->Count(); ++i) {
    const TGClass_FieldDef* field = fields->Field(i);
    header += separator + CsvValue(WithUnit(field->Field_Long(), field, unitSystem), separator);
  }
  lines.Add(header);
  for (int r = 0; r < copy->RecordCount(); ++r) {
    const TGClass_Record* record = copy->GetRecord(r);
    QString line = CsvValue(FloatToStr(record->GetValueReal(kDepthField)), separator);
    for (int i = kFirstValueField; i < fields->Count(); ++i) {
      // Doubles are formatted from the number, other types are written as stored. If the decimal
      // sign equals the separator, CsvValue puts the number in quotes and it stays in one column.
      const QString value = fields->Field(i)->FieldTypeType() == quardft_Double ? FloatToStr(record->GetValueReal(i))
                                                                               : record->GetValue(i);
      line += separator + CsvValue(value, separator);
    }
    lines.Add(line);
  }
  // AFolderName must end with a path delimiter, since none is added: "out/" with "W1" and "A"
  // gives "out/W1_A.CSV". Only the name part is turned into a valid file name.
  lines.SaveToFile(AFolderName + MakeValidFileName(longName + u'_' + ADataSeqName) + QStringLiteral(".CSV"));
}
