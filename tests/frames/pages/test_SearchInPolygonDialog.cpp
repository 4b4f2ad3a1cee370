// The search in polygons over a map of zones, a pipe line and boreholes made by ogr2ogr in the
// run: the counts against ogrinfo's SQLite dialect on the same files, what "Select Objects"
// selects and reports, conditions that choose nothing or are not valid, the buffer around
// lines and polygons, and the settings kept per user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>

#include "base/EXT_INIT.h"
#include "frames/pages/Dlg_EGIS_SearchInPolygon.h"
#include "frames/pages/MapFrameTestSupport.h"
#include "gis/GISFixtures.h"
#include "gis/GISTestShapes.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "gui/gis/Quarlo.GisViewer.h"
#include "help/QuarloHelpControls.h"
#include "platform/Registry.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

using namespace map_frames_test;

namespace {

// Zones 1 and 2 (AreaID 51) touch along x = 3500100, zone 3 (AreaID 52) lies apart; the pipe
// runs along y = 5500300. Boreholes: three in the zones of 51, one in zone 3, one 10.5 m right
// of zone 2, one far off; one 5 m and one 12 m above the pipe; one 11.3 m off the upper right
// corner of zone 2, inside the extent of a buffer of 10 or 11 m but outside its rounded corner.
struct TSearchFixture {
  // Holds the directory for all files of the run, so it has to live as long as the layers read
  // from it.
  TGISFixtureFiles Files;
  QString Zones, Pipes, Boreholes;

  // Writes the tables as text and lets ogr2ogr turn them into shapefiles, so the data does not
  // come from the code under test. It returns nothing because ASSERT_TRUE can be used only in such
  // functions.
  void Make() {
    ASSERT_TRUE(Files.Dir.isValid());
    WriteGISFile(Files.In("zones.csv"),
                 "id,AreaID,WKT\n"
                 "1,51,\"POLYGON((3500000 5500000,3500100 5500000,3500100 5500100,3500000 5500100,3500000 5500000))\"\n"
                 "2,51,\"POLYGON((3500100 5500000,3500200 5500000,3500200 5500100,3500100 5500100,3500100 5500000))\"\n"
                 "3,52,\"POLYGON((3500300 5500000,3500400 5500000,3500400 5500100,3500300 5500100,3500300 5500000))\"\n");
    WriteGISFile(Files.In("pipes.csv"),
                 "id,Name,WKT\n"
                 "1,P1,\"LINESTRING(3500000 5500300,3500400 5500300)\"\n");
    // The order of the rows matters: the tests address shapes by index, so B4 is Shapes[3], B7 is
    // Shapes[6] and B8 is Shapes[7].
    WriteGISFile(Files.In("boreholes.csv"),
                 "id,INVID,x,y\n"
                 "1,B1,3500050,5500050\n"
                 "2,B2,3500150,5500050\n"
                 "3,B3,3500199,5500099\n"
                 "4,B4,3500350,5500050\n"
                 "5,B5,3500210.5,5500050\n"
                 "6,B6,3500800,5500800\n"
                 "7,B7,3500100,5500305\n"
                 "8,B8,3500100,5500312\n"
                 "9,B9,3500208,5500108\n");
    Zones = Files.In("data/zones.shp");
    Pipes = Files.In("data/pipes.shp");
    Boreholes = Files.In("data/boreholes.shp");
    // ogr2ogr needs the directory to exist. It is kept apart from the text files because ogrinfo
    // later opens it as a whole, with each shapefile as a table named zones, pipes or boreholes.
    QDir().mkpath(Files.In("data"));
    // AUTODETECT_TYPE makes AreaID a number; without it each column of the text file would be read
    // as text. KEEP_GEOM_COLUMNS=NO leaves the WKT text out of the attributes, and -nlt names the
    // geometry type, which the text file does not declare.
    RunGISTool("ogr2ogr", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:31467", "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo",
                           "KEEP_GEOM_COLUMNS=NO", "-oo", "AUTODETECT_TYPE=YES", "-nlt", "POLYGON", Zones,
                           Files.In("zones.csv")});
    RunGISTool("ogr2ogr", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:31467", "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo",
                           "KEEP_GEOM_COLUMNS=NO", "-nlt", "LINESTRING", Pipes, Files.In("pipes.csv")});
    // The points come from two number columns and not from WKT, so these boreholes carry no WKT
    // field.
    RunGISTool("ogr2ogr", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:31467", "-oo", "X_POSSIBLE_NAMES=x", "-oo",
                           "Y_POSSIBLE_NAMES=y", Boreholes, Files.In("boreholes.csv")});
  }

  // ogrinfo's count of the boreholes within the area the SQL expression gives.
  qint64 OgrCount(const QString& AAreaSql) const {
    // The expression is used as a single value, so it has to give one geometry; callers unite the
    // shapes with ST_Union first. ST_Within leaves out points on the boundary itself, and none of
    // the boreholes lies on one.
    const QByteArray out = RunGISTool(
        "ogrinfo", {Files.In("data"), "-ro", "-q", "-dialect", "SQLite", "-sql",
                    "SELECT COUNT(*) AS n FROM boreholes WHERE ST_Within(geometry, (" + AAreaSql + "))"});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("n \\(Integer\\) = (\\d+)")).match(out);
    // -1 when the output holds no count. No search finds -1 objects, so a failed run of the tool
    // cannot pass for an agreement.
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
  }
};

