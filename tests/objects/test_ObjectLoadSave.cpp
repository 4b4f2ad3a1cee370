// The order of loading and saving a location object, with a store double that notes its
// calls: what the object has done between them, and the wrapping of failures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ObjectFixture.h"
#include "base/EXT_EXC.h"
#include "objects/ObjectClasses.h"
#include "objects/Quarlo.ObjectLoadSave.h"

using namespace objectfixture;

namespace {

// Stands in for the database. Calls collects one entry per store operation in the order made, so a
// test can compare whole sequences. ObjectTypeDefinitions() and UnitSystemExists() leave no entry;
// adding one would break the exact lists expected below.
class TStoreDouble : public IQuarloObjectStore {
 public:
  TStoreDouble()
      : Definitions(MakeDefinitions(QStringLiteral("BOREHOLE"),
                                    {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME", "TK25", "XCOORD"}, "LOC"},
                                     {"EMPTY", 16, {"LOCID", "RECID", "GWTIEFEA"}},
                                     {"DSREG", 10, {"LOCID", "RECID", "SNDID"}},
                                     {"DSDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH"}}})) {}
  QStringList Calls;
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Definitions;
  // Serves both directions: LoadTables() and WriteTables() fail while it is set. A test that needs
  // a loaded object for a failing save must switch it off for the load and on again afterwards.
  bool FailTables = false;
  bool KnownUnitSystem = true;
  bool SaveFailed = false;

  TObjectRegistryItem FetchRegistryItem(const QString& AProjectID, quint32 AObjectID) override {
    Calls << QStringLiteral("registry %1 %2").arg(AProjectID).arg(AObjectID);
    return {QStringLiteral("BOREHOLE"), QStringLiteral("20240102"), 1};
  }
  void PrepareLinkedObjectTypes(const QString& AType, const QStringList&, TObjectLoadOptions) override {
    Calls << QStringLiteral("linked ") + AType;
  }
  void ReadGeneralDataDefaults(const QString&) override { Calls << QStringLiteral("defaults"); }
  QString ProjectGUID(const QString&) override {
    Calls << QStringLiteral("guid");
    return QStringLiteral("{P}");
  }
  const TGClass_ObjectTypeDefinitions* ObjectTypeDefinitions() override { return Definitions.get(); }
  // The INVID is noted before the failure is thrown, which shows that the object's parameters are
  // set by the time the tables are read. The skip lists are ignored here; leaving out values is
  // seen only in what the loader does with them.
  void LoadTables(TGClass_QuarloObject& AObject, const QStringList&, const QStringList&) override {
    Calls << QStringLiteral("tables ") + AObject.Params()->INVID();
    // A plain standard exception, whereas WriteTables() throws an EQuarloError. Between them the
    // tests cover the wrapping of both kinds.
    if (FailTables) throw std::runtime_error("connection lost");
    TGClass_Table* general = AObject.TABLES_TableNeeded(1);
    AddRow(general, {{2, QStringLiteral("B 7")}, {3, QStringLiteral("5916")}, {4, QStringLiteral("3500000.5")}});
    general->GetRecord(0)->SetRecordState(trst_update);  // as a reader may leave it
    AObject.TABLES_TableNeeded(16);                       // an empty table
    // Registers the data sequence 3 in SNDID; the table name SOND0003 expected after loading comes
    // from this number.
    AddRow(AObject.TABLES_TableNeeded(10), {{2, QStringLiteral("3")}});
  }
  bool UnitSystemExists(const QString&) override { return KnownUnitSystem; }
  void ConvertUnits(TGClass_QuarloObject&, const QString& AUnitSystem, bool) override {
    Calls << QStringLiteral("units ") + AUnitSystem;
  }
  void LockMeasurementPoints(TGClass_QuarloObject&) override { Calls << QStringLiteral("lock"); }
  void SetSaveFailedFlag(bool AFailed) override {
    SaveFailed = AFailed;
    Calls << QStringLiteral("failed %1").arg(AFailed);
  }
  void WriteRegistryRow(TGClass_QuarloObject&) override { Calls << QStringLiteral("registry row"); }
  void UpdateTableDefinitions(TGClass_QuarloObject&) override { Calls << QStringLiteral("definitions"); }
  // Notes the tables whose update flag is set at this moment, joined by commas, so the entry shows
  // what a real store would have to write.
  void WriteTables(TGClass_QuarloObject& AObject, TPJO_SaveLOCOptions) override {
    QStringList written;
    for (TGClass_Table* t : ItemsOf<TGClass_Table>(AObject.DataTables()))
      if (t->TableData()->WasUpdateC) written << SafeTableDescriptor(*t);
    Calls << QStringLiteral("write ") + written.join(u',');
    if (FailTables) throw EQuarloError::CreateStr(QStringLiteral("disk full"));
  }
};

