// Adding objects to a project on the live servers: an empty list keeps OK disabled; a query
// of the destination project is refused, one of another project or directly under a
// database accepted, also as a drop from the tree (its selected node, no pointer in the drag
// data); a second source database gives 5161 and adds nothing; removing all objects forgets
// the source. Picture of the form.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QKeyEvent>
#include <QPushButton>

#include "MethodsTestSupport.h"
#include "exchange/import/TG_QuarloObjectTransfer.h"
#include "methods/Dlg_UseMulti_Protokoll.h"
#include "methods/Meth_ProjectAddObjects.h"
#include "project/TG_ProjectParams.h"
#include "support/TestPictures.h"
#include "base/EXT_INIT.h"
#include "ui/DLG_CbxLink.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloModalRun.h"

namespace {
class ProjectAddObjects : public MethodsTest {
 protected:
  std::unique_ptr<TMethProjectAddObjects, void (*)(TMethProjectAddObjects*)> Form() {
    auto form = std::unique_ptr<TMethProjectAddObjects, void (*)(TMethProjectAddObjects*)>(
        new TMethProjectAddObjects, [](TMethProjectAddObjects* f) {
          f->Finalize();
          delete f;
        });
    form->MIdent = CWT_ProjectAddObj;
    form->Initialize();
    return form;
  }
  // The form shown for project P00001 of the tree, every database opened.
  void ShowFormOnAlpha(TMethProjectAddObjects& AForm) {
    ShowTree();
    OpenAll();
    TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
    ASSERT_NE(alpha, nullptr);
    ASSERT_TRUE(AForm.LoadQOMClass(alpha));
    AForm.show();
  }
  // The item of an option in the form's options tree, by its caption.
  static QTreeWidgetItem* OptionItem(TMethProjectAddObjects& AForm, const TTransferOptionNode* ANode) {
    const QList<QTreeWidgetItem*> found =
        AForm.OptionsTreeList->findItems(ANode->Caption(), Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
  // A user's Space on an option of the tree (false: the option is not shown).
  static bool PressSpaceOnOption(TMethProjectAddObjects& AForm, const TTransferOptionNode* ANode) {
    QTreeWidgetItem* item = OptionItem(AForm, ANode);
    if (!item) return false;
    AForm.OptionsTreeList->setFocus();
    AForm.OptionsTreeList->setCurrentItem(item);
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent e(t, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
      QCoreApplication::sendEvent(AForm.OptionsTreeList, &e);
    }
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
  }
  void AddOther() { AddOtherDatabase("Q00001", "Other", "Omega"); }
  void OpenAll() {
    for (TQOMDB_Database* d : FRoot->DatabaseNodes()) {
      d->TreeViewUI_ExpandNode(false);
      DefineBorehole(d->Database()->ObjectTypeDefinitions());
      d->Database()->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
    }
    DefineBorehole(FLibrary);
  }
};

TEST_P(ProjectAddObjects, OnlyQueriesOfOtherProjectsOrOfADatabaseAreTaken) {
  ShowTree();
  OpenAll();
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  TQOMDB_Project* beta = OpenProject(QStringLiteral("P00002"));
  ASSERT_TRUE(alpha && beta);
  auto form = Form();
  EXPECT_FALSE(form->LoadQOMClass(LiveNode())) << "a project node only";
  ASSERT_TRUE(form->LoadQOMClass(alpha));
  EXPECT_EQ(form->windowTitle(), ResStr(2393) + QStringLiteral(" : Alpha project"));
  EXPECT_EQ(form->LocListView->count(), 0);
  EXPECT_FALSE(form->ButtonOK->isEnabled()) << "an empty list";
  TQOMDB_ObjectQuery* own = AllObjects(alpha);
  TQOMDB_ObjectQuery* other = AllObjects(beta);
  ASSERT_TRUE(own && other);
  EXPECT_FALSE(form->CanAddToProject(own));
  EXPECT_FALSE(form->AddNode(own));
  EXPECT_TRUE(form->CanAddToProject(other));
  // A query of the database itself hangs under no project.
  TQOMDB_ObjectQuery* dbQuery = LiveNode()->PrepareUniqueAddLocation();
  ASSERT_NE(dbQuery, nullptr);
  EXPECT_EQ(dbQuery->GetProjektKnoten(), nullptr);
  EXPECT_TRUE(form->CanAddToProject(dbQuery));
  EXPECT_FALSE(form->CanAddToProject(beta)) << "a project node is no object";
  // A drop takes the tree's selected node, when it offers adding.
  own->TreeViewUI_SelectNode();
  EXPECT_EQ(form->LocListView->DropNode(FView.get()), nullptr);
  other->TreeViewUI_SelectNode();
  EXPECT_EQ(form->LocListView->DropNode(FView.get()), other);
  EXPECT_EQ(form->LocListView->DropNode(form.get()), nullptr) << "only from a navigation tree";
  ASSERT_TRUE(form->AddNode(other));
  EXPECT_EQ(form->LocListView->count(), 1);
  EXPECT_EQ(form->LocListView->item(0)->text(), QStringLiteral("Delta"));
  EXPECT_TRUE(form->ButtonOK->isEnabled());
  if (GetParam() == TTestServer::SQLite) {
    EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_project_add_objects")).isEmpty());
  }
}

// The options are set in the form's tree as a user sets them: Space on "Move" checks it and
// unchecks "Copy" (one of the two), Space on the checked "Move" is refused and shown back.
TEST_P(ProjectAddObjects, TheOptionsTreeSetsTheTransfersOptionsByTheUsersKeys) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the form's options hold no server";
  auto form = Form();
  ASSERT_NO_FATAL_FAILURE(ShowFormOnAlpha(*form));
  TGClass_QuarloObjectTransfer* transfer = form->Transfer();
  const auto itemOf = [&](const TTransferOptionNode* ANode) { return OptionItem(*form, ANode); };
  const auto pressSpaceOn = [&](const TTransferOptionNode* ANode) { return PressSpaceOnOption(*form, ANode); };
  const auto shownChecked = [&](const TTransferOptionNode* ANode) {
    QTreeWidgetItem* item = itemOf(ANode);
    return item && item->checkState(0) == Qt::Checked;
  };
  ASSERT_TRUE(transfer->FOptionNodeCopy->Checked);
  ASSERT_TRUE(pressSpaceOn(transfer->FOptionNodeMove));
  EXPECT_TRUE(transfer->FOptionNodeMove->Checked);
  EXPECT_FALSE(transfer->FOptionNodeCopy->Checked);
  EXPECT_TRUE(shownChecked(transfer->FOptionNodeMove));
  EXPECT_FALSE(shownChecked(transfer->FOptionNodeCopy));
  ASSERT_TRUE(pressSpaceOn(transfer->FOptionNodeMove));
  EXPECT_TRUE(transfer->FOptionNodeMove->Checked);
  EXPECT_TRUE(shownChecked(transfer->FOptionNodeMove)) << "the refused change is shown back";
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_project_add_objects_move")).isEmpty());
}

// The options that follow "Move" and "Copy", set by the user's Space in the form's tree:
// "Move" checks "Measurement values" and "Documents" (also one the user had unchecked) and
// disables both, the transfer then taking both; "Copy" enables them again, as they are.
TEST_P(ProjectAddObjects, MoveAndCopyInTheOptionsTreeSetTheOptionsThatFollowThem) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the form's options hold no server";
  auto form = Form();
  ASSERT_NO_FATAL_FAILURE(ShowFormOnAlpha(*form));
  TGClass_QuarloObjectTransfer* transfer = form->Transfer();
  const auto itemOf = [&](const TTransferOptionNode* ANode) { return OptionItem(*form, ANode); };
  const auto pressSpaceOn = [&](const TTransferOptionNode* ANode) { return PressSpaceOnOption(*form, ANode); };
  // What the tree shows of a node: checked, enabled.
  const auto shown = [&](const TTransferOptionNode* ANode) {
    QTreeWidgetItem* item = itemOf(ANode);
    if (!item) return std::pair{false, false};
    return std::pair{item->checkState(0) == Qt::Checked, bool(item->flags() & Qt::ItemIsEnabled)};
  };
  const struct {
    const char* Step;
    TTransferOptionNode* Pressed;
    bool Move;
    std::pair<bool, bool> Measurements, Documents;  // checked, enabled
  } steps[] = {
      {"Documents unchecked", transfer->FOptionNodeADC, false, {true, true}, {false, true}},
      {"Move", transfer->FOptionNodeMove, true, {true, false}, {true, false}},
      {"Copy", transfer->FOptionNodeCopy, false, {true, true}, {true, true}},
      {"Measurement values unchecked", transfer->FOptionNodeMES, false, {false, true}, {true, true}},
      {"Move again", transfer->FOptionNodeMove, true, {true, false}, {true, false}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Step);
    ASSERT_TRUE(pressSpaceOn(s.Pressed));
    EXPECT_EQ(transfer->ObjectTransferMode() == ObjectTransferMode_Move, s.Move);
    EXPECT_EQ(shown(transfer->FOptionNodeMove).first, s.Move);
    EXPECT_EQ(shown(transfer->FOptionNodeCopy).first, !s.Move);
    EXPECT_EQ(shown(transfer->FOptionNodeMES), s.Measurements);
    EXPECT_EQ(shown(transfer->FOptionNodeADC), s.Documents);
    EXPECT_EQ(transfer->CopyMeasurements(), s.Measurements.first);
    EXPECT_EQ(transfer->CopyDocuments(), s.Documents.first);
  }
}

// The transfer asks the tree through the form: a moved object leaves the source database's
// node, the missing conversion file is offered for download (Yes only takes it).
TEST_P(ProjectAddObjects, TheTransferReachesTheTreeThroughTheForm) {
  ShowTree();
  OpenAll();
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  TQOMDB_ObjectQuery* beta = AllObjects(OpenProject(QStringLiteral("P00002")));
  ASSERT_TRUE(alpha && beta);
  ASSERT_NE(beta->GetLocationNode(QStringLiteral("P00002"), 1), nullptr);
  auto form = Form();
  ASSERT_TRUE(form->LoadQOMClass(alpha));
  IQuarloObjectTransferHost* host = form->Transfer()->Host;
  ASSERT_NE(host, nullptr) << "the form serves the transfer";
  host->ObjectTypeAdded(QStringLiteral("BOHRUNG"));
  host->ObjectDeleted(*LiveNode()->Database(), QStringLiteral("P00002"), 1);
  EXPECT_EQ(beta->GetLocationNode(QStringLiteral("P00002"), 1), nullptr) << "the moved object left its node";
  // The offer is the check-box link dialog: the box starts unchecked, only OK with the box
  // checked takes the download; OK without it or Cancel refuses.
  const QString file = QStringLiteral("/cfg/ABDBSEP3.CNV");
  // The link opens the article the installation's settings name.
  const QString article = QStringLiteral("https://help.example.org/conversion-file");
  RegWriteString(QStringLiteral("System"), QStringLiteral("ConversionFile"), QStringLiteral("HelpLink"), article);
  struct Case {
    bool check;
    bool ok;
  };
  for (const Case c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.check) + " " + std::to_string(c.ok));
    bool shown = false;
    SetQuarloModalRunner([&](QDialog& d) {
      auto* dialog = dynamic_cast<TDlgCbxLink*>(&d);
      if (!dialog) return int(QDialog::Rejected);
      shown = true;
      EXPECT_EQ(dialog->windowTitle(), ResStr(6090));
      EXPECT_TRUE(dialog->Lbl->text().contains(file));
      EXPECT_EQ(dialog->cbx->text(), ResStr(5500));
      EXPECT_EQ(dialog->lbl_Link->text(), ResStr(5499));
      EXPECT_EQ(dialog->FLinkAddress, article);
      EXPECT_FALSE(dialog->cbx->isChecked());
      if (c.check && c.ok) {
        dialog->show();
        EXPECT_FALSE(SaveTestPicture(*dialog, QStringLiteral("methods_conversion_download_offer")).isEmpty());
      }
      if (c.check) dialog->cbx->click();
      if (c.ok) dialog->ButtonOK->click();
      return dialog->result();
    });
    FDialogs->Asked.clear();
    EXPECT_EQ(host->OfferConversionDownload(file), c.check && c.ok);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(FDialogs->Asked.isEmpty());
    SetQuarloModalRunner(nullptr);
  }
}

