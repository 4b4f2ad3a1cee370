// The map layer frames: which layers let their objects be picked or show in the overview map,
// the read-only style text, the style of a query layer built through its dialog (and what a
// cancelled dialog or a query outside a map does), and the coordinate system of an export.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "base/FakeDialogs.h"
#include "frames/pages/FRM_EGIS_LayerBasic.h"
#include "frames/pages/MapFrameTestSupport.h"
#include "gis/layers/TG_EGIS_LayerADC.h"
#include "gis/layers/TG_EGIS_LayerConfig.h"
#include "gis/layers/TG_EGIS_LayerCrossSection.h"
#include "gis/layers/TG_EGIS_LayerQuarloDatapool.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "queries/TG_GQQuery.h"
#include "ui/Quarlo.EditControls.h"

using namespace map_frames_test;

namespace {

// Each test builds a property frame on a map object, operates its controls as a user would, and
// then compares three things: the value stored in the object, the state the controls show, and the
// change codes collected by Host. A refused or cancelled action therefore needs all three checks,
// because a frame could leave the object alone and still post a code. The fixture supplies a fresh
// map and host for each test, and scripted dialogs answer in place of a user. The two codes here
// tell an overview change from a style change.
constexpr qint64 PCC_MiniMap = 309, PCC_LayerStyle = 312;
// The line ends are CR LF on purpose. A text memo hands its content back with LF alone, so a
// comparison with stored text has to allow for the difference.
const QString kStyle = QStringLiteral("[TatukGIS Layer]\r\nArea.Color=GRAY\r\n");

// Google Test constructs a new fixture object for each test, so layers and collected codes never
// carry over from one test to the next. Loops inside a single test do share them.
class MapLayerFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareMapFrameTests();
    Map = TGClass_EGIS_Map::CreateRoot();
  }
  // Queued work is run here because Map and Host still exist at this point; they are destroyed
  // only with the fixture, after TearDown.
  void TearDown() override { RunPosted(); }
  // The class and the name stay the same and only the layer type varies, so differences between
  // cases come from the type. Calling it repeatedly in one test adds several layers named Wells to
  // the same map.
  TGClass_EGIS_LayerElementar* Layer(TEGISLayerType Type) {
    return AddLayerOf(*Map, TGClass_EGIS_LayerElementar::StaticClass(), Type, QStringLiteral("Wells"));
  }
  // A query layer of the map with its presentation settings and a live kit layer.
  TGClass_EGIS_LayerConfig* QueryConfig(TGClass_EGIS_LayerQuery*& Query, TG_Quarlo* Owner) {
    // Query is an output parameter: it receives the new layer, while the return value is that
    // layer's presentation settings. Owner decides whether the layer belongs to a map, which is
    // what the tests of the build button vary.
    Query = QuarloCast<TGClass_EGIS_LayerQuery>(Owner->AddClassToCollection(TGClass_EGIS_LayerQuery::StaticClass()));
    Query->LayerBasic()->SetLayerType(lt_QuarloQuery);
    // An EXPECT is used because the ASSERT macros return without a value and so do not compile in
    // a function that returns a pointer.
    EXPECT_NE(Query->GQQuery()->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent), nullptr)
        << "a new query has its map-layer configuration";
    // The style is loaded before the kit layer is attached, so the query layer never sees it
    // without one. The grey area colour is the starting point against which a later edit can be
    // recognised.
    auto kit = std::make_shared<TGISLayerVector>();
    kit->Params.LoadFromStrings(kStyle);
    Query->SetKitLayer(kit);
    return Query->QueryLayerConfig();
  }
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TFrameHost Host;
};

