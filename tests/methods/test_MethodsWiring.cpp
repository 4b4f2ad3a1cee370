// The object forms start from the object manager window on the node that offers them: the
// form opens in the container, and a form that closes with OK does its work (the deletion of
// an object happens after the dialog closed).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "MethodsTestSupport.h"
#include "methods/Meth_LocationCreate.h"
#include "methods/Meth_LocationDelete.h"
#include "methods/Meth_LocationDuplicate.h"
#include "methods/Meth_ProjectAddObjects.h"
#include "methods/Meth_ProjectCopy.h"
#include "methods/QuarloObjectManager.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloActiveMethods.h"
#include "support/DialogButtons.h"

namespace {
class MethodsWiring : public MethodsTest {
 protected:
  // The window over the databases node with the project P00001 and its objects expanded.
  TQOMDB_ObjectQuery* OpenWindow() {
    TQOMDB_Database* db = OpenObjectManager();
    if (!db) return nullptr;
    TQOMDB_Project* p = db->SearchProjektKnoten(QStringLiteral("P00001"));
    if (!p) return nullptr;
    p->TreeViewUI_ExpandNode(false);
    TQOMDB_Objects* folder = p->GetLocationsNode();
    folder->TreeViewUI_ExpandNode(false);
    TQOMDB_ObjectQuery* q = folder->GetDescLocQuery(QString());
    if (q) q->TreeViewUI_ExpandNode(false);
    return q;
  }
  int Rows() {
    auto* root = QuarloDynCast<TQOMDB_Databases>(FManager->Root());
    TGClass_Database* db = root->FindDatabaseByName(QStringLiteral("live"))->Database();
    return Values(*db, QStringLiteral("SELECT COUNT(*) FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = 'P00001'")).value(0).toInt();
  }
};

TEST_P(MethodsWiring, TheObjectDeleteFormDeletesAfterItClosedWithOK) {
  TQOMDB_ObjectQuery* all = OpenWindow();
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->ObjectNodes().size(), 3);
  all->ObjectNodes().at(0)->TreeViewUI_SelectNode();
  auto* form = qobject_cast<TMethLocationDelete*>(FManager->StartMethod(CWT_DeleteLoc));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->LocName->text(), QStringLiteral("Alpha"));
  EXPECT_EQ(Rows(), 3);
  PressOK(*form, form->ButtonOK);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_DeleteLoc), nullptr);
  // The query node offers deleting all; a cancelled form deletes nothing.
  all->TreeViewUI_SelectNode();
  auto* allForm = qobject_cast<TMethLocationDeleteAll*>(FManager->StartMethod(CWT_DeleteAllLocs));
  ASSERT_NE(allForm, nullptr);
  ClickCancel(*allForm);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Rows(), 2);
}

TEST_P(MethodsWiring, EachObjectFormStartsOnTheNodeThatOffersIt) {
  TQOMDB_ObjectQuery* all = OpenWindow();
  ASSERT_NE(all, nullptr);
  TQOMDB_Project* project = all->GetProjektKnoten();
  auto start = [&](TQOM_Elementar* ANode, TMethodIdent AIdent) {
    ANode->TreeViewUI_SelectNode();
    TQuarloMethodForm* form = FManager->StartMethod(AIdent);
    const QString name = form ? QString::fromLatin1(form->metaObject()->className()) : QString();
    if (form) {
      ClickCancel(*form);
      QCoreApplication::sendPostedEvents();
    }
    return name;
  };
  EXPECT_EQ(start(all->ObjectNodes().at(0), CWT_DuplicateLocDlg), QStringLiteral("TMethLocationDuplicate"));
  EXPECT_EQ(start(all, CWT_CreateLoc), QStringLiteral("TMethLocationCreate"));
  EXPECT_EQ(start(project, CWT_ProjectCopy), QStringLiteral("TMethProjectCopy"));
  EXPECT_EQ(start(project->GetDataBaseKnoten(), CWT_ProjectCopyAll), QStringLiteral("TMethProjectCopyAll"));
  EXPECT_EQ(start(project, CWT_ProjectAddObj), QStringLiteral("TMethProjectAddObjects"));
  // A method the node does not offer opens nothing.
  EXPECT_EQ(start(project, CWT_DeleteLoc), QString());
}

INSTANTIATE_TEST_SUITE_P(Servers, MethodsWiring, QUARLO_NAVIGATION_SERVERS);
}  // namespace
