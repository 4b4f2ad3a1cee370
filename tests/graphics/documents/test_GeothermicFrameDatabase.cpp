// The layout's geothermal search on a live SQLite project database: a single-object frame
// bound to the whole database shows the run-time object of the search point, whose search
// result and conductivity log come from the boreholes stored around the point; with
// "CreateSitePlan" the master site plan places the found boreholes around the point. A
// refused setting raises and leaves the frame without an object.
#include <QFile>

#include "DocumentTestSupport.h"
#include "LiveProjectSupport.h"
#include "base/EXT_INIT.h"
#include "database/DatabaseTestSupport.h"
#include "graphics/documents/TG_FrameDataNode.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "queries/TG_GQResult.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/sections/TG_SitePlanParams.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "project/TG_ProjectParams.h"
#include "support/TestTableStructures.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace doctest {
namespace {

// A node of the navigation tree standing for one borehole.
class TGClass_GeoTestNode : public TG_Quarlo, public IQuarloFrameDataNode {
  // The answers come from plain public fields, so a test can turn one node from an object into a
  // project or a database between calls. Left at its defaults, the node stands for location 1,
  // which is the borehole "Near" in the fixture's data.
  QUARLO_CLASS(TGClass_GeoTestNode, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Params, TGClass_ProjectParams))
 public:
  TFrameDataNodeKind FrameNodeKind() override { return Kind; }
  TGClass_ProjectParams* FrameNodeProjectParams() override { return Params(); }
  // The location alone does not identify an object. The tests also set project "P00001" and
  // database "GEO" in Params, the same values that the linked frames carry.
  qint32 FrameNodeLocationID() override { return Location; }
  QString FrameNodeINVID() override { return {}; }
  TG_Quarlo* FrameNodeParentSingleQuery() override { return nullptr; }
  bool FrameNodeAddObjectsToQueryResult(TGClass_GQResult*, bool) override { return false; }
  TFrameDataNodeKind Kind = fdn_Object;
  qint32 Location = 1;

 protected:
  TGClass_GeoTestNode() = default;
};

