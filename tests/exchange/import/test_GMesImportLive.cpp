// The measurement import on every test server: the parameter ini, the build of the import
// data (converted values, states, the existing records found, the preview states) and its
// execution in one transaction (written records read back, the protocol, an unchanged
// record, two rows of one key, a failure of the database undoing all of it, a cancel keeping
// the measuring points written whole), the formulas and the record change protocol of the build.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "base/Clock.h"
#include "base/Quarlo.Progress.h"
#include "base/StoredDates.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_GMesImport.h"
#include "exchange/import/TG_MesImportLegacy.h"
#include "objectdata/MeasurementFixtureBuilders.h"
#include "objectmodel/TG_StringResources.h"
#include "measurements/TG_MeasurementDescription.h"
#include "tables/TG_GMesImportRecordInfo.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_CalcFormula.h"
#include "base/SignRecords.h"
#include "support/ProgressDouble.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {
// The source value "B 1" is linked to P1 and "B 2" to P2. The tests read the written rows back by
// these values in the INVID column.
const QString P1 = QStringLiteral("P000010001PRB001");
const QString P2 = QStringLiteral("P000010002PRB001");

// Prepares a data type SDM with the number field CL and the text fields BEM and KURZ, and an
// import whose links already fit the source table. A test fills the source with MakeSource,
// converts it with Build, looks at the result through Value and State, and then executes the
// import with the same source table.
class LiveMesImport : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    PrepareLive(true);
    // A skip inside PrepareLive returns from that function alone, so SetUp has to stop here
    // itself; otherwise it would go on without a prepared database.
    if (IsSkipped()) return;
    LoadAllStringResources();
    RegisterImportClasses();
    // The registration root is global and outlives a test, so it is created just when there is
    // none yet.
    if (!DictionaryRegistrationRoot()) CreateDictionaryRegistrationRoot();
    Sdm = AddTestDataType(Description(), QStringLiteral("SDM"), nullptr, QString());
    TGClass_MeasurementParameterGroup* g = AddTestParamGroup(*Sdm);
    AddTestParams(*g, {{"CL", "N", 12}, {"BEM", "C", 13}});
    // KURZ holds 15 characters. The conversion test counts on this when it cuts a text of 20.
    AddTestParam(*g, QStringLiteral("KURZ"), QStringLiteral("C"), 15, 14);
    // Comes after the parameters, so that the check of the table structure sees CL, BEM and KURZ;
    // the tests read these columns with plain SQL.
    FDB->MEASUREMENTS_CheckDataTypeStructures(*Sdm);
    Import = TGClass_GMesImport::CreateRoot();
    Import->ImportMode = GMesImportMesData_MesData;
    Import->ParameterLink()->SetDataObjectTypeDesc(QStringLiteral("SDM"));
    Import->DataSource()->SetDateFormat(QStringLiteral("DD.MM.YYYY"));
    Import->MesPointLink()->SetLinkField(QStringLiteral("WELL"));
    // A measuring point may be given as its ID alone or as the ID, a tab and a name. The links
    // below use the ID in both cases.
    Import->MesPointLink()->SetupMesPoints({P1 + QStringLiteral("\tWell 1"), P2});
    Import->MesPointLink()->AddLink(P1, QStringLiteral("B 1"));
    Import->MesPointLink()->AddLink(P2, QStringLiteral("B 2"));
    Import->ParameterLink()->SetupDataTypeFields(Sdm, false);
    // Each entry reads database field = source column, so KURZ is filled from the column SHORT.
    // The fields are set up first, since the links refer to them by name.
    Import->ParameterLink()->ImportLinks({"SMPDATE=DATE", "SMPNAME=NAME", "CL=CL", "BEM=REMARK", "KURZ=SHORT"});
    // The cancel request is a global. It is cleared before and after each test because the cancel
    // test leaves it set, and a request still standing would stop the next import.
    ActionCancelRequested = false;
  }
  void TearDown() override {
    ActionCancelRequested = false;
    // Some tests hang validation rules or formulas on the system description. It is freed here so
    // that they do not act on the builds of the next test.
    FreeSystemMeasurementDescription();
    Import.reset();
    Source.reset();
    LivePreparedDatabaseTest::TearDown();
  }
  // Source columns WELL, NAME, DATE, CL, REMARK, SHORT.
  void MakeSource(const QList<QStringList>& ARows) {
    // Replaces the previous table, so a test calls Build again after it. A row may be shorter than
    // the six columns; its remaining fields are then not set, which the tests use for empty
    // values.
    Source = TGClass_Table::CreateRoot();
    for (const char* n : {"WELL", "NAME", "DATE", "CL", "REMARK", "SHORT"})
      Source->TableStructure()->FieldDefs()->AddTextFieldDef(QString::fromLatin1(n), 60);
    for (const QStringList& r : ARows) {
      TGClass_Record* rec = Source->AppendRecord();
      for (int i = 0; i < r.size(); ++i) rec->SetValue(i, r[i]);
    }
  }
  // The settings of Import are applied while the import data are built. A setting changed
  // afterwards shows its effect only after another Build.
  void Build() { Import->BuildDataTypeImportData(*FDB, Source.get()); }
  // Reads from the import data and not from the database. The fields MIMPRECWRISTATE,
  // MIMPRECUPDSTATE and MIMPRECVALSTATE, which hold the preview states, are read the same way.
  QString Value(int ARecord, const char* AField) {
    return Import->ImportData->GetRecord(ARecord)->GetValue(Import->ImportData->FindFieldIndex(QLatin1String(AField)));
  }
  // Needs a record that carries a TGClass_GMesImportRecordInfo, as those made by Build do; the
  // result of the cast is used without a check.
  TGMesImportRecordState State(int ARecord) {
    return QuarloDynCast<TGClass_GMesImportRecordInfo>(Import->ImportData->GetRecord(ARecord)->RecordClassData())->RecordState();
  }
  // A query without a result row counts as 0 as well.
  int Count(const QString& ATable) { return Values(QStringLiteral("SELECT COUNT(*) FROM ") + ATable).value(0).toInt(); }
  QStringList Column(const QString& ASQL) { return Values(ASQL); }

  // A plain pointer: TearDown releases Import and Source but not this one.
  TGClass_MeasurementDataType* Sdm = nullptr;
  TQuarloPtr<TGClass_GMesImport> Import;
  TQuarloPtr<TGClass_Table> Source;
};
}  // namespace

