// The map layout of a map shown in a page and its furniture: the extent modes, the scale
// bar, the north arrow, the site-plan frame, the legend and the overlay manager. The
// elements they make are recorded by a stand-in graphic document that also shows the
// layout as its element would.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "base/EXT_EXC.h"
#include "gis/GISClasses.h"
#include "gis/kit/GISKit.h"
#include "gis/layout/TG_EGIS_MapLayout.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/primitives/TG_Sign.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// One element as the host received it. W and H stay 0 for plain text, and Align and FontAngle are
// filled for plain text only, so a test on another kind must not read them.
struct TRecorded {
  char Kind;  // 'R' rectangle, 'L' line, 'T' text, 'I' image
  qint32 X, Y, W, H;
  QString Text{};
  quint16 Align = 0;
  qint32 FontAngle = 0;
  TColorRef Fill = 0;
};

// A graphic document and the element that shows the map, in one: it records what the
// furniture adds and answers the layout's questions.
class TTestMapHost : public TG_Quarlo, public IQuarloGraphic, public IQuarloGraphicImages, public IEGISMapLayoutHost {
  QUARLO_CLASS(TTestMapHost, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Layout, TGClass_EGIS_MapLayout))
 public:
  QString GraphicFileName() const override { return {}; }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  TG_Quarlo* OBJECTS_AddRectangle(TG_Quarlo*, qint32 x, qint32 y, qint32 w, qint32 h, qint32,
                                  TGClass_SignOutLine* s) override {
    // The fill colour is read during the call. Without a sign Fill is 0, which is also the value
    // of black, so a test for black cannot tell the two apart.
    Elements.append({'R', x, y, w, h, {}, 0, 0, s ? TColorRef(s->Sign()->Colors()->SignColor()) : 0});
    return nullptr;
  }
  TG_Quarlo* OBJECTS_AddLine(TG_Quarlo*, qint32 x, qint32 y, qint32 w, qint32 h, qint32, TGClass_OutLine*) override {
    Elements.append({'L', x, y, w, h});
    return nullptr;
  }
  TG_Quarlo* OBJECTS_AddText(TG_Quarlo*, qint32 x, qint32 y, qint32, const QString& t, quint16 a,
                             TGClass_Font* f) override {
    // The font angle is copied here and the font itself is not kept. A later change to the font
    // therefore leaves the recorded angle alone, which RotatedLabelsLeaveTheStoredFontAsItWas
    // relies on.
    Elements.append({'T', x, y, 0, 0, t, a, f ? f->FontAngle() : 0});
    return nullptr;
  }
  TG_Quarlo* OBJECTS_AddTextClipped(TG_Quarlo*, qint32, const QString& t, TGClass_Font*, qint32 x, qint32 y,
                                    qint32 w) override {
    // An empty clipped text leaves no record, so the lists of texts in the legend test hold only
    // captions with content.
    if (t.isEmpty()) return nullptr;
    Elements.append({'T', x, y, w, 0, t});
    return nullptr;
  }
  TG_Quarlo* OBJECTS_AddImage(TG_Quarlo*, qint32 x, qint32 y, qint32 w, qint32 h, qint32, const QByteArray&) override {
    Elements.append({'I', x, y, w, h});
    return nullptr;
  }
  // A null result is a valid answer of a host. Tests clear WithInfo to see what the layout reports
  // without map information.
  TADC_EGISMapInfo* LayoutHostMapInfo() override { return WithInfo ? &Info : nullptr; }
  QSize LayoutHostElementSize() override { return Size; }
  bool LayoutHostPortalEnabled() override { return Portal; }

  // Keeps the order in which the elements were added. The tests index into the result, so the
  // drawing order of the furniture is part of what they check.
  QList<TRecorded> Of(char Kind) const {
    QList<TRecorded> r;
    for (const TRecorded& e : Elements)
      if (e.Kind == Kind) r << e;
    return r;
  }
  // Grows until a test clears it. A test that draws twice has to clear it in between, or the
  // second count includes the first drawing.
  QList<TRecorded> Elements;
  TADC_EGISMapInfo Info;
  bool WithInfo = true;
  // The default element is twice as wide as it is high. AdjustUserCenter takes its proportions
  // from this size.
  QSize Size{2000, 1000};
  bool Portal = false;

 protected:
  // Info starts without a layout. The fixture connects it to the host's own layout once the host
  // exists.
  TTestMapHost() { Info.ConnectLayout(nullptr); }
};

class GISMapLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // Strings, language and class registration come before the host, so everything made afterwards
    // finds them. The expected user class name "Map" depends on the English strings.
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterGISClasses();
    host = TTestMapHost::CreateRoot();
    host->Info.ConnectLayout(host->Layout());
  }
  TGClass_EGIS_MapLayoutExtent* Extent() { return host->Layout()->Extent(); }
  TQuarloPtr<TTestMapHost> host;
};

