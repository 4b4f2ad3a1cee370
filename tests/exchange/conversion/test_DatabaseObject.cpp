// The database object: the reduction before a comparison, the differences of a modified
// table applied to the base (changed, new and missing records; a case-only change; a field
// the modified table lacks), all changes of a copy, and the tables written back.
#include <gtest/gtest.h>

#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_DatabaseObject.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

TGClass_Table* AddTable(TGClass_DatabaseObject& AObject, const char* ADesc, int AType, std::initializer_list<const char*> AFields) {
  TGClass_Table* t = AObject.DataTables()->AddTable(QLatin1String(ADesc));
  t->TableStructure()->Description()->SetTab_Type(quint16(AType));
  for (const char* f : AFields) t->TableStructure()->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
  return t;
}

void Row(TGClass_Table* t, qint32 id, std::initializer_list<const char*> values) {
  TGClass_Record* r = t->AppendRecord();
  r->RecordID = id;
  int i = 0;
  for (const char* v : values) r->SetValue(i++, QString::fromUtf8(v));
}

QStringList Rows(const TGClass_Table* t) {
  QStringList out;
  for (int i = 0; i < t->RecordCount(); ++i) {
    QStringList v;
    for (int f = 0; f < t->TableStructure()->FieldDefs()->Count(); ++f) v << t->GetRecord(i)->GetValue(f);
    out << v.join(u'|');
  }
  return out;
}

class DatabaseObject : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConversionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Base = TGClass_DatabaseObject::CreateRoot();
    Changed = TGClass_DatabaseObject::CreateRoot();
  }
  TQuarloPtr<TGClass_DatabaseObject> Base, Changed;
};

TEST_F(DatabaseObject, NamesAndTheFirstObjectType) {
  EXPECT_EQ(Base->GetUserClassName(), ResStr(1042));
  Base->SetUserClassName(QStringLiteral("B 1"));
  EXPECT_EQ(Base->GetUserClassName(), QStringLiteral("B 1"));
  EXPECT_TRUE(Base->ObjectDescriptor().isEmpty());
  Base->ObjectTypeDefinitions()->GetObjectTypes()->AddObjectType(QStringLiteral("BH"));
  EXPECT_EQ(Base->ObjectDescriptor(), QStringLiteral("BH"));
  for (int t : {1, 16, 18, 19, 22, 25, 34, 37}) EXPECT_TRUE(TGClass_DatabaseObject::IsSynchronisedTableType(t)) << t;
  for (int t : {0, 17, 20, 24, 35, 36}) EXPECT_FALSE(TGClass_DatabaseObject::IsSynchronisedTableType(t)) << t;
}

TEST_F(DatabaseObject, ReduceRemovesIdentityFieldsAndResetsStates) {
  TGClass_Table* t = AddTable(*Base, "GEN", 1, {"LOCID", "RECID", "NAME", "QUARLOGUID", "X"});
  Row(t, 1, {"7", "1", "B 1", "{g}", "3"});
  t->GetRecord(0)->SetRecordState(trst_update);
  Base->Compare_Reduce();
  EXPECT_EQ(t->TableStructure()->FieldDefs()->Count(), 2);
  EXPECT_EQ(Rows(t), QStringList{QStringLiteral("B 1|3")});
  EXPECT_EQ(t->GetRecord(0)->RecordState(), trst_read);
}

TEST_F(DatabaseObject, ASimpleTableTakesChangedNewAndMissingRecords) {
  TGClass_Table* base = AddTable(*Base, "LAY", 2, {"DEPTH", "PETRO", "ONLYBASE"});
  Row(base, 1, {"1", "S", "keep"});
  Row(base, 2, {"2", "G", "x"});
  Row(base, 3, {"3", "T", "y"});
  TGClass_Table* mod = AddTable(*Changed, "lay", 2, {"PETRO", "DEPTH"});  // no ONLYBASE
  Row(mod, 1, {"S", "1"});   // equal in the mapped fields
  Row(mod, 2, {"g", "2"});   // a case-only change counts
  Row(mod, 0, {"U", "4"});   // new
  // record 3 is missing: deleted
  Base->Compare_HandleAllChanges(*Changed);
  EXPECT_EQ(Rows(base), (QStringList{QStringLiteral("1|S|keep"), QStringLiteral("2|g|x"), QStringLiteral("4|U|")}));
  for (int i = 0; i < base->RecordCount(); ++i) EXPECT_NE(base->GetRecord(i)->RecordState(), trst_delete);
  EXPECT_EQ(base->GetRecord(0)->RecordState(), trst_read);
  EXPECT_EQ(base->GetRecord(1)->RecordState(), trst_update);
  EXPECT_TRUE(base->TableData()->WasUpdateC);
  // A table only the copy has is skipped.
  AddTable(*Changed, "EXTRA", 2, {"A"});
  Base->Compare_HandleAllChanges(*Changed);
  EXPECT_EQ(Base->DataTables()->FindTableByDescriptor(QStringLiteral("EXTRA")), nullptr);
}

TEST_F(DatabaseObject, SyncBackWritesTheSynchronisedTables) {
  TGClass_Table* t = AddTable(*Base, "LAY", 2, {"DEPTH", "PETRO"});
  Row(t, 1, {"1", "S"});
  t->TableData()->WasUpdateC = true;
  AddTable(*Base, "MES", 36, {"V"});
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  Base->SyncBack(*object);
  TGClass_Table* back = object->DataTables()->FindTableByDescriptor(QStringLiteral("LAY"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Rows(back), QStringList{QStringLiteral("1|S")});
  EXPECT_EQ(object->DataTables()->FindTableByDescriptor(QStringLiteral("MES")), nullptr);
  // A second write replaces the records of the table the object has.
  t->GetRecord(0)->SetValue(1, QStringLiteral("G"));
  Base->SyncBack(*object);
  EXPECT_EQ(Rows(object->DataTables()->FindTableByDescriptor(QStringLiteral("LAY"))), QStringList{QStringLiteral("1|G")});
}

}  // namespace
