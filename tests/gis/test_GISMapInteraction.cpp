// A loaded map under the user's hands and in a page: clicks and rectangles with the
// selection modes, the scale, zooming to a layer, the legend groups, the identifiers of the
// selection; the map drawn into a layout with its kept picture, the north arrow's rotation
// and the print selection.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

#include "base/EXT_EXC.h"
#include "graphics/pages/TG_CoordinateSystems.h"
#include "gis/GISClasses.h"
#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerADC.h"
#include "gis/layers/TG_EGIS_LayerCrossSection.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/layout/TG_EGIS_MapLayout.h"
#include "gis/map/TG_EGIS_Map.h"
#include "graphics/sections/TG_SectionParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQQuery.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tests/base/FakeDialogs.h"
#include "support/ToolRun.h"

namespace {

// A layer of section lines built in the calling thread: one line per start easting, each
// from (x, 0) to (x + ALength, ALength).
TGClass_EGIS_LayerCrossSection* AddLines(TGClass_EGIS_Map& map, const QString& name, QList<double> xs,
                                         double ALength = 10) {
  auto* layer = AddItemOf<TGClass_EGIS_LayerCrossSection>(map.EGIS_Layers());
  layer->LayerBasic()->SetDisplayName(name);
  qint32 id = 17;
  for (double x : xs) {
    TGClass_CrossSectionRef* ref = layer->CrossSectionRefs()->AddRef(id++);
    auto* line = AddItemOf<TGClass_SectionPoints>(ref->BufferedSectionPoints());
    line->AddPoint(x, 0, 0, 0, QString(), -1);
    line->AddPoint(x + ALength, ALength, 0, 0, QString(), -1);
  }
  return layer;
}

class GISMapInteraction : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Map = TGClass_EGIS_Map::CreateRoot();
    Map->OnMapSelectionChanged = [this] { ++Changed; };
  }
  void Render() {
    Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
    Viewer.SetViewSize(200, 200);
    Viewer.SetVisibleExtent({0, 0, 100, 100});
  }
  TGISShape& Shape(qint32 layer, qint32 index) {
    return static_cast<TGISLayerVector&>(*Map->GetLayer(layer)->TatukLayer()).Shapes[index];
  }
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TGISViewer Viewer;
  int Changed = 0;
};

TEST_F(GISMapInteraction, TheSelectionModeDecidesWhatAHitShapeBecomes) {
  TGISShape selected, unselected;
  selected.IsSelected = true;
  const struct {
    TSelectionMode Mode;
    Qt::KeyboardModifiers Shift;
    bool Selected, Unselected;
  } cases[] = {
      {selModeNew, Qt::ShiftModifier, false, true},
      {selModeNew, Qt::NoModifier, true, true},
      {selModeRem, Qt::ShiftModifier, false, false},
      {selModeRem, Qt::NoModifier, false, false},
      {selModeAdd, Qt::NoModifier, true, true},
  };
  Map->SetCurrentMethod(methZoom);
  for (const auto& c : cases) {
    Map->SetSelectionMode(c.Mode);
    const int before = Changed;
    Map->DoMouseDown(c.Shift, QPointF(1, 1));  // the zoom method still reports the selection
    EXPECT_EQ(Changed, before + 1);
    EXPECT_EQ(Map->GetSelectionFlag(selected), c.Selected) << int(c.Mode);
    EXPECT_EQ(Map->GetSelectionFlag(unselected), c.Unselected) << int(c.Mode);
  }
}

TEST_F(GISMapInteraction, ClicksAndRectanglesSelectInTheLayers) {
  AddLines(*Map, QStringLiteral("A"), {10, 60});
  Render();
  // (15, 5) lies on the first line.
  const QPointF onFirst = Viewer.MapToView(QPointF(15, 5));
  Map->DoMouseDown(Qt::NoModifier, onFirst);
  EXPECT_TRUE(Shape(0, 0).IsSelected);
  EXPECT_FALSE(Shape(0, 1).IsSelected);
  Map->DoMouseDown(Qt::ShiftModifier, onFirst);  // Shift reverses
  EXPECT_FALSE(Shape(0, 0).IsSelected);
  Changed = 0;
  Map->DoMouseRect(Qt::NoModifier, QRect(onFirst.toPoint(), QSize(1, 1)));  // no size
  EXPECT_EQ(Changed, 0);
  EXPECT_FALSE(Shape(0, 0).IsSelected);
  // Even a rectangle without size is kept as the last one drawn, in map units.
  const QPointF at = Viewer.ViewToMap(onFirst.toPoint());
  EXPECT_NEAR(Map->MouseSelMapRect().XMin, at.x(), 1e-9);
  EXPECT_NEAR(Map->MouseSelMapRect().YMax, at.y(), 1e-9);
  Map->DoMouseRect(Qt::NoModifier, QRect(QPoint(0, 0), QPoint(199, 199)));
  EXPECT_EQ(Changed, 1);
  EXPECT_TRUE(Shape(0, 0).IsSelected && Shape(0, 1).IsSelected);
  Map->SetSelectionMode(selModeRem);
  Map->DoMouseRect(Qt::ShiftModifier, QRect(QPoint(0, 0), QPoint(199, 199)));
  EXPECT_FALSE(Shape(0, 0).IsSelected || Shape(0, 1).IsSelected);
}

