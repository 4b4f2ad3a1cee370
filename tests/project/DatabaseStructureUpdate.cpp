// The object-type structure update of a project database, live on every test server: a type
// registered from the system library, whose library definition then changes (new tables, new
// and changed fields), is brought up to date; the effort estimate; the missing GUIDs of the
// document data; the object maintenance that follows an update through its hook; and, as
// text, the statements of an allowed field change in the other dialects.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "LiveFileDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "database/QXO_Logger.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/TG_ObjectType.h"
#include "support/ProgressDouble.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint32 kMainTab = 1u << 0;
constexpr quint32 kHistory = 1u << 9;
constexpr quint32 kClassData = 1u << 10;

// A core structure whose first fields are those of the reference structure of its type.
TGClass_TableStructure* AddTable(TGClass_ObjectTypeDefinitions& ADefs, const QString& ADesc, quint16 AType,
                                 quint32 AOptions) {
  TGClass_TableStructure* s = ADefs.AddCoreTableStructure(ADesc);
  s->Description()->SetTab_Type(AType);
  s->Description()->SetTab_Opt(AOptions);
  s->Description()->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Table ") + ADesc);
  const TReferenceStructure ref = ReferenceStructureOf(*s->Description());
  if (!ref.Descriptor.isEmpty())
    if (const TGClass_TableStructure* r = SharedSystemStructures().GetSystemStructure(ref.Descriptor))
      s->FieldDefs()->AssignClass(const_cast<TGClass_FieldDefs*>(r->FieldDefs()));
  return s;
}

TGClass_ObjectType* AddType(TGClass_ObjectTypeDefinitions& ADefs, const QString& ADesc, const QStringList& ATables) {
  TGClass_ObjectType* t = ADefs.GetObjectTypes()->AddObjectType(ADesc);
  t->DisplayName_LocalizeStrings()->SetString(gstr_automatic, ADesc);
  t->SetCoreTableDescriptors(ATables);
  return t;
}

// The joined text of a field change the field definitions do not allow.
QString Refused(const char* AField) {
  return QStringLiteral("Table structure  is false. Field type change not supported [") + QString::fromLatin1(AField) +
         QStringLiteral("] Please contact the Quarlo Support Team");
}

class LiveStructureUpdate : public LiveFileDatabaseTest {
 protected:
  // The library's BOHR with the main table BOH1 (a text field NAME of 40 and a number
  // MENGE), registered in the database; then the library's copy is free to change.
  void RegisterBOHR(quint32 AOptions = kMainTab | kHistory, const QStringList& AMoreTables = {}) {
    TGClass_TableStructure* s = AddTable(*FLibrary, "BOH1", 1, AOptions);
    s->FieldDefs()->AddTextFieldDef("NAME", 40, "Name");
    s->FieldDefs()->AddTextFieldDef("KURZ", 10, "Kurz");
    AddType(*FLibrary, "BOHR", QStringList{"BOH1"} + AMoreTables);
    FDB->OBJECT_PrepareLinkedObjectTypes("BOHR", nullptr, QString(), otrop_WithoutLoadingDictionaries, {}, {});
  }
  TGClass_TableStructure* Lib(const char* ADesc) { return FLibrary->FindDefinitionsCoreStructure(ADesc); }
  TGClass_TableStructure* Mine(const char* ADesc) { return FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(ADesc); }
  bool HasColumn(const QString& ATable, const QString& AColumn) { return Link().QXO_FieldExists(ATable, AColumn); }
  // The declared length of a text column (the servers that keep one).
  int ColumnLength(const QString& ATable, const QString& AColumn) {
    const QString schema = GetParam() == TTestServer::MariaDB ? QStringLiteral(" AND table_schema = database()") : QString();
    return Values("SELECT character_maximum_length FROM information_schema.columns WHERE lower(table_name) = lower('" +
                  ATable + "') AND lower(column_name) = lower('" + AColumn + "')" + schema)
        .value(0)
        .toInt();
  }
  void Exec(const QString& ASQL) { Link().ExecuteSQL(ASQL); }
  // The stored version row, and the one held in memory, set to AVersion.
  void SetVersion(int AVersion) {
    FDB->SYSINFO_WriteDBVersion(9);
    Exec("UPDATE QUARLO_SYS_SYSINFO SET INFO_VAL = '" + QString::number(AVersion) + "' WHERE INFO_TYPE = 1");
    FDB->SysInfo()->GetTableData()->FindRecordByFieldValue(1, QStringLiteral("1"))->SetValueInt(3, AVersion);
  }
  QString Version() { return Values("SELECT INFO_VAL FROM QUARLO_SYS_SYSINFO WHERE INFO_TYPE = 1").value(0); }
  QStringList SystemRows() {
    QStringList rows;
    rows << Values("SELECT GEN_DESC FROM QUARLO_SYS_LOCTYPES ORDER BY GEN_DESC")
         << Values("SELECT GEN_NAME FROM QUARLO_SYS_LOCTYPES ORDER BY GEN_DESC")
         << Values("SELECT TAB_DESC FROM QUARLO_SYS_LOCTABS ORDER BY TAB_DESC")
         << Values("SELECT TAB_NAME FROM QUARLO_SYS_LOCTABTY ORDER BY TAB_DESC")
         << Values("SELECT FIELD_NAME FROM QUARLO_SYS_LOCSTRS ORDER BY TAB_DESC, FIELD_CNT")
         << Values("SELECT FIELD_LEN FROM QUARLO_SYS_LOCSTRS ORDER BY TAB_DESC, FIELD_CNT");
    return rows;
  }
  // ACount rows of BOH1 (project id and object number only).
  void FillBOH1(int ACount) {
    TQXOTable rows;
    rows.FieldDefs.Add({QStringLiteral("PRJ_ID"), quardft_Text, 6, 0, ftString, 0});
    rows.FieldDefs.Add({QStringLiteral("LOCID"), quardft_Int, 10, 0, ftInteger, 1});
    for (int i = 0; i < ACount; ++i) {
      TQXO_DF_DataRecord* r = rows.AppendRecord(2);
      r->SetStringValue(0, QStringLiteral("P00001"));
      r->SetIntValue(1, i + 1);
    }
    Link().InsertTableData(QStringLiteral("QUARLO_LOC_BOH1"), rows, true);
  }
};

