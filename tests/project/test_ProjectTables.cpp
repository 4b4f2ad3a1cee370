// The system tables of a project database: system information, the table-name cache, the
// structure check and update, the project-manager table, the project list and the project
// manager's picture, live on every test server; statement texts of the other servers as text.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "KeptConditions.h"
#include "LiveDatabaseTest.h"
#include "ProjectTestSupport.h"
#include "base/Clock.h"
#include "base/EXT_INIT.h"
#include "base/StoredDates.h"
#include "database/DatabaseTestSupport.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"

namespace {
const QString kLOCREG = QStringLiteral("QUARLO_LOC_LOCREG");
const QString kPRJMGR = QStringLiteral("LOCPRMGR");

// --- without a server

class ProjectTablesText : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProjectTestClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  void TearDown() override { SetUserRegistry(std::make_unique<TMemRegistryStore>()); }
};

TEST_F(ProjectTablesText, TheSchemaHoldsItsStructuresAndFindsThemWhateverTheCase) {
  const TGClass_SystemStructures& s = SharedSystemStructures();
  EXPECT_EQ(s.GetTableStructures()->Count(), 82);
  int fields = 0;
  for (int i = 0; i < s.GetTableStructures()->Count(); ++i)
    fields += s.GetTableStructures()->Structure(i)->FieldDefs()->Count();
  EXPECT_EQ(fields, 439);
  ASSERT_NE(s.GetSystemStructure(QStringLiteral("locreg")), nullptr);
  auto locreg = TGClass_TableStructure::CreateRoot();
  s.GetSystemStructureWithExt(QStringLiteral("LOCREG"), *locreg);
  const TGClass_FieldDefs* f = locreg->FieldDefs();
  ASSERT_EQ(f->Count(), 15);
  EXPECT_EQ(f->GetFieldName(13), QStringLiteral("EPSG"));
  EXPECT_EQ(f->GetFieldName(14), QStringLiteral("ProjectGUID"));
  // The ground-description export's structure stands under the name the export looks up.
  EXPECT_NE(s.GetSystemStructure(QStringLiteral("EXPQ1QX")), nullptr);
  EXPECT_EQ(s.GetSystemStructure(QStringLiteral("EXPQ1GD")), nullptr);
}

