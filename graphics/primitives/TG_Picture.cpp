/*
 * Loads raster pictures, draws them on a device context with optional effects, and writes bitmaps
 * as BMP or PNG. Whatever the source, decoding ends in SetPicture, which keeps a premultiplied
 * 32-bit image and, beside it, the bit count and greyness of the original. Effects are cached
 * images derived from that one and build on each other: colouring first, then vignette, then
 * transparency, with the shadow apart from them. They have to be prepared in that order, and a
 * cached image stays until it is unprepared, switched off or cleared. Drawing then picks the last
 * one in the chain.
 */
#include "graphics/primitives/TG_Picture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>
#include <QColor>
#include <zlib.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "base/Quarlo.IOUtils.h"
#include "base/SysFormat.h"
#include "graphics/primitives/Quarlo.PcxDecoder.h"
#include "graphics/primitives/World.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Indexed by the numeric value of the format, so the order must follow the enumeration. The names
// serve as file extensions too, in the save name, the file filters and the search of
// FindPictureFile.
constexpr std::array<const char*, QuarloImageFormatCount> kFormatNames = {
    "UNKNOWN", "JPEG", "JPG", "BMP", "PNG", "TIFF", "ICO", "PCX", "TIF"};

// The Qt reader of a format; nullptr for the unknown format and for PCX (our own decoder).
const char* QtFormatOf(TSJPGImageFormat f) {
  switch (f) {
    case qifmt_jpeg:
    case qifmt_jpg: return "jpeg";
    case qifmt_bmp: return "bmp";
    case qifmt_png: return "png";
    case qifmt_tiff:
    case qifmt_tif: return "tiff";
    case qifmt_ico: return "ico";
    default: return nullptr;
  }
}

// Judges by format and palette without looking at pixels: a true-colour image counts as coloured
// even if its pixels happen to be grey.
bool AllGrey(const QImage& image) {
  if (image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_Grayscale16)
    return true;
  if (image.format() != QImage::Format_Indexed8) return false;
  const QList<QRgb> table = image.colorTable();
  return std::all_of(table.begin(), table.end(),
                     [](QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); });
}

// The bit count a decoded image stands for.
int BitCountOf(const QImage& image) {
  // Has to be asked before SetPicture converts to 32 bits, since afterwards the original depth can
  // no longer be seen. An RGB32 image without alpha counts as 24, one with an alpha channel as 32.
  switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_Alpha8: return 8;
    case QImage::Format_RGB555: return 15;
    case QImage::Format_RGB16: return 16;
    default: return image.hasAlphaChannel() ? 32 : 24;
  }
}

QImage ToPremultiplied(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Right and Bottom lie just outside the rectangle, while this QRect constructor takes corners that
// belong to it. Left 10 and Right 20 become 10 to 19, a width of 10.
QRect ToQRect(const TIntRect& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)); }

QString RectText(const TIntRect& r) {
  return QStringLiteral("%1 %2 %3 %4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

// Codes not listed, SRCCOPY and MERGECOPY among them, are painted over the destination with regard
// to the source's alpha.
QPainter::CompositionMode CompositionOfRop(quint32 rop) {
  switch (rop) {
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

// Grey buffer operations of the shadow.
struct TGrey {
  // One byte a pixel, rows following each other without padding, so At needs no stride but does no
  // bounds check.
  int W = 0, H = 0;
  std::vector<uchar> V;
  TGrey(int w, int h, uchar fill) : W(w), H(h), V(size_t(w) * size_t(h), fill) {}
  uchar& At(int x, int y) { return V[size_t(y) * size_t(W) + size_t(x)]; }
};

// One pass of the 3 x 3 Gauss blur (1 2 1 in each direction), edges repeated.
void GaussBlur(TGrey& g) {
  // The horizontal sums stay unscaled here, at most 4 * 255 = 1020, and are divided once after the
  // vertical pass, so rounding happens a single time per pass.
  std::vector<int> tmp(g.V.size());
  for (int y = 0; y < g.H; ++y)
    for (int x = 0; x < g.W; ++x) {
      const int l = g.At(std::max(x - 1, 0), y), r = g.At(std::min(x + 1, g.W - 1), y);
      tmp[size_t(y) * size_t(g.W) + size_t(x)] = l + 2 * g.At(x, y) + r;
    }
  for (int y = 0; y < g.H; ++y)
    for (int x = 0; x < g.W; ++x) {
      const auto at = [&](int yy) { return tmp[size_t(yy) * size_t(g.W) + size_t(x)]; };
      const int s = at(std::max(y - 1, 0)) + 2 * at(y) + at(std::min(y + 1, g.H - 1));
      // The weights add up to 16 and the 8 rounds to nearest. A flat white area keeps its value:
      // (4080 + 8) / 16 = 255.
      g.At(x, y) = uchar((s + 8) / 16);
    }
}

// The 3 x 3 average of the pixels of the rectangle (clipped to the image), read from Source.
void AverageBand(const QImage& source, QImage& target, int x0, int y0, int x1, int y1) {
  // Both images must have the same size and 32 bits a pixel, as the scan lines are read as QRgb.
  // Reading from source and writing to target keeps smoothed pixels out of their neighbours'
  // averages, and overlapping bands give the same result twice.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, source.width());
  y1 = std::min(y1, source.height());
  for (int y = y0; y < y1; ++y) {
    auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
    for (int x = x0; x < x1; ++x) {
      int r = 0, g = 0, b = 0, a = 0, n = 0;
      for (int yy = std::max(y - 1, 0); yy <= std::min(y + 1, source.height() - 1); ++yy) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(yy));
        for (int xx = std::max(x - 1, 0); xx <= std::min(x + 1, source.width() - 1); ++xx) {
          r += qRed(in[xx]);
          g += qGreen(in[xx]);
          b += qBlue(in[xx]);
          a += qAlpha(in[xx]);
          ++n;
        }
      }
      // Rounded division by the pixels really found: 9 inside, 6 at an edge and 4 in a corner of
      // an image at least two pixels wide and high. A sum of 100 over 9 gives (100 + 4) / 9 = 11.
      out[x] = qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n);
    }
  }
}

[[noreturn]] void RaiseNotOpened(const QString& name) {
  throw EQuarloError::CreateResFmt(QX_ImageFileNotOpened, {name});
}

}  // namespace

