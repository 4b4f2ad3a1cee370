/*
 * Adds measurement records at stepped times, gathers records of equal time into groups, and offers
 * a list of entries with a choice between move and copy. The first dialog reads an interval file
 * into lines, turns these into the entries of a drop-down list and, on OK, appends one record for
 * each entry up to the chosen one. It is the one dialog here that writes to the table; the other
 * two leave their result in MultiList or behind ChosenIndex and MoveChosen. Two pairs of lists are
 * matched by index alone and must change together: FIntervals with CBAddTill, and MultiList with
 * LBGroups.
 */
#include "gui/exchange/Dlg_MesEdit_Records.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StoredDates.h"
#include "base/StringList.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloHelp.h"

namespace {
constexpr quint16 QX_Explanation = 7767, QX_Date = 6161, QX_Time = 6167, QX_Start = 7764, QX_AddTill = 7765,
                  QX_Default = 7766, QX_NoFile = 7768, QX_FileFilter = 7763, QX_AnalyseError = 6037,
                  QX_UnableToOpenFile = 1686, QX_CompactCaption = 7404, QX_CompactExplanation = 7405,
                  QX_WithName = 7406, QX_Collect = 7407, QX_NoGroups = 8819, QX_LinkCaption = 8812,
                  QX_LinkExplanation = 8813, QX_Move = 2967, QX_Copy = 6403, QX_MesPoint = 6681, QX_OK = 1651,
                  QX_Cancel = 1652, QX_Help = 2684;
// ReadRegistry and WriteRegistry share this key and section; changing either constant makes the
// dialog forget the values already stored.
const QString kSettingsKey = QStringLiteral("ChildWindows");
const QString kSettingsSection = QStringLiteral("MesEditAddRecords");
constexpr int kFieldRole = Qt::UserRole + 1;

// Ends every refusal in ReadIntervalFileLines with the same error, which ButtonFileClick catches
// as EQuarloError. As it never returns, the checks need no return of their own.
[[noreturn]] void FileError(const QString& AFileName) {
  throw EQuarloError::CreateResFmt(QX_UnableToOpenFile, {AFileName}, EC_IOError);
}

// The buttons of a dialog: help on the left, OK (default) and Cancel on the right.
QHBoxLayout* DialogButtons(QWidget* AOwner, TQuarloButton*& AOK, TQuarloButton*& ACancel, TQuarloButton*& AHelp) {
  auto* buttons = new QHBoxLayout;
  AHelp = new TQuarloButton(AOwner);
  AHelp->setText(ResStr(QX_Help));
  // Help and Cancel give up auto-default, so that Enter still means OK when one of the
  // neighbouring buttons would otherwise take over the default role.
  AHelp->setAutoDefault(false);
  buttons->addWidget(AHelp);
  buttons->addStretch(1);
  AOK = new TQuarloButton(AOwner);
  AOK->setText(ResStr(QX_OK));
  AOK->setDefault(true);
  ACancel = new TQuarloButton(AOwner);
  ACancel->setText(ResStr(QX_Cancel));
  ACancel->setAutoDefault(false);
  buttons->addWidget(AOK);
  buttons->addWidget(ACancel);
  return buttons;
}

// True at the first character below 0x20 other than tab, CR, LF and 0x1A. The caller takes such a
// character as a sign that the file is not plain text.
bool IsControlText(const QString& AText) {
  for (QChar c : AText)
    if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n' && c != QChar(0x1A)) return true;
  return false;
}
}  // namespace

