#pragma once
// The connection of a project database: table-level operations on top of the command sets
// (reading a table or any SELECT into a table, single values and value lists, counts,
// inserting a whole table, record actions by an identifier field, deletes, the next free
// identifier, creating, checking, altering and dropping tables) and the standard conditions
// on project and object identifiers.
//
// The operations read into and write from the database layer's own table (TQXOTable: values
// by field number, field definitions as TQXO_DF_TabDef). The in-memory table of the tables
// library lies above this layer; tables/TG_TableDatabase.h offers the same operations on any
// IQuarloTable, TGClass_Table and TGClass_FieldDefs by copying through a TQXOTable.
//
// Safety rules (as in QXO_CORE.h): table and field names that these operations put into
// statements pass IsValidSQLIdentifier (message 30041 otherwise; "*" is allowed where a
// column list or a counted column may be all columns); values of records go in as bound
// parameters; identifier conditions quote their texts with QXO_QuotedText. A condition
// (Where, Clausel, ACondition) is SQL text that the caller builds and answers for.
//
// Table names: APrefixTableName is the physical name with the "QUARLO_" prefix;
// ANOTPrefixTableName, ATableName and TabName the logical name, to which the operation adds
// the prefix. Statements put the schema in front.

#include "base/StringList.h"
#include "database/QXO_CORE.h"

class TQXOBASDatabase : public TQXODatabase {
 public:
  using TQXODatabase::TQXODatabase;

  // --- conditions (SQL text; no statement runs)
  QString SQL_GetProjectIDCondition(const QString& AProjectID) const;
  QString SQL_GetProjectGUIDCondition(const QString& AProjectGUID) const;
  QString SQL_GetObjectIDCondition(const QString& AProjectID, qint32 AObjectID) const;
  // The LIKE pattern of the inventory identifiers of one object: project id, the object id
  // in four digits and six single-character wildcards, as a text literal.
  QString SQL_GetINVIDJoker(const QString& AProjectID, qint32 AObjectID) const;

  // --- reading (each returns the record count of the target afterwards)
  int ReadTableContent(const QString& ASQLCmd, TQXOTable& DestTable, qint32 RecIDField, qint32 ReadColumns,
                       TReadTableContentOptions AOptions);
  int ReadTableContent(const QString& SQLCmd, TQXOTable& DestTable, qint32 ReadColumns,
                       TReadTableContentOptions AOptions);
  int ReadTableContent(const QString& SQLCmd, TQXOTable& DestTable, TReadTableContentOptions AOptions);
  int ReadTableContentRecID(const QString& SQLCmd, TQXOTable& DestTable, qint32 RecIDField,
                            TReadTableContentOptions AOptions);
  int ReadFullTableContent(const QString& APrefixTableName, TQXOTable& ADestTable,
                           TReadTableContentOptions AOptions, const QString& ACondition);
  int ReadUnstructuredTableData(const QString& APrefixTableName, const QString& Fields, const QString& Where,
                                const QString& OrderBy, bool Distinct, TQXOTable& DestTable,
                                TReadTableContentOptions AOptions);
  int ReadUnstructuredTableData(const QString& ASQL, TQXOTable& DestTable, TReadTableContentOptions AOptions);
  bool HasContent(const QString& ASQL, TReadTableContentOptions AOptions);
  // The columns of the table (no rows) into TabStructure.
  void CreateTabStructureFromTable(const QString& APrefixTableName, TQXO_DF_TabDef& TabStructure,
                                   TReadTableContentOptions AOptions);
  // The first column of every row, in the order of the rows; the number of rows.
  int ReadFieldValues(const QString& ASQLCmd, TStringList& AValueList);
  int ReadFieldValues(const QString& APrefixTableName, const QString& AFldName, const QString& ACondition,
                      TStringList& AValueList);
  // The number of distinct values; FieldValue takes the first one when there is one.
  int GetFieldValue(const QString& APrefixTableName, const QString& FldName, const QString& Where,
                    QString& FieldValue);
  // Count(AFieldName) under the condition; 0 when it is no integer.
  int GetRecordCount(const QString& APrefixTableName, const QString& AFieldName, const QString& ACondition);
  int GetRecordCountPrefix(const QString& ATableName, const QString& AFieldName, const QString& ACondition);
  int GetValueListUserSQL(const QString& ASQL, TStringList& ValueList);
  QString GetFieldValueUserSQL(const QString& ASQL);
  // 1 for an empty table, else the maximum plus 1.
  qint32 GetFreeID(const QString& APrefixTableName, const QString& FieldName, const QString& ExtClausel);
  qint32 GetFreeID(const QString& APrefixTableName, const QString& FieldName) {
    return GetFreeID(APrefixTableName, FieldName, QString());
  }
  void GetTableNames_AccessOnly(TStringList& AList);

