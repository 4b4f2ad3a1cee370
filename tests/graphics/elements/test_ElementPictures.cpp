// Pictures of elements on a 96-pixel-per-inch page, compared with their committed references
// with the tolerance of the symbol pictures: rectangles and circles with brush and vector
// signs, transparent and rounded; selection handles with anchor and position points and a
// fixed element's colour; the error frame of an element without data.
#include <functional>
#include <vector>

#include "ElementTestSupport.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_RtfText.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/primitives/ReferencePictureSupport.h"

using namespace elementtest;

namespace {

// 1600 x 1000 page units (0.1 mm) at 96 pixels per inch.
constexpr qint32 kPageW = 1600, kPageH = 1000;
// An inch is 254 tenths of a millimetre, so 1600 x 1000 units at 96 pixels per inch give about 605
// x 378 pixels. The same size feeds both the image and the mapping in world, so the two can't
// drift apart.
const QSize kPictureSize(MulDiv(kPageW, 96, 254), MulDiv(kPageH, 96, 254));

// Each test adds elements to a tree, draws it with DrawAll into an image through world, checks a
// few exact pixels and then compares the whole image with its reference. The pixel checks name the
// feature that broke, which the overall count of differing pixels can't do.
class ElementPictures : public ElementTest {
 protected:
  // The base fixture is set up first; the pen styles, brush styles and signs that the elements
  // refer to by number follow. TearDown releases these three in the reverse order, so every test
  // starts with freshly filled ones.
  void SetUp() override {
    ElementTest::SetUp();
    InitStdPenStyles();
    InitStdBrushStyles();
    InstallTestSignLibrary();
    // The clip rectangle is in page units and spans the whole page, so nothing placed on it is cut
    // off.
    options.ClipRect = TIntRect{0, 0, kPageW, kPageH};
  }
  void TearDown() override {
    FreeSignRegistry();
    FreeStdBrushStyles();
    FreeStdPenStyles();
  }
  // x and y are the left top corner in page units: Rect(80, 80, 300, 300) reaches to 380 on both
  // axes. The pointer is borrowed; no test here frees it.
  TGClass_DrawRectangle* Rect(qint32 x, qint32 y, qint32 w, qint32 h) {
    auto* r = AddItemOf<TGClass_DrawRectangle>(Tree());
    r->SetElementPosition(x, y, w, h);
    return r;
  }
  // x and y are the centre, not a corner: Circle(230, 670, 150) spans 80 to 380 across and 520 to
  // 820 down.
  TGClass_DrawCircle* Circle(qint32 x, qint32 y, qint32 radius) {
    auto* c = AddItemOf<TGClass_DrawCircle>(Tree());
    c->GetBasic()->SetXPos(x);
    c->GetBasic()->SetYPos(y);
    c->SetRadius(radius);
    // The extents depend on position and radius, so they are set after both. A test that changes
    // either one later has to call this again.
    c->SetExtention();
    return c;
  }
  // Colours are written as 0xBBGGRR, the reverse of qRgb: 0xFF0000 is blue and 0x00FFFF is yellow.
  // The style number goes into the first main sign, back is the ground and color is the drawn
  // pattern.
  static void Brush(TGClass_GraphicElementar* e, quint16 style, TColorRef back, TColorRef color) {
    TGClass_GraphicSign* sign = QuarloCast<TGClass_SignOutLine>(e->GetSignOutLine())->Sign();
    sign->SignDefs()->MainSign1()->SetIndex(style);
    sign->Colors()->SetBackColor(back);
    sign->Colors()->SetSignColor(color);
  }
  static TGClass_SignOutLine* Outline(TGClass_GraphicElementar* e) {
    return QuarloCast<TGClass_SignOutLine>(e->GetSignOutLine());
  }
  QImage Render(const TScene& scene) const { return RenderScene(scene, kPictureSize); }
  // A negative count means that there was no reference to compare with. Otherwise up to a
  // thousandth of the pixels may differ, about 228 of the 605 x 378. Both are EXPECT checks, so a
  // negative count fails the first and passes the second.
  void Compare(const QImage& image, const char* name) const {
    const QString n = QString::fromLatin1(name);
    const int differing =
        ::CompareWithReference(image, QStringLiteral("graphics/elements/") + n, QStringLiteral("elements-") + n, 60);
    EXPECT_GE(differing, 0) << name << ": no reference picture";
    EXPECT_LE(differing, image.width() * image.height() / 1000) << name;
  }
  // The first four values describe the page and the next four the picture, in the same order: page
  // height 1000 pairs with pixel row 378, page width 1600 with pixel column 605, and the zeros
  // with each other. ConWX and ConWY use this to turn page units into pixels.
  const TWO_System world{0, double(kPageH), double(kPageW), 0, 0, kPictureSize.height(), kPictureSize.width(),
                         0, false,          UnFit};
  TQL_DrawOptions options;
};

TEST_F(ElementPictures, RectanglesAndCircles) {
  TGClass_DrawRectangle* hatched = Rect(80, 80, 300, 300);
  Brush(hatched, 3, 0x00FFFF, 0xFF0000);
  TGClass_DrawRectangle* grid = Rect(460, 80, 300, 300);
  UseVectorSign(Outline(grid)->Sign(), 7, 0xFFFFFF, 0x0000FF);
  // The ground is added before the dots that cover it, and the band before the circle that covers
  // it. The transparent signs need something beneath them, so keep this order when elements are
  // added or moved.
  TGClass_DrawRectangle* ground = Rect(840, 160, 300, 140);
  Brush(ground, 1, 0xFFFFFF, 0x40C040);
  Outline(ground)->OutLine()->SetStyle(0);
  TGClass_DrawRectangle* dots = Rect(840, 80, 300, 300);
  UseVectorSign(Outline(dots)->Sign(), 1, 0xFFFFFF, 0);
  Outline(dots)->Sign()->Colors()->SetTransparent(true);
  TGClass_DrawRectangle* rounded = Rect(1220, 80, 300, 300);
  Brush(rounded, 1, 0xFFFFFF, 0x2080FF);
  rounded->Rounded = true;

  TGClass_DrawCircle* diag = Circle(230, 670, 150);
  Brush(diag, 4, 0xFFFFFF, 0x008000);
  TGClass_DrawCircle* lines = Circle(610, 670, 150);
  UseVectorSign(Outline(lines)->Sign(), 6, 0xE0E0E0, 0xFF0000);
  TGClass_DrawRectangle* band = Rect(840, 630, 300, 80);
  Brush(band, 1, 0xFFFFFF, 0x808080);
  Outline(band)->OutLine()->SetStyle(0);
  TGClass_DrawCircle* see = Circle(990, 670, 150);
  Brush(see, 5, 0xFFFFFF, 0x800080);
  Outline(see)->Sign()->Colors()->SetTransparent(true);
  TGClass_DrawCircle* ring = Circle(1370, 670, 150);
  Brush(ring, 0, 0xFFFFFF, 0);
  Outline(ring)->OutLine()->SetColor(0x0000FF);
  Outline(ring)->OutLine()->SetWidthHMM(60);

  const QImage image = Render([&](TDeviceContext& dc) { Tree()->DrawAll(&dc, nullptr, world, options); });
  // Spot checks: the hatch colour inside the first rectangle, the background of the band
  // through the transparent hatch, white outside the circles.
  auto hasColour = [&](const QRect& area, QRgb colour) {
    // A QRect made from two points contains both of them, so the loops run up to and including
    // bottom and right. One exact match is enough, because the test doesn't know on which pixels a
    // hatch line falls.
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.pixel(x, y) == colour) return true;
    return false;
  };
  const auto px = [&](qint32 x, qint32 y) { return QPoint(world.ConWX(x), world.ConWY(y)); };
  // The sign colour 0xFF0000 must appear as pure blue, and the next check wants the back colour
  // 0x00FFFF as yellow. Finding both in the same area shows that the hatch is neither missing nor
  // a solid fill.
  EXPECT_TRUE(hasColour(QRect(px(150, 150), px(250, 250)), qRgb(0, 0, 255)));
  EXPECT_TRUE(hasColour(QRect(px(150, 150), px(250, 250)), qRgb(255, 255, 0)));
  // This area lies inside the band (840 to 1140 by 630 to 710) and also inside the circle: its
  // corners are about 92 units from the centre, well within the radius of 150. So the grey found
  // here has to come through the hatch.
  EXPECT_TRUE(hasColour(QRect(px(900, 650), px(1080, 690)), qRgb(128, 128, 128)));
  // The area is inside the ground rectangle and under the transparent dots. The colour 0x40C040
  // has equal red and blue parts, so it reads the same in both byte orders.
  EXPECT_TRUE(hasColour(QRect(px(880, 200), px(1100, 260)), qRgb(0x40, 0xC0, 0x40)));
  // The point is 140 units left of and 140 above the centre of the first circle, about 198 away.
  // It is inside the square around the circle but beyond the radius of 150, so a fill that ignored
  // the round shape would colour it.
  EXPECT_EQ(image.pixel(px(90, 530)), qRgb(255, 255, 255));
  Compare(image, "rectangles-circles");
}

