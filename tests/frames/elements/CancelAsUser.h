#pragma once
// A value dialog closed as a user who changed their mind: by Escape or by its Cancel button.
#include <QCoreApplication>
#include <QKeyEvent>

#include "frames/elements/FRM_ValueDialogs.h"

inline void CancelAsUser(QDialog& ADialog, bool AByEscape) {
  if (AByEscape) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&ADialog, &press);
  } else {
    static_cast<TQuarloPopupValueDlg&>(ADialog).BtCancelClick();
  }
}
