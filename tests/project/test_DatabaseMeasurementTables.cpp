// The tables of the measurement data types of a project database, live on every test server:
// adding a data type with its rows (undone when a row is refused), creating tables undone on
// failure, the column limit of an SDM data type and the question of the switch to the LDM,
// deleting a root data type with its sub data types, and dropping parameters.
#include <gtest/gtest.h>

#include "LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "support/NullProgress.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"

namespace {
// Flattens an error into its message lines. The tests look at the last one, where the message of
// the failed measurement operation stands.
QStringList Lines(const std::exception& e) {
  QStringList lines;
  ErrorLinesToStrings(e, lines);
  return lines;
}

// The progress window as the model code sees it: the steps and the balance of Start and Stop.
class TCountingProgress : public TNullProgress {
 public:
  // Both forms of Start raise the level and keep the latest maximum. As Stop lowers the level
  // again, a level of 0 after an operation shows that each Start had its Stop, also when the
  // operation ended with an error.
  void Start(const QString&, qint32 AMax, TQXActionOptions) override { ++Level, Max = AMax; }
  void Start(quint16, qint32 AMax, TQXActionOptions) override { ++Level, Max = AMax; }
  void Stop() override { --Level; }
  void SetActionTxtInc(const QString& AText) override { Steps << AText; }
  int Level = 0, Max = 0;
  QStringList Steps;
};

// The helper DataType describes a data type in memory, with all its parameters of one type and in
// one group. Tables and rows appear only when a test calls the database methods, so a test can
// plant an obstacle in between.
class LiveMeasurementTables : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override { PrepareLive(true); }
  bool Exists(const QString& ATable) { return Link().QXO_TableExists(QStringLiteral("QUARLO_MES_") + ATable); }
  TGClass_MeasurementDataType* DataType(const QString& ADesc, quint32 AOptions, const QStringList& ANames,
                                        TGClass_MeasurementDataType* AParent = nullptr, const QString& AType = "N") {
    TGClass_MeasurementDataTypes* list = Description().DataTypes();
    if (AParent) {
      TGClass_MeasurementDataTypeGroups* groups = AParent->MeasurementDataTypeGroups();
      list = (groups->Count() ? groups->Group(0) : groups->AddGroup(QStringLiteral("G")))->MeasurementDataTypes();
    }
    TGClass_MeasurementDataType* d = list->AddDataType(ADesc);
    d->SetOptions(AOptions);
    d->DisplayName_LocalizeStrings()->SetupNew(ADesc + QStringLiteral(" name"));
    TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
    g->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Gruppe"));
    int id = 0;
    for (const QString& name : ANames) {
      auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
      f->SetField_Name(name);
      f->SetField_Type(AType);
      // The length of 254 for texts serves the row limit test: 80 such columns come to 20320
      // characters in one row, and MariaDB limits the bytes of a row.
      f->SetField_Len(AType == QStringLiteral("C") ? 254 : 10);
      f->SetField_Cnt(id);
      f->SetField_Grp(QStringLiteral("G01"));
      f->Field_LongLocalizeStrings()->SetupNew(name);
      // The position is taken before the increment and the Param_ID after it: CL and NA get the
      // positions 0 and 1 and the numbers 1 and 2. Counting starts again for each data type, so
      // numbers repeat between data types.
      f->SetParam_ID(++id);
    }
    return d;
  }
};

