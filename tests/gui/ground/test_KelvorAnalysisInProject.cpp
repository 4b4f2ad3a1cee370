// Analysis objects of a project database loaded as the program loads objects, with nothing
// installed for them: they find their database and project through the object that carries
// them. The results collection frame's Add button lists the project's results, the choice
// lists hold the project's ground models and foundations, and a generator deleted through the
// object data access takes its results with it.
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include "../../objectdata/DBDataObjectLiveFixture.h"
#include "base/FormatSettings.h"
#include "ground/analysis/AnalysisClasses.h"
#include "ground/analysis/TG_KelvorAnalyseExecute.h"
#include "ground/analysis/TG_KelvorObjectData.h"
#include "ground/analysis/TG_KelvorResultList.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorFoundations.h"
#include "ground/description/TG_KelvorGroundMass.h"
#include "gui/ground/DLG_KelvorSelectAnalysisResults.h"
#include "support/TestPictures.h"
#include "ui/GFRM_Collection.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace {

// Pads N in decimal to twelve digits, so Guid(100) is {ABCDEF00-0000-0000-0000-000000000100}.
// Setup and expectations name an object by the same small number, so every object needs a number
// of its own.
QString Guid(int N) { return QStringLiteral("{ABCDEF00-0000-0000-0000-%1}").arg(N, 12, 10, QLatin1Char('0')); }

// The same text stands in the configuration's analysis type, in the analyses of the stored objects
// and in ANTYPEGUID of the two results. Only this equality ties them together.
const char* const TypeBearing = "{B0000000-0000-0000-0000-000000000001}";
const char* const TypeConsolidation = "{C0000000-0000-0000-0000-000000000001}";
// The columns of Q1GROOPT. Add names the same five in its row, without the suffix, so a change
// here has to be made there too.
const QStringList kGeneral{"OBJECTGUID", "PARENTGUID", "OBJECTOPT:N", "ANTYPEGUID", "RESOBJNAME"};

