/*
 * Shows lines of text in a read-only memo, or hands the filled dialog to a hook instead of running
 * it. ShowTextDialog fills and centres the dialog before it looks at the hook, so both ways see
 * the same content. The hook is state shared by the whole process and stays set until it is
 * replaced or reset.
 */
#include "ui/DLG_ShowText.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "base/ProcessState.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_Close = 1659;

TTextDialogShowHook& Hook() {
  // Built on first use, so it can be called during static initialisation in other source files.
  static TTextDialogShowHook hook;
  return hook;
}
const bool kReset = RegisterProcessStateReset("text dialog show hook", [] { Hook() = nullptr; });
}  // namespace

TDlgShowText::TDlgShowText(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgShowText"));
  setMinimumSize(560, 380);
  resize(700, 520);
  auto* layout = new QVBoxLayout(this);
  LBComment = new TQuarloLabel(this);
  LBComment->setObjectName(QStringLiteral("LBComment"));
  LBComment->setWordWrap(true);
  layout->addWidget(LBComment);
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setReadOnly(true);
  Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);  // a long statement stays readable whole
  Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(Memo, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonClose = new TQuarloButton(this);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  ButtonClose->setText(ResStr(QX_Close));
  ButtonClose->setDefault(true);
  buttons->addWidget(ButtonClose);
  layout->addLayout(buttons);
  QuarloConnect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
}

// An empty memo yields one empty string, not an empty list.
QStringList TDlgShowText::Lines() const { return Memo->toPlainText().split(u'\n'); }

void ShowTextDialog(const QStringList& ALines, const QString& ACaption, const QString& AComment) {
  TDlgShowText dialog(QApplication::activeWindow());
  dialog.setWindowTitle(ACaption);
  dialog.LBComment->setText(AComment);
  dialog.LBComment->setVisible(!AComment.isEmpty());
  QStringList lines;
  // An entry may itself hold line breaks: "a\r\nb" followed by "c" shows three lines, and Lines
  // returns three.
  for (const QString& line : ALines) lines << QString(line).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  dialog.Memo->setPlainText(lines.join(u'\n'));
  dialog.MoveToParentCenter();
  if (Hook()) {
    Hook()(dialog);
    return;
  }
  RunQuarloModal(dialog);
}

TTextDialogShowHook SetTextDialogShowHook(TTextDialogShowHook AHook) {
  // The moved-from hook is unspecified until the next line assigns it. Passing the returned hook
  // back in restores the earlier state.
  TTextDialogShowHook old = std::move(Hook());
  Hook() = std::move(AHook);
  return old;
}
