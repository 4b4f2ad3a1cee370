// Depth pagination of frame elements: the master's user and automatic breaks, the flexible
// pages it leaves in the frame, the picture placement, the automatic scale with its rounding,
// the followers, the depth texts, and every quotient checked.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "base/FormatSettings.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "support/TestSupport.h"

namespace {

struct TPicture {
  double Top, Bottom;
};

// A depth kind: its pictures are depth intervals; its text of a picture takes TextHeight
// page units below the cursor (at the picture top at the earliest).
class TGClass_DepthElement : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DepthElement, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  bool HasPict() override { return true; }
  qint32 PictCount() override { return qint32(Pictures.size()); }
  double PictHG(qint32 Nr) override { return Nr >= 0 && Nr < PictCount() ? Pictures[Nr].Top : 0; }
  double PictLG(qint32 Nr) override { return Nr >= 0 && Nr < PictCount() ? Pictures[Nr].Bottom : 0; }
  double GetMaxTiefe() override { return Pictures.empty() ? 0 : Pictures.back().Bottom; }
  void GetSumAndMae(double& SumM, double& Maecht) override {
    SumM = Sum;
    Maecht = Thickest;
  }
  bool CalculatePlace(TDeviceContext*, const TWO_System&, qint32 PictNr, double, QString&) override {
    ++Places;
    Placed << PictNr;
    if (PlaceFails) return false;
    if (CursorOnly)
      ScreenActTextBegin = ScreenActTextEnd;
    else
      ScreenActTextBegin = std::max(ScreenActTextBegin, ScreenRealPictureBegin) + TextHeight;
    return true;
  }
  // Placing only moves the cursor; Bulk tells the pagination so (it may then step over pictures).
  bool PlaceMovesCursorOnly() override { return CursorOnly && Bulk; }
  bool UseDepthAndAbsoluteText() override { return DepthAndAbsolute; }
  std::vector<TPicture> Pictures;
  double Sum = 0, Thickest = 0;
  qint32 TextHeight = 0;
  bool PlaceFails = false;
  bool DepthAndAbsolute = false;
  bool CursorOnly = false, Bulk = false;
  int Places = 0;
  QList<qint32> Placed;

 protected:
  TGClass_DepthElement() = default;
};

// The object frame: its scale parameters, flexible pages and master.
class TGClass_DepthFrame : public TGClass_DepthElement, public IQuarloGraphicGroup {
  QUARLO_CLASS(TGClass_DepthFrame, TGClass_DepthElement)
 public:
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  TFlexPages* CALC_GetFlexPages() override { return &Pages; }
  TGClass_GraphicElementar* CALC_GetFrameMaster() override { return Master; }
  TQuarloPtr<TGClass_ScaleParams> Scale = TGClass_ScaleParams::CreateRoot();
  TFlexPages Pages;
  TGClass_GraphicElementar* Master = nullptr;

 protected:
  TGClass_DepthFrame() = default;
};

class ElementPagination : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicElementClasses();
    RegisterQuarloClassTable({{TGClass_DepthElement::StaticClass(), QuarloNoForms, 60171},
                              {TGClass_DepthFrame::StaticClass(), QuarloNoForms, 60172}});
    frame = TGClass_DepthFrame::CreateRoot();
    master = NewElement();
    master->IsMaster = true;
    frame->Master = master.get();
    scale()->SetAutoScale(false);
    scale()->SetAutoRange(false);
  }
  TQuarloPtr<TGClass_DepthElement> NewElement() {
    auto e = TGClass_DepthElement::CreateRoot();
    e->ParentQuarlo = frame.get();
    e->SetElementPosition(100, 100, 500, 2000);
    return e;
  }
  TGClass_ScaleParams* scale() const { return frame->Scale.get(); }
  TFlexPages& pages() const { return frame->Pages; }
  void UserBreaks(double Range, double PageLength) {
    scale()->SetUserBreak(true);
    scale()->SetUserBreakBy(PageLength);
    scale()->SetRangeFrom(0);
    scale()->SetRangeTo(Range);
    master->Pictures = {{0, Range}};
  }
  TQuarloPtr<TGClass_DepthFrame> frame;
  TQuarloPtr<TGClass_DepthElement> master;
};

