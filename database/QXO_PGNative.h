#pragma once
// Direct use of PostgreSQL's client library over the connection that Qt's PostgreSQL driver
// opened: Qt's driver writes the values of a prepared statement into the text of an EXECUTE,
// so statements with values go through the client library here, every value a real
// server-side parameter, and sets of plain inserts through COPY.
//
// The client library is the one the Qt driver loaded; its functions are looked up at run
// time, so the program needs neither its headers nor a link to it. Without it (another
// driver, a library too old for pipelines) Available() is false and callers stay with Qt.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

// One value in the client library's text form; no value is NULL.
using TQXOPGValue = std::optional<QByteArray>;

struct TQXOPGError {
  QString Message;
  QString SQLState;
};

// One execution of a pipeline: the text (numbered placeholders, one statement) and its
// values; a value whose entry in Binary is true goes in binary form (a blob's bytes).
struct TQXOPGStatement {
  QByteArray SQL;
  std::vector<TQXOPGValue> Values;
  std::vector<bool> Binary;
  // The text holds no literals of its own (every value bound): it is prepared once under a
  // name of the connection and used again by every later execution of the same text.
  bool Shared = false;
};

// The literals of a plain write statement as parameters $AFirstNumber+1, ... (the texts in
// apostrophes and the whole numbers the layer writes into its INSERT, UPDATE and DELETE
// texts), as the PostgreSQL statement batches lift them: AOut the text, AValues the literals'
// values, ATexts whether each was a text in apostrophes. False (nothing changed) where the
// statement does not qualify (the SQLite bulk writes bind them too).
bool QXO_LiftWriteLiterals(const QByteArray& ASQL, int AFirstNumber, QByteArray& AOut, std::vector<QByteArray>& AValues,
                           std::vector<bool>& ATexts);

class TQXOPGNative {
 public:
  // The connection's client-library handle when ADatabase is an open connection of Qt's
  // PostgreSQL driver and the library offers what is needed; else no object.
  static std::optional<TQXOPGNative> For(const QSqlDatabase& ADatabase);

  // ASQL with ":name" parameters (outside quotes, not "::" casts) written as $1, $2, ... (or
  // with AMark "?": ?1, ?2, ...) in order of appearance; AOrder receives the names in that order.
  static QString NumberedPlaceholders(const QString& ASQL, QStringList* AOrder = nullptr, QChar AMark = u'$');

  // Runs ASQL (numbered placeholders) once for every row of ARows, each value a parameter:
  // prepared once, the executions sent in pipelines without waiting for each answer.
  // False with AError on the first failure (nothing after it runs). ABefore and AAfter,
  // statements without values, go in the same pipelines before the first and after the last
  // execution (a savepoint and its release); ABeforeRan tells whether ABefore ran.
  bool ExecuteRows(const QString& ASQL, const std::vector<std::vector<TQXOPGValue>>& ARows, TQXOPGError& AError,
                   const QByteArray& ABefore = QByteArray(), const QByteArray& AAfter = QByteArray(),
                   bool* ABeforeRan = nullptr);

  // "COPY <table> (<columns>) FROM STDIN" (text format) in steps, so that the server reads
  // one part while the next is being made: CopyBegin, CopyPut for every part, CopyEnd (with
  // AAbort after a failure of the caller, which leaves nothing of the COPY).
  // AStatements may be several statements in one text ("SAVEPOINT a; COPY ...; COPY ...;
  // RELEASE SAVEPOINT a"), sent in one piece: CopyBegin waits for the first COPY (ADone: the
  // statements that completed before it), CopyEnd with ANextCopy for the next one (true
  // there when the server waits for its rows) or for the end of the text. A failure ends the
  // text: the server runs none of its later statements.
  bool CopyBegin(const QString& AStatements, TQXOPGError& AError, int* ADone = nullptr);
  bool CopyPut(const std::vector<std::vector<TQXOPGValue>>& ARows, TQXOPGError& AError);
  bool CopyEnd(bool AAbort, TQXOPGError& AError, bool* ANextCopy = nullptr);
  // CopyEnd of a text's last COPY in two steps, so that the caller can go on while the
  // server writes the rows: CopySendEnd sends the end of the rows without waiting (false
  // with AError when it could not be sent); CopyCollect then waits for the rest of the text
  // (false with AError when the COPY or a statement after it failed). Nothing else may use
  // the connection in between.
  bool CopySendEnd(TQXOPGError& AError);
  bool CopyCollect(TQXOPGError& AError);

  // Runs ASQL with one parameter ($1) sent in binary form: a blob goes as its bytes, not as
  // an escaped text twice its size. False with AError when the statement failed.
  bool ExecuteBinaryValue(const QString& ASQL, const QByteArray& AValue, TQXOPGError& AError);
  // Reads the first column of the first row of ASQL in binary form: AFound whether a row came,
  // AValue its bytes (empty for NULL; no value for a
  // column that is no bytea). False with AError when the statement failed.
  bool ReadBinaryValue(const QString& ASQL, std::optional<QByteArray>& AValue, bool& AFound, TQXOPGError& AError);

  // Sends AStatements in pipelines of at most 1000 executions, each with one
  // synchronisation, so that a short list costs one round trip; consecutive executions of
  // the same text share one parse. A failure stops the list: false with AError and AFailed
  // the index of the failing statement (none after it ran). Meant for statements inside a
  // transaction: outside one, the statements of a pipeline would commit together.
  bool ExecutePipeline(const std::vector<TQXOPGStatement>& AStatements, TQXOPGError& AError, size_t& AFailed);
  // Has the server parse ASQL as the unnamed prepared statement (the extended protocol's
  // Parse; nothing runs): the server refuses a text of more than one statement there ("cannot
  // insert multiple commands into a prepared statement"), and the same text sent afterwards
  // is read by the same parser. False with AError when the server refused it.
  bool ParsesOneStatement(const QByteArray& ASQL, TQXOPGError& AError);
  // Runs one statement without values and waits for it (a rollback after a failed pipeline).
  bool ExecuteDirect(const QByteArray& ASQL, TQXOPGError& AError);
  // Whether the connection is inside a transaction (also a failed one).
  bool InTransaction() const;

 private:
  explicit TQXOPGNative(void* AConnection) : FConnection(AConnection) {}
  void* FConnection;
};
