// Which measurement data types a project database holds as the system or another database
// gives them, live on every test server: the update of a complex data type to the system's
// (and its undo where the server commits DDL at once), merging the data types of another
// database by their options and group GUIDs, the system data types of a library object type,
// and the units the data types' parameters take from the system.
#include <gtest/gtest.h>

#include "LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"

namespace {
// RELAT_TYP 3 marks the row of a sub data type; the root's own row has 1 and a group's row has 2,
// so neither shows up in the result. The order by name makes the list independent of the order of
// writing.
const char* const kSubRelations = "SELECT RELAT_NAME FROM QUARLO_SYS_DATRELAT WHERE RELAT_TYP = 3 ORDER BY RELAT_NAME";

// ErrorLinesToStrings appends to the list it is given. The tests here look at the last line, where
// the message that names the updated root data type stands, after the lines of its cause.
QStringList Lines(const std::exception& e) {
  QStringList lines;
  ErrorLinesToStrings(e, lines);
  return lines;
}

// A data type with one parameter group "G01" and numeric (or, with AUnits, unit-carrying)
// parameters in the list of ATarget.
TGClass_MeasurementDataType* AddType(TGClass_MeasurementDataTypes& ATarget, const QString& ADesc, quint32 AOptions,
                                     const QStringList& ANames) {
  TGClass_MeasurementDataType* d = ATarget.AddDataType(ADesc);
  // The options choose the storage model: with 0 the data type gets the tables TAB01 and TAB02,
  // with 4 the tables VAL01, TXT01 and DAT01. The table names the tests expect follow from this
  // argument.
  d->SetOptions(AOptions);
  d->DisplayName_LocalizeStrings()->SetupNew(ADesc + QStringLiteral(" name"));
  // AddParam appends to Group(0), so this one group has to exist before it is called, even when
  // ANames is empty.
  TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
  g->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Gruppe"));
  int n = 0;
  for (const QString& name : ANames) {
    auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
    f->SetField_Name(name);
    f->SetField_Type(QStringLiteral("N"));
    f->SetField_Len(10);
    f->SetField_Dec(2);
    // The position is taken before n is raised, the identifier after it: {"A", "B", "C"} gives the
    // positions 0, 1, 2 and the Param_IDs 50001, 50002, 50003. The identifiers start again for
    // each data type, so PROO and PSUA both have 50001.
    f->SetField_Cnt(n);
    f->SetField_Grp(QStringLiteral("G01"));
    f->Field_LongLocalizeStrings()->SetupNew(name);
    f->SetParam_ID(50000 + ++n);
  }
  return d;
}
// Gives an existing data type one more parameter after it was copied into the database, which is
// how a test makes something new for the next update. AType must come from AddType, as its
// Group(0) is used without a check.
TGClass_MeasurementDataType* AddParam(TGClass_MeasurementDataType& AType, const QString& AName) {
  TGClass_MeasurementParameterGroup* g = AType.MeasurementParameterGroups()->Group(0);
  auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
  f->SetField_Name(AName);
  f->SetField_Type(QStringLiteral("N"));
  f->SetField_Len(10);
  f->SetField_Dec(2);
  // The new definition is already counted here, so one is taken off: the second parameter of a
  // group gets the position 1.
  f->SetField_Cnt(qint32(g->ParamDefs()->Count()) - 1);
  f->SetField_Grp(QStringLiteral("G01"));
  f->Field_LongLocalizeStrings()->SetupNew(AName);
  // A base of its own keeps these identifiers away from those of AddType: a second parameter gets
  // 50102, while the first one has 50001.
  f->SetParam_ID(50100 + qint32(g->ParamDefs()->Count()));
  return &AType;
}
// A fixed GUID makes the group recognisable in two descriptions. In the merge test "G-1" is
// already in the database and only its content is compared, while "G-2" is new and comes as a
// whole.
TGClass_MeasurementDataTypeGroup* Group(TGClass_MeasurementDataType& ARoot, const QString& AGUID) {
  TGClass_MeasurementDataTypeGroup* g = ARoot.MeasurementDataTypeGroups()->AddGroup(QStringLiteral("Gruppe ") + AGUID);
  g->SetGUID(AGUID);
  return g;
}

// Works with up to three descriptions: the system's in FSystem, the database's own behind FDB, and
// in some tests one built as another database's. Tests change the first or the third and then look
// at the second, at the system tables and at the real tables.
class LiveMeasurementTypes : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override {
    PrepareLive(true);
    // A skip or a fatal failure inside PrepareLive only leaves that function, so it has to be
    // asked for here; otherwise the set-up would go on without a database.
    if (IsSkipped() || HasFatalFailure()) return;
    FSystem = CreateSystemMeasurementDescription();
    // The investigation type is there from the start, so ListInPRB finds it in the system's
    // description and has to create it only in others.
    FSystem->InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg);
  }
  // GoogleTest calls this even when SetUp was skipped or failed, so the calls also run with
  // FSystem still null. The system's descriptions are shared state outside the fixture; freeing
  // them keeps the data types of one test out of the next.
  void TearDown() override {
    FreeSystemMeasurementDescription();
    FreeSystemObjectTypeDefinitions();
    CloseLive();
  }
  // Asks the server itself, not the structures FDB keeps in memory, so a table counts only when it
  // was really created. ATable is the name without its prefix, as in "ROOTAB01".
  bool Exists(const QString& ATable) { return Link().QXO_TableExists(QStringLiteral("QUARLO_MES_") + ATable); }
  bool HasColumn(const QString& ATable, const QString& AColumn) {
    return Link().QXO_FieldExists(QStringLiteral("QUARLO_MES_") + ATable, AColumn);
  }
  // Only %1 is replaced; the second percent sign stays as the wildcard. "SUA" becomes LIKE 'SUA%'
  // and finds the rows whose TAB_DESC is the descriptor followed by the parameter's number. The
  // names come back sorted, so NEUA stands before PSUA.
  QStringList Params(const QString& ADesc) {
    return Values(QStringLiteral("SELECT FIELD_NAME FROM QUARLO_SYS_MESSTRS WHERE TAB_DESC LIKE '%1%' ORDER BY FIELD_NAME")
                      .arg(ADesc));
  }
  // Reads the description in memory, root included. To check what the tables hold, call
  // MEASUREMENTS_LoadSystemData first.
  QStringList Tree(const QString& ARoot) {
    QStringList list;
    // An unknown root gives an empty list, so a missing data type shows as a failed comparison and
    // not as a crash.
    if (TGClass_MeasurementDataType* d = FDB->MeasurementDescription()->DATATYPE_ROOT_FindDataType(ARoot))
      d->INFO_COMPLEX_GetDescriptors(list, true);
    return list;
  }
  // May be called again for data types added later: descriptors already listed are left alone, so
  // each stands in the list once.
  void ListInPRB(TGClass_MeasurementDescription& ADescription, const QStringList& ADescs) {
    TGClass_MeasurementInvType* inv = ADescription.InvTypes()->FindInvType(QStringLiteral("PRB"));
    if (!inv) inv = ADescription.InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg);
    for (const QString& d : ADescs)
      if (!inv->HasDataType(d)) inv->AddDataType(d);
  }
  // The system's root ROO with the sub data type SUA in the group "G-1", copied into the database.
  TGClass_MeasurementDataType* SystemRootInDatabase() {
    // The returned root belongs to the system's description, not to the database's. Whatever a
    // test adds to it after the copy below is what the database lacks.
    TGClass_MeasurementDataType* root = AddType(*FSystem->DataTypes(), QStringLiteral("ROO"), 0, {"PROO"});
    AddType(*Group(*root, QStringLiteral("G-1"))->MeasurementDataTypes(), QStringLiteral("SUA"), 0, {"PSUA"});
    ListInPRB(*FSystem, {"ROO", "SUA"});
    // The database takes a copy here, so the order matters: a parameter added before this line
    // would already be in the database and the update would find nothing new. ASSERT_TRUE cannot
    // be used in a function that returns a value.
    EXPECT_TRUE(FDB->MEASUREMENTS_ROOT_AddDataType(*root, 0, {"PRB"}, nullptr));
    return root;
  }

  // Created in SetUp and freed through FreeSystemMeasurementDescription, so neither this pointer
  // nor the data types taken from it may be used after TearDown.
  TGClass_MeasurementDescription* FSystem = nullptr;
};

