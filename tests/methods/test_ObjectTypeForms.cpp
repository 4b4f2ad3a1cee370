// The object-type uninstall and export forms started from the object manager's system
// folder on a small system library: a linked type refused with the names of the types that
// link it, an uninstall without its files, the export's tree, its OK state and the archive
// read back by unzip; pictures of both forms.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QMap>
#include <QTimer>
#include <QToolButton>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Zip.h"
#include "config/LocalHttpPeer.h"
#include "config/Quarlo_HTTP.UI.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "gui/exchange/DLG_ADC_RegDocInfo.h"
#include "measurements/TG_MeasurementDescription.h"
#include "ArchiveFormsSupport.h"
#include "methods/ArchiveTargetRow.h"
#include "methods/Meth_Loctype_Delete.h"
#include "methods/Meth_loctype_export.h"
#include "methods/Meth_loctype_install_update.h"
#include "methods/QuarloObjectManager.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "queries/TG_GQSystemQueries.h"
#include "service/QuarloObjectTypeInstall.h"
#include "support/ProgressDouble.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "support/DialogButtons.h"

namespace {

// Drives the uninstall, export and install forms of object types through the object manager
// window, against a small library in a temporary folder. The library exists twice, in global
// registrations and as files, so a test can check memory and disk separately. A test selects a
// tree node, starts a method on the window, works the widgets of the form it gets back and reads
// the messages that the dialogs double has recorded. Tests that change the library in a loop free
// it and build it again between rounds. A derived fixture adds a local HTTP server for installing
// from a catalogue.
class ObjectTypeForms : public ::testing::Test {
 protected:
  // The system library: "A" linked into "B" and "C"; "D" with its own dictionary DICD (a
  // file) and mask MASKD (a file), linked into nothing.
  void SetUp() override {
    ASSERT_TRUE(FFolder.isValid());
    LoadAllStringResources();
    // Resource texts and the support page address depend on the language, so the tests start from
    // a fixed one; those that switch it put it back.
    UserLanguage = gstr_english;
    RegisterNavigationClasses();
    QuarloUIBridge().Reset();
    // The trailing delimiter matters: paths are built below by plain concatenation, such as FData
    // + "SYSLIB/".
    FData = IncludeTrailingPathDelimiter(FFolder.path());
    InitQuarloConfig(FData);
    FSyslib = FData + QStringLiteral("SYSLIB/");
    ASSERT_TRUE(QDir().mkpath(FSyslib));
    QuarloConfig()->ConfigSystem()->SyslibFolder = FSyslib;
    // With this switch off, an uninstall leaves the library as it is; one case of the uninstall
    // test turns it off for that purpose.
    QuarloConfig()->ConfigSystem()->SystemEdit = true;
    SetDictionarySystemFolderHook([this] { return FSyslib; });
    MakeLibrary();
    FDialogs = std::make_unique<TArchiveDialogs>();
  }
  void MakeLibrary() {
    // The Create functions set up the global registrations, so a test that calls MakeLibrary again
    // goes through FreeLibrary first.
    TGClass_ObjectTypeDefinitions* lib = CreateSystemObjectTypeDefinitions();
    for (const char* d : {"A", "B", "C", "D"})
      lib->ObjectTypes()->AddObjectType(QLatin1String(d))->SetDisplayNamePlain(QStringLiteral("Type ") + QLatin1String(d));
    // The link is stored in B and C; nothing is entered in A. Who uses A can be found only by
    // looking at the other types.
    for (const char* d : {"B", "C"}) lib->FindObjectType(QLatin1String(d), false)->LinkedObjectTypes()->AddString("A");
    lib->FindObjectType(QStringLiteral("D"), false)->ObjectTypeDictionaries()->AddString("DICD");
    // The library's measurement description, which an export copies the types' data types from.
    CreateSystemMeasurementDescription()->DESCRIPTION_SaveToFolder(FSyslib);
    TGClass_DictionaryRegistration* dic = CreateDictionaryRegistrationRoot();
    dic->AddRegistrationItem(QStringLiteral("DICD"), QStringLiteral("Dictionary D"), QString(), 0, 1);
    TGClass_InputMaskRegistration* masks = CreateSystemInputMaskRegistration();
    masks->AddToMaskLists(QStringLiteral("D"), QStringLiteral("MASKD"));
    masks->AddRegistrationItem(QStringLiteral("MASKD"), QStringLiteral("Mask D"), qmaskt_GeneralData);
    // Memory and files start out equal. Tests later load LTPDEF.SYS into a separate object to see
    // whether a change was also written.
    lib->SaveUpdates(FSyslib);
    dic->SaveDictionaryRegistration(FSyslib);
    masks->SaveInputMaskRegistration(FSyslib);
    // The tests look only at whether these files exist or are packed, so the content can be
    // anything.
    WriteTestFile(FSyslib + QStringLiteral("DICD.QSD"), "dictionary");
    WriteTestFile(FSyslib + QStringLiteral("MASKD.QBM"), "mask");
  }
  void FreeLibrary() {
    // The window goes before the registrations, because its tree shows what they hold.
    FWindow.reset();
    FreeGlobalSystemQueries();
    FreeSystemInputMaskRegistration();
    FreeDictionaryRegistrationRoot();
    FreeSystemMeasurementDescription();
    FreeSystemObjectTypeDefinitions();
  }
  void TearDown() override {
    FreeLibrary();
    FDialogs.reset();
    // The hook captures this fixture, so it must not outlive it.
    SetDictionarySystemFolderHook(nullptr);
    DoneQuarloConfig();
    QuarloUIBridge().Reset();
  }
  // The window with the object-types folder expanded; its node, or the type's node.
  TQOM_Elementar* Select(const QString& AType = QString()) {
    // The window is made on first use and then kept. A test that needs a fresh tree resets FWindow
    // before it calls Select again.
    if (!FWindow) {
      FWindow = std::make_unique<TQuarloObjectManager>();
      FWindow->resize(760, 480);
    }
    // value(0) gives a null pointer when the root has no children, where first() would need a
    // non-empty list.
    auto* sys = QuarloDynCast<TQOMSY_System>(FWindow->Root()->ChildNodes().value(0));
    if (!sys) return nullptr;
    sys->TreeViewUI_ExpandNode(false);
    auto* types = sys->FirstChildOf<TQOMSY_ObjectTypes>();
    if (!types) return nullptr;
    // Each level is expanded before its children are searched.
    types->TreeViewUI_ExpandNode(false);
    // The folder is the fallback. A descriptor that matches no type also ends here, so a non-null
    // result does not prove that the type was found.
    TQOM_Elementar* node = types;
    for (TQOMSY_ObjectType* t : types->ChildrenOf<TQOMSY_ObjectType>())
      if (t->ObjectTypeDesc == AType) node = t;
    node->TreeViewUI_SelectNode();
    return node;
  }
  static QStringList Ticked(TLTExport& AForm) { return AForm.CheckedDescriptors(); }
  static void Tick(TLTExport& AForm, const QString& ADescriptor) {
    // The item text ends in the descriptor in brackets. Matching it together with the space and
    // the opening bracket demands the whole descriptor: "B" finds "... [B]" but not "... [AB]".
    for (QTreeWidgetItemIterator it(AForm.TV); *it; ++it)
      if ((*it)->text(0).endsWith(QStringLiteral(" [") + ADescriptor + u']')) (*it)->setCheckState(0, Qt::Checked);
  }
  // Declared first and so destroyed last: the window and the dialogs double are gone before the
  // folder is deleted from disk.
  QTemporaryDir FFolder;
  QString FData;
  QString FSyslib;
  std::unique_ptr<TArchiveDialogs> FDialogs;
  std::unique_ptr<TQuarloObjectManager> FWindow;
};

TEST_F(ObjectTypeForms, ALinkedTypeIsRefusedWithTheNamesOfBothTypesThatLinkIt) {
  ASSERT_NE(Select(QStringLiteral("A")), nullptr);
  // A refusal shows in the return value: no form is made, and the reason arrives as a message.
  EXPECT_EQ(FWindow->StartMethod(CWT_DeleteLT), nullptr);
  ASSERT_EQ(FDialogs->Asked.size(), 1);
  // The names are joined by a line break, which simplified() turns into a space, so the expected
  // text contains "Type B Type C" on one line.
  EXPECT_EQ(FDialogs->Asked[0],
            (ResStr(8728) + u' ' + ResStr(8727).replace(QStringLiteral("%s"), QStringLiteral("Type B\nType C"))).simplified());
  EXPECT_NE(SystemObjectTypeDefinitions()->FindObjectType(QStringLiteral("A"), false), nullptr);
}

TEST_F(ObjectTypeForms, UninstallingWithoutTheBoxKeepsTheFilesAndDropsTheRegistrations) {
  struct TCase {
    bool SystemEdit;
    bool DeleteFiles;
  };
  // Edit off with the box ticked changes nothing; edit on without the box drops the registrations
  // and keeps the files; edit on with the box removes both. Only the last two change the library,
  // so only they rebuild it.
  for (const TCase c : {TCase{false, true}, TCase{true, false}, TCase{true, true}}) {
    SCOPED_TRACE(testing::Message() << c.SystemEdit << c.DeleteFiles);
    ASSERT_NE(Select(QStringLiteral("D")), nullptr);
    auto* form = qobject_cast<TLTDelete*>(FWindow->StartMethod(CWT_DeleteLT));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->LTName->text(), QStringLiteral("Type D"));
    EXPECT_TRUE(form->CB1->isChecked()) << "ticked by default";
    if (c.DeleteFiles) SaveTestPicture(*form, QStringLiteral("methods_objecttype_uninstall"));
    form->CB1->setChecked(c.DeleteFiles);
    // Switched after the form is open, so the case tests the OK step and not the start of the
    // method. It goes back on right after the click, since the rest of the loop needs it.
    QuarloConfig()->ConfigSystem()->SystemEdit = c.SystemEdit;
    form->ButtonOK->click();
    // No event loop runs here, so events posted by the click are delivered by hand before the
    // results are checked.
    QCoreApplication::sendPostedEvents();
    QuarloConfig()->ConfigSystem()->SystemEdit = true;
    const bool removed = c.SystemEdit;
    EXPECT_EQ(SystemObjectTypeDefinitions()->FindObjectType(QStringLiteral("D"), false) == nullptr, removed);
    EXPECT_EQ(DictionaryRegistrationRoot()->GetRegistrationItemByDescriptor(QStringLiteral("DICD")) == nullptr, removed);
    // A separate object loaded from disk; the global definitions alone would not show whether the
    // change was saved.
    auto reloaded = TGClass_ObjectTypeDefinitions::CreateRoot();
    reloaded->LoadQuarloClassFromFile(FSyslib + QStringLiteral("LTPDEF.SYS"), true);
    EXPECT_EQ(reloaded->FindObjectType(QStringLiteral("D"), false) == nullptr, removed) << "written to the library";
    // The files go only if both conditions hold. For edit on and box off this is !(true && false),
    // so they must still exist; for edit on and box on it is !(true && true), so they must be
    // gone.
    EXPECT_EQ(QFile::exists(FSyslib + QStringLiteral("DICD.QSD")), !(removed && c.DeleteFiles));
    EXPECT_EQ(QFile::exists(FSyslib + QStringLiteral("MASKD.QBM")), !(removed && c.DeleteFiles));
    if (!removed) continue;
    // The tree shows the library as it is now; the type goes back for the next case.
    TQOM_Elementar* folder = Select();
    ASSERT_NE(folder, nullptr);
    // Three of the four types remain: A, B and C.
    EXPECT_EQ(folder->ChildNodes().size(), 3);
    // This drops the window too, so the next Select builds a tree on the new library.
    FreeLibrary();
    MakeLibrary();
  }
}

