// The measurement data of a project database, live on every test server: registered data
// types, counts, the tables of parameters and extended values, the sample-registry condition,
// the field positions of a large-data-model table, deletes by condition (sub data types
// first), moving measurements to another INVID, and the investigation types an object type
// offers for editing.
#include <gtest/gtest.h>

#include "LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParams.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MESEditInvType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_TableStructure.h"

namespace {
// Each test starts on a freshly prepared live database. The helpers split the work: DataType and
// ObjectType change only the description and the object type definitions in memory, while Registry
// writes a row. A test that inserts measurement rows must therefore first call
// MEASUREMENTS_CheckDataTypeStructures, which makes the tables of a described data type.
class LiveMeasurementData : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override { PrepareLive(true); }
  // A root data type (or, with AParent, a sub data type in AParent's first group) with one
  // parameter group of the given parameters (name, type letter, Param_ID).
  TGClass_MeasurementDataType* DataType(const QString& ADesc, quint32 AOptions,
                                        const QList<std::tuple<QString, QString, int>>& AParams,
                                        TGClass_MeasurementDataType* AParent = nullptr) {
    TGClass_MeasurementDataTypes* list = Description().DataTypes();
    if (AParent) {
      // The group G is created for the first sub data type only; later ones join it, so that all
      // sub data types of one parent are siblings.
      TGClass_MeasurementDataTypeGroups* groups = AParent->MeasurementDataTypeGroups();
      list = (groups->Count() ? groups->Group(0) : groups->AddGroup(QStringLiteral("G")))->MeasurementDataTypes();
    }
    TGClass_MeasurementDataType* d = list->AddDataType(ADesc);
    d->SetOptions(AOptions);
    TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
    for (const auto& [name, type, id] : AParams) {
      auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
      f->SetField_Name(name);
      f->SetField_Type(type);
      f->SetField_Len(type == QStringLiteral("C") ? 20 : 10);
      f->SetField_Grp(QStringLiteral("G01"));
      f->Field_LongLocalizeStrings()->SetupNew(name);
      // The number comes back in the rows of a large-model table: PARAM_DESC is the data type's
      // descriptor followed by the Param_ID in five digits. WERT of LDM with Param_ID 7 has its
      // values under LDM00007.
      f->SetParam_ID(id);
    }
    return d;
  }
  // An object type BOHRUNG whose tables name the investigation types, the first of table type 9.
  TGClass_TableStructure* ObjectType(const QStringList& AInvTypes) {
    TGClass_ObjectTypeDefinitions* defs = FDB->ObjectTypeDefinitions();
    QStringList tables;
    TGClass_TableStructure* first = nullptr;
    for (const QString& inv : AInvTypes) {
      const QString desc = QStringLiteral("BOH") + inv;
      TGClass_TableStructure* s = defs->AddCoreTableStructure(desc);
      // The first table gets type 9 and the others type 6. {"PRB", "UNK"} gives BOHPRB with type 9
      // and BOHUNK with type 6, and BOHPRB is returned. An empty list leaves an object type
      // without tables and returns null.
      s->Description()->SetTab_Type(first ? 6 : 9);
      s->Description()->SetTab_InvestigationType(inv);
      if (!first) first = s;
      tables << desc;
    }
    defs->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"))->SetCoreTableDescriptors(tables);
    return first;
  }
  // The texts go into the statement as they stand, so a caller must double quotes itself: X''Z is
  // stored as X'Z. The number is filled in first; the three texts then replace %2 to %4 in one
  // call, so that a percent sign inside one of them is not taken for a placeholder.
  void Registry(const QString& AINVID, int ASMPID, const QString& AInv, const QString& ADat) {
    Exec(QStringLiteral("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, INV_TYPE, DAT_TYPE) VALUES (%1, '%2', '%3', '%4')")
             .arg(ASMPID)
             .arg(AINVID, AInv, ADat));
  }
};

