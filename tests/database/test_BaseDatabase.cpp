// Table-level operations of the project database connection, on every test server.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "DatabaseTestSupport.h"
#include "database/QXO_BASE.h"
#include "database/QXO_RowFilter.h"
#include "support/TestSupport.h"

namespace {
// Runs the table-level calls of TQXOBASDatabase in two ways: the text tests compare generated
// statements on a connection that stays closed, and the parameterised tests run the same calls on
// a real database for each server. Small builders supply a shared three-column definition and
// matching records, and values are addressed by field position throughout. The fixture gives each
// test a new database and skips the test when the server is not available. The last part fills a
// generated table, reads it with and without a row filter, and compares the two results row by
// row.
TQXO_DF_FldEntry IntField(const QString& AName) { return {AName, quardft_Int, 10, 0, ftInteger, 0}; }
// ALen is a quint8, so a length above 255 does not fit.
TQXO_DF_FldEntry TextField(const QString& AName, quint8 ALen = 20) { return {AName, quardft_Text, ALen, 0, ftString, 0}; }

// ID, PRJ_ID, NAME
TQXO_DF_TabDef ItemDefs() {
  // The order of these calls fixes the positions 0, 1 and 2 that ItemRecord writes to and that
  // show up as :P0, :P1 and :P2 in the statements.
  TQXO_DF_TabDef d;
  d.Add(IntField(QStringLiteral("ID")));
  d.Add(TextField(QStringLiteral("PRJ_ID")));
  d.Add(TextField(QStringLiteral("NAME")));
  return d;
}

// The indexes are positions in ItemDefs, not names, so a reordered definition needs the same
// change here.
TQXO_DF_DataRecord ItemRecord(qint64 AID, const QString& APrj, const QString& AName) {
  TQXO_DF_DataRecord r;
  r.SetIntValue(0, AID);
  r.SetStringValue(1, APrj);
  r.SetStringValue(2, AName);
  return r;
}

// A closed connection of the dialect of SQLite, for statement texts.
TQXOBASDatabase& TextDB() {
  // Created on first use and shared by the text tests. It is never opened, so only calls that
  // build text without asking a server belong on it.
  static TQXOBASDatabase db(FDC_DataBase, QStringLiteral("TEXTDB"));
  return db;
}
}  // namespace

TEST(BaseDatabaseText, ConditionsQuoteTheirTextsAndPadTheObjectID) {
  // The 7 is padded to four digits and followed by six underscores, the LIKE wildcard for one
  // character each: XY12 + 0007 + ______ makes a pattern of 14 characters.
  EXPECT_EQ(TextDB().SQL_GetINVIDJoker(QStringLiteral("XY12"), 7), QStringLiteral("'XY120007______'"));
  // The apostrophe is doubled inside the literal; left single, it would end the text after the O.
  EXPECT_EQ(TextDB().SQL_GetProjectIDCondition(QStringLiteral("O'Neil")), QStringLiteral("(PRJ_ID = 'O''Neil')"));
  EXPECT_EQ(TextDB().SQL_GetProjectGUIDCondition(QStringLiteral("{G}")), QStringLiteral("(ProjectGUID = '{G}')"));
  EXPECT_EQ(TextDB().SQL_GetObjectIDCondition(QStringLiteral("P1"), 42),
            QStringLiteral("(PRJ_ID = 'P1') AND (LOCID = 42)"));
}

TEST(BaseDatabaseText, RecordActionStatementsBindEveryValueByPosition) {
  TQXO_DF_TabDef defs = ItemDefs();
  // The blob is the field at position 3, yet no expected text below contains PIC or :P3: insert
  // and update lists leave blobs out.
  defs.Add({QStringLiteral("PIC"), quardft_Blob, 0, 0, ftBlob, 0});
  struct TCase {
    TExeCmdAction Action;
    const char* SQL;
  } cases[] = {
      {tecmd_insert, "INSERT INTO QUARLO_T (ID,PRJ_ID,NAME)\r\n VALUES (:P0,:P1,:P2)\r\n"},
      {tecmd_update, "UPDATE QUARLO_T  SET PRJ_ID = :P1,NAME = :P2\r\n WHERE id = :P0\r\n"},
      {tecmd_delete, "DELETE FROM QUARLO_T  WHERE  id = :P0\r\n"},
  };
  // Parameter numbers are field positions, not a running count, which is why the update ends with
  // :P0 after :P1 and :P2. The identifier is passed as "id" while the field is called ID: it is
  // matched without regard to case, kept out of the SET list, and written in the caller's
  // spelling.
  for (const TCase& c : cases) {
    TQXO_DF_ExecuteCommand cmd;
    TextDB().IDCMD_RecordActionSQL(c.Action, cmd, QStringLiteral("QUARLO_T"), QStringLiteral("id"), defs, -1, -1);
    EXPECT_EQ(cmd.SQLCmd, QString::fromLatin1(c.SQL)) << int(c.Action);
  }
}

