// What a database and its projects allow, from the database's status flag and the projects'
// options, and the call of the workflow-management procedure.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <stdexcept>

#include "LiveDatabaseTest.h"
#include "ProjectTestSupport.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "database/DatabaseTestSupport.h"
#include "platform/Registry.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"

namespace {

// No server is needed here: the link is created but not opened, and the answers follow from the
// status flag and the project list held in memory.
class DatabaseStates : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProjectTestClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    FDB = TGClass_Database::CreateRoot();
    // The link has to exist for Flag() to have something to set. The test for a database without
    // link makes its own object and leaves this step out.
    FDB->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("STATES"));
  }
  // The new flag replaces the one before it: in the table of cases, 4 is set after 1 and 2 and yet
  // does not answer as read only.
  void Flag(qint32 AFlag) { FDB->QXODatabase()->SetStatusFlag(AFlag); }
  // A listed project with these ids (the first its main one) and options.
  void Listed(const QStringList& AIDs, quint32 AOptions) {
    // AIDs needs at least one entry, as first() is not allowed on an empty list. With a single id
    // the loop adds nothing.
    auto p = TGClass_ProjectParams::CreateRoot();
    p->SetPrjID(AIDs.first());
    for (qsizetype i = 1; i < AIDs.size(); ++i) p->PrjIDs()->AddString(AIDs[i]);
    p->SetPrjOptions(AOptions);
    FDB->ProjectList()->CheckAddProjectParams(p.get());
  }
  // The eight project answers as a string of 0 and 1: read only, export, add, import,
  // delete, measurement data, documents, queries.
  QString Rights(const QString& AID) const {
    // The place in this list is the place in the expected strings. 11000000 reads as read only,
    // export allowed, all else refused. A new answer belongs at the end, and the expected strings
    // grow with it.
    const bool v[] = {FDB->PROJECT_IsReadOnly(AID),     FDB->PROJECT_CanExportObjects(AID),
                      FDB->PROJECT_CanAddObjects(AID),  FDB->PROJECT_CanImportObjects(AID),
                      FDB->PROJECT_CanDeleteObjects(AID), FDB->PROJECT_CanEditMesData(AID),
                      FDB->PROJECT_CanEditDocuments(AID), FDB->PROJECT_CanEditQueries(AID)};
    QString s;
    for (bool b : v) s += b ? u'1' : u'0';
    return s;
  }
  // The database answers: object data read only, documents read only, add, delete,
  // duplicate, project create, project delete, copy project, data-type manager, user rights.
  QString DatabaseAnswers() const {
    // The first two answers are restrictions and the next seven are permissions, so a 1 means
    // opposite things. 1100000110 has both read-only answers set, refuses adding, deleting,
    // duplicating, project creation and deletion, and still allows project copy and the data-type
    // manager.
    const bool v[] = {FDB->INFO_ObjectDataReadOnly(),   FDB->INFO_DocumentsReadOnly(),
                      FDB->INFO_AllowAddObject(),       FDB->INFO_AllowDeleteObject(),
                      FDB->INFO_AllowDuplicateObject(), FDB->INFO_AllowProjectCreate(),
                      FDB->INFO_AllowProjectDelete(),   FDB->INFO_StateAllowCopyProject(),
                      FDB->INFO_StateAllowDataTypeManager(), FDB->INFO_StateNeedUserRights()};
    QString s;
    for (bool b : v) s += b ? u'1' : u'0';
    return s;
  }

  // Made anew for each test by SetUp, so flags and listed projects do not carry over from one test
  // to another.
  TQuarloPtr<TGClass_Database> FDB;
};

TEST_F(DatabaseStates, EachStatusFlagGivesItsAnswersForAProjectWithoutOptions) {
  struct TCase {
    qint32 Flag;
    const char* Database;  // see DatabaseAnswers
    const char* Project;   // see Rights; "NOPE" is not listed
  } cases[] = {
      {0, "0011111110", "01111111"},
      {1, "1100000110", "11000000"},   // read only
      {2, "1100000110", "11000001"},   // queries only: queries editable, export allowed
      {4, "0000000110", "01000111"},   // existing data only: measurements and documents editable
      {8, "0011111010", "01111111"},   // no project copy
      {16, "0011111100", "01111111"},  // no data-type manager
      {32, "0011100110", "01111111"},  // no project creation or deletion, objects added
      {64, "0011111111", "01111111"},  // user rights
  };
  // Both strings are checked for the same flag, as the levels can differ: 1 and 2 give equal
  // database answers, but 2 leaves queries editable in the project. With 4 nothing is read only,
  // and yet objects can be neither added nor deleted.
  for (const TCase& c : cases) {
    Flag(c.Flag);
    EXPECT_EQ(DatabaseAnswers(), QLatin1String(c.Database)) << "flag " << c.Flag;
    EXPECT_EQ(Rights(QStringLiteral("NOPE")), QLatin1String(c.Project)) << "flag " << c.Flag;
  }
}

