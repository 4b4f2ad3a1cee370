// A curve serie of 1,000,000 depth values (--values=N) of the data-sequence element: its
// pictures built once from the loaded values (their time reported), then laid out and drawn
// onto a 96-pixel-per-inch raster page and into one PDF, beside a bare QPainter loop drawing
// the same page: the curve's area, its outline and both axes with their ticks and labels, as
// the shapes and texts the element handed to its device context (taken once, in device units).
// The paired rounds give the ratios element / QPainter loop for the raster page and the PDF;
// the element's side includes its layout each round. The raster page and the PDF (as pdftoppm
// renders it) of every pass of the element, the timed ones of the benchmark library and of the
// paired rounds included, are compared (ImageMagick) with a drawing of the bench's own, made
// once from the same data: the
// curve's points placed from the generated depths and values by the page's scale and the
// values' range, the axes' lines, ticks and labels placed from their steps (only the frame's
// four sides are read from the element's layout), pixel by pixel within one pixel and by the
// curve's right edge in every pixel row (kEdgeRowPixels). A page like one compared before (by the hash of its pixels) is not
// compared again; a difference ends the program with an error. The
// loop's raster page is compared with the element's once before the benchmarks.
// QUARLO_BENCH_PICTURE and QUARLO_BENCH_PDF name files that get the raster page and a PDF
// of the element; QUARLO_BENCH_PICTURES a folder that keeps both compared pictures.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bench/BenchCapture.h"
#include "bench/BenchPictures.h"
#include "bench/GraphicBenchPage.h"
#include "bench/PairedRounds.h"
#include "graphics/dataseqelement/GraphicDataSeqElementClasses.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "platform/DeviceContext.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {
using namespace bench_page;

int gValues = 1000000;
// The share of the loop's inked pixels that may lack a like pixel within one pixel in the
// element's page, and the element's beyond the loop's: the two draw the same shapes, so what
// differs is the odd pixel of an edge; every second label left out gives 0.5 %.
constexpr double kAllowedShare = 0.001;
// Against the bench's own drawing, which joins the curve's area as one polygon where the
// element hands it on in blocks and places the labels by its own measure: 0.5 % of its inked
// pixels, and no square of kTile pixels more than kTileShare unlike the other's.
constexpr double kOwnShare = 0.005;
// The PDF as pdftoppm renders it: its hairlines and glyphs fall a pixel otherwise more often
// (0.8 % and 0.6 % of the own drawing's inked pixels); every second polygon of the area left
// out gives more than 8 %.
constexpr double kOwnPdfShare = 0.015;
constexpr int kTile = 20;
constexpr double kTileShare = 0.35;
// The curve's right edge in each pixel row of the frame (the area is filled from the frame's
// left side to the curve, so the rightmost pixel of the curve's colour is the curve's largest
// value in that row) against the own drawing's: no more than kEdgeRowsShare of the rows may
// be more than kEdgeRowPixels off (today 0 rows of the raster page, 13 of the PDF's 944). The
// comparison of pixels within one pixel cannot see a curve shifted by a few page units (2.6 a
// pixel) in some depths: the edge of each row shows it.
constexpr int kEdgeRowPixels = 1;
constexpr double kEdgeRowsShare = 0.025;

