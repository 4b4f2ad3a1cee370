#include "service/HTTPServerErrorLog.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>

#include "base/StoredDates.h"
#include "base/SysFormat.h"

namespace {
// Message number of a log file that cannot be written.
constexpr quint16 QSM_LogFileNotPossible = 10054;
// "A line of the log file %s is longer than %d bytes and was skipped."
constexpr quint16 QSM_LogLineSkipped = 30031;

std::mutex& AppendMutex() {
  static std::mutex m;
  return m;
}

QString CleanField(QString text) {
  text.remove(u'\n');
  text.replace(u'\r', u' ');
  return text;
}

// Characters that a terminal would act on instead of showing: the C0 controls (TAB aside),
// DEL, the C1 controls, and the marks that change the direction of text.
bool IsControl(QChar c) {
  const char16_t u = c.unicode();
  return (u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F) || u == 0x061C || u == 0x200E || u == 0x200F ||
         (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

bool HasControl(const QString& text) { return std::any_of(text.begin(), text.end(), IsControl); }

void AppendPercentBytes(QString& out, const QString& chars) {
  for (const char byte : chars.toUtf8()) {
    out += u'%';
    out += QString::number(quint8(byte), 16).toUpper().rightJustified(2, u'0');
  }
}

// "%" as "%25", control characters as the "%HH" of their UTF-8 bytes, and "|" as "%7C" when
// the text is not the last field.
QString EscapeField(const QString& text, bool bar) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'%') {
      out += QStringLiteral("%25");
    } else if (bar && c == u'|') {
      out += QStringLiteral("%7C");
    } else if (IsControl(c)) {
      AppendPercentBytes(out, QString(c));
    } else {
      out += c;
    }
  }
  return out;
}

int HexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

// Every "%HH" back to its byte, the bytes read as UTF-8; a "%" without two hexadecimal
// digits after it stays as it is.
QString UnescapeField(const QString& text) {
  if (!text.contains(u'%')) return text;
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        bytes += char(high * 16 + low);
        i += 2;
        continue;
      }
    }
    const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    bytes += QStringView(text).mid(i, len).toUtf8();
    i += len - 1;
  }
  // A field may start with U+FEFF: a character, not a byte-order mark to drop.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return utf8.decode(bytes);
}

bool IsWholeNumber(const QString& text) {
  qsizetype i = (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
  if (i >= text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return true;
}

QString DecodeLogLine(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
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
  QString source = CleanField(error.ESource);
  if (HasControl(message) || HasControl(source)) {
    message = EscapeField(message, true);
    source = EscapeField(source, false);
    stamp += QStringLiteral("%%");
  } else if (message.contains(u'|')) {
    message = EscapeField(message, true);
    stamp += u'%';
  }
  return stamp + u'|' + QString::number(error.ErrorType) + u'|' + message + u'|' + source;
}

THTTPServerErrorEntry LogLineToError(const QString& line) {
  THTTPServerErrorEntry e;
  const qsizetype p1 = line.indexOf(u'|');
  if (p1 < 0) return e;
  QString stamp = line.left(p1);
  const bool both = stamp.endsWith(QStringLiteral("%%")) && (stamp.size() == 2 || stamp.size() == 25);
  const bool escaped = both || (stamp.endsWith(u'%') && (stamp.size() == 1 || stamp.size() == 24));
  stamp.chop(both ? 2 : escaped ? 1 : 0);
  e.TimeStamp = ErrorLogTimeStampValue(stamp);

  const qsizetype p2 = line.indexOf(u'|', p1 + 1);
  if (p2 < 0) return e;
  const QString type = line.mid(p1 + 1, p2 - p1 - 1);
  if (IsWholeNumber(type)) {
    bool ok = false;
    const int v = type.toInt(&ok);
    if (ok && v >= EC_Unknown && v <= EC_WebService_System_Error) e.ErrorType = quint8(v);
  }

  const qsizetype p3 = line.indexOf(u'|', p2 + 1);
  if (p3 < 0) return e;
  const QString message = line.mid(p2 + 1, p3 - p2 - 1);
  e.EMessage = escaped ? UnescapeField(message) : message;
  e.ESource = both ? UnescapeField(line.mid(p3 + 1)) : line.mid(p3 + 1);
  return e;
}

void AppendErrorsToLogFile(const QString& fileName, const QList<THTTPServerErrorEntry>& errors) {
  QByteArray bytes;
  for (const THTTPServerErrorEntry& e : errors) bytes += ErrorToLogLine(e).toUtf8() + "\r\n";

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
  lastChange = QDateTimeToDateTime(QFileInfo(file).lastModified());

  // One pass keeping the last lines only, so that a long log costs no more than its tail. A
  // line longer than the cap is skipped without being held, and a note stands in its place.
  struct TLine {
    QByteArray Bytes;
    bool Skipped = false;
  };
  std::deque<TLine> lines;
  bool first = true;
  while (!file.atEnd()) {
    TLine line;
    line.Bytes = file.readLine(HTTPServerErrorLogMaxLineBytes + 3);  // the cap and CR LF, whichever way it counts
    if (!line.Bytes.endsWith('\n') && !file.atEnd()) {  // cut at the cap, the rest still to come
      line.Skipped = true;
      while (!file.atEnd() && !file.readLine(qint64(1) << 16).endsWith('\n')) {
      }
    }
    if (line.Bytes.endsWith('\n')) line.Bytes.chop(1);
    if (line.Bytes.endsWith('\r')) line.Bytes.chop(1);
    if (first && line.Bytes.startsWith("\xEF\xBB\xBF")) line.Bytes.remove(0, 3);
    first = false;
    if (line.Bytes.size() > HTTPServerErrorLogMaxLineBytes) line.Skipped = true;
    if (line.Skipped) line.Bytes.clear();
    lines.push_back(std::move(line));
    if (lines.size() > size_t(HTTPServerErrorLogMaxLines)) lines.pop_front();
  }
  for (const TLine& line : lines) {
    if (line.Skipped) {
      THTTPServerErrorEntry note;
      note.EMessage = Format(BaseResStr(QSM_LogLineSkipped), {fileName, HTTPServerErrorLogMaxLineBytes});
      errors.append(note);
      continue;
    }
    errors.append(LogLineToError(DecodeLogLine(line.Bytes)));
  }
  return true;
}
