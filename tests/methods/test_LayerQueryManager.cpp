// The layer query manager on a project of the live tree: each stored execution with the image
// of its state (a name that is no number lists as partly deleted while the others list), and
// deleting an execution with its rows, its project definition and its result query node, also
// when its rows are gone already; the objects folder's button that opens it; a picture of
// the form.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "MethodsTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "methods/Meth_QLQ_Manager.h"
#include "methods/QuarloObjectManager.h"
#include "ui/QuarloActiveMethods.h"
#include <QAction>
#include <QCoreApplication>
#include <QToolBar>
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_DatabaseProject.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "support/TestPictures.h"

namespace {
// Fixture that builds stored executions out of two independent halves, so a test can leave one of
// them out. Execution writes the database rows, Definition adds the project item whose name is the
// execution's id as text, and the form matches the two by that number. File supplies the layer
// query file an execution names. Shown and Listed then read back what the form displays and what
// the tables hold.
class LayerQueryManager : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    // A skip in the base SetUp only returns from that function, so it is asked for here; otherwise
    // the lines below would run without the server the test needs.
    if (IsSkipped()) return;
    ASSERT_TRUE(FFiles.isValid());
    LoadGlobalLayerQueries();
    ShowTree();
    Project = OpenProject(QStringLiteral("P00001"));
    ASSERT_NE(Project, nullptr);
    Folder = Project->GetLocationsNode();
    ASSERT_NE(Folder, nullptr);
    Folder->TreeViewUI_ExpandNode(false);
    Db = LiveNode()->Database();
    // Execution inserts straight into QLQ_EXECUTE and QLQ_LAYER, so the tables have to exist
    // before a test body starts.
    Db->LAYERQUERIES_PrepareTables(tddl_CheckOrCreate);
  }
  void TearDown() override {
    // googletest runs TearDown after a skipped or failed SetUp as well, so this call can come
    // without the load before it.
    FreeGlobalLayerQueries();
    MethodsTest::TearDown();
  }
  // A layer query file changed at AStamp.
  QString File(const QString& AName, TDateTime AStamp) {
    const QString file = IncludeTrailingPathDelimiter(FFiles.path()) + AName;
    TQuarloPtr<TGClass_SVQ_LayerQuery> q = TGClass_SVQ_LayerQuery::CreateRoot();
    // The stamp is given by the test and not taken from the clock. It is a day count, and 46000.0
    // only has to lie after an execution that has no date.
    q->SetModifyTimeStamp(AStamp);
    q->SaveQuarloClassToFile(file);
    return file;
  }
  // A row of QLQ_EXECUTE (without a date: executed before any file was saved).
  void Execution(int AID, const QString& AFile, int AOptions, const QString& AComment = QString()) {
    // OP_TYPE is fixed at 1 in the statement, so five values are bound for six columns, in the
    // order of the column list.
    Exec(QStringLiteral("INSERT INTO ") + Table("QLQ_EXECUTE") +
             QStringLiteral(" (QLQ_ID, QLQ_NAME, OP_TYPE, OP_NAME, OP_COMMENT, OP_OPT) VALUES (?, ?, 1, ?, ?, ?)"),
         {AID, AFile, QStringLiteral("Op %1").arg(AID), AComment, AOptions});
    // One layer row goes with the execution, so a deletion can be checked in both tables.
    Exec(QStringLiteral("INSERT INTO ") + Table("QLQ_LAYER") + QStringLiteral(" (QLQ_ID, LOCID) VALUES (?, 1)"), {AID});
  }
  // A project definition item of an execution, named AName.
  TGClass_PrjDefItem* Definition(const QString& AName) {
    // The item is added to the project's collection in memory and then inserted into the database.
    // Tests read both sides: the form's list and the names in SYS_PRJDEFS.
    auto* item = AddItemOf<TGClass_PrjDefItem>(Items());
    item->SetObj_Ident(Db->QUERY_GetFirstFreeID());
    item->SetObj_Desc(QStringLiteral("QLQEXEC"));
    item->SetObj_Name(AName);
    Db->QUERY_HandleData(tecmd_insert, QStringLiteral("P00001"), item, nullptr);
    return item;
  }
  TGClass_PrjDefItems* Items() { return Project->GetProjekt()->ProjectQueries(); }
  QString Table(const char* AName) { return Db->QXODatabase()->QXO_GetSchemaPrefixTabName(QLatin1String(AName)); }
  void Exec(const QString& ASQL, const QVariantList& AValues) {
    // A failed ASSERT returns from Exec only. The calling test goes on with the failure recorded,
    // so a later mismatch may just follow from a row that was not written.
    QSqlQuery q(Db->QXODatabase()->NativeFDConnection());
    ASSERT_TRUE(q.prepare(ASQL)) << q.lastError().text().toStdString();
    for (const QVariant& v : AValues) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
  // Returns one column as strings in the order of the table's own values. The Latin-1 copy of the
  // name lives until the whole expression ends, which is long enough for Table.
  QStringList Listed(const QString& ATable, const char* AColumn) {
    return Values(*Db, QStringLiteral("SELECT %1 FROM ").arg(QLatin1String(AColumn)) + Table(ATable.toLatin1().constData()) +
                           QStringLiteral(" ORDER BY 1"));
  }
  // "caption:image" of every list item, by caption.
  static QStringList Shown(TMeth_QLQ_Manager& AForm) {
    QStringList out;
    for (int i = 0; i < AForm.QLQList->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = AForm.QLQList->topLevelItem(i);
      out << item->text(0) + u':' + QString::number(TMeth_QLQ_Manager::ItemImage(item));
    }
    // Sorting the finished strings makes the comparison independent of the order in the list. It
    // is a text order, so "x5:93" comes after "6:91".
    out.sort();
    return out;
  }
  static auto Form() { return MakeMethodForm<TMeth_QLQ_Manager>(); }
  // The folder and the files in it are removed together with the fixture.
  QTemporaryDir FFiles;
  // This pointer and the two after it are filled by SetUp and belong to the tree; the fixture does
  // not delete them.
  TQOMDB_Project* Project = nullptr;
  TQOMDB_Objects* Folder = nullptr;
  TGClass_Database* Db = nullptr;
};

}  // namespace