TEST(BaseDatabaseText, SplitUpdateOf200FieldsGivesTwoCommandsWithOneWhereClause) {
  TQXO_DF_TabDef defs;
  defs.Add(IntField(QStringLiteral("ID")));
  // With ID at position 0 this makes 200 fields, so the number in a name equals its position.
  // Position 150 is a blob, placed so that it falls in the second half of the split.
  for (int i = 1; i < 200; ++i) defs.Add(i == 150 ? TQXO_DF_FldEntry{QStringLiteral("B150"), quardft_Blob, 0, 0, ftBlob, 0}
                                                  : IntField(QStringLiteral("F%1").arg(i)));
  TQXO_DF_DataRecord rec;
  // Only the identifier has a value. The statements must still list the fields without one, so
  // their text does not depend on what the record holds.
  rec.SetIntValue(0, 1);
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* last = TextDB().IDCMD_RecordActionCommand(tecmd_update, &rec, set, QStringLiteral("QUARLO_W"),
                                                                     QStringLiteral("ID"), defs, -1, true);
  ASSERT_EQ(set.CommandSet.size(), 2u);
  // The returned pointer is the last command added, and the set owns it; it must not be used after
  // the set is gone.
  EXPECT_EQ(last, set.CommandSet[1].get());
  const QString first = set.CommandSet[0]->SQLCmd, second = set.CommandSet[1]->SQLCmd;
  EXPECT_TRUE(first.contains(QStringLiteral("F1 = :P1,")));
  // The line break directly after :P127 shows that F127 closes the list. The first command thus
  // covers positions 0 to 127, the identifier included.
  EXPECT_TRUE(first.contains(QStringLiteral("F127 = :P127\r\n")));
  EXPECT_FALSE(first.contains(QStringLiteral("F128 ")));
  // Numbering goes on at 128 instead of starting again, so the same record can be bound to both
  // commands. The second one sets F128 to F199 without the blob, 71 fields.
  EXPECT_TRUE(second.contains(QStringLiteral("SET F128 = :P128,")));
  EXPECT_TRUE(second.contains(QStringLiteral("F199 = :P199\r\n")));
  EXPECT_FALSE(second.contains(QStringLiteral("B150")));  // never a blob
  for (const QString& s : {first, second}) {
    // Both halves need the identifier condition, since an UPDATE without a WHERE clause would
    // change all rows of the table.
    EXPECT_TRUE(s.endsWith(QStringLiteral("\r\n WHERE ID = :P0\r\n"))) << s.toStdString();
    EXPECT_FALSE(s.contains(QStringLiteral("ID = :P0,")));  // never the identifier
  }
  for (const auto& c : set.CommandSet) {
    // Both commands carry the complete definition and the record, not just their own half, because
    // the parameter numbers are positions in the whole field list.
    EXPECT_EQ(c->TabDef.Count(), 200);
    EXPECT_EQ(c->DataRecords.size(), 1u);
  }
  // Without the split one command holds every field.
  TQXO_DF_ExecuteCommandSet whole;
  TextDB().IDCMD_RecordActionCommand(tecmd_update, &rec, whole, QStringLiteral("QUARLO_W"), QStringLiteral("ID"), defs,
                                     -1, false);
  EXPECT_EQ(whole.CommandSet.size(), 1u);
}

TEST(BaseDatabaseText, NamesThatAreNoSQLNamesAreRefused) {
  TQXO_DF_TabDef bad = ItemDefs();
  // Names become part of the statement text and cannot be bound like values, so a name has to be
  // checked before the text is built. Here the field name itself would close the column list and
  // start a VALUES clause.
  bad.Items(2)->FldName = QStringLiteral("NAME) VALUES (1); --");
  TQXO_DF_ExecuteCommand cmd;
  EXPECT_EQ(ErrorOf([&] { TextDB().IDCMD_RecordActionSQL(tecmd_insert, cmd, QStringLiteral("QUARLO_T"), {}, bad, -1, -1); }),
            QX_InvalidSQLName);
  // Here the table name is the bad one, and in the next check the identifier name, while the field
  // definitions are good again, so a refusal can be traced to the one spoiled name.
  EXPECT_EQ(ErrorOf([&] {
              TextDB().IDCMD_RecordActionSQL(tecmd_delete, cmd, QStringLiteral("QUARLO_T; DROP TABLE X"),
                                             QStringLiteral("ID"), ItemDefs(), -1, -1);
            }),
            QX_InvalidSQLName);
  EXPECT_EQ(ErrorOf([&] {
              TextDB().IDCMD_RecordActionSQL(tecmd_delete, cmd, QStringLiteral("QUARLO_T"), QStringLiteral("ID=ID OR 1"),
                                             ItemDefs(), -1, -1);
            }),
            QX_InvalidSQLName);
  TQXO_DF_ExecuteCommandSet set;
  // An empty condition would delete every row when the caller runs the set: refused.
  EXPECT_FALSE(ErrorLinesOf([&] { TextDB().DeleteTableData4ECS(QStringLiteral("QUARLO_T"), QStringLiteral(" "), set); })
                   .isEmpty());
  // The condition above is a single blank, so a blank text counts as empty. The refused call must
  // also leave nothing in the set, or a later run of the set would still execute it.
  EXPECT_TRUE(set.CommandSet.empty());
  // An identifier field that is not in the table is refused, not written as ":P-1".
  EXPECT_FALSE(ErrorLinesOf([&] {
                 // NOID is a well-formed name, so the refusal has to come from looking it up among
                 // the fields. ErrorLinesOf returns an empty text only if nothing was raised,
                 // because it puts at least a line feed into the text of an error.
                 TextDB().IDCMD_RecordActionSQL(tecmd_update, cmd, QStringLiteral("QUARLO_T"), QStringLiteral("NOID"),
                                                ItemDefs(), -1, -1);
               }).isEmpty());
}