// Reads the whole file, picks the decoding by its byte order mark and returns the lines without
// their line ends. Any breach of a limit or failed decoding raises, so the caller gets either all
// lines or none. An empty file gives an empty list.
QStringList ReadIntervalFileLines(const QString& AFileName) {
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly)) FileError(AFileName);
  // Never more than the limit is read, whatever the file claims to hold.
  const QByteArray bytes = file.read(MaxIntervalFileBytes + 1);
  // One byte more than allowed was asked for, so a file of exactly MaxIntervalFileBytes passes and
  // a longer one shows by its size without being read to the end.
  if (file.error() != QFileDevice::NoError || bytes.size() > MaxIntervalFileBytes) FileError(AFileName);
  QString text;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder(bytes.mid(3));
    // The decoder runs when its result is assigned to the text, so its error state means something
    // only after that line.
    if (decoder.hasError()) FileError(AFileName);
  } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    // UTF-16 uses units of two bytes; an odd length means that the last unit is cut off.
    if (bytes.size() % 2 != 0) FileError(AFileName);
    QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless);
    text = decoder(bytes.mid(2));
    if (decoder.hasError()) FileError(AFileName);
  } else {
    // Without a mark the bytes are read in the system code page. A zero byte does not occur in
    // such text, but does in binary data and in unmarked UTF-16 with Latin letters.
    if (bytes.contains('\0')) FileError(AFileName);
    TStringList list;
    list.LoadFromBytes(bytes, TTextFileEncoding::SystemCodePage);
    text = list.Text();
  }
  if (IsControlText(text)) FileError(AFileName);
  // CR LF has to be replaced before the single CR, or each Windows line end would become two
  // breaks. For example, "a\r\nb\rc" gives the three lines a, b and c.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  QStringList lines = text.split(u'\n');
  // A closing line break leaves one empty piece after the split, which is not a line: "a\nb\n"
  // counts as two. Just one is dropped, so further blank lines at the end still count towards the
  // limit.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  if (lines.size() > MaxIntervalFileLines) FileError(AFileName);
  for (const QString& line : lines)
    if (line.size() > MaxIntervalLineLength) FileError(AFileName);
  return lines;
}

// ---------------------------------------------------------------------------------------
// TDlgAddRecords

TDlgAddRecords::TDlgAddRecords(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgAddRecords"));
  setMinimumWidth(420);
  FOwnFieldDefs = TGClass_FieldDefs::CreateRoot();
  // FFieldDefs only points into the list that FOwnFieldDefs holds, so there is a list to read from
  // the start.
  FFieldDefs = FOwnFieldDefs.get();
  auto* layout = new QVBoxLayout(this);
  LBExplanation = new QLabel(ResStr(QX_Explanation), this);
  LBExplanation->setWordWrap(true);
  layout->addWidget(LBExplanation);
  auto* grid = new QGridLayout;
  LBStart = new QLabel(ResStrColon(QX_Start), this);
  grid->addWidget(LBStart, 0, 0, 1, 4);
  LBDate = new QLabel(ResStrColon(QX_Date), this);
  EDDate = new QDateEdit(this);
  EDDate->setCalendarPopup(true);
  EDDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  LBDate->setBuddy(EDDate);
  LBTime = new QLabel(ResStrColon(QX_Time), this);
  EDTime = new QTimeEdit(this);
  EDTime->setDisplayFormat(QStringLiteral("HH:mm"));
  LBTime->setBuddy(EDTime);
  grid->addWidget(LBDate, 1, 0);
  grid->addWidget(EDDate, 1, 1);
  grid->addWidget(LBTime, 1, 2);
  grid->addWidget(EDTime, 1, 3);
  BTFile = new TQuarloSpeedButton(this);
  BTFile->SetImageIndex(643);
  BTFile->setFocusPolicy(Qt::StrongFocus);
  LBFile = new QLabel(this);
  grid->addWidget(BTFile, 2, 0);
  grid->addWidget(LBFile, 2, 1, 1, 3);
  LBAddTill = new QLabel(ResStrColon(QX_AddTill), this);
  CBAddTill = new TQuarloCBDropDownList(this);
  LBAddTill->setBuddy(CBAddTill);
  grid->addWidget(LBAddTill, 3, 0);
  grid->addWidget(CBAddTill, 3, 1, 1, 3);
  layout->addLayout(grid);
  LVParams = new QTreeWidget(this);
  LVParams->setColumnCount(2);
  LVParams->setHeaderHidden(true);
  LVParams->setRootIsDecorated(false);
  LVParams->setSelectionBehavior(QAbstractItemView::SelectRows);
  LVParams->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LVParams->setColumnWidth(0, 220);
  LVParams->setMinimumHeight(120);
  layout->addWidget(LVParams, 1);
  auto* def = new QHBoxLayout;
  LBDefault = new QLabel(ResStrColon(QX_Default), this);
  EDDefault = new TQuarloEdit(this);
  LBDefault->setBuddy(EDDefault);
  def->addWidget(LBDefault);
  def->addWidget(EDDefault, 1);
  layout->addLayout(def);
  layout->addLayout(DialogButtons(this, ButtonOK, ButtonCancel, ButtonHelp));

  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &TDlgAddRecords::ButtonOKClick);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &TDlgAddRecords::ButtonCancelClick);
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { RequestHelpTopic(GetHelpID()); });
  QuarloConnect(BTFile, &QToolButton::clicked, this, &TDlgAddRecords::ButtonFileClick);
  // Leaving a row is allowed only when its default passes the check. Otherwise the selection is
  // put back with signals blocked, as the handler would else be called again for the way back. A
  // null current item, as after clearing the list, is ignored.
  QuarloConnect(LVParams, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* ACurrent, QTreeWidgetItem* APrevious) {
    if (FInInit || !ACurrent || ACurrent == APrevious) return;
    if (APrevious && !CanLeaveRow(APrevious)) {
      const QSignalBlocker block(LVParams);
      LVParams->setCurrentItem(APrevious);
      return;
    }
    // The edit is loaded while FSelParam still names the old row. This is harmless because
    // textEdited reports typing only, not setText; with textChanged the new row's default would be
    // written into the old row.
    EDDefault->setText(ACurrent->text(1));
    FSelParam = ACurrent->text(0);
  });
  // The edit writes into the default of the row being edited.
  QuarloConnect(EDDefault, &QLineEdit::textEdited, this, [this](const QString& AText) {
    if (FInInit) return;
    if (QTreeWidgetItem* row = SelParamRow()) row->setText(1, AText);
  });
  SetSelectedFileCaption();
  SetStatus();
}

