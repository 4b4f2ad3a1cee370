// The calculation, validation and read-only conditions of measurement records: the details
// below a master and the masters above a record recalculated and saved (live on every test
// server), the registry row written only for the registry's fields, a record filled from a
// scanned code, the time of a stamped sample date read back; and on SQLite the error rules,
// the cached read-only state and the preparation of a single record's formulas.
#include <gtest/gtest.h>

#include <functional>

#include "MeasurementFixtureBuilders.h"
#include "base/EXT_EXC.h"
#include "base/StoredDates.h"
#include "database/TG_DatabaseSettings.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValidInfo.h"
#include "project/TG_Database.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_CompList.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldDependency.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

namespace {
using M = TGClass_DBData_Measurements;
constexpr auto Keep = M::MESSaveOption(M::msop_KeepSMPID);
const QString kInvid = QStringLiteral("P000010001PRB001");

// A root KRT with the sub data types KD1 (holding KE1) and KD2, each with the number
// V<descriptor> and the text T<descriptor>: in the database's description (their tables)
// and in the system description, which alone holds formulas and rules. Loaded and stored:
// the master 10 (V 100), D1 (KD1, 20, below 10, V 200), E1 (KE1, 30, below 20, V 300), D2
// (KD2, 40, below 10, V 400) and D9 (KD1, 21, below 11, V 210).
class CalcBase : public ComplexTreeTest {
 protected:
  void SetUp() override {
    PrepareLive(true);
    if (IsSkipped()) return;
    RegisterObjectDataClasses();
    System = CreateSystemMeasurementDescription();
    for (TGClass_MeasurementDescription* d : {&Description(), System})
      MakeTreeDataTypes([d](const QString& ADesc, TGClass_MeasurementDataType* AParent) {
        return DataType(*d, ADesc, AParent);
      });
    Root = Find(QStringLiteral("KRT"));
    KD1 = Find(QStringLiteral("KD1"));
    KE1 = Find(QStringLiteral("KE1"));
    KD2 = Find(QStringLiteral("KD2"));
    for (TGClass_MeasurementDataType* d : {Root, KD1, KE1, KD2}) FDB->MEASUREMENTS_CheckDataTypeStructures(*d);
    FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*Root);
    Mes = TGClass_DBData_Measurements::CreateRoot();
    AddTreeRecords([this](const TGClass_MeasurementDataType& ADataType, int ASMPID, int AParent) {
      return Add(ADataType, ASMPID, AParent);
    });
  }
  void TearDown() override {
    Mes.reset();
    FreeSystemMeasurementDescription();
    ComplexTreeTest::TearDown();
  }
  static TGClass_MeasurementDataType* DataType(TGClass_MeasurementDescription& ADescription, const QString& ADesc,
                                               TGClass_MeasurementDataType* AParent) {
    TGClass_MeasurementDataType* d = AddTestDataType(ADescription, ADesc, AParent, QStringLiteral("Name ") + ADesc);
    TGClass_MeasurementParameterGroup* g = AddTestParamGroup(*d);
    int id = 1;
    for (const char* type : {"N", "C"}) {
      TGClass_FieldDef* f =
          AddTestParam(*g, QLatin1String(type[0] == 'N' ? "V" : "T") + ADesc, QLatin1String(type), 20, id++);
      f->Field_LongLocalizeStrings()->SetupNew(f->Field_Name());
    }
    return d;
  }
  TGClass_MeasurementDataType* Find(const QString& ADesc) { return Description().DATATYPE_COMPLEX_FindDataType(ADesc); }
  // The system's data type of that one, where the formulas and rules are.
  TGClass_MeasurementDataType* Sys(const TGClass_MeasurementDataType* ADataType) {
    return System->DATATYPE_COMPLEX_FindDataType(ADataType->Descriptor());
  }
  // A tree record with its name and day, stored under its own SMPID.
  TGClass_Record* Add(const TGClass_MeasurementDataType& ADataType, int ASMPID, int AParent) {
    TGClass_Record* r = AppendTreeRecord(ADataType, kInvid, ASMPID, AParent);
    r->SetValue(3, QStringLiteral("Probe"));
    r->SetValueDate(4, TestDay(2024, 3, 5));
    Mes->MesRecordAction(*FDB, ADataType, *r, tecmd_insert, Keep);
    return r;
  }
  // Every record back to its stored first values, the system's formulas and rules and the
  // run-time lists emptied.
  void Reset() {
    const QList<std::pair<TGClass_Record*, TGClass_MeasurementDataType*>> all{
        {Master, Root}, {D1, KD1}, {E1, KE1}, {D2, KD2}, {D9, KD1}};
    for (const auto& [r, d] : all) {
      r->SetValue(3, QStringLiteral("Probe"));
      r->SetValueDate(4, TestDay(2024, 3, 5));
      r->SetValue(8, QString::number(r->GetValue(2).toInt() * 10));
      r->RecordReadOnlyType = rroyt_NotCalculated;
      Mes->MesRecordAction(*FDB, *d, *r, tecmd_update, 0);
      Sys(d)->GetCalcFormulas()->FreeAll();
      Sys(d)->GetPlausibilities()->FreeAll();
    }
    Mes->CalculatedDataTypes()->Clear();
  }
  TGClass_CalcFormula* Formula(const TGClass_MeasurementDataType* ADataType, const QString& AText,
                               const QString& ADestination = QString()) {
    TGClass_CalcFormula* f = Sys(ADataType)->GetCalcFormulas()->AddCalcFormula();
    f->SetFormula(AText);
    f->SetDestination(ADestination.isEmpty() ? QStringLiteral("V") + ADataType->Descriptor() : ADestination);
    f->SetActive(true);
    f->SetOverwrite(true);
    return f;
  }
  // V := V + 1, or V := V (the record does not change).
  void Increment(const TGClass_MeasurementDataType* ADataType) {
    Formula(ADataType, QStringLiteral("$V%1$+1").arg(ADataType->Descriptor()));
  }
  void Unchanged(const TGClass_MeasurementDataType* ADataType) {
    Formula(ADataType, QStringLiteral("$V%1$").arg(ADataType->Descriptor()));
  }
  TGClass_Plausibility* Rule(const TGClass_MeasurementDataType* ADataType, const QString& ACondition,
                             TPlausiType AType, const QString& AMessage = QStringLiteral("rule")) {
    TGClass_Plausibility* p = Sys(ADataType)->GetPlausibilities()->AddPlausibility();
    p->SetName(AMessage);
    p->SetFormula(ACondition);
    p->SetMessageMacro(AMessage);
    p->SetPlausiType(AType);
    return p;
  }
  void ReadOnlyAbove(const TGClass_MeasurementDataType* ADataType, int ALimit) {
    Rule(ADataType, QStringLiteral("$V%1$>%2").arg(ADataType->Descriptor()).arg(ALimit), pt_RecordReadOnly);
  }
  // The stored number of a record.
  double Stored(const TGClass_Record* ARecord, const TGClass_MeasurementDataType* ADataType) {
    const QStringList v = Values(QStringLiteral("SELECT V%1 FROM QUARLO_MES_%1TAB01 WHERE SMPID = %2")
                                     .arg(ADataType->Descriptor(), ARecord->GetValue(2)));
    return v.isEmpty() ? -1 : v[0].toDouble();
  }
  // The registry's sample date of an SMPID, read as a time stamp.
  TDateTime RegistryDate(const QString& ASMPID) {
    TQXOTable rows;
    rows.FieldDefs.Add({QStringLiteral("SMPDATE"), quardft_TimeStamp, 0, 0, ftDateTime, 0});
    Link().ReadTableContent(QStringLiteral("SELECT SMPDATE FROM QUARLO_MES_MESREG WHERE SMPID = ") + ASMPID, rows, -1,
                            1, 0);
    EXPECT_EQ(rows.RecordCount(), 1) << ASMPID.toStdString();
    return rows.RecordCount() == 1 ? rows.Record(0)->GetTimeStamp(0) : -1;
  }
  QStringList Calculated() const { return Mes->CalculatedDataTypes()->ToStringList(); }

