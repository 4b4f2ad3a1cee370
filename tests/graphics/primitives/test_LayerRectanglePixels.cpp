// The layer rectangle of a borehole log column against the drawing it replaced: the
// background as a polygon of its four corners and each of the four edges as a line selecting
// a pen of its own. The rectangle now fills its background with one plain fill and selects
// each line's pen once; on a raster page and on a PDF page (rendered by poppler) every pixel
// must come out as before, whatever the colours, signs, pens, raster operation, clip, scale
// and turn of the world or the painter.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "ReferencePictureSupport.h"
#include "SignFillTestSupport.h"
#include "graphics/primitives/TG_LayerColumnFill.h"
#include "support/TestPictureFolder.h"

namespace {

// The raster image, the crop of the rendered PDF and the device side of the world systems below
// share this size; change them together.
constexpr QSize kPage(200, 160);

// Width applies to simple pens and WidthHMM to extended ones, so a specification normally sets
// just one of them. The default style 0 makes an empty specification a line that is not drawn.
struct TLineSpec {
  quint8 Style = 0;  // 0: no line
  TColorRef Color = 0;
  bool Extended = false;
  quint8 Width = 1;
  quint16 WidthHMM = 10;
};

// Shares in percent are left at their defaults, because the comparison uses dlogst_merge
// throughout.
TCodeSignRef Entry(qint32 Number, quint8 Quantity, TColorRef Back, TColorRef Sign) {
  TCodeSignRef e;
  e.Index = Number;
  e.Quantity = Quantity;
  e.BackColor = Back;
  e.SignColor = Sign;
  return e;
}

TLayerSign Layer(std::initializer_list<TCodeSignRef> Main) {
  TLayerSign s;
  s.Reset();
  for (const TCodeSignRef& e : Main) s.MainSigns[s.MainSignsC++] = e;
  return s;
}

// Stripes under the rectangle, so that raster operations and see-through signs have
// something to combine with.
void Underlay(QPainter& p) {
  // Stripes 8 pixels wide repeat every 16, which leaves as much bare paper as colour for the
  // raster operations to act on.
  for (int x = 0; x < kPage.width(); x += 16) p.fillRect(QRect(x, 0, 8, kPage.height()), QColor(90, 160, 210));
}

class LayerRectanglePixels : public SignFillTest {
 protected:
  // The line is a root object owned by the returned pointer. The drawing calls get it as a raw
  // pointer, so the caller must hold the result until both drawings are done.
  TQuarloPtr<TGClass_Line> MakeLine(const TLineSpec& S) {
    TQuarloPtr<TGClass_Line> l = TGClass_Line::CreateRoot();
    l->SetStyle(S.Style);
    l->SetColor(S.Color);
    l->SetExtendedPen(S.Extended);
    l->SetWidth(S.Width);
    l->SetWidthHMM(S.WidthHMM);
    return l;
  }

