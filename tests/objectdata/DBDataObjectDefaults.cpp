// Location defaults and BISBAY layers, live on every test server: the project's defaults are
// read once per project in a row, a project without defaults gets the system's (also after
// another project's), stored defaults go only into the defaults tables of the general data
// as object 9999 of the project, the first borehole log takes the project's parameters; the
// BISBAY layers are assembled from their tables with the keys bound.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "LiveObjectDataDatabase.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "database/TG_DatabaseSettings.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

using TDef = TLiveTableDef;

// Fixture that gives each test a live database with the projects AB0001 and CD0002. Tests mostly
// write rows with raw SQL through Exec and look at what Access made of them, or store through
// Access and read the table back with Rows. DatabaseDefault shows the third place a default can
// land: the field definitions held by FDB.
class LiveObjectDefaults : public LiveObjectDataDatabase {
 protected:
  void SetUp() override {
    // On this early return Access stays null and no definitions are created. TearDown still runs
    // then, and a derived SetUp carries on after its call to this one, so both must cope with that
    // state.
    if (!OpenObjectDataDatabase()) return;
    for (const char* id : {"AB0001", "CD0002"}) {
      auto* p = AddItemOf<TGClass_ProjectParams>(FDB->ProjectList());
      p->SetPrjID(QLatin1String(id));
      // The GUID is just the id in braces, {AB0001} for AB0001. Register builds the same text for
      // its ProjectGUID column, so the two must be changed together.
      p->SetPrjGUID(QStringLiteral("{") + QLatin1String(id) + u'}');
    }
    CreateSystemObjectTypeDefinitions();
    Access = TGClass_DBData_Object::CreateRoot();
  }
  // Access goes first, while the connection it worked on is still open. The system definitions are
  // reached through a free function and not owned by the fixture, so they are released here
  // explicitly.
  void TearDown() override {
    Access.reset();
    CloseLive();
    FreeSystemObjectTypeDefinitions();
  }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  // Takes the logical name without the QUARLO_ part, such as BIS_TYP for QUARLO_BIS_TYP.
  // TABLE_Exists and TABLE_DropInDB are given the full name in the tests below.
  QString Table(const QString& ALogical) { return Link().QXO_GetSchemaPrefixTabName(ALogical); }
  // The values are bound to the question marks in list order. A failing ASSERT leaves only this
  // helper: the test is marked as failed, but its next statement still runs.
  void Exec(const QString& ASQL, const QVariantList& AValues = {}) {
    QSqlQuery q(Link().NativeFDConnection());
    if (AValues.isEmpty()) {
      // Unprepared: DDL cannot be prepared everywhere.
      ASSERT_TRUE(q.exec(ASQL)) << q.lastError().text().toStdString() << " " << ASQL.toStdString();
      return;
    }
    ASSERT_TRUE(q.prepare(ASQL)) << q.lastError().text().toStdString();
    for (const QVariant& v : AValues) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << ASQL.toStdString();
  }
  // Every row of the statement, its columns joined by "|".
  QStringList Rows(const QString& ASQL) {
    QStringList out;
    QSqlQuery q(Link().NativeFDConnection());
    if (!q.exec(ASQL)) {
      // ASSERT macros cannot be used in a function that returns a value, so the failure is
      // recorded and an empty list returned. A test that expects no rows therefore still fails
      // when the statement itself was wrong.
      ADD_FAILURE() << q.lastError().text().toStdString() << " " << ASQL.toStdString();
      return out;
    }
    while (q.next()) {
      QStringList row;
      // NULL turns into an empty string, and trimming removes the blanks a server may add to
      // fixed-width columns, so one expected text fits all three servers. A row with a NULL
      // LONGNAME reads CD0002|9999|1||theirs.
      for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString().trimmed();
      out << row.join(u'|');
    }
    return out;
  }
  // Writes the registry row only. An object registered this way has no general data row of its own
  // until a test inserts one.
  void Register(const char* AType, const char* AProjectID, int AID) {
    // Project id, location number padded to four digits, then six zeros: AB0001 and 5 give
    // AB00010005000000. The padding holds up to 9999; a larger number would make the text longer.
    const QString invid = QLatin1String(AProjectID) + QStringLiteral("%1").arg(AID, 4, 10, QChar(u'0')) + QStringLiteral("000000");
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("LOC_LOCREG")) +
             QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, PHYSFILE, ProjectGUID) VALUES (?, ?, ?, ?, 0, "
                            "'20240102', ?)"),
         {QLatin1String(AProjectID), AID, QLatin1String(AType), invid,
          QStringLiteral("{") + QLatin1String(AProjectID) + u'}'});
  }
  // The default value of a general-data field in the database's definitions.
  QString DatabaseDefault(const char* ATable, const char* AField) {
    // Reads the definitions of this database, not the system's. A missing table or field comes
    // back as a text in brackets, so a failed comparison tells which of the two was not found.
    TGClass_TableStructure* s = FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QLatin1String(ATable));
    if (!s) return QStringLiteral("(no structure)");
    TGClass_FieldDef* f = s->FieldDefs()->FindFieldDef(QLatin1String(AField));
    return f ? f->Field_Def() : QStringLiteral("(no field)");
  }
  // DDL as plain text.
  void Plain(const QString& ASQL) { Exec(ASQL); }
  // Changes the system's definitions, which a project without own defaults falls back to. The
  // chain has no null checks, so the table and field must have been set up before, for example by
  // Borehole.
  void SetSystemDefault(const char* ATable, const char* AField, const QString& AValue) {
    SystemObjectTypeDefinitions()
        ->FindDefinitionsCoreStructure(QLatin1String(ATable))
        ->FieldDefs()
        ->FindFieldDef(QLatin1String(AField))
        ->SetField_Def(AValue);
  }
  // A borehole with general data and layers; objects 5 and 6 of AB0001, 1 of CD0002.
  void Borehole() {
    // The number after a table name is its table type. Type 1 is the general data, the set that
    // TabSetOf({1}) loads alone further down; BOSCH has another type and so gets no defaults
    // table.
    SystemType("BOHRUNG", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME", "CLIENT"}}, {"BOSCH", 2, {"CODE"}}});
    Register("BOHRUNG", "AB0001", 5);
    Register("BOHRUNG", "AB0001", 6);
    Register("BOHRUNG", "CD0002", 1);
  }
  // The loaded object is thrown away. What callers look at is the side effect on the field
  // definitions of FDB, which DatabaseDefault reads afterwards.
  void Load(const char* AProjectID, int AID, TObjectLoadOptionSet AOptions = 0) {
    TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(FDB);
    Access->OBJECT_LoadData(*FDB, *o, QLatin1String(AProjectID), AID, {}, {}, AOptions, QString());
  }

  TQuarloPtr<TGClass_DBData_Object> Access;
};

