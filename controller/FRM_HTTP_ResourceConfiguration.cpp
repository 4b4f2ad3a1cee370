#include "controller/FRM_HTTP_ResourceConfiguration.h"

#include "controller/FRM_ServiceFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"

TGFRM_HTTP_ResourceConfiguration::TGFRM_HTTP_ResourceConfiguration(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(480, 70);
  TFrameRows rows{panel, 170, 280};
  BtnEdit_JScriptFolder = new TQuarloButtonEdit(panel);
  LB_HTDOCSFolder = rows.Row(FrameCaption(11204), BtnEdit_JScriptFolder);
  BtnEdit_HTMLMasterTemplate = new TQuarloButtonEdit(panel);
  LB_HTMLMasterTemplate = rows.Row(FrameCaption(10102), BtnEdit_HTMLMasterTemplate);

  BtnEdit_JScriptFolder->Notify()->SetCheckMethod(scm_FolderName);
  BtnEdit_HTMLMasterTemplate->Notify()->SetCheckMethod(scm_FileName);
  ConnectFolderButton(BtnEdit_JScriptFolder, 10101);
  ConnectOpenFileButton(BtnEdit_HTMLMasterTemplate, ResStr(8846));
  BindFolder(this, BtnEdit_JScriptFolder, 1, PCC_ServiceChange);
  BindPath(this, BtnEdit_HTMLMasterTemplate, 2, PCC_ServiceChange);
}

void TGFRM_HTTP_ResourceConfiguration::SetHelpCtrlClassMode(bool) {
  TFrameSetup setup(FInSetup);
  BtnEdit_JScriptFolder->setText(QStringLiteral("/srv/quarlo/wwwroot/jquery.mobile-1.4.5/"));
  BtnEdit_HTMLMasterTemplate->setText(QStringLiteral("/srv/quarlo/wwwroot/templates/masterpage.html"));
}