TEST_F(GISMapInteraction, ANewSelectionReplacesTheOldOneInEveryLayerAndAHotLinkClickClears) {
  AddLines(*Map, QStringLiteral("A"), {10});
  AddLines(*Map, QStringLiteral("B"), {60});
  Render();
  const QPointF onA = Viewer.MapToView(QPointF(15, 5)), onB = Viewer.MapToView(QPointF(65, 5));
  const QPointF nowhere = Viewer.MapToView(QPointF(40, 90));
  const QRect aroundA(Viewer.MapToView(QPointF(5, 12)).toPoint(), Viewer.MapToView(QPointF(25, -2)).toPoint());
  const QRect aroundB(Viewer.MapToView(QPointF(55, 12)).toPoint(), Viewer.MapToView(QPointF(75, -2)).toPoint());
  auto selected = [&] { return QList<bool>{Shape(0, 0).IsSelected, Shape(1, 0).IsSelected}; };
  // The default target, all layers: a click without Shift replaces, with Shift it adds.
  ASSERT_EQ(Map->SelectionTarget(), tm_AllLayers);
  Map->DoMouseDown(Qt::NoModifier, onA);
  EXPECT_EQ(selected(), (QList<bool>{true, false}));
  Map->DoMouseDown(Qt::NoModifier, onB);
  EXPECT_EQ(selected(), (QList<bool>{false, true}));
  Map->DoMouseDown(Qt::ShiftModifier, onA);
  EXPECT_EQ(selected(), (QList<bool>{true, true}));
  Map->DoMouseDown(Qt::NoModifier, nowhere);
  EXPECT_EQ(selected(), (QList<bool>{false, false}));
  // Rectangles the same.
  Map->DoMouseRect(Qt::NoModifier, aroundA);
  EXPECT_EQ(selected(), (QList<bool>{true, false}));
  Map->DoMouseRect(Qt::NoModifier, aroundB);
  EXPECT_EQ(selected(), (QList<bool>{false, true}));
  Map->DoMouseRect(Qt::ShiftModifier, aroundA);
  EXPECT_EQ(selected(), (QList<bool>{true, true}));
  // Adding keeps the old selection without Shift too.
  Map->SetSelectionMode(selModeAdd);
  Map->DoMouseDown(Qt::NoModifier, nowhere);
  EXPECT_EQ(selected(), (QList<bool>{true, true}));
  // A hot-link click deselects the active layer first, whatever the mode and Shift.
  Map->SetActiveLayer(Viewer.Items().at(1));
  Map->SetCurrentMethod(methHotlink);
  Map->DoMouseDown(Qt::ShiftModifier, nowhere);
  EXPECT_EQ(selected(), (QList<bool>{true, false}));
  Map->DoMouseDown(Qt::ShiftModifier, onB);
  EXPECT_EQ(selected(), (QList<bool>{true, true}));
}

TEST_F(GISMapInteraction, ScaleTextAndZoomToALayerOfOnePoint) {
  EXPECT_EQ(Map->CurrentScale(), -1);
  AddLines(*Map, QStringLiteral("P"), {50}, 0);
  Render();
  Viewer.SetScale(5000);
  EXPECT_EQ(Viewer.ScaleAsText(), QStringLiteral("1:5000"));
  EXPECT_EQ(Map->CurrentScale(), 5000);
  Map->SetActiveLayer(Viewer.Items().first());
  Map->ZoomToLayer();
  EXPECT_EQ(Viewer.ScaleAsText(), QStringLiteral("1:1"));
  const TGIS_Extent e = Viewer.VisibleExtent();
  EXPECT_DOUBLE_EQ((e.XMin + e.XMax) / 2, 50);
}

