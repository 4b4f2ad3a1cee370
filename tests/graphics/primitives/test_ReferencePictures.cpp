// Reference pictures at 96 pixels per inch, compared pixel for pixel with committed PNGs,
// and the same scenes on the recording device context.
//
// A missing reference is written when QUARLO_WRITE_REFERENCE_PICTURES is set (look at it
// before committing it); otherwise it fails the test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <functional>

#include "PrimitivesTestSupport.h"
#include "ReferencePictureSupport.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/World.h"
#include "support/TestPictureFolder.h"
#include "support/TestSupport.h"

namespace {

// Filled triangles in the four orientations in the upper row, open ones in the lower row.
void TrianglesScene(TDeviceContext& dc) {
  const TWO_System page = TWO_System::CreatePage(200, 120);
  dc.SelectPen(CreatePenIndirect(PS_SOLID, 1, 0));
  dc.SelectBrush(CreateSolidBrushValue(RGBColor(128, 128, 128)));
  for (int orient = 1; orient <= 4; ++orient) {
    const double x = 25 + (orient - 1) * 50.0;
    // Apexes placed so that each triangle stays inside its 50 x 60 cell.
    const double y = orient == 1 ? 50 : orient == 3 ? 10 : 30;
    const double ax = orient == 2 ? x + 15 : orient == 4 ? x - 15 : x;
    page.Dreieck(dc, ax, y, 12, 30, orient, true);
  }
  dc.SelectPen(CreatePenIndirect(PS_SOLID, 1, RGBColor(200, 0, 0)));
  for (int orient = 1; orient <= 4; ++orient) {
    const double x = 25 + (orient - 1) * 50.0;
    const double y = orient == 1 ? 110 : orient == 3 ? 70 : 90;
    const double ax = orient == 2 ? x + 15 : orient == 4 ? x - 15 : x;
    page.Dreieck(dc, ax, y, 12, 30, orient, false);
  }
}

// An A4 page fitted into the device, its frame and shadow, a grid-hatched block and a circle.
void WorldPageScene(TDeviceContext& dc) {
  const TWO_System world(0, 2970, 2100, 0, 10, 170, 150, 10, true, Center);
  dc.SelectPen(CreatePenIndirect(PS_SOLID, 1, 0));
  world.DrawWorldPage(dc);
  TColorRef oldBk = 0, oldText = 0;
  const TGdiBrush hatch = CreateStyleBrush(dc, 3, RGBColor(255, 255, 200), RGBColor(0, 0, 160), oldBk, oldText);
  const TGdiBrush oldBrush = dc.SelectBrush(hatch);
  world.Rectangle(dc, 300, 300, 1800, 1200);
  ReleaseStyleBrush(dc, oldBk, oldText);
  dc.SelectBrush(CreateSolidBrushValue(RGBColor(0, 160, 0)));
  world.Circle(dc, 1050, 2000, 400);
  dc.SelectBrush(oldBrush);
  dc.SelectPen(CreatePenIndirect(PS_DOT, 1, 0));
  world.Line(dc, 300, 1500, 1800, 1500);
}

// The fourteen patterned vertical lines, then the dashed pen styles at three widths.
void PatternedLinesScene(TDeviceContext& dc) {
  const TWO_System page = TWO_System::CreatePage(400, 200);
  auto line = TGClass_Line::CreateRoot();
  line->SetColor(RGBColor(0, 0, 128));
  for (quint8 type = 1; type <= 14; ++type)
    line->DrawWorldSpecial(&dc, nullptr, page, 0, type, 20 + (type - 1) * 27, 10, 130, 10, 20, 5,
                           false, false, false);
  line->SetColor(0);
  for (quint8 style = 2; style <= 5; ++style)
    for (int w = 0; w < 3; ++w) {
      line->SetStyle(style);
      line->SetWidthHMM(quint16(10 + 20 * w));
      const double y = 140 + (style - 2) * 15 + w * 4;
      line->DrawDCWorld(dc, page, 10 + w * 130, y, 130 + w * 130, y);
    }
}

// A zigzag as straight lines, natural spline and Bezier curve, and a closed spline.
void CurvesScene(TDeviceContext& dc) {
  const TWO_System page = TWO_System::CreatePage(300, 150);
  auto points = TGClass_PolyPoints::CreateRoot();
  for (auto [x, y] : {std::pair{10, 130}, {60, 20}, {110, 110}, {160, 30}, {210, 120}})
    points->AddSimplePoint(x, y);
  dc.SelectPen(CreatePenIndirect(PS_DOT, 1, RGBColor(128, 128, 128)));
  points->DrawExt(dc, page, tgpdt_linear, false, 10);
  dc.SelectPen(CreatePenIndirect(PS_SOLID, 1, RGBColor(200, 0, 0)));
  points->DrawExt(dc, page, tgpdt_spline, false, 10);
  dc.SelectPen(CreatePenIndirect(PS_SOLID, 1, RGBColor(0, 0, 200)));
  points->DrawExt(dc, page, tgpdt_bezier, false, 10);
  auto square = TGClass_PolyPoints::CreateRoot();
  for (auto [x, y] : {std::pair{230, 40}, {290, 40}, {290, 100}, {230, 100}}) square->AddSimplePoint(x, y);
  dc.SelectPen(CreatePenIndirect(PS_SOLID, 1, 0));
  dc.SelectBrush(CreateSolidBrushValue(RGBColor(200, 230, 200)));
  square->DrawExt(dc, page, tgpdt_spline, true, 6);
}

// Differing pixels between the picture and its committed reference; -1 when there is none.
int CompareWithReference(const QImage& image, const QString& name) {
  return ::CompareWithReference(image, QStringLiteral("pictures/") + name, name, 0);
}
}  // namespace

