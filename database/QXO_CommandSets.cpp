// Data records, command sets, parameter binding, reading into tables, blobs.
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QVarLengthArray>
#include <QSqlDriver>
#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "base/SysErrors.h"
#include "base/SysFormat.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_CORE.h"
#include "database/QXO_KeptWrites.h"
#include "database/QXO_MariaDBNative.h"
#include "database/QXO_PGNative.h"
#include "database/QXO_PGNativeSteps.h"
#include "database/QXO_RowFilter.h"
#include "database/QXO_SQLiteNative.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"

// ---------------------------------------------------------------------------------------
// Data records

void TQXO_DF_DataRecord::SetStringValue(int FieldNr, const QString& AString) {
  if (AString.isEmpty())
    ColEntries.erase(FieldNr);
  else
    ColEntries[FieldNr] = AString;
}

QString TQXO_DF_DataRecord::GetStringValue(int FieldNr) const {
  const auto it = ColEntries.find(FieldNr);
  return it == ColEntries.end() ? QString() : it->second;
}

void TQXO_DF_DataRecord::SetIntValue(int FieldNr, qint64 IntValue) { SetStringValue(FieldNr, QString::number(IntValue)); }

qint64 TQXO_DF_DataRecord::GetIntValue(int FieldNr) const {
  bool ok = false;
  const qint64 v = GetStringValue(FieldNr).trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

double TQXO_DF_DataRecord::GetRealValue(int FieldNr) const {
  const QString t = GetStringValue(FieldNr).trimmed();
  if (t.isEmpty()) return 0;
  try {
    return StrToFloatStrict(t);
  } catch (const EQuarloError&) {
    return 0;
  }
}

void TQXO_DF_DataRecord::SetDateValue(int FieldNr, TDateTime NewValue) {
  SetStringValue(FieldNr, NewValue == 0 ? QString() : DateToStoredText(NewValue));
}

TDateTime TQXO_DF_DataRecord::GetDateValue(int FieldNr) const {
  try {
    return StoredTextToDateTime(GetStringValue(FieldNr));
  } catch (const EQuarloError&) {
    return 0;
  }
}

void TQXO_DF_DataRecord::SetTimeStamp(int FieldNr, TDateTime NewValue) {
  SetStringValue(FieldNr, NewValue == 0 ? QString() : DateTimeToStoredTextMs(NewValue));
}

TDateTime TQXO_DF_DataRecord::GetTimeStamp(int FieldNr) const {
  const QString t = GetStringValue(FieldNr);
  if (t.isEmpty()) return 0;
  try {
    return StoredTextToDateTime(t);
  } catch (const EQuarloError&) {
    return 0;
  }
}

void TQXO_DF_TabDef::Assign(const TQXO_DF_TabDef& Source) {
  FItems.clear();
  for (const auto& e : Source.FItems) FItems.push_back(std::make_unique<TQXO_DF_FldEntry>(*e));
}

TQXO_DF_FldEntry* TQXO_DF_TabDef::Add(const TQXO_DF_FldEntry& AEntry) {
  FItems.push_back(std::make_unique<TQXO_DF_FldEntry>(AEntry));
  return FItems.back().get();
}

TQXO_DF_FldEntry* TQXO_DF_TabDef::FindField(const QString& AFldName) const {
  for (const auto& e : FItems)
    if (SameText(e->FldName, AFldName)) return e.get();
  return nullptr;
}

TQXO_DF_DataRecord* TQXO_DF_ExecuteCommand::AppendRecord() {
  DataRecords.push_back(std::make_unique<TQXO_DF_DataRecord>(0));
  return DataRecords.back().get();
}

const QString* TQXO_DF_FlatRows::FieldText(int ARow, int AFieldNr) const {
  if (ARow < 0 || ARow >= RowCount() || AFieldNr < 0 || AFieldNr >= FFieldCount) return nullptr;
  return FValues[size_t(ARow) * size_t(FFieldCount) + size_t(AFieldNr)];
}

const QString** TQXO_DF_FlatRows::Slot(int AFieldNr) {
  if (FValues.empty()) throw EQuarloError::CreateStr(QStringLiteral("A value for rows without a row"), EC_QXO_Error);
  // A field number outside the table definition names no parameter of the statement.
  if (AFieldNr < 0 || AFieldNr >= FFieldCount) return nullptr;
  return &FValues[FValues.size() - size_t(FFieldCount) + size_t(AFieldNr)];
}

void TQXO_DF_FlatRows::SetText(int AFieldNr, const QString* AText) {
  if (const QString** slot = Slot(AFieldNr)) *slot = AText && !AText->isEmpty() ? AText : nullptr;
}

void TQXO_DF_FlatRows::SetOwnText(int AFieldNr, const QString& AText) {
  const QString** slot = Slot(AFieldNr);
  if (!slot) return;
  if (AText.isEmpty()) {
    *slot = nullptr;
    return;
  }
  FOwned.push_back(std::make_unique<QString>(AText));
  *slot = FOwned.back().get();
}

bool TQXO_DF_FlatRows::IsSet(int AFieldNr) const {
  return !FValues.empty() && AFieldNr >= 0 && AFieldNr < FFieldCount &&
         FValues[FValues.size() - size_t(FFieldCount) + size_t(AFieldNr)] != nullptr;
}

void TQXO_DF_FlatRows::DropLastRow() {
  if (FValues.size() >= size_t(FFieldCount)) FValues.resize(FValues.size() - size_t(FFieldCount));
}

void TQXO_DF_FlatRows::Clear() {
  FValues.clear();
  FOwned.clear();
}

TQXO_DF_ExecuteCommand* TQXO_DF_ExecuteCommandSet::Add() {
  CommandSet.push_back(std::make_unique<TQXO_DF_ExecuteCommand>());
  return CommandSet.back().get();
}

TQXO_DF_ReadCommand2* TQXO_DF_ReadCommandSet2::Add() {
  CommandSet.push_back(std::make_unique<TQXO_DF_ReadCommand2>());
  return CommandSet.back().get();
}

TQXO_DF_DDLCommand* TQXO_DF_DDLCommandSet::Add() {
  CommandSet.push_back(std::make_unique<TQXO_DF_DDLCommand>());
  return CommandSet.back().get();
}

TQXO_DF_DataRecord* TQXOTable::AppendRecord(qint32 ARecID) {
  Records.push_back(std::make_unique<TQXO_DF_DataRecord>(ARecID));
  return Records.back().get();
}

void TQXOTable::Assign(const TQXOTable& Source) {
  FieldDefs = Source.FieldDefs;
  Records.clear();
  for (const auto& r : Source.Records) Records.push_back(std::make_unique<TQXO_DF_DataRecord>(*r));
}

namespace {
std::set<QString> FieldValues(const TQXO_DF_ReadCommandSet2& set, int cmd, int fld) {
  std::set<QString> values;
  if (cmd < 0 || size_t(cmd) >= set.CommandSet.size() || !set.CommandSet[size_t(cmd)]->FTable) return values;
  for (const auto& r : set.CommandSet[size_t(cmd)]->FTable->Records) values.insert(r->GetStringValue(fld));
  return values;
}
}  // namespace

void TQXO_DF_ReadCommandSet2::CheckUniqueEntries(int ReadCmdID, int FldID, const QString& TblName,
                                                 const QString& FldName) const {
  // A command the set does not hold, or one without a target table, has no values to repeat.
  if (ReadCmdID < 0 || size_t(ReadCmdID) >= CommandSet.size() || !CommandSet[size_t(ReadCmdID)]->FTable) return;
  const std::set<QString> values = FieldValues(*this, ReadCmdID, FldID);
  const TQXOTable* table = CommandSet[size_t(ReadCmdID)]->FTable;
  if (int(values.size()) != table->RecordCount())
    throw EQuarloError::CreateResFmt(1904, {TblName, FldName}, EC_QXO_Error);
}

int TQXO_DF_ReadCommandSet2::TestRelation(int ReadCmdID1, int FldID1, int ReadCmdID2, int FldID2,
                                          QString& ErrorEntry) const {
  const std::set<QString> a = FieldValues(*this, ReadCmdID1, FldID1);
  const std::set<QString> b = FieldValues(*this, ReadCmdID2, FldID2);
  ErrorEntry.clear();
  for (const QString& v : a)
    if (!b.count(v)) {
      ErrorEntry = v;
      return 1;
    }
  for (const QString& v : b)
    if (!a.count(v)) {
      ErrorEntry = v;
      return 2;
    }
  return 0;
}

// ---------------------------------------------------------------------------------------
// Parameters

QStringList QXO_StatementParamNames(const QString& ASQL) {
  QStringList names;
  const qsizetype n = ASQL.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = ASQL[i];
    if (c == u'\'' || c == u'"') {
      for (++i; i < n && ASQL[i] != c; ++i) {
      }
      continue;
    }
    if (c != u':') continue;
    if (i + 1 < n && ASQL[i + 1] == u':') {
      ++i;
      continue;
    }
    qsizetype j = i + 1;
    if (j >= n || !ASQL[j].isLetter()) continue;
    while (j < n && (ASQL[j].isLetterOrNumber() || ASQL[j] == u'_')) ++j;
    names.append(ASQL.mid(i + 1, j - i - 1));
    i = j - 1;
  }
  return names;
}

namespace {
int FieldNumberOf(const QString& AParamName) {
  bool ok = false;
  const int n = AParamName.mid(1).toInt(&ok);
  return ok ? n : -1;
}

// The data records of a command as a row source.
class TRecordRows final : public TQXO_DF_RowSource {
 public:
  explicit TRecordRows(const TQXO_DF_DataRecords& ARecords) : FRecords(ARecords) {}
  int RowCount() const override { return int(FRecords.size()); }
  const QString* FieldText(int ARow, int AFieldNr) const override {
    const TQXO_DF_DataRecord* rec = FRecords[size_t(ARow)].get();
    const auto it = rec->ColEntries.find(AFieldNr);
    return it == rec->ColEntries.end() ? nullptr : &it->second;
  }

 private:
  const TQXO_DF_DataRecords& FRecords;
};

// The literals of a plain write statement on SQLite (parameters ?1 to ?AParams) as further
// bound values: a text in apostrophes as that text, a whole number as an integer. False (AOut
// and AValues untouched) where nothing is lifted, a number does not fit an integer or the
// text holds a "$" of its own (the lifted parameters are written with one first).
bool LiftSQLiteLiterals(const QString& ASQL, int AParams, QString& AOut, std::vector<QVariant>& AValues) {
  const QByteArray sql = ASQL.toUtf8();
  if (sql.contains('$')) return false;
  QByteArray lifted;
  std::vector<QByteArray> values;
  std::vector<bool> texts;
  if (!QXO_LiftWriteLiterals(sql, AParams, lifted, values, texts)) return false;
  std::vector<QVariant> bound;
  for (size_t i = 0; i < values.size(); ++i) {
    if (texts[i]) {
      bound.emplace_back(values[i].isEmpty() ? QStringLiteral("") : QString::fromUtf8(values[i]));
      continue;
    }
    bool ok = false;
    const qint64 number = values[i].toLongLong(&ok);
    if (!ok) return false;
    bound.emplace_back(number);
  }
  lifted.replace('$', '?');
  AOut = QString::fromUtf8(lifted);
  AValues = std::move(bound);
  return true;
}

// On SQLite through Qt's driver: runs the plain write ASQL without records or parameters of
// its own with its literals bound, through the statement kept for the lifted text on the
// connection AConnection gives. ARan false where it ran nothing (another server or driver, a
// text that is not a plain write or has nothing to lift); false with the library's message and
// code when it failed.
bool ExecuteKeptSQLiteWrite(TQXO_ProviderType AProvider, const std::function<QSqlDatabase()>& AConnection,
                            const QString& ASQL, bool ANoParameters, QString& AMessage, QString& ACode, bool& ARan) {
  ARan = false;
  // Only a text without placeholders of its own ("?" and ":" could stand for them) and one
  // that cannot change the structure.
  if (AProvider != ProviderType_SQLite || !ANoParameters || ASQL.contains(u'?') || ASQL.contains(u':') ||
      !TQXOSQLiteNative::KeepsStructure(ASQL))
    return false;
  QString lifted;
  std::vector<QVariant> values;
  if (!LiftSQLiteLiterals(ASQL, 0, lifted, values)) return false;
  std::optional<TQXOSQLiteNative> lite = TQXOSQLiteNative::For(AConnection());
  if (!lite) return false;
  std::vector<QVariantList> columns;
  columns.reserve(values.size());
  for (QVariant& v : values) columns.push_back(QVariantList{std::move(v)});
  ARan = true;
  return lite->ExecuteRows(lifted, columns, 1, AMessage, ACode, nullptr, true);
}

// A row write (INSERT, UPDATE, DELETE, REPLACE) in the form kept through Qt's MySQL driver:
// its ":name" parameters and the literals of its text (those the SQLite writes bind) as "?"
// in order of appearance, AOrder the value of each "?": an index into the parameters (below
// AParams) or, after them, into ALifted. False where the text does not qualify (another
// statement, several, a comment, a "?" or backslash of its own).
bool MySQLKeptWriteForm(const QString& ASQL, int AParams, QString& AOut, std::vector<int>& AOrder,
                        std::vector<QVariant>& ALifted) {
  const QStringView text = QStringView(ASQL).trimmed();
  qsizetype end = 0;
  while (end < text.size() && text[end].isLetter()) ++end;
  if (end >= text.size() || !text[end].isSpace()) return false;
  const QStringView word = text.left(end);
  bool write = false;
  for (const char* w : {"INSERT", "UPDATE", "DELETE", "REPLACE"})
    write = write || word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
  if (!write) return false;
  for (const char* refused : {";", "?", "#", "--", "/*", "\\", "`"})
    if (ASQL.contains(QLatin1String(refused))) return false;
  const QString numbered = TQXOPGNative::NumberedPlaceholders(ASQL, nullptr, u'?');
  QString lifted;
  ALifted.clear();
  if (!LiftSQLiteLiterals(numbered, AParams, lifted, ALifted)) {
    lifted = numbered;
    ALifted.clear();
  }
  AOut.clear();
  AOut.reserve(lifted.size());
  AOrder.clear();
  const qsizetype n = lifted.size();
  const int values = AParams + int(ALifted.size());
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = lifted[i];
    if (c == u'\'' || c == u'"') {
      const qsizetype start = i;
      for (++i; i < n && lifted[i] != c; ++i) {
      }
      AOut += QStringView(lifted).mid(start, i - start + 1);
      continue;
    }
    if (c != u'?') {
      AOut += c;
      continue;
    }
    qsizetype j = i + 1;
    int number = 0;
    while (j < n && lifted[j].isDigit() && number <= values) number = number * 10 + lifted[j++].digitValue();
    if (j == i + 1 || number < 1 || number > values) return false;
    AOrder.push_back(number - 1);
    AOut += u'?';
    i = j - 1;
  }
  return true;
}

// The row writes kept on each connection of Qt's MySQL driver (MariaDB) by their kept form
// (MySQLKeptWriteForm), so that one statement serves the same write of every object: bound
// and run again at the next use of the text. The server prepares a kept statement anew itself
// when a table under it changes (a write has no result columns that Qt's driver took at its
// prepare); one that fails is not kept; all go when the connection opens or closes. Each
// database's are used only in the thread of its connection; the lock guards the list.
// Beside them the bound reads of named columns (QXO_ReadBoundRows: the blob reads of an
// object's load), dropped as well when this connection runs what may change a structure.
struct TKeptWrites {
  std::unordered_map<QString, std::unique_ptr<QSqlQuery>> Statements;
  std::unordered_map<QString, std::unique_ptr<QSqlQuery>> Reads;
  std::function<void(const QString&)> OnPrepare;
};
std::mutex KeptWritesLock;
std::unordered_map<const TQXODatabase*, TKeptWrites> KeptWritesList;
constexpr size_t kKeptWrites = 200;

TKeptWrites& KeptWritesOf(const TQXODatabase& ADatabase) {
  std::lock_guard<std::mutex> guard(KeptWritesLock);
  return KeptWritesList[&ADatabase];
}

// Calls the prepare hook of ADatabase's writes (tests) with ASQL.
void WritePrepared(const TQXODatabase& ADatabase, const QString& ASQL) {
  std::function<void(const QString&)> on;
  {
    std::lock_guard<std::mutex> guard(KeptWritesLock);
    const auto it = KeptWritesList.find(&ADatabase);
    if (it == KeptWritesList.end() || !it->second.OnPrepare) return;
    on = it->second.OnPrepare;
  }
  on(ASQL);
}

// The kept statement of the row write ASQL in AKept, prepared on AConnection where none is
// kept for this thread; nullptr, with AError, where the prepare fails.
QSqlQuery* KeptWriteStatement(const TQXODatabase& ADatabase, TKeptWrites& AKept, const QString& ASQL,
                              const QSqlDatabase& AConnection, QSqlError& AError) {
  auto& statements = AKept.Statements;
  const auto it = statements.find(ASQL);
  if (it != statements.end() && it->second->driver() && it->second->driver()->thread() == QThread::currentThread())
    return it->second.get();
  if (it != statements.end()) statements.erase(it);
  if (statements.size() >= kKeptWrites) statements.clear();
  auto query = std::make_unique<QSqlQuery>(AConnection);
  WritePrepared(ADatabase, ASQL);
  if (!query->prepare(ASQL)) {
    AError = query->lastError();
    return nullptr;
  }
  return statements.emplace(ASQL, std::move(query)).first->second.get();
}

