#pragma once
// The measurement editor's options of one data type: quick entry with its time step, how a
// new record is pre-filled, the colour rules, the mark of values below the quantification
// limit and the time-range controller. OK stores them in the option records and the data
// type's settings; the editor-wide record is changed but written by the caller.
#include "ui/Q3BForm.h"

class QLabel;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QGroupBox;
class TGClass_MeasurementDataType;
class TGClass_MesEdit_DatTypOptions;
class TGClass_MesEdit_Options;
class TQuarloButton;
class TQuarloCheckBox;
class TQuarloEdit;

class TDlg_MesEdit_InputOptions : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlg_MesEdit_InputOptions(QWidget* AOwner = nullptr);

  // Set by the caller before showing (not owned).
  TGClass_MesEdit_Options* MesEdit_Options = nullptr;
  TGClass_MesEdit_DatTypOptions* DataTypeOptions = nullptr;
  TGClass_MeasurementDataType* DataType = nullptr;
  // True when the dialog was closed by "Restore the defined time range".
  bool RulerReset = false;

  // Fills the controls from the records (nothing without both the record and the type).
  void ShowOptions();
  void ButtonOKClick();
  void ButtonResetClick();
  int GetHelpID() override;
  // The help's mode number (its "HelpCtrlClassMode" property) picks the page.
  void SetHelpCtrlClassMode(bool AMode) override {
    SetHelpPictureMode(AMode ? qMax(1, property("HelpCtrlClassMode").toInt()) : 0);
  }
  // The help-picture mode: 2 the display page, 3 the controller page (when shown), other
  // modes the input page.
  void SetHelpPictureMode(int AMode);

  QLabel* LBDataType;
  QTabWidget* Pages;
  QWidget* PageInput;
  QWidget* PageDisplay;
  QWidget* PageController;
  QGroupBox* GBFastInput;
  TQuarloCheckBox* CBFastInput;
  QLabel* LBTimeUnit;
  QSpinBox* SEYears;
  QSpinBox* SEMonths;
  QSpinBox* SEDays;
  QSpinBox* SEHours;
  QSpinBox* SEMinutes;
  QGroupBox* GBDefaults;
  QListWidget* LBDefaults;
  QGroupBox* GBType;
  TQuarloEdit* EDGreen;
  TQuarloEdit* EDBlue;
  TQuarloEdit* EDRed;
  QGroupBox* GBFrame;
  TQuarloCheckBox* CBBelowLimit;
  QGroupBox* GBRange;
  QRadioButton* RBCalendar;
  QRadioButton* RBButtonEdit;
  QRadioButton* RBEdit;
  QGroupBox* GBRulerOptions;
  TQuarloCheckBox* CBUseRuler;
  QLabel* LBKeep;
  TQuarloCheckBox* CBKeepMesPoint;
  TQuarloCheckBox* CBKeepDataType;
  TQuarloButton* BTReset;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloButton* ButtonHelp;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  bool ControllerShown() const;
  bool FInShow = false;
};
