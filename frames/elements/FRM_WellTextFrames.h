#pragma once
// The piezometer and text frames of the well construction element: automatic piezometer
// spacing, one piezometer's switch and offset, the well text (depths, data, standard, depth
// alignment, font) and one of its five table texts (type, macro, text tag).
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

class QComboBox;
class TGClass_GraphicElementar;
class TGClass_Piezometer;
class TGClass_Piezometers;
class TGClass_WellTableText;
class TGClass_WellText;
class TGFRM_FontBasic;
class TQuarloBevel;
class TQuarloGroupBox;
class TQuarloMemo;
class TQuarloSpinEdit;

class TGFRM_WellPiezometers : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_WellPiezometers(QWidget* AOwner);
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBAutoRTDist;
};

class TGFRM_WellPiezo : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_WellPiezo(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_Piezometer* Piezometer() const;
  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDrawRT;
  TQuarloLabel* LBAbst;
  TQuarloSpinEdit* EDAbst;
};

class TGFRM_WellText : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_WellText(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_WellText* Text() const;
  void RBTopClick();
  void EnableControls();
  // The owning element draws inclined boreholes: "Adjust inclination" is checked and fixed.
  bool ElementUsesAngles() const;

  TGClass_GraphicElementar* ParentElementar = nullptr;
  TG_Quarlo* CurrentObject = nullptr;
  TQuarloPanel* FramePanel;
  TQuarloLabel *LBLeftText, *LBNorm, *LBSelNorm, *LBAusr, *LBFont;
  TQuarloCheckBox *CBDepth, *CBDepthAbs, *CBAngle, *CBData;
  TQuarloCBDropDownList* CBL_TRC;
  TQuarloRadioButton *RBAlignAuto, *RBTop, *RBCenter, *RBBottom;
  TGFRM_FontBasic* FontFrame;
};

class TGFRM_WellTableText : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_WellTableText(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_WellTableText* TableText() const;
  void RBTypeClick();
  void RBAlignClick();
  void BTCreateClick();
  void EnableControls();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox *GBArt, *GBAlign;
  TQuarloCheckBox* CBDrawText;
  TQuarloRadioButton *RBDefault, *RBUser, *RBAAuto, *RBARand, *RBAMitte;
  TQuarloMemo* TextMemo;
  TQuarloButton* BTCreate;
};
