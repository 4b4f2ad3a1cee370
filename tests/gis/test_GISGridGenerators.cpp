// The generators on a grid layer: contour lines against gdal_contour and the polygonizer
// against gdal_polygonize.py of the same rounded grid, their interval, field, rounding and
// label rules, and the refusal of a second run while one runs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cmath>

#include "gis/GISClasses.h"
#include "gis/generators/TG_EGIS_GridGenerators.h"
#include "gis/kit/GISKit.h"
#include "gis/kit/GISGeo.h"
#include "gis/kit/GISKitGrid.h"
#include "gis/kit/GISLabels.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictureFolder.h"
#include "support/ToolRun.h"
#include "tests/gis/GISFixtures.h"

namespace {

// Adds up the segments of every part. The inner loop starts at the second point, so an empty or
// single-point part adds nothing, and the gap between two parts is not counted as a segment. The
// sum does not depend on the direction or order of the lines, which makes it comparable with the
// output of another tool.
double LineLength(const TGISLayerVector& layer) {
  double length = 0;
  for (const TGISShape& s : layer.Shapes)
    for (const QVector<QPointF>& part : s.Parts)
      for (qsizetype i = 1; i < part.size(); ++i) length += std::hypot(part[i].x() - part[i - 1].x(), part[i].y() - part[i - 1].y());
  return length;
}

// The shoelace formula, signed: counterclockwise is positive, clockwise negative. The ring must
// repeat its first point at the end, since no closing segment is added here. The square (0,0)
// (10,0) (10,10) (0,10) (0,0) sums to 0 + 100 + 100 + 0 = 200 and gives 100.
double RingArea(const QVector<QPointF>& ring) {
  double a = 0;
  for (qsizetype i = 0; i + 1 < ring.size(); ++i) a += ring[i].x() * ring[i + 1].y() - ring[i + 1].x() * ring[i].y();
  return a / 2;
}

// The area of polygons whose parts are outer rings and holes (opposite orientations).
double PolygonArea(const TGISLayerVector& layer) {
  double area = 0;
  for (const TGISShape& s : layer.Shapes) {
    double shape = 0;
    // Signed areas are summed per shape before the absolute value is taken, so a hole subtracts:
    // an outer ring of -100 and a hole of 16 give 84. Taking the absolute value per ring would
    // give 116.
    for (const QVector<QPointF>& part : s.Parts) shape += RingArea(part);
    area += std::abs(shape);
  }
  return area;
}

// The common ground of the generator tests: one map with one grid element, one preview that
// receives the sources and results, and a count of completed runs. A test sets up a generator,
// calls Bind, then Execute, then WaitForRun, and reads the result from Preview by its layer name.
class GISGridGenerators : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    // A fatal failure here keeps the test body from running, so no test goes on without a folder
    // for its files.
    ASSERT_TRUE(Files.Dir.isValid());
    Map = TGClass_EGIS_Map::CreateRoot();
    Map->MapSettings()->SetEPSGCode(25832);
    // A 60 x 40 grid of 10 m cells in EPSG 25832: a hill and a slope, made by gdal_translate.
    QByteArray asc = "ncols 60\nnrows 40\nxllcorner 500000\nyllcorner 5700000\ncellsize 10\nNODATA_value -9999\n";
    for (int r = 0; r < 40; ++r) {
      for (int c = 0; c < 60; ++c) {
        // The centre of the cell, measured from the lower left corner. The text grid is written
        // from the northern row down, hence 39 - r: row 0 lies at y = 395 and row 39 at y = 5.
        const double x = c * 10 + 5, y = (39 - r) * 10 + 5;
        // A hill 40 high around (250, 200) on a slope that rises by 1 every 20 m eastwards. The
        // values run from about 0.55 in the lower left cell to about 52.75 just east of the hill's
        // centre.
        const double v = 40 * std::exp(-((x - 250) * (x - 250) + (y - 200) * (y - 200)) / 20000.0) + x / 20;
        // The north-west cell has no value, so the contour and clipping tests run on a grid with a
        // gap. Four decimals leave the values finer than the rounding that the generators apply.
        asc += (r == 0 && c == 0 ? QByteArray("-9999") : QByteArray::number(v, 'f', 4)) + ' ';
      }
      asc += '\n';
    }
    WriteGISFile(Files.In("hill.asc"), asc);
    Tif = Files.In("hill.tif");
    // The text grid names no coordinate system, so it is assigned here. Float64 keeps the written
    // decimals, and the reference tools later read this same file.
    RunGISTool("gdal_translate", {"-a_srs", "EPSG:25832", "-ot", "Float64", Files.In("hill.asc"), Tif});
    Grid = TGISLayerPixel::Open(Tif, QStringLiteral("hill.tif"));
    Element = AddItemOf<TGClass_EGIS_LayerElementar>(Map->EGIS_Layers());
    // Element and the fixture share this one layer object: a change made through Grid, such as
    // another EPSG code, is seen by a generator bound to Element.
    Element->SetKitLayer(Grid);
  }
  // Connects a generator to the preview and to Element and returns once its copy of the grid lies
  // in the preview. Whatever decides the sources, such as the element's layer or the name of a
  // polygon layer, has to be set before this call.
  void Bind(TEGIS_GridGeneratorBase& gen) {
    gen.SetPreviewGIS(&Preview);
    // The count is never reset within a test, so a second run in the same test expects 2.
    gen.OnDone = [this](TGClass_EGIS_GeneratorAbstract*) { ++Done; };
    gen.MapPreview_InitByLayer(Element);
    gen.MapPreview_UpdateSources();
    // Waiting for the pool finishes the work on the other threads, and processing the events then
    // delivers what was queued for this thread. Both are needed in each round. The limit on the
    // rounds makes a copy that never arrives fail the assertion below and not hang the test.
    for (int i = 0; i < 10000 && !gen.HasPixelCopy(); ++i) {
      QThreadPool::globalInstance()->waitForDone();
      QCoreApplication::processEvents();
    }
    ASSERT_TRUE(Preview.Get(gen.PixelCopyName()));
  }
  // The same alternation of pool and event loop as in Bind, until the generator no longer runs. It
  // also returns when the rounds are used up, so the callers check the result themselves.
  static void WaitForRun(TGClass_EGIS_GeneratorAbstract& gen) {
    for (int i = 0; i < 10000 && gen.Running(); ++i) {
      QThreadPool::globalInstance()->waitForDone();
      QCoreApplication::processEvents();
    }
  }

  TGISFixtureFiles Files;
  QString Tif;
  std::shared_ptr<TGISLayerPixel> Grid;
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TGClass_EGIS_LayerElementar* Element = nullptr;
  // Holds the source and result layers by name. The tests take plain pointers out of it, which are
  // valid only while the layer stays in here, and so they fetch the result again after a further
  // run.
  TGISViewer Preview;
  qint32 Done = 0;
};

