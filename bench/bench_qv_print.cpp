// A single-object query-view layout printed for 1,000 selected objects: the layout run's
// counting pass and rendering pass into a print preview (its page manager, as the window
// keeps the pages) and the continuous PDF of all pages as the preview exports it; paired
// with a loop that draws the same page 1,000 times into a QPicture and replays each into a
// QPdfWriter page (what recording and writing the pages costs at least). The page holds the
// shapes of the drawing benchmark (--elements=N, 50 by default); --objects=N selects the
// objects. Peak memory of each side is printed (resident high-water mark above the start).
//
// The check, whatever the filter, on the pass that measures the peak memory: both PDFs as
// poppler reads them (pdfinfo) have a page per object, each of A4, and their first and last
// pages, rendered by pdftoppm, show the same shapes (ImageMagick, bench/BenchPictures.h); a
// difference ends the program with status 1. Every page of the checked pass's run PDF is
// rendered by pdftoppm (grey, kSumDpi pixels per inch) and the checksum of each rendering kept;
// as every object's page draws the same shapes, each must equal the first page's, whose
// rendering at 96 pixels per inch was compared with the loop's. Every later pass of each side,
// the timed ones included, is checked after its time: both PDFs again by pdfinfo, every page
// of the run (the recording the preview keeps) by its checksum against the same page of the
// checked pass, and every page of the run's PDF, rendered as above, by its checksum against
// the same page of the checked pass's PDF (a white or wrong page of the export fails there).
// QUARLO_BENCH_PICTURES names a folder that keeps the files.
//
//   bench_qv_print [--objects=N] [--elements=N] [--paired_rounds=N]
#include <QFile>
#include <QGuiApplication>
#include <QDir>
#include <QPicture>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchChecks.h"
#include "BenchPictures.h"
#include "BenchTools.h"
#include "GraphicBenchPage.h"
#include "PairedRounds.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/printing/GraphicPrintingClasses.h"
#include "graphics/printing/Quarlo.Print.h"
#include "graphics/printing/TG_PageManager.h"
#include "graphics/printing/TG_PrintPreviewExport.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "graphics/printing/TG_QVPrint.h"
#include "platform/Registry.h"
#include "queries/TG_GQResult.h"