TEST_F(ProjectTablesText, EachServerGetsAProjectGUIDCopyItAccepts) {
  const QString L = QStringLiteral("QUARLO_LOC_LOCREG"), P = QStringLiteral("LOCPRMGR");
  const struct {
    TQXO_ProviderType Provider;
    const char* Text;
  } cases[] = {
      {ProviderType_MSAccess, "UPDATE QUARLO_LOC_LOCREG INNER JOIN LOCPRMGR ON LOCPRMGR.PRJ_ID=QUARLO_LOC_LOCREG.PRJ_ID "
                              "SET QUARLO_LOC_LOCREG.ProjectGUID=LOCPRMGR.QUARLOGUID"},
      {ProviderType_MySQL, "UPDATE QUARLO_LOC_LOCREG INNER JOIN LOCPRMGR ON LOCPRMGR.PRJ_ID=QUARLO_LOC_LOCREG.PRJ_ID "
                           "SET QUARLO_LOC_LOCREG.ProjectGUID=LOCPRMGR.QUARLOGUID"},
      {ProviderType_Oracle, "MERGE INTO QUARLO_LOC_LOCREG USING LOCPRMGR ON (LOCPRMGR.PRJ_ID=QUARLO_LOC_LOCREG.PRJ_ID) "
                            "WHEN MATCHED THEN UPDATE SET QUARLO_LOC_LOCREG.ProjectGUID=LOCPRMGR.QUARLOGUID"},
      {ProviderType_Firebird, "MERGE INTO QUARLO_LOC_LOCREG USING LOCPRMGR ON (LOCPRMGR.PRJ_ID=QUARLO_LOC_LOCREG.PRJ_ID) "
                              "WHEN MATCHED THEN UPDATE SET ProjectGUID=LOCPRMGR.QUARLOGUID"},
      {ProviderType_MSSQLServer, "UPDATE QUARLO_LOC_LOCREG SET ProjectGUID=LOCPRMGR.QUARLOGUID FROM LOCPRMGR "
                                 "WHERE LOCPRMGR.PRJ_ID=QUARLO_LOC_LOCREG.PRJ_ID"},
      {ProviderType_PostGre, "UPDATE QUARLO_LOC_LOCREG SET ProjectGUID=LOCPRMGR.QUARLOGUID FROM LOCPRMGR "
                             "WHERE LOCPRMGR.PRJ_ID=QUARLO_LOC_LOCREG.PRJ_ID"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProjectGUIDCopyStatement(c.Provider, L, P), QString::fromLatin1(c.Text)) << int(c.Provider);
}

TEST_F(ProjectTablesText, AProjectListConditionWithAStatementEndOrACommentIsRefused) {
  for (const char* w : {"1=1; DROP TABLE LOCPRMGR", "PRJ_ID <> '' -- rest", "1=1 /* x */", "1=1 # rest",
                        "PRJ_NAME = 'a''; DROP TABLE X; --", "PRJ_NAME = 'it''s' ; x"})
    EXPECT_THROW(CheckProjectListWhere(QString::fromLatin1(w)), EQuarloError) << w;
  // Inside a string literal or a quoted name the marks are text.
  for (const char* w : {"PRJ_NAME LIKE 'A%' AND PRJ_OPT = 0", "PRJ_NAME <> 'Los #4; --x'", "PRJ_ALIAS = 'it''s #1'",
                        "\"PRJ_NAME\" <> '/* not a comment */'"})
    EXPECT_NO_THROW(CheckProjectListWhere(QString::fromLatin1(w))) << w;
}

// Each server reads the condition by its own quoting: what is a literal or a name to the
// server is one to the check, so that a statement end the server would run is never taken
// for text inside a literal.
TEST_F(ProjectTablesText, AProjectListConditionIsReadByTheQuotingOfItsServer) {
  const TQXO_ProviderType PG = ProviderType_PostGre, MS = ProviderType_MSSQLServer, AC = ProviderType_MSAccess,
                          LITE = ProviderType_SQLite, MY = ProviderType_MySQL, ORA = ProviderType_Oracle,
                          FB = ProviderType_Firebird, ANY = ProviderType_Unknown;
  const struct {
    TQXO_ProviderType Provider;
    const char* Where;
    bool Accepted;
  } cases[] = {
      // PostgreSQL: a backslash in an escape string takes the quote after it.
      {PG, "PRJ_NAME <> E'\\'' ; DELETE FROM LOCPRMGR; --'", false},
      {PG, "PRJ_NAME <> e'\\'' ; DELETE FROM LOCPRMGR; --'", false},
      {PG, "PRJ_NAME <> E'it\\'s; -- x'", true},
      {PG, "PRJ_NAME <> E'a\\\\' AND PRJ_OPT = 0", true},
      // ... but not in a standard string, whose backslash is a character.
      {PG, "PRJ_NAME <> 'C:\\' AND PRJ_OPT = 0", true},
      {PG, "PRJ_NAME <> 'C:\\'; DELETE FROM LOCPRMGR", false},
      // A type name ending in E before a literal makes no escape string of it.
      {PG, "PRJ_NAME <> NAME'C:\\' AND PRJ_OPT = 0", true},
      // Dollar quotes hold an apostrophe; what follows them is statement text.
      {PG, "PRJ_NAME <> $$'$$; DELETE FROM LOCPRMGR; --'", false},
      {PG, "PRJ_NAME <> $q$'$q$; DELETE FROM LOCPRMGR; --'", false},
      {PG, "PRJ_NAME <> $$it's; -- #$$", true},
      {PG, "PRJ_NAME <> $t1$a$$b;$t1$ AND PRJ_OPT = 0", true},
      {PG, "PRJ_NAME <> $$open", false},
      {PG, "PRJ_OPT = $1", false},
      {PG, "PRJ$X = 1", true},
      // Bracketed names of SQL Server, Access and SQLite hold an apostrophe.
      {MS, "[PRJ_NAME'] = 1; DELETE FROM LOCPRMGR; --'", false},
      {AC, "[PRJ_NAME'] = 1; DELETE FROM LOCPRMGR; --'", false},
      {LITE, "[PRJ_NAME'] = 1; DELETE FROM LOCPRMGR; --'", false},
      {MS, "[PRJ ; NAME]]x] <> 'a' AND [PRJ_OPT] = 0", true},
      {AC, "[PRJ_NAME] <> 'it''s'", true},
      {MS, "[PRJ_NAME <> 'a'", false},
      // Elsewhere a bracket is no quote, and an apostrophe after it opens a literal.
      {MY, "PRJ_NAME <> '[x'; DELETE FROM LOCPRMGR", false},
      {MY, "PRJ_NAME <> '[x; -- y'", true},
      {MY, "`PRJ_NAME'` = 1; DELETE FROM LOCPRMGR; --'", false},
      {MY, "`PRJ_NAME` <> 'a\\' AND PRJ_OPT = 0", true},
      // Oracle's alternative quoting is not read: refused.
      {ORA, "PRJ_NAME <> q'[it's]' AND PRJ_OPT = 0", false},
      {ORA, "PRJ_NAME <> Nq'{x}'", false},
      {ORA, "PRJ_NAME <> 'it''s'", true},
      {FB, "PRJ_NAME <> 'it''s; --'", true},
      // A "$" or an "E" right after a character beyond ASCII (a currency sign, a no-break
      // space, a combining mark) is a part of a name for the server: no quote opens there.
      {PG, "EXISTS (SELECT 1 FROM LOCPRMGR AS \u20ac$q$) ; COMMIT ; DELETE FROM LOCPRMGR ; SELECT 1 FROM LOCPRMGR AS \u20ac$q$", false},
      {PG, "EXISTS (SELECT 1 FROM LOCPRMGR AS\u00a0$q$) ; DELETE FROM LOCPRMGR ; SELECT 1 AS\u00a0$q$", false},
      {PG, "EXISTS (SELECT 1 FROM LOCPRMGR AS e\u0301$q$) ; DELETE FROM LOCPRMGR ; SELECT 1 AS e\u0301$q$", false},
      {PG, "PRJ_NAME = \u20acE'\\' ; DELETE FROM LOCPRMGR ; --'", false},
      {PG, "PRJ_NAME\u00e4$q$ = 1", true},
      {PG, "PRJ_NAME <> \u00e4E'a\\' AND PRJ_OPT = 0", true},
      // A tag may hold any character beyond ASCII, as a name does.
      {PG, "PRJ_NAME <> $\u00e4$it's; --$\u00e4$", true},
      {PG, "PRJ_NAME <> $\u20ac$it's$\u20ac$ AND PRJ_OPT = 0", true},
      {PG, "PRJ_NAME <> $\u20ac$it's$$; DELETE FROM LOCPRMGR", false},
      // A dollar-quoted string's closing "$" ends its token: a "$" or an "E" right after it
      // begins the next one.
      {PG, "PRJ_NAME <> $$$$$$'$$; DELETE FROM LOCPRMGR; --'", false},
      {PG, "PRJ_NAME <> $$x$$E'\\'' ; DELETE FROM LOCPRMGR; --'", false},
      {PG, "PRJ_NAME <> $$a$$ || $$b$$ AND PRJ_OPT = 0", true},
      // After a digit a "$" or an "E'" may follow a number: refused.
      {PG, "PRJ_OPT = 1$q$ ' $q$", false},
      {PG, "PRJ_OPT = 1E'\\' '", false},
      // Firebird reads q'...' as Oracle does; an unknown server may be either.
      {FB, "PRJ_NAME = q'{'}' ; DELETE FROM LOCPRMGR ; --'", false},
      {ANY, "PRJ_NAME = q'{'}' ; DELETE FROM LOCPRMGR ; --'", false},
      {FB, "PRJ_NAME <> \u20acq'{x}'", false},
      {ORA, "PRJ_NAME <> _q'{x}'", false},
      {FB, "PRJ_NAME = 'q' AND PRJ_ALIAS = 'Q'", true},
      // An unknown server: any mark of another quoting is refused.
      {ANY, "[PRJ_NAME] = 1", false},
      {ANY, "PRJ_NAME <> $$x$$", false},
      {ANY, "PRJ_NAME <> 'a\\'", false},
      {ANY, "PRJ_NAME <> 'a' AND PRJ_OPT = 0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.Provider)) + ": " + c.Where);
    if (c.Accepted)
      EXPECT_NO_THROW(CheckProjectListWhere(QString::fromUtf8(c.Where), c.Provider));
    else
      EXPECT_THROW(CheckProjectListWhere(QString::fromUtf8(c.Where), c.Provider), EQuarloError);
  }
}

// The conditions kept because the check once took them although their server reads them
// otherwise: each is refused for the server it was found for, naming its mark.
TEST_F(ProjectTablesText, TheKeptProjectListConditionsAreRefusedForTheirServer) {
  for (const TKeptCondition& c : KeptProjectListConditions()) {
    try {
      CheckProjectListWhere(c.Where, c.Provider);
      ADD_FAILURE() << c.Name.toStdString() << " was taken";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), QX_ProjectListWhereRefused) << c.Name.toStdString();
    }
  }
}

