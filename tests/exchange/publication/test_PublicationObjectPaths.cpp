// The query methods that load each object of a query result from a project database with
// defined object types, on each throwaway server: the ground-description export writes the
// layers of objects whose type holds that ground description and passes over the others;
// unpacking data sequences rewrites the value rows of an object that holds packed sequences
// and leaves the rows of others; the AGS export reads the layers of each object's ground
// description for its DETL group.
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "../../objectdata/LiveObjectDataDatabase.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_AGSExport.h"
#include "exchange/publication/TG_GroundDescriptionExport.h"
#include "exchange/publication/TG_MesExport.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "ground/description/TG_UGL_Model.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "base/Quarlo.IOUtils.h"
#include "legacy/Quarlo.LayerQueryCodes.h"
#include "objectmodel/TG_StringResources.h"

namespace {

class PublicationObjectPaths : public LiveObjectDataDatabase {
 protected:
  // If no database could be opened, the rest of the setup is left out. The project registered here
  // has the same id and GUID as the rows that Object writes, which ties those rows to it.
  void SetUp() override {
    if (!OpenObjectDataDatabase()) return;
    RegisterPublicationClasses();
    auto* p = AddItemOf<TGClass_ProjectParams>(FDB->ProjectList());
    p->SetPrjID(QStringLiteral("AB0001"));
    p->SetPrjGUID(QStringLiteral("{A1}"));
    CreateSystemObjectTypeDefinitions();
  }
  // GoogleTest calls this even when SetUp returned early, so both calls have to work without an
  // open database.
  void TearDown() override {
    CloseLive();
    FreeSystemObjectTypeDefinitions();
  }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  // Takes the short table name and adds the common prefix and the server's schema: "BOGEN" becomes
  // LOC_BOGEN, qualified as the connection needs it.
  QString Table(const char* ADesc) {
    return Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + QLatin1String(ADesc));
  }
  // Values are bound to the question marks in the order of the list, which also carries the packed
  // blobs. A failed assertion leaves this helper but not the calling test, which goes on without
  // the row.
  void Exec(const QString& ASQL, const QVariantList& AValues = {}) {
    QSqlQuery q(Link().NativeFDConnection());
    ASSERT_TRUE(q.prepare(ASQL)) << q.lastError().text().toStdString();
    for (const QVariant& v : AValues) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << ASQL.toStdString();
  }
  // Object AID of type AType with its general data.
  void Object(const char* AType, int AID, const char* AGeneral) {
    // The registry id is built from the project, the object number padded to four digits and six
    // zeros: object 5 becomes AB00010005000000. QueryOf builds its ids with the same padding, so
    // the two have to change together.
    Exec(QStringLiteral("INSERT INTO ") + Table("LOCREG") +
             QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, PHYSFILE, ProjectGUID) VALUES "
                            "('AB0001', ?, ?, ?, 0, '20240102', '{A1}')"),
         {AID, QLatin1String(AType), QStringLiteral("AB0001%1").arg(AID, 4, 10, QChar(u'0')) + QStringLiteral("000000")});
    Exec(QStringLiteral("INSERT INTO ") + Table(AGeneral) +
             QStringLiteral(" (PRJ_ID, LOCID, RECID, SHORTNAME) VALUES ('AB0001', ?, 1, ?)"),
         {AID, QStringLiteral("O%1").arg(AID)});
  }
  // The sequence number is fixed at 3, the one the header row in SequenceBoreholes uses, so these
  // rows count as values of that same sequence.
  void ValueRow(int ALoc, int ARec, double ADepth, const char* AValue) {
    Exec(QStringLiteral("INSERT INTO ") + Table("BOSNDV") +
             QStringLiteral(" (PRJ_ID, LOCID, RECID, SNDID, DEPTH, SNDVALUE) VALUES ('AB0001', ?, ?, 3, ?, ?)"),
         {ALoc, ARec, ADepth, QLatin1String(AValue)});
  }
  // A borehole type with general data and data sequences (headers with their packed
  // values, value rows); object 5 holds a packed sequence and two stale value rows, object
  // 6 only value rows.
  void SequenceBoreholes() {
    SystemType("BOHRUNG", {{"BOGEN", 1, {"SHORTNAME"}},
                           {"BOSNDH", 10, {"SNDID:N", "SNDNAME", "SNDDATA:B"}, 1},
                           {"BOSNDV", 11, {"SNDID:N", "DEPTH:N", "SNDVALUE"}}});
    Object("BOHRUNG", 5, "BOGEN");
    Object("BOHRUNG", 6, "BOGEN");
    // Each packed line is a depth, a tab and a value. The depths are deliberately out of order,
    // and none of them equals the depths 9 and 8 of the stale rows, so a stale row left behind
    // would show up in the result.
    Exec(QStringLiteral("INSERT INTO ") + Table("BOSNDH") +
             QStringLiteral(" (PRJ_ID, LOCID, RECID, SNDID, SNDNAME, SNDDATA) VALUES ('AB0001', 5, 1, 3, 'S3', ?)"),
         {ObjectBlobPack(QByteArray("2.0\t20\r\n0.5\t5\r\n1.0\t10"), QStringLiteral("SNDDATA"))});
    ValueRow(5, 1, 9, "900");
    ValueRow(5, 2, 8, "800");
    ValueRow(6, 1, 4, "40");
  }
  // The ground description of object AID in the class-data layer table ATable: one
  // borehole with these layers (bottom, unit, text).
  void GroundDescription(const char* ATable, int AID,
                         std::initializer_list<std::tuple<double, const char*, const char*>> ALayers) {
    // The tree runs from the object's description through one borehole and its layer data to the
    // layers. A layer gets its bottom and no top; the export takes the top from the layer above,
    // or 0 for the first one.
    TQuarloPtr<TGClass_UGL_ObjectGroundDescription> ground = TGClass_UGL_ObjectGroundDescription::CreateRoot();
    auto* borehole = AddItemOf<TGClass_UGL_Borehole>(ground->UGL_Boreholes());
    for (const auto& [bottom, unit, text] : ALayers) {
      auto* l = AddItemOf<TGClass_UGL_Layer>(borehole->LayerData()->UGL_Layers());
      l->SetBottom(bottom);
      l->SetGroundUnit(QLatin1String(unit));
      l->SetDescription(QLatin1String(text));
    }
    Exec(QStringLiteral("INSERT INTO ") + Table(ATable) +
             QStringLiteral(" (PRJ_ID, LOCID, RECID, GCLASSDATA) VALUES ('AB0001', ?, 1, ?)"),
         {AID, ClassDataBlobPack(*ground, false)});
  }
  // The objects enter the result in the order of the arguments. That matters where a run stops
  // early, as with the gauge placed before the borehole.
  TQuarloPtr<TGClass_GQQuery> QueryOf(std::initializer_list<int> AIDs) {
    TQuarloPtr<TGClass_GQQuery> q = TGClass_GQQuery::CreateRoot();
    for (int id : AIDs)
      q->MakeResultFromObjectID(QStringLiteral("LIVE"), QStringLiteral("AB0001%1???000").arg(id, 4, 10, QChar(u'0')),
                                false);
    return q;
  }
  // Rows of a statement, their cells trimmed and joined by "|".
  QStringList Rows(const QString& ASQL) {
    QSqlQuery q(Link().NativeFDConnection());
    EXPECT_TRUE(q.exec(ASQL)) << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < q.record().count(); ++i) {
        const QVariant v = q.value(i);
        cells << (v.typeId() == QMetaType::QString ? v.toString().trimmed() : QString::number(v.toDouble()));
      }
      out << cells.join(u'|');
    }
    return out;
  }
  // The value rows of an object as "depth|value", by depth.
  QStringList Values(int ALoc) {
    return Rows(QStringLiteral("SELECT DEPTH, SNDVALUE FROM ") + Table("BOSNDV") + QStringLiteral(" WHERE LOCID = ") +
                QString::number(ALoc) + QStringLiteral(" ORDER BY DEPTH"));
  }
};