TEST_F(ObjectTypeForms, TheExportPreselectsTheNodesTypeAndNeedsAFileInAnExistingFolder) {
  ASSERT_NE(Select(QStringLiteral("B")), nullptr);
  auto* form = qobject_cast<TLTExport*>(FWindow->StartMethod(CWT_ExportLT));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Ticked(*form), QStringList{QStringLiteral("B")});
  EXPECT_FALSE(form->ButtonOK->isEnabled()) << "no file chosen";
  EXPECT_EQ(form->Target->lbl_FileName->text(), ResStr(8389));
  FDialogs->FileName = FData + QStringLiteral("gone/out.zip");
  // The click takes the path from the dialogs double, where FileName plays the user's choice.
  form->Target->img_Zip->click();
  EXPECT_FALSE(form->ButtonOK->isEnabled()) << "the folder does not exist";
  // isVisibleTo asks whether the button would show if the form did, so the answer does not depend
  // on the form being on screen.
  EXPECT_FALSE(form->Target->btn_OpenFolder->isVisibleTo(form));
  FDialogs->FileName = FData + QStringLiteral("out.zip");
  form->Target->img_Zip->click();
  EXPECT_TRUE(form->ButtonOK->isEnabled());
  EXPECT_TRUE(form->Target->btn_OpenFolder->isVisibleTo(form));
  EXPECT_EQ(form->Target->lbl_FileName->text(), FData + QStringLiteral("out.zip"));
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_objecttype_export")).isEmpty());
  ClickCancel(*form);
  // On the folder node nothing is ticked; an export with nothing ticked does nothing.
  FWindow.reset();
  ASSERT_NE(Select(), nullptr);
  form = qobject_cast<TLTExport*>(FWindow->StartMethod(CWT_ExportLT));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Ticked(*form).isEmpty());
  FDialogs->FileName = FData + QStringLiteral("none.zip");
  form->Target->img_Zip->click();
  EXPECT_FALSE(form->ButtonOK->isEnabled());
  form->ButtonOK->click();  // a disabled OK takes no click
  EXPECT_FALSE(QFile::exists(FData + QStringLiteral("none.zip")));
  EXPECT_TRUE(FDialogs->Asked.isEmpty()) << "no message";
}

