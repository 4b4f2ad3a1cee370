#include "controller/FRM_QuarloConfigWebLayout.h"

#include "controller/FRM_ServiceFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"

TGFRM_QuarloConfigWebLayout::TGFRM_QuarloConfigWebLayout(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(480, 90);
  TFrameRows rows{panel, 130, 320};
  Edit_Name = new TQuarloEdit(panel);
  LB_Name = rows.Row(FrameCaption(1087), Edit_Name);
  BtnEdit_LayoutFile = new TQuarloButtonEdit(panel);
  LB_LayoutFile = rows.Row(FrameCaption(3032), BtnEdit_LayoutFile);
  Cbx_AsStartLayout = new TQuarloCheckBox(panel);
  Cbx_AsStartLayout->setText(ResStr(1092));
  Cbx_AsStartLayout->setGeometry(130, rows.Top, 320, 20);

  SetURLCheck(Edit_Name);
  BtnEdit_LayoutFile->Notify()->SetCheckMethod(scm_FileName);
  ConnectOpenFileButton(BtnEdit_LayoutFile, ResStr(1407) + QStringLiteral("\r\n") + ResStr(10058));
  Bind(Edit_Name, 1, PCC_ServiceChange);
  QuarloConnect(Edit_Name, &QLineEdit::textEdited, this, [this] {
    if (!InSetup()) RefreshClassName();
  });
  BindPath(this, BtnEdit_LayoutFile, 2, PCC_ServiceChange);
  // Only one layout of a data pool is its start layout.
  TPropertyBinding* start = BindAccess(
      this, Cbx_AsStartLayout, 3, PCC_ServiceChange,
      [this](TG_Quarlo* Object) { Cbx_AsStartLayout->setChecked(Object->GetPVBoolean(3)); },
      [this](TG_Quarlo* Object) { Object->SetPVBoolean_ExclusiveInCollection(3, Cbx_AsStartLayout->isChecked()); });
  QuarloConnect(Cbx_AsStartLayout, &QAbstractButton::clicked, this, [start] { start->UserEdited(); });
}

void TGFRM_QuarloConfigWebLayout::SetHelpCtrlClassMode(bool) {
  TFrameSetup setup(FInSetup);
  Edit_Name->setText(QStringLiteral("Startlayout"));
  BtnEdit_LayoutFile->setText(QStringLiteral("/srv/wwwroot/quarlo/layouts/welcome.qlo"));
  Cbx_AsStartLayout->setChecked(true);
}
