// The record writer of the measurement data, live on every test server: new and kept
// sample numbers, the registry row with and without an update, the rows of the small and
// the large data model with their extension values, GUIDs, records outside a table, deletes,
// the deletion of a project's measurements, the refusal for too many columns, and the
// storage layout the writers share.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <stdexcept>

#include <QSqlDriver>

#include "MeasurementFixtureBuilders.h"
#include "base/EXT_EXC.h"
#include "base/StoredDates.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

namespace {
using M = TGClass_DBData_Measurements;
// Option bits for the last argument of MesRecordAction. They can be joined with |, and 0 stands
// for no option.
constexpr auto Keep = M::MESSaveOption(M::msop_KeepSMPID);
constexpr auto NoRegistry = M::MESSaveOption(msop_WithOutMESREGUpdate);

// Fixture with one data type per way of storing: Sdm keeps a column per parameter, Ldm a row per
// value, and Gdt adds a GUID to the registry row. The tests write through Mes and check the result
// with plain SQL, so an error in the writer is not hidden by the same code reading it back.
class LiveMesWriter : public LivePreparedDatabaseTest {
 protected:
  // The order counts: the classes are registered before objects of them are made, and the tables
  // of a data type must exist before a record of it is written.
  void SetUp() override {
    PrepareLive(true);
    // A skip inside PrepareLive ends only that function, so SetUp has to leave by itself. Mes is
    // then still null, which TearDown copes with.
    if (IsSkipped()) return;
    RegisterObjectDataClasses();
    // The number of each parameter is its ID and comes back in PARAM_DESC as descriptor plus five
    // digits: CL with 12 is stored as SDM00012. Changing an ID here changes the texts the tests
    // look for.
    Sdm = DataType("SDM", 0, {{"CL", "N", 12}, {"BEM", "C", 13}, {"TAG", "D", 14}});
    // Option bit 2 selects the large model, whose values go to LDMVAL01, LDMTXT01 and LDMDAT01 by
    // field type instead of to one wide table.
    Ldm = DataType("LDM", 1u << 2, {{"WERT", "N", 7}, {"TXT", "C", 8}, {"TAG", "D", 9}});
    // Option bit 17 makes the writer fill an empty GUID.
    Gdt = DataType("GDT", 1u << 17, {{"X", "N", 3}});
    for (auto* d : {Sdm, Ldm, Gdt}) FDB->MEASUREMENTS_CheckDataTypeStructures(*d);
    // The GUID data type's registry columns, as adding it to the database makes them.
    FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*Gdt);
    Mes = TGClass_DBData_Measurements::CreateRoot();
  }
  void TearDown() override {
    // Mes goes before the base class takes the database down. The record pointers from NewRecord
    // point into its loaded tables and must not be used after this.
    Mes.reset();
    LivePreparedDatabaseTest::TearDown();
  }
  // Only describes the data type, with all parameters in one group. No table is made, so a test
  // that writes records of a new type must call MEASUREMENTS_CheckDataTypeStructures first.
  TGClass_MeasurementDataType* DataType(const QString& ADesc, quint32 AOptions, const TTestParams& AParams) {
    TGClass_MeasurementDataType* d = AddTestDataType(Description(), ADesc, nullptr, QString());
    d->SetOptions(AOptions);
    AddTestParams(*AddTestParamGroup(*d), AParams);
    return d;
  }
  // A new record in the loaded table of the data type (its structure the complete table).
  TGClass_Record* NewRecord(const TGClass_MeasurementDataType& ADataType, const QString& AINVID, int ASMPID = 0) {
    TGClass_Record* r = Mes->DBData_DataTypes()->NeedMesdataDataType(ADataType, true)->LoadedDataTypeTable()->AppendRecord();
    Fill(*r, AINVID, ASMPID);
    return r;
  }
  // Sets the fixed fields by position: 0 INVID, 1 INV_TYPE, 2 SMPID, 3 SMPNAME, 4 SMPDATE. Fields
  // 5 to 7 (time, parent number, GUID) stay empty, and the parameters start at 8. It is static and
  // takes any record, so records outside a table get the same content.
  static void Fill(TGClass_Record& ARecord, const QString& AINVID, int ASMPID) {
    ARecord.SetValue(0, AINVID);
    ARecord.SetValue(1, QStringLiteral("PRB"));
    // With 0 the number field stays empty, as in a record that has never been stored.
    if (ASMPID) ARecord.SetValue(2, QString::number(ASMPID));
    ARecord.SetValue(3, QStringLiteral("Probe"));
    ARecord.SetValueDate(4, TestDay(2024, 3, 5));
    ARecord.SetRecordState(trst_new);
  }
  // The index counts the fixed fields too, so it can go straight into SetValue and
  // GetValueExtWrite.
  int Field(const TGClass_MeasurementDataType& ADataType, const char* AName) {
    return ADataType.FIELDDEFS_DATTYPE_FindFieldIndex(QLatin1String(AName));
  }
  // Pads the object number to four digits: project P00001 and object 1 give P000010001PRB001. The
  // project id is the front part of the key, which is what DeleteProject has to go by.
  static QString Invid(const QString& AProject, int AObject) {
    return AProject + QStringLiteral("%1").arg(AObject, 4, 10, QLatin1Char('0')) + QStringLiteral("PRB001");
  }
  int Count(const QString& ATable, const QString& AWhere = QString()) {
    const QStringList v = Values(QStringLiteral("SELECT COUNT(*) FROM ") + ATable +
                                 (AWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + AWhere));
    // A query without a result gives -1 rather than 0, so a failed query cannot pass where a test
    // expects no rows.
    return v.isEmpty() ? -1 : v[0].toInt();
  }
  double Number(const QString& ASQL) {
    const QStringList v = Values(ASQL);
    // Here too -1 marks a missing row. An empty column reads as 0, so tests that must tell a
    // stored value from an empty one use values other than 0.
    return v.isEmpty() ? -1 : v[0].toDouble();
  }
  void RegistryRow(int ASMPID, const QString& AINVID, const QString& ADatType) {
    Exec(QStringLiteral("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, SMPNAME, INV_TYPE, DAT_TYPE) VALUES (%1, '%2', 'x', "
                        "'PRB', '%3')")
             .arg(ASMPID)
             .arg(AINVID, ADatType));
  }

