#pragma once
// The method form that removes a database connection from the tree, the database list and
// the user's settings and, on request and after a warning, its desktop database file.

#include "ui/Q3BForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TQOMDB_Database;

class TMethDatabaseDeleteConnection : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethDatabaseDeleteConnection(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 576; }
  void BtnOKClick();
  // Deletes DBFile, reporting 7685, 7687 or 7686.
  void DeleteDBFile();

  TQOMDB_Database* DBNode = nullptr;
  QString DBName;
  QString OriName;
  QString DBFile;
  QString TracingCaption;
  qint32 MethodImage = -1;

  QLabel* LBHelp;
  QLabel* LabDeleteConnection1;
  QLabel* LabDBName;
  QLabel* LabDeleteConnection2;
  QLabel* LabDeleteFile;
  QLabel* LabFilename;
  QCheckBox* CBxDeleteFile;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* ButtonHelp;
};
