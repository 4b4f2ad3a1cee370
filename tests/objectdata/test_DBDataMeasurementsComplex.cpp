// Complex (master and detail) data types of a measuring point: the numbering of a master
// with its details written under new sample numbers, live on every test server; loading,
// unloading, master look-ups and the collection of detail records.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "MeasurementFixtureBuilders.h"
#include "../support/ProgressDouble.h"
#include "base/StoredDates.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"

namespace {
using M = TGClass_DBData_Measurements;
// The two investigation numbers differ so that a copy can be told from its source by INVID alone:
// loaded source records keep this one, and each row an insert writes must carry the other.
const QString kSource = QStringLiteral("P000010001PRB001");
const QString kDestination = QStringLiteral("P000020007PRB002");

// A root KRT with the sub data types KD1 (holding KE1) and KD2 in one group; the master 10
// has the details D1 (KD1, 20), E1 (KE1 below D1, 30) and D2 (KD2, 40). D9 (KD1, 21) belongs
// to another master.
class ComplexBase : public ComplexTreeTest {
 protected:
  // The order matters: the data types must exist before their tables are created from them, and
  // the tables and the registry extension before a test writes a copy.
  void SetUp() override {
    PrepareLive(true);
    // GoogleTest's skip leaves only the function that raised it, so SetUp has to ask and return
    // itself; otherwise it would go on to create tables without a prepared database.
    if (IsSkipped()) return;
    RegisterObjectDataClasses();
    MakeTreeDataTypes([this](const QString& ADesc, TGClass_MeasurementDataType* AParent) { return DataType(ADesc, AParent); });
    Plain = DataType(QStringLiteral("PLN"), nullptr);
    for (TGClass_MeasurementDataType* d : {Root, KD1, KE1, KD2, Plain}) FDB->MEASUREMENTS_CheckDataTypeStructures(*d);
    FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*Root);
    Mes = TGClass_DBData_Measurements::CreateRoot();
    // The callback leaves the building of the tree to the shared fixture and decides only how a
    // record is added: here without a database write, so the tables are still empty when a test
    // starts.
    AddTreeRecords([this](const TGClass_MeasurementDataType& ADataType, int ASMPID, int AParent) {
      return Add(ADataType, ASMPID, AParent);
    });
  }
  // A root data type, or a sub data type in the first group of AParent.
  TGClass_MeasurementDataType* DataType(const QString& ADesc, TGClass_MeasurementDataType* AParent) {
    TGClass_MeasurementDataType* d = AddTestDataType(Description(), ADesc, AParent, QStringLiteral("Name ") + ADesc);
    // The single number parameter follows the fixed fields 0 to 7, so it is field 8 of a record.
    // Tests write it by that index and read it back from the column V<descriptor>, such as VKE1.
    AddTestParam(*AddTestParamGroup(*d), QStringLiteral("V") + ADesc, QStringLiteral("N"), 10, 1);
    return d;
  }
  // Adds the record to the loaded table only. That is why Registry() lists nothing but seeded rows
  // and the copies an insert wrote, never 10, 20, 30 or 40.
  TGClass_Record* Add(const TGClass_MeasurementDataType& ADataType, int ASMPID, int AParent) {
    return AppendTreeRecord(ADataType, kSource, ASMPID, AParent);
  }
  // Field 2 is the record's own SMPID; field 6, used throughout the tests, is the SMPID of its
  // master.
  static QStringList SMPIDs(const QList<TGClass_Record*>& ARecords) {
    QStringList out;
    for (const TGClass_Record* r : ARecords) out << r->GetValue(2);
    return out;
  }
  // "SMPID DAT_TYPE PARSMPID INVID" of every registry row, by SMPID.
  QStringList Registry() {
    // Reads one column per query. The rows line up by index only because the four queries sort by
    // the same SMPID, which therefore has to be unique in the registry.
    QList<QStringList> columns;
    for (const char* c : {"SMPID", "DAT_TYPE", "PARSMPID", "INVID"})
      columns << Values(QStringLiteral("SELECT %1 FROM QUARLO_MES_MESREG ORDER BY SMPID").arg(QLatin1String(c)));
    QStringList out;
    // An empty PARSMPID still takes its place in the joined text, so a master's row has two spaces
    // before its INVID: "42 KRT  P000020007PRB002". The expected lists depend on this.
    for (qsizetype i = 0; i < columns[0].size(); ++i)
      out << QStringList{columns[0][i], columns[1].value(i), columns[2].value(i), columns[3].value(i)}.join(u' ');
    return out;
  }
  // Puts a foreign row into the registry to fix the highest number in use. New numbers continue
  // after it across all investigations and data types: after Seed(499) the first free one is 500.
  void Seed(int ASMPID) {
    Exec(QStringLiteral("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, INV_TYPE, DAT_TYPE) VALUES (%1, 'Q000010001PRB001', "
                        "'PRB', 'XXX')")
             .arg(ASMPID));
  }