TEST_P(LiveObjectDefaults, TheDefaultsOfAProjectAreReadOnceAndNeverInheritedByAnother) {
  Borehole();
  // The system value differs from the project's, so each check below can tell from the text alone
  // which source was used last.
  SetSystemDefault("BOGEN", "CLIENT", QStringLiteral("system client"));
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("DEF_BOGEN")) +
           QStringLiteral(" (PRJ_ID, LOCID, RECID, CLIENT) VALUES ('AB0001', 9999, 1, ?)"),
       {QStringLiteral("project client")});
  Load("AB0001", 5);
  EXPECT_EQ(DatabaseDefault("BOGEN", "CLIENT"), QStringLiteral("project client"));
  // A second load of the same project reads no defaults: the change in the table is not seen.
  Exec(QStringLiteral("UPDATE ") + Table(QStringLiteral("DEF_BOGEN")) + QStringLiteral(" SET CLIENT = ?"),
       {QStringLiteral("changed client")});
  // Object 6 instead of 5: it is the project that decides whether defaults are read again, not the
  // object.
  Load("AB0001", 6);
  EXPECT_EQ(DatabaseDefault("BOGEN", "CLIENT"), QStringLiteral("project client"));
  // A project without defaults gets the system's, not those of the project before.
  Load("CD0002", 1);
  EXPECT_EQ(DatabaseDefault("BOGEN", "CLIENT"), QStringLiteral("system client"));
  // Back to the first project: read again.
  Load("AB0001", 5);
  // The load of CD0002 in between ended the run of AB0001 loads, so its row is read anew and the
  // UPDATE from above shows up at last.
  EXPECT_EQ(DatabaseDefault("BOGEN", "CLIENT"), QStringLiteral("changed client"));
  // A load without general-data defaults leaves them as they are.
  Load("CD0002", 1, TObjectLoadOptionSet(1u << oblopt_bit_WithoutGeneralDataDefaults));
  // The same project without this option produced "system client" before. The unchanged value
  // shows that the option skips the fallback to the system's defaults as well as the reading of
  // the table.
  EXPECT_EQ(DatabaseDefault("BOGEN", "CLIENT"), QStringLiteral("changed client"));
}

