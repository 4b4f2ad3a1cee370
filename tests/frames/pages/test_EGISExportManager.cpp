// The map layer export dialog: its controls, the six exports read back by the format
// library's own tools, and the preview built on the thread pool.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QSemaphore>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QToolButton>

#include "MapFrameTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/FakeDialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "frames/pages/DLG_EGIS_ExportManager.h"
#include "frames/pages/PageFrames.h"
#include "help/QuarloHelpControls.h"
#include "help/QuarloHelper.h"
#include "support/TestPictureFolder.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "graphics/pages/TG_CoordinateSystems.h"
#include "gui/gis/Quarlo.GisViewer.h"
#include "tests/gis/GISToolInfo.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

using namespace map_frames_test;

namespace {

// Five boreholes, two lines and two zones in one file, in Gauss-Krueger zone 3.
const char* SiteGeoJSON = R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"NAME":"B1","DEPTH":10.5},"geometry":{"type":"Point","coordinates":[3500100,5500100]}},
{"type":"Feature","properties":{"NAME":"B2","DEPTH":11.5},"geometry":{"type":"Point","coordinates":[3500200,5500200]}},
{"type":"Feature","properties":{"NAME":"B3","DEPTH":12.5},"geometry":{"type":"Point","coordinates":[3500300,5500300]}},
{"type":"Feature","properties":{"NAME":"B4","DEPTH":13.5},"geometry":{"type":"Point","coordinates":[3500800,5500800]}},
{"type":"Feature","properties":{"NAME":"B5","DEPTH":14.5},"geometry":{"type":"Point","coordinates":[3500900,5500900]}},
{"type":"Feature","properties":{"NAME":"Road"},"geometry":{"type":"LineString","coordinates":[[3500000,5500000],[3501000,5500400]]}},
{"type":"Feature","properties":{"NAME":"Creek"},"geometry":{"type":"LineString","coordinates":[[3500000,5501000],[3501000,5500700]]}},
{"type":"Feature","properties":{"NAME":"Zone A"},"geometry":{"type":"Polygon","coordinates":[[[3500050,5500050],[3500350,5500050],[3500350,5500350],[3500050,5500350],[3500050,5500050]]]}},
{"type":"Feature","properties":{"NAME":"Zone B"},"geometry":{"type":"Polygon","coordinates":[[[3500700,5500700],[3501000,5500700],[3501000,5501000],[3500700,5501000],[3500700,5500700]]]}}
]})";
constexpr qint64 SiteObjects = 9;

