// The comparison of objects between two databases: the object lists filled from navigation
// nodes (a test double of the narrow node interface), the refusals, automatic and manual
// pairing (a destination is paired once per pass), the record keys and pairs, and the
// compare tree of general data and layer tables. Objects come from an in-memory store
// through the data-access double.
#include <gtest/gtest.h>

#include <QHash>
#include <QMap>
#include <functional>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Progress.h"
#include "exchange/conversion/ConversionClasses.h"
#include "ground/description/TG_UGL_Model.h"
#include "exchange/conversion/TG_QuarloCompareProcessing.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "support/NullProgress.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// One stored object of the in-memory store.
struct TStoredObject {
  // Store.value returns a default TStoredObject for an unknown key, so an object that was not put
  // into the store also reads as type BH.
  QString Type = QStringLiteral("BH");
  QHash<QString, QString> General;  // field -> value
  QList<QStringList> Layers;        // DEPTH, PETRO, QUARLOGUID
  QList<qint32> LayerIDs;           // record ids (empty: 1, 2, ...)
  QStringList Boreholes;            // ground descriptions by their description-type macro
  QMap<QString, QList<QStringList>> Tables;  // further tables: values from field 2 on, ids 1, 2, ...
  QMap<int, QList<QStringList>> Versions;    // layer-description versions: DEPTH, PETRO rows
};

// A navigation node of a database: one object or an executed query's results.
class TNodeDouble : public IQuarloCompareNode {
 public:
  TGClass_Database* Db = nullptr;
  TCompareNodeKind Kind = cnk_Object;
  QString Name, Prj = QStringLiteral("P00001");
  qint32 Loc = 0;
  bool Executed = true;
  QList<TCompareQueryObject> Results;
  TGClass_Database* GetDatabase() const override { return Db; }
  TCompareNodeKind CompareNodeKind() const override { return Kind; }
  QString NodeName() const override { return Name; }
  QString PRJ_ID() const override { return Prj; }
  qint32 LOC_ID() const override { return Loc; }
  bool QueryExecuted() const override { return Executed; }
  QList<TCompareQueryObject> QueryObjects() const override { return Results; }
};

// Cancels at the given step.
class TCancelAtStep : public TNullProgress {
 public:
  // Steps is raised before it is compared, so the first step is 1 and a CancelAt of 0 does not
  // cancel.
  int CancelAt = 0, Steps = 0;
  void SetActionTxtInc(const QString&) override {
    if (++Steps == CancelAt) ActionCancelRequested = true;
  }
};

