/*
 * Measures a QPrinter, changes its paper and runs print jobs on it. Device metrics pass through
 * ComputePrinterParams anew at each request, so a paper change shows at the next read. A job is a
 * QPainter that lives from BeginDoc to EndDoc or AbortDOC, and Printing() is derived from it
 * without a separate flag. The dialog fills the page range first; CheckFromToPageNumbers then fits
 * it to the real page count.
 */
#include "graphics/printing/Quarlo.Print.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "base/EXT_EXC.h"
#include "graphics/pages/TG_PaperSizes.h"

namespace {

TPrintDialogHook& DialogHook() {
  static TPrintDialogHook hook;
  return hook;
}

// 4960 pixels at 600 per inch give 4960 / 600 * 254 = 2099.7, rounded to 2100. A resolution of 0
// gives 0 instead of a division by zero.
qint32 ToTenthMM(qint32 Pixels, qint32 PixelsPerInch) {
  return PixelsPerInch > 0 ? qint32(std::lround(double(Pixels) / PixelsPerInch * 254.0)) : 0;
}

std::unique_ptr<TQuarloPrinter>& GlobalPrinter() {
  static std::unique_ptr<TQuarloPrinter> printer;
  return printer;
}

}  // namespace

void SetPrintDialogHook(TPrintDialogHook AHook) { DialogHook() = std::move(AHook); }

TPrinterParams ComputePrinterParams(const TPrinterMetrics& M) {
  TPrinterParams p;
  p.PrintableSize = QPoint(M.HorzSizeMM * 10, M.VertSizeMM * 10);
  p.Resolution = QPoint(M.HorzRes, M.VertRes);
  p.PaperSize = QPoint(ToTenthMM(M.PhysWidth, M.LogPixelsX), ToTenthMM(M.PhysHeight, M.LogPixelsY));
  p.Offset = QPoint(ToTenthMM(M.PhysOffsetX, M.LogPixelsX), ToTenthMM(M.PhysOffsetY, M.LogPixelsY));
  // The measured paper size serves only as the search key; one of the two assignments below
  // replaces it. Code -1 stands for no match, and orientation 2 swaps the sides.
  qint32 code = -1, orientation = 1;
  FindPaperFormatCode(p.PaperSize.x(), p.PaperSize.y(), code, orientation);
  qint32 w = 0, h = 0;
  if (TQuarloPrinter::PaperSizeOfCode(code, orientation == 2, w, h))
    p.PaperSize = QPoint(w, h);
  else
    p.PaperSize = p.PrintableSize;
  return p;
}

TQuarloPrinter::TQuarloPrinter(QPrinter* APrinter) {
  if (!APrinter) {
    FOwnPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    APrinter = FOwnPrinter.get();
  }
  FPrinter = APrinter;
}

// Ends a job that is still running. FPainter is declared after FOwnPrinter, so it is also
// destroyed before the printer it paints on.
TQuarloPrinter::~TQuarloPrinter() {
  if (FPainter && FPainter->isActive()) FPainter->end();
}

TPrinterMetrics TQuarloPrinter::Metrics() const {
  TPrinterMetrics m;
  QPrinter& p = *FPrinter;
  m.HorzSizeMM = p.widthMM();
  m.VertSizeMM = p.heightMM();
  m.HorzRes = p.width();
  m.VertRes = p.height();
  const QRect paper = p.paperRect(QPrinter::DevicePixel).toRect();
  const QRect page = p.pageRect(QPrinter::DevicePixel).toRect();
  m.PhysWidth = paper.width();
  m.PhysHeight = paper.height();
  m.LogPixelsX = p.logicalDpiX();
  m.LogPixelsY = p.logicalDpiY();
  m.PhysOffsetX = page.left() - paper.left();
  m.PhysOffsetY = page.top() - paper.top();
  return m;
}

const TPrinterParams& TQuarloPrinter::GetPrinterParams() {
  FPrinterParams = ComputePrinterParams(Metrics());
  return FPrinterParams;
}

bool TQuarloPrinter::PaperSizeOfCode(qint32 Code, bool Landscape, qint32& Width, qint32& Height) {
  if (Code == -1) return false;
  for (int i = 0; i <= 11; ++i) {
    const TPaperFormatRow& row = PaperFormatTable[i];
    if (row.Code != Code) continue;
    Width = Landscape ? row.Height : row.Width;
    Height = Landscape ? row.Width : row.Height;
    return true;
  }
  return false;
}

qint32 TQuarloPrinter::PixX() {
  const TPrinterParams& p = GetPrinterParams();
  // Whole pixels only: 4720 pixels over 2000 tenths are 2.36 and give 2. An empty printable width
  // gives 0.
  return p.PrintableSize.x() ? qint32(std::lround(double(p.Resolution.x()) / p.PrintableSize.x())) : 0;
}

