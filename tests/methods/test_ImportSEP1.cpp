// The SEP1 import from the objects folder: the choice of single files, a folder or a
// catalogue, the object types of the special kinds, the filter found without regard to case,
// the catalogue split at its marker lines, a damaged chunk ending the import with the objects
// before it kept, and the form offered by the folder and pictured.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "MethodsTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "methods/Meth_Import_SEP1.h"
#include "methods/QuarloObjectManager.h"
#include "objects/TG_SEPFilters.h"
#include "support/TestPictures.h"
#include "support/TestTableStructures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloActiveMethods.h"
#include "support/DialogButtons.h"

namespace {
// Bit 1, value 2. SEPType() hands it to the layer tables of both types, while the general tables
// get 0.
constexpr quint32 SEP1Compatible = 1u << 1;


// A header line after line 1 of the test filter: the key with its marker at character 5,
// the line number minus 1 and the content.
QString Line(int ANr, const QString& AContent, const char* AKind = "HY") {
  // Four zeros, the pair, "0042" and three digits make 13 characters, so the content begins at
  // character 14: Line(1, "   BA") gives "0000HY0042001   BA". AKind must have two characters and
  // ANr at most three digits, since arg() pads but does not cut; otherwise the content moves away
  // from the column that the filter in SEPType() names.
  return QStringLiteral("0000") + QLatin1String(AKind) + QStringLiteral("0042") +
         QStringLiteral("%1").arg(ANr, 3, 10, QLatin1Char('0')) + AContent;
}

// One SEP1 object: the comment line (the long name), the short name and one layer.
QStringList SEP1Object(const QString& AName, const QString& AShort, const char* AKind = "HY") {
  // The first line carries no marker, which is why these lists can be joined into a catalogue: the
  // name of the next object ends the marker run of the one before. The three blanks before the
  // short name use up part of the 10 characters the filter entry names, so keep short names to 7
  // characters.
  return {AName, Line(1, QStringLiteral("   ") + AShort.leftJustified(10), AKind),
          Line(100, QStringLiteral("1.5/G$"), AKind)};
}

// Fixture for the import form on a live project. Tests call SEPType() first, then take a form from
// Form() or ReadyForm(), give the dialogs their answers, press OK and compare Errors and the
// database rows. Hook, filter list and TMPDIR are process-wide, so whatever a test changes there
// has to be undone in TearDown().
class ImportSEP1 : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    // A skip in the base SetUp() returns from that function only, so it is asked for here before
    // the dialogs and the tree are used.
    if (IsSkipped()) return;
    // A second, non-owning pointer to the dialogs that FDialogs holds. Tests set its answers
    // before a click and read its records afterwards.
    FSEPDialogs = FDialogs.get();
    // Errors shown by the form end up in this list instead of in the test's control flow, so a
    // test has to look at Errors after PressOK() to notice a failed import.
    QuarloUIBridge().SetUIOnShowException([this](const std::exception& E) { Errors << QString::fromUtf8(E.what()); });
    ShowTree();
  }
  void TearDown() override {
    if (FTempSet) {
      // qgetenv() gives a null array for a variable that was not set, and an empty one for a
      // variable set to nothing. Asking isNull() keeps the two apart, so an unset TMPDIR is
      // removed again and not left behind empty.
      if (FOldTemp.isNull())
        qunsetenv("TMPDIR");
      else
        qputenv("TMPDIR", FOldTemp);
    }
    // The hooks set by the tests capture local variables by reference. These are gone once the
    // test body has returned, so the hook must not outlive it.
    SEPChooseFilesHook() = nullptr;
    // The list holds field numbers of this test's tables, which mean nothing to the next test's
    // library.
    FreeSEPFiltersInstance();
    MethodsTest::TearDown();
  }
  // The SEP type of the special kinds 1 and 2 in the system library: general data and a SEP1
  // layer table; a second type without the kinds; the filter of the SEP type with its
  // descriptor in other letter case (AFilter false: no filter).
  void SEPType(bool AFilter = true) {
    for (const char* desc : {"SEPBOHR", "PLAIN"}) {
      TGClass_ObjectType* type = FLibrary->GetObjectTypes()->AddObjectType(QLatin1String(desc));
      type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Type ") + QLatin1String(desc));
      const bool sep = QLatin1String(desc) == QLatin1String("SEPBOHR");
      // PLAIN gets tables of the same make, the SEP1 flag of the layer table included. That it is
      // missing from ListedDescriptors() therefore rests on these two options and not on its
      // tables.
      type->SetOption(1, sep);
      type->SetOption(2, sep);
      const QString gen = QLatin1String(desc) + QStringLiteral("GEN");
      TGClass_TableStructure* g = AddTestCoreStructure(*FLibrary, gen, 1, 0, {"SHORTNAME", "LONGNAME"});
      const QString lay = QLatin1String(desc) + QStringLiteral("SCH");
      TGClass_TableStructure* l =
          AddTestCoreStructure(*FLibrary, lay, 2, SEP1Compatible, {"DEPTH:N", "P1", "P2", "P3", "P4", "P5"});
      l->FieldDefs()->Field(l->FieldDefs()->FindFieldIndex(QStringLiteral("DEPTH")))->SetField_Fmt(QStringLiteral("8.2"));
      type->SetCoreTableDescriptors({gen, lay});
      if (sep) {
        // Filter entries number the fields one higher than the index that FindFieldIndex() returns
        // and Field() takes. Both numbers must be known before the entries are added below.
        FLongNameField = g->FieldDefs()->FindFieldIndex(QStringLiteral("LONGNAME")) + 1;
        FShortNameField = g->FieldDefs()->FindFieldIndex(QStringLiteral("SHORTNAME")) + 1;
      }
    }
    // Leaves the global filter list unset, with the type itself complete, so that an import fails
    // for want of a filter and for no other reason.
    if (!AFilter) return;
    auto filters = std::make_unique<TSVO_SEPFltrs>();
    auto* f = new TSVO_SEPFltr;
    f->HeadDesc = QStringLiteral("SepBohr");
    f->AddEntry(1, 1, 0, 0, quint8(FLongNameField));
    f->AddEntry(2, 14, 10, 0, quint8(FShortNameField));
    filters->Insert(f);
    // The global instance takes over the list; TearDown() frees it.
    SetSEPFiltersInstance(std::move(filters));
  }
  TQOMDB_Objects* Folder() {
    TQOMDB_Project* p = OpenProject(QStringLiteral("P00001"));
    return p ? p->GetLocationsNode() : nullptr;
  }
  std::unique_ptr<TMethImport_SEP1, void (*)(TMethImport_SEP1*)> Form() {
    // The deleter calls Finalize() before the delete, so the form is also finalized when a failed
    // ASSERT leaves the test early.
    auto form = std::unique_ptr<TMethImport_SEP1, void (*)(TMethImport_SEP1*)>(new TMethImport_SEP1,
                                                                                [](TMethImport_SEP1* f) {
                                                                                  f->Finalize();
                                                                                  delete f;
                                                                                });
    form->Initialize();
    return form;
  }
  // Writes Latin-1 with CR LF after every line, the last one included. AName may contain a
  // subfolder, which must exist already. The check is an EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  QString Write(const QString& AName, const QStringList& ALines) {
    const QString path = FFiles.filePath(AName);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ALines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    return path;
  }
  // The long names of the project's SEP objects, in object order.
  QStringList Imported() {
    // Reads the registry table and not the form, so it shows what really reached the database.
    // LOCID order lets the tests compare the list with the order of the files.
    TGClass_Database* db = LiveNode()->Database();
    return Values(*db,
                  QStringLiteral("SELECT LONGNAME FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = 'P00001' AND LOCTYPE = 'SEPBOHR' "
                                 "ORDER BY LOCID"));
  }
  QString ShortName(const QString& ALongName) {
    // The short name is in the type's own general table, not in the registry that Imported()
    // reads. An unknown long name gives an empty string through value(0), not a failure.
    TGClass_Database* db = LiveNode()->Database();
    return Values(*db,
                  QStringLiteral("SELECT SHORTNAME FROM ") + db->SQL_GetTableName(QStringLiteral("LOC_SEPBOHRGEN")) +
                      QStringLiteral(" WHERE LONGNAME = ?"),
                  {ALongName})
        .value(0);
  }
  // A form on the folder with SEPBOHR chosen.
  std::unique_ptr<TMethImport_SEP1, void (*)(TMethImport_SEP1*)> ReadyForm() {
    // SEPType() must have run before, otherwise SEPBOHR is not there to be selected.
    auto form = Form();
    EXPECT_TRUE(form->LoadQOMClass(Folder()));
    EXPECT_TRUE(form->SelectDescriptor(QStringLiteral("SEPBOHR")));
    return form;
  }

  // A temporary folder of this test alone (the chunk files go there); its files.
  QString PrivateTemp() {
    const QString folder = FFiles.filePath(QStringLiteral("tmp"));
    QDir().mkpath(folder);
    // The old value is kept on the first call only. A second call would otherwise save this test's
    // own folder as the one to restore.
    if (!FTempSet) FOldTemp = qgetenv("TMPDIR");
    FTempSet = true;
    qputenv("TMPDIR", folder.toLocal8Bit());
    return folder;
  }
  static QStringList FilesIn(const QString& AFolder) { return QDir(AFolder).entryList(QDir::Files); }

  TRecordingDialogs* FSEPDialogs = nullptr;
  // Valid only while FTempSet is true; null then means that TMPDIR was not set.
  QByteArray FOldTemp;
  bool FTempSet = false;
  // Deletes its folder, "tmp" included, when the fixture is destroyed. That is after TearDown(),
  // so TMPDIR no longer points into it by then.
  QTemporaryDir FFiles;
  QStringList Errors;
  int FLongNameField = 0;
  int FShortNameField = 0;
};

