// The samples mode of the measurement import on every test server: rows describe samples of
// a borehole (top, bottom, name) with a measurement; two rows of one new sample create it
// once and both measurements hang at it, a row without its sample name is not imported, a
// sample present at the build is not written again, and the data type "$SI" writes samples
// only.
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_GMesImport.h"
#include "objectdata/DBDataObjectCopyFixture.h"
#include "objectdata/MeasurementFixtureBuilders.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objecttypes/TG_ObjectType.h"
#include "tables/TG_GMesImportRecordInfo.h"
#include "objectmodel/TG_StringResources.h"
#include "support/ProgressDouble.h"

namespace {

// The identifier is built from the project, the object number and a zero rest: "AB0001", then
// "0005", then "000000". Samples() looks for the same borehole as PRJ_ID 'AB0001' and LOCID 5, so
// the two must change together.
const QString B5 = QStringLiteral("AB00010005000000");

class LiveSampleImport : public LiveObjectCopyTest {
 protected:
  void SetUp() override {
    LiveObjectCopyTest::SetUp();
    // A skip in the base SetUp only ends that function, so this one has to return by itself before
    // it touches FDB.
    if (IsSkipped()) return;
    RegisterImportClasses();
    FDB->MEASUREMENTS_LoadSystemData();
    // The borehole's sample table.
    TGClass_ObjectTypeDefinitions* defs = FDB->ObjectTypeDefinitions();
    TGClass_TableStructure* s = defs->AddCoreTableStructure(QStringLiteral("BOPRO"));
    s->Description()->SetTab_Type(9);
    // This type turns up inside the sample identifiers: "AB00010005" plus "PRB" plus "001".
    s->Description()->SetTab_InvestigationType(QStringLiteral("PRB"));
    // The first element spells out std::tuple because the element type of the list is deduced from
    // it; the bare braces after it are converted to that type.
    for (const auto& [name, type, len, dec] :
         {std::tuple{"LOCID", "N", 10, 0}, {"RECID", "N", 10, 0}, {"INVID", "C", 16, 0}, {"INVZBEG", "N", 10, 2},
          {"INVZEND", "N", 10, 2}, {"INVNAME", "C", 40, 0}})
      s->FieldDefs()->AddField(QLatin1String(name), QLatin1String(type), len, dec);
    // BOPRO has to be among the core tables before the LOC tables are checked, since Samples()
    // reads LOC_BOPRO.
    defs->FindObjectType(QStringLiteral("BOHRUNG"), false)->SetCoreTableDescriptors({"BOGEN", "BOSCH", "BOPRO"});
    FDB->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
    Sdm = AddTestDataType(*FDB->MeasurementDescription(), QStringLiteral("SDM"), nullptr, QString());
    AddTestParams(*AddTestParamGroup(*Sdm), {{"CL", "N", 12}});
    FDB->MEASUREMENTS_CheckDataTypeStructures(*Sdm);
    // Unlike SDM, this type gets no parameter group, so it has no field for a measured value.
    AddTestDataType(*FDB->MeasurementDescription(), QStringLiteral("$SI"), nullptr, QString());
    Import = TGClass_GMesImport::CreateRoot();
    Import->ImportMode = GMesImportMesData_Samples;
    Import->DataSource()->SetDateFormat(QStringLiteral("DD.MM.YYYY"));
    Import->SampleTableStructure = TGClass_TableStructure::CreateRoot();
    Import->SampleTableStructure->AssignClass(s);
    Import->PrepareSampleDataStructure(*FDB, QStringLiteral("BOHRUNG"));
    Import->MesPointLink()->SetLinkField(QStringLiteral("WELL"));
    Import->MesPointLink()->SetupMesPoints({B5 + QStringLiteral("\tB5")});
    // Only B5 is linked. A row with another WELL, such as "B9" in the first test, ends as
    // gmirs_WithoutMesPointLink.
    Import->MesPointLink()->AddLink(B5, QStringLiteral("B5"));
    Links(QStringLiteral("SDM"));
    // A cancel left over from an earlier test must not stop the import of this one.
    ActionCancelRequested = false;
  }
  void TearDown() override {
    Import.reset();
    Source.reset();
    LiveObjectCopyTest::TearDown();
  }
  // Points the import at a data type and ties its fields to the source columns, written as
  // "target=column". The targets with "#" are the sample fields. SetUp calls it for SDM; a test
  // that needs another type calls it again before the build.
  void Links(const QString& ADataType) {
    Import->ParameterLink()->SetDataObjectTypeDesc(ADataType);
    Import->ParameterLink()->SetupDataTypeFields(FDB->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType(ADataType),
                                                 false);
    Import->ParameterLink()->ImportLinks({"SMPDATE=DATE", "CL=CL", "#INVZBEG=TOP", "#INVZEND=BOTTOM", "#INVNAME=SNAME"});
  }
  // Source columns WELL, DATE, CL, TOP, BOTTOM, SNAME.
  void MakeSource(const QList<QStringList>& ARows) {
    Source = TGClass_Table::CreateRoot();
    for (const char* n : {"WELL", "DATE", "CL", "TOP", "BOTTOM", "SNAME"})
      Source->TableStructure()->FieldDefs()->AddTextFieldDef(QLatin1String(n), 40);
    for (const QStringList& r : ARows) {
      TGClass_Record* rec = Source->AppendRecord();
      for (int i = 0; i < r.size(); ++i) rec->SetValue(i, r[i]);
    }
  }
  // ARecord counts the records of ImportData, which follow the order of the source rows. It can be
  // called only after BuildDataTypeImportData has filled them.
  TGMesImportRecordState State(int ARecord) {
    return QuarloDynCast<TGClass_GMesImportRecordInfo>(Import->ImportData->GetRecord(ARecord)->RecordClassData())
        ->RecordState();
  }
  // The samples of the borehole as identifier "|" name.
  QStringList Samples() {
    // Both queries share this tail, and its ORDER BY is what lets the identifier and the name at
    // index i belong to the same sample.
    const QString from = QStringLiteral(" FROM ") + TableOf(*FDB, QStringLiteral("LOC_BOPRO")) +
                         QStringLiteral(" WHERE PRJ_ID = 'AB0001' AND LOCID = 5 ORDER BY INVID");
    QStringList out = Values(*FDB, QStringLiteral("SELECT INVID") + from);
    const QStringList names = Values(*FDB, QStringLiteral("SELECT INVNAME") + from);
    for (int i = 0; i < out.size(); ++i) out[i] += u'|' + names.value(i);
    return out;
  }
  // Gives one entry for each registered measurement, without DISTINCT: two measurements at one
  // sample show as the same identifier twice.
  QStringList Measurements() {
    return Values(*FDB, QStringLiteral("SELECT INVID FROM ") + TableOf(*FDB, QStringLiteral("MES_MESREG")) +
                            QStringLiteral(" ORDER BY INVID"));
  }

