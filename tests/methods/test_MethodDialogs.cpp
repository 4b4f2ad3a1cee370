// The two dialogs of object creation. The linked investigation on the live servers: the
// investigation type as a bound pattern ("???" no filter, anything but three of A-Z, 0-9
// refused), the excluded object 0 leaving out only objects with LOCID 0, the choice taken
// over as the first 16 characters of its INVID. The foundation template: a type without
// foundations is a leaf that keeps OK disabled, a project foundation of an unconfigured type
// is left out, the choice is copied into the configuration. Pictures of both.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>

#include "MethodsTestSupport.h"
#include "base/EXT_EXC.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_KelvorAnalyses.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorFoundations.h"
#include "methods/DLG_BaseEdit_LinkInvId.h"
#include "methods/Dlg_SelectKelvorTemplate.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "support/TestPictures.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"
#include "support/DialogButtons.h"
#include "support/UserClick.h"
#include "ui/QuarloModalRun.h"

namespace {
// A left click on a radio button's indicator, posted and delivered by the event loop: only
// the indicator and the text answer to a click, not the rest of the row.
void ClickRadioAsUser(QRadioButton* AButton) {
  QStyleOptionButton option;
  option.initFrom(AButton);
  const QPoint at = AButton->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, AButton).center();
  const QPointF global = QPointF(AButton->mapToGlobal(at));
  QCoreApplication::postEvent(AButton, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(AButton, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
  QCoreApplication::processEvents();
}

class LinkedInvestigation : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    if (IsSkipped()) return;
    TGClass_Database* db = Databases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    // Objects with a type part "BKB" (characters 11 to 13) and one with LOCID 0.
    for (auto [id, name, invid] : {std::tuple{5, "Kappa", "P000010005BKB000"}, {6, "Lambda", "P000010006BKB001"},
                                   {7, "My", "P000010007GWM000"}}) {
      db->QXODatabase()->ExecuteSQL(
          QStringLiteral("INSERT INTO QUARLO_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, LONGNAME, SHORTNAME, OPT_PARAM) "
                         "VALUES ('P00001', %1, 'BOHRUNG', '%2', '%3', '%3', 0)")
              .arg(id)
              .arg(QLatin1String(invid), QLatin1String(name)));
    }
    Location(db, "P00002", 0, "Zero", "BOHRUNG");
    db->QuarloClose();
    Databases()->RemoveAllProjects();
    ShowTree();
    LiveNode()->TreeViewUI_ExpandNode(false);
  }
  QStringList Rows(TDlgSelLInv& ADlg) {
    QStringList out;
    for (int i = 0; i < ADlg.DescView->topLevelItemCount(); ++i)
      out << ADlg.DescView->topLevelItem(i)->text(0) + u' ' + ADlg.DescView->topLevelItem(i)->text(1);
    return out;
  }
};

TEST_P(LinkedInvestigation, TheTypeFiltersByABoundPatternAndTheExcludedObjectIsLeftOut) {
  TDlgSelLInv dlg;
  dlg.ADatabase = LiveNode()->Database();
  dlg.SetTexts(nullptr);
  // No choice at the start: the list is empty.
  EXPECT_EQ(dlg.DescView->topLevelItemCount(), 0);
  EXPECT_EQ(dlg.RGChoices[0]->text(), ResStr(2226));
  struct TCase {
    const char* Type;
    qint32 Excluded;
    int Count;
    const char* First;
  };
  // Seven objects in all: Alpha, Beta, Gamma (P00001 1-3), Kappa, Lambda, My, Delta (P00002
  // 1) and Zero (P00002 0).
  for (const TCase& c : {TCase{"???", -1, 8, "Alpha [P000010001000000]"}, TCase{"", -1, 8, "Alpha [P000010001000000]"},
                         TCase{"BKB", -1, 2, "Kappa [P000010005BKB000]"}, TCase{"GWM", -1, 1, "My [P000010007GWM000]"},
                         TCase{"???", 0, 7, "Alpha [P000010001000000]"}, TCase{"BKB", 5, 1, "Lambda [P000010006BKB001]"},
                         TCase{"XYZ", -1, 0, ""}}) {
    dlg.AnInvT = QLatin1String(c.Type);
    dlg.ASVZLocID = c.Excluded;
    dlg.RGInvTypeClick(0);
    const QStringList rows = Rows(dlg);
    EXPECT_EQ(rows.size(), c.Count) << c.Type << " " << c.Excluded;
    EXPECT_EQ(rows.value(0), QLatin1String(c.First)) << c.Type << " " << c.Excluded;
    if (c.Excluded == 0) { EXPECT_FALSE(rows.join(u'|').contains(QStringLiteral("Zero"))); }
  }
  // Anything but three of A-Z and 0-9 is refused, whatever it holds.
  for (const char* bad : {"BK", "BKBX", "bkb", "B'%", "%%%", "' OR 1=1 --"}) {
    dlg.AnInvT = QLatin1String(bad);
    try {
      dlg.RGInvTypeClick(0);
      ADD_FAILURE() << bad;
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 20168) << bad;
    }
    EXPECT_EQ(dlg.DescView->topLevelItemCount(), 0) << bad;
  }
}