// Takes the same steps as ServerTest but holds a TQXOBASDatabase, which TTestDatabase::Open does
// not create, so the connection is opened here from the connection string.
class BaseDatabase : public ::testing::TestWithParam<TTestServer> {
 protected:
  // The language is set because one test compares an English message. GTEST_SKIP returns from
  // SetUp at once and the test body is not run, so FDB is still null when TearDown follows.
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    FTestDB = std::make_unique<TTestDatabase>(GetParam());
    if (!FTestDB->Available()) GTEST_SKIP() << FTestDB->SkipReason();
    FDB = std::make_unique<TQXOBASDatabase>(FDC_DataBase, QStringLiteral("TESTDB"));
    FDB->QXO_OpenConnection(FTestDB->ConnectionString(), QString(), true);
  }
  // The connection goes first, because the destructor of TTestDatabase sends DROP DATABASE and
  // PostgreSQL refuses to drop a database that still has sessions. After a skip both resets meet a
  // null or unused object and do no harm.
  void TearDown() override {
    FDB.reset();
    FTestDB.reset();
  }
  TQXOBASDatabase& DB() { return *FDB; }
  // Has to run before Insert and Names, which both expect QUARLO_ITEMS to exist.
  void CreateItems() {
    TQXO_DF_TabDef d = ItemDefs();
    DB().CreateTableInDB(d, QStringLiteral("QUARLO_ITEMS"));
  }
  void Insert(const TQXO_DF_DataRecord& r) {
    DB().IDCMD_RecordActionExecute(tecmd_insert, &r, QStringLiteral("QUARLO_ITEMS"), QStringLiteral("ID"), ItemDefs(), -1,
                                   false);
  }
  // An empty condition selects all rows. The values are copied into a QStringList so that a test
  // can compare the whole list at once.
  QStringList Names(const QString& ACondition = {}) {
    TStringList l;
    DB().ReadFieldValues(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("NAME"), ACondition, l);
    QStringList r;
    for (int i = 0; i < l.Count(); ++i) r.append(l[i]);
    return r;
  }

  // Declared before FDB, so that destruction in reverse order also releases the connection before
  // the database.
  std::unique_ptr<TTestDatabase> FTestDB;
  std::unique_ptr<TQXOBASDatabase> FDB;
};

TEST_P(BaseDatabase, FreeIDCountsAndValueLists) {
  CreateItems();
  // An empty table gives 1, not 0, as its first free identifier.
  EXPECT_EQ(DB().GetFreeID(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("ID")), 1);
  EXPECT_EQ(DB().GetRecordCount(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("*"), {}), 0);
  Insert(ItemRecord(5, QStringLiteral("O'Neil"), QStringLiteral("b")));
  Insert(ItemRecord(9, QStringLiteral("P2"), QStringLiteral("a")));
  // With the identifiers 5 and 9 the answer is 10, one above the highest; the gaps at 1 and 6 are
  // not filled.
  EXPECT_EQ(DB().GetFreeID(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("ID")), 10);
  const QString quoted = DB().SQL_GetProjectIDCondition(QStringLiteral("O'Neil"));
  // Only the row with identifier 5 matches, so the result is 6. Such a number is free among the
  // matching rows, which says nothing about the rest of the table.
  EXPECT_EQ(DB().GetFreeID(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("ID"), quoted), 6);
  EXPECT_EQ(DB().GetRecordCount(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("ID"), quoted), 1);
  // The prefix variant takes ITEMS and counts in QUARLO_ITEMS, so callers pass the name without
  // QUARLO_.
  EXPECT_EQ(DB().GetRecordCountPrefix(QStringLiteral("ITEMS"), QStringLiteral("*"), {}), 2);
  // The row with "b" was inserted first and has the lower identifier, so this order shows that the
  // values come back sorted by text.
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  // Two columns: the first one is kept.
  TStringList values;
  EXPECT_EQ(DB().GetValueListUserSQL(QStringLiteral("SELECT NAME, ID FROM QUARLO_ITEMS ORDER BY ID"), values), 2);
  EXPECT_EQ(values[0], QStringLiteral("b"));
  EXPECT_EQ(values[1], QStringLiteral("a"));
  EXPECT_EQ(DB().GetFieldValueUserSQL(QStringLiteral("SELECT NAME FROM QUARLO_ITEMS WHERE ID = 9")), QStringLiteral("a"));
  // QString() compares equal to an empty text, so this result does not tell a missing row from an
  // empty value.
  EXPECT_EQ(DB().GetFieldValueUserSQL(QStringLiteral("SELECT NAME FROM QUARLO_ITEMS WHERE ID = 7")), QString());
  // A start value that no row contains, to show that a read without a match returns 0 and leaves
  // the caller's variable untouched.
  QString value = QStringLiteral("kept");
  EXPECT_EQ(DB().GetFieldValue(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("NAME"), QStringLiteral("ID = 7"), value), 0);
  EXPECT_EQ(value, QStringLiteral("kept"));
  // The return value counts both matching rows while the variable receives a single value. O'Neil
  // comes first by identifier as well as by text.
  EXPECT_EQ(DB().GetFieldValue(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("PRJ_ID"), {}, value), 2);
  EXPECT_EQ(value, QStringLiteral("O'Neil"));
  EXPECT_TRUE(DB().HasContent(QStringLiteral("SELECT * FROM QUARLO_ITEMS WHERE ID = 5"), 0));
  EXPECT_FALSE(DB().HasContent(QStringLiteral("SELECT * FROM QUARLO_ITEMS WHERE ID = 6"), 0));
}