// The element's frame: its scale parameters (the pictures are set on the element directly).
class TGClass_DataSeqBenchFrame : public TGClass_GraphicElementar, public IQuarloGraphicGroup {
  QUARLO_CLASS(TGClass_DataSeqBenchFrame, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  TQuarloPtr<TGClass_ScaleParams> Scale = TGClass_ScaleParams::CreateRoot();

 protected:
  TGClass_DataSeqBenchFrame() = default;
};

struct TBench {
  TQuarloPtr<TBenchGraphic> Graphic = TBenchGraphic::CreateRoot();
  TGClass_DataSeqBenchFrame* Frame = nullptr;
  TQuarloPtr<TGClass_DrawDataSequence> ElementPtr = TGClass_DrawDataSequence::CreateRoot();
  TGClass_DrawDataSequence* Element = ElementPtr.get();
  double PictureSeconds = 0;
  std::vector<bench_capture::TShape> Device;  // the element's shapes on the raster page
  std::vector<bench_capture::TShape> Page;    // the same in the PDF's page units
  qint64 Points = 0;                          // the points of the curve's outline on the raster page
  std::vector<double> Depths, Values;         // the generated data, as stored (6 and 3 decimals)
  QImage Own;                                 // the bench's own drawing of the raster page
  QRect OwnFrame;                             // its frame (pixels)
  QSet<size_t> Compared;                      // the element's pages compared with it (their hash)
  int Passes = 0;                             // the element's raster passes checked
  QByteArray LastPdf;                         // the PDF of the element's last PDF pass
  QSet<size_t> PdfCompared;                   // its renderings compared with the own drawing
  int PdfPasses = 0;                          // the element's PDF passes checked
};

// The value of the I-th of gValues depths: one slow swing of 30 units about 50 over the whole
// depth, on which a quick one of 1.2 units swings every 4.8 values, so that consecutive values
// are apart on the page (a curve of many points, as a sequence's measured values are) while
// the curve's right edge in a pixel row, the slow swing's value there and the quick one's
// top, moves by under two pixels from row to row: a shift of a few page units shows.
double Value(int I) {
  constexpr double kPi = 3.14159265358979323846;
  return 50 + 30 * std::sin(2 * kPi * I / gValues) + 0.3 * std::sin(I * 1.3);
}

TBench& Bench() {
  static TBench b = [] {
    TBench x;
    x.Graphic->Page->PageInformation.CurrentPage = 1;
    x.Frame = AddItemOf<TGClass_DataSeqBenchFrame>(x.Graphic->Elements());
    x.Frame->SetElementPosition(50, 50, 2000, 2850);
    x.Frame->Scale->SetAutoScale(false);
    x.Frame->Scale->SetScale(4000);  // 1,000 m on 2,500 page units
    x.Element->ParentQuarlo = x.Frame;
    x.Element->SetElementPosition(100, 100, 1800, 2800);
    x.Element->IsMaster = true;
    TGClass_DataSeqSerie* s = x.Element->Series()->Serie(0);
    s->Graphic()->SetDrawType(dsqdt_Curve);
    s->Graphic()->Curve()->SignOutLine()->SetSolidSingleColor(0x2020E0);
    TDataSequenceObjectData* d = s->SeriesData()->AddObjectData(QStringLiteral("B1"), 0);
    const double step = 1000.0 / gValues;
    for (int i = 1; i <= gValues; ++i) {
      TGClass_Record* r = d->LoadedData->AppendRecord();
      const QString depth = QString::number(i * step, 'f', 6), value = QString::number(Value(i), 'f', 3);
      r->SetValue(0, depth);
      r->SetValue(1, value);
      x.Depths.push_back(depth.toDouble());
      x.Values.push_back(value.toDouble());
    }
    const double start = BenchThreadSeconds();
    s->CalcSONPic(*d, 0, 0, true);
    x.Element->Series()->CalcMinMaxValues();
    x.PictureSeconds = BenchThreadSeconds() - start;
    return x;
  }();
  return b;
}

TQL_DrawOptions PrinterOptions() {
  TQL_DrawOptions options;
  options.OutDest = QLDT_Printer;
  return options;
}

void Calculate() { Bench().Element->CalcDraw(nullptr); }

int ElementRasterOnce() {
  Calculate();
  QImage& image = RasterPage();
  image.fill(Qt::white);
  TPainterDC dc(image);
  Bench().Element->DrawToDevice(&dc, nullptr, World(), PrinterOptions());
  return 0;
}

// Page units (0.1 mm) on the 96-pixel-per-inch raster page.
int Px(double AUnits) { return int(std::lround(AUnits * 96.0 / 254.0)); }

// The bench's own drawing of the element's raster page from the generated data and the axes'
// settings the element is drawn with (their defaults): a frame, a grid line and a tick of
// 1 mm left of it every metre of depth with a label (one decimal) right-aligned 2 mm left of
// the frame, a grid line every half metre, a grid line every value step (10) and every half
// step with a tick of 1 mm above it and a centred label (one decimal) 2 mm above the frame,
// the area between the frame's left side and the curve filled in the curve's colour and the
// curve drawn over it. The depth scale is the page's (1:4,000, 0.4 m a page unit), the value
// axis runs from the least to the largest value across the frame; the frame's sides (page
// units) are the one thing read from the element's layout.
QImage OwnDrawing(int ALeft, int ATop, int ARight) {
  const TBench& b = Bench();
  const double metresPerUnit = 0.4;
  const double lastDepth = b.Depths.empty() ? 0 : b.Depths.back();
  const int bottom = ATop + int(std::lround(lastDepth / metresPerUnit));
  const auto [minIt, maxIt] = std::minmax_element(b.Values.begin(), b.Values.end());
  const double vMin = b.Values.empty() ? 0 : *minIt, vMax = b.Values.empty() ? 1 : *maxIt;
  const double valuePerUnit = (vMax - vMin) / double(ARight - ALeft);
  const auto yOf = [&](double AMetres) { return ATop + std::lround(AMetres / metresPerUnit); };
  const auto xOf = [&](double AValue) { return ALeft + std::lround((AValue - vMin) / valuePerUnit); };
  QImage image = RasterPage().copy();
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(QPen(Qt::black, 0));
  p.setBrush(Qt::NoBrush);
  const int l = Px(ALeft), t = Px(ATop), r = Px(ARight), bt = Px(bottom);
  Bench().OwnFrame = QRect(QPoint(l, t), QPoint(r, bt));
  p.drawRect(QRect(QPoint(l, t), QPoint(r - 1, bt - 1)));
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  p.setFont(font);
  const QFontMetrics metrics(font);
  const int labelHeight = 32;  // page units: the height of a label, above which none is drawn
  for (int m = 0; double(m) <= lastDepth + 1e-9; ++m) {
    const int y = Px(yOf(m)), half = Px(yOf(m + 0.5));
    if (m > 0 && double(m) < lastDepth) p.drawLine(l, y, r, y);
    p.drawLine(l, y, l - Px(10), y);
    if (double(m) + 0.5 <= lastDepth) p.drawLine(l, half, r, half);
    if (yOf(m) - ATop > labelHeight) {
      const QString text = QString::number(m, 'f', 1);
      p.drawText(Px(ALeft - 20) - metrics.horizontalAdvance(text), y - 2, text);
    }
  }
  const double step = 10;
  for (double v = std::ceil(vMin / step - 1e-9) * step; v <= vMax + 1e-9; v += step) {
    const int x = Px(xOf(v));
    if (x != l && x != r) p.drawLine(x, t, x, bt);
    p.drawLine(x, t, x, t - Px(10));
    const QString text = QString::number(v, 'f', 1);
    p.drawText(x - metrics.horizontalAdvance(text) / 2, Px(ATop - 20) - 2, text);
    const int h = Px(xOf(v + step / 2));
    if (v + step / 2 <= vMax) p.drawLine(h, t, h, bt);
  }
  p.drawLine(r, t, r, bt);
  p.drawLine(l, bt, r, bt);
  p.drawLine(l, t, r, t);
  p.drawLine(l, t, l, bt);
  // The curve: its area down to the frame's left side, then its outline, in the serie's colour.
  QPolygon curve;
  curve.reserve(qsizetype(b.Depths.size()));
  for (size_t i = 0; i < b.Depths.size(); ++i) {
    const QPoint q(Px(xOf(b.Values[i])), Px(yOf(b.Depths[i])));
    if (curve.isEmpty() || curve.back() != q) curve << q;
  }
  const QColor colour(0xE0, 0x20, 0x20);
  if (!curve.isEmpty()) {
    QPolygon area = curve;
    area.prepend(QPoint(l, curve.front().y()));
    area << QPoint(l, curve.back().y());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(area);
    p.setPen(QPen(colour, 0));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(curve);
  }
  return image;
}

// The rightmost pixel of the curve's colour (red, from (0xE0, 0x20, 0x20) to its blend
// half with white or black) in each pixel row inside AFrame, -1 in a row without one.
std::vector<int> CurveRightEdges(const QImage& APage, const QRect& AFrame) {
  std::vector<int> edges;
  for (int y = AFrame.top() + 1; y < AFrame.bottom(); ++y) {
    int edge = -1;
    const QRgb* line = reinterpret_cast<const QRgb*>(APage.constScanLine(y));
    for (int x = std::min(AFrame.right(), APage.width() - 1); x > AFrame.left(); --x) {
      const QRgb c = line[x];
      if (qRed(c) >= 0x70 && qRed(c) - std::max(qGreen(c), qBlue(c)) >= 0x50) {
        edge = x;
        break;
      }
    }
    edges.push_back(edge);
  }
  return edges;
}

// The curve's right edge in every pixel row of APage against the own drawing's (see
// kEdgeRowPixels); the figures are printed.
void CheckCurveEdges(const std::string& ALabel, const QImage& APage) {
  const TBench& b = Bench();
  if (APage.size() != b.Own.size()) {
    BenchCheckFailed(ALabel + ": the page is not of the own drawing's size");
    return;
  }
  const std::vector<int> page = CurveRightEdges(APage, b.OwnFrame), own = CurveRightEdges(b.Own, b.OwnFrame);
  qint64 beyond = 0, firstBeyond = -1;
  for (size_t i = 0; i < page.size(); ++i) {
    // A row without the curve's colour on one side counts as the frame's width off.
    const int off = (page[i] < 0) != (own[i] < 0) ? b.OwnFrame.width() : page[i] - own[i];
    if (std::abs(off) > kEdgeRowPixels && beyond++ == 0) firstBeyond = qint64(i);
  }
  const qint64 allowed = qint64(kEdgeRowsShare * double(page.size()));
  std::printf("%s: the curve's right edge in %zu pixel rows: %lld rows more than %d pixel off the own drawing's "
              "(allowed %lld)\n",
              ALabel.c_str(), page.size(), (long long)beyond, kEdgeRowPixels, (long long)allowed);
  if (beyond > allowed)
    BenchCheckFailed(ALabel + ": the curve's right edge is off the own drawing's in " + std::to_string(beyond) +
                     " pixel rows (the first at row " + std::to_string(b.OwnFrame.top() + 1 + firstBeyond) + ")");
}

// The check of one raster pass of the element: its page against the bench's own drawing,
// unless a like page was compared before.
void CheckElementPass() {
  TBench& b = Bench();
  ++b.Passes;
  const QImage& page = RasterPage();
  const size_t key = qHashBits(page.constBits(), size_t(page.sizeInBytes()));
  if (b.Compared.contains(key)) return;
  b.Compared.insert(key);
  const std::string label = std::to_string(gValues) + " values, pass " + std::to_string(b.Passes) +
                            ", against the own drawing";
  CheckPictureAgainstPeer(label.c_str(), page, b.Own, kOwnShare, qEnvironmentVariable("QUARLO_BENCH_PICTURES"), -1,
                          kTileShare, kTile);
  CheckCurveEdges(label, page);
}

int LoopRasterOnce() {
  QImage& image = RasterPage();
  image.fill(Qt::white);
  QPainter p(&image);
  bench_capture::DrawShapes(p, Bench().Device);
  return 0;
}

// As PdfOnce, keeping the PDF of the pass (a shared copy of its bytes) for its check.
int ElementPdfOnce() {
  Calculate();
  Bench().LastPdf = PdfBytesOnce([](QPainter& p) {
    TPainterDC dc(p);
    Bench().Element->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(kPageW, kPageH), PrinterOptions());
  });
  return int(Bench().LastPdf.size());
}

