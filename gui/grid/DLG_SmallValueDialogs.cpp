/*
 * Four small modal dialogs let the user pick or type one value: a described entry from a table, a
 * text with dictionary lookup, a date, and a text that a callback checks. For each one an Execute
 * function builds the dialog on the stack, fills it from the caller's reference arguments, runs it
 * modally and writes back only after it was accepted. The text and date dialogs share a frameless
 * base that supplies border, label, buttons and key handling, and each places its own edit in it.
 * Filling has to precede the modal run, and in two dialogs the order of the filling steps matters
 * as well.
 */
#include "gui/grid/DLG_SmallValueDialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <algorithm>
#include <vector>

#include "base/Quarlo.Text.h"
#include "dictionaries/Quarlo.DictionaryQuery.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "gui/grid/DLG_SearchCodeDialog.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
constexpr int kObjectRole = Qt::UserRole + 1;
constexpr int kEditMaxLength = 1024;

TQuarloButton* DialogButton(QWidget* AParent, const QString& AName, quint16 ACaption, int X, int Y) {
  auto* b = FrameControl<TQuarloButton>(AParent, AName, X, Y, 80, 26);
  b->setText(ResStr(ACaption));
  return b;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Select a described entry

TDlgSelDesc::TDlgSelDesc(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgSelDesc"));
  setFixedSize(446, 330);
  DescView = FrameControl<QTableWidget>(this, QStringLiteral("DescView"), 8, 8, 430, 276);
  DescView->setColumnCount(2);
  // The two columns take 330 + 85 = 415 of the 430 pixels, which leaves 15 for the frame and a
  // scroll bar.
  DescView->setColumnWidth(0, 330);
  DescView->setColumnWidth(1, 85);
  DescView->horizontalHeader()->hide();
  DescView->verticalHeader()->hide();
  DescView->setShowGrid(true);
  DescView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DescView->setSelectionBehavior(QAbstractItemView::SelectRows);
  DescView->setSelectionMode(QAbstractItemView::SingleSelection);
  DescView->verticalHeader()->setDefaultSectionSize(20);
  ButtonOK = DialogButton(this, QStringLiteral("ButtonOK"), QX_OK, 270, 294);
  ButtonOK->setDefault(true);
  ButtonCancel = DialogButton(this, QStringLiteral("ButtonCancel"), QX_Cancel, 358, 294);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &TDlgSelDesc::ButtonOKClick);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The clicked row is selected first because ButtonOKClick reads its result from the selection.
  QuarloConnect(DescView, &QTableWidget::cellDoubleClicked, this, [this](int ARow) {
    DescView->selectRow(ARow);
    ButtonOKClick();
  });
}

// Splits each text into a caption before the first '[' and a descriptor inside the last bracket
// pair. "Colour [x] [AB]" has its first '[' at 7, its last at 11 and the closing bracket at 14, so
// the caption is "Colour" and mid(12, 2) gives "AB". Without a complete last pair the descriptor
// is empty; such a row is listed, but OK does not accept it.
void TDlgSelDesc::SetEntries(const TStringList& AList) {
  struct TRow {
    QString Caption, Desc;
    quintptr Object;
  };
  std::vector<TRow> rows;
  for (int i = 0; i < AList.Count(); ++i) {
    const QString s = AList[i];
    const qsizetype first = s.indexOf(u'[');
    const qsizetype open = s.lastIndexOf(u'[');
    const qsizetype close = open < 0 ? -1 : s.indexOf(u']', open);
    rows.push_back({TrimRight(first < 0 ? s : s.left(first)),
                    close < 0 ? QString() : s.mid(open + 1, close - open - 1),
                    reinterpret_cast<quintptr>(AList.Objects(i))});
  }
  // Sorted by the first column as read: letter case ignored.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TRow& a, const TRow& b) { return AnsiCompareText(a.Caption, b.Caption) < 0; });
  // With sorting on, the table could move a row as soon as its first cell is set, and the
  // descriptor would then land in another row.
  DescView->setSortingEnabled(false);
  DescView->setRowCount(int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    auto* c0 = new QTableWidgetItem(rows[i].Caption);
    c0->setData(kObjectRole, QVariant::fromValue(rows[i].Object));
    DescView->setItem(i, 0, c0);
    DescView->setItem(i, 1, new QTableWidgetItem(rows[i].Desc));
  }
}

// Preselects the row whose descriptor equals SelDesc exactly, letter case included; the first
// match wins, and without one row 0 is taken. It needs the rows and SelDesc in place, so it runs
// after both are set.
void TDlgSelDesc::FormShow() {
  if (DescView->rowCount() == 0) return;
  int row = 0;
  for (int i = 0; i < DescView->rowCount(); ++i)
    if (!SelDesc.isEmpty() && DescView->item(i, 1)->text() == SelDesc) {
      row = i;
      break;
    }
  DescView->setCurrentCell(row, 0);
  DescView->selectRow(row);
  DescView->scrollToItem(DescView->item(row, 0));
}

