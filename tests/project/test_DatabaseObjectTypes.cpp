// The object types of a project database in its system tables: the consistency of the four
// tables (a table of cases), and, live on every test server, the registry's object types, the
// registration check, the single-row writes with quotes in their values, and a LOCTABS row
// naming a type that LOCTYPES lacks.
#include <gtest/gtest.h>

#include "LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {
// Flattens an error into its message lines. The cause comes first and the context added further
// out comes last, so the tests compare either the whole list or just its last entry.
QStringList Lines(const std::exception& e) {
  QStringList lines;
  ErrorLinesToStrings(e, lines);
  return lines;
}

// A consistent set: type BOHRUNG with tables BOH1 and BOH2, type PEGEL sharing BOH2.
TObjectTypeSystemTableValues Consistent() {
  // The value lists hold one entry per table row. Each case changes a fresh copy of this set, so
  // it has to pass the check unchanged; otherwise a case could fail for a reason other than its
  // own change.
  TObjectTypeSystemTableValues v;
  v.LOCTYPESName = QStringLiteral("QUARLO_SYS_LOCTYPES");
  v.LOCTABTYName = QStringLiteral("QUARLO_SYS_LOCTABTY");
  v.LOCTYPES_GEN_DESC = {"BOHRUNG", "PEGEL"};
  // Parallel to LOCTABS_TAB_DESC: entries with the same index form one row, here BOHRUNG/BOH1,
  // BOHRUNG/BOH2 and PEGEL/BOH2. A change that appends to one list must append to the other.
  v.LOCTABS_GEN_DESC = {"BOHRUNG", "BOHRUNG", "PEGEL"};
  v.LOCTABS_TAB_DESC = {"BOH1", "BOH2", "BOH2"};
  // The order differs from LOCTABS on purpose: the check compares sets of names, not positions.
  v.LOCTABTY_TAB_DESC = {"BOH2", "BOH1"};
  // One entry per field, so a table name may repeat here, whereas a repeat in LOCTYPES or LOCTABTY
  // is error 1904.
  v.LOCSTRS_TAB_DESC = {"BOH1", "BOH1", "BOH2"};
  return v;
}

// One change to the consistent set and the error it must raise. For 1905 and 1906, Args names
// first the table that holds the value, then the table that lacks it; for 1904 it is the full
// table name and the column.
struct TConsistencyCase {
  const char* Name;
  std::function<void(TObjectTypeSystemTableValues&)> Change;
  quint16 Message;  // 0: consistent
  QStringList Args;
};

TEST(ObjectTypeSystemTables, ConsistencyIsCheckedInTheOrderOfTheTables) {
  // Some changes touch two lists so that only one rule is broken: BOH3 also goes into LOCSTRS,
  // leaving LOCTABS as the only table without it. "case matters" breaks two rules at once, as
  // PEGEL is then missing from LOCTYPES and Pegel from LOCTABS; the expected arguments pin that
  // the LOCTABS to LOCTYPES direction is checked first.
  const std::vector<TConsistencyCase> cases = {
      {"consistent", [](auto&) {}, 0, {}},
      {"double type", [](auto& v) { v.LOCTYPES_GEN_DESC << "PEGEL"; }, 1904, {"QUARLO_SYS_LOCTYPES", "GEN_DESC"}},
      {"double table", [](auto& v) { v.LOCTABTY_TAB_DESC << "BOH1"; }, 1904, {"QUARLO_SYS_LOCTABTY", "TAB_DESC"}},
      {"LOCTABS names a missing type", [](auto& v) { v.LOCTABS_GEN_DESC << "SONDE"; v.LOCTABS_TAB_DESC << "BOH1"; },
       1905, {"LOCTABS", "LOCTYPES"}},
      {"type without tables", [](auto& v) { v.LOCTYPES_GEN_DESC << "SONDE"; }, 1905, {"LOCTYPES", "LOCTABS"}},
      {"case matters", [](auto& v) { v.LOCTYPES_GEN_DESC[1] = "Pegel"; }, 1905, {"LOCTABS", "LOCTYPES"}},
      {"table not in LOCTABS", [](auto& v) { v.LOCTABTY_TAB_DESC << "BOH3"; v.LOCSTRS_TAB_DESC << "BOH3"; }, 1906,
       {"LOCTABTY", "LOCTABS"}},
      {"LOCTABS names a missing table", [](auto& v) { v.LOCTABS_GEN_DESC << "PEGEL"; v.LOCTABS_TAB_DESC << "BOH3"; },
       1906, {"LOCTABS", "LOCTABTY"}},
      {"table without fields", [](auto& v) { v.LOCSTRS_TAB_DESC.removeAll("BOH2"); }, 1906, {"LOCTABTY", "LOCSTRS"}},
      {"fields of a missing table", [](auto& v) { v.LOCSTRS_TAB_DESC << "BOH9"; }, 1906, {"LOCSTRS", "LOCTABTY"}},
  };
  for (const auto& c : cases) {
    TObjectTypeSystemTableValues v = Consistent();
    c.Change(v);
    if (c.Message == 0) {
      EXPECT_NO_THROW(CheckObjectTypeSystemTableValues(v)) << c.Name;
      continue;
    }
    try {
      CheckObjectTypeSystemTableValues(v);
      // Not fatal, so the remaining cases still run.
      ADD_FAILURE() << c.Name << ": no error";
    } catch (const EQuarloError& e) {
      TVarRecs args;
      for (const QString& a : c.Args) args.append(a);
      // Comparing the formatted text checks the arguments and their order as well as the message
      // number.
      EXPECT_EQ(e.Message(), ResStrFmt(c.Message, args)) << c.Name;
    }
  }
}

