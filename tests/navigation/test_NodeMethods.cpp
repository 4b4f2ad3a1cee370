// The methods a node offers: hidden methods from the user rights and the query, plug-in
// methods and where they fit, short names, the rights check when a method starts, and the
// node description handed to a plug-in. System queries under a node in their order. The
// list of databases: groups, visibility and the place of a new connection.
#include <gtest/gtest.h>

#include <QDir>
#include <nlohmann/json.hpp>

#include "NavigationTestSupport.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "config/TG_PluginConfiguration.h"
#include "config/TG_QuarloConfig.h"
#include "database/TG_DatabaseSettings.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_UserRights.h"

namespace {
// The helpers shared by the tests below: opening the object query of project P00001, reading the
// idents a node offers, and adding a plug-in to a list.
class NodeMethods : public NavigationTest {
 protected:
  // The result can be null when the project or its query is not found, so the callers assert it
  // before use.
  TQOMDB_ObjectQuery* OpenAllObjects() {
    ShowTree();
    return AllObjects(OpenProject(QStringLiteral("P00001")));
  }
  // The list is built anew on each call before it is read. That lets a test change rights or
  // configuration and call this again to see the effect.
  static QList<int> Idents(TQOM_Elementar* ANode) {
    ANode->GetMethodList();
    QList<int> out;
    for (const TQ3_Method* m : ANode->MethodList()->Methods()) out << m->MethodIdent;
    return out;
  }
  // The new plug-in stays an item of AList, so the list has to live as long as the returned
  // pointer and any method definition that refers to it.
  static TGClass_PluginConfiguration* Plugin(TQuarloPtr<TGClass_PluginConfigurations>& AList, TPluginType AType) {
    auto* p = AddItemOf<TGClass_PluginConfiguration>(AList.get());
    p->SetPluginType(AType);
    p->DisplayNameLocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Tool"));
    return p;
  }
};

// A system query for nodes of that kind, in the process-wide list.
TGClass_GQQuery* SystemQuery(TGQ_QueryParentNodeType ANode, int AOrder, const QString& AName) {
  // The list is loaded only when there is none yet; later calls add to the same one.
  if (!GlobalSystemQueries()) LoadGlobalSystemQueries();
  auto* s = AddItemOf<TGClass_GQSystemQuery>(GlobalSystemQueries());
  TGClass_GQQuery* q = s->GQQuery();
  q->SetQueryType(gqgqt_SysExecute);
  q->SetQueryName(AName);
  // The parent node type decides under which nodes the query is shown, and the order number where
  // it stands among its siblings.
  q->QueryConfig()->ConfigSysExecute()->SetParentNodeType(ANode);
  q->QueryConfig()->ConfigSysExecute()->SetOrderID(AOrder);
  return q;
}
}  // namespace

TEST_P(NodeMethods, RightsHideMethodsInEveryListAndAtTheStart) {
  TQOMDB_ObjectQuery* all = OpenAllObjects();
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_NE(alpha, nullptr);
  // Without a definition a method is never hidden, on query nodes neither.
  EXPECT_FALSE(alpha->IsHiddenMethod(CWT_DeleteLoc));
  EXPECT_FALSE(all->IsHiddenMethod(CWT_DeleteAllLocs));
  EXPECT_TRUE(Idents(alpha).contains(CWT_DeleteLoc));
  // The start is possible before the right is added, so the refusal further down can only come
  // from the change in between.
  ASSERT_TRUE(alpha->StartPossibleAndNotActiveMethod(CWT_DeleteLoc));
  // The right names the third value, 5001, and not the method ident. Without this entry the right
  // "5001" would lead to no method and CWT_DeleteLoc would stay visible.
  MethodDefinitions().append({nullptr, CWT_DeleteLoc, 5001, 9, 97});
  // No right is added for 5002, so CWT_Refresh can disappear below only through the query's
  // configuration.
  MethodDefinitions().append({nullptr, CWT_Refresh, 5002, 0, 0});
  alpha->GetDatabase()->UserRights()->AddRight(urt_HiddenMethod, QStringLiteral("5001"));
  // The list built before the rights changed still holds it: the start asks again.
  EXPECT_FALSE(alpha->StartPossibleAndNotActiveMethod(CWT_DeleteLoc));
  EXPECT_FALSE(Idents(alpha).contains(CWT_DeleteLoc));
  // The query's own configuration shows only the listed methods of its result objects.
  all->GetObjectQuery()->QueryConfig()->ConfigQOM()->MethodListResultObjects()->AddID(9999);
  // The configured list now holds 9999 alone, which belongs to neither definition. CWT_Refresh
  // therefore vanishes from the result object, while the query node itself keeps it.
  EXPECT_FALSE(Idents(alpha).contains(CWT_Refresh));
  EXPECT_TRUE(Idents(all).contains(CWT_Refresh));
}