// What the transfer keeps back is shown after OK: here the objects of a project whose
// objects may not be passed on.
TEST_P(ProjectAddObjects, OKShowsWhatTheTransferRefused) {
  ShowTree();
  OpenAll();
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  TQOMDB_ObjectQuery* beta = AllObjects(OpenProject(QStringLiteral("P00002")));
  ASSERT_TRUE(alpha && beta);
  TGClass_ProjectParams* locked = LiveNode()->Database()->ProjectList()->FindProjectParams(QStringLiteral("P00002"));
  ASSERT_NE(locked, nullptr);
  locked->SetOption(prjopt_NoObjectExport, true);
  auto form = Form();
  ASSERT_TRUE(form->LoadQOMClass(alpha));
  ASSERT_TRUE(form->AddNode(beta));
  ASSERT_TRUE(form->ButtonOK->isEnabled());
  QStringList captions, headings, lines;
  ProtocolDialogShowHook() = [&](TDlgShowProtokoll& ADialog) {
    captions << ADialog.windowTitle();
    headings << ADialog.Label2->text();
    lines << ADialog.Lines();
  };
  form->ButtonOK->click();
  ProtocolDialogShowHook() = {};
  ASSERT_EQ(captions, QStringList{ResStr(2393)});
  EXPECT_EQ(headings.value(0), ResStr(1653).endsWith(u':') ? ResStr(1653) : ResStr(1653) + u':');
  EXPECT_TRUE(lines.join(u'\n').contains(ResStrFmt(2622, {1}))) << lines.join(u'\n').toStdString();
}

