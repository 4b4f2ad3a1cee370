/*
 * Turns server errors into text lines of the form stamp|type|message|source and back, and keeps
 * them in one log file that only grows at its end. Writing joins a batch of lines and appends it
 * under a process-wide lock; reading takes the tail of the file and parses it leniently, so a
 * damaged line yields a partly filled entry instead of an exception. A percent sign after the
 * stamp tells the reader that the message was escaped, which ties ErrorToLogLine and
 * LogLineToError together: a change to one needs the same change in the other.
 */
#include "controller/HTTPServerErrorLog.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>
#include <deque>
#include <mutex>

#include "base/StoredDates.h"

namespace {
// Message number of a log file that cannot be written.
constexpr quint16 QSM_LogFileNotPossible = 10054;

std::mutex& AppendMutex() {
  static std::mutex m;
  return m;
}

// Keeps an entry on one line, since a line break inside a field would split it when read: "a\r\nb"
// becomes "a b".
QString CleanField(QString text) {
  text.remove(u'\n');
  text.replace(u'\r', u' ');
  return text;
}

// The percent sign goes first; the other way round, the one in a fresh "%7C" would be escaped
// again. "a|5%" becomes "a%7C5%25".
QString EscapeMessage(const QString& text) {
  QString out = text;
  out.replace(u'%', QStringLiteral("%25"));
  out.replace(u'|', QStringLiteral("%7C"));
  return out;
}

// One pass from left to right, so text that was just decoded is not decoded again: "%257C" gives
// "%7C", not a bar. Other percent sequences, and one cut off at the end, stay as they are.
QString UnescapeMessage(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 2 < text.size()) {
      const QString code = text.mid(i + 1, 2).toUpper();
      if (code == QLatin1String("7C")) {
        out += u'|';
        i += 2;
        continue;
      }
      if (code == QLatin1String("25")) {
        out += u'%';
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Stricter than toInt, which also accepts surrounding white space. An empty text or a sign alone
// is refused.
bool IsWholeNumber(const QString& text) {
  qsizetype i = (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
  if (i >= text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return true;
}

// Decides line by line, so one line that is not valid UTF-8 does not change how the others are
// read. Latin-1 has a character for each byte, so the fallback cannot fail.
QString DecodeLogLine(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(bytes);
}
}  // namespace

QString ErrorLogTimeStampText(TDateTime value) { return DateTimeToStoredTextMs(value); }

TDateTime ErrorLogTimeStampValue(const QString& text) {
  try {
    const TDateTime value = StoredTextToDateTime(text);
    return std::isfinite(value) ? value : 0;
  } catch (const EQuarloError&) {
    return 0;  // an impossible date or time reads as no time stamp
  }
}

QString HTTPServerErrorLogFile(const QString& folder) {
  QString name = folder;
  if (!name.isEmpty() && !name.endsWith(u'/')) name += u'/';
  return name + QLatin1String(HTTPServerErrorLogName);
}

QString ErrorToLogLine(const THTTPServerErrorEntry& error) {
  QString stamp = ErrorLogTimeStampText(error.TimeStamp);
  QString message = CleanField(error.EMessage);
  // Only a bar makes escaping necessary, so "50% done" is written unchanged and without the mark.
  // The source may hold bars as it stands, because the reader takes everything after the third bar
  // as the source.
  if (message.contains(u'|')) {
    message = EscapeMessage(message);
    stamp += u'%';
  }
  return stamp + u'|' + QString::number(error.ErrorType) + u'|' + message + u'|' +
         CleanField(error.ESource);
}

THTTPServerErrorEntry LogLineToError(const QString& line) {
  THTTPServerErrorEntry e;
  const qsizetype p1 = line.indexOf(u'|');
  if (p1 < 0) return e;
  QString stamp = line.left(p1);
  // The mark counts only behind an empty stamp or one of 23 characters, hence the sizes 1 and 24.
  // With any other length the message is taken literally.
  const bool escaped = stamp.endsWith(u'%') && (stamp.size() == 1 || stamp.size() == 24);
  if (escaped) stamp.chop(1);
  e.TimeStamp = ErrorLogTimeStampValue(stamp);

  const qsizetype p2 = line.indexOf(u'|', p1 + 1);
  if (p2 < 0) return e;
  const QString type = line.mid(p1 + 1, p2 - p1 - 1);
  if (IsWholeNumber(type)) {
    bool ok = false;
    const int v = type.toInt(&ok);
    // A number that overflows int or lies outside the known codes leaves the entry's default type
    // in place.
    if (ok && v >= EC_Unknown && v <= EC_WebService_System_Error) e.ErrorType = quint8(v);
  }

  const qsizetype p3 = line.indexOf(u'|', p2 + 1);
  if (p3 < 0) return e;
  const QString message = line.mid(p2 + 1, p3 - p2 - 1);
  e.EMessage = escaped ? UnescapeMessage(message) : message;
  e.ESource = line.mid(p3 + 1);
  return e;
}

void AppendErrorsToLogFile(const QString& fileName, const QList<THTTPServerErrorEntry>& errors) {
  QByteArray bytes;
  for (const THTTPServerErrorEntry& e : errors) bytes += ErrorToLogLine(e).toUtf8() + "\r\n";

  // The lines are built before the lock is taken, so other threads wait only for the file work. An
  // empty list still opens the file, which creates it if it is absent.
  const std::lock_guard<std::mutex> lock(AppendMutex());
  QFile file(fileName);
  // Append mode puts each write at the end, also against another process appending.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
      (!bytes.isEmpty() && file.write(bytes) != bytes.size()) || !file.flush()) {
    EQuarloError err = EQuarloError::CreateRes(QSM_LogFileNotPossible, EC_IOError);
    err.AddError(fileName + QStringLiteral(": ") + file.errorString());
    throw err;
  }
}

// Adds to errors without clearing it. When there is no log file the result is false and both
// output arguments stay untouched; a file that exists but cannot be opened throws.
bool LoadErrorsFromLog(const QString& folder, QList<THTTPServerErrorEntry>& errors,
                       TDateTime& lastChange) {
  const QString fileName = HTTPServerErrorLogFile(folder);
  QFile file(fileName);
  if (!file.exists()) return false;
  if (!file.open(QIODevice::ReadOnly)) {
    EQuarloError err = EQuarloError::CreateRes(QSM_LogFileNotPossible, EC_IOError);
    err.AddError(fileName + QStringLiteral(": ") + file.errorString());
    throw err;
  }
  // Taken before the lines are read, so an append during the reading is not hidden behind a newer
  // time than the content returned.
  lastChange = QDateTimeToDateTime(QFileInfo(file).lastModified());

  // One pass keeping the last lines only, so that a long log costs no more than its tail.
  std::deque<QByteArray> lines;
  bool first = true;
  while (!file.atEnd()) {
    QByteArray line = file.readLine();
    if (line.endsWith('\n')) line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
    // A UTF-8 byte order mark can stand only at the start of the file; left in place it would
    // become part of the first stamp.
    if (first && line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);
    first = false;
    lines.push_back(std::move(line));
    if (lines.size() > size_t(HTTPServerErrorLogMaxLines)) lines.pop_front();
  }
  for (const QByteArray& line : lines) errors.append(LogLineToError(DecodeLogLine(line)));
  return true;
}
