// A single-object query-view layout printed for 1,000 selected objects: the layout run's
// counting pass and rendering pass into a print preview (its page manager, as the window
// keeps the pages) and the continuous PDF of all pages as the preview exports it; paired
// with a loop that draws the same page 1,000 times into a QPicture and replays each into a
// QPdfWriter page (what recording and writing the pages costs at least). The page holds the
// shapes of the drawing benchmark (--elements=N, 50 by default); --objects=N selects the
// objects. Peak memory of each side is printed (resident high-water mark above the start).
//
//   bench_qv_print [--objects=N] [--elements=N] [--paired_rounds=N]
#include <QFile>
#include <QGuiApplication>
#include <QPicture>
#include <QTemporaryDir>
#include <cstdio>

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
QString gFolder;
TQuarloPtr<TGClass_QVLayouts> gRoot;
TGClass_QVLayout* gLayout = nullptr;
qint32 gPages = 0;
qint64 gPdfBytes = 0;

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
    const QString file = ExportContinuousPDF(Manager, gFolder + QStringLiteral("/run.pdf"), view);
    gPdfBytes = QFile(file).size();
    QFile::remove(file);
  }
  void SetQOMData(IQVObjectManagerNode*, TGClass_GQResult* AObjects) override { Manager.GQResult = AObjects; }
  void HandlePageRendered(std::unique_ptr<QPicture> AMetafile, TQuarloPtr<TG_Quarlo> AGraphic, qint32 APageSizeX,
                          qint32 APageSizeY, const QString& AGeneratorName, qint32 APageOfLayout,
                          qint32 AMaxPageOfLayout, const QString& AObjectName, qint32 AObjectIndex) override {
    Manager.RegisterPage(std::move(AMetafile), std::move(AGraphic), APageSizeX, APageSizeY, AGeneratorName,
                         APageOfLayout, AMaxPageOfLayout, AObjectName, AObjectIndex);
  }
  TPageManager Manager;
};

void Prepare() {
  gRoot = TGClass_QVLayouts::CreateRoot();
  auto* folder = AddItemOf<TGClass_QVLayoutFolder>(gRoot->LayoutFolders());
  folder->LayoutFolderType = qvlft_folder;
  gLayout = folder->AddLayout();
  gLayout->GGraphic = TGClass_Graphic::CreateRoot();
  gLayout->GGraphic->SetDescription(QStringLiteral("Borehole sheet"));
  AddShapeElements(gLayout->GGraphic->GetGraphicObjects());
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
    pdf.scale(sx, sy);
    pdf.drawPicture(0, 0, picture);
    pdf.restore();
  }
  pdf.end();
  return int(bytes.size());
}

void BM_QVPrintRun(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RunOnce());
  state.SetItemsProcessed(state.iterations() * gObjects);
}
void BM_PictureAndPdfLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoopOnce());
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
  const qint64 runPeak = BenchStatusKiB("VmHWM:") - base;
  BenchResetPeak();
  base = BenchStatusKiB("VmRSS:");
  LoopOnce();
  const qint64 loopPeak = BenchStatusKiB("VmHWM:") - base;
  std::printf("%d objects of %d elements: %d pages, PDF of %lld bytes; peak memory above the start: run %lld KiB, "
              "loop %lld KiB\n",
              gObjects, kElements, gPages, static_cast<long long>(gPdfBytes), static_cast<long long>(runPeak),
              static_cast<long long>(loopPeak));
  const int result = RunBenchmarksThenPairedRatio(
      argc, argv, rounds, "layout run into the preview and its PDF / QPicture and QPdfWriter loop", [] {},
      [] { return LoopOnce(); }, [] { return RunOnce(); });
  QVPrintPreviewFactory() = nullptr;
  gRoot.reset();
  StopGraphicBenchRegistries();
  SetUserRegistry(nullptr);
  return result;
}