// Three cases meet in one query: object 5 has layers in its type's first ground description, gauge
// 7 has them in its second one, and borehole 8 has the table but no row. Only the first may write
// rows.
TEST_P(PublicationObjectPaths, GroundDescriptionsOfTheNamedStructureOnly) {
  SystemType("BOHRUNG", {{"BOGEN", 1, {"SHORTNAME"}}, {"BOUGL", 2, {"GCLASSDATA:B"}, 1u << 10}});
  // The gauge's own ground description is its first one: its layers in the borehole's
  // structure are not exported.
  SystemType("PEGEL", {{"PEGEN", 1, {"SHORTNAME"}},
                       {"PEUGL", 2, {"GCLASSDATA:B"}, 1u << 10},
                       {"BOUGL", 2, {"GCLASSDATA:B"}, 1u << 10}});
  Object("BOHRUNG", 5, "BOGEN");
  Object("PEGEL", 7, "PEGEN");
  Object("BOHRUNG", 8, "BOGEN");
  GroundDescription("BOUGL", 5, {{1.5, "G", "Gravel,\r\nsandy"}, {4, "S", "Sand"}});
  GroundDescription("BOUGL", 7, {{3, "T", "Clay"}});
  TQuarloPtr<TGClass_GQQuery> query = QueryOf({5, 7, 8});
  TGClass_QueryMethod_ExportGroundDescriptions().Execute(FDB, query.get(), QStringLiteral("BOUGL"));
  // The target table's name is derived from the ground description's name, so the test asks the
  // same function for it and does not spell it out.
  const QString select =
      QStringLiteral("SELECT LOCID, RECID, DEPTHFROM, DEPTHTO, GROUNDUNIT, UNITSYMBOL, GEOLDESC FROM ") +
      Link().QXO_GetSchemaTabName(GroundDescriptionExportTableName(QStringLiteral("BOUGL"))) +
      QStringLiteral(" ORDER BY LOCID, RECID");
  // The first layer runs from 0 to 1.5 and the second from there to 4. The line break after
  // "Gravel," has become a single space, since the description goes into one line.
  const QStringList expected{QStringLiteral("5|1|0|1.5|G|G|Gravel, sandy"), QStringLiteral("5|2|1.5|4|S|S|Sand")};
  EXPECT_EQ(Rows(select), expected) << "the other type's layers and an object without layers write nothing";
  // A rerun replaces the object's rows.
  TGClass_QueryMethod_ExportGroundDescriptions().Execute(FDB, query.get(), QStringLiteral("bougl"));
  EXPECT_EQ(Rows(select), expected);
}

