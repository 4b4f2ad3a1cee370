#pragma once
// The table-level database operations (database/QXO_BASE.h) on the in-memory tables of this
// library. The database layer lies below the tables and reads into its own table
// (TQXOTable); these routines are the thin adapter between the two: a read fills any
// IQuarloTable (records, values and, for a read that takes the result's columns, the new
// field definitions), and the writers take TGClass_Table, TGClass_Record and
// TGClass_FieldDefs and copy the physical types the database determined back into the
// field definitions.

#include "database/QXO_BASE.h"
#include "tables/TG_Interfaces.h"

class TGClass_FieldDefs;
class TGClass_Record;
class TGClass_Table;

// The table definition of the field definitions, each field whose physical type no database
// has told yet (a table built in memory) with the driver type its values are bound as.
void TableDB_AssignBindable(const TGClass_FieldDefs& AFields, TQXO_DF_TabDef& ATabDef);

// Reads the statement into ADest (its field definitions give the columns; with
// rtcoo_ExpandStructure the result's further columns are appended to them). Records already
// in ADest are the parameter rows of the statement, as in the read command set: they are
// replaced by the result. Returns the record count of ADest afterwards.
int TableDB_ReadTableContent(TQXOBASDatabase& ADB, const QString& ASQLCmd, IQuarloTable& ADest, qint32 ARecIDField,
                             qint32 AReadColumns, TReadTableContentOptions AOptions);
// The rows of a statement with values into ADest's columns (all of its field definitions,
// running record numbers): AParams are the columns of the values after ADest's columns, in
// order, AValues their stored texts (an empty text binds NULL); they form the read's one
// parameter row and leave no field definition or record in ADest. The rows replace the
// records of ADest. Returns the record count of ADest afterwards. ARecIDField and AOptions
// as for TableDB_ReadTableContent (running record numbers by default).
int TableDB_ReadBoundTableContent(TQXOBASDatabase& ADB, const QString& ASQLCmd, IQuarloTable& ADest,
                                  const TQXO_DF_TabDef& AParams, const QStringList& AValues, qint32 ARecIDField = -1,
                                  TReadTableContentOptions AOptions = 0);
// With all field definitions of ADest and running record numbers.
int TableDB_ReadTableContent(TQXOBASDatabase& ADB, const QString& ASQLCmd, IQuarloTable& ADest,
                             TReadTableContentOptions AOptions);
// The table's columns taken from the result.
int TableDB_ReadUnstructuredTableData(TQXOBASDatabase& ADB, const QString& ASQL, IQuarloTable& ADest,
                                      TReadTableContentOptions AOptions);
int TableDB_ReadFullTableContent(TQXOBASDatabase& ADB, const QString& APrefixTableName, IQuarloTable& ADest,
                                 TReadTableContentOptions AOptions, const QString& ACondition);

void TableDB_InsertTableData(TQXOBASDatabase& ADB, const QString& APrefixTableName, const TGClass_Table& ASource,
                             bool AWithFieldList);
void TableDB_RecordActionExecute(TQXOBASDatabase& ADB, TExeCmdAction ACmdAction, const TGClass_Record* ARecord,
                                 const QString& APrefixTableName, const QString& AIdFieldName,
                                 const TGClass_FieldDefs& AFieldDefs, int AToFieldIndex, bool ASplitUpdate);
TQXO_DF_ExecuteCommand* TableDB_RecordActionCommand(const TQXOBASDatabase& ADB, TExeCmdAction ACmdAction,
                                                    const TGClass_Record* ARecord, TQXO_DF_ExecuteCommandSet& ASet,
                                                    const QString& APrefixTableName, const QString& AIdFieldName,
                                                    const TGClass_FieldDefs& AFieldDefs, int AToFieldIndex,
                                                    bool ASplitUpdate);
void TableDB_RecordActionExecuteLocTable(TQXOBASDatabase& ADB, const TGClass_Record& ARecord,
                                         const QString& APrefixTableName, const QString& AIdFieldName,
                                         const TGClass_FieldDefs& AFieldDefs);

void TableDB_CreateTableInDB(TQXOBASDatabase& ADB, TGClass_FieldDefs& ATabDef, const QString& APrefixTableName);
bool TableDB_CreateTestTableInDB(TQXOBASDatabase& ADB, const TGClass_FieldDefs& AFieldDefs, const QString& ATabName,
                                 bool AAlwaysRaiseException);
// With ctopt_ExpandStructure the fields found in the database are appended to ATabDef.
void TableDB_CheckTableInDB(TQXOBASDatabase& ADB, const QString& APrefixTableName, TDDLAction ADDLAction,
                            TGClass_FieldDefs& ATabDef, TCheckTableOptions AOptions,
                            const QString& ACombinationIndexDefs);
// The table's structure from the database's columns (no rows read).
void TableDB_CreateTabStructureFromTable(TQXOBASDatabase& ADB, const QString& APrefixTableName,
                                         TGClass_FieldDefs& ATabStructure, TReadTableContentOptions AOptions);
