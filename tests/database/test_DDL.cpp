// DDL words per dialect, statement text, structure comparison, and live DDL on SQLite,
// PostgreSQL and MariaDB.
#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"
#include "database/TG_DatabaseSettingsDDL.h"
#include "support/TestSupport.h"

namespace {
// A closed connection whose dialect comes from the driver identifier.
std::unique_ptr<TQXODatabase> Dialect(const QString& driverID, const QString& schema = QString()) {
  // The connection is never opened, as the words and statement texts depend on the settings alone.
  // The tests that use this therefore need no server.
  auto db = std::make_unique<TQXODatabase>(FDC_DataBase, QStringLiteral("D"));
  db->DatabaseSettings()->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=") + driverID);
  db->DatabaseSettings()->SetSchema(schema);
  return db;
}

TQXO_DF_FldEntry Field(const char* name, TQuarloFieldType t, int len = 0, int opt = 0) {
  // The length is cut to eight bits, so values must stay within 255; 300 would turn into 44. For
  // the options, the tests below show that 3 leads to a unique index, 1 to a plain one and 0 to
  // none.
  return TQXO_DF_FldEntry(QString::fromLatin1(name), t, quint8(len), opt, ftUnknown, 0);
}
}  // namespace

TEST(DDLWords, EffectiveWordsPerDriver) {
  struct Case {
    const char* driver;
    const char* smallint, *integer, *flt, *varchar, *blob, *date, *timestamp, *memo, *add, *alter, *drop;
  };
  // The words are put in front of a column definition. PostgreSQL's alter entry is a pattern
  // instead, with the column name for the first %s and the type for the second. Oracle's drop
  // entry is empty, which shows up as a gap in the statement expected further down.
  const Case cases[] = {
      {"PG", "SMALLINT", "INTEGER", "DOUBLE PRECISION", "CHARACTER VARYING", "BYTEA", "DATE", "TIMESTAMP", "TEXT",
       "ADD COLUMN", "ALTER COLUMN %s TYPE %s", "DROP COLUMN"},
      {"MSAcc", "SMALLINT", "INTEGER", "FLOAT", "TEXT", "IMAGE", "DATE", "DATETIME", "MEMO", "ADD COLUMN",
       "ALTER COLUMN", "DROP COLUMN"},
      {"SQLite", "SMALLINT", "INTEGER", "FLOAT", "VARCHAR", "BLOB", "DATETIME", "DATETIME", "MEMO", "ADD COLUMN",
       "ALTER COLUMN", "DROP COLUMN"},
      {"Ora", "SMALLINT", "INTEGER", "FLOAT", "NVARCHAR", "BLOB", "DATE", "DATE", "CLOB", "ADD", "MODIFY", ""},
      {"MSSQL", "SMALLINT", "INTEGER", "FLOAT", "NVARCHAR", "VARBINARY(MAX)", "DATE", "DATETIME", "NVARCHAR(MAX)",
       "ADD", "ALTER COLUMN", "DROP COLUMN"},
      {"mysql", "SMALLINT", "INTEGER", "DOUBLE", "VARCHAR", "LONGBLOB", "DATE", "DATETIME", "LONGTEXT", "ADD COLUMN",
       "MODIFY COLUMN", "DROP COLUMN"},
      {"FB", "SMALLINT", "INTEGER", "FLOAT", "VARCHAR", "BLOB", "DATE", "DATETIME", "MEMO", "ADD COLUMN",
       "ALTER COLUMN", "DROP COLUMN"},
  };
  for (const Case& c : cases) {
    auto db = Dialect(QString::fromLatin1(c.driver));
    // A plain pointer reached through db, so db has to stay alive while the words are read.
    const TGClass_DatabaseSettingsDDL* d = db->DatabaseSettings()->DDL();
    // The expectations below do not name the driver; the trace adds it to the report of a failure.
    SCOPED_TRACE(c.driver);
    EXPECT_EQ(d->DDLSMALLINT(), QString::fromLatin1(c.smallint));
    EXPECT_EQ(d->DDLINTEGER(), QString::fromLatin1(c.integer));
    EXPECT_EQ(d->DDLFLOAT(), QString::fromLatin1(c.flt));
    EXPECT_EQ(d->DDLVARCHAR(), QString::fromLatin1(c.varchar));
    EXPECT_EQ(d->DDLBLOB(), QString::fromLatin1(c.blob));
    EXPECT_EQ(d->DDLDATE(), QString::fromLatin1(c.date));
    EXPECT_EQ(d->DDLTIMESTAMP(), QString::fromLatin1(c.timestamp));
    EXPECT_EQ(d->DDLMEMO(), QString::fromLatin1(c.memo));
    EXPECT_EQ(d->DDLADDCOLUMN(), QString::fromLatin1(c.add));
    EXPECT_EQ(d->DDLALTERCOLUMN(), QString::fromLatin1(c.alter));
    EXPECT_EQ(d->DDLDROPCOLUMN(), QString::fromLatin1(c.drop));
  }
}