// Sets up one map with the three layers, a viewer and a dialog for each test. The tests work the
// dialog's controls and then read its labels, its preview and the selection flags in the layers.
class SearchInPolygonDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareMapFrameTests();
    // The settings go to a store in memory, so each test starts without stored ones and leaves
    // those of the real user alone.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    Fixture.Make();
    Map = TGClass_EGIS_Map::CreateRoot();
    // Map, viewer and files use the same coordinate system, so coordinates and buffer widths can
    // be compared in metres without a conversion.
    Map->MapSettings()->SetEPSGCode(31467);
    Viewer.SetEPSG(31467);
    Viewer.SetViewSize(640, 480);
    Map->SetGISView(&Viewer);
    ZonesLayer = AddFileLayer(TGClass_EGIS_LayerElementarVector::StaticClass(), lt_SHP, QStringLiteral("Zones"),
                              Fixture.Zones);
    PipesLayer = AddFileLayer(TGClass_EGIS_LayerElementarVector::StaticClass(), lt_SHP, QStringLiteral("Pipes"),
                              Fixture.Pipes);
    // A query layer, although its shapes come from a file like the others: the dialog looks for
    // the objects to be found among query layers.
    BoreholesLayer = AddFileLayer(TGClass_EGIS_LayerQuery::StaticClass(), lt_QuarloQuery,
                                  QStringLiteral("Boreholes"), Fixture.Boreholes);
    // Counts the notices of the map, which shows whether a search reports its selection once,
    // several times or not at all.
    Map->OnMapSelectionChanged = [this] { ++SelectionChanges; };
    Dlg = std::make_unique<TDlgEGISSearchInPolygon>(nullptr);
  }
  void TearDown() override {
    // The dialog goes first, while the map, its layers and the settings store it works with still
    // exist.
    Dlg.reset();
    // The viewer is declared after the map and is therefore destroyed before it, so the map has to
    // let go of it here.
    Map->SetGISView(nullptr);
    SetUserRegistry(nullptr);
    RunPosted();
  }

  // Opens the file once and gives the same shapes to the map's layer and to the viewer. A
  // selection flag set through one is seen by the other, which the tests rely on.
  TGClass_EGIS_LayerElementarVector* AddFileLayer(TG_QuarloClass AClass, TEGISLayerType AType, const QString& AName,
                                                  const QString& APath) {
    auto* layer = QuarloCast<TGClass_EGIS_LayerElementarVector>(AddLayerOf(*Map, AClass, AType, AName));
    std::shared_ptr<TGISLayerVector> kit = TGISLayerVector::Open(APath, AName);
    kit->Name = AName;
    layer->SetKitLayer(kit);
    Viewer.Add(kit);
    return layer;
  }

  // A reference to the shapes in use and not a copy, so tests can set selection flags and colours
  // directly.
  TGISLayerVector& Kit(TGClass_EGIS_LayerElementarVector* ALayer) { return *ALayer->AsVectorLayer(); }
  qsizetype SelectedBoreholes() {
    return std::count_if(Kit(BoreholesLayer).Shapes.cbegin(), Kit(BoreholesLayer).Shapes.cend(),
                         [](const TGISShape& s) { return s.IsSelected; });
  }
  // Chooses an entry by its name. The failed assertion leaves this helper but not the calling
  // test.
  void Choose(TQuarloCBDropDownList* AList, const QString& AName) {
    // findText compares the whole text and its letter case, so "Zones" does not find "zones".
    const int i = AList->findText(AName);
    ASSERT_GE(i, 0) << AName.toStdString();
    AList->setCurrentIndex(i);
  }
  // Condition mode on the zones with the text, buffer off.
  void ConditionOnZones(const QString& ACondition) {
    // Comes first, because it fills the lists from which the next two lines choose.
    Dlg->SetupEdits(Map.get(), QPoint(20, 20));
    Choose(Dlg->Cbx_BaseLayer, QStringLiteral("Zones"));
    Choose(Dlg->Cbx_QuarloLayer, QStringLiteral("Boreholes"));
    // click runs what the dialog does on a user's click.
    Dlg->RB_PolygonCondition->click();
    Dlg->Memo_PolygonCondition->setPlainText(ACondition);
  }
  // Setting the text alone does not count as an entry by the user, so the signal for one is
  // emitted as well.
  void SetBuffer(int AValue) {
    Dlg->SpinEdit_Buffer->setText(QString::number(AValue));
    emit Dlg->SpinEdit_Buffer->UserChanged();
  }

  TSearchFixture Fixture;
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TGISViewer Viewer;
  // These three point to layers that belong to the map and are valid as long as it is.
  TGClass_EGIS_LayerElementarVector* ZonesLayer = nullptr;
  TGClass_EGIS_LayerElementarVector* PipesLayer = nullptr;
  TGClass_EGIS_LayerElementarVector* BoreholesLayer = nullptr;
  int SelectionChanges = 0;
  std::unique_ptr<TDlgEGISSearchInPolygon> Dlg;
};