TEST_P(LiveMeasurementData, RegisteredDataTypesAndCountsBindTheirValues) {
  Exec("INSERT INTO QUARLO_SYS_DATTYPES (DAT_TYPE, DAT_NAME, DAT_OPT) VALUES ('X''Y', 'Quote', 0)");
  EXPECT_TRUE(FDB->MEASUREMENTS_DataTypeExist(QStringLiteral("X'Y")));
  EXPECT_FALSE(FDB->MEASUREMENTS_DataTypeExist(QStringLiteral("XYZ")));
  // The whole text has to be compared as one value. Were it pasted into the statement, its OR part
  // would be true for the row just inserted and the answer would be true.
  EXPECT_FALSE(FDB->MEASUREMENTS_DataTypeExist(QStringLiteral("X' OR '1'='1")));

  // Option 0 keeps the small data model, with one column per parameter in SDMTAB01. Option 4
  // selects the large one, with one row per value in tables split by value type, such as LDMVAL01
  // for numbers.
  TGClass_MeasurementDataType* sdm = DataType("SDM", 0, {{"CL", "N", 12}});
  TGClass_MeasurementDataType* ldm = DataType("LDM", 4, {{"WERT", "N", 7}, {"BEM", "C", 8}});
  FDB->MEASUREMENTS_CheckDataTypeStructures(*sdm);
  FDB->MEASUREMENTS_CheckDataTypeStructures(*ldm);
  Registry("P000010001000000", 1, "PRB", "SDM");
  Registry("P000010001000000", 2, "PRB", "SDM");
  Registry("P000010001000000", 3, "LOC", "SDM");
  Registry("P000010001000000", 4, "PRB", "LDM");
  // Three of the four registry rows belong to SDM, whatever their investigation type. With PRB as
  // a second condition the LOC row falls out and two remain.
  EXPECT_EQ(FDB->MEASUREMENTS_CountRecords(*sdm), 3);
  EXPECT_EQ(FDB->MEASUREMENTS_CountRecords(QStringLiteral("SDM"), QStringLiteral("PRB")), 2);
  EXPECT_EQ(FDB->MEASUREMENTS_CountRecords(QStringLiteral("SDM"), QStringLiteral("P' OR '1'='1")), 0);

  Exec("INSERT INTO QUARLO_MES_SDMTAB01 (INVID, SMPID, CL) VALUES ('P000010001000000', 1, 2.5)");
  Exec("INSERT INTO QUARLO_MES_SDMTAB01 (INVID, SMPID, CL) VALUES ('P000010001000000', 2, 3.5)");
  // This row leaves CL null. A count of values must pass over it, so three rows give a count of 2.
  Exec("INSERT INTO QUARLO_MES_SDMTAB01 (INVID, SMPID) VALUES ('P000010001000000', 3)");
  // In the large model the count goes by PARAM_DESC. Two rows carry LDM00007, the parameter WERT;
  // LDM00070 would belong to parameter 70 and must not be counted with it, although it shares the
  // first six characters.
  for (const char* p : {"LDM00007", "LDM00007", "LDM00070"})
    Exec(QStringLiteral("INSERT INTO QUARLO_MES_LDMVAL01 (INVID, SMPID, PARAM_DESC, MESVALUE) VALUES "
                        "('P000010001000000', 4, '%1', 1.0)")
             .arg(p));
  EXPECT_EQ(FDB->MEASUREMENTS_CountFieldValues(*sdm, QStringLiteral("CL")), 2);
  EXPECT_EQ(FDB->MEASUREMENTS_CountFieldValues(*ldm, QStringLiteral("WERT")), 2);
  EXPECT_EQ(FDB->MEASUREMENTS_CountFieldValues(*ldm, QStringLiteral("BEM")), 0);
  // Not a parameter: no statement, no count.
  EXPECT_EQ(FDB->MEASUREMENTS_CountFieldValues(*sdm, QStringLiteral("NONE")), 0);
}

