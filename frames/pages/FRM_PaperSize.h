#pragma once
// One paper format: its name, height and width, shown in centimetres or inches. The format
// always holds centimetres; only the shown values are converted.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_PaperSize;
class TQuarloEdit;
class TQuarloSpinEdit;

class TGFRM_PaperSize : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PaperSize(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_PaperSize* PaperSize() const;
  void UpdateUnitLimits();
  void tbx_NameChange();
  void tbx_HeightChange();
  void tbx_WidthChange();
  void UnitClick(bool Metric);

  TQuarloPanel* FramePanel;
  TQuarloLabel *lbl_Name, *lbl_Unit, *lbl_Height, *lbl_Width;
  TQuarloEdit* tbx_Name;
  TQuarloRadioButton *rbt_Metric, *rbt_Us;
  TQuarloSpinEdit *tbx_Height, *tbx_Width;
  // True: the sizes are shown in centimetres, False: in inches.
  bool ShowMetric = true;
};