TEST_F(MapLayerFrames, EveryMapLayerClassFindsTheLayerFrame) {
  // The registry is local, so the lookups below depend only on what RegisterPageFrames enters into
  // it.
  TQuarloFrameClasses classes;
  RegisterPageFrames(classes);
  for (TG_QuarloClass cls :
       {TGClass_EGIS_LayerElementar::StaticClass(), TGClass_EGIS_LayerElementarVector::StaticClass(),
        TGClass_EGIS_LayerADC::StaticClass(), TGClass_EGIS_LayerCrossSection::StaticClass(),
        TGClass_EGIS_LayerQuarloDatapool::StaticClass(), TGClass_EGIS_LayerQuery::StaticClass()}) {
    // The lookup takes an object, not a class, so an instance of each class is added to the map
    // first. All six must lead to the same frame; the class name in the message tells which one
    // did not.
    TG_Quarlo* layer = Map->EGIS_Layers()->AddClassToCollection(cls);
    EXPECT_EQ(classes.FindClass(layer, nullptr), FrameClassOf<TGFRM_EGIS_LayerBasic>()) << cls->ClassName().toStdString();
  }
  // Export options are no layer and have a frame of their own. The settings frame is looked up by
  // its class name instead, without the registry.
  auto options = TGClass_EGIS_LayerExportOptions::CreateRoot();
  EXPECT_EQ(classes.FindClass(options.get(), nullptr), FrameClassOf<TGFRM_EGIS_LayerExportOptions>());
  EXPECT_EQ(PageFrameClassByName(QStringLiteral("TGFRM_EGIS_LayerConfig")), FrameClassOf<TGFRM_EGIS_LayerConfig>());
}

// Which kinds let their objects be picked (a raster keeps the box as it was) and which show
// in the overview map (the box always shows the stored switch).
TEST_F(MapLayerFrames, SelectableAndOverviewByLayerKind) {
  // One row per layer type: the two flags say whether each box can be used. For the selection box
  // the same flag also gives the expected tick, as the stored value is always true here.
  struct Case {
    TEGISLayerType Type;
    bool SelectableEnabled, MiniMapEnabled;
  };
  // The last row casts a bare number instead of naming an enumerator and expects both boxes to be
  // off.
  const Case cases[] = {{lt_TIFF, false, false}, {lt_WMS, false, false},        {lt_CSV, true, false},
                        {lt_SHP, true, true},    {lt_QuarloQuery, true, false}, {TEGISLayerType(40), false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Type));
    TGClass_EGIS_LayerElementar* layer = Layer(c.Type);
    // Both switches are stored as true so that the boxes can be told apart. For lt_TIFF the
    // selection box was preset to false and stays false, while the overview box is disabled yet
    // ticked. For lt_SHP both are enabled and ticked.
    layer->LayerBasic()->SetObjectsSelectable(true);
    layer->LayerBasic()->SetUseForMiniMap(true);
    // The frame is set up by hand, not through MakeMapFrame, because the box must be preset after
    // construction and before SetupEdits. The preset is the opposite of the stored value;
    // otherwise an untouched box would look like a filled one.
    TGFRM_EGIS_LayerBasic frame(nullptr);
    frame.CB_Selectable->setChecked(false);  // what the box showed before
    frame.SetPropertyClassObject(layer, &Host.Handler);
    frame.SetupEdits();
    EXPECT_EQ(frame.CB_Selectable->isEnabled(), c.SelectableEnabled);
    EXPECT_EQ(frame.CB_Selectable->isChecked(), c.SelectableEnabled) << "a disabled box keeps its old state";
    EXPECT_EQ(frame.CB_UseForMiniMap->isEnabled(), c.MiniMapEnabled);
    EXPECT_TRUE(frame.CB_UseForMiniMap->isChecked());
  }
}

