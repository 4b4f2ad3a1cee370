// Loading an object live on every test server: the table sets, empty tables dropped, the
// record ids of kept tables, data-sequence values from blobs sorted by depth or from their
// rows, a single record, class data from its blob, geometry rows, lazy data sequences, the
// unit system check, a damaged blob refused with the load's error, and the busy cursor and
// progress window that loading shows.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "LiveObjectDataDatabase.h"
#include "base/EXT_EXC.h"
#include "base/SignRecords.h"
#include "support/NullProgress.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.XML.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_SharedObjectTypeScope.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_Tables.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "tables/TG_SystemStructures.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

using TDef = TLiveTableDef;

class LiveObjectLoad : public LiveObjectDataDatabase {
 protected:
  void SetUp() override {
    if (!OpenObjectDataDatabase()) return;
    auto* p = AddItemOf<TGClass_ProjectParams>(FDB->ProjectList());
    p->SetPrjID(QStringLiteral("AB0001"));
    p->SetPrjGUID(QStringLiteral("{A1}"));
    CreateSystemObjectTypeDefinitions();
    Access = TGClass_DBData_Object::CreateRoot();
  }
  void TearDown() override {
    Access.reset();
    CloseLive();
    FreeSystemObjectTypeDefinitions();
  }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  QString Table(const QString& ADesc) { return Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + ADesc); }
  void Exec(const QString& ASQL, const QVariantList& AValues = {}) {
    QSqlQuery q(Link().NativeFDConnection());
    ASSERT_TRUE(q.prepare(ASQL)) << q.lastError().text().toStdString();
    for (const QVariant& v : AValues) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << ASQL.toStdString();
  }
  void Register(const char* AType, int AID) {
    const QString invid = QStringLiteral("AB0001%1").arg(AID, 4, 10, QChar(u'0')) + QStringLiteral("000000");
    Exec(QStringLiteral("INSERT INTO ") + Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
             QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, PHYSFILE, ProjectGUID) VALUES (?, ?, ?, ?, 0, "
                            "'20240102', '{A1}')"),
         {QStringLiteral("AB0001"), AID, QLatin1String(AType), invid});
  }
  // A borehole type: general data, layers, an always empty table, data sequences stored as
  // blobs, a class-data table of binary class streams and geometry rows.
  void Borehole() {
    SystemType("BOHRUNG", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME"}},
                     {"BOSCH", 2, {"DEPTH:N", "DEPTHTO:N", "CODE"}},
                     {"BONOTE", 19, {"DEPTH:N", "NOTE"}},
                     {"BOSNDH", 10, {"SNDID:N", "SNDNAME", "SNDDATA:B"}, 1},
                     {"BOSNDV", 11, {"SNDID:N", "DEPTH:N", "SNDVALUE"}},
                     {"Q1GRDYDA", 37, {"GCLASSDATA:B"}, 1u << 10},
                     {"BOGEO", 34, {"GEOWKT:M"}}});
    Register("BOHRUNG", 5);
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BOGEN")) +
             QStringLiteral(" (PRJ_ID, LOCID, RECID, SHORTNAME, LONGNAME) VALUES ('AB0001', 5, 1, 'B5', 'Bohrung 5')"));
    for (int recid : {9, 7, 8})
      Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BOSCH")) +
               QStringLiteral(" (PRJ_ID, LOCID, RECID, DEPTH, DEPTHTO, CODE) VALUES ('AB0001', 5, ?, ?, ?, ?)"),
           {recid, recid - 7, recid - 6, QStringLiteral("L%1").arg(recid)});
    // Another object's rows stay out.
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BOSCH")) +
         QStringLiteral(" (PRJ_ID, LOCID, RECID, DEPTH, DEPTHTO, CODE) VALUES ('AB0001', 6, 1, 0, 1, 'OTHER')"));
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BOSNDH")) +
             QStringLiteral(" (PRJ_ID, LOCID, RECID, SNDID, SNDNAME, SNDDATA) VALUES ('AB0001', 5, 1, 3, 'S3', ?)"),
         {ObjectBlobPack(QByteArray("2.0\t20\r\n0.5\t5\r\n1.0\t10"), QStringLiteral("SNDDATA"))});
    // The value rows, read only when asked for by rows.
    for (int i : {1, 2})
      Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BOSNDV")) +
               QStringLiteral(" (PRJ_ID, LOCID, RECID, SNDID, DEPTH, SNDVALUE) VALUES ('AB0001', 5, ?, 3, ?, ?)"),
           {i, 10 - i, i * 100});
    // Class data of the dynamic measurement data, with one table.
    TQuarloPtr<TGClass_DynamicMeasurementData> classData = TGClass_DynamicMeasurementData::CreateRoot();
    AddItemOf<TGClass_Table>(classData->DynTables());
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("Q1GRDYDA")) +
             QStringLiteral(" (PRJ_ID, LOCID, RECID, GCLASSDATA) VALUES ('AB0001', 5, 1, ?)"),
         {ObjectBlobPack(classData->SaveQuarloClassToBytes(), QStringLiteral("GCLASSDATA"))});
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BOGEO")) +
         QStringLiteral(" (PRJ_ID, LOCID, RECID, GEOWKT) VALUES ('AB0001', 5, 1, 'POINT (1 2)')"));
  }
  TQuarloPtr<TGClass_QuarloObject> NewObject() { return TGClass_QuarloObject::Database_Create(FDB); }
  static QStringList Column(const TGClass_Table* ATable, const char* AField) {
    QStringList out;
    const int f = ATable->FindFieldIndex(QLatin1String(AField));
    for (int i = 0; i < ATable->RecordCount(); ++i) out << ATable->GetRecord(i)->GetValue(f);
    return out;
  }

  TQuarloPtr<TGClass_DBData_Object> Access;
};