TEST_P(LiveMeasurementTypes, AComplexDataTypeGetsTheSystemsNewSubDataTypesAndParameters) {
  TGClass_MeasurementDataType* root = SystemRootInDatabase();
  // Group(0) is the group "G-1" that SystemRootInDatabase made.
  TGClass_MeasurementDataTypeGroup* g = root->MeasurementDataTypeGroups()->Group(0);
  AddParam(*g->MeasurementDataTypes()->FindDataType(QStringLiteral("SUA")), QStringLiteral("NEUA"));
  // Option 4 makes SUB differ from SUA in its storage, so the update has to create the three
  // tables checked further down.
  AddType(*g->MeasurementDataTypes(), QStringLiteral("SUB"), 4, {"PSUB"});
  AddParam(*root, QStringLiteral("NEUR"));
  ListInPRB(*FSystem, {"SUB"});

  // One call has to bring three kinds of change: a column for the root, a column for an existing
  // sub data type, and a sub data type with its tables, parameter rows and relation row.
  FDB->MEASUREMENTS_ExtendDataTypeCOMPLEX(QStringLiteral("ROO"));
  EXPECT_EQ(Tree("ROO"), QStringList({"ROO", "SUA", "SUB"}));
  EXPECT_TRUE(HasColumn(QStringLiteral("ROOTAB01"), QStringLiteral("NEUR")));
  EXPECT_TRUE(HasColumn(QStringLiteral("SUATAB01"), QStringLiteral("NEUA")));
  for (const char* t : {"SUBVAL01", "SUBTXT01", "SUBDAT01"}) EXPECT_TRUE(Exists(QLatin1String(t))) << t;
  EXPECT_EQ(Params("SUA"), QStringList({"NEUA", "PSUA"}));
  EXPECT_EQ(Params("SUB"), QStringList{"PSUB"});
  EXPECT_EQ(Values(kSubRelations), QStringList({"SUA", "SUB"}));
  // The database's own numbering: above every parameter it had, not the system's.
  const TGClass_FieldDef* neu =
      FDB->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType("SUA")->MESPARAM_DATTYPE_FindFieldDef("NEUA");
  // Fatal, because the next lines read through the pointer.
  ASSERT_TRUE(neu);
  // In the system NEUA has 50102, the base 50100 plus two parameters in the group. The database
  // must give a number of its own.
  EXPECT_NE(neu->Param_ID(), FSystem->DATATYPE_COMPLEX_FindDataType("SUA")->MESPARAM_DATTYPE_FindFieldDef("NEUA")->Param_ID());
  EXPECT_GT(neu->Param_ID(),
            FDB->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType("SUA")->MESPARAM_DATTYPE_FindFieldDef("PSUA")->Param_ID());
  // Read back, the same tree.
  FDB->MEASUREMENTS_LoadSystemData();
  // After the load the tree comes from the system tables, so this shows that the relation rows
  // were written and not only the description changed.
  EXPECT_EQ(Tree("ROO"), QStringList({"ROO", "SUA", "SUB"}));
}

