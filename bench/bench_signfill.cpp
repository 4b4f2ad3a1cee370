// A borehole column of 200 layers with composed signs on an A4 page at 300 pixels per inch,
// drawn to a PNG picture and to a PDF page, with the share of the fill time spent in cells
// on the border of a layer; and the point tests of those cells on a rectangle and a polygon
// area (path), beside a rasterised mask and a device region.
//
// The drawing peer is bench/bench_signfill_peer.py (matplotlib, 200 hatched rectangles; run
// it with /usr/bin/python3, which has the system's matplotlib).
//
// Before the benchmarks, whatever the filter, the column's PNG page and PDF page are checked
// against a bare QPainter loop drawing the shapes the column hands to its device context
// (taken once, bench/BenchCapture.h): the PNG as ImageMagick reads it, the PDF beside the
// loop's PDF as pdftoppm renders both (bench/BenchPictures.h); and the point tests of the
// polygon area must find the points the device region finds. A difference ends the program
// with status 1. QUARLO_BENCH_PICTURES names a folder that keeps the compared files.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegion>

#include "bench/BenchCapture.h"
#include "bench/BenchPictures.h"
#include "graphics/primitives/GraphicPrimitiveClasses.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_LayerColumnFill.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignFill.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/World.h"
#include "objectmodel/TG_StringResources.h"

