// Editing a stored object group of the live tree: the form takes group nodes only and shows
// the group's entries; a blank name stores "Unnamed"; Cancel saves nothing, OK stores the group
// and posts 48 with the form's ident, then 3; an emptied list stores an empty group without
// projects; which tree nodes may join the group (kind, project or database, already there, the
// group itself); adding and reordering entries; the renewal of the entries' names from the
// database (a missing object stops it with 2025 and the names renewed before stay); a failed
// update reaches the error box and leaves the form open; pictures.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "MethodsTestSupport.h"
#include "methods/Meth_BuildObjectGroup.h"
#include "methods/Meth_DuplicateObjectQuery.h"
#include "methods/MethodsHostCommands.h"
#include "methods/QuarloObjectManager.h"
#include "methods/TG_QueryMethod_RefeshGroupObjectNames.h"
#include "project/TG_DatabaseProject.h"
#include "support/TestPictures.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/QuarloModalRun.h"
#include "support/DialogButtons.h"

namespace {
// The name is what the group entry starts out with, not necessarily what the database holds. Some
// tests depend on the two differing: {1, "Old alpha"} stands for the object the database calls
// "Alpha", and id 9 has no object at all.
struct TEntry {
  int ID;
  const char* Name;
};

// Fixture for the form opened directly on a tree node, without the object manager. Host commands
// and shown exceptions are recorded in lists, so a test can check what the form posted, and in
// which order, without anything acting for it.
class BuildObjectGroup : public MethodsTest {
 protected:
  // The ASSERT lines leave SetUp early on a failure. Project must be open before its locations
  // node is asked for, and Db is taken last from the live node that OpenProject worked on.
  void SetUp() override {
    MethodsTest::SetUp();
    // The base may call GTEST_SKIP, which leaves just the base's own SetUp. Without this check the
    // rest would run on a tree and a database that were never set up.
    if (IsSkipped()) return;
    // Each command becomes a point: x is the code, y the parameter. A request to close this form
    // is therefore compared as QPoint(48, CWT_BuildLocGroup). The third argument is not kept.
    HostCommandObserver() = [this](quint32 ACode, qint32 AParam, bool) { Commands << QPoint(int(ACode), AParam); };
    // Replaces the error box, so a failure inside a button click ends up in Errors as one line of
    // text. Tests that expect no failure check that the list is empty.
    QuarloUIBridge().SetUIOnShowException([this](const std::exception& e) { Errors << ErrorTextOneLine(e); });
    // Read once, here, so a derived fixture has to set the flag before it calls this SetUp. The
    // second database holds a project P00002 as well, with the object "Omega".
    if (FWithOther) AddOtherDatabase("P00002", "Other beta", "Omega");
    ShowTree();
    Project = OpenProject(QStringLiteral("P00001"));
    ASSERT_NE(Project, nullptr);
    Folder = Project->GetLocationsNode();
    ASSERT_NE(Folder, nullptr);
    Folder->TreeViewUI_ExpandNode(false);
    Db = LiveNode()->Database();
  }
  void TearDown() override {
    // The observer captures this fixture, so it is cleared before the fixture goes; a command
    // posted later would otherwise write into a destroyed list.
    HostCommandObserver() = {};
    MethodsTest::TearDown();
  }
  // A group query listing those locations of P00001 (measuring points of its object 1 with
  // AMes, the names then as given and the ids "P000010001GWM<nnn>").
  TQuarloPtr<TGClass_GQQuery> GroupQuery(const QString& AName, std::initializer_list<TEntry> AEntries, bool AMes = false) {
    // Builds the query in memory and stores nothing. Without AMes the result type is left as
    // CreateRoot sets it, which the location groups of these tests rely on.
    auto query = TGClass_GQQuery::CreateRoot();
    query->SetQueryName(AName);
    query->SetQueryExecuteType(gqqet_group);
    if (AMes) query->SetQueryResultType(gqqrt_mes);
    for (const TEntry& e : AEntries) {
      // The id is padded to three digits: 0 gives "P000010001GWM000" and 12 would give
      // "P000010001GWM012". These match the points that AddRanMesQuery makes under object 1, which
      // is how a test can have a point that is already in the group.
      if (AMes)
        query->QueryResult()->Objects()->AddMesPointObject(
            QStringLiteral("P000010001GWM%1").arg(e.ID, 3, 10, QChar(u'0')), QLatin1String(e.Name));
      else
        query->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00001"), e.ID, QLatin1String(e.Name));
    }
    // A group without entries must not list a project either. This gives the count in brackets
    // that Stored prints: 1 for a filled group of P00001, 0 for an empty one.
    if (AEntries.size() > 0) query->QueryResult()->CheckAddProject(Project->ProjectParams());
    return query;
  }
  // The group stored in P00001 and its node in the objects folder (the measuring-point
  // folder with AMes).
  TQOM_Elementar* Group(const QString& AName, std::initializer_list<TEntry> AEntries, bool AMes = false) {
    // Stores the query first and then makes a node for the stored item, as the form needs a node
    // to load. The result is null when the store gives no item, so callers assert it before use.
    TQuarloPtr<TGClass_GQQuery> query = GroupQuery(AName, AEntries, AMes);
    TGClass_PrjDefItem* item = Db->QUERY_AddQuery(query.get(), QStringLiteral("P00001"), Project->GetProjekt()->ProjectQueries());
    if (!item) return nullptr;
    // The kind of group decides the parent folder: measuring-point groups hang under the
    // measuring-points node, location groups under the expanded objects folder.
    if (AMes) return Project->GetMesPointsNode()->AddMesQueryKnoten(item, -1);
    return Folder->AddLocQueryKnoten(item, -1);
  }
  // The form on the node as the object manager opens it.
  auto Form(TQOM_Elementar* ANode) {
    // Returns the form and leaves the outcome of the load in Loaded, since one return value cannot
    // carry both. Each call overwrites Loaded, so it has to be checked before the next form is
    // made.
    auto form = MakeMethodForm<TMethBuildObjectGroup>();
    // This ident comes back as the parameter of command 48 when the form asks to be closed, so it
    // has to be set for the command checks to match.
    form->MIdent = CWT_BuildLocGroup;
    form->MShowType = CWS_Modal;
    Loaded = form->LoadQOMClass(ANode);
    return form;
  }
  // "row name = query name: entry, entry (projects)" of every stored group of the pool, read
  // back from the database.
  QStringList Stored(const QString& APool = QStringLiteral("P00001")) {
    // Loads into a fresh list instead of using the project's own one, so the result shows what was
    // written and not what the tree still has in memory.
    auto loaded = TGClass_PrjDefItems::CreateRoot();
    Db->QUERY_LoadInfo(APool, QString(), loaded.get());
    QStringList out;
    for (TGClass_PrjDefItem* item : loaded->DefItems()) {
      auto* q = QuarloDynCast<TGClass_GQQuery>(item->Obj_Data());
      // The pool may also hold queries that are no groups, or items whose data is not a query.
      // Both are passed over, so a test can expect a list with exactly its own groups.
      if (!q || q->QueryExecuteType() != gqqet_group) continue;
      QStringList names;
      for (int i = 0; i < q->ObjectCount(); ++i) names << q->ObjectAt(i)->VisName();
      // The item and the query inside it each have a name, and a rename has to reach both.
      // Printing them side by side shows a half-done rename: "Renamed = Chosen: Alpha (1)" would
      // fail where "Renamed = Renamed: Alpha (1)" passes.
      out << item->Obj_Name() + QStringLiteral(" = ") + q->QueryName() + QStringLiteral(": ") + names.join(u',') +
                 QStringLiteral(" (%1)").arg(q->QueryResult()->Projects()->ItemCount());
    }
    return out;
  }
  // What the user sees in the list. It can differ from the entries of the query, which Names
  // reads, until the form fills the list again.
  static QStringList Rows(const TMethBuildObjectGroup& AForm) {
    QStringList out;
    for (int i = 0; i < AForm.ObjectListView->Count(); ++i) out << AForm.ObjectListView->Item(i)->text(0);
    return out;
  }
  // Reads the entries of a query in memory. Used on the node's own query it shows whether the form
  // changed that one or just its working copy.
  static QStringList Names(const TGClass_GQQuery& AQuery) {
    QStringList out;
    for (int i = 0; i < AQuery.ObjectCount(); ++i) out << AQuery.ObjectAt(i)->VisName();
    return out;
  }
  // Clears the old selection first, so that exactly the given rows are selected. The rows have to
  // exist, because Item(row) is used without a check.
  static void SelectRows(TMethBuildObjectGroup& AForm, std::initializer_list<int> ARows) {
    AForm.ObjectListView->clearSelection();
    for (int row : ARows) AForm.ObjectListView->Item(row)->setSelected(true);
  }
  TQOMDB_Project* Project = nullptr;
  TQOMDB_Objects* Folder = nullptr;
  TGClass_Database* Db = nullptr;
  // In the order of posting. Tests clear it between steps so that a comparison with a whole list
  // covers one step alone.
  QList<QPoint> Commands;
  QStringList Errors;
  // Result of the latest LoadQOMClass made through Form; false means the form refused the node.
  bool Loaded = false;
  bool FWithOther = false;
};

// The same fixture with a second database in the tree, for the case where two databases contain a
// project with the same ident.
class BuildObjectGroupTwoDatabases : public BuildObjectGroup {
 protected:
  void SetUp() override {
    // Has to come before the base SetUp, which reads the flag while it builds the tree.
    FWithOther = true;
    BuildObjectGroup::SetUp();
  }
};

// The object manager over the live tree: its "Edit group", "Add to group" and "Refresh object
// names" reach the group form and the group.
class BuildObjectGroupInTheManager : public MethodsTest {
 protected:
  // Opens the manager in place of the bare tree and records no host commands, so the tests here
  // judge a command by its effect, such as a form that is gone afterwards.
  void SetUp() override {
    MethodsTest::SetUp();
    if (IsSkipped()) return;
    QuarloUIBridge().SetUIOnShowException([this](const std::exception& e) { Errors << ErrorTextOneLine(e); });
    TQOMDB_Database* db = OpenObjectManager();
    ASSERT_NE(db, nullptr);
    Project = db->SearchProjektKnoten(QStringLiteral("P00001"));
    ASSERT_NE(Project, nullptr);
    Project->TreeViewUI_ExpandNode(false);
    Folder = Project->GetLocationsNode();
    ASSERT_NE(Folder, nullptr);
    Folder->TreeViewUI_ExpandNode(false);
    Db = db->Database();
  }
  // One-entry counterpart of the other fixture's Group. It returns the query node type, because
  // these tests select the node and ask it for its method list.
  TQOMDB_ObjectQuery* Group(const QString& AName, int AID, const char* AVisName) {
    auto query = TGClass_GQQuery::CreateRoot();
    query->SetQueryName(AName);
    query->SetQueryExecuteType(gqqet_group);
    query->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00001"), AID, QLatin1String(AVisName));
    query->QueryResult()->CheckAddProject(Project->ProjectParams());
    TGClass_PrjDefItem* item = Db->QUERY_AddQuery(query.get(), QStringLiteral("P00001"), Project->GetProjekt()->ProjectQueries());
    return item ? Folder->AddLocQueryKnoten(item, -1) : nullptr;
  }
  TQOMDB_Project* Project = nullptr;
  TQOMDB_Objects* Folder = nullptr;
  TGClass_Database* Db = nullptr;
  QStringList Errors;
};

}  // namespace