TEST_P(LiveStructureUpdate, ATypeMissingOnEitherSideChangesNothingButTheVersion) {
  RegisterBOHR();
  AddType(*FLibrary, "NURLIB", {"BOH1"});
  AddType(*FDB->ObjectTypeDefinitions(), "NURDB", {"BOH1"});
  // The library's BOHR would change a lot: it is not the one updated here.
  Lib("BOH1")->FieldDefs()->AddTextFieldDef("NEU", 20, "Neu");
  const QStringList before = SystemRows();
  for (const char* d : {"NURLIB", "NURDB", "FEHLT"}) {
    SetVersion(8);
    FDB->STRUCTURE_DoUpdate(QString::fromLatin1(d));
    EXPECT_EQ(Version(), "9") << d;
    EXPECT_EQ(SystemRows(), before) << d;
    EXPECT_FALSE(HasColumn("QUARLO_LOC_BOH1", "NEU")) << d;
  }
  // An empty descriptor does not even write the version.
  SetVersion(8);
  FDB->STRUCTURE_DoUpdate(QString());
  EXPECT_EQ(Version(), "8");
}

TEST_P(LiveStructureUpdate, ANewLibraryTableGetsItsSystemRowsAndNoPhysicalTable) {
  RegisterBOHR();
  TGClass_TableStructure* s = AddTable(*FLibrary, "BOH2", 3, 0);
  const int libraryFields = s->FieldDefs()->Count() + 2;
  s->FieldDefs()->AddTextFieldDef("ART", 10, "Art");
  s->FieldDefs()->AddTextFieldDef("TEXT", 80, "Text");
  FLibrary->FindObjectType("BOHR", false)->AddCoreTableDescriptor("BOH2");
  FLibrary->FindObjectType("BOHR", false)->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Bohrung neu");
  FDB->STRUCTURE_DoUpdate("BOHR");
  EXPECT_EQ(Values("SELECT TAB_DESC FROM QUARLO_SYS_LOCTABS WHERE GEN_DESC = 'BOHR' ORDER BY TAB_DESC"),
            QStringList({"BOH1", "BOH2"}));
  EXPECT_EQ(Values("SELECT TAB_TYPE FROM QUARLO_SYS_LOCTABTY WHERE TAB_DESC = 'BOH2'").value(0).toInt(), 3);
  const QStringList fields = Values("SELECT FIELD_NAME FROM QUARLO_SYS_LOCSTRS WHERE TAB_DESC = 'BOH2' ORDER BY FIELD_CNT");
  ASSERT_EQ(fields.size(), libraryFields + 1);
  EXPECT_EQ(fields.first(), "PRJ_ID");
  EXPECT_EQ(fields.last(), "TEXT");
  EXPECT_EQ(Values("SELECT GEN_NAME FROM QUARLO_SYS_LOCTYPES WHERE GEN_DESC = 'BOHR'"), QStringList{"Bohrung neu"});
  EXPECT_FALSE(FDB->TABLE_Exists("QUARLO_LOC_BOH2"));
  // The library's structure kept its fields (the project id went only into the rows).
  EXPECT_EQ(s->FieldDefs()->Count(), libraryFields);
  EXPECT_FALSE(s->FieldDefs()->HasField(QStringLiteral("PRJ_ID")));
  // A second run before the definitions are loaded again writes none of these rows twice.
  const QStringList rows = SystemRows();
  FDB->STRUCTURE_DoUpdate("BOHR");
  EXPECT_EQ(SystemRows(), rows);
  EXPECT_NO_THROW(FDB->OBJECTTYPE_CheckSystemTables());
}

