#pragma once
// The property frames of a calculation formula (name, formula, condition, destination,
// initiating field, execution conditions, action, the result below the detection limit,
// remark) and of the code-scanner settings of a table structure or measurement data type.
// The field lists come from the object's owner.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

class QGroupBox;
class QToolButton;
class TGClass_CalcFormula;
class TGClass_CodeScanConfig;
class TGClass_MeasurementDataType;

// True while the core configuration allows editing the system's definitions (no
// configuration: allowed).
bool MesEditSystemEditAllowed();

class TGFRM_CalcFormula : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_CalcFormula(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  // The formula editor (kind 2 formula, 3 condition); replaceable in tests.
  static void SetFormulaEditor(std::function<bool(TGClass_CalcFormula&, int AKind, const QString& ACaption, QString& AText)>);
  void ButtonFormulaClick(int AKind);
  // The unit of a field of the formula's owner (empty when unknown).
  QString FieldUnit(const QString& AFieldName) const;
  // The formula may be changed: system editing and the owner allow it.
  bool FormulaCanEdit() const;

  TQuarloPanel* FramePanel;
  TQuarloLabel* lbl_Name;
  TQuarloEdit* tbx_Name;
  TQuarloLabel* lbl_Formula;
  TQuarloEdit* tbx_Formula;
  QToolButton* btn_Formula;
  TQuarloLabel* lbl_Condition;
  TQuarloEdit* tbx_Condition;
  QToolButton* btn_Condition;
  TQuarloLabel* lbl_Destination;
  TQuarloCBDropDownList* dd_Destination;
  TQuarloLabel* lbl_DestinationUnit;
  TQuarloLabel* lbl_EventField;
  TQuarloCBDropDownList* dd_EventField;
  TQuarloLabel* lbl_EventFieldUnit;
  QGroupBox* gb_Options;
  TQuarloCheckBox* cbx_Active;
  TQuarloCheckBox* cbx_Overwrite;
  QGroupBox* gb_ExecuteIf;
  TQuarloCheckBox* cbx_OnlyComplete;
  TQuarloCheckBox* cbx_LastValid;
  TQuarloCheckBox* cbx_ExecOnCondResChange;
  TQuarloCheckBox* cbx_ExecuteOnDuplicate;
  TQuarloCheckBox* cbx_ExecuteOnDestReadOnly;
  TQuarloCheckBox* cbx_ProvideText;
  TQuarloCheckBox* cbx_Macro;
  TQuarloLabel* lbl_Action;
  TQuarloCBDropDownList* dd_Action;
  TQuarloLabel* lbl_DestinationDataType;
  TQuarloCBDropDownList* dd_DestinationDataType;
  QGroupBox* gb_DTL;
  TQuarloRadioButton* rb_DTLMax;
  TQuarloRadioButton* rb_DTLMin;
  TQuarloRadioButton* rb_DTLZero;
  TQuarloRadioButton* rb_DTLValue;
  TQuarloEdit* tbx_DTLValue;
  QGroupBox* gb_Remark;
  TQuarloMemo* mem_Comment;

 private:
  TGClass_CalcFormula* Formula() const;
  TGClass_MeasurementDataType* DataType() const;
  void FillFieldLists();
  void MarkDifferences();
};

class TGFRM_CodeScanConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_CodeScanConfig(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* cbx_NewRecord;
  TQuarloLabel* lbl_CodeField;
  TQuarloCBDropDownList* dd_CodeField;
  TQuarloLabel* lbl_SelectField;
  TQuarloCBDropDownList* dd_SelectField;
  TQuarloCheckBox* cbx_Complete;

 private:
  TGClass_CodeScanConfig* Config() const;
};
