#pragma once
// One connection to one database, on Qt SQL: where its definition comes from (".CON" file,
// settings store and ini file, a given connection string), opening with the login, the
// provider and its SQL dialect, statement text, command sets, and the table operations.
//
// Safety rules of this layer:
// - values from outside reach SQL as bound parameters; a value that must be a literal is
//   checked strictly (numbers, dates) and quoted for the dialect (MariaDB connections run
//   with NO_BACKSLASH_ESCAPES, PostgreSQL with standard_conforming_strings). Execute command
//   sets on PostgreSQL and SQLite bind through the client library over Qt's connection
//   (QXO_PGNative.h, QXO_SQLiteNative.h): Qt's PostgreSQL driver would write the values into
//   the text of an EXECUTE, and Qt's binding costs more than SQLite's own work;
// - table, field and index names that the layer puts into statements are checked against
//   a strict identifier pattern (IsValidSQLIdentifier) and never quoted, except index names
//   read from a server's catalogue, which may also hold single blanks and then go in quotes;
// - user name and password are handed to the driver as separate values, never spliced into
//   a connection string, and never written to a log or a description line;
// - every write of several statements runs in one transaction (or savepoint) and a failure
//   rolls it back. On PostgreSQL a statement batch (TQXOStatementBatch) sends the writes of
//   a transaction together, in one round trip. MariaDB commits DDL implicitly: there a failed table creation is undone
//   by dropping the table again, never by relying on a rollback.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/StringList.h"
#include "database/QXO_PGNative.h"
#include "database/QXO_Logger.h"
#include "database/QXO_TypesAndConsts.h"
#include "database/TG_DatabaseSettings.h"
#include "objectmodel/TG_OBJ.h"

class QSqlDatabase;
class QSqlQuery;
class QSqlRecord;
class TQuarloStream;

// A plain insert of one row whose values are all numbered parameters ("INSERT INTO T (A, B)
// VALUES ($2, $1)"): its head up to VALUES and the parameters' numbers in the row, from 1.
struct TQXOManyRowsForm {
  QByteArray Head;
  std::vector<int> Numbers;
};

// ---------------------------------------------------------------------------------------
// Data records and commands

// The cells of a data record: (field number, stored text) pairs in rising field order, each
// field once, in one vector (a record is built in field order and read or freed as a whole).
// It answers like a map from field number to text: an absent field is NULL.
class TQXO_DF_Cells {
 public:
  using value_type = std::pair<int, QString>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  iterator begin() { return FCells.begin(); }
  iterator end() { return FCells.end(); }
  const_iterator begin() const { return FCells.begin(); }
  const_iterator end() const { return FCells.end(); }
  size_t size() const { return FCells.size(); }
  bool empty() const { return FCells.empty(); }
  void clear() { FCells.clear(); }
  void reserve(size_t ACount) { FCells.reserve(ACount); }

  iterator find(int AFieldNr) {
    const iterator it = LowerBound(FCells.begin(), FCells.end(), AFieldNr);
    return it != FCells.end() && it->first == AFieldNr ? it : FCells.end();
  }
  const_iterator find(int AFieldNr) const {
    const const_iterator it = LowerBound(FCells.begin(), FCells.end(), AFieldNr);
    return it != FCells.end() && it->first == AFieldNr ? it : FCells.end();
  }
  size_t count(int AFieldNr) const { return find(AFieldNr) == end() ? 0 : 1; }
  // The text of the field, an empty one put in its place when it is absent.
  QString& operator[](int AFieldNr) { return emplace(AFieldNr, QString()).first->second; }
  // Puts the field in its place; a field that is there already keeps its text (false).
  std::pair<iterator, bool> emplace(int AFieldNr, const QString& AText) {
    const iterator it = LowerBound(FCells.begin(), FCells.end(), AFieldNr);
    if (it != FCells.end() && it->first == AFieldNr) return {it, false};
    return {FCells.emplace(it, AFieldNr, AText), true};
  }
  // As emplace; quick when the field comes after all others (the hint is end()).
  iterator emplace_hint(const_iterator, int AFieldNr, QString AText) {
    if (FCells.empty() || FCells.back().first < AFieldNr) {
      FCells.emplace_back(AFieldNr, std::move(AText));
      return FCells.end() - 1;
    }
    const iterator it = LowerBound(FCells.begin(), FCells.end(), AFieldNr);
    if (it != FCells.end() && it->first == AFieldNr) return it;
    return FCells.emplace(it, AFieldNr, std::move(AText));
  }
  size_t erase(int AFieldNr) {
    const iterator it = find(AFieldNr);
    if (it == FCells.end()) return 0;
    FCells.erase(it);
    return 1;
  }
  template <class TPredicate>
  size_t erase_if(TPredicate APredicate) {
    return std::erase_if(FCells, APredicate);
  }
  bool operator==(const TQXO_DF_Cells&) const = default;

 private:
  template <class TIterator>
  static TIterator LowerBound(TIterator AFirst, TIterator ALast, int AFieldNr) {
    return std::lower_bound(AFirst, ALast, AFieldNr, [](const value_type& c, int n) { return c.first < n; });
  }
  std::vector<value_type> FCells;
};

class TQXO_DF_DataRecord {
 public:
  explicit TQXO_DF_DataRecord(qint32 ARecID = 0) : RecID(ARecID) {}
  void Assign(const TQXO_DF_DataRecord& Source) { *this = Source; }

  void SetStringValue(int FieldNr, const QString& AString);
  QString GetStringValue(int FieldNr) const;
  void SetIntValue(int FieldNr, qint64 IntValue);
  qint64 GetIntValue(int FieldNr) const;
  double GetRealValue(int FieldNr) const;
  void SetDateValue(int FieldNr, TDateTime NewValue);
  TDateTime GetDateValue(int FieldNr) const;
  void SetTimeStamp(int FieldNr, TDateTime NewValue);
  TDateTime GetTimeStamp(int FieldNr) const;
  bool IsNull(int FieldNr) const { return ColEntries.find(FieldNr) == ColEntries.end(); }