TEST_F(DatabaseStates, TheOptionsOfAListedProjectApplyUnderAnyOfItsIds) {
  // The project is listed with two ids and asked for below under the second, so the lookup has to
  // search the additional ids as well as the main one.
  Listed({QStringLiteral("RO0001"), QStringLiteral("RO0002")}, prjopt_IsReadOnly);
  Listed({QStringLiteral("NI0001")}, prjopt_NoObjectInsert);
  Listed({QStringLiteral("ND0001")}, prjopt_NoObjectDelete);
  Listed({QStringLiteral("NE0001")}, prjopt_NoObjectExport);
  Listed({QStringLiteral("QR0001")}, prjopt_QueryReadOnly);
  Listed({QStringLiteral("FREE01")}, 0);
  EXPECT_EQ(Rights(QStringLiteral("RO0002")), QStringLiteral("11000000"));
  // One option can take away several rights: no insert refuses both adding and importing, at
  // places 3 and 4. No delete and no export clear one place each.
  EXPECT_EQ(Rights(QStringLiteral("NI0001")), QStringLiteral("01001111"));
  EXPECT_EQ(Rights(QStringLiteral("ND0001")), QStringLiteral("01110111"));
  EXPECT_EQ(Rights(QStringLiteral("NE0001")), QStringLiteral("00111111"));
  // Query read only alone: objects are added, queries are not edited.
  EXPECT_EQ(Rights(QStringLiteral("QR0001")), QStringLiteral("01111110"));
  EXPECT_EQ(Rights(QStringLiteral("FREE01")), QStringLiteral("01111111"));
  // The database state still counts: queries only refuses adding to a free project.
  Flag(2);
  // Restrictions of database and project add up. Flag 2 alone leaves the queries of FREE01
  // editable (11000001); for QR0001 the project option takes that last right as well (11000000).
  EXPECT_EQ(Rights(QStringLiteral("FREE01")), QStringLiteral("11000001"));
  EXPECT_EQ(Rights(QStringLiteral("QR0001")), QStringLiteral("11000000"));
}

TEST_F(DatabaseStates, ADatabaseWithoutLinkHasNoRestrictions) {
  // Without a link there is no status flag to read. The answers must then come out as
  // unrestricted, without touching the null link.
  auto db = TGClass_Database::CreateRoot();
  EXPECT_EQ(db->QXODatabase(), nullptr);
  EXPECT_FALSE(db->INFO_StateIsReadOnly());
  EXPECT_TRUE(db->PROJECT_CanAddObjects(QStringLiteral("ANY")));
  EXPECT_FALSE(db->INFO_LocEditSABIS());
}

// Work on a database whose link is not open is refused with the database's name, in the
// user's language.
TEST_F(DatabaseStates, WorkOnADatabaseNotOpenIsRefusedInTheUsersLanguage) {
  LoadAllStringResources();
  // With an empty name the texts compared below would still match, though they named no database.
  ASSERT_FALSE(FDB->DatabaseName().isEmpty());
  const std::pair<TResourceLanguage, QString> shown[] = {
      {gstr_german, QStringLiteral("Die Datenbank %1 ist nicht geöffnet.")},
      {gstr_english, QStringLiteral("The database %1 is not open.")}};
  for (const auto& [language, text] : shown) {
    // UserLanguage is global and is read when the message is made, so the same call on the same
    // database gives the German text first and then the English one.
    UserLanguage = language;
    const QString shownText = MessageOf([&] {
      TStringList values;
      FDB->SQL_GetValueList(QStringLiteral("P00001"), QStringLiteral("LOC"), QStringLiteral("LOC.NAME"), QString(), true,
                            values);
    });
    EXPECT_EQ(shownText, text.arg(FDB->DatabaseName()));
  }
  // Other tests compare English texts, so the global language is set to English at the end and
  // does not depend on the order of the table above.
  UserLanguage = gstr_english;
}

