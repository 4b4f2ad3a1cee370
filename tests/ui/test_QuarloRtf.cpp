/*
 * Checks the RTF reader and writer against each other, against RTF as other programs write it, and
 * against damaged input. TRtfDocument sits in the middle: ReadRtf and WriteRtf convert between it
 * and bytes, and a second pair of functions converts between it and a QTextDocument, so each leg
 * can be tested alone or in a full round trip. Beside the paragraphs, the reader reports the names
 * of what it passed over in Skipped and an early end of input in Truncated.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "base/EXT_EXC.h"
#include "graphics/primitives/QuarloRtf.h"
#include "ui/UiTestSupport.h"

namespace {

// Without a second argument the run has the default format, with no attribute set.
TRtfRun Run(const QString& text, TRtfCharFormat f = {}) { return {text, f}; }

// Starts from the default format, so a run differs from plain text only in what the callback sets.
// The parameter is a plain function pointer, so the lambda cannot capture anything.
TRtfCharFormat Fmt(void (*set)(TRtfCharFormat&)) {
  TRtfCharFormat f;
  set(f);
  return f;
}

// One document with every supported format.
TRtfDocument EveryFormat() {
  TRtfDocument d;
  TRtfParagraph p1;
  // Neighbouring runs all differ in format. Equal neighbours come back from the reader as one run,
  // and the comparison of paragraphs would then fail.
  p1.Runs = {Run(QStringLiteral("plain ")),
             Run(QStringLiteral("bold"), Fmt([](TRtfCharFormat& f) { f.Bold = true; })),
             Run(QStringLiteral("italic"), Fmt([](TRtfCharFormat& f) { f.Italic = true; })),
             Run(QStringLiteral("under"), Fmt([](TRtfCharFormat& f) { f.Underline = true; })),
             Run(QStringLiteral("2"), Fmt([](TRtfCharFormat& f) { f.Script = TRtfScript::Subscript; })),
             Run(QStringLiteral("3"), Fmt([](TRtfCharFormat& f) { f.Script = TRtfScript::Superscript; })),
             Run(QStringLiteral("red"), Fmt([](TRtfCharFormat& f) {
                   // The flag is needed because 0 is a colour too, black; Color alone could not
                   // say "none set". Values are 0xRRGGBB.
                   f.HasColor = true;
                   f.Color = 0xFF0000;
                 })),
             Run(QStringLiteral("marked"), Fmt([](TRtfCharFormat& f) {
                   f.HasBackColor = true;
                   f.BackColor = 0x00FFFF;
                 })),
             Run(QStringLiteral("big Arial"), Fmt([](TRtfCharFormat& f) {
                   f.FontName = QStringLiteral("Arial");
                   // Sizes are in half points: 28 is 14 point, and 18 below is 9 point.
                   f.HalfPoints = 28;
                 })),
             Run(QStringLiteral("Tahoma 9"), Fmt([](TRtfCharFormat& f) {
                   f.FontName = QStringLiteral("Tahoma");
                   f.HalfPoints = 18;
                 }))};
  TRtfParagraph p2;
  p2.Alignment = TRtfAlignment::Center;
  p2.Runs = {Run(QStringLiteral("Grüße \u20AC \u03A9 {a} \\ tab\there\u2028next line"))};
  TRtfParagraph p3;
  p3.Alignment = TRtfAlignment::Right;
  // A hanging indent: the first line starts at 400 - 200 = 200 twips, the following lines at 400.
  p3.FirstIndentTwips = -200;
  p3.LeftIndentTwips = 400;
  p3.Runs = {Run(QStringLiteral("right"))};
  TRtfParagraph b1, b2, n1, n2;
  b1.Numbering = b2.Numbering = TRtfNumbering::Bullet;
  b1.Runs = {Run(QStringLiteral("dot one"))};
  b2.Runs = {Run(QStringLiteral("dot two"))};
  n1.Numbering = n2.Numbering = TRtfNumbering::Arabic;
  // Both items carry the start number of their list, not their own number; "fourth" gets 4 from
  // its place in the list.
  n1.NumberStart = n2.NumberStart = 3;
  n1.Runs = {Run(QStringLiteral("third"))};
  n2.Runs = {Run(QStringLiteral("fourth"))};
  TRtfParagraph justify;
  justify.Alignment = TRtfAlignment::Justify;
  justify.Runs = {Run(QStringLiteral("block"))};
  // The empty paragraph at the end checks that a trailing one is neither dropped nor merged into
  // the one before. The order matters as well: a later test looks up paragraphs by number.
  d.Paragraphs = {p1, p2, p3, b1, b2, n1, n2, justify, TRtfParagraph()};
  return d;
}

TEST(QuarloRtfTest, EveryFormatSurvivesWritingAndReading) {
  const TRtfDocument d = EveryFormat();
  const QByteArray rtf = WriteRtf(d);
  // The cast matters where char is signed: a byte such as 0xE4 would be negative and pass the
  // comparison.
  for (char c : rtf) ASSERT_LT(uchar(c), 0x80) << "the RTF text is 7-bit";
  const TRtfDocument back = ReadRtf(rtf);
  // Has to stop the test on failure, because the loop below indexes both lists with the same i.
  ASSERT_EQ(back.Paragraphs.size(), d.Paragraphs.size()) << rtf.constData();
  for (qsizetype i = 0; i < d.Paragraphs.size(); ++i) {
    EXPECT_EQ(back.Paragraphs.at(i), d.Paragraphs.at(i)) << "paragraph " << i;
  }
  // The reader has to know every word the writer puts out; a name in this list would mean the two
  // have drifted apart.
  EXPECT_TRUE(back.Skipped.isEmpty()) << back.Skipped.join(u' ').toStdString();
  EXPECT_FALSE(back.Truncated);
}

TEST(QuarloRtfTest, EveryFormatSurvivesTheTextDocument) {
  PrepareUi();
  const TRtfDocument d = EveryFormat();
  QTextDocument doc;
  RtfDocumentToTextDocument(d, &doc);
  EXPECT_EQ(doc.blockCount(), d.Paragraphs.size());
  const TRtfDocument back = TextDocumentToRtfDocument(&doc);
  ASSERT_EQ(back.Paragraphs.size(), d.Paragraphs.size());
  for (qsizetype i = 0; i < d.Paragraphs.size(); ++i) {
    EXPECT_EQ(back.Paragraphs.at(i), d.Paragraphs.at(i)) << "paragraph " << i;
  }
  // The two bullet paragraphs share one list; so do the two numbered ones.
  QTextBlock b = doc.findBlockByNumber(3);
  ASSERT_NE(b.textList(), nullptr);
  EXPECT_EQ(b.textList(), b.next().textList());
  EXPECT_EQ(b.textList()->format().style(), QTextListFormat::ListDisc);
  EXPECT_EQ(doc.findBlockByNumber(5).textList()->format().style(), QTextListFormat::ListDecimal);
  // The mask removes the vertical flags, so only the horizontal alignment is compared.
  EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
}

TEST(QuarloRtfTest, AnEditedDocumentReadsBackEqual) {
  PrepareUi();
  QTextDocument doc;
  QTextCursor c(&doc);
  c.insertText(QStringLiteral("Hello "));
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  bold.setFontPointSize(14);
  c.insertText(QStringLiteral("world"), bold);
  c.insertBlock();
  // Without a format argument the text takes the cursor's current one, so "second" is bold 14
  // point like "world".
  c.insertText(QStringLiteral("second"));
  const QByteArray rtf = WriteRtfFrom(&doc);
  QTextDocument again;
  EXPECT_TRUE(ReadRtfInto(rtf, &again).isEmpty());
  EXPECT_EQ(again.toPlainText(), doc.toPlainText());
  EXPECT_TRUE(TextDocumentToRtfDocument(&again).SameContent(TextDocumentToRtfDocument(&doc)));
  // Writing the copy gives the same bytes, so repeated loading and saving does not make the text
  // drift.
  EXPECT_EQ(WriteRtfFrom(&again), rtf);
}

// What another writer of RTF puts out: font and colour tables, \pntext for older readers,
// \up and \dn offsets, \'xx and \uN with fallback characters, unknown words and groups.
TEST(QuarloRtfTest, ReadsForeignRtfAndNamesWhatItSkips) {
  const QByteArray rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}"
      "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
      "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
      "{\\*\\generator Riched20 10.0.19041}{\\*\\unknowndest secret}\\viewkind4\\uc1 \r\n"
      "\\pard\\qc\\f0\\fs17\\cf1 H\\dn6 2\\up0 O\\up6 x\\up0  \\'e4\\u8364?\\uc2\\u937XY!\\fancy\\par\r\n"
      "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\pard\\fi-360\\li360 dot\\par\r\n"
      "}";
  // Note: \pard after the \pn group clears it again in this input, as in RTF.
  const TRtfDocument d = ReadRtf(rtf);
  ASSERT_GE(d.Paragraphs.size(), 2);
  const TRtfParagraph& p = d.Paragraphs.at(0);
  EXPECT_EQ(p.Alignment, TRtfAlignment::Center);
  EXPECT_EQ(p.PlainText(), QStringLiteral("H2Ox \u00E4\u20AC\u03A9!"));
  ASSERT_GE(p.Runs.size(), 4);
  EXPECT_EQ(p.Runs.at(0).Format.FontName, QStringLiteral("Tahoma"));
  // An odd number of half points, 8.5 point, must not be rounded to a whole point size.
  EXPECT_EQ(p.Runs.at(0).Format.HalfPoints, 17);
  EXPECT_TRUE(p.Runs.at(0).Format.HasColor);
  EXPECT_EQ(p.Runs.at(0).Format.Color, 0x0000FFu);
  EXPECT_EQ(p.Runs.at(1).Format.Script, TRtfScript::Subscript);
  EXPECT_EQ(p.Runs.at(2).Format.Script, TRtfScript::Normal);
  EXPECT_EQ(p.Runs.at(3).Format.Script, TRtfScript::Superscript);
  // The bullet and tab in \pntext are only a fallback for readers without numbering and must not
  // show up in the text.
  EXPECT_EQ(d.Paragraphs.at(1).PlainText(), QStringLiteral("dot"));
  EXPECT_EQ(d.Paragraphs.at(1).FirstIndentTwips, -360);
  EXPECT_EQ(d.Paragraphs.at(1).LeftIndentTwips, 360);
  // Skipped names unknown destinations and unknown control words alike. The content of a skipped
  // destination must not leak into the text, which the last two checks cover.
  EXPECT_TRUE(d.Skipped.contains(QStringLiteral("generator")));
  EXPECT_TRUE(d.Skipped.contains(QStringLiteral("unknowndest")));
  EXPECT_TRUE(d.Skipped.contains(QStringLiteral("fancy")));
  EXPECT_FALSE(d.PlainText().contains(QStringLiteral("secret")));
  EXPECT_FALSE(d.PlainText().contains(QStringLiteral("Riched")));
}

// A font table that gives one number twice: the first entry of that number is the font,
// however each entry ends (";", its group's end, the next \f); other numbers keep theirs.
TEST(QuarloRtfTest, AFontNumberGivenTwiceKeepsItsFirstName) {
  const struct {
    const char* Name;
    const char* Table;
  } cases[] = {
      {"in groups", "{\\f0\\fswiss Arial;}{\\f1 Times;}{\\f0\\fmodern Courier New;}"},
      {"without groups", "\\f0 Arial;\\f1 Times;\\f0 Courier New;"},
      {"the repeat ends the table", "{\\f0 Arial;}{\\f1 Times;}{\\f0 Courier New}"},
      {"the first ends at its group", "{\\f0 Arial}{\\f1 Times;}{\\f0 Courier New;}"},
      {"the first ends at the next \\f", "\\f0 Arial\\f1 Times;\\f0 Courier New;"},
      {"the repeat ends at the next \\f", "\\f0 Arial;\\f0 Courier New\\f1 Times;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each letter stands in its own group with its own font number, which gives two runs. If the
    // last entry won, "a" would be Courier New; if the repeat upset its neighbour, "b" would lose
    // Times.
    const QByteArray rtf = QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl") + c.Table + "}\\pard{\\f0 a}{\\f1 b}\\par}";
    const TRtfDocument d = ReadRtf(rtf);
    // The closing \par ends the only paragraph and does not open an empty second one.
    ASSERT_EQ(d.Paragraphs.size(), 1);
    const QList<TRtfRun>& runs = d.Paragraphs.at(0).Runs;
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs.at(0).Text, QStringLiteral("a"));
    EXPECT_EQ(runs.at(0).Format.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(runs.at(1).Format.FontName, QStringLiteral("Times"));
  }
}

TEST(QuarloRtfTest, NumberingFromTheNumberGroup) {
  // The \pn group stands only before "one". "two" is numbered as well, because paragraph
  // properties last until the next \pard, and the \pard before "plain" ends the bullets.
  const QByteArray rtf =
      "{\\rtf1\\ansi\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1"
      "\\pndec{\\pntxta.}}one\\par{\\pntext\\f0 2.\\tab}two\\par\\pard"
      "{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}}dot\\par\\pard plain}";
  const TRtfDocument d = ReadRtf(rtf);
  ASSERT_EQ(d.Paragraphs.size(), 4);
  EXPECT_EQ(d.PlainText(), QStringLiteral("one\ntwo\ndot\nplain"));
  EXPECT_EQ(d.Paragraphs.at(0).Numbering, TRtfNumbering::Arabic);
  EXPECT_EQ(d.Paragraphs.at(1).Numbering, TRtfNumbering::Arabic);
  EXPECT_EQ(d.Paragraphs.at(2).Numbering, TRtfNumbering::Bullet);
  EXPECT_EQ(d.Paragraphs.at(3).Numbering, TRtfNumbering::None);
}

// Only the editor's offset of 60 twips (\up6, \dn6, or \super and \sub of other writers)
// is super- or subscript; any other offset is normal text that keeps its offset when
// written again; super- and subscript are written as the 60-twip offset.
TEST(QuarloRtfTest, OnlyTheSixtyTwipOffsetIsSuperOrSubscript) {
  const TRtfDocument d =
      ReadRtf("{\\rtf1 a{\\up3 b}{\\dn3 c}{\\up6 d}{\\dn6 e}{\\up0 f}{\\dn0 g}{\\super h}{\\sub i}{\\up j}}");
  ASSERT_EQ(d.Paragraphs.size(), 1);
  QList<TRtfScript> scripts;
  QList<int> offsets;
  for (const TRtfRun& r : d.Paragraphs.at(0).Runs) {
    scripts.append(r.Format.Script);
    offsets.append(r.Format.OffsetHalfPoints);
  }
  using S = TRtfScript;
  EXPECT_EQ(scripts, (QList<S>{S::Normal, S::Normal, S::Normal, S::Superscript, S::Subscript, S::Normal,
                               S::Superscript, S::Subscript, S::Superscript}));
  EXPECT_EQ(offsets, (QList<int>{0, 3, -3, 0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(d.Paragraphs.at(0).Runs.size(), 9);
  EXPECT_EQ(d.Paragraphs.at(0).Runs.at(5).Text, QStringLiteral("fg"));

  const QByteArray rtf = WriteRtf(d);
  for (const char* part : {"{\\up3 b}", "{\\dn3 c}", "{\\up6 d}", "{\\dn6 e}", "{\\up6 h}", "{\\dn6 i}", "{\\up6 j}"})
    EXPECT_TRUE(rtf.contains(part)) << part << " in " << rtf.constData();
  EXPECT_FALSE(rtf.contains("\\super")) << rtf.constData();
  // The space belongs to the search text, so that only the word \sub itself matches and not a
  // longer word starting with it.
  EXPECT_FALSE(rtf.contains("\\sub ")) << rtf.constData();

  // Through the editor's document the offsets stay as they are.
  QTextDocument doc;
  RtfDocumentToTextDocument(d, &doc);
  EXPECT_TRUE(TextDocumentToRtfDocument(&doc).SameContent(d));
}

TEST(QuarloRtfTest, DamagedInputGivesAnErrorOrTheReadableRest) {
  struct Case {
    const char* name;
    QByteArray input;
    int error;  // message number, 0: the readable rest
    QString text;
  };
  // Five groups more than the limit, built from the constant so that the case stays too deep if
  // the limit changes.
  const QByteArray deep = "{\\rtf1 " + QByteArray(RtfMaxGroupDepth + 5, '{') + "x";
  const Case cases[] = {
      {"empty", "", 30230, {}},
      {"plain text", "hello", 30230, {}},
      {"cut in a group", "{\\rtf1 {\\b bold", 0, QStringLiteral("bold")},
      {"cut in a hex escape", "{\\rtf1 a\\'4", 0, QStringLiteral("a4")},
      {"cut after a backslash", "{\\rtf1 a\\", 0, QStringLiteral("a")},
      {"huge parameters", "{\\rtf1\\fs99999999999999\\u99999999999 ?a\\fi-9999999999}", 0,
       QStringLiteral("\uFFFDa")},
      {"binary longer than the input", "{\\rtf1 a\\bin999999 xyz}", 0, QStringLiteral("a")},
      {"too deep", deep, 30231, {}},
      {"closing braces beyond the end", "{\\rtf1 a}}}}b", 0, QStringLiteral("a")},
      {"unknown colour and font numbers", "{\\rtf1\\cf99\\f77\\highlight5 a}", 0, QStringLiteral("a")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.error) {
      try {
        ReadRtf(c.input);
        // Reached only if ReadRtf returns; an exception of another type is not caught here and
        // fails the test as well.
        ADD_FAILURE() << "no error";
      } catch (const EQuarloError& e) {
        EXPECT_EQ(e.QXError(), c.error);
      }
    } else {
      TRtfDocument d;
      ASSERT_NO_THROW(d = ReadRtf(c.input));
      EXPECT_EQ(d.PlainText(), c.text);
    }
  }
  // The text is "bold" in both inputs, so Truncated is the only sign that the closing braces were
  // missing.
  EXPECT_TRUE(ReadRtf("{\\rtf1 {\\b bold").Truncated);
  EXPECT_FALSE(ReadRtf("{\\rtf1 {\\b bold}}").Truncated);
}

TEST(QuarloRtfTest, PlainTextHelpers) {
  EXPECT_EQ(RtfOrPlainToPlainText(QStringLiteral("just text")), QStringLiteral("just text"));
  // Leading spaces do not stop the text from being recognised as RTF.
  EXPECT_EQ(RtfOrPlainToPlainText(QStringLiteral("  {\\rtf1 a\\par b}")), QStringLiteral("a\nb"));
  // \r\n, \r and \n each count as one break: three breaks make four paragraphs, the last one
  // empty, and it survives the round trip as the final \n.
  const TRtfDocument d = TRtfDocument::FromPlainText(QStringLiteral("a\r\nb\rc\n"));
  EXPECT_EQ(d.Paragraphs.size(), 4);
  EXPECT_EQ(ReadRtf(WriteRtf(d)).PlainText(), QStringLiteral("a\nb\nc\n"));
  // The string form of RTF keeps the code page's bytes.
  const QByteArray bytes("{\\rtf1 \x80\xe4}");
  EXPECT_EQ(RtfStringToBytes(RtfBytesToString(bytes)), bytes);
  EXPECT_EQ(RtfToPlainText(bytes), QStringLiteral("\u20AC\u00E4"));
}

}  // namespace