TEST_P(LiveStructureUpdate, ANewFieldGoesIntoTheDataDefaultAndHistoryTablesOnce) {
  RegisterBOHR();
  for (const char* t : {"QUARLO_LOC_BOH1", "QUARLO_DEF_BOH1", "QUARLO_HIS_BOH1"}) ASSERT_TRUE(FDB->TABLE_Exists(t)) << t;
  Lib("BOH1")->FieldDefs()->AddTextFieldDef("NEUFELD", 20, "Neu");
  Lib("BOH1")->FieldDefs()->AddTextFieldDef("ZWEITES", 20, "Zweites");
  // A column that some earlier run left in the history table is kept, not added again.
  Exec("ALTER TABLE QUARLO_HIS_BOH1 ADD " + QString(GetParam() == TTestServer::PG ? "COLUMN " : "") + "ZWEITES VARCHAR(20)");
  FDB->STRUCTURE_DoUpdate("BOHR");
  for (const char* t : {"QUARLO_LOC_BOH1", "QUARLO_DEF_BOH1", "QUARLO_HIS_BOH1"}) {
    EXPECT_TRUE(HasColumn(t, "NEUFELD")) << t;
    EXPECT_TRUE(HasColumn(t, "ZWEITES")) << t;
  }
  EXPECT_EQ(Values("SELECT FIELD_NAME FROM QUARLO_SYS_LOCSTRS WHERE TAB_DESC = 'BOH1' AND FIELD_NAME = 'NEUFELD'").size(), 1);
  EXPECT_TRUE(Mine("BOH1")->FieldDefs()->HasField(QStringLiteral("NEUFELD")));
  const QStringList rows = SystemRows();
  FDB->STRUCTURE_DoUpdate("BOHR");
  EXPECT_EQ(SystemRows(), rows);
  EXPECT_EQ(Mine("BOH1")->FieldDefs()->Count(), Lib("BOH1")->FieldDefs()->Count());
}

TEST_P(LiveStructureUpdate, AnAllowedChangeIsAlteredInAllThreeTables) {
  RegisterBOHR();
  Lib("BOH1")->FieldDefs()->FindFieldDef("KURZ")->SetField_Len(30);
  Exec("INSERT INTO QUARLO_LOC_BOH1 (PRJ_ID, LOCID, KURZ) VALUES ('P00001', 1, 'abc')");
  FDB->STRUCTURE_DoUpdate("BOHR");
  EXPECT_EQ(Values("SELECT FIELD_LEN FROM QUARLO_SYS_LOCSTRS WHERE TAB_DESC = 'BOH1' AND FIELD_NAME = 'KURZ'"),
            QStringList{"30"});
  // SQLite keeps no column lengths and cannot change a column: only the rows change there.
  if (GetParam() == TTestServer::SQLite) return;
  for (const char* t : {"QUARLO_LOC_BOH1", "QUARLO_DEF_BOH1", "QUARLO_HIS_BOH1"}) EXPECT_EQ(ColumnLength(t, "KURZ"), 30) << t;
}