namespace {

const QStringList SignTable = {
    QStringLiteral("[Dot#1] [TYP1A]"),          QStringLiteral("FullCircle=0,0,2"),
    QStringLiteral("[Dash#2] [TYP1A]"),         QStringLiteral("Line=-5,0,5,0"),
    QStringLiteral("[Pair#3] [TYP1B]"),         QStringLiteral("Circle=0,0,3"),
    QStringLiteral("Symbol2:"),                 QStringLiteral("Line=-4,0,4,0"),
    QStringLiteral("[Marl#4] [TYP2]"),          QStringLiteral("Line=-10,0,10,0"),
    QStringLiteral("Line=-10,5,10,5"),          QStringLiteral("[Half#5] [TYP3A]"),
    QStringLiteral("Line=0,50,100,50"),         QStringLiteral("Rectangle=10,10,40,40"),
    QStringLiteral("FullPolyLine=60,60,90,60,75,90"),
    QStringLiteral("[Cross#6] [TYP3B]"),        QStringLiteral("Line=0,0,100,100"),
    QStringLiteral("Line=0,100,100,0"),         QStringLiteral("[AddA#8] [TYP5A]"),
    QStringLiteral("Circle=0,0,2"),             QStringLiteral("[Triple#13] [TYP1C]"),
    QStringLiteral("Circle=0,0,3"),             QStringLiteral("Symbol2:"),
    QStringLiteral("Line=-4,0,4,0"),            QStringLiteral("Symbol3:"),
    QStringLiteral("Line=0,-4,0,4"),
};

struct TSetup {
  TSetup() {
    RegisterGraphicPrimitiveClasses();
    LoadAllStringResources();
    InitStdColorPalette();
    InitStdPenStyles();
    InitStdBrushStyles();
    auto lib = TGClass_SignLib::CreateRoot();
    int line = 0;
    lib->CreateFromASCII(SignTable, QString(), 0, line);
    Reg.RefreshSignLib(QStringLiteral("BENCH"), std::move(lib));
  }
  TSGN_SgnReg Reg;
};

TSetup& Setup() {
  static TSetup setup;
  return setup;
}

TCodeSignRef Entry(qint32 n, quint8 q, TColorRef back, TColorRef sign, quint8 pct = 0) {
  TCodeSignRef e;
  e.Index = n;
  e.Quantity = q;
  e.BackColor = back;
  e.SignColor = sign;
  e.Percent = pct;
  return e;
}

// The layer signs the column cycles through, with their types.
struct TColumnLayer {
  TLayerSign Sign;
  TLayerSignType Type;
};

std::vector<TColumnLayer> LayerKinds() {
  const TColorRef sand = RGBColor(255, 230, 120), clay = RGBColor(180, 220, 180),
                  silt = RGBColor(230, 200, 170), brown = RGBColor(120, 60, 0);
  std::vector<TColumnLayer> out;
  const auto add = [&](std::initializer_list<TCodeSignRef> main, std::initializer_list<TCodeSignRef> sub,
                       TLayerSignType type) {
    TColumnLayer l;
    l.Sign.Reset();
    for (const TCodeSignRef& e : main) l.Sign.MainSigns[l.Sign.MainSignsC++] = e;
    for (const TCodeSignRef& e : sub) l.Sign.SubSigns[l.Sign.SubSignsC++] = e;
    l.Sign.AddSigns = {8, 0, 0, 0};
    l.Sign.AddSignsC = 1;
    l.Type = type;
    out.push_back(l);
  };
  add({Entry(1, 2, sand, brown), Entry(2, 4, sand, brown)}, {Entry(3, 20, sand, brown)}, dlogst_merge);
  add({Entry(5, 3, silt, 0), Entry(1, 3, silt, 0)}, {}, dlogst_auto);
  add({Entry(2, 1, clay, 0)}, {Entry(1, 10, sand, brown), Entry(3, 15, silt, 0)}, dlogst_nen);
  add({Entry(4, 2, clay, 0), Entry(13, 4, clay, 0)}, {}, dlogst_merge);
  add({Entry(1, 1, sand, brown), Entry(4, 1, clay, 0), Entry(6, 1, silt, 0)}, {}, dlogst_maincols);
  return out;
}

// The page: A4 (2100 x 2970 world units of 1/100 cm) onto Width x Height device units.
// The column runs from x 300 to 1800, 200 layers of 5 to 25 units from y 100 down.
void DrawColumn(TDeviceContext& dc, qint32 Width, qint32 Height) {
  TSetup& s = Setup();
  const TWO_System page(0, 0, 2100, 2970, 0, 0, Width, Height, false, UnFit);
  auto rand = TGClass_Line::CreateRoot();
  auto grenze = TGClass_Line::CreateRoot();
  static const std::vector<TColumnLayer> kinds = LayerKinds();
  static const qint32 heights[] = {5, 8, 12, 20, 25};
  qint32 top = 100;
  for (int i = 0; i < 200; ++i) {
    const qint32 h = heights[(i * 3) % 5];
    const TColumnLayer& k = kinds[size_t(i) % kinds.size()];
    s.Reg.DINFillRect(&dc, nullptr, page, 0, QString(), false, {300, top, 1800, top + h},
                      QStringLiteral("BENCH"), k.Sign, 1, rand.get(), grenze.get(), true, false, true,
                      k.Type, 25);
    top += h;
  }
}

void Report(benchmark::State& state, qint64 fillNanos) {
  const TSignFillStats& t = SignFillTotals();
  state.counters["partial_cells"] = double(t.PartialCells) / double(state.iterations());
  state.counters["full_cells"] = double(t.FullCells) / double(state.iterations());
  state.counters["partial_share"] = fillNanos > 0 ? double(t.PartialNanos) / double(fillNanos) : 0.0;
}

void BM_ColumnToPng(benchmark::State& state) {
  Setup();
  SetSignFillTiming(true);
  ResetSignFillTotals();
  qint64 drawNanos = 0, bytes = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    QImage image(2480, 3508, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    timer.start();
    {
      TPainterDC dc(image);
      DrawColumn(dc, 2480, 3508);
    }
    drawNanos += timer.nsecsElapsed();
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    bytes = png.data().size();
  }
  SetSignFillTiming(false);
  Report(state, drawNanos);
  state.counters["draw_ms"] = double(drawNanos) / 1e6 / double(state.iterations());
  state.counters["png_bytes"] = double(bytes);
}

void BM_ColumnToPdf(benchmark::State& state) {
  Setup();
  SetSignFillTiming(true);
  ResetSignFillTotals();
  qint64 drawNanos = 0, bytes = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    timer.start();
    {
      QPdfWriter writer(&pdf);
      writer.setPageSize(QPageSize(QPageSize::A4));
      writer.setPageMargins(QMarginsF(0, 0, 0, 0));
      writer.setResolution(300);
      TPainterDC dc(writer);
      DrawColumn(dc, 2480, 3508);
    }
    drawNanos += timer.nsecsElapsed();
    bytes = pdf.data().size();
  }
  SetSignFillTiming(false);
  Report(state, drawNanos);
  state.counters["pdf_bytes"] = double(bytes);
}

// Point tests of the cut lines: the rectangle and polygon areas of TFillRegion against a
// rasterised mask and a device region of the same polygon.
QPolygon Octagon() {
  return QPolygon({QPoint(300, 0), QPoint(700, 0), QPoint(1000, 300), QPoint(1000, 700),
                   QPoint(700, 1000), QPoint(300, 1000), QPoint(0, 700), QPoint(0, 300)});
}

