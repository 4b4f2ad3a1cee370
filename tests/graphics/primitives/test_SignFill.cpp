// Filling areas with composed vector signs: the grid of cells over the area, cells inside,
// outside and on the border, auto-scaled signs in narrow columns, signs and commands left
// out or cut in border cells, the two drawing passes, export groups, and the cell picture.
#include <gtest/gtest.h>

#include <QImage>

#include "SignFillTestSupport.h"
#include "platform/DeviceContext.h"

namespace {

class SignFillDrawTest : public SignFillTest {
 protected:
  const TWO_System page = TWO_System::CreatePage(1000, 1000);
  TRecordingDC dc;

  void Fill(const TFillRegion& region, const TDrawSign& sign, bool autoScale = false,
            qint32 sh = 1, qint32 maxXWide = 100, TG_Quarlo* group = nullptr) {
    Reg.FillWithHatch(&dc, page, region, QStringLiteral("TEST"), sign, false, autoScale, 0, sh,
                      maxXWide, group);
  }
  // The segments drawn, as "x1,y1-x2,y2".
  QStringList Lines() const {
    QStringList out;
    for (const QLine& l : dc.Segments())
      out << QStringLiteral("%1,%2-%3,%4").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
    return out;
  }
};

TEST_F(SignFillDrawTest, AnEmptyDrawSignDrawsNothingAtAll) {
  TDrawSign empty = MainSigns({});
  Fill(TFillRegion::FromRect(0, 0, 250, 100), empty);
  EXPECT_TRUE(dc.Calls.isEmpty()) << dc.Calls.join(u'\n').toStdString();
  // An invalid main list alone is empty too.
  Fill(TFillRegion::FromRect(0, 0, 250, 100), MainSigns({{tsDot, 5}}));
  EXPECT_TRUE(dc.Calls.isEmpty());
  // A library that is not loaded draws nothing.
  Reg.FillWithHatch(&dc, page, TFillRegion::FromRect(0, 0, 250, 100), QStringLiteral("NONE"),
                    MainSigns({{tsDot, 1}}), false, false, 0, 1, 100, nullptr);
  EXPECT_TRUE(dc.Calls.isEmpty());
}

TEST_F(SignFillDrawTest, CellsCoverTheAreaAndOnlyBorderCellsArePartial) {
  const struct {
    const char* what;
    TFillRegion region;
    TDrawSign sign;
    qint32 sh;
    qint32 columns, rows, full, partial, skipped;
  } cases[] = {
      {"250 x 100", TFillRegion::FromRect(0, 0, 250, 100), MainSigns({{tsDot, 1}}), 1, 3, 1, 2, 1, 0},
      {"exact 200 x 200", TFillRegion::FromRect(0, 0, 200, 200), MainSigns({{tsDot, 1}}), 1, 2, 2, 4, 0, 0},
      {"offset area", TFillRegion::FromRect(50, 50, 150, 150), MainSigns({{tsDot, 1}}), 1, 1, 1, 1, 0, 0},
      {"SHFactor 10", TFillRegion::FromRect(0, 0, 25, 10), MainSigns({{tsDot, 1}}), 10, 3, 1, 2, 1, 0},
      {"wide raster", TFillRegion::FromRect(0, 0, 400, 300), MainSigns({{tsWide, 1}}), 1, 2, 2, 4, 0, 0},
      {"triangle", TFillRegion::FromPolygon(QPolygon({QPoint(0, 0), QPoint(300, 0), QPoint(0, 300)})),
       MainSigns({{tsDot, 1}}), 1, 3, 3, 3, 3, 3},
  };
  for (const auto& c : cases) {
    dc.Clear();
    Fill(c.region, c.sign, false, c.sh);
    const TSignFillStats& s = LastSignFillStats();
    EXPECT_EQ(s.Columns, c.columns) << c.what;
    EXPECT_EQ(s.Rows, c.rows) << c.what;
    EXPECT_EQ(s.FullCells, c.full) << c.what;
    EXPECT_EQ(s.PartialCells, c.partial) << c.what;
    EXPECT_EQ(s.SkippedCells, c.skipped) << c.what;
  }
}

TEST_F(SignFillDrawTest, TwoPassesWithTheirPensAndBrushes) {
  TDrawSign s = MainSigns({{tsDot, 1}});
  s.BackColor = 0x00FFFF;
  s.SignColor = 0x0000FF;
  Reg.FillWithHatch(&dc, page, TFillRegion::FromRect(0, 0, 100, 100), QStringLiteral("TEST"), s,
                    false, false, 3, 1, 100, nullptr);
  const QStringList state = dc.CallsNamed({QStringLiteral("SelectPen"), QStringLiteral("SelectBrush")});
  ASSERT_GE(state.size(), 3);
  EXPECT_EQ(state[0], QStringLiteral("SelectPen 0 3 255"));
  EXPECT_EQ(state[1], QStringLiteral("SelectBrush 0 0 65535"));  // background
  EXPECT_EQ(state[2], QStringLiteral("SelectBrush 0 0 255"));    // sign colour
  // Pen and brush of the context are put back.
  EXPECT_EQ(dc.Pen(), TGdiPen());
  EXPECT_EQ(dc.Brush(), TGdiBrush());
  // Twelve filled circles in pass 2 (the dot has no outline list).
  EXPECT_EQ(dc.CallsNamed({QStringLiteral("Ellipse")}).size(), 12);

  // Transparent: a hollow background brush; WhiteToHollow: a white one is hollow too.
  for (auto [transparent, back, white2hollow, brush] :
       {std::tuple{true, 0x00FFFFu, false, "SelectBrush 1 0 0"},
        std::tuple{false, 0xFFFFFFu, true, "SelectBrush 1 0 0"},
        std::tuple{false, 0xFFFFFFu, false, "SelectBrush 0 0 16777215"}}) {
    dc.Clear();
    s.Transparent = transparent;
    s.BackColor = back;
    Reg.FillWithHatch(&dc, page, TFillRegion::FromRect(0, 0, 100, 100), QStringLiteral("TEST"), s,
                      white2hollow, false, 0, 1, 100, nullptr);
    EXPECT_EQ(dc.CallsNamed({QStringLiteral("SelectBrush")}).value(0), QString::fromLatin1(brush));
  }
}

TEST_F(SignFillDrawTest, AutoScaleShrinksSignsInNarrowColumns) {
  const struct {
    TDrawSign sign;
    TFillRegion region;
    qint32 fx, fy;
  } cases[] = {
      {MainSigns({{tsDot, 1}}), TFillRegion::FromRect(0, 0, 20, 100), 2, 1},
      {MainSigns({{tsDot, 1}}), TFillRegion::FromRect(0, 0, 30, 25), 1, 2},
      {MainSigns({{tsMarl, 1}}), TFillRegion::FromRect(0, 0, 12, 100), 3, 1},
      {MainSigns({{tsMarl, 1}}), TFillRegion::FromRect(0, 0, 40, 100), 2, 1},
      {MainSigns({{tsHalf, 1}}), TFillRegion::FromRect(0, 0, 20, 20), 1, 1},
      {MainSigns({{tsDot, 1}}), TFillRegion::FromRect(0, 0, 9, 100), 1, 1},
  };
  for (const auto& c : cases) {
    Fill(c.region, c.sign, true);
    EXPECT_EQ(LastSignFillStats().Fx, c.fx);
    EXPECT_EQ(LastSignFillStats().Fy, c.fy);
  }
  // Without auto-scale the factors stay 1.
  Fill(TFillRegion::FromRect(0, 0, 20, 100), MainSigns({{tsDot, 1}}), false);
  EXPECT_EQ(LastSignFillStats().Fx, 1);

  // The dash at PB 2 (75, 36) of a 20-wide column at fx 2 lands at x 37.5 +- 2.5: outside the
  // column, so it is left out; the one at PB 1 (15, 8) is drawn at 5..10 and kept.
  dc.Clear();
  Fill(TFillRegion::FromRect(0, 0, 20, 100), MainSigns({{tsDash, 1}}), true);
  const QStringList lines = Lines();
  EXPECT_TRUE(lines.contains(QStringLiteral("5,8-10,8"))) << lines.join(u' ').toStdString();
  for (const QString& l : lines) EXPECT_LE(l.section(u'-', 1).section(u',', 0, 0).toInt(), 20) << l.toStdString();
}

TEST(SignFillFactors, AutoScaleFactorTable) {
  const struct {
    qint32 w, h;
    bool sgn4, noScale;
    qint32 fx, fy;
  } cases[] = {{9, 9, false, false, 1, 1},    {10, 29, false, false, 2, 2}, {30, 30, false, false, 1, 1},
               {10, 10, true, false, 3, 3},    {24, 25, true, false, 3, 2},  {49, 50, true, false, 2, 1},
               {20, 20, false, true, 1, 1},    {12, 12, true, true, 1, 1}};
  for (const auto& c : cases) {
    qint32 fx = 0, fy = 0;
    AutoScaleFactors(c.w, c.h, c.sgn4, c.noScale, fx, fy);
    EXPECT_EQ(fx, c.fx) << c.w;
    EXPECT_EQ(fy, c.fy) << c.h;
  }
}

TEST_F(SignFillDrawTest, BorderCellsLeaveOutShapesNearTheBorderAndCutLines) {
  // The area ends at x 150: the second cell is partial. The polygon box of the sign in that
  // cell ends at 100 + 47, 48 or 49; widened by 2 it must stay within 150.
  const struct {
    qint32 sign;
    int polygons;
  } cases[] = {{tsPoly47, 2}, {tsPoly48, 2}, {tsPoly49, 1}};
  for (const auto& c : cases) {
    dc.Clear();
    Fill(TFillRegion::FromRect(0, 0, 150, 100), MainSigns({{c.sign, 1}}));
    EXPECT_EQ(dc.CallsNamed({QStringLiteral("Polygon")}).size(), c.polygons) << c.sign;
  }

  // The line across the Sgn1A cell is cut at the border: drawn up to the first point outside.
  dc.Clear();
  Fill(TFillRegion::FromRect(0, 0, 150, 100), MainSigns({{tsHalf, 1}}));
  EXPECT_EQ(Lines(), (QStringList{QStringLiteral("0,50-100,50"), QStringLiteral("100,50-150,50")}));
  EXPECT_EQ(LastSignFillStats().CutLines, 1);
  // Its square (10..40) stays: in the second cell at 110..140, +2 within 150.
  EXPECT_EQ(dc.CallsNamed({QStringLiteral("Rectangle")}).size(), 2);

  // A slanted line in a border cell of a polygon area: cut where its pixels leave it.
  dc.Clear();
  Fill(TFillRegion::FromPolygon(QPolygon({QPoint(0, 0), QPoint(100, 0), QPoint(100, 60), QPoint(0, 60)})),
       MainSigns({{tsCross, 1}}));
  EXPECT_EQ(LastSignFillStats().PartialCells, 1);
  EXPECT_EQ(Lines(), QStringList{QStringLiteral("0,0-60,60")});

  // Whole small signs in a border cell are drawn only when their extent is inside.
  dc.Clear();
  Fill(TFillRegion::FromRect(0, 0, 150, 100), MainSigns({{tsDot, 1}}));
  // 12 in the full cell; in the partial one the positions with x + 2 <= 50.
  int inside = 0;
  for (int i = 1; i <= 12; ++i) inside += SignPositionB(0, i).x() + 2 <= 50;
  EXPECT_EQ(dc.CallsNamed({QStringLiteral("Ellipse")}).size(), 12 + inside);
  EXPECT_EQ(LastSignFillStats().SkippedSigns, 12 - inside);
}

TEST_F(SignFillDrawTest, HelpSignsAndAdditionalSignsDrawWithoutMainSigns) {
  TDrawSign s = MainSigns({{tsDot, 5}});
  s.SubSign = {tsDash, 2};
  s.AddSign = {tsAddA, 0, 0, 0};
  s.AddSignC = 1;
  Fill(TFillRegion::FromRect(0, 0, 100, 100), s);
  // Three dashes of row C1 and two rings of the additional sign.
  EXPECT_EQ(dc.Segments().size(), 3);
  EXPECT_EQ(dc.CallsNamed({QStringLiteral("Ellipse")}).size(), 2);
  // A narrow column pulls the help signs 40 units left: C1 x 69 -> 29.
  dc.Clear();
  Fill(TFillRegion::FromRect(0, 0, 100, 100), s, false, 1, 50);
  EXPECT_TRUE(Lines().contains(QStringLiteral("24,15-34,15"))) << Lines().join(u' ').toStdString();
}

TEST_F(SignFillDrawTest, ExportGroupReceivesTheShapesAndTheDeviceNothing) {
  auto group = TGClass_GrfExpGroup::CreateRoot();
  group->SetBaseInfo(0, 0, 100, 100, 7, QStringLiteral("L"));
  TDrawSign s = MainSigns({{tsHalf, 1}});
  s.SignColor = 0x0000FF;
  Fill(TFillRegion::FromRect(0, 0, 100, 100), s, false, 1, 100, group.get());
  EXPECT_TRUE(dc.Calls.isEmpty());
  const QStringList records = GroupRecords(group.get());
  // Pass 1: the line and the square outline; pass 2: nothing (no fill lists).
  EXPECT_EQ(records.join(u';'), QStringLiteral("out 0,50,100,50;out 10,10,40,10,40,40,10,40"));
  auto* line = QuarloDynCast<TGClass_GrfExpOutLine>(group->Elements()->CollectionItemClass(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GrfExpBaseInfo()->Layer(), 7);
  EXPECT_EQ(line->Line()->Color(), 0x0000FFu);
}

TEST_F(SignFillDrawTest, CellPictureHasTheRasterInDevicePixels) {
  TDrawSign s = MainSigns({{tsBlock, 1}});
  s.BackColor = RGBColor(0, 255, 0);
  s.SignColor = RGBColor(255, 0, 0);
  const struct {
    TWO_System world;
    qint32 w, h;
    bool signs;
  } cases[] = {
      {TWO_System(0, 0, 100, 100, 0, 0, 40, 40, false, UnFit), 40, 40, true},
      {TWO_System(0, 0, 100, 100, 0, 0, 2, 2, false, UnFit), 2, 2, false},
      {TWO_System(0, 0, 1000, 1000, 0, 0, 1, 1, false, UnFit), 1, 1, false},
  };
  for (const auto& c : cases) {
    qint32 h = 0, v = 0;
    const QImage image = Reg.CreateSignBitmap(nullptr, c.world, QStringLiteral("TEST"), s, false,
                                              false, 100, h, v);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(h, c.w);
    EXPECT_EQ(v, c.h);
    EXPECT_EQ(image.size(), QSize(c.w, c.h));
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) red += image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_EQ(red > 0, c.signs) << c.w;
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 255, 0));
  }
  // A wide sign: its own raster; a library that is not loaded: background only, 100 x 100.
  qint32 h = 0, v = 0;
  const TWO_System half(0, 0, 100, 100, 0, 0, 50, 50, false, UnFit);
  EXPECT_EQ(Reg.CreateSignBitmap(nullptr, half, QStringLiteral("TEST"), MainSigns({{tsWide, 1}}), false, false, 100, h, v).size(),
            QSize(100, 75));
  const QImage none = Reg.CreateSignBitmap(nullptr, half, QStringLiteral("NONE"), s, false, false, 100, h, v);
  EXPECT_EQ(none.size(), QSize(50, 50));
  EXPECT_EQ(none.pixel(25, 25), qRgb(0, 255, 0));
  // A cell larger than any page gives no picture rather than a giant allocation.
  const TWO_System huge(0, 0, 1, 1, 0, 0, 100000, 100000, false, UnFit);
  EXPECT_TRUE(Reg.CreateSignBitmap(nullptr, huge, QStringLiteral("TEST"), s, false, false, 100, h, v).isNull());
}