QString QuarloImageFormatName(TSJPGImageFormat Format) {
  // A value beyond the table falls back to index 0 and reads UNKNOWN, so the lookup stays inside
  // the array.
  const int i = int(Format) < QuarloImageFormatCount ? int(Format) : 0;
  return QString::fromLatin1(kFormatNames[size_t(i)]);
}

TPixelFormat PixelFormatOfBitCount(int BitCount) {
  switch (BitCount) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 15: return pf15bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: return pfDevice;
  }
}

// ---------------------------------------------------------------------------------------

TSJPGImage::TSJPGImage() = default;
TSJPGImage::~TSJPGImage() { Clear(); }

// Drops the picture, its undecoded bytes and the effect images. FType and the drawing settings
// stay; PreparePictureEffects relies on FType surviving this call.
void TSJPGImage::Clear() {
  FV4Stream.reset();
  FIntImage.reset();
  FShadow.reset();
  FColoring.reset();
  FVignette.reset();
  FTransparency.reset();
  FBitCount = 0;
  FGrey = false;
}

void TSJPGImage::SetPicture(const QImage& Image, int BitCount, bool Grey) {
  // The effects read scan lines as QRgb, which this one working format makes possible whatever was
  // decoded. BitCount and Grey are passed in because the converted image no longer tells them.
  FIntImage = std::make_unique<QImage>(ToPremultiplied(Image));
  FBitCount = BitCount;
  FGrey = Grey;
}

void TSJPGImage::Decode(const QByteArray& Bytes, TSJPGImageFormat SourceType,
                        const QString& ErrorName) {
  if (SourceType == qifmt_pcx) {
    // The decoder's own error is replaced by one that carries ErrorName, after emptying the
    // picture, so that PCX fails in the same way as the other formats.
    try {
      const TPcxPicture pcx = DecodePcx(Bytes);
      SetPicture(pcx.Image, pcx.BitCount, pcx.Grey);
      return;
    } catch (const EQuarloError&) {
      Clear();
      RaiseNotOpened(ErrorName);
    }
  }
  const char* qtFormat = QtFormatOf(SourceType);
  QBuffer buffer;
  buffer.setData(Bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, qtFormat ? QByteArray(qtFormat) : QByteArray());
  // A known format is handed to the reader by name; without one the reader judges by the content
  // alone.
  reader.setDecideFormatFromContent(qtFormat == nullptr);
  // An orientation stored in the file is not applied: width and height are those of the stored
  // pixels.
  reader.setAutoTransform(false);
  const QImage image = reader.read();
  if (image.isNull()) {
    Clear();
    RaiseNotOpened(ErrorName);
  }
  // Both judgements use the image as the reader delivered it, before its conversion.
  SetPicture(image, BitCountOf(image), AllGrey(image));
}