// Stores six objects in project AB0001 for every test: SetUp builds the configuration first, then
// writes the objects through Add. The tests read them back with LoadAnalysis, so what they see has
// gone through the database. TearDown takes back the process-wide hooks and the configuration.
class KelvorAnalysisInProject : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    // A skip in the base SetUp leaves only that function, so it has to be asked for here. Without
    // the check the lines below would go on without a usable database.
    if (IsSkipped()) return;
    RegisterGroundDescriptionClasses();
    RegisterAnalysisClasses();
    SetFormatSettings(TFormatSettings::English());
    const QStringList names{QStringLiteral("Pier north"), QStringLiteral("Quay wall")};
    // value(i) gives an empty name past the second project instead of reading beyond the list. The
    // first name is the one the dialog test expects for AB0001.
    for (int i = 0; i < FDB->ProjectList()->Projects().size(); ++i)
      FDB->ProjectList()->Projects()[i]->SetPrjName(names.value(i));
    TGClass_Kelvor_Config* config = CreateKelvorConfiguration();
    auto* bearing = AddItemOf<TGClass_Kelvor_Analyse>(config->GetKelvor_Analyses());
    bearing->SetGUID(QString::fromLatin1(TypeBearing));
    bearing->SetName(QStringLiteral("Bearing capacity"));
    // The post-processing analysis type asks for results of the bearing capacity.
    auto* consolidation = AddItemOf<TGClass_Kelvor_Analyse>(config->GetKelvor_Analyses());
    consolidation->SetGUID(QString::fromLatin1(TypeConsolidation));
    consolidation->SetName(QStringLiteral("Consolidation"));
    AddItemOf<TGClass_Kelvor_Analyse_ExeResultType>(consolidation->ExeResultTypes())
        ->SetResultAnalysisTypeGUID(QString::fromLatin1(TypeBearing));
    // Each type has a table of its own name for the class data, and all four share Q1GROOPT. That
    // is why Add can write the general row without looking at the type.
    for (const char* type : {"Q1GRANLY", "Q1GRPANL", "Q1GRGRM", "Q1GRACTN"})
      Type(type, {{type, 1, {"GCLASSDATA:B"}, LiveClassDataOption}, {"Q1GROOPT", 1, kGeneral}});
    // The generator 1 (GUID 100) of AB0001 with its two results 2 and 3 of the bearing
    // capacity; a ground model 4, a foundation 5, and the post-processing analysis 6.
    TQuarloPtr<TGClass_KelvorO_AnalyseExecute> generator = TGClass_KelvorO_AnalyseExecute::CreateRoot();
    generator->SetGUID(Guid(100));
    generator->SetName(QStringLiteral("Pile run"));
    // It combines the ground model and the foundation below, which both cover its analysis.
    const QString bearingType = QString::fromLatin1(TypeBearing);
    // The analysis carries the GUID of its type, not one of its own. Ground model 500 and
    // foundation 600 get the same one, which makes them fit this generator.
    AddItemOf<TGClass_KelvorO_Analyse>(generator->GetKelvorO_Analyses())->SetGUID(bearingType);
    // The stored choice names its objects by GUID only; 500 and 600 are given to the model and the
    // foundation further down and must stay in step with them.
    generator->SetGroundMassGUIDs(Guid(500));
    generator->SetActionGUIDs(Guid(600));
    Add("Q1GRANLY", 1, QStringLiteral("Pile run"), 100, QString(), 1, generator.get());
    // A result hangs on its generator through the parent GUID alone, here Guid(100), and has no
    // class data. The dialog lists it by the last argument, V1, and not by its long name.
    Add("Q1GRANLY", 2, QStringLiteral("Pile run / V1"), 201, Guid(100), 2, nullptr, QString::fromLatin1(TypeBearing),
        QStringLiteral("V1"));
    Add("Q1GRANLY", 3, QStringLiteral("Pile run / V2"), 202, Guid(100), 2, nullptr, QString::fromLatin1(TypeBearing),
        QStringLiteral("V2"));
    TQuarloPtr<TGClass_KelvorO_GroundMass> model = TGClass_KelvorO_GroundMass::CreateRoot();
    model->SetGUID(Guid(500));
    AddItemOf<TGClass_KelvorO_Analyse>(model->GetKelvorO_Analyses())->SetGUID(bearingType);
    Add("Q1GRGRM", 4, QStringLiteral("Harbour model"), 500, QString(), 1, model.get());
    TQuarloPtr<TGClass_KelvorO_Foundation> foundation = TGClass_KelvorO_Foundation::CreateRoot();
    foundation->SetGUID(Guid(600));
    AddItemOf<TGClass_KelvorO_Analyse>(foundation->GetKelvorO_Analyses())->SetGUID(bearingType);
    Add("Q1GRACTN", 5, QStringLiteral("Bored pile"), 600, QString(), 1, foundation.get());
    TQuarloPtr<TGClass_KelvorO_AnalyseExecute> post = TGClass_KelvorO_AnalyseExecute::CreateRoot();
    post->SetGUID(Guid(700));
    post->SetName(QStringLiteral("Settlement"));
    // The consolidation type asks for bearing capacity results, so results 2 and 3 are the ones
    // object 6 can choose from.
    AddItemOf<TGClass_KelvorO_Analyse>(post->GetKelvorO_Analyses())->SetGUID(QString::fromLatin1(TypeConsolidation));
    Add("Q1GRPANL", 6, QStringLiteral("Settlement"), 700, QString(), 1, post.get());
  }
  void TearDown() override {
    // The runner set by a test captures that test's locals by reference, so it must not outlive
    // the test. TearDown also runs after a skipped SetUp, when none of this was set.
    SetQuarloModalRunner(nullptr);
    SetKelvorResultSelection({});
    // The loaded objects go first, while the configuration and the database they were made with
    // still exist.
    Objects.clear();
    FreeKelvorConfiguration();
    LiveObjectDataTest::TearDown();
  }
  // Writes one stored object: its register entry, its general row and, if given, its class data.
  // AGuid is a number for Guid(), while AParent is already a whole GUID, or null for an object
  // without a parent. AKind is 1 for the objects that stand alone and 2 for the two results.
  void Add(const char* AType, int AID, const QString& ALongName, int AGuid, const QString& AParent, int AKind,
           TG_Quarlo* AClassData = nullptr, const QString& AAnalysisType = QString(),
           const QString& AResultName = QString()) {
    const QString project = QStringLiteral("AB0001");
    Register(project, AType, AID, ALongName);
    // Names and values belong together by position. Object 2 gets OBJECTGUID ending in 201,
    // PARENTGUID ending in 100, OBJECTOPT 2, the bearing type and V1.
    Row("Q1GROOPT", project, AID,
        {QStringLiteral("OBJECTGUID"), QStringLiteral("PARENTGUID"), QStringLiteral("OBJECTOPT"),
         QStringLiteral("ANTYPEGUID"), QStringLiteral("RESOBJNAME")},
        {Guid(AGuid), AParent, AKind, AAnalysisType, AResultName});
    // The class data is only read here; it stays with the caller's root object, which is gone
    // after SetUp.
    if (AClassData) ClassData(AType, project, AID, *AClassData);
  }
  // The analysis of the stored object, loaded as the program loads an object of the project
  // (kept until the end of the test).
  TGClass_KelvorO_AnalyseExecute* LoadAnalysis(int AID) {
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(FDB);
    Access->OBJECT_LoadData(*FDB, *object, QStringLiteral("AB0001"), AID);
    TGClass_Table* table = object->GENDATA_GetQuarloClassTable();
    // A missing table and class data of another class both end as null, which the tests assert on
    // before they use the analysis.
    auto* analysis = dynamic_cast<TGClass_KelvorO_AnalyseExecute*>(table ? table->TableClassData() : nullptr);
    // The analysis is part of the object, so the raw pointer returned is good only as long as the
    // object is held here.
    Objects.push_back(std::move(object));
    return analysis;
  }
  // Reads the register by SQL, past the object data access that the delete test checks. The order
  // by LOCID makes the list comparable as a whole, and a failed query adds a failure and returns
  // an empty list.
  QStringList Registered() {
    QSqlQuery q(Link().NativeFDConnection());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT LOCID FROM ") + Table(QStringLiteral("LOCREG")) +
                       QStringLiteral(" ORDER BY LOCID")))
        << q.lastError().text().toStdString();
    QStringList ids;
    while (q.next()) ids << q.value(0).toString();
    return ids;
  }

  std::vector<TQuarloPtr<TGClass_QuarloObject>> Objects;
};

