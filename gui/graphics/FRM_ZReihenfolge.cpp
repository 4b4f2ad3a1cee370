#include "gui/graphics/FRM_ZReihenfolge.h"

#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.FrameControls.h"

TGFRM_ZReihenfolge::TGFRM_ZReihenfolge(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 360, Margin = 8;
  FramePanel = MakeFramePanel(W, 34);
  LBOrder = FrameLabel(FramePanel, QStringLiteral("LBOrder"), ResStrColon(1817), Margin, 10);
  BtVor = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BtVor"), 0, 4, 10, 26);
  BtVor->setText(ResStr(1535));
  BtNach = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BtNach"), 0, 4, 10, 26);
  BtNach->setText(ResStr(1536));
  int x = qMax(LBOrder->x() + LBOrder->width() + 8, 110), y = 4, bw = (W - x - Margin - 6) / 2;
  // Captions longer than the row beside the label leave it: the buttons go below the label.
  if (bw < qMax(BtVor->sizeHint().width(), BtNach->sizeHint().width())) {
    x = Margin;
    y = 30;
    bw = (W - 2 * Margin - 6) / 2;
    FramePanel->resize(W, 60);
  }
  BtVor->setGeometry(x, y, bw, 26);
  BtNach->setGeometry(x + bw + 6, y, bw, 26);
  AdjustToFramePanel();
  QuarloConnect(BtVor, &QPushButton::clicked, this, [this] { BtVorClick(); });
  QuarloConnect(BtNach, &QPushButton::clicked, this, [this] { BtNachClick(); });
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