TEST_P(NodeMethods, AnAutomationCallOfAMethodTheNodeLacksIsRefusedWithItsIdent) {
  TQOMDB_ObjectQuery* all = OpenAllObjects();
  ASSERT_NE(all, nullptr);
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  ASSERT_NE(alpha, nullptr);
  ASSERT_TRUE(Idents(alpha).contains(CWT_DeleteLoc));
  ASSERT_FALSE(Idents(alpha).contains(250));
  // Cleared first, so that the 0 after the accepted call and the 14 after the refused one are both
  // results of this test.
  COMErrorCode = 0;
  EXPECT_NO_THROW(alpha->COM_CheckCalledMethodReferenz(CWT_DeleteLoc));
  EXPECT_EQ(COMErrorCode, 0);
  // The text of the exception is part of the check, hence the catch block. ADD_FAILURE covers the
  // case that nothing is thrown.
  try {
    alpha->COM_CheckCalledMethodReferenz(250);
    ADD_FAILURE() << "a method the node lacks was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "The method with the ID:250 is not available.");
  }
  // The refusal is reported in two ways, by the exception and by this code, and a caller may rely
  // on either.
  EXPECT_EQ(COMErrorCode, 14);
}

TEST_P(NodeMethods, PluginMethodsFitTheirNodeAndKind) {
  TQOMDB_ObjectQuery* all = OpenAllObjects();
  ASSERT_NE(all, nullptr);
  TQOMDB_Database* db = LiveNode();
  auto list = TGClass_PluginConfigurations::CreateRoot();
  TGClass_PluginConfiguration* server = Plugin(list, pt_ServerPlugin);
  // This plug-in is switched on for object queries just like the next one, so only its type can
  // keep it out of the list.
  server->PluginNode()->SetAvailableOnObjectQuery(true);
  TGClass_PluginConfiguration* exe = Plugin(list, pt_ExePlugin);
  exe->PluginNode()->SetAvailableOnObjectQuery(true);
  TGClass_PluginConfiguration* closedOnly = Plugin(list, pt_WPF);
  closedOnly->PluginNode()->SetDBNodeState(pns_closed);
  // The place in this list is the plug-in's index: server 0, exe 1, closedOnly 2. The ident is
  // left as CWT_Unknown, because the node derives the offered ident from the plug-in's type.
  for (TGClass_PluginConfiguration* p : {server, exe, closedOnly}) MethodDefinitions().append({p, CWT_Unknown, -1, 0, 0});
  QList<const TQ3_Method*> plugins;
  all->GetMethodList();
  // A method that belongs to a plug-in carries an index of 0 or more; the node's built-in methods
  // are passed over.
  for (const TQ3_Method* m : all->MethodList()->Methods())
    if (m->GlobalMethodIndex >= 0) plugins << m;
  ASSERT_EQ(plugins.size(), 1);  // the server plug-in gives none
  EXPECT_EQ(plugins[0]->MethodIdent, CWT_ExecuteExePlugin);
  // The index counts in the definitions, not among the methods shown. The exe plug-in is the only
  // one shown, yet its index is 1 because the server plug-in stands before it.
  EXPECT_EQ(plugins[0]->GlobalMethodIndex, 1);
  EXPECT_EQ(plugins[0]->PopupImage, 259);
  EXPECT_EQ(plugins[0]->MethodName, QStringLiteral("Tool"));
  EXPECT_TRUE(plugins[0]->MethodShortName.isEmpty());
  // "Closed only" fits the database node while its database is closed.
  EXPECT_FALSE(db->IsPossiblePluginNode(closedOnly->PluginNode()));
  // Node and plug-in stay the same and only the state of the database changes, so the different
  // answer comes from that state.
  db->Close();
  EXPECT_TRUE(db->IsPossiblePluginNode(closedOnly->PluginNode()));
  EXPECT_TRUE(Idents(db).contains(CWT_ExecuteWPFPlugin));
}

