// A cross-section through 250 boreholes of 10 layers each on a line of 20 points (every placed
// borehole takes a layer of its own and a graphic holds at most 255, so 250 is about the
// most one section can draw; more are reported and not drawn): the section
// recalculated (every object projected onto the line again, its column frame built with its
// scenes, the layout, ruler and scale) and the page drawn onto a raster page (PNG) and into a
// PDF. The boreholes come from a project database on SQLite (built once, untimed; the first
// pass loads them into their frames, later passes find them there). Paired in the same run
// with the geometry library projecting the same points onto the same line (GEOSProject_r)
// plus a bare QPainter loop that draws the shapes and texts the section's page hands to its
// device context (taken once, bench/BenchCapture.h) onto a picture of the same size (PNG) and
// into a PDF of the page's size. Before the benchmarks, whatever the filter, the PNG of a pass
// is compared with the loop's as ImageMagick reads them, and both PDFs as poppler's pdftoppm
// renders them (bench/BenchPictures.h); a difference ends the program with status 1.
// QUARLO_BENCH_PICTURES names a folder that keeps the compared files.
//
//   bench_cross_section [--boreholes=N] [--paired_rounds=N]
#include <geos_c.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QProcess>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include "BenchCapture.h"
#include "BenchObjects.h"
#include "BenchPictures.h"
#include "PairedRounds.h"
#include "base/EXT_INIT.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/primitives/World.h"
#include "graphics/sections/TG_Section.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "project/TG_ProjectParams.h"

namespace {
using namespace BenchObjects;

int gBoreholes = 250;
constexpr int kLinePoints = 20;
constexpr double kX0 = 3500000, kY0 = 5600000;
const QString kProject = QStringLiteral("AB0001");

std::unique_ptr<QTemporaryDir> gDir;
TGClass_Database* gDatabase = nullptr;
TQuarloPtr<TGClass_Graphic> gGraphic;
TGClass_Section* gSection = nullptr;
std::vector<std::pair<double, double>> gLine, gPoints;
qint32 gPageW = 0, gPageH = 0;

// The line: 20 points zigzagging eastwards over 19 km; the boreholes within 300 m of it.
void MakeLineAndPoints() {
  std::mt19937 random(42);
  for (int i = 0; i < kLinePoints; ++i) gLine.push_back({kX0 + i * 1000.0, kY0 + (i % 2 ? 150.0 : -150.0)});
  std::uniform_real_distribution<double> along(50, (kLinePoints - 1) * 1000.0 - 50), off(-300, 300);
  for (int i = 0; i < gBoreholes; ++i) {
    const double x = kX0 + along(random);
    gPoints.push_back({x, kY0 + off(random)});
  }
}

void Prepare() {
  gDir = std::make_unique<QTemporaryDir>();
  const QString file = gDir->filePath(QStringLiteral("bench.db"));
  QFile(file).open(QIODevice::WriteOnly);
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;Database=") + file);
  MakeLibrary();
  CreateQuarloApplicationInstance();
  gDatabase = QuarloApplicationInstance()->GetDatabases()->OpenDB(QStringLiteral("BENCH"), QString(), QString(), true);
  if (!gDatabase || !gDatabase->IsOpen()) throw std::runtime_error("the bench database did not open");
  gDatabase->OBJECT_PrepareLinkedObjectTypes(kType, nullptr, QString(), otrop_WithoutLoadingDictionaries, {}, {});
  InsertBenchProject(*gDatabase, kProject, QStringLiteral("{BENCH-SECTION}"), gBoreholes, ClassDataBlob());
  MakeLineAndPoints();

  gGraphic = TGClass_Graphic::CreateRoot();
  gSection = gGraphic->MasterCrossNeed();
  auto prj = TGClass_ProjectParams::CreateRoot();
  prj->SetPrjID(kProject);
  prj->SetPrjDatabaseName(QStringLiteral("BENCH"));
  gSection->ProjectList()->CheckAddProjectParams(prj.get());
  for (const auto& [x, y] : gLine) gSection->SectionPoints()->AddPoint(x, y, 0, 0, QString(), -1);
  for (int i = 0; i < gBoreholes; ++i) {
    TGClass_SectionObject* o = gSection->SectionObjects()->AddObject();
    o->SetProjectID(kProject);
    o->SetLocationID(qint16(i + 1));
    o->SetLongName(LongName(i + 1));
    gSection->SetObjectCoordinates(o, gPoints[size_t(i)].first, gPoints[size_t(i)].second, 0, 100 + i % 7, 15);
  }
  // Every borehole shows every scene (log, name, depth scales).
  gSection->SetFullSceneUsing();
  // 1:25000 along the line (19 km on 76 cm of paper), the page laid out automatically.
  gSection->SectionParams()->SetHorizontalScale(25000);
  gSection->SectionParams()->SetKonfigurePage(true);
  gSection->SectionStart();
}

// One pass of the section: every object projected onto the line again, then the layout.
qint32 Recalculate() {
  qint32 placed = 0;
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(gSection->SectionObjects())) {
    o->SetPositionType(spt_none);
    placed += gSection->CheckVerticalIntersection(o);
  }
  gSection->SectionObjectsChanged(socfl_RecalcAllObjects);
  // The automatic page layout: the page takes the section's size.
  gGraphic->SECTION_FitPageSize();
  return placed;
}

