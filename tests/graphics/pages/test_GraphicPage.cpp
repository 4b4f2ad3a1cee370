// The graphic page: page and world coordinates, the status-bar texts, the units and the
// view history.
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "base/FormatSettings.h"
#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// Googletest builds a new fixture for each test, so every test starts with a fresh page. The
// number format is shared by the whole process, which is why it is set before and put back after
// each test.
class GraphicPage : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicPageClasses();
    LoadAllStringResources();
    SetFormatSettings(TFormatSettings::English());
    page = TGClass_GraphicPage::CreateRoot();
  }
  void TearDown() override { SetFormatSettings(TFormatSettings::FromSystemLocale()); }
  TGClass_ProjectionParams* Projection() const { return page->ProjectionParams(); }
  // Keeps the order of the list, so comparing the result checks the sorting as well as the
  // factors.
  static QList<double> Factors(const TGClass_ProjectionUnits* units) {
    QList<double> f;
    for (const TGClass_ProjectionUnit* u : units->Units()) f << u->ProjectionUnitFactor();
    return f;
  }
  TQuarloPtr<TGClass_GraphicPage> page;
};

TEST_F(GraphicPage, NewPageHasItsDefaultsAndALoadedPageKeepsItsOwn) {
  EXPECT_EQ(page->GetPageParams()->GetPageSizeX(), 2100);
  EXPECT_EQ(Factors(page->GetPositionUnits()), QList<double>{100});
  // The outer parentheses stop the preprocessor from splitting the macro's arguments at the commas
  // inside the braces.
  EXPECT_EQ(Factors(page->GetSizeUnits()), (QList<double>{100000, 100, 1}));
  EXPECT_EQ(page->GetSizeUnits()->Units().first()->ProjectionUnitName(), QStringLiteral("km"));
  const QList<TGClass_PageView*> views = page->GetPageViews()->Views();
  ASSERT_EQ(views.size(), 1);
  // Half the page width of 2100. Page lengths count in 1/100 cm, so the page is 21 cm wide.
  EXPECT_EQ(views[0]->CenterX(), 1050);
  EXPECT_EQ(views[0]->CenterY(), 1485);
  EXPECT_EQ(views[0]->Zoom(), 1.0);
  EXPECT_EQ(page->DefaultUnitName(), QStringLiteral("cm"));
  EXPECT_DOUBLE_EQ(Projection()->ScaleX(), 0.01);
  EXPECT_TRUE(Projection()->XDirectionRight());

  // A page stored with other units, no size units at all and two views gets no defaults
  // added to what it stored.
  page->GetPositionUnits()->AddUnit(1000, QStringLiteral("x"));
  while (!page->GetSizeUnits()->Units().isEmpty()) page->GetSizeUnits()->FreeCollectionItem(page->GetSizeUnits()->Units().first());
  page->AddView(10, 20, 2);
  // The new page already has its own defaults, so loading has to replace them. Appending would
  // give position factors such as 1000, 100, 100, and the emptied size units would come back with
  // three entries.
  auto loaded = TGClass_GraphicPage::CreateRoot();
  loaded->LoadQuarloClassFromBytes(page->SaveQuarloClassToBytes());
  EXPECT_EQ(Factors(loaded->GetPositionUnits()), (QList<double>{1000, 100}));
  EXPECT_EQ(Factors(loaded->GetSizeUnits()), QList<double>());
  EXPECT_EQ(loaded->GetPageViews()->Views().size(), 2);
  // The index counts from 0: of the two stored views the added one is active.
  EXPECT_EQ(loaded->ActivePageView(), 1);
}