TEST_F(ElementPagination, UserBreaksGiveWholePagesUpToTheLimit) {
  struct {
    double range, length;
    bool ok;
    qint32 pages;
    quint8 error;
  } cases[] = {
      {100, 30, true, 4, QLCE_None},           // 3.33 pages rounded up
      {90, 30, true, 3, QLCE_None},            // exact
      {60, 0.05, false, 1, QLCE_TooManyPages}, // 1200 pages
      {50, 0.05, true, 1000, QLCE_None},       // the limit itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    UserBreaks(c.range, c.length);
    master->DoCalculation(nullptr, false);
    EXPECT_EQ(master->CalcOK, c.ok);
    EXPECT_EQ(master->CalcError, c.error);
    if (c.ok) { EXPECT_EQ(pages().PageCount, c.pages); }
  }
}

TEST_F(ElementPagination, UserBreakPagesStartAtTheRangeRoundedDownToWholePages) {
  UserBreaks(100, 5);
  scale()->SetRangeFrom(7.5);
  EXPECT_DOUBLE_EQ(master->GetDrawVonUserBreakD(), 5);
  EXPECT_DOUBLE_EQ(master->GetDrawVonUserBreak(3), 15);
  EXPECT_DOUBLE_EQ(master->GetDrawBisUserBreak(3), 20);
  EXPECT_DOUBLE_EQ(master->GetPageMeter(), 5);
  master->DoCalculation(nullptr, false);
  ASSERT_TRUE(master->CalcOK);
  EXPECT_DOUBLE_EQ(master->GetPageBeg(3), 15);
  EXPECT_DOUBLE_EQ(master->GetPageEnd(3), 20);
}

TEST_F(ElementPagination, PictureRangesBreakBeforeThePictureThatDoesNotFit) {
  // Scale 1000: 1 m is 10 page units; the page holds 200 m (2000 units).
  scale()->SetAutoBreak(false);
  scale()->SetAutoScale(true);
  scale()->SetScale(1000);
  master->Thickest = 150;
  master->Sum = 0;
  master->Pictures = {{0, 150}, {150, 300}, {300, 350}};
  master->DoCalculation(nullptr, false);
  ASSERT_TRUE(master->CalcOK) << int(master->CalcError);
  EXPECT_EQ(pages().PageCount, 2);
  ASSERT_EQ(pages().PagePictures.size(), 2u);
  EXPECT_EQ(pages().BeginPic(1), 0);
  EXPECT_EQ(pages().EndPic(1), 0);
  EXPECT_EQ(pages().BeginPic(2), 1);
  EXPECT_EQ(pages().EndPic(2), 2);
  EXPECT_DOUBLE_EQ(master->GetPageBeg(2), 150);
  EXPECT_DOUBLE_EQ(master->GetPageEnd(2), 350);
}

TEST_F(ElementPagination, AFirstPictureWhoseTextDoesNotFitGivesError3AtOnce) {
  scale()->SetAutoScale(true);
  scale()->SetScale(1000);
  master->Thickest = 10;
  master->Pictures = {{0, 10}, {10, 20}};
  master->TextHeight = 5000;  // longer than the page
  master->DoCalculation(nullptr, false);
  EXPECT_FALSE(master->CalcOK);
  EXPECT_EQ(master->CalcError, QLCE_PictureNotPlaced);
  EXPECT_EQ(master->Places, 1);
  EXPECT_EQ(pages().PageCount, 1) << "no page was started for it";
}

