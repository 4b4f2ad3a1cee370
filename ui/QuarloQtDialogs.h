#pragma once
// The dialog service with real windows: message boxes, file and folder dialogs.
//
// A message box shows exactly the buttons of the request, in the request's order, with the
// request's captions (the translated texts); Qt's own message box would reorder them by the
// desktop's convention. Escape answers Cancel, else No, else OK when the box has such a
// button; Help asks for the help topic of the box and leaves it open.

#include <QDialog>
#include <QList>
#include <QStringList>

#include "base/Quarlo.Dialogs.h"

class QLabel;
class QPushButton;

class TQuarloMessageBox : public QDialog {
  Q_OBJECT
 public:
  explicit TQuarloMessageBox(const TMessageDlgRequest& Request, QWidget* parent = nullptr);

  // The buttons in the order shown.
  const QList<QPushButton*>& Buttons() const { return FButtons; }
  QLabel* TextLabel() const { return FText; }
  // The answer of Escape (mrNone: Escape does nothing).
  int EscapeResult() const { return FEscapeResult; }
  // Moves the box where the request asks (after its size is known).
  void PlaceByRequest();

 public slots:
  void reject() override;

 private:
  TMessageDlgRequest FRequest;
  QList<QPushButton*> FButtons;
  QLabel* FText;
  int FEscapeResult = mrNone;
};

// "Text files|*.txt;*.csv" becomes "Text files (*.txt *.csv)".
QStringList QtNameFilters(const QStringList& Filters);

class TQtDialogs : public IQuarloDialogs {
 public:
  int MessageDlg(const TMessageDlgRequest& request) override;
  QPoint CurrentActiveCenter() override;
  bool SaveFileName(TFileDialogRequest& request) override;
  bool OpenFileName(TFileDialogRequest& request) override;
  bool SelectFolder(TFolderDialogRequest& request) override;
  void OpenUrl(const QUrl& url) override;
  // The main form of the user-interface bridge.
  QWindow* MainWindow() override;
  // The modal widget on top, when it is not the main form.
  QWindow* ModalWindow() override;
};

// Installs one TQtDialogs as the dialog service (start-up of the program).
void InstallQtDialogs();