// The AGS export through its own layer reading: each object of the query is loaded from the
// database and its ground description gives one DETL row per sub-layer, a sub-layer defined
// at a depth with that depth as top and base, one without depths of its own with its layer's.
TEST_P(PublicationObjectPaths, TheAGSExportReadsTheLayersOfEachObjectsGroundDescription) {
  SystemType("BOHRUNG", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME"}}, {"BOUGL", 2, {"GCLASSDATA:B"}, 1u << 10}});
  Object("BOHRUNG", 5, "BOGEN");
  Object("BOHRUNG", 6, "BOGEN");
  // Object fills the short name alone, but the DETL rows carry the long name as the location, so
  // it is added here.
  Exec(QStringLiteral("UPDATE ") + Table("BOGEN") + QStringLiteral(" SET LONGNAME = 'Bohrung 5' WHERE LOCID = 5"));
  TQuarloPtr<TGClass_UGL_ObjectGroundDescription> ground = TGClass_UGL_ObjectGroundDescription::CreateRoot();
  auto* borehole = AddItemOf<TGClass_UGL_Borehole>(ground->UGL_Boreholes());
  // The first layer covers 0 to 1.5, and its sub-layer has no depths and takes over both. The
  // second covers 1.5 to 4 and holds two sub-layers with depths of their own: one at 2.25, the
  // other from 3 to 3.5.
  auto* first = AddItemOf<TGClass_UGL_Layer>(borehole->LayerData()->UGL_Layers());
  first->SetBottom(1.5);
  auto* whole = AddItemOf<TGClass_UGL_SubLayer>(first->UGL_SubLayers());
  whole->SetAtDefined(false);
  whole->SetDescription(QStringLiteral("Gravel,\r\nsandy"));
  auto* second = AddItemOf<TGClass_UGL_Layer>(borehole->LayerData()->UGL_Layers());
  second->SetBottom(4);
  auto* at = AddItemOf<TGClass_UGL_SubLayer>(second->UGL_SubLayers());
  at->SetTop(2.25);
  at->SetTopDefined(true);
  at->SetAtDefined(true);
  at->SetDescription(QStringLiteral("water at"));
  auto* part = AddItemOf<TGClass_UGL_SubLayer>(second->UGL_SubLayers());
  part->SetTop(3);
  part->SetTopDefined(true);
  part->SetBottom(3.5);
  part->SetBottomDefined(true);
  part->SetAtDefined(false);
  part->SetDescription(QStringLiteral("Sand"));
  Exec(QStringLiteral("INSERT INTO ") + Table("BOUGL") +
           QStringLiteral(" (PRJ_ID, LOCID, RECID, GCLASSDATA) VALUES ('AB0001', 5, 1, ?)"),
       {ClassDataBlobPack(*ground, false)});

  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("AGSExport_4-1.AED"));
  {
    // Builds the export's configuration: a report named AGSExport that refers by id to one layout,
    // whose comment assigns it to the DETL group. The id given to AddID has to be the one set on
    // the layout, or the report would not find it.
    TQuarloPtr<TGClass_LayoutList> list = TGClass_LayoutList::CreateRoot();
    auto* report = AddItemOf<TGClass_LayoutReport>(list->GetReports());
    report->SetName(QStringLiteral("AGSExport"));
    TQuarloPtr<TGClass_Graphic> layout = TGClass_Graphic::CreateRoot();
    layout->SetLListID(1);
    layout->SetDescription(QStringLiteral("DETL"));
    layout->SetIsLayout(true);
    layout->GetQVConfig()->SetComments(QStringLiteral("AGSEXPORT=DETL"));
    // The list takes the layout over here, so everything about it is set before this line and the
    // local pointer is not used after it.
    list->AtInsertLayout(list->LayoutCount(), std::move(layout));
    report->LayoutIDs()->AddID(1);
    list->SaveToFileExt(config);
  }
  auto methods = TGClass_PublicationMethods::CreateRoot();
  auto* ags = AddItemOf<TGClass_PublicationMethodExportAGS>(methods.get());
  ags->UsedConfigFile = config;
  ags->SetAGSVersion(config);
  ags->Database = FDB;
  ags->DescriptionTypeDesc = QStringLiteral("BOUGL");
  ags->ExportFileName = dir.filePath(QStringLiteral("out.ags"));
  // With no reader supplied, the export has to load the layers from the database itself, which is
  // the path this test is about.
  ASSERT_FALSE(ags->LayerReader);
  // The system library's legend query has no classification: the legend check runs it on
  // the object's layers and the export warns with the problem it reports.
  InitQuarloConfig(IncludeTrailingPathDelimiter(dir.path()));
  const QString syslib = IncludeTrailingPathDelimiter(dir.path()) + QStringLiteral("SYSLIB/");
  ASSERT_TRUE(QDir().mkpath(syslib));
  QuarloConfig()->ConfigSystem()->SyslibFolder = syslib;
  TGClass_SVQ_LayerQuery::CreateRoot()->SaveQuarloClassToFile(syslib + QStringLiteral("AGSLEGEND.QLQ"));
  LoadGlobalLayerQueries();
  TQuarloPtr<TGClass_GQQuery> query = QueryOf({5, 6});
  ASSERT_EQ(query->ObjectCount(), 2);
  // The problem with the legend query does not stop the export: it comes back as the warning text,
  // and the file is written all the same.
  const QString warning = ags->WriteFiles(*query, QString(), 0);
  FreeGlobalLayerQueries();
  DoneQuarloConfig();
  const quint16 problem = UGLLayerQueryProblemMessage(int(qlqce_opid));
  // Makes sure the code has a message at all; a zero would leave the comparison below without its
  // point.
  ASSERT_NE(problem, 0);
  EXPECT_EQ(warning, ResStr(1792) + QStringLiteral("\n\n") + ResStr(problem));
  QFile file(ags->ExportFileName);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList detl;
  // Set anew at every GROUP line, so DATA rows count while the DETL group is the current one and
  // rows of other groups are passed over. Trimming removes the carriage return left by splitting
  // at the line feed.
  bool in = false;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QString text = QString::fromLatin1(line).trimmed();
    if (text.startsWith(QLatin1String("\"GROUP\""))) in = text == QLatin1String("\"GROUP\",\"DETL\"");
    if (in && text.startsWith(QLatin1String("\"DATA\""))) detl << text;
  }
  // Traced from the tree above: 0.00 to 1.50 from the layer, 2.25 twice for the sub-layer at a
  // depth, and 3.00 to 3.50 from the sub-layer's own depths.
  EXPECT_EQ(detl, (QStringList{QStringLiteral("\"DATA\",\"Bohrung 5\",\"0.00\",\"1.50\",\"Gravel, sandy\""),
                               QStringLiteral("\"DATA\",\"Bohrung 5\",\"2.25\",\"2.25\",\"water at\""),
                               QStringLiteral("\"DATA\",\"Bohrung 5\",\"3.00\",\"3.50\",\"Sand\"")}))
      << "object 6 has no ground description and adds no row";
}