class LiveObjectTypes : public LiveDatabaseTest {
 protected:
  void SetUp() override {
    OpenLive(QStringLiteral("LIVE"));
    // A skip inside OpenLive returns only from OpenLive, so SetUp has to ask for it before it uses
    // FDB.
    if (IsSkipped()) return;
    ASSERT_NE(FDB, nullptr);
    FDB->STRUCTURE_PrepareDatabase();
  }
  // GoogleTest calls this after a skipped or failed SetUp too.
  void TearDown() override { CloseLive(); }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  // Copies the values read into a QStringList that EXPECT_EQ can compare. Queries that return
  // several rows need an ORDER BY for a fixed result.
  QStringList Values(const QString& ASQL) {
    TStringList list;
    Link().ReadFieldValues(ASQL, list);
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out.append(list[i]);
    return out;
  }
  // The text is sent as it stands, so callers double the quotes inside SQL literals, while the
  // OBJECTTYPE_ methods take the plain value.
  void Exec(const QString& ASQL) { Link().ExecuteSQL(ASQL); }
};

TEST_P(LiveObjectTypes, RegistryTypesAreDistinctAndOrderedPerProject) {
  // PEGEL is registered twice and ahead of BOHRUNG, so the expected lists show both the removal of
  // duplicates and the sorting. SONDE belongs to the other project and may appear only when the
  // project is empty, which means all projects.
  Exec("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID) VALUES ('I1', 1, 'PEGEL', 'AAAAA1')");
  Exec("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID) VALUES ('I2', 2, 'BOHRUNG', 'AAAAA1')");
  Exec("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID) VALUES ('I3', 3, 'PEGEL', 'AAAAA1')");
  Exec("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID) VALUES ('I4', 4, 'SONDE', 'BBBBB2')");
  TStringList all, one;
  FDB->OBJECTTYPE_GetObjectTypes(all, QString());
  FDB->OBJECTTYPE_GetObjectTypes(one, QStringLiteral("AAAAA1"));
  EXPECT_EQ(all.Text(), QStringLiteral("BOHRUNG\r\nPEGEL\r\nSONDE\r\n"));
  EXPECT_EQ(one.Text(), QStringLiteral("BOHRUNG\r\nPEGEL\r\n"));
}

