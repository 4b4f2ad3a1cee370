#include "controller/FRM_QuarloService.h"

#include "controller/FRM_ServiceFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditBindings.h"
#include "ui/Quarlo.EditControls.h"

TGFRM_QuarloService::TGFRM_QuarloService(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(400, 64);
  LB_Port = FrameLabel(panel, FrameCaption(19300), 8, 10, 140);
  Edit_AdminPort = new TQuarloSpinEdit(panel);
  Edit_AdminPort->setGeometry(160, 8, 90, 22);
  Edit_AdminPort->SetMinValue(0);
  Edit_AdminPort->SetMaxValue(65535);
  Edit_AdminPort->SetReadOnly(true);
  Cbx_AutostartHTTP = new TQuarloCheckBox(panel);
  Cbx_AutostartHTTP->setText(ResStr(10034));
  Cbx_AutostartHTTP->setGeometry(8, 38, 380, 20);
  BindSpin(this, Edit_AdminPort, 1, PCC_ServiceRestartChange);
  Bind(Cbx_AutostartHTTP, 2, PCC_ServiceChange);
}
