// Statement text of a connection: table names, simple SELECTs, wildcards and literals.
#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/StoredDates.h"
#include "base/SysErrors.h"
#include "base/SysFormat.h"
#include "database/QXO_ColumnComparison.h"
#include "database/QXO_CORE.h"

namespace {
// A stored date ("dd.mm.yyyy") or stored date-time; anything else is refused before it can
// reach statement text.
void CheckStoredDateText(const QString& S, bool withTime) {
  // A date must be exactly 10 characters long. A date-time needs at least those 10 and may go on
  // with a time. Both sizes are tested as well as the content because callers may copy S itself
  // into the statement.
  const bool ok = withTime ? (S.size() >= 10 && IsValidStoredDateTime(S)) : (S.size() == 10 && IsValidStoredDate(S));
  if (!ok) throw EConvertError::InvalidDate(S);
}
}  // namespace

// FieldList, Clausel and OrderBy go into the text as they are, so they must be finished SQL, the
// last two without their keywords. Only TabName is translated, into its schema name. ParamSQL
// receives the same text as the result.
QString TQXODatabase::QXO_CreateSimpleSelect(const QString& TabName, bool Distinct, const QString& FieldList,
                                             const QString& Clausel, const QString& OrderBy,
                                             QString& ParamSQL) const {
  QString sql = Distinct ? QStringLiteral("SELECT DISTINCT ") + FieldList + QStringLiteral(" FROM ")
                         : QXO_GenSelFrom(FieldList);
  sql += QXO_GetSchemaTabName(TabName);
  if (!Clausel.isEmpty()) sql += QStringLiteral("  WHERE ") + Clausel;
  if (!OrderBy.isEmpty()) sql += QStringLiteral("  ORDER BY ") + OrderBy;
  ParamSQL = sql;
  return sql;
}

// A Len of 3 gives three single-character wildcards; zero or a negative Len gives an empty text.
QString TQXODatabase::QXO_SingleJoker(int Len) const { return Len < 1 ? QString() : QString(Len, SingleJoker()); }

bool TQXODatabase::QXO_StringContainsWildCard(const QString& S) const {
  return S.contains(SingleJoker()) || S.contains(MultiJoker());
}

// The brackets keep an AND inside one clause together: "a=1 AND b=2" and "c=3" give "(a=1 AND b=2)
// OR (c=3)". The whole is not bracketed, so a caller that adds an AND must do that itself.
QString TQXODatabase::QXO_SQL_CombineOrClausels(const QStringList& Clausels) {
  QStringList parts;
  for (const QString& c : Clausels) parts.append(u'(' + c + u')');
  return parts.join(QStringLiteral(" OR "));
}

QString TQXODatabase::QXO_QuotedText(const QString& S) const { return SqlQuotedText(S, sbeLiteral); }

// True where a date is compared as quoted text in the bound form; a SQLite connection with the
// NUMERIC format compares serial numbers instead.
bool TQXODatabase::ComparesStoredDateText(const QString& AParamDateFormat) const {
  return DialectProvider() == ProviderType_SQLite &&
         AParamDateFormat.compare(QLatin1String("NUMERIC"), Qt::CaseInsensitive) != 0;
}

QString TQXODatabase::QXO_ReformatQuarloDateString(const QString& S) const {
  if (S.isEmpty()) return QString();
  // Checked before the dialects part, since the Oracle branch puts S unchanged between quotes.
  CheckStoredDateText(S, false);
  if (DialectProvider() == ProviderType_Oracle)
    return QStringLiteral("TO_DATE('") + S + QStringLiteral("','dd.mm.yyyy')");
  const QString format = ParamDateFormat();
  if (ComparesStoredDateText(format)) return u'\'' + BoundDateTimeText(StoredDateToDate(S), ftDate) + u'\'';
  if (format.compare(QLatin1String("NUMERIC"), Qt::CaseInsensitive) == 0) {
    // The serial number with "." whatever the user's locale: SQL reads no other separator.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = u'.';
    return FloatToStr(StoredDateToDate(S), fs);
  }
  return FormatStoredDate(S, format);
}