// Each node kind fits a plug-in by its own switch: measurement queries and measuring points
// as much as objects and object queries.
TEST_P(NodeMethods, EachNodeKindFitsAPluginByItsOwnSwitch) {
  auto list = TGClass_PluginConfigurations::CreateRoot();
  // All cases share this one plug-in node, which is why its switches are cleared again for every
  // case.
  TGClass_PluginNode* node = Plugin(list, pt_ExePlugin)->PluginNode();
  // The nodes are made without a tree or a database, so the answers depend on node kind and switch
  // alone.
  auto objects = TQOMDB_ObjectQuery::CreateRoot();
  auto object = TQOMDB_Object::CreateRoot();
  auto mesQuery = TQOMDB_MesQuery::CreateRoot();
  auto mesPoint = TQOMDB_MesPoint::CreateRoot();
  auto folder = TQOMDB_Objects::CreateRoot();
  // Each row pairs a node with the setter of its own switch, kept as a member pointer so that one
  // loop can run through all of them.
  const struct {
    TQOM_Elementar* Node;
    void (TGClass_PluginNode::*Switch)(bool);
  } cases[] = {
      {objects.get(), &TGClass_PluginNode::SetAvailableOnObjectQuery},
      {object.get(), &TGClass_PluginNode::SetAvailableOnObject},
      {mesQuery.get(), &TGClass_PluginNode::SetAvailableOnMESQuery},
      {mesPoint.get(), &TGClass_PluginNode::SetAvailableOnMESPoint},
  };
  // All four switches go off, one goes on, and every node is asked. With four nodes this makes 16
  // answers, of which only the four on the diagonal may be true.
  for (const auto& c : cases) {
    for (const auto& other : cases) (node->*other.Switch)(false);
    EXPECT_FALSE(c.Node->IsPossiblePluginNode(node)) << c.Node->ClassName().toStdString();
    (node->*c.Switch)(true);
    for (const auto& other : cases)
      EXPECT_EQ(other.Node->IsPossiblePluginNode(node), other.Node == c.Node)
          << other.Node->ClassName().toStdString() << " with the switch of " << c.Node->ClassName().toStdString();
    // Asked once per case, so the folder is tried with each of the four switches on.
    EXPECT_FALSE(folder->IsPossiblePluginNode(node)) << "a folder node fits no plug-in";
  }
}

