#pragma once
// Entering an edit whose value is made in a dialog, for frame tests: the user's click, Tab and
// Backtab open the dialog once, after the focus event; the focus coming back from a closed
// dialog or from a window activated again, and the focus the program moves, open none (else
// the closed dialog would open itself again).
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "support/DialogButtons.h"
#include "support/PropertyChangeReceiver.h"
#include "ui/QuarloModalRun.h"

namespace quarlo_test {

// The dialogs a focus-in of AReason into AEdit opens: those shown inside the focus event and
// those shown after it (the posted calls run). AAnswer closes each as its user does (default:
// its Cancel).
struct TFocusDialogs {
  int Inside = 0, After = 0;
};
inline TFocusDialogs DialogsOnFocus(QWidget* AEdit, Qt::FocusReason AReason,
                                    const std::function<int(QDialog&)>& AAnswer = {}) {
  int shown = 0;
  SetQuarloModalRunner([&](QDialog& dlg) {
    ++shown;
    return AAnswer ? AAnswer(dlg) : ClickCancel(dlg);
  });
  QFocusEvent in(QEvent::FocusIn, AReason);
  QCoreApplication::sendEvent(AEdit, &in);
  TFocusDialogs result;
  result.Inside = shown;
  RunPosted();
  result.After = shown - result.Inside;
  SetQuarloModalRunner(nullptr);
  return result;
}

// The user clicks into AEdit while every dialog it opens is cancelled by its user; the number
// of dialogs shown.
inline int FocusWithDialogsCancelled(QWidget* AEdit) {
  const TFocusDialogs shown = DialogsOnFocus(AEdit, Qt::MouseFocusReason);
  return shown.Inside + shown.After;
}

// Every focus reason into AEdit, each sent as a focus-in: the user's open what the entry opens
// once, after the event, the others nothing. AOpened counts what the entry opened so far (the
// dialogs, message boxes or questions shown).
inline void ExpectEntryOpensOnUsersFocusOnly(QWidget* AEdit, const std::function<int()>& AOpened) {
  const struct {
    Qt::FocusReason Reason;
    int Opened;
  } cases[] = {{Qt::MouseFocusReason, 1},        {Qt::TabFocusReason, 1},   {Qt::BacktabFocusReason, 1},
               {Qt::ActiveWindowFocusReason, 0}, {Qt::PopupFocusReason, 0}, {Qt::OtherFocusReason, 0}};
  for (const auto& c : cases) {
    const int before = AOpened();
    QFocusEvent in(QEvent::FocusIn, c.Reason);
    QCoreApplication::sendEvent(AEdit, &in);
    EXPECT_EQ(AOpened() - before, 0) << AEdit->objectName().toStdString() << ": inside the focus event, reason "
                                     << int(c.Reason);
    RunPosted();
    EXPECT_EQ(AOpened() - before, c.Opened) << AEdit->objectName().toStdString() << ", reason " << int(c.Reason);
  }
}

// The same for an edit whose entry opens a modal dialog; AAnswer closes each as its user does
// (default: its Cancel).
inline void ExpectDialogOnUsersFocusOnly(QWidget* AEdit, const std::function<int(QDialog&)>& AAnswer = {}) {
  int shown = 0;
  SetQuarloModalRunner([&](QDialog& dlg) {
    ++shown;
    return AAnswer ? AAnswer(dlg) : ClickCancel(dlg);
  });
  ExpectEntryOpensOnUsersFocusOnly(AEdit, [&] { return shown; });
  SetQuarloModalRunner(nullptr);
}

}  // namespace quarlo_test
