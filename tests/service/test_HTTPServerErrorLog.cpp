// The HTTP server's error log file: the line format, reading back the tail, and appends from
// several threads.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <thread>

#include "service/HTTPServerErrorLog.h"
#include "base/EXT_EXC.h"
#include "support/TestSupport.h"

namespace {
TDateTime Stamp(int y, int mo, int d, int h, int mi, int s, int ms) {
  const double days = QDate(1899, 12, 30).daysTo(QDate(y, mo, d));
  return days + QTime(h, mi, s, ms).msecsSinceStartOfDay() / 86400000.0;
}

THTTPServerErrorEntry Entry(const QString& message, quint8 type = EC_WebService_URL_Error,
                            const QString& source = QString()) {
  return {Stamp(2024, 3, 1, 8, 4, 5, 6), type, message, source};
}

void WriteRaw(const QString& folder, const QByteArray& bytes) {
  QFile f(HTTPServerErrorLogFile(folder));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QList<THTTPServerErrorEntry> Load(const QString& folder) {
  QList<THTTPServerErrorEntry> errors;
  TDateTime lastChange = 0;
  EXPECT_TRUE(LoadErrorsFromLog(folder, errors, lastChange));
  EXPECT_GT(lastChange, 0);
  return errors;
}
}  // namespace

TEST(HTTPServerErrorLog, TimeStampTextHasFixedPositions) {
  const TDateTime t = Stamp(2024, 3, 1, 8, 4, 5, 6);
  EXPECT_EQ(ErrorLogTimeStampText(t), QStringLiteral("01.03.2024 08:04:05:006"));
  EXPECT_EQ(ErrorLogTimeStampText(0), QString());
  EXPECT_DOUBLE_EQ(ErrorLogTimeStampValue(QStringLiteral("01.03.2024 08:04:05:006")), t);
  EXPECT_DOUBLE_EQ(ErrorLogTimeStampValue(QStringLiteral("31.12.2024 23:05")),
                   Stamp(2024, 12, 31, 23, 5, 0, 0));
  EXPECT_DOUBLE_EQ(ErrorLogTimeStampValue(QStringLiteral("31.12.2024")), Stamp(2024, 12, 31, 0, 0, 0, 0));
  for (const char* unreadable : {"", "31.02.2024 08:00:00:000", "00.00.0000", "xx.03.2024",
                                 "01.03.2024 25:00:00:000"})
    EXPECT_EQ(ErrorLogTimeStampValue(QString::fromLatin1(unreadable)), 0) << unreadable;
}

TEST(HTTPServerErrorLog, FieldsSurviveAWriteAndARead) {
  const QList<THTTPServerErrorEntry> written = {
      Entry(QStringLiteral("Page not found"), EC_WebService_URL_Error,
            QStringLiteral("http://localhost:8080/portal?a=1")),
      Entry(QString::fromUtf8("Schichtenverzeichnis f\xC3\xBCr Bohrung B\xC3\xBC-1"), EC_Unknown),
      Entry(QStringLiteral("Bad layout"), EC_WebService_Config_Error,
            QStringLiteral("http://h/x?filter=a|b|c")),  // "|" in the last field as it stands
      Entry(QStringLiteral("a | b 100% %7C"), EC_WebService_System_Error,
            QStringLiteral("http://h/|")),  // "|" and escape-like text in the message
      {0, EC_Unknown, QStringLiteral("no time|stamp"), QString()},
  };
  QTemporaryDir dir;
  AppendErrorsToLogFile(HTTPServerErrorLogFile(dir.path()), written);
  const QList<THTTPServerErrorEntry> read = Load(dir.path());
  ASSERT_EQ(read.size(), written.size());
  for (int i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].TimeStamp, written[i].TimeStamp);
    EXPECT_EQ(read[i].ErrorType, written[i].ErrorType);
    EXPECT_EQ(read[i].EMessage, written[i].EMessage);
    EXPECT_EQ(read[i].ESource, written[i].ESource);
  }
}