void TSJPGImage::LoadFromFile(const QString& Filename) {
  // Emptied before the file is opened, so a load that fails leaves no earlier picture behind.
  Clear();
  QFile file(Filename);
  if (!file.open(QIODevice::ReadOnly)) RaiseNotOpened(Filename);
  const QByteArray bytes = file.readAll();
  file.close();
  // PCX is tested first because it has a decoder of its own and does not go through the Qt reader.
  if (LooksLikePcx(bytes)) {
    FType = qifmt_pcx;
    Decode(bytes, qifmt_pcx, Filename);
    return;
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  // The content decides the format, and the file extension merely chooses between the two
  // spellings of JPEG and TIFF. A PNG file named photo.jpg therefore becomes qifmt_png.
  const QByteArray detected = QImageReader::imageFormat(&buffer);
  const QString ext = FileExtWithoutDot(Filename);
  if (detected == "jpeg")
    FType = ext == QLatin1String("JPEG") ? qifmt_jpeg : qifmt_jpg;
  else if (detected == "tiff")
    FType = ext == QLatin1String("TIFF") ? qifmt_tiff : qifmt_tif;
  else if (detected == "png")
    FType = qifmt_png;
  else if (detected == "ico")
    FType = qifmt_ico;
  else if (detected == "bmp")
    FType = qifmt_bmp;
  else
    FType = qifmt_unknown;
  // A format Qt reads but the system does not name is still shown (as unknown).
  Decode(bytes, FType, Filename);
}

void TSJPGImage::LoadFromStream(TQuarloStream& Source, TSJPGImageFormat SourceType) {
  Clear();
  Source.SetPosition(0);
  FType = SourceType;
  // Unlike LoadFromFile, which lets the content decide, a stream of unknown type is refused.
  if (SourceType == qifmt_unknown) RaiseNotOpened(QuarloImageFormatName(qifmt_unknown));
  const QByteArray bytes = Source.Bytes();
  // Moved to the end before decoding, so the stream stands there also when Decode raises.
  Source.SetPosition(Source.Size());
  Decode(bytes, SourceType, QuarloImageFormatName(SourceType));
}

void TSJPGImage::LoadFromBytes(const QByteArray& Bytes, TSJPGImageFormat SourceType) {
  TQuarloStream stream(Bytes);
  LoadFromStream(stream, SourceType);
}

// Reads a stored picture: a format byte where the stream version has one, a 32-bit length, then
// the file bytes. Streams below version 15, or without the version entry, have no format byte and
// hold JPEG. The bytes are kept in FV4Stream and are not decoded here. The members are set at the
// very end, so a read error leaves the object as it was.
void TSJPGImage::LoadFromReader(TSReader& S) {
  const TStmIdfEntry* graphic = FindStmIdfEntry(u"Quarlo20-CADGRF");
  const bool withFormat = graphic && graphic->Idf.STM_LVLo >= 15;
  TSJPGImageFormat type = qifmt_jpeg;
  if (withFormat) {
    const quint8 b = S.ReadByte();
    // A format byte beyond the known formats stands for a picture of unknown format.
    type = b < QuarloImageFormatCount ? TSJPGImageFormat(b) : qifmt_unknown;
  }
  const qint32 n = S.ReadInt32();
  // The length comes from the stream, so it is checked against what remains before anything is
  // taken. A length of 0 is valid and gives an empty stream, not a null one.
  if (n < 0 || qint64(n) > S.Remaining()) RaiseStreamReadError();
  auto stream = std::make_unique<TQuarloStream>();
  if (n > 0) {
    const unsigned char* bytes = S.Take(n);
    stream->Write(bytes, n);
    stream->SetPosition(0);
  }
  FType = type;
  FV4Stream = std::move(stream);
}

void TSJPGImage::BitmapToImage(const QImage& Bitmap) {
  // A null bitmap removes the picture; it is not treated as an error.
  if (Bitmap.isNull()) {
    FIntImage.reset();
    return;
  }
  SetPicture(Bitmap, BitCountOf(Bitmap), AllGrey(Bitmap));
}

void TSJPGImage::PNGToImage(const QImage& PNGImage) { BitmapToImage(PNGImage); }

QImage TSJPGImage::ImageToPNG(const TSJPGImage& SourceImage) {
  if (SourceImage.IsEmpty()) return QImage();
  // The format chosen here also decides the path in SaveBitmapAsPNG: RGB32 has no alpha channel
  // and takes the three-channel one.
  return SourceImage.FIntImage->convertToFormat(SourceImage.IsRGBA32() ? QImage::Format_ARGB32
                                                                        : QImage::Format_RGB32);
}

bool TSJPGImage::RotateImage(int ADegree, TSJPGImage* ATarget, bool ATransparent) {
  // Refused angles return false and leave both pictures untouched. 0 is among them, so false does
  // not have to mean a failure to rotate.
  if (IsEmpty() || ADegree == 0 || ADegree < -359 || ADegree > 359) return false;
  // One-bit pictures and coloured palette pictures are turned away; grey ones of 8 bits, 24 and 32
  // bits go on.
  const bool supported = (FBitCount == 8 && FGrey) || FBitCount == 24 || FBitCount == 32;
  if (!supported) return false;
  // Positive degrees turn clockwise on the screen (y grows downwards).
  QImage rotated = FIntImage->transformed(QTransform().rotate(ADegree), Qt::SmoothTransformation);
  rotated = ToPremultiplied(rotated);
  int bitCount = FBitCount;
  // Transparent corners need an alpha channel, so the result counts as 32 bits even if the source
  // had 8 or 24.
  if (ATransparent) {
    bitCount = 32;
  } else {
    // Otherwise the corners, and whatever was transparent in the picture, become white, while the
    // bit count stays that of the source.
    QImage back(rotated.size(), QImage::Format_ARGB32_Premultiplied);
    back.fill(Qt::white);
    QPainter p(&back);
    p.drawImage(0, 0, rotated);
    p.end();
    rotated = back;
  }
  TSJPGImage* target = ATarget ? ATarget : this;
  const bool grey = FGrey && !ATransparent;
  const TSJPGImageFormat type = FType;
  // The effect images belong to the old picture and size. The Prepare methods return early when an
  // image exists, so without these calls the old ones would go on being drawn.
  target->UnPrepareShadow();
  target->UnPrepareColoring();
  target->UnPrepareVignette();
  target->UnPrepareTransparency();
  target->FIntImage = std::make_unique<QImage>(rotated);
  target->FBitCount = bitCount;
  target->FGrey = grey;
  if (ATarget) target->FType = type;
  return true;
}

QString TSJPGImage::GetSaveFileExt() const { return QLatin1Char('.') + QuarloImageFormatName(FType); }

QString TSJPGImage::GetSaveFileFilter() const {
  // The text before the bar is shown, the part after it is the mask: for a JPG picture it ends in
  // (*.jpg)|*.jpg.
  const QString mask = QStringLiteral("*") + GetSaveFileExt().toLower();
  return ResStr(QX_ImageFilterName) + QStringLiteral(" (") + mask + QStringLiteral(")|") + mask;
}

QImage TSJPGImage::CreateBitmap() const {
  if (IsEmpty()) return QImage();
  // Flattened onto white, so transparent parts come out white in the copy.
  QImage bitmap(FIntImage->size(), QImage::Format_ARGB32_Premultiplied);
  bitmap.fill(Qt::white);
  QPainter p(&bitmap);
  p.drawImage(0, 0, *FIntImage);
  return bitmap;
}

// ---------------------------------------------------------------------------------------
// Drawing

void TSJPGImage::DrawPlain(TDeviceContext& DC, const QImage& Image, const TIntRect& Dest,
                           const TIntRect& Source) {
  if (FUseTransparentColor) {
    // This changes the member and not just this call: later drawing goes on with the copy mode set
    // here.
    FCopyMode = MERGECOPY;
    // A recording context gets a line of text naming the operation and its arguments, and nothing
    // is painted.
    if (auto* rec = dynamic_cast<TRecordingDC*>(&DC)) {
      rec->Calls.append(QStringLiteral("TransparentBlt ") + RectText(Dest) + QLatin1Char(' ') +
                        QString::number(FTransparentColor));
      return;
    }
    // Pixels of the key colour are left out.
    QImage keyed = Image.convertToFormat(QImage::Format_ARGB32);
    // The colour reference holds red in its lowest byte, QRgb holds blue there, so the parts are
    // taken out and put together anew: 0x0000FF, red, becomes 0xFFFF0000.
    const QRgb key = qRgb(GetRValue(FTransparentColor), GetGValue(FTransparentColor),
                          GetBValue(FTransparentColor));
    for (int y = 0; y < keyed.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
      // A pixel has to match exactly and be fully opaque. Half-transparent pixels of the key
      // colour stay.
      for (int x = 0; x < keyed.width(); ++x)
        if ((line[x] | 0xFF000000u) == key && qAlpha(line[x]) == 255) line[x] = 0;
    }
    if (auto* painterDC = dynamic_cast<TPainterDC*>(&DC)) {
      QPainter& p = painterDC->Painter();
      p.save();
      // Smooth scaling would mix the removed pixels with their neighbours and leave
      // half-transparent rims; without it a pixel is either there or not.
      p.setRenderHint(QPainter::SmoothPixmapTransform, false);
      p.drawImage(ToQRect(Dest), keyed);
      p.restore();
    }
    return;
  }
  if (auto* rec = dynamic_cast<TRecordingDC*>(&DC)) {
    rec->Calls.append(QStringLiteral("StretchDIBits ") + RectText(Dest) + QLatin1Char(' ') +
                      RectText(Source) + QLatin1Char(' ') + QString::number(FCopyMode, 16));
    return;
  }
  if (auto* painterDC = dynamic_cast<TPainterDC*>(&DC)) {
    QPainter& p = painterDC->Painter();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The copy mode acts while painting; save and restore around it keep it from reaching later
    // drawing on the same painter.
    p.setCompositionMode(CompositionOfRop(FCopyMode));
    p.drawImage(ToQRect(Dest), Image, ToQRect(Source));
    p.restore();
  }
}

void TSJPGImage::DrawBlended(TDeviceContext& DC, const QImage& Image, const TIntRect& Dest,
                             quint8 Alpha) {
  if (auto* rec = dynamic_cast<TRecordingDC*>(&DC)) {
    rec->Calls.append(QStringLiteral("AlphaBlend ") + RectText(Dest) + QLatin1Char(' ') +
                      QString::number(Alpha));
    return;
  }
  if (auto* painterDC = dynamic_cast<TPainterDC*>(&DC)) {
    QPainter& p = painterDC->Painter();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The opacity multiplies the alpha each pixel already has: at Alpha 51 the factor is 0.2, and
    // a pixel of alpha 100 acts like one of 20.
    p.setOpacity(Alpha / 255.0);
    p.drawImage(ToQRect(Dest), Image);
    p.restore();
  }
}

bool TSJPGImage::DrawWithoutEffects(TDeviceContext& DrawDC, TIntRect DestRect,
                                    const TIntRect& SourceRect, bool Fit) {
  if (IsEmpty()) return true;
  // DestRect came by value, so fitting it here does not alter the caller's rectangle.
  if (Fit) FitRectCentered(Height(), Width(), DestRect);
  DrawPlain(DrawDC, *FIntImage, DestRect, SourceRect);
  return true;
}

bool TSJPGImage::DrawWithoutEffects(TDeviceContext& DrawDC, TIntRect DestRect, bool Fit) {
  if (IsEmpty()) return true;
  // The source is the whole picture; the other overload does the fitting.
  return DrawWithoutEffects(DrawDC, DestRect, TIntRect{0, 0, Width(), Height()}, Fit);
}

void TSJPGImage::DrawWithEffects(TDeviceContext& DrawDC, bool Fit, TIntRect DestRect) {
  if (IsEmpty()) return;
  if (Fit) FitRectCentered(Height(), Width(), DestRect);
  const TIntRect whole{0, 0, Width(), Height()};
  if (!FUseEffects) {
    DrawPlain(DrawDC, *FIntImage, DestRect, whole);
    return;
  }
  if (FShadow) {
    // The shadow image has a margin of 15 picture pixels on every side, scaled here to the
    // destination. A picture 300 wide drawn 600 wide gets a margin of 30, used for the height as
    // well.
    const qint32 a = MulDiv(DestRect.Right - DestRect.Left, 15, Width());
    const TIntRect shadow{DestRect.Left + FShadowX - a, DestRect.Top + FShadowY - a,
                          DestRect.Right + FShadowX + a, DestRect.Bottom + FShadowY + a};
    // Drawn first, so that the picture covers it.
    DrawBlended(DrawDC, *FShadow, shadow, FShadowAlpha);
  }
  // One image of the chain is drawn, the latest. It already contains the earlier effects, so
  // drawing the others too would apply them twice.
  if (FTransparency) {
    DrawBlended(DrawDC, *FTransparency, DestRect, FAlpha);
  } else if (FVignette) {
    DrawBlended(DrawDC, *FVignette, DestRect, FAlpha);
  } else if (FColoring) {
    // Without an alpha channel the coloured image can go through DrawPlain, where FCopyMode
    // counts; with one it has to be blended.
    if (IsRGBA32())
      DrawBlended(DrawDC, *FColoring, DestRect, FAlpha);
    else
      DrawPlain(DrawDC, *FColoring, DestRect, whole);
  } else if (IsRGBA32()) {
    DrawBlended(DrawDC, *FIntImage, DestRect, FAlpha);
  } else {
    DrawPlain(DrawDC, *FIntImage, DestRect, whole);
  }
}

// ---------------------------------------------------------------------------------------
// Effects

void TSJPGImage::PreparePictureEffects(const QByteArray* PictureData, bool UseEffects, bool Reset) {
  // The flag makes the PNG decode once until Reset is passed. It is set before decoding, so data
  // that fails is not tried again on each call.
  if (Reset) FPNGAlphaChecked = false;
  if (!PictureData || FPNGAlphaChecked || FType != qifmt_png) return;
  FPNGAlphaChecked = true;
  // Clear drops the effect images too, so this call has to come before the other Prepare calls.
  Clear();
  // Both ways keep the alpha channel here; a PNG that does not decode leaves the picture empty.
  (void)UseEffects;
  QImage png;
  if (png.loadFromData(*PictureData, "png")) PNGToImage(png);
}

void TSJPGImage::PrepareShadow(bool DrawShadow, TColorRef Color) {
  if (!DrawShadow || IsEmpty()) {
    FShadow.reset();
    return;
  }
  // An existing shadow is kept whatever Color says; a new colour takes effect after
  // UnPrepareShadow.
  if (FShadow) return;
  const int w = Width(), h = Height();
  // 1, 2: the picture's mask (dark where it is opaque) on a white ground 30 pixels larger.
  TGrey ground(w + 30, h + 30, 255);
  // The mask sits 15 pixels in from each side. Ten passes of a 3 x 3 blur spread it by at most 10
  // pixels, so the shadow does not reach the border and is not cut off.
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(FIntImage->constScanLine(y));
    for (int x = 0; x < w; ++x) ground.At(x + 15, y + 15) = IsRGBA32() ? uchar(255 - qAlpha(line[x])) : 0;
  }
  // 3: blurred ten times.
  for (int i = 0; i < 10; ++i) GaussBlur(ground);
  // 4 to 6: shadow colour where the blurred mask is darker than 250, its inverse as alpha,
  // white pixels fully transparent, colours premultiplied.
  QImage shadow(ground.W, ground.H, QImage::Format_ARGB32);
  const QRgb color = qRgb(GetRValue(Color), GetGValue(Color), GetBValue(Color));
  for (int y = 0; y < ground.H; ++y) {
    auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
    for (int x = 0; x < ground.W; ++x) {
      const uchar v = ground.At(x, y);
      // A blurred value of 100 gives the shadow colour with alpha 155, a value of 252 gives white
      // with alpha 0. The limit of 250 cuts off the faintest rim.
      const QRgb c = v < 250 ? color : qRgb(255, 255, 255);
      const int alpha = (c & 0xFFFFFF) == 0xFFFFFF ? 0 : 255 - v;
      line[x] = (c & 0xFFFFFF) | (QRgb(alpha) << 24);
    }
  }
  FShadow = std::make_unique<QImage>(ToPremultiplied(shadow));
}

