// The map generators' base and the interpolation: the preview operations, the background
// run that always completes, the work extent and grid size, the run's limits, inverse
// distance weighting against gdal_grid, and the properties of kriging, splines and the heat
// map.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QThreadPool>
#include <cmath>

#include "base/EXT_EXC.h"
#include "gis/GISClasses.h"
#include "gis/generators/EGIS_Interpolators.h"
#include "gis/generators/TG_EGIS_Interpolation.h"
#include "gis/generators/TG_EGIS_Triangulation.h"
#include "gis/kit/GISKit.h"
#include "gis/kit/GISLabels.h"
#include "gis/kit/GISKitGrid.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/map/TG_EGIS_Behavior.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tests/gis/GISFixtures.h"
#include "tests/objectmodel/FakeViewHandlers.h"

namespace {

// A generator of the base whose hint and run the test sets, with the base's protected
// operations open to the test.
class TTestGenerator : public TGClass_EGIS_GeneratorAbstract {
  // The using lines below make the base's operations public here, so a test can call them without
  // a concrete generator and without executing a full run.
  QUARLO_CLASS(TTestGenerator, TGClass_EGIS_GeneratorAbstract)
 public:
  // Returned unchanged by CanExecuteHint. It starts empty, so a fresh generator reports that it
  // can execute until a test sets a text.
  QString Hint;
  QString CanExecuteHint() override { return Hint; }
  using TGClass_EGIS_GeneratorAbstract::GetPreviewLayerParams;
  using TGClass_EGIS_GeneratorAbstract::MapPreview_CopyVectorLayer;
  using TGClass_EGIS_GeneratorAbstract::SavePreviewGrid;
  using TGClass_EGIS_GeneratorAbstract::SavePreviewVector;
  using TGClass_EGIS_GeneratorAbstract::StartTask;
  using TGClass_EGIS_GeneratorAbstract::CancelTask;

 protected:
  TTestGenerator() = default;
};

// X and Y are map coordinates in the layer's system, V is the number that PointLayer stores in the
// "value" field.
struct TPointValue {
  double X, Y, V;
};

// Builds an in-memory layer with one point shape per entry, with Uids counted from 1. The shapes
// are appended directly, so the function also keeps the layer's Extent in step with them. An empty
// list gives a layer with both fields, no shapes and its initial extent.
std::shared_ptr<TGISLayerVector> PointLayer(const QList<TPointValue>& points, qint32 epsg = 25832) {
  auto layer = std::make_shared<TGISLayerVector>();
  layer->Name = layer->Caption = QStringLiteral("points");
  layer->EPSG = epsg;
  // A text field comes first and a numeric one second. The tests use the text field as the case
  // that can't be interpolated and has to be left out of the fields on offer.
  layer->Fields = {{QStringLiteral("name"), TGISFieldType::String, 10, 0},
                   {QStringLiteral("value"), TGISFieldType::Float, 12, 3}};
  qint64 uid = 1;
  for (const TPointValue& p : points) {
    TGISShape s;
    s.Uid = uid++;
    s.ShapeType = TGISShapeType::Point;
    s.Parts = {{QPointF(p.X, p.Y)}};
    s.Extent = {p.X, p.Y, p.X, p.Y};
    // The values stand in the order of Fields: the name, such as P1 for Uid 1, and then the
    // number.
    s.Values = {QStringLiteral("P%1").arg(s.Uid), p.V};
    // The first point seeds the extent. Without this the minimum and maximum below would also take
    // in the layer's initial extent, which has nothing to do with the points.
    if (layer->Shapes.isEmpty()) layer->Extent = s.Extent;
    layer->Extent = {std::min(layer->Extent.XMin, p.X), std::min(layer->Extent.YMin, p.Y),
                     std::max(layer->Extent.XMax, p.X), std::max(layer->Extent.YMax, p.Y)};
    layer->Shapes.append(s);
  }
  return layer;
}

// Deterministic scattered points over a 1000 x 500 m area near 500000, 5700000.
QList<TPointValue> Scattered(qint32 n) {
  QList<TPointValue> points;
  // The fixed start value gives the same points in each run, so a failing comparison can be
  // repeated.
  quint32 state = 12345;
  auto next = [&state] {
    // Unsigned 32-bit arithmetic wraps on overflow, which this kind of generator relies on. A
    // signed type would make the overflow undefined.
    state = state * 1103515245u + 12345u;
    // Uses bits 8 to 23 of the state, because the lowest bits of such a generator repeat after
    // short periods. Dividing by 65535 gives 0 to 1 with both ends included.
    return double((state >> 8) & 0xffff) / 65535.0;
  };
  for (qint32 i = 0; i < n; ++i) {
    // The two declarators are evaluated from left to right, so x always takes the earlier number
    // of each pair.
    const double x = 500000 + 1000 * next(), y = 5700000 + 500 * next();
    // A sine wave along x plus a ramp along y: 10, plus or minus 5, plus 0 to 10 over the 500 m,
    // so the values stay between 5 and 25.
    points.append({x, y, 10 + std::sin(x / 150) * 5 + (y - 5700000) / 50});
  }
  return points;
}

class GISGenerators : public ::testing::Test {
 protected:
  // The classes are registered before any CreateRoot, and the language is fixed to English because
  // the tests compare hints and messages word for word. The map gets the same system as
  // PointLayer's default, 25832.
  void SetUp() override {
    RegisterGISClasses();
    RegisterQuarloClassTable({{TTestGenerator::StaticClass(), QuarloNoForms, 60620}});
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Map = TGClass_EGIS_Map::CreateRoot();
    Map->MapSettings()->SetEPSGCode(25832);
  }
  // Waits for the run's completion step (queued to this thread).
  static void WaitForRun(TGClass_EGIS_GeneratorAbstract& gen) {
    // Waiting for the pool is not enough, since the completion step arrives as an event in this
    // thread; processEvents delivers it. The bound on the rounds ends the wait if the work has
    // returned but Running is never cleared, and the expectations after the call then fail.
    for (int i = 0; i < 10000 && gen.Running(); ++i) {
      QThreadPool::globalInstance()->waitForDone();
      QCoreApplication::processEvents();
    }
  }
  // Puts the layer into the map's own layer list. That membership is what lets a generator bound
  // to the element find its ParentMap; an element made with CreateRoot has none.
  TGClass_EGIS_LayerElementar* AddLayer(std::shared_ptr<TGISLayerVector> layer) {
    auto* element = AddItemOf<TGClass_EGIS_LayerElementar>(Map->EGIS_Layers());
    element->SetKitLayer(std::move(layer));
    return element;
  }
  // Sets up an interpolation that is ready to execute: the field and the type are set first, then
  // the layer is bound and its points are copied into Preview. A test that changes the field for a
  // later run calls MapPreview_UpdateSources again, so that the copy carries the new field.
  TQuarloPtr<TGClass_EGIS_Interpolation> NewInterpolation(const QList<TPointValue>& points,
                                                          TEGIS_InterpolationType type = eit_IDW) {
    auto gen = TGClass_EGIS_Interpolation::CreateRoot();
    gen->SetPreviewGIS(&Preview);
    gen->SetNumericFieldName(QStringLiteral("value"));
    gen->SetInterpolationType(type);
    // The callback writes to the fixture, so the generator must not complete a run after the
    // fixture is gone. The tests keep the generator as a local and wait for each run they start.
    gen->OnDone = [this](TGClass_EGIS_GeneratorAbstract*) {
      ++Done;
      DoneInMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    };
    gen->MapPreview_InitByLayer(AddLayer(PointLayer(points)));
    gen->MapPreview_UpdateSources();
    return gen;
  }

