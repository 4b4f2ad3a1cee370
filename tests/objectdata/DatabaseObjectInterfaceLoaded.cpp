// An object loaded from a project database, live on every test server, asks that database
// itself: the owner name of the connection, the read-only project and the right to delete,
// the registry's values, the archive-number count of its project with the number bound (a
// quote inside it included), and the SABIS edit mode of the connection.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "DBDataObjectLiveFixture.h"
#include "base/EXT_INIT.h"
#include "database/TG_DatabaseSettings.h"
#include "project/Quarlo.ObjectDatabase.h"

namespace {

// Gives each test four objects in two projects: AB0001 holds boreholes 5 and 6 and attachment 8,
// CD0002 holds borehole 7. Tests load one through Load(), then change project options or
// connection settings and ask the same object again.
class LiveLoadedObjectDatabase : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    // A skip or fatal failure in the base SetUp() only returns from that function, so it is
    // checked here before FDB is used.
    if (IsSkipped() || HasFatalFailure()) return;
    Type("ABDBHLUG", {{"HLUGSTM", 1, {"LONGNAME", "ARNUM", "TK25"}}});
    Type("GSANHA", {{"GSANHA", 1, {"LONGNAME", "XCOORD", "YCOORD"}}});
    Register(QStringLiteral("AB0001"), "ABDBHLUG", 5, QStringLiteral("Bohrung 5"));
    Row("HLUGSTM", QStringLiteral("AB0001"), 5, {QStringLiteral("LONGNAME"), QStringLiteral("ARNUM")},
        {QStringLiteral("Bohrung 5"), QStringLiteral("12")});
    Register(QStringLiteral("AB0001"), "ABDBHLUG", 6, QStringLiteral("Bohrung 6"));
    // The quote is part of the stored number, so a later match needs the value to arrive unchanged
    // in the query.
    Row("HLUGSTM", QStringLiteral("AB0001"), 6, {QStringLiteral("ARNUM")}, {QStringLiteral("O'Brien 1")});
    Register(QStringLiteral("CD0002"), "ABDBHLUG", 7, QStringLiteral("Bohrung 7"));
    Row("HLUGSTM", QStringLiteral("CD0002"), 7, {QStringLiteral("ARNUM")}, {QStringLiteral("77")});
    Register(QStringLiteral("AB0001"), "GSANHA", 8, QStringLiteral("Anhang 8"));
    Row("GSANHA", QStringLiteral("AB0001"), 8, {QStringLiteral("LONGNAME")}, {QStringLiteral("Anhang 8")});
    // The connection keeps the name of its login (as after a login with stored password).
    Settings()->SetUseStoredPassword(true);
    Settings()->SetUserName(QStringLiteral("geo_user"));
  }
  // Settings of the one connection behind FDB, so a change made here also reaches objects loaded
  // earlier.
  TGClass_DatabaseSettings* Settings() { return FDB->QXODatabase()->DatabaseSettings(); }
  // The object is created on FDB before its data is loaded; this is what GetDatabase() later
  // finds.
  TQuarloPtr<TGClass_QuarloObject> Load(const char* AProjectID, int AID) {
    TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(FDB);
    Access->OBJECT_LoadData(*FDB, *o, QLatin1String(AProjectID), AID);
    return o;
  }
  // Works on the entries of FDB's project list; an id that is not listed changes nothing and
  // reports nothing.
  void ProjectOptions(const char* AProjectID, quint32 AOptions) {
    for (TGClass_ProjectParams* p : ItemsOf<TGClass_ProjectParams>(FDB->ProjectList()))
      if (p->PrjID() == QLatin1String(AProjectID)) p->SetPrjOptions(AOptions);
  }
  // The connection's settings with that location-edit procedure.
  void EditProcedure(const char* AProcedure) {
    // A failed ASSERT leaves only this helper: the calling test goes on with the previous
    // settings.
    ASSERT_TRUE(FIniFolder.isValid());
    const QString ini = FIniFolder.filePath(QStringLiteral("settings.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("[LIVE]\r\nLocEditProc=") + AProcedure + "\r\n");
    // Closing flushes the buffered text, which must be on disk before TExtIniFile reads the same
    // path.
    file.close();
    Settings()->ReadFromConfigFile(TExtIniFile(ini), QStringLiteral("LIVE"), false);
  }

  // The directory and its ini file are removed with the fixture, so no test sees another's
  // settings.
  QTemporaryDir FIniFolder;
};

TEST_P(LiveLoadedObjectDatabase, TheLoadedObjectHasItsDatabaseOnItsOwnerChain) {
  TQuarloPtr<TGClass_QuarloObject> o = Load("AB0001", 5);
  ASSERT_EQ(o->GENDATA_GetLongName(), QStringLiteral("Bohrung 5"));
  ASSERT_TRUE(o->HasDatabase());
  EXPECT_EQ(o->GetDatabase(), static_cast<IQuarloObjectDatabase*>(FDB));
  // The user name was set as "geo_user"; the owner name is expected in upper case on all three
  // servers.
  EXPECT_EQ(o->GetObjectOwnerName(), QStringLiteral("GEO_USER"));
  EXPECT_EQ(o->LOCREG_GetFieldContent(QStringLiteral("LONGNAME")).toString(), QStringLiteral("Bohrung 5"));
  // An unknown field must raise an error, not pass for an empty value.
  EXPECT_THROW(o->LOCREG_GetFieldContent(QStringLiteral("NOSUCHFIELD")), EQuarloError);
}

TEST_P(LiveLoadedObjectDatabase, TheProjectRightsOfTheDatabaseApplyToTheObject) {
  ProjectOptions("CD0002", prjopt_IsReadOnly);
  ProjectOptions("AB0001", prjopt_NoObjectDelete);
  TQuarloPtr<TGClass_QuarloObject> readOnly = Load("CD0002", 7);
  EXPECT_TRUE(readOnly->GENDATA_ObjectReadOnly());
  EXPECT_TRUE(readOnly->GENDATA_ReadOnly());
  // Read-only alone denies deletion: CD0002 has no prjopt_NoObjectDelete.
  EXPECT_FALSE(readOnly->RUNTIME_CanDeleteFromDatabase());
  TQuarloPtr<TGClass_QuarloObject> free = Load("AB0001", 5);
  EXPECT_FALSE(free->GENDATA_ObjectReadOnly());
  EXPECT_FALSE(free->RUNTIME_CanDeleteFromDatabase()) << "the project forbids deleting";
  // The object is not loaded again, so the right has to be looked up at the time of the call.
  ProjectOptions("AB0001", 0);
  EXPECT_TRUE(free->RUNTIME_CanDeleteFromDatabase());
}

TEST_P(LiveLoadedObjectDatabase, TheArchiveNumberIsCountedInTheObjectsProjectWithTheNumberBound) {
  TQuarloPtr<TGClass_QuarloObject> o = Load("AB0001", 5);
  // Object 5 holds "12" and no other row of AB0001 does: with true its own row is left out, with
  // false it is counted and the check fails.
  EXPECT_TRUE(o->GENDATA_CHECK_HLUGARNUM(QStringLiteral("HLUGSTM"), true)) << "its own number only";
  EXPECT_FALSE(o->GENDATA_CHECK_HLUGARNUM(QStringLiteral("HLUGSTM"), false)) << "its own row counts";
  o->GENDATA_SetFieldContent(QStringLiteral("ARNUM"), QStringLiteral("O'Brien 1"), true, false);
  EXPECT_FALSE(o->GENDATA_CHECK_HLUGARNUM(QStringLiteral("HLUGSTM"), true)) << "object 6 has it";
  // Bound as one value, this text equals no stored ARNUM, so the number counts as free; as part of
  // the statement its quotes would alter the condition.
  o->GENDATA_SetFieldContent(QStringLiteral("ARNUM"), QStringLiteral("x' OR '1'='1"), true, false);
  EXPECT_TRUE(o->GENDATA_CHECK_HLUGARNUM(QStringLiteral("HLUGSTM"), true));
  // Object 7 holds 77, but in CD0002, so the count for AB0001 stays at zero.
  o->GENDATA_SetFieldContent(QStringLiteral("ARNUM"), QStringLiteral("77"), true, false);
  EXPECT_TRUE(o->GENDATA_CHECK_HLUGARNUM(QStringLiteral("HLUGSTM"), true)) << "77 is another project's";
  EXPECT_EQ(Rows(Table(QStringLiteral("HLUGSTM")), QStringLiteral("AB0001"), 6), 1);
}

TEST_P(LiveLoadedObjectDatabase, TheConnectionsEditProcedureGivesTheSABISMode) {
  TQuarloPtr<TGClass_QuarloObject> attachment = Load("AB0001", 8);
  TQuarloPtr<TGClass_QuarloObject> borehole = Load("AB0001", 5);
  EXPECT_FALSE(attachment->RUNTIME_LocEditSABIS()) << "no procedure configured";
  EditProcedure("sabis");
  EXPECT_TRUE(attachment->RUNTIME_LocEditSABIS());
  EXPECT_FALSE(attachment->RUNTIME_LocEditSABIS_SEP3()) << "only for ABDBSEP3";
  EXPECT_FALSE(borehole->RUNTIME_LocEditSABIS()) << "not an object type of that procedure";
  // WriteOnly truncates the ini file, so RAVO replaces the earlier entry and the loaded attachment
  // loses the mode.
  EditProcedure("RAVO");
  EXPECT_FALSE(attachment->RUNTIME_LocEditSABIS());
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveLoadedObjectDatabase,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         LiveServerName);

}  // namespace