TEST_F(ObjectTypeForms, TheArchiveHoldsTheTypesAndTheLayoutsUnderTheirDataFolderPath) {
  WriteTestFile(FData + QStringLiteral("LAYOUTS/plan.QLO"), "layout");
  WriteTestFile(FData + QStringLiteral("LAYOUTS/notes.txt"), "not a layout");
  // Has to live to the end of the test, because the two listings of the temporary folder are
  // compared across the whole export.
  const TOwnTempFolder ownTemp;
  ASSERT_TRUE(ownTemp.IsValid());
  const QString temp = GetTempDir();
  // The final listing is compared with this one and not with an empty list, so an entry that was
  // already there does not fail the test.
  const QStringList before = QDir(temp).entryList({QStringLiteral("OTEXPORT*")}, QDir::AllEntries);
  ASSERT_NE(Select(QStringLiteral("D")), nullptr);
  auto* form = qobject_cast<TLTExport*>(FWindow->StartMethod(CWT_ExportLT));
  ASSERT_NE(form, nullptr);
  Tick(*form, QStringLiteral("B"));
  // D was ticked first, by the selected node, and B afterwards; the list still follows the tree
  // and not the order of ticking.
  EXPECT_EQ(Ticked(*form), (QStringList{"B", "D"})) << "in tree order";
  form->cbx_LayoutDir->setChecked(true);
  EXPECT_EQ(form->cbx_LayoutDir->text(),
            ResStr(5473).replace(QStringLiteral("%s"), QuarloConfig()->ConfigSystem()->GetLayoutFolder()));
  FDialogs->FileName = FData + QStringLiteral("types.zip");
  form->Target->img_Zip->click();
  form->ButtonOK->click();
  EXPECT_EQ(FDialogs->Asked, QStringList{ResStr(10426)});
  const QStringList entries = ArchiveEntries(FData + QStringLiteral("types.zip"));
  // Layouts keep their path below the data folder, while files of the library stand at the top of
  // the archive: the entry is "LTPDEF.SYS", without "SYSLIB/".
  EXPECT_TRUE(entries.contains(QStringLiteral("LAYOUTS/plan.QLO"))) << entries.join(u' ').toStdString();
  EXPECT_FALSE(entries.contains(QStringLiteral("LAYOUTS/notes.txt")));
  EXPECT_TRUE(entries.contains(QStringLiteral("LTPDEF.SYS")));
  EXPECT_TRUE(entries.contains(QStringLiteral("DICD.QSD")));
  // The types read back from the archive's definitions.
  QTemporaryDir out;
  QProcess extract;
  // The archive is read by the external unzip program and not by the code that wrote it, so the
  // program has to be installed where the tests run.
  extract.start(QStringLiteral("unzip"), {QStringLiteral("-q"), FData + QStringLiteral("types.zip"), QStringLiteral("LTPDEF.SYS"),
                                          QStringLiteral("-d"), out.path()});
  // Also false when unzip could not be started, not only when it takes longer than 30 seconds.
  ASSERT_TRUE(extract.waitForFinished(30000));
  auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  defs->LoadQuarloClassFromFile(out.filePath(QStringLiteral("LTPDEF.SYS")), true);
  EXPECT_NE(defs->FindObjectType(QStringLiteral("B"), false), nullptr);
  EXPECT_NE(defs->FindObjectType(QStringLiteral("D"), false), nullptr);
  // C was not ticked, so the archive's definitions are a selection and not a copy of the
  // library's.
  EXPECT_EQ(defs->FindObjectType(QStringLiteral("C"), false), nullptr);
  EXPECT_EQ(QDir(temp).entryList({QStringLiteral("OTEXPORT*")}, QDir::AllEntries), before) << "the working folder is gone";
}


