// Two paths of the measurement writers, live on the test servers: deleting a project's
// measurements takes the rows of the sub data types with those of their root and takes the
// project out of the list of objects with measurements, other projects left alone; and the
// bulk writer's refusal of a batch for too many columns suggests the other data model.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "../project/LiveDatabaseTest.h"
#include "MeasurementFixtureBuilders.h"
#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_ObjectDetails.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

class LiveMesProjectDelete : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    PrepareLive(true);
    if (IsSkipped()) return;
    RegisterObjectDataClasses();
    Writer = TGClass_DBData_Measurements::CreateRoot();
  }
  void TearDown() override {
    Writer.reset();
    LivePreparedDatabaseTest::TearDown();
  }
  // A root data type, or with AParent a sub data type in AParent's first group, with one
  // group of parameters (name, type letter, Param_ID); its tables made.
  TGClass_MeasurementDataType* DataType(const QString& ADesc, quint32 AOptions,
                                        const QList<std::tuple<QString, QString, int>>& AParams,
                                        TGClass_MeasurementDataType* AParent = nullptr) {
    TGClass_MeasurementDataType* d = AddTestDataType(Description(), ADesc, AParent, QString());
    d->SetOptions(AOptions);
    AddTestParams(*AddTestParamGroup(*d), AParams);
    FDB->MEASUREMENTS_CheckDataTypeStructures(*d);
    return d;
  }
  static QString Invid(const QString& AProject, int AObject) {
    return AProject + QStringLiteral("%1").arg(AObject, 4, 10, QLatin1Char('0')) + QStringLiteral("PRB001");
  }
  static void Fill(TGClass_Record& ARecord, const QString& AINVID) {
    ARecord.SetValue(0, AINVID);
    ARecord.SetValue(1, QStringLiteral("PRB"));
    ARecord.SetValue(3, QStringLiteral("Probe"));
    ARecord.SetRecordState(trst_new);
  }
  // One record of the data type with its first parameter, written by the record writer.
  void Write(const TGClass_MeasurementDataType& ADataType, const QString& AINVID) {
    TGClass_Record* r = Writer->DBData_DataTypes()->NeedMesdataDataType(ADataType, true)->LoadedDataTypeTable()->AppendRecord();
    Fill(*r, AINVID);
    r->SetValue(ADataType.MESPARAM_DATATYPE_ParameterStart(), QStringLiteral("1"));
    Writer->MesRecordAction(*FDB, ADataType, *r, tecmd_insert, 0);
  }
  int Count(const QString& ATable, const QString& AINVID = QString()) {
    return Values(QStringLiteral("SELECT COUNT(*) FROM QUARLO_MES_") + ATable +
                  (AINVID.isEmpty() ? QString() : QStringLiteral(" WHERE INVID = ") + Link().QXO_QuotedText(AINVID)))
        .value(0)
        .toInt();
  }

  TQuarloPtr<TGClass_DBData_Measurements> Writer;
};

}  // namespace

