// Tables to layers, GIS files to tables and layers to files, checked against the format
// library's own tools on the files made by tests/gis/fixtures/make_fixtures.sh.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <csignal>
#include <sys/resource.h>

#include "gis/GISClasses.h"
#include "gis/kit/GISGeo.h"
#include "gis/kit/GISKitGrid.h"
#include "gis/tools/EGISFormatConverter.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "tests/gis/GISFixtures.h"
#include "support/TestPaths.h"

namespace {

// Sends tables, GIS files and layers through the converter, the export functions and the writers,
// and checks what comes out. Written files are mostly read back with ogr2ogr and ogrinfo through
// ToolFeatures and ToolValues, so an error that the program's own reader and writer share would
// still show. The fixture class gives each test an empty table, which the tests fill by adding
// fields first and rows after. Failures are told apart by the number of the error raised, and in
// places by its text and detail lines.
QString GISFixture(const QString& name) { return QuarloFixturesFolder() + QStringLiteral("/../gis/fixtures/") + name; }

// The tool's read-out of a file as GeoJSON.
QJsonArray ToolFeatures(const QString& path, const QString& layer = {}) {
  // The target /vsistdout/ makes ogr2ogr write to its standard output, which is parsed here
  // without a temporary file. A layer name is needed where a file holds several layers, as the
  // SQLite storage does.
  QStringList args{"-f", "GeoJSON", "/vsistdout/", path};
  if (!layer.isEmpty()) args.append(layer);
  const QByteArray json = RunGISTool("ogr2ogr", args);
  // Output that is no JSON ends as an empty array instead of an error. Callers therefore compare
  // the number of features before they index into the result.
  return QJsonDocument::fromJson(json).object().value("features").toArray();
}

// The test framework builds a new object of this class for each test and runs SetUp before the
// body, so no fields or rows pass from one test to the next. Fields and Row go through Table and
// work only after SetUp has created it.
class GISImportExport : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
    // The language is fixed because some tests compare whole English messages, such as the one
    // about the missing field NORTH.
    UserLanguage = gstr_english;
    Table = TGClass_Table::CreateRoot();
  }
  TGClass_FieldDefs* Fields() const { return Table->TableStructure()->FieldDefs(); }
  // Values go in by position, the first into field 0, so their order must follow the order in
  // which the test added its fields. All values are given as text, numbers and dates too.
  TGClass_Record* Row(std::initializer_list<QString> values) {
    TGClass_Record* r = Table->AppendRecord();
    int i = 0;
    for (const QString& v : values) r->SetValue(i++, v);
    return r;
  }
  TQuarloPtr<TGClass_Table> Table;
};

TEST_F(GISImportExport, FilesToTablesEqualTheToolsReadOut) {
  for (const char* name : {"wells.shp", "wells.json", "wells.gml", "wells.kml", "wells.mif"}) {
    SCOPED_TRACE(name);
    // A new table for each format keeps the fields and rows of the previous file out of the
    // comparison.
    TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
    TEGISFormatConverter c;
    c.GISFileToTable(GISFixture(name), *table);
    const QJsonArray features = ToolFeatures(GISFixture(name));
    // Must stop the test on a mismatch, because the loop below uses one index for the table's
    // records and the tool's features.
    ASSERT_EQ(table->RecordCount(), features.size());
    TGClass_FieldDefs* defs = table->TableStructure()->FieldDefs();
    ASSERT_GE(defs->Count(), 2);
    EXPECT_EQ(defs->Field(0)->Field_Name(), "XCOORD");
    EXPECT_EQ(defs->Field(1)->Field_Name(), "YCOORD");
    for (int r = 0; r < table->RecordCount(); ++r) {
      const QJsonObject f = features[r].toObject();
      const QJsonArray xy = f.value("geometry").toObject().value("coordinates").toArray();
      TGClass_Record* rec = table->GetRecord(r);
      EXPECT_NEAR(rec->GetValueReal(0), xy[0].toDouble(), 1e-7);
      EXPECT_NEAR(rec->GetValueReal(1), xy[1].toDouble(), 1e-7);
      const QJsonObject props = f.value("properties").toObject();
      // The two coordinate columns come first, so the file's own attributes start at column 2.
      // They are looked up by name, which makes the order of the tool's properties irrelevant.
      for (int i = 2; i < defs->Count(); ++i) {
        const QString field = defs->Field(i)->Field_Name();
        const QJsonValue v = props.value(field);
        // The type the tool reports chooses the comparison: numbers within a tolerance, texts
        // exactly. A null or an empty text matches neither branch and is not compared.
        if (v.isDouble()) {
          EXPECT_NEAR(rec->GetValueReal(i), v.toDouble(), 1e-9) << field.toStdString();
        } else if (v.isString() && !v.toString().isEmpty()) {
          EXPECT_EQ(rec->GetValue(i), v.toString()) << field.toStdString();
        }
      }
    }
  }
  // The shapefile's structure: NAME (String 20) and DEPTH (Float).
  TEGISFormatConverter c;
  c.GISFileToTable(GISFixture("wells.shp"), *Table);
  ASSERT_EQ(Fields()->Count(), 4);
  EXPECT_EQ(Fields()->Field(2)->Field_Name(), "NAME");
  EXPECT_EQ(Fields()->Field(2)->FieldType(), quardft_Text);
  EXPECT_EQ(Fields()->Field(2)->Field_Len(), 20);
  EXPECT_EQ(Fields()->Field(3)->Field_Name(), "DEPTH");
  EXPECT_EQ(Fields()->Field(3)->FieldType(), quardft_Double);
  EXPECT_EQ(Table->GetRecord(2)->GetValue(2), QStringLiteral("Brunnen S\u00FCd"));

  // A missing file raises an error, while an existing file that is no layer, the script below,
  // returns without one. Callers cannot take a quiet return as proof that something was imported.
  EXPECT_EQ(ErrorOf([&] { c.GISFileToTable(GISFixture("missing.shp"), *Table); }), 3692);
  // A file that is no vector layer leaves the table as it was.
  TQuarloPtr<TGClass_Table> other = TGClass_Table::CreateRoot();
  c.GISFileToTable(GISFixture("make_fixtures.sh"), *other);
  EXPECT_EQ(other->TableStructure()->FieldDefs()->Count(), 0);
}

