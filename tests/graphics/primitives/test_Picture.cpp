// Pictures: formats and loading, PCX reading, rotation, plain drawing and the effects
// (shadow, colouring, vignette, transparency), the old graphic documents' picture record,
// and the file routines.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScopeGuard>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <type_traits>

#include "PrimitivesTestSupport.h"
#include "base/SignRecords.h"
#include "graphics/primitives/Quarlo.PcxDecoder.h"
#include "graphics/primitives/TG_Picture.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestPictureFolder.h"
#include "support/TestSupport.h"
#include "support/MagickColours.h"
#include "support/ToolRun.h"

namespace {

using Picture = PrimitivesTest;

// EXPECT is used because ASSERT needs a void function. A format Qt cannot write is therefore
// reported, but the caller still gets the bytes, possibly none.
QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return bytes;
}

// An ASSERT failing here leaves this helper, not the test that called it. The QFile closes as the
// function returns, so the whole content is on disk before the caller loads the path.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// An opaque picture with a different colour in every pixel.
QImage Colourful(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  // 37 and 53 are odd, so x * 37 and y * 53 modulo 256 repeat only after 256 steps. Up to 256 x
  // 256 pixels, no two share both red and green, and a swapped or shifted pixel shows up in a
  // comparison.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb((x * 37) & 255, (y * 53) & 255, (x + y) * 7 & 255));
  return image;
}

