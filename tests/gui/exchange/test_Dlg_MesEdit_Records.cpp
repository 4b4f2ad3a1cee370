// The measurement editor's record dialogs: records from a time interval file (the file read
// by the default encoding rule and refused whole when damaged), defaults checked and
// written, the start and file kept in the settings; the groups of records at one time; the
// measuring point the records go to; the keyboard and the pictures.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTreeWidget>

#include "KeyboardWalk.h"
#include "MesEditTestTypes.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "base/StoredDates.h"
#include "gui/exchange/Dlg_MesEdit_Records.h"
#include "support/TestPictures.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "support/DialogButtons.h"

namespace {

// Runs of blanks and line breaks become one blank. Both sides of a comparison go through it, so
// the place where a message wraps does not matter.
std::string Flat(const QString& AText) { return AText.simplified().toStdString(); }

// The record table of the data type: the registry fields, then PH, TEMP and T_NOTE.
TQuarloPtr<TGClass_Table> NewRecordTable() {
  auto table = TGClass_Table::CreateFromSystemStructure(QStringLiteral("MESEDITTEST"));
  TGClass_FieldDefs* defs = table->TableStructure()->FieldDefs();
  // The order of the fields is part of the test data, since the tests address them by number:
  // SMPID is 2, SMPNAME 3, SMPDATE 4, SMPTIME 5, and PH follows as 8. A field inserted in between
  // would shift them.
  for (const char* n : {"INVID", "INVTYPE", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME", "PARSMPID", "QUARLOGUID"})
    defs->AddTextFieldDef(QString::fromLatin1(n), 40);
  defs->AddField(QStringLiteral("PH"), QStringLiteral("N"), 20, 2);
  defs->AddField(QStringLiteral("TEMP"), QStringLiteral("N"), 20, 2);
  defs->AddTextFieldDef(QStringLiteral("T_NOTE"), 40);
  return table;
}

// The tests write real interval files into a temporary folder and drive the dialog without a modal
// loop: Prepare does the caller's part, ClickOK ends it, and the new records are read from Table.
class MesEditAddRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    Type = NewMesEditDataType();
    Table = NewRecordTable();
    ASSERT_TRUE(Folder.isValid());
  }
  // The number and date format is shared by the whole program and one test switches it to German,
  // so it is put back after every test here.
  void TearDown() override { SetFormatSettings(TFormatSettings::English()); }
  // The bytes are written as they are, which lets a test choose encoding and line ends. The file
  // is closed when f goes out of scope, so its contents are complete by the time a caller opens
  // the path.
  QString File(const QString& AName, const QByteArray& ABytes) {
    const QString path = Folder.filePath(AName);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
    return path;
  }
  // The caller's preparation, in the editor's order.
  void Prepare(TDlgAddRecords& d, bool AWithUnknownField = false, const QString& AFile = QString()) {
    d.DataType = Type.get();
    d.FInvID = QStringLiteral("P000010042GWM001");
    d.FTabData = Table.get();
    // FInInit is held true while the fields and lists are filled and released only at the end,
    // when the dialog is in the state the user would meet.
    d.FInInit = true;
    d.FFieldDefs->AddField(QStringLiteral("PH"), QStringLiteral("N"), 20, 2, QStringLiteral("pH value"));
    d.FFieldDefs->AddTextFieldDef(QStringLiteral("T_NOTE"), 40, QStringLiteral("Note"));
    if (AWithUnknownField) d.FFieldDefs->AddTextFieldDef(QStringLiteral("NOWHERE"), 10, QStringLiteral("Nowhere"));
    d.SetDatTyp2ListView();
    // Reading the settings sets FSelectedFile, so a file given by the test has to be set after
    // this and before the intervals are loaded from it.
    d.ReadRegistry();
    if (!AFile.isEmpty()) d.FSelectedFile = AFile;  // as the file button does
    d.LoadAndSetIntervals();
    d.SetStatus();
    d.FInInit = false;
  }
  static void Start(TDlgAddRecords& d, const char* ADate, const char* ATime) {
    d.EDDate->setDate(QDate::fromString(QString::fromLatin1(ADate), QStringLiteral("dd.MM.yyyy")));
    d.EDTime->setTime(QTime::fromString(QString::fromLatin1(ATime), QStringLiteral("HH:mm")));
  }
  QString Stamp(int ARecord) const {
    // Date and time lie in two text fields, 4 and 5; they are joined to one time stamp and written
    // back as one text for the comparison.
    const TDateTime t = Table->GetRecord(ARecord)->GetValueTimeStamp(4, 5);
    return DateToStoredText(t) + u' ' + TimeToStoredTextHM(t);
  }
  TMesEditTestEnvironment Env;
  TQuarloPtr<TGClass_MeasurementDataType> Type;
  TQuarloPtr<TGClass_Table> Table;
  QTemporaryDir Folder;
};

// The file arrives through the settings here and not through Prepare. The same path is then stored
// again by the dialog and found by a second one.
TEST_F(MesEditAddRecords, IntervalsFromTheFileAddRecordsUpToTheChosenOne) {
  // Three of the six lines are dropped: "abc" is no number, "30;" has no name and -1 is negative.
  // In the last line the third part is ignored, so the name is "C".
  const QString file = File(QStringLiteral("intervals.txt"), "0;Start\r\n15;A\r\nabc;B\r\n30;\r\n-1;D\r\n60;C;extra\r\n");
  RegWriteString(QStringLiteral("ChildWindows"), QStringLiteral("MesEditAddRecords"), QStringLiteral("IntervalFile"), file);
  TDlgAddRecords d;
  Prepare(d);
  EXPECT_EQ(d.FIntervals, (QStringList{"0", "15", "60"}));
  ASSERT_EQ(d.CBAddTill->count(), 3);
  EXPECT_EQ(d.CBAddTill->itemText(2), QStringLiteral("C"));
  EXPECT_EQ(d.CBAddTill->currentIndex(), 2);  // the last interval is chosen
  EXPECT_TRUE(d.ButtonOK->isEnabled());
  Start(d, "01.03.2026", "10:00");
  // Entry 1 is the second of three, so the intervals 0 and 15 give two records and 60 gives none.
  d.CBAddTill->setCurrentIndex(1);  // "Add till" A
  ClickOK(d);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  ASSERT_EQ(Table->RecordCount(), 2);
  EXPECT_EQ(Table->GetRecord(0)->GetValue(3), QStringLiteral("Start"));
  EXPECT_EQ(Table->GetRecord(1)->GetValue(3), QStringLiteral("A"));
  EXPECT_EQ(Table->GetRecord(1)->GetValue(0), QStringLiteral("P000010042GWM001"));
  EXPECT_EQ(Table->GetRecord(1)->GetValue(1), QStringLiteral("GWM"));
  EXPECT_EQ(Stamp(0), QStringLiteral("01.03.2026 10:00"));
  // The minutes count from the chosen start: 10:00 plus 15 is 10:15.
  EXPECT_EQ(Stamp(1), QStringLiteral("01.03.2026 10:15"));
  // The start and the file are kept for the next time.
  d.WriteRegistry();
  TDlgAddRecords again;
  // No file is passed this time, so the date, the time and the file can only come from what
  // WriteRegistry stored.
  Prepare(again);
  EXPECT_EQ(again.EDDate->date(), QDate(2026, 3, 1));
  EXPECT_EQ(again.EDTime->time(), QTime(10, 0));
  EXPECT_EQ(again.FSelectedFile, file);
}

// One interval of 90 minutes has to carry over the hour: 10:00 becomes 11:30. The same run gives
// the three rows different defaults to see how each kind of field treats its text.
TEST_F(MesEditAddRecords, NinetyMinutesAfterTenAndTheDefaultsOfTheRows) {
  SetFormatSettings(TFormatSettings::German());
  File(QStringLiteral("i.txt"), "90;Late\n");
  TDlgAddRecords d;
  Prepare(d, true, Folder.filePath(QStringLiteral("i.txt")));
  ASSERT_EQ(d.LVParams->topLevelItemCount(), 3);
  EXPECT_EQ(d.FSelParam, QStringLiteral("pH value"));
  // PH: a number in the user's format; T_NOTE: text; Nowhere: not a field of the table.
  d.EDDefault->setText(QStringLiteral("1,5"));
  // setText does not emit textEdited, which Qt keeps for typing. The signal is sent by hand so
  // that the dialog takes the text as the user's input.
  emit d.EDDefault->textEdited(d.EDDefault->text());
  d.LVParams->setCurrentItem(d.LVParams->topLevelItem(1));
  EXPECT_EQ(d.FSelParam, QStringLiteral("Note"));
  d.EDDefault->setText(QStringLiteral("1,5"));
  emit d.EDDefault->textEdited(d.EDDefault->text());
  d.LVParams->setCurrentItem(d.LVParams->topLevelItem(2));
  d.EDDefault->setText(QStringLiteral("x"));
  emit d.EDDefault->textEdited(d.EDDefault->text());
  Start(d, "01.03.2026", "10:00");
  ClickOK(d);
  ASSERT_EQ(Table->RecordCount(), 1);
  EXPECT_EQ(Stamp(0), QStringLiteral("01.03.2026 11:30"));
  TGClass_Record* r = Table->GetRecord(0);
  // With the German format "1,5" is a number for PH and is stored with a point as "1.5". In the
  // text field T_NOTE the same input stays as typed.
  EXPECT_EQ(r->GetValue(QStringLiteral("PH")), QStringLiteral("1.5"));
  EXPECT_EQ(r->GetValue(QStringLiteral("T_NOTE")), QStringLiteral("1,5"));
  // The default for NOWHERE has no field in the table to go to; it is passed over without a
  // message.
  EXPECT_TRUE(Env.Messages.Texts.isEmpty());
}

// The wrong default belongs to PH, a number field. It is tried against a change of row, against OK
// and against Cancel, and the number of messages is counted after each.
TEST_F(MesEditAddRecords, AnInvalidDefaultIsReportedOnceAndCancelAsksNothing) {
  File(QStringLiteral("i.txt"), "0;S\n");
  TDlgAddRecords d;
  Prepare(d, false, Folder.filePath(QStringLiteral("i.txt")));
  d.EDDefault->setText(QStringLiteral("abc"));
  emit d.EDDefault->textEdited(d.EDDefault->text());
  d.LVParams->setCurrentItem(d.LVParams->topLevelItem(1));
  // The dialog sets the current row back to the first one. That is a change of row as well and
  // must not bring a second message.
  EXPECT_EQ(d.LVParams->currentItem(), d.LVParams->topLevelItem(0));  // refused
  ASSERT_EQ(Env.Messages.Texts.size(), 1);
  EXPECT_EQ(Env.Messages.Captions.first(), QStringLiteral("Quarlo-Analyse: error"));
  // OK refuses as well and adds nothing.
  ClickOK(d);
  EXPECT_EQ(Table->RecordCount(), 0);
  EXPECT_EQ(Env.Messages.Texts.size(), 2);
  // Cancel closes without a message; afterwards no row change is refused.
  d.ButtonCancel->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  // The same invalid text would have refused this change before; after Cancel the row changes and
  // the count of messages stays at 2.
  d.LVParams->setCurrentItem(d.LVParams->topLevelItem(1));
  EXPECT_EQ(d.LVParams->currentItem(), d.LVParams->topLevelItem(1));
  EXPECT_EQ(Env.Messages.Texts.size(), 2);
  EXPECT_EQ(Table->RecordCount(), 0);
}

TEST_F(MesEditAddRecords, WithoutAChosenIntervalNothingIsAdded) {
  File(QStringLiteral("i.txt"), "0;S\n10;T\n");
  TDlgAddRecords d;
  Prepare(d, false, Folder.filePath(QStringLiteral("i.txt")));
  // Loading selects the last interval, so the choice has to be removed by hand to get a dialog
  // with intervals but no end chosen. OK is still accepted and adds no record.
  d.CBAddTill->setCurrentIndex(-1);
  ClickOK(d);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(Table->RecordCount(), 0);
  // A stored file that no longer exists is forgotten.
  RegWriteString(QStringLiteral("ChildWindows"), QStringLiteral("MesEditAddRecords"), QStringLiteral("IntervalFile"),
                 Folder.filePath(QStringLiteral("gone.txt")));
  TDlgAddRecords other;
  // Loading a missing file throws, so the stored path has to be dropped while the settings are
  // read, before the intervals are loaded.
  Prepare(other);
  EXPECT_TRUE(other.FSelectedFile.isEmpty());
  EXPECT_EQ(other.LBFile->text(), QStringLiteral("<No time interval file chosen!>"));
  EXPECT_FALSE(other.ButtonOK->isEnabled());
}

TEST_F(MesEditAddRecords, TheFileIsReadByItsMarkElseCodePage1252) {
  struct TCase {
    const char* Name;
    QByteArray Bytes;
  };
  // Ten characters of two bytes each make the 20 bytes. The literal has the byte order of the
  // machine, which must be the little-endian one announced by the mark FF FE.
  const QByteArray utf16 = QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(u"5;Stra\u00DFe\r\n"), 20);
  // The literals are split before the "e" because it is a hex digit and would otherwise be taken
  // into the escape in front of it.
  for (const TCase& c : {TCase{"cp1252", QByteArray("5;Stra\xDF" "e\r\n")}, TCase{"utf8bom", QByteArray("\xEF\xBB\xBF" "5;Stra\xC3\x9F" "e\n")},
                         TCase{"utf16", utf16}}) {
    const QStringList lines = ReadIntervalFileLines(File(QString::fromLatin1(c.Name), c.Bytes));
    // All three encodings give the same single line; the line end at the close of the file does
    // not produce an empty second one.
    EXPECT_EQ(lines, QStringList{QStringLiteral("5;Stra\u00DFe")}) << c.Name;
  }
}