// Two databases of the same structure, with a hash as their storage. The processing reaches stored
// objects through the callbacks set in SetUp, so Load and Save have to mirror each other: a field
// that one writes at another index than the other reads would look like a difference between the
// objects.
class CompareProcessing : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConversionClasses();
    LoadAllStringResources();
    // Pins the language for the texts that the processing and the expectations take from the
    // resources.
    UserLanguage = gstr_english;
    Dest = MakeDatabase("Main");
    Src = MakeDatabase("Archive");
    TCompareDataAccess access;
    access.ObjectType = [this](TGClass_Database& db, const QString& prj, qint32 id) {
      return Store.value(Key(db, prj, id)).Type;
    };
    // Builds the object's tables from its store entry. The table set decides whether layers,
    // ground descriptions and versions are filled in. The single-table descriptor and record id
    // are merely noted in Restrictions and not acted on, so tests check what was asked for and not
    // a shortened result.
    access.Load = [this](TGClass_Database& db, TGClass_DBData_Object&, TGClass_QuarloObject& o, const QString& prj,
                         qint32 id, const TLTO_TabSet& tables) {
      ++Loads;
      Restrictions << QStringLiteral("%1 %2 %3").arg(db.DatabaseName(), o.LoadSingleTableDescriptor).arg(o.LoadSingleTableRecordID);
      const TStoredObject s = Store.value(Key(db, prj, id));
      // Gives the object its type and the definitions first; the tables requested below are
      // created from them.
      o.RUNTIME_Initialisation(prj, quint32(id), db.ObjectTypeDefinitions(), s.Type);
      // The general table gets its one record even when the stored object has no general values.
      TGClass_Table* gen = o.TABLES_TableNeeded(QStringLiteral("GEN"));
      TGClass_Record* r = gen->AppendRecord();
      for (auto it = s.General.begin(); it != s.General.end(); ++it)
        r->SetValue(gen->FindFieldIndex(it.key()), it.value());
      if (tables.test(2) && !s.Boreholes.isEmpty()) {
        TGClass_Table* ugl = o.TABLES_TableNeeded(QStringLiteral("UGL"));
        TQuarloPtr<TGClass_UGL_ObjectGroundDescription> gd = TGClass_UGL_ObjectGroundDescription::CreateRoot();
        for (const QString& b : s.Boreholes) {
          auto* bh = AddItemOf<TGClass_UGL_Borehole>(gd->UGL_Boreholes());
          bh->SetDescriptionTypeMacro(b);
        }
        // The table takes the description over, hence release().
        ugl->SetTableClassData(gd.release());
      }
      // A version is two things: a record in the master table with its number and name, and a
      // temporary table of its own with the layer rows. Both carry the number in field 2.
      if (tables.test(19) && !s.Versions.isEmpty()) {
        TGClass_Table* master = o.TABLES_TableNeeded(QStringLiteral("SVMAST"));
        for (auto it = s.Versions.begin(); it != s.Versions.end(); ++it) {
          TGClass_Record* m = master->AppendRecord();
          // Read after the append, so the first record gets id 1 and not 0, the id that the
          // compare elements use for a record that is not there.
          m->RecordID = master->RecordCount();
          m->SetValue(2, QString::number(it.key()));
          m->SetValue(3, QStringLiteral("V%1").arg(it.key()));
          TGClass_Table* t = o.TTABS_AddTempTable(CatT_LayerDescription, it.key(), QString());
          for (const QStringList& row : it.value()) {
            TGClass_Record* r = t->AppendRecord();
            r->RecordID = t->RecordCount();
            r->SetValue(2, QString::number(it.key()));
            // Field 2 holds the version number, so the row values begin at 3: {"2", "S"} gives
            // DEPTH 2 and PETRO S.
            for (int i = 0; i < row.size(); ++i) r->SetValue(3 + i, row[i]);
          }
        }
      }
      // These tables are loaded whatever the table set says. Empty texts are not set at all, which
      // keeps an unset field and an empty one alike.
      for (auto it = s.Tables.begin(); it != s.Tables.end(); ++it) {
        TGClass_Table* t = o.TABLES_TableNeeded(it.key());
        for (const QStringList& row : it.value()) {
          TGClass_Record* r = t->AppendRecord();
          r->RecordID = t->RecordCount();
          for (int i = 0; i < row.size(); ++i)
            if (!row[i].isEmpty()) r->SetValue(2 + i, row[i]);
        }
      }
      // An object without layers gets no LAY table at all rather than an empty one. The comparison
      // then sees a table that one side lacks.
      if (!tables.test(2) || s.Layers.isEmpty()) return;
      TGClass_Table* lay = o.TABLES_TableNeeded(QStringLiteral("LAY"));
      for (qsizetype n = 0; n < s.Layers.size(); ++n) {
        const QStringList& row = s.Layers[n];
        TGClass_Record* l = lay->AppendRecord();
        // LayerIDs may be shorter than Layers; the rows beyond it take the running number, so the
        // second layer gets 2.
        l->RecordID = n < s.LayerIDs.size() ? s.LayerIDs[n] : lay->RecordCount();
        for (int i = 0; i < row.size(); ++i)
          if (!row[i].isEmpty()) l->SetValue(2 + i, row[i]);
      }
    };
    // Writes the object's tables back into the store entry, replacing its contents table by table.
    // A table that the object does not hold leaves the stored rows as they are.
    access.Save = [this](TGClass_Database& db, TGClass_DBData_Object&, TGClass_QuarloObject& o) {
      // Thrown before the store is touched, so a failed save leaves the entry unchanged and Saves
      // is not raised.
      if (FailSave) throw EQuarloError::CreateStr(QStringLiteral("disk full"));
      TStoredObject& s = Store[Key(db, o.ProjectID(), qint32(o.ObjectID()))];
      TGClass_Table* gen = o.TABLES_FindTable(QStringLiteral("GEN"));
      s.General.clear();
      // Starts at field 2, past LOCID and RECID, and drops empty values. General therefore holds
      // the same kind of entries after a save as a test puts in.
      for (int i = 2; gen && gen->RecordCount() && i < gen->TableStructure()->FieldDefs()->Count(); ++i)
        if (!gen->GetRecord(0)->GetValue(i).isEmpty())
          s.General.insert(gen->TableStructure()->FieldDefs()->Field(i)->Field_Name(), gen->GetRecord(0)->GetValue(i));
      if (TGClass_Table* lay = o.TABLES_FindTable(QStringLiteral("LAY"))) {
        s.Layers.clear();
        s.LayerIDs.clear();
        for (int i = 0; i < lay->RecordCount(); ++i) {
          TGClass_Record* r = lay->GetRecord(i);
          s.Layers << QStringList{r->GetValue(2), r->GetValue(3), r->GetValue(4)};
          s.LayerIDs << r->RecordID;
        }
      }
      if (auto* gd = QuarloDynCast<TGClass_UGL_ObjectGroundDescription>(
              o.TABLES_FindTableClassData(QStringLiteral("UGL"), 1270))) {
        s.Boreholes.clear();
        for (TGClass_UGL_Borehole* b : gd->UGL_Boreholes()->Boreholes()) s.Boreholes << b->DescriptionTypeMacro();
      }
      // Goes by the tables the entry already has. A table that is new to the object is not picked
      // up, so a test has to give the destination at least an entry for it.
      for (auto it = s.Tables.begin(); it != s.Tables.end(); ++it)
        if (TGClass_Table* t = o.TABLES_FindTable(it.key())) {
          it.value().clear();
          for (int i = 0; i < t->RecordCount(); ++i) {
            QStringList row;
            // Unlike the rows a test puts in, a saved row has a text for every field from 2 on,
            // empty ones included; expected rows must list them.
            for (int f = 2; f < t->TableStructure()->FieldDefs()->Count(); ++f) row << t->GetRecord(i)->GetValue(f);
            it.value() << row;
          }
        }
      if (TGClass_Table* master = o.TABLES_FindTable(QStringLiteral("SVMAST"))) {
        s.Versions.clear();
        // The numbers come from the master records, each with an empty list at first, so a version
        // without rows is still seen in the store.
        for (int i = 0; i < master->RecordCount(); ++i) s.Versions.insert(master->GetRecord(i)->GetValue(2).toInt(), {});
        // The version rows are stored in the summary table, each with its version number.
        for (TGClass_Table* sum : ItemsOf<TGClass_Table>(o.DataTables())) {
          if (sum->TableStructure()->TableType() != 19) continue;
          for (int k = 0; k < sum->RecordCount(); ++k) {
            const TGClass_Record* r = sum->GetRecord(k);
            // A row is stored as DEPTH, PETRO and its version number. That is one value more than
            // a test puts in, and it lets the tests check the number the copied rows carry.
            s.Versions[r->GetValue(2).toInt()] << QStringList{r->GetValue(3), r->GetValue(4), r->GetValue(2)};
          }
        }
      }
      ++Saves;
    };
    SetCompareDataAccess(access);
    Processing = TGClass_QuarloCompareProcessing::CreateRoot();
  }
  void TearDown() override {
    // The processing is dropped while both databases still exist. The callbacks capture this
    // fixture and are replaced by empty ones before it goes.
    Processing.reset();
    SetCompareDataAccess({});
    GAction = nullptr;
    ActionCancelRequested = false;
  }
  static TQuarloPtr<TGClass_Database> MakeDatabase(const char* name) {
    TQuarloPtr<TGClass_Database> db = TGClass_Database::CreateRoot();
    db->SetDatabaseName(QLatin1String(name));
    TGClass_ObjectTypeDefinitions* defs = db->ObjectTypeDefinitions();
    TGClass_TableStructure* gen = defs->AddCoreTableStructure(QStringLiteral("GEN"));
    gen->Description()->SetTab_Type(1);
    // LOCID and RECID take indexes 0 and 1 in the tables that hold rows, so data begins at index
    // 2. Load, Save and the expected rows all count on that.
    for (const char* f : {"LOCID", "RECID", "BID", "LONGNAME", "SHORTNAME", "QUARLOGUID", "REMARK"})
      gen->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
    TGClass_TableStructure* lay = defs->AddCoreTableStructure(QStringLiteral("LAY"));
    lay->Description()->SetTab_Type(2);
    lay->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("C"), 40, 0);
    lay->FieldDefs()->AddField(QStringLiteral("RECID"), QStringLiteral("C"), 40, 0);
    // Numeric with two decimals here, while the other DEPTH and DEPTHTO fields are plain text. The
    // display test further down relies on the decimals.
    lay->FieldDefs()->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 2);
    lay->FieldDefs()->AddField(QStringLiteral("PETRO"), QStringLiteral("C"), 40, 0);
    lay->FieldDefs()->AddField(QStringLiteral("QUARLOGUID"), QStringLiteral("C"), 40, 0);
    TGClass_TableStructure* ugl = defs->AddCoreTableStructure(QStringLiteral("UGL"));
    ugl->Description()->SetTab_Type(2);
    ugl->Description()->SetTab_Opt(1u << 10);  // class data: the ground description
    ugl->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("C"), 40, 0);
    TGClass_TableStructure* cmp = defs->AddCoreTableStructure(QStringLiteral("CMP"));
    cmp->Description()->SetTab_Type(2);
    cmp->Description()->SetTab_Opt(1u << 8);  // main layers with components
    for (const char* f : {"LOCID", "RECID", "DEPTHTO", "LAYERID", "LAYERCNTR", "PETRO"})
      cmp->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
    TGClass_TableStructure* svm = defs->AddCoreTableStructure(QStringLiteral("SVMAST"));
    svm->Description()->SetTab_Type(18);
    for (const char* f : {"LOCID", "RECID", "INTV", "NAME"}) svm->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
    // The layer data of every version (the layer summary); each version's own table is
    // "SV_V" and its number.
    TGClass_TableStructure* sv = defs->AddCoreTableStructure(QStringLiteral("SVDATA"));
    sv->Description()->SetTab_Type(19);
    for (const char* f : {"LOCID", "RECID", "INTV", "DEPTH", "PETRO"})
      sv->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
    // Both types get the same tables, so a failed pairing of a BH and a GW object comes from the
    // type itself and not from its structure.
    for (const char* type : {"BH", "GW"})
      defs->ObjectTypes()->AddObjectType(QLatin1String(type))->SetCoreTableDescriptors(
          {QStringLiteral("GEN"), QStringLiteral("LAY"), QStringLiteral("UGL"), QStringLiteral("CMP"),
           QStringLiteral("SVMAST"), QStringLiteral("SVDATA")});
    return db;
  }
  static QString Key(const TGClass_Database& db, const QString& prj, qint32 id) {
    // The database name is part of the key, so the two databases need different names or they
    // would share their entries.
    return db.DatabaseName() + u'/' + prj + u'/' + QString::number(id);
  }
  void Put(TGClass_Database& db, qint32 id, TStoredObject o) { Store.insert(Key(db, QStringLiteral("P00001"), id), o); }
  // Lists an object that Put has stored. The node lives just for this call, so the processing has
  // to take what it needs from it before returning.
  void Add(TGClass_Database& db, TAddObjectsTarget side, qint32 id, const QString& name = {}) {
    TNodeDouble node;
    node.Db = &db;
    node.Loc = id;
    node.Name = name.isEmpty() ? QStringLiteral("B%1").arg(id) : name;
    Processing->AddObjectsFromQOM(node, side);
  }
  static TStoredObject Obj(const char* bid, const char* guid = "", const char* type = "BH") {
    TStoredObject o;
    o.Type = QLatin1String(type);
    // An empty argument leaves the field out instead of storing an empty text. Obj("A", "GA")
    // gives BID A, LONGNAME "Long A" and QUARLOGUID GA; Obj("") has no key field at all.
    if (*bid) o.General.insert(QStringLiteral("BID"), QLatin1String(bid));
    if (*guid) o.General.insert(QStringLiteral("QUARLOGUID"), QLatin1String(guid));
    // Derived from the BID, so two objects made with the same BID have equal general data until a
    // test changes one.
    if (*bid) o.General.insert(QStringLiteral("LONGNAME"), QStringLiteral("Long ") + QLatin1String(bid));
    return o;
  }
  // Object 1 of each side, paired by the processing: the one compare object it makes of them
  // (none, and a failure, when it makes another number).
  TGClass_QuarloCompareObject* ComparePair(const TStoredObject& ADest, const TStoredObject& ASrc) {
    Put(*Dest, 1, ADest);
    Put(*Src, 1, ASrc);
    Add(*Dest, aot_Destination, 1);
    Add(*Src, aot_Source, 1);
    // Pairing is automatic, so the two objects need a common QUARLOGUID or a common BID; the tests
    // pass Obj("A") for both.
    EXPECT_TRUE(Processing->AutoConnectObjects());
    Processing->AddCompareObjects();
    const QList<TGClass_QuarloCompareObject*> objects = Processing->CompareObjects()->Objects();
    EXPECT_EQ(objects.size(), 1);
    return objects.size() == 1 ? objects[0] : nullptr;
  }
  // Puts each pair into one text: the key that matched, then the destination's id and the
  // source's. "BID 2-12" is destination 2 paired with source 12 by BID.
  QStringList PairIdents() const {
    QStringList out;
    for (TCollectionSyncItem* p : Processing->SyncObjects().List()) {
      auto* d = static_cast<TGClass_LoadedQuarloObject*>(p->FDestinationItem);
      auto* s = static_cast<TGClass_LoadedQuarloObject*>(p->FSourceItem);
      out << p->FDisplayName + u' ' + QString::number(d->LoadedObject->ObjectID()) + u'-' +
                 QString::number(s->LoadedObject->ObjectID());
    }
    return out;
  }

  // Declared before Processing and therefore destroyed after it, since it works with pointers to
  // both.
  TQuarloPtr<TGClass_Database> Dest, Src;
  QHash<QString, TStoredObject> Store;
  int Loads = 0, Saves = 0;
  QStringList Restrictions;  // per load: database, single-table descriptor, single record id
  bool FailSave = false;
  TQuarloPtr<TGClass_QuarloCompareProcessing> Processing;
};

