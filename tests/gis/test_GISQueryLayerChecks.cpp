// The query layer's checks before a build: parameters (asked again on a refresh, with
// GetNewParams set during the check), the template fields a map needs, the geometry join of
// a query of located objects on a type with a geometry table (on a prepared SQLite project
// database); and after it: the identifier field found by its table prefix, flashing by
// identifier, and the web export of a copy read back by ogrinfo.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "gis/GISClasses.h"
#include "gis/layers/TG_EGIS_LayerConfig.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/LiveDatabaseTest.h"
#include "project/TG_Database.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "support/TestSupport.h"
#include "tests/gis/GISFixtures.h"

namespace {

void Register() {
  RegisterGISClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;
}

class GISQueryLayerChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    Register();
    Map = TGClass_EGIS_Map::CreateRoot();
    Layer = AddItemOf<TGClass_EGIS_LayerQuery>(Map->EGIS_Layers());
    Layer->LayerBasic()->SetDisplayName(QStringLiteral("Objects"));
    Single = Layer->GQQuery()->SingleQueries()->AddQuery();
    Single->SetQueryType(gqsqt_UserJoin);
    Single->Tables()->AddTable(QStringLiteral("LOCREG"));
  }
  void TearDown() override { QuarloUIBridge().Reset(); }
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TGClass_EGIS_LayerQuery* Layer = nullptr;
  TGClass_GQSingleQuery* Single = nullptr;
};

TEST_F(GISQueryLayerChecks, ParametersAreAskedOnlyWhenTheQueryHasThem) {
  int asked = 0;
  bool newParamsDuringCheck = false;
  QuarloUIBridge().SetUIOnInputQueryParams([&](void*, void*) {
    ++asked;
    newParamsDuringCheck = Layer->GQQuery()->GetNewParams;
    return true;
  });
  EXPECT_TRUE(Layer->BeforeRefresh());
  EXPECT_EQ(asked, 0) << "no parameters, no question";
  Single->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LOCID"), QStringLiteral(">= :?"), true);
  ASSERT_TRUE(Layer->GQQuery()->HasParams());
  EXPECT_TRUE(Layer->BeforeRefresh());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(newParamsDuringCheck);
  EXPECT_FALSE(Layer->GQQuery()->GetNewParams) << "reset after the check";
  // A question that is refused: the build reports once with 4876 and 2511, without a kit layer.
  // (While the map loads its settings no dialog is shown: the last values stand.)
  QuarloUIBridge().SetUIOnInputQueryParams([&](void*, void*) { return ++asked < 0; });
  int reports = 0;
  Layer->OnLayerLoaded = [&](TGClass_EGIS_LayerElementar*) { ++reports; };
  Layer->BuildLayer(UseCompleteLoading);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Layer->ErrorStack(), (QStringList{Layer->MsgLoadError(), ResStr(QX_QueryLayerParamsMissing)}))
      << Layer->ErrorText().toStdString();
  EXPECT_EQ(Layer->TatukLayer(), nullptr);
  // Given from outside: put in without a question.
  Layer->ExternalQueryParams = {QStringLiteral("LOCID=5")};
  EXPECT_TRUE(Layer->CheckQueryParams());
  EXPECT_EQ(asked, 2) << "no further question";
}

TEST_F(GISQueryLayerChecks, TemplateFieldsAMapNeeds) {
  const struct {
    const char* Name;
    TGQ_SingleQueryType Type;
    const char* OID;
    const char* X;
    const char* WKT;
    bool Coordinates;
    quint16 Error;  // 0: passes
  } cases[] = {
      {"user join with its fields", gqsqt_UserJoin, "INVID", "XCOORD", "", true, 0},
      {"user join without object field", gqsqt_UserJoin, "", "XCOORD", "", true, QX_QueryLayerUserJoinFields},
      {"user join without x", gqsqt_UserJoin, "INVID", "", "", false, QX_QueryLayerUserJoinFields},
      {"template without object field", gqsqt_UserTemplate, "", "XCOORD", "", true, QX_QueryLayerTemplateField},
      {"template without x and WKT", gqsqt_UserTemplate, "INVID", "", "", true, QX_QueryLayerNoGeometry},
      {"template with WKT only", gqsqt_UserTemplate, "INVID", "", "GEOWKT", true, 0},
      {"template joined to its geometry", gqsqt_UserTemplate, "INVID", "", "", false, 0},
      {"user SQL", gqsqt_UserSQL, "", "", "", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Single->SetQueryType(c.Type);
    TGClass_GQTemplateDestFields* dest = Single->TemplateDef()->TemplateDestFields();
    dest->SetDestOIDField(QString::fromLatin1(c.OID));
    dest->SetDestXCOORDField(QString::fromLatin1(c.X));
    dest->SetDestWKTField(QString::fromLatin1(c.WKT));
    try {
      TGClass_EGIS_LayerQuery::ValidateTemplateFields(*Single, c.Coordinates);
      EXPECT_EQ(c.Error, 0);
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.Error);
      if (c.Error == QX_QueryLayerTemplateField) {
        EXPECT_EQ(e.Message(), ResStrFmt(QX_QueryLayerTemplateField, {QStringLiteral("OID")}));
      }
    }
  }
  EXPECT_TRUE(ResStr(QX_QueryLayerNoGeometry).contains(QStringLiteral("for  XCOORD")));
}

