// The parts of the measurement import form that need no database: the protocol dialog and
// its save (code page 1252, CR LF, a new file renamed into place, no write through a link),
// the item loop under the progress window, the load-configuration dialog, the validation
// frame and the file preview panel on CSV files; pictures of each.
#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>

#include "frames/elements/FRM_ValueDialogs.h"
#include "ui/QuarloModalRun.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "base/StoredDates.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/QuarloImportHelper.h"
#include "exchange/import/TG_GMesImport.h"
#include "gui/grid/QuarloCxGrid.h"
#include "methods/DLG_GMesImport_LoadConfig.h"
#include "methods/Dlg_UseMulti_Protokoll.h"
#include "methods/QuarloImportFilePreview.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "support/FocusEntryTesting.h"
#include "support/NullProgress.h"
#include "support/TestPictures.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"


// Answers the text dialog in place of the user: F gets its edit and returns the modal result
// (nothing: the dialog runs as usual).
inline void AnswerStringDialog(std::function<int(QLineEdit&)> F) {
  if (!F) {
    SetQuarloModalRunner(nullptr);
    return;
  }
  // The lambda holds its own copy of F because the runner stays installed after this function
  // returns, until the next call replaces or clears it.
  SetQuarloModalRunner([F](QDialog& d) -> int {
    auto* dlg = qobject_cast<TFRM_Dlg_String*>(&d);
    // A modal dialog of another class is rejected at once, so a test does not wait for a user who
    // is not there.
    if (!dlg) return int(QDialog::Rejected);
    const int result = F(*dlg->EDString);
    // F answers with QDialog results, while the caller of the dialog gets mrOk or mrCancel; every
    // value other than Accepted counts as a cancel.
    return result == int(QDialog::Accepted) ? int(mrOk) : int(mrCancel);
  });
}

namespace {
// A file that cannot be opened yields the marker "<missing>", so a comparison with empty bytes
// passes for an existing empty file and fails for an absent one.
QByteArray ReadAll(const QString& AName) {
  QFile f(AName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Returns void because ASSERT_TRUE needs that; a failed assertion leaves this helper only, and the
// calling test goes on. The bytes are flushed when f closes at the end of the scope.
void WriteFile(const QString& AName, const QByteArray& ABytes) {
  QFile f(AName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ABytes);
}

// Answers the save dialog with a file name.
class TSaveAnswer : public TNoDialogs {
 public:
  // The object registers itself as the program's dialogs for its own lifetime. The destructor
  // clears the global without restoring an earlier one, so two of these must not overlap in a
  // test.
  TSaveAnswer() { SetQuarloDialogs(this); }
  ~TSaveAnswer() override { SetQuarloDialogs(nullptr); }
  bool SaveFileName(TFileDialogRequest& ARequest) override {
    Filters = ARequest.Filters;
    // An empty Answer plays the user's cancel. The filters are recorded before this check, so they
    // are known after a cancel too.
    if (Answer.isEmpty()) return false;
    ARequest.FileName = Answer;
    return true;
  }
  bool OpenFileName(TFileDialogRequest& ARequest) override {
    ++Opened;
    // Recorded before the cancel check, which lets a test read the start folder of a dialog that
    // was then cancelled.
    OpenedIn = ARequest.InitialDir;
    OpenFilters = ARequest.Filters;
    if (Answer.isEmpty()) return false;
    ARequest.FileName = Answer;
    return true;
  }
  int MessageDlg(const TMessageDlgRequest& ARequest) override {
    Messages << ARequest.Text;
    return Reply ? Reply : ARequest.DefaultResult();
  }
  QString Answer;
  int Reply = 0;  // the answer to a question; 0 its default button
  QString OpenedIn;  // the folder the last open dialog started in
  QStringList OpenFilters;
  QStringList Filters;
  QStringList Messages;
  int Opened = 0;
};

// Base fixture for the tests here. It sets up the global texts, language and import classes, and
// collects in Errors what the program would show in its error box. The hooks are globals that
// capture locals of a test, so TearDown has to clear them.
class MesImportParts : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterImportClasses();
    // The callback captures this fixture, so it must be gone before the fixture is destroyed;
    // Reset in TearDown sees to that.
    QuarloUIBridge().SetUIOnShowException([this](const std::exception& E) { Errors << QString::fromUtf8(E.what()); });
  }
  void TearDown() override {
    QuarloUIBridge().Reset();
    ProtocolDialogShowHook() = {};
    LoadConfigDialogHook() = {};
    AnswerStringDialog({});
    // The cancel flag is global and read by the item loop; left at true it would reach into the
    // next test that runs one.
    ActionCancelRequested = false;
  }
  QString Path(const char* AName) const { return FDir.filePath(QLatin1String(AName)); }
  // Googletest builds a new fixture object for each test, so each test starts with an empty folder
  // of its own, which is removed with the object.
  QTemporaryDir FDir;
  QStringList Errors;
};

// Counts the progress window's starts and stops.
class TStopCounting : public TNullProgress {
 public:
  // RunImportItems takes no progress argument; it reaches this counter through the global GAction,
  // so the object must exist before the loop starts.
  TStopCounting() { GAction = this; }
  ~TStopCounting() override { GAction = nullptr; }
  void Start(quint16, qint32 AMaximum, TQXActionOptions AOptions) override {
    ++Starts;
    Maximum = AMaximum;
    Options = AOptions;
  }
  void Stop() override { ++Stops; }
  void SetActionTxtInc(const QString& AText) override { Steps << AText; }
  int Starts = 0, Stops = 0, Maximum = 0;
  TQXActionOptions Options = 0;
  QStringList Steps;
};
}  // namespace

