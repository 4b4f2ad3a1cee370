// Loading several objects at once on every test server: each object ends exactly as its own
// load leaves it (the stored form, the tables in order, record ids and states, the loaded
// table types), whatever table set is asked for; rows of other objects and of the same
// object id in another project stay out; more objects than one statement names are read in
// slices; an object that is not registered is refused with the load's error.
#include <gtest/gtest.h>

#include "DBDataObjectLiveFixture.h"
#include "base/EXT_EXC.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectmodel/Quarlo.XML.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

// Fills a small database through the base fixture's Type, Register and Row helpers, then compares
// what OBJECT_LoadDataSet puts into caller-owned objects with what OBJECT_LoadData or the stored
// rows give. Picture flattens an object into text, so two loads can be compared as one string, and
// Column reads a single field down a table for checks against literal values. SetUp must run
// first, since the first two tests and the refusal test rely on its objects, while the slice test
// adds its own under ids that do not collide.
class LiveObjectSetLoad : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so without this check the
    // rows below would still be written.
    if (IsSkipped()) return;
    // The numbers 1, 2 and 19 are the table types that the tests later pass to TabSetOf.
    Type("BH", {{"BHGEN", 1, {"LONGNAME", "SHORTNAME", "BID"}},
                {"BHLAY", 2, {"DEPTH:N", "PETRO"}},
                {"BHNOTE", 19, {"DEPTH:N", "NOTE"}}});
    const QStringList general{QStringLiteral("LONGNAME"), QStringLiteral("SHORTNAME"), QStringLiteral("BID")};
    const QStringList layer{QStringLiteral("DEPTH"), QStringLiteral("PETRO")};
    // Id 5 is present in both projects, so a load that matched rows on the id alone would mix
    // their layers. The name, such as AB0001/6, serves as long and short name and is what
    // GENDATA_GetLongName is checked against.
    for (const auto& [prj, id] : {std::pair{"AB0001", 5}, std::pair{"AB0001", 6}, std::pair{"AB0001", 7},
                                  std::pair{"AB0001", 8}, std::pair{"CD0002", 5}}) {
      const QString name = QLatin1String(prj) + u'/' + QString::number(id);
      Register(QLatin1String(prj), "BH", id, name, name);
      Row("BHGEN", QLatin1String(prj), id, general, {name, name, QStringLiteral("X")});
    }
    // Object 5: layers stored out of their order; 6: two layers and a note; 7: none; 8 and
    // the other project's 5 are never asked for.
    for (int recid : {9, 7, 8}) Row("BHLAY", QStringLiteral("AB0001"), 5, layer, {double(recid - 6), QStringLiteral("L%1").arg(recid)}, recid);
    // Depth 2.5 with record id 2 is written before depth 1.5 with record id 1, so the expected
    // order S, G differs from the order of insertion.
    Row("BHLAY", QStringLiteral("AB0001"), 6, layer, {2.5, QStringLiteral("G")}, 2);
    Row("BHLAY", QStringLiteral("AB0001"), 6, layer, {1.5, QStringLiteral("S")}, 1);
    Row("BHNOTE", QStringLiteral("AB0001"), 6, {QStringLiteral("DEPTH"), QStringLiteral("NOTE")}, {1.0, QStringLiteral("n")});
    Row("BHLAY", QStringLiteral("AB0001"), 8, layer, {1.0, QStringLiteral("OTHER")});
    Row("BHLAY", QStringLiteral("CD0002"), 5, layer, {1.0, QStringLiteral("OTHER PROJECT")});
  }
  TQuarloPtr<TGClass_QuarloObject> NewObject() { return TGClass_QuarloObject::Database_Create(FDB); }
  // All of an object a caller can see: its stored form, then per table in order its
  // descriptor and its records' ids, states and values, then the loaded table types.
  static QString Picture(TGClass_QuarloObject& AObject) {
    QStringList lines{SaveToClassXMLString(AObject)};
    TGClass_Tables* tables = AObject.DataTables();
    // The loop ends at the first index for which Table gives null; an object without a table list
    // adds no table lines.
    for (int t = 0; tables && tables->Table(t); ++t) {
      TGClass_Table* table = tables->Table(t);
      lines << SafeTableDescriptor(*table);
      for (int r = 0; r < table->RecordCount(); ++r) {
        TGClass_Record* record = table->GetRecord(r);
        QStringList values;
        for (int f = 0; f < table->GetFieldDefsCount_Intf(); ++f) values << record->GetValue(f);
        // The values are appended after both arg calls, so a percent sign in the data is not taken
        // for a placeholder.
        lines << QStringLiteral("%1 %2: ").arg(record->RecordID).arg(int(record->RecordState())) + values.join(u'|');
      }
      if (TG_Quarlo* data = table->TableClassData()) lines << SaveToClassXMLString(*data);
    }
    lines << QString::fromStdString(AObject.LoadedTableTypes.to_string())
          << (AObject.DataSeqDataLoaded ? QStringLiteral("values") : QStringLiteral("no values"));
    return lines.join(u'\n');
  }
  // Each object loaded alone and all of them as one set give the same pictures.
  void ExpectSameAsOneByOne(const QList<std::pair<QString, int>>& AObjects, const TLTO_TabSet& ALoad,
                            const TLTO_TabSet& ASkip = TLTO_TabSet()) {
    // The vector owns the objects and the items carry only raw pointers to them, so it has to
    // outlive the load and the comparisons. Growing it moves the owning pointers, not the objects
    // they point to.
    std::vector<TQuarloPtr<TGClass_QuarloObject>> set;
    QList<TGClass_DBData_Object::TObjectSetItem> items;
    for (const auto& [prj, id] : AObjects) {
      set.push_back(NewObject());
      items.append({set.back().get(), prj, id});
    }
    Access->OBJECT_LoadDataSet(*FDB, items, ALoad, ASkip);
    for (int i = 0; i < AObjects.size(); ++i) {
      TQuarloPtr<TGClass_QuarloObject> alone = NewObject();
      Access->OBJECT_LoadData(*FDB, *alone, AObjects[i].first, AObjects[i].second, ALoad, ASkip);
      // EXPECT rather than ASSERT lets the remaining objects be compared after a mismatch; the
      // message names the object and the requested tables.
      EXPECT_EQ(Picture(*set[size_t(i)]).toStdString(), Picture(*alone).toStdString())
          << AObjects[i].first.toStdString() << "/" << AObjects[i].second << " tables " << ALoad.to_string();
    }
  }
  // A null table or an unknown field gives an empty list, the same as a table without records, so
  // absence has to be checked separately.
  static QStringList Column(const TGClass_Table* ATable, const char* AField) {
    QStringList out;
    const int f = ATable ? ATable->FindFieldIndex(QLatin1String(AField)) : -1;
    for (int i = 0; f >= 0 && i < ATable->RecordCount(); ++i) out << ATable->GetRecord(i)->GetValue(f);
    return out;
  }
};