  // The description holds the data types; these are plain pointers to them.
  TGClass_MeasurementDataType* Sdm = nullptr;
  TGClass_MeasurementDataType* Ldm = nullptr;
  TGClass_MeasurementDataType* Gdt = nullptr;
  TQuarloPtr<TGClass_DBData_Measurements> Mes;
};
}  // namespace

TEST_P(LiveMesWriter, AnInsertTakesTheNextFreeSMPIDUnlessItKeepsItsOwn) {
  const QString invid = Invid(QStringLiteral("P00001"), 1);
  struct TCase {
    int Given;
    TMESSaveOptions Options;
    int Stored;
  };
  // An empty registry gives 1; a kept number stands as it is; the next free one follows the
  // highest, whatever the record held.
  for (const TCase& c : {TCase{7, 0, 1}, TCase{100, Keep, 100}, TCase{5, M::MESSaveOption(M::msop_NewSMPID), 101},
                         TCase{0, 0, 102}}) {
    // The cases build on each other and must keep their order. The first ignores the given 7 and
    // stores 1, the second keeps 100, the third drops 5 for 100 + 1 = 101, and the last takes 102.
    TGClass_Record* r = NewRecord(*Sdm, invid, c.Given);
    r->SetValue(Field(*Sdm, "CL"), QStringLiteral("2.5"));
    Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_insert, c.Options);
    // The writer puts the number it used back into the record, and callers rely on that to find
    // the rows again.
    EXPECT_EQ(r->GetValue(2), QString::number(c.Stored)) << c.Given;
    EXPECT_EQ(r->RecordState(), trst_read);
    EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG"), QStringLiteral("SMPID = %1 AND DAT_TYPE = 'SDM'").arg(c.Stored)), 1);
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT CL FROM QUARLO_MES_SDMTAB01 WHERE SMPID = %1").arg(c.Stored)), 2.5);
  }
  // The value table repeats the INVID of the registry, so both must be written from the same
  // record.
  EXPECT_EQ(Values(QStringLiteral("SELECT INVID FROM QUARLO_MES_SDMTAB01 WHERE SMPID = 1")), QStringList{invid});
}

TEST_P(LiveMesWriter, AnUpdateWithoutTheRegistryLeavesItsRow) {
  TGClass_Record* r = NewRecord(*Sdm, Invid(QStringLiteral("P00001"), 1));
  r->SetValue(Field(*Sdm, "CL"), QStringLiteral("1"));
  Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_insert, 0);
  // Remembered here because the later checks must find the same number after two updates.
  const QString smpid = r->GetValue(2);
  r->SetValue(3, QStringLiteral("Neu"));
  r->SetValue(Field(*Sdm, "CL"), QStringLiteral("4"));
  r->SetRecordState(trst_update);
  // SMPNAME stands both in the registry and in SDMTAB01. Leaving out the registry therefore makes
  // the two differ: Probe there, Neu in the value table.
  Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_update, NoRegistry | Keep);
  EXPECT_EQ(r->RecordState(), trst_read);
  EXPECT_EQ(Values(QStringLiteral("SELECT SMPNAME FROM QUARLO_MES_MESREG WHERE SMPID = ") + smpid), QStringList{"Probe"});
  EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT CL FROM QUARLO_MES_SDMTAB01 WHERE SMPID = ") + smpid), 4);
  EXPECT_EQ(Values(QStringLiteral("SELECT SMPNAME FROM QUARLO_MES_SDMTAB01 WHERE SMPID = ") + smpid), QStringList{"Neu"});
  // Without the option the registry row follows, and the number stays.
  Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_update, 0);
  // No Keep was given this time, yet the number stays: only an insert draws a new one.
  EXPECT_EQ(r->GetValue(2), smpid);
  EXPECT_EQ(Values(QStringLiteral("SELECT SMPNAME FROM QUARLO_MES_MESREG WHERE SMPID = ") + smpid), QStringList{"Neu"});
  // The registry row was replaced or changed in place, not added a second time.
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG")), 1);
}

