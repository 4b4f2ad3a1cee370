// Loading a map into a viewer and managing its layers: the count of the layers' reports with
// its progress and the one OnMapLoaded of a run, in the calling thread and in the background;
// the viewer's order, groups and system after the load; the document layer from documents
// of a project database (shape file, DXF drawing, GeoTIFF image) drawn to PNG and read back
// by ImageMagick; error layers and their texts; the web services' descriptions; a tile
// service on 127.0.0.1 with tiles cut by gdal2tiles.py; adding, removing and reordering.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <QThreadPool>

#include "base/EXT_EXC.h"
#include "gis/GISClasses.h"
#include "gis/layers/EGIS_LayerLoaderADC.h"
#include "gis/layers/TG_EGIS_LayerADC.h"
#include "gis/layers/EGIS_LayerLoaderQuery.h"
#include "gis/layers/TG_EGIS_LayerCrossSection.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/EGIS_MapCacheDatabase.h"
#include "gis/map/TG_EGIS_Map.h"
#include "graphics/pages/TG_EGIS_Geometry.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "project/LiveDatabaseTest.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DocumentStructure.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "support/JetFileWriter.h"
#include "support/TestSupport.h"
#include "tests/base/FakeDialogs.h"
#include "tests/config/LocalHttpPeer.h"
#include "tests/gis/GISFixtures.h"

namespace {

// The tests compare against literal English texts such as "All layers" and "Error", so the string
// resources must be loaded and the language set before a text is asked for. The fixtures call this
// in SetUp; a plain TEST has no fixture and calls it as its own first step.
void Register() {
  RegisterGISClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;
}

// A layer of section lines that builds in the calling thread: one line per layer.
TGClass_EGIS_LayerCrossSection* AddSectionLayer(TGClass_EGIS_Map& map, const QString& name, double x) {
  // The section's points are put straight into the buffered points of one reference, a diagonal
  // from (x, 0) to (x + 10, 10). Callers pass an x of 0, 100 or 200, so the lines of several
  // layers stay apart. They keep the returned pointer for later questions and never delete it.
  auto* layer = AddItemOf<TGClass_EGIS_LayerCrossSection>(map.EGIS_Layers());
  layer->LayerBasic()->SetDisplayName(name);
  TGClass_CrossSectionRef* ref = layer->CrossSectionRefs()->AddRef(17);
  auto* line = AddItemOf<TGClass_SectionPoints>(ref->BufferedSectionPoints());
  line->AddPoint(x, 0, 0, 0, QString(), -1);
  line->AddPoint(x + 10, 10, 0, 0, QString(), -1);
  return layer;
}

// Records what a map reports during its runs. The counts add up over all runs of a test, so a
// second RenderMap is checked with Loaded == 2. The handlers hold this object's address: the log
// must stay where it is while the map can still report.
struct TLoadLog {
  QList<QPair<qint32, qint32>> Progress;
  int Loaded = 0;
  QList<QPair<qint32, qint32>> ProgressAtLoaded;
  void Attach(TGClass_EGIS_Map& map) {
    map.OnMapLoadProgress = [this](qint32 a, qint32 b) { Progress.append({a, b}); };
    map.OnMapLoaded = [this] {
      ++Loaded;
      // A copy taken at the moment of the final report. Its size proves the order: 3 entries here
      // mean that OnMapLoaded came after the third progress report, which the two plain counters
      // could not show.
      ProgressAtLoaded = Progress;
    };
  }
};

// Spins the event loop until the test holds or five seconds pass.
bool WaitFor(const std::function<bool()>& ACondition) {
  // Background loads deliver their reports through the event loop of the calling thread, so a
  // plain sleep would wait in vain. A condition that already holds returns at once without an
  // event being handled. The short sleep keeps the loop from using a whole processor while nothing
  // is pending.
  QElapsedTimer timer;
  timer.start();
  while (!ACondition() && timer.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  // The condition is asked once more, so one that turned true in the last round still counts and
  // false means that the time ran out. It is therefore called many times and must not change
  // anything.
  return ACondition();
}

// Gives each test its own map, viewer and log. The log is attached before the test body runs, so
// the first load is recorded too. A test that assigns its own handler to the map replaces the
// log's handler and has to record by itself.
class GISMapLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    Register();
    Map = TGClass_EGIS_Map::CreateRoot();
    Log.Attach(*Map);
  }
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TGISViewer Viewer;
  TLoadLog Log;
};

// Background loading is asked for, yet the final report is expected right after the call without
// an event loop: with no layer to wait for, the run ends inside RenderMap and no progress is
// reported.
TEST_F(GISMapLoading, MapWithoutLayersLoadsOnceWithItsSystem) {
  Map->MapSettings()->SetEPSGCode(25832);
  // A system other than the map's, so that reading 25832 afterwards shows that the load replaced
  // the viewer's own code and did not merely leave it alone.
  Viewer.SetEPSG(4326);
  Map->RenderMap(&Viewer, nullptr, UseThreadLoading);
  EXPECT_EQ(Log.Loaded, 1);
  EXPECT_TRUE(Log.Progress.isEmpty());
  EXPECT_EQ(Viewer.EPSG(), 25832);
  EXPECT_EQ(Map->ActiveKitLayer(), nullptr);
  EXPECT_TRUE(Map->WasInitialized());
  EXPECT_FALSE(Map->MapInLoadSettings());
  EXPECT_EQ(Map->CacheDatabase(), nullptr) << "no database, no connection to name a cache by";
  // Without a stored system the viewer keeps none.
  Map->MapSettings()->SetEPSGCode(0);
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  EXPECT_EQ(Viewer.EPSG(), 0);
  EXPECT_EQ(Log.Loaded, 2) << "once per call";
}

TEST_F(GISMapLoading, LayersInTheCallingThreadReportInOrderAndLoadOnce) {
  TGClass_EGIS_LayerCrossSection* a = AddSectionLayer(*Map, QStringLiteral("A"), 0);
  AddSectionLayer(*Map, QStringLiteral("B"), 100);
  AddSectionLayer(*Map, QStringLiteral("C"), 200);
  bool inLoadDuringBuild = false;
  // This assignment displaces the handler that Attach set, so the report has to be appended to the
  // log here or the list would stay empty. The flag is written anew at each report and ends with
  // the state at the third one.
  Map->OnMapLoadProgress = [&](qint32 x, qint32 n) {
    Log.Progress.append({x, n});
    inLoadDuringBuild = Map->MapInLoadSettings();
  };
  // A kit layer that belongs to no map layer does not survive the load.
  auto stray = std::make_shared<TGISLayerVector>();
  stray->Name = QStringLiteral("stray");
  Viewer.Add(stray);
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  EXPECT_EQ(Log.Progress, (QList<QPair<qint32, qint32>>{{1, 3}, {2, 3}, {3, 3}}));
  EXPECT_EQ(Log.Loaded, 1) << "complete loading finishes once, not again at the end";
  // Three reports had come in when the map was reported as loaded, so the final report is not sent
  // while a layer is still outstanding.
  EXPECT_EQ(Log.ProgressAtLoaded.size(), 3);
  EXPECT_TRUE(inLoadDuringBuild);
  ASSERT_EQ(Viewer.Items().size(), 3);
  EXPECT_EQ(Viewer.Get(QStringLiteral("stray")), nullptr);
  EXPECT_EQ(Map->ActiveKitLayer(), a->TatukLayer()) << "the viewer's first layer is active";
  // An empty stored hierarchy gives one group "All layers" with every layer.
  EXPECT_EQ(Viewer.Groups(), QStringList{ResStr(QX_AllLayersGroup)});
  EXPECT_EQ(Viewer.GroupLayers(ResStr(QX_AllLayersGroup)).size(), 3);
  EXPECT_EQ(ResStr(QX_AllLayersGroup), QStringLiteral("All layers"));
  QList<QStringList> rows;
  // The text is a duration that differs from run to run, so only its length is compared: hours,
  // minutes, seconds and milliseconds with their colons make 12 characters. The call fills one row
  // per layer in collection order, with the name first and the kind second.
  EXPECT_EQ(Map->GetMapLoadInfos(&rows).size(), QStringLiteral("00:00:00:000").size());
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[2][0], QStringLiteral("C"));
  EXPECT_EQ(rows[2][1], QStringLiteral("(Cross Section)"));

  // The groups written back and read again on the next load.
  Map->GetCurrentMapSettingsFromGIS(scs_LayerGroup);
  // The stored form is a group name in square brackets, then lines that each end with CR LF. The
  // next step writes the same form by hand, with a layer named by its GUID.
  const QString stored = Map->MapSettings()->Hierarchy();
  EXPECT_TRUE(stored.startsWith(QStringLiteral("[All layers]\r\n"))) << stored.toStdString();
  // Only the first layer is listed. With a hierarchy that is not empty, the load builds just the
  // named group and does not put the two other layers into it, hence one group with one layer.
  Map->MapSettings()->SetHierarchy(QStringLiteral("[Lines]\r\n") + a->GUID() + QStringLiteral("\r\n"));
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  EXPECT_EQ(Viewer.Groups(), QStringList{QStringLiteral("Lines")});
  EXPECT_EQ(Viewer.GroupLayers(QStringLiteral("Lines")).size(), 1);
}

// The mode has to be set before RenderMap, because the load decides by it which layers to wait
// for. If the inactive layer were counted among those awaited, the final report would not come and
// Loaded would stay 0.
TEST_F(GISMapLoading, LayoutMapDoesNotWaitForItsInactiveLayer) {
  Map->SetMapMode(emm_Layout);
  AddSectionLayer(*Map, QStringLiteral("A"), 0);
  AddSectionLayer(*Map, QStringLiteral("Off"), 100)->SetActive(false);
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  EXPECT_EQ(Log.Loaded, 1) << "the inactive layer is never built and never reports";
  // The total still counts both layers while only the active one reports. The progress therefore
  // ends at 1 of 2, and a reader of these reports cannot take "first number equals second" as the
  // sign that the map is loaded; OnMapLoaded is that sign.
  EXPECT_EQ(Log.Progress, (QList<QPair<qint32, qint32>>{{1, 2}}));
}

