#pragma once
// The property frame of the HTTP proxy settings: whether requests go through a proxy, its
// address and port, and the login to it (the password stored scrambled).
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloEdit;
class TQuarloSpinEdit;

class TGFRM_HTTP_ProxyConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_HTTP_ProxyConfig(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloCheckBox* CBUseProxy;
  TQuarloLabel* LBServer;
  TQuarloLabel* LBPort;
  TQuarloLabel* LBUserID;
  TQuarloLabel* LBPassword;
  TQuarloEdit* EDServer;
  TQuarloSpinEdit* EDPort;
  TQuarloEdit* EDUserID;
  TQuarloEdit* EDPassword;

 private:
  void RefreshEnabling();
};
