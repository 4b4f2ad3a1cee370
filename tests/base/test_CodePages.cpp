#include <gtest/gtest.h>

#include <stdexcept>

#include "base/Quarlo.CodePages.h"
#include "support/TestSupport.h"

TEST(CodePages, EncodeWestern) {
  struct Case {
    const char16_t* text;
    QByteArray bytes;
  } cases[] = {
      {u"€", QByteArray("\x80")},
      {u"Müller", QByteArray("M\xFCller")},
      {u"a\u0308", QByteArray("\xE4")},          // decomposed umlaut composes first
      {u"x\u4E2Dy", QByteArray("x?y")},          // unmappable becomes "?"
      {u"\U0001F600", QByteArray("?")},          // one "?" for a surrogate pair
      {u"a\u001Ab", QByteArray("a\x1A" "b")},    // a real SUB character stays
      {u"", QByteArray()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UnicodeToAnsiCodePage(QString::fromUtf16(c.text), CP_Western), c.bytes)
        << QString::fromUtf16(c.text).toStdString();
}

TEST(CodePages, CyrillicRoundTrip) {
  const QString text = QStringLiteral("Грунт");
  const QByteArray bytes = UnicodeToAnsiCodePage(text, CP_Cyrillic);
  EXPECT_EQ(bytes, QByteArray("\xC3\xF0\xF3\xED\xF2"));
  EXPECT_EQ(AnsiCodePageToUnicode(bytes, CP_Cyrillic), text);
  EXPECT_EQ(AnsiToUnicodeCyrillic(bytes, true), text);
  EXPECT_EQ(AnsiToUnicodeCyrillic(QByteArray("\xE4"), false), QStringLiteral("ä"));
  // Latin letters are not in 1251.
  EXPECT_EQ(UnicodeToAnsiCodePage(QStringLiteral("ä"), CP_Cyrillic), QByteArray("?"));
}

TEST(CodePages, UndefinedBytesSurviveARoundTrip) {
  const QByteArray bytes("\x81\x8D\x8F\x90\x9D", 5);
  const QString text = AnsiCodePageToUnicode(bytes, CP_Western);
  EXPECT_EQ(text.size(), 5);
  EXPECT_EQ(UnicodeToAnsiCodePage(text, CP_Western), bytes);
}

TEST(CodePages, SystemCodePageSetting) {
  EXPECT_EQ(SystemCodePage(), CP_Western);
  EXPECT_FALSE(SetSystemCodePage(437));
  EXPECT_EQ(SystemCodePage(), CP_Western);
  EXPECT_TRUE(SetSystemCodePage(CP_Cyrillic));
  EXPECT_EQ(AnsiToUnicodeCyrillic(QByteArray("\xC0"), false), QStringLiteral("А"));
  EXPECT_THROW(UnicodeToAnsiCodePage(QStringLiteral("x"), 437), std::logic_error);
  EXPECT_THROW(AnsiCodePageToUnicode(QByteArray("x"), 12345), std::logic_error);
}