TEST(HTTPServerErrorLog, EscapesAtTheEdgesOfAFieldReadBack) {
  // The message field is followed by "|": an escape as its last characters must still be
  // read, and text that only looks like an escape must stay text.
  for (const char* message : {"x|", "|", "%", "x%", "%7C", "100%|", "|x|", "%%7C|", "a%2", "%7", "x%7C|"}) {
    const QString line = ErrorToLogLine(Entry(QString::fromUtf8(message)));
    EXPECT_EQ(LogLineToError(line).EMessage, QString::fromUtf8(message)) << message << " as " << line.toStdString();
  }
  // U+FEFF first in an escaped field is a character, not a byte-order mark.
  for (const QString& message : {QChar(0xFEFF) + QStringLiteral("x|"), QChar(0xFEFF) + QString(QChar(0x1B))}) {
    EXPECT_EQ(LogLineToError(ErrorToLogLine(Entry(message))).EMessage, message);
  }
  // The exact form of an escaped line.
  EXPECT_EQ(ErrorToLogLine(Entry(QStringLiteral("x|"), EC_WebService_URL_Error, QStringLiteral("s|%"))),
            QStringLiteral("01.03.2024 08:04:05:006%|1|x%7C|s|%"));
}

TEST(HTTPServerErrorLog, ControlCharactersAreWrittenEscapedAndReadBack) {
  const QString esc = QString(QChar(0x1B));
  const struct {
    QString message, source;
  } cases[] = {
      {esc + "]0;title" + QChar(0x07) + "text", QString()},                        // window title, bell
      {esc + "[31mred" + esc + "[0m | 5%", QStringLiteral("http://h/?a=1|b")},       // colours, "|" and "%"
      {QStringLiteral("abc") + QChar(0x202E) + "cba" + QChar(0x2066), QString()},  // direction marks
      {QStringLiteral("plain"), QStringLiteral("http://h/") + esc + "[2J%41" + QChar(0x9B)},  // source only
      {QString(QChar(0x7F)) + QChar(0x00) + "\t" + QChar(0x061C) + QChar(0x200F), QStringLiteral("%")},
  };
  QTemporaryDir dir;
  const QString file = HTTPServerErrorLogFile(dir.path());
  for (const auto& c : cases) {
    const QString line = ErrorToLogLine(Entry(c.message, EC_WebService_Config_Error, c.source));
    for (QChar ch : line) {
      const char16_t u = ch.unicode();
      const bool control = (u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F) || u == 0x061C || u == 0x200E ||
                           u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
      EXPECT_FALSE(control) << "U+" << std::hex << int(u) << " in " << line.toStdString();
    }
    EXPECT_TRUE(line.startsWith(QStringLiteral("01.03.2024 08:04:05:006%%|2|"))) << line.toStdString();
    AppendErrorsToLogFile(file, {Entry(c.message, EC_WebService_Config_Error, c.source)});
  }
  EXPECT_EQ(ErrorToLogLine(Entry(esc + "x")), QStringLiteral("01.03.2024 08:04:05:006%%|1|%1Bx|"));
  EXPECT_EQ(ErrorToLogLine(Entry(QString::fromUtf8("\u202Ex"))), QStringLiteral("01.03.2024 08:04:05:006%%|1|%E2%80%AEx|"));
  const QList<THTTPServerErrorEntry> read = Load(dir.path());
  ASSERT_EQ(read.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].EMessage, cases[i].message);
    EXPECT_EQ(read[i].ESource, cases[i].source);
    EXPECT_EQ(read[i].ErrorType, EC_WebService_Config_Error);
  }
}

