#pragma once
// Bulk writes on SQLite through the library's own calls over the connection that Qt's SQLite
// driver opened: one statement prepared once, every row bound and stepped, as the library's
// own import does. Qt's binding costs several times the library's own work for each value.
// Reads take the rows of a statement that Qt's driver ran from the library's statement, with
// the values and error texts of Qt's driver, past its cache of every row as variants.
//
// The library is the one the Qt driver loaded; its functions are looked up at run time, so
// the program needs neither its headers nor a link to it. Without it For() gives no object
// and callers stay with Qt.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class TQXOSQLiteNative {
 public:
  static std::optional<TQXOSQLiteNative> For(const QSqlDatabase& ADatabase);
  // Whether a statement text can neither change the structure nor the columns of a kept read:
  // one plain INSERT, UPDATE, DELETE, REPLACE or SELECT, or a transaction's BEGIN, COMMIT,
  // END, SAVEPOINT or RELEASE (statements that, with the triggers they fire, never create,
  // alter or drop anything), or a PRAGMA that only reads. Any other text, several statements
  // or a text naming the library's own tables are taken as changing it.
  static bool KeepsStructure(const QString& ASQL);
  // Whether the library compiles ASQL as one statement with nothing but blanks and comments
  // after it (nothing runs). False with ARest, the text from the second statement on, where
  // more follows; true with AUnknown where the first statement does not compile (its read
  // reports that).
  bool CompilesOneStatement(const QString& ASQL, QString& ARest, bool& AUnknown) const;

  // Runs ASQL (parameters ?1, ?2, ... numbered in order) once per row; AColumns holds one list
  // per parameter, each with ARows values (a null value binds NULL; integers, doubles and
  // texts bind as such, bytes as a blob where BindsBlobs, a null byte array as NULL). False with the library's message and code on the first failure, and
  // AFailedRow (when given) the row that failed, -1 for the statement itself.
  // With AKeep the statement stays prepared after a run that succeeded, and the next run of
  // the same text on this connection binds and steps it again (the library prepares it anew
  // itself when the structure changed); a failure finalizes it. The owner of the connection
  // drops the kept statements before it closes.
  bool ExecuteRows(const QString& ASQL, const std::vector<QVariantList>& AColumns, qsizetype ARows, QString& AMessage,
                   QString& ACode, qsizetype* AFailedRow = nullptr, bool AKeep = false);
  // Whether ExecuteRows binds a byte array as a blob.
  static bool BindsBlobs();
  // Finalizes the write statements kept on this connection.
  void DropKeptWrites();
  // The write statements kept on this connection now (tests).
  size_t KeptWriteCount() const;
  // At most this many texts are kept on a connection; for one more another one goes.
  static constexpr size_t kKeptWrites = 64;

  // The library's statement under a query that Qt's SQLite driver has prepared; null for any
  // other driver or before the prepare.
  static void* StatementOf(const QSqlQuery& AQuery);
  // Whether the prepared statement AStatement leaves the database files as they are (the
  // library's own judgement: a write anywhere in it, a change of structure, a write pragma
  // answer false); nullopt without the library's function.
  static std::optional<bool> StatementReadOnly(void* AStatement);
  // Whether StatementReadOnly can answer (the library and its function are there).
  static bool StatementChecksAvailable();
  // A result column of a prepared statement as the library knows it: the table and column
  // it comes from and that column's declared type (empty for an expression; the declared
  // type empty where the table declares none). False without the library's functions.
  struct TColumnOrigin {
    QString Table;
    QString Column;
    QString DeclaredType;
  };
  static bool ColumnOrigin(void* AStatement, int AColumn, TColumnOrigin& AOrigin);

  // The schema version of the main database (the counter every change of structure by any
  // connection raises), read by the statement AStatement, which is prepared on the first call
  // and kept by the caller (Finalize). nullopt when it cannot be read.
  std::optional<qint64> SchemaVersion(void*& AStatement) const;
  // The schema version as the file holds it now, without bringing the connection's copy of
  // the structure up to date (that copy is current when the version is the one SchemaVersion
  // read last). Its statement is kept on the connection and dropped with the kept writes.
  std::optional<qint64> StoredSchemaVersion() const;
  static void Finalize(void* AStatement);

  // Reading the rows of a statement that Qt's SQLite driver prepared and ran, past the
  // driver's result cache. Whether the library's functions for it are there.
  static bool RowReadsAvailable();
  // The statement's number of result columns.
  static int ColumnCount(void* AStatement);
  // Whether the column of the row the statement stands on is NULL.
  static bool ColumnIsNull(void* AStatement, int AColumn);
  // The column of the row the statement stands on as Qt's SQLite driver gives it (reals as
  // doubles): a blob as QByteArray, an integer as qint64, a real as double, NULL as a null
  // QString variant, anything else as text.
  static QVariant ColumnValue(void* AStatement, int AColumn);
  // The same values taken one kind at a time, without a variant, from the column's value in
  // the row the statement stands on (ColumnCell: valid until the statement steps again, used
  // on the connection's own thread, where its statements run): its kind first, as ColumnValue
  // asks it, then the value of that kind.
  static void* ColumnCell(void* AStatement, int AColumn);
  enum class TColumnKind { Integer, Float, Text, Blob, Null };
  static TColumnKind CellKind(void* ACell);
  static qint64 CellInteger(void* ACell);
  static double CellReal(void* ACell);
  // A cell of kind Text as ColumnValue gives it, written into AText, whose buffer is reused
  // where it is its own and large enough (a text read for every row without a new block).
  static void CellTextInto(void* ACell, QString& AText);
  // AText made ALength characters long to be written: its block kept where it is its own and
  // large enough, else a new one (the old characters not copied). Its characters.
  static char16_t* WritableText(QString& AText, qsizetype ALength) {
    if (AText.isDetached() && AText.capacity() >= ALength)
      AText.resize(ALength);
    else
      AText = QString(ALength, Qt::Uninitialized);
    return ALength > 0 ? reinterpret_cast<char16_t*>(AText.data()) : nullptr;
  }
  // Steps to the next row: true on a row. At the end, or on a failure, the statement is
  // reset as Qt's driver resets it; a failure gives AMessage and ACode as Qt's driver
  // reports them (the library's message, then "Unable to fetch row"; the result code).
  static bool StepRow(void* AStatement, bool& AFailed, QString& AMessage, QString& ACode);

  // Running a read statement that Qt's SQLite driver prepared with the values bound and the
  // first step taken by the library's calls, as the driver's exec does them, past its column
  // record and its copy of the first row. Whether the library's functions for it are there.
  static bool BoundRunsAvailable();
  // The names of the statement's parameters in the library's order (index 1 first), without
  // their ":"; false when one has no name or another mark than ":".
  static bool ParameterNames(void* AStatement, QStringList& ANames);
  // The named placeholders of a statement text as Qt's driver finds them, in order, each time
  // it occurs; false where the text holds anything Qt's driver might take another way than
  // the library ("?", "`", "[", or a ":" that starts no plain name outside quotes).
  static bool PlainNamedPlaceholders(const QString& ASQL, QStringList& ANames);
  // Whether Qt's driver binds AValue as RunBound does: NULL, a text, an integer or a double.
  static bool BindsLikeQt(const QVariant& AValue);
  // Resets the statement, binds AValues[i] to parameter i + 1 (each BindsLikeQt; texts bound
  // in place, so they live until ClearBindings) and steps to the first row: ARow tells
  // whether there is one. False on a failure with the message and code Qt's driver gives
  // ("Unable to reset statement", "Unable to bind parameters", "Unable to fetch row").
  static bool RunBound(void* AStatement, const std::vector<const QVariant*>& AValues, bool& ARow, QString& AMessage,
                       QString& ACode);
  // Resets the statement (its read ends) and drops its bound values.
  static void ResetAndClear(void* AStatement);

 private:
  explicit TQXOSQLiteNative(void* AConnection) : FConnection(AConnection) {}
  void* FConnection;
};
