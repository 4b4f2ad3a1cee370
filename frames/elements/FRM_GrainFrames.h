#pragma once
// The frames of a grain-size analysis itself: its kind, people, dates and soil texts; its chart
// setup (classification rule, bedding after Beyer, area curves, curve type); the curve type
// of any poly-curve (the only one that posts a code, 202); and the additional filter-gravel
// and DIN 18196 values. The grain frames report every edit with the plain change code 0.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QDateTimeEdit;
class TGClass_GrainAddon;
class TGClass_GrainChartSetup;
class TGClass_GrainMain;
class TGClass_PolyCurve;
class TQuarloButtonEdit;
class TQuarloCBDropDown;
class TQuarloCBDropDownList;
class TQuarloEdit;
class TQuarloMemo;
class TQuarloSpinEdit;

class TGFRM_GrainMain : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GrainMain(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_GrainMain* Main() const;

  void TextsChange();
  void CompletedChange();
  void ExtractionDateChange();
  void ddl_AnalysisTypeChange();
  void cbx_FilterPortionClick();
  void cbx_PreSieveClick();
  // Computes the list of fractions; raises 5345 without a rule.
  void RatesButtonClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *lbl_AnalysisType, *lbl_Number, *lbl_ExtractionType, *lbl_Rates, *lbl_SoilType, *lbl_Person,
      *lbl_Completed, *lbl_ExtractionDate, *lbl_Comment;
  TQuarloCBDropDownList* ddl_AnalysisType;
  TQuarloCheckBox *cbx_FilterPortion, *cbx_PreSieve;
  TQuarloEdit *tbx_Number, *tbx_ExtractionType, *tbx_SoilType, *tbx_Person;
  TQuarloButtonEdit* tbx_Rates;
  QDateTimeEdit *dtp_Completed, *dtp_ExtractionDate;
  TQuarloMemo* mem_Comment;
};

class TGFRM_PolyCurve : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PolyCurve(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_PolyCurve* Curve() const;
  void ddl_CurveTypeChange();
  void EDQChange();

  TQuarloPanel* FramePanel;
  TQuarloCBDropDownList* ddl_CurveType;
  TQuarloLabel* LBQ;
  TQuarloSpinEdit* EDQ;
};

class TGFRM_GrainChartSetup : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GrainChartSetup(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_GrainChartSetup* Setup() const;
  void ddl_RegulationChange();
  void ddl_StorageTypeBeyerChange();
  void ddl_CurveAreasChange();
  void cbx_ShowCurveAreasClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *lbl_Regulation, *lbl_StorageTypeBeyer, *lbl_PolyCurve, *lbl_Quality;
  TQuarloCBDropDownList *ddl_Regulation, *ddl_StorageTypeBeyer, *ddl_CurveAreas;
  TQuarloCheckBox* cbx_ShowCurveAreas;
  TQuarloSpinEdit* tbx_Quality;
  TGFRM_PolyCurve* PolyCurveFrame;
};

class TGFRM_GrainAddon : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GrainAddon(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_GrainAddon* Addon() const;
  // Dg or Fg from its box (read in the user's number format); a text that is no number shows
  // the stored value again.
  void tbx_DgChange();
  void tbx_FgChange();
  void DgButtonClick();
  void FgButtonClick();
  void DIN18196ButtonClick();
  // The grain group of Ds (runs only outside the setup).
  void GrainGroupRule();
  void ddl_KorngrpChange();

  TQuarloPanel *FramePanel, *pan_W113, *pan_DIN18196;
  TQuarloLabel *lbl_W113, *lbl_Fg, *lbl_Dg, *lbl_Ds, *lbl_Korngrp, *lbl_DIN18196Head, *lbl_Flow, *lbl_Roll,
      *lbl_DIN18196;
  TQuarloButtonEdit *tbx_Fg, *tbx_Dg, *tbx_DIN18196;
  TQuarloEdit* tbx_Ds;
  TQuarloCBDropDown* ddl_Korngrp;
  TQuarloSpinEdit *tbx_Flow, *tbx_Roll;
};
