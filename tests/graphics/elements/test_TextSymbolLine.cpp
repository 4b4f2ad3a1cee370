// The text element (output text, extents of single-line, rotated, wrapped and rich texts,
// alignment kept while the size changes, backgrounds and the portal div), the text
// operations of other elements, the quick-view text handling, the symbol element and the
// line element.
#include <QRegularExpression>
#include <QDataStream>
#include <functional>

#include "ElementTestSupport.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"

using namespace elementtest;

namespace {

// Every character advances 10 device units ("|" only 1); a text is 20 high, a line 25.
class FixedMeasurer : public TTextMeasurer {
 public:
  // A "|" first counts 10 like the others and then loses 9, so thirty "x" and one "|" give 310 - 9
  // = 301. This is how the tests get odd widths. The height stays 20 even for a text with several
  // lines; those heights come from LineHeight.
  QSize TextExtent(const TDeviceContext&, const QString& Text) const override {
    return QSize(10 * int(Text.size()) - 9 * int(Text.count(u'|')), 20);
  }
  qint32 LineHeight(const TDeviceContext&) const override { return 25; }
};

// A quick-view text selector as the elements see it.
class TGClass_GeoTextSelector : public TG_Quarlo, public IQuarloQVTextSelector {
  QUARLO_CLASS(TGClass_GeoTextSelector, TG_Quarlo)
 public:
  TG_Quarlo* QVC_ReferencedElement() const override { return Element; }
  QString QVC_Text() const override { return Text; }
  void QVC_SetText(const QString& AText) override { Text = AText; }
  void QVC_SetAsRTF(bool AValue) override { AsRTF = AValue; }
  // Accepts the draw-text kind alone; the element passed in plays no part.
  bool QVC_ElementTypeIncluded(TG_Quarlo*, quint16 AKind) const override { return AKind == QLOT_DrawText; }
  // Keeps the name and drops both elements, so a test can compare the offered references as plain
  // strings.
  void QVC_AddReference(TG_Quarlo*, const QString& AName, TG_Quarlo*) override { References << AName; }
  // Set by the test to say which element the selector currently refers to; not owned here.
  TG_Quarlo* Element = nullptr;
  QString Text;
  bool AsRTF = false;
  QStringList References;

 protected:
  TGClass_GeoTextSelector() = default;
};

// Shared ground for the element tests below: a graphic with a page, standard pen and brush styles,
// and texts measured by fixed numbers instead of real fonts, so that expected extents can be
// worked out by hand.
class TextSymbolLine : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    RegisterQuarloClassTable({{TGClass_GeoTextSelector::StaticClass(), QuarloNoForms, 60114}});
    InitStdPenStyles();
    InitStdBrushStyles();
    graphic->UsePage();
  }
  void TearDown() override {
    FreeStdBrushStyles();
    FreeStdPenStyles();
  }
  // Adds a text to the tree and prepares it without calculating it. OutPutText, ExtR and the
  // extents are therefore not up to date until the test calls CalcDraw itself, usually after
  // further changes to font or parameters.
  TGClass_DrawText* Text(const QString& text, qint32 x = 500, qint32 y = 500) {
    auto* t = AddItemOf<TGClass_DrawText>(Tree());
    t->Font()->TextMeasurer = &measurer;
    t->TextParams()->SetText(text);
    t->GetBasic()->SetXPos(x);
    t->GetBasic()->SetYPos(y);
    return t;
  }
  // The fonts get the address of this object, so it has to live as long as the test body; a local
  // inside Text() would leave them with a dangling pointer.
  FixedMeasurer measurer;
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
};

TEST_F(TextSymbolLine, EmptyTextIsAPlaceholderDrawnOnTheScreenOnly) {
  TGClass_DrawText* t = Text(QString());
  t->CalcDraw(nullptr);
  EXPECT_EQ(t->OutPutText, QStringLiteral("?"));
  EXPECT_TRUE(t->OutScreenOnly);
  // Two recorders, because the calls of one device must not be counted for the other: the same
  // element gives no TextOut on the printer and one on the screen.
  TRecordingDC printer, screen;
  TQL_DrawOptions options;
  options.OutDest = QLDT_Printer;
  t->DrawToDevice(&printer, nullptr, page, options);
  EXPECT_TRUE(printer.CallsNamed({QStringLiteral("TextOut")}).isEmpty());
  options.OutDest = QLDT_Screen;
  t->DrawToDevice(&screen, nullptr, page, options);
  EXPECT_EQ(screen.CallsNamed({QStringLiteral("TextOut")}).size(), 1);
  EXPECT_FALSE(t->CalcOK);
}

TEST_F(TextSymbolLine, BackslashBreaksLinesAndCharacters16And17AreBackslashes) {
  TGClass_DrawText* t = Text(QStringLiteral("one\\two"));
  t->CalcDraw(nullptr);
  EXPECT_EQ(t->OutPutText, QStringLiteral("one\rtwo"));
  EXPECT_FALSE(t->IstEinzeilig());
  // The height of a broken text is lines times LineHeight, 2 * 25, and not the 20 that TextExtent
  // reports for any text.
  EXPECT_EQ(t->GetBasic()->YWide(), 50) << "two lines of 25";
  // Characters 16 and 17 become backslashes in the output without being taken as line breaks
  // themselves, so the result holds two backslashes and still counts as a single line.
  t->TextParams()->SetText(QStringLiteral("a") + QChar(16) + QStringLiteral("b") + QChar(17));
  t->CalcDraw(nullptr);
  EXPECT_EQ(t->OutPutText, QStringLiteral("a\\b\\"));
  EXPECT_TRUE(t->IstEinzeilig());
}

