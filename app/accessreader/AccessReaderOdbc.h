#pragma once
// The ODBC side of the Access reader program (main.cpp): one read-only connection to a file
// over unixODBC and the mdbtools driver, its table names and the rows of one table written in
// the form of gis/kit/GISAccessForm.h. Every ODBC handle is held by an object that frees it, so
// a connection refused part way frees what it had allocated. Qt Core and unixODBC only.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QString>

#include "gis/kit/GISAccessForm.h"

namespace accessreader {

inline constexpr char kDriverName[] = "MDBTools";

// Why the file cannot be read: one of the failures of the form, with its arguments.
struct TFailure {
  quint16 Number;
  QList<QByteArray> Arguments;
};

// The standard output, written in blocks; a failed write ends the program with exit code 2
// (the caller sees no 'E' and no 'F' and names the exit code).
class TOutput {
 public:
  void Add(char ATag, QByteArrayView APayload = {}) {
    GISAccessForm::AppendRecord(FBuffer, ATag, APayload);
    if (FBuffer.size() >= (1 << 16)) Flush();
  }
  void Flush() {
    if (!FBuffer.isEmpty() && std::fwrite(FBuffer.constData(), 1, size_t(FBuffer.size()), stdout) != size_t(FBuffer.size()))
      std::_Exit(GISAccessForm::ExitUnreadable);
    FBuffer.clear();
    if (std::fflush(stdout) != 0) std::_Exit(GISAccessForm::ExitUnreadable);
  }

 private:
  QByteArray FBuffer;
};

inline QByteArray Diagnostic(SQLSMALLINT AType, SQLHANDLE AHandle) {
  QByteArray lines;
  for (SQLSMALLINT i = 1; i <= 5; ++i) {
    SQLCHAR state[6] = {0};
    SQLCHAR text[512] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(AType, AHandle, i, state, &native, text, sizeof text, &length))) break;
    const QByteArray line = QByteArray(reinterpret_cast<const char*>(text)).trimmed();
    if (line.isEmpty()) continue;
    if (!lines.isEmpty()) lines += ' ';
    lines += line;
  }
  return lines;
}

[[noreturn]] inline void FailWith(SQLSMALLINT AType, SQLHANDLE AHandle) {
  const QByteArray reason = Diagnostic(AType, AHandle);
  if (reason.isEmpty()) throw TFailure{GISAccessForm::FailNoReason, {}};
  throw TFailure{GISAccessForm::FailDriverText, {reason}};
}

inline bool DriverInstalled(SQLHENV AEnv) {
  SQLCHAR name[256];
  SQLCHAR attributes[1024];
  SQLSMALLINT nameLength = 0, attributesLength = 0;
  SQLUSMALLINT direction = SQL_FETCH_FIRST;
  while (SQL_SUCCEEDED(SQLDrivers(AEnv, direction, name, sizeof name, &nameLength, attributes, sizeof attributes,
                                  &attributesLength))) {
    if (qstricmp(reinterpret_cast<const char*>(name), kDriverName) == 0) return true;
    direction = SQL_FETCH_NEXT;
  }
  return false;
}

// One ODBC handle, freed with this object: a connection that fails part way frees what it
// had allocated.
template <SQLSMALLINT Type>
class THandle {
 public:
  THandle() = default;
  ~THandle() { Free(); }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  void Free() {
    if (FHandle != SQL_NULL_HANDLE) SQLFreeHandle(Type, FHandle);
    FHandle = SQL_NULL_HANDLE;
  }
  SQLHANDLE* Out() {
    Free();
    return &FHandle;
  }
  SQLHANDLE Get() const { return FHandle; }

 private:
  SQLHANDLE FHandle = SQL_NULL_HANDLE;
};

// One read-only connection to a file; every handle is freed with it, also when it fails.
class TAccessConnection {
 public:
  explicit TAccessConnection(const QString& AFileName) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, FEnv.Out())))
      throw TFailure{GISAccessForm::FailNoDriver, {}};
    SQLSetEnvAttr(FEnv.Get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!QFileInfo(AFileName).isFile()) throw TFailure{GISAccessForm::FailNoSuchFile, {}};
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, FEnv.Get(), FConnection.Out()))) FailWith(SQL_HANDLE_ENV, FEnv.Get());
    // A path with the separators of the connection text cannot be named in it.
    if (AFileName.contains(u';') || AFileName.contains(u'{') || AFileName.contains(u'}') || AFileName.contains(u'='))
      throw TFailure{GISAccessForm::FailNameInText, {}};
    const QByteArray text = (QStringLiteral("DRIVER={%1};DBQ=%2;").arg(QLatin1String(kDriverName), AFileName)).toUtf8();
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    if (!SQL_SUCCEEDED(SQLDriverConnect(FConnection.Get(), nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData())),
                                        SQL_NTS, out, sizeof out, &outLength, SQL_DRIVER_NOPROMPT))) {
      // Asked only now: the driver manager keeps a little of every driver list it reads.
      if (!DriverInstalled(FEnv.Get())) throw TFailure{GISAccessForm::FailNoDriver, {}};
      FailWith(SQL_HANDLE_DBC, FConnection.Get());
    }
    FConnected = true;
  }
  ~TAccessConnection() {
    FStatement.Free();
    if (FConnected) SQLDisconnect(FConnection.Get());
  }
  TAccessConnection(const TAccessConnection&) = delete;
  TAccessConnection& operator=(const TAccessConnection&) = delete;

  // A new statement (the last one freed).
  SQLHSTMT Statement() {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, FConnection.Get(), FStatement.Out())))
      FailWith(SQL_HANDLE_DBC, FConnection.Get());
    return FStatement.Get();
  }

 private:
  // Freed in the reverse order: the statement, the connection, the environment.
  THandle<SQL_HANDLE_ENV> FEnv;
  THandle<SQL_HANDLE_DBC> FConnection;
  THandle<SQL_HANDLE_STMT> FStatement;
  bool FConnected = false;
};

