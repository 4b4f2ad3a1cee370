// The object manager window on the live tree: a method started by host code 2 opens its form
// in the window's container and 48 closes it; queued start-up requests run only where the
// node offers them; an outside request (58) runs only through the rights check; the window
// listens for system-library changes while it lives. Pictures of the window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QThread>
#include <QToolBar>

#include "MethodsTestSupport.h"
#include "methods/Meth_ProjectCreate.h"
#include "methods/Meth_ProjectDelete.h"
#include "graphics/printing/GraphicPrintingClasses.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "config/QuarloStartupQueue.h"
#include "methods/QuarloObjectManager.h"
#include "queries/TG_GQConfig.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMSY_Nodes.h"
#include "project/TG_DocumentItem.h"
#include "service/QuarloSystemTreeNotify.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/QuarloFormContainer.h"
#include "ui/QuarloImages.h"
#include "ui/QXAction.h"
#include "support/DialogButtons.h"

namespace {
class ObjectManager : public MethodsTest {
 protected:
  void TearDown() override {
    FManager.reset();
    StartupMethods().TakeAll();
    PendingExecuteMethod() = {};
    MethodsTest::TearDown();
  }
  // The window over the databases node, the live database opened and selected.
  TQOMDB_Database* OpenWindow() {
    TQOMDB_Database* db = OpenObjectManager();
    if (!db) return nullptr;
    db->TreeViewUI_SelectNode();
    return db;
  }
  static QStringList BarTexts(QToolBar* ABar) {
    QStringList out;
    for (QAction* a : ABar->actions()) out << a->text();
    return out;
  }
};

TEST_P(ObjectManager, HostCodesOpenAndCloseTheFormInTheContainer) {
  TQOMDB_Database* db = OpenWindow();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(FManager->SelectedNode(), db);
  EXPECT_EQ(QuarloFormContainer(), FManager->FormContainer());
  // The icons and the menu are the node's methods.
  EXPECT_TRUE(BarTexts(FManager->MethodBar()).contains(ResStr(2313)) ||
              BarTexts(FManager->MethodBar()).contains(ResStr(2006)));
  QMenu menu;
  FManager->FillMethodMenu(&menu);
  QList<int> idents;
  for (QAction* a : menu.actions()) idents << a->data().toInt();
  EXPECT_TRUE(idents.contains(CWT_ProjectCreate));
  // The node's double click and the host's code 2 go through the event loop.
  PostQuarloMessage(FManager.get(), AppMessage(), HCM_StartMethod, CWT_ProjectCreate);
  QCoreApplication::sendPostedEvents();
  auto* form = qobject_cast<TMethProjectCreate*>(ActiveMethods().FindActiveMethodForm(CWT_ProjectCreate));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(FManager->FormContainer()->CurrentForm(), form);
  EXPECT_EQ(form->QOMClass(), db);
  // A second start brings the same form.
  EXPECT_EQ(FManager->StartMethod(CWT_ProjectCreate), form);
  // The form creates the project; its end closes it through code 48.
  form->EDD_Name->setText(QStringLiteral("Gamma project"));
  form->EDD_Autor->setText(QStringLiteral("Me"));
  PressOK(*form, form->ButtonOK);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_ProjectCreate), nullptr);
  ASSERT_EQ(db->ProjectNodes().size(), 3);
  // The new project is selected; its objects folder lists no objects yet, P00001 its three.
  TQOMDB_Project* created = nullptr;
  for (TQOMDB_Project* p : db->ProjectNodes())
    if (p->ProjectParams()->PrjName() == QStringLiteral("Gamma project")) created = p;
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(FManager->SelectedNode(), created);
  TQOMDB_Project* alpha = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  alpha->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* all = AllObjects(alpha);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(Captions(all->ChildNodes()), QStringList({"Alpha", "Beta", "Gamma"}));
  // A method the selected node does not offer opens nothing.
  db->TreeViewUI_SelectNode();
  EXPECT_EQ(FManager->StartMethod(CWT_ProjectDelete), nullptr);
}