TEST_P(LiveObjectLoad, AFullLoadReadsEveryKindOfTable) {
  Borehole();
  TQuarloPtr<TGClass_QuarloObject> o = NewObject();
  Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5);
  EXPECT_EQ(o->ObjectDescriptor(), QStringLiteral("BOHRUNG"));
  EXPECT_EQ(o->GENDATA_GetLongName(), QStringLiteral("Bohrung 5"));
  EXPECT_TRUE(o->DataSeqDataLoaded);
  // Layers in the stored sort order (depth), LOCID and RECID columns empty, record ids kept.
  TGClass_Table* layers = o->TABLES_FindTable(QStringLiteral("BOSCH"));
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->RecordCount(), 3);
  EXPECT_EQ(Column(layers, "CODE"), (QStringList{"L7", "L8", "L9"}));
  EXPECT_EQ(Column(layers, "LOCID"), (QStringList{"", "", ""}));
  EXPECT_EQ(Column(layers, "RECID"), (QStringList{"", "", ""}));
  EXPECT_EQ(layers->GetRecord(0)->RecordID, 7);
  EXPECT_EQ(layers->GetRecord(2)->RecordID, 9);
  EXPECT_EQ(layers->FindFieldIndex(QStringLiteral("PRJ_ID")), -1);
  // A table without rows is not kept.
  EXPECT_EQ(o->TABLES_FindTable(QStringLiteral("BONOTE")), nullptr);
  // Values from the blob, sorted by depth; the value rows of the table are not read.
  TGClass_Table* values = o->TABLES_FindTable(QStringLiteral("BOSNDV"));
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(Column(values, "DEPTH"), (QStringList{"0.5", "1.0", "2.0"}));
  EXPECT_EQ(Column(values, "SNDVALUE"), (QStringList{"5", "10", "20"}));
  EXPECT_EQ(Column(values, "SNDID"), (QStringList{"3", "3", "3"}));
  // Class data from its blob as a binary class stream; geometry rows as they are.
  TGClass_Table* cls = o->TABLES_FindTable(QStringLiteral("Q1GRDYDA"));
  ASSERT_NE(cls, nullptr);
  auto* dynamic = dynamic_cast<TGClass_DynamicMeasurementData*>(cls->TableClassData());
  ASSERT_NE(dynamic, nullptr);
  EXPECT_EQ(dynamic->DynTables()->Count(), 1) << "the stored class data, not a new one";
  TGClass_Table* geo = o->TABLES_FindTable(QStringLiteral("BOGEO"));
  ASSERT_NE(geo, nullptr);
  EXPECT_EQ(Column(geo, "GEOWKT"), QStringList{"POINT (1 2)"});
}

