// The object registry of a project database live on every test server: the registry cache
// filled per project, single rows, the project key of a project without GUID, the numbering
// and coordinate look-ups, the data-sequence check and repair, and the projects of the
// database (needed, created, their locations, the workflow information).
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <limits>

#include "LiveDatabaseTest.h"
#include "ProjectTestSupport.h"
#include "base/Clock.h"
#include "base/Quarlo.Zip.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "database/DatabaseTestSupport.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "support/ProgressDouble.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_GUIDCopy.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "tables/TG_TableDescription.h"

namespace {
// Whole days plus 36 seconds as a fraction of a day of 86400 seconds. Project ids are generated
// from the clock, so the expected ids in the creation tests depend on this value.
constexpr double kFixedMoment = 38353.0 + 36.0 / 86400.0;  // project identifier "110000"

// Opens the database with its system tables created and the clock standing still. The helpers
// write registry rows with plain SQL, past the object cache, so that a test can tell what was read
// from the database and what came from the cache.
class LiveObjectRegistry : public LiveDatabaseTest {
 protected:
  void SetUp() override {
    OpenLive(QStringLiteral("LIVE"));
    if (IsSkipped()) return;
    ASSERT_TRUE(FDB->IsOpen());
    // The tests insert straight into the system tables, so these have to exist first; the next
    // line stops the test if they do not.
    FDB->STRUCTURE_CheckSystemTables(true);
    ASSERT_FALSE(FDB->INFO_IsEmptyDatabase());
    SetNowClock([] { return TDateTime(kFixedMoment); });
  }
  // Test bodies install hooks that capture their own locals by reference. Those locals are gone by
  // now, so the hooks are removed before the database is closed.
  void TearDown() override {
    SetNowClock(nullptr);
    SetDatabaseOpenHooks({});
    CloseLive();
  }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  QString Table(const char* ALogical) { return Link().QXO_GetSchemaPrefixTabName(QString::fromLatin1(ALogical)); }
  void Exec(const QString& ASQL) { Link().ExecuteSQL(ASQL); }
  // Gives the text as an SQL literal. Object() and the archive-number test build their statements
  // as text and need it for their string values.
  QString Q(const QString& AText) { return Link().QXO_QuotedText(AText); }
  // A listed project (GUID may be empty).
  void List(const char* AID, const char* AGUID) {
    // Adds to the in-memory list and writes no row; whether a project is listed and whether it has
    // objects are set up separately.
    auto* p = AddItemOf<TGClass_ProjectParams>(FDB->ProjectList());
    p->SetPrjID(QString::fromLatin1(AID));
    p->SetPrjGUID(QString::fromLatin1(AGUID));
  }
  // One registry row; the INVID from project id and number unless given.
  void Object(const QString& APrj, int AID, const QString& AGUID, int AOpt = 0, double AX = 0, double AY = 0,
              const QString& ALongName = QString(), const QString& AINVID = QString()) {
    // Object 17 of AB0001 gets "AB0001" "0017" "000000". Tests pass an INVID of their own where
    // its number should be unreadable or differ from LOCID.
    const QString invid =
        AINVID.isEmpty() ? APrj + QStringLiteral("%1").arg(AID, 4, 10, QChar(u'0')) + QStringLiteral("000000") : AINVID;
    // PHYSFILE holds the date that is read back as the creation date. Coordinates are written in
    // 'f' format with four decimals: the default format keeps six significant digits and would
    // turn 3500000.25 into 3.5e+06. The last four texts go into one arg() call, so a %1 inside a
    // name is not taken for a placeholder.
    Exec(QStringLiteral("INSERT INTO ") + Table("LOC_LOCREG") +
         QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, XCOORD, YCOORD, LONGNAME, PHYSFILE, ProjectGUID) "
                        "VALUES (%1, %2, 'BOHRUNG', %3, %4, %5, %6, %7, '01.02.2024', %8)")
             .arg(Q(APrj))
             .arg(AID)
             .arg(Q(invid))
             .arg(AOpt)
             .arg(QString::number(AX, 'f', 4), QString::number(AY, 'f', 4), Q(ALongName), Q(AGUID)));
  }
  int RegistryRows() { return Link().GetRecordCount(QStringLiteral("QUARLO_LOC_LOCREG"), QStringLiteral("*"), QString()); }
  // A table of the test with the columns given, registered in the definitions with that type.
  void DataTable(const char* ADesc, quint16 AType, const QList<TQXO_DF_FldEntry>& AFields) {
    // Creates the physical table and registers its descriptor with the type. The definition gets
    // no fields here; a test that needs them has to add them.
    TQXO_DF_TabDef defs;
    for (const TQXO_DF_FldEntry& f : AFields) defs.Add(f);
    Link().CreateTableInDB(defs, QStringLiteral("QUARLO_LOC_") + QString::fromLatin1(ADesc));
    FDB->ObjectTypeDefinitions()->AddCoreTableStructure(QString::fromLatin1(ADesc))->Description()->SetTab_Type(AType);
  }
  static TQXO_DF_FldEntry Text(const char* AName, int ALen = 40) {
    // The length is stored in a quint8, so 255 is the largest that fits.
    return {QString::fromLatin1(AName), quardft_Text, quint8(ALen), 0, ftString, 0};
  }
  static TQXO_DF_FldEntry Int(const char* AName, qint32 AOpt = 0) {
    return {QString::fromLatin1(AName), quardft_Int, 10, AOpt, ftInteger, 0};
  }
  // A statement with bound values on the test's connection.
  void Bound(const QString& ASQL, const QVariantList& AValues) {
    // Used for values that cannot stand in the SQL text, such as blobs and typed NULLs. A failed
    // ASSERT leaves this helper only; the calling test goes on, marked as failed.
    QSqlQuery q(Link().NativeFDConnection());
    ASSERT_TRUE(q.prepare(ASQL)) << q.lastError().text().toStdString();
    for (const QVariant& v : AValues) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
  QList<QVariantList> Rows(const QString& ASQL) { return TGClass_Database::SelectBound(Link(), ASQL, {}).Rows; }
};

