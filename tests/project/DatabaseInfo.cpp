// The object details and information queries of a project database, live on every test
// server: measurements and documents of a location (no statement while there is nothing to
// ask), the INVID pattern of a location, the lists of measuring points, the details
// indexes, the conditions of configuration items (the workstation login from the operating
// system) and the plug-in block, whose password reaches neither the log nor a message.
#include <gtest/gtest.h>

#include "LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "config/TG_QuarloConfigSections.h"
#include "database/QXO_Logger.h"
#include "database/TG_DatabaseSettings.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/TG_ValueLists.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// The fixture hangs its own FLog into the process-wide log, so a test can read back what a query
// wrote there. Tests clear FLog.Lines directly before the calls they judge, so that lines left by
// the preparation do not count. The helper methods put rows straight into the tables, and the
// queries under test then have to find them.
class LiveDatabaseInfo : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    PrepareLive(true);
    // A skip raised inside PrepareLive ends only that call and not SetUp. Without this return the
    // rest of SetUp would run on for a test that is not going to run.
    if (IsSkipped()) return;
    SetQXOLogTarget(&FLog);
  }
  void TearDown() override {
    // The log holds a bare pointer to a member of this fixture. It is taken back before the base
    // class tears down, so nothing logged from then on reaches FLog, and no pointer to it is left
    // once the fixture is destroyed.
    SetQXOLogTarget(nullptr);
    LivePreparedDatabaseTest::TearDown();
  }
  // Turns a logical name into the physical one with schema and prefix: LOC_BOSCH stands for the
  // table that a test below creates as QUARLO_LOC_BOSCH.
  QString Table(const char* ALogical) { return Link().QXO_GetSchemaPrefixTabName(QLatin1String(ALogical)); }
  // Fills the INVID column alone. A test that needs the point in the registry of objects, filters
  // or samples as well has to insert it there itself.
  void MesPoint(const char* AINVID) {
    Exec(QStringLiteral("INSERT INTO ") + Table("MES_MESREG") + QStringLiteral(" (INVID) VALUES ('") +
         QLatin1String(AINVID) + QStringLiteral("')"));
  }
  // One data type is enough to make the INV queries ask the database. While there is none they
  // answer false at once, so each test that expects a true answer from them calls this first.
  void AddDataType() { Description().DataTypes()->AddDataType(QStringLiteral("WATER")); }
  // A document-link table as the document family creates it.
  void DocumentLinks(std::initializer_list<std::pair<const char*, const char*>> ARows) {
    Plain(QStringLiteral("CREATE TABLE ") + Table("ADC_ADCLINK") +
          QStringLiteral(" (ADC_ID INTEGER, INVID VARCHAR(16), PRJ_ID VARCHAR(6))"));
    // Counts up for each row, so two rows with the same INVID are still two links with different
    // ids.
    int id = 0;
    // The id replaces %1 first; both texts then go in with a single arg call, so a percent sign in
    // one of them could not be taken for the place of the other.
    for (const auto& [invid, prj] : ARows)
      Exec(QStringLiteral("INSERT INTO ") + Table("ADC_ADCLINK") + QStringLiteral(" (ADC_ID, INVID, PRJ_ID) VALUES (%1, '%2', '%3')")
                                                                       .arg(++id)
                                                                       .arg(QLatin1String(invid), QLatin1String(prj)));
  }
  static QStringList Lines(const TStringList& AList) { return AList.ToStringList(); }

  TQXOLogTarget FLog;
};

TEST_P(LiveDatabaseInfo, WithoutDataTypesOrDocumentTablesNoStatementRuns) {
  ASSERT_EQ(Description().DataTypes()->ItemCount(), 0);
  // The point that is asked for below does exist. The false answer therefore comes from the
  // missing data types and not from an empty registry.
  MesPoint("AB12CD0007000000");
  FLog.Lines.clear();
  EXPECT_FALSE(FDB->INFO_LocationHasINV(QStringLiteral("AB12CD"), 7));
  EXPECT_FALSE(FDB->INFO_MesPointHasINV(QStringLiteral("AB12CD0007000000")));
  // Before the document tables are found: false, although no table would answer.
  EXPECT_FALSE(FDB->HasDocumentTables());
  EXPECT_FALSE(FDB->INFO_ProjektHasADC(QStringLiteral("AB12CD")));
  EXPECT_FALSE(FDB->INFO_LocationHasADC(QStringLiteral("AB12CD"), 7));
  EXPECT_FALSE(FDB->INFO_DataBaseHasADC());
  EXPECT_TRUE(FLog.Lines.isEmpty()) << FLog.Lines.join(u'\n').toStdString();
}