TEST_P(LiveMesWriter, SmallModelExtensionRowsOnlyForNumbersAndTextsWithExtensionValues) {
  TGClass_Record* r = NewRecord(*Sdm, Invid(QStringLiteral("P00001"), 1));
  const int cl = Field(*Sdm, "CL"), bem = Field(*Sdm, "BEM"), tag = Field(*Sdm, "TAG");
  r->SetValue(cl, QStringLiteral("0.5"));
  // The extension is set after the value, on the same field index; it carries the sign, the
  // comment and the like beside the value.
  r->GetValueExtWrite(cl)->SetMesChar(QStringLiteral("<"));
  r->SetValue(bem, QStringLiteral("trüb"));
  r->GetValueExtWrite(bem)->SetMesComment(QStringLiteral("nachgemessen"));
  // A date value with extension values: no row, the table takes N, C and M only.
  r->SetValueDate(tag, TestDay(2024, 1, 2));
  r->GetValueExtWrite(tag)->SetMesComment(QStringLiteral("geschätzt"));
  Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_insert, 0);
  const QString where = QStringLiteral("SMPID = ") + r->GetValue(2);
  // Three fields have extension values but only CL (N) and BEM (C) count, as the date field TAG is
  // left out.
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_SDMTAB02"), where), 2);
  EXPECT_EQ(Values(QStringLiteral("SELECT MESCHAR FROM QUARLO_MES_SDMTAB02 WHERE PARAM_DESC = 'SDM00012'")),
            QStringList{"<"});
  EXPECT_EQ(Values(QStringLiteral("SELECT MESCOMMENT FROM QUARLO_MES_SDMTAB02 WHERE PARAM_DESC = 'SDM00013'")),
            QStringList{"nachgemessen"});
  // No value column: the value itself stands in TAB01.
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_SDMTAB02"), QStringLiteral("MESVALUE IS NOT NULL")), 0);
  EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT CL FROM QUARLO_MES_SDMTAB01 WHERE ") + where), 0.5);

  // An extension whose values are all empty gives no row; an update rewrites the rows.
  r->GetValueExtWrite(cl)->SetMesChar(QString());
  // The comment is set to empty as well, through the general setter, so that no value of the
  // extension is left.
  r->GetValueExtWrite(cl)->SetExtensionValue(MesExt::MesComment, QString());
  // Makes sure the extension object still exists. The missing row below then comes from the writer
  // looking at the values, not from there being no extension at all.
  ASSERT_NE(r->GetValueExtRead(cl), nullptr);
  Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_update, 0);
  // The row of CL from the insert is gone and BEM has its row once, so an update removes the old
  // rows before it writes the new ones.
  EXPECT_EQ(Values(QStringLiteral("SELECT PARAM_DESC FROM QUARLO_MES_SDMTAB02 WHERE ") + where), QStringList{"SDM00013"});
}

TEST_P(LiveMesWriter, LargeModelRowsPerValueAndAnUpdateRewritesThem) {
  const QString invid = Invid(QStringLiteral("P00001"), 1);
  // A second record with the same INVID. If an update or a delete picked its rows by INVID instead
  // of by SMPID, this one would lose its row and the last checks would fail.
  TGClass_Record* other = NewRecord(*Ldm, invid);
  other->SetValue(Field(*Ldm, "WERT"), QStringLiteral("9"));
  Mes->MesRecordAction(*FDB, *Ldm, *other, tecmd_insert, 0);

  TGClass_Record* r = NewRecord(*Ldm, invid);
  const int wert = Field(*Ldm, "WERT"), txt = Field(*Ldm, "TXT"), tag = Field(*Ldm, "TAG");
  r->SetValue(wert, QStringLiteral("1.5"));
  // In the large model a value and its extension share one row, unlike the small model, where the
  // extension has a table of its own.
  r->GetValueExtWrite(wert)->SetMesComment(QStringLiteral("Labor A"));
  r->SetValue(txt, QStringLiteral("gut"));
  r->SetValueDate(tag, TestDay(2024, 2, 29));
  Mes->MesRecordAction(*FDB, *Ldm, *r, tecmd_insert, 0);
  const QString smpid = r->GetValue(2);
  const QString where = QStringLiteral(" WHERE SMPID = ") + smpid;
  // One VAL01 row carries the value and its extension column.
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_LDMVAL01"), QStringLiteral("SMPID = ") + smpid), 1);
  EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT MESVALUE FROM QUARLO_MES_LDMVAL01") + where), 1.5);
  EXPECT_EQ(Values(QStringLiteral("SELECT MESCOMMENT FROM QUARLO_MES_LDMVAL01") + where), QStringList{"Labor A"});
  // WERT has parameter ID 7, hence LDM00007.
  EXPECT_EQ(Values(QStringLiteral("SELECT PARAM_DESC FROM QUARLO_MES_LDMVAL01") + where), QStringList{"LDM00007"});
  EXPECT_EQ(Values(QStringLiteral("SELECT MESTEXT FROM QUARLO_MES_LDMTXT01") + where), QStringList{"gut"});
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_LDMDAT01"), QStringLiteral("SMPID = ") + smpid), 1);
  // The writer chooses the tables by the model of the data type; nothing may land in those of the
  // small model.
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_SDMTAB01")), 0);

  // The numeric value becomes empty, the text changes: the old rows of this SMPID go, the
  // non-empty values come back, the other record keeps its row.
  r->SetValue(wert, QString());
  // An empty value is stored as no row at all, so the writer cannot simply update rows: WERT must
  // lose its row although a comment was set on it before.
  r->SetValue(txt, QStringLiteral("mittel"));
  Mes->MesRecordAction(*FDB, *Ldm, *r, tecmd_update, 0);
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_LDMVAL01"), QStringLiteral("SMPID = ") + smpid), 0);
  EXPECT_EQ(Values(QStringLiteral("SELECT MESTEXT FROM QUARLO_MES_LDMTXT01") + where), QStringList{"mittel"});
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_LDMDAT01"), QStringLiteral("SMPID = ") + smpid), 1);
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_LDMVAL01"), QStringLiteral("SMPID = ") + other->GetValue(2)), 1);

  // A delete removes the record from every table of its model and from the registry.
  Mes->MesRecordAction(*FDB, *Ldm, *r, tecmd_delete, 0);
  for (const char* table : {"QUARLO_MES_LDMVAL01", "QUARLO_MES_LDMTXT01", "QUARLO_MES_LDMDAT01", "QUARLO_MES_MESREG"})
    EXPECT_EQ(Count(QLatin1String(table), QStringLiteral("SMPID = ") + smpid), 0) << table;
  // The row left over is that of the other record.
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG")), 1);
}