TEST_P(LiveObjectDefaults, StoredDefaultsAreObject9999OfTheProjectInTheGeneralDataDefaultsTablesOnly) {
  Borehole();
  TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(FDB);
  // False means that no defaults are stored yet. The call still prepares the object for type
  // BOHRUNG in project AB0001, which the field and table calls below depend on.
  EXPECT_FALSE(Access->LOCDEF_LoadDefaults(*FDB, QStringLiteral("AB0001"), QStringLiteral("BOHRUNG"), *o));
  o->GENDATA_SetFieldContent(QStringLiteral("CLIENT"), QStringLiteral("O'Brien & Co"), true, false);
  o->GENDATA_SetFieldContent(QStringLiteral("LONGNAME"), QStringLiteral("template"), true, false);
  // A layer record is put into the object on purpose, so that the checks on LOC_BOSCH and
  // QUARLO_DEF_BOSCH below would notice if storing went beyond the general data.
  o->TABLES_TableNeeded(QStringLiteral("BOSCH"))->AppendObjectRecord()->SetValue(3, QStringLiteral("L1"));
  Access->LOCDEF_SetDefaults(*FDB, QStringLiteral("AB0001"), *o, true);
  const QString select = QStringLiteral("SELECT PRJ_ID, LOCID, RECID, LONGNAME, CLIENT FROM ") +
                         Table(QStringLiteral("DEF_BOGEN"));
  // The apostrophe and the ampersand must arrive unchanged. The location number is 9999 although
  // the test never set one.
  EXPECT_EQ(Rows(select), QStringList{QStringLiteral("AB0001|9999|1|template|O'Brien & Co")});
  // Storing also updates the definitions in memory. No load happens in between, so new objects can
  // use the values at once.
  EXPECT_EQ(DatabaseDefault("BOGEN", "CLIENT"), QStringLiteral("O'Brien & Co"));
  // No object rows and no defaults table of the layers.
  EXPECT_TRUE(Rows(QStringLiteral("SELECT LOCID FROM ") + Table(QStringLiteral("LOC_BOGEN"))).isEmpty());
  EXPECT_TRUE(Rows(QStringLiteral("SELECT LOCID FROM ") + Table(QStringLiteral("LOC_BOSCH"))).isEmpty());
  EXPECT_FALSE(FDB->TABLE_Exists(QStringLiteral("QUARLO_DEF_BOSCH")));
  // Storing the defaults must leave the object in its own project.
  EXPECT_EQ(o->Params()->ProjectID(), QStringLiteral("AB0001"));
  // Storing again replaces the row; another project's row stays.
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("DEF_BOGEN")) +
       QStringLiteral(" (PRJ_ID, LOCID, RECID, CLIENT) VALUES ('CD0002', 9999, 1, 'theirs')"));
  // Only CLIENT is set again. LONGNAME still holds "template" in the object, and because the whole
  // record is written, the replaced row has both values.
  o->GENDATA_SetFieldContent(QStringLiteral("CLIENT"), QStringLiteral("again"), true, false);
  Access->LOCDEF_SetDefaults(*FDB, QStringLiteral("AB0001"), *o, true);
  EXPECT_EQ(Rows(select + QStringLiteral(" ORDER BY PRJ_ID")),
            (QStringList{QStringLiteral("AB0001|9999|1|template|again"), QStringLiteral("CD0002|9999|1||theirs")}));
  // Read back as the project's defaults.
  TQuarloPtr<TGClass_QuarloObject> back = TGClass_QuarloObject::Database_Create(FDB);
  // A fresh object is used, so the value can only come from the table and not from what was set on
  // the first object.
  EXPECT_TRUE(Access->LOCDEF_LoadDefaults(*FDB, QStringLiteral("AB0001"), QStringLiteral("BOHRUNG"), *back));
  EXPECT_EQ(back->GENDATA_GetFieldContent(QStringLiteral("CLIENT")), QStringLiteral("again"));
  EXPECT_EQ(back->ObjectID(), 9999u);
}

TEST_P(LiveObjectDefaults, AFailingStoreLeavesTheStoredDefaultsAsTheyWere) {
  Borehole();
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("DEF_BOGEN")) +
       QStringLiteral(" (PRJ_ID, LOCID, RECID, CLIENT) VALUES ('AB0001', 9999, 1, 'kept')"));
  // This index makes the server refuse a second row with the key AB0001, 9999, 1. The test needs
  // that refusal to get a failure in the middle of a store.
  Plain(QStringLiteral("CREATE UNIQUE INDEX DEFBOGENKEY ON ") + Table(QStringLiteral("DEF_BOGEN")) +
        QStringLiteral(" (PRJ_ID, LOCID, RECID)"));
  TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(FDB);
  // Must succeed for the rest to make sense: record 0, which is changed and whose id is copied
  // below, comes from this load.
  ASSERT_TRUE(Access->LOCDEF_LoadDefaults(*FDB, QStringLiteral("AB0001"), QStringLiteral("BOHRUNG"), *o));
  // Two records under one record id: the second insert fails after the old row was deleted.
  TGClass_Table* general = o->TABLES_FindTable(QStringLiteral("BOGEN"));
  general->GetRecord(0)->SetValue(4, QStringLiteral("first"));
  TGClass_Record* second = general->AppendObjectRecord();
  // The id of the appended record is overwritten with that of record 0, so both rows get the same
  // key and collide on the index.
  second->RecordID = general->GetRecord(0)->RecordID;
  second->SetValue(4, QStringLiteral("second"));
  EXPECT_THROW(Access->LOCDEF_SetDefaults(*FDB, QStringLiteral("AB0001"), *o, true), std::exception);
  // The old text "kept" shows that the deletion was undone together with the insert of "first". If
  // only the second insert had been dropped, "first" would stand here.
  EXPECT_EQ(Rows(QStringLiteral("SELECT PRJ_ID, LOCID, CLIENT FROM ") + Table(QStringLiteral("DEF_BOGEN"))),
            QStringList{QStringLiteral("AB0001|9999|kept")});
  // The exception must not leave the transaction open, or later statements on this connection
  // would run inside it.
  EXPECT_FALSE(Link().InTransaction());
}