TEST_F(GISMapLayout, ANewLayoutHasNoFurnitureAndRoundsByAThousand) {
  IQuarloEGISMapLayout* l = host->Layout();
  EXPECT_FALSE(l->GetDrawScalebar());
  EXPECT_FALSE(l->GetDrawNorthArrow());
  EXPECT_FALSE(l->GetDrawLegend());
  EXPECT_FALSE(l->GetUseUserExtent());
  EXPECT_FALSE(l->GetUseUserCenter());
  EXPECT_TRUE(l->GetRoundMapLimits());
  EXPECT_EQ(l->GetRoundStep(), 1000.0);
  EXPECT_EQ(l->GetLegendXPos(), -500);
  EXPECT_EQ(l->GetLegendXWide(), 490);
  EXPECT_EQ(host->Layout()->GetUserClassName(), QStringLiteral("Map"));
}

// An extent lists x min, y min, x max, y max, so 1000 to 3000 has its centre at x 2000. Writing
// 2000 back moves nothing, while 2100 shifts both x limits by 100 and leaves the y limits alone.
TEST_F(GISMapLayout, WritingTheCentreMovesTheUserCentreExtentByTheDifference) {
  Extent()->SetUseUserCenter(true);
  Extent()->SetUserCenterExtent({1000, 2000, 3000, 3000});
  const double cx = Extent()->CenterX();
  EXPECT_EQ(cx, 2000.0);
  Extent()->SetCenterX(cx);
  EXPECT_EQ(Extent()->UserCenterExtent(), (TGIS_Extent{1000, 2000, 3000, 3000}));
  Extent()->SetCenterX(cx + 100);
  EXPECT_EQ(Extent()->UserCenterExtent(), (TGIS_Extent{1100, 2000, 3100, 3000}));
  // Without map information the centre reads as 0, although the stored extent still has its y
  // centre at 2500.
  host->WithInfo = false;
  EXPECT_EQ(Extent()->CenterY(), 0.0);
}

// The picture that shows the map reads the centre macros and puts the centre through the
// layout: the user-centre extent moves by the difference, its size stays.
TEST_F(GISMapLayout, ThePictureReadsTheCentreMacrosAndPutsTheCentre) {
  IQuarloPictureMapLayout* layout = host->Layout();
  QString x, y, epsg;
  layout->Extent_CenterMacros(x, y, epsg);
  EXPECT_EQ(x, QStringLiteral("$XCOORD$"));
  EXPECT_EQ(y, QStringLiteral("$YCOORD$"));
  EXPECT_EQ(epsg, QStringLiteral("$EPSG@C$"));
  // Renaming one macro shows that the layout hands out the stored name rather than a fixed one.
  Extent()->SetXCoordMacro(QStringLiteral("$RW$"));
  layout->Extent_CenterMacros(x, y, epsg);
  EXPECT_EQ(x, QStringLiteral("$RW$"));
  Extent()->SetUseUserCenter(true);
  Extent()->SetUserCenterExtent({1000, 2000, 3000, 3000});
  // The centre goes from (2000, 2500) to (2100, 2600), so every limit moves by 100.
  layout->Extent_SetCenter(2100, 2600);
  EXPECT_EQ(Extent()->UserCenterExtent(), (TGIS_Extent{1100, 2100, 3100, 3100}));
}

// The arguments come as x min, x max, y min, y max, but the stored extent is ordered x min, y min,
// x max, y max. For a 2000 x 1000 element the x range must be twice the y range: 100 becomes 200
// around the centre 50, giving -50 to 150. The longer side is kept, so nothing asked for is cut
// off.
TEST_F(GISMapLayout, AdjustUserCenterWidensTheShorterRangeToTheElementsShape) {
  const struct {
    QSize Size;
    double XMin, XMax, YMin, YMax;
    TGIS_Extent Stored;
  } cases[] = {
      {{2000, 1000}, 0, 100, 0, 100, {-50, 0, 150, 100}},
      {{1000, 2000}, 0, 100, 0, 100, {0, -50, 100, 150}},
      {{1000, 1000}, 0, 100, 0, 100, {0, 0, 100, 100}},
      {{2000, 1000}, 50, 50, 0, 100, {7, 7, 7, 7}},  // an empty range stores nothing
      {{0, 1000}, 0, 100, 0, 100, {7, 7, 7, 7}},     // an element without width neither
      {{2000, 0}, 0, 100, 0, 100, {7, 7, 7, 7}},
  };
  for (const auto& c : cases) {
    // The sevens mark an untouched extent. Cases with an empty range or an element without width
    // or height must still show them afterwards.
    Extent()->SetUserCenterExtent({7, 7, 7, 7});
    host->Size = c.Size;
    Extent()->AdjustUserCenter(c.XMin, c.XMax, c.YMin, c.YMax);
    EXPECT_EQ(Extent()->UserCenterExtent(), c.Stored) << c.Size.width() << "x" << c.Size.height();
  }
}

