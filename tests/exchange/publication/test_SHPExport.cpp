// The shape-file export: the mode a node gives, the points layer built in the method's own
// map and written as a shape file (read back by ogrinfo: fields without their table prefix,
// feature count, coordinates, coordinate system from the ".prj"), the chosen file and the
// automation file, the converter's side file removed, lines without cross-section graphics
// refused (8559), and a node whose query does not build.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PublicationTestSupport.h"
#include "base/EXT_EXC.h"
#include "exchange/publication/TG_SHPExport.h"
#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_DocumentItem.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "tests/base/FakeDialogs.h"
#include "tests/gis/GISFixtures.h"

namespace {

// A node whose object query is set up by the test; counts the calls.
class TQueryNode : public TTestNode {
 public:
  std::function<bool(TGClass_GQQuery&)> Prepare;
  int Calls = 0;
  // Counts first and then asks Prepare. With no function set the answer is false, which means the
  // node has no query.
  bool PrepareObjectQuery(TGClass_GQQuery& AQuery) override {
    ++Calls;
    return Prepare ? Prepare(AQuery) : false;
  }
};

// Fixture that gives the method a points layer made from a table in memory. SetProduceMode picks
// the kind of layer, CreateLayer builds it in the method's own map through QueryLayerBuilder, and
// Execute writes it. The tests depend on that order.
class SHPExport : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPublicationClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Methods = TGClass_PublicationMethods::CreateRoot();
    // Owned by Methods, so the plain pointer is valid only as long as that list.
    Method = AddItemOf<TGClass_PublicationMethodExportSHP>(Methods.get());
    Method->QOMClass = &Node;
    Table = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* f = Table->TableStructure()->FieldDefs();
    f->AddDoubleFieldDef("XCOORD");
    f->AddDoubleFieldDef("YCOORD");
    f->AddIntFieldDef("EPSG");
    // The two location fields carry a table prefix on purpose: the export has to drop "LOC." from
    // the field names.
    f->AddTextFieldDef("LOC.INVID", 20);
    f->AddTextFieldDef("LOC.LONGNAME", 40);
    // Values are assigned by position and must follow the order in which the fields were defined
    // above.
    Row({"500010.5", "5600020.25", "25832", "P000010001000000", "Alpha"});
    Row({"500300.5", "5600400.75", "25832", "P000010002000000", "Beta"});
    // The points of the node: the rows of the table as a query layer in the map's system.
    Method->QueryLayerBuilder = [this](TGClass_EGIS_Map& AMap, IQuarloPublicationNode&) -> TGClass_EGIS_LayerElementar* {
      AMap.MapSettings()->SetEPSGCode(25832);
      auto* layer = AddItemOf<TGClass_EGIS_LayerQuery>(AMap.EGIS_Layers());
      layer->LayerBasic()->SetDisplayName(QStringLiteral("Objects"));
      layer->SetForeignTable(Table.get());
      // The layer and the map have the same EPSG code, so no coordinates are converted and the
      // file can be checked against the numbers in the table.
      layer->SetLayerEPSGCode(25832);
      layer->BuildLayer(UseCompleteLoading);
      return layer;
    };
  }
  // Appends one record and fills its fields from the left, one value per field.
  void Row(std::initializer_list<QString> values) {
    TGClass_Record* r = Table->AppendRecord();
    int i = 0;
    for (const QString& v : values) r->SetValue(i++, v);
  }
  QString In(const char* AName) const { return Dir.filePath(QString::fromLatin1(AName)); }
  QTemporaryDir Dir;
  TTestNode Node;
  TQuarloPtr<TGClass_PublicationMethods> Methods;
  TGClass_PublicationMethodExportSHP* Method = nullptr;
  TQuarloPtr<TGClass_Table> Table;
  TGISViewer Viewer;
};

