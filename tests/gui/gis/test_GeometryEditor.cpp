// The geometry editor on a viewer window: clicks that add, move and insert vertices in each
// edit mode, the viewer's zoom mode, the context menu, the position text, the mode from a
// text, snapping to a line layer, the zoom to the geometry, the display options on the
// working layers, the editor's own window with its layers and scale bar, and a polygon
// drawn with mouse events on a line shapefile made by ogr2ogr, read back by ogrinfo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <stdexcept>

#include "gis/GISClasses.h"
#include "gis/editor/TG_GeoEditorDisplay.h"
#include "gui/gis/Quarlo.GeometryEditor.h"
#include "gui/gis/Quarlo.GisScaleBar.h"
#include "gui/gis/Quarlo.GisViewer.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "tests/gis/GISEditorFixture.h"
#include "tests/gis/GISFixtures.h"

namespace {

void SendMouse(QWidget& w, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &e);
}

// An editor on a host's viewer window of 1000 x 1000 pixels (one pixel a map unit, see
// TGISEditorViewer); the host forwards the mouse itself.
class GeometryEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterGISClasses();
    Window.resize(1000, 1000);
    Window.SetViewer(&V.Viewer);
    Editor = std::make_unique<TGeometryEditor>(&Window, lnNo);
    V.Viewer.SetViewSize(1000, 1000, 96);
    V.Viewer.SetVisibleExtent({0, 0, 1000, 1000});
    Editor->OnChangeGeometryEvent = [this](const QString& wkt) { Changes << wkt; };
    Editor->OnActivateGeometryEditor = [this](TGeometryEditor* sender) {
      EXPECT_EQ(sender, Editor.get());
      ++Activations;
    };
  }
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Editor->GISMouseDown(button, Qt::NoModifier, at.x(), at.y());
    Editor->GISMouseUp(button, Qt::NoModifier, at.x(), at.y());
  }
  void Drag(QPoint from, QPoint to) {
    Editor->GISMouseDown(Qt::LeftButton, Qt::NoModifier, from.x(), from.y());
    Editor->GISMouseMove(Qt::LeftButton, to.x(), to.y());
    Editor->GISMouseUp(Qt::LeftButton, Qt::NoModifier, to.x(), to.y());
  }
  // Setup, then the view back at 0..1000 (reading a text zooms to its vertices).
  void SetupKeepView(const QString& text) {
    Editor->Setup(text, false);
    V.Viewer.SetVisibleExtent({0, 0, 1000, 1000});
  }
  QList<QPointF> Vertices() const { return GKVertices(Editor->DrawingManager()->MarkerPointsList()); }
  void AddRoads() {
    auto roads = std::make_shared<TGISLayerVector>();
    roads->Name = QStringLiteral("roads");
    roads->Shapes.append(GKNewShape(TGISShapeType::Arc, {{QPointF(0, 500), QPointF(1000, 500)}}));
    V.Viewer.Add(roads);
  }

  TGISEditorViewer V;
  TQuarlo_GisViewerWnd Window;
  std::unique_ptr<TGeometryEditor> Editor;
  QStringList Changes;
  int Activations = 0;
};

TEST_F(GeometryEditor, NewLineByThreeClicks) {
  Editor->SetEditMode(emNew);
  Editor->SetGeometryMode(gmLine);
  Click({100, 900});
  Click({300, 900});
  Click({300, 700});
  EXPECT_EQ(Vertices(), (QList<QPointF>{{100, 100}, {300, 100}, {300, 300}}));
  EXPECT_EQ(V.Layer(GKLayerLine).Shapes.size(), 2);
  EXPECT_EQ(V.Layer(GKLayerMiddlePoints).Shapes.size(), 2);
  EXPECT_EQ(Changes, (QStringList{"", "LINESTRING(100 100, 300 100)", "LINESTRING(100 100, 300 100, 300 300)"}));
  EXPECT_TRUE(Editor->Modify());
  EXPECT_EQ(Activations, 3);
}

