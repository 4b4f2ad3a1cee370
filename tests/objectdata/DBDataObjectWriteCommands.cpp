// The command texts of the object table writer, checked as text: insert, update and delete
// of object tables (the project id a quoted literal, values bound as ":P" + field), blob
// fields left out, the update split for Microsoft Access, the records attached to every part
// of a split update, and the change commands of one table.
#include <gtest/gtest.h>

#include "database/QXO_CORE.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

class DBDataObjectWriteCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectDataClasses();
    Link = std::make_unique<TQXODatabase>(FDC_DataBase, QStringLiteral("TEXTS"));
    Fields = TGClass_FieldDefs::CreateRoot();
    // The position of a field gives its parameter number: RECID is 1, DEPTH 2, PICTURE 3 and CODE
    // 4. The blob in the middle is there on purpose, so that a skipped field shows as a gap in the
    // numbers.
    Fields->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 10, 0);
    Fields->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 10, 0);
    Fields->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 20, 4);
    Fields->AddField(QStringLiteral("PICTURE"), QStringLiteral("B"), 0, 0);
    Fields->AddField(QStringLiteral("CODE"), QStringLiteral("C"), 40, 0);
  }
  // A table of ACount data fields F2 ... behind LOCID and RECID.
  static TQuarloPtr<TGClass_FieldDefs> WideFields(int ACount) {
    // ACount includes LOCID and RECID, and each further field is named after its index:
    // WideFields(300) ends with F299 at index 299. The tests rely on name, index and parameter
    // number being the same.
    TQuarloPtr<TGClass_FieldDefs> f = TGClass_FieldDefs::CreateRoot();
    f->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 10, 0);
    f->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 10, 0);
    for (int i = 2; i < ACount; ++i) f->AddField(QStringLiteral("F%1").arg(i), QStringLiteral("C"), 10, 0);
    return f;
  }
  static QString Text(const TQXO_DF_ExecuteCommandSet& ASet, size_t AIndex) { return ASet.CommandSet[AIndex]->SQLCmd; }

  std::unique_ptr<TQXODatabase> Link;
  TQuarloPtr<TGClass_FieldDefs> Fields;
};

TEST_F(DBDataObjectWriteCommands, InsertUpdateAndDeleteKeepTheirShape) {
  TQXO_DF_ExecuteCommandSet set;
  // The second argument chooses the statement: 0 insert, 1 update, 2 delete. Each call appends to
  // the same set, so the commands are found below at the indexes 0, 1 and 2.
  TGClass_DBData_Object::OBJECT_BuildTableCommand(*Link, 0, set, QStringLiteral("QUARLO_LOC_BOSCH"),
                                                  QStringLiteral("P1"), 5, 0, *Fields, false, -1);
  TGClass_DBData_Object::OBJECT_BuildTableCommand(*Link, 1, set, QStringLiteral("QUARLO_LOC_BOSCH"),
                                                  QStringLiteral("P1"), 5, 0, *Fields, false, -1);
  TGClass_DBData_Object::OBJECT_BuildTableCommand(*Link, 2, set, QStringLiteral("QUARLO_LOC_BOSCH"),
                                                  QStringLiteral("P1"), 5, 7, *Fields, false, -1);
  ASSERT_EQ(set.CommandSet.size(), 3u);
  // Project id and LOCID stand in the text as literals while RECID and the data fields are bound.
  // CODE stays :P4 although PICTURE is left out, so parameter numbers keep matching field indexes.
  EXPECT_EQ(Text(set, 0),
            "INSERT INTO QUARLO_LOC_BOSCH (PRJ_ID,LOCID,RECID,DEPTH,CODE)\r\n VALUES ('P1',5,:P1,:P2,:P4)\r\n");
  EXPECT_EQ(Text(set, 1),
            "UPDATE QUARLO_LOC_BOSCH SET DEPTH = :P2,CODE = :P4\r\n"
            " WHERE (PRJ_ID = 'P1') AND (LOCID = 5) AND (RECID = :P1)\r\n");
  EXPECT_EQ(Text(set, 2), "DELETE FROM QUARLO_LOC_BOSCH WHERE  (PRJ_ID = 'P1') AND (LOCID = 5) AND RECID = 7");
  // The definition still counts the blob field that the text leaves out, hence 5 and not 4.
  EXPECT_EQ(set.CommandSet[0]->TabDef.Count(), 5) << "every field defined";
  EXPECT_EQ(set.CommandSet[2]->TabDef.Count(), 0) << "a delete carries no table definition";
  // A project id with an apostrophe stays a literal.
  TQXO_DF_ExecuteCommandSet quoted;
  // Each apostrophe inside the id is doubled, so the whole id remains one string literal and the
  // WHERE clause keeps its three conditions.
  TGClass_DBData_Object::OBJECT_BuildTableCommand(*Link, 2, quoted, QStringLiteral("T"), QStringLiteral("A' OR '1'='1"), 5,
                                                  7, *Fields, false, -1);
  EXPECT_EQ(Text(quoted, 0), "DELETE FROM T WHERE  (PRJ_ID = 'A'' OR ''1''=''1') AND (LOCID = 5) AND RECID = 7");
  // A last field index cuts the fields.
  TQXO_DF_ExecuteCommandSet cut;
  // The last argument is the index of the last field taken, itself included: 2 keeps DEPTH and
  // drops CODE at index 4. The -1 in the other calls sets no limit.
  TGClass_DBData_Object::OBJECT_BuildTableCommand(*Link, 0, cut, QStringLiteral("T"), QStringLiteral("P1"), 5, 0, *Fields,
                                                  false, 2);
  EXPECT_EQ(Text(cut, 0), "INSERT INTO T (PRJ_ID,LOCID,RECID,DEPTH)\r\n VALUES ('P1',5,:P1,:P2)\r\n");
}

