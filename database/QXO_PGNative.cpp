#include "database/QXO_PGNative.h"
#include "database/QXO_PGNativeSteps.h"

#include <dlfcn.h>

#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QVariant>
#include <charconv>
#include <mutex>
#include <type_traits>
#include <unordered_map>

namespace {
// The client library's C interface, as far as it is used here (libpq.so.5).
struct PGconn;
struct PGresult;
using Oid = unsigned int;
enum : int {
  PGRES_COMMAND_OK = 1,
  PGRES_TUPLES_OK = 2,
  PGRES_COPY_IN = 4,
  PGRES_FATAL_ERROR = 7,
  PGRES_PIPELINE_SYNC = 10,
  PGRES_PIPELINE_ABORTED = 11,
};
constexpr int PG_DIAG_SQLSTATE = 'C';

struct TLibPQ {
  PGresult* (*PQprepare)(PGconn*, const char*, const char*, int, const Oid*) = nullptr;
  int (*PQsendQueryPrepared)(PGconn*, const char*, int, const char* const*, const int*, const int*, int) = nullptr;
  int (*PQenterPipelineMode)(PGconn*) = nullptr;
  int (*PQexitPipelineMode)(PGconn*) = nullptr;
  int (*PQpipelineSync)(PGconn*) = nullptr;
  PGresult* (*PQgetResult)(PGconn*) = nullptr;
  int (*PQresultStatus)(const PGresult*) = nullptr;
  char* (*PQresultErrorMessage)(const PGresult*) = nullptr;
  char* (*PQresultErrorField)(const PGresult*, int) = nullptr;
  void (*PQclear)(PGresult*) = nullptr;
  char* (*PQerrorMessage)(const PGconn*) = nullptr;
  PGresult* (*PQexec)(PGconn*, const char*) = nullptr;
  int (*PQsendQuery)(PGconn*, const char*) = nullptr;
  int (*PQsendQueryParams)(PGconn*, const char*, int, const Oid*, const char* const*, const int*, const int*,
                           int) = nullptr;
  int (*PQputCopyData)(PGconn*, const char*, int) = nullptr;
  int (*PQputCopyEnd)(PGconn*, const char*) = nullptr;
  PGresult* (*PQexecParams)(PGconn*, const char*, int, const Oid*, const char* const*, const int*, const int*,
                            int) = nullptr;
  int (*PQntuples)(const PGresult*) = nullptr;
  char* (*PQgetvalue)(const PGresult*, int, int) = nullptr;
  int (*PQgetlength)(const PGresult*, int, int) = nullptr;
  int (*PQgetisnull)(const PGresult*, int, int) = nullptr;
  Oid (*PQftype)(const PGresult*, int) = nullptr;
  int (*PQsendPrepare)(PGconn*, const char*, const char*, int, const Oid*) = nullptr;
  int (*PQtransactionStatus)(const PGconn*) = nullptr;
  int (*PQbackendPID)(const PGconn*) = nullptr;
  bool Complete = false;
};

const TLibPQ& LibPQ() {
  static const TLibPQ lib = [] {
    TLibPQ l;
    // The library the Qt driver loaded; loading it here only when the driver has not yet.
    void* h = dlopen("libpq.so.5", RTLD_NOW | RTLD_NOLOAD);
    if (!h) h = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
    if (!h) return l;
    bool all = true;
    auto get = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, name));
      all = all && fn;
    };
    get(l.PQprepare, "PQprepare");
    get(l.PQsendQueryPrepared, "PQsendQueryPrepared");
    get(l.PQenterPipelineMode, "PQenterPipelineMode");
    get(l.PQexitPipelineMode, "PQexitPipelineMode");
    get(l.PQpipelineSync, "PQpipelineSync");
    get(l.PQgetResult, "PQgetResult");
    get(l.PQresultStatus, "PQresultStatus");
    get(l.PQresultErrorMessage, "PQresultErrorMessage");
    get(l.PQresultErrorField, "PQresultErrorField");
    get(l.PQclear, "PQclear");
    get(l.PQerrorMessage, "PQerrorMessage");
    get(l.PQexec, "PQexec");
    get(l.PQsendQuery, "PQsendQuery");
    get(l.PQsendQueryParams, "PQsendQueryParams");
    get(l.PQputCopyData, "PQputCopyData");
    get(l.PQputCopyEnd, "PQputCopyEnd");
    get(l.PQexecParams, "PQexecParams");
    get(l.PQntuples, "PQntuples");
    get(l.PQgetvalue, "PQgetvalue");
    get(l.PQgetlength, "PQgetlength");
    get(l.PQgetisnull, "PQgetisnull");
    get(l.PQftype, "PQftype");
    get(l.PQsendPrepare, "PQsendPrepare");
    get(l.PQtransactionStatus, "PQtransactionStatus");
    get(l.PQbackendPID, "PQbackendPID");
    l.Complete = all;
    return l;
  }();
  return lib;
}