TEST_P(LiveMeasurementTypes, AFailedComplexUpdateTakesBackWhatItCreatedAndAdded) {
  TGClass_MeasurementDataType* root = SystemRootInDatabase();
  TGClass_MeasurementDataTypeGroup* g = root->MeasurementDataTypeGroups()->Group(0);
  AddParam(*g->MeasurementDataTypes()->FindDataType(QStringLiteral("SUA")), QStringLiteral("NEUA"));
  // SUC stands before SUD, the one that is going to fail, so that there is finished work to take
  // back when the error comes.
  AddType(*g->MeasurementDataTypes(), QStringLiteral("SUC"), 0, {"PSUC"});
  AddType(*g->MeasurementDataTypes(), QStringLiteral("SUD"), 4, {"PSUD"});
  ListInPRB(*FSystem, {"SUC", "SUD"});
  // Taken before the update, as the state the relation rows have to return to.
  const QStringList relations = Values(kSubRelations);
  // The last of the new sub data types cannot get its tables.
  Plain("CREATE TABLE QUARLO_MES_SUDTXT01 (OTHER INTEGER)");
  try {
    FDB->MEASUREMENTS_ExtendDataTypeCOMPLEX(QStringLiteral("ROO"));
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    // The root's descriptor is in the message although the table in the way belongs to SUD.
    EXPECT_EQ(Lines(e).last(), ResStrFmt(10575, {QStringLiteral("ROO")}));
    EXPECT_EQ(e.ErrorCategorie(), EC_DataStructureError);
  }
  for (const char* t : {"SUCTAB01", "SUCTAB02", "SUDVAL01", "SUDDAT01"}) EXPECT_FALSE(Exists(QLatin1String(t))) << t;
  // The table planted by the test was not created by the update, so the undo must leave it.
  // Dropping every table of SUD by name would destroy data that was there before.
  EXPECT_TRUE(Exists(QStringLiteral("SUDTXT01")));
  EXPECT_FALSE(HasColumn(QStringLiteral("SUATAB01"), QStringLiteral("NEUA")));
  EXPECT_EQ(Params("SUA"), QStringList{"PSUA"});
  EXPECT_TRUE(Params("SUC").isEmpty());
  EXPECT_FALSE(Values("SELECT DAT_TYPE FROM QUARLO_SYS_DATTYPES").contains(QStringLiteral("SUC")));
  EXPECT_EQ(Values(kSubRelations), relations);
  EXPECT_EQ(relations, QStringList{"SUA"});
  // The description in memory has to go back together with the tables; otherwise a later update
  // would take SUC and the parameter NEUA for present and never create them.
  EXPECT_EQ(Tree("ROO"), QStringList({"ROO", "SUA"}));
  EXPECT_FALSE(FDB->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType("SUA")->MESPARAM_DATTYPE_HasField("NEUA"));

  // A sub data type the system does not know: 10574, nothing of the tree changes.
  Plain("DROP TABLE QUARLO_MES_SUDTXT01");
  // The table in the way is gone, so SUX alone can stop this update. It is added to the database's
  // description in memory only.
  TGClass_MeasurementDataType* mine = FDB->MeasurementDescription()->DATATYPE_ROOT_FindDataType("ROO");
  AddType(*mine->MeasurementDataTypeGroups()->Group(0)->MeasurementDataTypes(), QStringLiteral("SUX"), 0, {"PSUX"});
  try {
    FDB->MEASUREMENTS_ExtendDataTypeCOMPLEX(QStringLiteral("ROO"));
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(Lines(e).last(), ResStrFmt(10574, {QStringLiteral("ROO")}));
  }
  // SUC is still new in the system and could be created now, so its missing table shows that the
  // refusal covers the whole tree.
  EXPECT_FALSE(Exists(QStringLiteral("SUCTAB01")));
}