TEST_P(LiveMesWriter, AnEmptyGUIDGetsOneWhereTheDataTypeAsksAndASetOneStays) {
  TGClass_Record* fresh = NewRecord(*Gdt, Invid(QStringLiteral("P00001"), 1));
  Mes->MesRecordAction(*FDB, *Gdt, *fresh, tecmd_insert, 0);
  // Field 7 holds the GUID. The writer sets it in the record as well as in the registry, so the
  // caller knows it without reading the row again.
  const QString guid = fresh->GetValue(7);
  EXPECT_FALSE(guid.isEmpty());
  EXPECT_EQ(Values(QStringLiteral("SELECT QUARLOGUID FROM QUARLO_MES_MESREG WHERE SMPID = ") + fresh->GetValue(2)),
            QStringList{guid});
  TGClass_Record* kept = NewRecord(*Gdt, Invid(QStringLiteral("P00001"), 1));
  // A GUID the record brings along must survive, since it may already be known elsewhere as the
  // key of this sample.
  kept->SetValue(7, QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
  Mes->MesRecordAction(*FDB, *Gdt, *kept, tecmd_insert, 0);
  EXPECT_EQ(kept->GetValue(7), QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
  EXPECT_EQ(Values(QStringLiteral("SELECT QUARLOGUID FROM QUARLO_MES_MESREG WHERE SMPID = ") + kept->GetValue(2)),
            QStringList{kept->GetValue(7)});
  // A data type without the option writes no GUID.
  TGClass_Record* none = NewRecord(*Sdm, Invid(QStringLiteral("P00001"), 1));
  Mes->MesRecordAction(*FDB, *Sdm, *none, tecmd_insert, 0);
  EXPECT_TRUE(none->GetValue(7).isEmpty());
}

TEST_P(LiveMesWriter, ARecordOutsideATableWritesNoParameterRows) {
  for (TGClass_MeasurementDataType* d : {Sdm, Ldm}) {
    // A record made on its own has no table and so no field definitions of its own; the writer has
    // only the data type to go by.
    auto r = TGClass_Record::CreateRoot();
    Fill(*r, Invid(QStringLiteral("P00001"), 1), 0);
    // The first parameter is CL for Sdm and WERT for Ldm.
    const int first = d->MESPARAM_DATATYPE_ParameterStart();
    r->SetValue(first, QStringLiteral("3"));
    r->GetValueExtWrite(first)->SetMesChar(QStringLiteral("<"));
    Mes->MesRecordAction(*FDB, *d, *r, tecmd_insert, 0);
    const QString where = QStringLiteral("SMPID = ") + r->GetValue(2);
    EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG"), where), 1);
    if (d == Sdm) {
      // The value itself is still stored in the small model, as a column of SDMTAB01, but its sign
      // < gets no row in SDMTAB02.
      EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT CL FROM QUARLO_MES_SDMTAB01 WHERE ") + where), 3);
      EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_SDMTAB02")), 0);
    } else {
      // The large model keeps values only in rows per parameter, so here nothing but the registry
      // row is written.
      EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_LDMVAL01")), 0);
    }
  }
}

TEST_P(LiveMesWriter, SampleNumbersReachTheStatementsOnlyAsIntegers) {
  TGClass_Record* r = NewRecord(*Sdm, Invid(QStringLiteral("P00001"), 1));
  Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_insert, 0);
  // A second record, so that a condition such as 1 OR 1=1 reaching the server would show: it would
  // take in this row too and the counts at the end would not be 2.
  TGClass_Record* second = NewRecord(*Sdm, Invid(QStringLiteral("P00001"), 2));
  Mes->MesRecordAction(*FDB, *Sdm, *second, tecmd_insert, 0);
  // The cases are a number with more text behind it, an empty text and a text without a number.
  // The whole field must convert to an integer, not just its start.
  for (const char* bad : {"1 OR 1=1", "2; DELETE FROM QUARLO_MES_MESREG", "", "x"}) {
    r->SetValue(2, QLatin1String(bad));
    r->SetRecordState(trst_delete);
    EXPECT_THROW(Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_delete, 0), EQuarloError) << bad;
    EXPECT_THROW(Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_update, 0), EQuarloError) << bad;
    // An insert uses the number in the record only with Keep. Without it a new number is drawn and
    // the text in the field does not matter.
    EXPECT_THROW(Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_insert, Keep), EQuarloError) << bad;
    // The record keeps what it had.
    EXPECT_EQ(r->GetValue(2), QLatin1String(bad));
    // A refused write leaves the state alone too, so the caller can correct the number and repeat
    // the action.
    EXPECT_EQ(r->RecordState(), trst_delete);
  }
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG")), 2);
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_SDMTAB01")), 2);
}

