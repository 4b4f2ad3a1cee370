// The object-group import on the live tree: the table list, the link lists with their
// search, linking by double click, the preview with its states and the comparison option,
// the group made from the objects found, the configuration files (which open no import file
// and whose table and link fields reach the matching only when the database knows them),
// and pictures of the three help pages.
#include <gtest/gtest.h>
#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "MethodsTestSupport.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/QuarloImportHelper.h"
#include "methods/Meth_ImportObjectGroup.h"
#include "methods/Meth_Import_MeasurementData.h"
#include "methods/QuarloImportFilePreview.h"
#include "methods/QuarloObjectManager.h"
#include "gui/grid/QuarloCxGrid.h"
#include "support/TestPictures.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "support/DialogButtons.h"

namespace {

// Drives the object-group import form against a live project and checks what it shows, links,
// matches, saves and creates. The fixture opens project P00001, keeps its locations folder and
// adds a second object named Alpha, so one source row can match two objects. A typical test writes
// a small CSV, loads it into a form, links LONGNAME with NAME, shows the execute step and reads
// the preview rows as "location:state". Answers to dialogs are queued before the call that asks
// for them, and exceptions passed to the UI handler are collected in Errors. Only one form lives
// at a time, held by the fixture.
class ImportObjectGroup : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be asked for here
    // before the tree is touched.
    if (IsSkipped()) return;
    RegisterImportClasses();
    Dialogs = FDialogs.get();
    // Errors reported to the UI end up in a list, so a test can demand that it stays empty or
    // print it when an expectation fails.
    QuarloUIBridge().SetUIOnShowException([this](const std::exception& E) { Errors << QString::fromUtf8(E.what()); });
    ShowTree();
    TQOMDB_Project* p = OpenProject(QStringLiteral("P00001"));
    ASSERT_NE(p, nullptr);
    Folder = p->GetLocationsNode();
    // A second object named Alpha.
    Location(LiveNode()->Database(), "P00001", 4, "Alpha", "BOHRUNG");
  }
  void TearDown() override {
    // The form goes first, because its deleter still calls Finalize and the base TearDown follows;
    // left to the member destructors it would outlive that.
    Form.reset();
    MethodsTest::TearDown();
  }
  using TForm = std::unique_ptr<TMeth_ImportObjectGroup, void (*)(TMeth_ImportObjectGroup*)>;
  // Creating a form finalizes and deletes the previous one, so a pointer from an earlier call is
  // dead afterwards. The new form is constructed before the old one is destroyed, but initialized
  // only after it.
  TMeth_ImportObjectGroup* NewForm() {
    Form = TForm(new TMeth_ImportObjectGroup, [](TMeth_ImportObjectGroup* f) {
      f->Finalize();
      delete f;
    });
    Form->Initialize();
    return Form.get();
  }
  // Writes the bytes unchanged and returns the full path. The file is closed, and so flushed, when
  // the QFile leaves scope. A name used twice in one test overwrites the earlier content.
  QString WriteSource(const char* AName, const QByteArray& AText) {
    const QString path = FFiles.filePath(QLatin1String(AName));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AText);
    return path;
  }
  // A form on the folder with the CSV rows open.
  TMeth_ImportObjectGroup* FormWithSource(const QByteArray& ARows) {
    // The old form is gone before names.csv is written again, so no earlier form of the fixture
    // still has the file in use when a test calls this twice.
    TMeth_ImportObjectGroup* f = NewForm();
    EXPECT_TRUE(f->LoadQOMClass(Folder));
    f->ImportFilePreview()->SetImportFile(WriteSource("names.csv", "NAME;NOTE\n" + ARows));
    // The string given as the table is the separator used in the rows. The header line then
    // supplies the column names NAME and NOTE.
    f->ImportFilePreview()->SetImportTable(QStringLiteral(";"));
    return f;
  }
  // Compares the whole text, case included, among top-level items only, and returns the first hit
  // or null. In the database list column 0 holds the long name and column 1 the field name.
  static QTreeWidgetItem* FindItem(QTreeWidget* AList, const QString& AText, int AColumn = 0) {
    for (int i = 0; i < AList->topLevelItemCount(); ++i)
      if (AList->topLevelItem(i)->text(AColumn) == AText) return AList->topLevelItem(i);
    return nullptr;
  }
  // The texts come in the order of the list, so a comparison with a literal list checks the order
  // as well as the content.
  static QStringList Texts(QTreeWidget* AList, int AColumn = 0) {
    QStringList out;
    for (int i = 0; i < AList->topLevelItemCount(); ++i) out << AList->topLevelItem(i)->text(AColumn);
    return out;
  }
  // Links the registry's LONGNAME with the file's NAME by double click.
  void LinkLongName(TMeth_ImportObjectGroup* f) {
    f->ShowStep(TMeth_ImportObjectGroup::gipObjectLink);
    QTreeWidgetItem* field = FindItem(f->FParameterListDB, QStringLiteral("LONGNAME"), 1);
    QTreeWidgetItem* column = FindItem(f->FParameterListData, QStringLiteral("NAME"));
    // A failed ASSERT leaves only this helper; the calling test runs on and may report further
    // failures that follow from this one.
    ASSERT_NE(field, nullptr);
    ASSERT_NE(column, nullptr);
    // Both current items are set before the signal is sent: the signal carries only the data
    // column, so the field has to come from the selection in the other list. The field item must
    // not be used afterwards, as a linked field leaves the list.
    f->FParameterListDB->setCurrentItem(field);
    f->FParameterListData->setCurrentItem(column);
    emit f->FParameterListData->itemDoubleClicked(column, 0);
    // Expects exactly one link, so the helper fits only a form that has none yet.
    ASSERT_EQ(f->ImportObjectGroup()->ObjectLink()->LinkItems()->RecordCount(), 1);
  }
  // "location:state" per preview row.
  static QStringList States(TMeth_ImportObjectGroup* f) {
    // Without import data the result is empty. A source row with no object has an empty location
    // and reads ":3"; a row with several objects appears once for each of them.
    QStringList out;
    TGClass_ImportObjectGroup* g = f->ImportObjectGroup();
    TGClass_Table* d = g->ImportData();
    for (int i = 0; d && i < d->RecordCount(); ++i)
      out << d->GetRecord(i)->GetValue(1) + u':' + d->GetRecord(i)->GetValue(g->StateFieldIndex);
    return out;
  }

  // Borrowed from the base fixture's FDialogs, which keeps ownership.
  TRecordingDialogs* Dialogs = nullptr;
  TQOMDB_Objects* Folder = nullptr;
  // A unique_ptr with a function pointer as deleter cannot be default-constructed, so the empty
  // start value needs a deleter; NewForm replaces it together with the pointer.
  TForm Form{nullptr, [](TMeth_ImportObjectGroup*) {}};
  QTemporaryDir FFiles;
  QStringList Errors;
};