TEST_P(LiveMeasurementTables, ARootWithItsSubDataTypeIsAddedAndDeletedWithTablesAndRows) {
  TGClass_MeasurementDataType* root = DataType("ROO", 0, {"CL"});
  TGClass_MeasurementDataType* sub = DataType("SUB", 4, {"W"}, root);
  DataType("OTH", 0, {"X"});
  TGClass_MeasurementInvType* inv = Description().InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg);
  for (const char* d : {"ROO", "SUB", "OTH"}) inv->AddDataType(QLatin1String(d));
  // The order matters for reading the result: the root is entered before its sub data type. OTH is
  // an unrelated root that must survive the deletion below with its table and rows.
  for (const char* d : {"ROO", "SUB", "OTH"})
    EXPECT_TRUE(FDB->MEASUREMENTS_AddDataTypeToDatabase(*Description().DATATYPE_COMPLEX_FindDataType(d), 0)) << d;
  for (const char* t : {"ROOTAB01", "ROOTAB02", "SUBVAL01", "SUBTXT01", "SUBDAT01", "OTHTAB01"})
    EXPECT_TRUE(Exists(QLatin1String(t))) << t;
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_SYS_INVTABS ORDER BY DAT_TYPE"), QStringList({"OTH", "ROO", "SUB"}));
  FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*sub);
  // Relation rows are written before the deletion, so that the later check for an empty
  // QUARLO_SYS_DATRELAT looks at a table that had something to lose.
  FDB->MEASUREMENTS_DATRELAT(tecmd_insert, *root);
  for (const auto& [id, dat] : QList<std::pair<int, QString>>{{1, "ROO"}, {2, "SUB"}, {3, "OTH"}})
    Exec(QStringLiteral("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, INV_TYPE, DAT_TYPE) VALUES (%1, 'I', 'PRB', '%2')")
             .arg(id)
             .arg(dat));

  // Deleting the root takes SUB with it in every place: the tables, the sample registry, the
  // system rows, the description and the known structures. From here on the data types are looked
  // up by name, since the description has let go of the deleted ones.
  FDB->MEASUREMENTS_DeleteDataType(*root);
  for (const char* t : {"ROOTAB01", "ROOTAB02", "SUBVAL01", "SUBTXT01", "SUBDAT01"}) EXPECT_FALSE(Exists(QLatin1String(t))) << t;
  EXPECT_TRUE(Exists(QStringLiteral("OTHTAB01")));
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_MES_MESREG"), QStringList{"OTH"});
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_SYS_DATTYPES"), QStringList{"OTH"});
  EXPECT_EQ(Values("SELECT DISTINCT DAT_TYPE FROM QUARLO_SYS_STFGRP"), QStringList{"OTH"});
  EXPECT_TRUE(Values("SELECT DAT_TYPE FROM QUARLO_SYS_DATRELAT").isEmpty());
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_SYS_INVTABS"), QStringList{"OTH"});
  EXPECT_FALSE(Description().DATATYPE_COMPLEX_FindDataType(QStringLiteral("SUB")));
  EXPECT_FALSE(FDB->DatabaseStructures()->HasTable(QStringLiteral("ROOTAB01")));
  // A sub data type is no root to delete.
  TGClass_MeasurementDataType* other = Description().DATATYPE_ROOT_FindDataType(QStringLiteral("OTH"));
  // SU2 is described below OTH without parameters and never gets a table. The call must refuse it
  // for being a sub data type, before anything in the database matters.
  EXPECT_THROW(FDB->MEASUREMENTS_DeleteDataType(*DataType("SU2", 0, {}, other)), EQuarloError);
}

TEST_P(LiveMeasurementTables, ARefusedRowUndoesTheDataTypeAndItsTables) {
  // Both ways let the data type's tables and its first rows succeed and then refuse the group row.
  // The SQLite trigger refuses each insert into the table; the constraint refuses the name Gruppe,
  // which the helper gives to every parameter group.
  if (GetParam() == TTestServer::SQLite)
    Plain("CREATE TRIGGER QUARLO_REFUSE BEFORE INSERT ON QUARLO_SYS_STFGRP BEGIN SELECT RAISE(ABORT, 'refused'); END");
  else
    Plain("ALTER TABLE QUARLO_SYS_STFGRP ADD CONSTRAINT QUARLO_REFUSE CHECK (GRP_NAME <> 'Gruppe')");
  TGClass_MeasurementDataType* d = DataType("XYZ", 0, {"CL"});
  try {
    FDB->MEASUREMENTS_AddDataTypeToDatabase(*d, 0);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    // The last line has to name the data type by its display name, XYZ name, and not by its
    // descriptor. The category is checked too, as callers can tell errors apart by it.
    EXPECT_EQ(Lines(e).last(), ResStrFmt(7350, {QStringLiteral("XYZ name")}));
    EXPECT_EQ(e.ErrorCategorie(), EC_DataStructureError);
  }
  EXPECT_FALSE(Exists(QStringLiteral("XYZTAB01")));
  EXPECT_FALSE(Exists(QStringLiteral("XYZTAB02")));
  EXPECT_TRUE(Values("SELECT DAT_TYPE FROM QUARLO_SYS_DATTYPES").isEmpty());
  EXPECT_FALSE(FDB->DatabaseStructures()->HasTable(QStringLiteral("XYZTAB01")));
}