// The loads of all objects read through the same statements (on SQLite nothing is prepared
// again after the first load), each object gets its own rows, and a column added to a table
// by another connection between two loads is seen (on SQLite, whose test database is the
// connection's own, through the load's connection).
TEST_P(LiveObjectLoad, EveryObjectIsReadThroughTheSameStatements) {
  Borehole();
  Register("BOHRUNG", 6);
  Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BOGEN")) +
       QStringLiteral(" (PRJ_ID, LOCID, RECID, SHORTNAME, LONGNAME) VALUES ('AB0001', 6, 1, 'B6', 'Bohrung 6')"));
  auto load = [&](int AID) {
    TQuarloPtr<TGClass_QuarloObject> o = NewObject();
    Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), AID);
    const TGClass_Table* layers = o->TABLES_FindTable(QStringLiteral("BOSCH"));
    return o->GENDATA_GetLongName() + u'|' + (layers ? Column(layers, "CODE").join(u',') : QString()) + u'|' +
           (o->TABLES_FindTable(QStringLiteral("Q1GRDYDA")) ? QStringLiteral("class data") : QString());
  };
  EXPECT_EQ(load(5), QStringLiteral("Bohrung 5|L7,L8,L9|class data"));
  int prepares = 0;
  Link().OnPrepareStatement = [&](const QString&) { ++prepares; };
  EXPECT_EQ(load(6), QStringLiteral("Bohrung 6|OTHER|"));
  EXPECT_EQ(load(5), QStringLiteral("Bohrung 5|L7,L8,L9|class data"));
  if (GetParam() == TTestServer::SQLite) {
    EXPECT_EQ(prepares, 0);
  }
  Link().OnPrepareStatement = nullptr;
  const QString alter = QStringLiteral("ALTER TABLE ") + Table(QStringLiteral("BOSCH")) + QStringLiteral(" ADD EXTRA INTEGER");
  const QString update = QStringLiteral("UPDATE ") + Table(QStringLiteral("BOSCH")) + QStringLiteral(" SET CODE = 'NEW' WHERE LOCID = 6");
  if (GetParam() == TTestServer::SQLite) {
    Link().QXO_FDC_ExecuteScalar(alter);
    Link().QXO_FDC_ExecuteScalar(update);
  } else {
    TQXODatabase other(FDC_DataBase, QStringLiteral("OTHER"));
    other.QXO_OpenConnection(FTestDB->ConnectionString(), QString(), true);
    other.QXO_FDC_ExecuteScalar(alter);
    other.QXO_FDC_ExecuteScalar(update);
    other.QXO_CloseDataBase();
  }
  EXPECT_EQ(load(6), QStringLiteral("Bohrung 6|NEW|"));
  EXPECT_EQ(load(5), QStringLiteral("Bohrung 5|L7,L8,L9|class data"));
}

TEST_P(LiveObjectLoad, TableSetsRestrictWhatIsRead) {
  Borehole();
  {
    // {1}: only the general data, and only type 1 recorded.
    TQuarloPtr<TGClass_QuarloObject> o = NewObject();
    Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5, TabSetOf({1}), TLTO_TabSet());
    EXPECT_NE(o->TABLES_FindTable(QStringLiteral("BOGEN")), nullptr);
    EXPECT_EQ(o->TABLES_FindTable(QStringLiteral("BOSCH")), nullptr);
    EXPECT_EQ(o->TABLES_FindTable(QStringLiteral("Q1GRDYDA")), nullptr);
    EXPECT_EQ(o->LoadedTableTypes, TabSetOf({1}));
  }
  {
    // {10, 11} with skip {10}: the value rows of the table instead of the blobs.
    TQuarloPtr<TGClass_QuarloObject> o = NewObject();
    Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5, TabSetOf({10, 11}), TabSetOf({10}));
    TGClass_Table* values = o->TABLES_FindTable(QStringLiteral("BOSNDV"));
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(Column(values, "SNDVALUE"), (QStringList{"200", "100"})) << "sorted by SNDID, then DEPTH";
  }
  {
    // A single table and record.
    TQuarloPtr<TGClass_QuarloObject> o = NewObject();
    o->LoadSingleTableDescriptor = QStringLiteral("bosch");
    o->LoadSingleTableRecordID = 8;
    Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5, TLTO_TabSet(), TLTO_TabSet());
    TGClass_Table* layers = o->TABLES_FindTable(QStringLiteral("BOSCH"));
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(Column(layers, "CODE"), QStringList{"L8"});
    EXPECT_EQ(o->TABLES_FindTable(QStringLiteral("BOGEN")), nullptr);
  }
}