TEST(DDLWords, UserWordsAndTheGenericDefaultsWithoutSettings) {
  auto db = Dialect(QStringLiteral("PG"));
  TGClass_DatabaseSettingsDDL* d = db->DatabaseSettings()->DDL();
  // Index 4 is the place of the VARCHAR word, as the lookup below shows.
  d->SetUserDDL(4, QStringLiteral("NVARCHAR2"));
  // The user's words take effect through this flag, which is derived from whether at least one of
  // them is set.
  d->SetUserDefined(d->HasUserDDLSetting());
  EXPECT_EQ(d->DDLVARCHAR(), QStringLiteral("NVARCHAR2"));
  EXPECT_EQ(d->DDLINTEGER(), QString());  // user words replace all words, set or not
  // There are no settings and thus no provider behind this object, so it answers FLOAT where
  // PostgreSQL would give DOUBLE PRECISION.
  auto loose = TGClass_DatabaseSettingsDDL::CreateRoot();
  EXPECT_EQ(loose->DDLFLOAT(), QStringLiteral("FLOAT"));
  // Another database type keeps the generic words.
  db->DatabaseSettings()->SetDatabaseType(REM_Database);
  d->SetUserDefined(false);
  // The result depends on the arguments alone. The last one is the generic word, and it comes back
  // unchanged because the PostgreSQL words apply to FDC_DataBase and not to REM_Database.
  EXPECT_EQ(ProviderSpecificDDL(ProviderType_PostGre, REM_Database, QStringLiteral("DDL_FLOAT"), QStringLiteral("FLOAT")),
            QStringLiteral("FLOAT"));
}

