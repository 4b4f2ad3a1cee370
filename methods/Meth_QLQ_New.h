#pragma once
// The method form of the layer-queries folder that creates a new, empty layer query file
// for an object type and a fill-pattern table. The file is written whole beside its name
// and then put in place; only a written file adds its folder to the search folders.

#include "ui/Q3BForm.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class TQOMSY_LayerQueries;

class TQLQNewDlg : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TQLQNewDlg(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 6478; }
  // Selects the new file's node (and tells the main form) when the folder lists it.
  void ExecuteModalOK(bool& TreeFocus) override;

  // The chosen object type selects the fill-pattern table of its translation type.
  void DescViewSelectItem();
  // OK needs an object type and a fill-pattern table.
  void LBSignClick();
  // Asks for the file and writes it; closes with OK also when the dialog was cancelled. A
  // failed write reaches the error box and leaves the form open, the folders unchanged.
  void ButtonOKClick();

  TQOMSY_LayerQueries* SVQNode = nullptr;
  QString ResLTPDesc;
  QString ResSignDesc;
  QString FileName;
  qint32 MethodImage = -1;

  QLabel* Image1;
  QLabel* LB2;
  QLabel* LBArten;
  QTreeWidget* DescView;
  QLabel* LBSigns;
  QListWidget* LBSign;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 private:
  void WriteNewFile(const QString& AFileName);
};