// Whole rows are selected, so any selected item gives the row, and the descriptor is read from its
// column 1. Empty when nothing is selected.
QString TDlgSelDesc::SelectedDescriptor() const {
  const QList<QTableWidgetItem*> selected = DescView->selectedItems();
  if (selected.isEmpty()) return QString();
  QTableWidgetItem* d = DescView->item(selected.first()->row(), 1);
  return d ? d->text() : QString();
}

// An empty descriptor keeps the dialog open, whether no row is selected or the row has none.
void TDlgSelDesc::ButtonOKClick() {
  SelDesc = SelectedDescriptor();
  if (!SelDesc.isEmpty()) accept();
}

// True means OK was pressed, even on the entry that was already set; AChanged tells whether the
// descriptor differs. After a cancel neither ADesc nor AChanged is written, so the caller must not
// read AChanged then.
bool ExecuteSelectDescDialog(const TStringList& AList, quint16 ACaption, QString& ADesc, bool& AChanged) {
  TDlgSelDesc dialog;
  dialog.setWindowTitle(ResStr(ACaption));
  dialog.SetEntries(AList);
  dialog.SelDesc = ADesc;
  dialog.MoveToParentCenter();
  dialog.FormShow();
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  AChanged = !SameText(dialog.SelDesc, ADesc);
  if (AChanged) ADesc = dialog.SelDesc;
  return true;
}

// ---------------------------------------------------------------------------------------
// The pop-up frame of the string and date dialogs

TQuarloValuePopupDialog::TQuarloValuePopupDialog(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(300, 104);
  BorderPanel = FrameControl<TQuarloPanel>(this, QStringLiteral("BorderPanel"), 0, 0, 300, 104);
  BorderPanel->setFrameShape(QFrame::Box);
  BorderPanel->setLineWidth(2);
  BorderPanel->setStyleSheet(QStringLiteral("#BorderPanel { border: 2px solid palette(highlight); }"));
  BV1 = FrameControl<TQuarloBevel>(BorderPanel, QStringLiteral("BV1"), 6, 6, 288, 58);
  BV1->setFrameShape(QFrame::StyledPanel);
  BV1->setFrameShadow(QFrame::Sunken);
  LB1 = FrameControl<TQuarloLabel>(BorderPanel, QStringLiteral("LB1"), 14, 12, 272, 18);
  PNButtons = FrameControl<TQuarloPanel>(BorderPanel, QStringLiteral("PNButtons"), 6, 68, 288, 30);
  ButtonOK = DialogButton(PNButtons, QStringLiteral("ButtonOK"), QX_OK, 116, 2);
  ButtonCancel = DialogButton(PNButtons, QStringLiteral("ButtonCancel"), QX_Cancel, 204, 2);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { OKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Coordinates are relative to BorderPanel. The edit starts below the label, which ends at y 30,
// and reaches x 286 and y 56, inside the bevel that ends at 294 and 64.
void TQuarloValuePopupDialog::PlaceEdit(QWidget* AEdit) {
  AEdit->setParent(BorderPanel);
  AEdit->setGeometry(14, 32, 272, 24);
}

// Receives the keys that the focused control leaves unhandled. Enter takes the same path as the OK
// button, so a check made in OKClick holds for the keyboard too.
void TQuarloValuePopupDialog::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
    case Qt::Key_Escape:
      reject();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      OKClick();
      return;
    default: TQuarloDlgForm::keyPressEvent(Event);
  }
}

// ---------------------------------------------------------------------------------------
// A text with a dictionary search

TFRM_Dlg_StringDict::TFRM_Dlg_StringDict(QWidget* AOwner) : TQuarloValuePopupDialog(AOwner) {
  setObjectName(QStringLiteral("FRM_Dlg_StringDict"));
  EDString = new TQuarloButtonEdit(BorderPanel);
  EDString->setObjectName(QStringLiteral("EDString"));
  EDString->SetButtonGlyph(btglyph_Dictionar);
  PlaceEdit(EDString);
  EDString->OnButtonClick = [this](QWidget*) { EDStringButtonClick(); };
}