TEST_F(GISImportExport, PointsFromCoordinateColumns) {
  Fields()->AddDoubleFieldDef("X");
  Fields()->AddDoubleFieldDef("Y");
  Fields()->AddIntFieldDef("EPSG");
  Fields()->AddTextFieldDef("NAME", 20);
  Row({"3500000.5", "5500000.25", "0", "zero"});
  Row({"10", "20", "1", "one"});
  Row({"3500000", "5500000", "31467", "gk"});
  TEGISFormatConverter c;
  QList<qint32> asked;
  // The handler changes x and y in place: they go into CoordConvert2D as the source point and also
  // take its result. The list of codes shows afterwards for which rows the converter asked.
  c.OnShapeTransformCoordinate = [&](double& x, double& y, qint32 code) {
    asked.append(code);
    c.CoordConvert2D(code, 25832, x, y, x, y);
  };
  TGISLayerVector layer;
  layer.Caption = "Wells";
  c.CreateStructureFromTable(*Table, layer);
  // The column is called "X" but is asked for as "x", so the search for the coordinate columns
  // must ignore case.
  c.AddPointsToLayer(*Table, layer, "x", "Y", "EPSG");
  ASSERT_EQ(layer.Shapes.size(), 3);
  EXPECT_EQ(asked, QList<qint32>{31467}) << "codes 0 and 1 are not converted";
  // Exact comparison works here, since .5 and .25 have exact binary forms and these points must
  // pass through unconverted.
  EXPECT_EQ(layer.Shapes[0].Parts[0][0], QPointF(3500000.5, 5500000.25));
  EXPECT_EQ(layer.Shapes[1].Parts[0][0], QPointF(10, 20));
  double ex = 0, ey = 0;
  // The expected point comes from the same conversion call as in the handler. This proves that the
  // row's code and coordinates reach the handler and its result reaches the shape, not that the
  // projection is accurate.
  c.CoordConvert2D(31467, 25832, 3500000, 5500000, ex, ey);
  EXPECT_EQ(layer.Shapes[2].Parts[0][0], QPointF(ex, ey));

  // Without an EPSG column nothing is converted.
  TGISLayerVector plain;
  c.AddPointsToLayer(*Table, plain, "X", "Y", QString());
  EXPECT_EQ(plain.Shapes[2].Parts[0][0], QPointF(3500000, 5500000));
  // The handler is still bound, so a count that stays at 1 shows that the call without a code
  // column did not ask it again, even for the row with 31467.
  EXPECT_EQ(asked.size(), 1);

  // A missing column names the field, then the layer.
  try {
    // The layer's caption, set before, is part of the expected message. FAIL leaves the test
    // without throwing, so the handler below cannot swallow it.
    c.AddPointsToLayer(*Table, layer, "X", "NORTH", QString());
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 8133);
    EXPECT_EQ(e.Message(), "The field NORTH could not be found in the layer Wells.");
  }
}