// The first request for an object reads its whole project into the cache; what the bulk read left
// out is fetched row by row. Deleting the rows and later dropping the table shows which answers
// come without a query.
TEST_P(LiveObjectRegistry, AProjectIsReadInBulkOnceAndSingleRowsOnDemand) {
  List("AB0001", "{A1}");
  // The options differ on purpose: 17 has 2 and must not be deletable, 19 has 1 and must be
  // read-only.
  Object(QStringLiteral("AB0001"), 17, QStringLiteral("{A1}"), 2);
  Object(QStringLiteral("AB0001"), 18, QStringLiteral("{A1}"));
  // An object whose INVID holds no number is left out of the bulk read.
  Object(QStringLiteral("AB0001"), 19, QStringLiteral("{A1}"), 1, 0, 0, QString(), QStringLiteral("AB00010000000000"));
  TObjectLOCRegistryItem* item = FDB->OBJECT_LOCRegistryItemNeeded(QStringLiteral("AB0001"), 17);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ObjectID(), 17);
  EXPECT_EQ(item->ObjectType(), QStringLiteral("BOHRUNG"));
  EXPECT_EQ(item->CreaDate(), QStringLiteral("01.02.2024"));  // from PHYSFILE
  EXPECT_FALSE(item->CanDeleteObject());
  // The cache is keyed by the project's GUID, not by its id.
  EXPECT_TRUE(FDB->ObjectRegistry()->HasProject(QStringLiteral("{A1}")));
  // The INVID of object 19 has letters O... in no place a number can be read from, so the bulk
  // read passed it over; the look-up in the cache finds nothing.
  EXPECT_EQ(FDB->ObjectRegistry()->FindObjectLOCRegistryItem(QStringLiteral("{A1}"), QStringLiteral("AB0001"), 19),
            nullptr);
  // The single row of object 19 is read by its number and cached.
  TObjectLOCRegistryItem* single = FDB->OBJECT_LOCRegistryItemNeeded(QStringLiteral("AB0001"), 19);
  ASSERT_NE(single, nullptr);
  EXPECT_TRUE(single->ObjectReadOnly());
  // With the rows gone, the bulk read's items still answer without a query.
  Exec(QStringLiteral("DELETE FROM ") + Table("LOC_LOCREG"));
  // Asked by INVID this time: the project id and the number 18 are taken from the text.
  EXPECT_EQ(FDB->OBJECT_LOCRegistryItemNeeded(QStringLiteral("AB00010018000000"))->ObjectID(), 18);
  EXPECT_EQ(FDB->OBJECT_GetObjectTypeDesc(QStringLiteral("AB0001"), 19), QStringLiteral("BOHRUNG"));
  // A missing row names the number.
  try {
    FDB->OBJECT_LOCRegistryItemNeeded(QStringLiteral("AB0001"), 20);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 2025);
    EXPECT_EQ(e.Message(), QStringLiteral("The object with the ID: 20 could not be found."));
  }
  // The failed request leaves no entry behind for object 20.
  EXPECT_EQ(FDB->ObjectRegistry()->FindObjectLOCRegistryItem(QStringLiteral("{A1}"), QStringLiteral("AB0001"), 20),
            nullptr);
  // An INVID that names no object reads nothing, even without the registry table.
  FDB->TABLE_DropInDB(QStringLiteral("QUARLO_LOC_LOCREG"));
  // "XXXX" is no object number, so null comes back before a query is made. With the table dropped,
  // a query would raise.
  EXPECT_EQ(FDB->OBJECT_LOCRegistryItemNeeded(QStringLiteral("AB0001XXXX000000")), nullptr);
  EXPECT_EQ(FDB->OBJECT_GetObjectTypeDesc(QStringLiteral("AB0001XXXX000000")), QString());
}

TEST_P(LiveObjectRegistry, BoundSelectsGiveTheirRowsAndErrorsAndKeepTheKeptReads) {
  Object(QStringLiteral("AB0001"), 17, QStringLiteral("{A1}"));
  Object(QStringLiteral("AB0001"), 18, QStringLiteral("{A1}"));
  Object(QStringLiteral("CD0002"), 19, QStringLiteral("{C2}"));
  const QString registry = Table("LOC_LOCREG");
  // Whether statements are kept depends on the server, so the counts below are checked in both
  // cases or only where they apply.
  const bool keeps = Link().QXO_KeepsReadStatements();
  // A read kept before: a bound select leaves it kept.
  QStringList columns;
  QList<QVariantList> kept;
  // Puts one statement among the kept ones where the server keeps them. The bound selects that
  // follow have to add to it, not replace it.
  Link().QXO_ReadBoundRows(QStringLiteral("SELECT LOCID FROM ") + registry + QStringLiteral(" WHERE LOCID = ?"), {19},
                           columns, kept);
  ASSERT_EQ(kept.size(), 1);
  const size_t keptBefore = Link().KeptStatementCount();
  EXPECT_EQ(keptBefore, keeps ? 1u : 0u);
  const QString select = QStringLiteral("SELECT LOCID, LOCTYPE FROM ") + registry +
                         QStringLiteral(" WHERE PRJ_ID = ? ORDER BY LOCID");
  int prepares = 0;
  // Counts how often a statement is prepared during the two passes. It captures a local and is
  // removed right after the loop, so later statements are not counted.
  Link().OnPrepareStatement = [&](const QString&) { ++prepares; };
  for (int pass = 0; pass < 2; ++pass) {
    const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(Link(), select, {QStringLiteral("AB0001")});
    ASSERT_EQ(rows.Columns.size(), 2);
    // Compared in upper case because servers differ in the case of column names; PostgreSQL folds
    // unquoted names to lower case.
    EXPECT_EQ(rows.Columns[0].toUpper(), QStringLiteral("LOCID"));
    EXPECT_EQ(rows.Columns[1].toUpper(), QStringLiteral("LOCTYPE"));
    ASSERT_EQ(rows.Rows.size(), 2);
    EXPECT_EQ(rows.Rows[0][0].toInt(), 17);
    EXPECT_EQ(rows.Rows[1][0].toInt(), 18);
    EXPECT_EQ(rows.Rows[1][1].toString(), QStringLiteral("BOHRUNG"));
  }
  Link().OnPrepareStatement = nullptr;
  if (keeps) {
    EXPECT_EQ(prepares, 1);  // the second pass ran the kept statement
    EXPECT_EQ(Link().KeptStatementCount(), keptBefore + 1);
  }
  // A statement that does not prepare fails with the driver's text, as a new query's (the
  // PostgreSQL driver's text names its own statement, another one each time).
  const QString bad = QStringLiteral("SELECT NOSUCHCOLUMN FROM ") + registry + QStringLiteral(" WHERE PRJ_ID = ?");
  QString driverText;
  {
    QSqlQuery q(Link().NativeFDConnection());
    // Left empty where statements are not kept or the driver accepts the statement. Then the check
    // for the column name below stands alone.
    if (keeps && !q.prepare(bad)) driverText = q.lastError().text();
  }
  try {
    TGClass_Database::SelectBound(Link(), bad, {QStringLiteral("AB0001")});
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    if (!driverText.isEmpty()) {
      EXPECT_TRUE(e.Message().contains(driverText)) << e.Message().toStdString();
    }
    EXPECT_TRUE(e.Message().contains(u"NOSUCHCOLUMN", Qt::CaseInsensitive)) << e.Message().toStdString();
  }
  // A write with values still runs as before.
  TGClass_Database::SelectBound(Link(), QStringLiteral("UPDATE ") + registry + QStringLiteral(" SET LONGNAME = ? WHERE LOCID = 19"),
                                {QStringLiteral("renamed")});
  // value(0) gives a default for a missing entry, so an absent row fails the comparison instead of
  // reading past the end.
  EXPECT_EQ(Rows(QStringLiteral("SELECT LONGNAME FROM ") + registry + QStringLiteral(" WHERE LOCID = 19")).value(0).value(0).toString(),
            QStringLiteral("renamed"));
}

