// The data-type export and import forms started from the object manager's system folder on
// a small system library: ABC and XYZ each use a dictionary of the same symbol standard.
// The export's preselection and OK state, the archive read back by unzip (the standard's
// libraries once), the import of an archive that holds "DTs.sys", a second archive
// replacing the first, a damaged one changing nothing, and the merge into the library;
// pictures of both forms.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Zip.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_TranslationTypes.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "ArchiveFormsSupport.h"
#include "methods/ArchiveTargetRow.h"
#include "methods/Meth_datatype_export.h"
#include "methods/QuarloObjectManager.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "queries/TG_GQSystemQueries.h"
#include "support/TestPictures.h"
#include "support/UserClick.h"
#include "tables/TG_FieldDefs.h"
#include "ui/Quarlo.Controls.h"
#include "support/DialogButtons.h"

namespace {

// Drives the export and import dialogs through a real object manager window, against a library
// folder built anew for each test. Select creates the window and selects a node, StartMethod opens
// the dialog for it, and FDialogs supplies the file name that the next click on the archive button
// receives. Results are checked in three places: the dialog's widgets, the files on disk and the
// global measurement description. That description, the registry and the configuration are
// process-wide, so SetUp creates them and TearDown has to release them before the next test. Call
// Select before using FWindow, which is null until then.
class DataTypeForms : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp skips the test body, but TearDown still runs.
    ASSERT_TRUE(FFolder.isValid());
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterNavigationClasses();
    QuarloUIBridge().Reset();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    // The delimiter at the end matters because the tests build paths by plain concatenation, as in
    // FData + "types.zip".
    FData = IncludeTrailingPathDelimiter(FFolder.path());
    InitQuarloConfig(FData);
    FSyslib = FData + QStringLiteral("SYSLIB/");
    ASSERT_TRUE(QDir().mkpath(FSyslib));
    QuarloConfig()->ConfigSystem()->SyslibFolder = FSyslib;
    QuarloConfig()->ConfigSystem()->SystemEdit = true;
    // The lambda captures the fixture itself, so TearDown must remove the hook before this object
    // is destroyed.
    SetDictionarySystemFolderHook([this] { return FSyslib; });
    CreateTranslationTypesInstance();
    // The import needs at least one object type to start; the last test empties this list to get
    // the refusal.
    CreateSystemObjectTypeDefinitions()->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
    TGClass_MeasurementDescription* d = CreateSystemMeasurementDescription();
    // The order of these two calls fixes the rows of the export list: the test that ticks row 0
    // relies on ABC being there.
    DataType(*d, "ABC", "DIC1");
    DataType(*d, "XYZ", "DIC2");
    TGClass_DictionaryRegistration* reg = CreateDictionaryRegistrationRoot();
    // Both dictionaries are registered with a last argument of 1, the number the sign and symbol
    // tables are looked up with below, so both lead to the same libraries.
    for (const char* dic : {"DIC1", "DIC2"}) {
      reg->AddRegistrationItem(QLatin1String(dic), QLatin1String(dic), QString(), 0, 1);
      WriteTestFile(FSyslib + QLatin1String(dic) + QStringLiteral(".QSD"), "dictionary");
    }
    FSign = TranslationTypesInstance()->GetSignTable(1);
    FSymbol = TranslationTypesInstance()->GetSymbTable(1);
    ASSERT_FALSE(FSign.isEmpty());
    WriteTestFile(FSyslib + FSign + QStringLiteral(".SGN"), "signs");
    // The standard may name no symbol table. Then no file is written, and the expected archive
    // contents leave it out as well.
    if (!FSymbol.isEmpty()) WriteTestFile(FSyslib + FSymbol + QStringLiteral(".SYM"), "symbols");
    FDialogs = std::make_unique<TArchiveDialogs>();
  }
  void TearDown() override {
    // The window goes first, while the dialogs and the global objects its nodes work on still
    // exist. The folder is a member and is removed only after TearDown.
    FWindow.reset();
    FDialogs.reset();
    FreeGlobalSystemQueries();
    FreeDictionaryRegistrationRoot();
    FreeSystemMeasurementDescription();
    FreeSystemObjectTypeDefinitions();
    FreeTranslationTypesInstance();
    SetDictionarySystemFolderHook(nullptr);
    DoneQuarloConfig();
    SetUserRegistry(nullptr);
    QuarloUIBridge().Reset();
  }
  // A data type with one parameter that names the dictionary.
  static void DataType(TGClass_MeasurementDescription& AD, const char* ADesc, const char* ADic) {
    // One descriptor yields all the names: "ABC" gives the type "Type ABC" with the parameter
    // "PABC", and the import list shows such a type as "Type ABC [ABC]".
    TGClass_MeasurementDataType* t = AD.GetDataTypes()->AddDataType(QLatin1String(ADesc));
    t->SetDataTypeName(QStringLiteral("Type ") + QLatin1String(ADesc));
    TGClass_MeasurementParameterGroup* g = t->MeasurementParameterGroups()->AddGroup(QStringLiteral("G"));
    TGClass_FieldDef* f = g->ParamDefs()->AddField(QStringLiteral("P") + QLatin1String(ADesc), QStringLiteral("C"), 20, 0);
    f->SetField_Grp(QStringLiteral("G"));
    // Archive passes null here, so the types it writes refer to no dictionary.
    if (ADic) f->SetField_Dic(QLatin1String(ADic));
  }
  // The window with the data-types folder expanded; its node, or the data type's node.
  TQOM_Elementar* Select(const QString& AType = QString()) {
    // The window is created on demand, so a test gets a fresh one by resetting FWindow and calling
    // Select again. Forms and nodes obtained from the old window must not be used after that.
    if (!FWindow) {
      FWindow = std::make_unique<TQuarloObjectManager>();
      FWindow->resize(760, 480);
    }
    auto* sys = QuarloDynCast<TQOMSY_System>(FWindow->Root()->ChildNodes().value(0));
    if (!sys) return nullptr;
    // Each level is expanded before its children are searched, so that nodes created only on
    // expansion are found too.
    sys->TreeViewUI_ExpandNode(false);
    auto* types = sys->FirstChildOf<TQOMSY_DataTypes>();
    if (!types) return nullptr;
    types->TreeViewUI_ExpandNode(false);
    // The folder node is the default. An empty or unknown descriptor matches no child and returns
    // the folder, not null; null means that the system node or the folder itself was not found.
    TQOM_Elementar* node = types;
    for (TQOMSY_DataType* t : types->ChildrenOf<TQOMSY_DataType>())
      if (t->DataTypeDesc == AType) node = t;
    node->TreeViewUI_SelectNode();
    return node;
  }
  // Going through setCheckState makes the tree emit its change signal for each box that changes,
  // just as a click would, which lets the form update its OK button. Only top-level rows are
  // touched.
  static void TickAll(QTreeWidget* ATree, Qt::CheckState AState) {
    for (int i = 0; i < ATree->topLevelItemCount(); ++i) ATree->topLevelItem(i)->setCheckState(0, AState);
  }
  // An archive of the export written by the zip routine of the program: the description as
  // AName (with the data types given) beside the system library's registration.
  QString Archive(const QString& AArchive, const QString& AName, std::initializer_list<const char*> ATypes) {
    // This folder vanishes on return, so the finished archive is written to FData instead.
    QTemporaryDir work;
    const QString folder = IncludeTrailingPathDelimiter(work.path());
    auto d = TGClass_MeasurementDescription::CreateRoot();
    for (const char* t : ATypes) DataType(*d, t, nullptr);
    d->DESCRIPTION_SaveToFolder(folder);
    // Saving produces the name INVDEF.SYS, so another name needs a rename. It must come before the
    // second save below, which writes INVDEF.SYS again and would otherwise overwrite the
    // description with the requested types.
    if (AName != QStringLiteral("INVDEF.SYS")) QFile::rename(folder + QStringLiteral("INVDEF.SYS"), folder + AName);
    QStringList files{folder + AName};
    if (AName != QStringLiteral("INVDEF.SYS")) {
      auto other = TGClass_MeasurementDescription::CreateRoot();
      // The type OTHER marks the second description: if it shows up in the import list, the wrong
      // file of the archive was read.
      DataType(*other, "OTHER", nullptr);
      other->DESCRIPTION_SaveToFolder(folder);
      files << folder + QStringLiteral("INVDEF.SYS");
    }
    const QString path = FData + AArchive;
    ZipFileList(files, folder, path, 0);
    return path;
  }
  // Text and tick state are joined so that one comparison covers both: a ticked row reads "Type
  // ONE [ONE]+", and any other state ends in "-".
  static QStringList Rows(QTreeWidget* ATree) {
    QStringList out;
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
      out << ATree->topLevelItem(i)->text(0) + (ATree->topLevelItem(i)->checkState(0) == Qt::Checked ? "+" : "-");
    return out;
  }
  // Declared first and therefore destroyed last, after the window and the dialogs.
  QTemporaryDir FFolder;
  QString FData;
  QString FSyslib;
  QString FSign;
  QString FSymbol;
  // Asked collects the messages shown and is not emptied by itself: clear it between steps, since
  // the tests compare its size or its whole contents. FileName stays in force for later clicks
  // until it is changed.
  std::unique_ptr<TArchiveDialogs> FDialogs;
  std::unique_ptr<TQuarloObjectManager> FWindow;
};

