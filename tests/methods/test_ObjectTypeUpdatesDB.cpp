// The database-structure form on the SQLite fixture with the type BOHRUNG registered at
// version 1.0.0: a library at the same version shows 10408 with OK disabled; a newer
// optional version is run and its row shows the new version and "Completed"; a required
// one left pending closes the database with 8797 when the form closes; the formula box
// locks the pending rows; a failed structure update or data-sequence conversion undoes
// the whole run (10431) and a good one converts the type's objects; inconsistent ENISO
// filters close the form with 10570; the comparison of a row; pictures of the form and of
// the comparison.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "MethodsTestSupport.h"
#include "base/EXT_EXC.h"
#include "methods/Meth_ObjectTypeUpdatesDB.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "support/TestPictures.h"
#include "ui/Dlg_CompareClasses.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloModalRun.h"
#include "support/DialogButtons.h"

namespace {
class ObjectTypeUpdatesDB : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Without version steps the type is at version 1.0.0.
    DefineBorehole(FLibrary);
    Register(QStringLiteral("BOHRUNG"));
    ShowTree();
  }
  // Registers the library's type in the live database at its version now; the database is
  // closed again.
  void Register(const QString& AType) {
    TGClass_Database* db = Databases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    ASSERT_TRUE(db && db->IsOpen());
    ASSERT_TRUE(db->OBJECTTYPE_Register(AType, nullptr, otrop_WithoutLoadingDictionaries, {}, {}));
    db->QuarloClose();
  }
  TGClass_ObjectType* Library() const { return FLibrary->FindObjectType(QStringLiteral("BOHRUNG"), false); }
  // The library's type one version on; an error step makes its update required.
  void Newer(TErrorType AError) {
    TGClass_ObjectTypeVersionOptionSet* v = Library()->ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("2.0.0"));
    v->SetErrorType(AError);
    v->SetActionType(at_None);
  }
  // A second type with a general-data table of its own, registered in the database.
  void Gauge() {
    TGClass_ObjectType* type = FLibrary->ObjectTypes()->AddObjectType(QStringLiteral("PEGEL"));
    type->SetCanCreate(true);
    TGClass_TableStructure* s = FLibrary->AddCoreTableStructure(QStringLiteral("PEGEN"));
    s->Description()->SetTab_Type(1);
    for (const char* f : {"LOCID", "RECID"}) s->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("N"), 10, 0);
    s->FieldDefs()->AddField(QStringLiteral("SHORTNAME"), QStringLiteral("C"), 40, 0);
    type->SetCoreTableDescriptors({QStringLiteral("PEGEN")});
    Register(QStringLiteral("PEGEL"));
  }
  // The columns of the physical table of a structure (SQLite).
  static QStringList Columns(TGClass_Database& ADB, const QString& AStructure) {
    const QString table = Values(ADB, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE ?"),
                                 {QStringLiteral("%_") + AStructure})
                              .value(0);
    if (table.isEmpty()) return {QStringLiteral("<no table>")};
    return Values(ADB, QStringLiteral("SELECT name FROM pragma_table_info('") + table + QStringLiteral("')"));
  }
  // The text of the error box the form shows after the user's click on Button, made one line
  // (empty: none).
  QString ShownAfterClick(QAbstractButton* Button) {
    const qsizetype before = FDialogs->Asked.size();
    EXPECT_TRUE(Button->isEnabled());
    Button->click();
    QString shown;
    for (qsizetype i = before; i < FDialogs->Asked.size(); ++i) {
      const TMessageDlgRequest& r = FDialogs->Asked[i];
      if (r.DlgType != mtError) continue;
      EXPECT_EQ(r.Caption, ResStr(8800));
      shown += r.Text.simplified();
    }
    return shown;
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
  PressOK(*form, form->ButtonOK);
  EXPECT_EQ(row->text(1), QStringLiteral("2.0.0"));
  EXPECT_EQ(row->text(3), ResStr(10403));
  EXPECT_EQ(TMeth_ObjectTypeUpdatesDB::RowImage(row), TMeth_ObjectTypeUpdatesDB::CompletedImage);
  EXPECT_EQ(row->checkState(0), Qt::Unchecked);
  EXPECT_FALSE(row->flags() & Qt::ItemIsEnabled);
  EXPECT_TRUE(FDialogs->AskedText(ResStr(5644)));
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  // Closed after a completed row, the form ends with OK.
  form->ButtonCancel->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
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
  form->ButtonCancel->click();
  EXPECT_EQ(form->result(), QDialog::Rejected) << "nothing completed: cancelled";
  EXPECT_TRUE(form->CanDestroyMethod()) << "the form may always close";
  EXPECT_FALSE(LiveNode()->Database()->IsOpen());
  EXPECT_TRUE(FDialogs->AskedText(ResStrFmt(8797, {LiveNode()->Database()->DatabaseName()})));
}