  qint32 RecID = 0;
  TQXO_DF_Cells ColEntries;  // absent: NULL; never an empty text
};

using TQXO_DF_DataRecords = std::vector<std::unique_ptr<TQXO_DF_DataRecord>>;

class TQXO_DF_FldEntry {
 public:
  TQXO_DF_FldEntry() = default;
  TQXO_DF_FldEntry(const QString& AFldName, TQuarloFieldType AFldType, quint8 AFldLen, qint32 AFldOpt,
                   TFieldType AFldBDETyp, qint32 APhysIndex)
      : FldName(AFldName), FldType(AFldType), FldLen(AFldLen), FldOpt(AFldOpt), FldBDETyp(AFldBDETyp),
        PhysIndex(APhysIndex) {}
  bool IsFullMemo() const { return FldType == quardft_Memo && FldLen == 0; }

  QString FldName;
  TQuarloFieldType FldType = quardft_Text;
  quint8 FldLen = 0;
  qint32 FldOpt = 0;  // bit 0 indexed, bit 1 unique
  TFieldType FldBDETyp = ftUnknown;
  qint32 PhysIndex = 0;
};

class TQXO_DF_TabDef {
 public:
  TQXO_DF_TabDef() = default;
  TQXO_DF_TabDef(const TQXO_DF_TabDef& o) { Assign(o); }
  TQXO_DF_TabDef& operator=(const TQXO_DF_TabDef& o) {
    if (this != &o) Assign(o);
    return *this;
  }
  void Assign(const TQXO_DF_TabDef& Source);
  int Count() const { return int(FItems.size()); }
  TQXO_DF_FldEntry* Items(int i) const { return FItems[size_t(i)].get(); }
  TQXO_DF_FldEntry* Add(const TQXO_DF_FldEntry& AEntry);
  TQXO_DF_FldEntry* FindField(const QString& AFldName) const;
  void Clear() { FItems.clear(); }

 private:
  std::vector<std::unique_ptr<TQXO_DF_FldEntry>> FItems;
};

// ---------------------------------------------------------------------------------------
// Row sources of execute commands

// The rows of an execute command from a producer instead of data records: the row count and
// the stored text of field n (a field number of the command's table definition) of row r,
// nullptr for NULL, never an empty text. The texts stay where they are until the command has
// been executed; the producer is not changed by the execution.
class TQXO_DF_RowSource {
 public:
  virtual ~TQXO_DF_RowSource() = default;
  virtual int RowCount() const = 0;
  virtual const QString* FieldText(int ARow, int AFieldNr) const = 0;
};

// A row source of one flat array of value pointers, AFieldCount a row. A text given by
// pointer is not copied (it must outlive the execution); an own text is kept by the source.
class TQXO_DF_FlatRows final : public TQXO_DF_RowSource {
 public:
  explicit TQXO_DF_FlatRows(int AFieldCount = 0) : FFieldCount(AFieldCount) {}
  int FieldCount() const { return FFieldCount; }
  int RowCount() const override { return FFieldCount > 0 ? int(FValues.size() / size_t(FFieldCount)) : 0; }
  const QString* FieldText(int ARow, int AFieldNr) const override;
  // A row of NULLs at the end; the setters below fill the last row (an empty text is NULL, a
  // field number outside the definition is not kept, since no parameter names it).
  void AppendRow() { FValues.resize(FValues.size() + size_t(FFieldCount), nullptr); }
  void DropLastRow();
  void SetText(int AFieldNr, const QString* AText);
  void SetOwnText(int AFieldNr, const QString& AText);
  void SetOwnInt(int AFieldNr, qint64 AValue) { SetOwnText(AFieldNr, QString::number(AValue)); }
  bool IsSet(int AFieldNr) const;  // of the last row
  void Clear();

 private:
  const QString** Slot(int AFieldNr);
  int FFieldCount;
  std::vector<const QString*> FValues;
  std::vector<std::unique_ptr<QString>> FOwned;
};

class TQXO_DF_ExecuteCommand {
 public:
  TQXO_DF_DataRecord* AppendRecord();
  QString SQLCmd;
  TQXO_DF_TabDef TabDef;
  TQXO_DF_DataRecords DataRecords;
  // Not owned: when set, the rows come from it and DataRecords stays empty. The execution
  // lets go of it (sets it back to nullptr) as it frees the data records.
  TQXO_DF_RowSource* RowSource = nullptr;
  // Where SQLCmd holds identifiers as literals (an object's project and number): the same
  // statement with ":QXO_ID0", ":QXO_ID1" ... in their places, and their values, so that a
  // server that takes parameters binds them (PostgreSQL's statement batches); SQLCmd stays
  // the text that is logged and that errors name.
  QString BoundSQLCmd;
  QStringList BoundValues;
  // The rows of the command, from either.
  int RowCount() const { return RowSource ? RowSource->RowCount() : int(DataRecords.size()); }
  void ClearRows() {
    DataRecords.clear();
    RowSource = nullptr;
  }
};

class TQXO_DF_ExecuteCommandSet {
 public:
  TQXO_DF_ExecuteCommand* Add();
  std::vector<std::unique_ptr<TQXO_DF_ExecuteCommand>> CommandSet;
};

enum TExeCmdAction : quint8 { tecmd_insert = 0, tecmd_update = 1, tecmd_delete = 2, tecmd_select = 3 };

enum TReadTableContentOption : quint8 {
  rtcoo_ExpandStructure = 0,
  rtcoo_AllowAlternateOrder = 1,
  rtcoo_GetStructureOnly = 2,
  rtcoo_DetectDateTimeFields = 3,
};
using TReadTableContentOptions = quint8;  // bit n: member n
constexpr TReadTableContentOptions rtcoo(TReadTableContentOption o) { return TReadTableContentOptions(1u << o); }

// The target table of a read command: records with an identifier and values by field
// number, and the field definitions. Values are kept as their stored texts (numbers with
// ".", dates "dd.mm.yyyy", time stamps with milliseconds); NULL is an absent value.
class TQXOTable {
 public:
  int RecordCount() const { return int(Records.size()); }
  void ClearRecords() { Records.clear(); }
  TQXO_DF_DataRecord* AppendRecord(qint32 ARecID);
  TQXO_DF_DataRecord* Record(int i) const { return Records[size_t(i)].get(); }
  void Assign(const TQXOTable& Source);

