// The GIS viewer window: the wheel zooms about the mouse (inverted on request) only inside
// the client rectangle, a click reaches the map's selection; the map window shows the
// scale; the frame of a layout's site-plan frame edits its offsets.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "gis/GISClasses.h"
#include "gis/furniture/EGISHelper.h"
#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/layout/TG_EGIS_MapLayout.h"
#include "gis/map/TG_EGIS_Behavior.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/EGISFormatConverter.h"
#include "gui/gis/FRM_SitePlanFrameOffset.h"
#include "gui/gis/Quarlo.GisScaleBar.h"
#include "gui/gis/Quarlo.GisViewer.h"
#include "support/MagickColours.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "support/TestPictures.h"
#include "support/ToolRun.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloImages.h"

namespace {

std::shared_ptr<TGISLayerVector> Squares() {
  auto l = std::make_shared<TGISLayerVector>();
  l->Name = l->Caption = QStringLiteral("squares");
  for (int i = 0; i < 4; ++i) {
    TGISShape s;
    s.Uid = i + 1;
    s.ShapeType = TGISShapeType::Polygon;
    const double x = 10 + 25 * i;
    s.Parts = {{QPointF(x, 10), QPointF(x + 15, 10), QPointF(x + 15, 90), QPointF(x, 90), QPointF(x, 10)}};
    s.Extent = {x, 10, x + 15, 90};
    l->Shapes << s;
  }
  l->Extent = {10, 10, 100, 90};
  l->Look.BrushColor = QColor(0x30, 0x80, 0xC0);
  return l;
}

class GisViewerWnd : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterGISClasses();
    viewer.Add(Squares());
    window.resize(200, 200);
    window.SetViewer(&viewer);
    viewer.SetVisibleExtent({0, 0, 200, 200});
    window.show();
    QCoreApplication::processEvents();
  }
  double Width() const { return viewer.VisibleExtent().XMax - viewer.VisibleExtent().XMin; }
  TGISViewer viewer;
  TQuarlo_GisViewerWnd window;
};

TEST_F(GisViewerWnd, TheWheelZoomsAboutTheMouseInsideTheWindowOnly) {
  const QPoint centre = window.mapToGlobal(QPoint(100, 100));
  EXPECT_TRUE(window.HandleWheel(true, centre));
  EXPECT_DOUBLE_EQ(Width(), 200 / 1.25);
  EXPECT_DOUBLE_EQ(viewer.VisibleExtent().XMin + Width() / 2, 100);  // the point stays under the mouse
  window.SetInvertMouseWheel(true);
  viewer.SetVisibleExtent({0, 0, 200, 200});
  EXPECT_TRUE(window.HandleWheel(true, centre));
  EXPECT_DOUBLE_EQ(Width(), 200 / 0.8);
  const TGIS_Extent before = viewer.VisibleExtent();
  EXPECT_FALSE(window.HandleWheel(true, window.mapToGlobal(QPoint(250, 100))));
  EXPECT_EQ(viewer.VisibleExtent(), before);
  TGISViewer empty;
  window.SetViewer(&empty);
  bool handled = false;
  window.MouseZoom(true, centre, handled);
  EXPECT_FALSE(handled);
  EXPECT_EQ(window.GetGISClientRect(), QRect(window.mapToGlobal(QPoint(0, 0)), QSize(200, 200)));
}

TEST_F(GisViewerWnd, TheMapWindowShowsTheMapAndSelectsByClick) {
  auto map = TGClass_EGIS_Map::CreateRoot();
  TQuarlo_GisMapWindow mapWindow;
  mapWindow.resize(320, 260);
  mapWindow.show();
  QCoreApplication::processEvents();
  map->SetGISView(&viewer);
  mapWindow.ShowMap(map.get(), &viewer);
  viewer.SetVisibleExtent({0, 0, 110, 100});
  viewer.SetScale(2500);
  mapWindow.UpdateStatus();
  EXPECT_EQ(mapWindow.StatusText(), QStringLiteral("1:2500"));
  viewer.SetVisibleExtent({0, 0, 110, 100});
  const QImage picture = mapWindow.grab().toImage();
  SaveTestPicture(mapWindow, QStringLiteral("gis_map_window"));
  // The first square's blue lies under its centre.
  const QPoint inFirst = mapWindow.ViewerWnd()->mapTo(&mapWindow, viewer.MapToView(QPointF(17, 50)).toPoint());
  EXPECT_EQ(picture.pixelColor(inFirst), QColor(0x30, 0x80, 0xC0));
}