TEST_F(DataTypeForms, TheExportPreselectsTheNodesDataTypeAndNeedsAnExistingFolder) {
  ASSERT_NE(Select(QStringLiteral("XYZ")), nullptr);
  auto* form = qobject_cast<TDTExport*>(FWindow->StartMethod(CWT_ExportDT));
  ASSERT_NE(form, nullptr);
  // The method registry hands the form the tree's system node (no databases node is shown
  // without a system library).
  EXPECT_EQ(form->QOMSY_System, FWindow->Root()->ChildNodes().value(0));
  EXPECT_NE(form->QOMSY_System, nullptr);
  EXPECT_EQ(form->QOMDB_Databases, nullptr);
  EXPECT_EQ(form->CheckedDescriptors(), QStringList{QStringLiteral("XYZ")});
  // Both types are listed although only the selected one is ticked.
  EXPECT_EQ(form->TV->topLevelItemCount(), 2);
  EXPECT_FALSE(form->ButtonOK->isEnabled()) << "no archive chosen";
  FDialogs->FileName = FData + QStringLiteral("gone/types.zip");
  form->Target->img_Zip->click();
  EXPECT_FALSE(form->ButtonOK->isEnabled()) << "its folder does not exist";
  // isVisibleTo looks at the button's state within the form, so the check does not depend on the
  // form being on screen.
  EXPECT_FALSE(form->Target->btn_OpenFolder->isVisibleTo(form));
  FDialogs->FileName = FData + QStringLiteral("types.zip");
  form->Target->img_Zip->click();
  EXPECT_TRUE(form->ButtonOK->isEnabled());
  EXPECT_TRUE(form->Target->btn_OpenFolder->isVisibleTo(form));
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_datatype_export")).isEmpty());
  ClickCancel(*form);
  // A new window is needed to see the preselection for another node; form dangles from here until
  // it is assigned again.
  FWindow.reset();
  // The folder node ticks nothing: OK waits for a box even with an archive chosen.
  ASSERT_NE(Select(), nullptr);
  form = qobject_cast<TDTExport*>(FWindow->StartMethod(CWT_ExportDT));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->CheckedDescriptors().isEmpty());
  // FileName still holds types.zip from above, so this click chooses a valid archive and only the
  // missing tick keeps OK disabled.
  form->Target->img_Zip->click();
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  TickAll(form->TV, Qt::Checked);
  EXPECT_TRUE(form->ButtonOK->isEnabled());
}