TEST_F(GISImportExport, GeometriesFromAWKTColumn) {
  Fields()->AddTextFieldDef("NAME", 20);
  Fields()->AddMemoFieldDef("GEOWKT");
  Fields()->AddIntFieldDef("EPSG");
  Fields()->AddMemoFieldDef("NOTE");
  Fields()->AddDoubleFieldDef("DEPTH");
  // The five rows cover one case each: a point in another coordinate system, a broken text, an
  // empty one, a good polygon and a curve type that is refused. The curve stands last so that the
  // rows before it can be checked after the error.
  Row({"p", "POINT (3500000 5500000)", "31467", "memo", "1.5"});
  Row({"open", "LINESTRING (1 2, 3", "25832", "", "2"});
  Row({"none", "", "25832", "", "3"});
  Row({"poly", "POLYGON ((500000 5500000, 500100 5500000, 500100 5500100, 500000 5500000))", "25832", "", "4"});
  Row({"curve", "CIRCULARSTRING (0 0, 1 1, 2 0)", "25832", "", "5"});
  TEGISFormatConverter c;
  TGISLayerVector layer;
  layer.Caption = "Objects";
  c.CreateStructureFromTable(*Table, layer);
  QStringList names;
  for (const TGISField& f : layer.Fields) names.append(f.Name);
  EXPECT_EQ(names, (QStringList{"NAME", "EPSG", "DEPTH"})) << "memo and GEOWKT give no field";
  try {
    // The 1 is the position of the GEOWKT column, not its name. No handler is bound here: the call
    // itself converts row codes that differ from the target 25832.
    c.AddObjectsToLayer(*Table, layer, 1, "EPSG", QString(), 25832);
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 11176);
    // Records are counted from zero: the curve is the fifth row and is reported as dataset 4.
    EXPECT_TRUE(e.Message().contains("dataset 4")) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("CIRCULARSTRING")) << e.Message().toStdString();
  }
  // Of the four rows before the curve, "open" and "none" give no shape, so the point is shape 0
  // and the polygon shape 1. The error does not roll back shapes already added.
  ASSERT_EQ(layer.Shapes.size(), 2) << "the unreadable line is skipped, the records before the curve stay";
  EXPECT_EQ(layer.EPSG, 25832);
  double ex = 0, ey = 0;
  c.CoordConvert2D(31467, 25832, 3500000, 5500000, ex, ey);
  EXPECT_NEAR(layer.Shapes[0].Parts[0][0].x(), ex, 1e-6);
  EXPECT_NEAR(layer.Shapes[0].Parts[0][0].y(), ey, 1e-6);
  EXPECT_EQ(layer.Shapes[0].Values.value(0).toString(), "p");
  // Values follow the layer's fields, not the table's columns. DEPTH is column 4 of the table but
  // value 2 of the shape, because the two memo columns were left out.
  EXPECT_EQ(layer.Shapes[0].Values.value(2).toDouble(), 1.5);
  EXPECT_EQ(layer.Shapes[1].ShapeType, TGISShapeType::Polygon);
}

TEST_F(GISImportExport, LayersToFilesReadBackInTheTool) {
  QTemporaryDir dir;
  std::unique_ptr<TGISLayerVector> wells = TGISLayerVector::Open(GISFixture("wells.shp"), "wells");
  QString none;
  EXPECT_FALSE(ExportLayerToFile(*wells, 9999, none, 0)) << "an unknown code opens no dialog";
  for (const char* name : {"out.shp", "out.json", "out.gml", "out.kml", "out.mif"}) {
    SCOPED_TRACE(name);
    QString path = dir.filePath(name);
    // The same format code goes with every name, so the extension of a given path must decide the
    // format. The KML expectations below would fail if the code won.
    ASSERT_TRUE(ExportLayerToFile(*wells, GISExportSHP, path, 0));
    const QJsonArray features = ToolFeatures(path);
    ASSERT_EQ(features.size(), 3);
    // KML keeps a field NAME as its placemarks' own "Name".
    const QJsonObject props = features[2].toObject().value("properties").toObject();
    EXPECT_EQ(props.value(QString(name) == "out.kml" ? "Name" : "NAME").toString(), QStringLiteral("Brunnen S\u00FCd"));
    EXPECT_EQ(features[0].toObject().value("properties").toObject().value("DEPTH").toDouble(), 12.5);
    const QJsonArray xy = features[0].toObject().value("geometry").toObject().value("coordinates").toArray();
    if (QString(name) == "out.kml") {  // always WGS 84
      double lon = 0, lat = 0;
      TEGISFormatConverter c;
      // The reference is the first well's position in the source system, converted to degrees with
      // longitude first, the order in which GeoJSON lists coordinates.
      c.CoordConvert2D(25832, 4326, 500100.5, 5500200.25, lon, lat);
      EXPECT_NEAR(xy[0].toDouble(), lon, 1e-6);
      EXPECT_NEAR(xy[1].toDouble(), lat, 1e-6);
    } else {
      EXPECT_NEAR(xy[0].toDouble(), 500100.5, 1e-6);
      EXPECT_NEAR(xy[1].toDouble(), 5500200.25, 1e-6);
    }
  }
  // A leftover field list beside the file is removed.
  QString roads = dir.filePath("roads.json");
  WriteGISFile(roads + ".fld", "old");
  ASSERT_TRUE(ExportLayerToFile(*wells, GISExportJSON, roads, 0));
  EXPECT_TRUE(QFileInfo::exists(roads));
  EXPECT_FALSE(QFileInfo::exists(roads + ".fld"));

  // SQLite storage: "L_" and the number; storing again replaces the table, others stay.
  const QString db = dir.filePath("cache.db");
  // Storing 17 twice after 3 tests both halves of the rule: the second write must replace its own
  // table and leave L_3 alone.
  ASSERT_TRUE(ExportLayerToSQLite(3, *wells, db));
  ASSERT_TRUE(ExportLayerToSQLite(17, *wells, db));
  ASSERT_TRUE(ExportLayerToSQLite(17, *wells, db));
  const QString info = QString::fromUtf8(RunGISTool("ogrinfo", {"-ro", "-so", "-q", db}));
  // The blank after the name ends it, so L_3 is not mistaken for a longer name such as L_30.
  EXPECT_TRUE(info.contains("1: L_3 ")) << info.toStdString();
  EXPECT_TRUE(info.contains("2: L_17 ")) << info.toStdString();
  EXPECT_EQ(info.count("L_17"), 1) << info.toStdString();
  // Three features, not six, prove that the second store replaced the rows instead of appending
  // them.
  EXPECT_EQ(ToolFeatures(db, "L_17").size(), 3);
  TGISLayerPixel pixel;
  EXPECT_FALSE(ExportLayerToSQLite(1, pixel, db));
}