TEST_F(ProjectTablesText, NewProjectParametersAreChecked) {
  auto db = TGClass_Database::CreateRoot();
  db->SetDatabaseName(QStringLiteral("DB1"));
  const struct {
    const char* ID;
    const char* Name;
    const char* Author;
    bool Extended;
    quint16 Message;  // 0: accepted
  } cases[] = {
      {"ABC12x", "Name", "Me", false, 2005}, {"ABC1234", "Name", "Me", false, 2005}, {"AB-123", "Name", "Me", false, 2005},
      {"ABC123", "   ", "Me", false, 2007},  {"ABC123", "   ", "Me", true, 5296},    {"ABC123", "Name", " ", false, 2008},
      {"ABC123", " Name", "Me", false, 0},
  };
  for (const auto& c : cases) {
    db->ForceExtendedProjectManager = c.Extended;
    auto params = TGClass_ProjectParams::CreateRoot();
    QString error;
    const bool ok = db->PRJMAN_PrepareProjectParams(*params, QString::fromLatin1(c.ID), QString::fromLatin1(c.Name),
                                                    QString::fromLatin1(c.Author), QStringLiteral("Al"),
                                                    QStringLiteral("R"), QStringLiteral("T"), QStringLiteral("C"),
                                                    QString(), QString(), QString(), QString(), error);
    EXPECT_EQ(ok, c.Message == 0) << c.ID << c.Name;
    EXPECT_EQ(error, c.Message ? ResStr(c.Message) : QString()) << c.ID << c.Name;
    if (ok) {
      EXPECT_EQ(params->GetPrjID(), QStringLiteral("ABC123"));
      EXPECT_EQ(params->PrjName(), QStringLiteral(" Name"));  // not trimmed
      EXPECT_EQ(params->PrjDatabaseName(), QStringLiteral("DB1"));
      EXPECT_EQ(params->PrjGUID().size(), 38);
      EXPECT_EQ(params->EnhancedProjectParams()->Count(), 0);
    }
  }
}