// The command bar shows each method's picture of the method image list (its MethodImage),
// not the property icon of the same number: "Close" on the database, "Map view" on a
// project's objects, and every other button of both nodes.
TEST_P(ObjectManager, TheBarShowsTheMethodPictures) {
  TQOMDB_Database* db = OpenWindow();
  ASSERT_NE(db, nullptr);
  const auto bits = [](const QImage& AImage) {
    const QImage i = AImage.convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(i.constBits()), i.sizeInBytes());
  };
  const auto checkBar = [&](TQOM_Elementar* ANode, const QString& AText, int AExpected) {
    bool found = false;
    for (QAction* a : FManager->MethodBar()->actions()) {
      const TQ3_Method* m = ANode->MethodList()->FindMethod(TMethodIdent(a->data().toInt()));
      ASSERT_NE(m, nullptr) << a->text().toStdString();
      const QImage shown = a->icon().pixmap(48, 48).toImage();
      EXPECT_EQ(bits(shown), bits(MethodImages48->Image(m->MethodImage))) << a->text().toStdString();
      if (a->text() == AText) {
        found = true;
        EXPECT_EQ(m->MethodImage, AExpected);
        EXPECT_NE(bits(shown), bits(PropertyImages->Image(AExpected).scaled(48, 48)));
      }
    }
    EXPECT_TRUE(found) << AText.toStdString();
  };
  checkBar(db, ResStr(3195), 6);
  TQOMDB_Project* alpha = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  alpha->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* all = AllObjects(alpha);
  ASSERT_NE(all, nullptr);
  all->TreeViewUI_SelectNode();
  ASSERT_EQ(FManager->SelectedNode(), all);
  checkBar(all, ResStr(10124), 156);
}

// A request queued while a method's progress runs (a publication step, a map action inside a
// run) waits for the end of the run and then starts by itself, never inside the run.
TEST_P(ObjectManager, AQueuedRequestWaitsForTheRunningMethod) {
  TQOMDB_Database* db = OpenWindow();
  ASSERT_NE(db, nullptr);
  db->TreeViewUI_SelectNode();
  TGAction progress;
  progress.Start(QStringLiteral("Run"), 1);
  QueueStartupMethod(CWT_ProjectCreate, 0);
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(30);
  }
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_ProjectCreate), nullptr) << "started inside the run";
  progress.Stop();
  for (int i = 0; i < 200 && !ActiveMethods().FindActiveMethodForm(CWT_ProjectCreate); ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  EXPECT_NE(ActiveMethods().FindActiveMethodForm(CWT_ProjectCreate), nullptr) << "the request was lost";
  EXPECT_EQ(StartupMethods().Count(), 0);
  FManager->CloseMethod(CWT_ProjectCreate);
}

TEST_P(ObjectManager, QueuedAndOutsideRequestsRunOnlyWhereTheNodeOffersThem) {
  TQOMDB_Database* db = OpenWindow();
  ASSERT_NE(db, nullptr);
  // The database node offers no deletion: that request is dropped, the creation opens.
  StartupMethods().Insert(CWT_ProjectDelete, 0);
  StartupMethods().Insert(CWT_ProjectCreate, 0);
  FManager->RunStartupMethods();
  EXPECT_EQ(StartupMethods().Count(), 0);
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_ProjectDelete), nullptr);
  EXPECT_NE(ActiveMethods().FindActiveMethodForm(CWT_ProjectCreate), nullptr);
  FManager->HandleHostCommand(HCM_CloseMethodForm, CWT_ProjectCreate);
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_ProjectCreate), nullptr);
  // The map actions' form: identifier 2 names the method in its parameter.
  StartupMethods().Insert(CWT_Refresh, CWT_ProjectCreate);
  FManager->RunStartupMethods();
  EXPECT_NE(ActiveMethods().FindActiveMethodForm(CWT_ProjectCreate), nullptr);
  FManager->HandleHostCommand(HCM_CloseMethodForm, CWT_ProjectCreate);
  // Code 58 on a project node: deletion is offered and runs; then hidden, it does not.
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00002"));
  ASSERT_NE(project, nullptr);
  project->TreeViewUI_SelectNode();
  PendingExecuteMethod() = {CWT_ProjectDelete, QString()};
  EXPECT_TRUE(FManager->HandleHostCommand(HCM_ExecuteMethod, 0));
  EXPECT_EQ(PendingExecuteMethod().MethodID, 0);
  EXPECT_NE(ActiveMethods().FindActiveMethodForm(CWT_ProjectDelete), nullptr);
  FManager->CloseMethod(CWT_ProjectDelete);
  // A plug-in request for a plug-in nobody configured runs nothing.
  PendingExecuteMethod() = {14, QStringLiteral("Plugin=Unknown")};
  EXPECT_TRUE(FManager->HandleHostCommand(HCM_ExecuteMethod, 0));
  EXPECT_EQ(ActiveMethods().ActiveMethodCount(), 0);
  // A method the node does not offer.
  db->TreeViewUI_SelectNode();
  PendingExecuteMethod() = {CWT_ProjectDelete, QString()};
  FManager->HandleHostCommand(HCM_ExecuteMethod, 0);
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_ProjectDelete), nullptr);
  EXPECT_EQ(db->ProjectNodes().size(), 2);
  // Identifier 81 with parameter 0 closes the selected node's database (a project's here).
  db->SearchProjektKnoten(QStringLiteral("P00001"))->TreeViewUI_SelectNode();
  ASSERT_TRUE(db->Database()->IsOpen());
  StartupMethods().Insert(81, 0);
  FManager->RunStartupMethods();
  EXPECT_FALSE(db->Database()->IsOpen());
  EXPECT_TRUE(db->ProjectNodes().isEmpty());
}