// Every test starts from a new SQLite project "GEO" with three stored boreholes and one frame that
// is bound to the database but has no search settings yet. A test that needs the search calls
// Parameters first and then triggers the calculation; the other tests use the stored boreholes
// directly.
class GeothermicFrameDatabase : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterQuarloClassTable({{TGClass_GeoTestNode::StaticClass(), QuarloNoForms, 60992}});
    FServer = std::make_unique<TTestDatabase>(TTestServer::SQLite);
    // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is. It then
    // meets a null frame and a null FDB, so it must not rely on anything created below this line.
    if (!FServer->Available()) GTEST_SKIP() << FServer->SkipReason();
    FDB = OpenLiveSQLiteProject(QStringLiteral("GEO"), Path(QStringLiteral("geo.db")));
    ASSERT_TRUE(FDB && FDB->IsOpen());
    // The borehole type with its searched general data and its layers.
    TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
    TGClass_ObjectType* type = defs->GetObjectTypes()->AddObjectType(QStringLiteral("ABDBSEP3"));
    type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("ABDBSEP3"));
    // The fields marked ":N" are the ones Borehole fills with unquoted numbers. The table is
    // declared as BOHR here, while the statements address it as LOC_BOHR; the same holds for
    // SV_V0001.
    AddTestCoreStructure(*defs, QStringLiteral("BOHR"), 1, 0,
                         {QStringLiteral("LONGNAME"), QStringLiteral("SHORTNAME"), QStringLiteral("XKOORD:N"),
                          QStringLiteral("YKOORD:N"), QStringLiteral("ZCOORDB:N"), QStringLiteral("S1MAXDEPTH:N"),
                          QStringLiteral("GISGW"), QStringLiteral("GEOLPOS:N")});
    AddTestCoreStructure(*defs, QStringLiteral("SV_V0001"), 2, 0,
                         {QStringLiteral("DEPTHTO:N"), QStringLiteral("QLQWLF:N"), QStringLiteral("LAYERCNTR:N")});
    type->SetCoreTableDescriptors({QStringLiteral("BOHR"), QStringLiteral("SV_V0001")});
    // The type is passed by name, so its fields and table descriptors have to be complete before
    // this call, and the call has to come before the first Borehole, which inserts into the type's
    // tables.
    FDB->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("ABDBSEP3"), nullptr, QString(),
                                         otrop_WithoutLoadingDictionaries, {}, {});
    // The project ID given below is written literally into every row Borehole inserts and is
    // repeated by the tests, so all these places have to change together.
    auto p = TGClass_ProjectParams::CreateRoot();
    QString error;
    ASSERT_TRUE(FDB->PRJMAN_PrepareProjectParams(*p, QStringLiteral("P00001"), QStringLiteral("Site"),
                                                 QStringLiteral("Me"), QString(), QString(), QString(), QString(),
                                                 QString(), QString(), QString(), QString(), error))
        << error.toStdString();
    FDB->PROJECT_Create(*p);
    // Two boreholes near the point (1000, 1000), one beyond the largest distance.
    Borehole(1, "Near", 1300, 1000, 20, {{5, 2.0}, {10, 3.0}});
    // Measured from (1000, 1000), "Near" lies 300 away, this one 800 and "Far" about 5657. With
    // the distances 500 and 1000, the first falls within the inner distance, the second between
    // the two and the third outside both.
    Borehole(2, "Middle", 1000, 1800, 20, {{20, 1.5}});
    Borehole(3, "Far", 5000, 5000, 20, {{20, 9.0}});

    frame = Add<TGClass_SObjectFrame>(0, 0, 1000, 1000, QLOT_SObjectFrame);
    // Only the database is named, with neither project nor location, so what the frame shows has
    // to come from the calculation and not from a stored link.
    frame->SetConnectionType(QLSCon_Database);
    frame->FrameParams()->GetProjectParams()->SetPrjDatabaseName(QStringLiteral("GEO"));
  }
  // The order matters: the graphic goes while the database objects it shows still exist, then the
  // application instance, and the test server last, once nothing uses its database. A new
  // in-memory registry keeps settings from reaching the next test.
  void TearDown() override {
    frame = nullptr;
    graphic.reset();  // the frame's and the plan's objects belong to the database
    FreeQuarloApplicationInstance();
    FreeSystemObjectTypeDefinitions();
    FServer.reset();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    DocumentTest::TearDown();
  }
  // Stores one borehole in three places: the registry row, the general data row and one row per
  // layer. A layer is a pair of bottom depth and conductivity, so {{5, 2.0}, {10, 3.0}} gives
  // record 1 with 5.0 and 2.00, and record 2 with 10.0 and 3.00.
  void Borehole(int AID, const char* AName, double AX, double AY, double AElevation,
                QList<std::pair<double, double>> ALayers) {
    InsertLiveRegistryRow(*FDB, AID, QStringLiteral("ABDBSEP3"), QLatin1String(AName), AX, AY);
    TQXOBASDatabase& link = *FDB->QXODatabase();
    // Each arg call fills the lowest-numbered marker still left, in all its places, so the calls
    // must follow the numbering, and the one name fills both LONGNAME and SHORTNAME. The 'f'
    // format writes 1300 as 1300.0, without an exponent or a locale's decimal comma.
    link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, RECID, LONGNAME, SHORTNAME, XKOORD, YKOORD, ZCOORDB, "
                                   "S1MAXDEPTH, GEOLPOS) VALUES ('P00001', %2, 1, '%3', '%3', %4, %5, %6, 30, 0)")
                        .arg(link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_BOHR")))
                        .arg(AID)
                        .arg(QLatin1String(AName))
                        .arg(AX, 0, 'f', 1)
                        .arg(AY, 0, 'f', 1)
                        .arg(AElevation, 0, 'f', 1));
    int record = 0;
    for (const auto& [bottom, conductivity] : ALayers)
      link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, RECID, DEPTHTO, QLQWLF, LAYERCNTR) VALUES "
                                     "('P00001', %2, %3, %4, %5, 0)")
                          .arg(link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_SV_V0001")))
                          .arg(AID)
                          .arg(++record)
                          .arg(bottom, 0, 'f', 1)
                          .arg(conductivity, 0, 'f', 2));
  }
  // Builds the complete settings text anew on each call, starting from the defaults, so an extra
  // given in an earlier call is not part of the next text. An extra whose key is among the
  // defaults replaces that line; any other is added.
  void Parameters(const QStringList& AExtra) {
    QStringList lines{QStringLiteral("SpecialFunction=razuzudizoduda"), QStringLiteral("ObjectTypeDescriptor=ABDBSEP3"),
                      QStringLiteral("SearchTable=BOHR"), QStringLiteral("SearchXField=XKOORD"),
                      QStringLiteral("SearchYField=YKOORD"), QStringLiteral("DepthField=DEPTHTO"),
                      QStringLiteral("SearchX=1000"), QStringLiteral("SearchY=1000"),
                      QStringLiteral("DepthIntervals=10,20")};
    for (const QString& extra : AExtra) {
      // The key is cut at the first equals sign and keeps that sign for the comparison.
      // "SearchCondition=1=1" therefore has the key "SearchCondition=", and an override of
      // "SearchX=" would not also remove "SearchXField=".
      const QString key = extra.section(u'=', 0, 0) + u'=';
      lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(key); }),
                  lines.end());
      lines << extra;
    }
    graphic->GetGraphicExtConfig()->GraphicExtParameters()->SetText(lines.join(QStringLiteral("\r\n")));
  }
  // Null covers both cases, a frame with no loaded entry and an entry that holds no object, so the
  // tests can check for an empty frame with one comparison.
  TGClass_QuarloObject* Shown() const {
    TGClass_LoadedQuarloObject* o = frame->FirstLoadedObject();
    return o ? o->LoadedObject : nullptr;
  }
  // Reads the second column of each record, in table order. A null table gives an empty list, so a
  // table that was not created shows up as a failed comparison instead of a crash.
  static QList<qint32> Numbers(TGClass_Table* ATable) {
    QList<qint32> r;
    for (int i = 0; ATable && i < ATable->RecordCount(); ++i) r << ATable->GetRecord(i)->GetValueInt(1);
    return r;
  }
  std::unique_ptr<TTestDatabase> FServer;
  // Both raw pointers are borrowed: the frame goes with the graphic, and the database with the
  // application instance.
  TGClass_Database* FDB = nullptr;
  TGClass_SObjectFrame* frame = nullptr;
};

