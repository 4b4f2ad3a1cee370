// Table-level operations of a project database's connection.
#include "database/QXO_BASE.h"

#include "base/EXT_EXC.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// Line end of the statements built here. IDCMD_RecordActionExecuteLocTable cuts exactly these two
// characters off a finished statement before it appends further conditions, so a change of this
// text must be carried over to that chop(2).
const QString CRLF = QStringLiteral("\r\n");

// A column list of a simple SELECT: "*" or checked names.
void CheckColumnsOrAll(const QString& AFields) {
  // Surrounding blanks do not matter: " * " counts as the star as well and skips the name check,
  // which is meant for column names only.
  if (AFields.trimmed() == u'*') return;
  CheckSQLColumnList(AFields);
}

void CheckColumnOrAll(const QString& AField) {
  if (AField.trimmed() == u'*') return;
  CheckSQLIdentifier(AField);
}

// Finds a field by name without regard to case and returns its position, or -1. The position is
// more than a lookup result: the parameter of a field is named after it, so position 3 is bound as
// :P3. With duplicate names the first one wins.
int IndexOfField(const TQXO_DF_TabDef& ADefs, const QString& AName) {
  for (int i = 0; i < ADefs.Count(); ++i)
    if (ADefs.Items(i)->FldName.compare(AName, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Raised before any SQL is assembled, because an index of -1 would otherwise end up in the
// condition as the parameter name :P-1.
[[noreturn]] void RaiseUnknownIdField(const QString& AName) {
  throw EQuarloError::CreateStr(QStringLiteral("Record action: the identifier field %1 is not a field of the table.")
                                    .arg(AName),
                                EC_QXO_Error);
}

// Copies what a DDL command determined (physical type and index) back into the caller's
// definition, entry by entry.
void CopyPhysicalTypes(const TQXO_DF_TabDef& AFrom, TQXO_DF_TabDef& ATo) {
  // Entries are paired by position, not by name, so both definitions must hold the same fields in
  // the same order. Where the counts differ, the surplus entries keep what they had.
  for (int i = 0; i < ATo.Count() && i < AFrom.Count(); ++i) {
    ATo.Items(i)->FldBDETyp = AFrom.Items(i)->FldBDETyp;
    ATo.Items(i)->PhysIndex = AFrom.Items(i)->PhysIndex;
  }
}
}  // namespace

// Checks the name first and then qualifies it with the schema. The methods that write INSERT,
// UPDATE or DELETE text themselves go through here; the SELECT and DDL paths check the plain name
// and hand it on unqualified. The name must already carry the table prefix.
QString TQXOBASDatabase::SchemaTable(const QString& APrefixTableName) const {
  CheckSQLIdentifier(APrefixTableName);
  return QXO_GetSchemaTabName(APrefixTableName);
}

// ---------------------------------------------------------------------------------------
// Conditions

QString TQXOBASDatabase::SQL_GetProjectIDCondition(const QString& AProjectID) const {
  return QStringLiteral("(PRJ_ID = ") + QXO_QuotedText(AProjectID) + u')';
}

QString TQXOBASDatabase::SQL_GetProjectGUIDCondition(const QString& AProjectGUID) const {
  return QStringLiteral("(ProjectGUID = ") + QXO_QuotedText(AProjectGUID) + u')';
}

// Yields two bracketed terms joined by AND, for object 7 "(PRJ_ID = ...) AND (LOCID = 7)". There
// is no bracket around the whole, so a caller that puts NOT in front has to add one.
QString TQXOBASDatabase::SQL_GetObjectIDCondition(const QString& AProjectID, qint32 AObjectID) const {
  return SQL_GetProjectIDCondition(AProjectID) + QStringLiteral(" AND (LOCID = ") + QString::number(AObjectID) + u')';
}

// Builds a quoted search pattern from the project ID, the object number padded with zeros to four
// digits, and six single-character jokers. Object 42 of project AB gives AB0042 followed by the
// jokers. A number above 9999 is not shortened and makes the pattern longer. The padding is
// formatted on its own, so a percent sign in the project ID is not taken for a placeholder.
QString TQXOBASDatabase::SQL_GetINVIDJoker(const QString& AProjectID, qint32 AObjectID) const {
  return QXO_QuotedText(AProjectID + QStringLiteral("%1").arg(AObjectID, 4, 10, QChar(u'0')) + QXO_SingleJoker(6));
}

// ---------------------------------------------------------------------------------------
// Reading

int TQXOBASDatabase::ReadTableContent(const QString& ASQLCmd, TQXOTable& DestTable, qint32 RecIDField,
                                      qint32 ReadColumns, TReadTableContentOptions AOptions) {
  // The other ReadTableContent overloads and the structured, unstructured and value-list reads all
  // end here, as a command set with one entry. The command holds only a pointer to DestTable, so
  // the rows land directly in the caller's table and the count is taken from there.
  TQXO_DF_ReadCommandSet2 set;
  TQXO_DF_ReadCommand2* cmd = set.Add();
  cmd->SQLCmd = ASQLCmd;
  cmd->CommandOptions = AOptions;
  cmd->RecIDField = RecIDField;
  // When the structure is to be expanded, the columns come from the result and not from the
  // caller, so a column count passed along is overridden with -1.
  cmd->ReadColumns = (AOptions & rtcoo(rtcoo_ExpandStructure)) ? -1 : ReadColumns;
  cmd->FTable = &DestTable;
  QXO_ReadCommandSet2(set);
  return DestTable.RecordCount();
}

int TQXOBASDatabase::ReadTableContent(const QString& SQLCmd, TQXOTable& DestTable, qint32 ReadColumns,
                                      TReadTableContentOptions AOptions) {
  // The -1 stands for "no record ID field"; callers that have one use ReadTableContentRecID.
  return ReadTableContent(SQLCmd, DestTable, -1, ReadColumns, AOptions);
}

int TQXOBASDatabase::ReadTableContent(const QString& SQLCmd, TQXOTable& DestTable, TReadTableContentOptions AOptions) {
  // Reads as many columns as DestTable already defines, so its field definitions have to be set up
  // before the call unless the options ask for an expanded structure.
  return ReadTableContent(SQLCmd, DestTable, DestTable.FieldDefs.Count(), AOptions);
}

int TQXOBASDatabase::ReadTableContentRecID(const QString& SQLCmd, TQXOTable& DestTable, qint32 RecIDField,
                                           TReadTableContentOptions AOptions) {
  return ReadTableContent(SQLCmd, DestTable, RecIDField, DestTable.FieldDefs.Count(), AOptions);
}

int TQXOBASDatabase::ReadFullTableContent(const QString& APrefixTableName, TQXOTable& ADestTable,
                                          TReadTableContentOptions AOptions, const QString& ACondition) {
  CheckSQLIdentifier(APrefixTableName);
  QString param;
  const QString sql = QXO_CreateSimpleSelect(APrefixTableName, false, QStringLiteral("*"), ACondition, QString(), param);
  return ReadTableContent(sql, ADestTable, AOptions);
}

int TQXOBASDatabase::ReadUnstructuredTableData(const QString& APrefixTableName, const QString& Fields,
                                               const QString& Where, const QString& OrderBy, bool Distinct,
                                               TQXOTable& DestTable, TReadTableContentOptions AOptions) {
  CheckSQLIdentifier(APrefixTableName);
  CheckColumnsOrAll(Fields);
  QString param;
  const QString sql = QXO_CreateSimpleSelect(APrefixTableName, Distinct, Fields, Where, OrderBy, param);
  return ReadUnstructuredTableData(sql, DestTable, AOptions);
}

int TQXOBASDatabase::ReadUnstructuredTableData(const QString& ASQL, TQXOTable& DestTable,
                                               TReadTableContentOptions AOptions) {
  // Adds the expand option to whatever the caller passes, so DestTable may come in without field
  // definitions.
  return ReadTableContent(ASQL, DestTable, AOptions | rtcoo(rtcoo_ExpandStructure));
}

// Runs the statement in full and reads its rows into a temporary table, so the cost grows with the
// result. A narrow condition keeps the test cheap.
bool TQXOBASDatabase::HasContent(const QString& ASQL, TReadTableContentOptions AOptions) {
  TQXOTable temp;
  return ReadUnstructuredTableData(ASQL, temp, AOptions) > 0;
}

// Learns the columns of a table without reading data: the condition 1=2 is never true, so no row
// comes back, while the expanded structure still describes every column of the SELECT.
// TabStructure is replaced as a whole, and only after the read has succeeded.
void TQXOBASDatabase::CreateTabStructureFromTable(const QString& APrefixTableName, TQXO_DF_TabDef& TabStructure,
                                                  TReadTableContentOptions AOptions) {
  CheckSQLIdentifier(APrefixTableName);
  QString param;
  const QString sql =
      QXO_CreateSimpleSelect(APrefixTableName, false, QStringLiteral("*"), QStringLiteral("1=2"), QString(), param);
  TQXOTable temp;
  ReadUnstructuredTableData(sql, temp, AOptions);
  TabStructure = temp.FieldDefs;
}

int TQXOBASDatabase::ReadFieldValues(const QString& ASQLCmd, TStringList& AValueList) {
  // The list is emptied before the query runs, so after a failed read it is empty and does not
  // show values of an earlier call.
  AValueList.BeginUpdate();
  AValueList.Clear();
  AValueList.EndUpdate();
  TQXOTable temp;
  // One text field is defined by hand so that the first result column arrives as text whatever it
  // is called in the statement. This is why GetRecordCount has to turn its number back from text.
  temp.FieldDefs.Add({QStringLiteral("FIELD1"), quardft_Text, 254, 0, ftString, 0});
  const int count = ReadTableContent(ASQLCmd, temp, 0);
  AValueList.BeginUpdate();
  for (int i = 0; i < count; ++i) AValueList.Add(temp.Record(i)->GetStringValue(0));
  AValueList.EndUpdate();
  return count;
}

int TQXOBASDatabase::ReadFieldValues(const QString& APrefixTableName, const QString& AFldName,
                                     const QString& ACondition, TStringList& AValueList) {
  CheckSQLIdentifier(APrefixTableName);
  CheckSQLIdentifier(AFldName);
  QString param;
  // The values are read distinct and sorted by the field itself. The returned count is therefore
  // the number of different values, not of matching rows.
  const QString sql = QXO_CreateSimpleSelect(APrefixTableName, true, AFldName, ACondition, AFldName, param);
  return ReadFieldValues(sql, AValueList);
}

// Returns the number of different values found and puts the first in sort order into FieldValue.
// Without a match FieldValue keeps its old content, so the caller must look at the count or preset
// a default.
int TQXOBASDatabase::GetFieldValue(const QString& APrefixTableName, const QString& FldName, const QString& Where,
                                   QString& FieldValue) {
  TStringList values;
  const int count = ReadFieldValues(APrefixTableName, FldName, Where, values);
  if (count > 0) FieldValue = values[0];
  return count;
}

// Counts in the database instead of reading rows. With a column name SQL leaves out rows where
// that column is NULL; with "*" every matching row counts. No result row, or a text that is no
// integer, gives 0.
int TQXOBASDatabase::GetRecordCount(const QString& APrefixTableName, const QString& AFieldName,
                                    const QString& ACondition) {
  CheckSQLIdentifier(APrefixTableName);
  CheckColumnOrAll(AFieldName);
  QString param;
  const QString sql = QXO_CreateSimpleSelect(APrefixTableName, false,
                                             QStringLiteral("Count(") + AFieldName.trimmed() + QStringLiteral(") AS VCNT"),
                                             ACondition, QString(), param);
  TStringList values;
  if (ReadFieldValues(sql, values) == 0) return 0;
  bool ok = false;
  const int n = values[0].trimmed().toInt(&ok);
  return ok ? n : 0;
}

int TQXOBASDatabase::GetRecordCountPrefix(const QString& ATableName, const QString& AFieldName,
                                          const QString& ACondition) {
  return GetRecordCount(QXO_GetPrefixTabName(ATableName), AFieldName, ACondition);
}

int TQXOBASDatabase::GetValueListUserSQL(const QString& ASQL, TStringList& ValueList) {
  return ReadFieldValues(ASQL, ValueList);
}

// Returns the first value of the statement, or a null string when there is no row. An empty value
// and a missing row both answer isEmpty(), so use GetValueListUserSQL where the difference
// matters.
QString TQXOBASDatabase::GetFieldValueUserSQL(const QString& ASQL) {
  TStringList values;
  return ReadFieldValues(ASQL, values) > 0 ? values[0] : QString();
}

// Only builds the query for the highest number in use; QXO_GetFreeID runs it and derives the ID.
// ExtClausel narrows the rows looked at, for example to one project, and the result then refers to
// those rows only.
qint32 TQXOBASDatabase::GetFreeID(const QString& APrefixTableName, const QString& FieldName,
                                  const QString& ExtClausel) {
  CheckSQLIdentifier(APrefixTableName);
  CheckSQLIdentifier(FieldName);
  QString param;
  const QString sql = QXO_CreateSimpleSelect(APrefixTableName, false,
                                             QStringLiteral("MAX(") + FieldName + QStringLiteral(") AS VCNT"),
                                             ExtClausel, QString(), param);
  return QXO_GetFreeID(sql);
}

void TQXOBASDatabase::GetTableNames_AccessOnly(TStringList& AList) {
  AList.Clear();
  QXO_AccessOnly_GetTableNamesList(AList, QuarloDBType());
}

// ---------------------------------------------------------------------------------------
// Writing

void TQXOBASDatabase::InsertTableData(const QString& APrefixTableName, const TQXOTable& ASourceTable,
                                      bool AWithFieldList) {
  // Inserts all records with one statement. Every field takes part here, blobs included, so the
  // parameters run from :P0 upwards without gaps.
  const QString table = SchemaTable(APrefixTableName);
  const TQXO_DF_TabDef& defs = ASourceTable.FieldDefs;
  QStringList names, params;
  for (int i = 0; i < defs.Count(); ++i) {
    // Without a field list the names never reach the SQL text and need no check. The values are
    // then matched to the columns by order alone, so the definition must follow the column order
    // of the table.
    if (AWithFieldList) CheckSQLIdentifier(defs.Items(i)->FldName);
    names.append(defs.Items(i)->FldName);
    params.append(QStringLiteral(":P") + QString::number(i));
  }
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd = set.Add();
  cmd->SQLCmd = QStringLiteral("INSERT INTO ") + table +
                (AWithFieldList ? QStringLiteral(" (") + names.join(u',') + u')' : QString()) + CRLF +
                QStringLiteral(" VALUES (") + params.join(u',') + u')' + CRLF;
  cmd->TabDef = defs;
  // The command gets its own copies of the records, so ASourceTable stays untouched and keeps its
  // records.
  for (const auto& r : ASourceTable.Records) cmd->DataRecords.push_back(std::make_unique<TQXO_DF_DataRecord>(*r));
  QXO_ExecuteCommandSet(set);
}

// Writes the statement for one record into ExecuteCommand and runs nothing. Parameters are
// numbered by the position in the full FieldDefs, not by their place in the statement. With the
// fields ID, NAME, a blob and DEPTH, and ID as identifier, an update becomes SET NAME = :P1,DEPTH
// = :P3 WHERE ID = :P0. The command must therefore carry the whole definition and a whole record.
void TQXOBASDatabase::IDCMD_RecordActionSQL(TExeCmdAction CmdAction, TQXO_DF_ExecuteCommand& ExecuteCommand,
                                            const QString& APrefixTableName, const QString& IdFieldName,
                                            const TQXO_DF_TabDef& FieldDefs, int FromFieldIndex,
                                            int ToFieldIndex) const {
  const QString table = SchemaTable(APrefixTableName);
  const int from = FromFieldIndex < 0 ? 0 : FromFieldIndex;
  // A negative or too large upper index means "up to the last field"; the range includes both
  // ends.
  const int to = (ToFieldIndex < 0 || ToFieldIndex >= FieldDefs.Count()) ? FieldDefs.Count() - 1 : ToFieldIndex;
  int idIndex = -1;
  if (CmdAction != tecmd_insert) {
    CheckSQLIdentifier(IdFieldName);
    // Searched in the whole definition and not just in the range, because the second part of a
    // split update still needs the identifier from the first part for its condition.
    idIndex = IndexOfField(FieldDefs, IdFieldName);
    if (idIndex < 0) RaiseUnknownIdField(IdFieldName);
  }
  const QString idCondition = IdFieldName + QStringLiteral(" = :P") + QString::number(idIndex);
  switch (CmdAction) {
    case tecmd_insert: {
      QStringList names, params;
      for (int i = from; i <= to; ++i) {
        const TQXO_DF_FldEntry& f = *FieldDefs.Items(i);
        // Blobs are left out of the statement, but i keeps counting, so the following fields still
        // match their position in the record.
        if (f.FldType == quardft_Blob) continue;
        CheckSQLIdentifier(f.FldName);
        names.append(f.FldName);
        params.append(QStringLiteral(":P") + QString::number(i));
      }
      ExecuteCommand.SQLCmd = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',') + u')' +
                              CRLF + QStringLiteral(" VALUES (") + params.join(u',') + u')' + CRLF;
      break;
    }
    case tecmd_update: {
      QStringList sets;
      for (int i = from; i <= to; ++i) {
        const TQXO_DF_FldEntry& f = *FieldDefs.Items(i);
        // The identifier field is not assigned, since it selects the row. Its name is compared
        // without regard to case, as in the search above.
        if (f.FldType == quardft_Blob || f.FldName.compare(IdFieldName, Qt::CaseInsensitive) == 0) continue;
        CheckSQLIdentifier(f.FldName);
        sets.append(f.FldName + QStringLiteral(" = :P") + QString::number(i));
      }
      // An update that assigns nothing would be no valid statement.
      ExecuteCommand.SQLCmd = sets.isEmpty() ? QString()
                                             : QStringLiteral("UPDATE ") + table + QStringLiteral("  SET ") +
                                                   sets.join(u',') + CRLF + QStringLiteral(" WHERE ") + idCondition + CRLF;
      break;
    }
    case tecmd_delete:
      ExecuteCommand.SQLCmd =
          QStringLiteral("DELETE FROM ") + table + QStringLiteral("  WHERE  ") + idCondition + CRLF;
      break;
    // No statement exists for a select; the empty text makes IDCMD_RecordActionCommand add no
    // command.
    case tecmd_select: ExecuteCommand.SQLCmd.clear(); break;
  }
}

// Appends the command or commands for one record to the set and returns the last one added, or
// nullptr when nothing was to be written. The caller runs the set. ARecord may be null; the
// command then has no data attached.
TQXO_DF_ExecuteCommand* TQXOBASDatabase::IDCMD_RecordActionCommand(
    TExeCmdAction CmdAction, const TQXO_DF_DataRecord* ARecord, TQXO_DF_ExecuteCommandSet& ExecuteCommandSet,
    const QString& APrefixTableName, const QString& IdFieldName, const TQXO_DF_TabDef& FieldDefs, int ToFieldIndex,
    bool SplitUpdate) const {
  const int last = (ToFieldIndex < 0 || ToFieldIndex >= FieldDefs.Count()) ? FieldDefs.Count() - 1 : ToFieldIndex;
  std::vector<std::pair<int, int>> ranges;
  // Only an update can be split, since two updates of one row complement each other while two
  // inserts would create two rows. With 200 fields the parts are 0 to 127 and 128 to 199; with 128
  // fields or fewer the update stays whole.
  if (SplitUpdate && CmdAction == tecmd_update && last > 127)
    ranges = {{0, 127}, {128, last}};
  else
    ranges = {{0, last}};
  TQXO_DF_ExecuteCommand* result = nullptr;
  for (const auto& [from, to] : ranges) {
    // The statement is first built in a separate command, so a part that assigns nothing, such as
    // one holding only blobs, leaves no empty command in the set.
    TQXO_DF_ExecuteCommand probe;
    IDCMD_RecordActionSQL(CmdAction, probe, APrefixTableName, IdFieldName, FieldDefs, from, to);
    if (probe.SQLCmd.isEmpty()) continue;
    TQXO_DF_ExecuteCommand* cmd = ExecuteCommandSet.Add();
    cmd->SQLCmd = probe.SQLCmd;
    cmd->TabDef = FieldDefs;
    if (ARecord) cmd->DataRecords.push_back(std::make_unique<TQXO_DF_DataRecord>(*ARecord));
    result = cmd;
  }
  return result;
}

void TQXOBASDatabase::IDCMD_RecordActionExecute(TExeCmdAction CmdAction, const TQXO_DF_DataRecord* ARecord,
                                                const QString& APrefixTableName, const QString& IdFieldName,
                                                const TQXO_DF_TabDef& FieldDefs, int ToFieldIndex, bool SplitUpdate) {
  TQXO_DF_ExecuteCommandSet set;
  IDCMD_RecordActionCommand(CmdAction, ARecord, set, APrefixTableName, IdFieldName, FieldDefs, ToFieldIndex,
                            SplitUpdate);
  // An update without assignable fields or a select produces no command, and then the database is
  // not called at all.
  if (!set.CommandSet.empty()) QXO_ExecuteCommandSet(set);
}

void TQXOBASDatabase::IDCMD_RecordActionExecuteLocTable(const TQXO_DF_DataRecord& ARecord,
                                                        const QString& APrefixTableName, const QString& IdFieldName,
                                                        const TQXO_DF_TabDef& AFieldDefs) {
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* cmd =
      IDCMD_RecordActionCommand(tecmd_update, &ARecord, set, APrefixTableName, IdFieldName, AFieldDefs, -1, false);
  if (!cmd) return;
  // The key conditions are bound from the record like the assigned values (the parameter of
  // a field is its position).
  QString extra;
  // A key that is also the identifier field simply appears twice in the condition. Other keys are
  // in the SET list too, but as the condition demands the same value, the row keeps its key. Keys
  // the definition lacks are skipped.
  for (const char* key : {"LOCID", "RECID", "INVID", "SNDID"}) {
    const int i = IndexOfField(AFieldDefs, QLatin1String(key));
    if (i < 0) continue;
    extra += QStringLiteral(" AND ") + AFieldDefs.Items(i)->FldName + QStringLiteral(" = :P") + QString::number(i);
  }
  // The closing line end is removed so that the conditions continue the WHERE line, and is put
  // back after them.
  if (cmd->SQLCmd.endsWith(CRLF)) cmd->SQLCmd.chop(2);
  cmd->SQLCmd += extra + CRLF;
  QXO_ExecuteCommandSet(set);
}

// Runs at once. An empty Clausel leaves out the WHERE and empties the whole table, unlike
// DeleteTableData4ECS, which refuses that case.
void TQXOBASDatabase::DeleteTableData(const QString& APrefixTableName, const QString& Clausel) {
  QString sql = QStringLiteral("DELETE FROM ") + SchemaTable(APrefixTableName);
  if (!Clausel.isEmpty()) sql += QStringLiteral("  WHERE ") + Clausel;
  ExecuteSQL(sql);
}

void TQXOBASDatabase::DeleteTableData4ECS(const QString& APrefixTableName, const QString& Clausel,
                                          TQXO_DF_ExecuteCommandSet& ExecuteCommandSet) const {
  const QString table = SchemaTable(APrefixTableName);
  // An empty condition would delete every row of a set the caller runs later: refused.
  if (Clausel.trimmed().isEmpty())
    throw EQuarloError::CreateStr(QStringLiteral("Delete without a condition refused."), EC_QXO_Error);
  // The command is added only after the name and the condition have been checked, so a refused
  // delete leaves the set as it was.
  ExecuteCommandSet.Add()->SQLCmd = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + Clausel;
}

void TQXOBASDatabase::ExecuteSQL(const QString& ASQL) {
  TQXO_DF_ExecuteCommandSet set;
  set.Add()->SQLCmd = ASQL;
  QXO_ExecuteCommandSet(set);
}

// ---------------------------------------------------------------------------------------
// Table structure

void TQXOBASDatabase::RunSingleDDL(TDDLAction AAction, const QString& APrefixTableName, const TQXO_DF_TabDef* ATabDef,
                                   const QStringList& AList) {
  CheckSQLIdentifier(APrefixTableName);
  TQXO_DF_DDLCommandSet set;
  TQXO_DF_DDLCommand* cmd = set.Add();
  cmd->DDLAction = AAction;
  cmd->CommandOptions = ctopt(ctopt_RaiseException);
  cmd->TableName = APrefixTableName;
  // The command works on a copy of the definition that is discarded with the set. Callers that
  // need the physical types back, such as CreateTableInDB, build their own set instead.
  if (ATabDef) cmd->TabDef = *ATabDef;
  QXO_DDLCommandSet(set, AList);
}

void TQXOBASDatabase::CreateTableInDB(TQXO_DF_TabDef& TabDef, const QString& APrefixTableName) {
  CheckSQLIdentifier(APrefixTableName);
  TQXO_DF_DDLCommandSet set;
  TQXO_DF_DDLCommand* cmd = set.Add();
  cmd->DDLAction = tddl_Create;
  cmd->CommandOptions = ctopt(ctopt_RaiseException);
  cmd->TableName = APrefixTableName;
  cmd->TabDef = TabDef;
  QXO_DDLCommandSet(set, {});
  // Reached only when the DDL succeeded, since errors are raised as exceptions; after a failure
  // TabDef is unchanged.
  CopyPhysicalTypes(cmd->TabDef, TabDef);
}

// Tries out a definition by creating a table under the name with "_" appended and dropping it
// again. It works on a copy, so FieldDefs does not receive the physical types. The result is true
// on success and false only for error 80004005 without AlwaysRaiseException; everything else is
// thrown.
bool TQXOBASDatabase::CreateTestTableInDB(const TQXO_DF_TabDef& FieldDefs, const QString& TabName,
                                          bool AlwaysRaiseException) {
  const QString name = TabName + u'_';
  try {
    TQXO_DF_TabDef defs = FieldDefs;
    CreateTableInDB(defs, name);
    DoNotUse_DropTableInDB(name);
    return true;
  } catch (EQuarloError& e) {
    if (e.HasADOError(QStringLiteral("80004005")) && !AlwaysRaiseException) return false;
    // The explanation and the help topic are added to the caught exception itself, as it is held
    // by reference, and the plain throw below passes on that same object with its earlier errors.
    if (e.HasADOError(QStringLiteral("80040E14"))) {
      e.AddError(ResStr(QX_CreateTableSyntaxError));
      e.SetErrorHelpClassID(QX_CreateTableSyntaxHelp);
    }
    throw;
  }
}

void TQXOBASDatabase::CheckTableInDB(const QString& APrefixTableName, TDDLAction DDLAction, TQXO_DF_TabDef& TabDef,
                                     TCheckTableOptions CheckTableOptions, const QString& CombinationIndexDefs) {
  CheckSQLIdentifier(APrefixTableName);
  TQXO_DF_DDLCommandSet set;
  TQXO_DF_DDLCommand* cmd = set.Add();
  cmd->DDLAction = DDLAction;
  cmd->TableName = APrefixTableName;
  cmd->TabDef = TabDef;
  // Raising exceptions is forced whatever the caller asks for, so the lines after the call can
  // rely on a successful run.
  cmd->CommandOptions = CheckTableOptions | ctopt(ctopt_RaiseException);
  if (!CombinationIndexDefs.isEmpty()) cmd->CombinationIndexDefs = CombinationIndexDefs.split(u'\n', Qt::SkipEmptyParts);
  // Trimming also removes the carriage return left over when the definitions are separated by
  // CRLF.
  for (QString& line : cmd->CombinationIndexDefs) line = line.trimmed();
  QXO_DDLCommandSet(set, {});
  // Fields found in addition are appended to the caller's definition: with 5 fields passed in and
  // 7 returned, entries 5 and 6 are added. This comes before the copying of the physical types, so
  // that both definitions then have matching entries.
  if (CheckTableOptions & ctopt(ctopt_ExpandStructure))
    for (int i = TabDef.Count(); i < cmd->TabDef.Count(); ++i) TabDef.Add(*cmd->TabDef.Items(i));
  CopyPhysicalTypes(cmd->TabDef, TabDef);
}

void TQXOBASDatabase::CheckDatabaseTablePrefix(const QString& ANOTPrefixTableName, TDDLAction DDLAction,
                                               TQXO_DF_TabDef& TabDef, TCheckTableOptions CheckTableOptions,
                                               const QString& CombinationIndexDefs) {
  CheckTableInDB(QXO_GetPrefixTabName(ANOTPrefixTableName), DDLAction, TabDef, CheckTableOptions, CombinationIndexDefs);
}

void TQXOBASDatabase::DoNotUse_DropTableInDB(const QString& APrefixTableName) {
  RunSingleDDL(tddl_Delete, APrefixTableName, nullptr);
}

// Only collects a command for a set that the caller runs later. The name is given without prefix
// and gets it here. The options are taken as passed, so a caller that wants exceptions has to
// include ctopt_RaiseException. Both structures are optional and are copied.
TQXO_DF_DDLCommand* TQXOBASDatabase::AddDDLCommand(TQXO_DF_DDLCommandSet& DDLCommandSet, TDDLAction DDLAction,
                                                   const QString& ANOTPrefixTableName,
                                                   const TQXO_DF_TabDef* TableStructure,
                                                   TCheckTableOptions ACommandOptions,
                                                   const TQXO_DF_TabDef* ExtTableStructure,
                                                   const QString& CombinationIndexDefs) const {
  const QString name = QXO_GetPrefixTabName(ANOTPrefixTableName);
  CheckSQLIdentifier(name);
  TQXO_DF_DDLCommand* cmd = DDLCommandSet.Add();
  cmd->DDLAction = DDLAction;
  cmd->CommandOptions = ACommandOptions;
  cmd->TableName = name;
  if (TableStructure) cmd->TabDef = *TableStructure;
  if (ExtTableStructure) cmd->TabDefExt = *ExtTableStructure;
  cmd->CombinationIndexDefs = CombinationIndexDefs.split(u'\n', Qt::SkipEmptyParts);
  for (QString& line : cmd->CombinationIndexDefs) line = line.trimmed();
  return cmd;
}

void TQXOBASDatabase::AlterTableAddField(const QString& APrefixTableName, const TQXO_DF_TabDef& AFields,
                                         const QString& ANewField) {
  // AFields may be the full table definition; only the entry named ANewField, found in any case,
  // is added to the table.
  const int i = IndexOfField(AFields, ANewField);
  if (i < 0) throw EQuarloError::CreateStr(QStringLiteral("Alter Table: New Field Unknown."), EC_QXO_Error);
  AlterTableAddField(APrefixTableName, *AFields.Items(i));
}

void TQXOBASDatabase::AlterTableAddField(const QString& APrefixTableName, const TQXO_DF_FldEntry& AFieldDef) {
  CheckSQLIdentifier(AFieldDef.FldName);
  TQXO_DF_TabDef one;
  one.Add(AFieldDef);
  RunSingleDDL(tddl_AddField, APrefixTableName, &one);
}

void TQXOBASDatabase::AlterTableModifyField(const QString& APrefixTableName, const TQXO_DF_FldEntry& Field) {
  CheckSQLIdentifier(Field.FldName);
  TQXO_DF_TabDef one;
  one.Add(Field);
  RunSingleDDL(tddl_ModifyField, APrefixTableName, &one);
}

void TQXOBASDatabase::AlterTableDropField(const QString& APrefixTableName, const QString& DropField) {
  CheckSQLIdentifier(DropField);
  RunSingleDDL(tddl_DropFields, APrefixTableName, nullptr, {DropField.toUpper()});
}

void TQXOBASDatabase::AlterTableDropFields(const QString& ATableName, const QStringList& DropFields) {
  // RunSingleDDL checks just the table name, so the field names are checked here, all of them
  // before the first change is made.
  for (const QString& f : DropFields) CheckSQLIdentifier(f);
  RunSingleDDL(tddl_DropFields, ATableName, nullptr, DropFields);
}