// The values of a file's features as the tool reads them: one map of "NAME (Type)" to the
// value text per feature, in file order.
QList<QMap<QString, QString>> ToolValues(const QString& path) {
  const QString text = QString::fromUtf8(RunGISTool("ogrinfo", {"-ro", "-al", "-q", path}));
  // Matches an indented attribute line: "  DDATE (Date) = 2024/02/29" gives the key "DDATE (Date)"
  // and the value "2024/02/29". The multiline option lets ^ and $ work at each line within a
  // feature's block.
  static const QRegularExpression line(QStringLiteral("^  (\\w+) \\(([^=]+)\\) = (.*)$"), QRegularExpression::MultilineOption);
  QList<QMap<QString, QString>> features;
  for (const QString& block : text.split(QStringLiteral("OGRFeature("), Qt::SkipEmptyParts)) {
    // The text ahead of the first feature is a block of its own after the split. Without a closing
    // parenthesis it is dropped, as it would otherwise count as an empty feature and shift the
    // order.
    if (!block.contains(u')')) continue;
    QMap<QString, QString> values;
    for (auto it = line.globalMatch(block); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      values.insert(m.captured(1) + QStringLiteral(" (") + m.captured(2) + u')', m.captured(3));
    }
    features.append(values);
  }
  return features;
}

