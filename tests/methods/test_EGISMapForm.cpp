// The maps module in the object manager: a new map made by the map action opens through the
// queued request in the form of the maps module, which loads the map document's layers (a
// shape file made by ogr2ogr) and draws them in the map window (the picture read back by
// ImageMagick); while the form is open the next map goes to the rebuild, which shows that map
// in the same form; the form's document counts as used; its close reopens the maps module. A
// damaged map document opens nothing and shows its error. Pictures of the window and the form.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QContextMenuEvent>
#include <QTreeWidgetItemIterator>

#include "MethodsTestSupport.h"
#include "gis/GISClasses.h"
#include "gis/kit/GISKit.h"
#include "gis/kit/GISLabels.h"
#include "gis/layers/TG_EGIS_LayerADC.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/EGIS_MapCacheDatabase.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapActions.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "gis/editor/EGIS_DigitisingSession.h"
#include "gis/editor/TG_Assistent.h"
#include "gui/gis/Quarlo.DigitisingAssistant.h"
#include "gui/gis/Quarlo.GeometryEditor.h"
#include "gui/gis/Quarlo.GisViewer.h"
#include "gui/gis/Quarlo.GisLegend.h"
#include "methods/Meth_EGIS.h"
#include "methods/QuarloObjectManager.h"
#include "navigation/QOMDB_Nodes.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "project/TG_DocumentItem.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "support/TestPictures.h"
#include "tests/gis/GISFixtures.h"
#include "ui/Dlg_Properties.h"
#include "ui/Quarlo.TreeWidth.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/QuarloFormContainer.h"
#include "ui/QuarloModalRun.h"

namespace {
class EGISMapForm : public MethodsTest {
 protected:
  void TearDown() override {
    FWindow.reset();
    StartupMethods().TakeAll();
    MethodsTest::TearDown();
  }
  // The window over the databases node, the live database opened with its document tables.
  TQOMDB_Database* OpenWindow() {
    RegisterGISClasses();
    FWindow = std::make_unique<TQuarloObjectManager>(nullptr, TQOMDB_Databases::CreateRoot());
    FWindow->resize(900, 560);
    FWindow->winId();
    auto* root = QuarloDynCast<TQOMDB_Databases>(FWindow->Root());
    TQOMDB_Database* db = root ? root->FindDatabaseByName(QStringLiteral("live")) : nullptr;
    if (!db) return nullptr;
    db->TreeViewUI_ExpandNode(false);
    db->Database()->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    db->TreeViewUI_SelectNode();
    return db;
  }
  // A new map made by the map action of the database node (which selects its document node
  // and queues its opening); with ALayerDocument its data become a map with that document's
  // layer, filled green. The new map's identifier.
  qint32 NewMap(TQOMDB_Database* ANode, const QString& AName, qint32 AEPSG, qint32 ALayerDocument = -1) {
    return NewMap(ANode, AName, AEPSG, ALayerDocument > 0 ? QList<qint32>{ALayerDocument} : QList<qint32>{});
  }
  qint32 NewMap(TQOMDB_Database* ANode, const QString& AName, qint32 AEPSG, const QList<qint32>& ALayerDocuments) {
    auto action = TGClass_EGIS_MapAction_NewMap::CreateRoot();
    action->SetQOMClass(ANode->MapActionNode());
    TGClass_Database* db = ANode->Database();
    action->NewMap(AName, false, AEPSG);
    const qint32 id = action->LastNewADCID();
    if (!ALayerDocuments.isEmpty()) {
      auto map = TGClass_EGIS_Map::CreateRoot();
      map->MapSettings()->SetEPSGCode(AEPSG);
      for (qint32 document : ALayerDocuments) {
        auto* layer = AddItemOf<TGClass_EGIS_LayerADC>(map->EGIS_Layers());
        map->SetLayerADCInfo(layer, *db->DOCUMENTS_ReadDocumentItem(document),
                             QStringLiteral("[TatukGIS Layer]\r\nArea.Color=$00FF00\r\n"));
      }
      TQuarloStream data;
      map->SaveQuarloClassToStream(data);
      auto item = db->DOCUMENTS_ReadDocumentItem(id);
      EXPECT_TRUE(db->DOCUMENTS_UpdateDocumentData(*item, data, item->ADC_DATETIME()));
    }
    return id;
  }
  // A shape file of one square of 500 m in EPSG 31467 made by ogr2ogr (its lower left corner
  // at 3500000/5500000 moved by ADX/ADY), zipped with its companions, as a document of the
  // database named AName.
  qint32 ShapeDocument(TGClass_Database* ADB, const QString& AName = QStringLiteral("Area"), int ADX = 0, int ADY = 0) {
    const QString base = AName.toLower();
    auto in = [&](const char* n) { return FFiles.filePath(base + QLatin1String(n)); };
    const int x0 = 3500000 + ADX, y0 = 5500000 + ADY, x1 = x0 + 500, y1 = y0 + 500;
    WriteGISFile(in(".geojson"),
                 QStringLiteral(R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"INVID":"B1"},
"geometry":{"type":"Polygon","coordinates":[[[%1,%2],[%3,%2],[%3,%4],[%1,%4],[%1,%2]]]}}]})")
                     .arg(x0).arg(y0).arg(x1).arg(y1)
                     .toUtf8());
    RunGISTool("ogr2ogr", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:31467", in(".shp"), in(".geojson")});
    RunGISTool("zip", {"-q", "-j", in(".zip"), in(".shp"), in(".shx"), in(".dbf"), in(".prj")});
    auto item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QStringLiteral("SHP"));
    item->SetADC_NAME(AName);
    item->SetADCLink_DatabaseName(ADB->DatabaseName());
    item->SetADCLink_PRJID(QStringLiteral("DBDEF"));
    item->SetADCLink_INVID(QStringLiteral("DATABASE"));
    const QByteArray bytes = ReadGISFile(in(".zip"));
    item->ADC_DATA = std::make_unique<TQuarloStream>(bytes);
    item->SetADC_SIZE(qint32(bytes.size()));
    ADB->DOCUMENTS_AddDocument(*item, true);
    return item->ADC_ID();
  }
  static bool WaitFor(const std::function<bool()>& ADone) {
    QElapsedTimer t;
    t.start();
    while (!ADone() && t.elapsed() < 60000) {
      QCoreApplication::processEvents();
      QThread::msleep(5);
    }
    return ADone();
  }
  static TMethEGIS* OpenForm() { return qobject_cast<TMethEGIS*>(ActiveMethods().FindActiveMethodForm(CWT_EGIS)); }
  // Whether the node offers a method now, as the object manager asks.
  static bool Lists(TQOM_Elementar* ANode, TMethodIdent AIdent) {
    ANode->GetMethodList();
    return ANode->HasMethodInList(AIdent);
  }
  QTemporaryDir FFiles;
  std::unique_ptr<TQuarloObjectManager> FWindow;
};

