// The database object: the reduction before a comparison, the differences of a modified
// table applied to the base (changed, new and missing records; a case-only change; a field
// the modified table lacks), all changes of a copy, and the tables written back.
#include <gtest/gtest.h>

#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_DatabaseObject.h"
#include "graphics/charts/MesdataTestSupport.h"
#include "measurements/TG_InvTypes.h"
#include "project/TG_Database.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// Makes a table whose fields are all text of width 40. Field order is the order of AFields, which
// Row relies on when it fills values by position.
TGClass_Table* AddTable(TGClass_DatabaseObject& AObject, const char* ADesc, int AType, std::initializer_list<const char*> AFields) {
  TGClass_Table* t = AObject.DataTables()->AddTable(QLatin1String(ADesc));
  t->TableStructure()->Description()->SetTab_Type(quint16(AType));
  for (const char* f : AFields) t->TableStructure()->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
  return t;
}

// Values go to fields by position, starting at 0. The id is set explicitly because the comparison
// pairs records by it; a test passes 0 for a record that is new in the modified table.
void Row(TGClass_Table* t, qint32 id, std::initializer_list<const char*> values) {
  TGClass_Record* r = t->AppendRecord();
  r->RecordID = id;
  int i = 0;
  for (const char* v : values) r->SetValue(i++, QString::fromUtf8(v));
}

// Gives one line per record with the values in field order, so a check on it covers record count,
// record order and field order together. An empty field still shows as a gap: 4, U and an empty
// third value read 4|U| in the result.
QStringList Rows(const TGClass_Table* t) {
  QStringList out;
  for (int i = 0; i < t->RecordCount(); ++i) {
    QStringList v;
    for (int f = 0; f < t->TableStructure()->FieldDefs()->Count(); ++f) v << t->GetRecord(i)->GetValue(f);
    out << v.join(u'|');
  }
  return out;
}

// Fixture with two empty database objects: Base receives changes or is written back, and Changed
// plays the modified copy in the comparison test.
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
  // Without a name of its own the object answers with a string resource, so this depends on the
  // resources loaded in SetUp. Once a name is set, it takes the place of that text.
  EXPECT_EQ(Base->GetUserClassName(), ResStr(1042));
  Base->SetUserClassName(QStringLiteral("B 1"));
  EXPECT_EQ(Base->GetUserClassName(), QStringLiteral("B 1"));
  EXPECT_TRUE(Base->ObjectDescriptor().isEmpty());
  Base->ObjectTypeDefinitions()->GetObjectTypes()->AddObjectType(QStringLiteral("BH"));
  EXPECT_EQ(Base->ObjectDescriptor(), QStringLiteral("BH"));
  for (int t : {1, 16, 18, 19, 22, 25, 34, 37}) EXPECT_TRUE(TGClass_DatabaseObject::IsSynchronisedTableType(t)) << t;
  // Type 36, which the measurement tables carry, is among the types left out; the write-back test
  // relies on that with its table MES.
  for (int t : {0, 17, 20, 24, 35, 36}) EXPECT_FALSE(TGClass_DatabaseObject::IsSynchronisedTableType(t)) << t;
}

TEST_F(DatabaseObject, ReduceRemovesIdentityFieldsAndResetsStates) {
  TGClass_Table* t = AddTable(*Base, "GEN", 1, {"LOCID", "RECID", "NAME", "QUARLOGUID", "X"});
  Row(t, 1, {"7", "1", "B 1", "{g}", "3"});
  // The record is marked as updated first, so that the state check at the end proves a reset and
  // not just an untouched default.
  t->GetRecord(0)->SetRecordState(trst_update);
  Base->Compare_Reduce();
  EXPECT_EQ(t->TableStructure()->FieldDefs()->Count(), 2);
  // Values are removed together with their fields. Of 7, 1, B 1, {g} and 3, the ones under LOCID,
  // RECID and QUARLOGUID go, and B 1 and 3 move up to positions 0 and 1.
  EXPECT_EQ(Rows(t), QStringList{QStringLiteral("B 1|3")});
  EXPECT_EQ(t->GetRecord(0)->RecordState(), trst_read);
}