TEST_F(GeothermicFrameDatabase, TheFirstCalculationFillsTheFrameFromTheBoreholesAroundThePoint) {
  Parameters({QStringLiteral("CalculationDistances=500,1000")});
  // The plan is requested before the calculation, so that the count checked at the end belongs to
  // a plan that was there for the search to fill.
  TGClass_SitePlan* plan = graphic->MasterSitePlanNeed();
  graphic->CALC_Initialization();
  TGClass_QuarloObject* point = Shown();
  ASSERT_NE(point, nullptr) << "the frame shows the run-time object of the point";
  EXPECT_EQ(frame->ConnectionType(), QLSCon_Database) << "the frame stays bound to the database";
  EXPECT_EQ(point->GENDATA_GetLongName(), QStringLiteral("VIRA Geothermieportal"));
  EXPECT_EQ(Numbers(point->TABLES_FindTable(QStringLiteral("%SEARCHRESULT"))), (QList<qint32>{1, 2}))
      << "the nearer first, the far one left out";
  TGClass_Table* log = point->TABLES_FindTable(QStringLiteral("%GEOTHERMICLOG"));
  ASSERT_NE(log, nullptr);
  ASSERT_GE(log->RecordCount(), 1) << "the log table is filled from the stored layers";
  // All stored conductivities are positive, so any mean taken over them must be above zero; a zero
  // here would mean that no layer value reached the log.
  EXPECT_GT(log->GetRecord(0)->GetValueReal(3), 0) << "a mean conductivity";
  EXPECT_EQ(plan->Objects()->Count(), 0) << "without CreateSitePlan the site plan is untouched";
  EXPECT_FALSE(graphic->IsBadGraph) << "the search does not mark the document changed";
}

TEST_F(GeothermicFrameDatabase, TheSitePlanPlacesTheFoundBoreholesAroundThePoint) {
  struct Case {
    const char* Distances;
    // Half is the largest of the calculation distances, and the plan's window reaches that far to
    // each side of the point. Distances of 500 and 1000 give 0 to 2000, while a distance of 0
    // shrinks the window to 1000 to 1000.
    double Half;
  } const cases[] = {{"CalculationDistances=500,1000", 1000}, {"CalculationDistances=0", 0}};
  for (const Case& c : cases) {
    Parameters({QString::fromLatin1(c.Distances), QStringLiteral("CreateSitePlan=1")});
    // Both cases run on the same graphic, so the second pass also shows that the window and the
    // boreholes left by the first are replaced and not added to.
    TGClass_SitePlan* plan = graphic->MasterSitePlanNeed();
    frame->DATA_ConnectToDrawElements();
    ASSERT_NE(Shown(), nullptr) << c.Distances;
    TGClass_SitePlanParams* params = plan->Params();
    EXPECT_EQ(params->XCoordFieldName(), QStringLiteral("XKOORD"));
    EXPECT_EQ(params->YCoordFieldName(), QStringLiteral("YKOORD"));
    // The point has the same X and Y, so both axes expect the same limits.
    EXPECT_DOUBLE_EQ(params->MinRP(), 1000 - c.Half) << c.Distances;
    EXPECT_DOUBLE_EQ(params->MaxRP(), 1000 + c.Half) << c.Distances;
    EXPECT_DOUBLE_EQ(params->MinHP(), 1000 - c.Half) << c.Distances;
    EXPECT_DOUBLE_EQ(params->MaxHP(), 1000 + c.Half) << c.Distances;
    // The count is taken from the search result and not written as a number, so the check holds
    // for either distance setting: the plan has exactly one object per borehole found.
    const qint32 found = Shown()->TABLES_FindTable(QStringLiteral("%SEARCHRESULT"))->RecordCount();
    EXPECT_EQ(plan->Objects()->Count(), found) << c.Distances;
  }
}

