// Duplicating an object on the live servers: the option rows (a row without data disabled
// with its "does not contain" text, the table types an unticked row leaves out, the SEP3
// versions with "ERST"), and the copy itself: "Copy of" and a blank before the long name,
// a full project giving the copy the next free project id, the copy's node found.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTreeWidget>

#include "MethodsTestSupport.h"
#include "methods/Meth_LocationDuplicate.h"
#include "support/TestPictures.h"

namespace {
// Checks the duplicate form at two levels. The first tests set its flags by hand, build the option
// rows with a callback in place of the database, and read back which table types or versions the
// ticks leave out. The copy test loads an object node from the live tree, runs ExecuteModalOK and
// looks up the new row by the CopyProjectID and CopyObjectID the form leaves behind. The last one
// saves pictures from the form's help mode, with no node loaded.
class LocationDuplicate : public MethodsTest {
 protected:
  template <class F>
  std::unique_ptr<F, void (*)(F*)> Form() {
    // Finalize has to run before delete, also when an ASSERT ends the test early.
    auto form = std::unique_ptr<F, void (*)(F*)>(new F, [](F* f) {
      f->Finalize();
      delete f;
    });
    form->Initialize();
    return form;
  }
  // Lists the members of the set in ascending order, so that a failed comparison prints the
  // numbers themselves.
  static std::vector<int> Types(const TLTO_TabSet& ASet) {
    std::vector<int> out;
    for (int i = 0; i < 256; ++i)
      if (ASet.test(i)) out.push_back(i);
    return out;
  }
};

TEST_P(LocationDuplicate, RowsWithoutDataAreDisabledAndUntickedRowsSkipTheirTableTypes) {
  auto form = Form<TMethLocationDuplicate>();
  // These flags stand in for loading an object and must be set before AddOptionRows, which makes
  // the rows from them.
  form->HasINV = false;
  form->HasADC = true;
  std::vector<std::vector<int>> asked;
  // The callback says whether the object has data in one of the given table types. It answers yes
  // throughout, so the measurement row is disabled by HasINV alone.
  form->AddOptionRows([&](std::initializer_list<int> ATypes) {
    asked.emplace_back(ATypes);
    return true;
  });
  EXPECT_TRUE(form->FOptionNodeMES->isDisabled());
  EXPECT_EQ(form->FOptionNodeMES->text(0), ResStr(2978));
  EXPECT_EQ(form->FOptionNodeMES->checkState(0), Qt::Unchecked);
  EXPECT_FALSE(form->FOptionNodeADC->isDisabled());
  EXPECT_EQ(form->FOptionNodeADC->checkState(0), Qt::Checked);
  // Layers are asked with 2 and 19, wells with 3 to 6 and 26, sequences with 10.
  EXPECT_EQ(asked, (std::vector<std::vector<int>>{{2, 19}, {3, 4, 5, 6, 26}, {10}}));
  // The measurement row is unticked here and the set is still empty: that row leaves out no table
  // types.
  EXPECT_TRUE(Types(form->SkippedTableTypes()).empty());
  // Unticking leaves out more types than the row was asked with: 7, 8, 15 and 27 to 32 join 3 to 6
  // and 26.
  form->FOptionNodeWell->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(Types(form->SkippedTableTypes()),
            (std::vector<int>{3, 4, 5, 6, 7, 8, 15, 26, 27, 28, 29, 30, 31, 32}));
  // The two rows together add 2, 10, 11, 18 and 19 to the fourteen types of the well row.
  form->FOptionNodeLayers->setCheckState(0, Qt::Unchecked);
  form->FOptionNodeSND->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(Types(form->SkippedTableTypes()),
            (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 10, 11, 15, 18, 19, 26, 27, 28, 29, 30, 31, 32}));
}