// The third row has LOCID 3, but its INVID carries number 1. The bulk read takes the number from
// the INVID and so meets object 1 twice.
TEST_P(LiveObjectRegistry, AnObjectRegisteredTwiceLeavesNoHalfReadProject) {
  List("AB0001", "{A1}");
  Object(QStringLiteral("AB0001"), 1, QStringLiteral("{A1}"));
  Object(QStringLiteral("AB0001"), 2, QStringLiteral("{A1}"));
  // A second row of object 1 under another INVID with the same number.
  Object(QStringLiteral("AB0001"), 3, QStringLiteral("{A1}"), 0, 0, 0, QString(), QStringLiteral("AB00010001000001"));
  try {
    FDB->OBJECT_ReadProjectLOCREG(QStringLiteral("AB0001"));
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_ObjectRegistryDuplicateItem);
  }
  // The project must not count as read after the error, or later requests would be answered from
  // an incomplete cache.
  EXPECT_FALSE(FDB->ObjectRegistry()->HasProject(QStringLiteral("{A1}")));
}

TEST_P(LiveObjectRegistry, ASingleRowCanBeSelectedByINVID) {
  Object(QStringLiteral("P00001"), 4, QStringLiteral("{P}"), 3, 12.5, 7.25, QStringLiteral("Well 4"));
  TObjectLOCRegistry r;
  // A value from before the call, which the row's GUID {P} has to replace.
  r.ProjectGUID = QStringLiteral("kept");
  // The number 99 fits no row: a given INVID decides, and LOCID comes back as the row's own 4.
  FDB->OBJECT_ReadLOCREG(QStringLiteral("P00001"), 99, r, QStringLiteral("P00001" "0004000000"));
  EXPECT_EQ(r.LOCID, 4);  // the row's number when selected by INVID
  EXPECT_EQ(r.PRJ_ID, QStringLiteral("P00001"));
  EXPECT_EQ(r.OPT_PARAM, 3);
  EXPECT_DOUBLE_EQ(r.XCOORD, 12.5);
  EXPECT_DOUBLE_EQ(r.YCOORD, 7.25);
  EXPECT_EQ(r.LONGNAME, QStringLiteral("Well 4"));
  EXPECT_EQ(r.CREADATE, QStringLiteral("01.02.2024"));
  EXPECT_EQ(r.ProjectGUID, QStringLiteral("{P}"));
  // An INVID with an apostrophe is a value, not SQL.
  EXPECT_EQ(MessageOf([&] { FDB->OBJECT_ReadLOCREG(QStringLiteral("P00001"), 5, r, QStringLiteral("x' OR '1'='1")); }),
            QStringLiteral("The object with the ID: 5 could not be found."));
  auto table = TGClass_Table::CreateRoot();
  FDB->OBJECT_ReadREGTable(QStringLiteral("LOC_LOCREG"), *table, QStringLiteral("P00001"), 4,
                           rtcoo(rtcoo_ExpandStructure), QString());
  EXPECT_EQ(table->RecordCount(), 1);
}

// A project without a GUID is cached under its id. With the empty GUID as key, PA0001 and PB0002
// would share one entry and get each other's objects.
TEST_P(LiveObjectRegistry, AProjectWithoutGUIDIsReadByItsIdOnly) {
  // PB0002 is listed without a GUID, PA0001 not at all; both have rows with an empty GUID.
  List("PB0002", "");
  Object(QStringLiteral("PA0001"), 3, QString());
  Object(QStringLiteral("PB0002"), 1, QString(), 0, 0, 0, QStringLiteral("of PB0002"));
  EXPECT_EQ(FDB->OBJECT_RegistryProjectKey(QStringLiteral("PA0001")), QStringLiteral("PA0001"));
  ASSERT_NE(FDB->OBJECT_LOCRegistryItemNeeded(QStringLiteral("PA0001"), 3), nullptr);
  TGClass_ObjectRegistry& cache = *FDB->ObjectRegistry();
  EXPECT_TRUE(cache.HasProject(QStringLiteral("PA0001")));
  // No entry may arise under the empty key, and reading PA0001 must not mark PB0002 as read.
  EXPECT_FALSE(cache.HasProject(QString()));
  EXPECT_FALSE(cache.HasProject(QStringLiteral("PB0002")));
  // The bulk read of PA0001 took no object of PB0002.
  EXPECT_EQ(cache.FindObjectLOCRegistryItem(QStringLiteral("PA0001"), QStringLiteral("PB0002"), 1), nullptr);
  ASSERT_NE(FDB->OBJECT_LOCRegistryItemNeeded(QStringLiteral("PB0002"), 1), nullptr);
  EXPECT_TRUE(cache.HasProject(QStringLiteral("PB0002")));
  auto locations = TGClass_Table::CreateRoot();
  // The location list has to fall back to the id in the same way, as both projects have rows with
  // an empty GUID. The second call replaces the record of the first.
  FDB->PROJECT_GetLocationList(QStringLiteral("PA0001"), *locations);
  ASSERT_EQ(locations->RecordCount(), 1);
  FDB->PROJECT_GetLocationList(QStringLiteral("PB0002"), *locations);
  ASSERT_EQ(locations->RecordCount(), 1);
  EXPECT_EQ(locations->GetRecord(0)->GetValue(2), QStringLiteral("of PB0002"));
}

