#include "database/QXO_SQLiteNative.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <type_traits>

namespace {
// The library's C interface, as far as it is used here (libsqlite3.so.0).
struct sqlite3;
struct sqlite3_stmt;
constexpr int SQLITE_OK = 0;
constexpr int SQLITE_ROW = 100;
constexpr int SQLITE_DONE = 101;
constexpr int SQLITE_ERROR = 1;
constexpr int SQLITE_CONSTRAINT = 19;
constexpr int SQLITE_INTEGER = 1;
constexpr int SQLITE_FLOAT = 2;
constexpr int SQLITE_BLOB = 4;
constexpr int SQLITE_NULL = 5;

struct TLibSQLite {
  int (*prepare16_v2)(sqlite3*, const void*, int, sqlite3_stmt**, const void**) = nullptr;
  int (*bind_int64)(sqlite3_stmt*, int, long long) = nullptr;
  int (*bind_double)(sqlite3_stmt*, int, double) = nullptr;
  int (*bind_text16)(sqlite3_stmt*, int, const void*, int, void (*)(void*)) = nullptr;
  int (*bind_null)(sqlite3_stmt*, int) = nullptr;
  int (*bind_blob)(sqlite3_stmt*, int, const void*, int, void (*)(void*)) = nullptr;
  int (*step)(sqlite3_stmt*) = nullptr;
  int (*reset)(sqlite3_stmt*) = nullptr;
  int (*finalize)(sqlite3_stmt*) = nullptr;
  int (*clear_bindings)(sqlite3_stmt*) = nullptr;
  long long (*column_int64)(sqlite3_stmt*, int) = nullptr;
  const char* (*errmsg)(sqlite3*) = nullptr;
  int (*extended_errcode)(sqlite3*) = nullptr;
  bool Complete = false;
  // The statement checks (the metadata functions exist where the library was built with
  // column metadata, as Qt's driver needs them for its field table names).
  int (*stmt_readonly)(sqlite3_stmt*) = nullptr;
  const void* (*column_table_name16)(sqlite3_stmt*, int) = nullptr;
  const void* (*column_origin_name16)(sqlite3_stmt*, int) = nullptr;
  const void* (*column_decltype16)(sqlite3_stmt*, int) = nullptr;
  // The row reads.
  int (*column_count)(sqlite3_stmt*) = nullptr;
  int (*column_type)(sqlite3_stmt*, int) = nullptr;
  const void* (*column_blob)(sqlite3_stmt*, int) = nullptr;
  int (*column_bytes)(sqlite3_stmt*, int) = nullptr;
  int (*column_bytes16)(sqlite3_stmt*, int) = nullptr;
  double (*column_double)(sqlite3_stmt*, int) = nullptr;
  const void* (*column_text16)(sqlite3_stmt*, int) = nullptr;
  const unsigned char* (*column_text)(sqlite3_stmt*, int) = nullptr;
  // The cells (sqlite3_value*) of a row.
  void* (*column_value)(sqlite3_stmt*, int) = nullptr;
  int (*value_type)(void*) = nullptr;
  long long (*value_int64)(void*) = nullptr;
  double (*value_double)(void*) = nullptr;
  const unsigned char* (*value_text)(void*) = nullptr;
  int (*value_bytes)(void*) = nullptr;
  const void* (*value_text16)(void*) = nullptr;
  int (*value_bytes16)(void*) = nullptr;
  sqlite3* (*db_handle)(sqlite3_stmt*) = nullptr;
  const void* (*errmsg16)(sqlite3*) = nullptr;
  bool RowReads = false;
  // The bound runs of reads.
  int (*bind_parameter_count)(sqlite3_stmt*) = nullptr;
  const char* (*bind_parameter_name)(sqlite3_stmt*, int) = nullptr;
  bool BoundRuns = false;
};

// The library's functions, looked up once the library is loaded. It is loaded with Qt's SQLite
// driver, so an ask before the first SQLite connection finds none: that answer is not kept, and
// a later ask looks again (else every connection of the process would go without them).
TLibSQLite ResolveLib(void* h) {
  TLibSQLite l;
  // Looks a function up; AGroup stays true while every function of its group is found.
  bool all = true, reads = true, optional = true;
  auto get = [&](bool& AGroup, auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, name));
    AGroup = AGroup && fn;
  };
  get(all, l.prepare16_v2, "sqlite3_prepare16_v2");
  get(all, l.bind_int64, "sqlite3_bind_int64");
  get(all, l.bind_double, "sqlite3_bind_double");
  get(all, l.bind_text16, "sqlite3_bind_text16");
  get(all, l.bind_null, "sqlite3_bind_null");
  get(all, l.step, "sqlite3_step");
  get(all, l.reset, "sqlite3_reset");
  get(all, l.finalize, "sqlite3_finalize");
  get(all, l.column_int64, "sqlite3_column_int64");
  get(all, l.errmsg, "sqlite3_errmsg");
  get(all, l.extended_errcode, "sqlite3_extended_errcode");
  l.Complete = all;
  // Each of these is asked for where it is used.
  get(optional, l.clear_bindings, "sqlite3_clear_bindings");
  get(optional, l.bind_blob, "sqlite3_bind_blob");
  get(optional, l.stmt_readonly, "sqlite3_stmt_readonly");
  get(optional, l.column_table_name16, "sqlite3_column_table_name16");
  get(optional, l.column_origin_name16, "sqlite3_column_origin_name16");
  get(optional, l.column_decltype16, "sqlite3_column_decltype16");
  get(reads, l.column_count, "sqlite3_column_count");
  get(reads, l.column_type, "sqlite3_column_type");
  get(reads, l.column_blob, "sqlite3_column_blob");
  get(reads, l.column_bytes, "sqlite3_column_bytes");
  get(reads, l.column_bytes16, "sqlite3_column_bytes16");
  get(reads, l.column_double, "sqlite3_column_double");
  get(reads, l.column_text16, "sqlite3_column_text16");
  get(reads, l.column_text, "sqlite3_column_text");
  get(reads, l.column_value, "sqlite3_column_value");
  get(reads, l.value_type, "sqlite3_value_type");
  get(reads, l.value_int64, "sqlite3_value_int64");
  get(reads, l.value_double, "sqlite3_value_double");
  get(reads, l.value_text, "sqlite3_value_text");
  get(reads, l.value_bytes, "sqlite3_value_bytes");
  get(reads, l.value_text16, "sqlite3_value_text16");
  get(reads, l.value_bytes16, "sqlite3_value_bytes16");
  get(reads, l.db_handle, "sqlite3_db_handle");
  get(reads, l.errmsg16, "sqlite3_errmsg16");
  l.RowReads = all && reads;
  bool bound = true;
  get(bound, l.bind_parameter_count, "sqlite3_bind_parameter_count");
  get(bound, l.bind_parameter_name, "sqlite3_bind_parameter_name");
  l.BoundRuns = l.RowReads && bound && l.clear_bindings;
  return l;
}

