// The device context: its state, the pixel rules of the painter context on images, the
// other paint devices, and the recording context; ellipses one after another ink what each
// drawn by a context of its own inks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QPdfWriter>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QPicture>

#include "platform/DeviceContext.h"
#include "platform/FontMeasures.h"

namespace {
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

QImage Canvas(int w = 40, int h = 40) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The pixels that are not white, as "x,y" texts in row order.
QStringList Inked(const QImage& image) {
  QStringList out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != White) out << QStringLiteral("%1,%2").arg(x).arg(y);
  return out;
}

int InkedCount(const QImage& image) { return int(Inked(image).size()); }
}  // namespace

TEST(DeviceContext, SelectingReturnsThePreviousStateAndStartsAsTheDeviceDefaults) {
  TRecordingDC dc;
  EXPECT_EQ(dc.BkMode(), OPAQUE);
  EXPECT_EQ(dc.BkColor(), 0xFFFFFFu);
  EXPECT_EQ(dc.TextColor(), 0u);
  EXPECT_EQ(dc.TextAlign(), quint32(TA_LEFT | TA_TOP));
  EXPECT_EQ(dc.ROP2(), R2_COPYPEN);

  const TGdiPen red = CreatePenIndirect(PS_DASH, 2, RGBColor(255, 0, 0));
  const TGdiPen first = dc.SelectPen(red);
  EXPECT_EQ(first.BaseStyle(), PS_SOLID);
  EXPECT_EQ(dc.SelectPen(first), red);
  EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
  EXPECT_EQ(dc.SetBkMode(99), TRANSPARENT) << "an unknown mode is ignored";
  EXPECT_EQ(dc.BkMode(), TRANSPARENT);
  EXPECT_EQ(dc.MoveTo(5, 6), QPoint(0, 0));
  EXPECT_EQ(dc.CurrentPosition(), QPoint(5, 6));
  dc.LineTo(9, 6);
  EXPECT_EQ(dc.CurrentPosition(), QPoint(9, 6));
  EXPECT_EQ(dc.Calls.last(), QStringLiteral("LineTo 9 6"));
  EXPECT_EQ(dc.Segments(), QList<QLine>({QLine(5, 6, 9, 6)}));
}

TEST(DeviceContext, ColourValuesKeepRedInTheLowByte) {
  EXPECT_EQ(RGBColor(0x12, 0x34, 0x56), 0x563412u);
  EXPECT_EQ(ColorRefToQColor(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(QColorToColorRef(QColor(0, 0, 255)), 0xFF0000u);
}

TEST(DeviceContext, LinePixelsLeaveTheEndPointOut) {
  EXPECT_TRUE(LinePixels(QPoint(3, 3), QPoint(3, 3)).isEmpty());
  EXPECT_EQ(LinePixels(QPoint(0, 0), QPoint(3, 0)),
            QVector<QPoint>({QPoint(0, 0), QPoint(1, 0), QPoint(2, 0)}));
  EXPECT_EQ(LinePixels(QPoint(2, 2), QPoint(0, 0)), QVector<QPoint>({QPoint(2, 2), QPoint(1, 1)}));
}

TEST(DeviceContext, RectangleLeavesRightAndBottomEdgesOut) {
  QImage image = Canvas();
  {
    TPainterDC dc(image);
    dc.SelectBrush(CreateHollowBrushValue());
    dc.Rectangle(2, 3, 7, 9);
  }
  EXPECT_EQ(image.pixel(2, 3), Black);
  EXPECT_EQ(image.pixel(6, 8), Black) << "the last drawn column and row are Right - 1, Bottom - 1";
  EXPECT_EQ(image.pixel(7, 8), White);
  EXPECT_EQ(image.pixel(6, 9), White);
  EXPECT_EQ(image.pixel(4, 5), White) << "hollow brush";
  EXPECT_EQ(InkedCount(image), 2 * 5 + 2 * 4);
}

TEST(DeviceContext, RectangleWithoutPenFillsOnePixelLess) {
  QImage image = Canvas();
  {
    TPainterDC dc(image);
    dc.SelectPen(CreatePenIndirect(PS_NULL, 0, 0));
    dc.SelectBrush(CreateSolidBrushValue(0));
    dc.Rectangle(0, 0, 10, 10);
  }
  EXPECT_EQ(InkedCount(image), 9 * 9);
  EXPECT_EQ(image.pixel(8, 8), Black);
  EXPECT_EQ(image.pixel(9, 9), White);
}

TEST(DeviceContext, LineToLeavesTheEndPointOutForThinPens) {
  struct Case {
    QPoint from, to;
    int count;
  };
  for (const Case& c : {Case{{1, 1}, {11, 1}, 10}, Case{{5, 2}, {5, 20}, 18},
                        Case{{0, 0}, {10, 10}, 10}, Case{{20, 3}, {2, 9}, 18}}) {
    QImage image = Canvas();
    {
      TPainterDC dc(image);
      dc.MoveTo(c.from.x(), c.from.y());
      dc.LineTo(c.to.x(), c.to.y());
    }
    EXPECT_EQ(InkedCount(image), c.count) << c.from.x() << "," << c.from.y();
    EXPECT_EQ(image.pixel(c.from), Black);
    EXPECT_EQ(image.pixel(c.to), White);
  }
}

TEST(DeviceContext, PolygonsFillByTheOddEvenRule) {
  // A square wound twice: the overlapping middle is outside by the odd-even rule.
  QImage image = Canvas(30, 30);
  {
    TPainterDC dc(image);
    dc.SelectPen(CreatePenIndirect(PS_NULL, 0, 0));
    dc.SelectBrush(CreateSolidBrushValue(0));
    dc.Polygon(QPolygon({QPoint(2, 2), QPoint(26, 2), QPoint(26, 26), QPoint(2, 26), QPoint(2, 2),
                         QPoint(8, 8), QPoint(20, 8), QPoint(20, 20), QPoint(8, 20), QPoint(8, 8)}));
  }
  EXPECT_EQ(image.pixel(4, 4), Black);
  EXPECT_EQ(image.pixel(14, 14), White) << "inner square crossed twice";
}

TEST(DeviceContext, AnAreaWithoutOutlineFillsWhatAllItsPointsFill) {
  // Level and upright runs of points, repeated points, corners right behind a run, a turn
  // back on a line and slanted pieces, wound over itself.
  QPolygon shape;
  for (int x = 2; x <= 20; x += 3) shape << QPoint(x, 3) << QPoint(x, 3);
  shape << QPoint(24, 8) << QPoint(21, 9) << QPoint(21, 15) << QPoint(27, 15) << QPoint(33, 15) << QPoint(24, 15)
        << QPoint(36, 30) << QPoint(30, 30) << QPoint(26, 30) << QPoint(26, 22) << QPoint(20, 28) << QPoint(14, 34)
        << QPoint(8, 34) << QPoint(8, 34) << QPoint(2, 34) << QPoint(30, 6) << QPoint(2, 20) << QPoint(2, 10);
  struct Case {
    const char* Name;
    QTransform Transform;
    const char* Clip;
  } cases[] = {{"plain", {}, ""}, {"moved", QTransform::fromTranslate(3, -2), ""}, {"clipped", {}, "4 4 20 24"}};
  for (const Case& c : cases) {
    QImage area = Canvas(), expected = Canvas();
    {
      QPainter painter(&area);
      painter.setTransform(c.Transform);
      TPainterDC dc(painter);
      dc.SelectPen(CreatePenIndirect(PS_NULL, 0, 0));
      dc.SelectBrush(CreateSolidBrushValue(RGBColor(0, 0, 200)));
      if (*c.Clip) {
        const QStringList r = QString::fromLatin1(c.Clip).split(u' ');
        dc.SelectClipRegion(QRegion(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()));
      }
      dc.Polygon(shape);
    }
    {
      QPainter painter(&expected);
      painter.setTransform(c.Transform);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0, 0, 200));
      if (*c.Clip) {
        const QStringList r = QString::fromLatin1(c.Clip).split(u' ');
        painter.setClipRegion(QRegion(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()));
      }
      painter.drawPolygon(shape, Qt::OddEvenFill);
    }
    EXPECT_EQ(area, expected) << c.Name;
    EXPECT_GT(InkedCount(area), 100) << c.Name;
  }
}