// AAAAA2 is another id with the same GUID {A}, so its object belongs to the list. The records come
// by object number: 1 before 2, although 2 was inserted first. Position 0 is the number, 2 the
// long name and 3 the project id.
TEST_P(LiveObjectRegistry, LocationsAreFoundByTheProjectsGUID) {
  List("AAAAA1", "{A}");
  Object(QStringLiteral("AAAAA1"), 2, QStringLiteral("{A}"), 0, 0, 0, QStringLiteral("two"));
  Object(QStringLiteral("AAAAA2"), 1, QStringLiteral("{A}"), 0, 0, 0, QStringLiteral("other id"));
  Object(QStringLiteral("BBBBB1"), 1, QStringLiteral("{B}"));
  auto locations = TGClass_Table::CreateRoot();
  FDB->PROJECT_GetLocationList(QStringLiteral("AAAAA1"), *locations);
  ASSERT_EQ(locations->RecordCount(), 2);
  EXPECT_EQ(locations->GetRecord(0)->GetValue(0), QStringLiteral("1"));
  EXPECT_EQ(locations->GetRecord(0)->GetValue(3), QStringLiteral("AAAAA2"));
  EXPECT_EQ(locations->GetRecord(1)->GetValue(2), QStringLiteral("two"));
}

TEST_P(LiveObjectRegistry, ArchiveNumbersAreNumbersOfTheOtherObjects) {
  DataTable("BOHRDAT1", 1,
            {Text("PRJ_ID", 6), Int("LOCID"), Text("TK25"), Text("ARFACHEXT"), Text("ARNUM"), Text("EINWANDNR"),
             Text("LFDNR")});
  // The look-ups get an object type; its core table leads them to BOHRDAT1, where the archive
  // numbers are stored.
  FDB->ObjectTypeDefinitions()->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"))->SetCoreTableDescriptors(
      {"BOHRDAT1"});
  // Object 1 is the one asking. Its own row must not count as taken, or saving it again would
  // collide with itself.
  const QString own = QStringLiteral("P000010001000000");
  // Registers an object and its archive row together. The number goes into both ARNUM and LFDNR,
  // and EINWANDNR is E1 throughout; the checks of OBJECT_HasENWNR at the end depend on that.
  auto arnum = [&](int AID, const char* ATK25, const char* AExt, const char* ANum) {
    Object(QStringLiteral("P00001"), AID, QStringLiteral("{P}"));
    Exec(QStringLiteral("INSERT INTO ") + Table("LOC_BOHRDAT1") +
         QStringLiteral(" (PRJ_ID, LOCID, TK25, ARFACHEXT, ARNUM, EINWANDNR, LFDNR) VALUES ('P00001', %1, %2, %3, %4, "
                        "'E1', %4)")
             .arg(AID)
             .arg(Q(QString::fromLatin1(ATK25)), Q(QString::fromLatin1(AExt)), Q(QString::fromLatin1(ANum))));
  };
  auto next = [&](const char* ATK25) {
    return FDB->OBJECT_GetNextARNUM(QStringLiteral("BOHRUNG"), own, QString::fromLatin1(ATK25), QStringLiteral("GW"));
  };
  EXPECT_EQ(next("4711"), 1);  // no object at all
  arnum(1, "4711", "GW", "7");
  EXPECT_EQ(next("4711"), 1);  // the object itself never counts
  arnum(2, "4711", "GW", "7");
  // Object 2 holds 7 as well and is not the one asking, so the next number is 7 + 1.
  EXPECT_EQ(next("4711"), 8);
  arnum(3, "4711", "GW", "9");
  arnum(4, "4711", "GW", "10");
  arnum(5, "4711", "XX", "50");  // another archive section
  arnum(6, "4712", "GW", "60");  // another map sheet
  // The column holds text, where "9" would sort behind "10". Compared as numbers the highest is
  // 10, which gives 11. The 50 is filed under XX and the 60 under sheet 4712, so neither counts.
  EXPECT_EQ(next("4711"), 11);  // 10 is above 9
  EXPECT_EQ(next("4712"), 61);
  // "010" and the stored "10" are the same number.
  EXPECT_TRUE(FDB->OBJECT_HasARNUM(QStringLiteral("BOHRUNG"), own, QStringLiteral("4711"), QStringLiteral("GW"),
                                   QStringLiteral("010")));
  // Object 4 holds number 10 itself and is asking, so it is not a duplicate.
  EXPECT_FALSE(FDB->OBJECT_HasARNUM(QStringLiteral("BOHRUNG"), QStringLiteral("P000010004000000"),
                                    QStringLiteral("4711"), QStringLiteral("GW"), QStringLiteral("10")));
  EXPECT_FALSE(FDB->OBJECT_HasARNUM(QStringLiteral("BOHRUNG"), own, QStringLiteral("4711"), QStringLiteral("GW"),
                                    QStringLiteral("8")));
  // The whole text is compared with the map sheet. Object 2 does hold number 7 in 4711, so true
  // here would mean that the text had changed the condition.
  EXPECT_FALSE(FDB->OBJECT_HasARNUM(QStringLiteral("BOHRUNG"), own, QStringLiteral("4711' OR '1'='1"),
                                    QStringLiteral("GW"), QStringLiteral("7")));
  // Object 3 has E1 with the number 9. It counts when object 1 asks and does not when object 3
  // asks for itself, as in the next check.
  EXPECT_TRUE(FDB->OBJECT_HasENWNR(QStringLiteral("BOHRUNG"), own, QStringLiteral("E1"), QStringLiteral("9")));
  EXPECT_FALSE(FDB->OBJECT_HasENWNR(QStringLiteral("BOHRUNG"), QStringLiteral("P000010003000000"), QStringLiteral("E1"),
                                    QStringLiteral("9")));
}

