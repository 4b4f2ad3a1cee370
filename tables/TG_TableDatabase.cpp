// The table-level database operations on the in-memory tables.
#include "tables/TG_TableDatabase.h"

#include "base/EXT_EXC.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
// The driver type a value of that field type is bound as, for a field whose physical type
// no database has told yet (a table built in memory).
TFieldType BindTypeOf(TQuarloFieldType AType) {
  // A field type without a case of its own is bound as a string.
  switch (AType) {
    case quardft_Int: return ftInteger;
    case quardft_Double: return ftFloat;
    case quardft_Date: return ftDate;
    case quardft_TimeStamp: return ftDateTime;
    case quardft_Blob: return ftBlob;
    case quardft_Memo: return ftMemo;
    default: return ftString;
  }
}

// Rebuilds the column list from the table's fields in the same order, so an index means the same
// column in both. Null fields leave the list empty.
void FieldDefsToTabDef(IQuarloFieldDefs* AFields, TQXO_DF_TabDef& ATabDef) {
  ATabDef.Clear();
  if (!AFields) return;
  for (int i = 0; i < AFields->Count(); ++i) {
    const IQuarloFieldDef* f = AFields->FieldDefByIndex(i);
    TFieldType physical = TFieldType(f->GetPhysicalDataType());
    // A physical type already known is kept; only an unknown one is guessed. A quardft_Double
    // field without one is bound as ftFloat.
    if (physical == ftUnknown) physical = BindTypeOf(f->GetFieldTypeType());
    ATabDef.Add({f->GetFieldName(), f->GetFieldTypeType(), f->GetFieldLen(), 0, physical, f->GetPhysicalIndex()});
  }
}

// The buffer of a read into ADest: its columns and, as parameter rows, its records.
bool PrepareBuffer(IQuarloTable& ADest, TQXOTable& ABuffer) {
  // Records already in the destination are taken as parameters of the statement. The return value
  // tells whether there were any, and TakeResult later uses it to clear them.
  IQuarloFieldDefs* fields = ADest.GetFieldDefs_Intf();
  FieldDefsToTabDef(fields, ABuffer.FieldDefs);
  for (int r = 0; r < ADest.GetRecordCount(); ++r) {
    IQuarloRecord* rec = ADest.GetRecord_Intf(r);
    TQXO_DF_DataRecord* p = ABuffer.AppendRecord(rec->GetRecordIndex_Intf());
    for (int i = 0; i < ABuffer.FieldDefs.Count(); ++i) p->SetStringValue(i, rec->GetValue(i));
  }
  return ABuffer.RecordCount() > 0;
}