  // A root of its own, with neither sub data types nor test records, for the cases where there is
  // no complex to walk through.
  TGClass_MeasurementDataType* Plain = nullptr;
};

// Two names for the same fixture, because GoogleTest binds parameters to a suite name: the first
// runs on three servers, the second only on SQLite.
class LiveMesComplex : public ComplexBase {};
class MesComplex : public ComplexBase {};
}  // namespace

// Three details and the master need four numbers, 500 to 503. They are given out downwards in
// collection order: master 503, D1 502, E1 501, D2 500. A detail's master thus already has its new
// number when the detail needs it as PARSMPID.
TEST_P(LiveMesComplex, TheMasterTakesTheHighestNumberAndEachDetailComesBeforeItsOwn) {
  Seed(499);
  TComplexDataTypeRecordReferences refs;
  Mes->COMPLEX_CollectSubDataTypeRecords(*Root, Master, refs);
  ASSERT_EQ(refs.TotalRecordCount, 3);
  TProgressDouble progress;
  Mes->COMPLEX_InsertComplexDataTypeRecords(*FDB, *Root, *Master, refs, kDestination,
                                            M::midro_AddToMesdataDataType | M::midro_ShowProgress, 0);
  const QString to = u' ' + kDestination;
  EXPECT_EQ(Registry(), (QStringList{"499 XXX  Q000010001PRB001", "500 KD2 503" + to, "501 KE1 502" + to,
                                     "502 KD1 503" + to, "503 KRT " + to}));
  // The values went with the copies; the source records stay as they were.
  EXPECT_EQ(Values(QStringLiteral("SELECT VKE1 FROM QUARLO_MES_KE1TAB01 WHERE SMPID = 501")).value(0).toInt(), 300);
  // The insert must work on copies. If it renumbered the loaded records themselves, the source
  // investigation would point at the destination's rows.
  EXPECT_EQ(SMPIDs({Master, D1, E1, D2}), (QStringList{"10", "20", "30", "40"}));
  EXPECT_EQ(D1->GetValue(6), QStringLiteral("10"));
  EXPECT_EQ(Master->GetValue(0), kSource);
  // Every copy joined the loaded table of its data type.
  EXPECT_EQ(SMPIDs({Holder(*Root)->LoadedDataTypeTable()->GetRecord(1)}), QStringList{"503"});
  // D1, D9 and the new copy. D9 hangs below another master, so it is neither collected nor copied
  // but still counts in the table.
  EXPECT_EQ(Holder(*KD1)->LoadedDataTypeTable()->RecordCount(), 3);
  // The copy's master key is the new number of D1's copy, not the 20 that E1 holds.
  EXPECT_EQ(Holder(*KE1)->LoadedDataTypeTable()->GetRecord(1)->GetValue(6), QStringLiteral("502"));
  // The progress: caption 6573, maximum N + 1, one text per detail, stopped at the end.
  EXPECT_EQ(progress.CaptionID, 6573);
  // Three details and one step for the master.
  EXPECT_EQ(progress.MaxValue, 4);
  ASSERT_EQ(progress.Texts.size(), 3);
  EXPECT_TRUE(progress.Texts[2].endsWith(ResStrFmt(3293, {3, 3}))) << progress.Texts[2].toStdString();
  EXPECT_EQ(progress.Stops, progress.Starts);
}