TEST(DeviceContext, ArcsRunCounterClockwiseFromTheFirstRadialPoint) {
  // Box 0..40: from the ray to the right to the ray upwards is the upper right quarter.
  QImage image = Canvas(41, 41);
  {
    TPainterDC dc(image);
    dc.Arc(0, 0, 41, 41, 40, 20, 20, 0);
  }
  int upperRight = 0, elsewhere = 0;
  const QImage& im = image;
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < 41; ++x)
      if (im.pixel(x, y) != White) (x >= 19 && y <= 21 ? upperRight : elsewhere)++;
  EXPECT_GT(upperRight, 20);
  EXPECT_EQ(elsewhere, 0);
}

TEST(DeviceContext, HatchGapsShowTheBackgroundColourOnlyWhenOpaque) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    QImage image = Canvas(16, 16);
    image.fill(QColor(0, 255, 0));
    {
      TPainterDC dc(image);
      dc.SetBkMode(mode);
      dc.SetBkColor(RGBColor(0, 0, 255));
      dc.FillRect(0, 0, 16, 16, CreateHatchBrushValue(HS_HORIZONTAL, RGBColor(255, 0, 0)));
    }
    int red = 0, blue = 0, green = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const QRgb p = image.pixel(x, y);
        red += p == qRgb(255, 0, 0);
        blue += p == qRgb(0, 0, 255);
        green += p == qRgb(0, 255, 0);
      }
    EXPECT_GT(red, 0);
    if (mode == OPAQUE) {
      EXPECT_GT(blue, 0);
      EXPECT_EQ(green, 0);
    } else {
      EXPECT_EQ(blue, 0);
      EXPECT_GT(green, 0);
    }
  }
}

TEST(DeviceContext, NotXorPenTwiceRestoresThePicture) {
  QImage image = Canvas(20, 20);
  image.setPixel(5, 5, qRgb(10, 20, 30));
  const QImage before = image;
  {
    TPainterDC dc(image);
    dc.SetROP2(R2_NOTXORPEN);
    dc.SelectBrush(CreateHollowBrushValue());
    dc.Rectangle(2, 2, 15, 15);
    EXPECT_NE(dc.Painter().device(), nullptr);
  }
  EXPECT_NE(image, before);
  {
    TPainterDC dc(image);
    dc.SetROP2(R2_NOTXORPEN);
    dc.SelectBrush(CreateHollowBrushValue());
    dc.Rectangle(2, 2, 15, 15);
  }
  EXPECT_EQ(image, before);
}

TEST(DeviceContext, QtDashesCountInPenWidths) {
  struct Case {
    qint32 width;
    QVector<qreal> pattern;
  };
  // The same dash array of 60 and 20 device units at several widths.
  for (const Case& c : {Case{0, {60, 20}}, Case{1, {60, 20}}, Case{2, {30, 10}}, Case{4, {15, 5}},
                        Case{6, {10, 20.0 / 6}}}) {
    const QPen pen = ToQPen(ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, c.width, 0, {60, 20}));
    ASSERT_EQ(pen.style(), Qt::CustomDashLine) << c.width;
    ASSERT_EQ(pen.dashPattern().size(), 2);
    EXPECT_DOUBLE_EQ(pen.dashPattern()[0], c.pattern[0]) << c.width;
    EXPECT_DOUBLE_EQ(pen.dashPattern()[1], c.pattern[1]) << c.width;
    // Drawn length of one dash in device units is the same at every width.
    EXPECT_DOUBLE_EQ(pen.dashPattern()[0] * std::max(1, c.width), 60) << c.width;
  }
  EXPECT_EQ(ToQPen(CreatePenIndirect(PS_NULL, 3, 0)).style(), Qt::NoPen);
  EXPECT_EQ(ToQPen(CreatePenIndirect(PS_SOLID, 1, 0)).width(), 0) << "one-pixel cosmetic pen";
  EXPECT_EQ(ToQPen(CreatePenIndirect(PS_SOLID, 5, 0)).width(), 5);
}

TEST(DeviceContext, DashedGeometricPenDrawsDashesOfTheirDeviceLength) {
  // A 60-unit line with dashes of 10 and gaps of 10 at width 3: three dashes.
  QImage image = Canvas(80, 20);
  {
    TPainterDC dc(image);
    dc.SelectPen(ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 3, 0, {10, 10}));
    dc.MoveTo(5, 10);
    dc.LineTo(65, 10);
  }
  QString row;
  for (int x = 0; x < 80; ++x) row += image.pixel(x, 10) == White ? QLatin1Char('.') : QLatin1Char('#');
  EXPECT_EQ(row.count(QStringLiteral(".#")), 3) << row.toStdString();
  EXPECT_EQ(row.indexOf(QLatin1Char('#')), 5);
  EXPECT_EQ(row.mid(5, 10), QStringLiteral("##########"));
  EXPECT_EQ(row.mid(15, 10), QStringLiteral(".........."));
}

TEST(DeviceContext, TextReferencePointFollowsTheAlignmentWord) {
  // The same text at the same point: with TA_BASELINE it stands higher than with TA_TOP by
  // the ascent; with TA_RIGHT it ends where TA_LEFT begins.
  auto bounds = [](quint32 align) {
    QImage image = Canvas(200, 100);
    {
      TPainterDC dc(image);
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextAlign(align);
      dc.SelectFont(TGdiFont{QStringLiteral("Arial"), -20});
      dc.TextOut(100, 50, QStringLiteral("HH"));
    }
    QRect r;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x)
        if (image.pixel(x, y) != White) r |= QRect(x, y, 1, 1);
    return r;
  };
  const QRect top = bounds(TA_LEFT | TA_TOP);
  const QRect base = bounds(TA_LEFT | TA_BASELINE);
  const QRect right = bounds(TA_RIGHT | TA_TOP);
  ASSERT_FALSE(top.isEmpty());
  EXPECT_GE(top.top(), 50);
  EXPECT_LE(base.bottom(), 50) << "capitals stand on the base line";
  EXPECT_GE(top.left(), 100);
  EXPECT_LT(right.right(), 100);
  EXPECT_EQ(top.height(), base.height());
}

TEST(DeviceContext, DrawsOnRecordedPicturesAndPdf) {
  QPicture picture;
  {
    TPainterDC dc(picture);
    dc.SelectBrush(CreateSolidBrushValue(0));
    dc.Rectangle(0, 0, 10, 10);
  }
  QImage replay = Canvas(20, 20);
  {
    QPainter p(&replay);
    p.drawPicture(0, 0, picture);
  }
  EXPECT_EQ(replay.pixel(5, 5), Black);

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(96);
    TPainterDC dc(writer);
    EXPECT_EQ(dc.LogPixels(), 96);
    dc.MoveTo(0, 0);
    dc.LineTo(100, 100);
    dc.TextOut(10, 10, QStringLiteral("PDF"));
  }
  EXPECT_TRUE(buffer.data().startsWith("%PDF"));
}

TEST(DeviceContext, RecorderLogsShapesAndStateInOrder) {
  TRecordingDC dc;
  dc.SelectPen(ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, 255, {6, 2}));
  dc.SelectBrush(CreateHatchBrushValue(HS_CROSS, 0x00FF00));
  dc.Polygon(QPolygon({QPoint(0, 0), QPoint(4, 0), QPoint(2, 3)}));
  dc.Polyline(QPolygon({QPoint(1, 1), QPoint(5, 1), QPoint(5, 4)}));
  dc.Pie(0, 0, 10, 10, 10, 5, 5, 0);
  dc.TextOut(3, 4, QStringLiteral("a b"));
  EXPECT_EQ(dc.Calls, QStringList({QStringLiteral("SelectPen 65543 2 255 6 2"),
                                   QStringLiteral("SelectBrush 2 4 65280"),
                                   QStringLiteral("Polygon 0 0 4 0 2 3"),
                                   QStringLiteral("Polyline 1 1 5 1 5 4"),
                                   QStringLiteral("Pie 0 0 10 10 10 5 5 0"),
                                   QStringLiteral("TextOut 3 4 a b")}));
  EXPECT_EQ(dc.Shapes().size(), 4);
  EXPECT_EQ(dc.Segments(), QList<QLine>({QLine(1, 1, 5, 1), QLine(5, 1, 5, 4)}));
}

