/*
 * Edits the start page number in a spin box and stores it as a 16-bit value. SetupEdits loads the
 * number under a guard, and a user's change is rounded, limited, stored and posted as a layout
 * change.
 */
#include "frames/pages/FRM_QVC_PrintPageStartNumber.h"

#include "base/Quarlo.ScaledRound.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_StartPage = 3616;
constexpr quint16 PCC_Layout = 202;
constexpr int W = 330, Margin = 8;
}  // namespace

TGFRM_QVC_PrintPageStartNumber::TGFRM_QVC_PrintPageStartNumber(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 36);
  LBStart = FrameLabel(FramePanel, QStringLiteral("LBStart"), ResStrColon(QX_StartPage), Margin, 10);
  // The spin box starts at 200 or 8 pixels after a longer caption, and its width gives way. A
  // caption 220 wide puts it at 8 + 220 + 8 = 236 and leaves 330 - 236 - 8 = 86.
  const int x = qMax(200, LBStart->x() + LBStart->width() + 8);
  REStartPage = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("REStartPage"), x, 6, W - x - Margin, 22);
  REStartPage->SetSpinValueType(vtInteger);
  REStartPage->SetMinValue(1);
  REStartPage->SetMaxValue(1000000);
  REStartPage->SetIncrement(1);
  REStartPage->setMaxLength(7);
  AdjustToFramePanel();
  QuarloConnect(REStartPage, &TQuarloSpinEdit::UserChanged, this, [this] { REStartPageChange(); });
}

TGClass_QVC_PrintPageStartNumber* TGFRM_QVC_PrintPageStartNumber::Config() const {
  return QuarloDynCast<TGClass_QVC_PrintPageStartNumber>(FPropQuarlo);
}

void TGFRM_QVC_PrintPageStartNumber::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QVC_PrintPageStartNumber* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  REStartPage->SetValue(c->StartNumber());
}

// The stored number is 16 bits wide: a number above 65535 is held at 65535, never wrapped.
void TGFRM_QVC_PrintPageStartNumber::REStartPageChange() {
  TGClass_QVC_PrintPageStartNumber* c = Config();
  if (InSetup() || !c) return;
  // The limit has to act before the cast: quint16(70000) alone would give 4464, while the limited
  // value is 65535.
  c->SetStartNumber(quint16(RoundScaledLimited(REStartPage->CheckedValue(), 1, 1, 65535)));
  PropertyChange(PCC_Layout);
}