TEST_P(LiveObjectRegistry, DuplicateCoordinatesNameTheOtherObject) {
  Object(QStringLiteral("P1"), 1, QStringLiteral("{P}"), 0, 3500000.25, 5600000.5, QStringLiteral("First"));
  Object(QStringLiteral("P1"), 2, QStringLiteral("{P}"), 0, 3500000.25, 5600000.5, QStringLiteral("Second"));
  Object(QStringLiteral("P1"), 3, QStringLiteral("{P}"), 0, 10, 20, QStringLiteral("Alone"));
  QString name = QStringLiteral("old");
  // Objects 1 and 2 share their coordinates. Object 1 asks, so the name given back is that of
  // object 2.
  EXPECT_TRUE(FDB->OBJECT_HasDuplicateCoordinates(QStringLiteral("P1" "0001000000"), 3500000.25, 5600000.5, name));
  EXPECT_EQ(name, QStringLiteral("Second"));
  // Object 3 stands alone. The name left from the call before has to be cleared, since a caller
  // may show it.
  EXPECT_FALSE(FDB->OBJECT_HasDuplicateCoordinates(QStringLiteral("P1" "0003000000"), 10, 20, name));
  EXPECT_TRUE(name.isEmpty());
  name = QStringLiteral("old");
  // A coordinate that is not a number matches nothing, and the name is cleared in this case too.
  EXPECT_FALSE(FDB->OBJECT_HasDuplicateCoordinates(QStringLiteral("P1" "0003000000"),
                                                   std::numeric_limits<double>::quiet_NaN(), 20, name));
  EXPECT_TRUE(name.isEmpty());
}

TEST_P(LiveObjectRegistry, GUIDsOfBothDatabasesAreFoundBeforeACopy) {
  // The source: a second database on SQLite in memory with the same general-data table.
  RegWriteString(QStringLiteral("Database"), QStringLiteral("SRC"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;Database=:memory:"));
  FApp->GetDatabases()->AddDatabase(FDC_DataBase, QStringLiteral("SRC"), QString(), true);
  TGClass_Database* source = FApp->GetDatabases()->FindDataBase(QStringLiteral("SRC"));
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(source->INIT_OpenPhysicalLink(QString(), QString(), true));
  source->STRUCTURE_CheckSystemTables(true);
  const QList<TQXO_DF_FldEntry> fields{Text("PRJ_ID", 6), Int("LOCID"), Text("LONGNAME"), Text("QUARLOGUID", 38)};
  // Creates the table and registers it as type 1 with its fields. Both databases need it, as the
  // comparison reads the GUIDs of either side.
  auto general = [&](TGClass_Database& ADB) {
    TQXO_DF_TabDef defs;
    for (const TQXO_DF_FldEntry& f : fields) defs.Add(f);
    ADB.QXODatabase()->CreateTableInDB(defs, QStringLiteral("QUARLO_LOC_BOHRDAT1"));
    TGClass_TableStructure* s = ADB.ObjectTypeDefinitions()->AddCoreTableStructure(QStringLiteral("BOHRDAT1"));
    s->Description()->SetTab_Type(1);
    for (const TQXO_DF_FldEntry& f : fields) s->FieldDefs()->AppendFieldDef(f.FldName, f.FldType, f.FldLen, 0, 0);
  };
  general(*FDB);
  general(*source);
  auto row = [&](TGClass_Database& ADB, const char* APrj, const char* AName, const char* AGUID) {
    ADB.QXODatabase()->ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_LOC_BOHRDAT1 (PRJ_ID, LOCID, LONGNAME, QUARLOGUID) "
                                                 "VALUES ('%1', 1, '%2', '%3')")
                                      .arg(QLatin1String(APrj), QLatin1String(AName), QLatin1String(AGUID)));
  };
  row(*FDB, "SRC001", "Here", "{G-1}");
  row(*FDB, "DST001", "Only here", "{G-2}");
  row(*source, "SRC001", "There", "{G-3}");
  auto diffs = TGClass_CopyGUIDsDiffs::CreateRoot();
  // {G-3} occurs in the source alone, so there is no clash although SRC001 exists in both
  // databases.
  EXPECT_TRUE(FDB->OBJECT_QuarloGUIDSOK(*source, *diffs, QString()));
  EXPECT_EQ(diffs->ItemCount(), 0);
  // Now {G-1} stands in both databases, which a copy must not create. The difference names the
  // object of this database as destination.
  row(*source, "SRC001", "There too", "{G-1}");
  EXPECT_FALSE(FDB->OBJECT_QuarloGUIDSOK(*source, *diffs, QStringLiteral("SRC001")));
  ASSERT_EQ(diffs->ItemCount(), 1);
  EXPECT_EQ(diffs->Diff(0)->GUID(), QStringLiteral("{G-1}"));
  EXPECT_EQ(diffs->Diff(0)->DestName(), QStringLiteral("Here"));
  // Emptied by hand, so that the list starts fresh for the next comparison.
  diffs->FreeAll();
  // With a project id, both databases are compared within that project.
  EXPECT_TRUE(FDB->OBJECT_QuarloGUIDSOK(*source, *diffs, QStringLiteral("OTHER1")));
  // The GUIDs of all objects of this database.
  QHash<QString, quint8> guids{{QStringLiteral("{G-2}"), 5}};
  FDB->OBJECT_GetHeadTabGUIDs(guids);
  EXPECT_EQ(guids.size(), 2);
  // The fallback 9 tells a missing key from a stored 0: {G-1} was added with 0. {G-3} belongs to
  // the source, so two entries are the full set.
  EXPECT_EQ(guids.value(QStringLiteral("{G-1}"), 9), 0);
  EXPECT_EQ(guids.value(QStringLiteral("{G-2}")), 5);  // present already: kept
}

