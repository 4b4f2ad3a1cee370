// The date half of the formatting engines: the calendar codec of date-time values, the
// FormatDateTime tokens and the date and time readers.

#include <QDate>
#include <cmath>

#include "base/Clock.h"
#include "base/SysErrors.h"
#include "base/SysFormat.h"

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;
// Days of 1 January 0001 and of 1 January 10000 relative to the epoch.
constexpr double kMinDay = -693593;
// Exclusive bound: 31 December 9999 is day 2958465, and its times of day lie just below this
// value.
constexpr double kEndDay = 2958466;

// Stricter than QChar::isDigit, which also accepts the decimal digits of other scripts.
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Returns 0 for a month outside 1 to 12, so no day number can pass a comparison against the
// result.
int DaysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Writes value only on success, which lets callers keep their previous value after a failure. 30
// December 1899 gives 0, 1 January 1900 gives 2.
bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month))
    return false;
  value = double(kEpoch.daysTo(QDate(year, month, day)));
  return true;
}

// The result is a fraction of a day from 0 up to but excluding 1: 6:00 gives 0.25, 18:00 gives
// 0.75. Hour 24 and second 60 are refused, and value is then left alone.
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& value) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      msec < 0 || msec > 999)
    return false;
  value = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / double(kMsPerDay);
  return true;
}

// The time moves the value away from zero on both sides of the epoch, as DecodeDateTime expects.
// Day -2 at 6:00 must be -2.25; plain addition would give -1.75, which reads as day -1 at 18:00.
TDateTime CombineDateTime(TDateTime date, TDateTime time) {
  return date < 0 ? date - std::fabs(time) : date + std::fabs(time);
}

bool DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second, int& msec) {
  // The first day reaches down to, but not including, kMinDay - 1, because times of negative days
  // extend downwards: kMinDay - 0.5 is noon of 1 January 0001. The outputs are written only after
  // all checks have passed.
  if (!std::isfinite(value) || value <= kMinDay - 1 || value >= kEndDay) return false;
  // Truncation towards zero, not floor, finds the day: -1.25 is day -1 at 6:00, whereas floor
  // would give day -2.
  qint64 days = qint64(std::trunc(value));
  qint64 ms = std::llround(std::fabs(value - std::trunc(value)) * kMsPerDay);
  if (ms >= kMsPerDay) {  // rounded up to the next midnight
    ms -= kMsPerDay;
    days += 1;
  }
  const QDate d = kEpoch.addDays(days);
  // Needed despite the range test above: a value less than half a millisecond below kEndDay passes
  // that test, then rounds up to 1 January 10000 and is refused here.
  if (!d.isValid() || d.year() < 1 || d.year() > 9999) return false;
  year = d.year();
  month = d.month();
  day = d.day();
  hour = int(ms / 3600000);
  minute = int(ms / 60000 % 60);
  second = int(ms / 1000 % 60);
  msec = int(ms % 1000);
  return true;
}

int DayOfWeek(TDateTime value) {
  int y, m, d, h, n, s, z;
  if (!DecodeDateTime(value, y, m, d, h, n, s, z)) return 0;
  return QDate(y, m, d).dayOfWeek() % 7 + 1;  // Qt: Monday 1 .. Sunday 7
}

// ---------------------------------------------------------------------------------------
// FormatDateTime