// Tries three nodes that must be refused, then a group node, and last the registration by which a
// form is made from its ident.
TEST_P(BuildObjectGroup, TheFormTakesAGroupNodeOnlyAndShowsItsEntries) {
  TQOM_Elementar* group = Group(QStringLiteral("Chosen"), {{1, "Alpha"}, {2, "Beta"}});
  ASSERT_NE(group, nullptr);
  // A stored query in the same project and pool as the group, but not of the group kind. Its node
  // therefore differs from the accepted one by the kind of query, not by its place in the tree.
  TGClass_PrjDefItem* plain =
      Db->QUERY_AddQuery(0, 0, QStringLiteral("Plain"), QStringLiteral("P00001"), Project->GetProjekt()->ProjectQueries());
  TQOM_Elementar* plainNode = Folder->AddLocQueryKnoten(plain, 13);
  for (TQOM_Elementar* refused : {static_cast<TQOM_Elementar*>(Folder), static_cast<TQOM_Elementar*>(Project), plainNode}) {
    SCOPED_TRACE(refused->GetUserClassName().toStdString());
    auto form = Form(refused);
    EXPECT_FALSE(Loaded);
    // A refused node leaves the form unable to store: OK stays disabled, so an unloaded form
    // cannot write a group.
    EXPECT_FALSE(form->ButtonOK->isEnabled());
  }
  auto form = Form(group);
  ASSERT_TRUE(Loaded);
  EXPECT_EQ(form->EDGroupName->text(), QStringLiteral("Chosen"));
  EXPECT_EQ(form->EDGroupName->maxLength(), 40);
  EXPECT_EQ(Rows(*form), (QStringList{"Alpha", "Beta"}));
  EXPECT_EQ(form->LBLocs->text(), ResStr(2353));
  EXPECT_EQ(form->windowTitle(), ResStr(2442) + QStringLiteral(" : Alpha project"));
  EXPECT_EQ(form->GetHelpID(), 2994);
  EXPECT_FALSE(form->Btn_Delete->isEnabled()) << "nothing selected";
  SelectRows(*form, {1});
  EXPECT_TRUE(form->Btn_Delete->isEnabled());
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_build_object_group")).isEmpty());
  RegisterMethodsForms();
  // The manager finds a form by ident through this table, so RegisterMethodsForms has to run
  // first. The cast below proves that the ident leads to this form class and not to another one.
  const TMethodFormFactory* factory = FindMethodFormFactory(CWT_BuildLocGroup);
  ASSERT_NE(factory, nullptr);
  // Made without a parent, so the unique_ptr is the sole owner and frees the form at the end of
  // the test.
  std::unique_ptr<TQuarloMethodForm> made((*factory)(nullptr));
  EXPECT_NE(dynamic_cast<TMethBuildObjectGroup*>(made.get()), nullptr);
}

