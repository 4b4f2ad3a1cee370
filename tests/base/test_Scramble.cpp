#include <gtest/gtest.h>

#include <QSet>
#include <stdexcept>

#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.Scramble.h"
#include "support/TestSupport.h"

TEST(Scramble, PairTableHasOneDistinctPairForEveryPlace) {
  const QStringView table = ScramblePairTable();
  ASSERT_EQ(table.size(), ScrambleAlphabet().size() * 2);
  QSet<QString> pairs;
  for (int i = 0; i < int(ScrambleAlphabet().size()); ++i) pairs.insert(ScramblePairAt(table, i));
  EXPECT_EQ(pairs.size(), ScrambleAlphabet().size());
}

TEST(Scramble, WrapIndex) {
  const int n = int(ScrambleAlphabet().size());
  for (const auto& [in, out] : {std::pair{0, 0}, {n - 1, n - 1}, {n, 0}, {-1, n - 1}, {-n, 0}, {3 * n + 2, 2}, {-2 * n - 3, n - 3}}) {
    EXPECT_EQ(ScrambleWrapIndex(in), out) << in;
  }
}

TEST(Scramble, EachCharacterEncodesAndDecodesAtEveryOffset) {
  const QStringView alphabet = ScrambleAlphabet();
  for (QChar c : alphabet) {
    for (int offset : {0, 1, 57, 250, -3}) EXPECT_EQ(ScrambleDecodeChars(ScrambleEncodeChars(c, offset), offset), c);
  }
}

TEST(Scramble, PasswordsRoundTripAndDifferEachTime) {
  const QString long40 = QString("0123456789abcdefghijABCDEFGHIJ!\"#$%&'()*");
  ASSERT_EQ(long40.size(), 40);
  for (const QString& pw : {QString("x"), QString("p@ss word"), QString::fromUtf8("M\u00fcller\u20ac\u00df"), long40,
                            long40 + "more than forty", QString(" lead and trail ")}) {
    const QString a = EncodeStoredPassword(pw);
    const QString b = EncodeStoredPassword(pw);
    EXPECT_EQ(a.size(), std::max<qsizetype>(40, pw.size()) * 4) << pw.toStdString();
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains(pw)) << pw.toStdString();
    EXPECT_EQ(DecodeStoredPassword(a), pw);
    EXPECT_EQ(DecodeStoredPassword(b), pw);
  }
  EXPECT_EQ(EncodeStoredPassword(""), "");
  EXPECT_EQ(DecodeStoredPassword(""), "");
}

TEST(Scramble, BadInputs) {
  EXPECT_THROW(EncodeStoredPassword(QString::fromUtf8("\u0416")), std::logic_error);  // not in the alphabet
  EXPECT_EQ(UnscrambleText("ABC"), "");
  // An incomplete last group is ignored; a pair not in the table still gives a character.
  const QString one = ScrambleText("k");
  EXPECT_EQ(UnscrambleText(one + "XY"), "k");
  EXPECT_EQ(UnscrambleText("AA??").size(), 1);
  EXPECT_TRUE(ScrambleAlphabet().contains(UnscrambleText("zz!!")[0]));
}

TEST(Scramble, ToHex) {
  EXPECT_EQ(ScrambleToHex("", 1234), "");
  const QString hex = ScrambleToHex(QString::fromUtf8("ID-\u00e4\u0416"), 1234);
  EXPECT_EQ(hex.size(), 10);  // one byte each, the unmappable one as "?"
  EXPECT_EQ(hex, hex.toUpper());
  EXPECT_EQ(ScrambleToHex(QString::fromUtf8("ID-\u00e4?"), 1234), hex);
  EXPECT_EQ(ScrambleToHex("ID-1", 1234), ScrambleToHex("ID-1", 1234));
  EXPECT_NE(ScrambleToHex("ID-1", 1234), ScrambleToHex("ID-1", 1235 + 255));
  // The first byte is XORed with the key's second byte.
  EXPECT_EQ(ScrambleToHex("A", 0x1200), QString::number(0x41 ^ 0x12, 16).toUpper());
  // The running key over several bytes, worked out by hand from the rule (each output byte is
  // the input byte XOR bits 8..15 of the key, and the key becomes (output + key) * 40503 +
  // 17011 modulo 2^32); the key's later values show from the second byte on.
  const struct {
    const char* text;
    qint32 key;
    const char* hex;
  } pinned[] = {
      {"ID-42", 1234, "4D3A5782CB"},
      {"ABC", 0x1200, "532E20"},
      {"M\xC3\xBCller", -5, "B2D1D2B987D9"},  // one byte for the umlaut; a negative key
  };
  for (const auto& p : pinned) EXPECT_EQ(ScrambleToHex(QString::fromUtf8(p.text), p.key), p.hex) << p.text;
  // It is an obfuscation: with the key, the text comes back in a few lines.
  const auto reverse = [](const QString& hex, qint32 key) {
    QByteArray bytes;
    quint32 running = quint32(key);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
      const quint8 o = quint8(hex.mid(i, 2).toUInt(nullptr, 16));
      bytes += char(o ^ quint8(running >> 8));
      running = (o + running) * 40503u + 17011u;
    }
    return bytes;
  };
  EXPECT_EQ(reverse(ScrambleToHex("Secret-ID 0815", 987654), 987654), QByteArray("Secret-ID 0815"));
  // Large keys wrap around without trouble.
  EXPECT_EQ(ScrambleToHex("long text to run the key around", -2147483647 - 1).size(), 62);
}

// The identifier is scrambled as the bytes of the system code page, the characters composed
// first, as every other 8-bit text of the system is written.
TEST(Scramble, ToHexTakesTheSystemCodePage) {
  const int saved = SystemCodePage();
  struct TRestore {
    int cp;
    ~TRestore() { SetSystemCodePage(cp); }
  } restore{saved};
  ASSERT_TRUE(SetSystemCodePage(1252));
  // "u" with a combining diaeresis is the one byte 0xFC.
  EXPECT_EQ(ScrambleToHex(QString::fromUtf16(u"u\u0308"), 0x1200), QString::number(0xFC ^ 0x12, 16).toUpper());
  ASSERT_TRUE(SetSystemCodePage(CP_Cyrillic));
  // The Cyrillic capital Zhe is 0xC6 in code page 1251 (and has no byte in 1252).
  EXPECT_EQ(ScrambleToHex(QString::fromUtf16(u"\u0416"), 0x1200), QString::number(0xC6 ^ 0x12, 16).toUpper());
}