TEST(DeviceContext, LevelAndUprightThinLinesInkTheirLinePixelsInThePenColour) {
  // Level and upright lines, both ways, with and without a clip region, and a slanted one
  // for comparison: the inked pixels are those of LinePixels (within the clip), in the
  // pen's colour.
  struct Case {
    QPoint from, to;
    bool clipped;
  };
  const QRegion clip(QRect(4, 0, 10, 40));
  for (const Case& c : {Case{{1, 3}, {30, 3}, false}, Case{{30, 5}, {1, 5}, false}, Case{{7, 1}, {7, 33}, false},
                        Case{{9, 33}, {9, 2}, false}, Case{{0, 8}, {39, 8}, true}, Case{{6, 39}, {6, 0}, true},
                        Case{{2, 2}, {30, 17}, false}, Case{{12, 12}, {13, 12}, false}}) {
    QImage image = Canvas();
    {
      TPainterDC dc(image);
      dc.SelectPen(CreatePenIndirect(PS_SOLID, 1, RGBColor(200, 10, 20)));
      if (c.clipped) dc.SelectClipRegion(clip);
      dc.MoveTo(c.from.x(), c.from.y());
      dc.LineTo(c.to.x(), c.to.y());
    }
    QStringList expected;
    for (const QPoint& p : LinePixels(c.from, c.to))
      if (!c.clipped || clip.contains(p)) expected << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    // Inked lists in row order; the line's pixels are sorted the same way.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
      const QStringList pa = a.split(QLatin1Char(',')), pb = b.split(QLatin1Char(','));
      return std::pair(pa[1].toInt(), pa[0].toInt()) < std::pair(pb[1].toInt(), pb[0].toInt());
    });
    const QString name = QStringLiteral("%1,%2 to %3,%4").arg(c.from.x()).arg(c.from.y()).arg(c.to.x()).arg(c.to.y());
    EXPECT_EQ(Inked(image), expected) << name.toStdString();
    const QPoint first = LinePixels(c.from, c.to).first();
    if (!c.clipped) { EXPECT_EQ(QColor(image.pixel(first)), QColor(200, 10, 20)) << name.toStdString(); }
  }
}

TEST(DeviceContext, MeasuredWidthsFollowTheFontValueAndTheText) {
  // The widths are kept per font value: a changed height (another zoom or resolution), face,
  // weight or style, and a changed text, are measured as a fresh metrics object measures them,
  // also when more fonts come and go than are kept and when a font comes back.
  const TGdiFont base{QStringLiteral("Arial"), -13};
  TGdiFont larger = base;
  larger.Height = -26;
  TGdiFont positive = base;
  positive.Height = 20;
  TGdiFont serif = base;
  serif.FaceName = QStringLiteral("Times New Roman");
  TGdiFont bold = base;
  bold.Weight = 700;
  TGdiFont italic = base;
  italic.Italic = true;
  const QList<TGdiFont> fonts{base, larger, positive, serif, bold, italic};
  const QStringList texts{QStringLiteral("silt, sandy 17 stiff"), QStringLiteral("silt, sandy 17 stiffer"),
                          QStringLiteral("R1C1"), QString()};
  TRecordingDC dc;
  for (int round = 0; round < 3; ++round)
    for (const TGdiFont& font : fonts)
      for (const QString& text : texts) {
        dc.SelectFont(font);
        const QFontMetrics fresh(ToQFont(font));
        EXPECT_EQ(dc.GetTextExtent(text), QSize(fresh.horizontalAdvance(text), fresh.ascent() + fresh.descent()))
            << font.FaceName.toStdString() << " " << font.Height << " " << font.Weight << " "
            << text.toStdString();
      }
  // The fixture tells the fonts and texts apart at all.
  dc.SelectFont(base);
  const int small = dc.GetTextExtent(texts[0]).width();
  EXPECT_LT(small, dc.GetTextExtent(texts[1]).width());
  dc.SelectFont(larger);
  EXPECT_GT(dc.GetTextExtent(texts[0]).width(), small + small / 2);
  dc.SelectFont(bold);
  EXPECT_NE(dc.GetTextExtent(texts[0]).width(), small);
}

TEST(DeviceContext, FarCoordinatesAreCutNotWrapped) {
  QImage image = Canvas(20, 20);
  {
    TPainterDC dc(image);
    dc.SelectPen(CreatePenIndirect(PS_NULL, 0, 0));
    dc.SelectBrush(CreateSolidBrushValue(0));
    dc.Rectangle(DeviceCoordMin, 5, DeviceCoordMax, 10);
    dc.MoveTo(DeviceCoordMin, 15);
    dc.SelectPen(CreatePenIndirect(PS_SOLID, 3, 0));
    dc.LineTo(DeviceCoordMax, 15);
  }
  EXPECT_EQ(image.pixel(0, 7), Black);
  EXPECT_EQ(image.pixel(19, 7), Black);
  EXPECT_EQ(image.pixel(10, 15), Black);
  EXPECT_EQ(image.pixel(10, 2), White);
}

