/*
 * Builds, checks and takes apart the short texts that name objects and moments, and compares
 * version texts. The functions that slice an object identifier ask InvidProjectLength where the
 * project id ends and then count fixed offsets from there. Its answer rests on process-wide lists
 * of noted ids behind a read-write lock, with an atomic flag as a shortcut, so a short id has to
 * pass through NoteProjectID before identifiers that carry it are split. Time-stamp codes take
 * their time from Now, so a replaced clock shows in them too. The class code and version parsers
 * keep no state between calls.
 */
#include "base/Codes.h"

#include <QReadWriteLock>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <cmath>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/ProcessState.h"
#include "base/SignRecords.h"
#include "base/SysFormat.h"

namespace {
const char kCodeDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kCodeBase = 35;  // "Z" is never used

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
}  // namespace

namespace {
std::function<QString()>& GuidSource() {
  static std::function<QString()> source;
  return source;
}
const bool kGuidSourceReset = RegisterProcessStateReset("guid source", [] { GuidSource() = nullptr; });
}  // namespace

void SetGuidSource(std::function<QString()> source) { GuidSource() = std::move(source); }

QString NewGuidText() {
  // The text of a replaced source is handed out as it comes, without the upper-casing and the null
  // check below.
  if (GuidSource()) return GuidSource()();
  const QUuid id = QUuid::createUuid();
  if (id.isNull()) throw EQuarloError::CreateStr(QStringLiteral("Error creating GUID"));
  return id.toString(QUuid::WithBraces).toUpper();
}

bool IsGuidText(const QString& text) {
  static const QRegularExpression re(QStringLiteral(
      "^(\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}|"
      "[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12})$"));
  return re.match(text).hasMatch();
}

// Repeated division puts the lowest digit first: 70 leaves remainder 0 and quotient 2, which gives
// "02". Such codes therefore do not sort by value as text.
QString IntToCodeText(qint64 value) {
  QString r;
  while (value > 0) {
    r += QChar(kCodeDigits[value % kCodeBase]);
    value /= kCodeBase;
  }
  return r;
}

QString NewTimeStampCode() {
  TDateTime start = 0;
  TryEncodeDate(2000, 1, 1, start);
  // The difference is in days, and a day has 86400000 milliseconds. Rounding rather than cutting
  // keeps a tiny floating-point error from giving the millisecond before.
  const qint64 ms = std::llround((Now() - start) * 86400000.0);
  // The zeros are added on the right, which is the high end of a number written lowest digit
  // first, so padding leaves the value alone. A time at or before the start gives ten zeros.
  return IntToCodeText(ms).leftJustified(10, u'0', true);
}

// Builds codes until one differs from lastCode, so it needs a clock that moves on. A code is
// unique only among calls that pass the same lastCode variable along.
QString NewUniqueTimeStampCode(QString& lastCode) {
  QString code;
  do {
    // Called in each round, because the loop may spin until the next millisecond.
    ProcessMessages();
    code = NewTimeStampCode();
  } while (code == lastCode);
  lastCode = code;
  return code;
}

namespace {
// The noted project ids: those shorter than six, longest first, and those of six. Set while
// any short id is noted, so that the usual case reads one flag.
struct TNotedProjectIDs {
  QReadWriteLock Lock;
  QStringList Short;
  QSet<QString> Six;
  std::atomic<bool> AnyShort{false};
};
TNotedProjectIDs& NotedProjectIDs() {
  static TNotedProjectIDs noted;
  return noted;
}
}  // namespace

const bool kNotedProjectIDsReset = RegisterProcessStateReset("noted project ids", [] { ForgetProjectIDs(); });

void NoteProjectID(const QString& id) {
  if (id.isEmpty() || id.size() > 6) return;
  TNotedProjectIDs& noted = NotedProjectIDs();
  {
    QReadLocker read(&noted.Lock);
    // Most calls would repeat a known id, so the shared lock is tried first and the exclusive one
    // is taken just for a new id.
    if (id.size() == 6 ? noted.Six.contains(id) : noted.Short.contains(id)) return;
  }
  QWriteLocker write(&noted.Lock);
  if (id.size() == 6) {
    noted.Six.insert(id);
    // AnyShort stays as it is: ids of six alone cannot change the answer of InvidProjectLength,
    // which is 6 without them as well.
    return;
  }
  // Checked again, since another thread may have added the id between the release of the read lock
  // and the taking of the write lock.
  if (noted.Short.contains(id)) return;
  noted.Short.append(id);
  // InvidProjectLength takes the first id that fits, so the longer must come first: with "AB" and
  // "ABC" noted, "ABC0012" is to give 3 and not 2.
  std::stable_sort(noted.Short.begin(), noted.Short.end(),
                   [](const QString& A, const QString& B) { return A.size() > B.size(); });
  noted.AnyShort.store(true, std::memory_order_release);
}

void ForgetProjectIDs() {
  TNotedProjectIDs& noted = NotedProjectIDs();
  QWriteLocker write(&noted.Lock);
  noted.Short.clear();
  noted.Six.clear();
  noted.AnyShort.store(false, std::memory_order_release);
}

