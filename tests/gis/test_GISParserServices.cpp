// The macro parser's GIS functions answered by the map model once its classes are registered
// (no stand-in set on the parser): a Gauss-Krueger point converted ("TransformCoord") and
// checked against cs2cs, the area-of-use check, and the geological unit at a point read from
// a polygon shapefile made by ogr2ogr through the object-type definitions' kept layer.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "../tables/MacroParserDoubles.h"
#include "GISFixtures.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "gis/GISClasses.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitionsParser.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// Evaluates "$EGIS(...)$" formulas against a one-record table and compares the text that comes
// back with known answers or with what the GDAL and PROJ command-line tools produce. A test places
// the point with At, stores any settings the formula reads in Database, then calls Evaluate. The
// record, Database and Definitions last for the whole test, while the parser is new for each
// formula, so a layer kept by one evaluation is still there for the next.
class GISParserServices : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    // The order of these three fields fixes the indexes 0, 1 and 2 that At writes to.
    auto* fields = Table->TableStructure()->FieldDefs();
    fields->AddDoubleFieldDef(QStringLiteral("X"));
    fields->AddDoubleFieldDef(QStringLiteral("Y"));
    fields->AddIntFieldDef(QStringLiteral("EPSG"));
    Table->TableStructure()->Description()->SetTab_Desc(QStringLiteral("LOC"));
    Rec = Table->AppendRecord();
    Object.Database = &Database;
  }
  // Overwrites the single record, so the point stands for all later Evaluate calls until At is
  // called again. Coordinates are stored with three decimals and a point: 3500100.0 becomes
  // "3500100.000".
  void At(double X, double Y, int EPSG) {
    Rec->SetValue(0, QString::number(X, 'f', 3));
    Rec->SetValue(1, QString::number(Y, 'f', 3));
    Rec->SetValue(2, QString::number(EPSG));
  }
  // The value of one formula text for the record, by a parser given no GIS services of its own.
  QString Evaluate(const QString& AFormula) {
    auto parser = TGClass_MacroParser::CreateRoot();
    parser->ObjectTypeDefinitions = &Types;
    // The same object is returned whatever name the parser asks for, and its settings come from
    // Database.
    parser->OnGetQuarloObject = [this](const QString&) -> IQuarloParserObject* { return &Object; };
    parser->OnGetQuarloObjectDescriptor = [](const QString&) { return QStringLiteral("BH"); };
    TGClass_CalcFormula* f = parser->InitializeSingleFormula(AFormula, false);
    parser->CalculateSingleFormula(f, Rec);
    // Only the first parameter reference is read, so a formula should consist of one macro. An
    // empty result can mean no parameter, another state or an empty record value.
    TGClass_MacroParameter* p = parser->ParameterReferences()->MacroParameter(0);
    return p && p->ParameterState() == mpast_RecordValue ? p->RecordValue() : QString();
  }

  TQuarloPtr<TGClass_Table> Table = TGClass_Table::CreateRoot();
  TGClass_Record* Rec = nullptr;
  TParserDatabaseDouble Database;
  TParserObjectDouble Object;
  // Must stay declared before Types, which takes this pointer when the members are initialised in
  // order.
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
  TParserObjectTypeDefinitions Types{Definitions.get()};
};

TEST_F(GISParserServices, TransformCoordConvertsAGaussKruegerPointAsCs2csDoes) {
  ASSERT_NE(DefaultParserGIS(), nullptr) << "the map model installs the parser's GIS services";
  const QPointF gk(3500100.0, 5500200.0);
  At(gk.x(), gk.y(), 31467);
  // cs2cs takes the Gauss-Krueger system northing first and gives UTM easting first.
  QTemporaryDir dir;
  // The line written is "5500200.000 3500100.000".
  WriteGISFile(dir.filePath("in.txt"), QStringLiteral("%1 %2\n").arg(gk.y(), 0, 'f', 3).arg(gk.x(), 0, 'f', 3).toUtf8());
  // cs2cs separates its numbers with a tab and spaces; simplified() makes these single spaces, so
  // ref[0] is the easting and ref[1] the northing. A height may follow, hence at least two parts.
  const QStringList ref =
      QString::fromUtf8(RunGISTool("cs2cs", {"-f", "%.6f", "EPSG:31467", "EPSG:25832", dir.filePath("in.txt")}))
          .simplified()
          .split(u' ');
  ASSERT_GE(ref.size(), 2);
  const QString x = Evaluate(QStringLiteral("$EGIS(Method=TransformCoord X=X Y=Y EPSG=EPSG DestEPSG=25832 Result=X)$"));
  const QString y = Evaluate(QStringLiteral("$EGIS(Method=TransformCoord X=X Y=Y EPSG=EPSG DestEPSG=25832 Result=Y)$"));
  ASSERT_FALSE(x.isEmpty());
  ASSERT_FALSE(y.isEmpty());
  EXPECT_FALSE(x.contains(u',')) << "written with a point in every locale";
  // The tolerance of a millimetre matches the three decimals At stores.
  EXPECT_NEAR(x.toDouble(), ref[0].toDouble(), 1e-3);
  EXPECT_NEAR(y.toDouble(), ref[1].toDouble(), 1e-3);
  // A code without a system gives no value.
  EXPECT_TRUE(Evaluate(QStringLiteral("$EGIS(Method=TransformCoord X=X Y=Y EPSG=EPSG DestEPSG=999999 Result=X)$")).isEmpty());
}

