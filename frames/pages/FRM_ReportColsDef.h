#pragma once
// How the columns of a report are defined: by hand or from the fields of the data source, a
// fixed report width and the place of the table on the page; and, for columns made from the
// data source, their headings and the format strings by field type.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ReportColsAutoDef;
class TGClass_ReportColsDef;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloSpinEdit;

class TGFRM_ReportColsDef : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportColsDef(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_ReportColsDef* ColsDef() const;
  void UpdateColsDefControls();
  bool ReportHasFooters() const;
  void RB_ColDefClick();
  void cbx_UseReportWidthFixedClick();
  void tbx_ReportWidthFixedChange();
  // The table's place: Value 0, 1 or 2 (left, centre, right; top, centre, bottom).
  void HorAlignClick(int Value);
  void VerAlignClick(int Value);

  TQuarloPanel* FramePanel;
  TQuarloGroupBox *grp_ColDef, *grp_ReportWidth, *grp_ReportVerticalAlignment, *grp_ReportHorizontalAlignment;
  TQuarloRadioButton *RB_Man, *RB_Data;
  TQuarloCheckBox* cbx_UseReportWidthFixed;
  TQuarloSpinEdit* tbx_ReportWidthFixed;
  TQuarloLabel* lbl_mm;
  TQuarloSpeedButton *btn_AlignTop, *btn_AlignCenterVertical, *btn_AlignBottom;
  TQuarloSpeedButton *btn_AlignLeft, *btn_AlignCenterHorizontal, *btn_AlignRight;
};

class TGFRM_ReportColsAutoDef : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportColsAutoDef(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_ReportColsAutoDef* AutoDef() const;
  void UpdateAutoDefControls();
  void OnChooseHeaderType();
  void CBRemobeTableNamesClick();
  // The format of that edit (2 text, 3 number, 4 date, 6 time stamp), stored as typed.
  void FormatChange(int PropID, TQuarloEdit* Edit);

  TQuarloPanel* FramePanel;
  TQuarloGroupBox *GBCaptions, *GBFormats;
  TQuarloRadioButton *RBShort, *RBLong;
  TQuarloCheckBox* CBRemobeTableNames;
  TQuarloLabel *LBText, *LBZahl, *LBDate, *LBTimeS;
  TQuarloEdit *EDText, *EDZahl, *EDDate, *EDDateTime;
};