using ReferencePictures = PrimitivesTest;

TEST_F(ReferencePictures, TrianglesInFourOrientations) {
  EXPECT_EQ(CompareWithReference(RenderScene(TrianglesScene, {200, 120}), QStringLiteral("Triangles")), 0);
  TRecordingDC dc;
  TrianglesScene(dc);
  EXPECT_EQ(dc.Shapes().join(QLatin1Char(';')), QStringList({
                        QStringLiteral("Polygon 25 50 37 20 13 20"),
                        QStringLiteral("Polygon 90 30 60 18 60 42"),
                        QStringLiteral("Polygon 125 10 137 40 113 40"),
                        QStringLiteral("Polygon 160 30 190 18 190 42"),
                        QStringLiteral("Polyline 25 110 37 80 13 80 25 110"),
                        QStringLiteral("Polyline 90 90 60 78 60 102 90 90"),
                        QStringLiteral("Polyline 125 70 137 100 113 100 125 70"),
                        QStringLiteral("Polyline 160 90 190 78 190 102 160 90"),
                    }).join(QLatin1Char(';')));
}

TEST_F(ReferencePictures, FittedWorldPage) {
  InitStdBrushStyles();
  EXPECT_EQ(CompareWithReference(RenderScene(WorldPageScene, {180, 190}), QStringLiteral("WorldPage")), 0);
  TRecordingDC dc;
  WorldPageScene(dc);
  // 2100 x 2970 into 140 x 160: y limits, x shrinks to 113 units centred.
  EXPECT_EQ(dc.Calls.mid(1, 5).join(QLatin1Char(';')),
            QStringLiteral("MoveTo 23 10;LineTo 136 10;LineTo 136 170;LineTo 23 170;LineTo 23 10"));
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("SetBkColor 13172735")));
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("SelectBrush 2 4 10485760")));
  EXPECT_EQ(dc.CallsNamed({QStringLiteral("Rectangle"), QStringLiteral("Ellipse")}).join(QLatin1Char(';')),
            QStringLiteral("Rectangle 39 26 121 76;Ellipse 58 96 103 141"));
}

TEST_F(ReferencePictures, PatternedLinesAndDashedStyles) {
  InitStdPenStyles();
  EXPECT_EQ(CompareWithReference(RenderScene(PatternedLinesScene, {400, 200}), QStringLiteral("PatternedLines")), 0);
  TRecordingDC dc;
  PatternedLinesScene(dc);
  // Dashes of 6 and 2 mm at 0.1, 0.3 and 0.5 mm: the same device lengths at every width.
  QStringList dashed;
  for (const QString& call : dc.CallsNamed({QStringLiteral("SelectPen")}))
    if (call.endsWith(QStringLiteral(" 60 20"))) dashed << call;
  EXPECT_EQ(dashed.join(QLatin1Char(';')),
            QStringLiteral("SelectPen 65543 1 0 60 20;SelectPen 65543 3 0 60 20;SelectPen 65543 5 0 60 20"));
}

TEST_F(ReferencePictures, StraightSplineAndBezierCurves) {
  EXPECT_EQ(CompareWithReference(RenderScene(CurvesScene, {300, 150}), QStringLiteral("Curves")), 0);
  TRecordingDC dc;
  CurvesScene(dc);
  const QStringList shapes = dc.Shapes();
  ASSERT_EQ(shapes.size(), 4);
  EXPECT_EQ(shapes[0], QStringLiteral("Polyline 10 130 60 20 110 110 160 30 210 120"));
  EXPECT_EQ(shapes[1].split(QLatin1Char(' ')).size(), 1 + 2 * 41) << "4 segments of 10 steps";
  EXPECT_TRUE(shapes[3].startsWith(QStringLiteral("Polygon 230 40 ")));
  EXPECT_TRUE(shapes[3].endsWith(QStringLiteral(" 230 40")));
}
