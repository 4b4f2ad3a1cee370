// A picture file of 10,000 x 15,000 pixels drawn by the picture element's picture onto a
// raster page (WorldDrawDC into a 100 x 150 mm rectangle of an A4 page at one pixel per page
// unit), paired in one run against QPainter::drawImage of the same decoded image into the
// same rectangle. The picture is decoded once, before the timing: what is timed is drawing.
// --paired_rounds=N (default 5), --width=N and --height=N are this program's own. Before the
// benchmarks, whatever the filter, the page of a pass of each is compared as ImageMagick reads
// them (bench/BenchPictures.h); a difference ends the program with status 1.
// QUARLO_BENCH_PICTURES names a folder that keeps both pictures.
#include <QGuiApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstdio>

#include "BenchPictures.h"
#include "PairedRounds.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "platform/DeviceContext.h"

namespace {

int gWidth = 10000, gHeight = 15000;
const TIntRect kRect{200, 300, 1200, 1800};

struct TBench {
  TQuarloPtr<TGClass_Picture> Picture;
  QImage Page{2100, 2970, QImage::Format_ARGB32_Premultiplied};
};

TBench& Bench() {
  static TBench b;
  return b;
}

void Prepare() {
  QImage source(gWidth, gHeight, QImage::Format_RGB32);
  source.fill(0xFFE0E0E0);
  {
    QPainter p(&source);
    for (int i = 0; i < 20; ++i)
      p.fillRect(i * gWidth / 20, 0, gWidth / 40, gHeight, QColor::fromHsv(i * 18, 200, 220));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  source.save(&buffer, "JPEG", 80);
  source = QImage();
  Bench().Picture = TGClass_Picture::CreateRoot();
  TGClass_PictureDataSource* s = Bench().Picture->PictureDataSource();
  s->SetPictureBytes(bytes);
  s->SetPictureType(gpt_mcm);
  s->SetPictureSubType(gifmt_jpg);
  Bench().Picture->PreparePicture();
  Bench().Picture->PictureDrawOptions()->SetKeepAspect(false);
}

bool PictureOnce() {
  TPainterDC dc(Bench().Page);
  return Bench().Picture->WorldDrawDC(TWO_System::CreatePage(2100, 2970), &dc, TQL_DrawOptions(), kRect);
}

bool DrawImageOnce() {
  QPainter p(&Bench().Page);
  p.drawImage(QRect(QPoint(kRect.Left, kRect.Top), QPoint(kRect.Right - 1, kRect.Bottom - 1)),
              *Bench().Picture->PictureDataSource()->Image()->Image());
  return true;
}

void BM_PictureRaster(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PictureOnce());
}
void BM_DrawImageRaster(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DrawImageOnce());
}
BENCHMARK(BM_PictureRaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawImageRaster)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Qt refuses to decode pictures above 128 MB by default; this one needs 600 MB.
  QImageReader::setAllocationLimit(2048);
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 5);
  gWidth = TakeSizeArgument(argc, argv, "width", 10000);
  gHeight = TakeSizeArgument(argc, argv, "height", 15000);
  RegisterGraphicColumnClasses();
  Prepare();
  const TSJPGImage* image = Bench().Picture->PictureDataSource()->Image();
  if (!image || image->Width() != gWidth || image->Height() != gHeight) {
    std::fprintf(stderr, "the picture was not decoded\n");
    return 1;
  }
  {
    Bench().Page.fill(Qt::white);
    PictureOnce();
    const QImage picture = Bench().Page.convertToFormat(QImage::Format_RGB32);
    Bench().Page.fill(Qt::white);
    DrawImageOnce();
    CheckPictureAgainstPeer("picture", picture, Bench().Page.convertToFormat(QImage::Format_RGB32), 0.005,
                            qEnvironmentVariable("QUARLO_BENCH_PICTURES"));
    if (BenchCheckFailedFlag()) return BenchExitStatus();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (pairedRounds > 0) {
    std::printf("\nPaired rounds (median of %d rounds, one pass of each side a round)\n", pairedRounds);
    std::printf("%-58s = %.2f\n", "10,000 x 15,000 picture, raster: picture / drawImage",
                PairedRatio(pairedRounds, [] { return DrawImageOnce(); }, [] { return PictureOnce(); }));
    // The picture's scaling may run on Qt's worker threads: the wall clock counts them.
    std::printf("%-58s = %.2f\n", "the same, wall clock: picture / drawImage",
                PairedWallRatio(pairedRounds, [] { return PictureOnce(); }, [] { return DrawImageOnce(); }));
  }
  return BenchExitStatus();
}
