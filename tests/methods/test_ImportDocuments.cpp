// The document import on the live tree: one document per object by its name (without case),
// the rule for existing documents with and without overwriting, the size limit with and
// without compression (also past 2 GiB of kilobytes, and keeping the replaced document), the
// enabling rules of the form, several documents per object by an import format, the
// download of "CoreRegEx.cfg" from a local server with its checks, the run started from the
// tree, and pictures of the three steps.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "../config/LocalHttpPeer.h"
#include "MethodsTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "config/TG_DatabaseSettingsDocuments.h"
#include "config/TG_QuarloConfig.h"
#include "database/TG_DatabaseSettings.h"
#include "exchange/publication/PublicationClasses.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"
#include "methods/Dlg_UseMulti_Protokoll.h"
#include "methods/Meth_ImportDocuments.h"
#include "methods/Meth_OnlineUpdate.h"
#include "methods/QuarloObjectManager.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DocumentStructure.h"
#include "support/TestPictures.h"
#include "support/DialogButtons.h"

namespace {
// The folder inside a document tree, not on disk: "Site" below "Photos". The separator is a
// backslash, which Documents also uses to build the full path.
const QString kFolder = QStringLiteral("Photos\\Site");

// Prepares project P00001 with two objects named Alpha (1 and 4) and one named Beta (2), the
// document tables and the description AD_FOTO. Tests write files to disk, import them through Run
// or through the form's controls, and read the result back from the database with Documents.
// Messages, protocols and download requests are caught by hooks, so a test can also assert that
// none came.
class ImportDocuments : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    if (IsSkipped()) return;
    // The classes of the standards file (the program registers them at start).
    RegisterPublicationClasses();
    // An existing configuration is left alone. FOwnConfig remembers that this fixture made one, so
    // TearDown takes down just what was made here.
    if (!QuarloConfig()) {
      QDir().mkpath(FFolder.filePath(QStringLiteral("Prog/BIN")));
      SetQuarloCommandLine({FFolder.filePath(QStringLiteral("Prog/BIN/prog"))});
      InitQuarloConfig(QString());
      FOwnConfig = true;
    }
    QuarloUIBridge().SetUIOnShowException([this](const std::exception& E) { Errors << QString::fromUtf8(E.what()); });
    ProtocolDialogShowHook() = [this](TDlgShowProtokoll& ADlg) { Shown << ADlg.Lines(); };
    // No test reaches the update server.
    RegExConfigGetHook() = [this](const QString& AURL, qint64, QByteArray&) {
      // Records the address and reports failure, so a test can prove by an empty list that no
      // download was tried.
      Fetched << AURL;
      return false;
    };
    ShowTree();
    // The borehole type before the project opens: its query is one of the project's.
    LiveNode()->TreeViewUI_ExpandNode(false);
    BoreholeType();
    TQOMDB_Project* p = OpenProject(QStringLiteral("P00001"));
    ASSERT_NE(p, nullptr);
    Db = LiveNode()->Database();
    // A second object named Alpha.
    Location(Db, "P00001", 4, "Alpha", "BOHRUNG");
    // The documents are read back by the tests even when nothing was imported, so their tables
    // must exist from the start.
    Db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    TGClass_ObjectType* photo = Db->ObjectTypeDefinitions()->GetObjectTypes()->AddObjectType(QStringLiteral("AD_FOTO"));
    photo->SetOption(7, true);
    Folder = p->GetLocationsNode();
    Folder->TreeViewUI_ExpandNode(false);
    Query = Folder->GetDescLocQuery(QStringLiteral("BOHRUNG"));
    ASSERT_NE(Query, nullptr);
    Query->TreeViewUI_ExpandNode(false);
    // Run lists this folder, which must exist even for a test that writes no file.
    QDir().mkpath(Files());
  }
  void TearDown() override {
    // The form is finalized first, while the tree and the database it was loaded from still exist.
    Form.reset();
    ProtocolDialogShowHook() = {};
    RegExConfigGetHook() = {};
    // A format file left behind would change the next test, where the form is expected to find
    // none. The guard covers a skipped SetUp, after which there may be no configuration to take
    // the path from.
    if (QuarloConfig()) QFile::remove(RegExConfigFileName());
    // Ten seconds in nanoseconds. The first factor is 64 bits wide so that the whole product is;
    // 10,000,000,000 does not fit into 32 bits.
    RegExListTimeLimitNs() = qint64(10) * 1000 * 1000 * 1000;
    // Comes after the removal above, which needs the configuration to find the file.
    if (FOwnConfig) DoneQuarloConfig();
    MethodsTest::TearDown();
  }
  QString Files() const { return FFolder.filePath(QStringLiteral("files")); }
  // Replaces a file of the same name, which the tests use to offer new content for a document that
  // is already stored.
  QString Write(const QString& AName, const QByteArray& ABytes) {
    const QString path = Files() + u'/' + AName;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
    return path;
  }
  // Bytes that do not pack.
  static QByteArray Noise(int ASize) {
    // A xorshift generator with a fixed start value, so Noise(3000) gives the same bytes on each
    // call and stored data can be compared with a second call. The start value must not be 0,
    // which the shifts would keep at 0.
    QByteArray out;
    quint32 x = 2463534242u;
    while (out.size() < ASize) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      // Takes the low byte of the 32-bit state, one per round.
      out.append(char(x & 0xFF));
    }
    return out;
  }
  // A document-type rule for jpg.
  void JpgRule(quint32 AMaxKB) {
    // Adds the rule to the settings of the open database, so it must be called before the import
    // that is to obey it.
    auto* type = static_cast<TGClass_DatabaseSettingsDocType*>(
        Db->QXODatabase()->DatabaseSettings()->DocumentSettings()->GetDatabaseSettingsDocTypes()->AddClassToCollection(
            TGClass_DatabaseSettingsDocType::StaticClass()));
    type->SetDocExtension(QStringLiteral("jpg"));
    type->SetMaxDBSize(AMaxKB);
  }
  using TForm = std::unique_ptr<TMethImportDocuments, void (*)(TMethImportDocuments*)>;
  TMethImportDocuments* NewForm(bool ALoad = true) {
    // The new form is constructed before the assignment finalizes and deletes the old one. A
    // pointer from an earlier call is no longer valid afterwards.
    Form = TForm(new TMethImportDocuments, [](TMethImportDocuments* f) {
      f->Finalize();
      delete f;
    });
    Form->Initialize();
    if (ALoad) {
      EXPECT_TRUE(Form->LoadQOMClass(Query));
    }
    return Form.get();
  }
  TGClass_GQQuery& Executed() { return *Query->ExecutedObjectQueryNeeded(); }
  QStringList Run(quint32 AOptions, qint64 AMaxSize = 0, const QString& AMapping = QString(),
                  const QString& ADocName = QStringLiteral("Document")) {
    // Uses the test's form if there is one, so repeated runs go through the same form as a user's
    // would.
    TMethImportDocuments* f = Form ? Form.get() : NewForm();
    QStringList protocol;
    QStringList files;
    // Files directly in the folder, sorted by name, whatever their extension; this fixes the order
    // the import sees.
    for (const QFileInfo& i : QDir(Files()).entryInfoList(QDir::Files, QDir::Name)) files << i.absoluteFilePath();
    // Calls the import directly, past the form's controls. The limit is handed over in bytes, with
    // 0 for no limit.
    f->ImportDocuments(Executed(), ADocName, QStringLiteral("jpg"), AMapping, kFolder, QStringLiteral("AD_FOTO"), files,
                       protocol, AMaxSize, AOptions);
    return protocol;
  }
  // The documents of an object: "name in folder=first bytes" in order; "in folder" when the
  // folder tree holds the document once, in the import's folder.
  QStringList Documents(int ALocID) {
    auto docs = TGClass_DocumentsOfObject::CreateRoot();
    docs->LinkType = AdcTet_Location;
    docs->PRJID = QStringLiteral("P00001");
    // The object's number, then its investigation type and number ("%1" followed by digits
    // would be read as a two-digit marker).
    docs->INVID = QStringLiteral("P00001%1").arg(ALocID, 4, 10, QChar(u'0')) + QStringLiteral("000000");
    // For object 1 the key reads "P00001" + "0001" + "000000", the same text that starts its line
    // in the protocol.
    Db->DOCUMENTS_ReadDocumentsOfObject(*docs);
    QStringList out;
    for (TGClass_DocumentItem* i : docs->Items()) {
      // Reading the list alone is not relied on for the content; the data are read for each
      // document.
      Db->DOCUMENTS_ReadDocumentData(*i, true);
      int nodes = 0;
      // A std::function and not a plain lambda, because it calls itself by name to go down the
      // tree.
      std::function<void(TGClass_DocumentStructureNode*)> count = [&](TGClass_DocumentStructureNode* ANode) {
        for (TGClass_DocumentStructureNode* c : ANode->Children()) {
          if (c->GetNodeType() == AdcTet_Document && c->GetDocumentID() == i->ADC_ID()) ++nodes;
          count(c);
        }
      };
      count(docs->GetDocumentStructure()->GetRootNode());
      // Exactly one node: 0 would mean the document is missing from the tree, 2 that overwriting
      // left the old node behind.
      const bool inFolder = nodes == 1 && docs->HasDocumentFullPath(kFolder + u'\\' + i->ADC_NAME());
      // Eight bytes are enough to tell the test files apart; "from the tree" comes back as "from
      // the". A document without data ends after the equals sign.
      out << i->ADC_NAME() + (inFolder ? QStringLiteral(" in folder") : QStringLiteral(" elsewhere")) + u'=' +
                 QString::fromLatin1(i->ADC_DATA ? i->ADC_DATA->Bytes().left(8) : QByteArray());
    }
    return out;
  }
  TGClass_Database* Db = nullptr;
  TQOMDB_Objects* Folder = nullptr;
  TQOMDB_ObjectQuery* Query = nullptr;
  TForm Form{nullptr, [](TMethImportDocuments*) {}};
  QStringList Errors;
  QStringList Shown;
  QStringList Fetched;
  bool FOwnConfig = false;
};

