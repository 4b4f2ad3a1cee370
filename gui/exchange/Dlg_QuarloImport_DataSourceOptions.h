#pragma once
// The format options of a measurement import source: table by row, table by column (with the
// grouping fields, the field of the parameter name and the field of the measurement value)
// or an Octoware file (text files only).
#include <QString>

#include "exchange/import/QuarloImportHelper.h"
#include "exchange/import/TG_GMesImport.h"
#include "ui/Q3BForm.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QTreeWidget;
class TQuarloButton;

class TDlg_QuarloImport_DataSourceOptions : public TQuarloDlgForm {
  Q_OBJECT
 public:
  // AOptions: edited in place; the dialog copies them first and restores the copy on Cancel.
  TDlg_QuarloImport_DataSourceOptions(TGClass_GMesImportDataSource& AOptions, const TGClass_FieldDefs* AStructure,
                                      TQuarloImportFileType AFileType, QWidget* AOwner = nullptr);

  QLabel* LBHint;
  QRadioButton* RBTableByRow;
  QRadioButton* RBTableByColumn;
  QRadioButton* RBOctoware;
  QLabel* LBGroupFields;
  QTreeWidget* GroupFields;
  QLabel* LBParameterField;
  QComboBox* CBParameterField;
  QLabel* LBValueField;
  QComboBox* CBValueField;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloButton* ButtonHelp;

  // The checks of OK: true when the dialog may close; otherwise the message was shown and
  // the focus is on the list to correct.
  bool CheckAndTakeOver();
  void SetFormat(TGMesImportFormat AFormat);
  void ButtonCancelClick();
  // Every way of cancelling (the button, Escape, the window's close) restores the copy.
  void reject() override;
  // True when the options differ from those the dialog was opened with.
  bool OptionsChanged() const;

 private:
  void UpdateEnabled();
  TGClass_GMesImportDataSource& FOptions;
  TQuarloPtr<TGClass_GMesImportDataSource> FCopy;
  TQuarloImportFileType FFileType;
};

// Runs the dialog modally; true only when it ended with OK and the options changed.
bool ShowDataSourceOptionsDialog(TGClass_GMesImportDataSource& AOptions, const TGClass_FieldDefs* AStructure,
                                 TQuarloImportFileType AFileType);