// The rows of a command; a command with both data records and a row source is refused.
const TQXO_DF_RowSource& RowsOf(const TQXO_DF_ExecuteCommand& ACmd, const TRecordRows& ARecordRows) {
  if (!ACmd.RowSource) return ARecordRows;
  if (!ACmd.DataRecords.empty())
    throw EQuarloError::CreateStr(QStringLiteral("An execute command has both data records and a row source."),
                                  EC_QXO_Error);
  return *ACmd.RowSource;
}

QMetaType MetaTypeOf(TFieldType t) {
  if (IsIntegerFieldType(t)) return QMetaType(QMetaType::LongLong);
  if (IsFloatFieldType(t)) return QMetaType(QMetaType::Double);
  return QMetaType(QMetaType::QString);
}

// The first ALength characters of a text, counted as the servers count a column's length:
// a character outside the basic plane is one character and is never split in two halves.
QString LeftCharacters(const QString& AText, int ALength) {
  qsizetype end = 0;
  for (int n = 0; n < ALength && end < AText.size(); ++n)
    end += (AText[end].isHighSurrogate() && end + 1 < AText.size() && AText[end + 1].isLowSurrogate()) ? 2 : 1;
  return AText.left(end);
}

// The stored text of a real read from a server: the usual text of 15 digits when it reads
// back as the same value, else the shortest text that does (with 15 digits +-DBL_MAX would
// round up beyond the range of a double, and 1/3 would lose its last digits).
QString RealText(double AValue) {
  // A whole number of at most 15 digits is its digits alone in both texts.
  if (std::fabs(AValue) < 1e15 && AValue == std::trunc(AValue)) return QString::number(qint64(AValue));
  // Between 1E-4 and 1E15 the usual text has no exponent. The shortest text that reads back
  // has the digits of the usual one when it has at most 15 of them: the value lies closer
  // to it than half a step of the 15th digit.
  if (const double a = std::fabs(AValue); a >= 1e-4 && a < 1e15) {
    char buf[48];
    const std::to_chars_result done = std::to_chars(buf, buf + sizeof buf, AValue, std::chars_format::fixed);
    if (done.ec == std::errc()) {
      int significant = 0;
      for (const char* p = buf; p < done.ptr; ++p)
        if (*p >= '0' && *p <= '9' && (significant > 0 || *p != '0')) ++significant;
      if (significant <= 15) return QString::fromLatin1(buf, done.ptr - buf);
    }
  }
  static const TFormatSettings kUsual;
  const QString usual = FloatToStr(AValue, kUsual);
  double back = 0;
  if (TryStrToFloat(usual, back, DotFormatSettings()) && back == AValue) return usual;
  QString exact = QString::number(AValue, 'g', QLocale::FloatingPointShortest).toUpper();
  exact.replace(QStringLiteral("E+"), QStringLiteral("E"));
  return exact;
}

}  // namespace

QString BoundDateTimeText(TDateTime AValue, TFieldType AType) {
  int y, mo, d, h, mi, s, ms;
  DecodeDateTime(AValue, y, mo, d, h, mi, s, ms);
  // Written digit by digit: this runs for every date of a bulk write.
  char buf[24];
  auto put = [&buf](int at, int value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value /= 10) buf[at + i] = char('0' + value % 10);
  };
  put(0, y, 4), buf[4] = '-', put(5, mo, 2), buf[7] = '-', put(8, d, 2), buf[10] = ' ';
  put(11, h, 2), buf[13] = ':', put(14, mi, 2), buf[16] = ':', put(17, s, 2), buf[19] = '.', put(20, ms, 3);
  if (AType == ftDate) return QString::fromLatin1(buf, 10);
  if (AType == ftTime) return QString::fromLatin1(buf + 11, 12);
  return QString::fromLatin1(buf, 23);
}