TEST_P(ImportObjectGroup, TheTableListHoldsTheRegistryAndIsSelectedWithoutAConfiguration) {
  BoreholeType();
  TMeth_ImportObjectGroup* f = NewForm();
  // The refusal leaves the form usable: the same form accepts the folder in the next line.
  EXPECT_FALSE(f->LoadQOMClass(Folder->GetProjektKnoten())) << "only an objects folder";
  ASSERT_TRUE(f->LoadQOMClass(Folder));
  EXPECT_TRUE(f->ObjectTableDescriptors().contains(QStringLiteral("LOCREG")));
  EXPECT_TRUE(f->ObjectTableDescriptors().contains(QStringLiteral("BOGEN")));
  EXPECT_FALSE(f->ObjectTableDescriptors().contains(QStringLiteral("BOGEO"))) << "general data only";
  EXPECT_EQ(f->ImportObjectGroup()->ObjectLink()->TableDesc(), QStringLiteral("LOCREG"));
  // The combo box carries the table name as item data, so the check does not depend on the
  // displayed text.
  EXPECT_EQ(f->CBObjectTable->currentData().toString(), QStringLiteral("LOCREG"));
  EXPECT_EQ(f->GetHelpID(), 10842);
  // Pressing the data-source step before a file is open opens the file dialog.
  f->Btn_ClassClick(f->Btn_DataSource);
  EXPECT_EQ(Dialogs->Opened, 1);
}

