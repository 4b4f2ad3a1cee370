// The query-view layout tree: identifiers, configuration, folders, the loader.
#include <QDir>
#include <QFile>
#include <QTimer>

#include "base/EXT_INIT.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "graphics/documents/DocumentTestSupport.h"
#include "graphics/printing/GraphicPrintingClasses.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "graphics/printing/TG_QVLoader.h"
#include "platform/Registry.h"
#include "queries/TG_GQConfig.h"
#include "support/ProgressDouble.h"

namespace doctest {
namespace {

// Each test gets a new layout tree over a settings store held in memory and one configured, still
// empty directory for layouts. Tests write real layout and list files with the helpers, then drive
// the tree by identifier, by a build from the configuration or by the loader, and check captions,
// order and counts. Nothing is in the tree until a test builds it or resolves something. The
// loader count is reached through a free function, not through the tree, so a loader left running
// would show in the next test's count.
class QVTest : public DocumentTest {
 protected:
  // The memory store is in place before the root is created, so settings go there from the start.
  // Clearing the ini lists, ini folders and configured folders leaves the layouts directory as the
  // one configured source, so the folder counts below depend on the test alone.
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterGraphicPrintingClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    root = TGClass_QVLayouts::CreateRoot();
    root->Config()->IniLayoutLists.clear();
    root->Config()->IniLayoutFolders.clear();
    root->Config()->LayoutFolders()->FreeAll();
    layouts = Path(QStringLiteral("layouts"));
    QDir().mkpath(layouts);
    root->Config()->LayoutFolders()->AddString(layouts);
  }
  // Loaders are awaited while the tree still exists and again once it is freed. The settings store
  // goes last, after the tree that was built on it.
  void TearDown() override {
    QVWaitForLoaders();
    root.reset();
    QVWaitForLoaders();
    SetUserRegistry(nullptr);
  }
  // Creates missing parent directories first. The description becomes the layout's caption only
  // once the file is read; until then the caption is the file name without its extension.
  static void WriteLayout(const QString& APath, const QString& ADescription) {
    QDir().mkpath(QFileInfo(APath).absolutePath());
    auto g = TGClass_Graphic::CreateRoot();
    g->SetIsLayout(true);
    g->SetDescription(ADescription);
    g->SaveToFile(APath);
  }
  // A list with "L1" and "L2": L1 stands in the reports "R1" and "R2" and in the group "G".
  QString WriteList(const QString& AName) {
    auto list = TGClass_LayoutList::CreateRoot();
    quint16 ids[2] = {0, 0};
    int n = 0;
    for (const char* name : {"L1", "L2"}) {
      auto g = TGClass_Graphic::CreateRoot();
      g->SetDescription(QString::fromLatin1(name));
      // The list takes the graphic over and returns the ID by which reports and groups refer to
      // it. Only the first ID is used below, so L2 belongs to no report or group and shows up in
      // the all-layouts folder alone.
      ids[n++] = list->AddLayout(std::move(g));
    }
    for (const char* report : {"R1", "R2"}) {
      auto* r = AddItemOf<TGClass_LayoutReport>(list->GetReports());
      r->SetName(QString::fromLatin1(report));
      r->LayoutIDs()->AddID(ids[0]);
    }
    auto* group = AddItemOf<TGClass_LayoutGroup>(list->GetLayoutGroups());
    group->SetName(QStringLiteral("G"));
    group->LayoutIDs()->AddID(ids[0]);
    // The name is simply appended to the layouts path, so "../outside/Lists.QLL" ends up beside
    // that directory. Unlike WriteLayout this method makes no directory; the test that passes such
    // a name has already created it by writing a layout there.
    const QString file = layouts + u'/' + AName;
    list->SaveToFileExt(file);
    return file;
  }
  // Drops the report folder that COMLayoutNeeded hands back through its last parameter; a test
  // that checks it calls that method directly.
  TGClass_QVLayout* Resolve(const QString& AIdent) {
    TGClass_QVLayoutFolder* report = nullptr;
    return root->COMLayoutNeeded(AIdent, false, report);
  }
  // Keeps the stored order, so comparing the result checks the sorting as well as the content.
  static QStringList Names(TG_Quarlo* AItems) {
    QStringList r;
    for (TG_Object* o : AItems->Items()) r.append(o->AsQuarlo()->GetUserClassName());
    return r;
  }
  TQuarloPtr<TGClass_QVLayouts> root;
  QString layouts;
};

// --- identifiers -------------------------------------------------------------------------

// A report or group takes the text after the last "\\" of its list's name, a "/" included;
// a folder of the file system the last component of its path.
TEST_F(QVTest, FolderCaptionsByTheirKind) {
  struct {
    TQVLayoutFolderType Type;
    const char* Name;
    const char* Caption;
  } cases[] = {{qvlft_report, "Pumping test 1/2", "Pumping test 1/2"}, {qvlft_group, "Wells\\Deep\\", "Deep"},
               {qvlft_folder, "/data/layouts/", "layouts"}, {qvlft_LayoutList, "/data/Four.QLL", "Four.QLL"}};
  // The closing separators in "Wells\\Deep\\" and "/data/layouts/" are skipped and do not yield an
  // empty caption. A list folder that merely has its name set keeps the extension, "Four.QLL",
  // whereas a list built into the tree shows "Four".
  for (const auto& c : cases) {
    auto folder = TGClass_QVLayoutFolder::CreateRoot();
    folder->LayoutFolderType = c.Type;
    folder->SetFolderName(QString::fromUtf8(c.Name));
    EXPECT_EQ(folder->GetUserClassName(), QString::fromUtf8(c.Caption)) << c.Name;
  }
}

TEST_F(QVTest, AnEmptyIdentifierYieldsNothing) {
  // A made-up non-null pointer, never dereferenced: it proves that the call itself sets the
  // parameter to null, which a variable starting as null could not show.
  TGClass_QVLayoutFolder* report = reinterpret_cast<TGClass_QVLayoutFolder*>(1);
  EXPECT_EQ(root->COMLayoutNeeded(QString(), true, report), nullptr);
  EXPECT_EQ(report, nullptr);
}

TEST_F(QVTest, ListIdentifiersAddTheListAndAcceptALowerCasePrefix) {
  const QString list = WriteList(QStringLiteral("Lists.QLL"));
  // The list file lies in the configured directory, but no build has run, so the root has no
  // folders yet.
  EXPECT_EQ(root->LayoutFolders()->Count(), 0);
  // Not in the tree yet but on disk: added as a root folder and searched.
  TGClass_QVLayout* l = Resolve(QStringLiteral("layout:L2|") + list);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->GetUserClassName(), QStringLiteral("L2"));
  EXPECT_EQ(root->LayoutFolders()->Count(), 1);
  // The report form names the report folder as parent.
  TGClass_QVLayoutFolder* report = nullptr;
  l = root->COMLayoutNeeded(QStringLiteral("Report:R2|") + list, false, report);
  ASSERT_NE(report, nullptr);
  // The text after "Report:" names a report, not a layout. R2 contains just L1, so L1 is what
  // comes back.
  EXPECT_EQ(report->FolderName(), QStringLiteral("R2"));
  EXPECT_EQ(l->GetUserClassName(), QStringLiteral("L1"));
  // Still one folder: a list already in the tree is searched again, not added a second time.
  EXPECT_EQ(root->LayoutFolders()->Count(), 1);
  // Without "|": every list folder is searched.
  EXPECT_EQ(Resolve(QStringLiteral("LAYOUT:L1"))->GetUserClassName(), QStringLiteral("L1"));
}

