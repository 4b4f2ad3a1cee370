// The clear-text CGM of a symbol's arcs, chords and pies against the drawn symbol: the arc
// that ARCCTR describes (counter-clockwise from the start vector to the end vector) must lie
// on the ink of the symbol as the symbol drawer paints it, and the rest of the circle must
// stay blank; a chord's and a pie's lines meet the arc's ends.
#include <gtest/gtest.h>

#include <QPainter>
#include <QtMath>

#include "ReferencePictureSupport.h"
#include "SymbolDrawTestSupport.h"
#include "graphics/primitives/TG_SymbolDraw.h"
#include "support/TestPictureFolder.h"

namespace {

// Symbols of the library "TARC": each command on a circle of radius 40 about (50, 50), the
// radial points P3 and P4 on the circle (y grows downwards in symbol coordinates).
QStringList ArcSymbolLines() {
  return {QStringLiteral("[QuarterNE#1]"),      QStringLiteral("Arc=10,10,90,90,90,50,50,10"),
          QStringLiteral("[ThreeQuarters#2]"),  QStringLiteral("Arc=10,10,90,90,50,10,90,50"),
          QStringLiteral("[QuarterSW#3]"),      QStringLiteral("Arc=10,10,90,90,10,50,50,90"),
          QStringLiteral("[EighthChord#4]"),    QStringLiteral("Chord=10,10,90,90,90,50,78,22"),
          QStringLiteral("[PieWestToSouth#5]"), QStringLiteral("Pie=10,10,90,90,10,50,50,90"),
          QStringLiteral("[HalfTop#6]"),        QStringLiteral("Arc=10,10,90,90,90,50,10,50")};
}

struct TArcCtr {
  double cx = 0, cy = 0, sx = 0, sy = 0, ex = 0, ey = 0, r = 0;
};

// The numbers of the first ARCCTR line; false when there is none.
bool FirstArcCtr(const QStringList& Lines, TArcCtr& A) {
  for (const QString& line : Lines) {
    if (!line.startsWith(QLatin1String("ARCCTR "))) continue;
    QString body = line.mid(7);
    body.chop(1);  // ";"
    const QStringList n = body.split(QLatin1Char(' '));
    if (n.size() != 7) return false;
    A = {n[0].toDouble(), n[1].toDouble(), n[2].toDouble(), n[3].toDouble(),
         n[4].toDouble(), n[5].toDouble(), n[6].toDouble()};
    return true;
  }
  return false;
}

// The LINE segments of the CGM lines.
QList<QLineF> CgmLines(const QStringList& Lines) {
  QList<QLineF> result;
  for (const QString& line : Lines) {
    if (!line.startsWith(QLatin1String("LINE "))) continue;
    QString body = line.mid(5);
    body.chop(1);
    const QStringList n = body.split(QLatin1Char(' '));
    if (n.size() == 4)
      result << QLineF(n[0].toDouble(), n[1].toDouble(), n[2].toDouble(), n[3].toDouble());
  }
  return result;
}

constexpr int kBox = 200;  // pixels of the drawn symbol's 100 x 100 box

// A CGM point (x, y up, -10000 .. 10000) as a pixel of the drawn picture.
QPointF CgmToPixel(double X, double Y) {
  return {(X + 10000.0) / 20000.0 * kBox, (10000.0 - Y) / 20000.0 * kBox};
}

// Ink within 2 pixels of P.
bool InkNear(const QImage& Image, QPointF P) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const int x = int(std::lround(P.x())) + dx, y = int(std::lround(P.y())) + dy;
      if (Image.rect().contains(x, y) && Image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    }
  return false;
}

class SymbolArcCgm : public SymbolDrawTest {
 protected:
  void SetUp() override {
    SymbolDrawTest::SetUp();
    FLib = TGClass_SymbolLib::CreateRoot();
    int line = 0;
    FLib->CreateFromASCII(ArcSymbolLines(), QString(), line);
    TQuarloPtr<TGClass_SymbolLib> registered = TGClass_SymbolLib::CreateRoot();
    line = 0;
    registered->CreateFromASCII(ArcSymbolLines(), QString(), line);
    SymbolRegistry()->RefreshSymbolLib(QStringLiteral("TARC"), std::move(registered));
  }

