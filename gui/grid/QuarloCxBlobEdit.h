#pragma once
// The editor of a memo column: a read-only line with a drop-down button (F2 opens it too)
// whose popup shows the whole text, line breaks included.
#include <QFrame>
#include <QLineEdit>
#include <QPointer>

class QPlainTextEdit;

class TQuarloCxBlobEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TQuarloCxBlobEdit(QWidget* AParent = nullptr);
  // The whole text; the line shows it with its line breaks as blanks.
  void SetBlobText(const QString& AText);
  QString BlobText() const { return FText; }
  void DropDown();
  // The open popup (nullptr when closed).
  QFrame* Popup() const { return FPopup; }
  QPlainTextEdit* PopupText() const { return FPopupText; }

 private:
  QString FText;
  QPointer<QFrame> FPopup;
  QPlainTextEdit* FPopupText = nullptr;
};