void TSJPGImage::PrepareColoring(bool Coloring, quint8 Hue, quint8 Saturation, qint32 Brightness) {
  if (!Coloring || IsEmpty()) {
    FColoring.reset();
    return;
  }
  // Other values of hue, saturation or brightness are taken up after UnPrepareColoring, not while
  // an image exists.
  if (FColoring) return;
  // The colour of each intensity: constant hue and saturation, the intensity as value.
  std::array<QRgb, 256> table{};
  // Maps the byte to degrees below 360, as fromHsv requires: 128 gives 180 and 255 gives 358.
  const int hue = int(Hue) * 360 / 256;
  for (int v = 0; v < 256; ++v) table[size_t(v)] = QColor::fromHsv(hue, Saturation, v).rgb();
  // Out of the premultiplied form first, as there the colours of half-transparent pixels are
  // darkened and would give too low an intensity.
  const QImage source = FIntImage->convertToFormat(QImage::Format_ARGB32);
  QImage result(source.size(), QImage::Format_ARGB32);
  for (int y = 0; y < source.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      // The clamp keeps the table index in range: grey 200 with brightness 100 gives 255, grey 30
      // with brightness -50 gives 0.
      const int v = std::clamp(qGray(in[x]) + Brightness, 0, 255);
      const int alpha = IsRGBA32() ? qAlpha(in[x]) : 255;
      out[x] = (table[size_t(v)] & 0xFFFFFF) | (QRgb(alpha) << 24);
    }
  }
  FColoring = std::make_unique<QImage>(ToPremultiplied(result));
}

