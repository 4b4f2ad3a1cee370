#pragma once
// One line of a laboratory control report: its name, what kind of line it is, and the
// options of text, page-break and dynamic-caption lines.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ReportLaborLine;
class TQuarloBevel;
class TQuarloEdit;
class TQuarloGroupBox;

class TGFRM_ReportLaborLine : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportLaborLine(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportLaborLine* Line() const;
  // The empty-header option for text, page-break and dynamic-caption lines; the repetition
  // for dynamic captions only.
  void UpdateLaborLineControls();
  void EDNameChange();
  void RBTypeClick();
  void CBEmptyHeadersClick();
  void CBRDynClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloGroupBox* GBType;
  TQuarloRadioButton *RBMesParam, *RBMesProg, *RBText, *RBDynCaptions, *RBNewPage;
  TQuarloBevel* BV1;
  TQuarloCheckBox *CBRDyn, *CBEmptyHeaders;
  TQuarloLabel* LBRH;
};