TEST(DDLStatements, PerDialect) {
  // The three fields cover the index options: ID with 3, NAME with 1 and M with none. They also
  // show that a length is written for text only: ID has 10 and still becomes a plain INTEGER.
  TQXO_DF_TabDef def;
  def.Add(Field("ID", quardft_Int, 10, 3));
  def.Add(Field("NAME", quardft_Text, 20, 1));
  def.Add(Field("M", quardft_Memo));
  struct Case {
    const char* driver;
    const char* create, *add, *modify;
    QStringList drop;
  };
  // Dropping two columns differs most. PostgreSQL and MySQL repeat the words for each column,
  // SQLite needs a statement per column, and the others list the names after a single DROP COLUMN.
  // The double blanks are part of the expected text.
  const Case cases[] = {
      {"MSSQL", "CREATE TABLE S.QUARLO_X (ID INTEGER, NAME NVARCHAR(20), M NVARCHAR(MAX))",
       "ALTER TABLE S.QUARLO_X ADD NAME NVARCHAR(20)", "ALTER TABLE S.QUARLO_X ALTER COLUMN NAME NVARCHAR(20)",
       {QStringLiteral("ALTER TABLE S.QUARLO_X DROP COLUMN A,B")}},
      {"Ora", "CREATE TABLE S.QUARLO_X (ID INTEGER, NAME NVARCHAR(20), M CLOB)",
       "ALTER TABLE S.QUARLO_X ADD NAME NVARCHAR(20)", "ALTER TABLE S.QUARLO_X MODIFY NAME NVARCHAR(20)",
       {QStringLiteral("ALTER TABLE S.QUARLO_X  A,B")}},
      {"MSAcc", "CREATE TABLE S.QUARLO_X (ID INTEGER, NAME TEXT(20), M MEMO)",
       "ALTER TABLE S.QUARLO_X ADD COLUMN NAME TEXT(20)", "ALTER TABLE S.QUARLO_X ALTER COLUMN NAME TEXT(20)",
       {QStringLiteral("ALTER TABLE S.QUARLO_X DROP COLUMN A,B")}},
      {"PG", "CREATE TABLE S.QUARLO_X (ID INTEGER, NAME CHARACTER VARYING(20), M TEXT)",
       "ALTER TABLE S.QUARLO_X ADD COLUMN NAME CHARACTER VARYING(20)",
       "ALTER TABLE S.QUARLO_X ALTER COLUMN NAME TYPE CHARACTER VARYING(20)",
       {QStringLiteral("ALTER TABLE S.QUARLO_X  DROP COLUMN A, DROP COLUMN B")}},
      {"MySQL", "CREATE TABLE S.QUARLO_X (ID INTEGER, NAME VARCHAR(20), M LONGTEXT)",
       "ALTER TABLE S.QUARLO_X ADD COLUMN NAME VARCHAR(20)", "ALTER TABLE S.QUARLO_X MODIFY COLUMN NAME VARCHAR(20)",
       {QStringLiteral("ALTER TABLE S.QUARLO_X  DROP COLUMN A, DROP COLUMN B")}},
      {"SQLite", "CREATE TABLE S.QUARLO_X (ID INTEGER, NAME VARCHAR(20), M MEMO)",
       "ALTER TABLE S.QUARLO_X ADD COLUMN NAME VARCHAR(20)", "ALTER TABLE S.QUARLO_X ALTER COLUMN NAME VARCHAR(20)",
       {QStringLiteral("ALTER TABLE S.QUARLO_X DROP COLUMN A"), QStringLiteral("ALTER TABLE S.QUARLO_X DROP COLUMN B")}},
  };
  for (const Case& c : cases) {
    // The schema is given as "S", and the builder adds the dot: S.QUARLO_X.
    auto db = Dialect(QString::fromLatin1(c.driver), QStringLiteral("S"));
    SCOPED_TRACE(c.driver);
    EXPECT_EQ(db->SQL_CreateTable(QStringLiteral("QUARLO_X"), def), QString::fromLatin1(c.create));
    EXPECT_EQ(db->SQL_AddField(QStringLiteral("QUARLO_X"), *def.Items(1)), QString::fromLatin1(c.add));
    // For PostgreSQL the pattern is filled in, so the name stands in the middle: ALTER COLUMN NAME
    // TYPE CHARACTER VARYING(20).
    EXPECT_EQ(db->SQL_ModifyField(QStringLiteral("QUARLO_X"), *def.Items(1)), QString::fromLatin1(c.modify));
    EXPECT_EQ(db->SQL_DropFields(QStringLiteral("QUARLO_X"), {QStringLiteral("A"), QStringLiteral("B")}),
              c.drop);
    // Indexes on single fields are named _I1 and _I2, those on combinations _C1. M gets none. The
    // schema goes in front of the table but not in front of the new index, which PostgreSQL, for
    // one, would refuse.
    EXPECT_EQ(db->SQL_CreateIndexes(def, QStringLiteral("QUARLO_X"), {QStringLiteral("ID, NAME")}),
              (QStringList{QStringLiteral("CREATE UNIQUE INDEX QUARLO_X_I1 ON S.QUARLO_X (ID)"),
                           QStringLiteral("CREATE INDEX QUARLO_X_I2 ON S.QUARLO_X (NAME)"),
                           QStringLiteral("CREATE INDEX QUARLO_X_C1 ON S.QUARLO_X (ID, NAME)")}));
  }
}

// The dialects differ in whether one statement takes several indexes and in where the table name
// goes, so the result is a list of statements.
TEST(DDLStatements, DropIndexesPerDialect) {
  const QStringList names{QStringLiteral("X_I1"), QStringLiteral("X_I2")};
  struct Case {
    const char* driver;
    QStringList expected;
  };
  // SQL Server puts the table in front of each index, Access names it once at the end, and MySQL
  // needs it in every statement. Oracle and SQLite drop one index per statement without naming the
  // table.
  const Case cases[] = {
      {"Ora", {QStringLiteral("DROP INDEX X_I1"), QStringLiteral("DROP INDEX X_I2")}},
      {"MSAcc", {QStringLiteral("DROP INDEX X_I1,X_I2 ON X")}},
      {"MSSQL", {QStringLiteral("DROP INDEX X.X_I1, X.X_I2")}},
      {"PG", {QStringLiteral("DROP INDEX X_I1,X_I2")}},
      {"FB", {QStringLiteral("DROP INDEX X_I1,X_I2")}},
      {"SQLite", {QStringLiteral("DROP INDEX X_I1"), QStringLiteral("DROP INDEX X_I2")}},
      {"MySQL", {QStringLiteral("DROP INDEX X_I1 ON X"), QStringLiteral("DROP INDEX X_I2 ON X")}},
  };
  for (const Case& c : cases) {
    auto db = Dialect(QString::fromLatin1(c.driver));
    EXPECT_EQ(db->SQL_DropIndexes(QStringLiteral("X"), names), c.expected) << c.driver;
  }
}

