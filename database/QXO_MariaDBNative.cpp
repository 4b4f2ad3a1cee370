#include "database/QXO_MariaDBNative.h"

#include <dlfcn.h>

#include <QSqlDriver>
#include <QVariant>

namespace {
// The client library's C interface, as far as it is used here.
using TGetInfo = char (*)(void*, int, void*, ...);
constexpr int MARIADB_CONNECTION_SERVER_STATUS = 30;
constexpr unsigned SERVER_STATUS_IN_TRANS = 1;

TGetInfo GetInfo() {
  static const TGetInfo fn = [] {
    // The library Qt's driver loaded: never loaded here on its own.
    void* h = dlopen("libmariadb.so.3", RTLD_NOW | RTLD_NOLOAD);
    return h ? reinterpret_cast<TGetInfo>(dlsym(h, "mariadb_get_infov")) : nullptr;
  }();
  return fn;
}
}  // namespace

std::optional<TQXOMariaDBNative> TQXOMariaDBNative::For(const QSqlDatabase& ADatabase) {
  if (ADatabase.driverName() != QLatin1String("QMYSQL") || !ADatabase.isOpen() || !ADatabase.driver()) return {};
  const QVariant h = ADatabase.driver()->handle();
  // Qt names the handle's type after the library's structure ("MYSQL*", "st_mysql*").
  if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0)) return {};
  void* conn = *static_cast<void* const*>(h.constData());
  if (!conn || !GetInfo()) return {};
  unsigned status = 0;
  // A library that does not know the value answers nonzero: its state is not known then.
  if (GetInfo()(conn, MARIADB_CONNECTION_SERVER_STATUS, &status) != 0) return {};
  return TQXOMariaDBNative(conn);
}

bool TQXOMariaDBNative::InTransaction() const {
  unsigned status = 0;
  GetInfo()(FHandle, MARIADB_CONNECTION_SERVER_STATUS, &status);
  return (status & SERVER_STATUS_IN_TRANS) != 0;
}