TEST_P(LiveMeasurementData, ParametersAndExtendedValuesLieInTheTablesOfTheirDataModel) {
  TGClass_MeasurementDataType* sdm = DataType("SDM", 0, {{"CL", "N", 1}});
  TGClass_MeasurementDataType* ldm = DataType("LDM", 4, {{"W", "N", 2}});
  FDB->MEASUREMENTS_CheckDataTypeStructures(*sdm);
  FDB->MEASUREMENTS_CheckDataTypeStructures(*ldm);
  // One loose field serves all cases: only its type letter is changed, as the table depends on the
  // data type's model and that letter, not on a parameter the data type really has.
  auto field = TGClass_FieldDef::CreateRoot();
  const TGClass_TableStructures& structures = *FDB->DatabaseStructures();
  // ParamTable is the full name in the database, ExtTable the descriptor without the QUARLO_MES_
  // prefix, as the structures are looked up by descriptor.
  struct TCase {
    TGClass_MeasurementDataType* Type;
    char Letter;
    const char* ParamTable;
    const char* ExtTable;  // nullptr: none
  };
  // The small model keeps parameters of every type tested in TAB01 and extended values for N, C
  // and M in TAB02. The large model sends N to VAL01, C and M to TXT01, D and S to DAT01. D in the
  // small model and S in the large one have no table for extended values.
  const std::vector<TCase> cases = {
      {sdm, 'N', "QUARLO_MES_SDMTAB01", "SDMTAB02"}, {sdm, 'C', "QUARLO_MES_SDMTAB01", "SDMTAB02"},
      {sdm, 'M', "QUARLO_MES_SDMTAB01", "SDMTAB02"}, {sdm, 'D', "QUARLO_MES_SDMTAB01", nullptr},
      {ldm, 'N', "QUARLO_MES_LDMVAL01", "LDMVAL01"}, {ldm, 'C', "QUARLO_MES_LDMTXT01", "LDMTXT01"},
      {ldm, 'M', "QUARLO_MES_LDMTXT01", "LDMTXT01"}, {ldm, 'D', "QUARLO_MES_LDMDAT01", "LDMDAT01"},
      {ldm, 'S', "QUARLO_MES_LDMDAT01", nullptr},
  };
  for (const TCase& c : cases) {
    field->SetField_Type(QString(QChar::fromLatin1(c.Letter)));
    const std::string name = c.Type->Descriptor().toStdString() + " " + c.Letter;
    EXPECT_EQ(FDB->MEASUREMENTS_GetParamTableName(*c.Type, *field), QLatin1String(c.ParamTable)) << name;
    const TGClass_TableStructure* expected =
        c.ExtTable ? structures.TableStructureByDescriptor(QLatin1String(c.ExtTable)) : nullptr;
    // A structure that is not registered would make the expected pointer null, and a null result
    // would then pass as correct. The test stops here instead.
    if (c.ExtTable) { ASSERT_TRUE(expected) << name; }
    EXPECT_EQ(FDB->MEASUREMENTS_GetExtMesValStructure(*c.Type, QChar::fromLatin1(c.Letter)), expected) << name;
  }

  TMesValueExtensionItems items;
  // The same items object is filled twice, so the second call has to replace the positions of the
  // first. The value field differs by table: MESTEXT in LDMTXT01, MESVALUE in LDMVAL01. The
  // positions are compared with the registered field order, not with fixed numbers.
  FDB->MEASUREMENTS_CMD_LDMMapping(QStringLiteral("LDMTXT01"), items);
  const TGClass_FieldDefs* txt = structures.TableStructureByDescriptor(QStringLiteral("LDMTXT01"))->FieldDefs();
  EXPECT_EQ(items.VALUEIndex, txt->FindFieldIndex(QStringLiteral("MESTEXT")));
  EXPECT_EQ(items.PARAMDESCIndex, txt->FindFieldIndex(QStringLiteral("PARAM_DESC")));
  EXPECT_EQ(items.INVIDIndex, 0);
  FDB->MEASUREMENTS_CMD_LDMMapping(QStringLiteral("LDMVAL01"), items);
  EXPECT_EQ(items.VALUEIndex,
            structures.TableStructureByDescriptor(QStringLiteral("LDMVAL01"))->FieldDefs()->FindFieldIndex("MESVALUE"));
  // A table that was not checked is a clear error.
  EXPECT_THROW(FDB->MEASUREMENTS_CMD_LDMMapping(QStringLiteral("XXXVAL01"), items), EQuarloError);
}

