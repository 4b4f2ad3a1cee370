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
#include "tables/TG_Record.h"

namespace {

// Compares two objects stored as rows on a test server and checks what a synchronisation does to
// those rows. SetUp registers the objects, writes their rows, hands them to the processing through
// two node doubles, pairs them, builds the compare tree and marks two layer records to be taken
// from the source. The tests then pass that marked list to UpdateCompareObject and compare text
// dumps of the tables and elements from before and after. Saving runs through a callback with a
// transaction, and FailSave makes it throw before the commit. The callback and the progress object
// are global, so TearDown has to clear them.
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
    // Raises the global cancel flag at exactly the second step. Nothing here lowers it again;
    // TearDown does.
    if (++Steps == 2) ActionCancelRequested = true;
  }
};

class LiveCompare : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    // A skip in the base SetUp ends that function alone, so without this check the code below
    // would run with no server behind it.
    if (IsSkipped()) return;
    RegisterConversionClasses();
    Type("BH", {{"BHGEN", 1, {"LONGNAME", "SHORTNAME", "BID"}}, {"BHLAY", 2, {"DEPTH:N", "PETRO"}}});
    Register(QStringLiteral("AB0001"), "BH", 5, QStringLiteral("B5"), QStringLiteral("S5"));
    Register(QStringLiteral("CD0002"), "BH", 6, QStringLiteral("B5"), QStringLiteral("S5"));
    // Both objects get the same general data, which leaves the layers as the difference to be
    // found.
    for (const auto& [prj, id] : {std::pair{"AB0001", 5}, std::pair{"CD0002", 6}})
      Row("BHGEN", QLatin1String(prj), id, {QStringLiteral("LONGNAME"), QStringLiteral("SHORTNAME"), QStringLiteral("BID")},
          {QStringLiteral("B5"), QStringLiteral("S5"), QStringLiteral("X")});
    // Against the source rows below this gives one equal layer at depth 1, one changed at depth 2
    // (G against T) and one at depth 3 that the destination lacks.
    Row("BHLAY", QStringLiteral("AB0001"), 5, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")}, {1.0, "S"}, 1);
    Row("BHLAY", QStringLiteral("AB0001"), 5, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")}, {2.0, "G"}, 2);
    Row("BHLAY", QStringLiteral("CD0002"), 6, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")}, {1.0, "S"}, 1);
    Row("BHLAY", QStringLiteral("CD0002"), 6, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")}, {2.0, "T"}, 2);
    Row("BHLAY", QStringLiteral("CD0002"), 6, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")}, {3.0, "U"}, 3);
    TCompareDataAccess access;
    access.Save = [this](TGClass_Database& db, TGClass_DBData_Object& a, TGClass_QuarloObject& o) {
      TJoinedTransaction transaction(*db.QXODatabase());
      a.OBJECT_SaveData(db, o, SaveLOCBit(slo_CalcUpdateFlags) | SaveLOCBit(slo_History));
      // Thrown between the writing and the commit: the rows are already changed inside the open
      // transaction and have to be taken back.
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
    // The records of the table become child elements here; before this call there is nothing to
    // mark.
    Processing->PrepareElementDetails(Object, LayerTable);
    ASSERT_EQ(LayerTable->ChildElements().size(), 3);
    // The children come in depth order, so 1 is the changed layer and 2 the one missing in the
    // destination. Child 0 is equal and stays unmarked.
    for (int i : {1, 2}) LayerTable->ChildElements()[i]->SetElementAction(CmpElAction_Source2Dest);
    Object->GetUpdateElements(Marked);
  }
  void TearDown() override {
    // The processing goes before the base class tears down the database it was given. The save
    // callback captures this fixture and must not outlive it.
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
    // The SELECT has no ORDER BY, so a server may return the rows in another order each time;
    // sorting makes two dumps comparable.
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
    // Depths pass through double, so a server that returns 1.00 and one that returns 1 both give
    // "1 S".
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
  // The same marked list is used again, which also shows that the failed run left the elements fit
  // for another try.
  TCancelSecond progress;
  GAction = &progress;
  EXPECT_THROW(Processing->UpdateCompareObject(Object, Marked), EQuarloError);
  // GAction points at a local object and is cleared before that goes out of scope.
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
  // The real run gets the same list as the dry run, so the two lines above can be held against the
  // rows it writes.
  Processing->UpdateCompareObject(Object, Marked);
  EXPECT_EQ(DestinationLayers(), (QStringList{QStringLiteral("1 S"), QStringLiteral("2 T"), QStringLiteral("3 U")}));
  for (TGClass_QuarloCompareElement* e : LayerTable->ChildElements()) EXPECT_EQ(e->DestinationCompareState(), ccmpst_SameClass);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveCompare,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveServerName);

}  // namespace
