// Bar codes: the symbology table, the text the encoder gets, the encoding compared with the
// zint command-line encoder, painting of every symbology, rotation and the painted errors;
// painted codes read back by zbar's decoder (zbarimg, Debian package zbar-tools) at several
// sizes and angles, and their modules whole pixels wide with the quiet zones kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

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

// The quiet zones (modules) the symbologies ask for on the left and on the right.
struct QuietZone {
  int left, right;
};
const QuietZone kQuietZones[BarCodeSymbologyCount] = {
    {11, 7}, {7, 7}, {9, 9}, {9, 7}, {10, 10}, {10, 10}, {10, 10},
    {10, 10}, {10, 10}, {10, 10}, {10, 10}, {12, 12}, {10, 10}, {4, 4},
};

// What zbar's decoder reads from the painted codes of each file: file name -> "TYPE:data"
// entries. Fails the test when the decoder is not installed.
QHash<QString, QStringList> Decode(const QStringList& files) {
  QHash<QString, QStringList> result;
  const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
  EXPECT_FALSE(zbarimg.isEmpty())
      << "zbar's decoder zbarimg (Debian package zbar-tools, installed by scripts/setup) is "
         "needed to read the painted bar codes";
  if (zbarimg.isEmpty()) return result;
  QProcess process;
  process.start(zbarimg, QStringList{QStringLiteral("--xml"), QStringLiteral("-q")} + files);
  EXPECT_TRUE(process.waitForFinished(120000));
  QXmlStreamReader xml(process.readAllStandardOutput());
  QString source, type;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("source")) {
      source = xml.attributes().value(QLatin1String("href")).toString();
    } else if (xml.name() == QLatin1String("symbol")) {
      type = xml.attributes().value(QLatin1String("type")).toString();
    } else if (xml.name() == QLatin1String("data")) {
      result[source] << type + QLatin1Char(':') + xml.readElementText();
    }
  }
  return result;
}

// The middle row of the bars: the painted modules read back at K pixels per module from the
// first inked pixel; empty when a module is not K pixels of one colour.
QString PaintedModules(const QImage& image, int y, int K, int Count, int& First, int& Last) {
  First = -1;
  Last = -1;
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixel(x, y) != qRgb(255, 255, 255)) {
      if (First < 0) First = x;
      Last = x;
    }
  }
  QString modules;
  if (First < 0) return modules;
  for (int m = 0; m < Count; ++m) {
    const int x0 = First + m * K;
    if (x0 + K > image.width()) return {};
    const bool ink = image.pixel(x0, y) != qRgb(255, 255, 255);
    for (int x = x0; x < x0 + K; ++x)
      if ((image.pixel(x, y) != qRgb(255, 255, 255)) != ink) return {};
    modules += ink ? QLatin1Char('1') : QLatin1Char('0');
  }
  return modules;
}

// The modules of BarCodeModuleRows' hexadecimal row as "0" and "1".
QString ModuleBits(const QString& row, int Count) {
  QString bits;
  for (const QString& byte : row.split(QLatin1Char(' ')))
    for (int bit = 7; bit >= 0; --bit) bits += (byte.toInt(nullptr, 16) >> bit) & 1 ? u'1' : u'0';
  return bits.left(Count);
}

// The modules of a sample's first row as "0" and "1", up to its last bar.
QString SampleBits(const Sample& s) {
  const QString row = BarCodeModuleRows(QString::fromLatin1(s.text), s.symbology).value(0);
  const QString bits = ModuleBits(row, int(row.split(u' ').size()) * 8);
  return bits.left(bits.lastIndexOf(u'1') + 1);
}

