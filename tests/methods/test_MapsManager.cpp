// The maps manager on a database node (its method button): a new map of a name and EPSG code
// is made in the database's folder "Maps" and opened in the maps module once the form has
// gone; a name in use is refused; the list shows the maps with their pictures and opens the
// chosen one; the cache page shows the database's map cache and removes an entry. Pictures
// of the form in English and German.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "MethodsTestSupport.h"
#include "base/FakeDialogs.h"
#include "config/QuarloStartupQueue.h"
#include "gis/GISClasses.h"
#include "gis/kit/GISKit.h"
#include "gis/map/EGIS_MapCacheDatabase.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapActions.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "methods/Meth_EGIS.h"
#include "methods/Meth_MapsManager.h"
#include "methods/QuarloObjectManager.h"
#include "objectmodel/Quarlo.Streams.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "project/TG_DocumentItem.h"
#include "support/TestPictures.h"
#include "support/UserClick.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/QuarloQtDialogs.h"

namespace {
class MapsManager : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    TGClass_EGIS_MapAction_HandleCache::CacheFolder() = FCacheFolder.path();
  }
  void TearDown() override {
    FManager.reset();
    StartupMethods().TakeAll();
    TGClass_EGIS_MapAction_HandleCache::CacheFolder().clear();
    MethodsTest::TearDown();
  }
  TQOMDB_Database* OpenWindow() {
    RegisterGISClasses();
    TQOMDB_Database* db = OpenObjectManager();
    if (!db) return nullptr;
    db->TreeViewUI_ExpandNode(false);
    db->Database()->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    db->TreeViewUI_SelectNode();
    FManager->show();
    return db;
  }
  bool ClickMethodButton(TMethodIdent AIdent) { return ::ClickMethodButton(*FManager, AIdent); }
  static TMethMapsManager* Form() {
    return qobject_cast<TMethMapsManager*>(ActiveMethods().FindActiveMethodForm(CWT_MapsManager));
  }
  static TMethEGIS* MapForm() { return qobject_cast<TMethEGIS*>(ActiveMethods().FindActiveMethodForm(CWT_EGIS)); }
  static bool WaitFor(const std::function<bool()>& ADone) {
    QElapsedTimer t;
    t.start();
    while (!ADone() && t.elapsed() < 60000) {
      QCoreApplication::processEvents();
      QThread::msleep(5);
    }
    return ADone();
  }
  QTemporaryDir FCacheFolder;
};

// The icon opens the form (no longer "not part of this system"); "Create" makes the map and
// the maps module opens it after the form closed; the same name again is refused.
TEST_P(MapsManager, ANewMapIsMadeAndOpenedAndItsNameCannotBeTakenTwice) {
  TQOMDB_Database* db = OpenWindow();
  ASSERT_NE(db, nullptr);
  TFakeDialogs dialogs;
  ASSERT_TRUE(ClickMethodButton(CWT_MapsManager));
  TMethMapsManager* form = Form();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_EQ(form->MapList->count(), 0);
  form->Pages->setCurrentIndex(1);
  EXPECT_FALSE(form->ButtonCreate->isEnabled()) << "no name yet";
  form->EditName->setText(QStringLiteral("Site map"));
  form->EditEPSG->setValue(31467);
  ClickAsUser(form->ButtonCreate);
  ASSERT_TRUE(WaitFor([] { return MapForm() != nullptr && Form() == nullptr; })) << "the maps module opened the new map";
  EXPECT_EQ(Form(), nullptr) << "the maps manager closed after its work";
  TMethEGIS* map = MapForm();
  ASSERT_NE(map->Map(), nullptr);
  EXPECT_EQ(map->Map()->MapSettings()->EPSGCode(), 31467);
  TQuarloPtr<TGClass_DocumentItem> item = db->Database()->DOCUMENTS_ReadDocumentItem(map->MapADCID());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ADC_NAME(), QStringLiteral("Site map"));
  EXPECT_EQ(item->ADC_TYPE(), QStringLiteral("QGM"));
  FManager->CloseMethod(CWT_EGIS);
  QCoreApplication::sendPostedEvents();

  db->TreeViewUI_SelectNode();
  ASSERT_TRUE(ClickMethodButton(CWT_MapsManager));
  form = Form();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->MapList->count(), 1);
  EXPECT_EQ(form->MapList->item(0)->text(), QStringLiteral("Site map"));
  EXPECT_FALSE(form->MapList->item(0)->icon().isNull()) << "the map's preview picture";
  form->Pages->setCurrentIndex(1);
  form->EditName->setText(QStringLiteral("Site map"));
  ClickAsUser(form->ButtonCreate);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(Form(), form) << "a refused name keeps the form open";
}