namespace {
using namespace bench_page;

int gObjects = 1000;
// The share of the loop's inked pixels a page of the run may differ in.
constexpr double kAllowedShare = 0.015;
// The resolution of the renderings whose checksums stand for the pages of the run's PDF: at 24
// pixels per inch a page of A4 is 198 x 281 grey pixels, and each of its 50 shapes inks some.
constexpr int kSumDpi = 24;
QString gFolder;
TQuarloPtr<TGClass_QVLayouts> gRoot;
TGClass_QVLayout* gLayout = nullptr;
qint32 gPages = 0;
qint64 gPdfBytes = 0;
QByteArray gRunPdf, gLoopPdf;
// The run's PDF of the last pass (its file, read and removed by the check after the pass), the
// pages the preview of the last pass keeps (made anew by each pass, the last pass's freed then),
// the checksums of the pages of the checked pass, and the passes checked.
QString gRunPdfFile;
std::unique_ptr<TPageManager> gManager;
QList<size_t> gPageSums;
// The checksums of the checked pass's run PDF's pages as pdftoppm renders them (kSumDpi).
QList<size_t> gRenderedSums;
int gRunsChecked = 0, gLoopsChecked = 0;

class TQuietView : public IPrintPreviewExportView {
 public:
  void ShowProgress(const QString&) override {}
  void ShowProgressPage(const QString&) override {}
  void HideProgress() override {}
  void DrawSnapshot(const QPicture&, QPoint) override {}
};

// The preview as the window is to the run: the pages go to its page manager; when it turns
// modal, the pages are exported as one PDF.
class TBenchPreview : public IQVPrintPreview {
 public:
  void SetEnabled(bool) override {}
  void ShowNonModal() override {}
  void HidePreview() override {}
  void ShowModalPreview() override {
    gPages = Manager.Count();
    TQuietView view;
    gRunPdfFile = ExportContinuousPDF(Manager, gFolder + QStringLiteral("/run.pdf"), view);
    gPdfBytes = QFile(gRunPdfFile).size();
  }
  void SetQOMData(IQVObjectManagerNode*, TGClass_GQResult* AObjects) override { Manager.GQResult = AObjects; }
  void HandlePageRendered(std::unique_ptr<QPicture> AMetafile, TQuarloPtr<TG_Quarlo> AGraphic, qint32 APageSizeX,
                          qint32 APageSizeY, const QString& AGeneratorName, qint32 APageOfLayout,
                          qint32 AMaxPageOfLayout, const QString& AObjectName, qint32 AObjectIndex) override {
    // The run hands the page size in tenths of a millimetre; the manager keeps hundredths, as
    // the preview window registers them.
    Manager.RegisterPage(std::move(AMetafile), std::move(AGraphic), APageSizeX * 10, APageSizeY * 10, AGeneratorName,
                         APageOfLayout, AMaxPageOfLayout, AObjectName, AObjectIndex);
  }
  TPageManager& Manager = *gManager;
};

void Prepare() {
  gRoot = TGClass_QVLayouts::CreateRoot();
  auto* folder = AddItemOf<TGClass_QVLayoutFolder>(gRoot->LayoutFolders());
  folder->LayoutFolderType = qvlft_folder;
  gLayout = folder->AddLayout();
  gLayout->GGraphic = TGClass_Graphic::CreateRoot();
  gLayout->GGraphic->SetDescription(QStringLiteral("Borehole sheet"));
  AddShapeElements(gLayout->GGraphic->GetGraphicObjects());
  // On layer 1, the first layer of a new document, which is shown on every output (on layer 0
  // the document's pages stay white).
  for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(gLayout->GGraphic->GetGraphicObjects()))
    e->GetBasic()->SetLayer(1);
  gLayout->GGraphicCalculated = true;
  for (int i = 0; i < gObjects; ++i)
    AddItemOf<TGClass_GQResultObject>(gRoot->QOMObjects()->Objects())->SetVisName(QStringLiteral("B-%1").arg(i + 1));
  // Each object's calculation: one page with data.
  gLayout->ObjectsToGraphic = [](TGClass_Graphic& G, TG_Quarlo*, TGClass_GQResult* AObjects, qint32 AStart, bool) {
    TPageInformation& info = G.GetGraphicPage()->PageInformation;
    info.PageCount = 1;
    info.QVPrint_ValidQOMObjects = 1;
    return u'+' + AObjects->Objects()->Object(AStart)->VisName();
  };
  QVPrintPreviewFactory() = [] { return std::make_unique<TBenchPreview>(); };
}

int RunOnce() {
  gManager = std::make_unique<TPageManager>();
  QVPrint(*gLayout);
  if (gPages != gObjects) {
    std::fprintf(stderr, "the run gave %d pages for %d objects\n", gPages, gObjects);
    std::exit(1);
  }
  return gPages;
}

// The same page recorded 1,000 times and each recording replayed into a page of one PDF.
int LoopOnce() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  QPainter pdf(&writer);
  const double sx = writer.width() / double(MulDiv(kPageW, 96, 254));
  const double sy = writer.height() / double(MulDiv(kPageH, 96, 254));
  for (int i = 0; i < gObjects; ++i) {
    QPicture picture;
    {
      QPainter p(&picture);
      DrawShapesWithPainter(p);
    }
    if (i > 0) writer.newPage();
    pdf.save();
    // The replay scales the recording by the writer's resolution over the recording's (1,200
    // against 96 pixels per inch): taken out again, as the document's output does.
    pdf.scale(sx * picture.logicalDpiX() / writer.logicalDpiX(), sy * picture.logicalDpiY() / writer.logicalDpiY());
    pdf.drawPicture(0, 0, picture);
    pdf.restore();
  }
  pdf.end();
  gLoopPdf = bytes;
  return int(bytes.size());
}