  TQXO_DF_TabDef FieldDefs;
  TQXO_DF_DataRecords Records;
};

class TQXO_DF_ReadCommand2 {
 public:
  QString SQLCmd;
  qint32 RecIDField = 0;   // result column of the record identifier, -1: running number
  qint32 ReadColumns = 0;  // -1: all
  TQXOTable* FTable = nullptr;  // not owned
  TReadTableContentOptions CommandOptions = 0;
};

class TQXO_DF_ReadCommandSet2 {
 public:
  TQXO_DF_ReadCommand2* Add();
  // Message 1904 when the values of the field are not all different.
  void CheckUniqueEntries(int ReadCmdID, int FldID, const QString& TblName, const QString& FldName) const;
  // 0 same values; 1 a value of the first is missing in the second; 2 the other way round.
  int TestRelation(int ReadCmdID1, int FldID1, int ReadCmdID2, int FldID2, QString& ErrorEntry) const;
  std::vector<std::unique_ptr<TQXO_DF_ReadCommand2>> CommandSet;
};

enum TDDLAction : quint8 {
  tddl_unknown = 0, tddl_Exists = 1, tddl_Check = 2, tddl_CheckOrCreate = 3, tddl_Create = 4,
  tddl_Delete = 5, tddl_DropFields = 6, tddl_AddField = 7, tddl_ModifyField = 8,
};

enum TCheckTableOption : quint8 {
  ctopt_ExpandStructure = 0,
  ctopt_AllowAlternateOrder = 1,
  ctopt_RemoveFieldPrjID = 2,
  ctopt_CallFromLTPCreator = 3,
  ctopt_RaiseException = 4,
  ctopt_DetectDateTimeFields = 5,
  ctopt_AppendExtendedFields = 6,
};
using TCheckTableOptions = quint8;
constexpr TCheckTableOptions ctopt(TCheckTableOption o) { return TCheckTableOptions(1u << o); }

class TQXO_DF_DDLCommand {
 public:
  TDDLAction DDLAction = tddl_unknown;
  QString TableName;
  TQXO_DF_TabDef TabDef;
  TQXO_DF_TabDef TabDefExt;
  TCheckTableOptions CommandOptions = ctopt(ctopt_RaiseException);
  QStringList CombinationIndexDefs;
  bool TabExists = false;
  bool StrCheckOK = false;
};

class TQXO_DF_DDLCommandSet {
 public:
  TQXO_DF_DDLCommand* Add();
  std::vector<std::unique_ptr<TQXO_DF_DDLCommand>> CommandSet;
};

// A column of a query result as the structure comparison sees it.
struct TQXOColumnDef {
  QString Name;
  TFieldType FieldType = ftUnknown;
  int Size = 0;
};

// Compares the expected definition T with the columns Q and extends T as the options say;
// failures carry message 1892 with ATableName as the outer line.
void QXO_CompareStructure(const QList<TQXOColumnDef>& Q, TQXO_DF_TabDef& T, const TQXO_DF_TabDef* E,
                          TCheckTableOptions AOptions, const QString& ATableName);

// The parameter names of a statement in order of appearance (":P1" gives "P1"); texts in
// apostrophes, quoted names and "::" casts are skipped.
QStringList QXO_StatementParamNames(const QString& ASQL);

// Shows the busy cursor for the length of a command set when asked and not shown already.
class TWaitCursorScope {
 public:
  explicit TWaitCursorScope(bool AShow);
  ~TWaitCursorScope();
  TWaitCursorScope(const TWaitCursorScope&) = delete;
  TWaitCursorScope& operator=(const TWaitCursorScope&) = delete;

 private:
  bool FActive = false;
};

// ---------------------------------------------------------------------------------------
// Hooks

// The folder of the ".CON" files of the system databases: the core configuration's
// configuration folder (ending in a path delimiter); empty while there is no configuration.
QString QXOConfigFolder();

// ODBC connections. The attribute text handed to the ODBC driver manager, built from the
// entries ODBCDriver ("DRIVER={...}") or DataSource ("DSN=..."), Server, Port and Database
// (root macro expanded); user and password are never part of it. A value is braced when it
// holds ";", "{" or blanks at its ends; a value that cannot be passed even so ("}" in a
// braced value, a line break or NUL) raises message 30044 with the entry's name.
QString ODBCConnectAttributes(const QString& AConnectionString);
// One attribute value as ODBC needs it (braced when needed); AEntry names it in the error.
QString ODBCAttributeValue(const QString& AValue, const QString& AEntry);

// The free operations for the connection editors.
QString MSAccessConnectionString(const QString& AFileName);

// ---------------------------------------------------------------------------------------

class TQXODatabase {
 public:
  TQXODatabase(TQXO_DataBaseType ADatabaseType, const QString& ADatabaseName);
  virtual ~TQXODatabase();
  TQXODatabase(const TQXODatabase&) = delete;
  TQXODatabase& operator=(const TQXODatabase&) = delete;
  friend class TQXOStatementBatchPause;