TEST_P(LiveDatabaseInfo, ALocationsMeasuringPointsAreItsIdFourDigitsAndSixWildcards) {
  // The underscore is the LIKE wildcard for exactly one character, so the pattern fits INVIDs of
  // 16 characters: 6 for the project, 4 for the object number padded with zeros, 6 for the rest.
  // AB12CD00070001 has only four characters after 0007 and fails, and AB12CD0017000000 differs in
  // the object number.
  EXPECT_EQ(FDB->INFO_LocationINVIDPattern(QStringLiteral("AB12CD"), 7), QStringLiteral("AB12CD0007______"));
  AddDataType();
  MesPoint("AB12CD0017000000");
  MesPoint("AB12CD00070001");  // too short for the pattern
  EXPECT_FALSE(FDB->INFO_LocationHasINV(QStringLiteral("AB12CD"), 7));
  MesPoint("AB12CD0007001002");
  EXPECT_TRUE(FDB->INFO_LocationHasINV(QStringLiteral("AB12CD"), 7));
  EXPECT_TRUE(FDB->INFO_MesPointHasINV(QStringLiteral("AB12CD0007001002")));
  EXPECT_FALSE(FDB->INFO_MesPointHasINV(QStringLiteral("AB12CD0007001003")));
  // Values are bound: an apostrophe is part of the value, not of the statement.
  EXPECT_FALSE(FDB->INFO_MesPointHasINV(QStringLiteral("X' OR 'A'='A")));
  // This project id is six characters long like a real one, so the pattern keeps its normal shape
  // and only the binding decides the result.
  EXPECT_FALSE(FDB->INFO_LocationHasINV(QStringLiteral("' OR '"), 7));
}

TEST_P(LiveDatabaseInfo, TheMeasuringPointsOfALocationItsFiltersAndSamples) {
  AddDataType();
  // Three points belong to object 7: its own (000000), a filter (001000) and a sample (002001).
  // The fourth belongs to object 8 and must not turn up in any answer for object 7.
  for (const char* invid : {"AB12CD0007000000", "AB12CD0007001000", "AB12CD0007002001", "AB12CD0008000000"})
    MesPoint(invid);
  Exec(QStringLiteral("INSERT INTO ") + Table("LOC_LOCREG") +
       QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID) VALUES ('AB12CD', 7, 'BOHRUNG', 'AB12CD0007000000')"));
  Exec(QStringLiteral("INSERT INTO ") + Table("LOC_LOCREG") +
       QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID) VALUES ('AB12CD', 8, 'BOHRUNG', 'AB12CD0008000000')"));
  Exec(QStringLiteral("INSERT INTO ") + Table("LOC_FILREG") +
       QStringLiteral(" (PRJ_ID, LOCID, INVID) VALUES ('AB12CD', 7, 'AB12CD0007001000')"));
  Exec(QStringLiteral("INSERT INTO ") + Table("LOC_PRBREG") +
       QStringLiteral(" (PRJ_ID, LOCID, INVID) VALUES ('AB12CD', 7, 'AB12CD0007002001')"));
  TStringList list;
  // An entry from before the call must be gone afterwards: the query replaces the content of the
  // list, and its result is the number of lines then in it.
  list.Add(QStringLiteral("stale"));
  EXPECT_EQ(FDB->INFO_ObjectDetailsINVIDs(QStringLiteral("AB12CD"), 7, list), 3);
  EXPECT_EQ(Lines(list), (QStringList{"AB12CD0007000000", "AB12CD0007001000", "AB12CD0007002001"}));
  EXPECT_EQ(FDB->INFO_ObjectDetailsINVIDs(QStringLiteral("AB12CD' OR '1'='1"), 7, list), 0);
  // 002 are the three digits behind the object number, as in AB12CD 0007 002 001. Of the three
  // points of object 7 only the sample carries them.
  EXPECT_EQ(FDB->INFO_ObjectDetailsINVIDsByRegTyp(QStringLiteral("AB12CD"), 7, list, QStringLiteral("002")), 1);
  EXPECT_EQ(Lines(list), QStringList{"AB12CD0007002001"});
  // The measurement details (of a listed project): filled once, then an object is read
  // again on request.
  auto* project = AddItemOf<TGClass_ProjectParams>(FDB->ProjectList());
  project->SetPrjID(QStringLiteral("AB12CD"));
  project->SetPrjGUID(QStringLiteral("{AB12CD}"));
  FDB->INFO_PrepareObjectDetails();
  // The pointer is kept and read again after each later call, so a refill has to work on this same
  // object and may not put a new one in its place.
  TGClass_ObjectDetails* details = FDB->ObjectDetailsMeasurements();
  ASSERT_NE(details, nullptr);
  EXPECT_TRUE(details->Initialized());
  EXPECT_TRUE(details->HasINVID(QStringLiteral("AB12CD0007002001")));
  EXPECT_FALSE(FDB->ObjectDetailsDocuments()->Initialized()) << "no document-link table: left uninitialised";
  // The new filter goes into both the measuring points' registry and the filter registry. That way
  // the checks that still miss it show that the index was not read again, not that a row is
  // lacking.
  MesPoint("AB12CD0007001001");
  Exec(QStringLiteral("INSERT INTO ") + Table("LOC_FILREG") +
       QStringLiteral(" (PRJ_ID, LOCID, INVID) VALUES ('AB12CD', 7, 'AB12CD0007001001')"));
  FDB->INFO_PrepareObjectDetails();
  EXPECT_FALSE(details->HasINVID(QStringLiteral("AB12CD0007001001"))) << "filled once";
  // The switch is stored in the settings under the name of the database and looked up at each
  // call, so it takes effect at once without loading the database again. The refresh asks it
  // before it reads anything.
  RegWriteBool(QStringLiteral("Database"), FDB->DatabaseName(), QStringLiteral("DetailsInObjectManager"), false);
  EXPECT_FALSE(FDB->INFO_DetailsInObjectManager());
  FDB->INFO_RefreshObjectMeasurementDetails(QStringLiteral("AB12CD"), 7);
  EXPECT_FALSE(details->HasINVID(QStringLiteral("AB12CD0007001001"))) << "details not shown: nothing read";
  RegWriteBool(QStringLiteral("Database"), FDB->DatabaseName(), QStringLiteral("DetailsInObjectManager"), true);
  FDB->INFO_RefreshObjectMeasurementDetails(QStringLiteral("AB12CD"), 7);
  EXPECT_TRUE(details->HasINVID(QStringLiteral("AB12CD0007001001")));
}

