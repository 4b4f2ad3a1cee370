// The document pictures of a picture log: their depth order, the walk down a page picture by
// picture, the widest picture and the page image sized after it, a picture painted into the
// page image from its calibration (source and destination rows read back from the pixels),
// the header strip, and the log that renders a page once and draws it into its column.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>

#include "MasterLogTest.h"
#include "graphics/columns/log/TG_PictureLog.h"
#include "graphics/pages/TG_PortalData.h"
#include "graphics/primitives/TG_Picture.h"
#include "project/TG_DocumentItem.h"

namespace {

using namespace logtest;

constexpr QRgb kAbove = 0xFF0000FF, kShown = 0xFFFF0000, kBelow = 0xFF00FF00;

// A document W pixels wide and H high calibrated from ATop to ABottom at rows APixTop to
// APixBottom: blue above APixTop, red down to APixBottom (0: the last row), green below.
TQuarloPtr<TGClass_DocumentItem> Document(double ATop, double ABottom, qint32 W, qint32 H, qint32 APixTop,
                                          qint32 APixBottom) {
  TQuarloPtr<TGClass_DocumentItem> d = TGClass_DocumentItem::CreateRoot();
  QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
  const qint32 bottom = APixBottom == 0 ? H : APixBottom;
  for (qint32 y = 0; y < H; ++y) {
    const QRgb c = y < APixTop ? kAbove : (y < bottom ? kShown : kBelow);
    for (qint32 x = 0; x < W; ++x) image.setPixel(x, y, c);
  }
  auto picture = std::make_unique<TSJPGImage>();
  picture->BitmapToImage(image);
  d->SetPreparedPicture(std::move(picture));
  d->ADC_PicLogInfo = std::make_unique<TADCPicLogInfo>();
  d->ADC_PicLogInfo->DepthTop = ATop;
  d->ADC_PicLogInfo->DepthBottom = ABottom;
  d->ADC_PicLogInfo->PixTop = APixTop;
  d->ADC_PicLogInfo->PixBottom = APixBottom;
  return d;
}

class PictureLog : public MasterLogTest {
 protected:
  void SetUp() override {
    SetUpMasterLog(300, 1000);
    options = TGClass_LogBoreholeDocuments::CreateRoot();
  }
  TQuarloPtr<TGClass_LogBoreholeDocuments> options;
};

TEST_F(PictureLog, PicturesStandInDepthOrderAndThePageIsWalkedPictureByPicture) {
  auto deep = Document(4, 9, 10, 100, 0, 0), shallow = Document(0, 5, 10, 100, 0, 0),
       longer = Document(0, 6, 10, 100, 0, 0), broken = Document(3, 3, 10, 100, 0, 0),
       unknown = Document(std::numeric_limits<double>::quiet_NaN(), 1, 10, 100, 0, 0);
  TQuarloPtr<TGClass_DocumentItem> none = TGClass_DocumentItem::CreateRoot();  // no calibration
  TADCSortedPictureLog log;
  for (TGClass_DocumentItem* d : {deep.get(), longer.get(), broken.get(), none.get(), shallow.get(), unknown.get()})
    log.Add(d);
  ASSERT_EQ(log.Count(), 5);
  EXPECT_EQ(log.At(0), unknown.get());  // a NaN before every number
  EXPECT_EQ(log.At(1), shallow.get());  // equal tops: the shorter first
  EXPECT_EQ(log.At(2), longer.get());
  EXPECT_EQ(log.At(3), broken.get());
  EXPECT_EQ(log.At(4), deep.get());

  // A page from 2 to 8 m: shallow 2-5, then longer 5-6, then deep 6-8; the empty range of
  // broken and the NaN never overlap; then the walk ends.
  double beg = 2;
  QList<std::pair<double, double>> overlaps;
  QList<TGClass_DocumentItem*> found;
  while (TGClass_DocumentItem* d = log.FindPicture(beg, 8)) {
    found << d;
    overlaps.append({d->ADC_PicLogInfo->OverFrom, d->ADC_PicLogInfo->OverTo});
    ASSERT_LT(found.size(), 10);
  }
  EXPECT_EQ(found, (QList<TGClass_DocumentItem*>{shallow.get(), longer.get(), deep.get()}));
  EXPECT_EQ(overlaps, (QList<std::pair<double, double>>{{2, 5}, {5, 6}, {6, 8}}));
  EXPECT_EQ(beg, 8);
  double same = 2;
  EXPECT_EQ(log.GetFirstPicture(same, 8), shallow.get());
  EXPECT_EQ(log.GetFirstPicture(8, 8), nullptr);
  EXPECT_EQ(log.FindPicture(same, 1), nullptr);
  EXPECT_EQ(same, 2);
}

TEST_F(PictureLog, TheWidestPictureSizesThePageImage) {
  auto narrow = Document(0, 10, 40, 1200, 100, 1100), wide = Document(10, 20, 50, 1200, 100, 1100),
       alsoWide = Document(20, 30, 50, 1200, 100, 1100);
  TADCSortedPictureLog log;
  EXPECT_EQ(log.GetMaxWidthImage(*options), nullptr);
  for (TGClass_DocumentItem* d : {alsoWide.get(), narrow.get(), wide.get()}) log.Add(d);
  EXPECT_EQ(log.GetMaxWidthImage(*options), wide.get());  // the earlier of equal widths
  // The rows per metre use the picture height: (1200 - 100) / 10 = 110, for 10 m 1100 rows.
  QImage page;
  ASSERT_TRUE(log.PreparePageImage(page, *options, 5, 15));
  EXPECT_EQ(page.width(), 50);
  EXPECT_EQ(page.height(), 1100);
  EXPECT_EQ(page.pixel(10, 10), 0xFFFFFFFFu);
}

TEST_F(PictureLog, APictureIsPaintedFromItsCalibratedRowsIntoItsPartOfThePage) {
  // Calibrated 0 to 10 m at rows 100 to 1100, on a page from 5 to 15 m with 1000 rows: 100
  // rows per metre, source rows 600 to 1100, destination rows 0 to 500.
  auto d = Document(0, 10, 50, 1200, 100, 1100);
  TADCSortedPictureLog log;
  log.Add(d.get());
  double beg = 5;
  ASSERT_EQ(log.FindPicture(beg, 15), d.get());
  QImage page(50, 1000, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  options->FillImage(*d, page, 5, 15);
  for (qint32 y : {2, 250, 497}) EXPECT_EQ(page.pixel(25, y), kShown) << y;
  for (qint32 y : {503, 800, 999}) EXPECT_EQ(page.pixel(25, y), 0xFFFFFFFFu) << y;
  // A page without depth range or a calibration pointing outside the picture paints nothing
  // and reads nothing beyond the picture.
  QImage untouched = page.copy();
  options->FillImage(*d, page, 5, 5);
  EXPECT_EQ(page, untouched);
  d->ADC_PicLogInfo->PixTop = 5000;
  d->ADC_PicLogInfo->PixBottom = 9000;
  options->FillImage(*d, page, 5, 15);
  EXPECT_EQ(page, untouched);
}

TEST_F(PictureLog, TheHeaderStripIsScaledLikeThePictureAndACutOfItAllLeavesNone) {
  auto d = Document(0, 10, 50, 1200, 100, 1100);
  d->ADC_PicLogInfo->PixHeaderTop = 0;
  d->ADC_PicLogInfo->PixHeaderBottom = 100;  // the blue strip above the calibrated rows
  TADCSortedPictureLog log;
  log.Add(d.get());
  ASSERT_EQ(log.GetFirstPicture(0, 10), d.get());
  TADCPictureLogPages pages;
  // The page shows 10 m on 500 rows: half the picture's scale, so the strip is 50 rows high.
  options->AddHeader(d.get(), pages, 50, 500, 0, 10);
  ASSERT_TRUE(pages.Header);
  const TSJPGImage& header = *pages.Header->HeaderImage;
  EXPECT_EQ(header.Width(), 50);
  EXPECT_EQ(header.Height(), 50);
  // Its columns line up with the picture below: 50 rows for the 100 x 50 strip give 25 columns,
  // as the picture's 1,000 rows on 500 of the page give 25 of them.
  EXPECT_EQ(header.Image()->pixel(10, 25), kAbove);
  EXPECT_EQ(header.Image()->pixel(40, 25), 0xFFFFFFFFu);
  EXPECT_EQ(options->LogBoreholeDocumentsHeader()->Pixel, 100);

  TADCPictureLogPages cut;
  TGClass_LogBoreholeDocumentsHeader* h = options->LogBoreholeDocumentsHeader();
  h->SetUserSelection(true);
  h->SetPosTop(60);
  h->SetPosBottom(40);
  options->AddHeader(d.get(), cut, 50, 500, 0, 10);
  EXPECT_FALSE(cut.Header);
  h->SetPosBottom(38);  // two rows left: one row of the header
  options->AddHeader(d.get(), cut, 50, 500, 0, 10);
  ASSERT_TRUE(cut.Header);
  EXPECT_EQ(cut.Header->HeaderImage->Height(), 1);
  // Without a strip nothing at all.
  TADCPictureLogPages empty;
  d->ADC_PicLogInfo->PixHeaderBottom = 0;
  options->AddHeader(d.get(), empty, 50, 500, 0, 10);
  EXPECT_FALSE(empty.Header);
}

TEST_F(PictureLog, ThePictureLogRendersEachPageOnceAndDrawsItInItsColumn) {
  // The master log of the fixture takes the depth range; the picture log stands beside it.
  pictures.Layers = {{0, 10, Sign(1, 0x00FFFF), QString()}};
  pictures.Info.MaxDepth = 10;
  log->CreateElementPictures();
  log->CalcDraw(nullptr);
  ASSERT_TRUE(log->CalcOK);
  TQuarloPtr<TGClass_DrawLog> column = TGClass_DrawLog::CreateRoot();
  PlaceColumn(*column, 1400, 300);
  column->LogParams()->LogDataSource()->SetDataSource(QStringLiteral(">DOC"));
  column->LogParams()->LogDataSource()->SetDocumentSource(QStringLiteral("$BOHRNAME$.JPG"));
  column->LogParams()->LogBoreholeDocuments()->LogBoreholeDocumentsHeader()->SetDrawHeader(true);
  pictures.FillDocuments = [](TADCGraphicADCs& ADocuments) {
    TQuarloPtr<TGClass_DocumentItem> d = Document(0, 10, 50, 1200, 100, 1100);
    d->ADC_PicLogInfo->PixHeaderBottom = 100;
    ADocuments.ADCList->AddClassCopyToCollection(d.get());
    ADocuments.ADCList->Item(ADocuments.ADCList->ItemCount() - 1)->SetPreparedPicture([] {
      auto p = std::make_unique<TSJPGImage>();
      QImage image(50, 1200, QImage::Format_ARGB32_Premultiplied);
      image.fill(kShown);
      p->BitmapToImage(image);
      return p;
    }());
    ADocuments.ADCList->Item(ADocuments.ADCList->ItemCount() - 1)->ADC_PicLogInfo =
        std::make_unique<TADCPicLogInfo>(*d->ADC_PicLogInfo);
  };
  column->CreateElementPictures();
  EXPECT_EQ(pictures.AskedDocumentSource, QStringLiteral("$BOHRNAME$.JPG"));
  ASSERT_TRUE(column->HasPict());
  column->CalcDraw(nullptr);
  ASSERT_TRUE(column->CalcOK);
  column->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  const TADCPictureLogPages& pages = column->FGraphicADCs->PictureLogPages;
  ASSERT_EQ(pages.Count(), 1);
  const TADCPictureLogPage* page = pages.FindPage(1, column->GetPageBeg(1), column->GetPageEnd(1));
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->PageImage->IsEmpty());
  EXPECT_EQ(page->PageImage->Width(), 50);
  EXPECT_EQ(page->PageImage->Image()->pixel(25, 10), kShown);
  EXPECT_TRUE(pages.Header);
  const TGClass_LogBoreholeDocuments* options = column->LogParams()->LogBoreholeDocuments();
  EXPECT_EQ(options->PageRect.Left, column->GetBasic()->XPos());
  EXPECT_EQ(options->PageRect.Right, column->GetBasic()->XPos() + column->GetBasic()->XWide());
  EXPECT_GT(options->PageRect.Bottom, options->PageRect.Top);
  // Drawn again: the same page image, not a second one.
  column->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  EXPECT_EQ(pages.Count(), 1);

  // Alone in its frame it is not calculated; without documents neither.
  frame->Master = nullptr;
  column->CalcDraw(nullptr);
  EXPECT_FALSE(column->CalcOK);
  frame->Master = log.get();
  pictures.FillDocuments = nullptr;
  column->CreateElementPictures();
  column->CalcDraw(nullptr);
  EXPECT_FALSE(column->HasPict());
  EXPECT_FALSE(column->CalcOK);
}

TEST_F(PictureLog, APictureLogRefreshesUpToTheTopOfItsFrameForItsHeader) {
  // The frame begins 60 units above its columns: the header drawn above the picture column
  // lies there, and only the picture log's refresh area reaches up to it.
  frame->GetBasic()->SetYPos(40);
  TQuarloPtr<TGClass_DrawLog> column = TGClass_DrawLog::CreateRoot();
  PlaceColumn(*column, 1400, 300);
  for (const bool documents : {false, true}) {
    column->LogParams()->LogDataSource()->SetDataSource(documents ? QStringLiteral(">DOC") : QString());
    column->CalcDraw(nullptr);
    EXPECT_EQ(column->ScreenRefreshRectangle.Top, documents ? 40 : 100) << documents;
    EXPECT_EQ(column->ScreenRefreshRectangle.Bottom, column->ExtR.Bottom);
  }
}

}  // namespace