TEST_F(GISGridGenerators, ContourLinesMatchGdalContour) {
  auto gen = TGClass_EGIS_ContourLine::CreateRoot();
  Bind(*gen);
  // A new generator takes an interval from the grid: a round number that gives about ten
  // lines over its range, counted from a multiple at or below the minimum.
  const double range = Grid->Maximum[0] - Grid->Minimum[0];
  const double step = gen->Interval();
  ASSERT_GT(step, 0);
  // Divides the step by its power of ten: 5 gives 5 / 1 = 5, and 0.2 gives 0.2 / 0.1 = 2. The
  // small addend keeps an exact power of ten, whose logarithm may come out a hair too low, from
  // yielding 10 in place of 1.
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-12));
  EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9) << step;
  // The range is about 52.2 here, so steps of 5 (10.4 lines) and 10 (5.2) are accepted, while 2
  // (26.1) and 20 (2.6) fall outside the bounds.
  EXPECT_GE(range / step, 4);
  EXPECT_LE(range / step, 25);
  EXPECT_LE(gen->Base(), Grid->Minimum[0]);
  EXPECT_GT(gen->Base(), Grid->Minimum[0] - step);
  // std::remainder measures the distance to the nearest multiple, so a base a hair below a
  // multiple still gives almost 0, where std::fmod would give almost a whole step.
  EXPECT_NEAR(std::remainder(gen->Base(), step), 0, 1e-9);
  // The interval and base are replaced by the values that gdal_contour gets below as -i and -off.
  gen->SetInterval(2.5);
  gen->SetBase(0);
  ASSERT_TRUE(gen->CanExecute());
  gen->Execute();
  // Has to be asked before WaitForRun, which only returns once the run is over.
  EXPECT_EQ(gen->CanExecuteHint(), u"The process is already running.");
  WaitForRun(*gen);
  EXPECT_EQ(Done, 1);
  // The cast of a missing layer is null as well, so one assertion covers both no result and a
  // result of the wrong kind, and prints the generator's own message.
  auto* lines = dynamic_cast<TGISLayerVector*>(Preview.Get(TGClass_EGIS_ContourLine::ContourLinesName).get());
  ASSERT_TRUE(lines) << gen->GetFinishedMessage().toStdString();
  ASSERT_FALSE(lines->Shapes.isEmpty());
  EXPECT_EQ(lines->EPSG, 25832);

  const QString ref = Files.In("ref_contour.shp");
  RunGISTool("gdal_contour", {"-i", "2.5", "-off", "0", "-a", "LINEVALUE", Tif, ref});
  std::unique_ptr<TGISLayerVector> expected = TGISLayerVector::Open(ref, QStringLiteral("ref"));
  EXPECT_EQ(lines->Shapes.size(), expected->Shapes.size());
  // The tolerance is relative, one millionth of the total length, because the shape file and the
  // generator may order and sum the same segments differently.
  EXPECT_NEAR(LineLength(*lines), LineLength(*expected), 1e-6 * LineLength(*expected));
  // Values rounded to 2 decimals, labelled, and the same set of levels as gdal_contour's.
  QList<double> ours, theirs;
  for (const TGISShape& s : lines->Shapes) ours.append(s.Values[0].toDouble());
  // gdal_contour writes an ID field too, so the position of the value is looked up, while the
  // generator's layer has the value as its first field.
  const qint32 field = expected->FieldIndex(QStringLiteral("LINEVALUE"));
  for (const TGISShape& s : expected->Shapes) theirs.append(s.Values[field].toDouble());
  // The two tools may list the lines in a different order. Sorted lists, unlike sets, still count
  // how many lines each level has.
  std::sort(ours.begin(), ours.end());
  std::sort(theirs.begin(), theirs.end());
  // Exact comparison is possible because multiples of 2.5 have no rounding error as doubles and
  // are unchanged by rounding to two decimals.
  EXPECT_EQ(ours, theirs);
  EXPECT_EQ(lines->Params.Value(QStringLiteral("Label.Visible")), u"True");
  EXPECT_EQ(lines->Params.Value(QStringLiteral("Label.Field")), u"LINEVALUE");
  EXPECT_TRUE(gen->CanSaveData());

  gen->SaveData(Files.In("saved_contour.shp"));
  // The saved file is read by ogrinfo and not by the kit's own reader, so an error shared by
  // writing and reading cannot hide.
  const QByteArray info = RunGISTool("ogrinfo", {"-so", "-al", Files.In("saved_contour.shp")});
  EXPECT_TRUE(info.contains(QByteArray("Feature Count: ") + QByteArray::number(expected->Shapes.size()))) << info.constData();
  TFileSuggestions suggestions;
  gen->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1);
  // The suggestion keeps "hill" of the grid's "hill.tif" and adds the suffix of the result,
  // without a file extension.
  EXPECT_EQ(suggestions[0]->FileName, u"hill_contour");
}