TEST(SEPCatalogMarker, TheFirstPairMustBeginAtCharacterFive) {
  struct TCase {
    const char* Line;
    bool Marker;
  };
  // The pair must stand at characters 5 and 6, in capitals, and be the first in the line.
  // "HY00HY0042001" has one there but also one at character 1, so it fails; in "00000HY" the pair
  // begins at character 6; "0000H" ends before the pair is whole.
  for (const TCase& c : {TCase{"0000HY0042001", true}, {"0000GE", true}, {"0000SE1", true}, {"0000IG1", true},
                         {"0000BV1", true}, {"HY00HY0042001", false}, {"00000HY", false}, {"0000hy0042", false},
                         {"0000XX0042", false}, {"0000H", false}, {"", false}, {"SEPARATOR", false}})
    EXPECT_EQ(IsSEPCatalogMarkerLine(QByteArray(c.Line)), c.Marker) << c.Line;
}

TEST_P(ImportSEP1, OnlyAnObjectsFolderOfAProjectIsTakenAndTheSpecialTypesAreListed) {
  SEPType();
  auto form = Form();
  // A database node and, below, a project node are refused. The same form then accepts the objects
  // folder, so a refusal must not spoil it for a later call.
  EXPECT_FALSE(form->LoadQOMClass(LiveNode()));
  TQOMDB_Objects* folder = Folder();
  ASSERT_NE(folder, nullptr);
  EXPECT_FALSE(form->LoadQOMClass(folder->GetProjektKnoten()));
  ASSERT_TRUE(form->LoadQOMClass(folder));
  EXPECT_EQ(form->Database, LiveNode()->Database());
  EXPECT_EQ(form->PrjKnoten, folder->GetProjektKnoten());
  EXPECT_EQ(form->ListedDescriptors(), QStringList{"SEPBOHR"});
  EXPECT_EQ(form->GetHelpID(), 152);
  // The chosen type stays when the node is taken again.
  ASSERT_TRUE(form->SelectDescriptor(QStringLiteral("SEPBOHR")));
  ASSERT_TRUE(form->LoadQOMClass(folder));
  EXPECT_EQ(form->ImpDesc, QStringLiteral("SEPBOHR"));
  ASSERT_NE(form->DescView->currentItem(), nullptr);
  EXPECT_EQ(form->DescView->currentItem()->text(1), QStringLiteral("SEPBOHR"));
}