TEST_P(EGISMapForm, AQueuedMapOpensInTheMapsModuleAndTheNextOneRebuildsIt) {
  TQOMDB_Database* dbNode = OpenWindow();
  ASSERT_NE(dbNode, nullptr);
  TGClass_Database* db = dbNode->Database();
  const qint32 shape = ShapeDocument(db);
  const qint32 first = NewMap(dbNode, QStringLiteral("Site map"), 31467, shape);
  ASSERT_GT(first, 0);
  TQOMDB_DocumentElement* firstNode = dbNode->FindDocument(first);
  ASSERT_NE(firstNode, nullptr);
  EXPECT_EQ(FWindow->SelectedNode(), firstNode) << "the action selected the map's node";
  EXPECT_TRUE(ActiveMethods().IsEGISMethodClosed());
  EXPECT_TRUE(Lists(firstNode, CWT_ADCStartMethod)) << "the map's start method while no map is open";

  // The queued request (2 with the maps module in its parameter) opens the form on the map
  // once the action is done and the window's events run, not inside the action.
  EXPECT_EQ(OpenForm(), nullptr) << "the form opened inside the action";
  EXPECT_EQ(StartupMethods().Count(), 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(StartupMethods().Count(), 0) << "the window took the queue";
  TMethEGIS* form = OpenForm();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(ActiveMethods().IsEGISMethodClosed());
  EXPECT_EQ(form->QOMClass(), firstNode);
  EXPECT_EQ(form->MapADCID(), first);
  // The map knows the tree's nodes it was opened from: its document node, that node's folder
  // and the documents holding it.
  EXPECT_EQ(form->Map()->CurrentQOMNode(), firstNode->MapActionNode());
  EXPECT_EQ(form->Map()->CurrentQOMDB(), dbNode->MapActionNode());
  EXPECT_EQ(form->Map()->MapDocEntry(), firstNode->MapActionNode());
  TQOMDB_DocumentElement* firstFolder = firstNode->GetDocumentFolder();
  EXPECT_EQ(form->Map()->MapDocFolder(), firstFolder ? firstFolder->MapActionNode() : nullptr);
  ASSERT_NE(form->Map()->MapRootFolder(), nullptr);
  EXPECT_EQ(form->Map()->MapRootFolder(), firstNode->GetADCObjects());
  EXPECT_EQ(FWindow->FormContainer()->CurrentForm(), form);
  EXPECT_TRUE(ActiveMethods().MethodsUseDocument(db->DatabaseName(), first));
  EXPECT_FALSE(ActiveMethods().MethodsUseDocument(db->DatabaseName(), shape));
  FWindow->show();
  ASSERT_TRUE(WaitFor([&] { return form->MapLoaded(); }));
  ASSERT_EQ(form->Map()->EGIS_Layers()->LayerCount(), 1);
  auto* layer = dynamic_cast<TGClass_EGIS_LayerADC*>(form->Map()->EGIS_Layers()->LayerAt(0));
  ASSERT_NE(layer, nullptr);
  EXPECT_FALSE(layer->HasLoadErrors()) << layer->ErrorText().toStdString();
  ASSERT_EQ(form->Viewer()->Items().size(), 1);
  EXPECT_EQ(form->Viewer()->EPSG(), 31467);
  // The legend beside the map shows the loaded layer.
  ASSERT_NE(form->LegendControl(), nullptr);
  EXPECT_EQ(form->LegendControl()->topLevelItemCount(), 1);
  // The start view is the whole extent: the square fills the view's shorter side.
  const TGIS_Extent shown = form->Viewer()->VisibleExtent();
  EXPECT_DOUBLE_EQ(shown.XMin, 3500000);
  EXPECT_DOUBLE_EQ(shown.XMax, 3500500);
  QCoreApplication::processEvents();
  const QString windowPicture = SaveTestPicture(*FWindow, QStringLiteral("methods_egis_window"));
  EXPECT_FALSE(windowPicture.isEmpty());
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_egis_map")).isEmpty());
  // Read back from a copy of this run's own (the runs of the other locales write the shared
  // picture at the same time).
  const QString formPicture = FFiles.filePath(QStringLiteral("form.png"));
  ASSERT_TRUE(form->grab().save(formPicture));
  // The square's fill under its centre and the white beside it, as ImageMagick reads them.
  TQuarlo_GisViewerWnd* view = form->MapWindow()->ViewerWnd();
  const QPoint centre = view->mapTo(form, form->Viewer()->MapToView(QPointF(3500250, 5500250)).toPoint());
  EXPECT_EQ(MagickPixel(formPicture, centre.x(), centre.y()), QStringLiteral("0,255,0"));
  const QPoint outside = view->mapTo(form, QPoint(2, view->height() / 2));
  if (form->Viewer()->MapToView(QPointF(3500000, 5500250)).x() > 4) {
    EXPECT_EQ(MagickPixel(formPicture, outside.x(), outside.y()), QStringLiteral("255,255,255"));
  }

  // The objects of a query node join the map as a query layer under the node's caption.
  QStringList errors;
  QuarloUIBridge().SetUIOnShowProtokoll([&](TStringList& ALines, const QString&, const QString&) {
    for (int i = 0; i < ALines.Count(); ++i) errors << ALines[i];
  });
  QuarloUIBridge().SetUIOnShowException([&](const std::exception& e) { errors << QString::fromLocal8Bit(e.what()); });
  TQOMDB_Project* project = dbNode->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  project->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  EXPECT_TRUE(form->AddQueryNodeLayer(all)) << errors.join(u'\n').toStdString();
  ASSERT_EQ(form->Map()->EGIS_Layers()->LayerCount(), 2);
  auto* query = dynamic_cast<TGClass_EGIS_LayerQuery*>(form->Map()->EGIS_Layers()->LayerAt(1));
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(query->DisplayName(), all->GetUserClassName());
  ASSERT_NE(query->AsVectorLayer(), nullptr);
  EXPECT_EQ(query->AsVectorLayer()->Shapes.size(), 3) << "Alpha, Beta and Gamma";
  EXPECT_EQ(form->MapADCID(), first) << "the map stays";
  // The new layer is the active one: it goes into the map cache (here a file of the test's
  // own) and out again.
  form->Map()->SetCacheDatabase(std::make_unique<TMapCacheDatabase>(FFiles.filePath(QStringLiteral("MapCache_1.db"))));
  TMapCacheDatabase* cache = form->Map()->CacheDatabase();
  EXPECT_TRUE(form->ActionToCache->isEnabled());
  EXPECT_TRUE(form->CacheActiveLayer());
  // The entry as the sqlite3 tool reads the cache file.
  const QString cacheFile = FFiles.filePath(QStringLiteral("MapCache_1.db"));
  const QString name = TMapCacheDatabase::GetLayerTechname(query->StatementHash());
  EXPECT_EQ(RunGISTool("sqlite3", {cacheFile, "SELECT NAME || '|' || CREATORMAP FROM INFO_QuarloLayers"}).trimmed(),
            (name + QStringLiteral("|Site map")).toUtf8());
  TCacheState state;
  cache->GetCacheTableInfos(state, query->StatementHash());
  EXPECT_TRUE(state.CacheItemOK());
  EXPECT_TRUE(form->RemoveActiveLayerFromCache());
  TCacheState gone;
  cache->GetCacheTableInfos(gone, query->StatementHash());
  EXPECT_FALSE(gone.GeometryOK() || gone.InfoRegistryRecordOK);
  EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

  // While the form is open the map's node offers the rebuild, not the opening.
  EXPECT_FALSE(Lists(firstNode, CWT_ADCStartMethod));
  TGClass_DocumentItem* doc = nullptr;
  TGClass_Database* docDb = nullptr;
  EXPECT_FALSE(firstNode->ADCCanOpenInDocumentMethod(CWT_EGIS, doc, docDb));
  EXPECT_TRUE(firstNode->ADCCanOpenInDocumentMethod(CWT_RebuildEGIS, doc, docDb));

  // The next map: the action asks for the rebuild, which shows that map in the same form.
  const qint32 second = NewMap(dbNode, QStringLiteral("Other map"), 25832);
  TQOMDB_DocumentElement* secondNode = dbNode->FindDocument(second);
  ASSERT_NE(secondNode, nullptr);
  ASSERT_EQ(StartupMethods().Count(), 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(OpenForm(), form) << "no second form";
  EXPECT_EQ(ActiveMethods().ActiveMethodCount(), 1) << "the rebuild keeps no form of its own";
  EXPECT_EQ(form->MapADCID(), second);
  EXPECT_EQ(form->QOMClass(), secondNode);
  // The changed first map was asked about before the second took its place, and saved (the
  // answer by default): its document holds the query layer.
  EXPECT_TRUE(FDialogs->AskedText(ResStrFmt(32160, {QStringLiteral("Site map")})));
  {
    TQuarloPtr<TGClass_DocumentItem> saved = db->DOCUMENTS_ReadDocumentItem(first);
    db->DOCUMENTS_ReadDocumentData(*saved, true);
    auto stored = TGClass_EGIS_Map::CreateRoot();
    stored->LoadFromMapDocument(*saved);
    EXPECT_EQ(stored->EGIS_Layers()->LayerCount(), 2);
  }
  EXPECT_EQ(form->Map()->MapDocEntry(), secondNode->MapActionNode()) << "the rebuilt map's own node";
  ASSERT_TRUE(WaitFor([&] { return form->MapLoaded(); }));
  EXPECT_EQ(form->Map()->EGIS_Layers()->LayerCount(), 0);
  EXPECT_TRUE(form->Viewer()->Items().isEmpty());
  EXPECT_EQ(form->Viewer()->EPSG(), 25832);
  EXPECT_TRUE(ActiveMethods().MethodsUseDocument(db->DatabaseName(), second));
  EXPECT_FALSE(ActiveMethods().MethodsUseDocument(db->DatabaseName(), first));

  // Closed, the maps module opens again, here by the map node's start method (the new map
  // made the documents node anew).
  FWindow->HandleHostCommand(HCM_CloseMethodForm, CWT_EGIS);
  EXPECT_TRUE(ActiveMethods().IsEGISMethodClosed());
  firstNode = dbNode->FindDocument(first);
  ASSERT_NE(firstNode, nullptr);
  firstNode->TreeViewUI_SelectNode();
  EXPECT_TRUE(Lists(firstNode, CWT_ADCStartMethod));
  form = qobject_cast<TMethEGIS*>(FWindow->StartMethod(CWT_ADCStartMethod));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->MIdent, CWT_EGIS);
  EXPECT_EQ(form->MapADCID(), first);
  ASSERT_TRUE(WaitFor([&] { return form->MapLoaded(); }));
  FWindow->CloseMethod(CWT_EGIS);
  EXPECT_EQ(ActiveMethods().ActiveMethodCount(), 0);
}

// Real events of a user on the map window: a left click at a point of a widget, a wheel step
// and the menu of the right mouse button, each delivered by the event loop.
void ClickAt(QWidget* AWidget, const QPoint& AAt) {
  const QPointF at(AAt), global(AWidget->mapToGlobal(AAt));
  QCoreApplication::postEvent(AWidget, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(AWidget, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
  QCoreApplication::processEvents();
}
void WheelAt(QWidget* AWidget, const QPoint& AAt, int ADelta) {
  QCoreApplication::postEvent(AWidget, new QWheelEvent(QPointF(AAt), QPointF(AWidget->mapToGlobal(AAt)), QPoint(),
                                                       QPoint(0, ADelta), Qt::NoButton, Qt::NoModifier,
                                                       Qt::NoScrollPhase, false));
  QCoreApplication::processEvents();
}
void RightClickAt(QWidget* AWidget, const QPoint& AAt) {
  QCoreApplication::postEvent(AWidget, new QContextMenuEvent(QContextMenuEvent::Mouse, AAt, AWidget->mapToGlobal(AAt)));
  QCoreApplication::processEvents();
}

// The extents of the map window: its toolbar shows the whole map, the active layer and the
// active layer's selection (a click on an area of the map selects it), and the menu of a
// layer's row in the legend zooms to that layer, which becomes the active one. Two squares of
// 500 m in two layers, 2 km apart; a wheel step moves the view away before each command.
// Pictures of the window with its toolbar and the legend's menu in English and German.
TEST_P(EGISMapForm, TheToolbarAndTheLegendMenuZoomToTheMapTheLayerAndTheSelection) {
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    TQOMDB_Database* dbNode = OpenWindow();
    ASSERT_NE(dbNode, nullptr);
    TGClass_Database* db = dbNode->Database();
    const qint32 west = ShapeDocument(db, QStringLiteral("West"));
    const qint32 east = ShapeDocument(db, QStringLiteral("East"), 2000, 1000);
    ASSERT_GT(NewMap(dbNode, QStringLiteral("Two squares"), 31467, QList<qint32>{west, east}), 0);
    QCoreApplication::processEvents();
    TMethEGIS* form = OpenForm();
    ASSERT_NE(form, nullptr);
    FWindow->resize(1100, 640);
    FWindow->show();
    ASSERT_TRUE(WaitFor([&] { return form->MapLoaded(); }));
    ASSERT_EQ(form->Viewer()->Items().size(), 2);
    TQuarlo_GisViewerWnd* view = form->MapWindow()->ViewerWnd();
    auto* bar = form->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    const auto button = [&](QAction* AAction) {
      auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(AAction));
      EXPECT_TRUE(b && b->isVisible()) << AAction->text().toStdString() << " is not on the bar";
      return b;
    };
    const auto moveAway = [&] {
      WheelAt(view, QPoint(5, 5), 120);
      WheelAt(view, QPoint(5, 5), 120);
    };
    const auto expectShown = [&](const TGIS_Extent& AExpected, const char* AWhat) {
      const TGIS_Extent e = form->Viewer()->VisibleExtent();
      EXPECT_NEAR(e.XMin, AExpected.XMin, 1e-6) << AWhat;
      EXPECT_NEAR(e.YMin, AExpected.YMin, 1e-6) << AWhat;
      EXPECT_NEAR(e.XMax, AExpected.XMax, 1e-6) << AWhat;
      EXPECT_NEAR(e.YMax, AExpected.YMax, 1e-6) << AWhat;
    };
    const TGIS_Extent westSquare{3500000, 5500000, 3500500, 5500500}, eastSquare{3502000, 5501000, 3502500, 5501500};
    const TGIS_Extent both{3500000, 5500000, 3502500, 5501500};
    EXPECT_EQ(form->ActionZoomToLayer->text(), language == gstr_german ? QStringLiteral("Auf Ebene zoomen")
                                                                       : QStringLiteral("Zoom to layer"));

    // The whole map.
    moveAway();
    ClickAsUser(button(form->ActionFullExtent));
    expectShown(both, "the whole map");

    // The legend's menu of the east layer: that layer, now the active one.
    TQuarlo_GisLegend* legend = form->LegendControl();
    ASSERT_EQ(legend->topLevelItemCount(), 2);
    QTreeWidgetItem* eastRow = nullptr;
    for (int i = 0; i < legend->topLevelItemCount(); ++i)
      if (legend->topLevelItem(i)->text(0) == QStringLiteral("East")) eastRow = legend->topLevelItem(i);
    ASSERT_NE(eastRow, nullptr);
    // The rows are made anew as the legend follows the map: the layers by their names.
    const QString eastName = TQuarlo_GisLegend::LayerNameOf(eastRow);
    ASSERT_FALSE(eastName.isEmpty());
    QTreeWidgetItem* westRow = legend->topLevelItem(eastRow == legend->topLevelItem(0) ? 1 : 0);
    const QString westName = TQuarlo_GisLegend::LayerNameOf(westRow);
    const auto rowOf = [&](const QString& AName) -> QTreeWidgetItem* {
      for (int i = 0; i < legend->topLevelItemCount(); ++i)
        if (TQuarlo_GisLegend::LayerNameOf(legend->topLevelItem(i)) == AName) return legend->topLevelItem(i);
      return nullptr;
    };
    moveAway();
    RightClickAt(legend->viewport(), legend->visualItemRect(eastRow).center());
    QMenu* menu = legend->LayerMenu();
    ASSERT_NE(menu, nullptr) << "the menu of the layer's row";
    ASSERT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), form->ActionZoomToLayer->text());
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_egis_legend_menu_") + QLatin1String(suffix)).isEmpty());
    ClickAt(menu, menu->actionGeometry(menu->actions().first()).center());
    expectShown(eastSquare, "the legend's layer");
    EXPECT_EQ(form->Map()->ActiveKitLayer(), form->Viewer()->Get(eastName));
    // The toolbar's layer is the active one.
    moveAway();
    ClickAsUser(button(form->ActionZoomToLayer));
    expectShown(eastSquare, "the active layer");

    // The west layer active through its row's menu, the square selected by a click, the
    // selection shown with its margin of 0.95.
    westRow = rowOf(westName);
    ASSERT_NE(westRow, nullptr);
    RightClickAt(legend->viewport(), legend->visualItemRect(westRow).center());
    menu = legend->LayerMenu();
    ASSERT_NE(menu, nullptr);
    ClickAt(menu, menu->actionGeometry(menu->actions().first()).center());
    expectShown(westSquare, "the west layer");
    ClickAsUser(button(form->ActionFullExtent));
    ClickAt(view, form->Viewer()->MapToView(QPointF(3500250, 5500250)).toPoint());
    auto* westLayer = dynamic_cast<TGISLayerVector*>(form->Viewer()->Get(westName).get());
    ASSERT_NE(westLayer, nullptr);
    ASSERT_TRUE(westLayer->Shapes.first().IsSelected) << "the click selected the square";
    moveAway();
    ClickAsUser(button(form->ActionZoomToSelection));
    const double half = 250 / 0.95;
    expectShown({3500250 - half, 5500250 - half, 3500250 + half, 5500250 + half}, "the selection");
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_egis_zoom_toolbar_") + QLatin1String(suffix)).isEmpty());
    FWindow->CloseMethod(CWT_EGIS);
    FWindow.reset();
    StartupMethods().TakeAll();
  }
  UserLanguage = gstr_english;
}