TEST_P(LocationDuplicate, AnERSTVersionDisablesItsRowAndTheLayerRow) {
  auto form = Form<TMethLocationDuplicate>();
  form->IsSEP3 = true;
  // The callback reports no data at all, yet the layer row is enabled once versions are added: for
  // SEP3 the versions count.
  form->AddOptionRows([](std::initializer_list<int>) { return false; });
  form->AddSEP3VersionRows({QStringLiteral("V2"), QStringLiteral("V3")});
  EXPECT_FALSE(form->FOptionNodeLayers->isDisabled());
  ASSERT_EQ(form->FOptionNodeLayers->childCount(), 2);
  // Only V3 loses its tick. It is reported as a version to remove, while V2 keeps the layer row
  // partly ticked.
  form->FOptionNodeLayers->child(1)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(form->RemovedVersions(), QStringList{"V3"});
  // A partly ticked layer row keeps the layer tables.
  EXPECT_FALSE(form->SkippedTableTypes().test(2));
  // V2 alone would leave the row usable; one ERST in the list is enough to lock the whole layer
  // row.
  form->AddSEP3VersionRows({QStringLiteral("ERST"), QStringLiteral("V2")});
  EXPECT_TRUE(form->FOptionNodeLayers->isDisabled());
  EXPECT_FALSE(form->FOptionNodeLayers->child(0)->flags() & Qt::ItemIsEnabled);
}

TEST_P(LocationDuplicate, TheCopyIsCalledCopyOfAndAFullProjectGivesTheNextFreeId) {
  {
    TGClass_Database* db = Databases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    // With the id 9998 in use the project counts as full, so the copy has to go into another
    // project.
    Location(db, "P00001", 9998, "Last", "BOHRUNG");
    db->QuarloClose();
    Databases()->RemoveAllProjects();
  }
  ShowTree();
  LiveNode()->TreeViewUI_ExpandNode(false);
  BoreholeType();
  // Alpha's general data.
  LiveNode()->Database()->QXODatabase()->ExecuteSQL(
      QStringLiteral("INSERT INTO QUARLO_LOC_BOGEN (PRJ_ID, LOCID, RECID, LONGNAME, SHORTNAME) "
                     "VALUES ('P00001', 1, 1, 'Alpha', 'A')"));
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  // value(0) gives a null pointer for an empty list, where at(0) would stop the whole run; the
  // check below then fails only this test.
  TQOMDB_Object* alpha = all->ObjectNodes().value(0);
  ASSERT_NE(alpha, nullptr);
  ASSERT_EQ(alpha->GetUserClassName(), QStringLiteral("Alpha"));
  auto form = Form<TMethLocationDuplicate>();
  EXPECT_FALSE(form->LoadQOMClass(all)) << "an object node only";
  ASSERT_TRUE(form->LoadQOMClass(alpha));
  EXPECT_EQ(form->FOptionNodeMES->text(0), ResStr(2978));
  // Starts as true, so the false expected afterwards must come from the call.
  bool focus = true;
  form->ExecuteModalOK(focus);
  EXPECT_FALSE(focus);
  ASSERT_FALSE(form->CopyProjectID.isEmpty());
  EXPECT_NE(form->CopyProjectID, QStringLiteral("P00001"));
  TGClass_Database* db = LiveNode()->Database();
  // The two ids are bound in the order of the question marks, project first. The name is read from
  // the registry row, so the copy must really be in the database.
  EXPECT_EQ(Values(*db, QStringLiteral("SELECT LONGNAME FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = ? AND LOCID = ?"),
                   {form->CopyProjectID, form->CopyObjectID}),
            QStringList{ResStr(2362) + QStringLiteral(" Alpha")});
  // Alpha, the two other objects of the project and Last; the copy is not among them.
  EXPECT_EQ(RegistryRows(QStringLiteral("P00001")), 4) << "the original stays";
}

TEST_P(LocationDuplicate, Picture) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "pictures are made on SQLite";
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    UserLanguage = language;
    auto form = Form<TMethLocationDuplicate>();
    // Help mode fills the rows without an object, with the measurement and the well row disabled.
    form->SetHelpCtrlClassMode(true);
    EXPECT_TRUE(form->FOptionNodeMES->isDisabled());
    EXPECT_TRUE(form->FOptionNodeWell->isDisabled());
    EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_location_duplicate") +
                                            (language == gstr_german ? QStringLiteral("_de") : QString()))
                     .isEmpty());
  }
  // The language is global and would otherwise stay German for the tests that follow.
  UserLanguage = gstr_english;
}

INSTANTIATE_TEST_SUITE_P(Servers, LocationDuplicate, QUARLO_NAVIGATION_SERVERS);
}  // namespace