// Both boxes write to the layer on a click, but only the overview switch is announced to the host.
// A new layer starts selectable and outside the overview, so one click on each box turns the first
// off and the second on.
TEST_F(MapLayerFrames, TickingStoresAndOnlyTheOverviewPosts) {
  TGClass_EGIS_LayerElementar* layer = Layer(lt_SHP);
  layer->LayerBasic()->SetLayerConfigString(kStyle);
  // The stored text is copied before the frame exists. Filling the memo changes its text, and
  // comparing with this copy shows that the change was not written back.
  const QString stored = layer->LayerBasic()->StoredLayerConfigString();
  auto frame = MakeMapFrame<TGFRM_EGIS_LayerBasic>(layer, "TGFRM_EGIS_LayerBasic", Host);
  EXPECT_EQ(frame->Memo_ConfigString->toPlainText(), layer->LayerBasic()->GetLayerConfigString().remove(QLatin1Char('\r')));
  EXPECT_EQ(layer->LayerBasic()->StoredLayerConfigString(), stored) << "filling the memo stores nothing";
  EXPECT_TRUE(frame->Memo_ConfigString->isReadOnly());

  frame->CB_Selectable->click();
  EXPECT_FALSE(layer->LayerBasic()->ObjectsSelectable());
  // The check sits between the two clicks, so the single code found after the second click can
  // only come from the overview box.
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->CB_UseForMiniMap->click();
  EXPECT_TRUE(layer->LayerBasic()->UseForMiniMap());
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_MiniMap});
}

// Setting the memo text counts as an edit: it goes straight into the configuration with its LF
// line ends unchanged, and the whole replacement posts exactly one code.
TEST_F(MapLayerFrames, StyleMemoEditStoresAndPosts) {
  TGClass_EGIS_LayerQuery* query = nullptr;
  TGClass_EGIS_LayerConfig* config = QueryConfig(query, Map->EGIS_Layers());
  auto frame = MakeMapFrame<TGFRM_EGIS_LayerConfig>(config, "TGFRM_EGIS_LayerConfig", Host);
  frame->Memo1->setPlainText(QStringLiteral("[TatukGIS Layer]\nLine.Width=3"));
  EXPECT_EQ(config->LayerConfigString(), QStringLiteral("[TatukGIS Layer]\nLine.Width=3"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_LayerStyle});
}

// The configuration here is a child of a free-standing query that is no layer of a map. The build
// button must then explain itself with one message, leave the style dialog closed, and keep the
// text exactly as it was, CR LF included.
TEST_F(MapLayerFrames, BuildingOutsideAMapLayerIsRefused) {
  auto query = TGClass_GQQuery::CreateRoot();
  ASSERT_NE(query->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent), nullptr)
        << "a new query has its map-layer configuration";
  auto* config = QuarloDynCast<TGClass_EGIS_LayerConfig>(query->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent));
  ASSERT_NE(config, nullptr);
  config->SetLayerConfigString(kStyle);
  // Both fakes are created before the click. The style fake is there to prove an absence: its run
  // counter must stay at zero.
  TFakeDialogs dialogs;
  TFakeStyleDialog style;
  auto frame = MakeMapFrame<TGFRM_EGIS_LayerConfig>(config, "TGFRM_EGIS_LayerConfig", Host);
  frame->Btn_Build->click();
  // ASSERT stops the test when no message came, so the lines below never index an empty list.
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_TRUE(dialogs.Messages[0].Text.startsWith(QStringLiteral("Building layer settings guided")));
  EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(4888));
  EXPECT_EQ(style.Runs, 0);
  EXPECT_EQ(config->LayerConfigString(), kStyle);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// In contrast to the free-standing query, this configuration belongs to a query layer with a live