// With midro_WithoutRootRecord no KRT row is written and the last argument, 900, stands in for the
// master's number. Only the first level takes it: D1 and D2 get PARSMPID 900, while E1 stays below
// D1's copy, 502. Three numbers are used instead of four.
TEST_P(LiveMesComplex, WithoutTheRootRecordTheDetailsHangBelowThePostedOne) {
  Seed(499);
  TComplexDataTypeRecordReferences refs;
  Mes->COMPLEX_CollectSubDataTypeRecords(*Root, Master, refs);
  Mes->COMPLEX_InsertComplexDataTypeRecords(*FDB, *Root, *Master, refs, kDestination, M::midro_WithoutRootRecord, 900);
  const QString to = u' ' + kDestination;
  EXPECT_EQ(Registry(), (QStringList{"499 XXX  Q000010001PRB001", "500 KD2 900" + to, "501 KE1 502" + to,
                                     "502 KD1 900" + to}));
  EXPECT_EQ(Holder(*KD1)->LoadedDataTypeTable()->RecordCount(), 2);  // nothing added without the option
}

// No loaded record has 12 as its master key, so the collection is empty and the master needs a
// single number: 41 + 1 = 42.
TEST_P(LiveMesComplex, AMasterWithoutDetailsTakesTheNextFreeNumber) {
  Seed(41);
  TGClass_Record* lone = Add(*Root, 12, 0);
  TComplexDataTypeRecordReferences refs;
  Mes->COMPLEX_CollectSubDataTypeRecords(*Root, lone, refs);
  EXPECT_EQ(refs.TotalRecordCount, 0);
  EXPECT_TRUE(refs.InfoMsg.isEmpty());
  Mes->COMPLEX_InsertComplexDataTypeRecords(*FDB, *Root, *lone, refs, kDestination, 0, 0);
  EXPECT_EQ(Registry(), (QStringList{"41 XXX  Q000010001PRB001", "42 KRT  " + kDestination}));
}

TEST_P(LiveMesComplex, GuidsAreClearedForNewOnesOnlyWhenAsked) {
  KD1->SetOptions(KD1->Options() | (1u << 17));
  D1->SetValue(7, QStringLiteral("{SOURCE}"));
  // The pass without the option has to come first. Its KD1 row gets the lower SMPID, so in the
  // query sorted by SMPID guids[0] is the kept value and guids[1] the one made with
  // midro_ClearGuid.
  for (const bool clear : {false, true}) {
    TComplexDataTypeRecordReferences refs;
    Mes->COMPLEX_CollectSubDataTypeRecords(*Root, Master, refs);
    Mes->COMPLEX_InsertComplexDataTypeRecords(*FDB, *Root, *Master, refs, kDestination,
                                              clear ? M::midro_ClearGuid : 0, 0);
  }
  const QStringList guids =
      Values(QStringLiteral("SELECT QUARLOGUID FROM QUARLO_MES_MESREG WHERE DAT_TYPE = 'KD1' ORDER BY SMPID"));
  // One row per pass; the loaded D1 and D9 have no registry rows of their own.
  ASSERT_EQ(guids.size(), 2);
  EXPECT_EQ(guids[0], QStringLiteral("{SOURCE}"));
  EXPECT_NE(guids[1], QStringLiteral("{SOURCE}"));
  // Clearing does not leave the field blank: the stored row has a new value, while the loaded D1
  // keeps its own.
  EXPECT_FALSE(guids[1].isEmpty());
  EXPECT_EQ(D1->GetValue(7), QStringLiteral("{SOURCE}"));
}