TEST_F(GISParserServices, TheAreaOfUseCheckTellsAPointInGermanyFromOneOutside) {
  // The cases differ only in the northing: 9500200 lies 4000 km further north, at roughly 85
  // degrees. Since "0" is expected there, an empty result fails too.
  const struct {
    double X, Y;
    const char* Bounding;
  } cases[] = {{3500100.0, 5500200.0, "1"}, {3500100.0, 9500200.0, "0"}};
  for (const auto& c : cases) {
    At(c.X, c.Y, 31467);
    EXPECT_EQ(Evaluate(QStringLiteral("$EGIS(Method=ValidateEPSGBounding X=X Y=Y EPSG=EPSG)$")), QLatin1String(c.Bounding))
        << c.Y;
  }
}

TEST_F(GISParserServices, GetPointValueReadsTheGeologicalUnitOfAPolygonShapefileOnceKept) {
  QTemporaryDir dir;
  // Two squares of 500 m share the edge X=3500500; the points tested keep clear of it.
  WriteGISFile(dir.filePath("units.geojson"),
               R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"UNIT":"Sand","AGE":1.5},"geometry":{"type":"Polygon","coordinates":[[[3500000,5500000],[3500500,5500000],[3500500,5500500],[3500000,5500500],[3500000,5500000]]]}},
{"type":"Feature","properties":{"UNIT":"Clay","AGE":20.25},"geometry":{"type":"Polygon","coordinates":[[[3500500,5500000],[3501000,5500000],[3501000,5500500],[3500500,5500500],[3500500,5500000]]]}}
]})");
  const QString shp = dir.filePath("units.shp");
  // -a_srs assigns the system without converting the coordinates, which are already Gauss-Krueger
  // values.
  RunGISTool("ogr2ogr", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:31467", shp, dir.filePath("units.geojson")});
  ASSERT_TRUE(QFile::exists(shp));
  // The formula names only GEOL; the path and the attribute to read come from these two entries,
  // so changing GEOLFIELD changes the answer of the same formula.
  Database.Set(QStringLiteral("EGIS"), QStringLiteral("GEOL"), shp);
  Database.Set(QStringLiteral("EGIS"), QStringLiteral("GEOLFIELD"), QStringLiteral("UNIT"));
  const QString unit = QStringLiteral("$EGIS(Method=GetPointValue X=X Y=Y EPSG=EPSG Source=GEOL)$");
  const struct {
    double X, Y;
    int EPSG;
    const char* Unit;
  } cases[] = {
      {3500100, 5500100, 31467, "Sand"},
      {3500900, 5500400, 31467, "Clay"},
      {3502000, 5500400, 31467, ""},  // in no polygon
  };
  for (const auto& c : cases) {
    At(c.X, c.Y, c.EPSG);
    EXPECT_EQ(Evaluate(unit), QLatin1String(c.Unit)) << c.X;
  }
  EXPECT_TRUE(Definitions->HasLoadedEGISFileLayer(shp)) << "the file is kept open as a layer";
  // A number of the layer is written with a point.
  Database.Set(QStringLiteral("EGIS"), QStringLiteral("GEOLFIELD"), QStringLiteral("AGE"));
  // The loop left the record at its last point, outside both squares.
  At(3500900, 5500400, 31467);
  EXPECT_EQ(Evaluate(unit), QStringLiteral("20.25"));
  // A point given in another system is converted to the layer's.
  const QString utm = Evaluate(QStringLiteral("$EGIS(Method=TransformCoord X=X Y=Y EPSG=EPSG DestEPSG=25832 Result=X)$"));
  // Both values are worked out before At overwrites the record they are converted from.
  const QString utmY = Evaluate(QStringLiteral("$EGIS(Method=TransformCoord X=X Y=Y EPSG=EPSG DestEPSG=25832 Result=Y)$"));
  At(utm.toDouble(), utmY.toDouble(), 25832);
  EXPECT_EQ(Evaluate(unit), QStringLiteral("20.25"));
}

TEST_F(GISParserServices, AFileThatIsNoGISFileGivesNoValueAndIsNotKept) {
  QTemporaryDir dir;
  const QString bad = dir.filePath("units.shp");
  WriteGISFile(bad, QByteArray("\x00\x00\x27\x0a garbage", 14));
  Database.Set(QStringLiteral("EGIS"), QStringLiteral("GEOL"), bad);
  Database.Set(QStringLiteral("EGIS"), QStringLiteral("GEOLFIELD"), QStringLiteral("UNIT"));
  // This point gives "Sand" with the good shapefile, so the empty result here is due to the file
  // and not to the position.
  At(3500100, 5500100, 31467);
  EXPECT_TRUE(Evaluate(QStringLiteral("$EGIS(Method=GetPointValue X=X Y=Y EPSG=EPSG Source=GEOL)$")).isEmpty());
  EXPECT_FALSE(Definitions->HasLoadedEGISFileLayer(bad));
}

TEST_F(GISParserServices, TheObjectTypeDefinitionsListTheCodesOfTheCoordinateLibrary) {
  QList<qint32> codes;
  // Only the two codes the other tests rely on are checked, as the full list depends on the
  // installed library.
  Definitions->EGISGetAllEPGSCodes(codes);
  EXPECT_TRUE(codes.contains(31467));
  EXPECT_TRUE(codes.contains(25832));
}

}  // namespace
