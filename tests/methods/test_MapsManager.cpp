// The maps manager on a database node (its method button): a new map of a name and EPSG code
// is made in the database's folder "Maps" and opened in the maps module once the form has
// gone; a name in use is refused; the list shows the maps with their pictures and opens the
// chosen one; the cache page shows the database's map cache and removes an entry. Pictures
// of the form in English and German.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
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
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "project/TG_DocumentItem.h"
#include "support/TestPictures.h"
#include "support/UserClick.h"
#include "ui/QuarloActiveMethods.h"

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

INSTANTIATE_TEST_SUITE_P(Servers, MapsManager, QUARLO_NAVIGATION_SERVERS);
}  // namespace
