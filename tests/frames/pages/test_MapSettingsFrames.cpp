// The map settings and start view frames: portal functions and the web-map coordinate system,
// the load-time table, the map's coordinate system through the chooser, the start view on the
// full map or a stored centre and scale, and taking that view from the map.
#include <gtest/gtest.h>

#include "base/FakeDialogs.h"
#include "frames/pages/FRM_EGIS_MapSettings.h"
#include "frames/pages/MapFrameTestSupport.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"

using namespace map_frames_test;

namespace {

// The fixture takes the settings and the start view from one map, and a test attaches a viewer
// when the frame needs a live view to read from. Values then travel in two directions: from the
// viewer into the stored start view, and from the stored view back to the viewer when the map
// opens. Among the actions tested here, only choosing the map's coordinate system is expected to
// post a code; portal switches and start view changes are stored silently.
constexpr qint64 PCC_MapSystem = 310;

class MapSettingsFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareMapFrameTests();
    Map = TGClass_EGIS_Map::CreateRoot();
    Settings = Map->MapSettings();
    // A fatal failure in SetUp makes Google Test skip the test body, so the tests can use both
    // pointers without checking them.
    ASSERT_NE(Settings, nullptr);
    View = Settings->GetMapStartView();
    ASSERT_NE(View, nullptr);
  }
  void TearDown() override {
    // Viewer is declared after Map and is therefore destroyed first. Detaching it here keeps the
    // map from holding a pointer to a destroyed viewer.
    Map->SetGISView(nullptr);
    RunPosted();
  }
  // A viewer showing one layer with the visible extent about (CX, CY) at 1:Scale.
  void ShowMap(double CX, double CY, double Scale) {
    // The layer is needed even though it has no content: for a viewer without layers the button
    // that takes the view is disabled.
    Viewer.Add(std::make_shared<TGISLayerVector>());
    // The scale depends on the size and resolution of the view. Without a size the viewer reports
    // no scale at all, which one of the tests uses.
    Viewer.SetViewSize(800, 600, 96);
    Viewer.SetVisibleExtent({CX - 500, CY - 500, CX + 500, CY + 500});
    // The scale is set after the extent, so it changes the width shown but keeps the centre.
    // Passing 0 skips this and leaves the scale that follows from the extent of 1000 by 1000
    // units.
    if (Scale > 0) Viewer.SetScale(Scale);
    Map->SetGISView(&Viewer);
  }
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TGClass_EGIS_MapSettings* Settings = nullptr;
  TGClass_EGIS_MapStartView* View = nullptr;
  TGISViewer Viewer;
  TFrameHost Host;
};

// Portal functions need the web-map system: any other code is shown at once and keeps the
// frame invalid; the switch is stored in either case.
TEST_F(MapSettingsFrames, PortalFunctionsNeedWebMercator) {
  struct Case {
    quint32 EPSG;
    bool Valid;
  };
  // Two codes count as the web-map system, 3857 and 3785. Code 0, a map without a system, is
  // refused like any foreign one.
  for (const Case& c : {Case{31467, false}, Case{0, false}, Case{3857, true}, Case{3785, true}}) {
    SCOPED_TRACE(c.EPSG);
    // All passes work on the same settings object, so the switch is put back to off; the click
    // below must turn it on each time.
    Settings->SetUseMapInPortalServer(false);
    Settings->SetEPSGCode(c.EPSG);
    // A new fake for each pass starts with an empty message list, so the expected count is 0 or 1
    // and not a running total.
    TFakeDialogs dialogs;
    auto frame = MakeMapFrame<TGFRM_EGIS_MapSettings>(Settings, "TGFRM_EGIS_MapSettings", Host);
    // With the portal off the frame is valid for all four codes; the code matters only once the
    // switch is on.
    EXPECT_TRUE(frame->FrameIsValid(false));
    frame->Cbx_UseMapInPortalServer->click();
    EXPECT_TRUE(Settings->UseMapInPortalServer());
    EXPECT_EQ(dialogs.Messages.size(), c.Valid ? 0 : 1);
    if (!c.Valid) {
      EXPECT_TRUE(dialogs.Messages[0].Text.startsWith(QStringLiteral("The map shall be available on the web")));
      EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(2787));
    }
    EXPECT_EQ(frame->FrameIsValid(false), c.Valid);
    // The second click turns the portal off again. The frame becomes valid with the code
    // unchanged, so a user can leave it without picking another system.
    frame->Cbx_UseMapInPortalServer->click();
    EXPECT_TRUE(frame->FrameIsValid(false)) << "portal off";
    EXPECT_TRUE(Host.Codes().isEmpty());
  }
}