// A project stored with a short id beside one of six that begins alike: the project list
// read from the project-manager table, the measurement details filled from the measuring
// points' registry, each measuring point found under its own project, object and record part
// (the short id's record part begins four characters earlier).
TEST_P(LiveDatabaseInfo, TheDetailsIndexReadsAShortIdProjectsMeasuringPointsBesideThoseOfSix) {
  AddDataType();
  const QString manager = Link().QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR"));
  // The one argument fills all three places, so AB12 gets the name AB12 and the GUID {AB12}. The
  // ids differ only by the two characters CD, which makes them easy to confuse when an INVID is
  // split.
  for (const char* id : {"AB12", "AB12CD"})
    Exec(QStringLiteral("INSERT INTO ") + manager + QStringLiteral(" (PRJ_ID, PRJ_NAME, PRJ_OPT, QUARLOGUID) VALUES ('%1', '%1', 0, '{%1}')")
                                                        .arg(QLatin1String(id)));
  FDB->PRJMAN_ReadProjectList(*FDB->ProjectList(), true, false);
  ASSERT_EQ(FDB->ProjectList()->Count(), 2);
  // AB120007001002 has 14 characters and splits into AB12, 0007 and 001002. Cut like an id of six
  // it would give project AB1200 and object 0700, so the index has to know the length of the
  // project's id before it can cut. AB12CD0007001002 has 16 characters and splits after the sixth.
  for (const char* invid : {"AB120007000000", "AB120007001002", "AB120007011002", "AB120008002001", "AB12CD0007001002"})
    MesPoint(invid);
  FDB->INFO_PrepareObjectDetails();
  TGClass_ObjectDetails* details = FDB->ObjectDetailsMeasurements();
  ASSERT_TRUE(details && details->Initialized());
  EXPECT_EQ(details->ProjectCount(), 2);
  struct TCase {
    const char* INVID;
    bool Has;
  };
  // The false cases are near misses. AB12CD0007011002 is a registered point of AB12 put under the
  // other project, and AB120008000000 is the own point of an object of which only a sample is
  // registered.
  for (const TCase& c : {TCase{"AB120007000000", true}, TCase{"AB120007001002", true}, TCase{"AB120007011002", true},
                         TCase{"AB120008002001", true}, TCase{"AB12CD0007001002", true},
                         // Not registered: another record part of each project, a sub number of
                         // the short id read as six characters would have.
                         TCase{"AB120007001003", false}, TCase{"AB12CD0007011002", false}, TCase{"AB12CD0008002001", false},
                         TCase{"AB120008000000", false}})
    EXPECT_EQ(details->HasINVID(QLatin1String(c.INVID)), c.Has) << c.INVID;
  // HasObjectINVID asks for the object's own point, the one ending in 000000, while HasObject is
  // content with any point of the object. AB12CD has only 0007001002, so for its object 7 the
  // first answers false and the second true.
  EXPECT_TRUE(details->HasObjectINVID(QStringLiteral("AB12"), 7));
  EXPECT_FALSE(details->HasObjectINVID(QStringLiteral("AB12"), 8)) << "only a sample point of object 8";
  EXPECT_TRUE(details->HasObject(QStringLiteral("AB12"), 8));
  EXPECT_TRUE(details->HasObject(QStringLiteral("AB12CD"), 7));
  EXPECT_FALSE(details->HasObjectINVID(QStringLiteral("AB12CD"), 7));
  EXPECT_FALSE(details->HasObject(QStringLiteral("AB12CD"), 8));
  // One measuring point removed leaves its neighbour of the same sub number.
  details->DeleteINVID(QStringLiteral("AB120007001002"));
  // Both points end in 002 and differ only in 001 against 011, so the removal has to compare the
  // whole rest of the INVID and not just its last digits.
  EXPECT_FALSE(details->HasINVID(QStringLiteral("AB120007001002")));
  EXPECT_TRUE(details->HasINVID(QStringLiteral("AB120007011002")));
  // The object read again on request, from the registries: its registered measuring points
  // come back, the other project's stay.
  Exec(QStringLiteral("INSERT INTO ") + Table("LOC_LOCREG") +
       QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID) VALUES ('AB12', 7, 'BOHRUNG', 'AB120007000000')"));
  Exec(QStringLiteral("INSERT INTO ") + Table("LOC_FILREG") +
       QStringLiteral(" (PRJ_ID, LOCID, INVID) VALUES ('AB12', 7, 'AB120007001002')"));
  // The refresh replaces what the index holds for this one object. 000000 comes from LOC_LOCREG
  // and 001002 from LOC_FILREG, which undoes the deletion above. 011002 stands in the measuring
  // points' registry alone and drops out.
  FDB->INFO_RefreshObjectMeasurementDetails(QStringLiteral("AB12"), 7);
  EXPECT_TRUE(details->HasINVID(QStringLiteral("AB120007001002")));
  EXPECT_TRUE(details->HasObjectINVID(QStringLiteral("AB12"), 7));
  EXPECT_FALSE(details->HasINVID(QStringLiteral("AB120007011002"))) << "in no registry";
  EXPECT_TRUE(details->HasINVID(QStringLiteral("AB12CD0007001002")));
}

