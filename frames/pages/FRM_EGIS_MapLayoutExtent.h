/*
 * Declares the property frame that edits one TGClass_EGIS_MapLayoutExtent through spin edits,
 * check boxes, radio buttons and macro edits. The classes named ahead of it are used only as
 * pointers, so code that dereferences them must include their own headers.
 */
#pragma once
// The scale of a map on a layout and how its limits are chosen: automatic, a user-defined
// rectangle, or a user-defined centre whose coordinates macros read from the data.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TADC_EGISMapInfo;
class TGClass_DrawVarPicture;
class TGClass_EGIS_MapLayoutExtent;
class TQuarloButtonEdit;
class TQuarloSpinEdit;

class TGFRM_EGIS_MapLayoutExtent : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_MapLayoutExtent(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void RefreshPropertyFrameData(int Param) override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_EGIS_MapLayoutExtent* Extent() const;
  void SetStatus();
  void ApplyKeptScale();
  void REScaleEnter();
  void OnChooseClick();
  void UserExtentChanged();
  void BTSetMaxClick();
  void RoundClick(bool Second);
  void RoundStepChange(bool Second);
  void MacroEnter(TQuarloButtonEdit* Edit, int PropertyIdent, const QString& Axis);

  // ParentPic and EGISMapInfo start as null, while the control pointers below have no initialiser
  // and hold no usable value until they are assigned.
  TGClass_DrawVarPicture* ParentPic = nullptr;
  TADC_EGISMapInfo* EGISMapInfo = nullptr;
  bool RefreshPosEvent = false;

  TQuarloPanel *FramePanel, *PNScale, *PNChoose, *PNFrame, *PNUserExtend, *PNAutoExtend, *PNUserCenter;
  TQuarloLabel *LBScale, *LB1, *LBFrame, *LBX1, *LBY1, *LBX2, *LBY2, *LBX, *LBY, *LBVXMin, *LBVYMin, *LBVXMax,
      *LBVYMax, *LBCenter, *LBXC, *LBYC, *LBRead, *LBRX, *LBRY, *LBEPSG;
  TQuarloSpinEdit *REScale, *REX1, *REY1, *REX2, *REY2, *EDR, *EDR1, *REXC, *REYC;
  TQuarloCheckBox *CBKeep, *CBR, *CBR1;
  TQuarloRadioButton *RB1, *RB2, *RB3;
  TQuarloButton* BTSetMax;
  TQuarloButtonEdit *EDXMacro, *EDYMacro, *EDEPSGMacro;

 protected:
  // Qt calls this only for objects on which this frame was installed as event filter; returning
  // true stops the event there.
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};