TEST_F(GeometryEditor, ClicksThatChangeNothing) {
  // emEmpty: no edit, no geometry event, but the activation.
  Click({100, 100});
  EXPECT_TRUE(Vertices().isEmpty());
  EXPECT_TRUE(Changes.isEmpty());
  EXPECT_EQ(Activations, 1);
  EXPECT_FALSE(Editor->Modify());
  // The viewer in its zoom mode: a click in emNew adds nothing.
  Editor->SetEditMode(emNew);
  Window.SetMode(TGISViewerMode::Zoom);
  Click({100, 100});
  EXPECT_TRUE(Vertices().isEmpty());
  EXPECT_TRUE(Changes.isEmpty());
  // A release without a press does nothing.
  Window.SetMode(TGISViewerMode::Select);
  Editor->GISMouseUp(Qt::LeftButton, Qt::NoModifier, 5, 5);
  EXPECT_TRUE(Changes.isEmpty());
}

TEST_F(GeometryEditor, AThrowingHandlerStillEndsThePress) {
  Editor->SetEditMode(emNew);
  Editor->OnChangeGeometryEvent = [](const QString&) { throw std::runtime_error("handler"); };
  Editor->GISMouseDown(Qt::LeftButton, Qt::NoModifier, 10, 10);
  EXPECT_THROW(Editor->GISMouseUp(Qt::LeftButton, Qt::NoModifier, 10, 10), std::runtime_error);
  int calls = 0;
  Editor->OnChangeGeometryEvent = [&](const QString&) { ++calls; };
  Editor->GISMouseUp(Qt::LeftButton, Qt::NoModifier, 10, 10);
  EXPECT_EQ(calls, 0);
}

TEST_F(GeometryEditor, ModifyMovesAndInsertsVertices) {
  AddRoads();
  SetupKeepView(QStringLiteral("LINESTRING(100 100,300 100)"));
  Editor->SnappingOnOff(true, QStringLiteral("roads"));
  Editor->SetEditMode(emModify);
  // The vertex (300, 100) dragged to 8 pixels beside the road: it lands on the road.
  Drag({300, 900}, {600, 492});
  EXPECT_EQ(Vertices(), (QList<QPointF>{{100, 100}, {600, 500}}));
  ASSERT_EQ(Changes.size(), 1);
  EXPECT_EQ(Changes.last(), QStringLiteral("LINESTRING(100 100, 600 500)"));
  EXPECT_TRUE(Editor->Modify());
  // The help node (350, 300) dragged to (350, 200): a vertex inserted there.
  Editor->SnappingOnOff(false, QString());
  Drag({350, 700}, {350, 800});
  EXPECT_EQ(Vertices(), (QList<QPointF>{{100, 100}, {350, 200}, {600, 500}}));
  EXPECT_EQ(V.Layer(GKLayerMiddlePoints).Shapes.size(), 2);
  EXPECT_EQ(Changes.size(), 2);
  // The drag feedback follows the mouse.
  Editor->GISMouseDown(Qt::LeftButton, Qt::NoModifier, 350, 800);
  Editor->GISMouseMove(Qt::LeftButton, 360, 810);
  EXPECT_EQ(Editor->CurrentPoint(), QPoint(360, 810));
  Editor->GISMouseUp(Qt::RightButton, Qt::NoModifier, 360, 810);
}

