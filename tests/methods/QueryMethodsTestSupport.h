#pragma once
// What the tests of the query methods and of the data checks form share: a progress window that
// counts its uses and presses Cancel when asked, and a live project with object types whose
// tables the query methods work on (general data, NEN 5104 layers, three layer tables, a
// calculated summary table, one table of each well-design version type, and a borehole type
// for layer queries), with stored objects put into a group query.
#include <map>

#include "MethodsTestSupport.h"
#include "base/EXT_EXC.h"
#include "methods/QueryMethodObjectLoop.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQuery.h"
#include "support/NullProgress.h"
#include "support/TestTableStructures.h"
#include "tables/TG_FormulaOptions.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

using TFieldValues = std::map<QString, QString>;

// A progress window that counts its uses and presses Cancel when asked before a given step.
class TWatchingProgress : public TNullProgress {
 public:
  TWatchingProgress() {
    FPrevious = GAction;
    GAction = this;
  }
  ~TWatchingProgress() override { GAction = FPrevious; }
  void Start(quint16 ACaption, qint32 AMax, TQXActionOptions AOptions) override {
    if (Level++ == 0) ActionCancelRequested = false;
    Caption = ACaption;
    Max = AMax;
    Options = AOptions;
    ++Starts;
  }
  void Stop() override {
    --Level;
    ++Stops;
  }
  void SetActionTxtInc(const QString& AText) override {
    Texts << AText;
    if (CancelAtStep > 0 && int(Texts.size()) == CancelAtStep) ActionCancelRequested = true;
  }
  int Level = 0, Starts = 0, Stops = 0, CancelAtStep = 0;
  quint16 Caption = 0;
  qint32 Max = -1;
  TQXActionOptions Options = 0;
  QStringList Texts;

 private:
  IQuarloProgress* FPrevious = nullptr;
};