TEST_F(MapSettingsFrames, OneLoadRowPerLayerAndTheTotalTime) {
  TGClass_EGIS_LayerElementar* zones =
      AddLayerOf(*Map, TGClass_EGIS_LayerElementar::StaticClass(), lt_SHP, QStringLiteral("Zones"));
  TGClass_EGIS_LayerElementar* relief =
      AddLayerOf(*Map, TGClass_EGIS_LayerElementar::StaticClass(), lt_TIFF, QStringLiteral("Relief"));
  auto frame = MakeMapFrame<TGFRM_EGIS_MapSettings>(Settings, "TGFRM_EGIS_MapSettings", Host);
  // MakeMapFrame has already filled the table once. A setup that appended instead of rebuilding
  // would show four rows here.
  frame->SetupEdits();  // a second setup shows each row once
  // ASSERT guards the row access below, since topLevelItem returns null for a missing row.
  ASSERT_EQ(frame->FInfoList->topLevelItemCount(), 2);
  EXPECT_EQ(frame->FInfoList->topLevelItem(0)->text(0), QStringLiteral("Zones"));
  EXPECT_EQ(frame->FInfoList->topLevelItem(0)->text(1), zones->LayerBasic()->LayerTypeShortDescription());
  EXPECT_EQ(frame->FInfoList->topLevelItem(1)->text(1), relief->LayerBasic()->LayerTypeShortDescription());
  EXPECT_EQ(frame->FInfoList->topLevelItem(1)->text(0), QStringLiteral("Relief"));
  // No layer has been loaded in this test, so the total is zero but still written out in full,
  // down to milliseconds.
  EXPECT_EQ(frame->LB_TotalTime->text(), QStringLiteral("Total loading time: 00:00:00:000"));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EGIS_MapSettings")).isEmpty());
}

// Settings created as a root have no map to ask for layers or a viewer. The total then stays
// blank, which differs from the zero time shown for a map whose layers have not been loaded.
TEST_F(MapSettingsFrames, WithoutAMapTheTableStaysEmptyAndTheCodeButtonDoesNothing) {
  auto settings = TGClass_EGIS_MapSettings::CreateRoot();
  TFakeCSDialog cs;
  // The answer is a code that would be stored if the chooser opened, so the unchanged 0 and the
  // empty start list both show that it did not.
  cs.Answer = 3857;
  auto frame = MakeMapFrame<TGFRM_EGIS_MapSettings>(settings.get(), "TGFRM_EGIS_MapSettings", Host);
  EXPECT_EQ(frame->FInfoList->topLevelItemCount(), 0);
  EXPECT_TRUE(frame->LB_TotalTime->text().isEmpty());
  frame->BtnEdit_EPSG->DoButtonClick();
  EXPECT_TRUE(cs.Started.isEmpty());
  EXPECT_EQ(settings->EPSGCode(), 0u);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

TEST_F(MapSettingsFrames, TheChosenMapSystemIsStoredAndPosted) {
  ShowMap(3500000, 5500000, 0);
  // The viewer's system differs from the stored code, which is still 0, so the recorded start
  // value shows which of the two the chooser was given.
  Viewer.SetEPSG(31467);
  TFakeCSDialog cs;
  auto frame = MakeMapFrame<TGFRM_EGIS_MapSettings>(Settings, "TGFRM_EGIS_MapSettings", Host);
  frame->BtnEdit_EPSG->DoButtonClick();
  EXPECT_EQ(Settings->EPSGCode(), 0u) << "cancelled";
  EXPECT_TRUE(Host.Codes().isEmpty());
  cs.Answer = 3857;
  frame->BtnEdit_EPSG->DoButtonClick();
  EXPECT_EQ(Settings->EPSGCode(), 3857u);
  EXPECT_EQ(frame->BtnEdit_EPSG->text(), QStringLiteral("3857"));
  EXPECT_EQ(cs.Started, (QList<qint32>{31467, 31467})) << "the chooser starts on the viewer's system";
  // The cancelled round adds nothing: the only code comes from the accepted choice.
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_MapSystem});
}