// An index made by another program may hold blanks: its name goes in quotes, next to a plain one.
TEST(DDLStatements, DropIndexesQuotesANameWithBlanks) {
  const QStringList names{QStringLiteral("X I1"), QStringLiteral("X_I2")};
  struct Case {
    const char* driver;
    QStringList expected;
  };
  // The decision to quote is made name by name, so X_I2 stays plain beside "X I1". MySQL takes
  // backticks, the others double quotes.
  const Case cases[] = {
      {"Ora", {QStringLiteral("DROP INDEX \"X I1\""), QStringLiteral("DROP INDEX X_I2")}},
      {"MSAcc", {QStringLiteral("DROP INDEX \"X I1\",X_I2 ON X")}},
      {"MSSQL", {QStringLiteral("DROP INDEX X.\"X I1\", X.X_I2")}},
      {"PG", {QStringLiteral("DROP INDEX \"X I1\",X_I2")}},
      {"FB", {QStringLiteral("DROP INDEX \"X I1\",X_I2")}},
      {"SQLite", {QStringLiteral("DROP INDEX \"X I1\""), QStringLiteral("DROP INDEX X_I2")}},
      {"MySQL", {QStringLiteral("DROP INDEX `X I1` ON X"), QStringLiteral("DROP INDEX X_I2 ON X")}},
  };
  for (const Case& c : cases) {
    auto db = Dialect(QString::fromLatin1(c.driver));
    EXPECT_EQ(db->SQL_DropIndexes(QStringLiteral("X"), names), c.expected) << c.driver;
  }
  // The schema stays outside the quotes. Inside them, "SCH.X I1" would be a single name with a dot
  // in it.
  EXPECT_EQ(Dialect(QStringLiteral("PG"), QStringLiteral("SCH"))->SQL_DropIndexes(QStringLiteral("X"), {names[0]}),
            QStringList{QStringLiteral("DROP INDEX SCH.\"X I1\"")});
}

// Names are put into the statement text and cannot be bound as parameters, so the builders refuse
// a bad one before any text is returned.
TEST(DDLStatements, NamesFromOutsideAreChecked) {
  auto db = Dialect(QStringLiteral("SQLite"));
  TQXO_DF_TabDef def;
  def.Add(Field("ID", quardft_Int));
  // Covers a separator, a blank, quotes, a leading digit, a second dot and the empty name. One
  // schema dot may be legal, but "A.B.C" has a part too many.
  const char* badTables[] = {"X; DROP TABLE Y", "X Y", "\"X\"", "1X", "A.B.C", ""};
  for (const char* t : badTables)
    EXPECT_EQ(ErrorOf([&] { db->SQL_CreateTable(QString::fromLatin1(t), def); }), QX_InvalidSQLName) << t;
  TQXO_DF_TabDef badField;
  // Unchecked, this name would close the column list and start a second statement.
  badField.Add(Field("ID INTEGER); DROP TABLE Y; --", quardft_Int));
  EXPECT_EQ(ErrorOf([&] { db->SQL_CreateTable(QStringLiteral("QUARLO_X"), badField); }), QX_InvalidSQLName);
  // A combination is a list of field names separated by commas, and its names go through the same
  // check.
  EXPECT_EQ(ErrorOf([&] { db->SQL_CreateIndexes(def, QStringLiteral("QUARLO_X"), {QStringLiteral("ID); DROP")}); }),
            QX_InvalidSQLName);
  EXPECT_EQ(ErrorOf([&] { db->SQL_DropFields(QStringLiteral("QUARLO_X"), {QStringLiteral("A;B")}); }),
            QX_InvalidSQLName);
  // Index names may hold single blanks between words (they are quoted); nothing else.
  const char* badIndexes[] = {"I;1", "I\"1", "I`1", "I  1", " I1", "I1 ", "1 I", "I-1", "I 1; DROP TABLE Y", ""};
  for (const char* n : badIndexes)
    EXPECT_EQ(ErrorOf([&] { db->SQL_DropIndexes(QStringLiteral("QUARLO_X"), {QString::fromLatin1(n)}); }),
              QX_InvalidSQLName)
        << n;
}

