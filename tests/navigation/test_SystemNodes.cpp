// The root and the system side of the object manager on a small system configuration in a
// temporary program-data folder: which items each folder lists, which methods each offers
// in and outside system edit mode, and the picture of the opened system folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/publication/TG_Publications.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "navigation/QOMDB_Nodes.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQSystemQueries.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "service/QuarloCoreStart.h"
#include "service/QuarloSystemTreeNotify.h"
#include "support/TestPictures.h"
#include "ui/AppMessageReceiver.h"
#include "ui/Quarlo.Controls.h"

namespace {
// Writes a one-byte file, making its folder first because QFile creates no directories
// ("sub/INNER.SGA" needs "sub"). A failed ASSERT_TRUE leaves only this helper: the calling test
// goes on, marked as failed.
void Touch(const QString& AFileName) {
  ForceFileDirectory(AFileName);
  QFile f(AFileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
}

// Stores a query that has a type but no name, so the caption a test later sees, such as "Top" for
// Top.QSQ, can come only from the file name.
void SaveSystemQuery(const QString& AFileName, TGQ_QueryType AType) {
  ForceFileDirectory(AFileName);
  auto q = TGClass_GQQuery::CreateRoot();
  q->SetQueryType(AType);
  q->SaveQuarloClassToFile(AFileName);
}

// Gives each test its own temporary program-data folder and newly made system globals. Tests put
// files and registrations in place first, then call ShowSystem and Folder, because a folder lists
// what exists when it is expanded.
class SystemNodes : public ::testing::Test {
 protected:
  // The configuration comes first: Config() reaches through QuarloConfig(), which exists only
  // after InitQuarloConfig.
  void SetUp() override {
    LoadAllStringResources();
    // The expected captions and method names are English literals.
    UserLanguage = gstr_english;
    RegisterNavigationClasses();
    QuarloUIBridge().Reset();
    InitQuarloConfig(IncludeTrailingPathDelimiter(FFolder.path()));
    // Tests start outside system edit mode and switch it on themselves where they need it.
    Config()->SystemEdit = false;
    Config()->SystemPasswordOK = false;
    CreateSystemObjectTypeDefinitions();
    CreateSystemMeasurementDescription();
    TGClass_DictionaryRegistration* reg = CreateDictionaryRegistrationRoot();
    // DICB is registered before DICA under the same display name, and "Colours" last, so the
    // expected order Colours, Soil (DICA), Soil (DICB) cannot come from the order of registration.
    reg->AddRegistrationItem(QStringLiteral("DICB"), QStringLiteral("Soil"), QString(), 0, 0);
    reg->AddRegistrationItem(QStringLiteral("DICA"), QStringLiteral("Soil"), QString(), 0, 0);
    reg->AddRegistrationItem(QStringLiteral("DICC"), QStringLiteral("Colours"), QString(), 0, 0);
  }
  // The nodes go first, then the view that showed them, then the globals in the reverse order of
  // SetUp, with the configuration last. The system queries are freed here too, although only one
  // test loads them.
  void TearDown() override {
    FRoot.reset();
    FView.reset();
    FreeGlobalSystemQueries();
    FreeDictionaryRegistrationRoot();
    FreeSystemMeasurementDescription();
    FreeSystemObjectTypeDefinitions();
    DoneQuarloConfig();
    QuarloUIBridge().Reset();
  }
  static TGClass_QuarloConfigSystem* Config() { return QuarloConfig()->ConfigSystem(); }

  // Attaches a new root to a new view and expands the root and its system folder; the result is
  // null if the root has no such folder. Call it at most once per test: a second call would
  // destroy the old view while the old root still exists.
  TQOMSY_System* ShowSystem() {
    FView = std::make_unique<TQuarloTreeView>();
    // A fixed size keeps the saved picture's dimensions the same from run to run.
    FView->resize(380, 420);
    FRoot = TQOM_Quarlo::CreateRoot();
    FRoot->TreeViewUI_AddRootClassNode(FView->TreeViewHandler());
    FRoot->TreeViewUI_ExpandNode(false);
    TQOMSY_System* sys = FRoot->FirstChildOf<TQOMSY_System>();
    if (sys) sys->TreeViewUI_ExpandNode(false);
    return sys;
  }
  // Finds the system folder's direct child of type T and expands it, which fills its list. Returns
  // null if there is no such child; ASystem itself must not be null.
  template <class T>
  T* Folder(TQOMSY_System* ASystem) {
    T* f = ASystem->FirstChildOf<T>();
    if (f) f->TreeViewUI_ExpandNode(false);
    return f;
  }
  // Keeps the order of the nodes, so comparisons check sorting as well as names.
  static QStringList Captions(const QList<TQOM_Elementar*>& ANodes) {
    QStringList out;
    for (TQOM_Elementar* n : ANodes) out << n->GetUserClassName();
    return out;
  }
  // GetMethodList has to run before the names are read: it builds the list from the present state.
  // That is why a test can change SystemEdit and ask the same node again without showing the tree
  // anew.
  static QStringList Methods(TQOM_Elementar* ANode) {
    ANode->GetMethodList();
    QStringList out;
    ANode->GetMethodNames(out);
    return out;
  }

  // Declared before the view and the root, so it is destroyed after them and the files outlive the
  // nodes.
  QTemporaryDir FFolder;
  std::unique_ptr<TQuarloTreeView> FView;
  TQuarloPtr<TQOM_Quarlo> FRoot;
};

TEST_F(SystemNodes, TheRootShowsTheDatabasesOnlyOnceTheSystemLibraryIsLoaded) {
  // The single child expected below the root depends on this: SetUp creates the definitions
  // without the library counting as loaded.
  ASSERT_FALSE(SystemLibraryLoaded());
  TQOMSY_System* sys = ShowSystem();
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(FRoot->GetUserClassName(), QStringLiteral("Quarlo"));
  EXPECT_EQ(FRoot->ChildNodes().size(), 1);
  EXPECT_EQ(FRoot->FirstChildOf<TQOMDB_Databases>(), nullptr);
  // No object type of the library is a layer-query type: no layer-queries folder.
  EXPECT_EQ(Captions(sys->ChildNodes()),
            QStringList({"System databases", "Object types", "Data types", "Dictionaries", "Fill patterns", "Symbols",
                         "System queries", "Publications", "XML configuration", "Particle size config", "Plugins",
                         "User defined paper formats"}));
  // The lookup by class finds a child folder or the system folder itself, and gives null for a
  // folder that is not shown.
  EXPECT_EQ(sys->GetSystemClass(TQOMSY_Dictionaries::StaticClass()), sys->FirstChildOf<TQOMSY_Dictionaries>());
  EXPECT_EQ(sys->GetSystemClass(TQOMSY_System::StaticClass()), sys);
  EXPECT_EQ(sys->GetSystemClass(TQOMSY_LayerQueries::StaticClass()), nullptr);
  // The item folders report children before they are expanded.
  auto* item = static_cast<QTreeWidgetItem*>(sys->FirstChildOf<TQOMSY_Symbols>()->TreeViewUI_TreeNode());
  ASSERT_NE(item, nullptr);
  // With this policy Qt draws the expand arrow even on an item without children, so a folder not
  // filled yet can still be opened.
  EXPECT_EQ(item->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
}

TEST_F(SystemNodes, FillPatternNamesAreLimitedToEightCharactersSymbolNamesAreNot) {
  const QString source = Config()->GetSourceFolder();
  Touch(source + "ABCDEFGH.SGA");
  // Nine characters before the extension, one too many for a fill pattern; the same name ending in
  // .SYA is listed among the symbols.
  Touch(source + "ABCDEFGHI.SGA");
  Touch(source + "ABCDEFGHI.SYA");
  Touch(source + "sub/INNER.SGA");  // sub-folders are not searched
  TQOMSY_System* sys = ShowSystem();
  TQOMSY_Signs* signs = Folder<TQOMSY_Signs>(sys);
  TQOMSY_Symbols* symbols = Folder<TQOMSY_Symbols>(sys);
  ASSERT_TRUE(signs && symbols);
  EXPECT_EQ(Captions(signs->ChildNodes()), QStringList({"ABCDEFGH"}));
  EXPECT_EQ(Captions(symbols->ChildNodes()), QStringList({"ABCDEFGHI"}));
  EXPECT_EQ(symbols->FirstChildOf<TQOMSY_Symbol>()->PhysFileName, source + "ABCDEFGHI.SYA");
  // A double click on a leaf starts its default method.
  EXPECT_EQ(signs->FirstChildOf<TQOMSY_Sign>()->DefaultMethod, CWT_EditSgn);
  EXPECT_EQ(Methods(signs->FirstChildOf<TQOMSY_Sign>()), QStringList({"View"}));
  // The nodes stay as they are; only their method lists change with the mode.
  Config()->SystemEdit = true;
  EXPECT_EQ(Methods(signs->FirstChildOf<TQOMSY_Sign>()), QStringList({"Edit", "Import"}));
  EXPECT_EQ(Methods(symbols->FirstChildOf<TQOMSY_Symbol>()), QStringList({"Edit", "Export symbols to CGM-files"}));
}

TEST_F(SystemNodes, DictionariesOfOneDisplayNameAreBothShownEachWithItsOwnCopy) {
  TQOMSY_Dictionaries* dicts = Folder<TQOMSY_Dictionaries>(ShowSystem());
  ASSERT_NE(dicts, nullptr);
  const QList<TQOMSY_Dictionary*> nodes = dicts->ChildrenOf<TQOMSY_Dictionary>();
  // Stops the test here if the count differs, as the nodes are indexed up to 2 below.
  ASSERT_EQ(nodes.size(), 3);
  EXPECT_EQ(Captions(dicts->ChildNodes()), QStringList({"Colours", "Soil", "Soil"}));
  EXPECT_EQ(nodes[1]->RegistrationItem()->Descriptor(), QStringLiteral("DICA"));
  EXPECT_EQ(nodes[2]->RegistrationItem()->Descriptor(), QStringLiteral("DICB"));
  // The node owns a copy: the registration's item is another object.
  EXPECT_NE(nodes[1]->RegistrationItem(), DictionaryRegistrationRoot()->GetRegistrationItemByDescriptor("DICA"));
  // Outside system edit mode a dictionary the configuration does not free is only viewed.
  EXPECT_EQ(Methods(nodes[0]), QStringList({"View", "Export"}));
  EXPECT_EQ(nodes[0]->DefaultMethod, CWT_EditDic);
  Config()->SystemEdit = true;
  EXPECT_EQ(Methods(nodes[0]), QStringList({"Edit", "local dictionary options", "Export", "Delete dictionary"}));
  // Set on the node's own copy, so the registration keeps its value; "Export" then drops out of
  // the list.
  nodes[0]->RegistrationItem()->SetIsDatabaseDictionary(true);
  EXPECT_EQ(Methods(nodes[0]), QStringList({"Edit", "local dictionary options", "Delete dictionary"}));
  // Read after the list was built again: the default was CWT_EditDic before these changes.
  EXPECT_EQ(nodes[0]->DefaultMethod, CWT_ExtDicProp);
}

// Folders come before queries whatever their names: "Wells" stands before "Top" and "Empty" before
// "Deep". A folder without queries still gets a node, and the search by file name ignores case.
TEST_F(SystemNodes, OnlyExecuteAndTemplateQueriesAreShownEachUnderTheNodeOfItsFolder) {
  const QString defs = Config()->GetQueryDefFolder();
  SaveSystemQuery(defs + "Personal.QSQ", gqgqt_User);
  SaveSystemQuery(defs + "Top.QSQ", gqgqt_SysTemplate);
  SaveSystemQuery(defs + "Wells/Deep.QSQ", gqgqt_SysExecute);
  QDir().mkpath(defs + "Wells/Empty");
  // The files must be written before this call, and the call must precede the expansion of the
  // folder that shows the queries.
  LoadGlobalSystemQueries();
  TQOMSY_SystemQueries* queries = Folder<TQOMSY_SystemQueries>(ShowSystem());
  ASSERT_NE(queries, nullptr);
  EXPECT_EQ(Captions(queries->ChildNodes()), QStringList({"Wells", "Top"}));
  auto* wells = queries->FirstChildOf<TQOMSY_Folder>();
  ASSERT_NE(wells, nullptr);
  EXPECT_EQ(Captions(wells->ChildNodes()), QStringList({"Empty", "Deep"}));
  // Only the direct children are searched.
  EXPECT_NE(queries->FindQueryByFileName((defs + "top.qsq").toUpper()), nullptr);
  EXPECT_EQ(queries->FindQueryByFileName(defs + "Wells/Deep.QSQ"), nullptr);
  // The personal query lies directly in the folder, but its type kept it from getting a node.
  EXPECT_EQ(queries->FindQueryByFileName(defs + "Personal.QSQ"), nullptr);
  EXPECT_EQ(Methods(wells->FirstChildOf<TQOMSY_SystemQuery>()), QStringList({"View query"}));
  Config()->SystemEdit = true;
  EXPECT_EQ(Methods(queries), QStringList({"Refresh", "New query", "Compare system queries"}));
}

// Needs no tree view: the nodes are made by hand and the files need not exist. Both are called
// Soil.QLQ, so only the path can decide which one may be edited.
TEST_F(SystemNodes, ALayerQueryOfTheSystemFolderIsOnlyViewedOutsideSystemEditMode) {
  auto folder = TQOMSY_LayerQueries::CreateRoot();
  auto* own = AddItemOf<TQOMSY_LayerQuery>(folder.get());
  own->PhysFileName = IncludeTrailingPathDelimiter(TSVQ_LayerQueries::GetSystemFolder()) + "Soil.QLQ";
  auto* other = AddItemOf<TQOMSY_LayerQuery>(folder.get());
  other->PhysFileName = IncludeTrailingPathDelimiter(FFolder.path()) + "mine/Soil.QLQ";
  EXPECT_EQ(own->GetUserClassName(), QStringLiteral("Soil"));
  EXPECT_FALSE(own->AllowEdit());
  EXPECT_EQ(Methods(own), QStringList({"View"}));
  EXPECT_TRUE(other->AllowEdit());
  EXPECT_EQ(Methods(other), QStringList({"Edit", "Delete layer query"}));
  // The whole path is compared, ignoring case; the file name alone would fit both nodes.
  EXPECT_EQ(folder->GetSVQueryByFileName(other->PhysFileName.toLower()), other);
  Config()->SystemEdit = true;
  EXPECT_EQ(Methods(own), QStringList({"Edit", "Delete layer query"}));
}

TEST_F(SystemNodes, TheSystemFolderFollowsEditModeAndThePassword) {
  TQOMSY_System* sys = ShowSystem();
  EXPECT_EQ(Methods(sys), QStringList({"Preferences", "Remove edit security"}));
  EXPECT_TRUE(Methods(Folder<TQOMSY_ObjectTypes>(sys)).isEmpty());
  EXPECT_TRUE(Methods(Folder<TQOMSY_DataTypes>(sys)).isEmpty());
  // The file appears after the tree was shown, yet the next method list already offers to view it,
  // so its existence is checked whenever the list is built.
  Touch(Config()->GetKelvorConfFile());
  EXPECT_EQ(Methods(sys), QStringList({"Preferences", "Remove edit security", "View Kelvor configuration"}));
  Config()->SystemEdit = true;
  Config()->SystemPasswordOK = true;
  Config()->EditKelvorConfig = true;
  EXPECT_EQ(Methods(sys), QStringList({"Change password", "Preferences", "Online-Update", "Configure Kelvor",
                                       "Configure Quarlo users", "Manage methods", "Transfer system files",
                                       "Unit systems"}));
  EXPECT_EQ(Methods(Folder<TQOMSY_ObjectTypes>(sys)), QStringList({"Install", "Export", "Deinstall object types"}));
  EXPECT_EQ(Methods(Folder<TQOMSY_DataTypes>(sys)),
            QStringList({"Additional measurement specifications", "New data type", "Import data types",
                         "Export data types", "Deinstall data types"}));
}

TEST_F(SystemNodes, DataTypesAreSortedByTheirDisplayEntry) {
  TGClass_MeasurementDescription* d = SystemMeasurementDescriptionObject();
  // Descriptors and names sort in opposite ways: by descriptor AA1 would lead, by name "Alpha
  // values" (ZZ1) does.
  d->GetDataTypes()->AddDataType(QStringLiteral("ZZ1"))->SetDataTypeName(QStringLiteral("Alpha values"));
  d->GetDataTypes()->AddDataType(QStringLiteral("AA1"))->SetDataTypeName(QStringLiteral("Beta values"));
  TQOMSY_DataTypes* types = Folder<TQOMSY_DataTypes>(ShowSystem());
  ASSERT_NE(types, nullptr);
  QStringList descs;
  for (TQOMSY_DataType* t : types->ChildrenOf<TQOMSY_DataType>()) descs << t->DataTypeDesc;
  EXPECT_EQ(descs, QStringList({"ZZ1", "AA1"}));
  EXPECT_EQ(types->ChildNodes().first()->GetUserClassName(), QStringLiteral("Alpha values"));
  EXPECT_EQ(Methods(types->ChildNodes().first()), QStringList({"Data type settings", "Export data types"}));
}

TEST_F(SystemNodes, AnInstallationRefreshesTheLibraryFoldersOrTellsTheMainForm) {
  TAppMessageReceiver main;
  // Asking for the id creates the native window; before that windowHandle() would be null.
  main.winId();
  QuarloUIBridge().SetApplicationMainForm(main.windowHandle());
  TQOMSY_System* sys = ShowSystem();
  TQOMSY_Dictionaries* dicts = Folder<TQOMSY_Dictionaries>(sys);
  ASSERT_EQ(dicts->ChildNodes().size(), 3);
  // Registered after the folder was expanded, so the folder goes on showing three entries until it
  // is refreshed.
  DictionaryRegistrationRoot()->AddRegistrationItem(QStringLiteral("DICD"), QStringLiteral("Rocks"), QString(), 0, 0);
  // Without a tree that listens, the main form is told.
  ObjectTypesInstalledRefresh();
  // Delivers the posted message now, as no event loop runs in the test.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(main.Received, (QList<QPair<quint32, qint32>>{{HCM_ObjectTypesInstalled, 0}}));
  EXPECT_EQ(dicts->ChildNodes().size(), 3);
  // The hook holds a plain pointer to the system folder, so it must be removed before TearDown
  // destroys the tree.
  SetSystemTreeHook([sys](TSystemTreeChange) { sys->RefreshSystemLibraryFolders(); });
  ObjectTypesInstalledRefresh();
  EXPECT_TRUE(NotifySystemTree(TSystemTreeChange::CoreReloaded));
  SetSystemTreeHook({});
  QCoreApplication::sendPostedEvents();
  // Still the one message from before: while a hook is set, the tree is refreshed and the main
  // form is not told.
  EXPECT_EQ(main.Received.size(), 1);
  EXPECT_EQ(Captions(dicts->ChildNodes()), QStringList({"Colours", "Rocks", "Soil", "Soil"}));
  // The refresh also moves the selection to the object types folder.
  EXPECT_TRUE(sys->FirstChildOf<TQOMSY_ObjectTypes>()->TreeViewUI_NodeIsSelected());
  // Without a hook nobody takes the notice, and the result says so.
  EXPECT_FALSE(NotifySystemTree(TSystemTreeChange::CoreReloaded));
}

TEST_F(SystemNodes, PicturesOfTheOpenedSystemFolder) {
  const QString source = Config()->GetSourceFolder();
  Touch(source + "LOESS.SGA");
  Touch(source + "WELLS.SYA");
  TQOMSY_System* sys = ShowSystem();
  // Called only to expand the folders for the picture; the returned nodes are not needed.
  Folder<TQOMSY_Dictionaries>(sys);
  Folder<TQOMSY_Signs>(sys);
  Folder<TQOMSY_Symbols>(sys);
  FView->show();
  SaveTestPicture(*FView, QStringLiteral("navigation_system_folder"));
}
}  // namespace
