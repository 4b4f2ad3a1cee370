#pragma once
// The login of a database connection: the database's name, the user name (editable only
// when the connection lets the user be chosen) and the password (never shown). Made for one
// call and freed when it returns; the call answers true exactly when the dialog ended with
// OK, and only then are the user name and password passed back.
#include <QString>

#include "ui/Q3BForm.h"

class TQuarloButton;
class TQuarloEdit;
class TQuarloLabel;

class TDlgDatabaseLogin : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgDatabaseLogin(QWidget* AOwner = nullptr);

  TQuarloLabel* LBDatabase;
  TQuarloLabel* LBDatabaseName;
  TQuarloLabel* LBUser;
  TQuarloEdit* EDUser;
  TQuarloLabel* LBPassword;
  TQuarloEdit* EDPassword;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;

  // Fills the dialog; the focus goes to the user name when it may be changed, else to the
  // password.
  void Setup(const QString& ADatabaseName, const QString& AUserName, const QString& APassword, bool AUserEnabled);
};

bool ExecuteDatabaseLoginDialog(const QString& ADatabaseName, QString& AUserName, QString& APassword,
                                bool AUserEnabled);
