/*
 * Runs two modal dialogs, one asking for a name and one asking where a duplicated record goes. An
 * entry function builds the dialog on the stack, sets its public fields, runs it and copies
 * results out only after OK. In the name dialog DefName carries the value both ways: FormActivate
 * shows it, and ButtonOKClick overwrites it once the entry has passed the checks.
 */
#include "ui/DLG_InputName.h"

#include <QGroupBox>

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_InputControl = 1635;
constexpr quint16 QX_NameRequired = 1643;
constexpr quint16 QX_NameExists = 1644;
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QX_DuplicateRecord = 2668;
constexpr quint16 QX_DuplicateAsNext = 2676;
constexpr quint16 QX_DuplicateAsLast = 2677;
constexpr quint16 QX_IncludeDetails = 2752;
constexpr int kDesignNameLength = 40;

// Text with its trailing blanks removed.
QString TrimRight(const QString& AText) {
  // Walks back from the end, so leading and inner blanks stay. Text made of blanks alone runs down
  // to n = 0 and comes back empty, so ButtonOKClick treats it as no name.
  qsizetype n = AText.size();
  while (n > 0 && AText.at(n - 1).isSpace()) --n;
  return AText.left(n);
}
}  // namespace

TDlgGetName::TDlgGetName(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgGetName"));
  setFixedSize(320, 92);
  ED_Name = new TQuarloEdit(this);
  ED_Name->setObjectName(QStringLiteral("ED_Name"));
  ED_Name->setGeometry(10, 12, 300, 24);
  ED_Name->setMaxLength(kDesignNameLength);
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setGeometry(150, 54, 75, 26);
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setGeometry(235, 54, 75, 26);
  ButtonCancel->setText(ResStr(QX_Cancel));
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &TDlgGetName::ButtonOKClick);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlgGetName::FormActivate() {
  ED_Name->setText(DefName);
  ED_Name->selectAll();
  ED_Name->setFocus();
}

void TDlgGetName::ButtonOKClick() {
  const QString name = TrimRight(ED_Name->text());
  if (name.isEmpty() && Required) {
    ShowMessageRes(QX_NameRequired, QX_InputControl, mtWarning);
    return;
  }
  // An unchanged name passes before the duplicate search, so a list that holds the name being
  // edited does not block OK. With DefName "Plan" and "Plan" listed, OK closes when GetNewName is
  // false and is refused when it is true.
  if (name == DefName && !GetNewName) {
    accept();
    return;
  }
  // An empty name that is not required can get here too and is looked up like any other.
  if (DuplEntrys && DuplEntrys->Find(name)) {
    ShowMessageRes(QX_NameExists, QX_InputControl, mtWarning);
    return;
  }
  DefName = name;
  accept();
}

bool ExecuteInputNameDialog(quint16 ACaption, QString& AName, const IQuarloNameList* ADuplEntrys, bool ARequired,
                            bool AGetNewName, int AMaxLength, bool& AChanged) {
  TDlgGetName dialog;
  dialog.setWindowTitle(ResStr(ACaption));
  dialog.DuplEntrys = ADuplEntrys;
  dialog.DefName = AName;
  dialog.Required = ARequired;
  dialog.GetNewName = AGetNewName;
  // Set before FormActivate fills the edit, so the text meets the final limit; 0 or less keeps
  // kDesignNameLength, 40.
  if (AMaxLength > 0) dialog.ED_Name->setMaxLength(AMaxLength);
  dialog.MoveToParentCenter();
  dialog.FormActivate();
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  // Compared before AName is overwritten. The entry is trimmed, so OK on "Plan " stores "Plan" and
  // counts as a change.
  AChanged = dialog.DefName != AName;
  if (AChanged) AName = dialog.DefName;
  return true;
}

bool ExecuteInputNameDialogSimple(quint16 ACaption, QString& AName, bool ARequired, bool AGetNewName,
                                  int AMaxLength) {
  // A null list skips the duplicate check, and the change flag is dropped: the caller learns only
  // OK or not.
  bool changed = false;
  return ExecuteInputNameDialog(ACaption, AName, nullptr, ARequired, AGetNewName, AMaxLength, changed);
}

TDlg_Edit_DuplicateRecord::TDlg_Edit_DuplicateRecord(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("Dlg_Edit_DuplicateRecord"));
  setWindowTitle(ResStr(QX_DuplicateRecord));
  setFixedSize(340, 148);
  GB = new QGroupBox(this);
  GB->setObjectName(QStringLiteral("GB"));
  GB->setGeometry(8, 6, 324, 96);
  RBLast = new TQuarloRadioButton(GB);
  RBLast->setObjectName(QStringLiteral("RBLast"));
  RBLast->setGeometry(12, 12, 300, 22);
  RBLast->setText(ResStr(QX_DuplicateAsLast));
  RBLast->setChecked(true);
  RBNext = new TQuarloRadioButton(GB);
  RBNext->setObjectName(QStringLiteral("RBNext"));
  RBNext->setGeometry(12, 38, 300, 22);
  RBNext->setText(ResStr(QX_DuplicateAsNext));
  CBDetails = new TQuarloCheckBox(GB);
  CBDetails->setObjectName(QStringLiteral("CBDetails"));
  CBDetails->setGeometry(12, 66, 300, 22);
  CBDetails->setText(ResStr(QX_IncludeDetails));
  CBDetails->setChecked(true);
  PNButtons = new QWidget(this);
  PNButtons->setObjectName(QStringLiteral("PNButtons"));
  PNButtons->setGeometry(0, 108, 340, 40);
  ButtonOK = new TQuarloButton(PNButtons);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setGeometry(172, 6, 75, 26);
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(PNButtons);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setGeometry(257, 6, 75, 26);
  ButtonCancel->setText(ResStr(QX_Cancel));
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlg_Edit_DuplicateRecord::HideDetails() {
  // With the constructor's height of 22 this is 27: the group goes from 96 to 69, the button row
  // from y 108 to 81, the form from 148 to 121. Each call subtracts again, so call it once at
  // most, and before centring, which needs the final size.
  const int shrink = CBDetails->height() + 5;
  CBDetails->setVisible(false);
  GB->resize(GB->width(), GB->height() - shrink);
  PNButtons->move(PNButtons->x(), PNButtons->y() - shrink);
  setFixedSize(width(), height() - shrink);
}

bool ExecuteDuplicateRecordDialog(bool AWithDetails, bool& AAsLast, bool& AIncludeDetails) {
  TDlg_Edit_DuplicateRecord dialog;
  if (!AWithDetails) dialog.HideDetails();
  dialog.MoveToParentCenter();
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  // Radio buttons under one parent exclude each other, so RBLast alone tells the choice. After
  // Cancel neither output is written.
  AAsLast = dialog.RBLast->isChecked();
  AIncludeDetails = dialog.CBDetails->isChecked();
  return true;
}
