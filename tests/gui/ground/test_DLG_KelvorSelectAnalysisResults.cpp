/*
 * Checks the dialog in which a user picks analysis results for a generator, fed from a result list
 * held in memory. The fixture prepares three results, two of them already chosen, and a dialog
 * that points to them. Some tests call Fill on that dialog and read its tree; others let the
 * program open a dialog of its own, which a modal runner set beforehand receives, checks and
 * closes with a button. Either way the outcome is read from the generator's collection. Runner,
 * result list and result choice are global settings, so they are taken back when a test ends.
 */
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <memory>

#include "ground/analysis/AnalysisTestSupport.h"
#include "ground/analysis/TG_KelvorResultList.h"
#include "gui/ground/DLG_KelvorSelectAnalysisResults.h"
#include "support/ProgressDouble.h"
#include "support/TestPictures.h"
#include "ui/GFRM_Collection.h"
#include "ui/QuarloImages.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloModalRun.h"

namespace {

// Answers from its public fields, which a test fills or reads directly. AskedTypes holds the types
// of the latest ResultRows call, as each call overwrites it; a project without an entry in Rows,
// such as P2, gets an empty list.
class TMemoryResultList : public IKelvorResultList {
 public:
  QList<TKelvorProjectEntry> ProjectList;
  QMap<QString, QList<TKelvorResultListRow>> Rows;
  QStringList AskedTypes;
  QString DatabaseName() override { return QStringLiteral("Harbour site"); }
  QList<TKelvorProjectEntry> Projects() override { return ProjectList; }
  QList<TKelvorResultListRow> ResultRows(const QString& ProjectID, const QStringList& TypeGUIDs) override {
    AskedTypes = TypeGUIDs;
    return Rows.value(ProjectID);
  }
};

const QString TypeB = QStringLiteral("{B0000000-0000-0000-0000-000000000001}");

// Dialog keeps plain pointers to List and Analysis, so both have to outlive it. The base SetUp
// runs first, since the definitions and the generator are made with its helpers.
class KelvorSelectAnalysisResults : public KelvorAnalysisTest {
 protected:
  void SetUp() override {
    KelvorAnalysisTest::SetUp();
    Definition("{B0000000-0000-0000-0000-000000000001}", "Bearing capacity");
    List.ProjectList = {{QStringLiteral("P1"), QStringLiteral("Pier north")}, {QStringLiteral("P2"), QStringLiteral("Empty")}};
    // Two generators with the same name and different inventory ids.
    List.Rows[QStringLiteral("P1")] = {
        {QStringLiteral("7"), QStringLiteral("LONGNAME"), TypeB, QStringLiteral("Run A / V1"), Guid(1)},
        {QStringLiteral("7"), QStringLiteral("LONGNAME"), TypeB, QStringLiteral("Run A / V2"), Guid(2)},
        {QStringLiteral("8"), QStringLiteral("LONGNAME"), TypeB, QStringLiteral("Run B / V1"), Guid(3)}};
    Location->TypeDescriptor = QStringLiteral("Q1GRPANL");
    Analysis = NewGenerator();
    // Results 1 and 3 are chosen beforehand, one from each inventory id; 2 stays free, so tests
    // can see both checked and unchecked entries.
    for (int n : {1, 3}) {
      auto* r = AddItemOf<TGClass_KelvorO_Analyse_ExeResult>(Analysis->GetPostProcExeResults());
      r->SetResultAnalysisGUID(Guid(n));
    }
    Dialog = std::make_unique<TDlgKelvorSelectAnalysisResults>();
    Dialog->Results = &List;
    Dialog->AnalyseExecute = Analysis;
    // Lower case on purpose of the check in the first test: the project is listed as "P1" and must
    // still be found as the current one.
    Dialog->CurrentProjectID = QStringLiteral("p1");
  }
  void TearDown() override {
    // The runner goes first, because it may hold references to local variables of the test that
    // has just ended. The dialog follows before the base class is taken down.
    SetQuarloModalRunner(nullptr);
    Dialog.reset();
    KelvorAnalysisTest::TearDown();
  }
  QTreeWidgetItem* Project(int I) { return Dialog->AnalysisResultsView->topLevelItem(0)->child(I); }
  // Walks the three levels below the first project in the order of the tree, so leaves 0, 1 and 2
  // stand for Guid(1), Guid(2) and Guid(3).
  QList<QTreeWidgetItem*> Leaves() {
    QList<QTreeWidgetItem*> leaves;
    QTreeWidgetItem* p = Project(0);
    for (int g = 0; g < p->childCount(); ++g)
      for (int t = 0; t < p->child(g)->childCount(); ++t)
        for (int r = 0; r < p->child(g)->child(t)->childCount(); ++r) leaves << p->child(g)->child(t)->child(r);
    return leaves;
  }
  // The program's result choice installed over List, uninstalled at the end of the scope; the
  // generator gets an analysis "Consolidation" that asks for results of TypeB.
  struct TInstalledSelection {
    ~TInstalledSelection() {
      SetKelvorResultSelection({});
      SetKelvorResultList(nullptr);
    }
  };
  // The caller has to keep the returned object in a variable. If it were dropped, its destructor
  // would run at once and take the result choice and the list away before the test uses them.
  [[nodiscard]] TInstalledSelection InstallWithAConsolidation() {
    InstallKelvorResultSelection();
    SetKelvorResultList(&List);
    TGClass_Kelvor_Analyse* type = Definition("{C0000000-0000-0000-0000-000000000001}", "Consolidation");
    AddItemOf<TGClass_Kelvor_Analyse_ExeResultType>(type->ExeResultTypes())->SetResultAnalysisTypeGUID(TypeB);
    AddAnalysis(Analysis->GetKelvorO_Analyses(), "{C0000000-0000-0000-0000-000000000001}");
    // Built directly in the caller's variable, so the destructor runs once, at the end of the
    // caller's scope.
    return {};
  }
  // Lists the generator's collection in its own order, so the tests compare the order as well as
  // the members.
  QStringList ChosenGuids() {
    QStringList list;
    for (auto* r : Analysis->GetPostProcExeResults()->Results()) list << r->ResultAnalysisGUID();
    return list;
  }