// Adds a data-sequence table with a blob column to the registry set-up, and the names the check
// reports: "Project one" from LOCPRMGR and "Well 5" from the registry row of object 5.
class LiveDataSequences : public LiveObjectRegistry {
 protected:
  void SetUp() override {
    LiveObjectRegistry::SetUp();
    if (IsSkipped()) return;
    DataTable("SNDTEST", 10,
              {Text("PRJ_ID", 6), Int("LOCID"), Int("RECID", 0x3), Int("SNDID"), Text("SNDNAME"), Text("REMARK"),
               {QStringLiteral("SNDDATA"), quardft_Blob, 0, 0, ftBlob, 0}});
    Exec(QStringLiteral("INSERT INTO ") + Link().QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR")) +
         QStringLiteral(" (PRJ_ID, PRJ_NAME) VALUES ('P1', 'Project one')"));
    Object(QStringLiteral("P1"), 5, QStringLiteral("{P}"), 0, 0, 0, QStringLiteral("Well 5"));
  }
  // Writes a row for object 5 of P1. A null QByteArray is bound as a NULL of blob type, so
  // QByteArray() stands for a sequence without data.
  void Row(int ARecID, int ASndID, const QVariant& AName, const QVariant& ARemark, const QByteArray& AData) {
    Bound(QStringLiteral("INSERT INTO ") + Table("LOC_SNDTEST") +
              QStringLiteral(" (PRJ_ID, LOCID, RECID, SNDID, SNDNAME, REMARK, SNDDATA) VALUES ('P1', 5, ?, ?, ?, ?, ?)"),
          {ARecID, ASndID, AName, ARemark, AData.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(AData)});
  }
  // A NULL that still carries the string type, for binding to text columns.
  static QVariant Null() { return QVariant(QMetaType(QMetaType::QString)); }
};

// Rows with the same SNDID are one sequence. The names of the three are empty, NULL and a blank,
// so none is usable and one has to be formed from the field name and the SNDID: SNDNAME2. The
// merged row takes each value from the row that has the best one.
TEST_P(LiveDataSequences, ThreeRowsOfOneSequenceAreFoundAndMergedIntoOne) {
  Row(11, 2, QStringLiteral(""), Null(), QByteArray("abc"));
  Row(12, 2, Null(), QStringLiteral("second"), QByteArray("0123456789"));
  Row(13, 2, QStringLiteral(" "), QStringLiteral("third"), QByteArray("ABCDEFGHIJ"));
  Row(2000, 3, QStringLiteral("kept"), Null(), QByteArray());  // a sequence of its own
  TStringList errors;
  EXPECT_FALSE(FDB->OBJECT_CheckDataSequences(errors));
  // One broken sequence gives three lines: project, object and sequence. Sequence 3 has a single
  // row and adds none.
  ASSERT_EQ(errors.Count(), 3);
  EXPECT_EQ(errors[0], QStringLiteral("Project one"));
  EXPECT_EQ(errors[1], QStringLiteral("Well 5"));
  EXPECT_EQ(errors[2], QStringLiteral("SNDNAME2"));

  {
    // The displays that run (two nested starts here) are stopped before the repair shows its own.
    struct TNestingProgress : TProgressDouble {
      // Depth counts the open displays, so ActionRunning stays true until the outermost one is
      // stopped.
      void Start(quint16 Caption, qint32 Max, TQXActionOptions Options) override {
        TProgressDouble::Start(Caption, Max, Options);
        ActionRunning = ++Depth > 0;
      }
      // With two displays open, one Stop still leaves ActionRunning true. The repair has to go on
      // stopping until it turns false.
      void Stop() override {
        TProgressDouble::Stop();
        if (Depth > 0) --Depth;
        ActionRunning = Depth > 0;
      }
      int Depth = 0;
    } progress;
    progress.Start(quint16(1), 10, 0);
    progress.Start(quint16(2), 10, 0);
    FDB->OBJECT_RepairDataSequences();
    // Two starts from the test and one from the repair; the stops have to balance them.
    EXPECT_EQ(progress.Starts, 3);
    EXPECT_EQ(progress.Stops, 3) << "both running displays and the repair's own";
    EXPECT_EQ(progress.CaptionID, 8695);
    EXPECT_FALSE(ActionRunning);
  }
  EXPECT_TRUE(FDB->OBJECT_CheckDataSequences(errors));
  EXPECT_EQ(errors.Count(), 0);
  const auto rows = Rows(QStringLiteral("SELECT RECID, SNDNAME, REMARK, SNDDATA FROM ") + Table("LOC_SNDTEST") +
                         QStringLiteral(" WHERE SNDID = 2"));
  ASSERT_EQ(rows.size(), 1);
  // The merged row has RECID 2, the same number as its SNDID, and not one of 11, 12 or 13.
  EXPECT_EQ(rows[0][0].toInt(), 2);
  EXPECT_EQ(rows[0][1].toString(), QStringLiteral("SNDNAME2"));
  // Row 11 has no remark, so the first one present is taken, from row 12.
  EXPECT_EQ(rows[0][2].toString(), QStringLiteral("second"));
  // The longest data wins: 10 bytes against the 3 of row 11.
  EXPECT_EQ(rows[0][3].toByteArray(), QByteArray("0123456789"));  // of two equal ones the earlier
  const auto other = Rows(QStringLiteral("SELECT RECID, SNDNAME FROM ") + Table("LOC_SNDTEST") +
                          QStringLiteral(" WHERE SNDID = 3"));
  ASSERT_EQ(other.size(), 1);
  EXPECT_EQ(other[0][1].toString(), QStringLiteral("kept"));
}

// The names differ, but the shared SNDID makes the rows one sequence. The first usable name,
// Alpha, is kept.
TEST_P(LiveDataSequences, RowsOfOtherNamesAreOneGroupTooAndTheFirstNameWins) {
  Row(11, 4, QStringLiteral("Alpha"), Null(), QByteArray());
  Row(12, 4, QStringLiteral("Beta"), Null(), QByteArray());
  TStringList errors;
  EXPECT_FALSE(FDB->OBJECT_CheckDataSequences(errors));
  ASSERT_EQ(errors.Count(), 3);
  FDB->OBJECT_RepairDataSequences();
  const auto rows = Rows(QStringLiteral("SELECT SNDNAME, SNDDATA FROM ") + Table("LOC_SNDTEST"));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Alpha"));
  // Both rows had no data. NULL and an empty blob are accepted alike.
  EXPECT_TRUE(rows[0][1].isNull() || rows[0][1].toByteArray().isEmpty());
}