TEST_P(LiveMeasurementData, TheSampleRegistryConditionJoinsTheDataTypeAndTheIDs) {
  struct TCase {
    const char* Name;
    QStringList IDs;
    quint8 Options;
    QString Expected;
  };
  const QString dat = QStringLiteral("(DAT_TYPE = 'X''Z')");
  // Without IDs the whole condition is empty, even the data type part. A first ID with a wildcard
  // becomes one LIKE and ends the list. Sixteen underscores fit any INVID of full length, so only
  // the data type part is left. INVIDs are quoted with inner quotes doubled, while sample IDs
  // stand as bare numbers.
  const std::vector<TCase> cases = {
      {"no IDs", {}, 0, QString()},
      {"two INVIDs", {"P00001", "P'2"}, 0, dat + " AND (INVID='P00001' OR INVID='P''2')"},
      {"a pattern, the rest unused", {"P0000100%", "P2"}, 0, dat + " AND (INVID LIKE 'P0000100%')"},
      {"16 wildcards", {"________________"}, 0, dat},
      {"sample IDs", {"1", "22"}, TGClass_Database::mlopt_LoadSMPIds, dat + " AND (SMPID=1 OR SMPID=22)"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FDB->MEASUREMENTS_GetIDConditionMESREG(c.IDs, QStringLiteral("X'Z"), c.Options), c.Expected) << c.Name;
  // A sample ID that is no number never reaches the condition.
  EXPECT_THROW(FDB->MEASUREMENTS_GetIDConditionMESREG({"1 OR 1=1"}, QStringLiteral("XYZ"),
                                                       TGClass_Database::mlopt_LoadSMPIds),
               EQuarloError);
  // The condition selects on the server.
  Registry("P000010001000000", 1, "PRB", "X''Z");
  Registry("P000010002000000", 2, "PRB", "X''Z");
  Registry("P000010001000000", 3, "PRB", "OTH");
  // Twelve fixed characters and four wildcards make up the sixteen of an INVID. Sample 1 fits;
  // sample 2 differs at the tenth character, 2 instead of 1; sample 3 has the right INVID but the
  // data type OTH.
  const QString w = FDB->MEASUREMENTS_GetIDConditionMESREG({"P00001000100____"}, QStringLiteral("X'Z"), 0);
  EXPECT_EQ(Values("SELECT SMPID FROM QUARLO_MES_MESREG WHERE " + w), QStringList{"1"});
}

TEST_P(LiveMeasurementData, DeletingByConditionTakesTheSubDataTypesFirst) {
  TGClass_MeasurementDataType* root = DataType("ROO", 0, {{"CL", "N", 1}});
  TGClass_MeasurementDataType* sub = DataType("SUB", 4, {{"W", "N", 2}}, root);
  // Only the sub data type's tables exist: the root's delete fails after the sub's went.
  FDB->MEASUREMENTS_CheckDataTypeStructures(*sub);
  Exec("INSERT INTO QUARLO_MES_SUBVAL01 (INVID, SMPID, PARAM_DESC) VALUES ('P000010007000000', 1, 'SUB00002')");
  Exec("INSERT INTO QUARLO_MES_SUBVAL01 (INVID, SMPID, PARAM_DESC) VALUES ('P000010008000000', 2, 'SUB00002')");
  // The pattern stands for P00001 followed by 7 in four digits and any ending. It takes
  // P000010007000000 and P000010007000001, but neither P000010008000000 nor P000010070000000.
  const QString where = QStringLiteral("INVID LIKE ") + Link().SQL_GetINVIDJoker(QStringLiteral("P00001"), 7);
  // ROOTAB01 does not exist yet, so the root's delete raises an error. The row of the sub data
  // type is gone all the same: this shows the order, and also that the earlier delete is not taken
  // back.
  EXPECT_THROW(FDB->MEASUREMENTS_ROOT_DeleteData(*root, where), EQuarloError);
  EXPECT_EQ(Values("SELECT INVID FROM QUARLO_MES_SUBVAL01"), QStringList{"P000010008000000"});

  FDB->MEASUREMENTS_CheckDataTypeStructures(*root);
  Exec("INSERT INTO QUARLO_MES_ROOTAB01 (INVID, SMPID, CL) VALUES ('P000010007000000', 3, 1.5)");
  FDB->MEASUREMENTS_ROOT_DeleteData(*root, where);
  EXPECT_TRUE(Values("SELECT INVID FROM QUARLO_MES_ROOTAB01").isEmpty());
  Registry("P000010007000001", 1, "PRB", "ROO");
  Registry("P000010070000000", 2, "PRB", "ROO");
  FDB->MEASUREMENTS_DeleteMESREGData(where);
  EXPECT_EQ(Values("SELECT INVID FROM QUARLO_MES_MESREG"), QStringList{"P000010070000000"});

  // An empty condition would take every row: refused. A table name must be an SQL name.
  TQXO_DF_ExecuteCommandSet set;
  EXPECT_THROW(FDB->MEASUREMENTS_CMD_DELETEWHERE(set, QStringLiteral("MESREG"), QString()), EQuarloError);
  EXPECT_THROW(FDB->MEASUREMENTS_CMD_DELETEWHERE(set, QStringLiteral("X;Y"), where), EQuarloError);
  // The bare name MESREG gets the QUARLO_MES_ prefix and the server's schema notation, and the
  // condition is appended unchanged. The expected text uses the link's own naming, so that it
  // holds on each server.
  TQXO_DF_ExecuteCommand* cmd = FDB->MEASUREMENTS_CMD_DELETEWHERE(set, QStringLiteral("MESREG"), where);
  EXPECT_EQ(cmd->SQLCmd, Link().QXO_GetSchemaTabName("QUARLO_MES_MESREG").prepend("DELETE FROM ") + " WHERE " + where);
}

TEST_P(LiveMeasurementData, MeasurementsMoveToAnotherINVIDInEveryTableOfTheObjectType) {
  TGClass_MeasurementDataType* root = DataType("ROO", 0, {{"CL", "N", 1}});
  TGClass_MeasurementDataType* sub = DataType("SUB", 4, {{"W", "N", 2}}, root);
  // The change of INVID finds its tables through this link: BOHRUNG has the table BOHPRB, that
  // names the investigation type PRB, and PRB lists ROO and SUB, hence ROOTAB01 and SUBVAL01. The
  // data types must be entered here or their tables would be passed over.
  TGClass_MeasurementInvType* inv = Description().InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg);
  inv->AddDataType(QStringLiteral("ROO"));
  inv->AddDataType(QStringLiteral("SUB"));
  FDB->MEASUREMENTS_CheckDataTypeStructures(*root);
  FDB->MEASUREMENTS_CheckDataTypeStructures(*sub);
  // The argument holds a single quote, while the inserts below write it doubled. Both mean the
  // same stored value, so the call has to do its own quoting to find the rows.
  const QString old = QStringLiteral("P'0001000100000");
  Registry("P''0001000100000", 1, "PRB", "ROO");
  Registry("P000010002000000", 2, "PRB", "ROO");
  Exec("INSERT INTO QUARLO_MES_ROOTAB01 (INVID, SMPID) VALUES ('P''0001000100000', 1)");
  Exec("INSERT INTO QUARLO_MES_SUBVAL01 (INVID, SMPID, PARAM_DESC) VALUES ('P''0001000100000', 1, 'SUB00002')");

  // An object type without data types changes nothing, not even the sample registry.
  FDB->MEASUREMENTS_ChangeINVID(QStringLiteral("BOHRUNG"), old, QStringLiteral("NEW"));
  EXPECT_EQ(Values("SELECT INVID FROM QUARLO_MES_MESREG ORDER BY SMPID"),
            QStringList({"P'0001000100000", "P000010002000000"}));

  ObjectType({"PRB"});
  // Sample 2 has another INVID and must keep it, which is why the registry is read in the order of
  // SMPID and both rows are compared.
  FDB->MEASUREMENTS_ChangeINVID(QStringLiteral("BOHRUNG"), old, QStringLiteral("P000090009000000"));
  EXPECT_EQ(Values("SELECT INVID FROM QUARLO_MES_MESREG ORDER BY SMPID"),
            QStringList({"P000090009000000", "P000010002000000"}));
  EXPECT_EQ(Values("SELECT INVID FROM QUARLO_MES_ROOTAB01"), QStringList{"P000090009000000"});
  EXPECT_EQ(Values("SELECT INVID FROM QUARLO_MES_SUBVAL01"), QStringList{"P000090009000000"});
}