TEST_P(LayerQueryManager, EachExecutionShowsItsStateAndANameThatIsNoNumberListsAsPartlyDeleted) {
  const QString saved = File(QStringLiteral("Saved.QLQ"), 46000.0);
  const QString gone = IncludeTrailingPathDelimiter(FFiles.path()) + QStringLiteral("Gone.QLQ");
  Execution(1, gone, 1);   // a single condition: present without a file
  Execution(2, saved, 0);  // the file was saved after the execution
  Execution(3, gone, 0);   // no definition
  Execution(6, saved, 2);  // a cancelled run
  // Six definitions meet four executions: "4" has no rows, and "x5" cannot be turned into an id at
  // all.
  for (const char* name : {"1", "2", "3", "4", "x5", "6"}) Definition(QLatin1String(name));
  auto form = Form();
  EXPECT_FALSE(form->LoadQOMClass(Project)) << "only an objects folder";
  ASSERT_TRUE(form->LoadQOMClass(Folder));
  // The activation handler is called by hand, before the list is read.
  form->FormActivate();
  // Option 1 gives image 90 although its file is missing. Executions 2 and 6, both on the saved
  // file, give 91, the missing file of 3 gives 92, and the two definitions without rows give 93.
  EXPECT_EQ(Shown(*form), (QStringList{"1:90", "2:91", "3:92", "4:93", "6:91", "x5:93"}));
  // Nothing is selected yet; making an item current is what enables the button.
  EXPECT_FALSE(form->BTDelete->isEnabled());
  form->QLQList->setCurrentItem(form->QLQList->topLevelItem(1));
  EXPECT_TRUE(form->BTDelete->isEnabled());
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_layer_query_manager")).isEmpty());
}