  // --- properties
  bool IsOpen() const { return FIsOpen; }
  TQXO_DataBaseType QuarloDBType() const { return FDatabaseSettings->DatabaseType(); }
  void SetQuarloDBType(TQXO_DataBaseType v) { FDatabaseSettings->SetDatabaseType(v); }
  QString QXODatabaseName() const { return FDatabaseName; }
  void SetQXODatabaseName(const QString& v) { FDatabaseName = v; }
  QString DBOwner() const;
  QString SysQueryOwner() const;
  QString ProjectListDataSource() const { return FDatabaseSettings->ProjectListDataSource(); }
  void SetProjectListDataSource(const QString& v) { FDatabaseSettings->SetProjectListDataSource(v); }
  static QString RUREProjectManagerName() { return QStringLiteral("QUARLO_RURE_PRJ"); }
  bool RUREProjectManager() const;
  qint32 StatusFlag() const { return FDatabaseSettings->StatusFlag(); }
  void SetStatusFlag(qint32 v) { FDatabaseSettings->SetStatusFlag(v); }
  QChar SingleJoker() const { return u'_'; }
  QChar MultiJoker() const { return u'%'; }
  QString ParamDateFormat() const { return FDatabaseSettings->ParamDateFormat(); }
  QString LocLoadProc() const { return FDatabaseSettings->LocLoadProc(); }
  QString LocEditProc() const { return FDatabaseSettings->LocEditProc(); }
  bool UniqueLocationID() const { return FQXOUniqueLocationID; }
  void SetUniqueLocationID(bool v) { FQXOUniqueLocationID = v; }
  QString AllowedObjectTypes() const { return FDatabaseSettings->AllowedObjectTypes(); }
  QString ProjectAliasFormat() const;
  QString ProjectAliasDesc() const;
  qint32 OpenImageIndex() const { return FDatabaseSettings->UserRegistry() ? 237 : 567; }
  QString DesktopDBFileName() const;
  QString DBConfigFile() const { return FDatabaseSettings->DBConfigFile(); }
  bool ProjectCreateProcHOLT_WXP() const;
  qint32 AutoOpenMethodID() const { return FDatabaseSettings->AutoOpenMethodID(); }
  TStringList& ConfigParams() const { return FDatabaseSettings->ConfigParams(); }
  QString DatabaseConnectionString() const { return FDatabaseSettings->ConnectionString(); }
  QString DatabaseConnectionParam() const;
  bool ConnectReadOnly() const;
  TQXO_ProviderType ProviderType() const { return FProviderType; }
  bool SupportArrayDML() const;
  bool ShowQXOCursor() const { return FShowQXOCursor; }
  void SetShowQXOCursor(bool v) { FShowQXOCursor = v; }
  TQXODatabaseLogger& Logger() { return *FLogger; }
  TGClass_DatabaseSettings* DatabaseSettings() const { return FDatabaseSettings.get(); }
  // The driver connection while open; an invalid handle otherwise. What the caller runs on
  // it is not known here: the result columns kept for statement texts are dropped.
  QSqlDatabase NativeFDConnection() const;

  // --- connection
  void QXO_OpenConfigDataBase(bool SkipLogin);
  void QXO_OpenConnection(const QString& ConnectionString, const QString& ConfigFileName, bool SkipLogin);
  void QXO_OpenMSAccessDataBase(const QString& AMSAccessFileName);
  void QXO_BuildFinalConnectionString(const QString& AOptionalConnectionString);
  bool QXO_GetIniParams(const QString& ADatabaseName, bool PriorityDDLOnly);
  virtual void QXO_CloseDataBase();
  TQXO_ProviderType GetProviderType() const;
  bool QXO_IsFileDataBase(const QString& QuarloIniFileName);
  QString QXO_GetObjOwner() const;
  TQXO_ValidDatabase ValidDatabaseConfig();
  qint32 ClosedImageIndex();
  QString QOMHint();
  bool ObjectTypeAllowed(const QString& Descriptor) const;
  void QXO_GetConfigParams(TStringList& List);
  // Transactions nest: the outermost begin opens the server's transaction and its commit or
  // rollback ends it; a begin inside an open one sets a savepoint, its commit releases it
  // (the work stays part of the outer transaction, which an outer rollback still undoes) and
  // its rollback goes back to it and releases it (the outer's earlier work stays). SQL Server
  // and Oracle keep a savepoint until the end (no release). Access has no savepoints: there
  // an inner level joins the outer one, and an inner rollback makes the outer commit roll
  // back and raise 20771; so does an inner rollback that fails. MariaDB and Oracle commit
  // each DDL statement at once and end the transaction with it: after a DDL statement
  // inside a transaction the layer opens it again, with the savepoints of the open levels,
  // so the work after it still stands or falls together; the work before it stays
  // committed. An inner rollback that finds its savepoint ended that way raises 20770.
  void QXO_BeginTransaction();
  void QXO_CommitTransaction();
  void QXO_RollbackTransaction();
  bool InTransaction() const { return FTransactionDepth > 0; }
  // The open levels: 0 without a transaction, 1 for the outermost, more for nested ones.
  int TransactionDepth() const { return FTransactionDepth; }
  // The dialect's savepoint statements (release empty where the server has none).
  static QString SQL_Savepoint(TQXO_ProviderType AProvider, const QString& AName);
  static QString SQL_ReleaseSavepoint(TQXO_ProviderType AProvider, const QString& AName);
  static QString SQL_RollbackToSavepoint(TQXO_ProviderType AProvider, const QString& AName);
  // Whether the server ends an open transaction at a DDL statement (ASQL: the statement).
  static bool EndsTransactionImplicitly(TQXO_ProviderType AProvider, const QString& ASQL);
  // Statement batches (TQXOStatementBatch below): while one is open on a PostgreSQL
  // connection, the writes inside a transaction (begin, command sets, blob writes, the
  // savepoints of command sets, commit) wait and go to the server together, in one round
  // trip: at the commit, at the end of the outermost batch, or when anything else uses the
  // connection (NativeFDConnection sends them first). A failing statement raises there, with
  // the error it would have raised at once, and what it would have rolled back is rolled
  // back; the statements after it do not run. Other servers, and work outside a
  // transaction, run at once as without a batch.
  void QXO_BeginStatementBatch();
  // AHold: the end of the outermost batch inside a transaction that was open before it (a
  // caller's transaction around saves of several objects), outside nested levels, leaves
  // what waits waiting, so the statements of the next batch join the same round trip; they
  // go at the commit, at the next read or other use of the connection, at a rollback
  // (dropped with the work), or once kHeldStatements wait. A held statement that fails
  // raises there with its own error and detail (which name its object); since the statements
  // after it did not run, the transaction can then only be rolled back (its commit raises
  // QX_TransactionRolledBack).
  void QXO_EndStatementBatch(bool AHold = false);
  // Statements held across ended batches at most.
  static constexpr size_t kHeldStatements = 4000;
  // Sends what waits now (raises as the batch's commit would).
  void QXO_FlushStatementBatch();
  // Whether writes would wait in a batch now (a batch is open on PostgreSQL, in a transaction).
  bool QXO_StatementBatchWaits() const { return BatchTarget().has_value(); }
  // The statements that wait (tests).
  size_t PendingStatementCount() const { return FPending.size(); }
  QVariant QXO_FDC_ExecuteScalar(const QString& ASQL);

