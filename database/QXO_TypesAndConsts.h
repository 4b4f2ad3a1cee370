#pragma once
// The vocabulary of the database access layer: database and provider types, the driver
// identifiers that select a provider, provider display names, the provider-specific DDL
// words, the field types of the connection library and their families, and the checks of
// names that reach SQL text.

#include <QString>
#include <QtGlobal>

#include "base/Quarlo.SQLText.h"
#include "platform/DateTime.h"

// The first name is spelled so in this system.
enum TQXO_DataBaseType : quint8 {
  Unkown_DataBase = 0,
  ADO_DataBase = 1,
  FDC_DataBase = 2,
  REM_Database = 3,
};

enum TQXO_ValidDatabase : quint8 {
  qxoValidDB_IsValid = 0,
  qxoValidDB_ConStrEmpty = 1,
  qxoValidDB_FileNotFound = 2,
};

enum TQXO_ProviderType : quint8 {
  ProviderType_Unknown = 0,
  ProviderType_MSAccess = 1,
  ProviderType_MSSQLServer = 2,
  ProviderType_Oracle = 3,
  ProviderType_PostGre = 4,
  ProviderType_MySQL = 5,
  ProviderType_SQLite = 6,
  ProviderType_Firebird = 7,
};

struct TProviderNameType {
  const char* NameString;
  TQXO_ProviderType NameType;
};
// The driver table, in its fixed order.
extern const TProviderNameType ProviderNameTypes[7];

// The provider of a driver identifier (compared A to Z case-insensitively); unknown when none.
TQXO_ProviderType ProviderTypeOfDriverID(const QString& ADriverID);
// Connections through the ODBC driver manager. DriverID=ODBC names the kind of its server in
// the entry RDBMS, by a driver identifier of the table ("DriverID=ODBC;RDBMS=PG;..."); the SQL
// dialect is that server's. MSAcc, MSSQL and Ora connections go through ODBC as well when
// they name an ODBC driver (ODBCDriver) or a data source name (DataSource): this system has
// no other way to them.
inline constexpr const char* ODBCDriverID = "ODBC";
bool IsODBCDriverID(const QString& ADriverID);
// The provider of a connection: the driver table for its DriverID, or for DriverID=ODBC the
// table for ARDBMS; unknown when none matches.
TQXO_ProviderType ProviderTypeOfConnection(const QString& ADriverID, const QString& ARDBMS);

// "Unknown", "Microsoft Access", ... "Firebird".
QString ProviderDisplayName(TQXO_ProviderType AProvider);

struct TDDLFieldType {
  TQXO_ProviderType ProviderType;
  const char* DDL_Type;
  const char* DDL_ValueDefault;
  const char* DDL_ValueFD;
};
extern const TDDLFieldType DDLFieldTypes[26];

// The provider's DDL word for a key, or ADefaultValue when the table has no row for it.
// For FDC_DataBase connections the row's FD value comes first, then its default value.
QString ProviderSpecificDDL(TQXO_ProviderType AProvider, TQXO_DataBaseType ADatabaseType,
                            const QString& ADDLType, const QString& ADefaultValue);

// The field types of the connection library (values as the stored forms carry them).
enum TFieldType : quint8 {
  ftUnknown = 0, ftString = 1, ftSmallint = 2, ftInteger = 3, ftWord = 4, ftBoolean = 5,
  ftFloat = 6, ftCurrency = 7, ftBCD = 8, ftDate = 9, ftTime = 10, ftDateTime = 11,
  ftBytes = 12, ftVarBytes = 13, ftAutoInc = 14, ftBlob = 15, ftMemo = 16, ftGraphic = 17,
  ftFmtMemo = 18, ftParadoxOle = 19, ftDBaseOle = 20, ftTypedBinary = 21, ftCursor = 22,
  ftFixedChar = 23, ftWideString = 24, ftLargeint = 25, ftADT = 26, ftArray = 27,
  ftReference = 28, ftDataSet = 29, ftOraBlob = 30, ftOraClob = 31, ftVariant = 32,
  ftInterface = 33, ftIDispatch = 34, ftGuid = 35, ftTimeStamp = 36, ftFMTBcd = 37,
  ftFixedWideChar = 38, ftWideMemo = 39, ftOraTimeStamp = 40, ftOraInterval = 41,
  ftLongWord = 42, ftShortint = 43, ftByte = 44, ftExtended = 45,
};

