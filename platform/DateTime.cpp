#include "platform/DateTime.h"
#include "platform/DateTimeISO.h"

#include <QHash>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;
constexpr qint64 kEpochJulianDay = 2415019;  // 30 December 1899
constexpr qint64 kUnixJulianDay = 2440588;   // 1 January 1970

// The date and the milliseconds of the day the value names (the day after when the time
// rounds up to the next midnight); false when the value is no date.
bool SplitValue(TDateTime value, qint64& days, qint64& ms) {
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return false;
  // Negative values count days before the epoch plus a positive time of day. Date and
  // time of day are taken from the double itself, never by adding elapsed milliseconds to
  // a local midnight, which would shift the wall-clock time across a daylight-saving change.
  const double whole = std::trunc(value);
  const double frac = std::fabs(value - whole);
  days = qint64(whole);
  ms = std::llround(frac * kMsPerDay);
  if (ms >= kMsPerDay) {  // rounded up to the next midnight
    ++days;
    ms = 0;
  }
  return true;
}

qint64 FloorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Local offsets of whole days, per thread.
//
// Asking the system zone for a local time costs a look at the zone file each time. Most
// days hold no change of offset: their local times are the UTC times moved by one offset.
// Such a day is known by the local midnights around it: from the day before to the day
// after next, all exist as written and have the same offset. Those days are answered from
// this cache (filled by asking QDateTime for each midnight once); a day near a change, or
// whose midnight falls into a gap, goes through QDateTime as before. The cache starts
// afresh when TZ changes.
class TLocalDays {
 public:
  // The offset (seconds) of every local time of the Julian day, when that day has one.
  std::optional<int> UniformOffset(qint64 julianDay) {
    TRecent& recent = FRecent[size_t(julianDay) % kRecent];
    if (recent.JulianDay == julianDay) return recent.Offset;
    const std::optional<int> offset = FindUniformOffset(julianDay);
    recent = {julianDay, offset};
    return offset;
  }

  // Starts afresh when TZ has changed since the last call.
  void Check() {
    const char* tz = std::getenv("TZ");
    const bool set = tz != nullptr;
    if (set == FTZSet && (!set || FTZ == tz)) return;
    FTZSet = set;
    FTZ = set ? tz : "";
    FMidnights.clear();
    for (TRecent& r : FRecent) r = TRecent();
  }

 private:
  static constexpr size_t kRecent = 64;
  struct TRecent {
    qint64 JulianDay = std::numeric_limits<qint64>::min();
    std::optional<int> Offset;
  };

  // The midnights of the day before to the day after next: with one offset no change of
  // offset falls between them, so no moment outside the day can show a local time of the
  // day (a time repeated after a change back that ends at a midnight is caught too).
  std::optional<int> FindUniformOffset(qint64 julianDay) {
    const std::optional<int> offset = Midnight(julianDay);
    if (!offset) return std::nullopt;
    for (qint64 jd : {julianDay - 1, julianDay + 1, julianDay + 2}) {
      const std::optional<int> other = Midnight(jd);
      if (!other || *other != *offset) return std::nullopt;
    }
    return offset;
  }

  // The offset of the day's local midnight, when that midnight exists as written.
  std::optional<int> Midnight(qint64 julianDay) {
    if (const auto it = FMidnights.constFind(julianDay); it != FMidnights.cend()) return *it;
    if (FMidnights.size() > 200000) FMidnights.clear();
    std::optional<int> offset;
    const QDate date = QDate::fromJulianDay(julianDay);
    const QDateTime local(date, QTime(0, 0));
    if (local.isValid() && local.date() == date && local.time() == QTime(0, 0))
      offset = local.offsetFromUtc();
    FMidnights.insert(julianDay, offset);
    return offset;
  }

  bool FTZSet = false;
  std::string FTZ;
  QHash<qint64, std::optional<int>> FMidnights;
  std::array<TRecent, kRecent> FRecent;
};

// The cache of this thread, checked against TZ.
TLocalDays& LocalDays() {
  thread_local TLocalDays days;
  days.Check();
  return days;
}

char* Digits(char* out, int value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = char('0' + value % 10);
    value /= 10;
  }
  return out + count;
}