// A kind whose placing only moves the cursor is paged in runs of pictures: the pages, the error
// and the cursors must be those of the pagination placing every picture on its own.
TEST_F(ElementPagination, SteppingOverPicturesInsideThePageGivesTheStepByStepPages) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto evenly = [](double Step, double To) {
    std::vector<TPicture> v;
    for (double d = 0; d + Step <= To + 1e-9; d += Step) v.push_back({d, d + Step});
    return v;
  };
  std::vector<TPicture> zeroHeights = evenly(10, 600);
  zeroHeights.insert(zeroHeights.begin() + 19, {{200, 200}, {200, 200}});  // on a page end
  zeroHeights.insert(zeroHeights.begin() + 5, {{50, 50}});
  std::vector<TPicture> tall = evenly(3, 150);
  tall.push_back({150, 600});  // taller than a page
  for (const TPicture& p : evenly(3, 300)) tall.push_back({p.Top + 600, p.Bottom + 600});
  // Bases a few doubles either side of every half page unit (where the rounding to page units
  // turns): one of them is the last inside a page, wherever the pages start.
  std::vector<TPicture> edges;
  for (int i = 1; i <= 12000; ++i) {
    double b = i * 0.05;
    for (int k = 0; k < 4; ++k) b = std::nextafter(b, 0.0);
    for (int k = 0; k < 9; ++k, b = std::nextafter(b, 1e9)) edges.push_back({edges.empty() ? 0 : edges.back().Bottom, b});
  }
  std::vector<TPicture> withNaN = evenly(7, 500);
  withNaN[40] = {nan, nan};
  withNaN[41].Bottom = nan;
  struct {
    const char* name;
    std::vector<TPicture> pictures;
  } cases[] = {
      {"many small pictures across page ends", evenly(0.37, 1000)},
      {"pictures ending exactly on page ends", evenly(10, 1000)},
      {"one picture a page", evenly(200, 1000)},
      {"zero-height pictures", zeroHeights},
      {"a picture taller than a page", tall},
      {"depths without a number", withNaN},
      {"bases at the rounding edges", edges},
      {"a single picture", {{0, 5}}},
  };
  struct TResult {
    bool ok;
    quint8 error;
    qint32 pageCount;
    std::vector<std::pair<qint32, qint32>> pictures;
    std::vector<std::pair<double, double>> depths;
    qint32 pictureBegin, textBegin, textEnd;
    int places;
  };
  const auto run = [&](const std::vector<TPicture>& Pictures, bool Bulk) {
    master->Pictures = Pictures;
    master->CursorOnly = true;
    master->Bulk = Bulk;
    master->Places = 0;
    master->DoCalculation(nullptr, false);
    TResult r{master->CalcOK, master->CalcError, pages().PageCount, {}, {},
              master->ScreenRealPictureBegin, master->ScreenActTextBegin, master->ScreenActTextEnd, master->Places};
    for (const TPagePictRange& p : pages().PagePictures) r.pictures.emplace_back(p.BeginPic, p.EndPic);
    for (const TPageDepthRange& p : pages().PageDepths) r.depths.emplace_back(p.BeginDepth, p.EndDepth);
    return r;
  };
  scale()->SetScale(1000);  // 1 m is 10 page units
  for (bool autoBreak : {false, true}) {
    scale()->SetAutoBreak(autoBreak);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (autoBreak ? ", automatic breaks" : ", by pictures"));
      const TResult step = run(c.pictures, false), bulk = run(c.pictures, true);
      EXPECT_EQ(bulk.ok, step.ok);
      EXPECT_EQ(bulk.error, step.error);
      EXPECT_EQ(bulk.pageCount, step.pageCount);
      EXPECT_EQ(bulk.pictures, step.pictures);
      EXPECT_EQ(bulk.depths, step.depths);
      EXPECT_EQ(bulk.pictureBegin, step.pictureBegin);
      EXPECT_EQ(bulk.textBegin, step.textBegin);
      EXPECT_EQ(bulk.textEnd, step.textEnd);
      if (c.pictures.size() > 100) { EXPECT_LT(bulk.places, step.places / 10) << "the runs were stepped over"; }
    }
  }
  // The cases do break pages, both ways, and the tall picture is refused by pictures only.
  scale()->SetAutoBreak(false);
  EXPECT_GT(run(evenly(0.37, 1000), true).pageCount, 4);
  EXPECT_EQ(run(tall, true).error, QLCE_PictureNotPlaced);
  scale()->SetAutoBreak(true);
  const TResult split = run(tall, true);
  EXPECT_TRUE(split.ok);
  EXPECT_GT(split.pageCount, 3);
}

TEST_F(ElementPagination, AutomaticBreaksRoundThePageStartToTheBreakStep) {
  // Scale 200: a page of 2000 units is 40 m, the break step 5 m.
  scale()->SetAutoBreak(true);
  scale()->SetScale(200);
  master->Pictures = {{13.7, 100}};
  master->DoCalculation(nullptr, false);
  ASSERT_TRUE(master->CalcOK) << int(master->CalcError);
  // The first page starts at 13.7 m: 10 + 40 = 50, then 50 + 40 = 90, and the rest.
  ASSERT_EQ(pages().PageCount, 3);
  EXPECT_DOUBLE_EQ(pages().BeginDepth(1), 13.7);
  EXPECT_DOUBLE_EQ(pages().EndDepth(1), 50);
  EXPECT_DOUBLE_EQ(pages().BeginDepth(2), 50);
  EXPECT_DOUBLE_EQ(pages().EndDepth(2), 90);
  EXPECT_DOUBLE_EQ(pages().EndDepth(3), 100);
  EXPECT_DOUBLE_EQ(master->GetPageBeg(2), 50);
}

TEST_F(ElementPagination, APictureEndingInTheLastTenthMakesTheNextOneStartAPage) {
  scale()->SetAutoBreak(true);
  scale()->SetScale(200);  // pages of 40 m
  master->Pictures = {{0, 37}, {37, 60}};
  master->DoCalculation(nullptr, false);
  ASSERT_TRUE(master->CalcOK);
  ASSERT_EQ(pages().PageCount, 2);
  EXPECT_DOUBLE_EQ(pages().EndDepth(1), 37);
  EXPECT_DOUBLE_EQ(pages().BeginDepth(2), 37);
}

