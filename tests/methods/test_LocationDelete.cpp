// Deleting objects from the live tree: one object after its question with code 5 sent before
// anything goes, write-protected objects refused or skipped (2619 with their number), the
// second question when objects hold measurement values, a query not executed; pictures of
// both forms.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "MethodsTestSupport.h"
#include "methods/Meth_LocationDelete.h"
#include "methods/MethodsHostCommands.h"
#include "project/TG_ObjectDetails.h"
#include "support/TestPictures.h"
#include "support/DialogButtons.h"

namespace {
// Drives the one-object and the all-objects delete form against a live database, on the servers
// named at the end. SetUp hangs an observer on the host commands that notes what is sent and how
// many rows P00001 has when the delete command arrives; TearDown takes it off again. A test shows
// the tree, makes a form through Form(), hands it a node with LoadQOMClass, queues the dialog
// answers and starts the deletion. The outcome is then read from the registry rows, the nodes left
// in the tree and the texts FDialogs has collected.
class LocationDelete : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    // A skip in the base SetUp does not end this method by itself, so without the return the
    // observer would be installed for a test that never runs.
    if (IsSkipped()) return;
    HostCommandObserver() = [this](quint32 ACode, qint32, bool ASync) {
      Commands.append({ACode, ASync});
      // Counted inside the callback, because after the deletion the moment can no longer be
      // observed. The count is for P00001, whichever project the command concerns.
      if (ACode == HCM_BeforeObjectDelete) RowsAtCode5 = Rows(QStringLiteral("P00001"));
    };
  }
  void TearDown() override {
    // The observer holds a pointer to this fixture, so it has to go before the fixture does.
    HostCommandObserver() = {};
    MethodsTest::TearDown();
  }
  // The deleter calls Finalize before delete, so a form is also wound up when an ASSERT leaves the
  // test early.
  template <class F>
  std::unique_ptr<F, void (*)(F*)> Form() {
    auto form = std::unique_ptr<F, void (*)(F*)>(new F, [](F* f) {
      f->Finalize();
      delete f;
    });
    form->Initialize();
    return form;
  }
  int Rows(const QString& APrj) { return RegistryRows(APrj); }
  // The all-objects query of P00002 after AProtected write-protected and ANormal other
  // objects were added to it.
  TQOMDB_ObjectQuery* Beta(int ANormal, int AProtected) {
    TGClass_Database* db = Databases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    // The protected objects come first: Beta(6, 3) gives N0 to N2 the protection value 2 and N3 to
    // N8 the value 0, with ids 10 to 18. The temporary behind constData() lives until the call to
    // Location ends, so the pointer must not be kept beyond it.
    for (int i = 0; i < ANormal + AProtected; ++i)
      Location(db, "P00002", 10 + i, QStringLiteral("N%1").arg(i).toLatin1().constData(), "BOHRUNG",
               i < AProtected ? 2 : 0);
    db->QuarloClose();
    Databases()->RemoveAllProjects();
    // The tree is built only now, after the new rows are written and their connection is closed.
    ShowTree();
    return AllObjects(OpenProject(QStringLiteral("P00002")));
  }
  struct TCommand {
    quint32 Code;
    bool Sync;
  };
  QList<TCommand> Commands;
  // -1 means the delete command never came, which a count of 0 rows could not tell apart.
  int RowsAtCode5 = -1;
};