  TGClass_MeasurementDescription* System = nullptr;
};

class LiveMesCalc : public CalcBase {};
class MesCalc : public CalcBase {};
}  // namespace

TEST_P(LiveMesCalc, DetailsAreRecalculatedAndSavedOnlyWhereTheyChanged) {
  struct TCase {
    const char* Name;
    std::function<void()> Rules;
    int Count;
    double D1, E1, D2, D9;
    QStringList Calculated;
  };
  const QList<TCase> cases{
      {"each level", [&] { Increment(KD1); Increment(KE1); Unchanged(KD2); }, 1, 201, 301, 400, 210, {"KD1", "KE1"}},
      {"both details change", [&] { Increment(KD1); Increment(KD2); }, 2, 201, 300, 401, 210, {"KD1", "KD2"}},
      // The descent goes only through records that changed.
      {"a detail without formulas", [&] { Increment(KE1); Increment(KD2); }, 1, 200, 300, 401, 210, {"KD2"}},
      {"a detail left unchanged", [&] { Unchanged(KD1); Increment(KE1); }, 0, 200, 300, 400, 210, {}},
      {"a read-only detail", [&] { Increment(KD1); Increment(KE1); ReadOnlyAbove(KD1, 150); }, 0, 200, 300, 400, 210,
       {}},
      // The master's own formulas are not this step's.
      {"only the master has formulas", [&] { Increment(Root); }, 0, 200, 300, 400, 210, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Reset();
    c.Rules();
    EXPECT_EQ(Mes->COMPLEX_CalculateDetailRecords(*FDB, *Root, *Master), c.Count);
    EXPECT_EQ(Stored(D1, KD1), c.D1);
    EXPECT_EQ(Stored(E1, KE1), c.E1);
    EXPECT_EQ(Stored(D2, KD2), c.D2);
    EXPECT_EQ(Stored(D9, KD1), c.D9);  // another master's detail
    EXPECT_EQ(Stored(Master, Root), 100);
    EXPECT_EQ(Calculated(), c.Calculated);
    // Saved records are read again; the others were not touched.
    for (TGClass_Record* r : {D1, E1, D2, D9}) EXPECT_EQ(r->RecordState(), trst_read) << r->GetValue(2).toStdString();
  }
}

TEST_P(LiveMesCalc, MastersAreRecalculatedUpwardsUntilOneIsReadOnlyOrUnchanged) {
  struct TCase {
    const char* Name;
    std::function<void()> Rules;
    QString Key;
    double D1, Master;
    QStringList Calculated;
    int Results;  // formulas evaluated and kept
  };
  const QList<TCase> cases{
      {"up to the root", [&] { Increment(KD1); Increment(Root); }, "20", 201, 101, {"KD1", "KRT"}, 2},
      {"a read-only master stops the walk", [&] { Increment(KD1); Increment(Root); ReadOnlyAbove(KD1, 150); }, "20",
       200, 100, {}, 0},
      {"a read-only root", [&] { Increment(KD1); Increment(Root); ReadOnlyAbove(Root, 50); }, "20", 201, 100,
       {"KD1"}, 1},
      {"an unchanged master ends it", [&] { Unchanged(KD1); Increment(Root); }, "20", 200, 100, {}, 1},
      {"a master without formulas", [&] { Increment(Root); }, "20", 200, 100, {}, 0},
      {"no master of that key", [&] { Increment(KD1); Increment(Root); }, "99", 200, 100, {}, 0},
      {"no key", [&] { Increment(KD1); Increment(Root); }, "", 200, 100, {}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Reset();
    Mes->CalcFormulasResults()->FreeAll();
    c.Rules();
    Mes->COMPLEX_CalculateMasterRecords(*FDB, *KE1, c.Key);
    EXPECT_EQ(Stored(D1, KD1), c.D1);
    EXPECT_EQ(Stored(Master, Root), c.Master);
    EXPECT_EQ(Stored(E1, KE1), 300);
    EXPECT_EQ(Calculated(), c.Calculated);
    EXPECT_EQ(Mes->CalcFormulasResults()->Count(), c.Results);
  }
  // A root data type has no master.
  Reset();
  Increment(Root);
  Mes->COMPLEX_CalculateMasterRecords(*FDB, *Root, QStringLiteral("10"));
  EXPECT_EQ(Stored(Master, Root), 100);
}

TEST_P(LiveMesCalc, ADetailFormulaWritingTheSampleDateUpdatesTheRegistryRow) {
  Reset();
  TGClass_CalcFormula* date = Formula(KD1, QStringLiteral("06.04.2024"), QStringLiteral("SMPDATE"));
  date->SetProvideText(true);
  Increment(KD2);
  // A change the formulas did not make: the registry keeps its name unless a formula wrote
  // one of its fields.
  D1->SetValue(3, QStringLiteral("Neu 1"));
  D2->SetValue(3, QStringLiteral("Neu 2"));
  EXPECT_EQ(Mes->COMPLEX_CalculateDetailRecords(*FDB, *Root, *Master), 2);
  EXPECT_DOUBLE_EQ(RegistryDate(QStringLiteral("20")), TestDay(2024, 4, 6));
  EXPECT_EQ(Values(QStringLiteral("SELECT SMPNAME FROM QUARLO_MES_MESREG WHERE SMPID = 20")), QStringList{"Neu 1"});
  EXPECT_DOUBLE_EQ(RegistryDate(QStringLiteral("40")), TestDay(2024, 3, 5));
  EXPECT_EQ(Values(QStringLiteral("SELECT SMPNAME FROM QUARLO_MES_MESREG WHERE SMPID = 40")), QStringList{"Probe"});
  // The data table takes the record as it is.
  EXPECT_EQ(Values(QStringLiteral("SELECT SMPNAME FROM QUARLO_MES_KD2TAB01 WHERE SMPID = 40")), QStringList{"Neu 2"});
  EXPECT_EQ(Stored(D2, KD2), 401);

  // The same upwards: a master whose formula writes its date.
  Reset();
  Formula(Root, QStringLiteral("07.04.2024"), QStringLiteral("SMPDATE"))->SetProvideText(true);
  Mes->COMPLEX_CalculateMasterRecords(*FDB, *KD1, QStringLiteral("10"));
  EXPECT_DOUBLE_EQ(RegistryDate(QStringLiteral("10")), TestDay(2024, 4, 7));
  EXPECT_EQ(Calculated(), QStringList{"KRT"});
}

TEST_P(LiveMesCalc, AComplexRecordRecalculatesItsDetailsItselfAndItsMasters) {
  Reset();
  Increment(Root);
  Increment(KD1);
  Increment(KE1);
  Mes->COMPLEX_CalculateComplexRecord(*FDB, *KD1, *D1, -1, false);
  EXPECT_EQ(Stored(E1, KE1), 301);
  EXPECT_EQ(Stored(Master, Root), 101);
  // The record itself is recalculated, and left to its caller to save.
  EXPECT_EQ(D1->GetValue(8), QStringLiteral("201"));
  EXPECT_EQ(D1->RecordState(), trst_update);
  EXPECT_EQ(Stored(D1, KD1), 200);
  EXPECT_EQ(Calculated(), (QStringList{"KE1", "KRT"}));

  // The details are recalculated from the record's values before the record changes: a
  // detail formula that reads its master's number sees the old one.
  Reset();
  Increment(KD1);
  Formula(KE1, QStringLiteral("$KD1:VKD1$"));
  Mes->OnGetDataTypeData = [&](TG_Quarlo* Sender, const QString&, const QString& ARelated) -> TGClass_DBData_DataType* {
    EXPECT_EQ(Sender, Mes.get());
    return Mes->DBData_DataTypes()->FindMesdataDataType(ARelated);
  };
  Mes->COMPLEX_CalculateComplexRecord(*FDB, *KD1, *D1, -1, false);
  EXPECT_EQ(D1->GetValue(8), QStringLiteral("201"));
  EXPECT_EQ(Stored(E1, KE1), 200);
}

TEST_P(LiveMesCalc, AScannedCodeFillsTheRecordAndRecalculatesTheMasters) {
  Reset();
  Increment(Root);
  TGClass_CodeScanConfig* scan = Sys(KD1)->GetCodeScanConfig();
  scan->SetNewRecord(true);
  scan->SetNewRecordCodeField(QStringLiteral("TKD1"));
  scan->SetNewRecordSelectField(QStringLiteral("VKD1"));
  scan->SetNewRecordComplete(true);
  // Fires only for the code field.
  TGClass_CalcFormula* f = scan->Formulas()->AddCalcFormula();
  f->SetFormula(QStringLiteral("$VKD1$+5"));
  f->SetDestination(QStringLiteral("VKD1"));
  f->SetEventField(QStringLiteral("TKD1"));
  f->SetActive(true);
  f->SetOverwrite(true);
  Increment(KD1);  // the calculation formulas are not the code scan's

  TGClass_Record* r = Holder(*KD1)->LoadedDataTypeTable()->AppendRecord();
  r->SetValue(0, kInvid);
  r->SetValue(6, QStringLiteral("10"));
  r->SetValue(8, QStringLiteral("1"));
  int select = -5;
  bool complete = false;
  Mes->COMPLEX_NewCodeScanRecord(*FDB, *KD1, *r, QStringLiteral("ABC-17"), select, complete);
  EXPECT_EQ(r->GetValue(QStringLiteral("TKD1")), QStringLiteral("ABC-17"));
  EXPECT_EQ(r->GetValue(8), QStringLiteral("6"));
  EXPECT_EQ(select, KD1->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("VKD1")));
  EXPECT_TRUE(complete);
  EXPECT_EQ(Stored(Master, Root), 101);
  EXPECT_EQ(Calculated(), QStringList{"KRT"});

  // Without code-scan support (no new records, or a code field the data type lacks) nothing
  // changes and the out parameters keep their values.
  for (const bool newRecord : {false, true}) {
    SCOPED_TRACE(newRecord);
    scan->SetNewRecord(newRecord);
    scan->SetNewRecordCodeField(newRecord ? QStringLiteral("NOFIELD") : QStringLiteral("TKD1"));
    Reset();
    Increment(Root);
    TGClass_Record* other = Holder(*KD1)->LoadedDataTypeTable()->AppendRecord();
    other->SetValue(6, QStringLiteral("10"));
    other->SetValue(8, QStringLiteral("1"));
    select = -5;
    complete = false;
    Mes->COMPLEX_NewCodeScanRecord(*FDB, *KD1, *other, QStringLiteral("X"), select, complete);
    EXPECT_EQ(select, -5);
    EXPECT_FALSE(complete);
    EXPECT_TRUE(other->GetValue(QStringLiteral("TKD1")).isEmpty());
    EXPECT_EQ(other->GetValue(8), QStringLiteral("1"));
    EXPECT_EQ(Stored(Master, Root), 100);
  }
}

TEST_P(LiveMesCalc, ASaveThatFailsPassesItsErrorAndKeepsWhatWasSavedBefore) {
  Reset();
  Increment(KD1);
  Increment(KD2);
  // D2's number is no integer: its update is refused after D1's went through.
  D2->SetValue(2, QStringLiteral("4x"));
  EXPECT_THROW(Mes->COMPLEX_CalculateDetailRecords(*FDB, *Root, *Master), EQuarloError);
  EXPECT_EQ(Stored(D1, KD1), 201);
  EXPECT_EQ(D2->RecordState(), trst_update);
  EXPECT_EQ(D2->GetValue(8), QStringLiteral("401"));
  D2->SetValue(2, QStringLiteral("40"));
}

// A data type with time stamps: the loaded record has the time of its sample date as the
// writer stored it; a date-only data type reads the day.
TEST_P(LiveMesCalc, ALoadedSampleDateKeepsTheTimeOfATimeStamp) {
  TGClass_MeasurementDataType* stamped = DataType(Description(), QStringLiteral("STP"), nullptr);
  stamped->SetOptions(1u << 18);
  ASSERT_TRUE(stamped->INFO_UseTimeStamp());
  TGClass_MeasurementDataType* plain = DataType(Description(), QStringLiteral("PLN"), nullptr);
  const TGClass_FieldDef* declared =
      FDB->DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("MESREG"))->FieldDefs()->FindFieldDef(
          QStringLiteral("SMPDATE"));
  ASSERT_NE(declared, nullptr);
  const QString declaredType = declared->Field_Type();
  const TDateTime noon = TestDay(2024, 3, 5) + 0.5;
  for (TGClass_MeasurementDataType* d : {stamped, plain}) {
    SCOPED_TRACE(d->Descriptor().toStdString());
    FDB->MEASUREMENTS_CheckDataTypeStructures(*d);
    FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*d);
    TGClass_Record* r = Holder(*d)->LoadedDataTypeTable()->AppendRecord();
    r->SetValue(0, kInvid);
    r->SetValueTimeStamp(4, noon);
    Mes->MesRecordAction(*FDB, *d, *r, tecmd_insert, 0);
    auto loaded = TGClass_DBData_DataType::CreateRuntime();
    loaded->LoadDataType(*FDB, *d, kInvid, 0);
    ASSERT_EQ(loaded->LoadedDataTypeTable()->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(loaded->LoadedDataTypeTable()->GetRecord(0)->GetValueTimeStamp(4),
                     d == stamped ? noon : TestDay(2024, 3, 5));
    EXPECT_EQ(declared->Field_Type(), declaredType);
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveMesCalc,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });

TEST_P(MesCalc, TheReadOnlyStateIsEvaluatedOnceAndThenReadFromTheRecord) {
  Reset();
  ReadOnlyAbove(KD1, 150);
  // Asked twice, evaluated once: the second answer stands although the value changed.
  for (const char* first : {"200", "100"}) {
    SCOPED_TRACE(first);
    D1->SetValue(8, QLatin1String(first));
    D1->RecordReadOnlyType = rroyt_NotCalculated;
    const bool readOnly = QLatin1String(first) == QLatin1String("200");
    EXPECT_EQ(Mes->RecordHasReadOnlyCondition(*FDB, KD1, D1), readOnly);
    EXPECT_EQ(D1->RecordReadOnlyType, readOnly ? rroyt_ReadOnlyConditionTrue : rroyt_ReadOnlyConditionFalse);
    D1->SetValue(8, readOnly ? QStringLiteral("100") : QStringLiteral("200"));
    EXPECT_EQ(Mes->RecordHasReadOnlyCondition(*FDB, KD1, D1), readOnly);
    // Reset by its owner, the record is evaluated again.
    D1->RecordReadOnlyType = rroyt_NotCalculated;
    EXPECT_EQ(Mes->RecordHasReadOnlyCondition(*FDB, KD1, D1), !readOnly);
  }
  // No data type or record; a data type without read-only rules, or one the system does not
  // know, is editable and noted so.
  EXPECT_FALSE(Mes->RecordHasReadOnlyCondition(*FDB, nullptr, D1));
  EXPECT_FALSE(Mes->RecordHasReadOnlyCondition(*FDB, KD1, nullptr));
  Rule(KD2, QStringLiteral("$VKD2$>1"), pt_Error);
  Rule(KD2, QStringLiteral("$VKD2$>1"), pt_RecordReadOnly)->SetPlausiEnabled(false);
  for (TGClass_MeasurementDataType* d : {KD2, DataType(Description(), QStringLiteral("UNK"), nullptr)}) {
    D2->RecordReadOnlyType = rroyt_NotCalculated;
    EXPECT_FALSE(Mes->RecordHasReadOnlyCondition(*FDB, d, D2)) << d->Descriptor().toStdString();
    EXPECT_EQ(D2->RecordReadOnlyType, rroyt_ReadOnlyConditionFalse);
  }
  // The rules are the system's: a read-only rule of the database's own data type counts not.
  auto* own = AddItemOf<TGClass_Plausibility>(KD2->GetPlausibilities());
  own->SetFormula(QStringLiteral("$VKD2$>1"));
  own->SetPlausiType(pt_RecordReadOnly);
  D2->RecordReadOnlyType = rroyt_NotCalculated;
  EXPECT_FALSE(Mes->RecordHasReadOnlyCondition(*FDB, KD2, D2));
}