// Saves a picture for a reviewer into <build folder>/pictures.
bool SavePicture(const QImage& image, const QString& name) {
  // mkpath also succeeds when the folder already exists, so tests can save in any order.
  QDir().mkpath(TestPictureFolder());
  return image.save(TestPictureFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// QImage::pixel() returns the stored value of a premultiplied picture unchanged. Pixels with
// partial alpha have to go through this before they are compared with a straight-alpha source.
QImage Unpremultiplied(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// A PCX file of the given layout; rows holds the decoded scan-line bytes, stored plainly.
QByteArray MakePcx(int bits, int planes, int w, int h, int bytesPerLine, const QByteArray& rows,
                   const QByteArray& ega = QByteArray(), int encoding = 0) {
  // Nothing is checked for consistency, so a test can build a damaged file by passing values that
  // contradict each other. With encoding 1 the rows go in unchanged too: the caller has to pass
  // bytes that are already run-length encoded.
  QByteArray head(128, '\0');
  head[0] = 0x0A;
  head[1] = 5;
  head[2] = char(encoding);
  head[3] = char(bits);
  // The header holds the last column and row, not the size, as low byte then high byte. A width of
  // 100 is stored as 99, 0 and 65536 as 255, 255. The first column and row stay 0.
  head[8] = char((w - 1) & 0xFF);
  head[9] = char((w - 1) >> 8);
  head[10] = char((h - 1) & 0xFF);
  head[11] = char((h - 1) >> 8);
  for (int i = 0; i < ega.size() && i < 48; ++i) head[16 + i] = ega[i];
  head[65] = char(planes);
  head[66] = char(bytesPerLine & 0xFF);
  head[67] = char(bytesPerLine >> 8);
  return head + rows;
}

}  // namespace

// The stored picture's format (base) and the picture wrapper's format are two enums of
// their own: both headers in one program, each value where it is stored.
TEST_F(Picture, TheTwoImageFormatEnumsLiveSideBySide) {
  static_assert(!std::is_same_v<TGraphImageFormat, TSJPGImageFormat>);
  static_assert(sizeof(TGraphImageFormat) == 1 && sizeof(TSJPGImageFormat) == 1);
  // Each array is in numeric order and needs one entry for every number below
  // QuarloImageFormatCount. Old records store the format as this number, so moving an enumerator
  // would change what existing files mean.
  const int stored[] = {gifmt_unknown, gifmt_jpeg, gifmt_jpg, gifmt_bmp, gifmt_png,
                        gifmt_tiff,    gifmt_ico,  gifmt_pcx, gifmt_tif};
  const int wrapped[] = {qifmt_unknown, qifmt_jpeg, qifmt_jpg, qifmt_bmp, qifmt_png,
                         qifmt_tiff,    qifmt_ico,  qifmt_pcx, qifmt_tif};
  for (int i = 0; i < QuarloImageFormatCount; ++i) {
    EXPECT_EQ(stored[i], i);
    EXPECT_EQ(wrapped[i], i);
  }
  TGraphImageFormat f = gifmt_unknown;
  EXPECT_TRUE(ImageFormatFromExt(QStringLiteral("PCX"), f));
  // The cast from one enum to the other is valid only because the loop above has shown that both
  // use the same numbers.
  EXPECT_EQ(QuarloImageFormatName(TSJPGImageFormat(f)), "PCX");
}

TEST_F(Picture, FormatNamesExtensionsAndFilters) {
  const QStringList names{"UNKNOWN", "JPEG", "JPG", "BMP", "PNG", "TIFF", "ICO", "PCX", "TIF"};
  for (int i = 0; i < QuarloImageFormatCount; ++i)
    EXPECT_EQ(QuarloImageFormatName(TSJPGImageFormat(i)), names[i]);
  // UNKNOWN has a name but no entry in the filter, while emf is listed without being one of the
  // formats. Passing true adds qgf right after it.
  EXPECT_EQ(GetPictureFileFilter(false),
            "Image (*.emf;*.jpeg;*.jpg;*.bmp;*.png;*.tiff;*.ico;*.pcx;*.tif)|"
            "*.emf;*.jpeg;*.jpg;*.bmp;*.png;*.tiff;*.ico;*.pcx;*.tif");
  EXPECT_TRUE(GetPictureFileFilter(true).startsWith("Image (*.emf;*.qgf;*.jpeg;"));
  TSJPGImage image;
  image.LoadFromBytes(Encoded(Colourful(4, 3), "PNG"), qifmt_png);
  // The extension for saving comes from the type given at loading: a dot and the upper-case name.
  // The filter writes it in lower case.
  EXPECT_EQ(image.GetSaveFileExt(), ".PNG");
  EXPECT_EQ(image.GetSaveFileFilter(), "Image (*.png)|*.png");
}

TEST_F(Picture, EmptyPictureAndInitialFields) {
  TSJPGImage image;
  EXPECT_TRUE(image.IsEmpty());
  // An empty picture has a size of -1, not 0, so code that calculates with the size has to ask
  // IsEmpty() first.
  EXPECT_EQ(image.Width(), -1);
  EXPECT_EQ(image.Height(), -1);
  EXPECT_EQ(image.PixelFormat(), pfDevice);
  EXPECT_EQ(image.Type(), qifmt_unknown);
  EXPECT_EQ(image.CopyMode(), SRCCOPY);
  EXPECT_EQ(image.Alpha(), 255);
  EXPECT_EQ(image.ShadowAlpha(), 255);
  EXPECT_FALSE(image.UseEffects());
  EXPECT_TRUE(image.CreateBitmap().isNull());
  TRecordingDC dc;
  // True does not mean that something was drawn: an empty picture is no error, and the recorder
  // below stays without a call.
  EXPECT_TRUE(image.DrawWithoutEffects(dc, TIntRect{0, 0, 10, 10}, true));
  image.DrawWithEffects(dc, true, TIntRect{0, 0, 10, 10});
  EXPECT_TRUE(dc.Calls.isEmpty());
}

TEST_F(Picture, LoadFromFileFindsTheFormatByContentAndTheExactExtension) {
  QTemporaryDir dir;
  const QImage rgb = Colourful(6, 5);
  QImage argb = Colourful(6, 5).convertToFormat(QImage::Format_ARGB32);
  // One clear pixel gives the PNG and ICO cases real transparency, which has to come back as
  // pf32bit.
  argb.setPixel(0, 0, qRgba(10, 20, 30, 0));
  QImage grey = Colourful(6, 5).convertToFormat(QImage::Format_Grayscale8);
  struct Case {
    const char* name;
    QImage image;
    const char* writer;
    TSJPGImageFormat type;
    TPixelFormat pixels;
  };
  // The content decides the kind of picture. The extension only chooses between two names of the
  // same kind: "JPEG" gives qifmt_jpeg and "Jpeg" qifmt_jpg, "TIFF" gives qifmt_tiff and "tiff"
  // qifmt_tif.
  const Case cases[] = {
      {"a.Jpeg", rgb, "JPEG", qifmt_jpg, pf24bit},   // exact comparison: only "JPEG" is JPEG
      {"b.JPEG", rgb, "JPEG", qifmt_jpeg, pf24bit},
      {"c.jpg", grey, "JPEG", qifmt_jpg, pf8bit},
      {"d.png", argb, "PNG", qifmt_png, pf32bit},
      {"e.TIFF", rgb, "TIFF", qifmt_tiff, pf24bit},
      {"f.tiff", rgb, "TIFF", qifmt_tif, pf24bit},
      {"g.bmp", rgb, "BMP", qifmt_bmp, pf24bit},
      {"h.ico", argb, "ICO", qifmt_ico, pf32bit},
      {"i.png", rgb, "BMP", qifmt_bmp, pf24bit},     // the content decides, not the name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(c.name);
    WriteFile(path, Encoded(c.image, c.writer));
    TSJPGImage image;
    image.LoadFromFile(path);
    EXPECT_EQ(image.Type(), c.type);
    EXPECT_EQ(image.Width(), 6);
    EXPECT_EQ(image.Height(), 5);
    EXPECT_EQ(image.PixelFormat(), c.pixels);
    // PixelFormat() tells what the file held, not how the pixels are kept: a grey JPEG reports
    // pf8bit, yet is held in 32 bits like the others.
    EXPECT_EQ(image.Image()->format(), QImage::Format_ARGB32_Premultiplied);
  }
  TSJPGImage pcx;
  pcx.LoadFromFile(FixturePath("pictures/pcx/truecolor.pcx"));
  EXPECT_EQ(pcx.Type(), qifmt_pcx);
  EXPECT_EQ(pcx.PixelFormat(), pf24bit);
}

TEST_F(Picture, UnreadableFilesAndStreamsGive2816AndAnEmptyObject) {
  QTemporaryDir dir;
  const QString garbage = dir.filePath("garbage.png");
  // The bytes begin with the PNG signature, so a check of the first bytes alone would accept them;
  // the failure has to come from decoding.
  WriteFile(garbage, QByteArray("\x89PNG\r\n\x1a\n this is no picture", 28));
  const QString damagedPcx = dir.filePath("damaged.pcx");
  // 100 lines of 3 planes with 100 bytes each need 30000 bytes, and 10 are there.
  WriteFile(damagedPcx, MakePcx(8, 3, 100, 100, 100, QByteArray(10, 'x')));
  for (const QString& path : {garbage, damagedPcx, dir.filePath("missing.png")}) {
    SCOPED_TRACE(path.toStdString());
    TSJPGImage image;
    // A good picture is loaded first. Only then does the empty object at the end show that a
    // failed load throws the old picture away instead of leaving it in place.
    image.LoadFromBytes(Encoded(Colourful(3, 3), "PNG"), qifmt_png);
    ASSERT_FALSE(image.IsEmpty());
    try {
      image.LoadFromFile(path);
      FAIL() << "no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), QX_ImageFileNotOpened);
      EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
    }
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.Width(), -1);
  }

  TSJPGImage image;
  TQuarloStream stream(Encoded(Colourful(3, 3), "PNG"));
  try {
    // The bytes are a valid PNG, but a stream is not searched for its format as a file is: the
    // caller must name it, and the unknown type is refused.
    image.LoadFromStream(stream, qifmt_unknown);
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_ImageFileNotOpened);
    EXPECT_TRUE(e.Message().contains("'UNKNOWN'"));
  }
  EXPECT_TRUE(image.IsEmpty());
  EXPECT_EQ(ErrorOf([&] { image.LoadFromBytes(QByteArray("no jpeg"), qifmt_jpeg); }),
            QX_ImageFileNotOpened);
  // The earlier refusal has not spoilt the stream or the object, as both are used again here.
  // Reading from position 5 would miss the start of the signature.
  stream.SetPosition(5);  // LoadFromStream starts at the beginning
  image.LoadFromStream(stream, qifmt_png);
  EXPECT_EQ(image.Width(), 3);
  EXPECT_EQ(image.Type(), qifmt_png);
}

