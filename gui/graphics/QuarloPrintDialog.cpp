#include "gui/graphics/QuarloPrintDialog.h"

#include <QApplication>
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
