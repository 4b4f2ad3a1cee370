// Fonts and text parameters: device fonts from points, selecting and releasing, alignment
// words, rotated extents, multi-line text with wrapping, paging and separators, export
// records, language versions of texts and the translation options.
#include <gtest/gtest.h>

#include <algorithm>

#include <QFontInfo>
#include <QFontMetrics>
#include <limits>

#include "PrimitivesTestSupport.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Styles.h"

namespace {
// Every character advances 10 device units; a text is 12 high, a line 15.
class FixedMeasurer : public TTextMeasurer {
 public:
  // Width depends on the length alone, so expected values can be worked out by hand: "Hello" is 50
  // wide. An empty text would still be 12 high here; the font has to handle that case itself.
  QSize TextExtent(const TDeviceContext&, const QString& Text) const override {
    return QSize(10 * int(Text.size()), 12);
  }
  // Differs from the text height of 12, so a result shows which of the two was used.
  qint32 LineHeight(const TDeviceContext&) const override { return 15; }
};

// Passed as the right edge of a rectangle, it switches wrapping off.
constexpr qint32 NoLimit = std::numeric_limits<qint32>::max();

class FontTest : public PrimitivesTest {
 protected:
  // The font keeps a plain pointer to the measurer. Tests that need real widths create a font of
  // their own, without this replacement.
  void SetUp() override {
    PrimitivesTest::SetUp();
    InitStdPenStyles();
    font->TextMeasurer = &measurer;
  }
  // Declared before the font, so it is destroyed after it and the font's pointer stays valid for
  // the font's whole life.
  FixedMeasurer measurer;
  TQuarloPtr<TGClass_Font> font = TGClass_Font::CreateRoot();
  // One world unit per device unit: positions and extents come out with the measurer's own
  // numbers.
  const TWO_System page = TWO_System::CreatePage(1000, 1000);
  TRecordingDC dc;

  QStringList TextOuts() const { return dc.CallsNamed({QStringLiteral("TextOut")}); }
};
}  // namespace

TEST_F(FontTest, DefaultsSurviveAClassStream) {
  EXPECT_EQ(font->FontName(), QStringLiteral("Arial"));
  EXPECT_EQ(font->FontSize(), 8);
  EXPECT_TRUE(font->Transparent());
  EXPECT_EQ(font->BackColor(), 0xFFFFFFu);
  EXPECT_EQ(font->FontCharSet(), 1);
  EXPECT_EQ(font->UserClassName(), QStringLiteral("Font"));
  font->SetFontName(QStringLiteral("Courier New"));
  font->SetFontSize(12);
  font->SetFontStyle((1 << fsbBold) | (1 << fsbStrikeOut));
  font->SetFontColor(0x0000FF);
  font->SetFontAngle(450);
  font->SetTextAlign(0x0106);
  font->SetTransparent(false);
  // This value is the exception in the round trip: all other properties come back as set, the
  // character set comes back as 1.
  font->SetFontCharSet(204);
  auto back = StreamedCopy(font.get());
  EXPECT_EQ(back->FontName(), QStringLiteral("Courier New"));
  EXPECT_EQ(back->FontSize(), 12);
  EXPECT_EQ(back->FontStyle(), (1 << fsbBold) | (1 << fsbStrikeOut));
  EXPECT_EQ(back->FontColor(), 0x0000FFu);
  EXPECT_EQ(back->FontAngle(), 450);
  EXPECT_EQ(back->TextAlign(), 0x0106);
  EXPECT_FALSE(back->Transparent());
  EXPECT_EQ(back->FontCharSet(), 1) << "the character set is reset after a load";
}

TEST_F(FontTest, PointsBecomePixelHeightsAtNinetySixDpi) {
  // Points * 96 / 72, rounded: 8 give 10.67 and so 11. The minus sign follows the GDI convention
  // that a negative height is the character height without internal leading.
  EXPECT_EQ(PointsToFontHeight(8), -11);
  EXPECT_EQ(PointsToFontHeight(10), -13);
  EXPECT_EQ(PointsToFontHeight(12), -16);
  EXPECT_EQ(font->MakeGdiFont(nullptr, false).Height, -11);
  // 2.7 page units per pixel: on a page of one unit per device unit 8 pt are 30 units.
  EXPECT_EQ(font->MakeGdiFont(&page, false).Height, -30);
  // A tenth of that scale: 3 units.
  const TWO_System coarse{0, 10000, 10000, 0, 0, 1000, 1000, 0, false, UnFit};
  EXPECT_EQ(font->MakeGdiFont(&coarse, false).Height, -3);
  // 1 point on a fine system would round to 0: the smallest font is 2 units high.
  font->SetFontSize(1);
  const TWO_System fine{0, 100000, 100000, 0, 0, 1000, 1000, 0, false, UnFit};
  EXPECT_EQ(font->MakeGdiFont(&fine, false).Height, -2);
  font->SetFontSize(0);
  // Size 0 ends at the same lower limit. In GDI a height of 0 would ask for a default size instead
  // of a tiny font.
  EXPECT_EQ(font->MakeGdiFont(nullptr, false).Height, -2);
}