// AColumns: the buffer's columns that are the table's (-1: all of them; those after are the
// values of the parameter row, no columns of the result).
void TakeResult(IQuarloTable& ADest, const TQXOTable& ABuffer, const TQXO_DF_TabDef& APrepared, bool AHadParameters,
                int AColumns = -1) {
  // Brings the buffer back into the destination, field definitions first and records after, so
  // that the columns exist before values are added to them.
  IQuarloFieldDefs* fields = ADest.GetFieldDefs_Intf();
  const int columns = AColumns < 0 ? ABuffer.FieldDefs.Count() : qMin(AColumns, ABuffer.FieldDefs.Count());
  if (fields) {
    // What the read determined (a structure comparison) goes back; a bind type guessed
    // above does not.
    for (int i = 0; i < fields->Count() && i < columns && i < APrepared.Count(); ++i) {
      IQuarloFieldDef* f = fields->FieldDefByIndex(i);
      const TQXO_DF_FldEntry& now = *ABuffer.FieldDefs.Items(i);
      const TQXO_DF_FldEntry& before = *APrepared.Items(i);
      // Compared with the copy made before the read, so only what the read changed is written. If
      // a guessed ftFloat is still ftFloat afterwards, the table's field stays unknown; if the
      // read made it ftInteger, that is stored.
      if (now.FldBDETyp != before.FldBDETyp) f->SetPhysicalDataType(qint32(now.FldBDETyp));
      if (now.PhysIndex != before.PhysIndex) f->SetPhysicalIndex(now.PhysIndex);
    }
    // Columns the read added behind the known ones are appended. A table with 2 fields and a
    // buffer with 5 columns gains 3.
    for (int i = fields->Count(); i < columns; ++i) {
      const TQXO_DF_FldEntry& e = *ABuffer.FieldDefs.Items(i);
      fields->AppendFieldDef(e.FldName, e.FldType, e.FldLen, qint32(e.FldBDETyp), e.PhysIndex);
    }
  } else if (columns > 0) {
    // Thrown before any record is cleared or added, so the destination's records are still as they
    // were.
    throw EQuarloError::CreateStr(QStringLiteral("The table offers no field definitions for the columns read."),
                                  EC_QXO_Error);
  }
  // The parameter rows must go before the result is appended, or they would be mixed with the rows
  // read.
  if (AHadParameters) ADest.ClearRecords();
  for (const auto& r : ABuffer.Records) {
    IQuarloRecord* rec = ADest.AppendRecord_Intf(r->RecID);
    // Only the entries a buffer record holds are copied; a column without an entry gets no value
    // added.
    for (const auto& [field, value] : r->ColEntries) rec->AddRecordValue(field, value);
  }
}

// Gives direct access to the table's own definitions, not a copy. The table must have a structure,
// since the pointer is not checked.
TGClass_FieldDefs& FieldDefsOf(const TGClass_Table& ATable) { return *ATable.TableStructure()->FieldDefs(); }
}  // namespace

// Used where values are bound, as for inserts and record actions: types still unknown are replaced
// by the guessed bind type in the copy, while AFields stays unchanged. The functions that create
// or check tables take the definitions without this step.
void TableDB_AssignBindable(const TGClass_FieldDefs& AFields, TQXO_DF_TabDef& ATabDef) {
  AFields.AssignToDFTabDef(ATabDef);
  for (int i = 0; i < ATabDef.Count(); ++i)
    if (ATabDef.Items(i)->FldBDETyp == ftUnknown) ATabDef.Items(i)->FldBDETyp = BindTypeOf(ATabDef.Items(i)->FldType);
}

int TableDB_ReadTableContent(TQXOBASDatabase& ADB, const QString& ASQLCmd, IQuarloTable& ADest, qint32 ARecIDField,
                             qint32 AReadColumns, TReadTableContentOptions AOptions) {
  TQXOTable buffer;
  const bool parameters = PrepareBuffer(ADest, buffer);
  // The copy must be taken before the read, because the read may change the buffer's definitions
  // and TakeResult needs the earlier state to find the differences.
  const TQXO_DF_TabDef prepared = buffer.FieldDefs;
  ADB.ReadTableContent(ASQLCmd, buffer, ARecIDField, AReadColumns, AOptions);
  TakeResult(ADest, buffer, prepared, parameters);
  return ADest.GetRecordCount();
}

// Reads with separate parameters instead of the destination's own records. Records already in the
// destination are not used as parameters and are replaced by the result.
int TableDB_ReadBoundTableContent(TQXOBASDatabase& ADB, const QString& ASQLCmd, IQuarloTable& ADest,
                                  const TQXO_DF_TabDef& AParams, const QStringList& AValues, qint32 ARecIDField,
                                  TReadTableContentOptions AOptions) {
  TQXOTable buffer;
  FieldDefsToTabDef(ADest.GetFieldDefs_Intf(), buffer.FieldDefs);
  const int columns = buffer.FieldDefs.Count();
  const TQXO_DF_TabDef prepared = buffer.FieldDefs;
  // One row carries all parameters. They are added as extra columns behind those of the table:
  // with 3 table columns and 2 parameters, the values lie at 3 and 4.
  TQXO_DF_DataRecord* row = buffer.AppendRecord(0);
  for (int i = 0; i < AParams.Count(); ++i) {
    buffer.FieldDefs.Add(*AParams.Items(i));
    // With fewer values than parameters, the remaining ones are left unset; surplus values are
    // ignored.
    if (i < AValues.size()) row->SetStringValue(columns + i, AValues[i]);
  }
  // The number of real columns is passed, not the buffer's full width, so that the parameter
  // columns are not counted as columns to read.
  ADB.ReadTableContent(ASQLCmd, buffer, ARecIDField, columns, AOptions);
  // The column limit keeps the parameter columns from being appended to the table as fields, and
  // true makes the destination's old records be cleared in every case.
  TakeResult(ADest, buffer, prepared, true, columns);
  return ADest.GetRecordCount();
}