// Fitting the view to a layer shows the layer's extent: the lines from (10, 0) to (70, 10)
// fill the view in their wider direction, the view's shape adds room only in the other.
TEST_F(GISMapInteraction, ZoomToALayerShowsItsExtent) {
  AddLines(*Map, QStringLiteral("L"), {10, 60});
  Render();
  Map->SetActiveLayer(Viewer.Items().first());
  Map->ZoomToLayer();
  const TGIS_Extent e = Viewer.VisibleExtent();
  EXPECT_LE(e.XMin, 10 + 1e-9);
  EXPECT_GE(e.XMax, 70 - 1e-9);
  EXPECT_LE(e.YMin, 0 + 1e-9);
  EXPECT_GE(e.YMax, 10 - 1e-9);
  const bool tightInX = std::abs(e.XMin - 10) < 1e-6 && std::abs(e.XMax - 70) < 1e-6;
  const bool tightInY = std::abs(e.YMin - 0) < 1e-6 && std::abs(e.YMax - 10) < 1e-6;
  EXPECT_TRUE(tightInX || tightInY) << e.XMin << " " << e.YMin << " " << e.XMax << " " << e.YMax;
}

TEST_F(GISMapInteraction, GroupsByNameWithoutAmpersandAndTheirRemoval) {
  AddLines(*Map, QStringLiteral("A"), {10});
  AddLines(*Map, QStringLiteral("B"), {40});
  Render();
  const auto a = Viewer.Items().at(0);
  EXPECT_TRUE(Map->Hierarchy_MoveLayerToGroup(a, QStringLiteral("&Wells"), true));
  EXPECT_EQ(Map->Hierarchy_GetGroupName(a), QStringLiteral("Wells"));
  EXPECT_FALSE(Map->Hierarchy_MoveLayerToGroup(a, QStringLiteral("wells"), true));
  EXPECT_FALSE(Map->Hierarchy_MoveLayerToGroup(a, QStringLiteral("Nowhere"), false));

  TFakeDialogs dialogs;
  Viewer.AddGroup(QStringLiteral("Empty"));
  EXPECT_TRUE(Map->Hierarchy_RemoveGroup(QStringLiteral("Empty")));
  EXPECT_TRUE(dialogs.Messages.isEmpty());
  dialogs.MessageAnswers = {mrNo, mrYes};
  EXPECT_FALSE(Map->Hierarchy_RemoveGroup(QStringLiteral("Wells")));
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_TRUE(dialogs.Messages[0].Text.contains(QStringLiteral("Wells")));
  EXPECT_EQ(dialogs.Messages[0].DefaultResult(), mrNo);
  EXPECT_TRUE(Map->Hierarchy_RemoveGroup(QStringLiteral("Wells")));
  EXPECT_EQ(Map->EGIS_Layers()->LayerCount(), 1);
  EXPECT_FALSE(Viewer.Groups().contains(QStringLiteral("Wells")));
}

TEST_F(GISMapInteraction, GroupsAddedAndRenamedKeepTheirLayers) {
  AddLines(*Map, QStringLiteral("A"), {10});
  AddLines(*Map, QStringLiteral("B"), {40});
  Render();
  EXPECT_TRUE(Map->Hierarchy_AddGroup(QStringLiteral("Wells")));
  EXPECT_FALSE(Map->Hierarchy_AddGroup(QStringLiteral("wells")));
  EXPECT_TRUE(Map->Hierarchy_AddGroup(QStringLiteral("Other")));
  const auto a = Viewer.Items().at(0), b = Viewer.Items().at(1);
  ASSERT_TRUE(Map->Hierarchy_MoveLayerToGroup(a, QStringLiteral("Wells"), false));
  ASSERT_TRUE(Map->Hierarchy_MoveLayerToGroup(b, QStringLiteral("Wells"), false));
  EXPECT_FALSE(Map->Hierarchy_RenameGroup(QStringLiteral("Wells"), QStringLiteral("OTHER"))) << "the name is taken";
  EXPECT_FALSE(Map->Hierarchy_RenameGroup(QStringLiteral("Missing"), QStringLiteral("X")));
  EXPECT_TRUE(Map->Hierarchy_RenameGroup(QStringLiteral("Wells"), QStringLiteral("Bores")));
  QStringList names{QStringLiteral("stale")};
  Map->Hierarchy_GetGroupNames(names);
  EXPECT_EQ(names, (QStringList{ResStr(QX_AllLayersGroup), "Other", "Bores"}));
  EXPECT_EQ(Map->Hierarchy_GetGroupName(a), QStringLiteral("Bores"));
  EXPECT_EQ(Map->Hierarchy_GetGroupName(b), QStringLiteral("Bores"));
}