TEST_F(TextSymbolLine, ObliqueTextTakesTheBoxOfTheRotatedRectangle) {
  TGClass_DrawText* t = Text(QStringLiteral("abcdefghij"));  // 100 x 20
  // Angles are in tenths of a degree: 450 is 45 degrees.
  t->Font()->SetFontAngle(450);
  t->CalcDraw(nullptr);
  TQLBT_TextPol poly;
  TIntRect box;
  // The expected box comes from the font's own polygon calculation for the unrotated 100 x 20
  // text, placed at the origin. Only its width and height are compared, so the element's position
  // does not matter.
  t->Font()->CalcAnglePoly(100, 20, 0, 0, poly, box);
  EXPECT_EQ(t->GetBasic()->XWide(), box.Right - box.Left);
  EXPECT_EQ(t->GetBasic()->YWide(), box.Bottom - box.Top);
  // Guards against a box that is empty on both sides of the comparisons above. The bound is 103 *
  // 0.7 = 72.1, while a 100 x 20 rectangle turned by 45 degrees is about 120 * 0.707 = 85 wide.
  EXPECT_GT(box.Right - box.Left, (100 + 3) * 0.7);
  EXPECT_FALSE(t->UseRectangleExtension()) << "polygon background, no frame";
  // The background is the polygon; the frame is not drawn.
  t->Font()->SetTransparent(false);
  t->Font()->SetBackColor(0x00FFFF);
  // A visible border is set on purpose: without it, the missing Rectangle call below would prove
  // nothing about oblique texts.
  t->TextFrame()->TextBorder()->SetStyle(1);
  TRecordingDC dc;
  t->DrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
  EXPECT_EQ(dc.CallsNamed({QStringLiteral("Polygon")}).size(), 1);
  EXPECT_TRUE(dc.CallsNamed({QStringLiteral("Rectangle")}).isEmpty());
}

TEST_F(TextSymbolLine, VerticalTextsSwapWidthAndHeight) {
  // 90 and 270 degrees: the 100 x 20 text must take a box 20 wide and 100 high in both directions.
  for (qint32 angle : {900, 2700}) {
    TGClass_DrawText* t = Text(QStringLiteral("abcdefghij"));
    t->Font()->SetFontAngle(angle);
    t->CalcDraw(nullptr);
    EXPECT_EQ(t->GetBasic()->XWide(), 20) << angle;
    EXPECT_EQ(t->GetBasic()->YWide(), 100) << angle;
  }
}

TEST_F(TextSymbolLine, WrappedTextsAndTheirStyleBits) {
  TGClass_DrawText* t = Text(QStringLiteral("aaa bbb ccc ddd"));
  t->TextParams()->SetWordBreak(true);
  // With word break the width is an input and CalcDraw keeps it. 80 units hold eight characters,
  // so "aaa bbb" (70) fits on a line and the text has to wrap.
  t->GetBasic()->SetXWide(80);
  t->CalcDraw(nullptr);
  EXPECT_EQ(t->GetBasic()->XWide(), 80);
  EXPECT_EQ(t->GetBasic()->MinXWide(), 10);
  // A wrapped level text can be scaled in width, down to MinXWide, but not in height, since the
  // height follows from the wrapping.
  EXPECT_TRUE(t->GetStyle() & gs_ScaleH);
  EXPECT_FALSE(t->GetStyle() & gs_ScaleV);
  // At 30 degrees the box no longer gives the wrapping width: RTextXWide is 500 although XWide was
  // set to 80. The box is then fixed, with its minimum equal to its present width, and both scale
  // bits go.
  t->Font()->SetFontAngle(300);
  t->CalcDraw(nullptr);
  EXPECT_EQ(t->RTextXWide, 500) << "WordBreakBy";
  EXPECT_EQ(t->GetBasic()->MinXWide(), t->GetBasic()->XWide());
  EXPECT_FALSE(t->GetStyle() & gs_ScaleH);
  EXPECT_FALSE(t->GetStyle() & gs_ScaleV);
}

TEST_F(TextSymbolLine, GrowingTextKeepsItsAlignmentEdge) {
  struct Case {
    quint16 align;
    const char* what;
  };
  // The loop covers one alignment for each rule: right edge, centre and bottom edge. The number
  // goes to SetTextAlign; the word serves the failure message.
  for (const Case& c : {Case{2, "right"}, Case{6, "centre"}, Case{8, "bottom"}}) {
    TGClass_DrawText* t = Text(QStringLiteral("abc"));
    t->Font()->SetTextAlign(c.align);
    t->CalcDraw(nullptr);
    // A copy, because the second CalcDraw overwrites ExtR.
    const TIntRect before = t->ExtR;
    // The backslash breaks the line, so the text grows both ways, from 30 x 20 to 70 x 50. A text
    // that changed in width alone could not show that the bottom edge is kept.
    t->TextParams()->SetText(QStringLiteral("abcdefg\\x"));
    t->CalcDraw(nullptr);
    const TIntRect after = t->ExtR;
    if (c.align == 2) {
      EXPECT_EQ(after.Right, before.Right) << c.what;
    } else if (c.align == 6) {
      // Halving integer sums can lose half a unit on either side, hence the tolerance of 1.
      EXPECT_NEAR((after.Left + after.Right) / 2, (before.Left + before.Right) / 2, 1) << c.what;
    } else {
      EXPECT_EQ(after.Bottom, before.Bottom) << c.what;
    }
  }
}

TEST_F(TextSymbolLine, BackgroundSwitches) {
  TGClass_DrawText* t = Text(QStringLiteral("abc"));
  t->Font()->SetTransparent(false);
  t->Font()->SetBackColor(0xFFFFFF);
  t->CalcDraw(nullptr);
  // Draws into a fresh recorder each time, so the counts of successive calls do not add up. The
  // text is not recalculated between calls; the global switches take effect while drawing.
  auto draw = [&] {
    TRecordingDC dc;
    t->DrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
    return dc.CallsNamed({QStringLiteral("Rectangle")}).size();
  };
  EXPECT_EQ(draw(), 1) << "white background rectangle";
  WhiteIsTransparent = true;
  EXPECT_EQ(draw(), 0);
  // Put back before the other switch is tried; otherwise the next count of 0 could still come from
  // the white colour.
  WhiteIsTransparent = false;
  DrawTextBackgroundRect = false;
  EXPECT_EQ(draw(), 0) << "the font is opaque instead";
  TRecordingDC dc;
  // With the background rectangle switched off, selecting the font must set the device's
  // background mode to OPAQUE, so that the glyph cells fill the background. ReleaseFont below
  // gives the selection back.
  t->Font()->SelectFont(&page, dc, DrawTextBackgroundRect, false);
  EXPECT_EQ(dc.BkMode(), OPAQUE);
  t->Font()->ReleaseFont(dc);
}