// Pixels per module the sample should get in an area of Width x Height: modules across with
// the quiet zones (and ITF-14's bearer box), for QR also modules down.
int ExpectedPixelsPerModule(const Sample& s, int Width, int Height) {
  const QuietZone q = kQuietZones[s.symbology];
  const int across = int(SampleBits(s).size()) + q.left + q.right + (s.symbology == 5 ? 10 : 0);
  int k = Width / across;
  if (s.symbology == 13) {
    const int down = int(BarCodeModuleRows(QString::fromLatin1(s.text), s.symbology).size()) + 8;
    k = std::min(k, Height / down);
  }
  return k;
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

// Every module of one width is painted equally wide: a whole number of pixels per module,
// the largest that fits with the quiet zones, centred; the quiet zones stay blank.
TEST_F(BarCode, ModulesAreWholePixelsWideWithTheQuietZonesKept) {
  const QSize sizes[] = {{300, 120}, {400, 150}, {520, 160}, {250, 100}, {333, 90}};
  for (const Sample& s : kSamples) {
    if (s.symbology == 5) continue;  // ITF-14: the bearer box crosses the middle row
    const QString bits = SampleBits(s);
    const int count = int(bits.size());
    const QuietZone q = kQuietZones[s.symbology];
    for (const QSize& size : sizes) {
      SCOPED_TRACE(QStringLiteral("%1 at %2x%3")
                       .arg(QLatin1String(BarCodeSymbologies[s.symbology].DisplayName))
                       .arg(size.width()).arg(size.height()).toStdString());
      QImage bitmap;
      ASSERT_EQ(RenderBarCode(QString::fromLatin1(s.text), s.symbology, false, 0, 0, bitmap,
                              size.width(), size.height()), 0);
      const int k = ExpectedPixelsPerModule(s, size.width(), size.height());
      ASSERT_GE(k, 1);
      // A row through the code's modules: the middle one, for QR the first module row.
      int y = bitmap.height() / 2;
      if (s.symbology == 13) {
        y = 0;
        while (y < bitmap.height() && InkPixels(bitmap.copy(0, y, bitmap.width(), 1), qRgb(0, 0, 0)) == 0) ++y;
        y += k / 2;
      }
      int first = 0, last = 0;
      EXPECT_EQ(PaintedModules(bitmap, y, k, count, first, last), bits) << k << " pixels per module";
      EXPECT_EQ(last - first + 1, count * k);
      EXPECT_GE(first, q.left * k) << "left quiet zone";
      EXPECT_GE(bitmap.width() - 1 - last, q.right * k) << "right quiet zone";
    }
  }
}

TEST_F(BarCode, TooNarrowWhenNotOnePixelPerModuleFits) {
  // Code 39 "QUARLO 39": 142 modules and 2 x 10 quiet ones, 162 in all.
  QImage bitmap;
  EXPECT_EQ(RenderBarCode("QUARLO 39", 7, true, 0, 0, bitmap, 162, 80), 0);
  EXPECT_EQ(RenderBarCode("QUARLO 39", 7, true, 0, 0, bitmap, 161, 80), QX_BarCodeTooNarrow);
  EXPECT_EQ(RenderBarCode("QUARLO 39", 7, true, 90, 0, bitmap, 80, 160), 0)
      << "turned, the painting area is the height and one pixel on either side";
  EXPECT_EQ(RenderBarCode("QUARLO 39", 7, true, 90, 0, bitmap, 80, 159), QX_BarCodeTooNarrow);
  // QR "Quarlo QR": 21 modules and 2 x 4 quiet ones, in both directions.
  EXPECT_EQ(RenderBarCode("Quarlo QR", 13, false, 0, 0, bitmap, 200, 29), 0);
  EXPECT_EQ(RenderBarCode("Quarlo QR", 13, false, 0, 0, bitmap, 200, 28), QX_BarCodeTooNarrow);
  EXPECT_TRUE(SavePicture(bitmap, "barcode-too-narrow"));
}

// The painted codes read back as their texts with zbar's decoder, at several sizes and turned
// by every angle. (MSI and Code 11 are not read by zbar; their modules are checked above.)
TEST_F(BarCode, PaintedCodesScanAtSeveralSizesAndAngles) {
  struct Expected {
    quint8 symbology;
    const char* decoded;  // zbar's type and data
  };
  const Expected expected[] = {
      {0, "EAN-13:4006381333931"},     {1, "EAN-8:96385074"},
      {2, "EAN-13:0036000291452"},     {3, "EAN-13:0012345000065"},
      {4, "CODE-128:Quarlo-128"},      {5, "I2/5:12345678901231"},
      {6, "I2/5:123456"},              {7, "CODE-39:QUARLO 39"},
      {8, "CODE-39:Q+U+A+R+L+O 39"},        {9, "CODE-93:QUARLO93"},
      {10, "CODE-93:Quarlo93"},        {13, "QR-Code:Quarlo QR"},
  };
  const QSize sizes[] = {{300, 120}, {400, 150}, {520, 160}, {250, 100}};
  const int angles[] = {0, 90, -90, 180};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList files;
  QHash<QString, QString> wanted;
  QSet<QString> unreadable;  // Code 128 at 1 pixel per module, as painted
  for (const Expected& e : expected)
    for (const QSize& size : sizes)
      for (int angle : angles) {
        const bool turned = angle == 90 || angle == -90;
        QImage bitmap;
        const QByteArray text = kSamples[e.symbology].text;
        ASSERT_EQ(RenderBarCode(QString::fromLatin1(text), e.symbology, true, angle, 0, bitmap,
                                turned ? size.height() : size.width(),
                                turned ? size.width() : size.height()), 0)
            << e.decoded;
        const QString name = QStringLiteral("barcode-scan-%1-%2x%3-%4")
                                 .arg(e.symbology).arg(size.width()).arg(size.height())
                                 .arg(angle < 0 ? QStringLiteral("m90") : QString::number(angle));
        const QString file = dir.filePath(name + QStringLiteral(".png"));
        ASSERT_TRUE(bitmap.save(file));
        files << file;
        wanted.insert(file, QString::fromLatin1(e.decoded));
        // Also twice enlarged (each pixel 2 x 2): zbar reads Code 128 at 1 pixel per
        // module not at all, whoever paints it; even modules stay even when enlarged.
        const QString file2 = dir.filePath(name + QStringLiteral("-x2.png"));
        ASSERT_TRUE(bitmap.scaled(bitmap.size() * 2).save(file2));
        files << file2;
        wanted.insert(file2, QString::fromLatin1(e.decoded));
        if (e.symbology == 4 &&
            ExpectedPixelsPerModule(kSamples[e.symbology], turned ? size.height() + 2 : size.width(),
                                    turned ? size.width() + 2 : size.height()) < 2)
          unreadable.insert(file);
        if (size == QSize(300, 120) && (angle == 0 || angle == 90)) SavePicture(bitmap, name);
      }
  const QHash<QString, QStringList> decoded = Decode(files);
  if (decoded.isEmpty()) return;  // the decoder is missing: failed above
  for (const QString& file : files) {
    if (unreadable.contains(file)) continue;  // read twice enlarged only
    EXPECT_EQ(decoded.value(file).join(QLatin1String(" | ")).toStdString(),
              wanted.value(file).toStdString())
        << QFileInfo(file).fileName().toStdString();
  }
}