TEST_P(LiveMesWriter, DeletingAProjectTouchesNoOtherProjectWhateverItsIdHolds) {
  // The ids differ only in their second character. In a LIKE pattern _ and % stand for other
  // characters, so P_0001 taken as a pattern would match all six projects; the quote would end an
  // SQL text early.
  const QList<QString> projects{QStringLiteral("P_0001"), QStringLiteral("P10001"), QStringLiteral("PX0001"),
                                QStringLiteral("P%0001"), QStringLiteral("P'0001"), QStringLiteral("P!0001")};
  for (const QString& p : projects) {
    for (TGClass_MeasurementDataType* d : {Sdm, Ldm}) {
      TGClass_Record* r = NewRecord(*d, Invid(p, 1));
      r->SetValue(d->MESPARAM_DATATYPE_ParameterStart(), QStringLiteral("1"));
      // The extension value is needed to get a row into SDMTAB02, which is one of the tables
      // checked below.
      r->GetValueExtWrite(d->MESPARAM_DATATYPE_ParameterStart())->SetMesChar(QStringLiteral("<"));
      Mes->MesRecordAction(*FDB, *d, *r, tecmd_insert, 0);
    }
  }
  const QStringList tables{"QUARLO_MES_MESREG", "QUARLO_MES_SDMTAB01", "QUARLO_MES_SDMTAB02", "QUARLO_MES_LDMVAL01"};
  // All tables must hold rows beforehand, otherwise the counts of 0 after the deletes would prove
  // nothing.
  for (const QString& t : tables) ASSERT_GT(Count(t), 0) << t.toStdString();
  int left = int(projects.size());
  for (const QString& p : {QStringLiteral("P_0001"), QStringLiteral("P%0001"), QStringLiteral("P'0001")}) {
    Mes->DeleteProject(*FDB, p);
    --left;
    for (const QString& t : tables) {
      // The INVID is quoted by the connection because the one of P'0001 holds a quote itself.
      EXPECT_EQ(Count(t, QStringLiteral("INVID = ") + Link().QXO_QuotedText(Invid(p, 1))), 0) << t.toStdString();
      // Each project has two registry rows (Sdm and Ldm) and one row in each other table. After
      // the first delete five projects are left, so 10 and 5 rows; after the third 6 and 3.
      EXPECT_EQ(Count(t), left * (t.endsWith(QStringLiteral("MESREG")) ? 2 : 1)) << p.toStdString() << t.toStdString();
    }
  }
  // A project without measurements: the deletes run and change nothing; no project id at all
  // is refused.
  Mes->DeleteProject(*FDB, QStringLiteral("Q00001"));
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG")), left * 2);
  // An empty id would be the front part of every INVID, so it has to be refused before any
  // statement runs.
  EXPECT_THROW(Mes->DeleteProject(*FDB, QString()), std::logic_error);
  EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG")), left * 2);
}