TEST_P(LiveStructureUpdate, ADisallowedChangeIsRefusedOnAColumnWithValuesAndAlteredOnAnEmptyOne) {
  RegisterBOHR();
  // Shorter than stored: the field definitions do not allow it.
  Lib("BOH1")->FieldDefs()->FindFieldDef("NAME")->SetField_Len(20);
  Exec("INSERT INTO QUARLO_LOC_BOH1 (PRJ_ID, LOCID, NAME) VALUES ('P00001', 1, 'Bohrung 1')");
  try {
    FDB->STRUCTURE_DoUpdate("BOHR");
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), Refused("BOH1.NAME"));
    EXPECT_EQ(e.ErrorCategorie(), EC_Unknown);
  }
  EXPECT_EQ(Values("SELECT FIELD_LEN FROM QUARLO_SYS_LOCSTRS WHERE TAB_DESC = 'BOH1' AND FIELD_NAME = 'NAME'"),
            QStringList{"40"});
  if (GetParam() != TTestServer::SQLite) {
    EXPECT_EQ(ColumnLength("QUARLO_LOC_BOH1", "NAME"), 40);
  }
  // Without values in the column the change is made.
  Exec("UPDATE QUARLO_LOC_BOH1 SET NAME = NULL");
  FDB->STRUCTURE_DoUpdate("BOHR");
  EXPECT_EQ(Values("SELECT FIELD_LEN FROM QUARLO_SYS_LOCSTRS WHERE TAB_DESC = 'BOH1' AND FIELD_NAME = 'NAME'"),
            QStringList{"20"});
  if (GetParam() != TTestServer::SQLite) {
    EXPECT_EQ(ColumnLength("QUARLO_LOC_BOH1", "NAME"), 20);
  }
}

TEST_P(LiveStructureUpdate, AClassDataTableGetsNewColumnsButNoAlter) {
  TGClass_TableStructure* s = AddTable(*FLibrary, "UGL1", 2, kClassData);
  s->FieldDefs()->AddTextFieldDef("SCHICHT", 40, "Schicht");
  s->FieldDefs()->AddTextFieldDef("FARBE", 20, "Farbe");
  AddType(*FLibrary, "UGLT", {"UGL1"});
  FDB->OBJECT_PrepareLinkedObjectTypes("UGLT", nullptr, QString(), otrop_WithoutLoadingDictionaries, {}, {});
  ASSERT_TRUE(FDB->TABLE_Exists("QUARLO_LOC_UGL1"));
  ASSERT_FALSE(HasColumn("QUARLO_LOC_UGL1", "SCHICHT"));
  // A disallowed and an allowed change of fields the class-data table holds no column of:
  // an ALTER or a count of them would fail.
  s->FieldDefs()->FindFieldDef("SCHICHT")->SetField_Len(10);
  s->FieldDefs()->FindFieldDef("FARBE")->SetField_Len(30);
  s->FieldDefs()->AddTextFieldDef("ZUSATZ", 20, "Zusatz");
  EXPECT_NO_THROW(FDB->STRUCTURE_DoUpdate("UGLT"));
  EXPECT_TRUE(HasColumn("QUARLO_LOC_UGL1", "ZUSATZ"));
  EXPECT_EQ(Values("SELECT FIELD_LEN FROM QUARLO_SYS_LOCSTRS WHERE TAB_DESC = 'UGL1' AND FIELD_NAME = 'SCHICHT'"),
            QStringList{"10"});
}

TEST_P(LiveStructureUpdate, ANewFieldThatIsNoColumnNameIsRefusedBeforeAnythingChanges) {
  RegisterBOHR();
  Lib("BOH1")->FieldDefs()->AddTextFieldDef("GUT", 20, "Gut");
  Lib("BOH1")->FieldDefs()->AddTextFieldDef("X;DROP", 20, "Schlecht");
  SetVersion(8);
  const QStringList before = SystemRows();
  EXPECT_THROW(FDB->STRUCTURE_DoUpdate("BOHR"), EQuarloError);
  EXPECT_FALSE(HasColumn("QUARLO_LOC_BOH1", "GUT"));
  EXPECT_EQ(SystemRows(), before);
}

