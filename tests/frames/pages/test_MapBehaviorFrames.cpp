// The map behaviour frames: which switches reach the map window, the selection target and
// its colour, the zoom of the quick search, and the field a layer's quick search looks in.
#include <gtest/gtest.h>

#include "frames/pages/FRM_EGIS_Behavior.h"
#include "frames/pages/MapFrameTestSupport.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/map/TG_EGIS_Behavior.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "ui/Quarlo.EditControls.h"

using namespace map_frames_test;

namespace {

// The one code these frames post, and only for switches that concern the map window; other
// settings are stored without a code.
constexpr qint64 PCC_MapBehaviour = 308;

// Holds a behaviour object of its own, without a map, and a host that records what is posted.
// Tests set the stored values first, build a frame on one part of the object, work its controls
// and compare the stored values and the codes.
class MapBehaviorFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareMapFrameTests();
    Behavior = TGClass_EGIS_Behavior::CreateRoot();
  }
  // Runs queued calls while Behavior and Host still exist.
  void TearDown() override { RunPosted(); }
  TQuarloPtr<TGClass_EGIS_Behavior> Behavior;
  TFrameHost Host;
};

// Each switch is stored in the behaviour object, but only the scale bar and the mouse wheel are
// reported to the host.
TEST_F(MapBehaviorFrames, OnlyScalebarAndWheelReachTheWindow) {
  auto frame = MakeMapFrame<TGFRM_EGIS_Behavior>(Behavior.get(), "TGFRM_EGIS_Behavior", Host);
  EXPECT_TRUE(frame->CB_ShowScalebar->isChecked());
  EXPECT_TRUE(frame->CB_FlashOnQOMHit->isChecked());
  EXPECT_TRUE(frame->CB_AntiAlias->isHidden());
  frame->CB_FlashOnQOMHit->click();
  EXPECT_FALSE(Behavior->FlashOnQOMHit());
  // Checked before the next clicks, so that the two codes at the end can only come from the scale
  // bar and the wheel.
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->CB_ShowScalebar->click();
  EXPECT_FALSE(Behavior->ShowScalebar());
  frame->CB_InvertMouseWheel->click();
  EXPECT_TRUE(Behavior->InvertMouseWheel());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{PCC_MapBehaviour, PCC_MapBehaviour}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EGIS_Behavior")).isEmpty());
}

TEST_F(MapBehaviorFrames, TheTargetIsStoredSilentlyColourAndOutlinePost) {
  TGClass_EGIS_BehaviorSelection* selection = Behavior->EGIS_BehaviorSelection();
  ASSERT_NE(selection, nullptr);
  auto frame = MakeMapFrame<TGFRM_EGIS_BehaviorSelection>(selection, "TGFRM_EGIS_BehaviorSelection", Host);
  // The frame has been set up once already. A second setup has to replace the rows: if it appended
  // them, the list would hold 6 instead of 3.
  frame->SetupEdits();
  ASSERT_EQ(frame->CB_SelectableLayers->count(), 3) << "a second setup lists each target once";
  EXPECT_EQ(frame->CB_SelectableLayers->currentIndex(), 0);
  // The row is looked up by its text, so the test does not depend on the order of the targets.
  frame->CB_SelectableLayers->setCurrentIndex(frame->CB_SelectableLayers->findText(QStringLiteral("Active layer")));
  EXPECT_EQ(selection->GetTargetMode(), tm_ActiveOnly);
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->ColorBox->UserSelect(3);
  // Compared with what the box shows rather than with a fixed colour, so that the palette may
  // change.
  EXPECT_EQ(TColorRef(selection->Color()), frame->ColorBox->GDIColor());
  frame->Check_SelectionOutlineOnly->click();
  EXPECT_TRUE(selection->ShowOnlySelectionOutline());
  // One code for the colour and one for the outline; the target chosen before added none.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{PCC_MapBehaviour, PCC_MapBehaviour}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EGIS_BehaviorSelection")).isEmpty());
}

// A stored mode that matches no row shows no selection and stays stored: filling the list
// is no choice of the user.
TEST_F(MapBehaviorFrames, AnUnknownTargetShowsNothingAndStaysStored) {
  TGClass_EGIS_BehaviorSelection* selection = Behavior->EGIS_BehaviorSelection();
  // No row stands for 7. Filling the list moves its current row, and if the frame took that for a
  // choice, the stored 7 would be overwritten.
  selection->SetTargetMode(TTargetModeEnum(7));
  auto frame = MakeMapFrame<TGFRM_EGIS_BehaviorSelection>(selection, "TGFRM_EGIS_BehaviorSelection", Host);
  EXPECT_EQ(frame->CB_SelectableLayers->currentIndex(), -1);
  EXPECT_EQ(int(selection->GetTargetMode()), 7);
}

