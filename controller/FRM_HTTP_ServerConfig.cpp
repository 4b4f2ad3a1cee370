#include "controller/FRM_HTTP_ServerConfig.h"

#include "controller/FRM_ServiceFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditBindings.h"
#include "ui/Quarlo.EditControls.h"

namespace {
constexpr int kInputLeft = 150;
constexpr int kInputWidth = 300;
}  // namespace

TGFRM_HTTP_ServerConfig::TGFRM_HTTP_ServerConfig(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(480, 190);
  int top = 8;
  auto row = [&](const QString& caption, QWidget* input) {
    auto* label = FrameLabel(panel, caption, 8, top + 2, kInputLeft - 12);
    input->setGeometry(kInputLeft, top, kInputWidth, 22);
    top += 28;
    return label;
  };
  Edit_Port = new TQuarloSpinEdit(panel);
  Edit_Port->SetMinValue(0);
  Edit_Port->SetMaxValue(65535);
  LB_Port = row(FrameCaption(5952), Edit_Port);
  Edit_Port->resize(90, 22);
  Edit_BaseURL = new TQuarloEdit(panel);
  LB_BaseURL = row(FrameCaption(10073), Edit_BaseURL);
  Edit_MainPageTitle = new TQuarloEdit(panel);
  LB_MainPageTitle = row(FrameCaption(10107), Edit_MainPageTitle);
  BtnEdit_LogFiles = new TQuarloButtonEdit(panel);
  LB_LogFiles = row(FrameCaption(10046), BtnEdit_LogFiles);
  BtnEdit_ErrorPage = new TQuarloButtonEdit(panel);
  LB_ErrorPageHTML = row(FrameCaption(10031), BtnEdit_ErrorPage);
  BtnEdit_LoginPage = new TQuarloButtonEdit(panel);
  LB_LoninPageHTML = row(FrameCaption(11113), BtnEdit_LoginPage);
  Check_AllowHTTPAdmin = new TQuarloCheckBox(panel);
  Check_AllowHTTPAdmin->setText(ResStr(10243));
  Check_AllowHTTPAdmin->setGeometry(8, top, 400, 20);
  Check_AllowHTTPAdmin->hide();

  BtnEdit_LogFiles->Notify()->SetCheckMethod(scm_FolderName);
  BtnEdit_ErrorPage->Notify()->SetCheckMethod(scm_FileName);
  BtnEdit_LoginPage->Notify()->SetCheckMethod(scm_FileName);
  ConnectFolderButton(BtnEdit_LogFiles, 10032);
  ConnectOpenFileButton(BtnEdit_ErrorPage, ResStr(8846));
  ConnectOpenFileButton(BtnEdit_LoginPage, ResStr(8846));

  BindSpin(this, Edit_Port, 1, PCC_ServiceRestartChange);
  Bind(Edit_BaseURL, 5, PCC_ServiceChange);
  Bind(Edit_MainPageTitle, 9, PCC_ServiceChange);
  BindPath(this, BtnEdit_LogFiles, 3, PCC_ServiceChange);
  BindPath(this, BtnEdit_ErrorPage, 4, PCC_ServiceChange);
  BindPath(this, BtnEdit_LoginPage, 15, PCC_ServiceChange);
  Bind(Check_AllowHTTPAdmin, 11, PCC_ServiceChange);
  // The admin node is shown or removed with the switch.
  QuarloConnect(Check_AllowHTTPAdmin, &QAbstractButton::clicked, this, [this] {
    if (!InSetup() && FPropQuarlo) FPropQuarlo->TreeViewUI_RefreshChildNodes(false);
  });
}

void TGFRM_HTTP_ServerConfig::SetHelpCtrlClassMode(bool) {
  TFrameSetup setup(FInSetup);
  Edit_Port->SetIntValue(8080);
  BtnEdit_LogFiles->setText(QStringLiteral("/srv/quarlo/logfiles/"));
  BtnEdit_ErrorPage->clear();
  BtnEdit_LoginPage->setText(QStringLiteral("/srv/quarlo/www/login.html"));
}