class EGISExportManager : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareMapFrameTests();
    ASSERT_TRUE(Dir.isValid());
    const QString json = Dir.filePath(QStringLiteral("site.geojson"));
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SiteGeoJSON);
    f.close();
    // (A GeoPackage would do as well, but the format library misses its tables under a
    // Turkish locale.)
    Fixture = Dir.filePath(QStringLiteral("site.json"));
    RunGISTool(QStringLiteral("ogr2ogr"), {"-f", "GeoJSON", "-a_srs", "EPSG:31467", "-nln", "site", Fixture, json});
    Source = std::shared_ptr<TGISLayerVector>(TGISLayerVector::Open(Fixture, QStringLiteral("Site")));
    ASSERT_EQ(Source->Shapes.size(), SiteObjects);
    ASSERT_EQ(Source->EPSG, 31467);
    Viewer.SetEPSG(31467);
    Viewer.Add(Source);
    Viewer.SetViewSize(400, 400);
    Viewer.SetVisibleExtent({3500000, 5500000, 3501000, 5501000});
    Out = Dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(Out));
  }
  void TearDown() override {
    Dlg.reset();
    Settle();
  }
  // Every build started has ended and what it handed back has been taken.
  static void Settle() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  TDlgEGISExportManager& Open() {
    Dlg = std::make_unique<TDlgEGISExportManager>(nullptr);
    Dlg->SetSource(Source, &Viewer);
    return *Dlg;
  }
  // Waits for the newest build to end, and checks that it is shown (the limit only ends a
  // test that would hang; no machine is that slow).
  void WaitForPreview() {
    bool newestEnded = false;
    QEventLoop loop;
    QObject::connect(Dlg.get(), &TDlgEGISExportManager::PreviewBuildEnded, &loop, [&](qint64 generation, bool) {
      if (generation == Dlg->Generation()) {
        newestEnded = true;
        loop.quit();
      }
    });
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    if (Dlg->ShownGeneration() != Dlg->Generation()) loop.exec();
    Settle();
    ASSERT_EQ(Dlg->ShownGeneration(), Dlg->Generation()) << Dlg->PreviewError().toStdString() << newestEnded;
  }
  // Saves to Name in the output folder; the path.
  QString Save(const QString& Name) {
    const QString path = Out + u'/' + Name;
    Dlg->BtnEdit_SaveFileName->setText(path);
    EXPECT_TRUE(Dlg->TBtn_Save->isEnabled()) << Name.toStdString();
    Dialogs.Messages.clear();
    Dlg->TBtn_Save->click();
    return path;
  }
  void ExpectSuccessShown() {
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Dialogs.Messages[0].Text, ResStr(1043));
    EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(3876));
    EXPECT_EQ(Dialogs.Messages[0].DlgType, mtInformation);
  }
  QStringList PreviewNames() const {
    QStringList names;
    const TGISLayerVector& layer = *std::static_pointer_cast<TGISLayerVector>(Dlg->PreviewViewer()->Items().value(0));
    const qint32 field = layer.FieldIndex(QStringLiteral("NAME"));
    for (const TGISShape& s : layer.Shapes) names.append(s.Values.value(field).toString());
    return names;
  }

  TFakeDialogs Dialogs;
  TFakeCSDialog CSDialog;
  QTemporaryDir Dir;
  QString Fixture, Out;
  std::shared_ptr<TGISLayerVector> Source;
  TGISViewer Viewer;
  std::unique_ptr<TDlgEGISExportManager> Dlg;
};

// The first object of a file as the tool converts it to GeoJSON: its coordinates.
QJsonArray FirstCoordinates(const QString& Path, const QStringList& Extra = {}) {
  QStringList args{"-f", "GeoJSON"};
  args << Extra << "/vsistdout/" << Path;
  const QJsonObject doc = QJsonDocument::fromJson(RunGISTool(QStringLiteral("ogr2ogr"), args)).object();
  return doc.value("features").toArray().first().toObject().value("geometry").toObject().value("coordinates").toArray();
}

}  // namespace

TEST_F(EGISExportManager, CaptionsAndTheSixFormatsInOrder) {
  TDlgEGISExportManager& dlg = Open();
  EXPECT_EQ(dlg.windowTitle(), ResStr(2438) + QStringLiteral("..."));
  EXPECT_EQ(dlg.LB_ExportFile->text(), ResStrColon(10099));
  EXPECT_EQ(dlg.RB_Selected->text(), QStringLiteral("Seleceted"));
  EXPECT_EQ(dlg.Group_Preview->title(), ResStrColon(7976));
  EXPECT_EQ(dlg.TBtn_Save->toolTip(), ResStr(1374));
  EXPECT_EQ(dlg.GetHelpID(), 10939);
  EXPECT_TRUE(dlg.RB_All->isChecked());
  EXPECT_TRUE(dlg.RB_Points->isChecked());
  EXPECT_EQ(dlg.BtnEdit_EPSG->text(), QStringLiteral("31467"));  // the map's system
  Dialogs.FileAnswers = {Out + QStringLiteral("/wells.shp")};
  dlg.BtnEdit_SaveFileName->DoButtonClick();
  ASSERT_EQ(Dialogs.SaveRequests.size(), 1);
  QStringList filters;
  for (quint16 id : {5756, 8520, 8523, 8526, 5003, 1613}) filters.append(ResStr(id));
  EXPECT_EQ(Dialogs.SaveRequests[0].Filters, filters);
  EXPECT_EQ(Dialogs.SaveRequests[0].FileName, QString());
  EXPECT_EQ(dlg.BtnEdit_SaveFileName->text(), Out + QStringLiteral("/wells.shp"));
  EXPECT_EQ(ReadRememberedFolder(QStringLiteral("ExportMapLayer")), Out + u'/');
  EXPECT_TRUE(dlg.TBtn_Save->isEnabled());
}