// The system's stored dates and ISO dates reach a shapefile, also from the table made of the
// shapefile itself (file -> table -> file); a date that cannot be read is an error.
TEST_F(GISImportExport, DatesReachTheShapefileAndComeBack) {
  Fields()->AddDoubleFieldDef("X");
  Fields()->AddDoubleFieldDef("Y");
  Fields()->AddTextFieldDef("NAME", 20);
  Fields()->AddDateFieldDef("DDATE");
  Row({"500000", "5500000", "leap", "29.02.2024"});
  Row({"500010", "5500010", "march", "01.03.2024"});
  Row({"500020", "5500020", "iso", "2024-03-05"});
  // An empty date is allowed and must arrive as null, unlike a text that cannot be read, which is
  // an error further down.
  Row({"500030", "5500030", "none", ""});
  QTemporaryDir dir;
  const QString first = dir.filePath("dates.shp");
  TEGISFormatConverter c;
  c.DoConvertion(*Table, fd_PointShape, "X", "Y", first);
  const QStringList expected{"2024/02/29", "2024/03/01", "2024/03/05", "(null)"};
  // Runs on both generations of the file, so that the round trip must give the same dates as the
  // first export. A failed ASSERT in it ends the lambda, not the test.
  const auto check = [&](const QString& file) {
    const QList<QMap<QString, QString>> features = ToolValues(file);
    ASSERT_EQ(features.size(), 4) << file.toStdString();
    for (qsizetype i = 0; i < features.size(); ++i)
      EXPECT_EQ(features[i].value("DDATE (Date)"), expected[i]) << file.toStdString() << " " << i;
  };
  check(first);

  // The table the shapefile gives holds stored dates; they go out again.
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  c.GISFileToTable(first, *table);
  const int date = table->TableStructure()->FieldDefs()->FindFieldIndex("DDATE");
  ASSERT_GE(date, 0);
  EXPECT_EQ(table->GetRecord(0)->GetValue(date), QStringLiteral("29.02.2024"));
  const QString second = dir.filePath("again.shp");
  TEGISFormatConverter again;
  // The columns are now XCOORD and YCOORD, because the import names the coordinates itself and
  // does not keep X and Y.
  again.DoConvertion(*table, fd_PointShape, "XCOORD", "YCOORD", second);
  check(second);

  // The converter goes on with its caller's own handler: none bound to the finished call.
  int added = 0;
  again.OnShapeAdded = [&added](TGClass_Record*, TGISShape&) { ++added; };
  // DoConvertion must leave the caller's handler unused while it runs and still in place
  // afterwards. If its own handler stayed bound, the direct call to AddPointsToLayer below would
  // leave the counter at 0 instead of 4.
  again.DoConvertion(*table, fd_PointShape, "XCOORD", "YCOORD", dir.filePath("third.shp"));
  EXPECT_EQ(added, 0) << "the call copies the rows with its own handler";
  TGISLayerVector later;
  again.CreateStructureFromTable(*table, later);
  again.AddPointsToLayer(*table, later, "XCOORD", "YCOORD", QString());
  EXPECT_EQ(added, 4);
  EXPECT_EQ(later.Shapes.size(), 4);

  // A stored date with its time, and texts that are no dates.
  TGISLayerVector layer;
  layer.Fields = {{"DDATE", TGISFieldType::Date}};
  TGISShape shape;
  SetShapeFieldText(layer, shape, "DDATE", "01.03.2024 12:30");
  EXPECT_EQ(shape.Values.value(0).toDate(), QDate(2024, 3, 1));
  // The list holds days the calendar lacks (2023 is no leap year, April has 30 days), a month 13,
  // trailing text and a year of two digits. In each case the value must stay unset as well.
  for (const char* text : {"29.02.2023", "31.04.2024", "gestern", "2024-13-01", "1.3.2024 x", "01.03.24"}) {
    TGISShape s;
    EXPECT_EQ(ErrorOf([&] { SetShapeFieldText(layer, s, "DDATE", QString::fromLatin1(text)); }), 1645) << text;
    EXPECT_FALSE(s.Values.value(0).isValid()) << text;
  }
  // Added only now, since the earlier conversions of this table expect four good rows. One
  // unreadable date is enough to fail the whole conversion.
  Row({"500040", "5500040", "bad", "30.02.2024"});
  const QString third = dir.filePath("bad.shp");
  EXPECT_EQ(ErrorOf([&] { TEGISFormatConverter().DoConvertion(*Table, fd_PointShape, "X", "Y", third); }), 1645);

  // The WKT path sets its fields the same way.
  TQuarloPtr<TGClass_Table> objects = TGClass_Table::CreateRoot();
  objects->TableStructure()->FieldDefs()->AddMemoFieldDef("GEOWKT");
  objects->TableStructure()->FieldDefs()->AddDateFieldDef("DDATE");
  TGClass_Record* rec = objects->AppendRecord();
  rec->SetValue(0, "POINT (1 2)");
  rec->SetValue(1, "29.02.2024");
  TGISLayerVector wkt;
  c.CreateStructureFromTable(*objects, wkt);
  c.AddObjectsToLayer(*objects, wkt, 0, QString(), QString(), 0);
  ASSERT_EQ(wkt.Shapes.size(), 1);
  // GEOWKT is a memo column and gives no field, so the date in table column 1 is value 0 of the
  // shape.
  EXPECT_EQ(wkt.Shapes[0].Values.value(0).toDate(), QDate(2024, 2, 29));
  // The record still belongs to the table, so the change is seen by the next call, which must
  // raise the same error as the path with coordinate columns.
  rec->SetValue(1, "29.02.2023");
  EXPECT_EQ(ErrorOf([&] { c.AddObjectsToLayer(*objects, wkt, 0, QString(), QString(), 0); }), 1645);
}

