#pragma once
// The map layer frames: the basic settings of a map layer (selectable objects, overview map,
// the style text shown read-only), the style text of a system query's map presentation with
// its style dialog, and the coordinate system a layer export uses.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_EGIS_LayerBasic;
class TGClass_EGIS_LayerConfig;
class TGClass_EGIS_LayerElementar;
class TGClass_EGIS_LayerExportOptions;
class TQuarloButtonEdit;
class TQuarloMemo;

class TGFRM_EGIS_LayerBasic : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_LayerBasic(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The edited layer's settings; nullptr when the object is no map layer.
  TGClass_EGIS_LayerBasic* LayerBasic() const;
  void CB_SelectableClick();
  void CB_UseForMiniMapClick();
  void Memo_ConfigStringChange();

  TQuarloPanel *FramePanel, *Panel_Checkboxes;
  TQuarloCheckBox *CB_Selectable, *CB_UseForMiniMap;
  TQuarloMemo* Memo_ConfigString;
};

class TGFRM_EGIS_LayerConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_LayerConfig(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_EGIS_LayerConfig* LayerConfig() const;
  void Memo1Change();
  void Btn_BuildClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloMemo* Memo1;
  TQuarloButton* Btn_Build;
};

class TGFRM_EGIS_LayerExportOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_LayerExportOptions(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_EGIS_LayerExportOptions* ExportOptions() const;
  void RB_ExportTypeClick();
  void BtnEdit_EPSGButtonClick();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RB_UseMapSystem, *RB_AskUser, *RB_UseDefault;
  TQuarloButtonEdit* BtnEdit_EPSG;
};
