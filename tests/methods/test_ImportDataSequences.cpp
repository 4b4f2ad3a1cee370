// The data-sequence file import: the engine's new objects (names cut to 40 characters, the
// group, nothing for no files) and its update by a link field (two objects of one value, the
// link check that writes nothing, the protocol); the form's modes by node, the filters
// offered, the ROST mask and its baseline dialog, the reduction, the choice shown and the
// enabling rules, the import run from the form, and pictures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "MethodsTestSupport.h"
#include "methods/DLG_BaseEdit_RostBaseLine.h"
#include "methods/Dlg_UseMulti_Protokoll.h"
#include "methods/Meth_Import_Son2Loc.h"
#include "methods/QuarloObjectManager.h"
#include "methods/TG_QueryMethod_ImportDataSequences.h"
#include "objecttypes/TG_DataSeqImportFilter.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "support/TestPictures.h"
#include "support/TestTableStructures.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloModalRun.h"
#include "support/DialogButtons.h"

namespace {

// Gives each test a live tree with project P00001 open, the type SONDE with its three core tables,
// and three import filters. Tests either call the import engine directly or drive the form through
// scripted dialogs, and then read the LOC_ tables back by SQL, so a returned count is checked
// against what was stored. Hooks and the filter definitions are global and point into this
// fixture, so TearDown detaches them before it frees what they point to.
class ImportDataSequences : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    // GTEST_SKIP in the base SetUp leaves just that function. Without this return the rest would
    // run although the test is already marked as skipped.
    if (IsSkipped()) return;
    // Exceptions the user interface would show are collected here, so a test that presses a button
    // can assert afterwards that Errors is empty.
    QuarloUIBridge().SetUIOnShowException([this](const std::exception& E) { Errors << QString::fromUtf8(E.what()); });
    ProtocolDialogShowHook() = [this](TDlgShowProtokoll& ADlg) { Shown << ADlg.Lines(); };
    // The sounding type: general data with a second text field, the data-sequence register and values.
    TGClass_ObjectType* type = FLibrary->GetObjectTypes()->AddObjectType(QStringLiteral("SONDE"));
    type->SetCanCreate(true);
    type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Sounding"));
    AddTestCoreStructure(*FLibrary, QStringLiteral("SONDEGEN"), 1, 1, {"SHORTNAME", "LONGNAME", "FILENAME", "DEPTH:N"});
    AddTestCoreStructure(*FLibrary, QStringLiteral("SONDEREG"), 10, 0, {"SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"});
    AddTestCoreStructure(*FLibrary, QStringLiteral("SONDEDAT"), 11, 0, {"SNDID:N", "DEPTH:N", "SNDVALUE:N"});
    type->SetCoreTableDescriptors({"SONDEGEN", "SONDEREG", "SONDEDAT"});
    Filters = TGClass_DataSeqImportFilters::CreateRoot();
    // The three reductions cover different cases of the form: 0 is shown as 1, 3 is shown as it
    // is, and the SONDUSER filter is left out of the form's list.
    AddFilter("SONDUSER", "User", 1);
    Columns = AddFilter("COLUMNS", "Columns", 0);
    // One series besides the depth: a line "1.0 5" is stored as the value 5 at depth 1.
    Columns->SetSeriesCount(1);
    Columns->SetSeriesName(0, QStringLiteral("A"));
    AddFilter("ROSTSOND", "ROST ASCII-data", 3);
    // The global takes a plain pointer and Filters stays the owner, so the pointer must be cleared
    // before Filters is reset.
    DataSeqImportFilterDefinitions() = Filters.get();
    ShowTree();
    // The borehole type before the project opens: its query is one of the project's.
    LiveNode()->TreeViewUI_ExpandNode(false);
    BoreholeType();
    // A fatal failure here ends SetUp and gtest leaves out the test body, so no test runs with Db
    // still null. TearDown runs all the same.
    ASSERT_NE(OpenProject(QStringLiteral("P00001")), nullptr);
    Db = LiveNode()->Database();
  }
  // Also runs after a skipped or failed SetUp, so each step must cope with members that were not
  // filled.
  void TearDown() override {
    DataSeqImportFilterDefinitions() = nullptr;
    DataSeqChooseFilesHook() = nullptr;
    ProtocolDialogShowHook() = {};
    SetQuarloModalRunner({});
    // The current form goes first and the loop then drops the earlier ones from the newest back.
    // Their deleters call Finalize, which happens while the filters and the base fixture still
    // exist.
    Form.reset();
    while (!Earlier.empty()) Earlier.pop_back();
    Filters.reset();
    MethodsTest::TearDown();
  }
  // The collection creates the filter; the returned pointer is borrowed and holds as long as
  // Filters does.
  TGClass_DataSeqImportFilter* AddFilter(const char* ADesc, const char* AName, int AReduction) {
    auto* f = QuarloDynCast<TGClass_DataSeqImportFilter>(
        Filters->AddClassToCollection(TGClass_DataSeqImportFilter::StaticClass()));
    f->SetDescriptor(QLatin1String(ADesc));
    f->SetDisplayName(QLatin1String(AName));
    f->SetReduction(qint16(AReduction));
    return f;
  }
  // AName may contain folders, which are made first. An existing file is replaced, and the bytes
  // are on disk when the function returns because the local QFile closes there.
  QString Write(const QString& AName, const QByteArray& ABytes) {
    const QString path = Files.filePath(AName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // EXPECT instead of ASSERT, because a fatal assertion can't be used in a function that returns
    // a value.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
    return path;
  }
  static TQuarloPtr<TGClass_GQQuery> NewGroup() {
    TQuarloPtr<TGClass_GQQuery> group = TGClass_GQQuery::CreateRoot();
    group->SetQueryResultType(gqqrt_loc);
    group->SetQueryExecuteType(gqqet_group);
    return group;
  }
  // The sounding objects "LONGNAME/SHORTNAME" in object order (none before the type's table is
  // made by the first import).
  QStringList Soundings() {
    // Keeps the part after the last dot: a name "x.LOC_SONDEGEN" becomes "LOC_SONDEGEN", and a
    // name without a dot stays whole.
    const QString table = Db->SQL_GetTableName(QStringLiteral("LOC_SONDEGEN")).section(u'.', -1);
    // The comparison ignores case because servers differ in how they report table names. A missing
    // table gives an empty list, so a test can check "nothing imported" in the same way before and
    // after the first import.
    if (!Db->QXODatabase()->NativeFDConnection().tables().contains(table, Qt::CaseInsensitive)) return {};
    // Two statements: "||" joins text only on some servers.
    const auto column = [&](const char* AField) {
      return Values(*Db, QStringLiteral("SELECT %1 FROM ").arg(QLatin1String(AField)) +
                             Db->SQL_GetTableName(QStringLiteral("LOC_SONDEGEN")) + QStringLiteral(" ORDER BY LOCID"));
    };
    // Both statements order by LOCID, so row i of one list and row i of the other belong to the
    // same object.
    const QStringList longNames = column("LONGNAME"), shortNames = column("SHORTNAME");
    QStringList out;
    for (qsizetype i = 0; i < longNames.size(); ++i) out << longNames[i] + u'/' + shortNames.value(i);
    return out;
  }
  // The stored values of an object's sequences in depth order.
  QStringList ValuesOf(qint32 ALocID) {
    QStringList out;
    // The text goes through a double and back, so "5", "5.0" and "5.000" from different servers
    // all compare as "5".
    for (const QString& v :
         Values(*Db, QStringLiteral("SELECT SNDVALUE FROM ") + Db->SQL_GetTableName(QStringLiteral("LOC_SONDEDAT")) +
                         QStringLiteral(" WHERE LOCID = ? ORDER BY DEPTH"),
                {ALocID}))
      out << QString::number(v.toDouble());
    return out;
  }
  // Keeps the order of the group, which the tests use as the order of the imported files: ids[0]
  // is the object of the first file.
  QList<qint32> IDs(const TGClass_GQQuery& AGroup) {
    QList<qint32> out;
    for (int i = 0; i < AGroup.ObjectCount(); ++i) out << AGroup.ObjectAt(i)->LocationID();
    return out;
  }
  using TForm = std::unique_ptr<TMethImportSon2Loc, void (*)(TMethImportSon2Loc*)>;
  // A new form; the forms made before it stay until the test ends (a test may use two).
  TMethImportSon2Loc* NewForm() {
    // The old form is moved, not replaced, so pointers a test still holds to it and to its
    // LastGroupNode stay usable.
    if (Form) Earlier.push_back(std::move(Form));
    // The deleter pairs Finalize with the Initialize below. Assigning the new TForm also replaces
    // the deleter of the empty placeholder.
    Form = TForm(new TMethImportSon2Loc, [](TMethImportSon2Loc* f) {
      f->Finalize();
      delete f;
    });
    Form->Initialize();
    return Form.get();
  }
  TQOMDB_Objects* Folder() { return OpenProject(QStringLiteral("P00001"))->GetLocationsNode(); }

  TGClass_Database* Db = nullptr;
  TQuarloPtr<TGClass_DataSeqImportFilters> Filters;
  // Points into Filters. Tests change this shared definition directly, and the form hands out the
  // same object.
  TGClass_DataSeqImportFilter* Columns = nullptr;
  QTemporaryDir Files;
  // Filled by the hooks and not cleared between the steps of a test, so later checks also see
  // earlier entries.
  QStringList Errors, Shown;
  // A unique_ptr with a function pointer as deleter has no default constructor, so the empty form
  // needs a deleter that does nothing.
  TForm Form{nullptr, [](TMethImportSon2Loc*) {}};
  std::vector<TForm> Earlier;
};

