/*
 * Carries values between model objects and the controls of property frames, and builds the small
 * controls the frames share. Each Bind function makes a binding, hands its ownership to the frame
 * through AddBinding and returns a plain pointer to it; Load then fills the control from the
 * object and Store writes the control back. A user's edit reaches the binding through a control
 * signal and UserEdited. The dialog buttons emit textEdited themselves, so a chosen path takes the
 * same way as a typed one. The installed item chooser is the one state all frames share.
 */
#include "controller/FRM_ServiceFrameKit.h"

#include <QAbstractButton>
#include <QDir>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "config/Quarlo.NetUtils.h"
#include "ui/DLG_SelectCollectionItem.h"
#include "ui/QuarloImages.h"

#include "objectmodel/TG_StringResources.h"
#include "base/Quarlo.IOUtils.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

QString FrameCaption(quint16 ID) { return ResStrColon(ID); }

// Parent owns the label, as Qt parents delete their children, so callers keep the pointer without
// deleting it.
TQuarloLabel* FrameLabel(QWidget* Parent, const QString& Text, int Left, int Top, int Width) {
  auto* label = new TQuarloLabel(Parent);
  label->setText(Text);
  label->setGeometry(Left, Top, Width, 18);
  return label;
}

TQuarloCheckBox* FrameCheck(QWidget* Parent, quint16 Caption, int Left, int Top, int Width) {
  auto* check = new TQuarloCheckBox(Parent);
  check->setText(ResStr(Caption));
  check->setGeometry(Left, Top, Width, 20);
  return check;
}

// Only the echo mode changes, which emits no textEdited, so a look at the text never counts as an
// edit. Qt also emits released when the pointer is dragged off the held button, so the text is
// hidden again then too.
void ShowPasswordWhileHeld(QAbstractButton* Button, QLineEdit* PasswordEdit) {
  QuarloConnect(Button, &QAbstractButton::pressed, PasswordEdit,
                   [PasswordEdit] { PasswordEdit->setEchoMode(QLineEdit::Normal); });
  QuarloConnect(Button, &QAbstractButton::released, PasswordEdit,
                   [PasswordEdit] { PasswordEdit->setEchoMode(QLineEdit::Password); });
}

TPathPropertyBinding::TPathPropertyBinding(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent,
                                           quint16 ChangeCode)
    : TPropertyBinding(Frame, Edit, PropertyIdent, ChangeCode), FEdit(Edit) {
  // textEdited comes from the user's typing and not from setText, so the text set in Load does not
  // come back as an edit.
  QuarloConnect(Edit, &QLineEdit::textEdited, Frame, [this] { UserEdited(); });
}

void TPathPropertyBinding::Load(TG_Quarlo* Object) {
  FEdit->setText(Object->GetPVPathString(FPropertyIdent));
  FEdit->setToolTip(Object->GetPVString(FPropertyIdent));
}

void TPathPropertyBinding::Store(TG_Quarlo* Object) {
  Object->SetPVPathString(FPropertyIdent, FEdit->text());
  FEdit->setToolTip(Object->GetPVString(FPropertyIdent));
}

TPropertyBinding* BindPath(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent, quint16 ChangeCode) {
  return Frame->AddBinding(std::make_unique<TPathPropertyBinding>(Frame, Edit, PropertyIdent, ChangeCode));
}

void ConnectFolderButton(TQuarloButtonEdit* Edit, quint16 CaptionID) {
  ConnectFolderButton(Edit, FrameCaption(CaptionID));
}

void ConnectFolderButton(TQuarloButtonEdit* Edit, const QString& Caption) {
  Edit->SetButtonGlyph(btglyph_3Dots);
  // The handler runs after this function has returned, so it holds its own copy of Caption; a
  // captured reference would dangle.
  Edit->OnButtonClick = [Edit, Caption](QWidget*) {
    QString folder = Edit->text();
    // The edit's text goes in as the starting folder and comes back as the choice; a false result
    // leaves the edit and the property untouched.
    if (!SelectFolderDialogDefault(Caption, folder, QString())) return;
    Edit->setText(folder);
    // setText emits no textEdited, so without this line the chosen folder would show in the edit
    // but never reach its binding.
    emit Edit->textEdited(folder);
  };
}

void ConnectOpenFileButton(TQuarloButtonEdit* Edit, const QString& Filter) {
  Edit->SetButtonGlyph(btglyph_3Dots);
  Edit->OnButtonClick = [Edit, Filter](QWidget*) {
    QString file = Edit->text();
    if (!OpenFileDialog(Filter, file, QString())) return;
    Edit->setText(file);
    // Needed for the same reason as in the folder button: setText alone would not get the file
    // stored.
    emit Edit->textEdited(file);
  };
}

// Top moves on with every call, so rows must be added in their order on the panel. With Top 8 and
// Height 22 the input is placed at 8, its label at 10, and the next row starts at 36. Input has to
// be a child of Panel already, since only its geometry is set here.
TQuarloLabel* TFrameRows::Row(const QString& Caption, QWidget* Input, int Height) {
  auto* label = FrameLabel(Panel, Caption, 8, Top + 2, InputLeft - 12);
  Input->setGeometry(InputLeft, Top, InputWidth, Height);
  Top += Height + 6;
  return label;
}

