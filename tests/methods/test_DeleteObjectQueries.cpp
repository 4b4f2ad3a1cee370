// Deleting a stored object query or group of the live tree: No, Escape and the close box keep
// it; Yes sends code 5 first, removes its one row of the project definitions and its node, and
// leaves the other rows; nodes without a stored definition are not taken; pictures of both.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "MethodsTestSupport.h"
#include "methods/Meth_DeleteObjectGroup.h"
#include "methods/MethodsHostCommands.h"
#include "project/TG_DatabaseProject.h"
#include "support/TestPictures.h"

namespace {
class DeleteObjectQueries : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    if (IsSkipped()) return;
    HostCommandObserver() = [this](quint32 ACode, qint32, bool ASync) {
      if (ACode == HCM_BeforeObjectDelete && ASync) RowsAtCode5 = StoredNames();
    };
    ShowTree();
    Project = OpenProject(QStringLiteral("P00001"));
    ASSERT_NE(Project, nullptr);
    Folder = Project->GetLocationsNode();
    ASSERT_NE(Folder, nullptr);
    Folder->TreeViewUI_ExpandNode(false);
  }
  void TearDown() override {
    HostCommandObserver() = {};
    MethodsTest::TearDown();
  }
  template <class F>
  static auto Form() {
    return MakeMethodForm<F>();
  }
  // A stored query (AExecute 0) or group (1) of the project and its node in the folder.
  TQOMDB_ObjectQuery* Stored(quint8 AExecute, const QString& AName) {
    TGClass_DatabaseProject* p = Project->GetProjekt();
    TGClass_PrjDefItem* item =
        LiveNode()->Database()->QUERY_AddQuery(AExecute, 0, AName, QStringLiteral("P00001"), p->ProjectQueries());
    return Folder->AddLocQueryKnoten(item, AExecute == 1 ? 15 : 13);
  }
  // The names of the stored rows, by name.
  QStringList StoredNames() {
    return Values(*LiveNode()->Database(),
                  QStringLiteral("SELECT OBJ_NAME FROM ") +
                      LiveNode()->Database()->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("SYS_PRJDEFS")) +
                      QStringLiteral(" ORDER BY OBJ_NAME"));
  }
  QStringList FolderNames() {
    QStringList out;
    for (TQOM_Elementar* n : Folder->ChildNodes()) out << n->GetUserClassName();
    return out;
  }
  TQOMDB_Project* Project = nullptr;
  TQOMDB_Objects* Folder = nullptr;
  QStringList RowsAtCode5;
};

}  // namespace

TEST_P(DeleteObjectQueries, NoEscapeAndTheCloseBoxKeepTheQueryAndYesDeletesItsRowAndNode) {
  TQOMDB_ObjectQuery* wells = Stored(0, QStringLiteral("Deep wells"));
  ASSERT_NE(wells, nullptr);
  Stored(1, QStringLiteral("Chosen"));
  const QStringList rows = StoredNames();
  ASSERT_EQ(rows, (QStringList{"Chosen", "Deep wells"}));
  const QStringList nodes = FolderNames();
  // Only a query node is taken.
  EXPECT_FALSE(Form<TMethDeleteObjectQuery>()->LoadQOMClass(Folder));
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    auto form = Form<TMethDeleteObjectQuery>();
    ASSERT_TRUE(form->LoadQOMClass(wells));
    EXPECT_EQ(form->QueryName->text(), QStringLiteral("Deep wells"));
    EXPECT_TRUE(form->ButtonCancel->isDefault());
    form->show();
    if (way == 0) form->ButtonCancel->click();
    if (way == 1) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(form.get(), &escape);
    }
    if (way == 2) form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(StoredNames(), rows);
    EXPECT_EQ(FolderNames(), nodes);
  }
  auto form = Form<TMethDeleteObjectQuery>();
  ASSERT_TRUE(form->LoadQOMClass(wells));
  const auto listed = Project->GetProjekt()->ProjectQueries()->DefItems().size();
  form->show();
  form->ButtonOK->click();
  EXPECT_EQ(form->result(), int(QDialog::Accepted));
  EXPECT_EQ(RowsAtCode5, rows) << "code 5 before anything goes";
  EXPECT_EQ(StoredNames(), QStringList{"Chosen"});
  QStringList left = nodes;
  left.removeOne(QStringLiteral("Deep wells"));
  EXPECT_EQ(FolderNames(), left);
  EXPECT_EQ(Project->GetProjekt()->ProjectQueries()->DefItems().size(), listed - 1) << "the item left its list";
}

TEST_P(DeleteObjectQueries, AGroupGoesLikeAQueryAndBothFormsArePictured) {
  TQOMDB_ObjectQuery* group = Stored(1, QStringLiteral("Chosen"));
  Stored(0, QStringLiteral("Deep wells"));
  auto form = Form<TMethDeleteObjectGroup>();
  ASSERT_TRUE(form->LoadQOMClass(group));
  EXPECT_EQ(form->windowTitle(), ResStr(2351));
  EXPECT_EQ(form->LBHelp->text(), ResStr(2352));
  EXPECT_EQ(form->MethodImage, 15);
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_delete_object_group")).isEmpty());
  form->ButtonOK->click();
  EXPECT_EQ(StoredNames(), QStringList{"Deep wells"});
  EXPECT_FALSE(FolderNames().contains(QStringLiteral("Chosen")));
  auto query = Form<TMethDeleteObjectQuery>();
  query->SetHelpCtrlClassMode(false);
  EXPECT_EQ(query->QueryName->text(), ResStr(2341));
  EXPECT_FALSE(SaveTestPicture(*query, QStringLiteral("methods_delete_object_query")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Servers, DeleteObjectQueries, QUARLO_NAVIGATION_SERVERS);
