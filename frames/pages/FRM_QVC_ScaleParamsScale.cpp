/*
 * Shows a scale as "1:" followed by a spin box and keeps the number in the configuration's 32-bit
 * value with index 1. Loading and storing must use that same index. The horizontal and vertical
 * frames derive from this class and pass in what differs.
 */
#include "frames/pages/FRM_QVC_ScaleParamsScale.h"

#include "frames/pages/QVC_FrameControls.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 PCC_Scale = 206;
constexpr int W = 330, Margin = 8;
}  // namespace

// The horizontal frame passes step 1 and sample 20, the vertical one step 10 and sample 100.
TGFRM_QVC_ScaleParamsScale::TGFRM_QVC_ScaleParamsScale(QWidget* AOwner, quint16 ACaption, double AIncrement,
                                                       int AHelpSample)
    : TQ3PropertyFrame(AOwner), FHelpSample(AHelpSample) {
  FramePanel = MakeFramePanel(W, 36);
  LBScale = FrameLabel(FramePanel, QStringLiteral("LBScale"), ResStr(ACaption), Margin, 10);
  // A long caption pushes the "1:" label and the spin box to the right together; the box keeps its
  // width of 100 and stays 18 pixels after the label's start.
  const int x = qMax(170, LBScale->x() + LBScale->width() + 8);
  LBRatio = FrameLabel(FramePanel, QStringLiteral("LBRatio"), QStringLiteral("1:"), x, 10);
  REScale = QVCSpinEdit(FramePanel, QStringLiteral("REScale"), x + 18, 6, 100, 1, 1000000, AIncrement, 7);
  AdjustToFramePanel();
  QuarloConnect(REScale, &TQuarloSpinEdit::UserChanged, this, [this] { REScaleChange(); });
}

TGClass_QVC_ScaleParamsScale* TGFRM_QVC_ScaleParamsScale::Config() const {
  return QuarloDynCast<TGClass_QVC_ScaleParamsScale>(FPropQuarlo);
}

void TGFRM_QVC_ScaleParamsScale::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (!Config()) return;
  const TFrameSetup setup(FInSetup);
  REScale->SetValue(Config()->GetPVWord32(1));
}

void TGFRM_QVC_ScaleParamsScale::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Under the guard the sample stays on screen and isn't written to the configuration by
  // REScaleChange.
  const TFrameSetup setup(FInSetup);
  REScale->SetValue(FHelpSample);
}

void TGFRM_QVC_ScaleParamsScale::REScaleChange() {
  TGClass_QVC_ScaleParamsScale* c = Config();
  if (InSetup() || !c) return;
  c->SetPVWord32(1, StoredSpinValue<quint32>(REScale));
  PropertyChange(PCC_Scale);
}
