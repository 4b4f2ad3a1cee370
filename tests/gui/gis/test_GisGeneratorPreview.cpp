// The preview window of a map generator: the right button pans and gives the mode back when
// released; a left click picks the clipping polygon; the picture shows the picked polygon.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QThreadPool>

#include "gis/GISClasses.h"
#include "gis/generators/TG_EGIS_GridGenerators.h"
#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "gui/gis/Quarlo.GisGeneratorPreview.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"

namespace {

// Builds a small map with a grid and two polygons, lets a clipping generator prepare its preview,
// then drives the preview window with synthetic mouse events. Send delivers each event straight to
// the widget, so its handlers have run before the next check. The generator, the viewer and the
// window share state: a drag shows up in the viewer's extent, a click in the generator's selected
// shape, and both in the saved picture. The generator must hold its pixel copy before the window
// is attached to it.
void Send(QWidget& w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF at) {
  QMouseEvent e(type, at, w.mapToGlobal(at), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &e);
}

TEST(GisGeneratorPreview, PansWithTheRightButtonAndPicksWithTheLeft) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterGISClasses();
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->MapSettings()->SetEPSGCode(25832);
  // A 20 x 20 grid of a ramp and one polygon layer of two squares.
  auto grid = std::make_shared<TGISLayerPixel>();
  grid->Name = grid->Caption = QStringLiteral("ramp");
  grid->EPSG = 25832;
  grid->Width = grid->Height = 20;
  grid->BandCount = 1;
  grid->IsGrid = true;
  grid->Extent = {0, 0, 200, 200};
  // Each cell holds its column number, so every row runs from 0 to 19, which the Minimum and
  // Maximum below must match.
  for (int i = 0; i < 400; ++i) grid->Cells.append(i % 20);
  grid->HasNoData = {false};
  grid->NoData = {0};
  grid->Minimum = {0};
  grid->Maximum = {19};
  auto* gridLayer = AddItemOf<TGClass_EGIS_LayerElementar>(map->EGIS_Layers());
  gridLayer->SetKitLayer(grid);
  auto areas = std::make_shared<TGISLayerVector>();
  areas->Name = areas->Caption = QStringLiteral("Areas");
  areas->EPSG = 25832;
  for (int i = 0; i < 2; ++i) {
    TGISShape s;
    s.Uid = i + 1;
    s.ShapeType = TGISShapeType::Polygon;
    // The squares span x 20 to 80 and 120 to 180, with Uid 1 and 2; the gap between them keeps a
    // click unambiguous.
    const double x = 20 + 100 * i;
    s.Parts = {{QPointF(x, 20), QPointF(x + 60, 20), QPointF(x + 60, 180), QPointF(x, 180), QPointF(x, 20)}};
    s.Extent = {x, 20, x + 60, 180};
    areas->Shapes << s;
  }
  areas->Extent = {20, 20, 180, 180};
  areas->Look.BrushColor = QColor(0x30, 0x80, 0xC0);
  areas->Look.SelectionColor = QColor(0xFF, 0xFF, 0x00);
  auto* areasLayer = AddItemOf<TGClass_EGIS_LayerElementarVector>(map->EGIS_Layers());
  areasLayer->LayerBasic()->SetDisplayName(QStringLiteral("Areas"));
  areasLayer->SetKitLayer(areas);

  // Declared before the generator and the window, so it is destroyed after both, which work with a
  // plain pointer to it.
  TGISViewer preview;
  auto gen = TGClass_EGIS_Clipping::CreateRoot();
  gen->SetPreviewGIS(&preview);
  gen->SetPolygonLayerName(QStringLiteral("Areas"));
  gen->MapPreview_InitByLayer(gridLayer);
  gen->MapPreview_UpdateSources();
  // Each pass lets the pool's work finish, then runs the events queued for this thread; the limit
  // turns a copy that never arrives into a failure instead of a hang.
  for (int i = 0; i < 10000 && !gen->HasPixelCopy(); ++i) {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(gen->HasPixelCopy());

  TQuarlo_GisGeneratorPreview window;
  window.resize(200, 200);
  window.SetGenerator(gen.get());
  // 200 units across 200 pixels make one pixel one map unit, on which the drag and click positions
  // below rely.
  preview.SetVisibleExtent({0, 0, 200, 200});
  window.show();
  QCoreApplication::processEvents();

  // The right button drags the map 20 pixels to the right: the extent moves 20 units left.
  Send(window, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {100, 100});
  EXPECT_EQ(window.Mode(), TQuarlo_GisGeneratorPreview::pm_Drag);
  Send(window, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {120, 100});
  Send(window, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {120, 100});
  EXPECT_EQ(window.Mode(), TQuarlo_GisGeneratorPreview::pm_Select);
  EXPECT_NEAR(preview.VisibleExtent().XMin, -20, 1e-9);
  // Undoes the pan, so pixel 150 is map x 150 again, the middle of the second square.
  preview.SetVisibleExtent({0, 0, 200, 200});

  // A left click on the right square picks it.
  Send(window, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {150, 100});
  Send(window, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {150, 100});
  ASSERT_NE(gen->SelectedShape(), nullptr);
  EXPECT_EQ(gen->SelectedShape()->Uid, 2);
  EXPECT_TRUE(gen->CanExecute());

  const QString path = SaveTestPicture(window, QStringLiteral("gis_generator_preview"));
  ASSERT_FALSE(path.isEmpty());
  const QImage picture(path);
  ASSERT_FALSE(picture.isNull());
  // The picked square in the selection colour, the other in its brush.
  EXPECT_EQ(picture.pixelColor(picture.width() * 3 / 4, picture.height() / 2).rgb(), QColor(0xFF, 0xFF, 0x00).rgb());
  // Fractions of the picture's size hold at any pixel ratio: a quarter of the width is map x 50,
  // inside 20 to 80.
  EXPECT_EQ(picture.pixelColor(picture.width() / 4, picture.height() / 2).rgb(), QColor(0x30, 0x80, 0xC0).rgb());
}

}  // namespace