TEST_P(LiveMesImport, ValuesAreConvertedAsTheirFieldsAsk) {
  Import->Validation()->SetCutText(true);
  const QString nd = ResStr(6773);
  // "<0.5" and "< 0,5" both become -0.5: the sign stands for "less than", and the blank and the
  // kind of decimal separator do not matter. The text of resource 6773 becomes -99. "<abc" loses
  // its sign and stays as "abc", marked invalid. "B 9" has no link to a measuring point.
  MakeSource({{"B 1", "S1", "31.12.2020", "<0.5", "trüb", QString(20, u'k')},
              {"B 2", "S2", "01.01.2021", "< 0,5", "", "kurz"},
              {"B 1", "S3", "02.01.2021", nd},
              {"B 1", "S4", "03.01.2021", "<abc"},
              {"B 9", "S5", "04.01.2021", "1"},
              {"", "", "", ""}});
  Build();
  ASSERT_EQ(Import->ImportData->RecordCount(), 5);  // the empty row is left out
  EXPECT_EQ(Value(0, "CL"), QStringLiteral("-0.5"));
  EXPECT_EQ(Value(1, "CL"), QStringLiteral("-0.5"));
  EXPECT_EQ(Value(2, "CL"), QStringLiteral("-99"));
  EXPECT_EQ(Value(3, "CL"), QStringLiteral("abc"));
  // 20 letters are cut to the 15 that KURZ can hold.
  EXPECT_EQ(Value(0, "KURZ"), QString(15, u'k'));
  EXPECT_EQ(Value(0, "INVID"), P1);
  EXPECT_EQ(Value(0, "SMPDATE"), QStringLiteral("31.12.2020"));
  EXPECT_EQ(Value(1, "SMPDATE"), QStringLiteral("01.01.2021"));
  EXPECT_EQ(Value(3, "SMPDATE"), QStringLiteral("03.01.2021"));
  EXPECT_EQ(State(0), gmirs_NewImport);
  EXPECT_EQ(State(4), gmirs_WithoutMesPointLink);
  // The record with the invalid "abc" is among the four, since one bad value does not keep the
  // rest of a record from being imported.
  EXPECT_EQ(Import->CountNewRecords, 4);
  EXPECT_EQ(Import->CountNoImportRecords, 1);
  // The text "<abc" in a number field is invalid: its record is written without it.
  EXPECT_EQ(Value(3, "MIMPRECVALSTATE"), QStringLiteral("1"));
  EXPECT_EQ(Value(4, "MIMPRECWRISTATE"), QStringLiteral("4"));
  // Without CutText the long text stays whole (and is refused by the validation).
  Import->Validation()->SetCutText(false);
  // The cut happens during the build, so switching it off needs a new one.
  Build();
  EXPECT_EQ(Value(0, "KURZ"), QString(20, u'k'));
}

TEST_P(LiveMesImport, TheCodesOfANumberFieldFollowTheUserInterfaceLanguage) {
  const TResourceLanguage saved = UserLanguage;
  // In English "n.d." becomes -99 and "n.t." becomes -88, while "n.b." stays as typed. In German
  // "n.n." becomes -99 and "n.d." is now plain text, so the same cell can be a number or an
  // invalid value depending on the language.
  for (const auto& [language, text, expected] :
       {std::tuple{gstr_english, "n.d.", "-99"}, {gstr_english, "n.b.", "n.b."}, {gstr_english, "n.t.", "-88"},
        {gstr_german, "n.n.", "-99"}, {gstr_german, "n.d.", "n.d."}}) {
    // Set before Build, because the codes are resolved during the conversion.
    UserLanguage = language;
    MakeSource({{"B 1", "S1", "31.12.2020", text}});
    Build();
    EXPECT_EQ(Value(0, "CL"), QLatin1String(expected)) << text << " in language " << int(language);
  }
  // The language is global, so later tests would otherwise run in the last one of the list.
  UserLanguage = saved;
}

TEST_P(LiveMesImport, ARecordAgainstAValidationConditionIsNotImported) {
  // The rule belongs to an SDM in the system description, which is a separate object from the Sdm
  // of the fixture, so it has to declare the parameter CL itself.
  TGClass_MeasurementDataType* sys = AddTestDataType(*CreateSystemMeasurementDescription(), QStringLiteral("SDM"), nullptr, {});
  AddTestParams(*AddTestParamGroup(*sys), {{"CL", "N", 12}});
  TGClass_Plausibility* rule = sys->GetPlausibilities()->AddPlausibility();
  rule->SetName(QStringLiteral("limit"));
  // The formula describes the forbidden case and not the allowed range: 60 > 50 is true and
  // refuses the record, 5 > 50 is false and lets it pass.
  rule->SetFormula(QStringLiteral("$CL$>50"));
  rule->SetMessageMacro(QStringLiteral("CL too high"));
  rule->SetPlausiType(pt_Error);
  MakeSource({{"B 1", "S1", "31.12.2020", "60"}, {"B 1", "S2", "31.12.2020", "5"}});
  Build();
  EXPECT_EQ(State(0), gmirs_NotPlausible);
  EXPECT_EQ(State(1), gmirs_NewImport);
  // The same write state as for a record without a measuring point, since neither is imported; the
  // reason can be told from the record state and the message.
  EXPECT_EQ(Value(0, "MIMPRECWRISTATE"), QStringLiteral("4"));
  EXPECT_TRUE(QuarloDynCast<TGClass_GMesImportRecordInfo>(Import->ImportData->GetRecord(0)->RecordClassData())
                  ->PlausiMessage()
                  .contains(QStringLiteral("CL too high")));
  // The rule stays in place and CL is still 60; the option alone turns the record into a new
  // import.
  Import->Validation()->SetIgnorePlausibilityErrors(true);
  Build();
  EXPECT_EQ(State(0), gmirs_NewImport);
}

