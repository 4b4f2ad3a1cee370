#pragma once
// The editor of a memo column: a line with a drop-down button (F2 opens it too) whose popup
// shows the whole text, line breaks included. Unless read-only, the text is edited in the
// popup (closing it takes the text over, Escape leaves it as it was), and a text without line
// breaks also in the line itself.
#include <QFrame>
#include <QLineEdit>
#include <QPointer>

class QPlainTextEdit;

class TQuarloCxBlobEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TQuarloCxBlobEdit(QWidget* AParent = nullptr);
  ~TQuarloCxBlobEdit() override;
  // The whole text; the line shows it with its line breaks as blanks.
  void SetBlobText(const QString& AText);
  QString BlobText() const { return FText; }
  void SetBlobReadOnly(bool AValue);
  bool BlobReadOnly() const { return FReadOnly; }
  // The letter case of what the user types (0 as typed, 1 lower case, 2 upper case).
  void SetCharCase(int AValue) { FCharCase = AValue; }
  void DropDown();
  // The open popup (nullptr when closed).
  QFrame* Popup() const { return FPopup; }
  QPlainTextEdit* PopupText() const { return FPopupText; }

 signals:
  // The user changed the text (in the line or in the popup).
  void BlobEdited();

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void ShowText();
  void TakePopupText();
  QString Cased(const QString& AText) const;
  QString FText;
  bool FReadOnly = true;
  int FCharCase = 0;
  bool FPopupCancelled = false;
  QPointer<QFrame> FPopup;
  QPlainTextEdit* FPopupText = nullptr;
};