TEST_P(LiveMeasurementTables, TablesThisCallCreatedAreDroppedWhenALaterOneFails) {
  // A table of that name is there already: its creation fails, after the first table was made.
  Plain("CREATE TABLE QUARLO_MES_LDMTXT01 (OTHER INTEGER)");
  TGClass_MeasurementDataType* d = DataType("LDM", 4, {"W"});
  // LDMVAL01 is made first, then LDMTXT01 fails because the name is taken. The undo must drop only
  // what this call created: LDMVAL01 goes, while the planted LDMTXT01 stays. The structures in
  // memory must forget LDMVAL01 as well, or they would describe a table that is not there.
  EXPECT_THROW(FDB->MEASUREMENTS_CreateDataTypeTables(*d), EQuarloError);
  EXPECT_FALSE(Exists(QStringLiteral("LDMVAL01")));
  EXPECT_FALSE(Exists(QStringLiteral("LDMDAT01")));
  EXPECT_TRUE(Exists(QStringLiteral("LDMTXT01")));
  EXPECT_FALSE(FDB->DatabaseStructures()->HasTable(QStringLiteral("LDMVAL01")));
}

TEST_P(LiveMeasurementTables, ATooWideSmallModelBecomesTheLargeModelWhenTheHookAgreesOrIsAbsent) {
  TGClass_MeasurementDataType* narrow = DataType("NAR", 0, {"CL", "NA"});
  // This part runs on all servers: two numeric columns fit everywhere and the data type keeps the
  // small model. The skip comes after it, so only the wide cases are left to MariaDB.
  EXPECT_TRUE(FDB->MEASUREMENTS_CheckSDMTableSize(*narrow));
  EXPECT_TRUE(narrow->Option_SDM());
  if (GetParam() != TTestServer::MariaDB) GTEST_SKIP() << "the row limit planted here is MariaDB's";
  QStringList many;
  for (int i = 1; i <= 80; ++i) many << QStringLiteral("T%1").arg(i);
  struct TCase {
    const char* Name;
    int Hook;  // -1: none, 0: says no, 1: says yes
    bool Created, LDM;
  };
  int n = 0;
  for (const TCase& c : std::vector<TCase>{{"no hook", -1, true, true}, {"no", 0, false, false}, {"yes", 1, true, true}}) {
    // The list starts empty for each case, so that the comparison below also proves that the
    // question was put exactly once.
    QList<qint32> asked;
    if (c.Hook >= 0)
      QuarloUIBridge().SetUIOnAskDatatypeModelChange([&](qint32 AMessage, TG_Quarlo*) {
        asked << AMessage;
        return c.Hook == 1;
      });
    else
      QuarloUIBridge().SetUIOnAskDatatypeModelChange({});
    // Gives W01, W02 and W03. A new descriptor per case keeps the tables of an earlier case from
    // answering the Exists checks of a later one.
    const QString desc = QStringLiteral("W%1").arg(++n, 2, 10, QChar(u'0'));
    TGClass_MeasurementDataType* wide = DataType(desc, 0, many, nullptr, "C");
    // A refusal is no error: the call returns false, the data type does not become a large model
    // and no table is left. With a yes, or with no hook to ask, the same 80 parameters go into the
    // large model, so VAL01 exists and TAB01 does not.
    EXPECT_EQ(FDB->MEASUREMENTS_AddDataTypeToDatabase(*wide, TGClass_Database::madtop_AskLDM), c.Created) << c.Name;
    EXPECT_EQ(wide->Option_LDM(), c.LDM) << c.Name;
    EXPECT_EQ(Exists(desc + "VAL01"), c.Created) << c.Name;
    EXPECT_FALSE(Exists(desc + "TAB01")) << c.Name;
    if (c.Hook >= 0) { EXPECT_EQ(asked, QList<qint32>{7982}) << c.Name; }
  }
}