// Without an entry the answer is true, and a text that is no number falls back to that same
// default instead of counting as 0 and hiding the details.
TEST_P(LiveDatabaseInfo, DetailsAreShownUnlessTheSettingsSayNo) {
  EXPECT_TRUE(FDB->INFO_DetailsInObjectManager());
  RegWriteString(QStringLiteral("Database"), FDB->DatabaseName(), QStringLiteral("DetailsInObjectManager"),
                 QStringLiteral("not a number"));
  EXPECT_TRUE(FDB->INFO_DetailsInObjectManager());
}

TEST_P(LiveDatabaseInfo, TheDocumentedMeasuringPointsOfALocation) {
  DocumentLinks({{"AB12CD0007000000", "AB12CD"}, {"AB12CD0007001000", "AB12CD"}, {"AB12CD0007001000", "AB12CD"},
                 {"AB12CD0070000000", "AB12CD"}, {"DATABASE", ""}});
  TStringList list;
  // Five links give two lines. The double link of 0007001000 is listed once, 0070 is another
  // object although it has the same digits, and the DATABASE row belongs to no location.
  EXPECT_EQ(FDB->INFO_ObjectDetailsADCIDs(QStringLiteral("AB12CD"), 7, list), 2);
  EXPECT_EQ(Lines(list), (QStringList{"AB12CD0007000000", "AB12CD0007001000"}));
  // The caller gives the logical table name and a condition with question marks; the values travel
  // separately in the list, one for each mark in the same order.
  EXPECT_TRUE(FDB->INFO_HasRecords(QStringLiteral("ADC_ADCLINK"), QStringLiteral("ADC_ID"), QStringLiteral("INVID = ?"),
                                   {QStringLiteral("DATABASE")}));
  EXPECT_FALSE(FDB->INFO_HasRecords(QStringLiteral("ADC_ADCLINK"), QStringLiteral("ADC_ID"),
                                    QStringLiteral("PRJ_ID = ?"), {QStringLiteral("ZZ9999")}));
}