TEST_P(ImportDocuments, OneDocumentPerObjectAndTheRuleForExistingDocuments) {
  Write(QStringLiteral("alpha.JPG"), "first-a");
  Write(QStringLiteral("Beta.jpg"), "first-b");
  // No object is called Delta, so this file adds nothing to the counts.
  Write(QStringLiteral("Delta.jpg"), "unused");
  QStringList protocol = Run(ido_StoreInDB);
  // Three documents from two files: alpha.JPG goes to objects 1 and 4, Beta.jpg to object 2.
  // Neither the name nor the extension has to match in case.
  EXPECT_EQ(protocol.value(0), QStringLiteral("Imported documents: 3")) << protocol.join(u'\n').toStdString();
  EXPECT_EQ(protocol.value(1), QString());
  EXPECT_TRUE(protocol.contains(QStringLiteral("P000010001000000:--  Alpha(Document)  ----Executed successfully")))
      << protocol.join(u'\n').toStdString();
  // Both objects named Alpha receive the file.
  EXPECT_EQ(Documents(1), QStringList{"Document in folder=first-a"});
  EXPECT_EQ(Documents(4), QStringList{"Document in folder=first-a"});
  EXPECT_EQ(Documents(2), QStringList{"Document in folder=first-b"});

  // A second run: present, nothing written.
  Write(QStringLiteral("alpha.JPG"), "second-a");
  protocol = Run(ido_StoreInDB);
  EXPECT_EQ(protocol.value(0), QStringLiteral("Documents present and do not overwrite: 3"));
  EXPECT_EQ(protocol.filter(QStringLiteral("The entry 'Document' already exists.")).size(), 3);
  // The file on disk now holds "second-a", but the stored document keeps the old content.
  EXPECT_EQ(Documents(1), QStringList{"Document in folder=first-a"});

  // With overwriting: replaced, counted as imported too; one document each, in its folder.
  protocol = Run(ido_StoreInDB | ido_Overwrite);
  // A replaced document counts on both lines, so the 3 and the 3 are the same documents and not
  // six.
  EXPECT_EQ(protocol.mid(0, 3), (QStringList{"Imported documents: 3", "Replaced documents: 3", QString()}));
  EXPECT_TRUE(protocol.contains(
      QStringLiteral("P000010001000000:--  Alpha(Document)  ----Executed successfully Overwritten")));
  EXPECT_EQ(Documents(1), QStringList{"Document in folder=second-a"});
  // Beta's file did not change between the runs, so its document was replaced by equal bytes.
  EXPECT_EQ(Documents(2), QStringList{"Document in folder=first-b"});
  // And a run after it still finds the document in its folder.
  protocol = Run(ido_StoreInDB);
  EXPECT_EQ(protocol.value(0), QStringLiteral("Documents present and do not overwrite: 3"));
}