PGconn* Conn(void* p) { return static_cast<PGconn*>(p); }

void SetError(TQXOPGError& AError, const PGresult* r, PGconn* c) {
  const TLibPQ& pq = LibPQ();
  const char* msg = r ? pq.PQresultErrorMessage(r) : nullptr;
  if (!msg || !*msg) msg = pq.PQerrorMessage(c);
  AError.Message = QString::fromUtf8(msg ? msg : "").trimmed();
  const char* state = r ? pq.PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  AError.SQLState = QString::fromLatin1(state ? state : "");
  if (AError.Message.isEmpty()) AError.Message = QStringLiteral("PostgreSQL: no answer");
}

// Reads all results of one statement; false (with the first error) when one failed or none came.
bool ConsumeStatement(PGconn* c, TQXOPGError& AError, bool& AFailed) {
  const TLibPQ& pq = LibPQ();
  bool any = false;
  while (PGresult* r = pq.PQgetResult(c)) {
    any = true;
    const int st = pq.PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && !AFailed) {
      if (st != PGRES_PIPELINE_ABORTED) SetError(AError, r, c);
      AFailed = true;
    }
    pq.PQclear(r);
  }
  return any;
}

// A value in COPY's text form: backslash, tab, line feed and carriage return escaped; \N is NULL.
void AppendCopyValue(QByteArray& AOut, const TQXOPGValue& AValue) {
  if (!AValue) {
    AOut += "\\N";
    return;
  }
  for (char ch : *AValue) {
    switch (ch) {
      case '\\': AOut += "\\\\"; break;
      case '\t': AOut += "\\t"; break;
      case '\n': AOut += "\\n"; break;
      case '\r': AOut += "\\r"; break;
      default: AOut += ch; break;
    }
  }
}
}  // namespace

namespace {
// The client library's handle of an open connection of Qt's PostgreSQL driver; else none.
void* HandleOf(const QSqlDatabase& ADatabase) {
  if (ADatabase.driverName() != QLatin1String("QPSQL") || !ADatabase.isOpen() || !ADatabase.driver()) return nullptr;
  const QVariant h = ADatabase.driver()->handle();
  // Qt names the handle's type after libpq's structure ("pg_conn*", "PGconn*" in some builds).
  if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)) return nullptr;
  void* conn = *static_cast<void* const*>(h.constData());
  return conn && LibPQ().Complete ? conn : nullptr;
}
}  // namespace

std::optional<TQXOPGNative> TQXOPGNative::For(const QSqlDatabase& ADatabase) {
  void* conn = HandleOf(ADatabase);
  if (!conn) return {};
  return TQXOPGNative(conn);
}