TEST_P(LiveMesImport, ADataTypeWithoutDateGetsTodayAndAFixedMeasuringPointNeedsNoLinkColumn) {
  TGClass_MeasurementDataType* noDate = AddTestDataType(Description(), QStringLiteral("NDT"), nullptr, QString());
  noDate->SetOptions(1u << MesDataTypeOpt::WithoutDateTime);
  AddTestParams(*AddTestParamGroup(*noDate), {{"CL", "N", 12}});
  FDB->MEASUREMENTS_CheckDataTypeStructures(*noDate);
  // Moves the prepared import to the other data type. As in SetUp, the type comes first, then its
  // fields, then the links that name them.
  Import->ParameterLink()->SetDataObjectTypeDesc(QStringLiteral("NDT"));
  Import->ParameterLink()->SetupDataTypeFields(noDate, false);
  Import->ParameterLink()->ImportLinks({"CL=CL"});
  // With a fixed measuring point each row belongs to P2, whatever its WELL column says; "B 9"
  // would find no link.
  Import->SetDestinationMesPoint(P2);
  MakeSource({{"B 9", "", "", "3"}});
  // Renames the column WELL, so the link field of the import no longer exists in the source. The
  // build must manage without it because the measuring point is fixed.
  Source->TableStructure()->FieldDefs()->Field(0)->SetField_Name(QStringLiteral("OTHER"));
  Build();
  ASSERT_EQ(Import->ImportData->RecordCount(), 1);
  EXPECT_EQ(Value(0, "INVID"), P2);
  // The source has an empty date and no link to SMPDATE, so the value can come just from the
  // build, which fills in the current day.
  EXPECT_EQ(Value(0, "SMPDATE"), DateToStoredText(Date()));
  EXPECT_EQ(State(0), gmirs_NewImport);
}

TEST_P(LiveMesImport, ExecutionWritesEveryRecordAndItsProtocol) {
  // One complete row, one with an invalid number and one without a link: two records are written,
  // and the third appears in the protocol alone.
  MakeSource({{"B 1", "", "31.12.2020", "12.5", "trüb"}, {"B 2", "S2", "01.01.2021", "<abc", "x"},
              {"B 9", "S3", "01.01.2021", "3"}});
  Build();
  // The preview writes the protocol and nothing else.
  Import->ProtocolPreview(Source.get());
  // Stops the test before the access by index, which must not go past the end of the list.
  ASSERT_GT(Import->ImportProtocol.size(), 11);
  // The first record line follows eleven head lines. It holds a six-digit row number and the six
  // source values as they were read, joined by "; ", so the empty NAME and SHORT leave their
  // separators standing.
  EXPECT_EQ(Import->ImportProtocol[11], QStringLiteral("000001: B 1; ; 31.12.2020; 12.5; trüb; "));
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG")), 0);
  ASSERT_TRUE(Import->ExecuteDataTypeImportData(Source.get()));
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG")), 2);
  // The import data keep what was read: the SMPIDs the writer gave are in the database only.
  EXPECT_TRUE(Value(0, "SMPID").isEmpty()) << Value(0, "SMPID").toStdString();
  EXPECT_TRUE(Value(1, "SMPID").isEmpty());
  // Compared as a number, because the servers may return the same decimal value with different
  // trailing digits.
  EXPECT_EQ(Column(QStringLiteral("SELECT CL FROM QUARLO_MES_SDMTAB01 WHERE INVID = '") + P1 + u'\'').value(0).toDouble(), 12.5);
  EXPECT_EQ(Column(QStringLiteral("SELECT BEM FROM QUARLO_MES_SDMTAB01 WHERE INVID = '") + P1 + u'\''),
            QStringList{QString::fromUtf8("trüb")});
  // The invalid value is left out, the rest of its record written.
  EXPECT_EQ(Column(QStringLiteral("SELECT CL FROM QUARLO_MES_SDMTAB01 WHERE INVID = '") + P2 + u'\''), QStringList{QString()});
  EXPECT_EQ(Column(QStringLiteral("SELECT BEM FROM QUARLO_MES_SDMTAB01 WHERE INVID = '") + P2 + u'\''), QStringList{"x"});
  const QStringList& p = Import->ImportProtocol;
  ASSERT_GT(p.size(), 15);
  EXPECT_EQ(p[4], ResStrColonBlank(8926) + QStringLiteral("2"));
  EXPECT_EQ(p[11], QStringLiteral("000001: B 1; ; 31.12.2020; 12.5; trüb; "));
  EXPECT_EQ(p[12], ResStr(8947) + QStringLiteral(" (") + ResStr(8949) + u')');
  // The last line tells how the run ended: text 8954 for a completed one, text 8955 for a
  // cancelled one, as the cancel test expects.
  EXPECT_TRUE(p.last().startsWith(ResStr(8954))) << p.last().toStdString();
  EXPECT_TRUE(p.contains(ResStr(8948)));
}

