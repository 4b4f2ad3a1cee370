// The database-structure form on the SQLite fixture with the type BOHRUNG registered at
// version 1.0.0: a library at the same version shows 10408 with OK disabled; a newer
// optional version is run and its row shows the new version and "Completed"; a required
// one left pending closes the database with 8797 when the form closes; its picture.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "MethodsTestSupport.h"
#include "methods/Meth_ObjectTypeUpdatesDB.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "support/TestPictures.h"

namespace {
class ObjectTypeUpdatesDB : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Without version steps the type is at version 1.0.0.
    DefineBorehole(FLibrary);
    TGClass_Database* db = Databases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    ASSERT_TRUE(db && db->IsOpen());
    ASSERT_TRUE(db->OBJECTTYPE_Register(QStringLiteral("BOHRUNG"), nullptr, otrop_WithoutLoadingDictionaries, {}, {}));
    db->QuarloClose();
    ShowTree();
  }
  TGClass_ObjectType* Library() const { return FLibrary->FindObjectType(QStringLiteral("BOHRUNG"), false); }
  // The library's type one version on; an error step makes its update required.
  void Newer(TErrorType AError) {
    TGClass_ObjectTypeVersionOptionSet* v = Library()->ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("2.0.0"));
    v->SetErrorType(AError);
    v->SetActionType(at_None);
  }
  std::unique_ptr<TMeth_ObjectTypeUpdatesDB, void (*)(TMeth_ObjectTypeUpdatesDB*)> Form() {
    auto form = std::unique_ptr<TMeth_ObjectTypeUpdatesDB, void (*)(TMeth_ObjectTypeUpdatesDB*)>(
        new TMeth_ObjectTypeUpdatesDB, [](TMeth_ObjectTypeUpdatesDB* f) {
          f->Finalize();
          delete f;
        });
    form->Initialize();
    return form;
  }
};

TEST_P(ObjectTypeUpdatesDB, AllCurrentShows10408WithOKDisabled) {
  auto form = Form();
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  EXPECT_TRUE(LiveNode()->Database()->IsOpen()) << "opened for the update";
  form->InitAfterShow();
  EXPECT_FALSE(form->pan_NothingToDo->isHidden());
  EXPECT_EQ(form->lbl_NothingToDo->text(), ResStr(10408));
  EXPECT_TRUE(form->pan_OT->isHidden());
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  EXPECT_TRUE(form->CanDestroyMethod());
  EXPECT_TRUE(LiveNode()->Database()->IsOpen()) << "nothing required: the database stays open";
  LiveNode()->Database()->QuarloClose();
}

TEST_P(ObjectTypeUpdatesDB, ARunRowShowsTheNewVersionAndCompleted) {
  Newer(et_Warning);
  auto form = Form();
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  form->InitAfterShow();
  ASSERT_EQ(form->OTList->topLevelItemCount(), 1);
  QTreeWidgetItem* row = form->OTList->topLevelItem(0);
  EXPECT_EQ(row->text(1), QStringLiteral("1.0.0"));
  EXPECT_EQ(row->text(2), QStringLiteral("2.0.0"));
  EXPECT_EQ(TMeth_ObjectTypeUpdatesDB::RowImage(row), TMeth_ObjectTypeUpdatesDB::OptionalImage);
  EXPECT_FALSE(form->ButtonOK->isEnabled()) << "rows start unticked";
  row->setCheckState(0, Qt::Checked);
  EXPECT_TRUE(form->ButtonOK->isEnabled());
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_objecttype_updates_db")).isEmpty());
  form->ButtonOKClick();
  EXPECT_EQ(row->text(1), QStringLiteral("2.0.0"));
  EXPECT_EQ(row->text(3), ResStr(10403));
  EXPECT_EQ(TMeth_ObjectTypeUpdatesDB::RowImage(row), TMeth_ObjectTypeUpdatesDB::CompletedImage);
  EXPECT_EQ(row->checkState(0), Qt::Unchecked);
  EXPECT_FALSE(row->flags() & Qt::ItemIsEnabled);
  EXPECT_TRUE(FDialogs->AskedText(ResStr(5644)));
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  EXPECT_TRUE(form->CanDestroyMethod());
  EXPECT_TRUE(LiveNode()->Database()->IsOpen());
  LiveNode()->Database()->QuarloClose();
}

TEST_P(ObjectTypeUpdatesDB, ClosingWithARequiredRowPendingClosesTheDatabaseWith8797) {
  Newer(et_Error);
  auto form = Form();
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  form->InitAfterShow();
  ASSERT_EQ(form->OTList->topLevelItemCount(), 1);
  EXPECT_EQ(TMeth_ObjectTypeUpdatesDB::RowImage(form->OTList->topLevelItem(0)), TMeth_ObjectTypeUpdatesDB::RequiredImage);
  ASSERT_TRUE(LiveNode()->Database()->IsOpen());
  EXPECT_TRUE(form->CanDestroyMethod()) << "the form may always close";
  EXPECT_FALSE(LiveNode()->Database()->IsOpen());
  EXPECT_TRUE(FDialogs->AskedText(ResStrFmt(8797, {LiveNode()->Database()->DatabaseName()})));
}

INSTANTIATE_TEST_SUITE_P(SQLite, ObjectTypeUpdatesDB, ::testing::Values(TTestServer::SQLite), NavigationServerName);
}  // namespace