// A source library beside the system library with the new type "E" (display name "Type E").
void MakeSource(const QString& ASource, bool AWithMasks) {
  ASSERT_TRUE(QDir().mkpath(ASource));
  // CreateRoot gives objects of their own, so building a source leaves the global registrations
  // untouched.
  auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  defs->ObjectTypes()->AddObjectType(QStringLiteral("E"))->SetDisplayNamePlain(QStringLiteral("Type E"));
  defs->SaveUpdates(ASource);
  auto dic = TGClass_DictionaryRegistration::CreateRoot();
  dic->SaveDictionaryRegistration(ASource);
  TGClass_MeasurementDescription::CreateRoot()->DESCRIPTION_SaveToFolder(ASource);
  // Without this step the source has no mask registration file, and an installation from it fails;
  // one test depends on that.
  if (AWithMasks) {
    auto masks = TGClass_InputMaskRegistration::CreateRoot();
    masks->SaveInputMaskRegistration(ASource);
  }
}

TEST_F(ObjectTypeForms, TheInstallFormListsASourceFolderAndInstallsTheTickedType) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "German");
    // Set before the window and the form are made, so that their captions come out in this
    // language and match ResStr.
    UserLanguage = english ? gstr_english : gstr_german;
    const QString source = FData + (english ? QStringLiteral("SRC_EN/") : QStringLiteral("SRC_DE/"));
    MakeSource(source, true);
    FWindow.reset();
    ASSERT_NE(Select(), nullptr);
    auto* form = qobject_cast<TLTManager*>(FWindow->StartMethod(CWT_ManagLT));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), ResStr(2488));
    EXPECT_EQ(form->ButtonOK->text(), ResStr(1718));
    EXPECT_FALSE(form->ButtonOK->isEnabled()) << "nothing listed";
    form->BtnEdit_SelDir->setText(source);
    // Setting the text in code is followed by an explicit call, which takes the folder from the
    // edit field and fills the tree.
    form->ApplyFolder();
    QTreeWidgetItem* row = nullptr;
    for (QTreeWidgetItemIterator it(form->TV); *it; ++it)
      if ((*it)->text(0).contains(QStringLiteral("Type E"))) row = *it;
    ASSERT_NE(row, nullptr) << "the source's type is listed";
    EXPECT_FALSE(form->ButtonOK->isEnabled()) << "nothing ticked";
    row->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(form->ButtonOK->isEnabled());
    EXPECT_FALSE(SaveTestPicture(*form, english ? QStringLiteral("methods_objecttype_install_en")
                                                : QStringLiteral("methods_objecttype_install_de"))
                     .isEmpty());
    // Cleared so that the comparison below sees only the messages of the installation.
    FDialogs->Asked.clear();
    form->ButtonOK->click();
    EXPECT_EQ(FDialogs->Asked, QStringList{ResStr(8669)}) << FDialogs->Asked.join(u' ').toStdString();
    EXPECT_NE(SystemObjectTypeDefinitions()->FindObjectType(QStringLiteral("E"), false), nullptr);
    // Read from disk into its own object, so this checks the saved file and the line above checks
    // memory.
    auto saved = TGClass_ObjectTypeDefinitions::CreateRoot();
    saved->LoadQuarloClassFromFile(FSyslib + QStringLiteral("LTPDEF.SYS"), true);
    EXPECT_NE(saved->FindObjectType(QStringLiteral("E"), false), nullptr) << "the installation is saved";
    // OK leaves this form open for further installations, so it is closed here before FreeLibrary
    // destroys the window.
    ClickCancel(*form);
    // The rebuilt library has no E, so the second round again installs a type that is new.
    FreeLibrary();
    MakeLibrary();
  }
  UserLanguage = gstr_english;
}