// The helper carries text and selection into the search and brings the new ones back. If the
// dictionary is not available or no result is applied, the edit stays as it was.
void TFRM_Dlg_StringDict::EDStringButtonClick() {
  TGClass_Dictionary* dictionary = LoadedDictionaryByDescriptor(DictionaryDesc);
  if (!dictionary) return;
  TDictionaryQueryHelper helper;
  helper.EditText = EDString->text();
  // selectionStart() is -1 without a selection, so the cursor position stands in, with length 0.
  // With "B02" selected in "A01, B02" the start is 5 and the length 3.
  helper.EditSelStart = EDString->hasSelectedText() ? EDString->selectionStart() : EDString->cursorPosition();
  helper.EditSelLength = int(EDString->selectedText().size());
  helper.InpFldType = TVQC_Multi;
  if (!SearchDictionaryCode(dictionary, helper)) return;
  EDString->setText(helper.EditText);
  // Must follow setText, which clears the selection and moves the cursor to the end.
  EDString->setSelection(helper.EditSelStart, helper.EditSelLength);
}

// False covers both a cancel and an OK with unchanged text. The comparison comes before trimming:
// "A01" edited to "A01 " returns true, yet AValue is "A01" again.
bool ExecuteStringDictDialog(const QString& ADictionaryDesc, QString& AValue, const QString& ALabel, QPoint APos) {
  TFRM_Dlg_StringDict dialog;
  dialog.move(APos);
  dialog.LB1->setText(ALabel);
  dialog.EDString->setText(AValue);
  dialog.DictionaryDesc = ADictionaryDesc;
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  if (dialog.EDString->text() == AValue) return false;
  AValue = TrimRight(dialog.EDString->text());
  return true;
}

// ---------------------------------------------------------------------------------------
// A date

TFRM_Dlg_Date::TFRM_Dlg_Date(QWidget* AOwner) : TQuarloValuePopupDialog(AOwner) {
  setObjectName(QStringLiteral("FRM_Dlg_Date"));
  DateEdit = new TQuarloCxDateEdit(BorderPanel);
  DateEdit->setObjectName(QStringLiteral("DateEdit"));
  PlaceEdit(DateEdit);
}

// The error mark is queried only after CheckRemoveErrorIcon has run; while a mark remains, the
// dialog stays open.
void TFRM_Dlg_Date::OKClick() {
  DateEdit->CheckRemoveErrorIcon();
  if (!DateEdit->HasErrorMark()) accept();
}

// Unlike the text dialog, this returns true for any accepted date, even the one passed in.
bool ExecuteDateDialog(TDateTime& ADate, const QString& ALabel, QPoint APos) {
  TFRM_Dlg_Date dialog;
  dialog.move(APos);
  dialog.LB1->setText(ALabel);
  dialog.DateEdit->SetQuarloDate(ADate);
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  ADate = dialog.DateEdit->QuarloDate();
  return true;
}

// ---------------------------------------------------------------------------------------
// A checked text

TDlgInpStr::TDlgInpStr(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgInpStr"));
  setFixedSize(360, 104);
  Label1 = FrameControl<TQuarloLabel>(this, QStringLiteral("Label1"), 10, 10, 340, 18);
  EdText = FrameControl<TQuarloEdit>(this, QStringLiteral("EdText"), 10, 30, 340, 24);
  // The limit applies to setText as well as to typing, so a longer initial text is cut to 1024
  // characters.
  EdText->setMaxLength(kEditMaxLength);
  ButtonOK = DialogButton(this, QStringLiteral("ButtonOK"), QX_OK, 182, 68);
  ButtonOK->setDefault(true);
  ButtonCancel = DialogButton(this, QStringLiteral("ButtonCancel"), QX_Cancel, 270, 68);
  // OK accepts without a check of its own, since the button is enabled only while the text passes.
  // Enter triggers the default button only when it is enabled, so the same rule covers it.
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The dialog is the QObject parent and deletes the handler, so the stored dialog pointer stays
// valid for as long as the handler can be called.
TOnEditHandler::TOnEditHandler(TDlgInpStr* ADialog, TInputStringCheck AChecker)
    : QObject(ADialog), checker(std::move(AChecker)), dialog(ADialog) {
  QuarloConnect(dialog->EdText, &QLineEdit::textChanged, this, &TOnEditHandler::EditChange);
}

// Runs on every text change; without a checker OK stays disabled.
void TOnEditHandler::EditChange() { dialog->ButtonOK->setEnabled(checker && checker(dialog->EdText->text())); }

bool ExecuteInputStringDialog(quint16 ACaption, quint16 ALabel, TInputStringCheck ACheck, QString& AText) {
  TDlgInpStr dialog;
  dialog.setWindowTitle(ResStr(ACaption));
  dialog.Label1->setText(ResStr(ALabel));
  new TOnEditHandler(&dialog, std::move(ACheck));  // owned by the dialog
  // Setting an empty text on the empty edit emits no textChanged, so OK has to start disabled
  // here. The handler must already be connected when setText runs, or a valid initial text could
  // not enable it.
  dialog.ButtonOK->setEnabled(false);
  dialog.EdText->setText(AText);  // a text that is not empty is checked once
  dialog.MoveToParentCenter();
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  AText = dialog.EdText->text();
  return true;
}
