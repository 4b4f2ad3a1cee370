#pragma once
// Four small modal dialogs that ask for one value: an entry of a list of described entries
// (returned by its descriptor), a text with a button that searches a code dictionary, a date,
// and a text that a caller's check must accept before OK can be pressed. Each routine makes
// its dialog, runs it through the replaceable modal runner (ui/QuarloModalRun.h: tests answer
// the dialog there), copies the result back and frees the dialog, also after a failure.
#include <QPoint>
#include <QString>
#include <functional>

#include "base/StringList.h"
#include "ui/Q3BForm.h"
#include "ui/QuarloCxEdit.h"

class QTableWidget;
class TQuarloBevel;
class TQuarloButton;
class TQuarloButtonEdit;
class TQuarloEdit;
class TQuarloLabel;
class TQuarloPanel;

// --- select a described entry ------------------------------------------------------------------

class TDlgSelDesc : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgSelDesc(QWidget* AOwner = nullptr);
  // One row per string: the text before its first "[" and the descriptor inside its last
  // "[" ... "]"; the string's object goes with the row. Sorted by the first column.
  void SetEntries(const TStringList& AList);
  // The row whose descriptor equals SelDesc is selected, else (also for an empty SelDesc)
  // the first row.
  void FormShow();
  // OK and a double-click: SelDesc takes the selected row's descriptor; the dialog closes
  // with OK only when that descriptor is not empty.
  void ButtonOKClick();
  // The descriptor of the selected row (empty without one).
  QString SelectedDescriptor() const;

  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  QTableWidget* DescView;
  QString SelDesc;
};

// True after OK: AChanged tells whether the chosen descriptor differs from ADesc ignoring
// case, and only then ADesc takes it. After cancel ADesc and AChanged are untouched.
bool ExecuteSelectDescDialog(const TStringList& AList, quint16 ACaption, QString& ADesc, bool& AChanged);

// --- a text with a dictionary search -----------------------------------------------------------

// The frame the string and the date dialog share: a borderless pop-up with a highlighted
// border panel, a bevel, a label, the edit and an OK and cancel panel. Escape cancels and
// Enter presses OK anywhere in the dialog.
class TQuarloValuePopupDialog : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TQuarloValuePopupDialog(QWidget* AOwner = nullptr);
  // Closes with OK (the date dialog checks its date first).
  virtual void OKClick() { accept(); }

  TQuarloPanel* BorderPanel;
  TQuarloBevel* BV1;
  TQuarloLabel* LB1;
  TQuarloPanel* PNButtons;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;

 protected:
  // Places AEdit below the label.
  void PlaceEdit(QWidget* AEdit);
  void keyPressEvent(QKeyEvent* Event) override;
};

class TFRM_Dlg_StringDict : public TQuarloValuePopupDialog {
  Q_OBJECT
 public:
  explicit TFRM_Dlg_StringDict(QWidget* AOwner = nullptr);
  // The dictionary registered under DictionaryDesc (ignoring case) is searched for the
  // edit's codes (several allowed); nothing without such a loaded dictionary. A search that
  // returns True gives the edit its text and selection.
  void EDStringButtonClick();

  TQuarloButtonEdit* EDString;
  QString DictionaryDesc;
};

// The dialog's top-left corner at APos. True only after OK with a text other than AValue
// (case-sensitive); AValue then takes it without trailing blanks. Otherwise AValue stays.
bool ExecuteStringDictDialog(const QString& ADictionaryDesc, QString& AValue, const QString& ALabel, QPoint APos);

// --- a date ------------------------------------------------------------------------------------

class TFRM_Dlg_Date : public TQuarloValuePopupDialog {
  Q_OBJECT
 public:
  explicit TFRM_Dlg_Date(QWidget* AOwner = nullptr);
  // Closes with OK only when the edit reads its text as a date.
  void OKClick() override;

  TQuarloCxDateEdit* DateEdit;
};

// The dialog's top-left corner at APos. True after OK; ADate then takes the edit's date.
bool ExecuteDateDialog(TDateTime& ADate, const QString& ALabel, QPoint APos);

// --- a checked text ----------------------------------------------------------------------------

using TInputStringCheck = std::function<bool(const QString& AText)>;

class TDlgInpStr : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgInpStr(QWidget* AOwner = nullptr);

  TQuarloLabel* Label1;
  TQuarloEdit* EdText;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
};

// Lives for one run of the dialog: after every change of the edit, OK is enabled exactly
// when the check accepts the text.
class TOnEditHandler : public QObject {
  Q_OBJECT
 public:
  TOnEditHandler(TDlgInpStr* ADialog, TInputStringCheck AChecker);
  void EditChange();

  TInputStringCheck checker;
  TDlgInpStr* dialog;
};

// The dialog centred on the active form; caption and label from the two message numbers.
// OK stays disabled until the check accepts the text (a start text that is not empty is
// checked once). True after OK; AText then takes the edit's text as it stands.
bool ExecuteInputStringDialog(quint16 ACaption, quint16 ALabel, TInputStringCheck ACheck, QString& AText);