TEST_P(LiveDatabaseInfo, ALocationHasDataInTheTablesOfTheTypesAskedFor) {
  TGClass_ObjectTypeDefinitions* defs = FDB->ObjectTypeDefinitions();
  TGClass_ObjectType* type = defs->GetObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
  QStringList names;
  // Two tables of one object type with different table types, 1 for BOGEN and 2 for BOSCH. Both
  // are created in the database, so a false answer below means an empty table and not a missing
  // one.
  for (const auto& [desc, tabType] : {std::pair{"BOGEN", 1}, std::pair{"BOSCH", 2}}) {
    TGClass_TableStructure* s = defs->AddCoreTableStructure(QLatin1String(desc));
    s->Description()->SetTab_Type(quint16(tabType));
    s->FieldDefs()->AddField(QStringLiteral("PRJ_ID"), QStringLiteral("C"), 6, 0);
    s->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 10, 0);
    s->FieldDefs()->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 10, 0);
    TableDB_CreateTableInDB(Link(), *s->FieldDefs(), QStringLiteral("QUARLO_LOC_") + QLatin1String(desc));
    names << QLatin1String(desc);
  }
  // The query is given only the name of the object type and finds the tables through these
  // descriptors. Without this line it would have no table to look into.
  type->SetCoreTableDescriptors(names);
  Exec(QStringLiteral("INSERT INTO ") + Table("LOC_BOSCH") + QStringLiteral(" (PRJ_ID, LOCID, RECID) VALUES ('AB12CD', 7, 1)"));
  const QString id = QStringLiteral("AB12CD");
  // BOSCH, of type 2, holds the only row, for object 7. Asking for types 1 and 2 finds it, asking
  // for type 1 alone looks only into the empty BOGEN.
  EXPECT_TRUE(FDB->INFO_LocationHasDataByTabTypes(id, QStringLiteral("BOHRUNG"), 7, TabSetOf({1, 2})));
  EXPECT_FALSE(FDB->INFO_LocationHasDataByTabTypes(id, QStringLiteral("BOHRUNG"), 7, TabSetOf({1})));
  EXPECT_FALSE(FDB->INFO_LocationHasDataByTabTypes(id, QStringLiteral("BOHRUNG"), 8, TabSetOf({1, 2})));
  // Type 2 is asked for on purpose: its table has a row, so a condition widened by the quotes
  // would answer true.
  EXPECT_FALSE(FDB->INFO_LocationHasDataByTabTypes(QStringLiteral("' OR '1'='1"), QStringLiteral("BOHRUNG"), 7,
                                                   TabSetOf({2})));
}

TEST_P(LiveDatabaseInfo, ConditionsOfConfigurationItems) {
  auto conditions = TGClass_StringList::CreateRoot();
  // Nothing listed: the object-type and data-type conditions are empty too.
  EXPECT_TRUE(FDB->INFO_CheckConfigConditions(*conditions));
  conditions->AddString(QStringLiteral("Username=NOBODY"));
  EXPECT_FALSE(FDB->INFO_CheckConfigConditions(*conditions));
  conditions->SetText(QStringLiteral("ADOConnectionHas=DriverID"));
  EXPECT_TRUE(FDB->INFO_CheckConfigConditions(*conditions));
  conditions->SetText(QStringLiteral("ADOConnectionHas=NoSuchDriver,Other"));
  EXPECT_FALSE(FDB->INFO_CheckConfigConditions(*conditions));
  // The workstation login is the account the program runs under, whatever the environment
  // claims.
  const QString account = CurrentAccountName();
  const QByteArray oldUser = qgetenv("USER");
  // qgetenv returns an empty value for an unset variable as well as for an empty one, so whether
  // it was set has to be kept separately to restore it exactly.
  const bool hadUser = qEnvironmentVariableIsSet("USER");
  // The added letter makes the claimed name differ from the account in every case, even when no
  // account name could be found and the claim is just x.
  const QString claimed = account + QStringLiteral("x");
  qputenv("USER", claimed.toLocal8Bit());
  if (!account.isEmpty()) {
    conditions->SetText(QStringLiteral("WORKSTATIONLOGIN=") + account);
    EXPECT_TRUE(FDB->INFO_CheckConfigConditions(*conditions));
  }
  conditions->SetText(QStringLiteral("WORKSTATIONLOGIN=") + claimed);
  EXPECT_FALSE(FDB->INFO_CheckConfigConditions(*conditions));
  // The environment belongs to the whole process and would follow into later tests. The checks
  // above are EXPECT and not ASSERT, so a failed one still gets here.
  if (hadUser) qputenv("USER", oldUser); else qunsetenv("USER");
}