TEST_F(DatabaseObject, ASimpleTableTakesChangedNewAndMissingRecords) {
  // The copy differs from this table on purpose in three ways: its descriptor is in lower case,
  // its two fields are in the opposite order and it lacks ONLYBASE. Tables must therefore be
  // paired without regard to case, and fields by name instead of position.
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
  // Record 1 is equal and stays. Record 2 has its G replaced by g and keeps x in ONLYBASE, a field
  // the copy cannot speak for. Record 3 is gone, and the new record arrives as 4|U| with ONLYBASE
  // empty, its values rearranged into the field order of the base.
  EXPECT_EQ(Rows(base), (QStringList{QStringLiteral("1|S|keep"), QStringLiteral("2|g|x"), QStringLiteral("4|U|")}));
  // A deleted record is taken out of the table, not left behind with a delete mark.
  for (int i = 0; i < base->RecordCount(); ++i) EXPECT_NE(base->GetRecord(i)->RecordState(), trst_delete);
  // The states separate an equal record from a changed one: the first stays at read although it
  // was compared, the second becomes update.
  EXPECT_EQ(base->GetRecord(0)->RecordState(), trst_read);
  EXPECT_EQ(base->GetRecord(1)->RecordState(), trst_update);
  // The change is also noted on the table as a whole, through the same flag the write-back tests
  // set by hand.
  EXPECT_TRUE(base->TableData()->WasUpdateC);
  // A table only the copy has is skipped.
  AddTable(*Changed, "EXTRA", 2, {"A"});
  // The base has no table to pair with EXTRA, and the comparison does not create one.
  Base->Compare_HandleAllChanges(*Changed);
  EXPECT_EQ(Base->DataTables()->FindTableByDescriptor(QStringLiteral("EXTRA")), nullptr);
}