// kit layer, and only the map above the collection is absent. The button then does nothing at all:
// no message, no dialog, no code.
TEST_F(MapLayerFrames, BuildingOnALayerWithoutMapDoesNothing) {
  auto layers = TGClass_EGIS_Layers::CreateRoot();
  TGClass_EGIS_LayerQuery* query = nullptr;
  TGClass_EGIS_LayerConfig* config = QueryConfig(query, layers.get());
  TFakeDialogs dialogs;
  TFakeStyleDialog style;
  auto frame = MakeMapFrame<TGFRM_EGIS_LayerConfig>(config, "TGFRM_EGIS_LayerConfig", Host);
  frame->Btn_Build->click();
  EXPECT_TRUE(dialogs.Messages.isEmpty());
  EXPECT_EQ(style.Runs, 0);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// Whatever the dialog answers, the memo takes the style the layer shows afterwards.
TEST_F(MapLayerFrames, TheStyleDialogResultReachesTheMemo) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    // Each pass adds another query layer with its own grey kit layer, so the red found in the
    // second pass cannot be left over from the first.
    TGClass_EGIS_LayerQuery* query = nullptr;
    TGClass_EGIS_LayerConfig* config = QueryConfig(query, Map->EGIS_Layers());
    TFakeStyleDialog style;
    style.Ok = ok;
    // The edit changes the kit layer itself, not a text in the dialog. That is why red must reach
    // the memo, the configuration and the layer's own style text for both answers.
    style.Edit = [](TGISLayer& kit) { kit.Params.LoadFromStrings(QStringLiteral("[TatukGIS Layer]\r\nArea.Color=RED\r\n")); };
    auto frame = MakeMapFrame<TGFRM_EGIS_LayerConfig>(config, "TGFRM_EGIS_LayerConfig", Host);
    frame->Btn_Build->click();
    EXPECT_EQ(style.Runs, 1);
    EXPECT_TRUE(frame->Memo1->toPlainText().contains(QStringLiteral("Area.Color=RED")));
    EXPECT_TRUE(config->LayerConfigString().contains(QStringLiteral("Area.Color=RED")));
    EXPECT_TRUE(query->LayerBasic()->GetLayerConfigString().contains(QStringLiteral("Area.Color=RED")));
    EXPECT_TRUE(Host.Codes().contains(PCC_LayerStyle));
  }
}

// The code stays visible in all modes and only its editability changes. The export type is left at
// its initial value, which the first checks show to be the map's system, although a default code
// has been stored.
TEST_F(MapLayerFrames, TheExportCodeIsEditableOnlyForTheDefinedSystem) {
  auto options = TGClass_EGIS_LayerExportOptions::CreateRoot();
  options->SetDefaultEPSG(31467);
  auto frame = MakeMapFrame<TGFRM_EGIS_LayerExportOptions>(options.get(), "TGFRM_EGIS_LayerExportOptions", Host);
  EXPECT_TRUE(frame->RB_UseMapSystem->isChecked());
  EXPECT_FALSE(frame->BtnEdit_EPSG->isEnabled());
  EXPECT_EQ(frame->BtnEdit_EPSG->text(), QStringLiteral("31467"));
  struct Step {
    TQuarloRadioButton* Button;
    TEGISLayerExportOption Type;
  };
  // The order matters: each click selects a button that is not yet checked, starting from the
  // map's system. The edit is thus expected to be enabled, disabled, enabled and disabled, with
  // 31467 shown throughout.
  for (const Step& s : {Step{frame->RB_UseDefault, leo_UseDefault}, Step{frame->RB_AskUser, leo_AskUser},
                        Step{frame->RB_UseDefault, leo_UseDefault}, Step{frame->RB_UseMapSystem, leo_UseMapSystem}}) {
    s.Button->click();
    EXPECT_EQ(options->GetExportType(), s.Type);
    EXPECT_EQ(frame->BtnEdit_EPSG->isEnabled(), s.Type == leo_UseDefault);
    EXPECT_EQ(frame->BtnEdit_EPSG->text(), QStringLiteral("31467"));
  }
  EXPECT_TRUE(Host.Codes().isEmpty());
}