// The list opens the chosen map through "Open"; the cache page names the cache that is not
// there yet, lists an entry once written and removes it.
TEST_P(MapsManager, TheListOpensAMapAndTheCachePageRemovesAnEntry) {
  TQOMDB_Database* db = OpenWindow();
  ASSERT_NE(db, nullptr);
  for (const char* name : {"B map", "A map"}) {
    auto action = TGClass_EGIS_MapAction_NewMap::CreateRoot();
    action->SetQOMClass(db->MapActionNode());
    action->NewMap(QLatin1String(name), false, 25832);
  }
  StartupMethods().TakeAll();
  db->TreeViewUI_SelectNode();
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    ASSERT_TRUE(ClickMethodButton(CWT_MapsManager));
    TMethMapsManager* form = Form();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->MapList->count(), 2);
    EXPECT_EQ(form->MapList->item(0)->text(), QStringLiteral("A map"));
    EXPECT_EQ(form->Pages->tabText(1), language == gstr_german ? QStringLiteral("Neue Karte") : QStringLiteral("New map"));
    EXPECT_FALSE(SaveTestPicture(*FManager, QStringLiteral("methods_maps_manager_") + QLatin1String(suffix)).isEmpty());
    form->Pages->setCurrentIndex(2);
    EXPECT_EQ(form->CacheList->topLevelItemCount(), 0);
    EXPECT_EQ(form->LabelCacheFile->text(), ResStr(QX_MapsManagerNoCache));
    EXPECT_FALSE(
        SaveTestPicture(*FManager, QStringLiteral("methods_maps_manager_cache_") + QLatin1String(suffix)).isEmpty());
    FManager->CloseMethod(CWT_MapsManager);
    QCoreApplication::sendPostedEvents();
    db->TreeViewUI_SelectNode();
  }
  UserLanguage = gstr_english;

  // An entry in the database's cache, listed and removed through the page.
  {
    auto probe = TGClass_EGIS_MapAction_HandleCache::CreateRoot();
    probe->SetQOMClass(db->MapActionNode());
    ASSERT_NE(probe->CacheDatabase(), nullptr);
    TGISLayerVector layer;
    layer.EPSG = 25832;
    layer.Extent = {500000, 5500000, 500100, 5500100};
    TGISShape point;
    point.ShapeType = TGISShapeType::Point;
    point.Parts = {{QPointF(500000, 5500000)}};
    layer.Shapes.append(point);
    probe->CacheDatabase()->Layer_ToCache(layer, 77, QStringLiteral("A map"), 0);
  }
  ASSERT_TRUE(ClickMethodButton(CWT_MapsManager));
  TMethMapsManager* form = Form();
  ASSERT_NE(form, nullptr);
  form->Pages->setCurrentIndex(2);
  ASSERT_EQ(form->CacheList->topLevelItemCount(), 1);
  EXPECT_EQ(form->CacheList->topLevelItem(0)->text(0), TMapCacheDatabase::GetLayerTechname(77));
  EXPECT_EQ(form->CacheList->topLevelItem(0)->text(1), QStringLiteral("A map"));
  EXPECT_FALSE(form->ButtonRemove->isEnabled());
  form->CacheList->setCurrentItem(form->CacheList->topLevelItem(0));
  ClickAsUser(form->ButtonRemove);
  EXPECT_EQ(form->CacheList->topLevelItemCount(), 0);
  EXPECT_EQ(form->CacheAction()->CacheDatabase()->Layer_Get(77), nullptr);

  form->Pages->setCurrentIndex(0);
  form->MapList->setCurrentRow(1);
  ClickAsUser(form->ButtonOpen);
  ASSERT_TRUE(WaitFor([] { return MapForm() != nullptr && Form() == nullptr; }));
  TQuarloPtr<TGClass_DocumentItem> item = db->Database()->DOCUMENTS_ReadDocumentItem(MapForm()->MapADCID());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ADC_NAME(), QStringLiteral("B map"));
}