// Two layers that cannot be shown are followed by one that can. All three report within the call
// although background loading is asked for, so the log is read without waiting.
TEST_F(GISMapLoading, ErrorsOfTheLayersWithTheirSeparator) {
  for (const QString& name : {QStringLiteral("Lost 1"), QStringLiteral("Lost 2")}) {
    auto* layer = AddItemOf<TGClass_EGIS_LayerADC>(Map->EGIS_Layers());
    layer->LayerBasic()->SetLayerType(lt_MIF);
    layer->LayerBasic()->SetDisplayName(name);
  }
  AddSectionLayer(*Map, QStringLiteral("Fine"), 0);
  Map->RenderMap(&Viewer, nullptr, UseThreadLoading);
  EXPECT_EQ(Log.Loaded, 1) << "layers of kinds not read still report";
  EXPECT_TRUE(Map->ContainsErrorLayer());
  QStringList errors;
  Map->GetMapLoadErrors(errors);
  // Two failed layers give three entries: the first layer's text, a separator of 80 underscores,
  // the second layer's text. The separator stands between texts and not after the last one, and
  // the good layer adds nothing.
  ASSERT_EQ(errors.size(), 3);
  EXPECT_EQ(errors[1], QString(80, u'_') + QStringLiteral("\r\n"));
  EXPECT_TRUE(errors[0].startsWith(ResStrFmt(4876, {QStringLiteral("Lost 1")})));
  // One entry holds all lines of its layer: it starts with the general message naming the layer
  // and carries the reason further on, so the reason is looked for with contains.
  EXPECT_TRUE(errors[0].contains(ResStrFmt(QX_LayerKindNotShown, {QStringLiteral("12")}))) << errors[0].toStdString();
  EXPECT_TRUE(errors[2].startsWith(ResStrFmt(4876, {QStringLiteral("Lost 2")})));
}

// The steps build on one another: the order after the exchange decides which layer becomes active
// after the removal, and that one is then the subject of the question and of the next removal.
// Moving a step changes the names and counts expected below it.
TEST_F(GISMapLoading, QuestionsRemovalAndReorder) {
  TGClass_EGIS_LayerCrossSection* a = AddSectionLayer(*Map, QStringLiteral("Alpha"), 0);
  TGClass_EGIS_LayerCrossSection* b = AddSectionLayer(*Map, QStringLiteral("Beta"), 100);
  TGClass_EGIS_LayerCrossSection* c = AddSectionLayer(*Map, QStringLiteral("Gamma"), 200);
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  // Collection positions start at 0, so the third layer has index 2. The collection runs from
  // bottom to top: the first layer is the bottom one and the last is the top one, as the checks
  // below show.
  EXPECT_EQ(Map->GetQuarloLayerIndexByTatukLayer(c->TatukLayer().get()), 2);
  EXPECT_EQ(Map->GetQuarloLayerByTatukLayer(nullptr), nullptr);
  auto foreign = std::make_shared<TGISLayerVector>();
  EXPECT_TRUE(Map->IsDummyLayer(foreign.get()));
  EXPECT_TRUE(Map->IsDummyLayer(nullptr));
  EXPECT_FALSE(Map->IsDummyLayer(b->TatukLayer().get()));
  EXPECT_EQ(Map->GetQuarloLayer(QStringLiteral("beta")), nullptr) << "compares case";
  EXPECT_EQ(Map->GetQuarloLayerVector(QStringLiteral("beta")), b) << "ignores case";
  EXPECT_TRUE(Map->IsTopLayer(c));
  EXPECT_TRUE(Map->IsBottomLayer(a));
  EXPECT_TRUE(Map->ContainsLayerType(lt_QuarloQGF));
  EXPECT_FALSE(Map->HasWebLayer());
  EXPECT_FALSE(Map->HasActiveFilters());

  // The exchange has to reach both lists. The collection goes from Alpha, Beta, Gamma to Gamma,
  // Beta, Alpha, and the viewer's kit layers follow, or the drawn order would no longer match the
  // map's.
  Map->ExchangeLayers(0, 2);
  EXPECT_EQ(Map->GetLayer(0), c);
  ASSERT_EQ(Viewer.Items().size(), 3);
  EXPECT_EQ(Viewer.Items()[0], c->TatukLayer());
  EXPECT_EQ(Viewer.Items()[2], a->TatukLayer());

  // The name is matched without regard to case, so "BETA" removes Beta. The second call finds no
  // such layer and answers false, whereas an index outside the collection, as 5 with two layers
  // left, throws.
  EXPECT_TRUE(Map->RemoveLayerByName(QStringLiteral("BETA")));
  EXPECT_FALSE(Map->RemoveLayerByName(QStringLiteral("Beta")));
  EXPECT_EQ(Map->EGIS_Layers()->LayerCount(), 2);
  EXPECT_EQ(Viewer.Items().size(), 2);
  // After the removal the viewer's first layer is active, which is Gamma since the exchange. That
  // is why the question below names Gamma.
  EXPECT_EQ(Map->ActiveKitLayer(), Viewer.Items().first());
  EXPECT_THROW(Map->RemoveEGISLayer(5), EQuarloError);

  // Removing the active layer asks first: No keeps it, Yes removes it.
  TFakeDialogs dialogs;
  // The answers are used up in this order, one per question: the first call gets No and leaves two
  // layers, the second gets Yes and leaves Alpha alone.
  dialogs.MessageAnswers = {mrNo, mrYes};
  EXPECT_FALSE(Map->RemoveActiveLayer());
  EXPECT_EQ(Map->EGIS_Layers()->LayerCount(), 2);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_TRUE(dialogs.Messages[0].Text.contains(QStringLiteral("Gamma")));
  EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(1732));
  EXPECT_EQ(dialogs.Messages[0].DefaultResult(), mrNo);
  EXPECT_TRUE(Map->RemoveActiveLayer());
  EXPECT_EQ(Map->EGIS_Layers()->LayerCount(), 1);

  // A refresh builds the layer again in place and makes it active.
  int changed = 0;
  Map->OnMapActiveLayerContentChanged = [&] { ++changed; };
  // Holding the old kit layer keeps it alive through the refresh. Without this reference its
  // memory could be given to the new layer, and the comparison of the two pointers would prove
  // nothing.
  const std::shared_ptr<TGISLayer> before = a->TatukLayer();
  EXPECT_TRUE(Map->RefreshLayer(a, false));
  EXPECT_NE(a->TatukLayer(), before);
  EXPECT_EQ(Map->ActiveKitLayer(), a->TatukLayer());
  EXPECT_EQ(Viewer.Items().size(), 1);
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(Map->RefreshLayer(a, true)) << "the layer refuses a parameter refresh";
}

// The map is rendered without layers first, so that it already has its viewer when the services
// are added one by one.
TEST_F(GISMapLoading, WebLayersAddedOnceAndTileServiceOnlyOnce) {
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  TFakeDialogs dialogs;
  TGClass_EGIS_LayerADC* wms = Map->PrepareWMSLayer(QStringLiteral("http://127.0.0.1:9/wms"), QStringLiteral("Topo"),
                                                    QStringLiteral("topo"), QString(), 3857);
  ASSERT_NE(wms, nullptr) << wms;
  // Each parameter is one line of name, equals sign and value, ended by CR LF, in the order LAYER,
  // PATH, EPSG.
  EXPECT_EQ(wms->SpecialParams()->ParamString(),
            QStringLiteral("LAYER=topo\r\nPATH=http://127.0.0.1:9/wms\r\nEPSG=3857\r\n"));
  EXPECT_EQ(wms->ADC_ID(), 0u);
  // The name, layer and format all differ from the first call and the address differs only in its
  // case. The call still gives no layer, so the address alone, compared without case, marks a
  // service as present.
  EXPECT_EQ(Map->PrepareWMSLayer(QStringLiteral("HTTP://127.0.0.1:9/WMS"), QStringLiteral("Again"),
                                 QStringLiteral("x"), QStringLiteral("image/png"), 3857),
            nullptr);
  EXPECT_EQ(Map->EGIS_Layers()->LayerCount(), 1);
  EXPECT_TRUE(Map->HasWebLayer());

  auto config = TGClass_EGIS_TMSConfig::CreateRoot();
  config->SetServiceName(QStringLiteral("Tiles"));
  config->SetServiceConfigString(QStringLiteral("[TatukGIS Layer]\r\nUrl1=http://127.0.0.1:9/tiles/\r\n"));
  ASSERT_NE(Map->PrepareTMSLayer(*config, UseThreadLoading), nullptr);
  // Only the name changes; the configuration text with the address stays. The layer is refused all
  // the same, and the error names the layer already in the map, "Tiles", not the name tried now.
  // Here the refusal is an exception, while a repeated WMS address gives null.
  config->SetServiceName(QStringLiteral("Other name"));
  try {
    Map->PrepareTMSLayer(*config, UseThreadLoading);
    FAIL() << "a second layer of the same service";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), ResStrFmt(QX_TMSAlreadyInMap, {QStringLiteral("Tiles")}));
  }
  EXPECT_EQ(Map->EGIS_Layers()->LayerCount(), 2);

  // The tile service's configuration of a new map without a viewer.
  auto fresh = TGClass_EGIS_Map::CreateRoot();
  // This map is never rendered, so the default tile layer exists with its settings but without a
  // kit layer, and the code passed here becomes the map's system.
  fresh->MapsManager_PrepareDefaultsNonVisual(true, 3857);
  ASSERT_EQ(fresh->EGIS_Layers()->LayerCount(), 1);
  auto* osm = static_cast<TGClass_EGIS_LayerADC*>(fresh->GetLayer(0));
  EXPECT_EQ(osm->LayerBasic()->GetLayerType(), lt_TMS);
  EXPECT_EQ(osm->TatukLayer(), nullptr) << "not built";
  EXPECT_EQ(fresh->MapSettings()->EPSGCode(), 3857u);

  // A layer whose build fails (here on its worker: the file is not there) is shown through the
  // protocol handler and discarded.
  QStringList shown;
  // The handler writes into local lists of this test, so it has to be taken off again before they
  // go out of scope. It stays on until the wait below has ended, because a failure on the worker
  // is shown only when the event loop delivers it.
  QuarloUIBridge().SetUIOnShowProtokoll([&](TStringList& lines, const QString& caption, const QString& comment) {
    shown << caption << comment << lines[0];
  });
  // The call may already fail and give null, with the layer gone, or it gives a layer whose worker
  // fails later. In the second case the count falls back to 2 once the failure is delivered; after
  // that the returned pointer must not be used.
  if (Map->PrepareADOLayer(QStringLiteral("/data/old.mdb"), QStringLiteral("Wells"))) {
    EXPECT_TRUE(WaitFor([&] { return Map->EGIS_Layers()->LayerCount() == 2; }));
  }
  QuarloUIBridge().SetUIOnShowProtokoll(nullptr);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Error"), QStringLiteral("Maps module"),
                                ResStrFmt(4876, {QStringLiteral("Wells")})}));
  EXPECT_EQ(Map->EGIS_Layers()->LayerCount(), 2);
}