// Runs one group through four stages that build on each other: creation, a link check, an
// overwriting update and an update without files. The values asserted at each stage are the
// starting point of the next.
TEST_P(ImportDataSequences, NewObjectsThenTheUpdateByTheLinkField) {
  const QString longName = QStringLiteral("A-very-long-sounding-name-past-forty-characters-x");
  // "A.txt" and "a.txt" lie in different folders because a file system that ignores case would
  // make them one file. They give two objects whose names differ in case alone, which the update
  // below relies on.
  const QStringList files{Write("one/A.txt", "1.0 5\n2.0 6\n"), Write("two/a.txt", "1.0 7\n"),
                          Write(longName + QStringLiteral(".txt"), "1.0 9\n")};
  TGClass_QueryMethod_ImportDataSequences engine;
  auto group = NewGroup();
  // No files: nothing made.
  EXPECT_EQ(engine.ExecuteImportNewObjects(*Db, group.get(), {}, QStringLiteral("P00001"), QStringLiteral("SONDE"),
                                           *Columns),
            0);
  EXPECT_EQ(group->ObjectCount(), 0);
  // The form's PrepareImportFilter would set this from the reduction. The engine is called
  // directly here and the definition itself holds 0, so the value in use is set by hand.
  Columns->UsedReduction = 1;
  EXPECT_EQ(engine.ExecuteImportNewObjects(*Db, group.get(), files, QStringLiteral("P00001"), QStringLiteral("SONDE"),
                                           *Columns),
            3);
  // The name has 49 characters; the first 40 end in "forty-cha". Both name fields are expected to
  // hold this cut text.
  const QString cut = longName.left(40);
  // The file name without folder and extension becomes LONGNAME and SHORTNAME, with its case kept.
  EXPECT_EQ(Soundings(), (QStringList{"A/A", "a/a", cut + u'/' + cut}));
  // Fatal, because the checks below index ids[0] to ids[2].
  ASSERT_EQ(group->ObjectCount(), 3);
  const QList<qint32> ids = IDs(*group);
  EXPECT_EQ(ValuesOf(ids[0]), (QStringList{"5", "6"}));
  EXPECT_EQ(ValuesOf(ids[1]), QStringList{"7"});

  // The link check: both A objects find the one new file (ignoring case), nothing is written.
  const QStringList update{Write("new/A.TXT", "1.0 50\n"), Write("new/C.txt", "1.0 1\n")};
  QStringList protocol;
  // A null filter turns the update into a check: the protocol is filled completely, but the result
  // is 0 and no sequence is touched.
  EXPECT_EQ(engine.ExecuteUpdateObjects(*Db, *group, update, nullptr, protocol, QStringLiteral("LONGNAME")), 0);
  const QString rule(60, u'_');
  // Three sections, each a heading and a blank line before its entries, separated by a blank line,
  // the rule and a blank line. An object's entry is its name, the link field and the field's
  // value; a file's entry is its bare name without the folder.
  const QStringList expected{"An import file was found for the following objects:",
                             QString(),
                             "A; LONGNAME: A",
                             "a; LONGNAME: a",
                             QString(),
                             rule,
                             QString(),
                             "No import file was found for the following objects:",
                             QString(),
                             cut + QStringLiteral("; LONGNAME: ") + cut,
                             QString(),
                             rule,
                             QString(),
                             "The following import files could not be linked to any object:",
                             QString(),
                             "C.txt"};
  EXPECT_EQ(protocol, expected);
  EXPECT_EQ(ValuesOf(ids[0]), (QStringList{"5", "6"}));
  // The update: both objects take the file's sequences.
  protocol.clear();
  // The first object had 5 and 6 and holds just 50 afterwards: the old sequences are replaced, not
  // joined with the new ones.
  Columns->ImportDataSeqMode = idsqm_OverwriteExisting;
  // Counts updated objects, not files: the single file A.TXT serves two objects and gives 2. C.txt
  // has no object and adds nothing.
  EXPECT_EQ(engine.ExecuteUpdateObjects(*Db, *group, update, Columns, protocol, QStringLiteral("LONGNAME")), 2);
  EXPECT_EQ(protocol, expected);
  EXPECT_EQ(ValuesOf(ids[0]), QStringList{"50"});
  EXPECT_EQ(ValuesOf(ids[1]), QStringList{"50"});
  // The object without a file keeps its value.
  EXPECT_EQ(ValuesOf(ids[2]), QStringList{"9"});
  // No files: every object is not found.
  protocol.clear();
  engine.ExecuteUpdateObjects(*Db, *group, {}, Columns, protocol, QStringLiteral("LONGNAME"));
  // With no entries the first section shrinks to its heading and a blank line, so the rule moves
  // up to index 2.
  EXPECT_EQ(protocol.mid(0, 3), (QStringList{expected[0], QString(), rule}));
  EXPECT_EQ(protocol.filter(QStringLiteral("; LONGNAME: ")).size(), 3);
  EXPECT_EQ(protocol.mid(protocol.size() - 2),
            (QStringList{"The following import files could not be linked to any object:", QString()}));
}