// The leaves of the dialog's tree: the results under their check groups.
QList<QTreeWidgetItem*> ResultLeaves(TDlgKelvorSelectAnalysisResults& ADialog) {
  QList<QTreeWidgetItem*> leaves;
  // The iterator walks the tree from top to bottom, so the leaves come in the order shown. The
  // parent is tested first because a top-level item has none.
  for (QTreeWidgetItemIterator it(ADialog.AnalysisResultsView); *it; ++it)
    if ((*it)->parent() && ADialog.AnalysisResultsView->IsCheckGroup((*it)->parent()) && (*it)->childCount() == 0)
      leaves << *it;
  return leaves;
}

TEST_P(KelvorAnalysisInProject, TheResultsFrameAddButtonListsTheProjectsResults) {
  TGClass_KelvorO_AnalyseExecute* analysis = LoadAnalysis(6);
  ASSERT_NE(analysis, nullptr);
  // Holds the precondition of the test: loading left no object data installed, so the frame has to
  // reach the database through the analysis itself.
  ASSERT_EQ(KelvorObjectData(), nullptr) << "nothing installed for the object";
  // Without this the Add button would not lead to the results dialog; TearDown resets it with an
  // empty selection.
  InstallKelvorResultSelection();
  CreateGlobalImages();
  TGFRM_Collection frame(nullptr);
  frame.SetPropertyClassObject(analysis->GetPostProcExeResults(), nullptr);
  frame.SetupEdits();
  EXPECT_EQ(frame.SeriesView->Count(), 0);
  QStringList listed;
  QString database;
  QStringList projects;
  int shown = 0;
  // Stands in for the user while the dialog is modal. It runs inside the click on SB_Add, so the
  // captured locals are alive and filled once click() returns. The cast relies on the results
  // dialog being the one that opens.
  SetQuarloModalRunner([&](QDialog& D) {
    ++shown;
    auto& dlg = static_cast<TDlgKelvorSelectAnalysisResults&>(D);
    database = dlg.AnalysisResultsView->topLevelItem(0)->text(0);
    // The texts are copied while the dialog is at hand. Without a current project node the second
    // one is empty, so the comparison fails instead of the test crashing.
    projects = {dlg.AnalysisResultsView->topLevelItem(0)->child(0)->text(0),
                dlg.CurrentProjectNode ? dlg.CurrentProjectNode->text(0) : QString()};
    for (QTreeWidgetItem* leaf : ResultLeaves(dlg)) {
      listed << leaf->text(0);
      dlg.AnalysisResultsView->SetChecked(leaf, true);
    }
    dlg.resize(520, 420);
    EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("DlgKelvorSelectAnalysisResults-project")).isEmpty());
    // OK is clicked before the return because D.result() holds its outcome only afterwards, and
    // that value is what the caller gets as the dialog's answer.
    dlg.ButtonOK->click();
    return D.result();
  });
  frame.SB_Add->click();
  // Stops here if no dialog came up, since the values compared below would never have been filled.
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(database, FDB->DatabaseName());
  // The object's own project, marked as the current one.
  EXPECT_EQ(projects, (QStringList{QStringLiteral("Pier north"), QStringLiteral("Pier north")}));
  EXPECT_EQ(listed, (QStringList{QStringLiteral("V1"), QStringLiteral("V2")}));
  QStringList chosen;
  for (TGClass_KelvorO_Analyse_ExeResult* r : analysis->GetPostProcExeResults()->Results())
    chosen << r->ResultAnalysisGUID();
  // What is stored are the GUIDs of the results, 201 and 202, in the order listed, and not the
  // GUID of their analysis type.
  EXPECT_EQ(chosen, (QStringList{Guid(201), Guid(202)}));
  EXPECT_EQ(frame.SeriesView->Count(), 2);
  EXPECT_EQ(KelvorObjectData(), nullptr) << "the object's database stays installed only while it is used";
}