TEST_F(TextSymbolLine, PortalDiv) {
  TGClass_DrawText* t = Text(QStringLiteral("a&b<c>\"d'e\\Äß"));
  t->CalcDraw(nullptr);
  EXPECT_TRUE(t->PORTAL_RenderDiv(page).isEmpty()) << "ptro_image";
  t->TextRenderOptions()->SetTextRenderType(ptro_html);
  TRecordingDC dc;
  TQL_DrawOptions html;
  html.OutDest = QLDT_HTML;
  // An HTML text is not painted on the device: its content goes out through PORTAL_RenderDiv, and
  // drawing it as well would show it twice.
  t->DrawToDevice(&dc, nullptr, page, html);
  EXPECT_TRUE(dc.CallsNamed({QStringLiteral("TextOut")}).isEmpty());
  // A quote and a "<" in the font name would end the style attribute or open a tag, so they must
  // appear escaped in the div.
  t->Font()->SetFontName(QStringLiteral("Ar\"ial<"));
  t->Font()->SetFontSize(1);
  const TWO_System small(0, 2970, 21000, 0, 0, 297, 210, 0, false, UnFit);
  const QString div = t->PORTAL_RenderDiv(small);
  EXPECT_TRUE(div.startsWith(QStringLiteral("<div align=\"left\" style=\"font-family:Ar&quot;ial&lt;; font-size:2px; "
                                            "color:#000000; position:absolute;")))
      << div.toStdString();
  // The line break becomes <br>, markup characters become entities, and the two non-ASCII letters
  // are written as &Auml; and &#223;.
  EXPECT_TRUE(div.contains(QStringLiteral("a&amp;b&lt;c&gt;&quot;d&#39;e<br>&Auml;&#223;\r\n</div>\r\n")))
      << div.toStdString();
  // With this character set the same two letters are passed through as they are, while the markup
  // characters are still escaped.
  t->Font()->SetFontCharSet(204);
  const QString cyrillic = t->PORTAL_RenderDiv(small);
  EXPECT_TRUE(cyrillic.contains(QStringLiteral("a&amp;b&lt;c&gt;&quot;d&#39;e<br>Äß"))) << cyrillic.toStdString();

  // A page placed 40 and 30 pixels inside a larger image: the block moves, its size stays.
  const TWO_System offset(0, 2970, 21000, 0, 40, 327, 250, 30, false, UnFit);
  // Reads a whole pixel value from the div's style and gives -1 if the property is missing. If
  // both divs lacked a width, -1 would equal -1, which is why the width is also checked to be
  // positive at the end.
  const auto style = [](const QString& ADiv, const char* AName) {
    const QRegularExpressionMatch m =
        QRegularExpression(QLatin1String(AName) + QStringLiteral(":(-?\\d+)px;")).match(ADiv);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  };
  const QString moved = t->PORTAL_RenderDiv(offset);
  EXPECT_EQ(style(moved, "left"), style(div, "left") + 40) << moved.toStdString();
  EXPECT_EQ(style(moved, "top"), style(div, "top") + 30) << moved.toStdString();
  EXPECT_EQ(style(moved, "width"), style(div, "width")) << moved.toStdString();
  EXPECT_EQ(style(moved, "height"), style(div, "height")) << moved.toStdString();
  EXPECT_GT(style(div, "width"), 0) << div.toStdString();
}

TEST_F(TextSymbolLine, TextOperationsOfOtherElements) {
  auto t = TGClass_DrawText::CreateRoot();
  // This text is a root outside the tree, as another element would use it for its labels;
  // PrepareSimpleText ties it to the graphic before it is measured.
  t->PrepareSimpleText(graphic.get(), 0, nullptr);
  t->Font()->TextMeasurer = &measurer;
  TRecordingDC dc;
  EXPECT_EQ(t->CalcTextHeight(dc, page), 25);
  // Centred at 1000, 301 wide.
  t->Font()->SetTextAlign(6);
  const TIntRect r = t->CalcTextExtentionAligned(dc, page, 6, false, 1000, 200, QString(30, u'x') + u'|');
  // 30 * 10 + 1 = 301. Centred on 1000, half the width counts as 150 in whole units, which puts
  // the left edge at 850.
  EXPECT_EQ(t->GetBasic()->XWide(), 301);
  EXPECT_EQ(t->GetBasic()->XPos(), 850);
  EXPECT_EQ(r.Left, 850);
  // Angle 1800, right and top: left edge at X, top at Y - H.
  t->Font()->SetFontAngle(1800);
  t->Font()->SetTextAlign(2);
  TRecordingDC out;
  t->PointTextOut(&out, nullptr, page, TQL_DrawOptions(), 700, 900, QStringLiteral("abcd"));
  // Turned by 180 degrees, the text runs to the left from its start, so a right-aligned text ends
  // up to the right of the point: the left edge is 700 itself and not 700 - 40. In height it moves
  // up by the 20 of the text.
  EXPECT_EQ(t->GetBasic()->XPos(), 700);
  EXPECT_EQ(t->GetBasic()->YPos(), 900 - 20);
  EXPECT_EQ(t->Font()->TextAlign(), 2);
}