// The files are taken in order: ok.txt is stored, missing.txt throws, and late.txt is not reached.
// What was stored before the exception is not rolled back, and the group lists exactly that
// object.
TEST_P(ImportDataSequences, AFileThatFailsKeepsTheObjectsBeforeIt) {
  // filePath only builds the path; no file of that name is written.
  const QStringList files{Write("ok.txt", "1.0 5\n"), Files.filePath(QStringLiteral("missing.txt")),
                          Write("late.txt", "1.0 6\n")};
  TGClass_QueryMethod_ImportDataSequences engine;
  auto group = NewGroup();
  EXPECT_THROW(engine.ExecuteImportNewObjects(*Db, group.get(), files, QStringLiteral("P00001"),
                                              QStringLiteral("SONDE"), *Columns),
               std::exception);
  EXPECT_EQ(Soundings(), QStringList{"ok/ok"});
  EXPECT_EQ(group->ObjectCount(), 1);
}

TEST_P(ImportDataSequences, TheModeComesFromTheNodeAndTheFiltersLeaveOutTheUserFilter) {
  TMethImportSon2Loc* form = NewForm();
  // A project node is refused. The same form accepts the folder right after, so a refused load
  // does not spoil it.
  EXPECT_FALSE(form->LoadQOMClass(Folder()->GetProjektKnoten()));
  ASSERT_TRUE(form->LoadQOMClass(Folder()));
  EXPECT_EQ(form->ImportDataSeqType, ImportDataSeq_NewObjects);
  EXPECT_EQ(form->GetHelpID(), 2148);
  // Asks for SONDE alone, since the test database may bring other types into the list.
  EXPECT_TRUE(form->ListedTypes().contains(QStringLiteral("SONDE")));
  EXPECT_EQ(form->ListedFilters(), (QStringList{"Columns [COLUMNS]", "ROST ASCII-data [ROSTSOND]"}));
  // isVisibleTo tells whether the panel would show if the form did. The form is not on screen
  // here, so isVisible would be false for both panels and prove nothing.
  EXPECT_FALSE(form->pnUpdateObjects->isVisibleTo(form));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Import data sequences"));
  // The database node also leads to the mode for new objects; a query node below the folder
  // switches to updating.
  ASSERT_TRUE(form->LoadQOMClass(LiveNode()));
  EXPECT_EQ(form->ImportDataSeqType, ImportDataSeq_NewObjects);

  TQOMDB_Objects* folder = Folder();
  folder->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* query = folder->GetDescLocQuery(QStringLiteral("BOHRUNG"));
  ASSERT_NE(query, nullptr);
  TMethImportSon2Loc* update = NewForm();
  ASSERT_TRUE(update->LoadQOMClass(query));
  EXPECT_EQ(update->ImportDataSeqType, ImportDataSeq_UpdateObjects);
  EXPECT_EQ(update->GetHelpID(), 10809);
  EXPECT_EQ(update->windowTitle(), QStringLiteral("Update data sequences"));
  EXPECT_TRUE(update->pnUpdateObjects->isVisibleTo(update));
  EXPECT_FALSE(update->pnNewObjects->isVisibleTo(update));
  EXPECT_TRUE(update->ListedLinkFields().contains(QStringLiteral("LONGNAME")));
  EXPECT_FALSE(update->ListedLinkFields().contains(QStringLiteral("XCOORD"))) << "text fields only";
}

