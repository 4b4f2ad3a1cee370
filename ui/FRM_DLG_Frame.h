#pragma once
// The frame dialog: edits a copy of one object in the object's property frame and copies the
// result back on OK; Cancel leaves the object untouched.

#include <QPoint>
#include <QString>
#include <memory>

#include "ui/Q3BForm.h"
#include "ui/Q3BFrame.h"

class TQuarloCaptionPanel;
class TQuarloOkCancelPanel;

// Options of the frame dialog (bits).
inline constexpr quint8 fdoToolWindow = 1;  // tool-window border, only the system menu
inline constexpr quint8 fdoCheckValid = 2;  // the frame and the object must be valid for OK
inline constexpr quint8 fdoShowHint = 4;    // show the hint panel

class TFRM_DLG_Frame : public TQuarloDlgForm {
  Q_OBJECT
 public:
  // FrameClass is resolved by the caller; the frame is built on the border panel.
  TFRM_DLG_Frame(TQ3PropertyFrameClass FrameClass, QWidget* AOwner = nullptr);
  ~TFRM_DLG_Frame() override;

  // Places and sizes the dialog for the object and takes a working copy of it.
  void Prepare(TG_Quarlo* AObject, QPoint Point, int Width, quint8 Options, const QString& Caption);
  TG_Quarlo* EditClass() const { return FEditClass.get(); }
  TQ3PropertyFrame* DlgFrame() const { return FDlgFrame; }
  TQuarloOkCancelPanel* ButtonsPanel() const { return FOkCancel; }
  TQuarloCaptionPanel* HintPanel() const { return FHint; }
  // OK: with fdoCheckValid the frame and the copy must pass their checks first.
  void BtOKClick();
  void BtCancelClick() { reject(); }

 protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  TQuarloPanel* FBorderPanel;
  TQuarloPanel* FButtons;
  TQuarloOkCancelPanel* FOkCancel;
  TQuarloCaptionPanel* FHint;
  TQ3PropertyFrame* FDlgFrame = nullptr;
  TQuarloPtr<TG_Quarlo> FEditClass;
  quint8 FEditOptions = 0;
};

// Looks up the object's frame (no context object); without one answers False and opens no
// dialog. On OK the object takes the copy's values and the answer is True. The dialog runs
// modally through the hook below (tests replace it).
bool ExecuteFrameDialog(TG_Quarlo* AObject, QPoint Point, int Width, quint8 Options, const QString& Caption);

// How the frame dialog runs: by default exec(). Tests install a function that drives the
// prepared dialog and returns its result (QDialog::Accepted or Rejected).
using TFrameDialogRunner = std::function<int(TFRM_DLG_Frame& Dialog)>;
void SetFrameDialogRunner(TFrameDialogRunner Runner);
