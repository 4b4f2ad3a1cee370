// The GIS layer reads real files as the format library's own tools read them.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "gis/kit/GISKit.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tests/gis/GISFixtures.h"

namespace {

// Opens fixture files as vector and pixel layers and compares them with what the ogrinfo, ogr2ogr,
// gdalinfo and gdallocationinfo tools report for the same files. OgrSummary and OgrFeatures turn
// the tools' output into comparable values. ExpectSameAsTools checks the layer as a whole,
// including equal counts, before ExpectSameFeature goes through the shapes by index. Fixed
// expectations in the tests cover what this comparison leaves out, such as EPSG codes and shape
// types. The last two tests need no tool: one opens unsuitable input, the other draws a pixel
// layer built in memory.
struct TToolSummary {
  // Stays -1 if the output has no count line, which cannot equal the size of any layer, so an
  // unreadable output fails the comparison.
  qint64 Count = -1;
  TGIS_Extent Extent;
  QStringList FieldLines;  // "name: Type (w.p)"
  QList<qint64> Fids;
};

// Calls ogrinfo twice: with -so for the summary and with -q for the features, whose header lines
// carry the ids. A line that is not found leaves its default value in place.
TToolSummary OgrSummary(const QString& path) {
  TToolSummary s;
  const QString text = QString::fromUtf8(RunGISTool("ogrinfo", {"-al", "-so", path}));
  // With MultilineOption, ^ and $ match at each line and not just at the ends of the whole output.
  static const QRegularExpression count(QStringLiteral("^Feature Count: (\\d+)$"), QRegularExpression::MultilineOption);
  // Accepts plain decimal numbers; an extent written with an exponent would not match and would
  // leave Extent unset.
  static const QRegularExpression extent(QStringLiteral("^Extent: \\(([-0-9.]+), ([-0-9.]+)\\) - \\(([-0-9.]+), ([-0-9.]+)\\)$"),
                                         QRegularExpression::MultilineOption);
  // The type may contain parentheses because a boolean field is reported as Integer(Boolean).
  // Width and decimals are required, which keeps other "name: value" lines out.
  static const QRegularExpression field(QStringLiteral("^(\\w+): ([\\w()]+) \\((\\d+)\\.(\\d+)\\)$"),
                                        QRegularExpression::MultilineOption);
  if (auto m = count.match(text); m.hasMatch()) s.Count = m.captured(1).toLongLong();
  if (auto m = extent.match(text); m.hasMatch())
    s.Extent = {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()};
  for (auto it = field.globalMatch(text); it.hasNext();) s.FieldLines.append(it.next().captured(0));
  const QString all = QString::fromUtf8(RunGISTool("ogrinfo", {"-al", "-q", path}));
  static const QRegularExpression fid(QStringLiteral("^OGRFeature\\([^)]*\\):(\\d+)$"), QRegularExpression::MultilineOption);
  for (auto it = fid.globalMatch(all); it.hasNext();) s.Fids.append(it.next().captured(1).toLongLong());
  return s;
}

// Gives the word ogrinfo prints for a type. Number corresponds to Integer alone, so a field
// reported as Integer64 would fail the comparison of the field lines.
QString TypeWord(TGISFieldType t) {
  switch (t) {
    case TGISFieldType::String:
      return QStringLiteral("String");
    case TGISFieldType::Number:
      return QStringLiteral("Integer");
    case TGISFieldType::Float:
      return QStringLiteral("Real");
    case TGISFieldType::Boolean:
      return QStringLiteral("Integer(Boolean)");
    case TGISFieldType::Date:
      return QStringLiteral("Date");
  }
  return {};
}

// Writing to /vsistdout/ brings the GeoJSON back as the tool's output without a temporary file.
// Output that cannot be parsed gives an empty array, which the caller's size assertion notices for
// a layer with shapes.
QJsonArray OgrFeatures(const QString& path) {
  return QJsonDocument::fromJson(RunGISTool("ogr2ogr", {"-f", "GeoJSON", "/vsistdout/", path}))
      .object()
      .value(QStringLiteral("features"))
      .toArray();
}

// Compares one shape with the tool's GeoJSON feature: values and coordinates.
void ExpectSameFeature(const TGISLayerVector& layer, const TGISShape& shape, const QJsonObject& feature) {
  const QJsonObject props = feature.value(QStringLiteral("properties")).toObject();
  for (qsizetype i = 0; i < layer.Fields.size(); ++i) {
    const TGISField& f = layer.Fields[i];
    SCOPED_TRACE(f.Name.toStdString());
    // Properties are found by name, whereas the shape's values are found by the position of their
    // field.
    const QJsonValue ref = props.value(f.Name);
    const QVariant& v = shape.Values[i];
    // A property that is null and one that is absent both stand for an empty value, and the layer
    // must hold a null there too.
    if (ref.isNull() || ref.isUndefined()) {
      EXPECT_TRUE(v.isNull());
      continue;
    }
    switch (f.Type) {
      case TGISFieldType::String:
        EXPECT_EQ(v.toString(), ref.toString());
        break;
      case TGISFieldType::Number:
        EXPECT_EQ(v.toLongLong(), ref.toInteger());
        break;
      case TGISFieldType::Float:
        EXPECT_DOUBLE_EQ(v.toDouble(), ref.toDouble());
        break;
      case TGISFieldType::Boolean:
        EXPECT_EQ(v.toBool(), ref.toBool());
        break;
      case TGISFieldType::Date:
        EXPECT_EQ(v.toDate().toString(Qt::ISODate), ref.toString());
        break;
    }
  }
  // Every coordinate of the geometry, in order.
  QList<QPointF> refPoints;
  // GeoJSON nests coordinates to a depth that depends on the geometry. The recursion goes down
  // until an array begins with a number: [7, 51] is a point, while [[[7, 51], [8, 51]]] is entered
  // twice more. A third coordinate is ignored. It is a std::function so that it can call itself.
  std::function<void(const QJsonValue&)> collect = [&](const QJsonValue& c) {
    const QJsonArray a = c.toArray();
    if (a.size() >= 2 && a[0].isDouble()) {
      refPoints.append(QPointF(a[0].toDouble(), a[1].toDouble()));
      return;
    }
    for (const QJsonValue& sub : a) collect(sub);
  };
  collect(feature.value(QStringLiteral("geometry")).toObject().value(QStringLiteral("coordinates")));
  QList<QPointF> points;
  // The parts are joined into one list, so this comparison does not notice where one ends and the
  // next begins. The tests check the number of parts separately.
  for (const auto& part : shape.Parts) points.append(QList<QPointF>(part.begin(), part.end()));
  EXPECT_EQ(points, refPoints);
}

// The assertions on the counts end this helper early, so features and shapes can be accessed with
// the same index afterwards.
void ExpectSameAsTools(const TGISLayerVector& layer, const QString& path) {
  const TToolSummary ref = OgrSummary(path);
  ASSERT_EQ(layer.Shapes.size(), ref.Count);
  EXPECT_DOUBLE_EQ(layer.Extent.XMin, ref.Extent.XMin);
  EXPECT_DOUBLE_EQ(layer.Extent.YMin, ref.Extent.YMin);
  EXPECT_DOUBLE_EQ(layer.Extent.XMax, ref.Extent.XMax);
  EXPECT_DOUBLE_EQ(layer.Extent.YMax, ref.Extent.YMax);
  QStringList lines;
  // Builds each field in the form of the ogrinfo line, such as "NAME: Real (12.3)", so name, type,
  // width and decimals are compared in one text, along with the field order.
  for (const TGISField& f : layer.Fields)
    lines.append(QStringLiteral("%1: %2 (%3.%4)").arg(f.Name, TypeWord(f.Type)).arg(f.Width).arg(f.Decimals));
  EXPECT_EQ(lines.join(u'|'), ref.FieldLines.join(u'|'));
  QList<qint64> uids;
  for (const TGISShape& s : layer.Shapes) uids.append(s.Uid);
  EXPECT_EQ(uids, ref.Fids);
  const QJsonArray features = OgrFeatures(path);
  ASSERT_EQ(features.size(), layer.Shapes.size());
  for (qsizetype i = 0; i < features.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSameFeature(layer, layer.Shapes[i], features[i].toObject());
  }
}

}  // namespace