TEST_P(ImportObjectGroup, TheSearchBoxesFilterBySubstringAndBlanksShowEverything) {
  TMeth_ImportObjectGroup* f = FormWithSource("Alpha;x\n");
  f->ShowStep(TMeth_ImportObjectGroup::gipObjectLink);
  EXPECT_EQ(f->GetHelpID(), 10847);
  // The unfiltered count is the reference for the blank search below; it must exceed two so that
  // narrowing to one entry means something.
  const int all = f->FParameterListDB->topLevelItemCount();
  ASSERT_GT(all, 2);
  EXPECT_EQ(Texts(f->FParameterListDB, 1).filter(QStringLiteral("RECID")).size(), 0) << "RECID is never offered";
  // Lower-case input finds LONGNAME, so the search ignores case.
  f->EDObjectLinkSearch->setText(QStringLiteral("longn"));
  EXPECT_EQ(Texts(f->FParameterListDB, 1), QStringList{"LONGNAME"});
  f->EDObjectLinkSearch->setText(QStringLiteral("   "));
  EXPECT_EQ(f->FParameterListDB->topLevelItemCount(), all);
  // "no" occurs in NOTE but not in NAME, which leaves one of the two columns.
  f->EDObjectLinkDataSearch->setText(QStringLiteral("no"));
  EXPECT_EQ(Texts(f->FParameterListData), QStringList{"NOTE"});
  f->EDObjectLinkDataSearch->setText(QStringLiteral(" "));
  EXPECT_EQ(Texts(f->FParameterListData).size(), 2);
}

TEST_P(ImportObjectGroup, ARowMatchingTwoObjectsPutsBothIntoTheGroup) {
  TMeth_ImportObjectGroup* f = FormWithSource("Alpha;two\nGamma;one\nNobody;none\nalpha;case\n");
  LinkLongName(f);
  EXPECT_FALSE(FindItem(f->FParameterListDB, QStringLiteral("LONGNAME"), 1)) << "a linked field leaves the list";
  f->ShowStep(TMeth_ImportObjectGroup::gipExecute);
  EXPECT_EQ(f->GetHelpID(), 10852);
  EXPECT_TRUE(f->CBCase->isChecked()) << "case-sensitive by default";
  // The suggested group name equals the base name of names.csv.
  EXPECT_EQ(f->EDGroupName->text(), QStringLiteral("names"));
  QStringList states = States(f);
  states.sort();
  // Four source rows give five preview rows. Alpha matches locations 1 and 4, both with state 2;
  // Gamma matches only location 3, state 1; Nobody and the lower-case alpha match nothing, state
  // 3. The colon sorts after the digits, so the rows without a location come last.
  EXPECT_EQ(states, (QStringList{"1:2", "3:1", "4:2", ":3", ":3"}));
  // Turning the comparison off rebuilds the preview at once.
  const int builds = f->PreviewBuilds;
  f->CBCase->click();
  EXPECT_EQ(f->PreviewBuilds, builds + 1);
  EXPECT_FALSE(f->ImportObjectGroup()->Options()->MatchCaseSensitive());
  states = States(f);
  // Without case, alpha also matches locations 1 and 4, so Alpha and alpha contribute two rows
  // each.
  EXPECT_EQ(states.filter(QStringLiteral(":2")).size(), 4) << states.join(u',').toStdString();
  // Back to the case-sensitive comparison, because the filter count and the group size below rest
  // on the five-row preview.
  f->CBCase->click();
  // The filter shows the rows of one state.
  f->CBPreviewFilter->setCurrentIndex(2);
  EXPECT_EQ(f->PreviewVisibleRows(), 2);
  f->CBPreviewFilter->setCurrentIndex(0);
  // The group: both objects named Alpha and Gamma, after the confirmation.
  Dialogs->Answers << mrYes;
  TQOMDB_ObjectQuery* group = f->Execute_ExecuteNowClick();
  ASSERT_NE(group, nullptr) << Errors.join(u'\n').toStdString();
  ASSERT_NE(group->GetObjectQuery(), nullptr);
  EXPECT_EQ(group->GetObjectQuery()->QueryName(), QStringLiteral("names"));
  EXPECT_EQ(group->GetObjectQuery()->QueryResult()->Count() > 0, true);
  // The group is stored with the project's queries and shown below the folder.
  TGClass_Database* db = LiveNode()->Database();
  // Reads the table directly instead of trusting the tree, so the group must really have been
  // written, and only once.
  EXPECT_EQ(Values(*db,
                   QStringLiteral("SELECT COUNT(*) FROM ") + db->SQL_GetTableName(QStringLiteral("SYS_PRJDEFS")) +
                       QStringLiteral(" WHERE PRJ_ID = 'P00001' AND OBJ_NAME = ?"),
                   {QStringLiteral("names")}),
            QStringList{"1"});
  EXPECT_TRUE(Folder->ChildNodes().contains(group));
  // Locations 1, 3 and 4; rows without an object add nothing.
  EXPECT_EQ(group->GetObjectQuery()->QueryResult()->Objects()->Count(), 3);
  EXPECT_TRUE(f->MemoProtocoll->toPlainText().contains(QStringLiteral("names")));
  // isVisibleTo asks for visibility relative to the form and so holds even when the window itself
  // is not on screen.
  EXPECT_TRUE(f->PNExecuteProtocol->isVisibleTo(f));
  // Until the preview shows again the comparison and the run stay disabled.
  EXPECT_FALSE(f->CBCase->isEnabled());
  EXPECT_FALSE(f->BTExecuteNow->isEnabled());
  f->ShowStep(TMeth_ImportObjectGroup::gipExecute);
  EXPECT_TRUE(f->CBCase->isEnabled());
  EXPECT_TRUE(f->BTExecuteNow->isEnabled());
}

