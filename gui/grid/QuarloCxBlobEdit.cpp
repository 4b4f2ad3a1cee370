#include "gui/grid/QuarloCxBlobEdit.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/QuarloConnect.h"
#include "ui/QuarloEditGlyphs.h"

TQuarloCxBlobEdit::TQuarloCxBlobEdit(QWidget* AParent) : QLineEdit(AParent) {
  setReadOnly(true);
  QAction* drop = addAction(EditGlyph(QStringLiteral("BTNDOWN")), QLineEdit::TrailingPosition);
  drop->setObjectName(QStringLiteral("BlobDropDown"));
  QuarloConnect(drop, &QAction::triggered, this, &TQuarloCxBlobEdit::DropDown);
}

void TQuarloCxBlobEdit::SetBlobText(const QString& AText) {
  FText = AText;
  QString line = AText;
  line.replace(QLatin1String("\r\n"), QLatin1String(" "));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  setText(line);
  setModified(false);
  setCursorPosition(0);
}

void TQuarloCxBlobEdit::DropDown() {
  if (FPopup) {
    FPopup->close();
    return;
  }
  auto* popup = new QFrame(this, Qt::Popup);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  popup->setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(popup);
  layout->setContentsMargins(1, 1, 1, 1);
  FPopupText = new QPlainTextEdit(popup);
  FPopupText->setReadOnly(true);
  FPopupText->setPlainText(FText);
  layout->addWidget(FPopupText);
  popup->resize(qMax(width(), 250), 150);
  popup->move(mapToGlobal(QPoint(0, height())));
  QuarloConnect(popup, &QObject::destroyed, this, [this] { FPopupText = nullptr; });
  FPopup = popup;
  popup->show();
}