namespace {

// The bound value of a stored text for a field, and its line in the parameter text.
QVariant BindValue(const QString* AText, TFieldType AType, int ALength, bool AFullMemo, const QString& AFldName,
                   QStringList* AParamLines) {
  if (!AText) {
    if (AParamLines) AParamLines->append(AFldName + QStringLiteral(": NULL"));
    return QVariant(MetaTypeOf(AType));
  }
  if (AParamLines) AParamLines->append(AFldName + QStringLiteral(": ") + *AText);
  if (IsTextFamily(AType)) return AFullMemo ? *AText : LeftCharacters(*AText, ALength);
  if (IsIntegerFieldType(AType)) {
    bool ok = false;
    const qint64 v = AText->trimmed().toLongLong(&ok);
    if (!ok) throw EConvertError(Format(QStringLiteral("'%s' is not a valid integer value"), {*AText}));
    return v;
  }
  if (IsFloatFieldType(AType)) return StrToFloatStrict(AText->trimmed());
  if (IsDateTimeBindFamily(AType)) {
    TDateTime v = 0;
    try {
      v = StoredTextToDateTime(*AText);
    } catch (const EQuarloError&) {
      v = 0;
    }
    if (v == 0) return QVariant(QMetaType(QMetaType::QString));
    // Sent as ISO text: every server reads it into its date type, and no time zone applies.
    return BoundDateTimeText(v, AType);
  }
  throw EQuarloError(0, QStringLiteral("IQXO16"), EC_Unknown, -1);
}

// "INSERT INTO <name> (<columns>) VALUES (<parameters only>)": AHead receives the text up to
// and including VALUES. Such a statement takes many rows per execution.
bool SplitPlainInsert(const QString& ASQL, QString& AHead) {
  static const QRegularExpression re(
      QStringLiteral("^\\s*(INSERT\\s+INTO\\s+[A-Za-z0-9_.]+\\s*\\([^()]*\\)\\s*VALUES)\\s*\\(\\s*:[A-Za-z][A-Za-z0-9_]*"
                     "(?:\\s*,\\s*:[A-Za-z][A-Za-z0-9_]*)*\\s*\\)\\s*;?\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(ASQL);
  if (!m.hasMatch()) return false;
  AHead = m.captured(1);
  return true;
}

// The head of a kept form (MySQLKeptWriteForm) that is a plain insert of one row of "?"
// values ("INSERT INTO T (A, B) VALUES"): its rows can go as one statement of many rows.
bool SplitKeptInsert(const QString& AKept, QString& AHead) {
  static const QRegularExpression re(
      QStringLiteral("^\\s*(INSERT\\s+INTO\\s+[A-Za-z0-9_.]+\\s*\\([^()]*\\)\\s*VALUES)\\s*\\(\\s*\\?(?:\\s*,\\s*\\?)*\\s*\\)\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(AKept);
  if (!m.hasMatch()) return false;
  AHead = m.captured(1);
  return true;
}

// A MariaDB error of one row's values (a key, NULL, length, range, value or reference the table
// refuses): the server takes back the statement alone, never the transaction.
bool IsMariaDBRowError(const QString& ACode) {
  static const QStringList codes = {QStringLiteral("1048"), QStringLiteral("1062"), QStringLiteral("1216"),
                                    QStringLiteral("1217"), QStringLiteral("1264"), QStringLiteral("1265"),
                                    QStringLiteral("1292"), QStringLiteral("1364"), QStringLiteral("1366"),
                                    QStringLiteral("1406"), QStringLiteral("1451"), QStringLiteral("1452"),
                                    QStringLiteral("4025")};
  return codes.contains(ACode);
}

QString MultiRowInsert(const QString& AHead, int AParams, int ARows) {
  QStringList marks;
  for (int i = 0; i < AParams; ++i) marks.append(QStringLiteral("?"));
  const QString row = u'(' + marks.join(u',') + u')';
  QStringList rows;
  for (int r = 0; r < ARows; ++r) rows.append(row);
  return AHead + u' ' + rows.join(u',');
}

// "COPY <table> (<columns>) FROM STDIN" for the head of a plain insert whose columns match
// its parameters one by one; empty when they do not.
QString CopyStatementOf(const QString& AInsertHead, int AParams) {
  static const QRegularExpression re(QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z0-9_.]+)\\s*\\(([^()]*)\\)"),
                                     QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(AInsertHead);
  if (!m.hasMatch()) return QString();
  QStringList columns = m.captured(2).split(u',');
  for (QString& c : columns) c = c.trimmed();
  if (columns.size() != AParams) return QString();
  for (const QString& c : columns)
    if (!IsValidSQLIdentifier(c)) return QString();
  if (!IsValidQualifiedSQLName(m.captured(1))) return QString();
  return QStringLiteral("COPY ") + m.captured(1) + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
         QStringLiteral(") FROM STDIN");
}

// A bound value in the client library's text form.
TQXOPGValue PGValueOf(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  switch (v.metaType().id()) {
    case QMetaType::LongLong: return QByteArray::number(v.toLongLong());
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
    default: return v.toString().toUtf8();
  }
}

// The fields the parameters ANames of a command name in its definitions ADefs, by number and
// definition, in the parameters' order; false (the lists filled up to it) where one names none.
bool ParamFieldsOf(const QStringList& ANames, const TQXO_DF_TabDef& ADefs, std::vector<int>& ANrs,
                   std::vector<const TQXO_DF_FldEntry*>& AFields) {
  for (const QString& name : ANames) {
    const int fieldNr = FieldNumberOf(name);
    if (fieldNr < 0 || fieldNr >= ADefs.Count()) return false;
    ANrs.push_back(fieldNr);
    AFields.push_back(ADefs.Items(fieldNr));
  }
  return true;
}

// The value bound for field AField (number AFieldNr) of row ARow of ARows.
QVariant BoundFieldValue(const TQXO_DF_RowSource& ARows, int ARow, int AFieldNr, const TQXO_DF_FldEntry& AField) {
  return BindValue(ARows.FieldText(ARow, AFieldNr), AField.FldBDETyp, AField.FldLen, AField.IsFullMemo(),
                   AField.FldName, nullptr);
}

TDateTime VariantToDateTime(const QVariant& v) {
  TDateTime d = 0, t = 0;
  switch (v.metaType().id()) {
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      TryEncodeDate(dt.date().year(), dt.date().month(), dt.date().day(), d);
      TryEncodeTime(dt.time().hour(), dt.time().minute(), dt.time().second(), dt.time().msec(), t);
      return CombineDateTime(d, t);
    }
    case QMetaType::QDate: {
      const QDate x = v.toDate();
      TryEncodeDate(x.year(), x.month(), x.day(), d);
      return d;
    }
    case QMetaType::QTime: {
      const QTime x = v.toTime();
      TryEncodeTime(x.hour(), x.minute(), x.second(), x.msec(), t);
      return t;
    }
    case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong:
      return v.toDouble();
    default: break;
  }
  const QString s = v.toString().trimmed();
  // A stored date-time text names no zone: its date and its time are read on their own, never
  // as a local time (a time in the daylight-saving gap of the process's zone does not exist
  // there, and would read as nothing).
  const QDate date = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
  if (date.isValid() && (s.size() == 10 || s[10] == u' ' || s[10] == u'T')) {
    static const char* const timeFormats[] = {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"};
    const QString rest = s.mid(11);
    if (rest.isEmpty() && s.size() == 10) return VariantToDateTime(date);
    for (const char* f : timeFormats) {
      const QTime time = QTime::fromString(rest, QString::fromLatin1(f));
      if (time.isValid()) return VariantToDateTime(QDateTime(date, time, Qt::UTC));
    }
  }
  const QTime tm = QTime::fromString(s, Qt::ISODateWithMs);
  if (tm.isValid()) return VariantToDateTime(tm);
  return StoredTextToDateTime(s);
}

TFieldType FieldTypeOfMeta(const QSqlField& f, int& ASize) {
  ASize = f.length() > 0 ? int(qMin<qint64>(f.length(), 1 << 30)) : 0;
  switch (f.metaType().id()) {
    case QMetaType::Short: case QMetaType::UShort: return ftSmallint;
    case QMetaType::Int: return ftInteger;
    case QMetaType::UInt: return ftLongWord;
    case QMetaType::LongLong: case QMetaType::ULongLong: return ftLargeint;
    case QMetaType::Double: case QMetaType::Float: return ftFloat;
    case QMetaType::QDate: return ftDate;
    case QMetaType::QTime: return ftTime;
    case QMetaType::QDateTime: return ftDateTime;
    case QMetaType::QByteArray: return ftBlob;
    case QMetaType::Bool: return ftBoolean;
    case QMetaType::QString:
      if (f.length() <= 0 || f.length() > 65535) {
        ASize = 0;
        return ftWideMemo;
      }
      return ftWideString;
    default: return ftUnknown;
  }
}

// SQLite reports no column types for an empty result: its declared types decide.
TFieldType FieldTypeOfDeclared(const QString& ADecl, int& ASize) {
  const QString d = ADecl.toUpper();
  ASize = 0;
  const qsizetype open = d.indexOf(u'(');
  if (open >= 0) ASize = d.mid(open + 1, d.indexOf(u')', open) - open - 1).section(u',', 0, 0).trimmed().toInt();
  if (d.contains(QLatin1String("INT"))) return ftInteger;
  if (d.contains(QLatin1String("CHAR"))) return ASize > 0 ? ftWideString : ftWideMemo;
  if (d.contains(QLatin1String("TEXT")) || d.contains(QLatin1String("CLOB")) || d.contains(QLatin1String("MEMO")))
    return ftWideMemo;
  if (d.contains(QLatin1String("BLOB")) || d.contains(QLatin1String("BINARY")) || d.contains(QLatin1String("IMAGE")))
    return ftBlob;
  if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB")) ||
      d.contains(QLatin1String("NUMERIC")) || d.contains(QLatin1String("DECIMAL")))
    return ftFloat;
  if (d.contains(QLatin1String("DATETIME")) || d.contains(QLatin1String("TIMESTAMP"))) return ftDateTime;
  if (d.contains(QLatin1String("DATE"))) return ftDate;
  if (d.contains(QLatin1String("TIME"))) return ftTime;
  return ftWideMemo;
}
}  // namespace

QList<TQXOColumnDef> TQXODatabase::ColumnsOf(const QSqlRecord& ARecord, const QString& ATableName, void* AStatement) {
  QList<TQXOColumnDef> cols;
  const bool odbc = ReadConnection().driverName() == QLatin1String("QODBC");
  for (int i = 0; i < ARecord.count(); ++i) {
    TQXOColumnDef c;
    c.Name = ARecord.fieldName(i);
    c.FieldType = FieldTypeOfMeta(ARecord.field(i), c.Size);
    // ODBC reports long texts (SQL_LONGVARCHAR -1, SQL_WLONGVARCHAR -10) with the driver's
    // fetch limit as their size; they are memos.
    if (odbc && c.FieldType == ftWideString && (ARecord.field(i).typeID() == -1 || ARecord.field(i).typeID() == -10)) {
      c.FieldType = ftWideMemo;
      c.Size = 0;
    }
    // The MySQL client reports text columns in bytes of the connection's character set
    // (utf8mb4: four per character).
    if (FProviderType == ProviderType_MySQL && c.FieldType == ftWideString) c.Size /= 4;
    cols.append(c);
  }
  if (FProviderType != ProviderType_SQLite) return cols;
  // SQLite's own types are those of the values: the declared types of the columns' tables
  // decide (the table named, or the table each result column comes from).
  std::map<QString, std::map<QString, QString>> declared;  // table -> column (upper) -> type
  auto declaredTypes = [&](const QString& table) -> const std::map<QString, QString>& {
    auto it = declared.find(table);
    if (it != declared.end()) return it->second;
    std::map<QString, QString>& types = declared[table];
    if (IsValidQualifiedSQLName(table)) {
      QSqlQuery q(ReadConnection());
      if (q.exec(QStringLiteral("PRAGMA table_info(") + table.section(u'.', -1) + u')'))
        while (q.next()) types[q.value(1).toString().toUpper()] = q.value(2).toString();
    }
    return types;
  };
  for (int i = 0; i < cols.size(); ++i) {
    const QString table = ATableName.isEmpty() ? ARecord.field(i).tableName() : ATableName;
    if (table.isEmpty()) continue;
    // A column named as the table's column it comes from: the statement knows that
    // column's declared type (the table's own list is asked only for renamed columns).
    TQXOSQLiteNative::TColumnOrigin origin;
    if (ATableName.isEmpty() && IsValidQualifiedSQLName(table) &&
        TQXOSQLiteNative::ColumnOrigin(AStatement, i, origin) && SameText(origin.Table, table) &&
        SameText(origin.Column, cols[i].Name)) {
      cols[i].FieldType = FieldTypeOfDeclared(origin.DeclaredType, cols[i].Size);
      continue;
    }
    const auto& types = declaredTypes(table);
    const auto t = types.find(cols[i].Name.toUpper());
    if (t != types.end()) cols[i].FieldType = FieldTypeOfDeclared(t->second, cols[i].Size);
  }
  return cols;
}

// ---------------------------------------------------------------------------------------
// Structure comparison

namespace {
TQXO_DF_FldEntry FieldFromColumn(const TQXOColumnDef& c, int pos, bool detectDateTime) {
  TQXO_DF_FldEntry f;
  f.FldName = TrimRight(c.Name);
  MapLibraryFieldType(c.FieldType, c.Size, detectDateTime, f.FldType, f.FldLen);
  f.FldOpt = 0;
  f.FldBDETyp = c.FieldType;
  f.PhysIndex = pos;
  return f;
}

int ColumnIndex(const QList<TQXOColumnDef>& Q, const QString& name) {
  for (int i = 0; i < Q.size(); ++i)
    if (SameText(Q[i].Name, name)) return i;
  return -1;
}
}  // namespace

void QXO_CompareStructure(const QList<TQXOColumnDef>& Q, TQXO_DF_TabDef& T, const TQXO_DF_TabDef* E,
                          TCheckTableOptions AOptions, const QString& ATableName) {
  const bool alternate = AOptions & ctopt(ctopt_AllowAlternateOrder);
  const bool detect = AOptions & ctopt(ctopt_DetectDateTimeFields);
  try {
    if (Q.size() < T.Count()) throw EQuarloError::CreateResFmt(1887, {int(Q.size()), T.Count()}, EC_QXO_Error);
    for (int i = 0; i < T.Count(); ++i) {
      TQXO_DF_FldEntry& f = *T.Items(i);
      int pos = i;
      if (alternate) {
        pos = ColumnIndex(Q, f.FldName);
        if (pos < 0) throw EQuarloError::CreateResFmt(1888, {i, f.FldName, QStringLiteral("-")}, EC_QXO_Error);
      }
      const TQXOColumnDef& c = Q[pos];
      if (!SameText(c.Name, f.FldName))
        throw EQuarloError::CreateResFmt(1888, {i + 1, f.FldName, c.Name}, EC_QXO_Error);
      switch (f.FldType) {
        case quardft_Text:
          if (!IsTextFamily(c.FieldType)) throw EQuarloError::CreateResFmt(1889, {f.FldName}, EC_QXO_Error);
          if (c.Size > 0) f.FldLen = quint8(qMin(c.Size, 255));
          break;
        case quardft_Int:
        case quardft_Double:
          if (!IsNumericFamily(c.FieldType)) throw EQuarloError::CreateResFmt(1890, {f.FldName}, EC_QXO_Error);
          break;
        case quardft_Date:
          if (!IsDateFamily(c.FieldType)) throw EQuarloError::CreateResFmt(1891, {f.FldName}, EC_QXO_Error);
          break;
        case quardft_TimeStamp:
          if (!IsTimeStampFamily(c.FieldType)) throw EQuarloError::CreateResFmt(5868, {f.FldName}, EC_QXO_Error);
          break;
        case quardft_Memo:
          if (!IsTextFamily(c.FieldType)) throw EQuarloError::CreateResFmt(1889, {f.FldName}, EC_QXO_Error);
          break;
        default: break;
      }
      f.PhysIndex = pos;
      f.FldBDETyp = c.FieldType;
    }
    if ((AOptions & ctopt(ctopt_AppendExtendedFields)) && E) {
      for (int i = 0; i < Q.size(); ++i)
        if (!T.FindField(Q[i].Name) && E->FindField(Q[i].Name)) T.Add(FieldFromColumn(Q[i], i, detect));
    }
    if ((AOptions & ctopt(ctopt_ExpandStructure)) && T.Count() < Q.size()) {
      if (alternate) {
        for (int i = 0; i < Q.size(); ++i)
          if (!T.FindField(Q[i].Name)) T.Add(FieldFromColumn(Q[i], i, detect));
      } else {
        for (int i = T.Count(); i < Q.size(); ++i) T.Add(FieldFromColumn(Q[i], i, detect));
      }
    }
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, 1892, {ATableName}, EC_QXO_Error);
  }
}

// ---------------------------------------------------------------------------------------
// Execute command sets

namespace {
// The COPY statement of the plain insert ASQL (empty: none), worked out once for the texts of
// a run: the texts of a thread's last sets are kept.
const QString& CopyStatementOfText(const QString& ASQL) {
  thread_local QHash<QString, QString> known;
  auto it = known.constFind(ASQL);
  if (it != known.constEnd()) return *it;
  const QStringList names = QXO_StatementParamNames(ASQL);
  QString head, copy;
  if (!names.isEmpty() && SplitPlainInsert(ASQL, head)) copy = CopyStatementOf(head, int(names.size()));
  if (known.size() >= 64) known.clear();
  return *known.insert(ASQL, copy);
}

// A COPY whose rows the server waits for (Open): ended unfinished when the scope ends with it
// still open (a failure on the way), so that the connection stays usable for the rollback.
struct TOpenCopyScope {
  std::optional<TQXOPGNative> PG;
  bool Open = false;
  ~TOpenCopyScope() {
    TQXOPGError ignored;
    if (Open) PG->CopyEnd(true, ignored);
  }
};

// The rows a command would execute (0 for one with both data records and a row source,
// which the execution refuses).
qsizetype RowCountOf(const TQXO_DF_ExecuteCommand& ACmd) {
  if (!ACmd.RowSource) return qsizetype(ACmd.DataRecords.size());
  return ACmd.DataRecords.empty() ? ACmd.RowSource->RowCount() : 0;
}
}  // namespace

QString TQXODatabase::CopyChainOf(const TQXO_DF_ExecuteCommandSet& ASet) const {
  if (FProviderType != ProviderType_PostGre || FTransactionDepth <= 0 || FBatchDepth > 0 || ASet.CommandSet.empty() ||
      !TQXOPGNative::For(RawConnection()))
    return QString();
  QStringList statements{QStringLiteral("%1")};
  for (const auto& cmdPtr : ASet.CommandSet) {
    const TQXO_DF_ExecuteCommand& cmd = *cmdPtr;
    const qsizetype total = RowCountOf(cmd);
    if (total <= 0) return QString();
    const QString& copy = CopyStatementOfText(cmd.SQLCmd);
    if (copy.isEmpty()) return QString();
    statements.append(copy);
  }
  statements.append(QStringLiteral("%2"));
  return statements.join(QStringLiteral("; "));
}

bool TQXODatabase::RowsChainOf(const TQXO_DF_ExecuteCommandSet& ASet) const {
  if (FProviderType != ProviderType_PostGre || FTransactionDepth <= 0 || FBatchDepth > 0 ||
      ASet.CommandSet.size() != 1 || !TQXOPGNative::For(RawConnection()))
    return false;
  const TQXO_DF_ExecuteCommand& cmd = *ASet.CommandSet.front();
  const qsizetype total = RowCountOf(cmd);
  QString head;
  // One part of rows (see the execution below), which a plain insert would send by COPY.
  return total > 0 && total <= kRowsPerPart && !QXO_StatementParamNames(cmd.SQLCmd).isEmpty() &&
         !SplitPlainInsert(cmd.SQLCmd, head);
}

void TQXODatabase::QXO_ExecuteCommandSet(TQXO_DF_ExecuteCommandSet& ExecuteCommandSet, bool AEndLater) {
  RequireFDC("IQXO10");
  // On PostgreSQL inside a transaction a set of plain inserts goes to the server as one text
  // with its savepoint ("SAVEPOINT s; COPY a ...; COPY b ...; RELEASE SAVEPOINT s"): the
  // connection waits once for each COPY and once at the end, instead of twice for each COPY
  // and once for each savepoint statement.
  const QString chain = CopyChainOf(ExecuteCommandSet);
  // A single command of other statements sends the savepoint and its release in the
  // pipeline of its rows.
  const bool rowsChain = chain.isEmpty() && RowsChainOf(ExecuteCommandSet);
  // While the server still writes the set before, the values of this chain's commands are
  // bound (each command of one part, up to the first that cannot be bound: its failure is
  // raised at its turn, as without it).
  struct TBoundRows {
    bool Done = false;
    std::vector<std::vector<TQXOPGValue>> Rows;
    std::exception_ptr Failure;
    int FailedRow = -1;
  };
  std::vector<TBoundRows> bound;
  if (!chain.isEmpty()) bound.resize(ExecuteCommandSet.CommandSet.size());
  // Binds command k ahead of its turn: false where it cannot be (too many rows for one part,
  // a parameter outside its fields, which the command raises itself) or its binding failed.
  const auto bindAhead = [&](size_t k) {
    const TQXO_DF_ExecuteCommand& cmd = *ExecuteCommandSet.CommandSet[k];
    const TRecordRows recordRows(cmd.DataRecords);
    const TQXO_DF_RowSource& rows = RowsOf(cmd, recordRows);
    const int total = rows.RowCount();
    if (total > kRowsPerPart) return false;
    const QStringList names = QXO_StatementParamNames(cmd.SQLCmd);
    std::vector<const TQXO_DF_FldEntry*> fields;
    std::vector<int> fieldNrs;
    if (!ParamFieldsOf(names, cmd.TabDef, fieldNrs, fields)) return false;
    TBoundRows& b = bound[k];
    b.Done = true;
    b.Rows.assign(size_t(total), std::vector<TQXOPGValue>(fields.size()));
    int row = 0;
    try {
      for (; row < total; ++row)
        for (size_t p = 0; p < fields.size(); ++p)
          b.Rows[size_t(row)][p] = PGValueOf(BoundFieldValue(rows, row, fieldNrs[p], *fields[p]));
    } catch (...) {
      b.Failure = std::current_exception();
      b.FailedRow = row;
      b.Rows.clear();
      return false;
    }
    return true;
  };
  if (FPendingSet && !chain.isEmpty())
    for (size_t k = 0; k < bound.size(); ++k)
      if (!bindAhead(k)) break;
  // The set before ends first, outside this set's commands: its failure is its own.
  if (FPendingSet) EndPendingSet(false);
  // The chain's last wait is left to the next use of the connection.
  const bool endLater = AEndLater && !chain.isEmpty();
  std::optional<TPendingSet> pendingSet;
  // Row writes that cannot change the structure leave the kept reads and their columns.
  const bool keepsStructure =
      std::all_of(ExecuteCommandSet.CommandSet.begin(), ExecuteCommandSet.CommandSet.end(),
                  [&](const auto& ACmd) {
                    return FProviderType == ProviderType_SQLite && TQXOSQLiteNative::KeepsStructure(ACmd->SQLCmd);
                  });
  const auto connection = [&] { return keepsStructure ? KeepingConnection() : NativeFDConnection(); };
  if (!keepsStructure) DropStatementColumns();
  if (FProviderType == ProviderType_MySQL)
    for (const auto& cmd : ExecuteCommandSet.CommandSet) QXO_DropKeptReadsFor(*this, cmd->SQLCmd);
  // The row writes kept for this connection (MariaDB), looked up at their first use.
  TKeptWrites* kept = nullptr;
  const auto keptWrites = [&]() -> TKeptWrites& {
    if (!kept) kept = &KeptWritesOf(*this);
    return *kept;
  };
  // The kept statement of the row write ASQL, prepared where none is kept.
  const auto keptWrite = [&](const QString& ASQL) -> QSqlQuery& {
    QSqlError error;
    QSqlQuery* query = KeptWriteStatement(*this, keptWrites(), ASQL, connection(), error);
    if (!query) RaiseDBError(error.text(), error.nativeErrorCode());
    return *query;
  };
  TWaitCursorScope cursor(FShowQXOCursor);
  FLogger->QXO_AddLogHeader(QStringLiteral("EXECCMDSET:"), FDatabaseName);
  try {
    const auto work = [&](const QString& ASavepoint, const QString& ARelease, bool& ASent, bool& AReleased) {
      // The server waits for the rows of the chain's next COPY; ended unfinished when the
      // work fails before that command takes it.
      TOpenCopyScope chained;
      const size_t commands = ExecuteCommandSet.CommandSet.size();
      for (size_t k = 0; k < commands; ++k) {
        TQXO_DF_ExecuteCommand& cmd = *ExecuteCommandSet.CommandSet[k];
        const TRecordRows recordRows(cmd.DataRecords);
        // The row of the parameter text of an error: the failing row where the library names
        // it, else the last one bound; -1 before any.
        int errorRow = -1;
        std::vector<int> fieldNrs;
        std::vector<const TQXO_DF_FldEntry*> fields;
        const TQXO_DF_RowSource* rowSource = nullptr;
        // The parameter text of a row: "name: value" lines, NULL for an absent value.
        auto ParamText = [&](int ARow) {
          QStringList lines;
          for (size_t p = 0; p < fields.size(); ++p) {
            const QString* text = rowSource->FieldText(ARow, fieldNrs[p]);
            lines.append(fields[p]->FldName + QStringLiteral(": ") + (text ? *text : QStringLiteral("NULL")));
          }
          return lines.join(QStringLiteral("\r\n"));
        };
        FLogger->QXO_AddLogCmd(QStringLiteral("EXECUTE"), cmd.SQLCmd);
        try {
          const TQXO_DF_RowSource& rows = RowsOf(cmd, recordRows);
          rowSource = &rows;
          const int total = rows.RowCount();
          const QStringList names = QXO_StatementParamNames(cmd.SQLCmd);
          // In a statement batch a command of a few records waits with the batch, one
          // execution a record, every value a parameter.
          if (size_t(total) <= kBatchedRecords && !cmd.SQLCmd.contains(u';') && BatchTarget()) {
            QueueCommand(cmd, names);
            cmd.ClearRows();
            FLogger->QXO_AddLogSuccess(QString());
            continue;
          }
          // PostgreSQL through Qt's driver: values go as server-side parameters of the client
          // library, plain inserts through COPY (Qt's driver would write them into the text).
          const std::optional<TQXOPGNative> native =
              total == 0 || names.isEmpty() ? std::nullopt : TQXOPGNative::For(connection());
          // SQLite through Qt's driver: rows bound and stepped by the library itself.
          const std::optional<TQXOSQLiteNative> lite = native || total == 0 || names.isEmpty()
                                                           ? std::nullopt
                                                           : TQXOSQLiteNative::For(connection());
          // Qt's query, made only where Qt's driver runs the command.
          std::optional<QSqlQuery> qtQuery;
          const auto query = [&]() -> QSqlQuery& {
            if (!qtQuery) qtQuery.emplace(connection());
            return *qtQuery;
          };
          // A statement without records goes to the server as it is: the PostgreSQL driver
          // prepares through PREPARE, which takes no table definitions.
          // MariaDB through Qt's driver: a row write of a single row at a time goes through the
          // statement kept for its text with its literals bound (the same write of every
          // object shares it); many rows of a plain insert go in statements of many rows.
          QString keptText;
          std::vector<int> keptOrder;
          std::vector<QVariant> keptLifted;
          QString keptHead;
          const bool mysql = !native && !lite && FProviderType == ProviderType_MySQL &&
                             connection().driverName() == QLatin1String("QMYSQL");
          const bool manyRows = mysql && total > 1 && !names.isEmpty() && SplitPlainInsert(cmd.SQLCmd, keptHead);
          const bool keepsWrite =
              mysql && !manyRows && MySQLKeptWriteForm(cmd.SQLCmd, int(names.size()), keptText, keptOrder, keptLifted);
          // A plain insert whose literals the kept form binds: its rows go in statements of many
          // rows as well, each row's values and literals bound in turn.
          QString keptManyHead;
          const bool keptMany = keepsWrite && total > 1 && SplitKeptInsert(keptText, keptManyHead);
          // (The statements of many rows are kept by their own texts.)
          if (!native && !lite && total > 0 && !keepsWrite && !manyRows) {
            WritePrepared(*this, cmd.SQLCmd);
            if (!query().prepare(cmd.SQLCmd))
              RaiseDBError(query().lastError().text(), query().lastError().nativeErrorCode());
          }
          // Runs the kept statement once with the row r of AColumns (none: no parameters).
          const auto runKept = [&](const std::vector<QVariantList>& AColumns, qsizetype r) {
            QSqlQuery& kq = keptWrite(keptText);
            for (size_t v = 0; v < keptOrder.size(); ++v) {
              const size_t at = size_t(keptOrder[v]);
              kq.bindValue(int(v), at < AColumns.size() ? AColumns[at][r] : keptLifted[at - AColumns.size()]);
            }
            if (!kq.exec()) {
              const QSqlError error = kq.lastError();
              keptWrites().Statements.erase(keptText);
              RaiseDBError(error.text(), error.nativeErrorCode());
            }
          };
          if (total == 0) {
            // On SQLite a plain write without records (the deletes of a save) binds the
            // literals of its text, so that the statement kept for the lifted text serves
            // the same write of every object.
            QString message, code;
            bool ran = false;
            if (!ExecuteKeptSQLiteWrite(FProviderType, connection, cmd.SQLCmd, names.isEmpty(), message, code, ran) &&
                ran)
              RaiseDBError(message, code);
            if (!ran && keepsWrite && names.isEmpty()) {
              runKept({}, 0);
              ran = true;
            }
            if (!ran && !query().exec(cmd.SQLCmd))
              RaiseDBError(query().lastError().text(), query().lastError().nativeErrorCode());
            if (OnExecuteBatch) OnExecuteBatch(1);
          } else {
            FLogger->QXO_AddLogRecordCount(total);
            int next = 0;
            QString insertHead;
            // (The chain knows its commands' COPY statements.)
            const bool plainInsert = !chain.isEmpty() || (!names.isEmpty() && SplitPlainInsert(cmd.SQLCmd, insertHead));
            const bool multiRow = plainInsert && total > 1;
            const QString copyStatement = !chain.isEmpty()          ? CopyStatementOfText(cmd.SQLCmd)
                                          : native && plainInsert ? CopyStatementOf(insertHead, int(names.size()))
                                                                  : QString();
            // (A COPY takes no statement text of its own.)
            const QString numberedSQL = native && !copyStatement.isEmpty() ? QString()
                                        : native ? TQXOPGNative::NumberedPlaceholders(cmd.SQLCmd)
                                        : lite   ? TQXOPGNative::NumberedPlaceholders(cmd.SQLCmd, nullptr, u'?')
                                                 : QString();
            // On SQLite the literals of a plain write are bound as well (each as the type of its
            // literal), so that the statement kept for its text serves the writes of every object.
            QString liteSQL = numberedSQL;
            std::vector<QVariant> liftedValues;
            if (lite) LiftSQLiteLiterals(numberedSQL, int(names.size()), liteSQL, liftedValues);
            // At most 30,000 parameters per statement (SQLite allows 32,766, the servers 65,535).
            const int rowsPerStatement = multiRow ? qMax(1, qMin(500, 30000 / int(names.size()))) : 1;
            std::optional<QSqlQuery> fullQuery, tailQuery;
            int preparedRows[2] = {0, 0};
            if (!ParamFieldsOf(names, cmd.TabDef, fieldNrs, fields))
              throw EQuarloError(0, QStringLiteral("IQXO16"), EC_Unknown, -1);
            // One COPY carries all rows of a plain insert: the server reads one batch while the
            // next one is bound.
            TOpenCopyScope copy{native, false};
            if (!copyStatement.isEmpty() && !chain.isEmpty() && k > 0) {
              // The chain's text holds this COPY: the server waits for its rows already.
              if (!chained.Open) throw EQuarloError(0, QStringLiteral("IQXO19"), EC_Unknown, -1);
              chained.Open = false;
              copy.Open = true;
            } else if (!copyStatement.isEmpty()) {
              TQXOPGError error;
              int done = 0;
              bool ok = false;
              if (!chain.isEmpty()) {
                // The first command's rows are bound while the server runs the savepoint and
                // begins the COPY (a binding failure comes at the command's turn, after that).
                ok = QXO_PGSendStatements(RawConnection(), chain.arg(ASavepoint, ARelease), error);
                if (ok && !bound[k].Done) bindAhead(k);
                ok = ok && QXO_PGReadToFirstCopy(RawConnection(), error, done);
              } else {
                ok = copy.PG->CopyBegin(copyStatement, error, &done);
              }
              // The savepoint ran unless the text failed at its first statement.
              if (!chain.isEmpty()) ASent = ok || done > 0;
              if (!ok) RaiseDBError(error.Message, error.SQLState);
              copy.Open = true;
            }
            TBoundRows* pre = k < bound.size() && bound[k].Done && native ? &bound[k] : nullptr;
            while (next < total) {
              const int batch = qMin(total - next, int(kRowsPerPart));
              std::vector<QVariantList> columns(size_t(pre ? 0 : names.size()));
              for (QVariantList& c : columns) c.reserve(qsizetype(batch));
              if (pre) {
                // Bound while the set before was written: the rows and their parameter lines.
                if (pre->Failure) {
                  for (int row = 0; row < pre->FailedRow && row < 20; ++row)
                    if (FLogger->Active()) FLogger->QXO_AddLogRecordParameters(row + 1, ParamText(row));
                  errorRow = pre->FailedRow;
                  std::rethrow_exception(pre->Failure);
                }
                for (int row = 0; row < batch; ++row) {
                  errorRow = row;
                  if (row < 20 && FLogger->Active()) FLogger->QXO_AddLogRecordParameters(row + 1, ParamText(row));
                }
              }
              for (int r = 0; r < batch && !pre; ++r) {
                const int row = next + r;
                errorRow = row;
                for (size_t p = 0; p < fields.size(); ++p)
                  columns[p].append(BoundFieldValue(rows, row, fieldNrs[p], *fields[p]));
                if (row < 20 && FLogger->Active()) FLogger->QXO_AddLogRecordParameters(row + 1, ParamText(row));
              }
              if (lite)
                for (const QVariant& v : liftedValues) columns.emplace_back(QVariantList(qsizetype(batch), v));
              // MariaDB names no row of a refused statement of many rows: where the error is one of
              // a row's values its rows [AFrom, AFrom + ACount) of this batch run again one at a time
              // (the one-row statement of AHead, AOrder the values of its "?" as in keptOrder) inside
              // a savepoint of their own, which then takes them back; the first refused one gives
              // the row (and AError) a write row by row gives, -1 where none is refused alone.
              const auto refusedRow = [&](const QString& AHead, const std::vector<int>& AOrder, int AFrom, int ACount,
                                          QSqlError& AError) {
                if (!IsMariaDBRowError(AError.nativeErrorCode())) return -1;
                const QString savepoint = QStringLiteral("QXO_ROWS");
                QSqlQuery sp(connection());
                if (!sp.exec(SQL_Savepoint(FProviderType, savepoint))) return -1;
                const QString single = MultiRowInsert(AHead, int(AOrder.size()), 1);
                int found = -1;
                for (int r = AFrom; r < AFrom + ACount && found < 0; ++r) {
                  QSqlError prepareError;
                  QSqlQuery* q = KeptWriteStatement(*this, keptWrites(), single, connection(), prepareError);
                  if (!q) break;
                  for (size_t v = 0; v < AOrder.size(); ++v) {
                    const size_t at = size_t(AOrder[v]);
                    q->bindValue(int(v), at < columns.size() ? columns[at][r] : keptLifted[at - columns.size()]);
                  }
                  if (q->exec()) continue;
                  AError = q->lastError();
                  keptWrites().Statements.erase(single);
                  found = r;
                }
                // What the rows wrote goes again; where it cannot, the transaction can only be
                // taken back.
                if (!sp.exec(SQL_RollbackToSavepoint(FProviderType, savepoint)) ||
                    !sp.exec(SQL_ReleaseSavepoint(FProviderType, savepoint)))
                  FRollbackOnly = true;
                return found;
              };
              if (native) {
                std::vector<std::vector<TQXOPGValue>> pgRows;
                if (pre) {
                  pgRows = std::move(pre->Rows);
                } else {
                  pgRows.assign(size_t(batch), std::vector<TQXOPGValue>(size_t(names.size())));
                  for (size_t p = 0; p < columns.size(); ++p)
                    for (int r = 0; r < batch; ++r) pgRows[size_t(r)][p] = PGValueOf(columns[p][qsizetype(r)]);
                }
                TQXOPGNative pg = *native;
                TQXOPGError error;
                bool ok = false;
                if (copy.Open) {
                  ok = pg.CopyPut(pgRows, error);
                } else if (rowsChain) {
                  ok = pg.ExecuteRows(numberedSQL, pgRows, error, ASavepoint.toUtf8(), ARelease.toUtf8(), &ASent);
                  AReleased = ok;
                } else {
                  ok = pg.ExecuteRows(numberedSQL, pgRows, error);
                }
                if (!ok) RaiseDBError(error.Message, error.SQLState);
              } else if (lite) {
                TQXOSQLiteNative sqlite = *lite;
                QString message, code;
                qsizetype failed = -1;
                if (!sqlite.ExecuteRows(liteSQL, columns, qsizetype(batch), message, code, &failed, true)) {
                  if (failed >= 0 && failed < batch) errorRow = next + int(failed);
                  RaiseDBError(message, code);
                }
              } else if (multiRow) {
                // Many rows per statement, still every value a bound parameter: one round
                // trip carries up to rowsPerStatement records.
                const int params = int(names.size());
                for (int done = 0; done < batch;) {
                  const int n = qMin(batch - done, rowsPerStatement);
                  std::optional<QSqlQuery>& held = n == rowsPerStatement ? fullQuery : tailQuery;
                  // On MariaDB through Qt's driver the statement of n rows is kept as well.
                  const QString keptRows = manyRows ? MultiRowInsert(insertHead, params, n) : QString();
                  if (!held && keptRows.isEmpty()) held.emplace(connection());
                  QSqlQuery& mq = keptRows.isEmpty() ? *held : keptWrite(keptRows);
                  if (keptRows.isEmpty() && n != preparedRows[n == rowsPerStatement ? 0 : 1]) {
                    WritePrepared(*this, MultiRowInsert(insertHead, params, n));
                    if (!mq.prepare(MultiRowInsert(insertHead, params, n)))
                      RaiseDBError(mq.lastError().text(), mq.lastError().nativeErrorCode());
                    preparedRows[n == rowsPerStatement ? 0 : 1] = n;
                  }
                  for (int r = 0; r < n; ++r)
                    for (int p = 0; p < params; ++p) mq.addBindValue(columns[size_t(p)][qsizetype(done) + r]);
                  // Where no row is found refused alone the parameter text takes the last one
                  // this statement sent.
                  errorRow = next + done + n - 1;
                  if (!mq.exec()) {
                    QSqlError error = mq.lastError();
                    if (!keptRows.isEmpty()) {
                      keptWrites().Statements.erase(keptRows);
                      std::vector<int> order(static_cast<size_t>(params));
                      std::iota(order.begin(), order.end(), 0);
                      if (const int r = refusedRow(insertHead, order, done, n, error); r >= 0) errorRow = next + r;
                    }
                    RaiseDBError(error.text(), error.nativeErrorCode());
                  }
                  done += n;
                }
              } else if (keptMany) {
                const int params = int(keptOrder.size());
                const int perStatement = qMax(1, qMin(500, 30000 / qMax(1, params)));
                for (int done = 0; done < batch;) {
                  const int n = qMin(batch - done, perStatement);
                  const QString text = MultiRowInsert(keptManyHead, params, n);
                  QSqlQuery& kq = keptWrite(text);
                  int v = 0;
                  for (int r = 0; r < n; ++r)
                    for (const int at : keptOrder)
                      kq.bindValue(v++, size_t(at) < columns.size() ? columns[size_t(at)][done + r]
                                                                   : keptLifted[size_t(at) - columns.size()]);
                  errorRow = next + done + n - 1;
                  if (!kq.exec()) {
                    QSqlError error = kq.lastError();
                    keptWrites().Statements.erase(text);
                    if (const int r = refusedRow(keptManyHead, keptOrder, done, n, error); r >= 0) errorRow = next + r;
                    RaiseDBError(error.text(), error.nativeErrorCode());
                  }
                  done += n;
                }
              } else if (keepsWrite) {
                for (int r = 0; r < batch; ++r) {
                  errorRow = next + r;
                  runKept(columns, r);
                }
              } else {
                QSqlQuery& q = query();
                for (qsizetype p = 0; p < names.size(); ++p) q.bindValue(u':' + names[p], columns[size_t(p)]);
                if (!q.execBatch()) RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
              }
              // The rows stay until the command is done: a COPY's failure shows at its end, and
              // its parameter text takes the last row bound.
              next += batch;
              if (OnExecuteBatch) OnExecuteBatch(batch);
            }
            if (copy.Open && endLater && k + 1 == commands) {
              // The end of the rows goes out; the server's answer waits for the next use of
              // the connection, with what a failure adds: the command and its last row bound.
              copy.Open = false;
              TQXOPGError error;
              if (!copy.PG->CopySendEnd(error)) {
                TQXOPGError ignored;
                copy.PG->CopyCollect(ignored);
                RaiseDBError(error.Message, error.SQLState);
              }
              pendingSet = TPendingSet{FNested.back().Savepoint, cmd.SQLCmd,
                                       errorRow >= 0 ? ParamText(errorRow) : QStringLiteral("-"), total};
              AReleased = true;
              cmd.ClearRows();
              continue;
            }
            if (copy.Open) {
              copy.Open = false;
              TQXOPGError error;
              const bool more = !chain.isEmpty() && k + 1 < commands;
              bool nextWaits = false;
              if (more && native) {
                // The next command's rows are bound while the server writes these: the end
                // goes out first, its answer is read afterwards (a failure there is this
                // command's; the next one's binding failure is raised at its turn).
                if (!copy.PG->CopySendEnd(error)) {
                  TQXOPGError ignored;
                  copy.PG->CopyCollect(ignored);
                  RaiseDBError(error.Message, error.SQLState);
                }
                if (!bound[k + 1].Done && !bound[k + 1].Failure) bindAhead(k + 1);
                if (!QXO_PGReadToNextCopy(RawConnection(), error, nextWaits))
                  RaiseDBError(error.Message, error.SQLState);
              } else if (!copy.PG->CopyEnd(false, error, more ? &nextWaits : nullptr)) {
                RaiseDBError(error.Message, error.SQLState);
              }
              if (more) {
                if (!nextWaits) throw EQuarloError(0, QStringLiteral("IQXO19"), EC_Unknown, -1);
                chained.PG = copy.PG;
                chained.Open = true;
              }
              // The release was the chain's last statement.
              if (!chain.isEmpty() && !more) AReleased = true;
            }
            FLogger->QXO_AddLogRecordMore(total);
          }
          cmd.ClearRows();
          FLogger->QXO_AddLogSuccess(QString());
        } catch (const std::exception& e) {
          // The parameter text is taken before the rows go: those not reached are dropped as
          // well, since the whole set is rolled back.
          const QString paramText = errorRow >= 0 && rowSource ? ParamText(errorRow) : QStringLiteral("-");
          cmd.ClearRows();
          FLogger->QXO_AddLogExc(e);
          ReRaiseWithDetail(e, 1,
                            ResStr(1405) + QStringLiteral(":\r\n") + cmd.SQLCmd + QStringLiteral("\r\nPARAMETER\r\n") +
                                paramText,
                            {}, EC_QXO_Error);
        }
      }
    };
    if (chain.isEmpty() && !rowsChain) {
      const auto plain = [&] {
        bool sent = false, released = false;
        work(QString(), QString(), sent, released);
      };
      // On MariaDB through Qt's driver inside an open transaction a set of row writes (no
      // statement of it can end the transaction) needs no release: the server's status of
      // its last answer tells whether the transaction still stands. A set of one statement
      // needs no savepoint either.
      const auto& commands = ExecuteCommandSet.CommandSet;
      const bool rowWrites =
          FProviderType == ProviderType_MySQL &&
          std::none_of(commands.begin(), commands.end(), [&](const auto& ACmd) {
            return ACmd->SQLCmd.contains(u';') || EndsTransactionImplicitly(FProviderType, ACmd->SQLCmd);
          });
      // One execution, or the rows of a plain insert in one statement of many rows (as the
      // execution below sends them).
      const auto oneStatementOf = [&](const TQXO_DF_ExecuteCommand& ACmd) {
        const qsizetype rows = RowCountOf(ACmd);
        if (rows <= 1) return true;
        const QStringList names = QXO_StatementParamNames(ACmd.SQLCmd);
        QString head;
        if (names.isEmpty()) return false;
        if (SplitPlainInsert(ACmd.SQLCmd, head)) return rows <= qMax(1, qMin(500, 30000 / int(names.size())));
        // A plain insert whose literals its kept form binds (every value a parameter there).
        QString kept;
        std::vector<int> order;
        std::vector<QVariant> lifted;
        return MySQLKeptWriteForm(ACmd.SQLCmd, int(names.size()), kept, order, lifted) && SplitKeptInsert(kept, head) &&
               rows <= qMax(1, qMin(500, 30000 / qMax(1, int(order.size()))));
      };
      const std::optional<TQXOMariaDBNative> maria =
          rowWrites && FTransactionDepth > 0 && !commands.empty() ? TQXOMariaDBNative::For(RawConnection())
                                                                   : std::nullopt;
      const bool oneStatement = maria && commands.size() == 1 && oneStatementOf(*commands.front());
      if (commands.empty()) {
        // Nothing to write: no transaction or level (on every server).
        plain();
      } else if (!maria) {
        InTransactionScope(plain);
      } else if (oneStatement) {
        // The server takes back a failing statement on its own: no savepoint.
        try {
          plain();
        } catch (...) {
          // A failure that ended the transaction (a deadlock) leaves what follows to a new
          // one, as a rollback that finds its savepoint gone does.
          DropStatementColumns();
          if (!maria->InTransaction()) {
            try {
              ReopenTransaction();
            } catch (...) {
            }
          }
          throw;
        }
      } else {
        // A savepoint named by its depth, which the next set at this depth sets anew (the
        // server replaces a savepoint of the same name): no release.
        TNestedLevel level;
        level.Savepoint = QStringLiteral("QXO_SET%1").arg(FNested.size() + 1);
        ExecSQL(SQL_Savepoint(FProviderType, level.Savepoint));
        FNested.push_back(level);
        ++FTransactionDepth;
        try {
          plain();
        } catch (...) {
          try {
            QXO_RollbackTransaction();
          } catch (...) {
          }
          throw;
        }
        FNested.pop_back();
        --FTransactionDepth;
      }
      // The status of the server's last answer says whether the transaction still stands: a
      // change of structure behind the layer's back ended it, and what follows goes on in a
      // new one, as after a release that finds its savepoint gone.
      if (maria && !maria->InTransaction()) ReopenTransaction();
    } else {
      InOwnSavepointScope(work);
    }
  } catch (...) {
    for (auto& c : ExecuteCommandSet.CommandSet) c->ClearRows();
    FLogger->QXO_AddLogFooter(QStringLiteral("EXECCMDSET:"));
    throw;
  }
  if (pendingSet) {
    // (Its success and the footer are logged when it ends.)
    FPendingSet = std::move(pendingSet);
    return;
  }
  FLogger->QXO_AddLogFooter(QStringLiteral("EXECCMDSET:"));
}

void TQXODatabase::QXO_EndPendingSet() const {
  if (FPendingSet) EndPendingSet(false);
}

void TQXODatabase::EndPendingSet(bool AQuiet) const {
  if (!FPendingSet) return;
  const TPendingSet pending = std::move(*FPendingSet);
  FPendingSet.reset();
  std::optional<TQXOPGNative> native = TQXOPGNative::For(RawConnection());
  TQXOPGError error;
  if (!native) {
    if (AQuiet) return;
    throw EQuarloError(0, QStringLiteral("IQXO18"), EC_Unknown, -1);
  }
  if (native->CopyCollect(error)) {
    FLogger->QXO_AddLogRecordMore(pending.Rows);
    FLogger->QXO_AddLogSuccess(QString());
    FLogger->QXO_AddLogFooter(QStringLiteral("EXECCMDSET:"));
    return;
  }
  // What the set's level undoes on a failure: back to its savepoint, which ends with it.
  DropStatementColumns();
  TQXOPGError ignored;
  if (!native->ExecuteDirect(SQL_RollbackToSavepoint(FProviderType, pending.Savepoint).toUtf8(), ignored) ||
      !native->ExecuteDirect(SQL_ReleaseSavepoint(FProviderType, pending.Savepoint).toUtf8(), ignored))
    FRollbackOnly = true;
  try {
    RaiseDBError(error.Message, error.SQLState);
  } catch (const std::exception& e) {
    FLogger->QXO_AddLogExc(e);
    FLogger->QXO_AddLogFooter(QStringLiteral("EXECCMDSET:"));
    if (AQuiet) return;
    ReRaiseWithDetail(e, 1,
                      ResStr(1405) + QStringLiteral(":\r\n") + pending.SQLCmd + QStringLiteral("\r\nPARAMETER\r\n") +
                          pending.ParamText,
                      {}, EC_QXO_Error);
  }
}

namespace {
// The bound form of a command (BoundSQLCmd) with numbered placeholders: the command's own
// parameters $1 ... in order of appearance, then the identifiers (":QXO_ID<n>") after them;
// AOwn the names of the own ones in order, AIDs the identifiers' indexes into BoundValues in
// order. False where the form cannot be used (a quoted text, an identifier that is no number).
bool NumberBoundForm(const TQXO_DF_ExecuteCommand& ACmd, QByteArray& ASQL, QStringList& AOwn, std::vector<int>& AIDs) {
  const QString& text = ACmd.BoundSQLCmd;
  if (text.contains(u'\'') || text.contains(u'"') || text.contains(u'$')) return false;
  QStringList order;
  TQXOPGNative::NumberedPlaceholders(text, &order);
  static const QString kID = QStringLiteral("QXO_ID");
  int own = 0;
  for (const QString& name : order) {
    if (!name.startsWith(kID)) {
      AOwn.append(name);
      ++own;
      continue;
    }
    bool ok = false;
    const int index = QStringView(name).mid(kID.size()).toInt(&ok);
    // (Whether the command has a value of that index is the caller's check.)
    if (!ok || index < 0) return false;
    AIDs.push_back(index);
  }
  // The text again with the numbers: own ones first, identifiers after them.
  QString out;
  out.reserve(text.size() + 8);
  int nextOwn = 0, nextID = own;
  for (qsizetype i = 0, n = text.size(); i < n; ++i) {
    const QChar c = text[i];
    if (c == u':' && i + 1 < n && text[i + 1] == u':') {
      out += QStringLiteral("::");
      ++i;
      continue;
    }
    if (c != u':' || i + 1 >= n || !text[i + 1].isLetter()) {
      out += c;
      continue;
    }
    qsizetype j = i + 1;
    while (j < n && (text[j].isLetterOrNumber() || text[j] == u'_')) ++j;
    const bool id = QStringView(text).mid(i + 1, j - i - 1).startsWith(kID);
    out += u'$' + QString::number(id ? ++nextID : ++nextOwn);
    i = j - 1;
  }
  ASQL = out.toUtf8();
  return true;
}
}  // namespace

namespace {
// The parts of ASQL where it is a plain insert of one row whose values are the parameters
// $1 .. $AValues, each once (in any order); none otherwise. Kept by text for the thread.
std::shared_ptr<const TQXOManyRowsForm> ManyRowsFormOf(const QByteArray& ASQL, size_t AValues) {
  thread_local QHash<QByteArray, std::shared_ptr<const TQXOManyRowsForm>> forms;
  const auto it = forms.constFind(ASQL);
  if (it != forms.constEnd()) return it.value() && it.value()->Numbers.size() == AValues ? it.value() : nullptr;
  static const QRegularExpression re(
      QStringLiteral("^\\s*(INSERT\\s+INTO\\s+[A-Za-z0-9_.\"]+\\s*\\([^()]*\\)\\s*VALUES)\\s*\\(\\s*(\\$\\d+(?:\\s*,\\s*\\$\\d+)*)\\s*\\)\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  std::shared_ptr<TQXOManyRowsForm> form;
  const QRegularExpressionMatch m = re.match(QString::fromUtf8(ASQL));
  if (m.hasMatch()) {
    form = std::make_shared<TQXOManyRowsForm>();
    form->Head = m.captured(1).toUtf8();
    std::vector<bool> seen;
    for (const QString& part : m.captured(2).split(u',')) {
      const int number = part.trimmed().mid(1).toInt();
      if (number < 1 || number > 30000) {
        form.reset();
        break;
      }
      if (seen.size() < size_t(number)) seen.resize(size_t(number), false);
      if (seen[size_t(number - 1)]) {
        form.reset();
        break;
      }
      seen[size_t(number - 1)] = true;
      form->Numbers.push_back(number);
    }
    if (form && !std::all_of(seen.begin(), seen.end(), [](bool ASeen) { return ASeen; })) form.reset();
  }
  if (forms.size() >= 256) forms.clear();
  forms.insert(ASQL, form);
  return form && form->Numbers.size() == AValues ? form : nullptr;
}
}  // namespace

void TQXODatabase::QueueCommand(TQXO_DF_ExecuteCommand& ACmd, const QStringList& ANames) {
  const QString detail = ResStr(1405) + QStringLiteral(":\r\n") + ACmd.SQLCmd + QStringLiteral("\r\nPARAMETER\r\n");
  const TRecordRows recordRows(ACmd.DataRecords);
  const TQXO_DF_RowSource& rows = RowsOf(ACmd, recordRows);
  const int total = rows.RowCount();
  // The identifiers bound where the command has its bound form (the same own parameters as
  // its text, so that an error names the same values): no literal is lifted from the text.
  // The numbered form of a bound text is the same for the same command of every object: it
  // is kept by text for the thread (a few hundred texts at most).
  struct TNumberedForm {
    bool Usable = false;
    QByteArray SQL;
    QStringList Own;
    std::vector<int> IDs;
  };
  thread_local QHash<QString, TNumberedForm> numberedForms;
  const TNumberedForm* form = nullptr;
  if (!ACmd.BoundSQLCmd.isEmpty()) {
    auto it = numberedForms.find(ACmd.BoundSQLCmd);
    if (it == numberedForms.end()) {
      if (numberedForms.size() >= 256) numberedForms.clear();
      TNumberedForm f;
      f.Usable = NumberBoundForm(ACmd, f.SQL, f.Own, f.IDs);
      it = numberedForms.insert(ACmd.BoundSQLCmd, std::move(f));
    }
    form = &it.value();
  }
  // (An identifier's index must name one of this command's values.)
  const bool bound = form && form->Usable && form->Own == ANames &&
                     std::all_of(form->IDs.begin(), form->IDs.end(),
                                 [&](int AIndex) { return AIndex < ACmd.BoundValues.size(); });
  static const QByteArray kNoSQL;
  static const QStringList kNoNames;
  static const std::vector<int> kNoIDs;
  const QByteArray& boundSQL = bound ? form->SQL : kNoSQL;
  const QStringList& boundOwn = bound ? form->Own : kNoNames;
  const std::vector<int>& boundIDs = bound ? form->IDs : kNoIDs;
  const auto appendIDs = [&](TQXOPGStatement& AStatement) {
    for (int index : boundIDs) AStatement.Values.emplace_back(ACmd.BoundValues[index].toUtf8());
    AStatement.Shared = true;
  };
  if (total == 0 || ANames.isEmpty()) {
    TQXOPGStatement statement{bound && boundOwn.isEmpty() ? boundSQL : ACmd.SQLCmd.toUtf8(), {}, {}};
    if (bound && boundOwn.isEmpty()) appendIDs(statement);
    QueueStatement(std::move(statement), detail);
    if (OnExecuteBatch) OnExecuteBatch(1);
    return;
  }
  std::vector<int> fieldNrs;
  std::vector<const TQXO_DF_FldEntry*> fields;
  auto names = std::make_shared<QStringList>();
  if (!ParamFieldsOf(ANames, ACmd.TabDef, fieldNrs, fields)) throw EQuarloError(0, QStringLiteral("IQXO16"), EC_Unknown, -1);
  for (const TQXO_DF_FldEntry* f : fields) names->append(f->FldName);
  FLogger->QXO_AddLogRecordCount(total);
  const QByteArray sql = bound ? boundSQL : TQXOPGNative::NumberedPlaceholders(ACmd.SQLCmd).toUtf8();
  // The rows of a plain insert whose values are all parameters may go as one statement.
  const std::shared_ptr<const TQXOManyRowsForm> rowsForm =
      total > 1 ? ManyRowsFormOf(sql, fields.size() + boundIDs.size()) : nullptr;
  const quint64 group = rowsForm ? ++FRowGroups : 0;
  for (int row = 0; row < total; ++row) {
    TQXOPGStatement statement{sql, std::vector<TQXOPGValue>(fields.size()), {}};
    QStringList lines;
    for (size_t p = 0; p < fields.size(); ++p) {
      const TQXO_DF_FldEntry& f = *fields[p];
      const QString* text = rows.FieldText(row, fieldNrs[p]);
      statement.Values[p] = PGValueOf(BoundFieldValue(rows, row, fieldNrs[p], f));
      if (row < 20 && FLogger->Active())
        lines.append(f.FldName + QStringLiteral(": ") + (text ? *text : QStringLiteral("NULL")));
    }
    if (row < 20 && FLogger->Active()) FLogger->QXO_AddLogRecordParameters(row + 1, lines.join(QStringLiteral("\r\n")));
    if (bound) appendIDs(statement);
    QueueStatement(std::move(statement), detail, names);
    FPending.back().Group = group;
    FPending.back().RowsForm = rowsForm;
  }
  if (OnExecuteBatch) OnExecuteBatch(total);
  FLogger->QXO_AddLogRecordMore(total);
}

// ---------------------------------------------------------------------------------------
// Read command sets

void TQXODatabase::TakeColumns(TQXO_DF_ReadCommand2& cmd, const QList<TQXOColumnDef>& cols) {
  if (!(cmd.CommandOptions & rtcoo(rtcoo_ExpandStructure))) return;
  TQXOTable& table = *cmd.FTable;
  const bool alternate = cmd.CommandOptions & rtcoo(rtcoo_AllowAlternateOrder);
  if (table.FieldDefs.Count() < cols.size() || alternate) {
    TCheckTableOptions o = ctopt(ctopt_ExpandStructure);
    if (alternate) o |= ctopt(ctopt_AllowAlternateOrder);
    if (cmd.CommandOptions & rtcoo(rtcoo_DetectDateTimeFields)) o |= ctopt(ctopt_DetectDateTimeFields);
    QXO_CompareStructure(cols, table.FieldDefs, nullptr, o, QString());
  }
  if (cmd.ReadColumns == -1) cmd.ReadColumns = table.FieldDefs.Count();
}

void TQXODatabase::CheckReadOnlyStatement(const QSqlQuery& AQuery) const {
  if (FCheckedReads == 0) return;
  const std::optional<bool> readOnly = TQXOSQLiteNative::StatementReadOnly(TQXOSQLiteNative::StatementOf(AQuery));
  // No answer: the statement is not the library's (not SQLite); refused as well, since the
  // scope promised that nothing here writes.
  if (!readOnly || !*readOnly) throw EQuarloError::CreateRes(QX_ReadWouldWrite, EC_QXO_Error);
}

namespace {
// ASQL with each ":name" parameter that the layer binds (QXO_StatementParamNames, in order)
// written as $1, $2, ... (with AQuestionMarks as "?"): the text a bound read prepares on
// PostgreSQL inside a scope of one-statement reads. Empty where Qt's driver could find a mark
// of its own in the result, so that the text it prepares would not be the one the server
// checked: a ":" before a name or a "?" left there is taken by Qt's driver unless it stands
// inside a literal, and the literals are only certain to be the same for Qt's driver and the
// server in a text without backslashes, "$", double quotes, backticks or comment marks.
QString NumberedReadText(const QString& ASQL, bool AQuestionMarks = false) {
  QString out;
  out.reserve(ASQL.size() + 8);
  const qsizetype n = ASQL.size();
  int number = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = ASQL[i];
    if (c == u'\'' || c == u'"') {
      const qsizetype from = i;
      for (++i; i < n && ASQL[i] != c; ++i) {
      }
      out.append(QStringView(ASQL).mid(from, qMin(i, n - 1) - from + 1));
      continue;
    }
    if (c == u':' && i + 1 < n && ASQL[i + 1] == u':') {
      out.append(QLatin1String("::"));
      ++i;
      continue;
    }
    if (c == u':' && i + 1 < n && ASQL[i + 1].isLetter()) {
      qsizetype j = i + 1;
      while (j < n && (ASQL[j].isLetterOrNumber() || ASQL[j] == u'_')) ++j;
      if (AQuestionMarks) {
        out.append(u'?');
      } else {
        out.append(u'$');
        out.append(QString::number(++number));
      }
      i = j - 1;
      continue;
    }
    out.append(c);
  }
  // Qt's driver takes a ":" before a letter, digit or "_" (not after another ":") and every
  // "?" as a mark, wherever its own reading of the quotes puts them: none may be left.
  if (AQuestionMarks) return out;
  bool inLiteral = false, marksInLiterals = false;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const QChar c = out[i];
    if (c == u'\'') {
      inLiteral = !inLiteral;
      continue;
    }
    const bool mark = c == u'?' || (c == u':' && (i == 0 || out[i - 1] != u':') && i + 1 < out.size() &&
                                    (out[i + 1].isLetterOrNumber() || out[i + 1] == u'_'));
    if (!mark) continue;
    if (!inLiteral) return QString();
    marksInLiterals = true;
  }
  if (marksInLiterals) {
    for (const char* unsure : {"\\", "$", "\"", "`", "--", "/*"})
      if (ASQL.contains(QLatin1String(unsure))) return QString();
  }
  return out;
}
}  // namespace

void TQXODatabase::RequireOneStatement(const QSqlDatabase& AConnection, const QString& ASQL, QString* ANumbered) const {
  if (FOneStatementReads <= 0) return;
  const auto unchecked = [](const QString& AReason) {
    throw EQuarloError::CreateResFmt(QX_OneStatementUnchecked, {AReason}, EC_QXO_Error);
  };
  // A NUL would end the text for one client call and not for another.
  if (ASQL.contains(QChar(u'\0'))) unchecked(QStringLiteral("NUL"));
  const QString driver = AConnection.driverName();
  if (driver == QLatin1String("QPSQL")) {
    std::optional<TQXOPGNative> native = TQXOPGNative::For(AConnection);
    if (!native) unchecked(QStringLiteral("libpq"));
    QString text = ASQL;
    if (ANumbered) {
      // Qt's driver would prepare the text by a PREPARE sent as a plain query: the read
      // prepares the numbered text the server checked, and binds by position.
      text = NumberedReadText(ASQL);
      if (text.isEmpty()) unchecked(QStringLiteral(": ?"));
      *ANumbered = text;
    }
    TQXOPGError error;
    if (!native->ParsesOneStatement(text.toUtf8(), error))
      throw EQuarloError::CreateResFmt(QX_OneStatementRefused, {error.Message}, EC_QXO_Error);
    return;
  }
  if (driver == QLatin1String("QMYSQL")) {
    // Qt's driver prepares a bound read as a prepared statement of the server, which takes one
    // statement alone (without them its statements would go as plain texts); the text with
    // "?" marks is asked first all the same, so that a refusal is told as any other.
    if (ANumbered && (!AConnection.driver() || !AConnection.driver()->hasFeature(QSqlDriver::PreparedQueries)))
      unchecked(QStringLiteral("MariaDB"));
    std::optional<TQXOMariaDBNative> native = TQXOMariaDBNative::For(AConnection);
    if (!native) unchecked(QStringLiteral("libmariadb"));
    QString message, code;
    if (!native->PreparesOneStatement((ANumbered ? NumberedReadText(ASQL, true) : ASQL).toUtf8(), message, code)) {
      if (code.isEmpty()) unchecked(QStringLiteral("libmariadb"));
      throw EQuarloError::CreateResFmt(QX_OneStatementRefused, {message}, EC_QXO_Error);
    }
    return;
  }
  if (driver == QLatin1String("QSQLITE")) {
    // Qt's driver refuses a rest after the first statement itself; the library is asked as
    // well, so that the refusal does not hang on the driver's version and is told as on the
    // other servers. A text found to be one statement is not asked again on this thread
    // (the library's reading of a text does not change).
    thread_local QSet<QString> single;
    if (single.contains(ASQL)) return;
    std::optional<TQXOSQLiteNative> native = TQXOSQLiteNative::For(AConnection);
    if (!native) unchecked(QStringLiteral("libsqlite3"));
    QString rest;
    bool unknown = false;
    if (!native->CompilesOneStatement(ASQL, rest, unknown))
      throw EQuarloError::CreateResFmt(QX_OneStatementRefused, {rest}, EC_QXO_Error);
    if (unknown) return;
    if (single.size() >= 256) single.clear();
    single.insert(ASQL);
  }
}

namespace {
// Puts the value AValue of a result column into field AField (number AFieldNr) of the fresh
// record ARec, whose fields are filled in rising order: as its stored text, nothing for a
// value that gives none (a text that is not a number in a number field, a blob).
void StoreReadValue(TQXO_DF_DataRecord& ARec, int AFieldNr, const TQXO_DF_FldEntry& AField, QVariant&& AValue) {
  QString text;
  switch (AField.FldType) {
    case quardft_Int: {
      bool ok = false;
      const qint64 n = AValue.toLongLong(&ok);
      if (!ok) return;
      text = QString::number(n);
      break;
    }
    case quardft_Double: {
      bool ok = false;
      const double d = AValue.toDouble(&ok);
      if (!ok) return;
      text = RealText(d);
      break;
    }
    case quardft_Date: {
      const TDateTime d = VariantToDateTime(AValue);
      if (d == 0) return;
      text = DateToStoredText(d);
      break;
    }
    case quardft_TimeStamp: {
      const TDateTime d = VariantToDateTime(AValue);
      if (d == 0) return;
      text = DateTimeToStoredTextMs(d);
      break;
    }
    case quardft_Blob: return;
    default:
      // A text is taken over as it is (the variant is the caller's temporary).
      text = AValue.typeId() == QMetaType::QString ? std::move(*static_cast<QString*>(AValue.data())) : AValue.toString();
      break;
  }
  if (text.isEmpty()) return;
  ARec.ColEntries.emplace_hint(ARec.ColEntries.end(), AFieldNr, std::move(text));
}

// Writes the digits of AValue into AText (its buffer reused), as QString::number gives them.
void IntegerTextInto(qint64 AValue, QString& AText) {
  char digits[24];
  const std::to_chars_result done = std::to_chars(digits, digits + sizeof digits, AValue);
  const qsizetype length = done.ptr - digits;
  char16_t* out = TQXOSQLiteNative::WritableText(AText, length);
  for (qsizetype i = 0; i < length; ++i) out[i] = char16_t(digits[i]);
}

// The text StoreReadValue stores for the value ColumnValue gives of column AColumn of the row
// the library's statement AStatement stands on, in field AField, written into AText (its
// buffer reused where it can be): an integer, real or text taken straight from the statement
// where the field's kind takes it as it is, any other pair through the variant. False where
// the field gets no value (AText then says nothing).
bool LibraryStoredText(QString& AText, const TQXO_DF_FldEntry& AField, void* AStatement, int AColumn) {
  using TKind = TQXOSQLiteNative::TColumnKind;
  void* const cell = TQXOSQLiteNative::ColumnCell(AStatement, AColumn);
  const TKind kind = TQXOSQLiteNative::CellKind(cell);
  if (kind == TKind::Null) return false;
  switch (AField.FldType) {
    case quardft_Int:
      if (kind != TKind::Integer) break;
      IntegerTextInto(TQXOSQLiteNative::CellInteger(cell), AText);
      return true;
    case quardft_Double:
      if (kind == TKind::Float) {
        AText = RealText(TQXOSQLiteNative::CellReal(cell));
        return true;
      }
      if (kind != TKind::Integer) break;
      AText = RealText(double(TQXOSQLiteNative::CellInteger(cell)));
      return true;
    case quardft_Date:
    case quardft_TimeStamp:
    case quardft_Blob: break;
    default:
      if (kind == TKind::Text) {
        TQXOSQLiteNative::CellTextInto(cell, AText);
        return !AText.isEmpty();
      }
      if (kind != TKind::Integer) break;
      IntegerTextInto(TQXOSQLiteNative::CellInteger(cell), AText);
      return true;
  }
  TQXO_DF_DataRecord value;
  StoreReadValue(value, 0, AField, TQXOSQLiteNative::ColumnValue(AStatement, AColumn));
  if (value.ColEntries.empty()) return false;
  AText = std::move(value.ColEntries.begin()->second);
  return true;
}

}  // namespace

namespace {
// The fields of the target that a read fills (at most AReadColumns, -1: all) and the result
// column of each (-1: none).
using TReadColumns = QVarLengthArray<int, 16>;
using TReadFields = QVarLengthArray<const TQXO_DF_FldEntry*, 16>;
void ReadTargetsOf(const TQXOTable& ATable, int AReadColumns, bool AAlternate, int AColumnCount,
                   TReadColumns& AColumns, TReadFields& AFields) {
  const int readColumns = AReadColumns < 0 ? ATable.FieldDefs.Count() : qMin(AReadColumns, ATable.FieldDefs.Count());
  AColumns.resize(qsizetype(qMax(readColumns, 0)));
  AFields.resize(AColumns.size());
  for (int i = 0; i < readColumns; ++i) {
    AFields[i] = ATable.FieldDefs.Items(i);
    const int col = AAlternate ? AFields[i]->PhysIndex : i;
    AColumns[i] = col < 0 || col >= AColumnCount ? -1 : col;
  }
}

// The filtered read running on this thread (QXO_ReadFilteredTableContent): its target and its
// test. A read into another table, such as one the test makes itself, is not filtered.
struct TActiveRowFilter {
  TQXOTable* Table = nullptr;
  TQXORowFilter* Filter = nullptr;
  int Rows = 0;  // read, kept or not
  bool Begun = false;
  std::vector<int> Fields;  // what Begin answered
};
thread_local TActiveRowFilter* tActiveRowFilter = nullptr;

// The row test of one read into ATable (none when no filtered read into it runs, or when the
// read cannot test, ACanTest false): the fields the test reads, in rising order, each marked
// among the read's AReadColumns fields, and the record their values are tested in.
struct TRowTest {
  TRowTest(TQXOTable& ATable, int AReadColumns, bool ACanTest) {
    if (!ACanTest || !tActiveRowFilter || tActiveRowFilter->Table != &ATable) return;
    Active = tActiveRowFilter;
    Tested.assign(size_t(AReadColumns), 0);
    if (!std::exchange(Active->Begun, true)) Active->Fields = Active->Filter->Begin(ATable);
    for (const int f : Active->Fields)
      if (f >= 0 && f < AReadColumns) Tested[size_t(f)] = 1;
    for (int i = 0; i < AReadColumns; ++i)
      if (Tested[size_t(i)]) Fields.push_back(i);
    Takes = Active->Filter->TakesRows();
    Texts.resize(size_t(AReadColumns));
    Has.assign(size_t(AReadColumns), 0);
  }
  TActiveRowFilter* Active = nullptr;
  std::vector<int> Fields;
  std::vector<char> Tested;
  TQXO_DF_DataRecord Row;
  // One text for each field, written anew for every row (Has: whether it holds a value): a row
  // that fails leaves them to the next one, a kept row's cells take them over.
  std::vector<QString> Texts;
  std::vector<char> Has;
  bool Takes = false;  // the test takes the kept rows
};

// Appends the row with identifier AId to ATable, AStore(record, n) putting field n's value in;
// under a test the tested fields are read first (ATestedText(text, n) writing field n's text
// into text, false for none) and the row is stored only when it is kept.
template <class TStore, class TTestedText>
void TakeRow(TQXOTable& ATable, qint32 AId, int AReadColumns, TRowTest& ATest, const TStore& AStore,
             const TTestedText& ATestedText) {
  if (!ATest.Active) {
    TQXO_DF_DataRecord& rec = *ATable.AppendRecord(AId);
    rec.ColEntries.reserve(size_t(AReadColumns));
    for (int i = 0; i < AReadColumns; ++i) AStore(rec, i);
    return;
  }
  ++ATest.Active->Rows;
  // The texts move into the row's cells and back once it is seen.
  const auto giveBack = [&] {
    for (auto& [field, text] : ATest.Row.ColEntries) ATest.Texts[size_t(field)] = std::move(text);
    ATest.Row.ColEntries.clear();
  };
  ATest.Row.ColEntries.clear();
  for (const int i : ATest.Fields) {
    ATest.Has[size_t(i)] = ATestedText(ATest.Texts[size_t(i)], i);
    if (ATest.Has[size_t(i)])
      ATest.Row.ColEntries.emplace_hint(ATest.Row.ColEntries.end(), i, std::move(ATest.Texts[size_t(i)]));
  }
  if (!ATest.Active->Filter->Keep(ATest.Row)) {
    giveBack();
    return;
  }
  if (ATest.Takes) {
    // The whole row in the record the test saw, its texts written where the last row's were.
    giveBack();
    ATest.Row.RecID = AId;
    for (int i = 0; i < AReadColumns; ++i) {
      if (!ATest.Tested[size_t(i)]) ATest.Has[size_t(i)] = ATestedText(ATest.Texts[size_t(i)], i);
      if (ATest.Has[size_t(i)])
        ATest.Row.ColEntries.emplace_hint(ATest.Row.ColEntries.end(), i, std::move(ATest.Texts[size_t(i)]));
    }
    ATest.Active->Filter->Take(ATest.Row);
    giveBack();
    return;
  }
  TQXO_DF_DataRecord& rec = *ATable.AppendRecord(AId);
  rec.ColEntries = std::move(ATest.Row.ColEntries);
  ATest.Row.ColEntries.clear();
  rec.ColEntries.reserve(size_t(AReadColumns));
  for (int i = 0; i < AReadColumns; ++i)
    if (!ATest.Tested[size_t(i)]) AStore(rec, i);
}

// Takes the rows of the library's statement AStatement, which stands on its first row, into
// the target of ACmd, with the values Qt's driver would make of them. A failure of a step
// ends the rows: AFailed with the driver's message and code.
void ReadLibraryRows(void* AStatement, TQXO_DF_ReadCommand2& cmd, int AColumnCount, bool& AFailed, QString& AMessage,
                     QString& ACode) {
  TQXOTable& table = *cmd.FTable;
  TReadColumns columns;
  TReadFields fields;
  ReadTargetsOf(table, cmd.ReadColumns, cmd.CommandOptions & rtcoo(rtcoo_AllowAlternateOrder), AColumnCount, columns,
                fields);
  const int readColumns = int(columns.size());
  const int recIDColumn = cmd.RecIDField >= 0 && cmd.RecIDField < AColumnCount ? cmd.RecIDField : -1;
  TRowTest test(table, readColumns, true);
  // Field i's stored text of the row, false for none (a value that cannot be read stays
  // empty; the row goes on).
  const auto testedText = [&](QString& AText, int i) {
    const int col = columns[i];
    if (col < 0) return false;
    try {
      return LibraryStoredText(AText, *fields[i], AStatement, col);
    } catch (const std::exception&) {
      return false;
    }
  };
  const auto store = [&](TQXO_DF_DataRecord& rec, int i) {
    QString text;
    if (testedText(text, i)) rec.ColEntries.emplace_hint(rec.ColEntries.end(), i, std::move(text));
  };
  int running = 0;
  do {
    const qint32 id = cmd.RecIDField == -1 ? ++running
                      : recIDColumn < 0    ? 0
                                           : TQXOSQLiteNative::ColumnValue(AStatement, recIDColumn).toInt();
    TakeRow(table, id, readColumns, test, store, testedText);
  } while (TQXOSQLiteNative::StepRow(AStatement, AFailed, AMessage, ACode));
}

// Whether the rows of a query's statement can be read from the library's statement itself.
bool ReadsLibraryRows(const QSqlQuery& AQuery) {
  return TQXOSQLiteNative::RowReadsAvailable() && (AQuery.numericalPrecisionPolicy() == QSql::LowPrecisionDouble ||
                                                   AQuery.numericalPrecisionPolicy() == QSql::HighPrecision);
}
}  // namespace

void TQXODatabase::ReadRows(QSqlQuery& q, TQXO_DF_ReadCommand2& cmd, bool ACheckStructure) {
  TQXOTable& table = *cmd.FTable;
  const bool alternate = cmd.CommandOptions & rtcoo(rtcoo_AllowAlternateOrder);
  void* const statement = TQXOSQLiteNative::StatementOf(q);
  const int columnCount = q.record().count();
  if (ACheckStructure && (cmd.CommandOptions & rtcoo(rtcoo_ExpandStructure))) {
    // The columns' definitions are worked out only where they change the target's: a target
    // with a field for every column keeps its own, unless the columns may come in another order.
    if (table.FieldDefs.Count() < columnCount || alternate)
      TakeColumns(cmd, ColumnsOf(q.record(), QString(), statement));
    else if (cmd.ReadColumns == -1)
      cmd.ReadColumns = table.FieldDefs.Count();
  }
  if (cmd.CommandOptions & rtcoo(rtcoo_GetStructureOnly)) return;
  // On SQLite through Qt's driver the rows come from the library's statement itself, with the
  // values Qt's driver would make of them: the driver caches every row as variants first.
  // Qt's driver has stepped to the first row when it ran the statement; its first next()
  // only answers whether there is one.
  if (statement && FNativeRowReads && ReadsLibraryRows(q) && columnCount <= TQXOSQLiteNative::ColumnCount(statement)) {
    if (!q.next()) {
      if (q.lastError().isValid()) RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
      return;
    }
    QString message, code;
    bool failed = false;
    ReadLibraryRows(statement, cmd, columnCount, failed, message, code);
    // Qt's query no longer stands on a row of its own: it ends here (the statement stays
    // prepared), so that nothing steps it again through the driver.
    q.finish();
    if (failed) RaiseDBError(message, code);
    return;
  }
  TReadColumns columns;
  TReadFields fields;
  ReadTargetsOf(table, cmd.ReadColumns, alternate, columnCount, columns, fields);
  const int readColumns = int(columns.size());
  // Rows through Qt's drivers are stored untested: the test may read on the connection, and
  // PostgreSQL's driver loses the rest of this result when another statement runs.
  TRowTest test(table, readColumns, false);
  const auto store = [&](TQXO_DF_DataRecord& rec, int i) {
    const int col = columns[i];
    if (col < 0 || q.isNull(col)) return;
    try {
      StoreReadValue(rec, i, *fields[i], q.value(col));
    } catch (const std::exception&) {
      // A value that cannot be read stays empty; the row goes on.
    }
  };
  int running = 0;
  while (q.next()) {
    const qint32 id = cmd.RecIDField == -1 ? ++running : q.value(cmd.RecIDField).toInt();
    TakeRow(table, id, readColumns, test, store, [](QString&, int) { return false; });
  }
  // A failure while the rows were stepped ended them early: the read fails, it does not
  // answer with the rows before the failure.
  if (q.lastError().isValid()) RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
}

int QXO_ReadFilteredTableContent(TQXOBASDatabase& ALink, const QString& ASQL, TQXOTable& ATable,
                                 TReadTableContentOptions AOptions, TQXORowFilter& AFilter) {
  TActiveRowFilter active;
  active.Table = &ATable;
  active.Filter = &AFilter;
  struct TScope {
    TActiveRowFilter* Before;
    ~TScope() { tActiveRowFilter = Before; }
  } scope{std::exchange(tActiveRowFilter, &active)};
  const int stored = ALink.ReadTableContent(ASQL, ATable, -1, -1, AOptions);
  return active.Begun ? active.Rows : stored;
}

namespace {
// The map entry of the kept statement taken last on this thread (its text, no statement):
// it goes back into the kept statements with the statement, without a new entry.
thread_local std::unordered_map<QString, std::unique_ptr<QSqlQuery>>::node_type TakenKeptEntry;
}  // namespace

TQXODatabase::TReadStatement TQXODatabase::TakeReadStatement(const QString& ASQL, const QSqlDatabase& AConnection) {
  static_assert(std::is_same_v<decltype(FKeptStatements)::node_type, decltype(TakenKeptEntry)>);
  TReadStatement st;
  st.Generation = FKeptGeneration;
  // Only statements of Qt's SQLite driver are kept; the connection is valid only in its own
  // thread (Qt gives no connection elsewhere), so another thread never meets one of them.
  st.Keepable = FProviderType == ProviderType_SQLite && AConnection.isValid() &&
                AConnection.driverName() == QLatin1String("QSQLITE");
  // Only a result list with "*" takes its columns from the structure: other statements keep
  // their number of columns however the tables change (the library prepares them again
  // itself), so only those need the schema read first.
  if (st.Keepable && ASQL.contains(u'*')) {
    st.Schema = CheckKeptSchema(AConnection);
    st.Keepable = st.Schema.has_value();
    st.Generation = FKeptGeneration;
  }
  if (st.Keepable) {
    const auto kept = FKeptStatements.find(ASQL);
    if (kept != FKeptStatements.end()) {
      TakenKeptEntry = FKeptStatements.extract(kept);
      st.Query = std::move(TakenKeptEntry.mapped());
      if (st.Query->driver() && st.Query->driver()->thread() == QThread::currentThread()) return st;
      st.Query.reset();
    }
  }
  st.Query = std::make_unique<QSqlQuery>(AConnection);
  st.Query->setForwardOnly(true);
  if (OnPrepareStatement) OnPrepareStatement(ASQL);
  if (!st.Query->prepare(ASQL)) RaiseDBError(st.Query->lastError().text(), st.Query->lastError().nativeErrorCode());
  return st;
}

void TQXODatabase::KeepReadStatement(const QString& ASQL, TReadStatement AStatement) {
  if (!AStatement.Keepable || !AStatement.Query) return;
  // Ends the read (the library's statement reset, its read lock given up); it stays prepared.
  AStatement.Query->finish();
  const std::optional<bool> readOnly = TQXOSQLiteNative::StatementReadOnly(TQXOSQLiteNative::StatementOf(*AStatement.Query));
  if (!readOnly || !*readOnly) {
    // A read command that wrote may have changed the structure: nothing kept stays.
    DropStatementColumns();
    return;
  }
  if (AStatement.Generation != FKeptGeneration) return;
  if (FKeptStatements.size() >= kKeptStatements) FKeptStatements.clear();
  if (TakenKeptEntry.empty() || TakenKeptEntry.key() != ASQL) {
    FKeptStatements[ASQL] = std::move(AStatement.Query);
    return;
  }
  TakenKeptEntry.mapped() = std::move(AStatement.Query);
  auto put = FKeptStatements.insert(std::move(TakenKeptEntry));
  // One of the same text kept meanwhile (a read inside this one) gives way, as to any other.
  if (!put.inserted) put.position->second = std::move(put.node.mapped());
}

std::optional<qint64> TQXODatabase::CheckKeptSchema(const QSqlDatabase& AConnection) {
  // In a scope's read transaction the version read first holds for all of it: the library
  // keeps the structure it read then, and only this connection could change it (which ends
  // the transaction).
  if (FReadTransaction && FReadTransactionChecked && FKeptSchema) return FKeptSchema;
  std::optional<TQXOSQLiteNative> native = TQXOSQLiteNative::For(AConnection);
  if (!native) return std::nullopt;
  // The file still at the version read last: the connection's copy of the structure is that
  // version's, and nothing kept is dropped.
  if (FKeptSchema && FSchemaStatement) {
    const std::optional<qint64> stored = native->StoredSchemaVersion();
    if (stored && *stored == *FKeptSchema) {
      if (FReadTransaction) FReadTransactionChecked = true;
      return stored;
    }
  }
  const std::optional<qint64> version = native->SchemaVersion(FSchemaStatement);
  if (version && FKeptSchema && FKeptSchema != version) {
    // Another connection changed the structure: nothing kept stays (the read transaction,
    // which began before this read, does).
    FStatementColumns.clear();
    ++FKeptGeneration;
    FKeptStatements.clear();
  }
  FKeptSchema = version;
  if (FReadTransaction && version) FReadTransactionChecked = true;
  return version;
}

namespace {
// A scope's read transaction that the library would not end: what follows would run in it.
[[noreturn]] void RaiseReadTransactionNotEnded() {
  throw EQuarloError::CreateRes(31050, EC_QXO_Error);  // "The read transaction could not be ended."
}

// A read scope's BEGIN or COMMIT: through the library's statement, kept prepared on the
// connection (dropped before it closes), where the library is there; else through the driver.
bool RunScopeStatement(const QSqlDatabase& AConnection, const QString& ASQL) {
  if (std::optional<TQXOSQLiteNative> native = TQXOSQLiteNative::For(AConnection)) {
    QString message, code;
    return native->ExecuteRows(ASQL, {}, 1, message, code, nullptr, true);
  }
  QSqlQuery q(AConnection);
  return q.exec(ASQL);
}
}  // namespace

bool TQXODatabase::QXO_KeepsReadStatements() const {
  if (FProviderType != ProviderType_SQLite) return false;
  const QSqlDatabase connection = RawConnection();
  return connection.isValid() && connection.driverName() == QLatin1String("QSQLITE");
}

void TQXODatabase::QXO_BeginReadScope() {
  if (FReadScopes++ > 0) return;
  if (FTransactionDepth > 0 || FBatchDepth > 0 || !FPending.empty() || QuarloDBType() != FDC_DataBase ||
      !QXO_KeepsReadStatements() || !TQXOSQLiteNative::StatementChecksAvailable())
    return;
  QSqlDatabase connection = RawConnection();
  if (!connection.isOpen()) return;
  // A deferred transaction: the lock is taken by the first read. It fails where one is open
  // already on the connection; the scope then reads as without it.
  if (!RunScopeStatement(connection, QStringLiteral("BEGIN"))) return;
  FReadTransaction = true;
  FReadTransactionChecked = false;
}

void TQXODatabase::QXO_EndReadScope() {
  if (FReadScopes <= 0) return;
  if (--FReadScopes == 0) EndReadTransaction();
}

bool TQXODatabase::EndReadTransaction() const {
  if (!FReadTransaction) return true;
  FReadTransaction = false;
  FReadTransactionChecked = false;
  const QSqlDatabase connection = RawConnection();
  if (RunScopeStatement(connection, QStringLiteral("COMMIT"))) return true;
  QSqlQuery(connection).exec(QStringLiteral("ROLLBACK"));
  return false;
}

void TQXODatabase::LeaveReadTransactionFor(const QSqlQuery& AQuery) const {
  if (!FReadTransaction) return;
  const std::optional<bool> readOnly = TQXOSQLiteNative::StatementReadOnly(TQXOSQLiteNative::StatementOf(AQuery));
  if (readOnly && *readOnly) return;
  if (!EndReadTransaction()) RaiseReadTransactionNotEnded();
}

namespace {
// Whether a bound read stays prepared on a connection of Qt's MySQL driver (MariaDB): one
// SELECT of named columns, nothing but the statement (no ";", no comment, no backslash or
// backtick of its own). Its result columns are named, so a table that gains or loses other
// columns leaves them as they are (the server prepares the statement anew itself when a
// table under it changes), and it runs in the binary form that every bound read has here.
// A read of "*" takes its columns from the table, which Qt's driver fixes at the prepare: it
// is prepared per read as before.
bool MySQLKeepsBoundRead(const QString& ASQL) {
  const QStringView text = QStringView(ASQL).trimmed();
  if (text.size() < 7 || !text.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) || !text[6].isSpace())
    return false;
  for (const QChar c : text)
    if (c == u'*' || c == u';' || c == u'`' || c == u'\\' || c == u'#') return false;
  return !text.contains(QLatin1String("--")) && !text.contains(QLatin1String("/*"));
}

// The kept read statement of ASQL, taken out while it runs (none: it is prepared anew).
std::unique_ptr<QSqlQuery> TakeKeptMySQLRead(const TQXODatabase& ADatabase, const QString& ASQL) {
  auto& reads = KeptWritesOf(ADatabase).Reads;
  const auto it = reads.find(ASQL);
  if (it == reads.end()) return nullptr;
  std::unique_ptr<QSqlQuery> query = std::move(it->second);
  reads.erase(it);
  if (!query || !query->driver() || query->driver()->thread() != QThread::currentThread()) return nullptr;
  return query;
}

// Keeps AQuery, whose read succeeded, for the next read of ASQL (its result let go first).
void KeepMySQLRead(const TQXODatabase& ADatabase, const QString& ASQL, std::unique_ptr<QSqlQuery> AQuery) {
  if (!AQuery) return;
  AQuery->finish();
  auto& reads = KeptWritesOf(ADatabase).Reads;
  if (reads.size() >= kKeptWrites) reads.clear();
  reads[ASQL] = std::move(AQuery);
}
}  // namespace