TEST_F(MesImportParts, TheProtocolDialogShowsTheLinesAndSavesThemIn1252WithCRLF) {
  TSaveAnswer dialogs;
  int shown = 0;
  // The hook runs once per shown dialog and acts as the user. It serves both calls below and tells
  // them apart by whether the dialog has lines.
  ProtocolDialogShowHook() = [&](TDlgShowProtokoll& ADlg) {
    ++shown;
    EXPECT_EQ(ADlg.size(), QSize(800, 600));
    EXPECT_EQ(ADlg.windowTitle(), QStringLiteral("Protocol"));
    EXPECT_EQ(ADlg.Label2->text(), QStringLiteral("Protocol:"));
    EXPECT_EQ(ADlg.ButtonOK->text(), ResStr(1659));
    EXPECT_EQ(ADlg.BT_Save->text(), ResStr(6025));
    EXPECT_TRUE(ADlg.ButtonOK->isDefault());
    const QStringList lines = ADlg.Lines();
    if (lines.isEmpty()) {
      EXPECT_EQ(ADlg.Memo1->toPlainText(), QString());
      dialogs.Answer = FDir.filePath(QStringLiteral("empty.log"));
      // The empty protocol is saved as well: it must give a file of zero bytes, not one with a
      // lone line break and not a skipped save.
      ADlg.BT_SaveClick();
      return;
    }
    EXPECT_EQ(lines, QStringList({QString::fromUtf8("Überweg 12 €"), QStringLiteral("second")}));
    dialogs.Answer = FDir.filePath(QStringLiteral("p.log"));
    ADlg.BT_SaveClick();
    EXPECT_EQ(dialogs.Filters, QStringList({ResStr(2773)}));
    SaveTestPicture(ADlg, QStringLiteral("methods_import_protocol"));
  };
  const QStringList lines{QString::fromUtf8("Überweg 12 €"), QStringLiteral("second")};
  ShowProtocolDialog(lines, QStringLiteral("Protocol"), QStringLiteral("Protocol:"));
  EXPECT_EQ(lines.size(), 2);  // the caller's list stays
  // Ü is the byte DC and € the byte 80 in code page 1252. The literal is split after \xDC because
  // the following "be" are hex digits and would be read as part of the escape. The last line ends
  // with CR LF like the others.
  EXPECT_EQ(ReadAll(Path("p.log")), QByteArray("\xDC" "berweg 12 \x80\r\nsecond\r\n"));
  ShowProtocolDialog({}, QStringLiteral("Protocol"), QStringLiteral("Protocol:"));
  EXPECT_EQ(shown, 2);
  // Checked apart from the content, so that a save that wrote no file shows up under its own name.
  EXPECT_TRUE(QFile::exists(Path("empty.log")));
  EXPECT_EQ(ReadAll(Path("empty.log")), QByteArray());
  // The save handler passes its exceptions to the bridge instead of throwing, so a failed save
  // would be seen here.
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
}