TEST_F(MapSettingsFrames, AClickOnThePortalLabelStoresTheBoxAsItStands) {
  auto frame = MakeMapFrame<TGFRM_EGIS_MapSettings>(Settings, "TGFRM_EGIS_MapSettings", Host);
  // setChecked does not emit the clicked signal, so box and settings now disagree. Only this
  // disagreement lets the test see that the label stores the state of the box.
  frame->Cbx_AutoShowPortal->setChecked(false);  // not through a click: nothing stored yet
  EXPECT_TRUE(Settings->AutoShowPortalDisplay());
  // The event is sent straight to the label without a press before it, so the handler has to act
  // on the release alone.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(frame->LB_AutoShowPortal, &release);
  EXPECT_FALSE(Settings->AutoShowPortalDisplay());
  EXPECT_FALSE(frame->Cbx_AutoShowPortal->isChecked()) << "the label does not toggle the box";
}

TEST_F(MapSettingsFrames, FullScreenKeepsCentreAndScale) {
  View->SetStartViewType(svt_Userdefined);
  View->SetCenterX(3500100.5);
  View->SetCenterY(5500200.25);
  View->SetScaleValue(10000);
  // Two decimals are set before the frame is made, so that 5500200.25 can be shown without
  // rounding.
  Settings->SetCoordDisplayDecimals(2);
  // The viewer looks at another centre and scale than those stored, so the values in the frame
  // must come from the start view and not from the map.
  ShowMap(3500000, 5500000, 25000);
  auto frame = MakeMapFrame<TGFRM_EGIS_MapStartView>(View, "TGFRM_EGIS_MapStartView", Host);
  EXPECT_TRUE(frame->Group1->isEnabled());
  EXPECT_DOUBLE_EQ(frame->Spin_X->Value(), 3500100.5);
  EXPECT_DOUBLE_EQ(frame->Spin_Y->Value(), 5500200.25);
  // The click changes the type of the start view and disables the group, but clears nothing:
  // switching back later finds the old centre and scale.
  frame->CB_FullScreen->click();
  EXPECT_EQ(View->GetStartViewType(), svt_FullExtent);
  EXPECT_FALSE(frame->Group1->isEnabled());
  EXPECT_DOUBLE_EQ(View->CenterX(), 3500100.5);
  EXPECT_EQ(View->ScaleValue(), 10000);
  Type(frame->Spin_Scale, QStringLiteral("5000"));
  EXPECT_EQ(View->ScaleValue(), 5000);
  EXPECT_TRUE(Host.Codes().isEmpty()) << "the start view posts nothing";
}

TEST_F(MapSettingsFrames, TakeFromMapIsOffForAnEmptyMap) {
  // The viewer is attached but holds no layer, so the map is there and merely empty.
  Map->SetGISView(&Viewer);
  auto frame = MakeMapFrame<TGFRM_EGIS_MapStartView>(View, "TGFRM_EGIS_MapStartView", Host);
  EXPECT_FALSE(frame->Btn_TakeFromMap->isEnabled());
}

TEST_F(MapSettingsFrames, TakeFromMapStoresTheScaleAndTheCentre) {
  View->SetStartViewType(svt_Userdefined);
  ShowMap(3500000, 5500000, 25000);
  // This checks the arrangement itself: if the viewer did not report 1:25000, the stored scale
  // compared below would prove nothing.
  ASSERT_EQ(Viewer.ScaleAsText(), QStringLiteral("1:25000"));
  auto frame = MakeMapFrame<TGFRM_EGIS_MapStartView>(View, "TGFRM_EGIS_MapStartView", Host);
  ASSERT_TRUE(frame->Btn_TakeFromMap->isEnabled());
  frame->Btn_TakeFromMap->click();
  EXPECT_EQ(View->ScaleValue(), 25000);
  // The centre is calculated from the limits of the visible extent, so it is compared with a small
  // tolerance, while the scale must match exactly.
  EXPECT_NEAR(View->CenterX(), 3500000, 1e-6);
  EXPECT_NEAR(View->CenterY(), 5500000, 1e-6);
  EXPECT_EQ(frame->Spin_Scale->IntValue(), 25000);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_EGIS_MapStartView")).isEmpty());
}