// Replacing the rows has to succeed or fail as a whole. If the old rows went before the merged one
// was written, the failure here would lose sequence 2.
TEST_P(LiveDataSequences, AGroupThatCannotBeWrittenKeepsItsRows) {
  // RECID is unique: the merged row's RECID 2 is taken by another sequence.
  Row(2, 9, QStringLiteral("holder"), Null(), QByteArray());
  Row(11, 2, QStringLiteral("a"), Null(), QByteArray());
  Row(12, 2, QStringLiteral("b"), Null(), QByteArray());
  EXPECT_THROW(FDB->OBJECT_RepairDataSequences(), EQuarloError);
  EXPECT_EQ(Rows(QStringLiteral("SELECT RECID FROM ") + Table("LOC_SNDTEST") + QStringLiteral(" WHERE SNDID = 2")).size(),
            2);
}

TEST_P(LiveDataSequences, TheBlobOfASequenceIsItsUnzippedText) {
  QByteArray zipped("0.5;12\r\n1.0;14");
  // Packs the text in place, under an entry name, into the form in which the reader expects a
  // sequence's data.
  ZipStreamInPlace(zipped, QStringLiteral("data.txt"));
  Row(11, 1, QStringLiteral("s"), Null(), zipped);
  Row(12, 2, QStringLiteral("t"), Null(), QByteArray());
  Row(13, 3, QStringLiteral("u"), Null(), QByteArray("no zip"));
  EXPECT_EQ(FDB->OBJECT_ReadDataSequenceBlob(QStringLiteral("P1"), 5, 1, QStringLiteral("SNDTEST")),
            QStringLiteral("0.5;12\r\n1.0;14"));
  // A row without data and a missing row, number 7 below, both give an empty text and no error.
  EXPECT_EQ(FDB->OBJECT_ReadDataSequenceBlob(QStringLiteral("P1"), 5, 2, QStringLiteral("SNDTEST")), QString());
  EXPECT_EQ(FDB->OBJECT_ReadDataSequenceBlob(QStringLiteral("P1"), 5, 7, QStringLiteral("SNDTEST")), QString());
  // Data that is there but cannot be unpacked raises instead of passing for an empty sequence. So
  // does a table name that is not valid.
  EXPECT_THROW(FDB->OBJECT_ReadDataSequenceBlob(QStringLiteral("P1"), 5, 3, QStringLiteral("SNDTEST")), EQuarloError);
  EXPECT_THROW(FDB->OBJECT_ReadDataSequenceBlob(QStringLiteral("P1"), 5, 1, QStringLiteral("X;Y")), EQuarloError);
}

TEST_P(LiveObjectRegistry, ANeededProjectIsOpenedOnceWithItsRegistry) {
  int opened = 0;
  // The first hook runs when a project is opened; counting its calls shows whether the second
  // request came from the cache.
  SetDatabaseOpenHooks({[&](TGClass_Database&, TGClass_DatabaseProject&) { ++opened; }, {}});
  List("P00001", "{P}");
  Object(QStringLiteral("P00001"), 7, QStringLiteral("{P}"));
  TGClass_DatabaseProject* p = FDB->PROJECT_Needed(QStringLiteral("P00001"));
  ASSERT_NE(p, nullptr);
  // The id is matched regardless of case, and the same object comes back, so the project is not
  // opened twice.
  EXPECT_EQ(FDB->PROJECT_Needed(QStringLiteral("p00001")), p);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(FDB->DatabaseProjectsCache()->ItemCount(), 1);
  EXPECT_EQ(p->ProjectParams()->PrjGUID(), QStringLiteral("{P}"));  // the listed parameters
  EXPECT_TRUE(FDB->ObjectRegistry()->HasProject(QStringLiteral("{P}")));
  // Takes the project out of the cache; p is not used after this.
  FDB->PROJECT_Close(p);
  EXPECT_EQ(FDB->DatabaseProjectsCache()->ItemCount(), 0);
  EXPECT_TRUE(FDB->ObjectRegistry()->HasProject(QStringLiteral("{P}")));  // the registry stays
  // A registry that cannot be read fails the open: the project leaves the cache again.
  FDB->TABLE_DropInDB(QStringLiteral("QUARLO_LOC_LOCREG"));
  // Needs a GUID of its own: the registry of {P} is still cached and would have spared the read
  // that has to fail here.
  List("P00002", "{Q}");
  const QString message = MessageOf([&] { FDB->PROJECT_Needed(QStringLiteral("P00002")); });
  // The project has no name, so nothing stands between the two spaces after the dash.
  EXPECT_TRUE(message.startsWith(QStringLiteral("The project P00002 -  could not be opened."))) << message.toStdString();
  EXPECT_EQ(FDB->DatabaseProjectsCache()->ItemCount(), 0);
  // Tables opened by another user say so.
  SetDatabaseOpenHooks({[](TGClass_Database&, TGClass_DatabaseProject&) { throw EQuarloError::CreateRes(1881); }, {}});
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjID(QStringLiteral("P00003"));
  params->SetPrjName(QStringLiteral("Third"));
  // Asked with parameters instead of an id: P00003 is not listed, and its name reaches the message
  // from here.
  const QString locked = MessageOf([&] { FDB->PROJECT_Needed(params.get()); });
  EXPECT_TRUE(locked.startsWith(QStringLiteral("The project P00003 - Third is currently open by another user.")))
      << locked.toStdString();
  EXPECT_EQ(FDB->DatabaseProjectsCache()->ItemCount(), 0);
}

TEST_P(LiveObjectRegistry, ACreatedProjectGetsAGeneratedIdWhenItHasNone) {
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjName(QStringLiteral("New"));
  // Writes the generated id back into the parameters passed in, and enters the project in both the
  // database and the list.
  FDB->PROJECT_Create(*params);
  EXPECT_EQ(params->GetPrjID(), QStringLiteral("110000"));
  EXPECT_TRUE(FDB->PRJMAN_PrjIdExists(QStringLiteral("110000")));
  ASSERT_NE(FDB->ProjectList()->FindProjectParams(QStringLiteral("110000")), nullptr);
  // The same id again is refused with the project named.
  const QString message = MessageOf([&] { FDB->PROJECT_Create(*params); });
  EXPECT_TRUE(message.startsWith(QStringLiteral("The project 110000 - New could not be created."))) << message.toStdString();
}

