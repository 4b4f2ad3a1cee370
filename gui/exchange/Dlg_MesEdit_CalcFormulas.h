#pragma once
// What the measurement editor calculates on its records: selected formulas of the data
// type, one formula typed in for this run (kept per data type in the settings), or the
// formulas of the subordinate data types; and whether all visible or only the selected
// records. The editor runs the formulas it finds in CalcFormulas and SystemFormulas.
#include <QStringList>
#include <functional>

#include "ui/Q3BForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TGClass_CalcFormula;
class TGClass_CalcFormulas;
class TGClass_MeasurementDataType;
class TQuarloButton;
class TQuarloCheckBox;
class TQuarloEdit;

// The image numbers the dialog shows (kept as the items' data for tests).
inline constexpr int MesEditCalcImageRoot = 111, MesEditCalcImageOverwrite = 488, MesEditCalcImageFormula = 382,
                     MesEditCalcImageWarning = 420;

class TDlg_MesEdit_CalcFormulas : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlg_MesEdit_CalcFormulas(QWidget* AOwner = nullptr);

  // Set by the caller before showing (not owned). CalcFormulas is empty when the dialog is
  // shown; both collections are filled by OK.
  TGClass_MeasurementDataType* DataType = nullptr;
  TGClass_MeasurementDataType* SysDataType = nullptr;
  TGClass_CalcFormulas* CalcFormulas = nullptr;
  TGClass_CalcFormulas* SystemFormulas = nullptr;
  // The destinations of the active formulas of SysDataType (sorted, without duplicates).
  QStringList FDestFieldList;

  void PrepareDestFieldList();
  // What showing does: the tree, the destination list, the stored single formula.
  void ShowFormulas();
  void FillFormulaTree();
  void UpdateControls();
  void ApplySelectedFormula();
  void ButtonFormulaClick();
  void ButtonOKClick();
  // The formula of a tree node (nullptr for the root or none).
  TGClass_CalcFormula* FormulaOf(QTreeWidgetItem* AItem) const;
  // The bracketed field name of the chosen destination; empty when none is chosen.
  QString ChosenDestination() const;
  // The formula editor (kind 2, on a formula owned by DataType); replaceable in tests.
  static void SetFormulaEditor(std::function<bool(TGClass_CalcFormula&, const QString& ACaption, QString& AText)>);
  int GetHelpID() override { return 3860; }

  QRadioButton* RBSelected;
  QRadioButton* RBSingle;
  QRadioButton* RBSubTypes;
  QGroupBox* GBAvailable;
  QTreeWidget* SysFormualsList;
  TQuarloCheckBox* CBOnlyActive;
  QLabel* LBLegendImage;
  QLabel* LBLegend;
  QGroupBox* GBSingle;
  QLabel* LBDestination;
  QComboBox* CBDestination;
  QLabel* IMDestination;  // the warning image and hint of the destination check
  QLabel* LBFormula;
  TQuarloEdit* EDFormula;
  QToolButton* BTFormula;
  QLabel* LBCondition;
  TQuarloEdit* EDCondition;
  TQuarloCheckBox* CBOverwrite;
  TQuarloCheckBox* CBOnlyComplete;
  TQuarloCheckBox* CBText;
  TQuarloButton* BTApply;
  QGroupBox* GBRecords;
  QRadioButton* RBAllVisible;
  QRadioButton* RBAllSelected;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloButton* ButtonHelp;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  bool ValidateDestination();
  void SelectDestination(const QString& AFieldName);
  bool FInFill = false;
};