// Stores four names in turn on the same node. Trailing blanks are cut and leading ones kept:
// "Wells  " becomes "Wells", while "  Deep wells" stays as typed. A name of blanks alone has
// nothing left after the cut and becomes "Unnamed".
TEST_P(BuildObjectGroup, ApplyStoresTheNameAndABlankNameStoresUnnamed) {
  TQOM_Elementar* group = Group(QStringLiteral("Chosen"), {{1, "Alpha"}});
  ASSERT_NE(group, nullptr);
  const struct {
    const char* Typed;
    QString Stored;
  } cases[] = {{"", ResStr(1955)}, {"    ", ResStr(1955)}, {"Wells  ", "Wells"}, {"  Deep wells", "  Deep wells"}};
  // Pins the resource text, so a changed string fails here with a clear message instead of in the
  // comparisons of the loop.
  ASSERT_EQ(ResStr(1955), QStringLiteral("Unnamed"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    auto form = Form(group);
    ASSERT_TRUE(Loaded);
    form->EDGroupName->setText(QLatin1String(c.Typed));
    form->BtnAssign->click();
    // The list has one item in each round, which shows that Apply updates the stored group and
    // does not add another beside it.
    EXPECT_EQ(Stored(), QStringList{c.Stored + QStringLiteral(" = ") + c.Stored + QStringLiteral(": Alpha (1)")});
    EXPECT_EQ(group->GetObjectQuery()->QueryName(), c.Stored);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
  }
  EXPECT_FALSE(Commands.contains(QPoint(48, CWT_BuildLocGroup))) << "Apply leaves the form open";
}

// Changes the name and the entries and cancels, then opens a new form on the same node and
// confirms. The second form shows both entries again, because the first one changed just its
// working copy.
TEST_P(BuildObjectGroup, CancelSavesNothingAndOKStoresTheGroupThenPosts48And3) {
  TQOM_Elementar* group = Group(QStringLiteral("Chosen"), {{1, "Alpha"}, {2, "Beta"}});
  ASSERT_NE(group, nullptr);
  {
    auto form = Form(group);
    ASSERT_TRUE(Loaded);
    form->EDGroupName->setText(QStringLiteral("Renamed"));
    SelectRows(*form, {0});
    form->Btn_Delete->click();
    EXPECT_EQ(Rows(*form), QStringList{"Beta"});
    EXPECT_EQ(Commands, QList<QPoint>{QPoint(6, 0)}) << "a removal asks the tree to refresh";
    // Drops the refresh request of the removal, so the next comparison sees nothing but what
    // Cancel posts.
    Commands.clear();
    form->ButtonCancel->click();
    EXPECT_EQ(Commands, QList<QPoint>{QPoint(48, CWT_BuildLocGroup)});
  }
  EXPECT_EQ(Stored(), QStringList{"Chosen = Chosen: Alpha,Beta (1)"});
  EXPECT_EQ(Names(*group->GetObjectQuery()), (QStringList{"Alpha", "Beta"})) << "the node's group is untouched";
  Commands.clear();
  auto form = Form(group);
  ASSERT_TRUE(Loaded);
  form->EDGroupName->setText(QStringLiteral("Renamed"));
  form->ButtonOK->click();
  // The order counts: the request to close comes first, then 3 with parameter 1. A comparison of
  // whole lists also fails on an extra command.
  EXPECT_EQ(Commands, (QList<QPoint>{QPoint(48, CWT_BuildLocGroup), QPoint(3, 1)}));
  EXPECT_EQ(Stored(), QStringList{"Renamed = Renamed: Alpha,Beta (1)"});
  // The caption of the tree node follows the stored name, without the node being built anew.
  EXPECT_EQ(group->GetUserClassName(), QStringLiteral("Renamed"));
}

// Removes both entries and confirms. The group itself survives under its name, but the project
// that came with the entries is gone from it.
TEST_P(BuildObjectGroup, AnEmptiedListStoresAnEmptyGroupWithoutProjects) {
  TQOM_Elementar* group = Group(QStringLiteral("Chosen"), {{1, "Alpha"}, {2, "Beta"}});
  ASSERT_NE(group, nullptr);
  auto form = Form(group);
  ASSERT_TRUE(Loaded);
  SelectRows(*form, {0, 1});
  form->Btn_Delete->click();
  EXPECT_TRUE(Rows(*form).isEmpty());
  form->ButtonOK->click();
  // The two blanks before the bracket are right: one follows the colon and one precedes the
  // bracket, with the empty list of names between them.
  EXPECT_EQ(Stored(), QStringList{"Chosen = Chosen:  (0)"});
}

// Puts the same nodes to the form and to the list of active methods, then adds nodes and checks
// that the answers change with the working copy.
TEST_P(BuildObjectGroup, OnlyNodesOfTheGroupsKindAndProjectThatAreNotInItYetMayJoin) {
  TQOM_Elementar* group = Group(QStringLiteral("Chosen"), {{1, "Alpha"}});
  ASSERT_NE(group, nullptr);
  TQOMDB_ObjectQuery* all = AllObjects(Project);
  ASSERT_NE(all, nullptr);
  // Finds the object nodes by their caption, so the test does not depend on their order under the
  // query.
  QHash<QString, TQOMDB_Object*> objects;
  for (TQOMDB_Object* o : all->ObjectNodes()) objects.insert(o->GetUserClassName(), o);
  ASSERT_TRUE(objects.contains(QStringLiteral("Alpha")) && objects.contains(QStringLiteral("Beta")));
  TQOMDB_Project* other = OpenProject(QStringLiteral("P00002"));
  ASSERT_NE(other, nullptr);
  TQOMDB_ObjectQuery* otherAll = AllObjects(other);
  ASSERT_NE(otherAll, nullptr);
  ASSERT_FALSE(otherAll->ObjectNodes().isEmpty());
  TQOMDB_MesQuery* wells = AddRanMesQuery(Project, QStringLiteral("Wells"), 2, 0, 0);
  ASSERT_NE(wells, nullptr);
  // The points are child nodes that the test reads after the expansion; the assertion below makes
  // sure there is one to offer.
  wells->TreeViewUI_ExpandNode(false);
  ASSERT_FALSE(wells->MesPointNodes().isEmpty());
  auto form = Form(group);
  ASSERT_TRUE(Loaded);
  const struct {
    const char* What;
    TQOM_Elementar* Node;
    bool May;
  } cases[] = {
      {"an object not in the group", objects.value(QStringLiteral("Beta")), true},
      {"an object in the group", objects.value(QStringLiteral("Alpha")), false},
      {"a query of the project", all, true},
      {"the group itself", group, false},
      {"an object of another project", otherAll->ObjectNodes().first(), false},
      {"a query of another project", otherAll, false},
      {"a measurement query", wells, false},
      {"a measuring point", wells->MesPointNodes().first(), false},
      {"the objects folder", Folder, false},
      {"nothing", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(form->CanAddToGroup(c.Node), c.May);
    // The active methods pass the question on to the open form, so both answers have to agree. The
    // form must be alive at this point.
    EXPECT_EQ(ActiveMethods().MethodsCanAddToGroup(c.Node), c.May);
  }
  // The tree offers "Add to group" where the form says yes.
  for (TQOMDB_Object* o : {objects.value(QStringLiteral("Alpha")), objects.value(QStringLiteral("Beta"))}) {
    // Builds the method list for the present state; HasMethodInList then looks in that list. Alpha
    // is in the group, so the method is missing there and present on Beta.
    o->GetMethodList();
    EXPECT_EQ(o->HasMethodInList(CWT_AddToLocGroup), o->GetUserClassName() == QStringLiteral("Beta"));
  }
  // Added once, an object is refused the second time; a query adds its objects not yet there.
  form->AddQOMNode(objects.value(QStringLiteral("Beta")));
  EXPECT_EQ(Rows(*form), (QStringList{"Alpha", "Beta"}));
  EXPECT_EQ(Commands, QList<QPoint>{QPoint(6, 0)});
  EXPECT_FALSE(form->CanAddToGroup(objects.value(QStringLiteral("Beta"))));
  // The query holds Alpha, Beta and Gamma. The first two are in the list by now, so Gamma is the
  // one entry added; a duplicate is passed over without an error.
  form->AddQOMNode(all);
  EXPECT_EQ(Rows(*form), (QStringList{"Alpha", "Beta", "Gamma"}));
  Commands.clear();
  form->AddQOMNode(all);
  EXPECT_TRUE(Commands.isEmpty()) << "nothing added, nothing posted";
  EXPECT_EQ(Names(*group->GetObjectQuery()), QStringList{"Alpha"}) << "only the working copy grows";
}

// The group hangs under the database node and has no project of its own, so the project check that
// refuses P00002 in the test before does not apply here.
TEST_P(BuildObjectGroup, AGroupOfTheDatabaseTakesNodesOfAnyProjectOfItsDatabase) {
  TQuarloPtr<TGClass_GQQuery> query = GroupQuery(QStringLiteral("Everywhere"), {});
  TQOMDB_ObjectQuery* group = LiveNode()->AddObjectsQuery(query.get());
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetProjektKnoten(), nullptr);
  TQOMDB_ObjectQuery* all = AllObjects(Project);
  TQOMDB_ObjectQuery* otherAll = AllObjects(OpenProject(QStringLiteral("P00002")));
  ASSERT_TRUE(all && otherAll);
  auto form = Form(group);
  ASSERT_TRUE(Loaded);
  // Without a project the title ends with the name of the database instead.
  EXPECT_EQ(form->windowTitle(), ResStr(2442) + QStringLiteral(" : LIVE"));
  EXPECT_TRUE(form->CanAddToGroup(all->ObjectNodes().first()));
  EXPECT_TRUE(form->CanAddToGroup(otherAll->ObjectNodes().first()));
  EXPECT_TRUE(form->CanAddToGroup(otherAll));
  EXPECT_FALSE(form->CanAddToGroup(group));
  form->AddQOMNode(otherAll);
  form->AddQOMNode(all->ObjectNodes().first());
  // The entries stand in the order of adding: Delta from the query of P00002 first, then Alpha
  // from P00001.
  EXPECT_EQ(Rows(*form), (QStringList{"Delta", "Alpha"}));
  form->ButtonOK->click();
  auto loaded = TGClass_PrjDefItems::CreateRoot();
  QString pool;
  // The node fills in the pool its group is stored under, and the load below uses it. Stored's
  // default pool P00001 would be the wrong place to look for a group without a project.
  ASSERT_NE(group->GetObjectPrjDefs(pool), nullptr);
  Db->QUERY_LoadInfo(pool, QString(), loaded.get());
  ASSERT_EQ(loaded->DefItems().size(), 1);
  auto* read = QuarloDynCast<TGClass_GQQuery>(loaded->DefItems().first()->Obj_Data());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Names(*read), (QStringList{"Delta", "Alpha"}));
  // The entries come from P00001 and P00002, so storing has to record both projects although the
  // group started with none.
  EXPECT_EQ(read->QueryResult()->Projects()->ItemCount(), 2);
}

