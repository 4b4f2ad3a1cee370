#pragma once
// The editor of a connection string: driver, server kind, ODBC driver or data source,
// server, port, database (with a file chooser for file databases), user, password, read-only
// and further entries; a test of the connection; the result as a connection string.
//
// The password is typed into a masked edit, shown nowhere else (the preview line and every
// message mask it) and never logged. Values that the connection string cannot carry
// (";" splits it into entries, braces are removed when it is stored) are refused with a
// warning instead of being spliced in.
#include <QString>

#include "ui/Q3BForm.h"

class TQuarloButton;
class TQuarloCheckBox;
class TQuarloComboBox;
class TQuarloEdit;
class TQuarloLabel;
class TQuarloMemo;

class TDlgEditConnectionString : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgEditConnectionString(QWidget* AOwner = nullptr);

  // Fills the controls from a connection string; entries the controls do not show go to
  // the further entries, one "Name=Value" a line.
  void SetConnectionString(const QString& AConnectionString);
  // The connection string of the controls; false (with the offending entry's name in
  // ABadEntry) when a value holds a character the connection string cannot carry.
  bool BuildConnectionString(QString& AConnectionString, QString& ABadEntry) const;
  // The preview line: the connection string with the password masked.
  QString PreviewText() const;

  // Opens a temporary connection with the current entries (no login dialog) and reports
  // the outcome through the dialog service.
  void TestConnection();
  void BrowseDatabaseFile();
  void ButtonOKClick();
  void RefreshEnabling();

  TQuarloComboBox* Cbx_DriverID;
  TQuarloComboBox* Cbx_RDBMS;
  TQuarloEdit* Edit_ODBCDriver;
  TQuarloEdit* Edit_DataSource;
  TQuarloEdit* Edit_Server;
  TQuarloEdit* Edit_Port;
  TQuarloEdit* Edit_Database;
  TQuarloButton* Btn_Browse;
  TQuarloEdit* Edit_UserName;
  TQuarloEdit* Edit_Password;
  TQuarloCheckBox* Check_ReadOnly;
  TQuarloMemo* Memo_Further;
  TQuarloLabel* Lbl_Preview;
  TQuarloButton* Btn_Test;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;

 private:
  bool FInSetup = false;
};

// Shows the editor for AConnectionString; the edited string when it is confirmed, else
// AConnectionString unchanged.
QString EditConnectionStringDialog(const QString& AConnectionString);
