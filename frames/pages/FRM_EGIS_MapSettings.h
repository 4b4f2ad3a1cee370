#pragma once
// The settings of a map document: object-manager and portal behaviour, coordinate decimals,
// the map's target coordinate system, the layer cache and the last load times of its layers;
// and the view the map opens on (its full extent or a stored centre and scale).
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_EGIS_Map;
class TQuarloGroupBox;
class TGClass_EGIS_MapSettings;
class TGClass_EGIS_MapStartView;
class TQuarloButtonEdit;
class TQuarloCxTreeList;
class TQuarloSpinEdit;

class TGFRM_EGIS_MapSettings : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_MapSettings(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_EGIS_MapSettings* Settings() const;
  TGClass_EGIS_Map* ParentMap() const;
  void Cbx_AutoShowPortalClick();
  void Cbx_UseMapInPortalServerClick();
  void BtnEdit_EPSGButtonClick();

  TQuarloPanel *FramePanel, *Panel_Top, *Panel_Info, *Panel_Bottom;
  TQuarloCheckBox *Cbx_HideQOMOnMapLoad, *Cbx_AutoShowPortal, *Cbx_UseMapInPortalServer, *Cbx_UseLayerCache;
  TQuarloLabel *LB_AutoShowPortal, *LB_Decimals, *LB_LoadStatus, *LB_TotalTime, *LB_EPSG;
  TQuarloSpinEdit* SpinEdit_Decimals;
  TQuarloCxTreeList* FInfoList;
  TQuarloButtonEdit* BtnEdit_EPSG;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

class TGFRM_EGIS_MapStartView : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_MapStartView(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_EGIS_MapStartView* StartView() const;
  TGClass_EGIS_Map* ParentMap() const;
  void UpdateEnabling();
  void CB_StartTypeClick();
  // Takes centre and scale of the map's current view; all three are read before any is
  // stored, so a scale text that is no number changes nothing.
  void Btn_TakeFromMapClick();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *CB_FullScreen, *CB_UserDefined;
  TQuarloGroupBox* Group1;
  TQuarloLabel *LB_MapCenter, *LB_X, *LB_Y, *LB_Scale, *LB_1;
  TQuarloSpinEdit *Spin_X, *Spin_Y, *Spin_Scale;
  TQuarloButton* Btn_TakeFromMap;
};
