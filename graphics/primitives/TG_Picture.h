#pragma once
// Raster pictures of layouts, report cells and legends (JPEG, PNG, TIFF, BMP, ICO, PCX), drawn
// fitted to a rectangle with optional effects: a soft drop shadow, a colour tint, a vignette
// of soft edges and an overall transparency; and small bitmap routines.
//
// A picture is held as a QImage in premultiplied ARGB32 whatever the file held; the bit
// count of the file is kept beside it (PixelFormat, and which pictures RotateImage accepts).
// The effect images are made by Prepare... in the order shadow, colouring, vignette,
// transparency: each later one starts from the earlier ones.
//
// Drawing goes through a device context: a TPainterDC draws with its painter; a TRecordingDC
// logs one line per picture ("StretchDIBits l t r b sl st sr sb rop", "TransparentBlt l t r
// b color", "AlphaBlend l t r b alpha"), so placements are testable without pixels.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "base/Ext_math.h"
#include "platform/DeviceContext.h"

class TQuarloStream;
class TSReader;

inline constexpr quint16 QX_ImageFileNotOpened = 2816;  // "The image file '%s' could not be opened. ..."
inline constexpr quint16 QX_ImageFilterName = 1200;     // "Image"

// The format of the picture a TSJPGImage holds (one byte in old-format streams).
enum TSJPGImageFormat : quint8 {
  qifmt_unknown,
  qifmt_jpeg,
  qifmt_jpg,
  qifmt_bmp,
  qifmt_png,
  qifmt_tiff,
  qifmt_ico,
  qifmt_pcx,
  qifmt_tif,
};
inline constexpr int QuarloImageFormatCount = 9;

// "JPEG", "JPG", "BMP", "PNG", "TIFF", "ICO", "PCX", "TIF"; "UNKNOWN" for the unknown format.
QString QuarloImageFormatName(TSJPGImageFormat Format);

enum TPixelFormat : quint8 { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };
// The pixel format of a bit count (any other count: pfDevice).
TPixelFormat PixelFormatOfBitCount(int BitCount);

// Raster operations of plain drawing.
inline constexpr quint32 SRCCOPY = 0x00CC0020;
inline constexpr quint32 SRCPAINT = 0x00EE0086;
inline constexpr quint32 SRCAND = 0x008800C6;
inline constexpr quint32 SRCINVERT = 0x00660046;
inline constexpr quint32 MERGECOPY = 0x00C000CA;

class TSJPGImage {
 public:
  TSJPGImage();
  ~TSJPGImage();
  TSJPGImage(const TSJPGImage&) = delete;
  TSJPGImage& operator=(const TSJPGImage&) = delete;

  // Frees the stored file bytes, the picture and the four effect images.
  void Clear();

  // The file, its format found from its content. An unreadable file gives 2816 with the file
  // name and an empty object. JPEG is qifmt_jpeg only when the extension is exactly "JPEG",
  // TIFF qifmt_tiff only for exactly "TIFF"; a picture Qt reads in another format is
  // qifmt_unknown.
  void LoadFromFile(const QString& Filename);
  // The stream from its start, decoded as SourceType; the unknown format and undecodable
  // bytes give 2816 (with the format name) and an empty object.
  void LoadFromStream(TQuarloStream& Source, TSJPGImageFormat SourceType);
  void LoadFromBytes(const QByteArray& Bytes, TSJPGImageFormat SourceType);
  // The picture record of an old graphic document: from document version 15 on a format byte
  // (else JPEG), then a 32-bit byte count and the file's bytes, kept undecoded in V4Stream.
  // A count beyond the bytes that remain (or below 0) raises 1631 before anything is kept.
  void LoadFromReader(TSReader& S);