TEST_P(BaseDatabase, RecordActionsInsertUpdateAndDeleteByTheIdentifier) {
  CreateItems();
  Insert(ItemRecord(1, QStringLiteral("P"), QStringLiteral("x")));
  Insert(ItemRecord(2, QStringLiteral("P"), QStringLiteral("y")));
  // A value that would end a literal goes in as a parameter.
  const TQXO_DF_DataRecord changed = ItemRecord(1, QStringLiteral("P"), QStringLiteral("x'); DELETE --"));
  DB().IDCMD_RecordActionExecute(tecmd_update, &changed, QStringLiteral("QUARLO_ITEMS"), QStringLiteral("ID"), ItemDefs(),
                                 -1, false);
  EXPECT_EQ(Names(QStringLiteral("ID = 1")), QStringList{changed.GetStringValue(2)});
  // The second row keeps its value, which shows that the update was limited by the identifier.
  EXPECT_EQ(Names(QStringLiteral("ID = 2")), QStringList{QStringLiteral("y")});
  // The delete statement binds only :P0, so the other two values can stay empty.
  const TQXO_DF_DataRecord gone = ItemRecord(2, {}, {});
  DB().IDCMD_RecordActionExecute(tecmd_delete, &gone, QStringLiteral("QUARLO_ITEMS"), QStringLiteral("ID"), ItemDefs(), -1,
                                 false);
  EXPECT_EQ(DB().GetRecordCount(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("*"), {}), 1);
  // An empty condition empties the whole table here, whereas DeleteTableData4ECS refuses a blank
  // one.
  DB().DeleteTableData(QStringLiteral("QUARLO_ITEMS"), QString());
  EXPECT_EQ(DB().GetRecordCount(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("*"), {}), 0);
}

TEST_P(BaseDatabase, SplitUpdateWritesEveryFieldOfAWideTable) {
  TQXO_DF_TabDef defs;
  defs.Add(IntField(QStringLiteral("ID")));
  for (int i = 1; i < 200; ++i) defs.Add(IntField(QStringLiteral("F%1").arg(i)));
  DB().CreateTableInDB(defs, QStringLiteral("QUARLO_WIDE"));
  TQXO_DF_DataRecord r;
  r.SetIntValue(0, 1);
  // The row goes in with only its identifier set, so the numbers checked below can come only from
  // the update.
  DB().IDCMD_RecordActionExecute(tecmd_insert, &r, QStringLiteral("QUARLO_WIDE"), QStringLiteral("ID"), defs, -1, false);
  // Each field gets ten times its position, so a value bound to the wrong parameter would show:
  // F127 must read 1270.
  for (int i = 1; i < 200; ++i) r.SetIntValue(i, i * 10);
  DB().IDCMD_RecordActionExecute(tecmd_update, &r, QStringLiteral("QUARLO_WIDE"), QStringLiteral("ID"), defs, -1, true);
  EXPECT_EQ(DB().GetFieldValueUserSQL(QStringLiteral("SELECT F127 FROM QUARLO_WIDE")), QStringLiteral("1270"));
  // F127 and F128 lie on either side of the split and F199 is the last field, so a missing second
  // command or a shifted boundary is noticed.
  EXPECT_EQ(DB().GetFieldValueUserSQL(QStringLiteral("SELECT F128 FROM QUARLO_WIDE")), QStringLiteral("1280"));
  EXPECT_EQ(DB().GetFieldValueUserSQL(QStringLiteral("SELECT F199 FROM QUARLO_WIDE")), QStringLiteral("1990"));
}