TEST_P(LiveStructureUpdate, MissingDocumentGUIDsAreFilledAndTheRestOfTheRowsStays) {
  EXPECT_FALSE(FDB->DOCUMENTS_SetMissingGUIDs());  // no structure ADCDATA registered
  FDB->STRUCTURE_CheckSystemTable(QStringLiteral("ADC_"), QStringLiteral("ADCDATA"), tddl_CheckOrCreate,
                                  ctopt(ctopt_RaiseException), QString());
  TGClass_TableStructure* adc = FDB->DatabaseStructures()->TableStructureByDescriptor("ADCDATA");
  ASSERT_TRUE(adc);
  // Without QUARLOGUID there is nothing to fill.
  EXPECT_FALSE(FDB->DOCUMENTS_SetMissingGUIDs());
  // The column as the document tables carry it.
  Exec("ALTER TABLE QUARLO_ADC_ADCDATA ADD " + QString(GetParam() == TTestServer::PG ? "COLUMN " : "") + "QUARLOGUID VARCHAR(38)");
  adc->FieldDefs()->AddTextFieldDef("QUARLOGUID", 38);
  const QString kept = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
  Exec("INSERT INTO QUARLO_ADC_ADCDATA (ADC_ID, ADC_NAME, QUARLOGUID) VALUES (1, 'a''b', NULL)");
  Exec("INSERT INTO QUARLO_ADC_ADCDATA (ADC_ID, ADC_NAME, QUARLOGUID) VALUES (2, 'c', '" + kept + "')");
  Exec("INSERT INTO QUARLO_ADC_ADCDATA (ADC_ID, ADC_NAME, QUARLOGUID) VALUES (3, 'd', '')");
  RegisterBOHR();
  FDB->STRUCTURE_DoUpdate("BOHR");
  const QStringList guids = Values("SELECT QUARLOGUID FROM QUARLO_ADC_ADCDATA ORDER BY ADC_ID");
  ASSERT_EQ(guids.size(), 3);
  const QRegularExpression pattern(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"),
                                   QRegularExpression::CaseInsensitiveOption);
  EXPECT_TRUE(pattern.match(guids[0]).hasMatch()) << guids[0].toStdString();
  EXPECT_TRUE(pattern.match(guids[2]).hasMatch()) << guids[2].toStdString();
  EXPECT_NE(guids[0], guids[2]);
  EXPECT_EQ(guids[1], kept);
  EXPECT_EQ(Values("SELECT ADC_NAME FROM QUARLO_ADC_ADCDATA ORDER BY ADC_ID"), QStringList({"a'b", "c", "d"}));
  EXPECT_FALSE(FDB->DOCUMENTS_SetMissingGUIDs());
  EXPECT_EQ(Values("SELECT QUARLOGUID FROM QUARLO_ADC_ADCDATA ORDER BY ADC_ID"), guids);
}

TEST_P(LiveStructureUpdate, TheEffortCountsOneSecondPerThousandRowsForEachCountedField) {
  RegisterBOHR(kMainTab);
  using TActions = TGClass_Database::TAfterDBObjectTypeUpdateActions;
  auto effort = [&](bool AFormulas, TActions* AActions = nullptr) {
    TActions actions = 0;
    const qint32 r = FDB->STRUCTURE_CheckEffort("BOHR", AFormulas, actions);
    if (AActions) *AActions = actions;
    return r;
  };
  TActions actions = 0xF0;
  // Nothing to count and no system data types.
  EXPECT_EQ(effort(true, &actions), 0);
  EXPECT_EQ(actions, 0);
  // A missing field without a default counts nothing; one with a default and QUARLOGUID do.
  Lib("BOH1")->FieldDefs()->AddTextFieldDef("OHNE", 10);
  FillBOH1(2500);
  EXPECT_EQ(effort(false), 0);
  Lib("BOH1")->FieldDefs()->AddTextFieldDef("MITDEF", 10)->SetField_Def("x");
  EXPECT_EQ(effort(false), 2);
  Lib("BOH1")->FieldDefs()->AddTextFieldDef("QUARLOGUID", 38);
  // A formula counts only when formulas are included.
  AddItemOf<TGClass_CalcFormula>(Lib("BOH1")->CalcFormulas())->SetDestination("NAME");
  TQXOLogTarget log;
  SetQXOLogTarget(&log);
  EXPECT_EQ(effort(false), 4);
  EXPECT_EQ(effort(true), 6);
  SetQXOLogTarget(nullptr);
  // However many fields are counted, the table is counted once per estimate.
  const QString counts = log.Lines.filter(QStringLiteral("Count(*) AS VCNT"), Qt::CaseInsensitive).join(u'\n');
  EXPECT_EQ(counts.count(QStringLiteral("QUARLO_LOC_BOH1"), Qt::CaseInsensitive), 2) << counts.toStdString();
  // One second per system data type of the library's type.
  FLibrary->FindObjectType("BOHR", false)->SystemDataTypes()->AddString("DT1");
  FLibrary->FindObjectType("BOHR", false)->SystemDataTypes()->AddString("DT2");
  EXPECT_EQ(effort(true), 8);
}