TEST_F(QVTest, IdentifiersThatCannotBeResolvedRaisePlainErrors) {
  struct TCase {
    QString Ident;
    QString Text;
  };
  const QString missing = layouts + QStringLiteral("/missing.QLL");
  // With a list or file that is missing the text names the path; with no path in the identifier it
  // repeats the whole identifier.
  const QList<TCase> cases{
      {QStringLiteral("LAYOUT:X|") + missing, ResStrFmt(1686, {missing})},
      {layouts + QStringLiteral("/missing.QLO"), ResStrFmt(1686, {layouts + QStringLiteral("/missing.QLO")})},
      {QStringLiteral("LAYOUT:Nope"), ResStrFmt(3304, {QStringLiteral("LAYOUT:Nope")})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Ident.toStdString());
    // EQuarloError is caught ahead of std::runtime_error so that it fails the test even if it
    // derives from that type. Only a plain runtime error with the exact text passes.
    try {
      Resolve(c.Ident);
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError&) {
      ADD_FAILURE() << "the system's error, not a plain one";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(QString::fromUtf8(e.what()), c.Text);
    }
  }
}

// Identifiers are the user's own (favourites, portal links of layouts, the automation): a
// layout file or list that exists is opened wherever it lies.
TEST_F(QVTest, FilesOutsideTheConfiguredFoldersAreOpenedToo) {
  WriteLayout(Path(QStringLiteral("outside/Other.QLO")), QStringLiteral("Other"));
  WriteLayout(layouts + QStringLiteral("/Inside.QLO"), QStringLiteral("Inside"));
  const QString inside = layouts + QStringLiteral("/Inside.QLO");
  const QString outside = Path(QStringLiteral("outside/Other.QLO"));
  // The second spelling starts inside the configured folder and leaves it through "..". Both must
  // open the same file, hence the comparison of canonical paths and not of the strings.
  for (const QString& ident : {outside, layouts + QStringLiteral("/../outside/Other.QLO")}) {
    SCOPED_TRACE(ident.toStdString());
    TGClass_QVLayout* l = Resolve(ident);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(QFileInfo(l->FileName).canonicalFilePath(), QFileInfo(outside).canonicalFilePath());
  }
  // A list file elsewhere becomes a root folder.
  const QString list = WriteList(QStringLiteral("../outside/Lists.QLL"));
  TGClass_QVLayout* fromList = Resolve(QStringLiteral("LAYOUT:L2|") + list);
  ASSERT_NE(fromList, nullptr);
  EXPECT_EQ(fromList->GetUserClassName(), QStringLiteral("L2"));
  // A file below a configured folder is added to the tree.
  TGClass_QVLayout* l = Resolve(inside);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->FileName, inside);
  // Resolving the path again returns the very same object, so a file does not get a second entry
  // in the tree.
  EXPECT_EQ(Resolve(inside), l);
  // Favourites inside and outside both resolve.
  auto favs = TGClass_FavouredLayouts::CreateRoot();
  favs->AddLayout(outside);
  favs->AddLayout(inside);
  QStringList errors;
  root->FavouredLayoutsNeeded(favs.get(), errors);
  EXPECT_EQ(root->ActiveFavouredLayouts.size(), 2) << errors.join(u'\n').toStdString();
  EXPECT_TRUE(errors.isEmpty());
  // A portal link to a file outside, in the favourites view; one found nowhere says so.
  root->ShowFavouredLayouts = true;
  EXPECT_NE(root->PortalLayoutNeeded(l, outside), nullptr);
  try {
    root->PortalLayoutNeeded(l, Path(QStringLiteral("outside/Missing.QLO")));
    ADD_FAILURE() << "opened";
  } catch (const EQuarloError& e) {
    // Here the error is an EQuarloError with a code, unlike the plain errors that COMLayoutNeeded
    // raises for missing files.
    EXPECT_EQ(e.QXError(), 1044);
    EXPECT_TRUE(e.Message().contains(ResStr(1123))) << e.Message().toStdString();
  }
  root->ShowFavouredLayouts = false;
}

