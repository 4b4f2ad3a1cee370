// The columns beside a borehole log drawn into one layout from prepared pictures: the log
// of five layers with its texts, a depth scale at 1:100 with a label every metre, a sample
// column of five samples with texts and a symbol log. Read back from the document's own PNG
// (ImageMagick finds each sample's colour inside its symbol rectangle) and PDF (pdftotext
// finds the depth labels and every sample text). The picture is kept under
// build/test/pictures/ (and written to QUARLO_BOREHOLE_DEPTH_SAMPLES_PICTURE when that is
// set: scripts/pictures makes docs/borehole-depth-samples.png so).
#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include "ColumnPictureSupport.h"
#include "DocumentTestSupport.h"
#include "base/NumberText.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/LogPicturesDouble.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/primitives/TG_SignLib.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

using namespace logtest;

// Layers, samples and symbols go into the fixture's prepared pictures, the grouped columns read
// them, and after the calculation the page is written as PNG and PDF. The checks combine those two
// files with what the columns remember of their last drawing: the sample rectangles tell where in
// the PNG to look for these colours. Colour values carry red in the low byte, so 0x3030E0 is a
// red.
constexpr quint32 kSampleColours[5] = {0x3030E0, 0x30B030, 0xE03030, 0x00C0E0, 0xC000C0};
const char* const kSampleTexts[5] = {"Core-A1", "Core-B2", "Bag-C3", "Jar-D4", "Tube-E5"};
const char* const kLayerTexts[5] = {"Topsoil", "Sand", "Gravel", "Clay", "Marl"};

class BoreholeColumnsPicture : public ColumnPictureTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    SetUpColumnPicture({QStringLiteral("[Dot#1] [TYP1A] [FFFFFF] [100,100] [0]"), QStringLiteral("FullCircle=0,0,6")});
  }
};