TEST_P(LocationDelete, OneObjectGoesAfterCode5WasSentAndAProtectedOneIsRefused) {
  {
    TGClass_Database* db = Databases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    Location(db, "P00001", 4, "Locked", "BOHRUNG", 2);
    db->QuarloClose();
    Databases()->RemoveAllProjects();
  }
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->ObjectNodes().size(), 4);
  TQOMDB_Object* beta = all->ObjectNodes().at(1);
  // Marks Beta as holding measurement values without writing any. That is why the first line of
  // the form is enabled below while the second stays disabled.
  LiveNode()->Database()->ObjectDetailsMeasurements()->AddINVID(beta->INV_ID());
  auto form = Form<TMethLocationDelete>();
  // Only an object node.
  EXPECT_FALSE(form->LoadQOMClass(all));
  ASSERT_TRUE(form->LoadQOMClass(beta));
  EXPECT_EQ(form->LocName->text(), QStringLiteral("Beta"));
  EXPECT_EQ(form->Image1, 229);
  EXPECT_TRUE(form->LL1->isEnabled());
  EXPECT_EQ(form->LL1->text(), ResStr(2441) + QStringLiteral(" (") + ResStr(2977) + QStringLiteral(")"));
  EXPECT_EQ(form->Image2, 234);
  EXPECT_FALSE(form->LL2->isEnabled());
  EXPECT_EQ(form->LL2->text(), ResStr(2980));
  EXPECT_EQ(form->ButtonOK->text(), ResStr(1729));
  // Cancel is the default button, so Enter alone does not delete.
  EXPECT_TRUE(form->ButtonCancel->isDefault());
  // Starts as false, so that the true expected below must have been set by the call.
  bool focus = false;
  form->ExecuteModalOK(focus);
  EXPECT_TRUE(focus);
  ASSERT_EQ(Commands.size(), 1);
  EXPECT_EQ(Commands[0].Code, HCM_BeforeObjectDelete);
  EXPECT_TRUE(Commands[0].Sync);
  // Code 5 came while the object was still there.
  EXPECT_EQ(RowsAtCode5, 4);
  EXPECT_EQ(Rows(QStringLiteral("P00001")), 3);
  QStringList left;
  // Reads the same query node without loading it again: the deleted object's node must have left
  // the list too. Locked thereby moves from index 3 to index 2, the index used below.
  for (TQOMDB_Object* o : all->ObjectNodes()) left << o->GetUserClassName();
  EXPECT_EQ(left, QStringList({"Alpha", "Gamma", "Locked"}));
  // A write-protected object: 2618, refused.
  auto again = Form<TMethLocationDelete>();
  // The refusal comes on loading, before any OK. One dialog in the record also shows that deleting
  // Beta through ExecuteModalOK asked nothing.
  EXPECT_FALSE(again->LoadQOMClass(all->ObjectNodes().at(2)));
  ASSERT_EQ(FDialogs->Asked.size(), 1);
  EXPECT_EQ(FDialogs->Asked.last().Text.simplified(), ResStr(2618).simplified());
  EXPECT_EQ(FDialogs->Asked.last().Caption, ResStr(2331));
}

TEST_P(LocationDelete, TheRightsOfTheMomentDecideNotThoseOfTheOpenedForm) {
  ShowTree();
  TQOMDB_ObjectQuery* all = AllObjects(OpenProject(QStringLiteral("P00001")));
  ASSERT_NE(all, nullptr);
  auto form = Form<TMethLocationDelete>();
  ASSERT_TRUE(form->LoadQOMClass(all->ObjectNodes().at(0)));
  auto everything = Form<TMethLocationDeleteAll>();
  // Both forms accept their nodes while deleting is still allowed, so a later refusal can only
  // come from a check made at OK.
  ASSERT_TRUE(everything->LoadQOMClass(all));
  // The project becomes read-only while the forms are open.
  TGClass_Database* db = LiveNode()->Database();
  // Sets the option on the project parameters of the open database, the same database the forms
  // work with; the next line makes sure that the right is really gone.
  db->GetProjectList()->FindProjectParams(QStringLiteral("P00001"))->SetOption(prjopt_IsReadOnly, true);
  ASSERT_FALSE(db->PROJECT_CanDeleteObjects(QStringLiteral("P00001")));
  bool focus = false;
  form->ExecuteModalOK(focus);
  EXPECT_TRUE(Commands.isEmpty()) << "nothing sent, nothing deleted";
  FDialogs->Answers = {mrYes};
  PressOK(*everything, everything->ButtonOK);
  EXPECT_EQ(Rows(QStringLiteral("P00001")), 3);
  EXPECT_EQ(FDialogs->Asked.last().Text.simplified(), ResStr(2618).simplified());
}

TEST_P(LocationDelete, AllObjectsGoAfterOneQuestionWhenNoneHoldsData) {
  // Two added objects and the one P00002 already has make three.
  TQOMDB_ObjectQuery* all = Beta(2, 0);
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->ObjectNodes().size(), 3);
  auto form = Form<TMethLocationDeleteAll>();
  ASSERT_TRUE(form->LoadQOMClass(all));
  // One answer is enough: with no measurement values there is no second question.
  FDialogs->Answers = {mrYes};
  PressOK(*form, form->ButtonOK);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(FDialogs->Asked.size(), 1);
  EXPECT_EQ(Rows(QStringLiteral("P00002")), 0);
  EXPECT_TRUE(all->ObjectNodes().isEmpty());
  // The other project keeps its objects.
  EXPECT_EQ(Rows(QStringLiteral("P00001")), 3);
}