// With "AB" noted, a text of 12 characters that begins with "AB" gives 2. A shorter one gives 2 as
// well, unless its first six characters are a noted id of six. One of 13 characters is too long
// for "AB" and gives 6. The answer can exceed the size of the text, so callers must not take it as
// a valid index.
qsizetype InvidProjectLength(QStringView identifier) {
  TNotedProjectIDs& noted = NotedProjectIDs();
  if (!noted.AnyShort.load(std::memory_order_acquire)) return 6;
  // The flag was read without the lock, so the lists may have been emptied since; the loops then
  // find nothing and the answer is 6.
  QReadLocker read(&noted.Lock);
  // A whole identifier of a short id first, then one of a noted id of six, then any other.
  for (const QString& id : noted.Short)
    if (identifier.size() == id.size() + 10 && identifier.startsWith(id)) return id.size();
  if (identifier.size() >= 6 && noted.Six.contains(identifier.left(6).toString())) return 6;
  for (const QString& id : noted.Short)
    if (identifier.size() <= id.size() + 10 && identifier.startsWith(id)) return id.size();
  return 6;
}

bool IsWholeInvid(const QString& identifier) {
  const qsizetype size = identifier.size();
  // Sixteen characters pass without a look at the noted ids. Sizes 11 to 15 need a noted short id
  // that fits: 14 characters are whole only if they begin with a noted id of four.
  return size == 16 || (size > 10 && size < 16 && InvidProjectLength(identifier) + 10 == size);
}

QString InvidProjectID(const QString& identifier) { return identifier.left(InvidProjectLength(identifier)); }

QString InvidNumberText(const QString& identifier) { return identifier.mid(InvidProjectLength(identifier), 4); }

QString InvidObjectPart(const QString& identifier) { return identifier.left(InvidProjectLength(identifier) + 4); }

QString InvidAfterProject(const QString& identifier) { return identifier.mid(InvidProjectLength(identifier)); }

QString InvidRecordPart(const QString& identifier) { return identifier.mid(InvidProjectLength(identifier) + 4, 6); }

QString InvidSubNumberText(const QString& identifier) {
  // Seven is the number's four characters plus the code's three: in "ABCDEF0012XYZ003" with a
  // project id of six the slice starts at 13 and gives "003".
  return identifier.mid(InvidProjectLength(identifier) + 7, 3);
}

// Both outputs are set even when the answer is false: prefix holds what text there was, and number
// is 0 unless the digits were read.
bool SplitPrefixedNumber(const QString& identifier, QString& prefix, qint32& number) {
  const qsizetype length = InvidProjectLength(identifier);
  prefix = identifier.left(length);
  number = 0;
  // left() returns a shorter text when the identifier ends inside the project id, which this
  // catches.
  if (prefix.size() != length) return false;
  const QString digits = identifier.mid(length, 4);
  if (!IsIntegerText(digits)) return false;
  number = StrToIntOrZero(digits);
  return number != 0;
}

qint32 PrefixedNumberOf(const QString& identifier) {
  QString prefix;
  qint32 number = 0;
  // The number 0 counts as a failure here too, so it comes back as -1.
  return SplitPrefixedNumber(identifier, prefix, number) ? number : -1;
}

QString BuildRecordId(const QString& prefix, qint32 number, const QString& code, qint32 number2) {
  // A code longer than three characters is cut, but a shorter one is not filled up, so the
  // identifier then ends up shorter than whole.
  return prefix + IntToStrZeroPad(number, 4) + code.left(3) + IntToStrZeroPad(number2, 3);
}

QString RecordIdCodePart(const QString& identifier) { return identifier.mid(InvidProjectLength(identifier) + 4, 3); }

QString InvidRecordCodeLikePattern(const QString& ACode) {
  const bool plain = !ACode.isEmpty() && std::all_of(ACode.cbegin(), ACode.cend(), [](QChar c) {
    return IsDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
  });
  // "The name %s is not a valid SQL name."
  if (!plain) throw EQuarloError::CreateResFmt(30041, {ACode});
  // Five "_" stand for the shortest project id of one character and the number's four; "%" takes
  // what a longer id adds. For "ABCDEF0012XYZ003" they cover "ABCDE" and "F0012", leaving "XYZ"
  // for the code.
  return QStringLiteral("_____%") + ACode + QStringLiteral("___");
}

bool IsEightCharCode(const QString& text) { return text.size() == 8 && IsBase36Text(text); }

// Lower-case letters fail and an empty text passes. "Z" is accepted although IntToCodeText does
// not produce it.
bool IsBase36Text(const QString& text) {
  for (QChar c : text)
    if (!IsDigit(c) && !(c >= u'A' && c <= u'Z')) return false;
  return true;
}

