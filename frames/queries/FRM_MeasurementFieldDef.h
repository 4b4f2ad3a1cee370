#pragma once
// The frame of one measurement parameter (a field definition inside a parameter group of a
// measurement data type): long and short names, field type and length, number format, unit
// and display units, options, dictionary and its input, default value, comments and the
// laboratory properties. It refuses a short name that is taken, reserved or malformed, and a
// long name that is empty or not unique within the data type.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QDoubleSpinBox;
class QGroupBox;
class TQuarloImage;
class QSpinBox;
class QTreeWidgetItem;
class TGClass_FieldDef;
class TGClass_MeasurementDataType;
class TGFRM_ParameterViews;
class TQuarloButtonEdit;
class TQuarloCBDropDownList;
class TQuarloCxTreeList;
class TQuarloEdit;
class TQuarloMemo;

class TGFRM_MeasurementFieldDef : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MeasurementFieldDef(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  bool FrameIsValid(bool ShowErrorMessage) override;

  void FillLists();
  void BuildOptionsTree(bool AEditMode);
  void ApplyVisibility(bool AEditMode);
  void Relayout();
  // The validation checks: image index (-1 none, 364 valid, 93 and 420 invalid) and hint.
  void CheckShortName(const QString& AText, int& AImage, QString& AHint);
  void CheckLongName(const QString& AText, int& AImage, QString& AHint);
  void CheckUnit(const QString& AText, int& AImage, QString& AHint);

  void tbx_LongNameBtnChange();
  void tbx_LongNameBtnButtonClick();
  void tbx_ShortNameChange();
  void ddl_FieldTypeChange();
  void tbx_FieldLengthChange();
  void cbx_NegativeClick();
  void tbx_ColWidthChange();
  void TextChange(QWidget* AEdit);
  void tbx_UnitChange();
  void Ed_DecimalsChange();
  void Ed_MaxDigitsChange();
  void ddl_DictionariesChange();
  void ddl_DicTypeChange();
  void Btn_DicAddClick();
  void tbx_FieldDtlChange();
  void tbx_FieldMetButtonClick();
  void OnNodeCheckChanged(QTreeWidgetItem* ANode);
  // The option node of a bit, nullptr when the tree does not show it.
  QTreeWidgetItem* OptionNode(int ABit) const;

  TQuarloPanel* FramePanel;
  QGroupBox* grp_Database;
  TQuarloImage* img_Database;
  TQuarloLabel* lbl_LongName;
  TQuarloButtonEdit* tbx_LongNameBtn;
  TQuarloLabel* lbl_ShortName;
  TQuarloEdit* tbx_ShortName;
  TQuarloLabel* lbl_FieldType;
  TQuarloCBDropDownList* ddl_FieldType;
  TQuarloLabel* lbl_FieldLength;
  QSpinBox* tbx_FieldLength;
  TQuarloCheckBox* cbx_Negative;
  TQuarloLabel* lbl_ColWidth;
  QSpinBox* tbx_ColWidth;
  TQuarloLabel* lbl_ColWidthAuto;
  TQuarloLabel* lbl_FieldDef;
  TQuarloEdit* tbx_FieldDef;
  QGroupBox* grp_Unit;
  TQuarloImage* img_Unit;
  TQuarloLabel* lbl_Unit;
  TQuarloButtonEdit* tbx_Unit;
  TQuarloLabel* lbl_Decimals;
  QSpinBox* Ed_Decimals;
  TQuarloLabel* lbl_MaxDigits;
  QSpinBox* Ed_MaxDigits;
  TQuarloPanel* pan_ParameterViews;
  TGFRM_ParameterViews* ParameterViewsFrame = nullptr;
  QGroupBox* grp_Special;
  TQuarloImage* img_Special;
  TQuarloPanel* pan_Options;
  TQuarloCxTreeList* TreeParameter;
  TQuarloLabel* lbl_FieldDic;
  TQuarloCBDropDownList* ddl_Dictionaries;
  TQuarloButton* Btn_DicAdd;
  TQuarloLabel* lbl_DicType;
  TQuarloCBDropDownList* ddl_DicType;
  TQuarloLabel* lbl_FieldCom;
  TQuarloMemo* mem_FieldCom;
  TQuarloLabel* lbl_FieldPrp;
  TQuarloMemo* mem_FieldPrp;
  TQuarloPanel* PN_Lab;
  QGroupBox* grp_Labor;
  TQuarloImage* img_Labor;
  TQuarloLabel* lbl_FieldLab;
  TQuarloEdit* tbx_FieldLab;
  TQuarloLabel* lbl_FieldMet;
  TQuarloButtonEdit* tbx_FieldMet;
  TQuarloLabel* lbl_FieldDtl;
  QDoubleSpinBox* tbx_FieldDtl;

 private:
  TGClass_FieldDef* Field() const;
  TGClass_MeasurementDataType* DataType() const;
  bool CanEdit() const;
  void Written();
};
