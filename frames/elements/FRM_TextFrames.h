#pragma once
// The text of a simple text element: plain text in a memo (line ends stored as single CR) or
// formatted text edited in the rich-text frame and stored as RTF through the project's RTF
// reader and writer; the word wrap with the break length of rotated text, and the quick
// setting. Each edit goes into the object at once and posts its change code; filling posts
// nothing. Leaving formatted text asks first; declining keeps everything.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_DrawText;
class TQuarloButton;
class TQuarloCBDropDownList;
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

// The macro text of a laboratory-report line text or of text parameters themselves: the text
// with its placeholders (built in the macro editor), the translation standard, the handling
// of reverse slashes and unknown names in data, word wrap and the quick setting. A click on
// an option's label toggles its box.
class TGFRM_VarTextMacro : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_VarTextMacro(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_TextParams* TextParams() const;

  void TextMemoChange();
  void BTCreateClick();
  void CBL_TRCChange();
  void CBUseBSClick();
  void CBReplaceBSClick();
  void CBIgnoreUnkownClick();
  void CBWordBreakClick();
  void EdBreakByChange();
  void CBAllowQVClick();

  TQuarloPanel* FramePanel;
  TQuarloPanel *PNMemo, *PNOptions, *PNWordBreak;
  TQuarloMemo* TextMemo;
  TQuarloButton* BTCreate;
  TQuarloLabel* LBNorm;
  TQuarloCBDropDownList* CBL_TRC;
  TQuarloCheckBox *CBUseBS, *CBReplaceBS, *CBIgnoreUnkown, *CBWordBreak, *CBAllowQV;
  TQuarloLabel *LBUseBS, *LBReplaceBS, *LBIgnoreUnkown, *LBWordBreak, *LBBy, *LBCm;
  TQuarloSpinEdit* EdBreakBy;
  quint16 PropsMessage = 202;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void SetStatus();
  void FillTranslations();
};

// Fills Box with the translation standards: "(Automatic)" first, then each installed standard
// as "name [number]", sorted, each once.
void FillTranslationList(TQuarloCBDropDownList* Box);
// Selects the entry of standard Translation; the automatic entry when no entry carries it.
void SelectTranslation(TQuarloCBDropDownList* Box, int Translation);
// The number of the chosen standard, 0 for the automatic entry.
quint8 ChosenTranslation(const TQuarloCBDropDownList* Box);

// The memo text as stored: blanks and control characters (line ends too) removed at the end,
// each CR LF made a CR.
QString StoredMemoText(const QString& MemoText);