// At 1:10000 one page unit shows one map unit, so at 1:25000 the 1000 x 500 rectangle spans 2500 x
// 1250 map units. Half of each is laid on either side of the centre (1000, 500).
TEST_F(GISMapLayout, SetCenterScaleSpansTheScaleOnTheMapRectangle) {
  Extent()->SetUseUserCenter(true);
  Extent()->SetUserCenterExtent({0, 0, 2000, 1000});
  host->Info.MapLayoutRect = QRect(0, 0, 1000, 500);
  // A scale of 0 is ignored; otherwise the extent would collapse to a point.
  Extent()->SetCenterScale(0);
  EXPECT_EQ(Extent()->UserCenterExtent(), (TGIS_Extent{0, 0, 2000, 1000}));
  Extent()->SetCenterScale(25000);
  const TGIS_Extent once = Extent()->UserCenterExtent();
  EXPECT_EQ(once, (TGIS_Extent{1000 - 1250, 500 - 625, 1000 + 1250, 500 + 625}));
  // Setting the same scale again changes nothing, because the centre is kept and the span comes
  // from the rectangle and not from the previous extent.
  Extent()->SetCenterScale(25000);
  EXPECT_EQ(Extent()->UserCenterExtent(), once);
}

TEST_F(GISMapLayout, AnOldExtentWithoutTheMacrosReadsTheirDefaults) {
  auto old = TGClass_EGIS_MapLayoutExtent::CreateRoot();
  old->SetXCoordMacro(QStringLiteral("$X$"));
  // Taking properties 14 to 16 out before saving gives bytes like those of an extent stored
  // without the macros. The "$X$" set above goes with them, so the loaded object must fall back to
  // "$XCOORD$", while the round step of 250 survives.
  for (int n = 14; n <= 16; ++n) old->FreeCollectionItem(old->FindProperty(n));
  old->SetRoundStep(250);
  auto loaded = TGClass_EGIS_MapLayoutExtent::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(old->SaveQuarloClassToBytes()));
  EXPECT_EQ(loaded->RoundStep(), 250.0);
  EXPECT_EQ(loaded->XCoordMacro(), QStringLiteral("$XCOORD$"));
  EXPECT_EQ(loaded->YCoordMacro(), QStringLiteral("$YCOORD$"));
  EXPECT_EQ(loaded->EPSGMacro(), QStringLiteral("$EPSG@C$"));
}

// The links stay stored when the portal is off; the host's answer only decides whether they appear
// as a seventh tree child and whether portal information is needed.
TEST_F(GISMapLayout, TheObjectLinksShowOnlyWithPortalOutput) {
  host->Layout()->MapObjectLinks()->AddLink(QStringLiteral("Wells"));
  EXPECT_EQ(host->Layout()->TreeChildren().size(), 6);
  EXPECT_FALSE(host->Layout()->NeedBuildPortalInformation());
  host->Portal = true;
  EXPECT_EQ(host->Layout()->TreeChildren().size(), 7);
  EXPECT_TRUE(host->Layout()->NeedBuildPortalInformation());
  // A layout with no host to ask counts as having portal output, so its links alone are enough for
  // a true result.
  auto alone = TGClass_EGIS_MapLayout::CreateRoot();
  alone->MapObjectLinks()->AddLink(QStringLiteral("Wells"));
  EXPECT_TRUE(alone->NeedBuildPortalInformation());
}

// --- scale bar and north arrow

TEST(GISScaleBar, RoundToLeadingDigitKeepsTheFirstDigit) {
  // Despite the name the digits after the first are cut and not rounded: 99 gives 90 and 9.99
  // gives 9. A negative value comes back unchanged, and 4.5e20 checks a size beyond the range of a
  // 64-bit integer.
  const struct {
    double In, Out;
  } cases[] = {{0.0456, 0.04}, {1, 1}, {10, 10}, {99, 90}, {237.5, 200}, {9.99, 9}, {-35, -35}, {4.5e20, 4e20}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundToLeadingDigit(c.In), c.Out) << c.In;
}

TEST_F(GISMapLayout, TheScaleBarHasRoundSegmentsFromItsAnchor) {
  TGClass_EGIS_MapScaleBar* bar = host->Layout()->ScaleBar();
  bar->SetX1(1000);
  bar->SetY1(300);
  // 2000 page units show 5000 map units; 20 % gives 1000 map units in 5 segments of 80.
  bar->GetElementList(nullptr, 1, 0, 5000, 2000, 400, QStringLiteral("m"));
  // Each segment stands for 200 map units, which at 2000 / 5000 = 0.4 page units per map unit is
  // 80 page units.
  QList<TRecorded> rects = host->Of('R');
  ASSERT_EQ(rects.size(), 5);
  const TColorRef colours[] = {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rects[i].X, 1000 + i * 80);
    EXPECT_EQ(rects[i].W, 80);
    EXPECT_EQ(rects[i].H, 20);
    EXPECT_EQ(rects[i].Fill, colours[i]) << i;
  }
  ASSERT_EQ(host->Of('T').size(), 1);
  EXPECT_EQ(host->Of('T')[0].Text, QStringLiteral("1000 m"));
  // The label is centred under the bar: 1000 plus half of the total length of 400.
  EXPECT_EQ(host->Of('T')[0].X, 1200);
  EXPECT_EQ(host->Of('T')[0].Y, 325);
  EXPECT_EQ(host->Of('T')[0].Align, 6);

  host->Elements.clear();
  // With right alignment the bar runs leftwards from the same anchor. The first, black segment
  // still touches the anchor and starts at 920, and the label moves to 1000 - 200 = 800.
  bar->ScaleBarParams()->ScaleBar()->SetAlignment(sba_Right);
  bar->GetElementList(nullptr, 1, 0, 5000, 2000, 400, QStringLiteral("m"));
  rects = host->Of('R');
  ASSERT_EQ(rects.size(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rects[i].X, 1000 - (i + 1) * 80);
  EXPECT_EQ(rects[0].Fill, 0x000000u);
  EXPECT_EQ(host->Of('T')[0].X, 800);

  host->Elements.clear();
  // A map width of 0 and an empty map range give no usable ratio between page and map units, so
  // neither call may add an element.
  bar->GetElementList(nullptr, 1, 0, 5000, 0, 400, QStringLiteral("m"));  // no map width
  bar->GetElementList(nullptr, 1, 10, 10, 2000, 400, QStringLiteral("m"));
  EXPECT_TRUE(host->Elements.isEmpty());
}

