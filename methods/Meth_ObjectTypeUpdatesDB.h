#pragma once
// The method form "Database structure": the pending object-type updates of one database,
// their estimated duration and change log, the run of the chosen ones, and the refusal to
// leave the database open while a required update is missing.

#include "database/QXO_TypesAndConsts.h"
#include "objecttypes/TG_OnlineOTVersions.h"
#include "ui/Q3BForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TGClass_Database;

class TMeth_ObjectTypeUpdatesDB : public TQuarloMethodForm {
  Q_OBJECT
 public:
  // The state images of a row.
  static constexpr int RequiredImage = 536;
  static constexpr int OptionalImage = 420;
  static constexpr int CompletedImage = 361;
  // The picture of the details column.
  static constexpr int DetailsImage = 343;
  static constexpr int DetailsColumn = 5;

  explicit TMeth_ObjectTypeUpdatesDB(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void InitAfterShow() override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 10961; }
  // A required update still pending closes the database with 8797; completed rows tell the
  // main form (host command 81). The form may always close.
  bool CanDestroyMethod() override;

  // The rows of the pending updates, after the check of the ENISO filters (inconsistent
  // filters show 10570, disable the list and the buttons and close the form).
  void FillList();
  // Ticked: every pending row is ticked and locked, so all run together; cleared: they are
  // unlocked and stay ticked. The estimates of the pending rows are made again, with the
  // formulas only while ticked and for types that have them.
  void cbx_ExecuteFormulaClick();
  // Runs the ticked updates. Where the server takes DDL back in a transaction (SQLite,
  // PostgreSQL, SQL Server, Firebird) the structure updates and the data-sequence
  // conversions run in one transaction: a failure or a cancel undoes all of it, the rows
  // stay pending, the definitions are read again and the error says 10431. Elsewhere each
  // update stands as it is done: a failure names the type it stopped at (20658), a failed
  // or cancelled conversion names its type (20686). The formulas are recalculated after
  // the commit in a transaction of their own; their errors are not reported. Raises the
  // error; the button shows it.
  void ButtonOKClick();
  // The class comparison of the row's core structures, database against system library,
  // read-only, in the view of all differences.
  void ShowComparison(QTreeWidgetItem* ARow);
  void SetState();
  static int RowImage(const QTreeWidgetItem* ARow);
  TGClass_ObjectTypeUpdate* RowUpdate(const QTreeWidgetItem* ARow) const;
  // Whether the server of this provider takes DDL statements back with a rollback.
  static bool TakesDDLBack(TQXO_ProviderType AProvider);

  TGClass_Database* FDatabase = nullptr;
  bool FInFillTV = false;
  TQuarloPtr<TGClass_ObjectTypeUpdates> FObjectTypeUpdates;
  QString TracingCaption;
  qint32 MethodImage = -1;
  int ClosedDatabaseMessages = 0;

  QLabel* TracingLabel;
  QWidget* pan_Info;
  QLabel* lbl_Required;
  QLabel* lbl_Optional;
  QLabel* lbl_Completed;
  QWidget* pan_OT;
  QTreeWidget* OTList;
  QWidget* pan_NothingToDo;
  QLabel* lbl_NothingToDo;
  QCheckBox* cbx_ExecuteFormula;
  QWidget* PN1;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 private:
  void Estimate(QTreeWidgetItem* ARow);
  void MarkCompleted(QTreeWidgetItem* ARow);
  void SetRowLocked(QTreeWidgetItem* ARow, bool ALocked);
};