// Cuts a single closing digit off text: with the range 1 to 5, "AB3" becomes "AB" and digit 3.
// "A12", "A.3" and "A:3" are refused because the digit belongs to a longer number there. On false,
// text is unchanged and digit is 0.
bool SplitTrailingDigit(QString& text, int lowest, int highest, int& digit) {
  digit = 0;
  if (text.size() <= 1) return false;
  const QChar last = text.back();
  const QChar before = text[text.size() - 2];
  if (!IsDigit(last) || before == u'.' || before == u':' || IsDigit(before)) return false;
  const int d = last.unicode() - '0';
  if (d < lowest || d > highest) return false;
  digit = d;
  text.chop(1);
  return true;
}

qint32 LineWidthByKind(quint8 kind) { return kind == 2 ? 30 : 15; }
qint32 LineLengthByKind(quint8 kind) { return kind == 2 ? 20 : 30; }

// The result says whether the text begins like a class code, and complete whether all of it fits.
// "N5" and "N5.5" are complete; "N5.2" returns true with complete false.
bool ParseClassCodeText(const QString& text, bool& complete) {
  complete = false;
  if (text.size() < 2) return false;
  if (text[0] == u'N') {
    if (!IsDigit(text[1])) return false;
    const QString rest = text.mid(2);
    complete = rest.isEmpty() || rest == QLatin1String(".5");
    return true;
  }
  if (!IsDigit(text.front()) || !IsDigit(text.back())) return false;
  // The two-letter hues stand first, since the search takes the first one contained: "Y" would
  // otherwise be found in "10YR4.3".
  static const char* const hues[] = {"YR", "GY", "BG", "PB", "RP", "Y", "G", "B", "P", "R"};
  QString hue;
  for (const char* h : hues) {
    if (text.contains(QLatin1String(h))) {
      hue = QString::fromLatin1(h);
      break;
    }
  }
  if (hue.isEmpty()) return false;
  QString s = text.mid(1);  // the first digit of the hue number
  // Takes the second digit of "10", while a ".5" as in "2.5" is taken off below. What remains has
  // to start with the hue letters.
  if (s.startsWith(u'0')) s.remove(0, 1);
  if (s.startsWith(u'.')) {
    s.remove(0, 1);
    if (!s.startsWith(u'5')) return true;
    s.remove(0, 1);
  }
  if (!s.startsWith(hue)) return true;
  s.remove(0, hue.size());
  // value "." chroma
  if (s.size() < 3 || !IsDigit(s[0]) || s[1] != u'.' || !IsDigit(s[2])) return true;
  const QChar chroma = s[2];
  s.remove(0, 3);
  // A 5 after the dot can be read two ways: "4.5" is value 4 with chroma 5, or value 4.5 with a
  // chroma still to come. So "10YR4.5" and "10YR4.5.3" are both complete, whereas after another
  // digit only ".5" may follow, as in "10YR4.3.5".
  if (chroma == u'5')
    complete = s.isEmpty() || (s.size() >= 2 && s[0] == u'.' && IsDigit(s[1]) &&
                               (s.size() == 2 || s.mid(2) == QLatin1String(".5")));
  else
    complete = s.isEmpty() || s == QLatin1String(".5");
  return true;
}

bool ParseVersionText(const QString& text, qint32& major, qint32& minor, qint32& release) {
  // An empty text leaves the three outputs untouched; they are zeroed only after this line, so
  // missing parts then count as 0.
  if (text.isEmpty()) return false;
  major = minor = release = 0;
  const qsizetype p = text.indexOf(u'.');
  if (p < 0) return TryStrToIntText(text, major);
  if (!TryStrToIntText(text.left(p), major)) return false;
  const QString rest = text.mid(p + 1);
  const qsizetype q = rest.indexOf(u'.');
  if (q < 0) return TryStrToIntText(rest, minor);
  // Everything after the second dot is handed over as one text for the release number.
  return TryStrToIntText(rest.left(q), minor) && TryStrToIntText(rest.mid(q + 1), release);
}

int CompareVersionTexts(const QString& a, const QString& b, bool full) {
  qint32 a1, a2, a3, b1, b2, b3;
  if (!ParseVersionText(a, a1, a2, a3) || !ParseVersionText(b, b1, b2, b3)) return 3;
  auto cmp = [](qint32 x, qint32 y) { return x < y ? 0 : x > y ? 2 : 1; };
  // Without full the major numbers alone decide, so "5.1" and "5.9" compare as equal (1).
  if (a1 != b1 || !full) return cmp(a1, b1);
  if (a2 != b2) return cmp(a2, b2);
  return cmp(a3, b3);
}

// Items are compared as numbers, so "1.10" is higher than "1.9". "1.2" equals "1.2.0", and empty
// items are dropped, so "1..2" equals "1.2".
int CompareDottedNumbers(const QString& a, const QString& b) {
  auto items = [](const QString& s) {
    QStringList r;
    for (const QString& item : s.split(u'.', Qt::SkipEmptyParts))
      if (!item.trimmed().isEmpty()) r << item.trimmed();
    return r;
  };
  const QStringList ia = items(a);
  const QStringList ib = items(b);
  for (qsizetype i = 0; i < std::max(ia.size(), ib.size()); ++i) {
    const qint32 x = i < ia.size() ? StrToIntOrZero(ia[i]) : 0;
    const qint32 y = i < ib.size() ? StrToIntOrZero(ib[i]) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}