// Choose is 0 for nothing, 1 for single files, 2 for a folder and 3 for a catalogue. OK needs a
// choice and a type together: the test begins with neither, goes on with the type alone and then
// has both.
TEST_P(ImportSEP1, TheChoiceShowsWhatWasChosenAndEnablesImportWithAType) {
  SEPType();
  auto form = Form();
  ASSERT_TRUE(form->LoadQOMClass(Folder()));
  EXPECT_EQ(form->LBSelected->text(), QStringLiteral("not selected"));
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  // A folder without SEP1 files leaves nothing chosen.
  QDir(FFiles.path()).mkdir(QStringLiteral("empty"));
  Write(QStringLiteral("empty/readme.txt"), {QStringLiteral("x")});
  FSEPDialogs->Folder = FFiles.filePath(QStringLiteral("empty"));
  form->BTDirClick();
  EXPECT_EQ(FSEPDialogs->FolderAsked, 1);
  EXPECT_EQ(form->Choose, 0);
  EXPECT_EQ(form->LBSelected->text(), QStringLiteral("not selected"));
  ASSERT_TRUE(form->SelectDescriptor(QStringLiteral("SEPBOHR")));
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  // One chosen file still shows "  ..." after its name.
  const QString one = Write(QStringLiteral("one.hy"), SEP1Object(QStringLiteral("One"), QStringLiteral("O1")));
  // Stands in for the file dialog: the return value says whether files were chosen, false meaning
  // cancelled.
  SEPChooseFilesHook() = [&](const QString& AFilter, QStringList& AFiles) {
    EXPECT_EQ(AFilter, QStringLiteral("SEP-File|*.hy;*.bv;*.se;*.ge;*.ig"));
    AFiles = {one};
    return true;
  };
  form->BTFilesClick();
  EXPECT_EQ(form->Choose, 1);
  EXPECT_EQ(form->LBSelected->text(), QDir::toNativeSeparators(one) + QStringLiteral("  ..."));
  EXPECT_TRUE(form->ButtonOK->isEnabled());
  // A cancelled dialog changes nothing.
  SEPChooseFilesHook() = [](const QString&, QStringList&) { return false; };
  form->BTFilesClick();
  // An empty answer is how the recording dialogs cancel the folder question. The choice from the
  // file dialog must survive both cancelled dialogs.
  FSEPDialogs->Folder.clear();
  form->BTDirClick();
  EXPECT_EQ(form->Choose, 1);
  // A folder: its SEP1 files (any letter case), not those of its subfolders, sorted.
  QDir(FFiles.path()).mkdir(QStringLiteral("dir"));
  QDir(FFiles.path()).mkdir(QStringLiteral("dir/sub"));
  Write(QStringLiteral("dir/b.GE"), {QStringLiteral("x")});
  Write(QStringLiteral("dir/a.bv"), {QStringLiteral("x")});
  Write(QStringLiteral("dir/c.txt"), {QStringLiteral("x")});
  Write(QStringLiteral("dir/sub/d.hy"), {QStringLiteral("x")});
  FSEPDialogs->Folder = FFiles.filePath(QStringLiteral("dir"));
  form->BTDirClick();
  EXPECT_EQ(form->Choose, 2);
  // An ASSERT, since the next lines index the list. Of the four files written, c.txt falls out by
  // its ending and sub/d.hy by its place.
  ASSERT_EQ(form->FList.size(), 2);
  EXPECT_TRUE(form->FList[0].endsWith(QStringLiteral("a.bv")));
  EXPECT_TRUE(form->FList[1].endsWith(QStringLiteral("b.GE")));
  EXPECT_EQ(form->LBSelected->text(), QDir::toNativeSeparators(FFiles.filePath(QStringLiteral("dir")) + u'/'));
  // A catalogue: the one file.
  FSEPDialogs->OpenAnswer = one;
  form->BTKatClick();
  EXPECT_EQ(form->Choose, 3);
  EXPECT_EQ(form->LBSelected->text(), QDir::toNativeSeparators(one));
  // A catalogue may have any ending, so the dialog has to offer all files; the catalogue tests
  // below use a .txt file.
  EXPECT_TRUE(FSEPDialogs->Filters.join(u'\n').contains(QStringLiteral("*.*")));
}

