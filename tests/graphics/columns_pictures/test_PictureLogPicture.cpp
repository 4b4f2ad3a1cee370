// A layout with a borehole log and a picture log beside it, drawn from a prepared document
// picture of two colour bands calibrated 0 to 4 m and 4 to 8 m, written with the document's
// own WriteToPNG and read back by ImageMagick: each band's colour stands in the picture log's
// column between its depths and not in the other band. The picture is kept under
// build/test/pictures/. The same layout written with WriteToPDF is read back by poppler
// (pdfimages, pdftoppm) and ImageMagick.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "graphics/documents/ColumnPictureSupport.h"
#include "graphics/primitives/TG_Picture.h"
#include "project/TG_DocumentItem.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

using namespace logtest;

constexpr quint32 kUpper = 0x2080F0;  // orange (colour value 0x00BBGGRR)
constexpr quint32 kLower = 0xA0A020;  // teal

QRgb Rgb(quint32 AColour) {
  return qRgb(int(AColour & 0xFF), int((AColour >> 8) & 0xFF), int((AColour >> 16) & 0xFF));
}

class PictureLogPicture : public ColumnPictureTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    SetUpColumnPicture({QStringLiteral("[Dot#1] [TYP1A] [FFFFFF] [100,100] [0]"), QStringLiteral("FullCircle=0,0,6")});
  }
  // A log of one sand layer 0-8 m and a picture log beside it, calculated. The document is a
  // core photograph of 60 x 900 pixels: a 100-row header strip, then 400 rows a band.
  void BuildLayout() {
    pictures.Layers = {{0, 8, Sign(1, 0xC0C0C0, 0x000000), QStringLiteral("Sand")}};
    pictures.Info.MaxDepth = 8;
    pictures.Info.Standard = 1;
    pictures.FillDocuments = [](TADCGraphicADCs& ADocuments) {
      TGClass_DocumentItem* d = ADocuments.ADCList->AddDocumentName(QStringLiteral("core.png"));
      QImage image(60, 900, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      for (int y = 100; y < 900; ++y)
        for (int x = 0; x < 60; ++x) image.setPixel(x, y, Rgb(y < 500 ? kUpper : kLower));
      auto picture = std::make_unique<TSJPGImage>();
      picture->BitmapToImage(image);
      d->SetPreparedPicture(std::move(picture));
      d->ADC_PicLogInfo = std::make_unique<TADCPicLogInfo>();
      d->ADC_PicLogInfo->DepthTop = 0;
      d->ADC_PicLogInfo->DepthBottom = 8;
      d->ADC_PicLogInfo->PixTop = 100;
      d->ADC_PicLogInfo->PixBottom = 900;
    };

    auto* frame = Add<TGClass_LogPictureFrame>(80, 80, 1940, 1400, QLOT_SObjectFrame);
    frame->Scale->SetAutoScale(false);
    frame->Scale->SetAutoRange(true);
    frame->Scale->SetScale(100);
    auto* log = Add<TGClass_DrawLog>(150, 150, 700, 1000, 0, frame->GroupObjects());
    column = Add<TGClass_DrawLog>(1000, 150, 300, 1000, 0, frame->GroupObjects());
    column->LogParams()->LogDataSource()->SetDataSource(QStringLiteral(">DOC"));
    column->LogParams()->LogBoreholeDocuments()->SetAlignFull(true);
    log->CreateElementPictures();
    column->CreateElementPictures();
    frame->CALC_SetFrameMaster();
    EXPECT_TRUE(log->IsMaster);
    log->CalcDraw(nullptr);
    EXPECT_TRUE(log->CalcOK) << int(log->CalcError);
    column->CalcDraw(nullptr);
  }
  // Each band's colour stands in the picture log's column of the page picture AFile between
  // its depths, and not in the other band.
  void ExpectBandsBetweenTheirDepths(const QString& AFile) {
    const QImage image(AFile);
    ASSERT_FALSE(image.isNull());
    const TIntRect r = column->LogParams()->LogBoreholeDocuments()->PageRect;
    ASSERT_GT(r.Bottom - r.Top, 700);  // 8 m at 1:100
    const double px = double(image.width()) / graphic->GetGraphicPage()->GetPageParams()->GetPageSizeX();
    const qint32 middle = (r.Top + r.Bottom) / 2;
    auto band = [&](qint32 ATop, qint32 ABottom) {
      return MagickColoursIn(AFile, QRect(int(std::lround((r.Left + 30) * px)), int(std::lround(ATop * px)),
                                          std::max(1, int(std::lround((r.Right - r.Left - 60) * px))),
                                          std::max(1, int(std::lround((ABottom - ATop) * px)))));
    };
    const QList<std::array<int, 3>> upper = band(r.Top + 30, middle - 30), lower = band(middle + 30, r.Bottom - 30);
    ASSERT_FALSE(upper.isEmpty()) << "ImageMagick did not answer";
    EXPECT_TRUE(Has(upper, kUpper));
    EXPECT_FALSE(Has(upper, kLower));
    EXPECT_TRUE(Has(lower, kLower));
    EXPECT_FALSE(Has(lower, kUpper));
  }
  TGClass_DrawLog* column = nullptr;
};

TEST_F(PictureLogPicture, EachBandOfTheDocumentStandsBetweenItsDepths) {
  BuildLayout();
  ASSERT_TRUE(column->CalcOK);
  const QString png = Path(QStringLiteral("picture-log.png"));
  graphic->WriteToPNG(png);
  ASSERT_FALSE(QImage(png).isNull());
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + QStringLiteral("/picture-log.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/picture-log.png"));
  ASSERT_EQ(column->FGraphicADCs->PictureLogPages.Count(), 1);
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty())
    GTEST_SKIP() << "ImageMagick is not installed";
  ExpectBandsBetweenTheirDepths(png);
}

// The same layout written with WriteToPDF: poppler finds the page image embedded and renders
// the page, and ImageMagick finds each band between its depths.
TEST_F(PictureLogPicture, ThePDFCarriesThePageImageBetweenTheDepths) {
  BuildLayout();
  ASSERT_TRUE(column->CalcOK);
  const QString pdf = Path(QStringLiteral("picture-log.pdf"));
  graphic->WriteToPDF(pdf);
  const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (pdfimages.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "poppler-utils are not installed";
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty())
    GTEST_SKIP() << "ImageMagick is not installed";
  QProcess list;
  list.start(pdfimages, {QStringLiteral("-list"), pdf});
  ASSERT_TRUE(list.waitForFinished(60000));
  const QStringList rows = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  EXPECT_GE(rows.size(), 3) << "a header, a rule and the page image";
  QProcess render;
  render.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                          QStringLiteral("-singlefile"), pdf, Path(QStringLiteral("picture-log-pdf"))});
  ASSERT_TRUE(render.waitForFinished(60000));
  const QString png = Path(QStringLiteral("picture-log-pdf.png"));
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + QStringLiteral("/picture-log-pdf.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/picture-log-pdf.png"));
  ExpectBandsBetweenTheirDepths(png);
}

}  // namespace
}  // namespace doctest