TEST_F(MesImportParts, SavingReplacesAnOldFileButNeverWritesThroughALink) {
  // The first text is longer than the second, so bytes left over from the old file would show in
  // the comparison.
  SaveProtocolLines({QStringLiteral("first run"), QStringLiteral("with two lines")}, Path("a.log"));
  SaveProtocolLines({QStringLiteral("second")}, Path("a.log"));
  EXPECT_EQ(ReadAll(Path("a.log")), QByteArray("second\r\n"));
  // No stray temporary file beside it.
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({"a.log"}));
  // A link over an existing file is refused and the file it points at stays.
  WriteFile(Path("target.txt"), "keep me");
  // An assertion, not an expectation: without the link the save below would simply create link.log
  // and the refusal would not be tested.
  ASSERT_TRUE(QFile::link(Path("target.txt"), Path("link.log")));
  // Called directly, the save throws; through the dialog's button further down, the same refusal
  // ends up in Errors and the test goes on.
  EXPECT_THROW(SaveProtocolLines({QStringLiteral("x")}, Path("link.log")), EQuarloError);
  EXPECT_EQ(ReadAll(Path("target.txt")), QByteArray("keep me"));
  // The dialog shows the refusal in the error box and stays.
  TSaveAnswer dialogs;
  dialogs.Answer = Path("link.log");
  TDlgShowProtokoll dlg;
  dlg.Memo1->setPlainText(QStringLiteral("x"));
  dlg.BT_SaveClick();
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains(QStringLiteral("link.log"))) << Errors[0].toStdString();
  EXPECT_EQ(ReadAll(Path("target.txt")), QByteArray("keep me"));
  // A cancelled dialog writes nothing.
  dialogs.Answer.clear();
  dlg.BT_SaveClick();
  // The three entries are a.log, target.txt and link.log; QDir::Files lists a link to a file too.
  // A leftover temporary file would make it four.
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files).size(), 3);
}

// Covers the two early ends of the loop, a cancel and an exception; in both the window's Stop must
// follow its Start.
TEST_F(MesImportParts, TheItemLoopStopsAtTheCancelFlagAndAlwaysStopsTheWindow) {
  TStopCounting progress;
  QList<int> done;
  EXPECT_EQ(RunImportItems(6634, 5, [](int i) { return QStringLiteral("item %1").arg(i); },
                           [&](int i) {
                             done << i;
                             // The flag is raised inside item 1. That item still finishes and
                             // counts, so the result is 2, and neither the action nor the caption
                             // of item 2 is reached.
                             if (i == 1) ActionCancelRequested = true;
                           }),
            2);
  EXPECT_EQ(done, QList<int>({0, 1}));
  EXPECT_EQ(progress.Starts, 1);
  EXPECT_EQ(progress.Maximum, 5);
  EXPECT_EQ(progress.Options, qxaOpt_AllowCancel);
  EXPECT_EQ(progress.Steps, QStringList({"item 0", "item 1"}));
  EXPECT_EQ(progress.Stops, 1);
  // The flag has to be cleared first, or the next loop could stop before item 1 throws.
  ActionCancelRequested = false;
  // The caption function may be null; the loop then runs without item texts.
  EXPECT_THROW(RunImportItems(6634, 3, nullptr, [](int i) {
                 if (i == 1) throw EQuarloError::CreateStr(QStringLiteral("broken"));
               }),
               EQuarloError);
  // One Stop from the cancelled run and one from the failing run: the exception reaches the caller
  // only after the window was stopped.
  EXPECT_EQ(progress.Stops, 2);
}