TEST_P(ImportDocuments, NoMatchingFileAndAnEmptyMappingValue) {
  Write(QStringLiteral("alpha.jpg"), "a");
  // Beta has no file: one line naming its value.
  QStringList protocol = Run(ido_StoreInDB);
  EXPECT_TRUE(protocol.contains(
      QStringLiteral("P000010002000000:--  Beta  ----No document with the name 'Beta' could be found.")))
      << protocol.join(u'\n').toStdString();
  // A mapping field without content in any object: no line at all.
  protocol = Run(ido_StoreInDB, 0, QStringLiteral("ZCOORDB"));
  EXPECT_TRUE(protocol.isEmpty()) << protocol.join(u'\n').toStdString();
}

TEST_P(ImportDocuments, TheSizeLimitCountsPackedBytesAndKeepsTheOldDocument) {
  Write(QStringLiteral("Alpha.jpg"), Noise(3000));
  // Without a limit everything is stored.
  QStringList protocol = Run(ido_StoreInDB, 0);
  // Two documents, because the one file belongs to both objects named Alpha.
  EXPECT_EQ(protocol.value(0), QStringLiteral("Imported documents: 2"));
  // Over the limit: a violation each, the old document kept even with overwriting.
  Write(QStringLiteral("Alpha.jpg"), QByteArray(1, 'n') + Noise(4000));
  protocol = Run(ido_StoreInDB | ido_Overwrite, 1024);
  EXPECT_EQ(protocol.value(0), QStringLiteral("Violation of document size: 2")) << protocol.join(u'\n').toStdString();
  EXPECT_EQ(protocol.filter(QStringLiteral("The maximum document size (")).size(), 2);
  ASSERT_EQ(Documents(1).size(), 1);
  // Noise may itself contain an equals sign, so the text after the first one is taken up to the
  // end. Latin-1 maps each byte to one character and back, which makes the round trip exact.
  EXPECT_EQ(Documents(1).first().section(u'=', 1, -1).toLatin1(), Noise(3000).left(8));
  // Packed, the same size of repetitive bytes fits.
  Write(QStringLiteral("Alpha.jpg"), QByteArray(4000, 'p'));
  // 4000 equal bytes pack to less than 1024, so the limit applies to the packed size. Reading back
  // gives the unpacked bytes.
  protocol = Run(ido_StoreInDB | ido_Overwrite | ido_Zip, 1024);
  EXPECT_EQ(protocol.value(1), QStringLiteral("Replaced documents: 2")) << protocol.join(u'\n').toStdString();
  EXPECT_EQ(Documents(1), QStringList{"Document in folder=pppppppp"});
}