// A number or real field takes what reads as its kind ("3.0" a whole number); any other text
// is refused with message 30043, the value and the line "field=value", and the field stays
// empty (before, the field was left empty without a word).
TEST_F(GISImportExport, ANumberThatIsNoneIsRefusedWithTheFieldAndTheValue) {
  TGISLayerVector layer;
  layer.Fields = {{"COUNT", TGISFieldType::Number}, {"DEPTH", TGISFieldType::Float, 12, 2}};
  // An unset QVariant marks a text that must be refused. Blanks around a number are accepted,
  // "3.0" counts as whole but "3.5" does not, and "1e400" is beyond the range of a double.
  const struct {
    const char* Field;
    const char* Text;
    QVariant Value;  // invalid: refused
  } cases[] = {{"COUNT", "12", qint64(12)},   {"COUNT", " 7 ", qint64(7)},  {"COUNT", "3.0", qint64(3)},
               {"COUNT", "3.5", QVariant()},  {"COUNT", "zwölf", QVariant()}, {"COUNT", "1e400", QVariant()},
               {"DEPTH", "2.25", 2.25},        {"DEPTH", "tief", QVariant()},  {"DEPTH", "1.5 m", QVariant()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Field) + "=" + c.Text);
    TGISShape s;
    const QString text = QString::fromUtf8(c.Text);
    try {
      SetShapeFieldText(layer, s, QLatin1String(c.Field), text);
      // Reached only when nothing was raised, so a case marked as refused fails here. The handler
      // below makes the opposite check, and each case is tested in both directions.
      EXPECT_TRUE(c.Value.isValid()) << "taken without a word";
      EXPECT_EQ(s.Values.value(layer.FieldIndex(QLatin1String(c.Field))), c.Value);
    } catch (const EQuarloError& e) {
      EXPECT_FALSE(c.Value.isValid()) << e.Message().toStdString();
      EXPECT_EQ(e.QXError(), 30043);
      EXPECT_EQ(e.Message(), ResStrFmt(30043, {text}));
      // The detail line joins field and text, for example "COUNT=3.5".
      EXPECT_TRUE(e.Errors().contains(QLatin1String(c.Field) + u'=' + text)) << e.Errors().join(u'|').toStdString();
      EXPECT_FALSE(s.Values.value(layer.FieldIndex(QLatin1String(c.Field))).isValid());
    }
  }
}