// Dereferences the picture when there is no colouring, so callers test IsEmpty first.
const QImage& TSJPGImage::EffectBase() const { return FColoring ? *FColoring : *FIntImage; }

void TSJPGImage::PrepareVignette(bool Vignette, qint32 Dimension) {
  if (!Vignette || Dimension <= 0 || IsEmpty()) {
    FVignette.reset();
    return;
  }
  if (FVignette) return;
  const qint32 d = Dimension;
  // Takes the coloured image if there is one, which is why colouring has to be prepared before.
  // Dimension is the width of the faded border in picture pixels.
  const QImage source = EffectBase().convertToFormat(QImage::Format_ARGB32);
  const int W = source.width(), H = source.height();
  // 1: the border bands smoothed once.
  QImage image = source;
  AverageBand(source, image, 0, 0, W, d);          // top
  AverageBand(source, image, 0, H - d, W, H);      // bottom
  AverageBand(source, image, 0, 0, d - 1, H);      // left
  AverageBand(source, image, W - d, 0, W, H);      // right
  // 2 to 4: alpha falling towards the edges.
  const auto distance = [d](int v, int size) { return v < d ? v : (v >= size - d ? size - v - 1 : -1); };
  // distance counts from the nearer edge, 0 at the outermost pixel, and gives -1 outside both
  // border bands. With size 100 and d 10, pixel 3 gives 3, pixel 95 gives 4 and pixel 50 gives -1.
  for (int y = 0; y < H; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const auto* before = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    const int dy = distance(y, H);
    for (int x = 0; x < W; ++x) {
      const int dx = distance(x, W);
      // Pixels outside the bands in both directions keep their colour and alpha.
      if (dx < 0 && dy < 0) continue;
      int a;
      if (dx < 0 || dy < 0) {
        // In one band alone the alpha rises linearly: with d 10, a distance of 4 gives 4 * 255 /
        // 10 = 102.
        a = MulDiv(dx < 0 ? dy : dx, 255, d);
      } else {
        // In a corner the distance to the inner corner of the bands counts, which rounds the fade.
        // With d 10, dx 4 and dy 2 it is the root of 64 + 36, so 10, and the alpha is 0; points
        // further out would go negative, hence the max.
        const double r = std::sqrt(double(d - dy) * (d - dy) + double(d - dx) * (d - dx));
        a = std::max(0, 255 - MulDiv(qint32(std::lround(r)), 255, d));
      }
      if (a >= 255) continue;
      // Never more opaque than the pixel was: transparent parts stay transparent.
      const int alpha = std::min({a, 254, qAlpha(before[x])});
      line[x] = (line[x] & 0xFFFFFF) | (QRgb(alpha) << 24);
    }
  }
  FVignette = std::make_unique<QImage>(ToPremultiplied(image));
}