TEST_F(GISQueryLayerChecks, IdentifierFieldByPrefixFlashAndTheWebExportOfACopy) {
  auto table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* f = table->TableStructure()->FieldDefs();
  f->AddDoubleFieldDef("XCOORD");
  f->AddDoubleFieldDef("YCOORD");
  f->AddIntFieldDef("EPSG");
  f->AddTextFieldDef("LOC.INVID", 20);
  for (const QStringList& row : {QStringList{"3500100", "5500100", "31467", "B1"},
                                 QStringList{"3500200", "5500200", "", "B'2"}}) {
    TGClass_Record* r = table->AppendRecord();
    for (int i = 0; i < row.size(); ++i) r->SetValue(i, row[i]);
  }
  Layer->SetForeignTable(table.get());
  Layer->SetLayerEPSGCode(31467);
  TGISViewer viewer;
  Map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  ASSERT_FALSE(Layer->HasLoadErrors()) << Layer->ErrorText().toStdString();
  TGISLayerVector* kit = Layer->AsVectorLayer();
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(kit->Shapes.size(), 2);
  EXPECT_EQ(Layer->GetObjIDFieldname(), QStringLiteral("LOC.INVID"));
  kit->Shapes[1].IsSelected = true;
  Layer->ShapeSelectionChanged(kit->Shapes[1]);
  EXPECT_EQ(Layer->SelectedObjectIDs(), QStringList{QStringLiteral("B'2")});

  QList<qint64> flashed;
  Layer->OnFlash = [&](const TGISShape& s) { flashed << s.Uid; };
  EXPECT_TRUE(Layer->FlashObject(QStringLiteral("B'2")));
  EXPECT_FALSE(Layer->FlashObject(QStringLiteral("B' OR 1=1 OR '")));
  EXPECT_EQ(flashed, QList<qint64>{kit->Shapes[1].Uid});

  QTemporaryDir dir;
  const QString json = dir.filePath(QStringLiteral("web.json"));
  Layer->WEBMAP_LayerToJSON(json);
  const QByteArray info = RunGISTool("ogrinfo", {"-al", "-so", json});
  EXPECT_TRUE(info.contains("Feature Count: 1")) << info.toStdString();
  EXPECT_TRUE(info.contains("LOC.INVID")) << info.toStdString();
  EXPECT_FALSE(info.contains("XCOORD")) << info.toStdString();
  EXPECT_FALSE(info.contains("EPSG:")) << info.toStdString();
  EXPECT_EQ(kit->Shapes.size(), 2) << "the shown layer keeps its shapes";
  EXPECT_EQ(kit->FieldIndex(QStringLiteral("XCOORD")), 0) << "and its fields";
}

// The export names follow what the query holds: favoured result layouts, favoured query
// layouts, parameters.
TEST_F(GISQueryLayerChecks, ExportNamesFollowTheQuerysLayoutsAndParameters) {
  QStringList base;
  Layer->TGClass_EGIS_LayerElementarVector::GetJSONExportPropertyNames(base);
  auto names = [&] {
    QStringList all;
    Layer->GetJSONExportPropertyNames(all);
    return all.mid(base.size());
  };
  EXPECT_EQ(names(), QStringList());
  TGClass_FavouredQueryLayouts* favoured = Layer->GQQuery()->FavouredQueryLayouts();
  favoured->ResultLayouts()->AddLayout(QStringLiteral("single.qlo"));
  EXPECT_EQ(names(), QStringList{QStringLiteral("SingleObjectLayouts")});
  favoured->QueryLayouts()->AddLayout(QStringLiteral("multi.qlo"));
  Single->Where()->AddOr()->AddAnd(QStringLiteral("LOCREG.LOCID"), QStringLiteral(">= :?"), true);
  EXPECT_EQ(names(), (QStringList{QStringLiteral("SingleObjectLayouts"), QStringLiteral("MultiObjectLayouts"),
                                  QStringLiteral("QueryParameterInfos")}));
}

