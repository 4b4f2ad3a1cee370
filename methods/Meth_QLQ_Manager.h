#pragma once
// The method form of a project's objects folder that lists the stored layer query
// executions of the project with their state (present, maybe out of date, definition
// missing, partly deleted) and deletes them with their project definition and result query.
// An execution item whose name is no number lists as partly deleted; the others list.

#include "objectmodel/TG_OBJ.h"
#include "ui/Q3BForm.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TGClass_Database;
class TGClass_PrjDefItems;
class TGClass_Table;
class TQOMDB_Objects;

class TMeth_QLQ_Manager : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMeth_QLQ_Manager(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 1736; }
  void InitAfterShow() override { FormActivate(); }

  // On the first activation: reads the executions and fills the list.
  void FormActivate();
  void FillList();
  void QLQListClick();
  // Asks 4421, then deletes the stored result, the project definition item and the result
  // query node of the selected item, and fills the list again.
  void BTDeleteClick();
  // "Execute again" (a hidden button): asks 4429, then deletes the stored result of the
  // selected item and lists the executions again; the item's project definition stays and
  // nothing runs.
  void BTRefreshClick();
  // The image of the list item (90 to 93).
  static int ItemImage(const QTreeWidgetItem* AItem);

  TQOMDB_Objects* TheLocQueries = nullptr;
  TGClass_Database* Database = nullptr;
  TGClass_PrjDefItems* PrjDefItems = nullptr;
  QString PrjDefsPool;
  TQuarloPtr<TGClass_Table> QLQInfo;
  bool FActivate = true;
  qint32 MethodImage = -1;

  QLabel* MethodIcon;
  QLabel* LBHelp;
  QTreeWidget* QLQList;
  QLabel* LIm[4];
  QLabel* LL[4];
  QPushButton* ButtonOK;
  QPushButton* BTDelete;
  QPushButton* BTRefresh;
  QPushButton* ButtonHelp;

 private:
  void DeleteStoredResult(qint32 AIdent);
};
