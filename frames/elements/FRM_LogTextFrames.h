#pragma once
// The layer texts a borehole log writes beside its column: which parts of a layer's data are
// written and where, and which text is written for each layer (a text type or a macro).
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_GraphicElementar;
class TGClass_Log;
class TGClass_LogText;
class TGClass_LogTextMacro;
class TGClass_LogTextOptions;
class TQuarloComboBox;
class TQuarloGroupBox;
class TQuarloMemo;
class TQuarloSpinEdit;

// A macro as stored: trailing blanks and line breaks removed, each CR LF (or lone LF) one CR.
QString StoredLogTextMacro(const QString& Shown);
// A stored macro as the memo shows it: each CR a line break.
QString ShownLogTextMacro(const QString& Stored);

class TGFRM_LogTextOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogTextOptions(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The options of the edited text node; nullptr for another object.
  TGClass_LogTextOptions* Options() const;
  void UpdateStandardLabel();
  void EnableControls();
  void CheckClick(int PropID, quint16 Code);
  void CBCompClick();
  void EdDecimalsChange();
  void CBL_TRCChange();
  void AlignClick();

  TGClass_GraphicElementar* ParentElementar = nullptr;
  TG_Quarlo* ASV = nullptr;
  TGClass_Log* LogProps = nullptr;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBLeftText;
  TQuarloCheckBox *CBDepth, *CBDepthAbs, *CBAngle, *CBSetDec, *CBData, *CBComp, *CBOnlyBottom;
  TQuarloSpinEdit* EdDecimals;
  TQuarloLabel *LBNorm, *LBSelNorm, *LBAusr;
  TQuarloComboBox* CBL_TRC;
  TQuarloRadioButton *RBAlignAuto, *RBTop, *RBCenter, *RBBottom;

 private:
  bool UsesAngle() const;
};

class TGFRM_LogTextMacro : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogTextMacro(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_LogTextMacro* Macro() const;
  void SetStatus();
  void ApplyDefaultMacro();
  QString GetDefaultMacroText() const;
  void TypeClick();
  void TextMemoChange();
  void BTCreateClick();
  void CheckClick(int PropID);

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GBArt;
  TQuarloRadioButton *RBKlar, *RBCode, *RBDIN, *RBUser;
  TQuarloMemo* TextMemo;
  TQuarloButton* BTCreate;
  TQuarloCheckBox *CBUseBS, *CBIgnoreUnkown, *CBReduce;
  TQuarloLabel *LBUseBS, *LBIgnoreUnkown, *LBReduce;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};
