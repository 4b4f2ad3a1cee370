#pragma once
// A small dialog with an explaining text, one option and a link to further information.
#include <QString>
#include <QUrl>

#include "ui/Q3BForm.h"

class TQuarloButton;
class TQuarloCheckBox;
class TQuarloLabel;

// What a link address opens: http and https addresses as they stand, a local path as a
// file; any other scheme (custom protocol handlers, script addresses) gives an empty URL.
QUrl QuarloLinkUrl(const QString& AAddress);

class TDlgCbxLink : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgCbxLink(QWidget* AOwner = nullptr);

  TQuarloLabel* Lbl;
  TQuarloLabel* lbl_Link;
  TQuarloButton* ButtonOK;
  TQuarloCheckBox* cbx;

  QString FLinkAddress;
  bool TheBool = false;

  // Opens FLinkAddress with the desktop's handler; the dialog stays open.
  void DoLinkClick();
  void ButtonOKClick();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// Answers the check box's state when the dialog ends with OK, else Checked unchanged.
bool ShowCheckBoxLinkDialog(const QString& Caption, const QString& CheckBoxCaption, const QString& Text,
                            const QString& LinkText, const QString& LinkAddress, bool Checked);