TEST_F(DatabaseStates, TheWorkflowCallIsAStatementOfTheDialectWithTheAliasBound) {
  // The procedure name becomes part of the statement text, while the alias is left as the
  // parameter :ALIAS. The MySQL form is the exception and names a user variable in its place.
  EXPECT_EQ(TGClass_Database::PROJECT_WorkflowStatement(ProviderType_MSSQLServer, QStringLiteral("dbo.GetPrj")),
            QStringLiteral("exec dbo.GetPrj :ALIAS"));
  EXPECT_EQ(TGClass_Database::PROJECT_WorkflowStatement(ProviderType_PostGre, QStringLiteral("get_prj")),
            QStringLiteral("SELECT * FROM get_prj(:ALIAS)"));
  EXPECT_EQ(TGClass_Database::PROJECT_WorkflowStatement(ProviderType_MySQL, QStringLiteral("get_prj")),
            QStringLiteral("CALL get_prj(@QUARLO_WXP_ALIAS)"));
  EXPECT_EQ(TGClass_Database::PROJECT_WorkflowStatement(ProviderType_Oracle, QStringLiteral("wxp.get_prj")),
            QStringLiteral("SELECT * FROM TABLE(wxp.get_prj(:ALIAS))"));
  EXPECT_EQ(TGClass_Database::PROJECT_WorkflowStatement(ProviderType_Firebird, QStringLiteral("GET_PRJ")),
            QStringLiteral("SELECT * FROM GET_PRJ(:ALIAS)"));
  // A name cannot be bound like a value, so it is checked before it goes into the text. One or two
  // parts parted by a dot pass, as dbo.GetPrj does. Three parts, an empty name, blanks, quotes,
  // semicolons and dashes are refused.
  for (const char* bad : {"get_prj; DROP TABLE X", "get_prj 'A'", "get_prj--", "", "a.b.c"}) {
    const QString message = MessageOf(
        [&] { TGClass_Database::PROJECT_WorkflowStatement(ProviderType_MSSQLServer, QLatin1String(bad)); });
    EXPECT_TRUE(message.contains(QStringLiteral("is not a valid SQL name"))) << bad << ": " << message.toStdString();
  }
}

TEST_F(DatabaseStates, AWorkflowErrorShowsNeitherTheConnectionStringNorAPassword) {
  const QString cs = QStringLiteral("DriverID=MSSQL;Server=wxp;Database=WXP;User_Name=u;Token=T0k3n;Password=S3cret");
  EQuarloError e = EQuarloError::CreateStr(QStringLiteral("cannot reach ") + cs);
  e.AddError(QStringLiteral("login with ") + cs);
  // This line does not contain the connection string, only a password entry under another key.
  // Replacing the known string alone would miss it, so such entries have to be masked by their key
  // as well.
  e.AddError(QStringLiteral("other PWD=S3cret;"));
  const EQuarloError masked = TGClass_Database::PROJECT_WorkflowErrorMasked(e, cs);
  // The list of errors and the message are joined, because a value left in either of them could be
  // displayed.
  const QString all = masked.Errors().join(u'\n') + u'\n' + masked.Message();
  EXPECT_FALSE(all.contains(QStringLiteral("S3cret"))) << all.toStdString();
  EXPECT_FALSE(all.contains(QStringLiteral("T0k3n"))) << all.toStdString();
  // The words in front of the connection string stay, so the masked error still tells what went
  // wrong.
  EXPECT_TRUE(all.contains(QStringLiteral("cannot reach "))) << all.toStdString();
  // Anything else keeps its text and becomes an EQuarloError.
  const EQuarloError other = TGClass_Database::PROJECT_WorkflowErrorMasked(std::runtime_error("plain"), cs);
  EXPECT_TRUE(other.Message().contains(QStringLiteral("plain")));
}

// --- the workflow-management database, live