// Save only for a name with a file part in a folder that exists; the geometry group only for
// a shape file, its extension in any case; the note of the formats that change what is kept.
TEST_F(EGISExportManager, SaveStateGeometryGroupAndFormatNote) {
  TDlgEGISExportManager& dlg = Open();
  struct Case {
    QString Name;
    bool Save, Geometry;
    quint16 Note;
  };
  const Case cases[] = {
      {QString(), false, false, 0},
      {Out + QStringLiteral("/missing/wells.shp"), false, true, 0},
      {Out + u'/', false, false, 0},
      {Out, false, false, 0},  // the folder itself
      {QStringLiteral("wells.shp"), false, true, 0},  // no folder given
      {Out + QStringLiteral("/wells.SHP"), true, true, 0},
      {Out + QStringLiteral("/wells.Shp"), true, true, 0},
      {Out + QStringLiteral("/wells.shp.gml"), true, false, 0},
      {Out + QStringLiteral("/wells.gml"), true, false, 0},
      {Out + QStringLiteral("/wells.DXF"), true, false, QX_ExportDXFKeepsGeometryOnly},
      {Out + QStringLiteral("/wells.kml"), true, false, QX_ExportKMLAlwaysWGS84},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name.toStdString());
    dlg.BtnEdit_SaveFileName->setText(c.Name);
    EXPECT_EQ(dlg.TBtn_Save->isEnabled(), c.Save);
    EXPECT_EQ(dlg.Group_GeometrieType->isVisibleTo(&dlg), c.Geometry);
    EXPECT_EQ(dlg.IsShapeFileTarget(), c.Geometry);
    EXPECT_EQ(dlg.LB_FormatNote->isVisibleTo(&dlg), c.Note != 0);
    if (c.Note) {
      EXPECT_EQ(dlg.LB_FormatNote->text(), ResStr(c.Note));
    }
  }
  Dialogs.Messages.clear();
  dlg.BtnEdit_SaveFileName->setText(QString());
  dlg.TBtn_SaveClick();  // disabled: writes nothing, says nothing
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