TEST_P(LiveStructureUpdate, TenRowsCountNothingAndATableWithABlobNeither) {
  RegisterBOHR(kMainTab);
  Lib("BOH1")->FieldDefs()->AddTextFieldDef("MITDEF", 10)->SetField_Def("x");
  TGClass_Database::TAfterDBObjectTypeUpdateActions actions = 0;
  FillBOH1(10);
  EXPECT_EQ(FDB->STRUCTURE_CheckEffort("BOHR", false, actions), 0);
  Exec("DELETE FROM QUARLO_LOC_BOH1");
  FillBOH1(2500);
  EXPECT_EQ(FDB->STRUCTURE_CheckEffort("BOHR", false, actions), 2);
  Exec("ALTER TABLE QUARLO_LOC_BOH1 ADD " + QString(GetParam() == TTestServer::PG ? "COLUMN SNDDATA BYTEA" : "SNDDATA BLOB"));
  EXPECT_EQ(FDB->STRUCTURE_CheckEffort("BOHR", false, actions), 0);
  EXPECT_EQ(actions, 0);
}

TEST_P(LiveStructureUpdate, ASoundingRegistryThatGainsABlobCountsTwiceItsLocations) {
  AddTable(*FLibrary, "SND1", 10, 0);
  AddTable(*FLibrary, "SNDD", 11, 0);
  RegisterBOHR(kMainTab, {"SND1", "SNDD"});
  ASSERT_TRUE(FDB->TABLE_Exists("QUARLO_LOC_SNDD"));
  for (int locid : {1, 1, 2, 3, 3})
    Exec("INSERT INTO QUARLO_LOC_SNDD (PRJ_ID, LOCID, RECID, SNDID) VALUES ('P00001', " + QString::number(locid) + ", 1, 1)");
  TGClass_Database::TAfterDBObjectTypeUpdateActions actions = 0;
  EXPECT_EQ(FDB->STRUCTURE_CheckEffort("BOHR", false, actions), 0);
  EXPECT_EQ(actions, 0);
  Lib("SND1")->FieldDefs()->AddMemoFieldDef("SNDDATA")->SetField_Type("B");
  EXPECT_EQ(FDB->STRUCTURE_CheckEffort("BOHR", false, actions), 6);
  EXPECT_EQ(actions, TGClass_Database::aou_sndblob);
  // Becoming the main table asks for the conversion too.
  Lib("SND1")->FieldDefs()->RemoveField("SNDDATA");
  Lib("SND1")->Description()->SetTab_Opt(kMainTab);
  actions = 0;
  EXPECT_EQ(FDB->STRUCTURE_CheckEffort("BOHR", false, actions), 6);
  EXPECT_EQ(actions, TGClass_Database::aou_sndblob);
}

TEST_P(LiveStructureUpdate, ATableDescriptorThatIsNoSQLNameReachesNoStatement) {
  RegisterBOHR(kMainTab);
  // Both definitions name a table "B;X", the database's as damaged system rows would give it.
  for (TGClass_ObjectTypeDefinitions* defs : {FLibrary, FDB->ObjectTypeDefinitions()}) {
    AddTable(*defs, "B;X", 3, 0)->FieldDefs()->AddTextFieldDef("A", 10);
    defs->FindObjectType("BOHR", false)->AddCoreTableDescriptor("B;X");
  }
  Lib("B;X")->FieldDefs()->AddTextFieldDef("NEU", 10)->SetField_Def("x");
  // As if its table had been checked: the update itself must refuse the name.
  Mine("B;X")->StructurePhysicalChecked = true;
  TGClass_Database::TAfterDBObjectTypeUpdateActions actions = 0;
  const QString effort = MessageOf([&] { FDB->STRUCTURE_CheckEffort("BOHR", false, actions); });
  EXPECT_TRUE(effort.contains("B;X")) << effort.toStdString();
  SetVersion(8);
  const QStringList before = SystemRows();
  const QString update = MessageOf([&] { FDB->STRUCTURE_DoUpdate("BOHR"); });
  EXPECT_TRUE(update.contains("B;X")) << update.toStdString();
  EXPECT_EQ(SystemRows(), before);
}

