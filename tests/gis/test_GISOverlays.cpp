// The mini layouts of a query layer, the overlay helper that asks them for pictures, and the
// overlay manager that keeps one picture element per object in a graphic page. The mini
// layout renders a real layout file (a red square of 25.4 x 25.4 mm) through the portal.
#include <gtest/gtest.h>

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "gis/GISClasses.h"
#include "gis/furniture/EGISHelper.h"
#include "gis/layers/TG_EGIS_LayerConfig.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/layout/EGIS_OverlayHelper.h"
#include "gis/layout/TG_EGIS_MapLayout.h"
#include "gis/layout/TG_EGIS_MiniLayout.h"
#include "gis/map/TG_EGIS_Map.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tests/gis/GISFixtures.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

class GISOverlays : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    RegisterGISClasses();
    InitStdBrushStyles();
    InitStdPenStyles();
    ASSERT_TRUE(Dir.isValid());
    // The mini layout's document: one page of 254 x 254 page units, filled red.
    auto mini = TGClass_Graphic::CreateRoot();
    mini->SetIsLayout(true);
    mini->GetGraphicPage()->GetPageParams()->SetPageSizeX(254);
    mini->GetGraphicPage()->GetPageParams()->SetPageSizeY(254);
    auto fill = TGClass_SignOutLine::CreateRoot();
    fill->SetSolidSingleColor(0x0000FF);  // red as a Windows colour
    fill->OutLine()->SetColor(0x0000FF);
    mini->OBJECTS_AddRectangle(mini->GetGraphicObjects(), 0, 0, 254, 254, 1, fill.get());  // the first layer
    LayoutFile = Dir.filePath(QStringLiteral("mini.qlo"));
    mini->SaveToFile(LayoutFile);

    Table = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* f = Table->TableStructure()->FieldDefs();
    f->AddDoubleFieldDef("XCOORD");
    f->AddDoubleFieldDef("YCOORD");
    f->AddIntFieldDef("EPSG");
    f->AddTextFieldDef("INVID", 20);
    for (const QStringList& r : QList<QStringList>{{"100", "100", "25832", "B1"},
                                                   {"300", "300", "25832", "O'1"},
                                                   {"500", "500", "25832", "B3"},
                                                   {"900", "900", "25832", "B4"}}) {
      TGClass_Record* rec = Table->AppendRecord();
      for (int i = 0; i < r.size(); ++i) rec->SetValue(i, r[i]);
    }
    Map = TGClass_EGIS_Map::CreateRoot();
    Map->MapSettings()->SetEPSGCode(25832);
    Layer = AddItemOf<TGClass_EGIS_LayerQuery>(Map->EGIS_Layers());
    Layer->LayerBasic()->SetDisplayName(QStringLiteral("Objects"));
    Layer->SetForeignTable(Table.get());
    ASSERT_NE(Layer->GQQuery()->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent), nullptr)
        << "a new query has its map-layer configuration";
    auto* config = QuarloDynCast<TGClass_EGIS_LayerConfig>(Layer->GQQuery()->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent));
    ASSERT_NE(config, nullptr);
    TGClass_EGIS_MiniLayouts* layouts = config->GetMiniLayouts();
    ASSERT_NE(layouts, nullptr);
    Mini = AddItemOf<TGClass_EGIS_MiniLayout>(layouts);
    Mini->SetFileName(LayoutFile);
    Mini->SetPlacementCorner(pc_BottomRight);
    Viewer.SetViewSize(1000, 1000, 100);
    Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
    ASSERT_FALSE(Layer->HasLoadErrors()) << Layer->ErrorText().toStdString();
    ASSERT_EQ(Layer->AsVectorLayer()->Shapes.size(), 4);
    Viewer.SetVisibleExtent({0, 0, 1000, 1000});
  }
  void TearDown() override {
    FreeStdBrushStyles();
    FreeStdPenStyles();
  }
  QStringList MiniIDs() const {
    QStringList ids;
    for (const auto& o : Mini->OverlayObjects()) ids << o->INVID;
    return ids;
  }
  QStringList StoredIDs(TGClass_EGIS_MapLayout& ALayout) const {
    QStringList ids;
    ALayout.OverlayManager()->GetRequestedINVIDs(ids);
    return ids;
  }
  QList<TGClass_DrawPicture*> Pictures(TGClass_Graphic& APage) const {
    return ItemsOf<TGClass_DrawPicture>(APage.GetGraphicObjects()).ToList();
  }

  QTemporaryDir Dir;
  QString LayoutFile;
  TGISViewer Viewer;  // outlives the map
  TQuarloPtr<TGClass_Table> Table;
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TGClass_EGIS_LayerQuery* Layer = nullptr;
  TGClass_EGIS_MiniLayout* Mini = nullptr;
};

