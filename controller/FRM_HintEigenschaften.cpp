#include "controller/FRM_HintEigenschaften.h"

#include "controller/FRM_ServiceFrameKit.h"
#include "objectmodel/TG_StringResources.h"

TGFRM_HintEigenschaften::TGFRM_HintEigenschaften(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(420, 44);
  LBHint = FrameLabel(panel, ResStr(3044), 8, 8, 404);
  LBHint->setWordWrap(true);
  LBHint->resize(404, 30);
  LBHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