TEST(HTTPServerErrorLog, AnOverlongLineIsSkippedWithANote) {
  SetResStrLookup([](int ident) -> QString {
    return ident == 30031 ? QStringLiteral("A line of the log file %s is longer than %d bytes and was skipped.")
                          : QString();
  });
  const QByteArray okLine = "01.03.2024 08:04:05:006|1|before|s\r\n";
  const QByteArray atCap = "01.03.2024 08:04:05:006|1|" +
                           QByteArray(HTTPServerErrorLogMaxLineBytes - 26 - 2, 'c') + "|s\r\n";
  ASSERT_EQ(atCap.size(), HTTPServerErrorLogMaxLineBytes + 2);
  const QByteArray overCap = "01.03.2024 08:04:05:006|1|" + QByteArray(HTTPServerErrorLogMaxLineBytes, 'o') + "\r\n";
  const QByteArray huge = "01.03.2024 08:04:05:006|1|" + QByteArray(8 * 1024 * 1024, 'h') + "\n";
  const QByteArray lastWithoutEnd = "01.03.2024 08:04:05:006|2|" + QByteArray(HTTPServerErrorLogMaxLineBytes, 'e');
  QTemporaryDir dir;
  WriteRaw(dir.path(), okLine + atCap + overCap + okLine + huge + okLine + lastWithoutEnd);
  const QList<THTTPServerErrorEntry> read = Load(dir.path());
  ASSERT_EQ(read.size(), 7);
  const QString note = QStringLiteral("A line of the log file %1 is longer than %2 bytes and was skipped.")
                           .arg(HTTPServerErrorLogFile(dir.path()))
                           .arg(HTTPServerErrorLogMaxLineBytes);
  EXPECT_EQ(read[0].EMessage, QStringLiteral("before"));
  EXPECT_EQ(read[1].EMessage.size(), HTTPServerErrorLogMaxLineBytes - 28);  // at the cap: kept
  for (int skipped : {2, 4, 6}) {
    SCOPED_TRACE(skipped);
    EXPECT_EQ(read[skipped].EMessage, note);
    EXPECT_EQ(read[skipped].TimeStamp, 0);
    EXPECT_EQ(read[skipped].ErrorType, EC_Unknown);
    EXPECT_EQ(read[skipped].ESource, QString());
  }
  EXPECT_EQ(read[3].EMessage, QStringLiteral("before"));
  EXPECT_EQ(read[5].EMessage, QStringLiteral("before"));
}

TEST(HTTPServerErrorLog, LinesAreUtf8WithCrLfAndFieldsLoseTheirLineBreaks) {
  QTemporaryDir dir;
  const QString file = HTTPServerErrorLogFile(dir.path());
  AppendErrorsToLogFile(file, {Entry(QStringLiteral("two\r\nwords\n"), EC_WebService_URL_Error,
                                     QString::fromUtf8("http://h/\xC3\xA4\r\n"))});
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("01.03.2024 08:04:05:006|1|two words|http://h/\xC3\xA4 \r\n"));
}

TEST(HTTPServerErrorLog, ReadingKeepsTheLast500Lines) {
  struct Case {
    int lines;
    int first;  // number of the first line kept, from 1
  } cases[] = {{0, 1}, {1, 1}, {500, 1}, {501, 2}, {1000, 501}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    QTemporaryDir dir;
    QList<THTTPServerErrorEntry> errors;
    for (int i = 1; i <= c.lines; ++i) errors.append(Entry(QString::number(i)));
    AppendErrorsToLogFile(HTTPServerErrorLogFile(dir.path()), errors);

    QList<THTTPServerErrorEntry> read = {Entry(QStringLiteral("already there"))};
    TDateTime lastChange = 0;
    ASSERT_TRUE(LoadErrorsFromLog(dir.path() + u'/', read, lastChange));
    ASSERT_EQ(read.size(), 1 + c.lines - c.first + 1);
    EXPECT_EQ(read.first().EMessage, QStringLiteral("already there"));  // added after
    if (c.lines == 0) continue;
    EXPECT_EQ(read[1].EMessage, QString::number(c.first));
    EXPECT_EQ(read.last().EMessage, QString::number(c.lines));
  }
}

