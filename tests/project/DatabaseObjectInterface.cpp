// The project database answers what its loaded objects ask, live on every test server: the
// connection's object owner and location-edit procedure, the registry's fields, the rights
// on a project, and counts and single values of a location table with every value bound
// (a quote inside a value stays part of the value); table and field names that are no SQL
// names are refused before any statement runs. Without a link it answers empty.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <tuple>

#include "LiveDatabaseTest.h"
#include "ProjectTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "database/TG_DatabaseSettings.h"
#include "project/Quarlo.ObjectDatabase.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"

namespace {

// Each test starts from the same data: a connection with an edit procedure and a user name, three
// listed projects with different rights, and one location table with five rows of two projects.
// The tests talk to the database through the interface its child objects use, and expect the five
// rows to be untouched at the end of the calls that carry quotes or foreign SQL.
class LiveObjectInterface : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    PrepareLive(false);
    if (IsSkipped()) return;
    // The location-edit procedure and the user name come from the connection's settings.
    ASSERT_TRUE(FIniFolder.isValid());
    const QString ini = FIniFolder.filePath(QStringLiteral("settings.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The section has to bear the name given to ReadFromConfigFile below, or the procedure would
    // not be found.
    file.write("[LIVE]\r\nLocEditProc=SABIS\r\n");
    file.close();
    Settings()->ReadFromConfigFile(TExtIniFile(ini), QStringLiteral("LIVE"), false);
    // The connection keeps the name of its login (as after a login with stored password).
    Settings()->SetUseStoredPassword(true);
    // The blanks and small letters are deliberate, for the owner name is expected trimmed and in
    // capitals. The name is set after the file is read, so that reading cannot replace it.
    Settings()->SetUserName(QStringLiteral(" geo_user "));
    Listed(QStringLiteral("AB0001"), QStringLiteral("{A1}"), 0);
    Listed(QStringLiteral("RO0001"), QStringLiteral("{R1}"), prjopt_IsReadOnly);
    Listed(QStringLiteral("ND0001"), QStringLiteral("{N1}"), prjopt_NoObjectDelete);
    // This full name is for the fixture's own statements. The methods under test get the logical
    // name LOC_HLUGSTM and have to arrive at the same table.
    FTable = Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_HLUGSTM"));
    Plain(QStringLiteral("CREATE TABLE ") + FTable +
          QStringLiteral(" (PRJ_ID VARCHAR(20), LOCID INTEGER, ARNUM VARCHAR(40))"));
    // Number 7 stands twice in AB0001 and once in CD0002, O'Brien 1 once in each. A count that
    // forgot the project would give 3 and 2 instead of 2 and 1.
    for (const auto& [project, id, number] :
         {std::tuple{"AB0001", 1, "7"}, std::tuple{"AB0001", 2, "O'Brien 1"}, std::tuple{"AB0001", 3, "7"},
          std::tuple{"CD0002", 1, "7"}, std::tuple{"CD0002", 2, "O'Brien 1"}})
      Link().ExecuteSQL(QStringLiteral("INSERT INTO ") + FTable + QStringLiteral(" (PRJ_ID, LOCID, ARNUM) VALUES (") +
                        Link().QXO_QuotedText(QLatin1String(project)) + u',' + QString::number(id) + u',' +
                        Link().QXO_QuotedText(QString::fromUtf8(number)) + u')');
  }
  TGClass_DatabaseSettings* Settings() { return FDB->QXODatabase()->DatabaseSettings(); }
  // The options are the bits that the questions about rights look at; 0 means a project without
  // restrictions.
  void Listed(const QString& AID, const QString& AGUID, quint32 AOptions) {
    auto p = TGClass_ProjectParams::CreateRoot();
    p->SetPrjID(AID);
    p->SetPrjGUID(AGUID);
    p->SetPrjOptions(AOptions);
    FDB->ProjectList()->CheckAddProjectParams(p.get());
  }
  // The database as a child object on its owner chain finds it.
  IQuarloObjectDatabase* Found() {
    // The child is made with the database as its owner and lives only until the return. The
    // pointer found through it belongs to the database and so stays valid; it stays null if no
    // owner offers the interface.
    TQuarloPtr<TGClass_ProjectParams> child = TGClass_ProjectParams::CreateRuntime(FDB);
    IQuarloObjectDatabase* database = nullptr;
    child->ParentSupports(database);
    return database;
  }
  // The rows of the project with that archive number, asked as the archive-number check asks.
  qint64 CountArchiveNumber(const QString& AProjectID, const QString& ANumber) {
    IQuarloObjectDatabase& database = *FDB;
    QVariantList bindings;
    // ProjectCondition appends the project id to the bindings itself. It must run before the
    // number is added, because the values are matched to the question marks by position: (PRJ_ID =
    // ?) AND ARNUM = ? takes the id first and the number second.
    QString where = database.ProjectCondition(AProjectID, bindings);
    where = (where.isEmpty() ? QString() : u'(' + where + QStringLiteral(") AND ")) + QStringLiteral("ARNUM = ?");
    bindings << ANumber;
    return database.CountTableRows(QStringLiteral("LOC_HLUGSTM"), where, bindings);
  }
  // Counts with a statement of its own and not through CountTableRows, so it can bear witness
  // about the methods under test.
  qint64 AllRows() { return Values(QStringLiteral("SELECT COUNT(*) FROM ") + FTable).value(0).toLongLong(); }

  QTemporaryDir FIniFolder;
  QString FTable;
};

TEST_P(LiveObjectInterface, AChildOfTheDatabaseFindsItOnItsOwnerChain) {
  IQuarloObjectDatabase* database = Found();
  ASSERT_NE(database, nullptr);
  // The interface is only one part of the object and may have another address than the object
  // itself, so the cast goes back to the class before comparing.
  EXPECT_EQ(dynamic_cast<TGClass_Database*>(database), FDB);
}

TEST_P(LiveObjectInterface, TheConnectionGivesTheOwnerAndTheEditProcedure) {
  IQuarloObjectDatabase& database = *Found();
  // Set as geo_user with a blank on either side, returned trimmed and in capitals.
  EXPECT_EQ(database.ConnectionObjectOwnerName(), QStringLiteral("GEO_USER"));
  EXPECT_EQ(database.LocationEditProcedure(), QStringLiteral("SABIS"));
  Settings()->SetUserName(QString());
  EXPECT_EQ(database.ConnectionObjectOwnerName(), QString()) << "no name of the connection: none";
}

TEST_P(LiveObjectInterface, TheRegistryStructureAndTheProjectRightsAnswer) {
  IQuarloObjectDatabase& database = *Found();
  EXPECT_TRUE(database.LocRegHasField(QStringLiteral("LONGNAME")));
  EXPECT_TRUE(database.LocRegHasField(QStringLiteral("longname")));
  EXPECT_FALSE(database.LocRegHasField(QStringLiteral("NOSUCHFIELD")));
  EXPECT_FALSE(database.LocRegHasField(QString()));
  EXPECT_TRUE(database.ProjectIsReadOnly(QStringLiteral("RO0001")));
  EXPECT_FALSE(database.ProjectIsReadOnly(QStringLiteral("AB0001")));
  EXPECT_TRUE(database.CanDeleteObjects(QStringLiteral("AB0001")));
  EXPECT_FALSE(database.CanDeleteObjects(QStringLiteral("ND0001")));
  // RO0001 has only the read-only option and not the one against deleting: being read-only is
  // enough to refuse the deletion of objects.
  EXPECT_FALSE(database.CanDeleteObjects(QStringLiteral("RO0001")));
}

TEST_P(LiveObjectInterface, TheProjectConditionBindsTheProjectID) {
  IQuarloObjectDatabase& database = *FDB;
  // A value already in the list must stay in front, since a caller may have written conditions of
  // its own before this one.
  QVariantList bindings{QStringLiteral("before")};
  EXPECT_EQ(database.ProjectCondition(QStringLiteral("AB0001"), bindings), QStringLiteral("PRJ_ID = ?"));
  EXPECT_EQ(bindings, (QVariantList{QStringLiteral("before"), QStringLiteral("AB0001")}));
  QVariantList none;
  // Without a project id there is neither a condition nor a value. Adding one without the other
  // would shift all later values against their question marks.
  EXPECT_EQ(database.ProjectCondition(QString(), none), QString());
  EXPECT_TRUE(none.isEmpty());
}

TEST_P(LiveObjectInterface, CountsAndValuesOfALocationTableKeepEveryValueBound) {
  IQuarloObjectDatabase& database = *FDB;
  EXPECT_EQ(CountArchiveNumber(QStringLiteral("AB0001"), QStringLiteral("7")), 2);
  EXPECT_EQ(CountArchiveNumber(QStringLiteral("AB0001"), QStringLiteral("O'Brien 1")), 1);
  EXPECT_EQ(CountArchiveNumber(QStringLiteral("AB0001"), QStringLiteral("x' OR '1'='1")), 0);
  EXPECT_EQ(CountArchiveNumber(QStringLiteral("NEW001"), QStringLiteral("7")), 0);
  // A project id with a quote is a value too.
  EXPECT_EQ(CountArchiveNumber(QStringLiteral("AB0001' OR PRJ_ID <> '"), QStringLiteral("7")), 0);
  EXPECT_EQ(database.CountTableRows(QStringLiteral("LOC_HLUGSTM"), QString(), {}), 5) << "no condition: every row";

  EXPECT_EQ(database
                .SelectSingleValue(QStringLiteral("LOC_HLUGSTM"), QStringLiteral("ARNUM"),
                                   QStringLiteral("PRJ_ID = ? AND LOCID = ?"), {QStringLiteral("CD0002"), 2})
                .toString(),
            QStringLiteral("O'Brien 1"));
  // Two rows carry this number, one in each project, but both have LOCID 2. The expected value
  // therefore does not depend on which row the server returns first.
  EXPECT_EQ(database
                .SelectSingleValue(QStringLiteral("LOC_HLUGSTM"), QStringLiteral("LOCID"), QStringLiteral("ARNUM = ?"),
                                   {QStringLiteral("O'Brien 1")})
                .toInt(),
            2);
  // No row has LOCID 99. The invalid value lets a caller tell a missing row from a row that was
  // found.
  const QVariant missing = database.SelectSingleValue(QStringLiteral("LOC_HLUGSTM"), QStringLiteral("ARNUM"),
                                                      QStringLiteral("LOCID = ?"), {99});
  EXPECT_FALSE(missing.isValid()) << "no row: an invalid value";
  EXPECT_EQ(AllRows(), 5);
}

TEST_P(LiveObjectInterface, NamesThatAreNoSQLNamesAreRefusedBeforeAnyStatement) {
  IQuarloObjectDatabase& database = *FDB;
  // Table and field names cannot be bound like values, so they have to be checked as names. The
  // first would carry a second statement, the last would cut off the condition with a comment, and
  // an empty name is refused as well.
  for (const QString& table : {QStringLiteral("LOC_HLUGSTM; DELETE FROM QUARLO_LOC_HLUGSTM"), QString(),
                               QStringLiteral("LOC_HLUGSTM WHERE 1=0 --")})
    EXPECT_THROW(database.CountTableRows(table, QString(), {}), EQuarloError) << table.toStdString();
  // Even the star is refused, although it is valid in a SELECT, because the method returns the
  // value of one named field.
  for (const QString& field : {QStringLiteral("ARNUM FROM QUARLO_LOC_HLUGSTM; DELETE"), QStringLiteral("*"),
                               QString()})
    EXPECT_THROW(database.SelectSingleValue(QStringLiteral("LOC_HLUGSTM"), field, QString(), {}), EQuarloError)
        << field.toStdString();
  // The refused texts contained a DELETE on this very table, so the full count shows that none of
  // it was run.
  EXPECT_EQ(AllRows(), 5);
  // A table that does not exist is an error of the statement, reported as such.
  EXPECT_THROW(database.CountTableRows(QStringLiteral("LOC_NOSUCH"), QString(), {}), EQuarloError);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectInterface,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });

TEST(DatabaseObjectInterface, ADatabaseWithoutLinkAnswersEmpty) {
  // This test has no fixture to prepare anything, so the classes are registered here before the
  // first object is created.
  RegisterProjectTestClasses();
  TQuarloPtr<TGClass_Database> db = TGClass_Database::CreateRoot();
  IQuarloObjectDatabase& database = *db;
  EXPECT_EQ(database.ConnectionObjectOwnerName(), QString());
  EXPECT_EQ(database.LocationEditProcedure(), QString());
  EXPECT_FALSE(database.LocRegHasField(QStringLiteral("LONGNAME")));
  EXPECT_FALSE(database.ProjectIsReadOnly(QStringLiteral("AB0001")));
  // The questions above have an empty answer to give, but a count of 0 would look like an empty
  // table. Without a link, counting and selecting therefore raise an error.
  EXPECT_THROW(database.CountTableRows(QStringLiteral("LOC_HLUGSTM"), QString(), {}), EQuarloError);
  EXPECT_THROW(database.SelectSingleValue(QStringLiteral("LOC_HLUGSTM"), QStringLiteral("ARNUM"), QString(), {}),
               EQuarloError);
}

}  // namespace