TEST_F(ElementPictures, SelectionHandlesAnchorAndPositionPoints) {
  graphic->UsePage();
  // The two points are switched on in the general graphic options, not in the fixture's draw
  // options that are passed to DrawAll.
  GraphicOptions().ShowAnchorPoint = true;
  GraphicOptions().ShowPositionPoint = true;
  TGClass_DrawRectangle* plain = Rect(120, 120, 400, 300);
  plain->GetBasic()->SetAnchorType(at_Right);
  TGClass_DrawRectangle* fixed = Rect(680, 120, 400, 300);
  // The fixed style is what makes SelectionColor return the colour for fixed elements; the other
  // three elements do without it.
  fixed->AddStyle(gs_Fixed);
  fixed->GetBasic()->SetAnchorType(at_Bottom);
  TGClass_DrawCircle* circle = Circle(1340, 270, 150);
  circle->GetBasic()->SetAnchorType(at_Center);
  TGClass_DrawRectangle* other = Rect(120, 560, 960, 300);
  other->GetBasic()->SetAnchorType(at_LeftTop);
  // The list names its element type because the four pointers have two different classes, from
  // which no common type could be deduced.
  for (TGClass_GraphicElementar* e : QList<TGClass_GraphicElementar*>{plain, fixed, circle, other})
    e->SetSelection(nullptr, world, 0, false, true);
  EXPECT_EQ(fixed->SelectionColor(), GraphicOptions().FixedSelectionColor);

  const QImage image = Render([&](TDeviceContext& dc) {
    Tree()->DrawAll(&dc, nullptr, world, options);
    // The handles are drawn in a second pass, after the whole tree, so that no element can paint
    // over the handles of another one.
    for (TGClass_GraphicElementar* e : Tree()->AllElements().ToList()) e->DrawSelection(&dc, world, 0, false);
  });
  const auto px = [&](qint32 x, qint32 y) { return image.pixel(world.ConWX(x), world.ConWY(y)); };
  // The point (120, 420) is the left bottom corner of the first rectangle: 120 + 300 down. It
  // carries neither the anchor nor the position point, so it shows the plain handle colour.
  EXPECT_EQ(px(120, 420), ColorRefToQColor(GraphicOptions().DefaultSelectionColor).rgb());
  // With the anchor at_Right the anchor point sits on the right top corner, 120 + 400 = 520 across
  // and still 120 down. The position point checked next stays on the left top corner.
  EXPECT_EQ(px(520, 120), ColorRefToQColor(GraphicOptions().AnchorPointColor).rgb());
  EXPECT_EQ(px(120, 120), ColorRefToQColor(GraphicOptions().PositionPointColor).rgb());
  // This is the right top corner of the fixed rectangle, 680 + 400 = 1080 across. Its anchor is
  // at_Bottom, so this corner shows a plain handle in the fixed colour.
  EXPECT_EQ(px(1080, 120), ColorRefToQColor(GraphicOptions().FixedSelectionColor).rgb());
  Compare(image, "selection");
}