TEST_P(LiveMesProjectDelete, SubDataTypesAndTheListOfObjectsWithMeasurementsFollowTheProject) {
  // The list of objects with measurements knows projects by their GUIDs.
  for (const auto& [id, guid] : {std::pair{"P_0001", "{G1}"}, std::pair{"P10001", "{G2}"}}) {
    auto* p = AddItemOf<TGClass_ProjectParams>(FDB->ProjectList());
    p->SetPrjID(QLatin1String(id));
    p->SetPrjGUID(QLatin1String(guid));
  }
  TGClass_MeasurementDataType* root = DataType("ROO", 0, {{"CL", "N", 1}});
  TGClass_MeasurementDataType* sub = DataType("SUB", 1u << 2, {{"WERT", "N", 2}}, root);
  TGClass_MeasurementDataType* subsub = DataType("SSU", 0, {{"X", "N", 3}}, sub);
  const QString gone = QStringLiteral("P_0001"), kept = QStringLiteral("P10001");
  for (const QString& p : {gone, kept})
    for (int object : {1, 2})
      for (const TGClass_MeasurementDataType* d : {root, sub, subsub}) Write(*d, Invid(p, object));
  TGClass_ObjectDetails& details = *FDB->ObjectDetailsMeasurements();
  const QStringList tables{"MESREG", "ROOTAB01", "SUBVAL01", "SSUTAB01"};
  for (const QString& p : {gone, kept}) {
    ASSERT_TRUE(details.HasObject(p, 1)) << p.toStdString();
    ASSERT_TRUE(details.HasINVID(Invid(p, 2))) << p.toStdString();
    for (const QString& t : tables) ASSERT_GT(Count(t, Invid(p, 1)), 0) << t.toStdString();
  }

  Writer->DeleteProject(*FDB, gone);
  for (const QString& t : tables) {
    SCOPED_TRACE(t.toStdString());
    for (int object : {1, 2}) {
      EXPECT_EQ(Count(t, Invid(gone, object)), 0);
      EXPECT_EQ(Count(t, Invid(kept, object)), t == u"MESREG" ? 3 : 1);
    }
  }
  for (int object : {1, 2}) {
    EXPECT_FALSE(details.HasObject(gone, object));
    EXPECT_FALSE(details.HasINVID(Invid(gone, object)));
    EXPECT_TRUE(details.HasObject(kept, object));
    EXPECT_TRUE(details.HasINVID(Invid(kept, object)));
  }
  EXPECT_EQ(details.ProjectCount(), 1);
  // Once more: nothing is left to delete and the other project stays listed.
  Writer->DeleteProject(*FDB, gone);
  EXPECT_EQ(Count(QStringLiteral("MESREG")), 6);
  EXPECT_TRUE(details.HasObject(kept, 1));
}

// A project stored with an id shorter than six ("AB12") goes with its measurements alone: those
// of a project whose id begins with it ("AB1200", whose identifiers begin with "AB12" too) stay.
TEST_P(LiveMesProjectDelete, AShortIdsMeasurementsGoAloneBesideAProjectWhoseIdBeginsWithIt) {
  TGClass_MeasurementDataType* root = DataType("ROO", 0, {{"CL", "N", 1}});
  const QString gone = QStringLiteral("AB12"), kept = QStringLiteral("AB1200");
  NoteProjectID(gone);
  for (const QString& p : {gone, kept}) {
    Exec(QStringLiteral("INSERT INTO ") + Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
         QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID) VALUES ('%1', 1, 'B', '%2')").arg(p, Invid(p, 1)));
    Write(*root, Invid(p, 1));
  }
  ASSERT_EQ(Count(QStringLiteral("MESREG"), Invid(kept, 1)), 1);
  Writer->DeleteProject(*FDB, gone);
  EXPECT_EQ(Count(QStringLiteral("MESREG"), Invid(gone, 1)), 0);
  EXPECT_EQ(Count(QStringLiteral("ROOTAB01"), Invid(gone, 1)), 0);
  EXPECT_EQ(Count(QStringLiteral("MESREG"), Invid(kept, 1)), 1);
  EXPECT_EQ(Count(QStringLiteral("ROOTAB01"), Invid(kept, 1)), 1);
}