// The link grid shows its rows ascending by the field's long name, whatever order they were
// linked in.
TEST_P(ImportObjectGroup, TheLinksShowSortedByTheFieldName) {
  TMeth_ImportObjectGroup* f = FormWithSource("Alpha;x\n");
  f->ShowStep(TMeth_ImportObjectGroup::gipObjectLink);
  QStringList names = Texts(f->FParameterListDB);
  // With a single name, first and last would be the same field and the order could not be tested.
  ASSERT_GT(names.size(), 1);
  std::sort(names.begin(), names.end(), [](const QString& A, const QString& B) {
    return A.compare(B, Qt::CaseInsensitive) < 0;
  });
  // The last name first, then the first one.
  for (const auto& [field, column] : {std::pair{names.last(), QStringLiteral("NAME")},
                                      std::pair{names.first(), QStringLiteral("NOTE")}}) {
    // Looked up afresh in each pass, since linking the previous pair changes the lists and may
    // invalidate older items.
    QTreeWidgetItem* fieldItem = FindItem(f->FParameterListDB, field);
    QTreeWidgetItem* columnItem = FindItem(f->FParameterListData, column);
    ASSERT_NE(fieldItem, nullptr);
    ASSERT_NE(columnItem, nullptr);
    f->FParameterListDB->setCurrentItem(fieldItem);
    f->FParameterListData->setCurrentItem(columnItem);
    emit f->FParameterListData->itemDoubleClicked(columnItem, 0);
  }
  ASSERT_EQ(f->ImportObjectGroup()->ObjectLink()->LinkItems()->RecordCount(), 2);
  ASSERT_NE(f->FObjectLinks, nullptr);
  TQuarloCxTableView* view = f->FObjectLinks->QuarloRootLevelView();
  TQuarloCxDataSource* data = view->QuarloCxDataSource();
  QStringList shown;
  // The vertical header maps each visual position to its row, so the texts are read in the order a
  // user sees and not in the order of storage.
  const QHeaderView* rows = view->MainView()->verticalHeader();
  for (int p = 0; p < rows->count(); ++p)
    shown << data->GetDisplayText(data->GetRecordHandle(rows->logicalIndex(p)), 0);
  // Linked as last, first; shown as first, last.
  EXPECT_EQ(shown, (QStringList{names.first(), names.last()}));
}