TEST_F(FontTest, DeviceFontFromTheProperties) {
  font->SetFontName(QStringLiteral("A face name that is much longer than the limit"));
  font->SetFontBold(true);
  font->SetFontItalic(true);
  font->SetFontAngle(900);
  const TGdiFont plain = font->MakeGdiFont(nullptr, false);
  // Cut to 31 characters, which with the closing zero fill the 32 places of a GDI face name.
  EXPECT_EQ(plain.FaceName, QStringLiteral("A face name that is much longer"));
  EXPECT_EQ(plain.FaceName.size(), TGClass_Font::MaxFaceNameLength);
  EXPECT_EQ(plain.Weight, 700);
  EXPECT_TRUE(plain.Italic);
  EXPECT_FALSE(plain.Underline);
  EXPECT_EQ(plain.Escapement, 0);
  // The second argument decides whether the angle goes into the device font; with false it stays
  // level, whatever FontAngle says.
  EXPECT_EQ(font->MakeGdiFont(nullptr, true).Escapement, 900);
}

TEST_F(FontTest, SelectAndReleasePutTheContextBack) {
  dc.SetTextColor(0x112233);
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(0x445566);
  const TGdiFont before = dc.Font();
  font->SetFontColor(0x0000FF);
  font->SetTextAlign(TA_CENTER | TA_BOTTOM);
  font->SetFontAngle(300);

  // The last argument asks for the rotated font. The context's earlier font, colours and
  // background mode are kept until ReleaseFont, so each SelectFont needs its ReleaseFont on the
  // same context.
  font->SelectFont(&page, dc, false, true);
  EXPECT_EQ(dc.Font().Escapement, 300);
  EXPECT_EQ(dc.TextColor(), 0x0000FFu);
  EXPECT_EQ(dc.BkMode(), TRANSPARENT);
  EXPECT_EQ(dc.TextAlign(), quint32(TA_CENTER | TA_BOTTOM));
  font->ReleaseFont(dc);
  EXPECT_EQ(dc.Font(), before);
  EXPECT_EQ(dc.TextColor(), 0x112233u);
  EXPECT_EQ(dc.BkMode(), OPAQUE);
  EXPECT_EQ(dc.BkColor(), 0x445566u);
  // Code that draws with the same context afterwards has to set its own alignment.
  EXPECT_EQ(dc.TextAlign(), quint32(TA_CENTER | TA_BOTTOM)) << "the alignment is not put back";

  // Opaque: the background colour is set, and put back.
  font->SetTransparent(false);
  font->SetBackColor(0x00FF00);
  {
    // The selection object releases the font at the end of its block, so the background colour
    // checked after the block is the old one again.
    TFontSelection selection(*font, nullptr, dc, false, false);
    EXPECT_EQ(dc.BkMode(), OPAQUE);
    EXPECT_EQ(dc.BkColor(), 0x00FF00u);
    EXPECT_EQ(dc.Font().Escapement, 0);
  }
  EXPECT_EQ(dc.BkColor(), 0x445566u);
  // A caller that fills the rectangle itself keeps the background transparent.
  dc.Clear();
  // The third argument tells the font that the caller paints the background. The font is still
  // opaque, yet the mode is TRANSPARENT and SetBkColor is called neither on selecting nor on
  // releasing.
  font->SelectFont(nullptr, dc, true, false);
  EXPECT_EQ(dc.BkMode(), TRANSPARENT);
  font->ReleaseFont(dc);
  EXPECT_TRUE(dc.CallsNamed({QStringLiteral("SetBkColor")}).isEmpty());
}

TEST_F(FontTest, AlignmentWords) {
  struct Case {
    // The horizontal part is a value under the mask 6, not single flags: centre (6) contains the
    // bit of right (2), so a plain bit test would report both. The value 4 matches none of the
    // three. Bit 8 alone decides between top and bottom.
    quint16 align;
    bool top, bottom, left, right, center;
  };
  for (const Case& c : {Case{0, true, false, true, false, false}, Case{2, true, false, false, true, false},
                        Case{6, true, false, false, false, true}, Case{8, false, true, true, false, false},
                        Case{14, false, true, false, false, true},
                        Case{4, true, false, false, false, false}}) {
    font->SetTextAlign(c.align);
    EXPECT_EQ(font->TextAlignTop(), c.top) << c.align;
    EXPECT_EQ(font->TextAlignBottom(), c.bottom) << c.align;
    EXPECT_EQ(font->TextAlignLeft(), c.left) << c.align;
    EXPECT_EQ(font->TextAlignRight(), c.right) << c.align;
    EXPECT_EQ(font->TextAlignCenter(), c.center) << c.align;
  }
  font->SetTextAlign(0x0108);
  // Replaces the low byte as a whole, so the bottom bit 8 goes too, and keeps the high byte.
  // SetSpecialVerAlign does the reverse: it writes the high byte and leaves the low one.
  font->SetSpecialHorAlign(2);
  EXPECT_EQ(font->TextAlign(), 0x0102);
  font->SetTextAlign(0x0006);
  font->SetSpecialVerAlign(1);
  EXPECT_EQ(font->TextAlign(), 0x0106);
  EXPECT_EQ(font->SpecialHorAlign(), 6);
  EXPECT_EQ(font->SpecialVerAlign(), 1);

  // Angles are tenths of a degree. Full quarter turns, 3600 included, do not count for IstSchraeg.
  for (quint16 angle : {0, 900, 1800, 2700, 3600}) {
    font->SetFontAngle(angle);
    EXPECT_FALSE(font->IstSchraeg()) << angle;
  }
  font->SetFontAngle(450);
  EXPECT_TRUE(font->IstSchraeg());
  EXPECT_FALSE(font->IstSenkrecht());
  font->SetFontAngle(2700);
  EXPECT_TRUE(font->IstSenkrecht());
  font->SetFontAngle(1234);
  font->ResetSimpleFontParams();
  EXPECT_EQ(font->FontAngle(), 0);
  EXPECT_EQ(font->TextAlign(), 0);
}