TEST_F(GeometryEditor, TheContextMenuOnVertices) {
  SetupKeepView(QStringLiteral("LINESTRING(100 100,300 100,300 300)"));
  Editor->SetEditMode(emModify);
  QMenu* menu = Editor->PopupMenu()->Menu();
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[0]->text(), ResStr(20430));
  EXPECT_TRUE(menu->actions()[1]->isSeparator());
  EXPECT_EQ(menu->actions()[2]->text(), ResStr(20431));
  EXPECT_TRUE(menu->actions()[0]->isEnabled());
  Click({300, 900}, Qt::RightButton);
  EXPECT_TRUE(menu->isVisible());
  SaveTestPicture(*menu, QStringLiteral("gis_geometry_editor_menu"));
  menu->hide();
  // Item 0 deletes the vertex hit and rebuilds segments and help nodes.
  menu->actions()[0]->trigger();
  EXPECT_EQ(Editor->PopupMenu()->ItemNr(), 0);
  EXPECT_EQ(Vertices(), (QList<QPointF>{{100, 100}, {300, 300}}));
  EXPECT_EQ(V.Layer(GKLayerLine).Shapes.size(), 1);
  EXPECT_EQ(V.Layer(GKLayerMiddlePoints).Shapes.size(), 1);
  EXPECT_EQ(Changes, (QStringList{"LINESTRING(100 100, 300 300)"}));
  // Item 2 copies the text.
  menu->actions()[2]->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("LINESTRING(100 100, 300 300)"));
  // Never for a point; item 0 is disabled outside emModify.
  SetupKeepView(QStringLiteral("POINT(100 100)"));
  Click({100, 900}, Qt::RightButton);
  EXPECT_TRUE(Editor->DrawingManager()->HitKnotPoint());
  EXPECT_FALSE(menu->isVisible());
  Editor->SetEditMode(emNew);
  EXPECT_FALSE(menu->actions()[0]->isEnabled());
}

TEST_F(GeometryEditor, ThePositionText) {
  QString text;
  Editor->OnChangeMousePositionEvent = [&](const QString& t) { text = t; };
  Editor->GISMouseMove(Qt::NoButton, 250, 750);
  EXPECT_EQ(text, ResStr(7739) + QStringLiteral(": X: 250.0000, Y: 250.0000"));
  EXPECT_EQ(Editor->MapPosition(), QPointF(250, 250));
  Editor->OnMousePosCoordConvert = [](qint32 epsg, double x, double, double& dx, double& dy) {
    EXPECT_EQ(epsg, 25832);
    dx = x / 3;
    dy = -1.5;
  };
  Editor->GISMouseMove(Qt::NoButton, 250, 750);
  EXPECT_EQ(text, ResStr(7739) + QStringLiteral(": X: 83.3333, Y: -1.5000"));
}

TEST_F(GeometryEditor, TheModeFromTheText) {
  QList<TGeometryMode> modes;
  Editor->OnChangeGeometryModeEvent = [&](TGeometryMode m) { modes << m; };
  Editor->Setup(QStringLiteral("POLYGON((0 0,10 0,10 10,0 0))"), false);
  EXPECT_EQ(Editor->GeometryMode(), gmPolygon);
  EXPECT_TRUE(Editor->DrawingManager()->IsPolygonMode());
  EXPECT_EQ(Vertices().size(), 3);
  EXPECT_EQ(modes, (QList<TGeometryMode>{gmPolygon}));
  Editor->Setup(QStringLiteral("LINESTRING(0 0,10 10)"), true);
  EXPECT_EQ(Editor->GeometryMode(), gmPolygon);
  EXPECT_EQ(modes.size(), 1);
  Editor->SetSupportedGeometries(GeometryBit(gmLine) | GeometryBit(gmPolygon));
  Editor->Setup(QStringLiteral("SRID=25832;POLYGON((0 0,10 0,10 10,0 0))"), false);
  EXPECT_EQ(Editor->GeometryMode(), gmLine);
  // The line command reads no polygon.
  EXPECT_TRUE(Vertices().isEmpty());
  Editor->SetGeometryFormat(gfEWKT);
  Editor->Setup(QStringLiteral("LINESTRING(0 0,10 10)"), false);
  EXPECT_EQ(Editor->GetWKTString(), QStringLiteral("SRID=25832;LINESTRING(0 0, 10 10)"));
  Editor->RecreateDrawingManager(gmPolygon);
  EXPECT_EQ(Editor->GeometryMode(), gmLine);
  EXPECT_TRUE(Vertices().isEmpty());
}