// Mirrors the object group: here points and point queries may join, and objects and object queries
// may not.
TEST_P(BuildObjectGroup, AMeasuringPointGroupTakesMeasuringPointsAndRefusesObjects) {
  TQOM_Elementar* group = Group(QStringLiteral("Points"), {{0, "Well 0"}}, true);
  ASSERT_NE(group, nullptr);
  TQOMDB_MesQuery* wells = AddRanMesQuery(Project, QStringLiteral("Wells"), 3, 0, 0);
  ASSERT_NE(wells, nullptr);
  wells->TreeViewUI_ExpandNode(false);
  const QList<TQOMDB_MesPoint*> points = wells->MesPointNodes();
  ASSERT_EQ(points.size(), 3);
  TQOMDB_ObjectQuery* all = AllObjects(Project);
  ASSERT_NE(all, nullptr);
  auto form = Form(group);
  ASSERT_TRUE(Loaded);
  EXPECT_EQ(form->LBLocs->text(), ResStr(2444));
  // The entry made with id 0 and the first random point have the same ident, so the form knows the
  // point as one it already has.
  EXPECT_FALSE(form->CanAddToGroup(points[0])) << "already there";
  EXPECT_TRUE(form->CanAddToGroup(points[1]));
  EXPECT_TRUE(form->CanAddToGroup(wells));
  EXPECT_FALSE(form->CanAddToGroup(group));
  EXPECT_FALSE(form->CanAddToGroup(all));
  EXPECT_FALSE(form->CanAddToGroup(all->ObjectNodes().first()));
  // A measuring point joins, then its query adds the point not yet there.
  form->AddQOMNode(points[1]);
  EXPECT_EQ(Rows(*form), (QStringList{"Well 0", "Well 1"}));
  // Calls AddQOMNode without asking CanAddToGroup first, which shows that adding does its own
  // check of the kind.
  form->AddQOMNode(all);
  EXPECT_EQ(Rows(*form), (QStringList{"Well 0", "Well 1"})) << "objects do not join a measuring-point group";
  form->AddQOMNode(wells);
  EXPECT_EQ(Rows(*form), (QStringList{"Well 0", "Well 1", "Well 2"}));
  form->ButtonOK->click();
  EXPECT_EQ(Stored(), QStringList{"Points = Points: Well 0,Well 1,Well 2 (1)"});
}