TEST_P(LayerQueryManager, DeletingAnExecutionRemovesItsRowsItsDefinitionAndItsResultQuery) {
  const QString saved = File(QStringLiteral("Saved.QLQ"), 46000.0);
  // Option 1 keeps both executions at image 90 even though the file's stamp is later than the
  // execution, as the lists below show.
  Execution(2, saved, 1, QStringLiteral("Sands"));
  Execution(3, saved, 1, QStringLiteral("Clays"));
  Definition(QStringLiteral("2"));
  Definition(QStringLiteral("3"));
  Definition(QStringLiteral("4"));  // its rows are gone already
  TGClass_PrjDefItem* result =
      Db->QUERY_AddQuery(0, 0, QStringLiteral("Sands [2]"), QStringLiteral("P00001"), Items());
  // The result query is tied to execution 2 by its name alone: the comment "Sands" followed by the
  // id in brackets. Nothing else set up here links them.
  ASSERT_NE(Folder->AddLocQueryKnoten(result, 13), nullptr);
  auto form = Form();
  ASSERT_TRUE(form->LoadQOMClass(Folder));
  form->FormActivate();
  // Selects by caption, since the position in the list is not part of the test. A caption that is
  // not found leaves the selection as it was.
  auto select = [&](const QString& ACaption) {
    for (int i = 0; i < form->QLQList->topLevelItemCount(); ++i)
      if (form->QLQList->topLevelItem(i)->text(0) == ACaption) form->QLQList->setCurrentItem(form->QLQList->topLevelItem(i));
  };
  // No keeps everything.
  select(QStringLiteral("2"));
  // The answer is queued first because click() runs the handler, question included, before it
  // returns.
  FDialogs->Answers << mrNo;
  form->BTDelete->click();
  // ASSERT, because the next line reads the first entry.
  ASSERT_EQ(FDialogs->Asked.size(), 1);
  EXPECT_EQ(FDialogs->Asked[0].Text, ResStr(4421).replace(QStringLiteral("%s"), QStringLiteral("2")));
  EXPECT_EQ(Listed(QStringLiteral("QLQ_EXECUTE"), "QLQ_ID"), (QStringList{"2", "3"}));
  // Yes: its rows, its definition and the result query with its node go; the others stay.
  FDialogs->Answers << mrYes;
  // After No the item is still selected, so the second click concerns execution 2 again.
  form->BTDelete->click();
  EXPECT_EQ(Listed(QStringLiteral("QLQ_EXECUTE"), "QLQ_ID"), QStringList{"3"});
  EXPECT_EQ(Listed(QStringLiteral("QLQ_LAYER"), "QLQ_ID"), QStringList{"3"});
  EXPECT_EQ(Values(*Db, QStringLiteral("SELECT OBJ_NAME FROM ") + Table("SYS_PRJDEFS") + QStringLiteral(" ORDER BY 1")),
            (QStringList{"3", "4"}));
  for (TQOM_Elementar* n : Folder->ChildNodes()) EXPECT_NE(n->GetUserClassName(), QStringLiteral("Sands [2]"));
  EXPECT_EQ(Shown(*form), (QStringList{"3:90", "4:93"}));
  // An execution whose rows are gone still loses its item.
  select(QStringLiteral("4"));
  // The list has changed since the last selection, so "4" was picked anew. It has a definition but
  // no rows to delete.
  FDialogs->Answers << mrYes;
  form->BTDelete->click();
  EXPECT_EQ(Shown(*form), QStringList{"3:90"});
  EXPECT_EQ(Values(*Db, QStringLiteral("SELECT OBJ_NAME FROM ") + Table("SYS_PRJDEFS")), QStringList{"3"});
}

// The project's objects folder offers the manager once the database keeps layer-query
// tables, and the object manager's button of it opens the form on the folder.
TEST_P(LayerQueryManager, TheObjectsFolderOffersTheManagerWhereTheTablesAre) {
  ASSERT_TRUE(Db->HasLayerQueryTables());
  // Builds the method list that the two lookups below read.
  Folder->GetMethodList();
  EXPECT_TRUE(Folder->HasMethodInList(CWT_QLQManager));
  const TQ3_Method* m = Folder->MethodList()->FindMethod(CWT_QLQManager);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->MethodImage, 84);
  // The object manager works on a tree of its own, so the project and the folder are looked up
  // again in it instead of using the fixture's Folder.
  TQOMDB_Database* db = OpenObjectManager();
  ASSERT_NE(db, nullptr);
  db->TreeViewUI_ExpandNode(false);
  // The tables are prepared before the folder is selected, because the button is offered only
  // where they exist.
  db->Database()->LAYERQUERIES_PrepareTables(tddl_CheckOrCreate);
  TQOMDB_Project* alpha = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  alpha->TreeViewUI_ExpandNode(false);
  TQOMDB_Objects* folder = alpha->GetLocationsNode();
  ASSERT_NE(folder, nullptr);
  folder->TreeViewUI_SelectNode();
  QAction* action = nullptr;
  // An action carries its method's id as data, which finds the button without relying on its text
  // or position.
  for (QAction* a : FManager->MethodBar()->actions())
    if (a->data().toInt() == int(CWT_QLQManager)) action = a;
  ASSERT_NE(action, nullptr) << "the folder's button";
  action->trigger();
  // No event loop runs in the test, so posted events are delivered by hand before the open form is
  // looked for.
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
  EXPECT_NE(qobject_cast<TMeth_QLQ_Manager*>(ActiveMethods().FindActiveMethodForm(CWT_QLQManager)), nullptr);
  // The manager and its open form go before TearDown frees the global layer queries.
  FManager.reset();
}