// A column hidden in the preview stands in the column list in the system's grey-text colour.
TEST_P(ImportObjectGroup, AColumnHiddenInThePreviewIsGreyInTheList) {
  TMeth_ImportObjectGroup* f = FormWithSource("Alpha;x\n");
  ASSERT_NE(f->ImportFilePreview()->QuarloCxGrid(), nullptr);
  // Hidden before the link step is shown, so the list is checked as that step presents it.
  f->ImportFilePreview()->QuarloCxGrid()->QuarloRootLevelView()->SetColumnVisible(QStringLiteral("NOTE"), false);
  f->ShowStep(TMeth_ImportObjectGroup::gipObjectLink);
  QTreeWidgetItem* note = FindItem(f->FParameterListData, QStringLiteral("NOTE"));
  QTreeWidgetItem* name = FindItem(f->FParameterListData, QStringLiteral("NAME"));
  ASSERT_TRUE(note && name);
  const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
  EXPECT_EQ(note->foreground(0).color(), grey);
  // The visible column serves as the counter-check: a list drawn grey throughout would fail here.
  EXPECT_NE(name->foreground(0).color(), grey);
}

TEST_P(ImportObjectGroup, NothingFoundOrNoNameCreatesNoGroup) {
  TMeth_ImportObjectGroup* f = FormWithSource("Nobody;x\n");
  LinkLongName(f);
  f->ShowStep(TMeth_ImportObjectGroup::gipExecute);
  EXPECT_EQ(f->Execute_ExecuteNowClick(), nullptr);
  EXPECT_TRUE(Dialogs->AskedText(ResStr(4505)));
  // This call destroys the form behind f; from here on only g may be used.
  TMeth_ImportObjectGroup* g = FormWithSource("Gamma;x\n");
  LinkLongName(g);
  g->ShowStep(TMeth_ImportObjectGroup::gipExecute);
  // A name of blanks counts as no name, although a matching object was found.
  g->EDGroupName->setText(QStringLiteral("  "));
  EXPECT_EQ(g->Execute_ExecuteNowClick(), nullptr);
  EXPECT_TRUE(Dialogs->AskedText(ResStr(6933)));
  // A "No" to the confirmation creates nothing.
  g->EDGroupName->setText(QStringLiteral("G"));
  // Gamma is found and the name is valid, so the answer alone decides that no group is made.
  Dialogs->Answers << mrNo;
  EXPECT_EQ(g->Execute_ExecuteNowClick(), nullptr);
}

TEST_P(ImportObjectGroup, AConfigurationOpensNoFileAndNamesOnlyKnownTablesAndFields) {
  const QString config = FFiles.filePath(QStringLiteral("groups.iog"));
  {
    TMeth_ImportObjectGroup* f = FormWithSource("Gamma;x\n");
    LinkLongName(f);
    // Set to the value that is not the default, so finding it after loading proves that it came
    // from the file.
    f->ImportObjectGroup()->Options()->SetMatchCaseSensitive(false);
    Dialogs->SaveAnswer = config;
    f->BTSaveConfigClick();
    ASSERT_TRUE(QFile::exists(config));
  }
  // The count so far is kept, so that only dialogs opened by loading are measured.
  const int opened = Dialogs->Opened;
  TMeth_ImportObjectGroup* g = NewForm();
  ASSERT_TRUE(g->LoadQOMClass(Folder));
  Dialogs->OpenAnswer = config;
  g->BTLoadConfigClick();
  EXPECT_EQ(Dialogs->Opened, opened + 1) << "only the configuration's dialog";
  EXPECT_TRUE(g->ImportFilePreview()->ImportHelper()->SelectedFile().isEmpty()) << "no import file opened";
  EXPECT_EQ(g->ImportObjectGroup()->ObjectLink()->LinkItems()->RecordCount(), 1);
  EXPECT_FALSE(g->ImportObjectGroup()->Options()->MatchCaseSensitive());
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();

  // A configuration naming a table and fields the database does not know: the table falls
  // back to the registry, the unknown link is kept but marked and never reaches a statement.
  TQuarloPtr<TGClass_ImportObjectGroup> forged = TGClass_ImportObjectGroup::CreateRoot();
  // The link structure is set up before links are added, as this object was made without a form.
  forged->ObjectLink()->EnsureLinkStructure();
  forged->ObjectLink()->SetTableDesc(QStringLiteral("LOCREG x; DROP TABLE QUARLO_LOC_LOCREG"));
  forged->ObjectLink()->AddLink(QStringLiteral("LONGNAME FROM QUARLO_LOC_LOCREG;--"), QStringLiteral("NAME"));
  forged->ObjectLink()->AddLink(QStringLiteral("LONGNAME"), QStringLiteral("NAME"));
  const QString bad = FFiles.filePath(QStringLiteral("forged.iog"));
  forged->SaveQuarloClassToFile(bad);
  TMeth_ImportObjectGroup* h = FormWithSource("Gamma;x\n");
  h->LoadConfigFile(bad);
  EXPECT_EQ(h->ImportObjectGroup()->ObjectLink()->TableDesc(), QStringLiteral("LOCREG"));
  h->ShowStep(TMeth_ImportObjectGroup::gipExecute);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
  // Gamma is location 3. The single row with state 1 shows that the unknown link neither blocked
  // the match nor added rows.
  EXPECT_EQ(States(h), QStringList{"3:1"}) << "matched through the known field alone";
  // All four registry rows, including the one added in SetUp, are still there, so the text in the
  // table name was not executed.
  EXPECT_EQ(RegistryRows(QStringLiteral("P00001")), 4);
  // A file that is no configuration: the reader's error, the settings kept.
  const QString junk = WriteSource("junk.iog", "not a class stream");
  // LoadConfigFile called directly lets the exception through to the caller.
  EXPECT_THROW(h->LoadConfigFile(junk), std::exception);
  // Both links of the configuration loaded before remain, the unknown one included, so a failed
  // load does not clear the settings.
  EXPECT_EQ(h->ImportObjectGroup()->ObjectLink()->LinkItems()->RecordCount(), 2);
}