TEST_F(ElementPagination, EveryDivisorIsCheckedAndThePageLimitHoldsForAutomaticBreaks) {
  // Scale 0 with automatic breaks: no depth fits, no division by zero.
  scale()->SetAutoBreak(true);
  scale()->SetScale(0);
  master->Pictures = {{0, 10}};
  master->DoCalculation(nullptr, false);
  EXPECT_FALSE(master->CalcOK);
  EXPECT_EQ(master->CalcError, QLCE_NoFitAtScale);

  // A page of no height (YWide 0): no page length.
  scale()->SetScale(100);
  master->SetElementPosition(100, 100, 500, 0);
  master->DoCalculation(nullptr, false);
  EXPECT_EQ(master->CalcError, QLCE_NoFitAtScale);

  // User breaks of length 0 or below are no user breaks: the automatic ones take over.
  master->SetElementPosition(100, 100, 500, 2000);
  scale()->SetUserBreak(true);
  scale()->SetUserBreakBy(-5);
  master->DoCalculation(nullptr, false);
  EXPECT_TRUE(master->CalcOK);

  // A tiny page (scale 1: 2000 units are 0.2 m) over 1000 m: the break step 0.1 m is more
  // than the page, so every page starts at the same rounded depth; the page limit ends it.
  scale()->SetUserBreak(false);
  scale()->SetScale(1);
  master->Pictures = {{0, 1000}};
  master->DoCalculation(nullptr, false);
  EXPECT_FALSE(master->CalcOK);
  EXPECT_EQ(master->CalcError, QLCE_TooManyPages);
  EXPECT_EQ(pages().PageCount, TGClass_GraphicElementar::MaxFlexPages);
  EXPECT_EQ(master->GetBasic()->BasePY(), 0) << "the base offset is restored";
}

TEST_F(ElementPagination, AutoScalingKeepsOrRoundsUpTheScale) {
  scale()->SetAutoScale(true);
  master->SetElementPosition(0, 0, 500, 2000);  // H = 2000
  master->Thickest = 2.5;
  master->Sum = 30;
  scale()->SetScale(100);
  EXPECT_TRUE(master->CheckAutoScaling());
  EXPECT_EQ(scale()->Scale(), 100u);
  scale()->SetScale(10);
  EXPECT_TRUE(master->CheckAutoScaling());
  EXPECT_EQ(scale()->Scale(), 15u) << "N = 13, 2.5 m are 1667 units at 1 : 15";
  // 2.4 / 2000 * 10000 is 11.999...: N = 12, rounded to 15.
  master->Thickest = 2.4;
  master->Sum = 0;
  scale()->SetScale(1);
  EXPECT_TRUE(master->CheckAutoScaling());
  EXPECT_EQ(scale()->Scale(), 15u);
  // A height of 0, or of 150 or less when fitting to the page, answers false unchanged.
  master->SetElementPosition(0, 0, 500, 0);
  scale()->SetScale(7);
  EXPECT_FALSE(master->CheckAutoScaling());
  EXPECT_EQ(scale()->Scale(), 7u);
  scale()->SetFitToPage(true);
  master->SetElementPosition(0, 0, 500, 150);
  EXPECT_FALSE(master->CheckAutoScaling());
  EXPECT_EQ(scale()->Scale(), 7u);
  // Fitting the whole depth: 30 m on 1850 units need 1 : 163, rounded to 175.
  master->SetElementPosition(0, 0, 500, 2000);
  master->Sum = 30;
  EXPECT_EQ(master->CheckAutoScaling(), true);
  EXPECT_EQ(scale()->Scale(), 175u);
}

TEST_F(ElementPagination, TheScaleRoundingSteps) {
  struct {
    quint32 n;
    quint16 scale;
  } cases[] = {{13, 15}, {41, 50}, {101, 125}, {1001, 1500}, {20, 20}, {10001, 11000}, {65535, 65535}, {1, 5}};
  for (const auto& c : cases) EXPECT_EQ(TGClass_GraphicElementar::RoundUpScale(c.n), c.scale) << c.n;
}