  // --- statement text
  static QString QXO_GetPrefixTabName(const QString& TabName) { return QStringLiteral("QUARLO_") + TabName; }
  QString QXO_GetSchemaTabName(const QString& TabName) const { return DBOwner() + TabName; }
  QString QXO_GetSchemaPrefixTabName(const QString& ATabName) const {
    return DBOwner() + QStringLiteral("QUARLO_") + ATabName;
  }
  static QString QXO_GenSelFrom(const QString& FieldList) {
    return QStringLiteral("SELECT ") + FieldList + QStringLiteral(" FROM ");
  }
  QString QXO_CreateSimpleSelect(const QString& TabName, bool Distinct, const QString& FieldList,
                                 const QString& Clausel, const QString& OrderBy, QString& ParamSQL) const;
  QString QXO_SingleJoker(int Len) const;
  bool QXO_StringContainsWildCard(const QString& S) const;
  static QString QXO_SQL_CombineOrClausels(const QStringList& Clausels);
  // A stored date ("dd.mm.yyyy") or date-time as a literal of the connection. SQLite keeps
  // dates as the text they are bound as (BoundDateTimeText) and compares texts: there a date
  // is "yyyy-mm-dd" (the lower bound of its day, see QXO_ComparesDateAsDayRange) and a
  // date-time the text with its milliseconds.
  QString QXO_ReformatQuarloDateString(const QString& S) const;
  QString QXO_ReformatQuarloDateTimeString(const QString& S) const;
  // Whether literals and bound parameters of dates take the stored text (SQLite, unless the
  // parameter date format is "NUMERIC").
  bool ComparesStoredDateText(const QString& AParamDateFormat) const;
  // Whether a date is compared as a range over its day (where ComparesStoredDateText): a
  // date column there holds either stored form, "yyyy-mm-dd" (a value bound as a date) or
  // "yyyy-mm-dd hh:nn:ss.zzz" (bound as a date-time, at midnight or at a time of that day),
  // whatever type the database reported for the column or none; the texts compare, so the
  // day lies from its date (inclusive) to the next day's date (exclusive), both date-only.
  bool QXO_ComparesDateAsDayRange() const { return ComparesStoredDateText(ParamDateFormat()); }
  // The comparison of AOperand by AOperator ("=", "<>", "!=", "<", "<=", ">", ">=", blanks
  // around ignored) with a day as that range: AFrom and ANext stand for the day's and the
  // next day's bound (literals, or "?" marks); "=" is AOperand >= AFrom AND AOperand < ANext,
  // "<>" AOperand < AFrom OR AOperand >= ANext, "<" and ">=" compare with AFrom, "<=" (< ANext)
  // and ">" (>= ANext) with ANext. The text is bracketed. AUsed gets the bounds in the order
  // of their places (0 AFrom, 1 ANext). Empty for another operator.
  static QString QXO_DayRangeCondition(const QString& AOperand, const QString& AOperator, const QString& AFrom,
                                       const QString& ANext, QList<int>* AUsed = nullptr);
  QString QXO_FormatSQLParameter(const QString& S, TQuarloFieldType QuarloFieldType) const;
  QString QXO_FormatPortalParameter(const QString& S, TQuarloFieldType QuarloFieldType,
                                    QString& FinalCondition) const;
  // A text literal of the connection's dialect (apostrophes doubled; standard strings).
  QString QXO_QuotedText(const QString& S) const;

  // --- command sets
  // AEndLater: a set that goes to PostgreSQL as one text of COPY statements with its
  // savepoint (see CopyChainOf) returns once its last rows are sent, without waiting for the
  // server to write them, so that the caller makes its next rows meanwhile. The set ends at
  // the next use of the connection (the next set, a transaction statement, NativeFDConnection)
  // or at QXO_EndPendingSet: a failure raises there, with the error the set would have raised
  // at once, and only the set's own rows are rolled back. Other sets run as without it.
  void QXO_ExecuteCommandSet(TQXO_DF_ExecuteCommandSet& ExecuteCommandSet, bool AEndLater = false);
  // Waits for a set left to end later (nothing when none is); raises its failure.
  void QXO_EndPendingSet() const;
  // Whether a set has not ended yet (tests).
  bool QXO_SetPending() const { return FPendingSet.has_value(); }
  void QXO_ReadCommandSet2(TQXO_DF_ReadCommandSet2& ReadCommandSet);
  void QXO_DDLCommandSet(TQXO_DF_DDLCommandSet& DDLCommandSet, const QStringList& AList);
  // Reads that must not write (the statements of queries): while a scope is open, every
  // statement of a read command on SQLite is checked by the library once it is prepared, and
  // one that would change the database (a write, a change of structure, a write pragma) is
  // refused with message 20797 before it runs. Nothing else changes on the connection, so
  // scopes cost nothing. False, and no scope begun, where the check is not available (not
  // SQLite through Qt's driver, or no such check): the caller keeps the reads read-only.
  bool QXO_BeginCheckedReads();
  void QXO_EndCheckedReads();
  // Reads of one statement (texts that come from settings or users: stored conditions, the
  // statements of queries): while a scope is open, the server itself refuses a read command's
  // text of more than one statement before anything of it runs. PostgreSQL parses the text as
  // a prepared statement of the extended protocol (a bound read goes with numbered parameters,
  // the same text), MariaDB prepares it as a prepared statement of its own, SQLite's library
  // is asked whether a statement follows the first (Qt's driver compiles the first alone and
  // drops the rest unseen); the refusal raises message 20798 with the server's text. A text that cannot go so (a NUL; on PostgreSQL a bound read with
  // a ":" name or a "?" left in its literals; a connection without the client library) is
  // refused with 20799. Other drivers (ODBC, Firebird) are not asked: the callers' checks hold
  // there alone. Scopes nest; they cost one round trip a read on PostgreSQL and MariaDB.
  void QXO_BeginOneStatementReads() { ++FOneStatementReads; }
  void QXO_EndOneStatementReads() { FOneStatementReads = qMax(0, FOneStatementReads - 1); }
  bool QXO_InOneStatementReads() const { return FOneStatementReads > 0; }
  // Called with the text of every read statement that goes to the server (tests).
  std::function<void(const QString&)> OnReadStatement;
  // Whether read statements stay prepared here (SQLite through Qt's driver): reads that
  // differ only in their values are served by one statement when the values are bound, not
  // written into the text.
  bool QXO_KeepsReadStatements() const;
  // The rows of the read statement ASQL (placeholders ?) with AValues bound in order, each
  // value as Qt's driver gives it; the statement is kept as the read commands' statements are.
  // A failure is raised as the registry's bound reads raise it.
  void QXO_ReadBoundRows(const QString& ASQL, const QVariantList& AValues, QStringList& AColumns,
                         QList<QVariantList>& ARows);
  // A read scope (TQXOReadScope): on SQLite through Qt's driver, outside a transaction, the
  // reads of this layer from the outermost begin to its end run in one read transaction, so
  // that the library takes its lock once and the structure is checked once for them (no other
  // connection can change it meanwhile). Anything else on the connection (a write, a
  // transaction, a change of structure, the driver connection taken from outside, a read
  // command that would write) ends that transaction first, and the rest of the scope reads
  // as without one. Elsewhere a scope changes nothing.
  void QXO_BeginReadScope();
  void QXO_EndReadScope();
  // Whether the reads run in a scope's read transaction now (tests).
  bool QXO_InReadTransaction() const { return FReadTransaction; }
  bool QXO_GetBlobData(const QString& SQLCmd, TQuarloStream& TheBlob);
  void QXO_PutBlobData(const QString& SQLTabName, const QString& FldName, const QString& Clausel,
                       TFieldType FldTyp, TQuarloStream& TheBlob);
  qint32 QXO_GetFreeID(const QString& ASQLStatement);
  // Called with the row count of every execution of an execute command (the parameter
  // array size); for diagnostics and tests.
  std::function<void(int)> OnExecuteBatch;

