#pragma once
// The method form of the layer-queries folder that edits the folders searched for layer
// query files. The system folder stays in the list; any other folder can be removed.

#include "ui/Q3BForm.h"

class QLabel;
class QListWidget;
class QPushButton;
class TQOMSY_LayerQueries;

class TMeth_QLQ_Path : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMeth_QLQ_Path(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 1725; }

  // Remove is enabled for a selected folder other than the system folder.
  void LBPathClick();
  void BTAddClick();
  void BtDeleteClick();
  // Hands the list to the layer query registry, refreshes the folder node and closes.
  void ButtonOKClick();
  QStringList Folders() const;

  TQOMSY_LayerQueries* SVQNode = nullptr;
  QString m_SystemPath;
  qint32 MethodImage = -1;

  QLabel* MethodIcon;
  QLabel* LB2;
  QLabel* L1;
  QListWidget* LBPath;
  QPushButton* BTAdd;
  QPushButton* BtDelete;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 private:
  void FillFolders(const QStringList& AFolders);
};
