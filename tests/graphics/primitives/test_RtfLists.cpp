// RTF for other programs and from them: the writer's own default font entry, the number
// texts it writes for readers without numbering, and the reader's take on the lists of
// office programs (list table, \ls and \ilvl, {\listtext ...}) and on lowered text.
#include <gtest/gtest.h>

#include "graphics/primitives/QuarloRtf.h"

namespace {

TRtfParagraph Para(const QString& text, TRtfNumbering numbering = TRtfNumbering::None,
                   int start = 1, const QString& font = {}) {
  TRtfParagraph p;
  p.Numbering = numbering;
  p.NumberStart = start;
  TRtfCharFormat f;
  f.FontName = font;
  p.Runs = {{text, f}};
  return p;
}

// What a reader without numbering sees: the number texts as text, the number groups
// ignored (read here with the numbering words renamed to words nobody knows).
QStringList LinesWithoutNumbering(QByteArray rtf) {
  rtf.replace("{\\pntext ", "{").replace("{\\pntext", "{");
  rtf.replace("{\\*\\pn", "{\\*\\pnunknown");
  return ReadRtf(rtf).PlainText().split(u'\n');
}

// A document as an office program writes it: a list table with a decimal list (its second
// level lettered), a bullet list, a roman list and one starting at 5; the list texts for
// readers without lists; paragraphs in and out of the lists.
const QByteArray kOfficeLists =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}"
    "{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\*\\listtable"
    "{\\list\\listtemplateid1\\listhybrid{\\listlevel\\levelnfc0\\levelnfcn0\\leveljc0\\levelstartat1"
    "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}{\\listlevel\\levelnfc4\\levelnfcn4"
    "\\levelstartat1{\\leveltext\\'02\\'01);}{\\levelnumbers\\'01;}\\fi-360\\li1440}{\\listname ;}\\listid100}"
    "{\\list\\listtemplateid2{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u-3913 ?;}"
    "{\\levelnumbers;}\\f2\\fi-360\\li720}\\listid200}"
    "{\\list\\listtemplateid3{\\listlevel\\levelnfc1\\levelstartat1{\\leveltext\\'02\\'00.;}"
    "{\\levelnumbers\\'01;}}\\listid300}"
    "{\\list\\listtemplateid4{\\listlevel\\levelnfc0\\levelstartat5{\\leveltext\\'02\\'00.;}"
    "{\\levelnumbers\\'01;}}\\listid400}}\r\n"
    "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid200\\listoverridecount0\\ls2}{\\listoverride\\listid300\\listoverridecount0\\ls3}"
    "{\\listoverride\\listid400\\listoverridecount0\\ls4}}\r\n"
    "\\pard\\plain\\f1 Intro\\par\r\n"
    "{\\listtext\\pard\\plain\\f1 1.\\tab}\\pard\\plain\\fi-360\\li720\\ls1\\f1 one\\par\r\n"
    "{\\listtext\\pard\\plain\\f1 a)\\tab}\\pard\\plain\\fi-360\\li1440\\ls1\\ilvl1\\f1 sub a\\par\r\n"
    "{\\listtext\\pard\\plain\\f1 2.\\tab}\\pard\\plain\\fi-360\\li720\\ls1\\f1 two\\par\r\n"
    "\\pard\\plain\\f1 between\\par\r\n"
    "{\\listtext\\pard\\plain\\f1 3.\\tab}\\pard\\plain\\fi-360\\li720\\ls1\\f1 three\\par\r\n"
    "{\\listtext\\pard\\plain\\f2 \\'b7\\tab}\\pard\\plain\\fi-360\\li720\\ls2\\f1 dot\\par\r\n"
    "{\\listtext\\pard\\plain\\f1 I.\\tab}\\pard\\plain\\ls3\\f1 roman\\par\r\n"
    "{\\listtext\\pard\\plain\\f1 5.\\tab}\\pard\\plain\\ls4\\f1 five\\par\r\n"
    "{\\listtext\\pard\\plain\\f1 6.\\tab}\\pard\\plain\\ls4\\f1 six\\par\r\n"
    "\\pard\\plain\\f1 H{\\dn2 2}O\\par\r\n}";

}  // namespace

