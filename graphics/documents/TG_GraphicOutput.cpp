// The outputs of a graphic document other than printing: the recorded page, PDF documents,
// BMP, JPEG and PNG files and streams, the image data of the automation interface, bitmaps,
// drawing into a foreign rectangle and the clipboard copy. While an output draws, the
// document answers RC_Export to its elements.

#include <QBuffer>
#include <algorithm>
#include <cmath>
#include <QClipboard>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QPicture>
#include <QScopeGuard>

#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.FileWriter.h"
#include "graphics/documents/TG_EMFWriter.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicOutput.h"
#include "graphics/documents/TG_PDFSettings.h"
#include "graphics/primitives/TG_Picture.h"
#include "objectmodel/Quarlo.Clipboard.h"

// One set of export settings serves the whole process, created on the first call and returned by
// reference, so a change shows in the next export. The BMP, JPEG and PNG file writers take their
// largest side from it, and BMP and JPEG also their colour code. Bitmap outputs run through
// CreateBitmap, while PDF, EMF and clipboard images start from the picture recorded by
// GetMetaFile. Both paths recalculate the drawing, unless told not to, and render it under
// RC_Export. The multi-page writers switch the active page and put the old one back at the end.
TQL_ExportParams& ExportParams() {
  static TQL_ExportParams params;
  return params;
}

TQL_ExtendedDrawOptions::~TQL_ExtendedDrawOptions() = default;

namespace {

// The reference device of recorded pages: 96 pixels per inch.
constexpr qint32 ReferencePixelsPerInch = 96;

// Renders for an export until it goes out of scope.
class TExportScope {
 public:
  // Remembers the context it finds instead of assuming one, so scopes can nest:
  // AttachToPDFDocument opens one and GetMetaFile another inside it, and the inner one restores
  // RC_Export.
  explicit TExportScope(TGClass_Graphic& G) : FG(G), FOld(G.RenderContext()) { G.SetRenderContext(RC_Export); }
  ~TExportScope() { FG.SetRenderContext(FOld); }

 private:
  TGClass_Graphic& FG;
  TQuarloRenderContext FOld;
};

// Makes the current page current again when it goes out of scope.
class TPageScope {
 public:
  // Reads the page at construction, so it must be created before the first SetActiveGraphPage. The
  // destructor also runs when an export throws.
  explicit TPageScope(TGClass_Graphic& G) : FG(G), FPage(G.GetActiveGraphPage()) {}
  ~TPageScope() { FG.SetActiveGraphPage(FPage); }

 private:
  TGClass_Graphic& FG;
  qint32 FPage;
};

// Never less than 1, so a document with a page count of 0 still puts out one page.
qint32 PageCountOf(TGClass_Graphic& G) { return qMax(1, G.GetGraphicPage()->PageInformation.PageCount); }

// The extent of the whole drawing: the union of the extents of all top-level elements;
// (-1, -1, -1, -1) when there is none.
TIntRect DrawingExtent(TGClass_Graphic& G) {
  TIntRect r{-1, -1, -1, -1};
  // The flag makes the first extent replace the -1 start values, which would otherwise pull Left
  // and Top to -1. Extents (10, 20, 50, 60) and (30, 5, 70, 40) join to (10, 5, 70, 60).
  bool any = false;
  TGClass_GraphicObjects* objects = G.GetGraphicObjects();
  for (qint32 i = 0; i < objects->ElementCount(); ++i) {
    const TGClass_GraphicElementar* e = objects->Element(i);
    if (!e) continue;
    const TIntRect& x = e->ExtR;
    r = any ? TIntRect{qMin(r.Left, x.Left), qMin(r.Top, x.Top), qMax(r.Right, x.Right), qMax(r.Bottom, x.Bottom)} : x;
    any = true;
  }
  return r;
}

// A negative quality leaves the writer's own default in force. A failed encoding throws with the
// writer's message, so callers never get partial bytes.
QByteArray EncodeImage(const QImage& AImage, const char* AFormat, int AQuality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, AFormat);
  if (AQuality >= 0) writer.setQuality(AQuality);
  if (!writer.write(AImage))
    throw EQuarloError::CreateResFmt(31073, {writer.errorString()});  // "The image could not be encoded: %s"
  return bytes;
}

}  // namespace