// --- configuration -----------------------------------------------------------------------

TEST_F(QVTest, FullScreenModeAndListsInTheSettings) {
  TGClass_QVLayoutsConfig* c = root->Config();
  // The store is still empty, so this restore shows the default mode.
  c->REGRestore(CRG_FullSave);
  EXPECT_EQ(c->AutoFullScreenType, qvft_startportallayout);
  // Set to something other than the default seen above, so that the check after the restore can
  // tell a kept mode from a fall back to the default when the stored number is 7.
  c->AutoFullScreenType = qvft_never;
  RegWriteInteger(QVRegistryKey, QStringLiteral("QVLayoutOptions"), QStringLiteral("QVFullScreenMode"), 7);
  c->REGRestore(CRG_FullSave);
  EXPECT_EQ(c->AutoFullScreenType, qvft_never);
  // An empty list is stored as the single empty value "Empty", and read back empty.
  c->LayoutLists()->AddString(QStringLiteral("x.QLL"));
  c->LayoutLists()->FreeAll();
  c->REGSave(CRG_FullSave);
  QStringList values;
  RegReadSectionValues(QVRegistryKey, QStringLiteral("QVLayoutLists"), values);
  EXPECT_EQ(values, QStringList{QStringLiteral("Empty=")});
  // The restore has to replace the list's content, not add to it: this entry must be gone
  // afterwards although the store names no list.
  c->LayoutLists()->AddString(QStringLiteral("stale"));
  c->REGRestore(CRG_FullSave);
  EXPECT_EQ(c->LayoutLists()->Count(), 0);
  // Reading stops at the first gap.
  RegWriteSectionValues(QVRegistryKey, QStringLiteral("QVLayoutLists"),
                        {QStringLiteral("E0=a.QLL"), QStringLiteral("E1=b.QLL"), QStringLiteral("E3=d.QLL")});
  c->REGRestore(CRG_FullSave);
  // E2 is absent, so E3 with "d.QLL" is not reached. Text() ends each entry with CR LF, the last
  // one included.
  EXPECT_EQ(c->LayoutLists()->Text(), QStringLiteral("a.QLL\r\nb.QLL\r\n"));
  // The single-list option only moves the last-layout values.
  c->LastLayout = QStringLiteral("Single");
  c->REGSave(CRG_SingleLL);
  // The section is "LayoutList", separate from "QVLayoutLists" that holds the numbered entries.
  EXPECT_EQ(RegReadString(QVRegistryKey, QStringLiteral("LayoutList"), QStringLiteral("QVLastLayout"), QString()),
            QStringLiteral("Single"));
}

TEST_F(QVTest, AListOfTheCoreIniStandsOnceAndIsNeverStored) {
  const QString list = WriteList(QStringLiteral("Ini.QLL"));
  TGClass_QVLayoutsConfig* c = root->Config();
  // The same path is now known from the ini and, by the next line, from the user's list; saving
  // must leave it out and restoring must not double it.
  c->IniLayoutLists = {list};
  c->LayoutLists()->AddString(list.toLower() == list ? list : list);
  c->REGSave(CRG_FullSave);
  QStringList stored;
  RegReadNumberedList(QVRegistryKey, QStringLiteral("QVLayoutLists"), QStringLiteral("E"), stored, 100);
  EXPECT_TRUE(stored.isEmpty());
  // The settings hold no entry, so the single one counted below comes from IniLayoutLists.
  c->REGRestore(CRG_FullSave);
  EXPECT_EQ(c->LayoutLists()->Count(), 1);
  EXPECT_TRUE(c->IsListFromIniFile(list));
}