// The objects of a project stored with a short id ("AB12") taken into another project of
// the same database and of another one, by adding its all-objects query and OK: the object
// arrives with its general data and document under the destination project's id; the source
// keeps all of its own.
TEST_P(ProjectAddObjects, TheObjectsOfAProjectWithAShortStoredIdArriveWhole) {
  StoreShortProject();
  const bool otherDatabase = GetParam() == TTestServer::SQLite;  // the second database is an SQLite file
  if (otherDatabase) AddOther();
  ShowTree();
  OpenAll();
  for (TQOMDB_Database* d : FRoot->DatabaseNodes()) d->Database()->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  TGClass_Database* live = LiveNode()->Database();
  const QString shortID = QLatin1String(kShortID);
  SaveShortObjectData(*live);
  const QStringList source = ProjectHolds(*live, shortID);
  const QString invid = QStringLiteral("AB120001000000");
  ASSERT_EQ(source, QStringList({"Short project", invid, "Kappa borehole", "1001", invid}));
  struct TCase {
    const char* Database;
    const char* Project;
    QStringList Before;  // the destination's own boreholes: identifiers and names
  };
  QList<TCase> cases{{"LIVE", "P00002", {"P000020001000000", ""}}};
  if (otherDatabase) cases << TCase{"OTHER", "Q00001", {"Q000010001000000", ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Database);
    TQOMDB_Database* db = FRoot->FindDatabaseByName(QLatin1String(c.Database));
    ASSERT_NE(db, nullptr);
    const QString destinationID = QLatin1String(c.Project);
    TQOMDB_Project* destination = db->SearchProjektKnoten(destinationID);
    ASSERT_NE(destination, nullptr);
    destination->TreeViewUI_ExpandNode(false);
    TQOMDB_Project* shortProject = LiveNode()->SearchProjektKnoten(shortID);
    ASSERT_NE(shortProject, nullptr);
    shortProject->TreeViewUI_ExpandNode(false);
    TQOMDB_ObjectQuery* objects = AllObjects(shortProject);
    ASSERT_NE(objects, nullptr);
    auto form = Form();
    ASSERT_TRUE(form->LoadQOMClass(destination));
    ASSERT_TRUE(form->AddNode(objects));
    ASSERT_EQ(form->LocListView->count(), 1);
    EXPECT_EQ(form->LocListView->item(0)->text(), QStringLiteral("Kappa borehole"));
    ASSERT_TRUE(form->ButtonOK->isEnabled());
    ClickAsUser(form->ButtonOK);
    const QString copied = destinationID + QStringLiteral("0002000000");
    const QStringList holds = ProjectHolds(*db->Database(), destinationID);
    EXPECT_EQ(holds.value(1), c.Before.value(0) + u',' + copied);
    EXPECT_EQ(holds.value(2), QStringLiteral("Kappa borehole"));
    EXPECT_EQ(holds.value(3), QStringLiteral("1001"));
    EXPECT_EQ(holds.value(4), copied);
    EXPECT_EQ(ProjectHolds(*live, shortID), source) << "the source stays whole";
  }
}