  // --- tables
  QString QXO_FieldTypeText(const TQXO_DF_FldEntry& AField) const;
  bool QXO_TableExists(const QString& TabName);
  bool QXO_FieldExists(const QString& ATabName, const QString& AFieldName);
  void QXO_GetTableList(TStringList& AList, const QString& ATabName);
  void QXO_AccessOnly_GetTableNamesList(TStringList& AList, TQXO_DataBaseType ADBType);
  void QXO_TableGetIndexList(const QString& ATabName, TStringList& AList);
  void QXO_TableDropAllIndex(const QString& ATabName);
  void QXOCreateIndexTable(const TQXO_DF_TabDef& ATabDef, const QString& ATableName, const QStringList& ACombList);

  // Statements of the table operations (built and checked, not executed); the table
  // operations run them. Exposed so that dialects without a server here can be checked.
  QString SQL_CreateTable(const QString& ATableName, const TQXO_DF_TabDef& ADef) const;
  QStringList SQL_CreateIndexes(const TQXO_DF_TabDef& ATabDef, const QString& ATableName,
                                const QStringList& ACombList) const;
  QString SQL_DropTable(const QString& ATableName) const;
  QStringList SQL_DropFields(const QString& ATableName, const QStringList& AFields) const;
  QString SQL_AddField(const QString& ATableName, const TQXO_DF_FldEntry& AField) const;
  QString SQL_ModifyField(const QString& ATableName, const TQXO_DF_FldEntry& AField) const;
  QStringList SQL_DropIndexes(const QString& ATabName, const QStringList& AIndexNames) const;

  // Provider used for statement text when the connection is closed (known from DRIVERID).
  TQXO_ProviderType DialectProvider() const;