// An Access table as a map layer, read through the ODBC driver as the map's ADO preparation
// names it: one shape a row, a point from X and Y (none without them), the other columns the
// layer's fields with their values (a Yes/No column a Boolean field of its values); a table
// the file lacks, or one without a whole pair of coordinates (none, XCOORD alone, YCOORD
// alone), is refused with its reason and the layer discarded.
TEST_F(GISMapLoading, AnAccessTableIsALayerOfItsRows) {
  using namespace jetfile;
  // The tables are picked so that each takes one path of the reader: coordinates in X and Y,
  // geometry as text, a table with no place at all, a cut-off geometry, and a single coordinate
  // column of either kind.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("wells.mdb"));
  // The rows cover letters outside ASCII, a negative whole number and, in the last row, nulls for
  // the depth and both coordinates. The Yes/No values run true, false, true, so a column read with
  // one value for all rows would be noticed.
  const TTable wells{QStringLiteral("Wells"),
                     {{QStringLiteral("NAME"), TColumnKind::Text, 40},
                      {QStringLiteral("NR"), TColumnKind::Long},
                      {QStringLiteral("DEPTH"), TColumnKind::Double},
                      {QStringLiteral("X"), TColumnKind::Double},
                      {QStringLiteral("Y"), TColumnKind::Double},
                      {QStringLiteral("DRY"), TColumnKind::YesNo}},
                     {{QStringLiteral("B 1 \u00d6lm\u00fchle"), 1, 12.5, 3500000.5, 5800000.25, true},
                      {QStringLiteral("B 2"), -2, 7.25, 3500100.0, 5800050.0, false},
                      {QStringLiteral("no place"), 3, QVariant(), QVariant(), QVariant(), true}}};
  const TTable notes{QStringLiteral("Notes"), {{QStringLiteral("TEXT"), TColumnKind::Text, 20}}, {{QStringLiteral("a")}}};
  // A rectangle 10 wide and 5 high with its own identifier 7. As the table has a single row, an
  // identifier counted from the rows would be 1, so the two sources can be told apart.
  const TTable zones{QStringLiteral("Zones"),
                     {{QStringLiteral("GIS_UID"), TColumnKind::Long}, {QStringLiteral("GEOMETRY"), TColumnKind::Text, 200},
                      {QStringLiteral("ZONE"), TColumnKind::Text, 10}},
                     {{7, QStringLiteral("POLYGON((0 0, 10 0, 10 5, 0 5, 0 0))"), QStringLiteral("A")}}};
  const TTable broken{QStringLiteral("Broken"), {{QStringLiteral("WKT"), TColumnKind::Text, 50}},
                      {{QStringLiteral("POLYGON((0 0, 1")}}};
  const TTable eastOnly{QStringLiteral("EastOnly"),
                        {{QStringLiteral("NAME"), TColumnKind::Text, 10}, {QStringLiteral("XCOORD"), TColumnKind::Double}},
                        {{QStringLiteral("a"), 3500000.0}}};
  const TTable northOnly{QStringLiteral("NorthOnly"),
                         {{QStringLiteral("YCOORD"), TColumnKind::Double}, {QStringLiteral("NAME"), TColumnKind::Text, 10}},
                         {{5800000.0, QStringLiteral("b")}}};
  {
    // The inner block closes the file at its end. The written bytes are then in the file before
    // the driver opens it by its path.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteJet4File({wells, notes, zones, broken, eastOnly, northOnly}));
  }
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  QStringList errors;
  // Collects the lines of a failure so that the assertion on the returned layer can print them. It
  // is taken off right after the call, and a later failure is read from the layer's own error
  // stack.
  QuarloUIBridge().SetUIOnShowProtokoll([&](TStringList& lines, const QString&, const QString&) {
    for (int i = 0; i < lines.Count(); ++i) errors << lines[i];
  });
  TGClass_EGIS_LayerADC* layer = Map->PrepareADOLayer(path, QStringLiteral("Wells"));
  QuarloUIBridge().SetUIOnShowProtokoll(nullptr);
  ASSERT_NE(layer, nullptr) << errors.join(u'\n').toStdString();
  // Waits for either outcome, a kit layer or an error. Waiting for the kit layer alone would let a
  // failed build run into the five-second limit and hide its reason.
  ASSERT_TRUE(WaitFor([&] { return layer->TatukLayer() != nullptr || !layer->ErrorStack().isEmpty(); }));
  ASSERT_TRUE(layer->ErrorStack().isEmpty()) << layer->ErrorText().toStdString();
  TGISLayerVector* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  QStringList names;
  QList<TGISFieldType> types;
  for (const TGISField& f : kit->Fields) {
    names << f.Name;
    types << f.Type;
  }
  EXPECT_EQ(names, (QStringList{QStringLiteral("NAME"), QStringLiteral("NR"), QStringLiteral("DEPTH"), QStringLiteral("X"),
                                QStringLiteral("Y"), QStringLiteral("DRY")}));
  EXPECT_EQ(types, (QList<TGISFieldType>{TGISFieldType::String, TGISFieldType::Number, TGISFieldType::Float,
                                         TGISFieldType::Float, TGISFieldType::Float, TGISFieldType::Boolean}));
  // The row without coordinates still becomes a shape with its attributes and no parts, so code
  // that goes over the shapes must look at Parts before it reads a first point.
  ASSERT_EQ(kit->Shapes.size(), 3);
  const TGISShape& first = kit->Shapes[0];
  // The table has no GIS_UID column, and the first row gets 1. The Zones table below has the
  // column, and there its value is taken.
  EXPECT_EQ(first.Uid, 1);
  EXPECT_EQ(first.ShapeType, TGISShapeType::Point);
  ASSERT_EQ(first.Parts.size(), 1);
  EXPECT_EQ(first.Parts[0], (QVector<QPointF>{QPointF(3500000.5, 5800000.25)}));
  EXPECT_EQ(first.Values[0].toString(), QStringLiteral("B 1 \u00d6lm\u00fchle"));
  EXPECT_EQ(first.Values[1].toLongLong(), 1);
  EXPECT_DOUBLE_EQ(first.Values[2].toDouble(), 12.5);
  EXPECT_EQ(kit->Shapes[1].Values[1].toLongLong(), -2);
  EXPECT_DOUBLE_EQ(kit->Shapes[1].Values[2].toDouble(), 7.25);
  const TGISShape& last = kit->Shapes[2];
  EXPECT_TRUE(last.Parts.isEmpty()) << "a row without coordinates has no geometry";
  EXPECT_EQ(last.Values[0].toString(), QStringLiteral("no place"));
  EXPECT_TRUE(last.Values[2].isNull());
  // The Yes/No column: each row's own value.
  QList<QVariant> dry;
  for (const TGISShape& s : kit->Shapes) dry << s.Values[5];
  EXPECT_EQ(dry, (QList<QVariant>{true, false, true}));
  // The extent comes from the two located rows: the smaller x and y from the first, the larger
  // from the second. Had the row without a place entered as 0, both minimums would be 0.
  EXPECT_DOUBLE_EQ(kit->Extent.XMin, 3500000.5);
  EXPECT_DOUBLE_EQ(kit->Extent.YMin, 5800000.25);
  EXPECT_DOUBLE_EQ(kit->Extent.XMax, 3500100.0);
  EXPECT_DOUBLE_EQ(kit->Extent.YMax, 5800050.0);
  // Drawn: a red marker at each located row, read back by ImageMagick (one map unit a pixel,
  // the first point at 50,150, the second at 150,100).
  kit->Look.BrushColor = QColor(255, 0, 0);
  kit->Look.PenColor = QColor(255, 0, 0);
  kit->Look.MarkerSize = -9;
  Viewer.SetViewSize(200, 200);
  // 200 map units over 200 pixels. The first point lies 50.5 units from the left and 5800150 -
  // 5800000.25 = 149.75 from the top, the second 150 and 100; pixel rows count downwards while
  // northings grow upwards.
  Viewer.SetVisibleExtent({3499950.0, 5799950.0, 3500150.0, 5800150.0});
  const QString drawn = SaveGISPicture(TGISRenderer::Render(Viewer), QStringLiteral("gis-access-table-layer"));
  ASSERT_FALSE(drawn.isEmpty());
  EXPECT_EQ(MagickPixel(drawn, 50, 150), QStringLiteral("255,0,0"));
  EXPECT_EQ(MagickPixel(drawn, 150, 100), QStringLiteral("255,0,0"));
  // A pixel away from both markers stays white, so a picture filled with red throughout would not
  // pass.
  EXPECT_EQ(MagickPixel(drawn, 100, 50), QStringLiteral("255,255,255"));

  // Geometry from well-known text, the shape id from GIS_UID (neither is a field).
  TGClass_EGIS_LayerADC* zoneLayer = Map->PrepareADOLayer(path, QStringLiteral("Zones"));
  ASSERT_NE(zoneLayer, nullptr);
  ASSERT_TRUE(WaitFor([&] { return zoneLayer->TatukLayer() != nullptr || !zoneLayer->ErrorStack().isEmpty(); }));
  TGISLayerVector* zoneKit = zoneLayer->AsVectorLayer();
  ASSERT_NE(zoneKit, nullptr) << zoneLayer->ErrorText().toStdString();
  // The identifier and geometry columns are taken out of the attributes, which leaves ZONE alone
  // at index 0. Code that needs an attribute has to find it by name, as its position can differ
  // from the table's column.
  ASSERT_EQ(zoneKit->Fields.size(), 1);
  EXPECT_EQ(zoneKit->Fields[0].Name, QStringLiteral("ZONE"));
  ASSERT_EQ(zoneKit->Shapes.size(), 1);
  EXPECT_EQ(zoneKit->Shapes[0].Uid, 7);
  EXPECT_EQ(zoneKit->Shapes[0].ShapeType, TGISShapeType::Polygon);
  EXPECT_DOUBLE_EQ(zoneKit->Extent.XMax, 10.0);
  EXPECT_DOUBLE_EQ(zoneKit->Extent.YMax, 5.0);

  // Refused: a table the file lacks, a name that would change the statement, a table without
  // coordinates, a text that is no geometry.
  const struct {
    // The table asked for and the reason expected. The second name holds a bracket and a
    // condition; it has to be taken as one table name that does not exist, not as part of the
    // statement. The last reason carries the row number, the table and the text that could not be
    // read.
    const char* Table;
    QString Reason;
  } refused[] = {{"Boreholes", ResStrFmt(20116, {QStringLiteral("Boreholes")})},
                 {"Wells] WHERE NR = 1 --", ResStrFmt(20116, {QStringLiteral("Wells] WHERE NR = 1 --")})},
                 {"Notes", ResStrFmt(20785, {QStringLiteral("Notes")})},
                 {"EastOnly", ResStrFmt(20785, {QStringLiteral("EastOnly")})},
                 {"NorthOnly", ResStrFmt(20785, {QStringLiteral("NorthOnly")})},
                 {"Broken", ResStrFmt(20786, {QStringLiteral("1"), QStringLiteral("Broken"), QStringLiteral("POLYGON((0 0, 1")})}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.Table);
    QStringList shown;
    QuarloUIBridge().SetUIOnShowProtokoll([&](TStringList& lines, const QString&, const QString&) {
      for (int i = 0; i < lines.Count(); ++i) shown << lines[i];
    });
    // The count before the attempt is the one to return to, since the good layers added above stay
    // in the map.
    const qint32 before = Map->EGIS_Layers()->LayerCount();
    TGClass_EGIS_LayerADC* bad = Map->PrepareADOLayer(path, QString::fromLatin1(r.Table));
    if (bad) {
      // A refusal may come inside the call or later from the worker. In the later case the layer
      // is in the map for a while, and the wait ends when it has been discarded, so "bad" is
      // tested for null and not used again.
      EXPECT_TRUE(WaitFor([&] { return Map->EGIS_Layers()->LayerCount() == before; }));
    }
    QuarloUIBridge().SetUIOnShowProtokoll(nullptr);
    EXPECT_EQ(Map->EGIS_Layers()->LayerCount(), before);
    ASSERT_FALSE(shown.isEmpty());
    // The general message that names the layer comes first. The reason may stand on a later line,
    // so it is looked for in the whole list.
    EXPECT_EQ(shown[0], ResStrFmt(4876, {QString::fromLatin1(r.Table)}));
    EXPECT_TRUE(shown.contains(r.Reason)) << shown.join(u'\n').toStdString();
  }
}

