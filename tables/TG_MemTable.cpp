// The in-memory table of query results.
#include "tables/TG_MemTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

#include "base/EXT_EXC.h"
#include "database/QXO_BASE.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"

namespace {
const QString FormatName = QStringLiteral("QuarloMemTable");
constexpr int FormatVersion = 1;

// The noreturn mark lets LoadFromJSONString use a call to this as the end of a failed check, with
// no return after it.
[[noreturn]] void RaiseDamaged(const QString& AWhat) {
  // The message names the fault; the detail line says what of the text was wrong.
  EQuarloError e = EQuarloError::CreateRes(31051, EC_IOError);  // "The memory table text is damaged."
  e.AddError(AWhat);
  throw e;
}
}  // namespace

// When two columns share a name, the first one is found. A result of -1 must be tested before use
// as an index, since Value(-1) throws.
int TQuarloMemTable::FindColumn(const QString& AName) const {
  for (size_t i = 0; i < FColumns.size(); ++i)
    if (FColumns[i].Name.compare(AName, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

// Duplicate names are accepted here. Existing rows are widened at once, because SaveToJSONString
// looks up FColumns[i] for each value of a row and so relies on rows being no longer than the
// column list.
void TQuarloMemTable::AddColumn(const QString& AName, TQuarloFieldType AType, int ASize) {
  FColumns.push_back({AName, AType, ASize});
  for (auto& row : FRows) row.resize(FColumns.size());
}

void TQuarloMemTable::Append() {
  // The new row holds one invalid QVariant per column, so each field starts as NULL until SetValue
  // fills it.
  FRows.emplace_back(FColumns.size());
  FRecNo = RecordCount() - 1;
}

void TQuarloMemTable::Clear() {
  FColumns.clear();
  FRows.clear();
  FRecNo = -1;
}

// The position past the last row is refused here, although Next can reach it. With 3 rows, 0 to 2
// are accepted and 3 throws.
void TQuarloMemTable::SetRecNo(int Value) {
  if (Value < 0 || Value >= RecordCount()) throw std::out_of_range("memory table record number out of range");
  FRecNo = Value;
}

std::vector<QVariant>& TQuarloMemTable::CurrentRow() {
  // Covers both an empty table (FRecNo is -1) and a position that Next has moved past the last
  // row, so the index below is in range.
  if (Eof()) throw std::out_of_range("memory table has no current record");
  return FRows[size_t(FRecNo)];
}

const std::vector<QVariant>& TQuarloMemTable::CurrentRow() const {
  if (Eof()) throw std::out_of_range("memory table has no current record");
  return FRows[size_t(FRecNo)];
}

QVariant TQuarloMemTable::Value(int AFieldIndex) const { return CurrentRow().at(size_t(AFieldIndex)); }

void TQuarloMemTable::SetValue(int AFieldIndex, const QVariant& AValue) {
  // A negative field index turns into a huge size_t, so at() throws std::out_of_range for it just
  // as for an index that is too large.
  CurrentRow().at(size_t(AFieldIndex)) = AValue;
}

// Columns and rows are built in local vectors and moved into the table at the end, so a failed
// statement leaves the old contents and the current record as they were.
void TQuarloMemTable::ReadFullTable(const QString& ASQL, TQXOBASDatabase& AConnection) {
  // The read command set keeps no blob bytes, so the result is read here with the
  // connection's own query; the statement is the caller's (as every read statement).
  QSqlQuery q(AConnection.NativeFDConnection());
  // Must be set before exec to take effect. The loop below only steps forward, so the driver need
  // not keep rows for scrolling back.
  q.setForwardOnly(true);
  AConnection.Logger().QXO_AddLogCmd(QStringLiteral("QUERY"), ASQL);
  if (!q.exec(ASQL)) {
    EQuarloError e = EQuarloError::CreateList({q.lastError().text(), ASQL});
    e.SetErrorCategorie(EC_QXO_Error);
    AConnection.Logger().QXO_AddLogExc(e);
    throw e;
  }
  std::vector<TMemTableColumn> columns;
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i) {
    const QMetaType type = rec.field(i).metaType();
    TQuarloFieldType t = quardft_Text;
    // Types not listed fall back to text. Bool counts as an integer, and QByteArray is the one
    // type whose values are kept as bytes further down.
    switch (type.id()) {
      case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
      case QMetaType::ULongLong: case QMetaType::Bool: t = quardft_Int; break;
      case QMetaType::Double: case QMetaType::Float: t = quardft_Double; break;
      case QMetaType::QDate: t = quardft_Date; break;
      case QMetaType::QDateTime: t = quardft_TimeStamp; break;
      case QMetaType::QByteArray: t = quardft_Blob; break;
      default: break;
    }
    // Qt reports a negative length when the size cannot be determined. It is stored as 0, for
    // instance -1 becomes 0 while 40 stays 40.
    columns.push_back({rec.fieldName(i), t, qMax(0, rec.field(i).length())});
  }
  std::vector<std::vector<QVariant>> rows;
  while (q.next()) {
    std::vector<QVariant> row(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
      // Skipping leaves the invalid QVariant in place, which keeps a NULL distinct from an empty
      // text.
      if (q.isNull(int(i))) continue;
      const QVariant v = q.value(int(i));
      row[i] = columns[i].FieldType == quardft_Blob ? QVariant(v.toByteArray()) : QVariant(v.toString());
    }
    rows.push_back(std::move(row));
  }
  FColumns = std::move(columns);
  FRows = std::move(rows);
  // The old record number may lie outside the new rows, so it is reset to 0, or to -1 when the
  // query returned nothing.
  First();
}

// The column type is checked before the value is read, so on a field that is not a blob the
// destination stays untouched, even when there is no current record.
void TQuarloMemTable::RecordValueToQuarloClass(int AFieldIndex, TG_Quarlo& ADestinationClass) const {
  if (Column(AFieldIndex).FieldType != quardft_Blob) return;
  TQuarloStream stream(Value(AFieldIndex).toByteArray());
  stream.SetPosition(0);
  ADestinationClass.LoadQuarloClassFromStream(stream);
}

void TQuarloMemTable::RecordValueFromQuarloClass(int AFieldIndex, TG_Quarlo& ASourceClass) {
  if (Column(AFieldIndex).FieldType != quardft_Blob) return;
  TQuarloStream stream;
  ASourceClass.SaveQuarloClassToStream(stream);
  // The object's bytes replace the blob of the current record, so a current record must exist, or
  // SetValue throws.
  SetValue(AFieldIndex, QVariant(stream.Bytes()));
}

QString TQuarloMemTable::SaveToJSONString() const {
  QJsonArray columns;
  for (const TMemTableColumn& c : FColumns)
    columns.append(QJsonObject{{QStringLiteral("Name"), c.Name}, {QStringLiteral("Type"), int(c.FieldType)},
                               {QStringLiteral("Size"), c.Size}});
  QJsonArray rows;
  for (const auto& row : FRows) {
    QJsonArray values;
    for (size_t i = 0; i < row.size(); ++i) {
      const QVariant& v = row[i];
      // NULL is tested first, because an invalid QVariant would otherwise be written as an empty
      // string and come back as an empty text.
      if (!v.isValid())
        values.append(QJsonValue::Null);
      else if (FColumns[i].FieldType == quardft_Blob)
        values.append(QString::fromLatin1(v.toByteArray().toBase64()));
      else
        values.append(v.toString());
    }
    rows.append(values);
  }
  const QJsonObject root{{QStringLiteral("Format"), FormatName},
                         {QStringLiteral("Version"), FormatVersion},
                         {QStringLiteral("Columns"), columns},
                         {QStringLiteral("Rows"), rows}};
  return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// All checks work on local vectors. The members are replaced only after the last value has passed,
// so a raised error cannot leave a half-loaded table.
void TQuarloMemTable::LoadFromJSONString(const QString& AJSONString) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(AJSONString.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) RaiseDamaged(QStringLiteral("no JSON object"));
  const QJsonObject root = doc.object();
  if (root.value(QStringLiteral("Format")).toString() != FormatName) RaiseDamaged(QStringLiteral("unknown format"));
  // A version that is missing or not an integer reads as -1 and is refused together with every
  // number other than FormatVersion.
  if (root.value(QStringLiteral("Version")).toInt(-1) != FormatVersion) RaiseDamaged(QStringLiteral("unknown version"));
  if (!root.value(QStringLiteral("Columns")).isArray() || !root.value(QStringLiteral("Rows")).isArray())
    RaiseDamaged(QStringLiteral("columns or rows missing"));
  std::vector<TMemTableColumn> columns;
  for (const QJsonValue& c : root.value(QStringLiteral("Columns")).toArray()) {
    const QJsonObject o = c.toObject();
    const int type = o.value(QStringLiteral("Type")).toInt(-1);
    // The range check has to come before the cast to TQuarloFieldType below. A missing type reads
    // as -1 and is caught here too.
    if (!c.isObject() || !o.value(QStringLiteral("Name")).isString() || type < 0 || type > int(quardft_Unknown))
      RaiseDamaged(QStringLiteral("a column"));
    columns.push_back({o.value(QStringLiteral("Name")).toString(), TQuarloFieldType(type),
                       qMax(0, o.value(QStringLiteral("Size")).toInt())});
  }
  std::vector<std::vector<QVariant>> rows;
  for (const QJsonValue& r : root.value(QStringLiteral("Rows")).toArray()) {
    const QJsonArray values = r.toArray();
    // Each row needs exactly one entry per column. With 3 columns, a row of 2 or 4 values is
    // refused, so the loop below can index both sides alike.
    if (!r.isArray() || values.size() != qsizetype(columns.size())) RaiseDamaged(QStringLiteral("a row"));
    std::vector<QVariant> row(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
      const QJsonValue v = values.at(qsizetype(i));
      if (v.isNull()) continue;
      if (!v.isString()) RaiseDamaged(QStringLiteral("a value"));
      if (columns[i].FieldType == quardft_Blob) {
        // With this option a character that is not base64 makes the decoding fail instead of being
        // skipped, so altered blob text is reported rather than loaded as different bytes.
        const auto decoded = QByteArray::fromBase64Encoding(v.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) RaiseDamaged(QStringLiteral("a blob value"));
        row[i] = QVariant(*decoded);
      } else {
        row[i] = QVariant(v.toString());
      }
    }
    rows.push_back(std::move(row));
  }
  FColumns = std::move(columns);
  FRows = std::move(rows);
  First();
}

void GetDictionaryAsTable(const TGClass_Dictionary& ADictionary, TQuarloMemTable& ATable, const QString& AFieldName1,
                          const QString& AFieldName2) {
  // Taken before the columns are added, so it is the index of the first new one. A table with 2
  // columns gets the codes in column 2 and the texts in column 3.
  const int codeColumn = ATable.ColumnCount();
  ATable.AddColumn(AFieldName1, quardft_Text, 255);
  ATable.AddColumn(AFieldName2, quardft_Text, 255);
  const TGClass_DictionaryCodes& codes = *ADictionary.Codes();
  for (int i = 0; i < codes.CodeCount(); ++i) {
    const TGClass_DictionaryCode* code = codes.CodeAt(i);
    // Rows already in the table are not reused: they keep NULL in the two new columns, and the
    // rows appended here have NULL in the older ones.
    ATable.Append();
    ATable.SetValue(codeColumn, code->Code());
    ATable.SetValue(codeColumn + 1, code->DefaultLong());
  }
  ATable.First();
}