// Moves Gamma from row 2 to row 1, giving Alpha, Gamma, Beta, and then Alpha from row 0 to row 1,
// giving Gamma, Alpha, Beta. The stored order has to equal the last one.
TEST_P(BuildObjectGroup, UpAndDownMoveTheSelectedEntriesAndTheOrderIsStored) {
  TQOM_Elementar* group = Group(QStringLiteral("Chosen"), {{1, "Alpha"}, {2, "Beta"}, {3, "Gamma"}});
  ASSERT_NE(group, nullptr);
  auto form = Form(group);
  ASSERT_TRUE(Loaded);
  // Nothing is selected after loading, so there is nothing to move yet.
  EXPECT_FALSE(form->Btn_Up->isEnabled());
  SelectRows(*form, {2});
  ASSERT_TRUE(form->Btn_Up->isEnabled());
  form->Btn_Up->click();
  EXPECT_EQ(Rows(*form), (QStringList{"Alpha", "Gamma", "Beta"}));
  SelectRows(*form, {0});
  form->Btn_Down->click();
  EXPECT_EQ(Rows(*form), (QStringList{"Gamma", "Alpha", "Beta"}));
  form->ButtonOK->click();
  EXPECT_EQ(Stored(), QStringList{"Chosen = Chosen: Gamma,Alpha,Beta (1)"});
}