TDlgAddRecords::~TDlgAddRecords() = default;

// The row carries a plain pointer and does not own the field definition, so the list behind
// FFieldDefs must live as long as the rows do.
TGClass_FieldDef* TDlgAddRecords::FieldOf(QTreeWidgetItem* ARow) const {
  return ARow ? static_cast<TGClass_FieldDef*>(ARow->data(0, kFieldRole).value<void*>()) : nullptr;
}

// Finds the edited row by its label in the first column. With two fields of the same label the
// first one is returned, and null when no label matches.
QTreeWidgetItem* TDlgAddRecords::SelParamRow() const {
  for (int i = 0; i < LVParams->topLevelItemCount(); ++i)
    if (LVParams->topLevelItem(i)->text(0) == FSelParam) return LVParams->topLevelItem(i);
  return nullptr;
}

void TDlgAddRecords::SetDatTyp2ListView() {
  LVParams->clear();
  if (!FFieldDefs) return;
  for (int i = 0; i < FFieldDefs->Count(); ++i) {
    TGClass_FieldDef* f = FFieldDefs->Field(i);
    auto* row = new QTreeWidgetItem(LVParams);
    row->setText(0, f->Field_Long());
    row->setData(0, kFieldRole, QVariant::fromValue<void*>(f));
  }
  if (LVParams->topLevelItemCount() > 0) {
    // With signals blocked the selection handler does not run, so FSelParam must be set here by
    // hand to keep it in step with the current row.
    const QSignalBlocker block(LVParams);
    LVParams->setCurrentItem(LVParams->topLevelItem(0));
    FSelParam = LVParams->topLevelItem(0)->text(0);
  }
}

// Restores the inputs of the last use. The time is looked at only when a date was stored. Only the
// path of the interval file is taken over; its entries appear after LoadAndSetIntervals.
void TDlgAddRecords::ReadRegistry() {
  const QString date = RegReadString(kSettingsKey, kSettingsSection, QStringLiteral("StartDate"), QString());
  if (!date.isEmpty()) {
    EDDate->setDate(DateTimeToQDateTime(StoredDateToDate(date)).date());
    const QString time = RegReadString(kSettingsKey, kSettingsSection, QStringLiteral("StartTime"), QString());
    if (!time.isEmpty()) EDTime->setTime(QTime::fromString(time, QStringLiteral("HH:mm")));
  }
  const QString file = RegReadString(kSettingsKey, kSettingsSection, QStringLiteral("IntervalFile"), QString());
  // A stored file that has since been moved or deleted counts as no file, so LoadAndSetIntervals
  // then returns at once.
  FSelectedFile = !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
  SetSelectedFileCaption();
}