  TQuarloPtr<TGClass_EGIS_Map> Map;
  // Generators receive the address of this viewer. Source copies and result layers end up in it,
  // where the tests look them up by name.
  TGISViewer Preview;
  // Counts completed runs over the whole test, cancelled and failed ones included.
  qint32 Done = 0;
  bool DoneInMainThread = false;
};

TEST_F(GISGenerators, CanExecuteIsTrueExactlyWhenTheHintIsEmpty) {
  auto gen = TTestGenerator::CreateRoot();
  gen->SetPreviewGIS(&Preview);
  EXPECT_TRUE(gen->CanExecute());
  gen->Hint = QStringLiteral("not yet");
  EXPECT_FALSE(gen->CanExecute());
  gen->Hint.clear();
  gen->Execute();  // the base's run does nothing
  EXPECT_FALSE(gen->Running());
  EXPECT_TRUE(Preview.Items().isEmpty());
  EXPECT_FALSE(gen->CanSaveData());
  EXPECT_TRUE(gen->GetFinishedMessage().isEmpty());
}

TEST_F(GISGenerators, BindingByLayerAndByMap) {
  auto gen = TTestGenerator::CreateRoot();
  gen->SetPreviewGIS(&Preview);
  // A system other than the map's 25832, so that the two checks below can tell "left alone" from
  // "taken over from the map".
  Preview.SetEPSG(4326);
  auto loose = TGClass_EGIS_LayerElementar::CreateRoot();
  gen->MapPreview_InitByLayer(loose.get());
  EXPECT_EQ(gen->ParentMap(), nullptr);
  EXPECT_EQ(Preview.EPSG(), 4326);  // no map: the system stays
  // Binding the same generator a second time replaces the first binding, and now there is a map to
  // take the system from.
  gen->MapPreview_InitByLayer(AddLayer(PointLayer({{1, 2, 3}})));
  EXPECT_EQ(gen->ParentMap(), Map.get());
  EXPECT_EQ(Preview.EPSG(), 25832);

  auto byMap = TTestGenerator::CreateRoot();
  TGISViewer other;
  byMap->SetPreviewGIS(&other);
  auto behavior = TGClass_EGIS_Behavior::CreateRoot();
  // The flag reaches the generator by way of the map's user settings, so those must be set before
  // MapPreview_InitByMap.
  behavior->SetInvertMouseWheel(true);
  Map->InitUserSettings(behavior.get());
  byMap->MapPreview_InitByMap(Map.get());
  EXPECT_EQ(byMap->ParentMap(), Map.get());
  EXPECT_EQ(other.EPSG(), 25832);
  EXPECT_TRUE(byMap->PreviewInvertMouseWheel());
  // The map belongs to the fixture and outlives the local behavior object, so it is detached
  // before that object goes.
  Map->InitUserSettings(nullptr);
}

TEST_F(GISGenerators, CopyingAVectorLayerIntoThePreview) {
  auto gen = TTestGenerator::CreateRoot();
  gen->SetPreviewGIS(&Preview);
  auto source = PointLayer({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  // Starts at a value no copy can yield, so the 3 below proves that the count was written.
  qint32 count = -1;
  // A field the source lacks does not stop the copy: all the shapes arrive, no field does, and the
  // label parameter still holds the name asked for.
  auto copy = gen->MapPreview_CopyVectorLayer(source.get(), QStringLiteral("Copy"), QStringLiteral("missing"), count);
  ASSERT_TRUE(copy);
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(copy->Fields.isEmpty());
  EXPECT_EQ(copy->Shapes.size(), 3);
  EXPECT_EQ(copy->Params.Value(QStringLiteral("Label.Field")), u"missing");
  EXPECT_EQ(copy->EPSG, 25832);

  // With an existing field only that one is copied, together with its definition. The value then
  // stands at index 0 of each shape, although it is at index 1 in the source.
  copy = gen->MapPreview_CopyVectorLayer(source.get(), QStringLiteral("Copy"), QStringLiteral("value"), count);
  EXPECT_EQ(Preview.Items().size(), 1);  // twice: one layer of that name
  ASSERT_EQ(copy->Fields.size(), 1);
  EXPECT_EQ(copy->Fields[0].Name, u"value");
  EXPECT_EQ(copy->Fields[0].Decimals, 3);
  EXPECT_DOUBLE_EQ(copy->Shapes[2].Values[0].toDouble(), 9);
  // A count of zero shows that each lock taken on the viewer while copying was released again.
  EXPECT_EQ(Preview.LockCount(), 0);
  // The labels show the field's values.
  EXPECT_EQ(GISShapeLabel(*copy, copy->Shapes[2]), u"9");
  copy->Params.SetValue(QStringLiteral("Label.Visible"), QStringLiteral("False"));
  EXPECT_TRUE(GISShapeLabel(*copy, copy->Shapes[2]).isEmpty()) << "labels switched off";

  // An empty field name means all fields in the source's order, so index 0 is the name again.
  copy = gen->MapPreview_CopyVectorLayer(source.get(), QStringLiteral("All"), QString(), count);
  ASSERT_EQ(copy->Fields.size(), 2);
  EXPECT_EQ(copy->Shapes[1].Values[0].toString(), u"P2");
  EXPECT_EQ(copy->Extent, (TGIS_Extent{1, 2, 7, 8}));
}

TEST_F(GISGenerators, SavingAndParametersOfMissingAndPresentLayers) {
  auto gen = TTestGenerator::CreateRoot();
  gen->SetPreviewGIS(&Preview);
  QTemporaryDir dir;
  // A layer name that is not in the preview is no error for either save operation: nothing is
  // thrown and the folder stays empty.
  gen->SavePreviewGrid(dir.filePath("none.grd"), QStringLiteral("Nothing"), {0, 0, 1, 1});
  gen->SavePreviewVector(dir.filePath("none.shp"), QStringLiteral("Nothing"));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(gen->GetPreviewLayerParams(QStringLiteral("Nothing")).isEmpty());

  auto source = PointLayer({{500000, 5700000, 3}, {500010, 5700020, 6}});
  gen->MapPreview_CopyVectorLayer(source.get(), QStringLiteral("Copy"), QStringLiteral("value"));
  EXPECT_TRUE(gen->GetPreviewLayerParams(QStringLiteral("Copy")).contains(u"Label.Field=value"));
  gen->SavePreviewVector(dir.filePath("copy.shp"), QStringLiteral("Copy"));
  // The saved file is read by GDAL's own tool, so a mistake shared by the project's writer and
  // reader would not go unnoticed.
  const QByteArray info = RunGISTool("ogrinfo", {"-so", "-al", dir.filePath("copy.shp")});
  EXPECT_TRUE(info.contains("Feature Count: 2")) << info.constData();
  EXPECT_TRUE(info.contains("EPSG\",25832")) << info.constData();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("copy.shp.fld")));
}

// A run whose work fails, or is cancelled, still completes: Running is cleared, OnDone comes
// once in the UI thread and the finished message says why.
TEST_F(GISGenerators, EveryRunCompletesInTheUIThread) {
  // One kind of ending. Work runs in the background and gets the progress function, whose result
  // tells it whether to go on. Message is the full text expected from GetFinishedMessage, empty
  // for success.
  struct TCase {
    const char* Name;
    std::function<TGeneratorOutcome(const std::function<bool(double)>&)> Work;
    bool CancelFirst;
    const char* Message;
  };
  // The failures come in three ways: the project's own exception, a standard exception, and an
  // outcome that carries a message number with its arguments. All three must end in the same
  // wording. In the cancel case progress returns false after a cancel, and the negation turns that
  // into the outcome's first member, true.
  const QList<TCase> cases{
      {"success", [](const auto&) { return TGeneratorOutcome{}; }, false, ""},
      {"error", [](const auto&) -> TGeneratorOutcome { throw EQuarloError::CreateStr(QStringLiteral("disk full")); },
       false, "The map generator ended with an error: disk full"},
      {"foreign exception", [](const auto&) -> TGeneratorOutcome { throw std::runtime_error("bad"); }, false,
       "The map generator ended with an error: bad"},
      {"reported error", [](const auto&) { return TGeneratorOutcome{false, 20410, {QStringLiteral("x")}}; }, false,
       "The map generator ended with an error: x"},
      {"cancel", [](const auto& progress) { return TGeneratorOutcome{!progress(0.5), 0, {}}; }, true,
       "The run was cancelled."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto gen = TTestGenerator::CreateRoot();
    // The callbacks hold references to these locals, so WaitForRun has to finish before the loop
    // body ends.
    qint32 done = 0, completions = 0;
    bool inMain = false;
    gen->OnDone = [&](TGClass_EGIS_GeneratorAbstract* sender) {
      ++done;
      inMain = QThread::currentThread() == QCoreApplication::instance()->thread();
      EXPECT_EQ(sender, gen.get());
    };
    // The second function is the completion step. It is expected once in each case, also when the
    // work has thrown.
    gen->StartTask(c.Work, [&](const TGeneratorOutcome&) { ++completions; });
    // Holds even if the work has already finished, because the step that clears Running is queued
    // to this thread and no events have been processed yet.
    EXPECT_TRUE(gen->Running());
    if (c.CancelFirst) gen->CancelTask();
    WaitForRun(*gen);
    EXPECT_FALSE(gen->Running());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(inMain);
    EXPECT_EQ(gen->GetFinishedMessage().toStdString(), c.Message);
  }
}

// The columns are fixed at 400 and the rows follow from the shape of the extent: 400 times height
// divided by width. For 100 x 200 that is 800, for 800 x 3 it is 1.5, which becomes 2. A width of
// zero gives zero rows instead of a division by zero.
TEST_F(GISGenerators, GridSizeFollowsTheWorkExtent) {
  struct TCase {
    TGIS_Extent Extent;
    qint32 Rows;
  };
  const QList<TCase> cases{
      {{0, 0, 100, 200}, 800},  // twice as high as wide
      {{0, 0, 400, 100}, 100},  // four times as wide
      {{0, 0, 800, 3}, 2},      // 1.5 rounds to even
      {{0, 0, 800, 5}, 2},      // 2.5 rounds to even
      {{0, 0, 800, 1}, 0},      // 0.5 rounds to even
      {{0, 0, 0, 5}, 0},        // no width
  };
  for (const TCase& c : cases) {
    // The start values differ from every expected result, so a size that was not written shows up,
    // also where 0 rows are expected.
    qint32 columns = 0, rows = -1;
    TGClass_EGIS_Interpolation::GridSize(c.Extent, columns, rows);
    EXPECT_EQ(columns, 400);
    EXPECT_EQ(rows, c.Rows) << c.Extent.XMax << " x " << c.Extent.YMax;
  }
}

TEST_F(GISGenerators, InterpolationHints) {
  auto gen = NewInterpolation({{1, 1, 1}, {2, 2, 2}});
  EXPECT_EQ(gen->CanExecuteHint(), u"");
  gen->SetNumericFieldName(QString());
  EXPECT_EQ(gen->CanExecuteHint(), u"No interpolation field has been chosen.");
  gen->SetInterpolationType(eit_HeatMap);
  EXPECT_EQ(gen->CanExecuteHint(), u"");  // the heat map needs no field
  gen->SetInterpolationType(eit_Spline);
  // The field is looked up in the source copy in the preview, which holds only "value" since
  // NewInterpolation copied that field alone.
  gen->SetNumericFieldName(QStringLiteral("depth"));
  EXPECT_EQ(gen->CanExecuteHint(), u"The field depth is not present.");
  // Without the copy there is nothing to check the field against, so the hint is empty although
  // "depth" is still set.
  Preview.Delete(TGClass_EGIS_Interpolation::SrcLayerName);
  EXPECT_EQ(gen->CanExecuteHint(), u"");  // no source copy yet

  // The fields on offer: the numeric ones of the map's active vector layer.
  QStringList fields{QStringLiteral("old")};
  Map->SetActiveLayer(PointLayer({{1, 1, 1}}));
  gen->GetPossibleFields(fields);
  EXPECT_EQ(fields, (QStringList{QStringLiteral("old"), QStringLiteral("value")}));
  auto loose = TGClass_EGIS_Interpolation::CreateRoot();
  QStringList none;
  loose->GetPossibleFields(none);  // no map
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(GISGenerators, AtMostTenThousandObjectsRun) {
  // The two sides of the limit: 10000 objects still run, one more is refused.
  for (qint32 n : {10000, 10001}) {
    QList<TPointValue> points;
    // The points lie on a raster 100 wide, so no two coincide: 9999 falls on (99, 99) and 10000 on
    // (0, 100).
    for (qint32 i = 0; i < n; ++i) points.append({double(i % 100), double(i / 100), double(i)});
    auto gen = NewInterpolation(points, eit_HeatMap);
    EXPECT_EQ(gen->ObjectCount(), n);
    if (n == 10000) {
      EXPECT_TRUE(gen->CanExecute());
    } else {
      EXPECT_EQ(gen->CanExecuteHint(), u"The source layer contains more than10000 objects.");
    }
  }
}

TEST_F(GISGenerators, TheCurrentViewFramesTheSourceFirstThenTheZoomedPart) {
  auto gen = NewInterpolation({{0, 0, 1}, {100, 50, 2}, {30, 40, 5}});
  EXPECT_EQ(Preview.VisibleExtent(), (TGIS_Extent{0, 0, 100, 50}));
  // The view is 20 wide and 10 high, so the grid expected below has 400 columns and 400 * 10 / 20
  // = 200 rows.
  Preview.SetVisibleExtent({10, 10, 30, 20});  // the user zooms in
  gen->Execute();
  WaitForRun(*gen);
  // The cast gives null both when the run added no grid and when the layer is of another kind. The
  // finished message is printed then, as it tells why. The viewer owns the layer, so the pointer
  // is good only while the layer stays there.
  auto* grid = dynamic_cast<TGISLayerPixel*>(Preview.Get(TGClass_EGIS_Interpolation::ResultGridName).get());
  ASSERT_TRUE(grid) << gen->GetFinishedMessage().toStdString();
  EXPECT_EQ(grid->Extent, (TGIS_Extent{10, 10, 30, 20}));
  EXPECT_EQ(grid->Width, 400);
  EXPECT_EQ(grid->Height, 200);
  EXPECT_EQ(Preview.Items().first(), Preview.Get(TGClass_EGIS_Interpolation::ResultGridName));  // under the points
  EXPECT_TRUE(gen->CanSaveData());
  EXPECT_EQ(Done, 1);
  EXPECT_TRUE(DoneInMainThread);
}

TEST_F(GISGenerators, AHeatMapRunsWithoutAField) {
  auto gen = NewInterpolation({{0, 0, 1}, {100, 50, 2}, {30, 40, 5}}, eit_HeatMap);
  gen->SetNumericFieldName(QString());
  // Takes the source copy again with the empty field name, so the run really works on the state
  // under test.
  gen->MapPreview_UpdateSources();
  ASSERT_TRUE(gen->CanExecute());
  gen->Execute();
  WaitForRun(*gen);
  auto* grid = dynamic_cast<TGISLayerPixel*>(Preview.Get(TGClass_EGIS_Interpolation::ResultGridName).get());
  ASSERT_TRUE(grid) << gen->GetFinishedMessage().toStdString();
  // The statistics are indexed from 0, so Maximum[0] belongs to the band that Value calls 1.
  EXPECT_GT(grid->Maximum[0], 0.5);
  EXPECT_GE(grid->Minimum[0], 0);
  EXPECT_TRUE(gen->GetDisplaySettings().contains(u"Pixel.GridShadow=False"));
}

TEST_F(GISGenerators, ACancelledRunRemovesTheOldGridAndAddsNone) {
  auto gen = NewInterpolation(Scattered(50));
  // A complete first run leaves a grid behind. Only then does the check after the second run show
  // that the old result is removed.
  gen->Execute();
  WaitForRun(*gen);
  ASSERT_TRUE(Preview.Get(TGClass_EGIS_Interpolation::ResultGridName));
  gen->Execute();
  // No events are processed between Execute and here, so the cancel comes before the completion
  // step of the run.
  gen->DoCancel();
  WaitForRun(*gen);
  EXPECT_FALSE(Preview.Get(TGClass_EGIS_Interpolation::ResultGridName));
  EXPECT_FALSE(gen->Running());
  EXPECT_EQ(Done, 2);
  EXPECT_EQ(gen->GetFinishedMessage(), u"The run was cancelled.");
  EXPECT_FALSE(gen->CanSaveData());
}

// A failed run no longer leaves the generator running: the next run starts and succeeds.
TEST_F(GISGenerators, AFailedInterpolationCompletesAndTheNextRunStarts) {
  auto gen = NewInterpolation({{0, 0, 1}, {100, 50, 2}});
  // Names such as P1 do not convert to a number, so every point drops out and the work fails for
  // lack of input.
  gen->SetNumericFieldName(QStringLiteral("name"));  // a text field: no point has a number
  gen->MapPreview_UpdateSources();
  gen->Execute();
  WaitForRun(*gen);
  EXPECT_FALSE(gen->Running());
  EXPECT_EQ(Done, 1);
  EXPECT_TRUE(gen->GetFinishedMessage().startsWith(u"The map generator ended with an error: no points"))
      << gen->GetFinishedMessage().toStdString();
  EXPECT_FALSE(Preview.Get(TGClass_EGIS_Interpolation::ResultGridName));
  gen->SetNumericFieldName(QStringLiteral("value"));
  gen->MapPreview_UpdateSources();
  gen->Execute();
  WaitForRun(*gen);
  EXPECT_EQ(Done, 2);
  EXPECT_TRUE(Preview.Get(TGClass_EGIS_Interpolation::ResultGridName));
  // The error text of the first run must not linger after a run that succeeded.
  EXPECT_TRUE(gen->GetFinishedMessage().isEmpty());
}

// The run matches gdal_grid's inverse distance to the power of 3 on the same points and
// grid, and the saved grid reads back with gdalinfo.
TEST_F(GISGenerators, InverseDistanceMatchesGdalGrid) {
  TGISFixtureFiles files;
  ASSERT_TRUE(files.Dir.isValid());
  QByteArray csv = "x,y,value\n";
  const QList<TPointValue> points = Scattered(300);
  // The coordinates are rounded to 3 decimals here. That does not disturb the comparison, since
  // both the generator and gdal_grid read the one shapefile made from this text.
  for (const TPointValue& p : points)
    csv += QByteArray::number(p.X, 'f', 3) + ',' + QByteArray::number(p.Y, 'f', 3) + ',' +
           QByteArray::number(p.V, 'f', 6) + '\n';
  WriteGISFile(files.In("points.csv"), csv);
  const QString shp = files.In("points.shp");
  // The open options name the coordinate columns and let the types be detected. Without detection
  // the CSV columns would be text and "value" would not be a numeric field.
  RunGISTool("ogr2ogr", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:25832", "-oo", "X_POSSIBLE_NAMES=x", "-oo",
                         "Y_POSSIBLE_NAMES=y", "-oo", "AUTODETECT_TYPE=YES", shp, files.In("points.csv")});
  std::shared_ptr<TGISLayerVector> layer = TGISLayerVector::Open(shp, QStringLiteral("points"));
  ASSERT_EQ(layer->Shapes.size(), 300);

  auto gen = TGClass_EGIS_Interpolation::CreateRoot();
  gen->SetPreviewGIS(&Preview);
  gen->SetNumericFieldName(QStringLiteral("value"));
  gen->MapPreview_InitByLayer(AddLayer(layer));
  gen->MapPreview_UpdateSources();
  // 1000 x 500 m gives 400 x 200 cells of 2.5 m, the same extent and size that gdal_grid is given
  // below. Cell centres must agree for the values to be comparable.
  const TGIS_Extent extent{500000, 5700000, 501000, 5700500};
  Preview.SetVisibleExtent(extent);
  gen->Execute();
  WaitForRun(*gen);
  auto* grid = dynamic_cast<TGISLayerPixel*>(Preview.Get(TGClass_EGIS_Interpolation::ResultGridName).get());
  ASSERT_TRUE(grid) << gen->GetFinishedMessage().toStdString();
  ASSERT_EQ(grid->Width, 400);
  ASSERT_EQ(grid->Height, 200);

  const QString ref = files.In("ref.tif");
  // Float64 is needed for the tight tolerance: single precision alone already brings relative
  // errors of about 6e-8, far above 1e-9.
  RunGISTool("gdal_grid", {"-a", "invdist:power=3", "-zfield", "value", "-txe", "500000", "501000", "-tye", "5700000",
                           "5700500", "-outsize", "400", "200", "-ot", "Float64", "-of", "GTiff", shp, ref});
  const QJsonObject info = QJsonDocument::fromJson(RunGISTool("gdalinfo", {"-json", ref})).object();
  // The sixth geotransform number is the step in y from one row to the next. If it is positive,
  // the file's first row is the southernmost one.
  const bool southUp = info["geoTransform"].toArray()[5].toDouble() > 0;
  std::unique_ptr<TGISLayerPixel> expected = TGISLayerPixel::Open(ref, QStringLiteral("ref"));
  double worst = 0;
  for (qint32 r = 0; r < 200; ++r)
    for (qint32 c = 0; c < 400; ++c) {
      // The generator's grid has its first row in the north. For a reference stored from the
      // south, row 0 is therefore compared with row 199.
      const double want = expected->Value(1, c, southUp ? 199 - r : r), got = grid->Value(1, c, r);
      // The error is relative, but the divisor is at least 1, so a value near zero can't inflate
      // it.
      worst = std::max(worst, std::abs(got - want) / std::max(1.0, std::abs(want)));
    }
  EXPECT_LT(worst, 1e-9);

  gen->SaveData(files.In("saved.grd"));
  const QJsonObject saved = QJsonDocument::fromJson(RunGISTool("gdalinfo", {"-json", "-stats", files.In("saved.grd")})).object();
  EXPECT_EQ(saved["size"].toArray()[0].toInt(), 400);
  EXPECT_EQ(saved["size"].toArray()[1].toInt(), 200);
  EXPECT_NEAR(saved["bands"].toArray()[0].toObject()["maximum"].toDouble(), grid->Maximum[0], 1e-3);  // 3 decimals
  // Numbers 0 and 3 of the geotransform are the west and north edges of the outermost cells, so
  // the saved grid has to start at the extent's upper left corner.
  EXPECT_NEAR(saved["geoTransform"].toArray()[0].toDouble(), 500000, 1e-6);
  EXPECT_NEAR(saved["geoTransform"].toArray()[3].toDouble(), 5700500, 1e-6);
  TFileSuggestions suggestions;
  gen->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1);
  EXPECT_EQ(suggestions[0]->FileName, u"Interpolation (value)");
  EXPECT_EQ(suggestions[0]->FileFilter, u"Grid (GRD)|*.grd");
  EXPECT_EQ(gen->GetSaveConfigExtension(), u"Map Interpolation Config|*.mic");
  // Set to -1 so that the 0 expected below proves the call wrote it.
  qint16 old = -1;
  const TSTMIdf idf = gen->GetStmIdf(old);
  EXPECT_EQ(idf.STM_ID, u"Quarlo-QuarloEmbeddedGISInterpolation");
  EXPECT_EQ(old, 0);
}

TEST_F(GISGenerators, StoppingTheFormatLibrarysGridding) {
  // With several threads the library asks the progress only when its main thread gets a turn,
  // which on a loaded machine can be after every row is done: one thread asks at every row.
  const QByteArray threads = qgetenv("GDAL_NUM_THREADS");
  qputenv("GDAL_NUM_THREADS", "1");
  // Restoring in a destructor also covers an early return from a failed assertion, so later tests
  // get their thread setting back.
  struct TRestore {
    QByteArray Value;
    ~TRestore() { Value.isNull() ? qunsetenv("GDAL_NUM_THREADS") : qputenv("GDAL_NUM_THREADS", Value); }
  } restore{threads};
  QVector<double> cells;
  qint32 calls = 0;
  // The progress function agrees to its first call and refuses from the second on, so the library
  // has started when it is told to stop. The outcome is then cancelled, not done, and no partial
  // cells are handed out.
  const TGISGridOutcome outcome = GISGridInverseDistance({{0, 0, 1}, {10, 10, 2}}, {0, 0, 10, 10}, 400, 400, 2, cells,
                                                         [&](double) { return ++calls < 2; });
  EXPECT_TRUE(outcome.Cancelled);
  EXPECT_FALSE(outcome.Done);
  EXPECT_TRUE(cells.isEmpty());
  // No points, and zero columns in the next line, are both refused with Done false.
  EXPECT_FALSE(GISGridInverseDistance({}, {0, 0, 1, 1}, 4, 4, 2, cells).Done);
  EXPECT_FALSE(GISGridInverseDistance({{0, 0, 1}}, {0, 0, 1, 1}, 0, 4, 2, cells).Done);
}

// Kriging and splines through their properties: exact at the data points (cell centres on the
// points), weights that reproduce a constant (kriging) and a plane (splines), and the mirror
// symmetry of a mirrored point set; the heat map is non-negative and largest at a point.
TEST_F(GISGenerators, KrigingSplinesAndHeatMapProperties) {
  // Points on cell centres of a 10 x 10 grid over 0..100.
  QVector<TGISGridPoint> points;
  // Each coordinate ends in 5, the centre of a cell 10 wide, so a cell's value can be compared
  // directly with the point's. All y values differ and no x is 50, so the mirrored set further
  // down has no coinciding points.
  const double at[][2] = {{15, 25}, {45, 85}, {75, 35}, {25, 65}, {85, 75}, {55, 15}, {35, 45}, {65, 55}, {95, 5}};
  for (const auto& p : at) points.append({p[0], p[1], std::sin(p[0] / 20) + p[1] / 30});
  const TGIS_Extent extent{0, 0, 100, 100};
  // Rows count from the north. The point (15, 25) lies in row floor(75 / 10) = 7 and column 1,
  // which is index 71; (95, 5) gives index 99.
  auto cellOf = [](const TGISGridPoint& p) { return qsizetype(std::floor((100 - p.Y) / 10)) * 10 + qsizetype(p.X / 10); };
  // Runs through the models by number from 0 to PowerLaw. A model added after PowerLaw is not
  // tested until the bound is moved.
  for (quint8 m = 0; m <= quint8(TEGISSemivarianceModel::PowerLaw); ++m) {
    SCOPED_TRACE(int(m));
    QVector<double> cells;
    ASSERT_TRUE(EGISGridKriging(points, extent, 10, 10, TEGISSemivarianceModel(m), cells).Done);
    for (const TGISGridPoint& p : points) EXPECT_NEAR(cells[cellOf(p)], p.Z, 1e-9);
    QVector<TGISGridPoint> flat = points;
    for (TGISGridPoint& p : flat) p.Z = 7.5;
    // With 13 x 7 cells most centres miss the points, so the constant has to come from the weights
    // and not from exact hits. Unequal sides also reveal swapped rows and columns.
    ASSERT_TRUE(EGISGridKriging(flat, {0, 0, 100, 100}, 13, 7, TEGISSemivarianceModel(m), cells).Done);
    for (double v : cells) EXPECT_NEAR(v, 7.5, 1e-6);
  }
  QVector<double> cells;
  ASSERT_TRUE(EGISGridSplines(points, extent, 10, 10, 0, cells).Done);
  for (const TGISGridPoint& p : points) EXPECT_NEAR(cells[cellOf(p)], p.Z, 1e-9);
  QVector<TGISGridPoint> plane = points;
  for (TGISGridPoint& p : plane) p.Z = 2 * p.X - 0.5 * p.Y + 3;
  ASSERT_TRUE(EGISGridSplines(plane, extent, 20, 20, 1e-9, cells).Done);
  // The cells are 5 wide, so the centre of row 0, column 0 is (2.5, 97.5) and the plane there is 5
  // - 48.75 + 3 = -40.75.
  for (qint32 r = 0; r < 20; ++r)
    for (qint32 c = 0; c < 20; ++c) EXPECT_NEAR(cells[r * 20 + c], 2 * (c * 5 + 2.5) - 0.5 * (100 - r * 5 - 2.5) + 3, 1e-5);

  // Mirrored about x = 50: the grid's columns mirror too.
  QVector<TGISGridPoint> mirrored = points;
  // The loop reads points and appends to the copy, so the list it walks does not grow. The result
  // has 18 points.
  for (const TGISGridPoint& p : points) mirrored.append({100 - p.X, p.Y, p.Z});
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    QVector<double> g;
    const TGISGridOutcome o =
        kind == 0   ? EGISGridKriging(mirrored, extent, 20, 20, TEGISSemivarianceModel::Spherical, g)
        : kind == 1 ? EGISGridSplines(mirrored, extent, 20, 20, 1e-9, g)
                    : EGISGridHeatmap(mirrored, extent, 20, 20, 30, true, g);
    ASSERT_TRUE(o.Done);
    // Only the left half is visited: column 0 is compared with 19 and column 9 with 10, which
    // covers every pair once.
    for (qint32 r = 0; r < 20; ++r)
      for (qint32 c = 0; c < 10; ++c)
        EXPECT_NEAR(g[r * 20 + c], g[r * 20 + 19 - c], 1e-6 * std::max(1.0, std::abs(g[r * 20 + c])));
  }