TEST_F(DatabaseObject, SyncBackWritesTheSynchronisedTables) {
  TGClass_Table* t = AddTable(*Base, "LAY", 2, {"DEPTH", "PETRO"});
  Row(t, 1, {"1", "S"});
  t->TableData()->WasUpdateC = true;
  AddTable(*Base, "MES", 36, {"V"});
  // The object starts without a LAY table, so the first write has to create it with its fields and
  // records.
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  Base->SyncBack(*object);
  TGClass_Table* back = object->DataTables()->FindTableByDescriptor(QStringLiteral("LAY"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Rows(back), QStringList{QStringLiteral("1|S")});
  // MES has type 36, which is not a synchronised type, so the object gets no such table.
  EXPECT_EQ(object->DataTables()->FindTableByDescriptor(QStringLiteral("MES")), nullptr);
  // A second write replaces the records of the table the object has.
  t->GetRecord(0)->SetValue(1, QStringLiteral("G"));
  // One row with G must remain. If the write appended its records, the old 1|S would still stand
  // before it.
  Base->SyncBack(*object);
  EXPECT_EQ(Rows(object->DataTables()->FindTableByDescriptor(QStringLiteral("LAY"))), QStringList{QStringLiteral("1|G")});
}

TEST_F(DatabaseObject, SyncBackMakesTheVersionTablesOfTheMasterRecords) {
  // The database is declared before the object because the object works on its definitions; locals
  // are destroyed in reverse order, so the object goes first.
  TQuarloPtr<TGClass_Database> db = TGClass_Database::CreateRoot();
  TGClass_ObjectTypeDefinitions* defs = db->ObjectTypeDefinitions();
  // Type 18 is the master table and type 19 a version table. A structure is declared for version 1
  // only, while the master record below asks for version 2.
  for (const auto& [desc, type] : {std::pair{"SVMAST", 18}, std::pair{"SV_V0001", 19}}) {
    TGClass_TableStructure* s = defs->AddCoreTableStructure(QLatin1String(desc));
    s->Description()->SetTab_Type(quint16(type));
    for (const char* f : {"LOCID", "RECID", "INTV", "DEPTH"}) s->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
  }
  defs->ObjectTypes()->AddObjectType(QStringLiteral("BH"))->SetCoreTableDescriptors(
      {QStringLiteral("SVMAST"), QStringLiteral("SV_V0001")});
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  object->RUNTIME_Initialisation(QStringLiteral("P00001"), 7, defs, QStringLiteral("BH"));

  TGClass_Table* master = AddTable(*Base, "SVMAST", 18, {"LOCID", "RECID", "INTV", "DEPTH"});
  // The 2 in INTV is the version number that selects the table the attached rows are written to.
  Row(master, 1, {"7", "1", "2", ""});
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  for (const char* f : {"LOCID", "RECID", "INTV", "DEPTH"})
    rows->TableStructureInstance()->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
  Row(rows.get(), 1, {"7", "1", "2", "1.5"});
  Row(rows.get(), 2, {"7", "2", "2", "3"});
  // The flag is set on the attached rows so that the test can see it again on the version table
  // made from them.
  rows->TableData()->WasUpdateC = true;
  // The record takes over the rows here and the local pointer is empty afterwards, so fields,
  // records and flag must be in place before this line.
  master->GetRecord(0)->SetRecordClassData(rows.release());
  Base->SyncBack(*object);
  // The record of version 2 gives the object's table of version 2, under its own descriptor.
  TGClass_Table* version = object->TTABS_FindTempTable(CatT_LayerDescription, 2);
  ASSERT_NE(version, nullptr);
  // The descriptor follows the pattern of the declared SV_V0001 with the version number put in:
  // version 2 gives SV_V0002.
  EXPECT_EQ(version->DataDescriptor(), QStringLiteral("SV_V0002"));
  EXPECT_EQ(Rows(version), (QStringList{QStringLiteral("7|1|2|1.5"), QStringLiteral("7|2|2|3")}));
  EXPECT_TRUE(version->TableData()->WasUpdateC);
  // A declared structure alone creates no table: no master record has version 1, so none exists
  // for it.
  EXPECT_EQ(object->TTABS_FindTempTable(CatT_LayerDescription, 1), nullptr);
  // The master table itself is one of the synchronised ones.
  ASSERT_NE(object->DataTables()->FindTableByDescriptor(QStringLiteral("SVMAST")), nullptr);
}

// The measurement data of an object's own record and its samples: loaded per inventory type
// for the records' identifiers, then attached to a record as tables of type 36.
TEST_F(DatabaseObject, MeasurementsAreLoadedPerInventoryTypeAndAttachedToTheirRecord) {
  TQuarloPtr<TGClass_Database> db = TGClass_Database::CreateRoot();
  db->SetDatabaseName(QStringLiteral("Main"));
  TGClass_ObjectTypeDefinitions* defs = db->ObjectTypeDefinitions();
  // Each entry covers one case: GEN stands for the object itself, SMP for samples with their own
  // identifiers, FIL has no inventory type, and LAY names PRB but has a table type that carries no
  // measurements.
  const struct {
    const char* Desc;
    int Type;
    const char* InvType;
  } structures[] = {{"GEN", 1, "BOH"}, {"SMP", 9, "PRB"}, {"FIL", 8, ""}, {"LAY", 2, "PRB"}};
  QStringList descriptors;
  for (const auto& st : structures) {
    TGClass_TableStructure* s = defs->AddCoreTableStructure(QLatin1String(st.Desc));
    s->Description()->SetTab_Type(quint16(st.Type));
    s->Description()->SetTab_InvestigationType(QLatin1String(st.InvType));
    for (const char* f : {"LOCID", "RECID", "INVID"}) s->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
    descriptors << QLatin1String(st.Desc);
  }
  defs->ObjectTypes()->AddObjectType(QStringLiteral("BH"))->SetCoreTableDescriptors(descriptors);
  TGClass_MeasurementDescription* description = db->MeasurementDescription();
  for (const char* d : {"ION", "EMP", "PHY"})
    mesdatatest::AddNumericDataType(*description, QLatin1String(d), {QStringLiteral("V")})
        ->SetDataTypeName(QStringLiteral("Name ") + QLatin1String(d));
  // The order of the data types matters, as the expected load calls follow it: ION, EMP, PHY. PHY
  // is also listed under BOH, so it is loaded once for each inventory type.
  TGClass_MeasurementInvType* prb = description->InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg);
  for (const char* d : {"ION", "EMP", "PHY"}) prb->AddDataType(QLatin1String(d));
  description->InvTypes()->AddInvType(QStringLiteral("BOH"), mprt_PrbReg)->AddDataType(QStringLiteral("PHY"));

  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  object->RUNTIME_Initialisation(QStringLiteral("P00001"), 7, defs, QStringLiteral("BH"));
  TGClass_Table* samples = object->TABLES_TableNeeded(QStringLiteral("SMP"));
  // An identifier is put together from the project P00001, the object number 7 as 0007, the
  // inventory type PRB and a running number 001.
  const QString s1 = QStringLiteral("P000010007PRB001"), s2 = QStringLiteral("P000010007PRB002");
  // INVID is the third field, hence index 2. The last sample has an empty identifier, which must
  // not turn up in the load calls.
  for (const QString& invid : {s1, s2, QString()}) samples->AppendRecord()->SetValue(2, invid);
  object->TABLES_TableNeeded(QStringLiteral("FIL"))->AppendRecord()->SetValue(2, QStringLiteral("P000010007FIL001"));
  const QString own = object->INVID_GetLocationINVID();

  QList<QStringList> calls;
  TGClass_MesdataInvidList* loaded = Base->LoadedMeasurements();
  ASSERT_NE(loaded, nullptr);
  // Stands in for reading from a database. It captures locals of this test by reference while its
  // owner Base belongs to the fixture and lives longer, so loading must not be started after the
  // test body ends.
  loaded->OnLoadDataType = [&](TGClass_Database& ADb, TGClass_DBData_DataType& AHolder,
                               const TGClass_MeasurementDataType& AType, const QStringList& AInvids, const QString&) {
    // The call is noted before anything is skipped, so a data type that yields no records, such as
    // EMP, still appears in the list.
    calls << (QStringList{ADb.DatabaseName(), AType.Descriptor()} + AInvids);
    for (const QString& invid : AInvids) {
      // EMP returns nothing at all and ION nothing for s2. That leaves ION and PHY for s1 but PHY
      // alone for s2, as the cases below expect.
      if (AType.Descriptor() == u"EMP" || (AType.Descriptor() == u"ION" && invid == s2)) continue;
      TGClass_Record* r = AHolder.LoadedDataTypeTable()->AppendRecord();
      r->SetValue(0, invid);
      // Field 8 gets a text naming both type and identifier, so a record attached to the wrong
      // owner would show in the comparison.
      r->SetValue(8, AType.Descriptor() + u' ' + invid);
    }
  };
  // Identifiers are collected per inventory type and passed together: one call for BOH and three
  // for PRB, each of the three with s1 and s2, instead of a call per sample.
  Base->CheckLoadMeasurements(*db, *object);
  // Type 1 (the object's own identifier), then 9; the filters' table names no inventory type.
  EXPECT_EQ(calls, (QList<QStringList>{{QStringLiteral("Main"), QStringLiteral("PHY"), own},
                                       {QStringLiteral("Main"), QStringLiteral("ION"), s1, s2},
                                       {QStringLiteral("Main"), QStringLiteral("EMP"), s1, s2},
                                       {QStringLiteral("Main"), QStringLiteral("PHY"), s1, s2}}));

  // Lists the attached tables as name, table type and field 8 of their first record. A record
  // whose class data is not a set of tables gives an empty list, which is how the cases without
  // measurements are recognised.
  const auto attached = [](TGClass_Record& ARecord) {
    QStringList out;
    auto* tables = QuarloDynCast<TGClass_Tables>(ARecord.RecordClassData());
    if (!tables) return out;
    for (TGClass_Table* t : ItemsOf<TGClass_Table>(tables))
      out << QStringLiteral("%1 %2 %3")
                 .arg(t->TableStructure()->Description()->Tab_Name())
                 .arg(t->TableStructure()->Description()->Tab_Type())
                 .arg(t->RecordCount() ? t->GetRecord(0)->GetValue(8) : QString());
    return out;
  };
  struct TCase {
    int TableType;
    QString Invid;
    QStringList Tables;
  };
  // Attaching hands the loaded records over, so one identifier can supply a single record. A
  // further case that expects tables for s1, s2 or the object's own identifier would find them
  // used up.
  const TCase cases[] = {
      {9, s1, {QStringLiteral("Name ION 36 ION ") + s1, QStringLiteral("Name PHY 36 PHY ") + s1}},
      {9, s2, {QStringLiteral("Name PHY 36 PHY ") + s2}},       // the types with records only
      {1, QString(), {QStringLiteral("Name PHY 36 PHY ") + own}},  // the object's own identifier
      {9, QStringLiteral("P000010007PRB009"), {}},              // nothing loaded for it
      {9, QString(), {}},                                       // no identifier
      {2, s1, {}},                                              // a layer record carries none
      {8, QStringLiteral("P000010007FIL001"), {}},              // no inventory type
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.TableType);
    SCOPED_TRACE(c.Invid.toStdString());
    TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
    // INVID is the first and only field here, unlike its third place in the structures above.
    table->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("INVID"), QStringLiteral("C"), 40, 0);
    TGClass_Record* record = table->AppendRecord();
    record->SetValue(0, c.Invid);
    // The table type is passed separately and decides where the identifier comes from: type 1 uses
    // the object's own one even though the record's INVID is empty, while type 9 with an empty
    // INVID attaches nothing.
    Base->CheckAddMeasurements(*db, *object, c.TableType, *record);
    EXPECT_EQ(attached(*record), c.Tables);
  }
  // The record holds the tables now: the loaded data of s1 have none left to give.
  TGClass_DBData_DataType* ion =
      loaded->GetInvidMesdataData(s1)->DBData_DataTypes()->FindMesdataDataType(QStringLiteral("ION"));
  ASSERT_NE(ion, nullptr);
  // The ION entry of s1 itself stays in the loaded data; just its table is left without records.
  EXPECT_EQ(ion->LoadedDataTypeTable()->RecordCount(), 0);
}

}  // namespace