QString TQXOPGNative::NumberedPlaceholders(const QString& ASQL, QStringList* AOrder, QChar AMark) {
  QString out;
  out.reserve(ASQL.size());
  int number = 0;
  const qsizetype n = ASQL.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = ASQL[i];
    if (c == u'\'' || c == u'"') {
      const qsizetype start = i;
      for (++i; i < n && ASQL[i] != c; ++i) {
      }
      out += ASQL.mid(start, i - start + 1);
      continue;
    }
    if (c == u':' && i + 1 < n && ASQL[i + 1] == u':') {
      out += QStringLiteral("::");
      ++i;
      continue;
    }
    qsizetype j = i + 1;
    if (c != u':' || j >= n || !ASQL[j].isLetter()) {
      out += c;
      continue;
    }
    while (j < n && (ASQL[j].isLetterOrNumber() || ASQL[j] == u'_')) ++j;
    if (AOrder) AOrder->append(ASQL.mid(i + 1, j - i - 1));
    out += AMark + QString::number(++number);
    i = j - 1;
  }
  return out;
}

bool TQXOPGNative::ExecuteRows(const QString& ASQL, const std::vector<std::vector<TQXOPGValue>>& ARows,
                               TQXOPGError& AError, const QByteArray& ABefore, const QByteArray& AAfter,
                               bool* ABeforeRan) {
  const TLibPQ& pq = LibPQ();
  PGconn* c = Conn(FConnection);
  if (ABeforeRan) *ABeforeRan = false;
  const int params = ARows.empty() ? 0 : int(ARows.front().size());
  const QByteArray sql = ASQL.toUtf8();
  // Executions go out in pipelines of at most 1000: few round trips, and the answers of one
  // pipeline are small enough never to fill the socket while the next one is being sent. The
  // first pipeline prepares the statement (after ABefore), the last one ends with AAfter.
  constexpr size_t kPipeline = 1000;
  std::vector<const char*> values(static_cast<size_t>(params));
  std::vector<int> lengths(static_cast<size_t>(params));
  for (size_t start = 0; start == 0 || start < ARows.size(); start += kPipeline) {
    const size_t end = qMin(ARows.size(), start + kPipeline);
    if (!pq.PQenterPipelineMode(c)) {
      SetError(AError, nullptr, c);
      return false;
    }
    // What was sent, in order: 'b' ABefore, 'p' the preparation, 'e' an execution, 'a' AAfter.
    std::vector<char> sent;
    sent.reserve(end - start + 3);
    bool failed = false;
    const auto sendText = [&](const QByteArray& AText, char AKind) {
      if (failed || AText.isEmpty()) return;
      if (pq.PQsendQueryParams(c, AText.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
        sent.push_back(AKind);
      else
        failed = true;
    };
    if (start == 0) {
      sendText(ABefore, 'b');
      if (!failed) {
        if (pq.PQsendPrepare(c, "", sql.constData(), params, nullptr))
          sent.push_back('p');
        else
          failed = true;
      }
    }
    for (size_t r = start; r < end && !failed; ++r) {
      for (int p = 0; p < params; ++p) {
        const TQXOPGValue& v = ARows[r][size_t(p)];
        values[size_t(p)] = v ? v->constData() : nullptr;
        lengths[size_t(p)] = v ? int(v->size()) : 0;
      }
      if (!pq.PQsendQueryPrepared(c, "", params, values.data(), lengths.data(), nullptr, 0)) {
        failed = true;
        break;
      }
      sent.push_back('e');
    }
    if (end >= ARows.size()) sendText(AAfter, 'a');
    if (failed) SetError(AError, nullptr, c);
    const bool synced = pq.PQpipelineSync(c) == 1;
    for (char item : sent) {
      bool itemFailed = false;
      TQXOPGError itemError;
      if (!ConsumeStatement(c, itemError, itemFailed)) {
        // No answer at all: the connection is gone, nothing further comes.
        if (!failed) SetError(AError, nullptr, c);
        failed = true;
        break;
      }
      if (item == 'b' && !itemFailed && ABeforeRan) *ABeforeRan = true;
      if (itemFailed && !failed) {
        failed = true;
        AError = itemError.Message.isEmpty() ? TQXOPGError{QStringLiteral("PostgreSQL: no answer"), {}} : itemError;
      }
    }
    if (synced)
      if (PGresult* s = pq.PQgetResult(c)) pq.PQclear(s);  // the pipeline's end
    pq.PQexitPipelineMode(c);
    if (failed) return false;
  }
  return true;
}

namespace {
// Reads the results of a query text up to its next COPY: true when the server waits for that
// COPY's rows. The statements that completed before it count in ADone; the first failure
// goes to AError (the server runs nothing of the text after it). A COPY that comes after a
// failure of the caller's is ended unfinished.
bool ReadToNextCopy(PGconn* c, TQXOPGError& AError, bool& AFailed, int* ADone) {
  const TLibPQ& pq = LibPQ();
  while (PGresult* r = pq.PQgetResult(c)) {
    const int st = pq.PQresultStatus(r);
    if (st == PGRES_COPY_IN) {
      pq.PQclear(r);
      if (!AFailed) return true;
      pq.PQputCopyEnd(c, "the rows before could not be written");
      continue;
    }
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
      if (ADone && !AFailed) ++*ADone;
    } else if (!AFailed) {
      SetError(AError, r, c);
      AFailed = true;
    }
    pq.PQclear(r);
  }
  return false;
}

// Reads the results after a COPY's end: true (ANextCopy set) where the text's next COPY waits
// for rows and the caller has them (ANextCopy given); a further COPY the caller has no rows
// for is ended unfinished, which fails the text.
bool ReadCopyResults(PGconn* c, TQXOPGError& AError, bool& AFailed, bool* ANextCopy) {
  while (ReadToNextCopy(c, AError, AFailed, nullptr)) {
    if (ANextCopy) {
      *ANextCopy = true;
      return true;
    }
    AError = {QStringLiteral("PostgreSQL: a further COPY was not expected"), {}};
    AFailed = true;
    LibPQ().PQputCopyEnd(c, "no rows were expected for this COPY");
  }
  return false;
}
}  // namespace

bool TQXOPGNative::CopyBegin(const QString& AStatements, TQXOPGError& AError, int* ADone) {
  const TLibPQ& pq = LibPQ();
  PGconn* c = Conn(FConnection);
  if (ADone) *ADone = 0;
  if (!pq.PQsendQuery(c, AStatements.toUtf8().constData())) {
    SetError(AError, nullptr, c);
    return false;
  }
  bool failed = false;
  if (ReadToNextCopy(c, AError, failed, ADone)) return true;
  if (!failed) AError = {QStringLiteral("PostgreSQL: the statements hold no COPY"), {}};
  return false;
}

bool TQXOPGNative::CopyPut(const std::vector<std::vector<TQXOPGValue>>& ARows, TQXOPGError& AError) {
  const TLibPQ& pq = LibPQ();
  PGconn* c = Conn(FConnection);
  QByteArray chunk;
  chunk.reserve(1 << 18);
  auto send = [&] {
    if (pq.PQputCopyData(c, chunk.constData(), int(chunk.size())) == 1) {
      chunk.clear();
      return true;
    }
    SetError(AError, nullptr, c);
    return false;
  };
  for (const auto& row : ARows) {
    for (size_t p = 0; p < row.size(); ++p) {
      if (p) chunk += '\t';
      AppendCopyValue(chunk, row[p]);
    }
    chunk += '\n';
    if (chunk.size() >= (1 << 18) && !send()) return false;
  }
  return chunk.isEmpty() || send();
}

bool TQXOPGNative::CopyEnd(bool AAbort, TQXOPGError& AError, bool* ANextCopy) {
  const TLibPQ& pq = LibPQ();
  PGconn* c = Conn(FConnection);
  if (ANextCopy) *ANextCopy = false;
  bool failed = pq.PQputCopyEnd(c, AAbort ? "the rows could not be prepared" : nullptr) != 1;
  if (failed) SetError(AError, nullptr, c);
  if (ReadCopyResults(c, AError, failed, AAbort ? nullptr : ANextCopy)) return true;
  return !failed && !AAbort;
}

bool TQXOPGNative::CopySendEnd(TQXOPGError& AError) {
  PGconn* c = Conn(FConnection);
  if (LibPQ().PQputCopyEnd(c, nullptr) == 1) return true;
  SetError(AError, nullptr, c);
  return false;
}

bool TQXOPGNative::CopyCollect(TQXOPGError& AError) {
  bool failed = false;
  ReadCopyResults(Conn(FConnection), AError, failed, nullptr);
  return !failed;
}

namespace {
// The client library's connection of ADatabase for the steps below; none (AError set) where
// it is none of Qt's PostgreSQL driver.
PGconn* AnsweringConn(const QSqlDatabase& ADatabase, TQXOPGError& AError) {
  void* conn = HandleOf(ADatabase);
  if (!conn) AError = {QStringLiteral("PostgreSQL: no answer"), {}};
  return conn ? Conn(conn) : nullptr;
}
}  // namespace

bool QXO_PGSendStatements(const QSqlDatabase& ADatabase, const QString& AStatements, TQXOPGError& AError) {
  PGconn* c = AnsweringConn(ADatabase, AError);
  if (!c) return false;
  if (LibPQ().PQsendQuery(c, AStatements.toUtf8().constData())) return true;
  SetError(AError, nullptr, c);
  return false;
}

bool QXO_PGReadToFirstCopy(const QSqlDatabase& ADatabase, TQXOPGError& AError, int& ADone) {
  ADone = 0;
  PGconn* c = AnsweringConn(ADatabase, AError);
  if (!c) return false;
  bool failed = false;
  if (ReadToNextCopy(c, AError, failed, &ADone)) return true;
  if (!failed) AError = {QStringLiteral("PostgreSQL: the statements hold no COPY"), {}};
  return false;
}

bool QXO_PGReadToNextCopy(const QSqlDatabase& ADatabase, TQXOPGError& AError, bool& ANextWaits) {
  ANextWaits = false;
  PGconn* c = AnsweringConn(ADatabase, AError);
  if (!c) return false;
  bool failed = false;
  if (ReadCopyResults(c, AError, failed, &ANextWaits)) return true;
  return !failed;
}

bool QXO_PGExecuteReadValue(const QSqlDatabase& ADatabase, const QByteArray& AStatements,
                            std::optional<QString>& AValue, TQXOPGError& AError) {
  AValue.reset();
  PGconn* c = AnsweringConn(ADatabase, AError);
  if (!c) return false;
  const TLibPQ& pq = LibPQ();
  // The answer of a text of several statements is its last statement's, or its first failure.
  PGresult* r = pq.PQexec(c, AStatements.constData());
  const bool ok = r && (pq.PQresultStatus(r) == PGRES_COMMAND_OK || pq.PQresultStatus(r) == PGRES_TUPLES_OK);
  if (!ok)
    SetError(AError, r, c);
  else if (pq.PQresultStatus(r) == PGRES_TUPLES_OK && pq.PQntuples(r) > 0 &&
           !pq.PQgetisnull(r, 0, 0))
    AValue = QString::fromUtf8(pq.PQgetvalue(r, 0, 0), pq.PQgetlength(r, 0, 0));
  if (r) pq.PQclear(r);
  return ok;
}

bool TQXOPGNative::ExecuteBinaryValue(const QString& ASQL, const QByteArray& AValue, TQXOPGError& AError) {
  const TLibPQ& pq = LibPQ();
  PGconn* c = Conn(FConnection);
  const char* values[1] = {AValue.constData()};
  const int lengths[1] = {int(AValue.size())};
  const int formats[1] = {1};
  PGresult* r = pq.PQexecParams(c, ASQL.toUtf8().constData(), 1, nullptr, values, lengths, formats, 0);
  const bool ok = r && pq.PQresultStatus(r) == PGRES_COMMAND_OK;
  if (!ok) SetError(AError, r, c);
  if (r) pq.PQclear(r);
  return ok;
}

bool TQXOPGNative::ReadBinaryValue(const QString& ASQL, std::optional<QByteArray>& AValue, bool& AFound,
                                   TQXOPGError& AError) {
  const TLibPQ& pq = LibPQ();
  PGconn* c = Conn(FConnection);
  AValue.reset();
  AFound = false;
  PGresult* r = pq.PQexecParams(c, ASQL.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 1);
  const bool ok = r && pq.PQresultStatus(r) == PGRES_TUPLES_OK;
  if (!ok) {
    SetError(AError, r, c);
  } else if (pq.PQntuples(r) > 0) {
    AFound = true;
    constexpr Oid kByteaOid = 17;  // only a bytea column's binary form is its bytes as stored
    if (pq.PQftype(r, 0) == kByteaOid)
      AValue = pq.PQgetisnull(r, 0, 0) ? QByteArray() : QByteArray(pq.PQgetvalue(r, 0, 0), pq.PQgetlength(r, 0, 0));
  }
  if (r) pq.PQclear(r);
  return ok;
}

bool TQXOPGNative::ParsesOneStatement(const QByteArray& ASQL, TQXOPGError& AError) {
  const TLibPQ& pq = LibPQ();
  PGconn* c = Conn(FConnection);
  PGresult* r = pq.PQprepare(c, "", ASQL.constData(), 0, nullptr);
  const bool ok = r && pq.PQresultStatus(r) == PGRES_COMMAND_OK;
  if (!ok) SetError(AError, r, c);
  if (r) pq.PQclear(r);
  return ok;
}

namespace {
// Literals of a write statement written by the layer ("(PRJ_ID = 'P1') AND (LOCID = 5)",
// "VALUES ('P1',5,$1,...)") become parameters, so that the saves of many objects share one
// prepared statement. Only INSERT, UPDATE and DELETE texts without sub-selects, casts,
// function calls, comments, ordering or limits are lifted, and only a text in apostrophes or
// a whole unsigned integer standing right after "=", "(" or ",": there a parameter takes the
// type the literal would get. False (AOut untouched) where the text does not qualify.
bool LiftLiterals(const QByteArray& ASQL, int AFirstNumber, QByteArray& AOut, std::vector<QByteArray>& AValues,
                  std::vector<bool>* ATexts = nullptr) {
  const QByteArray upper = ASQL.trimmed().toUpper();
  if (!upper.startsWith("INSERT ") && !upper.startsWith("UPDATE ") && !upper.startsWith("DELETE ")) return false;
  for (const char* refused : {"SELECT", "ORDER", "LIMIT", "GROUP", "RETURNING", "::", ";", "--", "/*", "\"", "\\"})
    if (upper.contains(refused)) return false;
  auto word = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; };
  // Runs once for every statement of a save: the text is walked without a copy of each word.
  QByteArray out;
  out.reserve(ASQL.size() + 16);
  std::vector<QByteArray> values;
  std::vector<bool> texts;
  int number = AFirstNumber;
  const auto addParameter = [&] {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, ++number).ptr;
    out += '$';
    out.append(digits, end - digits);
  };
  char significant = 0;   // the last character that is no blank
  QByteArrayView lastWord, wordBefore;
  const char* const sql = ASQL.constData();
  const qsizetype n = ASQL.size();
  for (qsizetype i = 0; i < n;) {
    const char c = sql[i];
    const bool afterOperator = significant == '=' || significant == '(' || significant == ',';
    const char raw = i > 0 ? sql[i - 1] : ' ';
    if (c == '\'') {
      const bool lift = afterOperator && !word(raw);
      QByteArray text;
      qsizetype j = i + 1, run = j;  // run: where the text's part since the last doubled quote begins
      for (;; ++j) {
        if (j >= n) return false;
        if (sql[j] == '\'') {
          if (j + 1 < n && sql[j + 1] == '\'') {
            if (lift) text.append(sql + run, j + 1 - run);
            ++j;
            run = j + 1;
            continue;
          }
          break;
        }
      }
      if (lift) {
        text.append(sql + run, j - run);
        addParameter();
        values.push_back(std::move(text));
        texts.push_back(true);
      } else {
        out.append(sql + i, j + 1 - i);
      }
      significant = '\'';
      i = j + 1;
      continue;
    }
    if (word(c) || c == '$' || c == '.') {
      qsizetype j = i;
      bool digits = true;
      for (; j < n && (word(sql[j]) || sql[j] == '$' || sql[j] == '.'); ++j) digits = digits && sql[j] >= '0' && sql[j] <= '9';
      const QByteArrayView token(sql + i, j - i);
      if (digits && afterOperator) {
        addParameter();
        values.emplace_back(token.data(), token.size());
        texts.push_back(false);
      } else {
        out.append(token);
        wordBefore = lastWord;
        lastWord = token;
      }
      significant = token.back();
      i = j;
      continue;
    }
    if (c == '(' && word(significant)) {
      // Only the lists of VALUES, IN and a table's column list, and brackets after a
      // keyword: a function's arguments may take other types than their literals.
      const auto is = [](QByteArrayView AWord, QByteArrayView AKeyword) {
        return AWord.compare(AKeyword, Qt::CaseInsensitive) == 0;
      };
      const bool list = is(lastWord, "VALUES") || is(lastWord, "IN") || is(lastWord, "AND") || is(lastWord, "OR") ||
                        is(lastWord, "WHERE") || is(lastWord, "NOT") || is(wordBefore, "INTO");
      if (!list) return false;
    }
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') significant = c;
    out += c;
    ++i;
  }
  if (values.empty()) return false;
  AOut = out;
  AValues = std::move(values);
  if (ATexts) *ATexts = std::move(texts);
  return true;
}

