/*
 * Edits one object through its property frame in a modal dialog that works on a copy.
 * ExecuteFrameDialog finds the frame class, builds the dialog and has Prepare lay it out and take
 * the copy; showEvent then binds the frame to that copy, so Prepare must run before the dialog is
 * shown. The object itself is written after an accepted result, when AssignClass takes over the
 * copy's values.
 */
#include "ui/FRM_DLG_Frame.h"

#include <QKeyEvent>

#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"

namespace {

constexpr quint16 kMsgDialogHint = 3059;  // "Edit properties without immediate graphic update"

// A local static is built on first use, so a runner can be installed even during static
// initialization. While it is empty, ExecuteFrameDialog falls back to exec().
TFrameDialogRunner& Runner() {
  static TFrameDialogRunner runner;
  return runner;
}

}  // namespace

void SetFrameDialogRunner(TFrameDialogRunner Runner_) { Runner() = std::move(Runner_); }

TFRM_DLG_Frame::TFRM_DLG_Frame(TQ3PropertyFrameClass FrameClass, QWidget* AOwner)
    : TQuarloDlgForm(AOwner),
      FBorderPanel(new TQuarloPanel(this)),
      FButtons(new TQuarloPanel(this)),
      FOkCancel(new TQuarloOkCancelPanel(FButtons)),
      FHint(new TQuarloCaptionPanel(this)) {
  FBorderPanel->setObjectName(QStringLiteral("BorderPanel"));
  FButtons->setObjectName(QStringLiteral("PNButtons"));
  FHint->setObjectName(QStringLiteral("PNHint"));
  FHint->SetCaption(ResStr(kMsgDialogHint));
  FHint->SetHAlignment(taLeftJustify);
  FHint->SetHTextOffset(8);
  FHint->hide();
  FButtons->resize(100, FOkCancel->height());
  FOkCancel->OnOkClicked = [this] { BtOKClick(); };
  FOkCancel->OnCancelClicked = [this] { BtCancelClick(); };
  FDlgFrame = TQ3PropertyFrame::CreateSubFrame(FrameClass, FBorderPanel, QStringLiteral("DlgFrame"), 5, 5);
  FDlgFrame->PostPropertyChange = false;
  FDlgFrame->InDialog = true;
}

// Child widgets would otherwise be deleted by the QWidget base, after the member FEditClass has
// already released the copy.
TFRM_DLG_Frame::~TFRM_DLG_Frame() {
  // The frame and its bindings go before the copy they point at.
  delete FDlgFrame;
  FDlgFrame = nullptr;
}

void TFRM_DLG_Frame::Prepare(TG_Quarlo* AObject, QPoint Point, int Width, quint8 Options, const QString& Caption) {
  setWindowTitle(Caption);
  FDlgFrame->SetNewWidth(Width - 10);
  if (Options & fdoToolWindow) setWindowFlags(Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  const int frameHeight = FDlgFrame->height();
  int hintHeight = 0;
  if (Options & fdoShowHint) {
    FHint->show();
    hintHeight = 28;
  }
  // With a frame 200 high, buttons 30 high and the hint shown, this gives 200 + 30 + 10 + 28 =
  // 268: the hint takes 0 to 28, the border panel 28 to 238, and the buttons start at 238.
  const int clientHeight = frameHeight + FButtons->height() + 10 + hintHeight;
  resize(Width, clientHeight);
  FHint->setGeometry(0, 0, Width, hintHeight);
  FBorderPanel->setGeometry(0, hintHeight, Width, frameHeight + 10);
  FButtons->setGeometry(0, hintHeight + frameHeight + 10, Width, FButtons->height());
  FOkCancel->setGeometry(0, 0, Width, FOkCancel->height());
  MoveToPosition(Point, ewpt_TopLeft);
  FEditOptions = Options;
  FEditClass = AObject->CreateCopy();
}

void TFRM_DLG_Frame::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  // No frame handler: the frame posts nothing while it edits the copy.
  FDlgFrame->SetPropertyClassObject(FEditClass.get(), nullptr);
  FDlgFrame->SetupEdits();
}

void TFRM_DLG_Frame::BtOKClick() {
  if (FEditOptions & fdoCheckValid) {
    // The object's check runs after the frame's has passed; a failure of either leaves the dialog
    // open.
    if (!FDlgFrame->FrameIsValid(true) || !FDlgFrame->CheckClassValid(true)) return;
  }
  accept();
}

void TFRM_DLG_Frame::keyPressEvent(QKeyEvent* Event) {
  // Enter takes the same path as the OK button, so fdoCheckValid holds for the keyboard too.
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    BtOKClick();
    return;
  }
  if (Event->key() == Qt::Key_Escape) {
    BtCancelClick();
    return;
  }
  TQuarloDlgForm::keyPressEvent(Event);
}

bool ExecuteFrameDialog(TG_Quarlo* AObject, QPoint Point, int Width, quint8 Options, const QString& Caption) {
  if (!AObject) return false;
  TQ3PropertyFrameClass frameClass = QuarloFrameClasses().FindClass(AObject, nullptr);
  if (!frameClass) return false;
  TFRM_DLG_Frame dialog(frameClass);
  dialog.Prepare(AObject, Point, Width, Options, Caption);
  const int result = Runner() ? Runner()(dialog) : dialog.exec();
  if (result != QDialog::Accepted) return false;
  AObject->AssignClass(dialog.EditClass());
  return true;
}
