#pragma once
// How the map window behaves: the scale bar, flashing and the mouse wheel; what a selection
// picks and how it is shown; what the quick search does with a hit; and which field of a
// layer the quick search looks in.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_EGIS_Behavior;
class TGClass_EGIS_BehaviorQuickSearch;
class TGClass_EGIS_BehaviorSelection;
class TGClass_EGIS_QuickSearchParams;
class TQuarloCBDropDownList;
class TQuarloGDIComboBox;
class TQuarloSpinEdit;

class TGFRM_EGIS_Behavior : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_Behavior(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_EGIS_Behavior* Behavior() const;

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CB_ShowScalebar, *CB_AntiAlias, *CB_FlashOnQOMHit, *CB_InvertMouseWheel;
};

class TGFRM_EGIS_BehaviorSelection : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_BehaviorSelection(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_EGIS_BehaviorSelection* Selection() const;
  void CB_SelectableLayersChange();
  void ColorBoxChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LB_SelectIn, *LB_SelColor;
  TQuarloCBDropDownList* CB_SelectableLayers;
  TQuarloGDIComboBox* ColorBox;
  TQuarloCheckBox* Check_SelectionOutlineOnly;
};

class TGFRM_EGIS_BehaviorQuickSearch : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_BehaviorQuickSearch(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_EGIS_BehaviorQuickSearch* QuickSearch() const;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB_ZoomLevel;
  TQuarloCheckBox *CB_UseFlash, *CB_UseSelect, *CB_UseZoom;
  TQuarloSpinEdit* Spin_ZoomLevel;
};

class TGFRM_EGIS_QuickSearchParams : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_EGIS_QuickSearchParams(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_EGIS_QuickSearchParams* Params() const;
  void CB1Change();
  void Check1Click();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloCBDropDownList* CB1;
  TQuarloCheckBox* Check1;
};