const TLibSQLite& Lib() {
  static std::atomic<const TLibSQLite*> found{nullptr};
  if (const TLibSQLite* l = found.load(std::memory_order_acquire)) return *l;
  static const TLibSQLite none;
  static std::mutex lock;
  const std::lock_guard<std::mutex> guard(lock);
  if (const TLibSQLite* l = found.load(std::memory_order_relaxed)) return *l;
  // Not loaded (yet), or the Qt driver links the library statically or another one.
  void* h = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (!h) return none;
  static const TLibSQLite lib = ResolveLib(h);
  found.store(&lib, std::memory_order_release);
  return lib;
}
}  // namespace

std::optional<TQXOSQLiteNative> TQXOSQLiteNative::For(const QSqlDatabase& ADatabase) {
  if (ADatabase.driverName() != QLatin1String("QSQLITE") || !ADatabase.isOpen() || !ADatabase.driver()) return {};
  const QVariant h = ADatabase.driver()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return {};
  void* conn = *static_cast<void* const*>(h.constData());
  if (!conn || !Lib().Complete) return {};
  return TQXOSQLiteNative(conn);
}

void* TQXOSQLiteNative::StatementOf(const QSqlQuery& AQuery) {
  if (!AQuery.driver() || !AQuery.result()) return nullptr;
  const QVariant h = AQuery.result()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0) return nullptr;
  return *static_cast<void* const*>(h.constData());
}