  TGClass_MeasurementDataType* Sdm = nullptr;
  TQuarloPtr<TGClass_GMesImport> Import;
  TQuarloPtr<TGClass_Table> Source;
};

}  // namespace

TEST_P(LiveSampleImport, ANewSampleIsCreatedOnceAndTheMeasurementsHangAtIt) {
  // LOCID, RECID and INVID are also fields of the sample table but are not offered for linking.
  EXPECT_EQ(Import->SupportedSmpFields, (QStringList{"#INVZBEG", "#INVZEND", "#INVNAME"}));
  // The first two rows mean one sample although their text differs: "1" and "1,0" are the same
  // top, and "P1" and "p1" the same name. The third lacks the name, the fourth has an unlinked
  // well.
  MakeSource({{"B5", "31.12.2020", "1", "1", "2", "P1"},
              {"B5", "01.01.2021", "2", "1,0", "2", "p1"},
              {"B5", "02.01.2021", "3", "3", "4", ""},
              {"B9", "02.01.2021", "4", "3", "4", "P9"}});
  Import->BuildDataTypeImportData(*FDB, Source.get());
  ASSERT_EQ(Import->ImportData->RecordCount(), 4);
  EXPECT_EQ(Import->ImportData->TableStructure()->FieldDefs()->GetFieldName(0), QStringLiteral("INVIDMI"));
  EXPECT_EQ(State(0), gmirs_NewImport);
  EXPECT_EQ(State(1), gmirs_NewImport);
  EXPECT_EQ(State(2), gmirs_WithoutSampleData);
  EXPECT_EQ(State(3), gmirs_WithoutMesPointLink);
  // Records are counted here, not samples: two new records lead to the single sample checked
  // below.
  EXPECT_EQ(Import->CountNewRecords, 2);
  ASSERT_TRUE(Import->ExecuteDataTypeImportData(Source.get()));
  EXPECT_EQ(Samples(), QStringList{"AB00010005PRB001|P1"});
  EXPECT_EQ(Measurements(), (QStringList{"AB00010005PRB001", "AB00010005PRB001"}));
  EXPECT_EQ(Values(*FDB, QStringLiteral("SELECT CL FROM ") + TableOf(*FDB, QStringLiteral("MES_SDMTAB01")) +
                             QStringLiteral(" ORDER BY CL"))
                .size(),
            2);
  EXPECT_TRUE(Import->ImportProtocol.last().startsWith(ResStr(8954)));
  // Built again: the sample exists, nothing is written.
  Import->BuildDataTypeImportData(*FDB, Source.get());
  EXPECT_EQ(State(0), gmirs_ExistingSampleData);
  EXPECT_EQ(Import->CountNewRecords, 0);
  // With nothing new to write, the run still returns true; the count of two afterwards shows that
  // no measurement was doubled.
  ASSERT_TRUE(Import->ExecuteDataTypeImportData(Source.get()));
  EXPECT_EQ(Measurements().size(), 2);
}