// A good file is loaded first, then several bad ones in turn. Loading must either replace the
// intervals completely or throw and leave list and combo box alone, so both are compared after
// each attempt.
TEST_F(MesEditAddRecords, ADamagedFileLeavesTheIntervalsAsTheyWere) {
  const QString good = File(QStringLiteral("good.txt"), "0;Start\n15;A\n");
  TDlgAddRecords d;
  Prepare(d, false, good);
  ASSERT_EQ(d.FIntervals.size(), 2);
  struct TCase {
    const char* Name;
    QByteArray Bytes;
  };
  // With "0;" in front the line is two characters longer than allowed.
  const QByteArray longLine = "0;" + QByteArray(MaxIntervalLineLength, 'x') + "\n";
  QByteArray manyLines;
  // The loop runs up to and including the limit, which makes one line too many.
  for (int i = 0; i <= MaxIntervalFileLines; ++i) manyLines += "1;x\n";
  const QByteArray huge(MaxIntervalFileBytes + 10, 'a');
  // The lengths are given because a zero byte would otherwise end the array. The 7 bytes of
  // "cut16" are the mark, two whole characters and half of a third; "cut8" ends after the first
  // byte of a two-byte character.
  for (const TCase& c : {TCase{"binary", QByteArray("0;A\n\x00\x01\x02;B\n", 10)},
                         TCase{"control", QByteArray("0;A\x07\n")},
                         TCase{"cut16", QByteArray("\xFF\xFE" "0\x00;\x00" "A", 7)},
                         TCase{"cut8", QByteArray("\xEF\xBB\xBF" "0;Stra\xC3", 10)},
                         TCase{"longline", longLine}, TCase{"manylines", manyLines}, TCase{"huge", huge}}) {
    d.FSelectedFile = File(QString::fromLatin1(c.Name), c.Bytes);
    try {
      d.LoadAndSetIntervals();
      // Reached only when the load did not throw, so a file that is wrongly accepted fails the
      // test under its own name.
      ADD_FAILURE() << "read: " << c.Name;
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Unable to open file %1.").arg(d.FSelectedFile)) << c.Name;
    }
    EXPECT_EQ(d.FIntervals, (QStringList{"0", "15"})) << c.Name;
    EXPECT_EQ(d.CBAddTill->count(), 2) << c.Name;
  }
  d.FSelectedFile = Folder.filePath(QStringLiteral("missing.txt"));
  EXPECT_THROW(d.LoadAndSetIntervals(), EQuarloError);
  EXPECT_EQ(d.FIntervals.size(), 2);
}