TEST_P(LiveMesImport, ExistingRecordsAreFoundUpdatedOrLeftUnchanged) {
  // The first import puts one record at each measuring point into the database, which the
  // following builds have to find again.
  MakeSource({{"B 1", "S1", "31.12.2020", "1", "alt"}, {"B 2", "S2", "31.12.2020", "2", "alt"}});
  Build();
  ASSERT_TRUE(Import->ExecuteDataTypeImportData(Source.get()));
  Import->Records()->SetUpdateRecords(true);
  Import->Records()->SetAddRecords(false);
  // B 1 unchanged; B 2 twice with one key: both update the one record, the later last; a
  // new date at B 1 is not added.
  MakeSource({{"B 1", "S1", "31.12.2020", "1", "alt"}, {"B 2", "S2", "31.12.2020", "5"}, {"B 2", "S2", "31.12.2020", "7"},
              {"B 1", "S9", "05.05.2021", "9"}});
  Build();
  // The record is found and so has the update state, yet its write state says "unchanged", because
  // all values are equal. The two states answer different questions.
  EXPECT_EQ(State(0), gmirs_UpdateImport);
  EXPECT_EQ(Value(0, "MIMPRECWRISTATE"), QStringLiteral("3"));
  EXPECT_EQ(State(3), gmirs_NewIgnore);
  EXPECT_EQ(Import->CountKeepRecords, 1);
  // Both rows for B 2 are counted although they concern one database record; the number counts
  // import rows.
  EXPECT_EQ(Import->CountUpdateRecords, 2);
  EXPECT_EQ(Value(1, "MIMPRECUPDSTATE"), QStringLiteral("1"));
  ASSERT_TRUE(Import->ExecuteDataTypeImportData(Source.get()));
  EXPECT_TRUE(Import->ImportProtocol.contains(ResStr(8947) + QStringLiteral(" (") + ResStr(8957) + u')'));
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG")), 2);
  // The rows are written in source order, so the 7 replaces the 5 written just before it.
  EXPECT_EQ(Column(QStringLiteral("SELECT CL FROM QUARLO_MES_SDMTAB01 WHERE INVID = '") + P2 + u'\'').value(0).toDouble(), 7);
  // Extend: a filled field keeps its value, an empty one is filled.
  Import->Records()->SetUpdateType(gmirup_Extend);
  MakeSource({{"B 1", "S1", "31.12.2020", "4", "neu", "k"}, {"B 2", "S2", "31.12.2020", "8", "neu"}});
  Build();
  // The database holds 1, "alt" and an empty KURZ at B 1, and the row brings 4, "neu" and "k".
  // Extend takes just the "k". The update state is then "2", where a replaced value gave "1".
  EXPECT_EQ(Value(0, "CL"), QStringLiteral("1"));
  EXPECT_EQ(Value(0, "BEM"), QStringLiteral("alt"));
  EXPECT_EQ(Value(0, "KURZ"), QStringLiteral("k"));
  EXPECT_EQ(Value(0, "MIMPRECUPDSTATE"), QStringLiteral("2"));
  // This also shows that the earlier Replace with an empty REMARK kept the "alt" of B 2: had it
  // cleared the field, Extend would now fill in "neu" and the record would be changed.
  EXPECT_EQ(Value(1, "MIMPRECWRISTATE"), QStringLiteral("3"));  // nothing to fill: unchanged
  // Ignore: found records are not imported.
  Import->Records()->SetUpdateType(gmirup_Ignore);
  // The same rows are built again; the build under Extend was not executed, so the database is as
  // before.
  Build();
  EXPECT_EQ(State(0), gmirs_UpdateIgnore);
  EXPECT_EQ(Import->CountNoImportRecords, 2);
}

TEST_P(LiveMesImport, ATimeStampDataTypeFindsTheRecordOfTheSameMoment) {
  TGClass_MeasurementDataType* stamped = AddTestDataType(Description(), QStringLiteral("TSD"), nullptr, QString());
  stamped->SetOptions(1u << MesDataTypeOpt::UseTimpStamp);
  // Makes sure that the option really switches the time stamp on, as the rest of the test would
  // otherwise compare days.
  ASSERT_TRUE(stamped->INFO_UseTimeStamp());
  AddTestParams(*AddTestParamGroup(*stamped), {{"CL", "N", 12}});
  FDB->MEASUREMENTS_CheckDataTypeStructures(*stamped);
  Import->ParameterLink()->SetDataObjectTypeDesc(QStringLiteral("TSD"));
  Import->ParameterLink()->SetupDataTypeFields(stamped, false);
  Import->ParameterLink()->ImportLinks({"SMPDATE=DATE", "CL=CL"});
  // Both rows have the same day, the same measuring point and no name. The time of day alone keeps
  // them apart.
  MakeSource({{"B 1", "", "31.12.2020 10:00", "1"}, {"B 1", "", "31.12.2020 11:00", "2"}});
  Build();
  ASSERT_TRUE(Import->ExecuteDataTypeImportData(Source.get()));
  Import->Records()->SetUpdateRecords(true);
  // Two readings of the same day: the one at 11:00 updates its record, the one at 12:00 is new.
  MakeSource({{"B 1", "", "31.12.2020 11:00", "5"}, {"B 1", "", "31.12.2020 12:00", "6"}});
  Build();
  ASSERT_EQ(Import->ImportData->RecordCount(), 2);
  EXPECT_EQ(State(0), gmirs_UpdateImport);
  EXPECT_EQ(Value(0, "MIMPRECUPDSTATE"), QStringLiteral("1"));
  EXPECT_EQ(State(1), gmirs_NewImport);
  ASSERT_TRUE(Import->ExecuteDataTypeImportData(Source.get()));
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG")), 3);
  // The query has no order and the servers may format decimals differently, so the values are
  // brought to one text form and sorted. Expected are the untouched 1 of 10:00, the 5 that
  // replaced the 2 of 11:00, and the new 6 of 12:00.
  QStringList values = Column(QStringLiteral("SELECT CL FROM QUARLO_MES_TSDTAB01 WHERE INVID = '") + P1 + u'\'');
  for (QString& v : values) v = QString::number(v.toDouble());
  values.sort();
  EXPECT_EQ(values, (QStringList{"1", "5", "6"}));
}

TEST_P(LiveMesImport, AFailureOfTheDatabaseUndoesTheWholeImport) {
  // The first record is acceptable to the database. The 99 of the second breaks both the trigger
  // and the constraint planted below, so each server fails in the middle of the import.
  MakeSource({{"B 1", "S1", "31.12.2020", "1"}, {"B 2", "S2", "31.12.2020", "99"}});
  Build();
  // The server refuses the second record.
  if (GetParam() == TTestServer::SQLite)
    Exec(QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON QUARLO_MES_SDMTAB01 WHEN NEW.CL = 99 "
                        "BEGIN SELECT RAISE(ABORT, 'planted'); END"));
  else
    Exec(QStringLiteral("ALTER TABLE QUARLO_MES_SDMTAB01 ADD CONSTRAINT planted CHECK (CL < 50)"));
  EXPECT_THROW(Import->ExecuteDataTypeImportData(Source.get()), EQuarloError);
  EXPECT_TRUE(Value(0, "SMPID").isEmpty()) << "a failed write leaves the import data as they were";
  // The valid record of B 1 is gone as well, from the register and from the parameter table, since
  // both are written in the one transaction.
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG")), 0);
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_SDMTAB01")), 0);
  // Just the first ten characters are compared, because the rest of the line depends on the
  // message of the database.
  EXPECT_TRUE(Import->ImportProtocol.last().startsWith(ResStrFmt(QX_ImportRolledBack, {QString()}).left(10)));
}