// The layer-query export fits an object-query node once the system library holds a
// layer-query object type, and no other node kind.
TEST_P(NodeMethods, TheLayerQueryExportFitsObjectQueriesWhenTheLibraryHoldsLayerQueryTypes) {
  auto objects = TQOMDB_ObjectQuery::CreateRoot();
  auto object = TQOMDB_Object::CreateRoot();
  auto folder = TQOMDB_Objects::CreateRoot();
  ASSERT_NE(SystemObjectTypeDefinitions(), nullptr);
  // The type is added only after this check; the other order would leave nothing to show that the
  // library decides.
  EXPECT_FALSE(objects->Publication_CanGMSExport()) << "the library holds no layer-query type yet";
  SystemObjectTypeDefinitions()->ObjectTypes()->AddObjectType(QStringLiteral("abdbsep3"));
  ASSERT_TRUE(SystemObjectTypeDefinitions()->HasQLQTypes());
  EXPECT_TRUE(objects->Publication_CanGMSExport());
  EXPECT_FALSE(object->Publication_CanGMSExport());
  EXPECT_FALSE(folder->Publication_CanGMSExport());
}

TEST_P(NodeMethods, ShortNamesAreEmptyForMinusOne) {
  ShowTree();
  TQOMDB_Database* db = LiveNode();
  // The database is expanded before its methods are collected, as closing is looked up in that
  // list.
  db->TreeViewUI_ExpandNode(false);
  db->GetMethodList();
  const TQ3_Method* close = db->MethodList()->FindMethod(CWT_CloseDatabase);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->MethodShortName, ResStr(3195));
  const TQ3_Method* actions = db->MethodList()->FindMethod(CWT_DatabaseActions);
  ASSERT_NE(actions, nullptr);
  // Only the short name is empty; the full name on the next line still has its text.
  EXPECT_TRUE(actions->MethodShortName.isEmpty());
  EXPECT_EQ(actions->MethodName, ResStr(11029));
}

TEST_P(NodeMethods, ThePluginDescriptionNamesTheConnectionNotItsSecret) {
  TQOMDB_ObjectQuery* all = OpenAllObjects();
  ASSERT_NE(all, nullptr);
  // A node of no database: screen position, class name and three empty parts.
  auto loose = TQOMDB_Objects::CreateRoot();
  // The text is compared character by character, so indentation, key order and the empty parts all
  // belong to what a plug-in receives. Adding or moving a field means changing this text too.
  EXPECT_EQ(loose->CollectPluginNodeInfo(),
            QStringLiteral("{\n    \"TGClass_PluginNodeInfo\": {\n        \"ScreenX\": 0,\n        \"ScreenY\": 0,\n"
                           "        \"NodeType\": \"TQOMDB_Objects\",\n        \"INVID\": \"\",\n"
                           "        \"PluginNodeInfo_DB\": {\n            \"Name\": \"\",\n            \"Connection\": \"\",\n"
                           "            \"Schema\": \"\"\n        },\n        \"PluginNodeInfo_Project\": {\n"
                           "            \"Name\": \"\",\n            \"ProjectID\": \"\"\n        },\n"
                           "        \"PluginNodeInfo_Query\": {\n            \"Name\": \"\"\n        }\n    }\n}"));
  TQOMDB_Object* alpha = all->GetLocationNode(QStringLiteral("P00001"), 1);
  // From here on the description is parsed and read by key, so these checks do not depend on
  // layout.
  const auto info = nlohmann::ordered_json::parse(alpha->CollectPluginNodeInfo().toStdString())["TGClass_PluginNodeInfo"];
  EXPECT_EQ(info["NodeType"], "TQOMDB_Object");
  // The ident begins with project P00001, followed by location 1 as 0001.
  EXPECT_EQ(info["INVID"], "P000010001000000");
  EXPECT_EQ(info["PluginNodeInfo_DB"]["Name"], "LIVE");
  // The connection is given by its name, the same "LIVE" as above, and not by its parameters.
  EXPECT_EQ(info["PluginNodeInfo_DB"]["Connection"], "LIVE");
  EXPECT_EQ(info["PluginNodeInfo_Project"]["ProjectID"], "P00001");
  EXPECT_EQ(info["PluginNodeInfo_Project"]["Name"], "Alpha project");
  EXPECT_EQ(info["PluginNodeInfo_Query"]["Name"], all->GetObjectQuery()->QueryName().toStdString());
}