// The hot-link step: a new query layer's query comes with a new map-layer configuration,
// which offers the five single-object methods in table order, so the layer takes the first
// (portal links) with its cursor at once. Read back, a layer takes the first method its
// stored configuration holds; one whose configuration holds none keeps none.
TEST_F(GISQueryLayerChecks, AStoredLayerTakesTheFirstSingleObjectMethodAsItsHotLink) {
  ASSERT_NE(Layer->GQQuery()->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent), nullptr)
        << "a new query has its map-layer configuration";
  auto* config = QuarloDynCast<TGClass_EGIS_LayerConfig>(Layer->GQQuery()->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent));
  ASSERT_NE(config, nullptr);
  TGClass_EGIS_SingleObjectMethods* methods = config->GetSingleObjectMethods();
  QList<int> offered;
  for (qint32 i = 0; methods->MethodAt(i); ++i) offered << methods->MethodAt(i)->MethodID();
  EXPECT_EQ(offered, (QList<int>{18, 1, 2, 3, 8}));
  EXPECT_EQ(Layer->CurrentHotlinkMethodID(), 18);
  EXPECT_EQ(Layer->CurrentHotlinkCursorID(), 3431);
  // The first method becomes 3; a second layer's methods are emptied.
  methods->MethodAt(0)->SetMethodID(3);
  auto* plain = AddItemOf<TGClass_EGIS_LayerQuery>(Map->EGIS_Layers());
  EXPECT_EQ(plain->CurrentHotlinkMethodID(), 18);
  ASSERT_NE(plain->QueryLayerConfig(), nullptr);
  plain->QueryLayerConfig()->GetSingleObjectMethods()->Clear();
  TQuarloStream data;
  Map->SaveQuarloClassToStream(data);
  auto read = TGClass_EGIS_Map::CreateRoot();
  TQuarloStream in(data.Bytes());
  read->LoadQuarloClassFromStream(in);
  ASSERT_EQ(read->EGIS_Layers()->LayerCount(), 2);
  auto* withMethods = dynamic_cast<TGClass_EGIS_LayerQuery*>(read->EGIS_Layers()->LayerAt(0));
  auto* without = dynamic_cast<TGClass_EGIS_LayerQuery*>(read->EGIS_Layers()->LayerAt(1));
  ASSERT_TRUE(withMethods && without);
  EXPECT_EQ(withMethods->CurrentHotlinkMethodID(), 3);
  EXPECT_EQ(withMethods->CurrentHotlinkCursorID(), 3433);
  EXPECT_EQ(without->CurrentHotlinkMethodID(), -1);
  EXPECT_EQ(without->CurrentHotlinkCursorID(), -1);
}

// A node's query that cannot be a layer: none, several single queries not run as a
// sequence (4858, nothing added), one whose build fails (shown, then discarded).
TEST(GISQueryLayerFromNode, WhatANodeCannotMakeALayerOf) {
  Register();
  struct TNode : IEGISQueryLayerNode {
    TGClass_GQQuery* QueryNode_ObjectQuery() override { return Query.get(); }
    QString QueryNode_UserClassName() override { return QStringLiteral("Node"); }
    TQuarloPtr<TGClass_GQQuery> Query;
  } node;
  auto map = TGClass_EGIS_Map::CreateRoot();
  TGISViewer viewer;
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  EXPECT_EQ(map->PrepareQuarloQueryLayerFromQOMNode(nullptr), nullptr);
  EXPECT_EQ(map->PrepareQuarloQueryLayerFromQOMNode(&node), nullptr) << "a node without a query";
  node.Query = TGClass_GQQuery::CreateRoot();
  node.Query->SetQueryName(QStringLiteral("Two parts"));
  for (int i = 0; i < 2; ++i) node.Query->SingleQueries()->AddQuery()->Tables()->AddTable(QStringLiteral("LOCREG"));
  try {
    map->PrepareQuarloQueryLayerFromQOMNode(&node);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_QueryWithSeveralSubQueries);
    EXPECT_EQ(e.Message(), ResStrFmt(QX_QueryWithSeveralSubQueries, {QStringLiteral("Two parts")}));
  }
  EXPECT_EQ(map->EGIS_Layers()->LayerCount(), 0);
  // Run as a sequence the query may be a layer; without a database its build fails: the
  // errors are shown and the layer goes again.
  node.Query->Queries()->SetExecuteSequence(true);
  QStringList shown;
  QuarloUIBridge().SetUIOnShowProtokoll([&](TStringList& ALines, const QString&, const QString&) {
    for (int i = 0; i < ALines.Count(); ++i) shown << ALines[i];
  });
  EXPECT_EQ(map->PrepareQuarloQueryLayerFromQOMNode(&node), nullptr);
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_EQ(map->EGIS_Layers()->LayerCount(), 0);
  QuarloUIBridge().Reset();
}