// googletest expands this when it starts, so the TEST_P that follows below runs on these servers
// too.
INSTANTIATE_TEST_SUITE_P(Servers, LayerQueryManager, QUARLO_NAVIGATION_SERVERS);

TEST_P(LayerQueryManager, ExecuteAgainDeletesTheStoredResultAfterItsQuestionAndKeepsTheItem) {
  const QString saved = File(QStringLiteral("Saved.QLQ"), 46000.0);
  Execution(2, saved, 1, QStringLiteral("Sands"));
  Execution(3, saved, 1, QStringLiteral("Clays"));
  Definition(QStringLiteral("2"));
  Definition(QStringLiteral("3"));
  auto form = Form();
  ASSERT_TRUE(form->LoadQOMClass(Folder));
  form->FormActivate();
  // isHidden asks for the button's own state; isVisible would be false for any button of a form
  // that is not shown.
  EXPECT_TRUE(form->BTRefresh->isHidden()) << "the button stays hidden";
  EXPECT_EQ(form->BTRefresh->text(), ResStr(4428));
  // The handler is called directly because the button is hidden.
  form->BTRefreshClick();
  EXPECT_TRUE(FDialogs->Asked.isEmpty()) << "nothing selected, nothing asked";
  for (int i = 0; i < form->QLQList->topLevelItemCount(); ++i)
    if (form->QLQList->topLevelItem(i)->text(0) == QStringLiteral("2"))
      form->QLQList->setCurrentItem(form->QLQList->topLevelItem(i));
  EXPECT_TRUE(form->BTRefresh->isEnabled());
  FDialogs->Answers << mrNo;
  form->BTRefreshClick();
  ASSERT_EQ(FDialogs->Asked.size(), 1);
  const QString question = ResStr(4429);
  EXPECT_TRUE(question.contains(QStringLiteral("'%s'"))) << question.toStdString();
  EXPECT_TRUE(FDialogs->AskedText(QString(question).replace(QStringLiteral("%s"), QStringLiteral("2"))))
      << FDialogs->Asked[0].Text.toStdString();
  EXPECT_EQ(FDialogs->Asked[0].Caption, ResStr(1732));
  EXPECT_EQ(Listed(QStringLiteral("QLQ_EXECUTE"), "QLQ_ID"), (QStringList{"2", "3"})) << "No keeps the result";
  FDialogs->Answers << mrYes;
  // Unlike deleting, this removes the rows and leaves the definition, so item 2 turns from image
  // 90 to 93 instead of leaving the list.
  form->BTRefreshClick();
  EXPECT_EQ(Listed(QStringLiteral("QLQ_EXECUTE"), "QLQ_ID"), QStringList{"3"});
  EXPECT_EQ(Listed(QStringLiteral("QLQ_LAYER"), "QLQ_ID"), QStringList{"3"});
  EXPECT_EQ(Values(*Db, QStringLiteral("SELECT OBJ_NAME FROM ") + Table("SYS_PRJDEFS") + QStringLiteral(" ORDER BY 1")),
            (QStringList{"2", "3"}))
      << "the definitions stay";
  EXPECT_EQ(Shown(*form), (QStringList{"2:93", "3:90"})) << "the list shows the rows as they are now";
}

// Uses no fixture and no database, so it loads the string resources itself.
TEST(LayerQueryManagerTexts, TheExecuteAgainQuestionHasAnEnglishAndAGermanText) {
  LoadAllStringResources();
  const TResourceLanguage before = UserLanguage;
  QStringList texts;
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    UserLanguage = language;
    texts << ResStr(4429);
  }
  // UserLanguage is global; it is put back so that later tests read their texts in the language
  // they expect.
  UserLanguage = before;
  for (const QString& text : texts) EXPECT_EQ(text.count(QStringLiteral("%s")), 1) << text.toStdString();
  // Equal texts would mean that one language merely repeats the other.
  EXPECT_NE(texts[0], texts[1]);
}