TEST_P(BaseDatabase, ObjectTableUpdateKeepsToItsKeyFields) {
  TQXO_DF_TabDef defs;
  defs.Add(IntField(QStringLiteral("ID")));
  defs.Add(IntField(QStringLiteral("LOCID")));
  defs.Add(TextField(QStringLiteral("INVID")));
  defs.Add(TextField(QStringLiteral("VAL")));
  DB().CreateTableInDB(defs, QStringLiteral("QUARLO_LOC"));
  auto row = [](int id, int loc, const QString& inv, const QString& val) {
    TQXO_DF_DataRecord r;
    r.SetIntValue(0, id);
    r.SetIntValue(1, loc);
    r.SetStringValue(2, inv);
    r.SetStringValue(3, val);
    return r;
  };
  TQXOTable rows;
  // The record values are stored by position only; these definitions supply the column names for
  // them.
  rows.FieldDefs = defs;
  *rows.AppendRecord(0) = row(1, 10, QStringLiteral("A'1"), QStringLiteral("old"));
  *rows.AppendRecord(0) = row(1, 11, QStringLiteral("A'1"), QStringLiteral("old"));
  DB().InsertTableData(QStringLiteral("QUARLO_LOC"), rows, true);
  // Both rows share ID 1 and the same INVID and differ in LOCID alone. An update by the named
  // identifier would change both, so LOCID must take part in the condition. The apostrophe in
  // INVID checks that this key value is passed on correctly.
  DB().IDCMD_RecordActionExecuteLocTable(row(1, 10, QStringLiteral("A'1"), QStringLiteral("new")),
                                         QStringLiteral("QUARLO_LOC"), QStringLiteral("ID"), defs);
  EXPECT_EQ(DB().GetFieldValueUserSQL(QStringLiteral("SELECT VAL FROM QUARLO_LOC WHERE LOCID = 10")), QStringLiteral("new"));
  EXPECT_EQ(DB().GetFieldValueUserSQL(QStringLiteral("SELECT VAL FROM QUARLO_LOC WHERE LOCID = 11")), QStringLiteral("old"));
}

TEST_P(BaseDatabase, InsertTableDataWithAndWithoutFieldListAndReadsBack) {
  CreateItems();
  TQXOTable source;
  source.FieldDefs = ItemDefs();
  for (int i = 0; i < 3; ++i) *source.AppendRecord(0) = ItemRecord(i + 1, QStringLiteral("P"), QStringLiteral("n%1").arg(i));
  DB().InsertTableData(QStringLiteral("QUARLO_ITEMS"), source, true);
  // Moves the identifiers from 1..3 to 11..13, so the two inserts can be told apart by the
  // conditions ID < 10 and ID > 10.
  for (auto& r : source.Records) r->SetIntValue(0, r->GetIntValue(0) + 10);
  DB().InsertTableData(QStringLiteral("QUARLO_ITEMS"), source, false);
  TQXOTable all;
  all.FieldDefs = ItemDefs();
  EXPECT_EQ(DB().ReadFullTableContent(QStringLiteral("QUARLO_ITEMS"), all, 0, QStringLiteral("ID > 10")), 3);
  EXPECT_EQ(all.Record(0)->GetStringValue(1), QStringLiteral("P"));
  TQXOTable loose;
  // The target table starts without definitions; the read has to build them from the two selected
  // columns.
  EXPECT_EQ(DB().ReadUnstructuredTableData(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("ID, NAME"), QStringLiteral("ID < 10"),
                                           QStringLiteral("ID"), false, loose, 0),
            3);
  ASSERT_EQ(loose.FieldDefs.Count(), 2);
  // PostgreSQL folds unquoted names to lower case, hence the comparison in upper case.
  EXPECT_EQ(loose.FieldDefs.Items(1)->FldName.toUpper(), QStringLiteral("NAME"));
  // The names start at n0 for identifier 1, so the third row in identifier order holds n2.
  EXPECT_EQ(loose.Record(2)->GetStringValue(1), QStringLiteral("n2"));
  // Record ids from a column.
  TQXOTable byID;
  byID.FieldDefs = ItemDefs();
  DB().ReadTableContentRecID(QStringLiteral("SELECT ID, PRJ_ID, NAME FROM QUARLO_ITEMS WHERE ID > 10 ORDER BY ID"), byID, 0, 0);
  EXPECT_EQ(byID.Record(0)->RecID, 11);
  TQXO_DF_TabDef structure;
  DB().CreateTabStructureFromTable(QStringLiteral("QUARLO_ITEMS"), structure, 0);
  EXPECT_EQ(structure.Count(), 3);
}