TEST_F(SearchInPolygonDialog, TheListsOfferQueryLayersAndLayersWithAreasOrLines) {
  Dlg->SetupEdits(Map.get(), QPoint(30, 40));
  EXPECT_EQ(Dlg->pos(), QPoint(30, 40));
  // Zones and Pipes are missing here because they are plain vector layers and not query layers.
  ASSERT_EQ(Dlg->Cbx_QuarloLayer->count(), 1);
  EXPECT_EQ(Dlg->Cbx_QuarloLayer->itemText(0), QStringLiteral("Boreholes"));
  ASSERT_EQ(Dlg->Cbx_BaseLayer->count(), 2) << "a query layer without WKT geometry offers no polygons";
  EXPECT_EQ(Dlg->Cbx_BaseLayer->itemText(0), QStringLiteral("Zones"));
  EXPECT_EQ(Dlg->Cbx_BaseLayer->itemText(1), QStringLiteral("Pipes"));
  // Metres, the unit of the coordinate system set in SetUp.
  EXPECT_EQ(Dlg->LB_MapUnit->text(), QStringLiteral("m"));
  EXPECT_EQ(Dlg->LB_PolygonLayer->text(), QStringLiteral("Polygon layer:"));
  EXPECT_EQ(Dlg->Btn_Execute->text(), QStringLiteral("Select Objects"));
  EXPECT_EQ(Dlg->PreviewViewer()->EPSG(), 31467);
  ASSERT_NE(Dlg->PreviewLayer(), nullptr);
  EXPECT_EQ(Dlg->PreviewLayer()->Look.Transparency, 80);
  Dlg->SetupEdits(Map.get(), QPoint(30, 40));
  EXPECT_EQ(Dlg->Cbx_BaseLayer->count(), 2) << "a second setup lists each layer once";
  // The search area and the found objects have a layer each, and the second setup must not add
  // another pair.
  EXPECT_EQ(Dlg->PreviewViewer()->Items().size(), 2);
  TQuarloFrameClasses classes;
  // The page frames are registered before the help is asked for the dialog by its class name.
  RegisterPageFrames(classes);
  EXPECT_TRUE(FindHelpControlClass(QStringLiteral("TDlgEGISSearchInPolygon")).IsForm()) << "the help pictures it";
}