TEST_F(ObjectTypeForms, AFailedInstallationIsShownAndChangesNothing) {
  const QString source = FData + QStringLiteral("SRC/");
  MakeSource(source, false);  // no mask registration: the installation stops
  ASSERT_NE(Select(), nullptr);
  auto* form = qobject_cast<TLTManager*>(FWindow->StartMethod(CWT_ManagLT));
  ASSERT_NE(form, nullptr);
  form->BtnEdit_SelDir->setText(source);
  form->ApplyFolder();
  for (QTreeWidgetItemIterator it(form->TV); *it; ++it)
    if ((*it)->text(0).contains(QStringLiteral("Type E"))) (*it)->setCheckState(0, Qt::Checked);
  // Listing and ticking work without the mask registration; the lack of it comes up only during
  // the installation.
  ASSERT_TRUE(form->ButtonOK->isEnabled());
  FDialogs->Asked.clear();
  form->ButtonOK->click();
  ASSERT_EQ(FDialogs->Asked.size(), 1);
  EXPECT_TRUE(FDialogs->Asked[0].contains(QStringLiteral("MSKREG.SYS"), Qt::CaseInsensitive)) << FDialogs->Asked[0].toStdString();
  // The failure must not leave half an installation: E may not stay in the definitions in memory.
  EXPECT_EQ(SystemObjectTypeDefinitions()->FindObjectType(QStringLiteral("E"), false), nullptr);
  ClickCancel(*form);
}

TEST_F(ObjectTypeForms, TheInstallFormOnOneTypeIsTheUpdateFormAndAcceptsOnlyZipFiles) {
  ASSERT_NE(Select(QStringLiteral("B")), nullptr);
  auto* form = qobject_cast<TLTManager*>(FWindow->StartMethod(CWT_ManagLT));
  ASSERT_NE(form, nullptr);
  // The same method serves both forms: started on the folder it installs, started on a type's node
  // it updates that type.
  EXPECT_TRUE(form->m_DoUpdate);
  EXPECT_EQ(form->m_UpdDesc, QStringLiteral("B"));
  EXPECT_EQ(form->windowTitle(), ResStr(2492));
  EXPECT_EQ(form->ButtonOK->text(), ResStr(1735));
  EXPECT_EQ(form->GetHelpID(), 2194);
  WriteTestFile(FData + QStringLiteral("types.txt"), "not a zip");
  form->BtnEdit_SelZip->setText(FData + QStringLiteral("types.txt"));
  form->ApplyZip();
  // This list holds folders to be removed with the form, so an empty list means nothing was
  // unpacked.
  EXPECT_TRUE(form->m_DelList.isEmpty()) << "another extension is ignored";
  ClickCancel(*form);
}