// Inside a transaction of the caller (the object-type update runs all its updates in one),
// the update is a part of it: a good one is undone with the caller's rollback, a failed one
// undoes only itself and the caller's earlier work stays for its commit. MariaDB commits
// DDL at once; there the update opens no transaction of its own.
TEST_P(LiveMeasurementTypes, AnUpdateInsideTheCallersTransactionIsAPartOfIt) {
  if (GetParam() == TTestServer::MariaDB) GTEST_SKIP() << "MariaDB commits DDL at once";
  TGClass_MeasurementDataType* root = SystemRootInDatabase();
  TGClass_MeasurementDataTypeGroup* g = root->MeasurementDataTypeGroups()->Group(0);
  AddType(*g->MeasurementDataTypes(), QStringLiteral("SUB"), 4, {"PSUB"});
  ListInPRB(*FSystem, {"SUB"});
  // The marker table is made before the transaction begins, so the rollback can take back only its
  // row.
  Plain("CREATE TABLE QUARLO_MARK (ID INTEGER)");
  Link().QXO_BeginTransaction();
  Plain("INSERT INTO QUARLO_MARK (ID) VALUES (1)");
  FDB->MEASUREMENTS_ExtendDataTypeCOMPLEX(QStringLiteral("ROO"));
  EXPECT_TRUE(Link().InTransaction()) << "the update ended the caller's transaction";
  EXPECT_TRUE(Exists(QStringLiteral("SUBVAL01")));
  // SQLite and PostgreSQL undo CREATE TABLE with the transaction, so the tables of SUB must vanish
  // along with the marker row.
  Link().QXO_RollbackTransaction();
  EXPECT_FALSE(Exists(QStringLiteral("SUBVAL01")));
  EXPECT_TRUE(Values("SELECT ID FROM QUARLO_MARK").isEmpty());
  EXPECT_FALSE(Values("SELECT DAT_TYPE FROM QUARLO_SYS_DATTYPES").contains(QStringLiteral("SUB")));

  // A failed update (its tables cannot be made) inside the caller's transaction.
  FDB->MEASUREMENTS_LoadSystemData();
  // The load before this line puts the description back in step with the tables after the
  // rollback. The table made here then keeps SUB from getting its own.
  Plain("CREATE TABLE QUARLO_MES_SUBTXT01 (OTHER INTEGER)");
  Link().QXO_BeginTransaction();
  Plain("INSERT INTO QUARLO_MARK (ID) VALUES (2)");
  EXPECT_THROW(FDB->MEASUREMENTS_ExtendDataTypeCOMPLEX(QStringLiteral("ROO")), EQuarloError);
  ASSERT_TRUE(Link().InTransaction());
  Link().QXO_CommitTransaction();
  // On PostgreSQL a failed statement blocks the transaction until it goes back to a savepoint, and
  // a commit in that state is a rollback. Row 2 can therefore be here only if the update undid its
  // own part alone. Row 1 went with the first rollback.
  EXPECT_EQ(Values("SELECT ID FROM QUARLO_MARK"), QStringList{"2"});
  EXPECT_FALSE(Exists(QStringLiteral("SUBVAL01")));
  EXPECT_EQ(Tree("ROO"), QStringList({"ROO", "SUA"}));
}

