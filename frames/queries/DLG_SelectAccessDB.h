#pragma once
// The dialog that chooses the database file of an export's database target, an existing
// file or a new one copied from the template "dbtemplate05.sys" of the system library
// folder, and the name of its table. The table name reaches SQL: it must be a valid SQL
// name (no blank, letters, digits and "_") before the dialog closes with OK.
#include <QString>

#include "ui/Q3BForm.h"
#include "ui/Quarlo.Controls.h"

class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloImage;

inline constexpr quint16 QX_AccessNoDatabase = 7659;   // "No database was chosen!"
inline constexpr quint16 QX_AccessNoNewName = 7660;    // "No name was entered for the database to be created!"
inline constexpr quint16 QX_AccessNoTable = 2495;      // "Enter a table name."
inline constexpr quint16 QX_AccessTableBlank = 7658;   // "The table name may not contain any empty spaces!"
inline constexpr quint16 QX_AccessNoTemplate = 7681;   // "The database could not be created. ..."
inline constexpr quint16 QX_AccessTableNotSQL = 30041;  // the table name is no SQL name

// The template a new database file is copied from.
QString AccessDatabaseTemplateFileName();

class TFrmSelectAccessDB : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TFrmSelectAccessDB(QWidget* AOwner = nullptr);
  // Enables the button of the chosen mode.
  void RadioClick();
  void Btn_DBSelectClick();
  // Copies the template to the chosen name; raises 7681 when the template is missing (the
  // label shows NoDBFile again).
  void Btn_DBCreateClick();
  // The checks before OK; shows the refusal and answers false.
  bool FormCheck();
  void BtnOKClick();

  quint16 ResCaption = 0;
  QString ResultName;
  QString NoDBFile;

  TQuarloPanel* PNDB;
  TQuarloGroupBox* GBx_Database;
  QRadioButton* RdB_DBSelect;
  TQuarloButton* Btn_DBSelect;
  TQuarloLabel* Lab_DBSelect;
  QRadioButton* RdB_DBCreate;
  TQuarloButton* Btn_DBCreate;
  TQuarloLabel* Lab_DBCreate;
  TQuarloPanel* PNTable;
  TQuarloGroupBox* GBx_Table;
  TQuarloLabel* Lab_Table;
  TQuarloEdit* Edt_Table;
  TQuarloPanel* PNButtons;
  TQuarloButton* BtnOK;
  TQuarloButton* BtnCancel;

 private:
  void Refuse(quint16 AMessage, QWidget* AFocus);
};

// ADBAndTable: the database file, "|" and the table name, read and written; unchanged
// unless the dialog closes with OK.
bool ExecuteSelectAccessDBDialog(quint16 ACaptionID, bool AShowTable, QString& ADBAndTable);
