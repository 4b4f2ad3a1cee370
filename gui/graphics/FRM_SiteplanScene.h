#pragma once
// One scenario of a site plan: its name, whether it is drawn, and its offset on the plan in
// millimetres (stored in tenths of a millimetre, a 16-bit field).
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QGroupBox;
class TGClass_SitePlanScene;
class TQuarloEdit;
class TQuarloSpinEdit;

class TGFRM_SiteplanScene : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SiteplanScene(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SitePlanScene* Scene() const;
  void EDNameChange();
  void CBVisibleClick();
  // The shown millimetres times 10, rounded halves to even and held within 16 bits.
  void EdOffsetChange(bool X);

  TQuarloPanel* FramePanel;
  QGroupBox *GBName, *GBOffset;
  TQuarloEdit* EDName;
  TQuarloCheckBox* CBVisible;
  TQuarloLabel *LBX, *LBY, *LBmmX, *LBmmY;
  TQuarloSpinEdit *EdOX, *EdOY;
};