namespace {

QString Pad(int v, int width) { return QString::number(v).rightJustified(width, u'0'); }

// True when an AM/PM marker follows position i of the format (outside quotes).
bool UsesTwelveHours(const QString& f, qsizetype i) {
  QChar quote;
  for (; i < f.size(); ++i) {
    const QChar c = f[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'\'' || c == u'"') {
      quote = c;
      continue;
    }
    if (c.toUpper() == u'A') {
      const QString rest = f.mid(i, 5).toUpper();
      if (rest.startsWith(QStringLiteral("AM/PM")) || rest.startsWith(QStringLiteral("A/P")) ||
          rest.startsWith(QStringLiteral("AMPM")))
        return true;
    }
  }
  return false;
}

// Decoded once by FormatDateTime and passed down unchanged, so nested formats write the same
// rounded parts as the outer one.
struct TDecoded {
  TDateTime value;
  int y, m, d, h, n, s, z;
};

// Walks the format from left to right, and each case advances i past what it consumed. The tokens
// ddddd, dddddd, t and c expand by calling this function again with a format from the settings.
// Since those formats may contain such tokens themselves, depth stops the recursion: the outer
// format runs at 0, and calls beyond 2 add nothing.
void AppendFormatted(QString& out, const QString& f, const TDecoded& v, const TFormatSettings& fs,
                     int depth) {
  if (depth > 2) return;
  QChar lastToken = u' ';
  qsizetype i = 0;
  const qsizetype n = f.size();
  // Length of the run of one letter starting at i, ignoring case. It reads the current i, so it
  // must be called before i is advanced.
  auto count = [&](QChar upper) {
    qsizetype k = i;
    while (k < n && f[k].toUpper() == upper) ++k;
    return int(k - i);
  };
  while (i < n) {
    const QChar c = f[i];
    QChar token = c.toUpper();
    if (c.unicode() < 128 && token.isLetter()) {
      // Separators and quoted text leave lastToken alone, so in "h:mm" the m still follows the
      // hour and means minutes. In "hh:mm:ss mm" the second mm follows S and is the month.
      if (token == u'M' && lastToken == u'H') token = u'N';
      lastToken = token;
    }
    switch (token.unicode()) {
      case u'Y': {
        const int k = count(u'Y');
        out += k <= 2 ? Pad(v.y % 100, 2) : Pad(v.y, 4);
        i += k;
        break;
      }
      case u'M': {
        const int k = count(u'M');
        if (k == 1) out += QString::number(v.m);
        else if (k == 2) out += Pad(v.m, 2);
        else if (k == 3) out += fs.ShortMonthNames[v.m - 1];
        else out += fs.LongMonthNames[v.m - 1];
        // At most four letters are consumed here; a longer run starts a new month token with the
        // rest.
        i += std::min(k, 4);
        break;
      }
      case u'D': {
        const int k = std::min(count(u'D'), 6);
        // Turns Qt's Sunday 7 into 0, so the day name arrays are indexed from Sunday 0 to Saturday
        // 6.
        const int dow = QDate(v.y, v.m, v.d).dayOfWeek() % 7;
        switch (k) {
          case 1: out += QString::number(v.d); break;
          case 2: out += Pad(v.d, 2); break;
          case 3: out += fs.ShortDayNames[dow]; break;
          case 4: out += fs.LongDayNames[dow]; break;
          case 5: AppendFormatted(out, fs.ShortDateFormat, v, fs, depth + 1); break;
          default: AppendFormatted(out, fs.LongDateFormat, v, fs, depth + 1); break;
        }
        i += k;
        break;
      }
      case u'H': {
        const int k = std::min(count(u'H'), 2);
        int hour = v.h;
        if (UsesTwelveHours(f, i)) {
          // Hours 0 and 12 both become 12, and 15 becomes 3.
          hour %= 12;
          if (hour == 0) hour = 12;
        }
        out += k == 1 ? QString::number(hour) : Pad(hour, 2);
        i += count(u'H');
        break;
      }
      case u'N': {
        // Counts the letter actually in the format, which may be M here, because token was changed
        // to N while the text was not.
        const int k = std::min(count(c.toUpper()), 2);
        out += k == 1 ? QString::number(v.n) : Pad(v.n, 2);
        i += count(c.toUpper());
        break;
      }
      case u'S': {
        const int k = std::min(count(u'S'), 2);
        out += k == 1 ? QString::number(v.s) : Pad(v.s, 2);
        i += count(u'S');
        break;
      }
      case u'Z': {
        const int k = count(u'Z');
        out += k == 1 ? QString::number(v.z) : Pad(v.z, 3);
        i += k;
        break;
      }
      case u'T': {
        const int k = count(u'T');
        AppendFormatted(out, k == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, v, fs, depth + 1);
        i += k;
        break;
      }
      case u'C': {
        AppendFormatted(out, fs.ShortDateFormat, v, fs, depth + 1);
        // At exactly midnight, after rounding to milliseconds, only the date is written.
        if (v.h || v.n || v.s || v.z) {
          out += u' ';
          AppendFormatted(out, fs.LongTimeFormat, v, fs, depth + 1);
        }
        i += count(u'C');
        break;
      }
      case u'A': {
        const QString rest = f.mid(i, 5);
        const QString up = rest.toUpper();
        if (up.startsWith(QStringLiteral("AM/PM"))) {
          // The marker is copied from the format and so keeps its case: "am/pm" writes "pm" from
          // 12:00 on. Only the ampm form takes its text from the settings.
          out += v.h >= 12 ? rest.mid(3, 2) : rest.left(2);
          i += 5;
        } else if (up.startsWith(QStringLiteral("A/P"))) {
          out += v.h >= 12 ? rest.mid(2, 1) : rest.left(1);
          i += 3;
        } else if (up.startsWith(QStringLiteral("AMPM"))) {
          out += v.h >= 12 ? fs.TimePMString : fs.TimeAMString;
          i += 4;
        } else {
          out += c;
          ++i;
        }
        break;
      }
      case u'/':
        out += fs.DateSeparator;
        ++i;
        break;
      case u':':
        out += fs.TimeSeparator;
        ++i;
        break;
      case u'\'':
      case u'"': {
        // The other kind of quote is plain text inside. Without a closing quote the literal runs
        // to the end of the format, and i then lies past n, which ends the loop.
        qsizetype k = i + 1;
        while (k < n && f[k] != c) out += f[k++];
        i = k + 1;
        break;
      }
      default:
        out += c;
        ++i;
    }
  }
}

}  // namespace