TEST_F(GISMapInteraction, FullSearchFlashesInActiveQueryLayersAndPolygonsOfQueriesNeedWKT) {
  auto table = [](const QList<QStringList>& rows, bool wkt) {
    TQuarloPtr<TGClass_Table> t = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* f = t->TableStructure()->FieldDefs();
    if (wkt) {
      f->AddTextFieldDef("GEOWKT", 200);
    } else {
      f->AddDoubleFieldDef("XCOORD");
      f->AddDoubleFieldDef("YCOORD");
    }
    f->AddIntFieldDef("EPSG");
    f->AddTextFieldDef("INVID", 20);
    for (const QStringList& r : rows) {
      TGClass_Record* rec = t->AppendRecord();
      for (int i = 0; i < r.size(); ++i) rec->SetValue(i, r[i]);
    }
    return t;
  };
  auto areas = table({{"POLYGON((0 0,10 0,10 10,0 0))", "25832", "A'1"}}, true);
  auto points = table({{"5", "5", "25832", "P1"}}, false);
  auto hidden = table({{"6", "6", "25832", "H1"}}, false);
  Map->MapSettings()->SetEPSGCode(25832);
  QStringList flashed;
  auto add = [&](const QString& name, TGClass_Table* t) {
    auto* layer = AddItemOf<TGClass_EGIS_LayerQuery>(Map->EGIS_Layers());
    layer->LayerBasic()->SetDisplayName(name);
    layer->SetForeignTable(t);
    layer->OnFlash = [&flashed, name](const TGISShape&) { flashed << name; };
    return layer;
  };
  add(QStringLiteral("Areas"), areas.get());
  TGClass_EGIS_LayerQuery* pointLayer = add(QStringLiteral("Points"), points.get());
  add(QStringLiteral("Hidden"), hidden.get())->LayerBasic()->SetActive(false);
  Render();
  EXPECT_TRUE(Map->DoFullSearch(QStringLiteral("A'1")));
  EXPECT_EQ(flashed, QStringList{"Areas"});
  flashed.clear();
  EXPECT_TRUE(Map->DoFullSearch(QStringLiteral("P1")));
  EXPECT_EQ(flashed, QStringList{"Points"});
  EXPECT_FALSE(Map->DoFullSearch(QStringLiteral("H1"))) << "an inactive layer is not searched";
  EXPECT_FALSE(Map->DoFullSearch(QStringLiteral("none")));

  // A polygon in the points' layer (not from WKT texts) does not make it a polygon layer.
  TGISLayerVector* kit = pointLayer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  TGISShape area = kit->Shapes.first();
  area.ShapeType = TGISShapeType::Polygon;
  area.Parts = {{QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 0)}};
  kit->Shapes.append(area);
  QStringList polygons;
  Map->LAYERS_GetPolygonLayerNames(polygons);
  EXPECT_EQ(polygons, QStringList{"Areas"});
}

TEST_F(GISMapInteraction, SeveralQueryLayersWithLayoutsAreToldAfterEachFurtherLayer) {
  QStringList messages;
  Map->OnMapMessage = [&](const QString& m) { messages << m; };
  auto addQuery = [&](const QString& id) {
    auto* q = AddItemOf<TGClass_EGIS_LayerQuery>(Map->EGIS_Layers());
    q->LayerBasic()->SetLayerType(lt_QuarloQuery);
    q->SelectedObjectIDsRef() << id;
    q->GQQuery()->FavouredQueryLayouts()->QueryLayouts()->AddLayout(QStringLiteral("layout.qlo"));
  };
  addQuery(QStringLiteral("B1"));
  QStringList loc, mes, adc;
  Map->GetSelectedObjectIDs(loc, mes, adc);
  EXPECT_EQ(loc, QStringList{QStringLiteral("B1")});
  EXPECT_TRUE(messages.isEmpty());
  addQuery(QStringLiteral("B2"));
  Map->GetSelectedObjectIDs(loc, mes, adc);
  EXPECT_EQ(loc, (QStringList{"B1", "B2"}));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], ResStr(3745));
  // A third layer that counts: told after the second and again after the third.
  addQuery(QStringLiteral("B3"));
  messages.clear();
  Map->GetSelectedObjectIDs(loc, mes, adc);
  EXPECT_EQ(loc, (QStringList{"B1", "B2", "B3"}));
  EXPECT_EQ(messages, (QStringList{ResStr(3745), ResStr(3745)}));
}