// Object 5 starts with the rows 8|800 and 9|900 and must end with the three packed ones. Object 6
// has no header row, so clearing its values would lose data that exists nowhere else.
TEST_P(PublicationObjectPaths, UnpackingRewritesOnlyObjectsWithPackedSequences) {
  SequenceBoreholes();
  TQuarloPtr<TGClass_GQQuery> query = QueryOf({5, 6});
  ASSERT_EQ(query->ObjectCount(), 2);
  TGClass_QueryMethod_ExtractDataSequences().Execute(FDB, query.get());
  EXPECT_EQ(Values(5), (QStringList{QStringLiteral("0.5|5"), QStringLiteral("1|10"), QStringLiteral("2|20")}))
      << "the stale rows give way to the packed values";
  EXPECT_EQ(Values(6), QStringList{QStringLiteral("4|40")}) << "an object without packed sequences keeps its rows";
  // A second run writes the same rows again.
  TGClass_QueryMethod_ExtractDataSequences().Execute(FDB, query.get());
  // Three and not six: the earlier rows are replaced, not added to.
  EXPECT_EQ(Values(5).size(), 3);
}

TEST_P(PublicationObjectPaths, UnpackingEndsAtAFirstObjectWithoutSequenceTables) {
  SystemType("PEGEL", {{"PEGEN", 1, {"SHORTNAME"}}});
  SequenceBoreholes();
  Object("PEGEL", 7, "PEGEN");
  // The gauge comes first on purpose. Its type has no sequence tables and the run ends there, so
  // object 5 keeps its two stale rows; three rows would mean it had been unpacked.
  TQuarloPtr<TGClass_GQQuery> query = QueryOf({7, 5});
  TGClass_QueryMethod_ExtractDataSequences().Execute(FDB, query.get());
  EXPECT_EQ(Values(5).size(), 2) << "the run ended at the first object";
}

