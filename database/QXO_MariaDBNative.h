#pragma once
// MariaDB through Qt's driver: what the client library knows of a connection that Qt's
// driver does not tell, read from the library Qt's driver loaded (libmariadb.so.3).
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class TQXOMariaDBNative {
 public:
  // The client library of an open connection of Qt's MariaDB driver, where the library gives
  // the connection's state; none otherwise.
  static std::optional<TQXOMariaDBNative> For(const QSqlDatabase& ADatabase);
  // Whether the server's last answer on the connection said that a transaction is open (the
  // status every answer carries; no round trip). A change of structure, which commits and
  // ends the transaction on MariaDB, clears it.
  bool InTransaction() const;
  // Asks the server to prepare ASQL as one statement (a prepared statement of the server's own,
  // closed again at once; nothing runs). The server refuses a text of more than one statement
  // there, whatever the connection allows for plain texts: false with its message and code.
  // False with an empty code where the library lacks the calls.
  bool PreparesOneStatement(const QByteArray& ASQL, QString& AMessage, QString& ACode) const;

 private:
  explicit TQXOMariaDBNative(void* AHandle) : FHandle(AHandle) {}
  void* FHandle;
};