TEST_P(LiveMeasurementTypes, DataTypesOfAnotherDatabaseAreMergedAsTheOptionsSay) {
  // The other database's description.
  auto source = TGClass_MeasurementDescription::CreateRoot();
  TGClass_MeasurementDataType* root = AddType(*source->DataTypes(), QStringLiteral("ROO"), 0, {"PROO"});
  TGClass_MeasurementDataType* sua =
      AddType(*Group(*root, QStringLiteral("G-1"))->MeasurementDataTypes(), QStringLiteral("SUA"), 0, {"PSUA"});
  // MIS is a root of its own beside ROO. Only ROO is copied into the database below, so MIS is the
  // missing data type of the first three merges.
  TGClass_MeasurementDataType* missing = AddType(*source->DataTypes(), QStringLiteral("MIS"), 0, {"PMIS"});
  ListInPRB(*source, {"ROO", "SUA", "MIS"});
  ASSERT_TRUE(FDB->MEASUREMENTS_ROOT_AddDataType(*root, 0, {"PRB"}, nullptr));

  // A missing data type: added only when asked for and empty ones are not skipped.
  FDB->MEASUREMENTS_ExtendDataTypeFromSource(
      *missing, {"PRB"}, MeasurementOption_AddMissingDataTypes | MeasurementOption_SkipEmptyDataTypes);
  // With both options set the skip wins over the add, and neither the description nor the server
  // gets anything.
  EXPECT_FALSE(FDB->MeasurementDescription()->DATATYPE_ROOT_FindDataType("MIS"));
  EXPECT_FALSE(Exists(QStringLiteral("MISTAB01")));
  FDB->MEASUREMENTS_ExtendDataTypeFromSource(*missing, {"PRB"}, 0);
  EXPECT_FALSE(FDB->MeasurementDescription()->DATATYPE_ROOT_FindDataType("MIS"));
  FDB->MEASUREMENTS_ExtendDataTypeFromSource(*missing, {"PRB"}, MeasurementOption_AddMissingDataTypes);
  EXPECT_TRUE(FDB->MeasurementDescription()->DATATYPE_ROOT_FindDataType("MIS"));
  EXPECT_TRUE(Exists(QStringLiteral("MISTAB01")));

  // New parameters: sub data types always get them, the root only when asked for.
  AddParam(*root, QStringLiteral("NEUR"));
  AddParam(*sua, QStringLiteral("NEUA"));
  // A group the database lacks comes with its sub data types.
  AddType(*Group(*root, QStringLiteral("G-2"))->MeasurementDataTypes(), QStringLiteral("SUN"), 4, {"PSUN"});
  ListInPRB(*source, {"SUN"});
  // The option for missing parameters is left out on purpose: NEUR has to stay away from the root
  // while SUA still gets NEUA and the group "G-2" brings SUN.
  FDB->MEASUREMENTS_ExtendDataTypeFromSource(*root, {"PRB"}, MeasurementOption_AddMissingDataTypes);
  EXPECT_FALSE(HasColumn(QStringLiteral("ROOTAB01"), QStringLiteral("NEUR")));
  EXPECT_EQ(Params("ROO"), QStringList{"PROO"});
  EXPECT_TRUE(HasColumn(QStringLiteral("SUATAB01"), QStringLiteral("NEUA")));
  EXPECT_EQ(Params("SUA"), QStringList({"NEUA", "PSUA"}));
  EXPECT_TRUE(Exists(QStringLiteral("SUNVAL01")));
  EXPECT_EQ(Tree("ROO"), QStringList({"ROO", "SUA", "SUN"}));
  EXPECT_EQ(Values(kSubRelations), QStringList({"SUA", "SUN"}));

  // Now only the parameter option is set, and the same source adds the one thing that was still
  // missing, the root's NEUR.
  FDB->MEASUREMENTS_ExtendDataTypeFromSource(*root, {"PRB"}, MeasurementOption_AddMissingMesParameters);
  EXPECT_TRUE(HasColumn(QStringLiteral("ROOTAB01"), QStringLiteral("NEUR")));
  EXPECT_EQ(Params("ROO"), QStringList({"NEUR", "PROO"}));
  FDB->MEASUREMENTS_LoadSystemData();
  EXPECT_EQ(Tree("ROO"), QStringList({"ROO", "SUA", "SUN"}));
}

