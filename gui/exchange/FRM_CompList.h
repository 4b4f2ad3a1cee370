#pragma once
// The property frames of a comparison list of a measurement data type (name, abbreviation,
// revision date and its entries in a grid, with import and export) and of one entry (the
// parameter field, the comparison value, its decimals and unit).
#include <functional>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

class QSpinBox;
class QToolButton;
class TGClass_CompList;
class TGClass_CompListField;
class TGClass_MeasurementDataType;
class TGClass_Table;
class TQuarloCxGrid;

class TGFRM_CompList : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_CompList(QWidget* AOwner);
  ~TGFRM_CompList() override;
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  bool FrameIsValid(bool ShowErrorMessage) override;

  void AddEntry();
  void EditEntry(int ARow);
  void DeleteEntry();
  void MoveEntry(int ADelta);
  void ExportList();
  void ImportList();
  void UpdateButtons();
  // Rebuilds the table from the entries and shows it in the grid.
  void LoadTable();
  // Writes the table's rows into the entries, in the same order.
  void WriteTableBack();
  int FocusedRow() const;
  void FocusRow(int ARow);
  // The modal property dialog of an entry (caption 6943); replaceable in tests.
  static void SetEntryDialog(std::function<bool(TGClass_CompListField&)> ADialog);

  TGClass_MeasurementDataType* FMeasurementDataType = nullptr;
  TQuarloPtr<TGClass_Table> FTable;
  TQuarloCxGrid* QuarloCxGrid = nullptr;
  bool FAllowAdd = false;

  TQuarloPanel* FramePanel;
  TQuarloLabel* lbl_ListName;
  TQuarloEdit* tbx_ListName;
  TQuarloLabel* lbl_Stand;
  TQuarloEdit* tbx_Stand;
  TQuarloLabel* lbl_Short;
  TQuarloEdit* tbx_Short;
  TQuarloButton* btn_Import;
  TQuarloButton* btn_Export;
  QWidget* GridPanel;
  TQuarloSpeedButton* btn_Add;
  TQuarloSpeedButton* btn_Delete;
  TQuarloSpeedButton* btn_Up;
  TQuarloSpeedButton* btn_Down;

 private:
  TGClass_CompList* List() const;
  void ReleaseGrid();
};

class TGfrm_CompListField : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGfrm_CompListField(QWidget* AOwner);
  void SetupEdits() override;
  bool FrameIsValid(bool ShowErrorMessage) override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void ButtonFieldClick();
  void ButtonUnitClick();
  // The data type's field selection; replaceable in tests.
  static void SetFieldChooser(std::function<QString(TGClass_MeasurementDataType&)> AChooser);

  QString FOldFieldName;

  TQuarloPanel* FramePanel;
  TQuarloLabel* lbl_Long;
  TQuarloEdit* tbx_Long;
  TQuarloLabel* lbl_FieldName;
  TQuarloEdit* tbx_FieldName;
  QToolButton* btn_FieldName;
  TQuarloLabel* lbl_Value;
  TQuarloEdit* tbx_Value;
  TQuarloLabel* lbl_Unit;
  TQuarloEdit* tbx_Unit;
  QToolButton* btn_Unit;
  TQuarloLabel* lbl_Decimals;
  QSpinBox* se_Decimals;

 private:
  TGClass_CompListField* Entry() const;
  TGClass_MeasurementDataType* DataType() const;
};