// The run raises the page cache of an SQLite connection and gives the connection its own
// setting back, whether the run is written or undone.
TEST_P(LiveMesImport, TheRunGivesAnSQLiteConnectionItsPageCacheBack) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "a setting of SQLite connections";
  // The page cache size is a setting of a single connection and has to be asked on the one the
  // import uses. A failed query gives 0, which matches no expected value.
  const auto cacheSize = [&] {
    QSqlQuery q(Link().NativeFDConnection());
    return q.exec(QStringLiteral("PRAGMA cache_size")) && q.next() ? q.value(0).toLongLong() : 0;
  };
  // An unusual value, so that going back to the default of SQLite would not pass for a restored
  // setting.
  QSqlQuery(Link().NativeFDConnection()).exec(QStringLiteral("PRAGMA cache_size = 321"));
  ASSERT_EQ(cacheSize(), 321);
  MakeSource({{"B 1", "S1", "31.12.2020", "1"}});
  Build();
  ASSERT_TRUE(Import->ExecuteDataTypeImportData(Source.get()));
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG")), 1);
  EXPECT_EQ(cacheSize(), 321);
  // The trigger has no condition and refuses each insert, so this run ends with an exception and
  // shows that the setting comes back on that path too.
  Exec(QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON QUARLO_MES_SDMTAB01 "
                      "BEGIN SELECT RAISE(ABORT, 'planted'); END"));
  MakeSource({{"B 2", "S2", "31.12.2020", "2"}});
  Build();
  EXPECT_THROW(Import->ExecuteDataTypeImportData(Source.get()), EQuarloError);
  EXPECT_EQ(cacheSize(), 321);
}

TEST_P(LiveMesImport, ACancelKeepsTheMeasuringPointsWrittenWhole) {
  // Starting point for the cases below: CL is 1 at B 1 and 2 at B 2.
  MakeSource({{"B 1", "S1", "31.12.2020", "1"}, {"B 2", "S2", "31.12.2020", "2"}});
  Build();
  ASSERT_TRUE(Import->ExecuteDataTypeImportData(Source.get()));
  // Gives the values of a measuring point as one text in ascending order, for example "3,4,5". The
  // detour through a number removes differences in how the servers write decimals.
  const auto cl = [&](const QString& AINVID) {
    QStringList values = Column(QStringLiteral("SELECT CL FROM QUARLO_MES_SDMTAB01 WHERE INVID = '") + AINVID +
                                QStringLiteral("' ORDER BY CL"));
    for (QString& v : values) v = QString::number(v.toDouble());
    return values.join(u',');
  };
  // Each case: the rows, the progress text after which the user cancels, and then the values
  // at B 1 and B 2. Updates show a text after each record, each point's new records one after
  // the point.
  Import->Records()->SetUpdateRecords(true);
  const struct Case {
    const char* Name;
    QList<QStringList> Rows;
    int CancelAfter;
    const char *B1, *B2;
    // How many records the protocol must name as left unwritten. In "half a point" these are
    // three: both of B 1, the first of which had already been written and was undone, and the one
    // of B 2.
    int Unwritten;
  } cases[] = {
      // After B 1's only record: B 1 is whole and stays, B 2 is not begun.
      {"updates", {{"B 1", "S1", "31.12.2020", "5"}, {"B 2", "S2", "31.12.2020", "6"}}, 1, "5", "2", 1},
      // After the first of B 1's two records: B 1 would be half written, so neither stays.
      {"half a point", {{"B 1", "S1", "31.12.2020", "7"}, {"B 1", "S1", "31.12.2020", "8"}, {"B 2", "S2", "31.12.2020", "9"}}, 1, "5", "2", 3},
      // After B 1's update, before its new record: B 1 undone too.
      {"update and new", {{"B 1", "S1", "31.12.2020", "7"}, {"B 1", "S4", "03.01.2021", "8"}}, 1, "5", "2", 2},
      // After B 1's new records: they stay, B 2's new record is not written.
      {"new records", {{"B 1", "S5", "04.01.2021", "3"}, {"B 1", "S6", "05.01.2021", "4"}, {"B 2", "S7", "04.01.2021", "8"}}, 1, "3,4,5", "2", 1},
  };
  // The cases build on each other and their order matters. The first leaves 5 at B 1, the next two
  // must keep it, and the last adds 3 and 4 to reach "3,4,5". B 2 keeps its 2 throughout.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSource(c.Rows);
    Build();
    // The double lives for one case and requests the cancel after the given number of progress
    // texts. Updates and new records show their texts at different points, so the same 1 stops the
    // run at different places.
    TProgressDouble progress;
    progress.CancelAfter = c.CancelAfter;
    EXPECT_FALSE(Import->ExecuteDataTypeImportData(Source.get()));
    EXPECT_EQ(cl(P1), QLatin1String(c.B1));
    EXPECT_EQ(cl(P2), QLatin1String(c.B2));
    const QStringList& p = Import->ImportProtocol;
    EXPECT_TRUE(p.last().startsWith(ResStr(8955))) << p.last().toStdString();
    // Each record of a point left unwritten is named so in the protocol.
    int unwritten = 0;
    // Text 8948 alone also stands at records left out for other reasons, so a record counts here
    // when the next line names the cancel. The loop ends one line early because it looks ahead.
    for (qsizetype i = 0; i + 1 < p.size(); ++i)
      if (p[i] == ResStr(8948) && p[i + 1] == ResStr(QX_ImportCancelledPointNotWritten)) ++unwritten;
    EXPECT_EQ(unwritten, c.Unwritten);
  }
  // A cancel before the run writes nothing.
  MakeSource({{"B 1", "S1", "31.12.2020", "11"}});
  Build();
  // A request that already stands when the run begins must be obeyed and not reset; the 11 never
  // reaches the database.
  ActionCancelRequested = true;
  EXPECT_FALSE(Import->ExecuteDataTypeImportData(Source.get()));
  EXPECT_EQ(cl(P1), QStringLiteral("3,4,5"));
}