  // The point sits on a corner shared by four cells whose centres are 5 away in x and y. The
  // squared distance is 50, so the largest value is exp(-50 / 200), about 0.78: a Gaussian with
  // deviation 10 for the radius 30.
  ASSERT_TRUE(EGISGridHeatmap({{50, 50, 1}}, extent, 10, 10, 30, false, cells).Done);
  EXPECT_NEAR(*std::max_element(cells.begin(), cells.end()), std::exp(-2 * 25 / (2 * 100.0)), 1e-12);
  // The centre of cell 0 is (5, 95), about 64 from the point.
  EXPECT_EQ(cells[0], 0);  // farther than the radius
  // A radius of zero is refused.
  EXPECT_FALSE(EGISGridHeatmap({{50, 50, 1}}, extent, 10, 10, 0, false, cells).Done);
  // Even for a single point, which has no neighbour to measure, the estimate must reach two cell
  // widths of 10.
  EXPECT_GE(EGISEstimateHeatmapRadius({{50, 50, 1}}, extent, 10, 10), 20);
}

TEST_F(GISGenerators, TheObjectTreeShowsTheMethodsParametersThenTheWorkExtent) {
  struct {
    TEGIS_InterpolationType type;
    QStringList children;
  } cases[] = {
      {eit_IDW, {ResStr(10274), ResStr(10272)}},
      {eit_Kriging, {ResStr(10275), ResStr(10272)}},
      {eit_Spline, {ResStr(10272)}},
      {eit_HeatMap, {ResStr(10272)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.type));
    auto gen = TGClass_EGIS_Interpolation::CreateRoot();
    // The type decides which nodes appear, so it is set before the tree is built.
    gen->SetInterpolationType(c.type);
    FakeTreeHandler tree;
    gen->TreeViewUI_AddRootClassTree(&tree);
    EXPECT_EQ(tree.ChildCaptions(gen->TreeViewUI_TreeNode()), c.children);
  }
}