TEST_P(MesCalc, AReadOnlyEvaluationThatFailsIsNotKeptAsEditable) {
  Reset();
  // A rule text over the parser's limit: the evaluation raises.
  Rule(KD1, QStringLiteral("$VKD1$>1 OR ") + QString(TGClass_MacroParser::MaxRuleTextLength, u'1') +
                QStringLiteral("=1"),
       pt_RecordReadOnly);
  EXPECT_THROW(Mes->RecordHasReadOnlyCondition(*FDB, KD1, D1), EQuarloError);
  EXPECT_EQ(D1->RecordReadOnlyType, rroyt_NotCalculated);
  EXPECT_THROW(Mes->RecordHasReadOnlyCondition(*FDB, KD1, D1), EQuarloError);
  // A recalculation cannot take the record for editable either.
  Increment(KD1);
  EXPECT_THROW(Mes->COMPLEX_CalculateDetailRecords(*FDB, *Root, *Master), EQuarloError);
  EXPECT_EQ(Stored(D1, KD1), 200);
}

TEST_P(MesCalc, DetailRecordsAreReadOnlyFromTheFirstReadOnlyOne) {
  Reset();
  TComplexDataTypeRecordReferences refs;
  Mes->COMPLEX_CollectSubDataTypeRecords(*Root, Master, refs);
  ASSERT_EQ(refs.TotalRecordCount, 3);  // D1, E1, D2 in this order of items
  EXPECT_FALSE(Mes->DetailRecordHasReadOnlyCondition(*FDB, refs));
  for (TGClass_Record* r : {D1, E1, D2}) r->RecordReadOnlyType = rroyt_NotCalculated;
  ReadOnlyAbove(KE1, 250);
  ReadOnlyAbove(KD2, 0);
  EXPECT_TRUE(Mes->DetailRecordHasReadOnlyCondition(*FDB, refs));
  // The search stopped at E1: D2 was not evaluated.
  EXPECT_EQ(D1->RecordReadOnlyType, rroyt_ReadOnlyConditionFalse);
  EXPECT_EQ(E1->RecordReadOnlyType, rroyt_ReadOnlyConditionTrue);
  EXPECT_EQ(D2->RecordReadOnlyType, rroyt_NotCalculated);
  EXPECT_FALSE(Mes->DetailRecordHasReadOnlyCondition(*FDB, TComplexDataTypeRecordReferences()));
}