void TSJPGImage::PrepareTransparency(bool UseTransparency, quint8 Transparency) {
  if (!UseTransparency || IsEmpty()) {
    UnPrepareTransparency();
    return;
  }
  // Stored before the early return, so a new value changes the opacity of the next drawing without
  // copying the image again.
  FAlpha = Transparency;
  if (FTransparency) return;
  // The vignette, where present, was made from EffectBase and so already includes the colouring.
  // Both have to be prepared before this copy is taken.
  FTransparency = std::make_unique<QImage>(FVignette ? *FVignette : EffectBase());
}

void TSJPGImage::UnPrepareShadow() { FShadow.reset(); }
void TSJPGImage::UnPrepareColoring() { FColoring.reset(); }
void TSJPGImage::UnPrepareVignette() { FVignette.reset(); }
void TSJPGImage::UnPrepareTransparency() {
  // Opacity goes back to full as well, because DrawWithEffects uses FAlpha for the other effect
  // images too.
  FTransparency.reset();
  FAlpha = 255;
}

// ---------------------------------------------------------------------------------------
// Free routines

QString GetPictureFileFilter(bool WithGraphics) {
  QString masks = QStringLiteral("*.emf");
  if (WithGraphics) masks += QStringLiteral(";*.qgf");
  // Starts at 1 to leave out the name UNKNOWN.
  for (int i = 1; i < QuarloImageFormatCount; ++i)
    masks += QStringLiteral(";*.") + QuarloImageFormatName(TSJPGImageFormat(i)).toLower();
  return ResStr(QX_ImageFilterName) + QStringLiteral(" (") + masks + QStringLiteral(")|") + masks;
}

QString FindPictureFile(const QString& FileName) {
  if (FileName.isEmpty()) return QString();
  // A file that exists under the given name wins; the other extensions are tried after that.
  if (QFileInfo(FileName).isFile()) return FileName;
  // The order decides between files of the same stem: plan.emf is found before plan.bmp.
  QStringList extensions{QStringLiteral("EMF"), QStringLiteral("QGF")};
  for (int i = 1; i < QuarloImageFormatCount; ++i)
    extensions << QuarloImageFormatName(TSJPGImageFormat(i));
  const QString folder = ExtractFilePath(FileName);
  const QString stem = ExtractFileName(PathWithoutExt(FileName));
  for (const QString& ext : extensions) {
    const QString candidate = stem + QLatin1Char('.') + ext;
    // Stored names come from Windows: the extension is matched without regard to case.
    const QString found = FindFileNameCaseInsensitive(folder.isEmpty() ? QStringLiteral(".") : folder,
                                                      candidate);
    if (!found.isEmpty() && QFileInfo(found).isFile()) return found;
  }
  return QString();
}