  TMemoryResultList List;
  TGClass_KelvorO_AnalyseExecute* Analysis = nullptr;
  std::unique_ptr<TDlgKelvorSelectAnalysisResults> Dialog;
};

}  // namespace

TEST_F(KelvorSelectAnalysisResults, ResultsAreGroupedByProjectGeneratorAndTypeWithTheChosenOnesChecked) {
  Dialog->Fill();
  QTreeWidgetItem* root = Dialog->AnalysisResultsView->topLevelItem(0);
  EXPECT_EQ(root->text(0), QStringLiteral("Harbour site"));
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(Project(1)->childCount(), 0);  // a project without results
  EXPECT_EQ(Dialog->CurrentProjectNode, Project(0));
  ASSERT_EQ(Project(0)->childCount(), 2);  // the same LONGNAME, two INVIDs
  EXPECT_EQ(Project(0)->child(0)->child(0)->text(0), QStringLiteral("Bearing capacity"));
  // The type node is the check group; the results below it carry the check marks.
  EXPECT_TRUE(Dialog->AnalysisResultsView->IsCheckGroup(Project(0)->child(0)->child(0)));
  const QList<QTreeWidgetItem*> leaves = Leaves();
  ASSERT_EQ(leaves.size(), 3);
  EXPECT_TRUE(Dialog->AnalysisResultsView->IsChecked(leaves[0]));
  EXPECT_FALSE(Dialog->AnalysisResultsView->IsChecked(leaves[1]));
  EXPECT_TRUE(Dialog->AnalysisResultsView->IsChecked(leaves[2]));
  EXPECT_TRUE(Dialog->ButtonOK->isEnabled());
  EXPECT_EQ(Dialog->DatabaseResults->CountSelected(), 2);
  EXPECT_TRUE(List.AskedTypes.isEmpty());  // no post-processing result types: every type
  EXPECT_FALSE(SaveTestPicture(*Dialog, QStringLiteral("DlgKelvorSelectAnalysisResults")).isEmpty());
}