TEST_P(NodeMethods, SystemQueriesStandByOrderNumberThenName) {
  ShowTree();
  // Added out of order on purpose: 12 comes before 7. Numbers have to be compared as numbers,
  // since as text "12" would stand before "7".
  SystemQuery(gqqn_Project, 12, QStringLiteral("Twelve"));
  SystemQuery(gqqn_Project, 7, QStringLiteral("seven b"));
  SystemQuery(gqqn_Project, 7, QStringLiteral("Seven A"));
  SystemQuery(gqqn_Project, 7, QStringLiteral("SEVEN A"));  // the same key ignoring case: one node
  // A query for database nodes, which must not turn up under the project.
  SystemQuery(gqqn_Database, 1, QStringLiteral("Elsewhere"));
  // The project is opened after the queries are in the list, so they are there when its children
  // are made.
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  QStringList shown;
  for (TQOM_Elementar* n : project->ChildNodes())
    if (auto* q = QuarloDynCast<TQOMDB_ObjectQuery>(n)) shown << q->QPrjDefItem->Obj_Name();
  // Five queries were added and three are shown: one belongs to another node kind, and the two
  // spellings of "Seven A" share a node that keeps the first one's name.
  EXPECT_EQ(shown, (QStringList{"Seven A", "seven b", "Twelve"}));
  // A folder has no definition: it may be modified, never duplicated.
  EXPECT_TRUE(project->GetLocationsNode()->CanModifyQuery());
  EXPECT_FALSE(project->GetLocationsNode()->CanDuplicateQuery());
}