// 10,000 points on a 10-unit grid tested against the region.
void PointTestRegion(benchmark::State& state, const TFillRegion& r) {
  for (auto _ : state) {
    int inside = 0;
    for (int y = 0; y < 1000; y += 10)
      for (int x = 0; x < 1000; x += 10) inside += r.ContainsPixel(x, y);
    benchmark::DoNotOptimize(inside);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_PointTestRect(benchmark::State& state) { PointTestRegion(state, TFillRegion::FromRect(0, 0, 1000, 1000)); }

void BM_PointTestPath(benchmark::State& state) { PointTestRegion(state, TFillRegion::FromPolygon(Octagon())); }

void BM_PointTestMask(benchmark::State& state) {
  QImage mask(1000, 1000, QImage::Format_Grayscale8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(Octagon(), Qt::OddEvenFill);
  }
  for (auto _ : state) {
    int inside = 0;
    for (int y = 0; y < 1000; y += 10) {
      const uchar* line = mask.constScanLine(y);
      for (int x = 0; x < 1000; x += 10) inside += line[x] != 0;
    }
    benchmark::DoNotOptimize(inside);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_PointTestDeviceRegion(benchmark::State& state) {
  const QRegion region(Octagon(), Qt::OddEvenFill);
  for (auto _ : state) {
    int inside = 0;
    for (int y = 0; y < 1000; y += 10)
      for (int x = 0; x < 1000; x += 10) inside += region.contains(QPoint(x, y));
    benchmark::DoNotOptimize(inside);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}

}  // namespace

BENCHMARK(BM_ColumnToPng)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColumnToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PointTestRect);
BENCHMARK(BM_PointTestPath);
BENCHMARK(BM_PointTestMask);
BENCHMARK(BM_PointTestDeviceRegion);

namespace {
// The points of the 10-unit grid the region holds.
template <class F>
int InsideCount(F AContains) {
  int inside = 0;
  for (int y = 0; y < 1000; y += 10)
    for (int x = 0; x < 1000; x += 10) inside += AContains(x, y);
  return inside;
}

// One pass of the column as the benchmarks draw it: the PNG page decoded again, the PDF.
QImage ColumnPng() {
  QImage image(2480, 3508, QImage::Format_RGB32);
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  image.fill(Qt::white);
  {
    TPainterDC dc(image);
    DrawColumn(dc, 2480, 3508);
  }
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  image.save(&png, "PNG");
  return QImage::fromData(png.data(), "PNG").convertToFormat(QImage::Format_RGB32);
}
template <class F>
QByteArray PdfPage(F ADraw) {
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    ADraw(writer);
  }
  return pdf.data();
}

void CheckAgainstLoop() {
  Setup();
  bench_capture::TCaptureDC capture;
  capture.Pixels = 300;
  DrawColumn(capture, 2480, 3508);
  const std::vector<bench_capture::TShape>& shapes = capture.Shapes;
  std::printf("the column: %zu shapes\n", shapes.size());
  const QString folder = qEnvironmentVariable("QUARLO_BENCH_PICTURES");
  QImage loop(2480, 3508, QImage::Format_RGB32);
  loop.setDotsPerMeterX(11811);
  loop.setDotsPerMeterY(11811);
  loop.fill(Qt::white);
  {
    QPainter p(&loop);
    bench_capture::DrawShapes(p, shapes);
  }
  CheckPictureAgainstPeer("column PNG", ColumnPng(), loop, 0.005, folder);
  const QByteArray column = PdfPage([](QPdfWriter& w) {
    TPainterDC dc(w);
    DrawColumn(dc, 2480, 3508);
  });
  const QByteArray loopPdf = PdfPage([&](QPdfWriter& w) {
    QPainter p(&w);
    bench_capture::DrawShapes(p, shapes);
  });
  CheckPdfAgainstPeer("column PDF", column, loopPdf, 0.005, folder, 150);
  const TFillRegion path = TFillRegion::FromPolygon(Octagon());
  const QRegion region(Octagon(), Qt::OddEvenFill);
  const int byPath = InsideCount([&](int x, int y) { return path.ContainsPixel(x, y); }),
            byRegion = InsideCount([&](int x, int y) { return region.contains(QPoint(x, y)); });
  std::printf("octagon: %d points inside by the path, %d by the device region\n", byPath, byRegion);
  if (byPath != byRegion || byPath == 0)
    BenchCheckFailed("the path holds " + std::to_string(byPath) + " points, the device region " +
                     std::to_string(byRegion));
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  CheckAgainstLoop();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return BenchExitStatus();
}