TEST_F(MapBehaviorFrames, TheZoomSpinFollowsTheZoomBox) {
  TGClass_EGIS_BehaviorQuickSearch* search = Behavior->EGIS_BehaviorQuickSearch();
  // Stored before the frame is made, because the frame takes its first state from these values.
  search->SetUseZoom(false);
  search->SetZoomPercent(40);
  auto frame = MakeMapFrame<TGFRM_EGIS_BehaviorQuickSearch>(search, "TGFRM_EGIS_BehaviorQuickSearch", Host);
  EXPECT_FALSE(frame->Spin_ZoomLevel->isEnabled());
  EXPECT_EQ(frame->Spin_ZoomLevel->IntValue(), 40) << "disabled but showing the stored value";
  frame->CB_UseZoom->click();
  EXPECT_TRUE(search->UseZoom());
  EXPECT_TRUE(frame->Spin_ZoomLevel->isEnabled());
  struct Case {
    const char* Text;
    int Stored;
  };
  // 55 lies in the range and is stored as typed, text that is no number gives 0, and 250 is cut to
  // 100.
  for (const Case& c : {Case{"55", 55}, Case{"abc", 0}, Case{"250", 100}}) {
    Type(frame->Spin_ZoomLevel, QString::fromLatin1(c.Text));
    EXPECT_EQ(search->ZoomPercent(), c.Stored) << c.Text;
  }
  frame->CB_UseSelect->click();
  EXPECT_TRUE(search->UseSelect());
  // None of the quick search settings, neither the boxes nor the percentage, is reported to the
  // host.
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EGIS_BehaviorQuickSearch")).isEmpty());
}

// The field list comes from the vector layer's kit layer and can be used only while the quick
// search is on. Switching it off disables the list but keeps the chosen field, so it is there
// again when the search is switched on.
TEST_F(MapBehaviorFrames, TheQuickSearchListsTheFieldsOfItsLayer) {
  auto map = TGClass_EGIS_Map::CreateRoot();
  TGClass_EGIS_LayerElementar* layer =
      AddLayerOf(*map, TGClass_EGIS_LayerElementarVector::StaticClass(), lt_SHP, QStringLiteral("Wells"));
  // Built by hand with two fields, so no shape file has to be read.
  auto kit = std::make_shared<TGISLayerVector>();
  kit->Fields.append(TGISField{QStringLiteral("NAME")});
  kit->Fields.append(TGISField{QStringLiteral("SHORTNAME")});
  layer->SetKitLayer(kit);
  TGClass_EGIS_QuickSearchParams* params = layer->LayerBasic()->GetQuickSearchParams();
  ASSERT_NE(params, nullptr);
  auto frame = MakeMapFrame<TGFRM_EGIS_QuickSearchParams>(params, "TGFRM_EGIS_QuickSearchParams", Host);
  ASSERT_EQ(frame->CB1->count(), 2);
  // The second entry is shown, so the frame does not simply start on the first row.
  EXPECT_EQ(frame->CB1->currentText(), QStringLiteral("SHORTNAME"));
  EXPECT_FALSE(frame->CB1->isEnabled());
  frame->Check1->click();
  EXPECT_TRUE(params->UseQuickSearch());
  EXPECT_TRUE(frame->CB1->isEnabled());
  // Row 0 is NAME: the fields are listed in the order of the kit layer.
  frame->CB1->setCurrentIndex(0);
  EXPECT_EQ(params->SearchField(), QStringLiteral("NAME"));
  frame->Check1->click();
  EXPECT_FALSE(params->UseQuickSearch());
  EXPECT_FALSE(frame->CB1->isEnabled());
  EXPECT_EQ(params->SearchField(), QStringLiteral("NAME"));
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EGIS_QuickSearchParams")).isEmpty());
}

// A raster layer has no fields to offer, so the list stays empty with no current row, even though
// the search is on. The empty list must not be written back: DEPTH has to survive the opening of
// the frame.
TEST_F(MapBehaviorFrames, AQuickSearchOffAVectorLayerListsNoFieldsAndKeepsTheName) {
  auto map = TGClass_EGIS_Map::CreateRoot();
  TGClass_EGIS_LayerElementar* layer =
      AddLayerOf(*map, TGClass_EGIS_LayerElementar::StaticClass(), lt_TIFF, QStringLiteral("Relief"));
  TGClass_EGIS_QuickSearchParams* params = layer->LayerBasic()->GetQuickSearchParams();
  ASSERT_NE(params, nullptr);
  params->SetSearchField(QStringLiteral("DEPTH"));
  params->SetUseQuickSearch(true);
  auto frame = MakeMapFrame<TGFRM_EGIS_QuickSearchParams>(params, "TGFRM_EGIS_QuickSearchParams", Host);
  EXPECT_EQ(frame->CB1->count(), 0);
  EXPECT_EQ(frame->CB1->currentIndex(), -1);
  EXPECT_EQ(params->SearchField(), QStringLiteral("DEPTH"));
}

TEST_F(MapBehaviorFrames, HelpModes) {
  // Built without an object; the values checked below are the samples that the help mode fills in.
  TGFRM_EGIS_BehaviorQuickSearch search(nullptr);
  search.SetHelpCtrlClassMode(true);
  EXPECT_EQ(search.Spin_ZoomLevel->IntValue(), 75);
  EXPECT_TRUE(search.CB_UseZoom->isChecked());
  TGFRM_EGIS_QuickSearchParams params(nullptr);
  params.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(params.Check1->isChecked());
  EXPECT_EQ(params.CB1->currentIndex(), -1);
}

}  // namespace