TEST_F(GraphicPage, UnitsStaySortedLargestFirst) {
  TGClass_ProjectionUnits* units = page->GetSizeUnits();
  units->AddUnit(1000, QStringLiteral("10 m"));
  units->AddUnit(0.1, QStringLiteral("mm"));
  // AddUnit puts each unit in its place: 1000 between 100000 and 100, and 0.1 at the end.
  EXPECT_EQ(Factors(units), (QList<double>{100000, 1000, 100, 1, 0.1}));
  // A stored list out of order is sorted after loading.
  auto raw = TGClass_ProjectionUnits::CreateRoot();
  for (double f : {1.0, 300.0, 20.0}) {
    // The item is added directly and gets its factor afterwards, past the sorting in AddUnit, so
    // the saved list really holds 1, 300, 20.
    TGClass_ProjectionUnit* u = AddItemOf<TGClass_ProjectionUnit>(raw.get());
    u->SetProjectionUnitFactor(f);
  }
  auto loaded = TGClass_ProjectionUnits::CreateRoot();
  loaded->LoadQuarloClassFromBytes(raw->SaveQuarloClassToBytes());
  EXPECT_EQ(Factors(loaded.get()), (QList<double>{300, 20, 1}));
}

// Units of equal factor keep their stored order through every load, so load and save give
// the same bytes each time; a unit added comes first among those of its factor.
TEST_F(GraphicPage, UnitsOfEqualFactorKeepTheirOrderThroughLoadAndSave) {
  auto raw = TGClass_ProjectionUnits::CreateRoot();
  // Equal factors are mixed with others on purpose: a sort that is not stable could exchange a, b
  // and c, or x and y, and the saved bytes would then change from load to load.
  const std::pair<double, const char*> stored[] = {{100, "a"}, {1, "x"}, {100, "b"}, {100, "c"}, {1, "y"}};
  for (const auto& [f, name] : stored) {
    TGClass_ProjectionUnit* u = AddItemOf<TGClass_ProjectionUnit>(raw.get());
    u->SetProjectionUnitFactor(f);
    u->SetProjectionUnitName(QString::fromLatin1(name));
  }
  const auto names = [](const TGClass_ProjectionUnits* units) {
    QStringList n;
    for (const TGClass_ProjectionUnit* u : units->Units()) n << u->ProjectionUnitName();
    return n.join(u',');
  };
  auto first = TGClass_ProjectionUnits::CreateRoot();
  first->LoadQuarloClassFromBytes(raw->SaveQuarloClassToBytes());
  EXPECT_EQ(names(first.get()), QStringLiteral("a,b,c,x,y"));
  const QByteArray saved = first->SaveQuarloClassToBytes();
  auto second = TGClass_ProjectionUnits::CreateRoot();
  second->LoadQuarloClassFromBytes(saved);
  EXPECT_EQ(names(second.get()), QStringLiteral("a,b,c,x,y"));
  // Loading a list already in order must change nothing, so a second save repeats the first byte
  // for byte.
  EXPECT_EQ(second->SaveQuarloClassToBytes(), saved);

  second->AddUnit(100, QStringLiteral("n"));
  EXPECT_EQ(names(second.get()), QStringLiteral("n,a,b,c,x,y"));
  // The new unit goes behind all larger factors and before its equals: m lands after c, whose
  // factor is 100, and before x, whose factor is 1.
  second->AddUnit(1, QStringLiteral("m"));
  EXPECT_EQ(names(second.get()), QStringLiteral("n,a,b,c,m,x,y"));
}

