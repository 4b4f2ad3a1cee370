/*
 * Builds the dialog in code, fills it from the stored settings and writes both values back once OK
 * has passed its checks. With the service switched on, OK first tests the host by building a
 * service address from it, then asks for consent unless the stored settings already cover that
 * host. A failure at either step leaves the dialog open and the stored settings untouched. With
 * the service switched off both steps are skipped and the values are stored as they stand.
 */
#include "controller/DLG_CoordinateService.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.CoordinateService.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QX_TransformCoordinates = 8226;  // "Transform coordinates"
constexpr quint16 QX_CoordinateService = 32062;
constexpr quint16 QX_SendCoordinates = 32063;
constexpr quint16 QX_ServiceHost = 32064;
constexpr quint16 QX_ConfirmSending = 32065;
constexpr quint16 QX_HostRefused = 32066;
constexpr quint16 QX_ServiceHint = 32067;

const QString kKey = QStringLiteral("System");
const QString kSection = QStringLiteral("CoordinateService");
}  // namespace

TDlg_CoordinateService::TDlg_CoordinateService(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("Dlg_CoordinateService"));
  setWindowTitle(ResStr(QX_CoordinateService));
  auto* layout = new QVBoxLayout(this);
  LBHint = new TQuarloLabel(this);
  LBHint->setObjectName(QStringLiteral("LBHint"));
  LBHint->setWordWrap(true);
  LBHint->setText(ResStr(QX_ServiceHint));
  LBHint->setMinimumWidth(420);
  layout->addWidget(LBHint);
  CBEnabled = new TQuarloCheckBox(this);
  CBEnabled->setObjectName(QStringLiteral("CBEnabled"));
  CBEnabled->setText(ResStr(QX_SendCoordinates));
  layout->addWidget(CBEnabled);
  auto* row = new QHBoxLayout;
  LBHost = new TQuarloLabel(this);
  LBHost->setObjectName(QStringLiteral("LBHost"));
  LBHost->setText(ResStrColon(QX_ServiceHost));
  EDHost = new TQuarloEdit(this);
  EDHost->setObjectName(QStringLiteral("EDHost"));
  EDHost->setMaxLength(255);
  LBHost->setBuddy(EDHost);
  row->addWidget(LBHost);
  row->addWidget(EDHost, 1);
  layout->addLayout(row);
  layout->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setText(ResStr(QX_Cancel));
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);

  const TCoordinateServiceSettings stored = StoredCoordinateServiceSettings();
  CBEnabled->setChecked(stored.Enabled);
  EDHost->setText(stored.Host);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &TDlg_CoordinateService::ButtonOKClick);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlg_CoordinateService::ButtonOKClick() {
  TCoordinateServiceSettings settings;
  settings.Enabled = CBEnabled->isChecked();
  // Blanks around the host are dropped before the test, the comparison and the storing, so they
  // never count as another host.
  settings.Host = EDHost->text().trimmed();
  if (settings.Enabled) {
    QString error;
    // The address is built only to test the host and is then thrown away. An empty result means
    // refusal; the user sees a fixed message, not the text in error.
    if (CoordinateServiceURL(settings, 4326, 4326, 0, 0, error).isEmpty()) {
      ShowMessageRes(QX_HostRefused, QX_CoordinateService, mtWarning);
      EDHost->setFocus();
      return;
    }
    const TCoordinateServiceSettings stored = StoredCoordinateServiceSettings();
    // Consent is read from the stored settings, not kept separately. Stored as on with host A,
    // pressing OK with A asks nothing; changing to host B asks, and so does A when the service was
    // stored as off.
    const bool agreed = stored.Enabled && stored.Host.trimmed() == settings.Host;
    // No is the default button, and any answer other than Yes returns before something is stored.
    if (!agreed && AskMessageResFmt(QX_ConfirmSending, {settings.Host}, QX_TransformCoordinates,
                                    MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes)
      return;
  }
  // Also reached with the service off, so the host is kept for the next time it is turned on.
  RegWriteBool(kKey, kSection, QStringLiteral("Enabled"), settings.Enabled);
  RegWriteString(kKey, kSection, QStringLiteral("Host"), settings.Host);
  accept();
}

bool ExecuteCoordinateServiceDialog() {
  TDlg_CoordinateService dialog;
  dialog.adjustSize();
  dialog.MoveToParentCenter();
  return RunQuarloModal(dialog) == QDialog::Accepted;
}
