// Bar codes: the symbology table, the text the encoder gets, the encoding compared with the
// zint command-line encoder, painting of every symbology, rotation and the painted errors.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include "PrimitivesTestSupport.h"
#include "graphics/primitives/Quarlo.BarCode.h"
#include "support/TestPictureFolder.h"
#include "support/TestSupport.h"

namespace {

using BarCode = PrimitivesTest;

struct Sample {
  quint8 symbology;
  const char* text;
};
// A valid text of every symbology, in table order.
const Sample kSamples[BarCodeSymbologyCount] = {
    {0, "4006381333931"}, {1, "9638507"},       {2, "03600029145"}, {3, "0123456"},
    {4, "Quarlo-128"},    {5, "1234567890123"}, {6, "123456"},      {7, "QUARLO 39"},
    {8, "Quarlo 39"},     {9, "QUARLO93"},      {10, "Quarlo93"},   {11, "123456"},
    {12, "123-45"},       {13, "Quarlo QR"},
};

// Saves a picture for a reviewer into <build folder>/pictures.
bool SavePicture(const QImage& image, const QString& name) {
  QDir().mkpath(TestPictureFolder());
  return image.save(TestPictureFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

int InkPixels(const QImage& image, QRgb ink) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == ink;
  return n;
}

// Colour changes along a horizontal (Row) or vertical line through the middle.
int Changes(const QImage& image, bool Row) {
  int n = 0;
  const int count = Row ? image.width() : image.height();
  QRgb last = 0;
  for (int i = 0; i < count; ++i) {
    const QRgb c = Row ? image.pixel(i, image.height() / 2) : image.pixel(image.width() / 2, i);
    if (i > 0 && c != last) ++n;
    last = c;
  }
  return n;
}

QStringList FixtureLines(const QString& name) {
  QFile f(FixturePath(QStringLiteral("pictures/barcodes/") + name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

TEST_F(BarCode, SymbologyTableAndClassNames) {
  EXPECT_STREQ(BarCodeSymbologies[0].DisplayName, "EAN-13");
  EXPECT_STREQ(BarCodeSymbologies[5].ClassNamePart, "CodeITFType");
  EXPECT_STREQ(BarCodeSymbologies[13].DisplayName, "QR-Code");
  EXPECT_EQ(BarCodeSymbologyClassName(6), "TdxBarCodeInterleaved2Of5Symbology");
  EXPECT_EQ(BarCodeSymbologyClassName(14), "TdxBarCodeEAN13Symbology") << "out of range: EAN-13";
  EXPECT_EQ(BarCodeSymbologyClassName(-1), "TdxBarCodeEAN13Symbology");
}

TEST_F(BarCode, ControlCharactersAreRemovedFromTheText) {
  EXPECT_EQ(BarCodeText(QStringLiteral("40\t06\r\n381\x01" "333931\x1F")), "4006381333931");
  EXPECT_EQ(BarCodeText(QStringLiteral(" Ä~")), " Ä~");
  const TBarCodeControl control =
      MakeBarCodeControl(QStringLiteral("\t4006381333931\n"), 20, true, 90, 0xFF, 120, 60);
  EXPECT_EQ(control.Text, "4006381333931");
  EXPECT_EQ(control.Symbology, 0);
  EXPECT_EQ(control.FontName, "Tahoma");
  EXPECT_EQ(control.FontPoints, 8);
  // The modules of a text with control characters are those of the text without them.
  EXPECT_EQ(BarCodeModuleRows(QStringLiteral("400638\r\n1333931"), 0),
            BarCodeModuleRows(QStringLiteral("4006381333931"), 0));
}

TEST_F(BarCode, EncodesAsTheZintCommandLineEncoder) {
  struct Case {
    quint8 symbology;
    const char* text;
    const char* zintType;
    const char* fixture;
  };
  const Case cases[] = {
      {0, "4006381333931", "13", "ean13-4006381333931.txt"},
      {13, "Quarlo QR", "58", "qr-quarlo.txt"},
  };
  const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QStringList rows = BarCodeModuleRows(QString::fromLatin1(c.text), c.symbology);
    EXPECT_EQ(rows, FixtureLines(QString::fromLatin1(c.fixture)));
    if (zint.isEmpty()) continue;
    QProcess process;
    process.start(zint, {QStringLiteral("-b"), QString::fromLatin1(c.zintType),
                         QStringLiteral("--dump"), QStringLiteral("-d"), QString::fromLatin1(c.text)});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QStringList dumped =
        QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(rows, dumped);
  }
  EXPECT_EQ(BarCodeModuleRows(QStringLiteral("4006381333931"), 0).value(0),
            "A3 53 AF 7A 25 9A A1 42 85 D2 16 6A");
  if (zint.isEmpty()) GTEST_SKIP() << "the zint program is not installed: compared with the committed patterns only";
}

TEST_F(BarCode, EverySymbologyRenders) {
  const QRgb ink = qRgb(0, 0, 128);
  QImage sheet(2 * 260, 7 * 110, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::white);
  QPainter sheetPainter(&sheet);
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(BarCodeSymbologies[s.symbology].DisplayName);
    QImage bitmap;
    EXPECT_EQ(RenderBarCode(QString::fromLatin1(s.text), s.symbology, true, 0, RGBColor(0, 0, 128),
                            bitmap, 250, 100),
              0);
    EXPECT_EQ(bitmap.size(), QSize(250, 100));
    EXPECT_GT(InkPixels(bitmap, ink), 200);
    EXPECT_FALSE(BarCodeModuleRows(QString::fromLatin1(s.text), s.symbology).isEmpty());
    sheetPainter.drawImage((s.symbology % 2) * 260, (s.symbology / 2) * 110, bitmap);
  }
  sheetPainter.end();
  EXPECT_TRUE(SavePicture(sheet, "barcodes"));
}

TEST_F(BarCode, RotationTurnsTheBars) {
  QImage upright, turned, upsideDown;
  // Without text, so that only bars cross the middle lines.
  ASSERT_EQ(RenderBarCode("4006381333931", 0, false, 0, 0, upright, 240, 120), 0);
  ASSERT_EQ(RenderBarCode("4006381333931", 0, false, 90, 0, turned, 120, 240), 0);
  ASSERT_EQ(RenderBarCode("4006381333931", 0, false, 180, 0, upsideDown, 240, 120), 0);
  EXPECT_GT(Changes(upright, true), 40);
  EXPECT_LT(Changes(upright, false), 4);
  EXPECT_GT(Changes(turned, false), 40);
  EXPECT_LT(Changes(turned, true), 4);
  EXPECT_GT(Changes(upsideDown, true), 40);
  EXPECT_EQ(InkPixels(upright, qRgb(0, 0, 0)), InkPixels(upsideDown, qRgb(0, 0, 0)));
  for (const QImage* image : {&upright, &turned}) {
    QImage copy = *image;
    EXPECT_TRUE(SavePicture(copy, QStringLiteral("barcode-rotated-%1").arg(image == &upright ? 0 : 90)));
  }
}

TEST_F(BarCode, TextsThatCannotBeEncodedPaintTheReason) {
  struct Case {
    const char* what;
    quint8 symbology;
    const char* text;
    int width;
    quint16 message;
  };
  const Case cases[] = {
      {"letters in EAN-13", 0, "40063813339AB", 250, QX_BarCodeInvalidChars},
      {"wrong check digit", 0, "4006381333932", 250, QX_BarCodeInvalidFormat},
      {"too long for EAN-8", 1, "4006381333931", 250, QX_BarCodeInvalidFormat},
      {"too narrow", 0, "4006381333931", 40, QX_BarCodeTooNarrow},
      {"empty text", 4, "", 250, 0},
      {"only control characters", 4, "\r\n", 250, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage bitmap;
    EXPECT_EQ(RenderBarCode(QString::fromLatin1(c.text), c.symbology, true, 0, RGBColor(0, 0, 255),
                            bitmap, c.width, 80),
              c.message);
    EXPECT_EQ(bitmap.size(), QSize(c.width, 80));
    EXPECT_EQ(InkPixels(bitmap, qRgb(0, 0, 255)), 0) << "no code painted";
    const int white = InkPixels(bitmap, qRgb(255, 255, 255));
    EXPECT_EQ(white < c.width * 80, c.message != 0) << "the reason is painted, nothing else";
  }
  QImage message;
  RenderBarCode("40063813339AB", 0, true, 0, 0, message, 250, 80);
  EXPECT_TRUE(SavePicture(message, "barcode-error"));
}

TEST_F(BarCode, PaintThroughBitmapCopiesIntoTheRectangle) {
  QImage page(300, 200, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::yellow);
  {
    TPainterDC dc(page);
    EXPECT_EQ(PaintThroughBitmap(dc, TIntRect{20, 30, 270, 130}, "Quarlo-128", 4, true, 0, 0), 0);
  }
  EXPECT_EQ(page.pixel(19, 29), QColor(Qt::yellow).rgb());
  EXPECT_EQ(page.pixel(20, 30), qRgb(255, 255, 255));
  EXPECT_EQ(page.pixel(270, 130), QColor(Qt::yellow).rgb());
  EXPECT_GT(InkPixels(page.copy(20, 30, 250, 100), qRgb(0, 0, 0)), 200);
  TRecordingDC rec;
  PaintThroughBitmap(rec, TIntRect{1, 2, 3, 4}, "x", 4, false, 0, 0);
  EXPECT_EQ(rec.Calls, QStringList{"BitBlt 1 2 3 4 cc0020"});
}