TEST_F(GISMapLayout, ScaleBarColoursAreSetOnlyWhenTheBarsAreNew) {
  TGClass_ScaleBarParams* p = host->Layout()->ScaleBar()->ScaleBarParams();
  // The first bar gets a colour other than its default before saving. If loading applied the
  // defaults again, it would come back black; the second bar, never changed, must still be white.
  p->FirstBar()->SetSolidSingleColor(0x0000FF);
  auto loaded = TGClass_ScaleBarParams::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(p->SaveQuarloClassToBytes()));
  EXPECT_EQ(TColorRef(loaded->FirstBar()->Sign()->Colors()->SignColor()), 0x0000FFu);
  EXPECT_EQ(TColorRef(loaded->SecondBar()->Sign()->Colors()->SignColor()), 0xFFFFFFu);
}

TEST_F(GISMapLayout, TheNorthArrowTurnsTheMapAgainstItsAngle) {
  TGClass_EGIS_MapNorthArrow* a = host->Layout()->NorthArrow();
  // Symbol angles count tenths of a degree and run against the arrow's angle: 3600 - 10 * 30 =
  // 3300. At angle 0 the result is 3600 and is not reduced to 0.
  EXPECT_EQ(a->SymbolAngle(), 3600);
  a->SetAngle(30);
  EXPECT_EQ(a->SymbolAngle(), 3300);
  EXPECT_FLOAT_EQ(a->ViewRotationRadians(), float(-M_PI / 6));
  a->SetAngle(90);
  EXPECT_EQ(a->ViewRotationRadians(), float(-M_PI / 2));
  // Until a user point is chosen, the map turns around the middle of the given extent. Afterwards
  // the extent has no influence on the point.
  EXPECT_EQ(a->GetRotationPoint({0, 0, 100, 50}), QPointF(50, 25));
  a->SetRotationType(rpt_UserPoint);
  a->SetUserRotationPointX(7);
  a->SetUserRotationPointY(8);
  EXPECT_EQ(a->GetRotationPoint({0, 0, 100, 50}), QPointF(7, 8));
}

// --- site-plan frame

class GISSitePlanFrame : public GISMapLayout {
 protected:
  void SetUp() override {
    GISMapLayout::SetUp();
    frame = host->Layout()->Frames()->AddFrame();
  }
  // The frame over an easting range (northing 0 to 1000) at 1:10000 on a map 0..W wide.
  void Draw(double MinRE, double MaxRE, double MinHE = 0, double MaxHE = 1000) {
    // Each drawing starts with an empty record, so a test may call Draw repeatedly and count from
    // zero.
    host->Elements.clear();
    TSitePlanFrameArea a;
    a.MinRE = MinRE, a.MaxRE = MaxRE, a.MinHE = MinHE, a.MaxHE = MaxHE;
    a.MapScale = 10000;
    a.MapXPos = 100, a.MapYPos = 100;
    // At 1:10000 a map unit is a page unit, so the width and height are simply the ranges. The map
    // starts at 100, which puts easting e at page position 100 + e - MinRE.
    a.MapWidth = qint32(MaxRE - MinRE), a.MapHeight = qint32(MaxHE - MinHE);
    // Copied at the time of the call: a test has to set southern before Draw.
    a.SouthernHemisphere = southern;
    frame->GetElementList(nullptr, 1, a);
  }
  // The easting of the vertical grid lines, and the texts of the bottom labels.
  QList<qint32> VerticalLines() const {
    QList<qint32> r;
    for (const TRecorded& l : host->Of('L'))
      if (l.W == 0 && l.Y == 100 && l.H != 20 && l.X != 100 - frame->OffsetX() &&
          l.X != 100 + frameWidth + frame->OffsetX())
        r << l.X;
    return r;
  }
  // Sides are told apart by alignment alone; bottom labels, for instance, are the ones with
  // kAlignCenterTop.
  QStringList Labels(quint16 Align) const {
    QStringList r;
    for (const TRecorded& t : host->Of('T'))
      if (t.Align == Align) r << t.Text;
    return r;
  }
  TGClass_SitePlanFrame* frame = nullptr;
  qint32 frameWidth = 0;
  bool southern = false;
};

