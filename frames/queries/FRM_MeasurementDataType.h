#pragma once
// The frames of a measurement data type of the system's measurement description: its
// translated name, three-letter descriptor, data model, sort field, keyboard shortcut, option
// bits and the measuring-point types it belongs to; and its load options (records loaded at
// first, the time-range controller, the background measurement density).
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QGroupBox;
class QSpinBox;
class QTreeWidgetItem;
class TGClass_MeasurementDataType;
class TGClass_MeasurementDataTypeLoadOptions;
class TGClass_MeasurementDescription;
class TQuarloButtonEdit;
class TQuarloCBDropDownList;
class TQuarloCxTreeList;
class TQuarloMaskEdit;
class TQuarloImage;

class TGFRM_MeasurementDataType : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MeasurementDataType(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  // The options tree in edit mode (from the option bits) or in demonstration mode.
  void BuildOptionsTree(bool AEditMode);
  void BuildInvTypesList();

  void tbx_NameChange();
  void tbx_NameButtonClick();
  void tbx_DescriptorChange();
  // Leaving the descriptor edit after an edit: a descriptor of fewer than three characters is
  // refused with message 7049 and the edit takes the focus back; false then.
  bool tbx_DescriptorExit();
  void rbt_LDMClick();
  void CmB_SortFieldChange();
  void CBx_SortDownClick();
  void CmB_CTRLChange();
  void CmB_CharChange();
  void OnNodeCheckChangedOptions(QTreeWidgetItem* ANode);
  void OnNodeCheckChanged(QTreeWidgetItem* ANode);
  void OnNodeDblClick();

  // The option node of a bit, nullptr when the tree does not show it.
  QTreeWidgetItem* OptionNode(int ABit) const;
  QString SortEntryText;

  TQuarloPanel* FramePanel;
  TQuarloPanel* pan_Top;
  TQuarloImage* img_NoSystemRights;
  TQuarloLabel* lbl_NoSystemRights;
  QGroupBox* GBName;
  TQuarloLabel* lbl_Name;
  TQuarloButtonEdit* tbx_Name;
  TQuarloLabel* lbl_Descriptor;
  TQuarloMaskEdit* tbx_Descriptor;
  QGroupBox* grp_Datenmodell;
  TQuarloRadioButton* rbt_SDM;
  TQuarloRadioButton* rbt_LDM;
  QGroupBox* GBSort;
  TQuarloLabel* Lab_SortField;
  TQuarloCBDropDownList* CmB_SortField;
  TQuarloCheckBox* CBx_SortDown;
  QGroupBox* GBKey;
  TQuarloCBDropDownList* CmB_CTRL;
  TQuarloCBDropDownList* CmB_Char;
  QGroupBox* GBOpt;
  TQuarloPanel* pan_Options;
  TQuarloCxTreeList* OptionsList;
  QGroupBox* GBInv;
  TQuarloPanel* pan_InvTypes;
  TQuarloCxTreeList* InvTypesList;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TGClass_MeasurementDataType* DataType() const;
  TGClass_MeasurementDescription* Description() const;
  void ApplyEditRights();
  void Written(quint16 ACode);
  bool FInDescriptorExit = false;
  bool FDescriptorEdited = false;  // the user changed the descriptor since it was last accepted
};

class TGFRM_MeasurementDataTypeLoadOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MeasurementDataTypeLoadOptions(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void SetEnabling();

  void CBUseTimeLineRulerClick();
  void EDInitRecCountChange();
  void CBBuildMesFrequencyClick();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBUseTimeLineRuler;
  TQuarloLabel* LBInitRecCount;
  QSpinBox* EDInitRecCount;
  TQuarloCheckBox* CBBuildMesFrequency;

 private:
  TGClass_MeasurementDataTypeLoadOptions* Options() const;
};