// "Digitise object" on the toolbar of the maps module opens the digitising assistant on the
// shown map, its geometry drawn in the form's map window: one window, which Cancel closes and
// which goes with its map when the next map is shown or the form closes.
// A map whose settings ask for it hides the navigation tree once it is loaded; a map without
// the switch, and the form's close, bring the tree back.
TEST_P(EGISMapForm, AMapThatAsksForItHidesTheNavigationTreeOnLoad) {
  TQOMDB_Database* dbNode = OpenWindow();
  ASSERT_NE(dbNode, nullptr);
  TGClass_Database* db = dbNode->Database();
  const qint32 id = NewMap(dbNode, QStringLiteral("Wide map"), 31467);
  ASSERT_GT(id, 0);
  {
    auto map = TGClass_EGIS_Map::CreateRoot();
    map->MapSettings()->SetEPSGCode(31467);
    map->MapSettings()->SetHideQOMOnMapLoad(true);
    TQuarloStream data;
    map->SaveQuarloClassToStream(data);
    auto item = db->DOCUMENTS_ReadDocumentItem(id);
    ASSERT_TRUE(db->DOCUMENTS_UpdateDocumentData(*item, data, item->ADC_DATETIME()));
  }
  FWindow->show();
  ASSERT_TRUE(FWindow->NavigationTreeVisible());
  QCoreApplication::processEvents();
  TMethEGIS* form = OpenForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitFor([&] { return form->MapLoaded(); }));
  EXPECT_FALSE(FWindow->NavigationTreeVisible());
  EXPECT_TRUE(FWindow->TreeView()->isHidden());
  // The map consults the user's behaviour settings (selection target, wheel, quick search).
  ASSERT_NE(form->Map()->UserSettings(), nullptr);
  QCoreApplication::processEvents();  // the splitter gives the tree's room to the form
  EXPECT_EQ(FWindow->FormContainer()->mapTo(FWindow.get(), QPoint(0, 0)).x(), 0);
  SaveTestPicture(*FWindow, QStringLiteral("methods_egis_tree_hidden"));
  // The next map leaves the tree as its own settings say.
  const qint32 plain = NewMap(dbNode, QStringLiteral("Plain map"), 25832);
  ASSERT_GT(plain, 0);
  QCoreApplication::processEvents();
  ASSERT_EQ(form->MapADCID(), plain);
  ASSERT_TRUE(WaitFor([&] { return form->MapLoaded(); }));
  EXPECT_TRUE(FWindow->NavigationTreeVisible());
  // Hidden again by the first map, the tree comes back when the form closes.
  TQOMDB_DocumentElement* node = dbNode->FindDocument(id);
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(form->LoadMapNode(node));
  ASSERT_TRUE(WaitFor([&] { return form->MapLoaded(); }));
  EXPECT_FALSE(FWindow->NavigationTreeVisible());
  FWindow->HandleHostCommand(HCM_CloseMethodForm, CWT_EGIS);
  EXPECT_TRUE(FWindow->NavigationTreeVisible());
}

