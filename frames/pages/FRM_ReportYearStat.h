#pragma once
// An annual statistics report: the parameter formula, the time period (automatic or from and
// to dates chosen in a small dialog), the first month of the statistical year and how its
// years are labelled; and the dialog of a from and a to date.
#include <QPoint>

#include "base/SysFormat.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ReportYearStat;
class TQuarloBevel;
class TQuarloButtonEdit;
class TQuarloDateEdit;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloSpinEdit;

class TGFRM_ReportYearStat : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportYearStat(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportYearStat* YearStat() const;
  void UpdateRangeControls();
  // The date dialog with that field focused (0 from, 1 to); OK stores both dates.
  void EditUserRange(int Field);
  // The macro editor on the formula; the edit never takes typing.
  void EDFormulaButtonClick();
  void RBRangeClick();
  void EDStartChange();
  void RBStartMonthClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBFormula, *LBVon, *LBBis, *LBStart, *LBYearCapt;
  TQuarloButtonEdit* EDFormula;
  TQuarloGroupBox* GBRange;
  TQuarloRadioButton *RBRangeAuto, *RBRangeUser, *RBStartMonth, *RBStartJan;
  TQuarloEdit *EDVon, *EDBis;
  TQuarloBevel* BV1;
  TQuarloSpinEdit* EDStart;
  TQuarloPanel* PNYearCaption;

 private:
  void ShowRange();
};

class TFRMDLG_DateRange : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TFRMDLG_DateRange(QWidget* AOwner = nullptr);
  void FormActivate();
  // Both dates valid and the to date after the from date (else message 3375): OK.
  void BtOKClick() override;

  TQuarloLabel *LBVon, *LBBis;
  TQuarloDateEdit *DateEditVon, *DateEditBis;
  quint8 DefField = 0;  // 0: the from date gets the focus, 1: the to date
};

// True on OK; then From and To hold the chosen dates.
bool ExecuteDateRangeDialog(TDateTime& From, TDateTime& To, quint8 DefField, QPoint Pos);
