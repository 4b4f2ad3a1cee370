#pragma once
// The frames of the well construction element: the well version and object number, the
// graphic switches and symbol standard, the line types (borehole, casing width, centre line),
// the line width in millimetres or pixels, and the horizontal scale.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

class QComboBox;
class TGClass_GraphicElementar;
class TGClass_Line;
class TGClass_WellGraphicLines;
class TGClass_WellGraphicOptions;
class TGClass_WellHorScale;
class TGClass_WellSourceOptions;
class TGFRM_BasicLineHorz;
class TQuarloBevel;
class TQuarloCBDropDown;
class TQuarloGroupBox;
class TQuarloSpinEdit;

class TGFRM_WellDataSource : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_WellDataSource(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_WellSourceOptions* Options() const;
  void CBSourcesChange();
  void SetObjektHint();

  TGClass_GraphicElementar* GraphicElementar = nullptr;
  TQuarloPanel* FramePanel;
  TQuarloLabel *LBTab, *LBIndex;
  TQuarloCBDropDown* CBSources;
  TQuarloGroupBox* GBMultiFrame;
  TQuarloSpinEdit* EDIndex;
};

class TGFRM_WellGraphic : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_WellGraphic(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_WellGraphicOptions* Options() const;
  // The chosen standard, its libraries loaded first (as the sample graphic frame does).
  void CBL_TRCChange();

  TG_Quarlo* CurrentObject = nullptr;
  TQuarloPanel* FramePanel;
  TQuarloLabel *LBNorm, *LBSelNorm, *WithLabel, *LBDruck;
  TQuarloCBDropDownList* CBL_TRC;
  TQuarloCheckBox *CBDrawColors, *cbx_DrawCasing, *CBDrawSpecialCasing, *CBDrawBorehole, *cbx_UseBLCODE,
      *cbx_DrawBackfill, *CBDrawCasingWall;
  TQuarloSpinEdit* EdWidth;
};

class TGFRM_BasicLineWide : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_BasicLineWide(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_Line* Line() const;
  void RBMMClick();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBMM, *RBPixel;
  TQuarloSpinEdit *EdWidthHMM, *EdWidthPixel;

 private:
  void Enable();
};

class TGFRM_WellGraphicLines : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_WellGraphicLines(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  TGClass_WellGraphicLines* Lines() const;

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBBLine, *LBRLine, *lbl_CenterLine;
  TQuarloBevel *BV1, *BV2;
  TQuarloCheckBox* cbx_DrawCenterLine;
  TGFRM_BasicLineHorz* SubFrameBLine;
  TGFRM_BasicLineWide* SubFrameRLine;
  TGFRM_BasicLineHorz* CenterLine;
};

class TGFRM_WellHorScale : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_WellHorScale(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_WellHorScale* Scale() const;
  // Entering the scale opens the number dialog; the focus then goes back to the tree.
  void REScaleEnter();
  void SetStatus();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBScale, *LB1, *LBmm, *LBPer, *LBP;
  TQuarloSpinEdit *REScale, *REConstWide, *EdPerc;
  TQuarloCheckBox *CBConst, *CBCenter;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};