// Every way a layer becomes the active one tells the host: the finished load, and the removal
// of the active layer.
TEST_F(GISMapInteraction, TheLoadAndTheRemovalOfTheActiveLayerReportTheNewActiveLayer) {
  AddLines(*Map, QStringLiteral("A"), {10, 60});
  AddLines(*Map, QStringLiteral("B"), {200}, 50);
  int changes = 0;
  Map->OnMapActiveLayerChanged = [&] { ++changes; };
  Render();
  EXPECT_EQ(changes, 1) << "the load made the first layer active";
  ASSERT_EQ(Map->ActiveLayer(), Viewer.Items().first());
  Map->RemoveEGISLayer(0);
  EXPECT_EQ(changes, 2) << "the remaining layer became active";
  EXPECT_EQ(Map->ActiveLayer(), Viewer.Items().first());
}

TEST_F(GISMapInteraction, ExtentsCoordinatesAndTheActiveLayer) {
  EXPECT_EQ(Map->ProjectedExtent(), (TGIS_Extent{-8.5e307, -8.5e307, 8.5e307, 8.5e307}));
  AddLines(*Map, QStringLiteral("A"), {10, 60});
  AddLines(*Map, QStringLiteral("B"), {200}, 50);
  Render();
  EXPECT_EQ(Map->ProjectedExtent(), (TGIS_Extent{10, 0, 250, 50}));
  // The whole map holds a hidden layer too.
  Viewer.Items().last()->Active = false;
  Map->FullExtent();
  const TGIS_Extent whole = Viewer.VisibleExtent();
  EXPECT_LE(whole.XMin, 10);
  EXPECT_GE(whole.XMax, 250) << "the hidden layer B lies east";
  EXPECT_GE(whole.YMax, 50);
  Viewer.Items().last()->Active = true;
  int changes = 0;
  Map->OnMapActiveLayerChanged = [&] { ++changes; };
  Map->SetActiveLayer(nullptr);
  EXPECT_EQ(Map->ActiveLayer(), Viewer.Items().first());  // the first layer when none is set
  Map->SetActiveLayerNotified(Viewer.Items().first());
  EXPECT_EQ(changes, 0);
  Map->SetActiveLayerNotified(Viewer.Items().last());
  EXPECT_EQ(changes, 1);
  // The active map layer is the one of the active kit layer, a vector layer here.
  EXPECT_EQ(Map->ActiveQuarloLayer(), Map->GetQuarloLayerByTatukLayer(Viewer.Items().last().get()));
  ASSERT_NE(Map->ActiveQuarloLayer(), nullptr);
  EXPECT_EQ(Map->ActiveQuarloLayer()->GetUserClassName(), Map->GetLayer(1)->GetUserClassName());
  EXPECT_EQ(static_cast<TGClass_EGIS_LayerElementar*>(Map->ActiveQuarloLayerVector()), Map->ActiveQuarloLayer());
  // No coordinate system: no projection, no units; a projected system: metres.
  Viewer.SetEPSG(0);
  EXPECT_FALSE(Map->ProjectionUsed());
  EXPECT_EQ(Map->CSUnits(), QString());
  Viewer.SetEPSG(25832);
  EXPECT_TRUE(Map->ProjectionUsed());
  EXPECT_EQ(Map->CSUnits(), GetCoordinateUnitNameByEPSG(25832));
  EXPECT_FALSE(Map->CSUnits().isEmpty());

  Map->SetActiveLayer(Viewer.Items().first());
  Shape(0, 1).IsSelected = true;
  Map->ZoomToSelection();
  const TGIS_Extent e = Viewer.VisibleExtent();
  EXPECT_NEAR(e.XMax - e.XMin, 10 / 0.95, 1e-9);
  EXPECT_NEAR((e.XMin + e.XMax) / 2, 65, 1e-9);

  Map->MapSettings()->SetCoordDisplayDecimals(2);
  Viewer.SetVisibleExtent({0, 0, 100, 100});
  EXPECT_EQ(Map->GetCenter(), QStringLiteral("50.00;50.00"));
  EXPECT_EQ(Map->GetMouse(0, 0), QStringLiteral("0.00;100.00"));
  Map->MapSettings()->MapStartView()->SetStartViewType(svt_Userdefined);
  Map->MapSettings()->MapStartView()->SetCenterX(30);
  Map->MapSettings()->MapStartView()->SetCenterY(40);
  Map->MapSettings()->MapStartView()->SetScaleValue(1000);
  Map->ShowStartExtent();
  EXPECT_EQ(Map->CurrentScale(), 1000);
  EXPECT_EQ(Map->GetCenter(), QStringLiteral("30.00;40.00"));
  QStringList polygons{QStringLiteral("old")};
  Map->LAYERS_GetPolygonLayerNames(polygons);
  EXPECT_TRUE(polygons.isEmpty());  // lines only
}