// Turns a comparison with a whole day into one with the half-open range from AFrom up to, but not
// including, ANext, so values with a time of day still count to their day. AUsed lists the bounds
// in the text, 0 for AFrom and 1 for ANext, in the order they appear. An operator not handled here
// gives an empty text and an empty list.
QString TQXODatabase::QXO_DayRangeCondition(const QString& AOperand, const QString& AOperator, const QString& AFrom,
                                            const QString& ANext, QList<int>* AUsed) {
  const QString op = AOperator.trimmed();
  const auto one = [&](const char* AComparison, int ABound) {
    if (AUsed) *AUsed = {ABound};
    return u'(' + AOperand + QLatin1String(AComparison) + (ABound == 0 ? AFrom : ANext) + u')';
  };
  if (op == QLatin1String("=")) {
    if (AUsed) *AUsed = {0, 1};
    return u'(' + AOperand + QStringLiteral(" >= ") + AFrom + QStringLiteral(" AND ") + AOperand +
           QStringLiteral(" < ") + ANext + u')';
  }
  if (op == QLatin1String("<>") || op == QLatin1String("!=")) {
    if (AUsed) *AUsed = {0, 1};
    return u'(' + AOperand + QStringLiteral(" < ") + AFrom + QStringLiteral(" OR ") + AOperand +
           QStringLiteral(" >= ") + ANext + u')';
  }
  if (op == QLatin1String("<")) return one(" < ", 0);
  if (op == QLatin1String(">=")) return one(" >= ", 0);
  // Up to and including a day means before the start of the next one; likewise ">" begins only at
  // ANext.
  if (op == QLatin1String("<=")) return one(" < ", 1);
  if (op == QLatin1String(">")) return one(" >= ", 1);
  if (AUsed) AUsed->clear();
  return QString();
}

namespace {
bool IsNameChar(QChar C) { return C.isLetterOrNumber() || C == u'_' || C == u'.'; }
}  // namespace

// Reads backwards from the value at AAt: blanks, operator, blanks, column name. In "WHERE t.d >=
// :p" with AAt 13 and ALength 2 it finds ">=" and "t.d" and sets AStart to 6. On false AStart is
// untouched, but AOperator and AOperand may already have changed.
bool SQLColumnComparisonBefore(const QString& ASQL, qsizetype AAt, qsizetype ALength, qsizetype& AStart,
                               QString& AOperand, QString& AOperator) {
  qsizetype i = AAt;
  while (i > 0 && ASQL[i - 1].isSpace()) --i;
  const qsizetype opEnd = i;
  while (i > 0 && opEnd - i < 2 && QStringView(u"<>=!").contains(ASQL[i - 1])) --i;
  AOperator = ASQL.mid(i, opEnd - i);
  // Serves only as a test of the operator: even with empty operands a known one yields some text,
  // such as "( >= )".
  if (TQXODatabase::QXO_DayRangeCondition(QString(), AOperator, QString(), QString()).isEmpty()) return false;
  while (i > 0 && ASQL[i - 1].isSpace()) --i;
  const qsizetype nameEnd = i;
  while (i > 0 && IsNameChar(ASQL[i - 1])) --i;
  AOperand = ASQL.mid(i, nameEnd - i);
  // Refuses numbers such as 12 and incomplete names: after a quoted qualifier the backward walk
  // stops at the quote and leaves only ".d".
  if (AOperand.isEmpty() || AOperand[0].isDigit() || AOperand[0] == u'.' || AOperand.endsWith(u'.')) return false;
  const QString upper = AOperand.toUpper();
  for (const char* word : {"AND", "OR", "NOT", "WHERE", "ON", "WHEN", "THEN", "ELSE", "HAVING", "SELECT", "BY"})
    if (upper == QLatin1String(word)) return false;
  qsizetype before = i;
  while (before > 0 && ASQL[before - 1].isSpace()) --before;
  // Here the name is just the tail of a longer expression: in "a + d = :p" the left side is the
  // sum, not d.
  if (before > 0 && QStringView(u"+-*/|%\"'`]").contains(ASQL[before - 1])) return false;
  qsizetype after = AAt + ALength;
  while (after < ASQL.size() && ASQL[after].isSpace()) ++after;
  // The value goes on after the piece, as in ":p + 1", so the piece alone is not the bound.
  if (after < ASQL.size() && QStringView(u"+-*/|%").contains(ASQL[after])) return false;
  AStart = i;
  return true;
}