TEST_P(ObjectTypeUpdatesDB, TheFormulaBoxLocksThePendingRowsAndClearingItUnlocksThemTicked) {
  Newer(et_Warning);
  auto form = Form();
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  form->InitAfterShow();
  ASSERT_EQ(form->OTList->topLevelItemCount(), 1);
  QTreeWidgetItem* row = form->OTList->topLevelItem(0);
  EXPECT_FALSE(form->cbx_ExecuteFormula->isHidden());
  EXPECT_EQ(form->cbx_ExecuteFormula->text(), QStringLiteral("  ") + ResStr(10407));
  EXPECT_TRUE(row->text(4).endsWith(u's'));
  form->cbx_ExecuteFormula->click();
  EXPECT_EQ(row->checkState(0), Qt::Checked);
  EXPECT_FALSE(row->flags() & Qt::ItemIsEnabled) << "locked";
  EXPECT_TRUE(form->ButtonOK->isEnabled());
  form->cbx_ExecuteFormula->click();
  EXPECT_EQ(row->checkState(0), Qt::Checked);
  EXPECT_TRUE(row->flags() & Qt::ItemIsEnabled);
  LiveNode()->Database()->QuarloClose();
}

// Two types, the second of which the structure update refuses (a column name that is no
// SQL name): the first type's new column is gone with the rollback, no row is completed,
// and the error says that all was undone.
TEST_P(ObjectTypeUpdatesDB, AFailedStructureUpdateUndoesTheWholeRun) {
  Gauge();
  Newer(et_Warning);
  FLibrary->FindDefinitionsCoreStructure(QStringLiteral("BOGEN"))->FieldDefs()->AddField(QStringLiteral("NEWCOL"), QStringLiteral("C"), 20, 0);
  TGClass_ObjectTypeVersionOptionSet* v =
      FLibrary->FindObjectType(QStringLiteral("PEGEL"), false)->ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("2.0.0"));
  v->SetErrorType(et_Warning);
  v->SetActionType(at_None);
  auto form = Form();
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  form->InitAfterShow();
  ASSERT_EQ(form->OTList->topLevelItemCount(), 2);
  TGClass_Database& db = *LiveNode()->Database();
  // The type of the second row gets the column the update refuses.
  const QString second = form->RowUpdate(form->OTList->topLevelItem(1))->GetSourceObjectType()->Descriptor();
  const QString firstTable = second == QStringLiteral("PEGEL") ? QStringLiteral("BOGEN") : QStringLiteral("PEGEN");
  if (second == QStringLiteral("BOHRUNG"))
    FLibrary->FindDefinitionsCoreStructure(QStringLiteral("PEGEN"))->FieldDefs()->AddField(QStringLiteral("NEWCOL"), QStringLiteral("C"), 20, 0);
  FLibrary->FindDefinitionsCoreStructure(second == QStringLiteral("PEGEL") ? QStringLiteral("PEGEN") : QStringLiteral("BOGEN"))
      ->FieldDefs()
      ->AddField(QStringLiteral("BAD NAME"), QStringLiteral("C"), 20, 0);
  for (int i = 0; i < 2; ++i) form->OTList->topLevelItem(i)->setCheckState(0, Qt::Checked);
  const QString error = ShownAfterClick(form->ButtonOK);
  EXPECT_TRUE(error.contains(ResStr(10431).simplified())) << error.toStdString();
  EXPECT_TRUE(error.contains(ResStr(8645).simplified()));
  ASSERT_TRUE(db.IsOpen()) << "read again after the rollback";
  EXPECT_FALSE(db.QXODatabase()->InTransaction());
  EXPECT_FALSE(Columns(db, firstTable).contains(QStringLiteral("NEWCOL"))) << Columns(db, firstTable).join(u',').toStdString();
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(TMeth_ObjectTypeUpdatesDB::RowImage(form->OTList->topLevelItem(i)), TMeth_ObjectTypeUpdatesDB::CompletedImage);
    EXPECT_EQ(form->OTList->topLevelItem(i)->text(1), QStringLiteral("1.0.0"));
  }
  EXPECT_TRUE(form->ButtonOK->isEnabled()) << "the run can be repeated";
  EXPECT_FALSE(FDialogs->AskedText(ResStr(5644)));
  db.QuarloClose();
}