TEST_F(TextSymbolLine, ALevelLineDrawnWithoutMeasuringIsDrawnAsAlignedTextOutDrawsIt) {
  // The aligned way measures first (a font selection given back), then draws: its calls end
  // with exactly those of the level line.
  const TWO_System shifted(0, 2970, 2100, 0, 17, 310, 220, 9, false, UnFit);
  // One drawing to be made both ways. The world is held by pointer, so rows can share the
  // fixture's page or use the shifted world, both of which outlive the table.
  struct TCase {
    const char* what;
    quint16 align;
    qint32 x, y;
    const char* text;
    const TWO_System* world;
  };
  // The alignment numbers combine: 2 is right, 6 is centre, and adding 8 puts the text on its
  // bottom, as in 10 and 14. "abc|d" is 41 wide, so centring has to halve an odd width the same
  // way on both paths.
  const TCase cases[] = {
      {"left, top", 0, 500, 400, "12.00", &page},       {"right", 2, 500, 400, "7", &page},
      {"centre", 6, 1000, 200, "abc|d", &page},         {"bottom left", 8, 0, 2970, "1", &page},
      {"bottom right", 10, 1234, 567, "100.00", &page}, {"bottom centre", 14, -30, 45, "x y", &page},
      {"right, shifted world", 10, 777, 1999, "42.5", &shifted},
  };
  for (const TCase& c : cases) {
    // Both texts are prepared alike. Alignment 4 occurs in none of the cases, so a drawing method
    // that left the requested alignment behind in the font would be noticed below.
    const auto make = [&] {
      auto t = TGClass_DrawText::CreateRoot();
      t->PrepareSimpleText(graphic.get(), 0, nullptr);
      t->Font()->TextMeasurer = &measurer;
      t->Font()->SetFontColor(0x123456);
      t->Font()->SetFontSize(12);
      t->Font()->SetTextAlign(4);
      return t;
    };
    // Separate texts and recorders, so nothing calculated or selected on the aligned path can help
    // the level line.
    auto aligned = make(), level = make();
    TRecordingDC full, quick;
    aligned->AlignedTextOut(&full, nullptr, *c.world, TQL_DrawOptions(), c.align, false, c.x, c.y,
                            QString::fromUtf8(c.text), false);
    ASSERT_TRUE(level->AlignedLevelLineOut(quick, *c.world, TQL_DrawOptions(), c.align, c.x, c.y,
                                           QString::fromUtf8(c.text)))
        << c.what;
    EXPECT_EQ(quick.CallsNamed({QStringLiteral("TextOut")}).size(), 1) << c.what;
    // Stops here if the level line made more calls, because the start of the compared tail, full
    // size minus quick size, would be negative.
    ASSERT_LE(quick.Calls.size(), full.Calls.size()) << c.what;
    EXPECT_EQ(full.Calls.mid(full.Calls.size() - quick.Calls.size()), quick.Calls)
        << c.what << "\n" << full.Calls.join(u'\n').toStdString() << "\n--\n" << quick.Calls.join(u'\n').toStdString();
    EXPECT_EQ(level->Font()->TextAlign(), 4) << c.what;
    EXPECT_EQ(level->Font()->FontColor(), 0x123456u) << c.what;
  }
}

TEST_F(TextSymbolLine, ATextThatNeedsItsMeasuresIsNotDrawnAsALevelLine) {
  TQL_DrawOptions html;
  html.OutDest = QLDT_HTML;
  struct TCase {
    const char* what;
    // Applied after the common preparation, so each row differs from a plain drawable text in the
    // one thing it names.
    std::function<void(TGClass_DrawText&)> change;
    QString text;
    TQL_DrawOptions options;
  };
  const TCase cases[] = {
      {"background", [](TGClass_DrawText& t) {
         t.Font()->SetTransparent(false);
         t.Font()->SetBackColor(0x00FF00);
       }, QStringLiteral("12"), TQL_DrawOptions()},
      {"frame", [](TGClass_DrawText& t) { t.TextFrame()->TextBorder()->SetStyle(1); }, QStringLiteral("12"),
       TQL_DrawOptions()},
      {"upright", [](TGClass_DrawText& t) { t.Font()->SetFontAngle(900); }, QStringLiteral("12"), TQL_DrawOptions()},
      {"oblique", [](TGClass_DrawText& t) { t.Font()->SetFontAngle(450); }, QStringLiteral("12"), TQL_DrawOptions()},
      {"two lines", [](TGClass_DrawText&) {}, QStringLiteral("1\r2"), TQL_DrawOptions()},
      {"rich text", [](TGClass_DrawText& t) { t.TextParams()->SetAsRTF(true); }, QStringLiteral("12"),
       TQL_DrawOptions()},
      {"empty", [](TGClass_DrawText&) {}, QString(), TQL_DrawOptions()},
      {"HTML", [](TGClass_DrawText&) {}, QStringLiteral("12"), html},
      {"no page", [](TGClass_DrawText& t) { t.ParentQuarlo = nullptr; }, QStringLiteral("12"), TQL_DrawOptions()},
  };
  for (const TCase& c : cases) {
    auto t = TGClass_DrawText::CreateRoot();
    t->PrepareSimpleText(graphic.get(), 0, nullptr);
    t->Font()->TextMeasurer = &measurer;
    t->Font()->SetTextAlign(4);
    c.change(*t);
    TRecordingDC dc;
    // A refusal has to come before anything is done: no call on the device and no change of the
    // font's alignment, though 10 was asked for. The caller can then take the measuring path from
    // a clean state.
    EXPECT_FALSE(t->AlignedLevelLineOut(dc, page, c.options, 10, 500, 500, c.text)) << c.what;
    EXPECT_TRUE(dc.Calls.isEmpty()) << c.what << ": " << dc.Calls.join(u' ').toStdString();
    EXPECT_EQ(t->Font()->TextAlign(), 4) << c.what;
  }
}

TEST_F(TextSymbolLine, QuickViewTextSelector) {
  TGClass_DrawText* t = Text(QStringLiteral("abc"));
  TGClass_DrawText* other = Text(QStringLiteral("xyz"));
  auto selector = TGClass_GeoTextSelector::CreateRoot();
  EXPECT_EQ(t->QView_IAmQVClassHandler(selector.get()), nullptr) << "not allowed";
  // A text takes part in the quick view only after this switch; until then the handler query
  // returns null for the same selector.
  t->TextParams()->SetAllowQuickConfig(true);
  EXPECT_EQ(t->QView_IAmQVClassHandler(selector.get()), t);
  t->QView_AddElementReferences(selector.get(), nullptr, nullptr);
  // The reference is offered under the text's own content.
  EXPECT_EQ(selector->References, QStringList{QStringLiteral("abc")});
  // The selector class alone is not enough: the element refuses to prepare a selector that refers
  // to another text.
  selector->Element = other;
  EXPECT_FALSE(t->QView_PrepareConfigClass(selector.get()));
  selector->Element = t;
  EXPECT_TRUE(t->QView_PrepareConfigClass(selector.get()));
  // Preparing copies the element's text into the selector; QView_DoPropChange below carries the
  // edited text the other way.
  EXPECT_EQ(selector->Text, QStringLiteral("abc"));
  selector->Text = QStringLiteral("new");
  t->QView_DoPropChange(selector.get(), 0);
  EXPECT_EQ(t->TextParams()->Text(), QStringLiteral("new"));
}