  QImage Drawn(quint16 Number) const {
    QImage image = BlankPage(QSize(kBox, kBox));
    TPainterDC dc(image);
    TQuarloPtr<TGClass_GraphicSymbol> s = Symbol(QStringLiteral("TARC"), Number);
    DrawSymbolToWorld(&dc, nullptr, s.get(), TWO_System::CreatePage(kBox, kBox), 0, 0, 0, kBox, kBox);
    return image;
  }

  TQuarloPtr<TGClass_SymbolLib> FLib;
};

}  // namespace

TEST_F(SymbolArcCgm, ArcsRunFromTheStartPointToTheEndPointAsDrawn) {
  struct Case {
    quint16 number;
    const char* name;
    double sweep;  // degrees, counter-clockwise on the page
    bool chord, pie;
  };
  const Case cases[] = {
      {1, "QuarterNE", 90, false, false},  {2, "ThreeQuarters", 270, false, false},
      {3, "QuarterSW", 90, false, false},  {4, "EighthChord", 45, true, false},
      {5, "PieWestToSouth", 90, false, true}, {6, "HalfTop", 180, false, false},
  };
  QImage sheet(6 * (kBox + 10), kBox, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter sheetPainter(&sheet);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGClass_BasicSymbol* symbol = FLib->GetSymbolByNumber(qint16(c.number));
    ASSERT_NE(symbol, nullptr);
    QStringList lines;
    symbol->CreateCGM(lines);
    TArcCtr a;
    ASSERT_TRUE(FirstArcCtr(lines, a)) << lines.join(u'\n').toStdString();
    EXPECT_EQ(a.r, 8000);
    const double start = qRadiansToDegrees(std::atan2(a.sy, a.sx));
    double sweep = qRadiansToDegrees(std::atan2(a.ey, a.ex)) - start;
    while (sweep <= 0) sweep += 360;
    EXPECT_NEAR(sweep, c.sweep, 1.0) << "counter-clockwise from start to end vector";

    const QImage drawn = Drawn(c.number);
    QImage overlay = drawn;
    QPainter p(&overlay);
    p.setPen(QPen(Qt::red, 1));
    // Along the CGM arc every point is on the drawn symbol's ink; along the rest of the
    // circle (an arc's, whose outline is the arc alone) none is.
    int onInk = 0, samples = 0, offInk = 0, restSamples = 0;
    for (double t = 0.1; t < 0.95; t += 0.05) {
      for (bool rest : {false, true}) {
        if (rest && (c.chord || c.pie)) continue;
        const double deg = rest ? start + sweep + (360 - sweep) * t : start + sweep * t;
        const QPointF q = CgmToPixel(a.cx + a.r * std::cos(qDegreesToRadians(deg)),
                                     a.cy + a.r * std::sin(qDegreesToRadians(deg)));
        if (rest) {
          ++restSamples;
          offInk += !InkNear(drawn, q);
        } else {
          ++samples;
          onInk += InkNear(drawn, q);
          p.drawEllipse(q, 2, 2);
        }
      }
    }
    EXPECT_EQ(onInk, samples) << "CGM arc points on the drawn arc";
    EXPECT_EQ(offInk, restSamples) << "the rest of the circle stays blank";
    // The arc's two ends meet the chord and the pie lines.
    const QPointF arcStart(a.cx + a.r * std::cos(qDegreesToRadians(start)),
                           a.cy + a.r * std::sin(qDegreesToRadians(start)));
    const QPointF arcEnd(a.cx + a.r * std::cos(qDegreesToRadians(start + sweep)),
                         a.cy + a.r * std::sin(qDegreesToRadians(start + sweep)));
    const QList<QLineF> segments = CgmLines(lines);
    auto touches = [&](QPointF end) {
      for (const QLineF& l : segments)
        if (QLineF(l.p1(), end).length() < 100 || QLineF(l.p2(), end).length() < 100) return true;
      return false;
    };
    if (c.chord || c.pie) {
      EXPECT_EQ(segments.size(), c.chord ? 1 : 2);
      EXPECT_TRUE(touches(arcStart)) << "a line starts at the arc's start";
      EXPECT_TRUE(touches(arcEnd)) << "a line starts at the arc's end";
    }
    p.end();
    sheetPainter.drawImage(int(c.number - 1) * (kBox + 10), 0, overlay);
  }
  sheetPainter.end();
  QDir().mkpath(TestPictureFolder());
  EXPECT_TRUE(sheet.save(TestPictureFolder() + QStringLiteral("/symbol-arcs-cgm.png")));
}