TEST_F(SignFillDrawTest, PreviewsPaintTheirBackgroundAndSigns) {
  auto sign = TGClass_GraphicSign::CreateRoot();
  sign->SetVectorSign(QStringLiteral("TEST"), tsDot, 0x0000FF, 0x00FFFF, 0);
  Reg.DrawVectorSignPreview(sign.get(), dc, TIntRect{0, 0, 40, 40}, 100);
  EXPECT_EQ(dc.Shapes().value(0), QStringLiteral("Rectangle 0 0 40 40"));
  EXPECT_EQ(dc.CallsNamed({QStringLiteral("Ellipse")}).size(), 12);

  // Two signs share the cell rows (quantity 3 each: codes 7 and 8); an additional sign
  // number is drawn as additional sign.
  const struct {
    qint32 nr1, nr2;
    int ellipses, lines;
  } cases[] = {{tsDot, tsDash, 6, 6}, {tsDot, 0, 12, 0}, {tsAddA, 0, 2, 0}};
  for (const auto& c : cases) {
    dc.Clear();
    TCodeEditSign e;
    e.SignTab = QStringLiteral("TEST");
    e.SignNr1 = c.nr1;
    e.SignNr2 = c.nr2;
    e.BackCol = 0xFFFFFF;
    Reg.ShowCodeEditSign(dc, TIntRect{0, 0, 56, 56}, 100, QStringLiteral("TEST"), e);
    EXPECT_EQ(dc.Shapes().value(0), QStringLiteral("Rectangle 8 8 48 48"));
    EXPECT_EQ(dc.CallsNamed({QStringLiteral("Ellipse")}).size(), c.ellipses) << c.nr1;
    EXPECT_EQ(dc.Segments().size(), c.lines) << c.nr1;
  }
}