TEST_P(ImportDocuments, AKilobyteLimitPastTwoGibibytesIsNoSmallLimit) {
  // 4 GiB + 1 KiB: in 32 bits of bytes this would be a limit of 1 KiB.
  JpgRule(4u * 1024 * 1024 + 1);
  Write(QStringLiteral("Alpha.jpg"), Noise(3000));
  TMethImportDocuments* f = NewForm();
  f->tbx_FileType->setText(QStringLiteral("jpg"));
  f->SetSourceDir(Files());
  f->cbx_UserDefinedFields->setChecked(false);
  ASSERT_TRUE(f->SelectDescription(QStringLiteral("AD_FOTO")));
  f->tbx_Path->setText(kFolder);
  ASSERT_TRUE(f->ButtonOK->isEnabled());
  // Goes through the button because there the form takes the limit from the settings and turns
  // kilobytes into bytes; Run would hand over its own limit.
  PressOK(*f, f->ButtonOK);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
  EXPECT_EQ(Shown.value(0), QStringLiteral("Imported documents: 2")) << Shown.join(u'\n').toStdString();
  EXPECT_EQ(Documents(1).size(), 1);
}

TEST_P(ImportDocuments, EnteringTheFileTypeBoxOrItsButtonOpensTheFileTypeDialog) {
  TMethImportDocuments* f = NewForm();
  f->tbx_FileType->setText(QStringLiteral("jpg"));
  int opened = 0;
  QString label;
  SetQuarloModalRunner([&](QDialog& d) -> int {
    ++opened;
    // Any other dialog is cancelled, so an unexpected one can't block the test. It still counts as
    // opened.
    auto* dialog = qobject_cast<TFRM_Dlg_String*>(&d);
    if (!dialog) return int(mrCancel);
    label = dialog->LB1->text();
    dialog->EDString->setText(QStringLiteral("tif"));
    // The dialog is confirmed with the Return key and not through a button. sendEvent works at
    // once, so the result is set when it returns, and the event may live on the stack.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog, &enter);
    return dialog->result();
  });
  // The user's own ways into the box open the dialog. The other reasons must not: when the dialog
  // closes, the window becomes active again and the box regains the focus, which would otherwise
  // open the dialog once more without end.
  const struct {
    const char* How;
    Qt::FocusReason Reason;
    int Opened;
  } entries[] = {
      {"the Tab key", Qt::TabFocusReason, 1},
      {"a click", Qt::MouseFocusReason, 1},
      {"the Backtab key", Qt::BacktabFocusReason, 1},
      {"the window coming back after the dialog", Qt::ActiveWindowFocusReason, 0},
      {"a popup closing", Qt::PopupFocusReason, 0},
      {"the program moving the focus", Qt::OtherFocusReason, 0},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.How);
    opened = 0;
    f->tbx_FileType->setText(QStringLiteral("jpg"));
    QFocusEvent focusIn(QEvent::FocusIn, e.Reason);
    QApplication::sendEvent(f->tbx_FileType, &focusIn);
    // The dialog is opened later from the event loop, so the focus change is finished first;
    // processEvents below lets it happen.
    EXPECT_EQ(opened, 0) << "not inside the focus event";
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, e.Opened);
    // The text changes to "tif" exactly when the dialog was opened, so the answer reaches the box.
    EXPECT_EQ(f->tbx_FileType->text(), e.Opened ? QStringLiteral("tif") : QStringLiteral("jpg"));
  }
  EXPECT_TRUE(label.startsWith(ResStr(4400))) << label.toStdString();
  opened = 0;
  f->tbx_FileType->setText(QStringLiteral("jpg"));
  // The button opens the dialog directly within the click, so no events have to be processed here.
  f->tbx_FileTypeButton->click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(f->tbx_FileType->text(), QStringLiteral("tif"));
  // The runner refers to local variables of this test and must not outlive them.
  SetQuarloModalRunner(nullptr);
}

