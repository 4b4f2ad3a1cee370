#pragma once
// The depth axis of a data-sequence element: its divisions (a step in metres or a number of
// main divisions, help ticks) and its labels (drawn or not, absolute heights, inclination,
// decimals, font); the drawing of a depth-scale element (simple line or rectangles, their
// width, the axis line), its axis (reference, range, display unit, divisions) and its labels (side, decimals, first value, font).
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_DepthAxisParams;
class TGClass_DepthAxisText;
class TGClass_GraphicElementar;
class TGClass_DepthScaleAxis;
class TGClass_DepthScaleGraphic;
class TGClass_DepthScaleText;
class TGFRM_BasicLineHorz;
class TGFRM_FontBasic;
class TQuarloComboBox;
class TQuarloEdit;
class TQuarloImage;
class TQuarloSpinEdit;

class TGFRM_DepthAxisParams : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DepthAxisParams(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_DepthAxisParams* Params() const;
  void RBChooseClick();
  void REEditChange();
  void EdAnzahlChange();
  void EdHelpChange();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBMain, *RBAnzahl;
  TQuarloSpinEdit *REEdit, *EdAnzahl, *EdHelp;
  TQuarloLabel *LBm, *LBOder, *LBHelp;

 private:
  void UpdateChoice();
};

class TGFRM_DepthAxisText : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DepthAxisText(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  TGClass_DepthAxisText* AxisText() const;
  // The element draws inclined boreholes: the inclination box shows checked and stays disabled.
  bool ElementUsesAngles() const;
  void UpdateControlStates();
  void CBDrawTextClick();
  void CBAbsTiefeClick();
  void CBAngleClick();
  void EdKommaChange();

  TGClass_GraphicElementar* ParentElementar = nullptr;
  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBDrawText, *CBAbsTiefe, *CBAngle;
  TQuarloLabel *LBKomma, *LBFont;
  TQuarloSpinEdit* EdKomma;
  TGFRM_FontBasic* FontFrame;
};

class TGFRM_DepthScaleGraphic : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DepthScaleGraphic(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_DepthScaleGraphic* ScaleGraphic() const;
  void RBOrientClick();
  // Millimetres with one decimal, stored in tenths.
  void EDRectWidthChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBAxis;
  TGFRM_BasicLineHorz* AxisFrame;
  TQuarloRadioButton *RBSimple, *RBRectangle;
  TQuarloImage *ImSimple, *ImRectangle;
  TQuarloLabel *LBL, *LBmm;
  TQuarloSpinEdit* EDRectWidth;
};

class TGFRM_DepthScaleText : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DepthScaleText(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_DepthScaleText* ScaleText() const;
  void RBOrientClick();
  void EdKommaChange();
  void CBStartValueClick();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBRight, *RBLeft;
  TQuarloLabel *LBKomma, *LBFont;
  TQuarloSpinEdit* EdKomma;
  TQuarloCheckBox* CBStartValue;
  TGFRM_FontBasic* FontFrame;
};

class TGFRM_DepthScaleAxis : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DepthScaleAxis(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_DepthScaleAxis* Axis() const;
  bool ElementUsesAngles() const;
  void ShowUnitLabels();
  void UpdateControlStates();
  // The range dialog with the from (1) or to (2) field focused; ResetOnCancel takes the user
  // range back when the dialog is cancelled.
  void EditRange(quint8 Field, bool ResetOnCancel);
  void RBBezugClick();
  void CBAngleClick();
  void CBStart0Click();
  void CBSectionClick();
  void CBUserRangeClick();
  void REVonEnter() { EditRange(1, false); }
  void REBisEnter() { EditRange(2, false); }
  void RBChooseClick();
  void EdMainChange();
  void EdAnzahlMainChange();
  void EdHelpChange();
  void ddl_DepthScaleUnitChange();

  TQuarloPanel *FramePanel, *PNBezug, *PNSection, *PNRange, *PNStep;
  TQuarloLabel* LBBezug;
  TQuarloRadioButton *RB1, *RB2, *RB3;
  TQuarloCheckBox *CBAngle, *CBStart0, *CBSection, *CBUserRange;
  TQuarloLabel *LBVon, *LBBis, *lbl_Unit1, *lbl_Unit2, *lbl_DepthScaleUnit;
  TQuarloEdit *REVon, *REBis;
  TQuarloComboBox* ddl_DepthScaleUnit;
  TQuarloRadioButton *RBMain, *RBAnzahl;
  TQuarloSpinEdit *EdMain, *EdAnzahlMain, *EdHelp;
  TQuarloLabel *lbl_Unit3, *LBOder, *LBHelp;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ShowRange();
};