// The check of one PDF pass of the element: its page as poppler's pdftoppm renders it at the
// raster page's size (without smoothing, as the raster page is drawn) against the bench's own
// drawing, unless a like rendering was compared before.
void CheckElementPdfPass() {
  TBench& b = Bench();
  ++b.PdfPasses;
  QTemporaryDir folder;
  const QString pdf = folder.path() + QStringLiteral("/pass.pdf"), png = folder.path() + QStringLiteral("/pass");
  QFile f(pdf);
  const QImage& own = b.Own;
  QImage page;
  if (f.open(QIODevice::WriteOnly) && f.write(b.LastPdf) == b.LastPdf.size()) {
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-aa"), QStringLiteral("no"),
             QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-scale-to-x"),
             QString::number(own.width()), QStringLiteral("-scale-to-y"), QString::number(own.height()), pdf, png});
    if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
      page = QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
  }
  const std::string label = std::to_string(gValues) + " values, PDF pass " + std::to_string(b.PdfPasses) +
                            ", against the own drawing";
  if (page.isNull()) {
    BenchCheckFailed(label + ": pdftoppm did not render the PDF");
    return;
  }
  const size_t key = qHashBits(page.constBits(), size_t(page.sizeInBytes()));
  if (b.PdfCompared.contains(key)) return;
  b.PdfCompared.insert(key);
  CheckPictureAgainstPeer(label.c_str(), page, own, kOwnPdfShare, qEnvironmentVariable("QUARLO_BENCH_PICTURES"), -1,
                          kTileShare, kTile);
  CheckCurveEdges(label, page);
}