// Each of the six formats written and read back by the tool: objects, fields, geometry and
// system as chosen; KML always in WGS 84, DXF without fields and system.
TEST_F(EGISExportManager, EachFormatReadBackByTheTool) {
  TDlgEGISExportManager& dlg = Open();
  struct Case {
    const char* File;
    TQuarloRadioButton* TDlgEGISExportManager::*Geometry;
    qint32 ChooseEPSG;  // 0 keeps the map's
    qint64 Count;
    const char* ToolGeometry;
    bool Fields;
    qint32 EPSG;
  };
  const Case cases[] = {
      {"wells.shp", &TDlgEGISExportManager::RB_Points, 25832, 5, "Point", true, 25832},
      {"lines.SHP", &TDlgEGISExportManager::RB_Arcs, 0, 2, "Line String", true, 31467},
      {"zones.shp", &TDlgEGISExportManager::RB_Polygons, 0, 2, "Polygon", true, 31467},
      {"site.gml", nullptr, 25832, SiteObjects, nullptr, true, 25832},
      {"site.mif", nullptr, 0, SiteObjects, nullptr, true, 31467},
      {"site.kml", nullptr, 25832, SiteObjects, nullptr, true, 4326},
      {"site.json", nullptr, 25832, SiteObjects, nullptr, true, 25832},
      {"site.dxf", nullptr, 0, SiteObjects, nullptr, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    dlg.BtnEdit_EPSG->setText(QString::number(c.ChooseEPSG ? c.ChooseEPSG : 31467));
    dlg.BtnEdit_SaveFileName->setText(Out + u'/' + QString::fromLatin1(c.File));
    if (c.Geometry) (dlg.*c.Geometry)->click();
    const QString path = Save(QString::fromLatin1(c.File));
    ExpectSuccessShown();
    EXPECT_TRUE(QFileInfo::exists(path));
    const TGISToolInfo info = GISToolInfo(path);
    EXPECT_EQ(info.Count, c.Count);
    if (c.ToolGeometry) {
      EXPECT_EQ(info.Geometry, QString::fromLatin1(c.ToolGeometry));
    }
    // KML takes the name into its own field "Name".
    EXPECT_EQ(info.Fields.contains(QStringLiteral("NAME"), Qt::CaseInsensitive), c.Fields)
        << info.Fields.join(u' ').toStdString();
    EXPECT_EQ(info.Fields.contains(QStringLiteral("DEPTH")), c.Fields);
    if (QString::fromLatin1(c.File).endsWith(u".mif")) {
      // The MapInfo system names no EPSG code: the coordinates as they are, and the
      // projection of the zone (transverse Mercator about 9 degrees, 3,500 km false easting).
      const QJsonArray xy = FirstCoordinates(path);
      ASSERT_EQ(xy.size(), 2);
      EXPECT_EQ(xy[0].toDouble(), 3500100);
      EXPECT_EQ(xy[1].toDouble(), 5500100);
      QFile mif(path);
      ASSERT_TRUE(mif.open(QIODevice::ReadOnly));
      const QString header = QString::fromLatin1(mif.read(400));
      EXPECT_TRUE(header.contains(QStringLiteral("CoordSys Earth Projection 8,"))) << header.toStdString();
      EXPECT_TRUE(header.contains(QStringLiteral("\"m\", 9, 0, 1, 3500000, 0"))) << header.toStdString();
    } else {
      EXPECT_EQ(info.EPSG, c.EPSG);
    }
  }
  // The coordinates converted as the tool converts them.
  const QJsonArray expected = FirstCoordinates(Fixture, {"-t_srs", "EPSG:25832"});
  for (const char* file : {"wells.shp", "site.json", "site.gml"}) {
    SCOPED_TRACE(file);
    const QJsonArray written = FirstCoordinates(Out + u'/' + QString::fromLatin1(file));
    ASSERT_EQ(written.size(), 2);
    EXPECT_NEAR(written[0].toDouble(), expected[0].toDouble(), 0.01);
    EXPECT_NEAR(written[1].toDouble(), expected[1].toDouble(), 0.01);
  }
  const QJsonArray lonLat = FirstCoordinates(Out + QStringLiteral("/site.kml"));
  const QJsonArray reference = FirstCoordinates(Fixture, {"-t_srs", "EPSG:4326"});
  ASSERT_EQ(lonLat.size(), 2);
  EXPECT_NEAR(lonLat[0].toDouble(), reference[0].toDouble(), 1e-6);
  EXPECT_NEAR(lonLat[1].toDouble(), reference[1].toDouble(), 1e-6);
}

// "Seleceted" takes the objects whose selection flag is set, "Current map view" those the
// map shows (its view given in another system than the layer's); preview and file agree.
TEST_F(EGISExportManager, SelectedAndCurrentMapViewRestrictTheObjects) {
  Source->Shapes[1].IsSelected = true;
  Source->Shapes[4].IsSelected = true;
  TDlgEGISExportManager& dlg = Open();
  dlg.RB_Selected->click();
  WaitForPreview();
  EXPECT_EQ(PreviewNames(), QStringList({"B2", "B5"}));
  Save(QStringLiteral("selected.json"));
  ExpectSuccessShown();
  EXPECT_EQ(GISToolInfo(Out + QStringLiteral("/selected.json")).Count, 2);

  // The map shows the south-west quarter of the site, in UTM: three boreholes, the road
  // that crosses it and the first zone; the creek, two boreholes and a zone lie outside.
  TGIS_Extent quarter{3500000, 5500000, 3500500, 5500500};
  double xs[] = {quarter.XMin, quarter.XMax}, ys[] = {quarter.YMin, quarter.YMax};
  ASSERT_TRUE(ConvertCoordinates2DBatch(31467, 25832, xs, ys, 2));
  Viewer.SetEPSG(25832);
  Viewer.SetVisibleExtent({xs[0], ys[0], xs[1], ys[1]});
  dlg.RB_VisibleExtent->click();
  WaitForPreview();
  EXPECT_EQ(PreviewNames(), QStringList({"B1", "B2", "B3", "Road", "Zone A"}));
  Save(QStringLiteral("view.gml"));
  ExpectSuccessShown();
  EXPECT_EQ(GISToolInfo(Out + QStringLiteral("/view.gml")).Count, 5);

  dlg.RB_All->click();
  WaitForPreview();
  EXPECT_EQ(PreviewNames().size(), SiteObjects);
}

// Twenty quick option changes end in one preview, of the last choice, whatever the speed of
// the builds: superseded builds are dropped and only one viewer is left on the panel.
TEST_F(EGISExportManager, TwentyQuickChangesEndInOnePreviewOfTheLastChoice) {
  Source->Shapes[0].IsSelected = true;
  TDlgEGISExportManager& dlg = Open();
  int ended = 0;
  QObject::connect(&dlg, &TDlgEGISExportManager::PreviewBuildEnded, &dlg, [&ended](qint64, bool) { ++ended; });
  TQuarloRadioButton* order[] = {dlg.RB_All, dlg.RB_VisibleExtent, dlg.RB_Selected};
  for (int i = 0; i < 20; ++i) order[i % 3]->click();  // the twentieth: RB_VisibleExtent
  dlg.RB_Selected->click();
  EXPECT_EQ(dlg.Generation(), 22);
  WaitForPreview();
  EXPECT_EQ(ended, 22);
  EXPECT_EQ(dlg.PreviewsShown(), 1);
  EXPECT_EQ(dlg.ShownGeneration(), 22);
  EXPECT_EQ(PreviewNames(), QStringList{"B1"});
  EXPECT_EQ(dlg.Panel_GIS->findChildren<TQuarlo_GisViewerWnd*>().size(), 1);
  EXPECT_EQ(dlg.PreviewWindow()->Viewer(), dlg.PreviewViewer());

  // A later change replaces the viewer: the old one is gone from the panel.
  QPointer<TQuarlo_GisViewerWnd> first = dlg.PreviewWindow();
  dlg.RB_All->click();
  WaitForPreview();
  EXPECT_EQ(dlg.PreviewsShown(), 2);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(dlg.Panel_GIS->findChildren<TQuarlo_GisViewerWnd*>().size(), 1);
  EXPECT_EQ(PreviewNames().size(), SiteObjects);
}

// A build that a change overtakes is cancelled: it stops and hands back no layer.
TEST_F(EGISExportManager, AnOvertakenBuildIsCancelled) {
  QSemaphore release;
  auto dlg = std::make_unique<TDlgEGISExportManager>(nullptr);
  dlg->OnPreviewBuildStarts = [&release](qint64 generation) {
    if (generation == 1) release.acquire();
  };
  dlg->SetSource(Source, &Viewer);  // build 1 waits
  dlg->RB_Selected->click();         // build 2 cancels it
  release.release();
  Dlg = std::move(dlg);
  WaitForPreview();
  EXPECT_EQ(Dlg->BuildsCancelled(), 1);
  EXPECT_EQ(Dlg->PreviewsShown(), 1);
  EXPECT_EQ(Dlg->ShownGeneration(), 2);
}

// A dialog closed while a build runs: the build ends without reaching it.
TEST_F(EGISExportManager, ADialogFreedDuringABuildIsNotReached) {
  QSemaphore release;
  auto dlg = std::make_unique<TDlgEGISExportManager>(nullptr);
  dlg->OnPreviewBuildStarts = [&release](qint64) { release.acquire(); };
  dlg->SetSource(Source, &Viewer);
  dlg.reset();
  release.release();
  Settle();
  SUCCEED();
}

// The coordinate-system chooser starts at the map's system; cancelled it keeps the code and
// still rebuilds the preview, confirmed it takes the chosen code into the preview.
TEST_F(EGISExportManager, TheCoordinateSystemChooser) {
  TDlgEGISExportManager& dlg = Open();
  WaitForPreview();
  const qint64 before = dlg.Generation();
  CSDialog.Answer = 0;
  dlg.BtnEdit_EPSG->DoButtonClick();
  EXPECT_EQ(CSDialog.Started, QList<qint32>{31467});
  EXPECT_EQ(dlg.BtnEdit_EPSG->text(), QStringLiteral("31467"));
  EXPECT_EQ(dlg.Generation(), before + 1);
  CSDialog.Answer = 25832;
  dlg.BtnEdit_EPSG->DoButtonClick();
  EXPECT_EQ(dlg.BtnEdit_EPSG->text(), QStringLiteral("25832"));
  WaitForPreview();
  EXPECT_EQ(dlg.PreviewViewer()->EPSG(), 25832);
  const auto& layer = *std::static_pointer_cast<TGISLayerVector>(dlg.PreviewViewer()->Items().value(0));
  EXPECT_EQ(layer.EPSG, 25832);
  const QJsonArray expected = FirstCoordinates(Fixture, {"-t_srs", "EPSG:25832"});
  ASSERT_EQ(expected.size(), 2);
  EXPECT_NEAR(layer.Shapes[0].Parts[0][0].x(), expected[0].toDouble(), 0.01);
  EXPECT_NEAR(layer.Shapes[0].Parts[0][0].y(), expected[1].toDouble(), 0.01);
}

// A write that fails (here: the folder went away after the name was given) shows the kit's
// error and no success; the file of an earlier export stays.
TEST_F(EGISExportManager, AFailedWriteShowsTheErrorAndKeepsTheOldFile) {
  TDlgEGISExportManager& dlg = Open();
  const QString path = Save(QStringLiteral("site.json"));
  ExpectSuccessShown();
  const QString gone = Dir.filePath(QStringLiteral("gone"));
  ASSERT_TRUE(QDir().mkpath(gone));
  dlg.BtnEdit_SaveFileName->setText(gone + QStringLiteral("/site.json"));
  ASSERT_TRUE(dlg.TBtn_Save->isEnabled());
  ASSERT_TRUE(QDir(gone).removeRecursively());
  Dialogs.Messages.clear();
  dlg.TBtn_Save->click();
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].DlgType, mtError);
  EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(2438));
  EXPECT_NE(Dialogs.Messages[0].Text, ResStr(1043));
  EXPECT_EQ(GISToolInfo(path).Count, SiteObjects);
}