TEST_P(LiveObjectTypes, WritesBindQuotesAndAnEmptyVersionKeepsNameAndVersion) {
  const QString odd = QStringLiteral("O'T");
  EXPECT_FALSE(FDB->OBJECTTYPE_IsRegisteredInSystemTables(odd));
  Exec("INSERT INTO QUARLO_SYS_LOCTYPES (GEN_DESC, GEN_NAME, GEN_OPT, GEN_VERS) VALUES ('O''T', 'Old', 1, '1.0')");
  // A second row that the updates below must leave alone.
  Exec("INSERT INTO QUARLO_SYS_LOCTYPES (GEN_DESC, GEN_NAME, GEN_OPT, GEN_VERS) VALUES ('OTHER', 'Other', 1, '1.0')");
  EXPECT_TRUE(FDB->OBJECTTYPE_IsRegisteredInSystemTables(odd));
  // A descriptor that would widen the condition finds nothing.
  EXPECT_FALSE(FDB->OBJECTTYPE_IsRegisteredInSystemTables(QStringLiteral("X' OR '1'='1")));

  // With an empty version only the options are written; the name passed is dropped. 4000000000 is
  // above the signed maximum of 2147483647, so it is read back as -294967296 and the cast to
  // quint32 restores it.
  FDB->OBJECTTYPE_UpdateLOCTYPES(odd, 4000000000u, QString(), QStringLiteral("Ignored"));
  EXPECT_EQ(Values("SELECT GEN_NAME FROM QUARLO_SYS_LOCTYPES WHERE GEN_DESC = 'O''T'"), QStringList{"Old"});
  EXPECT_EQ(Values("SELECT GEN_VERS FROM QUARLO_SYS_LOCTYPES WHERE GEN_DESC = 'O''T'"), QStringList{"1.0"});
  // All 32 option bits survive the signed column.
  EXPECT_EQ(quint32(Values("SELECT GEN_OPT FROM QUARLO_SYS_LOCTYPES WHERE GEN_DESC = 'O''T'").value(0).toInt()),
            4000000000u);
  // A version that is not empty writes name and version together.
  FDB->OBJECTTYPE_UpdateLOCTYPES(odd, 2, QStringLiteral("2.0"), QStringLiteral("Bohrung 'neu'"));
  EXPECT_EQ(Values("SELECT GEN_NAME FROM QUARLO_SYS_LOCTYPES WHERE GEN_DESC = 'O''T'"),
            QStringList{"Bohrung 'neu'"});
  EXPECT_EQ(Values("SELECT GEN_VERS FROM QUARLO_SYS_LOCTYPES WHERE GEN_DESC = 'O''T'"), QStringList{"2.0"});
  EXPECT_EQ(Values("SELECT GEN_NAME FROM QUARLO_SYS_LOCTYPES WHERE GEN_DESC = 'OTHER'"), QStringList{"Other"});

  FDB->OBJECTTYPE_InsertLOCTABS(odd, QStringLiteral("T'1"));
  EXPECT_EQ(Values("SELECT TAB_DESC FROM QUARLO_SYS_LOCTABS WHERE GEN_DESC = 'O''T'"), QStringList{"T'1"});

  // Both rows share type and project, so only the INVID can confine the update to the first one.
  Exec("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID, OPT_PARAM) VALUES ('I''1', 1, 'O''T', 'A', 0)");
  Exec("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID, OPT_PARAM) VALUES ('I2', 2, 'O''T', 'A', 0)");
  FDB->OBJECTTYPE_UpdateLOCREG(QStringLiteral("I'1"), 7);
  EXPECT_EQ(Values("SELECT OPT_PARAM FROM QUARLO_LOC_LOCREG ORDER BY LOCID"), QStringList({"7", "0"}));
}

TEST_P(LiveObjectTypes, LOCTABSNamingAMissingTypeFailsUnderTheReadMessage) {
  EXPECT_NO_THROW(FDB->OBJECTTYPE_CheckSystemTables());
  // SON1 is missing from LOCTABTY as well, but the types are checked before the tables, so 1905 is
  // reported and not 1906. The 1907 line is added after it.
  Exec("INSERT INTO QUARLO_SYS_LOCTABS (GEN_DESC, TAB_DESC) VALUES ('SONDE', 'SON1')");
  try {
    FDB->OBJECTTYPE_CheckSystemTables();
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(Lines(e), QStringList({ResStrFmt(1905, {QStringLiteral("LOCTABS"), QStringLiteral("LOCTYPES")}),
                                     ResStr(1907)}));
  }
}