// A source of three types: "E" with a web page as its description address, "F" with a
// script address and "G" with a local program as theirs. Only E's row gets the description
// button (image 343); hovering it shows the hint, which goes on leaving or after the timer;
// clicking it hands the page to the desktop. The blue link label opens the maker's page.
TEST_F(ObjectTypeForms, OnlyAWebDescriptionAddressGivesARowItsButtonAndHint) {
  const QString source = FData + QStringLiteral("SRC_LINK/");
  ASSERT_TRUE(QDir().mkpath(source));
  auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  const QString page = QStringLiteral("https://www.quarlo.de/objecttypes/E.html");
  const struct {
    const char* Desc;
    QString Link;
  } types[] = {{"E", page}, {"F", QStringLiteral("javascript:alert(1)")}, {"G", QStringLiteral("/usr/bin/xterm")}};
  for (const auto& t : types) {
    TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(QLatin1String(t.Desc));
    type->SetDisplayNamePlain(QStringLiteral("Type ") + QLatin1String(t.Desc));
    type->SetLinkInfoPlain(t.Link);
  }
  // Only the definitions are saved: listing needs no more, and this test installs nothing.
  defs->SaveUpdates(source);
  ASSERT_NE(Select(), nullptr);
  auto* form = qobject_cast<TLTManager*>(FWindow->StartMethod(CWT_ManagLT));
  ASSERT_NE(form, nullptr);
  form->BtnEdit_SelDir->setText(source);
  form->ApplyFolder();
  // Keyed by the first six characters, such as "Type E". The map sorts its keys, so the check
  // below does not depend on the tree's order, and a row without a button is kept with a null
  // pointer.
  QMap<QString, QToolButton*> buttons;
  for (QTreeWidgetItemIterator it(form->TV); *it; ++it)
    if ((*it)->text(0).startsWith(QStringLiteral("Type ")))
      buttons[(*it)->text(0).left(6)] = qobject_cast<QToolButton*>(form->TV->itemWidget(*it, 1));
  // Must come before the single lookups: operator[] also yields null for a missing key, so only
  // this check tells a row without a button from a row that was not listed.
  ASSERT_EQ(buttons.keys(), (QStringList{QStringLiteral("Type E"), QStringLiteral("Type F"), QStringLiteral("Type G")}));
  QToolButton* button = buttons[QStringLiteral("Type E")];
  ASSERT_NE(button, nullptr) << "a web page gives the row its button";
  EXPECT_FALSE(button->icon().isNull());
  EXPECT_EQ(buttons[QStringLiteral("Type F")], nullptr) << "a script address is not offered";
  EXPECT_EQ(buttons[QStringLiteral("Type G")], nullptr) << "a local program is not offered";

  // The events are sent straight to the button, so neither a real mouse nor a visible window is
  // needed.
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(button, &enter);
  EXPECT_EQ(form->CurrentHint(), ResStr(10456));
  ASSERT_TRUE(form->Timer1->isActive());
  EXPECT_EQ(form->Timer1->interval(), 2500);
  // Raises the signal by its name, which spares the test the real wait.
  QMetaObject::invokeMethod(form->Timer1, "timeout");  // as when 2500 ms are over
  EXPECT_TRUE(form->CurrentHint().isEmpty()) << "the timer hides the hint";
  // Brings the hint back, since the timer has just hidden it and leaving needs something to hide.
  QApplication::sendEvent(button, &enter);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button, &leave);
  EXPECT_TRUE(form->CurrentHint().isEmpty()) << "leaving hides the hint";
  EXPECT_FALSE(form->Timer1->isActive());
  button->click();
  // The double records the address, so no browser is started.
  EXPECT_EQ(FDialogs->Opened, QStringList{page});

  EXPECT_EQ(form->lbl_Info->text(), ResStr(10469));
  EXPECT_EQ(form->lbl_Info->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(form->lbl_Info->palette().color(QPalette::WindowText), QColor(Qt::blue));
  FDialogs->Opened.clear();
  // A label has no click() to call, so the mouse release is sent as an event; the release alone is
  // enough.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(form->lbl_Info, &release);
  EXPECT_EQ(FDialogs->Opened, QStringList{TLTManager::SupportPageURL()});
  EXPECT_TRUE(TLTManager::SupportPageURL().contains(QStringLiteral("/en/")));
  UserLanguage = gstr_german;
  // The address is worked out at each call, so a change of language takes effect without a new
  // form.
  EXPECT_TRUE(TLTManager::SupportPageURL().contains(QStringLiteral("/de/")));
  UserLanguage = gstr_english;
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_objecttype_install_links")).isEmpty());
  ClickCancel(*form);
}

// The hint of a row that cannot be ticked: up to date when the installed type is not older,
// else not freely available (never installed, or installed in an older version).
TEST_F(ObjectTypeForms, ARowThatCannotBeTickedSaysWhy) {
  // Taking A's version from the library makes the first case an exact tie, which counts as up to
  // date. "99.0.0" is newer than the installed A, and Z is not installed at all, so its version
  // does not matter.
  const QString installed = SystemObjectTypeDefinitions()->FindObjectType(QStringLiteral("A"), false)->GetVersionStr();
  const struct {
    const char* Desc;
    QString Version;
    quint16 Hint;
  } cases[] = {{"A", installed, 10420}, {"A", QStringLiteral("99.0.0"), 10414}, {"Z", installed, 10414}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Desc) + " " + c.Version.toStdString());
    // The hint follows from the entry and the installed definitions alone; no form or tree is
    // needed.
    TObjectTypeEntry entry;
    entry.LTPDesc = QLatin1String(c.Desc);
    entry.VersionStr = c.Version;
    entry.Enabled = false;
    EXPECT_EQ(TLTManager::DisabledRowHint(entry), ResStr(c.Hint));
  }
}