TEST_P(PublicationObjectPaths, TheMeasurementExportReadsRegistryRowsWithBoundKeys) {
  // Written directly and not through Object, because this export reads the names from the registry
  // row itself. The long name contains quotes and is bound, so it has to come back unchanged.
  Exec(QStringLiteral("INSERT INTO ") + Table("LOCREG") +
       QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, SHORTNAME, LONGNAME, OPT_PARAM, PHYSFILE, ProjectGUID) "
                      "VALUES ('AB0001', 5, 'BOHRUNG', ?, 'B5', ?, 0, '20240102', '{A1}')"),
       {QStringLiteral("AB00010005000000"), QStringLiteral("Bore '5'")});
  Exec(QStringLiteral("INSERT INTO ") + Table("FILREG") +
       QStringLiteral(" (INVID, INVNAME, INVZBEG, INVZEND) VALUES ('AB00010005FIL001', 'F1', 2, 4)"));
  auto methods = TGClass_PublicationMethods::CreateRoot();
  auto* method = AddItemOf<TGClass_PublicationMethodExportMES>(methods.get());
  method->Database = FDB;
  const TMesExportSource& source = method->Source;
  const QString fields = QStringLiteral("PRJ_ID,LOCID,SHORTNAME,LONGNAME");
  // The id is that of a file, yet the location row is found, although its own id ends in zeros.
  // The lookup uses the project AB0001 and the number 0005 taken from the id, not the whole id.
  QStringList row = source.Row(QStringLiteral("LOC_LOCREG"), fields, QStringLiteral("AB00010005FIL001"));
  ASSERT_EQ(row.size(), 4);
  EXPECT_EQ(row[0].trimmed() + u'|' + row[1] + u'|' + row[3].trimmed(), QStringLiteral("AB0001|5|Bore '5'"));
  const QString level = QStringLiteral("INVNAME,INVZBEG,INVZEND");
  row = source.Row(QStringLiteral("LOC_FILREG"), level, QStringLiteral("AB00010005FIL001"));
  ASSERT_EQ(row.size(), 3);
  EXPECT_EQ(row[0].trimmed(), QStringLiteral("F1"));
  // Identifiers with quotes and SQL in them find nothing and break nothing.
  for (const char* invid : {"x' OR '1'='1", "AB00010005FIL001' --", "AB0001'; DELETE FROM LOC_FILREG; --"})
    EXPECT_EQ(source.Row(QStringLiteral("LOC_FILREG"), level, QLatin1String(invid)), QStringList()) << invid;
  // The four characters after the project should be the location number. Here they are a quote, a
  // space and letters, so the result is an empty row.
  EXPECT_EQ(source.Row(QStringLiteral("LOC_LOCREG"), fields, QStringLiteral("AB0001' OR 1=1")), QStringList())
      << "a location number that is not one";
  // The row is still there, so the DELETE inside the last id was treated as part of a value and
  // not run.
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM ") + Table("FILREG")), QStringList{QStringLiteral("1")});
}

// Each test above runs once for each of the three servers. The last argument names the runs after
// the server in place of a number; GoogleTest needs these names to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Servers, PublicationObjectPaths,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) { return TestServerName(i.param); });

}  // namespace