TEST_P(ImportSEP1, SingleFilesBecomeObjectsUnderTheFilterFoundWithoutCase) {
  SEPType();
  auto form = ReadyForm();
  const QString a = Write(QStringLiteral("a.hy"), SEP1Object(QStringLiteral("Bore A"), QStringLiteral("BA")));
  const QString b = Write(QStringLiteral("b.se"), SEP1Object(QStringLiteral("Bore B"), QStringLiteral("BB"), "SE"));
  SEPChooseFilesHook() = [&](const QString&, QStringList& AFiles) {
    AFiles = {a, b};
    return true;
  };
  form->BTFilesClick();
  // The project has a query of the type that its expanded folder does not show yet.
  TQOMDB_Objects* folder = Folder();
  ASSERT_NE(folder, nullptr);
  // The folder is expanded before the query exists, so its nodes are built without it. Only then
  // does finding the query after the import show that the import refreshed the folder.
  folder->TreeViewUI_ExpandNode(false);
  ASSERT_EQ(folder->GetDescLocQuery(QStringLiteral("SEPBOHR")), nullptr);
  {
    auto query = TGClass_GQQuery::CreateRoot();
    query->SetQueryName(QStringLiteral("SEP boreholes"));
    query->SetQueryResultType(gqqrt_loc);
    query->SetQueryType(gqgqt_LocTypes);
    query->ObjectDescriptor = QStringLiteral("SEPBOHR");
    // The query goes into the project's definitions only; the nodes of the folder are left alone
    // here.
    auto* item = AddItemOf<TGClass_PrjDefItem>(folder->GetProjekt()->ProjectQueries());
    item->SetObj_Ident(-1);
    item->SetObj_Desc(QStringLiteral("LOCQUERY"));
    item->SetObj_Name(QStringLiteral("SEP boreholes"));
    item->InitializeQuery(query.get());
  }
  // Has to exist before OK is pressed to count the steps of the import. Two files must give at
  // least two.
  TCountingProgress progress;
  PressOK(*form, form->ButtonOK);
  ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
  EXPECT_NE(folder->GetDescLocQuery(QStringLiteral("SEPBOHR")), nullptr) << "the folder shows the type's query";
  EXPECT_EQ(Imported(), (QStringList{"Bore A", "Bore B"}));
  EXPECT_EQ(ShortName(QStringLiteral("Bore B")), QStringLiteral("BB"));
  EXPECT_TRUE(FDialogs->AskedText(ResStr(2456)));
  // Success clears the files but not the type, so another import needs only a new choice of files.
  EXPECT_EQ(form->Choose, 0);
  EXPECT_EQ(form->LBSelected->text(), QStringLiteral("not selected"));
  EXPECT_EQ(form->ImpDesc, QStringLiteral("SEPBOHR")) << "the type stays";
  EXPECT_GE(progress.Steps, 2);
}

