/*
 * Declares three property frames built alike: the constructor makes the controls and keeps
 * pointers to them, SetupEdits fills them from the edited object, and SetHelpCtrlClassMode fills
 * them with samples. Legend(), NorthArrow() and ScaleBar() give that object in its own type, or
 * nullptr if it is of another class.
 */
#pragma once
// What a map layout draws over its map: the legend, the north arrow with the map rotation,
// and the scale bar, each switched on by a box and placed in millimetres.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_EGIS_MapLegend;
class TGClass_EGIS_MapNorthArrow;
class TGClass_EGIS_MapScaleBar;
class TQuarloBevel;
class TQuarloGroupBox;
class TQuarloNumericEdit;
class TQuarloSpinEdit;

class TGFRM_EGIS_MapLegend : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_MapLegend(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_EGIS_MapLegend* Legend() const;

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDrawLegend;
  TQuarloLabel *LBS, *LBX, *LBY, *LB_Width;
  // Shown in millimetres, stored in tenths of a millimetre.
  TQuarloSpinEdit *EDX, *EDY, *EDXWide;
  TQuarloBevel* BV1;
};

class TGFRM_EGIS_MapNorthArrow : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_MapNorthArrow(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_EGIS_MapNorthArrow* NorthArrow() const;
  // Call it once the angle is in its edit and the rotation type is stored in the object, as it
  // reads them there.
  void UpdateRotationEnabling();
  void Spin_AngleEnter();
  void RB_RotationPointTypeClick();
  // True edits the Y coordinate of the rotation point, false the X coordinate.
  void RotationPointEnter(bool Y);

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDrawNorthArrow;
  TQuarloLabel *LBS, *LBX, *LBY, *LB_Width, *LB_Height, *LB_Angle, *LB_X, *LB_Y;
  TQuarloSpinEdit *EDX, *EDY, *EDWidth, *EDHeight, *Spin_Angle;
  TQuarloBevel *BV1, *QuarloBevel1;
  TQuarloGroupBox* Group1;
  TQuarloRadioButton *RB_ViewCenterPos, *RB_UserDefined;
  TQuarloNumericEdit *Edit_UserRotationPointX, *Edit_UserRotationPointY;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

class TGFRM_EGIS_MapScaleBar : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_MapScaleBar(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_EGIS_MapScaleBar* ScaleBar() const;

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDrawScaleBar;
  TQuarloLabel *LBS, *LBX, *LBY, *LB_Thickness, *LB_Width, *LB_Percent;
  // EDWidth holds a whole percentage, the other three millimetres.
  TQuarloSpinEdit *EDX, *EDY, *EDHeight, *EDWidth;
  TQuarloBevel* BV1;
};