TEST_F(TextSymbolLine, SymbolIsCentredAndSnapsToItsCentre) {
  auto* s = AddItemOf<TGClass_DrawSymbol>(Tree());
  s->GetBasic()->SetXPos(500);
  s->GetBasic()->SetYPos(500);
  s->GetBasic()->SetXWide(101);
  s->GetBasic()->SetYWide(51);
  s->SetExtention();
  // The position is the centre. Half of 101 counts as 50 and half of 51 as 25, giving 450 to 550
  // and 475 to 525.
  EXPECT_EQ(RectText(s->ExtR), QStringLiteral("450 475 550 525"));
  QPoint snapped;
  EXPECT_TRUE(s->SnapPoint(nullptr, QPoint(515, 510), snapped));
  EXPECT_EQ(snapped, QPoint(500, 500));
  // The point is a corner of the extension, yet it does not snap: the centre is the snap point,
  // and it is too far away.
  EXPECT_FALSE(s->SnapPoint(nullptr, QPoint(450, 475), snapped));
  // The symbol ends up 200 wide and 120 high around an unmoved centre: 500 - 100 to 500 + 100, and
  // 500 - 60 to 500 + 60.
  s->CornerMove(nullptr, 4, false, 200, 120, 1);
  EXPECT_EQ(s->GetBasic()->XPos(), 500);
  EXPECT_EQ(RectText(s->ExtR), QStringLiteral("400 440 600 560"));
}

TEST_F(TextSymbolLine, LineIsStoredFromItsUpperEnd) {
  auto* l = AddItemOf<TGClass_DrawLine>(Tree());
  // The rectangle holds a start point and a signed vector: from (100, 300) by (-50, -200) to (50,
  // 100). The upper end becomes the start, and the stored width and height are positive.
  l->SetElementRectangle(TIntRect{100, 300, -50, -200});
  EXPECT_EQ(l->StartPoint(), QPoint(50, 100));
  EXPECT_EQ(l->GetBasic()->XWide(), 50);
  EXPECT_EQ(l->GetBasic()->YWide(), 200);
  l->SetElementRectangle(TIntRect{300, 100, -200, 0});
  EXPECT_EQ(l->StartPoint(), QPoint(100, 100)) << "horizontal: left to right";
  // The variable is not used again, but it must stay: creating a world sets the global
  // TwoPixelWorldWide, here 2 * 10 = 20, from which the extents below are widened.
  const TWO_System world(0, 2970, 2100, 0, 0, 297, 210, 0, false, UnFit);  // 10 units a pixel
  EXPECT_EQ(TwoPixelWorldWide, 20);
  l->SetElementRectangle(TIntRect{100, 100, 0, 300});
  // A vertical line gets 20 on both sides of x = 100, while its ends at 100 and 400 stay exact.
  // The line without length below is treated as vertical too.
  EXPECT_EQ(RectText(l->ExtR), QStringLiteral("80 100 120 400"));
  l->SetElementRectangle(TIntRect{100, 100, 0, 0});
  EXPECT_EQ(RectText(l->ExtR), QStringLiteral("80 100 120 100"));
}

// The band of a vertical line is two device pixels of the last world wide on each side, as
// rounded: 0.3 units a pixel make two pixels 0.6 units, 1 rounded; 0.2 units round to 0, which
// is taken as 2.
TEST_F(TextSymbolLine, LineBandIsTwoPixelsOfTheLastWorldRounded) {
  auto* l = AddItemOf<TGClass_DrawLine>(Tree());
  struct Case {
    double unitsPerPixel;
    const char* extent;
  };
  for (const Case& c : {Case{10, "80 100 120 400"}, Case{0.3, "99 100 101 400"}, Case{0.2, "98 100 102 400"}}) {
    const double u = c.unitsPerPixel;
    // Must be created before SetElementRectangle, which takes the band from the most recent world.
    // 210 * u units on 210 pixels give u units a pixel.
    const TWO_System world(0, 297 * u, 210 * u, 0, 0, 297, 210, 0, false, UnFit);
    l->SetElementRectangle(TIntRect{100, 100, 0, 300});
    EXPECT_EQ(RectText(l->ExtR), QString::fromLatin1(c.extent)) << u << " units a pixel";
  }
}

TEST_F(TextSymbolLine, LineEndDragsAndHits) {
  auto* l = AddItemOf<TGClass_DrawLine>(Tree());
  l->SetElementRectangle(TIntRect{100, 100, 200, 100});  // vector 200, 100
  qint32 byX = -200, byY = -100;
  l->CheckByXByY(4, false, false, 7, byX, byY);
  l->CornerMove(nullptr, 4, false, byX, byY, 7);
  EXPECT_EQ(l->GetBasic()->XWide(), 7);
  EXPECT_EQ(l->GetBasic()->YWide(), 0);
  l->SetElementRectangle(TIntRect{100, 100, 200, 100});
  byX = 100, byY = -80;  // new vector 300, 20
  // CheckByXByY corrects the two offsets in place and leaves the line alone, so the following
  // checks all start again from the vector 200, 100. With the third flag set, the direction is
  // drawn to the nearest level or diagonal: 300, 20 becomes 300, 0, hence byY = -100.
  l->CheckByXByY(4, false, true, 1, byX, byY);
  EXPECT_EQ(byY, -100) << "horizontal";
  byX = 0, byY = 100;  // new vector 200, 200
  l->CheckByXByY(4, false, true, 1, byX, byY);
  EXPECT_EQ(byX, 0);
  EXPECT_EQ(byY, 100) << "45 degrees";
  byX = 50, byY = 120;  // 250, 220: diagonal of 250
  l->CheckByXByY(4, false, true, 1, byX, byY);
  EXPECT_EQ(byX, 50);
  // The larger side decides the diagonal: 250, 220 becomes 250, 250, so byY = 250 - 100 = 150.
  EXPECT_EQ(byY, 150);
  // The line still runs from (100, 100) to (300, 200) and passes through (200, 150), one unit from
  // the tested point. The second point is about 11 units from the end, within its tolerance of 50,
  // but x = 310 lies outside the extension and that decides.
  EXPECT_TRUE(l->CheckSelectableOnPoint(QPoint(200, 151), 5));
  EXPECT_FALSE(l->CheckSelectableOnPoint(QPoint(310, 205), 50)) << "beside the extension";
}