TEST(GISMapLoadingServices, DescriptionsOfTheWebServices) {
  Register();
  using L = TEGISLoaderADC;
  // WMS: the values are query items, a hostile layer name cannot add one.
  const QString wms = L::WebServiceDescription(
      lt_WMS, QStringLiteral("PATH=https://maps.example/wms?MAP=a\r\nLAYER=roads&REQUEST=GetCapabilities\r\nEPSG=25832\r\n"),
      QString());
  // The address already has a query, so the service's own items are joined with "&" and not with a
  // second "?". The address's item MAP=a is kept.
  EXPECT_TRUE(wms.startsWith(QStringLiteral("WMS:https://maps.example/wms?MAP=a&SERVICE=WMS&"))) << wms.toStdString();
  EXPECT_TRUE(wms.contains(QStringLiteral("LAYERS=roads%26REQUEST%3DGetCapabilities&"))) << wms.toStdString();
  // In the layer name "&" has become %26 and "=" has become %3D, so the name's REQUEST no longer
  // reads as "REQUEST=". The one hit is the item that the description adds itself.
  EXPECT_EQ(wms.count(QStringLiteral("REQUEST=")), 1);
  EXPECT_TRUE(wms.contains(QStringLiteral("SRS=EPSG:25832")));
  // WMTS: "Layer" only with a ";", its part before it.
  struct {
    // In the first row the part before the semicolon, "base", is passed on and "style" appears
    // nowhere in the result. The second row has no semicolon, and its layer name is left out of
    // the description altogether.
    const char* layer;
    const char* expected;
  } wmts[] = {{"Layer=base;style", "WMTS:https://t.example/cap.xml,layer=base,tilematrixset=g"},
              {"Layer=base", "WMTS:https://t.example/cap.xml,tilematrixset=g"}};
  for (const auto& row : wmts)
    EXPECT_EQ(L::WebServiceDescription(lt_WMTS,
                                       QStringLiteral("Path=https://t.example/cap.xml\r\n") + QLatin1String(row.layer) +
                                           QStringLiteral("\r\nTileMatrixSet=g"),
                                       QString()),
              QLatin1String(row.expected));
  // Tile services: placeholders or the standard tail, the address escaped for the XML form.
  const QString tms = L::WebServiceDescription(lt_TMS, QStringLiteral("Url1=http://127.0.0.1:8/t/{z}/{x}/{y}.png?k=a&b\r\n"), QString());
  // Two changes are traced here: {z} becomes ${z}, and likewise x and y, while the "&" of the
  // query becomes &amp; because the address stands inside an XML element.
  EXPECT_TRUE(tms.contains(QStringLiteral("<ServerUrl>http://127.0.0.1:8/t/${z}/${x}/${y}.png?k=a&amp;b</ServerUrl>")))
      << tms.toStdString();
  EXPECT_TRUE(L::WebServiceDescription(lt_TMS, TGClass_EGIS_TMSConfig::GetTMSConfigString(), QString())
                  .contains(QStringLiteral("/osm/${z}/${x}/${y}.png</ServerUrl>")));
  // Only web addresses.
  for (const QString& params : {QStringLiteral("Url1=file:///etc/passwd"), QStringLiteral("Url1=/vsicurl/x"),
                                QStringLiteral("Url1=")}) {
    SCOPED_TRACE(params.toStdString());
    EXPECT_THROW(L::WebServiceDescription(lt_TMS, params, QString()), EQuarloError);
  }
  EXPECT_THROW(L::WebServiceDescription(lt_WMS, QStringLiteral("PATH=ftp://x/wms"), QString()), EQuarloError);
  // The name is found without regard to case, and the line is split at its first equals sign only,
  // so a value such as an address with a query keeps its later ones.
  EXPECT_EQ(L::ParamValue(QStringLiteral("a=1\r\nPATH=x=y\r\n"), QStringLiteral("path")), QStringLiteral("x=y"));
}

TEST(GISMapLoadingServices, DocumentLayerRules) {
  Register();
  // The type is accepted in lower and in mixed case. Being a document type for maps and being a
  // load type are two separate questions, asked by two functions, so a new kind has to be
  // considered in both.
  EXPECT_TRUE(IsEGISMapDocumentType(QStringLiteral("dxf")));
  EXPECT_TRUE(IsEGISMapDocumentType(QStringLiteral("GeoJSON")));
  EXPECT_FALSE(IsEGISMapDocumentType(QStringLiteral("QGF")));
  EXPECT_FALSE(IsEGISDocumentLoadType(lt_MIF));
  EXPECT_FALSE(IsEGISDocumentLoadType(lt_KML));
  EXPECT_TRUE(IsEGISDocumentLoadType(lt_WMTS));
  auto map = TGClass_EGIS_Map::CreateRoot();
  auto* layer = AddItemOf<TGClass_EGIS_LayerADC>(map->EGIS_Layers());
  auto doc = TGClass_DocumentItem::CreateRoot();
  doc->SetADC_TYPE(QStringLiteral("DXF"));
  doc->SetADC_NAME(QStringLiteral("Site plan"));
  map->SetLayerADCInfo(layer, *doc, QString());
  EXPECT_EQ(layer->LayerBasic()->GetLayerType(), lt_SHP) << "DXF has no row of its own";
  EXPECT_EQ(layer->DisplayName(), QStringLiteral("Site plan"));
  // Renumbering: only the number the map names changes.
  auto info = TGClass_DocumentLinksChangeInfo::CreateRoot();
  // The map goes from old number to new number as text, here from 5 to 50. The layer is first
  // given 4, which is not in it and stays; with 5 it is changed, this time through the map, which
  // hands the change on to its layers.
  info->GetADCIDMap()->SetValue(QStringLiteral("5"), QStringLiteral("50"));
  layer->SetADC_ID(4);
  layer->ChangeInternalDocumentLinks(info.get());
  EXPECT_EQ(layer->ADC_ID(), 4u);
  layer->SetADC_ID(5);
  map->ChangeInternalDocumentLinks(info.get());
  EXPECT_EQ(layer->ADC_ID(), 50u);
  // A map without a database cannot read a document: the error leaves the build.
  EXPECT_THROW(layer->BuildLayer(UseCompleteLoading), EQuarloError);
}