// --- structure comparison -----------------------------------------------------------------

namespace {
QList<TQXOColumnDef> Columns(std::initializer_list<TQXOColumnDef> c) { return QList<TQXOColumnDef>(c); }

}  // namespace

// The definition is the same in each row, an integer A followed by B with the type of the row; the
// columns found in the table do not fit it.
TEST(StructureComparison, Failures) {
  struct Case {
    QList<TQXOColumnDef> cols;
    TQuarloFieldType type;
    TCheckTableOptions options;
    const char* expectedLine;  // part of the detail lines
  };
  // Without the alternate order a column is compared by position, so the message can name the X
  // found in place 2. With it the column is searched by name, and nothing can be named but "-".
  // The remaining rows have the right names and a type that does not fit: a time is no date, and a
  // date is no timestamp.
  const Case cases[] = {
      {Columns({{QStringLiteral("A"), ftInteger, 0}}), quardft_Int, 0, "1 of the necessary 2"},
      {Columns({{QStringLiteral("A"), ftInteger, 0}, {QStringLiteral("X"), ftTime, 0}}), quardft_Date, 0,
       "Column 2 with the name B not found. (found: X)"},
      {Columns({{QStringLiteral("A"), ftInteger, 0}, {QStringLiteral("X"), ftTime, 0}}), quardft_Date,
       ctopt(ctopt_AllowAlternateOrder), "Column 1 with the name B not found. (found: -)"},
      {Columns({{QStringLiteral("A"), ftInteger, 0}, {QStringLiteral("B"), ftTime, 0}}), quardft_Date, 0,
       "The column B is not a date field."},
      {Columns({{QStringLiteral("A"), ftInteger, 0}, {QStringLiteral("B"), ftDate, 0}}), quardft_TimeStamp, 0,
       "The column B is no field of the type date/time."},
      {Columns({{QStringLiteral("A"), ftInteger, 0}, {QStringLiteral("B"), ftInteger, 0}}), quardft_Text, 0,
       "This column B is not a text field."},
      {Columns({{QStringLiteral("A"), ftInteger, 0}, {QStringLiteral("B"), ftWideString, 9}}), quardft_Double, 0,
       "The column B is not a numeric field."},
  };
  LoadAllStringResources();  // sets the language of the system: English comes after it
  UserLanguage = gstr_english;
  for (const Case& c : cases) {
    TQXO_DF_TabDef t;
    t.Add(Field("A", quardft_Int));
    t.Add(Field("B", c.type));
    QString lines;
    lines = ErrorLinesOf([&] { QXO_CompareStructure(c.cols, t, nullptr, c.options, QStringLiteral("QUARLO_X")); });
    EXPECT_TRUE(lines.contains(QString::fromLatin1(c.expectedLine))) << lines.toStdString();
    // The detail line and the summary with the table name belong to the same error, so a caller
    // sees both.
    EXPECT_TRUE(lines.contains(QStringLiteral("The table structure QUARLO_X contains error(s)."))) << lines.toStdString();
  }
}

