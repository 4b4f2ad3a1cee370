#pragma once
// The differences between the measurement data types of a source and a target database,
// shown before a copy: one row per difference with the picture of its kind, a legend with
// the counts, and the choice whether missing data types and parameters are added and empty
// data types skipped. Unit differences block the copy. The list can be saved as a text file.
// Installed by name for the model's check (RegisterDataTypeDiffsDialog).
#include "project/TG_Database.h"
#include "ui/Q3BForm.h"

class QLabel;
class QTreeWidget;
class TGClass_MeasurementDataTypeDiffs;
class TQuarloBevel;
class TQuarloButton;
class TQuarloCheckBox;

class TDlg_ShowDataTypeDiffs : public TQuarloSubForm {
  Q_OBJECT
 public:
  explicit TDlg_ShowDataTypeDiffs(QWidget* AOwner = nullptr);

  void FormCreate();
  // Fills the list, the legend and the enabling from DataTypeDiffs.
  void ShowDiffs();
  void ButtonOKClick();
  void ButtonSaveClick();
  void ButtonHelpClick() { CallHelp(); }
  int GetHelpID() override { return 8607; }
  void CallHelp() override;

  QLabel* MethodIcon;
  QLabel* LBHelp;
  QTreeWidget* LV;
  QLabel *LIm1, *LL1;
  QLabel *LIm2, *LL2, *LT2;
  QLabel *LIm3, *LL3, *LT3;
  QLabel *LIm4, *LL4;
  TQuarloBevel* Bevel1;
  TQuarloCheckBox* CBAddDataTypes;
  TQuarloCheckBox* CBAddParameters;
  TQuarloCheckBox* CBSkipEmptyDataTypes;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloButton* ButtonHelp;
  TQuarloButton* ButtonSave;

  TGClass_MeasurementDataTypeDiffs* DataTypeDiffs = nullptr;  // not owned
  qint32 CMissingDataTypes = 0;
  qint32 CMissingParams = 0;
  qint32 CUnit = 0;
  qint32 CName = 0;
  TAddObjectOptions AddObjectOptions = 0;
};

// The picture of a kind of difference in the classic property images.
qint32 DataTypeDiffImage(int ADiffType);

// Shows the dialog modally on the list; True on OK, and only then the options are written.
bool ExecuteShowDataTypeDiffsDialog(TGClass_MeasurementDataTypeDiffs& ADiffs, const QString& ATargetDatabaseName,
                                    TAddObjectOptions& AAddObjectOptions, QWidget* AOwner = nullptr);
// Installs the dialog under its name for the model's check.
void RegisterDataTypeDiffsDialog();
