/*
 * Asks for a database user name and password in a fixed-size modal dialog.
 * ExecuteDatabaseLoginDialog builds the dialog, lets Setup fill it from the caller's values, runs
 * it and copies the edits back on OK. AUserEnabled steers both ends: in Setup it decides whether
 * the user name can be edited, and afterwards whether it is written back.
 */
#include "ui/DLG_DatabaseLogin.h"

#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_Login = 11200;
constexpr quint16 QX_DatabaseColon = 2054;
constexpr quint16 QX_Username = 3001;
constexpr quint16 QX_Password = 2503;
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;

// Places a caption in the left column, which ends at 12 + 110 = 122, just short of the edits that
// start at 128. The label belongs to AParent.
TQuarloLabel* RowLabel(QWidget* AParent, const char* AName, int ATop, const QString& AText) {
  auto* label = new TQuarloLabel(AParent);
  label->setObjectName(QLatin1String(AName));
  label->setGeometry(12, ATop, 110, 22);
  label->setText(AText);
  return label;
}
}  // namespace

TDlgDatabaseLogin::TDlgDatabaseLogin(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgDatabaseLogin"));
  setWindowTitle(ResStr(QX_Login));
  // Rows and buttons are placed by hand to fit this width: 128 + 220 and 273 + 75 both end at 348,
  // leaving the same 12 pixels as on the left.
  setFixedSize(360, 150);
  LBDatabase = RowLabel(this, "LBDatabase", 12, ResStr(QX_DatabaseColon));
  LBDatabaseName = RowLabel(this, "LBDatabaseName", 12, QString());
  // Moves the name out of the caption column, where RowLabel put it, into the column of the edits.
  LBDatabaseName->setGeometry(128, 12, 220, 22);
  QFont bold = LBDatabaseName->font();
  bold.setBold(true);
  LBDatabaseName->setFont(bold);
  LBUser = RowLabel(this, "LBUser", 42, ResStr(QX_Username));
  EDUser = new TQuarloEdit(this);
  EDUser->setObjectName(QStringLiteral("EDUser"));
  EDUser->setGeometry(128, 41, 220, 24);
  LBPassword = RowLabel(this, "LBPassword", 72, ResStr(QX_Password));
  EDPassword = new TQuarloEdit(this);
  EDPassword->setObjectName(QStringLiteral("EDPassword"));
  EDPassword->setGeometry(128, 71, 220, 24);
  EDPassword->setEchoMode(QLineEdit::Password);
  // With a buddy set, an ampersand shortcut in the caption moves the focus to the edit.
  LBUser->setBuddy(EDUser);
  LBPassword->setBuddy(EDPassword);
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setGeometry(190, 112, 75, 26);
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setGeometry(273, 112, 75, 26);
  ButtonCancel->setText(ResStr(QX_Cancel));
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlgDatabaseLogin::Setup(const QString& ADatabaseName, const QString& AUserName, const QString& APassword,
                              bool AUserEnabled) {
  LBDatabaseName->setText(ADatabaseName);
  EDUser->setText(AUserName);
  EDUser->setReadOnly(!AUserEnabled);
  EDUser->setEnabled(AUserEnabled);
  EDPassword->setText(APassword);
  if (AUserEnabled) {
    // Selects the suggested name so that typing replaces it.
    EDUser->selectAll();
    EDUser->setFocus();
  } else {
    EDPassword->setFocus();
  }
}

bool ExecuteDatabaseLoginDialog(const QString& ADatabaseName, QString& AUserName, QString& APassword,
                                bool AUserEnabled) {
  TDlgDatabaseLogin dialog;
  dialog.Setup(ADatabaseName, AUserName, APassword, AUserEnabled);
  dialog.MoveToParentCenter();
  // Any other ending leaves both of the caller's strings untouched.
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  if (AUserEnabled) AUserName = dialog.EDUser->text();
  APassword = dialog.EDPassword->text();
  return true;
}