void TQXODatabase::QXO_ReadBoundRows(const QString& ASQL, const QVariantList& AValues, QStringList& AColumns,
                                     QList<QVariantList>& ARows) {
  AColumns.clear();
  ARows.clear();
  FLogger->QXO_AddLogCmd(QStringLiteral("PARAMQUERY"), ASQL);
  try {
    const QSqlDatabase connection = ReadConnection();
    if (OnReadStatement) OnReadStatement(ASQL);
    TReadStatement st;
    // On MariaDB a plain read of named columns stays prepared (MySQLKeepsBoundRead).
    const bool keptMySQL = FProviderType == ProviderType_MySQL && connection.driverName() == QLatin1String("QMYSQL") &&
                           MySQLKeepsBoundRead(ASQL);
    if (keptMySQL) st.Query = TakeKeptMySQLRead(*this, ASQL);
    const bool fromKept = st.Query != nullptr;
    if (fromKept) {
    } else if (QXO_KeepsReadStatements()) {
      // A failed prepare is raised with the driver's text alone, as a new query's would be.
      try {
        st = TakeReadStatement(ASQL, connection);
      } catch (const EQuarloError&) {
        QSqlQuery q(connection);
        q.prepare(ASQL);
        throw EQuarloError::CreateStr(q.lastError().text(), EC_QXO_Error);
      }
      LeaveReadTransactionFor(*st.Query);
    } else {
      st.Query = std::make_unique<QSqlQuery>(connection);
      st.Query->setForwardOnly(true);
      if (keptMySQL && OnPrepareStatement) OnPrepareStatement(ASQL);
      if (!st.Query->prepare(ASQL)) throw EQuarloError::CreateStr(st.Query->lastError().text(), EC_QXO_Error);
    }
    for (int i = 0; i < AValues.size(); ++i) st.Query->bindValue(i, AValues[i]);
    if (!st.Query->exec()) {
      if (!fromKept) throw EQuarloError::CreateStr(st.Query->lastError().text(), EC_QXO_Error);
      // A kept statement that fails is dropped, and the read runs once through a new one:
      // whatever changed under it (a table gone or made anew), the read answers as a newly
      // prepared statement answers, with its error text.
      st.Query = std::make_unique<QSqlQuery>(connection);
      st.Query->setForwardOnly(true);
      if (OnPrepareStatement) OnPrepareStatement(ASQL);
      if (!st.Query->prepare(ASQL)) throw EQuarloError::CreateStr(st.Query->lastError().text(), EC_QXO_Error);
      for (int i = 0; i < AValues.size(); ++i) st.Query->bindValue(i, AValues[i]);
      if (!st.Query->exec()) throw EQuarloError::CreateStr(st.Query->lastError().text(), EC_QXO_Error);
    }
    QSqlQuery& q = *st.Query;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) AColumns.append(rec.fieldName(i));
    while (q.next()) {
      QVariantList row;
      row.reserve(rec.count());
      for (int i = 0; i < rec.count(); ++i) row.append(q.value(i));
      ARows.append(row);
    }
    if (keptMySQL)
      KeepMySQLRead(*this, ASQL, std::move(st.Query));
    else
      KeepReadStatement(ASQL, std::move(st));
    FLogger->QXO_AddLogSuccess(QString());
  } catch (const std::exception& e) {
    FLogger->QXO_AddLogExc(e);
    ReRaiseWithDetail(e, 1, ResStr(1405) + QStringLiteral(":\r\n") + ASQL, {}, EC_QXO_Error);
  }
}