TEST_F(FontTest, HtmlEndTagsCloseInReverseOrder) {
  QString start, end;
  font->GetHTMLFontStyle(start, end);
  EXPECT_TRUE(start.isEmpty());
  EXPECT_TRUE(end.isEmpty());
  font->SetFontBold(true);
  font->SetFontUnderline(true);
  font->GetHTMLFontStyle(start, end);
  EXPECT_EQ(start, QStringLiteral("<b><u>"));
  EXPECT_EQ(end, QStringLiteral("</u></b>"));
  // All four style bits at once, which fixes the order b, i, u, s for the opening tags.
  font->SetFontStyle(0x0F);
  font->GetHTMLFontStyle(start, end);
  EXPECT_EQ(start + QStringLiteral("x") + end, QStringLiteral("<b><i><u><s>x</s></u></i></b>"));
}

TEST_F(FontTest, ExtentsAndRotatedBoxes) {
  qint32 x = 0, y = 0;
  font->GetTextExtend(page, QString(), x, y);
  // No height either, although the measurer reports 12 for an empty text.
  EXPECT_EQ(QPoint(x, y), QPoint(0, 0));
  font->GetTextExtend(page, QStringLiteral("Hello"), x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(50, 12));
  // Half a world unit per device unit; still at least 1.
  const TWO_System fine{0, 500, 500, 0, 0, 1000, 1000, 0, false, UnFit};
  font->GetTextExtend(fine, QStringLiteral("Hello"), x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(25, 6));
  // A thousandth of a world unit per device unit would round 20 and 12 to 0; the lower limit of 1
  // keeps a text from having no extent.
  const TWO_System tiny{0, 1, 1, 0, 0, 1000, 1000, 0, false, UnFit};
  font->GetTextExtend(tiny, QStringLiteral("Hi"), x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(1, 1));

  qint32 mx = 0, my = 0;
  // The maximum builds up in mx and my over several calls, so they must start at 0. The widths 20,
  // 40 and 10 leave 40.
  font->GetMaxTextExtend(page, QStringLiteral("ab"), mx, my);
  font->GetMaxTextExtend(page, QStringLiteral("abcd"), mx, my);
  font->GetMaxTextExtend(page, QStringLiteral("a"), mx, my);
  EXPECT_EQ(QPoint(mx, my), QPoint(40, 12));

  TQLBT_TextPol poly;
  TIntRect ext;
  // The box is centred on the given point and grows by 1 on each side: half of 10 plus 1 is 6,
  // hence 94 to 106.
  font->CalcAnglePoly(10, 10, 100, 200, poly, ext);
  EXPECT_EQ(poly[0], QPoint(94, 194));
  EXPECT_EQ(poly[2], QPoint(106, 206));
  EXPECT_EQ(ext, (TIntRect{94, 194, 106, 206}));

  font->SetFontAngle(900);
  font->CalcAnglePoly(50, 12, 0, 0, poly, ext);
  // The corners start at the top left of the unrotated box and go clockwise. A quarter turn takes
  // (x, y) to (y, -x), so (-26, -7) becomes (-7, 26).
  EXPECT_EQ(poly[0], QPoint(-7, 26));
  EXPECT_EQ(poly[1], QPoint(-7, -26));
  EXPECT_EQ(poly[2], QPoint(7, -26));
  EXPECT_EQ(poly[3], QPoint(7, 26));
  font->GetTextExtendAngle(page, QStringLiteral("Hello"), x, y);
  // The size of the rectangle around the rotated corners: 2 * 7 by 2 * 26.
  EXPECT_EQ(QPoint(x, y), QPoint(14, 52));
  EXPECT_EQ(font->GetLineHighPixels(page), 15);
  EXPECT_EQ(font->GetLineHighWorld(fine), 8) << "15 device units are 7.5 world units, ties to even";
}