TEST_P(ProjectAddObjects, ASecondSourceDatabaseIsRefusedUntilTheListIsEmpty) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the second database is an SQLite file";
  AddOther();
  ShowTree();
  OpenAll();
  TQOMDB_Project* alpha = OpenProject(QStringLiteral("P00001"));
  TQOMDB_ObjectQuery* beta = AllObjects(OpenProject(QStringLiteral("P00002")));
  TQOMDB_Database* otherDB = FRoot->FindDatabaseByName(QStringLiteral("OTHER"));
  ASSERT_TRUE(alpha && beta && otherDB);
  TQOMDB_Project* q = otherDB->SearchProjektKnoten(QStringLiteral("Q00001"));
  ASSERT_NE(q, nullptr);
  q->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* omega = AllObjects(q);
  ASSERT_NE(omega, nullptr);
  auto form = Form();
  ASSERT_TRUE(form->LoadQOMClass(alpha));
  ASSERT_TRUE(form->AddNode(beta));
  EXPECT_FALSE(form->AddNode(omega));
  ASSERT_EQ(FDialogs->Asked.size(), 1);
  EXPECT_EQ(FDialogs->Asked[0].Text.simplified(), ResStr(5161).simplified());
  EXPECT_EQ(form->LocListView->count(), 1);
  // Removing everything forgets the source: the other database may come now.
  form->LocListView->selectAll();
  form->Btn_DeleteClick();
  EXPECT_EQ(form->LocListView->count(), 0);
  EXPECT_EQ(form->Transfer()->SourceDatabase(), nullptr);
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  ASSERT_TRUE(form->AddNode(omega));
  EXPECT_EQ(form->LocListView->item(0)->text(), QStringLiteral("Omega"));
  EXPECT_EQ(FDialogs->Asked.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, ProjectAddObjects, QUARLO_NAVIGATION_SERVERS);
}  // namespace