 private:
  void OpenDataBase(const QString& AOptionalConnectionString, bool SkipLogin);
  void ConnectDriver(const QString& AUser, const QString& APassword);
  void ApplyConnectionOptions();
  [[noreturn]] void RaiseDBError(const QString& AText, const QString& ANativeCode) const;
  void RequireFDC(const char* AMarker) const;
  void ExecSQL(const QString& ASQL);
  // After ASQL ran: where it ended the open transaction (DDL on MariaDB and Oracle), opens
  // it again with the savepoints of the open levels.
  void ResumeAfterImplicitCommit(const QString& ASQL);
  void ReopenTransaction();
  // Runs a savepoint statement at once on the driver connection; false with its error text
  // and native code when it fails.
  bool ExecSavepointStatement(const QString& ASQL, QString& AError, QString& ACode);
  // The driver connection without sending what waits in a statement batch.
  QSqlDatabase RawConnection() const;
  // The client library of a batch that may take AWrite now: a batch is open, the connection
  // is PostgreSQL's, and a transaction is open (or AWrite begins one).
  std::optional<TQXOPGNative> BatchTarget(bool ABegins = false) const;
  // Appends one statement to the batch; ADetail is the text its failure adds.
  void QueueStatement(TQXOPGStatement AStatement, QString ADetail,
                      std::shared_ptr<const QStringList> AValueNames = nullptr);
  // Appends the executions of ACmd (its parameter names ANames) to the batch.
  void QueueCommand(TQXO_DF_ExecuteCommand& ACmd, const QStringList& ANames);
  // A command of at most this many records waits in a batch; a larger one goes at once.
  static constexpr size_t kBatchedRecords = 1000;
  // Sends what waits; ACommit when the last statement is the transaction's commit.
  void SendPending(bool ACommit) const;
  // Runs AWork in a transaction of its own, or in a nested level (savepoint) inside an open
  // one; a failure rolls back and passes on.
  void InTransactionScope(const std::function<void()>& AWork);
  // Runs AWork in a nested level of the open transaction whose savepoint statements AWork
  // sends itself, together with its own statements: it gets the savepoint's statement and
  // its release, sets ASent once the savepoint went out and AReleased once the release ran
  // as well. A failure rolls back what went out and passes on.
  void InOwnSavepointScope(
      const std::function<void(const QString& ASavepoint, const QString& ARelease, bool& ASent, bool& AReleased)>& AWork);
  // The text that sends the plain inserts of ASet through COPY with the savepoint of a nested
  // level ("%1" for the savepoint, "%2" for its release), when the set may go that way: on
  // PostgreSQL inside a transaction, no statement batch waiting, every command a plain
  // insert with rows. Empty otherwise.
  QString CopyChainOf(const TQXO_DF_ExecuteCommandSet& ASet) const;
  // Whether ASet is one command of other statements than plain inserts whose rows fit one
  // part, on PostgreSQL inside a transaction without a waiting statement batch: its
  // savepoint and release then go in the pipeline of its rows.
  bool RowsChainOf(const TQXO_DF_ExecuteCommandSet& ASet) const;
  // The rows of a command are bound and sent in parts of at most this many.
  static constexpr int kRowsPerPart = 5000;
  // The columns of a result; on SQLite with the declared types of their tables, taken from
  // the prepared statement AStatement where given (the library's statement under the query).
  QList<TQXOColumnDef> ColumnsOf(const QSqlRecord& ARecord, const QString& ATableName, void* AStatement = nullptr);
  QList<TQXOColumnDef> TableColumns(const QString& ASchemaTableName);
  void CheckTable(TQXO_DF_DDLCommand& ACmd);
  void CreateTable(TQXO_DF_DDLCommand& ACmd);
  void AppendExtensionFields(TQXO_DF_DDLCommand& ACmd);
  void DropTable(const QString& ATableName);
  void DropFields(const QString& ATableName, const QStringList& AFields);
  void AddField(const QString& ATableName, const TQXO_DF_FldEntry& AField);
  void ModifyField(const QString& ATableName, const TQXO_DF_FldEntry& AField);
  void RunReadCommand(TQXO_DF_ReadCommand2& ACmd);
  void ReadRows(QSqlQuery& AQuery, TQXO_DF_ReadCommand2& ACmd, bool ACheckStructure);
  // Extends the target's field definitions by the columns ACols as the command's options say.
  static void TakeColumns(TQXO_DF_ReadCommand2& ACmd, const QList<TQXOColumnDef>& ACols);
  // Refuses the prepared statement of AQuery while checked reads are open and it would write.
  void CheckReadOnlyStatement(const QSqlQuery& AQuery) const;
  // Inside a scope of one-statement reads: raises 20798 or 20799 unless the server took ASQL,
  // sent as the read sends it on AConnection, as one statement. ANumbered (PostgreSQL, a bound
  // read) receives the text with numbered parameters that the read prepares instead.
  void RequireOneStatement(const QSqlDatabase& AConnection, const QString& ASQL, QString* ANumbered) const;
  // The driver connection for this layer's own reads (what waits in a batch sent first; the
  // kept result columns stay).
  QSqlDatabase ReadConnection() const;
  // The driver connection for a statement of this layer's text ASQL: on SQLite one that cannot
  // change the structure (TQXOSQLiteNative::KeepsStructure) leaves the kept reads and their
  // columns; any other is NativeFDConnection's.
  QSqlDatabase ConnectionFor(const QString& ASQL) const;
  // The driver connection for statements that cannot change the structure: the kept reads and
  // their columns stay; a read scope's read transaction ends.
  QSqlDatabase KeepingConnection() const;
  // Drops the result columns kept for statement texts (the structure may have changed).
  void DropStatementColumns() const {
    FStatementColumns.clear();
    DropKeptStatements();
  }

  TQuarloPtr<TGClass_DatabaseSettings> FDatabaseSettings;
  QString FDatabaseName;
  TQXO_ProviderType FProviderType = ProviderType_Unknown;
  bool FIsOpen = false;
  bool FShowQXOCursor = true;
  QString FConnectionName;  // the driver connection's name while one exists
  std::unique_ptr<TQXODatabaseLogger> FLogger;
  bool FQXOUniqueLocationID = false;
  int FTransactionDepth = 0;
  int FSavepointCounter = 0;
  // One nested level of a transaction: its savepoint (empty where the server has none),
  // whether the savepoint waits in the batch, where it waits and the send count then.
  struct TNestedLevel {
    QString Savepoint;
    bool Queued = false;
    size_t At = 0;
    quint64 Sends = 0;
  };
  std::vector<TNestedLevel> FNested;
  // An inner level could not be undone on its own: the outer commit rolls back.
  mutable bool FRollbackOnly = false;
  // The statement batch: its depth, the statements waiting (each with the savepoints open
  // when it was queued and the text its failure adds), whether the batch's begin went out,
  // the savepoints open now, and a count of sends (a scope sees whether one happened).
  struct TPendingStatement {
    TQXOPGStatement Statement;
    QString Detail;
    QStringList Savepoints;
    // Names of the values, for the parameter lines a failure adds after Detail.
    std::shared_ptr<const QStringList> ValueNames;
    // The rows of one command's plain insert whose values are all parameters carry the same
    // Group (0: none) and RowsForm: where the savepoint they are queued in begins in the same
    // send, they go as statements of many rows.
    quint64 Group = 0;
    std::shared_ptr<const TQXOManyRowsForm> RowsForm;
  };
  mutable quint64 FRowGroups = 0;
  int FBatchDepth = 0;
  mutable std::vector<TPendingStatement> FPending;
  // How many of FPending are held from batches that ended (QXO_EndStatementBatch with AHold).
  mutable size_t FHeld = 0;
  // A set of COPY statements whose end the server has not answered yet: its savepoint, and
  // what its failure adds (the last command's text and the parameters of its last row).
  struct TPendingSet {
    QString Savepoint;
    QString SQLCmd;
    QString ParamText;
    int Rows = 0;
  };
  mutable std::optional<TPendingSet> FPendingSet;
  // Ends the pending set: AQuiet drops its failure (a rollback that takes its rows anyway).
  void EndPendingSet(bool AQuiet) const;
  mutable bool FBeginPending = false;
  QStringList FOpenSavepoints;
  mutable quint64 FSends = 0;
  // The result columns of structure-only reads by their statement text: a structure read of
  // a text read before takes them from here and runs nothing. Dropped whenever the
  // structure can have changed: any statement that is not a read of this layer, any use of
  // the driver connection from outside, a rollback, the close.
  mutable QHash<QString, QList<TQXOColumnDef>> FStatementColumns;
  static constexpr qsizetype kKeptStatementColumns = 2000;
  int FCheckedReads = 0;
  int FOneStatementReads = 0;