TEST_F(GraphicPage, CoordinateTextFollowsTheUnitsAndTheDecimalSeparator) {
  // Without a projection the first argument, the page value, counts: 1234 / 100 = 12.34. With one,
  // the second argument, the world value, is used instead.
  EXPECT_EQ(page->GetKoordTxt(1234, 0, page->GetPositionUnits()), QStringLiteral(": 12.34 cm"));
  SetFormatSettings(TFormatSettings::German());
  EXPECT_EQ(page->GetKoordTxt(1234, 0, page->GetPositionUnits()), QStringLiteral(": 12,34 cm"));
  SetFormatSettings(TFormatSettings::English());

  Projection()->SetUseProjection(true);
  // The unit is the first whose factor is smaller than the absolute value. 100000 is not above the
  // km factor, so it shows as 100000 / 100 = 1000.00 m, while 100001 already gives km. The sign
  // plays no part in the choice: -250 becomes -2.50 m. Values that exceed no factor, such as 0.5
  // and 0, take the last unit.
  const struct {
    double world;
    const char* text;
  } cases[] = {{150000, ": 1.50 km"}, {100000, ": 1000.00 m"}, {100001, ": 1.00 km"}, {0.5, ": 0.50 cm"},
               {-250, ": -2.50 m"},   {100, ": 100.00 cm"},   {0, ": 0.00 cm"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.world);
    EXPECT_EQ(page->GetKoordTxt(0, c.world, page->GetSizeUnits()), QString::fromLatin1(c.text));
  }
  auto empty = TGClass_ProjectionUnits::CreateRoot();
  // With an empty list or none at all, the value stays undivided and takes the default unit name.
  EXPECT_EQ(page->GetKoordTxt(0, 7.25, empty.get()), QStringLiteral(": 7.25 cm"));
  EXPECT_EQ(page->GetKoordTxt(0, 7.25, nullptr), QStringLiteral(": 7.25 cm"));
}

TEST_F(GraphicPage, PageAndWorldCoordinatesConvertBothWays) {
  TGClass_ProjectionParams* p = Projection();
  p->SetPaperPosX(500);
  p->SetWorldPosX(3500000);
  p->SetPaperPosY(200);
  p->SetWorldPosY(5600000);
  p->SetScaleX(2.5);
  p->SetScaleY(0.5);
  // 3500000 + (600 - 500) * 2.5 = 3500250, and for Y 5600000 + (100 - 200) * 0.5 = 5599950. The
  // axes have different scales and reference points, so mixing them up would show.
  EXPECT_DOUBLE_EQ(page->GetWX(600), 3500250);
  EXPECT_DOUBLE_EQ(page->GetWY(100), 5599950);
  p->SetXDirectionRight(false);
  p->SetYDirectionDown(false);
  // Only the sign of the scaled distance turns; the reference point stays: 3500000 - 250 and
  // 5600000 + 50.
  EXPECT_DOUBLE_EQ(page->GetWX(600), 3499750);
  EXPECT_DOUBLE_EQ(page->GetWY(100), 5600050);
  for (bool right : {true, false})
    for (qint32 px : {-7001, 0, 1, 1234, 29700}) {
      SCOPED_TRACE(testing::Message() << right << " " << px);
      p->SetXDirectionRight(right);
      p->SetYDirectionDown(right);
      EXPECT_EQ(page->GetPX(page->GetWX(px)), px);
      EXPECT_EQ(page->GetPY(page->GetWY(px)), px);
    }
  // The default scale, X to the left.
  auto plain = TGClass_GraphicPage::CreateRoot();
  plain->ProjectionParams()->SetXDirectionRight(false);
  // The scale 0.01 has no exact binary form, so the way back may miss the whole number by a tiny
  // amount. GetPX has to round; cutting off the fraction could lose one unit.
  for (qint32 px : {-3, 0, 7, 2100}) EXPECT_EQ(plain->GetPX(plain->GetWX(px)), px) << px;
  // Halves go to the even neighbour.
  plain->ProjectionParams()->SetXDirectionRight(true);
  plain->ProjectionParams()->SetScaleX(1);
  // With scale 1 the half reaches the rounding unchanged. Rounding halves away from zero would
  // give 3 and -3 for the first and last value.
  EXPECT_EQ(plain->GetPX(2.5), 2);
  EXPECT_EQ(plain->GetPX(3.5), 4);
  EXPECT_EQ(plain->GetPX(-2.5), -2);
}

