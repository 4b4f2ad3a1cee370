#pragma once
// Closing a modal dialog as its user does: a click on the dialog's own OK or Cancel button, so
// what the button is wired to runs (its check, its storing, its refusal while disabled), or
// Escape where the dialog shows no Cancel. Both give the dialog's result, as the modal runner
// hands it back.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "ui/Quarlo.Controls.h"

// Clicks OK; a button the user could not reach (hidden or disabled) fails the test.
inline int PressOK(QDialog& ADialog, QAbstractButton* AOK) {
  if (!AOK) {
    ADD_FAILURE() << "the dialog has no OK button";
    return ADialog.result();
  }
  EXPECT_TRUE(AOK->isVisibleTo(&ADialog)) << "OK is hidden";
  EXPECT_TRUE(AOK->isEnabled()) << "OK is disabled";
  AOK->click();
  return ADialog.result();
}

// Presses Escape on the dialog.
inline int PressEscape(QDialog& ADialog) {
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&ADialog, &escape);
  return ADialog.result();
}

// Clicks Cancel (or Close) where the dialog shows it, else presses Escape.
inline int PressCancel(QDialog& ADialog, QAbstractButton* ACancel = nullptr) {
  if (ACancel && ACancel->isVisibleTo(&ADialog) && ACancel->isEnabled()) {
    ACancel->click();
    return ADialog.result();
  }
  return PressEscape(ADialog);
}

// The first button of a button box with the role.
inline QAbstractButton* ButtonOfRole(QDialogButtonBox& ABox, QDialogButtonBox::ButtonRole ARole) {
  for (QAbstractButton* b : ABox.buttons())
    if (ABox.buttonRole(b) == ARole) return b;
  return nullptr;
}

// The OK and the Cancel button of a dialog: its ButtonOK / ButtonCancel, else those of its
// OK/Cancel bar (a value dialog's), else the buttons so named, else those of its button box;
// none where it has neither.
template <class TDialog>
QAbstractButton* OKButtonOf(TDialog& ADialog) {
  if constexpr (requires { ADialog.ButtonOK; }) return ADialog.ButtonOK;
  else if constexpr (requires { ADialog.ButtonOk; }) return ADialog.ButtonOk;
  else if (auto* bar = ADialog.template findChild<TQuarloOkCancelPanel*>()) return bar->OkButton();
  else if (auto* b = ADialog.template findChild<QAbstractButton*>(QStringLiteral("ButtonOK"))) return b;
  else if (auto* box = ADialog.template findChild<QDialogButtonBox*>()) return ButtonOfRole(*box, QDialogButtonBox::AcceptRole);
  else return nullptr;
}
template <class TDialog>
QAbstractButton* CancelButtonOf(TDialog& ADialog) {
  if constexpr (requires { ADialog.ButtonCancel; }) return ADialog.ButtonCancel;
  else if (auto* bar = ADialog.template findChild<TQuarloOkCancelPanel*>()) return bar->CancelButton();
  else if (auto* b = ADialog.template findChild<QAbstractButton*>(QStringLiteral("ButtonCancel"))) return b;
  else if (auto* box = ADialog.template findChild<QDialogButtonBox*>()) return ButtonOfRole(*box, QDialogButtonBox::RejectRole);
  else return nullptr;
}

// Closes the dialog by a click on its OK / its Cancel button (Escape where it has no Cancel).
template <class TDialog>
int ClickOK(TDialog& ADialog) {
  return PressOK(ADialog, OKButtonOf(ADialog));
}
template <class TDialog>
int ClickCancel(TDialog& ADialog) {
  return PressCancel(ADialog, CancelButtonOf(ADialog));
}
