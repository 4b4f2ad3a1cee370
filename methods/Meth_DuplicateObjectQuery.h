#pragma once
// The method form that copies a stored object query or object group of the navigation tree
// into one or more projects of its database. A copy into the source project keeps the run
// state of the query; a copy into another project is not executed and its single queries
// name the target project (the stored result objects keep their own project ids). A group
// stays a group.

#include "ui/Q3BForm.h"

class QLabel;
class QPushButton;
class QWidget;
class TGClass_Database;
class TGClass_DatabaseProject;
class TGClass_GQQuery;
class TGClass_PrjDefItem;
class TQOMDB_Database;
class TQOMDB_MesQuery;
class TQOMDB_ObjectQuery;
class TQOM_Elementar;
class TQuarloListView;

class TMethDuplicateObjectQuery : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethDuplicateObjectQuery(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  // An object query or measurement query node of a project of an open database; fills the
  // project list with the source project selected.
  bool LoadQOMClass(void* Node) override;
  int GetHelpID() override { return 2984; }
  void ButtonAlleClick();
  // Copies the query into every selected project and closes with OK; an error stops the
  // loop (the copies made stay) and reaches the error box, the form stays open.
  void ButtonOKClick();

  TGClass_DatabaseProject* TheProjekt = nullptr;
  TGClass_Database* Database = nullptr;
  TQOMDB_Database* TheDBNode = nullptr;
  TQOMDB_ObjectQuery* ALocQuery = nullptr;
  TQOMDB_MesQuery* AMesQuery = nullptr;
  TGClass_GQQuery* TheQuery = nullptr;
  qint32 MethodImage = -1;

  QLabel* MethodIcon;
  QLabel* TracingCaption;
  QLabel* LBHelp1;
  QWidget* PN_DuplDB;
  QLabel* LBP;
  TQuarloListView* PrjView;
  QPushButton* ButtonAlle;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 private:
  void FillProjectList();
  // The copy's tree node below the target project's folder when that folder shows its
  // children already; nullptr otherwise.
  TQOM_Elementar* AddDuplicateNode(TQOM_Elementar* AProjectNode, TGClass_PrjDefItem* AItem);
  void Duplicate();
};