TEST_P(ImportSEP1, WithoutAFilterNothingIsImportedAndTheChoiceStays) {
  SEPType(false);
  auto form = ReadyForm();
  const QString a = Write(QStringLiteral("a.hy"), SEP1Object(QStringLiteral("Bore A"), QStringLiteral("BA")));
  SEPChooseFilesHook() = [&](const QString&, QStringList& AFiles) {
    AFiles = {a};
    return true;
  };
  form->BTFilesClick();
  PressOK(*form, form->ButtonOK);
  // Stops the test before Errors[0] is read from an empty list.
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_EQ(Errors[0], QStringLiteral("There is no import filter for the object type SEPBOHR."));
  EXPECT_TRUE(Imported().isEmpty());
  EXPECT_EQ(form->Choose, 1);
}

TEST_P(ImportSEP1, ADamagedFileEndsTheImportAndKeepsTheObjectsBefore) {
  SEPType();
  auto form = ReadyForm();
  const QString a = Write(QStringLiteral("a.hy"), SEP1Object(QStringLiteral("Bore A"), QStringLiteral("BA")));
  // Only the comment line: the filter's second header line is missing.
  const QString b = Write(QStringLiteral("b.hy"), {QStringLiteral("Bore B")});
  const QString c = Write(QStringLiteral("c.hy"), SEP1Object(QStringLiteral("Bore C"), QStringLiteral("BC")));
  SEPChooseFilesHook() = [&](const QString&, QStringList& AFiles) {
    // The damaged file stands in the middle on purpose: "Bore A" alone in the result shows both
    // that the object before it is kept and that the sound file after it is no longer imported.
    AFiles = {a, b, c};
    return true;
  };
  form->BTFilesClick();
  PressOK(*form, form->ButtonOK);
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_EQ(Errors[0], QStringLiteral("The SEP-file %1 format is damaged.").arg(QDir::toNativeSeparators(b)));
  EXPECT_EQ(Imported(), QStringList{"Bore A"});
  EXPECT_EQ(form->ImportedObjects, 1);
  EXPECT_EQ(form->Choose, 1) << "the choice stays after an error";
}