TEST_F(EGISExportManager, OpenedOnAMapLayerAndClosedByEscape) {
  auto map = TGClass_EGIS_Map::CreateRoot();
  TGClass_EGIS_LayerElementar* vector =
      AddLayerOf(*map, TGClass_EGIS_LayerElementarVector::StaticClass(), lt_SHP, QStringLiteral("Site"));
  vector->SetKitLayer(Source);
  TGClass_EGIS_LayerElementar* relief =
      AddLayerOf(*map, TGClass_EGIS_LayerElementar::StaticClass(), lt_TIFF, QStringLiteral("Relief"));
  relief->SetKitLayer(std::make_shared<TGISLayerPixel>());
  EXPECT_EQ(ShowEGISExportManagerDialog(*relief, nullptr), nullptr);
  QPointer<TDlgEGISExportManager> dlg = ShowEGISExportManagerDialog(*vector, nullptr);
  ASSERT_FALSE(dlg.isNull());
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->BtnEdit_EPSG->text(), QStringLiteral("31467"));  // the layer's, without a viewer
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(dlg.data(), &escape);
  Settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dlg.isNull());  // freed when closed
}

TEST_F(EGISExportManager, Pictures) {
  TDlgEGISExportManager& dlg = Open();
  dlg.BtnEdit_SaveFileName->setText(Out + QStringLiteral("/zones.shp"));
  dlg.RB_Polygons->click();
  dlg.RB_All->click();
  dlg.show();
  WaitForPreview();
  EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("TDlgEGISExportManager")).isEmpty());
  dlg.BtnEdit_SaveFileName->setText(Out + QStringLiteral("/site.dxf"));
  WaitForPreview();
  EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("TDlgEGISExportManager_DXF")).isEmpty());

  TDlgEGISExportManager help(nullptr);
  help.SetHelpCtrlClassMode(true);
  help.show();
  EXPECT_EQ(help.BtnEdit_SaveFileName->text(), QStringLiteral("D:\\Projects\\Atlantis\\GIS-Data\\boreholes.gml"));
  EXPECT_EQ(help.BtnEdit_EPSG->text(), QStringLiteral("4326"));
  EXPECT_TRUE(help.Image1->isVisible());
  EXPECT_EQ(help.Generation(), 0);  // no live preview
  EXPECT_FALSE(SaveTestPicture(help, QStringLiteral("TDlgEGISExportManager_Help")).isEmpty());
}