QString TQXODatabase::QXO_ReformatQuarloDateTimeString(const QString& S) const {
  if (S.isEmpty()) return QString();
  CheckStoredDateText(S, true);
  // 19 characters are "dd.mm.yyyy hh:mm:ss"; a fraction of a second behind them would not match
  // the mask.
  if (DialectProvider() == ProviderType_Oracle)
    return QStringLiteral("TO_DATE('") + S.left(19) + QStringLiteral("','dd.mm.yyyy hh24:mi:ss')");
  const QString param = ParamDateFormat();
  if (ComparesStoredDateText(param)) return u'\'' + BoundDateTimeText(StoredTextToDateTime(S), ftDateTime) + u'\'';
  // Also keeps format[0] below from reading an empty text.
  if (param.isEmpty()) return S;
  QString format = param;
  const QChar c = format[0];
  // The enclosing marks come off so that the time lands inside them: "#mm/dd/yyyy#" becomes
  // "mm/dd/yyyy hh:nn:ss", and the marks return around the finished literal.
  const bool enclosed = c == u'#' || c == u'\'';
  if (enclosed) {
    format.remove(0, 1);
    if (format.endsWith(c)) format.chop(1);
  }
  format += QStringLiteral(" hh:nn:ss");
  // The literal is read by the server, not by the user: "/" and ":" stay as they are
  // whatever the user's separators.
  TFormatSettings fs = FormatSettings();
  fs.DateSeparator = u'/';
  fs.TimeSeparator = u':';
  QString out = FormatDateTime(format, StoredTextToDateTime(S), fs);
  if (param.contains(u'/')) out.replace(u'.', u'/');
  if (enclosed) out = c + out + c;
  return out;
}

QString TQXODatabase::QXO_FormatSQLParameter(const QString& S, TQuarloFieldType QuarloFieldType) const {
  switch (QuarloFieldType) {
    case quardft_Int:
    case quardft_Double: {
      const QString t = S.trimmed().replace(u',', u'.');
      // An empty number becomes NULL, whereas an empty date below gives an empty text.
      if (t.isEmpty()) return QStringLiteral("NULL");
      // Only a plain SQL number may stand unquoted in a statement.
      if (!IsSqlNumberText(t)) throw EQuarloError::CreateResFmt(QX_InvalidSQLNumber, {S}, EC_QXO_Error);
      return t;
    }
    case quardft_Date: return QXO_ReformatQuarloDateString(S);
    case quardft_TimeStamp: return QXO_ReformatQuarloDateTimeString(S);
    default: return QXO_QuotedText(S);
  }
}

// FinalCondition is the text meant for the statement. The return value equals it for numbers and
// dates, but for the other types it is S as entered, without quoting.
QString TQXODatabase::QXO_FormatPortalParameter(const QString& S, TQuarloFieldType QuarloFieldType,
                                                QString& FinalCondition) const {
  switch (QuarloFieldType) {
    case quardft_Int:
    case quardft_Double: {
      const QString t = QString(S).replace(u',', u'.');
      StrToFloatStrict(t);  // raises the conversion error for a text that is no number
      if (!IsSqlNumberText(t)) throw EQuarloError::CreateResFmt(QX_InvalidSQLNumber, {S}, EC_QXO_Error);
      FinalCondition = t.trimmed();
      return FinalCondition;
    }
    case quardft_Date: {
      // The entry may be a number or a date; going through the serial value brings it into the
      // stored form that the reformatting accepts. A value of 0 counts as no date and leaves the
      // condition empty.
      const double v = TextToFloatOrDate(S);
      FinalCondition = v == 0 ? QString() : QXO_ReformatQuarloDateString(DateToStoredText(v));
      return FinalCondition;
    }
    case quardft_TimeStamp: {
      const double v = TextToFloatOrDate(S);
      FinalCondition = v == 0 ? QString() : QXO_ReformatQuarloDateTimeString(DateTimeToStoredTextMs(v));
      return FinalCondition;
    }
    case quardft_Unknown: {
      // Of a field whose type is not known only a plain number stands unquoted; any other
      // text becomes a text literal, so it can never add to the statement.
      const QString t = S.trimmed();
      FinalCondition = IsSqlNumberText(t) ? t : QXO_QuotedText(S);
      return S;
    }
    default:
      FinalCondition = QXO_QuotedText(S);
      return S;
  }
}