TEST_P(LiveMesComplex, AFailedDetailLeavesNothingBehindUnlessTheCallerHoldsTheTransaction) {
  Seed(499);
  // E1 fails in the middle of the sequence. Master and D1 are written before it and D2 would come
  // after it, so the test can tell rows undone from rows never reached.
  E1->SetValue(8, QStringLiteral("not a number"));  // its table refuses the value
  const QString seeded = QStringLiteral("499 XXX  Q000010001PRB001");
  // Sizes of the loaded tables in the order KRT, KD1, KE1, KD2. They start as 1, 2, 1, 1, since
  // KD1 holds both D1 and D9.
  auto counts = [&] {
    QList<int> out;
    for (TGClass_MeasurementDataType* d : {Root, KD1, KE1, KD2}) out << Holder(*d)->LoadedDataTypeTable()->RecordCount();
    return out;
  };
  TComplexDataTypeRecordReferences refs;
  Mes->COMPLEX_CollectSubDataTypeRecords(*Root, Master, refs);
  {
    // The progress must be stopped on the way out of the exception too, or its display would
    // outlive the failed insert.
    TProgressDouble progress;
    EXPECT_THROW(Mes->COMPLEX_InsertComplexDataTypeRecords(*FDB, *Root, *Master, refs, kDestination,
                                                           M::midro_AddToMesdataDataType | M::midro_ShowProgress, 0),
                 EQuarloError);
    EXPECT_EQ(progress.Stops, progress.Starts);
  }
  // Without an outer transaction the insert opens its own and must end it on failure; one left
  // open would also swallow the caller's next writes.
  EXPECT_FALSE(Link().InTransaction());
  EXPECT_EQ(Registry(), QStringList{seeded});
  // The copies of master and D1 were written before the failure, yet the loaded tables must not
  // show them once their rows are rolled back.
  EXPECT_EQ(counts(), (QList<int>{1, 2, 1, 1}));
  // In the caller's transaction what was written before the failure stays, for the caller to
  // commit or roll back.
  Link().QXO_BeginTransaction();
  EXPECT_THROW(Mes->COMPLEX_InsertComplexDataTypeRecords(*FDB, *Root, *Master, refs, kDestination,
                                                         M::midro_AddToMesdataDataType, 0),
               EQuarloError);
  const QString to = u' ' + kDestination;
  // 501 was refused and 500 never reached. The two rows written earlier keep the numbers planned
  // for the whole complex, so a partial result has a gap below it.
  EXPECT_EQ(Registry(), (QStringList{seeded, "502 KD1 503" + to, "503 KRT " + to}));
  // Here the loaded tables match the rows still present in the open transaction: KRT and KD1 have
  // grown by one each, KE1 and KD2 have not.
  EXPECT_EQ(counts(), (QList<int>{2, 3, 1, 1}));
  Link().QXO_RollbackTransaction();
  EXPECT_EQ(Registry(), QStringList{seeded});
}

TEST_P(LiveMesComplex, LoadingAComplexLoadsEveryMember) {
  TComplexDataTypeRecordReferences refs;
  Mes->COMPLEX_CollectSubDataTypeRecords(*Root, Master, refs);
  Mes->COMPLEX_InsertComplexDataTypeRecords(*FDB, *Root, *Master, refs, kDestination, 0, 0);
  // A second, empty tree makes sure that what is found below was read from the database and not
  // left over from the insert.
  auto fresh = TGClass_DBData_Measurements::CreateRoot();
  EXPECT_FALSE(fresh->COMPLEX_DataTypeLoaded(*Root));
  TProgressDouble progress;
  EXPECT_FALSE(fresh->COMPLEX_LoadSubDataTypes(*FDB, *Root, kDestination, 0));
  EXPECT_TRUE(fresh->COMPLEX_DataTypeLoaded(*Root));
  // Each member's name is shown before it loads (the loads add texts of their own).
  EXPECT_EQ(progress.Texts.filter(QRegularExpression(QStringLiteral("^Name "))),
            (QStringList{"Name KRT", "Name KD1", "Name KE1", "Name KD2"}));
  // One record per member although KD1 has two in the source tree: the load is limited to the
  // destination, which received only D1's copy.
  for (TGClass_MeasurementDataType* d : {Root, KD1, KE1, KD2})
    EXPECT_EQ(fresh->DBData_DataTypes()->FindMesdataDataType(d->Descriptor())->LoadedDataTypeTable()->RecordCount(), 1);
  // The copied detail finds its master, the master's INVID is the destination.
  TGClass_Record* e = fresh->DBData_DataTypes()->FindMesdataDataType(QStringLiteral("KE1"))->LoadedDataTypeTable()->GetRecord(0);
  EXPECT_EQ(fresh->COMPLEX_GetMasterRecordINVID(*KE1, *e), kDestination);
  // A second load finds everything loaded and reads nothing.
  progress.Texts.clear();
  EXPECT_FALSE(fresh->COMPLEX_LoadSubDataTypes(*FDB, *Root, kDestination, 0));
  EXPECT_TRUE(progress.Texts.isEmpty());
}