TEST_F(QVTest, AlwaysFullScreenWithoutAStartLayout) {
  WriteLayout(layouts + QStringLiteral("/A.QLO"), QStringLiteral("A"));
  root->Config()->AutoFullScreenType = qvft_ever;
  auto favs = TGClass_FavouredLayouts::CreateRoot();
  favs->AddLayout(layouts + QStringLiteral("/A.QLO"));
  QStringList errors;
  // Starts as false, so the true checked below must come from the call: the mode alone asks for
  // full screen, though no start layout is named.
  bool full = false;
  root->HandleFavouredLayouts(favs.get(), errors, full);
  EXPECT_TRUE(full);
  EXPECT_TRUE(root->ShowFavouredLayouts);
  EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
  EXPECT_EQ(root->GetUserClassName(), ResStr(1058));
  // Without a list the folder view comes back.
  root->HandleFavouredLayouts(nullptr, errors, full);
  EXPECT_FALSE(full);
  EXPECT_FALSE(root->ShowFavouredLayouts);
  EXPECT_TRUE(root->ActiveFavouredLayouts.isEmpty());
}

// --- folders -----------------------------------------------------------------------------

TEST_F(QVTest, AFolderScanListsSubFoldersThenLayoutsAndPrunesEmptyOnes) {
  // Unread file layouts are named by their files.
  WriteLayout(layouts + QStringLiteral("/z.QLO"), QStringLiteral("Zeta"));
  WriteLayout(layouts + QStringLiteral("/Y.QLO"), QStringLiteral("Ypsilon"));
  WriteLayout(layouts + QStringLiteral("/sub b/b.QLO"), QStringLiteral("B"));
  WriteLayout(layouts + QStringLiteral("/sub a/deep/a.QLO"), QStringLiteral("A"));
  // Neither directory holds a layout. The inner one is pruned and the outer one, then empty as
  // well, goes with it.
  QDir().mkpath(layouts + QStringLiteral("/empty/emptier"));
  QStringList errors;
  root->PrepareFromConfig(errors);
  EXPECT_TRUE(errors.isEmpty());
  ASSERT_EQ(root->LayoutFolders()->Count(), 1);
  auto* folder = ItemAs<TGClass_QVLayoutFolder>(root->LayoutFolders(), 0);
  // The expected order of the sub-folders is taken from the directory listing and not fixed here,
  // since the scan keeps the order the listing gives. Only ResortFolderObjects puts them in order
  // by name.
  TStringList dirs;
  ListSubDirectories(layouts, dirs, false, false);
  QStringList expected;
  for (int i = 0; i < dirs.Count(); ++i)
    if (!dirs.Strings(i).endsWith(QLatin1String("empty"))) expected.append(ExtractFileName(dirs.Strings(i)));
  expected << QStringLiteral("Y") << QStringLiteral("z");  // by file name
  EXPECT_EQ(Names(folder->FolderObjects()), expected);
  folder->ResortFolderObjects();
  EXPECT_EQ(Names(folder->FolderObjects()),
            (QStringList{QStringLiteral("sub a"), QStringLiteral("sub b"), QStringLiteral("Y"), QStringLiteral("z")}));
  // File layouts are not read while the tree is built.
  for (TGClass_QVLayout* l : ItemsOf<TGClass_QVLayout>(folder->FolderObjects())) EXPECT_FALSE(l->GGraphicCalculated);
  // An empty directory stays as a root folder.
  QDir().mkpath(Path(QStringLiteral("bare")));
  TGClass_QVLayoutFolder* bare = root->AddFolder(Path(QStringLiteral("bare")));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->FolderObjects()->Count(), 0);
  // An empty directory gives a folder without content, a missing one gives null; callers have to
  // check the result.
  EXPECT_EQ(root->AddFolder(Path(QStringLiteral("none"))), nullptr);
  // A single file of a covered folder joins that folder.
  TGClass_QVLayout* again = root->AddSingleLayoutFile(layouts + QStringLiteral("/sub b/b.QLO"));
  // The build above already made "sub b" two levels down, and the file is matched to that nested
  // folder, not to the root folder above it.
  EXPECT_EQ(again->Folder()->GetUserClassName(), QStringLiteral("sub b"));
}

