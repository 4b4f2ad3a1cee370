#include "base/Quarlo.SQLText.h"

#include <QRegularExpression>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "base/SysFormat.h"

const char* const AggregateFunctionNames[15] = {
    "LASTDATE", "FIRSTDATE", "MAXDATE", "MINDATE", "LAST",     "FIRST",  "MIN",          "MAX",
    "MEAN",     "SUM",       "COUNT",   "PERCENTIL", "STDDEV", "VARIANCE", "VARIANCECOEFF"};

namespace {

constexpr quint16 kMsgInvalidNumber = 7038;

bool IsBlank(QChar c) { return c.unicode() <= 0x20; }

// Appends the items of text cut at ",", trimmed, empty ones dropped.
void AppendCommaItems(const QString& text, TStringList& target) {
  for (const QString& part : text.split(u',')) {
    const QString item = Trim(part);
    if (!item.isEmpty()) target.Add(item);
  }
}

bool IsFieldNameChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
         (u >= 0xC0 && u <= 0xFF);
}

// Replaces every occurrence of placeholder (letters A to Z without regard to case).
QString ReplacePlaceholder(const QString& text, const QString& placeholder, const QString& value) {
  return ReplaceAllIgnoreCase(text, placeholder, value);
}

}  // namespace

bool IsNumericFieldType(TQuarloFieldType fieldType) {
  return fieldType == quardft_Int || fieldType == quardft_Double;
}

TQuarloFieldType CellValueTypeToFieldType(quint8 valueType) {
  switch (valueType) {
    case 2: return quardft_Double;
    case 4: return quardft_Date;
    case 8: return quardft_TimeStamp;
    default: return quardft_Text;
  }
}

QString NormalizeValueText(const QString& value, TQuarloFieldType fieldType) {
  switch (fieldType) {
    case quardft_Double: return ReplaceChar(value, u',', u'.');
    case quardft_Date: return LocaleDateToStoredDate(value);
    case quardft_TimeStamp: return LocaleDateTimeToStoredDateTime(value);
    default: return value;
  }
}

QString SqlQuotedText(const QString& text, TSqlBackslashRule rule) {
  QString r;
  r.reserve(text.size() + 2);
  r += u'\'';
  for (const QChar c : text) {
    if (c == u'\'' || (rule == sbeEscape && c == u'\\')) r += c;
    r += c;
  }
  r += u'\'';
  return r;
}

bool IsSqlNumberText(const QString& text) {
  static const QRegularExpression re(
      QStringLiteral("^ *[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)? *$"));
  return re.match(text).hasMatch();
}

QString FieldValueToSqlLiteral(const QString& value, TQuarloFieldType fieldType, bool EmptyAsEmpty,
                               TSqlBackslashRule rule) {
  if (IsNumericFieldType(fieldType)) {
    if (value.isEmpty()) return EmptyAsEmpty ? QString() : QStringLiteral("0");
    QString r = ReplaceChar(value, u',', u'.');
    if (r.startsWith(u'>')) {
      r = TrimLeftChar(r, u'>');
      double v = 0;
      if (TryStrToFloat(r, v, FormatSettings())) r = FloatToStrGeneralDot(v + 0.0000000001);
    }
    // Anything but a plain number goes in as a quoted literal: the server compares it as a
    // text or rejects it, and it never becomes part of the statement.
    return IsSqlNumberText(r) ? r : SqlQuotedText(r, rule);
  }
  try {
    if (fieldType == quardft_Date)
      return SqlQuotedText(FormatStoredDate(value, QStringLiteral("yyyymmdd")), rule);
    if (fieldType == quardft_TimeStamp)
      return SqlQuotedText(FormatStoredDateTime(value, QStringLiteral("yyyymmddhhmmss")), rule);
  } catch (const EQuarloError&) {
    // An impossible date: written as the text it is.
  }
  return SqlQuotedText(value, rule);
}

int SelectorParamTypeOfText(const QString& sqlText) {
  const QString upper = UpperCase(sqlText);
  if (upper.contains(QLatin1String("%NUMERICPARAM"))) return sptNumeric;
  if (upper.contains(QLatin1String("%STRINGPARAM"))) return sptString;
  if (upper.contains(QLatin1String("%DATEPARAM"))) return sptDate;
  return sptNone;
}

QString ReplaceSelectorParam(const QString& sqlText, int paramType, const QString& value,
                             TSqlBackslashRule rule) {
  switch (paramType) {
    case sptString:
      return ReplacePlaceholder(sqlText, QStringLiteral("%STRINGPARAM"), SqlQuotedText(value, rule));
    case sptNumeric:
      if (!IsSqlNumberText(value)) throw EQuarloError::CreateRes(kMsgInvalidNumber);
      return ReplacePlaceholder(sqlText, QStringLiteral("%NUMERICPARAM"), value);
    case sptDate:
      return ReplacePlaceholder(sqlText, QStringLiteral("%DATEPARAM"), SqlQuotedText(value, rule));
    default:
      return sqlText;
  }
}

QString SqlInnerJoinOnLocation(const QString& tableA, const QString& tableB) {
  const QString a = Trim(tableA), b = Trim(tableB);
  return Format(QStringLiteral("%s INNER JOIN %s ON (%s.LOCID = %s.LOCID) AND (%s.PRJ_ID = %s.PRJ_ID)"),
                {a, b, a, b, a, b});
}

QString SqlToleranceRangeCondition(const QString& fieldX, const QString& fieldY, double x,
                                   double y, double tolerance) {
  return QStringLiteral("(%1>=%2) AND (%1<=%3) AND (%4>=%5) AND (%4<=%6)")
      .arg(fieldX, FloatToStrGeneralDot(x - tolerance), FloatToStrGeneralDot(x + tolerance),
           fieldY, FloatToStrGeneralDot(y - tolerance), FloatToStrGeneralDot(y + tolerance));
}