TEST_F(MapLayerFrames, TheChosenExportSystemIsStoredCancelKeepsIt) {
  auto options = TGClass_EGIS_LayerExportOptions::CreateRoot();
  // Choosing the defined system first puts the frame in the mode where the code can be edited, so
  // the button is used as a user could reach it.
  options->SetExportType(leo_UseDefault);
  auto frame = MakeMapFrame<TGFRM_EGIS_LayerExportOptions>(options.get(), "TGFRM_EGIS_LayerExportOptions", Host);
  // Without an Answer the fake behaves like a cancelled chooser, which the first click relies on.
  TFakeCSDialog cs;
  frame->BtnEdit_EPSG->DoButtonClick();
  EXPECT_EQ(options->DefaultEPSG(), 4326) << "cancelled";
  cs.Answer = 25832;
  frame->BtnEdit_EPSG->DoButtonClick();
  EXPECT_EQ(options->DefaultEPSG(), 25832);
  EXPECT_EQ(frame->BtnEdit_EPSG->text(), QStringLiteral("25832"));
  // Each entry is the code the chooser was opened with. The second is still 4326 because the
  // cancelled run stored nothing and 25832 was stored only after the chooser had opened.
  EXPECT_EQ(cs.Started, (QList<qint32>{4326, 4326}));
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// The program's own dialogs, driven through the modal runner.
TEST_F(MapLayerFrames, TheOwnChooserAnswersTheFilteredSystem) {
  // The start value is no valid code, so it cannot be mistaken for the start system 4326 or for
  // the chosen one.
  qint32 chosen = -1;
  {
    // The inner block ends the life of this answer before the cancelling one is created, so each
    // dialog run has a single answer.
    TModalAnswer answer([](QDialog& d) {
      // The controls are found by object name. Renaming them in the dialog makes findChild return
      // null, and the next call would then crash instead of failing a check.
      d.findChild<QLineEdit*>(QStringLiteral("Filter"))->setText(QStringLiteral("31467"));
      auto* list = d.findChild<QListWidget*>(QStringLiteral("Systems"));
      // Filtering hides rows and does not remove them, so the loop walks the full list and selects
      // a visible one. If several stayed visible, the last would win.
      for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden()) list->setCurrentRow(i);
      EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("EGIS_CoordinateSystemDialog")).isEmpty());
      return int(QDialog::Accepted);
    });
    ASSERT_TRUE(EGISCoordinateSystemDialog().Execute(4326, chosen, nullptr));
  }
  EXPECT_EQ(chosen, 31467);
  // A rejected dialog must leave the output untouched: chosen keeps 31467 from the first run and
  // is not reset to the start system 4326.
  TModalAnswer cancel([](QDialog&) { return int(QDialog::Rejected); });
  EXPECT_FALSE(EGISCoordinateSystemDialog().Execute(4326, chosen, nullptr));
  EXPECT_EQ(chosen, 31467);
}

TEST_F(MapLayerFrames, Pictures) {
  TGClass_EGIS_LayerElementar* layer = Layer(lt_SHP);
  layer->LayerBasic()->SetLayerConfigString(kStyle);
  auto basic = MakeMapFrame<TGFRM_EGIS_LayerBasic>(layer, "TGFRM_EGIS_LayerBasic", Host);
  EXPECT_FALSE(SaveTestPicture(*basic, QStringLiteral("TGFRM_EGIS_LayerBasic")).isEmpty());
  // This frame gets no property object. Help mode alone has to fill it with sample content: nine
  // line breaks here, and 4326 as the code in the export frame below.
  TGFRM_EGIS_LayerConfig config(nullptr);
  config.SetHelpCtrlClassMode(true);
  EXPECT_EQ(config.Memo1->toPlainText().count(QLatin1Char('\n')), 9);
  EXPECT_FALSE(SaveTestPicture(config, QStringLiteral("TGFRM_EGIS_LayerConfig")).isEmpty());
  TGFRM_EGIS_LayerExportOptions options(nullptr);
  options.SetHelpCtrlClassMode(true);
  EXPECT_EQ(options.BtnEdit_EPSG->text(), QStringLiteral("4326"));
  EXPECT_FALSE(SaveTestPicture(options, QStringLiteral("TGFRM_EGIS_LayerExportOptions")).isEmpty());
}

}  // namespace
