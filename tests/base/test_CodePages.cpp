/*
 * Checks the conversion between Unicode and the 8-bit code pages in both directions, the system
 * code page setting, and how text from outside is recognised as UTF-8, UTF-16 or 8-bit. Most tests
 * run a table of inputs against exact bytes or characters, with escapes where a byte matters. The
 * system code page is state shared with the converters: AnsiToUnicodeCyrillic reads by it when its
 * flag is false, so expectations such as 0xE4 giving "ä" hold only while the Western page is set.
 */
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
  // fromUtf16 gets no length and stops at the first null, so a case cannot contain U+0000.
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
  // With the flag false the byte is read by the system code page, here Western. In 1251 the same
  // 0xE4 would be "д".
  EXPECT_EQ(AnsiToUnicodeCyrillic(QByteArray("\xE4"), false), QStringLiteral("ä"));
  // Latin letters are not in 1251.
  EXPECT_EQ(UnicodeToAnsiCodePage(QStringLiteral("ä"), CP_Cyrillic), QByteArray("?"));
}

TEST(CodePages, UndefinedBytesSurviveARoundTrip) {
  // Windows-1252 assigns no character to these five values. Each must still become one character
  // that encodes back to its own byte, or 8-bit data would change by being read and written.
  const QByteArray bytes("\x81\x8D\x8F\x90\x9D", 5);
  const QString text = AnsiCodePageToUnicode(bytes, CP_Western);
  EXPECT_EQ(text.size(), 5);
  EXPECT_EQ(UnicodeToAnsiCodePage(text, CP_Western), bytes);
}

TEST(CodePages, SystemCodePageSetting) {
  EXPECT_EQ(SystemCodePage(), CP_Western);
  // A refused page returns false and leaves the setting as it was; the converters below throw for
  // such a page instead.
  EXPECT_FALSE(SetSystemCodePage(437));
  EXPECT_EQ(SystemCodePage(), CP_Western);
  EXPECT_TRUE(SetSystemCodePage(CP_Cyrillic));
  EXPECT_EQ(AnsiToUnicodeCyrillic(QByteArray("\xC0"), false), QStringLiteral("А"));
  EXPECT_THROW(UnicodeToAnsiCodePage(QStringLiteral("x"), 437), std::logic_error);
  EXPECT_THROW(AnsiCodePageToUnicode(QByteArray("x"), 12345), std::logic_error);
}

TEST(CodePages, OutsideTextIsUTF8WhenItsBytesAreElseTheCodePage) {
  const QString trueb = QString::fromUtf8("trüb; Größe €");
  const struct {
    const char* What;
    // Bytes with nulls in them need an explicit length: the UTF-16 case has 2 bytes of mark and 4
    // characters of 2 bytes, 10 in all. Literals are split after "\xFC" because a hex escape would
    // take the following "b" as a further digit.
    QByteArray Bytes;
    int CodePage;
    QString Text;
  } cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + trueb.toUtf8(), CP_Western, trueb},
      {"UTF-8 without a mark", trueb.toUtf8(), CP_Western, trueb},
      {"UTF-8 without a mark, a Cyrillic fallback", QString::fromUtf8("Грунт").toUtf8(), CP_Cyrillic, QString::fromUtf8("Грунт")},
      {"Windows-1252 with umlauts", QByteArray("tr\xFC" "b; Gr\xF6\xDF" "e \x80"), CP_Western, trueb},
      {"Windows-1251", QByteArray("\xC3\xF0\xF3\xED\xF2"), CP_Cyrillic, QString::fromUtf8("Грунт")},
      {"plain ASCII", QByteArray("WELL;DEPTH\r\nB 1;12.5"), CP_Western, QStringLiteral("WELL;DEPTH\r\nB 1;12.5")},
      {"empty", QByteArray(), CP_Western, QString()},
      // One byte that is no UTF-8 makes the whole file 8-bit text.
      {"UTF-8 with one invalid byte", trueb.toUtf8() + "\xFC", CP_Western, QString::fromUtf8("trÃ¼b; GrÃ¶ÃŸe â‚¬ü")},
      {"one 8-bit umlaut in ASCII", QByteArray("tr\xFC" "b"), CP_Western, QString::fromUtf8("trüb")},
      {"UTF-16 with its mark", QByteArray("\xFF\xFEt\0r\0\xFC\0b\0", 10), CP_Western, QString::fromUtf8("trüb")},
  };
  for (const auto& c : cases) EXPECT_EQ(OutsideTextToUnicode(c.Bytes, c.CodePage), c.Text) << c.What;
}

// ASCII gives false because it reads the same either way and so proves nothing about the encoding.
// The refused sequences would decode to something forbidden: C0 AF to "/" in two bytes, ED A0 80
// to U+D800, F4 90 80 80 to U+110000.
TEST(CodePages, OnlyWellFormedUTF8CountsAsUTF8) {
  const struct {
    QByteArray Bytes;
    bool Utf8;
  } cases[] = {
      {"abc", false},                        // plain ASCII
      {"\xC3\xBC", true},                    // ü
      {"\xE2\x82\xAC", true},                // €
      {"\xF0\x9F\x98\x80", true},            // U+1F600
      {"\xF4\x8F\xBF\xBF", true},            // U+10FFFF
      {"\xC0\xAF", false},                   // overlong "/"
      {"\xE0\x80\xAF", false},               // overlong
      {"\xF0\x80\x80\xAF", false},           // overlong
      {"\xED\xA0\x80", false},               // a surrogate
      {"\xF4\x90\x80\x80", false},           // above U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xC3", false},                       // cut at the end
      {"\xE2\x82", false},
      {"\xC3\x28", false},                   // no continuation byte
      {"\xE2\x28\xA1", false},
      {"\x80", false},                       // a lone continuation byte
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNonAsciiUtf8(c.Bytes), c.Utf8) << c.Bytes.toHex().toStdString();
}