TEST_P(ImportDocuments, TheEnablingRules) {
  Write(QStringLiteral("Alpha.jpg"), "a");
  TMethImportDocuments* f = NewForm();
  f->tbx_FileType->setText(QStringLiteral("jpg"));
  f->SetSourceDir(Files());
  EXPECT_EQ(f->FFileList.size(), 1);
  EXPECT_EQ(f->lbl_FileCount->text(), QStringLiteral("Number of files: 1"));
  ASSERT_TRUE(f->SelectDescription(QStringLiteral("AD_FOTO")));
  f->tbx_Path->setText(kFolder);
  // The cases are steps and not independent: each change works on the state the one before it
  // left, so their order matters.
  struct TCase {
    const char* What;
    std::function<void()> Change;
    bool Enabled;
  };
  const TCase cases[] = {
      {"no mapping field chosen", [] {}, false},
      {"the display name instead", [&] { f->cbx_UserDefinedFields->setChecked(false); }, true},
      {"an empty folder text", [&] { f->tbx_Path->clear(); }, false},
      {"the folder text again", [&] { f->tbx_Path->setText(kFolder); }, true},
      {"several documents without a format file (its download declined)",
       [&] {
         // The scripted answer must be in place before the click, which asks for the download at
         // once.
         FDialogs->Answers = {mrNo};
         f->cbx_MultipleFiles->click();
       },
       false},
      {"one document again", [&] { f->cbx_MultipleFiles->click(); }, true},
  };
  for (const TCase& c : cases) {
    c.Change();
    EXPECT_EQ(f->ButtonOK->isEnabled(), c.Enabled) << c.What;
  }
  // The second click, back to one document, asks nothing.
  EXPECT_EQ(FDialogs->Asked.size(), 1) << "the missing format file is offered for download once";
  EXPECT_TRUE(Fetched.isEmpty());
  // An empty file type keeps the list when the folder changes.
  f->tbx_FileType->clear();
  // This folder does not hold the jpg file directly, yet the count stays 1: without a file type
  // the folder is not read again.
  f->SetSourceDir(FFolder.path());
  EXPECT_EQ(f->FFileList.size(), 1);
  // The option bits follow the controls.
  f->tbx_FileType->setText(QStringLiteral("jpg"));
  f->cbx_Overwrite->setChecked(true);
  f->cbx_Zip->setChecked(true);
  // Stored in the database: the three choices are combined as single bits.
  EXPECT_EQ(f->ImportOptions(), ido_StoreInDB | ido_Zip | ido_Overwrite);
  f->rbt_SaveAsLink->setChecked(true);
  // For a link both the store bit and the zip bit go, since there are no stored bytes to pack; the
  // overwrite bit stays.
  EXPECT_EQ(f->ImportOptions(), ido_Overwrite);
  EXPECT_FALSE(f->cbx_Zip->isEnabled());
  // A type the settings forbid to store: the error shows, no descriptions, OK disabled.
  auto* rule = static_cast<TGClass_DatabaseSettingsDocType*>(
      Db->QXODatabase()->DatabaseSettings()->DocumentSettings()->GetDatabaseSettingsDocTypes()->AddClassToCollection(
          TGClass_DatabaseSettingsDocType::StaticClass()));
  rule->SetDocExtension(QStringLiteral("tif"));
  rule->SetAllowStoreDB(false);
  // The rule was added after the form was opened. Setting the text makes the form look the type up
  // again, and that is when the new rule takes effect.
  f->tbx_FileType->setText(QStringLiteral("tif"));
  // isHidden tells the label's own state; the form is not on screen, so isVisible would not help.
  EXPECT_FALSE(f->lbl_FileTypeError->isHidden());
  EXPECT_EQ(f->DescView->topLevelItemCount(), 0);
  EXPECT_FALSE(f->ButtonOK->isEnabled());
}