TEST_F(MesEditAddRecords, TheFileButtonLoadsTheChosenFile) {
  TDlgAddRecords d;
  Prepare(d);
  EXPECT_FALSE(d.ButtonOK->isEnabled());
  // No answer has been set for the file dialog yet, which counts as cancelled.
  d.BTFile->click();  // cancelled
  EXPECT_TRUE(d.FSelectedFile.isEmpty());
  EXPECT_EQ(Env.Messages.Filters.value(0), QStringLiteral("Time interval file (<Minutes>;<Name>) (*.TXT)|*.TXT"));
  Env.Messages.FileAnswer = File(QStringLiteral("chosen.txt"), "0;S\n5;T\n");
  d.BTFile->click();
  EXPECT_EQ(d.FSelectedFile, Env.Messages.FileAnswer);
  EXPECT_EQ(d.FIntervals, (QStringList{"0", "5"}));
  EXPECT_TRUE(d.ButtonOK->isEnabled());
  // A damaged choice is reported and changes nothing.
  Env.Messages.FileAnswer = File(QStringLiteral("bad.txt"), QByteArray("0;A\x01\n"));
  // Here the error does not reach the caller: the button turns it into a message and goes back to
  // the file chosen before, so the path and the intervals still belong together.
  d.BTFile->click();
  EXPECT_EQ(d.FIntervals, (QStringList{"0", "5"}));
  EXPECT_TRUE(d.FSelectedFile.endsWith(QStringLiteral("chosen.txt")));
  ASSERT_EQ(Env.Messages.Texts.size(), 1);
  EXPECT_EQ(Env.Messages.Captions.first(), QStringLiteral("Quarlo-Analyse: error"));
}