TEST_F(GISOverlays, MiniLayoutNamesPicturesAndTheirOverlap) {
  struct {
    const char* File;
    const char* Name;
  } names[] = {{"C:/maps/plan.qlo", "plan"}, {"/x/a.b.qlo", "a"}, {"/x/plan", nullptr}, {"", nullptr}};
  auto alone = TGClass_EGIS_MiniLayout::CreateRoot();
  for (const auto& n : names) {
    alone->SetFileName(QString::fromUtf8(n.File));
    EXPECT_EQ(alone->GetUserClassName(), n.Name ? QString::fromUtf8(n.Name) : ResStr(1042)) << n.File;
  }
  EXPECT_EQ(Mini->GetUserClassName(), QStringLiteral("mini"));

  // 254 page units at 100 dpi: 100 x 100 pixels. Two objects 30 pixels apart overlap by 70 %
  // (still shown), 29 pixels apart by 71 % (not shown on screen; always in a layout).
  Mini->SetPlacementCorner(pc_TopLeft);
  Mini->SetDPI(100);
  Mini->MapView = &Viewer;
  TGISShape a, b70, b71;
  for (auto [s, x] : {std::pair{&a, 100.0}, {&b70, 130.0}, {&b71, 129.0}}) {
    s->ShapeType = TGISShapeType::Point;
    s->Parts = {{QPointF(x, 500)}};
    s->Extent = {x, 500, x, 500};
  }
  QStringList created, removed;
  auto onCreate = [&](const QString& L, TEGISOverlayObject& o) { created << L + u':' + o.INVID; };
  auto onRemove = [&](const QString& L, TEGISOverlayObject& o) { removed << L + u':' + o.INVID; };
  Mini->ProcessOverlays(QStringLiteral("DB"), {{"A", a}, {"B", b70}}, onCreate, onRemove);
  EXPECT_EQ(Mini->ImageSizeX(), 100);
  EXPECT_EQ(Mini->ImageSizeY(), 100);
  EXPECT_EQ(MiniIDs(), (QStringList{"A", "B"}));
  EXPECT_EQ(created, (QStringList{"mini:A", "mini:B"}));
  EXPECT_EQ(removed, (QStringList{"mini:A", "mini:B"}));  // each new one is reported removed first
  // The rendered picture is the layout: red, opaque (white would be transparent).
  const QImage& png = Mini->GetOverlayObjectByID(QStringLiteral("a"))->Png;
  ASSERT_EQ(png.size(), QSize(100, 100));
  EXPECT_EQ(QColor(png.pixel(50, 50)), QColor(255, 0, 0));
  EXPECT_EQ(qAlpha(png.pixel(50, 50)), 255);

  created.clear();
  removed.clear();
  Mini->ProcessOverlays(QStringLiteral("DB"), {{"A", a}, {"C", b71}}, onCreate, onRemove);
  EXPECT_EQ(MiniIDs(), QStringList{"A"}) << "B no longer requested, C overlaps by 71 %";
  EXPECT_EQ(removed, QStringList{"mini:B"});
  EXPECT_TRUE(created.isEmpty());
  Mini->SetMapMode(emm_Layout);
  Mini->ProcessOverlays(QStringLiteral("DB"), {{"A", a}, {"C", b71}}, onCreate, onRemove);
  EXPECT_EQ(MiniIDs(), (QStringList{"A", "C"}));

  // The portal request names the layout, the database, the object and the resolution.
  const QString request = Mini->PortalRequest(QStringLiteral("LIVE"), QStringLiteral("X\r\n[Params]"));
  EXPECT_TRUE(request.contains(QStringLiteral("[Database]\r\nName=LIVE\r\n")));
  EXPECT_TRUE(request.contains(QStringLiteral("ObjectID1=X[Params]\r\n"))) << "a value stays on its line";
  EXPECT_TRUE(request.contains(QStringLiteral("[Image]\r\nResolution=100\r\n")));

  // In print preview every requested object gets a red placeholder in a black frame; with
  // the outline drawn at width 0 the frame is one pixel wide in the outline's colour.
  Mini->ClearOverlayCache();
  Mini->InPrintPreview = true;
  Mini->SetDrawOutLine(true);
  Mini->GetOutLine()->SetWidth(0);
  Mini->GetOutLine()->SetColor(0xFF0000);  // blue
  Mini->ProcessOverlays(QStringLiteral("DB"), {{"A", a}}, {}, {});
  const QImage& ph = Mini->GetOverlayObjectByID(QStringLiteral("A"))->Png;
  EXPECT_EQ(QColor(ph.pixel(0, 0)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(ph.pixel(1, 1)), QColor(0, 0, 0)) << "the placeholder's inner frame";
  EXPECT_EQ(QColor(ph.pixel(50, 50)), QColor(255, 0, 0));

  // Drawing: pc_BottomRight puts the picture's lower right corner on the object.
  Mini->SetPlacementCorner(pc_BottomRight);
  QRect r;
  ASSERT_TRUE(Mini->ScreenRect(*Mini->GetOverlayObjectByID(QStringLiteral("A")), r));
  const QPointF p = Viewer.MapToView({100, 500});
  EXPECT_EQ(r, QRect(qRound(p.x()) - 100, qRound(p.y()) - 100, 100, 100));
  QImage screen(1000, 1000, QImage::Format_ARGB32);
  screen.fill(Qt::white);
  QPainter painter(&screen);
  Mini->DrawToPosition(painter);
  painter.end();
  EXPECT_EQ(QColor(screen.pixel(r.center())), QColor(255, 0, 0));
  EXPECT_EQ(QColor(screen.pixel(r.right() + 5, r.center().y())), QColor(Qt::white));
}

TEST_F(GISOverlays, NewLayoutTakesTheObjectsShownALoadedOneItsStoredObjects) {
  auto layout = TGClass_EGIS_MapLayout::CreateRoot();
  EXPECT_FALSE(layout->OverlayManager()->WasLoaded());
  Map->SetDrawLayout(layout.get());
  Map->PrepareLayoutOverlays({0, 0, 600, 600});
  EXPECT_EQ(MiniIDs(), (QStringList{"B1", "O'1", "B3"}));
  EXPECT_EQ(StoredIDs(*layout), (QStringList{"B1", "O'1", "B3"}));
  TGClass_EGIS_Overlay* overlay = layout->OverlayManager()->FindOverlay(QStringLiteral("mini"));
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->PlacementCorner(), pc_BottomRight);
  EXPECT_EQ(overlay->FindObject(QStringLiteral("B3"))->MapX, 500.0);

  // Loaded with two of them: only those are asked for, whatever the extent shows (the one
  // with a quote is found through the filter).
  overlay->EGIS_OverlayObjects()->FreeCollectionItem(overlay->FindObject(QStringLiteral("B3")));
  auto loaded = TGClass_EGIS_MapLayout::CreateRoot();
  loaded->LoadQuarloClassFromBytes(layout->SaveQuarloClassToBytes());
  EXPECT_TRUE(loaded->OverlayManager()->WasLoaded());
  Map->SetDrawLayout(loaded.get());
  Map->PrepareLayoutOverlays({0, 0, 1000, 1000});
  EXPECT_EQ(MiniIDs(), (QStringList{"B1", "O'1"}));
  EXPECT_EQ(StoredIDs(*loaded), (QStringList{"B1", "O'1"}));
  Map->SetDrawLayout(nullptr);

  // A layout gone before its map: the helper's reports reach no freed manager.
  layout.reset();
  loaded.reset();
  Mini->ClearOverlayCache();
  Map->OverlayHelper()->RebuildOverlays();
  EXPECT_EQ(MiniIDs().size(), 4);
  // A map gone before the layout: the manager has no helper any more.
  auto kept = TGClass_EGIS_MapLayout::CreateRoot();
  {
    TGISViewer viewer;
    auto other = TGClass_EGIS_Map::CreateRoot();
    kept->OverlayManager()->ConnectCurrentOverlayManager(other->OverlayHelper());
    EXPECT_NE(kept->OverlayManager()->OverlayHelper(), nullptr);
  }
  EXPECT_EQ(kept->OverlayManager()->OverlayHelper(), nullptr);
  kept->OverlayManager()->SyncToCurrentView();
}