qint32 TQuarloPrinter::PixY() {
  const TPrinterParams& p = GetPrinterParams();
  return p.PrintableSize.y() ? qint32(std::lround(double(p.Resolution.y()) / p.PrintableSize.y())) : 0;
}

bool TQuarloPrinter::GetPrinterDialogParams(qint32 InitToPage, qint32 InitMaxPage) {
  TPrintDialogRequest request;
  request.PageRange = InitMaxPage != -1;
  if (request.PageRange) {
    request.FromPage = 1;
    request.ToPage = InitToPage;
    request.MinPage = 1;
    request.MaxPage = InitMaxPage;
  }
  request.Collate = true;
  if (!DialogHook() || !DialogHook()(*FPrinter, request)) return false;
  // 0 to 0 stands for all pages. A cancelled dialog has already returned above and leaves the old
  // range as it was.
  if (request.PageNumbersChosen) {
    FromPage = request.FromPage;
    ToPage = request.ToPage;
  } else {
    FromPage = ToPage = 0;
  }
  if (FPrinter->supportsMultipleCopies()) FPrinter->setCopyCount(qMax(1, request.Copies));
  FPrinter->setCollateCopies(request.Collate);
  return true;
}

// ToPage is tested against the corrected FromPage, so the order matters: with 8 pages, 0 to 0
// becomes 1 to 8, and 5 to 3 becomes 5 to 8.
void TQuarloPrinter::CheckFromToPageNumbers(qint32 AMaxPageCount) {
  if (FromPage < 1 || FromPage > AMaxPageCount) FromPage = 1;
  if (ToPage < FromPage || ToPage > AMaxPageCount) ToPage = AMaxPageCount;
}

bool TQuarloPrinter::SetPageParams(qint32 APaperSizeX, qint32 APaperSizeY) {
  const TPrinterParams& p = GetPrinterParams();
  const bool changed = p.PaperSize != QPoint(APaperSizeX, APaperSizeY);
  SetPrinterPaper(APaperSizeX, APaperSizeY);
  return changed;
}

void TQuarloPrinter::SetPrinterPaper(qint32 X, qint32 Y) {
  qint32 code = -1, orientation = 1;
  FindPaperFormatCode(X, Y, code, orientation);
  // The sides are stored short first and the orientation apart, since QPageSize describes the
  // upright sheet: 2970 x 2100 gives a size of 210 x 297 mm, turned by the orientation found.
  // Testing the shorter side for zero or less covers both.
  PaperWidth = qMin(X, Y);
  PaperLength = qMax(X, Y);
  PaperCode = code;
  PaperOrientation = orientation;
  if (PaperWidth <= 0) throw EQuarloError::CreateRes(31066);  // "Invalid paper size."
  const QPageSize size(QSizeF(PaperWidth / 10.0, PaperLength / 10.0), QPageSize::Millimeter, QString(),
                       QPageSize::FuzzyMatch);
  const QPageLayout::Orientation o = orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
  const QMarginsF margins = FPrinter->pageLayout().margins(QPageLayout::Millimeter);
  const bool running = Printing();
  // During a job the size, orientation and present margins go in as one layout, meant for the page
  // that the next NewPage starts.
  if (running) FPrinter->setPageLayout(QPageLayout(size, o, margins, QPageLayout::Millimeter));
  else {
    FPrinter->setPageSize(size);
    FPrinter->setPageOrientation(o);
  }
}

void TQuarloPrinter::BeginDoc() {
  QCoreApplication::processEvents();
  FPainter = std::make_unique<QPainter>();
  if (!FPainter->begin(FPrinter)) {
    // Without the reset, Handle() would return a painter that is not active.
    FPainter.reset();
    throw EQuarloError::CreateRes(31067);  // "The print job could not be started."
  }
}

void TQuarloPrinter::NewPage() {
  if (!FPrinter->newPage()) throw EQuarloError::CreateRes(31068);  // "The printer could not start a new page."
}

void TQuarloPrinter::EndDoc() {
  if (FPainter && FPainter->isActive()) FPainter->end();
  FPainter.reset();
}

void TQuarloPrinter::AbortDOC() {
  // Aborts while the painter is still active; EndDoc then ends and frees it.
  FPrinter->abort();
  EndDoc();
}

bool TQuarloPrinter::Printing() const { return FPainter && FPainter->isActive(); }

QString TQuarloPrinter::Title() const { return FPrinter->docName(); }
void TQuarloPrinter::SetTitle(const QString& ATitle) { FPrinter->setDocName(ATitle); }

void CreateQuarloPrinter() {
  if (!GlobalPrinter()) GlobalPrinter() = std::make_unique<TQuarloPrinter>();
}
// References handed out by QuarloPrinter() dangle after this; the next call there creates a new
// printer.
void FreeQuarloPrinter() { GlobalPrinter().reset(); }
TQuarloPrinter& QuarloPrinter() {
  CreateQuarloPrinter();
  return *GlobalPrinter();
}