TEST(GISLayers, VectorFilesReadAsTheToolsReadThem) {
  TGISFixtureFiles files;
  files.Make();
  {
    SCOPED_TRACE("shapefile");
    auto layer = TGISLayerVector::Open(files.Shp, QStringLiteral("Points"));
    EXPECT_EQ(layer->EPSG, 31467);
    EXPECT_EQ(layer->Caption, QStringLiteral("Points"));
    ExpectSameAsTools(*layer, files.Shp);
    // Typed fields: the Date field holds dates, the Number field integers.
    const qint32 day = layer->FieldIndex(QStringLiteral("DAY"));
    ASSERT_GE(day, 0);
    EXPECT_EQ(layer->Fields[day].Type, TGISFieldType::Date);
    EXPECT_EQ(layer->Shapes[2].Values[day].toDate(), QDate(2023, 12, 31));
    EXPECT_EQ(layer->Shapes[2].Values[layer->FieldIndex(QStringLiteral("name"))].toString(),
              QStringLiteral("Brunnen, alt"));
    EXPECT_EQ(layer->Shapes[0].ShapeType, TGISShapeType::Point);
    // Uids are the tool's feature ids, which start at 0 for a shapefile. Uid 3 is therefore the
    // fourth record, whose first field holds 4. An unknown uid gives a null pointer.
    ASSERT_NE(layer->FindUid(3), nullptr);
    EXPECT_EQ(layer->FindUid(3)->Values[0].toLongLong(), 4);
    EXPECT_EQ(layer->FindUid(99), nullptr);
    EXPECT_FALSE(layer->Shapes[0].IsSelected);
    EXPECT_FALSE(layer->Shapes[0].IsHidden);
  }
  {
    SCOPED_TRACE("GeoJSON");
    auto layer = TGISLayerVector::Open(files.GeoJSON, QStringLiteral("Areas"));
    EXPECT_EQ(layer->EPSG, 4326);
    ExpectSameAsTools(*layer, files.GeoJSON);
    EXPECT_EQ(layer->Fields[layer->FieldIndex(QStringLiteral("open"))].Type, TGISFieldType::Boolean);
    EXPECT_EQ(layer->Shapes[0].ShapeType, TGISShapeType::Polygon);
    // Parts is a flat list: a hole and a second polygon both appear as one more part, so the count
    // alone does not tell them apart.
    EXPECT_EQ(layer->Shapes[0].Parts.size(), 2);  // outer ring and hole
    EXPECT_EQ(layer->Shapes[1].Parts.size(), 2);  // two polygons
  }
}