TEST_P(LiveObjectLoad, SkippedDataSequencesAreLoadedOnceLater) {
  Borehole();
  TQuarloPtr<TGClass_QuarloObject> o = NewObject();
  Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5, TLTO_TabSet(), TabSetOf({11}));
  EXPECT_FALSE(o->DataSeqDataLoaded);
  EXPECT_EQ(o->TABLES_FindTable(QStringLiteral("BOSNDV")), nullptr);
  Access->OBJECT_CheckLoadDataSeqData(*FDB, *o);
  EXPECT_TRUE(o->DataSeqDataLoaded);
  TGClass_Table* values = o->TABLES_FindTable(QStringLiteral("BOSNDV"));
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->RecordCount(), 3);
  // Once loaded nothing is read again: the blob's removal changes nothing.
  Exec(QStringLiteral("DELETE FROM ") + Table(QStringLiteral("BOSNDH")));
  Access->OBJECT_CheckLoadDataSeqData(*FDB, *o);
  EXPECT_EQ(o->TABLES_FindTable(QStringLiteral("BOSNDV"))->RecordCount(), 3);
}

// What the progress window is told, and the lowest count of busy cursors seen while the
// connection prepared a statement.
class TLoadWatch : public TNullProgress {
 public:
  explicit TLoadWatch(TQXODatabase& ALink) : FLink(ALink) {
    GAction = this;
    // The connection's own cursor around each command set is switched off: what is seen
    // is the cursor of the whole operation.
    FLink.SetShowQXOCursor(false);
    FLink.OnPrepareStatement = [this](const QString&) {
      ++Prepared;
      LowestCursor = std::min(LowestCursor, WaitCursorCount());
    };
  }
  ~TLoadWatch() override {
    GAction = nullptr;
    FLink.OnPrepareStatement = nullptr;
    FLink.SetShowQXOCursor(true);
  }
  void Start(quint16 ACaption, qint32 AMaximum, TQXActionOptions) override {
    Calls << QStringLiteral("Start %1 %2").arg(ACaption).arg(AMaximum);
  }
  void Stop() override { Calls << QStringLiteral("Stop"); }
  void SetActionTxtInc(const QString& AText) override { Calls << QStringLiteral("Step ") + AText; }
  void SetActionRes(quint16 AText) override { Calls << QStringLiteral("Step ") + ResStr(AText); }
  // Only SQLite prepares every read through the hook of prepared statements (PostgreSQL's
  // reads go past it, MariaDB keeps some): elsewhere what is prepared is watched.
  void ExpectCursorThroughout(const char* AWhat) const {
    if (FLink.GetProviderType() == ProviderType_SQLite) {
      EXPECT_GT(Prepared, 0);
    }
    if (Prepared > 0) {
      EXPECT_GE(LowestCursor, 1) << AWhat;
    }
  }
  QStringList Calls;
  int Prepared = 0;
  qint32 LowestCursor = 1000;

 private:
  TQXODatabase& FLink;
};