TEST_P(ImportSEP1, ACatalogueIsSplitAtItsMarkerRunsAndItsTrailingLinesAreLeftOut) {
  SEPType();
  auto form = ReadyForm();
  // Object 1 begins with its comment line; the line that ends its marker run is the comment
  // line of object 2; a line with "HY" at characters 1-2 and 5-6 is no marker and ends object
  // 2; the trailing lines have no marker.
  QStringList lines = SEP1Object(QStringLiteral("Cat one"), QStringLiteral("C1"));
  // "Cat two" ends the run of HY lines and opens the second chunk, whose own run is of GE lines.
  // The next line ends that run, and what follows has no marker line, so two chunks are imported
  // and not three.
  lines << SEP1Object(QStringLiteral("Cat two"), QStringLiteral("C2"), "GE");
  lines << QStringLiteral("HY00HY0042001   C3") << QStringLiteral("trailing comment") << QStringLiteral("trailing end");
  FSEPDialogs->OpenAnswer = Write(QStringLiteral("catalogue.txt"), lines);
  form->BTKatClick();
  ASSERT_EQ(form->Choose, 3);
  // Redirected after the catalogue is written and just before the import, so the folder can hold
  // only files made by the import.
  const QString temp = PrivateTemp();
  PressOK(*form, form->ButtonOK);
  ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
  EXPECT_EQ(Imported(), (QStringList{"Cat one", "Cat two"}));
  EXPECT_EQ(ShortName(QStringLiteral("Cat two")), QStringLiteral("C2"));
  EXPECT_EQ(form->ImportedObjects, 2);
  EXPECT_TRUE(FilesIn(temp).isEmpty()) << "the chunk file is deleted";
}

TEST_P(ImportSEP1, TheCancelFlagEndsACatalogueAfterAChunk) {
  SEPType();
  auto form = ReadyForm();
  QStringList lines = SEP1Object(QStringLiteral("Cat one"), QStringLiteral("C1"));
  // The closing "end" line ends the marker run of the second object, so without the cancel both
  // objects would be complete chunks.
  lines << SEP1Object(QStringLiteral("Cat two"), QStringLiteral("C2")) << QStringLiteral("end");
  FSEPDialogs->OpenAnswer = Write(QStringLiteral("catalogue.txt"), lines);
  form->BTKatClick();
  TCountingProgress progress;
  // Step 1 the catalogue, step 2 the first chunk's file: the cancel comes during chunk one.
  progress.CancelAtStep = 2;
  PressOK(*form, form->ButtonOK);
  ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
  // The bound leaves open whether the chunk that was running at the cancel is kept. What it rules
  // out is the second object.
  EXPECT_TRUE(Imported().size() <= 1);
  EXPECT_TRUE(FDialogs->AskedText(ResStr(2456))) << "the success message is still shown";
}

