/*
 * Keeps the whole text in FText and shows a one-line copy of it in the line edit. Typing in the
 * line writes FText directly, while the popup's text is fetched by TakePopupText when eventFilter
 * sees the popup close. Both ways emit BlobEdited; SetBlobText, meant for the program, does not.
 */
#include "gui/grid/QuarloCxBlobEdit.h"

#include <QAction>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/QuarloConnect.h"
#include "ui/QuarloEditGlyphs.h"

namespace {
bool HasLineBreak(const QString& AText) {
  return AText.contains(QLatin1Char('\n')) || AText.contains(QLatin1Char('\r'));
}
}  // namespace

TQuarloCxBlobEdit::TQuarloCxBlobEdit(QWidget* AParent) : QLineEdit(AParent) {
  setReadOnly(true);
  QAction* drop = addAction(EditGlyph(QStringLiteral("BTNDOWN")), QLineEdit::TrailingPosition);
  drop->setObjectName(QStringLiteral("BlobDropDown"));
  QuarloConnect(drop, &QAction::triggered, this, &TQuarloCxBlobEdit::DropDown);
  // Typed into the line (only a text without line breaks is edited there).
  QuarloConnect(this, &QLineEdit::textEdited, this, [this](const QString& AText) {
    const QString cased = Cased(AText);
    if (cased != AText) {
      // setText moves the cursor to the end and clears the modified flag, so both are put back. It
      // does not emit textEdited, so this handler is not entered again.
      const int cursor = cursorPosition();
      setText(cased);
      setModified(true);
      setCursorPosition(cursor);
    }
    FText = cased;
    emit BlobEdited();
  });
}

TQuarloCxBlobEdit::~TQuarloCxBlobEdit() {
  // An open popup goes first: its signals must not reach an editor half destroyed.
  if (FPopup) {
    FPopup->disconnect(this);
    FPopup->removeEventFilter(this);
    if (FPopupText) FPopupText->removeEventFilter(this);
    delete FPopup;
  }
}

QString TQuarloCxBlobEdit::Cased(const QString& AText) const {
  return FCharCase == 2 ? AText.toUpper() : FCharCase == 1 ? AText.toLower() : AText;
}

void TQuarloCxBlobEdit::ShowText() {
  QString line = FText;
  // The pair is replaced first, so that "a\r\nb" becomes "a b" with one blank and not two.
  line.replace(QLatin1String("\r\n"), QLatin1String(" "));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  // A text with line breaks is locked in the line, because typing there would store the flattened
  // copy in FText and lose the breaks.
  setReadOnly(FReadOnly || HasLineBreak(FText));
  setText(line);
}

void TQuarloCxBlobEdit::SetBlobText(const QString& AText) {
  FText = AText;
  ShowText();
  setModified(false);
  setCursorPosition(0);
}

void TQuarloCxBlobEdit::SetBlobReadOnly(bool AValue) {
  FReadOnly = AValue;
  ShowText();
  if (FPopupText) FPopupText->setReadOnly(AValue);
}

void TQuarloCxBlobEdit::TakePopupText() {
  // Nothing is taken after Escape or in a read-only editor, and an unchanged text emits no signal.
  if (!FPopupText || FReadOnly || FPopupCancelled) return;
  const QString text = FPopupText->toPlainText();
  if (text == FText) return;
  FText = text;
  ShowText();
  setModified(true);
  emit BlobEdited();
}

void TQuarloCxBlobEdit::DropDown() {
  if (FPopup) {
    FPopup->close();
    return;
  }
  FPopupCancelled = false;
  auto* popup = new QFrame(this, Qt::Popup);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  popup->setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(popup);
  layout->setContentsMargins(1, 1, 1, 1);
  FPopupText = new QPlainTextEdit(popup);
  FPopupText->setObjectName(QStringLiteral("BlobPopupText"));
  FPopupText->setReadOnly(FReadOnly);
  FPopupText->setPlainText(FText);
  FPopupText->installEventFilter(this);
  layout->addWidget(FPopupText);
  // Connected after the text is set, so opening the popup does not change the case of existing
  // text. setPlainText in the handler fires textChanged again; that second pass finds the case
  // already right and returns. The cursor is put back because setPlainText resets it.
  if (!FReadOnly && FCharCase != 0)
    QuarloConnect(FPopupText, &QPlainTextEdit::textChanged, this, [this] {
      const QString text = FPopupText->toPlainText();
      const QString cased = Cased(text);
      if (cased == text) return;
      QTextCursor cursor = FPopupText->textCursor();
      const int at = cursor.position();
      FPopupText->setPlainText(cased);
      cursor = FPopupText->textCursor();
      cursor.setPosition(at);
      FPopupText->setTextCursor(cursor);
    });
  popup->resize(qMax(width(), 250), 150);
  popup->move(mapToGlobal(QPoint(0, height())));
  // Closed in any way but Escape, the popup's text is taken over.
  QuarloConnect(popup, &QObject::destroyed, this, [this] { FPopupText = nullptr; });
  popup->installEventFilter(this);
  FPopup = popup;
  popup->show();
  FPopupText->setFocus();
}

bool TQuarloCxBlobEdit::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::KeyPress && AWatched == FPopupText) {
    auto* key = static_cast<QKeyEvent*>(AEvent);
    if (key->key() == Qt::Key_Escape) {
      // Set before the close, because closing leads straight to TakePopupText, which tests it.
      FPopupCancelled = true;
      if (FPopup) FPopup->close();
      return true;
    }
    // Ctrl+Enter closes the popup and takes the text.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
      if (FPopup) FPopup->close();
      return true;
    }
  }
  // The filter sees the close event before the popup handles it, so the text edit still exists and
  // can be read.
  if (AEvent->type() == QEvent::Close && AWatched == FPopup) TakePopupText();
  return QLineEdit::eventFilter(AWatched, AEvent);
}