// The run's PDF of the last pass, read from its file, which is removed.
QByteArray TakeRunPdf() {
  QFile f(gRunPdfFile);
  const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  f.close();
  QFile::remove(gRunPdfFile);
  return bytes;
}

// The checksums of the pages the preview of the last pass keeps, in their order.
QList<size_t> PageSums() {
  QList<size_t> sums;
  for (qint32 i = 0; i < gManager->Count(); ++i) {
    const QPicture* meta = gManager->Page(i).Meta.get();
    sums << (meta ? qHashBits(meta->data(), meta->size()) : 0);
  }
  return sums;
}

// The checksums of every page of the PDF APdf as pdftoppm renders it (grey, kSumDpi), in the
// order of the pages; empty when pdftoppm did not run. The renderings are written to a
// temporary folder and read back as the files pdftoppm wrote (one a page, numbered).
QList<size_t> RenderedPageSums(const QByteArray& APdf) {
  QTemporaryDir temporary;
  const QString pdf = temporary.filePath(QStringLiteral("pages.pdf"));
  QFile f(pdf);
  if (!f.open(QIODevice::WriteOnly) || f.write(APdf) != APdf.size()) return {};
  f.close();
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(kSumDpi), pdf,
                                       temporary.filePath(QStringLiteral("page"))});
  if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  QList<size_t> sums;
  // pdftoppm numbers the files with as many digits as the last page's number has.
  const QStringList files =
      QDir(temporary.path()).entryList({QStringLiteral("page-*.pgm")}, QDir::Files, QDir::Name);
  for (const QString& name : files) {
    QFile page(temporary.filePath(name));
    if (!page.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = page.readAll();
    sums << qHashBits(bytes.constData(), size_t(bytes.size()));
  }
  return sums;
}

// The checks of a later pass of each side (see the head of the file).
QString PdfInfo(const QByteArray& APdf, const char* AName) {
  QTemporaryDir temporary;
  return PdfPagesAndSize(APdf, temporary.path(), QLatin1String(AName));
}
void CheckRunPass() {
  ++gRunsChecked;
  const std::string pass = "run " + std::to_string(gRunsChecked);
  const QByteArray pdf = TakeRunPdf();
  BenchCheckEqual(pass + ": its PDF as pdfinfo reads it", PdfInfo(pdf, "run"),
                  QStringLiteral("%1 pages of 595 x 842 points").arg(gObjects));
  BenchCheckSameList(pass + ": the checksums of its pages against the checked pass's", PageSums(), gPageSums);
  BenchCheckSameList(pass + ": the checksums of its PDF's pages as rendered against the checked pass's",
                     RenderedPageSums(pdf), gRenderedSums);
}
void CheckLoopPass() {
  ++gLoopsChecked;
  BenchCheckEqual("loop " + std::to_string(gLoopsChecked) + ": its PDF as pdfinfo reads it", PdfInfo(gLoopPdf, "loop"),
                  QStringLiteral("%1 pages of 595 x 842 points").arg(gObjects));
}