TEST_F(GISGenerators, PossibleFieldsAreTheNumericFieldsOfTheMapsActiveVectorLayer) {
  auto layer = PointLayer(Scattered(5));
  // A Number field counts as numeric just like Float, while Date and Boolean do not. The shapes
  // get no values for the added fields; the list goes by the definitions.
  layer->Fields.append({QStringLiteral("count"), TGISFieldType::Number, 6, 0});
  layer->Fields.append({QStringLiteral("day"), TGISFieldType::Date, 8, 0});
  layer->Fields.append({QStringLiteral("flag"), TGISFieldType::Boolean, 1, 0});
  auto gen = TGClass_EGIS_Interpolation::CreateRoot();
  QStringList fields;
  gen->GetPossibleFields(fields);
  EXPECT_TRUE(fields.isEmpty());  // no map
  gen->SetPreviewGIS(&Preview);
  gen->MapPreview_InitByLayer(AddLayer(layer));
  ASSERT_EQ(gen->ParentMap(), Map.get());
  // Being bound to a layer of the map is not enough; the fields come from the map's active layer,
  // and none is set yet.
  gen->GetPossibleFields(fields);
  EXPECT_TRUE(fields.isEmpty());  // no active layer
  Map->SetActiveLayer(layer);
  gen->GetPossibleFields(fields);
  EXPECT_EQ(fields, (QStringList{QStringLiteral("value"), QStringLiteral("count")}));
  // An active grid has no fields to offer.
  auto grid = std::make_shared<TGISLayerPixel>();
  grid->Name = QStringLiteral("grid");
  Map->SetActiveLayer(grid);
  // The call appends, so without clearing the two names from before would still be in the list.
  fields.clear();
  gen->GetPossibleFields(fields);
  EXPECT_TRUE(fields.isEmpty());
}