TEST_P(ImportDocuments, SeveralDocumentsPerObjectByImportFormat) {
  // Two formats, neither the default: none is chosen, OK stays disabled until one is.
  auto standards = TGClass_DocumentImportRegExStandards::CreateRoot();
  auto* suffix = AddItemOf<TGClass_DocumentImportRegExStandard>(standards.get());
  suffix->SetName(QStringLiteral("Suffix"));
  // "Alpha_north" splits at the first underscore into the object name "Alpha" and the suffix
  // "north". "[^_]+" can't run past an underscore, so "A_b_c" would give "A" and "b_c".
  suffix->SetRegEx(QStringLiteral("^(?<OBJECTNAME>[^_]+)_(?<SUFFIX>.+)$"));
  suffix->SetDIRSType(dirs_standard);
  auto* other = AddItemOf<TGClass_DocumentImportRegExStandard>(standards.get());
  other->SetName(QStringLiteral("Other"));
  // Splits at a hyphen, so none of the files below would match it. The import succeeds only with
  // the first format.
  other->SetRegEx(QStringLiteral("^(?<OBJECTNAME>[^-]+)-(?<SUFFIX>.+)$"));
  other->SetDIRSType(dirs_standard);
  QDir().mkpath(QFileInfo(RegExConfigFileName()).absolutePath());
  // Must be on disk before the box for several documents is clicked, as the form then looks for it
  // and would otherwise offer the download.
  standards->SaveConfigFile(RegExConfigFileName());
  Write(QStringLiteral("Alpha_north.jpg"), "north");
  Write(QStringLiteral("alpha_south.jpg"), "south");
  Write(QStringLiteral("Beta_x.jpg"), "x");
  TMethImportDocuments* f = NewForm();
  f->tbx_FileType->setText(QStringLiteral("jpg"));
  f->SetSourceDir(Files());
  f->cbx_UserDefinedFields->setChecked(false);
  ASSERT_TRUE(f->SelectDescription(QStringLiteral("AD_FOTO")));
  f->tbx_Path->setText(kFolder);
  f->cbx_MultipleFiles->click();
  EXPECT_TRUE(FDialogs->Asked.isEmpty()) << "the file exists: no download asked";
  EXPECT_EQ(f->ddl_RegExStandards->count(), 2);
  EXPECT_EQ(f->ddl_RegExStandards->currentIndex(), -1);
  EXPECT_FALSE(f->ButtonOK->isEnabled());
  // The entries follow the order of the file, so index 0 is "Suffix".
  f->ddl_RegExStandards->setCurrentIndex(0);
  EXPECT_TRUE(f->ButtonOK->isEnabled());
  QStringList protocol;
  f->ImportDocuments(Executed(), QStringLiteral("Photo"), QStringLiteral("jpg"), QString(), kFolder,
                     QStringLiteral("AD_FOTO"), f->FFileList, protocol, 0, f->ImportOptions());
  // Two files for each of the two objects named Alpha and one for Beta: 2 + 2 + 1 = 5.
  EXPECT_EQ(protocol.value(0), QStringLiteral("Imported documents: 5")) << protocol.join(u'\n').toStdString();
  QStringList alpha = Documents(1);
  // The order in which the documents are read is not part of the check.
  alpha.sort();
  // The document name is joined with the suffix by an underscore, which keeps several documents of
  // one object apart in the same folder.
  EXPECT_EQ(alpha, (QStringList{"Photo_north in folder=north", "Photo_south in folder=south"}));
  // Without a document name the file's name is the document's.
  protocol.clear();
  f->ImportDocuments(Executed(), QString(), QStringLiteral("jpg"), QString(), kFolder, QStringLiteral("AD_FOTO"),
                     f->FFileList, protocol, 0, f->ImportOptions());
  // Beta now also holds the document of the first import under its other name, so the list is
  // searched and not compared as a whole.
  EXPECT_TRUE(Documents(2).contains(QStringLiteral("Beta_x in folder=x"))) << Documents(2).join(u'\n').toStdString();
}

TEST_P(ImportDocuments, TheRunStartsFromTheTree) {
  Write(QStringLiteral("Beta.jpg"), "from the tree");
  auto window = std::make_unique<TQuarloObjectManager>(nullptr, TQOMDB_Databases::CreateRoot());
  auto* root = QuarloDynCast<TQOMDB_Databases>(window->Root());
  TQOMDB_Database* db = root->FindDatabaseByName(QStringLiteral("live"));
  db->TreeViewUI_ExpandNode(false);
  TQOMDB_Project* p = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(p, nullptr);
  p->TreeViewUI_ExpandNode(false);
  p->GetLocationsNode()->TreeViewUI_ExpandNode(false);
  TQOMDB_ObjectQuery* q = p->GetLocationsNode()->GetDescLocQuery(QStringLiteral("BOHRUNG"));
  ASSERT_NE(q, nullptr);
  // The selected query decides which objects the method works on.
  q->TreeViewUI_SelectNode();
  TQuarloMethodForm* form = window->StartMethod(CWT_DocumentImport);
  ASSERT_NE(form, nullptr);
  auto* f = qobject_cast<TMethImportDocuments*>(form);
  ASSERT_NE(f, nullptr);
  f->tbx_FileType->setText(QStringLiteral("jpg"));
  f->SetSourceDir(Files());
  f->cbx_UserDefinedFields->setChecked(false);
  ASSERT_TRUE(f->SelectDescription(QStringLiteral("AD_FOTO")));
  f->tbx_Path->setText(kFolder);
  f->ButtonOK->click();
  // Lets events posted by the click run before the results are checked.
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
  // One file, one object: there is no file for the Alphas.
  EXPECT_EQ(Shown.value(0), QStringLiteral("Imported documents: 1")) << Shown.join(u'\n').toStdString();
  EXPECT_EQ(Documents(2), QStringList{"Document in folder=from the"});
  // The file type is remembered.
  EXPECT_EQ(RegReadString(QStringLiteral("Folders"), QStringLiteral("Recent"), QStringLiteral("ImportDocumentsFileType"),
                          QString()),
            QStringLiteral("jpg"));
}