TEST_P(LinkedInvestigation, SamplePointsComeWithTheirObjectAndTheChoiceIsTakenOver) {
  TGClass_Database* db = LiveNode()->Database();
  db->QXODatabase()->ExecuteSQL(
      QStringLiteral("INSERT INTO QUARLO_LOC_PRBREG (PRJ_ID, LOCID, INVID, INVNAME) VALUES "
                     "('P00001', 5, 'P000010005BKB002', 'Sample 1')"));
  TDlgSelLInv dlg;
  dlg.ADatabase = db;
  dlg.AnInvT = QStringLiteral("BKB");
  dlg.ASVZLocID = 0;
  dlg.RGInvTypeClick(1);
  ASSERT_EQ(Rows(dlg), QStringList{"Kappa - Sample 1 [P000010005BKB002]"});
  // The filters' table has none.
  dlg.RGInvTypeClick(2);
  EXPECT_EQ(dlg.DescView->topLevelItemCount(), 0);
  dlg.RGInvTypeClick(1);
  // Without a selected row a click on OK does nothing.
  dlg.ButtonOK->click();
  EXPECT_EQ(dlg.result(), 0);
  dlg.DescView->setCurrentItem(dlg.DescView->topLevelItem(0));
  PressOK(dlg, dlg.ButtonOK);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.SelInv, QStringLiteral("P000010005BKB002"));
  EXPECT_EQ(dlg.SelInvT, QStringLiteral("Kappa - Sample 1"));
  if (GetParam() == TTestServer::SQLite) {
    dlg.RGChoices[1]->setChecked(true);
    EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("methods_linked_investigation")).isEmpty());
  }
}