TEST_P(LocationDelete, ThreeProtectedOfTenAreSkippedAndCounted) {
  // Six normal and three protected objects join the unprotected one already there: ten in all, of
  // which seven go and three stay.
  TQOMDB_ObjectQuery* all = Beta(6, 3);
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->ObjectNodes().size(), 10);
  auto form = Form<TMethLocationDeleteAll>();
  ASSERT_TRUE(form->LoadQOMClass(all));
  FDialogs->Answers = {mrYes};
  PressOK(*form, form->ButtonOK);
  EXPECT_EQ(form->Skipped, 3);
  EXPECT_EQ(Rows(QStringLiteral("P00002")), 3);
  // The question and the closing message with the number of skipped objects.
  ASSERT_EQ(FDialogs->Asked.size(), 2);
  EXPECT_EQ(FDialogs->Asked.last().Text.simplified(), ResStr(2619).replace(QStringLiteral("%d"), "3").simplified());
  EXPECT_EQ(FDialogs->Asked.last().Caption, ResStr(2448));
}

TEST_P(LocationDelete, NoToTheSecondQuestionDeletesNothing) {
  TQOMDB_ObjectQuery* all = Beta(2, 0);
  ASSERT_NE(all, nullptr);
  // A single object with values among the three is enough to bring up the second question.
  LiveNode()->Database()->ObjectDetailsMeasurements()->AddINVID(all->ObjectNodes().at(0)->INV_ID());
  auto form = Form<TMethLocationDeleteAll>();
  ASSERT_TRUE(form->LoadQOMClass(all));
  // The answers are used in the order of the questions: Yes to the first, No to the second.
  FDialogs->Answers = {mrYes, mrNo};
  PressOK(*form, form->ButtonOK);
  ASSERT_EQ(FDialogs->Asked.size(), 2);
  EXPECT_TRUE(FDialogs->Asked.last().Text.contains(
      ResStr(2906).replace(QStringLiteral("%d"), "1").replace(QStringLiteral("%s"), ResStr(2441))));
  EXPECT_EQ(FDialogs->Asked.last().DlgType, mtConfirmation);
  // 0 is not Accepted: the form has not closed with OK and is used again below.
  EXPECT_EQ(form->result(), 0);
  EXPECT_EQ(Rows(QStringLiteral("P00002")), 3);
  // No to the first question: nothing either.
  FDialogs->Answers = {mrNo};
  PressOK(*form, form->ButtonOK);
  // Asked keeps growing over both runs: two questions before and one now, so the second question
  // was not reached this time.
  EXPECT_EQ(FDialogs->Asked.size(), 3);
  EXPECT_EQ(Rows(QStringLiteral("P00002")), 3);
}

TEST_P(LocationDelete, AQueryNotExecutedClosesWithOKAndDeletesNothing) {
  TQOMDB_ObjectQuery* all = Beta(1, 0);
  ASSERT_NE(all, nullptr);
  // The flag is cleared after Beta has expanded the node, so the object nodes are there although
  // the query counts as not executed.
  if (TGClass_GQQuery* q = all->GetObjectQuery()) q->Executed = false;
  // The expansion of the handler runs no query again on a node already expanded.
  auto form = Form<TMethLocationDeleteAll>();
  ASSERT_TRUE(form->LoadQOMClass(all));
  FDialogs->Answers = {mrYes};
  PressOK(*form, form->ButtonOK);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // The one added object and the one already there.
  EXPECT_EQ(Rows(QStringLiteral("P00002")), 2);
}

TEST_P(LocationDelete, PicturesOfBothForms) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "pictures are made on SQLite";
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    // Set before the forms are made, as their texts are taken from the resources of this language.
    UserLanguage = language;
    const QString suffix = language == gstr_german ? QStringLiteral("_de") : QString();
    auto one = Form<TMethLocationDelete>();
    // No tree is shown and no node is loaded; the name and the query text come from the form's
    // help mode.
    one->SetHelpCtrlClassMode(true);
    EXPECT_EQ(one->LocName->text(), QStringLiteral("B 01"));
    EXPECT_FALSE(SaveTestPicture(*one, QStringLiteral("methods_location_delete") + suffix).isEmpty());
    auto all = Form<TMethLocationDeleteAll>();
    all->SetHelpCtrlClassMode(true);
    EXPECT_EQ(all->QueryName->text(), ResStr(2316));
    EXPECT_FALSE(SaveTestPicture(*all, QStringLiteral("methods_location_delete_all") + suffix).isEmpty());
  }
  // UserLanguage outlives the test, and without the reset the tests that follow would run in
  // German. The checks in the loop are EXPECTs, so a failure there still reaches this line.
  UserLanguage = gstr_english;
}

INSTANTIATE_TEST_SUITE_P(Servers, LocationDelete, QUARLO_NAVIGATION_SERVERS);
}  // namespace
