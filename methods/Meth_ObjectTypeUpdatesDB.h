#pragma once
// The method form "Database structure": the pending object-type updates of one database,
// their estimated duration and change log, the run of the chosen ones, and the refusal to
// leave the database open while a required update is missing.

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

  void FillList();
  void ButtonOKClick();
  void SetState();
  static int RowImage(const QTreeWidgetItem* ARow);
  TGClass_ObjectTypeUpdate* RowUpdate(const QTreeWidgetItem* ARow) const;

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
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;
};