TEST_F(MesEditAddRecords, KeyboardAndPicture) {
  const QString file = File(QStringLiteral("intervals.txt"), "0;Start\n15;A\n60;C\n");
  TDlgAddRecords d;
  Prepare(d, false, file);
  Start(d, "01.03.2026", "10:00");
  d.show();
  ExpectEveryControlReachable(d);
  ExpectTabOrder(d, {d.EDDate, d.EDTime, d.BTFile, d.CBAddTill, d.LVParams, d.EDDefault, d.ButtonHelp, d.ButtonOK,
                     d.ButtonCancel});
  // The path need not exist, since the file is not read again. It is only long enough for the
  // label to be shortened, which must keep the end with the file name.
  d.FSelectedFile = QStringLiteral("/home/user/measurements/2026/intervals/hourly_steps.txt");
  d.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(d.LBFile->text().contains(QStringLiteral("..."))) << d.LBFile->text().toStdString();
  EXPECT_TRUE(d.LBFile->text().endsWith(QStringLiteral("intervals/hourly_steps.txt"))) << d.LBFile->text().toStdString();
  EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("DlgAddRecords")).isEmpty());
  // Only the first interval is chosen, so Enter adds exactly one record. Escape in the second
  // dialog must leave that count alone.
  d.CBAddTill->setCurrentIndex(0);
  EXPECT_EQ(PressKey(d, Qt::Key_Return), QDialog::Accepted);
  EXPECT_EQ(Table->RecordCount(), 1);
  TDlgAddRecords cancelled;
  Prepare(cancelled, false, file);
  cancelled.show();
  EXPECT_EQ(PressKey(cancelled, Qt::Key_Escape), QDialog::Rejected);
  EXPECT_EQ(Table->RecordCount(), 1);
}