QString FormatDateTime(const QString& format, TDateTime value, const TFormatSettings& fs) {
  TDecoded v{value, 0, 0, 0, 0, 0, 0, 0};
  if (!DecodeDateTime(value, v.y, v.m, v.d, v.h, v.n, v.s, v.z)) return {};
  QString out;
  AppendFormatted(out, format.isEmpty() ? QStringLiteral("c") : format, v, fs, 0);
  return out;
}

QString FormatDateTime(const QString& format, TDateTime value) {
  return FormatDateTime(format, value, FormatSettings());
}

// ---------------------------------------------------------------------------------------
// Readers

bool TryStrToDate(const QString& text, TDateTime& value, const TFormatSettings& fs) {
  // The order of day, month and year in the short date format.
  QString order;
  // Keeps the first occurrence of each letter: "dd/mm/yyyy" gives DMY. Unless all three are found,
  // MDY is used.
  for (QChar c : fs.ShortDateFormat.toUpper()) {
    if ((c == u'D' || c == u'M' || c == u'Y') && !order.contains(c)) order += c;
  }
  if (order.size() != 3) order = QStringLiteral("MDY");
  const QStringList parts = text.trimmed().split(fs.DateSeparator);
  if (parts.size() < 2 || parts.size() > 3) return false;
  int numbers[3] = {0, 0, 0};
  int yearLength = 0;
  QString used = order;
  // With two numbers the remaining order still decides: DMY becomes DM, so "5/3" is 5 March.
  if (parts.size() == 2) used.remove(u'Y');
  for (int k = 0; k < parts.size(); ++k) {
    const QString p = parts[k].trimmed();
    // The length limit also keeps toInt well within range.
    if (p.isEmpty() || p.size() > 4) return false;
    for (QChar c : p)
      if (!IsAsciiDigit(c)) return false;
    // Slots are fixed as day 0, month 1, year 2, whatever the order in the text.
    const int idx = used[k] == u'D' ? 0 : used[k] == u'M' ? 1 : 2;
    numbers[idx] = p.toInt();
    if (idx == 2) yearLength = int(p.size());
  }
  int year = numbers[2];
  // The clock is read only for a text without a full year (reading it costs a time-zone look-up).
  const auto currentYearOf = [] {
    int y = 0, m, d, h, n, s, z;
    return DecodeDateTime(Now(), y, m, d, h, n, s, z) ? y : 2000;
  };
  if (parts.size() == 2) {
    year = currentYearOf();
  } else if (yearLength <= 2) {
    const int currentYear = currentYearOf();
    const int base = currentYear - fs.TwoDigitYearCenturyWindow;
    // Example with current year 2024 and window 50: base is 1974, so 80 becomes 1980, while 30
    // first becomes 1930 and, being before base, moves on to 2030. With window 0 the year stays in
    // the current century.
    year += base / 100 * 100;
    if (fs.TwoDigitYearCenturyWindow > 0 && year < base) year += 100;
  }
  // Combinations such as 31 April are refused here; 29 February without a year passes only when
  // the current year is a leap year.
  return TryEncodeDate(year, numbers[1], numbers[0], value);
}