// The build's progress: the lists and collections, then the layouts they added, then the
// folders, each with one step more.
TEST_F(QVTest, TheBuildSetsTheProgressMaximumOfEachStage) {
  root->Config()->LayoutLists()->AddString(WriteList(QStringLiteral("Four.QLL")));
  QDir().mkpath(Path(QStringLiteral("second")));
  root->Config()->LayoutFolders()->AddString(Path(QStringLiteral("second")));
  // It is handed to no call, so it must exist before the build starts in order to record it.
  TProgressDouble progress;
  QStringList errors;
  root->PrepareFromConfig(errors);
  EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
  // The list yields L1 four times (R1, R2, G and all layouts) and L2 once: 5 + 1 = 6. The
  // directories "layouts" and "second" give 2 + 1 = 3.
  EXPECT_EQ(progress.SetMaxValues, (QList<qint32>{6, 3})) << "five layouts, then two folders";

  TProgressDouble single;
  root->AddRunTimeFolder(qvlft_LayoutList, WriteList(QStringLiteral("Other.QLL")));
  // The maximum the stage starts with: one list plus one step. Later changes are recorded in
  // SetMaxValues and do not alter this value.
  EXPECT_EQ(single.MaxValue, 2);
  EXPECT_EQ(single.SetMaxValues, (QList<qint32>{6})) << "the layouts the list added";
}

TEST_F(QVTest, AListLayoutStandsInEveryReportAndGroupAndInAllLayouts) {
  const QString list = WriteList(QStringLiteral("Four.QLL"));
  root->Config()->LayoutLists()->AddString(list);
  QStringList errors;
  root->PrepareFromConfig(errors);
  // Lists first, then the configured folder (which holds the list file but no layout).
  ASSERT_EQ(root->LayoutFolders()->Count(), 2);
  auto* listFolder = ItemAs<TGClass_QVLayoutFolder>(root->LayoutFolders(), 0);
  EXPECT_EQ(ItemAs<TGClass_QVLayoutFolder>(root->LayoutFolders(), 1)->LayoutFolderType, qvlft_folder);
  EXPECT_EQ(listFolder->GetUserClassName(), QStringLiteral("Four"));
  // The reports come first, then the groups, and the folder of all layouts stands last; the
  // indexes 0, 2 and 3 used below rely on this order.
  EXPECT_EQ(Names(listFolder->FolderObjects()),
            (QStringList{QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("G"), ResStr(3514)}));
  QList<TGClass_QVLayout*> all;
  listFolder->CollectLayouts(all);
  int l1 = 0;
  for (TGClass_QVLayout* l : all) {
    EXPECT_TRUE(l->GGraphicCalculated);  // a copy of the list's layout, at once
    if (l->GetUserClassName() == QStringLiteral("L1")) ++l1;
  }
  // One copy each in R1, R2, G and the all-layouts folder. Together with the single L2 that makes
  // the five counted next.
  EXPECT_EQ(l1, 4);
  EXPECT_EQ(root->LayoutCount, 5);
  // Identifiers: a group layout has the "LAYOUT:" form, a report layout names its report.
  auto* group = ItemAs<TGClass_QVLayoutFolder>(listFolder->FolderObjects(), 2);
  EXPECT_EQ(ItemAs<TGClass_QVLayout>(group->FolderObjects(), 0)->GetCOMParameter(), QStringLiteral("LAYOUT:L1|") + list);
  auto* report = ItemAs<TGClass_QVLayoutFolder>(listFolder->FolderObjects(), 0);
  // The report form does not name the layout at all, only the report and, after "|", the list
  // file.
  EXPECT_EQ(ItemAs<TGClass_QVLayout>(report->FolderObjects(), 0)->GetCOMParameter(), QStringLiteral("REPORT:R1|") + list);
  // "LAYOUT:" looks only into the all-layouts folder.
  auto* allFolder = ItemAs<TGClass_QVLayoutFolder>(listFolder->FolderObjects(), 3);
  EXPECT_NE(listFolder->FindLayoutListLayout(QStringLiteral("LAYOUT:L1")), nullptr);
  // Frees L1 in the all-layouts folder. Its copies in R1, R2 and G remain, yet the search below
  // finds nothing, which proves that they are not looked at.
  allFolder->FolderObjects()->AtFree(0);
  EXPECT_EQ(listFolder->FindLayoutListLayout(QStringLiteral("LAYOUT:L1")), nullptr);
  TGClass_QVLayoutFolder* parent = nullptr;
  EXPECT_NE(listFolder->FindLayoutListLayout(QStringLiteral("report:R1"), parent), nullptr);
  EXPECT_EQ(parent, report);
  // The last layout shown is found again when the tree is built anew.
  root->Config()->MerkeLastLayout(ItemAs<TGClass_QVLayout>(report->FolderObjects(), 0));
  // The parent is kept as text, not as a pointer, so it outlives the tree. It is also what picks
  // R1 among the several places where L1 stands.
  EXPECT_EQ(root->Config()->LastLayoutParent, QStringLiteral("REPORT:R1"));
  // Builds the folders anew, so the folder pointers taken above must not be used after this line.
  root->RefreshFromConfig(errors);
  ASSERT_NE(root->Config()->LastLayoutObject, nullptr);
  EXPECT_EQ(root->Config()->LastLayoutObject->Folder()->FolderName(), QStringLiteral("R1"));
}

