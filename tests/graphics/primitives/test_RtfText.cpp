// RTF texts: plain text out of RTF, ranges, search and replace (a replace-all that always
// ends), rendering at a width in twips.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "PrimitivesTestSupport.h"
#include "support/TestPictureFolder.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_RtfText.h"
#include "graphics/primitives/QuarloRtf.h"

namespace {
const QString kOneParagraph = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello world}");
const QString kTwoLines = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 one\\par two}");
const QString kBoldStart = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24\\b Bold\\b0  plain}");

QString LongParagraph() {
  QString text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
  for (int i = 0; i < 60; ++i) text += QStringLiteral("word%1 ").arg(i);
  return text + QLatin1Char('}');
}
}  // namespace

class RtfTextTest : public PrimitivesTest {};

TEST_F(RtfTextTest, PlainTextOutOfRtf) {
  EXPECT_EQ(RTFToPlainText(kOneParagraph, false), QStringLiteral("Hello world"));
  EXPECT_EQ(RTFToPlainText(kTwoLines, false), QStringLiteral("one\r\ntwo"));
  EXPECT_EQ(RTFToPlainText(kTwoLines, true), QStringLiteral("one\rtwo"));
  EXPECT_EQ(RTFToPlainText(QString(), false), QString());
  EXPECT_EQ(RTFToPlainText(QStringLiteral("not rtf"), false), QStringLiteral("not rtf"));

  // The new line takes the format the text started with.
  const QString rtf = PlainTextToRTF(kBoldStart, QStringLiteral("new line"));
  const TRtfDocument doc = ReadRtf(RtfStringToBytes(rtf));
  ASSERT_EQ(doc.Paragraphs.size(), 1);
  EXPECT_EQ(doc.PlainText(), QStringLiteral("new line"));
  EXPECT_TRUE(doc.Paragraphs[0].Runs[0].Format.Bold);
  EXPECT_EQ(doc.Paragraphs[0].Runs[0].Format.HalfPoints, 24);

  // Text parameters marked as RTF read and write their plain text through it.
  auto params = TGClass_TextParams::CreateRoot();
  params->SetAsRTF(true);
  params->SetText(kTwoLines);
  EXPECT_EQ(params->PlainText(), QStringLiteral("one\r\ntwo"));
  params->SetPlainText(QStringLiteral("replaced"));
  EXPECT_TRUE(IsRtfText(params->Text()));
  EXPECT_EQ(RTFToPlainText(params->Text(), false), QStringLiteral("replaced"));
}

TEST_F(RtfTextTest, TextRanges) {
  TQuarloRTF rtf;
  rtf.SetRTFString(kOneParagraph);
  EXPECT_EQ(rtf.GetTextRange(0, -1), QStringLiteral("Hello world"));
  EXPECT_EQ(rtf.GetTextRange(5, 5), QString());
  EXPECT_EQ(rtf.GetTextRange(6, 11), QStringLiteral("world"));
  EXPECT_EQ(rtf.GetTextRange(6, 100), QStringLiteral("world")) << "cut to what is there";
  EXPECT_EQ(rtf.GetTextRange(-1, 3), QString());
  EXPECT_EQ(rtf.GetTextRange(3, -1), QString());
  EXPECT_EQ(rtf.GetTextRange(20, 30), QString());
  // A paragraph break is one position, read as a carriage return.
  rtf.SetRTFString(kTwoLines);
  EXPECT_EQ(rtf.GetTextRange(2, 5), QStringLiteral("e\rt"));
  EXPECT_EQ(rtf.FindText(QStringLiteral("two"), 0, 0), 4);
}

TEST_F(RtfTextTest, FindAndReplace) {
  TQuarloRTF rtf;
  rtf.SetRTFString(kBoldStart);
  const QString before = rtf.RTFString();
  EXPECT_EQ(rtf.ReplaceText(QStringLiteral("absent"), QStringLiteral("x"), 0, 100, 0), -1);
  EXPECT_EQ(rtf.RTFString(), before) << "nothing found leaves the text unchanged";

  EXPECT_EQ(rtf.FindText(QStringLiteral("bold"), 0, 0), 0) << "case is ignored by default";
  EXPECT_EQ(rtf.FindText(QStringLiteral("bold"), 0, st_MatchCase), -1);
  EXPECT_EQ(rtf.FindText(QStringLiteral("pla"), 0, st_WholeWord), -1);
  EXPECT_EQ(rtf.FindText(QStringLiteral("plain"), 0, st_WholeWord), 5);
  EXPECT_EQ(rtf.FindText(QStringLiteral("plain"), 0, 7, 0), -1) << "the match must end inside the range";
  EXPECT_EQ(rtf.FindText(QString(), 0, 0), -1);

  // The replacement keeps the format of what it replaces.
  EXPECT_EQ(rtf.ReplaceText(QStringLiteral("Bold"), QStringLiteral("Strong"), 0, 100, 0), 0);
  EXPECT_EQ(rtf.CaretPosition(), 6);
  const TRtfDocument doc = ReadRtf(RtfStringToBytes(rtf.RTFString()));
  EXPECT_EQ(doc.PlainText(), QStringLiteral("Strong plain"));
  EXPECT_TRUE(doc.Paragraphs[0].Runs[0].Format.Bold);
  EXPECT_EQ(doc.Paragraphs[0].Runs[0].Text, QStringLiteral("Strong"));
}