// The data sequences of the type's objects are converted inside the run; a conversion that
// fails on the second object undoes the structure update with it.
TEST_P(ObjectTypeUpdatesDB, TheDataSequencesAreConvertedInTheRunAndAFailureUndoesIt) {
  Newer(et_Warning);
  FLibrary->FindDefinitionsCoreStructure(QStringLiteral("BOGEN"))->FieldDefs()->AddField(QStringLiteral("NEWCOL"), QStringLiteral("C"), 20, 0);
  TGClass_TableStructure* sounding = FLibrary->AddCoreTableStructure(QStringLiteral("BOSND"));
  sounding->Description()->SetTab_Type(10);
  sounding->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 10, 0);
  Library()->AddCoreTableDescriptor(QStringLiteral("BOSND"));
  QStringList calls;
  std::function<void()> also;
  TGClass_Database::SetStructureObjectMaintenance(
      {{}, [&](TGClass_Database&, const QString& p, qint32 id) {
         calls << p + u'/' + QString::number(id);
         if (also) also();
       }});
  struct TReset {
    ~TReset() { TGClass_Database::SetStructureObjectMaintenance({}); }
  } reset;
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt == 0 ? "failing" : "converting");
    auto form = Form();
    ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
    TGClass_Database& db = *LiveNode()->Database();
    // The database's definitions know the sounding registry of the type as well.
    TGClass_ObjectTypeDefinitions* defs = db.ObjectTypeDefinitions();
    if (!defs->FindDefinitionsCoreStructure(QStringLiteral("BOSND"))) defs->AddCoreTableStructure(QStringLiteral("BOSND"))->AssignClass(sounding);
    defs->FindObjectType(QStringLiteral("BOHRUNG"), false)->AddCoreTableDescriptor(QStringLiteral("BOSND"));
    form->InitAfterShow();
    ASSERT_EQ(form->OTList->topLevelItemCount(), 1);
    QTreeWidgetItem* row = form->OTList->topLevelItem(0);
    form->RowUpdate(row)->NeedSndConvert = true;
    row->setCheckState(0, Qt::Checked);
    calls.clear();
    also = attempt == 0 ? std::function<void()>([&] {
      if (calls.size() == 2) throw EQuarloError::CreateStr(QStringLiteral("refused"));
    })
                        : std::function<void()>();
    const QString error = ShownAfterClick(form->ButtonOK);
    // The boreholes of the test database in the registry's order; the failing run stops at the
    // second.
    const QStringList expected = attempt == 0 ? QStringList{"P00001/1", "P00001/2"}
                                              : QStringList{"P00001/1", "P00001/2", "P00002/1"};
    EXPECT_EQ(calls, expected);
    if (attempt == 0) {
      EXPECT_TRUE(error.contains(ResStr(10431).simplified())) << error.toStdString();
      EXPECT_TRUE(error.contains(QStringLiteral("refused")));
      EXPECT_FALSE(Columns(*LiveNode()->Database(), QStringLiteral("BOGEN")).contains(QStringLiteral("NEWCOL")));
      EXPECT_EQ(TMeth_ObjectTypeUpdatesDB::RowImage(row), TMeth_ObjectTypeUpdatesDB::OptionalImage);
    } else {
      EXPECT_TRUE(error.isEmpty()) << error.toStdString();
      EXPECT_TRUE(Columns(db, QStringLiteral("BOGEN")).contains(QStringLiteral("NEWCOL")));
      EXPECT_EQ(TMeth_ObjectTypeUpdatesDB::RowImage(row), TMeth_ObjectTypeUpdatesDB::CompletedImage);
      EXPECT_TRUE(FDialogs->AskedText(ResStr(5644)));
    }
    LiveNode()->Database()->QuarloClose();
  }
}