// The contour lines and the polygons show their values: the preview drawn with the labels and
// without them differs, read back by ImageMagick, and only where a result layer lies.
TEST_F(GISGridGenerators, TheResultsShowTheirValuesAsLabels) {
  auto contours = TGClass_EGIS_ContourLine::CreateRoot();
  auto polygons = TGClass_EGIS_Polygonizer::CreateRoot();
  // The table holds plain pointers; the generators belong to the two variables above, which
  // outlive the loop.
  const struct {
    TEGIS_GridGeneratorBase* Generator;
    QString Result;
  } cases[] = {{contours.get(), TGClass_EGIS_ContourLine::ContourLinesName},
               {polygons.get(), TGClass_EGIS_Polygonizer::PolygonsName}};
  // With values up to about 52.75 an interval of 10 leaves the levels 10 to 50, so the lines lie
  // far enough apart to carry labels.
  contours->SetInterval(10);
  contours->SetBase(0);
  polygons->SetTolerance(2);
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Result.toStdString());
    // Removes the layers of the previous case, so that the picture shows only the current
    // generator's grid and result.
    Preview.Clear();
    Bind(*c.Generator);
    c.Generator->Execute();
    WaitForRun(*c.Generator);
    auto* result = dynamic_cast<TGISLayerVector*>(Preview.Get(c.Result).get());
    ASSERT_TRUE(result) << c.Generator->GetFinishedMessage().toStdString();
    ASSERT_FALSE(result->Shapes.isEmpty());
    EXPECT_FALSE(GISShapeLabel(*result, result->Shapes.first()).isEmpty());
    Preview.SetViewSize(1200, 800, 96);
    // The whole grid of 600 x 400 m on 1200 x 800 pixels: two pixels a metre, 20 pixels a cell.
    Preview.SetVisibleExtent({500000, 5700000, 500600, 5700400});
    const QString labelled = dir.filePath(c.Result + QStringLiteral("_labels.png"));
    const QString plain = dir.filePath(c.Result + QStringLiteral("_plain.png"));
    ASSERT_TRUE(TGISRenderer::Render(Preview).save(labelled));
    // For a reviewer's eyes (the reading back works on the test's own files).
    QDir().mkpath(TestPictureFolder());
    const QString shown = TestPictureFolder() + QStringLiteral("/gis_") + c.Result + QStringLiteral("_labels.png");
    // QFile::copy does not overwrite, so without this a picture of an earlier run would stay.
    QFile::remove(shown);
    QFile::copy(labelled, shown);
    // Only this parameter changes between the two pictures, so every differing pixel comes from a
    // label.
    result->Params.SetValue(QStringLiteral("Label.Visible"), QStringLiteral("False"));
    ASSERT_TRUE(TGISRenderer::Render(Preview).save(plain));
    // The metric AE counts the differing pixels and is written to the error output. Only run.Found
    // is checked afterwards, as compare also ends with a non-zero code when the pictures merely
    // differ.
    const TToolRun run = RunTestTool(QStringLiteral("compare"), {QStringLiteral("-metric"), QStringLiteral("AE"),
                                                                  ToolFileArgument(labelled), ToolFileArgument(plain),
                                                                  QStringLiteral("null:")});
    ASSERT_TRUE(run.Found) << "ImageMagick's compare";
    bool ok = false;
    // The count may be followed by a second figure in brackets, so only the first word is read:
    // "4210 (0.0044)" gives 4210. It is read as a double because large counts can come in exponent
    // form.
    const double differing = QString::fromLatin1(run.Err).trimmed().section(u' ', 0, 0).toDouble(&ok);
    ASSERT_TRUE(ok) << run.Err.toStdString();
    EXPECT_GT(differing, 100) << "pixels of the labels";
  }
}