TEST_F(GeometryEditor, SnappingAtTenPixelsNotAtTwenty) {
  AddRoads();
  Editor->SnappingOnOff(true, QStringLiteral("roads"));
  ASSERT_TRUE(Editor->Snapping()->CanSnapped());
  Editor->SetEditMode(emNew);
  Click({200, 490});  // 10 pixels above the road
  Click({400, 480});  // 20 pixels above it
  EXPECT_EQ(Vertices(), (QList<QPointF>{{200, 500}, {400, 520}}));
  Editor->SnappingOnOff(true, QStringLiteral("no such layer"));
  EXPECT_FALSE(Editor->Snapping()->CanSnapped());
}

TEST_F(GeometryEditor, ZoomToTheGeometry) {
  Editor->Setup(QStringLiteral("POINT(500 500)"), false);
  V.Viewer.SetVisibleExtent({0, 0, 1000, 1000});
  Editor->ZoomToObject();
  EXPECT_EQ(V.Viewer.VisibleExtent(), (TGIS_Extent{0, 0, 1000, 1000}));
  Editor->ZoomToObjectFirst();
  EXPECT_EQ(V.Viewer.ScaleAsText(), QStringLiteral("1:25000"));
  const TGIS_Extent e = V.Viewer.VisibleExtent();
  EXPECT_NEAR((e.XMin + e.XMax) / 2, 500, 1e-6);
  EXPECT_NEAR((e.YMin + e.YMax) / 2, 500, 1e-6);
  // A point outside the view is centred.
  V.Viewer.SetVisibleExtent({2000, 2000, 3000, 3000});
  Editor->ZoomToObject();
  EXPECT_NEAR((V.Viewer.VisibleExtent().XMin + V.Viewer.VisibleExtent().XMax) / 2, 500, 1e-6);
  // A line: its extent, then the zoom times 0.95.
  Editor->Setup(QStringLiteral("LINESTRING(0 0,190 95)"), false);
  Editor->ZoomToObjectFirst();
  EXPECT_NEAR(V.Viewer.VisibleExtent().XMax - V.Viewer.VisibleExtent().XMin, 200, 1e-6);
}

TEST_F(GeometryEditor, DisplayOptionsReachTheWorkingLayers) {
  TQuarloPtr<TGClass_GeoEditor_Behavior> b = TGClass_GeoEditor_Behavior::CreateRoot();
  b->GeoEditor_VirtualMarker()->GeoEditor_DisplaySet()->SetVisible(false);
  Editor->SetGeometryMode(gmPolygon);
  Editor->SetShapeProperties(b.get());
  EXPECT_EQ(V.Layer(GKLayerKnotPoints).Look.MarkerSize, -8);
  EXPECT_EQ(V.Layer(GKLayerKnotPoints).Look.BrushColor, QColor(255, 0, 0, 255));
  EXPECT_TRUE(V.Layer(GKLayerKnotPoints).Active);
  EXPECT_EQ(V.Layer(GKLayerMiddlePoints).Look.BrushColor, QColor(34, 255, 0, 255));
  EXPECT_FALSE(V.Layer(GKLayerMiddlePoints).Active);
  EXPECT_EQ(V.Layer(GKLayerLine).Look.PenWidth, -2);
  EXPECT_EQ(V.Layer(GKLayerLine).Look.PenColor, QColor(0, 0, 0xEE, 255));
  // Point mode leaves the line's look alone.
  b->GeoEditor_Line()->GeoEditor_DisplaySet()->SetSize(9);
  Editor->SetGeometryMode(gmPoint);
  Editor->SetShapeProperties(b.get());
  EXPECT_EQ(V.Layer(GKLayerLine).Look.PenWidth, -2);
}

