#pragma once
// The table settings of the hydrometer report: decimals, basic cell width, row headers.
#include "frames/pages/FRM_ReportGrainConfigF.h"

class TGFRM_ReportGrainConfigA : public TGReportGrainRowsFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportGrainConfigA(QWidget* AOwner);
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

 protected:
  TG_Quarlo* Config() const override;
};
