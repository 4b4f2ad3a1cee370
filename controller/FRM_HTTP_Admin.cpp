#include "controller/FRM_HTTP_Admin.h"

#include <algorithm>

#include "config/Quarlo.WebPassword.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

TGFRM_HTTP_Admin::TGFRM_HTTP_Admin(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  // The check box is as wide as its caption needs in the frame's language, and the frame
  // as wide as the check box.
  TQuarloCheckBox measure;
  measure.setText(ResStr(10250));
  const int showPasswordWidth = std::max(100, measure.sizeHint().width());
  TQuarloPanel* panel = MakeFramePanel(std::max(480, 380 + showPasswordWidth + 8), 120);
  LB_AdminName = FrameLabel(panel, FrameCaption(3001), 8, 10, 150);
  Edit_AdminUserName = new TQuarloEdit(panel);
  Edit_AdminUserName->setGeometry(170, 8, 200, 22);
  LB_AdminPassword = FrameLabel(panel, FrameCaption(10249), 8, 38, 150);
  Edit_AdminPassword = new TQuarloEdit(panel);
  Edit_AdminPassword->setGeometry(170, 36, 200, 22);
  CB_ShowPassword = new TQuarloCheckBox(panel);
  CB_ShowPassword->setText(ResStr(10250));
  CB_ShowPassword->setGeometry(380, 38, showPasswordWidth, 20);
  LB_HTMLLoginTemplate = FrameLabel(panel, FrameCaption(10247), 8, 66, 150);
  BtnEdit_HTMLLoginTemplate = new TQuarloButtonEdit(panel);
  BtnEdit_HTMLLoginTemplate->setGeometry(170, 64, 280, 22);
  BtnEdit_HTMLLoginTemplate->Notify()->SetCheckMethod(scm_FileName);
  ConnectOpenFileButton(BtnEdit_HTMLLoginTemplate, ResStr(8846));

  Bind(Edit_AdminUserName, 3, PCC_ServiceChange);
  // The stored password is never shown, also not with "Show password", which shows what is
  // typed; a typed one becomes the new password, kept only as its hash.
  BindUnshownPassword(
      this, Edit_AdminPassword, 4, PCC_ServiceChange, [](TG_Quarlo* Object) { return Object->GetPVString(4); },
      [](TG_Quarlo* Object, const QString& AStored) { Object->SetPVString(4, AStored); }, &HashWebPassword);
  BindPath(this, BtnEdit_HTMLLoginTemplate, 1, PCC_ServiceChange);
  QuarloConnect(CB_ShowPassword, &QAbstractButton::toggled, this, [this] { ApplyPasswordMask(); });
  ApplyPasswordMask();
}

void TGFRM_HTTP_Admin::ApplyPasswordMask() {
  Edit_AdminPassword->setEchoMode(CB_ShowPassword->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void TGFRM_HTTP_Admin::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TFrameSetup setup(FInSetup);
  CB_ShowPassword->setChecked(false);  // every showing starts masked
  ApplyPasswordMask();
}

void TGFRM_HTTP_Admin::SetHelpCtrlClassMode(bool) {
  TFrameSetup setup(FInSetup);
  BtnEdit_HTMLLoginTemplate->setText(QStringLiteral("/srv/quarlo/portal/templates/loginTemplate.html"));
}