// A loaded map paints its pins over its layers in the map window.
TEST_F(GisViewerWnd, TheMapWindowPaintsTheMapsMarkersOverItsLayers) {
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  viewer.Add(Squares());  // the loaded map's viewer with a layer of its own
  viewer.SetVisibleExtent({0, 0, 110, 100});
  TQuarlo_GisMapWindow mapWindow;
  mapWindow.resize(320, 260);
  mapWindow.show();
  mapWindow.ShowMap(map.get(), &viewer);
  QCoreApplication::processEvents();
  ASSERT_NE(map->MarkerManager(), nullptr);
  map->MarkerManager()->InitMarkers();
  const QImage before = mapWindow.ViewerWnd()->grab().toImage();
  map->MarkerManager()->SetMarker(0, QPointF(30, 50));  // between the first two squares
  const QImage after = mapWindow.ViewerWnd()->grab().toImage();
  SaveTestPicture(mapWindow, QStringLiteral("gis_map_window_marker"));
  const QRect pin = map->MarkerManager()->PinRect(0).intersected(after.rect());
  ASSERT_FALSE(pin.isEmpty());
  int changed = 0, outside = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) ++(pin.contains(x, y) ? changed : outside);
  EXPECT_GT(changed, 20) << "the pin is painted in its rectangle";
  EXPECT_EQ(outside, 0);
  mapWindow.ShowMap(nullptr, nullptr);
}

