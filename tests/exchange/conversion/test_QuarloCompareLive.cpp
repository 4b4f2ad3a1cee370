// The comparison and synchronisation of two stored objects on every test server, through the
// object data access: the pair is listed, compared and its layer records taken over; a save
// that fails inside its transaction and a cancel leave every row as the dump before and
// every element as it was; a dry run writes nothing and lists what the real run writes.
#include <QSqlQuery>
#include <QSqlRecord>

#include "base/Quarlo.Progress.h"
#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_QuarloCompareProcessing.h"
#include "objectdata/DBDataObjectLiveFixture.h"
#include "objectdata/Quarlo.JoinedTransaction.h"
#include "objects/Quarlo.ObjectLoadSave.h"
#include "support/NullProgress.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_Tables.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

class TLiveNode : public IQuarloCompareNode {
 public:
  TLiveNode(TGClass_Database* ADb, const char* APrj, qint32 AId) : Db(ADb), Prj(QLatin1String(APrj)), Id(AId) {}
  TGClass_Database* GetDatabase() const override { return Db; }
  TCompareNodeKind CompareNodeKind() const override { return cnk_Object; }
  QString NodeName() const override { return Prj + u'/' + QString::number(Id); }
  QString PRJ_ID() const override { return Prj; }
  qint32 LOC_ID() const override { return Id; }
  bool QueryExecuted() const override { return false; }
  QList<TCompareQueryObject> QueryObjects() const override { return {}; }
  TGClass_Database* Db;
  QString Prj;
  qint32 Id;
};

class TCancelSecond : public TNullProgress {
 public:
  int Steps = 0;
  void SetActionTxtInc(const QString&) override {
    if (++Steps == 2) ActionCancelRequested = true;
  }
};

class LiveCompare : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    if (IsSkipped()) return;
    RegisterConversionClasses();
    Type("BH", {{"BHGEN", 1, {"LONGNAME", "SHORTNAME", "BID"}}, {"BHLAY", 2, {"DEPTH:N", "PETRO"}}});
    Register(QStringLiteral("AB0001"), "BH", 5, QStringLiteral("B5"), QStringLiteral("S5"));
    Register(QStringLiteral("CD0002"), "BH", 6, QStringLiteral("B5"), QStringLiteral("S5"));
    for (const auto& [prj, id] : {std::pair{"AB0001", 5}, std::pair{"CD0002", 6}})
      Row("BHGEN", QLatin1String(prj), id, {QStringLiteral("LONGNAME"), QStringLiteral("SHORTNAME"), QStringLiteral("BID")},
          {QStringLiteral("B5"), QStringLiteral("S5"), QStringLiteral("X")});
    Row("BHLAY", QStringLiteral("AB0001"), 5, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")}, {1.0, "S"}, 1);
    Row("BHLAY", QStringLiteral("AB0001"), 5, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")}, {2.0, "G"}, 2);
    Row("BHLAY", QStringLiteral("CD0002"), 6, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")}, {1.0, "S"}, 1);
    Row("BHLAY", QStringLiteral("CD0002"), 6, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")}, {2.0, "T"}, 2);
    Row("BHLAY", QStringLiteral("CD0002"), 6, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")}, {3.0, "U"}, 3);
    TCompareDataAccess access;
    access.Save = [this](TGClass_Database& db, TGClass_DBData_Object& a, TGClass_QuarloObject& o) {
      TJoinedTransaction transaction(*db.QXODatabase());
      a.OBJECT_SaveData(db, o, SaveLOCBit(slo_CalcUpdateFlags) | SaveLOCBit(slo_History));
      if (FailSave) throw EQuarloError::CreateStr(QStringLiteral("injected after the rows were written"));
      transaction.Commit();
    };
    SetCompareDataAccess(access);
    Processing = TGClass_QuarloCompareProcessing::CreateRoot();
    Processing->AddObjectsFromQOM(TLiveNode(FDB, "AB0001", 5), aot_Destination);
    Processing->AddObjectsFromQOM(TLiveNode(FDB, "CD0002", 6), aot_Source);
    ASSERT_NE(Processing->ManualConnectObjects(Processing->ListObjects(aot_Destination).value(0),
                                               Processing->ListObjects(aot_Source).value(0)),
              nullptr);
    Processing->AddCompareObjects();
    ASSERT_EQ(Processing->CompareObjects()->Objects().size(), 1);
    Object = Processing->CompareObjects()->Objects()[0];
    for (TGClass_QuarloCompareElement* e : Object->Elements())
      if (e->ElementType() == CmpEl_LayerDataGroup) LayerTable = QuarloDynCast<TGClass_QuarloCompareElementTable>(e->ChildElements().value(0));
    ASSERT_NE(LayerTable, nullptr);
    Processing->PrepareElementDetails(Object, LayerTable);
    ASSERT_EQ(LayerTable->ChildElements().size(), 3);
    for (int i : {1, 2}) LayerTable->ChildElements()[i]->SetElementAction(CmpElAction_Source2Dest);
    Object->GetUpdateElements(Marked);
  }
  void TearDown() override {
    Processing.reset();
    SetCompareDataAccess({});
    GAction = nullptr;
    ActionCancelRequested = false;
    LiveObjectDataTest::TearDown();
  }
  QStringList Dump() {
    QStringList rows;
    for (const char* t : {"LOCREG", "BHGEN", "BHLAY"}) {
      QSqlQuery q(Link().NativeFDConnection());
      EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + Table(QLatin1String(t))));
      while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
        rows << QLatin1String(t) + u':' + values.join(u'|');
      }
    }
    rows.sort();
    return rows;
  }
  QStringList States() const {
    QStringList out;
    for (TGClass_QuarloCompareElement* e : LayerTable->ChildElements()) {
      auto* r = static_cast<TGClass_QuarloCompareElementRecord*>(e);
      out << QStringLiteral("%1/%2 %3%4 %5")
                 .arg(r->DestinationRecordID())
                 .arg(r->SourceRecordID())
                 .arg(r->DestinationCompareState())
                 .arg(r->SourceCompareState())
                 .arg(r->ElementAction());
    }
    return out;
  }
  // PETRO of the destination's layers, by depth order of the table.
  QStringList DestinationLayers() {
    QSqlQuery q(Link().NativeFDConnection());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT DEPTH, PETRO FROM ") + Table(QStringLiteral("BHLAY")) +
                       QStringLiteral(" WHERE PRJ_ID = 'AB0001' ORDER BY DEPTH")));
    QStringList out;
    while (q.next()) out << QString::number(q.value(0).toDouble()) + u' ' + q.value(1).toString();
    return out;
  }
  TQuarloPtr<TGClass_QuarloCompareProcessing> Processing;
  TGClass_QuarloCompareObject* Object = nullptr;
  TGClass_QuarloCompareElementTable* LayerTable = nullptr;
  TQuarloCompareElementList Marked;
  bool FailSave = false;
};