// A viewer fed by a thread that serves files of a folder over HTTP on 127.0.0.1.
class TFileServerThread : public QThread {
 public:
  explicit TFileServerThread(QString ARoot) : FRoot(std::move(ARoot)) {}
  // Blocks until run has published the port, so it may be called only after start: without a
  // running thread the value stays 0 and the loop does not end.
  quint16 Port() {
    while (FPort.loadAcquire() == 0) QThread::msleep(5);
    return quint16(FPort.loadAcquire());
  }
  // Counted in the server's thread and read in the test's, hence atomic. The order of the
  // increments against other data does not matter, as the test reads the number after the thread
  // has ended.
  QAtomicInt Requests;

 protected:
  void run() override {
    // The peer is made inside run and not in the constructor, so it belongs to this thread, is
    // served by the exec call below and is destroyed when exec returns.
    TLocalHttpPeer peer([this](const TPeerRequest& r) {
      Requests.fetchAndAddRelaxed(1);
      // The part after "?" is cut off, since what remains is used as a file path below the root
      // folder.
      const QString path = QString::fromLatin1(r.Target).section(u'?', 0, 0);
      QFile f(FRoot + path);
      // A path with ".." is turned down before the file is opened, because it could lead out of
      // the folder. A file that does not exist gets the same 404.
      if (path.contains(QStringLiteral("..")) || !f.open(QIODevice::ReadOnly)) return HttpReply(404, "none");
      return HttpReply(200, f.readAll(), "Content-Type: image/png\r\n");
    });
    // Published only after the peer exists. The release here pairs with the acquire in Port, so a
    // thread that sees a number other than 0 can connect to it.
    FPort.storeRelease(peer.Port());
    exec();
  }

 private:
  QString FRoot;
  // 0 stands for "not listening yet"; Port waits for it to change.
  QAtomicInt FPort{0};
};

TEST(GISMapLoadingServices, TileServiceDrawsTheTilesOfALocalServer) {
  Register();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // 200 x 200 pixels over 20 km in web mercator: blue on the left, green on the right.
  QImage picture(200, 200, QImage::Format_RGB32);
  picture.fill(QColor(0, 0, 255));
  {
    QPainter p(&picture);
    p.fillRect(100, 0, 100, 200, QColor(0, 200, 0));
  }
  ASSERT_TRUE(picture.save(dir.filePath("src.png")));
  // The four numbers are the upper left and the lower right corner. 20000 m over 200 pixels make
  // 100 m a pixel, and the blue and green halves meet at x 1010000.
  RunGISTool("gdal_translate", {"-of", "GTiff", "-a_srs", "EPSG:3857", "-a_ullr", "1000000", "6020000", "1020000",
                                "6000000", dir.filePath("src.png"), dir.filePath("src.tif")});
  // With --xyz the tile rows are numbered from the north, as in the addresses ending in z, x and
  // y; without it they are numbered from the south and the wrong rows would be fetched. The
  // highest level cut here, 10, is the MaxLevel given to the layer below.
  RunGISTool("gdal2tiles.py", {"--xyz", "-q", "-z", "8-10", "-w", "none", dir.filePath("src.tif"), dir.filePath("tiles")});
  ASSERT_TRUE(QFileInfo::exists(dir.filePath("tiles/10")));

  TFileServerThread server(dir.path());
  server.start();
  const quint16 port = server.Port();
  auto map = TGClass_EGIS_Map::CreateRoot();
  TGISViewer viewer;
  viewer.SetViewSize(200, 200);
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  auto config = TGClass_EGIS_TMSConfig::CreateRoot();
  config->SetServiceName(QStringLiteral("Local tiles"));
  config->SetServiceConfigString(
      QStringLiteral("[TatukGIS Layer]\r\nStorage=WEBTILES\r\nUrl1=http://127.0.0.1:%1/tiles/\r\nFormat=png\r\nMaxLevel=10\r\n")
          .arg(port));
  // Complete loading has the layer built when the call returns, so its errors and its kit layer
  // are read at once without spinning the event loop.
  TGClass_EGIS_LayerADC* layer = map->PrepareTMSLayer(*config, UseCompleteLoading);
  ASSERT_NE(layer, nullptr);
  ASSERT_FALSE(layer->HasLoadErrors()) << layer->ErrorText().toStdString();
  EXPECT_EQ(layer->TatukLayer()->EPSG, 3857);
  EXPECT_EQ(map->ActiveKitLayer(), layer->TatukLayer());
  // 30000 m over 200 pixels make 150 m a pixel. The picture begins 5000 m from the left, at pixel
  // 33, its colours meet at 15000 m, pixel 100, and it ends at pixel 167; so 60 is blue, 140
  // green, and 10 and 190 lie outside.
  viewer.SetVisibleExtent({995000, 5995000, 1025000, 6025000});
  const QImage image = TGISRenderer::Render(viewer);
  // The tiles are fetched while the picture is drawn, so the server may stop only after Render.
  // The wait is needed as well: a QThread must not be destroyed while it is still running.
  server.quit();
  server.wait();
  const QString png = SaveGISPicture(image, QStringLiteral("gis_map_tiles"));
  ASSERT_FALSE(png.isEmpty());
  // Shows that the colours came over HTTP from this server and not from somewhere else, such as
  // tiles kept from an earlier run.
  EXPECT_GT(server.Requests.loadRelaxed(), 0);
  // The view is 30 km wide: the tiles' picture from pixel 33 to 167; blue left, green right,
  // white outside (the transparent part of the tiles).
  EXPECT_EQ(MagickPixel(png, 60, 100), QStringLiteral("0,0,255"));
  EXPECT_EQ(MagickPixel(png, 140, 100), QStringLiteral("0,200,0"));
  EXPECT_EQ(MagickPixel(png, 10, 100), QStringLiteral("255,255,255"));
  EXPECT_EQ(MagickPixel(png, 190, 190), QStringLiteral("255,255,255"));
}

// Documents of a project database as layers.
class GISMapDocumentLayers : public LivePreparedDatabaseTest {
 protected:
  // Stores a document in the prepared database and gives its number. The item takes ownership of
  // the data stream and also needs the size set by itself. The number is read after the add,
  // because the item is new and none is assigned to it here.
  qint32 AddDocument(const QString& type, const QString& name, const QByteArray& data) {
    auto item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(type);
    item->SetADC_NAME(name);
    item->SetADCLink_DatabaseName(QStringLiteral("LIVE"));
    item->SetADCLink_PRJID(QStringLiteral("PRJ001"));
    item->SetADCLink_INVID(QStringLiteral("PROJECT"));
    item->ADC_DATA = std::make_unique<TQuarloStream>(data);
    item->SetADC_SIZE(qint32(data.size()));
    FDB->DOCUMENTS_AddDocument(*item, true);
    return item->ADC_ID();
  }
};