TEST_P(ImportSEP1, AnUnreadableCatalogueGivesAnErrorAndLeavesNoChunkFile) {
  SEPType();
  auto form = ReadyForm();
  const QString folderAsFile = FFiles.filePath(QStringLiteral("folder"));
  QDir(FFiles.path()).mkdir(QStringLiteral("folder"));
  // The list and the choice are set by hand, without the dialog, so UpdateSelection() must follow
  // to bring the form in line with them. A directory exists under its path but cannot be opened as
  // a file, which gives the read error.
  form->FList = {folderAsFile};
  form->Choose = 3;
  form->UpdateSelection();
  const QString temp = PrivateTemp();
  PressOK(*form, form->ButtonOK);
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_EQ(Errors[0], QStringLiteral("Unable to open file %1.").arg(QDir::toNativeSeparators(folderAsFile)));
  EXPECT_TRUE(FilesIn(temp).isEmpty());
}

TEST_P(ImportSEP1, TheFolderOffersTheFormOnlyWithASEPType) {
  // The window's own tree (the fixture's tree stays closed).
  auto window = std::make_unique<TQuarloObjectManager>(nullptr, TQOMDB_Databases::CreateRoot());
  auto* root = QuarloDynCast<TQOMDB_Databases>(window->Root());
  TQOMDB_Database* db = root->FindDatabaseByName(QStringLiteral("live"));
  db->TreeViewUI_ExpandNode(false);
  TQOMDB_Project* p = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(p, nullptr);
  p->TreeViewUI_ExpandNode(false);
  TQOMDB_Objects* folder = p->GetLocationsNode();
  ASSERT_NE(folder, nullptr);
  // Asks the folder to build its method list anew on each call, so the second call can see a type
  // added since the first.
  auto offered = [&] {
    folder->GetMethodList();
    for (const TQ3_Method* m : folder->MethodList()->Methods())
      if (m->MethodIdent == CWT_ImportSEP) return true;
    return false;
  };
  EXPECT_FALSE(offered());
  // Called late, unlike in the other tests: the first question needs a library without a type of
  // the special kinds.
  SEPType();
  EXPECT_TRUE(offered());
  // The window starts the registered form on the folder.
  folder->TreeViewUI_SelectNode();
  TQuarloMethodForm* form = window->StartMethod(CWT_ImportSEP);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(QString::fromLatin1(form->metaObject()->className()), QStringLiteral("TMethImport_SEP1"));
  ClickCancel(*form);
  // Delivers the events posted by the closing form while the window still exists; the window is
  // destroyed at the end of the test.
  QCoreApplication::sendPostedEvents();
}

TEST_P(ImportSEP1, Pictures) {
  // The picture names do not contain the server, so runs on several servers would write the same
  // files again.
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "pictures are made on SQLite";
  SEPType();
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    // The language is global and is set before the form is built, so that its texts are made in
    // that language. It is put back to English after the loop, for the last picture and for later
    // tests.
    UserLanguage = language;
    const QString suffix = language == gstr_german ? QStringLiteral("_de") : QString();
    auto help = Form();
    help->SetHelpCtrlClassMode(true);
    EXPECT_FALSE(SaveTestPicture(*help, QStringLiteral("methods_import_sep1") + suffix).isEmpty());
  }
  UserLanguage = gstr_english;
  auto form = ReadyForm();
  const QString one = Write(QStringLiteral("one.hy"), SEP1Object(QStringLiteral("One"), QStringLiteral("O1")));
  SEPChooseFilesHook() = [&](const QString&, QStringList& AFiles) {
    AFiles = {one};
    return true;
  };
  form->BTFilesClick();
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_import_sep1_chosen")).isEmpty());
}

// Runs the TEST_P cases once for each server in the list. The marker test above is a plain TEST
// without a database and runs once.
INSTANTIATE_TEST_SUITE_P(Servers, ImportSEP1, QUARLO_NAVIGATION_SERVERS);
}  // namespace