// --- in a page

class GISMapInLayout : public GISMapInteraction {
 protected:
  void SetUp() override {
    GISMapInteraction::SetUp();
    Host = TGClass_EGIS_MapLayout::CreateRoot();
    Info.ConnectLayout(Host.get());
    Options.MapInfo = &Info;
    Map->SetDrawLayout(Host.get());
  }
  bool Draw(QRect Dest, const QRect& Clip) {
    QImage page(2000, 2000, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    const bool r = Map->DrawQuarloClass(&p, 96, Dest, Clip, &Options);
    LastDest = Dest;
    return r;
  }
  TQuarloPtr<TGClass_EGIS_MapLayout> Host;
  TADC_EGISMapInfo Info;
  TADCDrawOptions Options;
  QRect LastDest;
};

TEST_F(GISMapInLayout, TheKeptPictureIsReusedWhileSizeAndExtentStay) {
  AddLines(*Map, QStringLiteral("A"), {0, 500});
  Host->Extent()->SetUseUserExtent(true);
  Host->Extent()->SetUserExtent({0, 0, 1000, 1000});
  Map->PrepareDrawQuarloClass(&Options);
  ASSERT_NE(Map->SnapshotViewer(), nullptr);
  EXPECT_EQ(Map->MapMode(), emm_Layout);
  const QRect dest(0, 0, 1000, 1000), clip(0, 0, 1000, 1000);
  EXPECT_TRUE(Draw(dest, clip));
  EXPECT_TRUE(Draw(dest, clip));
  EXPECT_EQ(Map->LayoutRenderCount(), 1);
  Draw(dest, clip.translated(1, 0));  // the same size, another extent
  EXPECT_EQ(Map->LayoutRenderCount(), 2);
  Info.UseScreenBuffer = false;
  Draw(dest, clip.translated(1, 0));
  Draw(dest, clip.translated(1, 0));
  EXPECT_EQ(Map->LayoutRenderCount(), 4);
  // A wider destination is narrowed to the map's square and centred.
  Draw(QRect(0, 0, 2000, 1000), QRect(0, 0, 2000, 2000));
  EXPECT_EQ(LastDest, QRect(500, 0, 1000, 1000));
  // A clip outside the destination draws nothing.
  const qint32 renders = Map->LayoutRenderCount();
  EXPECT_TRUE(Draw(dest, QRect(1500, 1500, 100, 100)));
  EXPECT_EQ(Map->LayoutRenderCount(), renders);
}

// A map document that a page prepares comes with the page's map information only: the map
// takes its layout from that information (the north arrow turns the view) and the document as
// its own map document (its layers find their database through it).
TEST_F(GISMapInLayout, AMapDocumentPreparedForAPageTakesTheLayoutOfItsMapInformation) {
  AddLines(*Map, QStringLiteral("A"), {0});
  TQuarloStream stream;
  Map->SaveQuarloClassToStream(stream);
  Host->Extent()->SetUseUserExtent(true);
  Host->Extent()->SetUserExtent({0, 0, 1000, 1000});
  Host->NorthArrow()->SetAngle(90);
  auto db = TGClass_Database::CreateRoot();
  auto item = TGClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("QGM"));
  item->ADC_DATA = std::make_unique<TQuarloStream>(stream.Bytes());
  item->EGIS_CreateMapInfo(Host.get());
  db->DOCUMENTS_ADCPrepare(*item, AdcPo_GraphicDisplay | AdcPo_WithoutUnLoad);
  auto* prepared = dynamic_cast<TGClass_EGIS_Map*>(item->PreparedDrawObject());
  ASSERT_NE(prepared, nullptr);
  EXPECT_EQ(prepared->MapMode(), emm_Layout);
  EXPECT_EQ(prepared->CurrentMapADC(), item.get());
  EXPECT_EQ(prepared->RotationSets(), 1);
  EXPECT_EQ(prepared->RotationAngle(), float(-M_PI / 2));
  ASSERT_NE(prepared->GISView(), nullptr);
  EXPECT_NEAR(prepared->GISView()->Rotation(), -90.0, 1e-4);
}