// The object maintenance double: the calls it gets, and what the next call does.
struct TMaintenanceDouble {
  QStringList Calls;
  std::function<void()> Also;
  TMaintenanceDouble() {
    TGClass_Database::SetStructureObjectMaintenance(
        {[this](TGClass_Database&, const QString& p, qint32 id) { Record("formulas", p, id); },
         [this](TGClass_Database&, const QString& p, qint32 id) { Record("blob", p, id); }});
  }
  ~TMaintenanceDouble() { TGClass_Database::SetStructureObjectMaintenance({}); }
  void Record(const char* AWhat, const QString& p, qint32 id) {
    Calls << QString::fromLatin1(AWhat) + u' ' + p + u'/' + QString::number(id);
    if (Also) Also();
  }
};

TEST_P(LiveStructureUpdate, DataSequencesAreConvertedForTheTypesThatUseTheRegistryInINVIDOrder) {
  AddTable(*FLibrary, "SND1", 10, 0);
  RegisterBOHR(kMainTab, {"SND1"});
  AddTable(*FLibrary, "PEG1", 3, 0);
  AddType(*FLibrary, "PEGEL", {"PEG1"});
  FDB->OBJECT_PrepareLinkedObjectTypes("PEGEL", nullptr, QString(), otrop_WithoutLoadingDictionaries, {}, {});
  Exec("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID, LONGNAME) VALUES ('P000010003000', 3, 'bohr', 'P00001', 'B3')");
  Exec("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID, LONGNAME) VALUES ('P000010001000', 1, 'BOHR', 'P00001', 'B1')");
  Exec("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID, LONGNAME) VALUES ('P000010002000', 2, 'PEGEL', 'P00001', 'P2')");
  // Without the object data access nothing happens.
  EXPECT_TRUE(FDB->STRUCTURE_ConvertDataSequences("BOHR"));
  TMaintenanceDouble maintenance;
  {
    TProgressDouble progress;
    EXPECT_TRUE(FDB->STRUCTURE_ConvertDataSequences("BOHR"));
    EXPECT_EQ(maintenance.Calls, QStringList({"blob P00001/1", "blob P00001/3"}));
    EXPECT_EQ(progress.CaptionID, 8695);
    EXPECT_EQ(progress.MaxValue, 3);
    EXPECT_EQ(progress.Texts, QStringList({"(1 from 3) B1", "(2 from 3) P2", "(3 from 3) B3"}));
    EXPECT_EQ(progress.Starts, progress.Stops);
  }
  maintenance.Calls.clear();
  TProgressDouble progress;
  progress.CancelAfter = 1;
  EXPECT_FALSE(FDB->STRUCTURE_ConvertDataSequences("BOHR"));
  EXPECT_EQ(maintenance.Calls, QStringList({"blob P00001/1"}));
  EXPECT_EQ(progress.Starts, progress.Stops);
}

