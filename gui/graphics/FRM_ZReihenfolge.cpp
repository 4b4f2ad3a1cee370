#include "gui/graphics/FRM_ZReihenfolge.h"

#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.FrameControls.h"

TGFRM_ZReihenfolge::TGFRM_ZReihenfolge(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 360, Margin = 8;
  FramePanel = MakeFramePanel(W, 34);
  LBOrder = FrameLabel(FramePanel, QStringLiteral("LBOrder"), ResStrColon(1817), Margin, 10);
  const int x = qMax(LBOrder->x() + LBOrder->width() + 8, 110), bw = (W - x - Margin - 6) / 2;
  BtVor = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BtVor"), x, 4, bw, 26);
  BtVor->setText(ResStr(1535));
  BtNach = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BtNach"), x + bw + 6, 4, bw, 26);
  BtNach->setText(ResStr(1536));
  AdjustToFramePanel();
  connect(BtVor, &QPushButton::clicked, this, [this] { BtVorClick(); });
  connect(BtNach, &QPushButton::clicked, this, [this] { BtNachClick(); });
}

// The drawing order is asked for also while the frame is being filled.
void TGFRM_ZReihenfolge::BtVorClick() {
  if (!FPropQuarlo) return;
  PropertyChange(PCC_BringToFront);
}

void TGFRM_ZReihenfolge::BtNachClick() {
  if (!FPropQuarlo) return;
  PropertyChange(PCC_SendToBack);
}
