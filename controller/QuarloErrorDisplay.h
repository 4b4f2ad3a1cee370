#pragma once
// The program's error display and the main form's receiver of the application commands
// of a project database.
//
// An error of a database open that carries object-type version messages goes to the UI
// bridge's version handler, so the user sees the version dialog instead of the plain error
// box; every other error is shown in an error box.
//
// The main form receives command 85 when a database's object types need an update: the
// database's name stands under "ObjectTypeUpdatesDB" in the registry section "System". The
// receiver hands the name to the object-type update and clears the value; without an
// update handler the value stays for the next one.

#include <QObject>
#include <QString>
#include <exception>
#include <functional>

class QWidget;

void ShowQuarloError(const std::exception& AError);
// The UI bridge's error display becomes ShowQuarloError (program start).
void InstallQuarloErrorDisplay();

class TDatabaseCommandReceiver : public QObject {
 public:
  using TObjectTypeUpdate = std::function<void(const QString& ADatabaseName)>;
  // Becomes the UI bridge's main form (AMainForm's window) and receives its database
  // commands; the receiver is a child of AMainForm.
  explicit TDatabaseCommandReceiver(QWidget* AMainForm);
  void SetObjectTypeUpdate(TObjectTypeUpdate AUpdate) { FObjectTypeUpdate = std::move(AUpdate); }
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void ObjectTypeUpdatesDB();
  TObjectTypeUpdate FObjectTypeUpdate;
};
