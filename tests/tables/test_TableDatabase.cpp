// The table-level database operations on in-memory tables, on SQLite in memory.
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "TableTestSupport.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableStructure.h"

namespace {
// gtest builds a new fixture for each test, so every test starts with rows (1, n1), (2, n2), (3,
// n3) both in QUARLO_T and in Table, and no change leaks into the next test.
class TableDatabase : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    DB = std::make_unique<TQXOBASDatabase>(FDC_DataBase, QStringLiteral("TABLEDB"));
    // A SQLite :memory: database lasts only as long as its connection, so DB has to stay open
    // until the test body ends.
    DB->QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=:memory:"), QString(), true);
    Fields()->AddIntFieldDef(QStringLiteral("ID"));
    Fields()->AddTextFieldDef(QStringLiteral("NAME"), 20);
    // The field definitions must be complete before this call, and the first test relies on them
    // carrying physical types after it.
    TableDB_CreateTableInDB(*DB, *Fields(), QStringLiteral("QUARLO_T"));
    for (int i = 1; i <= 3; ++i) {
      TGClass_Record* r = Record();
      r->SetValueInt(0, i);
      r->SetValue(1, QStringLiteral("n%1").arg(i));
    }
    TableDB_InsertTableData(*DB, QStringLiteral("QUARLO_T"), *Table, true);
  }
  // Same columns in the same order as the fixture table, but without records and never passed
  // through table creation, so the physical types are still unset.
  TQuarloPtr<TGClass_Table> EmptyLike() {
    auto t = TGClass_Table::CreateRoot();
    t->TableStructure()->FieldDefs()->AddIntFieldDef(QStringLiteral("ID"));
    t->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("NAME"), 20);
    return t;
  }
  std::unique_ptr<TQXOBASDatabase> DB;
};
}  // namespace

TEST_F(TableDatabase, CreationTakesThePhysicalTypesAndReadsFillTheTable) {
  EXPECT_NE(Fields()->Field(0)->PhysicalDataType, qint32(ftUnknown));
  auto read = EmptyLike();
  // The last argument is a bare condition without WHERE; it drops ID 1, and the return value
  // counts the 2 rows read.
  EXPECT_EQ(TableDB_ReadFullTableContent(*DB, QStringLiteral("QUARLO_T"), *read, 0, QStringLiteral("ID > 1")), 2);
  EXPECT_EQ(ColumnOf(*read, 1), (QStringList{QStringLiteral("n2"), QStringLiteral("n3")}));
  EXPECT_EQ(read->GetRecord(0)->GetValueInt(0), 2);
}

TEST_F(TableDatabase, UnstructuredReadTakesTheColumnsOfTheResult) {
  auto loose = TGClass_Table::CreateRoot();
  // The select list reverses the table's column order, so NAME at index 0 and ID at index 1 can
  // only have come from the result set.
  EXPECT_EQ(TableDB_ReadUnstructuredTableData(*DB, QStringLiteral("SELECT NAME, ID FROM QUARLO_T ORDER BY ID"), *loose, 0),
            3);
  TGClass_FieldDefs* f = loose->TableStructure()->FieldDefs();
  ASSERT_EQ(f->Count(), 2);
  EXPECT_EQ(f->Field(0)->Field_Name().toUpper(), QStringLiteral("NAME"));
  EXPECT_EQ(ColumnOf(*loose, 0), (QStringList{QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n3")}));
  EXPECT_EQ(loose->FindFieldIndex(QStringLiteral("ID")), 1);

  auto structure = TGClass_FieldDefs::CreateRoot();
  TableDB_CreateTabStructureFromTable(*DB, QStringLiteral("QUARLO_T"), *structure, 0);
  EXPECT_EQ(structure->Count(), 2);
}

TEST_F(TableDatabase, RecordsAlreadyInTheTableAreTheParameterRowsOfTheRead) {
  auto read = EmptyLike();
  // This record supplies :P0 = 3 from its first column. It does not survive as a row of its own:
  // afterwards the table holds just n3.
  read->AppendRecord()->SetValueInt(0, 3);
  EXPECT_EQ(TableDB_ReadTableContent(*DB, QStringLiteral("SELECT ID, NAME FROM QUARLO_T WHERE ID = :P0"), *read, 0), 1);
  EXPECT_EQ(ColumnOf(*read, 1), QStringList{QStringLiteral("n3")});
}

TEST_F(TableDatabase, RecordActionsWriteOneRecordByItsIdentifier) {
  // Record indexes start at 0, so this is the row with ID 2.
  TGClass_Record* r = Table->GetRecord(1);
  // The apostrophe would end an SQL text literal early if it were pasted in unescaped.
  r->SetValue(1, QStringLiteral("it's new"));
  TableDB_RecordActionExecute(*DB, tecmd_update, r, QStringLiteral("QUARLO_T"), QStringLiteral("ID"), *Fields(), -1, false);
  EXPECT_EQ(DB->GetFieldValueUserSQL(QStringLiteral("SELECT NAME FROM QUARLO_T WHERE ID = 2")), QStringLiteral("it's new"));
  EXPECT_EQ(DB->GetFieldValueUserSQL(QStringLiteral("SELECT NAME FROM QUARLO_T WHERE ID = 1")), QStringLiteral("n1"));
  TableDB_RecordActionExecute(*DB, tecmd_delete, r, QStringLiteral("QUARLO_T"), QStringLiteral("ID"), *Fields(), -1, false);
  EXPECT_EQ(DB->GetRecordCount(QStringLiteral("QUARLO_T"), QStringLiteral("*"), {}), 2);
  EXPECT_TRUE(TableDB_CreateTestTableInDB(*DB, *Fields(), QStringLiteral("QUARLO_PROBE"), false));
  EXPECT_FALSE(DB->QXO_TableExists(QStringLiteral("QUARLO_PROBE_")));
}

TEST_F(TableDatabase, ATableBuiltInMemoryIsWrittenWithoutPhysicalTypes) {
  auto fresh = EmptyLike();
  TGClass_Record* r = fresh->AppendRecord();
  r->SetValueInt(0, 7);
  r->SetValue(1, QStringLiteral("seven"));
  // Guards the premise of the test: with a type already set, the insert and update below would
  // prove nothing about untyped fields.
  ASSERT_EQ(fresh->TableStructure()->FieldDefs()->Field(0)->PhysicalDataType, 0);
  TableDB_InsertTableData(*DB, QStringLiteral("QUARLO_T"), *fresh, true);
  // The ID stays 7, which is how the update finds the row just inserted.
  r->SetValue(1, QStringLiteral("SEVEN"));
  TableDB_RecordActionExecute(*DB, tecmd_update, r, QStringLiteral("QUARLO_T"), QStringLiteral("ID"),
                              *fresh->TableStructure()->FieldDefs(), -1, false);
  EXPECT_EQ(DB->GetFieldValueUserSQL(QStringLiteral("SELECT NAME FROM QUARLO_T WHERE ID = 7")), QStringLiteral("SEVEN"));
}