TEST(DeviceContext, FontFacesMapToMetricCompatibleFamilies) {
  EXPECT_EQ(MapFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(MapFontFamily(QStringLiteral("times new roman")), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(MapFontFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(MapFontFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(ToQFont(TGdiFont{QStringLiteral("Arial"), -13}).pixelSize(), 13);
}

TEST(DeviceContext, KeptTextMeasurementsAreTheFontMetricsAndFollowFontAndText) {
  ForgetFontMeasurements();
  TRecordingDC dc;
  struct TCase {
    TGdiFont Font;
    QString Text;
  };
  TGdiFont bold{QStringLiteral("Arial"), -13};
  bold.Weight = 700;
  TGdiFont italic{QStringLiteral("Times New Roman"), -20};
  italic.Italic = true;
  const TCase cases[] = {
      {TGdiFont{QStringLiteral("Arial"), -13}, QStringLiteral("Sample 1")},
      {TGdiFont{QStringLiteral("Arial"), -13}, QStringLiteral("Sample 12")},
      {TGdiFont{QStringLiteral("Arial"), -26}, QStringLiteral("Sample 12")},  // another zoom
      {TGdiFont{QStringLiteral("Arial"), 20}, QStringLiteral("Wg\u00c4")},     // a cell height
      {TGdiFont{QStringLiteral("Courier New"), -13}, QStringLiteral("Sample 12")},
      {bold, QStringLiteral("Sample 12")},
      {italic, QStringLiteral("Sample 12")},
  };
  for (const TCase& c : cases) {
    dc.SelectFont(c.Font);
    const QFontMetrics m(ToQFont(c.Font));
    const qint64 before = FontMeasurementsTaken();
    const QSize first = dc.GetTextExtent(c.Text);
    EXPECT_GT(FontMeasurementsTaken(), before) << "a new font or text is measured: " << c.Text.toStdString();
    EXPECT_EQ(first, QSize(m.horizontalAdvance(c.Text), m.ascent() + m.descent())) << c.Text.toStdString();
    const TFontHeights h = FontHeightsOf(c.Font);
    EXPECT_EQ(h.Ascent, m.ascent());
    EXPECT_EQ(h.Descent, m.descent());
    EXPECT_EQ(h.Leading, m.leading());
    const qint64 kept = FontMeasurementsTaken();
    EXPECT_EQ(dc.GetTextExtent(c.Text), first);
    EXPECT_EQ(FontMeasurementsTaken(), kept) << "the same font and text are not measured again";
  }
  // The widths differ where the fonts do: the kept width of one font is never another's.
  dc.SelectFont(TGdiFont{QStringLiteral("Arial"), -13});
  const int small = dc.GetTextExtent(QStringLiteral("Sample 12")).width();
  dc.SelectFont(TGdiFont{QStringLiteral("Arial"), -26});
  EXPECT_GT(dc.GetTextExtent(QStringLiteral("Sample 12")).width(), small * 3 / 2);
}

TEST(DeviceContext, KeptTextMeasurementsAreForgottenWhenTheApplicationFontsChange) {
  TRecordingDC dc;
  dc.SelectFont(TGdiFont{QStringLiteral("Arial"), -15});
  const QString text = QStringLiteral("Sample 7");
  const QSize first = dc.GetTextExtent(text);
  qint64 kept = FontMeasurementsTaken();
  dc.GetTextExtent(text);
  ASSERT_EQ(FontMeasurementsTaken(), kept);
  ASSERT_NE(qGuiApp, nullptr);
  // What callers keep of measured texts holds while the generation stays.
  const quint64 generation = FontMeasuresGeneration();
  dc.GetTextExtent(text);
  EXPECT_EQ(FontMeasuresGeneration(), generation);
  Q_EMIT qGuiApp->fontDatabaseChanged();
  EXPECT_NE(FontMeasuresGeneration(), generation) << "the fonts changed";
  EXPECT_EQ(dc.GetTextExtent(text), first);
  EXPECT_GT(FontMeasurementsTaken(), kept) << "measured anew after the fonts changed";
  kept = FontMeasurementsTaken();
  const quint64 beforeForgetting = FontMeasuresGeneration();
  ForgetFontMeasurements();
  EXPECT_NE(FontMeasuresGeneration(), beforeForgetting);
  FontHeightsOf(dc.Font());
  EXPECT_GT(FontMeasurementsTaken(), kept);
}

TEST(DeviceContext, ThinLevelAndUprightLinesInkThePixelsOfTheLinePointByPoint) {
  // Every thin solid line on an image inks what its pixels drawn one by one would, whatever
  // the raster operation, colour, clip region and whole-pixel offset of the painter.
  struct TLine {
    QPoint From, To;
  };
  const TLine lines[] = {{{2, 5}, {30, 5}},   {{30, 7}, {2, 7}},   {{4, 1}, {4, 35}},  {{6, 35}, {6, 1}},
                         {{-90000, 9}, {90000, 9}}, {{11, 90000}, {11, -90000}}, {{3, 3}, {29, 17}},
                         {{8, 8}, {8, 8}}};
  const TColorRef colours[] = {0x000000, 0xCC6633, 0x00FF00};
  const int rops[] = {R2_COPYPEN, R2_NOTXORPEN, R2_XORPEN, R2_NOT};
  const QPainter::CompositionMode modes[] = {QPainter::CompositionMode_SourceOver,
                                              QPainter::RasterOp_NotSourceXorDestination,
                                              QPainter::RasterOp_SourceXorDestination,
                                              QPainter::RasterOp_NotDestination};
  const quint32 styles[] = {PS_SOLID, PS_INSIDEFRAME};
  auto background = [] {
    QImage image = Canvas(40, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if ((x / 3 + y / 2) % 2) image.setPixel(x, y, 0xFF2080C0);
    return image;
  };
  for (const TLine& l : lines)
    for (const TColorRef colour : colours)
      for (int r = 0; r < 4; ++r)
        for (const int width : {0, 1})
          for (const bool clipped : {false, true})
            for (const int offset : {0, 2}) {
              const QRegion clip(QRect(0, 4, 25, 20));
              QImage drawn = background();
              {
                QPainter painter(&drawn);
                painter.translate(offset, offset);
                TPainterDC dc(painter);
                dc.SelectPen(CreatePenIndirect(styles[width], width, colour));
                dc.SetROP2(rops[r]);
                if (clipped) dc.SelectClipRegion(clip);
                dc.MoveTo(l.From.x(), l.From.y());
                dc.LineTo(l.To.x(), l.To.y());
              }
              QImage expected = background();
              {
                QPainter painter(&expected);
                painter.translate(offset, offset);
                painter.setCompositionMode(modes[r]);
                painter.setPen(QPen(ColorRefToQColor(colour), 0));
                if (clipped) painter.setClipRegion(clip);
                const QPoint cut(std::clamp(l.To.x(), -(1 << 24), 1 << 24), std::clamp(l.To.y(), -(1 << 24), 1 << 24));
                const QVector<QPoint> pixels = LinePixels(l.From, cut);
                if (!pixels.isEmpty()) painter.drawPoints(pixels.constData(), int(pixels.size()));
              }
              EXPECT_EQ(drawn, expected) << l.From.x() << "," << l.From.y() << " to " << l.To.x() << ","
                                         << l.To.y() << " colour " << colour << " rop " << rops[r] << " width "
                                         << width << (clipped ? " clipped" : "") << " offset " << offset;
            }
}

TEST(DeviceContext, CallsOneAfterAnotherInkWhatEachDrawnByAContextOfItsOwnInks) {
  // A run of drawing calls keeps the painter's state between them; whatever changed in
  // between (the context's pen, brush, background, text colour, raster operation or clip,
  // another drawing call, the painter itself) still reaches the next call. Each step draws
  // an ellipse, then the calls of every other kind in the same state.
  struct TState {
    TGdiPen Pen = CreatePenIndirect(PS_SOLID, 1, 0x0000CC);
    TGdiBrush Brush = CreateSolidBrushValue(0xCC8000);
    int BkMode = TRANSPARENT;
    TColorRef BkColor = 0xFFFFFF, TextColor = 0x000000;
    int Rop = R2_COPYPEN;
    std::optional<QRegion> Clip;
  };
  QImage pattern(8, 8, QImage::Format_Mono);
  pattern.fill(0);
  for (int i = 0; i < 8; ++i) pattern.setPixel(i, (i * 3) % 8, 1);
  const auto none = [](TState&) {};
  const auto nothing = [](TPainterDC&) {};
  const struct {
    const char* Name;
    std::function<void(TState&)> Change;
    std::function<void(TPainterDC&)> Between;
    QRect Box;
  } steps[] = {
      {"first", none, nothing, QRect(2, 2, 20, 14)},
      {"same state", none, nothing, QRect(10, 6, 20, 14)},
      {"pen colour", [](TState& s) { s.Pen.Color = 0x00AA00; }, nothing, QRect(24, 2, 14, 30)},
      {"wide pen", [](TState& s) { s.Pen = CreatePenIndirect(PS_SOLID, 3, 0x00AA00); }, nothing, QRect(4, 20, 30, 16)},
      {"no pen", [](TState& s) { s.Pen = CreatePenIndirect(PS_NULL, 0, 0); }, nothing, QRect(30, 30, 16, 16)},
      {"pen again", [](TState& s) { s.Pen = CreatePenIndirect(PS_SOLID, 1, 0x0000CC); }, nothing,
       QRect(40, 4, 18, 18)},
      {"hatched, opaque", [](TState& s) {
         s.Brush = CreateHatchBrushValue(HS_DIAGCROSS, 0x800080);
         s.BkMode = OPAQUE;
         s.BkColor = 0x80FFFF;
       }, nothing, QRect(44, 20, 18, 18)},
      {"background colour", [](TState& s) { s.BkColor = 0xFF80FF; }, nothing, QRect(50, 30, 12, 26)},
      {"transparent", [](TState& s) { s.BkMode = TRANSPARENT; }, nothing, QRect(2, 40, 22, 20)},
      {"pattern", [&](TState& s) { s.Brush = CreatePatternBrushValue(pattern); }, nothing, QRect(14, 44, 24, 18)},
      {"text colour of the pattern", [](TState& s) { s.TextColor = 0x0080FF; }, nothing, QRect(20, 46, 24, 16)},
      {"hollow", [](TState& s) { s.Brush = CreateHollowBrushValue(); }, nothing, QRect(6, 6, 50, 50)},
      {"solid after a fill", [](TState& s) { s.Brush = CreateSolidBrushValue(0x40C040); },
       [](TPainterDC& dc) { dc.FillRect(30, 2, 40, 12, CreateSolidBrushValue(0x202020)); }, QRect(28, 0, 14, 14)},
      {"after a rectangle without pen", none,
       [](TPainterDC& dc) {
         const TGdiPen old = dc.SelectPen(CreatePenIndirect(PS_NULL, 0, 0));
         dc.Rectangle(0, 50, 12, 60);
         dc.SelectPen(old);
       },
       QRect(2, 48, 12, 12)},
      {"after a line", none,
       [](TPainterDC& dc) {
         dc.MoveTo(0, 30);
         dc.LineTo(60, 34);
       },
       QRect(20, 24, 20, 12)},
      {"after the painter changed", none,
       [](TPainterDC& dc) {
         dc.Painter().setPen(Qt::NoPen);
         dc.Painter().setBrush(Qt::red);
         dc.Painter().setClipRect(QRect(0, 0, 5, 5));
       },
       QRect(36, 36, 20, 20)},
      {"not xor", [](TState& s) { s.Rop = R2_NOTXORPEN; }, nothing, QRect(8, 8, 30, 30)},
      {"not xor again", none, nothing, QRect(12, 12, 30, 30)},
      {"clipped", [](TState& s) { s.Clip = QRegion(QRect(10, 10, 30, 20)); }, nothing, QRect(4, 4, 50, 40)},
      {"clip moved", [](TState& s) { s.Clip = QRegion(QRect(20, 30, 30, 20)) + QRegion(QRect(0, 0, 8, 8)); }, nothing,
       QRect(0, 0, 56, 56)},
      {"copy, unclipped", [](TState& s) {
         s.Clip.reset();
         s.Rop = R2_COPYPEN;
       }, nothing, QRect(40, 40, 20, 20)},
  };
  const auto select = [](TDeviceContext& dc, const TState& s) {
    dc.SelectPen(s.Pen);
    dc.SelectBrush(s.Brush);
    dc.SetBkMode(s.BkMode);
    dc.SetBkColor(s.BkColor);
    dc.SetTextColor(s.TextColor);
    dc.SetROP2(s.Rop);
    dc.SelectClipRegion(s.Clip);
  };
  // The calls of a step: an ellipse in its box, then each other kind in a box moved by a few
  // pixels (two ellipses, a rectangle, a fill, a polygon, a polyline, a line, an arc, a pie,
  // a rounded rectangle, a text), each in the state of the step.
  using TCall = std::function<void(TDeviceContext&, const QRect&)>;
  const std::vector<TCall> calls = {
      [](TDeviceContext& dc, const QRect& r) { dc.Ellipse(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); },
      [](TDeviceContext& dc, const QRect& r) {
        dc.Ellipse(r.left() + 3, r.top() + 2, r.left() + r.width() - 1, r.top() + r.height());
      },
      [](TDeviceContext& dc, const QRect& r) { dc.Rectangle(r.left() + 1, r.top() + 1, r.right(), r.bottom()); },
      [](TDeviceContext& dc, const QRect& r) {
        dc.FillRect(r.left() + 4, r.top() + 4, r.left() + 9, r.top() + 7, CreateSolidBrushValue(0x3060F0));
      },
      [](TDeviceContext& dc, const QRect& r) {
        dc.Polygon(QPolygon({r.topLeft() + QPoint(2, 5), r.topRight(), r.bottomLeft() + QPoint(5, -2)}));
      },
      [](TDeviceContext& dc, const QRect& r) {
        dc.Polyline(QPolygon({r.topLeft(), r.center(), r.topRight() + QPoint(0, 3), r.bottomRight()}));
      },
      [](TDeviceContext& dc, const QRect& r) {
        dc.MoveTo(r.left(), r.bottom());
        dc.LineTo(r.right() - 2, r.top() + 1);
        dc.LineTo(r.right() - 2, r.bottom() - 1);
      },
      [](TDeviceContext& dc, const QRect& r) {
        dc.Arc(r.left(), r.top(), r.right(), r.bottom(), r.right(), r.top(), r.left(), r.bottom());
      },
      [](TDeviceContext& dc, const QRect& r) {
        dc.Pie(r.left() + 2, r.top(), r.right(), r.bottom() - 2, r.left(), r.top(), r.right(), r.bottom());
      },
      [](TDeviceContext& dc, const QRect& r) { dc.RoundRect(r.left(), r.top() + 2, r.right(), r.bottom(), 6, 6); },
      [](TDeviceContext& dc, const QRect& r) { dc.TextOut(r.left(), r.top(), QStringLiteral("Ag")); },
  };
  // A run draws the chosen calls at every step: each kind alone (the same kind meets itself
  // from step to step), then all of them in turn.
  // Draws the run's steps into Picture by one context, up to and including Last (all when none).
  const auto drawSteps = [&](QImage& Picture, const std::vector<size_t>& kinds, const void* Last) {
    TPainterDC dc(Picture);
    TState s;
    for (const auto& step : steps) {
      step.Change(s);
      select(dc, s);
      step.Between(dc);
      for (size_t c : kinds) calls[c](dc, step.Box);
      if (&step == Last) break;
    }
  };
  const auto run = [&](const std::vector<size_t>& kinds) {
    QImage drawn = Canvas(64, 64), expected = Canvas(64, 64);
    drawSteps(drawn, kinds, nullptr);
    // Each call drawn by a context of its own, in the state of its step.
    TState s;
    for (const auto& step : steps) {
      SCOPED_TRACE(step.Name);
      step.Change(s);
      for (size_t i = 0; i < kinds.size(); ++i) {
        TPainterDC dc(expected);
        select(dc, s);
        if (i == 0) step.Between(dc);
        calls[kinds[i]](dc, step.Box);
      }
      // The run so far, for the step where the pictures first differ.
      QImage upTo = Canvas(64, 64);
      drawSteps(upTo, kinds, &step);
      EXPECT_TRUE(upTo == expected) << "the run up to this step";
    }
    EXPECT_TRUE(drawn == expected) << "the whole run";
    return InkedCount(drawn);
  };
  std::vector<size_t> all;
  for (size_t c = 0; c < calls.size(); ++c) {
    SCOPED_TRACE("call " + std::to_string(c) + " alone");
    EXPECT_GT(run({c}), 20) << "the call is drawn";
    all.push_back(c);
  }
  SCOPED_TRACE("every call in turn");
  EXPECT_GT(run(all), 1000) << "the calls are drawn";
}

// A polyline inks what its segments drawn one by one with MoveTo and LineTo ink, whatever the
// shape drawn before it set on the painter, also when its first points repeat, under any
// transform of the painter, and when it crosses itself many times (each crossing inked twice
// under an exclusive-or pen).
TEST(DeviceContext, APolylineInksWhatItsSegmentsInk) {
  const QPolygon zigzag({QPoint(3, 3), QPoint(3, 3), QPoint(30, 3), QPoint(30, 3), QPoint(10, 25), QPoint(34, 36),
                         QPoint(34, 8), QPoint(3, 30)});
  // Back and forth over the canvas: far more pixels than are drawn together at once, every
  // pixel on the way met again and again, level and upright pieces in between.
  QPolygon scribble;
  for (int i = 0; i < 700; ++i) {
    scribble << QPoint(2 + i % 7, 2 + (i * 5) % 31) << QPoint(37 - i % 5, 36 - (i * 3) % 29);
    if (i % 50 == 0) scribble << QPoint(37 - i % 5, 4) << QPoint(6, 4);
  }
  // Back over its own pixels within a few steps: each pixel is inked once a segment.
  const QPolygon backAndForth({QPoint(5, 5), QPoint(12, 9), QPoint(5, 5), QPoint(9, 5), QPoint(5, 5), QPoint(5, 14),
                               QPoint(5, 8), QPoint(20, 30), QPoint(12, 18)});
  // Shallow and steep lines, whose pixels go on along a row or a column for many steps, and
  // short level pieces that carry on one row: long runs of pixels in the pixels of a polyline.
  const QPolygon runs({QPoint(2, 3), QPoint(37, 6), QPoint(33, 9), QPoint(4, 12), QPoint(6, 36), QPoint(9, 14),
                       QPoint(11, 14), QPoint(13, 14), QPoint(15, 14), QPoint(16, 15), QPoint(36, 15), QPoint(36, 17),
                       QPoint(37, 36), QPoint(36, 16)});
  struct Case {
    const char* Name;
    quint32 Style;
    qint32 Width;
    int Rop;
    const char* Clip;  // "" or a rectangle the clip region is set to
    QTransform Transform;
    const QPolygon* Points;
  } cases[] = {{"thin solid", PS_SOLID, 1, R2_COPYPEN, "", {}, &zigzag},
               {"thin dotted", PS_DOT, 1, R2_COPYPEN, "", {}, &zigzag},
               {"wide solid", PS_SOLID, 5, R2_COPYPEN, "", {}, &zigzag},
               {"thin xor", PS_SOLID, 1, R2_XORPEN, "", {}, &zigzag},
               {"clipped", PS_SOLID, 1, R2_COPYPEN, "5 5 25 25", {}, &zigzag},
               {"moved by whole pixels", PS_SOLID, 1, R2_XORPEN, "", QTransform::fromTranslate(2, -3), &zigzag},
               {"moved by half a pixel", PS_SOLID, 1, R2_XORPEN, "", QTransform::fromTranslate(0.5, 0.5), &zigzag},
               {"scaled", PS_SOLID, 0, R2_XORPEN, "", QTransform::fromScale(1.5, 1.5), &zigzag},
               {"scribbled", PS_SOLID, 1, R2_COPYPEN, "", {}, &scribble},
               {"scribbled xor", PS_SOLID, 0, R2_XORPEN, "", {}, &scribble},
               {"scribbled not xor clipped", PS_INSIDEFRAME, 1, R2_NOTXORPEN, "5 5 25 25", {}, &scribble},
               {"back and forth xor", PS_SOLID, 1, R2_XORPEN, "", {}, &backAndForth},
               {"back and forth not xor", PS_SOLID, 0, R2_NOTXORPEN, "", {}, &backAndForth},
               {"runs", PS_SOLID, 1, R2_COPYPEN, "", {}, &runs},
               {"runs xor", PS_SOLID, 1, R2_XORPEN, "", {}, &runs},
               {"runs xor clipped and moved", PS_SOLID, 0, R2_XORPEN, "5 5 25 25", QTransform::fromTranslate(-1, 2), &runs}};
  for (const Case& c : cases) {
    QImage polyline = Canvas(), segments = Canvas();
    const QPolygon& points = *c.Points;
    for (QImage* image : {&polyline, &segments}) {
      QPainter painter(image);
      painter.setTransform(c.Transform);
      TPainterDC dc(painter);
      // A filled shape first, with another pen, brush and drawing mode.
      dc.SelectPen(CreatePenIndirect(PS_SOLID, 3, RGBColor(200, 0, 0)));
      dc.SelectBrush(CreateSolidBrushValue(RGBColor(0, 0, 200)));
      dc.Rectangle(20, 20, 38, 38);
      dc.SelectPen(CreatePenIndirect(c.Style, c.Width, RGBColor(0, 120, 0)));
      dc.SetROP2(c.Rop);
      if (*c.Clip) {
        const QStringList r = QString::fromLatin1(c.Clip).split(u' ');
        dc.SelectClipRegion(QRegion(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()));
      }
      if (image == &polyline) {
        dc.Polyline(points);
      } else {
        dc.MoveTo(points[0].x(), points[0].y());
        for (qsizetype i = 1; i < points.size(); ++i) dc.LineTo(points[i].x(), points[i].y());
      }
    }
    EXPECT_EQ(polyline, segments) << c.Name;
    EXPECT_GT(InkedCount(polyline), 60) << c.Name;
  }
}

namespace {
// The content of the one page of a PDF written by QPdfWriter, inflated: its path operators,
// one a line ("3 3 m; 30 3 l; S").
std::string PdfPageOperators(const QByteArray& Pdf) {
  QByteArray page;
  for (qsizetype at = Pdf.indexOf("stream\n"); at >= 0; at = Pdf.indexOf("stream\n", at + 1)) {
    const qsizetype from = at + 7, to = Pdf.indexOf("endstream", from);
    if (to < 0) break;
    // qUncompress takes the zlib data behind a four-byte size (a first guess; it grows).
    QByteArray z("\x00\x01\x00\x00", 4);
    z += Pdf.mid(from, to - from);
    const QByteArray content = qUncompress(z);
    if (content.contains(" m\n")) page = content;
  }
  QByteArrayList ops;
  for (const QByteArray& line : page.split('\n'))
    if (line.endsWith(" m") || line.endsWith(" l") || line == "S") ops << line;
  return ops.join("; ").toStdString();
}

QByteArray PdfOfPolyline(const TGdiPen& Pen, const QPolygon& Points) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(96);
    TPainterDC dc(writer);
    dc.SetBkMode(TRANSPARENT);  // an opaque background would stroke the gaps of a dash pattern first
    dc.SelectPen(Pen);
    dc.Polyline(Points);
  }
  return buffer.data();
}
}  // namespace

TEST(DeviceContext, APolylineIntoAPdfStrokesWhatItsSegmentsStroke) {
  // Repeated points draw nothing; the first segment that draws starts later.
  const QPolygon zigzag({QPoint(3, 3), QPoint(3, 3), QPoint(30, 3), QPoint(30, 3), QPoint(10, 25), QPoint(34, 36)});
  const std::string path = "3 3 m; 30 3 l; 10 25 l; 34 36 l; S";
  const std::string segments = "3 3 m; 30 3 l; S; 30 3 m; 10 25 l; S; 10 25 m; 34 36 l; S";
  struct Case {
    const char* Name;
    TGdiPen Pen;
    std::string Expected;
  } cases[] = {
      // Round caps and joins: the chain as one path inks what its segments do.
      {"thin solid", CreatePenIndirect(PS_SOLID, 1, RGBColor(0, 120, 0)), path},
      {"wide solid", CreatePenIndirect(PS_SOLID, 5, RGBColor(0, 120, 0)), path},
      {"inside frame", CreatePenIndirect(PS_INSIDEFRAME, 0, RGBColor(0, 120, 0)), path},
      // A dash pattern starts again with each segment, and its dashes have flat caps.
      {"thin dotted", CreatePenIndirect(PS_DOT, 1, RGBColor(0, 120, 0)), segments},
  };
  for (const Case& c : cases) EXPECT_EQ(PdfPageOperators(PdfOfPolyline(c.Pen, zigzag)), c.Expected) << c.Name;
  EXPECT_EQ(PdfPageOperators(PdfOfPolyline(CreatePenIndirect(PS_SOLID, 1, 0), QPolygon({QPoint(4, 4), QPoint(4, 4)}))),
            "")
      << "a polyline of one repeated point draws nothing";
  // A point straight between its neighbours on a level or upright line is left out; a turn
  // back, a point on a slanted line and the pieces of a dash pattern stay.
  const QPolygon straight({QPoint(3, 3), QPoint(10, 3), QPoint(14, 3), QPoint(20, 3), QPoint(20, 10), QPoint(20, 30),
                           QPoint(20, 20), QPoint(25, 25), QPoint(30, 30), QPoint(12, 30), QPoint(16, 30),
                           QPoint(19, 35)});
  EXPECT_EQ(PdfPageOperators(PdfOfPolyline(CreatePenIndirect(PS_SOLID, 1, 0), straight)),
            "3 3 m; 20 3 l; 20 30 l; 20 20 l; 25 25 l; 30 30 l; 12 30 l; 16 30 l; 19 35 l; S");
  EXPECT_EQ(PdfPageOperators(PdfOfPolyline(CreatePenIndirect(PS_DOT, 1, 0), QPolygon({QPoint(3, 3), QPoint(10, 3),
                                                                                     QPoint(20, 3)}))),
            "3 3 m; 10 3 l; S; 10 3 m; 20 3 l; S");
}

TEST(DeviceContext, APolygonIntoAPdfLeavesOutPointsStraightBetweenTheirNeighbours) {
  const QPolygon shape({QPoint(3, 3), QPoint(10, 3), QPoint(20, 3), QPoint(20, 12), QPoint(20, 30), QPoint(11, 21),
                        QPoint(7, 17), QPoint(3, 30), QPoint(3, 20)});
  const auto operators = [&](const TGdiPen& Pen) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter writer(&buffer);
      writer.setResolution(96);
      TPainterDC dc(writer);
      dc.SelectPen(Pen);
      dc.SelectBrush(CreateSolidBrushValue(RGBColor(0, 0, 200)));
      dc.Polygon(shape);
    }
    return PdfPageOperators(buffer.data());
  };
  // The last point closes the outline back to the first: it stays, straight or not.
  const std::string fewer = "3 3 m; 20 3 l; 20 30 l; 11 21 l; 7 17 l; 3 30 l; 3 20 l; 3 3 l";
  const std::string all = "3 3 m; 10 3 l; 20 3 l; 20 12 l; 20 30 l; 11 21 l; 7 17 l; 3 30 l; 3 20 l; 3 3 l";
  EXPECT_EQ(operators(CreatePenIndirect(PS_NULL, 0, 0)), fewer) << "no pen";
  EXPECT_EQ(operators(CreatePenIndirect(PS_SOLID, 3, RGBColor(200, 0, 0))), fewer) << "round joins";
  // The area of a dashed outline is filled first, with every point.
  EXPECT_EQ(operators(CreatePenIndirect(PS_DOT, 1, RGBColor(200, 0, 0))).substr(0, all.size() + 1), all + ";")
      << "a dash pattern";
}

// A shape in the opaque background mode inks what Qt's opaque mode inks with the same pen,
// brush and raster operation: where neither the pen nor the brush has gaps the context draws
// in the transparent mode, which must change no pixel; dashed pens and hatches keep the
// background in their gaps. The painter is handed on in the context's own mode.
TEST(DeviceContext, ShapesInTheOpaqueModeInkWhatQtsOpaqueModeInks) {
  const TColorRef back = 0x00C000;
  const std::vector<std::pair<const char*, TGdiPen>> pens = {
      {"thin solid", CreatePenIndirect(PS_SOLID, 0, 0x0000CC)},
      {"one-pixel solid", CreatePenIndirect(PS_SOLID, 1, 0x0000CC)},
      {"wide solid", CreatePenIndirect(PS_SOLID, 3, 0x0000CC)},
      {"inside frame", CreatePenIndirect(PS_INSIDEFRAME, 2, 0x0000CC)},
      {"geometric", ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 2, 0x0000CC, {})},
      {"none", CreatePenIndirect(PS_NULL, 0, 0)},
      {"thin dashes", CreatePenIndirect(PS_DASH, 0, 0x0000CC)},
      {"user dashes", ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, 0x0000CC, {4, 3})},
  };
  const std::vector<std::pair<const char*, TGdiBrush>> brushes = {
      {"solid", CreateSolidBrushValue(0x8080FF)},
      {"hollow", CreateHollowBrushValue()},
      {"hatched", CreateHatchBrushValue(HS_DIAGCROSS, 0x800080)},
  };
  const std::vector<std::pair<int, QPainter::CompositionMode>> rops = {
      {R2_COPYPEN, QPainter::CompositionMode_SourceOver},
      {R2_XORPEN, QPainter::RasterOp_SourceXorDestination},
      {R2_NOTXORPEN, QPainter::RasterOp_NotSourceXorDestination},
  };
  const QBrush qtBrushes[] = {QBrush(ColorRefToQColor(0x8080FF)), QBrush(Qt::NoBrush),
                              QBrush(ColorRefToQColor(0x800080), Qt::DiagCrossPattern)};
  const QPolygon triangle({QPoint(4, 30), QPoint(20, 3), QPoint(36, 34)});
  // Each shape by the context and as the context hands it to Qt.
  const struct {
    const char* Name;
    std::function<void(TDeviceContext&)> ByContext;
    std::function<void(QPainter&)> ByQt;
  } shapes[] = {
      {"ellipse", [](TDeviceContext& dc) { dc.Ellipse(3, 4, 35, 30); },
       [](QPainter& p) { p.drawEllipse(QRect(3, 4, 31, 25)); }},
      {"rectangle", [](TDeviceContext& dc) { dc.Rectangle(5, 3, 33, 36); },
       [](QPainter& p) {
         if (p.pen().style() == Qt::NoPen)
           p.fillRect(QRect(5, 3, 27, 32), p.brush());
         else
           p.drawRect(QRect(5, 3, 27, 32));
       }},
      {"rounded rectangle", [](TDeviceContext& dc) { dc.RoundRect(2, 6, 37, 33, 12, 10); },
       [](QPainter& p) { p.drawRoundedRect(QRect(2, 6, 34, 26), 6, 5, Qt::AbsoluteSize); }},
      {"polygon", [&](TDeviceContext& dc) { dc.Polygon(triangle); },
       [&](QPainter& p) { p.drawPolygon(triangle, Qt::OddEvenFill); }},
      {"line", [](TDeviceContext& dc) {
         dc.MoveTo(2, 3);
         dc.LineTo(37, 31);
       },
       [](QPainter& p) {
         if (p.pen().style() == Qt::NoPen) return;  // a line without pen is not drawn
         if (p.pen().widthF() > 1 || p.pen().style() != Qt::SolidLine) {
           const QVector<QPoint> pixels = LinePixels(QPoint(2, 3), QPoint(37, 31));
           p.drawLine(QPoint(2, 3), p.pen().widthF() > 1 ? QPoint(37, 31) : pixels.last());
         } else {
           const QVector<QPoint> pixels = LinePixels(QPoint(2, 3), QPoint(37, 31));
           p.drawPoints(pixels.constData(), int(pixels.size()));
         }
       }},
  };
  int differentFromTransparent = 0;
  for (const auto& [penName, pen] : pens)
    for (size_t b = 0; b < brushes.size(); ++b)
      for (const auto& [rop, mode] : rops)
        for (const auto& shape : shapes) {
          SCOPED_TRACE(std::string(shape.Name) + ", " + penName + " pen, " + brushes[b].first + " brush, rop " +
                       std::to_string(rop));
          QImage drawn = Canvas(), expected = Canvas(), transparent = Canvas();
          drawn.fill(0xFFE0E0E0);
          expected.fill(0xFFE0E0E0);
          transparent.fill(0xFFE0E0E0);
          {
            TPainterDC dc(drawn);
            dc.SelectPen(pen);
            dc.SelectBrush(brushes[b].second);
            dc.SetBkMode(OPAQUE);
            dc.SetBkColor(back);
            dc.SetROP2(rop);
            shape.ByContext(dc);
            // The painter comes back in the opaque mode, whatever the shape was drawn in (a
            // line without a pen sets nothing).
            if (!pen.IsNull() || std::string(shape.Name) != "line") {
              EXPECT_EQ(dc.Painter().backgroundMode(), Qt::OpaqueMode);
            }
          }
          for (QImage* image : {&expected, &transparent}) {
            QPainter p(image);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(ToQPen(pen));
            p.setBrush(qtBrushes[b]);
            p.setBackgroundMode(image == &expected ? Qt::OpaqueMode : Qt::TransparentMode);
            p.setBackground(QBrush(ColorRefToQColor(back)));
            p.setCompositionMode(mode);
            shape.ByQt(p);
          }
          EXPECT_TRUE(drawn == expected);
          if (!(expected == transparent)) ++differentFromTransparent;
        }
  EXPECT_GT(differentFromTransparent, 0) << "the table has shapes whose background shows";
}

