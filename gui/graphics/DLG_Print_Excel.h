#pragma once
// The options of the workbook export of a layout for several objects: one workbook for all
// objects (a file) or one workbook per object (a folder). OK is enabled only once a
// destination is chosen.
#include <QString>

#include "ui/Q3BForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TDLG_Print_Excel : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDLG_Print_Excel(QWidget* AOwner = nullptr);

  // ButtonOK enabled exactly when DestName is not empty.
  void UpdateOKState();
  // A click on RB1, RB2 or LBFolderName: DestName from the edit of the selected kind.
  void DestinationKindChosen();
  // The "..." buttons: the save dialog (file) and the folder dialog.
  void ChooseFile();
  void ChooseFolder();

  QString DestName;
  QGroupBox* GBOpt = nullptr;
  QRadioButton* RB1 = nullptr;
  QRadioButton* RB2 = nullptr;
  QLineEdit* EDFileName = nullptr;
  QLineEdit* EDFolderName = nullptr;
  QPushButton* BtnFileName = nullptr;
  QPushButton* BtnFolderName = nullptr;
  QLabel* LBHint = nullptr;
  QLabel* LBFileName = nullptr;
  QLabel* LBFolderName = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonCancel = nullptr;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
};

// Shows the dialog for ACount objects: 2 (one workbook, ADestName a file) or 3 (one per
// object, ADestName a folder) on OK; 0 on Cancel, ADestName unchanged.
quint8 ExecutePrintExcelDialog(qint32 ACount, QString& ADestName);
// The dialog as ExecutePrintExcelDialog sets it up, not yet shown (for its callers' tests).
TDLG_Print_Excel* CreatePrintExcelDialog(qint32 ACount, QWidget* AOwner = nullptr);
quint8 PrintExcelDialogResult(const TDLG_Print_Excel& ADialog, int AModalResult, QString& ADestName);