TEST_F(Picture, PcxWrittenByImageMagickDecodesToThePixelsOfItsPng) {
  for (const char* name : {"truecolor", "palette", "mono"}) {
    SCOPED_TRACE(name);
    QImage png(FixturePath(QStringLiteral("pictures/pcx/%1.png").arg(name)));
    ASSERT_FALSE(png.isNull());
    QFile file(FixturePath(QStringLiteral("pictures/pcx/%1.pcx").arg(name)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TPcxPicture pcx = DecodePcx(file.readAll());
    // The sizes must agree before the loop, which uses the PNG's coordinates on both pictures.
    ASSERT_EQ(pcx.Image.size(), png.size());
    const QImage expected = png.convertToFormat(QImage::Format_ARGB32);
    // The counter goes up only for a differing pixel, because && stops at an equal one. The first
    // three are printed, the rest only counted, so a wholly wrong picture does not flood the log.
    int differing = 0;
    for (int y = 0; y < png.height(); ++y)
      for (int x = 0; x < png.width(); ++x)
        if (pcx.Image.pixel(x, y) != expected.pixel(x, y) && differing++ < 3)
          ADD_FAILURE() << x << "," << y << ": " << std::hex << pcx.Image.pixel(x, y) << " "
                        << expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(Picture, PcxLayoutsOfOneToFourPlanes) {
  // 1 bit, 1 plane, header palette unset: black and white. 10 pixels: 1010000011.
  TPcxPicture mono = DecodePcx(MakePcx(1, 1, 10, 1, 2, QByteArray("\xA0\xC0", 2)));
  EXPECT_EQ(mono.BitCount, 1);
  EXPECT_EQ(mono.Image.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(mono.Image.pixel(1, 0), qRgb(0, 0, 0));
  // Pixel 9 is the second bit of the second byte, 0xC0, so the row has to carry on correctly past
  // its first eight pixels.
  EXPECT_EQ(mono.Image.pixel(9, 0), qRgb(255, 255, 255));

  // 1 bit in 4 planes: the 16-colour header palette, plane 0 the lowest bit.
  QByteArray ega(48, '\0');
  ega[3 * 5] = char(200);      // colour 5: red 200
  ega[3 * 10 + 2] = char(90);  // colour 10: blue 90
  // pixel 0: planes 0 and 2 (5); pixel 1: planes 1 and 3 (10)
  const QByteArray planes("\x80\x40\x80\x40", 4);
  TPcxPicture sixteen = DecodePcx(MakePcx(1, 4, 2, 1, 1, planes, ega));
  EXPECT_EQ(sixteen.BitCount, 4);
  EXPECT_EQ(sixteen.Image.pixel(0, 0), qRgb(200, 0, 0));
  EXPECT_EQ(sixteen.Image.pixel(1, 0), qRgb(0, 0, 90));

  // 8 bits without a palette after the data: grey, run-length encoded (C3 = three of).
  TPcxPicture grey = DecodePcx(MakePcx(8, 1, 4, 1, 4, QByteArray("\xC3\x40\x41", 3), {}, 1));
  EXPECT_EQ(grey.BitCount, 8);
  EXPECT_TRUE(grey.Grey);
  // Pixel 2 is the last of the run and pixel 3 the single byte after it. 0x41 lies below 0xC0, so
  // it stands for itself and is not a count.
  EXPECT_EQ(grey.Image.pixel(2, 0), qRgb(0x40, 0x40, 0x40));
  EXPECT_EQ(grey.Image.pixel(3, 0), qRgb(0x41, 0x41, 0x41));

  // 8 bits in 4 planes: alpha in the fourth.
  TPcxPicture rgba = DecodePcx(MakePcx(8, 4, 1, 1, 1, QByteArray("\x10\x20\x30\x40", 4)));
  EXPECT_EQ(rgba.BitCount, 32);
  // The decoder returns straight alpha: red is still 0x10 and has not been multiplied by 0x40 /
  // 255.
  EXPECT_EQ(rgba.Image.pixel(0, 0), qRgba(0x10, 0x20, 0x30, 0x40));
}

TEST_F(Picture, DamagedPcxIsRefusedBeforeAnythingIsAllocated) {
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  QByteArray wrongMaker = MakePcx(8, 3, 2, 2, 2, QByteArray(12, 'x'));
  wrongMaker[0] = 0x0B;
  QByteArray noSize = MakePcx(8, 3, 2, 2, 2, QByteArray(12, 'x'));
  // The last column becomes 0 while the first is set to 5 below, so the width would be 0 - 5 + 1 =
  // -4.
  noSize[8] = 0;
  noSize[4] = 5;  // XMin 5 > XMax 0
  // Most entries break one rule. A line of 20 pixels needs 20 bytes, but the header claims 10. A
  // plain 4 x 4 picture needs 16 bytes and gets 15. In a run-length file, 40 bytes of 0xFF are 20
  // pairs of count 63 and value, so they give at most 20 * 63 = 1260 of the 16 million bytes
  // claimed.
  const Case cases[] = {
      {"header cut short", QByteArray(100, '\x0A')},
      {"other manufacturer", wrongMaker},
      {"unsupported layout", MakePcx(4, 3, 2, 2, 2, QByteArray(12, 'x'))},
      {"no size", noSize},
      {"scan line too short", MakePcx(8, 1, 20, 1, 10, QByteArray(20, 'x'))},
      // 65536 x 65536 claimed with a few bytes: refused by the pixel limit.
      {"too many pixels", MakePcx(8, 1, 65536, 65536, 65535, QByteArray(16, 'x'), {}, 1)},
      // 4000 x 4000 claimed, within the limit, but 40 bytes cannot give 16 million.
      {"more than the data can give", MakePcx(8, 1, 4000, 4000, 4000, QByteArray(40, '\xFF'), {}, 1)},
      {"plain data short", MakePcx(8, 1, 4, 4, 4, QByteArray(15, 'x'))},
      {"run without its value", MakePcx(8, 1, 4, 1, 4, QByteArray("\xC3", 1), {}, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Called directly, the decoder reports its own code. TSJPGImage turns the same kind of failure
    // into QX_ImageFileNotOpened, as the test of unreadable files shows.
    EXPECT_EQ(ErrorOf([&] { DecodePcx(c.bytes); }), QX_PcxDamaged);
  }
}

TEST_F(Picture, RotationRefusesZeroFullTurnsAndUnsupportedPictures) {
  TSJPGImage image;
  image.LoadFromBytes(Encoded(Colourful(8, 4), "PNG"), qifmt_png);
  // Without a target the picture is rotated in place, so its pixels are kept here for the
  // comparisons that follow.
  const QImage before = *image.Image();
  // Angles beyond a full turn are refused, not reduced: 400 is not taken as 40.
  for (int degree : {0, 360, -360, 400}) {
    EXPECT_FALSE(image.RotateImage(degree, nullptr, false)) << degree;
    EXPECT_EQ(*image.Image(), before);
  }
  TSJPGImage sixteen;
  // One bit in four planes makes a 4-bit picture, a format that loads but cannot be rotated.
  sixteen.LoadFromBytes(MakePcx(1, 4, 2, 1, 1, QByteArray(4, '\0')), qifmt_pcx);
  EXPECT_EQ(sixteen.PixelFormat(), pf4bit);
  EXPECT_FALSE(sixteen.RotateImage(90, nullptr, false));
  TSJPGImage empty;
  EXPECT_FALSE(empty.RotateImage(90, nullptr, false));

  // Clockwise by 90: the top-left pixel goes to the top-right corner.
  ASSERT_TRUE(image.RotateImage(90, nullptr, false));
  // A quarter turn swaps the sides: 8 x 4 becomes 4 x 8. The turns below start from this size.
  EXPECT_EQ(image.Width(), 4);
  EXPECT_EQ(image.Height(), 8);
  EXPECT_EQ(image.Image()->pixel(3, 0), before.pixel(0, 0));

  // Into a target, transparent: this picture stays, the target's uncovered corners are clear.
  TSJPGImage target;
  ASSERT_TRUE(image.RotateImage(-45, &target, true));
  EXPECT_EQ(image.Width(), 4);
  EXPECT_EQ(target.PixelFormat(), pf32bit);
  EXPECT_EQ(target.Type(), qifmt_png);
  // At 45 degrees the 4 x 8 picture needs about (4 + 8) * 0.71 = 8.5 pixels across, so the target
  // has to grow beyond the source's width.
  EXPECT_GT(target.Width(), 4);
  EXPECT_EQ(qAlpha(target.Image()->pixel(0, 0)), 0);
  // The target still holds the transparent result and is replaced. Without transparency the
  // corners the picture does not cover are filled with white.
  ASSERT_TRUE(image.RotateImage(45, &target, false));
  EXPECT_EQ(target.Image()->pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(Picture, PlainDrawingFitsAndHonoursTheTransparentColour) {
  TSJPGImage image;
  QImage source(50, 100, QImage::Format_RGB32);
  source.fill(qRgb(0, 0, 255));
  source.setPixel(10, 10, qRgb(255, 0, 0));
  image.BitmapToImage(source);
  TRecordingDC rec;
  // 50 x 100 fitted into 200 x 100: 50 wide, centred.
  EXPECT_TRUE(image.DrawWithoutEffects(rec, TIntRect{0, 0, 200, 100}, true));
  // The numbers are the target's left, top, right and bottom, the source rectangle and the raster
  // operation. Left is (200 - 50) / 2 = 75 and right 75 + 50 = 125; cc0020 is SRCCOPY.
  EXPECT_EQ(rec.Calls, QStringList{"StretchDIBits 75 0 125 100 0 0 50 100 cc0020"});

  QImage target(50, 100, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::green);
  image.SetUseTransparentColor(true);
  image.SetTransparentColor(RGBColor(0, 0, 255));
  {
    // The inner block ends the device context before the target's pixels are read. The rectangle
    // has the picture's own size, so pixel (10, 10) lands on (10, 10) without scaling.
    TPainterDC dc(target);
    image.DrawWithoutEffects(dc, TIntRect{0, 0, 50, 100}, false);
  }
  // With a transparent colour in use the copy mode no longer reads SRCCOPY, its initial value.
  EXPECT_EQ(image.CopyMode(), MERGECOPY);
  EXPECT_EQ(target.pixel(0, 0), QColor(Qt::green).rgb()) << "the key colour is not drawn";
  EXPECT_EQ(target.pixel(10, 10), qRgb(255, 0, 0));
}

TEST_F(Picture, ShadowReachesThirtyPixelsBeyondTheMovedRectangleWhenDrawnTwiceTheSize) {
  TSJPGImage image;
  image.BitmapToImage(Colourful(100, 100));
  image.SetUseEffects(true);
  image.SetShadowOffset(5, 7);
  image.SetShadowAlpha(128);
  image.PrepareShadow(true, RGBColor(0, 0, 0));
  ASSERT_NE(image.Shadow(), nullptr);
  // The shadow picture has 15 pixels more on each side than the picture: 100 + 2 * 15 = 130.
  EXPECT_EQ(image.Shadow()->size(), QSize(130, 130));
  EXPECT_EQ(qAlpha(image.Shadow()->pixel(0, 0)), 0) << "far from the picture: clear";
  EXPECT_EQ(qAlpha(image.Shadow()->pixel(65, 65)), 255) << "under an opaque picture: full";

  TRecordingDC rec;
  image.DrawWithEffects(rec, false, TIntRect{10, 20, 210, 220});
  // The shadow comes first, or it would cover the picture. At twice the size its margin is 2 * 15
  // = 30, while the offset of 5, 7 is not scaled: left 10 + 5 - 30 = -15, top 20 + 7 - 30 = -3,
  // right 210 + 5 + 30 = 245, bottom 220 + 7 + 30 = 257. The last number is the shadow's alpha.
  EXPECT_EQ(rec.Calls, (QStringList{"AlphaBlend -15 -3 245 257 128",
                                    "StretchDIBits 10 20 210 220 0 0 100 100 cc0020"}));

  // Drawn: the shadow shows beyond the picture towards its offset.
  QImage page(300, 300, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  {
    TPainterDC dc(page);
    image.DrawWithEffects(dc, false, TIntRect{40, 40, 240, 240});
  }
  // The picture ends at 240, so x = 243 can only be darkened by the shadow. That reaches 240 + 5 +
  // 30 = 275 across and 277 down, which leaves pixel (299, 299) white.
  EXPECT_LT(qRed(page.pixel(243, 150)), 255);
  EXPECT_EQ(page.pixel(299, 299), qRgb(255, 255, 255));
  SavePicture(page, "picture-shadow");

  image.PrepareShadow(false, 0);
  EXPECT_EQ(image.Shadow(), nullptr);
}

TEST_F(Picture, VignetteLeavesTheInsideAndClearsTheCorners) {
  TSJPGImage image;
  QImage source = Colourful(40, 30).convertToFormat(QImage::Format_ARGB32);
  // At depth 2 of the 10-pixel band an opaque pixel would get an alpha of 51. This one must stay
  // at 0: the fade may lower a pixel's alpha but not raise it.
  source.setPixel(20, 2, qRgba(0, 0, 0, 0));  // a transparent pixel in the top band
  image.BitmapToImage(source);
  image.PrepareVignette(true, 10);
  ASSERT_NE(image.Vignette(), nullptr);
  const QImage v = Unpremultiplied(*image.Vignette());
  // From depth 10 inwards, columns 10 to 29 and rows 10 to 19, colour and alpha are exactly those
  // of the source.
  for (int y = 10; y < 30 - 10; ++y)
    for (int x = 10; x < 40 - 10; ++x) ASSERT_EQ(v.pixel(x, y), source.pixel(x, y)) << x << "," << y;
  // A corner is Round(sqrt(10^2 + 10^2)) = 14 away from the inner rectangle. 255 - MulDiv(14, 255,
  // 10) = -102 lies below zero, and the alpha ends at 0.
  for (QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 29), QPoint(39, 29)})
    EXPECT_EQ(qAlpha(v.pixel(corner)), 0);
  EXPECT_EQ(qAlpha(v.pixel(20, 0)), 0);                // at the edge
  EXPECT_EQ(qAlpha(v.pixel(20, 5)), 128);              // halfway: MulDiv(5, 255, 10)
  // MulDiv rounds to the nearest whole number: 9 * 255 / 10 = 229.5 becomes 230, as 127.5 became
  // 128 above.
  EXPECT_EQ(qAlpha(v.pixel(20, 9)), 230);
  EXPECT_EQ(qAlpha(v.pixel(20, 2)), 0) << "a transparent pixel does not become visible";
  // In a corner: 255 - MulDiv(Round(sqrt(4^2 + 3^2)), 255, 10) = 127.
  EXPECT_EQ(qAlpha(v.pixel(7, 6)), 127);

  // A width of 0 prepares nothing and also removes the vignette made before.
  image.PrepareVignette(true, 0);
  EXPECT_EQ(image.Vignette(), nullptr);
}

TEST_F(Picture, ColouringTransparencyAndTheImageDrawn) {
  TSJPGImage image;
  QImage grey(4, 1, QImage::Format_RGB32);
  for (int x = 0; x < 4; ++x) grey.setPixel(x, 0, qRgb(x * 60, x * 60, x * 60));
  image.BitmapToImage(grey);
  image.SetUseEffects(true);
  image.PrepareColoring(true, 0, 255, 0);  // red hue, full saturation
  ASSERT_NE(image.Coloring(), nullptr);
  // Pixel 2 is the grey 2 * 60 = 120. At full saturation and hue 0 that level stays in red, and
  // green and blue drop to 0.
  EXPECT_EQ(image.Coloring()->pixel(2, 0), qRgb(120, 0, 0));
  image.UnPrepareColoring();
  image.PrepareColoring(true, 0, 0, 300);  // brightness beyond white stays white
  // Pixel 0 is black, so 0 + 300 has to be held at 255; kept to its low eight bits it would come
  // out as 44.
  EXPECT_EQ(image.Coloring()->pixel(0, 0), qRgb(255, 255, 255));

  TRecordingDC rec;
  image.DrawWithEffects(rec, false, TIntRect{0, 0, 4, 1});
  EXPECT_EQ(rec.Calls.last(), "StretchDIBits 0 0 4 1 0 0 4 1 cc0020") << "a 24-bit tint is drawn plainly";
  image.PrepareTransparency(true, 100);
  EXPECT_EQ(image.Alpha(), 100);
  ASSERT_NE(image.Transparency(), nullptr);
  // Transparency builds on the effect prepared before it, here the tinted picture. Its pixels stay
  // unchanged: the 100 is kept in Alpha() and handed to AlphaBlend at drawing time.
  EXPECT_EQ(*image.Transparency(), *image.Coloring());
  image.DrawWithEffects(rec, false, TIntRect{0, 0, 4, 1});
  EXPECT_EQ(rec.Calls.last(), "AlphaBlend 0 0 4 1 100");
  image.UnPrepareTransparency();
  // Dropping the transparency also sets Alpha() back to 255, or the next drawing would still be
  // faint.
  EXPECT_EQ(image.Alpha(), 255);
  image.SetUseEffects(false);
  image.DrawWithEffects(rec, false, TIntRect{0, 0, 4, 1});
  EXPECT_TRUE(rec.Calls.last().startsWith("StretchDIBits"));
}

TEST_F(Picture, EffectsTogetherPicture) {
  TSJPGImage image;
  QImage source(120, 80, QImage::Format_RGB32);
  QPainter p(&source);
  p.fillRect(source.rect(), QColor(40, 120, 200));
  p.fillRect(20, 20, 80, 40, QColor(240, 200, 60));
  // The painter has to end before its picture is handed on, so that all drawing has reached the
  // pixels.
  p.end();
  image.BitmapToImage(source);
  image.SetUseEffects(true);
  image.SetShadowOffset(8, 8);
  image.PrepareShadow(true, RGBColor(60, 60, 60));
  image.PrepareColoring(true, 150, 120, 20);
  image.PrepareVignette(true, 12);
  QImage page(300, 220, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  {
    TPainterDC dc(page);
    // The picture keeps its proportions here: 260 / 120 is the smaller factor, so it fills the
    // width and is about 173 high. Point (150, 110) is the middle of the rectangle, inside the
    // picture however it is fitted.
    image.DrawWithEffects(dc, true, TIntRect{20, 20, 280, 200});
  }
  EXPECT_TRUE(SavePicture(page, "picture-effects"));
  EXPECT_NE(page.pixel(150, 110), qRgb(255, 255, 255));
}

TEST_F(Picture, PictureRecordOfOldGraphicDocuments) {
  // This entry is shared by the whole program, and the reader takes the document version from it.
  // The loop sets it before each read, and it is reset at the end so that later tests do not
  // inherit the last version.
  TStmIdfEntry* graphic = FindStmIdfEntry(u"Quarlo20-CADGRF");
  ASSERT_NE(graphic, nullptr);
  struct Case {
    quint8 version;
    QByteArray bytes;
    TSJPGImageFormat type;
    QByteArray kept;
    quint16 error;
  };
  // Version 14 has a four-byte count, low byte first, then the data, and the type is taken as
  // JPEG. Version 15 puts a type byte in front: 4 is PNG, and 0x63 = 99 is beyond the known ones
  // and becomes unknown. Some strings are written in two parts because "\x7Fabc" would be read as
  // one long hex number.
  const Case cases[] = {
      {14, QByteArray("\x03\0\0\0abc", 7), qifmt_jpeg, "abc", 0},
      {15, QByteArray("\x04\x02\0\0\0xy", 7), qifmt_png, "xy", 0},
      {15, QByteArray("\x63\0\0\0\0", 5), qifmt_unknown, "", 0},
      // A count beyond the bytes that remain, or below zero: refused, nothing kept.
      {14, QByteArray("\xFF\xFF\xFF\x7F" "abc", 7), qifmt_unknown, {}, QX_StreamBadBlock},
      {14, QByteArray("\xFF\xFF\xFF\xFF" "abc", 7), qifmt_unknown, {}, QX_StreamBadBlock},
      {15, QByteArray("\x04\x05\0\0\0" "abcd", 9), qifmt_unknown, {}, QX_StreamBadBlock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toHex().toStdString());
    graphic->Idf.STM_LVLo = c.version;
    TQuarloStream stream(c.bytes);
    TSReader reader(stream);
    TSJPGImage image;
    // ErrorOf gives 0 when nothing is thrown, so good and damaged records go through the same
    // check.
    EXPECT_EQ(ErrorOf([&] { image.LoadFromReader(reader); }), c.error);
    if (c.error != 0) {
      EXPECT_EQ(image.V4Stream(), nullptr);
      continue;
    }
    EXPECT_EQ(image.Type(), c.type);
    // A record with a count of 0 still leaves a stream, an empty one. A null stream therefore
    // means that the record was refused, not that it was empty.
    ASSERT_NE(image.V4Stream(), nullptr);
    EXPECT_EQ(image.V4Stream()->Bytes(), c.kept);
    EXPECT_TRUE(image.IsEmpty()) << "kept, not decoded";
  }
  ResetGraphicLoadVersions();
}

TEST_F(Picture, PreparePictureEffectsReloadsAPngOnce) {
  QImage argb(3, 2, QImage::Format_ARGB32);
  argb.fill(qRgba(200, 0, 0, 100));
  const QByteArray png = Encoded(argb, "PNG");
  TSJPGImage image;
  image.LoadFromBytes(png, qifmt_png);
  image.PrepareShadow(true, 0);
  // The load above does not count as the one reload: this first call still reads the bytes again
  // and so drops the shadow.
  image.PreparePictureEffects(&png, true, false);
  EXPECT_EQ(image.Shadow(), nullptr) << "reloaded: the effects start again";
  EXPECT_EQ(image.PixelFormat(), pf32bit);
  image.PrepareShadow(true, 0);
  image.PreparePictureEffects(&png, true, false);
  EXPECT_NE(image.Shadow(), nullptr) << "only once until reset";
  const QByteArray broken("not a png");
  // The last argument resets the once-only mark, so the broken bytes really are read. No error
  // comes out, but the earlier picture is lost as well.
  image.PreparePictureEffects(&broken, true, true);
  EXPECT_TRUE(image.IsEmpty()) << "a failure is ignored";
}

TEST_F(Picture, FindPictureFileTriesTheOtherExtensionsInOrder) {
  QTemporaryDir dir;
  // One letter is enough as content: the search goes by name and does not look into the files.
  WriteFile(dir.filePath("site.png"), "x");
  WriteFile(dir.filePath("plan.PNG"), "x");
  WriteFile(dir.filePath("plan.jpg"), "x");
  // A file that exists under the name asked for is returned as it is, before other extensions are
  // tried.
  EXPECT_EQ(FindPictureFile(dir.filePath("site.png")), dir.filePath("site.png"));
  EXPECT_EQ(FindPictureFile(dir.filePath("site.bmp")), dir.filePath("site.png"));
  EXPECT_EQ(FindPictureFile(dir.filePath("plan.bmp")), dir.filePath("plan.jpg"))
      << "JPG comes before PNG";
  EXPECT_EQ(FindPictureFile(dir.filePath("other.bmp")), QString());
  EXPECT_EQ(FindPictureFile(QString()), QString());
}

// A bitmap's PNG, in whatever form the bitmap comes: every white pixel transparent, every
// other one as it was, the physical pixel size written; read back by Qt and by ImageMagick.
TEST_F(Picture, APNGOfABitmapHasWhiteTransparentInEveryForm) {
  QImage drawn(5, 3, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  drawn.setPixel(1, 0, qRgb(1, 2, 3));
  // One step away from white: only the exact colour becomes transparent, with no tolerance.
  drawn.setPixel(2, 1, qRgb(255, 255, 254));
  drawn.setPixel(4, 2, qRgb(0, 0, 0));
  QImage expected = drawn.convertToFormat(QImage::Format_ARGB32);
  expected.setPixel(0, 0, 0x00FFFFFFu);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      if (drawn.pixel(x, y) == 0xFFFFFFFFu) expected.setPixel(x, y, 0x00FFFFFFu);
  // RGB888 packs 5 pixels into 15 bytes and pads the row to 16, so code that assumes four bytes
  // per pixel or unpadded rows fails on it.
  const struct {
    const char* Name;
    QImage::Format Format;
  } cases[] = {{"RGB32", QImage::Format_RGB32},
               {"RGB888", QImage::Format_RGB888},
               {"ARGB32", QImage::Format_ARGB32},
               {"ARGB32 premultiplied", QImage::Format_ARGB32_Premultiplied}};
  const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QByteArray png = SaveBitmapAsPNG(drawn.convertToFormat(c.Format), 3780);
    QImage back;
    ASSERT_TRUE(back.loadFromData(png, "PNG"));
    EXPECT_EQ(back.dotsPerMeterX(), 3780);
    EXPECT_EQ(back.dotsPerMeterY(), 3780);
    // The comparison needs straight alpha: a transparent white pixel is expected as 0x00FFFFFF,
    // with its colour still there, which a premultiplied picture would hold as 0.
    back = back.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(back.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    // Without ImageMagick the check by Qt above has still run for this form; only the second
    // reading is left out.
    if (convert.isEmpty()) continue;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("white.png"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(png);
    // Closing writes out what is still buffered; the tool might otherwise read a file cut short.
    out.close();
    const TToolRun magick = RunTestTool(convert, {file, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("txt:-")});
    ASSERT_TRUE(magick.Ok) << magick.Err.toStdString();
    const QString text = QString::fromUtf8(magick.Out);
    for (const char* pixel : {"0,0: (255,255,255,0)", "1,0: (1,2,3,255)", "2,1: (255,255,254,255)",
                              "4,2: (0,0,0,255)", "3,2: (255,255,255,0)"})
      EXPECT_TRUE(text.contains(QString::fromLatin1(pixel))) << pixel << "\n" << text.toStdString();
  }
}

// ImageMagick, read by the tests' helper, answers on its standard output even where the
// working folder holds files named like its outputs ("txt:-", "info:-"): it runs in a folder
// of its own and gets the picture's full path.
TEST_F(Picture, TheReadBackIgnoresFilesNamedLikeTheToolsOutput) {
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString kept = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  // The working folder belongs to the whole process, so it is put back even when an ASSERT leaves
  // early. The guard is declared after dir and thus runs first: the folder is left before it is
  // deleted.
  const auto back = qScopeGuard([&] { QDir::setCurrent(kept); });
  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(qRgb(255, 0, 0));
  ASSERT_TRUE(red.save(QStringLiteral("red.png")));
  for (const char* stray : {"txt:-", "info:-", "histogram:info:-"}) ASSERT_TRUE(QFile::copy(QStringLiteral("red.png"), QLatin1String(stray)));
  // The name is relative to this folder while the tool runs in another, so the helper has to make
  // it a full path first. One plain colour gives a list of one entry.
  EXPECT_EQ(MagickColoursIn(QStringLiteral("red.png"), QRect(0, 0, 4, 4)), (QList<std::array<int, 3>>{{255, 0, 0}}));
  const TToolRun mean = RunTestTool(QStringLiteral("convert"), {ToolFileArgument(QStringLiteral("red.png")), QStringLiteral("-format"),
                                                                QStringLiteral("%[fx:int(255*mean.r)]"), QStringLiteral("info:-")});
  EXPECT_EQ(mean.Out, QByteArray("255"));
  // A tool that had written its answer into the working folder would have changed the stray file's
  // size.
  EXPECT_EQ(QFileInfo(QStringLiteral("txt:-")).size(), QFileInfo(QStringLiteral("red.png")).size()) << "the stray file stays as it was";
}

// A picture that already holds an 8-bit palette is still brought down to the 16 colours of a
// 4-bit picture: both are held as 8-bit palette images, but only one may have 256 colours.
TEST_F(Picture, FourBitsMeansSixteenColoursAlsoForAnEightBitPalettePicture) {
  QImage eight = Colourful(20, 20).convertToFormat(QImage::Format_Indexed8);
  // With 16 colours or fewer at the start, the reduction below would prove nothing.
  ASSERT_GT(eight.colorCount(), 16);
  ConvertBitmapPixelFormat(eight, pf4bit);
  EXPECT_LE(eight.colorCount(), 16);
  for (QRgb c : eight.colorTable()) {
    const int channels[3] = {qRed(c), qGreen(c), qBlue(c)};
    for (int v : channels) EXPECT_TRUE(v == 0 || v == 128 || v == 192 || v == 255) << Qt::hex << c;
  }
  QImage sixteen = eight;
  ConvertBitmapPixelFormat(sixteen, pf4bit);
  // Converting again must not build a new palette: a picture with at most 16 colours already
  // counts as 4-bit.
  EXPECT_EQ(sixteen.colorTable(), eight.colorTable()) << "a 4-bit picture stays as it is";
  ConvertBitmapPixelFormat(sixteen, pf8bit);
  EXPECT_EQ(sixteen.colorTable(), eight.colorTable()) << "16 colours are a valid 8-bit palette";
}

TEST_F(Picture, BitmapRoutines) {
  QImage bitmap = Colourful(10, 8);
  QImage cropped = bitmap;
  CropBitmap(cropped, 2, 3, 4, 5);
  EXPECT_EQ(cropped.size(), QSize(4, 5));
  // The numbers are left, top, width and height, so the new origin is the old pixel (2, 3).
  EXPECT_EQ(cropped.pixel(0, 0), bitmap.pixel(2, 3));

  struct Case {
    TPixelFormat format;
    int depth;
  };
  // QImage has no 4-bit format, so pf4bit is held with a depth of 8. Depth cannot tell it from
  // pf8bit, which is why the number of colours is checked separately below.
  for (const Case& c : {Case{pf1bit, 1}, Case{pf4bit, 8}, Case{pf8bit, 8}, Case{pf16bit, 16},
                        Case{pf24bit, 24}, Case{pf32bit, 32}}) {
    QImage converted = bitmap;
    ConvertBitmapPixelFormat(converted, c.format);
    EXPECT_EQ(converted.depth(), c.depth) << int(c.format);
  }
  QImage four = bitmap;
  ConvertBitmapPixelFormat(four, pf4bit);
  EXPECT_LE(four.colorCount(), 16);

  QImage white(2, 1, QImage::Format_RGB32);
  white.fill(Qt::white);
  white.setPixel(1, 0, qRgb(1, 2, 3));
  QImage back;
  ASSERT_TRUE(back.loadFromData(SaveBitmapAsPNG(white, 3780), "PNG"));
  EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0) << "white is the transparent colour";
  EXPECT_EQ(back.pixel(1, 0), qRgb(1, 2, 3));
  EXPECT_EQ(back.dotsPerMeterX(), 3780);

  const QImage solid = PrepareBitmap32(3, 2, 255, 0, 0, 128);
  EXPECT_EQ(solid.format(), QImage::Format_ARGB32_Premultiplied);
  // The colour is given straight and stored premultiplied: red 255 at alpha 128 is held as 128.
  EXPECT_EQ(solid.pixel(1, 1), qPremultiply(qRgba(255, 0, 0, 128)));

  TRecordingDC rec;
  DrawBitmapToDC(rec, bitmap, TIntRect{5, 6, 9, 10}, SRCCOPY);
  EXPECT_EQ(rec.Calls, QStringList{"BitBlt 5 6 9 10 cc0020"});
  QImage page(20, 20, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  {
    TPainterDC dc(page);
    DrawBitmapToDC(dc, bitmap, TIntRect{5, 6, 9, 10}, SRCCOPY);
  }
  // The 10 x 8 bitmap goes into a 4 x 4 rectangle unscaled, so only its top-left part is drawn.
  // Right and bottom are exclusive: pixel (9, 10) stays white although the bitmap would reach that
  // far.
  EXPECT_EQ(page.pixel(5, 6), bitmap.pixel(0, 0));
  EXPECT_EQ(page.pixel(9, 10), qRgb(255, 255, 255));
}