// Ellipses of a thin solid pen (or none) and a solid brush (or none) in the opaque mode are
// copied from a picture made once per size and look: at every size up to 40 pixels, at places
// all over a page (also partly outside it and inside a clip), they ink what Qt inks drawing
// each of them.
namespace {
// Qt's own drawing of what a context draws with Pen and Brush in the opaque mode.
void SetQtLook(QPainter& P, const TGdiPen& Pen, const TGdiBrush& Brush) {
  P.setRenderHint(QPainter::Antialiasing, false);
  P.setPen(ToQPen(Pen));
  P.setBrush(Brush.IsHollow() ? QBrush(Qt::NoBrush) : QBrush(ColorRefToQColor(Brush.Color)));
  P.setBackgroundMode(Qt::OpaqueMode);
}
}  // namespace

TEST(DeviceContext, StampedEllipsesInkWhatEachDrawnEllipseInks) {
  const int side = 700;
  const struct {
    const char* Name;
    TGdiPen Pen;
    TGdiBrush Brush;
    std::optional<QRegion> Clip;
  } looks[] = {
      {"thin pen, hollow", CreatePenIndirect(PS_SOLID, 0, 0x0000CC), CreateHollowBrushValue(), std::nullopt},
      {"one-pixel pen, white", CreatePenIndirect(PS_SOLID, 1, 0x000000), CreateSolidBrushValue(0xFFFFFF),
       std::nullopt},
      {"no pen, coloured", CreatePenIndirect(PS_NULL, 0, 0), CreateSolidBrushValue(0x40C0F0), std::nullopt},
      {"inside frame, clipped", CreatePenIndirect(PS_INSIDEFRAME, 1, 0x008000), CreateSolidBrushValue(0x8080FF),
       QRegion(QRect(30, 40, 400, 300)) + QRegion(QRect(500, 500, 90, 160))},
  };
  for (const auto& look : looks) {
    SCOPED_TRACE(look.Name);
    QImage drawn(side, side, QImage::Format_RGB32), expected(side, side, QImage::Format_RGB32);
    drawn.fill(0xFFE8E8E8);
    expected.fill(0xFFE8E8E8);
    TPainterDC dc(drawn);
    dc.SelectPen(look.Pen);
    dc.SelectBrush(look.Brush);
    dc.SelectClipRegion(look.Clip);
    QPainter p(&expected);
    SetQtLook(p, look.Pen, look.Brush);
    if (look.Clip) p.setClipRegion(*look.Clip);
    int placed = 0;
    for (int w = 1; w <= 42; ++w)
      for (int h = 1; h <= 42; h += (w % 3) + 1) {
        // Two places of each size, spread over the page, some across its edges.
        for (int k = 0; k < 2; ++k) {
          const int x = (w * 151 + h * 37 + k * 331) % (side + 40) - 20;
          const int y = (h * 173 + w * 59 + k * 257) % (side + 40) - 20;
          dc.Ellipse(x, y, x + w, y + h);
          p.drawEllipse(QRect(x, y, w - 1, h - 1));
          ++placed;
        }
      }
    p.end();
    EXPECT_GT(placed, 1000);
    EXPECT_TRUE(dc.Painter().device() == &drawn);
    EXPECT_TRUE(drawn == expected) << "pixels differ: " << [&] {
      std::string n;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
          if (drawn.pixel(x, y) != expected.pixel(x, y)) n += std::to_string(x) + "," + std::to_string(y) + " ";
      return n;
    }();
  }
}