bool TQXOSQLiteNative::StatementChecksAvailable() { return Lib().stmt_readonly != nullptr; }

std::optional<bool> TQXOSQLiteNative::StatementReadOnly(void* AStatement) {
  if (!AStatement || !Lib().stmt_readonly) return std::nullopt;
  return Lib().stmt_readonly(static_cast<sqlite3_stmt*>(AStatement)) != 0;
}

bool TQXOSQLiteNative::ColumnOrigin(void* AStatement, int AColumn, TColumnOrigin& AOrigin) {
  const TLibSQLite& l = Lib();
  if (!AStatement || !l.column_table_name16 || !l.column_origin_name16 || !l.column_decltype16) return false;
  sqlite3_stmt* st = static_cast<sqlite3_stmt*>(AStatement);
  auto text = [](const void* AText) {
    return AText ? QString(static_cast<const QChar*>(AText)) : QString();
  };
  AOrigin.Table = text(l.column_table_name16(st, AColumn));
  AOrigin.Column = text(l.column_origin_name16(st, AColumn));
  AOrigin.DeclaredType = text(l.column_decltype16(st, AColumn));
  return true;
}

namespace {
// The write statements kept by text, per connection of the library. A connection is used by
// one thread at a time; the lock guards the table of connections.
std::mutex KeptWritesLock;
std::unordered_map<void*, std::unordered_map<QString, sqlite3_stmt*>> KeptWrites;
// The statement of StoredSchemaVersion per connection (guarded by the same lock).
std::unordered_map<void*, sqlite3_stmt*> KeptVersionReads;
}  // namespace

bool TQXOSQLiteNative::BindsBlobs() { return Lib().bind_blob != nullptr; }

void TQXOSQLiteNative::DropKeptWrites() {
  std::unordered_map<QString, sqlite3_stmt*> statements;
  sqlite3_stmt* versionRead = nullptr;
  {
    std::lock_guard<std::mutex> guard(KeptWritesLock);
    if (const auto read = KeptVersionReads.find(FConnection); read != KeptVersionReads.end()) {
      versionRead = read->second;
      KeptVersionReads.erase(read);
    }
    const auto at = KeptWrites.find(FConnection);
    if (at != KeptWrites.end()) {
      statements = std::move(at->second);
      KeptWrites.erase(at);
    }
  }
  Finalize(versionRead);
  for (auto& [text, statement] : statements) Finalize(statement);
}

size_t TQXOSQLiteNative::KeptWriteCount() const {
  std::lock_guard<std::mutex> guard(KeptWritesLock);
  const auto at = KeptWrites.find(FConnection);
  return at == KeptWrites.end() ? 0 : at->second.size();
}