TEST_P(LiveObjectDefaults, TheGroundModelTakesItsLastValueDefaultsFromTheBoreholeLog) {
  SystemType("Q1BORLOG", {{"Q1BOGEN", 1, {"LONGNAME", "CLIENT", "AUTHOR"}}});
  SystemType("Q1GRGRM", {{"Q1GROOPT", 17, {"CLIENT", "AUTHOR"}}});
  TGClass_FieldDefs* options = FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("Q1GROOPT"))->FieldDefs();
  // Only CLIENT is marked to take over the last value. AUTHOR gets a default of its own instead,
  // while the borehole log row below fills both columns, so the mark alone decides what is copied.
  options->FindFieldDef(QStringLiteral("CLIENT"))->SetMesParamLastValueDefault(true);
  options->FindFieldDef(QStringLiteral("AUTHOR"))->SetField_Def(QStringLiteral("own"));
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("DEF_Q1BOGEN")) +
       QStringLiteral(" (PRJ_ID, LOCID, RECID, CLIENT, AUTHOR) VALUES ('AB0001', 9999, 1, 'port authority', 'J. Doe')"));
  // The type comes before the project here and in LOCDEF_NeedDefaults, while LOCDEF_LoadDefaults
  // takes the project first. All are plain strings, so the compiler does not notice a swap.
  Access->LOCDEF_GetDefaults(*FDB, QStringLiteral("Q1GRGRM"), QStringLiteral("AB0001"));
  EXPECT_EQ(DatabaseDefault("Q1GROOPT", "CLIENT"), QStringLiteral("port authority"));
  EXPECT_EQ(DatabaseDefault("Q1GROOPT", "AUTHOR"), QStringLiteral("own")) << "only last-value fields";
}

TEST_P(LiveObjectDefaults, GeneralDataKeptAsClassDataHaveNoDefaultsTable) {
  // Both tables have type 1, but bit 10 marks BOCLS as kept in class data. The type alone
  // therefore does not tell whether a defaults table exists.
  SystemType("BOHRUNG", {{"BOGEN", 1, {"CLIENT"}}, {"BOCLS", 1, {}, 1u << 10}});
  EXPECT_FALSE(FDB->TABLE_Exists(QStringLiteral("QUARLO_DEF_BOCLS")));
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("DEF_BOGEN")) +
       QStringLiteral(" (PRJ_ID, LOCID, RECID, CLIENT) VALUES ('AB0001', 9999, 1, 'project client')"));
  TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(FDB);
  // BOCLS has to be passed over here. A read of its missing defaults table would fail, and a
  // failed read counts as no defaults, which would turn this result into false.
  EXPECT_TRUE(Access->LOCDEF_LoadDefaults(*FDB, QStringLiteral("AB0001"), QStringLiteral("BOHRUNG"), *o));
  EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("CLIENT")), QStringLiteral("project client"));
}

TEST_P(LiveObjectDefaults, EditorsMakeSureTheDefaultsOfAKnownTypeAreThere) {
  Borehole();
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("DEF_BOGEN")) +
       QStringLiteral(" (PRJ_ID, LOCID, RECID, CLIENT) VALUES ('CD0002', 9999, 1, 'their client')"));
  // No object is loaded or created: the call itself brings the project's defaults into the
  // definitions, which is what an editor without an object needs.
  Access->LOCDEF_NeedDefaults(*FDB, QStringLiteral("BOHRUNG"), QStringLiteral("CD0002"));
  EXPECT_EQ(DatabaseDefault("BOGEN", "CLIENT"), QStringLiteral("their client"));
  // A type the database does not hold is neither installed nor an error.
  EXPECT_NO_THROW(Access->LOCDEF_NeedDefaults(*FDB, QStringLiteral("NOSUCH"), QStringLiteral("CD0002")));
  EXPECT_FALSE(FDB->ObjectTypeDefinitions()->HasObjectType(QStringLiteral("NOSUCH"), false));
}

TEST_P(LiveObjectDefaults, UnreadableDefaultsCountAsNone) {
  Borehole();
  FDB->TABLE_DropInDB(QStringLiteral("QUARLO_DEF_BOGEN"));
  TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(FDB);
  // The table is gone, so the read fails on the server. The caller gets the plain answer false and
  // no exception.
  EXPECT_FALSE(Access->LOCDEF_LoadDefaults(*FDB, QStringLiteral("AB0001"), QStringLiteral("BOHRUNG"), *o));
  SetSystemDefault("BOGEN", "CLIENT", QStringLiteral("system client"));
  // Loading an object goes on as well and falls back to the system's value, just as for a project
  // that never stored any defaults.
  Load("AB0001", 5);
  EXPECT_EQ(DatabaseDefault("BOGEN", "CLIENT"), QStringLiteral("system client"));
}