TEST(DeviceContext, EllipsePicturesKeptFromOneContextToTheNextInkWhatDrawingThereInks) {
  // Contexts one after another on the same thread, on pictures of different formats and with
  // looks that differ only in a colour: each ellipse inks what Qt's own ellipse inks there.
  const struct {
    QImage::Format Format;
    TGdiPen Pen;
    TGdiBrush Brush;
  } rounds[] = {
      {QImage::Format_RGB32, CreatePenIndirect(PS_SOLID, 0, 0x000000), CreateSolidBrushValue(0xFFFFFF)},
      {QImage::Format_RGB32, CreatePenIndirect(PS_SOLID, 0, 0x000000), CreateSolidBrushValue(0x2040F0)},
      {QImage::Format_ARGB32_Premultiplied, CreatePenIndirect(PS_SOLID, 1, 0x000000), CreateSolidBrushValue(0x2040F0)},
      {QImage::Format_RGB32, CreatePenIndirect(PS_SOLID, 1, 0x00A000), CreateSolidBrushValue(0x2040F0)},
      {QImage::Format_RGB16, CreatePenIndirect(PS_SOLID, 1, 0x00A000), CreateHollowBrushValue()},
  };
  for (const auto& round : rounds) {
    SCOPED_TRACE(int(&round - rounds));
    QImage drawn(200, 200, round.Format), expected(200, 200, round.Format);
    drawn.fill(QColor(0xE8, 0xE8, 0xE8));
    expected.fill(QColor(0xE8, 0xE8, 0xE8));
    {
      TPainterDC dc(drawn);
      dc.SelectPen(round.Pen);
      dc.SelectBrush(round.Brush);
      QPainter p(&expected);
      SetQtLook(p, round.Pen, round.Brush);
      for (int w = 3; w <= 30; w += 3)
        for (int h = 2; h <= 30; h += 4) {
          const int x = (w * 37 + h * 11) % 160 + 5, y = (h * 29 + w * 7) % 160 + 5;
          dc.Ellipse(x, y, x + w, y + h);
          p.drawEllipse(QRect(x, y, w - 1, h - 1));
        }
    }
    EXPECT_TRUE(drawn == expected);
  }
}