TEST_F(GISMapInLayout, TheNorthArrowTurnsTheViewOnceAboutItsRotationPoint) {
  AddLines(*Map, QStringLiteral("A"), {0});
  Host->Extent()->SetUseUserExtent(true);
  Host->Extent()->SetUserExtent({0, 0, 1000, 1000});
  Host->NorthArrow()->SetAngle(90);
  Map->PrepareDrawQuarloClass(&Options);
  EXPECT_EQ(Map->RotationAngle(), float(-M_PI / 2));
  Map->PrepareDrawQuarloClass(&Options);
  EXPECT_EQ(Map->RotationSets(), 1);
  // The viewer turns about the point of the arrow: the centre of the displayed extent, or
  // the user's point; a point that changes alone is set again.
  TGISViewer* viewer = Map->GISView();
  ASSERT_TRUE(viewer->HasRotationPoint());
  const TGIS_Extent shown = Info.DisplayExtent();
  EXPECT_EQ(viewer->RotationPoint(), QPointF((shown.XMin + shown.XMax) / 2, (shown.YMin + shown.YMax) / 2));
  Host->NorthArrow()->SetRotationType(rpt_UserPoint);
  Host->NorthArrow()->SetUserRotationPointX(200);
  Host->NorthArrow()->SetUserRotationPointY(300);
  Map->PrepareDrawQuarloClass(&Options);
  EXPECT_EQ(Map->RotationSets(), 2);
  EXPECT_EQ(viewer->RotationPoint(), QPointF(200, 300));
  // Whatever part of the map a view shows, the rotation point stays where it is unturned.
  viewer->SetViewSize(400, 400);
  viewer->SetVisibleExtent({0, 0, 400, 400});
  const QPointF pivot = viewer->MapToView(QPointF(200, 300));
  EXPECT_NEAR(pivot.x(), 200, 1e-9);
  EXPECT_NEAR(pivot.y(), 100, 1e-9);
  // A point 100 east of it turns a quarter clockwise on the page: 100 south of it (the
  // angle is of single precision).
  const QPointF east = viewer->MapToView(QPointF(300, 300));
  EXPECT_NEAR(east.x(), 200, 1e-4);
  EXPECT_NEAR(east.y(), 200, 1e-4);
}

// Drawn in two halves, a turned map is the picture drawn whole: every part turns about the
// one rotation point. ImageMagick compares the two pages.
TEST_F(GISMapInLayout, ATurnedMapDrawnInPartsMatchesTheMapDrawnWhole) {
  AddLines(*Map, QStringLiteral("A"), {100, 400, 650}, 300);
  Host->Extent()->SetUseUserExtent(true);
  Host->Extent()->SetUserExtent({0, 0, 1000, 1000});
  Host->NorthArrow()->SetAngle(30);
  Host->NorthArrow()->SetRotationType(rpt_UserPoint);
  Host->NorthArrow()->SetUserRotationPointX(300);
  Host->NorthArrow()->SetUserRotationPointY(600);
  Map->PrepareDrawQuarloClass(&Options);
  const QRect dest(0, 0, 1000, 1000);
  const auto page = [&](const QList<QRect>& AClips) {
    QImage image(1000, 1000, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (const QRect& clip : AClips) {
      QRect d = dest;
      Map->DrawQuarloClass(&p, 96, d, clip, &Options);
    }
    p.end();
    return image;
  };
  const QImage whole = page({dest});
  const QImage parts = page({QRect(0, 0, 500, 1000), QRect(500, 0, 500, 1000)});
  qint64 drawn = 0;
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x) drawn += whole.pixel(x, y) != qRgb(255, 255, 255);
  ASSERT_GT(drawn, 500) << "the lines are drawn";
  QTemporaryDir dir;
  const QString a = dir.filePath(QStringLiteral("whole.png")), b = dir.filePath(QStringLiteral("parts.png"));
  ASSERT_TRUE(whole.save(a));
  ASSERT_TRUE(parts.save(b));
  const TToolRun run = RunTestTool(QStringLiteral("compare"), {QStringLiteral("-metric"), QStringLiteral("AE"),
                                                                QStringLiteral("-fuzz"), QStringLiteral("20%"),
                                                                ToolFileArgument(a), ToolFileArgument(b),
                                                                QStringLiteral("null:")});
  ASSERT_TRUE(run.Found) << "ImageMagick's compare";
  bool ok = false;
  const double differing = QString::fromLatin1(run.Err).trimmed().section(u' ', 0, 0).toDouble(&ok);
  ASSERT_TRUE(ok) << run.Err.toStdString();
  EXPECT_LT(differing, 40) << "pixels that differ between the whole map and its two halves";
}