TEST(GISLayers, DXFDrawingReadsAsTheToolsReadIt) {
  TGISFixtureFiles files;
  files.Make();
  auto layer = TGISLayerVector::Open(files.Dxf, QStringLiteral("Site"));
  EXPECT_EQ(layer->EPSG, 0);  // a drawing carries no coordinate system
  ExpectSameAsTools(*layer, files.Dxf);
  ASSERT_EQ(layer->Shapes.size(), 3);
  // The drawing mixes kinds of geometry in one layer, so the shape type has to be taken from each
  // shape.
  EXPECT_EQ(layer->Shapes[0].ShapeType, TGISShapeType::Arc);
  EXPECT_EQ(layer->Shapes[1].ShapeType, TGISShapeType::Point);
  EXPECT_EQ(layer->Shapes[2].ShapeType, TGISShapeType::Polygon);
  // This field holds the name of the drawing layer an entity lies on.
  const qint32 name = layer->FieldIndex(QStringLiteral("layer"));
  ASSERT_GE(name, 0);
  EXPECT_EQ(layer->Shapes[1].Values[name].toString(), QStringLiteral("WELLS"));
}

TEST(GISLayers, VectorFromBytesEqualsVectorFromFile) {
  TGISFixtureFiles files;
  files.Make();
  // The companion files are passed under their own names, which share the stem of points.shp. The
  // attributes come from the .dbf and the coordinate system from the .prj.
  const QMap<QString, QByteArray> sidecars{{"points.shx", ReadGISFile(files.In("points.shx"))},
                                           {"points.dbf", ReadGISFile(files.In("points.dbf"))},
                                           {"points.prj", ReadGISFile(files.In("points.prj"))}};
  auto fromBytes = TGISLayerVector::OpenFromBytes(QStringLiteral("points.shp"), ReadGISFile(files.Shp), sidecars,
                                                  QStringLiteral("Points"));
  auto fromFile = TGISLayerVector::Open(files.Shp, QStringLiteral("Points"));
  EXPECT_EQ(fromBytes->EPSG, 31467);
  ASSERT_EQ(fromBytes->Shapes.size(), fromFile->Shapes.size());
  for (qsizetype i = 0; i < fromFile->Shapes.size(); ++i) {
    EXPECT_EQ(fromBytes->Shapes[i].Parts, fromFile->Shapes[i].Parts);
    EXPECT_EQ(fromBytes->Shapes[i].Values, fromFile->Shapes[i].Values);
  }
}