// The update server's catalogue: a local peer serves "ObjectTypesAll.zip" (the folder SEP3
// holding a source library with "E") and the archive of that folder, "SEP3.zip".
class ObjectTypeWebSource : public ObjectTypeForms {
 protected:
  void SetUp() override {
    ObjectTypeForms::SetUp();
    // A temporary folder of this test's own: tests running beside it make their download
    // folders in the shared one, which this test looks into.
    FOldTmpDir = qgetenv("TMPDIR");
    ASSERT_TRUE(FTemp.isValid());
    // On Unix, Qt reads TMPDIR whenever the temporary path is asked for, so the change works in
    // the running process.
    qputenv("TMPDIR", FTemp.path().toLocal8Bit());
    const QString source = FData + QStringLiteral("WEB/SEP3/");
    MakeSource(source, true);
    // The server offers it freely: the catalogue lists it as installable.
    auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
    // MakeSource wrote E without the permission, so the file is loaded, changed and saved in
    // place. This has to happen before the folder is zipped.
    defs->LoadQuarloClassFromFile(source + QStringLiteral("LTPDEF.SYS"), true);
    defs->FindObjectType(QStringLiteral("E"), false)->SetCanInstall(true);
    defs->SaveUpdates(source);
    // The base is the parent folder, so entries begin with "SEP3/", and that name later becomes
    // the parent row in the form's tree.
    Archive = Zipped(FData + QStringLiteral("WEB/SEP3/"), FData + QStringLiteral("WEB/"));
    Peer = std::make_unique<TLocalHttpPeer>([this](const TPeerRequest& r) {
      // Catalogue is read at each request, so a test can change the reply while the server runs.
      // Null means the good archive; isNull() is used, so an empty but non-null body would be
      // served as it is.
      if (r.Target == "/objecttypes/10/ObjectTypesAll.zip") return HttpReply(200, Catalogue.isNull() ? Archive : Catalogue);
      if (r.Target == "/objecttypes/10/SEP3.zip") return HttpReply(200, Archive);
      return HttpReply(404, "missing");
    });
    // Comes after the server is up, because its address is known only then.
    SetObjectTypeServerBase(Peer->Url(QString()));
  }
  void TearDown() override {
    // The server address and the download limit are global, so they go back to their defaults for
    // the tests that follow.
    SetObjectTypeServerBase(QString());
    QuarloHTTPInstance().Helper().SetMaxDownloadSize(TQuarloHTTPHelper::DefaultMaxDownloadSize);
    Peer.reset();
    // Null means that the variable was not set at all; one that was set but empty is put back as
    // empty.
    if (FOldTmpDir.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", FOldTmpDir);
    ObjectTypeForms::TearDown();
  }
  QTemporaryDir FTemp;
  QByteArray FOldTmpDir;
  QByteArray Zipped(const QString& AFolder, const QString& ABase) {
    const QString packed = FData + QStringLiteral("packed.zip");
    ZipFolders({AFolder}, nullptr, ABase, packed, 0);
    // An archive that cannot be opened gives an empty array and no error here.
    QFile f(packed);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  TLTManager* OpenForm() {
    // Without a type Select picks the folder node, so this opens the installing form and not the
    // updating one.
    if (!Select()) return nullptr;
    return qobject_cast<TLTManager*>(FWindow->StartMethod(CWT_ManagLT));
  }
  static QStringList Rows(TLTManager& AForm) {
    QStringList rows;
    for (QTreeWidgetItemIterator it(AForm.TV); *it; ++it) rows << (*it)->text(0);
    return rows;
  }
  QStringList Targets() const {
    // In order of arrival, so a test can also check which request came first.
    QStringList targets;
    for (const TPeerRequest& r : Peer->Requests) targets << QString::fromLatin1(r.Target);
    return targets;
  }
  QByteArray Archive, Catalogue;
  std::unique_ptr<TLocalHttpPeer> Peer;
};

TEST_F(ObjectTypeWebSource, TheCatalogueIsListedAndTheTickedTypesFolderIsFetchedAndInstalled) {
  TLTManager* form = OpenForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->BtnEdit_Web->text(), ResStr(5442));
  EXPECT_TRUE(form->BtnEdit_Web->isReadOnly());
  for (QLabel* image : {form->MethodIcon, form->Image_Folder, form->Image_Zip, form->Image_Web})
    EXPECT_FALSE(image->pixmap().isNull()) << "the form shows its pictures";
  form->BtnWeb->click();
  // Only the catalogue has been fetched so far; the type's own archive waits until OK.
  EXPECT_EQ(Targets(), QStringList{QStringLiteral("/objecttypes/10/ObjectTypesAll.zip")});
  EXPECT_TRUE(FDialogs->Asked.isEmpty()) << FDialogs->Asked.join(u' ').toStdString();
  EXPECT_TRUE(form->m_Http);
  ASSERT_EQ(form->m_DelList.size(), 1) << "the catalogue's folder goes when the form closes";
  const QString folder = form->m_DelList[0];
  EXPECT_TRUE(QFileInfo(folder).isDir());
  QTreeWidgetItem* row = nullptr;
  for (QTreeWidgetItemIterator it(form->TV); *it; ++it)
    if ((*it)->text(0).contains(QStringLiteral("Type E"))) row = *it;
  ASSERT_NE(row, nullptr) << Rows(*form).join(u'|').toStdString();
  ASSERT_NE(row->parent(), nullptr);
  EXPECT_EQ(row->parent()->text(0), QStringLiteral("SEP3"));
  row->setCheckState(0, Qt::Checked);
  // The archive's name comes from the parent row: "SEP3" gives "SEP3.zip".
  EXPECT_EQ(form->WebArchiveURLs(), QStringList{ObjectTypeServerFileURL(QStringLiteral("SEP3.zip"))});
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_objecttype_install_web")).isEmpty());

  // Never handed to the form: creating it is enough for the progress calls to arrive. It is made
  // after the catalogue is loaded, so that download is not recorded.
  struct TCaptions : TProgressDouble {
    void Start(quint16 Caption, qint32 Max, TQXActionOptions Options) override {
      // Only the first window's maximum is kept, since progress windows started later would
      // overwrite it.
      if (Captions.isEmpty()) FirstMax = Max;
      Captions << Caption;
      // The base still has to be called, because it counts the starts compared with the stops
      // below.
      TProgressDouble::Start(Caption, Max, Options);
    }
    QList<quint16> Captions;
    int FirstMax = 0;
  } progress;
  form->ButtonOK->click();
  EXPECT_EQ(FDialogs->Asked, QStringList{ResStr(8669)}) << FDialogs->Asked.join(u' ').toStdString();
  // value(1) gives an empty string if there was no second request, so the check fails without an
  // access out of range.
  EXPECT_EQ(Targets().value(1), QStringLiteral("/objecttypes/10/SEP3.zip"));
  EXPECT_NE(SystemObjectTypeDefinitions()->FindObjectType(QStringLiteral("E"), false), nullptr);
  EXPECT_EQ(progress.Captions.value(0), 1931) << "the installation's window";
  EXPECT_EQ(progress.FirstMax, 1) << "one step per ticked row";
  EXPECT_TRUE(progress.Texts.contains(row->text(0))) << progress.Texts.join(u'|').toStdString();
  EXPECT_EQ(progress.Starts, progress.Stops);
  ClickCancel(*form);
  // Called directly, so the removal can be checked at once and not only when the form is deleted.
  form->Finalize();
  EXPECT_FALSE(QFileInfo::exists(folder)) << "the download folder is removed with the form";
}

// A catalogue that is no zip archive, or larger than the client takes, ends in a clear error;
// nothing is listed, nothing stays in the temporary folder, and the form keeps its source.
TEST_F(ObjectTypeWebSource, ADamagedOrOversizedCatalogueIsRefusedAndListsNothing) {
  const TOwnTempFolder ownTemp;
  ASSERT_TRUE(ownTemp.IsValid());
  const QString temp = GetTempDir();
  const QStringList before = QDir(temp).entryList({QStringLiteral("ObjectTypesAll*")}, QDir::AllEntries);
  struct TCase {
    const char* Name;
    QByteArray Body;
    qint64 Limit;
  };
  // A zip keeps its directory at the end, so half an archive followed by filler begins like a zip
  // but has lost its table of contents.
  const QByteArray damaged = Archive.left(Archive.size() / 2) + QByteArray(64, 'x');
  // A limit of 0 stands for the default. The oversized case has a null body, so the good archive
  // is served and only the limit of 100 bytes makes it fail.
  for (const TCase& c : {TCase{"not a zip", "<html>maintenance</html>", 0}, TCase{"cut off", damaged, 0},
                         TCase{"oversized", QByteArray(), 100}}) {
    SCOPED_TRACE(c.Name);
    Catalogue = c.Body;
    QuarloHTTPInstance().Helper().SetMaxDownloadSize(c.Limit > 0 ? c.Limit : TQuarloHTTPHelper::DefaultMaxDownloadSize);
    // A new window for each case, so that an empty tree is the result of this case.
    FWindow.reset();
    TLTManager* form = OpenForm();
    ASSERT_NE(form, nullptr);
    FDialogs->Asked.clear();
    // The error is tried twice: called directly the function throws, while the button catches the
    // exception and shows it. That is why exactly one message is recorded.
    EXPECT_THROW(form->ApplyWeb(), EQuarloError);
    form->BtnWeb->click();
    EXPECT_EQ(FDialogs->Asked.size(), 1) << "the error is shown";
    EXPECT_FALSE(form->m_Http);
    EXPECT_TRUE(form->m_DelList.isEmpty());
    EXPECT_EQ(form->TV->topLevelItemCount(), 0);
    EXPECT_FALSE(form->ButtonOK->isEnabled());
    EXPECT_EQ(QDir(temp).entryList({QStringLiteral("ObjectTypesAll*")}, QDir::AllEntries), before);
    ClickCancel(*form);
  }
  EXPECT_EQ(SystemObjectTypeDefinitions()->FindObjectType(QStringLiteral("E"), false), nullptr);
}

// Plain http to another computer is refused before anything is fetched.
TEST_F(ObjectTypeWebSource, TheCatalogueComesOverHttpsOrFromThisComputerOnly) {
  // Replaces the local server's address from SetUp; TearDown resets it.
  SetObjectTypeServerBase(QStringLiteral("http://updates.example"));
  TLTManager* form = OpenForm();
  ASSERT_NE(form, nullptr);
  EXPECT_THROW(form->ApplyWeb(), EQuarloError);
  EXPECT_TRUE(Peer->Requests.isEmpty());
  EXPECT_FALSE(form->m_Http);
  ClickCancel(*form);
}

// The registration of document descriptions opens the object-type manager for its visible
// types (the method forms install it), then lists the descriptions again.
TEST_F(ObjectTypeForms, TheRegistrationDialogOpensTheObjectTypeManager) {
  ASSERT_NE(Select(), nullptr);  // the object manager registers the method forms
  ASSERT_TRUE(ObjectTypeManagerHook());
  bool shown = false;
  // Queued before the click, because the click opens a modal form and returns only when that is
  // closed. The timer fires inside the form's own event loop and cancels it there; otherwise the
  // test would hang.
  QTimer::singleShot(0, [&] {
    if (auto* manager = qobject_cast<TLTManager*>(QApplication::activeModalWidget())) {
      shown = true;
      EXPECT_EQ(manager->windowTitle(), ResStr(2488));
      ClickCancel(*manager);
    }
  });
  TDlgAddADCReg dialog(nullptr, QStringLiteral("AD_DEPTH"));
  dialog.ButtonMore->click();
  EXPECT_TRUE(shown);
  // With a double the visible types are handed on.
  const TObjectTypeManagerHook installed = ObjectTypeManagerHook();
  QString asked;
  SetObjectTypeManagerHook([&](const QString& ATypes) { asked = ATypes; });
  dialog.ButtonMore->click();
  SetObjectTypeManagerHook(installed);
  EXPECT_EQ(asked, QStringLiteral("AD_DEPTH"));
}

}  // namespace