TEST_F(ProjectTablesText, GeneratedIdentifiersUseNoZ) {
  static const QRegularExpression pattern(QStringLiteral("^[0-9A-Y]{6}$"));
  for (double moment : {38353.0, 38353.0 + 1.0 / 86400.0, 45000.5, 47000.123, 60000.0, 99999.999}) {
    SetNowClock([moment] { return TDateTime(moment); });
    auto db = TGClass_Database::CreateRoot();
    auto params = TGClass_ProjectParams::CreateRoot();
    QString error;
    ASSERT_TRUE(db->PRJMAN_PrepareProjectParams(*params, QString(), QStringLiteral("N"), QStringLiteral("A"), QString(),
                                                QString(), QString(), QString(), QString(), QString(), QString(),
                                                QString(), error));
    EXPECT_TRUE(pattern.match(params->GetPrjID()).hasMatch()) << params->GetPrjID().toStdString();
  }
  SetNowClock(nullptr);
}

TEST_F(ProjectTablesText, AProjectRowHoldsItsColumnsAndADeleteOnlyTheIdentifier) {
  auto db = TGClass_Database::CreateRoot();
  auto structure = TGClass_TableStructure::CreateRoot();
  structure->AssignClass(SharedSystemStructures().GetSystemStructure(QStringLiteral("PRJMGR")));
  TGClass_FieldDefs* fields = structure->FieldDefs();
  fields->AddTextFieldDef(QStringLiteral("QUARLOGUID"), 38);  // an older table: the GUID before the extension
  fields->ExtendPrMgr_BraskE();
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjID(QStringLiteral("ABC123"));
  params->SetPrjName(QStringLiteral("Name"));
  params->SetPrjGUID(QStringLiteral("{G}"));
  params->SetPrjOptions(0x80000001u);
  params->SetPrjCreateDate(StoredDateToDate(QStringLiteral("03.02.2021")));
  for (const char* v : {"Report", "Title", "Client"}) params->EnhancedProjectParams()->AddString(QString::fromLatin1(v));

  TQXO_DF_DataRecord del;
  db->PRJMAN_ProjectRecord(tecmd_delete, *params, *fields, del);
  ASSERT_EQ(del.ColEntries.size(), 1u);
  EXPECT_EQ(del.GetStringValue(fields->FindFieldIndex(QStringLiteral("PRJ_ID"))), QStringLiteral("ABC123"));

  TQXO_DF_DataRecord ins;
  db->PRJMAN_ProjectRecord(tecmd_insert, *params, *fields, ins);
  auto at = [&](const char* c) { return ins.GetStringValue(fields->FindFieldIndex(QString::fromLatin1(c))); };
  EXPECT_EQ(at("PRJ_TYPE"), QStringLiteral("P"));
  EXPECT_EQ(at("PRJ_OPT"), QStringLiteral("2147483649"));
  EXPECT_EQ(at("PRJ_DATE"), QStringLiteral("03.02.2021"));
  EXPECT_EQ(at("QUARLOGUID"), QStringLiteral("{G}"));
  EXPECT_EQ(at("PRJ_REPORT"), QStringLiteral("Report"));
  EXPECT_EQ(at("PRJ_TITLE"), QStringLiteral("Title"));
  EXPECT_EQ(at("PRJ_CLIENT"), QStringLiteral("Client"));
  for (const char* c : {"PRJ_GEOPOS", "PRJ_RQCLNT", "PRJ_RQCONT", "PRJ_RQLTP"}) EXPECT_TRUE(at(c).isEmpty()) << c;
}

