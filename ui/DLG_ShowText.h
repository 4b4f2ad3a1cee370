#pragma once
// A read-only text window: a comment line above the lines of a text (a protocol, an SQL
// preview) in a memo the user can read, select and copy but not change, and a Close button.
// Made for one call, centred on the active form, freed when the call returns.
#include <QString>
#include <QStringList>
#include <functional>

#include "ui/Q3BForm.h"

class QPlainTextEdit;
class TQuarloButton;
class TQuarloLabel;

class TDlgShowText : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgShowText(QWidget* AOwner = nullptr);
  // The memo's lines as shown.
  QStringList Lines() const;

  TQuarloLabel* LBComment;
  QPlainTextEdit* Memo;
  TQuarloButton* ButtonClose;
};

// Shows ALines modally with the caption and the comment above them. The lines are copied.
void ShowTextDialog(const QStringList& ALines, const QString& ACaption, const QString& AComment);
// Called with the filled dialog instead of showing it (tests read it there); an empty hook
// shows the dialog. Returns the hook it replaces.
using TTextDialogShowHook = std::function<void(TDlgShowText& Dialog)>;
TTextDialogShowHook SetTextDialogShowHook(TTextDialogShowHook Hook);