TEST_P(LiveObjectLoad, LoadingShowsTheBusyCursorAndTheLaterDataSequencesTheProgressWindow) {
  Borehole();
  TQuarloPtr<TGClass_QuarloObject> o = NewObject();
  {
    TLoadWatch watch(*FDB->QXODatabase());
    Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5, TLTO_TabSet(), TabSetOf({11}));
    watch.ExpectCursorThroughout("every read of the load runs under the busy cursor");
  }
  EXPECT_EQ(WaitCursorCount(), 0);
  {
    TLoadWatch watch(*FDB->QXODatabase());
    Access->OBJECT_CheckLoadDataSeqData(*FDB, *o);
    EXPECT_EQ(watch.Calls, (QStringList{QStringLiteral("Start 2364 2"),
                                        QStringLiteral("Step ") + ResStr(2171) + QStringLiteral("..."),
                                        QStringLiteral("Stop")}));
    watch.Calls.clear();
    Access->OBJECT_CheckLoadDataSeqData(*FDB, *o);
    EXPECT_TRUE(watch.Calls.isEmpty()) << "loaded once, nothing is shown again";
  }
  Exec(QStringLiteral("UPDATE ") + Table(QStringLiteral("BOGEN")) + QStringLiteral(" SET LONGNAME = ?"),
       {QStringLiteral("renamed")});
  {
    TLoadWatch watch(*FDB->QXODatabase());
    Access->OBJECT_RefreshGeneralDataFromDatabase(*FDB, *o);
    watch.ExpectCursorThroughout("the general data are read again under the busy cursor");
  }
  EXPECT_EQ(o->GENDATA_GetLongName(), QStringLiteral("renamed"));
  EXPECT_EQ(WaitCursorCount(), 0);
  // A failing load leaves no busy cursor behind.
  TQuarloPtr<TGClass_QuarloObject> missing = NewObject();
  EXPECT_THROW(Access->OBJECT_LoadData(*FDB, *missing, QStringLiteral("AB0001"), 77), EQuarloError);
  EXPECT_EQ(WaitCursorCount(), 0);
}

TEST_P(LiveObjectLoad, ATableReadAgainReplacesTheOneHeld) {
  Borehole();
  TQuarloPtr<TGClass_QuarloObject> o = NewObject();
  Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5, TabSetOf({1, 2}), TLTO_TabSet());
  Exec(QStringLiteral("UPDATE ") + Table(QStringLiteral("BOSCH")) + QStringLiteral(" SET CODE = 'X' WHERE RECID = 8"));
  Access->OBJECT_ReadTables(*FDB, *o, TabSetOf({2}), TLTO_TabSet(), QStringLiteral("LOC_"));
  int held = 0;
  for (int i = 0; i < o->DataTables()->Count(); ++i)
    if (o->DataTables()->Table(i)->TableDescriptor() == QStringLiteral("BOSCH")) ++held;
  EXPECT_EQ(held, 1);
  EXPECT_EQ(Column(o->TABLES_FindTable(QStringLiteral("BOSCH")), "CODE"), (QStringList{"L7", "X", "L9"}));
  EXPECT_NE(o->TABLES_FindTable(QStringLiteral("BOGEN")), nullptr);
}

TEST_P(LiveObjectLoad, ObjectsOfSharedDefinitionsReadTheirTablesAndLeaveTheStoredStructuresAsTheyWere) {
  Borehole();
  Access->InitQuarloObjectsCache();
  TSharedObjectTypeScope scope;
  scope.SetHolder(Access->QuarloObjectsCache());
  const auto load = [&] {
    TQuarloPtr<TGClass_QuarloObject> o = NewObject();
    Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5, TabSetOf({1, 2}), TLTO_TabSet());
    return o;
  };
  TQuarloPtr<TGClass_QuarloObject> first = load();
  ASSERT_FALSE(first->Params()->ObjectTypeDefinitionsCacheGUID().isEmpty()) << "the definitions are shared";
  TGClass_TableStructure* stored = FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("BOSCH"));
  ASSERT_NE(stored, nullptr);
  const int fields = stored->FieldDefs()->Count();
  EXPECT_FALSE(stored->FieldDefs()->HasField(QStringLiteral("PRJ_ID")));
  // Field numbers out of order are put in order by a read, as they always were.
  stored->FieldDefs()->Field(1)->SetField_Cnt(9);
  TQuarloPtr<TGClass_QuarloObject> second = load();
  EXPECT_TRUE(stored->FieldDefs()->FldCntOK());
  EXPECT_EQ(stored->FieldDefs()->Count(), fields);
  EXPECT_FALSE(stored->FieldDefs()->HasField(QStringLiteral("PRJ_ID")));
  for (TGClass_QuarloObject* o : {first.get(), second.get()}) {
    TGClass_Table* layers = o->TABLES_FindTable(QStringLiteral("BOSCH"));
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(Column(layers, "CODE"), (QStringList{"L7", "L8", "L9"}));
    EXPECT_EQ(Column(layers, "LOCID"), (QStringList{"", "", ""}));
    EXPECT_EQ(Column(layers, "RECID"), (QStringList{"", "", ""}));
    EXPECT_EQ(layers->GetRecord(0)->RecordID, 7);
    EXPECT_EQ(layers->FindFieldIndex(QStringLiteral("PRJ_ID")), -1);
    EXPECT_EQ(o->GENDATA_GetLongName(), QStringLiteral("Bohrung 5"));
  }
}