TEST_P(BaseDatabase, TableDefinitionsCreateCheckAlterAndDrop) {
  const TQXO_DF_TabDef defs = ItemDefs();
  EXPECT_TRUE(DB().CreateTestTableInDB(defs, QStringLiteral("QUARLO_PROBE"), false));
  // The probe reports success but must leave no table behind, neither under the given name nor
  // under the one with an underscore added.
  EXPECT_FALSE(DB().QXO_TableExists(QStringLiteral("QUARLO_PROBE_")));
  EXPECT_FALSE(DB().QXO_TableExists(QStringLiteral("QUARLO_PROBE")));
  EXPECT_EQ(ErrorOf([&] { DB().CreateTestTableInDB(defs, QStringLiteral("QUARLO_A;B"), false); }), QX_InvalidSQLName);

  CreateItems();
  TQXO_DF_TabDef check = ItemDefs();
  // Overwrites the type on purpose: if the check did not write back what it finds in the database,
  // ftUnknown would still be there afterwards.
  check.Items(0)->FldBDETyp = ftUnknown;
  DB().CheckTableInDB(QStringLiteral("QUARLO_ITEMS"), tddl_Check, check, 0, {});
  EXPECT_NE(check.Items(0)->FldBDETyp, ftUnknown);  // the physical type came back

  TQXO_DF_TabDef more = ItemDefs();
  more.Add(TextField(QStringLiteral("EXTRA"), 30));
  // The definitions describe the table as it should become, and the name picks the one field to
  // add. NOPE is not among them, so nothing can be added. The message is compared in English, as
  // set in SetUp.
  EXPECT_EQ(ErrorLinesOf([&] { DB().AlterTableAddField(QStringLiteral("QUARLO_ITEMS"), more, QStringLiteral("NOPE")); })
                .contains(QStringLiteral("Alter Table: New Field Unknown.")),
            true);
  // The name is given in lower case while the definition says EXTRA, so the match ignores case.
  DB().AlterTableAddField(QStringLiteral("QUARLO_ITEMS"), more, QStringLiteral("extra"));
  EXPECT_TRUE(DB().QXO_FieldExists(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("EXTRA")));
  TQXO_DF_TabDef expanded = ItemDefs();
  // This list knows only the three original fields. With ctopt_ExpandStructure the check appends
  // the column it finds in the database, which makes four.
  DB().CheckTableInDB(QStringLiteral("QUARLO_ITEMS"), tddl_Check, expanded, ctopt(ctopt_ExpandStructure), {});
  EXPECT_EQ(expanded.Count(), 4);
  DB().AlterTableDropField(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("extra"));
  EXPECT_FALSE(DB().QXO_FieldExists(QStringLiteral("QUARLO_ITEMS"), QStringLiteral("EXTRA")));
  DB().DoNotUse_DropTableInDB(QStringLiteral("QUARLO_ITEMS"));
  EXPECT_FALSE(DB().QXO_TableExists(QStringLiteral("QUARLO_ITEMS")));

  // Created by the check, with one combination index per line.
  TQXO_DF_TabDef indexed = ItemDefs();
  // The prefix IDX leads to the table QUARLO_IDX. The first line asks for one index over two
  // fields, the second for one over a single field, and the line break at the end must not count
  // as a third: two indexes in all.
  DB().CheckDatabaseTablePrefix(QStringLiteral("IDX"), tddl_CheckOrCreate, indexed, 0,
                                QStringLiteral("ID,NAME\r\nPRJ_ID\r\n"));
  TStringList indexes;
  DB().QXO_TableGetIndexList(QStringLiteral("QUARLO_IDX"), indexes);
  EXPECT_EQ(indexes.Count(), 2);
}

namespace {
// A row test of a filtered read: the fields it names and the decision on the values of those.
class TTestRowFilter final : public TQXORowFilter {
 public:
  TTestRowFilter(std::vector<int> AFields, std::function<bool(const TQXO_DF_DataRecord&)> AKeep,
                 std::function<void()> ABegin = {})
      : FFields(std::move(AFields)), FKeep(std::move(AKeep)), FBegin(std::move(ABegin)) {}
  // Notes how many columns the read knows at this point, then runs the optional callback. Columns
  // stays at -1 while no read has called this.
  std::vector<int> Begin(const TQXOTable& ATable) override {
    ++Begins;
    Columns = ATable.FieldDefs.Count();
    if (FBegin) FBegin();
    return FFields;
  }
  bool Keep(const TQXO_DF_DataRecord& ARow) override {
    ++Calls;
    return FKeep(ARow);
  }
  // With TakeRows the test takes the kept rows itself (copies of them in Taken).
  bool TakesRows() const override { return TakeRows; }
  void Take(const TQXO_DF_DataRecord& ARow) override { Taken.push_back(std::make_unique<TQXO_DF_DataRecord>(ARow)); }
  bool TakeRows = false;
  TQXO_DF_DataRecords Taken;
  // The row as the test sees it: only the values of the named fields of the read.
  TQXO_DF_DataRecord Seen(const TQXO_DF_DataRecord& ARow, int AColumns) const {
    // Rebuilds what the filter should be shown, independently of the filtered read. The record
    // identifier is kept, and a value survives only if its field is named and lies inside the
    // read. For the fields -1, 99 and 4 over six columns that leaves field 4; a field named twice
    // still appears once.
    TQXO_DF_DataRecord r(ARow.RecID);
    for (const auto& [field, text] : ARow.ColEntries)
      if (std::find(FFields.begin(), FFields.end(), field) != FFields.end() && field < AColumns)
        r.ColEntries.emplace(field, text);
    return r;
  }
  // Returns a copy of the function, but variables captured by reference stay shared with the
  // original. A decision that counts its calls therefore needs its counter reset between two
  // passes.
  std::function<bool(const TQXO_DF_DataRecord&)> Decision() const { return FKeep; }
  int Begins = 0, Calls = 0, Columns = -1;