TEST_P(KelvorAnalysisInProject, TheChoiceListsHoldTheProjectsGroundModelsAndFoundations) {
  TGClass_KelvorO_AnalyseExecute* generator = LoadAnalysis(1);
  ASSERT_NE(generator, nullptr);
  // Generic, because the lists hold different classes that share only GUID().
  const auto guids = [](const auto& AItems) {
    QStringList out;
    for (const auto& i : AItems) out << i->GUID();
    return out;
  };
  EXPECT_EQ(guids(generator->GetPossibleGroundMassGUIDs()), QStringList{Guid(500)});
  EXPECT_EQ(guids(generator->GetPossibleFoundationGUIDs()), QStringList{Guid(600)});
  // The stored choice stays (a list without the database's objects would drop it).
  EXPECT_EQ(generator->GroundMassGUIDs(), Guid(500));
  // The generator stores just the text of Guid(600); getting a foundation back shows that it was
  // looked up in the project.
  EXPECT_EQ(guids(generator->GetCurrentFoundationGUIDs()), QStringList{Guid(600)});
  // Nothing in the generator's class data names its results, so the answer has to come from the
  // rows whose parent GUID is 100.
  EXPECT_TRUE(generator->HasAnalysisResults());
  EXPECT_EQ(KelvorObjectData(), nullptr);
}

TEST_P(KelvorAnalysisInProject, AGeneratorDeletedTakesItsResultsWithIt) {
  // Objects 2 and 3 are tied to object 1 by their parent GUID and go with it. The ground model 4
  // and the foundation 5 are only referred to by the generator and stay.
  Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 1, 0);
  EXPECT_EQ(Registered(), (QStringList{"4", "5", "6"}));
  EXPECT_EQ(KelvorObjectData(), nullptr);
}

// The tests run once for each server listed. The last argument puts the server's name into the
// test name, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Servers, KelvorAnalysisInProject, ::testing::Values(TTestServer::SQLite),
                         [](const ::testing::TestParamInfo<TTestServer>& i) { return TestServerName(i.param); });

}  // namespace