QString WithTrailingDelimiter(const QString& AText) {
  // Either slash counts as a delimiter: "data/" and "data\" stay as they are, "data" becomes
  // "data/".
  if (AText.isEmpty() || AText.endsWith(QLatin1Char('/')) || AText.endsWith(QLatin1Char('\\'))) return AText;
  return AText + QLatin1Char('/');
}

// The base constructor already connects textEdited, and its UserEdited reaches the Store of this
// class because Store is virtual; another connection here would store each edit twice. The base
// keeps its edit pointer private, hence the second pointer to the same edit.
TFolderPropertyBinding::TFolderPropertyBinding(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent,
                                               quint16 ChangeCode, TShown Shown, TWrite Write)
    : TPathPropertyBinding(Frame, Edit, PropertyIdent, ChangeCode),
      FFolderEdit(Edit),
      FShown(std::move(Shown)),
      FWrite(std::move(Write)) {}

void TFolderPropertyBinding::Load(TG_Quarlo* Object) {
  if (!FShown) return TPathPropertyBinding::Load(Object);
  FFolderEdit->setText(FShown(Object));
  FFolderEdit->setToolTip(Object->GetPVString(FPropertyIdent));
}

void TFolderPropertyBinding::Store(TG_Quarlo* Object) {
  const QString text = FFolderEdit->text();
  const QString folder = WithTrailingDelimiter(text);
  if (folder != text) {
    // A program-set text: the edit reports no user change for it.
    const int caret = FFolderEdit->cursorPosition();
    // setText moves the caret to the end, so it is put back. Typing "data" gives "data/" with the
    // caret at 4, and a following "b" gives "datab/", which needs no second delimiter.
    FFolderEdit->setText(folder);
    FFolderEdit->setCursorPosition(caret);
  }
  // The base Store reads the edit again, so the delimiter must be in the edit by now; FWrite gets
  // the completed text directly.
  if (!FWrite) return TPathPropertyBinding::Store(Object);
  FWrite(Object, folder);
  FFolderEdit->setToolTip(Object->GetPVString(FPropertyIdent));
}

TPropertyBinding* BindFolder(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent, quint16 ChangeCode,
                             TFolderPropertyBinding::TShown Shown, TFolderPropertyBinding::TWrite Write) {
  return Frame->AddBinding(
      std::make_unique<TFolderPropertyBinding>(Frame, Edit, PropertyIdent, ChangeCode, std::move(Shown), std::move(Write)));
}

void SetURLCheck(TQuarloCustomEdit* Edit) {
  Edit->Notify()->SetOnRefreshValidationImage(
      [](QWidget*, const QString& AText, int& AImageIndex, QString& AHint) { CheckURLName(AText, AImageIndex, AHint); });
}

void SetButtonImage(TQuarloSpeedButton* Button, int Image, quint16 Hint) {
  // Without the program's image list the button has no picture but still gets its hint.
  if (PropertyImages) Button->setIcon(QIcon(PropertyImages->Pixmap(Image)));
  Button->setToolTip(ResStr(Hint));
}

TPropertyBinding* BindAccess(TQ3PropertyFrame* Frame, QWidget* Control, int PropertyIdent, quint16 ChangeCode,
                             TAccessorBinding::TAccess Load, TAccessorBinding::TAccess Store) {
  return Frame->AddBinding(
      std::make_unique<TAccessorBinding>(Frame, Control, PropertyIdent, ChangeCode, std::move(Load), std::move(Store)));
}

TUnshownPasswordBinding::TUnshownPasswordBinding(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent,
                                                 quint16 ChangeCode, TRead Read, TWrite Write, TMake Make)
    : TPropertyBinding(Frame, Edit, PropertyIdent, ChangeCode),
      FEdit(Edit),
      FRead(std::move(Read)),
      FWrite(std::move(Write)),
      FMake(std::move(Make)) {
  QuarloConnect(Edit, &QLineEdit::textEdited, Frame, [this] { UserEdited(); });
}

void TUnshownPasswordBinding::Load(TG_Quarlo* Object) {
  FShown = FRead(Object);
  FEdit->clear();
  // The placeholder has eight dots whatever the stored text is, so it does not tell the length. A
  // stored text of blanks only shows no dots, yet FShown keeps it unchanged.
  FEdit->setPlaceholderText(FShown.trimmed().isEmpty() ? QString() : QString(8, QChar(0x25CF)));
}

void TUnshownPasswordBinding::Store(TG_Quarlo* Object) {
  const QString made = FMake(FEdit->text());
  // The test is on what Make returned, not on the typed text, so Make has to give an empty string
  // for an empty edit if erasing is to bring FShown back. FShown changes only in Load: after
  // several edits it is still the text stored when the frame was filled.
  FWrite(Object, made.isEmpty() ? FShown : made);
}