void TDlgAddRecords::WriteRegistry() {
  const QDate date = EDDate->date();
  RegWriteString(kSettingsKey, kSettingsSection, QStringLiteral("StartDate"),
                 date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString());
  RegWriteString(kSettingsKey, kSettingsSection, QStringLiteral("StartTime"), EDTime->text());
  RegWriteString(kSettingsKey, kSettingsSection, QStringLiteral("IntervalFile"), FSelectedFile);
}

void TDlgAddRecords::LoadAndSetIntervals() {
  if (FSelectedFile.isEmpty()) return;
  const QStringList lines = ReadIntervalFileLines(FSelectedFile);  // raises before anything changes
  SetIntervals(lines);
  // The last entry is preselected, so OK covers all intervals unless the user picks an earlier
  // one. Without entries the index becomes -1. The OK button is not updated here; that takes a
  // call of SetStatus.
  CBAddTill->setCurrentIndex(CBAddTill->count() - 1);
}

// Each usable line has the form minutes;name, and a third part is ignored: "90;second sample;x"
// gives 90 and "second sample". Lines without a semicolon, with an empty part, with minutes that
// are no whole number or with -1 are passed over without a message.
void TDlgAddRecords::SetIntervals(const QStringList& ALines) {
  FIntervals.clear();
  CBAddTill->clear();
  for (const QString& line : ALines) {
    const QString minutes = line.section(u';', 0, 0);
    const QString name = line.section(u';', 1, 1);
    if (!line.contains(u';') || minutes.isEmpty() || name.isEmpty()) continue;
    bool ok = false;
    const int value = minutes.toInt(&ok);
    if (!ok || value == -1) continue;
    // Both lists grow in the same step, after all checks, so entry i of the drop-down list always
    // belongs to FIntervals[i].
    FIntervals << minutes;
    CBAddTill->addItem(name);
  }
}

void TDlgAddRecords::SetStatus() { ButtonOK->setEnabled(CBAddTill->count() > 0); }

void TDlgAddRecords::SetSelectedFileCaption() {
  LBFile->setText(FSelectedFile.isEmpty() ? u'<' + ResStr(QX_NoFile) + u'>' : ShortenPath(FSelectedFile, 40));
}

void TDlgAddRecords::ButtonFileClick() {
  TFileDialogRequest request;
  request.Filters << ResStr(QX_FileFilter) + QStringLiteral(" (*.TXT)|*.TXT");
  if (QuarloDialogs().OpenFileName(request)) {
    const QString previous = FSelectedFile;
    // LoadAndSetIntervals reads the path from FSelectedFile, so the new name is set before the
    // load and taken back if the load fails.
    FSelectedFile = request.FileName;
    try {
      LoadAndSetIntervals();
    } catch (const EQuarloError& e) {
      FSelectedFile = previous;  // the intervals are still those of the earlier file
      ShowMessageText(e.Message(), ResStr(QX_AnalyseError), mtError);
    }
    SetSelectedFileCaption();
  }
  SetStatus();
}

// Checks the text in the edit, not the one in the row, so ARow has to be the row being edited. An
// empty text means no default and passes, as does a row without a field.
bool TDlgAddRecords::CheckDefault(QTreeWidgetItem* ARow, QString& AMessage) const {
  TGClass_FieldDef* field = FieldOf(ARow);
  const QString text = EDDefault->text();
  if (!field || text.isEmpty()) return true;
  return field->CheckValue(text, AMessage);
}