// A label's markup is no text of its own: line breaks break the lines, other tags go.
TEST(GISLabelText, MarkupBreaksLinesAndIsNotWritten) {
  // The cases fix the edges of the rule: "</br>" breaks a line just as "<br>" and "<BR/>" do, a
  // label of nothing but tags has no lines at all and not one empty line, and a single "<" that
  // opens no tag stays in the text.
  const struct {
    const char* Label;
    QStringList Lines;
  } cases[] = {{"<b><u>Well 7</u></b></br>01.03.2024: 12.5", {"Well 7", "01.03.2024: 12.5"}},
               {"a<br>b<BR/>c", {"a", "b", "c"}},
               {"plain", {"plain"}},
               {"<b></b>", {}},
               {"x < y", {"x < y"}}};
  for (const auto& c : cases) EXPECT_EQ(GISLabelLines(QString::fromUtf8(c.Label)), c.Lines) << c.Label;

  // "<b>", "<u>" and "<i>" give a line the style its first letters have; a style left open
  // goes on into the next line.
  const struct {
    const char* Label;
    QStringList Styles;  // per line: text, then "b", "u", "i" for its styles
  } styledCases[] = {{"<b><u>Well 7</u></b></br>01.03.2024: 12.5", {"Well 7 bu", "01.03.2024: 12.5 "}},
                     {"<I>a</I><br>b", {"a i", "b "}},
                     {"<b>a<br>b</b><br>c", {"a b", "b b", "c "}},
                     {"a <b>b</b>", {"a b "}},
                     {"<u > x </u >", {"x u"}}};
  for (const auto& c : styledCases) {
    QStringList got;
    // Each line becomes its text, a space and its style letters, so an unstyled line ends in a
    // space. "a <b>b</b>" gives "a b " since its first letter is plain, and "<b>a<br>b</b><br>c"
    // gives "a b", "b b" and "c ", the bold reaching over the first break.
    for (const TGISLabelLine& line : GISLabelStyledLines(QString::fromUtf8(c.Label)))
      got.append(line.Text + u' ' + QString(line.Bold ? "b" : "") + QString(line.Underline ? "u" : "") +
                 QString(line.Italic ? "i" : ""));
    EXPECT_EQ(got, c.Styles) << c.Label;
  }

  // Drawn, the key date's label (the location's name bold and underlined, the next line
  // plain) differs from the same lines unstyled, read back by ImageMagick.
  QTemporaryDir dir;
  // Draws one labelled point and returns the path of the picture. Everything but the label text is
  // the same from call to call. One map unit is one pixel, and the point sits near the left edge
  // so that the label has room to its right.
  auto draw = [&](const QString& ALabel, const QString& AName) {
    auto layer = std::make_shared<TGISLayerVector>();
    layer->Name = layer->Caption = QStringLiteral("points");
    layer->Fields = {{QStringLiteral("NAME")}};
    TGISShape point;
    point.Uid = 1;
    point.ShapeType = TGISShapeType::Point;
    point.Parts = {{QPointF(10, 50)}};
    point.Extent = {10, 50, 10, 50};
    point.Values = {ALabel};
    layer->Shapes = {point};
    layer->Extent = point.Extent;
    // The label is built from a template in which the field name in braces stands for the shape's
    // value.
    layer->Params.SetValue(QStringLiteral("Label.Value"), QStringLiteral("{NAME}"));
    TGISViewer viewer;
    viewer.Add(layer);
    viewer.SetViewSize(300, 100, 96);
    viewer.SetVisibleExtent({0, 0, 300, 100});
    const QString file = dir.filePath(AName);
    // EXPECT and not ASSERT, because the fatal form returns without a value and this lambda
    // returns the file name.
    EXPECT_TRUE(TGISRenderer::Render(viewer).save(file));
    return file;
  };
  // Both labels split into the same two lines, one by "<br>" and the other by "</br>", so the
  // pictures can differ only by the style of the first line.
  const QString plain = draw(QStringLiteral("Well 7<br>01.03.2024: 12.5"), QStringLiteral("plain.png"));
  const QString marked =
      draw(QStringLiteral("<b><u>Well 7</u></b></br>01.03.2024: 12.5"), QStringLiteral("marked.png"));
  QDir().mkpath(TestPictureFolder());
  const QString shown = TestPictureFolder() + QStringLiteral("/gis_label_styles.png");
  QFile::remove(shown);
  QFile::copy(marked, shown);
  const TToolRun run = RunTestTool(QStringLiteral("compare"), {QStringLiteral("-metric"), QStringLiteral("AE"),
                                                                ToolFileArgument(plain), ToolFileArgument(marked),
                                                                QStringLiteral("null:")});
  ASSERT_TRUE(run.Found) << "ImageMagick's compare";
  bool ok = false;
  const double differing = QString::fromLatin1(run.Err).trimmed().section(u' ', 0, 0).toDouble(&ok);
  ASSERT_TRUE(ok) << run.Err.toStdString();
  EXPECT_GT(differing, 10) << "bold and underlined";
}