TEST_F(SearchInPolygonDialog, ThreeFoundAreSelectedWithOneSelectionChangeAndEqualOgrinfo) {
  ConditionOnZones(QStringLiteral("AreaID = 51"));
  EXPECT_TRUE(Dlg->Btn_Execute->isEnabled());
  Dlg->Btn_Execute->click();
  // B1, B2 and B3 lie in zones 1 and 2. B4 lies in zone 3, whose AreaID is 52, and B5 lies 10.5 m
  // to the right of zone 2.
  EXPECT_EQ(Dlg->LastFoundCount(), 3);
  EXPECT_EQ(Fixture.OgrCount(QStringLiteral("SELECT ST_Union(geometry) FROM zones WHERE AreaID = 51")), 3);
  EXPECT_EQ(Dlg->LB_ProcessInfo->text(), QStringLiteral("3 Matches"));
  EXPECT_EQ(Dlg->Img_State->ImageIndex(), 364);
  EXPECT_EQ(SelectedBoreholes(), 3);
  // Three boreholes become selected but the map gives one notice, so those listening do not redraw
  // for each object.
  EXPECT_EQ(SelectionChanges, 1);
  EXPECT_FALSE(Kit(ZonesLayer).Shapes[0].IsSelected) << "the polygons stay as they were";
  // The preview holds the united zones (one shape) and a copy of each found borehole.
  ASSERT_EQ(Dlg->PreviewLayer()->Shapes.size(), 1);
  EXPECT_EQ(Dlg->PreviewObjectsLayer()->Shapes.size(), 3);
  EXPECT_EQ(Dlg->PreviewLayer()->Shapes[0].ShapeType, TGISShapeType::Polygon);
  // Two squares of 100 by 100 m that share an edge give 20000 square metres as one polygon; the
  // common edge adds and removes nothing.
  EXPECT_NEAR(TestArea(Dlg->PreviewLayer()->Shapes[0]), 20000, 1e-6);
  const TGIS_Extent shown = Dlg->PreviewViewer()->VisibleExtent();
  // The united zones are 200 m wide, so at 0.8 the visible width is 200 / 0.8 = 250 m.
  EXPECT_NEAR(shown.XMax - shown.XMin, 200 / 0.8, 1e-6) << "zoomed out to 0.8 of the content";
}

TEST_F(SearchInPolygonDialog, APreviewFindsButSelectsNothing) {
  ConditionOnZones(QStringLiteral("AreaID = 51"));
  // Switching the automatic preview on runs a search at once, as the three matches below show.
  Dlg->Check_AutoRefresh->click();
  EXPECT_TRUE(Dlg->Btn_RefreshCondition->isVisibleTo(Dlg.get()));
  EXPECT_EQ(Dlg->LB_ProcessInfo->text(), QStringLiteral("3 Matches"));
  // The matches are counted and drawn in the preview, while the flags in the map's own layer stay
  // untouched and no notice is given.
  EXPECT_EQ(SelectedBoreholes(), 0);
  EXPECT_EQ(SelectionChanges, 0);
  // The memo has no change handler: a new condition takes effect through the button.
  Dlg->Memo_PolygonCondition->setPlainText(QStringLiteral("AreaID = 52"));
  EXPECT_EQ(Dlg->LB_ProcessInfo->text(), QStringLiteral("3 Matches"));
  Dlg->Btn_RefreshCondition->click();
  // B4 is the one borehole in zone 3. The text keeps its plural form for a single match.
  EXPECT_EQ(Dlg->LB_ProcessInfo->text(), QStringLiteral("1 Matches"));
  EXPECT_EQ(SelectedBoreholes(), 0);
}

TEST_F(SearchInPolygonDialog, WithoutAutomaticPreviewOptionsChangeNothingButSelectSearches) {
  ConditionOnZones(QStringLiteral("AreaID = 51"));
  // The condition, the buffer switch and the buffer width all change here, and none of them may
  // start a search while the automatic preview is off.
  Dlg->Check_UseBuffer->click();
  SetBuffer(20);
  EXPECT_TRUE(Dlg->PreviewLayer()->Shapes.isEmpty());
  EXPECT_TRUE(Dlg->LB_ProcessInfo->text().isEmpty());
  EXPECT_FALSE(Dlg->Btn_RefreshCondition->isVisibleTo(Dlg.get()));
  // Reading gives back the default "none", so changing the options has stored nothing yet; the
  // settings are written when the search runs.
  EXPECT_EQ(RegReadString(QStringLiteral("ChildWindows"), QStringLiteral("EGIS"), QStringLiteral("TopoSearchLayer1"),
                          QStringLiteral("none")),
            QStringLiteral("none"));
  Dlg->Btn_Execute->click();
  // To the three inside come B5 at 10.5 m and B9, which is 8 m right of and 8 m above the corner
  // and so about 11.3 m away.
  EXPECT_EQ(Dlg->LB_ProcessInfo->text(), QStringLiteral("5 Matches")) << "B5 and B9 lie within 20 m of zone 2";
  EXPECT_EQ(RegReadString(QStringLiteral("ChildWindows"), QStringLiteral("EGIS"), QStringLiteral("TopoSearchLayer1"),
                          QString()),
            QStringLiteral("Zones"));
}