TEST_P(LiveMesImport, FormulasCalculateTheRecordsWithTheDataOfAnotherDataType) {
  // REL holds X = 7 at B 1 on the sample date.
  TGClass_MeasurementDataType* rel = AddTestDataType(Description(), QStringLiteral("REL"), nullptr, QString());
  AddTestParams(*AddTestParamGroup(*rel), {{"X", "N", 12}});
  FDB->MEASUREMENTS_CheckDataTypeStructures(*rel);
  // A second import of its own, because Build and the links of the fixture belong to SDM. It links
  // B 1 and gives B 2 no value, which later makes the formula for B 2 find nothing.
  auto relImport = TGClass_GMesImport::CreateRoot();
  relImport->ImportMode = GMesImportMesData_MesData;
  relImport->ParameterLink()->SetDataObjectTypeDesc(QStringLiteral("REL"));
  relImport->DataSource()->SetDateFormat(QStringLiteral("DD.MM.YYYY"));
  relImport->MesPointLink()->SetLinkField(QStringLiteral("WELL"));
  relImport->MesPointLink()->SetupMesPoints({P1, P2});
  relImport->MesPointLink()->AddLink(P1, QStringLiteral("B 1"));
  relImport->ParameterLink()->SetupDataTypeFields(rel, false);
  relImport->ParameterLink()->ImportLinks({"SMPDATE=DATE", "X=CL"});
  MakeSource({{"B 1", "S1", "31.12.2020", "7"}});
  relImport->BuildDataTypeImportData(*FDB, Source.get());
  // REL has to be in the database before the formulas run, since they read its values from there.
  ASSERT_TRUE(relImport->ExecuteDataTypeImportData(Source.get()));
  // The formulas of SDM: BEM := 2 CL, KURZ := REL's X + 1.
  TGClass_MeasurementDataType* sys = AddTestDataType(*CreateSystemMeasurementDescription(), QStringLiteral("SDM"), nullptr, {});
  TGClass_MeasurementParameterGroup* g = AddTestParamGroup(*sys);
  AddTestParams(*g, {{"CL", "N", 12}, {"BEM", "C", 13}});
  AddTestParam(*g, QStringLiteral("KURZ"), QStringLiteral("C"), 15, 14);
  // "$CL$" names a parameter of the record itself, "$REL:X$" the parameter X of data type REL at
  // the same measuring point and date. With CL = 3 and X = 7 this gives BEM = 3 * 2 = 6 and KURZ =
  // 7 + 1 = 8.
  for (const auto& [destination, formula] : {std::pair{"BEM", "$CL$*2"}, std::pair{"KURZ", "$REL:X$+1"}}) {
    TGClass_CalcFormula* f = sys->GetCalcFormulas()->AddCalcFormula();
    f->SetFormula(QLatin1String(formula));
    f->SetDestination(QLatin1String(destination));
    f->SetActive(true);
    f->SetOverwrite(true);
  }
  MakeSource({{"B 1", "S1", "31.12.2020", "3"}, {"B 2", "S2", "31.12.2020", "4"}, {"B 1", "S3", "01.01.2021", "5"}});
  Build();
  ASSERT_EQ(Import->ImportData->RecordCount(), 3);
  EXPECT_EQ(Value(0, "BEM"), QStringLiteral("6"));
  EXPECT_EQ(Value(1, "BEM"), QStringLiteral("8"));
  EXPECT_EQ(Value(0, "KURZ"), QStringLiteral("8"));
  // A missing operand leaves the destination empty. Counting it as 0 would give a wrong 1 here.
  EXPECT_EQ(Value(1, "KURZ"), QString());  // no REL record at B 2
  EXPECT_EQ(Value(2, "KURZ"), QString());  // nor at B 1 on that date
  // The records stay new records; REL was loaded once for each measuring point.
  EXPECT_EQ(Import->ImportData->GetRecord(0)->RecordState(), trst_new);
  EXPECT_EQ(Import->CountNewRecords, 3);
  // The loaded data belong to Import and are freed by the execution below, so this pointer may not
  // be used after that call.
  TGClass_DBData_DataType* loaded = Import->DBDataMeasurements()->DBData_DataTypes()->FindMesdataDataType(QStringLiteral("REL"));
  ASSERT_NE(loaded, nullptr);
  // Three records but two entries: B 1 occurs twice and its REL data are used again.
  EXPECT_EQ(loaded->LoadedIDs, (QStringList{P1, P2}));
  ASSERT_TRUE(Import->ExecuteDataTypeImportData(Source.get()));
  EXPECT_EQ(Column(QStringLiteral("SELECT BEM FROM QUARLO_MES_SDMTAB01 WHERE INVID = '") + P2 + u'\''), QStringList{"8"});
  // The condition on BEM picks the first of the two records at B 1; the other one has CL = 5 and
  // so BEM = 10.
  EXPECT_EQ(Column(QStringLiteral("SELECT KURZ FROM QUARLO_MES_SDMTAB01 WHERE INVID = '") + P1 +
                   QStringLiteral("' AND BEM = '6'")),
            QStringList{"8"});
  // The execution frees the loaded data.
  EXPECT_EQ(Import->DBDataMeasurements()->DBData_DataTypes()->FindMesdataDataType(QStringLiteral("REL")), nullptr);
  // Inactive formulas change nothing.
  for (TGClass_CalcFormula* f : ItemsOf<TGClass_CalcFormula>(sys->GetCalcFormulas())) f->SetActive(false);
  Build();
  // The REMARK column is empty, so without a formula nothing fills BEM.
  EXPECT_EQ(Value(0, "BEM"), QString());
}