TEST_F(DataTypeForms, TheArchiveHoldsTheStandardsLibrariesOnceAndWhatTheTypesUse) {
  const TOwnTempFolder ownTemp;
  ASSERT_TRUE(ownTemp.IsValid());
  // Listed before the export and compared afterwards, so entries that were already there do not
  // count as left behind.
  const QStringList temp = QDir(GetTempDir()).entryList({QStringLiteral("DTEXPORT*")}, QDir::AllEntries);
  ASSERT_NE(Select(), nullptr);
  auto* form = qobject_cast<TDTExport*>(FWindow->StartMethod(CWT_ExportDT));
  ASSERT_NE(form, nullptr);
  TickAll(form->TV, Qt::Checked);
  FDialogs->FileName = FData + QStringLiteral("both.zip");
  form->Target->img_Zip->click();
  form->ButtonOK->click();
  // Comparing the whole list also proves that no error or further question appeared.
  EXPECT_EQ(FDialogs->Asked, QStringList{ResStr(10426)});
  // Both types lead to the same .SGN file, yet it is expected once; a second copy would lengthen
  // the list and fail the comparison. Sorting is needed because the sign and symbol names are
  // known only at run time.
  QStringList expected{"DIC1.QSD", "DIC2.QSD", "DICREG.SYS", "INVDEF.SYS", FSign + QStringLiteral(".SGN")};
  if (!FSymbol.isEmpty()) expected << FSymbol + QStringLiteral(".SYM");
  expected.sort();
  EXPECT_EQ(ArchiveEntries(FData + QStringLiteral("both.zip")), expected);
  EXPECT_EQ(QDir(GetTempDir()).entryList({QStringLiteral("DTEXPORT*")}, QDir::AllEntries), temp) << "no copies left";
  // Only the ticked type and its own dictionary go with it.
  FDialogs->Asked.clear();
  TickAll(form->TV, Qt::Unchecked);
  // Row 0 is ABC, whose parameter names DIC1, so DIC2 must stay out of this archive.
  form->TV->topLevelItem(0)->setCheckState(0, Qt::Checked);
  FDialogs->FileName = FData + QStringLiteral("abc.zip");
  form->Target->img_Zip->click();
  form->ButtonOK->click();
  const QStringList abc = ArchiveEntries(FData + QStringLiteral("abc.zip"));
  EXPECT_TRUE(abc.contains(QStringLiteral("DIC1.QSD")));
  EXPECT_FALSE(abc.contains(QStringLiteral("DIC2.QSD")));
  QTemporaryDir out;
  // The entry names alone do not show what INVDEF.SYS and DICREG.SYS contain, so both are unpacked
  // and loaded into new objects to check that XYZ and DIC2 are absent inside them too.
  UnzipFileToFolder(FData + QStringLiteral("abc.zip"), out.path(), 0);
  auto back = TGClass_MeasurementDescription::CreateRoot();
  back->DESCRIPTION_LoadFromFolder(IncludeTrailingPathDelimiter(out.path()));
  EXPECT_NE(back->DATATYPE_ROOT_FindDataType(QStringLiteral("ABC")), nullptr);
  EXPECT_EQ(back->DATATYPE_ROOT_FindDataType(QStringLiteral("XYZ")), nullptr);
  auto reg = TGClass_DictionaryRegistration::CreateRoot();
  reg->LoadQuarloClassFromFile(out.filePath(QStringLiteral("DICREG.SYS")), true);
  EXPECT_NE(reg->GetRegistrationItemByDescriptor(QStringLiteral("DIC1")), nullptr);
  EXPECT_EQ(reg->GetRegistrationItemByDescriptor(QStringLiteral("DIC2")), nullptr);
}