TEST_F(ElementPictures, ErrorFrameOfAnElementWithoutData) {
  TGClass_GeoElement* failed = Add(200, 200, 500, 400);
  // An element that draws itself but whose calculation did not succeed gets the blue error frame.
  failed->UseDrawElements = true;
  failed->CalcOK = false;
  // The second element is grey on white and adds no blue, so the blue counted below belongs to the
  // error frame alone.
  TGClass_DrawRectangle* drawn = Rect(900, 200, 500, 400);
  Brush(drawn, 12, 0xFFFFFF, 0x404040);
  const QImage image = Render([&](TDeviceContext& dc) { Tree()->DrawAll(&dc, nullptr, world, options); });
  const QImage none = Render([&](TDeviceContext& dc) {
    // A copy is changed, so the fixture's options stay as they are. The first picture relies on
    // NoDataScreen being on by default.
    TQL_DrawOptions quiet = options;
    quiet.NoDataScreen = false;
    Tree()->DrawAll(&dc, nullptr, world, quiet);
  });
  int blue = 0, blueWithout = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      blue += image.pixel(x, y) == qRgb(0, 0, 255);
      blueWithout += none.pixel(x, y) == qRgb(0, 0, 255);
    }
  // The lower bound leaves room for small changes in how the frame is drawn, while the picture
  // without it must not hold a single blue pixel.
  EXPECT_GT(blue, 100);
  EXPECT_EQ(blueWithout, 0);
  Compare(image, "error-frame");
}