// A view fitted to a point layer leaves room for the labels as they are written: a bold
// label is wider than its plain text and still ends inside the picture.
TEST(GISLabelText, AViewFittedToPointsShowsABoldLabelWhole) {
  auto layer = std::make_shared<TGISLayerVector>();
  layer->Name = layer->Caption = QStringLiteral("points");
  layer->Fields = {{QStringLiteral("NAME")}};
  // Two points 100 units apart. The label of the right one is what can run over the picture's
  // edge.
  for (qint32 i = 0; i < 2; ++i) {
    TGISShape point;
    point.Uid = i + 1;
    point.ShapeType = TGISShapeType::Point;
    point.Parts = {{QPointF(100.0 * i, 0)}};
    point.Extent = {100.0 * i, 0, 100.0 * i, 0};
    point.Values = {QStringLiteral("<b>Measuring point WWW %1</b>").arg(i + 1)};
    layer->Shapes.append(point);
  }
  // The extent has no height, since both points lie on one line, so fitting the view has to cope
  // with a flat box.
  layer->Extent = {0, 0, 100, 0};
  layer->Params.SetValue(QStringLiteral("Label.Value"), QStringLiteral("{NAME}"));
  TGISViewer viewer;
  viewer.Add(layer);
  // Set before the extent is worked out, because the room that a label takes is a matter of pixels
  // and GISExtentShowingMarks gets the viewer for it.
  viewer.SetViewSize(400, 60, 96);
  viewer.SetVisibleExtent(GISExtentShowingMarks(viewer, layer->Extent, *layer));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("fitted.png"));
  ASSERT_TRUE(TGISRenderer::Render(viewer).save(file));
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + QStringLiteral("/gis_fitted_bold_labels.png"));
  QFile::copy(file, TestPictureFolder() + QStringLiteral("/gis_fitted_bold_labels.png"));
  // "%@" prints the box that trimming the plain border would leave, and "info:-" sends it to the
  // standard output without writing a picture.
  const TToolRun run = RunTestTool(QStringLiteral("convert"), {ToolFileArgument(file), QStringLiteral("-format"),
                                                                QStringLiteral("%@"), QStringLiteral("info:-")});
  ASSERT_TRUE(run.Found) << "ImageMagick's convert";
  ASSERT_TRUE(run.Ok) << run.Err.toStdString();
  // WxH+X+Y of what is drawn on the white ground.
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)\\+(\\d+)\\+(\\d+)$"))
                                        .match(QString::fromLatin1(run.Out).trimmed());
  ASSERT_TRUE(m.hasMatch()) << run.Out.toStdString();
  // Left offset plus width is the first blank column: "350x20+30+20" ends at 380. In a picture 400
  // pixels wide a cut-off label would reach 400, so at least three blank columns are asked for.
  EXPECT_LT(m.captured(3).toInt() + m.captured(1).toInt(), 398) << "the label ends before the right edge";
}

TEST_F(GISGridGenerators, ContourRoundingAndTheFieldSwitch) {
  auto gen = TGClass_EGIS_ContourLine::CreateRoot();
  Bind(*gen);
  gen->SetInterval(2.5);
  gen->SetBase(0);
  gen->SetDecimals(0);  // 2.5 -> 2, 7.5 -> 8: halves to even
  gen->Execute();
  WaitForRun(*gen);
  auto* lines = dynamic_cast<TGISLayerVector*>(Preview.Get(TGClass_EGIS_ContourLine::ContourLinesName).get());
  ASSERT_TRUE(lines);
  QSet<double> values;
  for (const TGISShape& s : lines->Shapes) values.insert(s.Values[0].toDouble());
  // Two halves tell the rounding rules apart: to even they give 22 and 28, while rounding halves
  // up would give 23 and 28.
  EXPECT_TRUE(values.contains(22) && values.contains(28));  // 22.5 and 27.5
  EXPECT_FALSE(values.contains(22.5));

  // The decimals are still 0 from the first run, so finding 22.5 below shows that the rounding and
  // the label both depend on this switch, while the field itself is written either way.
  gen->SetUseAttributeField(false);
  gen->Execute();
  WaitForRun(*gen);
  // Fetched again because a run puts a new result under the name. The item count below shows that
  // the former one does not stay beside it.
  lines = dynamic_cast<TGISLayerVector*>(Preview.Get(TGClass_EGIS_ContourLine::ContourLinesName).get());
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->Fields.size(), 1);
  EXPECT_EQ(lines->Fields[0].Name, u"LINEVALUE");
  EXPECT_EQ(lines->Fields[0].Type, TGISFieldType::Float);
  values.clear();
  // value(0) gives an empty value, read as 0, for a shape without values, where the index operator
  // would be out of range.
  for (const TGISShape& s : lines->Shapes) values.insert(s.Values.value(0).toDouble());
  EXPECT_TRUE(values.contains(22.5));  // not rounded
  EXPECT_EQ(lines->Params.Value(QStringLiteral("Label.Visible")), u"False");
  EXPECT_EQ(Preview.Items().size(), 2);  // the grid and one result layer

  gen->SetInterval(0);
  EXPECT_EQ(gen->CanExecuteHint(), u"Please specify a line spacing > 0.");
}

// Initialising by a layer fills in an interval and a base only for a new generator. One restored
// from bytes keeps its own, or opening a stored generator would overwrite the user's settings.
TEST_F(GISGridGenerators, ALoadedIntervalIsKept) {
  auto stored = TGClass_EGIS_ContourLine::CreateRoot();
  stored->SetInterval(7);
  stored->SetBase(3);
  const QByteArray bytes = stored->SaveQuarloClassToBytes();
  auto loaded = TGClass_EGIS_ContourLine::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  EXPECT_TRUE(loaded->WasLoaded());
  loaded->MapPreview_InitByLayer(Element);
  EXPECT_DOUBLE_EQ(loaded->Interval(), 7);
  EXPECT_DOUBLE_EQ(loaded->Base(), 3);
  auto fresh = TGClass_EGIS_ContourLine::CreateRoot();
  EXPECT_FALSE(fresh->WasLoaded());
  fresh->MapPreview_InitByLayer(Element);
  double interval = 0, base = 0;
  // Worked out from the grid directly, so that the fresh generator is compared with the rule and
  // not with a fixed number.
  ASSERT_TRUE(GISGridContourInterval(*Grid, interval, base));
  EXPECT_DOUBLE_EQ(fresh->Interval(), interval);
  // Makes sure that the stored 7 cannot be mistaken for the grid's own proposal.
  EXPECT_NE(interval, 7);
}