TEST_P(LiveMesWriter, RegistryColumnsAreACopyWithTheExtensionWhereNeeded) {
  // Compares the names in upper case, since the case of stored column names may differ.
  auto names = [](const TQXO_DF_TabDef& ADef) {
    QStringList out;
    for (int i = 0; i < ADef.Count(); ++i) out << ADef.Items(i)->FldName.toUpper();
    return out;
  };
  const QStringList base{"SMPID", "INVID", "SMPNAME", "SMPDATE", "SMPTIME", "INV_TYPE", "DAT_TYPE"};
  // The database's registry has the extension (for the GUID data type).
  EXPECT_EQ(names(M::MesRegistryColumns(*FDB, *Sdm)), base);
  EXPECT_EQ(names(M::MesRegistryColumns(*FDB, *Gdt)), base + QStringList({"PARSMPID", "QUARLOGUID"}));
  // Bit 18 makes the data type use time stamps. Its tables are not needed, as this test only looks
  // at column definitions.
  TGClass_MeasurementDataType* stamped = DataType("STP", (1u << 18), {{"V", "N", 1}});
  ASSERT_TRUE(stamped->INFO_UseTimeStamp());
  // The shared definition of SMPDATE, looked up before the call so that its type can be compared
  // afterwards.
  const TGClass_FieldDef* stored =
      FDB->DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("MESREG"))->FieldDefs()->FindFieldDef(
          QStringLiteral("SMPDATE"));
  ASSERT_NE(stored, nullptr);
  const QString before = stored->Field_Type();
  const TQXO_DF_TabDef cols = M::MesRegistryColumns(*FDB, *stamped);
  // The time stamp type is set on the returned copy only. Were it set on the shared definition,
  // Sdm in the next line would get a time stamp as well.
  EXPECT_EQ(cols.FindField(QStringLiteral("SMPDATE"))->FldType, quardft_TimeStamp);
  EXPECT_EQ(M::MesRegistryColumns(*FDB, *Sdm).FindField(QStringLiteral("SMPDATE"))->FldType, quardft_Date);
  EXPECT_EQ(stored->Field_Type(), before);

  // The registry row by column name, the descriptor for DAT_TYPE.
  auto r = TGClass_Record::CreateRoot();
  // Fill sets fields 0 to 4 and the lines after it 5 to 7, so every registry column has a value of
  // its own and a mix-up shows.
  Fill(*r, Invid(QStringLiteral("P00001"), 3), 17);
  r->SetValue(5, QStringLiteral("10:30"));
  r->SetValue(6, QStringLiteral("16"));
  r->SetValue(7, QStringLiteral("{G}"));
  const TQXO_DF_TabDef ext = M::MesRegistryColumns(*FDB, *Gdt);
  TQXO_DF_DataRecord row;
  // Record and registry differ in order: the record starts INVID, INV_TYPE, SMPID, the row SMPID,
  // INVID, SMPNAME. Copying by position would put values into the wrong columns.
  M::BuildMESREGRecord(ext, *Gdt, *r, row);
  QStringList got;
  for (int i = 0; i < ext.Count(); ++i) got << row.GetStringValue(i);
  EXPECT_EQ(got, (QStringList{"17", Invid(QStringLiteral("P00001"), 3), "Probe", r->GetValue(4), "10:30", "PRB", "GDT",
                              "16", "{G}"}));
}

TEST_P(LiveMesWriter, TheSampleDateKeepsItsTimeOnlyWhereTheDataTypeUsesTimeStamps) {
  TGClass_MeasurementDataType* stamped = DataType("STP", 1u << 18, {{"V", "N", 1}});
  FDB->MEASUREMENTS_CheckDataTypeStructures(*stamped);
  FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*stamped);
  const QString invid = Invid(QStringLiteral("P00001"), 1);
  // A TDateTime counts days, so 0.5 is twelve hours: noon of 5 March 2024.
  const TDateTime noon = TestDay(2024, 3, 5) + 0.5;
  // The stamped type comes first and shows that the column can hold a time. That Sdm then reads
  // back midnight is therefore the work of the writer.
  for (TGClass_MeasurementDataType* d : {stamped, Sdm}) {
    TGClass_Record* r = NewRecord(*d, invid);
    r->SetValueTimeStamp(4, noon);
    Mes->MesRecordAction(*FDB, *d, *r, tecmd_insert, 0);
    TQXOTable rows;
    // Read as a time stamp for both data types; read as a date, a time wrongly stored for Sdm
    // would not be seen.
    rows.FieldDefs.Add({QStringLiteral("SMPDATE"), quardft_TimeStamp, 0, 0, ftDateTime, 0});
    Link().ReadTableContent(QStringLiteral("SELECT SMPDATE FROM QUARLO_MES_MESREG WHERE SMPID = ") + r->GetValue(2), rows,
                            -1, 1, 0);
    ASSERT_EQ(rows.RecordCount(), 1) << d->Descriptor().toStdString();
    const TDateTime stored = rows.Record(0)->GetTimeStamp(0);
    EXPECT_DOUBLE_EQ(stored, d == stamped ? noon : TestDay(2024, 3, 5)) << d->Descriptor().toStdString();
  }
}

TEST_P(LiveMesWriter, AnUpdateOfAWideRecordWritesEveryColumn) {
  QList<std::tuple<QString, QString, int>> params;
  // Parameters P001 to P130 with IDs 1 to 130.
  for (int i = 1; i <= 130; ++i) params.append({QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), "N", i});
  TGClass_MeasurementDataType* wide = DataType("WID", 0, params);
  FDB->MEASUREMENTS_CheckDataTypeStructures(*wide);
  TGClass_Record* r = NewRecord(*wide, Invid(QStringLiteral("P00001"), 1));
  Mes->MesRecordAction(*FDB, *wide, *r, tecmd_insert, 0);
  // More than 128 columns: the update is split in two, both halves bound to the same SMPID.
  for (int i = 0; i < 130; ++i) r->SetValue(8 + i, QString::number(i + 1));
  Mes->MesRecordAction(*FDB, *wide, *r, tecmd_update, 0);
  // The value of a column is the number in its name: skipping the P, P121 must hold 121. Values
  // that differ per column show a shift between the two halves, which a single value for all would
  // hide.
  for (const char* column : {"P001", "P120", "P121", "P130"})
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT %1 FROM QUARLO_MES_WIDTAB01 WHERE SMPID = ").arg(QLatin1String(column)) +
                            r->GetValue(2)),
                     QString::fromLatin1(column + 1).toDouble())
        << column;
}