// Reads exactly `count` digits.
bool ReadDigits(std::string_view s, size_t at, int count, int& value) {
  value = 0;
  for (int i = 0; i < count; ++i) {
    const char c = s[at + size_t(i)];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

std::string SlowISO8601Local(TDateTime value) {
  const QDateTime dt = DateTimeToQDateTime(value);
  if (!dt.isValid()) return {};
  return dt.toOffsetFromUtc(dt.offsetFromUtc()).toString(Qt::ISODateWithMs).toStdString();
}

TDateTime SlowISO8601ToLocal(std::string_view text) {
  const QDateTime dt = QDateTime::fromString(
      QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed(), Qt::ISODateWithMs);
  return dt.isValid() ? QDateTimeToDateTime(dt.toLocalTime()) : 0;
}

// The written form "yyyy-MM-ddTHH:mm:ss.zzz" followed by "Z" or "+HH:mm"/"-HH:mm", read
// into milliseconds since 1970 UTC; false for any other text (QDateTime reads those).
bool ReadWrittenForm(std::string_view s, qint64& utcMs) {
  if (s.size() != 24 && s.size() != 29) return false;
  int y, mo, d, h, mi, sec, ms;
  if (!ReadDigits(s, 0, 4, y) || s[4] != '-' || !ReadDigits(s, 5, 2, mo) || s[7] != '-' ||
      !ReadDigits(s, 8, 2, d) || s[10] != 'T' || !ReadDigits(s, 11, 2, h) || s[13] != ':' ||
      !ReadDigits(s, 14, 2, mi) || s[16] != ':' || !ReadDigits(s, 17, 2, sec) || s[19] != '.' ||
      !ReadDigits(s, 20, 3, ms))
    return false;
  if (h > 23 || mi > 59 || sec > 59 || !QDate::isValid(y, mo, d)) return false;
  int offset = 0;
  if (s.size() == 24) {
    if (s[23] != 'Z') return false;
  } else {
    int oh, om;
    if ((s[23] != '+' && s[23] != '-') || !ReadDigits(s, 24, 2, oh) || s[26] != ':' ||
        !ReadDigits(s, 27, 2, om) || oh > 14 || om > 59)
      return false;
    offset = (oh * 3600 + om * 60) * (s[23] == '-' ? -1 : 1);
  }
  const qint64 jd = QDate(y, mo, d).toJulianDay();
  utcMs = (jd - kUnixJulianDay) * kMsPerDay + ((h * 60 + mi) * 60 + sec) * 1000 + ms - offset * 1000LL;
  return true;
}

}  // namespace

QDateTime DateTimeToQDateTime(TDateTime value) {
  qint64 days = 0, ms = 0;
  if (!SplitValue(value, days, ms)) return {};
  return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime QDateTimeToDateTime(const QDateTime& value) {
  const qint64 days = kEpoch.daysTo(value.date());
  const double frac = value.time().msecsSinceStartOfDay() / double(kMsPerDay);
  return days >= 0 ? days + frac : days - frac;
}

std::string DateTimeToISO8601LocalText(TDateTime value) {
  qint64 days = 0, ms = 0;
  if (!SplitValue(value, days, ms)) return {};
  const qint64 jd = kEpochJulianDay + days;
  const std::optional<int> offset = LocalDays().UniformOffset(jd);
  int y = 0, mo = 0, d = 0;
  QDate::fromJulianDay(jd).getDate(&y, &mo, &d);
  // Offsets of seconds (old local mean times) and years without four digits go the long way.
  if (!offset || *offset % 60 != 0 || y < 1 || y > 9999) return SlowISO8601Local(value);
  char buf[32];
  char* p = Digits(buf, y, 4);
  *p++ = '-';
  p = Digits(p, mo, 2);
  *p++ = '-';
  p = Digits(p, d, 2);
  *p++ = 'T';
  const int t = int(ms);
  p = Digits(p, t / 3600000, 2);
  *p++ = ':';
  p = Digits(p, t / 60000 % 60, 2);
  *p++ = ':';
  p = Digits(p, t / 1000 % 60, 2);
  *p++ = '.';
  p = Digits(p, t % 1000, 3);
  if (*offset == 0) {
    *p++ = 'Z';
  } else {
    const int a = std::abs(*offset);
    *p++ = *offset < 0 ? '-' : '+';
    p = Digits(p, a / 3600, 2);
    *p++ = ':';
    p = Digits(p, a / 60 % 60, 2);
  }
  return std::string(buf, size_t(p - buf));
}

TDateTime ISO8601TextToLocalDateTime(std::string_view text) {
  qint64 utcMs = 0;
  if (!ReadWrittenForm(text, utcMs)) return SlowISO8601ToLocal(text);
  // The local day is the UTC day or one of its neighbours; the one whose offset puts the
  // moment into itself is the answer.
  const qint64 utcDay = FloorDiv(utcMs, kMsPerDay) + kUnixJulianDay;
  TLocalDays& local = LocalDays();
  for (const qint64 jd : {utcDay, utcDay - 1, utcDay + 1}) {
    const std::optional<int> offset = local.UniformOffset(jd);
    if (!offset) continue;
    const qint64 localMs = utcMs + *offset * 1000LL;
    if (FloorDiv(localMs, kMsPerDay) + kUnixJulianDay != jd) continue;
    const qint64 days = jd - kEpochJulianDay;
    const double frac = (localMs - (jd - kUnixJulianDay) * kMsPerDay) / double(kMsPerDay);
    return days >= 0 ? days + frac : days - frac;
  }
  return SlowISO8601ToLocal(text);
}