// Calls the drag handlers directly with a source widget in place of real mouse events. The source
// decides the meaning: the tree view adds a node, the list itself moves its selected rows, and
// other sources are refused.
TEST_P(BuildObjectGroup, DropsFromTheTreeAddItsSelectedNodeAndDropsInTheListMoveEntries) {
  TQOM_Elementar* group = Group(QStringLiteral("Chosen"), {{1, "Alpha"}, {2, "Beta"}});
  ASSERT_NE(group, nullptr);
  TQOMDB_ObjectQuery* all = AllObjects(Project);
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* gamma = nullptr;
  TQOMDB_Object* alpha = nullptr;
  for (TQOMDB_Object* o : all->ObjectNodes()) {
    if (o->GetUserClassName() == QStringLiteral("Gamma")) gamma = o;
    if (o->GetUserClassName() == QStringLiteral("Alpha")) alpha = o;
  }
  ASSERT_TRUE(gamma && alpha);
  auto form = Form(group);
  ASSERT_TRUE(Loaded);
  form->show();
  EXPECT_TRUE(form->ObjectListViewDragOver(form->ObjectListView));
  EXPECT_FALSE(form->ObjectListViewDragOver(nullptr));
  EXPECT_FALSE(form->ObjectListViewDragOver(form.get())) << "another widget";
  // A drop from the tree takes the node selected there, so the selection has to be set before each
  // call.
  alpha->TreeViewUI_SelectNode();
  EXPECT_FALSE(form->ObjectListViewDragOver(FView.get())) << "in the group already";
  // Drops although the drag-over said no. The drop must refuse the duplicate by itself and leave
  // the list as it was.
  form->ObjectListViewDragDrop(FView.get(), QPoint(5, 5));
  EXPECT_EQ(Rows(*form), (QStringList{"Alpha", "Beta"}));
  gamma->TreeViewUI_SelectNode();
  ASSERT_TRUE(form->ObjectListViewDragOver(FView.get()));
  form->ObjectListViewDragDrop(FView.get(), QPoint(5, 5));
  EXPECT_EQ(Rows(*form), (QStringList{"Alpha", "Beta", "Gamma"}));
  // Gamma dragged onto the first entry goes before it.
  SelectRows(*form, {2});
  const QRect first = form->ObjectListView->visualItemRect(form->ObjectListView->Item(0));
  // The centre of the first row is used as the drop point so that the target row is certain,
  // whatever the row height of the platform.
  form->ObjectListViewDragDrop(form->ObjectListView, first.center());
  EXPECT_EQ(Rows(*form), (QStringList{"Gamma", "Alpha", "Beta"}));
  form->ButtonOK->click();
  EXPECT_EQ(Stored(), QStringList{"Chosen = Chosen: Gamma,Alpha,Beta (1)"});
}

// The form is loaded while the table still exists, and the table is dropped afterwards, so the
// failure comes from the store and not from opening the form.
TEST_P(BuildObjectGroup, AFailedUpdateReachesTheErrorBoxAndTheFormStaysOpen) {
  TQOM_Elementar* group = Group(QStringLiteral("Chosen"), {{1, "Alpha"}});
  ASSERT_NE(group, nullptr);
  auto form = Form(group);
  ASSERT_TRUE(Loaded);
  // Builds the table name with the schema prefix of the connection, so that the same statement
  // works on each server of the suite.
  Db->QXODatabase()->ExecuteSQL(QStringLiteral("DROP TABLE ") +
                                Db->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("SYS_PRJDEFS")));
  form->show();
  form->ButtonOK->click();
  ASSERT_EQ(Errors.size(), 1);
  // The message has to name the group, so the user can tell which one was not stored.
  EXPECT_TRUE(Errors[0].contains(QStringLiteral("Chosen"))) << Errors[0].toStdString();
  EXPECT_TRUE(Commands.isEmpty()) << "no request to close";
  EXPECT_TRUE(form->isVisible());
}

// Runs the dialog twice with the same change and different answers. Rejected has to undo the
// change in the working copy, Accepted has to keep it, and the node's own query gets it with OK.
TEST_P(BuildObjectGroup, TheUserRestrictionsAreEditedInTheirDialogAndCancelThereRestoresThem) {
  TQOM_Elementar* group = Group(QStringLiteral("Chosen"), {{1, "Alpha"}});
  ASSERT_NE(group, nullptr);
  auto form = Form(group);
  ASSERT_TRUE(Loaded);
  QString caption;
  QSize size;
  int answer = QDialog::Rejected;
  // Stands in for the modal loop, which would otherwise wait for a user. It captures answer by
  // reference, so changing the variable below changes what the next run returns.
  SetQuarloModalRunner([&](QDialog& ADialog) {
    caption = ADialog.windowTitle();
    size = ADialog.size();
    form->FWorkQuery->UserRestrictions()->SetRestrictionsEnabled(true);
    return answer;
  });
  form->Btn_Properties->click();
  EXPECT_EQ(caption, ResStr(8758));
  EXPECT_EQ(size, QSize(800, 700));
  EXPECT_FALSE(form->FWorkQuery->UserRestrictions()->RestrictionsEnabled()) << "Cancel restores them";
  answer = QDialog::Accepted;
  form->Btn_Properties->click();
  // The runner refers to local variables of this test, so it is removed before they go out of
  // scope.
  SetQuarloModalRunner({});
  EXPECT_TRUE(form->FWorkQuery->UserRestrictions()->RestrictionsEnabled());
  EXPECT_FALSE(group->GetObjectQuery()->UserRestrictions()->RestrictionsEnabled()) << "only the working copy";
  form->ButtonOK->click();
  EXPECT_TRUE(group->GetObjectQuery()->UserRestrictions()->RestrictionsEnabled());
}

TEST_P(BuildObjectGroup, ALanguageChangeRenewsTheCaptionsOfTheGroupsKind) {
  TQOM_Elementar* group = Group(QStringLiteral("Points"), {{0, "Well 0"}}, true);
  ASSERT_NE(group, nullptr);
  auto form = Form(group);
  ASSERT_TRUE(Loaded);
  UserLanguage = gstr_german;
  form->LanguageChanged();
  // The German texts are fetched while that language is set. The language is switched back before
  // the checks, so that a failing check does not leave German behind for later tests.
  const QString list = ResStr(2444), caption = ResStr(2442), help = ResStr(2339);
  UserLanguage = gstr_english;
  // Guards the test itself: if both languages had the same text, the comparisons below would pass
  // without any renewal.
  ASSERT_NE(list, ResStr(2444));
  EXPECT_EQ(form->LBLocs->text(), list);
  EXPECT_EQ(form->LBHelp->text(), help);
  // The caption is translated, the project name behind it is data and stays as it is.
  EXPECT_EQ(form->windowTitle(), caption + QStringLiteral(" : Alpha project"));
}

// --- the renewal of the names