TEST_F(KelvorSelectAnalysisResults, UncheckingAllDisablesOkAndCancelKeepsTheEarlierChoice) {
  SetQuarloModalRunner([](QDialog& D) {
    auto& dlg = static_cast<TDlgKelvorSelectAnalysisResults&>(D);
    // A result has no children and at least three ancestors. The depth is needed because the
    // project "Empty" has no children either, but just the database above it.
    QList<QTreeWidgetItem*> all;
    for (QTreeWidgetItemIterator it(dlg.AnalysisResultsView); *it; ++it)
      if ((*it)->childCount() == 0 && (*it)->parent() && (*it)->parent()->parent() && (*it)->parent()->parent()->parent())
        all << *it;
    for (QTreeWidgetItem* leaf : all) dlg.AnalysisResultsView->SetChecked(leaf, false);
    EXPECT_FALSE(dlg.ButtonOK->isEnabled());
    dlg.ButtonCancel->click();
    return D.result();
  });
  // This call opens a dialog of its own and returns when the runner does. Nothing was checked at
  // Cancel, yet the choice stays 1 and 3: unchecking alone does not touch the collection.
  EXPECT_FALSE(ShowSelectAnalysisResults(List, QStringLiteral("P1"), Analysis));
  EXPECT_EQ(ChosenGuids(), (QStringList{Guid(1), Guid(3)}));
}

TEST_F(KelvorSelectAnalysisResults, OkTakesTheCheckedResults) {
  Dialog->Fill();
  const QList<QTreeWidgetItem*> leaves = Leaves();
  // The choice 1 and 3 loses 1 and gains 2, so OK must both remove and add to arrive at 2 and 3.
  Dialog->AnalysisResultsView->SetChecked(leaves[0], false);
  Dialog->AnalysisResultsView->SetChecked(leaves[1], true);
  Dialog->ButtonOK->click();
  EXPECT_EQ(Dialog->result(), QDialog::Accepted);
  EXPECT_EQ(ChosenGuids(), (QStringList{Guid(2), Guid(3)}));
}