TEST_P(LiveObjectRegistry, ProjectsCreatedWithinOneSecondGetIdsOfTheirOwn) {
  // The clock stands still: every creation falls into the same second, and each takes the id of
  // the next second no project holds.
  QStringList ids;
  for (const char* name : {"First", "Second", "Third"}) {
    auto params = TGClass_ProjectParams::CreateRoot();
    params->SetPrjName(QString::fromLatin1(name));
    EXPECT_NO_THROW(FDB->PROJECT_Create(*params)) << name;
    ids << params->GetPrjID();
  }
  // The first character counts the seconds here: with the clock at rest, the second and third
  // project move on to the ids of the following two seconds.
  EXPECT_EQ(ids, (QStringList{"110000", "210000", "310000"}));
  for (const QString& id : ids) EXPECT_TRUE(FDB->PRJMAN_PrjIdExists(id)) << id.toStdString();
  // A second later the ids taken meanwhile are passed over; an id that only a listed project
  // holds (one its objects were numbered under) counts as taken too.
  SetNowClock([] { return TDateTime(kFixedMoment + 1.0 / 86400.0); });
  auto listed = TGClass_ProjectParams::CreateRoot();
  listed->SetPrjID(QStringLiteral("P00077"));
  listed->PrjIDs()->AddString(QStringLiteral("410000"));
  FDB->ProjectList()->CheckAddProjectParams(listed.get());
  auto params = TGClass_ProjectParams::CreateRoot();
  QString error;
  ASSERT_TRUE(FDB->PRJMAN_PrepareProjectParams(*params, QString(), QStringLiteral("Fourth"), QStringLiteral("Me"),
                                               QString(), QString(), QString(), QString(), QString(), QString(),
                                               QString(), QString(), error))
      << error.toStdString();
  EXPECT_EQ(params->GetPrjID(), QStringLiteral("510000"));
  // Creating takes over the id prepared above, which must still be free at this point.
  EXPECT_NO_THROW(FDB->PROJECT_Create(*params));
}

TEST_P(LiveObjectRegistry, TheWorkflowProcedureGivesTheEnhancedParameters) {
  const bool pg = FTestDB->IsPG();
  const bool maria = GetParam() == TTestServer::MariaDB;
  // SQLite has no stored procedures, so the test applies to the other two servers.
  if (!pg && !maria) GTEST_SKIP() << "no stored procedures";
  auto raw = [&](const QString& ASQL) {
    QSqlQuery q(Link().NativeFDConnection());
    ASSERT_TRUE(q.exec(ASQL)) << q.lastError().text().toStdString();
  };
  if (pg) {
    // Returns three columns for a known alias and no row for "unknown". The job is padded with
    // blanks to see that they are trimmed.
    raw(QStringLiteral("CREATE OR REPLACE FUNCTION wxp_info(a text) RETURNS TABLE(nr text, job text, client text) AS "
                        "$$ SELECT a, 'A-17   '::text, 'Client X'::text WHERE a <> 'unknown' $$ LANGUAGE sql"));
  } else {
    raw(QStringLiteral("DROP PROCEDURE IF EXISTS wxp_info"));
    raw(QStringLiteral("CREATE PROCEDURE wxp_info(IN a VARCHAR(40)) SELECT a, 'A-17   ', 'Client X' FROM DUAL "
                        "WHERE a <> 'unknown'"));
  }
  InitQuarloConfig(QString());
  // The workflow connection is pointed at the test server itself, where the procedure was just
  // created.
  QuarloConfig()->ConfigSpecialFunctions()->HOLT_WXP_FireDACConnection = FTestDB->ConnectionString();
  QuarloConfig()->ConfigSpecialFunctions()->HOLT_WXP_Procedure = QStringLiteral("wxp_info");
  auto params = TGClass_ProjectParams::CreateRoot();
  // The apostrophe has to arrive as part of the value; placed unquoted in the statement, it would
  // break it.
  params->SetPrjAlias(QStringLiteral("O'Brien 1"));
  params->EnhancedProjectParams()->AddString(QStringLiteral("old"));
  FDB->PROJECT_GetHOLT_WXP_Info(*params);
  // The first column, the alias itself, is not kept. The other two become a line each, without
  // trailing blanks, and replace "old".
  EXPECT_EQ(params->EnhancedProjectParams()->Text(), QStringLiteral("A-17\r\nClient X\r\n"));
  params->SetPrjAlias(QStringLiteral("unknown"));
  const QString message = MessageOf([&] { FDB->PROJECT_GetHOLT_WXP_Info(*params); });
  EXPECT_TRUE(message.contains(QStringLiteral("'unknown' was not found"))) << message.toStdString();
  // The list is emptied although the call raised, so the values of the alias before do not stay
  // with the new one.
  EXPECT_EQ(params->EnhancedProjectParams()->Count(), 0);
  // A connection that fails names no part of its connection string.
  QuarloConfig()->ConfigSpecialFunctions()->HOLT_WXP_FireDACConnection =
      QStringLiteral("DriverID=PG;Server=127.0.0.1;Port=1;Password=Secret17");
  const QString failed = MessageOf([&] { FDB->PROJECT_GetHOLT_WXP_Info(*params); });
  EXPECT_TRUE(failed.contains(QStringLiteral("could not read from the workflow"))) << failed.toStdString();
  EXPECT_FALSE(failed.contains(QStringLiteral("Secret17"))) << failed.toStdString();
  // This fixture's TearDown does not release the configuration, so the test that created it does.
  DoneQuarloConfig();
  // PostgreSQL has it as a function with an argument type, MariaDB as a procedure, so the
  // statements differ.
  raw(pg ? QStringLiteral("DROP FUNCTION wxp_info(text)") : QStringLiteral("DROP PROCEDURE wxp_info"));
}

const auto kServers = ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB);
std::string ServerName(const ::testing::TestParamInfo<TTestServer>& i) { return TestServerName(i.param); }
INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectRegistry, kServers, ServerName);
// LiveDataSequences inherits the fixture but not its tests: each suite runs those written under
// its own name, and needs its own instantiation.
INSTANTIATE_TEST_SUITE_P(Servers, LiveDataSequences, kServers, ServerName);
}  // namespace