TEST_F(MesImportParts, TheLoadDialogTakesExactlyTheCheckedParts) {
  auto import = TGClass_GMesImport::CreateRoot();
  struct TCase {
    QList<bool> Checks;
    int Result;
    bool Returns;
    TGMesImportLoadConfigs Configs;
  };
  // Accepting with no box checked is a valid answer: it returns true and leaves an empty set. With
  // only the third box checked, the set holds the single bit gmilcfg_ParameterLinks. The last case
  // clears the boxes but cancels, so the full set from before must survive.
  const TCase cases[] = {{{false, false, false, false}, QDialog::Accepted, true, 0},
                         {{false, false, true, false}, QDialog::Accepted, true, 1u << gmilcfg_ParameterLinks},
                         {{true, true, true, true}, QDialog::Accepted, true, AllGMesImportLoadConfigs},
                         {{false, false, false, false}, QDialog::Rejected, false, AllGMesImportLoadConfigs}};
  for (const TCase& c : cases) {
    import->LoadConfigs = AllGMesImportLoadConfigs;
    LoadConfigDialogHook() = [&](TDLG_GMesImport_LoadConfig& ADlg) {
      EXPECT_EQ(ADlg.windowTitle(), ResStr(8943));
      EXPECT_EQ(ADlg.GetHelpID(), 8817);
      // The order of this array must match Checks: entry 2 is CBParameter, which the second case
      // expects as gmilcfg_ParameterLinks.
      QCheckBox* boxes[] = {ADlg.CBDataSource, ADlg.CBMespoint, ADlg.CBParameter, ADlg.CBExecute};
      for (int i = 0; i < 4; ++i) {
        // The import starts each case with the full set, so the boxes must come up checked; this
        // shows that the dialog reads the old setting before the hook changes it.
        EXPECT_TRUE(boxes[i]->isChecked());
        boxes[i]->setChecked(c.Checks[i]);
      }
      return c.Result;
    };
    EXPECT_EQ(ExecuteGMesImportLoadConfig(*import), c.Returns);
    EXPECT_EQ(import->LoadConfigs, c.Configs);
  }
  TDLG_GMesImport_LoadConfig dlg;
  EXPECT_EQ(dlg.GB->title(), QStringLiteral("Assign configuration settings"));
  SaveTestPicture(dlg, QStringLiteral("methods_import_loadconfig"));
}