TEST_P(LiveDatabaseInfo, ThePluginBlockKeepsThePasswordForThePluginOnly) {
  TGClass_DatabaseSettings* settings = Link().DatabaseSettings();
  settings->SetUseStoredPassword(false);
  TStringList objects;
  objects.Add(QStringLiteral("AB12CD0007000000"));
  TStringList block;
  FDB->INFO_GetPluginParams(block, objects, QStringLiteral("Plugin.dll"));
  const QStringList lines = Lines(block);
  // Without a stored password the user and password lines stay in the block with empty values, so
  // its shape is fixed: six lines of parameters, an empty line, the objects heading and one line
  // for the single object, nine in all. ASSERT, because the checks below index into it.
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines[0], QStringLiteral("[Params]"));
  EXPECT_EQ(lines[1], QStringLiteral("Database=LIVE:FireDACConnection=") + Link().DatabaseConnectionString());
  EXPECT_EQ(lines[2], QStringLiteral("Username="));
  EXPECT_EQ(lines[3], QStringLiteral("Password="));
  EXPECT_EQ(lines[4], QStringLiteral("Owner=") + Link().DBOwner());
  EXPECT_EQ(lines[5], QStringLiteral("Module=Plugin.dll"));
  EXPECT_EQ(lines[6], QString());
  EXPECT_EQ(lines[7], QStringLiteral("[Objects]"));
  EXPECT_EQ(lines[8], QStringLiteral("AB12CD0007000000"));
  // With a stored password the plug-in gets it; the log and the lines for display do not.
  settings->SetUseStoredPassword(true);
  settings->SetUserName(QStringLiteral("analyst"));
  // The semicolon separates entries in a connection string. The password has to arrive whole and
  // not cut off after s3cr3t.
  settings->SetPassword(QStringLiteral("s3cr3t;x"));
  FLog.Lines.clear();
  block.Clear();
  FDB->INFO_GetPluginParams(block, objects, QStringLiteral("Plugin.dll"));
  EXPECT_EQ(block[2], QStringLiteral("Username=analyst"));
  EXPECT_EQ(block[3], QStringLiteral("Password=s3cr3t;x"));
  // An empty log would pass the next check without proving anything. The Module line further down
  // shows that it is this block that was logged.
  ASSERT_FALSE(FLog.Lines.isEmpty());
  EXPECT_FALSE(FLog.Lines.join(u'\n').contains(QStringLiteral("s3cr3t"))) << FLog.Lines.join(u'\n').toStdString();
  EXPECT_TRUE(FLog.Lines.join(u'\n').contains(QStringLiteral("Module=Plugin.dll")));
  const QStringList shown = TGClass_Database::INFO_PluginParamsForDisplay(block);
  EXPECT_FALSE(shown.join(u'\n').contains(QStringLiteral("s3cr3t")));
  // The mask is five stars for a password of eight characters, so it does not give away the
  // length. The lines keep their places, and only the value is replaced.
  EXPECT_EQ(shown[3], QStringLiteral("Password=*****"));
  EXPECT_EQ(shown[2], QStringLiteral("Username=analyst"));
}

// GoogleTest appends this name to each test, so a failure tells which server it happened on.
std::string ServerName(const ::testing::TestParamInfo<TTestServer>& i) { return TestServerName(i.param); }
INSTANTIATE_TEST_SUITE_P(Servers, LiveDatabaseInfo,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), ServerName);

}  // namespace