TEST_P(LiveObjectDefaults, TheFirstBoreholeLogTakesTheProjectParameters) {
  SystemType("Q1BORLOG", {{"Q1BOGEN", 1, {"LONGNAME", "PROJNAME", "AUTHOR", "REPORTNO", "PROJTITLE", "CLIENT", "GEOGRZONE"}}});
  // The sort puts AB0001 before CD0002, which the access to row 1 further down relies on.
  const QString select = QStringLiteral("SELECT PRJ_ID, LOCID, PROJNAME, AUTHOR, REPORTNO, PROJTITLE, CLIENT, GEOGRZONE "
                                        "FROM ") +
                         Table(QStringLiteral("DEF_Q1BOGEN")) + QStringLiteral(" ORDER BY PRJ_ID");
  TGClass_ProjectParams* full = FDB->ProjectList()->FindProjectParams(QStringLiteral("AB0001"));
  full->SetPrjName(QStringLiteral("Harbour"));
  full->SetPrjAuthor(QStringLiteral("J. Doe"));
  // The lines are taken by position: the first goes to REPORTNO, the second to PROJTITLE, the
  // third to CLIENT and the fourth to GEOGRZONE. A fifth line has no field and is dropped. Name
  // and author come from the project parameters themselves.
  for (const char* line : {"R-17", "Quay wall", "City port", "Zone 3", "ignored"})
    full->GetEnhancedProjectParams()->AddString(QLatin1String(line));
  Access->LOCDEF_PrepareFirstQ1BORLOGDefaults(*FDB, *full);
  EXPECT_EQ(Rows(select), QStringList{QStringLiteral("AB0001|9999|Harbour|J. Doe|R-17|Quay wall|City port|Zone 3")});
  EXPECT_EQ(DatabaseDefault("Q1BOGEN", "GEOGRZONE"), QStringLiteral("Zone 3"));
  // Parameters that end early leave the fields from the first missing line on unset.
  TGClass_ProjectParams* shorter = FDB->ProjectList()->FindProjectParams(QStringLiteral("CD0002"));
  shorter->SetPrjName(QStringLiteral("Bridge"));
  shorter->GetEnhancedProjectParams()->AddString(QStringLiteral("R-2"));
  Access->LOCDEF_PrepareFirstQ1BORLOGDefaults(*FDB, *shorter);
  // With one line, R-2 fills REPORTNO and the three fields after it stay empty. AUTHOR is empty
  // too, as no author was set for this project.
  EXPECT_EQ(Rows(select).value(1), QStringLiteral("CD0002|9999|Bridge||R-2|||"));
  // The definitions still held "City port" from AB0001 before this call, so an unset field must be
  // cleared and not just skipped.
  EXPECT_EQ(DatabaseDefault("Q1BOGEN", "CLIENT"), QString()) << "not the first project's client";
}

// The creation of the first object of a project id prepares the first-object defaults
// inside its transaction; the object itself starts from them.
TEST_P(LiveObjectDefaults, TheFirstNewBoreholeLogOfAnExtendedManagerProjectStartsFromTheProjectParameters) {
  SystemType("Q1BORLOG", {{"Q1BOGEN", 1, {"LONGNAME", "PROJNAME", "AUTHOR", "REPORTNO", "PROJTITLE", "CLIENT", "GEOGRZONE"}}});
  TGClass_ProjectParams* params = FDB->ProjectList()->FindProjectParams(QStringLiteral("AB0001"));
  params->SetPrjName(QStringLiteral("Harbour"));
  params->SetPrjAuthor(QStringLiteral("J. Doe"));
  for (const char* line : {"R-17", "Quay wall", "City port", "Zone 3"})
    params->GetEnhancedProjectParams()->AddString(QLatin1String(line));
  const QString defaults = QStringLiteral("SELECT PRJ_ID, LOCID, PROJNAME FROM ") + Table(QStringLiteral("DEF_Q1BOGEN"));
  // Loads the object anew from the database and returns PROJNAME and CLIENT joined by a bar, so
  // the check sees what was stored and not what the creation left in memory.
  auto generalData = [&](int AID) {
    TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(FDB);
    Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), AID, {}, {}, 0, QString());
    return o->GENDATA_GetFieldContent(QStringLiteral("PROJNAME")) + u'|' +
           o->GENDATA_GetFieldContent(QStringLiteral("CLIENT"));
  };
  // Without the extended project manager nothing is prepared.
  QString other = QStringLiteral("CD0002");
  FDB->ProjectList()->FindProjectParams(other)->SetPrjName(QStringLiteral("Bridge"));
  // OBJECT_New returns the new location number, counted per project: 1 here, 1 again for AB0001
  // and then 2. Being the first object is not enough while the extended project manager is off.
  ASSERT_EQ(Access->OBJECT_New(*FDB, QStringLiteral("Q1BORLOG"), other), 1);
  EXPECT_TRUE(Rows(defaults).isEmpty());
  QString project = QStringLiteral("AB0001");
  FDB->ForceExtendedProjectManager = true;
  // The destructor switches the flag off on each way out of the test, also when a failing ASSERT
  // returns early.
  struct TReset {
    TGClass_Database* DB;
    ~TReset() { DB->ForceExtendedProjectManager = false; }
  } reset{FDB};
  ASSERT_EQ(Access->OBJECT_New(*FDB, QStringLiteral("Q1BORLOG"), project), 1);
  EXPECT_EQ(Rows(defaults), QStringList{QStringLiteral("AB0001|9999|Harbour")});
  // Both values reached the object itself: Harbour is the project name, City port the third
  // parameter line.
  EXPECT_EQ(generalData(1), QStringLiteral("Harbour|City port"));
  // The second object is no first object: the stored defaults stay as they are.
  params->SetPrjName(QStringLiteral("Renamed"));
  // If the defaults were prepared for this object too, the row would now read "Renamed".
  ASSERT_EQ(Access->OBJECT_New(*FDB, QStringLiteral("Q1BORLOG"), project), 2);
  EXPECT_EQ(Rows(defaults), QStringList{QStringLiteral("AB0001|9999|Harbour")});
}

// --- measuring points locked by their measurements