TEST(GeometryEditorOwnWindow, LayersScaleBarAndMouseHandlers) {
  LoadAllStringResources();
  RegisterGISClasses();
  QWidget parent;
  parent.resize(800, 600);
  {
    TGeometryEditor editor(&parent, lnYes);
    TGISViewer* v = editor.Viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(editor.GIS()->parentWidget(), &parent);
    for (const QString& name : {GKLayerAuxiliary, GKLayerKnotPoints, GKLayerMiddlePoints, GKLayerLine})
      EXPECT_NE(std::dynamic_pointer_cast<TGISLayerVector>(v->Get(name)), nullptr) << name.toStdString();
    ASSERT_NE(editor.ControlScale(), nullptr);
    EXPECT_EQ(editor.ControlScale()->geometry(), QRect(800 - 330, 550, 300, 20));
    EXPECT_EQ(editor.ControlScale()->Units(), 904201);
    // Both follow the owner's size.
    // (A hidden widget gets its resize event when shown: it is sent here.)
    parent.resize(900, 700);
    QResizeEvent resized(QSize(900, 700), QSize(800, 600));
    QCoreApplication::sendEvent(&parent, &resized);
    EXPECT_EQ(editor.GIS()->geometry(), QRect(0, 0, 900, 700));
    EXPECT_EQ(editor.ControlScale()->geometry(), QRect(900 - 330, 650, 300, 20));
    editor.SetScaleUnit(9002);
    EXPECT_EQ(editor.ControlScale()->Units(), 9002);
    const bool shown = !editor.ControlScale()->isHidden();
    editor.ToggleControlScaleVisible();
    EXPECT_EQ(!editor.ControlScale()->isHidden(), !shown);
    // The window's mouse goes to the editor.
    v->SetViewSize(900, 700, 96);
    v->SetVisibleExtent({0, 0, 900, 700});
    editor.SetEditMode(emNew);
    SendMouse(*editor.GIS(), QEvent::MouseButtonPress, Qt::LeftButton, {40, 50});
    SendMouse(*editor.GIS(), QEvent::MouseButtonRelease, Qt::LeftButton, {40, 50});
    EXPECT_EQ(GKVertices(editor.DrawingManager()->MarkerPointsList()), (QList<QPointF>{{40, 650}}));
    int zooms = 0;
    editor.OnZoomChange = [&](TGeometryEditor*) { ++zooms; };
    bool handled = false;
    editor.GIS()->MouseZoom(true, editor.GIS()->mapToGlobal(QPoint(10, 10)), handled);
    EXPECT_EQ(zooms, 1);
    // The picture of the editor's own window, the street-map background switched off (the
    // test fetches no tiles): two clicks more make a line.
    if (std::shared_ptr<TGISLayer> background = v->Get(QStringLiteral("gkBackground"))) background->Active = false;
    v->SetVisibleExtent({0, 0, 900, 700});
    for (const QPoint& p : {QPoint(300, 200), QPoint(600, 450)}) {
      SendMouse(*editor.GIS(), QEvent::MouseButtonPress, Qt::LeftButton, p);
      SendMouse(*editor.GIS(), QEvent::MouseButtonRelease, Qt::LeftButton, p);
    }
    EXPECT_EQ(std::dynamic_pointer_cast<TGISLayerVector>(v->Get(GKLayerLine))->Shapes.size(), 2);
    editor.ToggleControlScaleVisible();
    parent.show();
    QCoreApplication::processEvents();
    SaveTestPicture(parent, QStringLiteral("gis_geometry_editor_own_window"));
    EXPECT_FALSE(editor.ControlScale()->BarText().isEmpty());
  }
  // A window the editor did not make gets its handlers back.
  TQuarlo_GisViewerWnd host;
  bool painted = false;
  host.OnPaintExtra = [&](QPainter&) { painted = true; };
  {
    TGeometryEditor editor(&host, lnYes);
    EXPECT_TRUE(bool(host.OnMouseDown));
  }
  EXPECT_FALSE(bool(host.OnMouseDown));
  ASSERT_TRUE(bool(host.OnPaintExtra));
  QImage image(4, 4, QImage::Format_RGB32);
  QPainter painter(&image);
  host.OnPaintExtra(painter);
  EXPECT_TRUE(painted);
}