// Decides whether the selection may move on. While the dialog is being set up or cancelled nothing
// is checked, so a wrong default cannot hold up the closing.
bool TDlgAddRecords::CanLeaveRow(QTreeWidgetItem* ARow) {
  if (FInInit || FCancel) return true;
  if (EDDefault->text().isEmpty()) return true;
  if (!ARow || ARow->text(0) != FSelParam) return true;
  QString message;
  if (CheckDefault(ARow, message)) {
    FError = false;
    return true;
  }
  EDDefault->setFocus();
  // FError makes the message appear at every other refusal: the first one shows it, the next one
  // keeps the row silently and clears the flag. A default that passes clears it too.
  if (!FError) {
    ShowMessageText(message, ResStr(QX_AnalyseError), mtWarning);
    FError = true;
  } else {
    FError = false;
  }
  return false;
}

// Copies the non-empty defaults into the record. Fields are matched by name, since a row's
// position in the list need not be the field's index in the table; a field the table lacks is
// skipped. FTabData must be set, which ButtonOKClick checks first.
void TDlgAddRecords::WriteDefaults(TGClass_Record* ARecord) const {
  TGClass_FieldDefs* target = FTabData->TableStructure()->FieldDefs();
  const QChar separator = FormatSettings().DecimalSeparator;
  for (int i = 0; i < LVParams->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = LVParams->topLevelItem(i);
    QString value = row->text(1);
    TGClass_FieldDef* field = FieldOf(row);
    if (value.isEmpty() || !field) continue;
    const int index = target->FindFieldIndex(field->Field_Name());
    if (index < 0) continue;
    // Numeric fields are stored with a point whatever the user's format: with a comma as decimal
    // separator, "1,5" becomes "1.5". Other types keep their text as typed.
    if (target->Field(index)->Field_Type() == QStringLiteral("N")) value.replace(separator, u'.');
    ARecord->SetValue(index, value);
  }
}

// All checks come before the first AppendRecord, so a refused default leaves the table as it was
// and the dialog open.
void TDlgAddRecords::ButtonOKClick() {
  QTreeWidgetItem* selected = LVParams->currentItem();
  QString message;
  if (selected && !CheckDefault(selected, message)) {
    ShowMessageText(message, ResStr(QX_AnalyseError), mtWarning);
    EDDefault->setFocus();
    return;
  }
  // WriteDefaults reads the rows and not the edit, so the text just checked has to be in its row
  // first.
  if (selected && selected->text(0) == FSelParam) selected->setText(1, EDDefault->text());
  if (!EDDate->date().isValid() || !EDTime->time().isValid()) return;
  FStartDate = QDateTimeToDateTime(QDateTime(EDDate->date(), QTime(0, 0)));
  FStartTime = EDTime->time().toString(QStringLiteral("HH:mm"));
  if (FTabData) {
    const int invidIndex = FTabData->FindFieldIndex(QStringLiteral("INVID"));
    const int nameIndex = FTabData->FindFieldIndex(QStringLiteral("SMPNAME"));
    const TDateTime start = FStartDate + StoredTextToTime(FStartTime);
    const int last = CBAddTill->currentIndex();
    // Every interval up to and including the chosen entry gets a record: choosing the third entry
    // adds three.
    for (int i = 0; i <= last && i < FIntervals.size(); ++i) {
      // A TDateTime counts in days, so minutes are turned into a fraction of a day. With a start
      // at 08:00 and an interval of 90, 90 * 60 / 86400 = 0.0625 day, which gives 09:30. Each
      // interval counts from the start, not from the record before.
      const TDateTime stamp = start + FIntervals.at(i).toInt() * 60.0 / 86400.0;
      TGClass_Record* record = FTabData->AppendRecord();
      if (invidIndex >= 0) record->SetValue(invidIndex, FInvID);
      record->MES_SetINVTYPEFromID();
      if (nameIndex >= 0) record->SetValue(nameIndex, CBAddTill->itemText(i));
      if (DataType) DataType->EDIT_SetRecordTimeStamp(record, stamp);
      // The defaults come last, so a default given for a field filled above, such as SMPNAME,
      // replaces that value.
      WriteDefaults(record);
    }
  }
  accept();
}

void TDlgAddRecords::ButtonCancelClick() { reject(); }

// Esc and the window's close button arrive here as well as Cancel, so the flag is set for each of
// them, and before the base class closes the dialog.
void TDlgAddRecords::reject() {
  FCancel = true;
  TQuarloDlgForm::reject();
}

// ---------------------------------------------------------------------------------------
// TFrmCompact