void ConvertBitmapPixelFormat(QImage& Bitmap, TPixelFormat PixelFormat) {
  if (Bitmap.isNull()) return;
  QImage::Format format;
  switch (PixelFormat) {
    case pf1bit: format = QImage::Format_Mono; break;
    case pf4bit:
    case pf8bit: format = QImage::Format_Indexed8; break;
    case pf15bit: format = QImage::Format_RGB555; break;
    case pf16bit: format = QImage::Format_RGB16; break;
    case pf32bit: format = QImage::Format_ARGB32; break;
    default: format = QImage::Format_RGB888; break;
  }
  // 4-bit and 8-bit palettes are both held as 8-bit palette images: only one of at most 16
  // colours already is a 4-bit picture.
  if (Bitmap.format() == format && !(PixelFormat == pf4bit && Bitmap.colorCount() > 16)) return;
  if (PixelFormat == pf4bit) {
    // The 16 colours of the standard palette.
    static const QList<QRgb> table{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
        qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    // Qt keeps a palette image as it is when asked for a palette again: through RGB first.
    const QImage rgb = Bitmap.format() == QImage::Format_Indexed8 ? Bitmap.convertToFormat(QImage::Format_RGB32) : Bitmap;
    // ThresholdDither takes the closest of the 16 colours for each pixel and does not scatter dots
    // to imitate the ones in between.
    Bitmap = rgb.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
    return;
  }
  // One-bit pictures are cut at a threshold too, so lines and text stay solid where dithering
  // would break them into dots.
  Bitmap = Bitmap.convertToFormat(format, format == QImage::Format_Mono ? Qt::ThresholdDither
                                                                          : Qt::AutoColor);
}

namespace {

// APng with a chunk of AType and AData put in before its first image-data chunk; APng as it is
// when it has none.
QByteArray WithChunkBeforeImageData(const QByteArray& APng, const char (&AType)[5], const QByteArray& AData) {
  // A PNG chunk is a length of 4 bytes, highest byte first, a type of 4, the data and a checksum
  // of 4, hence the steps of 12 plus length.
  qsizetype at = 8;  // after the signature
  while (at + 12 <= APng.size()) {
    const quint32 length = (quint32(quint8(APng[at])) << 24) | (quint32(quint8(APng[at + 1])) << 16) |
                           (quint32(quint8(APng[at + 2])) << 8) | quint32(quint8(APng[at + 3]));
    if (APng.mid(at + 4, 4) == QByteArrayLiteral("IDAT")) {
      QByteArray chunk;
      // The length counts the data alone, while the checksum covers type and data, hence its start
      // at byte 4. Six bytes of data make a chunk of 18.
      const quint32 n = quint32(AData.size());
      chunk.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
      chunk.append(AType, 4).append(AData);
      const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(chunk.constData() + 4),
                              uInt(chunk.size() - 4));
      chunk.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
      return APng.left(at) + chunk + APng.mid(at);
    }
    // Stops at a chunk that claims more than is left. The loop condition guarantees at least 12
    // bytes, so the subtraction does not go below 0.
    if (length > quint32(APng.size() - at - 12)) break;
    at += 12 + qsizetype(length);
  }
  return APng;
}

}  // namespace