TEST(HTTPServerErrorLog, LinesOfTheServiceAreReadAsTheyStand) {
  QTemporaryDir dir;
  WriteRaw(dir.path(),
           "\xEF\xBB\xBF"
           "01.03.2024 08:04:05:006|0|unknown|\r\n"
           "01.03.2024 08:04:05:006|1|url|s\r\n"
           "01.03.2024 08:04:05:006|2|config|s\r\n"
           "01.03.2024 08:04:05:006|3|system|s\r\n"
           "01.03.2024 08:04:05:006|7|seven|s\r\n"
           "01.03.2024 08:04:05:006|abc|text|s\r\n"
           "01.03.2024 08:04:05:006|2\r\n"
           "\r\n"
           "31.02.2024 08:04:05:006|1|50%7C is no escape here|a|b\n"
           "01.03.2024 08:04:05:006|1|Fehler \xE4|s");  // not UTF-8, no line end
  const QList<THTTPServerErrorEntry> read = Load(dir.path());
  struct Expect {
    quint8 type;
    const char* message;
    const char* source;
  } expected[] = {
      {EC_Unknown, "unknown", ""},
      {EC_WebService_URL_Error, "url", "s"},
      {EC_WebService_Config_Error, "config", "s"},
      {EC_WebService_System_Error, "system", "s"},
      {EC_Unknown, "seven", "s"},
      {EC_Unknown, "text", "s"},
      {EC_Unknown, "", ""},  // a type without a "|" after them read empty
      {EC_Unknown, "", ""},                  // an empty line still gives an entry
      {EC_WebService_URL_Error, "50%7C is no escape here", "a|b"},
      {EC_WebService_URL_Error, "Fehler \xC3\xA4", "s"},
  };
  ASSERT_EQ(read.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].ErrorType, expected[i].type);
    EXPECT_EQ(read[i].EMessage, QString::fromUtf8(expected[i].message));
    EXPECT_EQ(read[i].ESource, QString::fromUtf8(expected[i].source));
  }
  EXPECT_EQ(read[0].TimeStamp, Stamp(2024, 3, 1, 8, 4, 5, 6));  // after the byte-order mark
  EXPECT_EQ(read[7].TimeStamp, 0);
  EXPECT_EQ(read[8].TimeStamp, 0);  // an impossible date
}

TEST(HTTPServerErrorLog, AMissingFileChangesNothingAndAMissingFolderRaises) {
  QTemporaryDir dir;
  QList<THTTPServerErrorEntry> errors = {Entry(QStringLiteral("kept"))};
  TDateTime lastChange = 42;
  EXPECT_FALSE(LoadErrorsFromLog(dir.path(), errors, lastChange));
  EXPECT_EQ(errors.size(), 1);
  EXPECT_EQ(lastChange, 42);

  try {
    AppendErrorsToLogFile(HTTPServerErrorLogFile(dir.path() + QStringLiteral("/missing")),
                          {Entry(QStringLiteral("x"))});
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 10054);
  }
}

TEST(HTTPServerErrorLog, AppendsFromTwoThreadsGiveWholeLines) {
  QTemporaryDir dir;
  const QString file = HTTPServerErrorLogFile(dir.path());
  constexpr int PerThread = 200;
  auto writer = [&](char letter) {
    for (int i = 0; i < PerThread; ++i)
      AppendErrorsToLogFile(file, {Entry(QString(3000, QChar::fromLatin1(letter)))});
  };
  std::thread a(writer, 'a');
  std::thread b(writer, 'b');
  a.join();
  b.join();

  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  int lines = 0;
  while (!f.atEnd()) {
    const QByteArray line = f.readLine();
    ++lines;
    ASSERT_TRUE(line.endsWith("\r\n"));
    const THTTPServerErrorEntry e = LogLineToError(QString::fromUtf8(line.chopped(2)));
    ASSERT_EQ(e.EMessage.size(), 3000);
    ASSERT_EQ(e.EMessage.count(e.EMessage[0]), 3000);
  }
  EXPECT_EQ(lines, 2 * PerThread);
}