TEST_F(BoreholeColumnsPicture, DepthLabelsSampleColoursAndTextsReachThePNGAndThePDF) {
  for (int i = 0; i < 5; ++i) {
    // Layer i runs from i to i + 1 metres. The layers share one light grey, so the sample colours
    // stand out from the log's fills.
    pictures.Layers.append({double(i), i + 1.0, Sign(1, 0xE0E0E0, 0x000000), QString::fromLatin1(kLayerTexts[i])});
    // Sample i lies inside layer i with 0.2 m free at both ends: sample 2 runs from 2.2 to 2.8 m,
    // which is 60 page units at the scale set below.
    pictures.Samples.append({i + 0.2, i + 0.8, QString::fromLatin1(kSampleTexts[i]), 0, kSampleColours[i]});
  }
  pictures.Symbols = {{0, 2, 1}, {3, 5, 2}};
  pictures.Info.MaxDepth = 5;
  pictures.Info.Standard = 1;
  pictures.SampleInfo.SampleStandard = 1;

  auto* frame = Add<TGClass_LogPictureFrame>(80, 80, 1940, 2810, QLOT_SObjectFrame);
  // The fixed scale keeps the sizes predictable: 5 m take 500 units and so fit the 2600 units of
  // column height.
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetAutoRange(true);
  frame->Scale->SetScale(100);  // 1:100, 1 m is 100 page units
  // The four columns stand side by side without overlapping: 150 to 350, 400 to 1300, 1320 to 1420
  // and 1450 to 1900.
  auto* scale = Add<TGClass_DrawDepthScale>(150, 150, 200, 2600, 0, frame->GroupObjects());
  scale->DrawParam()->GetText()->SetAnzKomma(0);
  scale->DrawParam()->GetText()->GetSchriftart()->SetFontSize(10);
  auto* log = Add<TGClass_DrawLog>(400, 150, 900, 2600, 0, frame->GroupObjects());
  log->LogParams()->LogText()->Schriftart()->SetFontSize(10);
  log->Graphic()->LogSpecialElements()->LogPlasticity()->SetDrawPlasticity(false);
  auto* symbols = Add<TGClass_DrawSymbolLog>(1320, 150, 100, 2600, 0, frame->GroupObjects());
  auto* samples = Add<TGClass_DrawSamples>(1450, 150, 450, 2600, 0, frame->GroupObjects());
  samples->Graphic()->SetRectangleWidth(60);
  samples->Graphic()->SetRectangleHeight(40);
  samples->SampleParams()->GetSampleText()->GetSchriftart()->SetFontSize(10);
  // The list names the base pointer type because the four elements have different classes, from
  // which a plain braced list could not deduce one type.
  for (TGClass_GraphicElementar* e : std::initializer_list<TGClass_GraphicElementar*>{log, scale, symbols, samples})
    e->CreateElementPictures();
  frame->CALC_SetFrameMaster();
  ASSERT_TRUE(log->IsMaster);
  log->CalcDraw(nullptr);
  ASSERT_TRUE(log->CalcOK) << int(log->CalcError);
  scale->CalcDraw(nullptr);
  symbols->CalcDraw(nullptr);
  samples->CalcDraw(nullptr);
  ASSERT_TRUE(scale->CalcOK) << int(scale->CalcError);
  ASSERT_TRUE(symbols->CalcOK) << int(symbols->CalcError);
  ASSERT_TRUE(samples->CalcOK) << int(samples->CalcError);

  const QString png = Path(QStringLiteral("borehole-depth-samples.png"));
  const QString pdf = Path(QStringLiteral("borehole-depth-samples.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  QDir().mkpath(TestPictureFolder());
  // QFile::copy does not overwrite, so a picture left by an earlier run has to go first.
  QFile::remove(TestPictureFolder() + QStringLiteral("/borehole-depth-samples.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/borehole-depth-samples.png"));
  if (const QString wanted = qEnvironmentVariable("QUARLO_BOREHOLE_DEPTH_SAMPLES_PICTURE"); !wanted.isEmpty()) {
    QFile::remove(wanted);
    EXPECT_TRUE(QFile::copy(png, wanted)) << wanted.toStdString();
  }
  // Labels at 0, 1, 2, 3, 4 and 5 m: both ends count, so 5 m give six.
  EXPECT_EQ(scale->LastDrawnLabels.size(), 6);
  // An assertion, because the loop below indexes the list up to 4.
  ASSERT_EQ(samples->LastSymbolRects.size(), 5);

  // Pixels per page unit, used for both directions.
  const double px = double(image.width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
  const bool magick = !QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty();
  for (int i = 0; magick && i < 5; ++i) {
    const TIntRect r = samples->LastSymbolRects[i];
    // The search area is drawn in by 12 units left and right and 10 above and below to keep clear
    // of the border: 60 by 40 units leave 36 by 20. The lower limit of 1 keeps the area from
    // vanishing after rounding.
    const QRect inside(int(std::lround((r.Left + 12) * px)), int(std::lround((r.Top + 10) * px)),
                       std::max(1, int(std::lround((r.Right - r.Left - 24) * px))),
                       std::max(1, int(std::lround((r.Bottom - r.Top - 20) * px))));
    const QList<std::array<int, 3>> colours = MagickColoursIn(png, inside);
    ASSERT_FALSE(colours.isEmpty()) << "ImageMagick did not answer";
    EXPECT_TRUE(Has(colours, kSampleColours[i])) << kSampleTexts[i];
    // The next sample's colour must be absent, which catches swapped colours; the remainder
    // compares the last sample with the first.
    EXPECT_FALSE(Has(colours, kSampleColours[(i + 1) % 5])) << kSampleTexts[i];
  }

  const QString text = PdfTextWithoutSpaces(pdf);
  // A null text stands for a missing tool, and the skip leaves the test here, after the colour
  // checks have run.
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* t : kSampleTexts) EXPECT_TRUE(text.contains(QLatin1String(t))) << t;
  for (const char* t : kLayerTexts) EXPECT_TRUE(text.contains(QLatin1String(t))) << t;
  for (const char* d : {"1", "2", "3", "4", "5"}) EXPECT_TRUE(text.contains(QLatin1String(d))) << d;
  // Reported last, so that the PDF checks still run without ImageMagick while the test does not
  // count as fully passed.
  if (!magick) GTEST_SKIP() << "ImageMagick is not installed";
}

}  // namespace
}  // namespace doctest