TEST_F(MesImportParts, TheValidationFrameWritesItsPropertiesAndFollowsTheDataType) {
  auto import = TGClass_GMesImport::CreateRoot();
  TGClass_GMesImportOptionsValidation* options = import->Validation();
  int changes = 0;
  options->OnOptionsValidationChanged = [&] { ++changes; };
  TGFRM_GMesImportOptionsValidation frame;
  frame.SetPropertyClassObject(options, nullptr);
  frame.SetupEdits();
  // Filling the controls from the options must not count as an edit, or opening the form would
  // already report a change.
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(frame.CBOptionsCalcRecordChanges->isEnabled());  // CalcRecordChangesEnabled is false
  EXPECT_EQ(frame.CBOptionsAutoDate->text(), QStringLiteral("Enter missing date:"));
  // setChecked emits no clicked signal, so the test calls the click handler itself; the handler is
  // what writes the box into the options.
  frame.CBOptionsCutText->setChecked(true);
  frame.CBOptionsCutTextClick();
  frame.CBOptionsIgnorePlausi->setChecked(true);
  frame.CBOptionsIgnorePlausiClick();
  EXPECT_TRUE(options->CutText());
  EXPECT_TRUE(options->IgnorePlausibilityErrors());
  EXPECT_EQ(changes, 2);
  // A data type without date and time: the date box and picker are off.
  frame.SetState(false, false, true, false);
  EXPECT_FALSE(frame.CBOptionsAutoDate->isEnabled());
  EXPECT_FALSE(frame.EdAutoDate->isEnabled());
  EXPECT_TRUE(frame.CBOptionsAutoName->isEnabled());
  // While a protocol is shown every control is off; the record-change box follows its flag.
  options->CalcRecordChangesEnabled = true;
  // With the first argument true, the date and name controls go off although the second and third
  // arguments would allow them.
  frame.SetState(true, true, true, false);
  for (QWidget* w : std::initializer_list<QWidget*>{frame.CBOptionsCutText, frame.CBOptionsIgnorePlausi,
                                                    frame.CBOptionsAutoDate, frame.EdAutoDate, frame.CBOptionsAutoName,
                                                    frame.EDAutoName})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(frame.CBOptionsCalcRecordChanges->isEnabled());
  // Ends the protocol state, so that the name box is enabled again for the entries below.
  frame.SetState(false, true, true, true);
  // The name is entered through the dialog: a name past 40 characters cannot be typed.
  AnswerStringDialog([](QLineEdit& AEdit) {
    AEdit.clear();
    // The characters go in one by one as key events, as a user types them. Of the 50 letters and 2
    // spaces the first 40 letters fit; the other 12 keys are dropped.
    for (QChar c : QString(50, u'n') + QStringLiteral("  ")) {
      QKeyEvent press(QEvent::KeyPress, c == u' ' ? Qt::Key_Space : Qt::Key_N, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(&AEdit, &press);
    }
    return int(QDialog::Accepted);
  });
  frame.EDAutoNameEnter();
  EXPECT_EQ(options->AutoName(), QString(40, u'n'));
  EXPECT_EQ(frame.EDAutoName->text(), QString(40, u'n'));
  // The whole name arrives as one change on top of the two clicks, not one per key.
  EXPECT_EQ(changes, 3);
  // Cancelled: nothing changes.
  AnswerStringDialog([](QLineEdit& AEdit) {
    AEdit.setText(QStringLiteral("other"));
    return int(QDialog::Rejected);
  });
  frame.EDAutoNameEnter();
  EXPECT_EQ(options->AutoName(), QString(40, u'n'));
  EXPECT_EQ(changes, 3);
  // Entering the name box opens the dialog for the user's click, Tab or Backtab only, after the
  // focus event: the focus coming back from the closed dialog or moved by the program opens none.
  int asked = 0;
  AnswerStringDialog([&asked](QLineEdit&) {
    ++asked;
    return int(QDialog::Rejected);
  });
  // The helper gets only the counter to judge by. Each answer is a rejection, so however often the
  // dialog opens, the name and the change count stay as they were.
  quarlo_test::ExpectEntryOpensOnUsersFocusOnly(frame.EDAutoName, [&asked] { return asked; });
  EXPECT_EQ(changes, 3);
  SaveTestPicture(frame, QStringLiteral("methods_import_optionsvalidation"));
}

namespace {
// Adds three small text files that differ in separator; tab.xyz also has an extension that is not
// a usual one for text tables.
class FilePreview : public MesImportParts {
 protected:
  void SetUp() override {
    // The base setup comes first because it registers the import classes and loads the texts that
    // the panels use.
    MesImportParts::SetUp();
    WriteFile(Path("semi.csv"), "WELL;DATE;CL\nB 1;31.12.2020;12.5\nB 2;01.01.2021;3\n");
    WriteFile(Path("tab.xyz"), "WELL\tCL\nB 1\t4\n");
    WriteFile(Path("space.csv"), "WELL CL\nB1 7\n");
  }
  static QStringList Items(const QComboBox& ABox) {
    QStringList out;
    for (int i = 0; i < ABox.count(); ++i) out << ABox.itemText(i);
    return out;
  }
  static QStringList Fields(const TGClass_Table& ATable) {
    QStringList out;
    for (int i = 0; i < ATable.TableStructure()->FieldDefs()->Count(); ++i)
      out << ATable.TableStructure()->FieldDefs()->GetFieldName(i);
    return out;
  }
  // Picks an entry by its caption and refreshes by hand, so the callers can look at the table
  // right after. A caption that is not in the list gives index -1, which selects nothing.
  static void Choose(TQuarloImportFilePreview& APanel, const QString& AEntry) {
    APanel.TableList->setCurrentIndex(APanel.TableList->findText(AEntry));
    APanel.RefreshPreview();
  }
};
}  // namespace

TEST_F(FilePreview, ATextFileOffersTheSixSeparatorsAndNothingIsChosenAtFirst) {
  const QStringList separators{",", ";", "/", "\\", "TAB", "Space"};
  for (const char* file : {"semi.csv", "tab.xyz"}) {
    TQuarloImportFilePreview panel;
    int changes = 0;
    panel.OnChange = [&] { ++changes; };
    EXPECT_TRUE(panel.EmptySelection());  // before any table, without a message
    panel.SetImportFile(Path(file));
    EXPECT_EQ(Items(*panel.TableList), separators) << file;
    EXPECT_EQ(panel.TableList->currentIndex(), -1);
    EXPECT_EQ(panel.QuarloCxGrid(), nullptr);
    EXPECT_EQ(panel.LBCombo->text(), QStringLiteral("Separators:"));
    // isHidden is asked instead of isVisible because the panel itself is not shown here, and a
    // child of an unshown window is never visible.
    EXPECT_FALSE(panel.PNTableOptions->isHidden());
    // Only a lower bound: the owner must hear of the new file, but how many times is left open.
    EXPECT_GE(changes, 1);
  }
  TQuarloImportFilePreview panel;
  EXPECT_EQ(panel.LBFile->text(), QStringLiteral("<Choose an import file>"));
  EXPECT_TRUE(panel.PNTableOptions->isHidden());
}

TEST_F(FilePreview, TheSeparatorEntriesReadWithTheirCharacters) {
  struct TCase {
    const char* File;
    const char* Entry;
    QStringList Fields;
  };
  for (const TCase& c : {TCase{"semi.csv", ";", {"WELL", "DATE", "CL"}}, TCase{"tab.xyz", "TAB", {"WELL", "CL"}},
                         TCase{"space.csv", "Space", {"WELL", "CL"}}}) {
    TQuarloImportFilePreview panel;
    panel.SetImportFile(Path(c.File));
    Choose(panel, QLatin1String(c.Entry));
    ASSERT_TRUE(panel.ImportHelper()->ImportData()) << c.File;
    EXPECT_EQ(Fields(*panel.ImportHelper()->ImportData()), c.Fields) << c.File;
    EXPECT_NE(panel.QuarloCxGrid(), nullptr);
    // The panel reports the entry's caption as the chosen table, so TAB and Space come back as
    // words and not as the characters they stand for.
    EXPECT_EQ(panel.ImportTable(), QLatin1String(c.Entry));
  }
}

TEST_F(FilePreview, UncheckingTheHeaderReadsColumnsAndRaisesOneChange) {
  TQuarloImportFilePreview panel;
  panel.SetImportFile(Path("semi.csv"));
  Choose(panel, QStringLiteral(";"));
  int changes = 0;
  // Connected only after the file is loaded, so the changes raised by loading are not in the
  // count.
  panel.OnChange = [&] { ++changes; };
  // click toggles the box and emits clicked like the user's mouse, which setChecked would not do.
  panel.CBHeader->click();
  EXPECT_FALSE(panel.CBHeader->isChecked());
  EXPECT_EQ(changes, 1);
  TGClass_Table* t = panel.ImportHelper()->ImportData();
  ASSERT_TRUE(t);
  // The file has a header and two rows; without the header the first line becomes a record too,
  // which makes three, with "WELL" as the first value of record 0.
  EXPECT_EQ(t->RecordCount(), 3);
  EXPECT_TRUE(Fields(*t).value(0).startsWith(QStringLiteral("Col "))) << Fields(*t).join(u',').toStdString();
  EXPECT_EQ(t->GetRecord(0)->GetValue(0), QStringLiteral("WELL"));
}

TEST_F(FilePreview, DeletingEveryRowKeepsAnEmptyGrid) {
  // Declared before the panel so that it is destroyed after it; the delete question and the
  // message at the end both go through it.
  TSaveAnswer dialogs;
  TQuarloImportFilePreview panel;
  panel.SetAllowDelete(true);
  EXPECT_TRUE(panel.BTAll->isHidden());
  EXPECT_FALSE(panel.BTDelete->isHidden());
  panel.SetImportFile(Path("semi.csv"));
  Choose(panel, QStringLiteral(";"));
  ASSERT_NE(panel.QuarloCxGrid(), nullptr);
  EXPECT_FALSE(panel.EmptySelection());  // every row selected
  int deletes = 0;
  panel.OnAfterDeleteRecords = [&](TGClass_Table* ATable) {
    ++deletes;
    EXPECT_EQ(ATable, panel.ImportHelper()->ImportData());
  };
  // A value's comment is marked in its cell and shown as the corner's hint.
  TGClass_Table* read = panel.ImportHelper()->ImportData();
  // Field 2 is CL, the third column of semi.csv; record 0 holds 12.5 there.
  TMEMClass_MesValueExtension* ext = read->GetRecord(0)->GetValueExtWrite(2);
  ASSERT_NE(ext, nullptr);
  ext->SetMesComment(QStringLiteral("checked on site"));
  TQuarloCxTableView* view = panel.QuarloCxGrid()->QuarloRootLevelView();
  // The view numbers its columns separately from the table's fields, so the field index has to be
  // translated before a cell is addressed.
  const int column = view->QuarloCxDataSource()->ColumnOfField(2);
  ASSERT_GE(column, 0);
  EXPECT_TRUE(view->CellLook(0, column, false, QFont()).CommentMarker);
  // In a cell of 80 by 20 the point (78, 2) lies two pixels from the right edge and two from the
  // top, inside the marked corner.
  EXPECT_EQ(view->CellHint(0, column, QPoint(78, 2), QRect(0, 0, 80, 20)), QStringLiteral("checked on site"));
  panel.resize(700, 400);
  panel.show();
  SaveTestPicture(panel, QStringLiteral("methods_import_filepreview"));
  // The delete button runs the grid's delete action: No to its question keeps every row.
  panel.BTDelete->click();
  // Reply is still 0, so the question got its default button, and the unchanged count below shows
  // that this is No.
  ASSERT_EQ(dialogs.Messages.size(), 1);
  // simplified turns line breaks and repeated spaces into single spaces, so the comparison rests
  // on the two texts and the row count 2, not on the layout between them.
  EXPECT_EQ(dialogs.Messages[0].simplified(), ResStrFmt(4746, {2}).simplified() + u' ' + ResStr(4747).simplified());
  EXPECT_EQ(deletes, 0);
  EXPECT_EQ(panel.ImportHelper()->ImportData()->RecordCount(), 2);
  // The grid's own key (Ctrl+Del) deletes them after Yes and the owner is told.
  panel.SelectAllRows();
  dialogs.Messages.clear();
  dialogs.Reply = mrYes;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
  // sendEvent delivers the key before it returns, so the question, the deletion and the callback
  // are done when the next line checks them.
  QCoreApplication::sendEvent(panel.QuarloCxGrid()->QuarloRootLevelView()->MainView(), &press);
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(panel.ImportHelper()->ImportData()->RecordCount(), 0);
  EXPECT_NE(panel.QuarloCxGrid(), nullptr);
  EXPECT_EQ(dialogs.Messages.size(), 1);
  dialogs.Messages.clear();
  dialogs.Reply = 0;
  // Nothing selected now: the message 4158.
  EXPECT_TRUE(panel.EmptySelection());
  EXPECT_EQ(dialogs.Messages, QStringList({ResStr(4158)}));
  // The date format is kept for text files only.
  EXPECT_FALSE(panel.DateFormat().isEmpty());
}

// The open button is the program's open dialog over the helper's filter: it starts in the
// folder of the last file chosen under the panel's key, kept with the program's recent folders.
TEST_F(FilePreview, TheOpenDialogStartsInTheRecentFolderOfItsKey) {
  // An in-memory store keeps the test away from the user's real settings and starts without a
  // recent folder.
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  // Puts the registry back at every exit of the test. It is declared before the dialogs and the
  // panel, so it is destroyed after them and they still find the store while they close.
  struct TReset {
    ~TReset() { SetUserRegistry(nullptr); }
  } reset;
  TSaveAnswer dialogs;
  TQuarloImportFilePreview panel;
  // The key must be set before the first click, since the chosen folder is stored under it.
  panel.QuarloRegKey = QStringLiteral("ImportMeasurementData");
  dialogs.Answer = Path("semi.csv");
  panel.BTOpen->click();
  EXPECT_EQ(dialogs.Opened, 1);
  EXPECT_EQ(dialogs.OpenFilters, SplitTextLines(panel.ImportHelper()->FileFilter()));
  EXPECT_TRUE(dialogs.OpenedIn.isEmpty());
  EXPECT_EQ(panel.ImportFile(), Path("semi.csv"));
  // The stored folder ends with a path delimiter, so the expected text needs one as well.
  const QString folder = IncludeTrailingPathDelimiter(FDir.path());
  EXPECT_EQ(RegReadString(QStringLiteral("Folders"), QStringLiteral("Recent"), QStringLiteral("ImportMeasurementData"),
                          QString()),
            folder);
  // A cancelled dialog changes nothing.
  dialogs.Answer.clear();
  panel.BTOpen->click();
  EXPECT_EQ(dialogs.OpenedIn, folder);
  EXPECT_EQ(panel.ImportFile(), Path("semi.csv"));
}

// The preset date format follows the user's date separator, so that the dates of a text file
// written on that system read without the user typing a format first.
TEST_F(FilePreview, ThePresetDateFormatUsesTheSystemDateSeparator) {
  // The format settings are global to the program, so the old ones are kept to be put back at the
  // end.
  const TFormatSettings saved = FormatSettings();
  struct TCase {
    TFormatSettings Settings;
    const char* Preset;
    const char* Typed;
  };
  for (const TCase& c : {TCase{TFormatSettings::German(), "DD.MM.YYYY", "31.12.2020"},
                         TCase{TFormatSettings::English(), "DD/MM/YYYY", "31/12/2020"}}) {
    SetFormatSettings(c.Settings);
    // Follows each SetFormatSettings here, so the date order matches the new settings before a
    // panel is built.
    InitLocaleDateOrder();
    TQuarloImportFilePreview panel;
    panel.SetImportFile(Path("semi.csv"));
    Choose(panel, QStringLiteral(";"));
    EXPECT_EQ(panel.EDDateFormat->text(), QLatin1String(c.Preset));
    EXPECT_EQ(panel.DateFormat(), QLatin1String(c.Preset));
    // Both spellings lead to the same text: 31/12/2020 read with DD/MM/YYYY and 31.12.2020 read
    // with DD.MM.YYYY give 31.12.2020.
    EXPECT_EQ(ConvertDateTimeTextFormat(QLatin1String(c.Typed), panel.DateFormat(), false),
              QStringLiteral("31.12.2020"))
        << c.Preset;
    const auto options = TGClass_GMesImport::CreateRoot();
    // A new import must start with the same preset as the panel, or the two would read one file's
    // dates differently.
    EXPECT_EQ(options->DataSource()->DateFormat(), QLatin1String(c.Preset));
  }
  // The date column of the German file reads with the German preset.
  SetFormatSettings(TFormatSettings::German());
  InitLocaleDateOrder();
  TQuarloImportFilePreview panel;
  panel.SetImportFile(Path("semi.csv"));
  Choose(panel, QStringLiteral(";"));
  ASSERT_TRUE(panel.ImportHelper()->ImportData());
  // Field 1 of record 0 is the DATE value 31.12.2020 from semi.csv, taken as the text the file
  // holds.
  EXPECT_EQ(ConvertDateTimeTextFormat(panel.ImportHelper()->ImportData()->GetRecord(0)->GetValue(1), panel.DateFormat(),
                                      false),
            QStringLiteral("31.12.2020"));
  SetFormatSettings(saved);
  InitLocaleDateOrder();
}