// Runs through the refusals in turn. The message list starts anew with each call, so every
// expectation sees the messages of the last Add alone.
TEST_F(CompareProcessing, AddingRefusesDuplicatesOtherDatabasesAndTheOppositeList) {
  Put(*Dest, 1, Obj("A"));
  Put(*Dest, 2, Obj("B"));
  Add(*Dest, aot_Destination, 1);
  EXPECT_TRUE(Processing->LoadObjectsMessages().isEmpty());
  Add(*Dest, aot_Destination, 1);
  // A refused object is reported by its node name and the reason; the list itself keeps its one
  // entry.
  EXPECT_EQ(Processing->LoadObjectsMessages(), QStringList{QStringLiteral("B1: ") + ResStr(6241)});
  EXPECT_EQ(Processing->ListObjects(aot_Destination).size(), 1);
  // A node of another database than the list's.
  Put(*Src, 1, Obj("A"));
  Add(*Src, aot_Destination, 1);
  // Two lines: the first names the database the list is bound to, the second gives the reason. The
  // object's own name does not lead them as it does for a duplicate.
  ASSERT_EQ(Processing->LoadObjectsMessages().size(), 2);
  EXPECT_TRUE(Processing->LoadObjectsMessages()[0].contains(QStringLiteral("\"Main\"")));
  EXPECT_EQ(Processing->LoadObjectsMessages()[1], ResStr(6240));
  // The same database on both sides: the object of the other list is refused.
  Add(*Dest, aot_Source, 1);
  EXPECT_EQ(Processing->LoadObjectsMessages(), QStringList{QStringLiteral("B1: ") + ResStr(6243)});
  // One database may serve both sides. What is refused is the same object on both, and object 2 is
  // not in the destination list.
  Add(*Dest, aot_Source, 2);
  EXPECT_EQ(Processing->ListObjects(aot_Source).size(), 1);
  EXPECT_EQ(Processing->SourceDatabase(), Dest.get());
  // Removing the last object frees the side for another database.
  Processing->RemoveSelectedQOMObjects(aot_Source, Processing->ListObjects(aot_Source));
  EXPECT_EQ(Processing->SourceDatabase(), nullptr);
  Add(*Src, aot_Source, 1);
  EXPECT_EQ(Processing->SourceDatabase(), Src.get());
}

TEST_F(CompareProcessing, QueryNodesAddTheirResultsUntilCancelled) {
  for (int i = 1; i <= 4; ++i) Put(*Dest, i, Obj("X"));
  TNodeDouble node;
  node.Db = Dest.get();
  node.Kind = cnk_ObjectQuery;
  for (int i = 1; i <= 4; ++i) node.Results << TCompareQueryObject{QStringLiteral("Q%1").arg(i), QStringLiteral("P00001"), i};
  // A query that has not been run adds nothing, even though the double already holds results.
  node.Executed = false;
  Processing->AddObjectsFromQOM(node, aot_Destination);
  EXPECT_TRUE(Processing->ListObjects(aot_Destination).isEmpty());
  node.Executed = true;
  TCancelAtStep progress;
  // The third step raises the flag before its object is added, so Q1 and Q2 are in and Q3 and Q4
  // are not.
  progress.CancelAt = 3;
  GAction = &progress;
  Processing->AddObjectsFromQOM(node, aot_Destination);
  ASSERT_EQ(Processing->ListObjects(aot_Destination).size(), 2);  // the first two stay
  EXPECT_EQ(Processing->ListObjects(aot_Destination)[1]->UserClassName(), QStringLiteral("Q2"));
  // Neither an object nor a query: such a node is passed over and the list keeps its two entries.
  node.Kind = cnk_Other;
  Processing->AddObjectsFromQOM(node, aot_Destination);
  EXPECT_EQ(Processing->ListObjects(aot_Destination).size(), 2);
}

// Five destinations against six sources, covering the rules one object at a time. A first pass
// matches by QUARLOGUID and a second by BID, taking what the first left free.
TEST_F(CompareProcessing, AutomaticPairingByKeysTypesAndOnePairPerDestination) {
  Put(*Dest, 1, Obj("A", "G1"));
  Put(*Dest, 2, Obj("B"));
  Put(*Dest, 3, Obj("C", "", "GW"));
  Put(*Dest, 4, Obj(""));  // no key at all
  Put(*Dest, 5, Obj("D"));
  Put(*Src, 11, Obj("Z", "G1"));        // by QUARLOGUID before BID
  Put(*Src, 12, Obj("B"));              // by BID
  Put(*Src, 13, Obj("C"));              // the same BID, another object type
  Put(*Src, 14, Obj(""));               // an empty key never pairs
  Put(*Src, 15, Obj("D"));              // two sources with the ident of one destination:
  Put(*Src, 16, Obj("D"));              // only the first is paired
  for (int id : {1, 2, 3, 4, 5}) Add(*Dest, aot_Destination, id);
  for (int id : {11, 12, 13, 14, 15, 16}) Add(*Src, aot_Source, id);
  EXPECT_TRUE(Processing->AutoConnectObjects());
  // The pairs stand in the order of the passes, so the QUARLOGUID pair comes first. Objects 1 and
  // 11 have different BIDs (A and Z) and are matched by G1 nevertheless.
  EXPECT_EQ(PairIdents(), (QStringList{QStringLiteral("QUARLOGUID 1-11"), QStringLiteral("BID 2-12"),
                                       QStringLiteral("BID 5-15")}));
  // The object type is part of the ident. That keeps 3 and 13 apart, since both have BID C but one
  // is a GW and the other a BH object.
  EXPECT_EQ(Processing->SyncObjects().At(1)->FCompareIdent, QStringLiteral("BH:B"));
  // The return value tells whether the call found a new pair. Source 16 still has the BID of
  // destination 5, but that one is taken by 15.
  EXPECT_FALSE(Processing->AutoConnectObjects());  // every object is linked or has no partner
}

TEST_F(CompareProcessing, OneDatabaseOnBothSidesSkipsTheGUIDPass) {
  Put(*Dest, 1, Obj("A", "G1"));
  Put(*Dest, 2, Obj("B", "G1"));  // a copy: the same QUARLOGUID
  Add(*Dest, aot_Destination, 1);
  Add(*Dest, aot_Source, 2);
  // Within one database the shared G1 marks a copy and not the same object, so it does not pair
  // them. The BIDs A and B differ as well, which leaves no pair.
  EXPECT_FALSE(Processing->AutoConnectObjects());
  EXPECT_TRUE(Processing->SyncObjects().List().isEmpty());
}

TEST_F(CompareProcessing, ManualPairingNeedsTheSameObjectType) {
  Put(*Dest, 1, Obj("A"));
  Put(*Src, 2, Obj("B", "", "GW"));
  Put(*Src, 3, Obj("C"));
  Add(*Dest, aot_Destination, 1, QStringLiteral("Left"));
  Add(*Src, aot_Source, 2, QStringLiteral("Right"));
  Add(*Src, aot_Source, 3);
  TGClass_LoadedQuarloObject* d = Processing->ListObjects(aot_Destination)[0];
  // The refused attempt returns null and leaves d unlinked, so the second try with source 3 can
  // still use it.
  EXPECT_EQ(Processing->ManualConnectObjects(d, Processing->ListObjects(aot_Source)[0]), nullptr);
  ASSERT_EQ(Processing->LoadObjectsMessages().size(), 2);
  EXPECT_EQ(Processing->LoadObjectsMessages()[0], ResStr(6252));
  EXPECT_TRUE(Processing->LoadObjectsMessages()[1].contains(QStringLiteral("\"Left\"")));
  TCollectionSyncItem* pair = Processing->ManualConnectObjects(d, Processing->ListObjects(aot_Source)[1]);
  ASSERT_NE(pair, nullptr);
  // A manual pair gets a fixed display text instead of a key name, and no ident, because no key
  // was compared.
  EXPECT_EQ(pair->FDisplayName, ResStr(7497));
  EXPECT_TRUE(pair->FCompareIdent.isEmpty());
  EXPECT_TRUE(d->LinkFounded());
}

// Four pairs with one situation each: equal, a general value that differs, a layer table that just
// the destination has, and one layer more in the source. The ids are the same on both sides, so an
// object is easy to trace to its pair.
TEST_F(CompareProcessing, CompareTreeOfGeneralDataAndLayerTables) {
  TStoredObject same = Obj("A");
  same.Layers = {{"1.50", "S", "g1"}, {"3", "G", "g2"}};
  TStoredObject sameOther = same;
  sameOther.Layers = {{"1.50", "S", "other"}, {"3", "G", "g9"}};  // only the excluded GUIDs differ
  Put(*Dest, 1, same);
  Put(*Src, 1, sameOther);
  TStoredObject general = Obj("B");
  Put(*Dest, 2, general);
  general.General.insert(QStringLiteral("REMARK"), QStringLiteral("new"));
  Put(*Src, 2, general);
  TStoredObject layers = Obj("C");
  layers.Layers = {{"2", "T", ""}};
  Put(*Dest, 3, layers);
  Put(*Src, 3, Obj("C"));  // no layer table in the source
  TStoredObject more = Obj("D");
  more.Layers = {{"2", "T", ""}};
  Put(*Dest, 4, more);
  more.Layers << QStringList{"4", "U", ""};
  Put(*Src, 4, more);
  for (int id : {1, 2, 3, 4}) {
    Add(*Dest, aot_Destination, id);
    Add(*Src, aot_Source, id);
  }
  ASSERT_TRUE(Processing->AutoConnectObjects());
  Processing->AddCompareObjects();
  const QList<TGClass_QuarloCompareObject*> objects = Processing->CompareObjects()->Objects();
  ASSERT_EQ(objects.size(), 3);  // the equal pair leaves no compare object
  // The pruned first pair shifts the indexes: objects[0] is pair 2, objects[1] pair 3 and
  // objects[2] pair 4.
  EXPECT_EQ(objects[0]->DestObjectID(), 2);
  // REMARK is set in the source alone, and a single differing value is enough to keep the general
  // record. Neither side has layers, so no group follows it.
  ASSERT_EQ(objects[0]->Elements().size(), 1);
  auto* gen = QuarloDynCast<TGClass_QuarloCompareElementRecord>(objects[0]->Elements()[0]);
  ASSERT_NE(gen, nullptr);
  EXPECT_EQ(gen->RecordType(), CmpRecType_GeneralData);
  EXPECT_EQ(gen->ElementName(), ResStr(2142));
  EXPECT_EQ(gen->DestinationCompareState(), ccmpst_SameClassPropsDifferent);

  // The layer group stands last among the elements, after a general record if there is one, so
  // last() finds it in both objects.
  const auto tableOf = [](TGClass_QuarloCompareObject* o) {
    TGClass_QuarloCompareElement* group = o->Elements().last();
    EXPECT_EQ(group->ElementType(), CmpEl_LayerDataGroup);
    return QuarloDynCast<TGClass_QuarloCompareElementTable>(group->ChildElements().value(0));
  };
  TGClass_QuarloCompareElementTable* onlyDest = tableOf(objects[1]);
  ASSERT_NE(onlyDest, nullptr);
  // The state names are seen from each side: a table the destination alone has is new there and
  // missing in the source.
  EXPECT_EQ(onlyDest->DestinationCompareState(), ccmpst_NewClass);
  EXPECT_EQ(onlyDest->SourceCompareState(), ccmpst_MissingClass);
  EXPECT_EQ(onlyDest->TableType(), 2);
  EXPECT_EQ(onlyDest->DestinationDescriptor(), QStringLiteral("LAY"));
  TGClass_QuarloCompareElementTable* counts = tableOf(objects[2]);
  ASSERT_NE(counts, nullptr);
  EXPECT_EQ(counts->DestinationCompareState(), ccmpst_SameClassPropsDifferent);
  // The objects of a pair are loaded for the comparison and freed afterwards.
  EXPECT_EQ(Loads, 8 + 8);
}

