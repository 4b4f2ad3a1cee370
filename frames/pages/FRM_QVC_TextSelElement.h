#pragma once
// The quick setting of a text element's content: which text element of the layout, and its
// text, plain or rich. A stored element that is gone gives way to the first text element.
#include "objectmodel/TG_OBJ.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TcxRTFBridge;
class TGClass_Graphic;
class TGClass_QVC_ElementReferences;
class TGClass_QVC_TextSelElement;
class TQuarloCBDropDownList;
class TQuarloMemo;

class TGFRM_QVC_TextSelElement : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_TextSelElement(QWidget* AOwner);
  ~TGFRM_QVC_TextSelElement() override;
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QVC_TextSelElement* Config() const;
  void ShowElementText();
  void UpdateEditEnabled();
  void CBLinkToChange();
  void TextChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloCBDropDownList* CBLinkTo;
  TQuarloMemo* TextMemo;
  TQuarloPanel* RTFBorder;
  TcxRTFBridge* FRichEdit;
  TGClass_Graphic* QuarloGraphic = nullptr;
  TQuarloPtr<TGClass_QVC_ElementReferences> QVC_ElementReferences;

 private:
  void PrepareLinkedElement();
};
