#include "controller/FRM_HTTP_QVCs.h"

#include "controller/FRM_ServiceFrameKit.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "ui/Quarlo.EditControls.h"

TGFRM_HTTP_QVCs::TGFRM_HTTP_QVCs(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(480, 300);
  LB_BeforeQVC = FrameLabel(panel, FrameCaption(10122), 8, 8, 460);
  Memo_BeforeQVC = new TQuarloMemo(panel);
  Memo_BeforeQVC->setGeometry(8, 28, 464, 120);
  LB_AfterQVC = FrameLabel(panel, FrameCaption(10123), 8, 154, 460);
  Memo_AfterQVC = new TQuarloMemo(panel);
  Memo_AfterQVC->setGeometry(8, 174, 464, 120);
  Bind(Memo_BeforeQVC, 7, PCC_ServiceChange);
  Bind(Memo_AfterQVC, 8, PCC_ServiceChange);
}

TGFRM_QVC_Elementar::TGFRM_QVC_Elementar(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(480, 240);
  LB_HTML = FrameLabel(panel, FrameCaption(10119), 8, 8, 460);
  Memo_HTML = new TQuarloMemo(panel);
  Memo_HTML->setGeometry(8, 28, 464, 204);
  // The template's own accessors decide which property holds its HTML.
  TPropertyBinding* html = BindAccess(
      this, Memo_HTML, 0, PCC_ServiceChange,
      [this](TG_Quarlo* Object) {
        auto* element = dynamic_cast<TGClass_QVC_Elementar*>(Object);
        Memo_HTML->setPlainText(element ? element->GetPortalFrameHTML() : QString());
      },
      [this](TG_Quarlo* Object) {
        if (auto* element = dynamic_cast<TGClass_QVC_Elementar*>(Object))
          element->SetPortalFrameHTML(Memo_HTML->toPlainText());
      });
  QuarloConnect(Memo_HTML, &QPlainTextEdit::textChanged, this, [html] { html->UserEdited(); });
}