TEST_P(GISMapDocumentLayers, DocumentsLoadInTheBackgroundAndDrawInCollectionOrder) {
  // A skip inside a helper leaves only that helper, so the test has to look for it and return by
  // itself; otherwise it would go on without a database.
  PrepareLive(false);
  if (IsSkipped()) return;
  Register();
  FDB->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto in = [&](const char* n) { return dir.filePath(QLatin1String(n)); };
  // A polygon (shape file, zipped with its companions), a line (DXF) and a red image
  // (GeoTIFF), all in EPSG 31467 over one square kilometre.
  WriteGISFile(in("area.geojson"),
               R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"INVID":"B1"},
"geometry":{"type":"Polygon","coordinates":[[[3500000,5500000],[3500500,5500000],[3500500,5500500],[3500000,5500500],[3500000,5500000]]]}}]})");
  RunGISTool("ogr2ogr", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:31467", in("area.shp"), in("area.geojson")});
  // The -j switch stores the files without their folders, so the companions lie side by side at
  // the top of the archive. A shape file is spread over several files, while a document holds one
  // block of data, hence the archive.
  RunGISTool("zip", {"-q", "-j", in("area.zip"), in("area.shp"), in("area.shx"), in("area.dbf"), in("area.prj")});
  WriteGISFile(in("line.geojson"),
               R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"Layer":"L"},
"geometry":{"type":"LineString","coordinates":[[3500000,5500750],[3501000,5500750]]}}]})");
  RunGISTool("ogr2ogr", {"-f", "DXF", in("line.dxf"), in("line.geojson")});
  QImage red(100, 100, QImage::Format_RGB32);
  red.fill(QColor(255, 0, 0));
  ASSERT_TRUE(red.save(in("red.png")));
  // 400 m by 400 m over 100 pixels each way, to the right of the polygon and below the line, so
  // that the three documents do not cover one another and each can be checked by its own pixel.
  RunGISTool("gdal_translate", {"-of", "GTiff", "-a_srs", "EPSG:31467", "-a_ullr", "3500600", "5500400", "3501000",
                                "5500000", in("red.png"), in("red.tif")});
  const qint32 shp = AddDocument(QStringLiteral("SHP"), QStringLiteral("Area"), ReadGISFile(in("area.zip")));
  const qint32 dxf = AddDocument(QStringLiteral("DXF"), QStringLiteral("Line"), ReadGISFile(in("line.dxf")));
  const qint32 tif = AddDocument(QStringLiteral("TIF"), QStringLiteral("Image"), ReadGISFile(in("red.tif")));

  auto map = TGClass_EGIS_Map::CreateRoot();
  map->SetCurrentDB(FDB);
  map->MapSettings()->SetEPSGCode(31467);
  TLoadLog log;
  log.Attach(*map);
  QList<TGClass_EGIS_LayerADC*> layers;
  // The layers are added in another order than the documents were stored: image, area, line
  // against area, line, image. An order by document number would thus be noticed in the comparison
  // with the viewer below.
  for (qint32 id : {tif, shp, dxf}) {
    auto item = FDB->DOCUMENTS_ReadDocumentItem(id);
    auto* layer = AddItemOf<TGClass_EGIS_LayerADC>(map->EGIS_Layers());
    map->SetLayerADCInfo(layer, *item, id == shp ? QStringLiteral("[TatukGIS Layer]\r\nArea.Color=$00FF00\r\n") : QString());
    layers << layer;
  }
  // The colour digits run blue, green, red: $FF0000 is expected as blue in the picture, and
  // $00FF00 for the area as green. This configuration is set on the layer directly, the area's is
  // handed in with the document.
  layers[2]->LayerBasic()->SetLayerConfigString(QStringLiteral("[TatukGIS Layer]\r\nLine.Color=$FF0000\r\nLine.Width=-3\r\n"));
  TGISViewer viewer;
  map->RenderMap(&viewer, nullptr, UseThreadLoading);
  // The workers may already be done, but their reports wait for the event loop, which does not run
  // before WaitFor. That makes the count of 0 certain to be read here and not a matter of speed.
  EXPECT_EQ(log.Loaded, 0) << "RenderMap returns before the background loads report";
  EXPECT_TRUE(layers[0]->IsLoading());
  ASSERT_TRUE(WaitFor([&] { return log.Loaded > 0; }));
  EXPECT_EQ(log.Loaded, 1);
  EXPECT_EQ(log.ProgressAtLoaded.size(), 3) << "OnMapLoaded follows the third report";
  EXPECT_EQ(log.ProgressAtLoaded.last(), (QPair<qint32, qint32>(3, 3)));
  for (TGClass_EGIS_LayerADC* layer : layers) {
    SCOPED_TRACE(layer->DisplayName().toStdString());
    EXPECT_FALSE(layer->HasLoadErrors()) << layer->ErrorText().toStdString();
    EXPECT_FALSE(layer->FileName().isEmpty());
  }
  EXPECT_EQ(layers[2]->LayerBasic()->GetLayerType(), lt_SHP) << "the DXF document";
  EXPECT_EQ(layers[1]->GetObjIDFieldname(), QStringLiteral("INVID"));
  ASSERT_EQ(viewer.Items().size(), 3);
  // The workers can finish in any order, so the viewer's order has to come from the collection and
  // not from the arrival of the results.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(viewer.Items()[i], layers[i]->TatukLayer()) << "collection order at " << i;
  EXPECT_EQ(viewer.EPSG(), 31467);

  viewer.SetViewSize(220, 220);
  // 1100 m over 220 pixels. Pixel (170, 160) is x 3499950 + 850 = 3500800 and y 5501050 - 800 =
  // 5500250, inside the image; (60, 160) is x 3500250, inside the polygon; row 60 is y 5500750,
  // the line; row 20 is y 5500950, above everything.
  viewer.SetVisibleExtent({3499950, 5499950, 3501050, 5501050});
  const QImage image = TGISRenderer::Render(viewer);
  const QString png = SaveGISPicture(image, QStringLiteral("gis_map_documents"));
  ASSERT_FALSE(png.isEmpty());
  // 5 m per pixel: the image at x 3500600..3501000, y 5500000..5500400; the polygon at
  // 3500000..3500500 (drawn over nothing); the line at y 5500750.
  EXPECT_EQ(MagickPixel(png, 170, 160), QStringLiteral("255,0,0")) << "the image";
  EXPECT_EQ(MagickPixel(png, 60, 160), QStringLiteral("0,255,0")) << "the polygon's fill";
  EXPECT_EQ(MagickPixel(png, 100, 60), QStringLiteral("0,0,255")) << "the line";
  EXPECT_EQ(MagickPixel(png, 100, 20), QStringLiteral("255,255,255"));

  // A missing document and a damaged one: error layers with two lines, the load still ends.
  const qint32 damaged = AddDocument(QStringLiteral("SHP"), QStringLiteral("Damaged"), QByteArray("not a shape file"));
  // This layer is set up by hand with a number that the database does not have, since there is no
  // document item to take its settings from.
  auto* missing = AddItemOf<TGClass_EGIS_LayerADC>(map->EGIS_Layers());
  missing->LayerBasic()->SetDisplayName(QStringLiteral("Missing"));
  missing->SetADC_ID(999999);
  auto item = FDB->DOCUMENTS_ReadDocumentItem(damaged);
  auto* broken = AddItemOf<TGClass_EGIS_LayerADC>(map->EGIS_Layers());
  map->SetLayerADCInfo(broken, *item, QString());
  map->RenderMap(&viewer, nullptr, UseThreadLoading);
  // The log was not reset, so the second run is complete at 2. The whole map is loaded again, with
  // the three good layers among the five.
  ASSERT_TRUE(WaitFor([&] { return log.Loaded == 2; }));
  // The stack starts with the general message, and the reason follows. For the missing document
  // both lines are known; for the damaged one the reason depends on the tool that reads it, so
  // only the first line and the least number are checked.
  EXPECT_EQ(missing->ErrorStack(),
            (QStringList{missing->MsgLoadError(), ResStrFmt(QX_DocumentNotFound, {999999})}));
  ASSERT_GE(broken->ErrorStack().size(), 2);
  EXPECT_EQ(broken->ErrorStack()[0], broken->MsgLoadError());
  QStringList errors;
  map->GetMapLoadErrors(errors);
  // Two failed layers with one separator between them. The three layers that load add no entry.
  EXPECT_EQ(errors.size(), 3);
  EXPECT_EQ(viewer.Items().size(), 3) << "the failed layers have no kit layer";

  // A background load cancelled: one report with 20291, the worker's result dropped.
  auto* late = AddItemOf<TGClass_EGIS_LayerADC>(map->EGIS_Layers());
  map->SetLayerADCInfo(late, *FDB->DOCUMENTS_ReadDocumentItem(tif), QString());
  int reports = 0;
  // The handler is set on the layer itself, and the layer is built directly, not by the map, so
  // this counts the reports of this one load.
  late->OnLayerLoaded = [&](TGClass_EGIS_LayerElementar*) { ++reports; };
  late->BuildLayer(UseThreadLoading);
  // Cancelling reports at once in the calling thread: the count is 1 before an event has been
  // handled.
  late->CancelLoading();
  EXPECT_EQ(reports, 1);
  // The entry at 1 follows the general load message. The call to value gives an empty text when
  // the stack is shorter, so the check fails without reading past the end.
  EXPECT_EQ(late->ErrorStack().value(1), ResStrFmt(QX_LayerLoadCancelled, {late->DisplayName()}));
  // The worker may still be running after the cancellation. It is waited for, and then the events
  // it may have posted are handled; only after both does a count still at 1 show that the late
  // result was ignored.
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(late->TatukLayer(), nullptr);

  // The layer as GeoJSON in the map's system, read back by ogrinfo.
  layers[1]->WEBMAP_LayerToJSON(in("web.json"));
  const QByteArray info = RunGISTool("ogrinfo", {"-al", "-so", in("web.json")});
  EXPECT_TRUE(info.contains("Feature Count: 1")) << info.toStdString();
  EXPECT_TRUE(info.contains("INVID")) << info.toStdString();
}

// The query layer from the rows of a table.
class GISQueryLayer : public ::testing::Test {
 protected:
  // The table and map are made anew for each test. Rendering is left to the test, because some of
  // them need the map's system or other layers set first.
  void SetUp() override {
    Register();
    Table = TGClass_Table::CreateRoot();
    Map = TGClass_EGIS_Map::CreateRoot();
  }
  TGClass_FieldDefs* Fields() const { return Table->TableStructure()->FieldDefs(); }
  // The values go in by position, in the order in which the test added its fields, so the fields
  // must be defined before the first row. A list shorter than the fields leaves the last ones
  // unset.
  void Row(std::initializer_list<QString> values) {
    TGClass_Record* r = Table->AppendRecord();
    int i = 0;
    for (const QString& v : values) r->SetValue(i++, v);
  }
  // Adds the layer and points it to the table without building it; the test calls BuildLayer
  // itself and can change the settings or the table before that. The name "Objects" turns up again
  // in an expected error text.
  TGClass_EGIS_LayerQuery* AddQueryLayer() {
    auto* layer = AddItemOf<TGClass_EGIS_LayerQuery>(Map->EGIS_Layers());
    layer->LayerBasic()->SetDisplayName(QStringLiteral("Objects"));
    layer->SetForeignTable(Table.get());
    return layer;
  }
  TQuarloPtr<TGClass_Table> Table;
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TGISViewer Viewer;
};

// The points cs2cs gives for easting-northing points of a system whose axes run northing
// first (as EPSG 31467 defines them) in one whose axes run easting first.
QList<QPointF> Cs2cs(const QString& from, const QString& to, const QList<QPointF>& points) {
  QProcess p;
  p.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.6f"), from, QStringLiteral("+to"), to});
  // The points are kept as easting, northing, but the source system expects the northing first, so
  // y is written before x. Without the exchange the tool would convert another place.
  for (const QPointF& pt : points) p.write(QString::asprintf("%.6f %.6f\n", pt.y(), pt.x()).toLatin1());
  p.closeWriteChannel();
  EXPECT_TRUE(p.waitForFinished(30000));
  QList<QPointF> out;
  for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
    // The tool writes a third number, the height, which is not used, and the output ends with an
    // empty line, which the size check drops. If the tool fails, the list comes back short, so
    // callers check its size before using an index.
    const QList<QByteArray> parts = line.simplified().split(' ');
    if (parts.size() >= 2) out.append({parts[0].toDouble(), parts[1].toDouble()});
  }
  return out;
}