// The statements prepared on each connection under a name of their own (its backend's
// process id tells a new connection at the same address), at most kNamedStatements.
struct TNamedStatements {
  int BackendPID = 0;
  QHash<QByteArray, QByteArray> Names;  // text -> name
  QSet<QByteArray> Prepared;            // names the server knows
};
constexpr qsizetype kNamedStatements = 256;

TNamedStatements& NamedStatementsOf(PGconn* c) {
  static std::mutex lock;
  static std::unordered_map<const void*, TNamedStatements> all;
  const int pid = LibPQ().PQbackendPID(c);
  std::lock_guard<std::mutex> guard(lock);
  TNamedStatements& s = all[c];
  if (s.BackendPID != pid) s = TNamedStatements{pid, {}, {}};
  return s;
}
}  // namespace

bool QXO_LiftWriteLiterals(const QByteArray& ASQL, int AFirstNumber, QByteArray& AOut, std::vector<QByteArray>& AValues,
                           std::vector<bool>& ATexts) {
  return LiftLiterals(ASQL, AFirstNumber, AOut, AValues, &ATexts);
}

bool TQXOPGNative::ExecutePipeline(const std::vector<TQXOPGStatement>& AStatements, TQXOPGError& AError,
                                   size_t& AFailed) {
  const TLibPQ& pq = LibPQ();
  PGconn* c = Conn(FConnection);
  TNamedStatements& named = NamedStatementsOf(c);
  // Executions per pipeline: their answers stay small enough never to fill the socket
  // while the rest of the pipeline is being sent.
  constexpr size_t kPipeline = 1000;
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  QByteArray lifted;
  std::vector<QByteArray> liftedValues;
  for (size_t start = 0; start < AStatements.size(); start += kPipeline) {
    const size_t end = qMin(AStatements.size(), start + kPipeline);
    if (!pq.PQenterPipelineMode(c)) {
      SetError(AError, nullptr, c);
      AFailed = start;
      return false;
    }
    // What was sent, in order: the statement, and for a parse the name it prepares (empty:
    // the unnamed statement; none: an execution).
    struct TSent {
      size_t Statement;
      std::optional<QByteArray> Prepares;
    };
    std::vector<TSent> sent;
    sent.reserve(2 * (end - start));
    QSet<QByteArray> preparing;
    bool failed = false;
    const QByteArray* parsed = nullptr;
    for (size_t i = start; i < end && !failed; ++i) {
      const TQXOPGStatement& st = AStatements[i];
      liftedValues.clear();
      QByteArray name;
      const QByteArray* sql = &st.SQL;
      const bool shared = st.Shared || LiftLiterals(st.SQL, int(st.Values.size()), lifted, liftedValues);
      if (shared) {
        if (!st.Shared) sql = &lifted;
        auto it = named.Names.constFind(*sql);
        if (it != named.Names.constEnd())
          name = it.value();
        else if (named.Names.size() < kNamedStatements)
          name = named.Names.insert(*sql, "qxo_" + QByteArray::number(named.Names.size() + 1)).value();
      }
      const int params = int(st.Values.size() + liftedValues.size());
      if (!name.isEmpty()) {
        if (!named.Prepared.contains(name) && !preparing.contains(name)) {
          if (!pq.PQsendPrepare(c, name.constData(), sql->constData(), params, nullptr)) {
            failed = true;
            break;
          }
          sent.push_back({i, name});
          preparing.insert(name);
        }
      } else if (!parsed || *parsed != *sql) {
        if (!pq.PQsendPrepare(c, "", sql->constData(), params, nullptr)) {
          failed = true;
          break;
        }
        sent.push_back({i, QByteArray()});
        parsed = sql == &lifted ? nullptr : &st.SQL;
      }
      values.assign(size_t(params), nullptr);
      lengths.assign(size_t(params), 0);
      formats.assign(size_t(params), 0);
      for (int p = 0; p < params; ++p) {
        const size_t at = size_t(p);
        if (at < st.Values.size()) {
          const TQXOPGValue& v = st.Values[at];
          values[at] = v ? v->constData() : nullptr;
          lengths[at] = v ? int(v->size()) : 0;
          formats[at] = at < st.Binary.size() && st.Binary[at] ? 1 : 0;
        } else {
          const QByteArray& v = liftedValues[at - st.Values.size()];
          values[at] = v.constData();
          lengths[at] = int(v.size());
        }
      }
      if (!pq.PQsendQueryPrepared(c, name.constData(), params, values.data(), lengths.data(), formats.data(), 0)) {
        failed = true;
        break;
      }
      sent.push_back({i, std::nullopt});
    }
    if (failed) {
      SetError(AError, nullptr, c);
      AFailed = sent.empty() ? start : sent.back().Statement;
    }
    const bool synced = pq.PQpipelineSync(c) == 1;
    for (const TSent& item : sent) {
      bool itemFailed = false;
      TQXOPGError itemError;
      if (!ConsumeStatement(c, itemError, itemFailed)) itemFailed = true;
      if (!itemFailed && item.Prepares && !item.Prepares->isEmpty()) named.Prepared.insert(*item.Prepares);
      if (itemFailed && !failed) {
        failed = true;
        AError = itemError.Message.isEmpty() ? TQXOPGError{QStringLiteral("PostgreSQL: no answer"), {}} : itemError;
        AFailed = item.Statement;
      }
    }
    if (synced)
      if (PGresult* s = pq.PQgetResult(c)) pq.PQclear(s);  // the pipeline's end
    pq.PQexitPipelineMode(c);
    if (failed) return false;
  }
  return true;
}

bool TQXOPGNative::ExecuteDirect(const QByteArray& ASQL, TQXOPGError& AError) {
  const TLibPQ& pq = LibPQ();
  PGconn* c = Conn(FConnection);
  PGresult* r = pq.PQexec(c, ASQL.constData());
  const bool ok = r && (pq.PQresultStatus(r) == PGRES_COMMAND_OK || pq.PQresultStatus(r) == PGRES_TUPLES_OK);
  if (!ok) SetError(AError, r, c);
  if (r) pq.PQclear(r);
  return ok;
}

bool TQXOPGNative::InTransaction() const {
  constexpr int PQTRANS_INTRANS = 2, PQTRANS_INERROR = 3;
  const int status = LibPQ().PQtransactionStatus(Conn(FConnection));
  return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}