QByteArray SaveBitmapAsBMP(const QImage& Bitmap, int BitsPerPixel) {
  // Depths other than 1, 4, 8, 16 and 32 are written with 24 bits; 15 is one of them.
  const int bits = BitsPerPixel == 1 || BitsPerPixel == 4 || BitsPerPixel == 8 || BitsPerPixel == 16 ||
                           BitsPerPixel == 32
                       ? BitsPerPixel
                       : 24;
  if (Bitmap.isNull()) throw EQuarloError::CreateRes(31070);  // "Invalid image size."
  const qint64 w = Bitmap.width(), h = Bitmap.height();
  // A palette picture holds at most 2 to the bits colours: an 8-bit palette image of 16
  // colours or fewer is still written with 8 bits a pixel.
  QImage image;
  if (bits <= 8) {
    image = Bitmap;
    ConvertBitmapPixelFormat(image, bits == 1 ? pf1bit : bits == 4 ? pf4bit : pf8bit);
    // One-bit images come back with eight pixels packed in a byte. As Indexed8 they have one index
    // per byte, which the row loop below reads.
    if (image.format() != QImage::Format_Indexed8) image = image.convertToFormat(QImage::Format_Indexed8);
  } else if (bits == 16) {
    // Going through RGB555 reduces each channel to 5 bits; back in 32 bits the row loop can read
    // the pixels as QRgb.
    image = Bitmap.convertToFormat(QImage::Format_RGB555).convertToFormat(QImage::Format_RGB32);
  } else {
    image = Bitmap.convertToFormat(bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  }
  const QList<QRgb> palette = bits <= 8 ? image.colorTable().mid(0, 1 << bits) : QList<QRgb>{};
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, which makes 4
  // words or 16 bytes.
  const qint64 rowBytes = ((w * bits + 31) / 32) * 4;
  // 14 bytes of file header, 40 of picture header and 4 per palette colour: 1078 with 256 colours,
  // 54 with none.
  const qint64 offset = 14 + 40 + 4 * qint64(palette.size());
  const qint64 total = offset + rowBytes * h;
  if (total > 0x7FFFFFFF) throw EQuarloError::CreateRes(31070);  // "Invalid image size."
  QByteArray out;
  out.reserve(qsizetype(total));
  // Values are written lowest byte first, whatever the byte order of the machine.
  auto u16 = [&](quint32 v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  auto u32 = [&](quint32 v) { u16(v & 0xFFFF), u16(v >> 16); };
  out.append("BM", 2);
  u32(quint32(total));
  u32(0);
  u32(quint32(offset));
  u32(40);
  u32(quint32(w));
  u32(quint32(h));  // positive: bottom up
  u16(1);
  u16(quint32(bits));
  u32(0);  // no compression
  u32(quint32(rowBytes * h));
  u32(quint32(qMax(0, image.dotsPerMeterX())));
  u32(quint32(qMax(0, image.dotsPerMeterY())));
  u32(quint32(palette.size()));
  u32(0);
  // Palette entries are blue, green, red and a zero byte.
  for (const QRgb c : palette) out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
  QByteArray row(qsizetype(rowBytes), '\0');
  for (qint64 y = h - 1; y >= 0; --y) {
    // The 1-bit and 4-bit cases combine pixels into a byte with or, so bits of the previous row
    // must be gone. It also zeroes the padding.
    row.fill('\0');
    auto* to = reinterpret_cast<uchar*>(row.data());
    const uchar* from = image.constScanLine(int(y));
    const auto* rgb = reinterpret_cast<const QRgb*>(from);
    for (qint64 x = 0; x < w; ++x) {
      switch (bits) {
        // The leftmost pixel takes the highest bit: x 0 is shifted by 7, x 7 by 0. In the 4-bit
        // case an even x takes the upper half of the byte.
        case 1: to[x / 8] |= uchar((from[x] & 1) << (7 - x % 8)); break;
        case 4: to[x / 2] |= uchar((from[x] & 15) << (x % 2 ? 0 : 4)); break;
        case 8: to[x] = from[x]; break;
        case 16: {
          const QRgb c = rgb[x];
          // Five bits a channel with red on top: pure red gives 31 << 10 = 0x7C00, stored as 00
          // 7C.
          const quint32 v = (quint32(qRed(c) >> 3) << 10) | (quint32(qGreen(c) >> 3) << 5) | quint32(qBlue(c) >> 3);
          to[2 * x] = uchar(v & 0xFF);
          to[2 * x + 1] = uchar(v >> 8);
          break;
        }
        default: {
          const QRgb c = rgb[x];
          const qint64 at = x * (bits / 8);
          to[at] = uchar(qBlue(c));
          to[at + 1] = uchar(qGreen(c));
          to[at + 2] = uchar(qRed(c));
          if (bits == 32) to[at + 3] = uchar(qAlpha(c));
        }
      }
    }
    out.append(row);
  }
  return out;
}

QByteArray SaveBitmapAsPNG(const QImage& Bitmap, qint32 PixelsPerUnit) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!Bitmap.hasAlphaChannel()) {
    // Three channels and white named as the transparent colour: the same picture as an
    // alpha channel gives, with a quarter less to compress.
    QImage image = Bitmap.format() == QImage::Format_RGB888 || Bitmap.format() == QImage::Format_RGB32
                       ? Bitmap
                       : Bitmap.convertToFormat(QImage::Format_RGB888);
    // 0 leaves the resolution of the bitmap as it is.
    if (PixelsPerUnit != 0) {
      image.setDotsPerMeterX(PixelsPerUnit);
      image.setDotsPerMeterY(PixelsPerUnit);
    }
    image.save(&buffer, "PNG");
    buffer.close();
    // The colour key of a three-channel picture: red, green and blue as 16-bit samples.
    static const QByteArray white("\x00\xFF\x00\xFF\x00\xFF", 6);
    // The chunk is put in after saving. The PNG standard wants it before the image data, which is
    // where the helper inserts it.
    return WithChunkBeforeImageData(bytes, "tRNS", white);
  }
  // Not premultiplied, so a pixel can keep the colour white at alpha 0.
  QImage image = Bitmap.convertToFormat(QImage::Format_ARGB32);
  // Fully opaque pure white alone turns transparent; near-white and half-transparent pixels are
  // left as they are.
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (line[x] == 0xFFFFFFFFu) line[x] = 0x00FFFFFFu;
  }
  if (PixelsPerUnit != 0) {
    image.setDotsPerMeterX(PixelsPerUnit);
    image.setDotsPerMeterY(PixelsPerUnit);
  }
  image.save(&buffer, "PNG");
  return bytes;
}

void DrawBitmapToDC(TDeviceContext& DC, const QImage& Bitmap, const TIntRect& Rect, quint32 Rop) {
  // Nothing is scaled: the source rectangle starts at 0, 0 and has the size of Rect.
  const TIntRect source{0, 0, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top};
  if (auto* rec = dynamic_cast<TRecordingDC*>(&DC)) {
    rec->Calls.append(QStringLiteral("BitBlt ") + RectText(Rect) + QLatin1Char(' ') +
                      QString::number(Rop, 16));
    return;
  }
  if (auto* painterDC = dynamic_cast<TPainterDC*>(&DC)) {
    QPainter& p = painterDC->Painter();
    p.save();
    // A plain copy replaces the destination together with its alpha. CompositionOfRop would paint
    // over it instead, and transparent source pixels would let the old content through.
    p.setCompositionMode(Rop == SRCCOPY ? QPainter::CompositionMode_Source : CompositionOfRop(Rop));
    p.drawImage(QPoint(Rect.Left, Rect.Top), Bitmap, ToQRect(source));
    p.restore();
  }
}

void CropBitmap(QImage& Bitmap, qint32 X, qint32 Y, qint32 W, qint32 H) {
  // QImage::copy takes a null rectangle to mean the whole image, so an empty size has to be
  // handled before it.
  if (W <= 0 || H <= 0) {
    Bitmap = QImage();
    return;
  }
  Bitmap = Bitmap.copy(X, Y, W, H);
}

QImage PrepareBitmap32(qint32 W, qint32 H, quint8 R, quint8 G, quint8 B, quint8 A) {
  // Negative sizes count as 0, which gives a null image. The colour is passed with plain channels,
  // and fill converts it to the premultiplied format.
  QImage image(std::max(W, 0), std::max(H, 0), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(R, G, B, A));
  return image;
}