// A project stored with a short id ("AB12") beside those of six: its objects and sample
// points of the type asked for are listed with the others of that type when the user chooses
// the kind, and the one clicked is taken over whole.
TEST_P(LinkedInvestigation, AShortIdProjectsInvestigationsOfTheTypeAreListedAndTakenOver) {
  TGClass_Database* db = LiveNode()->Database();
  auto project = TGClass_ProjectParams::CreateRoot();
  project->SetPrjID(QLatin1String(kShortID));
  project->SetPrjName(QStringLiteral("Short project"));
  project->SetPrjAuthor(QStringLiteral("Me"));
  project->SetPrjDatabaseName(db->DatabaseName());
  project->SetPrjGUID(QStringLiteral("{AB120000-1111-2222-3333-444444444444}"));
  db->PRJMAN_HandleProjectParams(tecmd_insert, *project);
  for (auto [id, name, invid] : {std::tuple{2, "Ny", "AB120002BKB000"}, {3, "Xi", "AB120003GWM000"},
                                 {4, "Omikron", "AB120004000BKB"}}) {
    db->QXODatabase()->ExecuteSQL(
        QStringLiteral("INSERT INTO QUARLO_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, LONGNAME, SHORTNAME, OPT_PARAM) "
                       "VALUES ('AB12', %1, 'BOHRUNG', '%2', '%3', '%3', 0)")
            .arg(id)
            .arg(QLatin1String(invid), QLatin1String(name)));
  }
  db->QXODatabase()->ExecuteSQL(
      QStringLiteral("INSERT INTO QUARLO_LOC_PRBREG (PRJ_ID, LOCID, INVID, INVNAME) VALUES "
                     "('AB12', 2, 'AB120002BKB002', 'Sample S'), ('P00001', 5, 'P000010005BKB002', 'Sample 1')"));
  struct TChoice {
    int Choice;
    QStringList Rows;
  };
  // "Omikron" holds "BKB" in the place of its sub number, not of its type.
  const TChoice choices[] = {
      {0, {"Kappa [P000010005BKB000]", "Lambda [P000010006BKB001]", "Ny [AB120002BKB000]"}},
      {1, {"Kappa - Sample 1 [P000010005BKB002]", "Ny - Sample S [AB120002BKB002]"}},
      {2, {}},
      {0, {"Kappa [P000010005BKB000]", "Lambda [P000010006BKB001]", "Ny [AB120002BKB000]"}},
  };
  // The link structure names the investigation and its kind in its fifth and sixth fields.
  auto link = TGClass_TableStructure::CreateRoot();
  for (const char* f : {"PRJ_ID", "LOCID", "RECID", "INVID"}) link->FieldDefs()->AddTextFieldDef(QLatin1String(f), 16);
  link->FieldDefs()->AddTextFieldDef(QStringLiteral("LINKINV"), 16, QStringLiteral("Drilling core"));
  link->FieldDefs()->AddTextFieldDef(QStringLiteral("LINKTYPE"), 16, QStringLiteral("Core store"));
  bool ran = false;
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto* dlg = qobject_cast<TDlgSelLInv*>(&ADialog);
    if (!dlg) return int(QDialog::Rejected);
    ran = true;
    dlg->show();
    EXPECT_EQ(dlg->DescView->topLevelItemCount(), 0) << "no kind chosen yet";
    EXPECT_EQ(dlg->LBText->text(), QStringLiteral("Assign the Drilling core to Core store"));
    for (const TChoice& c : choices) {
      ClickRadioAsUser(dlg->RGChoices[c.Choice]);
      EXPECT_TRUE(dlg->RGChoices[c.Choice]->isChecked());
      EXPECT_EQ(Rows(*dlg), c.Rows) << "choice " << c.Choice;
    }
    QTreeWidgetItem* ny = nullptr;
    for (int i = 0; i < dlg->DescView->topLevelItemCount(); ++i)
      if (dlg->DescView->topLevelItem(i)->text(0) == QStringLiteral("Ny")) ny = dlg->DescView->topLevelItem(i);
    if (!ny) return int(QDialog::Rejected);
    ClickNodeAsUser(dlg->DescView, ny);
    EXPECT_EQ(dlg->DescView->currentItem(), ny);
    if (GetParam() == TTestServer::SQLite) {
      EXPECT_FALSE(SaveTestPicture(*dlg, QStringLiteral("methods_linked_investigation_short_id")).isEmpty());
    }
    ClickAsUser(dlg->ButtonOK);
    return dlg->result();
  });
  QString invid, name;
  const bool chosen = ExecuteSelectLinkedInvestigation(db, link.get(), -1, QStringLiteral("BKB"), invid, name);
  SetQuarloModalRunner({});
  EXPECT_TRUE(ran);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(invid, QStringLiteral("AB120002BKB000"));
  EXPECT_EQ(name, QStringLiteral("Ny"));
}

INSTANTIATE_TEST_SUITE_P(Servers, LinkedInvestigation, QUARLO_NAVIGATION_SERVERS);

class KelvorTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Config = CreateKelvorConfiguration();
    auto* c = AddItemOf<TGClass_Kelvor_FoundationClass>(Config->GetKelvor_FoundationClasses());
    c->SetName(QStringLiteral("Shallow"));
    Spud = AddItemOf<TGClass_Kelvor_FoundationType>(c->FoundationTypes());
    Spud->SetGUID(QStringLiteral("{SPUD}"));
    Spud->SetName(QStringLiteral("Spudcan"));
    auto* f = AddItemOf<TGClass_KelvorO_Foundation>(Spud->PreDefinedFoundationsNeeded());
    f->SetName(QStringLiteral("Standard spudcan"));
    auto* empty = AddItemOf<TGClass_Kelvor_FoundationType>(c->FoundationTypes());
    empty->SetGUID(QStringLiteral("{EMPTY}"));
    empty->SetName(QStringLiteral("Footing"));
    auto* off = AddItemOf<TGClass_Kelvor_FoundationClass>(Config->GetKelvor_FoundationClasses());
    off->SetName(QStringLiteral("Inactive"));
    off->SetIsActive(false);
  }
  void TearDown() override { FreeKelvorConfiguration(); }
  static QStringList Tree(QTreeWidgetItem* AItem, int ADepth = 0) {
    QStringList out{QString(ADepth * 2, u' ') + AItem->text(0)};
    for (int i = 0; i < AItem->childCount(); ++i) out << Tree(AItem->child(i), ADepth + 1);
    return out;
  }
  TGClass_Kelvor_Config* Config = nullptr;
  TGClass_Kelvor_FoundationType* Spud = nullptr;
};

TEST_F(KelvorTemplate, ProjectFoundationsJoinTheirTypesAndOnlyAFoundationEnablesOK) {
  TDlgSelectKelvorTemplate dlg(Config);
  dlg.Descriptor = KelvorFoundationObjectType;
  EXPECT_EQ(dlg.windowTitle(), ResStr(4078) + u':');
  // The project's foundations: one of the configured type, one of a type nobody configured.
  TQuarloPtr<TG_Quarlo> stored = TG_Quarlo::CreateRoot();
  auto known = TGClass_KelvorO_Foundation::CreateRoot();
  known->SetName(QStringLiteral("Project spudcan"));
  known->SetFoundationTypeGUID(QStringLiteral("{SPUD}"));
  auto unknown = TGClass_KelvorO_Foundation::CreateRoot();
  unknown->SetName(QStringLiteral("Stray"));
  unknown->SetFoundationTypeGUID(QStringLiteral("{NOBODY}"));
  stored->AddClassCopyToCollection(known.get());
  stored->AddClassCopyToCollection(unknown.get());
  dlg.FillTemplates(stored.get());
  ASSERT_EQ(dlg.TVTemplates->topLevelItemCount(), 1);
  QTreeWidgetItem* root = dlg.TVTemplates->topLevelItem(0);
  EXPECT_TRUE(root->isExpanded());
  const QStringList tree = Tree(root).mid(1);
  EXPECT_EQ(tree, QStringList({"  Shallow", "    Spudcan", "      Standard spudcan", "      Project spudcan",
                               "    Footing"}));
  // The configuration keeps its one predefined foundation.
  EXPECT_EQ(Spud->PreDefinedFoundations()->Foundations().size(), 1);
  QTreeWidgetItem* footing = root->child(0)->child(1);
  EXPECT_EQ(footing->childCount(), 0);
  dlg.TVTemplates->setCurrentItem(footing);
  EXPECT_FALSE(dlg.BtOK->isEnabled());
  dlg.BtOK->click();  // a disabled OK takes no click
  EXPECT_EQ(dlg.result(), 0);
  QTreeWidgetItem* project = root->child(0)->child(0)->child(1);
  dlg.TVTemplates->setCurrentItem(project);
  EXPECT_TRUE(dlg.BtOK->isEnabled());
  dlg.TVTemplates->expandAll();
  EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("methods_foundation_template")).isEmpty());
  EXPECT_EQ(PressOK(dlg, dlg.BtOK), QDialog::Accepted);
  EXPECT_EQ(Config->FoundationTemplate()->Name(), QStringLiteral("Project spudcan"));
}

// Another object type lists nothing to choose: OK stays disabled (neither a click nor Enter
// reaches it) and the user leaves by Cancel.
TEST_F(KelvorTemplate, AnotherTypeNeverEnablesOKAndClosesByCancel) {
  TDlgSelectKelvorTemplate dlg(Config);
  dlg.Descriptor = QStringLiteral("BOHRUNG");
  dlg.FormActivate();
  EXPECT_EQ(dlg.TVTemplates->topLevelItemCount(), 0);
  EXPECT_FALSE(dlg.BtOK->isEnabled());
  dlg.BtOK->click();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&dlg, &enter);
  EXPECT_EQ(dlg.result(), 0);
  EXPECT_EQ(PressCancel(dlg, dlg.BTCancel), QDialog::Rejected);
}
}  // namespace