// The geometry join on the object types of a prepared project database.
class GISQueryLayerJoin : public LivePreparedDatabaseTest {};

TEST_P(GISQueryLayerJoin, LocatedObjectsOfATypeWithAGeometryTableReadItsWKT) {
  PrepareLive(false);
  if (IsSkipped()) return;
  Register();
  TGClass_ObjectTypes* types = FDB->ObjectTypeDefinitions()->GetObjectTypes();
  TGClass_ObjectType* withGeometry = types->AddObjectType(QStringLiteral("GEOT"));
  TGClass_ObjectType* without = types->AddObjectType(QStringLiteral("PLAIN"));
  auto* structure = AddItemOf<TGClass_TableStructure>(withGeometry->DerivativeTablesStructures());
  structure->Description()->SetTab_Desc(QStringLiteral("GEOM"));
  structure->Description()->SetTab_Type(34);
  ASSERT_TRUE(FDB->ObjectTypeDefinitions()->FindObjectTypeDataStructure(withGeometry->Descriptor(), 34, false, -1) == structure);

  auto query = TGClass_GQQuery::CreateRoot();
  query->SetQueryType(gqgqt_LocTypes);
  TGClass_GQSingleQuery* single = query->SingleQueries()->AddQuery();
  const QString t = QStringLiteral("QUARLO_LOC_LOCREG");
  single->Tables()->AddTable(t);
  query->ObjectDescriptor = without->Descriptor();
  EXPECT_FALSE(TGClass_EGIS_LayerQuery::AddGeometryJoin(FDB, *query, *single)) << "no geometry table";
  query->ObjectDescriptor = QString();
  EXPECT_FALSE(TGClass_EGIS_LayerQuery::AddGeometryJoin(FDB, *query, *single)) << "no object type";
  query->ObjectDescriptor = withGeometry->Descriptor();
  ASSERT_TRUE(TGClass_EGIS_LayerQuery::AddGeometryJoin(FDB, *query, *single));
  const QString g = Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_GEOM"));
  EXPECT_EQ(single->TemplateDef()->TemplateJoin()->From(),
            t + "  INNER JOIN " + g + "  ON (" + t + ".LOCID = " + g + ".LOCID) AND (" + t + ".PRJ_ID = " + g +
                ".PRJ_ID)");
  EXPECT_EQ(single->Tables()->Count(), 2);
  EXPECT_TRUE(single->Tables()->HasTable(g));
  QStringList fields;
  single->ResultFields()->AddToSelectList(fields);
  EXPECT_EQ(fields, QStringList{g + QStringLiteral(".GEOWKT")});
  EXPECT_FALSE(TGClass_EGIS_LayerQuery::AddGeometryJoin(FDB, *query, *single)) << "two tables now";

  // A layer's build joins a working copy: the stored query keeps its one table.
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->SetCurrentDB(FDB);
  auto* layer = AddItemOf<TGClass_EGIS_LayerQuery>(map->EGIS_Layers());
  layer->GQQuery()->SetQueryType(gqgqt_LocTypes);
  layer->GQQuery()->ObjectDescriptor = withGeometry->Descriptor();
  TGClass_GQSingleQuery* own = layer->GQQuery()->SingleQueries()->AddQuery();
  own->Tables()->AddTable(t);
  own->TemplateDef()->TemplateDestFields()->SetDestXCOORDField(QString());
  EXPECT_EQ(layer->GetGeometrieTableName(), g);
  TGISViewer viewer;
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  EXPECT_FALSE(layer->ErrorText().contains(ResStr(QX_QueryLayerNoGeometry))) << "joined: no x and y needed";
  // The geometry table is missing from the database: the statement fails, and the layer
  // keeps the error's lines newest first under its own first line: the failed command, its
  // statement, then what the database answered.
  const QStringList& stack = layer->ErrorStack();
  ASSERT_GE(stack.size(), 4) << layer->ErrorText().toStdString();
  EXPECT_EQ(stack.value(0), layer->MsgLoadError());
  EXPECT_TRUE(stack.value(1).startsWith(ResStr(1405))) << layer->ErrorText().toStdString();
  EXPECT_TRUE(stack.value(2).startsWith(QStringLiteral("SELECT "))) << layer->ErrorText().toStdString();
  EXPECT_TRUE(stack.last().contains(QStringLiteral("no such table"))) << layer->ErrorText().toStdString();
  EXPECT_EQ(own->Tables()->Count(), 1);
  // Without the geometry table the same query needs x and y.
  layer->GQQuery()->ObjectDescriptor = without->Descriptor();
  EXPECT_EQ(layer->GetGeometrieTableName(), QString()) << "no geometry table";
  map->RenderMap(&viewer, nullptr, UseCompleteLoading);
  EXPECT_EQ(layer->ErrorStack().value(1), ResStr(QX_QueryLayerNoGeometry));
}