TEST_P(LiveObjectDefaults, ALoadThatAsksMarksTheMeasuringPointsWithMeasurements) {
  SystemType("PEGEL", {{"PEGEN", 1, {"LONGNAME"}}, {"PEMESS", 6, {"NOTE"}}, {"PEPRB", 9, {"NOTE"}}});
  for (const char* desc : {"PEMESS", "PEPRB"}) {
    // The measuring-point tables carry their investigation type.
    FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QLatin1String(desc))->Description()
        ->SetTab_InvestigationType(QStringLiteral("GWS"));
  }
  Register("PEGEL", "AB0001", 5);
  FDB->MeasurementDescription()->DataTypes()->AddDataType(QStringLiteral("WATER"));
  // The first ten characters are those of the object, AB0001 and 0005; the rest tells the points
  // apart.
  const QString measured = QStringLiteral("AB00010005001000"), unmeasured = QStringLiteral("AB00010005001001"),
                sample = QStringLiteral("AB00010005002000");
  for (const QString& invid : {measured, unmeasured})
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("LOC_PEMESS")) +
             QStringLiteral(" (PRJ_ID, LOCID, RECID, INVID) VALUES ('AB0001', 5, ?, ?)"),
         {invid == measured ? 1 : 2, invid});
  // A point without an INVID cannot be matched to a measurement. It must stay in the result,
  // unlocked.
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("LOC_PEMESS")) +
       QStringLiteral(" (PRJ_ID, LOCID, RECID, NOTE) VALUES ('AB0001', 5, 3, 'no INVID')"));
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("LOC_PEPRB")) +
           QStringLiteral(" (PRJ_ID, LOCID, RECID, INVID) VALUES ('AB0001', 5, 1, ?)"),
       {sample});
  // Only these two are entered as measured. The second PEMESS point is left out here and in both
  // registries below, so it has to come back unlocked.
  for (const QString& invid : {measured, sample})
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("MES_MESREG")) + QStringLiteral(" (INVID) VALUES (?)"),
         {invid});
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("LOC_FILREG")) +
           QStringLiteral(" (PRJ_ID, LOCID, INVID) VALUES ('AB0001', 5, ?)"),
       {measured});
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("LOC_PRBREG")) +
           QStringLiteral(" (PRJ_ID, LOCID, INVID) VALUES ('AB0001', 5, ?)"),
       {sample});
  auto locks = [&](TObjectLoadOptionSet AOptions) {
    TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(FDB);
    Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5, {}, {}, AOptions, QString());
    QList<int> out;
    // The result lists the PEMESS records first, then those of PEPRB. A table that was not loaded
    // adds nothing, which makes the list too short and fails the comparison.
    for (const char* desc : {"PEMESS", "PEPRB"})
      if (TGClass_Table* t = o->TABLES_FindTable(QLatin1String(desc)))
        for (int i = 0; i < t->RecordCount(); ++i) out << int(t->GetRecord(i)->RecordLockType);
    return out;
  };
  // In order: the measured point, the unmeasured one, the row without INVID, and the sample from
  // PEPRB.
  EXPECT_EQ(locks(TObjectLoadOptionSet(1u << oblopt_bit_LockMeasurementPoints)),
            (QList<int>{rlockt_HasMeasurements, rlockt_None, rlockt_None, rlockt_HasMeasurements}));
  // The same rows without the option: the measurements are there, but no lock is set.
  EXPECT_EQ(locks(0), (QList<int>{rlockt_None, rlockt_None, rlockt_None, rlockt_None}));
}

// --- BISBAY layers