TEST_P(ObjectManager, TheWindowListensForSystemChangesWhileItLives) {
  ASSERT_NE(OpenWindow(), nullptr);
  EXPECT_TRUE(NotifySystemTree(TSystemTreeChange::CoreReloaded));
  FManager.reset();
  EXPECT_FALSE(NotifySystemTree(TSystemTreeChange::CoreReloaded));
  EXPECT_EQ(QuarloFormContainer(), nullptr);
}

// The selection reaches the query view's layouts while they exist: they take the node's
// objects and its query's favourite layouts (a favourite that resolves to nothing is
// shown as an error, the favourites view stands); a node without favourites brings back
// the folder view and a node of no objects empties them.
TEST_P(ObjectManager, TheSelectionReachesTheQueryViewsLayouts) {
  TQOMDB_Database* db = OpenWindow();
  ASSERT_NE(db, nullptr);
  RegisterGraphicPrintingClasses();
  TQOMDB_Project* alpha = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(alpha, nullptr);
  alpha->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* all = AllObjects(alpha);
  ASSERT_NE(all, nullptr);
  // Without the query view nothing is handed on.
  ASSERT_EQ(QVLayoutsRoot(), nullptr);
  all->TreeViewUI_SelectNode();

  auto layouts = TGClass_QVLayouts::CreateRoot();
  QVLayoutsRoot() = layouts.get();
  struct TResetRoot {
    ~TResetRoot() { QVLayoutsRoot() = nullptr; }
  } resetRoot;
  QStringList shown;
  QuarloUIBridge().SetUIOnShowProtokoll([&](TStringList& ALines, const QString&, const QString&) {
    for (int i = 0; i < ALines.Count(); ++i) shown << ALines[i];
  });
  int fullScreen = 0;
  QObject::connect(FManager.get(), &TQuarloObjectManager::QueryViewFullScreenAsked, [&] { ++fullScreen; });

  TGClass_GQQuery* query = all->GetObjectQuery();
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(all->GetFavouredLayouts(), nullptr) << "an empty favourite list offers none";
  query->FavouredQueryLayouts()->QueryLayouts()->AddLayout(QStringLiteral("/nowhere/missing.QLO"), QString(), true);
  EXPECT_EQ(all->GetFavouredLayouts(), query->FavouredQueryLayouts()->QueryLayouts());
  EXPECT_EQ(db->GetFavouredLayouts(), nullptr);
  layouts->Config()->AutoFullScreenType = qvft_ever;

  db->TreeViewUI_SelectNode();
  all->TreeViewUI_SelectNode();
  EXPECT_EQ(layouts->QOMNode, static_cast<IQVObjectManagerNode*>(all));
  EXPECT_EQ(layouts->QOMObjects()->Objects()->Count(), 3);
  EXPECT_TRUE(layouts->ShowFavouredLayouts);
  EXPECT_TRUE(layouts->ActiveFavouredLayouts.isEmpty());
  EXPECT_TRUE(shown.join(u'\n').contains(QStringLiteral("missing.QLO"))) << shown.join(u'\n').toStdString();
  EXPECT_EQ(fullScreen, 1);

  shown.clear();
  db->TreeViewUI_SelectNode();
  EXPECT_EQ(layouts->QOMNode, static_cast<IQVObjectManagerNode*>(db));
  EXPECT_EQ(layouts->QOMObjects()->Objects()->Count(), 0);
  EXPECT_FALSE(layouts->ShowFavouredLayouts);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(fullScreen, 1);
  QuarloUIBridge().SetUIOnShowProtokoll({});
}