class QueryMethodsTest : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    if (IsSkipped()) return;
    TGClass_ObjectType* type = FLibrary->GetObjectTypes()->AddObjectType(QStringLiteral("NLBSGRCL"));
    type->SetCanCreate(true);
    AddTestCoreStructure(*FLibrary, QStringLiteral("NLBSGEN"), 1, 1, {"SHORTNAME", "LONGNAME", "NOTE"});
    QStringList nen{"P002", "P063", "D50", "PORGSTOF", "GROEP", "KODE", "GRSOORT", "TOEVOEG"};
    AddTestCoreStructure(*FLibrary, QStringLiteral("NLGCLAAG"), 2, 0, nen);
    AddTestCoreStructure(*FLibrary, QStringLiteral("LAYA"), 2, 0, {"SOIL", "COLOUR"});
    AddTestCoreStructure(*FLibrary, QStringLiteral("LAYB"), 2, 0, {"STRAT"});
    AddTestCoreStructure(*FLibrary, QStringLiteral("LAYC"), 2, 0, {"STRAT"});
    TGClass_TableStructure* sum =
        AddTestCoreStructure(*FLibrary, QStringLiteral("LAYSUM"), 2, 0, {"THICKNESS:N", "THPERCENT:N", "SOIL", "STRAT"});
    sum->Description()->SetItemOption(3, 11, true);  // calculated
    QStringList tables{"NLBSGEN", "NLGCLAAG", "LAYA", "LAYB", "LAYC", "LAYSUM"};
    // One table of each type of the well-design versions.
    for (quint16 t = 26; t <= 32; ++t) {
      tables << QStringLiteral("WELLV%1").arg(t);
      AddTestCoreStructure(*FLibrary, tables.last(), t, 0, {"MATERIAL"});
    }
    type->SetCoreTableDescriptors(tables);
    // An object type whose layer table is the one layer queries read.
    TGClass_ObjectType* sep = FLibrary->GetObjectTypes()->AddObjectType(QStringLiteral("ABDBSEP3"));
    sep->SetCanCreate(true);
    AddTestCoreStructure(*FLibrary, QStringLiteral("SEPGEN"), 1, 1, {"SHORTNAME", "LONGNAME"});
    AddTestCoreStructure(*FLibrary, QStringLiteral("SEPLAY"), 2, 0, {"PETRO"});
    sep->SetCoreTableDescriptors({"SEPGEN", "SEPLAY"});
    ShowTree();
    LiveNode()->TreeViewUI_ExpandNode(false);
    ASSERT_NE(OpenProject(QStringLiteral("P00001")), nullptr);
    Db = LiveNode()->Database();
    Db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("NLBSGRCL"), nullptr, Prj, 0, {}, {});
    Db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("ABDBSEP3"), nullptr, Prj, 0, {}, {});
    Group = TGClass_GQQuery::CreateRoot();
    Group->SetQueryResultType(gqqrt_loc);
    Group->SetQueryExecuteType(gqqet_group);
  }
  void TearDown() override {
    Group.reset();
    MethodsTest::TearDown();
  }
  using TLayers = QList<TFieldValues>;
  // A stored object with its layers per table, put into the group.
  qint32 AddObject(const QString& AName, const std::map<QString, TLayers>& ATables = {}, bool AReadOnly = false,
                   const QString& AType = QStringLiteral("NLBSGRCL")) {
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(Db);
    object->RUNTIME_InitialisationNewInProject(Db->GetProjectGUIDByPrjID(Prj), Prj, quint32(-1),
                                               Db->ObjectTypeDefinitions(), AType);
    object->GENDATA_SetDefaults(Db->ObjectTypeDefinitions());
    if (AReadOnly) object->LocRegOptions = 1;
    object->GENDATA_SetFieldContent(QStringLiteral("LONGNAME"), AName, true, false);
    object->GENDATA_SetFieldContent(QStringLiteral("SHORTNAME"), AName, true, false);
    for (const auto& [descriptor, layers] : ATables) {
      TGClass_Table* t = object->TABLES_TableNeeded(descriptor);
      EXPECT_NE(t, nullptr) << descriptor.toStdString();
      if (!t) continue;
      for (const TFieldValues& layer : layers) {
        TGClass_Record* r = t->AppendObjectRecord();
        for (const auto& [field, value] : layer) r->SetValue(t->FindFieldIndex(field), value);
      }
    }
    TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
    access->OBJECT_Add(nullptr, *Db, *object, Prj, 0,
                       FormulaOption(trecfcopt_ObjectTable) | FormulaOption(trecfcopt_ObjectEdit), {});
    const qint32 id = qint32(object->ObjectID());
    QUERY_CheckAddGroupLocationObject(*Db, Group.get(), Prj, id, AName);
    return id;
  }
  QStringList Column(const char* ATable, const char* AField, qint32 AID) {
    QStringList out = Values(*Db,
                             QStringLiteral("SELECT %1 FROM ").arg(QLatin1String(AField)) +
                                 Db->SQL_GetTableName(QStringLiteral("LOC_") + QLatin1String(ATable)) +
                                 QStringLiteral(" WHERE LOCID = ? ORDER BY RECID"),
                             {AID});
    return out;
  }
  QString Note(qint32 AID) { return Column("NLBSGEN", "NOTE", AID).value(0); }
  // The loop over the group with a step that writes "done" into each object and saves it.
  int RunMarking(int AFailAt = -1) {
    int done = 0;
    RunQueryMethodObjectLoop(*Db, *Group, 2265, TabSetOf({1}), false, [&](TQueryMethodStep& AStep) {
      if (done == AFailAt) throw EQuarloError::CreateStr(QStringLiteral("planted failure"));
      AStep.Object.GENDATA_SetFieldContent(QStringLiteral("NOTE"), QStringLiteral("done"), true, false);
      AStep.Access.OBJECT_SaveData(*Db, AStep.Object, 0);
      ++done;
    });
    return done;
  }
  static double Number(const QString& AText) { return AText.toDouble(); }
  void Sql(const QString& ASQL) {
    QSqlQuery q(Db->QXODatabase()->NativeFDConnection());
    ASSERT_TRUE(q.exec(ASQL)) << ASQL.toStdString();
  }
  // An insert into ATable that meets ACondition (on the new row, NEW.<field>) fails on every server.
  void PlantInsertFailure(const char* ATable, const QString& ACondition) {
    const QString table = Db->SQL_GetTableName(QLatin1String(ATable));
    switch (GetParam()) {
      case TTestServer::PG:
        Sql(QStringLiteral("CREATE OR REPLACE FUNCTION planted_failure() RETURNS trigger AS $$ BEGIN IF %1 THEN "
                           "RAISE EXCEPTION 'planted'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                .arg(ACondition));
        Sql(QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION planted_failure()")
                .arg(table));
        break;
      case TTestServer::MariaDB:
        Sql(QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON %1 FOR EACH ROW BEGIN IF %2 THEN SIGNAL SQLSTATE "
                           "'45000' SET MESSAGE_TEXT = 'planted'; END IF; END")
                .arg(table, ACondition));
        break;
      default:
        Sql(QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, 'planted'); END")
                .arg(table, ACondition));
    }
  }

  TGClass_Database* Db = nullptr;
  const QString Prj = QStringLiteral("P00001");
  TQuarloPtr<TGClass_GQQuery> Group;
};