TEST_F(GISGenerators, TriangulationNeedsFourPoints) {
  for (qint32 n : {3, 4}) {
    QList<TPointValue> points;
    // Gives (0, 0), (10, 1), (20, 4) and (30, 2), which are not on one line, so the count alone
    // decides the outcome.
    for (qint32 i = 0; i < n; ++i) points.append({double(i * 10), double((i * i) % 7), 0});
    auto gen = TGClass_EGIS_Triangulation::CreateRoot();
    gen->SetPreviewGIS(&Preview);
    gen->MapPreview_InitByLayer(AddLayer(PointLayer(points)));
    EXPECT_EQ(gen->InputPointCount(), n);
    EXPECT_EQ(gen->CanExecute(), n == 4) << n;
    if (n == 3) {
      EXPECT_EQ(gen->CanExecuteHint(), u"The layer chosen contains too few points.");
    }
    // Empties the shared viewer before the next pass, so that pass does not meet the layers of
    // this one.
    Preview.Clear();
  }
}

// Only the points inside the visible extent are triangulated; the cells of Voronoi fill
// that extent; a second run replaces the result, which lies below the points.
TEST_F(GISGenerators, TriangulationOfTheVisiblePoints) {
  auto gen = TGClass_EGIS_Triangulation::CreateRoot();
  gen->SetPreviewGIS(&Preview);
  gen->OnDone = [this](TGClass_EGIS_GeneratorAbstract*) { ++Done; };
  // Four corners of a square and one point far away, which the later zoom leaves out.
  auto* element = AddLayer(PointLayer({{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}, {100, 50, 5}}));
  element->LayerBasic()->SetDisplayName(QStringLiteral("Wells"));
  gen->MapPreview_InitByLayer(element);
  gen->MapPreview_UpdateSources();
  EXPECT_EQ(Preview.EPSG(), 25832);
  EXPECT_EQ(gen->InputLayerCSName(), u"ETRS89 / UTM zone 32N") << "the system's own name";
  const TGIS_Extent all = Preview.VisibleExtent();
  EXPECT_LT(all.XMin, 0);
  EXPECT_GT(all.XMax, 100);  // the whole source with a margin
  // The view is 12 x 12, one unit wider than the square on each side.
  Preview.SetVisibleExtent({-1, -1, 11, 11});
  ASSERT_TRUE(gen->CanExecute());
  gen->Execute();
  // No wait is needed: the triangulation has run inside Execute, and OnDone has already been
  // called when it returns.
  EXPECT_FALSE(gen->Running());
  EXPECT_EQ(Done, 1);
  auto* result = dynamic_cast<TGISLayerVector*>(Preview.Get(TGClass_EGIS_Triangulation::ResultName).get());
  ASSERT_TRUE(result) << gen->GetFinishedMessage().toStdString();
  EXPECT_EQ(result->Shapes.size(), 2);  // the square in two triangles: the far point left out
  for (const TGISShape& s : result->Shapes)
    for (const QPointF& p : s.Parts[0]) EXPECT_TRUE(p.x() <= 10 && p.y() <= 10) << p.x() << " " << p.y();
  EXPECT_EQ(Preview.Items().first().get(), result);

  gen->SetTriangulationType(tt_voronoi);
  gen->Execute();
  // The layer is fetched again because the second run replaced it; the pointer from the first run
  // must no longer be used.
  result = dynamic_cast<TGISLayerVector*>(Preview.Get(TGClass_EGIS_Triangulation::ResultName).get());
  ASSERT_TRUE(result);
  EXPECT_EQ(Preview.Items().size(), 2);  // the points and one result
  EXPECT_EQ(result->Shapes.size(), 4);
  double area = 0;
  for (const TGISShape& s : result->Shapes) {
    double a = 0;
    const QVector<QPointF>& r = s.Parts[0];
    // The shoelace sum over neighbouring corners. The ring repeats its first point at the end, so
    // no closing term is added, and abs makes the direction of the ring irrelevant.
    for (qsizetype i = 0; i + 1 < r.size(); ++i) a += r[i].x() * r[i + 1].y() - r[i + 1].x() * r[i].y();
    area += std::abs(a / 2);
  }
  // The four cells meet at (5, 5) and each covers 6 x 6 = 36, together the 144 of the view. Cells
  // that overlapped, left gaps or reached beyond the view would change the sum.
  EXPECT_NEAR(area, 12.0 * 12.0, 1e-9);
  TFileSuggestions suggestions;
  gen->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1);
  // The name joins the layer's display name, set above, with the kind of result.
  EXPECT_EQ(suggestions[0]->FileName, u"Wells (Voronoi)");
  QTemporaryDir dir;
  gen->SaveData(dir.filePath("cells.shp"));
  const QByteArray info = RunGISTool("ogrinfo", {"-so", "-al", dir.filePath("cells.shp")});
  EXPECT_TRUE(info.contains("Feature Count: 4")) << info.constData();
  EXPECT_TRUE(info.contains("Polygon")) << info.constData();
}

}  // namespace
