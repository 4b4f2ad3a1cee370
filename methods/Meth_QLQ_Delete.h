#pragma once
// The method form of a layer-query node that deletes the node's layer query file after one
// question; a file that cannot be removed raises 2030 and the node stays.

#include "ui/Q3BForm.h"

class QLabel;
class QPushButton;
class TQOMSY_LayerQuery;

class TQLQDeleteDlg : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TQLQDeleteDlg(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 6481; }
  // After "Yes": deletes the file and refreshes the layer-queries folder above the node.
  void ExecuteModalOK(bool& TreeFocus) override;

  TQOMSY_LayerQuery* QLQObj = nullptr;
  qint32 MethodImage = -1;

  QLabel* Image1;
  QLabel* LBHelp;
  QLabel* QLQName;
  QLabel* LB2;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;
};
