/*
 * Shows a list of text lines in a modal dialog, saves them as a log file on request, and runs the
 * items of an import under a progress window. ShowProtocolDialog copies the lines into the memo,
 * which stays editable; a save reads them back through Lines() and passes them to
 * SaveProtocolLines, so the file gets the memo's text as it stands then. A failed save ends in
 * ShowImportError.
 */
#include "methods/Dlg_UseMulti_Protokoll.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.Progress.h"
#include "methods/MethodFormParts.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"

void SaveProtocolLines(const QStringList& ALines, const QString& AFileName) {
  const QFileInfo info(AFileName);
  // Tested before the text is built, so a refused target costs no work and is never opened here.
  if (info.isSymLink()) throw EQuarloError::CreateResFmt(QX_ProtocolFileIsLink, {AFileName});
  QString text;
  for (const QString& line : ALines) {
    text += line;
    // The last line gets its CR LF too: "a" and "b" give "a\r\nb\r\n", and an empty list gives an
    // empty file.
    text += QStringLiteral("\r\n");
  }
  WriteWholeFile(AFileName, UnicodeToAnsiCodePage(text, CP_Western));
}

void ShowImportError(const std::exception& E) {
  if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(E);
}

int RunImportItems(quint16 ACaption, int ACount, const std::function<QString(int)>& AItemText,
                   const std::function<void(int)>& AWork) {
  TProgressScope scope(ACaption, ACount, qxaOpt_AllowCancel);
  int done = 0;
  for (int i = 0; i < ACount; ++i) {
    // A running item is always finished: if the flag is set while item 2 of 0 to 4 works, item 3
    // does not start and the result is 3.
    if (ActionCancelRequested) break;
    TProgressScope::Step(AItemText ? AItemText(i) : QString());
    AWork(i);
    ++done;
  }
  return done;
}

TDlgShowProtokoll::TDlgShowProtokoll(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgShowProtokoll"));
  auto* top = new QVBoxLayout(this);
  Label2 = new QLabel(this);
  Label2->setWordWrap(true);
  top->addWidget(Label2);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  top->addWidget(Memo1, 1);
  top->addLayout(NewMethodButtonRow(this, {&BT_Save, &ButtonOK}));
  ButtonOK->setDefault(true);
  StatusBar1 = new QStatusBar(this);
  top->addWidget(StatusBar1);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { done(1); });
  QuarloConnect(BT_Save, &QPushButton::clicked, this, [this] { BT_SaveClick(); });
  // Last, because it sets the texts of buttons that the button row above creates.
  FormCreate();
}

void TDlgShowProtokoll::FormCreate() {
  ButtonOK->setText(ResStr(QX_ProtocolClose));
  BT_Save->setText(ResStr(QX_ProtocolSave));
}

QStringList TDlgShowProtokoll::Lines() const {
  const QString text = Memo1->toPlainText();
  // Splitting an empty text would give one empty string, so an empty memo is answered as no lines
  // at all.
  if (text.isEmpty() && Memo1->document()->blockCount() <= 1) return {};
  return text.split(u'\n');
}

void TDlgShowProtokoll::BT_SaveClick() {
  TFileDialogRequest request;
  request.Filters << ResStr(QX_ProtocolLogFilter);
  request.DefaultExt = QStringLiteral("log");
  if (!QuarloDialogs().SaveFileName(request) || request.FileName.isEmpty()) return;
  try {
    SaveProtocolLines(Lines(), request.FileName);
  } catch (const std::exception& e) {
    ShowImportError(e);
  }
}

std::function<void(TDlgShowProtokoll&)>& ProtocolDialogShowHook() {
  static std::function<void(TDlgShowProtokoll&)> hook;
  return hook;
}

void ShowProtocolDialog(const QStringList& ALines, const QString& ACaption, const QString& ALabel) {
  TDlgShowProtokoll dlg(QApplication::activeWindow());
  dlg.resize(800, 600);
  dlg.MoveToParentCenter();
  dlg.setWindowTitle(ACaption);
  dlg.Label2->setText(ALabel);
  for (const QString& line : ALines) dlg.Memo1->appendPlainText(line);
  // A set hook takes the place of exec: the call returns as soon as the hook does, without waiting
  // for a user.
  if (ProtocolDialogShowHook()) {
    ProtocolDialogShowHook()(dlg);
    return;
  }
  dlg.exec();
}