TEST_F(QVTest, BothSeparatorsOfASourceNameShareOneOptionKey) {
  auto a = TGClass_QVLayoutFolder::CreateRoot();
  auto b = TGClass_QVLayoutFolder::CreateRoot();
  a->SourceName = QStringLiteral("C:\\Layouts/Main");
  b->SourceName = QStringLiteral("C:/Layouts\\Main");
  // True is the default while nothing is stored for the key.
  EXPECT_TRUE(b->ImmediateCalculate());
  a->SetImmediateCalculate(false);
  EXPECT_FALSE(b->ImmediateCalculate());
  EXPECT_EQ(TGClass_QVLayoutFolder::OptionSection(a->SourceName),
            QStringLiteral("QVLayoutOptions\\FolderOptions\\C:_Layouts_Main"));
  // Writes over the false stored through the first folder; the second reads the new value at once,
  // so the option is looked up in the settings and not held in the object.
  RegWriteInteger(QVRegistryKey, TGClass_QVLayoutFolder::OptionSection(a->SourceName),
                  QStringLiteral("ImmediateCalculate"), 5);
  EXPECT_TRUE(b->ImmediateCalculate());
}

// Every new folder sets the option of the folders without a source name (reports, groups, all
// layouts) back to true; a folder with a source name keeps its own.
TEST_F(QVTest, ANewFolderSetsTheOptionOfFoldersWithoutSourceNameBack) {
  auto report = TGClass_QVLayoutFolder::CreateRoot();
  // Both folders have to exist before the options are set to false: creating this one later would
  // put the report's option back to true before the test gets to its point.
  auto file = TGClass_QVLayoutFolder::CreateRoot();
  file->SourceName = QStringLiteral("/layouts/main.qll");
  report->SetImmediateCalculate(false);
  file->SetImmediateCalculate(false);
  ASSERT_FALSE(report->ImmediateCalculate());
  auto next = TGClass_QVLayoutFolder::CreateRoot();
  EXPECT_TRUE(report->ImmediateCalculate());
  EXPECT_TRUE(next->ImmediateCalculate());
  EXPECT_FALSE(file->ImmediateCalculate());
}

TEST_F(QVTest, TenMapPrintLayoutsFromA4PortraitToA0Landscape) {
  auto folder = TGClass_QVLayoutFolder::CreateRoot();
  folder->AddEGISFormatLayouts(false);
  QStringList names;
  QList<QPoint> sizes;
  for (TGClass_QVLayout* l : ItemsOf<TGClass_QVLayout>(folder->FolderObjects())) {
    ASSERT_NE(l->GGraphic, nullptr);
    names.append(l->GetUserClassName());
    // Sizes are in tenths of a millimetre: A4 is 210 by 297 mm, hence 2100 by 2970.
    sizes.append({l->GGraphic->GetPageSizeX(), l->GGraphic->GetPageSizeY()});
  }
  const QString p = ResStr(1052), q = ResStr(1053);
  QStringList expected;
  // Each format gives a portrait layout and then a landscape one, so the ten names run in pairs
  // and the sizes at even indexes are portrait.
  for (const char* f : {"A4", "A3", "A2", "A1", "A0"})
    expected << QString::fromLatin1(f) + u' ' + p << QString::fromLatin1(f) + u' ' + q;
  EXPECT_EQ(names, expected);
  EXPECT_EQ(sizes.first(), QPoint(2100, 2970));
  EXPECT_EQ(sizes[1], QPoint(2970, 2100));
  EXPECT_EQ(sizes.last(), QPoint(11890, 8410));
}

// --- layouts and the loader ---------------------------------------------------------------

class TCountingItem : public IQVListItem {
 public:
  // Keeps the last caption and counts the repaints, so a test can see what a load did to the list
  // item it was given.
  void SetCaption(const QString& ACaption) override { Caption = ACaption; }
  void Repaint() override { ++Repaints; }
  QString Caption;
  int Repaints = 0;
};

TEST_F(QVTest, AListLayoutHasNothingToLoad) {
  root->Config()->LayoutLists()->AddString(WriteList(QStringLiteral("L.QLL")));
  QStringList errors;
  root->PrepareFromConfig(errors);
  QList<TGClass_QVLayout*> all;
  ItemAs<TGClass_QVLayoutFolder>(root->LayoutFolders(), 0)->CollectLayouts(all);
  ASSERT_FALSE(all.isEmpty());
  // The result tells how the call went: 0 means there is nothing to load, 1 that the load is
  // deferred or already under way, 2 that a loader was started.
  EXPECT_EQ(all[0]->ExecuteGraphicLoader(nullptr), 0);
  EXPECT_EQ(QVLoaderCount(), 0);
}