TEST_P(EGISMapForm, DigitiseObjectOpensTheAssistantOnTheShownMap) {
  RegisterDigitisingGeometryEditor();
  TQOMDB_Database* dbNode = OpenWindow();
  ASSERT_NE(dbNode, nullptr);
  ASSERT_GT(NewMap(dbNode, QStringLiteral("Site map"), 31467, ShapeDocument(dbNode->Database())), 0);
  QCoreApplication::processEvents();
  TMethEGIS* form = OpenForm();
  ASSERT_NE(form, nullptr);
  FWindow->show();
  ASSERT_TRUE(WaitFor([&] { return form->MapLoaded(); }));
  TQuarlo_GisViewerWnd* mapWindow = form->MapWindow()->ViewerWnd();
  auto* bar = form->findChild<QToolBar*>();
  ASSERT_NE(bar, nullptr);
  QAction* digitise = nullptr;
  for (QAction* action : bar->actions())
    if (action->text() == QStringLiteral("Digitise object")) digitise = action;
  ASSERT_NE(digitise, nullptr) << "the toolbar's entry";
  EXPECT_TRUE(digitise->isEnabled());
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(digitise));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible()) << "on the bar, not in its overflow";
  EXPECT_FALSE(mapWindow->OnMouseDown) << "the map window's own clicks before";

  button->click();
  QPointer<TQuarlo_DigitisingAssistant> assistant = form->DigitisingAssistant();
  ASSERT_NE(assistant, nullptr);
  EXPECT_TRUE(assistant->isWindow());
  EXPECT_TRUE(assistant->isVisible());
  EXPECT_EQ(assistant->Assistent()->EditorSession()->QuarloMap(), form->Map());
  EXPECT_EQ(assistant->Assistent()->StepIndex(), 0);
  EXPECT_TRUE(mapWindow->OnMouseDown) << "the map window's mouse goes to the geometry step";
  EXPECT_TRUE(assistant->HasMaskPanelFactory()) << "its last step shows the input mask";
  button->click();
  EXPECT_EQ(form->DigitisingAssistant(), assistant.data()) << "one window";
  QCoreApplication::processEvents();
  EXPECT_FALSE(SaveTestPicture(*assistant, QStringLiteral("methods_egis_digitising")).isEmpty());

  // Its Cancel closes and frees it; the map window has its clicks back.
  QPushButton* cancel = nullptr;
  for (QPushButton* b : assistant->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Cancel")) cancel = b;
  ASSERT_NE(cancel, nullptr);
  cancel->click();
  EXPECT_TRUE(WaitFor([&] { return assistant.isNull(); }));
  EXPECT_EQ(form->DigitisingAssistant(), nullptr);
  EXPECT_FALSE(mapWindow->OnMouseDown);

  // Open while the next map is shown: it goes before the map it works on.
  button->click();
  assistant = form->DigitisingAssistant();
  ASSERT_NE(assistant, nullptr);
  ASSERT_GT(NewMap(dbNode, QStringLiteral("Other map"), 25832), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(OpenForm(), form);
  EXPECT_TRUE(assistant.isNull()) << "the assistant of the former map";
  ASSERT_TRUE(WaitFor([&] { return form->MapLoaded(); }));
  EXPECT_FALSE(mapWindow->OnMouseDown);
  // And when the form closes.
  button->click();
  assistant = form->DigitisingAssistant();
  ASSERT_NE(assistant, nullptr);
  EXPECT_EQ(assistant->Assistent()->EditorSession()->QuarloMap(), form->Map()) << "the map shown now";
  FWindow->CloseMethod(CWT_EGIS);
  EXPECT_TRUE(assistant.isNull());
  EXPECT_EQ(ActiveMethods().ActiveMethodCount(), 0);
}

// A query layer dropped on the map (as the drop of a query node adds it) joins the layer list
// beside the map under the node's caption, and each of its objects is labelled with the
// query's fields on the map; in English and German, with a picture of each.
TEST_P(EGISMapForm, AnAddedQueryLayerJoinsTheLayerListAndNamesItsObjects) {
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    TQOMDB_Database* dbNode = OpenWindow();
    ASSERT_NE(dbNode, nullptr);
    const qint32 shape = ShapeDocument(dbNode->Database());
    ASSERT_GT(NewMap(dbNode, QStringLiteral("Site map"), 31467, shape), 0);
    // The folder the new map is filed in shows its stored name "Maps" in every language.
    TQOMDB_Documents* docs = dbNode->FirstChildOf<TQOMDB_Documents>();
    ASSERT_NE(docs, nullptr);
    QStringList folders;
    for (TQOM_Elementar* child : docs->ChildNodes())
      if (auto* e = QuarloDynCast<TQOMDB_DocumentElement>(child); e && e->IsDocumentFolder()) folders << e->GetUserClassName();
    EXPECT_TRUE(folders.contains(QStringLiteral("Maps")))
        << folders.join(u'|').toStdString();
    QCoreApplication::processEvents();
    TMethEGIS* form = OpenForm();
    ASSERT_NE(form, nullptr);
    FWindow->resize(1280, 800);
    FWindow->show();
    ASSERT_TRUE(WaitFor([&] { return form->MapLoaded(); }));
    ASSERT_EQ(form->LegendControl()->topLevelItemCount(), 1);
    TQOMDB_Project* project = dbNode->SearchProjektKnoten(QStringLiteral("P00001"));
    ASSERT_NE(project, nullptr);
    project->TreeViewUI_ExpandNode(false);
    TQOMDB_ObjectQuery* all = AllObjects(project);
    ASSERT_NE(all, nullptr);
    ASSERT_TRUE(form->AddQueryNodeLayer(all));
    // The layer list shows both layers, the new one under the node's caption.
    QStringList listed;
    for (int i = 0; i < form->LegendControl()->topLevelItemCount(); ++i)
      listed << form->LegendControl()->topLevelItem(i)->text(0);
    EXPECT_EQ(listed.size(), 2) << listed.join(u'|').toStdString();
    EXPECT_TRUE(listed.contains(all->GetUserClassName())) << listed.join(u'|').toStdString();
    // No nameless row: a layer drawn one way shows its sample beside its name.
    for (QTreeWidgetItemIterator it(form->LegendControl()); *it; ++it) EXPECT_FALSE((*it)->text(0).isEmpty());
    for (int i = 0; i < form->LegendControl()->topLevelItemCount(); ++i)
      EXPECT_FALSE(form->LegendControl()->topLevelItem(i)->icon(0).isNull()) << listed[i].toStdString();
    // Every object of the query layer carries its name as its label.
    auto* query = dynamic_cast<TGClass_EGIS_LayerQuery*>(form->Map()->EGIS_Layers()->LayerAt(1));
    ASSERT_NE(query, nullptr);
    ASSERT_NE(query->AsVectorLayer(), nullptr);
    const TGISLayerVector& layer = *query->AsVectorLayer();
    EXPECT_FALSE(layer.Params.Value(QStringLiteral("Label.Value")).isEmpty());
    QStringList labels;
    for (const TGISShape& s : layer.Shapes) labels << GISShapeLabel(layer, s);
    labels.sort();
    ASSERT_EQ(labels.size(), 3);
    for (const QString& name : {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")})
      EXPECT_EQ(labels.filter(name).size(), 1) << labels.join(u'|').toStdString();
    QCoreApplication::processEvents();
    // The legend shows its entries whole (the query's caption too).
    EXPECT_LE(TreeLabelsWidth(form->LegendControl(), true), form->LegendControl()->width()) << "a legend entry is cut";
    EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_egis_query_layer_") + QLatin1String(suffix)).isEmpty());
    // Every label stands whole in the map the added layer is shown in: its box (right of its
    // marker, a line of the map's font high) lies inside the view, and the map's picture read
    // back by ImageMagick has no dark pixel along its top, bottom or right edge, where a cut
    // label leaves its letters.
    TQuarlo_GisViewerWnd* view = form->MapWindow()->ViewerWnd();
    const QFontMetricsF metrics{QFont()};
    const double marker = GISSizeToPixels(layer.Look.MarkerSize, form->Viewer()->Dpi());
    const QRectF inside(0, 0, view->width(), view->height());
    for (const TGISShape& shape : layer.Shapes)
      for (const auto& part : shape.Parts)
        for (const QPointF& point : part) {
          const QString label = GISShapeLabel(layer, shape);
          const QPointF c = form->Viewer()->MapToView(point);
          const double high = metrics.ascent() + metrics.descent();
          const QRectF box(c.x() + marker / 2 + 2, c.y() - high / 2, metrics.horizontalAdvance(label), high);
          EXPECT_TRUE(inside.contains(box)) << label.toStdString() << " is cut";
        }
    const QString mapPng = FFiles.filePath(QStringLiteral("map_%1.png").arg(QLatin1String(suffix)));
    ASSERT_TRUE(view->grab().save(mapPng));
    const int w = view->width(), h = view->height();
    const struct {
      const char* Edge;
      QRect Strip;
    } edges[] = {{"top", {0, 0, w, 2}}, {"bottom", {0, h - 2, w, 2}}, {"right", {w - 2, 0, 2, h}}};
    for (const auto& edge : edges) {
      const QRect& r = edge.Strip;
      const QByteArray darkest = RunGISTool(
          "convert", {mapPng, "-crop", QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()),
                      "+repage", "-colorspace", "Gray", "-format", "%[fx:int(255*minima)]", "info:-"});
      EXPECT_GE(darkest.trimmed().toInt(), 100) << "letters at the " << edge.Edge << " edge";
    }
    FWindow->CloseMethod(CWT_EGIS);
    FWindow.reset();
    StartupMethods().TakeAll();
  }
  UserLanguage = gstr_english;
}

// An object selected in the navigation tree while a map with its query layer is shown flashes
// on the map; with the user's behaviour setting off it does not.
TEST_P(EGISMapForm, AnObjectSelectedInTheTreeFlashesOnTheMapAsTheSettingsSay) {
  TQOMDB_Database* dbNode = OpenWindow();
  ASSERT_NE(dbNode, nullptr);
  const qint32 shape = ShapeDocument(dbNode->Database());
  ASSERT_GT(NewMap(dbNode, QStringLiteral("Site map"), 31467, shape), 0);
  QCoreApplication::processEvents();
  TMethEGIS* form = OpenForm();
  ASSERT_NE(form, nullptr);
  FWindow->show();
  ASSERT_TRUE(WaitFor([&] { return form->MapLoaded(); }));
  TQOMDB_Project* project = dbNode->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  project->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* all = AllObjects(project);
  ASSERT_NE(all, nullptr);
  ASSERT_TRUE(form->AddQueryNodeLayer(all));
  all->TreeViewUI_ExpandNode(false);
  QList<TQOM_Elementar*> objects;
  for (TQOM_Elementar* child : all->ChildNodes())
    if (!child->INV_ID().isEmpty()) objects << child;
  ASSERT_GE(objects.size(), 2);
  ASSERT_FALSE(form->MapWindow()->Flashing());
  objects[0]->TreeViewUI_SelectNode();
  QCoreApplication::processEvents();
  EXPECT_TRUE(form->MapWindow()->Flashing()) << "the selected object flashes on the map";
  ASSERT_TRUE(WaitFor([&] { return !form->MapWindow()->Flashing(); }));
  ASSERT_NE(form->Map()->UserSettings(), nullptr);
  form->Map()->UserSettings()->SetFlashOnQOMHit(false);
  objects[1]->TreeViewUI_SelectNode();
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->MapWindow()->Flashing()) << "the setting is off";
  form->Map()->UserSettings()->SetFlashOnQOMHit(true);
  FWindow->CloseMethod(CWT_EGIS);
}