// The default font (\deff0) is an entry of its own, not the first font a run names: text
// without a font of its own names none and shows in the default font elsewhere.
TEST(RtfLists, TheDefaultFontIsAnEntryOfItsOwn) {
  TRtfDocument d;
  d.Paragraphs = {Para(QStringLiteral("code"), TRtfNumbering::None, 1, QStringLiteral("Courier New")),
                  Para(QStringLiteral("plain text"))};
  const QByteArray rtf = WriteRtf(d);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}"
                             "{\\f1\\fnil Courier New;}}"))
      << rtf.constData();
  EXPECT_TRUE(rtf.contains("{\\f1 code}"));
  EXPECT_TRUE(rtf.contains("{plain text}")) << "no font named for plain text";
  const TRtfDocument back = ReadRtf(rtf);
  EXPECT_TRUE(back.SameContent(d));
  EXPECT_TRUE(back.Skipped.isEmpty());

  // An office document passed once through: its plain text keeps naming no font, and the
  // default entry is not its one "Courier New" run's font.
  const TRtfDocument office = ReadRtf(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fmodern Courier New;}}"
      "\\pard Body {\\f1 code()} more body\\par}");
  const QByteArray again = WriteRtf(office);
  EXPECT_TRUE(again.contains("{\\f0\\fswiss Tahoma;}")) << again.constData();
  EXPECT_TRUE(again.contains("{Body }")) << again.constData();
  EXPECT_TRUE(ReadRtf(again).SameContent(office));
}

// The number texts for readers without numbering count the items of each list; a bullet is
// the bullet sign of code page 1252; our own reader still reads the numbering.
TEST(RtfLists, NumberTextsCountTheItemsAndBulletsShowAsBullets) {
  TRtfDocument d;
  d.Paragraphs = {Para(QStringLiteral("one"), TRtfNumbering::Arabic),
                  Para(QStringLiteral("two"), TRtfNumbering::Arabic),
                  Para(QStringLiteral("three"), TRtfNumbering::Arabic),
                  Para(QStringLiteral("dot"), TRtfNumbering::Bullet),
                  Para(QStringLiteral("dot again"), TRtfNumbering::Bullet),
                  Para(QStringLiteral("from seven"), TRtfNumbering::Arabic, 7),
                  Para(QStringLiteral("eight"), TRtfNumbering::Arabic, 7),
                  Para(QStringLiteral("plain")),
                  Para(QStringLiteral("anew"), TRtfNumbering::Arabic)};
  const QByteArray rtf = WriteRtf(d);
  for (char c : rtf) ASSERT_LT(uchar(c), 0x80) << "the RTF text is 7-bit";
  EXPECT_EQ(LinesWithoutNumbering(rtf),
            (QStringList{"1.\tone", "2.\ttwo", "3.\tthree", "\u2022\tdot", "\u2022\tdot again",
                         "7.\tfrom seven", "8.\teight", "plain", "1.\tanew"}));
  const TRtfDocument back = ReadRtf(rtf);
  EXPECT_TRUE(back.SameContent(d));
  EXPECT_TRUE(back.Skipped.isEmpty()) << back.Skipped.join(u' ').toStdString();
  EXPECT_EQ(WriteRtf(back), rtf);
}

TEST(RtfLists, OfficeListsKeepTheirNumbering) {
  const TRtfDocument d = ReadRtf(kOfficeLists);
  struct Expected {
    const char* text;
    TRtfNumbering numbering;
    int start;
  };
  const Expected expected[] = {
      {"Intro", TRtfNumbering::None, 1},
      {"one", TRtfNumbering::Arabic, 1},
      {"a)\tsub a", TRtfNumbering::None, 1},  // a lettered level: its list text stays
      {"two", TRtfNumbering::Arabic, 2},      // the list goes on at 2 after the lower level
      {"between", TRtfNumbering::None, 1},
      {"three", TRtfNumbering::Arabic, 3},    // and at 3 after a paragraph outside it
      {"dot", TRtfNumbering::Bullet, 1},
      {"I.\troman", TRtfNumbering::None, 1},  // roman numbers: the list text stays
      {"five", TRtfNumbering::Arabic, 5},
      {"six", TRtfNumbering::Arabic, 5},      // one list from 5
      {"H2O", TRtfNumbering::None, 1},
  };
  ASSERT_EQ(d.Paragraphs.size(), std::size(expected)) << d.PlainText().toStdString();
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].text);
    const TRtfParagraph& p = d.Paragraphs.at(qsizetype(i));
    EXPECT_EQ(p.PlainText(), QString::fromLatin1(expected[i].text));
    EXPECT_EQ(p.Numbering, expected[i].numbering);
    EXPECT_EQ(p.NumberStart, expected[i].start);
  }
  EXPECT_EQ(d.Paragraphs.at(2).Runs.size(), 1) << "the kept list text joins the run of its format";
  EXPECT_EQ(d.Paragraphs.at(2).Runs.at(0).Format.FontName, QStringLiteral("Arial"));
  for (const char* name : {"listtable", "listoverridetable", "listtext", "ls", "ilvl"})
    EXPECT_FALSE(d.Skipped.contains(QString::fromLatin1(name))) << name;
  // Written and read again: the same paragraphs, numbered for readers without lists too.
  const QByteArray rtf = WriteRtf(d);
  EXPECT_TRUE(ReadRtf(rtf).SameContent(d));
  const QStringList lines = LinesWithoutNumbering(rtf);
  EXPECT_EQ(lines.mid(1, 6), (QStringList{"1.\tone", "a)\tsub a", "2.\ttwo", "between", "3.\tthree",
                                         "\u2022\tdot"}));
  EXPECT_EQ(lines.mid(8, 2), (QStringList{"5.\tfive", "6.\tsix"}));
}