  // The picture becomes a copy of the bitmap (32 bits when it has an alpha channel).
  void BitmapToImage(const QImage& Bitmap);
  // The same for a decoded PNG, whose alpha channel is kept.
  void PNGToImage(const QImage& PNGImage);
  // A PNG-ready image of the picture: ARGB32 (not premultiplied) for a 32-bit picture, else
  // RGB32; a null image for an empty picture.
  static QImage ImageToPNG(const TSJPGImage& SourceImage);

  // Rotates by ADegree (-359..-1, 1..359; clockwise for positive degrees) a picture of 8-bit
  // grey, 24-bit or 32-bit colour into ATarget (or this picture without one). With
  // ATransparent the corners the rotation uncovers are transparent (a 32-bit result), else
  // white. False, with nothing changed, for any other angle or picture.
  bool RotateImage(int ADegree, TSJPGImage* ATarget, bool ATransparent);

  QString GetSaveFileExt() const;     // "." + format name
  QString GetSaveFileFilter() const;  // "Image (*.png)|*.png"
  // A white bitmap of the picture's size with the picture drawn into it at scale 1.
  QImage CreateBitmap() const;

  // The picture (its SourceRect part) into DestRect, with Fit the centred aspect-preserving
  // fit of the picture in DestRect. Always true.
  bool DrawWithoutEffects(TDeviceContext& DrawDC, TIntRect DestRect, const TIntRect& SourceRect,
                          bool Fit);
  bool DrawWithoutEffects(TDeviceContext& DrawDC, TIntRect DestRect, bool Fit);
  // With UseEffects: the prepared shadow, moved by (ShadowX, ShadowY) and enlarged on every
  // side by MulDiv(width, 15, picture width), then the latest prepared effect image (else the
  // picture). Without: the picture plainly.
  void DrawWithEffects(TDeviceContext& DrawDC, bool Fit, TIntRect DestRect);

  // A PNG is decoded once more from PictureData so that its alpha channel is kept (failures
  // ignored): only once until Reset, only with data and only for a PNG picture.
  void PreparePictureEffects(const QByteArray* PictureData, bool UseEffects, bool Reset);
  void PrepareShadow(bool DrawShadow, TColorRef Color);
  void PrepareColoring(bool Coloring, quint8 Hue, quint8 Saturation, qint32 Brightness);
  void PrepareVignette(bool Vignette, qint32 Dimension);
  void PrepareTransparency(bool UseTransparency, quint8 Transparency);
  void UnPrepareShadow();
  void UnPrepareColoring();
  void UnPrepareVignette();
  void UnPrepareTransparency();

  int Width() const { return IsEmpty() ? -1 : FIntImage->width(); }
  int Height() const { return IsEmpty() ? -1 : FIntImage->height(); }
  bool IsEmpty() const { return !FIntImage; }
  TPixelFormat PixelFormat() const { return IsEmpty() ? pfDevice : PixelFormatOfBitCount(FBitCount); }
  int BitCount() const { return FBitCount; }
  TSJPGImageFormat Type() const { return FType; }
  // The decoded picture (premultiplied ARGB32); nullptr when empty.
  const QImage* Image() const { return FIntImage.get(); }
  // The file bytes read by LoadFromReader; nullptr when none.
  const TQuarloStream* V4Stream() const { return FV4Stream.get(); }
  // The prepared effect images; nullptr when not prepared.
  const QImage* Shadow() const { return FShadow.get(); }
  const QImage* Coloring() const { return FColoring.get(); }
  const QImage* Vignette() const { return FVignette.get(); }
  const QImage* Transparency() const { return FTransparency.get(); }