// The map's property dialog: its caption in the user's language only, and the Help button
// the other property dialogs have.
TEST_P(EGISMapForm, TheMapPropertyDialogHasItsCaptionInOneLanguageAndHelp) {
  RegisterGISClasses();
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    TQuarloPtr<TGClass_EGIS_Map> map = TGClass_EGIS_Map::CreateRoot();
    QString title;
    bool help = false;
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dialog = dynamic_cast<TDlg_TGProp&>(d);
      title = dialog.windowTitle();
      help = dialog.ButtonHelp->isVisibleTo(&dialog);
      EXPECT_FALSE(SaveTestPicture(dialog, QStringLiteral("methods_egis_map_properties_") + QLatin1String(suffix)).isEmpty());
      dialog.ButtonCancel->click();
      return dialog.result();
    });
    EditInPropertyDialog(map.get(), QString(), nullptr, QPoint(100, 100), ewpt_TopLeft, 0, 700, 500, 200);
    SetQuarloModalRunner(nullptr);
    EXPECT_EQ(title, language == gstr_german ? QStringLiteral("Eingebettete GIS-Karte (Karten-Modul)")
                                             : QStringLiteral("Embedded GIS map (Maps module)"));
    EXPECT_TRUE(help) << "the map properties' help";
  }
  UserLanguage = gstr_english;
}