// The dialog is reached as the picture of help item 10939: the page frames register it, and
// the picture is the dialog's demonstration (its demonstration file name is on it).
TEST_F(EGISExportManager, ThePictureOfHelpItem10939) {
  TQuarloFrameClasses classes;
  RegisterPageFrames(classes);
  ASSERT_TRUE(FindHelpControlClass(QStringLiteral("TDlgEGISExportManager")).IsForm());
  TG_QuarloHelpRoot root;
  TG_QuarloHelp* item = root.FindHelpClassByID(10939);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->HelpCtrlClass, QStringLiteral("TDlgEGISExportManager"));
  const QImage picture = item->GetControlClassImage();
  TDlgEGISExportManager demo(nullptr);
  demo.SetHelpCtrlClassMode(true);
  EXPECT_EQ(picture.size(), demo.grab().size());
  EXPECT_GT(picture.width(), 100);
  ASSERT_TRUE(QDir().mkpath(TestPictureFolder()));
  EXPECT_TRUE(picture.save(TestPictureFolder() + QStringLiteral("/help_item_10939.png")));
}

// A system the conversion does not know: the preview shows nothing and says why, Save shows
// the error and writes nothing.
TEST_F(EGISExportManager, AnUnknownSystemIsAnErrorNotAnEmptyFile) {
  TEGISExportChoice choice;
  choice.EPSG = 999999;
  try {
    BuildEGISExportLayer(*Source, choice);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_ExportObjectNotConvertible);
  }
  TDlgEGISExportManager& dlg = Open();
  WaitForPreview();
  CSDialog.Answer = 999999;
  dlg.BtnEdit_EPSG->DoButtonClick();
  bool ended = false;
  QEventLoop loop;
  QObject::connect(&dlg, &TDlgEGISExportManager::PreviewBuildEnded, &loop, [&](qint64, bool shown) {
    ended = !shown;
    loop.quit();
  });
  QTimer::singleShot(300000, &loop, &QEventLoop::quit);  // ends only a test that would hang
  loop.exec();
  Settle();
  EXPECT_TRUE(ended);
  EXPECT_EQ(dlg.PreviewWindow(), nullptr);  // the preview of the system before is gone
  EXPECT_FALSE(dlg.PreviewError().isEmpty());
  const QString path = Out + QStringLiteral("/site.json");
  dlg.BtnEdit_SaveFileName->setText(path);
  Dialogs.Messages.clear();
  dlg.TBtn_Save->click();
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].DlgType, mtError);
  EXPECT_FALSE(QFileInfo::exists(path));
}
