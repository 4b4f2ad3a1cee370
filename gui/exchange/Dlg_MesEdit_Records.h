#pragma once
// Three record dialogs of the measurement editor: records from a time interval file
// (TDlgAddRecords), the groups of records at one time that can be combined (TFrmCompact),
// and the measuring point selected records go to (TDlg_MesEdit_MesPointLink). The editor
// sets the fields, shows a dialog modally and reads what it collected.
#include <QStringList>

#include "objectmodel/TG_OBJ.h"
#include "platform/DateTime.h"
#include "ui/Q3BForm.h"

class QDateEdit;
class QLabel;
class QListWidget;
class QRadioButton;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TGClass_FieldDef;
class TGClass_FieldDefs;
class TGClass_MeasurementDataType;
class TGClass_Table;
class TQuarloButton;
class TQuarloCBDropDownList;
class TQuarloCheckBox;
class TQuarloEdit;
class TQuarloSpeedButton;

// The limits of a time interval file: more is refused as a damaged file.
inline constexpr qint64 MaxIntervalFileBytes = 4 * 1024 * 1024;
inline constexpr int MaxIntervalFileLines = 10000, MaxIntervalLineLength = 1024;

// The lines of a time interval file: the byte-order mark decides the encoding, else the
// system code page (1252). A missing file, one beyond the limits, a binary file (NUL or
// other control characters) or a cut one (an odd UTF-16 length, broken UTF-8 after its
// mark) raises the file error 1686; nothing is returned then.
QStringList ReadIntervalFileLines(const QString& AFileName);

class TDlgAddRecords : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgAddRecords(QWidget* AOwner = nullptr);
  ~TDlgAddRecords() override;

  // Set by the caller (not owned).
  TGClass_MeasurementDataType* DataType = nullptr;
  QString FInvID;
  TGClass_Table* FTabData = nullptr;
  // Filled by the caller: the parameters a default can be given for.
  TGClass_FieldDefs* FFieldDefs = nullptr;
  QStringList FIntervals;
  bool FInInit = false;
  bool FCancel = false;
  bool FError = false;
  QString FSelParam;
  QString FSelectedFile;
  TDateTime FStartDate = 0;
  QString FStartTime;

  void SetDatTyp2ListView();
  void ReadRegistry();
  void WriteRegistry();
  // Loads the intervals of FSelectedFile; a file that cannot be read raises and leaves the
  // intervals as they were.
  void LoadAndSetIntervals();
  void SetIntervals(const QStringList& ALines);
  void SetStatus();
  void SetSelectedFileCaption();
  // The file button: the open dialog, then the intervals.
  void ButtonFileClick();
  // Whether the selection may leave ARow (the default of the row being edited is checked).
  bool CanLeaveRow(QTreeWidgetItem* ARow);
  void ButtonOKClick();
  void ButtonCancelClick();
  int GetHelpID() override { return 4246; }
  void SetHelpCtrlClassMode(bool) override { SetSelectedFileCaption(); }

  QLabel* LBExplanation;
  QLabel* LBStart;
  QLabel* LBDate;
  QDateEdit* EDDate;
  QLabel* LBTime;
  QTimeEdit* EDTime;
  TQuarloSpeedButton* BTFile;
  QLabel* LBFile;
  QLabel* LBAddTill;
  TQuarloCBDropDownList* CBAddTill;
  QTreeWidget* LVParams;
  QLabel* LBDefault;
  TQuarloEdit* EDDefault;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloButton* ButtonHelp;

 protected:
  void reject() override;

 private:
  TGClass_FieldDef* FieldOf(QTreeWidgetItem* ARow) const;
  QTreeWidgetItem* SelParamRow() const;
  bool CheckDefault(QTreeWidgetItem* ARow, QString& AMessage) const;
  void WriteDefaults(class TGClass_Record* ARecord) const;
  TQuarloPtr<TGClass_FieldDefs> FOwnFieldDefs;
};

class TFrmCompact : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TFrmCompact(QWidget* AOwner = nullptr);

  TGClass_Table* DataTable = nullptr;  // set by the caller (not owned)
  // One entry per group: the SMPIDs of its records joined by "|", the first record first.
  QStringList MultiList;

  void CollectGroups();
  void DeleteSelectedGroup();
  void UpdateButtons();
  int GetHelpID() override { return 3827; }

  QLabel* LBExplanation;
  TQuarloCheckBox* CBWithName;
  TQuarloButton* BTCollect;
  QListWidget* LBGroups;
  TQuarloSpeedButton* BTDelete;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloButton* ButtonHelp;
};

class TDlg_MesEdit_MesPointLink : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlg_MesEdit_MesPointLink(QWidget* AOwner = nullptr);
  // The chosen entry (-1: none) and whether the records are moved (else copied).
  int ChosenIndex() const;
  bool MoveChosen() const;
  void UpdateButtons();
  int GetHelpID() override { return 3824; }
  void SetHelpCtrlClassMode(bool AMode) override;

  QLabel* LBExplanation;
  QListWidget* LBMesPoints;  // filled by the caller
  QRadioButton* RBMove;
  QRadioButton* RBCopy;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloButton* ButtonHelp;
};