TEST_F(GeothermicFrameDatabase, ARefusedSettingRaisesAndLeavesTheFrameEmpty) {
  Parameters({QStringLiteral("SearchCondition=1=1")});
  // This first search must succeed. Without an object in the frame beforehand, the null check
  // after the exception would not show that the refused run removed it.
  frame->DATA_ConnectToDrawElements();
  ASSERT_NE(Shown(), nullptr);
  // A field the object type does not have never reaches the statement.
  Parameters({QStringLiteral("SearchXField=XKOORD FROM LOC_LOCREG --")});
  EXPECT_THROW(graphic->VIRA_CalculateGeothermicFrame(), EQuarloError);
  EXPECT_EQ(Shown(), nullptr);
  // Without the special function the frame is left as it is.
  Parameters({});
  graphic->GetGraphicExtConfig()->GraphicExtParameters()->SetValue(QStringLiteral("SpecialFunction"), QString());
  // The frame is already empty after the exception, and the other search settings are valid again.
  // An object appearing now could only mean that the search ran without its special function.
  frame->DATA_ConnectToDrawElements();
  EXPECT_EQ(Shown(), nullptr);
}

// A frame asked for a location that is not loaded yet (a frame report over points of other
// locations) loads it from its database into the graphic's cache, once.
TEST_F(GeothermicFrameDatabase, ALocationNotYetLoadedIsLoadedFromTheFramesDatabase) {
  ASSERT_NE(frame->GetDATA_Database(), nullptr);
  // No search settings are given here; the frame's link to the database is enough. Location 2 is
  // the borehole "Middle".
  auto* loaded = QuarloDynCast<TGClass_LoadedQuarloObject>(frame->DATA_TryLoadLocation(QStringLiteral("P00001"), 2));
  ASSERT_NE(loaded, nullptr) << "the location was not loaded";
  ASSERT_NE(loaded->LoadedObject, nullptr);
  EXPECT_EQ(loaded->LoadedObject->GENDATA_GetLongName(), QStringLiteral("Middle"));
  // Comparing the pointers shows that the second request returns the entry already cached, which
  // comparing names could not tell from a fresh load.
  EXPECT_EQ(frame->DATA_TryLoadLocation(QStringLiteral("P00001"), 2), loaded) << "loaded a second time";
}

TEST_F(GeothermicFrameDatabase, ANavigationNodeRefreshesOnlyTheFramesShowingItsObject) {
  // The fixture's own frame is disconnected, so that only the two linked frames below take part.
  frame->SetConnectionType(QLSCon_Empty);
  TQXOBASDatabase& link = *FDB->QXODatabase();
  // Creates a frame linked to one stored borehole. Database, project and location are all set
  // before DATA_ObjectsChanged, which loads the object from them.
  const auto linked = [&](qint32 ALocation, qint32 AX) {
    auto* f = Add<TGClass_SObjectFrame>(AX, 0, 500, 500, QLOT_SObjectFrame);
    f->SetConnectionType(QLSCon_Link);
    f->FrameParams()->GetProjectParams()->SetPrjDatabaseName(QStringLiteral("GEO"));
    f->FrameParams()->GetProjectParams()->SetPrjID(QStringLiteral("P00001"));
    f->FrameParams()->SetLocationID(qint16(ALocation));
    f->DATA_ObjectsChanged();
    return f;
  };
  const auto name = [](TGClass_SObjectFrame* F) {
    TGClass_LoadedQuarloObject* o = F->FirstLoadedObject();
    return o && o->LoadedObject ? o->LoadedObject->GENDATA_GetLongName() : QString();
  };
  TGClass_SObjectFrame* near = linked(1, 1100);
  TGClass_SObjectFrame* middle = linked(2, 1700);
  ASSERT_EQ(name(near), QStringLiteral("Near"));
  ASSERT_EQ(name(middle), QStringLiteral("Middle"));
  // The long name is stored both in the general data and in the registry, and both are changed for
  // both boreholes. A frame still showing the old name has therefore not loaded its object again.
  for (const char* table : {"LOC_BOHR", "LOC_LOCREG"})
    link.ExecuteSQL(QStringLiteral("UPDATE %1 SET LONGNAME = 'Renamed' WHERE LOCID IN (1, 2)")
                        .arg(link.QXO_GetSchemaPrefixTabName(QLatin1String(table))));
  auto node = TGClass_GeoTestNode::CreateRoot();
  node->Params()->SetPrjID(QStringLiteral("P00001"));
  node->Params()->SetPrjDatabaseName(QStringLiteral("GEO"));
  node->Kind = fdn_Project;
  graphic->UpdateJoinedObjectFromQOM(node.get());
  EXPECT_EQ(name(near), QStringLiteral("Near")) << "a project node stands for no object";
  node->Kind = fdn_Object;
  // A null node has to be accepted without effect on the call that follows.
  graphic->UpdateJoinedObjectFromQOM(nullptr);
  graphic->UpdateJoinedObjectFromQOM(node.get());
  EXPECT_EQ(name(near), QStringLiteral("Renamed")) << "the frame showing the node's object loads it again";
  EXPECT_EQ(name(middle), QStringLiteral("Middle")) << "another object's frame is left alone";
  EXPECT_EQ(near->ConnectionType(), QLSCon_Link);
}