// These tests need only a table of records; the dialog reads it when the collect button is
// pressed. Table is declared after Env and so is created within the environment.
class MesEditCompact : public ::testing::Test {
 protected:
  void Add(const char* AId, const char* AName, const char* ADate, const char* ATime) {
    TGClass_Record* r = Table->AppendRecord();
    // Fields 2 to 5 are the number, the name, the date and the time of the sample, in the order
    // laid down by NewRecordTable.
    r->SetValue(2, QString::fromLatin1(AId));
    r->SetValue(3, QString::fromLatin1(AName));
    r->SetValue(4, QString::fromLatin1(ADate));
    r->SetValue(5, QString::fromLatin1(ATime));
  }
  TMesEditTestEnvironment Env;
  TQuarloPtr<TGClass_Table> Table = NewRecordTable();
};

TEST_F(MesEditCompact, RecordsAtOneTimeFormAGroup) {
  Add("11", "S1", "01.03.2026", "10:00");
  Add("12", "S2", "01.03.2026", "10:00");
  Add("13", "S1", "01.03.2026", "10:00");
  Add("14", "S1", "01.03.2026", "11:00");
  TFrmCompact d;
  d.DataTable = Table.get();
  EXPECT_FALSE(d.ButtonOK->isEnabled());
  EXPECT_FALSE(d.BTDelete->isEnabled());
  d.BTCollect->click();
  // Three records share 10:00 and their numbers are joined with "|". Record 14 stands alone at
  // 11:00 and forms no group.
  EXPECT_EQ(d.MultiList, QStringList{QStringLiteral("11|12|13")});
  ASSERT_EQ(d.LBGroups->count(), 1);
  // The entry is built from name, time stamp and count. Without the option the name is empty,
  // which leaves the blank in front.
  EXPECT_EQ(d.LBGroups->item(0)->text(), QStringLiteral(" 01.03.2026 10:00\t(3)"));
  EXPECT_TRUE(d.ButtonOK->isEnabled());
  // With the sample name only equal names are grouped.
  d.CBWithName->setChecked(true);
  d.BTCollect->click();
  // Record 12 has the same time but the name S2. It drops out, and being alone it forms no group
  // of its own.
  EXPECT_EQ(d.MultiList, QStringList{QStringLiteral("11|13")});
  EXPECT_EQ(d.LBGroups->item(0)->text(), QStringLiteral("S1 01.03.2026 10:00\t(2)"));
  // Deleting the only group leaves OK disabled.
  d.LBGroups->setCurrentRow(0);
  EXPECT_TRUE(d.BTDelete->isEnabled());
  d.BTDelete->click();
  EXPECT_TRUE(d.MultiList.isEmpty());
  EXPECT_FALSE(d.ButtonOK->isEnabled());
  EXPECT_FALSE(d.BTDelete->isEnabled());
  EXPECT_TRUE(Env.Messages.Texts.isEmpty());
  // Nothing to combine: 8819.
  Table->ClearRecords();
  d.BTCollect->click();
  ASSERT_EQ(Env.Messages.Texts.size(), 1);
  EXPECT_EQ(Flat(Env.Messages.Texts.first()), Flat(ResStr(8819)));
  EXPECT_EQ(Env.Messages.Captions.first(), QStringLiteral("Combine data sets"));
}