// Runs every live test once per server. The generator turns the server into the test's name
// suffix, which GoogleTest requires to be unique and free of special characters.
INSTANTIATE_TEST_SUITE_P(Servers, LiveMesComplex,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });

TEST_P(MesComplex, DetailsAreCollectedLevelByLevelInVisitingOrder) {
  TGClass_Record* other = Add(*Root, 11, 0);
  TComplexDataTypeRecordReferences refs;
  // Several masters can be collected in one call. Below 11 there is only D9 (21), below 10 are D1
  // and D2, and E1 is found through D1.
  Mes->COMPLEX_CollectSubDataTypeRecords(*Root, {other, Master}, refs);
  // KD1 is visited first, then its own KE1, then KD2; the masters in the order given.
  ASSERT_EQ(refs.Count(), 3);
  EXPECT_EQ(refs.Item(0)->DataTypeReference, KD1);
  EXPECT_EQ(refs.Item(1)->DataTypeReference, KE1);
  EXPECT_EQ(refs.Item(2)->DataTypeReference, KD2);
  EXPECT_EQ(SMPIDs(refs.Item(0)->RecordReferences), (QStringList{"21", "20"}));
  EXPECT_EQ(SMPIDs(refs.Item(1)->RecordReferences), QStringList{"30"});
  // Counts records, not items: 2 + 1 + 1 = 4 in three items.
  EXPECT_EQ(refs.TotalRecordCount, 4);
  const QString records = ResStr(5210);
  EXPECT_EQ(refs.InfoMsg, QStringLiteral("Name KD1: 2 ") + records + QStringLiteral("\nName KE1: 1 ") + records +
                              QStringLiteral("\nName KD2: 1 ") + records + u'\n');
  // The descriptor is found regardless of case.
  EXPECT_EQ(refs.FindDataType(QStringLiteral("ke1")), refs.Item(1));
  EXPECT_EQ(refs.Item(0)->MesdataDataTypeReference, Holder(*KD1));
}

TEST_P(MesComplex, TheMasterKeyMatchesOnlyAsTheSameText) {
  // "010" and "10" are the same number but different text, so D2 loses its master. Comparing them
  // as integers would attach it again.
  D2->SetValue(6, QStringLiteral("010"));
  TComplexDataTypeRecordReferences refs;
  Mes->COMPLEX_CollectSubDataTypeRecords(*Root, Master, refs);
  // The item for KD2 is still there with an empty list: a loaded data type gets its item even when
  // no record matches, so callers must expect empty ones.
  EXPECT_TRUE(refs.Item(2)->RecordReferences.isEmpty());
  EXPECT_EQ(refs.TotalRecordCount, 2);
  EXPECT_EQ(Mes->COMPLEX_GetMasterRecord(*Root, QStringLiteral("10")), Master);
  EXPECT_EQ(Mes->COMPLEX_GetMasterRecord(*Root, QStringLiteral("010")), nullptr);
  EXPECT_EQ(Mes->COMPLEX_GetMasterRecord(*KD1, QStringLiteral("20")), D1);
  EXPECT_EQ(Mes->COMPLEX_GetMasterRecordINVID(*KD1, *D1), kSource);
  // Three ways to an answer: D1 finds master 10 and gives its INVID, D2 finds no master for "010",
  // and a root has no parent data type to search. The last two return an empty text, not an error.
  EXPECT_TRUE(Mes->COMPLEX_GetMasterRecordINVID(*KD2, *D2).isEmpty());
  EXPECT_TRUE(Mes->COMPLEX_GetMasterRecordINVID(*Root, *Master).isEmpty());
  // A parent not among the loaded data types has no records.
  EXPECT_EQ(Mes->COMPLEX_GetMasterRecord(*Plain, QStringLiteral("10")), nullptr);
}