TEST_F(ElementPictures, Texts) {
  graphic->UsePage();
  // Angles are in tenths of a degree, as the texts themselves say: 450 is 45 degrees and 2700 is
  // 270. The helper sets what all the texts share; frames, widths and colours are set by the
  // caller afterwards.
  auto text = [&](const QString& t, qint32 x, qint32 y, qint32 angle, quint16 align = 0) {
    auto* e = AddItemOf<TGClass_DrawText>(Tree());
    e->TextParams()->SetText(t);
    e->Font()->SetFontSize(12);
    e->Font()->SetFontAngle(angle);
    e->Font()->SetTextAlign(align);
    e->GetBasic()->SetXPos(x);
    e->GetBasic()->SetYPos(y);
    return e;
  };
  TGClass_DrawText* wrapped = text(QStringLiteral("A wrapped text of several words in a frame"), 60, 60, 0);
  wrapped->TextParams()->SetWordBreak(true);
  // Word break needs a width to break at; these 360 units make the sentence run over several
  // lines.
  wrapped->GetBasic()->SetXWide(360);
  wrapped->TextFrame()->TextBorder()->SetStyle(1);
  wrapped->TextFrame()->SetMargins(10, 10, 10, 10);
  // The back colour shows only when the font is not transparent, so the two are set together here
  // and below.
  wrapped->Font()->SetTransparent(false);
  wrapped->Font()->SetBackColor(0xC0FFFF);
  TGClass_DrawText* oblique = text(QStringLiteral("Oblique 45"), 600, 120, 450);
  oblique->Font()->SetTransparent(false);
  oblique->Font()->SetBackColor(0xFFE0C0);
  oblique->Font()->SetFontColor(0x800000);
  text(QStringLiteral("Up 90"), 1000, 330, 900);
  TGClass_DrawText* down = text(QStringLiteral("Upside down 180"), 1500, 200, 1800);
  down->TextFrame()->TextBorder()->SetStyle(1);
  down->TextFrame()->TextBorder()->SetColor(0x0000FF);
  text(QStringLiteral("Down 270"), 1150, 80, 2700);
  TGClass_DrawText* bold = text(QStringLiteral("Bold, red, two\\lines on grey"), 60, 560, 0);
  bold->Font()->SetFontBold(true);
  bold->Font()->SetFontColor(0x0000FF);
  bold->Font()->SetTransparent(false);
  bold->Font()->SetBackColor(0xD0D0D0);
  // The helper stores the RTF source like any other text; SetAsRTF then makes the element read it
  // as formatted text instead of showing the markup.
  TGClass_DrawText* rich = text(PlainTextToRTF(QString(), QStringLiteral("Rich text in a frame")), 700, 560, 0);
  rich->TextParams()->SetAsRTF(true);
  rich->GetBasic()->SetXWide(600);
  rich->TextFrame()->TextBorder()->SetStyle(1);
  // The layout is calculated after all the setters, because the widths, frames and fonts set since
  // text() returned change the extents.
  for (TGClass_GraphicElementar* e : Tree()->AllElements().ToList()) e->CalcDraw(nullptr);
  const QImage image = Render([&](TDeviceContext& dc) { Tree()->DrawAll(&dc, nullptr, world, options); });
  const auto px = [&](qint32 x, qint32 y) { return image.pixel(world.ConWX(x), world.ConWY(y)); };
  // The point is just inside the left top corner, where the margin keeps the letters away. The
  // back colour 0xC0FFFF reads as red FF, green FF, blue C0.
  EXPECT_EQ(px(wrapped->ExtR.Left + 2, wrapped->ExtR.Top + 2), qRgb(0xFF, 0xFF, 0xC0)) << "wrapped background";
  Compare(image, "texts");
}