TEST(GISLayers, GeoTIFFReadsAsTheToolsReadIt) {
  TGISFixtureFiles files;
  files.Make();
  auto layer = TGISLayerPixel::Open(files.Tif, QStringLiteral("Grid"));
  const QJsonObject info = QJsonDocument::fromJson(RunGISTool("gdalinfo", {"-json", files.Tif})).object();
  const QJsonArray size = info.value(QStringLiteral("size")).toArray();
  EXPECT_EQ(layer->Width, size[0].toInt());
  EXPECT_EQ(layer->Height, size[1].toInt());
  EXPECT_EQ(layer->BandCount, info.value(QStringLiteral("bands")).toArray().size());
  const QJsonObject corners = info.value(QStringLiteral("cornerCoordinates")).toObject();
  // The raster has north at the top, so the upper left corner gives the smallest x and the largest
  // y, and the lower right corner the opposite two.
  EXPECT_DOUBLE_EQ(layer->Extent.XMin, corners.value(QStringLiteral("upperLeft")).toArray()[0].toDouble());
  EXPECT_DOUBLE_EQ(layer->Extent.YMax, corners.value(QStringLiteral("upperLeft")).toArray()[1].toDouble());
  EXPECT_DOUBLE_EQ(layer->Extent.XMax, corners.value(QStringLiteral("lowerRight")).toArray()[0].toDouble());
  EXPECT_DOUBLE_EQ(layer->Extent.YMin, corners.value(QStringLiteral("lowerRight")).toArray()[1].toDouble());
  const QString wkt = info.value(QStringLiteral("coordinateSystem")).toObject().value(QStringLiteral("wkt")).toString();
  // Parts of a WKT text can carry ids of their own. The one at the very end belongs to the whole
  // system, hence endsWith and not contains.
  EXPECT_TRUE(wkt.endsWith(QStringLiteral("ID[\"EPSG\",%1]]").arg(layer->EPSG))) << layer->EPSG;
  EXPECT_EQ(layer->EPSG, 25832);
  const QJsonObject band = info.value(QStringLiteral("bands")).toArray()[0].toObject();
  // The per-band lists count from 0, while Value and ValueAt count bands from 1.
  EXPECT_TRUE(layer->HasNoData[0]);
  EXPECT_DOUBLE_EQ(layer->NoData[0], band.value(QStringLiteral("noDataValue")).toDouble());
  EXPECT_TRUE(layer->IsGrid);
  for (qint32 r = 0; r < layer->Height; ++r)
    for (qint32 c = 0; c < layer->Width; ++c) {
      // Asks the tool for each cell by column and row. Value must return the stored number even
      // for the no-data cell, because a NaN would fail this comparison; ValueAt turns that cell
      // into NaN.
      const double ref =
          RunGISTool("gdallocationinfo", {"-valonly", files.Tif, QString::number(c), QString::number(r)}).trimmed().toDouble();
      EXPECT_DOUBLE_EQ(layer->Value(1, c, r), ref) << c << "," << r;
    }
  EXPECT_DOUBLE_EQ(layer->Minimum[0], 1);
  EXPECT_DOUBLE_EQ(layer->Maximum[0], 12.5);
  // Cell (1, 1) is no-data; a map point inside cell (2, 0) gives its value.
  EXPECT_TRUE(std::isnan(layer->ValueAt(1, QPointF(500015, 5700015))));
  // Rows count from the top: from the point before, 10 further east and 10 further north leads one
  // column right and one row up.
  EXPECT_DOUBLE_EQ(layer->ValueAt(1, QPointF(500025, 5700025)), 3);
  // A column past the last one and a band that is absent must give NaN.
  EXPECT_TRUE(std::isnan(layer->Value(1, 4, 0)));
  EXPECT_TRUE(std::isnan(layer->Value(2, 0, 0)));
}

