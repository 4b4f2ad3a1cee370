// A curve serie of 1,000,000 depth values (--values=N) of the data-sequence element: its
// pictures built once from the loaded values (their time reported), then laid out and drawn
// onto a 96-pixel-per-inch raster page and into one PDF, beside a bare QPainter loop drawing
// the same page: the curve's area, its outline and both axes with their ticks and labels, as
// the shapes and texts the element handed to its device context (taken once, in device units).
// The paired rounds give the ratios element / QPainter loop for the raster page and the PDF;
// the element's side includes its layout each round. Before the benchmarks the raster page of
// the element is compared with the loop's (ImageMagick); a difference ends the program with an
// error. QUARLO_BENCH_PICTURE and QUARLO_BENCH_PDF name files that get the raster page and a PDF
// of the element; QUARLO_BENCH_PICTURES a folder that keeps both compared pictures.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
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
};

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
      r->SetValue(0, QString::number(i * step, 'f', 6));
      r->SetValue(1, QString::number(50 + 40 * std::sin(i * 0.0005), 'f', 3));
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

int LoopRasterOnce() {
  QImage& image = RasterPage();
  image.fill(Qt::white);
  QPainter p(&image);
  bench_capture::DrawShapes(p, Bench().Device);
  return 0;
}

int ElementPdfOnce() {
  Calculate();
  return PdfOnce([](QPainter& p) {
    TPainterDC dc(p);
    Bench().Element->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(kPageW, kPageH), PrinterOptions());
  });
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
  for (auto _ : state) benchmark::DoNotOptimize(ElementRasterOnce());
  state.SetItemsProcessed(state.iterations() * gValues);
  if (qEnvironmentVariableIsSet("QUARLO_BENCH_PICTURE")) RasterPage().save(qEnvironmentVariable("QUARLO_BENCH_PICTURE"));
}
void BM_LoopRaster(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoopRasterOnce());
  state.SetItemsProcessed(state.iterations() * gValues);
}
void BM_ElementPdf(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ElementPdfOnce());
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
  ElementRasterOnce();
  const QImage element = RasterPage().copy();
  LoopRasterOnce();
  CheckPictureAgainstPeer((std::to_string(gValues) + " values").c_str(), element, RasterPage(), kAllowedShare,
                          qEnvironmentVariable("QUARLO_BENCH_PICTURES"));
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (pairedRounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds, one pass of each side a round)\n", pairedRounds);
    std::printf("%-58s = %.2f\n", (std::to_string(gValues) + " values, raster: element / QPainter loop").c_str(),
                PairedRatio(pairedRounds, [] { return LoopRasterOnce(); }, [] { return ElementRasterOnce(); }));
    std::printf("%-58s = %.2f\n", (std::to_string(gValues) + " values, PDF: element / QPainter loop").c_str(),
                PairedRatio(pairedRounds, [] { return LoopPdfOnce(); }, [] { return ElementPdfOnce(); }));
  }
  benchmark::Shutdown();
  StopGraphicBenchRegistries();
  return BenchExitStatus();
}