TEST_F(GISSitePlanFrame, LinesLieStrictlyInsideAndLabelsOnTheLimitsToo) {
  // With the other three sides and the horizontal grid off, labels and lines come from the
  // eastings only.
  frame->GridText()->SetLeftGridText(false);
  frame->GridText()->SetRightGridText(false);
  frame->GridText()->SetTopGridText(false);
  frame->Grid()->SetDrawHorizontalGrid(false);
  // Labels include the limits, lines do not. In 0 to 2000 the multiples of 1000 are 0, 1000 and
  // 2000, so there are three labels but only one line, as the outer two would fall on the map's
  // edge. The negative range checks that the first multiple is sought upwards from the minimum:
  // -2000 for -2500.
  const struct {
    double Min, Max;
    QStringList Labels;
    qsizetype Lines;
  } cases[] = {
      {250, 2750, {"1000", "2000"}, 2},
      {0, 2000, {"0", "1000", "2000"}, 1},
      {-2500, -500, {"-2000", "-1000"}, 2},
  };
  for (const auto& c : cases) {
    frameWidth = qint32(c.Max - c.Min);
    Draw(c.Min, c.Max);
    EXPECT_EQ(Labels(kAlignCenterTop), c.Labels) << c.Min;
    EXPECT_EQ(VerticalLines().size(), c.Lines) << c.Min;
  }
  // 1000 map units are 1000 page units at 1:10000: the line of 1000 in 250..2750 at 750.
  frameWidth = 2500;
  Draw(250, 2750);
  EXPECT_EQ(VerticalLines().first(), 100 + 750);
}

TEST_F(GISSitePlanFrame, AStepCountDividesTheShorterRange) {
  frame->Grid()->SetUseStepCount(true);
  TSitePlanFrameArea a;
  a.MaxRE = 2000, a.MaxHE = 1000, a.MapScale = 10000;
  // The shorter range is the northing with 1000, and the default count divides it by 5. Both
  // directions share this step, so the grid cells stay square.
  EXPECT_EQ(frame->EffectiveGridStep(a), 200.0);
  // A count of 0 must not divide. It yields a step of 0, which stands for no grid at all, and the
  // frame keeps its borders.
  frame->Grid()->SetStepCount(0);
  EXPECT_EQ(frame->EffectiveGridStep(a), 0.0);
  Draw(0, 2000);
  EXPECT_EQ(host->Elements.size(), 4);  // the four borders only
}

TEST_F(GISSitePlanFrame, ADirectionOf500LinesOrMoreDrawsNothing) {
  frame->Grid()->SetGridStep(1);
  frame->Grid()->SetDrawHorizontalGrid(false);
  for (bool h : {true, false}) {
    frame->GridText()->SetLeftGridText(h);
    frame->GridText()->SetRightGridText(h);
  }
  // 600 steps are over the limit, so even the labels are dropped. The 499 steps of the next
  // drawing stay below it and give 500 labels, since both limits, 0 and 499, are labelled.
  Draw(0, 600, 0, 10);
  EXPECT_TRUE(Labels(kAlignCenterTop).isEmpty());
  Draw(0, 499, 0, 10);
  EXPECT_EQ(Labels(kAlignCenterTop).size(), 500);
  // A step far below one unit: the line count overflows no integer and draws nothing.
  frame->Grid()->SetGridStep(1e-300);
  Draw(0, 600, 0, 10);
  EXPECT_EQ(host->Elements.size(), 4);
}

TEST_F(GISSitePlanFrame, NorthingLabelsAndTheirAlignment) {
  frame->GridText()->SetTopGridText(false);
  frame->GridText()->SetBottomGridText(false);
  frame->GridText()->SetRightGridText(false);
  frame->Grid()->SetDrawVerticalGrid(false);
  frame->Grid()->SetDrawHorizontalGrid(false);
  Draw(0, 1000, 0, 2000);
  QList<TRecorded> texts = host->Of('T');
  // Northings 0, 1000 and 2000 are drawn from the bottom up. Page Y grows downwards, so northing 0
  // has the largest Y. It is aligned to its bottom where the next one is aligned to its top.
  ASSERT_EQ(texts.size(), 3);
  EXPECT_EQ(texts[0].Align, kAlignRightBottom);
  EXPECT_EQ(texts[1].Align, kAlignRightTop);
  EXPECT_EQ(texts[0].Y, 100 + 2000);  // the lowest line at the map's bottom
  // For the southern hemisphere the same range is labelled the other way round: the bottom edge
  // reads 1000 and the top reads 0.
  southern = true;
  Draw(0, 1000, 0, 1000);
  texts = host->Of('T');
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[0].Text, QStringLiteral("1000"));  // at the bottom edge
  EXPECT_EQ(texts[1].Text, QStringLiteral("0"));
}

