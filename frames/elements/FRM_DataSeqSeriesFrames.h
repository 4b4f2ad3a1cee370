#pragma once
// How the series of a data-sequence element share it (single or stacked, overlapping or side
// by side, widths and spacing), the break of all curves over unmeasured stretches, the title of
// one serie, its drawing type, and how one serie is drawn as a curve.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_DataSeq;
class TGClass_DataSeqCurve;
class TGClass_DataSeqCurveLegend;
class TGClass_DataSeqGraphic;
class TGClass_DataSeqSerie;
class TGClass_DataSeqSeriesExtOptions;
class TGClass_DataSeqSeriesOptions;
class TQuarloButtonEdit;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloSpinEdit;

class TGFRM_DataSeqDrawSeries : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DataSeqDrawSeries(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_DataSeqSeriesOptions* Options() const;
  // The data sequence the edited series belong to (none outside one).
  TGClass_DataSeq* DataSeq() const;
  void UpdateControlStates();

  void RBDTypeClick();
  void CBStapel100Click();
  void RBArangeClick();
  void CBParameterAxisEachSerieClick();
  void CBDrawEmptySeriesClick();
  void CBUserWideClick();
  void EDUserWideChange();
  void CBUserDistanceClick();
  void EDUserDistanceChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBDType, *LBArange, *LBHor;
  TQuarloRadioButton *RBSingle, *RBStapel, *RBOverlap, *RBArange;
  TQuarloCheckBox *CBStapel100, *CBParameterAxisEachSerie, *CBDrawEmptySeries, *CBUserWide, *CBUserDistance;
  TQuarloSpinEdit *EDUserWide, *EDUserDistance;
};

class TGFRM_DataSeqSeriesExtOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DataSeqSeriesExtOptions(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_DataSeqSeriesExtOptions* Options() const;
  void UpdateControlStates();
  void CBCutCurveClick();
  // The distance is chosen in the real dialog, never typed into the box.
  void EDDistanceEnter();
  void CBOriDrawOrderClick();
  bool eventFilter(QObject* Watched, QEvent* Event) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel *LB1, *LBCutCurve, *LBCutBy, *LNM, *LB2, *LBOriDrawOrder;
  TQuarloCheckBox *CBCutCurve, *CBOriDrawOrder;
  TQuarloSpinEdit* EDDistance;
};

class TGFRM_DataSeqSerie : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DataSeqSerie(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_DataSeqSerie* Serie() const;
  void EDNameChange();
  void RB1Click() { ApplySerieType(); }
  void RB2Click() { ApplySerieType(); }
  void ApplySerieType();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloGroupBox* Group1;
  TQuarloRadioButton* RB1;
  TQuarloRadioButton* RB2;
};

class TGFRM_DataSeqGraphic : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DataSeqGraphic(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_DataSeqGraphic* Graphic() const;
  void RBKurveClick();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBKurve, *RBBalken, *RBTabelle, *RBSymbole, *RBCurveSymbols;
  TQuarloImage *QuarloImage1, *QuarloImage2, *QuarloImage3, *QuarloImage4, *QuarloImage5;
};

class TGFRM_DataSeqCurve : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DataSeqCurve(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_DataSeqCurve* Curve() const;
  TGClass_DataSeqCurveLegend* Legend() const;
  void UpdateControlStates();

  void CBCloseToAxisClick();
  void CBCutCurveClick();
  // A click on the label toggles the box (outside setup).
  void LBCutCurveClick();
  void EDDistanceEnter();
  void CBUseLegendClick();
  void LegendTypeClick();
  void EDSerieChange();
  // The chart the colours come from, chosen among the charts of the page (nothing without an
  // owning element); on OK with a new name stored, shown and posted; the focus goes back to the tree.
  void EDLinkToButtonClick();
  void EDLinkToEnter();
  // The parameter of a colour data sequence, through the parameter choice.
  void EDParamEnter();
  bool eventFilter(QObject* Watched, QEvent* Event) override;

  // The break of all series (the extended options of the owning draw series) and its distance.
  bool AllCut = false;
  double AllCutDistance = 0;

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBCloseToAxis, *CBCutCurve, *CBUseLegend;
  TQuarloLabel *LBCutCurve, *LBCutBy, *LNM, *LBSerie;
  TQuarloSpinEdit *EDDistance, *EDSerie;
  TQuarloRadioButton *RBChartLegend, *RBSeriesLegend;
  TQuarloButtonEdit *EDLinkTo, *EDParam;
};