  bool UseTransparentColor() const { return FUseTransparentColor; }
  void SetUseTransparentColor(bool Value) { FUseTransparentColor = Value; }
  TColorRef TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(TColorRef Value) { FTransparentColor = Value; }
  quint32 CopyMode() const { return FCopyMode; }
  void SetCopyMode(quint32 Value) { FCopyMode = Value; }
  bool UseEffects() const { return FUseEffects; }
  void SetUseEffects(bool Value) { FUseEffects = Value; }
  quint8 Alpha() const { return FAlpha; }
  quint8 ShadowAlpha() const { return FShadowAlpha; }
  void SetShadowAlpha(quint8 Value) { FShadowAlpha = Value; }
  qint32 ShadowX() const { return FShadowX; }
  qint32 ShadowY() const { return FShadowY; }
  void SetShadowOffset(qint32 X, qint32 Y) {
    FShadowX = X;
    FShadowY = Y;
  }

 private:
  void SetPicture(const QImage& Image, int BitCount, bool Grey);
  void Decode(const QByteArray& Bytes, TSJPGImageFormat SourceType, const QString& ErrorName);
  void DrawPlain(TDeviceContext& DC, const QImage& Image, const TIntRect& Dest,
                 const TIntRect& Source);
  void DrawBlended(TDeviceContext& DC, const QImage& Image, const TIntRect& Dest, quint8 Alpha);
  const QImage& EffectBase() const;  // the colouring, else the picture
  bool IsRGBA32() const { return FBitCount == 32; }

  bool FUseTransparentColor = false;
  TColorRef FTransparentColor = 0;
  quint32 FCopyMode = SRCCOPY;
  bool FUseEffects = false;
  quint8 FAlpha = 255;
  bool FPNGAlphaChecked = false;
  std::unique_ptr<QImage> FShadow;
  quint8 FShadowAlpha = 255;
  qint32 FShadowX = 0;
  qint32 FShadowY = 0;
  std::unique_ptr<QImage> FColoring;
  std::unique_ptr<QImage> FVignette;
  std::unique_ptr<QImage> FTransparency;
  std::unique_ptr<TQuarloStream> FV4Stream;
  TSJPGImageFormat FType = qifmt_unknown;
  std::unique_ptr<QImage> FIntImage;
  int FBitCount = 0;
  bool FGrey = false;
};

// "Image (*.emf;*.qgf;*.jpeg;...)|*.emf;*.qgf;*.jpeg;..." (";*.qgf" only WithGraphics).
QString GetPictureFileFilter(bool WithGraphics);
// FileName when it exists; else the first existing file of its name with the extension
// EMF, QGF, then each picture format in order (matched without regard to case); else empty.
QString FindPictureFile(const QString& FileName);
// The bitmap in the pixel format (1 bit: black and white; 4 and 8 bit: palette; 15, 16, 24
// and 32 bit: RGB555, RGB16, RGB888, ARGB32); unchanged when it already has that depth.
void ConvertBitmapPixelFormat(QImage& Bitmap, TPixelFormat PixelFormat);
// A PNG of the bitmap in which white is transparent; PixelsPerUnit (when not 0) is written
// as the physical pixel size in both directions (pixels per metre).
QByteArray SaveBitmapAsPNG(const QImage& Bitmap, qint32 PixelsPerUnit);
// A Windows bitmap file of the bitmap with BitsPerPixel bits a pixel (1, 4 and 8: its palette,
// brought down to 2 or 16 colours where it holds more; 16: five bits a channel; 24; 32 with
// the alpha); any other count writes 24 bits. The rows stand bottom up, without compression.
QByteArray SaveBitmapAsBMP(const QImage& Bitmap, int BitsPerPixel);
// The bitmap's top-left part of the rectangle's size, copied to Rect.
void DrawBitmapToDC(TDeviceContext& DC, const QImage& Bitmap, const TIntRect& Rect, quint32 Rop);
// The W x H area at (X, Y) becomes the whole bitmap (outside parts transparent).
void CropBitmap(QImage& Bitmap, qint32 X, qint32 Y, qint32 W, qint32 H);
// A premultiplied 32-bit bitmap of W x H filled with one colour of alpha A.
QImage PrepareBitmap32(qint32 W, qint32 H, quint8 R, quint8 G, quint8 B, quint8 A);
