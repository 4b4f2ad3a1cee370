// The quick view's horizontal scale and the well design column: the column answers for it,
// hands it its scale, and a new scale from it moves and widens the column so that its axis
// stays in place; a well of constant width ignores it; other quick-view settings are not the
// well's.
#include <gtest/gtest.h>

#include "graphics/columns/LogPicturesDouble.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/TG_StringResources.h"

namespace {

using namespace logtest;

class WellQuickView : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicDocumentClasses();
    RegisterQuarloClassTable({{TGClass_LogTestFrame::StaticClass(), QuarloNoForms, 60470}});
    if (!StringResources()) LoadAllStringResources();
    frame = TGClass_LogTestFrame::CreateRoot();
    frame->Scale->SetAutoScale(false);
    frame->Scale->SetAutoRange(true);
    frame->Scale->SetScale(100);
    well = TGClass_DrawWell::CreateRoot();
    well->ParentQuarlo = frame.get();
    well->IsMaster = true;
    frame->Master = well.get();
    well->SetElementPosition(100, 100, 1000, 2500);
    // A well of 300 mm down to 10 m: 300 units wide at the horizontal scale 1:10.
    pictures.FillWell = [](gp::TSVO_DrawWellElements& e) {
      e.MaxDepth = 10;
      e.MaxWellDiameter = 300;
      e.DepthTexts.Add(1);
      e.HasWellDesignElements = true;
    };
    well->CreateElementPictures();
    well->CalcDraw(nullptr);
  }
  void TearDown() override {
    well.reset();
    frame.reset();
  }

  TLogPicturesDouble pictures;
  TLogPicturesScope scope{pictures};
  TQuarloPtr<TGClass_LogTestFrame> frame;
  TQuarloPtr<TGClass_DrawWell> well;
};

TEST_F(WellQuickView, TheHorizontalScaleOfTheQuickViewSetsTheWellsScale) {
  ASSERT_TRUE(well->CalcOK);
  TQuarloPtr<TGClass_QVC_ScaleParamsHorScale> horizontal = TGClass_QVC_ScaleParamsHorScale::CreateRoot();
  TQuarloPtr<TGClass_QVC_ScaleParamsVerScale> vertical = TGClass_QVC_ScaleParamsVerScale::CreateRoot();
  EXPECT_EQ(well->QView_IAmQVClassHandler(horizontal.get()), well.get());
  EXPECT_EQ(well->QView_IAmQVClassHandler(vertical.get()), nullptr);
  EXPECT_EQ(well->QView_IAmQVClassHandler(nullptr), nullptr);

  TGClass_WellHorScale* scale = well->HorScale();
  EXPECT_TRUE(well->QView_PrepareConfigClass(horizontal.get()));
  EXPECT_EQ(horizontal->Scale(), 10u);
  EXPECT_FALSE(well->QView_PrepareConfigClass(vertical.get()));

  // 1:5 doubles the width: the column moves left by half the growth.
  scale->SaveParams();
  const qint32 x = well->GetBasic()->XPos(), w = well->GetBasic()->XWide();
  horizontal->SetScale(5);
  well->QView_DoPropChange(horizontal.get(), 0);
  EXPECT_EQ(scale->Scale(), 5);
  EXPECT_EQ(well->GetBasic()->XPos(), x - 150);
  EXPECT_EQ(well->GetBasic()->XWide(), w + 150);
  EXPECT_EQ(scale->LastGraphicWidth(), 600);
  EXPECT_TRUE(well->CalcOK);

  // A vertical scale or a well of constant width changes nothing.
  vertical->SetScale(20);
  well->QView_DoPropChange(vertical.get(), 0);
  EXPECT_EQ(scale->Scale(), 5);
  scale->SetUseConstantWide(true);
  horizontal->SetScale(20);
  well->QView_DoPropChange(horizontal.get(), 0);
  EXPECT_EQ(scale->Scale(), 5);
}

}  // namespace
