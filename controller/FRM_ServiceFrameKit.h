#pragma once
// Small pieces the property frames of the service configuration share: captions, path
// edits bound to path properties, and the validation marks of the edits.
#include <QString>
#include <QtGlobal>

#include "ui/Q3BFrame.h"

#include <functional>

class QLineEdit;
class QWidget;
class TQuarloCustomEdit;
class TQuarloLabel;
class TQuarloSpeedButton;

// Program images of the validation marks.
inline constexpr int VMI_Valid = 364;
inline constexpr int VMI_Invalid = 420;
inline constexpr int VMI_Duplicate = 442;

// Message N with a colon appended when it has none.
QString FrameCaption(quint16 ID);
// A label on Parent at (Left, Top) with the text.
TQuarloLabel* FrameLabel(QWidget* Parent, const QString& Text, int Left, int Top, int Width = 200);
class TQuarloCheckBox;
// A check box on Parent at (Left, Top) with the text of message Caption.
TQuarloCheckBox* FrameCheck(QWidget* Parent, quint16 Caption, int Left, int Top, int Width);
class QAbstractButton;
// The password edit shows its text while the mouse button is held down on Button.
void ShowPasswordWhileHeld(QAbstractButton* Button, QLineEdit* PasswordEdit);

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
// The same with a fixed caption text.
void ConnectFolderButton(TQuarloButtonEdit* Edit, const QString& Caption);
// The "..." button of a file edit: an open-file dialog with the filter text.
void ConnectOpenFileButton(TQuarloButtonEdit* Edit, const QString& Filter);

// Rows of a caption at the left and its control in a column beside it, top to bottom.
struct TFrameRows {
  QWidget* Panel;
  int InputLeft;
  int InputWidth;
  int Top = 8;
  // Places Input (Height pixels high) beside a new label; the label.
  TQuarloLabel* Row(const QString& Caption, QWidget* Input, int Height = 22);
};

// The text with the path delimiter appended when it has none; empty stays empty.
QString WithTrailingDelimiter(const QString& AText);

// A folder property whose edit keeps a trailing path delimiter: a user edit appends one when
// the text lacks it (the caret stays where the user typed), then stores the text as a path
// and refreshes the hint. Shown and Write replace the plain path access when given.
class TFolderPropertyBinding : public TPathPropertyBinding {
 public:
  using TShown = std::function<QString(TG_Quarlo*)>;
  using TWrite = std::function<void(TG_Quarlo*, const QString&)>;
  TFolderPropertyBinding(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent, quint16 ChangeCode,
                         TShown Shown, TWrite Write);
  void Load(TG_Quarlo* Object) override;
  void Store(TG_Quarlo* Object) override;

 private:
  QLineEdit* FFolderEdit;
  TShown FShown;
  TWrite FWrite;
};

TPropertyBinding* BindFolder(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent, quint16 ChangeCode,
                             TFolderPropertyBinding::TShown Shown = {}, TFolderPropertyBinding::TWrite Write = {});

// The URL check of a name edit (CheckURLName) as its validation mark.
void SetURLCheck(TQuarloCustomEdit* Edit);
// A small image button with a hint.
void SetButtonImage(TQuarloSpeedButton* Button, int Image, quint16 Hint);

// A control bound through the object's own accessors rather than one numbered property:
// Load fills the control from the object, Store writes the control's value back. The caller
// connects the control's user-edit signal to UserEdited of the binding.
class TAccessorBinding : public TPropertyBinding {
 public:
  using TAccess = std::function<void(TG_Quarlo*)>;
  TAccessorBinding(TQ3PropertyFrame* Frame, QWidget* Control, int PropertyIdent, quint16 ChangeCode, TAccess Load,
                   TAccess Store)
      : TPropertyBinding(Frame, Control, PropertyIdent, ChangeCode), FLoad(std::move(Load)), FStore(std::move(Store)) {}
  void Load(TG_Quarlo* Object) override { FLoad(Object); }
  void Store(TG_Quarlo* Object) override { FStore(Object); }

 private:
  TAccess FLoad, FStore;
};

TPropertyBinding* BindAccess(TQ3PropertyFrame* Frame, QWidget* Control, int PropertyIdent, quint16 ChangeCode,
                             TAccessorBinding::TAccess Load, TAccessorBinding::TAccess Store);

// A password edit that never shows the stored password: filling it leaves the edit empty
// (dots as placeholder when a password is stored) and remembers the stored text (Read); a user
// edit stores Make of the typed text (Write), or the remembered text again when that is empty,
// so that erasing what was typed leaves the password as it was.
class TUnshownPasswordBinding : public TPropertyBinding {
 public:
  using TRead = std::function<QString(TG_Quarlo*)>;
  using TWrite = std::function<void(TG_Quarlo*, const QString&)>;
  using TMake = std::function<QString(const QString&)>;
  TUnshownPasswordBinding(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent, quint16 ChangeCode, TRead Read,
                          TWrite Write, TMake Make);
  void Load(TG_Quarlo* Object) override;
  void Store(TG_Quarlo* Object) override;

 private:
  QLineEdit* FEdit;
  QString FShown;
  TRead FRead;
  TWrite FWrite;
  TMake FMake;
};

TPropertyBinding* BindUnshownPassword(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent, quint16 ChangeCode,
                                      TUnshownPasswordBinding::TRead Read, TUnshownPasswordBinding::TWrite Write,
                                      TUnshownPasswordBinding::TMake Make);

// The object a control edits, found from the frame's object (a part of it); nullptr: none.
using TEditedPart = std::function<TG_Quarlo*(TG_Quarlo*)>;
class QPlainTextEdit;
// A text property in a line edit or a memo, stored with Convert applied to the control's
// text (the control keeps what the user typed); Part, when given, finds the object that
// holds the property.
TPropertyBinding* BindConvertedText(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent, quint16 ChangeCode,
                                    QString (*Convert)(const QString&), TEditedPart Part = {});
TPropertyBinding* BindConvertedText(TQ3PropertyFrame* Frame, QPlainTextEdit* Memo, int PropertyIdent,
                                    quint16 ChangeCode, QString (*Convert)(const QString&), TEditedPart Part = {});
// A check box bound to a Boolean property of a part of the frame's object.
TPropertyBinding* BindPartCheck(TQ3PropertyFrame* Frame, QAbstractButton* Check, int PropertyIdent, quint16 ChangeCode,
                                TEditedPart Part);

// Chooses one item of a collection under a caption; nullptr when nothing is chosen. The
// program's chooser is the select-collection-item dialog; tests may replace it.
using TChooseCollectionItem = std::function<TG_Quarlo*(const QString& Caption, TG_Quarlo* Collection)>;
// Installs Chooser (empty: the dialog again); the previous one.
TChooseCollectionItem SetCollectionItemChooser(TChooseCollectionItem Chooser);
TG_Quarlo* ChooseCollectionItem(quint16 CaptionID, TG_Quarlo* Collection);