TEST_P(ImportDataSequences, TheChoiceTheMaskTheReductionAndTheEnablingRules) {
  // Three files separate the cases: a.txt and b.PID lie in the chosen folder, c.PID one level
  // deeper. The counts below show that subfolders are not searched.
  Write("dir/a.txt", "1 1\n");
  Write("dir/b.PID", "x");
  Write("dir/sub/c.PID", "x");
  TMethImportSon2Loc* form = NewForm();
  ASSERT_TRUE(form->LoadQOMClass(Folder()));
  EXPECT_EQ(form->LBSelected->text(), QStringLiteral("not selected"));
  // A folder without matching files: nothing chosen.
  QDir().mkpath(Files.filePath(QStringLiteral("empty")));
  // The scripted dialogs return this path as the user's choice when BTDirClick asks for a folder.
  FDialogs->Folder = Files.filePath(QStringLiteral("empty"));
  form->BTDirClick();
  // Choose tells how the files were picked: 0 for nothing, 1 for single files, 2 for a folder.
  EXPECT_EQ(form->Choose, 0);
  ASSERT_TRUE(form->Select(form->DescView, QStringLiteral("SONDE")));
  ASSERT_TRUE(form->Select(form->FltDesc, QStringLiteral("COLUMNS")));
  // Type and filter are set, but the empty folder left no files, so OK stays off. All three are
  // needed.
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  // Reduction 0 of the definition shows 1.
  EXPECT_EQ(form->REReduk->IntValue(), 1);
  FDialogs->Folder = Files.filePath(QStringLiteral("dir"));
  form->BTDirClick();
  // The folder brings in a.txt and b.PID: for this filter the extension does not matter.
  EXPECT_EQ(form->Choose, 2);
  EXPECT_EQ(form->FList.size(), 2);
  EXPECT_EQ(form->LBSelected->text(), QDir::toNativeSeparators(Files.filePath(QStringLiteral("dir/"))));
  EXPECT_TRUE(form->ButtonOK->isEnabled());
  // The link check needs existing objects, and the form is in the mode for new ones.
  EXPECT_FALSE(form->BtCheckObjectLink->isEnabled());
  // ROST soundings: only the PID files of the folder, its definition's reduction.
  ASSERT_TRUE(form->Select(form->FltDesc, QStringLiteral("ROSTSOND")));
  EXPECT_EQ(form->FList, QStringList{Files.filePath(QStringLiteral("dir/b.PID"))});
  EXPECT_EQ(form->FileMask, QStringLiteral("*.PID"));
  EXPECT_EQ(form->FFilter, QStringLiteral("PID-Datei|*.pid"));
  EXPECT_EQ(form->REReduk->IntValue(), 3);
  // Going back to the other filter reads the folder again, so a.txt, which the ROST mask had
  // dropped, returns to the list.
  ASSERT_TRUE(form->Select(form->FltDesc, QStringLiteral("COLUMNS")));
  EXPECT_EQ(form->FList.size(), 2);
  // One chosen file still shows the dots.
  const QString one = Files.filePath(QStringLiteral("dir/a.txt"));
  QString offered;
  // Stands in for the file dialog: it receives the filter text, fills the list and returns true as
  // if confirmed.
  DataSeqChooseFilesHook() = [&](const QString& AFilter, QStringList& AFiles) {
    offered = AFilter;
    AFiles = {one};
    return true;
  };
  form->BTFilesClick();
  EXPECT_EQ(offered, QStringLiteral("ASCII-File (*.txt;*.asc;*.csv;*.las;*.gef)|*.txt;*.asc;*.csv;*.las;*.gef"));
  EXPECT_EQ(form->Choose, 1);
  EXPECT_EQ(form->LBSelected->text(), QDir::toNativeSeparators(one) + QStringLiteral("  ..."));
  // The reduction prepared for the import: 0 becomes 1 in use.
  form->REReduk->SetIntValue(0);
  // The typed 0 is written back to the definition as 0, while the value for the import becomes 1.
  // The result is the shared definition itself and not a copy, as the pointer comparison shows.
  TGClass_DataSeqImportFilter* prepared = form->PrepareImportFilter();
  ASSERT_EQ(prepared, Columns);
  EXPECT_EQ(Columns->Reduction(), 0);
  EXPECT_EQ(Columns->UsedReduction, 1);
}

