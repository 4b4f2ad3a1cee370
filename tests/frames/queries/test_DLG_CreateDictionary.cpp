// The dictionary creation dialog and the method selection dialog: each refusal of the
// creation dialog with its message (a descriptor not of eight letters or digits after
// trimming 4169, a case-only duplicate 4170, an empty name 1643, a taken name 4171, no
// language 4172, no system library folder 32080), No to the replace question keeps the file and the dialog, Yes writes the
// file, registers it and posts application message 66; a failing registration leaves
// neither a new file (a replaced one comes back) nor an item, a failing file leaves the
// registration alone. The method dialog: OK without a selection does nothing, a search that
// matches no DIN text empties the list, a double-click chooses.
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include "../../ui/AppMessageReceiver.h"
#include "FramesTestSupport.h"
#include "base/Quarlo.FileWriter.h"
#include "config/TG_TranslationTypes.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "frames/queries/DLG_CreateDictionary.h"
#include "frames/queries/DLG_SelectMethod.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "support/DialogButtons.h"

using namespace framestest;

namespace {

// The dialog service wraps long messages (also inside a path): compared without blanks.
QString NoBlanks(const QString& AText) {
  // Removes every whitespace character, line breaks included, so a message matches its expected
  // text wherever the box broke it. The expected side has to pass through here too.
  QString out = AText;
  out.remove(QRegularExpression(QStringLiteral("\\s")));
  return out;
}
// Despite the name this drops blanks entirely instead of collapsing them as QString::simplified
// does, so the results compare only with texts that went through NoBlanks.
QStringList Simplified(const QStringList& ATexts) {
  QStringList out;
  for (const QString& t : ATexts) out << NoBlanks(t);
  return out;
}

// Number of renames that still succeed before one fails. It lives at file level because the fault
// function receives nothing but the step.
int gWritesBeforeFault = -1;  // -1: no fault
// Lets the counted renames pass, then fails exactly one. Starting at 1, the first rename sees 1
// and passes, the second sees 0 and gets ENOSPC, and the counter is then -1, so later renames pass
// again, including any made while undoing the change. Steps other than Rename neither fail nor
// count.
int FailAfterWrites(TFileWriteStep AStep) {
  if (AStep != TFileWriteStep::Rename || gWritesBeforeFault < 0) return 0;
  return gWritesBeforeFault-- == 0 ? ENOSPC : 0;
}

// Gives each test its own library folder, with one language to choose and one dictionary already
// registered. The configuration, translation types, registration root and fault hook are global,
// so TearDown has to undo what outlives the fixture.
class CreateDictionaryDialog : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    ASSERT_TRUE(Syslib.isValid());
    QuarloConfig()->ConfigSystem()->SyslibFolder = Syslib.path() + u'/';
    // An instance that already exists is used as it is; OwnTypes records whether TearDown has to
    // free it.
    if (!TranslationTypesInstance()) {
      CreateTranslationTypesInstance();
      OwnTypes = true;
    }
    TranslationTypesInstance()->AddTranslationType(901, QStringLiteral("Testland"), QStringLiteral("TESTSIGN"),
                                                   QString(), tdbopt_Din, gstr_english);
    // Opening for writing is enough to create the empty sign file, whose name matches the sign
    // given to type 901 above.
    QFile sign(Syslib.filePath(QStringLiteral("TESTSIGN.SGN")));
    ASSERT_TRUE(sign.open(QIODevice::WriteOnly));
    if (!DictionaryRegistrationRoot()) CreateDictionaryRegistrationRoot();
    // The one taken entry: its descriptor serves the case-only duplicate and its name the
    // taken-name refusal.
    DictionaryRegistrationRoot()->AddRegistrationItem(QStringLiteral("GEOLOGY1"), QStringLiteral("Geology"), QString(),
                                                      0, 901);
    // A widget has no windowHandle() until its native window exists, and winId() forces its
    // creation.
    Main.winId();
    QuarloUIBridge().SetApplicationMainForm(Main.windowHandle());
  }
  void TearDown() override {
    // The hook and its counter are reset here so that a test ending early cannot make file writes
    // of later tests fail.
    SetFileWriteFault(nullptr);
    gWritesBeforeFault = -1;
    // Main is destroyed with the fixture after TearDown, so the bridge must let go of its window
    // first.
    QuarloUIBridge().SetApplicationMainForm(nullptr);
    FreeDictionaryRegistrationRoot();
    if (OwnTypes) FreeTranslationTypesInstance();
    FramesTest::TearDown();
  }
  void Fill(TDlgCreateDictionary& ADialog, const QString& ADesc, const QString& AName, bool ALanguage = true) {
    ADialog.EDDesc->setText(ADesc);
    ADialog.EDName->setText(AName);
    // Index -1 means no language is chosen. findText also gives -1 when the entry is missing, so a
    // wrong caption here would show up as the missing-language refusal.
    ADialog.CBLang->setCurrentIndex(ALanguage ? ADialog.CBLang->findText(QStringLiteral("Testland [901]")) : -1);
  }
  QString File(const QString& ADesc) const { return Syslib.filePath(ADesc + QStringLiteral(".QSD")); }
  // A file that cannot be opened reads as empty, so absence is tested with QFileInfo::exists
  // instead.
  QByteArray Bytes(const QString& AFile) const {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool Registered(const QString& ADesc) const { return DictionaryRegistrationRoot()->HasRegistrationItem(ADesc); }
  // Reads DICREG.SYS into a separate object, so it tells what was saved and not what the
  // registration in memory holds. No file counts as not registered.
  bool RegisteredOnDisk(const QString& ADesc) const {
    auto back = TGClass_DictionaryRegistration::CreateRoot();
    const QString file = Syslib.filePath(QStringLiteral("DICREG.SYS"));
    if (!QFileInfo::exists(file)) return false;
    back->LoadQuarloClassFromFile(file, true);
    return back->HasRegistrationItem(ADesc);
  }

  QTemporaryDir Syslib;
  bool OwnTypes = false;
  TAppMessageReceiver Main;
};