class LiveWorkflow : public LiveDatabaseTest {
 protected:
  void SetUp() override {
    OpenLive(QStringLiteral("LIVE"));
    // GTEST_SKIP or a failed assertion inside OpenLive leaves only that function. Without this
    // line SetUp would go on with a database that was not opened.
    if (IsSkipped()) return;
    ASSERT_NE(FDB, nullptr);
    InitQuarloConfig(QString());
    // The test database plays both parts: it is the open project database and also the workflow
    // database that the configuration points to. The configuration has to be initialised first,
    // since Special() reads from it.
    Special()->HOLT_WXP_FireDACConnection = FTestDB->ConnectionString();
    Special()->HOLT_WXP_Procedure = QStringLiteral("wxp_info");
  }
  void TearDown() override {
    // GoogleTest calls TearDown after a skipped SetUp too, so this point is also reached when the
    // configuration was not initialised.
    DoneQuarloConfig();
    CloseLive();
  }
  TGClass_QuarloConfigSpecialFunctions* Special() { return QuarloConfig()->ConfigSpecialFunctions(); }
  // The stand-in procedure: the alias and two values with trailing blanks for the alias "A'1".
  bool MakeProcedure() {
    QSqlQuery q(FDB->QXODatabase()->NativeFDConnection());
    switch (GetParam()) {
      case TTestServer::PG:
        // The function body is itself a quoted text, so each quote in it is doubled, and the quote
        // within the alias is doubled twice. The MariaDB procedure has no quoted body and needs
        // one doubling only.
        return q.exec(QStringLiteral(
            "CREATE FUNCTION wxp_info(a text) RETURNS TABLE(prj text, client text, site text) AS "
            "'SELECT a, ''Client  ''::text, ''Site ''::text WHERE a = ''A''''1''' LANGUAGE sql"));
      case TTestServer::MariaDB:
        return q.exec(QStringLiteral("CREATE PROCEDURE wxp_info(IN a VARCHAR(20)) "
                                     "SELECT a, 'Client  ' AS client, 'Site ' AS site FROM DUAL WHERE a = 'A''1'"));
      default:
        return false;
    }
  }
};

TEST_P(LiveWorkflow, ThreeColumnsOfTheProcedureGiveTwoEnhancedParameters) {
  if (IsSQLiteServer(GetParam())) GTEST_SKIP() << "SQLite has no stored procedures";
  ASSERT_TRUE(MakeProcedure());
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjAlias(QStringLiteral("A'1"));
  // An entry from before. The count of 2 below shows that the call replaces the list and does not
  // append to it.
  params->EnhancedProjectParams()->AddString(QStringLiteral("old"));
  FDB->PROJECT_GetHOLT_WXP_Info(*params);
  // Three columns give two parameters: the first column, the alias itself, is left out, and the
  // trailing blanks of the others are cut off.
  ASSERT_EQ(params->EnhancedProjectParams()->Count(), 2);
  EXPECT_EQ(params->EnhancedProjectParams()->GetString(0), QStringLiteral("Client"));
  EXPECT_EQ(params->EnhancedProjectParams()->GetString(1), QStringLiteral("Site"));
  // An alias that is not there (a quote and a comment included) finds no row: 4138 in 4137.
  params->SetPrjAlias(QStringLiteral("X' OR '1'='1"));
  const QString message = MessageOf([&] { FDB->PROJECT_GetHOLT_WXP_Info(*params); });
  EXPECT_TRUE(message.contains(QStringLiteral("The project number 'X' OR '1'='1' was not found"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("could not read from the workflow management database")));
  // The two values of the successful call are gone although this one failed, so a project does not
  // keep the parameters of another alias.
  EXPECT_EQ(params->EnhancedProjectParams()->Count(), 0);
}

TEST_P(LiveWorkflow, AnUnreachableDatabaseNamesNeitherItsPasswordNorItsConnectionString) {
  // The DriverID stays PG for every server of the suite, because the connection is meant to fail.
  // This test therefore needs no procedure and runs for SQLite too.
  Special()->HOLT_WXP_FireDACConnection =
      QStringLiteral("DriverID=PG;Server=127.0.0.1;Port=1;Database=nowhere;User_Name=wxp;Password=Secret0815");
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjAlias(QStringLiteral("A1"));
  QString lines;
  try {
    FDB->PROJECT_GetHOLT_WXP_Info(*params);
  } catch (const EQuarloError& e) {
    // If nothing were thrown, lines would stay empty and the first check below would fail, so the
    // catch needs no failure call of its own.
    lines = e.Errors().join(u'\n') + u'\n' + e.Message();
  }
  EXPECT_TRUE(lines.contains(QStringLiteral("The information for the project 'A1'"))) << lines.toStdString();
  EXPECT_FALSE(lines.contains(QStringLiteral("Secret0815"))) << lines.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveWorkflow,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });

}  // namespace