TEST_F(SHPExport, TheModeOfTheNode) {
  // A new method has no mode until a node's kind has been turned into one by SetProduceMode.
  EXPECT_EQ(Method->ProduceMode, prod_Undefined);
  EXPECT_EQ(Method->MethodVUID(), 64);
  EXPECT_TRUE(Method->CloseMethodAfterExecute());
  EXPECT_EQ(Method->GetUserClassName(), QStringLiteral("Export shape files"));
  Method->SetProduceMode(IPublicationShapeMethod::pm_Points);
  EXPECT_EQ(Method->ProduceMode, prod_Points);
  // Points come from the query, so no document ids are collected.
  EXPECT_TRUE(Method->ADCIDs.isEmpty());

  TTestNode docs;
  docs.Documents = {QStringLiteral("12"), QStringLiteral("13")};
  Method->QOMClass = &docs;
  for (TPublicationNodeKind kind : {pnk_Documents, pnk_DocumentElement}) {
    docs.Kind = kind;
    // Cleared in every round, so the ids can only come from the SetProduceMode call that follows.
    Method->ADCIDs.clear();
    Method->SetProduceMode(IPublicationShapeMethod::pm_Lines);
    EXPECT_EQ(Method->ProduceMode, prod_Lines);
    EXPECT_EQ(Method->ADCIDs, docs.Documents) << int(kind);
  }
  // The node still holds its two documents. Only its kind has changed, and that is enough for none
  // to be taken.
  docs.Kind = pnk_ObjectQuery;
  Method->ADCIDs.clear();
  Method->SetProduceMode(IPublicationShapeMethod::pm_Lines);
  EXPECT_TRUE(Method->ADCIDs.isEmpty()) << "only document nodes give documents";

  // The method list offers the built class on an object query with its points.
  auto methods = TGClass_PublicationMethods::CreateRoot();
  auto none = TGClass_Publications::CreateRoot();
  TTestNode query;
  query.Capabilities = {pubcap_SHPExport};
  methods->SetupMethods(nullptr, &query, none.get());
  ASSERT_EQ(methods->MethodCount(), 1);
  auto* offered = QuarloDynCast<TGClass_PublicationMethodExportSHP>(methods->Method(0));
  ASSERT_NE(offered, nullptr);
  EXPECT_EQ(offered->ProduceMode, prod_Points);
}

TEST_F(SHPExport, WithoutModeOrLayerNothingIsBuiltOrWritten) {
  // No mode has been set, so the map is created and connected to the viewer but no layer is built
  // in it.
  Method->CreateLayer(&Viewer);
  ASSERT_NE(Method->QuarloMap, nullptr);
  EXPECT_EQ(Method->QuarloMap->GISView(), &Viewer);
  EXPECT_EQ(Method->ResultLayer, nullptr);
  TFakeDialogs dialogs;
  // Execute has to notice the missing layer before it opens the save dialog, so neither a question
  // nor a file may result.
  Method->Execute();
  EXPECT_FALSE(Method->ExportOK);
  EXPECT_TRUE(dialogs.SaveRequests.isEmpty()) << "no layer, no question";
  EXPECT_TRUE(QDir(Dir.path()).isEmpty());
}