// No server refuses a row for its width once the table exists: a trigger planted on the data
// table refuses each insert with the server's own error of a too wide table (SQLite's text,
// PostgreSQL 54011, MariaDB 1118), or with an error of another kind.
TEST_P(LiveMesProjectDelete, ABulkBatchRefusedForTooManyColumnsSuggestsTheOtherDataModel) {
  TGClass_MeasurementDataType* sdm = DataType("SDM", 0, {{"CL", "N", 12}, {"NA", "N", 13}});
  auto table = TGClass_Table::CreateRoot();
  sdm->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->TableStructureInstance()->FieldDefs(), dtfltp_CompleteTable);
  for (int i = 1; i <= 3; ++i) {
    TGClass_Record* r = table->AppendRecord();
    Fill(*r, Invid(QStringLiteral("P00001"), i));
    r->SetValueInt(2, 100 + i);
    r->SetValue(8, QStringLiteral("2.5"));
    r->SetValue(9, QStringLiteral("4"));
  }
  const bool pg = GetParam() == TTestServer::PG, sqlite = IsSQLiteServer(GetParam());
  // DDL as it stands, not prepared (PostgreSQL prepares no trigger function).
  auto ddl = [this](const QString& ASQL) {
    QSqlQuery q(Link().NativeFDConnection());
    ASSERT_TRUE(q.exec(ASQL)) << q.lastError().text().toStdString() << " " << ASQL.toStdString();
  };
  auto plant = [&](bool AWidth) {
    if (sqlite)
      ddl(QStringLiteral("CREATE TRIGGER QUARLO_REFUSE BEFORE INSERT ON QUARLO_MES_SDMTAB01 BEGIN SELECT RAISE(ABORT, '%1'); END")
              .arg(AWidth ? QStringLiteral("too many columns") : QStringLiteral("refused")));
    else if (pg) {
      ddl(QStringLiteral("CREATE OR REPLACE FUNCTION quarlo_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
                         "EXCEPTION 'refused' USING ERRCODE = '%1'; END $$")
              .arg(AWidth ? QStringLiteral("54011") : QStringLiteral("P0001")));
      ddl(QStringLiteral("CREATE TRIGGER quarlo_refuse BEFORE INSERT ON quarlo_mes_sdmtab01 FOR EACH ROW EXECUTE FUNCTION "
                         "quarlo_refuse()"));
    } else {
      ddl(QStringLiteral("CREATE TRIGGER QUARLO_REFUSE BEFORE INSERT ON QUARLO_MES_SDMTAB01 FOR EACH ROW SIGNAL SQLSTATE "
                         "'HY000' SET MYSQL_ERRNO = %1, MESSAGE_TEXT = 'refused'")
              .arg(AWidth ? 1118 : 1644));
    }
  };
  auto remove = [&] {
    ddl(pg ? QStringLiteral("DROP TRIGGER quarlo_refuse ON quarlo_mes_sdmtab01") : QStringLiteral("DROP TRIGGER QUARLO_REFUSE"));
  };
  const TMESSaveOptions keepSMPIDs = 0;

  plant(true);
  EQuarloError caught(0, QString(), EC_Unknown, -1);
  bool raised = false;
  try {
    Writer->InsertMesTableData(*FDB, *sdm, *table, 2393, keepSMPIDs);
  } catch (const EQuarloError& e) {
    caught = e;
    raised = true;
  }
  ASSERT_TRUE(raised);
  EXPECT_TRUE(caught.Errors().contains(ResStr(5166))) << caught.Errors().join(u'\n').toStdString();
  EXPECT_EQ(caught.ErrorCategorie(), EC_QXO_Error);
  EXPECT_EQ(caught.ErrorHelpClassID(), 8627);
  EXPECT_EQ(Count(QStringLiteral("SDMTAB01")), 0);
  remove();

  // Any other refusal passes unchanged.
  plant(false);
  const QString lines = ErrorLinesOf([&] { Writer->InsertMesTableData(*FDB, *sdm, *table, 2393, keepSMPIDs); });
  EXPECT_TRUE(lines.contains(QStringLiteral("refused"))) << lines.toStdString();
  EXPECT_FALSE(lines.contains(ResStr(5166))) << lines.toStdString();
  remove();

  // Without the trigger the same records go in.
  Writer->InsertMesTableData(*FDB, *sdm, *table, 2393, keepSMPIDs);
  EXPECT_EQ(Count(QStringLiteral("SDMTAB01")), 3);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveMesProjectDelete,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