TEST_P(LiveMeasurementTypes, ALibraryObjectTypesSystemDataTypesAreAddedAndUpdated) {
  TGClass_ObjectTypeDefinitions* library = CreateSystemObjectTypeDefinitions();
  TGClass_ObjectType* type = library->GetObjectTypes()->AddObjectType(QStringLiteral("BOHR"));
  // The library names the data type by its descriptor only; its definition is taken from the
  // system's description filled below.
  type->SystemDataTypes()->AddString(QStringLiteral("ROO"));
  TGClass_MeasurementDataType* root = AddType(*FSystem->DataTypes(), QStringLiteral("ROO"), 0, {"PROO"});
  ListInPRB(*FSystem, {"ROO"});

  FDB->OBJECTTYPE_UpdateSystemDataTypes(*type);
  EXPECT_TRUE(Exists(QStringLiteral("ROOTAB01")));
  EXPECT_EQ(Params("ROO"), QStringList{"PROO"});

  // The database's own parameter stays when the library's new one comes.
  auto other = TGClass_MeasurementDescription::CreateRoot();
  // Stands for a parameter the users of the database added themselves. The data type comes from a
  // third description, so the system's ROO never has OWN.
  FDB->MEASUREMENTS_ExtendDataType(*AddType(*other->DataTypes(), QStringLiteral("ROO"), 0, {"OWN"}), nullptr);
  AddParam(*root, QStringLiteral("NEU"));
  FDB->OBJECTTYPE_UpdateSystemDataTypes(*type);
  EXPECT_TRUE(HasColumn(QStringLiteral("ROOTAB01"), QStringLiteral("NEU")));
  EXPECT_EQ(Params("ROO"), QStringList({"NEU", "OWN", "PROO"}));
  TGClass_MeasurementDataType* mine = FDB->MeasurementDescription()->DATATYPE_ROOT_FindDataType("ROO");
  EXPECT_TRUE(mine->MESPARAM_DATTYPE_HasField(QStringLiteral("OWN")));
  EXPECT_NE(mine->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("NEU"))->Param_ID(),
            root->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("NEU"))->Param_ID());
  // Nothing new: nothing written.
  Plain("DELETE FROM QUARLO_SYS_MESSTRS WHERE FIELD_NAME = 'OWN'");
  // OWN was deleted from the table but is still in the description. An update that wrote the
  // parameter rows again would bring it back, so its absence afterwards shows that nothing was
  // written.
  FDB->OBJECTTYPE_UpdateSystemDataTypes(*type);
  EXPECT_EQ(Params("ROO"), QStringList({"NEU", "PROO"}));
}