TEST_F(DBDataObjectWriteCommands, AccessUpdatesOfThreeHundredFieldsGoInThreeStatements) {
  TQuarloPtr<TGClass_FieldDefs> wide = WideFields(300);
  TQXO_DF_ExecuteCommandSet set;
  TGClass_DBData_Object::OBJECT_BuildTableCommand(*Link, 1, set, QStringLiteral("T"), QStringLiteral("P1"), 5, 0, *wide,
                                                  true, -1);
  ASSERT_EQ(set.CommandSet.size(), 3u);
  // First and last field index of each part, both included: 126, 127 and 45 fields, together the
  // 298 fields behind LOCID and RECID.
  const QList<QPair<int, int>> expected{{2, 127}, {128, 254}, {255, 299}};
  for (size_t c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    const QString text = Text(set, c);
    const auto [from, to] = expected[qsizetype(c)];
    // The comma after the first assignment and the line end right before WHERE in the next check
    // show that each part is a complete statement, with no comma left over where the list was cut.
    EXPECT_TRUE(text.startsWith(QStringLiteral("UPDATE T SET F%1 = :P%1,").arg(from))) << text.left(60).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("F%1 = :P%1\r\n WHERE").arg(to))) << text.right(80).toStdString();
    // Only bound values match this pattern; PRJ_ID and LOCID are literals. The first part has 127
    // - 2 + 1 = 126 fields and the RECID condition, so 127 matches.
    EXPECT_EQ(text.count(QStringLiteral(" = :P")), to - from + 1 + 1) << "the fields and RECID";
  }
  // Elsewhere one statement; 127 fields are no reason to split on Access either.
  TQXO_DF_ExecuteCommandSet other;
  TGClass_DBData_Object::OBJECT_BuildTableCommand(*Link, 1, other, QStringLiteral("T"), QStringLiteral("P1"), 5, 0,
                                                  *wide, false, -1);
  EXPECT_EQ(other.CommandSet.size(), 1u);
  TQuarloPtr<TGClass_FieldDefs> narrow = WideFields(130);  // fields 2 to 129: N - 2 = 127
  TQXO_DF_ExecuteCommandSet single;
  TGClass_DBData_Object::OBJECT_BuildTableCommand(*Link, 1, single, QStringLiteral("T"), QStringLiteral("P1"), 5, 0,
                                                  *narrow, true, -1);
  EXPECT_EQ(single.CommandSet.size(), 1u);
}

TEST_F(DBDataObjectWriteCommands, ARecordGoesToEveryPartOfASplitUpdateWithItsRecordID) {
  TQuarloPtr<TGClass_FieldDefs> wide = WideFields(300);
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  // The table takes the same definitions the command is built from, so value index 299 of the
  // record and parameter :P299 mean the same field.
  table->TableStructureInstance()->FieldDefs()->AssignClass(wide.get());
  TGClass_Record* r = table->AppendRecord();
  // Set as the record's own number, not as the value of field 1. The attached records must show it
  // in field 1, because every part of the update finds its row through :P1.
  r->RecordID = 12;
  r->SetValue(2, QStringLiteral("first"));
  r->SetValue(299, QStringLiteral("last"));
  TQXO_DF_ExecuteCommandSet set;
  TGClass_DBData_Object::OBJECT_AddRecordCommand(*Link, 1, set, QStringLiteral("T"), QStringLiteral("P1"), 5, *r, *wide,
                                                 true, -1);
  ASSERT_EQ(set.CommandSet.size(), 3u);
  for (const auto& c : set.CommandSet) {
    ASSERT_EQ(c->DataRecords.size(), 1u);
    EXPECT_EQ(c->DataRecords[0]->GetStringValue(1), QStringLiteral("12"));
  }
  // The attached records keep the indexes of the full table: the third part covers the fields 255
  // to 299 and still finds its last value at 299.
  EXPECT_EQ(set.CommandSet[0]->DataRecords[0]->GetStringValue(2), QStringLiteral("first"));
  EXPECT_EQ(set.CommandSet[2]->DataRecords[0]->GetStringValue(299), QStringLiteral("last"));
  // A delete gets no record.
  TQXO_DF_ExecuteCommandSet deletion;
  TGClass_DBData_Object::OBJECT_AddRecordCommand(*Link, 2, deletion, QStringLiteral("T"), QStringLiteral("P1"), 5, *r,
                                                 *wide, true, -1);
  // The Access flag does not split a delete, however many fields the table has, and its record
  // number stands in the text, so there is nothing to bind.
  ASSERT_EQ(deletion.CommandSet.size(), 1u);
  EXPECT_TRUE(deletion.CommandSet[0]->DataRecords.empty());
}

}  // namespace