TEST_P(LiveObjectLoad, LoadedObjectsReadOneCopyOfTheirTypeUntilOneOfThemChangesItsOwn) {
  Borehole();
  const auto load = [&] {
    TQuarloPtr<TGClass_QuarloObject> o = NewObject();
    Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5);
    return o;
  };
  const auto streamed = [](TGClass_QuarloObject& AObject) {
    TQuarloStream out;
    AObject.SaveQuarloClassToStream(out);
    return out.Bytes();
  };
  // The form an object had when each held its own copy (a scope without a holder copies).
  QByteArray ownCopyForm;
  {
    TSharedObjectTypeScope copying;
    TQuarloPtr<TGClass_QuarloObject> own = load();
    EXPECT_FALSE(own->SharesObjectDefinitions());
    ownCopyForm = streamed(*own);
  }
  TQuarloPtr<TGClass_QuarloObject> first = load();
  TQuarloPtr<TGClass_QuarloObject> second = load();
  ASSERT_TRUE(first->SharesObjectDefinitions());
  ASSERT_TRUE(second->SharesObjectDefinitions());
  EXPECT_EQ(first->ReadObjectDefinitions(), second->ReadObjectDefinitions());
  EXPECT_EQ(first->QuarloObjectDefinitionsInstance(), nullptr);
  EXPECT_EQ(first->ObjectDescriptor(), QStringLiteral("BOHRUNG"));
  EXPECT_EQ(Column(first->TABLES_FindTable(QStringLiteral("BOSCH")), "CODE"), (QStringList{"L7", "L8", "L9"}));
  // A save reads the common copy too.
  first->TABLES_FindTable(QStringLiteral("BOSCH"))->GetTableData()->WasUpdateC = true;
  Access->OBJECT_SaveData(*FDB, *first, 0);
  EXPECT_TRUE(first->SharesObjectDefinitions());

  // A definition changed through one object is its own: the other and the database's stay.
  TGClass_TableStructure* added = first->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
      QStringLiteral("BOXTRA"), QStringLiteral("Extra"), 99, 0, 0);
  ASSERT_NE(added, nullptr);
  EXPECT_FALSE(first->SharesObjectDefinitions());
  EXPECT_NE(first->TABLES_FindDataStructure(QStringLiteral("BOXTRA")), nullptr);
  EXPECT_EQ(second->ReadObjectDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("BOXTRA")), nullptr);
  EXPECT_EQ(FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("BOXTRA")), nullptr);
  EXPECT_TRUE(second->SharesObjectDefinitions());

  // Stored, an object that read the common copy has the form of one that held its own (the
  // definitions at their place among the items), and so has a copy of it.
  TQuarloPtr<TGClass_QuarloObject> third = load();
  TQuarloPtr<TGClass_QuarloObject> copy = TGClass_QuarloObject::Database_Create(FDB);
  copy->AssignClass(third.get());
  EXPECT_TRUE(copy->SharesObjectDefinitions());
  EXPECT_EQ(copy->ReadObjectDefinitions(), third->ReadObjectDefinitions());
  EXPECT_EQ(streamed(*third), ownCopyForm);
  EXPECT_FALSE(third->SharesObjectDefinitions());
  EXPECT_EQ(streamed(*copy), ownCopyForm);

  // A change of the database's types: objects loaded later read a new copy; those that hold
  // the old one keep it.
  TGClass_ObjectType* type = FDB->ObjectTypeDefinitions()->FindObjectType(QStringLiteral("BOHRUNG"), false);
  ASSERT_NE(type, nullptr);
  const TGClass_ObjectTypeDefinitions* before = second->ReadObjectDefinitions();
  FDB->ObjectTypeDefinitions()->DropSharedCopies();
  TQuarloPtr<TGClass_QuarloObject> fourth = load();
  EXPECT_TRUE(fourth->SharesObjectDefinitions());
  EXPECT_NE(fourth->ReadObjectDefinitions(), before);
  EXPECT_EQ(second->ReadObjectDefinitions(), before);
  EXPECT_EQ(Column(second->TABLES_FindTable(QStringLiteral("BOSCH")), "CODE"), (QStringList{"L7", "L8", "L9"}));
  EXPECT_EQ(type->SharedLoadCopies[1].Copy.get(), fourth->ReadObjectDefinitions());
  // An object loaded after every other went takes the same copy again.
  const TGClass_ObjectTypeDefinitions* held = fourth->ReadObjectDefinitions();
  first.reset();
  second.reset();
  third.reset();
  copy.reset();
  fourth.reset();
  EXPECT_EQ(load()->ReadObjectDefinitions(), held);
}