// A system query stands under a node as a node of its result's kind: an object query with
// the object-query picture, a measurement query with the measurement-query picture, which
// alone offers the Surfer export.
TEST_P(NodeMethods, ASystemQueryTakesThePictureAndMethodsOfItsResultKind) {
  ShowTree();
  // The result type is all that differs in kind between the two queries; it selects the class of
  // the node.
  SystemQuery(gqqn_Project, 1, QStringLiteral("Objects"))->SetQueryResultType(gqqrt_loc);
  SystemQuery(gqqn_Project, 2, QStringLiteral("Points"))->SetQueryResultType(gqqrt_mes);
  TQOMDB_Project* project = OpenProject(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  struct TCase {
    const char* Name;
    bool Measurements;
    qint32 Image;
  };
  const TCase cases[] = {{"Objects", false, 235}, {"Points", true, 236}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TQOM_Elementar* node = nullptr;
    qint32 image = -1;
    // Each child is tried as both classes, because a query of the wrong class would otherwise just
    // not be found. The expectation inside each branch names that mistake.
    for (TQOM_Elementar* n : project->ChildNodes()) {
      if (auto* q = QuarloDynCast<TQOMDB_ObjectQuery>(n); q && q->QPrjDefItem->Obj_Name() == QLatin1String(c.Name)) {
        EXPECT_FALSE(c.Measurements);
        node = q;
        image = q->QueryImageIndex;
      }
      if (auto* q = QuarloDynCast<TQOMDB_MesQuery>(n); q && q->QPrjDefItem->Obj_Name() == QLatin1String(c.Name)) {
        EXPECT_TRUE(c.Measurements);
        node = q;
        image = q->QueryImageIndex;
      }
    }
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(image, c.Image);
    // The node's general picture has to agree with the one stored for the query.
    EXPECT_EQ(node->GetImageIndex(), c.Image);
    // One comparison checks both directions: offered for the measurement query, absent for the
    // object query.
    EXPECT_EQ(Idents(node).contains(CWT_SurferExport), c.Measurements);
  }
}

TEST_P(NodeMethods, TheDatabaseListFollowsGroupsVisibilityAndOrder) {
  QTemporaryDir data;
  // The file names below are appended directly, so the path needs its closing slash.
  const QString folder = data.path() + QStringLiteral("/");
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("CONFIG")));
  QFile ini(folder + QStringLiteral("QUARLO.INI"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[SystemDataBasesGroups]\r\n1=Labs\r\n2=Empty\r\n");
  // Closed before the configuration is read, so that the groups are really in the file.
  ini.close();
  InitQuarloConfig(folder);
  for (const char* name : {"alpha", "Gamma", "Hidden", "Lab1", "Stray"}) {
    // The connection is registered under the name before the database of that name is added. The
    // databases live in memory and leave no files.
    RegWriteString(QStringLiteral("Database"), QLatin1String(name), QStringLiteral("FireDACConnection"),
                   QStringLiteral("DriverID=SQLite;Database=:memory:"));
    Databases()->AddDatabase(FDC_DataBase, QLatin1String(name), QString(), true);
  }
  // Visibility and groups are set before ShowTree, because the tree is built from them.
  Databases()->FindDataBase(QStringLiteral("Hidden"))->SetQOMVisible(false);
  // Written in lower case while the configured group is "Labs": the group is matched without
  // regard to case.
  Databases()->FindDataBase(QStringLiteral("Lab1"))->QXODatabase()->DatabaseSettings()->SetQOMGroup(QStringLiteral("labs"));
  // A group that is not configured does not hide the database; it is expected among the ungrouped
  // ones.
  Databases()->FindDataBase(QStringLiteral("Stray"))->QXODatabase()->DatabaseSettings()->SetQOMGroup(QStringLiteral("Nowhere"));
  TQOMDB_Databases* root = ShowTree();
  QStringList top;
  for (int i = 0; i < FView->topLevelItem(0)->childCount(); ++i) top << FView->topLevelItem(0)->child(i)->text(0);
  // The groups in the order of the configured list (kept sorted), then the ungrouped databases.
  QStringList expectedTop = QuarloConfig()->SystemDatabasesGroups()->ToStringList();
  ASSERT_EQ(expectedTop.size(), 2);
  // The remaining names are taken from the list itself, so databases that were there before this
  // test are counted too. Hidden is not shown and Lab1 stands inside its group.
  for (TGClass_Database* db : Databases()->Databases())
    if (db->DatabaseName() != u"Hidden" && db->DatabaseName() != u"Lab1") expectedTop << db->DatabaseName();
  EXPECT_EQ(top, expectedTop);
  // The name differs from "Hidden" only in case, and the lookup of "LAB1" below shows that case
  // does not matter. So null means that there is no node.
  EXPECT_EQ(root->FindDatabaseByName(QStringLiteral("hidden")), nullptr);
  TQOMDB_Database* lab = root->FindDatabaseByName(QStringLiteral("LAB1"));
  ASSERT_NE(lab, nullptr);
  ASSERT_NE(lab->FDatabaseGroup, nullptr);
  EXPECT_EQ(lab->FDatabaseGroup->GroupName, QStringLiteral("Labs"));
  // There are two groups, at places 0 and 1, so 1 - labs is the place of the other one. In sorted
  // order Empty is at 0 and Labs at 1.
  const int labs = int(expectedTop.indexOf(QStringLiteral("Labs")));
  EXPECT_EQ(FView->topLevelItem(0)->child(labs)->childCount(), 1);
  EXPECT_EQ(FView->topLevelItem(0)->child(1 - labs)->childCount(), 0);  // an empty group stays
  // "Beta" goes before the first ungrouped name at or after it, ignoring case.
  RegWriteString(QStringLiteral("Database"), QStringLiteral("Beta"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;Database=:memory:"));
  const int index = Databases()->AddDatabase(FDC_DataBase, QStringLiteral("Beta"), QString(), true);
  // AddNewDB takes the place of the database in the list, as just returned by AddDatabase.
  TQOMDB_Database* beta = root->AddNewDB(index);
  ASSERT_NE(beta, nullptr);
  QStringList ungrouped;
  for (TQOMDB_Database* d : root->DatabaseNodes())
    if (!d->FDatabaseGroup) ungrouped << d->GetUserClassName();
  const qsizetype at = ungrouped.indexOf(QStringLiteral("Beta"));
  // This rules out -1 for a missing node as well as 0, which would make the access to at - 1
  // invalid. The element after it is read with value(), which gives an empty text past the end.
  ASSERT_GT(at, 0);
  EXPECT_EQ(ungrouped[at - 1], QStringLiteral("alpha"));
  EXPECT_EQ(ungrouped.value(at + 1), QStringLiteral("Gamma"));
  // The tree goes before the configuration its groups were read from.
  FRoot.reset();
  DoneQuarloConfig();
}

// The values also apply to the test that follows, since gtest combines tests and values when the
// program starts.
INSTANTIATE_TEST_SUITE_P(Servers, NodeMethods, ::testing::Values(TTestServer::SQLite), NavigationServerName);

TEST_P(NodeMethods, AProgramPluginGetsItsDescriptionInAPrivateFileAsItsOnlyArgument) {
  TQOMDB_ObjectQuery* all = OpenAllObjects();
  ASSERT_NE(all, nullptr);
  // The plug-in copies its arguments and the file's mode and text where the test reads them.
  QTemporaryDir work;
  const QString script = work.filePath(QStringLiteral("plugin.sh"));
  const QString seen = work.filePath(QStringLiteral("seen.txt"));
  {
    // The inner block closes the file before it is started; a program still open for writing
    // cannot be run on Linux.
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script writes the number of arguments, then the mode of the file named by the first one,
    // then its content. The first write replaces the output file and the others append.
    f.write(("#!/bin/sh\nprintf '%s\\n' \"$#\" > '" + seen.toUtf8() + "'\nstat -c %a \"$1\" >> '" + seen.toUtf8() +
             "'\ncat \"$1\" >> '" + seen.toUtf8() + "'\n"));
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  auto list = TGClass_PluginConfigurations::CreateRoot();
  TGClass_PluginConfiguration* exe = Plugin(list, pt_ExePlugin);
  exe->PluginNode()->SetAvailableOnObjectQuery(true);
  // Switched off for database nodes so that the last check has a node the plug-in does not fit.
  exe->PluginNode()->SetAvailableOnDatabase(false);
  // The output is read right after the call, so the call has to wait until the script has ended.
  exe->PluginNode()->SetWaitForFinish(true);
  // A shell would take this as two commands and create the file "injected". Its absence shows that
  // the whole text is used as one file name.
  exe->SetDLLFile(script + QStringLiteral(" ; touch ") + work.filePath(QStringLiteral("injected")));
  // The first entry in the list, hence the 0 passed to ExecuteExePlugin below.
  MethodDefinitions().append({exe, CWT_ExecuteExePlugin, -1, 0, 0});
  // A file name with a command after it is a file that does not exist: nothing runs.
  EXPECT_FALSE(all->ExecuteExePlugin(0));
  EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("injected"))));
  // The definition points to the same plug-in, so changing the file name is enough and the index
  // stays 0.
  exe->SetDLLFile(script);
  ASSERT_TRUE(all->ExecuteExePlugin(0));
  QFile f(seen);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
  // One line each for count and mode and at least one of content; the fixed indices below rely on
  // it.
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("1"));
  // Only the owner may read and write the file, which holds the description of the node.
  EXPECT_EQ(lines[1], QStringLiteral("600"));
  // The description itself spans several lines, so everything from the third on is joined again
  // before the search.
  EXPECT_TRUE(lines.mid(2).join(u'\n').contains(QStringLiteral("\"NodeType\": \"TQOMDB_ObjectQuery\"")));
  // Not on a node the plug-in does not fit.
  EXPECT_FALSE(LiveNode()->ExecuteExePlugin(0));
}