TEST_P(MesCalc, ARecordIsCheckedAgainstTheEnabledErrorRules) {
  struct TCase {
    const char* Name;
    std::function<void()> Rules;
    const char* Value;
    bool Valid;
    const char* Message;
  };
  const QList<TCase> cases{
      {"a failed error rule", [&] { Rule(KD1, QStringLiteral("$VKD1$>5"), pt_Error, QStringLiteral("zu groß")); },
       "9", false, "zu groß"},
      {"a kept error rule", [&] { Rule(KD1, QStringLiteral("$VKD1$>5"), pt_Error); }, "1", true, ""},
      // Empty values are not evaluated.
      {"an empty value", [&] { Rule(KD1, QStringLiteral("$VKD1$=NULL"), pt_Error, QStringLiteral("leer")); }, "",
       true, ""},
      {"only a message rule", [&] { Rule(KD1, QStringLiteral("$VKD1$>5"), pt_Message); }, "9", true, ""},
      {"a disabled rule",
       [&] { Rule(KD1, QStringLiteral("$VKD1$>5"), pt_Error)->SetPlausiEnabled(false); }, "9", true, ""},
      {"a read-only rule is no error",
       [&] {
         Rule(KD1, QStringLiteral("$VKD1$>5"), pt_RecordReadOnly, QStringLiteral("gesperrt"));
         Rule(KD1, QStringLiteral("$VKD1$>50"), pt_Error, QStringLiteral("zu groß"));
       },
       "9", true, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Reset();
    c.Rules();
    D1->SetValue(8, QLatin1String(c.Value));
    TTG_ValidInfo info;
    Mes->ValidateRecordContent(*FDB, *KD1, *D1, info);
    EXPECT_EQ(info.IsValid, c.Valid);
    if (*c.Message) EXPECT_TRUE(info.ErrorMessage.contains(QString::fromUtf8(c.Message))) << info.ErrorMessage.toStdString();
    else EXPECT_TRUE(info.ErrorMessage.isEmpty()) << info.ErrorMessage.toStdString();
  }
  // A data type the system does not know is not checked.
  TGClass_MeasurementDataType* unknown = DataType(Description(), QStringLiteral("UNK"), nullptr);
  TTG_ValidInfo info;
  Mes->ValidateRecordContent(*FDB, *unknown, *D1, info);
  EXPECT_TRUE(info.IsValid);
}

TEST_P(MesCalc, ASingleRecordsFormulasAreTheSystemsWithTheParserPrepared) {
  Reset();
  // Formulas of the database's own data type are not evaluated, nor without a system copy.
  auto* own = KD1->GetCalcFormulas()->AddCalcFormula();
  own->SetFormula(QStringLiteral("7"));
  own->SetDestination(QStringLiteral("VKD1"));
  own->SetActive(true);
  own->SetOverwrite(true);
  Mes->COMPLEX_CalculateSingleRecord(*FDB, *KD1, *D1, -1, false, false, false);
  EXPECT_EQ(D1->GetValue(8), QStringLiteral("200"));
  EXPECT_EQ(D1->RecordState(), trst_read);
  KD1->GetCalcFormulas()->FreeAll();

  // The database's user name, the original record through the owner's event, an action,
  // formulas made for duplicates only with the option; the record is not saved.
  FDB->QXODatabase()->DatabaseSettings()->SetUseStoredPassword(true);
  FDB->QXODatabase()->DatabaseSettings()->SetUserName(QStringLiteral("Pruefer"));
  Formula(KD1, QStringLiteral("$%DBUSERNAME$"), QStringLiteral("TKD1"))->SetProvideText(true);
  auto original = TGClass_Record::CreateRuntime(D1->ParentQuarlo);
  original->AssignClass(D1);
  original->SetValue(8, QStringLiteral("7"));
  TGClass_CalcFormula* fromOriginal = Formula(KD1, QStringLiteral("$VKD1@O$+5"));
  fromOriginal->SetAction(tcfa_CopyRecord);
  fromOriginal->SetDestinationDataType(QStringLiteral("KD2"));
  Formula(KD1, QStringLiteral("1000"))->SetExecuteOnDuplicate(true);
  Mes->OnGetOriginalRecord = [&](TG_Quarlo* Sender, TGClass_Record* ACurrent) -> TGClass_Record* {
    EXPECT_EQ(Sender, Mes.get());
    EXPECT_EQ(ACurrent, D1);
    return original.get();
  };
  Mes->FormulaActions()->Add(QStringLiteral("earlier"));
  Mes->COMPLEX_CalculateSingleRecord(*FDB, *KD1, *D1, -1, false, false, false);
  EXPECT_EQ(D1->GetValue(QStringLiteral("TKD1")), QStringLiteral("Pruefer"));
  EXPECT_EQ(D1->GetValue(8), QStringLiteral("12"));
  EXPECT_EQ(D1->RecordState(), trst_update);
  EXPECT_EQ(Stored(D1, KD1), 200);
  EXPECT_EQ(Mes->FormulaActions()->ToStringList(), (QStringList{"earlier", "1|KD2"}));
  ASSERT_EQ(Mes->CalcFormulasResults()->Count(), 2);
  EXPECT_EQ(Mes->CalcFormulasResults()->CalcFormula(1)->CalculationResult, QStringLiteral("12"));
  // With the duplicate option the duplicate formula runs too; the lists keep growing, an
  // action already noted is not noted twice.
  Mes->COMPLEX_CalculateSingleRecord(*FDB, *KD1, *D1, -1, false, true, false);
  EXPECT_EQ(D1->GetValue(8), QStringLiteral("1000"));
  EXPECT_EQ(Mes->FormulaActions()->Count(), 2);
  EXPECT_EQ(Mes->CalcFormulasResults()->Count(), 5);

  // A data type with the lab condition: only values created in the lab are calculated.
  Reset();
  Increment(KD1);
  KD1->SetOptions(KD1->Options() | (1u << 14));
  ASSERT_TRUE(KD1->Option_LabCondition());
  Mes->COMPLEX_CalculateSingleRecord(*FDB, *KD1, *D1, -1, false, false, false);
  EXPECT_EQ(D1->GetValue(8), QStringLiteral("200"));
  D1->GetValueExtWrite(8)->SetCreateUser(QStringLiteral("LAB"));
  Mes->COMPLEX_CalculateSingleRecord(*FDB, *KD1, *D1, -1, false, false, false);
  EXPECT_EQ(D1->GetValue(8), QStringLiteral("201"));
}

// "%LCCLASS:" classifies the record by the named comparison-list group of the system's data
// type, also of a sub data type.
TEST_P(MesCalc, AClassFormulaClassifiesByTheSystemsComparisonLists) {
  Reset();
  Formula(KD1, QStringLiteral("$%LCCLASS:Water$"), QStringLiteral("TKD1"))->SetProvideText(true);
  Mes->COMPLEX_CalculateSingleRecord(*FDB, *KD1, *D1, -1, false, false, false);
  EXPECT_EQ(D1->GetValue(QStringLiteral("TKD1")), QString()) << "no such group yet";
  auto* group = AddItemOf<TGClass_CompListGroup>(Sys(KD1)->GetCompareLists());
  group->SetGroupName(QStringLiteral("Water"));
  group->CompLists()->AddList(QStringLiteral("Class A"), QStringLiteral("A"))->CompListFields()->AddField(
      QStringLiteral("VKD1"), 100, QString());
  group->CompLists()->AddList(QStringLiteral("Class B"), QStringLiteral("B"))->CompListFields()->AddField(
      QStringLiteral("VKD1"), 300, QString());
  Mes->COMPLEX_CalculateSingleRecord(*FDB, *KD1, *D1, -1, false, false, false);
  EXPECT_EQ(D1->GetValue(QStringLiteral("TKD1")), QStringLiteral("B")) << "200 lies above 100, within 300";
}

// "%IONB" gives the ion-balance error of the water analysis in the record, in percent with
// two decimals: Ca 100, Mg 50, Na 46, K 39 mg/l are 12.0994 meq/l of cations, HCO3 400,
// Cl 100, SO4 100 mg/l 11.46 meq/l of anions, so 0.6394 / (0.5 x 23.5594) = 5.43 %. An
// analysis without all its major ions has no balance and leaves the destination.
TEST_P(MesCalc, AnIonBalanceFormulaGivesTheBalanceOfTheRecordsAnalysis) {
  const QList<std::pair<const char*, const char*>> analysis{{"CA", "100"},  {"MG", "50"},  {"NA", "46"}, {"K", "39"},
                                                           {"HCO3", "400"}, {"CL", "100"}, {"SO4", "100"}};
  TGClass_MeasurementDataType* water = nullptr;
  for (TGClass_MeasurementDescription* d : {&Description(), System}) {
    TGClass_MeasurementDataType* t = AddTestDataType(*d, QStringLiteral("WAS"), nullptr, QStringLiteral("Water"));
    TGClass_MeasurementParameterGroup* g = AddTestParamGroup(*t);
    int id = 1;
    for (const auto& [name, value] : analysis) AddTestParam(*g, QLatin1String(name), QStringLiteral("N"), 20, id++);
    AddTestParam(*g, QStringLiteral("BALANCE"), QStringLiteral("N"), 20, id++)->SetField_Dec(2);
    if (d == &Description()) water = t;
  }
  FDB->MEASUREMENTS_CheckDataTypeStructures(*water);
  Formula(water, QStringLiteral("$%IONB$"), QStringLiteral("BALANCE"))->SetOnlyComplete(true);
  TGClass_Record* r = Holder(*water)->LoadedDataTypeTable()->AppendRecord();
  r->SetValue(0, kInvid);
  for (const auto& [name, value] : analysis) r->SetValue(QLatin1String(name), QLatin1String(value));
  r->SetValue(QStringLiteral("BALANCE"), QStringLiteral("7"));
  Mes->COMPLEX_CalculateSingleRecord(*FDB, *water, *r, -1, false, false, false);
  EXPECT_EQ(r->GetValue(QStringLiteral("BALANCE")), QStringLiteral("5.43"));

  r->SetValue(QStringLiteral("CL"), QString());
  r->SetValue(QStringLiteral("SO4"), QString());
  r->SetValue(QStringLiteral("BALANCE"), QStringLiteral("7"));
  Mes->COMPLEX_CalculateSingleRecord(*FDB, *water, *r, -1, false, false, false);
  EXPECT_EQ(r->GetValue(QStringLiteral("BALANCE")), QStringLiteral("7")) << "Cl and SO4 missing: no balance";
}

INSTANTIATE_TEST_SUITE_P(InMemory, MesCalc, ::testing::Values(TTestServer::SQLite),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