TEST_F(CreateDictionaryDialog, EachWrongInputIsRefusedWithItsMessage) {
  struct TCase {
    const char* Desc;
    const char* Name;
    bool Language;
    QString Message;
  };
  // " ABC1234" has eight characters but seven once trimmed, while "ABC 1234" keeps its inner blank
  // and fails on that. "geology1" is reported in upper case, and " geology " meets "Geology"
  // regardless of case, reported trimmed but as typed.
  const TCase cases[] = {
      {"ABC1234", "New", true, ResStr(4169)},
      {"ABC 1234", "New", true, ResStr(4169)},
      {" ABC1234", "New", true, ResStr(4169)},
      {"ABC-1234", "New", true, ResStr(4169)},
      {"ABCÄ1234", "New", true, ResStr(4169)},
      {"geology1", "New", true, ResStrFmt(4170, {QStringLiteral("GEOLOGY1")})},
      {"NEWDIC01", "   ", true, ResStr(1643)},
      {"NEWDIC01", " geology ", true, ResStrFmt(4171, {QStringLiteral("geology")})},
      {"NEWDIC01", "New", false, ResStr(4172)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Desc);
    TDlgCreateDictionary dialog;
    // The descriptor is decoded as UTF-8 because of the "Ä"; read as Latin-1 it would become two
    // characters and the case would test a wrong length instead.
    Fill(dialog, QString::fromUtf8(c.Desc), QLatin1String(c.Name), c.Language);
    Dialogs.Texts.clear();
    ClickOK(dialog);
    EXPECT_EQ(Simplified(Dialogs.Texts), QStringList{NoBlanks(c.Message)});
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(dialog.NewDesc.isEmpty());
  }
  EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("NEWDIC01"))));
  EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("ABC1234"))));
}

// Without a system library folder the file would land in the working folder: the refusal
// says so, and does not blame the descriptor the user typed correctly.
TEST_F(CreateDictionaryDialog, NoLibraryFolderIsToldAsSuch) {
  TDlgCreateDictionary dialog;
  Fill(dialog, QStringLiteral("NEWDIC01"), QStringLiteral("New"));
  // Cleared only after the dialog is built and filled, so the refusal has to come from the
  // folder's value at the click.
  QuarloConfig()->ConfigSystem()->SyslibFolder.clear();
  Dialogs.Texts.clear();
  ClickOK(dialog);
  EXPECT_EQ(Simplified(Dialogs.Texts), QStringList{NoBlanks(ResStr(32080))});
  EXPECT_NE(dialog.result(), int(QDialog::Accepted));
  EXPECT_TRUE(dialog.NewDesc.isEmpty());
  // A relative path, so this looks in the working folder.
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("NEWDIC01.QSD")));
}