// The differing GW pair stands between two equal BH pairs. A field list built for the first pair
// and used again for the others would not contain SCREEN, and the difference in pair 2 would go
// unseen.
TEST_F(CompareProcessing, EachPairsGeneralDataIsComparedByTheFieldsOfItsOwnType) {
  // GW objects have a second general-data table with a field BH objects lack.
  for (TGClass_Database* db : {Dest.get(), Src.get()}) {
    TGClass_ObjectTypeDefinitions* defs = db->ObjectTypeDefinitions();
    TGClass_TableStructure* well = defs->AddCoreTableStructure(QStringLiteral("GWGEN"));
    well->Description()->SetTab_Type(1);
    for (const char* f : {"LOCID", "RECID", "SCREEN"}) well->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
    // Replaces the table list of the type GW alone; BH keeps the one from MakeDatabase and so
    // knows nothing of GWGEN.
    defs->FindObjectType(QStringLiteral("GW"), false)
        ->SetCoreTableDescriptors({QStringLiteral("GEN"), QStringLiteral("GWGEN"), QStringLiteral("LAY")});
  }
  // BH pairs before and after a GW pair; only the GW pair differs, and only in its own field.
  for (int id : {1, 3}) {
    Put(*Dest, id, Obj(id == 1 ? "A" : "C"));
    Put(*Src, id, Obj(id == 1 ? "A" : "C"));
  }
  TStoredObject well = Obj("B", "", "GW");
  // One row with a value for field 2, which is SCREEN here.
  well.Tables.insert(QStringLiteral("GWGEN"), {{"2.5 m"}});
  Put(*Dest, 2, well);
  well.Tables[QStringLiteral("GWGEN")] = {{"4 m"}};
  Put(*Src, 2, well);
  for (int id : {1, 2, 3}) {
    Add(*Dest, aot_Destination, id);
    Add(*Src, aot_Source, id);
  }
  ASSERT_TRUE(Processing->AutoConnectObjects());
  ASSERT_EQ(Processing->SyncObjects().Count(), 3);
  Processing->AddCompareObjects();
  const QList<TGClass_QuarloCompareObject*> objects = Processing->CompareObjects()->Objects();
  // The REMARK, BID and LONGNAME values agree in every pair, so this one object can come from
  // SCREEN alone.
  ASSERT_EQ(objects.size(), 1);
  EXPECT_EQ(objects[0]->DestObjectID(), 2);
  ASSERT_FALSE(objects[0]->Elements().isEmpty());
  auto* gen = QuarloDynCast<TGClass_QuarloCompareElementRecord>(objects[0]->Elements()[0]);
  ASSERT_NE(gen, nullptr);
  EXPECT_EQ(gen->RecordType(), CmpRecType_GeneralData);
}

// DIN is in the destination alone, EC7 in the source alone and GEO in both. The position in the
// list does not matter: GEO is second on one side and first on the other.
TEST_F(CompareProcessing, GroundDescriptionsPairByTheirDescriptionType) {
  TStoredObject d = Obj("A");
  d.Boreholes = {QStringLiteral("DIN"), QStringLiteral("GEO")};
  TStoredObject s = Obj("A");
  s.Boreholes = {QStringLiteral("GEO"), QStringLiteral("EC7")};
  TGClass_QuarloCompareObject* obj = ComparePair(d, s);
  ASSERT_NE(obj, nullptr);
  TGClass_QuarloCompareElement* group = obj->Elements().last();
  QStringList got;
  for (TGClass_QuarloCompareElement* e : group->ChildElements()) {
    auto* c = QuarloDynCast<TGClass_QuarloCompareElementClass>(e);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->QuarloClassID(), 539);
    EXPECT_EQ(c->Descriptor(), QStringLiteral("UGL"));
    // The two digits are the destination's state and the source's. 4 stands for new and 6 for
    // missing, so "DIN 46" is a description that the destination alone has and "EC7 64" the
    // reverse.
    got << c->SearchID() + u' ' + QString::number(c->DestinationCompareState()) + QString::number(c->SourceCompareState());
  }
  EXPECT_EQ(got, (QStringList{QStringLiteral("DIN 46"), QStringLiteral("EC7 64")}));  // GEO is the same

  // The details compare the two descriptions (an empty one stands in for the missing side).
  auto* din = static_cast<TGClass_QuarloCompareElementClass*>(group->ChildElements()[0]);
  auto* ec7 = static_cast<TGClass_QuarloCompareElementClass*>(group->ChildElements()[1]);
  TG_Quarlo* result = Processing->PrepareElementDetails(obj, din);
  ASSERT_NE(result, nullptr);
  // The result belongs to the processing's compare collection and is not the caller's to free.
  // Closing the view drops that collection, so result must not be used after it.
  EXPECT_EQ(result, Processing->CompareDestinationClass()->CollectionItemClass(0));
  EXPECT_TRUE(Compare_HasCompareInfo(result));
  Processing->CloseClassCompareView();
  EXPECT_EQ(Processing->CompareDestinationClass(), nullptr);
  // Taking the source's description and deleting the destination's.
  ec7->SetElementAction(CmpElAction_Source2Dest);
  din->SetElementAction(CmpElAction_DeleteDest);
  TQuarloCompareElementList list;
  obj->GetUpdateElements(list);
  Processing->UpdateCompareObject(obj, list);
  // The deleted DIN leaves and EC7 is appended behind the description that stayed, so the order is
  // GEO, EC7.
  EXPECT_EQ(Store[Key(*Dest, QStringLiteral("P00001"), 1)].Boreholes, (QStringList{QStringLiteral("GEO"), QStringLiteral("EC7")}));
  EXPECT_EQ(ec7->DestinationCompareState(), ccmpst_SameClass);
  // A deleted description ends as SameClass, since nothing is left to differ. A deleted record
  // ends as MissingClass instead.
  EXPECT_EQ(din->DestinationCompareState(), ccmpst_SameClass);
}

TEST_F(CompareProcessing, LayerTablesWithComponentsPairMainLayersThenTheirSubLayers) {
  TStoredObject d = Obj("A");
  // The values are DEPTHTO, LAYERID, LAYERCNTR and PETRO. Counter 0 is a main layer; rows with a
  // higher counter are its components and share its LAYERID.
  d.Tables[QStringLiteral("CMP")] = {{"2", "1", "0", "S"}, {"", "1", "1", "G"}, {"", "1", "2", "T"}, {"4", "2", "0", "U"}};
  TStoredObject s = Obj("A");
  // The layer ids differ from the destination's (7 against 1), so main layers cannot be matched by
  // them. They pair by depth, and the components then by their counter within the paired main
  // layer.
  s.Tables[QStringLiteral("CMP")] = {{"2", "7", "0", "S"}, {"", "7", "1", "G"}, {"", "7", "2", "X"}, {"5", "8", "0", "V"}};
  TGClass_QuarloCompareObject* obj = ComparePair(d, s);
  ASSERT_NE(obj, nullptr);
  auto* table = QuarloDynCast<TGClass_QuarloCompareElementTable>(obj->Elements().last()->ChildElements().value(0));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->DestinationCompareState(), ccmpst_SameClassPropsDifferent);
  // Asking twice must not double the children: the details are rebuilt and not appended.
  for (int round = 0; round < 2; ++round) Processing->PrepareElementDetails(obj, table);  // one set
  QStringList got;
  const std::function<void(TGClass_QuarloCompareElement*, int)> walk = [&](TGClass_QuarloCompareElement* e, int level) {
    for (TGClass_QuarloCompareElement* c : e->ChildElements()) {
      auto* r = static_cast<TGClass_QuarloCompareElementRecord*>(c);
      // One line per record, indented by its level: record type, destination id/source id, then
      // the two states. An id of 0 means that the side has no such record.
      got << QString(level, u' ') + QStringLiteral("%1 %2/%3 %4%5")
                                        .arg(r->RecordType())
                                        .arg(r->DestinationRecordID())
                                        .arg(r->SourceRecordID())
                                        .arg(r->DestinationCompareState())
                                        .arg(r->SourceCompareState());
      walk(c, level + 1);
    }
  };
  walk(table, 0);
  // Main layer 1 stays equal (11) although its second component differs (33, T against X), so a
  // difference in a component does not reach its main record. Depth 4 exists in the destination
  // alone (4/0) and depth 5 in the source alone (0/4).
  EXPECT_EQ(got, (QStringList{QStringLiteral("3 1/1 11"), QStringLiteral(" 4 2/2 11"), QStringLiteral(" 4 3/3 33"),
                              QStringLiteral("3 4/0 46"), QStringLiteral("3 0/4 64")}));
  // Deleting a main layer in the destination takes its components with it.
  table->ChildElements()[0]->SetElementAction(CmpElAction_DeleteDest);
  Processing->UpdateCompareElement(table->ChildElements()[0]);
  // Records 1 to 3 are gone: the main layer and its two components. The remaining main layer keeps
  // its LAYERID 2 and is not renumbered.
  EXPECT_EQ(Store[Key(*Dest, QStringLiteral("P00001"), 1)].Tables.value(QStringLiteral("CMP")),
            (QList<QStringList>{{QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("U")}}));
}