class ObjectLoadSave : public ::testing::Test {
 protected:
  void SetUp() override { RegisterObjectClasses(); }
};

}  // namespace

TEST_F(ObjectLoadSave, LoadKeepsTheOrderAndLeavesNothingToSave) {
  TStoreDouble store;
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  // The second list names the tables to skip. It is given in lower case while the structure is
  // called DSDAT, so the match must ignore case.
  OBJECT_LoadData(store, *object, QStringLiteral("P00012"), 7, {}, {QStringLiteral("dsdat")}, 0, QString());
  // The INVID in the last entry is put together from the project P00012, the object number 7
  // padded to 0007, and LOC000.
  EXPECT_EQ(store.Calls, (QStringList{QStringLiteral("registry P00012 7"), QStringLiteral("linked BOREHOLE"),
                                      QStringLiteral("defaults"), QStringLiteral("guid"),
                                      QStringLiteral("tables P000120007LOC000")}));
  EXPECT_EQ(object->CreateDate, QStringLiteral("20240102"));
  EXPECT_TRUE(object->ObjectReadOnly());
  EXPECT_EQ(object->Params()->ProjectGUID(), QStringLiteral("{P}"));
  EXPECT_FALSE(object->DataSeqDataLoaded) << "the values table was skipped";
  // The store did make a table of type 16, but without rows; loading drops it again.
  EXPECT_EQ(object->DataTables()->FindTableByDescriptor(QStringLiteral("EMPTY")), nullptr);
  // Adding rows and the trst_update state set by the store count as changes. Unless loading
  // cleared them, an untouched object would be written back at the next save.
  EXPECT_FALSE(object->TABLES_CalculateUpdated()) << "update flags reset";
  EXPECT_EQ(object->REM_LoadTK25, QStringLiteral("5916"));
  EXPECT_EQ(object->REM_CurrentXCoord, 3500000.5);
  // The register names version 3: its category table exists, empty (the values were skipped).
  ASSERT_EQ(object->CATTABS_CategorieTables(CatT_DataSequence).size(), 1);
  EXPECT_EQ(object->TABLES_FindTable(QStringLiteral("SOND0003"))->RecordCount(), 0);
}

TEST_F(ObjectLoadSave, LoadOptionsAndUnitSystem) {
  TStoreDouble store;
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  // The options are bits joined with |, each made from its enum value by ObjectLoadBit().
  OBJECT_LoadData(store, *object, QStringLiteral("P00012"), 7, {}, {},
                  ObjectLoadBit(oblopt_WithoutGeneralDataDefaults) | ObjectLoadBit(oblopt_LockMeasurementPoints),
                  QStringLiteral("{US}"));
  EXPECT_FALSE(store.Calls.contains(QStringLiteral("defaults")));
  EXPECT_TRUE(store.Calls.contains(QStringLiteral("units {US}")));
  // Locking comes after the unit conversion, as the last step of a load.
  EXPECT_EQ(store.Calls.last(), QStringLiteral("lock"));
  // The counterpart to the load that skipped dsdat: with an empty skip list the values count as
  // loaded.
  EXPECT_TRUE(object->DataSeqDataLoaded);
  store.KnownUnitSystem = false;
  TQuarloPtr<TGClass_QuarloObject> other = TGClass_QuarloObject::Empty_Create();
  try {
    OBJECT_LoadData(store, *other, QStringLiteral("P00012"), 7, {}, {}, 0, QStringLiteral("{NONE}"));
    // Reached only if the load did not throw; a missing exception thus fails the test instead of
    // passing unnoticed.
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_ObjectNotOpened);
  }
  // A store asks the global unit-system list unless it knows better.
  EXPECT_TRUE(store.IQuarloObjectStore::UnitSystemExists(MetricUnitSystemGUID));
  EXPECT_TRUE(store.IQuarloObjectStore::UnitSystemExists(QString())) << "the database units";
  EXPECT_FALSE(store.IQuarloObjectStore::UnitSystemExists(QStringLiteral("{NONE}")));
}