TEST_P(EGISMapForm, ADamagedMapDocumentOpensNothingAndShowsItsError) {
  TQOMDB_Database* dbNode = OpenWindow();
  ASSERT_NE(dbNode, nullptr);
  TGClass_Database* db = dbNode->Database();
  const qint32 id = NewMap(dbNode, QStringLiteral("Broken map"), 31467);
  auto item = db->DOCUMENTS_ReadDocumentItem(id);
  ASSERT_TRUE(db->DOCUMENTS_UpdateDocumentData(*item, TQuarloStream(QByteArray("no map at all")), item->ADC_DATETIME()));
  QStringList shown;
  QuarloUIBridge().SetUIOnShowException([&](const std::exception& e) { shown << QString::fromLocal8Bit(e.what()); });
  QCoreApplication::processEvents();
  EXPECT_EQ(OpenForm(), nullptr);
  EXPECT_TRUE(ActiveMethods().IsEGISMethodClosed());
  EXPECT_EQ(shown.size(), 1);
  // A node of no map: neither the opening nor the rebuild is offered.
  dbNode->TreeViewUI_SelectNode();
  EXPECT_EQ(FWindow->StartMethod(CWT_EGIS), nullptr);
  EXPECT_EQ(FWindow->StartMethod(CWT_RebuildEGIS), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Servers, EGISMapForm, ::testing::Values(TTestServer::SQLite), NavigationServerName);
}  // namespace