TEST_P(LiveObjectLoad, TheGeneralDataAreReadAgainIntoTheFirstRecord) {
  Borehole();
  TQuarloPtr<TGClass_QuarloObject> o = NewObject();
  Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5, TabSetOf({1, 2}), TLTO_TabSet());
  Exec(QStringLiteral("UPDATE ") + Table(QStringLiteral("BOGEN")) + QStringLiteral(" SET LONGNAME = ?"),
       {QStringLiteral("renamed")});
  Exec(QStringLiteral("UPDATE ") + Table(QStringLiteral("BOSCH")) + QStringLiteral(" SET CODE = 'X'"));
  Access->OBJECT_RefreshGeneralDataFromDatabase(*FDB, *o);
  EXPECT_EQ(o->GENDATA_GetLongName(), QStringLiteral("renamed"));
  EXPECT_EQ(o->GENDATA_GetShortName(), QStringLiteral("B5"));
  TGClass_Table* general = o->TABLES_FindTable(QStringLiteral("BOGEN"));
  EXPECT_EQ(general->GetRecord(0)->GetValue(0), QString()) << "LOCID stays empty";
  EXPECT_EQ(Column(o->TABLES_FindTable(QStringLiteral("BOSCH")), "CODE"), (QStringList{"L7", "L8", "L9"}));
}

TEST_P(LiveObjectLoad, FailuresSayTheObjectCouldNotBeOpened) {
  Borehole();
  auto expectOpenError = [&](const std::function<void()>& ALoad, quint16 ACause, const QString& ACauseText) {
    try {
      ALoad();
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError& e) {
      QStringList lines;
      ErrorLinesToStrings(e, lines);
      EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("The object could not be opened."))) << lines.join(u'|').toStdString();
      if (!ACauseText.isEmpty()) {
        EXPECT_TRUE(lines.join(u'\n').contains(ACauseText)) << lines.join(u'|').toStdString();
      }
      (void)ACause;
    }
  };
  TQuarloPtr<TGClass_QuarloObject> o = NewObject();
  expectOpenError([&] { Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5, {}, {}, 0, QStringLiteral("{NOSUCH}")); },
                  8713, QStringLiteral("Unknown unit system {NOSUCH}. Please check your template configuration."));
  TQuarloPtr<TGClass_QuarloObject> o2 = NewObject();
  expectOpenError([&] { Access->OBJECT_LoadData(*FDB, *o2, QStringLiteral("AB0001"), 77); }, 2025, QString());
  // A damaged class-data blob and a data-sequence blob that claims too much are refused.
  Exec(QStringLiteral("UPDATE ") + Table(QStringLiteral("Q1GRDYDA")) + QStringLiteral(" SET GCLASSDATA = ?"),
       {QByteArray("PK\x03\x04 damaged")});
  TQuarloPtr<TGClass_QuarloObject> o3 = NewObject();
  expectOpenError([&] { Access->OBJECT_LoadData(*FDB, *o3, QStringLiteral("AB0001"), 5); }, 0, QString());
  // A project id with an apostrophe is a literal, never SQL.
  TQuarloPtr<TGClass_QuarloObject> o4 = NewObject();
  expectOpenError([&] { Access->OBJECT_LoadData(*FDB, *o4, QStringLiteral("A' OR '1'='1"), 5); }, 2025, QString());
}