TEST_F(TextSymbolLine, EmptyLineAttributesAreNotWritten) {
  auto l = TGClass_DrawLine::CreateRoot();
  EXPECT_EQ(l->Attributes()->AttributeType, 2);
  const int before = l->Count();
  const QByteArray bytes = l->SaveQuarloClassToBytes();
  EXPECT_EQ(l->Count(), before) << "attributes back in place";
  // Saving leaves empty attributes out of the stream, but the line must have them again
  // afterwards, at the same place as its last child.
  EXPECT_EQ(l->IndexOf(l->Attributes()), before - 1);
  auto read = TGClass_DrawLine::CreateRoot();
  ASSERT_TRUE(read->LoadQuarloClassFromBytes(bytes));
  // The stream held no attributes, yet the loaded line has an empty object of the right type, so
  // callers need not check for null after loading.
  ASSERT_NE(read->Attributes(), nullptr);
  EXPECT_TRUE(read->Attributes()->IsEmpty());
  EXPECT_EQ(read->Attributes()->AttributeType, 2);
  // The written form holds no child 3.
  auto bare = TGClass_DrawLine::CreateRoot();
  // A line whose attributes were really removed writes the same bytes, which shows that nothing of
  // the empty object reaches the stream.
  bare->AtFree(bare->IndexOf(bare->Attributes()));
  EXPECT_EQ(bare->SaveQuarloClassToBytes(), bytes);
}

// Attributes with values are written with the line, read back with them, and go with a copy.
TEST_F(TextSymbolLine, LineAttributesWithValuesAreWrittenAndReadBack) {
  auto l = TGClass_DrawLine::CreateRoot();
  TGClass_Record* record = l->Attributes()->GetAttributeRecord();
  ASSERT_NE(record, nullptr);
  record->SetValue(0, QStringLiteral("Bruchkante"));
  record->SetValueInt(2, 17);
  EXPECT_FALSE(l->Attributes()->IsEmpty());
  const int before = l->Count();
  const QByteArray bytes = l->SaveQuarloClassToBytes();
  EXPECT_EQ(l->Count(), before);
  EXPECT_EQ(l->SavedAttributes(), nullptr) << "attributes with values stay in place";
  auto bare = TGClass_DrawLine::CreateRoot();
  EXPECT_NE(bare->SaveQuarloClassToBytes(), bytes) << "child 3 written";
  auto read = TGClass_DrawLine::CreateRoot();
  ASSERT_TRUE(read->LoadQuarloClassFromBytes(bytes));
  TGClass_Record* readRecord = read->Attributes()->GetAttributeRecord();
  ASSERT_NE(readRecord, nullptr);
  // Counts the values that are set, not the highest index: 0 and 2 are filled and 1 is left out.
  EXPECT_EQ(readRecord->ValueCount(), 2);
  EXPECT_EQ(readRecord->GetValue(0), QStringLiteral("Bruchkante"));
  EXPECT_EQ(readRecord->GetValueInt(2), 17);
  EXPECT_EQ(read->Attributes()->AttributeType, 2);
  EXPECT_EQ(read->SaveQuarloClassToBytes(), bytes) << "written back the same";

  auto copy = TGClass_DrawLine::CreateRoot();
  copy->AssignClass(read.get());
  EXPECT_EQ(copy->Attributes()->GetAttributeRecord()->GetValue(0), QStringLiteral("Bruchkante"));
  // Clears the source after copying; had AssignClass shared the record, the copy would lose its
  // two values as well.
  read->ATTRIBUTES_Clear();
  EXPECT_TRUE(read->Attributes()->IsEmpty());
  EXPECT_EQ(copy->Attributes()->GetAttributeRecord()->ValueCount(), 2) << "the copy keeps its own";
}

}  // namespace