// The check of the PDFs of a pass of each side (see the head of the file).
void CheckPdfs() {
  QTemporaryDir temporary;
  const QString kept = qEnvironmentVariable("QUARLO_BENCH_PICTURES");
  const QString folder = kept.isEmpty() ? temporary.path() : kept;
  QDir().mkpath(folder);
  const QString expected = QStringLiteral("%1 pages of 595 x 842 points").arg(gObjects);
  BenchCheckEqual("the run's PDF as pdfinfo reads it", PdfPagesAndSize(gRunPdf, folder, QStringLiteral("run")), expected);
  BenchCheckEqual("the loop's PDF as pdfinfo reads it", PdfPagesAndSize(gLoopPdf, folder, QStringLiteral("loop")),
                  expected);
  if (BenchCheckFailedFlag()) return;
  gRenderedSums = RenderedPageSums(gRunPdf);
  if (gRenderedSums.size() != gObjects) {
    BenchCheckFailed("the run's PDF: pdftoppm rendered " + std::to_string(gRenderedSums.size()) + " pages of " +
                     std::to_string(gObjects));
    return;
  }
  BenchCheckSameList("the run's PDF's pages as rendered against its first page", gRenderedSums,
                     QList<size_t>(gObjects, gRenderedSums.front()));
  for (const int page : {1, gObjects}) {
    const QString name = QStringLiteral("page-%1").arg(page);
    const QImage run = PdfPageAsRendered(gRunPdf, folder, QStringLiteral("run-") + name, 96, 0, 0, page);
    const QImage loop = PdfPageAsRendered(gLoopPdf, folder, QStringLiteral("loop-") + name, 96, 0, 0, page);
    if (run.isNull() || loop.isNull()) {
      BenchCheckFailed("page " + std::to_string(page) + ": pdftoppm did not render the PDF files");
      return;
    }
    CheckPictureAgainstPeer(qPrintable(QStringLiteral("page %1 of %2").arg(page).arg(gObjects)), run, loop,
                            kAllowedShare, kept);
  }
}

void BM_QVPrintRun(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunOnce());
    state.PauseTiming();
    CheckRunPass();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * gObjects);
}
void BM_PictureAndPdfLoop(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoopOnce());
    state.PauseTiming();
    CheckLoopPass();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * gObjects);
}
BENCHMARK(BM_QVPrintRun)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PictureAndPdfLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  gObjects = TakeSizeArgument(argc, argv, "objects", 1000);
  kElements = TakeSizeArgument(argc, argv, "elements", 50);
  QTemporaryDir dir;
  gFolder = dir.path();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  RegisterGraphicDocumentClasses();
  RegisterGraphicPrintingClasses();
  StartGraphicBenchRegistries();
  Prepare();
  // Peak memory of each side, one pass each.
  BenchResetPeak();
  qint64 base = BenchStatusKiB("VmRSS:");
  RunOnce();
  gRunPdf = TakeRunPdf();
  gPageSums = PageSums();
  const qint64 runPeak = BenchStatusKiB("VmHWM:") - base;
  BenchResetPeak();
  base = BenchStatusKiB("VmRSS:");
  LoopOnce();
  const qint64 loopPeak = BenchStatusKiB("VmHWM:") - base;
  std::printf("%d objects of %d elements: %d pages, PDF of %lld bytes; peak memory above the start: run %lld KiB, "
              "loop %lld KiB\n",
              gObjects, kElements, gPages, static_cast<long long>(gPdfBytes), static_cast<long long>(runPeak),
              static_cast<long long>(loopPeak));
  CheckPdfs();
  gRunPdf.clear();
  gLoopPdf.clear();
  if (BenchCheckFailedFlag()) {
    QVPrintPreviewFactory() = nullptr;
    gRoot.reset();
    StopGraphicBenchRegistries();
    SetUserRegistry(nullptr);
    return BenchExitStatus();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  if (rounds > 0)
    std::printf("paired ratio (%d rounds): %s: %.2f\n", rounds,
                "layout run into the preview and its PDF / QPicture and QPdfWriter loop",
                PairedRatioChecked(rounds, [] { return LoopOnce(); }, [] { return RunOnce(); }, CheckLoopPass, CheckRunPass));
  benchmark::Shutdown();
  std::printf("passes checked after the first: %d runs, %d loops\n", gRunsChecked, gLoopsChecked);
  const int result = BenchExitStatus();
  gManager.reset();
  QVPrintPreviewFactory() = nullptr;
  gRoot.reset();
  StopGraphicBenchRegistries();
  SetUserRegistry(nullptr);
  return result;
}
