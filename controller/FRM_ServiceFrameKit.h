#pragma once
// Small pieces the property frames of the service configuration share: captions, path
// edits bound to path properties, and the validation marks of the edits.
#include <QString>
#include <QtGlobal>

#include "ui/Q3BFrame.h"

class QLineEdit;
class QWidget;
class TQuarloLabel;

// Program images of the validation marks.
inline constexpr int VMI_Valid = 364;
inline constexpr int VMI_Invalid = 420;
inline constexpr int VMI_Duplicate = 442;

// Message N with a colon appended when it has none.
QString FrameCaption(quint16 ID);
// A label on Parent at (Left, Top) with the text.
TQuarloLabel* FrameLabel(QWidget* Parent, const QString& Text, int Left, int Top, int Width = 200);

// A path property in a line edit: the edit shows the stored path with its macros expanded
// and carries the stored text as hint; a user edit stores the text with the macros folded
// in, then refreshes the hint from the stored text.
class TPathPropertyBinding : public TPropertyBinding {
 public:
  TPathPropertyBinding(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent, quint16 ChangeCode);
  void Load(TG_Quarlo* Object) override;
  void Store(TG_Quarlo* Object) override;

 private:
  QLineEdit* FEdit;
};

TPropertyBinding* BindPath(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent, quint16 ChangeCode);

class TQuarloButtonEdit;
// The "..." button of a folder edit: a folder dialog titled with message CaptionID; a
// chosen folder becomes the edit's text as if the user had typed it.
void ConnectFolderButton(TQuarloButtonEdit* Edit, quint16 CaptionID);
// The "..." button of a file edit: an open-file dialog with the filter text.
void ConnectOpenFileButton(TQuarloButtonEdit* Edit, const QString& Filter);
