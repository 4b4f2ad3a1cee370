#pragma once
// A mini graphic of a query layer: the layout drawn at each object, its placement corner,
// the allowed overlap and transparency (each rebuilt once, a while after the last change),
// white areas and the outline of the images.
#include <QTimer>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QSlider;
class TGClass_EGIS_MiniLayout;
class TQuarloButtonEdit;
class TQuarloGDIComboBox;
class TQuarloGroupBox;
class TQuarloSpinEdit;

class TGFRM_EGIS_MiniLayout : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_MiniLayout(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_EGIS_MiniLayout* MiniLayout() const;
  void UpdateEnabling();
  void BtnEdit_LayoutFileChange();
  void BtnEdit_LayoutFileButtonClick();
  void SB_PlacementClick(int Corner);
  void Check_DrawBorderClick();
  void EdWidthPixelChange();
  // What the two timers run when they fire.
  void Timer_RefreshOverlappingTimer();
  void Timer_RefreshTransparacyTimer();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CB_Active, *Check_RemoveWhite, *Check_DrawBorder;
  TQuarloLabel *LB_LayoutFile, *LB_Align, *LB_Overlapping, *LB_Transparacy;
  TQuarloButtonEdit* BtnEdit_LayoutFile;
  TQuarloGroupBox *Group_Align, *Group2, *Group3;
  // In corner order: top left, top centre, top right, centre left ... bottom right.
  TQuarloButton* PlacementButtons[9];
  QSlider *TrackBar_Overlapping, *TrackBar_Transparacy;
  TQuarloGDIComboBox* ColorBox;
  TQuarloSpinEdit* EdWidthPixel;
  QTimer Timer_RefreshOverlapping, Timer_RefreshTransparacy;
};