TEST_F(SearchInPolygonDialog, AnEmptyConditionChoosesNoPolygon) {
  // An empty condition is taken as choosing nothing and not as choosing every zone, which would
  // have found four boreholes.
  ConditionOnZones(QString());
  Dlg->Btn_Execute->click();
  EXPECT_EQ(Dlg->LB_ProcessInfo->text(), QStringLiteral("There is no polygon selected"));
  // The picture shown when there is no result, in place of the 364 of a successful search.
  EXPECT_EQ(Dlg->Img_State->ImageIndex(), 420);
  EXPECT_EQ(SelectedBoreholes(), 0);
  EXPECT_EQ(SelectionChanges, 0);
  EXPECT_TRUE(Dlg->PreviewLayer()->Shapes.isEmpty());
}

TEST_F(SearchInPolygonDialog, AConditionThatIsNotValidShowsItsErrorAndSelectsNothing) {
  // The first condition cannot be parsed, the second is well formed but names a field that the
  // zones lack, and the third has a second statement after a complete condition, which makes the
  // whole text not valid.
  const struct {
    const char* Condition;
    // A part of the message is enough here, since the rest may quote the condition or the field.
    const char* Shown;
  } cases[] = {
      {"AreaID = = 51", "is not valid"},
      {"Depth > 3", "has no field"},
      {"AreaID = 51; DROP TABLE zones", "is not valid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Condition);
    ConditionOnZones(QString::fromLatin1(c.Condition));
    Dlg->Btn_Execute->click();
    EXPECT_TRUE(Dlg->LB_ProcessInfo->text().contains(QLatin1String(c.Shown))) << Dlg->LB_ProcessInfo->text().toStdString();
    EXPECT_EQ(Dlg->Img_State->ImageIndex(), 420);
    EXPECT_EQ(SelectedBoreholes(), 0);
    EXPECT_EQ(SelectionChanges, 0);
  }
  // The next search runs: the failed one left no search running.
  ConditionOnZones(QStringLiteral("AreaID = 52"));
  Dlg->Btn_Execute->click();
  EXPECT_EQ(Dlg->LB_ProcessInfo->text(), QStringLiteral("1 Matches"));
}

TEST_F(SearchInPolygonDialog, SelectedPolygonsAreTheSearchArea) {
  // The third shape is zone 3, in which B4 lies.
  Kit(ZonesLayer).Shapes[2].IsSelected = true;
  Dlg->SetupEdits(Map.get(), QPoint());
  Choose(Dlg->Cbx_BaseLayer, QStringLiteral("Zones"));
  // Without stored settings the dialog starts with the selected polygons as its search area; the
  // rest of the test depends on that.
  ASSERT_TRUE(Dlg->RB_PolygonSelected->isChecked());
  EXPECT_FALSE(Dlg->Memo_PolygonCondition->isEnabled());
  Dlg->Btn_Execute->click();
  EXPECT_EQ(Dlg->LB_ProcessInfo->text(), QStringLiteral("1 Matches"));
  EXPECT_TRUE(Kit(BoreholesLayer).Shapes[3].IsSelected);
  // With nothing selected in the zones the same button finds no search area. The count of 1 at the
  // end shows that this second search gave no notice.
  Kit(ZonesLayer).Shapes[2].IsSelected = false;
  Dlg->Btn_Execute->click();
  EXPECT_EQ(Dlg->LB_ProcessInfo->text(), QStringLiteral("There is no polygon selected"));
  EXPECT_EQ(SelectionChanges, 1);
}

TEST_F(SearchInPolygonDialog, AroundLinesOnlyWithABufferAboveZero) {
  Dlg->SetupEdits(Map.get(), QPoint());
  Choose(Dlg->Cbx_BaseLayer, QStringLiteral("Pipes"));
  // A line has no inside, so without a buffer there is nothing to search in.
  EXPECT_FALSE(Dlg->Btn_Execute->isEnabled());
  Dlg->Check_UseBuffer->click();
  EXPECT_FALSE(Dlg->Btn_Execute->isEnabled()) << "a buffer of 0";
  SetBuffer(10);
  EXPECT_TRUE(Dlg->Btn_Execute->isEnabled());
  // Switching the buffer off disables the button although the width is still 10; switching it on
  // again brings that width back into use.
  Dlg->Check_UseBuffer->click();
  EXPECT_FALSE(Dlg->Btn_Execute->isEnabled());
  Dlg->Check_UseBuffer->click();
  Kit(PipesLayer).Shapes[0].IsSelected = true;
  Dlg->Btn_Execute->click();
  // B7 lies 5 m above the pipe and is found within 10 m.
  EXPECT_EQ(Dlg->LB_ProcessInfo->text(), QStringLiteral("1 Matches")) << "B8 lies 12 m from the pipe";
  EXPECT_EQ(Dlg->LastFoundCount(), Fixture.OgrCount(QStringLiteral("SELECT ST_Buffer(ST_Union(geometry), 10) FROM pipes")));
  EXPECT_TRUE(Kit(BoreholesLayer).Shapes[6].IsSelected);
  EXPECT_FALSE(Kit(BoreholesLayer).Shapes[7].IsSelected);
  // For lines the preview holds the lines first and the buffer second, and the checks of the shape
  // types below rely on this order.
  ASSERT_EQ(Dlg->PreviewLayer()->Shapes.size(), 2) << "the lines and their buffer";
  EXPECT_EQ(Dlg->PreviewObjectsLayer()->Shapes.size(), 1);
  EXPECT_EQ(Dlg->PreviewLayer()->Shapes[0].ShapeType, TGISShapeType::Arc);
  EXPECT_EQ(Dlg->PreviewLayer()->Shapes[1].ShapeType, TGISShapeType::Polygon);
}

TEST_F(SearchInPolygonDialog, APointJustOutsideTheBufferIsNotCounted) {
  // At 10 m B5 is still outside, being 10.5 m away, which leaves 3. At 11 m it is inside, which
  // gives 4. B9 is 11.3 m away and stays outside both times, although a test against the extent
  // alone would count it.
  const struct {
    int Buffer;
    qint64 Found;
  } cases[] = {{10, 3}, {11, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Buffer);
    ConditionOnZones(QStringLiteral("AreaID = 51"));
    // The box is still ticked in the second round, and another click would switch the buffer off.
    if (!Dlg->Check_UseBuffer->isChecked()) Dlg->Check_UseBuffer->click();
    SetBuffer(c.Buffer);
    Dlg->Btn_Execute->click();
    EXPECT_EQ(Dlg->LastFoundCount(), c.Found);
    // ogrinfo builds the same buffer from the same files, so the expected numbers are confirmed by
    // a second program.
    EXPECT_EQ(Fixture.OgrCount(QStringLiteral("SELECT ST_Buffer(ST_Union(geometry), %1) FROM zones WHERE AreaID = 51")
                                   .arg(c.Buffer)),
              c.Found);
  }
}

TEST_F(SearchInPolygonDialog, TheSettingsRestoreTheLayersByName) {
  ConditionOnZones(QStringLiteral("AreaID = 51"));
  // Replaces the Zones chosen by the helper, so the stored name differs from the first entry of
  // the list and restoring it can be told from the default.
  Choose(Dlg->Cbx_BaseLayer, QStringLiteral("Pipes"));
  Dlg->Check_UseBuffer->click();
  SetBuffer(15);
  Dlg->Check_AutoRefresh->click();
  // Writes the settings read below.
  Dlg->Btn_Execute->click();
  const QString key = QStringLiteral("ChildWindows"), section = QStringLiteral("EGIS");
  EXPECT_EQ(RegReadString(key, section, QStringLiteral("TopoSearchLayer1"), QString()), QStringLiteral("Pipes"));
  EXPECT_EQ(RegReadString(key, section, QStringLiteral("TopoSearchLayer2"), QString()), QStringLiteral("Boreholes"));
  EXPECT_EQ(RegReadInteger(key, section, QStringLiteral("TopoSearchUseBuffer"), -1), 1);
  EXPECT_EQ(RegReadInteger(key, section, QStringLiteral("TopoSearchAutoRefresh"), -1), 1);
  EXPECT_EQ(RegReadInteger(key, section, QStringLiteral("TopoSearchBuffer"), -1), 15);
  // 1 stands for the condition and 0 for the selected polygons; the second part of the test stores
  // 0 and expects the other button.
  EXPECT_EQ(RegReadInteger(key, section, QStringLiteral("TopoSearchInput"), -1), 1);

  // Another map whose layers stand in another order, one name in other letter case.
  auto other = TGClass_EGIS_Map::CreateRoot();
  // Each layer of the other map gets its own copy of the shapes, so the two maps do not share
  // selection flags.
  const auto addCopy = [&other](TG_QuarloClass AClass, TEGISLayerType AType, const char* AName,
                                const TGISLayerVector& AKit) {
    AddLayerOf(*other, AClass, AType, QString::fromLatin1(AName))->SetKitLayer(std::make_shared<TGISLayerVector>(AKit));
  };
  addCopy(TGClass_EGIS_LayerElementarVector::StaticClass(), lt_SHP, "zones", Kit(ZonesLayer));
  addCopy(TGClass_EGIS_LayerElementarVector::StaticClass(), lt_SHP, "PIPES", Kit(PipesLayer));
  addCopy(TGClass_EGIS_LayerQuery::StaticClass(), lt_QuarloQuery, "Boreholes", Kit(BoreholesLayer));
  // A new dialog has no choices of its own, so what it shows after the setup comes from the stored
  // settings.
  TDlgEGISSearchInPolygon fresh(nullptr);
  fresh.SetupEdits(other.get(), QPoint());
  // The stored name is "Pipes" and the layer is found without regard to letter case; the list
  // shows the name as this map spells it.
  EXPECT_EQ(fresh.Cbx_BaseLayer->currentText(), QStringLiteral("PIPES"));
  EXPECT_EQ(fresh.Cbx_QuarloLayer->currentText(), QStringLiteral("Boreholes"));
  EXPECT_TRUE(fresh.Check_UseBuffer->isChecked());
  EXPECT_TRUE(fresh.Check_AutoRefresh->isChecked());
  EXPECT_EQ(fresh.SpinEdit_Buffer->IntValue(), 15);
  EXPECT_TRUE(fresh.RB_PolygonCondition->isChecked());
  EXPECT_TRUE(fresh.Memo_PolygonCondition->isEnabled());

  // A stored name the map lacks leaves the list as it is.
  RegWriteString(key, section, QStringLiteral("TopoSearchLayer1"), QStringLiteral("Rivers"));
  RegWriteInteger(key, section, QStringLiteral("TopoSearchInput"), 0);
  fresh.SetupEdits(other.get(), QPoint());
  // The setup has filled the list anew, and with no match for "Rivers" it stands at its first
  // entry and not at the PIPES chosen before.
  EXPECT_EQ(fresh.Cbx_BaseLayer->currentText(), QStringLiteral("zones"));
  EXPECT_TRUE(fresh.RB_PolygonSelected->isChecked());
}

TEST_F(SearchInPolygonDialog, HidingRedrawsTheMapAndEscapeHides) {
  // This dialog is made by the function and is not the fixture's Dlg, so the test deletes it
  // itself further down.
  TDlgEGISSearchInPolygon* shown = ShowSearchInPolygonDialog(Map.get(), QPoint(10, 10), nullptr);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(ShowSearchInPolygonDialog(Map.get(), QPoint(10, 10), nullptr), shown) << "one dialog, kept";
  const qint32 before = Map->InvalidateCount();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(shown, &escape);
  EXPECT_FALSE(shown->isVisible());
  // Exactly one redraw for the hiding.
  EXPECT_EQ(Map->InvalidateCount(), before + 1);
  // A selection change while hidden runs no search; the host's handler still runs once.
  shown->Check_AutoRefresh->setChecked(true);
  shown->RB_PolygonSelected->setChecked(true);
  Map->FireMapSelectionChanged();
  EXPECT_TRUE(shown->LB_ProcessInfo->text().isEmpty());
  EXPECT_EQ(SelectionChanges, 1);
  // Shown, a changed selection of zones updates the preview.
  shown->show();
  // Zone 3 becomes the search area and B4 the one match. The preview selects nothing, so the
  // host's count rises by the one notice fired here and not by a second.
  Kit(ZonesLayer).Shapes[2].IsSelected = true;
  Map->FireMapSelectionChanged();
  EXPECT_EQ(shown->LB_ProcessInfo->text(), QStringLiteral("1 Matches"));
  EXPECT_EQ(SelectionChanges, 2);
  // The map outlives the dialog, so the notice fired next must reach the host's handler alone.
  delete shown;
  Map->FireMapSelectionChanged();
  EXPECT_EQ(SelectionChanges, 3) << "a freed dialog is not called";
}

TEST_F(SearchInPolygonDialog, PictureOverTheMapAfterThreeMatches) {
  ConditionOnZones(QStringLiteral("AreaID = 51"));
  Dlg->Btn_Execute->click();
  // A picture of a failed search would be of no use, so the test stops here in that case.
  ASSERT_EQ(Dlg->LB_ProcessInfo->text(), QStringLiteral("3 Matches"));
  // The map of zones, pipe and boreholes with the found ones selected, the dialog over it.
  Kit(ZonesLayer).Look.BrushColor = QColor(0xd9, 0xea, 0xd3);
  Kit(ZonesLayer).Look.PenColor = QColor(0x38, 0x76, 0x1d);
  Kit(PipesLayer).Look.PenColor = QColor(0x1f, 0x4e, 0x9a);
  Kit(PipesLayer).Look.PenWidth = -2;
  Kit(BoreholesLayer).Look.BrushColor = QColor(0xc0, 0x39, 0x2b);
  Kit(BoreholesLayer).Look.MarkerSize = -9;
  QWidget host;
  host.resize(1000, 700);
  auto* mapWindow = new TQuarlo_GisMapWindow(&host);
  mapWindow->setGeometry(0, 0, 1000, 700);
  Viewer.SetViewSize(1000, 700);
  // 900 by 630 m has the same proportions as the 1000 by 700 window, so the map fills it without
  // being stretched. B6, at y = 5500800, lies above this view.
  Viewer.SetVisibleExtent({3499950, 5499835, 3500850, 5500465});
  mapWindow->ShowMap(Map.get(), &Viewer);
  auto* frame = new QFrame(&host);
  frame->setFrameShape(QFrame::Box);
  frame->setGeometry(555, 25, 424, 650);
  // With Qt::Widget the dialog becomes a child inside the frame and no window of its own, so it
  // appears in the picture of the host. The frame is 424 by 650 and the dialog 420 by 646 at 2, 2,
  // which leaves a border of 2 on each side.
  Dlg->setParent(frame, Qt::Widget);
  Dlg->setGeometry(2, 2, 420, 646);
  // setParent hides a widget, so it has to be shown again, here and after the second change of
  // parent.
  Dlg->show();
  const QString path = SaveTestPicture(host, QStringLiteral("map-search-in-polygon"));
  ASSERT_FALSE(path.isEmpty());
  // The saved file is read back, so the check covers what was written and not just the widget's
  // size.
  const QImage picture(path);
  EXPECT_EQ(picture.size(), QSize(1000, 700));
  // Takes the dialog back before the host is destroyed at the end of the test. A widget deletes
  // its children, and Dlg would then delete the same dialog a second time.
  Dlg->setParent(nullptr);
  Dlg->resize(420, 640);
  Dlg->show();
  // Puts the dialog into the state pictured in the help. The buffer of 25 checked below was not
  // entered by this test, so it comes from this call.
  Dlg->SetHelpCtrlClassMode(true);
  EXPECT_EQ(Dlg->Memo_PolygonCondition->toPlainText(), QStringLiteral("AreaID = 51"));
  EXPECT_EQ(Dlg->Cbx_QuarloLayer->currentText(), QStringLiteral("Boreholes"));
  EXPECT_EQ(Dlg->SpinEdit_Buffer->IntValue(), 25);
  EXPECT_FALSE(SaveTestPicture(*Dlg, QStringLiteral("TDlgEGISSearchInPolygon")).isEmpty());
}

}  // namespace
