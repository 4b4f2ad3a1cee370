// The reply reader on bytes in memory: framing, decoding and the limits, without a socket.
#include <gtest/gtest.h>

#include <QBuffer>

#include "base/EXT_EXC.h"
#include "service/AdminReplyReader.h"
#include "support/TestSupport.h"

namespace {
QByteArray Length(qint32 n) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = char((quint32(n) >> (8 * i)) & 0xFF);
  return b;
}

struct Replies {
  QByteArray bytes;
  QBuffer device;
  TAdminReplyReader reader;
  explicit Replies(const QByteArray& b)
      : bytes(b), device(&bytes), reader((device.open(QIODevice::ReadOnly), device),
                                         QDeadlineTimer(30000), QStringLiteral("TEST")) {}  // never reached: a buffer does not wait
};

}  // namespace

TEST(AdminReplyReader, LinesAreCutAtLfWithOneCrAndDecodedWithoutLoss) {
  struct Case {
    QByteArray wire;
    QString line;
  } cases[] = {
      {"1\r\n", "1"},
      {"1\n", "1"},
      {"\r\n", ""},
      {"\n", ""},
      {"a\r\r\n", "a\r"},               // only one CR belongs to the line end
      {"\xC3\xA4nderung\r\n", QString::fromUtf8("\xC3\xA4nderung")},  // UTF-8
      {"\xC4nderung\r\n", QString::fromUtf8("\xC3\x84nderung")},      // not UTF-8: each byte kept as Latin-1
  };
  for (const Case& c : cases) {
    Replies r(c.wire);
    EXPECT_EQ(r.reader.ReadLine(), c.line) << c.wire.toStdString();
    EXPECT_NO_THROW(r.reader.ExpectEnd());
  }
}

TEST(AdminReplyReader, LineLimitIs16384BytesBeforeTheLf) {
  Replies fits(QByteArray(AdminMaxLineLength, 'x') + "\n");
  EXPECT_EQ(fits.reader.ReadLine().size(), AdminMaxLineLength);

  Replies over(QByteArray(AdminMaxLineLength + 1, 'x') + "\n");
  EXPECT_EQ(ErrorOf([&] { over.reader.ReadLine(); }), QSM_LineTooLong);
  // The reader stops at the limit instead of taking in whatever follows.
  EXPECT_LE(over.device.pos(), AdminMaxLineLength + 1);
}

TEST(AdminReplyReader, ObjectLengthsFrameTheStream) {
  // 0 and negative lengths read nothing more: the next reply starts right after them.
  Replies r(Length(0) + Length(-1) + QByteArray("\xFF\xFF\xFF\x80", 4) + Length(1) + "X" +
            Length(5) + "QSTMz" + "1\r\n");
  EXPECT_TRUE(r.reader.ReadObject().isEmpty());
  EXPECT_TRUE(r.reader.ReadObject().isEmpty());
  EXPECT_TRUE(r.reader.ReadObject().isEmpty());  // the most negative length
  EXPECT_EQ(r.reader.ReadObject(), QByteArray("X"));
  EXPECT_EQ(r.reader.ReadObject(), QByteArray("QSTMz"));
  EXPECT_EQ(r.reader.ReadLine(), QStringLiteral("1"));
  EXPECT_NO_THROW(r.reader.ExpectEnd());
}

TEST(AdminReplyReader, DamagedRepliesAreRefusedBeforeAnythingIsAllocated) {
  struct Case {
    const char* name;
    QByteArray wire;
    bool object;
    quint16 error;
  } cases[] = {
      {"length above the cap", Length(AdminMaxObjectReplySize + 1), true, QSM_BadObjectLength},
      {"largest length", Length(0x7FFFFFFF), true, QSM_BadObjectLength},
      {"a line where an object belongs", "HTTP server started.\r\n", true, QSM_BadObjectLength},
      {"stream shorter than its length", Length(100) + "0123456789", true, QSM_ConnectionClosed},
      {"length cut short", Length(100).left(2), true, QSM_ConnectionClosed},
      {"line without LF", "1", false, QSM_ConnectionClosed},
      {"nothing", "", false, QSM_ConnectionClosed},
  };
  for (const Case& c : cases) {
    Replies r(c.wire);
    EXPECT_EQ(ErrorOf([&] { c.object ? (void)r.reader.ReadObject() : (void)r.reader.ReadLine(); }),
              c.error)
        << c.name;
  }
}

TEST(AdminReplyReader, BytesAfterTheReplyAreAnError) {
  Replies r(Length(-1) + "stray");
  EXPECT_TRUE(r.reader.ReadObject().isEmpty());
  EXPECT_EQ(ErrorOf([&] { r.reader.ExpectEnd(); }), QSM_UnexpectedReply);
}

TEST(AdminReplyReader, ErrorsNameTheCommandAndTheFigures) {
  Replies r(Length(0x7FFFFFFF));
  try {
    r.reader.ReadObject();
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
    EXPECT_TRUE(e.Errors().join(u'\n').contains(QStringLiteral("TEST: 2147483647")));
  }
}