TEST_P(LiveObjectTypes, AnUpdateOfATableRowIsOneTransaction) {
  auto table = TGClass_TableStructure::CreateRoot();
  TGClass_TableDescription* d = table->Description();
  d->SetTab_Desc(QStringLiteral("BOH'1"));
  d->SetTab_Name(QStringLiteral("Alt"));
  d->SetTab_Type(2);
  d->SetTab_Opt(5);
  d->SetTab_Language(1);
  d->SetTab_InvestigationType(QStringLiteral("B"));
  FDB->OBJECTTYPE_LOCTABTY(tecmd_insert, *table);
  // Taken before the renaming below, because d is changed in place and TAB_NAME stores this
  // display name.
  const QString old = d->DisplayNameCLDefault();
  const QString row = QStringLiteral("SELECT TAB_NAME FROM QUARLO_SYS_LOCTABTY WHERE TAB_DESC = 'BOH''1'");
  EXPECT_EQ(Values(row), QStringList{old});
  // This query and the next have no WHERE, so they rely on LOCTABTY being empty before the insert.
  EXPECT_EQ(Values("SELECT TAB_TYPE FROM QUARLO_SYS_LOCTABTY").value(0).toInt(), 2);
  EXPECT_EQ(Values("SELECT INV_TYPE FROM QUARLO_SYS_LOCTABTY"), QStringList{"B"});

  d->SetTab_Name(QStringLiteral("Neu"));
  FDB->OBJECTTYPE_LOCTABTY(tecmd_update, *table);
  EXPECT_EQ(Values(row), QStringList{d->DisplayNameCLDefault()});

  // An insert that the server refuses leaves the row as it was (a refusing trigger; the
  // statements of this layer cannot plant one on PostgreSQL, whose commands are prepared).
  if (GetParam() != TTestServer::PG) {
    const QString updated = d->DisplayNameCLDefault();
    // The trigger fires because the update writes its row with an INSERT. RAISE(ABORT) undoes only
    // the failing statement and keeps the transaction open, so the old row survives only if the
    // method rolls back everything it did before.
    Exec(GetParam() == TTestServer::SQLite
             ? "CREATE TRIGGER QUARLO_REFUSE BEFORE INSERT ON QUARLO_SYS_LOCTABTY BEGIN SELECT RAISE(ABORT, 'refused'); END"
             : "CREATE TRIGGER QUARLO_REFUSE BEFORE INSERT ON QUARLO_SYS_LOCTABTY FOR EACH ROW SIGNAL SQLSTATE '45000'");
    d->SetTab_Name(QStringLiteral("Verloren"));
    try {
      FDB->OBJECTTYPE_LOCTABTY(tecmd_update, *table);
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError& e) {
      // Only the last line is compared, since the lines before it can carry the server's own text.
      EXPECT_EQ(Lines(e).value(Lines(e).size() - 1),
                ResStrFmt(5247, {QStringLiteral("LOCTABTY"), QStringLiteral("SYS_LOCTABTY")}));
    }
    EXPECT_EQ(Values(row), QStringList{updated});
  }

  // The trigger is still in place but fires on inserts only. The description now holds the name
  // Verloren, yet the row is found by its unchanged TAB_DESC.
  FDB->OBJECTTYPE_LOCTABTY(tecmd_delete, *table);
  EXPECT_TRUE(Values(row).isEmpty());
}

TEST_P(LiveObjectTypes, AFieldRowIsCountedFromOneAndAFieldNameMustBeAnSQLName) {
  auto f = TGClass_FieldDef::CreateRoot();
  f->SetField_Name(QStringLiteral("TIEFE"));
  f->SetField_Type(QStringLiteral("N"));
  f->SetField_Len(8);
  f->SetField_Dec(2);
  // The definition counts from zero and the column from one, so 4 is stored as 5.
  f->SetField_Cnt(4);
  // The highest bit is set, so a signed column holds -2147483647 and the test casts back to
  // quint32.
  f->SetField_Opt(0x80000001u);
  f->SetField_Long(QStringLiteral("Tiefe 'unter' GOK"));
  f->SetField_Unit(QStringLiteral("m"));
  FDB->OBJECTTYPE_InsertLOCSTRS(QStringLiteral("BOH'1"), *f);
  const QString where = QStringLiteral(" FROM QUARLO_SYS_LOCSTRS WHERE TAB_DESC = 'BOH''1'");
  EXPECT_EQ(Values("SELECT FIELD_NAME" + where), QStringList{"TIEFE"});
  EXPECT_EQ(Values("SELECT FIELD_CNT" + where).value(0).toInt(), 5);
  EXPECT_EQ(Values("SELECT FIELD_LEN" + where).value(0).toInt(), 8);
  EXPECT_EQ(quint32(Values("SELECT FIELD_OPT" + where).value(0).toInt()), 0x80000001u);
  EXPECT_EQ(Values("SELECT FIELD_LONG" + where), QStringList{"Tiefe 'unter' GOK"});
  EXPECT_EQ(Values("SELECT FIELD_UNIT" + where), QStringList{"m"});

  // A space, a semicolon, a leading digit and an empty name. The other properties of f stay valid,
  // so the name alone causes the error.
  for (const char* bad : {"A B", "X;DROP", "1ST", ""}) {
    f->SetField_Name(QString::fromLatin1(bad));
    try {
      FDB->OBJECTTYPE_InsertLOCSTRS(QStringLiteral("BAD"), *f);
      ADD_FAILURE() << bad << ": no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.Message(), ResStrFmt(30041, {QString::fromLatin1(bad)})) << bad;
    }
  }
  // The check comes before the write: no refused name leaves a row behind.
  EXPECT_TRUE(Values("SELECT FIELD_NAME FROM QUARLO_SYS_LOCSTRS WHERE TAB_DESC = 'BAD'").isEmpty());
}

// Runs each TEST_P of the fixture once per server; GetParam() tells the test which one.
INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectTypes,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           // GoogleTest accepts only letters, digits and underscores here, and the
                           // names must differ.
                           return std::string(TestServerName(i.param));
                         });
}  // namespace
