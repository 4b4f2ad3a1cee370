#include "controller/FRM_HTTP_ProxyConfig.h"

#include <cmath>

#include "controller/FRM_ServiceFrameKit.h"
#include "config/TG_SystemConfig.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"

namespace {
TGClass_HTTP_ProxyConfig* Proxy(TG_Quarlo* Object) { return dynamic_cast<TGClass_HTTP_ProxyConfig*>(Object); }
}  // namespace

TGFRM_HTTP_ProxyConfig::TGFRM_HTTP_ProxyConfig(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AutoClassValid = true;
  TQuarloPanel* panel = MakeFramePanel(420, 150);
  CBUseProxy = new TQuarloCheckBox(panel);
  CBUseProxy->setText(ResStr(1711));
  CBUseProxy->setGeometry(8, 8, 300, 20);
  TFrameRows rows{panel, 150, 250, 34};
  EDServer = new TQuarloEdit(panel);
  LBServer = rows.Row(FrameCaption(1716), EDServer);
  EDPort = new TQuarloSpinEdit(panel);
  LBPort = rows.Row(FrameCaption(5952), EDPort);
  EDPort->resize(90, 22);
  EDPort->SetMinValue(1);
  EDPort->SetMaxValue(65000);
  EDUserID = new TQuarloEdit(panel);
  LBUserID = rows.Row(FrameCaption(3001), EDUserID);
  EDPassword = new TQuarloEdit(panel);
  LBPassword = rows.Row(FrameCaption(2503), EDPassword);
  EDPassword->setEchoMode(QLineEdit::Password);

  // The settings belong to the user's configuration: every edit marks it changed.
  Bind(CBUseProxy, 1, PCC_ServiceChange);
  QuarloConnect(CBUseProxy, &QAbstractButton::clicked, this, [this] { RefreshEnabling(); });
  TPropertyBinding* server = BindAccess(
      this, EDServer, 2, PCC_ServiceChange, [this](TG_Quarlo* o) { EDServer->setText(o->GetPVString(2)); },
      [this](TG_Quarlo* o) { o->SetPVString(2, EDServer->text().trimmed()); });
  QuarloConnect(EDServer, &QLineEdit::textEdited, this, [server] { server->UserEdited(); });
  TPropertyBinding* port = BindAccess(
      this, EDPort, 3, PCC_ServiceChange, [this](TG_Quarlo* o) { EDPort->SetIntValue(o->GetPVWord16(3)); },
      [this](TG_Quarlo* o) { o->SetPVWord16(3, quint16(std::nearbyint(EDPort->CheckedValue()))); });
  QuarloConnect(EDPort, &TQuarloSpinEdit::UserChanged, this, [port] { port->UserEdited(); });
  TPropertyBinding* user = BindAccess(
      this, EDUserID, 4, PCC_ServiceChange, [this](TG_Quarlo* o) { EDUserID->setText(o->GetPVString(4)); },
      [this](TG_Quarlo* o) { o->SetPVString(4, EDUserID->text().trimmed()); });
  QuarloConnect(EDUserID, &QLineEdit::textEdited, this, [user] { user->UserEdited(); });
  // The password only ever passes through the object's scrambling accessors, and the stored
  // one is never shown: a typed one (trimmed) replaces it.
  BindUnshownPassword(
      this, EDPassword, 5, PCC_ServiceChange,
      [](TG_Quarlo* o) { return Proxy(o) ? Proxy(o)->GetDecodedProxyPassword() : QString(); },
      [](TG_Quarlo* o, const QString& APassword) {
        if (TGClass_HTTP_ProxyConfig* proxy = Proxy(o)) proxy->SetDecodedProxyPassword(APassword);
      },
      [](const QString& ATyped) { return ATyped.trimmed(); });
  RefreshEnabling();
}

void TGFRM_HTTP_ProxyConfig::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  RefreshEnabling();
}

void TGFRM_HTTP_ProxyConfig::RefreshEnabling() {
  const bool use = CBUseProxy->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EDServer, EDPort, EDUserID, EDPassword}) w->setEnabled(use);
}