TEST_F(DataTypeForms, TheImportReadsDTsSysAndASecondArchiveReplacesTheFirst) {
  // This archive holds NEW in DTs.sys and OTHER in INVDEF.SYS; the other archive has INVDEF.SYS
  // alone.
  const QString older = Archive(QStringLiteral("older.zip"), QStringLiteral("DTs.sys"), {"NEW"});
  const QString plain = Archive(QStringLiteral("plain.zip"), QStringLiteral("INVDEF.SYS"), {"ONE", "TWO"});
  ASSERT_NE(Select(), nullptr);
  auto* form = qobject_cast<TDTImport*>(FWindow->StartMethod(CWT_ImportDT));
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  EXPECT_EQ(form->lbl_FileOpen->text(), ResStr(5438));
  FDialogs->FileName = older;
  form->Btn_SelectDir->click();
  // Reading INVDEF.SYS first would give "Type OTHER [OTHER]+" here. The plus sign also shows that
  // imported rows start out ticked.
  EXPECT_EQ(Rows(form->TV), QStringList{QStringLiteral("Type NEW [NEW]+")}) << "DTs.sys before INVDEF.SYS";
  EXPECT_TRUE(form->ButtonOK->isEnabled());
  // Kept as a string because the form reports a different folder once the second archive is read.
  const QString first = form->TempDir();
  ASSERT_TRUE(QDir(first).exists());
  FDialogs->FileName = plain;
  form->Btn_SelectDir->click();
  EXPECT_EQ(Rows(form->TV), (QStringList{"Type ONE [ONE]+", "Type TWO [TWO]+"}));
  EXPECT_FALSE(QDir(first).exists()) << "the first archive's folder is gone";
  EXPECT_EQ(form->lbl_FileOpen->text(), plain);
  TickAll(form->TV, Qt::Unchecked);
  EXPECT_FALSE(form->ButtonOK->isEnabled()) << "nothing ticked";
  // Row 1 is TWO, so the merge must add TWO and leave ONE out.
  form->TV->topLevelItem(1)->setCheckState(0, Qt::Checked);
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_datatype_import")).isEmpty());
  // Fetched before OK is clicked, as the form is not used after that.
  const QString second = form->TempDir();
  form->ButtonOK->click();
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  EXPECT_NE(system->DATATYPE_ROOT_FindDataType(QStringLiteral("TWO")), nullptr);
  EXPECT_EQ(system->DATATYPE_ROOT_FindDataType(QStringLiteral("ONE")), nullptr) << "unticked";
  // The system description outlives the form, so a callback left in it would remain after the form
  // is gone.
  EXPECT_FALSE(system->OnDTImportMessage) << "the question is reset";
  // A new object loaded from disk shows that the library file itself was written, not just the
  // description in memory. Finding ABC as well shows that the import added to the library instead
  // of replacing it.
  auto saved = TGClass_MeasurementDescription::CreateRoot();
  saved->DESCRIPTION_LoadFromFolder(FSyslib);
  EXPECT_NE(saved->DATATYPE_ROOT_FindDataType(QStringLiteral("TWO")), nullptr) << "saved to the library";
  EXPECT_NE(saved->DATATYPE_ROOT_FindDataType(QStringLiteral("ABC")), nullptr);
  // Delivers events still queued by the OK click while the window exists.
  QCoreApplication::sendPostedEvents();
  FWindow.reset();
  EXPECT_FALSE(QDir(second).exists()) << "the form's folder goes with it";
}