TEST(GISLayers, MissingOrForeignFileRaisesTheLayerStack) {
  // The expected texts come from ResStrFmt, so the resources have to be loaded before any error is
  // raised.
  LoadAllStringResources();
  TGISFixtureFiles files;
  files.Make();
  struct Case {
    const char* name;
    std::function<void()> open;
  } cases[] = {
      {"missing vector", [&] { TGISLayerVector::Open(files.In("none.shp"), QStringLiteral("Lost")); }},
      {"text as raster", [&] { TGISLayerPixel::Open(files.In("points.csv"), QStringLiteral("Lost")); }},
      {"raster as vector", [&] { TGISLayerVector::Open(files.Tif, QStringLiteral("Lost")); }},
      {"empty bytes", [&] { TGISLayerPixel::OpenFromBytes("x.tif", QByteArray(), QStringLiteral("Lost")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.open();
      // Reached when the call did not throw, as each of these inputs has to be refused.
      ADD_FAILURE() << "opened";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), QX_GISLayerNotCreated);
      // The entries are accessed by index below, so an empty list must end the test here.
      ASSERT_FALSE(e.Errors().isEmpty());
      // The general message with the layer's caption comes first, and the particular reasons are
      // listed after it.
      EXPECT_EQ(e.Errors()[0], ResStrFmt(QX_GISLayerNotCreated, {QStringLiteral("Lost")}));
      EXPECT_TRUE(e.Errors()[0].contains(QStringLiteral("Lost")));
      EXPECT_GT(e.Errors()[0].size(), 10);  // the message, not only the caption
      EXPECT_GE(e.Errors().size(), 2);  // the reasons follow
    }
  }
}

TEST(GISLayers, PictureOfCellsThatAreNotNumbers) {
  // Three colour bands whose second and third hold values that are not numbers: black there.
  TGISLayerPixel layer;
  layer.Width = 2;
  layer.Height = 1;
  layer.BandCount = 3;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Cells are stored band after band: {200, 10}, {NaN, 20} and {-NaN, 300}. Both signs of NaN are
  // included because neither may turn into a colour.
  layer.Cells = {200, 10, nan, 20, -nan, 300};
  layer.HasNoData = {false, false, false};
  layer.NoData = {0, 0, 0};
  // No file is opened here, so the ranges that belong to the cells are filled in by hand.
  layer.Minimum = {10, 20, 300};
  layer.Maximum = {200, 20, 300};
  const QImage image = layer.ToImage();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(200, 0, 0));
  // Values are used as colours directly and are not stretched over the band's range: 10 stays 10
  // although it is the minimum of its band. 300 is limited to 255.
  EXPECT_EQ(image.pixelColor(1, 0), QColor(10, 20, 255));
}