// Polygons of the grid rounded to 2 decimals: as many, and the same area, as
// gdal_polygonize.py makes of that rounded grid (written as integers of hundredths).
TEST_F(GISGridGenerators, PolygonsMatchGdalPolygonize) {
  // A coarse grid of few values, so that the polygons are large.
  QByteArray asc = "ncols 30\nnrows 20\nxllcorner 500000\nyllcorner 5700000\ncellsize 10\nNODATA_value -9999\n";
  // Copied once the header is complete and before any value is added, so both grids have the same
  // size and position.
  QByteArray hundredths = asc;
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 30; ++c) {
      // Rings around column 12, row 9, one step every 4 cells. The addend in the last four columns
      // tests the rounding: in step 3 it turns 3.70368 (3.70) into 3.70768 (3.71) and makes a new
      // border, while in step 4 both 4.93824 and 4.94224 round to 4.94 and no border appears.
      const double v = std::floor((std::hypot(c - 12.0, r - 9.0)) / 4) * 1.23456 + (c > 25 ? 0.004 : 0);
      asc += QByteArray::number(v, 'f', 5) + ' ';
      // Rounded once more after the multiplication, because a product such as 2.47 * 100 may lie
      // just below 247 and would lose one when cut to an integer.
      hundredths += QByteArray::number(qint64(std::nearbyint(GISRoundDecimals(v, 2) * 100))) + ' ';
    }
    asc += '\n';
    hundredths += '\n';
  }
  WriteGISFile(Files.In("steps.asc"), asc);
  WriteGISFile(Files.In("steps100.asc"), hundredths);
  const QString tif = Files.In("steps.tif"), tif100 = Files.In("steps100.tif");
  RunGISTool("gdal_translate", {"-a_srs", "EPSG:25832", "-ot", "Float64", Files.In("steps.asc"), tif});
  RunGISTool("gdal_translate", {"-a_srs", "EPSG:25832", "-ot", "Int32", Files.In("steps100.asc"), tif100});
  // Only the element gets the new grid; the fixture's Grid remains the hill. It has to happen
  // before Bind, which starts the copy from Element.
  Element->SetKitLayer(TGISLayerPixel::Open(tif, QStringLiteral("steps.tif")));

  auto gen = TGClass_EGIS_Polygonizer::CreateRoot();
  Bind(*gen);
  EXPECT_EQ(gen->ValueFieldName(), u"AREAVALUE");
  // Split, each connected area is a shape of its own, which is how gdal_polygonize.py counts them.
  gen->SetSplitShapes(true);
  // A tolerance of 0.01 corresponds to the two decimals to which the reference grid was rounded.
  gen->SetTolerance(0.01);
  ASSERT_TRUE(gen->CanExecute());
  gen->Execute();
  EXPECT_EQ(gen->CanExecuteHint(), u"The process is already running.");
  WaitForRun(*gen);
  auto* polygons = dynamic_cast<TGISLayerVector*>(Preview.Get(TGClass_EGIS_Polygonizer::PolygonsName).get());
  ASSERT_TRUE(polygons) << gen->GetFinishedMessage().toStdString();

  const QString ref = Files.In("ref_polygons.shp");
  RunGISTool("gdal_polygonize.py", {"-q", tif100, "-f", "ESRI Shapefile", ref, "ref", "DN"});
  std::unique_ptr<TGISLayerVector> expected = TGISLayerVector::Open(ref, QStringLiteral("ref"));
  EXPECT_EQ(polygons->Shapes.size(), expected->Shapes.size());
  // The areas through the shape files (whose writer orders outer rings and holes).
  gen->SaveData(Files.In("ours_split.shp"));
  std::unique_ptr<TGISLayerVector> saved = TGISLayerVector::Open(Files.In("ours_split.shp"), QStringLiteral("ours"));
  EXPECT_EQ(saved->Shapes.size(), expected->Shapes.size());
  EXPECT_NEAR(PolygonArea(*saved), PolygonArea(*expected), 1e-6);
  // The 30 x 20 cells of 10 m all have a value, so the polygons must cover the whole rectangle
  // without gaps or overlaps.
  EXPECT_NEAR(PolygonArea(*saved), 300.0 * 200.0, 1e-6);
  // Every value is one of the rounded grid values, with at most 2 decimals.
  ASSERT_EQ(polygons->Fields.size(), 1);
  EXPECT_EQ(polygons->Fields[0].Name, u"AREAVALUE");
  QSet<qint64> ourValues, refValues;
  // Brought to whole hundredths, as in the reference's DN field: 3.71 becomes 371. Sets of
  // integers then compare without tolerance.
  for (const TGISShape& s : polygons->Shapes) ourValues.insert(qint64(std::nearbyint(s.Values[0].toDouble() * 100)));
  for (const TGISShape& s : expected->Shapes) refValues.insert(s.Values[0].toLongLong());
  EXPECT_EQ(ourValues, refValues);
  // Rounding an already rounded value must return the identical double, so any leftover digits
  // would show.
  for (const TGISShape& s : polygons->Shapes)
    EXPECT_EQ(s.Values[0].toDouble(), GISRoundDecimals(s.Values[0].toDouble(), 2));
  EXPECT_EQ(polygons->Params.Value(QStringLiteral("Label.Field")), u"AREAVALUE");
  EXPECT_EQ(polygons->Look.Transparency, 50);

  // A cleared field name labels by "AREAVALUE" too; without splitting, one shape per value.
  gen->SetAttributeField(QString());
  gen->SetSplitShapes(false);
  gen->Execute();
  WaitForRun(*gen);
  polygons = dynamic_cast<TGISLayerVector*>(Preview.Get(TGClass_EGIS_Polygonizer::PolygonsName).get());
  ASSERT_TRUE(polygons);
  EXPECT_EQ(polygons->Fields.value(0).Name, u"AREAVALUE");
  // Merged, the areas of equal value become one shape, so the count is that of the distinct values
  // and no longer that of the areas.
  EXPECT_EQ(polygons->Shapes.size(), refValues.size());
  gen->SaveData(Files.In("ours_merged.shp"));
  saved = TGISLayerVector::Open(Files.In("ours_merged.shp"), QStringLiteral("ours"));
  EXPECT_NEAR(PolygonArea(*saved), 300.0 * 200.0, 1e-6);
  EXPECT_EQ(Done, 2);

  gen->SetTolerance(0);
  EXPECT_EQ(gen->CanExecuteHint(), u"Please specify a tolerance value > 0.");
}