TEST_F(ElementPagination, FollowersPlaceTheirPicturesOnTheMastersPages) {
  scale()->SetAutoBreak(true);
  scale()->SetScale(200);
  master->Pictures = {{0, 100}};
  master->DoCalculation(nullptr, false);
  ASSERT_TRUE(master->CalcOK);
  ASSERT_EQ(pages().PageCount, 3);

  auto follower = NewElement();
  follower->Pictures = {{10, 20}, {35, 45}};
  follower->DoCalculation(nullptr, true);
  ASSERT_TRUE(follower->CalcOK) << int(follower->CalcError);
  // Pages 0-40, 40-80, 80-100: 10-20 and 35-40 on page 1, 40-45 on page 2 with the end
  // text there.
  EXPECT_EQ(follower->Placed, (QList<qint32>{0, 1, 1, 2}));
  EXPECT_TRUE(follower->DRAW_IsOnPage(3));
  EXPECT_FALSE(follower->DRAW_IsOnPage(4));
  EXPECT_DOUBLE_EQ(follower->GetPageBeg(2), 40);

  // A follower whose master is not calculated: error 1; without a master: error 7.
  master->CalcOK = false;
  follower->DoCalculation(nullptr, false);
  EXPECT_EQ(follower->CalcError, QLCE_MasterNotDrawn);
  frame->Master = nullptr;
  follower->DoCalculation(nullptr, false);
  EXPECT_EQ(follower->CalcError, QLCE_NoMasterInFrame);
}

TEST_F(ElementPagination, TheTextCursorRule) {
  struct {
    qint32 align;
    bool holes;
    qint32 begin, pictureTop, pictureEnd, netto, block;
    qint32 newBegin, blockTop;
  } cases[] = {
      {1, false, 0, 100, 300, 50, 40, 300, 100},  // top: the cursor goes to the picture end
      {2, false, 0, 100, 300, 50, 40, 300, 180},  // centre of the picture
      {2, false, 0, 100, 120, 50, 40, 150, 105},  // a picture lower than the text
      {3, false, 0, 100, 300, 50, 40, 300, 260},  // bottom
      {1, true, 0, 100, 300, 50, 40, 300, 100},   // holes: to the picture top
      {1, true, 0, 280, 300, 50, 40, 300, 250},   // holes: only down to end - netto
  };
  for (const auto& c : cases) {
    master->ScreenActTextBegin = c.begin;
    master->ScreenRealPictureBegin = c.pictureTop;
    master->ScreenActTextEnd = c.pictureEnd;
    qint32 top = -1;
    master->CheckTextAlign(c.align, c.holes, c.netto, c.block, top);
    EXPECT_EQ(master->ScreenActTextBegin, c.newBegin) << c.align << c.holes;
    EXPECT_EQ(top, c.blockTop) << c.align << c.holes;
  }
}

TEST_F(ElementPagination, TheDepthTextWithTheAbsoluteHeight) {
  const TFormatSettings saved = FormatSettings();
  SetFormatSettings(TFormatSettings::English());
  master->DepthAndAbsolute = true;
  EXPECT_EQ(master->GetAngleTiefenText(12.5, 100, 0, 2), QStringLiteral("12.50 (87.50)"));
  master->DepthAndAbsolute = false;
  EXPECT_EQ(master->GetAngleTiefenText(12.5, 100, 2.5, 1), QStringLiteral("10.0"));
  SetFormatSettings(saved);
}

TEST_F(ElementPagination, WithoutAFrameNothingIsCalculated) {
  auto loose = TGClass_DepthElement::CreateRoot();
  loose->Pictures = {{0, 10}};
  loose->DoCalculation(nullptr, false);
  EXPECT_FALSE(loose->CalcOK);
  EXPECT_EQ(loose->CalcError, QLCE_None);
  EXPECT_DOUBLE_EQ(loose->GetPageBeg(1), 0);
  EXPECT_FALSE(loose->CheckAutoScaling());
  EXPECT_DOUBLE_EQ(loose->GetOutScaleFromFrame(), 1);
  EXPECT_EQ(loose->CALC_GetMasterDepthUnitSymbol(), QStringLiteral("m"));
}

}  // namespace

TEST_F(ElementPagination, DepthsHalfwayBetweenPageUnitsRoundToTheEvenUnit) {
  // 5 m and 9 m at 2 m a unit lie 2.5 and 4.5 units below the range start: halves go to the
  // even unit (2 and 4), 7 m (3.5 units) to 4.
  double start = 0, end = 0;
  TIntRect rect{};
  ASSERT_TRUE(master->CalculateLayerY(0, 100, 5, 9, 2, start, end, rect));
  EXPECT_EQ(rect.Top, 100 + 2);
  EXPECT_EQ(rect.Bottom, 100 + 4);
  ASSERT_TRUE(master->CalculateLayerY(0, 100, 7, 9, 2, start, end, rect));
  EXPECT_EQ(rect.Top, 100 + 4);
}