TEST_P(LiveStructureUpdate, FormulasAreCalculatedInOneTransactionThatAnErrorRollsBack) {
  RegisterBOHR(kMainTab);
  AddTable(*FLibrary, "PEG1", 3, 0);
  AddType(*FLibrary, "PEGEL", {"PEG1"});
  FDB->OBJECT_PrepareLinkedObjectTypes("PEGEL", nullptr, QString(), otrop_WithoutLoadingDictionaries, {}, {});
  AddItemOf<TGClass_CalcFormula>(Mine("BOH1")->CalcFormulas())->SetDestination("NAME");
  Exec("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID, LONGNAME) VALUES ('P000010001000', 1, 'BOHR', 'P00001', 'B1')");
  Exec("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID, LONGNAME) VALUES ('P000010002000', 2, 'PEGEL', 'P00001', 'P2')");
  Exec("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID, LONGNAME) VALUES ('P000010003000', 3, 'BOHR', 'P00001', 'B3')");
  TMaintenanceDouble maintenance;
  EXPECT_TRUE(FDB->STRUCTURE_CalculateFormulas());
  EXPECT_EQ(maintenance.Calls, QStringList({"formulas P00001/1", "formulas P00001/3"}));
  // The second object fails after the first one wrote: nothing of it stays, no error comes.
  maintenance.Calls.clear();
  maintenance.Also = [&] {
    if (maintenance.Calls.size() == 1) Exec("UPDATE QUARLO_LOC_LOCREG SET LONGNAME = 'changed' WHERE LOCID = 1");
    if (maintenance.Calls.size() == 2) throw EQuarloError::CreateStr("refused");
  };
  EXPECT_FALSE(FDB->STRUCTURE_CalculateFormulas());
  EXPECT_EQ(Values("SELECT LONGNAME FROM QUARLO_LOC_LOCREG WHERE LOCID = 1"), QStringList{"B1"});
  EXPECT_FALSE(Link().InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveStructureUpdate,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
// A closed connection whose dialect comes from the driver identifier, with the schema "S".
std::unique_ptr<TQXODatabase> Dialect(const char* ADriverID) {
  auto db = std::make_unique<TQXODatabase>(FDC_DataBase, QStringLiteral("D"));
  db->DatabaseSettings()->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=") + QString::fromLatin1(ADriverID));
  db->DatabaseSettings()->SetSchema(QStringLiteral("S"));
  return db;
}

TEST(StructureUpdateStatements, AnAllowedChangeGoesToTheDefaultHistoryAndDataTablesInThatOrder) {
  RegisterProjectTestClasses();
  auto s = TGClass_TableStructure::CreateRoot();
  s->Description()->SetTab_Desc(QStringLiteral("BOH1"));
  s->Description()->SetTab_Type(1);
  s->FieldDefs()->AddTextFieldDef(QStringLiteral("NAME"), 40);
  s->DefaultTableFieldDefs = TGClass_FieldDefs::CreateRoot();
  s->HistoryTableFieldDefs = TGClass_FieldDefs::CreateRoot();
  auto f = TGClass_FieldDefs::CreateRoot();
  TGClass_FieldDef* wider = f->AddTextFieldDef(QStringLiteral("NAME"), 60);
  struct TCase {
    const char* Driver;
    const char* Clause;
  };
  const TCase cases[] = {{"MSSQL", "ALTER COLUMN NAME NVARCHAR(60)"},
                         {"Ora", "MODIFY NAME NVARCHAR(60)"},
                         {"MSAcc", "ALTER COLUMN NAME TEXT(60)"},
                         {"PG", "ALTER COLUMN NAME TYPE CHARACTER VARYING(60)"},
                         {"MySQL", "MODIFY COLUMN NAME VARCHAR(60)"}};
  for (const TCase& c : cases) {
    const QString clause = QString::fromLatin1(c.Clause);
    EXPECT_EQ(TGClass_Database::STRUCTURE_ModifyFieldStatements(*Dialect(c.Driver), *s, *wider),
              QStringList({"ALTER TABLE S.QUARLO_DEF_BOH1 " + clause, "ALTER TABLE S.QUARLO_HIS_BOH1 " + clause,
                           "ALTER TABLE S.QUARLO_LOC_BOH1 " + clause}))
        << c.Driver;
  }
  // Class data: its history table only. A document description lives in the document pool.
  s->DefaultTableFieldDefs.reset();
  s->Description()->SetTab_Opt(kClassData);
  EXPECT_EQ(TGClass_Database::STRUCTURE_ModifyFieldStatements(*Dialect("PG"), *s, *wider),
            QStringList{"ALTER TABLE S.QUARLO_HIS_BOH1 ALTER COLUMN NAME TYPE CHARACTER VARYING(60)"});
  s->Description()->SetTab_Opt(0);
  s->Description()->SetTab_Type(33);
  s->HistoryTableFieldDefs.reset();
  EXPECT_EQ(TGClass_Database::STRUCTURE_ModifyFieldStatements(*Dialect("MySQL"), *s, *wider),
            QStringList{"ALTER TABLE S.QUARLO_ADC_BOH1 MODIFY COLUMN NAME VARCHAR(60)"});
}
}  // namespace