bool TQXOSQLiteNative::KeepsStructure(const QString& ASQL) {
  const QStringView text = QStringView(ASQL).trimmed();
  if (text.contains(u';') || text.contains(QLatin1String("sqlite_"), Qt::CaseInsensitive)) return false;
  qsizetype end = 0;
  while (end < text.size() && text[end].isLetter()) ++end;
  if (end < text.size() && !text[end].isSpace()) return false;
  const QStringView word = text.left(end);
  if (word.compare(QLatin1String("PRAGMA"), Qt::CaseInsensitive) == 0)
    return !text.contains(u'=') && !text.contains(u'(');
  for (const char* keeps : {"INSERT", "UPDATE", "DELETE", "REPLACE", "SELECT", "BEGIN", "COMMIT", "END", "SAVEPOINT", "RELEASE"})
    if (word.compare(QLatin1String(keeps), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool TQXOSQLiteNative::CompilesOneStatement(const QString& ASQL, QString& ARest, bool& AUnknown) const {
  const TLibSQLite& l = Lib();
  sqlite3* db = static_cast<sqlite3*>(FConnection);
  ARest.clear();
  AUnknown = false;
  const char16_t* const begin = reinterpret_cast<const char16_t*>(ASQL.utf16());
  const char16_t* const end = begin + ASQL.size();
  const char16_t* at = begin;
  bool first = true;
  while (at < end) {
    sqlite3_stmt* st = nullptr;
    const void* tail = nullptr;
    const int rc = l.prepare16_v2(db, at, int((end - at) * 2), &st, &tail);
    if (st) l.finalize(st);
    // The first statement's own failure is its read's to report; anything after it that
    // does not compile is no end of the text either.
    if (first && rc != SQLITE_OK) {
      AUnknown = true;
      return true;
    }
    if (!first && (rc != SQLITE_OK || st)) {
      ARest = QString::fromUtf16(at, end - at).trimmed();
      return false;
    }
    if (!first && !st) return true;  // blanks and comments alone
    first = false;
    const char16_t* next = tail ? static_cast<const char16_t*>(tail) : end;
    if (next <= at) return true;
    at = next;
  }
  return true;
}

bool TQXOSQLiteNative::ExecuteRows(const QString& ASQL, const std::vector<QVariantList>& AColumns, qsizetype ARows,
                                   QString& AMessage, QString& ACode, qsizetype* AFailedRow, bool AKeep) {
  const TLibSQLite& l = Lib();
  sqlite3* db = static_cast<sqlite3*>(FConnection);
  if (AFailedRow) *AFailedRow = -1;
  auto fail = [&] {
    AMessage = QString::fromUtf8(l.errmsg(db));
    ACode = QString::number(l.extended_errcode(db));
    return false;
  };
  // Statements are kept only where their bindings can be cleared after the run.
  const bool keep = AKeep && l.clear_bindings;
  sqlite3_stmt* st = nullptr;
  if (keep) {
    // Taken out while it runs: a failure finalizes it, and it is not kept.
    std::lock_guard<std::mutex> guard(KeptWritesLock);
    const auto connection = KeptWrites.find(FConnection);
    if (connection != KeptWrites.end()) {
      const auto kept = connection->second.find(ASQL);
      if (kept != connection->second.end()) {
        st = kept->second;
        connection->second.erase(kept);
      }
    }
  }
  if (!st && (l.prepare16_v2(db, ASQL.utf16(), int(ASQL.size() * 2), &st, nullptr) != SQLITE_OK || !st)) {
    if (st) l.finalize(st);
    return fail();
  }
  for (qsizetype r = 0; r < ARows; ++r) {
    if (AFailedRow) *AFailedRow = r;
    for (size_t p = 0; p < AColumns.size(); ++p) {
      const QVariant& v = AColumns[p][r];
      const int index = int(p) + 1;
      int rc;
      if (v.isNull()) {
        rc = l.bind_null(st, index);
      } else if (v.metaType().id() == QMetaType::LongLong) {
        rc = l.bind_int64(st, index, v.toLongLong());
      } else if (v.metaType().id() == QMetaType::Double) {
        rc = l.bind_double(st, index, v.toDouble());
      } else if (v.metaType().id() == QMetaType::QString) {
        // The text stays alive in AColumns until the row has been stepped: bound in place.
        const QString& s = *static_cast<const QString*>(v.constData());
        rc = l.bind_text16(st, index, s.utf16(), int(s.size() * 2), nullptr);
      } else if (v.metaType().id() == QMetaType::QByteArray && l.bind_blob) {
        // Bytes as a blob, bound in place (a null array as NULL, an empty one as an empty blob,
        // as Qt's driver binds them).
        const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
        rc = b.isNull() ? l.bind_null(st, index) : l.bind_blob(st, index, b.constData(), int(b.size()), nullptr);
      } else {
        const QString s = v.toString();
        rc = l.bind_text16(st, index, s.utf16(), int(s.size() * 2), reinterpret_cast<void (*)(void*)>(intptr_t(-1)));
      }
      if (rc != SQLITE_OK) {
        fail();
        l.finalize(st);
        return false;
      }
    }
    if (l.step(st) != SQLITE_DONE) {
      fail();
      l.finalize(st);
      return false;
    }
    l.reset(st);
  }
  if (AFailedRow) *AFailedRow = -1;
  if (!keep) {
    l.finalize(st);
    return true;
  }
  // No binding of this run (texts bound in place) outlives it.
  l.clear_bindings(st);
  sqlite3_stmt* dropped = nullptr;
  {
    std::lock_guard<std::mutex> guard(KeptWritesLock);
    auto& kept = KeptWrites[FConnection];
    const auto same = kept.find(ASQL);
    if (same != kept.end()) {
      dropped = st;  // the text is kept already
    } else {
      if (kept.size() >= kKeptWrites) {
        dropped = kept.begin()->second;
        kept.erase(kept.begin());
      }
      kept.emplace(ASQL, st);
    }
  }
  if (dropped) l.finalize(dropped);
  return true;
}

namespace {
// The statement of a schema-version read ASQL on connection AConnection; null where it
// cannot be prepared.
sqlite3_stmt* PrepareVersionRead(const TLibSQLite& l, void* AConnection, const QString& ASQL) {
  sqlite3_stmt* st = nullptr;
  if (l.prepare16_v2(static_cast<sqlite3*>(AConnection), ASQL.utf16(), int(ASQL.size() * 2), &st, nullptr) != SQLITE_OK ||
      !st) {
    if (st) l.finalize(st);
    return nullptr;
  }
  return st;
}

// The version the statement AStatement reads (it is reset for the next read).
std::optional<qint64> ReadVersion(const TLibSQLite& l, sqlite3_stmt* AStatement) {
  std::optional<qint64> version;
  if (l.step(AStatement) == SQLITE_ROW) version = l.column_int64(AStatement, 0);
  l.reset(AStatement);
  return version;
}
}  // namespace

std::optional<qint64> TQXOSQLiteNative::SchemaVersion(void*& AStatement) const {
  const TLibSQLite& l = Lib();
  sqlite3_stmt* st = static_cast<sqlite3_stmt*>(AStatement);
  if (!st) {
    // Read from the table-valued pragma: a statement that reads the schema table checks the
    // connection's copy of the structure first and loads it again when another connection
    // changed it (the plain pragma does not), so statements prepared next see the change.
    st = PrepareVersionRead(l, FConnection, QStringLiteral("SELECT schema_version FROM pragma_schema_version"));
    if (!st) return std::nullopt;
    AStatement = st;
  }
  return ReadVersion(l, st);
}

std::optional<qint64> TQXOSQLiteNative::StoredSchemaVersion() const {
  const TLibSQLite& l = Lib();
  sqlite3_stmt* st = nullptr;
  {
    std::lock_guard<std::mutex> guard(KeptWritesLock);
    if (const auto kept = KeptVersionReads.find(FConnection); kept != KeptVersionReads.end()) st = kept->second;
  }
  if (!st) {
    // The plain pragma reads the counter from the file's header (taking the read lock as any
    // read does), but leaves the connection's copy of the structure as it is.
    st = PrepareVersionRead(l, FConnection, QStringLiteral("PRAGMA schema_version"));
    if (!st) return std::nullopt;
    std::lock_guard<std::mutex> guard(KeptWritesLock);
    KeptVersionReads[FConnection] = st;
  }
  return ReadVersion(l, st);
}

void TQXOSQLiteNative::Finalize(void* AStatement) {
  if (AStatement && Lib().finalize) Lib().finalize(static_cast<sqlite3_stmt*>(AStatement));
}

namespace {
bool IsAscii(const unsigned char* AText, int ALength) {
  unsigned char any = 0;
  for (int i = 0; i < ALength; ++i) any |= AText[i];
  return any < 0x80;
}
}  // namespace

bool TQXOSQLiteNative::RowReadsAvailable() { return Lib().RowReads; }

int TQXOSQLiteNative::ColumnCount(void* AStatement) {
  return Lib().column_count(static_cast<sqlite3_stmt*>(AStatement));
}

bool TQXOSQLiteNative::ColumnIsNull(void* AStatement, int AColumn) {
  return Lib().column_type(static_cast<sqlite3_stmt*>(AStatement), AColumn) == SQLITE_NULL;
}

QVariant TQXOSQLiteNative::ColumnValue(void* AStatement, int AColumn) {
  const TLibSQLite& l = Lib();
  sqlite3_stmt* st = static_cast<sqlite3_stmt*>(AStatement);
  // The same calls in the same order as Qt's driver (the text or blob before its length).
  switch (l.column_type(st, AColumn)) {
    case SQLITE_BLOB: {
      const char* bytes = static_cast<const char*>(l.column_blob(st, AColumn));
      return QByteArray(bytes, l.column_bytes(st, AColumn));
    }
    case SQLITE_INTEGER: return QVariant(qint64(l.column_int64(st, AColumn)));
    case SQLITE_FLOAT: return QVariant(l.column_double(st, AColumn));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    default: {
      // A text of ASCII characters only is the same in both forms: taken as it is, without
      // the library's translation into UTF-16 first.
      const unsigned char* utf8 = l.column_text(st, AColumn);
      const int length = l.column_bytes(st, AColumn);
      if (utf8 && IsAscii(utf8, length)) return QString::fromLatin1(reinterpret_cast<const char*>(utf8), length);
      const QChar* text = static_cast<const QChar*>(l.column_text16(st, AColumn));
      return QString(text, qsizetype(l.column_bytes16(st, AColumn)) / qsizetype(sizeof(QChar)));
    }
  }
}

void* TQXOSQLiteNative::ColumnCell(void* AStatement, int AColumn) {
  return Lib().column_value(static_cast<sqlite3_stmt*>(AStatement), AColumn);
}

TQXOSQLiteNative::TColumnKind TQXOSQLiteNative::CellKind(void* ACell) {
  switch (Lib().value_type(ACell)) {
    case SQLITE_BLOB: return TColumnKind::Blob;
    case SQLITE_INTEGER: return TColumnKind::Integer;
    case SQLITE_FLOAT: return TColumnKind::Float;
    case SQLITE_NULL: return TColumnKind::Null;
    default: return TColumnKind::Text;
  }
}

qint64 TQXOSQLiteNative::CellInteger(void* ACell) { return qint64(Lib().value_int64(ACell)); }

double TQXOSQLiteNative::CellReal(void* ACell) { return Lib().value_double(ACell); }

void TQXOSQLiteNative::CellTextInto(void* ACell, QString& AText) {
  const TLibSQLite& l = Lib();
  // As ColumnValue: the text before its length; ASCII characters are widened as they are
  // copied, and at the first other one the library's UTF-16 form is taken.
  const unsigned char* utf8 = l.value_text(ACell);
  const int length = l.value_bytes(ACell);
  if (utf8) {
    char16_t* out = WritableText(AText, length);
    int i = 0;
    while (i < length && utf8[i] < 0x80) {
      out[i] = char16_t(utf8[i]);
      ++i;
    }
    if (i == length) return;
  }
  const QChar* text = static_cast<const QChar*>(l.value_text16(ACell));
  const qsizetype size = qsizetype(l.value_bytes16(ACell)) / qsizetype(sizeof(QChar));
  if (text)
    AText.setUnicode(text, size);
  else
    AText.clear();
}

bool TQXOSQLiteNative::StepRow(void* AStatement, bool& AFailed, QString& AMessage, QString& ACode) {
  const TLibSQLite& l = Lib();
  sqlite3_stmt* st = static_cast<sqlite3_stmt*>(AStatement);
  AFailed = false;
  int res = l.step(st);
  if (res == SQLITE_ROW) return true;
  if (res == SQLITE_DONE) {
    l.reset(st);
    return false;
  }
  // As Qt's driver: the reset names the specific error of a generic one.
  const bool resetFirst = res == SQLITE_ERROR || res == SQLITE_CONSTRAINT;
  if (resetFirst) res = l.reset(st);
  const QSqlError error(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                        QString(static_cast<const QChar*>(l.errmsg16(l.db_handle(st)))), QSqlError::ConnectionError,
                        QString::number(res));
  if (!resetFirst) l.reset(st);
  AFailed = true;
  AMessage = error.text();
  ACode = error.nativeErrorCode();
  return false;
}

bool TQXOSQLiteNative::BoundRunsAvailable() { return Lib().BoundRuns; }

bool TQXOSQLiteNative::ParameterNames(void* AStatement, QStringList& ANames) {
  const TLibSQLite& l = Lib();
  sqlite3_stmt* st = static_cast<sqlite3_stmt*>(AStatement);
  ANames.clear();
  const int count = l.bind_parameter_count(st);
  for (int i = 1; i <= count; ++i) {
    const char* name = l.bind_parameter_name(st, i);
    if (!name || name[0] != ':') return false;
    ANames.append(QString::fromUtf8(name + 1));
  }
  return true;
}

namespace {
// A character of a placeholder's name for Qt's driver: ASCII letters, digits and "_".
bool IsPlainNameChar(QChar AChar) {
  const char16_t u = AChar.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}
}  // namespace

bool TQXOSQLiteNative::PlainNamedPlaceholders(const QString& ASQL, QStringList& ANames) {
  ANames.clear();
  const qsizetype n = ASQL.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = ASQL[i];
    if (c == u'\'' || c == u'"') {
      // A doubled quote ends the quoted part and starts the next one: the same for both.
      for (++i; i < n && ASQL[i] != c; ++i) {
      }
      if (i >= n) return false;
      continue;
    }
    if (c == u'?' || c == u'`' || c == u'[') return false;
    if (c != u':') continue;
    if (i + 1 >= n || !IsPlainNameChar(ASQL[i + 1]) || (i > 0 && ASQL[i - 1] == u':')) return false;
    qsizetype j = i + 1;
    while (j < n && IsPlainNameChar(ASQL[j])) ++j;
    ANames.append(ASQL.mid(i + 1, j - i - 1));
    i = j - 1;
  }
  return true;
}

bool TQXOSQLiteNative::BindsLikeQt(const QVariant& AValue) {
  if (AValue.isNull()) return true;
  switch (AValue.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double: return true;
    default: return false;
  }
}

bool TQXOSQLiteNative::RunBound(void* AStatement, const std::vector<const QVariant*>& AValues, bool& ARow,
                                QString& AMessage, QString& ACode) {
  const TLibSQLite& l = Lib();
  sqlite3_stmt* st = static_cast<sqlite3_stmt*>(AStatement);
  ARow = false;
  // The driver's error of a step before the rows: its description, the library's message
  // and the result code.
  auto fail = [&](const char* ADescription, int ACodeValue) {
    const QSqlError error(QCoreApplication::translate("QSQLiteResult", ADescription),
                          QString(static_cast<const QChar*>(l.errmsg16(l.db_handle(st)))), QSqlError::StatementError,
                          QString::number(ACodeValue));
    AMessage = error.text();
    ACode = error.nativeErrorCode();
    return false;
  };
  int res = l.reset(st);
  if (res != SQLITE_OK) return fail("Unable to reset statement", res);
  for (size_t i = 0; i < AValues.size(); ++i) {
    const QVariant& v = *AValues[i];
    const int index = int(i) + 1;
    if (v.isNull()) {
      res = l.bind_null(st, index);
    } else {
      switch (v.metaType().id()) {
        case QMetaType::QString: {
          const QString& text = *static_cast<const QString*>(v.constData());
          res = text.isNull() ? l.bind_null(st, index)
                              : l.bind_text16(st, index, text.unicode(), int(text.size() * sizeof(QChar)), nullptr);
          break;
        }
        case QMetaType::Int: res = l.bind_int64(st, index, v.toInt()); break;
        case QMetaType::Double: res = l.bind_double(st, index, v.toDouble()); break;
        default: res = l.bind_int64(st, index, v.toLongLong()); break;
      }
    }
    if (res != SQLITE_OK) return fail("Unable to bind parameters", res);
  }
  bool failed = false;
  ARow = StepRow(AStatement, failed, AMessage, ACode);
  return !failed;
}

void TQXOSQLiteNative::ResetAndClear(void* AStatement) {
  const TLibSQLite& l = Lib();
  l.reset(static_cast<sqlite3_stmt*>(AStatement));
  l.clear_bindings(static_cast<sqlite3_stmt*>(AStatement));
}