TEST_P(LiveCompare, AFailedSaveAndACancelLeaveRowsAndElementsAsTheyWere) {
  ASSERT_EQ(Marked.size(), 2);
  const QStringList before = Dump();
  const QStringList states = States();
  FailSave = true;
  EXPECT_THROW(Processing->UpdateCompareObject(Object, Marked), EQuarloError);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(States(), states);
  FailSave = false;
  TCancelSecond progress;
  GAction = &progress;
  EXPECT_THROW(Processing->UpdateCompareObject(Object, Marked), EQuarloError);
  GAction = nullptr;
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(States(), states);
}

TEST_P(LiveCompare, ADryRunWritesNothingAndListsWhatTheRunWrites) {
  const QStringList before = Dump();
  TCompareDryRun dry;
  Processing->UpdateCompareObject(Object, Marked, &dry);
  EXPECT_EQ(Dump(), before);
  ASSERT_EQ(dry.Lines.size(), 2) << dry.Lines.join(u'\n').toStdString();
  EXPECT_TRUE(dry.Lines[0].endsWith(QStringLiteral(": G -> T"))) << dry.Lines[0].toStdString();
  EXPECT_TRUE(dry.Lines[1].endsWith(QStringLiteral(": added"))) << dry.Lines[1].toStdString();
  Processing->UpdateCompareObject(Object, Marked);
  EXPECT_EQ(DestinationLayers(), (QStringList{QStringLiteral("1 S"), QStringLiteral("2 T"), QStringLiteral("3 U")}));
  for (TGClass_QuarloCompareElement* e : LayerTable->ChildElements()) EXPECT_EQ(e->DestinationCompareState(), ccmpst_SameClass);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveCompare,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveServerName);