void TQXODatabase::DropKeptStatements() const {
  EndReadTransaction();
  ++FKeptGeneration;
  FKeptStatements.clear();
  FKeptSchema.reset();
  TQXOSQLiteNative::Finalize(FSchemaStatement);
  FSchemaStatement = nullptr;
}

namespace {
// What a statement text with parameters needs for its runs, worked out once per text: the
// names of its parameters (QXO_StatementParamNames) and, on SQLite, for each parameter of
// the library's statement the name bound to it, or that its values go through Qt's driver.
struct TReadTextParams {
  QStringList Names;
  std::vector<int> FieldNumbers;  // per name, the field it binds (FieldNumberOf)
  enum { Unchecked, Library, ThroughQt } Binding = Unchecked;
  std::vector<int> NameOfParameter;  // per parameter of the library's statement, an index into Names
};

// Per thread, as the connections are; at most this many texts, for one more all go.
constexpr size_t kKeptReadTexts = 64;

std::shared_ptr<TReadTextParams> ReadTextParamsOf(const QString& ASQL) {
  thread_local std::unordered_map<QString, std::shared_ptr<TReadTextParams>> known;
  const auto at = known.find(ASQL);
  if (at != known.end()) return at->second;
  if (known.size() >= kKeptReadTexts) known.clear();
  auto params = std::make_shared<TReadTextParams>();
  params->Names = QXO_StatementParamNames(ASQL);
  params->FieldNumbers.reserve(size_t(params->Names.size()));
  for (const QString& name : params->Names) params->FieldNumbers.push_back(FieldNumberOf(name));
  known.emplace(ASQL, params);
  return params;
}

// Whether the library's statement AStatement of the text ASQL can be bound by the library's
// calls as Qt's driver binds it: Qt's driver finds the same placeholders, each once, in the
// library's order, and each is one of the names bound. Then the name of each parameter.
void CheckLibraryBinding(TReadTextParams& AParams, const QString& ASQL, void* AStatement) {
  AParams.Binding = TReadTextParams::ThroughQt;
  QStringList holders, parameters;
  if (!TQXOSQLiteNative::PlainNamedPlaceholders(ASQL, holders) ||
      !TQXOSQLiteNative::ParameterNames(AStatement, parameters) || holders != parameters)
    return;
  std::vector<int> nameOf;
  for (const QString& p : parameters) {
    if (parameters.count(p) != 1) return;
    const qsizetype k = AParams.Names.lastIndexOf(p);
    if (k < 0) return;
    nameOf.push_back(int(k));
  }
  AParams.NameOfParameter = std::move(nameOf);
  AParams.Binding = TReadTextParams::Library;
}
}  // namespace