TEST(SignFillRegion, RectangleAndPolygonTests) {
  const TFillRegion rect = TFillRegion::FromRect(0, 0, 100, 50);
  const TFillRegion tri = TFillRegion::FromPolygon(QPolygon({QPoint(0, 0), QPoint(100, 0), QPoint(0, 100)}));
  const struct {
    const TFillRegion* region;
    TIntRect r;
    bool intersects, contains;
  } cases[] = {
      {&rect, {0, 0, 100, 50}, true, true},    {&rect, {90, 40, 110, 60}, true, false},
      {&rect, {100, 0, 120, 50}, false, false}, {&rect, {10, 10, 10, 20}, false, true},
      {&tri, {0, 0, 40, 40}, true, true},      {&tri, {40, 40, 70, 70}, true, false},
      {&tri, {60, 60, 90, 90}, false, false},  {&tri, {0, 0, 50, 50}, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.region->IntersectsRect(c.r), c.intersects) << c.r.Left << "," << c.r.Top;
    EXPECT_EQ(c.region->ContainsRect(c.r), c.contains) << c.r.Left << "," << c.r.Top;
  }
  EXPECT_TRUE(rect.ContainsPixel(99, 49));
  EXPECT_FALSE(rect.ContainsPixel(100, 49));
  EXPECT_TRUE(tri.ContainsPixel(10, 10));
  EXPECT_FALSE(tri.ContainsPixel(60, 60));
  EXPECT_TRUE(TFillRegion().IsEmpty());
  EXPECT_TRUE(TFillRegion::FromPolygon(QPolygon({QPoint(0, 0), QPoint(1, 1)})).IsEmpty());
  EXPECT_EQ(tri.BoundingBox(), (TIntRect{0, 0, 100, 100}));
}

}  // namespace