TFrmCompact::TFrmCompact(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("FrmCompact"));
  setWindowTitle(ResStr(QX_CompactCaption));
  auto* layout = new QVBoxLayout(this);
  LBExplanation = new QLabel(ResStr(QX_CompactExplanation), this);
  LBExplanation->setWordWrap(true);
  layout->addWidget(LBExplanation);
  auto* top = new QHBoxLayout;
  CBWithName = new TQuarloCheckBox(this);
  CBWithName->setText(ResStr(QX_WithName));
  BTCollect = new TQuarloButton(this);
  BTCollect->setText(ResStr(QX_Collect));
  BTCollect->setAutoDefault(false);
  top->addWidget(CBWithName);
  top->addStretch(1);
  top->addWidget(BTCollect);
  layout->addLayout(top);
  auto* list = new QHBoxLayout;
  LBGroups = new QListWidget(this);
  LBGroups->setMinimumHeight(120);
  BTDelete = new TQuarloSpeedButton(this);
  BTDelete->SetImageIndex(93);
  BTDelete->setFocusPolicy(Qt::StrongFocus);
  list->addWidget(LBGroups, 1);
  list->addWidget(BTDelete, 0, Qt::AlignTop);
  layout->addLayout(list, 1);
  layout->addLayout(DialogButtons(this, ButtonOK, ButtonCancel, ButtonHelp));
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { RequestHelpTopic(GetHelpID()); });
  QuarloConnect(BTCollect, &QPushButton::clicked, this, &TFrmCompact::CollectGroups);
  QuarloConnect(BTDelete, &QToolButton::clicked, this, &TFrmCompact::DeleteSelectedGroup);
  QuarloConnect(LBGroups, &QListWidget::currentRowChanged, this, &TFrmCompact::UpdateButtons);
  UpdateButtons();
}

// Puts records of the same date and time, and with the box ticked also of the same name, into one
// group. Each entry of MultiList holds the SMPID values joined by a bar, the earliest record
// first. Records without a partner are left out. A new run starts afresh and brings back groups
// deleted before.
void TFrmCompact::CollectGroups() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LBGroups->setUpdatesEnabled(false);
  MultiList.clear();
  LBGroups->clear();
  const bool withName = CBWithName->isChecked();
  if (DataTable) {
    const int id = DataTable->FindFieldIndex(QStringLiteral("SMPID"));
    const int name = DataTable->FindFieldIndex(QStringLiteral("SMPNAME"));
    const int date = DataTable->FindFieldIndex(QStringLiteral("SMPDATE"));
    const int time = DataTable->FindFieldIndex(QStringLiteral("SMPTIME"));
    // A column the table lacks reads as empty text, so it is equal in all records and does not
    // separate them.
    auto value = [](TGClass_Record* ARecord, int AIndex) { return AIndex < 0 ? QString() : ARecord->GetValue(AIndex); };
    auto timeOf = [&](TGClass_Record* ARecord) { return value(ARecord, date) + u'\t' + value(ARecord, time); };
    for (int r = 0; r < DataTable->RecordCount(); ++r) {
      TGClass_Record* record = DataTable->GetRecord(r);
      const QString when = timeOf(record);
      TGClass_Record* earlier = nullptr;
      // The search starts at the first record each time, so all members of a group find the same
      // earliest one. For the ids 7, 8 and 9 at one time, 8 opens "7|8" and 9 extends it to
      // "7|8|9".
      for (int e = 0; e < r && !earlier; ++e) {
        TGClass_Record* candidate = DataTable->GetRecord(e);
        if (timeOf(candidate) != when) continue;
        if (withName && value(candidate, name) != value(record, name)) continue;
        earlier = candidate;
      }
      if (!earlier) continue;
      // The bar belongs to the search text; without it id 1 would also match a group that begins
      // with 12.
      const QString first = value(earlier, id) + u'|';
      qsizetype entry = -1;
      for (qsizetype m = 0; m < MultiList.size() && entry < 0; ++m)
        if (MultiList.at(m).startsWith(first)) entry = m;
      if (entry >= 0) {
        MultiList[entry] += u'|' + value(record, id);
      } else {
        MultiList << first + value(record, id);
        LBGroups->addItem((withName ? value(record, name) : QString()) + u' ' + value(record, date) + u' ' +
                          value(record, time));
      }
    }
    // The sizes are added only now, as a group can grow until the last record has been seen.
    // "7|8|9" has two bars and so shows (3).
    for (int i = 0; i < LBGroups->count(); ++i)
      LBGroups->item(i)->setText(LBGroups->item(i)->text() + QStringLiteral("\t(") +
                                 QString::number(MultiList.at(i).count(u'|') + 1) + u')');
  }
  LBGroups->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  // The message waits until the normal cursor is back, as the user has to click it away.
  if (MultiList.isEmpty()) ShowMessageRes(QX_NoGroups, QX_CompactCaption, mtInformation);
  UpdateButtons();
}

