// A polyline handed points only to be drawn (SetDrawPoints) against the same polyline holding
// them as stored knots: the same pixels on a raster page (printer and screen), the same extent
// and closing, the same export blocks, and a stored form without them.
#include <QDir>
#include <QImage>
#include <cmath>

#include "ElementTestSupport.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "support/TestPictureFolder.h"

using namespace elementtest;

namespace {

// Fixture for drawing one polyline in two ways. The pen styles, brush styles and sign library are
// set up before a test makes an element, because Dress picks from them by index, and TearDown
// frees them in reverse order. Each test builds its polylines in the tree, gives them a look with
// Dress and then renders them through Draw or Exported.
class PolyLineDrawPoints : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    InitStdPenStyles();
    InitStdBrushStyles();
    InstallTestSignLibrary();
    graphic->UsePage();
  }
  void TearDown() override {
    FreeSignRegistry();
    FreeStdBrushStyles();
    FreeStdPenStyles();
  }
  // 10 page units a pixel.
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  // The vertical axis is not flipped: page y 2970 falls on pixel row 297 and page y 0 on row 0, so
  // page point (1000, 400) is pixel (100, 40).
  const TWO_System raster{0, 2970, 2100, 0, 0, 297, 210, 0, false, UnFit};
};

enum TFill { fillNone, fillSolid, fillBrushStyle, fillVector };

// Sets fill, outline and curve alike on both polylines of a pair, so that a difference in the
// output can only come from how the points were handed over. Colours hold red in the lowest byte:
// 0x0080C0F0 is read back from an image as red F0, green C0, blue 80.
void Dress(TGClass_DrawPolyLine* P, TFill Fill, TQuarloPolyCurveType Curve) {
  TGClass_SignOutLine* so = P->SignOutLine();
  TGClass_GraphicSign* sign = so->Sign();
  switch (Fill) {
    case fillNone:
      sign->SignDefs()->MainSign1()->SetIndex(0);
      sign->Colors()->SetBackColor(0xFFFFFF);
      break;
    case fillSolid:
      so->SetSolidSingleColor(0x0080C0F0);
      break;
    case fillBrushStyle:
      sign->SignDefs()->SetSignType(FTQL_Brush);
      sign->SignDefs()->MainSign1()->SetIndex(3);
      sign->Colors()->SetBackColor(0x00C0FFC0);
      sign->Colors()->SetSignColor(0x00004000);
      break;
    case fillVector:
      UseVectorSign(sign, 6, 0x00F0F0FF, 0x00800000);
      break;
  }
  so->OutLine()->SetStyle(1);
  so->OutLine()->SetColor(0x00203040);
  so->OutLine()->SetWidthHMM(3);
  P->PolyCurve()->SetPolyCurveType(Curve);
  P->PolyCurve()->SetSplineQuality(6);
}

// Starts from a fresh white image, so nothing of an earlier drawing can hide a difference. The
// size of 210 by 297 must match the pixel range of the raster system. Without an export parent the
// output goes to the device alone.
QImage Draw(TGClass_DrawPolyLine* P, const TWO_System& World, TQL_DestType Dest, quint8 Options) {
  QImage image(210, 297, QImage::Format_RGB32);
  image.fill(Qt::white);
  TPainterDC dc(image);
  TQL_DrawOptions options;
  options.OutDest = Dest;
  P->SimpleSignOutLineOut(&dc, nullptr, World, options, Options);
  return image;
}

// The counterpart of Draw: no device, only an export group. Comparing the saved bytes of the whole
// group covers its nested blocks as well as their order.
QByteArray Exported(TGClass_DrawPolyLine* P, const TWO_System& World, quint8 Options) {
  auto parent = TGClass_GrfExpGroup::CreateRoot();
  TQL_DrawOptions options;
  options.OutDest = QLDT_Printer;
  P->SimpleSignOutLineOut(nullptr, parent.get(), World, options, Options);
  return parent->SaveQuarloClassToBytes();
}