 private:
  std::vector<int> FFields;
  std::function<bool(const TQXO_DF_DataRecord&)> FKeep;
  std::function<void()> FBegin;
};

// QUARLO_GEN of ARows rows: a field of every kind the reads give as text (integer, text,
// real, date, time stamp, memo), each NULL in some rows.
void FillGeneratedTable(TQXOBASDatabase& ADB, int ARows) {
  // The order gives the positions used by the filters: ID 0, NAME 1, VAL 2, D 3, TS 4, M 5.
  TQXO_DF_TabDef d;
  d.Add(IntField(QStringLiteral("ID")));
  d.Add(TextField(QStringLiteral("NAME"), 30));
  d.Add({QStringLiteral("VAL"), quardft_Double, 20, 0, ftFloat, 0});
  d.Add({QStringLiteral("D"), quardft_Date, 10, 0, ftDate, 0});
  d.Add({QStringLiteral("TS"), quardft_TimeStamp, 20, 0, ftDateTime, 0});
  d.Add({QStringLiteral("M"), quardft_Memo, 0, 0, ftMemo, 0});
  ADB.CreateTableInDB(d, QStringLiteral("QUARLO_GEN"));
  TQXOTable rows;
  rows.FieldDefs = d;
  // Contains "sand" in lower case beside "Sand", so a case-sensitive test on the first letter
  // separates them, and one name starting outside ASCII.
  const char* const names[] = {"Sand", "Sandstein", "sand", "Ton", "Schluff", "Überkorn"};
  // Each field is left out at its own interval, so NULLs fall in many combinations; in row 0 all
  // fields but ID are NULL. As 6 is a multiple of 3, a row without M is also without D.
  for (int i = 0; i < ARows; ++i) {
    TQXO_DF_DataRecord* r = rows.AppendRecord(0);
    r->SetIntValue(0, i + 1);
    if (i % 7 != 0) r->SetStringValue(1, QString::fromUtf8(names[i % 6]) + u' ' + QString::number(i));
    // Values run from -50.0 to 49.9; i = 1 gives 37 / 10 - 50 = -46.3. Seventeen significant
    // digits are enough to restore the same double from the text.
    if (i % 5 != 0) r->SetStringValue(2, QString::number(double((i * 37) % 1000) / 10.0 - 50.0, 'g', 17));
    // The day stays within 1 to 28, so it is valid in any month. For i = 1 the text is 02.02.1951.
    if (i % 3 != 0) r->SetStringValue(3, QStringLiteral("%1.%2.%3").arg(i % 28 + 1, 2, 10, QChar(u'0')).arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(1950 + i % 80));
    if (i % 4 != 0) r->SetStringValue(4, QStringLiteral("%1.01.2024 %2:%3:07:125").arg(i % 28 + 1, 2, 10, QChar(u'0')).arg(i % 24, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0')));
    // The euro sign lies outside Latin-1 and the text holds a line break, so damage to either
    // would show in the comparison of the reads.
    if (i % 6 != 0) r->SetStringValue(5, QStringLiteral("Notiz € %1\r\nZeile").arg(i));
  }
  ADB.InsertTableData(QStringLiteral("QUARLO_GEN"), rows, true);
}
}  // namespace

// A filtered read stores exactly the rows, record identifiers and values that the read
// without a test stores and the test keeps; it counts every row read, and the test sees only
// the fields it named. Over a generated table of every field kind with NULLs (100,000 rows on
// SQLite, 3,000 on the servers reached over the network). Only SQLite's own rows are tested as
// read; through Qt's drivers every row is stored and the test is not begun.
TEST_P(BaseDatabase, AFilteredReadKeepsWhatTheReadAndTheTestKeep) {
  const int count = GetParam() == TTestServer::SQLite ? 100000 : 3000;
  FillGeneratedTable(DB(), count);
  const QString sql = QStringLiteral("SELECT ID, NAME, VAL, D, TS, M FROM QUARLO_GEN ORDER BY ID");
  TQXOTable all;
  // The table has no definitions yet, so rtcoo_ExpandStructure is needed for the read to add the
  // six columns. This result is the reference for all the cases below.
  ASSERT_EQ(DB().ReadTableContent(sql, all, -1, -1, rtcoo(rtcoo_ExpandStructure)), count);
  // Stays at -1 if the callback of the first filter never runs.
  int nestedRows = -1;
  // ID has a value in every row, so if it reached the filter by mistake, the row would be turned
  // down and the comparison would fail. For i = 14 NAME is NULL and VAL is 1.8, so the row is
  // kept; for i = 4 the name fits, but VAL is -35.2.
  TTestRowFilter nameAndValue({1, 2}, [](const TQXO_DF_DataRecord& r) {
    if (!r.IsNull(0) || !r.IsNull(3)) return false;  // only the named fields reach the test
    return (r.IsNull(1) || r.GetStringValue(1).startsWith(u'S')) && (r.IsNull(2) || r.GetRealValue(2) > 0);
  }, [&] {
    // The test may read the database itself before the first row; that read is its own.
    TStringList ids;
    nestedRows = DB().ReadFieldValues(QStringLiteral("SELECT ID FROM QUARLO_GEN WHERE ID <= 10"), ids);
  });
  int seen = 0;
  // Keeps every third row by counting calls, so its result depends on the row order and on
  // starting from zero. If a value did arrive, the row would be refused and not counted.
  TTestRowFilter noFields({}, [&](const TQXO_DF_DataRecord& r) { return r.ColEntries.empty() && ++seen % 3 == 0; });
  // Names the fields in reverse and field 3 twice, so neither order nor repetition may matter. It
  // keeps the rows with i = 3, 9, 15 and so on, where D is NULL but M is not.
  TTestRowFilter everyField({5, 4, 3, 2, 1, 0, 3}, [](const TQXO_DF_DataRecord& r) { return r.IsNull(3) && !r.IsNull(5); });
  // Positions -1 and 99 do not exist in the read and have to be ignored, leaving only field 4.
  TTestRowFilter outside({-1, 99, 4}, [](const TQXO_DF_DataRecord& r) { return r.ColEntries.size() == 1; });
  TTestRowFilter none({0}, [](const TQXO_DF_DataRecord&) { return false; });
  const struct {
    const char* Name;
    TTestRowFilter* Filter;
  } cases[] = {{"name and value", &nameAndValue}, {"no field", &noFields}, {"every field", &everyField},
               {"fields outside the read", &outside}, {"no row kept", &none}};
  // Each test once with the kept rows stored, once taking them itself.
  for (const auto& c : cases)
    for (const bool takes : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (takes ? ", taken" : ", stored"));
      // The rows the read without a test stored that the same decision keeps.
      seen = 0;
      // These pointers refer to records owned by the reference table, which must stay unchanged
      // while they are in use.
      std::vector<const TQXO_DF_DataRecord*> expected;
      for (const auto& r : all.Records)
        if (c.Filter->Decision()(c.Filter->Seen(*r, all.FieldDefs.Count()))) expected.push_back(r.get());
      // The pass above has advanced the shared counter. After 100,000 rows the remainder by 3 is
      // 1, so without this reset the filtered read would keep rows 2, 5, 8 instead of 3, 6, 9.
      seen = 0;
      c.Filter->Begins = c.Filter->Calls = 0;
      c.Filter->TakeRows = takes;
      c.Filter->Taken.clear();
      TQXOTable kept;
      EXPECT_EQ(QXO_ReadFilteredTableContent(DB(), sql, kept, rtcoo(rtcoo_ExpandStructure), *c.Filter), count);
      if (GetParam() == TTestServer::SQLite) {
        EXPECT_EQ(c.Filter->Begins, 1);
        EXPECT_EQ(c.Filter->Calls, count);
        EXPECT_EQ(c.Filter->Columns, 6);
      } else {
        EXPECT_EQ(c.Filter->Begins, 0);
        EXPECT_EQ(c.Filter->Calls, 0);
        // The filter is not consulted on these servers, so its selection is replaced by all rows
        // of the reference read.
        expected.clear();
        for (const auto& r : all.Records) expected.push_back(r.get());
      }
      // The columns must be complete even when the filter takes the rows and none is stored. The
      // assertion stops here because the loop below indexes both lists.
      ASSERT_EQ(kept.FieldDefs.Count(), all.FieldDefs.Count());
      for (int f = 0; f < kept.FieldDefs.Count(); ++f) {
        EXPECT_EQ(kept.FieldDefs.Items(f)->FldName, all.FieldDefs.Items(f)->FldName);
        EXPECT_EQ(kept.FieldDefs.Items(f)->FldType, all.FieldDefs.Items(f)->FldType);
      }
      // Taken rows are not stored as well; through Qt's drivers none is taken.
      const bool taken = takes && GetParam() == TTestServer::SQLite;
      EXPECT_EQ(kept.RecordCount(), taken ? 0 : int(expected.size()));
      EXPECT_EQ(c.Filter->Taken.size(), taken ? expected.size() : 0);
      const TQXO_DF_DataRecords& got = taken ? c.Filter->Taken : kept.Records;
      // Must hold before the loop, which uses one index for both lists.
      ASSERT_EQ(got.size(), expected.size());
      // Differences are counted and reported once; a check per row could print up to 100,000
      // messages. Comparing by position also covers the order of the rows.
      int differing = 0;
      for (size_t i = 0; i < got.size(); ++i)
        if (got[i]->RecID != expected[i]->RecID || !(got[i]->ColEntries == expected[i]->ColEntries)) ++differing;
      EXPECT_EQ(differing, 0);
    }
  if (GetParam() == TTestServer::SQLite) {
    EXPECT_EQ(nestedRows, 10) << "the read the test made is not filtered";
  }
  // The next read is not filtered.
  TQXOTable again;
  EXPECT_EQ(DB().ReadTableContent(sql, again, -1, -1, rtcoo(rtcoo_ExpandStructure)), count);
}

// Creates each test once per server, with the server name as suffix. A server that was not started
// leads to skipped tests, not to failures.
INSTANTIATE_TEST_SUITE_P(Servers, BaseDatabase, QUARLO_ALL_SERVERS);
