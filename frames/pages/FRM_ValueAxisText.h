#pragma once
// The labels of a value axis: drawn or not, their decimals and number notation (set per
// series where the series have axes of their own), and their font.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ValueAxisText;
class TGFRM_FontBasic;
class TQuarloSpinEdit;

class TGFRM_ValueAxisText : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ValueAxisText(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ValueAxisText* AxisText() const;
  void OptionClick(int PropID, bool Checked);
  void EdKommaChange();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBDrawText, *CBCutDec, *CBExp;
  TQuarloLabel *LBKomma, *LBFont;
  TQuarloSpinEdit* EdKomma;
  TGFRM_FontBasic* FontFrame;
};