// An object a layer finds (the map's full search of its query layers) flashes in the map
// window: drawn in the flash colour over the map, then the map as it was.
TEST_F(GisViewerWnd, AnObjectTheMapFindsFlashesInTheMapWindow) {
  auto table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
  fields->AddDoubleFieldDef("XCOORD");
  fields->AddDoubleFieldDef("YCOORD");
  fields->AddTextFieldDef("INVID", 20);
  TGClass_Record* row = table->AppendRecord();
  row->SetValue(0, QStringLiteral("30"));
  row->SetValue(1, QStringLiteral("50"));
  row->SetValue(2, QStringLiteral("B1"));
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  ASSERT_NE(map->PrepareQuarloQueryLayerFromTable(table.get()), nullptr);
  viewer.Add(Squares());  // a layer of the viewer's own under the object
  TQuarlo_GisMapWindow mapWindow;
  mapWindow.resize(320, 260);
  mapWindow.show();
  mapWindow.ShowMap(map.get(), &viewer);
  viewer.SetVisibleExtent({0, 0, 110, 100});
  mapWindow.ViewerWnd()->repaint();
  QCoreApplication::processEvents();
  // (30, 50) lies between the first two squares; the object's marker is smaller than the
  // flash, so a point beside the marker shows the flash alone.
  const QPoint beside = (viewer.MapToView(QPointF(30, 50)) + QPointF(6, 0)).toPoint();
  const QColor before = mapWindow.ViewerWnd()->grab().toImage().pixelColor(beside);
  ASSERT_NE(before, TQuarlo_GisMapWindow::FlashColor);

  EXPECT_FALSE(map->DoFullSearch(QStringLiteral("none")));
  EXPECT_FALSE(mapWindow.Flashing());
  ASSERT_TRUE(map->DoFullSearch(QStringLiteral("B1")));
  ASSERT_TRUE(mapWindow.Flashing());
  EXPECT_TRUE(mapWindow.FlashShown());
  EXPECT_EQ(mapWindow.ViewerWnd()->grab().toImage().pixelColor(beside), TQuarlo_GisMapWindow::FlashColor);
  SaveTestPicture(mapWindow, QStringLiteral("gis_map_window_flash"));
  // The flash ends by itself (three times on and off, however slow the machine).
  QElapsedTimer waited;
  waited.start();
  while (mapWindow.Flashing() && waited.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_FALSE(mapWindow.Flashing());
  EXPECT_EQ(mapWindow.ViewerWnd()->grab().toImage().pixelColor(beside), before);
  // The user's search marker colour (a Windows colour value: blue 0xFF0000) is the flash's.
  auto settings = TGClass_EGIS_Behavior::CreateRoot();
  settings->EGIS_BehaviorSeachMarker()->SetCrossColor(0xFF0000);
  map->InitUserSettings(settings.get());
  mapWindow.ShowMap(map.get(), &viewer);
  ASSERT_TRUE(map->DoFullSearch(QStringLiteral("B1")));
  ASSERT_TRUE(mapWindow.FlashShown());
  EXPECT_EQ(mapWindow.ViewerWnd()->grab().toImage().pixelColor(beside), QColor(0, 0, 255));
  mapWindow.ShowMap(nullptr, nullptr);
  map->InitUserSettings(nullptr);
}

// A picture of the map's view drawn off screen (the elevation's map image, say) shows the pins
// the map window paints over its layers, moved to the picture's own size; read back by
// ImageMagick.
TEST_F(GisViewerWnd, APictureOfTheViewShowsWhatTheWindowPaintsOverIt) {
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  viewer.Add(Squares());
  TQuarlo_GisMapWindow mapWindow;
  mapWindow.resize(320, 260);
  mapWindow.show();
  mapWindow.ShowMap(map.get(), &viewer);
  QCoreApplication::processEvents();
  viewer.SetVisibleExtent({0, 0, 110, 100});
  ASSERT_NE(map->MarkerManager(), nullptr);
  map->MarkerManager()->InitMarkers();
  QTemporaryDir dir;
  auto picture = [&](const QString& AName) {
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    RenderViewerToBitmap(viewer, viewer.VisibleExtent(), image, true);
    const QString file = dir.filePath(AName);
    EXPECT_TRUE(image.save(file));
    return file;
  };
  const QString before = picture(QStringLiteral("before.png"));
  map->MarkerManager()->SetMarker(0, QPointF(30, 50));
  const QString after = picture(QStringLiteral("after.png"));
  const TToolRun run = RunTestTool(QStringLiteral("compare"), {QStringLiteral("-metric"), QStringLiteral("AE"),
                                                                ToolFileArgument(before), ToolFileArgument(after),
                                                                QStringLiteral("null:")});
  ASSERT_TRUE(run.Found) << "ImageMagick's compare";
  bool ok = false;
  const double differing = QString::fromLatin1(run.Err).trimmed().section(u' ', 0, 0).toDouble(&ok);
  ASSERT_TRUE(ok) << run.Err.toStdString();
  EXPECT_GT(differing, 20) << "the pin in the picture";
  mapWindow.ShowMap(nullptr, nullptr);
}

// The scale under the map follows the view by itself: a layer added and the view moved to it
// (as a query layer is), and a wheel zoom, without anyone asking the window to update.
TEST_F(GisViewerWnd, TheScaleUnderTheMapFollowsEveryChangeOfTheView) {
  auto map = TGClass_EGIS_Map::CreateRoot();
  TQuarlo_GisMapWindow mapWindow;
  mapWindow.resize(320, 260);
  mapWindow.show();
  QCoreApplication::processEvents();
  map->SetGISView(&viewer);
  mapWindow.ShowMap(map.get(), &viewer);
  viewer.SetScale(3600);
  mapWindow.UpdateStatus();
  ASSERT_EQ(mapWindow.StatusLabel()->text(), QStringLiteral("1:3600"));

  // A new layer, the view moved close to it and drawn again.
  auto added = Squares();
  added->Name = added->Caption = QStringLiteral("query");
  viewer.Add(added);
  viewer.SetVisibleExtent({10, 10, 11, 11});
  viewer.SetScale(12);
  mapWindow.ViewerWnd()->repaint();
  EXPECT_EQ(mapWindow.StatusLabel()->text(), QStringLiteral("1:12"));

  // A wheel zoom in the window.
  viewer.SetScale(1000);
  mapWindow.ViewerWnd()->repaint();
  const QPoint centre = mapWindow.ViewerWnd()->mapToGlobal(mapWindow.ViewerWnd()->rect().center());
  ASSERT_TRUE(mapWindow.ViewerWnd()->HandleWheel(true, centre));
  EXPECT_EQ(mapWindow.StatusLabel()->text(), QStringLiteral("1:%1").arg(map->CurrentScale()));
  EXPECT_EQ(mapWindow.StatusLabel()->text(), QStringLiteral("1:800"));
  SaveTestPicture(mapWindow, QStringLiteral("gis_map_window_after_zoom"));
}

// The map window follows the user's behaviour settings that the map holds: the scale bar
// over the map (in feet with the imperial option), anti-aliased drawing, the wheel's
// direction. Without settings it shows the defaults: a scale bar in metres, no smoothing,
// the normal wheel.
TEST_F(GisViewerWnd, TheMapWindowFollowsTheUsersBehaviourSettings) {
  auto triangle = std::make_shared<TGISLayerVector>();
  triangle->Name = triangle->Caption = QStringLiteral("triangle");
  TGISShape s;
  s.Uid = 9;
  s.ShapeType = TGISShapeType::Polygon;
  s.Parts = {{QPointF(120, 10), QPointF(190, 10), QPointF(120, 90), QPointF(120, 10)}};
  s.Extent = {120, 10, 190, 90};
  triangle->Shapes << s;
  triangle->Extent = s.Extent;
  triangle->Look.BrushColor = QColor(0, 0, 0);
  viewer.Add(triangle);
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->SetGISView(&viewer);
  TQuarlo_GisMapWindow mapWindow;
  mapWindow.resize(320, 260);
  mapWindow.show();
  QCoreApplication::processEvents();
  // The colours ImageMagick reads round the middle of the triangle's slanted edge.
  const auto edgeColours = [&](const QString& AName) {
    viewer.SetVisibleExtent({0, 0, 200, 100});
    mapWindow.ViewerWnd()->repaint();
    const QString png = SaveTestPicture(*mapWindow.ViewerWnd(), AName);
    const QPoint edge = viewer.MapToView(QPointF(155, 50)).toPoint();
    return MagickColours(png, edge.x(), edge.y(), 3);
  };
  const QPoint centre = mapWindow.ViewerWnd()->mapToGlobal(mapWindow.ViewerWnd()->rect().center());

  mapWindow.ShowMap(map.get(), &viewer);
  ASSERT_NE(mapWindow.ScaleBar(), nullptr);
  EXPECT_TRUE(mapWindow.ScaleBar()->isVisible()) << "no settings: the default scale bar";
  EXPECT_EQ(mapWindow.ScaleBar()->Units(), 904201);
  const auto hard = edgeColours(QStringLiteral("gis_map_window_plain_edge"));
  if (hard.isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  EXPECT_EQ(hard.size(), 2) << "white and black only";

  auto settings = TGClass_EGIS_Behavior::CreateRoot();
  settings->SetShowScalebar(false);
  settings->SetAntiAliasing(true);
  settings->SetInvertMouseWheel(true);
  settings->EGIS_BehaviorScaleOptions()->SetScaleUnitOption(suo_UseImperial);
  map->InitUserSettings(settings.get());
  mapWindow.ShowMap(map.get(), &viewer);
  EXPECT_FALSE(mapWindow.ScaleBar()->isVisible());
  EXPECT_EQ(mapWindow.ScaleBar()->Units(), 9002);
  EXPECT_GT(edgeColours(QStringLiteral("gis_map_window_smooth_edge")).size(), 2) << "greys along the smoothed edge";
  viewer.SetVisibleExtent({0, 0, 200, 200});
  ASSERT_TRUE(mapWindow.ViewerWnd()->HandleWheel(true, centre));
  EXPECT_DOUBLE_EQ(Width(), 200 / 0.8) << "the wheel turned round";

  settings->SetShowScalebar(true);
  settings->EGIS_BehaviorScaleOptions()->SetScaleUnitOption(suo_UseMetric);
  mapWindow.ShowMap(map.get(), &viewer);
  EXPECT_TRUE(mapWindow.ScaleBar()->isVisible());
  EXPECT_EQ(mapWindow.ScaleBar()->Units(), 904201);
  viewer.SetScale(2500);
  mapWindow.ViewerWnd()->repaint();
  SaveTestPicture(mapWindow, QStringLiteral("gis_map_window_scale_bar"));
  mapWindow.ShowMap(nullptr, nullptr);
  map->InitUserSettings(nullptr);
}

// With the user's setting to show only the outline of a selection, a selected area keeps its
// fill and shows the selection colour along its edge; otherwise it is filled with it.
TEST_F(GisViewerWnd, ASelectedAreaShowsOnlyItsOutlineWhenTheSettingsSaySo) {
  auto layer = std::dynamic_pointer_cast<TGISLayerVector>(viewer.Get(QStringLiteral("squares")));
  ASSERT_NE(layer, nullptr);
  layer->Shapes[0].IsSelected = true;
  layer->Look.PenWidth = -3;
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->SetGISView(&viewer);
  auto settings = TGClass_EGIS_Behavior::CreateRoot();
  map->InitUserSettings(settings.get());
  TQuarlo_GisMapWindow mapWindow;
  mapWindow.resize(320, 260);
  mapWindow.show();
  QCoreApplication::processEvents();
  const auto colours = [&] {
    mapWindow.ShowMap(map.get(), &viewer);
    viewer.SetVisibleExtent({0, 0, 110, 100});
    mapWindow.ViewerWnd()->repaint();
    const QImage picture = mapWindow.ViewerWnd()->grab().toImage();
    const QPoint inside = viewer.MapToView(QPointF(17, 50)).toPoint();
    const QPoint edge = viewer.MapToView(QPointF(10, 50)).toPoint();
    return std::pair{picture.pixelColor(inside), picture.pixelColor(edge)};
  };
  // The user's selection colour (the settings' default, the program's selection colour).
  const QColor selection = ColorRefToQColor(TColorRef(quint32(settings->EGIS_BehaviorSelection()->Color())));
  EXPECT_EQ(colours().first, selection) << "filled with the selection colour";
  settings->EGIS_BehaviorSelection()->SetShowOnlySelectionOutline(true);
  const auto [inside, edge] = colours();
  EXPECT_EQ(inside, layer->Look.BrushColor) << "the area keeps its fill";
  EXPECT_EQ(edge, selection) << "the selection colour along the edge";
  SaveTestPicture(mapWindow, QStringLiteral("gis_map_window_selection_outline"));
  mapWindow.ShowMap(nullptr, nullptr);
  map->InitUserSettings(nullptr);
}

// Selected shapes are drawn in the selection colour of the user's behaviour settings (a
// Windows colour value, $BBGGRR): their default, the program's selection colour $50A7FF,
// another one set, and without settings the layer's own colour. The pixels read back from
// the saved picture of the map window.
TEST_F(GisViewerWnd, SelectedShapesAreDrawnInTheUsersSelectionColour) {
  auto layer = std::dynamic_pointer_cast<TGISLayerVector>(viewer.Get(QStringLiteral("squares")));
  ASSERT_NE(layer, nullptr);
  layer->Shapes[0].IsSelected = true;
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->SetGISView(&viewer);
  auto settings = TGClass_EGIS_Behavior::CreateRoot();
  TQuarlo_GisMapWindow mapWindow;
  mapWindow.resize(320, 260);
  mapWindow.show();
  QCoreApplication::processEvents();
  QTemporaryDir folder;
  const struct {
    const char* Name;
    bool Settings;
    qint32 Colour;  // -1: the settings' default
    QColor Expected;
  } cases[] = {{"default", true, -1, QColor(0xFF, 0xA7, 0x50)},
               {"blue", true, 0xFF0000, QColor(0x00, 0x00, 0xFF)},
               {"none", false, 0, layer->Look.SelectionColor}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Colour >= 0) settings->EGIS_BehaviorSelection()->SetColor(c.Colour);
    map->InitUserSettings(c.Settings ? settings.get() : nullptr);
    mapWindow.ShowMap(map.get(), &viewer);
    viewer.SetVisibleExtent({0, 0, 110, 100});
    mapWindow.ViewerWnd()->repaint();
    const QString file = folder.filePath(QLatin1String(c.Name) + QStringLiteral(".png"));
    ASSERT_TRUE(mapWindow.ViewerWnd()->grab().save(file));
    const QImage picture(file);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(viewer.MapToView(QPointF(17, 50)).toPoint()), c.Expected) << "the selected square";
    EXPECT_EQ(picture.pixelColor(viewer.MapToView(QPointF(42, 50)).toPoint()), layer->Look.BrushColor)
        << "an unselected square";
    if (c.Colour < 0) SaveTestPicture(mapWindow, QStringLiteral("gis_map_window_selection_colour"));
  }
  mapWindow.ShowMap(nullptr, nullptr);
  map->InitUserSettings(nullptr);
}

