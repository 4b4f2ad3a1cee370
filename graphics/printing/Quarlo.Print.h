#pragma once
// The printer of the system: a thin layer over QPrinter. It reports the printable area,
// the paper size and the resolution in tenths of a millimetre and pixels, keeps the page
// range to print and runs print jobs. The print dialog is a hook: the user interface
// installs one that shows the platform's dialog; tests script it. One instance lives for
// the program (QuarloPrinter()).

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "objectmodel/Quarlo.Collections.h"

class QPainter;
class QPrinter;

struct TPrinterParams {
  QPoint PrintableSize;  // printable width and height, tenths of a millimetre
  QPoint PaperSize;      // paper width and height, tenths of a millimetre
  QPoint Resolution;     // printable width and height in device pixels
  QPoint Offset;         // the physical offset of the printable area, tenths of a millimetre
};

// What a device reports about its page.
struct TPrinterMetrics {
  qint32 HorzSizeMM = 0, VertSizeMM = 0;   // printable size
  qint32 HorzRes = 0, VertRes = 0;         // printable size in pixels
  qint32 PhysWidth = 0, PhysHeight = 0;    // paper in pixels
  qint32 LogPixelsX = 0, LogPixelsY = 0;   // pixels per inch
  qint32 PhysOffsetX = 0, PhysOffsetY = 0;  // printable area on the paper, pixels
};

// The parameters of those metrics: the paper size becomes the table size of a matching
// paper format (exchanged for landscape), else the printable size.
TPrinterParams ComputePrinterParams(const TPrinterMetrics& AMetrics);

// What the print dialog is asked and answers.
struct TPrintDialogRequest {
  bool PageRange = false;  // offer page numbers
  qint32 FromPage = 1, ToPage = 1, MinPage = 1, MaxPage = 1;
  bool Collate = true;
  // The answer: page numbers chosen (else all pages) and the copies.
  bool PageNumbersChosen = false;
  qint32 Copies = 1;
};
using TPrintDialogHook = std::function<bool(QPrinter& APrinter, TPrintDialogRequest& ARequest)>;
// The installed dialog; without one the dialog is cancelled.
void SetPrintDialogHook(TPrintDialogHook AHook);

class TQuarloPrinter {
 public:
  // Prints to APrinter (not owned) or, without one, to a printer of its own.
  explicit TQuarloPrinter(QPrinter* APrinter = nullptr);
  ~TQuarloPrinter();
  TQuarloPrinter(const TQuarloPrinter&) = delete;
  TQuarloPrinter& operator=(const TQuarloPrinter&) = delete;

  QPrinter& Printer() const { return *FPrinter; }
  TPrinterMetrics Metrics() const;
  // Refreshed on each call.
  const TPrinterParams& GetPrinterParams();
  const TPrinterParams& PrinterParams() { return GetPrinterParams(); }
  static bool PaperSizeOfCode(qint32 Code, bool Landscape, qint32& Width, qint32& Height);
  // Device pixels per tenth of a millimetre.
  qint32 PixX();
  qint32 PixY();

  // InitMaxPage -1: no page range. False when cancelled.
  bool GetPrinterDialogParams(qint32 InitToPage, qint32 InitMaxPage);
  // 1 <= from <= to <= AMaxPageCount afterwards: an invalid from page becomes 1, an
  // invalid to page AMaxPageCount.
  void CheckFromToPageNumbers(qint32 AMaxPageCount);
  // True when the size differs from the current paper size; the paper follows in any case.
  bool SetPageParams(qint32 APaperSizeX, qint32 APaperSizeY);
  void SetPrinterPaper(qint32 X, qint32 Y);
  // The last paper written by SetPrinterPaper.
  qint32 PaperWidth = 0, PaperLength = 0, PaperCode = -1, PaperOrientation = 0;

  void BeginDoc();
  void NewPage();
  void EndDoc();
  void AbortDOC();
  bool Printing() const;
  // The painter of the running job (nullptr outside one).
  QPainter* Handle() const { return FPainter.get(); }
  QString Title() const;
  void SetTitle(const QString& ATitle);

  qint32 FromPage = 0;
  qint32 ToPage = 0;
  bool CancelPrintPreview = false;

 private:
  std::unique_ptr<QPrinter> FOwnPrinter;
  QPrinter* FPrinter = nullptr;
  std::unique_ptr<QPainter> FPainter;
  TPrinterParams FPrinterParams;
};

// The printer of the program: created by CreateQuarloPrinter when the program starts,
// freed by FreeQuarloPrinter; QuarloPrinter() creates it when nothing did.
void CreateQuarloPrinter();
void FreeQuarloPrinter();
TQuarloPrinter& QuarloPrinter();

// The run-time companion of a map layout.
class TMapRuntimeInformation {
 public:
  QStringList PossiblePortalLinkLayers;
  TQuarloObjectCollection SimpleLinks;  // owned persistent objects, freed with it
};