TEST_F(GISQueryLayer, TableRowsArePlacedWhereTheConverterToolPutsThem) {
  Fields()->AddDoubleFieldDef("XCOORD");
  Fields()->AddDoubleFieldDef("YCOORD");
  Fields()->AddIntFieldDef("EPSG");
  Fields()->AddTextFieldDef("INVID", 20);
  Fields()->AddTextFieldDef("%EGIS_SELECTION", 5);
  Row({"3500123.456", "5500321.987", "31467", "B1", "1"});
  Row({"3499000.25", "5501000.75", "31467", "B2", "0"});
  // Two rows test the border between "no place" and "place at zero": this one has a northing but
  // no easting and is dropped, the next has both as 0 and is kept. A test of the coordinates
  // against 0 would lose the second.
  Row({"", "5501000", "31467", "NOPLACE", "1"});
  Row({"0", "0", "0", "ORIGIN", "1"});
  Map->MapSettings()->SetEPSGCode(25832);
  // Two layers are in the map before the table layer, which thus becomes the third; its name
  // "TableLayer_3" is made from that count.
  AddSectionLayer(*Map, QStringLiteral("A"), 0);
  AddSectionLayer(*Map, QStringLiteral("B"), 100);
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  TGClass_EGIS_LayerQuery* layer = Map->PrepareQuarloQueryLayerFromTable(Table.get());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->DisplayName(), QStringLiteral("TableLayer_3"));
  // The layer gets this code even though the rows name their own system in the EPSG column. For
  // the placing, the row's code goes first, as the comparison with the converter tool shows.
  EXPECT_EQ(layer->LayerEPSGCode(), 3785u);
  EXPECT_EQ(layer->LayerBasic()->GetLayerType(), lt_QuarloQuery);
  EXPECT_FALSE(layer->HasLoadErrors()) << layer->ErrorText().toStdString();
  EXPECT_EQ(layer->StatementHash(), -1) << "no statement ran";
  TGISLayerVector* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  // With the third row gone, the shapes no longer have the index of their table row: shape 2 is
  // the fourth row, ORIGIN.
  ASSERT_EQ(kit->Shapes.size(), 3) << "the row without x is left out, the one at 0 kept";
  const QList<QPointF> expected =
      Cs2cs(QStringLiteral("EPSG:31467"), QStringLiteral("EPSG:25832"), {{3500123.456, 5500321.987}, {3499000.25, 5501000.75}});
  ASSERT_EQ(expected.size(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(kit->Shapes[i].Parts[0][0].x(), expected[i].x(), 0.001);
    EXPECT_NEAR(kit->Shapes[i].Parts[0][0].y(), expected[i].y(), 0.001);
  }
  // This row's system is 0, so there is nothing to convert from, and the point is expected exactly
  // as it stood in the table, without a tolerance.
  EXPECT_EQ(kit->Shapes[2].Parts[0][0], QPointF(0, 0));
  // "%EGIS_SELECTION" 0: the shape does not stay selected.
  kit->Shapes[1].IsSelected = true;
  // The flag is set first because the layer is told of a change that has already happened. It
  // answers by clearing the flag of a shape whose column says 0, so the shape has to be passed as
  // the one stored in the layer, not as a copy.
  layer->ShapeSelectionChanged(kit->Shapes[1]);
  EXPECT_FALSE(kit->Shapes[1].IsSelected);
  kit->Shapes[0].IsSelected = true;
  layer->ShapeSelectionChanged(kit->Shapes[0]);
  EXPECT_EQ(layer->SelectedObjectIDs(), QStringList{QStringLiteral("B1")});
}

TEST_F(GISQueryLayer, AClickOnAShapeTheQueryForbidsLeavesItOutOfTheSelection) {
  Fields()->AddDoubleFieldDef("XCOORD");
  Fields()->AddDoubleFieldDef("YCOORD");
  Fields()->AddTextFieldDef("INVID", 20);
  Fields()->AddTextFieldDef("%EGIS_SELECTION", 5);
  Row({"100", "100", "OPEN", "1"});
  Row({"300", "100", "LOCKED", "0"});
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  TGClass_EGIS_LayerQuery* layer = Map->PrepareQuarloQueryLayerFromTable(Table.get());
  ASSERT_NE(layer, nullptr);
  TGISLayerVector* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(kit->Shapes.size(), 2);
  // 400 by 200 pixels over 400 by 200 units, one unit a pixel. The two points are 200 pixels
  // apart, so a click on one cannot reach the other.
  Viewer.SetViewSize(400, 200);
  Viewer.SetVisibleExtent({0, 0, 400, 200});
  // The map's click (the viewer widget hands its left button press to it).
  Map->DoMouseDown(Qt::NoModifier, Viewer.MapToView(QPointF(300, 100)));
  EXPECT_FALSE(kit->Shapes[1].IsSelected);
  EXPECT_TRUE(layer->SelectedObjectIDs().isEmpty()) << layer->SelectedObjectIDs().join(u',').toStdString();
  // A plain click on the permitted shape selects it and lists its identifier. The same gesture on
  // the forbidden one left both the flag and the list empty, so the two are kept in step.
  Map->DoMouseDown(Qt::NoModifier, Viewer.MapToView(QPointF(100, 100)));
  EXPECT_TRUE(kit->Shapes[0].IsSelected);
  EXPECT_EQ(layer->SelectedObjectIDs(), QStringList{QStringLiteral("OPEN")});
  // Shift adds: the forbidden shape still stays out, the other one stays in.
  Map->DoMouseDown(Qt::ShiftModifier, Viewer.MapToView(QPointF(300, 100)));
  EXPECT_FALSE(kit->Shapes[1].IsSelected);
  EXPECT_EQ(layer->SelectedObjectIDs(), QStringList{QStringLiteral("OPEN")});
}