TEST_F(FontTest, WrappingAtBlanks) {
  struct Case {
    QString text;
    // A line may fill this width exactly: "aaa bbb ccc" is 110 wide and stays whole at 110. At 20
    // even one word is too wide, and each stands alone uncut. CR LF counts as a single break, so
    // no empty line comes between "a" and "bb".
    qint64 maxW;
    QStringList lines;
  };
  const QList<Case> cases{
      {QStringLiteral("aaa bbb ccc"), 80, {QStringLiteral("aaa bbb"), QStringLiteral("ccc")}},
      {QStringLiteral("aaa bbb ccc"), 110, {QStringLiteral("aaa bbb ccc")}},
      {QStringLiteral("aaa bbb ccc"), 20, {QStringLiteral("aaa"), QStringLiteral("bbb"), QStringLiteral("ccc")}},
      {QStringLiteral("abcdefghijkl"), 50, {QStringLiteral("abcdefghijkl")}},
      {QStringLiteral("aaa bbb ccc"), NoLimit, {QStringLiteral("aaa bbb ccc")}},
      // The trailing blanks of a prefix stay with it; the rest loses its leading ones.
      {QStringLiteral("aaa   bbb"), 50, {QStringLiteral("aaa  "), QStringLiteral("bbb")}},
      {QStringLiteral("a\r\nbb cc\rd\ne"), 30, {QStringLiteral("a"), QStringLiteral("bb"), QStringLiteral("cc"),
                                               QStringLiteral("d"), QStringLiteral("e")}},
      // Trailing blanks do not count towards the width.
      {QStringLiteral("aaa bbb   "), 70, {QStringLiteral("aaa bbb   ")}},
  };
  for (const Case& c : cases) EXPECT_EQ(font->WrapLines(dc, c.text, c.maxW), c.lines) << c.text.toStdString();
}

TEST_F(FontTest, MultiLineTextPlacesLinesAndMeasuresTheBlock) {
  // The rectangle is both input and output: Right gives the limit for wrapping and is then
  // overwritten, with Bottom, by the measured block. It has to be filled again before each call
  // that needs a limit.
  TIntRect rect{10, 20, 0, 0};
  qint32 diff = 0;
  EXPECT_EQ(font->DrawMultiLineText(dc, page, QString(), rect, false, -1, diff), 0);
  EXPECT_EQ(rect, (TIntRect{10, 20, 10, 20}));
  // Minus one says that no text is left to draw, which holds at once for an empty one.
  EXPECT_EQ(diff, -1);
  EXPECT_TRUE(dc.Calls.isEmpty());

  // Two of three words fit into 80 units.
  rect = {10, 20, 90, 0};
  EXPECT_EQ(font->DrawMultiLineText(dc, page, QStringLiteral("aaa bbb ccc"), rect, false, -1), 30);
  EXPECT_EQ(TextOuts(), (QStringList{QStringLiteral("TextOut 10 20 aaa bbb"), QStringLiteral("TextOut 10 35 ccc")}));
  // The widest line is 70, so Right is 10 + 70; two lines of 15 make Bottom 20 + 30.
  EXPECT_EQ(rect, (TIntRect{10, 20, 80, 50}));

  // One long word is never broken: the block is wider than the rectangle.
  dc.Clear();
  rect = {0, 0, 50, 0};
  EXPECT_EQ(font->DrawMultiLineText(dc, page, QStringLiteral("abcdefghijkl"), rect, false, -1), 15);
  EXPECT_EQ(rect.Right, 120);
  EXPECT_EQ(TextOuts().size(), 1);

  // No width limit; calculating only draws nothing.
  dc.Clear();
  rect = {0, 0, NoLimit, 0};
  EXPECT_EQ(font->DrawMultiLineText(dc, page, QStringLiteral("a b c d e f g h i j k l m n o p"), rect, true, -1), 15);
  // Sixteen letters and fifteen blanks are 31 characters of 10 units.
  EXPECT_EQ(rect.Right, 310);
  EXPECT_TRUE(TextOuts().isEmpty());

  // Bottom-aligned lines are placed one line height lower.
  dc.Clear();
  // The base point of such text is its lower edge, so y has to be 15 for the first line to fill
  // the space from 0 to 15.
  font->SetTextAlign(TA_BOTTOM);
  rect = {0, 0, NoLimit, 0};
  font->DrawMultiLineText(dc, page, QStringLiteral("a\nb"), rect, false, -1);
  EXPECT_EQ(TextOuts(), (QStringList{QStringLiteral("TextOut 0 15 a"), QStringLiteral("TextOut 0 30 b")}));
}

