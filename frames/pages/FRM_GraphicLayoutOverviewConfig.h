#pragma once
// The layout overview options of a graphic: the object condition, typed or built with the
// macro editor.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_GraphicLayoutOverviewConfig;
class TQuarloMemo;

class TGFRM_GraphicLayoutOverviewConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GraphicLayoutOverviewConfig(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_GraphicLayoutOverviewConfig* Config() const;
  void EDConditionChange();
  void BTCreateClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBCondition;
  TQuarloMemo* EDCondition;
  TQuarloButton* BTCreate;
};
