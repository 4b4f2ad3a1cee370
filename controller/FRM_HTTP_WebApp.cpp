#include "controller/FRM_HTTP_WebApp.h"

#include "controller/FRM_ServiceFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"

TGFRM_HTTP_WebApp::TGFRM_HTTP_WebApp(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(480, 70);
  TFrameRows rows{panel, 130, 300};
  Edit_Name = new TQuarloEdit(panel);
  LB_Name = rows.Row(FrameCaption(1087), Edit_Name);
  BtnEdit_IndexPageFile = new TQuarloButtonEdit(panel);
  LB_IndexPage = rows.Row(FrameCaption(11019), BtnEdit_IndexPageFile);

  SetURLCheck(Edit_Name);
  BtnEdit_IndexPageFile->Notify()->SetCheckMethod(scm_FileName);
  ConnectOpenFileButton(BtnEdit_IndexPageFile, ResStr(11151));
  Bind(Edit_Name, 1, PCC_ServiceChange);
  QuarloConnect(Edit_Name, &QLineEdit::textEdited, this, [this] {
    if (!InSetup()) RefreshClassName();
  });
  BindPath(this, BtnEdit_IndexPageFile, 2, PCC_ServiceChange);
}

void TGFRM_HTTP_WebApp::SetHelpCtrlClassMode(bool) {
  TFrameSetup setup(FInSetup);
  Edit_Name->setText(QStringLiteral("CompanyApp"));
  BtnEdit_IndexPageFile->setText(QStringLiteral("/srv/wwwroot/quarlo/CompanyApp/welcome.html"));
}