TEST_F(GISSitePlanFrame, RotatedLabelsLeaveTheStoredFontAsItWas) {
  frame->GridText()->SetLeftGridTextRotate(true);
  Draw(0, 1000, 0, 1000);
  // An angle of 900 is 90 degrees in tenths. It has to reach the document with the text, while the
  // font stored in the settings must still read 0 after the drawing, or the rotation would be
  // saved with the layout and carry over to other labels.
  bool rotated = false;
  for (const TRecorded& t : host->Of('T'))
    if (t.Align == kAlignCenterBottom && t.FontAngle == 900) rotated = true;
  EXPECT_TRUE(rotated);
  EXPECT_EQ(frame->GridText()->Font()->FontAngle(), 0);
  // A second drawing with the switch off shows that no angle was left behind by the first.
  frame->GridText()->SetLeftGridTextRotate(false);
  Draw(0, 1000, 0, 1000);
  for (const TRecorded& t : host->Of('T')) EXPECT_EQ(t.FontAngle, 0) << t.Text.toStdString();
}

TEST_F(GISSitePlanFrame, OldGridTextsTakeTheLabelSidesFromTheOlderSwitches) {
  auto old = TGClass_SitePlanGridText::CreateRoot();
  old->SetDrawHorizontalGridText_Deprecated(false);
  old->SetDrawVerticalGridText_Deprecated(true);
  old->SetRotateVerticalGridText_Deprecated(true);
  // Without properties 7 to 14 the bytes hold only the older switches. On loading, the switch for
  // the horizontal grid sets left and right, the one for the vertical grid sets top and bottom,
  // and the old rotation goes to the top labels and not to the left ones.
  for (int n = 7; n <= 14; ++n) old->FreeCollectionItem(old->FindProperty(n));
  auto loaded = TGClass_SitePlanGridText::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(old->SaveQuarloClassToBytes()));
  EXPECT_FALSE(loaded->LeftGridText());
  EXPECT_FALSE(loaded->RightGridText());
  EXPECT_TRUE(loaded->TopGridText());
  EXPECT_TRUE(loaded->BottomGridText());
  EXPECT_TRUE(loaded->TopGridTextRotate());
  EXPECT_FALSE(loaded->LeftGridTextRotate());
  // A newly made object must not go through that conversion: all four sides are on and the top
  // labels are not rotated.
  auto fresh = TGClass_SitePlanGridText::CreateRoot();
  EXPECT_TRUE(fresh->LeftGridText() && fresh->RightGridText() && fresh->TopGridText() && fresh->BottomGridText());
  EXPECT_FALSE(fresh->TopGridTextRotate());
}

// --- legend

std::shared_ptr<TGISLayerVector> LegendLayer(const QString& Caption, const QString& Params,
                                             QList<TGISShapeType> Types = {TGISShapeType::Point}) {
  auto l = std::make_shared<TGISLayerVector>();
  l->Name = l->Caption = Caption;
  l->Params.LoadFromStrings(Params);
  qint64 uid = 1;
  for (TGISShapeType t : Types) {
    TGISShape s;
    s.Uid = uid++;
    s.ShapeType = t;
    // Every shape gets the same closed ring whatever its type, since the legend tests only need
    // the kind of shape to be present.
    s.Parts = {{QPointF(10, 10), QPointF(20, 10), QPointF(20, 20), QPointF(10, 10)}};
    l->Shapes << s;
  }
  l->Extent = {0, 0, 100, 100};
  return l;
}

class GISMapLegend : public GISMapLayout {
 protected:
  void SetUp() override {
    GISMapLayout::SetUp();
    viewer.SetViewSize(400, 400);
  }
  // The visible extent is set before the legend is built, because the legend compares the viewer's
  // scale with each layer's limits. Call this again after any change to layers, options or image
  // size.
  void Rebuild() {
    viewer.SetVisibleExtent({0, 0, 100, 100});
    legend.RebuildLegend(viewer);
  }
  TGISViewer viewer;
  TQuarloEGISLegend legend;
};

TEST_F(GISMapLegend, LayersOutOfTheLegendByFlagActivityAndScale) {
  viewer.Add(LegendLayer("hidden", "HideFromLegend=1\r\nLegend=h"));
  viewer.Add(LegendLayer("inactive", "Legend=i"));
  viewer.Items().last()->Active = false;
  viewer.Add(LegendLayer("small", "Legend=s\r\nMinScale=100000000"));
  viewer.Add(LegendLayer("shown", "Legend=Wells"));
  Rebuild();
  ASSERT_EQ(legend.Layers.size(), 1);
  EXPECT_EQ(legend.Layers[0].DisplayName, QStringLiteral("shown"));
  // With the default options, inactive layers and those outside their scale limits are dropped.
  // Clearing the options lets both in, in the order they were added, but HideFromLegend still
  // wins.
  legend.Options = 0;
  Rebuild();
  ASSERT_EQ(legend.Layers.size(), 3);  // hidden stays out whatever the options
  EXPECT_EQ(legend.Layers[0].DisplayName, QStringLiteral("inactive"));
}