// The message boxes of the program, shown and answered through their own buttons (their
// captions) or the Escape key; each text asked recorded, the first box of each language saved
// as a picture.
class TAnsweringBoxes : public TNoDialogs {
 public:
  TAnsweringBoxes() { SetQuarloDialogs(this); }
  ~TAnsweringBoxes() override { SetQuarloDialogs(nullptr); }
  int MessageDlg(const TMessageDlgRequest& request) override {
    TQuarloMessageBox box(request);
    box.show();
    QCoreApplication::processEvents();
    Asked << request.Text.simplified();
    if (!Picture.isEmpty()) SaveTestPicture(box, std::exchange(Picture, QString()));
    const QString reply = Replies.isEmpty() ? QString() : Replies.takeFirst();
    if (reply == QLatin1String("Escape")) {
      QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      QCoreApplication::processEvents();
    } else {
      for (QPushButton* b : box.Buttons())
        if (b->text().remove(u'&') == reply) ClickAsUser(b);
    }
    return box.isVisible() ? mrNone : box.result();
  }
  // The file dialog answers with SaveAs (none: cancelled) and keeps what it was shown.
  bool SaveFileName(TFileDialogRequest& ARequest) override {
    SaveAsShown << ARequest.FileName;
    ARequest.FileName = SaveAs;
    return !SaveAs.isEmpty();
  }
  QStringList Asked, Replies, SaveAsShown;
  QString Picture, SaveAs;
};

