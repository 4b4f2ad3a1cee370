#pragma once
// A series of a time-line chart and how it is drawn: its name, type and own time window, the
// curve, bars, symbols and legend entry of its graphic, the batch of an aggregation (columns,
// areas or bars, to 100 % or with real values) and a fixed default line.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QXTimeLineFixedLine;
class TGClass_QXTimeLineGraphic;
class TGClass_QXTimeLineSerie;
class TGClass_QXTimeLineStackGraphic;
class TGFRM_BasicLineHorz;
class TQuarloButtonEdit;
class TQuarloComboBox;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloImage;
class TQuarloSpinEdit;

class TGFRM_QXTimeLineSerie : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeLineSerie(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXTimeLineSerie* Serie() const;
  void RBTypeClick();
  // The time dialog for the window's start (or end); 203 only after OK.
  void EdVonButtonClick() { PickDate(true); }
  void EdBisButtonClick() { PickDate(false); }

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBName, *LBStartDate, *LBEndDate;
  TQuarloEdit* EDName;
  TQuarloGroupBox *GBType, *GBTimeRange;
  TQuarloRadioButton *RBData, *RBAgg, *RBFix, *RBRegression, *RBGenerator, *RBCheckedFixedLine;
  TQuarloCheckBox* CBUseRange;
  TQuarloButtonEdit *EdVon, *EdBis;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void PickDate(bool Start);
};

class TGFRM_QXTimeLineGraphic : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeLineGraphic(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXTimeLineGraphic* Graphic() const;
  void UpdateEnabling();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox *GBCurve, *GBBar, *GBSymbols, *GBLegend;
  TQuarloCheckBox *CBDrawCurve, *CBDrawStair, *CBDrawToEndOfChart, *CBBreakNull, *CBBreakC;
  TQuarloLabel *LBBreak, *LBBarWide, *lbl_BarXOffset, *LBBarBreak, *LBSymbolsBreak;
  TQuarloSpinEdit *EDBreakValue, *EDBarWide, *tbx_BarXOffset;
  TQuarloComboBox* DRBreakTime;
  TQuarloCheckBox *CBDrawBar, *CBBarComplete, *CBBarBreak, *CBDrawSymbols, *CBSymbolsBreak, *CBLegend;
};

class TGFRM_QXTimeLineStackGraphic : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeLineStackGraphic(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXTimeLineStackGraphic* Stack() const;
  // A new batch type; between percent and real values the Y axes are fixed to 0..100 or restored.
  void StackTypeClick(int AType);
  void UpdateEnabling();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox *GBStack, *GBStackTypes, *GBBar;
  TQuarloCheckBox *CBDrawStack, *CBStackComplete;
  TQuarloLabel *lbl_Stack, *LBStackWide, *lbl_StackTrend, *lbl_Bar, *lbl_BarWidth, *lbl_BarSpacing;
  TQuarloImage *ImagePercent, *ImageStack, *ImagePercentTrend, *ImageStackTrend, *ImageBar;
  TQuarloRadioButton *RdB_Percent, *RdB_Stack, *RdB_PercentTrend, *RdB_StackTrend, *rdb_Bar;
  TQuarloSpinEdit *EDStackWide, *EDBarWidth, *EDBarSpacing;
};

class TGFRM_QXTimeLineFixedLine : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeLineFixedLine(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXTimeLineFixedLine* FixedLine() const;

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CB_Show, *CB_Legend;
  TQuarloLabel *LBValue, *LBAxis;
  TQuarloSpinEdit* VEdit;
  TQuarloRadioButton *RBLeft, *RBRight;
  TGFRM_BasicLineHorz* LineFrame;
};