TEST_F(MesEditCompact, KeyboardAndPicture) {
  Add("11", "S1", "01.03.2026", "10:00");
  Add("12", "S1", "01.03.2026", "10:00");
  Add("13", "S2", "02.03.2026", "08:30");
  Add("14", "S2", "02.03.2026", "08:30");
  TFrmCompact d;
  d.DataTable = Table.get();
  d.show();
  d.CBWithName->setChecked(true);
  d.BTCollect->click();
  // A group has to be selected, or BTDelete is disabled and would be missing from the tab order.
  d.LBGroups->setCurrentRow(1);
  ExpectEveryControlReachable(d);
  ExpectTabOrder(d, {d.CBWithName, d.BTCollect, d.LBGroups, d.BTDelete, d.ButtonHelp, d.ButtonOK, d.ButtonCancel});
  EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("FrmCompact")).isEmpty());
  EXPECT_EQ(PressKey(d, Qt::Key_Return), QDialog::Accepted);
  EXPECT_EQ(d.MultiList.size(), 2);
}

// Checks first that Enter is held back while no point is chosen, then the chosen row and the copy
// option after OK, and last the sample entries shown in help mode.
TEST(MesEditMesPointLink, OKWaitsForAPointAndMoveIsTheDefault) {
  TMesEditTestEnvironment env;
  TDlg_MesEdit_MesPointLink d;
  d.LBMesPoints->addItems({QStringLiteral("B1 / GWM 001"), QStringLiteral("B2 / GWM 001")});
  d.show();
  EXPECT_FALSE(d.ButtonOK->isEnabled());
  EXPECT_TRUE(d.MoveChosen());
  ExpectEveryControlReachable(d);
  // OK is missing from the order because it is still disabled, and RBCopy because Tab stops only
  // at the checked button of the group.
  ExpectTabOrder(d, {d.LBMesPoints, d.RBMove, d.ButtonHelp, d.ButtonCancel});
  EXPECT_EQ(PressKey(d, Qt::Key_Return), 0);  // OK disabled: Enter does nothing
  EXPECT_TRUE(d.isVisible());
  d.LBMesPoints->setCurrentRow(1);
  EXPECT_TRUE(d.ButtonOK->isEnabled());
  d.RBCopy->setChecked(true);
  EXPECT_EQ(PressKey(d, Qt::Key_Return), QDialog::Accepted);
  EXPECT_EQ(d.ChosenIndex(), 1);
  EXPECT_FALSE(d.MoveChosen());

  TDlg_MesEdit_MesPointLink help;
  help.SetHelpCtrlClassMode(true);
  // The help mode fills the list by itself, so this dialog has two entries although the test added
  // none.
  ASSERT_EQ(help.LBMesPoints->count(), 2);
  EXPECT_EQ(help.LBMesPoints->item(1)->text(), QStringLiteral("Measurement point 2"));
  help.show();
  EXPECT_FALSE(SaveTestPicture(help, QStringLiteral("Dlg_MesEdit_MesPointLink")).isEmpty());
  EXPECT_EQ(PressKey(help, Qt::Key_Escape), QDialog::Rejected);
}

}  // namespace