// The comparing pass reads each listed object again in place instead of loading an object of
// its own: its compare tree, pairs and messages must be those of a pass whose loader makes a
// new object per pair and side, for equal objects, changed layers, missing layers, other
// general data and objects changed after the listing, in a first and a second pass; the
// listed objects keep their listing's tables.
class LiveKeptCompare : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    if (IsSkipped()) return;
    RegisterConversionClasses();
    Type("BH", {{"BHGEN", 1, {"LONGNAME", "SHORTNAME", "BID"}}, {"BHLAY", 2, {"DEPTH:N", "PETRO"}}});
    // Pairs by BID: 1 equal, 2 another third layer, 3 no layers in the source, 4 another
    // short name, 5 equal when listed.
    for (int id = 1; id <= 5; ++id)
      for (const char* prj : {"AB0001", "CD0002"}) {
        const QString p = QLatin1String(prj), shortName = id == 4 && p == u"CD0002" ? QStringLiteral("T4") : QStringLiteral("S%1").arg(id);
        Register(p, "BH", id, QStringLiteral("B%1").arg(id), shortName);
        Row("BHGEN", p, id, {QStringLiteral("LONGNAME"), QStringLiteral("SHORTNAME"), QStringLiteral("BID")},
            {QStringLiteral("B%1").arg(id), shortName, QStringLiteral("K%1").arg(id)});
        if (id == 3 && p == u"CD0002") continue;
        for (int r = 1; r <= 3; ++r)
          Row("BHLAY", p, id, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")},
              {double(r), id == 2 && r == 3 && p == u"CD0002" ? QStringLiteral("Kies") : QStringLiteral("Sand")}, r);
      }
  }
  void TearDown() override {
    Kept.reset();
    Fresh.reset();
    SetCompareDataAccess({});
    LiveObjectDataTest::TearDown();
  }
  // A processing with the listed objects of both projects, paired.
  TQuarloPtr<TGClass_QuarloCompareProcessing> Listed(QStringList& AMessages) {
    TQuarloPtr<TGClass_QuarloCompareProcessing> p = TGClass_QuarloCompareProcessing::CreateRoot();
    for (int id : {1, 2, 3, 4, 5, 5}) {
      p->AddObjectsFromQOM(TLiveNode(FDB, "AB0001", id), aot_Destination);
      AMessages << p->LoadObjectsMessages();
      p->AddObjectsFromQOM(TLiveNode(FDB, "CD0002", id), aot_Source);
      AMessages << p->LoadObjectsMessages();
    }
    p->AutoConnectObjects();
    return p;
  }
  static void DumpElement(const TGClass_QuarloCompareElement& AElement, const QString& AIndent, QStringList& ALines) {
    QString line = AIndent + QStringLiteral("%1 type %2 states %3/%4")
                                 .arg(AElement.ElementName())
                                 .arg(AElement.ElementType())
                                 .arg(AElement.DestinationCompareState())
                                 .arg(AElement.SourceCompareState());
    if (auto* r = QuarloDynCast<TGClass_QuarloCompareElementRecord>(const_cast<TGClass_QuarloCompareElement*>(&AElement)))
      line += QStringLiteral(" records %1/%2").arg(r->DestinationRecordID()).arg(r->SourceRecordID());
    ALines << line;
    for (TGClass_QuarloCompareElement* c : AElement.ChildElements()) DumpElement(*c, AIndent + u' ', ALines);
  }
  static std::string Text(const QStringList& ALines) { return ALines.join(u'\n').toStdString(); }
  // The compare tree, the pairs and the messages of a processing.
  static QStringList Results(TGClass_QuarloCompareProcessing& AProcessing, const QStringList& AMessages) {
    QStringList lines = AMessages;
    for (TCollectionSyncItem* pair : AProcessing.SyncObjects().List())
      lines << QStringLiteral("pair %1 %2").arg(pair->FCompareIdent, pair->FDisplayName);
    for (TGClass_QuarloCompareObject* o : AProcessing.CompareObjects()->Objects()) {
      lines << QStringLiteral("object %1 %2 %3 / %4 %5 %6")
                   .arg(o->DestObjectName(), o->DestProjectID())
                   .arg(o->DestObjectID())
                   .arg(o->SourceObjectName(), o->SourceProjectID())
                   .arg(o->SourceObjectID());
      for (TGClass_QuarloCompareElement* e : o->Elements()) DumpElement(*e, QStringLiteral(" "), lines);
    }
    return lines;
  }
  // The tables of the listed objects with their values, and their category tables.
  static QStringList ListedTables(TGClass_QuarloCompareProcessing& AProcessing) {
    QStringList lines;
    for (TAddObjectsTarget side : {aot_Destination, aot_Source})
      for (TGClass_LoadedQuarloObject* l : AProcessing.ListObjects(side)) {
        TGClass_QuarloObject& o = *l->LoadedObject;
        lines << QStringLiteral("%1 types %2").arg(o.QOMClassName).arg(o.LoadedTableTypes.count());
        for (TGClass_Table* t : ItemsOf<TGClass_Table>(o.DataTables()))
          for (int r = 0; r < t->RecordCount(); ++r) {
            QStringList values;
            for (int f = 0; f < t->TableStructure()->FieldDefs()->Count(); ++f) values << t->GetRecord(r)->GetValue(f);
            lines << SafeTableDescriptor(*t) + u' ' + values.join(u'|');
          }
        for (int kind = 0; kind < CategorieTableTypeCount; ++kind)
          lines << QStringLiteral("category %1: %2").arg(kind).arg(o.CATTABS_CategorieTables(TCategorieTableType(kind)).size());
      }
    return lines;
  }
  void BothCompare() {
    SetCompareDataAccess({});
    Kept->AddCompareObjects();
    TCompareDataAccess loader;
    loader.Load = [this](TGClass_Database& db, TGClass_DBData_Object& a, TGClass_QuarloObject& o, const QString& prj,
                         qint32 id, const TLTO_TabSet& tables) {
      ++FreshLoads;
      a.OBJECT_LoadData(db, o, prj, id, tables, TLTO_TabSet(), 0, QString());
    };
    SetCompareDataAccess(loader);
    Fresh->AddCompareObjects();
    SetCompareDataAccess({});
  }
  TQuarloPtr<TGClass_QuarloCompareProcessing> Kept, Fresh;
  int FreshLoads = 0;
};