// A main layer that only the source has is copied under a layer id of its own in the
// destination, its sub-layer under the layer id of that new main layer.
TEST_F(CompareProcessing, AMainLayerOnlyTheSourceHasIsCopiedWithItsSubLayerUnderANewLayerID) {
  TStoredObject d = Obj("A");
  d.Tables[QStringLiteral("CMP")] = {{"2", "1", "0", "S"}, {"", "1", "1", "G"}};
  TStoredObject s = Obj("A");
  // Depth 2 with its component matches the destination. Depth 5 with layer id 8 and its component
  // W are the part to be copied.
  s.Tables[QStringLiteral("CMP")] = {{"2", "7", "0", "S"}, {"", "7", "1", "G"}, {"5", "8", "0", "V"}, {"", "8", "1", "W"}};
  TGClass_QuarloCompareObject* obj = ComparePair(d, s);
  ASSERT_NE(obj, nullptr);
  auto* table = QuarloDynCast<TGClass_QuarloCompareElementTable>(obj->Elements().last()->ChildElements().value(0));
  ASSERT_NE(table, nullptr);
  Processing->PrepareElementDetails(obj, table);
  ASSERT_EQ(table->ChildElements().size(), 2);
  // Child 0 is the main layer both sides have; the one that is missing in the destination follows
  // it by depth.
  auto* main = static_cast<TGClass_QuarloCompareElementRecord*>(table->ChildElements()[1]);
  ASSERT_EQ(main->DestinationCompareState(), ccmpst_MissingClass);
  ASSERT_EQ(main->ChildElements().size(), 1);
  auto* sub = static_cast<TGClass_QuarloCompareElementRecord*>(main->ChildElements()[0]);
  ASSERT_EQ(sub->RecordType(), CmpRecType_ComponentSubLayer);
  main->SetElementAction(CmpElAction_Source2Dest);
  sub->SetElementAction(CmpElAction_Source2Dest);
  // The main layer stands before its component in the list. The component is stored under the
  // layer id that its main layer has been given in the destination.
  Processing->UpdateCompareObject(obj, TQuarloCompareElementList{main, sub});
  const auto row = [](const char* a, const char* b, const char* c, const char* e) {
    return QStringList{QLatin1String(a), QLatin1String(b), QLatin1String(c), QLatin1String(e)};
  };
  // The source's layer id 8 becomes 2, the next after the destination's 1, in both new rows. The
  // counters 0 and 1 are kept, so W still belongs to V.
  EXPECT_EQ(Store[Key(*Dest, QStringLiteral("P00001"), 1)].Tables.value(QStringLiteral("CMP")),
            (QList<QStringList>{row("2", "1", "0", "S"), row("", "1", "1", "G"), row("5", "2", "0", "V"),
                                row("", "2", "1", "W")}));
  // The elements learn the ids of the records made for them; 0 would still mean that the
  // destination has none.
  EXPECT_NE(main->DestinationRecordID(), 0);
  EXPECT_NE(sub->DestinationRecordID(), 0);
}

// A version that differs and one that the source alone has. For each, the tree holds a version
// element with the differing parts below it: the master record, the layer table or both.
TEST_F(CompareProcessing, LayerDescriptionVersionsOnlyTheSourceHasOrThatDiffer) {
  TStoredObject d = Obj("A");
  d.Versions[1] = {{"2", "S"}};
  TStoredObject s = Obj("A");
  s.Versions[1] = {{"2", "G"}};  // the version table differs, its master record not
  s.Versions[2] = {{"3", "T"}};  // only in the source
  TGClass_QuarloCompareObject* obj = ComparePair(d, s);
  ASSERT_NE(obj, nullptr);
  TGClass_QuarloCompareElement* group = obj->Elements().last();
  QStringList got;
  for (TGClass_QuarloCompareElement* e : group->ChildElements()) {
    auto* v = static_cast<TGClass_QuarloCompareElementTable*>(e);
    // A line gives the element type, the table type and the version name, then the children: m for
    // the master record or t with its table type, each followed by the destination's and the
    // source's state.
    QString line = QStringLiteral("%1 %2 %3:").arg(v->ElementType()).arg(v->TableType()).arg(v->DestinationLayerVersionDesc());
    for (TGClass_QuarloCompareElement* c : v->ChildElements()) {
      const auto* r = QuarloDynCast<TGClass_QuarloCompareElementRecord>(c);
      const auto* t = QuarloDynCast<TGClass_QuarloCompareElementTable>(c);
      line += QStringLiteral(" %1%2%3").arg(r ? QStringLiteral("m") : QStringLiteral("t%1").arg(t ? t->TableType() : 0))
                  .arg(c->DestinationCompareState())
                  .arg(c->SourceCompareState());
    }
    got << line;
  }
  // "t1933" reads as table type 19 with states 3 and 3. Version 1 has no m because its equal
  // master record was pruned. Version 2 shows both parts as 64 and already has a destination name,
  // taken from the source's number.
  EXPECT_EQ(got, (QStringList{QStringLiteral("2 18 SV_V0001: t1933"), QStringLiteral("2 18 SV_V0002: m64 t1964")}));

  // Taking the version only the source has: its master record first, numbered as the version.
  auto* v2 = static_cast<TGClass_QuarloCompareElementTable*>(group->ChildElements()[1]);
  TGClass_QuarloCompareElementTable* table = v2->GetLayerVersionTable();
  ASSERT_NE(table, nullptr);
  // Just the layer table is marked. Its master record is missing in the destination and is taken
  // along, since rows of a version without a master record would belong to nothing.
  table->SetElementAction(CmpElAction_Source2Dest);
  Processing->UpdateCompareElement(table);
  const TStoredObject& after = Store[Key(*Dest, QStringLiteral("P00001"), 1)];
  EXPECT_EQ(after.Versions.keys(), (QList<int>{1, 2}));
  // The master record was written without an action of its own and carries none afterwards, so a
  // further update would not take it again.
  EXPECT_EQ(v2->GetLayerVersionMasterRecord()->ElementAction(), CmpElAction_Nothing);
  EXPECT_EQ(table->DestinationCompareState(), ccmpst_SameClass);
}

TEST_F(CompareProcessing, AVersionTheDestinationLacksIsAddedUnderItsNextNumber) {
  TStoredObject d = Obj("A");
  // The destination has a version 2 and no version 1. The new version is numbered after the
  // highest one and does not fill the gap.
  d.Versions[2] = {{"5", "X"}};
  TStoredObject s = Obj("A");
  s.Versions[1] = {{"3", "T"}, {"4", "U"}};  // only in the source, where it is version 1
  TGClass_QuarloCompareObject* obj = ComparePair(d, s);
  ASSERT_NE(obj, nullptr);
  TGClass_QuarloCompareElement* group = obj->Elements().last();
  TGClass_QuarloCompareElementTable* version = nullptr;
  // Looked up by the source's name, which stays the same, while the destination's name changes
  // when the version is taken over.
  for (TGClass_QuarloCompareElement* e : group->ChildElements())
    if (static_cast<TGClass_QuarloCompareElementTable*>(e)->SourceLayerVersionDesc() == u"SV_V0001")
      version = static_cast<TGClass_QuarloCompareElementTable*>(e);
  ASSERT_NE(version, nullptr);
  TGClass_QuarloCompareElementTable* table = version->GetLayerVersionTable();
  ASSERT_NE(table, nullptr);
  table->SetElementAction(CmpElAction_Source2Dest);

  // A failed save puts the names of the version back as they were.
  FailSave = true;
  EXPECT_THROW(Processing->UpdateCompareElement(table), EQuarloError);
  // The destination's name is still the one borrowed from the source. Had the number 3 stayed
  // after the failure, the element would name a version that was not stored.
  EXPECT_EQ(version->DestinationLayerVersionDesc(), QStringLiteral("SV_V0001"));
  EXPECT_EQ(table->DestinationDescriptor(), QStringLiteral("SV_V0001"));
  EXPECT_EQ(version->GetLayerVersionMasterRecord()->DestinationCompareState(), ccmpst_MissingClass);
  // The store still has version 2 alone, as the save threw before writing.
  EXPECT_EQ(Store[Key(*Dest, QStringLiteral("P00001"), 1)].Versions.keys(), QList<int>{2});

  FailSave = false;
  // The second attempt uses the same element, whose action has survived the failure.
  Processing->UpdateCompareElement(table);
  // The destination's next number is 3: the master record and every copied row carry it.
  const TStoredObject& after = Store[Key(*Dest, QStringLiteral("P00001"), 1)];
  EXPECT_EQ(after.Versions.keys(), (QList<int>{2, 3}));
  // The third value of a row is its version number: the source's rows had 1 and are written with
  // 3. Version 2 below keeps its own row and number.
  EXPECT_EQ(after.Versions.value(3), (QList<QStringList>{{QStringLiteral("3"), QStringLiteral("T"), QStringLiteral("3")},
                                                          {QStringLiteral("4"), QStringLiteral("U"), QStringLiteral("3")}}));
  EXPECT_EQ(after.Versions.value(2), (QList<QStringList>{{QStringLiteral("5"), QStringLiteral("X"), QStringLiteral("2")}}));
  // After the save the names follow the number the destination gave; the source's name stays
  // SV_V0001.
  EXPECT_EQ(version->DestinationLayerVersionDesc(), QStringLiteral("SV_V0003"));
  EXPECT_EQ(table->DestinationDescriptor(), QStringLiteral("SV_V0003"));
  TGClass_QuarloCompareElementRecord* master = version->GetLayerVersionMasterRecord();
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(master->DestinationCompareState(), ccmpst_SameClass);
  EXPECT_NE(master->DestinationRecordID(), 0);
  EXPECT_EQ(master->ElementAction(), CmpElAction_Nothing);
}