// The unit text of the page's scale bar is the symbol of the viewer's coordinate system.
TEST_F(GISMapInLayout, TheMapUnitsAreThoseOfItsCoordinateSystem) {
  AddLines(*Map, QStringLiteral("A"), {0});
  Map->PrepareDrawQuarloClass(&Options);
  const struct {
    qint32 EPSG;
    const char16_t* Units;
  } cases[] = {{25832, u"m"}, {4326, u"\u00B0"}, {4258, u"\u00B0"}, {2263, u"ftUS"}, {2222, u"ft"}, {4978, u""}, {0, u""}};
  for (const auto& c : cases) {
    Map->GISView()->SetEPSG(c.EPSG);
    EXPECT_EQ(Info.PRINT_MapUnits(), QString::fromUtf16(c.Units)) << c.EPSG;
  }
}

TEST_F(GISMapInLayout, ThePrintSelectionShowsOnlyTheSelectedShapes) {
  AddLines(*Map, QStringLiteral("A"), {0, 100, 200});
  AddLines(*Map, QStringLiteral("B"), {300, 400});
  Render();
  Shape(0, 0).IsSelected = true;
  Shape(0, 2).IsSelected = true;
  // The map drawn in the page is a copy of the stored map, with layers of the same identity.
  auto printed = TGClass_EGIS_Map::CreateRoot();
  ASSERT_TRUE(printed->LoadQuarloClassFromBytes(Map->SaveQuarloClassToBytes()));
  printed->PRINT_AssignMapSelection(Viewer);
  ASSERT_EQ(printed->PrintMapSelection().size(), 1);
  EXPECT_EQ(printed->PrintMapSelection()[0].UIDList.size(), 2);
  // A second recording adds to the first: B, selected only now, joins A's record.
  Shape(0, 0).IsSelected = false;
  Shape(1, 1).IsSelected = true;
  printed->PRINT_AssignMapSelection(Viewer);
  ASSERT_EQ(printed->PrintMapSelection().size(), 3);
  EXPECT_EQ(printed->PrintMapSelection()[1].UIDList.size(), 1);
  // Recorded once more with A selected as at first: A's later record applies last.
  Shape(0, 0).IsSelected = true;
  Shape(1, 1).IsSelected = false;
  printed->PRINT_AssignMapSelection(Viewer);
  printed->SetDrawLayout(Host.get());
  printed->PrepareDrawQuarloClass(&Options);
  auto hidden = [&](qint32 layer, qint32 index) {
    return static_cast<TGISLayerVector&>(*printed->GetLayer(layer)->TatukLayer()).Shapes[index].IsHidden;
  };
  EXPECT_FALSE(hidden(0, 0));
  EXPECT_TRUE(hidden(0, 1));
  EXPECT_FALSE(hidden(0, 2));
  // B keeps the selection of the earlier recording: only its selected shape is drawn.
  EXPECT_TRUE(hidden(1, 0));
  EXPECT_FALSE(hidden(1, 1));
}

TEST_F(GISMapInLayout, AMapWithAFailedLayerIsRefusedForThePage) {
  auto* layer = AddItemOf<TGClass_EGIS_LayerADC>(Map->EGIS_Layers());
  layer->LayerBasic()->SetLayerType(lt_MIF);  // a kind this system does not read
  layer->LayerBasic()->SetDisplayName(QStringLiteral("Lost"));
  AddLines(*Map, QStringLiteral("Fine"), {0});
  EXPECT_THROW(Map->PrepareDrawQuarloClass(&Options), EQuarloError);
  // The map stays bound to its viewer and draws what it can, reporting the failure.
  EXPECT_EQ(Map->GISView(), Map->SnapshotViewer());
  EXPECT_FALSE(Draw(QRect(0, 0, 100, 100), QRect(0, 0, 100, 100)));
}

}  // namespace