TEST_P(LiveObjectSetLoad, EveryObjectEndsAsItsOwnLoadLeavesIt) {
  // The objects are deliberately not sorted: 6 precedes 5, the other project sits in between, and
  // 7 has no layers. A result assigned by position in id order would land in the wrong object.
  const QList<std::pair<QString, int>> objects{{QStringLiteral("AB0001"), 6}, {QStringLiteral("AB0001"), 5},
                                               {QStringLiteral("CD0002"), 5}, {QStringLiteral("AB0001"), 7}};
  // Six pairs of load and skip sets over four objects make 24 comparisons per server. They cover
  // an empty request, a request without type 1, type 18 that SetUp does not define, and skipping
  // with and without a load set.
  const struct {
    TLTO_TabSet Load, Skip;
  } sets[] = {{TLTO_TabSet(), TLTO_TabSet()}, {TabSetOf({1}), TLTO_TabSet()}, {TabSetOf({1, 2, 18, 19}), TLTO_TabSet()},
              {TabSetOf({2, 19}), TLTO_TabSet()}, {TLTO_TabSet(), TabSetOf({2})}, {TabSetOf({2, 19}), TabSetOf({1})}};
  for (const auto& s : sets) ExpectSameAsOneByOne(objects, s.Load, s.Skip);
}