// --- recorded page -------------------------------------------------------------------------

qint32 TGClass_Graphic::MetaFileDivisor(qint32 APageSizeX, qint32 APageSizeY) {
  // Widened to 64 bits before qAbs, as the absolute value of the smallest 32-bit number does not
  // fit in 32 bits. The divisor is 1 up to a side of 31999, 2 from 32000 and 3 from 64000.
  const qint64 larger = qMax(qAbs(qint64(APageSizeX)), qAbs(qint64(APageSizeY)));
  return qint32(1 + larger / 32000);
}

// Empties the update rectangle first, so nothing gathered earlier carries over into this full
// recalculation.
void TGClass_Graphic::CalcAllDraw() {
  Q4_UpdRectNew = TIntRect{};
  CalcAllDraw(CalcContext, false);
}

// Records the drawing of the active page. With mfo_WholePage the picture has the page's size at 96
// pixels per inch; otherwise it covers an extent at one pixel per drawing unit. Without mfo_All
// only selected elements are drawn.
std::unique_ptr<QPicture> TGClass_Graphic::GetMetaFile(int MetaFileOptions) {
  TExportScope exporting(*this);
  auto picture = std::make_unique<QPicture>();
  const qint32 sx = GetPageSizeX(), sy = GetPageSizeY();
  const qint32 d = MetaFileDivisor(sx, sy);
  std::optional<TWO_System> world;
  qint32 w = 0, h = 0;
  if (MetaFileOptions & mfo_WholePage) {
    // An inch has 254 page units of 0.1 mm. A page of 2100 by 2970 has divisor 1 and becomes about
    // 794 by 1123 pixels; a side of 40000 is halved first.
    const qint32 w0 = RoundToInt32(double(sx) / d), h0 = RoundToInt32(double(sy) / d);
    w = MulDiv(w0, ReferencePixelsPerInch, 254);
    h = MulDiv(h0, ReferencePixelsPerInch, 254);
    // TWO_System takes both rectangles in the order left, bottom, right, top: first the one in
    // drawing units, then the one in device pixels.
    world.emplace(0, sy, sx, 0, 0, h, w, 0, false, UnFit);
  } else {
    // All elements: the extent of the whole drawing; only the selected ones: the extent of
    // the selection.
    const TIntRect e = (MetaFileOptions & mfo_All) ? DrawingExtent(*this) : INFO_GetExtent();
    // With nothing to draw the picture comes back without a bounding rectangle, so its size is
    // empty. The clipboard copy relies on this to leave out the image.
    if (e.Left == -1 || e.Top == -1 || e.Right == -1 || e.Bottom == -1) return picture;
    w = e.Right - e.Left;
    h = e.Bottom - e.Top;
    world.emplace(e.Left, e.Bottom, e.Right, e.Top, 0, h, w, 0, false, UnFit);
  }
  TQL_DrawOptions options;
  InitDrawOptions(ActLayer(), options);
  options.OutDest = QLDT_Printer;
  options.DrawGroup = false;
  options.ClipRect = GetFullPageRect();
  options.DrawOnlySelected = !(MetaFileOptions & mfo_All);
  // With mfo_NoCalc the elements are drawn as last calculated, so the caller must have brought the
  // document up to date.
  if (!(MetaFileOptions & mfo_NoCalc)) CalcAllDraw();
  {
    // The block closes the device context, and with it the recording, before the bounding
    // rectangle is set below.
    TPainterDC dc(*picture);
    GetGraphicObjects()->DrawAll(&dc, nullptr, *world, options);
  }
  // Replaces the bounds Qt gathers from the painted content, so blank margins count towards the
  // size.
  picture->setBoundingRect(QRect(0, 0, w, h));
  return picture;
}