// Bind is left out on purpose of the case: the generator has a preview but no source. The run must
// still end, call OnDone once and leave the generator ready to run again. A missing grid is
// reported by the finished message and not by CanExecute.
TEST_F(GISGridGenerators, ARunWithoutItsGridCompletesWithAMessage) {
  auto gen = TGClass_EGIS_Polygonizer::CreateRoot();
  gen->SetPreviewGIS(&Preview);
  gen->OnDone = [this](TGClass_EGIS_GeneratorAbstract*) { ++Done; };
  gen->Execute();  // no grid copied yet
  WaitForRun(*gen);
  EXPECT_FALSE(gen->Running());
  EXPECT_EQ(Done, 1);
  EXPECT_TRUE(gen->GetFinishedMessage().contains(u"no grid")) << gen->GetFinishedMessage().toStdString();
  EXPECT_TRUE(gen->CanExecute());
}

// A polygon layer "Areas" beside the grid: a square, a line and a point.
std::shared_ptr<TGISLayerVector> AreasLayer() {
  auto layer = std::make_shared<TGISLayerVector>();
  layer->Name = layer->Caption = QStringLiteral("Areas");
  layer->EPSG = 25832;
  // Gives a shape its single part and works out its extent from it, so Parts must be set before
  // GISShapeExtent is called.
  auto add = [&](qint64 uid, TGISShapeType type, QVector<QPointF> part) {
    TGISShape s;
    s.Uid = uid;
    s.ShapeType = type;
    s.Parts = {part};
    s.Extent = GISShapeExtent(s);
    layer->Shapes.append(s);
  };
  // The ring repeats its first point. Its sides lie on cell borders of the grid, so no cell is cut
  // in half when it serves as the clipping polygon.
  add(1, TGISShapeType::Polygon,
      {{500100, 5700100}, {500300, 5700100}, {500300, 5700300}, {500100, 5700300}, {500100, 5700100}});
  add(2, TGISShapeType::Arc, {{500400, 5700050}, {500550, 5700350}});
  add(3, TGISShapeType::Point, {{500050, 5700350}});
  layer->Extent = {500050, 5700050, 500550, 5700350};
  return layer;
}