// The PNG and PDF files of the last pass of each side (for the check).
QByteArray gSectionPng, gSectionPdf, gPeerPng, gPeerPdf;

qsizetype DrawPages() {
  qint32 w = 0, h = 0;
  gSectionPng = gGraphic->GetPNGStream(1, 2000, QLDT_Printer, w, h);
  gPageW = w, gPageH = h;
  gSectionPdf = gGraphic->WriteToPDFStream();
  return gSectionPng.size() + gSectionPdf.size();
}

// What the peer's loop draws: the shapes and texts the section's elements hand to their
// device context for the PNG page (in its pixels), taken once after the first pass.
std::vector<bench_capture::TShape> gShapes;
void CaptureShapes() {
  qint32 w = 0, h = 0, dpm = 0;
  gGraphic->GetMaxExtendSize(2000, w, h, dpm);
  const TIntRect page = gGraphic->GetFullPageRect();
  const TQuarloRenderContext old = gGraphic->RenderContext();
  gGraphic->SetRenderContext(RC_Export);
  gGraphic->CalcAllDraw();
  gGraphic->SetActiveGraphPage(1);
  const TWO_System world(page.Left, page.Bottom, page.Right, page.Top, 0, h, w, 0, true, Center);
  TQL_DrawOptions options;
  InitDrawOptions(gGraphic->ActLayer(), options);
  options.OutDest = QLDT_Printer;
  options.NoDataScreen = options.NoDataOther = false;
  options.DrawGroup = false;
  options.ClipRect = page;
  bench_capture::TCaptureDC dc;
  gGraphic->GetGraphicObjects()->DrawAll(&dc, nullptr, world, options);
  gGraphic->SetRenderContext(old);
  gShapes = std::move(dc.Shapes);
}

qsizetype SectionPass() {
  const qint32 placed = Recalculate();
  return placed + DrawPages();
}

// The peer: the same points projected onto the same line by the geometry library, then the
// shapes and texts of the section's page drawn by a bare QPainter loop onto a picture of the
// same size (PNG) and into a PDF of the same page size (the loop's pixels mapped onto it).
qsizetype PeerPass() {
  GEOSContextHandle_t h = GEOS_init_r();
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, unsigned(gLine.size()), 2);
  for (size_t k = 0; k < gLine.size(); ++k) GEOSCoordSeq_setXY_r(h, seq, unsigned(k), gLine[k].first, gLine[k].second);
  GEOSGeometry* line = GEOSGeom_createLineString_r(h, seq);
  std::vector<double> distance;
  distance.reserve(gPoints.size());
  for (const auto& [x, y] : gPoints) {
    GEOSGeometry* p = GEOSGeom_createPointFromXY_r(h, x, y);
    distance.push_back(GEOSProject_r(h, line, p));
    GEOSGeom_destroy_r(h, p);
  }
  GEOSGeom_destroy_r(h, line);
  GEOS_finish_r(h);
  QImage image(std::max(1, gPageW), std::max(1, gPageH), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    bench_capture::DrawShapes(painter, gShapes);
  }
  gPeerPng.clear();
  QBuffer pngBuffer(&gPeerPng);
  pngBuffer.open(QIODevice::WriteOnly);
  image.save(&pngBuffer, "PNG");
  gPeerPdf.clear();
  QBuffer pdfBuffer(&gPeerPdf);
  pdfBuffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdfBuffer);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(gGraphic->GetPageSizeX() / 10.0, gGraphic->GetPageSizeY() / 10.0),
                                               QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    painter.scale(double(writer.width()) / std::max(1, gPageW), double(writer.height()) / std::max(1, gPageH));
    bench_capture::DrawShapes(painter, gShapes);
  }
  return gPeerPng.size() + gPeerPdf.size() + qsizetype(distance.size());
}