TEST_P(LiveKeptCompare, TheListedObjectsReadAgainCompareAsObjectsOfTheirOwn) {
  QStringList keptMessages, freshMessages;
  Kept = Listed(keptMessages);
  Fresh = Listed(freshMessages);
  const QStringList listing = ListedTables(*Kept);
  ASSERT_EQ(Text(listing), Text(ListedTables(*Fresh)));
  // After the listing: object 5 gets another second layer in the source and a fourth layer
  // in the destination, object 1 another short name in the destination.
  Exec(QStringLiteral("UPDATE ") + Table(QStringLiteral("BHLAY")) +
       QStringLiteral(" SET PETRO = 'Ton' WHERE PRJ_ID = 'CD0002' AND LOCID = 5 AND RECID = 2"));
  Row("BHLAY", QStringLiteral("AB0001"), 5, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")}, {4.0, "Fels"}, 4);
  Exec(QStringLiteral("UPDATE ") + Table(QStringLiteral("BHGEN")) +
       QStringLiteral(" SET SHORTNAME = 'R1' WHERE PRJ_ID = 'AB0001' AND LOCID = 1"));
  BothCompare();
  EXPECT_EQ(FreshLoads, 10);
  const QStringList first = Results(*Kept, keptMessages);
  EXPECT_EQ(Text(first), Text(Results(*Fresh, freshMessages)));
  EXPECT_EQ(Kept->CompareObjects()->Objects().size(), 5) << Text(first);
  EXPECT_TRUE(keptMessages.join(u'\n').contains(ResStr(6241))) << Text(keptMessages);
  EXPECT_EQ(Text(ListedTables(*Kept)), Text(listing));
  // Objects 1 and 5 back as they were: a second pass over the same listed objects.
  Exec(QStringLiteral("UPDATE ") + Table(QStringLiteral("BHLAY")) +
       QStringLiteral(" SET PETRO = 'Sand' WHERE PRJ_ID = 'CD0002' AND LOCID = 5 AND RECID = 2"));
  Exec(QStringLiteral("DELETE FROM ") + Table(QStringLiteral("BHLAY")) +
       QStringLiteral(" WHERE PRJ_ID = 'AB0001' AND LOCID = 5 AND RECID = 4"));
  Exec(QStringLiteral("UPDATE ") + Table(QStringLiteral("BHGEN")) +
       QStringLiteral(" SET SHORTNAME = 'S1' WHERE PRJ_ID = 'AB0001' AND LOCID = 1"));
  BothCompare();
  const QStringList second = Results(*Kept, keptMessages);
  EXPECT_EQ(Text(second), Text(Results(*Fresh, freshMessages)));
  EXPECT_EQ(Kept->CompareObjects()->Objects().size(), 3) << Text(second);
  EXPECT_EQ(Text(ListedTables(*Kept)), Text(listing));
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveKeptCompare,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveServerName);

}  // namespace