TEST_F(ElementPictures, LinesAndPolylines) {
  graphic->UsePage();
  auto line = [&](qint32 x1, qint32 y1, qint32 x2, qint32 y2, TColorRef c) {
    auto* l = AddItemOf<TGClass_DrawLine>(Tree());
    // Sizes may be negative or zero: the line from (60, 300) to (400, 60) gets width 340 and
    // height -240, and the upright one from (230, 40) to (230, 320) gets width 0.
    l->SetElementRectangle(TIntRect{x1, y1, x2 - x1, y2 - y1});  // position and size
    l->LineOutLine()->Line()->SetColor(c);
    l->LineOutLine()->Line()->SetWidthHMM(30);
    return l;
  };
  line(60, 60, 400, 300, 0x000000);
  line(60, 300, 400, 60, 0xFF0000);
  line(230, 40, 230, 320, 0x008000);
  auto poly = [&](const QList<QPoint>& knots, TQuarloPolyCurveType type) {
    auto* p = AddItemOf<TGClass_DrawPolyLine>(Tree());
    for (const QPoint& k : knots) p->PolyPoints()->AddSimplePoint(k);
    p->PolyCurve()->SetPolyCurveType(type);
    // Both the knots and the curve type shape the outline, so the extents are set after the two of
    // them.
    p->SetExtention();
    return p;
  };
  const QList<QPoint> zigzag{{0, 0}, {100, 200}, {200, 0}, {300, 200}};
  // Moves the same zigzag to a free place on the page: shifted(500, 80) gives (500, 80), (600,
  // 280), (700, 80) and (800, 280). The curve types can thus be compared on equal knots.
  auto shifted = [&](qint32 dx, qint32 dy) {
    QList<QPoint> r;
    for (const QPoint& p : zigzag) r << p + QPoint(dx, dy);
    return r;
  };
  poly(shifted(500, 80), tgpdt_linear);
  poly(shifted(900, 80), tgpdt_spline)->SignOutLine()->OutLine()->SetColor(0x0000FF);
  poly(shifted(1250, 80), tgpdt_bezier)->SignOutLine()->OutLine()->SetColor(0x008080);
  // The first knot is not repeated at the end; the fill itself joins the last one to it. Ground
  // and sign get the same colour, so the check at (300, 700), inside the four knots, doesn't
  // depend on the pattern.
  TGClass_DrawPolyLine* filled = poly({{100, 500}, {400, 450}, {450, 800}, {150, 900}}, tgpdt_linear);
  filled->SignOutLine()->Sign()->SignDefs()->MainSign1()->SetIndex(1);
  filled->SignOutLine()->Sign()->Colors()->SetBackColor(0x80FF80);
  filled->SignOutLine()->Sign()->Colors()->SetSignColor(0x80FF80);
  TGClass_DrawPolyLine* knots = poly(shifted(600, 550), tgpdt_linear);
  TGClass_DrawPolyLine* splineKnots = poly(shifted(1100, 550), tgpdt_spline);
  // Number 2 is made the active knot, so the first one, at (600, 550), keeps the ordinary marker
  // grey that is checked below.
  knots->ActSelPunkt = 2;
  // The knots are switched on in a copy used for DrawSelKnoten alone; DrawAll gets the plain
  // options. The markers are drawn after the tree and so lie on top of the lines.
  TQL_DrawOptions withKnots = options;
  withKnots.PolyKnoten = true;
  const QImage image = Render([&](TDeviceContext& dc) {
    Tree()->DrawAll(&dc, nullptr, world, options);
    knots->DrawSelKnoten(dc, world, withKnots, sdm_Overlay);
    splineKnots->DrawSelKnoten(dc, world, withKnots, sdm_Overlay);
  });
  const auto px = [&](qint32 x, qint32 y) { return image.pixel(world.ConWX(x), world.ConWY(y)); };
  EXPECT_EQ(px(300, 700), qRgb(0x80, 0xFF, 0x80)) << "closed polygon filled";
  EXPECT_EQ(px(600, 550), qRgb(0x40, 0x40, 0x40)) << "knot marker";
  Compare(image, "lines-polylines");
}