TEST_F(GraphicPage, PageDifferenceWrapsAroundIn32Bits) {
  // A page position far from the reference point: the difference is taken in 32 bits as the
  // page word holds it, wrapping around instead of overflowing.
  TGClass_ProjectionParams* p = Projection();
  p->SetScaleX(1);
  p->SetPaperPosX(std::numeric_limits<qint32>::min());
  // The true difference is 2^32 - 1, which is -1 in 32 bits.
  EXPECT_DOUBLE_EQ(page->GetWX(std::numeric_limits<qint32>::max()), -1.0);
  // 0 minus the smallest value is 2^31, one more than 32 bits can hold, and wraps back to the
  // smallest value.
  EXPECT_DOUBLE_EQ(page->GetWX(0), double(std::numeric_limits<qint32>::min()));
  p->SetXDirectionRight(false);
  // With X to the left the difference is reversed: the smallest value minus 1 wraps to the
  // largest.
  EXPECT_DOUBLE_EQ(page->GetWX(1), double(std::numeric_limits<qint32>::max()));
  p->SetPaperPosX(std::numeric_limits<qint32>::max());
  p->SetXDirectionRight(true);
  // The way back wraps too: the largest value plus 1 becomes the smallest.
  EXPECT_EQ(page->GetPX(1.0), std::numeric_limits<qint32>::min());
}

TEST_F(GraphicPage, StatusTextsNameThePointKind) {
  page->ObjPosPoint.ObjPointX1 = 1000;
  page->ObjPosPoint.ObjPointY1 = 2500;
  page->ObjPosPoint.ObjPointX2 = 300;
  page->ObjPosPoint.ObjPointY2 = 450;
  // The labels are compared by resource number, so the test does not depend on their wording. The
  // kind of point decides which sizes exist: the second point is set in every case, yet PPT_Curs
  // shows no size and PPT_Circ only the one for X.
  const struct {
    TQL_ObjPType type;
    quint16 posX, posY, wideX, wideY;  // 0: empty text
  } cases[] = {{PPT_Curs, 1247, 1248, 0, 0},
               {PPT_Line, 1249, 1250, 1244, 1245},
               {PPT_Rect, 1249, 1250, 1242, 1243},
               {PPT_Circ, 1249, 1250, 1246, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.type));
    page->ObjPosPoint.ObjPointType = c.type;
    EXPECT_EQ(page->GetPosXTxt(), u' ' + ResStr(c.posX) + QStringLiteral(": 10.00 cm"));
    EXPECT_EQ(page->GetPosYTxt(), u' ' + ResStr(c.posY) + QStringLiteral(": 25.00 cm"));
    EXPECT_EQ(page->GetWideXTxt(), c.wideX ? u' ' + ResStr(c.wideX) + QStringLiteral(": 3.00 cm") : QString());
    EXPECT_EQ(page->GetWideYTxt(), c.wideY ? u' ' + ResStr(c.wideY) + QStringLiteral(": 4.50 cm") : QString());
  }
}

TEST_F(GraphicPage, SizeTextsShowALengthNotAPosition) {
  // A projection with its origin far from 0 (Gauss-Krueger style): positions are world
  // coordinates, a size is a length in the size units.
  TGClass_ProjectionParams* p = Projection();
  p->SetUseProjection(true);
  p->SetWorldPosX(3500000);
  p->SetWorldPosY(5600000);
  p->SetScaleX(10);  // 1/100 cm on the paper is 10 world units
  p->SetScaleY(10);
  // 2100 * 10 = 21000 world units, which is 210.00 m. Had the origin 3500000 been added, the text
  // would show a value in km.
  EXPECT_EQ(page->GetPageSizeXTxt(2100), u' ' + ResStr(1242) + QStringLiteral(": 210.00 m"));
  // 29700 * 10 = 297000 exceeds the km factor of 100000, hence 2.97 km.
  EXPECT_EQ(page->GetPageSizeYTxt(29700), u' ' + ResStr(1243) + QStringLiteral(": 2.97 km"));
  // A position does include the origin: (3500000 + 100 * 10) / 100 = 35010.00. With a projection
  // no unit name follows, but the blank before it remains.
  EXPECT_EQ(page->GetPagePosXTxt(100), u' ' + ResStr(1249) + QStringLiteral(": 35010.00 "));
  EXPECT_EQ(page->GetPagePosYTxt(0), u' ' + ResStr(1250) + QStringLiteral(": 56000.00 "));
  // Without a projection both are page lengths in the default unit.
  p->SetUseProjection(false);
  // The scale and origin set above are still there but no longer count: 2100 / 100 = 21.00.
  EXPECT_EQ(page->GetPageSizeXTxt(2100), u' ' + ResStr(1242) + QStringLiteral(": 21.00 cm"));
}

