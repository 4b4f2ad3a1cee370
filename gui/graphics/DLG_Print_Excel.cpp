/*
 * Asks where a workbook export goes, to one file or to a folder, and hands the answer back as a
 * number and a path. DestName holds the path the caller will get; the two read-only edits keep the
 * last choice of each kind, so switching the radio buttons can bring it back. Each change of
 * DestName is followed by UpdateOKState, which keeps OK in step with it. ExecutePrintExcelDialog
 * runs the whole sequence: create, centre, show modally, then read the result while the dialog
 * still exists.
 */
#include "gui/graphics/DLG_Print_Excel.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "base/Quarlo.IOUtils.h"
#include "objectmodel/TG_StringResources.h"

namespace {
const QString kRecentKey = QStringLiteral("ExportExcelReports");
}

TDLG_Print_Excel::TDLG_Print_Excel(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DLG_Print_Excel"));
  setWindowTitle(ResStr(2438));
  auto* layout = new QVBoxLayout(this);
  GBOpt = new QGroupBox(ResStr(2253), this);
  auto* grid = new QGridLayout(GBOpt);
  RB1 = new QRadioButton(ResStr(2041), GBOpt);
  RB2 = new QRadioButton(ResStr(2094), GBOpt);
  // The radio buttons share GBOpt as parent, so Qt makes them exclusive and one of them stays
  // checked from here on.
  RB1->setChecked(true);
  LBFileName = new QLabel(ResStr(6464) + u':', GBOpt);
  LBFolderName = new QLabel(ResStr(2930) + u':', GBOpt);
  EDFileName = new QLineEdit(GBOpt);
  EDFolderName = new QLineEdit(GBOpt);
  EDFileName->setReadOnly(true);
  EDFolderName->setReadOnly(true);
  EDFileName->setMinimumWidth(320);
  BtnFileName = new QPushButton(QStringLiteral("..."), GBOpt);
  BtnFolderName = new QPushButton(QStringLiteral("..."), GBOpt);
  for (QPushButton* b : {BtnFileName, BtnFolderName}) {
    // Without this a focused "..." button would take the Enter key away from OK, the default
    // button.
    b->setAutoDefault(false);
    b->setFixedWidth(32);
  }
  grid->addWidget(RB1, 0, 0, 1, 3);
  grid->addWidget(LBFileName, 1, 0);
  grid->addWidget(EDFileName, 1, 1);
  grid->addWidget(BtnFileName, 1, 2);
  grid->addWidget(RB2, 2, 0, 1, 3);
  grid->addWidget(LBFolderName, 3, 0);
  grid->addWidget(EDFolderName, 3, 1);
  grid->addWidget(BtnFolderName, 3, 2);
  layout->addWidget(GBOpt);
  LBHint = new QLabel(this);
  layout->addWidget(LBHint);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOK = new QPushButton(ResStr(1651), this);
  ButtonCancel = new QPushButton(ResStr(1652), this);
  ButtonOK->setDefault(true);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  QuarloConnect(RB1, &QRadioButton::clicked, this, &TDLG_Print_Excel::DestinationKindChosen);
  QuarloConnect(RB2, &QRadioButton::clicked, this, &TDLG_Print_Excel::DestinationKindChosen);
  QuarloConnect(BtnFileName, &QPushButton::clicked, this, &TDLG_Print_Excel::ChooseFile);
  QuarloConnect(BtnFolderName, &QPushButton::clicked, this, &TDLG_Print_Excel::ChooseFolder);
  LBFolderName->installEventFilter(this);
  UpdateOKState();
}

bool TDLG_Print_Excel::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // A QLabel has no clicked signal, so the mouse release is caught here; the event still goes on
  // to the base filter.
  if (AWatched == LBFolderName && AEvent->type() == QEvent::MouseButtonRelease) DestinationKindChosen();
  return TQuarloDlgForm::eventFilter(AWatched, AEvent);
}

void TDLG_Print_Excel::UpdateOKState() { ButtonOK->setEnabled(!DestName.isEmpty()); }

void TDLG_Print_Excel::DestinationKindChosen() {
  DestName = RB1->isChecked() ? EDFileName->text() : EDFolderName->text();
  UpdateOKState();
}

void TDLG_Print_Excel::ChooseFile() {
  // The dialog works on a copy, so a cancelled choice leaves DestName and the edit as they were.
  QString name = DestName;
  if (SaveFileDialogFilter(ResStr(8844), name, kRecentKey, false)) {
    DestName = name;
    EDFileName->setText(name);
  }
  UpdateOKState();
}

void TDLG_Print_Excel::ChooseFolder() {
  QString folder = DestName;
  if (SelectFolderDialog(ResStr(3515) + u':', folder, kRecentKey, 0)) {
    // The folder is kept with its closing delimiter, so a file name can be appended directly.
    DestName = IncludeTrailingPathDelimiter(folder);
    EDFolderName->setText(DestName);
  }
  UpdateOKState();
}

TDLG_Print_Excel* CreatePrintExcelDialog(qint32 ACount, QWidget* AOwner) {
  // The caller owns the returned dialog, even when AOwner is set; deleting it first also takes it
  // off its parent.
  auto* dialog = new TDLG_Print_Excel(AOwner);
  dialog->LBHint->setText(u'(' + ResStrFmt(2095, {ACount}) + u')');
  dialog->UpdateOKState();
  return dialog;
}

quint8 PrintExcelDialogResult(const TDLG_Print_Excel& ADialog, int AModalResult, QString& ADestName) {
  if (AModalResult != QDialog::Accepted) return 0;
  ADestName = ADialog.DestName;
  // With RB1 checked the answer is 2, otherwise 3; 0 is left for any result but Accepted.
  return ADialog.RB1->isChecked() ? 2 : 3;
}

quint8 ExecutePrintExcelDialog(qint32 ACount, QString& ADestName) {
  std::unique_ptr<TDLG_Print_Excel> dialog(CreatePrintExcelDialog(ACount, QApplication::activeWindow()));
  dialog->adjustSize();
  dialog->MoveToParentCenter();
  const int result = dialog->exec();
  return PrintExcelDialogResult(*dialog, result, ADestName);
}