TEST_F(FontTest, PagingReturnsWhereToGoOn) {
  const QString text = QStringLiteral("one\ntwo\nthree\nfour\nfive");
  qint32 diff = 0;
  QList<QStringList> pages;
  QList<qint32> diffs;
  // The count of 4 is a stop for the case that -1 does not come; the three pages expected below
  // end the loop before it.
  for (int pageNo = 0; pageNo < 4 && diff != -1; ++pageNo) {
    dc.Clear();
    TIntRect rect{0, 100, NoLimit, 0};
    // On entry diff is the index of the first line to draw, on return the index of the next one or
    // -1. Two lines per call over five lines give 2, 4 and -1.
    const qint32 h = font->DrawMultiLineText(dc, page, text, rect, false, 2, diff);
    EXPECT_EQ(h, rect.Bottom - 100);
    pages.append(TextOuts());
    diffs.append(diff);
  }
  ASSERT_EQ(pages.size(), 3);
  EXPECT_EQ(pages[0], (QStringList{QStringLiteral("TextOut 0 100 one"), QStringLiteral("TextOut 0 115 two")}));
  EXPECT_EQ(pages[1], (QStringList{QStringLiteral("TextOut 0 100 three"), QStringLiteral("TextOut 0 115 four")}));
  EXPECT_EQ(pages[2], (QStringList{QStringLiteral("TextOut 0 100 five")}));
  EXPECT_EQ(diffs, (QList<qint32>{2, 4, -1}));

  // Once everything is drawn, a further call draws nothing.
  dc.Clear();
  TIntRect rect{0, 100, NoLimit, 0};
  // The -1 from the last page is passed back in unchanged, so a caller may repeat the call without
  // drawing the text again.
  EXPECT_EQ(font->DrawMultiLineText(dc, page, text, rect, false, 2, diff), 0);
  EXPECT_TRUE(dc.Calls.isEmpty());
  // A start past the last line ends the text too, as does any negative start.
  diff = 9;
  font->DrawMultiLineText(dc, page, text, rect, false, 2, diff);
  EXPECT_EQ(diff, -1);
  diff = -7;
  EXPECT_EQ(font->DrawMultiLineText(dc, page, text, rect, false, 2, diff), 0);
  EXPECT_EQ(diff, -1);
}

TEST_F(FontTest, SeparatorLinesBetweenLines) {
  auto zline = TGClass_Line::CreateRoot();
  zline->SetStyle(1);
  // Gives the separators their left and right ends, 5 and 105; their y comes from the lines of
  // text.
  const TIntRect ext{5, 0, 105, 0};
  auto separators = [&](quint16 align, quint16 angle) {
    font->SetTextAlign(align);
    font->SetFontAngle(angle);
    dc.Clear();
    TIntRect rect{0, 0, NoLimit, 0};
    font->DrawMultiLineText(dc, page, nullptr, 1, QStringLiteral("a\nb\nc"), ext, rect, false, 0, 0, 1, 1,
                            zline.get());
    QStringList out;
    for (const QLine& l : dc.Segments())
      out << QStringLiteral("%1,%2-%3,%4").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
    return out;
  };
  EXPECT_EQ(separators(0, 0), (QStringList{QStringLiteral("5,15-105,15"), QStringLiteral("5,30-105,30")}))
      << "above lines 2 and 3";
  // Bottom-aligned lines have their base points at 15, 30 and 45 instead of 0, 15 and 30. The
  // separators still lie at 15 and 30, so alignment must not move them.
  EXPECT_EQ(separators(TA_BOTTOM, 0), (QStringList{QStringLiteral("5,15-105,15"), QStringLiteral("5,30-105,30")}))
      << "below lines 1 and 2";
  EXPECT_TRUE(separators(0, 450).isEmpty()) << "none on rotated text";
  // A line of style 0 is invisible and gives no segments, just as passing no line at all would.
  zline->SetStyle(0);
  EXPECT_TRUE(separators(0, 0).isEmpty());
}

TEST_F(FontTest, RotatedLinesStartInTheTurnedBox) {
  font->SetFontAngle(900);
  font->SetTextAlign(TA_CENTER);
  TIntRect rect{0, 0, NoLimit, 0};
  // The text turns around (100, 100) in a box of 50 by 30. The offset d starts at half the box
  // height, 15, and falls by one line height for each line, which gives x = 100 - 15 = 85 and then
  // 100.
  font->DrawMultiLineText(dc, page, nullptr, 1, QStringLiteral("a\nb"), TIntRect{}, rect, false, 100, 100, 50, 30,
                          nullptr);
  // d = 15 for the first line and 0 for the second; a quarter turn moves along x only.
  EXPECT_EQ(TextOuts(), (QStringList{QStringLiteral("TextOut 85 100 a"), QStringLiteral("TextOut 100 100 b")}));

  dc.Clear();
  font->SetTextAlign(TA_LEFT);
  // Text turned by a quarter reads upwards, so left alignment starts half the box width below the
  // centre: 100 + 25 = 125. Right alignment ends up at 100 - 25 = 75.
  font->DrawMultiLineText(dc, page, nullptr, 1, QStringLiteral("a"), TIntRect{}, rect, false, 100, 100, 50, 30,
                          nullptr);
  EXPECT_EQ(TextOuts(), (QStringList{QStringLiteral("TextOut 85 125 a")}));
  dc.Clear();
  font->SetTextAlign(TA_RIGHT);
  font->DrawMultiLineText(dc, page, nullptr, 1, QStringLiteral("a"), TIntRect{}, rect, false, 100, 100, 50, 30,
                          nullptr);
  EXPECT_EQ(TextOuts(), (QStringList{QStringLiteral("TextOut 85 75 a")}));
}

