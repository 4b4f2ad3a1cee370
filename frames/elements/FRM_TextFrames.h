#pragma once
// The text of a simple text element: plain text in a memo (line ends stored as single CR) or
// formatted text edited in the rich-text frame and stored as RTF through the project's RTF
// reader and writer; the word wrap with the break length of rotated text, and the quick
// setting. Each edit goes into the object at once and posts its change code; filling posts
// nothing. Leaving formatted text asks first; declining keeps everything.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_DrawText;
class TGClass_TextParams;
class TGFRM_BasicRTF;
class TQuarloMemo;
class TQuarloSpinEdit;

class TGFRM_RTFSimpleText : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_RTFSimpleText(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_TextParams* TextParams() const;

  void TextMemoChange();
  void CBWordBreakClick();
  void EdBreakByChange();
  void CBAllowQVClick();
  void OnChooseCklick();

  TQuarloPanel* FramePanel;
  TQuarloPanel *PNMacro, *PNChoose, *PNSimple, *PNRTF, *PNWordBreak, *PNQV;
  TQuarloRadioButton *RBSimple, *RBRTF;
  TQuarloMemo* TextMemo;
  TGFRM_BasicRTF* RTFFrame;
  TQuarloCheckBox* CBWordBreak;
  TQuarloLabel *LBBy, *LBCm;
  TQuarloSpinEdit* EdBreakBy;
  TQuarloCheckBox* CBAllowQV;
  TGClass_DrawText* ParentDrawText = nullptr;

 private:
  void SetStatus();
  void ApplyWordBreakStyle();
  void ShowMode(bool Formatted);
};

// The memo text as stored: blanks and control characters (line ends too) removed at the end,
// each CR LF made a CR.
QString StoredMemoText(const QString& MemoText);