bool TryStrToTime(const QString& text, TDateTime& value, const TFormatSettings& fs) {
  QString t = text.trimmed();
  int ampm = 0;  // 1 AM, 2 PM
  auto takeMarker = [&](const QString& marker, int kind) {
    // An empty marker must be skipped, since every text ends with an empty string and would count
    // as marked. The first marker found wins, so the settings' own strings are tried before the
    // plain AM and PM.
    if (marker.isEmpty() || ampm) return;
    if (t.endsWith(marker, Qt::CaseInsensitive)) {
      t.chop(marker.size());
      ampm = kind;
    } else if (t.startsWith(marker, Qt::CaseInsensitive)) {
      t.remove(0, marker.size());
      ampm = kind;
    }
  };
  takeMarker(fs.TimeAMString, 1);
  takeMarker(fs.TimePMString, 2);
  takeMarker(QStringLiteral("AM"), 1);
  takeMarker(QStringLiteral("PM"), 2);
  t = t.trimmed();
  if (t.isEmpty()) return false;
  QStringList parts = t.split(fs.TimeSeparator);
  if (parts.size() > 3) return false;
  int msec = 0;
  if (parts.size() == 3) {
    QString& sec = parts[2];
    qsizetype dot = sec.indexOf(fs.DecimalSeparator);
    if (dot < 0) dot = sec.indexOf(u'.');
    if (dot >= 0) {
      const QString frac = sec.mid(dot + 1);
      if (frac.isEmpty() || frac.size() > 3) return false;
      for (QChar c : frac)
        if (!IsAsciiDigit(c)) return false;
      // The digits are a decimal fraction, so they are padded on the right: ".5" is 500 ms and
      // ".05" is 50 ms.
      msec = frac.leftJustified(3, u'0').toInt();
      sec.truncate(dot);
    }
  }
  // Parts not given stay 0, so "9" alone reads as 9:00:00.
  int numbers[3] = {0, 0, 0};
  for (int k = 0; k < parts.size(); ++k) {
    const QString p = parts[k].trimmed();
    if (p.isEmpty() || p.size() > 2) return false;
    for (QChar c : p)
      if (!IsAsciiDigit(c)) return false;
    numbers[k] = p.toInt();
  }
  int hour = numbers[0];
  if (ampm) {
    // With a marker the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    if (hour < 1 || hour > 12) return false;
    hour %= 12;
    if (ampm == 2) hour += 12;
  }
  return TryEncodeTime(hour, numbers[1], numbers[2], msec, value);
}

TDateTime StrToDate(const QString& text, const TFormatSettings& settings) {
  TDateTime v = 0;
  if (!TryStrToDate(text, v, settings)) throw EConvertError::InvalidDate(text);
  return v;
}

TDateTime StrToTime(const QString& text, const TFormatSettings& settings) {
  TDateTime v = 0;
  if (!TryStrToTime(text, v, settings)) throw EConvertError::InvalidTime(text);
  return v;
}