// Takes the group out of both lists at the same index, so that the rest stay matched. The records
// themselves are not touched.
void TFrmCompact::DeleteSelectedGroup() {
  const int row = LBGroups->currentRow();
  if (row < 0 || row >= MultiList.size()) return;
  MultiList.removeAt(row);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete LBGroups->takeItem(row);
  UpdateButtons();
}

void TFrmCompact::UpdateButtons() {
  BTDelete->setEnabled(LBGroups->currentRow() >= 0);
  ButtonOK->setEnabled(LBGroups->count() > 0);
}

// ---------------------------------------------------------------------------------------
// TDlg_MesEdit_MesPointLink

TDlg_MesEdit_MesPointLink::TDlg_MesEdit_MesPointLink(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("Dlg_MesEdit_MesPointLink"));
  setWindowTitle(ResStr(QX_LinkCaption));
  auto* layout = new QVBoxLayout(this);
  LBExplanation = new QLabel(ResStr(QX_LinkExplanation), this);
  LBExplanation->setWordWrap(true);
  layout->addWidget(LBExplanation);
  LBMesPoints = new QListWidget(this);
  layout->addWidget(LBMesPoints, 1);
  RBMove = new QRadioButton(ResStr(QX_Move), this);
  RBCopy = new QRadioButton(ResStr(QX_Copy), this);
  // The two radio buttons share a parent and therefore exclude each other. With one set from the
  // start, MoveChosen is always a clear answer, and false means copy.
  RBMove->setChecked(true);
  auto* options = new QHBoxLayout;
  options->addWidget(RBMove);
  options->addWidget(RBCopy);
  options->addStretch(1);
  layout->addLayout(options);
  layout->addLayout(DialogButtons(this, ButtonOK, ButtonCancel, ButtonHelp));
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { RequestHelpTopic(GetHelpID()); });
  QuarloConnect(LBMesPoints, &QListWidget::currentRowChanged, this, &TDlg_MesEdit_MesPointLink::UpdateButtons);
  // On a mouse press the current row can change before the row is selected, so the state is
  // checked again once the click is complete.
  QuarloConnect(LBMesPoints, &QListWidget::itemClicked, this, &TDlg_MesEdit_MesPointLink::UpdateButtons);
  UpdateButtons();
}

// Gives -1 when no row is current. OK is enabled only with a current and selected row, so after
// accepting by that button the index is valid.
int TDlg_MesEdit_MesPointLink::ChosenIndex() const { return LBMesPoints->currentRow(); }
bool TDlg_MesEdit_MesPointLink::MoveChosen() const { return RBMove->isChecked(); }

void TDlg_MesEdit_MesPointLink::UpdateButtons() {
  ButtonOK->setEnabled(LBMesPoints->currentRow() >= 0 && LBMesPoints->currentItem() &&
                       LBMesPoints->currentItem()->isSelected());
}

// Replaces the entries with two numbered samples for the help picture. Switching the mode off does
// not bring the earlier entries back.
void TDlg_MesEdit_MesPointLink::SetHelpCtrlClassMode(bool AMode) {
  if (!AMode) return;
  LBMesPoints->clear();
  LBMesPoints->addItem(ResStr(QX_MesPoint) + QStringLiteral(" 1"));
  LBMesPoints->addItem(ResStr(QX_MesPoint) + QStringLiteral(" 2"));
}
