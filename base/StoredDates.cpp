/*
 * Converts dates and times between numeric values, fixed text layouts and the user's locale order.
 * Writers decode a value into calendar parts and pad them, while most readers cut parts from fixed
 * 1-based positions and encode them, without checking the characters in between. The locale
 * conversions share the part order and pattern held in two file-level variables;
 * InitLocaleDateOrder derives both from the format settings, so it must run before them wherever
 * the order is not day, month, year. Failures mostly come back as empty text, 0 or false, but some
 * readers raise EConvertError and pass it on to their callers.
 */
#include "base/StoredDates.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

#include "base/Clock.h"
#include "base/NumberText.h"
#include "base/ProcessState.h"
#include "base/SysErrors.h"
#include "base/SysFormat.h"

namespace {
// LocaleOrderTextToDate uses these entries as array indexes, so they must stay within 0 to 2. The
// pattern below has to change together with them.
std::array<int, 3> g_dateOrder = {0, 1, 2};
QString g_datePattern = QStringLiteral("DD/MM/YYYY");
const bool registered = RegisterProcessStateReset("LocaleDateOrder", [] {
  g_dateOrder = {0, 1, 2};
  g_datePattern = QStringLiteral("DD/MM/YYYY");
});

struct TParts {
  // The zero defaults are relied on: TimeToTextMs prints them when decoding fails.
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
};

bool Decode(TDateTime v, TParts& p) { return DecodeDateTime(v, p.y, p.m, p.d, p.h, p.n, p.s, p.z); }

// The time-only writers leave this test out, because 0 is also midnight, a valid time.
bool NoDate(TDateTime v) { return std::isnan(v) || v == 0; }

// Pads with leading zeros, so 7 at width 3 gives "007"; a longer number is not cut.
QString Pad(int v, int width) { return QString::number(v).rightJustified(width, u'0'); }

QString StoredDate(const TParts& p) { return Pad(p.d, 2) + u'.' + Pad(p.m, 2) + u'.' + Pad(p.y, 4); }
QString TimeHM(const TParts& p) { return Pad(p.h, 2) + u':' + Pad(p.n, 2); }
QString TimeMs(const TParts& p) { return TimeHM(p) + u':' + Pad(p.s, 2) + u':' + Pad(p.z, 3); }

// Accepts only ASCII digits and rejects the empty text, so toInt in the callers cannot fail on a
// short part.
bool AllDigits(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The number at 1-based position pos with the given width; 0 when it is none or missing.
int PartAt(const QString& text, int pos, int width) {
  // Trimming lets a blank-padded part such as " 5" count as 5. Past the end of the text mid
  // returns nothing, which reads as 0; this is how the readers treat missing seconds and
  // milliseconds.
  const QString s = text.mid(pos - 1, width).trimmed();
  return AllDigits(s) ? s.toInt() : 0;
}

// The number at pos, or false when the part is missing or no number.
bool StrictPartAt(const QString& text, int pos, int width, int& value) {
  const QString s = text.mid(pos - 1, width);
  // The size test catches a text that ends inside the part. On failure value is left untouched, so
  // callers must not use it then.
  if (s.size() != width || !AllDigits(s)) return false;
  value = s.toInt();
  return true;
}

// Leading digits of a part: the digits read so far, or 0.
int LeadingDigits(const QString& s) {
  int v = 0;
  for (QChar c : s) {
    if (c < u'0' || c > u'9') break;
    v = v * 10 + (c.unicode() - '0');
  }
  return v;
}

// Works on a copy, so the shared format settings keep the user's own date format.
TFormatSettings StoredDateSettings() {
  TFormatSettings fs = FormatSettings();
  fs.ShortDateFormat = QStringLiteral("DD.MM.YYYY");
  fs.DateSeparator = u'.';
  return fs;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Writers

QString DateToStoredText(TDateTime value) {
  TParts p;
  // Empty text for "no date" lets LocaleOrderTextToStoredDate hand a failed parse straight
  // through.
  if (NoDate(value) || !Decode(value, p)) return {};
  return StoredDate(p);
}

QString DateTimeToStoredText(TDateTime value) {
  TParts p;
  if (NoDate(value) || !Decode(value, p)) return {};
  return StoredDate(p) + u' ' + TimeHM(p);
}

QString DateTimeToStoredTextMs(TDateTime value) {
  TParts p;
  if (NoDate(value) || !Decode(value, p)) return {};
  return StoredDate(p) + u' ' + TimeMs(p);
}

QString TimeToStoredTextHM(TDateTime value) {
  TParts p;
  if (!Decode(value, p)) return {};
  return TimeHM(p);
}

QString TimeToStoredTextMs(TDateTime value) {
  TParts p;
  if (!Decode(value, p)) return {};
  return TimeMs(p);
}

QString TimeToTextMs(TDateTime value) {
  TParts p;
  Decode(value, p);  // a value that cannot be decoded writes midnight
  return TimeMs(p);
}

// The milliseconds follow a colon here too. IsoDateTimeTextToDateTime reads this layout back, but
// without the milliseconds.
QString DateTimeToIsoText(TDateTime value) {
  TParts p;
  if (!Decode(value, p)) return {};
  return Pad(p.y, 4) + u'-' + Pad(p.m, 2) + u'-' + Pad(p.d, 2) + u' ' + TimeMs(p);
}

QString DateToSqlDateText(TDateTime value, bool quote) {
  TParts p;
  QString s;
  if (!NoDate(value) && Decode(value, p)) s = Pad(p.y, 4) + Pad(p.m, 2) + Pad(p.d, 2);
  // With quote set, a missing date still yields the two quotes with nothing between them.
  return quote ? u'\'' + s + u'\'' : s;
}

// Puts the largest unit first so that plain text comparison sorts by time: "31.12.2024" without a
// time becomes "20241231 00:00".
QString StoredDateToSortText(const QString& storedDate, const QString& timeText) {
  return storedDate.mid(6, 4) + storedDate.mid(3, 2) + storedDate.mid(0, 2) + u' ' +
         (timeText.isEmpty() ? QStringLiteral("00:00") : timeText);
}

// ---------------------------------------------------------------------------------------
// Readers

TDateTime StoredTextToDateTime(const QString& text) {
  if (text.isEmpty()) return 0;
  TDateTime date = 0;
  // A missing or non-numeric part reads as 0, and no date has day or month 0, so malformed text
  // ends in the exception.
  if (!TryEncodeDate(PartAt(text, 7, 4), PartAt(text, 4, 2), PartAt(text, 1, 2), date))
    throw EConvertError::InvalidDate(text);
  // Ten characters are the bare date. For longer text, absent time parts count as 0: "31.12.2024
  // 23:05" gives 23:05:00.000.
  if (text.size() < 11) return date;
  TDateTime time = 0;
  if (!TryEncodeTime(PartAt(text, 12, 2), PartAt(text, 15, 2), PartAt(text, 18, 2),
                     PartAt(text, 21, 3), time))
    throw EConvertError::InvalidTime(text);
  return CombineDateTime(date, time);
}

// Cuts off any time part and answers 0 for an impossible date, where StoredTextToDateTime raises
// an error.
TDateTime StoredDateToDate(const QString& text) {
  const QString s = text.left(10);
  TDateTime date = 0;
  if (!TryEncodeDate(PartAt(s, 7, 4), PartAt(s, 4, 2), PartAt(s, 1, 2), date)) return 0;
  return date;
}

// Hours alone or hours and minutes are enough, since absent parts read as 0; even the empty text
// gives midnight.
TDateTime StoredTextToTime(const QString& text) {
  TDateTime time = 0;
  if (!TryEncodeTime(PartAt(text, 1, 2), PartAt(text, 4, 2), PartAt(text, 7, 2),
                     PartAt(text, 10, 3), time))
    throw EConvertError::InvalidTime(text);
  return time;
}

TDateTime IsoDateTimeTextToDateTime(const QString& text) {
  TDateTime date = 0;
  TDateTime time = 0;
  if (!TryEncodeDate(PartAt(text, 1, 4), PartAt(text, 6, 2), PartAt(text, 9, 2), date)) return 0;
  // An impossible time discards the date as well, while a missing time counts as midnight.
  if (!TryEncodeTime(PartAt(text, 12, 2), PartAt(text, 15, 2), PartAt(text, 18, 2), 0, time)) return 0;
  return CombineDateTime(date, time);
}

TDateTime SqlDateTextToDate(const QString& text) {
  QString s = text.trimmed();
  // The size test keeps a single quote character from being taken as both the opening and the
  // closing one.
  if (s.size() >= 2 && s.startsWith(u'\'') && s.endsWith(u'\'')) s = s.mid(1, s.size() - 2);
  int y, m, d;
  TDateTime date = 0;
  // The order of these tests matters: y, m and d start uninitialized, and TryEncodeDate is reached
  // only after all three have been set.
  if (s.size() != 8 || !StrictPartAt(s, 1, 4, y) || !StrictPartAt(s, 5, 2, m) ||
      !StrictPartAt(s, 7, 2, d) || !TryEncodeDate(y, m, d, date))
    return 0;
  return date;
}

bool TryIsoTextToDate(const QString& text, TDateTime& value) {
  // Cleared first, so that the caller finds 0 after every false return.
  value = 0;
  const QString t = text.trimmed();
  if (t.size() < 10) return false;
  QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
  if (!dt.isValid()) return false;
  // A text with an offset or Z is turned into UTC, one without keeps its clock time.
  // "2024-12-31T23:30:00-02:00" therefore becomes 01:30 on 1 January 2025.
  if (dt.timeSpec() == Qt::OffsetFromUTC || dt.timeSpec() == Qt::UTC) dt = dt.toUTC();
  const QDate d = dt.date();
  const QTime tm = dt.time();
  TDateTime date = 0;
  TDateTime time = 0;
  if (!TryEncodeDate(d.year(), d.month(), d.day(), date) ||
      !TryEncodeTime(tm.hour(), tm.minute(), tm.second(), tm.msec(), time))
    return false;
  value = CombineDateTime(date, time);
  return true;
}

// Tries a number first, then the ISO layout, then the stored layout. Text that fits none gives 0,
// which the caller cannot tell from a real 0.
double TextToFloatOrDate(const QString& text) {
  bool valid = false;
  const double v = TextToFloatValid(text, valid);
  if (valid) return v;
  TDateTime d = 0;
  if (TryIsoTextToDate(text, d)) return d;
  try {
    return StoredTextToDateTime(text);
  } catch (const EConvertError&) {
    return 0;
  }
}

// ---------------------------------------------------------------------------------------
// Checks

bool IsValidStoredDate(const QString& text) {
  if (text.isEmpty()) return true;
  TDateTime v = 0;
  return TryStrToDate(text, v, StoredDateSettings());
}

bool IsValidStoredTime(const QString& text) {
  if (text.isEmpty()) return true;
  int h = 0, n = 0, s = 0, z = 0;
  if (!StrictPartAt(text, 1, 2, h) || !StrictPartAt(text, 4, 2, n)) return false;
  // 7 and 10 are the positions where seconds and milliseconds begin, so a part that has been
  // started must be complete: "23:05:9" fails, "23:05:" passes.
  if (text.size() >= 7 && !StrictPartAt(text, 7, 2, s)) return false;
  if (text.size() >= 10 && !StrictPartAt(text, 10, 3, z)) return false;
  TDateTime t = 0;
  return TryEncodeTime(h, n, s, z, t);
}

bool IsValidStoredDateTime(const QString& text) {
  if (text.isEmpty()) return true;
  if (!IsValidStoredDate(text.left(10))) return false;
  // The time begins at the twelfth character; a date followed by just one character passes on its
  // date alone.
  return text.size() < 12 || IsValidStoredTime(text.mid(11));
}

// ---------------------------------------------------------------------------------------
// Locale conversions

const std::array<int, 3>& LocaleDateOrder() { return g_dateOrder; }
const QString& LocaleDatePattern() { return g_datePattern; }

void InitLocaleDateOrder() {
  const QString f = FormatSettings().ShortDateFormat.toUpper();
  QChar previous = u' ';
  int found = 0;
  for (QChar c : f) {
    // Comparing with the previous letter counts a run such as "YYYY" once, and the limit of 3
    // protects the array. "M/D/YYYY" gives the order 1, 0, 2 and the pattern "MM/DD/YYYY".
    if (found < 3 && c != previous && (c == u'D' || c == u'M' || c == u'Y'))
      g_dateOrder[found++] = c == u'D' ? 0 : c == u'M' ? 1 : 2;
    previous = c;
  }
  QStringList parts;
  for (int e : g_dateOrder)
    parts << (e == 0 ? QStringLiteral("DD") : e == 1 ? QStringLiteral("MM") : QStringLiteral("YYYY"));
  // The slash is fixed, whatever separator the locale has; LocaleDateToStoredDate sets the
  // separator on its own.
  g_datePattern = parts.join(u'/');
}

QString DateToLocaleOrderText(TDateTime value) {
  TParts p;
  const bool ok = Decode(value, p);
  QStringList parts;
  for (int e : g_dateOrder) {
    // An undecodable value gives blanks of the same width, which LocaleOrderTextToDate reads back
    // as "no date".
    if (e == 0) parts << (ok ? Pad(p.d, 2) : QStringLiteral("  "));
    else if (e == 1) parts << (ok ? Pad(p.m, 2) : QStringLiteral("  "));
    else parts << (ok ? Pad(p.y, 4) : QStringLiteral("    "));
  }
  return parts.join(FormatSettings().DateSeparator);
}

QString StoredDateToLocaleText(const QString& storedDate) {
  return storedDate.isEmpty() ? QString() : StoredDateToLocaleTextUnchecked(storedDate);
}

// Empty text is not caught here but goes on as the value 0.
QString StoredDateToLocaleTextUnchecked(const QString& storedDate) {
  return DateToLocaleOrderText(StoredDateToDate(storedDate));
}

QString DateTimeToLocaleText(TDateTime value) {
  return DateToLocaleOrderText(value) + u' ' + TimeToStoredTextHM(value);
}

// Raises EConvertError when the stored text holds an impossible date or time.
QString StoredDateTimeToLocaleText(const QString& storedDateTime, bool longTime) {
  const TDateTime v = StoredTextToDateTime(storedDateTime);
  const TFormatSettings& fs = FormatSettings();
  return DateToLocaleOrderText(v) + u' ' +
         FormatDateTime(longTime ? fs.LongTimeFormat : fs.ShortTimeFormat, v, fs);
}

TDateTime LocaleOrderTextToDate(const QString& text) {
  int parts[3] = {0, 0, 0};
  int pos = 0;
  for (int e : g_dateOrder) {
    const int width = e == 2 ? 4 : 2;
    parts[e] = LeadingDigits(text.mid(pos, width));
    // Steps over the part and one separator, whichever character that is, so parts must have full
    // width. With the order 1, 0, 2, "12/31/2024" is cut at 0, 3 and 6 into month 12, day 31 and
    // year 2024.
    pos += width + 1;
  }
  TDateTime date = 0;
  return TryEncodeDate(parts[2], parts[1], parts[0], date) ? date : 0;
}

QString LocaleOrderTextToStoredDate(const QString& text) {
  return DateToStoredText(LocaleOrderTextToDate(text));
}

QString LocaleOrderTextToStoredDateOrEmpty(const QString& text) {
  const QString s = LocaleOrderTextToStoredDate(text);
  return StoredDateToDate(s) == 0 ? QString() : s;
}

QString LocaleOrderDateTimeToStoredText(const QString& text) {
  const QString date = LocaleOrderTextToStoredDate(text.left(10));
  if (date.isEmpty()) return {};
  TDateTime time = 0;
  // An unreadable time is dropped and the date alone is returned.
  if (text.size() >= 12 && TryStrToTime(text.mid(11), time, FormatSettings()))
    return date + u' ' + TimeToStoredTextMs(time);
  return date;
}

QString LocaleDateToStoredDate(const QString& text) {
  // The text is read in the locale's order with the locale's separator or ".", so that a
  // date typed either way is taken in every locale.
  TFormatSettings fs = FormatSettings();
  QString t = text;
  t.replace(fs.DateSeparator, u'.');
  fs.ShortDateFormat = g_datePattern;
  fs.DateSeparator = u'.';
  TDateTime v = 0;
  // Unreadable input comes back unchanged, so the result is not certain to be a stored date.
  if (!TryStrToDate(t, v, fs)) return text;
  return DateToStoredText(v);
}

// Converts only what stands before the first blank; the time is carried over as typed, without a
// check.
QString LocaleDateTimeToStoredDateTime(const QString& text) {
  const qsizetype blank = text.indexOf(u' ');
  if (blank < 0) return LocaleDateToStoredDate(text);
  const QString rest = text.mid(blank + 1);
  const QString date = LocaleDateToStoredDate(text.left(blank));
  return rest.isEmpty() ? date : date + u' ' + rest;
}

QString ShortDateToStoredDate(const QString& text) {
  QString r = text.left(2) + u'.' + text.mid(2, 2) + u'.' + text.mid(4);
  // Only six-character input reaches length 8 with the two dots: "311224" becomes "31.12.24" and
  // then "31.12.1924", "311219" ends as "31.12.2019". Eight digits already carry the full year and
  // return here.
  if (r.size() != 8) return r;
  const QString yy = r.right(2);
  if (!AllDigits(yy)) return r;
  // A two-digit year above 19 lies in the 1900s, the others in the 2000s, whatever today's
  // year: the short form comes from old files whose dates are read the same way everywhere.
  const int year = yy.toInt() + (yy.toInt() > 19 ? 1900 : 2000);
  return r.left(6) + QString::number(year);
}

// ---------------------------------------------------------------------------------------
// User-format conversions

QString FormatDateValue(TDateTime value, const QString& format) {
  if (format.size() < 2) return {};
  if (format.compare(QLatin1String("NUMERIC"), Qt::CaseInsensitive) == 0)
    return FloatToStr(value, FormatSettings());
  QString f = format;
  bool quote = false;
  // A format in quotes asks for a quoted result: the outer quotes go, doubled inner ones become
  // single, and both steps are reversed on the output below.
  if (f.startsWith(u'\'')) {
    f.remove(0, 1);
    if (f.endsWith(u'\'')) f.chop(1);
    f.replace(QStringLiteral("''"), QStringLiteral("'"));
    quote = true;
  }
  TFormatSettings fs = FormatSettings();
  fs.DateSeparator = u'.';
  // The first character other than D, M or Y becomes the separator, so "DD/MM/YYYY" keeps its
  // slashes in any locale. A leading # is passed over in this search.
  for (qsizetype i = f.startsWith(u'#') ? 1 : 0; i < f.size(); ++i) {
    const QChar u = f[i].toUpper();
    if (u != u'D' && u != u'M' && u != u'Y') {
      fs.DateSeparator = f[i];
      break;
    }
  }
  if (f.contains(u':')) fs.TimeSeparator = u':';
  // Quotes inside the format are literal text of the result, not quoting of the formatter.
  QString out = FormatDateTime(QString(f).replace(u'\'', QStringLiteral("\"'\"")), value, fs);
  if (out.isEmpty()) return {};
  if (quote) out = u'\'' + out.replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
  return out;
}

QString FormatStoredDate(const QString& storedDate, const QString& format) {
  if (storedDate.isEmpty() || format.size() < 2) return {};
  return FormatDateValue(StoredDateToDate(storedDate), format);
}

// An empty format returns the stored text as it is; otherwise an impossible date raises
// EConvertError.
QString FormatStoredDateTime(const QString& storedDateTime, const QString& format) {
  if (format.isEmpty()) return storedDateTime;
  return FormatDateValue(StoredTextToDateTime(storedDateTime), format);
}

// Only an empty format selects the locale layout; a format of one character gives empty text.
QString FormatDateIfFormat(const QString& storedDate, const QString& format) {
  return format.isEmpty() ? StoredDateToLocaleText(storedDate) : FormatStoredDate(storedDate, format);
}

QString FormatTimeText(const QString& timeText, const QString& format) {
  if (format.isEmpty()) return timeText;
  const TDateTime t = StrToTime(timeText, FormatSettings());
  TFormatSettings fs = FormatSettings();
  // The "tt" specifier stands for the long time format, so the user's format is applied through
  // it. The text itself was read with the unchanged settings.
  fs.LongTimeFormat = format;
  return FormatDateTime(QStringLiteral("tt"), t, fs);
}

TDateTime StrToDateWithFormat(const QString& text, const QString& format, QChar separator) {
  TFormatSettings fs = FormatSettings();
  fs.ShortDateFormat = format;
  fs.DateSeparator = separator;
  return StrToDate(text, fs);
}

// Turns the EConvertError of a failed parse into empty text.
QString DateTextToStoredDate(const QString& text, const QString& format, QChar separator) {
  try {
    return DateToStoredText(StrToDateWithFormat(text, format, separator));
  } catch (const EConvertError&) {
    return {};
  }
}

QChar DateSeparatorOfFormat(const QString& format) {
  if (format.contains(u'/')) return u'/';
  if (format.contains(u'-')) return u'-';
  return u'.';
}

// Without a format the text is returned unchecked.
QString DateTextFormatToStoredDate(const QString& text, const QString& format) {
  if (format.isEmpty()) return text;
  return DateTextToStoredDate(text, format, DateSeparatorOfFormat(format));
}

// With "MM/DD/YYYY" and normalizeTime, "12/31/2024 23:05" becomes "31.12.2024 23:05:00:000".
// Without normalizeTime the time part is dropped.
QString ConvertDateTimeTextFormat(const QString& text, const QString& format, bool normalizeTime) {
  if (text.isEmpty()) return {};
  const qsizetype blank = text.indexOf(u' ');
  QString r = DateTextFormatToStoredDate(blank < 0 ? text : text.left(blank), format);
  if (!normalizeTime) return r;
  const QString timePart = blank < 0 ? QString() : text.mid(blank + 1);
  try {
    // A time that raises an error falls through to the midnight text below.
    if (!timePart.isEmpty()) return r + u' ' + TimeToStoredTextMs(StoredTextToTime(timePart));
  } catch (const EConvertError&) {
  }
  return r + QStringLiteral(" 00:00:00:000");
}

// ---------------------------------------------------------------------------------------
// Arithmetic

TDateTime TruncateToMinute(TDateTime value) {
  TParts p;
  TDateTime date = 0;
  TDateTime time = 0;
  // Seconds are cut, not rounded: 23:05:59 becomes 23:05. A value that cannot be decoded is
  // returned unchanged.
  if (!Decode(value, p) || !TryEncodeDate(p.y, p.m, p.d, date) || !TryEncodeTime(p.h, p.n, 0, 0, time))
    return value;
  return CombineDateTime(date, time);
}

// Uses hours and minutes only; a time text that is malformed or out of range leaves the date as it
// was.
TDateTime AddTimeText(TDateTime date, const QString& timeText) {
  int h = 0, n = 0;
  TDateTime time = 0;
  if (!StrictPartAt(timeText, 1, 2, h) || !StrictPartAt(timeText, 4, 2, n) ||
      !TryEncodeTime(h, n, 0, 0, time))
    return date;
  return CombineDateTime(date, time);
}

void ShiftedYearMonth(TDateTime value, int firstMonth, int& year, int& month) {
  TParts p;
  if (!Decode(value, p)) {
    year = 0;
    month = 0;
    return;
  }
  year = p.y;
  // Counts months from firstMonth, and the year is the one in which that period began. With
  // firstMonth 4, April 2024 is month 1 of 2024, while March 2024 gives 0 and is corrected to
  // month 12 of 2023. One correction is enough for firstMonth from 1 to 12.
  month = p.m - firstMonth + 1;
  if (month <= 0) {
    month += 12;
    year -= 1;
  }
}

QString SecondsToDurationText(qint64 seconds) {
  if (seconds <= 0) return {};
  // The sizes must run from large to small, as each unit takes its share of the remainder left by
  // the one before.
  static const struct {
    qint64 size;
    const char* unit;
  } units[] = {{86400, "d"}, {3600, "h"}, {60, "min"}, {1, "s"}};
  QString r;
  for (const auto& u : units) {
    const qint64 k = seconds / u.size;
    seconds %= u.size;
    // Units with a count of 0 are left out, and each one written brings its own blank, so the
    // result starts with a blank: 3605 gives " 1h 5s".
    if (k > 0) r += u' ' + QString::number(k) + QString::fromLatin1(u.unit);
  }
  return r;
}