int LoopPdfOnce() {
  return PdfOnce([](QPainter& p) { bench_capture::DrawShapes(p, Bench().Page); });
}

// The element's PDF of one pass, written to Path (to compare the output of two builds).
void SaveElementPdf(const QString& Path) {
  Calculate();
  QFile file(Path);
  if (!file.open(QIODevice::WriteOnly)) return;
  QPdfWriter writer(&file);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  writer.setResolution(254);
  QPainter p(&writer);
  TPainterDC dc(p);
  Bench().Element->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(kPageW, kPageH), PrinterOptions());
  p.end();
}

void BM_ElementRaster(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ElementRasterOnce());
    state.PauseTiming();
    CheckElementPass();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * gValues);
  if (qEnvironmentVariableIsSet("QUARLO_BENCH_PICTURE")) RasterPage().save(qEnvironmentVariable("QUARLO_BENCH_PICTURE"));
}
void BM_LoopRaster(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoopRasterOnce());
  state.SetItemsProcessed(state.iterations() * gValues);
}
void BM_ElementPdf(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ElementPdfOnce());
    state.PauseTiming();
    CheckElementPdfPass();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * gValues);
  if (qEnvironmentVariableIsSet("QUARLO_BENCH_PDF")) SaveElementPdf(qEnvironmentVariable("QUARLO_BENCH_PDF"));
}
void BM_LoopPdf(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoopPdfOnce());
  state.SetItemsProcessed(state.iterations() * gValues);
}
}  // namespace