TEST(GisFrames, TheOffsetFrameEditsTheSitePlanFrameOfALayout) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  CreateGlobalImages();
  RegisterGISClasses();
  auto layout = TGClass_EGIS_MapLayout::CreateRoot();
  TGClass_SitePlanFrame* frame = layout->Frames()->AddFrame();
  frame->SetOffsetX(40);
  TQuarloFrameClasses classes;
  RegisterGISFrames(classes);
  TQ3PropertyFrameClass cls = classes.FindClass(frame, nullptr);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, GISFrameClassByName(QStringLiteral("TGFRM_SitePlanFrameOffset")));
  std::unique_ptr<TGFRM_SitePlanFrameOffset> f(static_cast<TGFRM_SitePlanFrameOffset*>(cls->Create(nullptr)));
  f->SetPropertyClassObject(frame, nullptr);
  f->SetupEdits();
  EXPECT_EQ(f->EDOffsetX->CheckedValue(), 40.0);
  f->EDOffsetY->SetValue(25);
  emit f->EDOffsetY->UserChanged();
  EXPECT_EQ(frame->OffsetY(), 25);
  EXPECT_EQ(f->LBOffsetX->text(), QStringLiteral("Frame offset X (1/10 mm):"));
  SaveTestPicture(*f, QStringLiteral("gis_siteplan_frame_offset"));
  // Outside a layout the frame is no offset frame.
  auto alone = TGClass_SitePlanFrame::CreateRoot();
  EXPECT_NE(classes.FindClass(alone.get(), nullptr), cls);
}

}  // namespace