TEST_P(ObjectTypeUpdatesDB, InconsistentENISOFiltersCloseTheFormWith10570) {
  Newer(et_Warning);
  auto form = Form();
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  TGClass_Database& db = *LiveNode()->Database();
  TGClass_TableStructure* cas = db.ObjectTypeDefinitions()->AddCoreTableStructure(QStringLiteral("E2WDCAS"));
  cas->Description()->SetTab_InvestigationType(QStringLiteral("FIL"));
  db.QXODatabase()->ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_LOC_LOCREG (INVID, LOCID, LOCTYPE, PRJ_ID, LONGNAME) "
                                              "VALUES ('P10000000001000', 1, 'ENISO002', 'P1', 'E1')"));
  const QString filters = db.QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_FILREG"));
  db.QXODatabase()->ExecuteSQL(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + filters +
                               QStringLiteral(" (PRJ_ID VARCHAR(16), LOCID INTEGER, INVID VARCHAR(20))"));
  // A filter registered with its own investigation type is consistent.
  db.QXODatabase()->ExecuteSQL(QStringLiteral("INSERT INTO ") + filters +
                               QStringLiteral(" (PRJ_ID, LOCID, INVID) VALUES ('P1', 1, 'P100000000GWM001')"));
  form->InitAfterShow();
  EXPECT_FALSE(FDialogs->AskedText(ResStr(10570)));
  EXPECT_TRUE(form->pan_OT->isEnabled());
  db.QXODatabase()->ExecuteSQL(QStringLiteral("INSERT INTO ") + filters +
                               QStringLiteral(" (PRJ_ID, LOCID, INVID) VALUES ('P1', 1, 'P100000000FIL002')"));
  form->InitAfterShow();
  EXPECT_TRUE(FDialogs->AskedText(ResStr(10570)));
  EXPECT_FALSE(form->pan_OT->isEnabled());
  EXPECT_FALSE(form->PN1->isEnabled());
  EXPECT_EQ(form->result(), QDialog::Rejected);
  db.QuarloClose();
}

TEST_P(ObjectTypeUpdatesDB, TheDetailsCellComparesTheDatabasesStructuresWithTheLibrarys) {
  Newer(et_Warning);
  FLibrary->FindDefinitionsCoreStructure(QStringLiteral("BOGEN"))->FieldDefs()->AddField(QStringLiteral("NEWCOL"), QStringLiteral("C"), 20, 0);
  auto form = Form();
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  form->InitAfterShow();
  ASSERT_EQ(form->OTList->topLevelItemCount(), 1);
  struct TSeen {
    QString Caption, Title, Left, Right;
    bool AllDiffs = false;
    int Children = -1;
  } seen;
  SetQuarloModalRunner([&](QDialog& d) {
    auto* dialog = dynamic_cast<TDlg_CompareClasses*>(&d);
    if (!dialog) return int(QDialog::Rejected);
    seen.Caption = dialog->windowTitle();
    seen.Title = dialog->LBMainTitle->text();
    seen.AllDiffs = dialog->BTView_AllDiffs->isChecked();
    seen.Children = dialog->LeftClass ? int(dialog->LeftClass->ItemCount()) : -1;
    dialog->resize(720, 480);
    EXPECT_FALSE(SaveTestPicture(*dialog, QStringLiteral("methods_objecttype_updates_compare")).isEmpty());
    return int(QDialog::Rejected);
  });
  struct TReset {
    ~TReset() { SetQuarloModalRunner(nullptr); }
  } reset;
  emit form->OTList->itemClicked(form->OTList->topLevelItem(0), 1);
  EXPECT_TRUE(seen.Caption.isEmpty()) << "only the details cell compares";
  emit form->OTList->itemClicked(form->OTList->topLevelItem(0), TMeth_ObjectTypeUpdatesDB::DetailsColumn);
  EXPECT_EQ(seen.Caption, ResStr(10432));
  EXPECT_EQ(seen.Title, ResStr(10433));
  EXPECT_TRUE(seen.AllDiffs);
  EXPECT_EQ(seen.Children, 2) << "the type's two core structures";
  LiveNode()->Database()->QuarloClose();
}

INSTANTIATE_TEST_SUITE_P(SQLite, ObjectTypeUpdatesDB, ::testing::Values(TTestServer::SQLite), NavigationServerName);
}  // namespace
