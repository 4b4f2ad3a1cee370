#pragma once
// The user-drawn design of a chart: one point of a design polygon, entered relative to the
// diagram area or, in a chart with value axes, in axis values; the areas, symbols and texts
// drawn in the chart's coordinate system, in axis values or as fractions of the axes.
//
// Conversions between axis values and fractions go through the chart parameters' design axes.
// An axis that is missing or whose range is empty (zero, or not a finite number) converts
// nothing: the values stay as they are, never divided by a zero range.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_DrawQXChart;
class TGClass_PolyPoint;
class TGClass_QXChartParams;
class TGClass_UserPolyLine;
class TGClass_UserSymbol;
class TGClass_UserText;
class TGClass_ValueAxisParams;
class TQuarloBevel;
class TQuarloEdit;
class TQuarloMemo;
class TQuarloSpinEdit;

// Whether the axis can convert: it exists and its drawn range is not empty.
bool DesignAxisConverts(TGClass_ValueAxisParams* Axis);
// Value converted along the X (Y) design axis of Params, to axis values (ToAxis) or to a
// fraction; false, and Value unchanged, where the axis cannot convert.
bool ConvertDesignX(const TGClass_QXChartParams* Params, bool ToAxis, double& Value);
bool ConvertDesignY(const TGClass_QXChartParams* Params, bool ToAxis, double& Value);

class TGFRM_PolyPointR01 : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PolyPointR01(QWidget* AOwner);
  // Outside a chart with value axes a real point is set to the relative input (UseX, UseY).
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_PolyPoint* Point() const;
  // An XY, time-line or grain-size chart owns the point.
  bool InAxisChart() const;
  void UpdatePointControls();
  void OnChangeUseX();
  void OnChangeUseY();
  void REXChange();
  void REXRChange();
  void REYChange();
  void REYRChange();

  TGClass_QXChartParams* FParentQXChartParams = nullptr;

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBNorm, *LBAxis, *LBX1, *LBY1, *LBX2, *LBY2;
  TQuarloRadioButton *rbt_UseX, *rbt_UseY, *rbt_UseXR, *rbt_UseYR;
  TQuarloSpinEdit *REX, *REY, *REXR, *REYR;
};

class TGFRM_UserPolyline : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_UserPolyline(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_UserPolyLine* PolyLine() const;
  bool AllowsAbsolute() const;
  void EDNameChange();
  // Stores the flag and converts every point (each axis that can convert).
  void CBAbsClick();
  void CBClipClick();
  void EDFormulaChange();
  void EdKommaChange();

  TGClass_DrawQXChart* ParentChart = nullptr;
  TQuarloPanel* FramePanel;
  TQuarloLabel *LBName, *LBFormula, *LBKomma;
  TQuarloEdit *EDName, *EDFormula;
  TQuarloCheckBox *CBAbs, *CBClip;
  TQuarloBevel* BV1;
  TQuarloSpinEdit* EdKomma;
};

// The symbol and text frames share the name, absolute switch, position and clip rows.
class TGFRM_UserPlacedElement : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  TGFRM_UserPlacedElement(QWidget* AOwner, bool ASymbol);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  bool AllowsAbsolute() const;
  // The step of the position edits: 1 in axis values, 0.01 in fractions.
  void ApplyStepRule();
  void EDNameChange();
  void CBAbsClick();
  void REXChange();
  void REYChange();
  void CBClipClick();

  TGClass_DrawQXChart* ParentChart = nullptr;
  TQuarloPanel* FramePanel;
  TQuarloLabel *LBName, *LBX1, *LBY1;
  TQuarloEdit* EDName;
  TQuarloCheckBox *CBAbs, *CBClip;
  TQuarloSpinEdit *REX, *REY;

 protected:
  virtual void AfterNameChange() {}
  // Property numbers of the absolute flag and the clip switch.
  int FAbsProp, FClipProp;
};

class TGFRM_UserSymbol : public TGFRM_UserPlacedElement {
  Q_OBJECT
 public:
  explicit TGFRM_UserSymbol(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_UserSymbol* Symbol() const;

  TQuarloLabel *LBXW, *LBYW;
  TQuarloSpinEdit *REXWide, *REYWide;
};

class TGFRM_UserText : public TGFRM_UserPlacedElement {
  Q_OBJECT
 public:
  explicit TGFRM_UserText(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_UserText* Text() const;
  // The memo is disabled while the name marks a legend text ("%LEG:" in any letter case).
  void ApplyMemoRule();
  void TextMemoChange();

  TQuarloLabel* LBText;
  TQuarloMemo* TextMemo;

 protected:
  void AfterNameChange() override { ApplyMemoRule(); }
};

// The text with trailing blanks and control characters (line ends included) removed.
QString TrimmedRightControls(const QString& Text);