TEST_P(LiveMeasurementData, AnObjectTypeOffersItsKnownInvestigationTypesAndTheSampleTypes) {
  TGClass_DictionaryRegistration* reg = CreateDictionaryRegistrationRoot();
  TGClass_DictionaryRegistrationItem* item = reg->AddRegistrationItem(QStringLiteral("PRBDIC"), QStringLiteral("Proben"),
                                                                      QString(), 0, 0);
  TGClass_Dictionary* dictionary = reg->AddLoadedDictionaryFor(*item);
  // The numbers have a gap on purpose of the check: 1, 2 and 5 must come back as sample type
  // numbers, which a running index of 1, 2 and 3 would not satisfy.
  for (const auto& [id, name] : QList<std::pair<quint32, QString>>{{1, "Bohrprobe"}, {2, "Sonderprobe"}, {5, "Kern"}}) {
    auto* t = AddItemOf<TGClass_DictionaryTypeParam>(dictionary->TypeParams());
    t->SetTypeID(id);
    t->SetTypeName(name);
  }
  for (const auto& [desc, kind] : QList<std::pair<QString, TMesPointRegType>>{
           {"PRB", mprt_PrbReg}, {"LOC", mprt_LocReg}, {"FIL", mprt_FilReg}}) {
    TGClass_MeasurementInvType* inv = Description().InvTypes()->AddInvType(desc, kind);
    inv->DisplayName_LocalizeStrings()->SetupNew(desc + QStringLiteral(" name"));
  }
  // UNK is no investigation type of the description; LOC is listed twice.
  TGClass_TableStructure* samples = ObjectType({"PRB", "UNK", "LOC", "LOC"});
  TGClass_FieldDef* sign = samples->FieldDefs()->AddTextFieldDef(QStringLiteral("ART"), 10);
  sign->SetField_Dic(QStringLiteral("PRBDIC"));
  sign->SetOption(FieldOpt::IsMesParamOffset, true);

  auto entries = TGClass_MESEditInvTypes::CreateRoot();
  FDB->MEASUREMENTS_GetInvTypes(QStringLiteral("BOHRUNG"), *entries);
  QStringList got;
  for (TGClass_MESEditInvType* e : ItemsOf<TGClass_MESEditInvType>(entries.get()))
    got << QStringLiteral("%1|%2|%3|%4|%5")
               .arg(e->InvTypeDesc(), e->InvTypeName())
               .arg(int(e->InvTypeRegType()))
               .arg(e->SampleTypeName())
               .arg(e->SampleTypeNumber());
  // PRB gives one entry without a sample type, with number 0, and then one for each dictionary
  // type. LOC appears once although listed twice, and before PRB although listed after it. UNK has
  // no investigation type and FIL has no table of the object type, so neither is offered.
  EXPECT_EQ(got, QStringList({"LOC|LOC name|1||0", "PRB|PRB name|3||0", "PRB|PRB name|3|Bohrprobe|1",
                              "PRB|PRB name|3|Sonderprobe|2", "PRB|PRB name|3|Kern|5"}));
  // The registration root outlives the test unless it is freed here. The checks above are EXPECTs,
  // which go on after a failed comparison, so this line is still reached.
  FreeDictionaryRegistrationRoot();
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveMeasurementData,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           // The text becomes the suffix of the test name. GoogleTest needs it to
                           // be unique within the suite and made of letters, digits and
                           // underscores only.
                           return std::string(TestServerName(i.param));
                         });
}  // namespace