TPropertyBinding* BindUnshownPassword(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent, quint16 ChangeCode,
                                      TUnshownPasswordBinding::TRead Read, TUnshownPasswordBinding::TWrite Write,
                                      TUnshownPasswordBinding::TMake Make) {
  return Frame->AddBinding(std::make_unique<TUnshownPasswordBinding>(Frame, Edit, PropertyIdent, ChangeCode,
                                                                     std::move(Read), std::move(Write),
                                                                     std::move(Make)));
}

namespace {
// Calling an empty std::function throws, so a missing Part is caught here. Part itself may return
// nullptr, which is why the callers test the result.
TG_Quarlo* EditedObject(const TEditedPart& Part, TG_Quarlo* Object) { return Part ? Part(Object) : Object; }
}  // namespace

TPropertyBinding* BindConvertedText(TQ3PropertyFrame* Frame, QLineEdit* Edit, int PropertyIdent, quint16 ChangeCode,
                                    QString (*Convert)(const QString&), TEditedPart Part) {
  // The part is looked up anew at each Load and Store, so one created or replaced in between is
  // found. With no part the edit is emptied and Store does nothing.
  TPropertyBinding* binding = BindAccess(
      Frame, Edit, PropertyIdent, ChangeCode,
      [=](TG_Quarlo* o) {
        TG_Quarlo* target = EditedObject(Part, o);
        Edit->setText(target ? target->GetPVString(PropertyIdent) : QString());
      },
      [=](TG_Quarlo* o) {
        if (TG_Quarlo* target = EditedObject(Part, o)) target->SetPVString(PropertyIdent, Convert(Edit->text()));
      });
  // BindAccess connects no signal, so without this line typed text would never reach Store.
  QuarloConnect(Edit, &QLineEdit::textEdited, Frame, [binding] { binding->UserEdited(); });
  return binding;
}

TPropertyBinding* BindConvertedText(TQ3PropertyFrame* Frame, QPlainTextEdit* Memo, int PropertyIdent,
                                    quint16 ChangeCode, QString (*Convert)(const QString&), TEditedPart Part) {
  TPropertyBinding* binding = BindAccess(
      Frame, Memo, PropertyIdent, ChangeCode,
      [=](TG_Quarlo* o) {
        TG_Quarlo* target = EditedObject(Part, o);
        Memo->setPlainText(target ? target->GetPVString(PropertyIdent) : QString());
      },
      [=](TG_Quarlo* o) {
        if (TG_Quarlo* target = EditedObject(Part, o))
          target->SetPVString(PropertyIdent, Convert(Memo->toPlainText()));
      });
  // The memo's own text change: the binding ignores it while the frame fills its controls.
  QuarloConnect(Memo, &QPlainTextEdit::textChanged, Frame, [binding] { binding->UserEdited(); });
  return binding;
}

TPropertyBinding* BindPartCheck(TQ3PropertyFrame* Frame, QAbstractButton* Check, int PropertyIdent, quint16 ChangeCode,
                                TEditedPart Part) {
  // setChecked has no effect on a button that is not checkable, and not every QAbstractButton is
  // so from the start.
  Check->setCheckable(true);
  TPropertyBinding* binding = BindAccess(
      Frame, Check, PropertyIdent, ChangeCode,
      [=](TG_Quarlo* o) {
        TG_Quarlo* target = EditedObject(Part, o);
        Check->setChecked(target && target->GetPVBoolean(PropertyIdent));
      },
      [=](TG_Quarlo* o) {
        if (TG_Quarlo* target = EditedObject(Part, o)) target->SetPVBoolean(PropertyIdent, Check->isChecked());
      });
  // clicked is not emitted by setChecked, as toggled would be, so filling the box in Load is not
  // taken for an edit.
  QuarloConnect(Check, &QAbstractButton::clicked, Frame, [binding] { binding->UserEdited(); });
  return binding;
}

namespace {
// The chooser is built at the first call, so it exists even when it is asked for during the start
// of other static objects.
TChooseCollectionItem& InstalledChooser() {
  static TChooseCollectionItem chooser;
  return chooser;
}
}  // namespace

TChooseCollectionItem SetCollectionItemChooser(TChooseCollectionItem Chooser) {
  // A moved-from std::function has an unspecified state, so the new chooser must be assigned
  // before anyone asks for it. A caller that changes it for a while passes the returned one back
  // in.
  TChooseCollectionItem old = std::move(InstalledChooser());
  InstalledChooser() = std::move(Chooser);
  return old;
}

TG_Quarlo* ChooseCollectionItem(quint16 CaptionID, TG_Quarlo* Collection) {
  if (InstalledChooser()) return InstalledChooser()(ResStr(CaptionID), Collection);
  // The dialog call's return value is not used, so this start value is what the caller gets unless
  // the dialog sets an item.
  TG_Quarlo* item = nullptr;
  // The callers use the item only; OK without a row gives none.
  ExecuteSelectCollectionItemDialog(CaptionID, Collection, item);
  return item;
}
