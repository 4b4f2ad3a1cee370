#pragma once
// The dictionary creation dialog: a new, empty code dictionary as a file of the system
// library folder ("<descriptor>.QSD") registered in the dictionary registration
// ("DICREG.SYS"), so that a text field can refer to it at once. The file and the
// registration change together: when either write fails, neither a new file (a replaced
// one comes back as it was) nor a registration item stays behind.
#include "ui/Q3BForm.h"
#include "ui/Quarlo.Controls.h"

class TQuarloCBDropDownList;
class TQuarloEdit;

// The application message posted after a new dictionary was registered.
inline constexpr quint32 AM_DictionaryCreated = 66;

class TDlgCreateDictionary : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgCreateDictionary(QWidget* AOwner = nullptr);
  // The checks, then the file and its registration; the dialog closes with OK only when
  // everything succeeded.
  void ButtonOKClick();

  QString NewDesc;  // the created dictionary's descriptor; empty until OK succeeds
  TQuarloLabel* LBDesc;
  TQuarloEdit* EDDesc;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloLabel* LBLang;
  TQuarloCBDropDownList* CBLang;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;

 private:
  bool Refuse(const QString& AMessage, QWidget* AFocus);
  void CreateDictionary(const QString& ADescriptor, const QString& AName, qint32 ALanguage, const QString& AFile);
};

// Shows the dialog; the new dictionary's descriptor after OK, the empty text otherwise.
QString ExecuteCreateDictionaryDialog();