TEST_F(QVTest, WithFiveLoadersOutADeferredLoadHasOneRetryTimer) {
  WriteLayout(layouts + QStringLiteral("/Wait.QLO"), QStringLiteral("Wait"));
  TGClass_QVLayout* l = root->AddSingleLayoutFile(layouts + QStringLiteral("/Wait.QLO"));
  TCountingItem item;
  // The count is returned by reference, so the test can pretend that all places are taken without
  // starting a single loader.
  QVLoaderCount() = 5;
  EXPECT_EQ(l->ExecuteGraphicLoader(&item), 1);
  QTimer* timer = l->QVListItemTimer.get();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 100);
  // A second request while the first is waiting reuses the timer, and its null item does not
  // displace the item given before.
  EXPECT_EQ(l->ExecuteGraphicLoader(nullptr), 1);
  EXPECT_EQ(l->QVListItemTimer.get(), timer);
  EXPECT_FALSE(l->InGraphicLoader);
  // A tick while all places are taken changes nothing; the first after one is free loads.
  l->QVListItemTimerHit();
  EXPECT_EQ(l->QVListItemTimer.get(), timer);
  QVLoaderCount() = 4;
  l->QVListItemTimerHit();
  EXPECT_TRUE(l->InGraphicLoader);
  EXPECT_EQ(l->QVListItemTimer, nullptr);
  EXPECT_EQ(l->ExecuteGraphicLoader(nullptr), 1);  // working: only the item is kept
  // Takes off just the four pretended places. Setting the count to 0 would also wipe out the place
  // held by the loader that has just started.
  QVLoaderCount() -= 4;
  QVWaitForLoaders();
  EXPECT_TRUE(l->GGraphicCalculated);
  EXPECT_EQ(l->GetUserClassName(), QStringLiteral("Wait"));
  EXPECT_EQ(item.Caption, QStringLiteral("_"));
  EXPECT_EQ(item.Repaints, 1);
  // The layout lets go of the item after the load, so it keeps no pointer to an item whose owner
  // may free it.
  EXPECT_EQ(l->QVListItem, nullptr);
}

TEST_F(QVTest, AFileThatFailsToLoadIsMarkedAndNotTriedAgain) {
  const QStringList bad{layouts + QStringLiteral("/Garbage.QLO"), layouts + QStringLiteral("/Short.QLO")};
  {
    // The inner block closes the file, so its bytes are written out before the layout is loaded.
    QFile f(bad[0]);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, '\x7f'));
  }
  {
    // A good header whose body claims far more bytes than there are.
    WriteLayout(bad[1], QStringLiteral("Short"));
    QFile f(bad[1]);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    bytes.truncate(bytes.size() / 2);
    for (int i = 0; i < 8; ++i) bytes.append('\xff');
    // After readAll the position is at the end; QFile::resize moves it back to the new size, so
    // the write starts at byte 0.
    f.resize(0);
    f.write(bytes);
  }
  for (const QString& file : bad) {
    SCOPED_TRACE(file.toStdString());
    TGClass_QVLayout* l = root->AddSingleLayoutFile(file);
    // Starting succeeds even for a broken file. The failure is known only after the wait, through
    // LoadException.
    EXPECT_EQ(l->ExecuteGraphicLoader(nullptr), 2);
    QVWaitForLoaders();
    EXPECT_FALSE(l->LoadException.isEmpty());
    EXPECT_EQ(l->GGraphic, nullptr);
    // The layout counts as calculated although it has no graphic; that is what makes the later
    // call return 0. Code that tests this flag must still check GGraphic for null.
    EXPECT_TRUE(l->GGraphicCalculated);
    EXPECT_FALSE(l->InGraphicLoader);
    EXPECT_EQ(l->GetFrameClass(nullptr), TGFrame_QVErrorLayout::StaticClass());
    EXPECT_EQ(l->ExecuteGraphicLoader(nullptr), 0);
  }
  EXPECT_EQ(QVLoaderCount(), 0);
}

TEST_F(QVTest, ManyLoadersWorkOneAfterTheOther) {
  QList<TGClass_QVLayout*> all;
  // Twelve files are more than the loaders allowed at once, so some requests in each round have to
  // be deferred. The names run from L00 to L11.
  for (int i = 0; i < 12; ++i) {
    const QString file = layouts + QStringLiteral("/L%1.QLO").arg(i, 2, 10, QLatin1Char('0'));
    WriteLayout(file, QStringLiteral("Layout %1").arg(i));
    all.append(root->AddSingleLayoutFile(file));
  }
  for (int round = 0; round < 3; ++round) {
    for (TGClass_QVLayout* l : all) {
      l->PrepareQVGraphic();
      EXPECT_FALSE(l->GGraphicCalculated);  // re-preparing marks a file layout for loading again
      l->ExecuteGraphicLoader(nullptr);
    }
    EXPECT_LE(QVLoaderCount(), QVMaxLoaders);
    // The deferred ones retry through their timers.
    while (std::any_of(all.begin(), all.end(), [](TGClass_QVLayout* l) { return !l->GGraphicCalculated; }))
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // All layouts are marked as calculated by now; this waits for loaders that may still be
    // finishing before the next round prepares the same layouts again.
    QVWaitForLoaders();
    for (int i = 0; i < all.size(); ++i) {
      EXPECT_EQ(all[i]->GetUserClassName(), QStringLiteral("Layout %1").arg(i));
      EXPECT_TRUE(all[i]->LoadException.isEmpty()) << all[i]->LoadException.toStdString();
      EXPECT_TRUE(all[i]->GGraphic->IsQuickLayout());
    }
  }
}