TEST_F(ProjectTablesText, ProjectNodeTextsFollowTheSettings) {
  auto db = TGClass_Database::CreateRoot();
  db->SetDatabaseName(QStringLiteral("DB1"));
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjID(QStringLiteral("ABC123"));
  params->SetPrjName(QStringLiteral("Name"));
  params->SetPrjAlias(QStringLiteral("Alias1"));
  params->SetPrjAuthor(QStringLiteral("Me"));
  params->SetPrjCreateDate(StoredDateToDate(QStringLiteral("03.02.2021")));
  for (int i = 1; i <= 10; ++i) params->EnhancedProjectParams()->AddString(QStringLiteral("E%1").arg(i));
  const QString section = QStringLiteral("DB1");
  EXPECT_EQ(db->PRJMAN_GetQOMNodeText(*params), QStringLiteral("Name"));
  for (auto [visual, text] : {std::pair{0, "ABC123"}, {2, "Alias1"}, {5, "Me"}, {6, "03.02.2021"}, {7, "Name"}}) {
    RegWriteInteger(QStringLiteral("Database"), section, QStringLiteral("ProjectListVisual"), visual);
    EXPECT_EQ(db->PRJMAN_GetQOMNodeText(*params), QString::fromLatin1(text)) << visual;
  }
  RegWriteString(QStringLiteral("Database"), section, QStringLiteral("VisualDefinition"), QStringLiteral("ID: Name (ExtInfo10/ExtInfo1)"));
  EXPECT_EQ(db->PRJMAN_GetQOMNodeText(*params), QStringLiteral("ABC123: Name (E10/E1)"));
}

TEST_F(ProjectTablesText, TheRootFolderOfAFileDatabaseReplacesTheMacro) {
  auto db = TGClass_Database::CreateRoot();
  db->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("FILE"));
  db->QXODatabase()->DatabaseSettings()->SetConnectionString(QStringLiteral("DriverID=SQLite;Database=/data/q/db.sqlite"));
  EXPECT_EQ(db->FILE_CheckDBRoot(QStringLiteral("$%dbroot$/docs/a.pdf")), QStringLiteral("/data/q/docs/a.pdf"));
  db->QXODatabase()->DatabaseSettings()->SetConnectionString(QStringLiteral("DriverID=PG;Server=h;Database=quarlo"));
  EXPECT_EQ(db->FILE_CheckDBRoot(QStringLiteral("$%DBROOT$/docs/a.pdf")), QStringLiteral("/docs/a.pdf"));
}

TEST_F(ProjectTablesText, TheProjectCollectionFindsItsItemsWhateverTheCase) {
  auto projects = TGClass_DatabaseProjects::CreateRoot();
  AddItemOf<TGClass_ProjectParams>(projects.get())->SetPrjID(QStringLiteral("ABC123"));
  AddItemOf<TGClass_ProjectParams>(projects.get())->SetPrjID(QStringLiteral("XYZ999"));
  ASSERT_NE(projects->FindProjectParams(QStringLiteral("xyz999")), nullptr);
  EXPECT_EQ(projects->FindProjectParams(QStringLiteral("xyz999"))->GetPrjID(), QStringLiteral("XYZ999"));
  EXPECT_EQ(projects->FindProjectParams(QStringLiteral("ABC12")), nullptr);
}

TEST_F(ProjectTablesText, AProjectManagerWithoutTableIsEmpty) {
  TQuarloProjectManager manager;
  manager.Initialize(nullptr);
  EXPECT_EQ(manager.Count(), 0);
  EXPECT_EQ(manager.GetProjectItemByIndex(-1), nullptr);
  EXPECT_EQ(manager.GetProjectItemByIndex(0), nullptr);
  TQuarloProjectItem item(0);
  item.SetValue(QStringLiteral("PRJ_NAME"), QStringLiteral("N"));
  item.SetValue(QStringLiteral("PRJ_NAME"), QString());
  EXPECT_TRUE(item.FieldValues().isEmpty());
}
}  // namespace
