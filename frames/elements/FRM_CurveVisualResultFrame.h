#pragma once
// One band drawn around a fitted curve (a regression, a generator or another curve fit): its
// name, how it is computed, which limits are drawn, the level or tolerance, and whether its
// curve, symbols and legend entry are shown. The modes offered follow the owner of the band.
#include <QList>

#include "graphics/dataseq/TG_CurveVisualResults.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TQuarloComboBox;
class TQuarloEdit;
class TQuarloSpinEdit;

class TGFRM_CurveVisualResult : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_CurveVisualResult(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_CurveVisualResult* Result() const;
  // The modes of a band under the current owner: a regression, else a generator, else any other.
  QList<TCalculationMode> OfferedModes() const;
  bool UnderGenerator() const;
  // The combo holds the texts of the offered modes; the current mode is selected when offered.
  void FillResultTypes(TCalculationMode Current);

  void Edit_DisplayNameChange();
  void Cbx_ResultTypeChange();
  void RB_BandTypeClick();
  void Spin_LevelValueChange();
  void Spin_ToleranceChange();
  void CB_ShowCurveClick();
  void CB_ShowSymbolClick();
  void CB_ShowInLegendClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LB_DisplayName, *LB_ResultType, *LB_AdditionalParam;
  TQuarloEdit* Edit_DisplayName;
  TQuarloComboBox* Cbx_ResultType;
  TQuarloSpinEdit *Spin_Confidence, *Spin_Tolerance;
  TQuarloRadioButton *RB_HighBand, *RB_LowBand, *RB_BothBand;
  TQuarloCheckBox *CB_ShowCurve, *CB_ShowSymbol, *CB_ShowInLegend;

 private:
  // Level or tolerance as typed: 0 is never stored.
  void StoreLevel(double Value);
};

// The text of a calculation mode, as the mode list of the frame shows it.
QString CalculationModeText(TCalculationMode Mode);