TEST_P(BuildObjectGroup, TheNamesComeFromTheDatabaseAndAQueryThatIsNoGroupIsLeftAlone) {
  // Not handed to Execute; it counts the steps reported while it is alive. Starts and Texts
  // therefore show whether the renewal began and which entries it reached.
  TCountingProgress progress;
  TGClass_QueryMethod_RefeshGroupObjectNames refresh;
  TQuarloPtr<TGClass_GQQuery> plain = GroupQuery(QStringLiteral("Plain"), {{1, "Old alpha"}});
  plain->SetQueryExecuteType(gqqet_sqlselect);
  // Execute returns true when it changed something. A query that is no group is turned away before
  // the progress starts, which is why Starts stays 0.
  EXPECT_FALSE(refresh.Execute(*Db, *plain));
  EXPECT_EQ(Names(*plain), QStringList{"Old alpha"});
  EXPECT_EQ(progress.Starts, 0);
  TQuarloPtr<TGClass_GQQuery> empty = GroupQuery(QStringLiteral("Empty"), {});
  EXPECT_FALSE(refresh.Execute(*Db, *empty));
  TQuarloPtr<TGClass_GQQuery> group = GroupQuery(QStringLiteral("Chosen"), {{1, "Old alpha"}, {2, "Beta"}});
  EXPECT_TRUE(refresh.Execute(*Db, *group));
  EXPECT_EQ(Names(*group), (QStringList{"Alpha", "Beta"}));
  EXPECT_EQ(group->ObjectAt(0)->ObjectIdent(), QStringLiteral("P000010001000000")) << "the full object identifier";
  EXPECT_EQ(progress.Maximum, 2);
  // The first text is still the old name, so an entry is announced before its name is renewed.
  EXPECT_EQ(progress.Texts, (QStringList{"Old alpha", "Beta"}));
  EXPECT_FALSE(refresh.Execute(*Db, *group)) << "nothing left to renew";
}

// The renewal goes entry by entry and undoes nothing. Id 1 becomes "Alpha", id 9 is missing and
// throws, and id 3 is never reached and keeps "Old gamma".
TEST_P(BuildObjectGroup, AMissingObjectStopsTheRenewalWith2025AndEarlierNamesStay) {
  TCountingProgress progress;
  TGClass_QueryMethod_RefeshGroupObjectNames refresh;
  TQuarloPtr<TGClass_GQQuery> group =
      GroupQuery(QStringLiteral("Chosen"), {{1, "Old alpha"}, {9, "Gone"}, {3, "Old gamma"}});
  try {
    refresh.Execute(*Db, *group);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 2025);
  }
  EXPECT_EQ(Names(*group), (QStringList{"Alpha", "Gone", "Old gamma"}));
  // Cancel stops after the entry in hand.
  TQuarloPtr<TGClass_GQQuery> other = GroupQuery(QStringLiteral("Other"), {{1, "Old alpha"}, {3, "Old gamma"}});
  TCountingProgress cancelling;
  // Cancel is pressed while the first entry is announced. That entry is still finished, the second
  // is not begun, and the result is true because one name was changed.
  cancelling.CancelAtStep = 1;
  EXPECT_TRUE(refresh.Execute(*Db, *other));
  EXPECT_EQ(Names(*other), (QStringList{"Alpha", "Old gamma"}));
}

TEST_P(BuildObjectGroup, TheRefreshButtonRenewsTheWorkingCopyAndOKStoresIt) {
  TQOM_Elementar* group = Group(QStringLiteral("Chosen"), {{1, "Old alpha"}, {2, "Beta"}});
  ASSERT_NE(group, nullptr);
  auto form = Form(group);
  ASSERT_TRUE(Loaded);
  form->Btn_Refresh->click();
  EXPECT_EQ(Rows(*form), (QStringList{"Alpha", "Beta"}));
  // Refresh works on the form's working copy alone; the database keeps "Old alpha" until OK.
  EXPECT_EQ(Stored(), QStringList{"Chosen = Chosen: Old alpha,Beta (1)"}) << "nothing stored yet";
  form->ButtonOK->click();
  EXPECT_EQ(Stored(), QStringList{"Chosen = Chosen: Alpha,Beta (1)"});
  // A missing object: the error box shows it and the list is not filled again.
  TQOM_Elementar* broken = Group(QStringLiteral("Broken"), {{3, "Old gamma"}, {9, "Gone"}});
  auto second = Form(broken);
  ASSERT_TRUE(Loaded);
  second->Btn_Refresh->click();
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains(QStringLiteral("9"))) << Errors[0].toStdString();
  EXPECT_EQ(Rows(*second), (QStringList{"Old gamma", "Gone"}));
}

// The same renewal without a form: it works on the node's group and stores it at once. The second
// call returns false, as the names already agree with the database.
TEST_P(BuildObjectGroup, TheTreesRefreshOfAGroupNodeStoresTheRenewedNames) {
  TQOM_Elementar* group = Group(QStringLiteral("Chosen"), {{1, "Old alpha"}});
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(RefreshGroupNodeObjectNames(Folder));
  EXPECT_FALSE(RefreshGroupNodeObjectNames(AllObjects(Project))) << "no group";
  EXPECT_TRUE(RefreshGroupNodeObjectNames(group));
  EXPECT_EQ(Stored(), QStringList{"Chosen = Chosen: Alpha (1)"});
  EXPECT_FALSE(RefreshGroupNodeObjectNames(group));
}