// The archive button clicked as a user does while the file dialog fails: the error box, the
// form as it was, and the next click reads the archive.
TEST_F(DataTypeForms, AFailingFileChoiceReachesTheErrorBoxAndTheNextClickReads) {
  const QString good = Archive(QStringLiteral("good.zip"), QStringLiteral("INVDEF.SYS"), {"ONE"});
  ASSERT_NE(Select(), nullptr);
  auto* form = qobject_cast<TDTImport*>(FWindow->StartMethod(CWT_ImportDT));
  ASSERT_NE(form, nullptr);
  form->show();
  // The exception is thrown from inside the button's click handler, where the file dialog would
  // normally return a name.
  FDialogs->OnFileDialog = [] { throw EQuarloError::CreateResFmt(1686, {QStringLiteral("/archives")}); };
  ClickAsUser(form->Btn_SelectDir);
  ASSERT_EQ(FDialogs->Asked.size(), 1);
  // The recorded message has its runs of white space collapsed, so the expected text goes through
  // simplified() before the comparison.
  EXPECT_EQ(FDialogs->Asked[0], ResStrFmt(1686, {QStringLiteral("/archives")}).simplified());
  EXPECT_FALSE(form->isHidden()) << "the form stays open";
  EXPECT_EQ(form->TV->topLevelItemCount(), 0);
  EXPECT_EQ(form->lbl_FileOpen->text(), ResStr(5438));
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  // Without this the next click would throw again. Asked is cleared too, so that the check below
  // covers the second click alone.
  FDialogs->OnFileDialog = nullptr;
  FDialogs->Asked.clear();
  FDialogs->FileName = good;
  ClickAsUser(form->Btn_SelectDir);
  EXPECT_TRUE(FDialogs->Asked.isEmpty());
  EXPECT_EQ(Rows(form->TV), QStringList{QStringLiteral("Type ONE [ONE]+")});
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("ClickedHandlerErrors_DataTypeImport")).isEmpty());
}

