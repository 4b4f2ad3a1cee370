#pragma once
// Small shared dialogs: asking for a name (with empty and duplicate checks) and asking how a
// record is duplicated. Each is made for one call, centred on the active form and freed when
// the call returns; each call answers true exactly when the dialog ended with OK.
#include <QString>
#include <QStringList>

#include "ui/Q3BForm.h"

class TQuarloButton;
class TQuarloEdit;
class TQuarloCheckBox;
class TQuarloRadioButton;
class QGroupBox;
class QWidget;

// The names a new name must not repeat. Find answers whether the name is listed; the caller
// decides whether the list is searched sorted or not.
class IQuarloNameList {
 public:
  virtual ~IQuarloNameList() = default;
  virtual bool Find(const QString& AName) const = 0;
};

// A plain list searched with exact comparison.
class TQuarloNameList : public IQuarloNameList {
 public:
  explicit TQuarloNameList(QStringList ANames) : FNames(std::move(ANames)) {}
  bool Find(const QString& AName) const override { return FNames.contains(AName, Qt::CaseSensitive); }

 private:
  QStringList FNames;
};

class TDlgGetName : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgGetName(QWidget* AOwner = nullptr);

  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloEdit* ED_Name;

  const IQuarloNameList* DuplEntrys = nullptr;  // not owned
  QString DefName;
  bool GetNewName = false;
  bool Required = false;

  // ED_Name shows DefName, all of it selected.
  void FormActivate();
  // Checks the entered name; closes with OK or shows why it is refused and stays open.
  void ButtonOKClick();
};

// ACaption is a message number. After OK a name different from AName (exact comparison) is
// stored in AName and AChanged becomes true, else AChanged becomes false. After Cancel AName
// and AChanged are untouched.
bool ExecuteInputNameDialog(quint16 ACaption, QString& AName, const IQuarloNameList* ADuplEntrys, bool ARequired,
                            bool AGetNewName, int AMaxLength, bool& AChanged);
bool ExecuteInputNameDialogSimple(quint16 ACaption, QString& AName, bool ARequired, bool AGetNewName,
                                  int AMaxLength);

class TDlg_Edit_DuplicateRecord : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlg_Edit_DuplicateRecord(QWidget* AOwner = nullptr);

  QGroupBox* GB;
  TQuarloRadioButton* RBLast;
  TQuarloRadioButton* RBNext;
  TQuarloCheckBox* CBDetails;
  QWidget* PNButtons;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;

  // Without detail records the check box is hidden and the group and the form shrink by its
  // height plus 5.
  void HideDetails();
};

// After OK: AAsLast is whether the duplicate goes last, AIncludeDetails whether the detail
// records are copied too (the hidden check box keeps its checked state when AWithDetails is
// false; with no detail records there is nothing more to copy).
bool ExecuteDuplicateRecordDialog(bool AWithDetails, bool& AAsLast, bool& AIncludeDetails);