TEST_P(BuildObjectGroupTwoDatabases, AGroupOfTheDatabaseRefusesTheNodesOfAnotherDatabase) {
  // The fixture has already been set up here, so the skip saves the comparison itself and not the
  // preparation.
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the second database is an SQLite file";
  TQOMDB_Database* otherNode = FRoot->FindDatabaseByName(QStringLiteral("OTHER"));
  ASSERT_NE(otherNode, nullptr);
  otherNode->TreeViewUI_ExpandNode(false);
  TQOMDB_Project* otherProject = otherNode->SearchProjektKnoten(QStringLiteral("P00002"));
  ASSERT_NE(otherProject, nullptr);
  otherProject->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* otherAll = AllObjects(otherProject);
  ASSERT_NE(otherAll, nullptr);
  // Shows that this P00002 is the one with Omega. The live database has a P00002 of its own, so
  // the project ident alone cannot tell the nodes apart and the database has to be compared.
  ASSERT_EQ(Captions(otherAll->ChildNodes()), QStringList{"Omega"});
  TQuarloPtr<TGClass_GQQuery> query = GroupQuery(QStringLiteral("Everywhere"), {});
  TQOMDB_ObjectQuery* group = LiveNode()->AddObjectsQuery(query.get());
  ASSERT_NE(group, nullptr);
  TQOMDB_ObjectQuery* liveAll = AllObjects(OpenProject(QStringLiteral("P00002")));
  ASSERT_NE(liveAll, nullptr);
  auto form = Form(group);
  ASSERT_TRUE(Loaded);
  EXPECT_TRUE(form->CanAddToGroup(liveAll));
  EXPECT_TRUE(form->CanAddToGroup(liveAll->ObjectNodes().first()));
  EXPECT_FALSE(form->CanAddToGroup(otherAll)) << "a query of another database";
  EXPECT_FALSE(form->CanAddToGroup(otherAll->ObjectNodes().first())) << "an object of another database";
}

// "Duplicate group" of a group node opens the duplicate form on the group, and its OK stores
// a second group of the same name in the project.
TEST_P(BuildObjectGroupInTheManager, DuplicateGroupOfAGroupNodeCopiesTheGroup) {
  TQOMDB_ObjectQuery* group = Group(QStringLiteral("Chosen"), 1, "Alpha");
  ASSERT_NE(group, nullptr);
  group->TreeViewUI_SelectNode();
  group->GetMethodList();
  ASSERT_TRUE(group->HasMethodInList(CWT_DuplQG));
  TGClass_PrjDefItems* rows = Project->GetProjekt()->ProjectQueries();
  // The count is taken before the method runs, because the copy has the same name as the original
  // and could not be found by name.
  const qsizetype before = rows->DefItems().size();
  auto* form = qobject_cast<TMethDuplicateObjectQuery*>(FManager->StartMethod(CWT_DuplQG));
  ASSERT_NE(form, nullptr) << "the method shows only that it is not part of the system";
  // StartMethod works on the node selected in the tree, so this confirms that the form received
  // that group.
  EXPECT_EQ(form->QOMClass(), group);
  PressOK(*form, form->ButtonOK);
  // Delivers the commands that OK posted. The form may be gone after this, so it is not used from
  // here on.
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(rows->DefItems().size(), before + 1);
  // The copy is appended, so the last row is the new one; the count above has made sure that a row
  // was added.
  auto* copy = QuarloDynCast<TGClass_GQQuery>(rows->DefItems().last()->Obj_Data());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->QueryName(), QStringLiteral("Chosen"));
  EXPECT_EQ(copy->QueryExecuteType(), gqqet_group);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
}

TEST_P(BuildObjectGroupInTheManager, EditAddToGroupAndRefreshReachTheFormAndTheGroup) {
  TQOMDB_ObjectQuery* group = Group(QStringLiteral("Chosen"), 1, "Alpha");
  TQOMDB_ObjectQuery* renamed = Group(QStringLiteral("Renamed"), 2, "Old beta");
  ASSERT_TRUE(group && renamed);
  TQOMDB_ObjectQuery* all = AllObjects(Project);
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* beta = nullptr;
  for (TQOMDB_Object* o : all->ObjectNodes())
    if (o->GetUserClassName() == QStringLiteral("Beta")) beta = o;
  ASSERT_NE(beta, nullptr);
  // The tree's "Refresh object names" on a group node stores the renewed names.
  renamed->TreeViewUI_SelectNode();
  renamed->GetMethodList();
  ASSERT_TRUE(renamed->HasMethodInList(CWT_RefreshGONames));
  // The refresh does its work at once and has no form to return, so null is the expected result
  // here and no failure.
  EXPECT_EQ(FManager->StartMethod(CWT_RefreshGONames), nullptr);
  EXPECT_EQ(renamed->GetObjectQuery()->ObjectAt(0)->VisName(), QStringLiteral("Beta"));
  // "Edit group" opens the form on the group, and "Add to group" on an object adds it there.
  group->TreeViewUI_SelectNode();
  auto* form = qobject_cast<TMethBuildObjectGroup*>(FManager->StartMethod(CWT_BuildLocGroup));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->QOMClass(), group);
  beta->TreeViewUI_SelectNode();
  // Selecting Beta moves the tree's selection, but the form keeps its group. "Add to group"
  // therefore acts on the form that is already open and returns it instead of making a new one.
  EXPECT_EQ(FManager->StartMethod(CWT_AddToLocGroup), form);
  ASSERT_EQ(form->ObjectListView->Count(), 2);
  EXPECT_EQ(form->ObjectListView->Item(1)->text(0), QStringLiteral("Beta"));
  EXPECT_FALSE(form->CanAddToGroup(beta));
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
  PressOK(*form, form->ButtonOK);
  // Command 48 is carried out when the posted events are delivered. Without this line the form
  // would still be registered as active in the next check.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_BuildLocGroup), nullptr) << "code 48 closed the form";
  // OK took the added entry over from the working copy into the node's own group: Alpha and Beta.
  EXPECT_EQ(group->GetObjectQuery()->ObjectCount(), 2);
}

// Runs each test of a fixture once per server in the list. A new TEST_P fixture in this file needs
// its own line here, or its tests do not run.
INSTANTIATE_TEST_SUITE_P(Servers, BuildObjectGroup, QUARLO_NAVIGATION_SERVERS);
INSTANTIATE_TEST_SUITE_P(Servers, BuildObjectGroupTwoDatabases, QUARLO_NAVIGATION_SERVERS);
INSTANTIATE_TEST_SUITE_P(Servers, BuildObjectGroupInTheManager, QUARLO_NAVIGATION_SERVERS);