// Every write of the GIS writers that fails raises message 19306 with the file, and its
// detail lines name the file and the layer, then the causes (before: error number 0, one
// line "file: causes").
TEST_F(GISImportExport, AFailedWriteNamesItsNumberTheFileAndTheLayer) {
  QTemporaryDir dir;
  TGISLayerVector wells;
  wells.Caption = QStringLiteral("Wells");
  wells.Fields = {{"NAME", TGISFieldType::String, 20}};
  TGISShape s;
  s.ShapeType = TGISShapeType::Point;
  s.Parts = {{QPointF(1, 2)}};
  s.Values = {QStringLiteral("B1")};
  wells.Shapes = {s};
  // The grid has a caption but no cells. That is enough, since both of its cases below must fail,
  // one for the format and one for the missing cells.
  TGISLayerPixel grid;
  grid.Caption = QStringLiteral("Heights");
  // A folder that already bears the target's name makes the write fail without any change to
  // access rights.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.json")));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.sqlite")));
  const struct {
    const char* What;
    QString File;
    const char* Layer;
    std::function<void()> Write;
  } cases[] = {
      {"missing folder", dir.filePath("none/wells.shp"), "Wells",
       [&] { GISWriteVectorFile(wells, dir.filePath("none/wells.shp"), 0); }},
      {"folder as target", dir.filePath("taken.json"), "Wells",
       [&] { GISWriteVectorFile(wells, dir.filePath("taken.json"), 0); }},
      {"no vector format", dir.filePath("wells.xyz"), "Wells",
       [&] { GISWriteVectorFile(wells, dir.filePath("wells.xyz"), 0); }},
      {"SQLite file that is a folder", dir.filePath("taken.sqlite"), "Wells",
       [&] { GISWriteSQLiteLayer(wells, dir.filePath("taken.sqlite"), QStringLiteral("L_1")); }},
      {"grid without a format", dir.filePath("grid.xyz"), "Heights",
       [&] { GISWriteGridFile(grid, dir.filePath("grid.xyz"), TGIS_Extent()); }},
      {"grid without cells", dir.filePath("grid.tif"), "Heights",
       [&] { GISWriteGridFile(grid, dir.filePath("grid.tif"), TGIS_Extent()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // The error names the path with the platform's own separators, so the expected text must be
    // converted in the same way.
    const QString file = QDir::toNativeSeparators(c.File);
    try {
      c.Write();
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "written";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 19306) << e.Message().toStdString();
      EXPECT_EQ(e.Message(), ResStrFmt(19306, {file}));
      const QStringList lines = e.Errors();
      // Four lines are the least: the message, the file, the layer and one cause. The check must
      // stop the test, because the lines are indexed next.
      ASSERT_GE(lines.size(), 4) << lines.join(u'|').toStdString();
      EXPECT_EQ(lines[0], e.Message());
      EXPECT_EQ(lines[1], ResStr(1708) + u' ' + file);
      EXPECT_EQ(lines[2], ResStr(3834) + QStringLiteral(": ") + QLatin1String(c.Layer));
      for (qsizetype i = 3; i < lines.size(); ++i) EXPECT_FALSE(lines[i].trimmed().isEmpty()) << "a cause on each line";
    }
  }
}

// Every field kind of the GIS layer to each of the six export formats, read back by the
// tool: a format without 64-bit integers (MIF) takes a number as an integer while it fits,
// else as a real; the pixel format takes no vector layer.
TEST_F(GISImportExport, EveryFieldKindToEveryExportFormat) {
  struct TFormat {
    qint32 Code;
    const char* Name;
  };
  const TFormat formats[] = {{GISExportKML, "out.kml"}, {GISExportTIF, "out.tif"}, {GISExportSHP, "out.shp"},
                             {GISExportGML, "out.gml"}, {GISExportMIF, "out.mif"}, {GISExportJSON, "out.json"}};
  // The number 42 fits into 32 bits, while 2 to the power of 40 (1099511627776) does not. The two
  // passes thus reach both ways of storing COUNT in MIF.
  for (const qint64 count : {qint64(42), qint64(1) << 40}) {
    TGISLayerVector layer;
    layer.EPSG = 25832;
    layer.Fields = {{"LABEL", TGISFieldType::String, 20},
                    {"COUNT", TGISFieldType::Number, 10},
                    {"DEPTH", TGISFieldType::Float, 12, 3},
                    {"OK", TGISFieldType::Boolean},
                    {"DDATE", TGISFieldType::Date}};
    TGISShape p;
    p.ShapeType = TGISShapeType::Point;
    p.Parts = {{QPointF(500000, 5500000)}};
    p.Values = {QStringLiteral("B\u00FCrgerwiese"), count, 12.5, true, QDate(2024, 2, 29)};
    TGISShape q = p;
    q.Parts = {{QPointF(500010, 5500010)}};
    // The second shape has an empty text, negative numbers and no date. The writers must accept
    // them, as both shapes are counted in the file read back.
    q.Values = {QString(), qint64(-7), -0.25, false, QVariant()};
    layer.Shapes = {p, q};
    QTemporaryDir dir;
    for (const TFormat& f : formats) {
      SCOPED_TRACE(std::string(f.Name) + " " + std::to_string(count));
      QString path = dir.filePath(QString::fromLatin1(f.Name));
      if (f.Code == GISExportTIF) {
        // Refusal is a false result, not an error, and no file may be left behind.
        EXPECT_FALSE(ExportLayerToFile(layer, f.Code, path, 0));
        EXPECT_FALSE(QFileInfo::exists(path));
        continue;
      }
      ASSERT_TRUE(ExportLayerToFile(layer, f.Code, path, 0));
      const QList<QMap<QString, QString>> features = ToolValues(path);
      ASSERT_EQ(features.size(), 2);
      QMap<QString, QString> values;
      // The type is cut from the key, "COUNT (Integer)" becoming "COUNT", because the formats may
      // store one field under different types.
      for (auto it = features[0].cbegin(); it != features[0].cend(); ++it) values.insert(it.key().section(u' ', 0, 0), it.value());
      EXPECT_EQ(values.value("LABEL"), QStringLiteral("B\u00FCrgerwiese"));
      // Comparing as double is exact here: 2 to the power of 40 is far below 2 to the power of 53,
      // up to which a double holds every whole number.
      EXPECT_EQ(values.value("COUNT").toDouble(), double(count)) << values.value("COUNT").toStdString();
      EXPECT_EQ(values.value("DEPTH").toDouble(), 12.5);
      EXPECT_EQ(values.value("OK"), QStringLiteral("1"));
      // Only the start is compared, so a format may add a time after the date.
      EXPECT_TRUE(values.value("DDATE").startsWith("2024/02/29")) << values.value("DDATE").toStdString();
      if (f.Code == GISExportMIF) {
        // The limit is 2147483648, the first value beyond a signed 32-bit integer.
        const bool fits = count < (qint64(1) << 31);
        EXPECT_TRUE(features[0].contains(fits ? "COUNT (Integer)" : "COUNT (Real)")) << (features[0].keys().join(u' ').toStdString());
      }
    }
  }
}

// A file that cannot grow (its disk full: here the process's file size limit) fails the
// write with an error, whether the format library notices it while adding the shapes or only
// when it commits them at the end; nothing is reported as written.
TEST_F(GISImportExport, AWriteThatCannotReachTheDiskFails) {
  TGISLayerVector layer;
  layer.EPSG = 25832;
  layer.Fields.append(TGISField{QStringLiteral("NOTE"), TGISFieldType::String, 254, 0});
  const QString note(200, u'x');
  // The notes alone take 2000 times 200, or 400000 bytes, well over the limit of 163840 set below.
  // Fewer or shorter notes could let the write succeed.
  for (int i = 0; i < 2000; ++i) {
    TGISShape s;
    s.ShapeType = TGISShapeType::Point;
    s.Uid = i + 1;
    s.Parts = {{QPointF(500000 + i, 5500000 + i)}};
    s.Values = {note};
    layer.Shapes.append(s);
  }
  QTemporaryDir dir;
  // The shapes fit into the format library's page cache, so the commit is the first write
  // that needs the disk beyond the limit.
  for (const char* name : {"full.gpkg", "full.sqlite"}) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(name);
    // Must stand before the write. As a local of the loop body it is destroyed after each file,
    // and the next pass creates its own.
    TGISFileSizeLimit limit(160 * 1024);
    // The two files take different writers: the general one picks its format from the extension,
    // the SQLite one is also given a table name. Both must report the failure.
    if (QString(name).endsWith(u".gpkg"))
      EXPECT_THROW(GISWriteVectorFile(layer, path, 0), EQuarloError);
    else
      EXPECT_THROW(GISWriteSQLiteLayer(layer, path, QStringLiteral("L_1")), EQuarloError);
  }
}

TEST_F(GISImportExport, DrawingsToShapeFiles) {
  QTemporaryDir dir;
  TEGISFormatConverter c;
  const QString lines = dir.filePath("lines.shp");
  c.DXF2SHP(GISFixture("drawing.dxf"), lines, TGISShapeType::Arc, true);
  const QString text = QString::fromUtf8(RunGISTool("ogrinfo", {"-ro", "-al", "-q", lines}));
  // The tool's text is counted rather than parsed: one geometry per line drawn, three in all.
  EXPECT_EQ(text.count("LINESTRING"), 3) << text.toStdString();
  const QString areas = dir.filePath("areas.shp");
  c.DXF2SHP(GISFixture("drawing.dxf"), areas, TGISShapeType::Polygon, false);
  EXPECT_EQ(ToolFeatures(areas).size(), 3);
}

TEST_F(GISImportExport, ValuesAtPointsNamesAndPictures) {
  TEGISFormatConverter c;
  QVariant value;
  // With code 0 the point is taken in the file's own coordinates. With 4326, further down,
  // longitude and latitude must be converted before the search finds area C.
  ASSERT_TRUE(c.GetFieldValueFromGISFile(500050, 5500050, GISFixture("areas.shp"), "NAME", value, 0));
  EXPECT_EQ(value.toString(), "A");
  double lon = 0, lat = 0;
  c.CoordConvert2D(25832, 4326, 501050, 5501050, lon, lat);
  ASSERT_TRUE(c.GetFieldValueFromGISFile(lon, lat, GISFixture("areas.shp"), "NAME", value, 4326));
  EXPECT_EQ(value.toString(), "C");
  // A point outside all areas gives false, while a missing file raises an error; callers have to
  // handle both.
  EXPECT_FALSE(c.GetFieldValueFromGISFile(0, 0, GISFixture("areas.shp"), "NAME", value, 25832));
  EXPECT_EQ(ErrorOf([&] { c.GetFieldValueFromGISFile(0, 0, GISFixture("none.shp"), "NAME", value, 0); }), 3692);

  TGISLayerVector layer;
  // The prefix ends at the last dot, not the first: "A.B.C" becomes "C". A name without a dot
  // stays as it is.
  layer.Fields = {{"LOC.NAME"}, {"A.B.C"}, {"DEPTH", TGISFieldType::Float}};
  StripFieldNamePrefixes(layer);
  EXPECT_EQ(layer.Fields[0].Name, "NAME");
  EXPECT_EQ(layer.Fields[1].Name, "C");
  EXPECT_EQ(layer.Fields[2].Name, "DEPTH");

  TGISViewer viewer;
  // Open returns a unique pointer; turning it into a shared pointer of the base type hands the
  // layer's ownership over, so no second owner remains here.
  viewer.Add(std::shared_ptr<TGISLayer>(TGISLayerVector::Open(GISFixture("areas.shp"), "areas")));
  viewer.SetViewSize(800, 600);
  struct TCase {
    TGIS_Extent Extent;
    QSize Expected;
  };
  // The bitmap takes on the proportions of the extent within its 400 by 400 pixels. An extent of
  // 200 by 100 gives 400 by 200, one of 100 by 200 gives 200 by 400.
  for (const TCase& t : {TCase{{500000, 5500000, 500200, 5500100}, {400, 200}},
                         TCase{{500000, 5500000, 500100, 5500200}, {200, 400}}}) {
    // Created anew for each case, since the call changes the size of the bitmap it is given.
    QImage bitmap(400, 400, QImage::Format_ARGB32);
    RenderViewerToBitmap(viewer, t.Extent, bitmap, true);
    EXPECT_EQ(bitmap.size(), t.Expected);
  }
  QImage bitmap(400, 400, QImage::Format_ARGB32);
  RenderViewerToBitmap(viewer, {500000, 5500000, 500200, 5500100}, bitmap, false);
  EXPECT_NE(bitmap.pixel(100, 150), QColor(Qt::white).rgb()) << "area A is drawn";

  TGISLayerVector fresh;
  ApplyInitialLayerStyle(fresh);
  // Style parameters are read back as text, so sizes are compared as strings, the negative one
  // included.
  EXPECT_EQ(fresh.Params.Value("Marker.Size"), "120");
  EXPECT_EQ(fresh.Params.Value("Marker.SmartSize"), "-8");
  EXPECT_TRUE(GetOSMTileConfigString().startsWith("[TatukGIS Layer]"));
}

}  // namespace