TEST_F(KelvorSelectAnalysisResults, ThePleaseWaitWindowCountsTheProjectsAndItsCancelStopsTheListing) {
  // Made before Fill, so that the listing reports to it and its counters can be read afterwards.
  TProgressDouble progress;
  Dialog->Fill();
  EXPECT_EQ(progress.Starts, 1);
  EXPECT_EQ(progress.Stops, 1);
  EXPECT_EQ(progress.CaptionID, 1997);
  EXPECT_EQ(progress.MaxValue, 3);  // two projects + 1
  EXPECT_TRUE(progress.Opts & qxaOpt_AllowCancel);
  EXPECT_EQ(progress.Texts, (QStringList{QStringLiteral("Pier north"), QStringLiteral("Empty")}));
  // The second Fill is cancelled after one project. One child under the database shows that the
  // listing stopped, and also that the two projects of the first Fill were cleared; the wait
  // window is closed on this way too, hence two stops.
  progress.CancelAfter = 1;
  Dialog->Fill();
  EXPECT_EQ(Dialog->AnalysisResultsView->topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(progress.Stops, 2);
}

// The add command of the analysis's results collection opens the installed dialog.
TEST_F(KelvorSelectAnalysisResults, TheAddCommandOfTheResultsCollectionOpensTheDialog) {
  const TInstalledSelection installed = InstallWithAConsolidation();
  QString shownProject;
  SetQuarloModalRunner([&](QDialog& D) {
    auto& dlg = static_cast<TDlgKelvorSelectAnalysisResults&>(D);
    shownProject = dlg.CurrentProjectID;
    // Another way to tell the results: an entry without children whose parent is a check group.
    const QList<QTreeWidgetItem*> leaves = [&] {
      QList<QTreeWidgetItem*> list;
      for (QTreeWidgetItemIterator it(dlg.AnalysisResultsView); *it; ++it)
        if ((*it)->parent() && dlg.AnalysisResultsView->IsCheckGroup((*it)->parent()) && (*it)->childCount() == 0)
          list << *it;
      return list;
    }();
    EXPECT_EQ(leaves.size(), 3);
    for (QTreeWidgetItem* leaf : leaves) dlg.AnalysisResultsView->SetChecked(leaf, true);
    dlg.ButtonOK->click();
    return D.result();
  });
  EXPECT_TRUE(Analysis->GetPostProcExeResults()->DoUserDlgNewCollectionItems(QPoint()));
  // The project comes from the analysis, not from the list, which knows just P1 and P2. The
  // results are offered all the same, as the three leaves show.
  EXPECT_EQ(shownProject, QStringLiteral("AB12CD"));
  // The installed analysis "Consolidation" asks for TypeB, and that limit reaches the list;
  // without such an analysis the types asked for are empty.
  EXPECT_EQ(List.AskedTypes, QStringList{TypeB});
  EXPECT_EQ(ChosenGuids(), (QStringList{Guid(1), Guid(2), Guid(3)}));
}

// The collection frame of the chosen results offers Add, Delete, Up and Down; its Add button
// opens the dialog, whose choice the frame then lists.
TEST_F(KelvorSelectAnalysisResults, TheResultsCollectionFrameAddButtonOpensTheDialog) {
  const TInstalledSelection installed = InstallWithAConsolidation();
  CreateGlobalImages();
  const QList<TGClass_KelvorO_Analyse_ExeResult*> chosen = Analysis->GetPostProcExeResults()->Results();
  // SetUp gave the chosen results a GUID but no name. Position 1 holds Guid(3), which is "Run B /
  // V1" in the list.
  chosen[0]->SetResultAnalysisName(QStringLiteral("Run A / V1"));
  chosen[1]->SetResultAnalysisName(QStringLiteral("Run B / V1"));
  TGFRM_Collection frame(nullptr);
  frame.SetPropertyClassObject(Analysis->GetPostProcExeResults(), nullptr);
  frame.SetupEdits();
  // The frame is not shown on the screen, so isVisible would be false for each button. isVisibleTo
  // asks whether the button would appear if its panel did.
  for (TCollectionButton b : {cb_Add, cb_Delete, cb_Up, cb_Down})
    EXPECT_TRUE(frame.Button(b)->isVisibleTo(frame.PNBt)) << b;
  for (TCollectionButton b : {cb_Insert, cb_Duplicate, cb_Work})
    EXPECT_FALSE(frame.Button(b)->isVisibleTo(frame.PNBt)) << b;
  EXPECT_EQ(frame.SeriesView->Count(), 2);
  frame.resize(360, 260);
  EXPECT_FALSE(SaveTestPicture(frame, QStringLiteral("frame-kelvor-chosen-results")).isEmpty());
  int shown = 0;
  SetQuarloModalRunner([&](QDialog& D) {
    ++shown;
    auto& dlg = static_cast<TDlgKelvorSelectAnalysisResults&>(D);
    for (QTreeWidgetItemIterator it(dlg.AnalysisResultsView); *it; ++it)
      if ((*it)->parent() && dlg.AnalysisResultsView->IsCheckGroup((*it)->parent()) && (*it)->childCount() == 0)
        dlg.AnalysisResultsView->SetChecked(*it, true);
    dlg.ButtonOK->click();
    return D.result();
  });
  // The click runs the whole dialog through the runner before it returns, so the lines below
  // already see the new choice: one dialog shown, and the frame's list grown from 2 to 3.
  frame.SB_Add->click();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(ChosenGuids(), (QStringList{Guid(1), Guid(2), Guid(3)}));
  EXPECT_EQ(frame.SeriesView->Count(), 3);
}
