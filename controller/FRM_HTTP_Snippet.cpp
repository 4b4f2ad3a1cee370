#include "controller/FRM_HTTP_Snippet.h"

#include <QGroupBox>

#include "controller/FRM_ServiceFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "service/TG_HTTP_Server.h"
#include "ui/Quarlo.EditControls.h"

TGFRM_HTTP_Snippet::TGFRM_HTTP_Snippet(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(480, 280);
  LB_Name = FrameLabel(panel, FrameCaption(2051), 8, 10, 110);
  Edit_Name = new TQuarloEdit(panel);
  Edit_Name->setGeometry(120, 8, 300, 22);
  Group1 = new QGroupBox(panel);
  Group1->setTitle(FrameCaption(10115));
  Group1->setGeometry(8, 38, 460, 50);
  RB_WholeHTML = new TQuarloRadioButton(Group1);
  RB_WholeHTML->setText(ResStr(10116));
  RB_WholeHTML->setGeometry(10, 22, 200, 20);
  RB_QuickSettings = new TQuarloRadioButton(Group1);
  RB_QuickSettings->setText(ResStr(10118));
  RB_QuickSettings->setGeometry(220, 22, 200, 20);
  LB_Content = FrameLabel(panel, FrameCaption(4716), 8, 96, 200);
  Memo_Content = new TQuarloMemo(panel);
  Memo_Content->setGeometry(8, 116, 460, 156);

  Bind(Edit_Name, 1, PCC_ServiceChange);
  QuarloConnect(Edit_Name, &QLineEdit::textEdited, this, [this] {
    if (!InSetup() && FPropQuarlo) FPropQuarlo->TreeViewUI_RefreshNodeName();
  });
  Bind(Memo_Content, 2, PCC_ServiceChange);
  QuarloConnect(RB_WholeHTML, &QAbstractButton::clicked, this, [this] { SectionClick(); });
  QuarloConnect(RB_QuickSettings, &QAbstractButton::clicked, this, [this] { SectionClick(); });
}

void TGFRM_HTTP_Snippet::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TFrameSetup setup(FInSetup);
  auto* snippet = dynamic_cast<TGClass_HTTP_UserSnippet*>(GetPropertyClassObject());
  const TEffectiveSection section = snippet ? snippet->EffectiveSection() : es_All;
  RB_WholeHTML->setChecked(section == es_All);
  RB_QuickSettings->setChecked(section == es_QuickSettings);
}

void TGFRM_HTTP_Snippet::SectionClick() {
  auto* snippet = dynamic_cast<TGClass_HTTP_UserSnippet*>(GetPropertyClassObject());
  if (InSetup() || !snippet) return;
  if (RB_WholeHTML->isChecked())
    snippet->SetEffectiveSection(es_All);
  else if (RB_QuickSettings->isChecked())
    snippet->SetEffectiveSection(es_QuickSettings);
  PropertyChange(PCC_ServiceChange);
}

void TGFRM_HTTP_Snippet::SetHelpCtrlClassMode(bool) {
  TFrameSetup setup(FInSetup);
  Edit_Name->clear();
  Memo_Content->clear();
}