void TQXODatabase::RunReadCommand(TQXO_DF_ReadCommand2& cmd) {
  if (!cmd.FTable) throw EQuarloError(0, QStringLiteral("IQXO4"), EC_Unknown, -1);
  TQXOTable& table = *cmd.FTable;
  QString paramText = QStringLiteral("-");
  // The parameter rows, their field definitions and the last row bound, whose text the error
  // detail names: the text is written only when it is logged or the read fails. A read keeps
  // the names of the fields it bound (the read may change the target's field definitions).
  TQXOTable params;
  const TQXO_DF_TabDef* paramDefs = &table.FieldDefs;
  QStringList names, boundNames;
  int bound = -1;
  const bool logging = FLogger->Active();
  auto paramTextOf = [&](int ARow) {
    QStringList lines;
    const TQXO_DF_DataRecord& rec = *params.Record(ARow);
    for (qsizetype k = 0; k < names.size(); ++k) {
      const auto it = rec.ColEntries.find(FieldNumberOf(names[k]));
      lines.append(boundNames[k] + QStringLiteral(": ") + (it == rec.ColEntries.end() ? QStringLiteral("NULL") : it->second));
    }
    return lines.join(QStringLiteral("\r\n"));
  };
  try {
    // What is pending is sent first, as before every read (ReadConnection); the connection
    // itself is looked up only where the read needs it.
    if (FPendingSet) EndPendingSet(false);
    if (!FPending.empty()) SendPending(false);
    if (table.RecordCount() == 0) {
      FLogger->QXO_AddLogCmd(QStringLiteral("QUERY"), cmd.SQLCmd);
      const bool structureOnly = cmd.CommandOptions & rtcoo(rtcoo_GetStructureOnly);
      const bool star = cmd.SQLCmd.contains(u'*');
      // The structure of a statement text read before: its columns as they were then (on
      // SQLite unless another connection changed the structure since). Those of a text
      // without "*" stand without a look at the connection.
      auto takeKnownColumns = [&] {
        const auto known = FStatementColumns.constFind(cmd.SQLCmd);
        if (known == FStatementColumns.cend()) return false;
        TakeColumns(cmd, *known);
        FLogger->QXO_AddLogSuccess(QString());
        return true;
      };
      if (structureOnly && !star && takeKnownColumns()) return;
      const QSqlDatabase connection = RawConnection();
      if (structureOnly && star && FProviderType == ProviderType_SQLite &&
          connection.driverName() == QLatin1String("QSQLITE"))
        CheckKeptSchema(connection);
      if (structureOnly && star && takeKnownColumns()) return;
      if (OnReadStatement) OnReadStatement(cmd.SQLCmd);
      RequireOneStatement(connection, cmd.SQLCmd, nullptr);
      if (structureOnly) {
        // Its columns are kept; the statement is not needed again. It runs unprepared, so
        // outside a scope's read transaction.
        if (FReadTransaction && !EndReadTransaction()) RaiseReadTransactionNotEnded();
        QSqlQuery q(connection);
        q.setForwardOnly(true);
        if (FCheckedReads > 0) {
          if (!q.prepare(cmd.SQLCmd)) RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
          CheckReadOnlyStatement(q);
          if (!q.exec()) RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
        } else if (!q.exec(cmd.SQLCmd)) {
          RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
        }
        const QList<TQXOColumnDef> cols = ColumnsOf(q.record(), QString(), TQXOSQLiteNative::StatementOf(q));
        if (FStatementColumns.size() >= kKeptStatementColumns) FStatementColumns.clear();
        FStatementColumns.insert(cmd.SQLCmd, cols);
        TakeColumns(cmd, cols);
        FLogger->QXO_AddLogSuccess(QString());
        return;
      }
      TReadStatement st;
      if (FCheckedReads > 0 || (FProviderType == ProviderType_SQLite && connection.driverName() == QLatin1String("QSQLITE"))) {
        st = TakeReadStatement(cmd.SQLCmd, connection);
        CheckReadOnlyStatement(*st.Query);
        LeaveReadTransactionFor(*st.Query);
        if (!st.Query->exec()) RaiseDBError(st.Query->lastError().text(), st.Query->lastError().nativeErrorCode());
      } else {
        st.Query = std::make_unique<QSqlQuery>(connection);
        st.Query->setForwardOnly(true);
        if (!st.Query->exec(cmd.SQLCmd)) RaiseDBError(st.Query->lastError().text(), st.Query->lastError().nativeErrorCode());
      }
      ReadRows(*st.Query, cmd, true);
      KeepReadStatement(cmd.SQLCmd, std::move(st));
      FLogger->QXO_AddLogSuccess(QString());
      return;
    }
    const QSqlDatabase connection = RawConnection();
    FLogger->QXO_AddLogCmd(QStringLiteral("PARAMQUERY"), cmd.SQLCmd);
    // The parameter records move out of the target, which takes the rows. A single one is
    // bound before any row is read, so it is bound through the target's field definitions;
    // further ones through a copy of them, since the first read may widen the target's.
    params.Records = std::move(table.Records);
    table.ClearRecords();
    if (params.RecordCount() > 1) {
      params.FieldDefs = table.FieldDefs;
      paramDefs = &params.FieldDefs;
    }
    FLogger->QXO_AddLogRecordCount(params.RecordCount());
    const std::shared_ptr<TReadTextParams> textParams = ReadTextParamsOf(cmd.SQLCmd);
    names = textParams->Names;
    if (!logging) boundNames.resize(names.size());
    if (OnReadStatement) OnReadStatement(cmd.SQLCmd);
    // Inside one-statement reads a bound read on PostgreSQL prepares the text with numbered
    // parameters that the server checked, and binds them by position.
    QString numbered;
    RequireOneStatement(connection, cmd.SQLCmd, &numbered);
    TReadStatement st = TakeReadStatement(numbered.isEmpty() ? cmd.SQLCmd : numbered, connection);
    QSqlQuery& q = *st.Query;
    CheckReadOnlyStatement(q);
    LeaveReadTransactionFor(q);
    // On SQLite a statement that only reads is bound and run by the library's calls, the
    // way Qt's driver runs it, and its rows are read from it: Qt's query stays finished.
    void* statement = nullptr;
    if (FNativeRowReads && TQXOSQLiteNative::BoundRunsAvailable() && ReadsLibraryRows(q) &&
        !(cmd.CommandOptions & rtcoo(rtcoo_GetStructureOnly))) {
      statement = TQXOSQLiteNative::StatementOf(q);
      const std::optional<bool> readOnly = TQXOSQLiteNative::StatementReadOnly(statement);
      if (!readOnly || !*readOnly) statement = nullptr;
    }
    if (statement && textParams->Binding == TReadTextParams::Unchecked)
      CheckLibraryBinding(*textParams, cmd.SQLCmd, statement);
    if (textParams->Binding != TReadTextParams::Library) statement = nullptr;
    std::vector<QVariant> values(size_t(names.size()));
    std::vector<const QVariant*> parameterValues;
    for (int r = 0; r < params.RecordCount(); ++r) {
      const TQXO_DF_DataRecord& rec = *params.Record(r);
      QStringList lines;
      bool libraryBinds = statement != nullptr;
      for (qsizetype k = 0; k < names.size(); ++k) {
        const int fieldNr = textParams->FieldNumbers[size_t(k)];
        if (fieldNr < 0 || fieldNr >= paramDefs->Count()) throw EQuarloError(0, QStringLiteral("IQXO16"), EC_Unknown, -1);
        const TQXO_DF_FldEntry& f = *paramDefs->Items(fieldNr);
        const auto it = rec.ColEntries.find(fieldNr);
        values[size_t(k)] = BindValue(it == rec.ColEntries.end() ? nullptr : &it->second, f.FldBDETyp, f.FldLen,
                                      f.IsFullMemo(), f.FldName, logging ? &lines : nullptr);
        libraryBinds = libraryBinds && TQXOSQLiteNative::BindsLikeQt(values[size_t(k)]);
        if (!logging) boundNames[k] = f.FldName;
      }
      bound = r;
      if (logging) {
        paramText = lines.join(QStringLiteral("\r\n"));
        FLogger->QXO_AddLogRecordParameters(r + 1, paramText);
      }
      // The first row's read works the columns out from Qt's record where the target lacks
      // fields for them (or they may come in another order): that run goes through Qt.
      const int columnCount = statement ? TQXOSQLiteNative::ColumnCount(statement) : 0;
      if (libraryBinds && r == 0 && (cmd.CommandOptions & rtcoo(rtcoo_ExpandStructure)) &&
          (table.FieldDefs.Count() < columnCount || (cmd.CommandOptions & rtcoo(rtcoo_AllowAlternateOrder))))
        libraryBinds = false;
      if (libraryBinds) {
        if (q.isActive()) q.finish();
        parameterValues.clear();
        for (const int k : textParams->NameOfParameter) parameterValues.push_back(&values[size_t(k)]);
        QString message, code;
        bool row = false;
        if (!TQXOSQLiteNative::RunBound(statement, parameterValues, row, message, code)) RaiseDBError(message, code);
        if (TQXOSQLiteNative::ColumnCount(statement) != columnCount) {
          // The library prepared the statement anew with other columns: Qt's driver runs it.
          TQXOSQLiteNative::ResetAndClear(statement);
          libraryBinds = false;
        } else {
          if (r == 0 && (cmd.CommandOptions & rtcoo(rtcoo_ExpandStructure)) && cmd.ReadColumns == -1)
            cmd.ReadColumns = table.FieldDefs.Count();
          bool failed = false;
          if (row) ReadLibraryRows(statement, cmd, columnCount, failed, message, code);
          // No value of this row stays bound (the texts were bound in place).
          TQXOSQLiteNative::ResetAndClear(statement);
          if (failed) RaiseDBError(message, code);
        }
      }
      if (!libraryBinds) {
        if (!numbered.isEmpty())
          for (qsizetype k = 0; k < names.size(); ++k) q.bindValue(int(k), values[size_t(k)]);
        else
          for (qsizetype k = 0; k < names.size(); ++k) q.bindValue(u':' + names[k], values[size_t(k)]);
        if (!q.exec()) RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
        ReadRows(q, cmd, r == 0);
      }
    }
    KeepReadStatement(numbered.isEmpty() ? cmd.SQLCmd : numbered, std::move(st));
    FLogger->QXO_AddLogSuccess(QString());
  } catch (const std::exception& e) {
    FLogger->QXO_AddLogExc(e);
    if (!logging && bound >= 0) paramText = paramTextOf(bound);
    ReRaiseWithDetail(e, 1,
                      ResStr(1405) + QStringLiteral(":\r\n") + cmd.SQLCmd + QStringLiteral("\r\nPARAMETER\r\n") + paramText,
                      {}, EC_QXO_Error);
  }
}