BENCHMARK(BM_ElementRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // --paired_rounds=N (default 5) and --values=N (default 1,000,000) are this program's own.
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 5);
  gValues = TakeSizeArgument(argc, argv, "values", 1000000);
  RegisterGraphicDataSeqElementClasses();
  RegisterQuarloClassTable({{TBenchGraphic::StaticClass(), QuarloNoForms, 60694},
                            {TGClass_DataSeqBenchFrame::StaticClass(), QuarloNoForms, 60695}});
  StartGraphicBenchRegistries();
  Calculate();
  if (!Bench().Element->CalcOK) {
    std::fprintf(stderr, "the element was not calculated (error %d)\n", int(Bench().Element->CalcError));
    return 1;
  }
  {
    bench_capture::TCaptureDC raster, pdf;
    Bench().Element->DrawToDevice(&raster, nullptr, World(), PrinterOptions());
    Calculate();
    pdf.Pixels = 254;
    Bench().Element->DrawToDevice(&pdf, nullptr, TWO_System::CreatePage(kPageW, kPageH), PrinterOptions());
    Bench().Device = std::move(raster.Shapes);
    Bench().Page = std::move(pdf.Shapes);
    for (const bench_capture::TShape& s : Bench().Device) Bench().Points += s.Points.size();
  }
  std::printf("%d values: pictures built once in %.3f s; %zu shapes and texts of %lld points drawn on page 1\n",
              gValues, Bench().PictureSeconds, Bench().Device.size(), static_cast<long long>(Bench().Points));
  {
    TGClass_GraphicBasic* basic = Bench().Element->Basic();
    Bench().Own = OwnDrawing(basic->BeginPX() + Bench().Element->WertWide, basic->BeginPY(),
                             basic->XPos() + Bench().Element->InnerRight);
  }
  ElementRasterOnce();
  const QImage element = RasterPage().copy();
  CheckElementPass();
  ElementPdfOnce();
  CheckElementPdfPass();
  LoopRasterOnce();
  CheckPictureAgainstPeer((std::to_string(gValues) + " values, the loop").c_str(), element, RasterPage(), kAllowedShare,
                          qEnvironmentVariable("QUARLO_BENCH_PICTURES"));
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (pairedRounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds, one pass of each side a round)\n", pairedRounds);
    std::printf("%-58s = %.2f\n", (std::to_string(gValues) + " values, raster: element / QPainter loop").c_str(),
                PairedRatioChecked(
                    pairedRounds, [] { return LoopRasterOnce(); }, [] { return ElementRasterOnce(); }, [] {},
                    [] { CheckElementPass(); }));
    std::printf("%-58s = %.2f\n", (std::to_string(gValues) + " values, PDF: element / QPainter loop").c_str(),
                PairedRatioChecked(
                    pairedRounds, [] { return LoopPdfOnce(); }, [] { return ElementPdfOnce(); }, [] {},
                    [] { CheckElementPdfPass(); }));
  }
  benchmark::Shutdown();
  std::printf("passes of the element checked: %d raster, %d PDF (%lld and %lld unlike pages compared with the own "
              "drawing)\n",
              Bench().Passes, Bench().PdfPasses, static_cast<long long>(Bench().Compared.size()),
              static_cast<long long>(Bench().PdfCompared.size()));
  StopGraphicBenchRegistries();
  return BenchExitStatus();
}