TEST_P(ObjectManager, PictureOfTheWindowWithAnOpenedProject) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "pictures from the SQLite fixture only";
  TQOMDB_Database* db = OpenWindow();
  ASSERT_NE(db, nullptr);
  TGClass_Database* data = db->Database();
  data->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  for (const char* name : {"Report", "Plan"}) {
    auto item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QStringLiteral("PDF"));
    item->SetADC_NAME(QLatin1String(name));
    item->SetADCLink_DatabaseName(data->DatabaseName());
    item->SetADCLink_PRJID(QStringLiteral("P00001"));
    item->SetADCLink_INVID(QStringLiteral("PROJECT"));
    item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("%PDF-1.4"));
    item->SetADC_SIZE(8);
    data->DOCUMENTS_AddDocument(*item, true);
  }
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  project->TreeViewUI_ExpandNode(false);
  AllObjects(project);
  if (TQOMDB_Documents* docs = project->AddDocumentsNode()) docs->TreeViewUI_ExpandNode(false);
  project->TreeViewUI_SelectNode();
  ASSERT_NE(FManager->StartMethod(CWT_ProjectCreate), nullptr);
  FManager->show();
  EXPECT_FALSE(SaveTestPicture(*FManager, QStringLiteral("methods_object_manager")).isEmpty());
}

// While no method form is open the right side shows the selected node: its caption and the
// methods that open their forms there; a form takes the place and its close brings the
// details back. In English and German, with a picture of each.
TEST_P(ObjectManager, TheRightSideShowsTheSelectedNodeUntilAFormOpens) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "pictures from the SQLite fixture only";
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    TQOMDB_Database* db = OpenWindow();
    ASSERT_NE(db, nullptr);
    FManager->resize(1280, 800);
    FManager->show();
    QCoreApplication::processEvents();
    QLabel* info = FManager->NodeInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisibleTo(FManager.get()));
    EXPECT_EQ(info->geometry(), FManager->FormContainer()->rect()) << "the whole right side";
    EXPECT_TRUE(info->text().contains(db->GetUserClassName().toHtmlEscaped())) << info->text().toStdString();
    EXPECT_TRUE(info->text().contains(ResStr(30952).toHtmlEscaped())) << info->text().toStdString();
    db->GetMethodList();
    ASSERT_NE(db->MethodList(), nullptr);
    for (const TQ3_Method* m : db->MethodList()->Methods()) {
      if (m->MethodQOMVisible) {
        EXPECT_TRUE(info->text().contains(m->MethodName.toHtmlEscaped())) << m->MethodName.toStdString();
      }
    }
    EXPECT_FALSE(SaveTestPicture(*FManager, QStringLiteral("methods_object_manager_node_") + QLatin1String(suffix)).isEmpty());
    // Another node: its own caption.
    TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
    ASSERT_NE(project, nullptr);
    project->TreeViewUI_SelectNode();
    EXPECT_TRUE(info->text().contains(project->GetUserClassName().toHtmlEscaped())) << info->text().toStdString();
    // A form takes the right side; its close gives it back.
    db->TreeViewUI_SelectNode();
    ASSERT_NE(FManager->StartMethod(CWT_ProjectCreate), nullptr);
    EXPECT_FALSE(info->isVisibleTo(FManager.get()));
    FManager->CloseMethod(CWT_ProjectCreate);
    EXPECT_TRUE(info->isVisibleTo(FManager.get()));
    FManager.reset();
  }
  UserLanguage = gstr_english;
}

INSTANTIATE_TEST_SUITE_P(Servers, ObjectManager, QUARLO_NAVIGATION_SERVERS);
}  // namespace