// A record of a version copied, changed or deleted on its own: the layer summary the save
// writes is rebuilt from the versions, so it holds the version as it now is.
TEST_F(CompareProcessing, ARecordCopiedIntoAVersionReachesTheLayerSummary) {
  TStoredObject d = Obj("A");
  d.Versions[1] = {{"2", "S"}, {"5", "X"}};
  TStoredObject s = Obj("A");
  // Depth 2 differs in PETRO, depth 5 is equal and depth 7 is missing in the destination. That
  // gives one record each for the change, the deletion and the copy.
  s.Versions[1] = {{"2", "G"}, {"5", "X"}, {"7", "T"}};
  TGClass_QuarloCompareObject* obj = ComparePair(d, s);
  ASSERT_NE(obj, nullptr);
  auto* version = static_cast<TGClass_QuarloCompareElementTable*>(obj->Elements().last()->ChildElements().value(0));
  ASSERT_NE(version, nullptr);
  TGClass_QuarloCompareElementTable* table = version->GetLayerVersionTable();
  ASSERT_NE(table, nullptr);
  Processing->PrepareElementDetails(obj, table);
  // Finds a record element by its depth. The value elements exist after PrepareElementDetails
  // alone, so each record is opened before its values are searched. Both sides are compared,
  // because a record that one side lacks has its depth on the other side alone.
  const auto record = [&](const char* ADepth) -> TGClass_QuarloCompareElementRecord* {
    for (TGClass_QuarloCompareElement* e : table->ChildElements())
      if (auto* r = QuarloDynCast<TGClass_QuarloCompareElementRecord>(e)) {
        Processing->PrepareElementDetails(obj, r);
        for (TGClass_QuarloCompareElement* v : r->ChildElements())
          if (auto* value = QuarloDynCast<TGClass_QuarloCompareElementRecordValue>(v);
              value && value->FieldName() == u"DEPTH" &&
              (value->DestValue() == QLatin1String(ADepth) || value->SourceValue() == QLatin1String(ADepth)))
            return r;
      }
    return nullptr;
  };
  // Reads the store at every call, so each expectation sees the rows as the last save left them.
  const auto stored = [&] { return Store[Key(*Dest, QStringLiteral("P00001"), 1)].Versions.value(1); };
  // The closing "1" is the version number that Save adds to each row.
  const auto row = [](const char* ADepth, const char* APetro) {
    return QStringList{QLatin1String(ADepth), QLatin1String(APetro), QStringLiteral("1")};
  };

  TGClass_QuarloCompareElementRecord* changed = record("2");
  ASSERT_NE(changed, nullptr);
  changed->SetElementAction(CmpElAction_Source2Dest);
  Processing->UpdateCompareElement(changed);
  EXPECT_EQ(stored(), (QList<QStringList>{row("2", "G"), row("5", "X")}));

  TGClass_QuarloCompareElementRecord* added = record("7");
  ASSERT_NE(added, nullptr);
  added->SetElementAction(CmpElAction_Source2Dest);
  Processing->UpdateCompareElement(added);
  EXPECT_EQ(stored(), (QList<QStringList>{row("2", "G"), row("5", "X"), row("7", "T")}));

  // Equal on both sides and still listed: the details of a table hold its equal records too, so
  // they can be deleted as well.
  TGClass_QuarloCompareElementRecord* deleted = record("5");
  ASSERT_NE(deleted, nullptr);
  deleted->SetElementAction(CmpElAction_DeleteDest);
  Processing->UpdateCompareElement(deleted);
  // The earlier changes are still there, so each save builds on the one before and the summary
  // loses nothing but depth 5.
  EXPECT_EQ(stored(), (QList<QStringList>{row("2", "G"), row("7", "T")}));
}

TEST_F(CompareProcessing, CancellingTheTreeKeepsThePairsDone) {
  for (int id : {1, 2, 3}) {
    Put(*Dest, id, Obj("A"));
    TStoredObject s = Obj("A");
    s.General.insert(QStringLiteral("REMARK"), QStringLiteral("x"));
    Put(*Src, id, s);
    Add(*Dest, aot_Destination, id);
    Add(*Src, aot_Source, id);
    // Pairs the two objects added in this round, which are the last of each list. All three have
    // the same BID, so the pairs are made by hand.
    ASSERT_NE(Processing->ManualConnectObjects(Processing->ListObjects(aot_Destination).last(),
                                               Processing->ListObjects(aot_Source).last()),
              nullptr);
  }
  TCancelAtStep progress;
  // The first two pairs are compared and the third step cancels. AddCompareObjects returns
  // normally and keeps what it has, whereas a cancelled UpdateCompareObject throws and keeps
  // nothing.
  progress.CancelAt = 3;
  GAction = &progress;
  Processing->AddCompareObjects();
  EXPECT_EQ(Processing->CompareObjects()->Objects().size(), 2);
}

TEST(CompareRecordKeys, KeysExcludedFieldsAndPairsByPosition) {
  RegisterConversionClasses();
  TQuarloPtr<TGClass_Table> t = TGClass_Table::CreateRoot();
  TGClass_TableStructure* s = t->TableStructureInstance();
  s->Description()->SetTab_Type(2);
  for (const char* f : {"LOCID", "RECID", "DEPTH", "QUARLOGUID", "INTV", "PETRO"})
    s->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
  const TCompareItems keys = BuildRecordKeyItems(*s, false);
  // A layer table of type 2 with a DEPTH field is keyed by that one field, index 2.
  ASSERT_EQ(keys.size(), 1);
  EXPECT_EQ(keys[0].FFieldIndex, 2);
  TGClass_Record* r = t->AppendRecord();
  // Numbers written differently must give one key, so trailing zeros after the decimal point are
  // cut, and the point too if nothing is left: "12.00" and "12" both become "12". With an exponent
  // just the part before the E is shortened. "1.2.0" is no number and stays as it is.
  for (const auto& [text, key] : {std::pair{"12.50", "12.5"}, std::pair{"12.00", "12"}, std::pair{"12", "12"},
                                  std::pair{"1.50E3", "1.5E3"}, std::pair{"1.2.0", "1.2.0"}, std::pair{"0.0", "0"}}) {
    r->SetValue(2, QLatin1String(text));
    EXPECT_EQ(BuildRecordKey(*r, keys), QLatin1String(key)) << text;
  }
  EXPECT_EQ(GetDepthFieldIndex(*s), 2);
  EXPECT_EQ(BuildExcludedFields(*s, false), (QList<int>{0, 1, 3}));  // INTV only for 18 and 19
  // With type 19 the version number INTV, index 4, is left out as well: the same version may have
  // another number on each side and would otherwise differ in every row.
  s->Description()->SetTab_Type(19);
  EXPECT_EQ(BuildExcludedFields(*s, false), (QList<int>{0, 1, 3, 4}));
  // A type without a depth: no key items, no depth field (-1 and not 0, which is a valid index)
  // and an empty macro.
  s->Description()->SetTab_Type(7);
  EXPECT_TRUE(BuildRecordKeyItems(*s, false).isEmpty());
  EXPECT_EQ(GetDepthFieldIndex(*s), -1);
  EXPECT_TRUE(BuildDepthTextMacro(*s).isEmpty());

  // A plain table: all keys empty, the records pair by position; excluded fields never differ.
  TQuarloPtr<TGClass_Table> other = TGClass_Table::CreateRoot();
  // Takes over the structure as it stands now, with type 7, so neither table has a key.
  other->TableStructureInstance()->AssignClass(s);
  // Removes the record that the key checks above have used; it would shift the pairs by one.
  t->ClearRecords();
  for (TGClass_Table* tab : {t.get(), other.get()})
    for (const char* p : {"S", "G"}) {
      TGClass_Record* rec = tab->AppendRecord();
      rec->SetValue(5, QLatin1String(p));
      // QUARLOGUID differs in every pair, a against b. The tables still compare as equal because
      // that field is excluded.
      rec->SetValue(3, tab == t.get() ? QStringLiteral("a") : QStringLiteral("b"));
    }
  TCollectionSyncItems pairs;
  EXPECT_TRUE(CompareTableRecords(*t, *other, false, QString(), &pairs));
  ASSERT_EQ(pairs.Count(), 2);
  // The pairs refer to the records of the two tables and hold no copies, so the tables have to
  // outlive the list.
  EXPECT_EQ(pairs.At(0)->FDestinationItem, t->GetRecord(0));
  EXPECT_EQ(pairs.At(0)->FSourceItem, other->GetRecord(0));
  EXPECT_TRUE(pairs.At(0)->FCompareIdent.isEmpty());
  // A value only on one side differs; a case-only change too.
  for (TGClass_Table* tab : {t.get(), other.get()})
    for (int i = 0; i < tab->RecordCount(); ++i) tab->GetRecord(i)->RecordSelected = false;
  // "G" against "g" is enough to differ. The list argument is null this time: the pairs are
  // optional and the answer does not depend on them.
  other->GetRecord(1)->SetValue(5, QStringLiteral("g"));
  EXPECT_FALSE(CompareTableRecords(*t, *other, false, QString(), nullptr));
}