TEST_F(GISOverlays, PicturesArePlacedInThePageAndADeletedOneDropsItsObject) {
  auto page = TGClass_Graphic::CreateRoot();
  page->SetIsLayout(true);
  // The layout below the page, as the variable picture holds it.
  TQuarloPtr<TGClass_EGIS_MapLayout> owned = TGClass_EGIS_MapLayout::CreateChild(page.get());
  TGClass_EGIS_MapLayout* layout = owned.get();
  auto* other = page->OBJECTS_AddRectangle(page->GetGraphicObjects(), 10, 10, 20, 20, 0, nullptr);
  Map->SetDrawLayout(layout);
  Map->PrepareLayoutOverlays({0, 0, 1000, 1000});
  TGClass_EGIS_OverlayManager* manager = layout->OverlayManager();
  EXPECT_TRUE(Pictures(*page).isEmpty()) << "no page known yet";
  // The element's rectangle: 1000 x 1000 page units for 1000 x 1000 map units.
  const TIntRect ext{1000, 1000, 2000, 2000};
  // The variable picture asks for the furniture of its map rectangle: the scale bar at its
  // offsets from the rectangle's corner into the list, the overlays into the page.
  layout->ScaleBar()->SetDrawScaleBar(true);
  layout->ScaleBar()->SetX1(60);
  layout->ScaleBar()->SetY1(900);
  TQuarloPtr<TGClass_QuarloCollection> list = TGClass_QuarloCollection::CreateRoot();
  list->ParentQuarlo = page.get();
  layout->MapLayout_AddFeatureElements(list.get(), 1, {0, 0, 1000, 1000}, 10000, QRect(1000, 1000, 1000, 1000),
                                       QStringLiteral("m"));
  list->ParentQuarlo = nullptr;
  layout->MapLayout_HandleOverlays(QRect(1000, 1000, 1000, 1000), nullptr, nullptr,
                                   TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  ASSERT_GT(list->ItemCount(), 0);
  auto* firstBar = dynamic_cast<TGClass_GraphicElementar*>(list->CollectionItemClass(0));
  ASSERT_NE(firstBar, nullptr);
  EXPECT_EQ(firstBar->GetBasic()->XPos(), 1060);
  EXPECT_EQ(firstBar->GetBasic()->YPos(), 1900);
  EXPECT_EQ(layout->ScaleBar()->X1(), 60) << "the stored offsets stay";
  const QList<TGClass_DrawPicture*> pictures = Pictures(*page);
  ASSERT_EQ(pictures.size(), 4);
  const qint32 layer = page->LAYER_NumberByName(QStringLiteral("mini"));
  ASSERT_GE(layer, 0);
  EXPECT_EQ(manager->FindOverlay(QStringLiteral("mini"))->GraphicLayerID(), layer);
  TGClass_DrawPicture* b1 = pictures[0];
  EXPECT_EQ(b1->GetBasic()->ElementName(), QStringLiteral("mini: B1"));
  EXPECT_EQ(b1->GetBasic()->Layer(), layer);
  // pc_BottomRight: the lower right corner on the object's page point (1100, 1900).
  EXPECT_EQ(b1->GetBasic()->XPos(), 1100 - 254);
  EXPECT_EQ(b1->GetBasic()->YPos(), 1900 - 254);
  EXPECT_EQ(b1->GetBasic()->XWide(), 254);
  EXPECT_EQ(b1->GetBasic()->YWide(), 254);
  EXPECT_EQ(b1->GetBasic()->Style(), 31);
  EXPECT_TRUE(b1->Picture()->PictureDrawOptions()->TransparentByColor());
  EXPECT_EQ(b1->Picture()->PictureDrawOptions()->TransparentColor(), 0);

  // The page as the user gets it: ImageMagick finds the red picture over B1's page point
  // and the transparent page beside the picture.
  const QString png = Dir.filePath(QStringLiteral("page.png"));
  page->WriteToPNG(png);
  const QImage written(png);
  ASSERT_FALSE(written.isNull());
  const double px = written.width() / double(page->GetPageSizeX());
  EXPECT_EQ(MagickPixel(png, int((1100 - 127) * px), int((1900 - 127) * px)), QStringLiteral("255,0,0"));
  const QByteArray beside = RunGISTool(QStringLiteral("convert"),
                                       {png, QStringLiteral("-format"),
                                        QStringLiteral("%[fx:int(255*p{%1,%2}.a)]").arg(int((1100 + 60) * px)).arg(int((1900 - 127) * px)),
                                        QStringLiteral("info:-")});
  EXPECT_EQ(beside.trimmed(), QByteArray("0")) << "the empty page beside it";

  // Again: nothing new, a picture the user moved stays where it is; forced, it goes back.
  b1->SetElementPosition(50, 60, 254, 254);
  manager->HandleOverlays(page.get(), ext, nullptr, nullptr, nullptr, TQL_DrawOptions());
  EXPECT_EQ(Pictures(*page).size(), 4);
  EXPECT_EQ(b1->GetBasic()->XPos(), 50);
  manager->DoProcessOverlays(true, true);
  EXPECT_EQ(b1->GetBasic()->XPos(), 1100 - 254);

  // Deleting one picture by hand removes exactly its object; another element changes nothing.
  const QString b3 = QStringLiteral("mini: B3");
  TGClass_DrawPicture* picture = nullptr;
  for (TGClass_DrawPicture* p : Pictures(*page))
    if (p->GetBasic()->ElementName() == b3) picture = p;
  ASSERT_NE(picture, nullptr);
  picture->BeforeUserDelete();
  picture->FreeMySelf();
  EXPECT_EQ(StoredIDs(*layout), (QStringList{"B1", "O'1", "B4"}));
  if (auto* element = dynamic_cast<TGClass_GraphicElementar*>(other)) element->BeforeUserDelete();
  EXPECT_EQ(StoredIDs(*layout), (QStringList{"B1", "O'1", "B4"}));

  // An object the mini layout no longer shows goes with its picture.
  Mini->ClearOverlayCache();
  manager->DoProcessOverlays(false, false);
  EXPECT_TRUE(StoredIDs(*layout).isEmpty());
  EXPECT_TRUE(Pictures(*page).isEmpty());
  Map->SetDrawLayout(nullptr);
}

TEST_F(GISOverlays, AMapInPrintPreviewHasItsMiniLayoutsDrawPlaceholders) {
  // The placeholder is red inside a black frame; the layout itself is red to its edge.
  auto corner = [this] {
    const TEGISOverlayObject* o = Mini->GetOverlayObjectByID(QStringLiteral("B1"));
    return o && o->HasPicture() ? QColor(o->Png.pixel(0, 0)) : QColor();
  };
  Map->InPrintPreview = true;
  Mini->ClearOverlayCache();
  Map->OverlayHelper()->RebuildOverlays();
  EXPECT_TRUE(Mini->InPrintPreview);
  EXPECT_EQ(corner(), QColor(0, 0, 0));
  Map->InPrintPreview = false;
  Mini->ClearOverlayCache();
  Map->OverlayHelper()->RebuildOverlays();
  EXPECT_FALSE(Mini->InPrintPreview);
  EXPECT_EQ(corner(), QColor(255, 0, 0));
}

TEST_F(GISOverlays, TheActiveHelperRebuildsAfterEachDrawingAndPaintsOverlaysAndMarkers) {
  TQuarloEGISOverlayHelper* helper = Map->OverlayHelper();
  EXPECT_EQ(TQuarloEGISOverlayHelper::CreateFromMap(Table.get()), nullptr) << "no map";
  // The map loaded in its viewer has set its helper going by itself.
  EXPECT_TRUE(helper->Active());
  EXPECT_EQ(helper->RebuildCount(), 1);
  Viewer.NotifyDrawingFinished();
  EXPECT_EQ(helper->RebuildCount(), 2);
  EXPECT_EQ(MiniIDs(), (QStringList{"B1", "O'1", "B3", "B4"}));
  helper->SetActive(false);
  Viewer.NotifyDrawingFinished();
  EXPECT_EQ(helper->RebuildCount(), 2);
  Mini->SetActive(false);
  EXPECT_FALSE(helper->HasOverlays());
  Mini->SetActive(true);
  EXPECT_TRUE(helper->HasOverlays());
  helper->SetActive(true);
  EXPECT_EQ(helper->RebuildCount(), 3);
  EXPECT_EQ(helper->DPI(), 100);
  Viewer.NotifyDrawingFinished();
  EXPECT_EQ(helper->RebuildCount(), 4);
  helper->MapMode = emm_Layout;  // a drawing in a page is no reason to rebuild
  Viewer.NotifyDrawingFinished();
  EXPECT_EQ(helper->RebuildCount(), 4);
  helper->MapMode = emm_Interactive;
  // Only the objects in the visible extent.
  Viewer.SetVisibleExtent({0, 0, 400, 400});
  helper->RebuildOverlays();
  EXPECT_EQ(MiniIDs(), (QStringList{"B1", "O'1"}));

  Map->MarkerManager()->InitMarkers();
  Map->MarkerManager()->SetMarker(0, QPointF(350, 50));
  QImage screen(Viewer.ViewWidth(), Viewer.ViewHeight(), QImage::Format_ARGB32);
  screen.fill(Qt::white);
  QPainter painter(&screen);
  Map->DoPaintExtraEvent(painter);
  painter.end();
  QRect r;
  ASSERT_TRUE(Mini->ScreenRect(*Mini->GetOverlayObjectByID(QStringLiteral("B1")), r));
  EXPECT_EQ(QColor(screen.pixel(r.center())), QColor(255, 0, 0));
  const QRect pin = Map->MarkerManager()->PinRect(0);
  bool pinDrawn = false;
  for (int y = pin.top(); y <= pin.bottom() && !pinDrawn; ++y)
    for (int x = pin.left(); x <= pin.right(); ++x)
      if (screen.rect().contains(x, y) && screen.pixel(x, y) != qRgb(255, 255, 255)) pinDrawn = true;
  EXPECT_TRUE(pinDrawn);
  helper->SetActive(false);
  Viewer.NotifyDrawingFinished();
  EXPECT_EQ(helper->RebuildCount(), 5);
}

}  // namespace