TEST_P(LiveMesImport, TheRecordChangeProtocolNotesEachChangedValue) {
  // Notes are made when two switches agree: this option of the data type and the validation option
  // set further down. The test leaves out each of them once and expects no note.
  Sdm->SetOptions(Sdm->Options() | (1u << MesDataTypeOpt::RecordChangeProtocol));
  MakeSource({{"B 1", "S1", "31.12.2020", "1"}});
  Build();
  ASSERT_TRUE(Import->ExecuteDataTypeImportData(Source.get()));
  Import->Records()->SetUpdateRecords(true);
  MakeSource({{"B 1", "S1", "31.12.2020", "5", "neu"}, {"B 2", "S2", "31.12.2020", "2"}});
  // Has to find the name the same way as the build does: the owner from the database, or the
  // Windows user name when that is empty.
  QString user = FDB->QXODatabase()->QXO_GetObjOwner();
  if (user.isEmpty()) user = GetWindowsUserName();
  // A value without an extension gives a null pointer, which is read here as "no comment".
  const auto comment = [&](int ARecord, const char* AField) {
    const TMEMClass_MesValueExtension* e =
        Import->ImportData->GetRecord(ARecord)->GetValueExtRead(Import->ImportData->FindFieldIndex(QLatin1String(AField)));
    return e ? e->MesComment() : QString();
  };
  // Without the option nothing is noted.
  Build();
  EXPECT_EQ(comment(0, "CL"), QString());
  Import->Validation()->SetCalcRecordChanges(true);
  Build();
  ASSERT_EQ(State(0), gmirs_UpdateImport);
  // The texts of the language in use, up to the moment of the change.
  const QString replaced = ResStrFmt(QX_MesValueReplaced, {QStringLiteral("@"), QStringLiteral("5"), user, QStringLiteral("@")})
                               .section(u'@', 1, 1);
  // An insertion has no old value, so a single mark for the moment is enough and the text before
  // it is compared.
  const auto inserted = [&](const char* AValue) {
    return ResStrFmt(QX_MesValueInserted, {QString::fromLatin1(AValue), user, QStringLiteral("@")}).section(u'@', 0, 0);
  };
  EXPECT_TRUE(comment(0, "CL").contains(replaced)) << comment(0, "CL").toStdString();
  // BEM was empty in the database and gets its first value, so the note speaks of an insertion,
  // whereas CL went from 1 to 5 and was replaced.
  EXPECT_TRUE(comment(0, "BEM").startsWith(inserted("neu"))) << comment(0, "BEM").toStdString();
  EXPECT_EQ(comment(0, "SMPNAME"), QString());  // unchanged
  // A new record has no original: each of its values counts as inserted.
  EXPECT_TRUE(comment(1, "CL").startsWith(inserted("2"))) << comment(1, "CL").toStdString();
  // A data type without the protocol option notes nothing.
  Sdm->SetOptions(Sdm->Options() & ~(1u << MesDataTypeOpt::RecordChangeProtocol));
  Build();
  EXPECT_EQ(comment(0, "CL"), QString());
}