void TQXODatabase::QXO_ReadCommandSet2(TQXO_DF_ReadCommandSet2& ReadCommandSet) {
  TWaitCursorScope cursor(FShowQXOCursor);
  FLogger->QXO_AddLogHeader(QStringLiteral("READCMDSET:"), FDatabaseName);
  try {
    for (auto& cmd : ReadCommandSet.CommandSet) {
      RequireFDC("IQXO4");
      RunReadCommand(*cmd);
    }
  } catch (...) {
    FLogger->QXO_AddLogFooter(QStringLiteral("READCMDSET:"));
    throw;
  }
  FLogger->QXO_AddLogFooter(QStringLiteral("READCMDSET:"));
}

// ---------------------------------------------------------------------------------------
// Blobs and identifiers

bool TQXODatabase::QXO_GetBlobData(const QString& SQLCmd, TQuarloStream& TheBlob) {
  RequireFDC("IQXO11");
  TWaitCursorScope cursor(FShowQXOCursor);
  FLogger->QXO_AddLogHeader(QStringLiteral("READBLOB:"), FDatabaseName);
  bool result = false;
  auto take = [&](const QByteArray& ABytes) {
    TheBlob.Clear();
    TheBlob.Write(ABytes.constData(), ABytes.size());
    TheBlob.SetPosition(0);
  };
  // PostgreSQL: the bytes in binary form (Qt's driver reads bytea as hexadecimal text). A
  // plain read leaves the kept reads and their columns (ConnectionFor).
  if (std::optional<TQXOPGNative> native = TQXOPGNative::For(ConnectionFor(SQLCmd))) {
    std::optional<QByteArray> value;
    TQXOPGError error;
    if (!native->ReadBinaryValue(SQLCmd, value, result, error)) {
      FLogger->QXO_AddLogFooter(QStringLiteral("READBLOB:"));
      RaiseDBError(error.Message, error.SQLState);
    }
    if (value) take(*value);
    FLogger->QXO_AddLogFooter(QStringLiteral("READBLOB:"));
    return result;
  }
  QSqlQuery q(ConnectionFor(SQLCmd));
  q.setForwardOnly(true);
  if (!q.exec(SQLCmd)) {
    FLogger->QXO_AddLogFooter(QStringLiteral("READBLOB:"));
    RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
  }
  if (q.next()) {
    result = true;
    const QVariant v = q.value(0);
    // A NULL (an empty blob on drivers that store it so) leaves no earlier bytes behind.
    if (v.metaType().id() == QMetaType::QByteArray || v.isNull()) take(v.toByteArray());
  }
  FLogger->QXO_AddLogFooter(QStringLiteral("READBLOB:"));
  return result;
}