TEST_F(GISGridGenerators, ClippingByAPickedPolygonMatchesGdalwarp) {
  auto* areas = AddItemOf<TGClass_EGIS_LayerElementarVector>(Map->EGIS_Layers());
  areas->LayerBasic()->SetDisplayName(QStringLiteral("Areas"));
  areas->SetKitLayer(AreasLayer());
  auto gen = TGClass_EGIS_Clipping::CreateRoot();
  // Written in lower case while the layer is called "Areas": the name is matched without regard to
  // case. It is set before Bind, which puts the polygon layer into the preview.
  gen->SetPolygonLayerName(QStringLiteral("areas"));
  Bind(*gen);
  EXPECT_EQ(gen->PolygonLayerNames(), QStringList{QStringLiteral("Areas")});
  ASSERT_TRUE(Preview.Get(TGClass_EGIS_Clipping::GridCompleteName));
  ASSERT_TRUE(Preview.Get(TGClass_EGIS_Clipping::VectorSourceName));
  Preview.SetViewSize(600, 400);
  Preview.SetVisibleExtent({500000, 5700000, 500600, 5700400});  // one map unit a pixel

  EXPECT_EQ(gen->CanExecuteHint(), u"No bounding polygon selected.");
  // The line runs from (500400, 5700050) to (500550, 5700350), and this is its midpoint.
  EXPECT_TRUE(gen->PickAt({500475, 5700200}));  // on the line
  EXPECT_EQ(gen->CanExecuteHint(), u"The selected object is not a polygon.");
  EXPECT_FALSE(gen->PickAt({500590, 5700020}));  // outside: the pick stays
  EXPECT_EQ(gen->CanExecuteHint(), u"The selected object is not a polygon.");
  // One unit beside the point in both directions, about 1.4 pixels at this scale, so a pick need
  // not hit exactly.
  EXPECT_TRUE(gen->PickAt({500051, 5700351}));  // the point
  EXPECT_EQ(gen->CanExecuteHint(), u"The selected object is not a polygon.");
  EXPECT_TRUE(gen->PickAt({500200, 5700200}));
  ASSERT_TRUE(gen->CanExecute()) << gen->CanExecuteHint().toStdString();
  // No WaitForRun follows: clipping has completed and called OnDone by the time Execute returns.
  gen->Execute();
  EXPECT_EQ(Done, 1);
  EXPECT_FALSE(gen->Running());
  auto* cut = dynamic_cast<TGISLayerPixel*>(Preview.Get(TGClass_EGIS_Clipping::GridCuttedName).get());
  ASSERT_TRUE(cut) << gen->GetFinishedMessage().toStdString();
  // The cut grid takes the place of the complete one. The selection is dropped and the view moves
  // to the clipped square.
  EXPECT_FALSE(Preview.Get(TGClass_EGIS_Clipping::GridCompleteName));
  EXPECT_EQ(gen->SelectedShape(), nullptr);
  // The inner parentheses keep the macro from taking the commas between the braces as separators
  // of its arguments.
  EXPECT_EQ(Preview.VisibleExtent(), (TGIS_Extent{500100, 5700100, 500300, 5700300}));

  // The crs member is needed because GeoJSON coordinates are otherwise taken as longitude and
  // latitude, and these are metres.
  WriteGISFile(Files.In("cut.geojson"),
               R"({"type":"FeatureCollection","crs":{"type":"name","properties":{"name":"EPSG:25832"}},"features":[{"type":"Feature","properties":{},"geometry":{"type":"Polygon",)"
               R"("coordinates":[[[500100,5700100],[500300,5700100],[500300,5700300],[500100,5700300],[500100,5700100]]]}}]})");
  const QString ref = Files.In("ref_cut.tif");
  // Cropping to the 200 m square leaves 20 x 20 cells. Nearest neighbour copies values without
  // mixing them, so the cells can be compared for equality.
  RunGISTool("gdalwarp", {"-q", "-cutline", Files.In("cut.geojson"), "-crop_to_cutline", "-dstnodata", "-9999", "-r",
                          "near", Tif, ref});
  std::unique_ptr<TGISLayerPixel> expected = TGISLayerPixel::Open(ref, QStringLiteral("ref"));
  ASSERT_EQ(cut->Width, expected->Width);
  ASSERT_EQ(cut->Height, expected->Height);
  EXPECT_EQ(cut->Extent, expected->Extent);
  EXPECT_EQ(cut->Cells, expected->Cells);
  EXPECT_TRUE(gen->CanSaveData());
  TFileSuggestions suggestions;
  gen->GetSuggestionSaveFileNames(suggestions);
  EXPECT_EQ(suggestions.value(0)->FileName, u"hill_cutted");
}

TEST_F(GISGridGenerators, ClippingWithoutACoordinateSystemOrPolygonLayer) {
  auto* areas = AddItemOf<TGClass_EGIS_LayerElementarVector>(Map->EGIS_Layers());
  areas->LayerBasic()->SetDisplayName(QStringLiteral("Areas"));
  areas->SetKitLayer(AreasLayer());
  {
    // A layer name that is no polygon layer of the map: only the grid is shown.
    auto gen = TGClass_EGIS_Clipping::CreateRoot();
    gen->SetPolygonLayerName(QStringLiteral("Wells"));
    Bind(*gen);
    EXPECT_EQ(Preview.Items().size(), 1);
    // The position lies inside the square of "Areas", but that layer was not named and so cannot
    // be picked.
    EXPECT_FALSE(gen->PickAt({500200, 5700200}));
    EXPECT_EQ(gen->CanExecuteHint(), u"No bounding polygon selected.");
  }
  Preview.Clear();
  // Element shares this layer, so the generator bound below sees the missing code without a new
  // SetKitLayer.
  Grid->EPSG = 0;  // a grid without a coordinate system is shown and picked on, not cut
  auto gen = TGClass_EGIS_Clipping::CreateRoot();
  gen->SetPolygonLayerName(QStringLiteral("Areas"));
  Bind(*gen);
  EXPECT_TRUE(gen->PickAt({500200, 5700200}));
  EXPECT_EQ(gen->CanExecuteHint(), u"The input layer does not have a coordinate system.");
  // Called although the hint refuses: Execute must then leave the preview as it is, with the
  // complete grid and no cut one.
  gen->Execute();
  EXPECT_FALSE(Preview.Get(TGClass_EGIS_Clipping::GridCuttedName));
  EXPECT_TRUE(Preview.Get(TGClass_EGIS_Clipping::GridCompleteName));
}

}  // namespace