class LiveBISBAYLayers : public LiveObjectDefaults {
 protected:
  void SetUp() override {
    LiveObjectDefaults::SetUp();
    // A return or skip in the base SetUp ends only that function. Without this check the lines
    // below would use a database that was never opened.
    if (IsSkipped()) return;
    QFile ini(FFolder.filePath(QStringLiteral("db.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Database]\nLocLoadProc=bisbay\n");
    // Closing flushes the text to disk; the settings are read through the file name next and might
    // otherwise find an empty file.
    ini.close();
    Link().DatabaseSettings()->ReadFromConfigFile(TExtIniFile(ini.fileName()), QStringLiteral("Database"), false);
    // If the setting did not take effect, loads would read the ordinary layer tables, and the
    // tests below would fail for a reason hard to see.
    ASSERT_EQ(Link().LocLoadProc(), QStringLiteral("bisbay"));
    SystemType("BKBIS", {{"BKGEN", 1, {"LONGNAME", "PKEY"}},
                   {"BKBISTYP", 18, {"TYPKEY", "TYPNAME"}},
                   {"BKBISSCH", 19, {"PETRO", "COLOUR", "NOTE1", "NOTE2", "NOTE3"}}});
    Register("BKBIS", "AB0001", 5);
    // The BISBAY tables: type rows (key, master key, name) and layer rows (key, type key,
    // two unused columns, depth from, depth to, main-layer key, values).
    Exec(QStringLiteral("CREATE TABLE ") + Table(QStringLiteral("BIS_TYP")) +
         QStringLiteral(" (TKEY VARCHAR(40), MASTERKEY VARCHAR(40), TNAME VARCHAR(40))"));
    Exec(QStringLiteral("CREATE TABLE ") + Table(QStringLiteral("BIS_BKSCH")) +
         QStringLiteral(" (SKEY VARCHAR(40), FKEY VARCHAR(40), U1 VARCHAR(10), U2 VARCHAR(10), TEUFE_VON INTEGER, "
                        "TEUFE_BIS INTEGER, HKEY VARCHAR(40), PETRO VARCHAR(40), COLOUR VARCHAR(40))"));
  }
  QStringList Column(const TGClass_Table* ATable, const char* AField) {
    QStringList out;
    const int f = ATable->FindFieldIndex(QLatin1String(AField));
    for (int i = 0; i < ATable->RecordCount(); ++i) out << ATable->GetRecord(i)->GetValue(f);
    return out;
  }
  // A new folder for each test, deleted with the fixture; it holds the db.ini written in SetUp.
  QTemporaryDir FFolder;
};

// Compares the SQL text exactly, double blanks included, and runs nothing on the server. The flag
// chooses between the two layer tables; the borehole one, BIS_BOSCH, is also sorted by SBESTFOLGE.
TEST_P(LiveBISBAYLayers, TheStatementsKeepTheirShapeWithTheKeysBound) {
  EXPECT_EQ(TGClass_DBData_Object::BISBAY_TypeRowsSelect(Link()),
            QStringLiteral("SELECT * FROM QUARLO_BIS_TYP  WHERE MASTERKEY=?"));
  EXPECT_EQ(TGClass_DBData_Object::BISBAY_LayerRowsSelect(Link(), false),
            QStringLiteral("SELECT * FROM QUARLO_BIS_BKSCH  WHERE FKEY = ?  ORDER BY TEUFE_BIS"));
  EXPECT_EQ(TGClass_DBData_Object::BISBAY_LayerRowsSelect(Link(), true),
            QStringLiteral("SELECT * FROM QUARLO_BIS_BOSCH  WHERE FKEY = ?  ORDER BY TEUFE_BIS,SBESTFOLGE"));
}

TEST_P(LiveBISBAYLayers, LayersAreAssembledFromTheBISBAYTablesWithBoundKeys) {
  // A master key with an apostrophe: as a bound value it selects its own rows only.
  const QString master = QStringLiteral("M1' OR 'A'='A");
  // PKEY is the start of the chain: it selects the BIS_TYP rows by MASTERKEY, and their TKEY
  // selects the layer rows by FKEY. Here that leads from the master key to T'1 and on to S1 and
  // S2.
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("LOC_BKGEN")) +
           QStringLiteral(" (PRJ_ID, LOCID, RECID, LONGNAME, PKEY) VALUES ('AB0001', 5, 1, 'B5', ?)"),
       {master});
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BIS_TYP")) + QStringLiteral(" VALUES (?, ?, 'first')"),
       {QStringLiteral("T'1"), master});
  // A row of another master. If the key were pasted into the statement, its OR part would be true
  // for this row too, and the record count below would be 2.
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BIS_TYP")) + QStringLiteral(" VALUES ('T9', 'M2', 'other')"));
  const QString layers = QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BIS_BKSCH")) +
                         QStringLiteral(" VALUES (?, ?, '', '', ?, ?, ?, ?, ?)");
  // S2 is the deeper layer but is inserted first, so the expected order can only come from the
  // sort by TEUFE_BIS.
  Exec(layers, {QStringLiteral("S2"), QStringLiteral("T'1"), 250, 700, QStringLiteral("0"), QStringLiteral("G"),
                QStringLiteral("grey")});
  Exec(layers, {QStringLiteral("S1"), QStringLiteral("T'1"), 0, 250, QStringLiteral("0"), QStringLiteral("U"),
                QStringLiteral("brown")});
  Exec(layers, {QStringLiteral("S9"), QStringLiteral("T9"), 0, 999, QStringLiteral("0"), QStringLiteral("X"),
                QStringLiteral("other")});
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("LOC_BKBISSCH")) +
       QStringLiteral(" (PRJ_ID, LOCID, RECID, INTV, DEPTH, PETRO) VALUES ('AB0001', 5, 1, 1, 1, 'own row')"));
  TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(FDB);
  Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5);
  TGClass_Table* types = o->TABLES_FindTable(QStringLiteral("BKBISTYP"));
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->RecordCount(), 1) << "only the rows of the object's own master key";
  EXPECT_EQ(types->GetRecord(0)->GetValue(2), QStringLiteral("1"));
  EXPECT_EQ(types->GetRecord(0)->GetValue(3), QStringLiteral("T'1"));
  EXPECT_EQ(types->GetRecord(0)->GetValue(4), QStringLiteral("first"));
  TGClass_Table* layerTable = o->TABLES_FindTable(QStringLiteral("BKBISSCH"));
  ASSERT_NE(layerTable, nullptr);
  // Ordered by the depth stored, divided by 100 and written with three decimals.
  EXPECT_EQ(Column(layerTable, "DEPTH"), (QStringList{QStringLiteral("2.500"), QStringLiteral("7.000")}));
  EXPECT_EQ(Column(layerTable, "PETRO"), (QStringList{QStringLiteral("U"), QStringLiteral("G")}));
  EXPECT_EQ(Column(layerTable, "COLOUR"), (QStringList{QStringLiteral("brown"), QStringLiteral("grey")}));
  EXPECT_EQ(Column(layerTable, "INTV"), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
  // Record ids are numbered in the sorted order, so S1 gets 1 although it was inserted after S2.
  EXPECT_EQ(layerTable->GetRecord(0)->RecordID, 1);
  EXPECT_EQ(layerTable->GetRecord(1)->RecordID, 2);
  // The rows of the object type's own layer table are not read.
  EXPECT_FALSE(Column(layerTable, "PETRO").contains(QStringLiteral("own row")));
}

