/*
 * Asks MariaDB's client library directly about a connection that Qt opened, through functions
 * looked up by name at run time. For is the only way to an object: it checks driver, handle type
 * and a trial status query, and the other methods rely on that. The object borrows the
 * connection's handle and never closes it, so it must not be used after the connection closes.
 */
#include "database/QXO_MariaDBNative.h"

#include <dlfcn.h>

#include <QSqlDriver>
#include <QVariant>

namespace {
// The client library's C interface, as far as it is used here.
using TGetInfo = char (*)(void*, int, void*, ...);
constexpr int MARIADB_CONNECTION_SERVER_STATUS = 30;
constexpr unsigned SERVER_STATUS_IN_TRANS = 1;

// The library Qt's driver loaded: never loaded here on its own.
void* Library() {
  // RTLD_NOLOAD finds the library only if it is already in the process. The first result is kept,
  // null included, so For tests for an open connection before it gets here.
  static void* const h = dlopen("libmariadb.so.3", RTLD_NOW | RTLD_NOLOAD);
  return h;
}

TGetInfo GetInfo() {
  static const TGetInfo fn = [] {
    void* h = Library();
    return h ? reinterpret_cast<TGetInfo>(dlsym(h, "mariadb_get_infov")) : nullptr;
  }();
  return fn;
}

// The prepared statements' calls (MYSQL_STMT* as void*).
struct TStatementCalls {
  void* (*Init)(void*) = nullptr;
  int (*Prepare)(void*, const char*, unsigned long) = nullptr;
  const char* (*Error)(void*) = nullptr;
  unsigned (*Errno)(void*) = nullptr;
  char (*Close)(void*) = nullptr;
  bool Complete = false;
};

const TStatementCalls& StatementCalls() {
  static const TStatementCalls calls = [] {
    TStatementCalls c;
    void* h = Library();
    if (!h) return c;
    c.Init = reinterpret_cast<decltype(c.Init)>(dlsym(h, "mysql_stmt_init"));
    c.Prepare = reinterpret_cast<decltype(c.Prepare)>(dlsym(h, "mysql_stmt_prepare"));
    c.Error = reinterpret_cast<decltype(c.Error)>(dlsym(h, "mysql_stmt_error"));
    c.Errno = reinterpret_cast<decltype(c.Errno)>(dlsym(h, "mysql_stmt_errno"));
    c.Close = reinterpret_cast<decltype(c.Close)>(dlsym(h, "mysql_stmt_close"));
    // One missing function makes the whole set unusable, so callers test this flag alone.
    c.Complete = c.Init && c.Prepare && c.Error && c.Errno && c.Close;
    return c;
  }();
  return calls;
}
}  // namespace

std::optional<TQXOMariaDBNative> TQXOMariaDBNative::For(const QSqlDatabase& ADatabase) {
  if (ADatabase.driverName() != QLatin1String("QMYSQL") || !ADatabase.isOpen() || !ADatabase.driver()) return {};
  const QVariant h = ADatabase.driver()->handle();
  // Qt names the handle's type after the library's structure ("MYSQL*", "st_mysql*").
  if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0)) return {};
  // The variant stores the pointer itself, so constData gives the address of that pointer and one
  // more dereference yields the handle.
  void* conn = *static_cast<void* const*>(h.constData());
  if (!conn || !GetInfo()) return {};
  unsigned status = 0;
  // A library that does not know the value answers nonzero: its state is not known then.
  if (GetInfo()(conn, MARIADB_CONNECTION_SERVER_STATUS, &status) != 0) return {};
  return TQXOMariaDBNative(conn);
}

bool TQXOMariaDBNative::InTransaction() const {
  unsigned status = 0;
  // The return value can be ignored because For has made the same query; if it fails, status stays
  // 0 and the answer is false.
  GetInfo()(FHandle, MARIADB_CONNECTION_SERVER_STATUS, &status);
  return (status & SERVER_STATUS_IN_TRANS) != 0;
}

bool TQXOMariaDBNative::PreparesOneStatement(const QByteArray& ASQL, QString& AMessage, QString& ACode) const {
  AMessage.clear();
  ACode.clear();
  const TStatementCalls& calls = StatementCalls();
  // Message and code are both empty here, which tells "could not ask" from a refusal by the
  // server.
  if (!calls.Complete) return false;
  void* statement = calls.Init(FHandle);
  if (!statement) {
    AMessage = QStringLiteral("MariaDB: no prepared statement");
    ACode = QStringLiteral("2008");
    return false;
  }
  const bool ok = calls.Prepare(statement, ASQL.constData(), static_cast<unsigned long>(ASQL.size())) == 0;
  if (!ok) {
    // Message and code belong to the statement and must be read before Close frees it.
    AMessage = QString::fromUtf8(calls.Error(statement));
    ACode = QString::number(calls.Errno(statement));
    // A failure never leaves with code "0", which would read as success.
    if (ACode == QLatin1String("0")) ACode = QStringLiteral("2000");
  }
  calls.Close(statement);
  return ok;
}