int TableDB_ReadTableContent(TQXOBASDatabase& ADB, const QString& ASQLCmd, IQuarloTable& ADest,
                             TReadTableContentOptions AOptions) {
  IQuarloFieldDefs* fields = ADest.GetFieldDefs_Intf();
  // Asks for as many columns as the destination has, or 0 if it offers no field definitions.
  return TableDB_ReadTableContent(ADB, ASQLCmd, ADest, -1, fields ? fields->Count() : 0, AOptions);
}

int TableDB_ReadUnstructuredTableData(TQXOBASDatabase& ADB, const QString& ASQL, IQuarloTable& ADest,
                                      TReadTableContentOptions AOptions) {
  // Adds the option that expands the structure to the caller's options, so a destination with few
  // or no fields can receive the columns found by the read through TakeResult.
  return TableDB_ReadTableContent(ADB, ASQL, ADest, AOptions | rtcoo(rtcoo_ExpandStructure));
}

int TableDB_ReadFullTableContent(TQXOBASDatabase& ADB, const QString& APrefixTableName, IQuarloTable& ADest,
                                 TReadTableContentOptions AOptions, const QString& ACondition) {
  // The name becomes part of the statement's text and cannot be bound as a value, so it is checked
  // before the statement is built.
  CheckSQLIdentifier(APrefixTableName);
  QString param;
  return TableDB_ReadTableContent(
      ADB, ADB.QXO_CreateSimpleSelect(APrefixTableName, false, QStringLiteral("*"), ACondition, QString(), param), ADest,
      AOptions);
}

// Works on a copy of the definitions and records, so guessed bind types never reach the source
// table.
void TableDB_InsertTableData(TQXOBASDatabase& ADB, const QString& APrefixTableName, const TGClass_Table& ASource,
                             bool AWithFieldList) {
  TQXOTable buffer;
  TableDB_AssignBindable(FieldDefsOf(ASource), buffer.FieldDefs);
  ASource.TableData()->AssignDataToQXO(buffer.Records);
  ADB.InsertTableData(APrefixTableName, buffer, AWithFieldList);
}

// Only builds the command into the set and runs nothing; TableDB_RecordActionExecute is the
// variant that also executes it.
TQXO_DF_ExecuteCommand* TableDB_RecordActionCommand(const TQXOBASDatabase& ADB, TExeCmdAction ACmdAction,
                                                    const TGClass_Record* ARecord, TQXO_DF_ExecuteCommandSet& ASet,
                                                    const QString& APrefixTableName, const QString& AIdFieldName,
                                                    const TGClass_FieldDefs& AFieldDefs, int AToFieldIndex,
                                                    bool ASplitUpdate) {
  TQXO_DF_TabDef defs;
  TableDB_AssignBindable(AFieldDefs, defs);
  TQXO_DF_DataRecord record;
  if (ARecord) ARecord->AssignToDFRecord(record);
  // A missing record is passed on as null, not as the empty local one, so the database can tell
  // the two apart.
  return ADB.IDCMD_RecordActionCommand(ACmdAction, ARecord ? &record : nullptr, ASet, APrefixTableName, AIdFieldName,
                                       defs, AToFieldIndex, ASplitUpdate);
}