TEST(StructureComparison, AlternateOrderSizesAndExpansion) {
  // The physical order is B, A, C, D, while the definition below asks for A and B in that order.
  const QList<TQXOColumnDef> cols = Columns({{QStringLiteral("B"), ftWideString, 80},
                                             {QStringLiteral("A"), ftInteger, 0},
                                             {QStringLiteral("C"), ftDateTime, 0},
                                             {QStringLiteral("D  "), ftWideMemo, 0}});
  TQXO_DF_TabDef t;
  t.Add(Field("A", quardft_Int));
  t.Add(Field("B", quardft_Text, 10));
  // The first option finds A and B by name, the second adds the columns missing from the
  // definition, and the third makes C a timestamp, where it would otherwise be a plain date.
  QXO_CompareStructure(cols, t, nullptr,
                       ctopt(ctopt_AllowAlternateOrder) | ctopt(ctopt_ExpandStructure) | ctopt(ctopt_DetectDateTimeFields),
                       QStringLiteral("T"));
  // Two defined fields plus the two added ones, C and D. The ASSERT protects the access to items 2
  // and 3.
  ASSERT_EQ(t.Count(), 4);
  // PhysIndex counts from 0 in the order of the table: A is its second column and B its first. The
  // definition itself keeps its own order.
  EXPECT_EQ(t.Items(0)->PhysIndex, 1);
  EXPECT_EQ(t.Items(1)->PhysIndex, 0);
  // The length of the real column replaces the 10 of the definition; a wider column is no error.
  EXPECT_EQ(t.Items(1)->FldLen, 80);
  EXPECT_EQ(t.Items(2)->FldName, QStringLiteral("C"));
  EXPECT_EQ(t.Items(2)->FldType, quardft_TimeStamp);
  // The column was reported as "D  "; the trailing blanks are removed before the name is taken
  // over.
  EXPECT_EQ(t.Items(3)->FldName, QStringLiteral("D"));
  EXPECT_EQ(t.Items(3)->FldType, quardft_Memo);
  EXPECT_EQ(t.Items(3)->FldLen, 0);
}

TEST(FieldTypeMapping, Table) {
  struct Case {
    TFieldType in;
    int size;
    bool detect;
    TQuarloFieldType type;
    int len;
  };
  // Apart from text, the length follows from the type and not from the size. For text, a size of 0
  // becomes 254, 80 stays 80 and 300 is limited to 255, the largest value a quint8 can hold. The
  // detect flag matters for ftDateTime, while ftTime stays a date even with it.
  const Case cases[] = {
      {ftSmallint, 0, false, quardft_Int, 10},  {ftLargeint, 0, false, quardft_Int, 10},
      {ftFMTBcd, 0, false, quardft_Double, 20}, {ftDateTime, 0, false, quardft_Date, 10},
      {ftDateTime, 0, true, quardft_TimeStamp, 20}, {ftTime, 0, true, quardft_Date, 10},
      {ftWideMemo, 0, false, quardft_Memo, 0},  {ftWideString, 0, false, quardft_Text, 254},
      {ftWideString, 80, false, quardft_Text, 80}, {ftWideString, 300, false, quardft_Text, 255},
  };
  for (const Case& c : cases) {
    TQuarloFieldType t;
    quint8 len;
    MapLibraryFieldType(c.in, c.size, c.detect, t, len);
    EXPECT_EQ(t, c.type) << int(c.in);
    EXPECT_EQ(len, c.len) << int(c.in);
  }
}

// --- live DDL ---------------------------------------------------------------------------------

class LiveDDL : public ServerTest {
 protected:
  // The command belongs to the set, so the returned pointer is good only as long as the set lives.
  // ID gets a unique index and NAME a plain one, which gives _I1 and _I2.
  TQXO_DF_DDLCommand* Command(TQXO_DF_DDLCommandSet& set, TDDLAction action) {
    TQXO_DF_DDLCommand* c = set.Add();
    c->DDLAction = action;
    c->TableName = QStringLiteral("QUARLO_X");
    c->TabDef.Add(Field("ID", quardft_Int, 10, 3));
    c->TabDef.Add(Field("NAME", quardft_Text, 20, 1));
    return c;
  }
  QStringList Indexes() {
    TStringList list;
    DB().QXO_TableGetIndexList(QStringLiteral("QUARLO_X"), list);
    QStringList out;
    // Servers store unquoted names in different letter case, PostgreSQL in lower case, and return
    // them in no fixed order. Upper case and sorting make one expected list fit them all.
    for (int i = 0; i < list.Count(); ++i) out.append(list[i].toUpper());
    out.sort();
    return out;
  }
};