TEST_P(LiveObjectSetLoad, RowsGoToTheirOwnObjectOnly) {
  TQuarloPtr<TGClass_QuarloObject> a = NewObject(), b = NewObject(), c = NewObject(), other = NewObject();
  Access->OBJECT_LoadDataSet(*FDB,
                             {{a.get(), QStringLiteral("AB0001"), 5},
                              {b.get(), QStringLiteral("AB0001"), 6},
                              {c.get(), QStringLiteral("AB0001"), 7},
                              {other.get(), QStringLiteral("CD0002"), 5}},
                             TLTO_TabSet(), TLTO_TabSet());
  // The rows were stored as 9, 7, 8 with depths 3, 1, 2, so L7, L8, L9 shows that the load orders
  // them.
  EXPECT_EQ(Column(a->TABLES_FindTable(QStringLiteral("BHLAY")), "PETRO"), (QStringList{"L7", "L8", "L9"}));
  EXPECT_EQ(a->TABLES_FindTable(QStringLiteral("BHLAY"))->GetRecord(0)->RecordID, 7);
  EXPECT_EQ(Column(b->TABLES_FindTable(QStringLiteral("BHLAY")), "PETRO"), (QStringList{"S", "G"}));
  // Column would return an empty list for a missing table as well as for an empty one, hence the
  // check on the pointer itself.
  EXPECT_EQ(c->TABLES_FindTable(QStringLiteral("BHLAY")), nullptr) << "an object without rows keeps no table";
  EXPECT_EQ(Column(other->TABLES_FindTable(QStringLiteral("BHLAY")), "PETRO"), QStringList{"OTHER PROJECT"});
  EXPECT_EQ(b->GENDATA_GetLongName(), QStringLiteral("AB0001/6"));
}

TEST_P(LiveObjectSetLoad, MoreObjectsThanOneStatementNamesAreReadInSlices) {
  // Objects 100 .. 620 with a layer each whose text names the object.
  const QStringList general{QStringLiteral("LONGNAME"), QStringLiteral("SHORTNAME"), QStringLiteral("BID")};
  QList<std::pair<QString, int>> objects;
  // This makes 521 objects. They get no BHGEN row, and the load below asks for type 2 alone.
  for (int id = 100; id <= 620; ++id) {
    Register(QStringLiteral("AB0001"), "BH", id, QString::number(id), QString::number(id));
    Row("BHLAY", QStringLiteral("AB0001"), id, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")},
        {1.0, QStringLiteral("of %1").arg(id)});
    objects.append({QStringLiteral("AB0001"), id});
  }
  std::vector<TQuarloPtr<TGClass_QuarloObject>> set;
  QList<TGClass_DBData_Object::TObjectSetItem> items;
  for (const auto& [prj, id] : objects) {
    set.push_back(NewObject());
    items.append({set.back().get(), prj, id});
  }
  Access->OBJECT_LoadDataSet(*FDB, items, TabSetOf({2}), TLTO_TabSet());
  // Index 0 must hold "of 100" and index 520 "of 620", so a row lost, doubled or shifted where two
  // slices meet shows up at once. ASSERT stops at the first bad object instead of reporting
  // hundreds.
  for (size_t i = 0; i < set.size(); ++i)
    ASSERT_EQ(Column(set[i]->TABLES_FindTable(QStringLiteral("BHLAY")), "PETRO"),
              QStringList{QStringLiteral("of %1").arg(objects[qsizetype(i)].second)})
        << "object " << objects[qsizetype(i)].second;
}

TEST_P(LiveObjectSetLoad, AnObjectNotRegisteredIsRefusedAsInTheLoadOfOne) {
  TQuarloPtr<TGClass_QuarloObject> a = NewObject(), missing = NewObject();
  try {
    // A registered object comes first, so one valid entry must not hide that 77 is unknown.
    Access->OBJECT_LoadDataSet(*FDB, {{a.get(), QStringLiteral("AB0001"), 5}, {missing.get(), QStringLiteral("AB0001"), 77}},
                               TLTO_TabSet(), TLTO_TabSet());
    // Reached only when the load returns normally; without it a missing exception would let the
    // test pass.
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    // The error is unfolded into its lines and searched as a whole, so the expected text may stand
    // at any level of it.
    QStringList lines;
    ErrorLinesToStrings(e, lines);
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("The object could not be opened."))) << lines.join(u'|').toStdString();
  }
}

// Each of the four tests runs once per server, twelve cases in all, and LiveServerName supplies
// the suffix of the case names.
INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectSetLoad,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveServerName);

}  // namespace