void TableDB_RecordActionExecute(TQXOBASDatabase& ADB, TExeCmdAction ACmdAction, const TGClass_Record* ARecord,
                                 const QString& APrefixTableName, const QString& AIdFieldName,
                                 const TGClass_FieldDefs& AFieldDefs, int AToFieldIndex, bool ASplitUpdate) {
  TQXO_DF_ExecuteCommandSet set;
  TableDB_RecordActionCommand(ADB, ACmdAction, ARecord, set, APrefixTableName, AIdFieldName, AFieldDefs, AToFieldIndex,
                              ASplitUpdate);
  // Building may leave the set empty, and then the database is not called.
  if (!set.CommandSet.empty()) ADB.QXO_ExecuteCommandSet(set);
}

void TableDB_RecordActionExecuteLocTable(TQXOBASDatabase& ADB, const TGClass_Record& ARecord,
                                         const QString& APrefixTableName, const QString& AIdFieldName,
                                         const TGClass_FieldDefs& AFieldDefs) {
  TQXO_DF_TabDef defs;
  TableDB_AssignBindable(AFieldDefs, defs);
  TQXO_DF_DataRecord record;
  ARecord.AssignToDFRecord(record);
  ADB.IDCMD_RecordActionExecuteLocTable(record, APrefixTableName, AIdFieldName, defs);
}

// The definitions are passed with unknown physical types left unknown. The types held after
// creation are copied back into ATabDef, so later calls bind with those and need no guess.
void TableDB_CreateTableInDB(TQXOBASDatabase& ADB, TGClass_FieldDefs& ATabDef, const QString& APrefixTableName) {
  TQXO_DF_TabDef defs;
  ATabDef.AssignToDFTabDef(defs);
  ADB.CreateTableInDB(defs, APrefixTableName);
  ATabDef.GetPhysDataTypesFromDFTabDef(defs);
}

// The definitions are const here: whatever the test determines about them stays in the local copy.
bool TableDB_CreateTestTableInDB(TQXOBASDatabase& ADB, const TGClass_FieldDefs& AFieldDefs, const QString& ATabName,
                                 bool AAlwaysRaiseException) {
  TQXO_DF_TabDef defs;
  AFieldDefs.AssignToDFTabDef(defs);
  return ADB.CreateTestTableInDB(defs, ATabName, AAlwaysRaiseException);
}

void TableDB_CheckTableInDB(TQXOBASDatabase& ADB, const QString& APrefixTableName, TDDLAction ADDLAction,
                            TGClass_FieldDefs& ATabDef, TCheckTableOptions AOptions,
                            const QString& ACombinationIndexDefs) {
  TQXO_DF_TabDef defs;
  ATabDef.AssignToDFTabDef(defs);
  ADB.CheckTableInDB(APrefixTableName, ADDLAction, defs, AOptions, ACombinationIndexDefs);
  // Must come before the physical types are copied back, so that fields appended here receive
  // theirs too. Without the option, no field is added to the definitions.
  if (AOptions & ctopt(ctopt_ExpandStructure)) ATabDef.AppendFieldsFromDFTabDef(defs);
  ATabDef.GetPhysDataTypesFromDFTabDef(defs);
}

void TableDB_CreateTabStructureFromTable(TQXOBASDatabase& ADB, const QString& APrefixTableName,
                                         TGClass_FieldDefs& ATabStructure, TReadTableContentOptions AOptions) {
  TQXO_DF_TabDef defs;
  ADB.CreateTabStructureFromTable(APrefixTableName, defs, AOptions);
  // Cleared only after the database call, so if that throws, the old structure is still intact. On
  // success it is replaced completely, not merged.
  ATabStructure.Clear();
  ATabStructure.AppendFieldsFromDFTabDef(defs);
  ATabStructure.GetPhysDataTypesFromDFTabDef(defs);
}