TEST_F(ObjectLoadSave, FailuresAreWrappedWithTheirCause) {
  TStoreDouble store;
  store.FailTables = true;
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  try {
    OBJECT_LoadData(store, *object, QStringLiteral("P00012"), 7, {}, {}, 0, QString());
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_ObjectNotOpened);
    // The outer error says only that the object was not opened. The cause is searched for in the
    // joined list, so the test does not depend on its position there.
    EXPECT_TRUE(e.Errors().join(u'\n').contains(QStringLiteral("connection lost")));
  }
  // A second object, because the first never got its tables. It is loaded with the failure
  // switched off and edited, so that only the save goes wrong.
  TQuarloPtr<TGClass_QuarloObject> loaded = TGClass_QuarloObject::Empty_Create();
  store.FailTables = false;
  OBJECT_LoadData(store, *loaded, QStringLiteral("P00012"), 7, {}, {}, 0, QString());
  loaded->GENDATA_SetLongName(QStringLiteral("edited"));
  store.FailTables = true;
  try {
    OBJECT_SaveData(store, *loaded, 0);
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_ObjectNotSaved);
    EXPECT_TRUE(e.Errors().join(u'\n').contains(QStringLiteral("disk full")));
  }
  // The flag is set before writing starts and cleared only after success, so a save that breaks
  // off leaves it behind as a trace.
  EXPECT_TRUE(store.SaveFailed) << "a failed save leaves the flag set";
  // The update flags too are reset only after success; clearing them earlier would lose the edit,
  // as the next save would find nothing to write.
  EXPECT_TRUE(loaded->TABLES_CalculateUpdated()) << "the edit is still pending";
}

TEST_F(ObjectLoadSave, SaveWritesOnlyWhatChanged) {
  TStoreDouble store;
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  OBJECT_LoadData(store, *object, QStringLiteral("P00012"), 7, {}, {}, 0, QString());
  // Drops the entries of the load, so the following checks see the calls of the save alone.
  store.Calls.clear();
  // With slo_CalcUpdateFlags the save works out first whether anything changed. If not, it returns
  // false before it touches the store, even for the failed flag.
  EXPECT_FALSE(OBJECT_SaveData(store, *object, SaveLOCBit(slo_CalcUpdateFlags)));
  EXPECT_TRUE(store.Calls.isEmpty()) << "nothing changed: nothing written";
  // Reading a field must not mark its record as changed; the save after it still returns false.
  object->GENDATA_GetFieldContent(QStringLiteral("LONGNAME"));  // a read
  EXPECT_FALSE(OBJECT_SaveData(store, *object, SaveLOCBit(slo_CalcUpdateFlags)));
  object->GENDATA_SetLongName(QStringLiteral("edited"));
  // Set by hand to ask for the registry row as well; the successful save clears it again.
  object->LocRegUpdate = true;
  EXPECT_TRUE(OBJECT_SaveData(store, *object, SaveLOCBit(slo_CalcUpdateFlags)));
  // The flag entries 1 and 0 enclose all the writing. DSREG is loaded but unchanged, so only GEN1,
  // which holds the long name, is listed.
  EXPECT_EQ(store.Calls, (QStringList{QStringLiteral("failed 1"), QStringLiteral("registry row"),
                                      QStringLiteral("definitions"), QStringLiteral("write GEN1"),
                                      QStringLiteral("failed 0")}));
  EXPECT_FALSE(object->LocRegUpdate);
  EXPECT_FALSE(object->TABLES_CalculateUpdated());
}
