#pragma once
// The method form that deletes the project of a project node with all its data after one
// question; it warns when the project holds document data.

#include "ui/Q3BForm.h"

class QLabel;
class QPushButton;
class TQOMDB_Database;
class TQOMDB_Project;

class TMethProjectDelete : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethProjectDelete(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 87; }

  // The first activation reads whether the project holds document data (only for a
  // database with document tables).
  void FormActivate();
  void BtnDeleteClick();
  // Times the document state was read (the progress window started).
  int DocumentStateReads = 0;

  TQOMDB_Project* QOMProject = nullptr;
  TQOMDB_Database* QOMDatabase = nullptr;
  bool FirstActivate = true;
  qint32 MethodImage = -1;

  // The head: the method's icon beside the tracing caption and the help text.
  QLabel* MethodIcon;
  QLabel* TracingCaption;
  QLabel* LBHelp;
  QLabel* Label1;
  QLabel* PrjName;
  QLabel* Label2;
  QLabel* LB9;
  QLabel* LB10;
  QLabel* LB11;
  QPushButton* BtnDelete;
  QPushButton* BtnCancel;
  QPushButton* ButtonHelp;

 protected:
  void showEvent(QShowEvent* Event) override;
};