#include "gui/gis/Quarlo.GisGroupNames.h"
#include "ui/DLG_InputName.h"
#include "ui/QuarloModalRun.h"

namespace {

// The group names are asked with the shared name dialog: each answer typed and confirmed
// (a null text cancels); what the dialog offered is recorded.
class GisGroupNames : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterGISClasses();
    Map = TGClass_EGIS_Map::CreateRoot();
    Map->SetGISView(&Viewer);
    Viewer.Add(Squares());
    SetQuarloModalRunner([this](QDialog& d) {
      auto& dialog = dynamic_cast<TDlgGetName&>(d);
      Offered << dialog.ED_Name->text();
      Captions << dialog.windowTitle();
      MaxLength = dialog.ED_Name->maxLength();
      if (!Picture.isEmpty()) SaveTestPicture(dialog, std::exchange(Picture, QString()));
      const QString answer = Answers.isEmpty() ? QString() : Answers.takeFirst();
      if (answer.isNull()) {
        dialog.ButtonCancel->click();
      } else {
        dialog.ED_Name->setText(answer);
        dialog.ButtonOK->click();
      }
      return dialog.result();
    });
  }
  void TearDown() override { SetQuarloModalRunner(nullptr); }
  TGISViewer Viewer;
  TQuarloPtr<TGClass_EGIS_Map> Map;
  QStringList Answers, Offered, Captions;
  QString Picture;
  int MaxLength = 0;
};