TEST_F(CreateDictionaryDialog, OKWritesRegistersAndPostsSixtySix) {
  QString picture;
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& d = static_cast<TDlgCreateDictionary&>(ADialog);
    // Typed in lower case, stored in upper case.
    Fill(d, QStringLiteral("wells001"), QStringLiteral(" Wells "));
    picture = SaveTestPicture(d, QStringLiteral("create-dictionary-dialog"));
    ClickOK(d);
    return d.result();
  });
  EXPECT_EQ(ExecuteCreateDictionaryDialog(), QStringLiteral("WELLS001"));
  EXPECT_FALSE(picture.isEmpty());
  EXPECT_TRUE(QFileInfo(File(QStringLiteral("WELLS001"))).isFile());
  EXPECT_TRUE(Registered(QStringLiteral("WELLS001")));
  EXPECT_TRUE(RegisteredOnDisk(QStringLiteral("WELLS001")));
  // The file is loaded again to show that the upper-case descriptor is stored inside it, not just
  // in its name.
  auto back = TGClass_Dictionary::CreateRoot();
  back->LoadQuarloClassFromFile(File(QStringLiteral("WELLS001")), true);
  ASSERT_NE(back->Description(), nullptr);
  EXPECT_EQ(back->Description()->Descriptor(), QStringLiteral("WELLS001"));
  // The message is posted, not sent, so it arrives only once the queue is run.
  quarlo_test::RunPosted();
  EXPECT_EQ(Main.Received, (QList<QPair<quint32, qint32>>{{AM_DictionaryCreated, 0}}));
}

TEST_F(CreateDictionaryDialog, NoToTheReplaceQuestionKeepsFileAndDialog) {
  const QString file = File(QStringLiteral("WELLS001"));
  {
    // The inner scope closes the file, so its contents are on disk before the dialog looks at it.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old contents");
  }
  TDlgCreateDictionary dialog;
  Fill(dialog, QStringLiteral("WELLS001"), QStringLiteral("Wells"));
  Dialogs.Answer = mrNo;
  ClickOK(dialog);
  EXPECT_EQ(Simplified(Dialogs.Texts), QStringList{NoBlanks(ResStrFmt(2996, {file}))});
  EXPECT_NE(dialog.result(), int(QDialog::Accepted));
  EXPECT_EQ(Bytes(file), QByteArray("old contents"));
  EXPECT_FALSE(Registered(QStringLiteral("WELLS001")));
  // The same dialog is clicked again without refilling, which shows that No left its input usable.
  Dialogs.Answer = mrYes;
  ClickOK(dialog);
  EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
  EXPECT_NE(Bytes(file), QByteArray("old contents"));
  EXPECT_TRUE(Registered(QStringLiteral("WELLS001")));
}

// The registration fails after the file was written: the new file goes, a replaced file
// comes back, and no item stays in the registration. A failing file leaves the
// registration as it was.
TEST_F(CreateDictionaryDialog, FileAndRegistrationChangeTogether) {
  // Installed once for all cases; it stays idle while the counter is -1 and each case arms it
  // anew.
  SetFileWriteFault(&FailAfterWrites);
  struct TCase {
    const char* Name;
    int WritesBeforeFault;  // 0: the dictionary file fails; 1: the registration fails
    bool Existing;
  };
  for (const TCase& c : {TCase{"registration fails, new file", 1, false}, TCase{"registration fails, replaced file", 1, true},
                         TCase{"file fails", 0, true}}) {
    SCOPED_TRACE(c.Name);
    const QString file = File(QStringLiteral("WELLS001"));
    // Cases share the folder, and one with an existing file leaves it behind.
    QFile::remove(file);
    if (c.Existing) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("old contents");
    }
    TDlgCreateDictionary dialog;
    Fill(dialog, QStringLiteral("WELLS001"), QStringLiteral("Wells"));
    Dialogs.Answer = mrYes;
    Dialogs.Texts.clear();
    // Armed last, so only renames made by the click count. With 1 the dictionary file's rename
    // passes and the registration's fails; with 0 the dictionary file's own rename fails.
    gWritesBeforeFault = c.WritesBeforeFault;
    ClickOK(dialog);
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(dialog.NewDesc.isEmpty());
    EXPECT_EQ(Dialogs.Texts.size(), c.Existing ? 2 : 1);  // the replace question, the error
    EXPECT_FALSE(Registered(QStringLiteral("WELLS001")));
    EXPECT_FALSE(RegisteredOnDisk(QStringLiteral("WELLS001")));
    if (c.Existing)
      EXPECT_EQ(Bytes(file), QByteArray("old contents"));
    else
      EXPECT_FALSE(QFileInfo::exists(file));
    // Counts hidden files too, so a temporary or backup copy left beside the dictionary would be
    // noticed.
    EXPECT_EQ(QDir(Syslib.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("WELLS")).size(),
              c.Existing ? 1 : 0);
  }
  // Run once after all three cases: none of them may have announced a dictionary.
  quarlo_test::RunPosted();
  EXPECT_TRUE(Main.Received.isEmpty());
}

