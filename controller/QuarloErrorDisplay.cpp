/*
 * Shows errors to the user and receives the application commands a project database sends to the
 * main window. Errors with version messages are tried first, and the plain box is the fallback.
 * The receiver filters the events of the main form's native window and passes a pending database
 * name from the registry to the update handler.
 */
#include "controller/QuarloErrorDisplay.h"

#include <QWidget>
#include <QWindow>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "project/TG_Database.h"
#include "ui/QuarloConnect.h"

void ShowQuarloError(const std::exception& AError) {
  if (ShowObjectTypeVersionOfError(AError)) return;
  ShowQuarloErrorBox(AError);
}

void InstallQuarloErrorDisplay() { QuarloUIBridge().SetUIOnShowException(ShowQuarloError); }

TDatabaseCommandReceiver::TDatabaseCommandReceiver(QWidget* AMainForm) : QObject(AMainForm) {
  AMainForm->winId();  // the form's window exists from here on
  // windowHandle may be null until winId has forced the native window into being, so the order of
  // these lines matters.
  QWindow* window = AMainForm->windowHandle();
  window->installEventFilter(this);
  QuarloUIBridge().SetApplicationMainForm(window);
}

bool TDatabaseCommandReceiver::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() != DatabaseApplicationCommandEvent()) return QObject::eventFilter(AWatched, AEvent);
  if (static_cast<TDatabaseApplicationCommand*>(AEvent)->WParam == AM_ObjectTypeUpdatesDB) ObjectTypeUpdatesDB();
  // Database commands stop here, including those with a parameter this receiver does not handle.
  return true;
}

void TDatabaseCommandReceiver::ObjectTypeUpdatesDB() {
  if (!FObjectTypeUpdate) return;
  const QString name = RegReadString(QStringLiteral("System"), QString(), QStringLiteral("ObjectTypeUpdatesDB"), QString());
  if (name.isEmpty()) return;
  // Cleared before the handler runs, so a failing update is not started again by the next command
  // with the same name.
  RegWriteString(QStringLiteral("System"), QString(), QStringLiteral("ObjectTypeUpdatesDB"), QString());
  try {
    FObjectTypeUpdate(name);
  } catch (const std::exception& e) {
    // An exception must not travel out of an event filter through Qt's event loop, so it is shown
    // here.
    ShowQuarloError(e);
  }
}