TEST_F(GISQueryLayer, RowsConvertedToTheMapsSystemAreSelectedByARectangle) {
  Fields()->AddDoubleFieldDef("XCOORD");
  Fields()->AddDoubleFieldDef("YCOORD");
  Fields()->AddIntFieldDef("EPSG");
  Fields()->AddTextFieldDef("INVID", 20);
  Row({"3500123.456", "5500321.987", "31467", "B1"});
  Row({"3499000.25", "5501000.75", "31467", "B2"});
  Map->MapSettings()->SetEPSGCode(25832);
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  TGClass_EGIS_LayerQuery* layer = Map->PrepareQuarloQueryLayerFromTable(Table.get());
  ASSERT_NE(layer, nullptr);
  TGISLayerVector* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(kit->Shapes.size(), 2);
  // The rows were converted to the map's system: the layer stands in it.
  EXPECT_EQ(kit->EPSG, 25832);
  // A rectangle over the whole view (the viewer widget hands its dragged rectangle to the map).
  Viewer.SetViewSize(400, 400);
  const TGIS_Extent& e = kit->Extent;
  // The margin of 500 units keeps both points well inside the dragged rectangle, which leaves out
  // only a few pixels at the border. The points lie about 1100 m apart in x, so one pixel is about
  // 5 m and the margin about 90 pixels.
  Viewer.SetVisibleExtent({e.XMin - 500, e.YMin - 500, e.XMax + 500, e.YMax + 500});
  Map->DoMouseRect(Qt::NoModifier, QRect(2, 2, 396, 396));
  EXPECT_TRUE(kit->Shapes[0].IsSelected);
  EXPECT_TRUE(kit->Shapes[1].IsSelected);
  QStringList ids = layer->SelectedObjectIDs();
  // Sorted here so that this test asks only which shapes were selected; the order of the list is
  // checked by the next test.
  ids.sort();
  EXPECT_EQ(ids, (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
  // Read back into the settings, the table layer keeps the code it was given.
  layer->GetLayerParamsFromGIS();
  EXPECT_EQ(layer->LayerEPSGCode(), 3785u);
}

// The rows stand as B3, B1, B2, so neither the order of the rows nor that of the shapes equals the
// sorted order expected below.
TEST_F(GISQueryLayer, TheSelectedIdentifiersStaySortedAndEachOnceWhateverSelectsThem) {
  Fields()->AddDoubleFieldDef("XCOORD");
  Fields()->AddDoubleFieldDef("YCOORD");
  Fields()->AddTextFieldDef("INVID", 20);
  Row({"100", "100", "B3"});
  Row({"200", "100", "B1"});
  Row({"300", "100", "B2"});
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  TGClass_EGIS_LayerQuery* layer = Map->PrepareQuarloQueryLayerFromTable(Table.get());
  ASSERT_NE(layer, nullptr);
  TGISLayerVector* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(kit->Shapes.size(), 3);
  Viewer.SetViewSize(400, 200);
  Viewer.SetVisibleExtent({0, 0, 400, 200});
  Map->DoMouseRect(Qt::NoModifier, QRect(2, 2, 396, 196));
  const QStringList all{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")};
  EXPECT_EQ(layer->SelectedObjectIDs(), all);
  // A shift click on a shape already selected by the rectangle lists it no second time.
  Map->DoMouseDown(Qt::ShiftModifier, Viewer.MapToView(QPointF(100, 100)));
  Map->DoMouseDown(Qt::ShiftModifier, Viewer.MapToView(QPointF(100, 100)));
  // Whether two shift clicks leave B3 selected or not is not laid down here. The check holds in
  // both cases: one entry if it is listed, none if it is not, but never two.
  EXPECT_EQ(layer->SelectedObjectIDs().count(QStringLiteral("B3")), layer->SelectedObjectIDs().contains(QStringLiteral("B3")) ? 1 : 0);
  QStringList sorted = layer->SelectedObjectIDs();
  sorted.sort();
  EXPECT_EQ(layer->SelectedObjectIDs(), sorted);
  // The call gives the number of entries it removed, so 0 means that none stood twice. It changes
  // the list, which is why the comparison with the layer's order comes first.
  EXPECT_EQ(sorted.removeDuplicates(), 0);
}

TEST_F(GISQueryLayer, ATableLayerOfAnotherSystemIsShownInTheMapsAndKeepsItsOwn) {
  // A table layer's rows without an EPSG column stand in its system (3785, web mercator).
  Fields()->AddDoubleFieldDef("XCOORD");
  Fields()->AddDoubleFieldDef("YCOORD");
  Fields()->AddTextFieldDef("INVID", 20);
  Row({"1000000", "6500000", "W1"});
  Map->MapSettings()->SetEPSGCode(25832);
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  TGClass_EGIS_LayerQuery* layer = Map->PrepareQuarloQueryLayerFromTable(Table.get());
  ASSERT_NE(layer, nullptr);
  TGISLayerVector* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(kit->Shapes.size(), 1);
  EXPECT_EQ(kit->EPSG, 25832);
  QProcess p;
  // The axes of EPSG:3857 run easting first, so x is written before y here, unlike in Cs2cs. The
  // two results are compared to one centimetre.
  p.start(QStringLiteral("cs2cs"), {QStringLiteral("-f"), QStringLiteral("%.6f"), QStringLiteral("EPSG:3857"),
                                   QStringLiteral("+to"), QStringLiteral("EPSG:25832")});
  p.write("1000000 6500000\n");
  p.closeWriteChannel();
  ASSERT_TRUE(p.waitForFinished(30000));
  const QList<QByteArray> xy = p.readAllStandardOutput().simplified().split(' ');
  ASSERT_GE(xy.size(), 2);
  EXPECT_NEAR(kit->Shapes[0].Parts[0][0].x(), xy[0].toDouble(), 0.01);
  EXPECT_NEAR(kit->Shapes[0].Parts[0][0].y(), xy[1].toDouble(), 0.01);
  // Read back into the settings the layer keeps its own system, so the next build converts again.
  layer->GetLayerParamsFromGIS();
  EXPECT_EQ(layer->LayerEPSGCode(), 3785u);
}

TEST_F(GISQueryLayer, SystemAndGeometryColumns) {
  // Without an EPSG column and with LayerEPSGCode 0 the layer keeps the unknown system.
  Fields()->AddDoubleFieldDef("XCOORD");
  Fields()->AddDoubleFieldDef("YCOORD");
  Row({"10", "20"});
  Map->MapSettings()->SetEPSGCode(25832);
  // The map is not rendered in this test and the layer is built directly, which checks the layer's
  // own handling of its system without a viewer.
  TGClass_EGIS_LayerQuery* layer = AddQueryLayer();
  int reports = 0;
  layer->OnLayerLoaded = [&](TGClass_EGIS_LayerElementar*) { ++reports; };
  layer->BuildLayer(UseThreadLoading);
  // Background loading was asked for, but the report is there when the call returns: rows from a
  // table in memory are turned into shapes in the calling thread.
  EXPECT_EQ(reports, 1);
  ASSERT_NE(layer->AsVectorLayer(), nullptr);
  EXPECT_EQ(layer->AsVectorLayer()->EPSG, 0);
  // A changed code takes effect with the next build. The kit layer then stands in 31467 although
  // the map's setting is 25832; in the tests above, where the map was rendered first, the layer
  // came out in the map's system.
  layer->SetLayerEPSGCode(31467);
  layer->BuildLayer(UseCompleteLoading);
  EXPECT_EQ(layer->AsVectorLayer()->EPSG, 31467);

  // A geometry column named with its table is found.
  auto wkt = TGClass_Table::CreateRoot();
  wkt->TableStructure()->FieldDefs()->AddTextFieldDef("INVID", 20);
  // The column name carries a table name before the dot, as a joined query gives it. It has to be
  // recognised as the geometry column by the part after the dot.
  wkt->TableStructure()->FieldDefs()->AddTextFieldDef("LOC_GEO.GEOWKT", 250);
  TGClass_Record* r = wkt->AppendRecord();
  r->SetValue(0, QStringLiteral("L1"));
  r->SetValue(1, QStringLiteral("LINESTRING (1 2, 3 4, 5 0)"));
  layer->SetForeignTable(wkt.get());
  layer->BuildLayer(UseCompleteLoading);
  EXPECT_TRUE(layer->ContainsWKTGeometry());
  ASSERT_EQ(layer->AsVectorLayer()->Shapes.size(), 1);
  EXPECT_EQ(layer->AsVectorLayer()->Shapes[0].ShapeType, TGISShapeType::Arc);
  EXPECT_EQ(layer->AsVectorLayer()->FieldIndex(QStringLiteral("LOC_GEO.GEOWKT")), -1) << "no attribute of it";

  // Neither a geometry nor an x column: 8133 on the stack, one report, an empty layer.
  auto none = TGClass_Table::CreateRoot();
  none->TableStructure()->FieldDefs()->AddTextFieldDef("INVID", 20);
  none->AppendRecord()->SetValue(0, QStringLiteral("X"));
  layer->SetForeignTable(none.get());
  // The handler has counted every build of this layer so far, so the count is set back to see the
  // report of the next build alone. A build that fails must report too, or a map waiting for this
  // layer would not finish.
  reports = 0;
  layer->BuildLayer(UseCompleteLoading);
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(layer->HasLoadErrors());
  EXPECT_TRUE(layer->ErrorText().contains(ResStrFmt(8133, {QStringLiteral("XCOORD"), QStringLiteral("Objects")})))
      << layer->ErrorText().toStdString();
}

TEST_F(GISQueryLayer, AValueItsFieldRefusesLeavesTheOtherWKTRowsAndValuesInTheLayer) {
  Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
  TGClass_EGIS_LayerQuery* layer = AddQueryLayer();
  auto wkt = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* defs = wkt->TableStructure()->FieldDefs();
  defs->AddTextFieldDef("INVID", 20);
  defs->AddIntFieldDef("DEPTH");
  defs->AddTextFieldDef("GEOWKT", 250);
  // The middle row holds a word in a column of whole numbers. The good rows on both sides show
  // that neither the rest of its own row nor the row after it is lost.
  const char* rows[][3] = {{"L1", "12", "POINT (1 2)"}, {"L2", "deep", "POINT (3 4)"}, {"L3", "7", "POINT (5 6)"}};
  for (const auto& row : rows) {
    TGClass_Record* r = wkt->AppendRecord();
    for (int i = 0; i < 3; ++i) r->SetValue(i, QString::fromLatin1(row[i]));
  }
  layer->SetForeignTable(wkt.get());
  layer->BuildLayer(UseCompleteLoading);
  TGISLayerVector* kit = layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(kit->Shapes.size(), 3) << layer->ErrorText().toStdString();
  // The positions are looked up by name because the geometry column is not among the kit layer's
  // fields. The values are read with value(), which gives an invalid variant for an entry that is
  // absent.
  const qint32 invid = kit->FieldIndex(QStringLiteral("INVID")), depth = kit->FieldIndex(QStringLiteral("DEPTH"));
  EXPECT_EQ(kit->Shapes[1].Values.value(invid).toString(), QStringLiteral("L2"));
  EXPECT_FALSE(kit->Shapes[1].Values.value(depth).isValid()) << "the refused value is left out";
  EXPECT_EQ(kit->Shapes[2].Values.value(depth).toLongLong(), 7);
  // The refused value is left out of the shape but not passed over in silence: its text stands in
  // the layer's errors, while the layer itself is still usable.
  EXPECT_TRUE(layer->ErrorText().contains(QStringLiteral("deep"))) << layer->ErrorText().toStdString();
}

TEST(GISQueryLoader, StatementHashAndTheCacheLookUp) {
  Register();
  EXPECT_EQ(EGISStatementHash(QStringLiteral("abc")), 100387) << "the map cache's number of the same text";
  EXPECT_EQ(EGISStatementHash(QString()), 0);
  // A statement whose hash is negative is asked for by its absolute value.
  QString statement = QStringLiteral("SELECT * FROM LOC_LOCREG WHERE ID = 1");
  // Spaces at the end change the hash but not what the statement selects. They are added until the
  // hash is negative; the limit keeps the loop finite, and the assertion below stops the test if
  // none was found.
  for (int i = 0; EGISStatementHash(statement) >= 0 && i < 1000; ++i) statement += u' ';
  ASSERT_LT(EGISStatementHash(statement), 0);
  // Made without a database: BeforeExecuteSQL only decides whether a query is needed, and this
  // test runs none.
  TEGISLoaderQuery loader(nullptr);
  QList<qint32> asked;
  // Stands in for the map's cache: it notes the number asked for and finds nothing the first time
  // and a layer the second. The number is appended before the size is looked at, so the size is 1
  // in the first call.
  loader.OnRequestCacheLayer = [&](qint32 hash) -> std::unique_ptr<TGISLayerVector> {
    asked.append(hash);
    return asked.size() == 1 ? nullptr : std::make_unique<TGISLayerVector>();
  };
  // Passed by reference and set by the loader. It starts as false, so the first call has to turn
  // it to true and the second, with a cached layer, back to false.
  bool doExecute = false;
  loader.BeforeExecuteSQL(statement, doExecute);
  EXPECT_TRUE(doExecute) << "nothing cached";
  loader.BeforeExecuteSQL(statement, doExecute);
  EXPECT_FALSE(doExecute) << "the cached layer replaces the query";
  // The same statement gives the same number in both calls. For a hash of -25 the cache would be
  // asked for 25, so whoever stores a layer has to use the absolute value as well.
  EXPECT_EQ(asked, (QList<qint32>{-EGISStatementHash(statement), -EGISStatementHash(statement)}));
  EXPECT_EQ(loader.SQLStatement(), statement);
}

INSTANTIATE_TEST_SUITE_P(SQLite, GISMapDocumentLayers, ::testing::Values(TTestServer::SQLite));

}  // namespace