TEST_F(SHPExport, PointsWrittenToTheChosenFileAndReadBackByOgrinfo) {
  Method->SetProduceMode(IPublicationShapeMethod::pm_Points);
  Method->CreateLayer(&Viewer);
  ASSERT_NE(Method->ResultLayer, nullptr);
  ASSERT_EQ(Method->ResultLayer->AsVectorLayer()->Shapes.size(), 2);
  TFakeDialogs dialogs;
  const QString file = In("points.shp");
  // The test puts an empty ".fld" file beside the target itself, so there is certain to be one for
  // the export to remove.
  QFile side(file + QStringLiteral(".fld"));
  ASSERT_TRUE(side.open(QIODevice::WriteOnly));
  side.close();
  // Answers wait in a queue and a save dialog takes one, so each run that asks needs its own
  // entry.
  dialogs.FileAnswers.push_back(file);
  Method->Execute();
  EXPECT_TRUE(Method->ExportOK);
  ASSERT_EQ(dialogs.SaveRequests.size(), 1);
  EXPECT_EQ(Method->WrittenFile, file);
  EXPECT_FALSE(QFile::exists(file + QStringLiteral(".fld"))) << "the converter's side file is removed";
  // A shape file is a set of files sharing one stem. Without the ".prj" file the coordinate system
  // would be lost.
  for (const char* ext : {".shx", ".dbf", ".prj"})
    EXPECT_TRUE(QFile::exists(In("points") + QLatin1String(ext))) << ext;

  // An independent tool reads the file, so a mistake shared by the program's own writer and reader
  // would still show. The options open it read-only and list every feature of all layers.
  const QString info = QString::fromUtf8(RunGISTool("ogrinfo", {"-ro", "-al", file}));
  EXPECT_TRUE(info.contains(QStringLiteral("Geometry: Point"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Feature Count: 2"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("INVID: String"))) << "the table prefix is gone: " << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("LONGNAME: String"))) << info.toStdString();
  EXPECT_FALSE(info.contains(QStringLiteral("LOC."))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("INVID (String) = P000010001000000"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("LONGNAME (String) = Beta"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("POINT (500010.5 5600020.25)"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("POINT (500300.5 5600400.75)"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("UTM zone 32N"))) << "the system from the .prj: " << info.toStdString();

  // A cancelled choice writes nothing.
  dialogs.FileAnswers.push_back(QString());
  // The file of the first run must go, or the last check would find it and say nothing about the
  // second run. ExportOK must likewise fall back from true to false.
  QFile::remove(file);
  Method->Execute();
  EXPECT_FALSE(Method->ExportOK);
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(SHPExport, AutomationWritesTheGivenFileWithoutAsking) {
  Method->SetProduceMode(IPublicationShapeMethod::pm_Points);
  Method->CreateLayer(&Viewer);
  TFakeDialogs dialogs;
  const QString file = In("auto.shp");
  // The parameters sit on the method list, not on the method, as name=value text.
  Methods->AutomationParams = QStringLiteral("FileName=") + file;
  Method->Execute();
  EXPECT_TRUE(Method->ExportOK);
  EXPECT_TRUE(dialogs.SaveRequests.isEmpty());
  EXPECT_TRUE(dialogs.Messages.isEmpty());
  // The summary option leaves out the single features; the count is enough here.
  const QByteArray info = RunGISTool("ogrinfo", {"-ro", "-so", "-al", file});
  EXPECT_TRUE(info.contains("Feature Count: 2")) << info.toStdString();

  // Without a file name an automation run writes nothing and asks nothing.
  Methods->AutomationParams = QStringLiteral("Other=1");
  Method->Execute();
  EXPECT_FALSE(Method->ExportOK);
  EXPECT_TRUE(dialogs.SaveRequests.isEmpty());
}

TEST_F(SHPExport, LinesNeedACrossSectionGraphic) {
  // The mode and the ids are set directly, because SetProduceMode would take the ids from the
  // node, which has no documents here.
  Method->ProduceMode = prod_Lines;
  Method->ADCIDs = {QStringLiteral("4"), QStringLiteral("x"), QStringLiteral("5")};
  QList<qint32> asked;
  // Replaces reading from a database and records each id asked for. Document 4 is a JPG and 5 a
  // PNG, so neither is a cross-section graphic.
  Method->DocumentReader = [&](qint32 id) {
    asked << id;
    TQuarloPtr<TGClass_DocumentItem> doc = TGClass_DocumentItem::CreateRoot();
    doc->SetADC_ID(id);
    doc->SetADC_TYPE(id == 4 ? QStringLiteral("JPG") : QStringLiteral("PNG"));
    return doc;
  };
  // Written as try and catch because the error code and the message are both checked; EXPECT_THROW
  // would only check the type.
  try {
    Method->CreateLayer(&Viewer);
    FAIL() << "pictures only";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_SHPNoCrossSections);
    EXPECT_EQ(e.Message(), QStringLiteral("The chosen folder contains no cross-section graphics."));
  }
  // Both numbers were asked for, so the first picture does not end the search. The error comes
  // only after the last document.
  EXPECT_EQ(asked, (QList<qint32>{4, 5})) << "a text that is no number is skipped";
  EXPECT_EQ(Method->ResultLayer, nullptr);
}

TEST_F(SHPExport, TheNodesQueryLayer) {
  TQueryNode node;
  Method->QOMClass = &node;
  // Without a builder the method has to go to the node itself through PrepareObjectQuery.
  Method->QueryLayerBuilder = nullptr;
  Method->SetProduceMode(IPublicationShapeMethod::pm_Points);
  // A node without a query gives no layer.
  Method->CreateLayer(&Viewer);
  // The node is asked once, and its refusal is not an error: the map exists but stays empty.
  EXPECT_EQ(node.Calls, 1);
  EXPECT_EQ(Method->ResultLayer, nullptr);
  EXPECT_EQ(Method->QuarloMap->EGIS_Layers()->LayerCount(), 0);
  // A query that cannot run (no database, no template) raises the layer's errors and leaves
  // no layer behind.
  node.Prepare = [](TGClass_GQQuery&) { return true; };
  EXPECT_THROW(Method->CreateLayer(&Viewer), EQuarloError);
  EXPECT_EQ(Method->ResultLayer, nullptr);
  // A layer that was begun must be taken out of the map before the error passes on, or the next
  // CreateLayer call would find half a layer there.
  EXPECT_EQ(Method->QuarloMap->EGIS_Layers()->LayerCount(), 0);
  EXPECT_TRUE(Viewer.Items().isEmpty());
}

}  // namespace