  // --- prepared statements of reads kept by statement text -------------------------------
  // On SQLite through Qt's driver a read statement that leaves the database as it is stays
  // prepared after its read (reset, values re-bound at the next use) and the next read of
  // the same text runs it without preparing it again. They are dropped with the kept result
  // columns (whenever the structure can have changed), a statement that fails is not kept,
  // and one is used only in the thread of the connection that prepared it.
 public:
  // The statements kept now (tests).
  size_t KeptStatementCount() const { return FKeptStatements.size(); }
  // Called with the text of every read statement that is prepared (tests).
  std::function<void(const QString&)> OnPrepareStatement;
  // Whether reads on SQLite through Qt's driver take the rows from the library's statement
  // (the same values as through the driver; tests compare both).
  void SetNativeRowReads(bool AOn) { FNativeRowReads = AOn; }

 private:
  struct TReadStatement {
    std::unique_ptr<QSqlQuery> Query;
    quint64 Generation = 0;
    bool Keepable = false;
    std::optional<qint64> Schema;  // the schema version when it was taken
  };
  // The kept statement of ASQL (taken out while in use) or a newly prepared one.
  TReadStatement TakeReadStatement(const QString& ASQL, const QSqlDatabase& AConnection);
  // Keeps AStatement after a read that succeeded (reset first): when it is the library's,
  // leaves the database as it is, and nothing dropped the kept statements meanwhile.
  void KeepReadStatement(const QString& ASQL, TReadStatement AStatement);
  void DropKeptStatements() const;
  // Ends a scope's read transaction (nothing in it wrote); false when the library refused.
  bool EndReadTransaction() const;
  // Ends the scope's read transaction before the prepared statement of AQuery runs when it
  // may write (the library cannot say it does not).
  void LeaveReadTransactionFor(const QSqlQuery& AQuery) const;
  // On SQLite through Qt's driver: reads the schema version (bringing the connection's copy
  // of the structure up to date) and drops what is kept when another connection changed it.
  // nullopt where it cannot be read.
  std::optional<qint64> CheckKeptSchema(const QSqlDatabase& AConnection);
  mutable std::unordered_map<QString, std::unique_ptr<QSqlQuery>> FKeptStatements;
  mutable quint64 FKeptGeneration = 0;
  // The schema version the kept statements were prepared at, and the library's statement
  // that reads it: another connection may change the structure under a kept statement (the
  // library would prepare it again while stepping, with more or fewer columns than Qt's
  // driver took at its start).
  mutable std::optional<qint64> FKeptSchema;
  mutable void* FSchemaStatement = nullptr;
  static constexpr size_t kKeptStatements = 200;
  bool FNativeRowReads = true;
  // The open read scopes; whether their read transaction is open, and whether the schema
  // version was read in it (the structure cannot change under it then).
  int FReadScopes = 0;
  mutable bool FReadTransaction = false;
  mutable bool FReadTransactionChecked = false;
};

// A read scope for the length of a block (see QXO_BeginReadScope).
class TQXOReadScope {
 public:
  explicit TQXOReadScope(TQXODatabase& ALink) : FLink(ALink) { FLink.QXO_BeginReadScope(); }
  ~TQXOReadScope() { FLink.QXO_EndReadScope(); }
  TQXOReadScope(const TQXOReadScope&) = delete;
  TQXOReadScope& operator=(const TQXOReadScope&) = delete;

 private:
  TQXODatabase& FLink;
};

// Reads of one statement for the length of a scope (see QXO_BeginOneStatementReads).
class TQXOOneStatementReads {
 public:
  explicit TQXOOneStatementReads(TQXODatabase& ALink) : FLink(ALink) { FLink.QXO_BeginOneStatementReads(); }
  ~TQXOOneStatementReads() { FLink.QXO_EndOneStatementReads(); }
  TQXOOneStatementReads(const TQXOOneStatementReads&) = delete;
  TQXOOneStatementReads& operator=(const TQXOOneStatementReads&) = delete;

 private:
  TQXODatabase& FLink;
};

// A statement batch for the length of a scope (see QXO_BeginStatementBatch). Finish sends
// what waits and raises on a failure; a scope left by an exception sends it too (errors
// dropped: the exception on its way decides), unless a rollback discarded it before.
class TQXOStatementBatch {
 public:
  explicit TQXOStatementBatch(TQXODatabase& ALink) : FLink(ALink) { FLink.QXO_BeginStatementBatch(); }
  ~TQXOStatementBatch() {
    if (FOpen) try {
        FLink.QXO_EndStatementBatch();
      } catch (...) {
      }
  }
  // AHold: see QXO_EndStatementBatch (only a scope that ends without an exception holds).
  void Finish(bool AHold = false) {
    FOpen = false;
    FLink.QXO_EndStatementBatch(AHold);
  }
  TQXOStatementBatch(const TQXOStatementBatch&) = delete;
  TQXOStatementBatch& operator=(const TQXOStatementBatch&) = delete;

 private:
  TQXODatabase& FLink;
  bool FOpen = true;
};

// Work that must see its errors at once inside a statement batch (a caller that catches a
// failure and goes on): what waits is sent first, and nothing waits for the scope's length.
class TQXOStatementBatchPause {
 public:
  explicit TQXOStatementBatchPause(TQXODatabase& ALink);
  ~TQXOStatementBatchPause();
  TQXOStatementBatchPause(const TQXOStatementBatchPause&) = delete;
  TQXOStatementBatchPause& operator=(const TQXOStatementBatchPause&) = delete;

 private:
  TQXODatabase& FLink;
  int FDepth;
};