// Without a list table the list texts tell: a number numbers, one sign is a bullet, any other
// text stays at the paragraph's start.
TEST(RtfLists, ListTextsAloneNumberOrStay) {
  const TRtfDocument d = ReadRtf(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\uc1 "
      "{\\listtext 4.\\tab}\\pard\\ls7 first\\par"
      "{\\listtext 5.\\tab}\\pard\\ls7 second\\par"
      "{\\listtext \\u8226\\'95\\tab}\\pard\\ls8 bullet\\par"
      "{\\listtext o\\tab}\\pard\\ls8\\ilvl1 circle\\par"
      "{\\listtext (iv)\\tab}\\pard\\ls9 other\\par"
      "{\\listtext 1.1\\tab}\\pard\\ls10\\ilvl1 deeper\\par"
      "\\pard plain}");
  struct Expected {
    const char* text;
    TRtfNumbering numbering;
    int start;
  };
  const Expected expected[] = {
      {"first", TRtfNumbering::Arabic, 4},    {"second", TRtfNumbering::Arabic, 4},
      {"bullet", TRtfNumbering::Bullet, 1},   {"circle", TRtfNumbering::Bullet, 1},
      {"(iv)\tother", TRtfNumbering::None, 1}, {"1.1\tdeeper", TRtfNumbering::None, 1},
      {"plain", TRtfNumbering::None, 1},
  };
  ASSERT_EQ(d.Paragraphs.size(), std::size(expected)) << d.PlainText().toStdString();
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].text);
    const TRtfParagraph& p = d.Paragraphs.at(qsizetype(i));
    EXPECT_EQ(p.PlainText(), QString::fromLatin1(expected[i].text));
    EXPECT_EQ(p.Numbering, expected[i].numbering);
    EXPECT_EQ(p.NumberStart, expected[i].start);
  }
  EXPECT_TRUE(ReadRtf(WriteRtf(d)).SameContent(d));
}

// A subscript that another program writes as lowered text (\dn2: 1 point) reads as one.
// Text lowered or raised by other than the editor's 60 twips is normal text that keeps its
// offset when written again.
TEST(RtfLists, OtherOffsetsStayNormalTextWithTheirOffset) {
  const TRtfDocument d = ReadRtf(kOfficeLists);
  const TRtfParagraph& p = d.Paragraphs.last();
  ASSERT_EQ(p.Runs.size(), 3);
  EXPECT_EQ(p.Runs.at(1).Text, QStringLiteral("2"));
  EXPECT_EQ(p.Runs.at(1).Format.Script, TRtfScript::Normal);
  EXPECT_EQ(p.Runs.at(1).Format.OffsetHalfPoints, -2);
  EXPECT_EQ(p.Runs.at(2).Format.OffsetHalfPoints, 0);
  EXPECT_TRUE(WriteRtf(d).contains("\\dn2 2}"));
  const TRtfDocument up = ReadRtf("{\\rtf1 x{\\up1 2}}");
  EXPECT_EQ(up.Paragraphs.at(0).Runs.at(1).Format.Script, TRtfScript::Normal);
  EXPECT_EQ(up.Paragraphs.at(0).Runs.at(1).Format.OffsetHalfPoints, 1);
}