// The share of the peer's inked pixels the section's pages may differ in: the PNG pages are
// alike (0 pixels without a like one within a pixel); the PDFs, the section's drawn from its
// page's recording and the loop's from the PNG page's pixels, smooth the small texts otherwise
// (1.3 %).
constexpr double kAllowedShare = 0.005, kAllowedPdfShare = 0.02;

// A PDF file as poppler's pdftoppm renders its first page at APixelsW x APixelsH; a null
// picture when it did not run.
QImage PdfPage(const QByteArray& APdf, const QString& AFolder, const QString& AName, int APixelsW, int APixelsH) {
  const QString pdf = AFolder + u'/' + AName + QStringLiteral(".pdf"), png = AFolder + u'/' + AName;
  QFile f(pdf);
  if (!f.open(QIODevice::WriteOnly) || f.write(APdf) != APdf.size()) return {};
  f.close();
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                       QStringLiteral("-scale-to-x"), QString::number(APixelsW),
                                       QStringLiteral("-scale-to-y"), QString::number(APixelsH), pdf, png});
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  return QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The check before the benchmarks: the PNG of a pass of the section against the peer's as
// ImageMagick reads them, and both PDFs as pdftoppm renders them at the PNG's size.
void CheckAgainstPeer() {
  SectionPass();
  PeerPass();
  QTemporaryDir temporary;
  const QString kept = qEnvironmentVariable("QUARLO_BENCH_PICTURES");
  const QString folder = kept.isEmpty() ? temporary.path() : kept;
  QDir().mkpath(folder);
  CheckPictureAgainstPeer("section PNG", QImage::fromData(gSectionPng).convertToFormat(QImage::Format_RGB32),
                          QImage::fromData(gPeerPng).convertToFormat(QImage::Format_RGB32), kAllowedShare, folder);
  const QImage section = PdfPage(gSectionPdf, folder, QStringLiteral("section"), gPageW, gPageH),
               peer = PdfPage(gPeerPdf, folder, QStringLiteral("peer"), gPageW, gPageH);
  if (section.isNull() || peer.isNull())
    BenchCheckFailed("pdftoppm did not render the PDFs");
  else
    CheckPictureAgainstPeer("section PDF", section, peer, kAllowedPdfShare, folder);
}

void BM_SectionRecalculate(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Recalculate());
  state.SetItemsProcessed(state.iterations() * gBoreholes);
}
void BM_SectionDrawPNGAndPDF(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DrawPages());
}
void BM_SectionPass(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SectionPass());
}
void BM_GeosProjectAndQPainter(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PeerPass());
}
BENCHMARK(BM_SectionRecalculate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionDrawPNGAndPDF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeosProjectAndQPainter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 7);
  gBoreholes = TakeSizeArgument(argc, argv, "boreholes", 250);
  RegisterGraphicDocumentClasses();
  RegisterObjectDataClasses();
  LoadAllStringResources();
  Prepare();
  // The first pass loads the boreholes into their frames; the rounds find them there.
  const qsizetype first = SectionPass();
  // The page once, to look at (QUARLO_BENCH_PICTURE names the PNG file).
  if (const QString picture = qEnvironmentVariable("QUARLO_BENCH_PICTURE"); !picture.isEmpty()) {
    qint32 w = 0, h = 0;
    QFile out(picture);
    if (out.open(QIODevice::WriteOnly)) out.write(gGraphic->GetPNGStream(1, 2000, QLDT_Printer, w, h));
  }
  std::printf("placed boreholes: %d of %d, page %d x %d pixels, first pass %lld bytes\n",
              gSection->SectionObjects()->SchnittBrgC(), gBoreholes, gPageW, gPageH, (long long)first);
  CaptureShapes();
  std::printf("the page's shapes and texts: %zu\n", gShapes.size());
  CheckAgainstPeer();
  const int result =
      BenchCheckFailedFlag()
          ? 0
          : RunBenchmarksThenPairedRatio(argc, argv, rounds,
                                         "section recalculated and drawn (PNG, PDF) / GEOS projection + QPainter",
                                         [] {}, [] { return PeerPass(); }, [] { return SectionPass(); });
  gGraphic.reset();
  FreeQuarloApplicationInstance();
  FreeSystemObjectTypeDefinitions();
  return result ? result : BenchExitStatus();
}