// KD1, the first sub data type of the root, is not loaded here, while KD2 is and even holds a
// record with the matching key 10. The walk stops at the first gap in a level, so KD2 is not
// reached and nothing is collected.
TEST_P(MesComplex, AMissingFirstSiblingEndsTheLevel) {
  auto partial = TGClass_DBData_Measurements::CreateRoot();
  for (TGClass_MeasurementDataType* d : {Root, KD2}) {
    TGClass_Record* r = partial->DBData_DataTypes()->NeedMesdataDataType(*d, true)->LoadedDataTypeTable()->AppendRecord();
    r->SetValue(2, QStringLiteral("10"));
    r->SetValue(6, d == KD2 ? QStringLiteral("10") : QString());
  }
  TComplexDataTypeRecordReferences refs;
  partial->COMPLEX_CollectSubDataTypeRecords(*Root, Master, refs);
  EXPECT_EQ(refs.Count(), 0);
  EXPECT_EQ(refs.TotalRecordCount, 0);
  // No root among the loaded data types: nothing at all.
  auto none = TGClass_DBData_Measurements::CreateRoot();
  none->COMPLEX_CollectSubDataTypeRecords(*Root, Master, refs);
  EXPECT_EQ(refs.Count(), 0);
}

// For a data type without sub data types the loaded state is simply its own flag. Loading and
// unloading sub data types leave it untouched: the load does not set the flag and the unload does
// not clear it.
TEST_P(MesComplex, ADataTypeWithoutSubDataTypes) {
  TGClass_DBData_DataType* plain = Holder(*Plain);
  EXPECT_FALSE(Mes->COMPLEX_DataTypeLoaded(*Plain));
  plain->StateLoaded = true;
  EXPECT_TRUE(Mes->COMPLEX_DataTypeLoaded(*Plain));
  plain->StateLoaded = false;
  TProgressDouble progress;
  EXPECT_FALSE(Mes->COMPLEX_LoadSubDataTypes(*FDB, *Plain, kSource, 0));
  EXPECT_FALSE(plain->StateLoaded);
  EXPECT_TRUE(progress.Texts.isEmpty());
  plain->StateLoaded = true;
  Mes->COMPLEX_UnloadSubDataTypes(*Plain);
  EXPECT_TRUE(plain->StateLoaded);
}

TEST_P(MesComplex, UnloadingKeepsTheRootsInfoLoaderOnlyWhenAsked) {
  for (TGClass_MeasurementDataType* d : {Root, KD1, KE1, KD2}) Holder(*d)->InitDataTypeInfoLoader(*d, *FDB, {kSource});
  EXPECT_TRUE(Mes->COMPLEX_DataTypeLoaded(*Root));
  // One unloaded member is enough, even two levels down: the whole complex then counts as not
  // loaded.
  Holder(*KE1)->StateLoaded = false;
  EXPECT_FALSE(Mes->COMPLEX_DataTypeLoaded(*Root));
  // With false the root loses its records and loaded state like the others but keeps its info
  // loader; the sub data types lose theirs in either case.
  Mes->COMPLEX_UnloadComplexDataType(*Root, false);
  EXPECT_NE(Holder(*Root)->DataTypeInfoLoader(), nullptr);
  for (TGClass_MeasurementDataType* d : {KD1, KE1, KD2}) EXPECT_EQ(Holder(*d)->DataTypeInfoLoader(), nullptr);
  for (TGClass_MeasurementDataType* d : {Root, KD1, KE1, KD2}) {
    EXPECT_FALSE(Holder(*d)->StateLoaded);
    EXPECT_EQ(Holder(*d)->LoadedDataTypeTable()->RecordCount(), 0);
  }
  Mes->COMPLEX_UnloadComplexDataType(*Root, true);
  EXPECT_EQ(Holder(*Root)->DataTypeInfoLoader(), nullptr);
  // The unload of the sub data types releases every loader, the root's too.
  Holder(*Root)->InitDataTypeInfoLoader(*Root, *FDB, {kSource});
  Holder(*Root)->StateLoaded = true;
  // Unlike the call with false above, this one has no way to spare the root's info loader, so a
  // caller that still needs it has to create it again.
  Mes->COMPLEX_UnloadSubDataTypes(*Root);
  EXPECT_EQ(Holder(*Root)->DataTypeInfoLoader(), nullptr);
  EXPECT_FALSE(Holder(*Root)->StateLoaded);
}

// These cases work mainly on loaded records and do not depend on the server, so one run on SQLite
// is enough.
INSTANTIATE_TEST_SUITE_P(InMemory, MesComplex, ::testing::Values(TTestServer::SQLite),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