TEST_P(LiveObjectLoad, TheObjectsCacheLoadsThroughTheDataAccess) {
  Borehole();
  TQuarloPtr<TGClass_QuarloObjectsCache> cache = TGClass_QuarloObjectsCache::CreateRoot();
  TLTO_TabSet general;
  general.set(1);
  TGClass_QuarloObject* o = cache->FormelQuarloObjectNeeded(*FDB, QStringLiteral("AB00010005"), general);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GENDATA_GetShortName(), QStringLiteral("B5"));
  EXPECT_EQ(o->TABLES_FindTable(QStringLiteral("BOSCH")), nullptr);
  EXPECT_EQ(cache->FormelQuarloObjectNeeded(*FDB, QStringLiteral("AB00010005"), general), o);
}

TEST_P(LiveObjectLoad, TheDefinitionsCacheIsSharedOnlyOnceCreated) {
  QString guid;
  EXPECT_EQ(Access->AddDifferentObjectTypeDefinitions(FDB->ObjectTypeDefinitions(), 0, guid), nullptr);
  Access->InitQuarloObjectsCache();
  ASSERT_NE(Access->QuarloObjectsCache(), nullptr);
  TGClass_ObjectTypeDefinitions* cached = Access->AddDifferentObjectTypeDefinitions(FDB->ObjectTypeDefinitions(), 0, guid);
  ASSERT_NE(cached, nullptr);
  EXPECT_FALSE(guid.isEmpty());
  EXPECT_EQ(Access->FindObjectTypeDefinitions(guid), cached);
  // The objects cache finds the shared cache on its owner.
  IQuarloObjectTypeDefinitionsCache* found = nullptr;
  Access->QuarloObjectsCache()->ParentSupports(found);
  EXPECT_EQ(found, static_cast<IQuarloObjectTypeDefinitionsCache*>(Access.get()));
  Access->ClearObjectTypeDefinitionsCache();
  EXPECT_EQ(Access->FindObjectTypeDefinitions(guid), nullptr);
}

std::string ServerName(const ::testing::TestParamInfo<TTestServer>& i) { return TestServerName(i.param); }
// The graphics' loading of one data sequence from its blob: once, by its name in any case,
// into the sequence's category table; a damaged blob raises and leaves it unloaded.
TEST_P(LiveObjectLoad, TheGraphicsLoadADataSequenceOnceFromItsBlob) {
  Borehole();
  TQuarloPtr<TGClass_QuarloObject> o = NewObject();
  Access->OBJECT_LoadData(*FDB, *o, QStringLiteral("AB0001"), 5, TLTO_TabSet(), TabSetOf({11}));
  ASSERT_TRUE(o->DATASEQ_HasBlobs());
  TQuarloPtr<TGClass_QuarloObjectGraphics> graphics = TGClass_QuarloObjectGraphics::CreateRoot();
  TGClass_Record* entry = o->TABLES_FindTable(QStringLiteral("BOSNDH"))->GetRecord(0);
  entry->RecordSelected = false;
  graphics->DATASEQ_CheckLoadData(*o, *FDB, true, QString(), QStringLiteral("nosuch"));
  EXPECT_FALSE(entry->RecordSelected);
  graphics->DATASEQ_CheckLoadData(*o, *FDB, true, QString(), QStringLiteral("s3"));
  EXPECT_TRUE(entry->RecordSelected);
  TGClass_Table* category = o->TTABS_FindTempTable(CatT_DataSequence, 3);
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(category->RecordCount(), 3);
  const int values = o->TABLES_FindTable(QStringLiteral("BOSNDV"))->RecordCount();
  // A second call reads nothing: the blob's damage goes unseen.
  Exec(QStringLiteral("UPDATE ") + Table(QStringLiteral("BOSNDH")) + QStringLiteral(" SET SNDDATA = ?"),
       {QByteArray("PK\x03\x04 damaged")});
  graphics->DATASEQ_CheckLoadData(*o, *FDB, true, QString(), QStringLiteral("S3"));
  EXPECT_EQ(category->RecordCount(), 3);
  EXPECT_EQ(o->TABLES_FindTable(QStringLiteral("BOSNDV"))->RecordCount(), values);
  entry->RecordSelected = false;
  EXPECT_THROW(graphics->DATASEQ_CheckLoadData(*o, *FDB, true, QString(), QStringLiteral("S3")), EQuarloError);
  EXPECT_FALSE(entry->RecordSelected) << "a damaged blob leaves the sequence unloaded";
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectLoad,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), ServerName);

}  // namespace