namespace {

class PolyLines : public TextSymbolLine {
 protected:
  // The extension is calculated once all knots are in, with the world that was created last; a
  // test that depends on the two-pixel band must create its world before calling this.
  TGClass_DrawPolyLine* Poly(const QList<QPoint>& knots) {
    auto* p = AddItemOf<TGClass_DrawPolyLine>(Tree());
    for (const QPoint& k : knots) p->PolyPoints()->AddSimplePoint(k);
    p->SetExtention();
    return p;
  }
};

TEST_F(PolyLines, AFillClosesThePolylineAndChangesItsAttributeType) {
  TGClass_DrawPolyLine* p = Poly({{100, 100}, {300, 100}, {200, 300}});
  EXPECT_FALSE(p->IsClosed());
  // ATTRIBUTES_GetType works from the present shape, 2 for open and 1 for closed. AttributeType is
  // what the attribute object has stored, and it catches up only when the polyline is saved.
  EXPECT_EQ(p->ATTRIBUTES_GetType(), 2);
  p->SignOutLine()->Sign()->Colors()->SetBackColor(0x00FF00);
  EXPECT_TRUE(p->IsClosed());
  EXPECT_EQ(p->ATTRIBUTES_GetType(), 1);
  // This value still goes into a record of the open type, so the save below discards it when it
  // changes the type to 1.
  p->Attributes()->GetAttributeRecord()->SetValue(1, QStringLiteral("open"));
  EXPECT_EQ(p->Attributes()->AttributeType, 2) << "retyped at the next write";
  const QByteArray closed = p->SaveQuarloClassToBytes();
  EXPECT_EQ(p->Attributes()->AttributeType, 1);
  EXPECT_TRUE(p->Attributes()->IsEmpty()) << "values of the old type cleared";
  auto read = TGClass_DrawPolyLine::CreateRoot();
  ASSERT_TRUE(read->LoadQuarloClassFromBytes(closed));
  EXPECT_TRUE(read->Attributes()->IsEmpty());
  // Values of the present type are kept and written.
  p->Attributes()->GetAttributeRecord()->SetValue(1, QStringLiteral("closed"));
  ASSERT_TRUE(read->LoadQuarloClassFromBytes(p->SaveQuarloClassToBytes()));
  EXPECT_EQ(read->Attributes()->GetAttributeRecord()->GetValue(1), QStringLiteral("closed"));
  EXPECT_EQ(read->Attributes()->AttributeType, 1);
  // White counts as no fill, so from here the polyline is held closed by the main sign alone.
  p->SignOutLine()->Sign()->Colors()->SetBackColor(0xFFFFFF);
  p->SignOutLine()->Sign()->SignDefs()->MainSign1()->SetIndex(3);
  EXPECT_TRUE(p->IsClosed());
  TGClass_DrawPolyLine* two = Poly({{100, 100}, {300, 100}});
  two->SignOutLine()->Sign()->Colors()->SetBackColor(0x00FF00);
  EXPECT_FALSE(two->IsClosed()) << "two knots never close";
}

TEST_F(PolyLines, DeletingKnots) {
  TGClass_DrawPolyLine* p = Poly({{100, 100}, {300, 100}, {200, 300}});
  TIntRect update;
  // Selected knots count from 1, so 3 is the last of the three. After the deletion the selection
  // must not point past the end.
  p->ActSelPunkt = 3;
  p->DeleteActKnoten(update);
  EXPECT_EQ(p->PolyPoints()->PointCount(), 2);
  EXPECT_EQ(p->ActSelPunkt, 2) << "the new last knot";
  p->DeleteActKnoten(update);
  EXPECT_EQ(p->PolyPoints()->PointCount(), 2) << "stops at two";
}

TEST_F(PolyLines, SnapTakesTheLaterOfEquallyNearKnots) {
  TGClass_DrawPolyLine* p = Poly({{100, 100}, {120, 100}, {400, 400}});
  QPoint s;
  // The point lies 10 from both of the first two knots; on a tie the later one wins.
  EXPECT_TRUE(p->SnapPoint(nullptr, QPoint(110, 100), s));
  EXPECT_EQ(s, QPoint(120, 100));
  EXPECT_FALSE(p->SnapPoint(nullptr, QPoint(250, 250), s));
}

TEST_F(PolyLines, HorizontalPolylineGetsTheTwoPixelHeight) {
  // Sets the two-pixel width to 20 for the extension calculated in Poly: y runs from 100 - 20 to
  // 100 + 20, while x keeps the exact ends.
  const TWO_System world(0, 2970, 2100, 0, 0, 297, 210, 0, false, UnFit);  // 10 units a pixel
  TGClass_DrawPolyLine* p = Poly({{100, 100}, {300, 100}});
  EXPECT_EQ(RectText(p->ExtR), QStringLiteral("100 80 300 120"));
}

TEST_F(PolyLines, KnotMarkers) {
  TGClass_DrawPolyLine* p = Poly({{100, 100}, {300, 100}, {200, 300}});
  TRecordingDC dc;
  TQL_DrawOptions options;
  options.PolyKnoten = true;
  p->DrawSelKnoten(dc, page, options);
  const QStringList squares = dc.CallsNamed({QStringLiteral("Rectangle")});
  EXPECT_EQ(squares.size(), 3);
  EXPECT_EQ(dc.Pen().Color, 0u) << "pen restored";
  EXPECT_EQ(dc.ROP2(), R2_COPYPEN) << "raster operation restored";
  // The same knots with a spline: markers for the calculated curve points are added to the three
  // knot squares. A new recorder keeps the two counts apart.
  p->PolyCurve()->SetPolyCurveType(tgpdt_spline);
  TRecordingDC spline;
  p->DrawSelKnoten(spline, page, options);
  EXPECT_GT(spline.CallsNamed({QStringLiteral("Rectangle")}).size(), 3) << "small red squares of the curve";
}

TEST_F(PolyLines, SplinePointsReplaceTheKnots) {
  TGClass_DrawPolyLine* p = Poly({{100, 100}, {300, 100}, {200, 300}, {400, 400}});
  auto linear = TGClass_PolyCurve::CreateRoot();
  // A curve object with its default type leaves the four knots as they are; the spline replaces
  // them with more, calculated points.
  p->CheckSplinePoints(linear.get());
  EXPECT_EQ(p->PolyPoints()->PointCount(), 4);
  auto spline = TGClass_PolyCurve::CreateRoot();
  spline->SetPolyCurveType(tgpdt_spline);
  p->CheckSplinePoints(spline.get());
  EXPECT_GT(p->PolyPoints()->PointCount(), 4);
}

TEST_F(PolyLines, CornerOneKeepsTheBottomRight) {
  TGClass_DrawPolyLine* p = Poly({{100, 100}, {300, 100}, {200, 300}});
  const TIntRect before = p->ExtR;
  p->CornerMove(nullptr, 1, false, 50, 40, 1);
  // CornerMove shifts the knots, and ExtR is brought up to date here before it is compared. Corner
  // 1 is the upper left one, so left and top move by 50 and 40.
  p->SetExtention();
  EXPECT_EQ(p->ExtR.Right, before.Right);
  EXPECT_EQ(p->ExtR.Bottom, before.Bottom);
  EXPECT_EQ(p->ExtR.Left, before.Left + 50);
  EXPECT_EQ(p->ExtR.Top, before.Top + 40);
}

}  // namespace

#include "graphics/elements/TG_GraphicAttributes.h"