// Each archive below is refused with 20684 naming it and the cause beneath; the list, the
// folder of the archive before, the system library in memory and on disk stay as they were.
TEST_F(DataTypeForms, ADamagedArchiveIsReportedAndChangesNothing) {
  const QString good = Archive(QStringLiteral("good.zip"), QStringLiteral("INVDEF.SYS"), {"ONE"});
  QFile in(good);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  in.close();
  // Guarantees that the header fields read below at offsets 26 to 29 exist and that the 20-byte
  // cut really shortens the file.
  ASSERT_GT(bytes.size(), 64);
  // The first entry's data begin behind its local header (30 bytes, name and extra field).
  const auto u16 = [&](int At) { return int(quint8(bytes[At])) | int(quint8(bytes[At + 1])) << 8; };
  // Offsets 26 and 28 of a ZIP local header hold the lengths of the name and the extra field. With
  // a 10-byte name and no extra field the data start at 30 + 10 + 0 = 40, and the loop below
  // inverts bytes 40 to 47.
  const int data = 30 + u16(26) + u16(28);
  QByteArray flipped = bytes;
  // The header stays intact, so the damage lies in the entry's contents and not in the structure
  // of the archive.
  for (int i = data; i < data + 8 && i < flipped.size(); ++i) flipped[i] = char(~flipped[i]);
  QTemporaryDir work;
  WriteTestFile(work.filePath(QStringLiteral("README.TXT")), "no description");
  ZipFileList({work.filePath(QStringLiteral("README.TXT"))}, work.path(), FData + QStringLiteral("nodesc.zip"), 0);
  // The entry has the expected name but its contents are no description, so this case gets past
  // the search for the file and must fail on reading it.
  WriteTestFile(work.filePath(QStringLiteral("INVDEF.SYS")), QByteArray(300, 'x'));
  ZipFileList({work.filePath(QStringLiteral("INVDEF.SYS"))}, work.path(), FData + QStringLiteral("garbage.zip"), 0);
  const struct {
    const char* Name;
    QByteArray Bytes;  // empty: written above
    QString Cause;     // a line the message holds beside 20684, when known
  } cases[] = {
      {"text.zip", "not an archive", {}},
      {"cut.zip", bytes.left(bytes.size() / 2), {}},
      {"header.zip", bytes.left(20), {}},
      {"flipped.zip", flipped, {}},
      {"nodesc.zip", {}, ResStrFmt(20685, {QStringLiteral("INVDEF.SYS")})},
      {"garbage.zip", {}, {}},
  };
  // The form's folders in a temporary folder of this test alone.
  QTemporaryDir temp;
  struct TTempScope {
    // This initializer runs before the constructor's body, so it captures the value from before
    // the change.
    QByteArray Old = qgetenv("TMPDIR");
    explicit TTempScope(const QString& APath) { qputenv("TMPDIR", APath.toUtf8()); }
    // A null value means that the variable was not set, so it is removed instead of being set to
    // an empty string. As a destructor this also runs when an ASSERT leaves the test early.
    ~TTempScope() { Old.isNull() ? void(qunsetenv("TMPDIR")) : void(qputenv("TMPDIR", Old)); }
  } tempScope(temp.path());
  ASSERT_NE(Select(), nullptr);
  auto* form = qobject_cast<TDTImport*>(FWindow->StartMethod(CWT_ImportDT));
  ASSERT_NE(form, nullptr);
  // A good archive is loaded first so that the form has rows, a folder and a label that a refused
  // one could spoil. The values taken below are the reference for every case.
  FDialogs->FileName = good;
  form->Btn_SelectDir->click();
  ASSERT_EQ(Rows(form->TV), QStringList{QStringLiteral("Type ONE [ONE]+")});
  const QString first = form->TempDir();
  const QStringList library = QDir(FSyslib).entryList(QDir::Files);
  const int types = SystemMeasurementDescriptionObject()->GetDataTypes()->ItemCount();
  for (const auto& c : cases) {
    // Adds the archive's name to any failure message from this pass of the loop.
    SCOPED_TRACE(c.Name);
    const QString path = FData + QLatin1String(c.Name);
    if (!c.Bytes.isEmpty()) WriteTestFile(path, c.Bytes);
    FDialogs->Asked.clear();
    FDialogs->FileName = path;
    form->Btn_SelectDir->click();
    // Must be an ASSERT: the next lines read Asked[0], which does not exist if no message was
    // shown.
    ASSERT_EQ(FDialogs->Asked.size(), 1);
    EXPECT_TRUE(FDialogs->Asked[0].startsWith(ResStrFmt(20684, {path}).simplified())) << FDialogs->Asked[0].toStdString();
    // At least four characters must follow the general message, so a stray mark or space at its
    // end does not pass for a cause.
    EXPECT_GT(FDialogs->Asked[0].size(), ResStrFmt(20684, {path}).simplified().size() + 3) << "the cause follows";
    if (!c.Cause.isEmpty()) { EXPECT_TRUE(FDialogs->Asked[0].contains(c.Cause.simplified())); }
    EXPECT_EQ(Rows(form->TV), QStringList{QStringLiteral("Type ONE [ONE]+")});
    EXPECT_EQ(form->TempDir(), first);
    EXPECT_TRUE(QDir(first).exists());
    EXPECT_EQ(form->lbl_FileOpen->text(), good);
    EXPECT_TRUE(form->ButtonOK->isEnabled());
    EXPECT_EQ(QDir(FSyslib).entryList(QDir::Files), library);
    EXPECT_EQ(SystemMeasurementDescriptionObject()->GetDataTypes()->ItemCount(), types);
  }
  // The one entry allowed is the good archive's folder. Each refused archive that left its own
  // folder behind would raise the count, up to seven for the six cases.
  EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1)
      << "no folder of a refused archive is left";
}

