// Error log lines from outside bytes, checked against expectations worked out here, not by
// the log's own reader or writer, so that a fault made the same way in both cannot pass:
//  1. The input read as a line gives an entry whose category is one of the four.
//  2. An entry made from the input's pieces is written as one line that holds no character a
//     terminal would act on and no line break, whose fields this target takes apart and
//     decodes by itself to exactly the entry's texts (line breaks taken out as the format
//     says); and the log's reader gives the same texts.
//  3. What the reader read from the input is written and read back unchanged.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "service/HTTPServerErrorLog.h"

namespace {
[[noreturn]] void Fail(const char* what, const QString& line) {
  std::fprintf(stderr, "%s: %s\n", what, line.toUtf8().constData());
  std::abort();
}

bool ActsOnTerminal(char16_t u) {
  return (u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F) || u == 0x061C || u == 0x200E || u == 0x200F ||
         (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// The field rule of the format: LF removed, CR made a blank.
QString WithoutLineBreaks(QString s) {
  s.remove(u'\n');
  s.replace(u'\r', u' ');
  return s;
}

// Percent decoding as the format defines it, written here on its own.
QString Decode(const QString& field) {
  QByteArray bytes;
  for (qsizetype i = 0; i < field.size(); ++i) {
    static const QString digits = QStringLiteral("0123456789abcdef");
    if (field[i] == u'%' && i + 2 < field.size()) {
      const qsizetype high = digits.indexOf(field[i + 1].toLower());
      const qsizetype low = digits.indexOf(field[i + 2].toLower());
      if (high >= 0 && low >= 0 && field[i + 1].unicode() < 0x80 && field[i + 2].unicode() < 0x80) {
        bytes += char(high * 16 + low);
        i += 2;
        continue;
      }
    }
    const qsizetype len = (field[i].isHighSurrogate() && i + 1 < field.size()) ? 2 : 1;
    bytes += field.mid(i, len).toUtf8();
    i += len - 1;
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);  // U+FEFF is text
  return utf8.decode(bytes);
}

void CheckWritten(const THTTPServerErrorEntry& entry) {
  const QString line = ErrorToLogLine(entry);
  for (QChar c : line) {
    if (ActsOnTerminal(c.unicode()) || c == u'\r' || c == u'\n') Fail("control character written", line);
  }
  const qsizetype p1 = line.indexOf(u'|');
  const qsizetype p2 = line.indexOf(u'|', p1 + 1);
  const qsizetype p3 = line.indexOf(u'|', p2 + 1);
  if (p1 < 0 || p2 < 0 || p3 < 0) Fail("fewer than four fields", line);
  const QString stamp = line.left(p1);
  const bool both = stamp.endsWith(QStringLiteral("%%"));
  const bool message = both || stamp.endsWith(u'%');
  if (line.mid(p1 + 1, p2 - p1 - 1) != QString::number(entry.ErrorType)) Fail("category", line);
  const QString expectedMessage = WithoutLineBreaks(entry.EMessage);
  const QString expectedSource = WithoutLineBreaks(entry.ESource);
  const QString messageField = line.mid(p2 + 1, p3 - p2 - 1);
  const QString sourceField = line.mid(p3 + 1);
  if ((message ? Decode(messageField) : messageField) != expectedMessage) Fail("message field", line);
  if ((both ? Decode(sourceField) : sourceField) != expectedSource) Fail("source field", line);
  const THTTPServerErrorEntry read = LogLineToError(line);
  if (read.EMessage != expectedMessage || read.ESource != expectedSource) Fail("read back", line);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  const QString line = utf8.decode(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
  const THTTPServerErrorEntry first = LogLineToError(line);
  if (first.ErrorType > EC_WebService_System_Error) std::abort();

  // The input's pieces as an entry: message up to the first NUL byte, source after it.
  THTTPServerErrorEntry made;
  const qsizetype nul = line.indexOf(QChar(0));
  made.EMessage = nul < 0 ? line : line.left(nul);
  made.ESource = nul < 0 ? QString() : line.mid(nul + 1);
  made.ErrorType = size > 0 ? quint8(data[0] % 4) : 0;
  made.TimeStamp = size % 3 == 0 ? 0 : 45352.3355;
  CheckWritten(made);

  if (first.EMessage.contains(u'\r') || first.EMessage.contains(u'\n') || first.ESource.contains(u'\r') ||
      first.ESource.contains(u'\n'))
    return 0;  // the writer takes line breaks out on purpose
  const QString written = ErrorToLogLine(first);
  const THTTPServerErrorEntry again = LogLineToError(written);
  if (again.EMessage != first.EMessage || again.ESource != first.ESource || again.ErrorType != first.ErrorType ||
      ErrorLogTimeStampText(again.TimeStamp) != ErrorLogTimeStampText(first.TimeStamp))
    std::abort();
  return 0;
}
