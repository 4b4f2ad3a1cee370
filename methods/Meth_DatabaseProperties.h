#pragma once
// The method form that edits the view settings of one closed database: the project order
// and display, the project filter, and which system folders the tree shows. Only changed
// settings are written to the database's key of the user's settings.

#include "ui/Q3BForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGClass_Database;
class TQOMDB_Database;

class TMethDatabaseProperties : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethDatabaseProperties(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 1085; }
  void ExecuteModalOK(bool& TreeFocus) override;
  void CB_DBAdminClick();
  void ButtonOKClick();

  // The stored codes of the order and display entries (ID, Name, Alias, Date, Author); a
  // code without an entry shows "Date".
  static int EntryOfCode(int ACode);
  static int CodeOfEntry(int AEntry);

  TQOMDB_Database* DbNode = nullptr;
  TGClass_Database* Database = nullptr;
  int OldOrder = 0;
  int OldVisual = 0;
  QString OldWhere;
  QString OldVisDef;
  bool OldShowProjects = true;
  bool OldLocTypes = true;
  bool OldInvTypes = true;
  bool OldDBAdmin = true;
  bool OldADCTree = true;
  bool MustRefresh = false;
  bool InHandleON = false;
  QString TracingCaption;
  qint32 MethodImage = -1;

  QLabel* LBHelp;
  QLabel* LB_Sort;
  QComboBox* CBSort;
  QLabel* LB_Vis;
  QComboBox* CBVis;
  QLabel* LBE;
  QLabel* LBW;
  QLineEdit* EDWhere;
  QLabel* LBVisS;
  QLineEdit* EDVis;
  QLabel* LBQueries;
  QCheckBox* CB_ShowProjects;
  QCheckBox* CB_LocTypes;
  QCheckBox* CB_InvTypes;
  QCheckBox* CB_DBAdmin;
  QCheckBox* CB_ADCTree;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;
};