void TQXODatabase::QXO_PutBlobData(const QString& SQLTabName, const QString& FldName, const QString& Clausel,
                                   TFieldType FldTyp, TQuarloStream& TheBlob) {
  RequireFDC("IQXO12");
  CheckQualifiedSQLName(SQLTabName);
  CheckSQLIdentifier(FldName);
  TWaitCursorScope cursor(FShowQXOCursor);
  FLogger->QXO_AddLogHeader(QStringLiteral("WRITEBLOB:"), FDatabaseName);
  const QString sql = QStringLiteral("UPDATE ") + SQLTabName + QStringLiteral(" SET ") + FldName +
                      QStringLiteral("=:P1  WHERE ") + Clausel;
  FLogger->QXO_AddLogLine(sql);
  try {
    // In a statement batch the write waits with the batch.
    if (!IsTextFamily(FldTyp) && BatchTarget()) {
      QueueStatement({TQXOPGNative::NumberedPlaceholders(sql).toUtf8(), {TheBlob.Bytes()}, {true}}, QString());
      FLogger->QXO_AddLogFooter(QStringLiteral("WRITEBLOB:"));
      return;
    }
    // PostgreSQL: a blob goes as its bytes (Qt's driver would send it as escaped text). The
    // row write leaves the kept reads and their columns where it cannot change the structure.
    std::optional<TQXOPGNative> native =
        IsTextFamily(FldTyp) ? std::nullopt : TQXOPGNative::For(ConnectionFor(sql));
    if (native) {
      TQXOPGError error;
      if (!native->ExecuteBinaryValue(TQXOPGNative::NumberedPlaceholders(sql), TheBlob.Bytes(), error))
        RaiseDBError(error.Message, error.SQLState);
      FLogger->QXO_AddLogFooter(QStringLiteral("WRITEBLOB:"));
      return;
    }
    // SQLite through Qt's driver: the literals of the condition bound as well, through the
    // statement kept for the lifted text (the blob write of every object shares one).
    if (FProviderType == ProviderType_SQLite && TQXOSQLiteNative::BindsBlobs() && !Clausel.contains(u'?') &&
        !Clausel.contains(u':') && TQXOSQLiteNative::KeepsStructure(sql)) {
      const QString numbered = TQXOPGNative::NumberedPlaceholders(sql, nullptr, u'?');
      QString lifted;
      std::vector<QVariant> values;
      std::optional<TQXOSQLiteNative> lite;
      if (LiftSQLiteLiterals(numbered, 1, lifted, values) && (lite = TQXOSQLiteNative::For(ConnectionFor(sql)))) {
        std::vector<QVariantList> columns;
        columns.reserve(values.size() + 1);
        columns.push_back(QVariantList{IsTextFamily(FldTyp) ? QVariant(QString::fromUtf8(TheBlob.Bytes()))
                                                           : QVariant(TheBlob.Bytes())});
        for (QVariant& v : values) columns.push_back(QVariantList{std::move(v)});
        QString message, code;
        if (!lite->ExecuteRows(lifted, columns, 1, message, code, nullptr, true)) RaiseDBError(message, code);
        FLogger->QXO_AddLogFooter(QStringLiteral("WRITEBLOB:"));
        return;
      }
    }
    // MariaDB (Qt's MySQL driver): through the statement kept for the write's kept form, the
    // literals of the condition bound, as the row writes of a command set are kept (the blob
    // write of every object shares one).
    QString keptText;
    std::vector<int> keptOrder;
    std::vector<QVariant> keptLifted;
    if (FProviderType == ProviderType_MySQL && ConnectionFor(sql).driverName() == QLatin1String("QMYSQL") &&
        MySQLKeptWriteForm(sql, 1, keptText, keptOrder, keptLifted)) {
      TKeptWrites& kept = KeptWritesOf(*this);
      QSqlError prepareError;
      QSqlQuery* keptQuery = KeptWriteStatement(*this, kept, keptText, ConnectionFor(sql), prepareError);
      if (!keptQuery) RaiseDBError(prepareError.text(), prepareError.nativeErrorCode());
      QSqlQuery& kq = *keptQuery;
      const QVariant value =
          IsTextFamily(FldTyp) ? QVariant(QString::fromUtf8(TheBlob.Bytes())) : QVariant(TheBlob.Bytes());
      for (size_t v = 0; v < keptOrder.size(); ++v)
        kq.bindValue(int(v), keptOrder[v] < 1 ? value : keptLifted[size_t(keptOrder[v]) - 1]);
      if (!kq.exec()) {
        const QSqlError error = kq.lastError();
        kept.Statements.erase(keptText);
        RaiseDBError(error.text(), error.nativeErrorCode());
      }
      FLogger->QXO_AddLogFooter(QStringLiteral("WRITEBLOB:"));
      return;
    }
    QSqlQuery q(ConnectionFor(sql));
    if (!q.prepare(sql)) RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
    if (IsTextFamily(FldTyp))
      q.bindValue(QStringLiteral(":P1"), QString::fromUtf8(TheBlob.Bytes()));
    else
      q.bindValue(QStringLiteral(":P1"), TheBlob.Bytes());
    if (!q.exec()) RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
  } catch (...) {
    FLogger->QXO_AddLogFooter(QStringLiteral("WRITEBLOB:"));
    throw;
  }
  FLogger->QXO_AddLogFooter(QStringLiteral("WRITEBLOB:"));
}

qint32 TQXODatabase::QXO_GetFreeID(const QString& ASQLStatement) {
  if (QuarloDBType() != FDC_DataBase) throw EQuarloError(0, QStringLiteral("IQXO20200618"), EC_Unknown, -1);
  const QVariant v = QXO_FDC_ExecuteScalar(ASQLStatement);
  if (v.isNull()) return 1;
  return v.toInt() + 1;
}

void QXO_DropKeptWrites(const TQXODatabase& ADatabase) {
  TKeptWrites gone;
  {
    std::lock_guard<std::mutex> guard(KeptWritesLock);
    const auto it = KeptWritesList.find(&ADatabase);
    if (it == KeptWritesList.end()) return;
    gone = std::move(it->second);
    KeptWritesList.erase(it);
  }
}

void QXO_DropKeptReads(const TQXODatabase& ADatabase) {
  std::unordered_map<QString, std::unique_ptr<QSqlQuery>> gone;
  {
    std::lock_guard<std::mutex> guard(KeptWritesLock);
    const auto it = KeptWritesList.find(&ADatabase);
    if (it == KeptWritesList.end()) return;
    gone.swap(it->second.Reads);
  }
}

void QXO_DropKeptReadsFor(const TQXODatabase& ADatabase, const QString& ASQL) {
  // One plain row statement or transaction statement leaves every structure as it is.
  const QStringView text = QStringView(ASQL).trimmed();
  qsizetype end = 0;
  while (end < text.size() && text[end].isLetter()) ++end;
  if (!text.contains(u';') && (end == text.size() || text[end].isSpace()))
    for (const char* keeps : {"INSERT", "UPDATE", "DELETE", "REPLACE", "SELECT", "START", "BEGIN", "COMMIT", "ROLLBACK",
                              "SAVEPOINT", "RELEASE"})
      if (text.left(end).compare(QLatin1String(keeps), Qt::CaseInsensitive) == 0) return;
  QXO_DropKeptReads(ADatabase);
}

size_t QXO_KeptReadCount(const TQXODatabase& ADatabase) {
  std::lock_guard<std::mutex> guard(KeptWritesLock);
  const auto it = KeptWritesList.find(&ADatabase);
  return it == KeptWritesList.end() ? 0 : it->second.Reads.size();
}

size_t QXO_KeptWriteCount(const TQXODatabase& ADatabase) {
  std::lock_guard<std::mutex> guard(KeptWritesLock);
  const auto it = KeptWritesList.find(&ADatabase);
  return it == KeptWritesList.end() ? 0 : it->second.Statements.size();
}

void QXO_SetOnPrepareWrite(const TQXODatabase& ADatabase, std::function<void(const QString&)> AOn) {
  std::lock_guard<std::mutex> guard(KeptWritesLock);
  KeptWritesList[&ADatabase].OnPrepare = std::move(AOn);
}