// Leaves the given page active; a caller that needs the earlier page has to restore it.
std::unique_ptr<QPicture> TGClass_Graphic::RebuildMetaFile(qint32 APageOfLayout) {
  SetActiveGraphPage(APageOfLayout);
  return GetMetaFile(mfo_All | mfo_WholePage);
}

// --- PDF -------------------------------------------------------------------------------------

qint32 TGClass_Graphic::AttachToPDFDocument(TQuarloSynPDFDocument& APdf, qint32 AStartPageNumber, bool AutoClose) {
  // Appends the pages to APdf and returns the number after the last one: three pages starting at 1
  // return 4. That value can start the next document, provided AutoClose was false and the PDF is
  // still open.
  TExportScope exporting(*this);
  Q4_ActPrnPage = AStartPageNumber;
  // Ends the PDF also when a page throws. IsOpen covers a failure before the first page had
  // started the document.
  auto close = qScopeGuard([&] {
    if (AutoClose && APdf.IsOpen()) APdf.EndDoc();
  });
  const qint32 count = PageCountOf(*this);
  for (qint32 i = 1; i <= count; ++i) {
    SetActiveGraphPage(i);
    // Whole millimetres by integer division, 2970 to 297 and 2159 to 215. The size is read after
    // the page switch, so each PDF page follows the page now active.
    const qint32 wmm = GetPageSizeX() / 10, hmm = GetPageSizeY() / 10;
    std::unique_ptr<QPicture> meta = GetMetaFile(mfo_All | mfo_WholePage);
    APdf.SetupPage(wmm, hmm);
    // The first page's size is set before the document begins. A PDF already open from an earlier
    // call is continued.
    if (!APdf.IsOpen()) APdf.BeginDoc();
    APdf.DrawMeta(QRectF(0, 0, wmm, hmm), *meta);
    ++Q4_ActPrnPage;
  }
  return Q4_ActPrnPage;
}