// A line shapefile in EPSG 25832 made by ogr2ogr is the snapping layer of a polygon drawn with
// mouse events on the offscreen viewer window; the polygon's WKT, read by ogrinfo, has its
// vertices on the lines where they were snapped.
TEST(GeometryEditorRealData, APolygonDrawnOnALineShapefile) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterGISClasses();
  QTemporaryDir dir;
  WriteGISFile(dir.filePath("roads.csv"),
               "id,WKT\n1,\"LINESTRING (500000 5700000,500400 5700000)\"\n"
               "2,\"LINESTRING (500400 5700000,500400 5700300)\"\n");
  RunGISTool("ogr2ogr", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:25832", dir.filePath("roads.shp"),
                         dir.filePath("roads.csv"), "-nlt", "LINESTRING"});
  std::shared_ptr<TGISLayerVector> roads = TGISLayerVector::Open(dir.filePath("roads.shp"), "roads");
  roads->Name = QStringLiteral("roads");
  roads->Look.PenColor = QColor(0x60, 0x60, 0x60);
  roads->Look.PenWidth = -3;

  TGISViewer viewer;
  viewer.SetEPSG(25832);
  viewer.Add(roads);
  TQuarlo_GisViewerWnd window;
  window.resize(500, 400);
  window.SetViewer(&viewer);
  viewer.SetViewSize(500, 400, 96);
  viewer.SetVisibleExtent({499950, 5699950, 500450, 5700350});  // one pixel a metre
  TGeometrierEditor_LayerFactory::CreateWorkLayers(&viewer, 25832);
  TGeometryEditor editor(&window, lnNo);
  window.OnMouseDown = [&](QMouseEvent* e) {
    editor.GISMouseDown(e->button(), e->modifiers(), qint32(e->position().x()), qint32(e->position().y()));
  };
  window.OnMouseUp = [&](QMouseEvent* e) {
    editor.GISMouseUp(e->button(), e->modifiers(), qint32(e->position().x()), qint32(e->position().y()));
  };
  QString last;
  editor.OnChangeGeometryEvent = [&](const QString& wkt) { last = wkt; };
  editor.SetGeometryMode(gmPolygon);
  editor.SetEditMode(emNew);
  editor.SnappingOnOff(true, QStringLiteral("roads"));
  window.show();
  QCoreApplication::processEvents();
  // Pixel (x, y) is map (499950 + x, 5700350 - y); the lines run along y 350 and x 450.
  for (const QPoint& p : {QPoint(150, 343), QPoint(457, 200), QPoint(150, 100)}) {
    SendMouse(window, QEvent::MouseButtonPress, Qt::LeftButton, p);
    SendMouse(window, QEvent::MouseButtonRelease, Qt::LeftButton, p);
  }
  EXPECT_EQ(last, QStringLiteral("POLYGON((500100 5700000, 500400 5700150, 500100 5700250, 500100 5700000))"));
  WriteGISFile(dir.filePath("drawn.csv"), "id,WKT\n1,\"" + last.toUtf8() + "\"\n");
  const QString info = QString::fromUtf8(RunGISTool("ogrinfo", {"-al", "-q", dir.filePath("drawn.csv")}));
  EXPECT_TRUE(info.contains("POLYGON ((500100 5700000,500400 5700150,500100 5700250,500100 5700000))"))
      << info.toStdString();
  QCoreApplication::processEvents();
  const QImage shot = window.grab().toImage();
  SaveTestPicture(window, QStringLiteral("gis_geometry_editor"));
  // The vertex on the road is drawn red over the grey road.
  EXPECT_EQ(shot.pixelColor(148, 352), QColor(255, 0, 0));
}

}  // namespace
