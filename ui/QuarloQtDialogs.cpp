/*
 * Answers the program's dialog requests with Qt widgets. A request comes in through TQtDialogs,
 * its parent window is found with WidgetOf, and the dialog runs modally before the call returns.
 * Message boxes answer with the modal result of the clicked button, while file and folder dialogs
 * write the choice back into the request and answer whether there was one. A cancelled file or
 * folder dialog leaves its request as it was. InstallQtDialogs registers one static object, so the
 * pointer it hands over stays valid until the program ends.
 */
#include "ui/QuarloQtDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include "base/Quarlo.IOUtils.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloHelp.h"

namespace {

constexpr quint16 QX_Close = 2730;

// Any other type sets any to false; the pixmap returned then is only a filler and the box shows no
// icon.
QStyle::StandardPixmap TypeIcon(TMsgDlgType type, bool& any) {
  any = true;
  switch (type) {
    case mtWarning:
      return QStyle::SP_MessageBoxWarning;
    case mtError:
      return QStyle::SP_MessageBoxCritical;
    case mtInformation:
      return QStyle::SP_MessageBoxInformation;
    case mtConfirmation:
      return QStyle::SP_MessageBoxQuestion;
    default:
      any = false;
      return QStyle::SP_MessageBoxInformation;
  }
}

bool HasButton(const TMessageDlgRequest& r, TMsgDlgBtn kind) {
  for (const TMessageDlgButton& b : r.Buttons)
    if (b.Kind == kind) return true;
  return false;
}

// The null test must come first: a widget without a native window has a null windowHandle() and
// would match a null window. A window that belongs to no widget gives nullptr, and the dialog then
// opens without a parent.
QWidget* WidgetOf(QWindow* window) {
  if (!window) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return w;
  return nullptr;
}

}  // namespace

TQuarloMessageBox::TQuarloMessageBox(const TMessageDlgRequest& Request, QWidget* parent)
    : QDialog(parent), FRequest(Request) {
  setWindowTitle(Request.Caption.isEmpty() ? QGuiApplication::applicationDisplayName() : Request.Caption);
  auto* outer = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  bool withIcon = false;
  const QStyle::StandardPixmap icon = TypeIcon(Request.DlgType, withIcon);
  if (withIcon) {
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    image->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(size, size));
    image->setAlignment(Qt::AlignTop);
    body->addWidget(image);
  }
  FText = new QLabel(Request.Text, this);
  FText->setObjectName(QStringLiteral("Message"));
  // Keeps text such as "<b>" literal; by default a QLabel guesses and may render it as rich text.
  FText->setTextFormat(Qt::PlainText);
  FText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  body->addWidget(FText, 1);
  outer->addLayout(body);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (int i = 0; i < Request.Buttons.size(); ++i) {
    const TMessageDlgButton& b = Request.Buttons[i];
    auto* button = new QPushButton(b.Kind == mbClose && b.Caption.isEmpty() ? ResStr(QX_Close) : b.Caption, this);
    // Push buttons in a dialog are auto-default unless told otherwise, and the focused one would
    // then take Enter from the default button.
    button->setAutoDefault(false);
    // DefaultIndex counts from 1: 2 marks Buttons[1], and 0 marks none.
    if (i + 1 == Request.DefaultIndex) button->setDefault(true);
    // Copied because b refers into the caller's request, which the click handler must not depend
    // on.
    const int result = b.ModalResult;
    if (b.Kind == mbHelp) {
      QuarloConnect(button, &QPushButton::clicked, this, [this] {
        RequestHelpTopic(FRequest.HelpCtx > 0 ? FRequest.HelpCtx : DefaultHelpID);
      });
    } else {
      QuarloConnect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
    row->addWidget(button);
    FButtons.append(button);
  }
  row->addStretch(1);
  outer->addLayout(row);
  // The first kind present wins. Yes, No and Cancel give Cancel; Yes and No give No; a lone Yes
  // leaves mrNone.
  for (TMsgDlgBtn kind : {mbCancel, mbNo, mbOK}) {
    if (HasButton(Request, kind)) {
      FEscapeResult = ButtonModalResult(kind);
      break;
    }
  }
  if (Request.DefaultIndex >= 1 && Request.DefaultIndex <= FButtons.size())
    FButtons[Request.DefaultIndex - 1]->setFocus();
}