TEST_F(ElementPictures, Symbols) {
  InitSymbolRegistry();
  graphic->UsePage();
  // The picture shows at most twelve symbols and fewer if the library holds fewer, so no number
  // beyond its end is asked for.
  const qint32 count = std::min<qint32>(12, SymbolRegistry()->FindSymbolLib(QStringLiteral("quardef"))->SymbolCount());
  for (qint32 i = 0; i < count; ++i) {
    auto* s = AddItemOf<TGClass_DrawSymbol>(Tree());
    // Symbols are numbered from 1 while the loop starts at 0. In each group of four the last one
    // is turned: i = 3, 7 and 11.
    s->Symbol()->SymbolDefs()->SetIndex(quint16(i + 1));
    s->Symbol()->SymbolDefs()->SetSymbolAngle(quint16(i % 4 == 3 ? 450 : 0));
    // Six symbols to a row: i = 7 is column 1 of row 1, so x = 150 + 250 = 400 and y = 250 + 450 =
    // 700. Odd ones are wider than high, which shows how a symbol fits an uneven box.
    s->GetBasic()->SetXPos(150 + (i % 6) * 250);
    s->GetBasic()->SetYPos(250 + (i / 6) * 450);
    s->GetBasic()->SetXWide(i % 2 ? 201 : 151);
    s->GetBasic()->SetYWide(151);
    s->SetExtention();
  }
  const QImage image = Render([&](TDeviceContext& dc) { Tree()->DrawAll(&dc, nullptr, world, options); });
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  // Guards against a picture that is blank or nearly so, whatever the reference looks like.
  EXPECT_GT(dark, 200);
  Compare(image, "symbols");
  FreeSymbolRegistry();
}

