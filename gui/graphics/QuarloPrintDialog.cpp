#include "gui/graphics/QuarloPrintDialog.h"

#include <QApplication>
#include <QLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "base/Quarlo.Dialogs.h"
#include "graphics/printing/Quarlo.Print.h"

namespace {

inline constexpr quint16 QX_NoPrinterToShow = 20960;  // "No printer is installed ..."
inline constexpr quint16 QX_PrinterCaption = 2615;    // "Printer"

// A printer that writes a file (a PDF the caller named) needs no installed printer and no
// screen anyone sees; every other one does.
bool PrintsToFile(const QPrinter& APrinter) { return !APrinter.outputFileName().isEmpty(); }

// The layout below ALayout that holds AWidget itself; nullptr when none does.
QLayout* LayoutHolding(QLayout* ALayout, const QWidget* AWidget) {
  if (!ALayout) return nullptr;
  for (int i = 0; i < ALayout->count(); ++i) {
    QLayoutItem* item = ALayout->itemAt(i);
    if (item->widget() == AWidget) return ALayout;
    if (QLayout* found = LayoutHolding(item->layout(), AWidget)) return found;
  }
  return nullptr;
}

void TakeAway(QWidget* AWidget) {
  AWidget->setEnabled(false);
  AWidget->hide();
}

// Without a page range the dialog offers none: the platform dialog shows its "Pages from ...
// to" choice on every show, so the choice and its fields are taken away once it is shown,
// with everything that stands in their row (the word between the two page numbers too).
class TNoPageRange : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QWidget*>(AWatched))
        for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"})
          for (QWidget* w : dialog->findChildren<QWidget*>(QLatin1String(name))) {
            TakeAway(w);
            QWidget* parent = w->parentWidget();
            // The row of the choice, unless the choice stands alone in its group's layout.
            QLayout* row = parent ? LayoutHolding(parent->layout(), w) : nullptr;
            if (!row || row == parent->layout()) continue;
            for (int i = 0; i < row->count(); ++i)
              if (QWidget* beside = row->itemAt(i)->widget()) TakeAway(beside);
          }
    return QObject::eventFilter(AWatched, AEvent);
  }
};

}  // namespace

bool ExecuteQuarloPrintDialog(QPrinter& APrinter, TPrintDialogRequest& ARequest) {
  const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
  if (!PrintsToFile(APrinter) && (offscreen || QPrinterInfo::availablePrinterNames().isEmpty())) {
    ShowMessageRes(QX_NoPrinterToShow, QX_PrinterCaption, mtWarning);
    return false;
  }
  APrinter.setCollateCopies(ARequest.Collate);
  QPrintDialog dialog(&APrinter, QApplication::activeWindow());
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                     QAbstractPrintDialog::PrintShowPageSize |
                                                     QAbstractPrintDialog::PrintCollateCopies;
  if (ARequest.PageRange) {
    options |= QAbstractPrintDialog::PrintPageRange;
    dialog.setMinMax(ARequest.MinPage, ARequest.MaxPage);
    APrinter.setFromTo(ARequest.FromPage, ARequest.ToPage);
  }
  APrinter.setPrintRange(QPrinter::AllPages);
  dialog.setOptions(options);
  TNoPageRange noRange;
  if (!ARequest.PageRange) dialog.installEventFilter(&noRange);
  if (dialog.exec() != QDialog::Accepted) return false;
  ARequest.PageNumbersChosen = ARequest.PageRange && APrinter.printRange() == QPrinter::PageRange;
  if (ARequest.PageNumbersChosen) {
    ARequest.FromPage = APrinter.fromPage();
    ARequest.ToPage = APrinter.toPage();
  }
  ARequest.Copies = APrinter.copyCount();
  ARequest.Collate = APrinter.collateCopies();
  return true;
}

void InstallPrintDialog() { SetPrintDialogHook(ExecuteQuarloPrintDialog); }
