#include "frames/pages/frm_qvc_siteplanscale.h"

#include "frames/pages/QVC_FrameControls.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_Scale = 1120, QX_Min = 5934, QX_Reset = 4656;
constexpr quint16 PCC_Scale = 244, PCC_Reset = 245, PCC_Corner = 246;
constexpr double kDefaultStep = 100;
constexpr int W = 350, Margin = 8, EditX = 110;
}  // namespace

TGFRM_QVC_SiteplanScale::TGFRM_QVC_SiteplanScale(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 96);
  LBScale = FrameLabel(FramePanel, QStringLiteral("LBScale"), ResStr(QX_Scale), Margin, 10);
  LBRatio = FrameLabel(FramePanel, QStringLiteral("LBRatio"), QStringLiteral("1:"), EditX - 18, 10);
  REScale = QVCSpinEdit(FramePanel, QStringLiteral("REScale"), EditX, 6, 120, 1, 100000000, 100, 9);
  LBMinX = FrameLabel(FramePanel, QStringLiteral("LBMinX"), ResStr(QX_Min) + QStringLiteral(" X:"), Margin, 38);
  REXMin = QVCSpinEdit(FramePanel, QStringLiteral("REXMin"), EditX, 34, 120, 0, 0, kDefaultStep, 20);
  LBMinY = FrameLabel(FramePanel, QStringLiteral("LBMinY"), ResStr(QX_Min) + QStringLiteral(" Y:"), Margin, 66);
  REYMin = QVCSpinEdit(FramePanel, QStringLiteral("REYMin"), EditX, 62, 120, 0, 0, kDefaultStep, 20);
  for (TQuarloSpinEdit* e : {REXMin, REYMin}) {
    e->SetSpinValueType(vtFloat);
    e->SetFloatDecimals(3);
  }
  BtReset = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BtReset"), EditX + 130, 62, W - EditX - 130 - Margin,
                                        24);
  BtReset->setText(ResStr(QX_Reset));
  AdjustToFramePanel();
  QuarloConnect(REScale, &TQuarloSpinEdit::UserChanged, this, [this] { REScaleChange(); });
  QuarloConnect(REXMin, &TQuarloSpinEdit::UserChanged, this, [this] { REMinChange(true); });
  QuarloConnect(REYMin, &TQuarloSpinEdit::UserChanged, this, [this] { REMinChange(false); });
  QuarloConnect(BtReset, &QPushButton::clicked, this, [this] { BtResetClick(); });
}

TGClass_QVC_SiteplanScale* TGFRM_QVC_SiteplanScale::Config() const {
  return QuarloDynCast<TGClass_QVC_SiteplanScale>(FPropQuarlo);
}

void TGFRM_QVC_SiteplanScale::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QVC_SiteplanScale* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  REScale->SetValue(c->MapScale());
  REXMin->SetValue(c->MinX());
  REYMin->SetValue(c->MinY());
  const double step = c->StartStep > 0 ? c->StartStep : kDefaultStep;
  REXMin->SetIncrement(step);
  REYMin->SetIncrement(step);
}

void TGFRM_QVC_SiteplanScale::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  REScale->SetValue(2000);
  REXMin->SetValue(100);
  REYMin->SetValue(200);
}

void TGFRM_QVC_SiteplanScale::RefreshPropertyFrameData(int Param) {
  TQ3PropertyFrame::RefreshPropertyFrameData(Param);
  if (Param == 10) SetupEdits();
}

// The scale is a whole number (kept as a real): the typed value is rounded, halves to even.
void TGFRM_QVC_SiteplanScale::REScaleChange() {
  TGClass_QVC_SiteplanScale* c = Config();
  if (InSetup() || !c) return;
  c->SetMapScale(double(RoundScaledLimited(REScale->CheckedValue(), 1, 1, 100000000)));
  PropertyChange(PCC_Scale);
}

void TGFRM_QVC_SiteplanScale::REMinChange(bool X) {
  TGClass_QVC_SiteplanScale* c = Config();
  if (InSetup() || !c) return;
  const double v = (X ? REXMin : REYMin)->Value();
  X ? c->SetMinX(v) : c->SetMinY(v);
  PropertyChange(PCC_Corner);
}

void TGFRM_QVC_SiteplanScale::BtResetClick() {
  if (InSetup() || !Config()) return;
  PropertyChange(PCC_Reset);
}