// --- the method dialog ---------------------------------------------------------------------

class SelectMethodDialog : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    TGClass_MesValueExtensions* catalogue = MesValueExtensionsNeeded(true);
    ASSERT_NE(catalogue, nullptr);
    // The list shows the methods in this order, which the test relies on when it picks row 2. Only
    // the DIN texts contain the words searched for.
    for (auto [name, din] : {std::pair{"Titration", "DIN 38409-7"}, std::pair{"Photometry", "DIN EN ISO 6878"},
                             std::pair{"Conductivity", "DIN EN 27888"}}) {
      auto* m = AddItemOf<TGClass_MesValueMethod>(catalogue->Methods());
      m->SetName(QLatin1String(name));
      m->SetDIN(QLatin1String(din));
    }
  }
  void TearDown() override {
    // The catalogue is global; freeing it keeps these three methods from piling up in the next
    // test's list.
    FreeMesValueExtensions();
    FramesTest::TearDown();
  }
  static QStringList Names(const TDlgSelectMethod& ADialog) {
    QStringList out;
    for (int i = 0; i < ADialog.lbNames->Count(); ++i) out << ADialog.lbNames->Item(i)->text(0);
    return out;
  }
};

TEST_F(SelectMethodDialog, SearchOKAndDoubleClick) {
  TDlgSelectMethod dialog;
  EXPECT_EQ(dialog.lbNames->columnWidth(0), 300);
  EXPECT_EQ(dialog.lbNames->columnWidth(1), 85);
  EXPECT_EQ(Names(dialog), (QStringList{QStringLiteral("Titration"), QStringLiteral("Photometry"),
                                        QStringLiteral("Conductivity")}));
  ClickOK(dialog);
  EXPECT_NE(dialog.result(), int(QDialog::Accepted));
  EXPECT_EQ(dialog.TheMethod, nullptr);
  // Matches regardless of case and as a whole: "DIN EN ISO 6878" contains it, while "DIN EN 27888"
  // has the "EN" but not the "ISO".
  dialog.tbx_Search->setText(QStringLiteral("en iso"));
  EXPECT_EQ(Names(dialog), QStringList{QStringLiteral("Photometry")});
  dialog.tbx_Search->setText(QStringLiteral("ASTM"));
  EXPECT_TRUE(Names(dialog).isEmpty());
  dialog.tbx_Search->clear();
  EXPECT_EQ(Names(dialog).size(), 3);
  SaveTestPicture(dialog, QStringLiteral("select-method-dialog"));

  TGClass_MesValueMethod* chosen = nullptr;
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& d = static_cast<TDlgSelectMethod&>(ADialog);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Investigation methods"));
    // Emitting the signal does not select the row as a real double-click would, so the selection
    // is made first.
    d.lbNames->Item(2)->setSelected(true);
    emit d.lbNames->itemDoubleClicked(d.lbNames->Item(2), 0);
    return d.result();
  });
  EXPECT_TRUE(ExecuteSelectMethodDialog(QStringLiteral("Investigation methods"), chosen));
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Name(), QStringLiteral("Conductivity"));
  // Cancel leaves the method as it was.
  SetQuarloModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  // The method chosen before goes in again, so a cancelled dialog that cleared or replaced it
  // would be caught below.
  EXPECT_FALSE(ExecuteSelectMethodDialog(QString(), chosen));
  EXPECT_EQ(chosen->Name(), QStringLiteral("Conductivity"));
}

}  // namespace