// A text column of the current row, read in pieces; false for a value that is not set.
inline bool TextValue(SQLHSTMT AStatement, SQLUSMALLINT AColumn, QByteArray& AValue, const QByteArray& AColumnName = {}) {
  AValue.clear();
  char chunk[1024];
  for (;;) {
    SQLLEN indicator = 0;
    const SQLRETURN r = SQLGetData(AStatement, AColumn, SQL_C_CHAR, chunk, sizeof chunk, &indicator);
    if (r == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(r)) FailWith(SQL_HANDLE_STMT, AStatement);
    if (indicator == SQL_NULL_DATA) return false;
    const qsizetype got = (indicator == SQL_NO_TOTAL || indicator >= SQLLEN(sizeof chunk)) ? qsizetype(sizeof chunk - 1)
                                                                                            : qsizetype(std::max<SQLLEN>(indicator, 0));
    AValue.append(chunk, got);
    if (AValue.size() > qsizetype(GISAccessForm::MaxValueBytes)) throw TFailure{GISAccessForm::FailValueTooLong, {AColumnName}};
    if (r == SQL_SUCCESS) break;
  }
  return true;
}

// A table name of the file that goes into the statement in brackets: any name the file
// lists (blanks, hyphens, letters beyond ASCII), but none that could close the brackets or
// holds a control character.
inline bool IsBracketableTableName(const QByteArray& AName) {
  if (AName.isEmpty() || AName.size() > 256) return false;
  for (const char c : AName)
    if (c == '[' || c == ']' || (static_cast<unsigned char>(c) < 0x20) || c == 0x7F) return false;
  return true;
}

inline QList<QByteArray> TableNames(TAccessConnection& AConnection) {
  SQLHSTMT st = AConnection.Statement();
  SQLCHAR type[] = "TABLE";
  if (!SQL_SUCCEEDED(SQLTables(st, nullptr, 0, nullptr, 0, nullptr, 0, type, SQL_NTS))) FailWith(SQL_HANDLE_STMT, st);
  QList<QByteArray> names;
  QByteArray name, kind;
  while (SQL_SUCCEEDED(SQLFetch(st))) {
    const bool hasName = TextValue(st, 3, name);
    const bool hasKind = TextValue(st, 4, kind);
    // The driver lists the system tables with the others.
    if (!hasName || qstrnicmp(name.constData(), "MSys", 4) == 0) continue;
    if (hasKind && qstricmp(kind.constData(), "TABLE") != 0) continue;
    names << name;
  }
  return names;
}

inline void WriteTable(TAccessConnection& AConnection, const QByteArray& ATableName, TOutput& AOut) {
  QByteArray name;
  int listed = 0;
  for (const QByteArray& t : TableNames(AConnection))
    if (QString::fromUtf8(t).compare(QString::fromUtf8(ATableName), Qt::CaseInsensitive) == 0) {
      name = t;
      ++listed;
    }
  if (name.isEmpty() || !IsBracketableTableName(name)) throw TFailure{GISAccessForm::FailTableName, {}};
  // The driver finds a table of its statement by the name it lists: where it lists several
  // under one name (a "?" for each character it cannot read, a letter's case aside), it would
  // read the first of them for each, so none is read.
  if (listed > 1) throw TFailure{GISAccessForm::FailTableNameShared, {QByteArray::number(listed), name}};
  SQLHSTMT st = AConnection.Statement();
  const QByteArray sql = "SELECT * FROM [" + name + ']';
  if (!SQL_SUCCEEDED(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.constData())), SQL_NTS)))
    FailWith(SQL_HANDLE_STMT, st);
  SQLSMALLINT count = 0;
  if (!SQL_SUCCEEDED(SQLNumResultCols(st, &count))) FailWith(SQL_HANDLE_STMT, st);
  count = std::clamp<SQLSMALLINT>(count, 0, SQLSMALLINT(GISAccessForm::MaxColumns));
  QList<QByteArray> columnNames;
  for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(count); ++c) {
    SQLCHAR columnName[256] = {0};
    SQLSMALLINT nameLength = 0, sqlType = 0, decimals = 0, nullable = 0;
    SQLULEN size = 0;
    if (!SQL_SUCCEEDED(SQLDescribeCol(st, c, columnName, sizeof columnName, &nameLength, &sqlType, &size, &decimals,
                                      &nullable)))
      FailWith(SQL_HANDLE_STMT, st);
    columnNames << QByteArray(reinterpret_cast<const char*>(columnName));
    AOut.Add(GISAccessForm::TagColumn,
             GISAccessForm::ColumnPayload(sqlType, quint32(std::min<SQLULEN>(size, 0xffffffffu)), decimals, columnNames.last()));
  }
  QByteArray value;
  for (;;) {
    const SQLRETURN r = SQLFetch(st);
    if (r == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(r)) FailWith(SQL_HANDLE_STMT, st);
    AOut.Add(GISAccessForm::TagRow);
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(count); ++c) {
      if (TextValue(st, c, value, columnNames[c - 1]))
        AOut.Add(GISAccessForm::TagValue, value);
      else
        AOut.Add(GISAccessForm::TagNull);
    }
  }
}

}  // namespace accessreader