TEST_F(GraphicPage, ViewHistoryWorksLikeABrowserHistory) {
  qint32 x = 0, y = 0;
  double zoom = 0;
  page->AddView(100, 100, 2);
  page->AddView(100, 100, 2);  // the same view again is not kept twice
  EXPECT_EQ(page->GetPageViews()->Views().size(), 2);
  // The list itself refuses the repeated view and reports it by returning false.
  EXPECT_FALSE(page->GetPageViews()->AddView(100, 100, 2));
  page->AddView(200, 100, 2);
  page->AddView(300, 100, 2);
  // The first view of the page has index 0, so the three views added make the last index 3.
  EXPECT_EQ(page->ActivePageView(), 3);
  EXPECT_FALSE(page->GetViewNext(x, y, zoom));
  // Two steps back lead from index 3 to 1, the view centred at 100.
  ASSERT_TRUE(page->GetViewPrev(x, y, zoom));
  ASSERT_TRUE(page->GetViewPrev(x, y, zoom));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(page->ActivePageView(), 1);
  page->AddView(500, 500, 4);  // cuts off the two views ahead
  EXPECT_FALSE(page->GetViewNext(x, y, zoom));
  // Views 0 and 1 stay, those at 200 and 300 are dropped, and the new view becomes index 2.
  EXPECT_EQ(page->GetPageViews()->Views().size(), 3);
  ASSERT_TRUE(page->GetViewPrev(x, y, zoom));
  ASSERT_TRUE(page->GetViewPrev(x, y, zoom));
  EXPECT_EQ(x, 1050);  // the page's first view
  EXPECT_FALSE(page->GetViewPrev(x, y, zoom));
  ASSERT_TRUE(page->GetViewNext(x, y, zoom));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(zoom, 2.0);
}

TEST_F(GraphicPage, AtMostSixteenViewsTheOldestGoesFirst) {
  auto views = TGClass_PageViews::CreateRoot();
  // Each centre differs from the one before; equal views would be refused and the list would not
  // fill.
  for (int i = 1; i <= 16; ++i) EXPECT_TRUE(views->AddView(i, 0, 1));
  EXPECT_EQ(views->Views().size(), 16);
  EXPECT_TRUE(views->AddView(17, 0, 1));
  const QList<TGClass_PageView*> list = views->Views();
  ASSERT_EQ(list.size(), 16);
  // The seventeenth view pushed out the one with centre 1.
  EXPECT_EQ(list.first()->CenterX(), 2);
  EXPECT_EQ(list.last()->CenterX(), 17);
  // On the page the active view follows to the last one.
  for (int i = 0; i < 20; ++i) page->AddView(i, 1, 1);
  EXPECT_EQ(page->GetPageViews()->Views().size(), 16);
  // The last valid index of 16 views. It must stop there, because each further view also removes
  // one at the front.
  EXPECT_EQ(page->ActivePageView(), 15);
}

TEST_F(GraphicPage, AStoredActiveViewBeyondTheListIsTheLastAfterLoading) {
  page->AddView(1, 1, 1);
  // The list holds two views, so 9 points past its end. The value is saved like this, and loading
  // has to bring it back to the last index, 1.
  page->SetActivePageView(9);
  auto loaded = TGClass_GraphicPage::CreateRoot();
  loaded->LoadQuarloClassFromBytes(page->SaveQuarloClassToBytes());
  EXPECT_EQ(loaded->ActivePageView(), 1);
}

}  // namespace