void TGClass_Graphic::WriteToPDF(const QString& AFileName) {
  TPageScope page(*this);
  TQuarloSynPDFDocument pdf;
  // The document is rendered in full before the overwrite question, so a drawing error surfaces
  // first and a refusal leaves the old file untouched.
  AttachToPDFDocument(pdf, 1, true);
  if (QFileInfo::exists(AFileName) &&
      AskMessageResFmt(6006, {AFileName}, 6001, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes)
    return;
  // The new file replaces the old one only when it was written whole.
  pdf.ExportPDF(AFileName);
}

QByteArray TGClass_Graphic::WriteToPDFStream() {
  TPageScope page(*this);
  TQuarloSynPDFDocument pdf;
  // AutoClose has to be true here, so that the document is ended before its bytes are taken.
  AttachToPDFDocument(pdf, 1, true);
  return pdf.ExportPDFBytes();
}

// --- bitmaps ---------------------------------------------------------------------------------

qint32 TGClass_Graphic::GetMaxExtend() { return qMax(GetPageSizeX(), GetPageSizeY()); }

// Scales the page so that its longer side has MaxExtend pixels, and gives the matching resolution
// in dots per metre. For 2100 by 2970 and 1000, a is 2.97, the size 707 by 1000 and dpm 707 /
// 0.21, rounded to 3367.
void TGClass_Graphic::GetMaxExtendSize(qint32 MaxExtend, qint32& W, qint32& H, qint32& dpm) {
  const qint32 sx = GetPageSizeX(), sy = GetPageSizeY();
  if (MaxExtend <= 0 || sx <= 0 || sy <= 0) throw EQuarloError::CreateRes(31070);  // "Invalid image size."
  const double a = double(GetMaxExtend()) / MaxExtend;
  // The limit keeps rounding from pushing a side past MaxExtend.
  W = qMin(RoundToInt32(sx / a), MaxExtend);
  H = qMin(RoundToInt32(sy / a), MaxExtend);
  dpm = RoundToInt32(W / (sx / 10000.0));
}

// Renders one page into an image of the asked size. PixFormat runs from 0 to 5 for 1, 4, 8, 16, 24
// and 32 bits. The page stays active afterwards, which is why the file writers hold a TPageScope.
QImage TGClass_Graphic::CreateBitmap(const TIntRect& VisRect, qint32 W, qint32 H, qint32 PixFormat, qint32 PageNumber,
                                     bool DrawNoData, TQL_DestType Destination) {
  // The product is formed in 64 bits, so large sides cannot overflow past the limit. An image of
  // 20000 by 20000 is just allowed.
  if (W <= 0 || H <= 0 || qint64(W) * H > 400000000)
    throw EQuarloError::CreateRes(31070);  // "Invalid image size."
  TExportScope exporting(*this);
  CalcAllDraw();
  SetActiveGraphPage(PageNumber);
  QImage image(W, H, PixFormat == 5 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) throw EQuarloError::CreateRes(31074);  // "The image could not be created."
  image.fill(Qt::white);
  const TWO_System world(VisRect.Left, VisRect.Bottom, VisRect.Right, VisRect.Top, 0, H, W, 0, true, Center);
  TQL_DrawOptions options;
  InitDrawOptions(ActLayer(), options);
  options.OutDest = Destination;
  // Without data means without data on every destination.
  options.NoDataScreen = DrawNoData;
  options.NoDataOther = DrawNoData;
  options.DrawGroup = false;
  options.ClipRect = VisRect;
  {
    // Painting must have ended before the image is converted or returned, hence the block.
    TPainterDC dc(image);
    GetGraphicObjects()->DrawAll(&dc, nullptr, world, options);
  }
  switch (PixFormat) {
    case 0: ConvertBitmapPixelFormat(image, pf1bit); break;
    case 1: ConvertBitmapPixelFormat(image, pf4bit); break;
    case 2: ConvertBitmapPixelFormat(image, pf8bit); break;
    case 3: ConvertBitmapPixelFormat(image, pf16bit); break;
    case 5: break;
    // Code 4 and any unknown code end as 24-bit RGB.
    default: image = image.convertToFormat(QImage::Format_RGB888); break;
  }
  return image;
}

// Draws page 1 in 24 bits and stores the resolution in the image, so it keeps its physical size
// when printed.
QImage TGClass_Graphic::CreateBitmap(qint32 MaxResolution) {
  qint32 w = 0, h = 0, dpm = 0;
  GetMaxExtendSize(MaxResolution, w, h, dpm);
  QImage image = CreateBitmap(GetFullPageRect(), w, h, 4, 1, false, QLDT_Printer);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  return image;
}

QByteArray TGClass_Graphic::GetPNGStream(qint32 PageNumber, qint32 MaxResolution, TQL_DestType Destination, qint32& W,
                                         qint32& H, bool DrawNoData) {
  qint32 dpm = 0;
  GetMaxExtendSize(MaxResolution, W, H, dpm);
  const QImage image = CreateBitmap(GetFullPageRect(), W, H, 4, PageNumber, DrawNoData, Destination);
  return SaveBitmapAsPNG(image, dpm);
}

// Draws with the colour code of the export settings and then widens to RGB, so a low code still
// limits the colours in the JPEG. A Quality outside 0 to 100 selects the compression from the
// settings.
QByteArray TGClass_Graphic::GetJPGStream(qint32 PageNumber, qint32 MaxResolution, TQL_DestType Destination, qint32& W,
                                         qint32& H, qint32 Quality) {
  qint32 dpm = 0;
  GetMaxExtendSize(MaxResolution, W, H, dpm);
  QImage image = CreateBitmap(GetFullPageRect(), W, H, ExportParams().ColRes, PageNumber, false, Destination);
  if (image.format() != QImage::Format_RGB888) image = image.convertToFormat(QImage::Format_RGB888);
  const int q = Quality < 0 || Quality > 100 ? ExportParams().JPGCom : Quality;
  return EncodeImage(image, "JPEG", q);
}

// Page 1 keeps the name as given. Later pages get their number before the last suffix: page 3 of
// "map.png" is "map (3).png", and of "map" it is "map (3)".
QString TGClass_Graphic::PageFileName(const QString& AFileName, qint32 APage) {
  if (APage <= 1) return AFileName;
  const QFileInfo info(AFileName);
  const QString suffix = info.suffix();
  QString base = AFileName;
  if (!suffix.isEmpty()) base.chop(suffix.size() + 1);
  return base + QStringLiteral(" (") + QString::number(APage) + QLatin1Char(')') +
         (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

void TGClass_Graphic::WriteToBMP(const QString& AFileName) {
  TPageScope page(*this);
  for (qint32 i = 1; i <= PageCountOf(*this); ++i) {
    qint32 w = 0, h = 0, dpm = 0;
    GetMaxExtendSize(ExportParams().MaxRes, w, h, dpm);
    const qint32 code = ExportParams().ColRes;
    const QImage image = CreateBitmap(GetFullPageRect(), w, h, code, i, false, QLDT_Printer);
    // The file holds the bits a pixel of the colour code (1, 4, 8, 16, 24, 32).
    static constexpr int kBits[] = {1, 4, 8, 16, 24, 32};
    // The range check comes before the table access. A code outside 0 to 5 is written with 24
    // bits, matching what CreateBitmap makes of it.
    WriteWholeFile(PageFileName(AFileName, i), SaveBitmapAsBMP(image, code >= 0 && code <= 5 ? kBits[code] : 24));
  }
}

void TGClass_Graphic::WriteToJPG(const QString& AFileName) {
  TPageScope page(*this);
  for (qint32 i = 1; i <= PageCountOf(*this); ++i) {
    qint32 w = 0, h = 0;
    WriteWholeFile(PageFileName(AFileName, i), GetJPGStream(i, ExportParams().MaxRes, QLDT_Printer, w, h));
  }
}

void TGClass_Graphic::WriteToPNG(const QString& AFileName) {
  TPageScope page(*this);
  for (qint32 i = 1; i <= PageCountOf(*this); ++i) {
    qint32 w = 0, h = 0;
    WriteWholeFile(PageFileName(AFileName, i), GetPNGStream(i, ExportParams().MaxRes, QLDT_Printer, w, h));
  }
}

// --- enhanced metafile -----------------------------------------------------------------------

QByteArray MetaFileToEMF(const QPicture& AMeta, double AScale) {
  // One unit of the recorded drawing is one page unit (0.1 mm); the frame is in 0.01 mm.
  const QRect bounds = AMeta.boundingRect();
  // A zero, negative or non-finite scale counts as 1. With scale 0.5 the factor is 5, so 1500
  // units (150 mm) give 7500, which is 75 mm.
  const double f = std::isfinite(AScale) && AScale > 0 ? AScale * 10 : 10;
  // Clamped while still a double, because converting a value beyond the int range is undefined.
  const auto side = [f](int AUnits) { return int(std::clamp(std::round(AUnits * f), 0.0, double(INT32_MAX))); };
  return PictureToEMF(AMeta, QSize(side(bounds.width()), side(bounds.height())));
}

void WriteToEMF(TGClass_Graphic& AGraphic, const QString& AFileName, double AScale) {
  // mfo_WholePage must stay out: only the extent recording has one pixel per page unit, which
  // MetaFileToEMF builds its frame size on.
  std::unique_ptr<QPicture> meta = AGraphic.GetMetaFile(TGClass_Graphic::mfo_All);
  WriteWholeFile(AFileName, MetaFileToEMF(*meta, AScale));
}

// --- automation image data -------------------------------------------------------------------

QByteArray TGClass_Graphic::GetImageData(const QString& OutFileName, qint32 ImageType, qint32 MaxResolution,
                                         qint32 Compression, qint32 PageNumber, qint32 PageCount) {
  (void)PageCount;
  QByteArray data;
  qint32 w = 0, h = 0;
  bool sized = ImageType != 41;  // the PDF has no image size
  // The type picks the format: 11 and 12 PNG, the latter without data, 21 and 22 EMF, 41 PDF, and
  // any code not listed JPEG.
  switch (ImageType) {
    case 11:
    case 12:
      data = GetPNGStream(PageNumber, MaxResolution, QLDT_Printer, w, h, ImageType == 12);
      break;
    case 21:
    case 22: {
      // The metafile takes the whole drawing and uses neither MaxResolution nor PageNumber. Its
      // reported width and height are drawing units.
      std::unique_ptr<QPicture> meta = GetMetaFile(mfo_All);
      data = MetaFileToEMF(*meta);
      w = meta->boundingRect().width();
      h = meta->boundingRect().height();
      break;
    }
    case 31:
    case 32:
      // No format: empty data and no image size; the call ends as any other.
      sized = false;
      break;
    case 41:
      data = WriteToPDFStream();
      break;
    default: {
      // An invalid compression falls back to 75, not to the export settings; the colour depth is
      // likewise fixed at 24 bits here.
      const qint32 q = Compression < 0 || Compression > 100 ? 75 : Compression;
      // Type 2 draws without data.
      qint32 dpm = 0;
      GetMaxExtendSize(MaxResolution, w, h, dpm);
      QImage image = CreateBitmap(GetFullPageRect(), w, h, 4, PageNumber, ImageType == 2, QLDT_Printer);
      data = EncodeImage(image, "JPEG", q);
      break;
    }
  }
  // Types without an image size leave the values of the previous call in place.
  if (sized) {
    LastImageWidth = w;
    LastImageHeight = h;
  }
  if (!OutFileName.isEmpty()) {
    try {
      WriteWholeFile(OutFileName, data);
    } catch (...) {
      // The code is recorded before the rethrow, so it can still be read after the exception has
      // ended the call.
      LastAutomationError = 8;
      throw;
    }
  }
  LastAutomationError = 0;
  return data;
}

// --- drawing into a foreign rectangle ---------------------------------------------------------

TIntRect TGClass_Graphic::GetFittedGraphicRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  const TWO_System world(0, GetPageSizeY(), GetPageSizeX(), 0, Left, Bottom, Right, Top, true, Center);
  // Maps the page's corners into the target, then sorts them, so the result is a proper rectangle
  // whichever way the axes run. A page of 2100 by 2970 in a square of 1000 takes about 707 by
  // 1000.
  const qint32 l = world.ConWX(0), r = world.ConWX(GetPageSizeX());
  const qint32 t = world.ConWY(0), b = world.ConWY(GetPageSizeY());
  return TIntRect{qMin(l, r), qMin(t, b), qMax(l, r), qMax(t, b)};
}

// With Fit the page keeps its proportions inside the target; without it each axis is stretched on
// its own to fill it.
TWO_System TGClass_Graphic::InitStretchDraw(const TIntRect& DestRect, bool Fit) {
  return TWO_System(0, GetPageSizeY(), GetPageSizeX(), 0, DestRect.Left, DestRect.Bottom, DestRect.Right, DestRect.Top,
                    Fit, Fit ? Center : UnFit);
}

// Draws the elements as last calculated, under the current render context. The options are copied,
// so replacing the clip rectangle with the full page does not reach the caller.
void TGClass_Graphic::StretchDraw(TDeviceContext& DrawDC, const TQL_DrawOptions& DrawOpt, const TIntRect& DestRect,
                                  bool Fit) {
  const TWO_System world = InitStretchDraw(DestRect, Fit);
  TQL_DrawOptions options = DrawOpt;
  options.ClipRect = GetFullPageRect();
  GetGraphicObjects()->DrawAll(&DrawDC, nullptr, world, options);
}

// The calculation runs only when no options are passed. A caller that does pass some must see to
// it that the document is calculated before DrawQuarloClass.
void TGClass_Graphic::PrepareDrawQuarloClass(TGDrawOptions* ExtendedPrepareOptions) {
  if (!ExtendedPrepareOptions) CALC_Initialization();
}

bool TGClass_Graphic::DrawQuarloClass(QPainter* DrawDC, qint32 PixelsPerInch, QRect& DestinationRectangle,
                                      const QRect& ClipRectangle, TGDrawOptions* ExtendedDrawOptions) {
  (void)PixelsPerInch, (void)ClipRectangle;
  // Null options and options of another type both end as null here, and the call reports false
  // without drawing.
  auto* extended = dynamic_cast<TQL_ExtendedDrawOptions*>(ExtendedDrawOptions);
  if (!extended || !DrawDC) return false;
  TPainterDC dc(*DrawDC);
  const QRect& r = DestinationRectangle;
  // QRect's right and bottom name the last pixel inside, while the target needs the edge after it:
  // a width of 100 from 0 gives right() 99, so 100 is passed.
  StretchDraw(dc, extended->DrawOptions, TIntRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1},
              extended->KeepAspect);
  return true;
}

// --- clipboard ---------------------------------------------------------------------------------

void TGClass_Graphic::IntCopyToClipboard(bool QuarloObj, bool MetaObj, bool CopyAll) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return;
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
  try {
    auto data = std::make_unique<QMimeData>();
    if (QuarloObj) {
      try {
        TQuarloPtr<TGClass_GraphicObjects> objects = TGClass_GraphicObjects::CreateRoot();
        TGClass_GraphicObjects* tree = GetGraphicObjects();
        // Each top-level element adds its own copy to the temporary collection, which is then
        // stored as one stream.
        for (qint32 i = 0; i < tree->ElementCount(); ++i)
          if (TGClass_GraphicElementar* e = tree->Element(i)) e->DoCopyToClipBoard(CopyAll, objects.get());
        TQuarloStream s;
        TSWriter writer(s);
        objects->TGStore(writer);
        // Set only after storing has succeeded, so a broken stream is never offered.
        data->setData(ClipboardFormatMimeType(QuarloClipboardFormat), s.Bytes());
      } catch (...) {
      }
    }
    if (MetaObj) {
      try {
        std::unique_ptr<QPicture> meta = GetMetaFile(CopyAll ? mfo_All : 0);
        const QRect bounds = meta->boundingRect();
        // One pixel a page unit, times the editor's metafile scale when it is to be used.
        const TGraphicOptions& o = ::GraphicOptions();
        const double scale = o.UseScale && std::isfinite(o.Scale) && o.Scale > 0 ? o.Scale : 1.0;
        const double w = std::round(bounds.width() * scale), h = std::round(bounds.height() * scale);
        // Keeps out empty images and those above 100 million pixels, which would take 400 MB at
        // four bytes a pixel. The native format is still copied.
        if (w >= 1 && h >= 1 && w * h <= 100000000) {
          QImage image(int(w), int(h), QImage::Format_RGB32);
          image.fill(Qt::white);
          {
            QPainter p(&image);
            p.scale(scale, scale);
            // The drawing's extent seldom begins at zero, so the offset moves its corner to the
            // image origin. It is given in unscaled units, as the painter already scales.
            PlayPicture(p, *meta, -bounds.topLeft());
          }
          data->setImageData(image);
        }
      } catch (...) {
      }
    }
    // The clipboard takes ownership of the data, so the unique_ptr has to let go of it.
    QGuiApplication::clipboard()->setMimeData(data.release());
  } catch (...) {
  }
}