TEST_F(QVTest, GraphicNeededWaitsForTheLoad) {
  WriteLayout(layouts + QStringLiteral("/Need.QLO"), QStringLiteral("Need"));
  TGClass_QVLayout* l = root->AddSingleLayoutFile(layouts + QStringLiteral("/Need.QLO"));
  EXPECT_EQ(l->GetUserClassName(), QStringLiteral("Need"));  // the file name without graphic content
  // True means that this call had to load. It returns only when the graphic is there, so no
  // separate wait is needed, and the repeated call below gives false.
  EXPECT_TRUE(l->GraphicNeeded());
  EXPECT_TRUE(l->GGraphicCalculated);
  EXPECT_EQ(l->GGraphic->Description(), QStringLiteral("Need"));
  EXPECT_EQ(QVLoaderCount(), 0);
  EXPECT_FALSE(l->GraphicNeeded());
}

TEST_F(QVTest, ALayoutFreedWhileItsLoaderWorksIsLeftAlone) {
  WriteLayout(layouts + QStringLiteral("/Gone.QLO"), QStringLiteral("Gone"));
  TGClass_QVLayout* l = root->AddSingleLayoutFile(layouts + QStringLiteral("/Gone.QLO"));
  EXPECT_EQ(l->ExecuteGraphicLoader(nullptr), 2);
  // Frees the layout together with its tree while a loader may still be working for it. The
  // pointer is dangling from here on, so only the loader count is checked.
  root.reset();
  QVWaitForLoaders();
  EXPECT_EQ(QVLoaderCount(), 0);
}

TEST_F(QVTest, SaveAsMakesASafeFileName) {
  WriteLayout(layouts + QStringLiteral("/Base.QLO"), QStringLiteral("Base"));
  TGClass_QVLayout* l = root->AddSingleLayoutFile(layouts + QStringLiteral("/Base.QLO"));
  ASSERT_TRUE(l->GraphicNeeded());
  auto edited = l->GGraphic->GetCopyOfGraphic(true, false);
  // The slash cannot be part of a file name and becomes "_"; otherwise "North" would be taken for
  // a directory.
  TGClass_QVLayout* copy = l->SaveQVWorkAs(edited.get(), QStringLiteral("North/South"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->FileName, layouts + QStringLiteral("/North_South.QLO"));
  EXPECT_TRUE(QFileInfo::exists(layouts + QStringLiteral("/North_South.QLO")));
  // The name is compared after the same replacement and without regard to case, so "north/south"
  // matches North_South.QLO.
  EXPECT_TRUE(l->HasSaveAsNewName(QStringLiteral("north/south")));
  EXPECT_EQ(root->Config()->LastLayout, copy->FileName);
  EXPECT_EQ(copy->GetCOMParameter(), copy->FileName);
}

TEST_F(QVTest, AMapPrintLayoutLoadsOnlyItsThumbnail) {
  root->ShowEGISPrintLayouts = true;
  auto* folder = AddItemOf<TGClass_QVLayoutFolder>(root->LayoutFolders());
  folder->AddEGISFormatLayouts(true);
  auto* l = ItemAs<TGClass_QVLayout>(folder->FolderObjects(), 0);
  // Kept to compare identities after the load: the graphic was built by AddEGISFormatLayouts, not
  // read from a file, and must not be replaced.
  TGClass_Graphic* graphic = l->GGraphic.get();
  const qint32 draws = graphic->ThumbDraws;
  EXPECT_EQ(l->ExecuteGraphicLoader(nullptr), 2);
  QVWaitForLoaders();
  EXPECT_EQ(l->GGraphic.get(), graphic);
  EXPECT_TRUE(l->GGraphicCalculated);
  // The loader's only visible work is drawing the thumbnail; the count is compared with the
  // earlier one because drawing may have happened before.
  EXPECT_GT(graphic->ThumbDraws, draws);
  EXPECT_EQ(l->GetFrameClass(nullptr), TGFrame_EGIS_PrintLayout::StaticClass());
  EXPECT_EQ(folder->GetFrameClass(nullptr), TGFrame_QVLayoutsEGISPrint::StaticClass());
  EXPECT_EQ(l->GetFrameMainCaption(), ResStr(4192));
}

TEST_F(QVTest, ALayoutWithoutRootIsImmediateAndHasNoObjects) {
  auto l = TGClass_QVLayout::CreateRoot();
  EXPECT_TRUE(l->ImmediateCalculate());
  // The objects need the root. Without one the call throws instead of returning null, while the
  // caption below works from the file name alone.
  EXPECT_THROW(l->QOMObjects(), std::logic_error);
  l->FileName = QStringLiteral("/x/Name.QLO");
  EXPECT_EQ(l->GetUserClassName(), QStringLiteral("Name"));
}

}  // namespace
}  // namespace doctest