TEST_F(PolyLineDrawPoints, DrawTheKnotsTheyStandFor) {
  QPolygon zigzag;
  // 60 knots from x 100 to x 808, with y swinging by at most 900 around 1500; knot 1, for
  // instance, is (112, 1825).
  for (int i = 0; i < 60; ++i) zigzag << QPoint(100 + 12 * i, 1500 + qint32(std::lround(900 * std::sin(i * 0.37))));
  const struct TKnots {
    const char* name;
    QPolygon points;
    bool large = false;  // hatched fills and smoothed curves only on the small sets (time)
  } knotSets[] = {
      {"triangle", QPolygon({QPoint(200, 300), QPoint(1800, 500), QPoint(900, 2600)})},
      {"two knots", QPolygon({QPoint(200, 300), QPoint(1800, 2600)})},
      {"one knot", QPolygon({QPoint(700, 700)})},
      {"none", QPolygon()},
      {"zigzag of 60", zigzag, true},
      {"beyond 32000 (printer regions shaded)", QPolygon({QPoint(-40000, 100), QPoint(40000, 300), QPoint(900, 70000),
                                                           QPoint(1000, 1000)}),
       true},
      {"repeated knots", QPolygon({QPoint(500, 500), QPoint(500, 500), QPoint(1500, 800), QPoint(1500, 800),
                                   QPoint(600, 2000)})},
  };
  // One set draws fill and outline, one a background fill with the polyline forced closed, one the
  // outline alone with it forced open, so both overrides of the closing are met.
  const quint8 optionSets[] = {QLDT_FillAndOutLine, QLDT_BackFill | QLDT_ForceClosePoly,
                               QLDT_OutLine | QLDT_ForceOpenPoly};
  for (const TKnots& k : knotSets)
    for (TFill fill : {fillNone, fillSolid, fillBrushStyle, fillVector})
      for (TQuarloPolyCurveType curve : {tgpdt_linear, tgpdt_spline, tgpdt_bezier}) {
        const bool hatched = fill == fillBrushStyle || fill == fillVector;
        // Large sets keep two combinations, no fill and solid fill on straight lines. The small
        // sets run ten each: three curves for the two plain fills and two for the hatched ones.
        if (k.large && (hatched || curve != tgpdt_linear)) continue;
        if (hatched && curve == tgpdt_bezier) continue;
        auto* stored = AddItemOf<TGClass_DrawPolyLine>(Tree());
        for (const QPoint& p : k.points) stored->PolyPoints()->AddSimplePoint(p);
        Dress(stored, fill, curve);
        auto* drawn = AddItemOf<TGClass_DrawPolyLine>(Tree());
        Dress(drawn, fill, curve);
        // The only difference between the two: these points bypass PolyPoints, which must stay
        // empty until the end.
        drawn->SetDrawPoints(k.points);
        const std::string what = std::string(k.name) + ", fill " + std::to_string(int(fill)) + ", curve " +
                                 std::to_string(int(curve));
        EXPECT_EQ(drawn->IsClosed(), stored->IsClosed()) << what;
        // ExtR is compared only after both extents have been computed anew from the points.
        stored->SetExtention();
        drawn->SetExtention();
        EXPECT_EQ(RectText(drawn->ExtR), RectText(stored->ExtR)) << what;
        for (quint8 o : optionSets) {
          for (TQL_DestType dest : {QLDT_Printer, QLDT_Screen})
            EXPECT_EQ(Draw(drawn, raster, dest, o), Draw(stored, raster, dest, o))
                << what << ", options " << int(o) << ", dest " << int(dest);
          EXPECT_EQ(Exported(drawn, world, o), Exported(stored, world, o)) << what << ", options " << int(o);
          // Region and shade go together: the shade is the divisor applied to the coordinates, so
          // equal paths with unequal shades would be different areas.
          qint32 shadeStored = 0, shadeDrawn = 0;
          const TElementRegion rs = stored->GetObjectContureRegion(QLDT_Printer, world, shadeStored);
          const TElementRegion rd = drawn->GetObjectContureRegion(QLDT_Printer, world, shadeDrawn);
          EXPECT_EQ(shadeDrawn, shadeStored) << what;
          EXPECT_EQ(rd.Path, rs.Path) << what;
        }
        EXPECT_EQ(drawn->PolyPoints()->PointCount(), 0) << what << ": no knot was made";
        // Saved while the draw points are still set, then again after they are cleared; equal
        // bytes show that they never entered the stored form.
        const QByteArray withPoints = drawn->SaveQuarloClassToBytes();
        drawn->ClearDrawPoints();
        EXPECT_FALSE(drawn->HasDrawPoints());
        EXPECT_EQ(drawn->SaveQuarloClassToBytes(), withPoints) << what << ": the draw points are not stored";
        // Empties the tree for the next combination; stored and drawn must not be used after this.
        Tree()->Clear();
      }
}

TEST_F(PolyLineDrawPoints, DrawnPixelsAreThere) {
  // Not only equal: the solid fill and the outline of the triangle reach the page.
  auto* drawn = AddItemOf<TGClass_DrawPolyLine>(Tree());
  Dress(drawn, fillSolid, tgpdt_linear);
  drawn->SetDrawPoints(QPolygon({QPoint(200, 300), QPoint(1800, 500), QPoint(900, 2600)}));
  const QImage image = Draw(drawn, raster, QLDT_Printer, QLDT_FillAndOutLine);
  QDir().mkpath(TestPictureFolder());
  EXPECT_TRUE(image.save(TestPictureFolder() + QStringLiteral("/polyline-draw-points.png")));
  // Pixel (100, 100) is page point (1000, 1000). At that height the triangle runs from about x 413
  // to x 1586, so the point lies well clear of the outline.
  EXPECT_EQ(image.pixel(100, 100), qRgb(0xF0, 0xC0, 0x80)) << "inside";
  EXPECT_EQ(image.pixel(20, 280), qRgb(255, 255, 255)) << "outside";
  EXPECT_EQ(image.pixel(100, 40), qRgb(0x40, 0x30, 0x20)) << "on the first edge, half way";
}

}  // namespace