TEST_F(FontTest, ExportRecordsInsteadOfDrawing) {
  auto group = TGClass_GrfExpGroup::CreateRoot();
  auto zline = TGClass_Line::CreateRoot();
  font->SetFontColor(0x00FF00);
  TIntRect rect{0, 0, NoLimit, 0};
  // With a group given, the lines become records in it and the context gets no TextOut. The 3 is
  // the layer that each record carries.
  font->DrawMultiLineText(dc, page, group.get(), 3, QStringLiteral("x\ny"), TIntRect{0, 0, 40, 0}, rect, false, 0,
                          0, 1, 1, zline.get());
  EXPECT_TRUE(TextOuts().isEmpty());
  ASSERT_EQ(group->Elements()->Count(), 3);
  auto* first = QuarloCast<TGClass_GrfExpText>(group->Elements()->CollectionItemClass(0));
  EXPECT_EQ(first->Text(), QStringLiteral("x"));
  EXPECT_EQ(first->GrfExpBaseInfo()->Layer(), 3);
  EXPECT_EQ(first->GrfExpBaseInfo()->Points()->Values(), (QList<qint32>{0, 0}));
  EXPECT_EQ(first->Font()->FontColor(), 0x00FF00u);
  auto* second = QuarloCast<TGClass_GrfExpText>(group->Elements()->CollectionItemClass(1));
  EXPECT_EQ(second->GrfExpBaseInfo()->Points()->Values(), (QList<qint32>{0, 15}));
  // The separator comes after both text records, not between them, and runs from 0 to 40 as given
  // by the extent rectangle.
  auto* separator = QuarloCast<TGClass_GrfExpOutLine>(group->Elements()->CollectionItemClass(2));
  EXPECT_EQ(separator->GrfExpBaseInfo()->Points()->Values(), (QList<qint32>{0, 15, 40, 15}));
  // The stored export record reads back.
  auto back = StreamedCopy(first);
  EXPECT_EQ(back->Text(), QStringLiteral("x"));
  EXPECT_EQ(back->Font()->FontColor(), 0x00FF00u);

  // A group without its element collection gets nothing; drawing at a world point.
  auto empty = TGClass_TextOut::CreateRoot();
  // Nothing is compared for these two calls; they pass if they return without an error.
  font->GRFIO_AddText(empty.get(), 1, 5, 5, QStringLiteral("t"));
  font->GRFIO_AddText(nullptr, 1, 5, 5, QStringLiteral("t"));
  const TWO_System half{0, 500, 500, 0, 0, 1000, 1000, 0, false, UnFit};
  // Half a world unit per device unit doubles the position: (100, 200) is drawn at (200, 400).
  font->DrawAlignedText(&dc, half, nullptr, 1, 100, 200, QStringLiteral("p"));
  EXPECT_EQ(TextOuts(), (QStringList{QStringLiteral("TextOut 200 400 p")}));
}

// The real fonts: Arial must resolve to its metric-compatible stand-in, or every text width
// of the layouts is off.
TEST_F(FontTest, ArialResolvesToAMetricCompatibleFont) {
  TGdiFont gdi;
  gdi.FaceName = QStringLiteral("Arial");
  gdi.Height = -100;
  const QFontInfo info(ToQFont(gdi));
  // A fatal check, since the width comparisons below mean nothing with another family.
  ASSERT_EQ(info.family(), QStringLiteral("Liberation Sans"))
      << "Arial does not resolve to Liberation Sans: install fonts-liberation2 (scripts/setup)";
  gdi.FaceName = QStringLiteral("Times New Roman");
  EXPECT_EQ(QFontInfo(ToQFont(gdi)).family(), QStringLiteral("Liberation Serif"));
  gdi.FaceName = QStringLiteral("Courier New");
  EXPECT_EQ(QFontInfo(ToQFont(gdi)).family(), QStringLiteral("Liberation Mono"));

  // Advance widths of Arial (units of 2048 per em): H 1479, e 1139, l 455, o 1139; at 100
  // pixels "Hello" is 227.9 pixels wide.
  auto real = TGClass_Font::CreateRoot();
  // 75 points are 75 * 96 / 72 = 100 pixels, the size for which the widths are worked out. This
  // font has no measurer set, so real glyph widths are used.
  real->SetFontSize(75);
  TRecordingDC context;
  qint32 x = 0, y = 0;
  {
    // The width is measured with the font selected in the context, so the selection must still be
    // alive at that moment. The block ends before the face name changes.
    TFontSelection selection(*real, nullptr, context, false, false);
    real->GetDCTextExtend(page, context, QStringLiteral("Hello"), x, y);
  }
  EXPECT_NEAR(x, 228, 1);
  // Courier New: every character 1229 units wide; 10 characters at 100 pixels: 600.
  real->SetFontName(QStringLiteral("Courier New"));
  {
    TFontSelection selection(*real, nullptr, context, false, false);
    real->GetDCTextExtend(page, context, QStringLiteral("0123456789"), x, y);
  }
  EXPECT_NEAR(x, 600, 1);
}