bool TextMatchesAnyPattern(const QString& text, const TStringList& patterns) {
  TStringList items;
  AppendCommaItems(text, items);
  for (int i = 0; i < items.Count(); ++i)
    for (int p = 0; p < patterns.Count(); ++p)
      if (WildcardMatch(items[i], patterns[p], u'%', u'_', true)) return true;
  return false;
}

bool ParseFunctionCall(const QString& text, QString& Name, QString& Arguments) {
  Name.clear();
  Arguments.clear();
  if (text.isEmpty()) return false;
  const QString upper = UpperCase(text);
  const qsizetype open = upper.indexOf(u'(');
  if (open < 0) {
    Name = upper;
  } else {
    Name = upper.left(open);
    const qsizetype close = upper.indexOf(u')', open + 1);
    Arguments = Trim(close < 0 ? upper.mid(open + 1) : upper.mid(open + 1, close - open - 1));
  }
  for (const char* f : AggregateFunctionNames)
    if (Name == QLatin1String(f)) return true;
  return false;
}

QString PointToWktText(const TSinglePoint& point) {
  if (point.X == 0 || point.Y == 0) return {};
  return QStringLiteral("POINT(") + FloatToStrGeneralDot(point.X) + u' ' +
         FloatToStrGeneralDot(point.Y) + u')';
}

QString MakeFieldName30(const QString& name) {
  QString r = name;
  for (QChar& c : r)
    if (!IsFieldNameChar(c)) c = u'_';
  if (r.size() <= 30) return r;
  const qsizetype last = r.lastIndexOf(u'_');
  if (last >= 0) {
    const QString suffix = r.mid(last + 1);
    const qsizetype frontLength = 29 - suffix.size();
    if (!suffix.isEmpty() && frontLength >= 0 && IsIntegerText(suffix))
      return r.left(frontLength) + u'_' + suffix;
  }
  return r.left(30);
}

void ExpandInTreeMacro(const QString& text, TStringList& target) {
  static const QString marker = QStringLiteral("INTREE");
  QString work = text;
  // A-Z upper-casing keeps every offset of the copy valid in the source text.
  QString upper = UpperCase(work);
  for (qsizetype start = upper.indexOf(marker); start >= 0; start = upper.indexOf(marker)) {
    const qsizetype open = upper.indexOf(u'(', start + marker.size());
    if (open < 0) break;
    const qsizetype close = upper.indexOf(u')', open + 1);
    if (close < 0) break;
    TStringList items;
    AppendCommaItems(work.mid(open + 1, close - open - 1), items);
    for (int i = 0; i < items.Count(); ++i) target.Add(marker + items[i]);
    work.remove(start, close - start + 1);
    upper = UpperCase(work);
  }
  AppendCommaItems(work, target);
}

int IndexOfCharAfterBlanks(const QString& text, int start, QChar c) {
  if (start < 0 || start >= text.size()) return -1;
  for (qsizetype i = start; i < text.size(); ++i) {
    if (IsBlank(text[i])) continue;
    return text[i] == c ? int(i) : -1;
  }
  return -1;
}

bool ReadQuotedAt(const QString& text, int position, int offset, QString& Value, int& EndIndex) {
  Value.clear();
  EndIndex = -1;
  const qint64 start = qint64(position) + offset;
  if (start < 0 || start > INT_MAX) return false;
  const int open = IndexOfCharAfterBlanks(text, int(start), u'\'');
  if (open < 0) return false;
  const qsizetype close = text.indexOf(u'\'', open + 1);
  if (close < 0) return false;
  Value = text.mid(open + 1, close - open - 1);
  EndIndex = int(close);
  return true;
}

bool ParseValueListAt(const QString& text, int position, int offset, TStringList& target,
                      int& EndIndex) {
  EndIndex = -1;
  const qint64 start = qint64(position) + offset;
  if (start < 0 || start > INT_MAX) return false;
  const int open = IndexOfCharAfterBlanks(text, int(start), u'(');
  if (open >= 0) {
    const qsizetype close = text.indexOf(u')', open + 1);
    if (close < 0) return false;
    SplitQuotedValues(text.mid(open + 1, close - open - 1), target);
    EndIndex = int(close);
    return true;
  }
  QString value;
  if (!ReadQuotedAt(text, position, offset, value, EndIndex)) return false;
  AppendCommaItems(value, target);
  return true;
}

void SplitQuotedValues(const QString& text, TStringList& target) {
  if (CountChar(text, u'\'') == 2) {
    const qsizetype first = text.indexOf(u'\'');
    const qsizetype second = text.indexOf(u'\'', first + 1);
    target.Add(text.mid(first + 1, second - first - 1));
    return;
  }
  TStringList items;
  AppendCommaItems(text, items);
  for (int i = 0; i < items.Count(); ++i) target.Add(ExtractLastBracketed(items[i], u'\'', u'\''));
}

void SplitQuotedParts(const QString& text, QString& Quoted, QString& Rest) {
  Quoted.clear();
  QString work = text;
  qsizetype pos = 0;
  for (;;) {
    const qsizetype open = work.indexOf(u'\'', pos);
    if (open < 0) break;
    const qsizetype close = work.indexOf(u'\'', open + 1);
    if (close < 0) break;
    Quoted += work.mid(open + 1, close - open - 1);
    qsizetype end = close + 1;
    if (end < work.size()) Quoted += work[end++];
    work.remove(open, end - open);
    pos = open;
  }
  Rest = TrimRightChars(work, u",;", 1);
  Quoted = TrimRightChars(Quoted, u",;", 1);
}