TEST_P(LiveDDL, CheckOrCreateCreatesWithIndexesThenExtends) {
  // The test relies on starting without the table, so that CheckOrCreate takes the way through
  // creation.
  EXPECT_FALSE(DB().QXO_TableExists(QStringLiteral("QUARLO_X")));
  TQXO_DF_DDLCommandSet set;
  TQXO_DF_DDLCommand* c = Command(set, tddl_CheckOrCreate);
  c->CombinationIndexDefs << QStringLiteral("ID,NAME");
  DB().QXO_DDLCommandSet(set, {});
  // The run reports back through the command itself: the flags say how far it came.
  EXPECT_TRUE(c->TabExists);
  EXPECT_TRUE(c->StrCheckOK);
  EXPECT_TRUE(DB().QXO_TableExists(QStringLiteral("QUARLO_X")));
  // The name is asked for in lower case, so the lookup must ignore case.
  EXPECT_TRUE(DB().QXO_FieldExists(QStringLiteral("QUARLO_X"), QStringLiteral("name")));
  EXPECT_EQ(c->TabDef.Items(1)->FldLen, 20);
  // The order is that of the sorted list and not that of creation.
  EXPECT_EQ(Indexes(), (QStringList{QStringLiteral("QUARLO_X_C1"), QStringLiteral("QUARLO_X_I1"),
                                    QStringLiteral("QUARLO_X_I2")}));
  // The unique index refuses a second equal ID.
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_X (ID) VALUES (1)"));
  EXPECT_NE(ErrorOf([&] { DB().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_X (ID) VALUES (1)")); }), 1);

  // An existing table with a missing extension field gets the field.
  TQXO_DF_DDLCommandSet again;
  // The table exists by now, so the same action takes the way through the check. Its base fields
  // fit, and just the extension is missing.
  TQXO_DF_DDLCommand* e = Command(again, tddl_CheckOrCreate);
  e->TabDefExt.Add(Field("EXTRA", quardft_Double));
  // The option is added with |= so that the default options stay set.
  e->CommandOptions |= ctopt(ctopt_AppendExtendedFields);
  DB().QXO_DDLCommandSet(again, {});
  EXPECT_TRUE(DB().QXO_FieldExists(QStringLiteral("QUARLO_X"), QStringLiteral("EXTRA")));
  // After the run the extension field has joined the definition: two base fields plus EXTRA. The
  // ASSERT protects the access to item 2.
  ASSERT_EQ(e->TabDef.Count(), 3);
  EXPECT_EQ(e->TabDef.Items(2)->FldType, quardft_Double);
}

TEST_P(LiveDDL, AlterDropFieldsIndexesAndTable) {
  TQXO_DF_DDLCommandSet set;
  Command(set, tddl_Create);
  DB().QXO_DDLCommandSet(set, {});

  // The three commands of this set run on the same table in the order they were added.
  TQXO_DF_DDLCommandSet alter;
  TQXO_DF_DDLCommand* add = alter.Add();
  add->DDLAction = tddl_AddField;
  add->TableName = QStringLiteral("QUARLO_X");
  add->TabDef.Add(Field("A1", quardft_Text, 10));
  TQXO_DF_DDLCommand* add2 = alter.Add();
  add2->DDLAction = tddl_AddField;
  add2->TableName = QStringLiteral("QUARLO_X");
  add2->TabDef.Add(Field("A2", quardft_Date));
  TQXO_DF_DDLCommand* mod = alter.Add();
  mod->DDLAction = tddl_ModifyField;
  mod->TableName = QStringLiteral("QUARLO_X");
  mod->TabDef.Add(Field("NAME", quardft_Text, 40));
  // With no options set, the failure of this command is dropped, and the two added columns remain.
  if (IsSQLiteServer(GetParam())) mod->CommandOptions = 0;  // SQLite cannot change a column
  DB().QXO_DDLCommandSet(alter, {});
  EXPECT_TRUE(DB().QXO_FieldExists(QStringLiteral("QUARLO_X"), QStringLiteral("A1")));
  if (!IsSQLiteServer(GetParam())) {
    TQXO_DF_DDLCommandSet check;
    // The definition still says 20. The check overwrites it with the length found in the table, so
    // 40 proves that the change arrived.
    TQXO_DF_DDLCommand* c = Command(check, tddl_Check);
    DB().QXO_DDLCommandSet(check, {});
    EXPECT_EQ(c->TabDef.Items(1)->FldLen, 40);
  }

  // An index made by another program whose name holds a blank is dropped with the others.
  const QString q = GetParam() == TTestServer::MariaDB ? QStringLiteral("`") : QStringLiteral("\"");
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("CREATE INDEX ") + q + QStringLiteral("QUARLO X BLANK") + q +
                             QStringLiteral(" ON QUARLO_X (NAME)"));
  EXPECT_TRUE(Indexes().contains(QStringLiteral("QUARLO X BLANK"))) << Indexes().join(u',').toStdString();
  DB().QXO_TableDropAllIndex(QStringLiteral("QUARLO_X"));
  EXPECT_TRUE(Indexes().isEmpty());

  TQXO_DF_DDLCommandSet drop;
  // Add puts the command at index 0 of the new set, so the next line completes the same command.
  drop.Add()->DDLAction = tddl_DropFields;
  drop.CommandSet[0]->TableName = QStringLiteral("QUARLO_X");
  // The columns to drop come from the second argument and not from the command's definition. Here
  // both go in one call, which SQLite has to carry out as two statements.
  DB().QXO_DDLCommandSet(drop, {QStringLiteral("A1"), QStringLiteral("A2")});
  EXPECT_FALSE(DB().QXO_FieldExists(QStringLiteral("QUARLO_X"), QStringLiteral("A1")));
  EXPECT_FALSE(DB().QXO_FieldExists(QStringLiteral("QUARLO_X"), QStringLiteral("A2")));

  TQXO_DF_DDLCommandSet del;
  del.Add()->DDLAction = tddl_Delete;
  del.CommandSet[0]->TableName = QStringLiteral("QUARLO_X");
  DB().QXO_DDLCommandSet(del, {});
  EXPECT_FALSE(DB().QXO_TableExists(QStringLiteral("QUARLO_X")));
}

TEST_P(LiveDDL, FailuresRaiseOrAreDroppedAsTheOptionsSay) {
  TQXO_DF_DDLCommandSet set;
  TQXO_DF_DDLCommand* quiet = Command(set, tddl_Check);  // no such table
  // Without options the failed check raises nothing and the set goes on to the next command. The
  // flags are then the only sign of the failure.
  quiet->CommandOptions = 0;
  // It must stand after the check, which would find the table otherwise.
  TQXO_DF_DDLCommand* next = Command(set, tddl_Create);
  DB().QXO_DDLCommandSet(set, {});
  EXPECT_FALSE(quiet->TabExists);
  EXPECT_FALSE(quiet->StrCheckOK);
  EXPECT_TRUE(next->StrCheckOK);

  TQXO_DF_DDLCommandSet loud;
  // The default options are left in place here, so the failure is raised.
  Command(loud, tddl_Create);  // exists already
  EXPECT_TRUE(ErrorLinesOf([&] { DB().QXO_DDLCommandSet(loud, {}); })
                  .contains(QStringLiteral("The table QUARLO_X of the database TESTDB could not be created.")));
  // The connection is still usable (no transaction left open).
  EXPECT_FALSE(DB().InTransaction());
  // The table that was there before has to survive; cleaning up after a failed creation must not
  // drop it.
  EXPECT_TRUE(DB().QXO_TableExists(QStringLiteral("QUARLO_X")));
}

TEST_P(LiveDDL, AFailedIndexLeavesNoTableBehind) {
  TQXO_DF_DDLCommandSet set;
  TQXO_DF_DDLCommand* c = Command(set, tddl_Create);
  // The table itself can be created, and the failure comes with the index on a column that does
  // not exist. MariaDB commits on CREATE TABLE, so a rollback alone would not remove the table
  // there.
  c->CombinationIndexDefs << QStringLiteral("ID,NOSUCHCOLUMN");
  EXPECT_TRUE(ErrorLinesOf([&] { DB().QXO_DDLCommandSet(set, {}); })
                  .contains(QStringLiteral("The table QUARLO_X of the database TESTDB could not be created.")));
  EXPECT_FALSE(DB().QXO_TableExists(QStringLiteral("QUARLO_X")));
}

TEST_P(LiveDDL, TableExistsInsideATransactionKeepsTheTransactionUsable) {
  TQXO_DF_DDLCommandSet set;
  Command(set, tddl_Create);
  DB().QXO_DDLCommandSet(set, {});
  DB().QXO_BeginTransaction();
  // PostgreSQL refuses further statements in a transaction after one has failed. The question
  // about a missing table therefore must not leave a failed statement behind, or the insert below
  // would be rejected.
  EXPECT_FALSE(DB().QXO_TableExists(QStringLiteral("QUARLO_NONE")));
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_X (ID) VALUES (3)"));
  DB().QXO_CommitTransaction();
  // A count of 1 shows that the insert after the question was really committed.
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_X")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveDDL, QUARLO_ALL_SERVERS);
