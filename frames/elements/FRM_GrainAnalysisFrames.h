#pragma once
// The measurement frames of a grain-size analysis: the sieve analysis (also the pre-sieving)
// with its masses, sieve set and residue grid, and the hydrometer analysis with its
// hydrometer, flocculant, masses, grain density, start time and readings grid. Neither posts
// a change code of its own: every edit is reported with the plain change code 0, so that the
// host marks the measurement as changed.
#include <QPointer>

#include "objectmodel/TG_OBJ.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QDateTimeEdit;
class QTableView;
class TGClass_GrainAlluviumAnalysis;
class TGClass_GrainFilterAnalysis;
class TGClass_Table;
class TGrainGridModel;
class TQuarloCBDropDownList;
class TQuarloCheckBox;
class TQuarloEdit;
class TQuarloRadioButton;
class TQuarloSpinEdit;

// The change code of the grain frames: no redraw, no recalculation; the host only learns
// that the measurement changed.
inline constexpr quint16 PCC_GrainEdit = 0;

class TGFRM_GrainFilterAnalysis : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GrainFilterAnalysis(QWidget* AOwner);
  ~TGFRM_GrainFilterAnalysis() override;
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  bool FrameIsValid(bool ShowErrorMessage) override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_GrainFilterAnalysis* Analysis() const;

  void SetupFiltersGrid();
  void RefreshFiltersGrid();
  // The list index of the stored set name; a name the configuration lacks becomes an extra last entry.
  int FilterSetItemIndex();
  void WetWeightChange();
  // The dry weight entered (or derived from the wet mass) and the initial weight.
  void ProbeWeightChange(double AValue);
  void NetWeightChange(double AValue);
  void tbx_PortionWeightChange();
  void ddl_FilterSetsChange();
  void GGrid_OnFieldContentChanged(int Row, int Field, double Value);
  void EditSpins(TQuarloSpinEdit* Sender);
  // What the frame shows as the sieving loss and its share (the last setup's values).
  double ShownLoss() const { return FLoss; }
  double ShownLossPercent() const { return FLossPercent; }

  TQuarloPanel* FramePanel;
  TQuarloPanel *pan_Top, *pan_Grid, *pan_Bottom;
  TQuarloCaptionPanel* pan_Help;
  TQuarloLabel *lbl_WetWeight, *lbl_WetPercent, *lbl_ProbeWeight, *lbl_NetWeight, *lbl_Percent2, *lbl_PortionWeight,
      *lbl_Percent, *lbl_FilterSets, *lbl_Remainder, *lbl_Loss, *lbl_Loss2, *lbl_LargestGrain, *lbl_Help;
  TQuarloSpinEdit *tbx_WetWeight, *tbx_WetPercent, *tbx_ProbeWeight, *tbx_NetWeight;
  TQuarloEdit *tbx_NetWeightPercent, *tbx_PortionWeight, *tbx_PortionWeightPercent, *tbx_Remainder, *tbx_Loss,
      *tbx_LossPercent, *tbx_LargestGrain;
  TQuarloCBDropDownList* ddl_FilterSets;
  QTableView* QuarloCxGrid;
  TGrainGridModel* GridModel;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void Edited() { PropertyChange(PCC_GrainEdit); }
  TQuarloPtr<TGClass_Table> FTable;
  double FLoss = 0, FLossPercent = 0;
  bool FLossPercentShown = false;
  // The fine fraction as last shown after an edit: a new one passes the dry weight on to a
  // hydrometer analysis that uses the sieve analysis' sample.
  QString FPortionShown;
};

class TGFRM_GrainAlluviumAnalysis : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GrainAlluviumAnalysis(QWidget* AOwner);
  ~TGFRM_GrainAlluviumAnalysis() override;
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  bool FrameIsValid(bool ShowErrorMessage) override;
  void SetFrameEditMode(bool EditMode) override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_GrainAlluviumAnalysis* Analysis() const;

  void SetupReadingsGrid();
  void RefreshReadingsGrid();
  int AreometerItemIndex();
  int DispersionItemIndex();
  void EnableMassControls(bool Value);
  void ShowMassPanel();
  void UpdateControlStates();
  void CalcMass(QWidget* Sender);
  void EditSpins(TQuarloSpinEdit* Sender);
  void ddl_AreometersChange();
  void ddl_DispersionsChange();
  void StartTimeChange();
  void GGrid_OnFieldContentChanged(int Row, int Field, double Value, TDateTime Stamp);

  TQuarloPanel* FramePanel;
  TQuarloPanel *pan_Top, *pan_Mass, *pan_DryMass, *pan_WetMass, *pan_DryWetMass, *pan_equal, *pan_Grid;
  TQuarloCaptionPanel* pan_Help;
  TQuarloLabel *lbl_Areometer, *lbl_Dispersion, *lbl_DryMass, *lbl_DryMassCompl2, *lbl_Flask2, *lbl_WetMassCompl3,
      *lbl_Flask3, *lbl_WetMassCompl1, *lbl_Flask1, *lbl_DryMass1, *lbl_WetMass1, *lbl_Water1, *lbl_DrySample,
      *lbl_WetSample, *lbl_GrainDensity, *lbl_Time, *lbl_Help;
  TQuarloCBDropDownList *ddl_Areometers, *ddl_Dispersions;
  TQuarloRadioButton *rbt_SingleProbe, *rbt_MultiProbe, *rbt_Dry, *rbt_UnderWater, *rbt_equal_last, *rbt_equal_din;
  TQuarloCheckBox* cbx_DryWetMass;
  TQuarloSpinEdit *tbx_DryMassCompl2, *tbx_Flask2, *tbx_WetMassCompl3, *tbx_Flask3, *tbx_WetMassCompl1, *tbx_Flask1,
      *tbx_DryMass1, *tbx_WetMass1, *tbx_Water1, *tbx_GrainDensity;
  TQuarloEdit *cpa_DrySample, *cpa_WetSample;
  QDateTimeEdit *dtp_Time, *dtp_Date;
  QTableView* QuarloCxGrid;
  TGrainGridModel* GridModel;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void Edited() { PropertyChange(PCC_GrainEdit); }
  QList<TQuarloSpinEdit*> MassSpins() const;
  TQuarloPtr<TGClass_Table> FTable;
};

// Whether a spin edit shows the error colour of an invalid entry.
bool GrainSpinIsRed(const TQuarloSpinEdit* Edit);