  // --- writing
  void InsertTableData(const QString& APrefixTableName, const TQXOTable& ASourceTable, bool AWithFieldList);
  // The statement of one record action into ExecuteCommand.SQLCmd (empty for an update that
  // assigns no field). FromFieldIndex and ToFieldIndex -1: first and last field.
  void IDCMD_RecordActionSQL(TExeCmdAction CmdAction, TQXO_DF_ExecuteCommand& ExecuteCommand,
                             const QString& APrefixTableName, const QString& IdFieldName,
                             const TQXO_DF_TabDef& FieldDefs, int FromFieldIndex, int ToFieldIndex) const;
  // Appends the command or commands (a split update above field 127) to the set, each with
  // the whole field definitions and a copy of ARecord (when given); the last one appended.
  TQXO_DF_ExecuteCommand* IDCMD_RecordActionCommand(TExeCmdAction CmdAction, const TQXO_DF_DataRecord* ARecord,
                                                    TQXO_DF_ExecuteCommandSet& ExecuteCommandSet,
                                                    const QString& APrefixTableName, const QString& IdFieldName,
                                                    const TQXO_DF_TabDef& FieldDefs, int ToFieldIndex,
                                                    bool SplitUpdate) const;
  void IDCMD_RecordActionExecute(TExeCmdAction CmdAction, const TQXO_DF_DataRecord* ARecord,
                                 const QString& APrefixTableName, const QString& IdFieldName,
                                 const TQXO_DF_TabDef& FieldDefs, int ToFieldIndex, bool SplitUpdate);
  // An update of all fields of a record of an object table, its WHERE clause extended by the
  // fields LOCID, RECID, INVID and SNDID that exist (bound from the record).
  void IDCMD_RecordActionExecuteLocTable(const TQXO_DF_DataRecord& ARecord, const QString& APrefixTableName,
                                         const QString& IdFieldName, const TQXO_DF_TabDef& AFieldDefs);
  // Without a condition all rows go.
  void DeleteTableData(const QString& APrefixTableName, const QString& Clausel);
  void DeleteTableData4ECS(const QString& APrefixTableName, const QString& Clausel,
                           TQXO_DF_ExecuteCommandSet& ExecuteCommandSet) const;
  void ExecuteSQL(const QString& ASQL);

  // --- table structure
  // Creates the table; the physical types the creation determined are copied into TabDef.
  void CreateTableInDB(TQXO_DF_TabDef& TabDef, const QString& APrefixTableName);
  // Creates TabName + "_" and drops it again: whether the definition makes a table.
  bool CreateTestTableInDB(const TQXO_DF_TabDef& FieldDefs, const QString& TabName, bool AlwaysRaiseException);
  void CheckTableInDB(const QString& APrefixTableName, TDDLAction DDLAction, TQXO_DF_TabDef& TabDef,
                      TCheckTableOptions CheckTableOptions, const QString& CombinationIndexDefs);
  void CheckDatabaseTablePrefix(const QString& ANOTPrefixTableName, TDDLAction DDLAction, TQXO_DF_TabDef& TabDef,
                                TCheckTableOptions CheckTableOptions, const QString& CombinationIndexDefs);
  void DoNotUse_DropTableInDB(const QString& APrefixTableName);
  TQXO_DF_DDLCommand* AddDDLCommand(TQXO_DF_DDLCommandSet& DDLCommandSet, TDDLAction DDLAction,
                                    const QString& ANOTPrefixTableName, const TQXO_DF_TabDef* TableStructure,
                                    TCheckTableOptions ACommandOptions, const TQXO_DF_TabDef* ExtTableStructure,
                                    const QString& CombinationIndexDefs) const;
  void AlterTableAddField(const QString& APrefixTableName, const TQXO_DF_TabDef& AFields, const QString& ANewField);
  void AlterTableAddField(const QString& APrefixTableName, const TQXO_DF_FldEntry& AFieldDef);
  void AlterTableModifyField(const QString& APrefixTableName, const TQXO_DF_FldEntry& Field);
  void AlterTableDropField(const QString& APrefixTableName, const QString& DropField);
  void AlterTableDropFields(const QString& ATableName, const QStringList& DropFields);

 private:
  // The schema-qualified name of a checked physical table name.
  QString SchemaTable(const QString& APrefixTableName) const;
  void RunSingleDDL(TDDLAction AAction, const QString& APrefixTableName, const TQXO_DF_TabDef* ATabDef,
                    const QStringList& AList = {});
};

// The message of a table creation that failed on a syntax error.
inline constexpr quint16 QX_CreateTableSyntaxError = 7986;
inline constexpr qint32 QX_CreateTableSyntaxHelp = 5918;