TEST(CompareSyncItems, SortNaNFirstAndFindByIdent) {
  TCollectionSyncItems items;
  // NaN is neither less than nor equal to any number, so a plain comparison would give the sort no
  // consistent order. The comparer puts it before the numbers.
  const double nan = std::nan("");
  items.Append(QStringLiteral("b"), {}, nullptr, nullptr, 2.0);
  items.Append(QStringLiteral("n"), {}, nullptr, nullptr, nan);
  items.Append(QStringLiteral("a"), {}, nullptr, nullptr, 1.0);
  items.ReSort();
  EXPECT_EQ(items.At(0)->FCompareIdent, QStringLiteral("n"));
  EXPECT_EQ(items.At(1)->FCompareIdent, QStringLiteral("a"));
  // After the sort the order is n, a, b, so b is found at index 2. The search minds the case, as
  // the "B" below shows.
  EXPECT_EQ(items.FindItemByCompareIdent(QStringLiteral("b")), items.At(2));
  EXPECT_EQ(items.FindItemByCompareIdent(QStringLiteral("B")), nullptr);
  EXPECT_FALSE(items.SameItemCount());
  const TCollectionSyncItemComparer c;
  // 0.5 on a magnitude of 1e12 is a relative difference of 5e-13, which is below the tolerance.
  // Between small depths the same 0.5 would be a real difference.
  TCollectionSyncItem x{{}, {}, nullptr, nullptr, 1e12}, y{{}, {}, nullptr, nullptr, 1e12 + 0.5};
  EXPECT_EQ(c.Compare(&x, &y), 0);  // within 1e-12 of the magnitude
  // A list without items answers true, the one with three items that hold no objects false.
  TCollectionSyncItems empty;
  EXPECT_TRUE(empty.SameItemCount());
}


// --- details and synchronisation -----------------------------------------------------------

class CompareSync : public CompareProcessing {
 protected:
  // A destination and a source borehole (or the same database twice) with differing layers;
  // compared, the layer table element returned.
  TGClass_QuarloCompareElementTable* Compared(bool AOneDatabase = false) {
    // With one database the source object is stored as object 2 beside object 1, so the two ids
    // must differ in either case.
    TGClass_Database& src = AOneDatabase ? *Dest : *Src;
    TStoredObject d = Obj("A", "GA");
    // Deliberately not in depth order, as are the ids. By depth the pairs are 2/11 at 1.5 (S
    // against G), 40000/12 at 5 (equal), 65536 alone at 7 and 13 alone at 9.
    d.Layers = {{"5", "T", "d5"}, {"1.5", "S", "d1"}, {"7", "X", "d7"}};
    d.LayerIDs = {40000, 2, 65536};  // ids beyond 16 bits
    TStoredObject s = Obj("A", AOneDatabase ? "GB" : "GA");
    s.Layers = {{"1.5", "G", "s1"}, {"5", "T", "s5"}, {"9", "U", "s9"}};
    s.LayerIDs = {11, 12, 13};
    Put(*Dest, 1, d);
    Put(src, 2, s);
    Add(*Dest, aot_Destination, 1);
    Add(src, aot_Source, 2);
    // Paired by hand, so the result does not depend on which keys automatic pairing would use for
    // one or for two databases.
    EXPECT_NE(Processing->ManualConnectObjects(Processing->ListObjects(aot_Destination)[0],
                                               Processing->ListObjects(aot_Source)[0]),
              nullptr);
    Processing->AddCompareObjects();
    Object = Processing->CompareObjects()->Objects().value(0);
    // No compare object means that no difference was found. The tests check the returned pointer
    // before they use Object.
    if (!Object) return nullptr;
    auto* table = QuarloDynCast<TGClass_QuarloCompareElementTable>(Object->Elements().last()->ChildElements().value(0));
    // Creates the record elements that RecordAt picks from; the table alone has no children after
    // the comparison.
    Processing->PrepareElementDetails(Object, table);
    return table;
  }
  // The index is the position by depth and not the order in the store: 0 is the changed record, 1
  // the equal one, 2 the destination's own and 3 the source's own.
  TGClass_QuarloCompareElementRecord* RecordAt(TGClass_QuarloCompareElementTable* t, int i) {
    return QuarloDynCast<TGClass_QuarloCompareElementRecord>(t->ChildElements().value(i));
  }
  // Hands out the entry itself, so a test can change stored rows behind the processing's back.
  // Take a copy where the state before an update is wanted.
  TStoredObject& Stored(TGClass_Database& db, qint32 id) { return Store[Key(db, QStringLiteral("P00001"), id)]; }
  TGClass_QuarloCompareObject* Object = nullptr;
};

TEST_F(CompareSync, TableDetailsInDepthOrderAndRecordValuesOnce) {
  TGClass_QuarloCompareElementTable* t = Compared();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->ChildElements().size(), 4);
  struct TRow {
    qint32 D, S;
    TClassCompareState DS;
  };
  // Sorted by depth, 1.5, 5, 7 and 9, with records of both sides merged into one order. An id of 0
  // marks the side that has no record.
  const TRow rows[] = {{2, 11, ccmpst_SameClassPropsDifferent}, {40000, 12, ccmpst_SameClass},
                       {65536, 0, ccmpst_NewClass}, {0, 13, ccmpst_MissingClass}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(RecordAt(t, i)->DestinationRecordID(), rows[i].D);
    EXPECT_EQ(RecordAt(t, i)->SourceRecordID(), rows[i].S);
    EXPECT_EQ(RecordAt(t, i)->DestinationCompareState(), rows[i].DS);
  }
  TGClass_QuarloCompareElementRecord* r = RecordAt(t, 0);
  Processing->PrepareElementDetails(Object, r);
  // The second call must not add the values again; the size check below would see four instead of
  // two.
  Processing->PrepareElementDetails(Object, r);
  const QList<TGClass_QuarloCompareElement*> values =
      r->ChildClassElements(TGClass_QuarloCompareElementRecordValue::StaticClass()).ToList();
  ASSERT_EQ(values.size(), 2);  // DEPTH and PETRO: fields 0 and 1 and QUARLOGUID never shown
  auto* petro = static_cast<TGClass_QuarloCompareElementRecordValue*>(values[1]);
  EXPECT_EQ(petro->FieldName(), QStringLiteral("PETRO"));
  EXPECT_EQ(petro->DestValue(), QStringLiteral("S"));
  EXPECT_EQ(petro->SourceValue(), QStringLiteral("G"));
  EXPECT_EQ(petro->DestinationCompareState(), ccmpst_SameClassPropsDifferent);
  // Frees the value elements of this record, so petro and the pointers in values are dead from
  // here on.
  Processing->CloseRecordCompareView(r);
  EXPECT_TRUE(r->ChildElements().isEmpty());
}

// The values of a record come in the order of their field list texts (the long name first)
// and as an edit control shows them: a number with its decimals and the user's separator.
TEST_F(CompareSync, RecordValuesComeByTheirLongNamesAndAsAnEditControlShowsThem) {
  // The long names are set in both databases before Compared runs, so the details are built with
  // them. They reverse the field order: Petrography sorts before Top depth, although DEPTH has the
  // lower index.
  for (TGClass_Database* db : {Dest.get(), Src.get()}) {
    TGClass_FieldDefs* f = db->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("LAY"))->FieldDefs();
    f->Field(f->FindFieldIndex(QStringLiteral("DEPTH")))->SetField_Long(QStringLiteral("Top depth"));
    f->Field(f->FindFieldIndex(QStringLiteral("PETRO")))->SetField_Long(QStringLiteral("Petrography"));
  }
  TGClass_QuarloCompareElementTable* t = Compared();
  ASSERT_NE(t, nullptr);
  TGClass_QuarloCompareElementRecord* r = RecordAt(t, 0);
  Processing->PrepareElementDetails(Object, r);
  const QList<TGClass_QuarloCompareElement*> values =
      r->ChildClassElements(TGClass_QuarloCompareElementRecordValue::StaticClass()).ToList();
  ASSERT_EQ(values.size(), 2);
  auto* petro = static_cast<TGClass_QuarloCompareElementRecordValue*>(values[0]);
  auto* depth = static_cast<TGClass_QuarloCompareElementRecordValue*>(values[1]);
  EXPECT_EQ(petro->FieldName(), QStringLiteral("PETRO"));
  EXPECT_EQ(depth->FieldName(), QStringLiteral("DEPTH"));
  // The stored text is "1.5". The field has two decimals, so the display adds a zero and puts the
  // user's separator in place of the point.
  const QString shown = QStringLiteral("1") + FormatSettings().DecimalSeparator + QStringLiteral("50");
  EXPECT_EQ(depth->DestValue(), shown);
  EXPECT_EQ(depth->SourceValue(), shown);
  EXPECT_EQ(depth->DestinationCompareState(), ccmpst_SameClass);
}

TEST_F(CompareSync, DetailsLoadOnlyTheirTableAndRecordAndUpdatesLoadWholeObjects) {
  TGClass_QuarloCompareElementTable* t = Compared();
  ASSERT_NE(t, nullptr);
  struct TCase {
    int Record;  // -1: the table
    QStringList Loads;
  };
  // The expected texts are database, table descriptor and record id, destination first. An id of 0
  // asks for the whole table, so record 2 against 11 restricts both loads, while record 3 has no
  // destination id and loads the destination's table.
  const TCase cases[] = {
      {-1, {QStringLiteral("Main LAY 0"), QStringLiteral("Archive LAY 0")}},
      {0, {QStringLiteral("Main LAY 2"), QStringLiteral("Archive LAY 11")}},
      {2, {QStringLiteral("Main LAY 65536"), QStringLiteral("Archive LAY 0")}},  // no source record: its table
      {3, {QStringLiteral("Main LAY 0"), QStringLiteral("Archive LAY 13")}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Record);
    Restrictions.clear();
    if (c.Record < 0)
      Processing->PrepareElementDetails(Object, t);
    else
      Processing->PrepareElementDetails(Object, RecordAt(t, c.Record));
    EXPECT_EQ(Restrictions, c.Loads);
  }
  Restrictions.clear();
  RecordAt(t, 0)->SetElementAction(CmpElAction_Source2Dest);
  Processing->UpdateCompareElement(RecordAt(t, 0));
  // An empty descriptor, hence the two blanks, means the whole object. An update saves the object
  // back, so it must not work on one that holds a single table or record.
  EXPECT_EQ(Restrictions, (QStringList{QStringLiteral("Main  0"), QStringLiteral("Archive  0")}));
  // A table only the destination has: the source loads no table.
  Restrictions.clear();
  // Set by hand to make the table look like one that the source lacks; the store itself still has
  // both.
  t->SetCompareStates(ccmpst_NewClass, ccmpst_MissingClass);
  Processing->PrepareElementDetails(Object, t);
  EXPECT_EQ(Restrictions, (QStringList{QStringLiteral("Main LAY 0"), QStringLiteral("Archive $- 0")}));
}