// What a draw keeps of its layout (the text extents) is dropped by every change that alters
// it: a tree drawn, changed and drawn again looks like a copy of it made after the change
// and drawn once (the layout of a text depends on its size before, which it keeps aligned).
TEST_F(ElementPictures, ChangesAfterADrawAreDrawn) {
  InitSymbolRegistry();
  graphic->UsePage();
  struct TStep {
    const char* Name;
    std::function<void(TGClass_DrawText*, TGClass_DrawSymbol*)> Change;
    bool Shows = true;  // false: the change alone looks the same on a white page
  };
  // Most font steps use a setter alone, so the next draw itself has to notice that its layout is
  // out of date. The text and symbol size steps recalculate explicitly. A new step goes into this
  // sequence and acts on the result of all earlier ones.
  const std::vector<TStep> steps{
      {"font size", [](TGClass_DrawText* t, TGClass_DrawSymbol*) { t->Font()->SetFontSize(20); }},
      {"font angle", [](TGClass_DrawText* t, TGClass_DrawSymbol*) { t->Font()->SetFontAngle(900); }},
      {"bold", [](TGClass_DrawText* t, TGClass_DrawSymbol*) { t->Font()->SetFontBold(true); }},
      {"alignment", [](TGClass_DrawText* t, TGClass_DrawSymbol*) { t->Font()->SetTextAlign(2); }, false},
      {"text", [](TGClass_DrawText* t, TGClass_DrawSymbol*) {
         t->TextParams()->SetText(QStringLiteral("Another, longer text"));
         t->CalcDraw(nullptr);
       }},
      {"word break", [](TGClass_DrawText* t, TGClass_DrawSymbol*) {
         t->TextParams()->SetWordBreak(true);
         t->GetBasic()->SetXWide(200);
       }},
      {"text moved", [](TGClass_DrawText* t, TGClass_DrawSymbol*) { t->MoveBy(120, 80); }},
      {"symbol number", [](TGClass_DrawText*, TGClass_DrawSymbol* s) { s->Symbol()->SymbolDefs()->SetIndex(5); }},
      {"symbol angle", [](TGClass_DrawText*, TGClass_DrawSymbol* s) { s->Symbol()->SymbolDefs()->SetSymbolAngle(450); }},
      {"symbol colour", [](TGClass_DrawText*, TGClass_DrawSymbol* s) {
         s->Symbol()->SignOutLine()->OutLine()->SetColor(0x0000FF);
       }},
      {"symbol outline width", [](TGClass_DrawText*, TGClass_DrawSymbol* s) {
         s->Symbol()->SignOutLine()->OutLine()->SetWidthHMM(40);
       }},
      {"symbol transparent", [](TGClass_DrawText*, TGClass_DrawSymbol* s) {
         s->Symbol()->SignOutLine()->Sign()->Colors()->SetTransparent(true);
       }, false},
      {"symbol size", [](TGClass_DrawText*, TGClass_DrawSymbol* s) {
         s->GetBasic()->SetXWide(301);
         s->SetExtention();
       }},
      {"symbol moved", [](TGClass_DrawText*, TGClass_DrawSymbol* s) { s->MoveBy(-150, 100); }},
  };
  // Makes the starting state and returns borrowed pointers to its two elements; they stay valid as
  // long as the graphic passed in.
  auto build = [](TGClass_GeoGraphic& g) {
    auto* t = AddItemOf<TGClass_DrawText>(g.Elements());
    t->TextParams()->SetText(QStringLiteral("Changed text"));
    t->Font()->SetFontSize(12);
    t->Font()->SetTransparent(false);  // the extents show as the background and the frame
    t->Font()->SetBackColor(0xD0D0D0);
    t->TextFrame()->TextBorder()->SetStyle(1);
    t->GetBasic()->SetXPos(200);
    t->GetBasic()->SetYPos(300);
    t->CalcDraw(nullptr);
    auto* s = AddItemOf<TGClass_DrawSymbol>(g.Elements());
    s->Symbol()->SymbolDefs()->SetIndex(2);
    s->GetBasic()->SetXPos(1100);
    s->GetBasic()->SetYPos(500);
    s->GetBasic()->SetXWide(201);
    s->GetBasic()->SetYWide(201);
    s->SetExtention();
    return std::pair{t, s};
  };
  auto render = [&](TGClass_GeoGraphic& g) {
    return Render([&](TDeviceContext& dc) { g.Elements()->DrawAll(&dc, nullptr, world, options); });
  };
  auto kept = TGClass_GeoGraphic::CreateRoot();
  kept->UsePage();
  auto [keptText, keptSymbol] = build(*kept);
  QImage before = render(*kept);
  // The picture is thrown away; the draw makes sure that the kept layout has been used again
  // before the first change.
  render(*kept);  // a second draw of the same state
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].Name);
    steps[i].Change(keptText, keptSymbol);
    // The copy is taken after the change but before the kept tree is drawn again, so both start
    // from the same state. Text and symbol are added in the same order as in build.
    auto fresh = TGClass_GeoGraphic::CreateRoot();
    fresh->UsePage();
    AddItemOf<TGClass_DrawText>(fresh->Elements())->AssignClass(keptText);
    AddItemOf<TGClass_DrawSymbol>(fresh->Elements())->AssignClass(keptSymbol);
    const QImage changed = render(*kept);
    // The picture before is the one of the previous step, so this asks whether this single change
    // is visible, not the sum of all of them.
    if (steps[i].Shows) {
      EXPECT_NE(changed, before) << "the change shows";
    }
    // The two pictures must be equal to the pixel; no tolerance is needed, as both are drawn here
    // by the same code.
    EXPECT_EQ(changed, render(*fresh)) << "drawn as a copy made after the change";
    before = changed;
  }
  FreeSymbolRegistry();
}

}  // namespace