// A map opened through the maps manager, a query layer added, and the maps module closed: by
// Escape or by the window's close it asks whether to save, in its message box. Cancel keeps
// the module open with the layer; No drops the layer (reopened through the manager, the map
// has none); a save the database refuses says so and keeps the module open; Yes saves the
// layer and a preview of the view, which the manager shows in place of the stock picture of a
// map without one. A map opened and closed unchanged asks nothing. Pictures of the question
// and of the manager with a preview in English and German.
TEST_P(MapsManager, AChangedMapIsSavedOrDroppedAsAskedOnCloseAndTheManagerShowsItsPreview) {
  TQOMDB_Database* db = OpenWindow();
  ASSERT_NE(db, nullptr);
  for (const char* name : {"Site map", "Bare map"}) {
    auto action = TGClass_EGIS_MapAction_NewMap::CreateRoot();
    action->SetQOMClass(db->MapActionNode());
    action->NewMap(QLatin1String(name), false, 31467);
  }
  StartupMethods().TakeAll();
  TAnsweringBoxes boxes;
  const QString question = ResStrFmt(32160, {QStringLiteral("Site map")}).simplified();
  qint32 siteID = -1;
  // The maps module on "Site map", opened through the manager's list and "Open".
  const auto openSiteMap = [&]() -> TMethEGIS* {
    db->TreeViewUI_SelectNode();
    if (!ClickMethodButton(CWT_MapsManager) || !Form()) return nullptr;
    TMethMapsManager* manager = Form();
    for (int row = 0; row < manager->MapList->count(); ++row)
      if (manager->MapList->item(row)->text() == QStringLiteral("Site map")) manager->MapList->setCurrentRow(row);
    ClickAsUser(manager->ButtonOpen);
    if (!WaitFor([] { return MapForm() != nullptr && Form() == nullptr; })) return nullptr;
    siteID = MapForm()->MapADCID();
    return WaitFor([] { return MapForm()->MapLoaded(); }) ? MapForm() : nullptr;
  };
  const auto escape = [](TMethEGIS* AForm) {
    QCoreApplication::postEvent(AForm, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  };
  const auto closed = [] { return WaitFor([] { return MapForm() == nullptr; }); };
  const auto storedLayers = [&] {
    TQuarloPtr<TGClass_DocumentItem> item = db->Database()->DOCUMENTS_ReadDocumentItem(siteID);
    db->Database()->DOCUMENTS_ReadDocumentData(*item, true);
    auto map = TGClass_EGIS_Map::CreateRoot();
    map->LoadFromMapDocument(*item);
    return map->EGIS_Layers()->LayerCount();
  };
  const auto addQueryLayer = [&](TMethEGIS* AForm) {
    TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
    if (!project) return false;
    project->TreeViewUI_ExpandNode(false);
    TQOMDB_ObjectQuery* all = AllObjects(project);
    return all && AForm->AddQueryNodeLayer(all);
  };

  // Both maps without a preview: the stock picture, not an empty tile.
  db->TreeViewUI_SelectNode();
  ASSERT_TRUE(ClickMethodButton(CWT_MapsManager));
  ASSERT_NE(Form(), nullptr);
  ASSERT_EQ(Form()->MapList->count(), 2);
  EXPECT_EQ(Form()->ListAction()->ThumbIconIndexes(), (QList<qint32>{EGISNoThumbIcon, EGISNoThumbIcon}));
  const auto opaquePixels = [](const QImage& AImage) {
    int n = 0;
    for (int y = 0; y < AImage.height(); ++y)
      for (int x = 0; x < AImage.width(); ++x) n += qAlpha(AImage.pixel(x, y)) > 0;
    return n;
  };
  const QImage stock = Form()->MapList->item(0)->icon().pixmap(TGClass_EGIS_MapAction_ListMaps::ThumbSize).toImage();
  EXPECT_GT(opaquePixels(stock), 100) << "the stock picture of a map without a preview";
  FManager->CloseMethod(CWT_MapsManager);
  QCoreApplication::sendPostedEvents();

  // Unchanged: Escape closes without a question.
  TMethEGIS* form = openSiteMap();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Map()->EGIS_Layers()->LayerCount(), 0);
  escape(form);
  ASSERT_TRUE(closed());
  EXPECT_TRUE(boxes.Asked.isEmpty()) << boxes.Asked.join(u'|').toStdString();

  // Changed: Escape asks, Cancel keeps the module with its layer; its close asks again, No
  // drops the layer.
  form = openSiteMap();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(addQueryLayer(form));
  boxes.Replies = {QStringLiteral("Cancel")};
  boxes.Picture = QStringLiteral("methods_egis_save_question");
  escape(form);
  EXPECT_EQ(boxes.Asked, QStringList{question});
  EXPECT_EQ(MapForm(), form) << "Cancel keeps the module open";
  EXPECT_EQ(form->Map()->EGIS_Layers()->LayerCount(), 1);
  boxes.Replies = {QStringLiteral("No")};
  form->close();
  ASSERT_TRUE(closed());
  EXPECT_EQ(boxes.Asked.size(), 2);
  EXPECT_EQ(storedLayers(), 0) << "No dropped the layer";
  form = openSiteMap();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Map()->EGIS_Layers()->LayerCount(), 0);

  // A save the database refuses (an SQLite trigger): its message, and the module stays open
  // with the layer.
  ASSERT_TRUE(addQueryLayer(form));
  if (GetParam() == TTestServer::SQLite) {
    QString documents = db->Database()->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCDATA"));
    documents = documents.mid(documents.lastIndexOf(u'.') + 1);
    EXPECT_EQ(Values(*db->Database(), QStringLiteral("CREATE TRIGGER KeepMaps BEFORE UPDATE ON ") + documents +
                                          QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END")),
              QStringList());
    boxes.Asked.clear();
    boxes.Replies = {QStringLiteral("Yes"), QStringLiteral("Cancel")};
    escape(form);
    ASSERT_EQ(boxes.Asked.size(), 2);
    EXPECT_TRUE(boxes.Asked[1].startsWith(ResStr(2889).simplified())) << boxes.Asked[1].toStdString();
    EXPECT_EQ(MapForm(), form) << "a failed save keeps the module open";
    EXPECT_EQ(form->Map()->EGIS_Layers()->LayerCount(), 1);
    EXPECT_EQ(storedLayers(), 0);
    // The offer taken, the map goes into the file chosen; declined by No, nowhere. Either way
    // the document holds its old bytes: the save did not happen, and the module stays open
    // with the layer.
    const QString offered = FCacheFolder.filePath(QStringLiteral("offered.map"));
    for (const char* answer : {"Yes", "No"}) {
      SCOPED_TRACE(answer);
      QFile::remove(offered);
      boxes.Asked.clear();
      boxes.SaveAsShown.clear();
      boxes.Replies = {QStringLiteral("Yes"), QLatin1String(answer)};
      boxes.SaveAs = offered;
      escape(form);
      ASSERT_EQ(boxes.Asked.size(), 2);
      EXPECT_TRUE(boxes.Asked[1].startsWith(ResStr(2889).simplified())) << boxes.Asked[1].toStdString();
      EXPECT_EQ(MapForm(), form) << "a save into a file in place of the document keeps the module open";
      EXPECT_EQ(form->Map()->EGIS_Layers()->LayerCount(), 1);
      EXPECT_EQ(storedLayers(), 0);
      if (QLatin1String(answer) == QLatin1String("No")) {
        EXPECT_TRUE(boxes.SaveAsShown.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(offered));
        continue;
      }
      EXPECT_EQ(boxes.SaveAsShown.size(), 1);
      QFile written(offered);
      ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the map in the file chosen";
      TQuarloStream bytes(written.readAll());
      auto map = TGClass_EGIS_Map::CreateRoot();
      ASSERT_NO_THROW(map->LoadQuarloClassFromStream(bytes));
      EXPECT_EQ(map->EGIS_Layers()->LayerCount(), 1);
    }
    boxes.SaveAs.clear();
    EXPECT_EQ(Values(*db->Database(), QStringLiteral("DROP TRIGGER KeepMaps")), QStringList());
  }

  // Yes saves the layer with the preview.
  boxes.Asked.clear();
  boxes.Replies = {QStringLiteral("Yes")};
  escape(form);
  ASSERT_TRUE(closed());
  EXPECT_EQ(boxes.Asked, QStringList{question});
  EXPECT_EQ(storedLayers(), 1);

  // The manager shows the stored preview of "Site map" (read back from the list's picture)
  // and the stock picture of "Bare map".
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    db->TreeViewUI_SelectNode();
    ASSERT_TRUE(ClickMethodButton(CWT_MapsManager));
    TMethMapsManager* manager = Form();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->MapList->count(), 2);
    ASSERT_EQ(manager->MapList->item(1)->text(), QStringLiteral("Site map"));
    EXPECT_EQ(manager->ListAction()->ThumbIconIndexes(), (QList<qint32>{EGISNoThumbIcon, -1}));
    const QString tileFile = FCacheFolder.filePath(QStringLiteral("tile_%1.png").arg(QLatin1String(suffix)));
    ASSERT_TRUE(manager->MapList->item(1)->icon().pixmap(TGClass_EGIS_MapAction_ListMaps::ThumbSize).save(tileFile));
    QImage tile(tileFile);
    ASSERT_FALSE(tile.isNull());
    EXPECT_GT(opaquePixels(tile), 1000) << "the stored preview";
    EXPECT_NE(tile.convertToFormat(QImage::Format_ARGB32), stock.convertToFormat(QImage::Format_ARGB32));
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveTestPicture(*FManager, QStringLiteral("methods_maps_manager_preview_") + QLatin1String(suffix)).isEmpty());
    FManager->CloseMethod(CWT_MapsManager);
    QCoreApplication::sendPostedEvents();
  }
  UserLanguage = gstr_english;

  // Reopened, the saved map has its layer and closes without a question.
  boxes.Asked.clear();
  form = openSiteMap();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Map()->EGIS_Layers()->LayerCount(), 1);
  escape(form);
  ASSERT_TRUE(closed());
  EXPECT_TRUE(boxes.Asked.isEmpty()) << boxes.Asked.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servers, MapsManager, QUARLO_NAVIGATION_SERVERS);
}  // namespace