TEST_P(LiveSampleImport, TheSampleDataTypeWritesSamplesOnly) {
  Links(QStringLiteral("$SI"));
  // CL is left empty, and the row still counts as a new import because the sample itself is what
  // gets written.
  MakeSource({{"B5", "31.12.2020", "", "5", "6", "P2"}});
  Import->BuildDataTypeImportData(*FDB, Source.get());
  ASSERT_EQ(Import->ImportData->RecordCount(), 1);
  EXPECT_EQ(State(0), gmirs_NewImport);
  ASSERT_TRUE(Import->ExecuteDataTypeImportData(Source.get()));
  EXPECT_EQ(Samples(), QStringList{"AB00010005PRB001|P2"});
  EXPECT_TRUE(Measurements().isEmpty());
}

TEST_P(LiveSampleImport, AFailureOfTheDatabaseUndoesSamplesAndMeasurements) {
  // The value 99 passes the build and is refused only on insert, by the trigger (CL = 99) or by
  // the constraint (CL < 50).
  MakeSource({{"B5", "31.12.2020", "99", "1", "2", "P1"}});
  Import->BuildDataTypeImportData(*FDB, Source.get());
  const QString table = TableOf(*FDB, QStringLiteral("MES_SDMTAB01"));
  // The obstacle is planted between build and execution, so the failure comes while the import is
  // writing. SQLite gets a trigger, the other servers a CHECK constraint.
  if (GetParam() == TTestServer::SQLite)
    Link().ExecuteSQL(QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON ") + table +
                      QStringLiteral(" WHEN NEW.CL = 99 BEGIN SELECT RAISE(ABORT, 'planted'); END"));
  else
    Link().ExecuteSQL(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD CONSTRAINT planted CHECK (CL < 50)"));
  // The error reaches the caller, and the sample belonging to the refused measurement must be gone
  // as well.
  EXPECT_THROW(Import->ExecuteDataTypeImportData(Source.get()), EQuarloError);
  EXPECT_TRUE(Samples().isEmpty());
  EXPECT_TRUE(Measurements().isEmpty());
}

TEST_P(LiveSampleImport, ACancelLeavesNoObjectHalfWritten) {
  // Cancelled while the new samples are made (text 1) or as the object is about to be saved
  // with its measurements (text 3): neither the sample nor a measurement is written, and the
  // protocol names both records as not written.
  for (const int cancelAfter : {1, 3}) {
    SCOPED_TRACE(cancelAfter);
    // The second pass relies on the first having written nothing; a sample left behind would spoil
    // the count of two new records.
    MakeSource({{"B5", "31.12.2020", "1", "1", "2", "P1"}, {"B5", "01.01.2021", "2", "3", "4", "P2"}});
    Import->BuildDataTypeImportData(*FDB, Source.get());
    ASSERT_EQ(Import->CountNewRecords, 2);
    // Created after the build, so that only the texts of the execution count towards CancelAfter.
    // It lives for one pass, which gives the next one a fresh count.
    TProgressDouble progress;
    progress.CancelAfter = cancelAfter;
    EXPECT_FALSE(Import->ExecuteDataTypeImportData(Source.get()));
    EXPECT_TRUE(Samples().isEmpty());
    EXPECT_TRUE(Measurements().isEmpty());
    const QStringList& p = Import->ImportProtocol;
    EXPECT_EQ(p.count(ResStr(QX_ImportCancelledPointNotWritten)), 2);
    // The closing entry tells the outcome: text 8955 here, text 8954 after the completed run in
    // the first test.
    EXPECT_TRUE(p.last().startsWith(ResStr(8955)));
  }
}

TEST_P(LiveSampleImport, TheMeasurementsOfAnObjectAreCopiedToItsCounterpartInAnotherDatabase) {
  MakeSource({{"B5", "31.12.2020", "1", "1", "2", "P1"}, {"B5", "01.01.2021", "2", "1", "2", "P1"}});
  Import->BuildDataTypeImportData(*FDB, Source.get());
  ASSERT_TRUE(Import->ExecuteDataTypeImportData(Source.get()));
  // The other database: the borehole with its sample, the data type at the samples.
  OpenOther();
  TQuarloPtr<TGClass_QuarloObject> from = Load(*FDB, QStringLiteral("AB0001"), 5);
  // ObjectOption_UseObjectID keeps the number 5 in the new project, which is why the counterpart
  // is loaded as EF0003 with 5.
  Access->OBJECT_Add(FDB, *Other, *from, QStringLiteral("EF0003"), ObjectOption_UseObjectID, 0, {});
  from = Load(*FDB, QStringLiteral("AB0001"), 5);
  TQuarloPtr<TGClass_QuarloObject> to = Load(*Other, QStringLiteral("EF0003"), 5);
  Other->MEASUREMENTS_LoadSystemData();
  // The other database needs its own SDM with the same parameter and its tables before
  // measurements can be copied into it.
  TGClass_MeasurementDataType* sdm = AddTestDataType(*Other->MeasurementDescription(), QStringLiteral("SDM"), nullptr, {});
  AddTestParams(*AddTestParamGroup(*sdm), {{"CL", "N", 12}});
  Other->MEASUREMENTS_CheckDataTypeStructures(*sdm);
  Other->MeasurementDescription()->InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg)->AddDataType(QStringLiteral("SDM"));
  auto copy = TGClass_GMesImport::CreateRoot();
  copy->ImportMode = GMesImportMesData_MesData;
  copy->AddDataToArchive(*FDB, *Other, *from, *to);
  // Only the project part of the identifier changes: "AB0001" becomes "EF0003", while "0005PRB001"
  // stays.
  EXPECT_EQ(Values(*Other, QStringLiteral("SELECT INVID FROM ") + TableOf(*Other, QStringLiteral("MES_MESREG")) +
                               QStringLiteral(" ORDER BY INVID")),
            (QStringList{"EF00030005PRB001", "EF00030005PRB001"}));
  QStringList cl = Values(*Other, QStringLiteral("SELECT CL FROM ") + TableOf(*Other, QStringLiteral("MES_SDMTAB01")));
  // Going through a double evens out the number format, so that "1.0" and "1" compare equal.
  for (QString& v : cl) v = QString::number(v.toDouble());
  cl.sort();
  EXPECT_EQ(cl, (QStringList{"1", "2"}));
  // The source keeps its records.
  EXPECT_EQ(Measurements().size(), 2);
}

// Each test runs once for every server listed. A server added here takes the ALTER TABLE branch of
// the failure test, as only SQLite is singled out there.
INSTANTIATE_TEST_SUITE_P(Servers, LiveSampleImport,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveServerName);