// Without a scale (no view size) nothing is taken: centre and scale stay together.
TEST_F(MapSettingsFrames, TakeFromMapWithoutScaleStoresNothing) {
  View->SetStartViewType(svt_Userdefined);
  // The stored centre (1, 2) is far from the middle of the visible extent, which is (15, 15), so
  // even a partial transfer would be seen.
  View->SetCenterX(1);
  View->SetCenterY(2);
  Viewer.Add(std::make_shared<TGISLayerVector>());
  Viewer.SetVisibleExtent({10, 10, 20, 20});
  Map->SetGISView(&Viewer);
  ASSERT_TRUE(Viewer.ScaleAsText().isEmpty());
  auto frame = MakeMapFrame<TGFRM_EGIS_MapStartView>(View, "TGFRM_EGIS_MapStartView", Host);
  frame->Btn_TakeFromMap->click();
  EXPECT_EQ(View->CenterX(), 1);
  EXPECT_EQ(View->CenterY(), 2);
  // The test never sets this scale; it is the one a new start view already has.
  EXPECT_EQ(View->ScaleValue(), 25000);
  EXPECT_DOUBLE_EQ(frame->Spin_X->Value(), 1);
}

// The view taken from the map is the one the map opens on, centre and scale together; on the
// full map the layers' extent is shown instead of the kept view.
TEST_F(MapSettingsFrames, TheMapOpensOnTheKeptView) {
  View->SetStartViewType(svt_Userdefined);
  ShowMap(3500000, 5500000, 12500);
  // The layer's extent lies well away from the kept view. Its middle is (3405000, 5405000), so the
  // two ways of opening the map cannot be confused.
  Viewer.Items().first()->Extent = {3400000, 5400000, 3410000, 5410000};
  auto frame = MakeMapFrame<TGFRM_EGIS_MapStartView>(View, "TGFRM_EGIS_MapStartView", Host);
  frame->Btn_TakeFromMap->click();
  // The viewer is moved elsewhere after the view has been taken. Without this, a ShowStartExtent
  // that did nothing would still pass the checks that follow.
  Viewer.SetVisibleExtent({0, 0, 100, 100});
  Viewer.SetScale(1000);
  Map->ShowStartExtent();
  EXPECT_EQ(Map->CurrentScale(), 12500);
  const TGIS_Extent kept = Viewer.VisibleExtent();
  EXPECT_NEAR((kept.XMin + kept.XMax) / 2, 3500000, 1e-6);
  EXPECT_NEAR((kept.YMin + kept.YMax) / 2, 5500000, 1e-6);

  // From here the start view is the full map. The middle must now be that of the layer, halfway
  // between 3400000 and 3410000 in X, although centre and scale are still stored.
  frame->CB_FullScreen->click();
  Map->ShowStartExtent();
  const TGIS_Extent full = Viewer.VisibleExtent();
  EXPECT_NEAR((full.XMin + full.XMax) / 2, 3405000, 1e-6);
  EXPECT_NEAR((full.YMin + full.YMax) / 2, 5405000, 1e-6);
  EXPECT_EQ(View->ScaleValue(), 12500) << "the kept scale stays stored";
}

TEST_F(MapSettingsFrames, HelpPictures) {
  // With no property object, help mode supplies the sample state: the user-defined view at
  // 1:25000.
  TGFRM_EGIS_MapStartView view(nullptr);
  view.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(view.CB_UserDefined->isChecked());
  EXPECT_EQ(view.Spin_Scale->IntValue(), 25000);
  EXPECT_FALSE(SaveTestPicture(view, QStringLiteral("TGFRM_EGIS_MapStartView_Help")).isEmpty());
}

}  // namespace