// A multi-object frame bound to a database or project node of the navigation tree (as the
// quick-view tiling binds it) lets go of the objects it showed before; a project node has its
// project opened, and a database node connects the frame only to a database that is open.
TEST_F(GeothermicFrameDatabase, ADatabaseOrProjectNodeClearsTheFrameAndConnectsItOnlyToAnOpenDatabase) {
  auto* multi = Add<TGClass_MObjectFrame>(0, 0, 1000, 1000, QLOT_MObjectFrame);
  multi->DATA_AllowAllLinkTypes();
  // Gives the frame one object again before a node is applied, so that a count of zero afterwards
  // proves the node cleared it. A failed ASSERT in here leaves only the lambda, not the test.
  const auto showObjects = [&] {
    TQuarloPtr<TGClass_GQResult> result = TGClass_GQResult::CreateRoot();
    AddItemOf<TGClass_ProjectParams>(result->Projects())->SetPrjID(QStringLiteral("P00001"));
    result->Objects()->AddLocationObject(QStringLiteral("P000010001000000"), QStringLiteral("Near"));
    ASSERT_TRUE(multi->DATA_ConnectDataClass(result.get(), nullptr, 0));
    ASSERT_EQ(multi->FrameElements()->Objects()->Count(), 1);
  };
  auto node = TGClass_GeoTestNode::CreateRoot();
  node->Params()->SetPrjID(QStringLiteral("P00001"));
  node->Params()->SetPrjDatabaseName(QStringLiteral("GEO"));
  TGClass_Databases* list = QuarloApplicationInstance()->GetDatabases();
  // The project is closed first, and the lookup confirms it, so that finding it open later can
  // only be the work of the project node.
  FDB->PROJECT_Close(QStringLiteral("P00001"));
  ASSERT_EQ(list->FindProject(QStringLiteral("GEO"), QStringLiteral("P00001")), nullptr);

  node->Kind = fdn_Project;
  showObjects();
  EXPECT_TRUE(multi->DATA_CheckConnectQOMDB(node.get()));
  EXPECT_EQ(multi->FrameElements()->Objects()->Count(), 0) << "the earlier objects stayed";
  EXPECT_TRUE(multi->GetDATA_ProjectConnected());
  EXPECT_NE(list->FindProject(QStringLiteral("GEO"), QStringLiteral("P00001")), nullptr) << "the project is not open";

  node->Kind = fdn_Database;
  // The project node has emptied the frame, so it needs an object again for the database node to
  // clear.
  showObjects();
  EXPECT_TRUE(multi->DATA_CheckConnectQOMDB(node.get()));
  EXPECT_EQ(multi->FrameElements()->Objects()->Count(), 0);
  EXPECT_TRUE(multi->GetDATA_DatabaseConnected());
  node->Params()->SetPrjDatabaseName(QStringLiteral("NOWHERE"));
  // The call returns true even for a name that no open database has, so its result does not tell
  // whether the frame is connected; GetDATA_DatabaseConnected does.
  EXPECT_TRUE(multi->DATA_CheckConnectQOMDB(node.get()));
  EXPECT_FALSE(multi->GetDATA_DatabaseConnected()) << "no open database of that name";
}

}  // namespace
}  // namespace doctest