// The window's own tree, without the fixture's.
class ImportObjectGroupWiring : public MethodsTest {};

TEST_P(ImportObjectGroupWiring, TheFolderStartsTheRegisteredForm) {
  auto window = std::make_unique<TQuarloObjectManager>(nullptr, TQOMDB_Databases::CreateRoot());
  auto* root = QuarloDynCast<TQOMDB_Databases>(window->Root());
  TQOMDB_Database* db = root->FindDatabaseByName(QStringLiteral("live"));
  // Database and project are expanded from the top down before the folder is selected; StartMethod
  // is given only the method's class, so the node it works on comes from the tree's selection.
  db->TreeViewUI_ExpandNode(false);
  TQOMDB_Project* p = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(p, nullptr);
  p->TreeViewUI_ExpandNode(false);
  p->GetLocationsNode()->TreeViewUI_SelectNode();
  TQuarloMethodForm* form = window->StartMethod(CWT_ImportObjectGroup);
  ASSERT_NE(form, nullptr);
  // The class name from the meta object shows which form was registered for the method, without
  // casting to it.
  EXPECT_EQ(QString::fromLatin1(form->metaObject()->className()), QStringLiteral("TMeth_ImportObjectGroup"));
  ClickCancel(*form);
  // Delivers the events posted by closing the form while the window still exists.
  QCoreApplication::sendPostedEvents();
}

TEST_P(ImportObjectGroup, Pictures) {
  // The pictures carry no server in their names, so one server is enough and the others would
  // write the same names again.
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "pictures are made on SQLite";
  // Each mode gets a new form with no folder loaded, so the help pages must bring their own
  // demonstration content.
  for (int mode : {1, 2, 3}) {
    TMeth_ImportObjectGroup* f = NewForm();
    f->SetHelpDemonstration(mode);
    EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("methods_import_objectgroup_help_%1").arg(mode)).isEmpty());
  }
  // Three source rows give four preview rows here: two for Alpha, one each for Gamma and Nobody,
  // so all three states are in the picture.
  TMeth_ImportObjectGroup* f = FormWithSource("Alpha;two\nGamma;one\nNobody;none\n");
  LinkLongName(f);
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("methods_import_objectgroup_links")).isEmpty());
  f->ShowStep(TMeth_ImportObjectGroup::gipExecute);
  EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("methods_import_objectgroup_preview")).isEmpty());
}

// Each TEST_P runs once per server in the list. A fixture class with parameterized tests needs its
// own instantiation, which is why the wiring fixture has a separate line.
INSTANTIATE_TEST_SUITE_P(Servers, ImportObjectGroup, QUARLO_NAVIGATION_SERVERS);
INSTANTIATE_TEST_SUITE_P(Servers, ImportObjectGroupWiring, QUARLO_NAVIGATION_SERVERS);
}  // namespace