TEST(DeviceContext, ThinLinesOfEverySlopeInkTheirLinePixelsOnEveryPictureFormat) {
  // Lines from one place to every pixel of a ring around it (every slope, each octant and the
  // level, upright and diagonal lines between them), some reaching beyond the picture's edges,
  // drawn alone and as a polyline, by whole-pixel moves and through a clip: the inked pixels
  // are those of LinePixels, drawn as points by Qt in the pen's colour.
  const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                    QImage::Format_RGB16};
  const QPoint from(21, 24);
  std::vector<QPoint> targets;
  for (const int r : {1, 2, 17, 40})
    for (int k = -r; k <= r; ++k)
      for (const QPoint d : {QPoint(k, -r), QPoint(k, r), QPoint(-r, k), QPoint(r, k)}) targets.push_back(from + d);
  const QRegion clip(QRect(6, 9, 30, 27));
  auto canvas = [](QImage::Format F) {
    QImage image(48, 52, F);
    image.fill(QColor(0xD0, 0xE0, 0xF0));
    return image;
  };
  int compared = 0;
  for (const QImage::Format format : formats)
    for (const QPoint offset : {QPoint(0, 0), QPoint(3, -2)})
      for (const bool clipped : {false, true})
        for (const bool asPolyline : {false, true})
          for (const QPoint& to : targets) {
            const TColorRef colour = asPolyline ? 0x2040C0 : 0x000000;
            // The polyline goes on to a third point: its first segment's end is the second's start.
            const QPoint after = to + QPoint(5, 2);
            QImage drawn = canvas(format), expected = canvas(format);
            {
              QPainter painter(&drawn);
              painter.translate(offset);
              TPainterDC dc(painter);
              dc.SelectPen(CreatePenIndirect(PS_SOLID, 1, colour));
              if (clipped) dc.SelectClipRegion(clip);
              if (asPolyline) {
                dc.Polyline(QPolygon({from, to, after}));
              } else {
                dc.MoveTo(from.x(), from.y());
                dc.LineTo(to.x(), to.y());
              }
            }
            {
              QPainter painter(&expected);
              painter.translate(offset);
              painter.setPen(QPen(ColorRefToQColor(colour), 0));
              if (clipped) painter.setClipRegion(clip);
              QVector<QPoint> pixels = LinePixels(from, to);
              if (asPolyline) pixels += LinePixels(to, after);
              painter.drawPoints(pixels.constData(), int(pixels.size()));
            }
            ++compared;
            if (drawn != expected) {
              ADD_FAILURE() << "format " << int(format) << " offset " << offset.x() << "," << offset.y()
                            << (clipped ? " clipped" : "") << (asPolyline ? " polyline" : " line") << " to " << to.x()
                            << "," << to.y();
              return;
            }
          }
  EXPECT_GT(compared, 4000);
}