TEST_P(LiveBISBAYLayers, BoreholeLayersKeepTheirDepthsAndTheirPartsFollowTheMainLayers) {
  // Unlike BKBISSCH, this layer table is declared with bit 8, and its depths are read below as
  // DEPTHFROM and DEPTHTO instead of one DEPTH.
  SystemType("BOBISBAY", {{"BOBGEN", 1, {"LONGNAME", "PKEY"}},
                    {"BOBISTYP", 18, {"TYPKEY", "TYPNAME"}},
                    {"BOBISSCH", 19, {"PETRO", "SBESTFOLGE"}, 1u << 8}});
  Register("BOBISBAY", "AB0001", 6);
  Exec(QStringLiteral("CREATE TABLE ") + Table(QStringLiteral("BIS_BOSCH")) +
       QStringLiteral(" (SKEY VARCHAR(40), FKEY VARCHAR(40), U1 VARCHAR(10), U2 VARCHAR(10), TEUFE_VON INTEGER, "
                      "TEUFE_BIS INTEGER, HKEY VARCHAR(40), PETRO VARCHAR(40), SBESTFOLGE INTEGER)"));
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("LOC_BOBGEN")) +
       QStringLiteral(" (PRJ_ID, LOCID, RECID, LONGNAME, PKEY) VALUES ('AB0001', 6, 1, 'B6', 'M6')"));
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BIS_TYP")) + QStringLiteral(" VALUES ('T6', 'M6', 'log')"));
  const QString rows = QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BIS_BOSCH")) +
                       QStringLiteral(" VALUES (?, 'T6', '', '', ?, ?, ?, ?, ?)");
  Exec(rows, {QStringLiteral("S2"), 2, 5, QStringLiteral("0"), QStringLiteral("sand"), 1});
  // HKEY ties a part to the SKEY of its main layer, here S1, and "0" marks a main layer. The part
  // is inserted before S1, so the link must not depend on the order of insertion.
  Exec(rows, {QStringLiteral("S3"), 0, 2, QStringLiteral("S1"), QStringLiteral("part of clay"), 2});
  Exec(rows, {QStringLiteral("S1"), 0, 2, QStringLiteral("0"), QStringLiteral("clay"), 1});
  TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(FDB);
  Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 6);
  TGClass_Table* layers = o->TABLES_FindTable(QStringLiteral("BOBISSCH"));
  ASSERT_NE(layers, nullptr);
  // The statement yields S1, S3, S2, sorted by lower depth 2, 2, 5 and then SBESTFOLGE. Loading
  // moves the part S3 behind all main layers.
  EXPECT_EQ(Column(layers, "PETRO"), (QStringList{"clay", "sand", "part of clay"}));
  // These depths are not divided by 100 as in the other layer table: a stored 2 becomes 2.00.
  EXPECT_EQ(Column(layers, "DEPTHFROM"), (QStringList{"0.00", "2.00", "0.00"}));
  EXPECT_EQ(Column(layers, "DEPTHTO"), (QStringList{"2.00", "5.00", "2.00"}));
  const QStringList ids = Column(layers, "LAYERID");
  // Stops the test before the list is indexed if a layer is missing.
  ASSERT_EQ(ids.size(), 3);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_EQ(ids[2], ids[0]) << "the part carries its main layer's layer id";
  EXPECT_EQ(Column(layers, "LAYERCNTR"), (QStringList{"0", "0", "1"}));
  // The numbers are given anew in the final order. The stored ones were 1, 1 and 2 for clay, sand
  // and the part.
  EXPECT_EQ(Column(layers, "SBESTFOLGE"), (QStringList{"1", "2", "3"}));
}

TEST_P(LiveBISBAYLayers, TheGeneralDataAloneReadNoBISBAYTable) {
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("LOC_BKGEN")) +
       QStringLiteral(" (PRJ_ID, LOCID, RECID, LONGNAME, PKEY) VALUES ('AB0001', 5, 1, 'B5', 'M1')"));
  // With the table gone, a single read of it would fail the load below, so success proves that it
  // was not touched.
  FDB->TABLE_DropInDB(QStringLiteral("QUARLO_BIS_TYP"));
  TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(FDB);
  Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5, TabSetOf({1}), TLTO_TabSet());
  EXPECT_EQ(o->GENDATA_GetLongName(), QStringLiteral("B5"));
  EXPECT_EQ(o->TABLES_FindTable(QStringLiteral("BKBISSCH")), nullptr);
  // A full load needs the BISBAY tables.
  TQuarloPtr<TGClass_QuarloObject> full = TGClass_QuarloObject::Database_Create(FDB);
  // Unlike missing defaults, missing layer tables are an error for the caller, so an object is not
  // taken for one without layers.
  EXPECT_THROW(Access->OBJECT_LoadData(*FDB, *full, QStringLiteral("AB0001"), 5), EQuarloError);
}

// The returned text becomes part of the test name, where GoogleTest wants it unique within the
// suite and made of letters, digits or underscores.
std::string ServerName(const ::testing::TestParamInfo<TTestServer>& i) { return TestServerName(i.param); }
INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectDefaults,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), ServerName);
// Tests belong to the fixture they name, so this suite needs its own list of servers. A server
// added to one list is not added to the other.
INSTANTIATE_TEST_SUITE_P(Servers, LiveBISBAYLayers,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), ServerName);

}  // namespace
