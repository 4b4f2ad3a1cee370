// The listing and comparing passes load their objects as sets (each table read once for a
// slice of objects): on every test server the lists, the pairs, the messages and the compare
// tree equal those of the same passes with every object loaded on its own, over more objects
// than one slice holds; a cancel during the comparing pass keeps the compare objects done.
#include "base/Quarlo.Progress.h"
#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_QuarloCompareProcessing.h"
#include "objectdata/DBDataObjectLiveFixture.h"
#include "objectmodel/Quarlo.XML.h"
#include "support/NullProgress.h"

namespace {

constexpr int kObjects = 260;  // more than one slice of the passes

class TQueryNode : public IQuarloCompareNode {
 public:
  TQueryNode(TGClass_Database* ADb, const QString& APrj, QList<TCompareQueryObject> AObjects)
      : Db(ADb), Prj(APrj), Objects(std::move(AObjects)) {}
  TGClass_Database* GetDatabase() const override { return Db; }
  TCompareNodeKind CompareNodeKind() const override { return cnk_ObjectQuery; }
  QString NodeName() const override { return {}; }
  QString PRJ_ID() const override { return Prj; }
  qint32 LOC_ID() const override { return 0; }
  bool QueryExecuted() const override { return true; }
  QList<TCompareQueryObject> QueryObjects() const override { return Objects; }
  TGClass_Database* Db;
  QString Prj;
  QList<TCompareQueryObject> Objects;
};

class TCancelAt : public TNullProgress {
 public:
  explicit TCancelAt(int AStep) : Step(AStep) {}
  int Step, Steps = 0;
  void SetActionTxtInc(const QString&) override {
    if (++Steps == Step) ActionCancelRequested = true;
  }
};

class LiveCompareSetLoad : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    if (IsSkipped()) return;
    RegisterConversionClasses();
    Type("BH", {{"BHGEN", 1, {"LONGNAME", "SHORTNAME", "BID"}}, {"BHLAY", 2, {"DEPTH:N", "PETRO"}}});
    const QStringList general{QStringLiteral("LONGNAME"), QStringLiteral("SHORTNAME"), QStringLiteral("BID")};
    const QStringList layer{QStringLiteral("DEPTH"), QStringLiteral("PETRO")};
    // Both projects hold objects 1 .. kObjects paired by "BID"; the source's layers differ in
    // every tenth object, its general data in every 25th, and object 7 of the source has one
    // layer more.
    for (const QString prj : {QStringLiteral("AB0001"), QStringLiteral("CD0002")}) {
      const bool source = prj == u"CD0002";
      QList<TCompareQueryObject>& listed = source ? SourceObjects : DestinationObjects;
      for (int id = 1; id <= kObjects; ++id) {
        const QString name = QStringLiteral("B%1").arg(id);
        Register(prj, "BH", id, name, name);
        Row("BHGEN", prj, id, general,
            {name, source && id % 25 == 0 ? QStringLiteral("changed") : name, QStringLiteral("K%1").arg(id)});
        Row("BHLAY", prj, id, layer, {1.0, QStringLiteral("S")}, 2);
        Row("BHLAY", prj, id, layer, {2.0, source && id % 10 == 0 ? QStringLiteral("T") : QStringLiteral("G")}, 1);
        if (source && id == 7) Row("BHLAY", prj, id, layer, {3.0, QStringLiteral("U")}, 3);
        listed.append({name, prj, id});
      }
    }
    // An object listed twice gives its message once the first is listed.
    DestinationObjects.append(DestinationObjects[3]);
  }
  void TearDown() override {
    SetCompareDataAccess({});
    GAction = nullptr;
    ActionCancelRequested = false;
    LiveObjectDataTest::TearDown();
  }
  // One run of the passes: what the lists, the messages, the pairs and the compare tree are.
  QString Run(TNullProgress* AProgress = nullptr) {
    TQuarloPtr<TGClass_QuarloCompareProcessing> processing = TGClass_QuarloCompareProcessing::CreateRoot();
    QStringList out;
    processing->AddObjectsFromQOM(TQueryNode(FDB, QStringLiteral("AB0001"), DestinationObjects), aot_Destination);
    out << processing->LoadObjectsMessages();
    processing->AddObjectsFromQOM(TQueryNode(FDB, QStringLiteral("CD0002"), SourceObjects), aot_Source);
    out << processing->LoadObjectsMessages();
    for (TAddObjectsTarget side : {aot_Destination, aot_Source})
      for (TGClass_LoadedQuarloObject* o : processing->ListObjects(side))
        out << o->LoadedObject->QOMClassName + u' ' + o->LoadedObject->GENDATA_GetShortName();
    processing->AutoConnectObjects();
    for (TCollectionSyncItem* pair : processing->SyncObjects().List()) out << pair->FCompareIdent + u' ' + pair->FDisplayName;
    GAction = AProgress;
    processing->AddCompareObjects();
    GAction = nullptr;
    out << QStringLiteral("compare objects: %1").arg(processing->CompareObjects()->Objects().size())
        << SaveToClassXMLString(*processing->CompareObjects());
    return out.join(u'\n');
  }
  // The same passes with each object loaded on its own.
  void OneByOne() {
    TCompareDataAccess access;
    access.Load = [](TGClass_Database& db, TGClass_DBData_Object& a, TGClass_QuarloObject& o, const QString& prj,
                     qint32 id, const TLTO_TabSet& tables) {
      a.OBJECT_LoadData(db, o, prj, id, tables, TLTO_TabSet(), 0, QString());
    };
    SetCompareDataAccess(access);
  }
  QList<TCompareQueryObject> DestinationObjects, SourceObjects;
};

TEST_P(LiveCompareSetLoad, ThePassesGiveWhatTheyGiveWithEachObjectLoadedAlone) {
  const QString sets = Run();
  OneByOne();
  const QString alone = Run();
  EXPECT_EQ(sets.toStdString(), alone.toStdString());
  // Every tenth, every 25th and object 7 differ; the lists hold each object once.
  EXPECT_TRUE(sets.contains(QStringLiteral("compare objects: %1").arg(kObjects / 10 + kObjects / 25 - kObjects / 50 + 1)));
  EXPECT_EQ(sets.count(QStringLiteral("\nB4 ")), 2);
}

TEST_P(LiveCompareSetLoad, ACancelKeepsTheCompareObjectsDone) {
  // Cancelled at the step of the 255th pair: the objects of the first slice and of four
  // pairs of the second were compared.
  TCancelAt cancel(255);
  const QString sets = Run(&cancel);
  OneByOne();
  TCancelAt cancelAlone(255);
  EXPECT_EQ(sets.toStdString(), Run(&cancelAlone).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveCompareSetLoad,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveServerName);

}  // namespace