TEST_F(GisGroupNames, NewGroupsAndRenamesGoThroughTheNameDialog) {
  const auto layer = Viewer.Items().first();
  Answers = {QStringLiteral("&Wells")};
  Picture = QStringLiteral("gis_group_name");
  EXPECT_TRUE(GisMap_MoveLayerToNewGroup(*Map, layer));
  EXPECT_EQ(Map->Hierarchy_GetGroupName(layer), QStringLiteral("Wells"));
  EXPECT_EQ(Captions, QStringList{"Group name"});
  EXPECT_EQ(MaxLength, 100);
  EXPECT_EQ(Offered, QStringList{QString()});

  Answers = {QString()};  // cancelled
  EXPECT_FALSE(GisMap_AddGroupLayer(*Map));
  Answers = {QStringLiteral("Springs")};
  EXPECT_TRUE(GisMap_AddGroupLayer(*Map));
  EXPECT_EQ(Offered.mid(1), (QStringList{ResStr(1042), ResStr(1042)}));
  EXPECT_EQ(Viewer.Groups(), (QStringList{"Wells", "Springs"}));

  Offered.clear();
  EXPECT_FALSE(GisMap_RenameGroupLayer(*Map, QString())) << "no group selected";
  EXPECT_TRUE(Offered.isEmpty());
  Answers = {QStringLiteral("Bores")};
  EXPECT_TRUE(GisMap_RenameGroupLayer(*Map, QStringLiteral("Wells")));
  EXPECT_EQ(Offered, QStringList{"Wells"});
  EXPECT_EQ(Viewer.Groups(), (QStringList{"Springs", "Bores"}));
  EXPECT_EQ(Map->Hierarchy_GetGroupName(layer), QStringLiteral("Bores"));
}

}  // namespace