TEST_P(LiveMeasurementTypes, ARegisteredObjectTypeBringsItsSystemDataTypes) {
  TGClass_ObjectTypeDefinitions* library = CreateSystemObjectTypeDefinitions();
  TGClass_TableStructure* s = library->AddCoreTableStructure(QStringLiteral("BOH1"));
  s->Description()->SetTab_Type(17);
  s->Description()->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Table BOH1"));
  s->FieldDefs()->AddTextFieldDef(QStringLiteral("ART"), 20, QStringLiteral("Art"));
  TGClass_ObjectType* type = library->GetObjectTypes()->AddObjectType(QStringLiteral("BOHR"));
  type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Bohrung"));
  type->SetCoreTableDescriptors({QStringLiteral("BOH1")});
  type->SystemDataTypes()->AddString(QStringLiteral("ROO"));
  // NON has no definition in the system's description. Registering must pass over it without an
  // error, and the list of stored data types below holds ROO alone.
  type->SystemDataTypes()->AddString(QStringLiteral("NON"));
  AddType(*FSystem->DataTypes(), QStringLiteral("ROO"), 0, {"PROO"});
  ListInPRB(*FSystem, {"ROO"});
  ASSERT_TRUE(FDB->OBJECTTYPE_Register(QStringLiteral("BOHR"), nullptr, otrop_WithoutLoadingDictionaries, {}, {}));
  EXPECT_EQ(Values("SELECT GEN_DESC FROM QUARLO_SYS_LOCTYPES"), QStringList{"BOHR"});
  EXPECT_TRUE(Exists(QStringLiteral("ROOTAB01")));
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_SYS_DATTYPES"), QStringList{"ROO"});
  // Read back from the system tables.
  EXPECT_TRUE(FDB->MeasurementDescription()->DATATYPE_ROOT_FindDataType("ROO"));
}

TEST_P(LiveMeasurementTypes, ANewObjectGetsTheAutomaticDataTypesOfItsTypeAndTheLinkedOnes) {
  TGClass_ObjectTypeDefinitions* library = CreateSystemObjectTypeDefinitions();
  TGClass_TableStructure* s = library->AddCoreTableStructure(QStringLiteral("BOH1"));
  s->Description()->SetTab_Type(9);
  // The table's investigation type links the object type to the data types: those listed under PRB
  // are the candidates.
  s->Description()->SetTab_InvestigationType(QStringLiteral("PRB"));
  library->GetObjectTypes()->AddObjectType(QStringLiteral("BOHR"))->SetCoreTableDescriptors({QStringLiteral("BOH1")});
  // AutoCreate: whole; a standard programme: its fields; neither: not at all.
  AddType(*FSystem->DataTypes(), QStringLiteral("AUT"), 1u << 20, {"A1", "A2"});
  TGClass_MeasurementDataType* prg = AddType(*FSystem->DataTypes(), QStringLiteral("PRG"), 0, {"P1", "P2"});
  TGClass_MesProgram* standard = prg->MesPrograms()->AddProgram(QStringLiteral("Standard"));
  standard->SetStandard(true);
  // Only P2 is in the standard programme, so the database's PRG must come without P1.
  standard->AddList({QStringLiteral("P2")});
  AddType(*FSystem->DataTypes(), QStringLiteral("NOP"), 0, {"N1"});
  ListInPRB(*FSystem, {"AUT", "PRG", "NOP"});

  FDB->MEASUREMENTS_AddLinkedObjectTypesMesProgDataTypes(QStringLiteral("BOHR"));
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_SYS_DATTYPES ORDER BY DAT_TYPE"), QStringList({"AUT", "PRG"}));
  EXPECT_EQ(Params("AUT"), QStringList({"A1", "A2"}));
  EXPECT_EQ(Params("PRG"), QStringList{"P2"});
  EXPECT_FALSE(Exists(QStringLiteral("NOPTAB01")));
  // A second new object: nothing more.
  FDB->MEASUREMENTS_AddLinkedObjectTypesMesProgDataTypes(QStringLiteral("BOHR"));
  // The data types are already there, so the second call must neither fail nor write a second row
  // for them.
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_SYS_DATTYPES ORDER BY DAT_TYPE"), QStringList({"AUT", "PRG"}));
}

