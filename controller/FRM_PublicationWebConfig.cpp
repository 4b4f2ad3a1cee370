#include "controller/FRM_PublicationWebConfig.h"

#include "controller/FRM_ServiceFrameKit.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.WindowMessages.h"

TGFRM_PublicationWebConfig::TGFRM_PublicationWebConfig(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(480, 260);
  LB_StyleDescription = FrameLabel(panel, FrameCaption(11133), 8, 8, 460);
  Memo_StyleDescription = new TQuarloMemo(panel);
  Memo_StyleDescription->setGeometry(8, 28, 464, 224);
  Memo_StyleDescription->setLineWrapMode(QPlainTextEdit::NoWrap);
  Bind(Memo_StyleDescription, 1, PCC_ServiceChange);
}

void TGFRM_PublicationWebConfig::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  // The style description takes the room the frame is given.
  if (TQuarloPanel* panel = FindFramePanel())
    Memo_StyleDescription->setGeometry(8, 28, qMax(100, panel->width() - 16), qMax(60, panel->height() - 36));
}