// QDialog sends both Escape and the title bar's close button here, so with mrNone neither closes
// the box.
void TQuarloMessageBox::reject() {
  if (FEscapeResult != mrNone) done(FEscapeResult);
}

// Call it before exec(). When centring on the main form, the request's own point and mode are not
// used. If PlaceOnMonitor answers false, the box is not moved.
void TQuarloMessageBox::PlaceByRequest() {
  adjustSize();
  const QSize size = frameGeometry().size().expandedTo(sizeHint());
  QPoint point;
  int mode = FRequest.PlaceMode;
  if (FRequest.CenterOnMainForm) {
    QWidget* main = WidgetOf(QuarloDialogs().MainWindow());
    if (!main) return;  // the window system places it
    point = main->frameGeometry().center();
    mode = pmCenter;
  } else {
    point = FRequest.Point;
  }
  QPoint pos;
  if (PlaceOnMonitor(point, mode, size.width(), size.height(), pos)) move(pos);
}

// Gives exactly one result for each entry, in the same order, because RunFileDialog uses an index
// in one list for the other. Entries without a bar pass unchanged. simplified() closes double
// gaps: "*.a; *.b" first becomes "*.a  *.b", then "*.a *.b".
QStringList QtNameFilters(const QStringList& Filters) {
  QStringList result;
  for (const QString& filter : Filters) {
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    if (bar < 0) {
      result.append(filter);
      continue;
    }
    QString patterns = filter.mid(bar + 1);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    result.append(filter.left(bar) + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')'));
  }
  return result;
}

int TQtDialogs::MessageDlg(const TMessageDlgRequest& request) {
  TQuarloMessageBox box(request, WidgetOf(ActiveDialogOrMainForm()));
  box.PlaceByRequest();
  return box.exec();
}

QPoint TQtDialogs::CurrentActiveCenter() { return QuarloUIBridge().UICurrentActiveCenter(); }

namespace {
bool RunFileDialog(TFileDialogRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(WidgetOf(ActiveDialogOrMainForm()));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = QtNameFilters(request.Filters);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1, so 1 selects filters[0]; a value out of range leaves Qt's own
    // choice.
    if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
      dialog.selectNameFilter(filters[request.FilterIndex - 1]);
  }
  if (!request.InitialDir.isEmpty()) dialog.setDirectory(request.InitialDir);
  if (!request.DefaultExt.isEmpty()) dialog.setDefaultSuffix(request.DefaultExt);
  // A save dialog takes the default extension of the file type the user picks.
  if (mode == QFileDialog::AcceptSave) {
    // The references to dialog and request hold because the connection ends with the local dialog.
    // A filter not found in the list clears the suffix.
    QuarloConnect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request, filters](const QString& filter) {
      const qsizetype index = filters.indexOf(filter);
      dialog.setDefaultSuffix(index >= 0 && index < request.Filters.size()
                                  ? DefaultExtensionOfFilter(request.Filters[index])
                                  : QString());
    });
  }
  // Comes after setDirectory, so that a bare name is taken in the initial folder.
  if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  request.FileName = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
  // Looked up among the converted texts, since the dialog knows only those; the index goes back
  // counted from 1.
  const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
  if (index >= 0) request.FilterIndex = int(index) + 1;
  return true;
}
}  // namespace

bool TQtDialogs::SaveFileName(TFileDialogRequest& request) { return RunFileDialog(request, QFileDialog::AcceptSave); }

bool TQtDialogs::OpenFileName(TFileDialogRequest& request) { return RunFileDialog(request, QFileDialog::AcceptOpen); }

bool TQtDialogs::SelectFolder(TFolderDialogRequest& request) {
  QFileDialog dialog(WidgetOf(ActiveDialogOrMainForm()), request.Caption);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (!request.Folder.isEmpty()) dialog.setDirectory(request.Folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  request.Folder = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
  return true;
}

void TQtDialogs::OpenUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

QWindow* TQtDialogs::MainWindow() { return QuarloUIBridge().ApplicationMainForm(); }

QWindow* TQtDialogs::ModalWindow() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? modal->windowHandle() : nullptr;
}

void InstallQtDialogs() {
  static TQtDialogs dialogs;
  SetQuarloDialogs(&dialogs);
}
