#pragma once
// The method form that creates a database connection, or edits the name and kind of an
// existing one. A connection points to a desktop database file (an existing one, or a new
// SQLite file made from the system library's template) or to any database by a connection
// string. The connection string is stored as value "FireDACConnection" of the key
// Database\<name> of the user's settings.

#include "ui/Q3BForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TGClass_Database;
class TQOMDB_Database;
class TQOMDB_Databases;

enum TDBDlgModus { Modus_Create, Modus_Change };

// The format of a new desktop database: the template of the system library folder and the
// file filter of the save dialog.
struct TDesktopDBFormatDefinition {
  QString ID;
  QString TemplateFile;
  quint16 FileFilterResID;
};
TDesktopDBFormatDefinition GetDesktopDBFormat();

// The stored name of a connection: a duplicate's display name is the stored name followed
// by " [n]"; the text before the first "[" without its trailing blanks.
QString DatabaseStoredName(const TGClass_Database* ADatabase);
// The connection string of a desktop database file: SQLite for ".db", ".sqlite" and
// ".sqlite3", the Access form for ".mdb" and ".accdb", empty for other files.
QString DesktopConnectionString(const QString& AFileName);

class TMethDatabaseCreateConnection : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethDatabaseCreateConnection(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  // The help's mode number (its "HelpCtrlClassMode" property): 1 a desktop database, 2 a
  // client/server one, 3 editing a connection.
  void SetHelpCtrlClassMode(bool Mode) override {
    SetHelpCtrlClassModeNr(Mode ? qMax(1, property("HelpCtrlClassMode").toInt()) : 0);
  }
  void SetHelpCtrlClassModeNr(int Mode);
  int GetHelpID() override;
  void ExecuteModalOK(bool& TreeFocus) override;

  void SetPanels();
  void SetState();
  void Btn_DBSelectClick();
  // Copies the template to the chosen file (overwriting it); 7681 without the template.
  void Btn_DBCreateClick();
  void P2_BtnConnectionStringClick();
  void P2_BtnTestClick();
  // The checks of the name and the chosen database; each failure shows its message.
  bool FormCheck();
  void WriteRegistry();
  void BtnOKClick();

  TDBDlgModus FModus = Modus_Create;
  TQOMDB_Databases* FQOMDB_Databases = nullptr;
  TQOMDB_Database* FQOMDB_Database = nullptr;
  TGClass_Database* FDataBase = nullptr;
  QString FOldName;
  QString FOriName;
  QString FDBName;
  QString FEnterpriseCon;
  QString FChooseDBFile;
  QString FCreateDBFile;
  QString TracingCaption;
  qint32 MethodImage = -1;

  QLabel* LBHelp;
  QLabel* Lb_DBName;
  QLineEdit* Edit_DBName;
  QGroupBox* GBx_Database;
  QRadioButton* RB_UseDesktopDB;
  QRadioButton* RB_UseConnectionString;
  QWidget* Panel_ConfigureDesktopDB;
  QRadioButton* RB_UseClientServerDB;
  QLabel* Lab_DBSelect;
  QPushButton* Btn_DBSelect;
  QRadioButton* RdB_DBCreate;
  QLabel* Lab_DBCreate;
  QPushButton* Btn_DBCreate;
  QCheckBox* CBReadOnly;
  QWidget* Panel_ConfigureClientServerDB;
  QLabel* P2_LabConnectionsString;
  QLineEdit* P2_EdtConnectionString;
  QPushButton* P2_BtnConnectionString;
  QPushButton* P2_BtnTest;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* ButtonHelp;

 private:
  quint16 Caption() const { return FModus == Modus_Change ? 7679 : 7672; }
  void SetModeCaptions(TDBDlgModus AModus);
};
