#pragma once
// The footers of a report: grouping of the report lines by one column, and each footer line
// with its name, joined cells, row type (text or a statistic), decimals, confidence exclusion
// and probability alpha, with the formula of the chosen statistic as a note.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ReportFooter;
class TGClass_ReportFooterLine;
class TQuarloBevel;
class TQuarloButtonEdit;
class TQuarloCBDropDownList;
class TQuarloGroupBox;
class TQuarloSpinEdit;

class TGFRM_ReportFooter : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportFooter(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportFooter* Footer() const;
  void UpdateGroupColState();
  void CBGroupClick();
  void EDGroupColChange();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBGroup;
  TQuarloLabel* LBCol;
  TQuarloSpinEdit* EDGroupCol;
};

class TGFRM_ReportFooterLine : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportFooterLine(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportFooterLine* Line() const;
  void ShowFooterFormula();
  // Entering the name edit or its button: the text dialog on the name.
  void EDNameEnter();
  void EDNameChange();
  void CBTypeChange();
  void EdDecChange();
  void EDJoinCellChange();
  void CBConfidenceClick();
  void CBAlphaChange();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox *GBName, *GBType;
  TQuarloButtonEdit* EDName;
  TQuarloLabel *LBJoinCell, *LBDec, *LBConf, *LBAlpha, *LBHint, *LBH;
  TQuarloSpinEdit *EDJoinCell, *EdDec;
  TQuarloCBDropDownList *CBType, *CBAlpha;
  TQuarloCheckBox* CBConfidence;
  TQuarloBevel* BV1;
};