TEST_P(LiveMeasurementTables, DroppedParametersLoseTheirColumnOrTheirValues) {
  TGClass_MeasurementDataType* sdm = DataType("SDM", 0, {"CL", "NA"});
  TGClass_MeasurementDataType* ldm = DataType("LDM", 4, {"W1", "W2"});
  ASSERT_TRUE(FDB->MEASUREMENTS_AddDataTypeToDatabase(*sdm, 0));
  ASSERT_TRUE(FDB->MEASUREMENTS_AddDataTypeToDatabase(*ldm, 0));
  Exec("INSERT INTO QUARLO_MES_LDMVAL01 (INVID, SMPID, PARAM_DESC, MESVALUE) VALUES ('I', 1, 'LDM00001', 1.5)");
  Exec("INSERT INTO QUARLO_MES_LDMVAL01 (INVID, SMPID, PARAM_DESC, MESVALUE) VALUES ('I', 1, 'LDM00002', 2.5)");

  auto drop = TGClass_FieldDefs::CreateRoot();
  // The field to drop is a new definition with the same name, not the one the data type holds. The
  // list therefore stays valid while the data type loses its own field.
  drop->AddDoubleFieldDef(QStringLiteral("CL"));
  FDB->MEASUREMENTS_DropDataTypeFields(*sdm, *drop);
  EXPECT_FALSE(Link().QXO_FieldExists(QStringLiteral("QUARLO_MES_SDMTAB01"), QStringLiteral("CL")));
  EXPECT_TRUE(Link().QXO_FieldExists(QStringLiteral("QUARLO_MES_SDMTAB01"), QStringLiteral("NA")));
  // After the column is gone the structure of SDMTAB01 is no longer registered either, so nobody
  // can work with a field list that still has CL.
  EXPECT_FALSE(FDB->DatabaseStructures()->HasTable(QStringLiteral("SDMTAB01")));
  EXPECT_EQ(Values("SELECT FIELD_NAME FROM QUARLO_SYS_MESSTRS WHERE TAB_DESC LIKE 'SDM%'"), QStringList{"NA"});
  EXPECT_FALSE(sdm->MESPARAM_DATTYPE_HasField(QStringLiteral("CL")));

  auto dropLdm = TGClass_FieldDefs::CreateRoot();
  // In the large model there is no column to drop; the values are rows. Param_ID 1 corresponds to
  // LDM00001, so the row with 1.5 goes and the one under LDM00002 stays.
  dropLdm->AddDoubleFieldDef(QStringLiteral("W1"))->SetParam_ID(1);
  FDB->MEASUREMENTS_DropDataTypeFields(*ldm, *dropLdm);
  EXPECT_EQ(Values("SELECT PARAM_DESC FROM QUARLO_MES_LDMVAL01"), QStringList{"LDM00002"});
  EXPECT_EQ(Values("SELECT FIELD_NAME FROM QUARLO_SYS_MESSTRS WHERE TAB_DESC LIKE 'LDM%'"), QStringList{"W2"});
  EXPECT_TRUE(ldm->MESPARAM_DATTYPE_HasField(QStringLiteral("W2")));
  EXPECT_FALSE(ldm->MESPARAM_DATTYPE_HasField(QStringLiteral("W1")));
}

TEST_P(LiveMeasurementTables, AnExtensionAddsTheMissingParametersAndUndoesItsColumnsOnFailure) {
  TGClass_MeasurementDataType* sdm = DataType("SDM", 0, {"CL"});
  TGClass_MeasurementDataType* ldm = DataType("LDM", 4, {"W1"});
  ASSERT_TRUE(FDB->MEASUREMENTS_AddDataTypeToDatabase(*sdm, 0));
  ASSERT_TRUE(FDB->MEASUREMENTS_AddDataTypeToDatabase(*ldm, 0));
  // The source: a description of its own (the system's or another database's).
  auto source = TGClass_MeasurementDescription::CreateRoot();
  // Adds a data type to the source with neither options nor Param_IDs. The model and the numbering
  // must therefore come from the target database. Each call makes another entry, so the same
  // descriptor can be used with different parameters.
  auto sourceType = [&](const QString& ADesc, const QStringList& ANames) {
    TGClass_MeasurementDataType* d = source->DataTypes()->AddDataType(ADesc);
    TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
    for (const QString& name : ANames) {
      auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
      f->SetField_Name(name);
      f->SetField_Type(QStringLiteral("N"));
      f->SetField_Len(10);
      f->SetField_Grp(QStringLiteral("G01"));
      f->Field_LongLocalizeStrings()->SetupNew(name);
    }
    return d;
  };
  // Only %1 is a placeholder; the percent sign after it is the SQL wildcard. With SDM the
  // condition reads LIKE 'SDM%'.
  const QString messstrs = "SELECT FIELD_NAME FROM QUARLO_SYS_MESSTRS WHERE TAB_DESC LIKE '%1%' ORDER BY FIELD_NAME";
  // CL is known already and is passed over; only NA gets a column and a row.
  FDB->MEASUREMENTS_ExtendDataType(*sourceType("SDM", {"CL", "NA"}), nullptr);
  EXPECT_TRUE(Link().QXO_FieldExists(QStringLiteral("QUARLO_MES_SDMTAB01"), QStringLiteral("NA")));
  EXPECT_EQ(Values(messstrs.arg("SDM")), QStringList({"CL", "NA"}));
  EXPECT_TRUE(sdm->MESPARAM_DATTYPE_HasField(QStringLiteral("NA")));
  // Numbered above every parameter of the database.
  EXPECT_GT(sdm->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("NA"))->Param_ID(), 1);
  // LDM: only the rows change.
  FDB->MEASUREMENTS_ExtendDataType(*sourceType("LDM", {"W2"}), nullptr);
  EXPECT_EQ(Values(messstrs.arg("LDM")), QStringList({"W1", "W2"}));
  EXPECT_FALSE(Link().QXO_FieldExists(QStringLiteral("QUARLO_MES_LDMVAL01"), QStringLiteral("W2")));
  // Nothing new: nothing changes.
  FDB->MEASUREMENTS_ExtendDataType(*sourceType("SDM", {"NA"}), nullptr);
  EXPECT_EQ(Values(messstrs.arg("SDM")), QStringList({"CL", "NA"}));

  // The second column cannot be added (it is there already): the first one goes again.
  Plain("ALTER TABLE QUARLO_MES_SDMTAB01 ADD ZZ INTEGER");
  try {
    FDB->MEASUREMENTS_ExtendDataType(*sourceType("SDM", {"AA", "ZZ"}), nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    // Only the beginning is compared, with the display name of the data type and the name of the
    // database, so the line may go on with further text. On failure all lines are shown.
    EXPECT_TRUE(Lines(e).last().startsWith(ResStrFmt(5165, {QStringLiteral("SDM name"), QStringLiteral("LIVE")})))
        << Lines(e).join(u'|').toStdString();
    EXPECT_EQ(e.ErrorCategorie(), EC_QXO_Error);
  }
  EXPECT_FALSE(Link().QXO_FieldExists(QStringLiteral("QUARLO_MES_SDMTAB01"), QStringLiteral("AA")));
  // Column, row and description must agree again after the failure: AA is in none of them, and the
  // parameters from before are still listed.
  EXPECT_EQ(Values(messstrs.arg("SDM")), QStringList({"CL", "NA"}));
  EXPECT_FALSE(sdm->MESPARAM_DATTYPE_HasField(QStringLiteral("AA")));
}

TEST_P(LiveMeasurementTables, AComplexDataTypeIsCopiedWholeOrNotAtAll) {
  // The source: a root with two sub data types in another description.
  auto source = TGClass_MeasurementDescription::CreateRoot();
  TGClass_MeasurementDataType* root = source->DataTypes()->AddDataType(QStringLiteral("ROO"));
  TGClass_MeasurementDataTypeGroup* g = root->MeasurementDataTypeGroups()->AddGroup(QStringLiteral("Gruppe"));
  for (const auto& [desc, options] : QList<std::pair<QString, quint32>>{{"ROO", 0}, {"SUA", 4}, {"SUB", 0}}) {
    // The root was made above because its group has to exist first; the loop only fills it in. The
    // options 0, 4 and 0 mix the models, so one copy has to create small and large tables.
    TGClass_MeasurementDataType* d = desc == "ROO" ? root : g->MeasurementDataTypes()->AddDataType(desc);
    d->SetOptions(options);
    d->DisplayName_LocalizeStrings()->SetupNew(desc + QStringLiteral(" name"));
    TGClass_MeasurementParameterGroup* pg = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
    auto* f = AddItemOf<TGClass_FieldDef>(pg->ParamDefs());
    f->SetField_Name(QStringLiteral("P") + desc);
    f->SetField_Type(QStringLiteral("N"));
    f->SetField_Len(10);
    f->SetField_Grp(QStringLiteral("G01"));
    f->Field_LongLocalizeStrings()->SetupNew(desc);
  }
  TGClass_MeasurementInvType* inv = source->InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg);
  for (const char* d : {"ROO", "SUA", "SUB"}) inv->AddDataType(QLatin1String(d));
  TCountingProgress progress;
  IQuarloProgress* saved = GAction;
  // GAction is global and now points to a local object. The former value must be put back before
  // this test ends, or later code would report to a destroyed object.
  GAction = &progress;

  // The second of the three cannot get its tables: the first's tables and rows and the root go.
  Plain("CREATE TABLE QUARLO_MES_SUATXT01 (OTHER INTEGER)");
  // ROO is complete and SUAVAL01 exists when SUATXT01 fails. Undoing only the failed data type
  // would leave the root behind, so the checks below look for remains of both, in the tables, the
  // system rows and the description.
  EXPECT_THROW(FDB->MEASUREMENTS_ROOT_AddDataType(*root, 0, {"PRB"}, nullptr), EQuarloError);
  EXPECT_EQ(progress.Level, 0);
  EXPECT_FALSE(Exists(QStringLiteral("ROOTAB01")));
  EXPECT_FALSE(Exists(QStringLiteral("SUAVAL01")));
  EXPECT_TRUE(Values("SELECT DAT_TYPE FROM QUARLO_SYS_DATTYPES").isEmpty());
  EXPECT_TRUE(Values("SELECT TAB_DESC FROM QUARLO_SYS_MESSTRS").isEmpty());
  EXPECT_TRUE(Values("SELECT DAT_TYPE FROM QUARLO_SYS_INVTABS").isEmpty());
  EXPECT_FALSE(Description().DATATYPE_COMPLEX_FindDataType(QStringLiteral("ROO")));
  // The table that stood in the way was there before: it stays.
  EXPECT_TRUE(Exists(QStringLiteral("SUATXT01")));

  Plain("DROP TABLE QUARLO_MES_SUATXT01");
  // The failed run has reported steps as well. Without clearing them the comparison below would
  // see the names of both runs.
  progress.Steps.clear();
  EXPECT_TRUE(FDB->MEASUREMENTS_ROOT_AddDataType(*root, 0, {"PRB"}, nullptr));
  GAction = saved;
  EXPECT_EQ(progress.Level, 0);
  // The maximum is one more than the three reported steps, which carry the display names in the
  // order root, then sub data types.
  EXPECT_EQ(progress.Max, 4);
  EXPECT_EQ(progress.Steps, QStringList({"ROO name", "SUA name", "SUB name"}));
  for (const char* t : {"ROOTAB01", "ROOTAB02", "SUAVAL01", "SUATXT01", "SUADAT01", "SUBTAB01", "SUBTAB02"})
    EXPECT_TRUE(Exists(QLatin1String(t))) << t;
  EXPECT_EQ(Values("SELECT RELAT_TYP FROM QUARLO_SYS_DATRELAT ORDER BY RELATIONID"), QStringList({"1", "2", "3", "3"}));
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_SYS_INVTABS ORDER BY DAT_TYPE"), QStringList({"ROO", "SUA", "SUB"}));
  // The root of the source belongs to another description. The lookup goes to the database's own
  // description, to show that the copy was entered there.
  TGClass_MeasurementDataType* copy = Description().DATATYPE_ROOT_FindDataType(QStringLiteral("ROO"));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(Description().DATATYPE_COMPLEX_FindDataType(QStringLiteral("SUB"))->INFO_IsSubDatType());
  // The load reads back the same tree.
  FDB->MEASUREMENTS_LoadSystemData();
  QStringList subs;
  Description().DATATYPE_ROOT_FindDataType(QStringLiteral("ROO"))->INFO_COMPLEX_GetDescriptors(subs, true);
  EXPECT_EQ(subs, QStringList({"ROO", "SUA", "SUB"}));
}

// Runs each test once per server. The tests create and drop tables under fixed names, so they
// count on the preparation in SetUp to start without remains of an earlier one.
INSTANTIATE_TEST_SUITE_P(Servers, LiveMeasurementTables,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
}  // namespace
