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
  void ShowMode(bool Formatted);
};

// The macro options shared by the two macro text frames: the text memo (placed by each frame),
// the macro editor button, the translation standard, the handling of reverse slashes and
// unknown names in data, word wrap and the quick setting. A click on an option's label toggles
// its box. Text parameters of a report object post 203 and have no word wrap; those of a
// graphic element post 202.
class TVarTextMacroFrame : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_TextParams* TextParams() const;

  virtual void TextMemoChange();
  virtual void BTCreateClick();
  void CBL_TRCChange();
  void CBUseBSClick();
  void CBReplaceBSClick();
  void CBIgnoreUnkownClick();
  void CBWordBreakClick();
  void EdBreakByChange();
  void CBAllowQVClick();

  TQuarloPanel* FramePanel;
  TQuarloPanel *PNOptions, *PNWordBreak;
  TQuarloMemo* TextMemo = nullptr;
  TQuarloButton* BTCreate;
  TQuarloLabel* LBNorm;
  TQuarloCBDropDownList* CBL_TRC;
  TQuarloCheckBox *CBUseBS, *CBReplaceBS, *CBIgnoreUnkown, *CBWordBreak, *CBAllowQV;
  TQuarloLabel *LBUseBS, *LBReplaceBS, *LBIgnoreUnkown, *LBWordBreak, *LBBy, *LBCm;
  TQuarloSpinEdit* EdBreakBy;
  quint16 PropsMessage = 202;

 protected:
  // Makes the option and word-wrap panels (the quick-setting box in the word-wrap panel); the
  // frame places them and makes its memo.
  explicit TVarTextMacroFrame(QWidget* AOwner);
  // The text parameters edited for AProperty: those of a report column (when ReportColumns)
  // or a laboratory-report line text, which post 203 and hide the word wrap; else AProperty.
  TG_Quarlo* EditedTextParams(TG_Quarlo* AProperty, bool ReportColumns);
  void ConnectTextMemo();
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void SetStatus();
  void FillTranslations();
  static constexpr int FrameWidth = 400;
};

// The macro text of a laboratory-report line text or of text parameters themselves, plain
// text only.
class TGFRM_VarTextMacro : public TVarTextMacroFrame {
  Q_OBJECT
 public:
  explicit TGFRM_VarTextMacro(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  // The help picture of a report line (help mode 1, the frame's "HelpCtrlClassMode") shows
  // no word wrap, as the frame of a report line does.
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* PNMemo;
};

// The macro text of a variable-text element (plain, or formatted in the rich-text frame and
// stored as RTF through the project's RTF reader and writer), or the text parameters of a
// report column or a laboratory-report line text. Leaving formatted text asks first;
// declining keeps everything.
class TGFRM_RTFVarTextMacro : public TVarTextMacroFrame {
  Q_OBJECT
 public:
  explicit TGFRM_RTFVarTextMacro(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void TextMemoChange() override;
  // The macro editor on the memo text, or on the RTF of formatted text.
  void BTCreateClick() override;
  void OnChooseClick();

  TQuarloPanel *PNMacro, *PNChoose, *PNSimple, *PNRTF, *PNQV;
  TQuarloRadioButton *RBSimple, *RBRTF;
  TGFRM_BasicRTF* RTFFrame;
  TGClass_DrawText* ParentDrawText = nullptr;

 private:
  void ShowMode(bool Formatted);
  // The bottom panels one below the other, 2 pixels apart; the frame ends below the last.
  void StackPanels();
};

// Fills Box with the translation standards: "(Automatic)" first, then each installed standard
// as "name [number]", sorted, each once.
void FillTranslationList(TQuarloCBDropDownList* Box);
// Selects the entry of standard Translation; the automatic entry when no entry carries it.
void SelectTranslation(TQuarloCBDropDownList* Box, int Translation);
// The number of the chosen standard, 0 for the automatic entry.
quint8 ChosenTranslation(const TQuarloCBDropDownList* Box);

// Word wrap sets style value 8 of the element that owns P, plain text clears it.
void ApplyWordBreakStyle(TGClass_TextParams* P);

// The memo text as stored: blanks and control characters (line ends too) removed at the end,
// each CR LF made a CR.
QString StoredMemoText(const QString& MemoText);
