/*
 * Runs queries against a real server through the application's own path. SetUp puts the connection
 * string into an in-memory registry, lets the application find the database "LIVE" there, opens
 * it, has the system tables checked and then adds rows and the BOHR definition. The helpers after
 * that write SQL through the open link or build query objects in memory. They rely on FDB, so the
 * ones that touch the database work only once SetUp has found it.
 */
#pragma once
// A small project database on each throwaway server for the query runs: the location
// registry with four locations of two projects, the object-type table BOHR (DEPTH, NOTE)
// of the object type "BOHRUNG" registered in the database's definitions, and the query
// library registered (its runner and open hooks installed).
#include <gtest/gtest.h>

#include <memory>

#include "QueryTestSupport.h"
#include "base/EXT_INIT.h"
#include "database/DatabaseTestSupport.h"
#include "database/QXO_BASE.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

class LiveQueryTest : public ::testing::TestWithParam<TTestServer> {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterQueryClasses();
    QuarloUIBridge().Reset();
    FTestDB = std::make_unique<TTestDatabase>(GetParam());
    // The skip leaves SetUp here and the test body does not run, but TearDown still does; it then
    // resets an FApp that is still null, which does nothing.
    if (!FTestDB->Available()) GTEST_SKIP() << FTestDB->SkipReason();
    // The in-memory store must be in place before the write below, or the "LIVE" entry would go to
    // whatever registry was set before.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    RegWriteString(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("FireDACConnection"),
                   FTestDB->ConnectionString());
    FApp = TGClass_QuarloApplication::CreateRoot();
    FApp->GetDatabases()->InitConfigDataBases();
    // The name is the section written to the registry above; the two must stay the same.
    FDB = FApp->GetDatabases()->FindDataBase(QStringLiteral("LIVE"));
    ASSERT_NE(FDB, nullptr);
    FDB->QXODatabase()->QXO_OpenConfigDataBase(true);
    ASSERT_TRUE(FDB->IsOpen());
    // The fixture creates only the BOHR table itself, so LOC_LOCREG has to exist after this call
    // for the inserts below to work.
    FDB->STRUCTURE_CheckSystemTables(true);
    // Location numbers restart in each project, so a join needs PRJ_ID and LOCID: with both, the
    // three BOHR rows below give 3 matches, with LOCID alone 5. Location 3 has an empty name and
    // no BOHR row.
    Location("P00001", 1, "Alpha", "BOHRUNG");
    Location("P00001", 2, "Beta", "BOHRUNG");
    Location("P00001", 3, "", "BOHRUNG");
    Location("P00002", 1, "Gamma", "PEGEL");
    TQXO_DF_TabDef defs;
    defs.Add({QStringLiteral("PRJ_ID"), quardft_Text, 6, 0, ftString, 0});
    defs.Add({QStringLiteral("LOCID"), quardft_Int, 10, 0, ftInteger, 0});
    defs.Add({QStringLiteral("DEPTH"), quardft_Double, 20, 0, ftFloat, 0});
    defs.Add({QStringLiteral("NOTE"), quardft_Text, 60, 0, ftString, 0});
    // One table under three names: QUARLO_LOC_BOHR on the server, LOC_BOHR for Table and Rows,
    // BOHR in the definitions.
    Link().CreateTableInDB(defs, QStringLiteral("QUARLO_LOC_BOHR"));
    Exec("INSERT INTO " + Table("LOC_BOHR") + " (PRJ_ID, LOCID, DEPTH, NOTE) VALUES ('P00001', 1, 12.5, 'sand')");
    Exec("INSERT INTO " + Table("LOC_BOHR") + " (PRJ_ID, LOCID, DEPTH, NOTE) VALUES ('P00001', 2, 30, 'clay')");
    // The doubled apostrophe stores it's, a value that a query has to quote again when it compares
    // with it.
    Exec("INSERT INTO " + Table("LOC_BOHR") + " (PRJ_ID, LOCID, DEPTH, NOTE) VALUES ('P00002', 1, 7, 'it''s')");
    TGClass_ObjectTypeDefinitions* otd = FDB->ObjectTypeDefinitions();
    // This only describes the table created above, so the field names must match its columns.
    TGClass_TableStructure* bohr = otd->AddCoreTableStructure(QStringLiteral("BOHR"));
    bohr->Description()->SetTab_Type(1);
    bohr->FieldDefs()->AddIntFieldDef(QStringLiteral("LOCID"), QStringLiteral("Location number"));
    bohr->FieldDefs()->AddDoubleFieldDef(QStringLiteral("DEPTH"), QStringLiteral("Depth"));
    bohr->FieldDefs()->AddTextFieldDef(QStringLiteral("NOTE"), 60, QStringLiteral("Note"));
  }
  void TearDown() override {
    // The application with its open database goes before the test database it is connected to; FDB
    // points into it and is not to be used afterwards.
    FApp.reset();
    FTestDB.reset();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    ResetDatabaseQueryHooks();
  }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  QString Table(const char* ALogical) { return Link().QXO_GetSchemaPrefixTabName(QString::fromLatin1(ALogical)); }
  void Exec(const QString& ASQL) { Link().ExecuteSQL(ASQL); }
  void Location(const char* APrj, int AID, const char* AName, const char* AType) {
    // INVID is project, number padded to four digits and six zeros: P00001 and 2 give
    // P000010002000000.
    const QString invid = QString::fromLatin1(APrj) + QStringLiteral("%1").arg(AID, 4, 10, QChar(u'0')) +
                          QStringLiteral("000000");
    // The texts go into the statement as they are, so an apostrophe in AName must come doubled.
    // The name fills both name columns, and the coordinates follow from AID alone: location 1 of
    // either project lies at 1001, 2001.
    Exec(QStringLiteral("INSERT INTO ") + Table("LOC_LOCREG") +
         QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, LONGNAME, SHORTNAME, XCOORD, YCOORD) VALUES "
                        "('%1', %2, '%3', '%4', '%5', '%5', %6, %7)")
             .arg(QString::fromLatin1(APrj))
             .arg(AID)
             .arg(QString::fromLatin1(AType), invid, QString::fromLatin1(AName))
             .arg(1000 + AID)
             .arg(2000 + AID));
  }
  int Rows(const char* ALogical) { return Link().GetRecordCount(QStringLiteral("QUARLO_") + QLatin1String(ALogical), QStringLiteral("*"), QString()); }

  // A location query with one single query of that type over the tables.
  TQuarloPtr<TGClass_GQQuery> JoinQuery(TGQ_SingleQueryType AType, const QStringList& ATables,
                                        TGQ_QueryResultType AResult = gqqrt_loc) {
    TQuarloPtr<TGClass_GQQuery> q = TGClass_GQQuery::CreateRoot();
    q->SetQueryResultType(AResult);
    AddJoin(q.get(), AType, ATables);
    return q;
  }
  TGClass_GQSingleQuery* AddJoin(TGClass_GQQuery* AQuery, TGQ_SingleQueryType AType, const QStringList& ATables,
                                 TGClass_GQSingleQueries* AList = nullptr) {
    // With AList the join goes into that list, for instance a nested one, and AQuery is not
    // touched; without it, AQuery must not be null.
    TGClass_GQSingleQuery* s = (AList ? AList : AQuery->SingleQueries())->AddQuery();
    s->SetQueryType(AType);
    for (const QString& t : ATables) s->Tables()->AddTable(t);
    return s;
  }
  QStringList ObjectIDs(TGClass_GQQuery* AQuery) {
    QStringList ids;
    for (int i = 0; i < AQuery->ObjectCount(); ++i) ids << AQuery->ObjectAt(i)->ObjectIdent();
    // Servers may return rows in any order, so the identifiers are sorted as text; duplicates stay
    // and show up in a comparison.
    ids.sort();
    return ids;
  }

  // Members are destroyed in reverse order, so FApp goes before FTestDB even without TearDown.
  std::unique_ptr<TTestDatabase> FTestDB;
  TQuarloPtr<TGClass_QuarloApplication> FApp;
  TGClass_Database* FDB = nullptr;
};

inline std::string LiveQueryServerName(const ::testing::TestParamInfo<TTestServer>& i) {
  return TestServerName(i.param);
}
// Expands to two arguments, the servers and the naming function, and so fits as the end of
// INSTANTIATE_TEST_SUITE_P.
#define QUARLO_QUERY_SERVERS \
  ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveQueryServerName
