// The measurement data types of a project database, live on every test server: the load of
// the description from the system tables (investigation types, data types, groups,
// parameters, the tree of complex data types), the writers of those tables with bound values
// and one transaction per call, the field rows of object-type tables, the column names a
// server refuses, the sample-registry extension, the check of a data type's own tables and
// the investigation types an object type offers.
#include <gtest/gtest.h>

#include "LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MESEditInvType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {
// The order of the lines matters to the tests that compare the whole list: the cause comes first
// and the message of the operation that failed comes last.
QStringList Lines(const std::exception& e) {
  QStringList lines;
  ErrorLinesToStrings(e, lines);
  return lines;
}

// Works on the database's own description without a system's beside it. Tests fill either the
// system tables and load them, or the description and write it, and compare the other side.
class LiveMeasurements : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override { PrepareLive(false); }
  bool IsMariaDB() const { return GetParam() == TTestServer::MariaDB; }

  // A data type of the database's description with one group G01 and the given parameters
  // (name, type letter, Param_ID).
  TGClass_MeasurementDataType* DataType(const QString& ADesc, quint32 AOptions,
                                        const QList<std::tuple<QString, QString, int>>& AParams) {
    // Changes the description in memory only. Nothing reaches the server until one of the writers
    // or the structure check is called with the returned data type, and a later load replaces the
    // description, so the pointer must not be kept across it.
    TGClass_MeasurementDataType* d = Description().DataTypes()->AddDataType(ADesc);
    d->SetOptions(AOptions);
    // The quotes in this name and in the parameters' long names would break a statement put
    // together as text, so each test that writes them also checks that values are bound.
    d->DisplayName_LocalizeStrings()->SetupNew(ADesc + QStringLiteral(" 'name'"));
    TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
    g->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Gruppe 1"));
    g->SetMeasurementGroupOptions(1);
    int cnt = 0;
    for (const auto& [name, type, id] : AParams) {
      auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
      f->SetField_Name(name);
      f->SetField_Type(type);
      // Text parameters get length 20 and no decimals, numeric ones length 10 and 2 decimals.
      f->SetField_Len(type == QStringLiteral("C") ? 20 : 10);
      f->SetField_Dec(type == QStringLiteral("N") ? 2 : 0);
      // Positions start at 0 and follow the order of AParams, which is also the order a load has
      // to give back.
      f->SetField_Cnt(cnt++);
      f->SetField_Grp(QStringLiteral("G01"));
      f->Field_LongLocalizeStrings()->SetupNew(name + QStringLiteral(" 'lang'"));
      f->SetParam_ID(id);
    }
    return d;
  }
  // Writes the data type, its groups and its parameters. The pairs with investigation types are
  // not part of it, so a test that needs them calls MEASUREMENTS_INVTYPESTABS as well.
  void StoreDataType(TGClass_MeasurementDataType& AType) {
    FDB->MEASUREMENTS_DATTYPES(tecmd_insert, AType);
    FDB->MEASUREMENTS_STFGRP(tecmd_insert, AType);
    FDB->MEASUREMENTS_MESSTRS(tecmd_insert, AType);
  }
  // A refusal of inserts into ATable with AColumn = ABad, planted on the server.
  void RefuseInserts(const QString& ATable, const QString& AColumn, const QString& ABad) {
    // SQLite cannot add a check constraint to an existing table, so a trigger aborts the insert
    // there. The name is made from the column, so one test can plant one refusal for each column.
    // Rows already in the table have to satisfy the constraint on the other servers.
    if (GetParam() == TTestServer::SQLite)
      Plain("CREATE TRIGGER QUARLO_REFUSE_" + AColumn + " BEFORE INSERT ON " + ATable + " WHEN NEW." + AColumn + " = '" + ABad +
            "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    else
      Plain("ALTER TABLE " + ATable + " ADD CONSTRAINT QUARLO_REFUSE_" + AColumn + " CHECK (" + AColumn + " <> '" + ABad + "')");
  }
};

TEST_P(LiveMeasurements, TheSystemTablesLoadIntoTheDescription) {
  // INV_OPT 3 must come back as mprt_PrbReg, and the doubled quotes are one quote in the stored
  // name.
  Exec("INSERT INTO QUARLO_SYS_INVTYPES (INV_TYPE, INV_NAME, INV_OPT) VALUES ('PRB', 'Proben ''A''', 3)");
  Exec("INSERT INTO QUARLO_SYS_INVTABS (INV_TYPE, DAT_TYPE) VALUES ('PRB', 'XYZ')");
  Exec("INSERT INTO QUARLO_SYS_INVTABS (INV_TYPE, DAT_TYPE) VALUES ('prb', 'LDM')");
  Exec("INSERT INTO QUARLO_SYS_DATTYPES (DAT_TYPE, DAT_NAME, DAT_OPT) VALUES ('XYZ', 'Chemie', 0)");
  // The column is signed: -2147483648 has the same 32 bits as 0x80000000, the value expected after
  // the load.
  Exec("INSERT INTO QUARLO_SYS_DATTYPES (DAT_TYPE, DAT_NAME, DAT_OPT) VALUES ('XYW', 'Andere', -2147483648)");
  Exec("INSERT INTO QUARLO_SYS_DATTYPES (DAT_TYPE, DAT_NAME, DAT_OPT) VALUES ('LDM', 'Gross', 4)");
  // G01 occurs in three data types, so a group can be told only by data type and descriptor
  // together.
  for (const char* g : {"('XYZ', 'G01', 'Gruppe 1', 1, 1, 'XYZTAB01')", "('XYZ', 'G02', 'Gruppe 2', 2, 0, 'XYZTAB01')",
                        "('XYW', 'G01', 'W', 1, 1, 'XYWTAB01')", "('LDM', 'G01', 'L', 1, 1, 'LDMTAB01')"})
    Exec(QStringLiteral("INSERT INTO QUARLO_SYS_STFGRP (DAT_TYPE, FIELD_GRP, GRP_NAME, GRP_CNT, GRP_OPT, TAB_DESC) VALUES ") +
         QLatin1String(g));
  const QString p = "INSERT INTO QUARLO_SYS_MESSTRS (TAB_DESC, FIELD_NAME, FIELD_TYPE, FIELD_LEN, FIELD_DEC, FIELD_CNT, "
                    "FIELD_OPT, FIELD_LONG, FIELD_GRP, FIELD_UNIT) VALUES ";
  // NA is inserted first but has FIELD_CNT 2, so a load that kept the order of the rows would put
  // it before CL.
  Exec(p + "('XYZ00013', 'NA', 'N', 10, 2, 2, 0, 'Natrium', 'G01', 'mg/l')");
  // -2147483647 is 0x80000001 as an unsigned value: the highest and the lowest bit set.
  Exec(p + "('XYZ00012', 'CL', 'N', 10, 2, 1, -2147483647, 'Chlorid ''gel''', 'G01', 'mg/l')");
  Exec(p + "('XYZ0000X', 'PH', 'N', 10, 2, 1, 0, 'pH', 'G02', '')");
  Exec(p + "('XYW00001', 'FE', 'N', 10, 2, 1, 0, 'Eisen', 'G01', 'mg/l')");
  Exec(p + "('LDM00005', 'TXT', 'C', 20, 0, 1, 0, 'Text', 'G01', '')");

  FDB->MEASUREMENTS_LoadSystemData();
  TGClass_MeasurementDescription& m = Description();
  EXPECT_EQ(m.DescriptionType(), mesdest_Database);
  // Fatal, as InvType(0) is read next.
  ASSERT_EQ(m.InvTypes()->Count(), 1);
  const TGClass_MeasurementInvType* inv = m.InvTypes()->InvType(0);
  EXPECT_EQ(inv->Descriptor(), QStringLiteral("PRB"));
  EXPECT_EQ(inv->DisplayNameCLDefault(), QStringLiteral("Proben 'A'"));
  EXPECT_EQ(inv->GetRegTyp(), mprt_PrbReg);
  // The pairs are matched without regard to case.
  EXPECT_EQ(inv->DataTypeList(), QStringList({"XYZ", "LDM"}));

  ASSERT_EQ(m.DataTypes()->Count(), 3);
  TGClass_MeasurementDataType* xyz = m.DATATYPE_ROOT_FindDataType(QStringLiteral("XYZ"));
  TGClass_MeasurementDataType* xyw = m.DATATYPE_ROOT_FindDataType(QStringLiteral("XYW"));
  TGClass_MeasurementDataType* ldm = m.DATATYPE_ROOT_FindDataType(QStringLiteral("LDM"));
  ASSERT_TRUE(xyz && xyw && ldm);
  EXPECT_EQ(xyz->GetDisplayNameCLDefault(), QStringLiteral("Chemie"));
  // The model is read from the options: 0 is the small one, and the value 4 of LDM makes it the
  // large one.
  EXPECT_TRUE(xyz->Option_SDM());
  EXPECT_TRUE(ldm->Option_LDM());
  EXPECT_EQ(xyw->Options(), 0x80000000u);
  ASSERT_EQ(xyz->MeasurementParameterGroups()->Count(), 2);
  const TGClass_MeasurementParameterGroup* g1 = xyz->MeasurementParameterGroups()->Group(0);
  EXPECT_EQ(g1->Descriptor(), QStringLiteral("G01"));
  EXPECT_EQ(g1->DisplayNameCLDefault(), QStringLiteral("Gruppe 1"));
  EXPECT_EQ(g1->MeasurementGroupOptions(), 1u);
  // In FIELD_CNT order; the row of XYW's group G01 stays with XYW.
  ASSERT_EQ(g1->ParamCount(), 2);
  EXPECT_EQ(g1->Param(0)->Field_Name(), QStringLiteral("CL"));
  // TAB_DESC is the descriptor of three characters followed by the number: "XYZ00012" gives XYZ
  // and 12.
  EXPECT_EQ(g1->Param(0)->Param_ID(), 12);
  EXPECT_EQ(g1->Param(0)->Field_Opt(), 0x80000001u);
  EXPECT_EQ(g1->Param(0)->Field_Long(), QStringLiteral("Chlorid 'gel'"));
  EXPECT_EQ(g1->Param(1)->Field_Name(), QStringLiteral("NA"));
  EXPECT_EQ(g1->Param(1)->Param_ID(), 13);
  // A descriptor whose number part is no number gives the identifier 0.
  const TGClass_MeasurementParameterGroup* g2 = xyz->MeasurementParameterGroups()->Group(1);
  ASSERT_EQ(g2->ParamCount(), 1);
  // The row "XYZ0000X" is still loaded with its group; only its identifier is lost.
  EXPECT_EQ(g2->Param(0)->Param_ID(), 0);
  ASSERT_EQ(xyw->MeasurementParameterGroups()->Group(0)->ParamCount(), 1);
  EXPECT_EQ(xyw->MeasurementParameterGroups()->Group(0)->Param(0)->Field_Name(), QStringLiteral("FE"));
  // Without SYS_DATRELAT every data type stays at the top level and none is registered.
  EXPECT_FALSE(FDB->DatabaseStructures()->HasTable(QStringLiteral("DATRELAT")));
  // The missing table is a normal state of a database without complex data types, and the load
  // must not fail on it.
  EXPECT_FALSE(FDB->MEASUREMENTS_HasDATRELAT());
}

TEST_P(LiveMeasurements, ComplexDataTypesFollowTheirRelationRows) {
  FDB->STRUCTURE_CheckSystemTable("SYS_", "DATRELAT", tddl_CheckOrCreate, 0, QString());
  // The table stays on the server but is forgotten in memory, so the load has to find and register
  // it by itself, as it does on opening a database.
  FDB->DatabaseStructures()->DeleteTableStructure(QStringLiteral("DATRELAT"));
  for (const char* d : {"ROO", "SUB", "SU2", "LON"})
    Exec(QStringLiteral("INSERT INTO QUARLO_SYS_DATTYPES (DAT_TYPE, DAT_NAME, DAT_OPT) VALUES ('%1', 'N', 0)").arg(d));
  const QString r = "INSERT INTO QUARLO_SYS_DATRELAT (RELATIONID, PARENTID, SORTID, RELAT_TYP, RELAT_NAME, DAT_TYPE, "
                    "QUARLOGUID) VALUES ";
  // The rows form a tree through PARENTID: root 1 has the parent 0, group 2 the parent 1, and the
  // sub data types the parent 2. DAT_TYPE names the root in all of them.
  Exec(r + "(1, 0, 1, 1, 'ROO', 'ROO', '{R}')");
  // The lower-case 'roo' has to be matched to ROO without regard to case, or the group and
  // everything below it would be lost.
  Exec(r + "(2, 1, 1, 2, 'Gruppe ''A''', 'roo', '{G}')");
  Exec(r + "(3, 2, 1, 3, 'SUB', 'ROO', '{S}')");
  // NON has no row among the data types, so this relation points at nothing and must be left out
  // without an error.
  Exec(r + "(4, 2, 2, 3, 'NON', 'ROO', '{N}')");
  Exec(r + "(5, 2, 3, 3, 'SU2', 'ROO', '{S2}')");
  // A row that names the root inside its own group is skipped.
  Exec(r + "(6, 2, 4, 3, 'ROO', 'ROO', '{X}')");
  FDB->MEASUREMENTS_LoadSystemData();
  EXPECT_TRUE(FDB->DatabaseStructures()->HasTable(QStringLiteral("DATRELAT")));
  TGClass_MeasurementDescription& m = Description();
  QStringList top;
  m.DataTypes()->ROOT_GetDataTypeNames(top);
  // SUB and SU2 have moved from the top level into the group. LON has no relation row and stays a
  // root.
  EXPECT_EQ(top, QStringList({"LON", "ROO"}));
  TGClass_MeasurementDataType* root = m.DATATYPE_ROOT_FindDataType(QStringLiteral("ROO"));
  ASSERT_TRUE(root);
  ASSERT_EQ(root->MeasurementDataTypeGroups()->Count(), 1);
  TGClass_MeasurementDataTypeGroup* g = root->MeasurementDataTypeGroups()->Group(0);
  EXPECT_EQ(g->Name(), QStringLiteral("Gruppe 'A'"));
  EXPECT_EQ(g->GUID(), QStringLiteral("{G}"));
  QStringList subs;
  g->MeasurementDataTypes()->ROOT_GetDataTypeNames(subs);
  // Neither NON nor the root itself is among the sub data types. A root inside its own group would
  // make the tree endless.
  EXPECT_EQ(subs, QStringList({"SUB", "SU2"}));
  EXPECT_TRUE(m.DATATYPE_COMPLEX_FindDataType(QStringLiteral("SU2"))->INFO_IsSubDatType());
}

TEST_P(LiveMeasurements, AnInvalidReferenceFailsUnderTheLoadMessage) {
  // Owner is the descriptor the message has to name: the investigation type in the first case, the
  // data type in the second.
  struct TCase {
    const char* Name;
    const char* Insert;
    const char* Owner;
  };
  const std::vector<TCase> cases = {
      {"empty data type of an investigation type", "INSERT INTO QUARLO_SYS_INVTABS (INV_TYPE, DAT_TYPE) VALUES ('PRB', '')",
       "PRB"},
      {"empty group of a data type",
       "INSERT INTO QUARLO_SYS_STFGRP (DAT_TYPE, FIELD_GRP, GRP_NAME, GRP_CNT, GRP_OPT, TAB_DESC) VALUES ('XYZ', '', 'G', "
       "1, 0, 'XYZTAB01')",
       "XYZ"},
  };
  Exec("INSERT INTO QUARLO_SYS_INVTYPES (INV_TYPE, INV_NAME, INV_OPT) VALUES ('PRB', 'Proben', 3)");
  Exec("INSERT INTO QUARLO_SYS_DATTYPES (DAT_TYPE, DAT_NAME, DAT_OPT) VALUES ('XYZ', 'Chemie', 0)");
  // Each case adds a single bad row and removes it at the end of the round, so every error has one
  // possible cause.
  for (const TCase& c : cases) {
    Exec(QLatin1String(c.Insert));
    try {
      FDB->MEASUREMENTS_LoadSystemData();
      ADD_FAILURE() << c.Name << ": no error";
    } catch (const EQuarloError& e) {
      // The first line names the owner of the bad reference, the second is the message of the load
      // around it. Comparing the whole list also rules out further lines.
      EXPECT_EQ(Lines(e), QStringList({ResStrFmt(1886, {QString::fromLatin1(c.Owner)}), ResStr(6864)})) << c.Name;
      EXPECT_EQ(e.ErrorCategorie(), EC_DataStructureError) << c.Name;
    }
    Exec("DELETE FROM QUARLO_SYS_INVTABS");
    Exec("DELETE FROM QUARLO_SYS_STFGRP");
  }
}

TEST_P(LiveMeasurements, WrittenDataTypesLoadBackAndQuotesAreStored) {
  FDB->MEASUREMENTS_LoadSystemData();
  // The highest option bit does not fit a signed 32-bit column as a positive number, so the writer
  // has to store it as a negative one and the load has to turn it back.
  TGClass_MeasurementDataType* xyz = DataType("XYZ", 0x80000000u, {{"CL", "N", 12}, {"BEM", "C", 13}});
  xyz->MeasurementParameterGroups()->Group(0)->Param(0)->SetField_Opt(0x80000001u);
  TGClass_MeasurementDataType* ldm = DataType("LDM", 4, {{"WERT", "N", 20}});
  TGClass_MeasurementInvType* inv = Description().InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg);
  inv->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Proben 'B'"));
  inv->AddDataType(QStringLiteral("XYZ"));
  inv->AddDataType(QStringLiteral("LDM"));
  // Two data types with different models go into the same tables, so the checks can tell whether
  // each writer keeps to its own data type.
  StoreDataType(*xyz);
  StoreDataType(*ldm);
  FDB->MEASUREMENTS_INVTYPESTABS(tecmd_insert, QString());
  // The large data model also names its first table "TAB01".
  EXPECT_EQ(Values("SELECT TAB_DESC FROM QUARLO_SYS_STFGRP WHERE DAT_TYPE = 'LDM'"), QStringList{"LDMTAB01"});
  // The identifier is padded to five digits: LDM with 20 gives "LDM00020".
  EXPECT_EQ(Values("SELECT TAB_DESC FROM QUARLO_SYS_MESSTRS ORDER BY TAB_DESC"),
            QStringList({"LDM00020", "XYZ00012", "XYZ00013"}));

  FDB->MEASUREMENTS_LoadSystemData();
  TGClass_MeasurementDescription& m = Description();
  ASSERT_EQ(m.InvTypes()->Count(), 1);
  EXPECT_EQ(m.InvTypes()->InvType(0)->DisplayNameCLDefault(), QStringLiteral("Proben 'B'"));
  QStringList pairs = m.InvTypes()->InvType(0)->DataTypeList();
  // Sorted before the comparison, because the pairs have no order of their own in the table.
  pairs.sort();
  EXPECT_EQ(pairs, QStringList({"LDM", "XYZ"}));
  TGClass_MeasurementDataType* back = m.DATATYPE_ROOT_FindDataType(QStringLiteral("XYZ"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetDisplayNameCLDefault(), QStringLiteral("XYZ 'name'"));
  // The way there and back through the signed column must leave the value unchanged.
  EXPECT_EQ(back->Options(), 0x80000000u);
  const TGClass_MeasurementParameterGroup* g = back->MeasurementParameterGroups()->Group(0);
  ASSERT_EQ(g->ParamCount(), 2);
  EXPECT_EQ(g->Param(0)->Field_Name(), QStringLiteral("CL"));
  EXPECT_EQ(g->Param(0)->Field_Opt(), 0x80000001u);
  EXPECT_EQ(g->Param(0)->Field_Long(), QStringLiteral("CL 'lang'"));
  EXPECT_EQ(g->Param(1)->Param_ID(), 13);
  EXPECT_TRUE(m.DATATYPE_ROOT_FindDataType(QStringLiteral("LDM"))->Option_LDM());

  // An update replaces the rows; a delete removes them (the reload replaced the description).
  xyz = back;
  // Works on the data type the load created; the pointers returned by DataType belong to the
  // description before it.
  xyz->MeasurementParameterGroups()->Group(0)->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Neu"));
  FDB->MEASUREMENTS_STFGRP(tecmd_update, *xyz);
  EXPECT_EQ(Values("SELECT GRP_NAME FROM QUARLO_SYS_STFGRP WHERE DAT_TYPE = 'XYZ'"), QStringList{"Neu"});
  // Each of the three deletes clears one table, and all three are needed for the data type to be
  // gone. The rows of LDM have to survive every one of them.
  FDB->MEASUREMENTS_STFGRP(tecmd_delete, *xyz);
  FDB->MEASUREMENTS_MESSTRS(tecmd_delete, *xyz);
  FDB->MEASUREMENTS_DATTYPES(tecmd_delete, *xyz);
  EXPECT_TRUE(Values("SELECT GRP_NAME FROM QUARLO_SYS_STFGRP WHERE DAT_TYPE = 'XYZ'").isEmpty());
  EXPECT_EQ(Values("SELECT TAB_DESC FROM QUARLO_SYS_MESSTRS"), QStringList{"LDM00020"});
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_SYS_DATTYPES"), QStringList{"LDM"});
}

TEST_P(LiveMeasurements, InvestigationTypesInsertOnlyWhatIsNewAndDropWhatTheDescriptionLost) {
  // OLD has a row but no pair with any data type, and the test never adds it to the description,
  // so the next write has to drop it.
  Exec("INSERT INTO QUARLO_SYS_INVTYPES (INV_TYPE, INV_NAME, INV_OPT) VALUES ('OLD', 'Alt', 1)");
  // The stored name differs from the one given to PRB in memory below, so the test can see whether
  // a row was kept or written anew.
  Exec("INSERT INTO QUARLO_SYS_INVTYPES (INV_TYPE, INV_NAME, INV_OPT) VALUES ('PRB', 'Gespeichert', 3)");
  FDB->MEASUREMENTS_LoadSystemData();
  DataType("XYZ", 0, {});
  DataType("ABC", 0, {});
  TGClass_MeasurementInvType* prb = Description().InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg);
  prb->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Proben"));
  prb->AddDataType(QStringLiteral("XYZ"));
  prb->AddDataType(QStringLiteral("ABC"));
  // The quote is in the key itself here, so both the insert and the comparison with existing rows
  // have to cope with it.
  TGClass_MeasurementInvType* neu = Description().InvTypes()->AddInvType(QStringLiteral("N'W"), mprt_LocReg);
  neu->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Neu"));
  neu->AddDataType(QStringLiteral("XYZ"));
  // An investigation type without a known data type leaves the description.
  Description().InvTypes()->AddInvType(QStringLiteral("EMP"), mprt_LocReg)->AddDataType(QStringLiteral("QQQ"));

  // Naming XYZ limits the pairs to that data type, so PRB's pair with ABC is not written yet. PRB
  // already has a row, which an insert leaves alone with its stored name.
  FDB->MEASUREMENTS_INVTYPESTABS(tecmd_insert, QStringLiteral("XYZ"));
  EXPECT_EQ(Values("SELECT INV_TYPE FROM QUARLO_SYS_INVTYPES ORDER BY INV_TYPE"), QStringList({"N'W", "PRB"}));
  EXPECT_EQ(Values("SELECT INV_NAME FROM QUARLO_SYS_INVTYPES WHERE INV_TYPE = 'PRB'"), QStringList{"Gespeichert"});
  EXPECT_EQ(Values("SELECT INV_TYPE FROM QUARLO_SYS_INVTABS WHERE DAT_TYPE = 'XYZ' ORDER BY INV_TYPE"),
            QStringList({"N'W", "PRB"}));
  EXPECT_TRUE(Values("SELECT INV_TYPE FROM QUARLO_SYS_INVTABS WHERE DAT_TYPE = 'ABC'").isEmpty());

  // The update writes the names again and all pairs: PRB with XYZ and ABC, and N'W with XYZ, which
  // makes three rows.
  FDB->MEASUREMENTS_INVTYPESTABS(tecmd_update, QString());
  EXPECT_EQ(Values("SELECT INV_NAME FROM QUARLO_SYS_INVTYPES WHERE INV_TYPE = 'PRB'"), QStringList{"Proben"});
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_SYS_INVTABS ORDER BY DAT_TYPE, INV_TYPE"),
            QStringList({"ABC", "XYZ", "XYZ"}));

  // Only the pair of PRB with ABC goes. Both investigation types still have XYZ, so their own rows
  // have to stay.
  FDB->MEASUREMENTS_INVTYPESTABS(tecmd_delete, QStringLiteral("ABC"));
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_SYS_INVTABS ORDER BY DAT_TYPE"), QStringList({"XYZ", "XYZ"}));
  EXPECT_EQ(Values("SELECT INV_TYPE FROM QUARLO_SYS_INVTYPES ORDER BY INV_TYPE"), QStringList({"N'W", "PRB"}));
}

TEST_P(LiveMeasurements, AnUpdateOfSystemRowsIsOneTransaction) {
  FDB->MEASUREMENTS_LoadSystemData();
  TGClass_MeasurementDataType* xyz = DataType("XYZ", 0, {{"CL", "N", 12}});
  // BAD is made a data type of the description, so its pair is a regular one that fails only on
  // the server.
  DataType("BAD", 0, {});
  TGClass_MeasurementInvType* prb = Description().InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg);
  prb->AddDataType(QStringLiteral("XYZ"));
  FDB->MEASUREMENTS_INVTYPESTABS(tecmd_insert, QString());
  FDB->MEASUREMENTS_STFGRP(tecmd_insert, *xyz);
  // The refusals are planted after the valid rows were written, so there is an earlier state for
  // the failed updates to return to.
  RefuseInserts("QUARLO_SYS_INVTABS", "DAT_TYPE", "BAD");
  RefuseInserts("QUARLO_SYS_STFGRP", "GRP_NAME", "Verloren");

  // Every row of SYS_INVTABS is deleted before the pairs go in again: a refused pair keeps them.
  prb->AddDataType(QStringLiteral("BAD"));
  EXPECT_THROW(FDB->MEASUREMENTS_INVTYPESTABS(tecmd_update, QString()), EQuarloError);
  // XYZ was deleted and written again or was about to be when the insert of BAD failed. Without
  // one transaction around both steps the table would be left without the old pair.
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_SYS_INVTABS"), QStringList{"XYZ"});

  xyz->MeasurementParameterGroups()->Group(0)->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Verloren"));
  // The same for the groups: the update deletes the row "Gruppe 1" before the refused one goes in,
  // so the old name can be back only through a rollback.
  EXPECT_THROW(FDB->MEASUREMENTS_STFGRP(tecmd_update, *xyz), EQuarloError);
  EXPECT_EQ(Values("SELECT GRP_NAME FROM QUARLO_SYS_STFGRP WHERE DAT_TYPE = 'XYZ'"), QStringList{"Gruppe 1"});
}

TEST_P(LiveMeasurements, ALikeOnADescriptorMatchesOnlyThatDescriptor) {
  FDB->MEASUREMENTS_LoadSystemData();
  // The underscore stands for any single character in LIKE. Unescaped, the pattern for A_B would
  // also match "AXB00002", and deleting one data type would take the parameters of the other.
  TGClass_MeasurementDataType* under = DataType("A_B", 0, {{"CL", "N", 1}});
  TGClass_MeasurementDataType* other = DataType("AXB", 0, {{"NA", "N", 2}});
  FDB->MEASUREMENTS_MESSTRS(tecmd_insert, *under);
  FDB->MEASUREMENTS_MESSTRS(tecmd_insert, *other);
  FDB->MEASUREMENTS_MESSTRS(tecmd_delete, *under);
  EXPECT_EQ(Values("SELECT TAB_DESC FROM QUARLO_SYS_MESSTRS"), QStringList{"AXB00002"});

  // A data type owns the parameter rows that begin with its descriptor: one whose descriptor is
  // not of three characters (a damaged row of the data types' table) would own another's
  // ("RO" those of "ROO", "ROO" those of "ROOT") and is refused, deleting and writing nothing.
  TGClass_MeasurementDataType* roo = DataType("ROO", 0, {{"PH", "N", 3}});
  FDB->MEASUREMENTS_MESSTRS(tecmd_insert, *roo);
  // The descriptors have two, one, four and no characters. As a prefix, an empty one would match
  // the rows of every data type.
  for (const char* bad : {"RO", "R", "ROOT", ""}) {
    TGClass_MeasurementDataType* d = DataType(QLatin1String(bad), 0, {{"LF", "N", 4}});
    // All three actions are tried, since an update deletes too and an insert would leave rows that
    // a later delete could not tell from another's.
    for (TExeCmdAction action : {tecmd_delete, tecmd_update, tecmd_insert}) {
      SCOPED_TRACE(std::string(bad) + " action " + std::to_string(int(action)));
      try {
        FDB->MEASUREMENTS_MESSTRS(action, *d);
        ADD_FAILURE() << "not refused";
      } catch (const EQuarloError& e) {
        EXPECT_EQ(e.QXError(), 30041) << e.Message().toStdString();
      }
      // Checked after each action, so a row lost or added is reported with the descriptor and the
      // action that did it.
      EXPECT_EQ(Values("SELECT TAB_DESC FROM QUARLO_SYS_MESSTRS ORDER BY TAB_DESC"),
                (QStringList{"AXB00002", "ROO00003"}));
    }
  }

  auto table = TGClass_TableStructure::CreateRoot();
  // The same wildcard question for the field rows of object-type tables, where TAB_DESC is the
  // whole descriptor: 'BOH_1' as a pattern matches BOHX1.
  table->Description()->SetTab_Desc(QStringLiteral("BOH_1"));
  table->FieldDefs()->AddTextFieldDef(QStringLiteral("TIEFE"), 10);
  auto twin = TGClass_TableStructure::CreateRoot();
  twin->Description()->SetTab_Desc(QStringLiteral("BOHX1"));
  twin->FieldDefs()->AddTextFieldDef(QStringLiteral("NAME"), 10);
  FDB->OBJECTTYPE_LOCSTRS(tecmd_insert, *table);
  FDB->OBJECTTYPE_LOCSTRS(tecmd_insert, *twin);
  FDB->OBJECTTYPE_LOCSTRS(tecmd_delete, *table);
  EXPECT_EQ(Values("SELECT DISTINCT TAB_DESC FROM QUARLO_SYS_LOCSTRS"), QStringList{"BOHX1"});
}

TEST_P(LiveMeasurements, FieldRowsOfAnObjectTypeTableStartWithThePrjIdField) {
  auto table = TGClass_TableStructure::CreateRoot();
  // A quote in the descriptor reaches the key of every row, so the delete within the later update
  // has to handle it too.
  table->Description()->SetTab_Desc(QStringLiteral("BOH'1"));
  TGClass_FieldDef* depth = table->FieldDefs()->AddDoubleFieldDef(QStringLiteral("TIEFE"), QStringLiteral("Tiefe 'GOK'"));
  depth->SetField_Opt(0x80000000u);
  table->FieldDefs()->AddTextFieldDef(QStringLiteral("NAME"), 20);
  FDB->OBJECTTYPE_LOCSTRS(tecmd_insert, *table);
  const QString where = " FROM QUARLO_SYS_LOCSTRS WHERE TAB_DESC = 'BOH''1' ORDER BY FIELD_CNT";
  // The writer puts PRJ_ID in front although the structure has only TIEFE and NAME, so three rows
  // stand for two fields.
  EXPECT_EQ(Values("SELECT FIELD_NAME" + where), QStringList({"PRJ_ID", "TIEFE", "NAME"}));
  // Index 1 is TIEFE, as PRJ_ID has index 0. value() gives an empty string when the row is
  // missing, so the test fails without a crash.
  EXPECT_EQ(Values("SELECT FIELD_LONG" + where).value(1), QStringLiteral("Tiefe 'GOK'"));
  // The column returns -2147483648; the cast to quint32 gives the same bits back as 0x80000000.
  EXPECT_EQ(quint32(Values("SELECT FIELD_OPT" + where).value(1).toInt()), 0x80000000u);
  // The structure itself keeps its fields; an update writes the same rows again.
  EXPECT_EQ(table->FieldDefs()->Count(), 2);
  // PRJ_ID must not be doubled, as it would be if the first write had added it to the structure.
  FDB->OBJECTTYPE_LOCSTRS(tecmd_update, *table);
  EXPECT_EQ(Values("SELECT FIELD_NAME" + where), QStringList({"PRJ_ID", "TIEFE", "NAME"}));
}

TEST_P(LiveMeasurements, ColumnNamesThatTheServerRefusesAreRefusedBeforeAnythingIsWritten) {
  FDB->MEASUREMENTS_LoadSystemData();
  struct TCase {
    const char* Name;
    quint16 Message;  // 0: taken here
  };
  // Names that are no valid identifier, with a blank or a leading digit, get 30041; reserved words
  // get 5148. NAME and TIEFE show that ordinary names still pass.
  const std::vector<TCase> cases = {
      // A word one server reserves is refused on every server: data types move between them.
      {"A B", 30041}, {"1ST", 30041}, {"SELECT", 5148}, {"KEYS", 5148}, {"CHANGE", 5148}, {"ILIKE", 5148},
      {"NAME", 0}, {"TIEFE", 0}};
  int n = 0;
  for (const TCase& c : cases) {
    // Gives T01, T02 and so on. The descriptor has to have exactly three characters, or the
    // parameter rows would be refused for that reason and not for the column name.
    const QString desc = QStringLiteral("T%1").arg(++n, 2, 10, QChar(u'0'));
    TGClass_MeasurementDataType* d = DataType(desc, 0, {{QLatin1String(c.Name), "N", 1}});
    // The name is refused on two separate ways, when the parameter row is written and when the
    // tables are created. Both are called for each case, as neither relies on the other having
    // run.
    const QString message = MessageOf([&] { FDB->MEASUREMENTS_MESSTRS(tecmd_insert, *d); });
    const QString tables = MessageOf([&] { FDB->MEASUREMENTS_CheckDataTypeStructures(*d); });
    // With the Param_ID 1 the row of the first case is "T0100001".
    const bool stored = !Values("SELECT TAB_DESC FROM QUARLO_SYS_MESSTRS WHERE TAB_DESC = '" + desc + "00001'").isEmpty();
    const bool created = Link().QXO_TableExists("QUARLO_MES_" + desc + "TAB01");
    if (c.Message == 0) {
      EXPECT_EQ(message, QString()) << c.Name;
      EXPECT_EQ(tables, QString()) << c.Name;
      EXPECT_TRUE(stored && created) << c.Name;
    } else {
      EXPECT_EQ(message, ResStrFmt(c.Message, {QString::fromLatin1(c.Name)})) << c.Name;
      EXPECT_EQ(tables, ResStrFmt(c.Message, {QString::fromLatin1(c.Name)})) << c.Name;
      // A refusal after a partial write would leave a row without its column or a table without
      // its row, so both must be absent.
      EXPECT_FALSE(stored || created) << c.Name;
    }
  }
}

TEST_P(LiveMeasurements, AParameterRowIsUpdatedByDescriptorAndName) {
  FDB->MEASUREMENTS_LoadSystemData();
  TGClass_MeasurementDataType* xyz = DataType("XYZ", 0, {{"CL", "N", 12}, {"NA", "N", 13}});
  FDB->MEASUREMENTS_MESSTRS(tecmd_insert, *xyz);
  TGClass_FieldDef* cl = xyz->MeasurementParameterGroups()->Group(0)->Param(0);
  // The change is made on a copy. The definition in the description has to keep its old values
  // until the row is written.
  auto changed = TGClass_FieldDef::CreateRoot();
  changed->AssignClass(cl);
  changed->SetField_Unit(QStringLiteral("µg/l"));
  // cl tells which row is meant and is changed only after the write succeeded; the other argument
  // has the new values.
  FDB->MEASUREMENTS_MESSTRS_FIELDUPDATE(*xyz, cl, *changed);
  // The rows come in the order XYZ00012, XYZ00013, so the empty unit is that of NA, which must not
  // be touched.
  EXPECT_EQ(Values("SELECT FIELD_UNIT FROM QUARLO_SYS_MESSTRS ORDER BY TAB_DESC"), QStringList({"µg/l", ""}));
  // The definition is changed in place, so pointers to it such as cl stay valid.
  EXPECT_EQ(cl->Field_Unit(), QStringLiteral("µg/l"));

  // A failing update names the parameter and the table, and the old definition stays.
  changed->SetField_Name(QStringLiteral("A B"));
  changed->SetField_Unit(QStringLiteral("g/l"));
  try {
    FDB->MEASUREMENTS_MESSTRS_FIELDUPDATE(*xyz, cl, *changed);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    // The message has the new name, the one that could not be written, not the old name CL.
    EXPECT_EQ(Lines(e).last(), ResStrFmt(5247, {QStringLiteral("A B"), QStringLiteral("QUARLO_SYS_MESSTRS")}));
    EXPECT_EQ(e.ErrorCategorie(), EC_QXO_Error);
  }
  EXPECT_EQ(cl->Field_Name(), QStringLiteral("CL"));
  // The unit of the first, successful update is kept; "g/l" came with the refused name and is
  // dropped with it.
  EXPECT_EQ(cl->Field_Unit(), QStringLiteral("µg/l"));
}

TEST_P(LiveMeasurements, TheTreeOfAComplexDataTypeIsWrittenFromTheNextFreeIdentifier) {
  FDB->STRUCTURE_CheckSystemTable("SYS_", "DATRELAT", tddl_CheckOrCreate, 0, QString());
  // The existing row takes the identifier 7, so the next tree has to start at 8. It belongs to
  // another root and must survive everything that follows.
  Exec("INSERT INTO QUARLO_SYS_DATRELAT (RELATIONID, PARENTID, SORTID, RELAT_TYP, RELAT_NAME, DAT_TYPE, QUARLOGUID) "
       "VALUES (7, 0, 1, 1, 'OTH', 'OTH', '{O}')");
  FDB->MEASUREMENTS_LoadSystemData();
  TGClass_MeasurementDataType* root = DataType("ROO", 0, {});
  TGClass_MeasurementDataTypeGroup* g = root->MeasurementDataTypeGroups()->AddGroup(QStringLiteral("G'1"));
  g->MeasurementDataTypes()->AddDataType(QStringLiteral("SUB"));
  g->MeasurementDataTypes()->AddDataType(QStringLiteral("SU2"));
  FDB->MEASUREMENTS_DATRELAT(tecmd_insert, *root);
  const QString rows = "SELECT RELATIONID FROM QUARLO_SYS_DATRELAT WHERE DAT_TYPE = 'ROO' ORDER BY RELATIONID";
  // One row each for the root, the group and the two sub data types gives 8 to 11.
  EXPECT_EQ(Values(rows), QStringList({"8", "9", "10", "11"}));
  EXPECT_EQ(Values("SELECT RELAT_NAME FROM QUARLO_SYS_DATRELAT WHERE RELAT_TYP = 2"), QStringList{"G'1"});
  FDB->MEASUREMENTS_DATRELAT(tecmd_update, *root);
  // The next free identifier is read before the old rows are deleted. Read afterwards, only 7
  // would be left as the highest and the numbers would start at 8 again.
  EXPECT_EQ(Values(rows), QStringList({"12", "13", "14", "15"}));
  FDB->MEASUREMENTS_DATRELAT(tecmd_delete, *root);
  EXPECT_TRUE(Values(rows).isEmpty());
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_SYS_DATRELAT"), QStringList{"OTH"});
}

TEST_P(LiveMeasurements, TheSampleRegistryIsExtendedOnceAndTheVersionOnlyRises) {
  FDB->MEASUREMENTS_LoadSystemData();
  TGClass_MeasurementDataType* plain = DataType("PLA", 0, {});
  TGClass_MeasurementDataType* guid = DataType("GUI", 1u << MesDataTypeOpt::QuarloGUID, {});
  // Whether the registry has to grow is asked for each data type: one without the GUID option can
  // do with the plain columns.
  EXPECT_FALSE(FDB->MEASUREMENTS_DataBaseNeedMESREGExtension(*plain));
  ASSERT_TRUE(FDB->MEASUREMENTS_DataBaseNeedMESREGExtension(*guid));
  // The version is lowered directly in the table and then read again, since FDB keeps its own copy
  // of it.
  Exec("UPDATE QUARLO_SYS_SYSINFO SET INFO_VAL = '1' WHERE INFO_TYPE = 1");
  FDB->SYSINFO_Read();
  FDB->SYSINFO_CheckDBVersion();
  ASSERT_EQ(FDB->CheckedDBVersion(), 1);

  FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*plain);
  // The index -1 stands for a column the registry does not have, so the check of the plain data
  // type changed nothing.
  EXPECT_EQ(FDB->MESREGField_QUARLOGUID(), -1);
  FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*guid);
  EXPECT_GE(FDB->MESREGField_PARSMPID(), 0);
  EXPECT_GE(FDB->MESREGField_QUARLOGUID(), 0);
  EXPECT_TRUE(FDB->MEASUREMENTS_MESREGHasTimeStamp());
  EXPECT_TRUE(FDB->DatabaseStructures()->HasTable(QStringLiteral("DATRELAT")));
  // Asking again gives false, which is what makes the extension happen once.
  EXPECT_FALSE(FDB->MEASUREMENTS_DataBaseNeedMESREGExtension(*guid));
  TStringList indexes;
  Link().QXO_TableGetIndexList(QStringLiteral("QUARLO_MES_MESREG"), indexes);
  // An index of the extension has to be there as well as the columns. Servers differ in the case
  // of the names they report.
  EXPECT_TRUE(indexes.Text().contains(QStringLiteral("QUARLO_MES_MESREG_I8"), Qt::CaseInsensitive)) << indexes.Text().toStdString();
  EXPECT_EQ(Values("SELECT INFO_VAL FROM QUARLO_SYS_SYSINFO WHERE INFO_TYPE = 1"), QStringList{"2"});
  // On a database that has the whole extension a check only raises the version to 2.
  Exec("UPDATE QUARLO_SYS_SYSINFO SET INFO_VAL = '1' WHERE INFO_TYPE = 1");
  FDB->SYSINFO_Read();
  FDB->SYSINFO_CheckDBVersion();
  // The count before the second check shows whether a column is added a second time.
  const int columns = FDB->DatabaseStructures()->TableStructureByDescriptor("MESREG")->FieldDefs()->Count();
  FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*guid);
  EXPECT_EQ(Values("SELECT INFO_VAL FROM QUARLO_SYS_SYSINFO WHERE INFO_TYPE = 1"), QStringList{"2"});
  EXPECT_EQ(FDB->DatabaseStructures()->TableStructureByDescriptor("MESREG")->FieldDefs()->Count(), columns);
  // A time-stamp data type raises the version to 4.
  TGClass_MeasurementDataType* stamp = DataType("STA", 1u << MesDataTypeOpt::UseTimpStamp, {{"W", "N", 1}});
  // Writing the parameters of such a data type raises the version by itself; no separate check is
  // called.
  FDB->MEASUREMENTS_MESSTRS(tecmd_insert, *stamp);
  EXPECT_EQ(Values("SELECT INFO_VAL FROM QUARLO_SYS_SYSINFO WHERE INFO_TYPE = 1"), QStringList{"4"});
  FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*guid);
  // The GUID data type asks for version 2 only, and the higher 4 must not be lowered to it.
  EXPECT_EQ(Values("SELECT INFO_VAL FROM QUARLO_SYS_SYSINFO WHERE INFO_TYPE = 1"), QStringList{"4"});
}

TEST_P(LiveMeasurements, AnOlderSampleRegistryGetsItsColumnsAndATimeStamp) {
  // A registry of an older database: the seven columns, SMPDATE a plain date.
  Plain("DROP TABLE QUARLO_MES_MESREG");
  // The structure in memory has to go together with the table, or the check below would take the
  // registry for present.
  FDB->DatabaseStructures()->DeleteTableStructure(QStringLiteral("MESREG"));
  FDB->STRUCTURE_CheckSystemTable("MES_", "MESREG", tddl_CheckOrCreate,
                                  ctopt(ctopt_ExpandStructure) | ctopt(ctopt_AllowAlternateOrder), "INVID,DAT_TYPE");
  // The indexes still describe the dropped table and have to be read again before they are used.
  FDB->MEASUREMENTS_ReadMESREGFieldIndexes();
  // This row has to come through the change of the table, which may mean copying it into a new
  // one.
  Exec("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, INV_TYPE, DAT_TYPE) VALUES (1, 'P000010001000000', 'PRB', 'SUB')");
  // SQLite keeps a time in any date column and reports it as date and time.
  if (GetParam() != TTestServer::SQLite) { ASSERT_FALSE(FDB->MEASUREMENTS_MESREGHasTimeStamp()); }
  FDB->MEASUREMENTS_LoadSystemData();
  TGClass_MeasurementDataType* root = DataType("ROO", 0, {});
  TGClass_MeasurementDataType* sub =
      root->MeasurementDataTypeGroups()->AddGroup(QStringLiteral("G"))->MeasurementDataTypes()->AddDataType("SUB");
  // SUB has no GUID option; its place inside a complex data type alone makes the extension
  // necessary.
  ASSERT_TRUE(FDB->MEASUREMENTS_DataBaseNeedMESREGExtension(*sub));
  FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*sub);
  EXPECT_TRUE(FDB->MEASUREMENTS_MESREGHasTimeStamp());
  EXPECT_GE(FDB->MESREGField_PARSMPID(), 0);
  EXPECT_FALSE(FDB->MEASUREMENTS_DataBaseNeedMESREGExtension(*root));
  // The rows stay.
  EXPECT_EQ(Values("SELECT INVID FROM QUARLO_MES_MESREG"), QStringList{"P000010001000000"});
}