TEST_P(ImportDataSequences, TheRostBaselineIsAskedAndItsCancelStopsTheImport) {
  Write("r/s.PID", "x");
  TMethImportSon2Loc* form = NewForm();
  ASSERT_TRUE(form->LoadQOMClass(Folder()));
  ASSERT_TRUE(form->Select(form->FltDesc, QStringLiteral("ROSTSOND")));
  // Starts at a value the dialog is not expected to show, so a runner that was not called would be
  // noticed below.
  double shown = -1;
  SetQuarloModalRunner([&](QDialog& ADialog) {
    // The cast holds because the baseline dialog is the modal dialog this path opens.
    auto& dlg = static_cast<TDlgRostBL&>(ADialog);
    shown = dlg.BEd->Value();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ROST-Import"));
    return ClickCancel(dlg);
  });
  // A null result is the sign for "cancelled"; the import must check it before it uses the filter.
  EXPECT_EQ(form->PrepareImportFilter(), nullptr);
  EXPECT_DOUBLE_EQ(shown, 0.5);
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& dlg = static_cast<TDlgRostBL&>(ADialog);
    dlg.BEd->SetValue(2.5);
    return ClickOK(dlg);
  });
  // The baseline is asked again on each call. With OK the entered 2.5 lands in the filter.
  TGClass_DataSeqImportFilter* rost = form->PrepareImportFilter();
  ASSERT_NE(rost, nullptr);
  EXPECT_DOUBLE_EQ(rost->RostBaseLine, 2.5);
  // The import cancelled at the baseline: nothing made, the choice stays.
  SetQuarloModalRunner([](QDialog& ADialog) { return ClickCancel(static_cast<TDlgRostBL&>(ADialog)); });
  ASSERT_TRUE(form->Select(form->DescView, QStringLiteral("SONDE")));
  FDialogs->Folder = Files.filePath(QStringLiteral("r"));
  form->BTDirClick();
  PressOK(*form, form->ButtonOK);
  // Empty because no import has run; the type's table need not even exist.
  EXPECT_EQ(Soundings(), QStringList());
  // Still 2, the folder choice. After a finished import it would be 0.
  EXPECT_EQ(form->Choose, 2);
}