bool IsIntegerFieldType(TFieldType t);
bool IsFloatFieldType(TFieldType t);
bool IsMemoFieldType(TFieldType t);
bool IsTextFamily(TFieldType t);
bool IsNumericFamily(TFieldType t);
bool IsDateFamily(TFieldType t);       // ftDate, ftDateTime, ftTimeStamp
bool IsTimeStampFamily(TFieldType t);  // ftDateTime, ftTimeStamp
bool IsDateTimeBindFamily(TFieldType t);  // ftDate, ftTime, ftDateTime, ftTimeStamp

// The text a date, time or date-time value is bound as, and so stored as where the database
// keeps it as text (SQLite): "yyyy-mm-dd hh:nn:ss.zzz"; of an ftDate the date alone, of an
// ftTime the time alone.
QString BoundDateTimeText(TDateTime AValue, TFieldType AType);

// The system's field type and length of a library column (types of a structure extended
// from a query). A text column wider than 255 characters keeps 255.
void MapLibraryFieldType(TFieldType AFieldType, int AColumnSize, bool ADetectDateTimeFields,
                         TQuarloFieldType& AQuarloFieldType, quint8& ALength);

// Names that reach SQL text unquoted: a letter or "_" first, then letters, digits and "_",
// at most 63 characters (the shortest limit of the servers); "$", blanks, quotes and
// anything else are refused. A qualified name is checked part by part (at most one ".").
bool IsValidSQLIdentifier(const QString& AName);
bool IsValidQualifiedSQLName(const QString& AName);
// A name the catalogue of a server reports (an index made by another program): a valid name,
// or one that also holds single blanks between its words ("QUARLO X I1"). Such a name goes
// into SQL text in quotes; nothing else passes.
bool IsQuotableSQLIdentifier(const QString& AName);
// The name as it goes into SQL text: unchanged when it is a valid name, else, when it passes
// IsQuotableSQLIdentifier, in double quotes (AQuote, the dialect's quote character);
// otherwise message 30041.
QString QuotedSQLIdentifier(const QString& AName, QChar AQuote = u'"');
// Raises message 30041 with the name when it is not a valid (qualified) name.
void CheckSQLIdentifier(const QString& AName);
void CheckQualifiedSQLName(const QString& AName);
// The field name of a condition of the user's query: the field, the table and the field, or
// the schema, the table and the field, joined by "."; each part a letter (of any script) or
// "_" first, then letters, digits, combining marks and "_", at most 128 characters. Blanks,
// quotes, operators and comment marks never pass, so the name stays one name of the clause.
bool IsValidConditionFieldName(const QString& AName);
// Raises message 30041 with the name when it is not such a name.
void CheckConditionFieldName(const QString& AName);
// A comma-separated column list: every item trimmed and checked.
void CheckSQLColumnList(const QString& AList);

// Message numbers of this layer's own failures.
inline constexpr quint16 QX_InvalidSQLName = 30041;        // "The name %s is not a valid SQL name."
inline constexpr quint16 QX_DriverNotAvailable = 30042;    // "No database driver ... for DriverID '%s'."
inline constexpr quint16 QX_InvalidSQLNumber = 30043;      // "The value %s is not a valid number."
inline constexpr quint16 QX_ODBCValueRefused = 30044;      // "... entry %s cannot be passed to the ODBC driver."
inline constexpr quint16 QX_ODBCNeedsRDBMS = 30045;        // "An ODBC connection needs the entry RDBMS ..."
inline constexpr quint16 QX_ODBCMySQLRefused = 30054;      // "MySQL and MariaDB databases are opened with DriverID=MySQL ..."
inline constexpr quint16 QX_NestedWorkNotUndone = 20770;   // "... could not be undone: ... committed with a change of structure."
inline constexpr quint16 QX_TransactionRolledBack = 20771; // "The transaction was rolled back: a part of it ..."
inline constexpr quint16 QX_ReadWouldWrite = 20797;        // "The statement would change the database; a query only reads."
inline constexpr quint16 QX_OneStatementRefused = 20798;   // "The database refused the statement (a read here runs one statement alone): %s"
inline constexpr quint16 QX_OneStatementUnchecked = 20799; // "Only one statement is read here; the text cannot go so that the server ..."