TEST_P(LiveMeasurements, ADataTypesTablesAreCheckedOncePerLoad) {
  FDB->MEASUREMENTS_LoadSystemData();
  TGClass_MeasurementDataType* sdm = DataType("SDM", 0, {{"CL", "N", 1}, {"BEM", "C", 2}});
  TGClass_MeasurementDataType* ldm = DataType("LDM", 4, {{"WERT", "N", 3}});
  // Creates the tables on the server and registers their structures in one call, from the
  // description in memory; no rows of the system tables were written for either data type.
  FDB->MEASUREMENTS_CheckDataTypeStructures(*sdm);
  FDB->MEASUREMENTS_CheckDataTypeStructures(*ldm);
  // The small model has the two TAB tables, the large one a table each for VAL, TXT and DAT.
  for (const char* t : {"SDMTAB01", "SDMTAB02", "LDMVAL01", "LDMTXT01", "LDMDAT01"}) {
    EXPECT_TRUE(Link().QXO_TableExists("QUARLO_MES_" + QLatin1String(t))) << t;
    const TGClass_TableStructure* s = FDB->DatabaseStructures()->TableStructureByDescriptor(QLatin1String(t));
    ASSERT_TRUE(s) << t;
    EXPECT_EQ(s->TableType(), 17) << t;
    EXPECT_TRUE(FDB->DatabaseStructures()->StructureChecked(QLatin1String(t))) << t;
  }
  // In the small model every parameter is a column of TAB01, the text parameter BEM included.
  EXPECT_TRUE(FDB->DatabaseStructures()->TableStructureByDescriptor("SDMTAB01")->FieldDefs()->HasField("BEM"));
  EXPECT_FALSE(Link().QXO_TableExists("QUARLO_MES_SDMVAL01"));
  EXPECT_FALSE(Link().QXO_TableExists("QUARLO_MES_LDMTAB01"));

  // Checked: a table dropped behind the database's back is not looked at again ...
  Plain("DROP TABLE QUARLO_MES_SDMTAB02");
  // The structure is marked as checked, so the call returns without asking the server. Code that
  // drops or changes such a table has to remove its structure as well, or the loss goes unnoticed
  // until the next load.
  FDB->MEASUREMENTS_CheckDataTypeStructures(*sdm);
  EXPECT_FALSE(Link().QXO_TableExists("QUARLO_MES_SDMTAB02"));
  // ... until the next load removes the structures of the data-type tables.
  FDB->MEASUREMENTS_LoadSystemData();
  EXPECT_FALSE(FDB->DatabaseStructures()->HasTable(QStringLiteral("SDMTAB01")));
  // SDM was never stored, so the load has removed it from the description and it has to be made
  // again.
  sdm = DataType("SDM", 0, {{"CL", "N", 1}, {"BEM", "C", 2}});
  FDB->MEASUREMENTS_CheckDataTypeStructures(*sdm);
  EXPECT_TRUE(Link().QXO_TableExists("QUARLO_MES_SDMTAB02"));
  // Structures of data types the description does not have go.
  FDB->MEASUREMENTS_RemoveUselessStructures();
  // SDM is still in the description, so its structure is in use and stays.
  EXPECT_TRUE(FDB->DatabaseStructures()->HasTable(QStringLiteral("SDMTAB01")));
  Description().DATATYPE_COMPLEX_DeleteDataType(QStringLiteral("SDM"));
  FDB->MEASUREMENTS_RemoveUselessStructures();
  EXPECT_FALSE(FDB->DatabaseStructures()->HasTable(QStringLiteral("SDMTAB01")));
  // MESREG belongs to no single data type and has to stay when the tables of one are removed.
  EXPECT_TRUE(FDB->DatabaseStructures()->HasTable(QStringLiteral("MESREG")));
}

TEST_P(LiveMeasurements, AnOlderValueTableWithoutTheCommentColumnIsTakenAsItIs) {
  // The name is that of the second table of the data type OLD, so the check finds it in place and
  // creates only what is missing beside it.
  Plain("CREATE TABLE QUARLO_MES_OLDTAB02 (INVID VARCHAR(16), SMPID INTEGER, PARAM_DESC VARCHAR(8), MESCHAR VARCHAR(1), "
        "MESVALUE DOUBLE PRECISION, MESUNIT VARCHAR(15), MESSENSIB DOUBLE PRECISION, METHODID INTEGER, MESOPT INTEGER, "
        "MESSIGNIF VARCHAR(10))");
  FDB->MEASUREMENTS_LoadSystemData();
  TGClass_MeasurementDataType* old = DataType("OLD", 0, {{"CL", "N", 1}});
  FDB->MEASUREMENTS_CheckDataTypeStructures(*old);
  const TGClass_TableStructure* s = FDB->DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("OLDTAB02"));
  ASSERT_TRUE(s);
  // The structure follows the real table. Listing a column the server does not have would make
  // every statement that names all fields fail.
  EXPECT_FALSE(s->FieldDefs()->HasField(QStringLiteral("MESCOMMENT")));
  EXPECT_TRUE(s->FieldDefs()->HasField(QStringLiteral("MESVALUE")));
  EXPECT_FALSE(Link().QXO_FieldExists(QStringLiteral("QUARLO_MES_OLDTAB02"), QStringLiteral("MESCOMMENT")));
  // The shorter table counts as checked, so it is not compared again before the next load.
  EXPECT_TRUE(FDB->DatabaseStructures()->StructureChecked(QStringLiteral("OLDTAB02")));
  // A new table gets the comment column.
  TGClass_MeasurementDataType* fresh = DataType("NEW", 0, {{"CL", "N", 1}});
  FDB->MEASUREMENTS_CheckDataTypeStructures(*fresh);
  EXPECT_TRUE(Link().QXO_FieldExists(QStringLiteral("QUARLO_MES_NEWTAB02"), QStringLiteral("MESCOMMENT")));
}

// The tests run on each of the three servers; where their behaviour differs, the fixture or the
// test asks GetParam().
INSTANTIATE_TEST_SUITE_P(Servers, LiveMeasurements,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           // The server's name becomes the end of the test's name, so a failure
                           // shows at once where it happened.
                           return std::string(TestServerName(i.param));
                         });
}  // namespace