TEST_P(ImportDataSequences, TheFormImportsNewObjectsIntoAGroupAndChecksLinks) {
  const QStringList files{Write("f/S1.txt", "1.0 5\n"), Write("f/S2.txt", "1.0 6\n")};
  TMethImportSon2Loc* form = NewForm();
  TQOMDB_Objects* folder = Folder();
  ASSERT_TRUE(form->LoadQOMClass(folder));
  DataSeqChooseFilesHook() = [&](const QString&, QStringList& AFiles) {
    AFiles = files;
    return true;
  };
  form->BTFilesClick();
  ASSERT_TRUE(form->Select(form->DescView, QStringLiteral("SONDE")));
  ASSERT_TRUE(form->Select(form->FltDesc, QStringLiteral("COLUMNS")));
  ASSERT_TRUE(form->ButtonOK->isEnabled());
  // The project has a query of the type that its expanded folder does not show yet.
  folder->TreeViewUI_ExpandNode(false);
  // Makes the later check meaningful: the node found after the import can't have been there
  // before.
  ASSERT_EQ(folder->GetDescLocQuery(QStringLiteral("SONDE")), nullptr);
  {
    // The query goes straight into the project's collection, past the tree. The folder shows it
    // only after the import has refreshed it.
    auto query = TGClass_GQQuery::CreateRoot();
    query->SetQueryName(QStringLiteral("Soundings"));
    query->SetQueryResultType(gqqrt_loc);
    query->SetQueryType(gqgqt_LocTypes);
    query->ObjectDescriptor = QStringLiteral("SONDE");
    auto* item = AddItemOf<TGClass_PrjDefItem>(folder->GetProjekt()->ProjectQueries());
    item->SetObj_Ident(-1);
    item->SetObj_Desc(QStringLiteral("LOCQUERY"));
    item->SetObj_Name(QStringLiteral("Soundings"));
    item->InitializeQuery(query.get());
  }
  PressOK(*form, form->ButtonOK);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
  EXPECT_EQ(Soundings(), (QStringList{"S1/S1", "S2/S2"}));
  EXPECT_TRUE(FDialogs->AskedText(
      QStringLiteral("The data have been imported. You can import further data or close this function.")));
  ASSERT_NE(form->LastGroupNode, nullptr);
  TGClass_GQQuery* group = form->LastGroupNode->GetObjectQuery();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ObjectCount(), 2);
  // Only the start is compared, because the rest of the name depends on the moment of the import.
  EXPECT_TRUE(group->QueryName().startsWith(QStringLiteral("New objects created / imported at ")));
  // The group is stored with the project's queries, below the folder, which now shows the type.
  TGClass_Database* db = LiveNode()->Database();
  // Exactly one row: the group is stored, and not stored twice.
  EXPECT_EQ(Values(*db,
                   QStringLiteral("SELECT COUNT(*) FROM ") + db->SQL_GetTableName(QStringLiteral("SYS_PRJDEFS")) +
                       QStringLiteral(" WHERE PRJ_ID = 'P00001' AND OBJ_NAME = ?"),
                   {group->QueryName()}),
            QStringList{"1"});
  EXPECT_TRUE(folder->ChildNodes().contains(form->LastGroupNode));
  EXPECT_NE(folder->GetDescLocQuery(QStringLiteral("SONDE")), nullptr) << "the folder shows the type's query";
  // A finished import clears the choice, which also turns OK off, so a second press can't import
  // the same files again.
  EXPECT_EQ(form->Choose, 0);
  EXPECT_TRUE(form->FList.isEmpty());
  EXPECT_FALSE(form->ButtonOK->isEnabled());

  // The link check on the group's node: the protocol shown, nothing imported.
  TMethImportSon2Loc* update = NewForm();
  ASSERT_TRUE(update->LoadQOMClass(form->LastGroupNode));
  // Sets by hand the state that BTFilesClick leaves after single files are chosen.
  update->FList = {Write("g/S1.txt", "1.0 99\n")};
  update->Choose = 1;
  ASSERT_TRUE(update->SelectLinkField(QStringLiteral("SHORTNAME")));
  // The check needs files and a link field but no filter, because it reads no sequences. OK needs
  // the filter too.
  EXPECT_TRUE(update->BtCheckObjectLink->isEnabled());
  EXPECT_FALSE(update->ButtonOK->isEnabled()) << "no filter chosen";
  update->BtCheckObjectLinkClick();
  // S1 has a file and S2 has none. Both appear as lines of the same form, each under its own
  // heading.
  EXPECT_TRUE(Shown.contains(QStringLiteral("S1; SHORTNAME: S1"))) << Shown.join(u'\n').toStdString();
  EXPECT_TRUE(Shown.contains(QStringLiteral("S2; SHORTNAME: S2")));
  EXPECT_EQ(update->Choose, 1) << "the check keeps the choice";
  const QList<qint32> ids = IDs(*group);
  // Still 5 and not the 99 of the new file.
  EXPECT_EQ(ValuesOf(ids[0]), QStringList{"5"});
  // The import with the filter, keeping existing sequences off: overwritten.
  ASSERT_TRUE(update->Select(update->FltDesc, QStringLiteral("COLUMNS")));
  PressOK(*update, update->ButtonOK);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
  EXPECT_EQ(ValuesOf(ids[0]), QStringList{"99"});
  // No file matches S2, so the import leaves its value alone.
  EXPECT_EQ(ValuesOf(ids[1]), QStringList{"6"});
  EXPECT_EQ(update->Choose, 0);
}

