#include "frames/pages/FRM_QVC_AxisScale.h"

#include "frames/pages/QVC_FrameControls.h"
#include "graphics/documents/TG_QVC_AxisSelectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_MainDivisions = 1220, QX_Or = 3190, QX_NumberOfMainDivisions = 3191, QX_HelpTicks = 1227;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 360, Margin = 8, EditX = 250;
}  // namespace

TGFRM_QVC_AxisScale::TGFRM_QVC_AxisScale(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 100);
  RBMain = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBMain"), Margin, 8, EditX - Margin, 20);
  RBMain->setText(ResStrColon(QX_MainDivisions));
  REEdit = QVCSpinEdit(FramePanel, QStringLiteral("REEdit"), EditX, 6, 100, 0, 1000000, 1, 20);
  REEdit->SetSpinValueType(vtFloat);
  REEdit->SetFloatDecimals(6);
  LBOder = FrameLabel(FramePanel, QStringLiteral("LBOder"), ResStr(QX_Or), Margin + 20, 30);
  RBAnzahl = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBAnzahl"), Margin, 48, EditX - Margin, 20);
  RBAnzahl->setText(ResStrColon(QX_NumberOfMainDivisions));
  EdAnzahlMain = QVCSpinEdit(FramePanel, QStringLiteral("EdAnzahlMain"), EditX, 46, 60, 1, 50, 1, 2);
  LBHelp = FrameLabel(FramePanel, QStringLiteral("LBHelp"), ResStr(QX_HelpTicks), Margin, 78);
  EdHelp = QVCSpinEdit(FramePanel, QStringLiteral("EdHelp"), EditX, 74, 60, 0, 50, 1, 2);
  AdjustToFramePanel();
  connect(RBMain, &QRadioButton::clicked, this, [this] { RBClick(); });
  connect(RBAnzahl, &QRadioButton::clicked, this, [this] { RBClick(); });
  connect(REEdit, &TQuarloSpinEdit::UserChanged, this, [this] { REEditChange(); });
  connect(EdAnzahlMain, &TQuarloSpinEdit::UserChanged, this, [this] { EdAnzahlMainChange(); });
  connect(EdHelp, &TQuarloSpinEdit::UserChanged, this, [this] { EdHelpChange(); });
}

TGClass_QVC_AxisScale* TGFRM_QVC_AxisScale::Config() const { return QuarloDynCast<TGClass_QVC_AxisScale>(FPropQuarlo); }

void TGFRM_QVC_AxisScale::UpdateEnabled() {
  REEdit->setEnabled(RBMain->isChecked());
  EdAnzahlMain->setEnabled(RBAnzahl->isChecked());
}

void TGFRM_QVC_AxisScale::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QVC_AxisScale* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  (c->UseMainTick() ? RBAnzahl : RBMain)->setChecked(true);
  REEdit->SetValue(c->Step());
  EdAnzahlMain->SetValue(c->MainTick());
  EdHelp->SetValue(c->HelpTick());
  UpdateEnabled();
}

void TGFRM_QVC_AxisScale::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  REEdit->SetValue(10);
  RBAnzahl->setChecked(true);
  EdAnzahlMain->SetValue(5);
  UpdateEnabled();
}

void TGFRM_QVC_AxisScale::RBClick() {
  TGClass_QVC_AxisScale* c = Config();
  if (InSetup() || !c) return;
  c->SetUseMainTick(RBAnzahl->isChecked());
  UpdateEnabled();
  PropertyChange(PCC_Pictures);
}

void TGFRM_QVC_AxisScale::REEditChange() {
  TGClass_QVC_AxisScale* c = Config();
  if (InSetup() || !c) return;
  c->SetStep(REEdit->CheckedValue());
  PropertyChange(PCC_Pictures);
}

void TGFRM_QVC_AxisScale::EdAnzahlMainChange() {
  TGClass_QVC_AxisScale* c = Config();
  if (InSetup() || !c) return;
  c->SetMainTick(StoredSpinValue<quint8>(EdAnzahlMain));
  PropertyChange(PCC_Pictures);
}

void TGFRM_QVC_AxisScale::EdHelpChange() {
  TGClass_QVC_AxisScale* c = Config();
  if (InSetup() || !c) return;
  c->SetHelpTick(StoredSpinValue<quint8>(EdHelp));
  PropertyChange(PCC_Pictures);
}