TEST_P(LiveMesWriter, TheStorageLayoutOfBothModels) {
  // These lists must name every table of the model. A table missing from them would be easy to
  // overlook when rows are deleted.
  EXPECT_EQ(M::MesDataModelTables(*Sdm), (QStringList{"SDMTAB01", "SDMTAB02"}));
  EXPECT_EQ(M::MesDataModelTables(*Ldm), (QStringList{"LDMVAL01", "LDMTXT01", "LDMDAT01"}));
  QStringList layout;
  for (const auto& t : M::MesParameterTables(*Ldm))
    layout << t.Descriptor + u':' + t.FieldTypes + u':' + (t.WithValues ? u'1' : u'0');
  // Each entry reads descriptor, field types, and 1 if the table holds the values themselves. Both
  // text types, C and M, share LDMTXT01.
  EXPECT_EQ(layout, (QStringList{"LDMVAL01:N:1", "LDMTXT01:CM:1", "LDMDAT01:D:1"}));
  ASSERT_EQ(M::MesParameterTables(*Sdm).size(), 1);
  EXPECT_EQ(M::MesParameterTables(*Sdm)[0].Descriptor, QStringLiteral("SDMTAB02"));
  // D is not among the types, which is why a date in the small model gets no extension row.
  EXPECT_EQ(M::MesParameterTables(*Sdm)[0].FieldTypes, QStringLiteral("NCM"));
  // No values here, since they stand in the columns of SDMTAB01.
  EXPECT_FALSE(M::MesParameterTables(*Sdm)[0].WithValues);
  EXPECT_EQ(M::MesPhysicalTableName(QStringLiteral("SDMTAB01")), QStringLiteral("QUARLO_MES_SDMTAB01"));
  // The descriptor becomes part of a table name in the SQL text, where it cannot be bound as a
  // parameter, so other characters are refused.
  EXPECT_THROW(M::MesPhysicalTableName(QStringLiteral("X;DROP")), EQuarloError);
}

// SQLite refuses a statement over its column limit with "too many columns"; the limit is
// lowered on this connection after the tables were made.
TEST_P(LiveMesWriter, TooManyColumnsSuggestTheOtherDataModel) {
  if (!IsSQLiteServer(GetParam())) GTEST_SKIP() << "the column limit is lowered on SQLite only";
  using TLimit = int (*)(void*, int, int);
  // RTLD_NOLOAD gives a handle only if the library is already in the process. This makes sure the
  // limit is set in the library the Qt driver works with, not in a second copy.
  void* lib = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(lib, nullptr);
  auto limit = reinterpret_cast<TLimit>(dlsym(lib, "sqlite3_limit"));
  ASSERT_NE(limit, nullptr);
  const QVariant h = Link().NativeFDConnection().driver()->handle();
  // The handle is a QVariant that holds the connection pointer; constData gives the address of
  // that pointer, hence the extra dereference.
  void* connection = *static_cast<void* const*>(h.constData());
  ASSERT_NE(connection, nullptr);
  TGClass_Record* r = NewRecord(*Sdm, Invid(QStringLiteral("P00001"), 1));
  r->SetValue(Field(*Sdm, "CL"), QStringLiteral("1"));
  // The row is stored before the limit is lowered, as the insert would be refused as well.
  Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_insert, 0);
  r->SetValue(Field(*Sdm, "CL"), QStringLiteral("2"));
  r->SetRecordState(trst_update);
  constexpr int kColumnLimit = 2;
  // sqlite3_limit sets the new value and returns the old one, which is kept to be put back.
  const int before = limit(connection, kColumnLimit, 4);
  // Declared outside the try block so that the error can be examined after the limit is back in
  // place.
  EQuarloError caught(0, QString(), EC_Unknown, -1);
  bool raised = false;
  try {
    Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_update, Keep);
  } catch (const EQuarloError& e) {
    caught = e;
    raised = true;
  }
  // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and would
  // skip this line.
  limit(connection, kColumnLimit, before);
  ::dlclose(lib);
  ASSERT_TRUE(raised);
  // The advice is added to the lines of the error, so the caller sees it together with the
  // server's message.
  EXPECT_TRUE(caught.Errors().contains(ResStr(5166))) << caught.Errors().join(u'\n').toStdString();
  EXPECT_EQ(caught.ErrorCategorie(), EC_QXO_Error);
  EXPECT_EQ(caught.ErrorHelpClassID(), 8627);
  EXPECT_EQ(r->RecordState(), trst_update);
  // The value of the insert is still there, so the refused update has left no half-finished
  // change.
  EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT CL FROM QUARLO_MES_SDMTAB01")), 1);
  // Any other error passes unchanged.
  r->SetValue(2, QStringLiteral("x"));
  // The number x fails in the conversion, which has nothing to do with columns and so must not
  // suggest the other model.
  const QString lines = ErrorLinesOf([&] { Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_update, Keep); });
  EXPECT_FALSE(lines.contains(ResStr(5166)));
}