// The polygon is added first, yet the point's item comes first: items follow a fixed order of
// kinds and not the order of the shapes. Both take their caption from the section's Legend entry.
// The colour $0000FF is red, as the low byte holds the red part.
TEST_F(GISMapLegend, AVectorSectionGivesItemsForItsShapeKindsInOrder) {
  viewer.Add(LegendLayer("mixed", "Legend=Sites\r\nLine.ShowLegend=0\r\nMarker.Color=$0000FF",
                         {TGISShapeType::Polygon, TGISShapeType::Point}));
  legend.SetImageSize(26, 26);
  Rebuild();
  ASSERT_EQ(legend.Layers.size(), 1);
  const QList<TLegendItem>& items = legend.Layers[0].LegendItems;
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0].Caption, QStringLiteral("Sites"));
  EXPECT_EQ(items[1].Caption, QStringLiteral("Sites"));
  ASSERT_EQ(legend.ImageList.size(), 2);
  // The point sample is a red marker in the middle of its picture.
  const QImage point = legend.ImageList[items[0].ImageIndex];
  EXPECT_EQ(point.pixelColor(13, 13), QColor(Qt::red));
  QImage png;
  // The arguments are the layer and the item within it. The result is an encoded picture that
  // QImage can load, and an item index past the end, here 2 of 2, throws.
  ASSERT_TRUE(png.loadFromData(legend.GetLegendPicture(0, 1)));
  EXPECT_EQ(png.size(), QSize(26, 26));
  EXPECT_THROW(legend.GetLegendPicture(0, 2), EQuarloError);
}

TEST_F(GISMapLegend, AltitudeZonesNeedFourFields) {
  auto pixel = std::make_shared<TGISLayerPixel>();
  pixel->Name = pixel->Caption = QStringLiteral("dem");
  // A zone reads lower limit, upper limit, colour and caption. The second zone has only three
  // fields and is skipped without spoiling the first.
  pixel->Params.LoadFromStrings(QStringLiteral("AltitudeMapZones=0,100,RED,Low|100,200,BLUE"));
  viewer.Add(pixel);
  Rebuild();
  ASSERT_EQ(legend.Layers.size(), 1);
  ASSERT_EQ(legend.Layers[0].LegendItems.size(), 1);
  EXPECT_EQ(legend.Layers[0].LegendItems[0].Caption, QStringLiteral("Low"));
  EXPECT_EQ(legend.ImageList[0].pixelColor(3, 3), QColor(Qt::red));
}

TEST_F(GISMapLegend, TheElementsListTheLastLayerFirst) {
  viewer.Add(LegendLayer("A", "Legend=a"));
  viewer.Add(LegendLayer("B", "Legend=b"));
  Rebuild();
  TGClass_EGIS_MapLegend* settings = host->Layout()->Legend();
  // Connecting passes the picture size on to the legend: 70 page units are 7 mm, and 7 / 25.4 * 96
  // = 26.46, cut to 26 pixels. The legend is rebuilt below so that its pictures are made in that
  // size.
  settings->ConnectCurrentLegend(&legend, QRect(100, 200, 490, 1000));
  EXPECT_EQ(legend.ImageWidth(), 26);  // 70 page units at 96 dpi
  Rebuild();
  settings->GetElementList(nullptr, 1);
  QStringList texts;
  for (const TRecorded& t : host->Of('T')) texts << t.Text;
  // Each layer gives its name and then its item's caption, and layers run from the last added to
  // the first.
  EXPECT_EQ(texts, (QStringList{"B", "b", "A", "a"}));
  // Without a headline height from the stand-in, the first picture lies at
  // Y + 10 + 20 + 0 + 10 + 10.
  ASSERT_EQ(host->Of('I').size(), 2);
  EXPECT_EQ(host->Of('I')[0].Y, 200 + 10 + 20 + 0 + 10 + 10);
  EXPECT_EQ(host->Of('I')[0].X, 100 + 30);
  EXPECT_EQ(host->Of('I')[0].W, 70);
  ASSERT_EQ(host->Of('R').size(), 1);
  EXPECT_EQ(host->Of('R')[0].H, 1000);
}

// --- overlays

TEST_F(GISMapLayout, TheCornerPlacesThePictureAroundTheObject) {
  TGClass_EGIS_OverlayManager* m = host->Layout()->OverlayManager();
  EXPECT_FALSE(m->WasLoaded());
  m->OverlayImageCreated(QStringLiteral("Mini"), QStringLiteral("B1"), 500, 500, pc_BottomRight);
  TGClass_EGIS_OverlayObject* o = m->FindOverlay(QStringLiteral("Mini"))->FindObject(QStringLiteral("B1"));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->NameID(), QStringLiteral("Mini: B1"));
  const TWO_System world = TWO_System::CreatePage(2000, 2000);
  const qint32 x = world.ConWX(500), y = world.ConWY(500);
  // The named corner of the picture is put on the object's page position, so a bottom right corner
  // moves a 300 x 200 picture by -300 and -200. The odd sizes pin how halves are rounded: 2.5
  // becomes 2 and 3.5 becomes 4, that is, to the even neighbour. Plain integer division would fail
  // the 7-wide case.
  const struct {
    TPlacementCorner Corner;
    qint32 W, H, DX, DY;
  } cases[] = {{pc_BottomRight, 300, 200, -300, -200}, {pc_CenterCenter, 5, 5, -2, -2}, {pc_TopLeft, 5, 5, 0, 0},
               {pc_TopCenter, 7, 7, -4, 0}};
  for (const auto& c : cases) {
    o->CalcCornerPosition(c.Corner, c.W, c.H, world);
    EXPECT_EQ(o->LayoutX(), x + c.DX) << int(c.Corner);
    EXPECT_EQ(o->LayoutY(), y + c.DY) << int(c.Corner);
  }
  o->SetLayoutX(11);
  // An object without a map position cannot be placed from the map, so the page position set by
  // hand has to survive.
  o->MapX = NAN;
  o->CalcCornerPosition(pc_TopLeft, 5, 5, world);
  EXPECT_EQ(o->LayoutX(), 11);
}