TEST_F(DataTypeForms, TheImportAsksBeforeAnExistingTypeAndNeedsAnInstalledObjectType) {
  // ABC is already in the system library from SetUp, so importing it meets an existing type.
  const QString archive = Archive(QStringLiteral("abc.zip"), QStringLiteral("INVDEF.SYS"), {"ABC"});
  ASSERT_NE(Select(), nullptr);
  auto* form = qobject_cast<TDTImport*>(FWindow->StartMethod(CWT_ImportDT));
  ASSERT_NE(form, nullptr);
  FDialogs->FileName = archive;
  form->Btn_SelectDir->click();
  form->ButtonOK->click();
  ASSERT_EQ(FDialogs->Asked.size(), 1);
  // The question names the type as the library displays it, so the expected text is built from the
  // library's own object.
  const QString name =
      SystemMeasurementDescriptionObject()->DATATYPE_ROOT_FindDataType(QStringLiteral("ABC"))->GetDisplayNameUIWithDescriptor();
  EXPECT_EQ(FDialogs->Asked[0], ResStrFmt(10484, {name}).simplified());
  // Cleared because the last check compares the whole list and must see the refusal alone.
  FDialogs->Asked.clear();
  QCoreApplication::sendPostedEvents();
  FWindow.reset();
  // With no object type left the import has to refuse before a form exists: StartMethod returns
  // null and the reason appears as a message.
  SystemObjectTypeDefinitions()->ObjectTypes()->FreeAll();
  ASSERT_NE(Select(), nullptr);
  EXPECT_EQ(FWindow->StartMethod(CWT_ImportDT), nullptr);
  EXPECT_EQ(FDialogs->Asked, QStringList{ResStr(8342).simplified()});
}

}  // namespace