namespace {

TEST_F(TextSymbolLine, AttributeDefinitionAndObjectLink) {
  auto attributes = TGClass_GraphicAttributes::CreateRoot();
  EXPECT_FALSE(attributes->Defined());
  // A marker to tell the two outcomes apart: a failed look-up must leave the tables alone, while a
  // new object type without tables must reset them.
  attributes->LineAttributes()->Description()->SetPVString(1, QStringLiteral("kept"));
  EXPECT_FALSE(attributes->SetNewLTPDescriptor(QStringLiteral("UNKNOWN")));
  EXPECT_FALSE(attributes->Defined());
  EXPECT_EQ(attributes->LineAttributes()->Description()->GetPVString(1), QStringLiteral("kept"));

  TAttributeObjectType type;
  type.Descriptor = QStringLiteral("GEOL");
  type.DisplayName = QStringLiteral("Geology");
  type.Options = 5;
  attributes->SetFromObjectType(type);
  EXPECT_TRUE(attributes->Defined());
  EXPECT_EQ(attributes->ObjectTypeDescription()->DisplayName(), QStringLiteral("Geology"));
  EXPECT_EQ(attributes->ObjectTypeDescription()->Options(), 5u);
  EXPECT_TRUE(attributes->LineAttributes()->Description()->GetPVString(1).isEmpty()) << "reset";
  auto lines = TGClass_TableStructure::CreateRoot();
  lines->Description()->SetPVString(1, QStringLiteral("LINES"));
  auto polys = TGClass_TableStructure::CreateRoot();
  polys->Description()->SetPVString(1, QStringLiteral("POLYS"));
  // The first number selects the attribute table: 2 for lines and 1 for polylines. The entry for 3
  // changes neither of them, and the order of the list does not matter.
  type.AttributeTables = {{2, lines.get()}, {1, polys.get()}, {3, lines.get()}};
  attributes->SetFromObjectType(type);
  EXPECT_EQ(attributes->LineAttributes()->Description()->GetPVString(1), QStringLiteral("LINES"));
  EXPECT_EQ(attributes->PolylineAttributes()->Description()->GetPVString(1), QStringLiteral("POLYS"));

  // Through the installed look-up of object types.
  class TLookUp : public IQuarloAttributeObjectTypes {
   public:
    bool FindAttributeObjectType(const QString& Descriptor, TAttributeObjectType& ObjectType) const override {
      // Recorded before the decision, so refused descriptors are listed too. The list is mutable
      // because the interface method is const.
      Asked << Descriptor;
      if (Descriptor != u"HYDRO") return false;
      ObjectType.Descriptor = Descriptor;
      ObjectType.DisplayName = QStringLiteral("Hydrogeology");
      ObjectType.AttributeTables = {{1, Tables}};
      return true;
    }
    TGClass_TableStructure* Tables = nullptr;
    mutable QStringList Asked;
  } lookUp;
  lookUp.Tables = polys.get();
  // Renamed so that the polyline table taken over with HYDRO can be told from the "POLYS" set
  // before.
  polys->Description()->SetPVString(1, QStringLiteral("WELLS"));
  SetAttributeObjectTypes(&lookUp);
  EXPECT_FALSE(attributes->SetNewLTPDescriptor(QStringLiteral("UNKNOWN")));
  EXPECT_EQ(attributes->ObjectTypeDescription()->Descriptor(), QStringLiteral("GEOL")) << "unchanged";
  EXPECT_EQ(attributes->LineAttributes()->Description()->GetPVString(1), QStringLiteral("LINES"));
  EXPECT_TRUE(attributes->SetNewLTPDescriptor(QStringLiteral("HYDRO")));
  EXPECT_EQ(lookUp.Asked, QStringList({QStringLiteral("UNKNOWN"), QStringLiteral("HYDRO")}));
  EXPECT_EQ(attributes->ObjectTypeDescription()->Descriptor(), QStringLiteral("HYDRO"));
  EXPECT_EQ(attributes->ObjectTypeDescription()->DisplayName(), QStringLiteral("Hydrogeology"));
  // The look-up does not fill in Options, so the 5 of the earlier type must not survive.
  EXPECT_EQ(attributes->ObjectTypeDescription()->Options(), 0u);
  EXPECT_TRUE(attributes->LineAttributes()->Description()->GetPVString(1).isEmpty()) << "no line table: reset";
  EXPECT_EQ(attributes->PolylineAttributes()->Description()->GetPVString(1), QStringLiteral("WELLS"));
  // The installed pointer is global and lookUp is a local object, so it has to be withdrawn before
  // the test ends.
  SetAttributeObjectTypes(nullptr);
  EXPECT_FALSE(attributes->SetNewLTPDescriptor(QStringLiteral("HYDRO"))) << "no look-up installed";

  auto link = TGClass_GraphicObjectLink::CreateRoot();
  EXPECT_EQ(link->MFrameObjIndex(), 1);
  EXPECT_EQ(link->QueryName(), QStringLiteral("->UTQREP"));
  auto* line = AddItemOf<TGClass_DrawLine>(Tree());
  EXPECT_FALSE(line->ATTRIBUTES_Defined()) << "the graphic offers none";
}

}  // namespace

#include "objectmodel/Quarlo.Streams.h"

namespace {

// A graphic document in its first calculation.
class TGClass_GeoFirstCalcGraphic : public TGClass_GeoGraphic {
  QUARLO_CLASS(TGClass_GeoFirstCalcGraphic, TGClass_GeoGraphic)
 public:
  // Holds the graphic in the state in which texts of old documents are moved, so that the stream
  // level alone decides in the test below.
  bool IsInFirstCalculation() override { return true; }

 protected:
  TGClass_GeoFirstCalcGraphic() = default;
};

TEST_F(TextSymbolLine, VerticalTextOfAnOldDocumentMovesAtItsPrimaryCalculation) {
  RegisterQuarloClassTable({{TGClass_GeoFirstCalcGraphic::StaticClass(), QuarloNoForms, 60115}});
  auto old = TGClass_GeoFirstCalcGraphic::CreateRoot();
  old->UsePage();
  // Places the same upright text in the given graphic and returns where it stands after one
  // calculation. Each call adds a new text, so no earlier move carries over.
  auto place = [&](TGClass_GeoGraphic* g) {
    auto* t = AddItemOf<TGClass_DrawText>(g->Elements());
    t->Font()->TextMeasurer = &measurer;
    t->TextParams()->SetText(QStringLiteral("abcdefghij"));  // 100 x 20
    t->Font()->SetFontAngle(900);
    t->GetBasic()->SetXPos(500);
    t->GetBasic()->SetYPos(500);
    t->CalcDraw(nullptr);
    return t->GetBasic()->XYPos();
  };
  // The entry is shared by the whole program. Its level is lowered for one placement and put back
  // at once, so that the second placement in the same graphic counts as current.
  TStmIdfEntry* idf = FindStmIdfEntry(u"Quarlo20-CADGRF");
  const quint8 saved = idf->Idf.STM_LVLo;
  idf->Idf.STM_LVLo = 12;
  const QPoint moved = place(old.get());
  idf->Idf.STM_LVLo = saved;
  const QPoint current = place(old.get());
  const QPoint normal = place(graphic.get());
  EXPECT_EQ(normal, QPoint(500, 400)) << "left alignment point kept: the text grows upwards";
  EXPECT_EQ(current, normal) << "a current document does not move";
  // W and H are those of the unrotated text, 100 and 20, so both shifts are 50 - 10 = 40. They
  // start from the normal position (500, 400), which itself lies 100 above the given point.
  EXPECT_EQ(moved, QPoint(540, 440)) << "left, top: XPos += W/2 - H/2, then YPos += W/2 - H/2";
}

}  // namespace