TEST_P(ImportDocuments, AnUnregisteredDescriptionStopsBeforeAnythingIsWritten) {
  Write(QStringLiteral("Alpha.jpg"), "a");
  TMethImportDocuments* f = NewForm();
  f->tbx_FileType->setText(QStringLiteral("jpg"));
  f->SetSourceDir(Files());
  f->cbx_UserDefinedFields->setChecked(false);
  ASSERT_TRUE(f->SelectDescription(QStringLiteral("AD_FOTO")));
  f->tbx_Path->setText(kFolder);
  // Removes the type while the form still has it selected, so the import must look it up again
  // instead of relying on the earlier choice.
  Db->ObjectTypeDefinitions()->GetObjectTypes()->FreeObject(
      Db->ObjectTypeDefinitions()->GetObjectTypes()->ObjectTypeByDescriptor(QStringLiteral("AD_FOTO")));
  PressOK(*f, f->ButtonOK);
  // Fatal, because the next line reads Errors[0].
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains(QStringLiteral("no documents property descriptions registered"))) << Errors[0].toStdString();
  EXPECT_TRUE(Documents(1).isEmpty());
}

TEST_P(ImportDocuments, Pictures) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "pictures are made on SQLite";
  TMethImportDocuments* help = NewForm(false);
  // The help view has no node behind it and fills in sample values, such as the file type.
  help->SetHelpCtrlClassMode(true);
  EXPECT_EQ(help->tbx_FileType->text(), QStringLiteral("jpg"));
  EXPECT_FALSE(SaveTestPicture(*help, QStringLiteral("methods_import_documents_help")).isEmpty());
  Write(QStringLiteral("Alpha.jpg"), "a");
  // NewForm deletes the help form, so the pointer help must not be used from here on.
  TMethImportDocuments* f = NewForm();
  f->tbx_FileType->setText(QStringLiteral("jpg"));
  f->SetSourceDir(Files());
  f->SelectMappingField(QStringLiteral("SHORTNAME"));
  f->SelectDescription(QStringLiteral("AD_FOTO"));
  f->tbx_Path->setText(kFolder);
  const char* names[] = {"files", "mapping", "documents"};
  for (int step = 0; step < 3; ++step) {
    // Steps count from 0 and match the names above: 0 files, 1 mapping, 2 documents.
    f->ShowStep(step);
    EXPECT_EQ(f->VisibleStep(), step);
    EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("methods_import_documents_%1").arg(QLatin1String(names[step]))).isEmpty());
  }
}

// The download of the standards file from a local server.
class ImportDocumentsDownload : public ::testing::Test {
 protected:
  // Needs neither a project nor a database server, so this fixture stands on its own and sets up
  // the string resources, the language and the registry store itself.
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    // The classes of the standards file (the program registers them at start).
    RegisterPublicationClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    ASSERT_TRUE(Dir.isValid());
    Target = Dir.filePath(QStringLiteral("CONFIG/CoreRegEx.cfg"));
    QDir().mkpath(Dir.filePath(QStringLiteral("CONFIG")));
    auto standards = TGClass_DocumentImportRegExStandards::CreateRoot();
    auto* s = AddItemOf<TGClass_DocumentImportRegExStandard>(standards.get());
    s->SetName(QStringLiteral("Served"));
    s->SetRegEx(QStringLiteral("^(?<OBJECTNAME>[^_]+)_(?<SUFFIX>.+)$"));
    s->SetDIRSType(dirs_standard);
    const QString served = Dir.filePath(QStringLiteral("served.cfg"));
    // The served bytes come from the real writer, so the reader is bound to accept them at the end
    // of the test.
    standards->SaveConfigFile(served);
    QFile in(served);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    Body = in.readAll();
    // The hexadecimal digest, two spaces and the file name, the usual layout of a checksum file.
    Digest = QCryptographicHash::hash(Body, QCryptographicHash::Sha256).toHex() + "  CoreRegEx.cfg\n";
    // The handler reads Body and Digest when a request arrives, so a test changes the server's
    // answer by assigning to them.
    Peer = std::make_unique<TLocalHttpPeer>([this](const TPeerRequest& R) {
      if (R.Target == "/quarlo/CoreRegEx.cfg") return HttpReply(200, Body);
      // An empty Digest turns into a 404, which means "none published". A text that is no digest
      // is still sent with 200 and is treated differently.
      if (R.Target == "/quarlo/CoreRegEx.cfg.sha256" && !Digest.isEmpty()) return HttpReply(200, Digest);
      return HttpReply(404, "");
    });
    QFile old(Target);
    EXPECT_TRUE(old.open(QIODevice::WriteOnly));
    // Content that differs from the served file, so both a replacement and a kept file can be
    // recognized.
    old.write("old file");
  }
  QByteArray TargetBytes() {
    // A missing file gives an empty array, which differs from "old file" and so fails the checks
    // that expect the old file.
    QFile f(Target);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir Dir;
  QString Target;
  QByteArray Body, Digest;
  // Declared last and so destroyed first: the server ends before the Body and Digest its handler
  // reads.
  std::unique_ptr<TLocalHttpPeer> Peer;
};