INSTANTIATE_TEST_SUITE_P(SQLite, GISQueryLayerJoin, ::testing::Values(TTestServer::SQLite));

}  // namespace

namespace {
// A new query carries its map-layer configuration (a new one), so a query layer of a new
// query finds it; written and read back it is still the one configuration of that class.
TEST_F(GISQueryLayerChecks, ANewQueryCarriesANewMapLayerConfiguration) {
  TQuarloPtr<TGClass_GQQuery> query = TGClass_GQQuery::CreateRoot();
  auto* config = QuarloDynCast<TGClass_EGIS_LayerConfig>(query->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent));
  ASSERT_NE(config, nullptr);
  ASSERT_NE(Layer->QueryLayerConfig(), nullptr);
  EXPECT_EQ(Layer->QueryLayerConfig(), Layer->GQQuery()->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent));
  config->SetLayerConfigString(QStringLiteral("[Style]\nColor=1"));
  const QByteArray bytes = query->SaveQuarloClassToBytes();
  TQuarloPtr<TGClass_GQQuery> read = TGClass_GQQuery::CreateRoot();
  TQuarloStream s(bytes);
  read->LoadQuarloClassFromStream(s);
  int configs = 0;
  for (TG_Object* item : read->Items())
    if (TG_Quarlo* q = item->AsQuarlo(); q && q->Ident() == TGClass_GQQuery::EGISLayerConfigIdent) ++configs;
  EXPECT_EQ(configs, 1);
  auto* back = QuarloDynCast<TGClass_EGIS_LayerConfig>(read->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->LayerConfigString(), config->LayerConfigString());
}

// A query stored before queries carried their map-layer configuration loads as it was
// stored: its XML form is the stored one with the new configuration added, and that
// configuration is a new one offering the five methods.
TEST_F(GISQueryLayerChecks, AQueryStoredWithoutAMapLayerConfigurationLoadsUnchangedAndGetsANewOne) {
  QFile bin(FixturePath(QStringLiteral("gis/query-without-map-layer-configuration.bin")));
  QFile xml(FixturePath(QStringLiteral("gis/query-without-map-layer-configuration.xml")));
  ASSERT_TRUE(bin.open(QIODevice::ReadOnly) && xml.open(QIODevice::ReadOnly));
  const QByteArray stored = bin.readAll();
  ASSERT_FALSE(stored.contains("EGIS_LayerConfig"));
  TQuarloPtr<TGClass_GQQuery> read = TGClass_GQQuery::CreateRoot();
  TQuarloStream s(stored);
  read->LoadQuarloClassFromStream(s);
  auto* config = QuarloDynCast<TGClass_EGIS_LayerConfig>(read->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent));
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(config->LayerConfigString().isEmpty());
  EXPECT_EQ(config->GetSingleObjectMethods()->ItemCount(), 5);
  QByteArray form = SaveToClassXMLBytes(*read);
  const qsizetype from = form.indexOf("<EGIS_LayerConfig ");
  const qsizetype to = form.indexOf("</EGIS_LayerConfig>");
  ASSERT_TRUE(from > 0 && to > from);
  form.remove(from, to + qsizetype(sizeof("</EGIS_LayerConfig>") - 1) - from);
  EXPECT_EQ(form, xml.readAll());
}
}  // namespace
