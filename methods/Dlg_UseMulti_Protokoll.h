#pragma once
// What the import method forms share: the protocol dialog (a word-wrapped label, the
// protocol lines in a memo, saving them as a log file), the routine that shows it, the
// loop over the items of an import under the shared progress window and the error box of
// an import form.

#include <QStringList>
#include <exception>
#include <functional>

#include "ui/Q3BForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

// Message numbers of the shared import texts.
inline constexpr quint16 QX_ProtocolCaption = 6634;         // "Protocol"
inline constexpr quint16 QX_ProtocolClose = 1659;           // "&Close"
inline constexpr quint16 QX_ProtocolSave = 6025;            // "&Save"
inline constexpr quint16 QX_ProtocolLogFilter = 2773;       // "Log-File (*.log)|*.LOG"
inline constexpr quint16 QX_ProtocolFileIsLink = 20570;     // "The file %s is a symbolic link ..."

// Writes the lines into AFileName, each line ended by CR LF, in the 1252 code page (a
// character the code page lacks becomes "?"). The bytes go into a new file beside the
// target that replaces it only once it was written whole; a target that is a symbolic
// link is refused (20570) and stays as it is.
void SaveProtocolLines(const QStringList& ALines, const QString& AFileName);

// Shows an exception in the framework's error box (nothing without one).
void ShowImportError(const std::exception& E);

// Runs AWork for the items 0 .. ACount - 1 under the progress window: Start with ACaption,
// ACount and option 1 (cancel button), one SetActionTxtInc per item with its text, the
// shared cancel flag tested before each item (once set, no further item runs). Stop runs
// in any case, also when an item raises (the exception passes on). Returns the number of
// items processed.
int RunImportItems(quint16 ACaption, int ACount, const std::function<QString(int)>& AItemText,
                   const std::function<void(int)>& AWork);

class TDlgShowProtokoll : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgShowProtokoll(QWidget* AOwner = nullptr);
  void FormCreate();
  // Asks for a file (filter 2773) and writes the memo's lines there; a cancelled dialog
  // writes nothing, an error reaches the error box and the dialog stays open.
  void BT_SaveClick();
  QStringList Lines() const;

  QLabel* Label2;
  QPlainTextEdit* Memo1;
  QPushButton* BT_Save;
  QPushButton* ButtonOK;
  QStatusBar* StatusBar1;
};

// Shows the lines modally in a protocol dialog of 800 by 600 pixels centred on the active
// form. The lines are copied; the caller keeps its list. ABeforeShow (tests) sees the
// dialog before it is shown.
void ShowProtocolDialog(const QStringList& ALines, const QString& ACaption, const QString& ALabel);
// Called with the dialog before it is shown modally (tests answer it there).
std::function<void(TDlgShowProtokoll&)>& ProtocolDialogShowHook();