TEST_F(RtfTextTest, ReplaceAllEnds) {
  struct Case {
    QString text, search, replace, result;
  };
  const QList<Case> cases{
      {QStringLiteral("a banana"), QStringLiteral("an"), QStringLiteral("on"), QStringLiteral("a bonona")},
      // A replacement that holds what is searched is not searched again.
      {QStringLiteral("banana"), QStringLiteral("a"), QStringLiteral("aa"), QStringLiteral("baanaanaa")},
      {QStringLiteral("banana"), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("bAnAnA")},
      {QStringLiteral("banana"), QStringLiteral("A"), QString(), QStringLiteral("bnn")},
      {QStringLiteral("banana"), QString(), QStringLiteral("x"), QStringLiteral("banana")},
      {QStringLiteral("one\rtwo one"), QStringLiteral("one"), QStringLiteral("1"), QStringLiteral("1\r\ntwo 1")},
      // Every round searches from the start: a match that a replacement forms with the text
      // before it is replaced too.
      {QStringLiteral("aab"), QStringLiteral("ab"), QStringLiteral("b"), QStringLiteral("b")},
      {QStringLiteral("xaabb"), QStringLiteral("AB"), QString(), QStringLiteral("x")},
  };
  for (const Case& c : cases) {
    TQuarloRTF rtf;
    rtf.SetPlainText(c.text);
    rtf.ReplaceAll(c.search, c.replace);
    EXPECT_EQ(rtf.PlainText(), c.result) << c.text.toStdString() << " " << c.search.toStdString();
  }
  // A replacement that holds no match but forms a new one with every round would grow the
  // text without end; the rounds end all the same.
  TQuarloRTF growing;
  growing.SetPlainText(QStringLiteral("aab"));
  growing.ReplaceAll(QStringLiteral("ab"), QStringLiteral("bbaa"));
  EXPECT_TRUE(growing.PlainText().startsWith(QStringLiteral("bb")));
  EXPECT_LT(growing.PlainText().size(), 200);
}

TEST_F(RtfTextTest, RenderingAtAWidthInTwips) {
  TQuarloRTF rtf;
  TIntRect ext{0, 0, 1000, 5000};
  rtf.PerformRender(nullptr, QString(), false, nullptr, false, ext);
  EXPECT_EQ(ext, TIntRect{});

  // 100 mm are 5669 twips: every line of a long paragraph ends within them.
  ext = {0, 0, 1000, 5000};
  rtf.PerformRender(nullptr, LongParagraph(), false, nullptr, false, ext);
  EXPECT_EQ(rtf.LayoutWidthTwips(), 5669);
  const QTextLayout* layout = rtf.Document()->begin().layout();
  ASSERT_GT(layout->lineCount(), 3);
  double widest = 0;
  for (int i = 0; i < layout->lineCount(); ++i) widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
  EXPECT_LE(widest, 5669);
  EXPECT_GT(widest, 4500) << "the lines are filled up to the width";
  // 10 points are 200 twips, a line about 230; the height needed is that of all lines.
  const qint32 lines = layout->lineCount();
  EXPECT_NEAR(ext.Bottom, lines * 230 * 254 / 1440, lines * 6);
  const qint32 narrowHeight = ext.Bottom;

  TIntRect wide{0, 0, 2000, 5000};
  rtf.PerformRender(nullptr, LongParagraph(), false, nullptr, false, wide);
  EXPECT_LT(wide.Bottom, narrowHeight);
  EXPECT_EQ(wide.Right, 2000);

  // Drawn into a picture at 96 dots per inch: 100 mm are 378 pixels.
  QPicture picture;
  TRecordingDC screen;
  ext = {0, 0, 1000, 5000};
  rtf.PerformRender(&screen, LongParagraph(), true, &picture, false, ext);
  EXPECT_EQ(picture.boundingRect().width(), 378);
  EXPECT_EQ(picture.boundingRect().height(), qint32(std::lround(ext.Bottom / 254.0 * 96)));
  QImage image(picture.boundingRect().size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
  }
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  EXPECT_GT(dark, 500);
  QDir().mkpath(TestPictureFolder());
  image.save(TestPictureFolder() + QStringLiteral("/rtf-render-100mm.png"));

  // A page too low for the text: the height of the lines that fit, at least one line.
  ext = {0, 0, 1000, 1};
  rtf.PerformRender(nullptr, LongParagraph(), false, nullptr, false, ext);
  EXPECT_GT(ext.Bottom, 30);
  EXPECT_LT(ext.Bottom, 50);
}