TEST_F(FontTest, RealFontWrapsLikeItsWidths) {
  auto real = TGClass_Font::CreateRoot();
  TRecordingDC context;
  TFontSelection selection(*real, nullptr, context, false, false);
  const qint32 lh = real->GetDCLineHigh(context);
  EXPECT_GE(lh, 12);
  EXPECT_LE(lh, 14);
  // Exactly the width of the first two words: they still fit on one line, and "wraps" has to go to
  // the second, at y = lh.
  const qint32 w = context.GetTextExtent(QStringLiteral("Quarlo text")).width();
  TIntRect rect{0, 0, w, 0};
  EXPECT_EQ(real->DrawMultiLineText(context, page, QStringLiteral("Quarlo text wraps"), rect, false, -1), 2 * lh);
  EXPECT_EQ(context.CallsNamed({QStringLiteral("TextOut")}).last(), QStringLiteral("TextOut 0 %1 wraps").arg(lh));
}

TEST_F(FontTest, LineHeightsFollowTheSelectedFontValue) {
  // Line heights are kept per font value: a changed size (another zoom), face or weight is
  // measured as a fresh metrics object measures it, also when more fonts come and go than
  // are kept and when a font comes back.
  struct Case {
    const char* face;
    qint32 height;
    qint32 weight;
  };
  const Case cases[] = {{"Arial", -13, 400}, {"Arial", -26, 400}, {"Arial", 20, 400}, {"Times New Roman", -13, 400},
                        {"Arial", -13, 700},  {"Courier New", -40, 400}};
  TRecordingDC context;
  QList<qint32> heights;
  // The later rounds meet the same six fonts again, after five others have been selected in
  // between.
  for (int round = 0; round < 3; ++round)
    for (const Case& c : cases) {
      TGdiFont gdi;
      gdi.FaceName = QString::fromLatin1(c.face);
      gdi.Height = c.height;
      gdi.Weight = c.weight;
      context.SelectFont(gdi);
      const QFontMetrics fresh(ToQFont(gdi));
      const qint32 h = DeviceTextMeasurer().LineHeight(context);
      // A negative leading counts as 0, so it cannot make lines overlap more than ascent and
      // descent allow.
      EXPECT_EQ(h, fresh.ascent() + fresh.descent() + std::max(0, fresh.leading()))
          << c.face << " " << c.height << " " << c.weight;
      if (round == 0) heights << h;
    }
  // Without clearly different heights, a stale value from another font could pass the comparisons
  // above unnoticed.
  EXPECT_GT(heights[1], heights[0] + heights[0] / 2) << "the fixture tells the sizes apart";
  EXPECT_GT(heights[5], heights[1]);
}

TEST_F(FontTest, FrameKeysAndCaptions) {
  // The answer depends on the owner: a font on its own names its own class, one inside a text
  // object names a frame class, and that changes with the RTF flag.
  EXPECT_EQ(font->GetFrameClass(nullptr), TGClass_Font::StaticClass());
  auto out = TGClass_TextOut::CreateRoot();
  EXPECT_EQ(out->Font()->GetFrameClass(nullptr), TGFrame_Font::StaticClass());
  EXPECT_EQ(out->Font()->UserClassName(), QStringLiteral("Font"));
  out->TextParams()->SetAsRTF(true);
  EXPECT_EQ(out->Font()->GetFrameClass(nullptr), TGFrame_FontRTFOptions::StaticClass());
  EXPECT_EQ(out->Font()->UserClassName(), QStringLiteral("Options"));
  EXPECT_EQ(out->UserClassName(), QStringLiteral("Properties"));
  EXPECT_EQ(out->TextFrame()->UserClassName(), QStringLiteral("Outline"));
  EXPECT_EQ(out->TextParams()->GetFrameClass(nullptr), TGClass_TextParams::StaticClass());
  // Captions are looked up at each call, so the existing objects answer in German at once.
  UserLanguage = gstr_german;
  EXPECT_EQ(font->UserClassName(), QStringLiteral("Schriftart"));
  EXPECT_EQ(out->TextParams()->UserClassName(), QStringLiteral("Text"));
}

// ---------------------------------------------------------------------------------------

class TextParamsTest : public PrimitivesTest {
 protected:
  void SetUp() override {
    PrimitivesTest::SetUp();
    // Construction files the default text under the language current at that moment, so the object
    // is created after the base class has been set up.
    params = TGClass_TextParams::CreateRoot();
  }
  TQuarloPtr<TGClass_TextParams> params;
};