TEST_P(LiveMesImport, TheParameterIniSetsUpTheImport) {
  QTemporaryDir dir;
  const QString csvSemicolon = dir.filePath(QStringLiteral("a.csv")), csvComma = dir.filePath(QStringLiteral("b.csv")),
                csvOne = dir.filePath(QStringLiteral("c.csv")), mdb = dir.filePath(QStringLiteral("d.mdb"));
  // The text files differ in their separator: semicolon, comma and none at all. The database file
  // holds just an "x", since this test checks its existence and its name and reads no table from
  // it.
  for (const auto& [file, text] : {std::pair{csvSemicolon, "WELL;CL\nB 1;2\n"}, std::pair{csvComma, "WELL,CL\n"},
                                   std::pair{csvOne, "WELL\n"}, std::pair{mdb, "x"}}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // Each call sets up a fresh import and clears the messages, so no setting or error of an earlier
  // text can be taken for one of this text.
  const auto run = [&](const QString& AText, QStringList& AErrors) {
    auto import = TGClass_GMesImport::CreateRoot();
    TGClass_Database* db = FDB;
    AErrors.clear();
    import->InitializeFromParams(db, AText, AErrors);
    return import;
  };
  QStringList errors;
  const QString head = QStringLiteral("[Params]\nDatType=SDM\nPassword=s3cret-Pw\n");
  auto i = run(head + QStringLiteral("ImpType=CSV\nImpDatFile=") + csvSemicolon +
                   QStringLiteral("\n[MesPointLink]\n") + P1 + QStringLiteral("='B 1'\n[DataSource]\nMesPointLink=WELL\n"
                                                                 "[ParameterLink]\nCL=abc*CL\nBEM=0,5*REMARK\n"),
               errors);
  EXPECT_EQ(errors, QStringList());
  // No "ImportOptions": the defaults.
  EXPECT_TRUE(i->Records()->AddRecords());
  EXPECT_FALSE(i->Records()->UpdateRecords());
  EXPECT_EQ(i->Records()->SearchBy(), gmirsb_SmpDate);
  EXPECT_EQ(i->Records()->UpdateType(), gmirup_Replace);
  EXPECT_TRUE(i->Validation()->DetailProtocol());
  // Without the section "ImportOptions" the date is 0, although a fresh import carries its moment
  // of creation, as the case with an unreadable date shows further down.
  EXPECT_EQ(i->Validation()->AutoDate(), 0.0);
  // The text does not name a separator; the semicolon is found in the file itself.
  EXPECT_EQ(i->ParamsImportTable(), QStringLiteral(";"));
  EXPECT_TRUE(i->ParamsFirstLineHeader());
  EXPECT_EQ(i->MesPointLink()->LinkField(), QStringLiteral("WELL"));
  // The quotes around 'B 1' are not part of the link value, and upper and lower case do not matter
  // in the search.
  EXPECT_EQ(i->MesPointLink()->GetINVID(QStringLiteral("b 1")), P1);
  EXPECT_EQ(i->ParameterLink()->GetDatabaseFieldName(QStringLiteral("CL")), QStringLiteral("CL"));
  // A link may carry a factor in front of the column, as in "abc*CL". One that is no number falls
  // back to 1 and raises no error.
  EXPECT_EQ(i->ParameterLink()->LinkValue(0, 4), QStringLiteral("1"));  // "abc" is no factor
  EXPECT_EQ(i->ParameterLink()->LinkValue(1, 4), QString());  // a text field keeps no factor
  // A file with a single column contains no separator to find, so the comma is taken as the
  // default.
  for (const auto& [file, sep] : {std::pair{csvComma, ","}, std::pair{csvOne, ","}}) {
    i = run(head + QStringLiteral("ImpType=CSV\nImpDatFile=") + file, errors);
    EXPECT_EQ(i->ParamsImportTable(), QString::fromLatin1(sep));
  }
  // A missing text file: the existence check, with its message.
  run(head + QStringLiteral("ImpType=CSV\nImpDatFile=") + dir.filePath(QStringLiteral("none.csv")), errors);
  EXPECT_EQ(errors, QStringList{ResStrFmt(3692, {dir.filePath(QStringLiteral("none.csv"))})});
  // A database source is written as file|table, and both parts are expected back separately.
  i = run(head + QStringLiteral("ImpType=ACCESS\nImpDatFile=") + mdb + QStringLiteral("|Values"), errors);
  EXPECT_EQ(errors, QStringList());
  EXPECT_EQ(i->ParamsImportFile(), mdb);
  EXPECT_EQ(i->ParamsImportTable(), QStringLiteral("Values"));
  EXPECT_FALSE(i->ParamsFirstLineHeader());
  // Without the part after "|" the table is missing. The message has the same number as for a
  // missing file, but with an empty name.
  i = run(head + QStringLiteral("ImpType=ACCESS\nImpDatFile=") + mdb, errors);
  EXPECT_EQ(errors, QStringList{ResStrFmt(3692, {QString()})});
  run(head + QStringLiteral("ImpType=XLS\nImpDatFile=") + mdb, errors);
  EXPECT_EQ(errors, QStringList{ResStrFmt(7882, {QStringLiteral("XLS")})});
  run(QStringLiteral("[Params]\nDatType=NONE\n"), errors);
  EXPECT_EQ(errors, QStringList{ResStrFmt(6852, {QStringLiteral("NONE")})});
  // The options.
  i = run(head + QStringLiteral("ImpType=CSV\nImpDatFile=") + csvSemicolon +
              QStringLiteral("\n[ImportOptions]\nAddRecords=0\nUpdateRecords=TRUE\nSearchRecords=smpid\nUpdateType=extend\n"
                             "AddMissingSmpDate=TRUE\nMissingSmpDate=31.12.2020\nDetailProtocol=no\n"),
          errors);
  EXPECT_FALSE(i->Records()->AddRecords());
  EXPECT_TRUE(i->Records()->UpdateRecords());
  EXPECT_EQ(i->Records()->SearchBy(), gmirsb_SmpID);
  EXPECT_EQ(i->Records()->UpdateType(), gmirup_Extend);
  EXPECT_TRUE(i->Validation()->UseAutoDate());
  EXPECT_EQ(DateToStoredText(i->Validation()->AutoDate()), QStringLiteral("31.12.2020"));
  EXPECT_FALSE(i->Validation()->DetailProtocol());
  // The date is not in the form day.month.year, so it is not taken over, and no 2020 date may
  // appear.
  i = run(head + QStringLiteral("ImpType=CSV\nImpDatFile=") + csvSemicolon +
              QStringLiteral("\n[ImportOptions]\nSearchRecords=DATE\nMissingSmpDate=2020-12-31\n"),
          errors);
  EXPECT_EQ(i->Records()->SearchBy(), gmirsb_SmpDate);
  EXPECT_GT(i->Validation()->AutoDate(), TestDay(2024, 1, 1));  // the moment of creation stays
  // The password reaches no message line.
  FDB = nullptr;
  // Without an open database the parameters have to name one. This one does not exist, so the
  // setup fails while the password is part of the text it works on.
  TGClass_Database* none = nullptr;
  auto j = TGClass_GMesImport::CreateRoot();
  errors.clear();
  j->InitializeFromParams(none, QStringLiteral("[Params]\nDatabase=NoSuchDB\nPassword=s3cret-Pw\nDatType=SDM\n"), errors);
  EXPECT_FALSE(errors.isEmpty());
  // All messages are joined first, so the password is searched for in each line.
  EXPECT_FALSE(errors.join(u'\n').contains(QStringLiteral("s3cret-Pw")));
  EXPECT_EQ(AutomationErrorCode(), 6);
  // The error code is global and would otherwise still be 6 for the tests that follow.
  SetAutomationErrorCode(0);
}

// Needs no database and therefore runs once, apart from the server tests. It fills an older
// definition and checks what each of its options becomes in the new one.
TEST(MesImportDefinitions, AnOlderDefinitionIsTakenOver) {
  RegisterImportClasses();
  if (!DictionaryRegistrationRoot()) CreateDictionaryRegistrationRoot();
  auto old = TGClass_MesImport::CreateRoot();
  // Ignore together with an update means that known records are changed and unknown ones are not
  // added, so AddRecords must come out false and UpdateRecords true.
  old->MesImportOptions()->SetDoUpdate(true);
  old->MesImportOptions()->SetRecordHandlingIgnore(true);
  old->MesImportOptions()->SetRecordHandlingType(IV_upExistComplete);
  // Without the search by date and time the records are looked up by their sample name.
  old->MesImportOptions()->SetSearchDateTime(false);
  auto* p = AddItemOf<TGClass_MesImportParam>(old->MesImportParams());
  p->SetSourceField(QStringLiteral("Chlorid"));
  p->SetDestField(QStringLiteral("CL"));
  // 0.25 has an exact binary form, so the factor can be compared as text after the conversion.
  p->SetFactor(0.25);
  auto* v = AddItemOf<TGClass_MesImportInvid>(old->MesImportInvids()->MesImportInvidList());
  v->SetInvId(P1);
  v->SetValue(QStringLiteral("B 1"));
  old->MesImportInvids()->SetSourceField(QStringLiteral("WELL"));
  auto import = TGClass_GMesImport::CreateRoot();
  import->AssignDefinitions(*old);
  EXPECT_FALSE(import->Records()->AddRecords());
  EXPECT_TRUE(import->Records()->UpdateRecords());
  EXPECT_EQ(import->Records()->SearchBy(), gmirsb_SmpName);
  EXPECT_EQ(import->Records()->UpdateType(), gmirup_Extend);
  EXPECT_EQ(import->ParameterLink()->LinkValue(0, 4), QStringLiteral("0.25"));
  EXPECT_EQ(import->MesPointLink()->LinkField(), QStringLiteral("WELL"));
  EXPECT_EQ(import->MesPointLink()->GetINVID(QStringLiteral("B 1")), P1);
  // The defaults of a new configuration.
  auto fresh = TGClass_GMesImport::CreateRoot();
  EXPECT_TRUE(fresh->DataSource()->FirstLineHeader());
  EXPECT_TRUE(fresh->Records()->AddRecords());
  EXPECT_EQ(fresh->MesPointLink()->GenDataField(), QStringLiteral("LONGNAME"));
  EXPECT_EQ(fresh->MethodCaptionID(), 7125);
  // The caption follows the import mode, so the same object gives another text number after the
  // change.
  fresh->ImportMode = GMesImportMesData_Samples;
  EXPECT_EQ(fresh->MethodCaptionID(), 6125);
}

// Runs each LiveMesImport test once per server and puts the server name into the test name, so a
// failure shows at once where it happened.
INSTANTIATE_TEST_SUITE_P(Servers, LiveMesImport, ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) { return std::string(TestServerName(i.param)); });