TEST_P(LiveMeasurementTypes, EveryParameterWithoutItsUnitTakesTheSystemsUnit) {
  TGClass_MeasurementDataType* sys = AddType(*FSystem->DataTypes(), QStringLiteral("UNI"), 0, {"A", "B", "C"});
  ListInPRB(*FSystem, {"UNI"});
  ASSERT_TRUE(FDB->MEASUREMENTS_ROOT_AddDataType(*sys, 0, {"PRB"}, nullptr));
  auto setUnit = [](TGClass_MeasurementDataType& AType, const char* AName, const char* AUnit) {
    AType.MESPARAM_DATTYPE_FindFieldDef(QLatin1String(AName))->SetField_Unit(QLatin1String(AUnit));
  };
  // The units are set after the copy, so the database's A and B have none. For C both sides get
  // one, and the database's "kg" must not give way to the system's "t".
  setUnit(*sys, "A", "mg/l");
  setUnit(*sys, "B", "m");
  TGClass_MeasurementDataType* mine = FDB->MeasurementDescription()->DATATYPE_ROOT_FindDataType("UNI");
  setUnit(*mine, "C", "kg");
  setUnit(*sys, "C", "t");
  FDB->STRUCTURE_CompleteFieldUnits();
  EXPECT_EQ(mine->MESPARAM_DATTYPE_FindFieldDef("A")->Field_Unit(), QStringLiteral("mg/l"));
  EXPECT_EQ(mine->MESPARAM_DATTYPE_FindFieldDef("B")->Field_Unit(), QStringLiteral("m"));
  EXPECT_EQ(mine->MESPARAM_DATTYPE_FindFieldDef("C")->Field_Unit(), QStringLiteral("kg"));
  // The rows are checked as well as the memory: a unit filled in only in the description would be
  // lost with the next load.
  EXPECT_EQ(Values("SELECT FIELD_UNIT FROM QUARLO_SYS_MESSTRS WHERE TAB_DESC LIKE 'UNI%' AND FIELD_NAME IN ('A', 'B') "
                   "ORDER BY FIELD_NAME"),
            QStringList({"mg/l", "m"}));
}

TEST_P(LiveMeasurementTypes, ConvertedUnitsOfTheDataTypesAreWrittenBack) {
  TGClass_MeasurementDataType* sys = AddType(*FSystem->DataTypes(), QStringLiteral("DYN"), 0, {"A"});
  ListInPRB(*FSystem, {"DYN"});
  ASSERT_TRUE(FDB->MEASUREMENTS_ROOT_AddDataType(*sys, 0, {"PRB"}, nullptr));
  // The unit the conversion left in memory reaches the parameter's row.
  FDB->MeasurementDescription()->DATATYPE_ROOT_FindDataType("DYN")->MESPARAM_DATTYPE_FindFieldDef("A")->SetField_Unit("mm");
  // Until this call "mm" is only in memory; the row still has the unit it was stored with.
  FDB->STRUCTURE_ConvertDynamicUnits();
  EXPECT_EQ(Values("SELECT FIELD_UNIT FROM QUARLO_SYS_MESSTRS WHERE TAB_DESC LIKE 'DYN%' AND FIELD_NAME = 'A'"),
            QStringList{"mm"});
}

// Runs every test of the fixture once for each server, with GetParam() telling them apart.
INSTANTIATE_TEST_SUITE_P(Servers, LiveMeasurementTypes,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           // GoogleTest needs these names to be unique and made of letters, digits
                           // and underscores.
                           return std::string(TestServerName(i.param));
                         });
}  // namespace