// A new number that cannot be read (the registry's highest beyond the integers) fails the
// insert with the conversion error and writes nothing; the transaction the lock opened for it
// is gone, the caller's stays.
TEST_P(LiveMesWriter, AnInsertWhoseNumberCannotBeReadEndsTheTransactionItOpened) {
  const QString registry = Link().QXO_GetSchemaTabName(QStringLiteral("QUARLO_MES_MESREG"));
  // SQLite needs no change, as its integers hold 64 bits anyway.
  if (GetParam() == TTestServer::PG)
    Exec(QStringLiteral("ALTER TABLE ") + registry + QStringLiteral(" ALTER COLUMN SMPID TYPE BIGINT"));
  else if (GetParam() == TTestServer::MariaDB)
    Exec(QStringLiteral("ALTER TABLE ") + registry + QStringLiteral(" MODIFY SMPID BIGINT NOT NULL"));
  // The highest qint32 is 2147483647, so 3000000000 fits the column but not the number the writer
  // works with.
  Exec(QStringLiteral("INSERT INTO ") + registry +
       QStringLiteral(" (SMPID, INVID, SMPNAME, INV_TYPE, DAT_TYPE) VALUES (3000000000, 'x', 'x', 'PRB', 'SDM')"));
  // The run without a transaction comes first. It is the one that shows that nothing was written,
  // as no rollback by the test precedes its counts.
  for (bool callers : {false, true}) {
    SCOPED_TRACE(callers ? "the caller's transaction" : "no transaction open");
    if (callers) Link().QXO_BeginTransaction();
    TGClass_Record* r = NewRecord(*Sdm, Invid(QStringLiteral("P00001"), 1));
    r->SetValue(Field(*Sdm, "CL"), QStringLiteral("1"));
    const QString lines = ErrorLinesOf([&] { Mes->MesRecordAction(*FDB, *Sdm, *r, tecmd_insert, 0); });
    EXPECT_TRUE(lines.contains(QStringLiteral("'3000000000' is not a valid integer value"))) << lines.toStdString();
    // Expects false when the lock had to open the transaction and true when the caller had done
    // so: whoever opens it ends it.
    EXPECT_EQ(Link().InTransaction(), callers);
    if (callers) Link().QXO_RollbackTransaction();
    // The one row is the one inserted above with the number 3000000000.
    EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_MESREG")), 1);
    EXPECT_EQ(Count(QStringLiteral("QUARLO_MES_SDMTAB01")), 0);
  }
}

// Runs each test of the fixture once per server. The server's name becomes part of the test name,
// so one server can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Servers, LiveMesWriter,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });

// What each server reports for a table or row with too many columns, as the connection
// turns it into detail lines (the native code in hexadecimal before the text).
TEST(MesTooManyColumns, TheServersRefusalsCountAndOthersDoNot) {
  struct TCase {
    const char* Line;
    bool TooMany;
  };
  // The code counts only at the start of a line, before the colon, and is read as hexadecimal: 45d
  // is 4 * 256 + 5 * 16 + 13 = 1117. SQLite's code 1 is a general one. The last case has 45d in
  // its text but not as its code, so it must not count.
  for (const TCase& c : {TCase{"80004005: general error", true},
                         TCase{"45d: Too many columns", true},                                  // MariaDB 1117
                         TCase{"45e: Row size too large. The maximum row size is 65535", true},  // MariaDB 1118
                         TCase{"d2fb: tables can have at most 1600 columns", true},            // PostgreSQL 54011
                         TCase{"1: too many columns in set list", true},                        // SQLite
                         TCase{"426: Duplicate entry '1' for key 'PRIMARY'", false},           // MariaDB 1062
                         TCase{"5c7: relation does not exist", false},
                         TCase{"no code: 45d is mentioned", false}}) {
    // The server's line comes first and the statement after it, as the connection builds its
    // errors.
    EQuarloError e = EQuarloError::CreateList({QLatin1String(c.Line), QStringLiteral("the statement")});
    EXPECT_EQ(TGClass_DBData_Measurements::IsTooManyColumnsError(e), c.TooMany) << c.Line;
  }
}

TEST(MesMeasurementsClass, RunTimeMembersAndProperties) {
  // SetUp of the fixture calls this for every test too, so it has to bear repeated calls in one
  // process.
  RegisterObjectDataClasses();
  auto m = TGClass_DBData_Measurements::CreateRoot();
  ASSERT_NE(m->DBData_DataTypes(), nullptr);
  m->SetMesdataDataINVID(QStringLiteral("P000010001PRB001"));
  EXPECT_EQ(m->MesdataDataINVID(), QStringLiteral("P000010001PRB001"));
  ASSERT_NE(m->CalculatedDataTypes(), nullptr);
  m->CalculatedDataTypes()->Add(QStringLiteral("B"));
  m->CalculatedDataTypes()->Add(QStringLiteral("A"));
  m->CalculatedDataTypes()->Add(QStringLiteral("B"));
  // The list sorts and drops duplicates: B, A, B leaves A and B, with A at index 0.
  EXPECT_EQ(m->CalculatedDataTypes()->Count(), 2);
  EXPECT_EQ((*m->CalculatedDataTypes())[0], QStringLiteral("A"));
  ASSERT_NE(m->FormulaActions(), nullptr);
  ASSERT_NE(m->CalcFormulasResults(), nullptr);
  // No handler is set on a new object, so code that calls it has to test it first.
  EXPECT_FALSE(m->OnGetQuarloObject);
  EXPECT_EQ(TGClass_DBData_Measurements::ClassID, 1103);
}