TEST_F(ImportDocumentsDownload, OnlyAWholeCheckedStandardsFileReplacesTheOldOne) {
  struct TCase {
    const char* What;
    std::function<void()> Prepare;
    QString Base;
    quint16 Error;
  };
  const QString local = Peer->Url(QString());
  // Each case breaks one condition and names the error it must give. The oversized body is a
  // single byte over the limit.
  const TCase cases[] = {
      {"an address neither https nor this computer", [] {}, QStringLiteral("http://updates.example"), QX_UpdateNotAllowed},
      {"another digest", [this] { Digest = QByteArray(64, 'a'); }, local, QX_UpdateChecksum},
      {"no digest published", [this] { Digest = "not found"; }, local, QX_UpdateChecksum},
      {"a file over the size limit", [this] { Body = QByteArray(MaxRegExConfigSize + 1, 'x'); }, local, QX_UpdateCancelled},
  };
  for (const TCase& c : cases) {
    // Copies of the good answer, put back at the end of the round so that one case does not affect
    // the next.
    const QByteArray body = Body, digest = Digest;
    c.Prepare();
    const qsizetype before = Peer->Requests.size();
    try {
      DownloadRegExConfig(c.Base, Target);
      // Reached only if the download did not throw, which is wrong in each of these cases.
      ADD_FAILURE() << c.What << ": no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.Error) << c.What << ": " << e.what();
    }
    if (c.Error == QX_UpdateNotAllowed) {
      // The address is refused before any connection is made.
      EXPECT_EQ(Peer->Requests.size(), before) << c.What;
    }
    // After an error the old file is unchanged and no ".new" file is left beside it.
    EXPECT_EQ(TargetBytes(), QByteArray("old file")) << c.What;
    EXPECT_FALSE(QFile::exists(Target + QStringLiteral(".new"))) << c.What;
    Body = body;
    Digest = digest;
  }
  // A file with the right digest that is no standards file: the reader's error, nothing kept.
  const QByteArray body = Body;
  Body = "this is no standards file at all";
  // The digest matches this content, so the checksum passes and the error must come from reading
  // the file. The bare digest without a file name is accepted as well.
  Digest = QCryptographicHash::hash(Body, QCryptographicHash::Sha256).toHex();
  EXPECT_THROW(DownloadRegExConfig(local, Target), std::exception);
  EXPECT_EQ(TargetBytes(), QByteArray("old file"));
  // A server that publishes no digest: the file from this computer replaces the old one.
  Body = body;
  const QByteArray published = Digest;
  // The digest request now ends in a 404. For a server on this computer that is no error, unlike
  // the reply "not found" above, which was delivered as a digest and did not match.
  Digest.clear();
  DownloadRegExConfig(local, Target);
  EXPECT_EQ(TargetBytes(), Body);
  Digest = published;
  {
    // The download just before has replaced the target. Putting the old content back makes the
    // next replacement visible.
    QFile old(Target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old file");
  }
  // The checked file replaces the old one and loads.
  Body = body;
  Digest = QCryptographicHash::hash(Body, QCryptographicHash::Sha256).toHex();
  // The base ends in a slash here and in none above. The server knows just the exact path, so a
  // doubled slash would get a 404.
  DownloadRegExConfig(local + u'/', Target);
  EXPECT_EQ(TargetBytes(), Body);
  auto loaded = TGClass_DocumentImportRegExStandards::CreateRoot();
  // Loading shows that the file on disk is usable, beyond having equal bytes.
  loaded->LoadConfigFile(Target, 0, true);
  ASSERT_EQ(loaded->Standards().size(), 1);
  EXPECT_EQ(loaded->Standards()[0]->Name(), QStringLiteral("Served"));
}

// Applies to the tests on the live tree; the download test is a TEST_F and runs once, without a
// server parameter.
INSTANTIATE_TEST_SUITE_P(Servers, ImportDocuments, QUARLO_NAVIGATION_SERVERS);
}  // namespace