TEST_F(GISMapLayout, OverlayObjectsFollowTheReportsAndTheDeletedPictures) {
  TGClass_EGIS_OverlayManager* m = host->Layout()->OverlayManager();
  m->OverlayImageCreated(QStringLiteral("A"), QStringLiteral("x1"), 0, 0, pc_TopLeft);
  // A repeated report finds the existing object and adds no second one; the count of 2 further
  // down depends on it.
  m->OverlayImageCreated(QStringLiteral("A"), QStringLiteral("x1"), 0, 0, pc_TopLeft);
  m->OverlayImageCreated(QStringLiteral("A"), QStringLiteral("x2"), 0, 0, pc_TopLeft);
  m->OverlayImageCreated(QStringLiteral("B"), QStringLiteral("X1"), 0, 0, pc_TopLeft);
  QStringList ids;
  m->GetRequestedINVIDs(ids);
  // The ids are gathered over all overlays and compared without regard to case, so "X1" of overlay
  // B is the same as "x1" and is not listed again.
  EXPECT_EQ(ids, (QStringList{"x1", "x2"}));
  auto picture = TGClass_EGIS_MapLayoutExtent::CreateRoot();  // any element stands for a picture
  auto other = TGClass_EGIS_MapLayoutExtent::CreateRoot();
  m->FindOverlay(QStringLiteral("A"))->FindObject(QStringLiteral("x2"))->DrawPicture = picture.get();
  // Objects are matched by the very picture they hold. Deleting an unrelated picture leaves the
  // list alone, although x1 has no picture at all.
  m->OVLManager_DeleteDrawPicture(other.get());
  EXPECT_EQ(m->FindOverlay(QStringLiteral("A"))->EGIS_OverlayObjects()->ItemCount(), 2);
  m->OVLManager_DeleteDrawPicture(picture.get());
  EXPECT_EQ(m->FindOverlay(QStringLiteral("A"))->EGIS_OverlayObjects()->ItemCount(), 1);
  m->OverlayImageRemoved(QStringLiteral("B"), QStringLiteral("X1"));
  // Removing the last object leaves its overlay in place, now empty.
  EXPECT_EQ(m->FindOverlay(QStringLiteral("B"))->EGIS_OverlayObjects()->ItemCount(), 0);

  auto loaded = TGClass_EGIS_OverlayManager::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(m->SaveQuarloClassToBytes()));
  // Set by loading only; a manager made with its layout reports false, as the corner test checks.
  EXPECT_TRUE(loaded->WasLoaded());
}

}  // namespace

namespace {

// A layout made for one map: the document's variable picture takes the map layout of this
// library, with one plain frame around the map and the user's centre as asked.
TEST(GISMapLayoutOfAPicture, ALayoutForOneMapGetsAPlainFrameAndTheCentreAsked) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterGISClasses();
  for (const bool useCenter : {true, false}) {
    // Names the value of useCenter in a failure message, since both passes run the same checks.
    SCOPED_TRACE(useCenter);
    TQuarloPtr<TGClass_Graphic> graphic = TGClass_Graphic::CreateRoot();
    // The page size is in tenths of a millimetre, 297 x 210 mm. This call builds the whole chain
    // followed below: an object frame with a single member, the variable picture, which in turn
    // owns the map layout.
    graphic->EGIS_PrepareFormatLayout(2970, 2100, true, QStringLiteral("Site map"), useCenter);
    auto* frame = QuarloDynCast<TGClass_SObjectFrame>(graphic->Q4_GetFirstGroupByType({QLOT_SObjectFrame}));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Members().size(), 1);
    auto* picture = QuarloDynCast<TGClass_DrawVarPicture>(frame->Members().first());
    ASSERT_NE(picture, nullptr);
    auto* layout = QuarloDynCast<TGClass_EGIS_MapLayout>(picture->GetEGISMapLayout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->Extent()->UseUserCenter(), useCenter);
    const QList<TGClass_SitePlanFrame*> frames = layout->Frames()->Frames();
    ASSERT_EQ(frames.size(), 1);
    // A plain frame means both grids and all four label sides are switched off, against the
    // defaults of a new frame, which labels every side.
    EXPECT_FALSE(frames[0]->Grid()->DrawHorizontalGrid());
    EXPECT_FALSE(frames[0]->Grid()->DrawVerticalGrid());
    TGClass_SitePlanGridText* text = frames[0]->GridText();
    EXPECT_FALSE(text->TopGridText() || text->BottomGridText() || text->LeftGridText() || text->RightGridText());
    // A second frame is added beside the first, not instead of it.
    IQuarloMapPicture* map = picture;
    map->EGIS_AddSingleFrame();
    EXPECT_EQ(layout->Frames()->Frames().size(), 2);
  }
}

}  // namespace