  // What the layer rectangle drew before, for the merged sign of one layer.
  void FormerRectangle(TDeviceContext& DC, const TWO_System& World, const TIntRect& OP, const TLayerSign& Sign,
                       TGClass_Line* Rand, TGClass_Line* Grenze, bool Transparent) {
    // The areas come from the same function that the tested fill is checked with above, so this
    // comparison concerns how an area is drawn and not how the layer is divided.
    for (const TLayerArea& a : LayerSignAreas(OP, Sign, dlogst_merge, true, 0)) {
      const TIntRect& r = a.Rect;
      // A transparent layer gets no background here, which matches the tested fill just for white.
      // A coloured one would be mixed with the ground, so a see-through case in the table must
      // keep 0xFFFFFF.
      if (!Transparent) {
        const QPolygon corners({QPoint(World.ConWX(r.Left), World.ConWY(r.Top)),
                                QPoint(World.ConWX(r.Right), World.ConWY(r.Top)),
                                QPoint(World.ConWX(r.Right), World.ConWY(r.Bottom)),
                                QPoint(World.ConWX(r.Left), World.ConWY(r.Bottom))});
        // The null pen keeps the polygon from drawing an outline of its own, which would add
        // pixels along the edges. Pen and brush are put back afterwards so that the edge lines
        // start from the device's former state.
        const TGdiPen oldPen = DC.SelectPen(CreateNullPen());
        const TGdiBrush oldBrush = DC.SelectBrush(CreateColorBrush(a.Sign.BackColor, false));
        DC.Polygon(corners);
        DC.SelectBrush(oldBrush);
        DC.SelectPen(oldPen);
      }
      // The sides come before the top and bottom, and this order must stay: where two pens meet in
      // a corner the later one wins when copying, and under exclusive or the corner pixel is
      // combined twice.
      if (Rand && Rand->Style() != 0) {
        Rand->DrawWorld(&DC, nullptr, World, 0, r.Left, r.Top, r.Left, r.Bottom);
        Rand->DrawWorld(&DC, nullptr, World, 0, r.Right, r.Top, r.Right, r.Bottom);
      }
      if (Grenze && Grenze->Style() != 0) {
        Grenze->DrawWorld(&DC, nullptr, World, 0, r.Left, r.Top, r.Right, r.Top);
        Grenze->DrawWorld(&DC, nullptr, World, 0, r.Left, r.Bottom, r.Right, r.Bottom);
      }
      // The signs go last and so lie over the background and the edges.
      Reg.FillWithHatch(&DC, World, TFillRegion::FromRect(r.Left, r.Top, r.Right, r.Bottom), QStringLiteral("TEST"),
                        a.Sign, Transparent, false, 1, 1, a.ColumnWidth, nullptr);
    }
  }
};

TEST_F(LayerRectanglePixels, OneFillAndOnePenPerLineLeaveThePixelsOfTheFormerDrawing) {
  const TColorRef sand = RGBColor(255, 230, 120), brown = RGBColor(120, 60, 0), red = RGBColor(220, 0, 0),
                  blue = RGBColor(0, 0, 200);
  // These cover one pen kind each: solid simple pens in several colours, one 3 wide, a dashed one,
  // an extended one sized by WidthHMM, and no line at all.
  const TLineSpec thin{1, 0}, thinRed{1, red}, thinBlue{1, blue}, thick{1, brown, false, 3}, dashed{2, blue},
      geometric{1, red, true, 1, 25}, none{};
  const TWO_System page = TWO_System::CreatePage(kPage.width(), kPage.height());
  const TWO_System zoomed(0, 240, 300, 0, 0, 160, 200, 0, false, UnFit);  // 1.5 world units a pixel
  const TWO_System enlarged(0, 64, 80, 0, 0, 160, 200, 0, false, UnFit);  // 2.5 pixels a world unit
  // The device's left and right are swapped, so world x 20 lands near 180 and the rectangle's left
  // edge is drawn to the right of its right edge.
  const TWO_System mirroredX(0, 160, 200, 0, 200, 160, 0, 0, false, UnFit);
  // Top and bottom are swapped in the same way: world y 20 lands near 140.
  const TWO_System mirroredY(0, 160, 200, 0, 0, 0, 200, 160, false, UnFit);
  // Turns about the page centre (100, 80). Qt applies the last call to a point first, so the
  // centre is moved to the origin, turned, and moved back.
  const auto turn = [](double Degrees) {
    QTransform t;
    t.translate(100, 80);
    t.rotate(Degrees);
    t.translate(-100, -80);
    return t;
  };
  // The left factor acts first: x becomes -x and then 200 - x, so 20 goes to 180 and the picture
  // stays on the page.
  const QTransform flip = QTransform::fromScale(-1, 1) * QTransform::fromTranslate(200, 0);
  // The two rectangles overlap from 100 to 130 across and 70 to 90 down, which gives a stepped
  // region instead of a plain box. For the unturned rectangle 20 to 170 by 20 to 130 it hides the
  // left, right and top edges and shows the bottom edge between 100 and 160.
  const QRegion clip = QRegion(QRect(40, 30, 90, 60)) + QRegion(QRect(100, 70, 60, 70));
  const struct {
    const char* what;
    TLayerSign sign;
    TLineSpec rand, grenze;
    const TWO_System* world;
    TIntRect op;
    int rop;
    bool clipped, transparent;
    QTransform turned;
  } cases[] = {
      {"plain colour, one thin pen", Layer({Entry(0, 1, sand, 0)}), thin, thin, &page, {20, 20, 170, 130},
       R2_COPYPEN, false, false, {}},
      {"plain colour, two pens", Layer({Entry(0, 1, sand, 0)}), thinRed, thinBlue, &page, {20, 20, 170, 130},
       R2_COPYPEN, false, false, {}},
      {"white, no edges", Layer({Entry(0, 1, 0xFFFFFF, 0)}), none, none, &page, {20, 20, 170, 130}, R2_COPYPEN,
       false, false, {}},
      {"dots, thick sides and no top or bottom", Layer({Entry(tsDot, 2, sand, brown)}), thick, none, &page,
       {20, 20, 170, 130}, R2_COPYPEN, false, false, {}},
      {"crosses, dashed sides, geometric top and bottom", Layer({Entry(tsCross, 1, sand, brown)}), dashed,
       geometric, &page, {20, 20, 170, 130}, R2_COPYPEN, false, false, {}},
      {"blocks split into halves", Layer({Entry(tsBlock, 5, sand, brown), Entry(tsDot, 1, 0xC0FFC0, blue)}), thin,
       thinRed, &page, {20, 20, 170, 130}, R2_COPYPEN, false, false, {}},
      {"see-through dots", Layer({Entry(tsDot, 1, 0xFFFFFF, brown)}), thin, thin, &page, {20, 20, 170, 130},
       R2_COPYPEN, false, true, {}},
      {"exclusive or", Layer({Entry(0, 1, sand, 0)}), thin, thin, &page, {20, 20, 170, 130}, R2_XORPEN, false,
       false, {}},
      {"not exclusive or, two pens", Layer({Entry(tsDash, 1, sand, brown)}), thinRed, thinBlue, &page,
       {20, 20, 170, 130}, R2_NOTXORPEN, false, false, {}},
      {"inverting", Layer({Entry(0, 1, sand, 0)}), thin, thin, &page, {20, 20, 170, 130}, R2_NOT, false, false, {}},
      {"clipped", Layer({Entry(tsCross, 1, sand, brown)}), thinRed, thin, &page, {20, 20, 170, 130}, R2_COPYPEN,
       true, false, {}},
      {"zoomed out", Layer({Entry(tsDot, 1, sand, brown)}), thin, thinBlue, &zoomed, {30, 30, 255, 195},
       R2_COPYPEN, false, false, {}},
      {"zoomed in, past the page", Layer({Entry(0, 1, sand, 0)}), geometric, thick, &enlarged, {5, 5, 95, 50},
       R2_COPYPEN, false, false, {}},
      {"mirrored across", Layer({Entry(tsCross, 1, sand, brown)}), thinRed, thinBlue, &mirroredX,
       {20, 20, 170, 130}, R2_COPYPEN, false, false, {}},
      {"mirrored upside down", Layer({Entry(0, 1, sand, 0)}), thinRed, thinBlue, &mirroredY, {20, 20, 170, 130},
       R2_XORPEN, true, false, {}},
      {"a turned painter", Layer({Entry(tsDash, 1, sand, brown)}), thin, thinRed, &page, {40, 30, 150, 120},
       R2_COPYPEN, false, false, turn(30)},
      {"a painter turned upright", Layer({Entry(0, 1, sand, 0)}), thin, thinBlue, &page, {40, 30, 150, 120},
       R2_COPYPEN, true, false, turn(90)},
      {"a mirroring painter", Layer({Entry(0, 1, sand, 0)}), thinRed, thinBlue, &page, {20, 20, 170, 130},
       R2_NOTXORPEN, false, false, flip},
      {"an empty rectangle", Layer({Entry(0, 1, sand, 0)}), thin, thin, &page, {60, 60, 60, 100}, R2_COPYPEN,
       false, false, {}},
  };

  // The PDF half runs only where this program is installed; without it the raster comparison still
  // covers every case.
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  QDir().mkpath(TestPictureFolder());
  int n = 0;
  for (const auto& c : cases) {
    // Counts from 1. It names the PDF files of a case and selects the sixth one, the layer split
    // into halves, for the saved pictures, so a case inserted before that one shifts the choice.
    ++n;
    // Both drawings use the same two line objects, so a difference cannot come from their
    // settings.
    TQuarloPtr<TGClass_Line> rand = MakeLine(c.rand), grenze = MakeLine(c.grenze);
    using TDraw = std::function<void(TDeviceContext&)>;
    const TDraw former = [&](TDeviceContext& dc) {
      FormerRectangle(dc, *c.world, c.op, c.sign, rand.get(), grenze.get(), c.transparent);
    };
    // The merge type and the colour flag match those in FormerRectangle; both sides must change
    // together.
    const TDraw now = [&](TDeviceContext& dc) {
      Reg.DINFillRect(&dc, nullptr, *c.world, 0, QString(), false, c.op, QStringLiteral("TEST"), c.sign, 1,
                      rand.get(), grenze.get(), true, c.transparent, false, dlogst_merge, 0);
    };
    // Runs after the stripes are painted, so turn, raster operation and clip affect the rectangle
    // alone and the ground is the same in every case.
    const auto prepare = [&](QPainter& p, TDeviceContext& dc) {
      p.setTransform(c.turned);
      dc.SetROP2(c.rop);
      if (c.clipped) dc.SelectClipRegion(clip);
    };
    const auto raster = [&](const TDraw& draw) {
      QImage image = BlankPage(kPage);
      QPainter p(&image);
      Underlay(p);
      TPainterDC dc(p);
      prepare(p, dc);
      draw(dc);
      return image;
    };
    const QImage before = raster(former), after = raster(now);
    // Two blank pages would be equal as well, which is why the next check compares with the bare
    // stripes. The empty rectangle is exempt from that one, as its left and right are both 60.
    EXPECT_EQ(DifferingPixels(before, after, 0), 0) << c.what << " (raster)";
    // The rectangle drew something where it should.
    if (c.op.Left != c.op.Right) { EXPECT_GT(DifferingPixels(before, raster([](TDeviceContext&) {}), 0), 0) << c.what; }
    if (n == 6) after.save(TestPictureFolder() + QStringLiteral("/LayerRectangleSplit.png"));

    if (pdftoppm.isEmpty()) continue;
    const auto pdf = [&](const TDraw& draw, const QString& name) {
      const QString file = temp.filePath(name + QStringLiteral(".pdf"));
      {
        // Writer and painter live in a block of their own: leaving it ends the painting and
        // completes the file before pdftoppm opens it.
        QPdfWriter writer(file);
        // The same 96 dots per inch are passed to pdftoppm, so one device unit of the writer
        // becomes one pixel of the rendering.
        writer.setResolution(96);
        QPainter p(&writer);
        Underlay(p);
        TPainterDC dc(p);
        prepare(p, dc);
        draw(dc);
      }
      QProcess render;
      // The -W and -H values cut the much larger PDF page down to the drawn 200 by 160 pixels.
      // With -singlefile the picture is called name.png without a page number, which is the name
      // loaded below.
      render.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-W"),
                              QString::number(kPage.width()), QStringLiteral("-H"), QString::number(kPage.height()),
                              QStringLiteral("-singlefile"), file, temp.filePath(name)});
      EXPECT_TRUE(render.waitForFinished(60000));
      // A missing picture loads as a null image and stays null through the conversion. The common
      // format keeps the comparison independent of how the PNG was stored.
      return QImage(temp.filePath(name + QStringLiteral(".png"))).convertToFormat(QImage::Format_RGB32);
    };
    const QImage pdfBefore = pdf(former, QStringLiteral("before%1").arg(n));
    const QImage pdfAfter = pdf(now, QStringLiteral("after%1").arg(n));
    // If rendering failed there is nothing to compare, so the test ends here instead of going on
    // with null images.
    ASSERT_FALSE(pdfBefore.isNull()) << c.what;
    EXPECT_EQ(pdfAfter.size(), kPage) << c.what;
    EXPECT_EQ(DifferingPixels(pdfBefore, pdfAfter, 0), 0) << c.what << " (PDF)";
    if (n == 6) pdfAfter.save(TestPictureFolder() + QStringLiteral("/LayerRectangleSplitPdf.png"));
  }
}

}  // namespace