TEST_F(CompareSync, ARecordDeletedSinceTheComparisonIsReported) {
  TGClass_QuarloCompareElementTable* t = Compared();
  ASSERT_NE(t, nullptr);
  // Changes the stored rows after the comparison, as another user would. The element still refers
  // to record 2, which is at index 1 of the lists.
  TStoredObject& d = Stored(*Dest, 1);
  d.Layers.removeAt(1);
  d.LayerIDs.removeAt(1);  // record 2 is gone
  try {
    Processing->PrepareElementDetails(Object, RecordAt(t, 0));
    // Reached if the call returns without an error, which would mean that the record was shown
    // from outdated data.
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    // The message names the database in which the record is gone and gives a second text after an
    // empty line.
    EXPECT_EQ(e.Message(), Format(ResStr(6156), {QStringLiteral("\"Main\"")}) + QStringLiteral("\r\n\r\n") + ResStr(6163));
  }
}

TEST_F(CompareSync, CopyingARecordKeepsTheIdentityFieldsAndUpdateDetailsTakesOnlyMarkedValues) {
  TGClass_QuarloCompareElementTable* t = Compared();
  ASSERT_NE(t, nullptr);
  TGClass_QuarloCompareElementRecord* r = RecordAt(t, 0);
  Processing->PrepareElementDetails(Object, r);
  // No value marked: nothing changes.
  r->SetElementAction(CmpElAction_UpdateDetails);
  const QList<QStringList> before = Stored(*Dest, 1).Layers;
  Processing->UpdateCompareElement(r);
  EXPECT_EQ(Stored(*Dest, 1).Layers, before);
  EXPECT_EQ(r->DestinationCompareState(), ccmpst_SameClassPropsDifferent);
  // The whole record: every field from 2 on but QUARLOGUID.
  r->SetElementAction(CmpElAction_Source2Dest);
  Processing->UpdateCompareElement(r);
  // PETRO comes from the source, while the QUARLOGUID d1 stays: the record keeps its identity and
  // just its contents are replaced. Index 1 is the layer at 1.5, the order of the stored rows
  // being unchanged.
  EXPECT_EQ(Stored(*Dest, 1).Layers[1], (QStringList{QStringLiteral("1.5"), QStringLiteral("G"), QStringLiteral("d1")}));
  EXPECT_EQ(Stored(*Dest, 1).LayerIDs[1], 2);
  EXPECT_EQ(r->DestinationCompareState(), ccmpst_SameClass);
  // A destination-only record deleted.
  TGClass_QuarloCompareElementRecord* only = RecordAt(t, 2);
  only->SetElementAction(CmpElAction_DeleteDest);
  Processing->UpdateCompareElement(only);
  EXPECT_EQ(Stored(*Dest, 1).LayerIDs, (QList<qint32>{40000, 2}));
  // Now missing on both sides, which counts as equal. The element itself stays in the tree until
  // AfterUpdateRecords.
  EXPECT_EQ(only->DestinationCompareState(), ccmpst_MissingClass);
  // Drops the element of the deleted record, so three of the four remain and the pointer only must
  // not be used any more.
  Processing->AfterUpdateRecords(t);
  EXPECT_EQ(t->ChildElements().size(), 3);
}

TEST_F(CompareSync, TableCopiesGetNewGUIDsOnlyWithinOneDatabase) {
  for (bool one : {false, true}) {
    SCOPED_TRACE(one);
    // Both rounds share one fixture, so the store is emptied and the processing replaced.
    // Otherwise the second round would find the objects and the pair of the first.
    Store.clear();
    Processing = TGClass_QuarloCompareProcessing::CreateRoot();
    TGClass_QuarloCompareElementTable* t = Compared(one);
    ASSERT_NE(t, nullptr);
    t->SetElementAction(CmpElAction_Source2Dest);
    TQuarloCompareElementList list{t};
    Processing->UpdateCompareObject(Object, list);
    const TStoredObject& d = Stored(*Dest, 1);
    ASSERT_EQ(d.Layers.size(), 3);
    EXPECT_EQ(d.Layers[0][1], QStringLiteral("G"));
    // Between two databases the copied rows keep the source's s1. Within one database the source
    // row still exists, so the copy needs an id of its own or two rows would share one.
    EXPECT_EQ(d.Layers[0][2] == QStringLiteral("s1"), !one);
    EXPECT_FALSE(d.Layers[0][2].isEmpty());
    // The record elements describe rows that the copy has replaced, so they are removed with the
    // details.
    EXPECT_TRUE(t->ChildElements().isEmpty());
    EXPECT_EQ(t->DestinationCompareState(), ccmpst_SameClass);
  }
}

// One list runs four times: through a failing save, a cancel, a dry run and a real run. The first
// three must leave the store and the elements as they were, or the last would start from something
// else.
TEST_F(CompareSync, AFailedSaveOrACancelLeavesDestinationAndElementsAsTheyWere) {
  TGClass_QuarloCompareElementTable* t = Compared();
  ASSERT_NE(t, nullptr);
  TGClass_QuarloCompareElementRecord* r0 = RecordAt(t, 0);
  // The record that the source alone has. Copying it makes a new record, so its id shows whether
  // an undone run has left a trace in the element.
  TGClass_QuarloCompareElementRecord* r3 = RecordAt(t, 3);
  r0->SetElementAction(CmpElAction_Source2Dest);
  r3->SetElementAction(CmpElAction_Source2Dest);
  TQuarloCompareElementList list;
  Object->GetUpdateElements(list);
  ASSERT_EQ(list.size(), 2);
  // A copy, not a reference: the store entry would change along with an update and the comparison
  // would prove nothing.
  const TStoredObject before = Stored(*Dest, 1);
  FailSave = true;
  EXPECT_THROW(Processing->UpdateCompareObject(Object, list), EQuarloError);
  EXPECT_EQ(Stored(*Dest, 1).Layers, before.Layers);
  EXPECT_EQ(r0->DestinationCompareState(), ccmpst_SameClassPropsDifferent);
  // The action survives the failure, so the same list can be run again without marking anew.
  EXPECT_EQ(r0->ElementAction(), CmpElAction_Source2Dest);
  EXPECT_EQ(r3->DestinationCompareState(), ccmpst_MissingClass);
  EXPECT_EQ(r3->DestinationRecordID(), 0);  // the record made for it never reached the database
  FailSave = false;

  TCancelAtStep progress;
  // Two elements are marked, and the cancel comes at the second step. No save has taken place by
  // then, so the first element's change is not written on its own.
  progress.CancelAt = 2;
  GAction = &progress;
  EXPECT_THROW(Processing->UpdateCompareObject(Object, list), EQuarloError);
  GAction = nullptr;
  EXPECT_EQ(Saves, 0);
  EXPECT_EQ(r3->DestinationCompareState(), ccmpst_MissingClass);

  // A dry run lists what a real run then writes, and writes nothing.
  TCompareDryRun dry;
  Processing->UpdateCompareObject(Object, list, &dry);
  EXPECT_EQ(Saves, 0);
  EXPECT_EQ(r3->DestinationRecordID(), 0);
  EXPECT_EQ(dry.Lines.size(), 2) << dry.Lines.join(u'\n').toStdString();  // PETRO of record 2, the new record
  Processing->UpdateCompareObject(Object, list);
  // One save for both marked elements: the changes are gathered in the loaded object and written
  // together.
  EXPECT_EQ(Saves, 1);
  const TStoredObject& after = Stored(*Dest, 1);
  EXPECT_EQ(after.Layers[1][1], QStringLiteral("G"));
  // Three layers and the one copied. The new record is appended at the end, index 3, and not put
  // in at its depth.
  EXPECT_EQ(after.Layers.size(), 4);
  EXPECT_EQ(after.Layers[3][1], QStringLiteral("U"));
  // Read as table, record id, field index, old and new value: record 2 of LAY gets G for S in
  // field 3, which is PETRO.
  EXPECT_TRUE(dry.Lines.contains(QStringLiteral("LAY: 2: 3: S -> G")));
  EXPECT_NE(r3->DestinationRecordID(), 0);
  EXPECT_EQ(r3->DestinationCompareState(), ccmpst_SameClass);
}

TEST_F(CompareSync, InternalErrorsCarryTheirMarker) {
  TGClass_QuarloCompareElementTable* t = Compared();
  ASSERT_NE(t, nullptr);
  struct TCase {
    const char* Dest;
    const char* Source;
    char Letter;
  };
  for (const TCase& c : {TCase{"NOPE", "LAY", 'A'}}) {  // no structure "NOPE" to create the table from
    // Put into the tree by hand, because the comparison itself would not produce an element with a
    // descriptor that no structure has.
    auto* e = Object->AddElement<TGClass_QuarloCompareElementTable>();
    e->SetElementType(CmpEl_DataTable);
    e->SetTableType(2);
    e->SetDestinationDescriptor(QLatin1String(c.Dest));
    e->SetSourceDescriptor(QLatin1String(c.Source));
    try {
      Processing->PrepareElementDetails(Object, e);
      ADD_FAILURE() << c.Letter;
    } catch (const std::logic_error& err) {
      const std::string text = err.what();
      // rfind from position 0 matches at the start alone, so the marker has to open the text. The
      // last character is the letter that tells the places apart.
      EXPECT_EQ(text.rfind("IERR:", 0), 0u) << text;
      EXPECT_EQ(text.back(), c.Letter) << text;
    }
  }
}

}  // namespace