TEST_P(ImportDataSequences, TheFolderStartsTheFormFromTheWindow) {
  auto window = std::make_unique<TQuarloObjectManager>(nullptr, TQOMDB_Databases::CreateRoot());
  auto* root = QuarloDynCast<TQOMDB_Databases>(window->Root());
  // The window has a tree of its own, so its nodes are looked up by name and not taken from the
  // fixture's tree.
  TQOMDB_Database* db = root->FindDatabaseByName(QStringLiteral("live"));
  db->TreeViewUI_ExpandNode(false);
  TQOMDB_Project* p = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(p, nullptr);
  p->TreeViewUI_ExpandNode(false);
  TQOMDB_Objects* folder = p->GetLocationsNode();
  ASSERT_NE(folder, nullptr);
  // StartMethod gets no node as an argument; the form it opens works on the selected one.
  folder->TreeViewUI_SelectNode();
  TQuarloMethodForm* form = window->StartMethod(CWT_ImportSondis);
  ASSERT_NE(form, nullptr);
  auto* son = qobject_cast<TMethImportSon2Loc*>(form);
  ASSERT_NE(son, nullptr);
  EXPECT_EQ(son->ImportDataSeqType, ImportDataSeq_NewObjects);
  EXPECT_TRUE(son->ListedTypes().contains(QStringLiteral("SONDE")));
  ClickCancel(*form);
  // Delivers the events posted by closing the form while the window still exists.
  QCoreApplication::sendPostedEvents();
}

TEST_P(ImportDataSequences, Pictures) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "pictures are made on SQLite";
  for (bool fresh : {true, false}) {
    TMethImportSon2Loc* help = NewForm();
    // The help mode fills the form without a node: true shows the view for new objects, false the
    // one for updating, each under its own picture name.
    help->SetHelpCtrlClassMode(fresh);
    EXPECT_FALSE(
        SaveTestPicture(*help, fresh ? QStringLiteral("methods_import_son2loc") : QStringLiteral("methods_import_son2loc_update"))
            .isEmpty());
  }
  TDlgRostBL dlg;
  dlg.BEd->SetValue(0.5);
  EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("methods_rost_baseline")).isEmpty());
}

// Runs every TEST_P above once per server; GetParam tells a test which one it is on.
INSTANTIATE_TEST_SUITE_P(Servers, ImportDataSequences, QUARLO_NAVIGATION_SERVERS);
}  // namespace
