#pragma once
// The scale of a chart's value axis (automatic or user range through the range dialog,
// rounding, logarithmic or mirrored axis, step or number of main divisions, help ticks,
// decimals and separators), the left and right labels of a Stiff chart's X axis, and the
// parameter of an XY chart's axis (formula, labelling, record categories, drawn sides).
#include "frames/elements/FRM_AxisDivisionControls.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QXChartParameter;
class TGClass_ValueAxisParams;
class TQuarloButtonEdit;
class TQuarloEdit;
class TQuarloSpinEdit;

class TGFRM_QXChartAxisScale : public TQ3PropertyFrame, public TAxisDivisionControls {
  Q_OBJECT
 public:
  explicit TGFRM_QXChartAxisScale(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ValueAxisParams* Params() const;
  // The range dialog below RBUser with the from (0) or to (1) field focused.
  void EditUserRange(quint8 Field);
  void REUserXVEnter() { EditUserRange(0); }
  void REUserXBEnter() { EditUserRange(1); }
  void RBRangeClick();
  void CBRoundClick();
  void CBLogClick();
  void RBMainClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBRange, *LMin, *LBP, *LBv, *LBb, *LBKomma;
  TQuarloRadioButton *RBAuto, *RBUser;
  TQuarloCheckBox *CBRound, *CBLog, *CBSpiegel, *CBCutDec, *CBUseTh;
  TQuarloSpinEdit *EDMinPercent, *EdKomma;
  TQuarloEdit *REUserXV, *REUserXB;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void UpdateStepLimits();
  void UpdateRangeControls();
  void ShowUserRange();
};

// The frames of a chart axis's parameter: the object is a chart axis (its chart parameter is
// edited) or the parameter itself; both draw-side boxes post 202.
class TChartParameterFrame : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  using TQ3PropertyFrame::TQ3PropertyFrame;
  // The axis's chart parameter, or the object itself when it is a parameter.
  TGClass_QXChartParameter* Parameter() const;

 protected:
  // Bottom (or left) and top (or right) store DrawLeftBottom and DrawRightTop.
  void ConnectDrawSides(TQuarloCheckBox* LeftBottom, TQuarloCheckBox* RightTop);
};

class TGFRM_QXStiffChartXAxisParameter : public TChartParameterFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXStiffChartXAxisParameter(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel *FramePanel, *PNDraw;
  TQuarloLabel *lbl_Right, *lbl_Left, *LBDraw;
  TQuarloEdit *tbx_Right, *tbx_Left;
  TQuarloCheckBox *CBLB, *CBRT;
};

class TGFRM_QXXYChartXAxisParameter : public TChartParameterFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXXYChartXAxisParameter(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The macro editor for the formula (203 after OK), the category label or the distance.
  void Edt_FormulaEnter();
  void EDKatLabelEnter();
  void EDDistanceEnter();
  void UpdateEnabling();

  TQuarloPanel *FramePanel, *PNBasic, *PNKat, *PNDraw;
  TQuarloLabel *Lab_Formula, *LBHint, *Lab_ShowName, *LBKatLabel, *LBAngle, *LBDistance, *LBDraw;
  TQuarloButtonEdit *Edt_Formula, *EDKatLabel, *EDDistance;
  TQuarloEdit* Edt_ShowName;
  TQuarloCheckBox *CBKat, *CBLB, *CBRT;
  TQuarloSpinEdit* EdAngle;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void EditMacroInto(TQuarloButtonEdit* Edit, int PropID, const QString& Caption);
};