TEST_F(TextParamsTest, LanguageVersions) {
  // The default text becomes the version of the current language after construction.
  EXPECT_EQ(params->Text(), QStringLiteral("Text"));
  EXPECT_EQ(params->Text_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(params->Text_LocalizeStrings()->GetString(gstr_english), QStringLiteral("Text"));

  params->SetText(QStringLiteral("English words"));
  {
    TUserLanguageScope german(gstr_german);
    // Writes the German version and leaves the English one alone. It also overwrites the plain
    // stored value, which belongs to no language.
    params->SetText(QStringLiteral("Deutsche Worte"));
    EXPECT_EQ(params->Text(), QStringLiteral("Deutsche Worte"));
  }
  EXPECT_EQ(params->Text(), QStringLiteral("English words"));
  EXPECT_EQ(params->GetPVString(1), QStringLiteral("Deutsche Worte")) << "the stored value is the last written";

  // Only a German version: English readers get it.
  params->Text_LocalizeStrings()->SetString(gstr_english, QString());
  EXPECT_EQ(params->Text(), QStringLiteral("Deutsche Worte"));
  // Writing an empty text removes the current language's version.
  {
    TUserLanguageScope german(gstr_german);
    params->SetText(QString());
  }
  EXPECT_EQ(params->Text_LocalizeStrings()->Count(), 0);
  EXPECT_EQ(params->Text(), QString());

  // A text stored before language versions existed gets one when it is loaded.
  params->SetPVString(1, QStringLiteral("old text"));
  auto back = StreamedCopy(params.get());
  EXPECT_EQ(back->Text_LocalizeStrings()->GetString(gstr_english), QStringLiteral("old text"));
}

TEST_F(TextParamsTest, EditTextAndTranslationOptions) {
  // Lines are separated by a single CR inside and by CR LF for editing.
  params->SetText(QStringLiteral("a\rb"));
  EXPECT_EQ(params->UIEditText(), QStringLiteral("a\r\nb"));
  // Blanks and line breaks at the end of the whole text are dropped, while the break between x and
  // y stays.
  params->SetUIEditText(QStringLiteral("x\r\ny \r\n\r\n  "));
  EXPECT_EQ(params->Text(), QStringLiteral("x\ry"));
  EXPECT_EQ(params->PlainText(), QStringLiteral("x\ry"));
  params->SetPlainText(QStringLiteral("plain"));
  EXPECT_EQ(params->Text(), QStringLiteral("plain"));
  EXPECT_EQ(params->GetRTFText(), QStringLiteral("plain"));

  struct Case {
    // A translation of 0 means "take the default", so 0 with 5 gives 5, while 3 with 5 stays 3. If
    // both are 0 the language is 0. Each of the three flags adds one option bit to the base bit,
    // which is present in all cases.
    quint8 translation, defaultTRC;
    bool ignoreBackSlash, replaceBackSlash, ignoreUnknown;
    qint32 language;
    TSVO_TransOpts options;
  };
  const TSVO_TransOpts base = TransOptBit(to_UseChar13);
  for (const Case& c : {Case{0, 5, false, false, true, 5, base | TransOptBit(to_IgnoreUnknownFields)},
                        Case{3, 5, true, false, false, 3, base | TransOptBit(to_DBBackSlashTag)},
                        Case{0, 1, false, true, false, 1, base | TransOptBit(to_DBFieldCharSpace)},
                        Case{0, 0, false, false, false, 0, 0x1}}) {
    params->SetTranslation(c.translation);
    params->SetIgnoreDBBackSlash(c.ignoreBackSlash);
    params->SetReplaceDBBackSlash(c.replaceBackSlash);
    params->SetIgnoreUnknownFields(c.ignoreUnknown);
    // Starts at a value that no case expects, so an output left unwritten is noticed.
    qint32 language = -1;
    TSVO_TransOpts options = 0;
    params->PrepareTranslationParams(c.defaultTRC, language, options);
    EXPECT_EQ(language, c.language);
    EXPECT_EQ(options, c.options);
  }
  EXPECT_EQ(TransOptBit(to_IgnoreUnknownFields), 0x100u);
}

TEST_F(TextParamsTest, FrameLinesStartInvisibleButLoadAsStored) {
  auto frame = TGClass_TextFrame::CreateRoot();
  EXPECT_EQ(frame->TextLine()->Style(), 0);
  EXPECT_EQ(frame->TextBorder()->Style(), 0);
  // A style other than the initial 0, to show that loading puts the stored value over the one set
  // at construction.
  frame->TextBorder()->SetStyle(2);
  frame->SetMargins(1, 2, 3, 4);
  auto back = StreamedCopy(frame.get());
  EXPECT_EQ(back->TextBorder()->Style(), 2);
  EXPECT_EQ(back->LeftMargin(), 1);
  EXPECT_EQ(back->TopMargin(), 2);
  EXPECT_EQ(back->RightMargin(), 3);
  EXPECT_EQ(back->BottomMargin(), 4);
}

// The angle reaches the painter as a rotation: a quarter turn stands the text upright.
TEST_F(FontTest, AngleTurnsTheDrawnText) {
  auto real = TGClass_Font::CreateRoot();
  real->SetFontSize(20);
  real->SetFontAngle(900);
  QImage image(200, 200, QImage::Format_RGB32);
  // A new QImage has undefined pixels; without the fill, dark leftovers would count as text.
  image.fill(Qt::white);
  {
    // The painter has to finish before the pixels are read, which the end of this block ensures.
    TPainterDC painter(image);
    TFontSelection selection(*real, nullptr, painter, false, true);
    real->DrawText(painter, 80, 180, QStringLiteral("Quarlo"));
  }
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  ASSERT_FALSE(box.isEmpty());
  EXPECT_GT(box.height(), 2 * box.width());
  EXPECT_LE(box.bottom(), 180) << "counter-clockwise: the text runs upwards from its start";
  EXPECT_GE(box.left(), 80) << "top-aligned: the glyphs hang to the right of the base point";
}
